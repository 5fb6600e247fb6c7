// Stand-in for the enemy module frame's shared pieces (see the header).
#include "titles/birch/enemies/frame_standin.h"

#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/birch/objects/stages.h"

namespace birch::enemy {

namespace {

// The score commands by the player byte +28: the hitter's first.
constexpr uint8_t kPlayerOrder[3][3] = {{7, 8, 9}, {8, 7, 9}, {9, 8, 7}};

void Push(uint32_t command, uint32_t entry) {
  cpu.d0 = command << 8 | (entry & 0xFF);
  birch_cmd_queue_push();
}

// With +28 at 1 the order is 8, 7, 9: command 8 carries the first entry, 7 and 9 the second. The
// row is the low two bits of a player hitter's field; any other hitter, or none, gives row 0,
// which shows no popup.
void Award(uint32_t o, const ScoreTables& t) {
  const uint32_t hitter = FrameHitter(o);
  const uint8_t* order = kPlayerOrder[rd8(o + kPlayerRef) % 3];
  const uint32_t row = hitter != 0 && rd8(hitter + kPoolId) == kPoolIdPlayer ? rd8(hitter + kPlRun) & 3 : 0;
  const uint32_t variant = rd8(o + kVariant) & 3;
  const uint32_t first = t.first[row][variant], second = t.second[row][variant];
  Push(order[0], first);
  if (row != 0 && hitter != 0) {
    cpu.d1 = first;
    cpu.a3 = hitter;
    Call(o, birch_spawn_score_popup_at);
  }
  Push(order[1], second);
  Push(order[2], second);
}

}  // namespace

// Follows the handle without asking whether the record is still active or a player's, so callers
// that depend on that test the status or pool id themselves.
uint32_t FrameHitter(uint32_t o) {
  const uint32_t handle = rd16(o + kPartner);
  return handle != 0 ? At(handle) : 0;
}

void FrameInit(uint32_t o, const InitValues& v) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kInReaction, kAttackIdNew, kAirborne, kStun, kCarrier, kGrab, kHold}) wr8(o + f, 0);
  wr16(o + kHitGiven, 0);
  wr32(o + kY, 0);
  wr16(o + kWork174, 0);
  Steps(o, v.step_speed);
  // Only the table row is clamped; the counter fields below take the raw variant. With 4 variants,
  // variant 6 uses row 3 but starts its counter at 6 with a limit of 8.
  const uint32_t variant = rd8(o + kVariant) < v.variants ? rd8(o + kVariant) : v.variants - 1;
  wr8(o + kCounter, rd8(o + kVariant));
  wr8(o + kCounterLimit, rd8(o + kVariant) + 2);
  const uint32_t period = rd16(A5() + kLevel1Value);
  wr16(o + kCounterReload, period);
  wr16(o + kCounterTime, period);
  wr32(o + kHitRow, Addr(v.hit_rows[variant]));
  wr32(o + kStunRow, Addr(v.stun_rows[variant]));
  wr32(o + kStunLimits, Addr(v.limit_rows[variant]));
  const uint32_t vitality = v.vitality[variant];
  wr16(o + kVitalityMax, vitality);
  wr16(o + kVitality, vitality);
  // Must equal the vitality here, because FrameMain takes a difference between the two as a hit.
  wr16(o + kVitalityShown, vitality);
  // One random column serves both offsets, so they come from matching entries of the two sign
  // tables.
  const uint32_t c = Rand() & 15;
  wr16(o + kApproachDx, uint32_t(v.signs[variant][c] * v.size));
  wr16(o + kApproachDx2, uint32_t(v.signs2[variant][c] * v.size2));
}

void FrameAwardTwice(uint32_t o, const ScoreTables& t) {
  Award(o, t);
  if (IsUnlockableOn(0) && rd8(A5() + kGameKind) != 0) Award(o, t);
}

void FrameDrop(uint32_t o, void (*low_picker)(), const uint16_t (*low)[4], void (*high_picker)(),
               const uint16_t (*high)[4]) {
  const uint32_t hitter = FrameHitter(o);
  const bool below = hitter != 0 && S16(hitter, kVitality) < 20;
  cpu.a0 = o;
  (below ? low_picker : high_picker)();
  // d1: the row's byte (0, 2, 4, 6) + 8 x variant, a byte offset into
  // four words a variant.
  const uint32_t at = cpu.d1 & 0xFF;
  // For example, d1 = 20 is variant 2 with row byte 4, so table[2][2]. A word of 0 there drops
  // nothing.
  const uint16_t (*table)[4] = below ? low : high;
  Drop(o, table[at / 8][(at % 8) / 2]);
}

void FrameCountDefeat(uint32_t o) {
  wr8(o + kRoutine, 4);
  wr8(o + kSubroutine, 0);
  const uint32_t hitter = FrameHitter(o);
  // Only a player's record has the defeat count, so other hitters are left untouched.
  if (hitter != 0 && rd8(hitter + kPoolId) == kPoolIdPlayer) wr8(hitter + kPlDefeats, rd8(hitter + kPlDefeats) + 1);
}

void FrameDefeatStart(uint32_t o, const DefeatValues& v) {
  Sound(v.sound);
  FrameAwardTwice(o, v.scores);
  FrameCountDefeat(o);
  FrameDrop(o, v.low_picker, v.low, v.high_picker, v.high);
}

void FrameSweep(uint32_t o, uint32_t word, bool sweep_a) {
  wr8(o + kRoutine, 4);
  wr8(o + kSubroutine, 0);
  // A wipe value of 2 withholds the drop, but only for sweep A. Neither sweep awards score or
  // counts a defeat.
  if (!sweep_a || rd8(A5() + kEnemyWipe) != 2) Drop(o, word);
}

// The order sets the priority: a sweep overrides a hit, a hit overrides the hold, and the hold
// overrides a running reaction. The type's own state runs only when none of these applies.
void FrameMain(uint32_t o, const MainValues& v) {
  const uint32_t variant = rd8(o + kVariant);
  if (rd8(A5() + kEnemyWipe) != 0 || rd8(A5() + kEnemyWipeB) != 0) {
    const bool a = rd8(A5() + kEnemyWipe) != 0;
    FrameSweep(o, (a ? v.sweep_a : v.sweep_b)[variant], a);
    return v.defeat_step(o);
  }
  Call(o, birch_obj_counter_step);
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    // A guard that returns true skips the update of the shown vitality, so unless it levels the
    // two values itself the same hit is seen again next pass.
    if (v.guard != nullptr && v.guard(o)) return;
    const uint32_t hitter = FrameHitter(o);
    // Turns the enemy to oppose an active hitter's facing: 0 becomes 0x20. Without one it faces
    // right.
    wr8(o + kFacing, hitter != 0 && rd8(hitter + kStatus) != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
    Call(o, birch_obj_post_hit);
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (rd8(o + kHitEffectByte) != 7) {
      Spark(o, v.spark_variant, v.spark_dx, v.spark_dy);
      Sound(v.spark_sound);
    }
    if (rd16(o + kVitality) == 0) return v.defeat_start(o);
    Sound(45);
    v.react(o);
    return Call(o, birch_obj_cull_far);
  }
  if (rd8(o + kHold) != 0) {
    // A held enemy is drawn without an animation tick, so it stays on its frame.
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Draw(o);
  }
  if (rd8(o + kInReaction) != 0) {
    v.react(o);
    return Call(o, birch_obj_cull_far);
  }
  v.state(o);
  Call(o, birch_obj_cull_far);
}

void FrameEntry(uint32_t o, void (*init)(uint32_t), const MainValues& v) {
  switch (FrameRoutineIndex(o)) {
    case 0: return init(o);
    case 1: return FrameMain(o, v);
    case 2: return v.defeat_step(o);
    case 3: return Call(o, birch_enemy_release);
    // Reached on -1, when FrameRoutineIndex has already released the enemy.
    default: return;
  }
}

// On false the record has been released, so the caller must not go on using it.
bool FrameInRange(uint32_t o, uint32_t value, uint32_t count, const char* what) {
  if (value < count) return true;
  DebugPrint("BIRCH: enemy %04X of type %u: %s %u past its %u entries; released\n", Handle(o), rd8(o + kType), what,
             value, count);
  Call(o, birch_enemy_release);
  return false;
}

int32_t FrameRoutineIndex(uint32_t o) {
  const uint32_t r = rd8(o + kRoutine);
  if ((r & 1) == 0 && r < 8) return int32_t(r / 2);
  // A count of 0 refuses any value, so odd bytes and those from 8 up are reported and released.
  FrameInRange(o, r, 0, "routine byte");
  return -1;
}

void FrameDefeatLaunch(uint32_t o, uint32_t airborne, uint32_t vy, uint32_t gravity, uint32_t vx) {
  wr8(o + kStatus, 3);
  Fly(o, airborne, vy, gravity, vx);
  wr8(o + kSubroutine, 2);
}

bool FrameFallLands(uint32_t o, void (*in_air)(uint32_t), void (*first)(uint32_t)) {
  if (MoveFall(o)) {
    in_air(o);
    return false;
  }
  // Runs before +97 is cleared, so the callback can still read the flight's value.
  if (first != nullptr) first(o);
  Sound(94);
  Dust(o);
  wr8(o + kAirborne, 0);
  return true;
}

void FrameVanish(uint32_t o) {
  // Tested before the tick, so the last frame's final pass releases the enemy undrawn.
  if (LastTick(o)) return Call(o, birch_enemy_release);
  Tick(o);
  if (rd8(A5() + kGameFrameCounter) & 1) Draw(o);
}

}  // namespace birch::enemy
