/*
 * Runs the lobby's game option panel. Build lays out the rows from the option set and loads the
 * starting values, Update turns player 0's input into changes, and Draw paints the current state.
 * Row 0 is the level, the option kinds follow from row 1, and the cheat and orientation rows are
 * counted back from `count`. Input and drawing share these row lookups, so they must stay in step
 * with the counting in Build. Changes made with the pad stay in the panel and its option set until
 * Apply hands them on, and Release frees the set together with the image and offsets.
 */
#include "shell/netplay/lobby_option_panel.h"

#include <algorithm>
#include <cstring>

#include "shell/graphics/aim.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/window.h"
#include "shell/graphics/window_parts.h"
#include "shell/input/pad.h"
#include "shell/menus/option_category.h"
#include "shell/netplay/net_console.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrey = 0xFF999999u;
// The order here is the order of the rows on screen and under the cursor, as Build, KindOfRow and
// DrawRows all walk this table. SOUND REMIX is listed, but all three skip it, so it gets no row.
constexpr int32_t kKinds[] = {kOptionDifficulty, kOptionPlayer,      kOptionPlLevel,    kOptionExtend,
                              kOptionTimeLimit,  kOptionSoundRemix,  kOptionStageSelect};
constexpr int32_t kLeft = 4, kRight = 8;

// A missing set or mask reads as 0, which leaves the panel with no option rows.
int32_t Mask(OptionCategory* o) {
  const int32_t* m = o ? o->GetKindMask() : nullptr;
  return m ? *m : 0;
}

// The value index of SOUND REMIX, or -1 when the set lacks it.
int32_t RemixIndex(OptionCategory* o) {
  if (!(Mask(o) & kOptionSoundRemix)) return -1;
  int32_t index = -1, choices = 0;
  o->GetKindInfo(kOptionSoundRemix, index, choices);
  // The index is used directly on `values`, so anything outside the array is turned into -1 and
  // RemixKept then does nothing.
  return index >= 0 && index < OptionCategory::kValues ? index : -1;
}

// Keeps SOUND REMIX out of a change of level.
class RemixKept {
 public:
  explicit RemixKept(OptionCategory* o) : o_(o), index_(RemixIndex(o)) {
    if (index_ >= 0) value_ = o_->values[index_];
  }
  ~RemixKept() {
    // The value comes back only when the scope ends, so code that needs the finished values, such
    // as a Store, belongs after the block.
    if (index_ >= 0) o_->values[index_] = value_;
  }
  RemixKept(const RemixKept&) = delete;
  RemixKept& operator=(const RemixKept&) = delete;

 private:
  OptionCategory* o_;
  int32_t index_;
  int32_t value_ = 0;
};

void CopyValues(int32_t* to, const int32_t* from) { std::memcpy(to, from, sizeof(int32_t) * OptionCategory::kValues); }


}  // namespace

bool CLobbyOptionPanel::DifficultyFixed() const { return IsDamsonVersion(title_number); }

// Counted back from the last row. With a count of 8 the turnable form has it at row 5, ahead of
// orientation at row 6; the other forms have it at row 6. Without unlocks, -1 matches no cursor
// position.
int32_t CLobbyOptionPanel::CheatRow() const {
  if (!unlocks) return -1;
  return form == LobbyForm::kTurnable ? count - 3 : count - 2;
}

int32_t CLobbyOptionPanel::OrientationRow() const {
  return form == LobbyForm::kTurnable && orientation < 3 ? count - 2 : -1;
}

void CLobbyOptionPanel::Build(LobbyForm f, int32_t title, OptionCategory* set) {
  form = f;
  title_number = title;
  confirm = 0x10000, cancel = 0x20000, previous = 1, next = 2;
  cursor = 0;
  {
    SingletonUse<CAimManager> aim;
    // An image that is already loaded is kept when the panel is built again.
    if (aim && image < 0) image = aim->Load("DATA/WIRELESS/COM_OPTION.AIM");
  }
  // Has to be read before the rows are counted below, because orientation 3 takes one selectable
  // row away.
  orientation = NetSystemData().GetScreenMode();
  size = NetSystemData().GetScreenSubMode();
  delete options;
  // The panel owns the set from here on and deletes it in Release or the next Build. The old set
  // is already gone at this point, so `set` must not be the one the panel holds.
  options = set != nullptr ? set : CreateOptionCategory();
  lines = option_rows = 0;
  const int32_t mask = Mask(options);
  for (int32_t kind : kKinds) {
    if (!(mask & kind) || kind == kOptionSoundRemix) continue;
    ++option_rows;
    ++lines;
    if (kind == kOptionExtend) {
      const char* const* texts = nullptr;
      int32_t n = 0;
      options->GetExtend(texts, n);
      // EXTEND is one row for the cursor but takes one line for each text: three texts add two
      // lines to the one already counted. The lower bound keeps an empty list from taking a line
      // away.
      lines += std::max(n - 1, 0);
    }
  }
  // Centres the panel around 112. Four lines give 60 + 138 = 198, half of it 99, and so a top of
  // 13; the height is 202 rounded down to a multiple of four, 200.
  top = 112 - (lines * 15 + 138) / 2;
  MakeWindow(121, top, (lines * 15 + 142) / 4 * 4);
  label.Init(3, 5, 240, top + 8);
  cheat = 0;
  unlocks = 0;
  // The cheat row is there when an unlockable is on; ASPEN's panel looks at
  // the unlockables 1, 2, 4, 5 and 13 only.
  static constexpr int32_t kUnlockKinds[] = {0, 1, 2, 4, 5, 7, 8, 9, 10, 11, 13};
  static constexpr int32_t kAspenUnlockKinds[] = {1, 2, 4, 5, 13};
  if (form == LobbyForm::kAspen) {
    for (int32_t k : kAspenUnlockKinds) unlocks |= IsUnlockableOn(k) ? 1 : 0;
  } else {
    for (int32_t k : kUnlockKinds) unlocks |= IsUnlockableOn(k) ? 1 : 0;
  }
  // The four extra rows are level, cheat, orientation and size; rows the cursor cannot use are
  // then taken off. Five option rows make 9, and 8 when no unlockable is on.
  int32_t selectable = option_rows + 4;
  if (orientation == 3) --selectable;
  if (DifficultyFixed() && (mask & kOptionDifficulty)) --selectable;
  if (!unlocks) --selectable;
  if (form == LobbyForm::kDamson) --selectable;
  count = result = selectable;
  // A pinned level cannot be selected, so the cursor starts on the row below it.
  cursor = LevelPinned() ? 1 : 0;
  {
    SingletonUse<CSpriteMng> sprites;
    if (sprites) {
      if (panel_offset < 0) panel_offset = sprites->AllocOffset();
      if (preview_offset < 0) preview_offset = sprites->AllocOffset();
      if (DrawOffset* o = sprites->Offset(panel_offset)) o->dx = 121, o->dy = float(top);
    }
  }
  if (options == nullptr) return;
  // The lobby starts from the stored values: Custom keeps the working
  // values, the presets are looked at once, and the level shown is Normal.
  options->Load();
  {
    RemixKept keep(options);
    // Replaces all loaded values with Custom's working ones except SOUND REMIX, which keeps what
    // Load gave it.
    CopyValues(options->values, options->working);
  }
  options->level = kLevelCustom;
  for (int32_t level : {kLevelNormal, kLevelHard, kLevelCustom}) options->GetPreset(level);
  options->Store(true);
  {
    RemixKept keep(options);
    if (LevelPinned()) {
      CopyValues(options->values, options->working);
    } else {
      // Custom's values are put aside before the preset is taken, so that ChangeLevel can bring
      // them back when the player picks Custom.
      if (options->level == kLevelCustom) CopyValues(options->working, options->values);
      options->GetPreset(kLevelNormal);
    }
  }
  options->level = LevelPinned() ? kLevelCustom : kLevelNormal;
  // Runs after the block above has closed, so the restored SOUND REMIX value is part of what is
  // stored.
  options->Store(true);
  options->Load();
}

void CLobbyOptionPanel::SetEditable(int32_t e) {
  // Reading the system settings again drops any change of orientation or size that was not
  // applied.
  orientation = NetSystemData().GetScreenMode();
  size = NetSystemData().GetScreenSubMode();
  editable = e;
}

void CLobbyOptionPanel::Apply() {
  if (options == nullptr) return;
  // A result of -2 leaves the system's screen mode and size alone and tells the option set not to
  // keep the changes as an ordinary Apply does.
  if (result == -2) {
    options->Store(false);
    return;
  }
  NetSystemData().SetScreenMode(orientation);
  NetSystemData().SetScreenSubMode(size);
  options->Store(true);
}

void CLobbyOptionPanel::Refresh() {
  if (options) options->Load();
}

void CLobbyOptionPanel::Release() {
  {
    SingletonUse<CAimManager> aim;
    if (aim && image >= 0) aim->Release(image);
    SingletonUse<CSpriteMng> sprites;
    if (sprites && panel_offset >= 0) sprites->FreeOffset(panel_offset);
    if (sprites && preview_offset >= 0) sprites->FreeOffset(preview_offset);
  }
  // The -1 values make the next Build load and allocate afresh, and keep a second Release from
  // giving the same handles back twice.
  image = panel_offset = preview_offset = -1;
  ReleaseParts();
  delete options;
  options = nullptr;
}

int32_t CLobbyOptionPanel::KindOfRow(int32_t row) const {
  const int32_t mask = Mask(options);
  const bool fixed_difficulty = DifficultyFixed();
  // Row 0 is the level, so kinds count from 1. With DIFFICULTY, PLAYER and EXTEND in the mask, row
  // 1 is DIFFICULTY; when that is fixed, row 1 is PLAYER and row 2 EXTEND. Rows past the kinds
  // give 0.
  int32_t n = 1;
  for (int32_t kind : kKinds) {
    if (!(mask & kind) || kind == kOptionSoundRemix) continue;
    // A fixed DIFFICULTY is still drawn but takes no number, matching the row Build took off the
    // count.
    if (kind == kOptionDifficulty && fixed_difficulty) continue;
    if (n++ == row) return kind;
  }
  return 0;
}

void CLobbyOptionPanel::ChangeLevel(bool left) {
  const int32_t old = options->level;
  // Adding 2 steps back around the three levels without going negative: left from 0 gives 2, and
  // right from 2 gives 0.
  const int32_t level = left ? (old + 2) % 3 : (old + 1) % 3;
  RemixKept keep(options);
  if (level == kLevelCustom) {
    CopyValues(options->values, options->working);
  } else {
    // Only edits made in Custom are saved. Saving on a step between two presets would overwrite
    // Custom's values with a preset's.
    if (old == kLevelCustom) CopyValues(options->working, options->values);
    options->GetPreset(level);
  }
  // The level is set after the values (RemixKept restores on scope end).
  options->level = level;
}

// True only when the cursor has just moved onto a row that the level fixes, which makes Update run
// another pass and carry the cursor further.
bool CLobbyOptionPanel::InputPass() {
  window->Update();
  if (!WindowOpening()) {
    if (window->opening.frames == 0) flags &= ~kListActive;
    return false;
  }
  if (!editable) return false;
  const CPlayerInput& in = PlayerInput(0);
  const int32_t before = cursor;
  InputStep(in.pressed, in.repeat);
  // A level that stays is no row to rest on.
  if (LevelPinned() && cursor == 0) InputStep(in.pressed, in.repeat);
  // Kept in a member because DrawValueBox also uses it, to show the arrow of the held direction.
  pad_bits = in.pressed | in.repeat;
  const bool left = pad_bits & kLeft, right = pad_bits & kRight;
  if (options == nullptr) return false;
  if (cursor == 0) {
    if (!LevelPinned() && (left || right)) ChangeLevel(left);
  } else if (cursor == CheatRow()) {
    if (left || right) cheat ^= 1;
  } else if (cursor == OrientationRow()) {
    if (left || right) {
      orientation = left ? (orientation + 2) % 3 : (orientation + 1) % 3;
      // Orientations 0 and 1 lack size 2, so arriving there with it selected falls back to size 0.
      if (orientation <= 1 && size == 2) size = 0;
    }
  } else if (cursor == SizeRow()) {
    if (left || right) {
      // The step is repeated below when it lands on a size the orientation lacks: right from 1
      // passes 2 and ends at 0, left from 0 passes 2 and ends at 1.
      size = left ? (size + 2) % 3 : (size + 1) % 3;
      // The turned and the fixed screen only have the first two sizes.
      if (orientation <= 1 && size == 2) size = left ? (size + 2) % 3 : (size + 1) % 3;
    }
  } else if (const int32_t kind = KindOfRow(cursor)) {
    // Under a preset the option values are fixed, apart from the kinds named here and the form's
    // own TIME LIMIT rule below.
    bool changes = options->level == kLevelCustom || kind == kOptionSoundRemix || kind == kOptionStageSelect;
    if (kind == kOptionTimeLimit && form == LobbyForm::kAspen) changes = options->level == kLevelCustom;
    if (kind == kOptionTimeLimit && form == LobbyForm::kDamson) changes = true;
    // DAMSON's panel keeps its cursor on a row the level fixes and refuses
    // the change; the others step over such rows.
    if (!changes && form == LobbyForm::kDamson) {
      if (left || right) Refuse();
      return false;
    }
    // A cursor that did not move gives false, which ends the passes instead of repeating them on
    // the same row.
    if (!changes) return cursor != before;
    if (left || right) {
      int32_t index = -1, choices = 0;
      options->GetKindInfo(kind, index, choices);
      if (index >= 0 && index < OptionCategory::kValues && choices > 0) {
        int32_t& v = options->values[index];
        // Wraps at both ends: with four choices, left from 0 gives 3 and right from 3 gives 0.
        // Adding `choices` - 1 avoids a negative remainder.
        v = left ? (v + choices - 1) % choices : (v + 1) % choices;
      }
    }
  }
  return false;
}

void CLobbyOptionPanel::Update() {
  if (window == nullptr) return;
  // Rows the level fixes are stepped over with the same buttons, at most
  // once round the panel.
  for (int32_t pass = 0; pass <= count; ++pass) {
    if (!InputPass()) return;
  }
}

// ---- Drawing -------------------------------------------------------------------

void CLobbyOptionPanel::DrawValueBox(int32_t x, int32_t y, int32_t chars, bool selected, int32_t ax, int32_t ay) {
  // This is the middle part only; the two end caps add 22. Eight characters make 88 + 22 = 110,
  // the box width that the centring sums elsewhere in the panel rely on.
  const int32_t w = 11 * chars;
  const bool lit = editable && selected;
  const int32_t du = lit ? 36 : 0;
  {
    MenuPieceWriter box(3, false, panel_offset);
    box.Textured(kWindowFrameTexture, x, y, 11, 11, 164 + du, 104, 11, 11);
    box.Textured(kWindowFrameTexture, x + 11, y, w, 11, 176 + du, 104, 11, 11);
    box.Textured(kWindowFrameTexture, x + 11 + w, y, 11, 11, 188 + du, 104, 11, 11);
    box.Commit(2);
  }
  // A negative arrow position gives a lit box without arrows, while 0, 0 places the arrows level
  // with the box itself.
  if (!lit || ax < 0 || ay < 0) return;
  if (ax == 0 && ay == 0) ax = x, ay = y;
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), 2 * sizeof(SpriteRectTextured));
  for (int side = 0; side < 2; ++side) {
    SpriteRectTextured p;
    SetStandardHeader(p, kPrimRectTextured);
    p.texture = image;
    p.offset = panel_offset;
    p.color = 0xFFFFFFFFu;
    // Each arrow sits just outside the box: for a box at 108 with eight characters, the left one
    // is at 97 and the right one at 218.
    p.x = side == 0 ? ax - 11 : ax + w + 22;
    p.y = ay;
    p.width = 11;
    p.height = 12;
    const bool held = pad_bits & (side == 0 ? kLeft : kRight);
    // The picture of a held arrow lies 11 texels to the right of the idle one.
    SetRectUv(p.uv, held ? 11 : 0, 158, 11, 12);
    if (side == 1) p.flips |= kFlipMirrorX;
    block.Put(p);
  }
  block.Commit(5);
}

void CLobbyOptionPanel::DrawLabel(int32_t x, int32_t y, int32_t chars, const char* text, uint32_t colour) {
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  // The space left over in the box, split evenly in the next line: a text 30 wide in an
  // eight-character box leaves 80 and starts 42 in, counting the extra 2.
  const int32_t room = 11 * chars - mes->MeasureFormat("%s", text) + 22;
  mes->DrawFormat(x + room / 2 + 2, y, 0, 5, colour, "%s", text);
}

void CLobbyOptionPanel::Draw() {
  if (window == nullptr) return;
  window->Draw();
  if (!IsOpened()) return;
  label.DrawLabel();
  members.DrawAll();
  SingletonUse<CMessageManager> mes;
  if (mes) mes->SetScaleLevel(1);
  DrawGameLevel();
  DrawRows();
  DrawFrame();
  DrawPreview();
}

void CLobbyOptionPanel::DrawGameLevel() {
  SingletonUse<CMessageManager> mes;
  if (!mes || options == nullptr) return;
  mes->DrawFormat(121 + 91, top + 28, 0, 5, kBlack, "%s", "GAME  LEVEL");
  DrawValueBox(68, 40, 8, !LevelPinned() && cursor == 0, 0, 0);
  static const char* const kLevels[3] = {"Normal", "Hard", "Custom"};
  // A level outside the three names is shown as Normal, which keeps the lookup inside the table.
  const char* name = kLevels[options->level >= 0 && options->level < 3 ? options->level : 0];
  // A level the panel never changes is shown greyed.
  const uint32_t colour = LevelPinned() ? kGrey : kBlack;
  mes->DrawFormat(121 + 68 + (110 - mes->MeasureFormat("%s", name)) / 2, top + 40, 0, 5, colour, "%s", name);
}

void CLobbyOptionPanel::DrawRows() {
  SingletonUse<CMessageManager> mes;
  if (!mes || options == nullptr) return;
  // Text is placed in screen positions, so the panel's origin is added by hand; boxes and pieces
  // go through `panel_offset` and take positions within the panel.
  const int32_t ox = 121, oy = top;
  const int32_t mask = Mask(options);
  const bool custom = options->level == kLevelCustom;
  const bool fixed_difficulty = DifficultyFixed();
  // The boxes lit are those of the row the input takes the cursor's row for.
  const bool kind_row = cursor != CheatRow() && cursor != OrientationRow() && cursor != SizeRow();
  const int32_t cursor_kind = kind_row ? KindOfRow(cursor) : 0;
  int32_t y = 55;
  for (int32_t kind : kKinds) {
    if (!(mask & kind) || kind == kOptionSoundRemix) continue;
    // Under a preset most values appear without a box, which shows that they cannot be changed;
    // TIME LIMIT and STAGE SELECT override this below.
    bool boxed = custom;
    uint32_t colour = kBlack;
    // A row that takes no number keeps its box, never lit.
    if (kind == kOptionDifficulty && fixed_difficulty) colour = kGrey;
    // DAMSON's TIME LIMIT is a row whose box is never lit and whose value
    // is grey.
    const bool dim_time_limit = kind == kOptionTimeLimit && form == LobbyForm::kDamson;
    if (kind == kOptionTimeLimit) boxed = true;
    if (kind == kOptionStageSelect) boxed = false;
    const bool selected = kind == cursor_kind && !dim_time_limit;
    mes->DrawFormat(ox + 20, oy + y, 0, 5, colour, "%s", OptionKindText(kind));
    int32_t taken = 1;
    switch (kind) {
      case kOptionDifficulty: {
        int32_t v = 0, n = 0;
        options->GetDifficulty(v, n);
        if (boxed) DrawValueBox(108, y, 8, selected, 0, 0);
        MenuPieceWriter pips(std::max(n, 0), false, panel_offset);
        for (int32_t i = 0; i < n; ++i) {
          // Centres the row of pips in the box: five pips take 60 of the 110, so the first is at
          // 135. With v = 2, the first three use the picture at 77 and the other two the one at
          // 87.
          pips.Textured(kWindowLettersTexture, (110 - 12 * n) / 2 + 110 + 12 * i, y, 10, 10, i <= v ? 77 : 87, 150,
                        10, 10, colour);
        }
        pips.Commit(5);
        break;
      }
      case kOptionPlayer: {
        int32_t v = 0, n = 0;
        options->GetPlayerStock(v, n);
        if (boxed) DrawValueBox(108, y, 8, selected, 0, 0);
        // Holds a single digit, so it suits values from 0 to 8; the stored 2 is shown as 3.
        const char text[2] = {char('1' + v), 0};
        DrawLabel(ox + 108, oy + y, 8, text, colour);
        break;
      }
      case kOptionPlLevel: {
        int32_t v = 0, n = 0;
        options->GetPlayerLevel(v, n);
        if (boxed) DrawValueBox(108, y, 8, selected, 0, 0);
        char text[12];
        std::snprintf(text, sizeof text, "%d", int(v + 1));
        DrawLabel(ox + 108, oy + y, 8, text, colour);
        break;
      }
      case kOptionExtend: {
        const char* const* texts = nullptr;
        int32_t n = 0;
        options->GetExtend(texts, n);
        for (int32_t k = 0; k < n && texts; ++k) {
          if (boxed && (n == 2 || n == 3)) {
            // The texts of EXTEND share one pair of arrows, and only the box that carries it is
            // lit. With two texts, at y and y + 15, the arrows sit at y + 7, between them.
            const bool arrows = (n == 2 && k == 0) || (n == 3 && k == 1);
            DrawValueBox(108, y + 15 * k, 8, selected && arrows, arrows ? 108 : -1, arrows ? y + 7 : -1);
          }
          DrawLabel(ox + 108, oy + y + 15 * k, 8, texts[k], colour);
        }
        // An empty list still takes one line, as in Build; the heights must agree because
        // everything below is placed from `lines`.
        taken = std::max(n, 1);
        break;
      }
      case kOptionTimeLimit:
        if (boxed) DrawValueBox(108, y, 8, selected, 0, 0);
        DrawLabel(ox + 108, oy + y, 8, options->GetTimeLimit() ? "ON" : "OFF", dim_time_limit ? kGrey : colour);
        break;
      default:
        break;
    }
    y += 15 * taken;
  }
  // The bottom rows hang from the end of the option lines and are drawn even when they cannot be
  // selected. Five lines give 75, which puts cheat at 138, orientation at 165 and size at 180.
  const int32_t L = 15 * lines;
  // Cheat row.
  DrawValueBox(108, L + 63, 8, unlocks && cursor == CheatRow(), 0, 0);
  mes->Draw(0, 114, ox + 20, oy + L + 63, 5, unlocks ? kBlack : kGrey, -1, 0);
  const char* onoff = cheat ? "ON" : "OFF";
  // The middle of the value box: it starts at 108 and is 110 wide, so its centre is 163.
  mes->DrawFormat(ox + 163 - mes->MeasureFormat("%s", onoff) / 2, oy + L + 63, 0, 5, unlocks ? kBlack : kGrey, "%s",
                  onoff);
  // Orientation and size rows.
  const auto centred = [&](int32_t message, int32_t yy, uint32_t colour) {
    int w = 0, h = 0;
    mes->Measure(0, message, &w, &h, -1);
    mes->Draw(0, message, ox + 163 - w / 2, oy + yy, 5, colour, -1, 0);
  };
  DrawValueBox(108, L + 90, 8, OrientationRow() >= 0 && cursor == OrientationRow(), 0, 0);
  mes->Draw(0, 24, ox + 20, oy + L + 90, 5, orientation == 3 ? kGrey : kBlack, -1, 0);
  // Orientation 3 shows the same text as 0 but greyed, and any value outside the table is treated
  // as 3.
  static constexpr int32_t kOrientationText[4] = {17, 18, 19, 17};
  centred(kOrientationText[orientation >= 0 && orientation < 4 ? orientation : 3], L + 90,
          orientation == 3 ? kGrey : kBlack);
  DrawValueBox(108, L + 105, 8, cursor == SizeRow(), 0, 0);
  mes->Draw(0, 23, ox + 20, oy + L + 105, 5, kBlack, -1, 0);
  centred(20 + (size >= 0 && size < 3 ? size : 0), L + 105, kBlack);
}

void CLobbyOptionPanel::DrawFrame() {
  const int32_t L = 15 * lines;
  struct Line {
    int32_t x, y, w, h;
  };
  // Three frames, the first with a gap in its top edge from 84 to 160 where the GAME LEVEL heading
  // stands. The lower two move with the option lines: for L = 75 their tops are at 132 and 159.
  const Line lines_[13] = {
      {12, 33, 72, 1},       {160, 33, 70, 1},      {12, 33, 1, L + 20},   {229, 33, 1, L + 20},
      {12, L + 53, 218, 1},  {12, L + 57, 218, 1},  {12, L + 57, 1, 23},   {229, L + 57, 1, 23},
      {12, L + 80, 218, 1},  {12, L + 84, 218, 1},  {12, L + 84, 1, 38},   {229, L + 84, 1, 38},
      {12, L + 122, 218, 1},
  };
  MenuPieceWriter out(13, false, panel_offset);
  // Horizontal and vertical lines alike are stretched from one strip of 120 by 1 texels.
  for (const Line& l : lines_) out.Textured(image, l.x, l.y, l.w, l.h, 0, 109, 120, 1);
  out.Commit(4);
}

void CLobbyOptionPanel::DrawPreview() {
  SingletonUse<CSpriteMng> sprites;
  SingletonUse<CMessageManager> mes;
  if (!sprites || !mes) return;
  const bool turned = orientation == 2;
  if (DrawOffset* o = sprites->Offset(preview_offset)) {
    o->dx = turned ? 377.0f : 382.0f;
    o->dy = turned ? 148.0f : 174.0f;
  }
  {
    PrimBlock block(sprites.get(), sizeof(SpriteRectTextured));
    SpriteRectTextured p;
    SetStandardHeader(p, kPrimRectTextured);
    p.texture = image;
    p.color = 0xFFFFFFFFu;
    SetRectUv(p.uv, 0, 0, 113, 48);
    if (turned) {
      // The same 113 by 48 picture is used turned, so width and height change places.
      p.x = 371, p.y = 122, p.width = 48, p.height = 113;
      p.flips |= kFlipTurnBack;
    } else {
      p.x = 356, p.y = 168, p.width = 113, p.height = 48;
    }
    block.Put(p);
    block.Commit(4);
  }
  struct Rect {
    int32_t u, v, w, h;
  };
  static constexpr Rect kSizes[3] = {{95, 48, 34, 34}, {129, 48, 27, 32}, {34, 48, 61, 34}};
  const int32_t s = size >= 0 && size < 3 ? size : 0;
  // The turned screen has its own upright picture for size 2, 34 by 61 instead of 61 by 34.
  const Rect r = turned && s == 2 ? Rect{0, 48, 34, 61} : kSizes[s];
  static constexpr int32_t kCentres[4][2] = {{30, 17}, {20, 17}, {17, 30}, {30, 17}};
  const int32_t o = orientation >= 0 && orientation < 4 ? orientation : 3;
  // Centres the picture on the orientation's point but stops at the left edge: in orientation 1,
  // size 2 would start at 20 - 30 = -10 and is moved to 0.
  const int32_t px = std::max(0, kCentres[o][0] - r.w / 2), py = kCentres[o][1] - r.h / 2;
  // Orientation 1 squeezes size 2 to leave room for the score beside it: 61 - 15 - 8 = 38.
  const int32_t drawn = o == 1 && s == 2 ? r.w - r.w / 4 - 8 : r.w;
  // In orientation 1 the score mark goes to the right of the picture; otherwise it starts just
  // inside the picture's corner. With px = 0 and a drawn width of 38 it lands at 44.
  const int32_t bx = o == 1 ? px + 1 + drawn + 5 : px + 1, by = py + 1;
  const int32_t sw = mes->MeasureFormat("%s", "SCORE");
  MenuPieceWriter out(4, false, preview_offset);
  out.Textured(image, px, py, drawn, r.h, r.u, r.v, r.w, r.h);
  out.Piece(image, bx, by, 0, 109, 17, 5);
  int32_t ux, uy;
  if (turned) {
    out.Piece(image, bx + 17, by - 48, 99, 110, 28, 49);
    // Starts further left for a wider text, so the line's right end stays at bx + 44.
    ux = bx + 33 - sw, uy = by - 48;
    out.Textured(image, ux, uy, sw + 11, 1, 0, 109, 120, 1);
  } else {
    out.Piece(image, bx - 18, by - 25, 17, 109, 19, 26);
    ux = bx - 18, uy = by - 25;
    out.Textured(image, ux, uy, sw + 12, 1, 0, 109, 120, 1);
  }
  out.Commit(4);
  const DrawOffset* po = sprites->Offset(preview_offset);
  // The text is placed on the screen directly, so the preview's offset has to be added here for it
  // to line up with the pieces.
  const int32_t dx = po ? int32_t(po->dx) : 0, dy = po ? int32_t(po->dy) : 0;
  mes->DrawFormat(dx + ux + 6, dy + uy - 12, 0, 5, kBlack, "%s", "SCORE");
}
