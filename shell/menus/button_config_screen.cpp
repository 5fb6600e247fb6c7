/*
 * Lets the own player edit the button record in place, one row per function plus option, default
 * and exit rows. Open reads the title's functions, copies the record as a backup and opens the
 * window; Update builds the other parts once the window is open, runs HandleInput each frame, and
 * releases them before the window closes. Edits go through Word straight into the live record, so
 * leaving with cancel copies the backup back. Row numbers all derive from functionCount and the
 * three has-flags, and the menu system draws the parts under three ids, with 255 meaning none.
 */
#include "shell/menus/button_config_screen.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "shell/input/pad.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/menu_system.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"
#include "shell/title/title_numbers.h"

namespace {

StaticSingletonUser<CMenuSystem> g_menu_system_user;
StaticSingletonUser<CSystemData> g_system_data_user;

constexpr int32_t kWindowWidth = 252;
// Left margin that centres 232 pixels of content in the window: (252 - 232) / 2 = 10.
constexpr int32_t kB = (kWindowWidth - 232) / 2;

// The button word of each game-input bit of the newly pressed word: R, L,
// two words left alone, square, triangle, circle, cross.
constexpr uint32_t kButtonBits[8] = {0x2000, 0x1000, 0, 0, 0x800, 0x400, 0x100, 0x200};
// The icons' button words, in their order (R, L, square, triangle, circle,
// cross) and cells.
constexpr int32_t kIconWords[6] = {0, 1, 4, 5, 6, 7};
// The first six cells belong to the button icons, the last four to the stick icons, which are used
// only when the title has a control-type row.
constexpr int32_t kIconCells[10] = {5, 4, 3, 0, 1, 2, 9, 8, 7, 6};
// The stick words 16-19 by layout: turned, normal.
constexpr uint32_t kStickBits[2][4] = {{0x40, 0x10, 0x80, 0x20}, {0x10, 0x80, 0x20, 0x40}};

// Sounds of the common bank.
constexpr int32_t kSoundMove = 1, kSoundAssign = 10, kSoundToggle = 5, kSoundDefaults = 9, kSoundKeep = 2,
                  kSoundDiscard = 0;

constexpr uint32_t kBlack = 0xFF000000u, kGrey = 0xFF808080u;

}  // namespace

CButtonConfigScreen::~CButtonConfigScreen() { Close(); }

// Maps one flat index onto the record's separate fields, so that tables and loops can address them
// by number. With no record or an index outside 0-21 it hands out a shared dummy reset to 0 on
// each such call: reads give 0 and writes are lost, which spares the callers a check.
int32_t& CButtonConfigScreen::Word(int32_t i) {
  static int32_t none = 0;
  if (record == nullptr || i < 0 || i > 21) return none = 0;
  if (i < 8) return record->buttons[i];
  if (i < 16) return record->unused[i - 8];
  if (i < 20) return record->extra[i - 16];
  return i == 20 ? record->rapid_fire : record->control_type;
}

// In the one title with a second set, the turned layout uses words 8-15: button word 4 becomes 12,
// so edits there leave the normal layout's set alone.
int32_t CButtonConfigScreen::ButtonWord(int32_t i) const {
  SingletonUse<CSystemData> sd;
  return sd && sd->GetTitleNumber() == kTitleLarch && MenuRotatedFlag() == 1 ? i + 8 : i;
}

// Rows after the no-function row move down one line when there is a control-type row, because the
// extra stick line stands between them. With 4 functions, row 4 is at 32 + 64 = 96, the extra line
// at 112 and row 5 at 128.
int32_t CButtonConfigScreen::LineY(int32_t row) const {
  const int32_t line = row + (hasControlRow == 1 && row > NoFunctionRow() ? 1 : 0);
  return 32 + 16 * line;
}

void CButtonConfigScreen::Open() {
  {
    SingletonUse<CSystemData> sd;
    // The own player picks a record of three: a number from outside data
    // stays within them.
    ownPlayer_ = sd ? std::clamp<int32_t>(sd->local_player, 0, 2) : 0;
  }
  TitleSettingsBlock* block = GetTitleSettingsBlock();
  record = block != nullptr ? &block->players[ownPlayer_] : nullptr;
  // The backup must be taken before the first edit, as cancel on the exit row restores from it.
  if (record != nullptr) backup = *record;
  directions = GetMenuDirectionBits(MenuRotatedFlag());
  uint32_t flags = 0;
  functionCount = GetTitleButtonFunctions(functions, kMaxButtonFunctions, &flags);
  hasRapidRow = (flags & kButtonRowRapidFire) != 0 ? 1 : 0;
  hasLockRow = (flags & kButtonRowSecondExtra) != 0 ? 1 : 0;
  hasControlRow = (flags & kButtonRowControlType) != 0 ? 1 : 0;
  // The constant 3 stands for the no-function, default and exit rows, which are present for every
  // title. The window height below adds one more line for the stick line, which is not a row of
  // its own.
  rowCount = functionCount + hasRapidRow + hasLockRow + hasControlRow + 3;
  window = new (std::nothrow) CMenuWindow();
  const bool rotated = MenuRotatedFlag() == 1;
  if (window != nullptr) {
    window->Open(rotated ? 136 : 240, rotated ? 164 : 116 + 8 * hasControlRow, kWindowWidth,
                 (rowCount + hasControlRow) * 16 + 40);
  }
  SingletonUse<CMenuSystem> menu;
  if (menu) {
    // The window gets an id of its own because it is shown before the other parts exist and stays
    // after they are removed.
    windowId = menu->FindFreeId();
    menu->AddPart(window, windowId);
    menu->ShowPart(windowId);
  }
  state = 0;
  // The cursor starts on the exit row, which no lock or layout passes over.
  cursor = rowCount - 1;
}

// Returns 0 only when the window has finished closing; until then the caller keeps updating. A
// window that could not be allocated counts as already open and already closed, so the states
// still advance.
int32_t CButtonConfigScreen::Update() {
  switch (state) {
    case 0:
      if (window == nullptr || window->Step() == 1) {
        BuildParts();
        state = 1;
      }
      return 1;
    case 1:
      if (HandleInput() == 0) {
        ReleaseParts();
        state = 2;
      }
      return 1;
    case 2: return window == nullptr || window->Close() == 1 ? 0 : 1;
    default: return 1;
  }
}

void CButtonConfigScreen::BuildParts() {
  SingletonUse<CMenuSystem> menu;
  // State 1 is entered even when nothing is built here, so the input and drawing code checks the
  // parts for null.
  if (!menu) return;
  int32_t wx = 0, wy = 0, ww = kWindowWidth, wh = 0;
  if (window != nullptr) window->GetRect(wx, wy, ww, wh);
  titlePlate = new (std::nothrow) CMenuTitlePlate();
  if (titlePlate != nullptr) {
    titlePlate->caption = 9;
    titlePlate->width = ww;
  }
  items = new (std::nothrow) CMenuItemList(rowCount);
  if (items != nullptr) {
    for (int32_t row = 0; row < rowCount; ++row) {
      const uint8_t i = uint8_t(row);
      if (row <= NoFunctionRow()) {
        items->SetItem(i, kB + 114, LineY(row), 118);
      } else if (row < DefaultRow()) {
        items->SetItem(i, kB + 125, LineY(row), 96);
      } else {
        items->SetItem(i, kB + 29, LineY(row), 174);
        // Only the default and exit rows carry their text in the list; Draw writes the labels of
        // the others itself.
        items->SetItemValues(i, kMenuMessages, row == DefaultRow() ? 16 : 13);
      }
    }
    items->Select(int8_t(cursor));
    items->highlight = 0;
    // The control-type row has no capsule in the normal layout: the cursor
    // skips it there.
    if (hasControlRow == 1 && MenuRotatedFlag() != 1) items->items[ControlRow()].suppressed = 1;
  }
  if (hasControlRow == 1) {
    extraItems = new (std::nothrow) CMenuItemList(1);
    if (extraItems != nullptr) {
      // This is the line LineY leaves free: 32 + 16 * (functionCount + 1).
      extraItems->SetItem(0, kB + 114, 16 * functionCount + 48, 118);
      extraItems->Select(-1);
      extraItems->highlight = 0;
    }
  }
  guide = new (std::nothrow) CMenuTextWindow();
  if (guide != nullptr) guide->SetGuide(1);
  icons = new (std::nothrow) CMenuFrame();
  if (icons != nullptr) {
    const int32_t n = hasControlRow == 1 ? 10 : 6;
    icons->SetCount(n);
    for (int32_t k = 0; k < n; ++k) icons->SetIcon(k, kIconCells[k]);
    icons->SetScale(0.8f);
  }
  partId = menu->FindFreeId();
  menu->AddPart(titlePlate, partId);
  menu->AddPart(items, partId);
  menu->AddPart(guide, partId);
  if (extraItems != nullptr) menu->AddPart(extraItems, partId);
  // The icons have a separate id so that the assignment lock can hide them while the rows stay
  // visible.
  iconId = menu->FindFreeId();
  menu->AddPart(icons, iconId);
  // These calls need the parts and iconId in place: one shows or hides the icons by id, the other
  // lights the stick icons.
  if (hasLockRow == 1) RefreshAssignmentLock();
  if (hasControlRow == 1) ApplyControlType();
  PlaceIcons();
}

// The parts are taken out of the menu before they are deleted, since the menu was given these same
// pointers. Ids and pointers are reset, so a second call does nothing.
void CButtonConfigScreen::ReleaseParts() {
  if (CMenuSystem* menu = CMenuSystem::Existing()) {
    if (partId != 255) menu->RemovePart(partId);
    if (iconId != 255) menu->RemovePart(iconId);
  }
  partId = iconId = 255;
  delete titlePlate;
  delete items;
  delete extraItems;
  delete guide;
  delete icons;
  titlePlate = nullptr;
  items = extraItems = nullptr;
  guide = nullptr;
  icons = nullptr;
}

void CButtonConfigScreen::Close() {
  if (CMenuSystem* menu = CMenuSystem::Existing()) {
    for (uint8_t id : {windowId, partId, iconId}) {
      if (id != 255) menu->RemovePart(id);
    }
  }
  // With the ids cleared, ReleaseParts skips its own removal and only deletes. The destructor may
  // therefore call Close again after an earlier Close.
  windowId = partId = iconId = 255;
  ReleaseParts();
  delete window;
  window = nullptr;
}

int32_t CButtonConfigScreen::HandleInput() {
  // A frame that moves the cursor does nothing else, so one press cannot both change the row and
  // act on the new one.
  if (MoveCursor()) {
    PlayMenuSound(kSoundMove);
    return 1;
  }
  if (guide != nullptr) guide->SetGuide(cursor == ExitRow() ? 3 : (cursor == DefaultRow() ? 1 : 0));
  const CPlayerInput& in = PlayerInput(0);
  const uint32_t p = in.pressed | in.repeat;
  if (cursor <= NoFunctionRow()) {
    // Assignment takes new presses only, not repeats. The masks cover the six face and shoulder
    // buttons and the four stick directions; START and SELECT cannot be assigned. On these rows
    // the decide and cancel buttons are assigned like the others, so leaving is possible only from
    // the exit row.
    const uint32_t buttons = in.pressed & 0x3F00, stick = in.pressed & 0xF0;
    if (buttons != 0) AssignButtons(buttons);
    if (stick != 0) AssignStick(stick);
    if ((buttons | stick) != 0) PlayMenuSound(kSoundAssign);
  } else if ((p & kMenuDecide) != 0) {
    if (cursor == DefaultRow()) {
      ResetPlayerControls(ownPlayer_);
      PlayMenuSound(kSoundDefaults);
      // The reset may have changed word 21, so what depends on it is brought up to date.
      if (hasLockRow == 1) RefreshAssignmentLock();
      if (hasControlRow == 1) ApplyControlType();
    } else if (cursor == ExitRow()) {
      ApplyButtonAssignment(ownPlayer_);
      PlayMenuSound(kSoundKeep);
      return 0;
    }
  } else if ((p & kMenuCancel) != 0) {
    if (cursor == ExitRow()) {
      if (record != nullptr) *record = backup;
      PlayMenuSound(kSoundDiscard);
      // Toggling the control type took effect at once through ApplyControlType, so restoring the
      // record is not enough: the assignment is set again from the restored word 21.
      if (hasControlRow == 1) SetButtonAssignment(Word(21) == 1 && MenuRotatedFlag() == 1 ? 1 : 0);
      return 0;
    }
  } else if ((p & (directions.left | directions.right)) != 0) {
    if (cursor == RapidRow()) {
      // Left and right both flip the switch between 0 and 1.
      Word(20) ^= 1;
      PlayMenuSound(kSoundToggle);
    } else if (cursor == LockRow()) {
      Word(21) ^= 1;
      RefreshAssignmentLock();
      PlayMenuSound(kSoundToggle);
    } else if (cursor == ControlRow()) {
      Word(21) ^= 1;
      ApplyControlType();
      PlayMenuSound(kSoundToggle);
    }
  }
  // Icons are placed anew after input, which is how a changed assignment becomes visible.
  PlaceIcons();
  return 1;
}

// Returns whether the cursor ended on another row; START on the exit row gives false, so the frame
// goes on to the other input.
bool CButtonConfigScreen::MoveCursor() {
  const CPlayerInput& in = PlayerInput(0);
  const uint32_t p = in.pressed | in.repeat;
  const int32_t before = cursor;
  // One step with this frame's input; false when it asks for none.
  const auto step = [&] {
    if ((p & directions.up) != 0) {
      // Adding rowCount - 1 steps back without a negative remainder: with 9 rows, row 0 goes to (0
      // + 8) % 9 = 8.
      cursor = (cursor + rowCount - 1) % rowCount;
    } else if ((p & directions.down) != 0) {
      cursor = (cursor + 1) % rowCount;
    } else if ((in.pressed & kMenuStart) != 0) {
      cursor = rowCount - 1;
    } else {
      return false;
    }
    return true;
  };
  if (rowCount > 0 && step()) {
    // A locked assignment passes over the function, no-function and rapid
    // rows; the normal layout passes over the control-type row.
    if (hasLockRow == 1 && Word(21) != 0) {
      while (cursor < functionCount + hasRapidRow + 1) step();
    }
    if (hasControlRow == 1 && MenuRotatedFlag() != 1) {
      while (cursor == ControlRow()) step();
    }
  }
  if (items != nullptr) items->Select(int8_t(cursor));
  // The extra stick line lights together with the no-function row, so the two act as one row.
  if (extraItems != nullptr) extraItems->Select(int8_t(cursor == NoFunctionRow() ? 0 : -1));
  return cursor != before;
}

void CButtonConfigScreen::AssignButtons(uint32_t pressed) {
  // Stored values are 0 for no function and row + 1 for a function, so pressing R on row 2 stores
  // 3. PlaceIcons reverses this.
  const int32_t v = cursor == NoFunctionRow() ? 0 : cursor + 1;
  for (int32_t i = 0; i < 8; ++i) {
    if (kButtonBits[i] == 0 || (pressed & kButtonBits[i]) == 0) continue;
    if (!IsButtonOverAssigned(v)) Word(ButtonWord(i)) = v;
  }
}

void CButtonConfigScreen::AssignStick(uint32_t pressed) {
  const int32_t v = cursor == NoFunctionRow() ? 0 : cursor + 1;
  const uint32_t* bits = kStickBits[MenuRotatedFlag() == 1 ? 1 : 0];
  for (int32_t j = 0; j < 4; ++j) {
    if ((pressed & bits[j]) == 0) continue;
    if (!IsButtonOverAssigned(v)) Word(16 + j) = v;
  }
}

void CButtonConfigScreen::RefreshAssignmentLock() {
  const bool locked = Word(21) != 0;
  if (CMenuSystem* menu = CMenuSystem::Existing()) {
    if (locked) {
      menu->HidePart(iconId);
    } else {
      menu->ShowPart(iconId);
    }
  }
  if (items == nullptr) return;
  // Suppressing covers the function and no-function rows only; MoveCursor is what keeps the cursor
  // off them.
  for (int32_t row = 0; row <= NoFunctionRow() && row < items->count; ++row) items->items[row].suppressed = locked ? 1 : 0;
}

void CButtonConfigScreen::ApplyControlType() {
  // Type 1 takes effect only in the turned layout; in the normal one 0 is applied and the stored
  // word is left as it is.
  const int32_t a = Word(21) == 1 && MenuRotatedFlag() == 1 ? 1 : 0;
  if (icons != nullptr) {
    for (int32_t k = 6; k < 10 && k < icons->count; ++k) icons->icons[k].lit = uint8_t(a);
  }
  SetButtonAssignment(a);
}

void CButtonConfigScreen::PlaceIcons() {
  if (icons == nullptr || items == nullptr) return;
  int32_t wx = 0, wy = 0, ww = 0, wh = 0;
  if (window != nullptr) window->GetRect(wx, wy, ww, wh);
  // One counter per stored value, 0 to functionCount, tells how many icons its row already holds.
  // The first icon goes 16 pixels left of the area's right edge, the second 32; stick icons
  // continue the count after the button icons.
  int32_t count[kMaxButtonFunctions + 1] = {};
  // Icons of one row stand right-aligned in its text area, each further one
  // 16 pixels to the left.
  const auto place = [&](int32_t icon, const CMenuItemList& list, uint8_t item, int32_t& c) {
    int32_t ax = 0, ay = 0, aw = 0;
    list.GetItemTextArea(item, ax, ay, aw);
    ++c;
    icons->SetIconPos(icon, wx + ax + aw - 16 * c, wy + ay);
  };
  const auto value_row = [&](int32_t v) { return v == 0 ? NoFunctionRow() : v - 1; };
  // A value the title does not name (from outside data) places no icon.
  const auto named = [&](int32_t v) { return v >= 0 && v <= functionCount; };
  for (int32_t k = 0; k < 6; ++k) {
    const int32_t v = Word(ButtonWord(kIconWords[k]));
    if (named(v)) place(k, *items, uint8_t(value_row(v)), count[v]);
  }
  if (hasControlRow != 1) return;
  int32_t below = 0;
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t v = Word(16 + j);
    // Stick directions without a function go on the extra line with their own counter, so they do
    // not crowd the buttons on the line above.
    if (v == 0 && extraItems != nullptr) {
      place(6 + j, *extraItems, 0, below);
    } else if (named(v)) {
      place(6 + j, *items, uint8_t(value_row(v)), count[v]);
    }
  }
}

void CButtonConfigScreen::Draw() {
  DrawDimOverlay(1);
  // Until BuildParts has run and after ReleaseParts, only the dimming is drawn.
  if (items == nullptr) return;
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->SetScaleLevel(1);
  const int32_t rotated = MenuRotatedFlag();
  mes->display_mode = rotated;
  int32_t wx = 0, wy = 0, ww = 0, wh = 0;
  if (window != nullptr) window->GetRect(wx, wy, ww, wh);
  const int32_t tx = wx + kB + 11;
  const bool locked = hasLockRow == 1 && Word(21) == 1;
  for (int32_t row = 0; row <= NoFunctionRow(); ++row) {
    // With the extra stick line, the no-function label drops 8 pixels, half a line, to stand
    // between its two lines.
    const int32_t y = wy + LineY(row) + (row == NoFunctionRow() && hasControlRow == 1 ? 8 : 0);
    const int32_t number = row == NoFunctionRow() ? 25 : functions[row];
    mes->display_mode = rotated;
    mes->Draw(kControlsMessages, number, tx, y, 2, locked ? kGrey : kBlack, -1, 0);
  }
  // The option rows: the label, and the value centred in its box.
  struct Option {
    int32_t row, label, on, off, word;
  };
  const Option options[] = {{RapidRow(), 24, 26, 27, 20}, {LockRow(), 31, 33, 32, 21}, {ControlRow(), 34, 36, 35, 21}};
  for (const Option& o : options) {
    // An option the title lacks has row -1 and is skipped.
    if (o.row < 0) continue;
    const int32_t y = wy + LineY(o.row);
    // The normal layout cannot reach the control-type row, so its label is drawn at half opacity.
    const uint32_t label = o.row == ControlRow() && rotated != 1 ? 0x80000000u : kBlack;
    mes->display_mode = rotated;
    mes->Draw(kControlsMessages, o.label, tx, y, 2, label, -1, 0);
    const int32_t value = Word(o.word) == 1 ? o.on : o.off;
    int tw = 0, th = 0;
    mes->Measure(kControlsMessages, value, &tw, &th, -1);
    // The value box starts at kB + 125 and is 96 wide, so 48 is its middle: a text 40 wide starts
    // at 10 + 125 + 48 - 20 = 163 from the window's left edge.
    mes->Draw(kControlsMessages, value, wx + kB + 125 + 48 - tw / 2, y, 2, kBlack, -1, 0);
    if (cursor == o.row) DrawValueArrows(wx + kB + 114, y, 96);
  }
  items->DrawItemText(uint8_t(DefaultRow()), kBlack, 1, 1);
  items->DrawItemText(uint8_t(ExitRow()), kBlack, 1, 1);
}

void CButtonConfigScreen::DrawValueArrows(int32_t x, int32_t y, int32_t width) const {
  const uint32_t held = PlayerInput(0).current;
  const bool rotated = MenuRotatedFlag() == 1;
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), 2 * sizeof(SpriteRectTextured));
  for (int k = 0; k < 2; ++k) {
    // The arrow lights for as long as its direction is held, not just on the frame of the press.
    const bool lit = (held & (k == 0 ? directions.left : directions.right)) != 0;
    SpriteRectTextured p;
    SetStandardHeader(p, kPrimRectTextured);
    p.texture = kMenuCaptionImage;
    p.color = 0xFFFFFFFFu;
    SetRectUv(p.uv, lit ? 104 : 92, 130, 12, 13);
    // Both arrows share one image, the right one mirrored. It starts at x + 96 + 11, the right
    // edge of the value box.
    int px = k == 0 ? x : x + width + 11, py = y;
    if (k == 1) p.flips |= kFlipMirrorX;
    if (rotated) {
      // Turned, the sprite is placed by its lower left corner, hence the 13 added before the
      // rotation, and its width and height change places.
      py += 13;
      RotatePoint(px, py);
      p.width = 13, p.height = 12;
      p.flips |= kFlipTurn;
    } else {
      p.width = 12, p.height = 13;
    }
    p.x = px, p.y = py;
    block.Put(p);
  }
  block.Commit(2);
}
