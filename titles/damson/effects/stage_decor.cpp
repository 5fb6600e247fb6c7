// The stages' spawn lists and their decorations: spectators that cheer at
// the winner's pose, lights, signs, a flickering pair, the walkers with
// their balloons, decorations placed by type.
#include <array>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/work/random.h"

// Works talk to each other through this record: row 3 writes light_word and light_pick, row 9
// light_byte, row 7 the group words, and row 13 clears and reads the broken flags.
StageWorks stage_works;

namespace {

// ---- The lists ---------------------------------------------------------------------------------

struct Opt {
  // The lists name just the fields that differ from zero. Designated initialisers must keep this
  // order: cam, idx, var, depth.
  uint8_t cam = 0, idx = 0;
  int8_t var = 0;
  int16_t depth = 0;
};
constexpr SpawnRecord Rec(uint8_t pool, uint8_t routine, uint8_t kind, int16_t x, int16_t y, Opt o) {
  // The record is filled by position, and its order is not that of the parameters: kind comes
  // before routine, and idx before cam. Swapping two of these would still compile.
  return {pool, kind, routine, o.idx, o.cam, o.var, o.depth, x, y};
}
constexpr SpawnRecord E(uint8_t routine, uint8_t kind, int16_t x, int16_t y, Opt o = {}) {
  return Rec(kSpawnEffect, routine, kind, x, y, o);
}
constexpr SpawnRecord G(uint8_t routine, uint8_t kind, int16_t x, int16_t y, Opt o = {}) {
  return Rec(kSpawnGeneral, routine, kind, x, y, o);
}
// Auxiliary entries take routine 0 and position 0, 0, so the kind tells them apart.
constexpr SpawnRecord A(uint8_t kind, Opt o = {}) { return Rec(kSpawnAux, 0, kind, 0, 0, o); }

template <size_t N>
constexpr std::array<SpawnRecord, N> List(std::array<SpawnRecord, N> l) {
  // The end of a list is a bit in the last record's kind, so no separate length is kept. N must
  // equal the number of entries: with too few, blank records fill the rest and the mark lands on a
  // blank one.
  l[N - 1].kind = uint8_t(l[N - 1].kind | kSpawnEnd);
  return l;
}

constexpr Opt C2 = {.cam = 2};

// The entry for row 17 is a spawner, whose animals pick their own places. Its position is
// therefore zero, but its depth of 239 matters, as it is copied to every animal.
constexpr auto kStage0 = List<3>({E(1, 1, 696, 124, {.depth = 239}), E(1, 2, 608, 112, C2),
                                  E(17, 0, 0, 0, {.depth = 239})});
// For row 11, idx is the height of the drop: 228 with 192 gives a landing line of 36, and 208 with
// 96 gives 112.
constexpr auto kStage1 = List<11>({E(10, 0, 752, 176, C2), E(1, 3, 368, 80, C2), E(11, 0, 627, 228, {.idx = 192}),
                                   E(11, 0, 371, 228, {.idx = 194}), E(11, 0, 819, 228, {.idx = 196}),
                                   E(11, 1, 643, 208, {.idx = 96}), E(11, 1, 579, 208, {.idx = 98}),
                                   E(11, 1, 739, 208, {.idx = 100}),
                                   E(51, 4, 454, 57, {.cam = 1, .var = 6, .depth = 65}),
                                   E(1, 0, 944, 272, {.depth = 52}), E(9, 0, 520, 105, {.depth = 96})});
// For row 51, var is twice the layer: 6 puts the work on layer 3 and 2 on layer 1.
constexpr auto kStage2 = List<19>(
    {G(0, 0, 956, 215, C2),  E(8, 0, 520, 152), E(8, 1, 376, 152), E(8, 2, 560, 144, C2), E(8, 3, 752, 112, C2),
     E(8, 4, 816, 112, C2),  E(8, 5, 848, 112, C2), E(8, 6, 880, 80, C2), E(8, 7, 880, 112, C2),
     E(8, 8, 912, 112, C2),  E(1, 6, 544, 64, C2), E(1, 7, 720, 64, C2), E(1, 12, 720, 64, C2),
     E(1, 8, 784, 64, C2),   E(1, 9, 896, 64, C2), E(51, 3, 528, 60, {.var = 6, .depth = 60}),
     E(51, 3, 712, 60, {.var = 6, .depth = 60}), E(51, 3, 384, 12, {.var = 2, .depth = 20}),
     E(51, 3, 928, 12, {.var = 2, .depth = 20})});
constexpr auto kStage3 = List<8>({E(0, 0, 464, 144, C2), E(0, 1, 560, 112, C2), E(0, 2, 720, 144, C2),
                                  E(0, 3, 624, 112, C2), E(25, 0, 584, 192, {.depth = 191}),
                                  E(25, 1, 856, 192, {.depth = 191}), G(7, 0, 928, 40, {.idx = 1}), G(7, 0, 352, 40)});
constexpr auto kStage4 = List<15>(
    {E(3, 0, 576, 80, C2), E(3, 1, 576, 80, C2), E(1, 10, 728, 75, {.depth = 75}), E(1, 10, 544, 75, {.depth = 75}),
     E(1, 11, 489, 28, {.depth = 30}), E(1, 11, 783, 28, {.depth = 30}), G(1, 0, 952, 40), E(5, 0, 824, 232),
     E(5, 1, 464, 240, C2), E(5, 2, 624, 144, C2), E(5, 3, 464, 144, C2), E(5, 4, 528, 144, C2),
     E(5, 5, 432, 208, C2), E(5, 6, 560, 112, C2), E(5, 7, 496, 144, C2)});
// The row 2 entry is the pair spawner. Its works are placed relative to the camera, so its own
// position is left at zero.
constexpr auto kStage5 = List<11>({E(21, 0, 376, 152), E(21, 1, 488, 152), E(21, 2, 600, 120), E(21, 3, 712, 152),
                                   E(21, 4, 840, 120), E(21, 5, 920, 200), E(21, 6, 592, 240, C2),
                                   E(21, 7, 272, 240, C2), E(2, 0, 0, 0), E(51, 5, 448, 23, {.var = 2, .depth = 23}),
                                   E(51, 5, 895, 20, {.var = 2, .depth = 20})});
constexpr auto kStage6 = List<6>({E(1, 5, 1208, 192, {.cam = 1}), E(1, 13, 1296, -48, {.cam = 1}),
                                  E(1, 14, 704, -128, {.cam = 1}), E(1, 15, 512, -128, {.cam = 1}),
                                  E(4, 0, 376, 232), E(51, 0, 656, 69, {.var = 6, .depth = 69})});
constexpr auto kStage7 = List<3>({E(7, 0, 0, 0), E(51, 1, 330, 44, {.var = 6, .depth = 44}),
                                  E(51, 2, 944, 44, {.var = 6, .depth = 44})});
constexpr Opt kOnObject = {.cam = 1, .depth = 48};
// The two type 3 entries of row 13 differ by idx, 0 and 1, which selects the broken flag each of
// them watches. The one with idx 1 also clears both flags at its init.
constexpr auto kStage8 = List<14>(
    {E(13, 0, 464, 112, C2), E(13, 1, 496, 112, C2), E(13, 2, 752, 144, C2), E(13, 3, 528, 112, C2),
     E(13, 3, 848, 112, {.cam = 2, .idx = 1}), E(13, 4, 432, 112, C2), E(24, 2, 352, 96, kOnObject),
     E(24, 3, 352, 96, kOnObject), E(24, 4, 352, 96, kOnObject), E(24, 5, 864, 96, kOnObject),
     E(24, 6, 864, 96, kOnObject), E(24, 7, 864, 96, kOnObject), G(3, 0, 352, 48, {.depth = 48}),
     G(3, 1, 864, 48, {.depth = 48})});
constexpr auto kStage9 = List<2>({E(51, 6, 781, 63, {.var = 6, .depth = 63}), E(51, 6, 463, 21, {.var = 2, .depth = 21})});
// The two walkers of row 1 type 4 start 8 pixels apart, and idx sends them in opposite directions.
constexpr auto kStage10 = List<27>(
    {A(0), A(1), A(2), A(3), A(4), A(5), A(6), A(7), A(8), A(9), A(10), A(11, {.cam = 1}), A(12, {.cam = 1}),
     A(13, {.cam = 1}), E(1, 4, 764, 64, C2), E(1, 4, 772, 64, {.cam = 2, .idx = 1}), E(6, 0, 432, 144, C2),
     E(6, 1, 432, 112, C2), E(6, 2, 496, 144, C2), E(6, 3, 528, 144, C2), E(6, 4, 560, 144, C2),
     E(6, 5, 624, 144, C2), E(6, 6, 688, 160, C2), E(6, 7, 816, 144, C2), E(6, 8, 752, 144, C2),
     E(6, 9, 784, 144, C2), E(6, 10, 464, 144, C2)});
constexpr auto kStage11 = List<17>(
    {A(16), A(17), A(18), E(12, 0, 336, 176, C2), E(12, 8, 528, 176, C2), E(12, 10, 912, 176, C2),
     E(12, 9, 944, 176, C2), E(12, 1, 400, 176, C2), E(12, 1, 784, 176, C2), E(12, 2, 432, 176, C2),
     E(12, 2, 816, 176, C2), E(12, 3, 560, 144, C2), E(12, 3, 688, 144, C2), E(12, 4, 624, 208, C2),
     E(12, 5, 656, 208, C2), E(12, 6, 344, 168), E(12, 7, 760, 168)});

// The index is the stage number, so the order must match the stages, and stage_spawn_list's bound
// of 12 must follow the length.
constexpr const SpawnRecord* kLists[12] = {kStage0.data(), kStage1.data(), kStage2.data(),  kStage3.data(),
                                           kStage4.data(), kStage5.data(), kStage6.data(),  kStage7.data(),
                                           kStage8.data(), kStage9.data(), kStage10.data(), kStage11.data()};

// ---- Shared steps ------------------------------------------------------------------------------

bool WinPose() { return round_state.win_pose != 0; }

// A null result leaves the present animation running, so a type with no entry for a reaction just
// carries on as before.
void SlotAnim(WorkRecord* w, DecorAnim which) {
  if (const SlotFrame* f = decor_slot(w->routine_no, w->kind, which)) anim_set_obj(f, w);
}
void LinkedAnim(WorkRecord* w, DecorAnim which) {
  if (const LinkedFrame* f = decor_linked(w->routine_no, w->kind, which)) anim_set_linked(f, w);
}

// The cheering family: the look, then once the reaction.
void CheerInit() {
  WorkRecord* w = eff::Current();
  w->routine0 = 1;
  SlotAnim(w, DecorAnim::kA);
}
void CheerRun(bool reacts) {
  WorkRecord* w = eff::Current();
  // routine1 makes the reaction happen once. Without it the animation would be restarted on each
  // run while the pose lasts and would stay on its first frame.
  if (w->routine1 == 0 && reacts && WinPose()) {
    w->routine1 = 1;
    SlotAnim(w, DecorAnim::kB);
    return;
  }
  anim_step_obj(w);
}

// Rows 4 and 13 type 0 bring the colours of the decorations on the stage's
// objects (palettes 33 on, which row 24 draws with) into the working
// palette: ramps of warm and cool shades, 16 a palette.
constexpr int32_t kDecorPalette = 33, kRow13Colours = 48, kRow4Colours = 32;
void StageColours(int32_t count) {
  // Sixteen colours a palette, so palette 33 begins at entry 528. A count of 48 fills palettes 33
  // to 35, and 32 fills 33 and 34.
  uint16_t* at = palettes.source.colours + 16 * kDecorPalette;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t shade = i % 16, hue = i / 16;
    // Palette 0 of the run raises red, palette 1 is even in red and green, and palette 2 raises
    // blue as well as red. The largest values are 25, 21 and 19, so the 5-bit masks below cut
    // nothing off.
    const int32_t r = hue == 1 ? 6 + shade : 10 + shade, g = 6 + shade, b = hue == 2 ? 12 + shade / 2 : 4 + shade / 2;
    // Entry 0 of each palette stays 0. For i = 17 the shade is 1 and the hue 1, so r, g, b are 7,
    // 7, 4 and the colour is 0x10E7.
    at[i] = shade == 0 ? 0 : uint16_t((r & 31) | (g & 31) << 5 | (b & 31) << 10);
  }
  // The colours were written to the source set; the commit has to follow the loop so that it takes
  // in all of them.
  pal_banks_commit();
}

// ---- Row 1 -------------------------------------------------------------------------------------

constexpr uint8_t kRow1Layer[16] = {3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 3, 0, 3, 1, 1, 1};
constexpr uint8_t kRow1GroundFlag[16] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int16_t kFlashPalettes[8] = {31, 30, 31, 30, 31, 30, 31, 30};
constexpr uint8_t kFlashFrames = 10;
// Row 1's private fields: the flash's cycle index, the start y.
constexpr int kCycleAt = 0, kStartYAt = 2, kStartedAt = 4;
constexpr int16_t kWalkRight = 792, kWalkLeft = 743, kTurnStep = 32, kWalkSpeed = 256, kWalkerPalette = 29;
constexpr int16_t kBalloonDx = 40, kBalloonDy = 75;
// This must be the row that eff_routine15_run serves, since the number alone decides what the
// spawned works do.
constexpr uint8_t kBalloonRow = 15;

void Row1Init() {
  WorkRecord* w = eff::Current();
  w->sprite_bank = 2;
  w->routine0 = 1;
  w->layer = kRow1Layer[w->kind];
  w->free_flags[0] = kRow1GroundFlag[w->kind];
  LinkedAnim(w, DecorAnim::kA);
}

// Nothing changes until the pose; then the palette alternates. The first timeout loads entry 0
// again, so palette 31 is held for 20 runs at the start and each later colour for 10.
void FlashRun(WorkRecord* w) {
  if (w->routine1 == 0) {
    if (!WinPose()) return;
    w->set_timer(kFlashFrames);
    eff::SetHalf(w, kCycleAt, 0);
    w->palette_override = 1;
    w->palette = kFlashPalettes[0];
    w->routine1 = 1;
    return;
  }
  w->set_timer(w->timer() - 1u);
  if (w->timer() != 0) return;
  w->set_timer(kFlashFrames);
  // The stored index reaches 8 after the last entry, and the mask brings it back to 0.
  const int n = eff::Half(w, kCycleAt) & 7;
  eff::SetHalf(w, kCycleAt, n + 1);
  w->palette = kFlashPalettes[n];
}

// The height is worked out from the saved start each time, so rounding does not add up. With
// scroll 40, c is -40 and the result is start + 20 - 10, a shift of a quarter of the scroll.
void ParallaxRun(WorkRecord* w) {
  if (eff::Half(w, kStartedAt) == 0) {
    eff::SetHalf(w, kStartedAt, 1);
    eff::SetHalf(w, kStartYAt, w->y_int());
    w->free_flags[0] = 1;
  }
  const int32_t c = -int32_t(bg_layers[0].scroll_y);
  w->set_y_int(eff::Half(w, kStartYAt) - (c >> 1) + (c >> 2));
}

// Speed and facing must flip together: the facing also decides on which side the balloons appear.
void WalkerTurn(WorkRecord* w) {
  w->vx = int16_t(-w->vx);
  w->facing ^= 1;
}

// All three start at the same point. They part later, because each draws its own look, delay and
// speed. A full pool simply gives fewer.
void Balloons(WorkRecord* w) {
  for (int i = 0; i < 3; ++i) {
    WorkRecord* b = eff::Spawn(kBalloonRow);
    if (b == nullptr) return;
    b->camera = 2;
    eff::PlaceAt(b, w->x_int() + (w->facing != 0 ? -kBalloonDx : kBalloonDx), w->y_int() + kBalloonDy);
  }
}

void WalkerRun(WorkRecord* w) {
  switch (w->routine1) {
    case 0:
      w->vx = kWalkSpeed;
      // A nonzero index makes this the second walker: it sets off to the left, faces the other way
      // and wears its own palette.
      if (w->sub_index != 0) {
        w->vx = -kWalkSpeed;
        w->facing ^= 1;
        w->palette_override = 1;
        w->palette = kWalkerPalette;
      }
      w->routine1 = 1;
      return;
    case 1:
      obj_move_at(w);
      // The sign of vx is tested too, so a walker that has just turned is not turned back by the
      // same limit. The compare is unsigned, so a negative x counts as very large.
      if (w->vx > 0 && uint16_t(w->x_int()) >= uint16_t(kWalkRight)) {
        // The work is pushed on in its old direction before it turns: one that reaches 792
        // continues from 824, now heading left.
        w->set_x_int(w->x_int() + kTurnStep);
        WalkerTurn(w);
      } else if (w->vx < 0 && uint16_t(w->x_int()) <= uint16_t(kWalkLeft)) {
        w->set_x_int(w->x_int() - kTurnStep);
        WalkerTurn(w);
      }
      // This comes after the move and the turn, so the balloons use the final position and facing.
      // From state 2 on the walker animates on the spot.
      if (WinPose()) {
        w->routine1 = 2;
        Balloons(w);
        LinkedAnim(w, DecorAnim::kB);
        return;
      }
      anim_step_linked(w);
      return;
    default:
      anim_step_linked(w);
      return;
  }
}

// Kinds without a case are drawn but not animated. The draw is common to all, so the per-kind
// steps must not draw for themselves.
void Row1Run() {
  WorkRecord* w = eff::Current();
  switch (w->kind) {
    case 0: FlashRun(w); break;
    case 1: ParallaxRun(w); break;
    case 4: WalkerRun(w); break;
    default: break;
  }
  obj_cull_draw(w);
}

// ---- Row 3 -------------------------------------------------------------------------------------

constexpr uint16_t kFlickerMask = 0x74F6;

void Row3Init() {
  WorkRecord* w = eff::Current();
  w->sprite_bank = 2;
  w->routine0 = 1;
  w->layer = 3;
  stage_works.light_word = 0;
  LinkedAnim(w, w->kind == 0 ? DecorAnim::kA : DecorAnim::kB);
}
void Row3Run() {
  WorkRecord* w = eff::Current();
  // Type 1 draws the number and both types use it, so the pair flickers by one shared pick instead
  // of two separate ones.
  if (w->kind == 1) stage_works.light_pick = uint8_t(rand8() & 15);
  // Ten of the mask's 16 bits are set, so the animation advances on ten picks and holds on six:
  // pick 1 steps, pick 0 does not.
  if ((kFlickerMask >> stage_works.light_pick) & 1) anim_step_linked(w);
  // Both types write this word, so it holds the value of whichever ran last.
  stage_works.light_word = int16_t(w->frame_attr & 15);
  obj_cull_draw(w);
}

// ---- Rows 0, 4, 10, 13, 25 and 51 ----------------------------------------------------------------

void Row0Init() {
  WorkRecord* w = eff::Current();
  w->routine0 = 1;
  SlotAnim(w, DecorAnim::kA);
}
void Row0Run() { anim_step_obj(eff::Current()); }

void Row4Init() {
  WorkRecord* w = eff::Current();
  w->routine0 = 1;
  SlotAnim(w, DecorAnim::kA);
  if (w->kind == 0) StageColours(kRow4Colours);
}
void Row4Run() {
  WorkRecord* w = eff::Current();
  anim_step_obj(w);
  // A second step in the same run doubles the animation's rate for as long as the pose is on.
  if (WinPose()) anim_step_obj(w);
}

constexpr uint8_t kRow10AuxA = 14, kRow10AuxB = 15;
void Row10Init() {
  WorkRecord* w = eff::Current();
  // Until the pose the work stays in state 0 and sets its first animation anew on each run, so it
  // shows as still. Leaving routine0 at 0 is what brings it back here.
  if (!WinPose()) {
    SlotAnim(w, DecorAnim::kA);
    return;
  }
  w->routine0 = 1;
  // The second auxiliary work is requested only if the first was granted. With neither, the
  // decoration still changes its animation.
  if (AuxWork* a = aux_alloc()) {
    a->active = 1;
    a->routine_no = 0;
    a->kind = kRow10AuxA;
    if (AuxWork* b = aux_alloc()) {
      b->active = 1;
      b->routine_no = 0;
      b->kind = kRow10AuxB;
    }
  }
  SlotAnim(w, DecorAnim::kB);
}

void Row13Init() {
  WorkRecord* w = eff::Current();
  w->routine0 = 1;
  SlotAnim(w, DecorAnim::kA);
  if (w->kind == 0) StageColours(kRow13Colours);
  // One type 3 work clears the flags for both, and a repeated clear by the other is avoided.
  if (w->kind == 3 && w->sub_index != 0) stage_works.broken[0] = stage_works.broken[1] = 0;
}
void Row13Run() {
  WorkRecord* w = eff::Current();
  if (w->kind != 3) {
    CheerRun(true);
    return;
  }
  // Type 3 ignores the winner's pose and reacts to its own flag. The mask keeps the index to the
  // two flags, and routine1 makes the change happen once.
  if (w->routine1 == 0 && stage_works.broken[w->sub_index & 1] != 0) {
    w->routine1 = 1;
    SlotAnim(w, DecorAnim::kB);
    return;
  }
  anim_step_obj(w);
}

void Row25Init() {
  WorkRecord* w = eff::Current();
  w->sprite_bank = 2;
  w->routine0 = 1;
  w->layer = 3;
  LinkedAnim(w, DecorAnim::kA);
}
// The animation is not stepped, so rows 25 and 51 stay on the frame their init selected.
void DrawOnly() { obj_cull_draw(eff::Current()); }

// The second half repeats the first with the signs reversed, so a shift to either side is equally
// represented.
constexpr int8_t kRow51Offsets[16] = {15, 1, 3, 2, 3, 4, 6, -8, -15, -1, -3, -2, -3, -4, -6, 8};
void Row51Init() {
  WorkRecord* w = eff::Current();
  w->sprite_bank = 2;
  w->routine0 = 1;
  w->facing = w->sub_index;
  w->layer = uint8_t(w->variant / 2);
  // Types 5 and 6 are moved sideways once, at init. An x of 448 with the first offset becomes 463.
  if (w->kind == 5 || w->kind == 6) w->set_x_int(w->x_int() + kRow51Offsets[(rand8() >> 1) & 15]);
  LinkedAnim(w, DecorAnim::kA);
}

// Rows whose types come from a list: a type past the row's table ends the
// work with the checked dispatch.
bool TypeIn(uint8_t types) {
  // The limit is a count, so the valid kinds are 0 to types - 1.
  WorkRecord* w = eff::Current();
  if (w->kind < types) return true;
  eff::BadSelector(w->kind);
  return false;
}

template <uint8_t kTypes>
void Run(eff::Step init, eff::Step run) {
  if (!TypeIn(kTypes)) return;
  // States 2 and 3 both end the work. The kind is checked before the dispatch because the init
  // steps index tables with it.
  const eff::Step states[] = {init, run, eff::End, eff::End};
  eff::Dispatch(states, eff::Current()->routine0);
}

}  // namespace

// Any number outside 0 to 11 gives null, so callers have to test the result before walking the
// list.
const SpawnRecord* stage_spawn_list(int32_t stage) { return stage >= 0 && stage < 12 ? kLists[stage] : nullptr; }

void* stage_spawn0() { return obj_spawn_list(kLists[0]); }
void* stage_spawn1() { return obj_spawn_list(kLists[1]); }
void* stage_spawn2() { return obj_spawn_list(kLists[2]); }
void* stage_spawn3() { return obj_spawn_list(kLists[3]); }
void* stage_spawn4() { return obj_spawn_list(kLists[4]); }
void* stage_spawn5() { return obj_spawn_list(kLists[5]); }
void* stage_spawn6() { return obj_spawn_list(kLists[6]); }
void* stage_spawn7() { return obj_spawn_list(kLists[7]); }
void* stage_spawn8() { return obj_spawn_list(kLists[8]); }
void* stage_spawn9() { return obj_spawn_list(kLists[9]); }
void* stage_spawn10() { return obj_spawn_list(kLists[10]); }
void* stage_spawn11() { return obj_spawn_list(kLists[11]); }

void eff_routine0_run() { Run<4>(Row0Init, Row0Run); }
void eff_routine1_run() { Run<16>(Row1Init, Row1Run); }
void eff_routine3_run() { Run<2>(Row3Init, Row3Run); }
void eff_routine4_run() { Run<1>(Row4Init, Row4Run); }
void eff_routine5_run() { Run<8>(CheerInit, [] { CheerRun(true); }); }
void eff_routine8_run() { Run<9>(CheerInit, [] { CheerRun(true); }); }
// Row 10 borrows row 0's run step, as after its change it only needs to animate.
void eff_routine10_run() { Run<1>(Row10Init, Row0Run); }
void eff_routine12_run() { Run<11>(CheerInit, [] { CheerRun(true); }); }
void eff_routine13_run() { Run<5>(Row13Init, Row13Run); }
void eff_routine21_run() {
  Run<8>(
      [] {
        WorkRecord* w = eff::Current();
        // CheerInit sets neither the sprite bank nor the layer, so this row fills them in before
        // sharing the rest.
        w->sprite_bank = 2;
        w->layer = 0;
        CheerInit();
      },
      [] { CheerRun(eff::Current()->kind < 4); });
}
void eff_routine25_run() { Run<2>(Row25Init, DrawOnly); }
void eff_routine51_run() { Run<7>(Row51Init, DrawOnly); }
