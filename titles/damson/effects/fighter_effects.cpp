// The fighters' effects: the hit spark (row 32), the effects that stay with
// a fighter (row 35) and the path effect (row 53).
#include <algorithm>

#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/fight_anims.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/random.h"

// Drawn by eff_heavy_hit_spawn for a nonzero reaction: 0 spawns nothing, 1 and 2 stand for
// variants 0 and 1. Of the 32 entries 12 are 0, so that is the chance of no effect.
const uint8_t kHeavyVariants[32] = {0, 0, 0, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 2, 2, 2,
                                    0, 0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2};
// Per character, the heavy-hit effects' (kinds 0 and 1) and the dizzy stars'
// (kind 2) place from the fighter: x (for a fighter facing left), y up.
const int8_t kHeavyOffsets[12][3][2] = {
    {{-8, 72}, {-4, 56}, {0, 100}},  {{-10, 76}, {-6, 60}, {0, 104}}, {{-8, 70}, {-4, 54}, {0, 98}},
    {{-12, 78}, {-6, 60}, {0, 108}}, {{-8, 72}, {-4, 56}, {0, 100}},  {{-6, 68}, {-2, 52}, {0, 96}},
    {{-12, 80}, {-8, 62}, {0, 110}}, {{-8, 72}, {-4, 56}, {0, 100}},  {{-10, 74}, {-6, 58}, {0, 104}},
    {{-8, 76}, {-4, 58}, {0, 104}},  {{-8, 70}, {-4, 54}, {0, 98}},   {{-10, 74}, {-6, 58}, {0, 102}}};

namespace {

using eff::Current;

// Finds the player by comparing addresses; null when the owner is not one of the two fighters' own
// works, so callers need a fallback.
const PlayerWork* OwnerPlayer(const WorkRecord* w) {
  const WorkRecord* o = w->owner.get();
  for (const PlayerWork& p : player_works) {
    if (o == &p.work) return &p;
  }
  return nullptr;
}
int32_t OwnerSide(const WorkRecord* w) {
  const PlayerWork* p = OwnerPlayer(w);
  return p != nullptr ? p->side & 1 : w->owner.get() != nullptr ? w->owner->side & 1 : 0;
}

// ---- Row 32: the hit spark ----------------------------------------------------------------

void SparkInit() {
  WorkRecord* w = Current();
  w->layer = 0;
  w->routine0 = 1;
  w->palette_override = 0;
  if (w->kind <= 2) {
    w->palette_override = 1;
    // Variant 1 takes 52 whatever the side; variant 0 takes 14 for an owner on side 1; the rest
    // take 11.
    w->palette = w->variant == 1 ? 52 : w->variant == 0 && OwnerSide(w) == 1 ? 14 : 11;
  }
  static constexpr int8_t kNudge[4][2] = {{-2, 0}, {2, -2}, {0, 0}, {-2, 2}};
  // Bits 2 and 3 of the random byte choose the row: 0x0B gives row 2, which leaves the spark in
  // place.
  const int n = (rand8() >> 2) & 3;
  w->set_x_int(w->x_int() + kNudge[n][0]);
  w->set_y_int(w->y_int() + kNudge[n][1]);
  w->sprite_bank = kEffBank;
  anim_set_linked(spark_anim(w->kind), w);
}

void SparkRun() {
  WorkRecord* w = Current();
  anim_step_linked(w);
  // Tested right after the step, so the closing record ends the spark without being drawn.
  if (w->frame_attr < 0) {
    w->routine0 = 2;
    return;
  }
  if (w->kind <= 2) w->palette_override = uint8_t(w->frame_attr);
  obj_cull_draw(w);
}

// ---- Row 35: the effects that stay with a fighter -------------------------------------------

enum : int { kPrevX = 0, kPrevY = 2, kCentreX = 4, kCentreY = 6, kStart = 8, kBlink = 10, kSide = 11 };
constexpr int16_t kJitter[8] = {-2, 2, 0, -2, 2, 0, -2, 2};
// One row a star: x offset, x speed, y offset, y speed. The differing starts keep the three stars
// apart on their swing.
constexpr int16_t kStarStarts[3][4] = {{0, -2048, -10, 0}, {-39, 768, 8, 320}, {26, 1280, 6, -320}};

// One random byte serves both axes, bits 3-5 for y and bits 0-2 for x. Each moves by -2, 0 or 2.
void Jitter(WorkRecord* w) {
  const uint8_t r = rand8();
  w->set_y_int(w->y_int() + kJitter[(r >> 3) & 7]);
  w->set_x_int(w->x_int() + kJitter[r & 7]);
}
void RememberOwner(WorkRecord* w) {
  const WorkRecord* o = w->owner.get();
  eff::SetHalf(w, kPrevX, o->x_int());
  eff::SetHalf(w, kPrevY, o->y_int());
}
// The owner's move since the last frame, remembered anew.
void OwnerMove(WorkRecord* w, int32_t& dx, int32_t& dy) {
  // Relies on an earlier RememberOwner: without it the first difference would be taken from
  // whatever the private bytes held.
  const WorkRecord* o = w->owner.get();
  dx = o->x_int() - eff::Half(w, kPrevX);
  dy = o->y_int() - eff::Half(w, kPrevY);
  RememberOwner(w);
}
// The kind picks the offset pair and must be 0 to 2. An owner that is no player uses the first
// character's row. With that row and kind 0, the effect stands at x - 8 for facing 0 and x + 8
// otherwise, 72 up.
void PlaceByCharacter(WorkRecord* w, int kind) {
  const WorkRecord* o = w->owner.get();
  const PlayerWork* p = OwnerPlayer(w);
  const int8_t* off = kHeavyOffsets[p != nullptr ? p->character % 12 : 0][kind];
  const int32_t dx = o->facing != 0 ? -off[0] : off[0];
  w->x = o->x;
  w->y = o->y;
  w->set_x_int(o->x_int() + dx);
  w->set_y_int(o->y_int() + off[1]);
}
// Types 3 and 4 are not drawn every third frame.
bool BlinkHides(WorkRecord* w) {
  // Counting from 3 goes 2, 1, then 0, which hides the work and reloads 3. A counter of 0 skips
  // the test, so such a work stays shown.
  uint8_t& b = w->private_words[kBlink];
  if (b != 0 && --b == 0) {
    b = 3;
    return true;
  }
  return false;
}

void HeavyInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  w->sprite_bank = kEffBank;
  anim_set_linked(heavy_anim(w->kind, w->variant), w);
  w->facing = w->owner->facing;
  RememberOwner(w);
  w->timer16 = 30;
  w->layer = 0;
  // A heavy-hit effect does not blink: its counter stays clear.
  w->private_words[kBlink] = 0;
  PlaceByCharacter(w, w->kind);
  Jitter(w);
}

void HeavyRun() {
  WorkRecord* w = Current();
  w->layer = w->private_words[kSide] == 1 ? 5 : 4;
  int32_t dx, dy;
  OwnerMove(w, dx, dy);
  w->set_x_int(w->x_int() + dx);
  w->set_y_int(w->y_int() + dy);
  // Ends on the animation's done mark or after the 30-frame limit, whichever comes first. The zero
  // test comes before the decrement so that the timer cannot wrap.
  if ((w->frame_attr & 0xFF) != 0 || w->timer16 == 0 || --w->timer16 == 0) {
    w->routine0 = 2;
    return;
  }
  anim_step_linked(w);
  obj_cull_draw(w);
}

void StarInit() {
  WorkRecord* w = Current();
  if (w->routine1 == 0) {
    w->routine1 = 1;  // set up on the next frame
    return;
  }
  w->routine0 = 1;
  w->sprite_bank = kEffBank;
  anim_set_linked(star_anim(w->variant, 0), w);
  PlaceByCharacter(w, 2);
  RememberOwner(w);
  // The centre is saved before the star's own offset is added, so the star swings about the
  // fighter's point and not about its starting place.
  eff::SetHalf(w, kCentreX, w->x_int());
  eff::SetHalf(w, kCentreY, w->y_int());
  // The spawner stores 0, 8 or 16, which select rows 0, 1 and 2; the clamp keeps other values
  // inside the table.
  const int16_t* s = kStarStarts[std::clamp<int32_t>(eff::Half(w, kStart) / 8, 0, 2)];
  w->set_x_int(w->x_int() + s[0]);
  w->vx = s[1];
  w->set_y_int(w->y_int() + s[2]);
  w->vy = s[3];
}

void StarRun() {
  WorkRecord* w = Current();
  const PlayerWork* o = OwnerPlayer(w);
  const bool dizzy = o != nullptr && o->dizzy != 0 && (o->work.routine1 == 7 || o->work.routine1 == 10);
  // No return here: the star is still moved and drawn once more in this call.
  if (!dizzy) w->routine0 = 2;
  const int32_t cx = eff::Half(w, kCentreX), cy = eff::Half(w, kCentreY);
  // A steady pull towards the centre makes the star overshoot and swing back. Star 0 starts level
  // with the centre at speed -2048, and its first call makes that -2304.
  w->vx = int16_t(w->vx + (w->x_int() < cx ? 256 : -256));
  w->vy = int16_t(w->vy + (w->y_int() < cy ? 64 : -64));
  int32_t dx, dy;
  OwnerMove(w, dx, dy);
  w->set_x_int(w->x_int() + dx);
  w->set_y_int(w->y_int() + dy);
  // The centre shifts by the same amount as the star, so a walking fighter carries the swing along
  // without changing its shape.
  eff::SetHalf(w, kCentreX, cx + dx);
  eff::SetHalf(w, kCentreY, cy + dy);
  // In front of both fighters while moving left, behind them otherwise.
  w->facing = w->vx < 0 ? 0 : 1;
  w->layer = w->vx < 0 ? 0 : 2;
  // Set again on each call because the picture depends on the facing; these chains hold one still
  // frame, so no progress is lost.
  anim_set_linked(star_anim(w->variant, w->facing), w);
  obj_move_at(w);
  if (w->variant == 0) {
    w->palette_override = 1;
    w->palette = (eff::FrameCount() & 2) != 0 ? 14 : 11;
  }
  obj_cull_draw(w);
}

void FollowInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  const WorkRecord* o = w->owner.get();
  const PlayerWork* p = OwnerPlayer(w);
  w->facing = o->facing;
  const bool two = p != nullptr && p->character == 2;
  // The offset is for facing 0 and is mirrored otherwise: -37 becomes 37 when the fighter faces
  // the other way.
  const int32_t ox = two ? -32 : -37, oy = two ? 69 : 82;
  w->x = o->x;
  w->y = o->y;
  w->set_x_int(o->x_int() + (o->facing != 0 ? -ox : ox));
  w->set_y_int(o->y_int() + oy);
  Jitter(w);
  w->layer = 0;
  w->private_words[kBlink] = 3;
  w->sprite_bank = kEffBank;
  anim_set_linked(follow_anim(), w);
}

void ExtraInit() {
  WorkRecord* w = Current();
  w->routine0 = 1;
  // Unlike FollowInit, this keeps the position already on the work and only turns its facing
  // round.
  w->facing ^= 1;
  Jitter(w);
  w->private_words[kBlink] = 3;
  w->sprite_bank = kEffBank;
  anim_set_linked(extra_anim(), w);
}

void FollowRun() {
  WorkRecord* w = Current();
  if ((w->frame_attr & 0xFF) != 0) {
    w->routine0 = 2;
    return;
  }
  // Stepped before the blink test, so hidden frames still use up animation time.
  anim_step_linked(w);
  if (BlinkHides(w)) {
    w->visible = 0;
    return;
  }
  obj_cull_draw(w);
}

// ---- Row 53: the path effect ----------------------------------------------------------------

struct PathStep {
  int8_t x, y;
  uint8_t frame;
};
// The steps visit the columns x 0, 48, 24 and 64 in turn, each climbing through frames 1 to 5.
// Frame 0 is a step with nothing drawn, and 255 closes the path.
constexpr PathStep kPathA[33] = {
    {0, 0, 1},   {48, 0, 0},  {24, 0, 0},  {64, 0, 0},  {0, 15, 2},  {48, 3, 1},  {24, 0, 0},  {64, 0, 0},  {0, 24, 3},
    {48, 18, 2}, {24, 8, 1},  {64, 0, 0},  {0, 29, 4},  {48, 26, 3}, {24, 20, 2}, {64, 12, 1}, {0, 32, 5},  {48, 30, 4},
    {24, 27, 3}, {64, 22, 2}, {0, 0, 0},   {48, 33, 5}, {24, 31, 4}, {64, 28, 3}, {0, 0, 0},   {48, 0, 0},  {24, 33, 5},
    {64, 32, 4}, {0, 0, 0},   {48, 0, 0},  {24, 0, 0},  {64, 33, 5}, {0, 0, 255}};
constexpr PathStep kPathB[13] = {{4, -16, 1}, {0, -15, 0}, {11, -13, 0}, {4, -13, 0}, {-2, -14, 1}, {10, -12, 0},
                                 {0, -12, 2}, {-4, -12, 2}, {6, -10, 1},  {-3, -10, 2}, {-9, -12, 1}, {3, -11, 2},
                                 {0, 0, 255}};
// These offsets lie over the bytes row 35 uses under other names; the first three are half-words,
// the last a single byte.
enum : int { kBaseX = 0, kBaseY = 2, kPathAt = 4, kPathWhich = 6 };

// Kind 0 fixes its base where it was spawned and takes path A. The others take path B, and all but
// kind 2 first wait out the delay.
void PathInit() {
  WorkRecord* w = Current();
  if (w->kind == 0) {
    eff::SetHalf(w, kBaseX, w->x_int());
    eff::SetHalf(w, kBaseY, w->y_int());
    w->private_words[kPathWhich] = 0;
  } else if (w->kind != 2) {
    // The delay is the low byte of timer16. A delay of 3 returns twice and starts on the third
    // call; 0 and 1 both start on the first.
    const uint8_t delay = uint8_t(w->timer16 & 0xFF);
    if (delay != 0) {
      w->timer16 = uint16_t((w->timer16 & 0xFF00) | uint8_t(delay - 1));
      if (delay - 1 != 0) return;
    }
    w->private_words[kPathWhich] = 1;
  } else {
    w->private_words[kPathWhich] = 1;
  }
  eff::SetHalf(w, kPathAt, 0);
  w->sprite_bank = kEffBank;
  w->routine0 = 1;
}

void PathRun() {
  WorkRecord* w = Current();
  const bool b = w->private_words[kPathWhich] != 0;
  const PathStep* path = b ? kPathB : kPathA;
  const int32_t steps = b ? 13 : 33;
  // Kinds other than 0 follow their owner by taking a new base on each call.
  if (w->kind != 0 && w->owner.get() != nullptr) {
    eff::SetHalf(w, kBaseX, w->owner->x_int());
    eff::SetHalf(w, kBaseY, w->owner->y_int());
  }
  const int32_t at = std::clamp<int32_t>(eff::Half(w, kPathAt), 0, steps - 1);
  const PathStep& s = path[at];
  // Advanced before the early returns below, so blank steps also take their turn and the path
  // cannot stall.
  eff::SetHalf(w, kPathAt, at + 1);
  // The tables are written for a nonzero sub_index. With the base at 200, a step of 48 lands on
  // 248, or on 152 when sub_index is 0.
  w->set_x_int(eff::Half(w, kBaseX) + (w->sub_index == 0 ? -s.x : s.x));
  w->set_y_int(eff::Half(w, kBaseY) + s.y);
  // Must come before path_anim, which would clamp 255 to the last picture and draw it.
  if (s.frame >= 128) {
    w->routine0 = 2;
    return;
  }
  if (s.frame == 0) {
    w->visible = 0;
    return;
  }
  anim_set_linked(path_anim(stage_state.stage == 1 ? 1 : 0, s.frame), w);
  obj_cull_draw(w);
}

WorkRecord* Spawn35(PlayerWork& owner, uint8_t kind) {
  WorkRecord* w = eff::Spawn(kFighterEffectRow);
  if (w == nullptr) return nullptr;
  w->kind = kind;
  w->owner = &owner.work;
  return w;
}

}  // namespace

void eff_routine32_run() { eff::RunStates(SparkInit, SparkRun); }

void eff_routine35_run() {
  WorkRecord* w = Current();
  // Checked before the switch because the kinds' routines read the owner without testing it.
  if (w->owner.get() == nullptr) {
    eff::BadRoutine(w, "fighter effect without an owner", w->kind, eff_free);
    return;
  }
  switch (w->kind) {
    case 0:
    case 1: eff::RunStates(HeavyInit, HeavyRun); break;
    case 2: eff::RunStates(StarInit, StarRun); break;
    case 3: eff::RunStates(FollowInit, FollowRun); break;
    // Kind 4 differs from kind 3 only in its setup.
    case 4: eff::RunStates(ExtraInit, FollowRun); break;
    default: eff::BadSelector(w->kind); break;
  }
}

void eff_routine53_run() { eff::RunStates(PathInit, PathRun); }

// Null can mean either that the pool was empty or that the draw chose no effect. A reaction of 0
// skips the draw and asks for kind 0 with a random variant.
WorkRecord* eff_heavy_hit_spawn(PlayerWork& owner, int32_t reaction_kind) {
  uint8_t kind = 0;
  int8_t variant = int8_t(rand8() & 1);
  if (reaction_kind != 0) {
    const uint8_t entry = kHeavyVariants[rand8() & 31];
    if (entry == 0) return nullptr;
    kind = 1;
    variant = int8_t(entry - 1);
  }
  WorkRecord* w = Spawn35(owner, kind);
  if (w == nullptr) return nullptr;
  w->variant = variant;
  w->private_words[kSide] = owner.side;
  return w;
}

void eff_dizzy_stars_spawn(PlayerWork& owner, int32_t dizzy_time) {
  // An empty pool ends the loop early, and the stars already spawned stay.
  for (int i = 0; i < 3; ++i) {
    WorkRecord* w = Spawn35(owner, 2);
    if (w == nullptr) return;
    // The choice shows in StarRun, where only variant 0 switches palettes.
    w->variant = int8_t(dizzy_time >= 140 ? 1 : 0);
    eff::SetHalf(w, kStart, 8 * i);
  }
}

WorkRecord* eff_path_spawn(PlayerWork& owner, int32_t type, int32_t delay) {
  WorkRecord* w = eff::Spawn(kPathEffectRow);
  if (w == nullptr) return nullptr;
  w->kind = uint8_t(type);
  w->owner = &owner.work;
  w->sub_index = owner.work.facing;
  w->x = owner.work.x;
  w->y = owner.work.y;
  // Only the low byte is kept, so 260 would wait as 4; PathInit reads it for kinds other than 0
  // and 2.
  w->timer16 = uint16_t(delay & 0xFF);
  return w;
}
