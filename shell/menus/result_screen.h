// The result sequence (request 8): the results shown after a game. It
// builds the page set behind a black loading picture, plays the change
// emblem's opening under a white cover, uncovers the logo wall, the frame
// and the pages, lets the bonuses count and turn into coins, waits for the
// player, plays the closing, and ends with the system-data save, the return
// to the menu program, or simply by closing. Circle hurries the opening and
// the item pages, START everything up to the closing.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/menus/ingame_menu.h"

class CResultChange;
class CResultPageSet;
class CScrollTiles;

class CResultSequenceScreen : public CMenuScreen {
 public:
  // Updates a hurry may run in one frame: a whole opening and counting
  // takes a few hundred.
  static constexpr int kHurryBound = 4000;

  CResultSequenceScreen() = default;
  ~CResultSequenceScreen() override;
  CResultSequenceScreen(const CResultSequenceScreen&) = delete;
  CResultSequenceScreen& operator=(const CResultSequenceScreen&) = delete;

  void Open();
  int32_t Update() override;
  void Draw() override;
  void Close() override;

  CObjectList objects;
  CLinear<float> cover;
  CResultChange* emblem = nullptr;
  CResultPageSet* pageSet = nullptr;
  CScrollTiles* logoWall = nullptr;
  int32_t state = 0;
  int32_t wait = 0;
  uint8_t hurrying = 0;
  int32_t loadingImage = -1;

 private:
  int32_t Step();
  // Runs frames of the sequence within this one while `more` holds.
  template <class More>
  void Hurry(More more);
};

// The end of the results: the system-data save when the settings were
// reset, else the menu program when the player had quit to it, else
// nothing and the game goes on.
void EndResultSequence();
