// The breakable stage objects (general works) and their debris: stage 3's
// pair that throws twenty pieces and stays broken, stage 4's object that
// flies apart in two halves, stage 8's pair whose break bursts and switches
// the three decorations standing on it, and stage 2's plain decoration.
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/stage_objects.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/work/random.h"

namespace {

using eff::Current;
using eff::Half;
using eff::SetHalf;

constexpr uint8_t kDebrisRow = 28, kStage8Debris = 23, kStage8Burst = 24;
// The objects' body for the stage-object hit code: one push box.
constexpr uint8_t kObjectBoxes[2][4] = {{}, {0, 24, 24, 24}};
// The hit-box index byte of the object's per-routine area (0: not hittable).
constexpr int kBoxIndexAt = 0;

// Switches hits on or off by changing the index and the push table together. The pointer goes to
// the start of the table, so index 1 means its second entry and entry 0 stays blank.
void HitBox(WorkRecord* w, uint8_t index) {
  w->private_words[kBoxIndexAt] = index;
  w->char_tables[kBoxPush] = index != 0 ? &kObjectBoxes[0][0] : nullptr;
}

void Look(WorkRecord* w, uint8_t look) { anim_set_at(w, stage_object_frame(w->routine_no, look)); }
// The last of the four looks, which stage_object_frame builds without a push box.
constexpr uint8_t kBrokenLook = 3;

// The hit code's verdict: the hit state (the work's vitality) below 0.
bool Destroyed(WorkRecord* w) {
  // Every call runs the hit reaction, so a standing object calls this once a frame. Vitality 0
  // still means whole; a negative value means destroyed.
  stage_obj_react(w);
  return w->vitality < 0;
}

// The hit pause the destroying hit set, counted down; true once it is over.
bool PauseOver(WorkRecord* w) {
  // Stops at 0 and does not wrap. A pause of 3 gives false, false, true; a pause of 0 gives true
  // on the first call.
  if (w->hit_stop != 0) --w->hit_stop;
  return w->hit_stop == 0;
}

// Returns null when no work is free, and callers then stop spawning. The copied sub_index later
// decides whether DebrisStart mirrors the piece's flight.
WorkRecord* Debris(uint8_t row, uint8_t type, const WorkRecord* from, int32_t x, int32_t y) {
  WorkRecord* d = eff::Spawn(row);
  if (d == nullptr) return nullptr;
  d->kind = type;
  d->depth = from->depth;
  d->camera = from->camera;
  d->sub_index = from->sub_index;
  eff::PlaceAt(d, x, y);
  return d;
}

// ---- General row 0 -------------------------------------------------------------------------

void Run0() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    w->sprite_bank = 2;
    // Index 0 keeps this decoration out of the hit code; it has no broken state.
    HitBox(w, 0);
    w->routine0 = 1;
    Look(w, 0);
  }
  obj_cull_draw(w);
}

// ---- General row 7 (stage 3) -----------------------------------------------------------------

constexpr uint8_t kRow7Types[16] = {0, 4, 2, 3, 0, 1, 3, 2, 1, 4, 3, 2, 0, 1, 4, 2};
constexpr int kRow7Pieces = 20;
constexpr int16_t kRow7Rise = 45;

// Stands until destroyed, waits out the hit pause, then throws its pieces and shows the broken
// look. Unlike Run1 and Run3 it leaves routine0 at 1, so the wreck stays in the stage.
void Run7() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    w->sprite_bank = 2;
    w->routine0 = 1;
    w->facing = w->sub_index;
    w->vitality = 0;
    w->layer = 0;
    HitBox(w, 1);
    Look(w, 0);
  }
  switch (w->routine1) {
    case 0:
      if (Destroyed(w)) w->routine1 = 1;
      break;
    case 1:
      if (!PauseOver(w)) break;
      w->routine1 = 2;
      for (int i = 0; i < kRow7Pieces; ++i) {
        // A failed spawn ends the throwing, but the object still turns broken and unhittable
        // below.
        if (Debris(kDebrisRow, kRow7Types[rand8() & 15], w, w->x_int(), w->y_int() + kRow7Rise) == nullptr) break;
      }
      HitBox(w, 0);
      Look(w, kBrokenLook);
      break;
    case 2:
      anim_step_at(w);
      break;
    default:
      eff::BadRoutine(w, "stage object step", w->routine1, obj16_free);
      return;
  }
  obj_cull_draw(w);
}

// ---- General row 1 (stage 4) -----------------------------------------------------------------

constexpr uint8_t kRow1Looks[16] = {0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 2, 1, 0, 2, 1, 0};
constexpr int16_t kHalfDx = -16, kHalfRise = 40;

void Run1() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    w->sprite_bank = 2;
    HitBox(w, 1);
    w->routine0 = 1;
    w->facing = w->sub_index;
    w->vitality = 0;
    // Picked at random once: looks 0 and 1 each fill 7 of the 16 entries, look 2 the other 2.
    Look(w, kRow1Looks[rand8() & 15]);
  }
  if (w->routine1 == 0) {
    if (Destroyed(w)) w->routine1 = 1;
  } else if (PauseOver(w)) {
    // GeneralStates frees the object on its next run; in this frame it is still drawn, together
    // with the new halves.
    w->routine0 = 2;
    const int32_t x = w->x_int() + kHalfDx;
    // Both halves start 16 pixels to the left, the first 40 above the second. The second is tried
    // only if the first found a slot. Variant 0 selects the plain speeds in kHalfSpeeds.
    if (WorkRecord* a = Debris(kDebrisRow, 5, w, x, w->y_int() + kHalfRise)) {
      a->variant = 0;
      if (WorkRecord* b = Debris(kDebrisRow, 6, w, x, w->y_int())) b->variant = 0;
    }
  }
  obj_cull_draw(w);
}

// ---- General row 3 (stage 8) -----------------------------------------------------------------

void Run3() {
  WorkRecord* w = Current();
  if (w->routine0 == 0) {
    w->sprite_bank = 2;
    w->routine0 = 1;
    HitBox(w, 1);
    Look(w, 0);
  }
  // This object has no hit pause: it bursts in the frame the hit code destroys it, and kind & 1
  // tells the burst which of the pair broke.
  if (Destroyed(w)) {
    w->routine0 = 2;
    // No slot free: the object breaks without switching its decorations.
    if (WorkRecord* b = eff::Spawn(kStage8Burst)) b->kind = uint8_t(w->kind & 1);
  }
  obj_cull_draw(w);
}

// Wraps an object's own routine in the shared states: 0 and 1 run it, 2 and 3 free the object, and
// higher values are reported as bad.
template <void (*kRun)()>
void GeneralStates() {
  WorkRecord* w = Current();
  if (w->routine0 >= 2) {
    if (w->routine0 > 3) eff::BadRoutine(w, "stage object state", w->routine0, obj16_free);
    else stage_obj_end();
    return;
  }
  kRun();
}

// ---- Effect row 24 ---------------------------------------------------------------------------

constexpr int16_t kBurstX[2] = {324, 836}, kBurstY = 228;
constexpr uint8_t kStage8Types[16] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0};
constexpr int kStage8Pieces = 15;
constexpr int16_t kDecorPalette = 33;

// The first run only takes its place and the second throws the pieces. For kind 0 they start at
// (324 + 20, 228 - 64) = (344, 164).
void Burst(WorkRecord* w) {
  if (w->routine0 == 0) {
    w->routine0 = 1;
    w->camera = 1;
    eff::PlaceAt(w, kBurstX[w->kind], kBurstY);
    return;
  }
  if (w->routine1 != 0) return;  // stays, never drawn
  for (int i = 0; i < kStage8Pieces; ++i) {
    WorkRecord* d = Debris(kStage8Debris, kStage8Types[rand8() & 15], w, w->x_int() + 20, w->y_int() - 64);
    if (d == nullptr) break;
    d->camera = 1;
  }
  // Set even when the spawns ran out, so the decorations switch however many pieces appeared.
  stage_works.broken[w->kind] = 1;
  w->routine1 = 1;
}

// Kinds 2-4 belong to side 0 and 5-7 to side 1, three decorations each. Kind 6 is side 1, n = 1,
// and takes palette 34. Once its side is broken, the second animation is set again every frame.
void Watcher(WorkRecord* w) {
  const int side = w->kind <= 4 ? 0 : 1;
  const uint8_t n = uint8_t(side == 0 ? w->kind - 2 : w->kind - 5);
  if (w->routine0 == 0) {
    w->sprite_bank = 2;
    w->camera = 1;
    w->layer = 3;
    anim_set_linked(decor_linked(kStage8Burst, n, DecorAnim::kA), w);
    w->palette_override = 1;
    w->palette = int16_t(kDecorPalette + n);
    w->routine0 = 1;
  }
  if (stage_works.broken[side] == 1) anim_set_linked(decor_linked(kStage8Burst, n, DecorAnim::kB), w);
  obj_cull_draw(w);
}

// ---- Effect rows 23 and 28: debris -------------------------------------------------------------

constexpr uint16_t kLayerMask = 0x9249;
constexpr int16_t kDebrisVx[8] = {512, -320, 384, -352, 352, -384, 320, -512};
constexpr int16_t kDebrisVy[8] = {1248, 960, 1200, 912, 1440, 1008, 1296, 1152};
constexpr int16_t kDx23[8] = {32, -5, 16, -21, 0, -16, 21, 5}, kDy23[8] = {22, -32, 40, -8, 32, -18, 0, -4};
constexpr int16_t kDx28[8] = {-48, 21, 0, 32, -21, -32, 16, -16}, kDy28[8] = {32, 0, 8, 5, 21, 19, 16, 23};
constexpr int16_t kFloors[8] = {0, -4, 4, 2, -2, 1, -1, -3};
constexpr int16_t kRebound23[8] = {576, 608, 512, 544, 528, 624, 592, 560};
constexpr int16_t kRebound28[8] = {640, 672, 576, 608, 592, 688, 656, 624};
constexpr int16_t kDebrisFloor = 40, kGravity = 64;
constexpr uint16_t kFlight23 = 50, kBlink23 = 30, kFlight28 = 80;
// Byte offsets into the private area: floor and blink count are 16-bit halves, so each takes two
// bytes and the flag follows at 4.
constexpr int kFloorAt = 0, kBlinkAt = 2, kFixedAt = 4;
struct Speed {
  int16_t vx, vy;
};
// Types 5 and 6 of row 28 (stage 4's halves), plain and with a variant.
constexpr Speed kHalfSpeeds[2][2] = {{{768, 1408}, {1024, 1664}}, {{512, 1024}, {768, 1280}}};

// Each call draws a new random number, so speeds, offsets and floors combine independently.
int16_t R8(const int16_t (&t)[8]) { return t[rand8() & 7]; }

void DebrisInit(WorkRecord* w, bool row28) {
  w->sprite_bank = 2;
  w->routine0 = 1;
  // Six of the mask's 16 bits are set (0, 3, 6, 9, 12 and 15), so 6 pieces in 16 on average go to
  // layer 3 and the rest to layer 0.
  w->layer = (kLayerMask >> (rand8() & 15)) & 1 ? 3 : 0;
  anim_set_linked(decor_linked(w->routine_no, w->kind, DecorAnim::kA), w);
  const bool fixed = row28 && (w->kind == 5 || w->kind == 6);
  w->private_words[kFixedAt] = fixed ? 1 : 0;
  if (fixed && w->variant != 0) w->layer = 3;
}

// The two halves of stage 4's object take set speeds and keep their exact place so that they part
// evenly; other pieces get random speeds and offsets. Sub_index 0 mirrors the flight in row 28,
// halves included.
void DebrisStart(WorkRecord* w, bool row28) {
  if (row28 && w->private_words[kFixedAt] != 0) {
    const Speed& s = kHalfSpeeds[w->kind - 5][w->variant != 0 ? 1 : 0];
    w->vx = s.vx;
    w->vy = s.vy;
  } else {
    w->vx = R8(kDebrisVx);
    w->vy = R8(kDebrisVy);
    const int16_t dx = R8(row28 ? kDx28 : kDx23), dy = R8(row28 ? kDy28 : kDy23);
    w->set_x_int(w->x_int() + dx);
    w->set_y_int(w->y_int() + dy);
  }
  // The offsets run from -4 to 4, so pieces land between 36 and 44 and not on one line.
  SetHalf(w, kFloorAt, kDebrisFloor + R8(kFloors));
  if (row28 && w->sub_index == 0) {
    w->vx = int16_t(-w->vx);
    w->facing ^= 1;
  }
  w->ax = 0;
  w->ay = kGravity;
  w->timer16 = row28 ? kFlight28 : kFlight23;
  w->routine1 = 1;
}

void DebrisFly(WorkRecord* w, bool row28) {
  obj_move_accel_at(w);
  const int16_t floor = Half(w, kFloorAt);
  // Bounces only while falling, so a piece already rising from the floor is not caught again. The
  // rebound speed is drawn from a table and does not depend on the impact.
  if (w->vy < 0 && (row28 ? w->y_int() < floor : w->y_int() <= floor)) {
    w->vy = R8(row28 ? kRebound28 : kRebound23);
    w->set_y_int(floor);
  }
  if (row28) {
    // Row 28 lasts 80 frames and is drawn on odd frames throughout. The last one returns before
    // drawing.
    if (--w->timer16 == 0) {
      w->routine0 = 2;
      return;
    }
    if (eff::FrameCount() & 1) obj_cull_draw(w);
    return;
  }
  if (w->timer16 != 0) {
    if (--w->timer16 == 0) SetHalf(w, kBlinkAt, kBlink23);
    obj_cull_draw(w);
    return;
  }
  // Row 23 blinks after 50 solid frames. The count goes from 29 down to 0 and the piece is drawn
  // on even values, 28 to 2, so on 14 frames.
  const int16_t blink = int16_t(Half(w, kBlinkAt) - 1);
  SetHalf(w, kBlinkAt, blink);
  if (blink <= 0) {
    w->routine0 = 2;
    return;
  }
  if ((blink & 1) == 0) obj_cull_draw(w);
}

void DebrisRow(bool row28) {
  WorkRecord* w = Current();
  switch (w->routine0) {
    case 0:
      DebrisInit(w, row28);
      return;
    case 1:
      // Runs once, since DebrisStart sets routine1, and the piece makes its first move in the same
      // frame.
      if (w->routine1 == 0) DebrisStart(w, row28);
      DebrisFly(w, row28);
      return;
    case 2:
    case 3:
      eff_free(w);
      return;
    default:
      eff::BadSelector(w->routine0);
      return;
  }
}

}  // namespace

void stage_obj_end() { obj16_free(Current()); }

void stage_obj_run0() { GeneralStates<Run0>(); }
void stage_obj_run1() { GeneralStates<Run1>(); }
void stage_obj_run3() { GeneralStates<Run3>(); }
void stage_obj_run7() { GeneralStates<Run7>(); }

// One row serves two jobs by kind: 0 and 1 are the bursts, 2-7 the decorations that watch the
// broken flags. Burst indexes its tables by kind, so this split also keeps it within their two
// entries.
void eff_routine24_run() {
  WorkRecord* w = Current();
  if (w->routine0 > 1) {
    eff::BadSelector(w->routine0);
  } else if (w->kind <= 1) {
    Burst(w);
  } else if (w->kind <= 7) {
    Watcher(w);
  } else {
    eff::BadSelector(w->kind);
  }
}

void eff_routine23_run() {
  // Kinds 0-8 are accepted; a higher one is reported and the work neither moves nor draws.
  if (Current()->kind < 9) DebrisRow(false);
  else eff::BadSelector(Current()->kind);
}
void eff_routine28_run() {
  if (Current()->kind < 9) DebrisRow(true);
  else eff::BadSelector(Current()->kind);
}
