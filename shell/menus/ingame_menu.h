// The menus: the in-game menu's screen-request queue and its modal loop, the
// save screens, and the title's option set.
//
// STAND-IN until the menus (pause menu, request screens, option pages,
// result screens) are built. It keeps the queue of ten request ids, the
// exit-request check before a screen opens, the per-frame save controller
// step, and small forms of the save screens (ids 10-17) that take the
// player's answers from a queue instead of the pad and draw nothing of
// their own. The start-a-game confirmation (id 4) takes its answer the same
// way: yes starts a single-console game. No other screen opens.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/system/singleton.h"

class CMenuSystem;
class CSystemDataSaveFlow;
struct SavedataRequest;

// A screen of the modal loop.
class CMenuScreen {
 public:
  virtual ~CMenuScreen() = default;
  // One frame; 0 when the screen has closed.
  virtual int32_t Update() = 0;
  virtual void Draw() = 0;
  virtual void Close() {}
};

class CInGameMenu : public CSingleton<CInGameMenu> {
 public:
  static constexpr int kQueueSlots = 10;

  CInGameMenu();
  ~CInGameMenu() override;

  // One frame: the save controller, then the next pending request's screen
  // when no screen is open.
  void Update();
  // Takes the next pending request: ends the program through ExitGame when
  // the system data's exit request is set; otherwise returns the id taken,
  // or -1 when none was pending.
  int32_t OpenNextScreen();
  // Holds the player's input for that many frames (0 clears the hold).
  void SetInputHold(int32_t frames, int32_t player);

  int32_t queue[kQueueSlots];  // -1 = free
  CMenuScreen* screen = nullptr;
  int32_t input_hold[2] = {0, 0};
};

// Appends the id to the first free slot; dropped when all ten are taken.
void QueueScreenRequest(CInGameMenu* menu, const int32_t& id);
// Posts a request through QueueScreenRequest.
void PostScreenRequest(int32_t id);
// The frame renderer's call: the menu's frame, and while screens are open
// the modal loop, each frame ended by the modal frame finish.
void RunInGameMenu();
// The frame finish of the modal loop (default: wait for the vertical blank
// and step the utility dialog).
void SetModalFrameFinish(void (*finish)());
// A full-screen rectangle of the colour.
void DrawScreenRect(CMenuSystem* menu, uint32_t colour, int32_t flag);

// Loads the pause menu's resources once (the stand-in has none to load).
void OpenMenuSystem();
// Blocks (-1) or unblocks (0) the pause menu for player 0, player 1 or both
// (-1).
void SetMenuBlock(int32_t player, int32_t value);
// The reset request: the pause menu's reset choice and the wireless notice
// set it; the game reads it between passes of its main loop, and its soft
// reset clears it.
int32_t GetResetRequest();
void SetResetRequest();
void ClearResetRequest();

// The player's answers to the save screens, in order: 0 yes (the first
// item), 1 no, 2 OK. With none queued a question is answered yes and a
// message OK.
void QueueScreenAnswer(int32_t answer);
void ClearScreenAnswers();
// The ids of the screens opened so far, in order.
std::vector<int32_t>& OpenedScreens();

// The title's option set: its game level and its seven option words.
class OptionCategory {
 public:
  virtual ~OptionCategory() = default;
  // From the system data's game level and this title's option record.
  virtual void Load();
  // Back into them.
  virtual void Store(int32_t flag);
  virtual int32_t IsSoundRemix() { return 0; }
  // The index and number of values of an option kind; other kinds leave
  // both as they are.
  virtual void GetKindInfo(int32_t kind, int32_t* index, int32_t* count);

  int32_t level = 0;
  int32_t values[7] = {};
};
OptionCategory* CreateOptionCategory();
