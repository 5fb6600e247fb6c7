// The game options of a wireless game in the lobby: editable on the host
// before it waits for players, shown read-only on every console once the
// settings have been exchanged. The options live in the title's option set;
// the panel drives it and draws the rows, value boxes, frame lines and a
// preview of the screen's orientation and size.
#pragma once

#include <cstdint>

#include "shell/netplay/lobby_panels.h"
#include "shell/title/title_config.h"

class OptionCategory;

class CLobbyOptionPanel : public CWindowPanel {
 public:
  CLobbyOptionPanel() = default;
  ~CLobbyOptionPanel() override { Release(); }

  // Builds in the build's form for the title number (the fighting titles'
  // DIFFICULTY is no row), with the title's option set or with `set` (the
  // panel owns it).
  void Build(LobbyForm form, int32_t title_number, OptionCategory* set = nullptr);
  void SetEditable(int32_t editable);
  void ShowCheatRow() { unlocks = 1; }
  void Apply();
  void Refresh();
  void Release();
  void Update() override;
  void Draw() override;
  int32_t GetGuideKind() override { return editable ? 3 : 0; }

  void DrawValueBox(int32_t x, int32_t y, int32_t chars, bool selected, int32_t arrow_x, int32_t arrow_y);
  void DrawLabel(int32_t x, int32_t y, int32_t chars, const char* text, uint32_t colour);

  // The row numbers of the cheat, orientation and size rows (-1 none).
  int32_t CheatRow() const;
  int32_t OrientationRow() const;
  int32_t SizeRow() const { return count - 1; }
  // A change the level does not allow on DAMSON's panel (nothing is shown).
  virtual void Refuse() {}

  CLobbyLabel label;
  int32_t editable = 1;
  int32_t image = -1;
  int32_t panel_offset = -1;
  int32_t preview_offset = -1;
  OptionCategory* options = nullptr;
  uint32_t pad_bits = 0;
  int32_t lines = 0;
  int32_t option_rows = 0;
  int32_t orientation = 3;
  int32_t size = 0;
  uint8_t cheat = 0;
  uint8_t unlocks = 0;
  LobbyForm form = LobbyForm::kFixedScreen;
  int32_t title_number = 0;
  int32_t top = 0;

 private:
  bool DifficultyFixed() const;
  // DAMSON's and ASPEN's level stays Custom.
  bool LevelPinned() const { return form == LobbyForm::kDamson || form == LobbyForm::kAspen; }
  // The kind whose row number is `row`, or 0.
  int32_t KindOfRow(int32_t row) const;
  // One pass of the input; true when the cursor rests on a row the level
  // fixes and moved in this pass, so that the same buttons move it on.
  bool InputPass();
  void ChangeLevel(bool left);
  void DrawGameLevel();
  void DrawRows();
  void DrawFrame();
  void DrawPreview();
};
