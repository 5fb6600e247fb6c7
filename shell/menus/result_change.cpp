/*
 * Steps the emblem through its phases, one Update() at a time: the mark zooms in and holds, the
 * other parts fade in and make two quarter turns, and Finish() sends the mark off with three
 * trailing copies. The parts go into the caller's list, while Draw() itself draws the bands,
 * strips and copies. Before Finish() the count field measures the hold and the turns, after it the
 * copies' delay. Create() comes first, and StartReturn() relies on the finished flag that Finish()
 * sets, since the copies neither move nor show without it. In screen mode 2 the turns are left
 * out.
 */
#include "shell/menus/result_change.h"

#include <initializer_list>
#include <new>

#include "shell/graphics/aim.h"
#include "shell/graphics/window_parts.h"
#include "shell/menus/menu_sound.h"
#include "shell/system/system_data.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;

constexpr int32_t kLayer = 6;
constexpr uint8_t kTrailAlpha[3] = {191, 127, 63};

struct PartShape {
  float corners[4][2];
  float pivot[2];
  int32_t u, v, w, h;
  uint8_t flips;
};
// The first three parts share the pivot (240, 136.5), so turning each by the same angle turns them
// as one piece. The bottom part reads the same texture cell as the top one and differs in its
// flips value.
constexpr PartShape kShapes[CResultChange::kParts] = {
    {{{180, 111}, {300, 111}, {180, 162}, {300, 162}}, {240, 136.5f}, 0, 31, 120, 51, 0},   // body
    {{{207, 92}, {273, 92}, {207, 108}, {273, 108}}, {240, 136.5f}, 0, 15, 66, 16, 0},      // top
    {{{207, 165}, {273, 165}, {207, 181}, {273, 181}}, {240, 136.5f}, 0, 15, 66, 16, 8},    // bottom
    {{{177, 128}, {304, 128}, {177, 144}, {304, 144}}, {240.5f, 136}, 66, 15, 127, 16, 0},  // strip
    {{{184, 132}, {297, 132}, {184, 140}, {297, 140}}, {240.5f, 136}, 146, 0, 113, 8, 0},   // mark
};
// The pivot is the middle of the corners: (190 + 303) / 2 = 246.5 and (136 + 144) / 2 = 140. A
// quarter turn about it stands the 113 by 8 mark upright, from x 242.5 to 250.5.
constexpr PartShape kTurnedMark = {{{190, 136}, {303, 136}, {190, 144}, {303, 144}}, {246.5f, 140}, 146, 0, 113, 8, 0};

bool Turned() {
  SingletonUse<CSystemData> sd;
  return sd && sd->GetScreenMode() == 2;
}

// In the turned picture the mark keeps its quarter turn when the game goes
// on turned; back to the menu program it turns back.
bool MarkStaysTurned() {
  SingletonUse<CSystemData> sd;
  return sd && sd->GetScreenMode() == 2 && sd->return_flag == 0;
}

void Shape(CAnimSprite& s, const PartShape& shape, int32_t image) {
  for (int i = 0; i < 4; ++i) s.corners[i] = Vec3{shape.corners[i][0], shape.corners[i][1], 0.0f};
  s.centre = Vec3{shape.pivot[0], shape.pivot[1], 0.0f};
  s.texture = image;
  s.u = shape.u, s.v = shape.v, s.texture_width = shape.w, s.texture_height = shape.h;
  s.flips = shape.flips;
  s.color = 0xffffffffu;
  s.layer = kLayer;
}

void SetAlphaAtOnce(CAnimSprite& s, uint8_t a) { s.alpha.current = s.alpha.target = a; }

}  // namespace

int32_t& ResultStripScroll() {
  static int32_t scroll = 0;
  return scroll;
}

bool CResultChange::Animating(const CAnimSprite& s) {
  return s.rotation.frames != 0 || s.position.frames != 0 || s.scale.frames != 0 || s.alpha.frames != 0 ||
         s.red.frames != 0 || s.green.frames != 0 || s.blue.frames != 0;
}

CResultChange::~CResultChange() {
  if (image >= 0) {
    SingletonUse<CAimManager> aim;
    if (aim) aim->Release(image);
  }
  delete[] part;
}

void CResultChange::Create(CObjectList* objects) {
  list = objects;
  {
    SingletonUse<CAimManager> aim;
    image = aim ? aim->Load("DATA/RESULT/USA/CHANGE.AIM") : -1;
  }
  part = new (std::nothrow) CAnimSprite[kParts];
  if (part != nullptr) {
    const bool turned = Turned();
    for (int i = 0; i < kParts; ++i) Shape(part[i], i == kMark && turned ? kTurnedMark : kShapes[i], image);
    CAnimSprite& mark = part[kMark];
    // Current and target are set together so that the mark starts out turned instead of swinging
    // there.
    if (turned) mark.rotation.current = mark.rotation.target = -90.0f;
    mark.scale.current = mark.scale.target = 5.0f;
    mark.SetScale(20, 1.0f);
    for (int i = 0; i < kParts; ++i) {
      part[i].flags = kListUpdate | kListDraw | (i == kMark ? uint32_t(kListActive) : 0u);
      if (list != nullptr) list->Append(&part[i]);
    }
  }
  // Reached even when the allocation failed; Update() then steps only the band alpha.
  phase = 0;
  count = 0;
  bandAlpha.current = bandAlpha.target = 0.0f;
  flags |= kListUpdate | kListDraw;
}

void CResultChange::Update() {
  bandAlpha.Update();
  if (part == nullptr) return;
  CAnimSprite& mark = part[kMark];
  switch (phase) {
    case 0:
      if (Animating(mark)) break;
      // The hold ends on the 60th frame after the zoom.
      if (++count <= 59) break;
      if (Turned()) {
        Finish();
        break;
      }
      for (int i = 0; i < 4; ++i) {
        SetAlphaAtOnce(part[i], 0);
        part[i].alpha.Set(30, 255);
        part[i].flags |= kListActive;
      }
      bandAlpha.Set(30, 255.0f);
      count = 0;
      phase = 1;
      PlayMenuSound(13, 0);
      break;
    case 1:
      // In the first round this waits for the bands' 30-frame fade. In the second the bands are
      // already still, so the turn starts while the parts are fading back in.
      if (bandAlpha.frames != 0) break;
      for (int i = 0; i < 3; ++i) part[i].SetRotation(60, 90.0f);
      // The second quarter turn lets the emblem's sound die away.
      if (count != 0) {
        SingletonUse<CMenuSound> sound;
        if (sound) sound->FadeOut(120, 0);
      }
      phase = 2;
      break;
    case 2:
      // Part 0 stands for parts 0 to 2, which are given the same moves.
      if (Animating(part[0])) break;
      for (int i = 0; i < 3; ++i) part[i].alpha.Set(30, 0);
      phase = 3;
      break;
    case 3:
      if (Animating(part[0])) break;
      if (++count < 2) {
        for (int i = 0; i < 3; ++i) {
          // The parts have faded to alpha 0 here, so the jump back to angle 0 is not seen, and the
          // second turn runs from 0 to 90 again.
          part[i].rotation.current = part[i].rotation.target = 0.0f;
          part[i].alpha.Set(30, 255);
        }
        phase = 1;
      } else {
        Finish();
      }
      break;
    default: break;
  }
  if (!finished) return;
  ++count;
  // The copies start 4, 8 and 12 frames after a move began.
  for (int i = 0; i < 3; ++i) {
    if (count >= 4 * (i + 1)) trail[i].Update();
  }
}

// Callers start the mark's own move first, so the copied state contains it and the one Update()
// puts the copy a step along that path. The start callback runs last because it replaces those
// moves with longer ones.
template <class Start>
void CResultChange::TrailTheMark(Start start) {
  for (int i = 0; i < 3; ++i) {
    trail[i] = part[kMark];
    for (CLinear<uint8_t>* c : {&trail[i].red, &trail[i].green, &trail[i].blue}) c->current = c->target = 255;
    SetAlphaAtOnce(trail[i], kTrailAlpha[i]);
    trail[i].Update();
    start(trail[i], i);
  }
}

void CResultChange::Finish() {
  // Set before the null check, so the flag is raised even when there are no parts.
  finished = 1;
  phase = 4;
  count = 0;
  if (part == nullptr) return;
  part[3].flags &= ~kListActive;
  CAnimSprite& mark = part[kMark];
  // Positions are offsets from the mark's own place, so both shapes land on (465, 120): the plain
  // mark moves by 465 - 240.5 = 224.5 and 120 - 136 = -16, the turned one by 218.5 and -20.
  const float dx = 465.0f - mark.centre.x, dy = 120.0f - mark.centre.y;
  mark.SetRotation(30, -90.0f);
  mark.SetPosition(30, dx, dy);
  bandAlpha.Set(30, 0.0f);
  TrailTheMark([&](CAnimSprite& t, int i) {
    const int frames = 33 + 3 * i;
    t.alpha.Set(frames, 0);
    t.SetRotation(frames, -90.0f);
    t.SetPosition(frames, dx, dy);
  });
}

void CResultChange::StartReturn() {
  // Restarting the count staggers the three copies anew for the way back.
  count = 0;
  if (part == nullptr) return;
  CAnimSprite& mark = part[kMark];
  const bool keep_turn = MarkStaysTurned();
  mark.SetPosition(20, 0.0f, 0.0f);
  if (!keep_turn) mark.SetRotation(20, 0.0f);
  TrailTheMark([&](CAnimSprite& t, int i) {
    const int frames = 23 + 3 * i;
    t.SetColor(0, 0, 0, 0, frames);
    if (!keep_turn) t.SetRotation(frames, 0.0f);
    t.SetPosition(frames, 0.0f, 0.0f);
  });
}

void CResultChange::StartVanish() {
  if (part == nullptr) return;
  part[kMark].SetScale(20, 5.0f);
  part[kMark].SetColor(0, 255, 255, 255, 20);
}

void CResultChange::HideMark() {
  if (part != nullptr) part[kMark].flags &= ~kListActive;
}

void CResultChange::Draw() {
  // The alpha becomes one byte at the top of the colour: 127.5 gives 127, and the bands are drawn
  // in 0x7f000000.
  const uint32_t a = uint32_t(int32_t(bandAlpha.current)) & 0xffu;
  {
    MenuPieceWriter bands(2, false, -1);
    bands.Flat(0, 10, 480, 21, a << 24);
    bands.Flat(0, 242, 480, 21, a << 24);
    bands.Commit(kLayer);
  }
  int32_t& scroll = ResultStripScroll();
  // The scroll takes the 180 values from 0 to -179, as many as the strips are apart, so the wrap
  // to 0 shows no jump. It moves once per Draw().
  if (--scroll < -179) scroll = 0;
  MenuPieceWriter strips(8, false, -1);
  // Four pieces are needed to span the 480 width: at scroll -179 the upper ones start at -179, 1,
  // 181 and 361. The lower row subtracts the scroll and so runs the other way.
  for (int k = 0; k < 4; ++k) {
    strips.Piece(image, 180 * k + scroll, 14, 0, 0, 146, 15, a << 24 | 0xffffffu);
    strips.Piece(image, 180 * k - scroll - 180, 246, 0, 0, 146, 15, a << 24 | 0xffffffu);
  }
  strips.Commit(kLayer);
  if (!finished) return;
  for (CAnimSprite& t : trail) {
    if (Animating(t)) t.Draw();
  }
}
