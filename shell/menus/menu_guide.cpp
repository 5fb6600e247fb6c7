/*
 * Builds and draws the strip of button hints along the bottom edge of the screen. SetGuide turns a
 * kind number into a row of the layout table, picks the column by orientation and control type,
 * and copies cells, positions and message numbers into the icon row and the labels. Draw moves one
 * drawing offset to the edge and puts bar, icons and texts through it, so table positions are
 * relative to the bar. SetGuide has to come before Draw, because it hands the icon row its layer
 * and offset entry.
 */
#include "shell/menus/menu_guide.h"

#include <new>

#include "shell/menus/menu_system.h"
#include "shell/system/system_data.h"
#include "shell/text/message.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CMenuSystem> g_menu_system_user;
StaticSingletonUser<CSystemData> g_system_data_user;

// A guide kind's icons (cell at x) and labels (slot:number at x), y 5 each.
struct GuideIcon {
  int8_t cell;
  int16_t x;
};
struct GuideLabel {
  int8_t slot;
  int16_t number, x;
};
struct GuideLayout {
  int8_t icons;
  GuideIcon icon[4];
  int8_t labels;
  GuideLabel label[4];
};

// Normal layout, rotated layout, rotated layout with control type 1.
constexpr int kGuideKinds = 20;
constexpr GuideLayout kNone = {0, {}, 0, {}};
constexpr GuideLayout kDecide = {1, {{2, 210}}, 1, {{0, 14, 234}}};
constexpr GuideLayout kDecideTurned = {1, {{2, 106}}, 1, {{0, 14, 130}}};
// The extra icon sits flush against the main one: cell 9 is 20 wide, so from 86 it ends at 106,
// where cell 2 begins.
constexpr GuideLayout kDecideStick = {2, {{2, 106}, {9, 86}}, 1, {{0, 14, 130}}};
constexpr GuideLayout kBack = {1, {{1, 210}}, 1, {{0, 15, 234}}};
constexpr GuideLayout kBackTurned = {1, {{1, 106}}, 1, {{0, 15, 130}}};
constexpr GuideLayout kPair = {2, {{2, 130}, {1, 290}}, 2, {{0, 14, 154}, {0, 15, 314}}};
constexpr GuideLayout kPairTurned = {2, {{2, 60}, {1, 150}}, 2, {{0, 14, 84}, {0, 15, 174}}};
constexpr GuideLayout kPairStick = {4, {{2, 38}, {1, 168}, {9, 18}, {8, 148}}, 2, {{0, 14, 62}, {0, 15, 192}}};
constexpr GuideLayout kPair81 = {2, {{2, 130}, {1, 290}}, 2, {{0, 81, 154}, {0, 15, 314}}};
constexpr GuideLayout kPair81Turned = {2, {{2, 60}, {1, 150}}, 2, {{0, 81, 84}, {0, 15, 174}}};
constexpr GuideLayout kThree = {3, {{2, 20}, {3, 130}, {0, 280}}, 3, {{0, 14, 40}, {0, 16, 160}, {0, 15, 300}}};
constexpr GuideLayout kFour6 = {4, {{2, 20}, {1, 130}, {3, 230}, {5, 334}}, 4,
                                {{0, 14, 40}, {0, 118, 150}, {0, 53, 250}, {0, 54, 360}}};
constexpr GuideLayout kThree7 = {3, {{2, 20}, {1, 130}, {3, 230}}, 3, {{0, 14, 40}, {0, 118, 150}, {0, 53, 250}}};
constexpr GuideLayout kBack118 = {1, {{1, 210}}, 1, {{0, 118, 234}}};
constexpr GuideLayout kBack118Turned = {1, {{1, 106}}, 1, {{0, 118, 130}}};
constexpr GuideLayout Pair118(int16_t first) {
  return {2, {{2, 130}, {1, 290}}, 2, {{0, first, 154}, {0, 118, 314}}};
}
constexpr GuideLayout Pair118Turned(int16_t first) {
  return {2, {{2, 60}, {1, 150}}, 2, {{0, first, 84}, {0, 118, 174}}};
}
constexpr GuideLayout Four12(int16_t second) {
  return {4, {{2, 20}, {3, 130}, {0, 230}, {1, 334}}, 4, {{0, 120, 40}, {0, second, 150}, {0, 123, 250}, {0, 118, 360}}};
}
constexpr GuideLayout Decide1(int8_t slot, int16_t number, int16_t x) { return {1, {{2, x}}, 1, {{slot, number, int16_t(x + 24)}}}; }

// Indexed by [kind][layout], so the order of the rows is the kind number, and moving a row changes
// what callers get. Kinds with three equal columns ignore orientation and control type.
const GuideLayout kGuides[kGuideKinds][3] = {
    {kNone, kNone, kNone},
    {kDecide, kDecideTurned, kDecideStick},
    {kBack, kBackTurned, kBackTurned},
    {kPair, kPairTurned, kPairStick},
    {kPair81, kPair81Turned, kPair81Turned},
    {kThree, kThree, kThree},
    {kFour6, kFour6, kFour6},
    {kThree7, kThree7, kThree7},
    {kBack118, kBack118Turned, kBack118Turned},
    {Pair118(14), Pair118Turned(14), Pair118Turned(14)},
    {Pair118(119), Pair118Turned(119), Pair118Turned(119)},
    {Pair118(120), Pair118Turned(120), Pair118Turned(120)},
    {Four12(121), Four12(121), Four12(121)},
    {Four12(122), Four12(122), Four12(122)},
    {Pair118(14), Pair118Turned(14), Pair118Turned(14)},
    {Decide1(1, 30, 210), Decide1(1, 30, 106), Decide1(1, 30, 106)},
    {Decide1(0, 13, 210), Decide1(0, 13, 106), Decide1(0, 13, 106)},
    {Decide1(0, 33, 120), Decide1(0, 33, 120), Decide1(0, 33, 120)},
    {Decide1(0, 34, 60), Decide1(0, 34, 60), Decide1(0, 34, 60)},
    {Decide1(0, 35, 120), Decide1(0, 35, 120), Decide1(0, 35, 120)},
};

constexpr int32_t kGuideRow = 5;
constexpr int32_t kCellHeight = 15;

}  // namespace

// Cells 4 and 5 are 26 wide and the others 20, so the columns after them are shifted: cell 3
// starts at 60, cell 4 at 80, cell 5 at 106 and cell 6 at 20 * 6 + 20 = 140.
void GetButtonCell(int32_t cell, int32_t& u, int32_t& w) {
  if (cell == 4 || cell == 5) {
    u = 80 + 26 * (cell - 4);
    w = 26;
  } else {
    u = cell < 4 ? 20 * cell : 20 * cell + 20;
    w = 20;
  }
}

// ---- Icon row --------------------------------------------------------------------------

void CMenuFrame::SetCount(const int32_t& n) { RemakePartArray(icons, count, n); }

// Also sets lit back to 1, so an icon meant to be dimmed has to be dimmed again after this call.
void CMenuFrame::SetIcon(const int32_t& i, const int32_t& cell) {
  if (i < 0 || i >= count) return;
  icons[i].shown = 1;
  icons[i].cell = cell;
  icons[i].lit = 1;
}

void CMenuFrame::SetIconPos(const int32_t& i, const int32_t& x, const int32_t& y) {
  if (i < 0 || i >= count) return;
  icons[i].x = x;
  icons[i].y = y;
}

// Takes a copy of the entry number, so images has to be set first and a later change of
// images->offset is not followed.
void CMenuFrame::UseModalOffset() {
  if (images != nullptr) offsetEntry = images->offset;
}

void CMenuFrame::Clear() { RemakePartArray(icons, count, 0); }

void CMenuFrame::Draw() {
  if (images == nullptr || count <= 0) return;
  MenuPieceWriter out(count, images->rotated == 1, offsetEntry);
  for (int32_t i = 0; i < count; ++i) {
    const Icon& icon = icons[i];
    if (!icon.shown) continue;
    int32_t u = 0, w = 0;
    GetButtonCell(icon.cell, u, w);
    // The scale changes only the drawn size, cut to whole pixels, while the source cell stays
    // whole: at 0.5 a 26 x 15 cell is drawn 13 x 7. An unlit icon drops to alpha 0x40, about a
    // quarter.
    out.Textured(images->button, icon.x, icon.y, int(scale * float(w)), int(scale * float(kCellHeight)), u, 0, w,
                 kCellHeight, icon.lit ? 0xFFFFFFFFu : 0x40FFFFFFu);
  }
  out.Commit(layer);
}

// ---- Guide bar ---------------------------------------------------------------------------

CMenuTextWindow::CMenuTextWindow() : owns_offset_(true) {
  SingletonUse<CSpriteMng> sprites;
  offsetEntry = sprites ? sprites->AllocOffset() : -1;
}

CMenuTextWindow::CMenuTextWindow(int32_t offset_entry) : offsetEntry(offset_entry) {}

CMenuTextWindow::~CMenuTextWindow() {
  // Only an entry this bar allocated goes back; one passed to the other constructor stays with its
  // owner. offsetEntry must still hold the allocated number here, since that is what gets freed.
  if (!owns_offset_ || offsetEntry < 0) return;
  SingletonUse<CSpriteMng> sprites;
  if (sprites) sprites->FreeOffset(offsetEntry);
}

void CMenuTextWindow::SetLabel(const uint8_t& i, const int32_t& slot, const int32_t& number, const int32_t& x,
                               const int32_t& y) {
  if (i >= 4) return;
  labels[i] = Label{1, x, y, slot, number};
}

void CMenuTextWindow::SetGuide(const int32_t& kind) {
  for (Label& l : labels) l.used = 0;
  guideKind = kind;
  icons.layer = barLayer;
  if (kind >= 0 && kind < kGuideKinds) {
    int layout = 0;
    {
      SingletonUse<CMenuSystem> menu;
      if (menu && menu->images.rotated == 1) {
        SingletonUse<CSystemData> sd;
        // Layout 0 serves the unrotated screen and the case without a menu system. When rotated,
        // control type 1 of the local player takes layout 2 and other types take 1.
        layout = GetPlayerControlType(sd ? sd->local_player : 0) == 1 ? 2 : 1;
      }
    }
    const GuideLayout& g = kGuides[kind][layout];
    icons.SetCount(g.icons);
    for (int32_t i = 0; i < g.icons; ++i) {
      icons.SetIcon(i, g.icon[i].cell);
      icons.SetIconPos(i, g.icon[i].x, kGuideRow);
    }
    for (int i = 0; i < g.labels; ++i) {
      SetLabel(uint8_t(i), g.label[i].slot, g.label[i].number, g.label[i].x, kGuideRow);
    }
  }
  // A change to offsetEntry or barLayer reaches the icons only through the next SetGuide, while
  // the bar itself follows it at the next Draw.
  icons.offsetEntry = offsetEntry;
}

void CMenuTextWindow::Draw() {
  if (images == nullptr) return;
  icons.images = images;
  const bool rotated = images->rotated == 1;
  const int32_t offset = offsetEntry >= 0 && offsetEntry < CSpriteMng::kOffsets ? offsetEntry : -1;
  {
    SingletonUse<CSpriteMng> sprites;
    if (DrawOffset* o = sprites ? sprites->Offset(offset) : nullptr) {
      // Leaves 24 pixels for the bar: 272 - 24 = 248 down the unrotated screen, or 480 - 24 = 456
      // when rotated, where the held y axis runs along negative screen x.
      o->dx = rotated ? -456.0f : 0.0f;
      o->dy = rotated ? 0.0f : 248.0f;
    }
  }
  const WindowPiece left = GetWindowPiece(14), middle = GetWindowPiece(15), right = GetWindowPiece(16);
  // The middle piece is stretched over whatever the two end pieces leave of the edge, which is 272
  // long when rotated and 480 otherwise.
  const int span = (rotated ? 272 : 480) - left.w - right.w;
  MenuPieceWriter out(3, rotated, offset);
  out.Piece(images->frame, 0, 0, left.u, left.v, left.w, left.h);
  out.Textured(images->frame, left.w, 0, span, middle.h, middle.u, middle.v, middle.w, middle.h);
  out.Piece(images->frame, left.w + span, 0, right.u, right.v, right.w, right.h);
  out.Commit(barLayer);
  icons.Draw();
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  mes->display_mode = images->rotated;
  mes->SetScaleLevel(0);
  for (const Label& l : labels) {
    if (l.used) mes->Draw(l.messageSlot, l.messageNumber, l.x, l.y, labelLayer, 0xFF000000u, offset, 0);
  }
}
