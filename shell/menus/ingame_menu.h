// The in-game menu: numbered screen requests, posted by the game program,
// the pad, the save controller, the wireless layer and the screens
// themselves, wait in a queue of ten and are served once per frame from the
// title's frame renderer. A request opens its screen in a modal loop that
// runs inside that call, over the frozen game picture, until every open
// screen has closed; the game program stays suspended meanwhile, with sound
// and the play timer paused.
//
// The same per-frame call counts down the input holds, cycles the display
// mode on the display input, posts the pause menu on the pause input and
// steps the save controller.
#pragma once

#include <cstdint>

#include "shell/system/singleton.h"

// Screen request ids (0-25).
enum : int32_t {
  kRequestPauseMenu = 0,
  kRequestButtonConfig = 1,
  kRequestSoundConfig = 2,
  kRequestDisplayConfig = 3,
  kRequestConfirmFirst = 4,  // 4, 5, 6: confirmation variants 0, 1, 2
  kRequestConfirmLast = 6,
  kRequestGameOver = 7,
  kRequestResults = 8,
  kRequestWirelessEntry = 9,
  kRequestSystemDataSave = 10,  // 10-16: the save-data screens
  kRequestSaveDataLast = 16,
  kRequestCheckpointError = 17,
  kRequestSaveMessageFirst = 18,  // 18-24: the save questions
  kRequestSaveMessageLast = 24,
  kRequestSharingThanks = 25,
};

// A screen of the modal loop.
class CMenuScreen {
 public:
  virtual ~CMenuScreen() = default;
  // One frame: above 0 the screen stays open (1 drawn this frame, 2 or more
  // not); 0 it has finished; below 0 it stays open, undrawn.
  virtual int32_t Update() = 0;
  virtual void Draw() = 0;
  // Called once just before the screen is deleted.
  virtual void Close() {}
};

class CInGameMenu : public CSingleton<CInGameMenu> {
 public:
  static constexpr int kQueueSlots = 10;
  static constexpr int kStackSlots = 10;
  static constexpr int32_t kFreeSlot = -1;

  // One screen object at most of each kind.
  enum Kind : int {
    kPauseMenu,
    kButtonConfig,
    kSoundConfig,
    kDisplayConfig,
    kConfirm,
    kResults,
    kWirelessEntry,
    kSaveData,
    kSaveMessage,
    kSharingThanks,
    kCheckpointError,
    kGameOver,
    kKinds
  };
  struct StackEntry {
    int32_t id = -1;
    CMenuScreen* screen = nullptr;
  };

  CInGameMenu();
  ~CInGameMenu() override;
  CInGameMenu(const CInGameMenu&) = delete;
  CInGameMenu& operator=(const CInGameMenu&) = delete;

  // Into the first free slot; dropped when all ten are taken.
  void QueueScreenRequest(const int32_t& id);
  void PopScreenRequest();
  // 1 when the front request was consumed (opened or dropped), 0 when the
  // queue is empty, -1 when ten screens are open (the request waits). An
  // exit request in the system data ends the program first.
  int32_t OpenNextScreen();
  void CloseTopScreen();
  // The per-frame step and, while screens are open, the modal loop.
  void Update();
  void CheckPauseEntry();
  // Player 0, 1 or both (-1): value -1 blocks the pause input, 0 unblocks
  // it, any other value leaves the block; the player skips the next check.
  void SetPauseBlock(int32_t value, int32_t player);
  // Holds all of a player's game inputs for that many calls of Update (0
  // ends the hold at once).
  void SetInputHold(int32_t frames, int32_t player);
  int32_t IsRequestOpen(int32_t id);
  void OpenMenuSystem();
  void ReleaseResources();

  CMenuScreen* screens[kKinds] = {};
  int32_t requestQueue[kQueueSlots];
  StackEntry screenStack[kStackSlots];
  int32_t topLevel = -1;
  uint32_t pauseBlock = 0;
  uint32_t pauseChanged = 0;
  int32_t holdFrames[3] = {0, 0, 0};
  // The answer word between screens: 1 when a save question closed on
  // its first choice, 0 on another, -1 when none answered.
  int32_t answer = 0;
  uint8_t menuLoaded = 0;

 private:
  void RunModalLoop();
  void LoadMenuSystem();
};

void PostScreenRequest(int32_t id);
// Posts the request of a menu code (0 → 5, 2 → 0, 4 → 3, 5 → 1, 6 → 6,
// 7 → 2; other codes post nothing).
void PostScreenRequestByMenuCode(int32_t code);
// The title's frame renderer calls it once a frame, after the game picture
// is drawn and before the sprite manager's flush.
void RunInGameMenu();
int32_t IsWirelessEntryOpen(int32_t id);
// Loads the menu resources (once) and holds player 0's input for 30 frames.
void OpenMenuSystem();
void SetMenuBlock(int32_t player, int32_t value);
// The answer word of the last save question (1 first choice, 0 another, -1
// none), set back to -1.
int32_t TakeMenuAnswer();
void HoldPlayerInput(int32_t frames, int32_t player);
void ReleasePlayerInput();
// The display input: steps the screen orientation and size mode, and tells
// the title when orientation 1 begins or ends (NotifyDisplayChange).
void CycleDisplayMode();

// The title's redraw of its frozen game picture with the frame's end and
// flip, run once a frame of the modal loop (by default the frame only waits
// for the vertical blank and steps the utility dialog).
void SetModalFrameFinish(void (*finish)());
// Run as the modal loop starts (after the play timer's pause and the menu
// system's modal start) and once its last screen has closed (null: nothing).
// The port layer's builds whose game must not see vertical blanks under
// the screens remove their handler here.
void SetModalLoopHooks(void (*begin)(), void (*end)());
// Tests and drivers watch the queue through it: the observer hears the id
// of each request whose screen opens (null: nobody listens).
void SetScreenOpenObserver(void (*observer)(int32_t id));

// The game-reset request: when not 0 after a rendered frame, the game
// program performs its soft reset, which clears it.
extern int32_t GameResetRequest;
// The restart marker: 1 once the pause menu's restart (or a port title's
// net notice, when it finished the game) raised the game-reset request; a
// port title's cycle end clears it (ClearNetNoticeRestart).
extern int32_t GameRestartMarker;
// The single-player form's return to the title: the pause menu's confirmed
// restart sets it with the reset request's count; the pause menu clears it
// as its page opens. The title reads and clears it with the reset request
// (a reset request without it is the end of a game).
extern int32_t ReturnToTitleFlag;
int32_t GetResetRequest();
void SetResetRequest();
void ClearResetRequest();
