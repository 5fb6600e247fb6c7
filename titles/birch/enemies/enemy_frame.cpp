// The enemy frame: the skeleton every pool A enemy type runs, over the
// type's own description (enemy_frame.h).
#include "titles/birch/enemies/enemy_frame.h"

#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/birch/objects/stages.h"

// Counts what the frame survives: bad_links when a stored handle fails its checks and is taken as
// none, bad_dispatch when a variant or state byte lies outside its table and the enemy is
// released.
BirchEnemyDiagnostics birch_enemy_diag;

namespace birch::en {

namespace {

using namespace birch::obj;

uint32_t A5() { return BirchA5(); }

// The player-order records: the score commands by the player byte +28.
constexpr uint8_t kAwardOrder[3][3] = {{7, 8, 9}, {8, 7, 9}, {9, 8, 7}};

// Accepts only the exact start of one of the three player records; an address inside a record
// fails the remainder test.
bool IsPlayerRecord(uint32_t addr) {
  const uint32_t first = A5() + kPlayers;
  return addr >= first && addr < first + 3 * kPlayerBytes && (addr - first) % kPlayerBytes == 0;
}

bool IsObjectRecord(uint32_t addr) {
  struct Range {
    uint32_t first, count;
  };
  const Range ranges[4] = {{kPoolA, 16}, {kPoolB, 16}, {kPoolC, 30}, {kAuxObjects, 2}};
  for (const Range& r : ranges) {
    const uint32_t first = A5() + r.first;
    if (addr >= first && addr < first + r.count * kObjectBytes && (addr - first) % kObjectBytes == 0) return true;
  }
  return false;
}

// The defeat counts for a player's record only: the count lies past the end
// of a pool object's 192 bytes (an object strikes all enemies at once).
void CountDefeat(uint32_t hitter) {
  if (hitter == 0 || !IsPlayerRecord(hitter)) return;
  wr8(hitter + kPlDefeatCount, rd8(hitter + kPlDefeatCount) + 1);
}

// The command goes in the high byte and the entry in the low one: command 8 with entry 3 is queued
// as 0x0803.
void PushCommand(uint32_t command, uint32_t entry) {
  cpu.d0 = command << 8 | (entry & 0xFF);
  birch_cmd_queue_push();
}

void SpawnDrop(uint32_t o, uint32_t word) {
  if (word == 0) return;
  cpu.a0 = o;
  cpu.d1 = word;
  birch_spawn_drop();
  cpu.a0 = o;
}

// Puts the enemy into its defeat without an award or a defeat count. The routine byte 4 keeps
// later passes in the defeat states, and the first of them runs at once, in this pass.
void Sweep(const EnemyType& t, uint32_t o, const uint16_t* drops, bool drop) {
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 0);
  if (drop && drops != nullptr) SpawnDrop(o, drops[rd8(o + kVariant)]);
  birch_enemy_defeat_step(t, o);
}

// The hit seen on this pass: a spark unless the effect is 7.
void Spark(const EnemyType& t, uint32_t o) {
  cpu.a0 = o;
  cpu.d1 = t.spark_variant;
  cpu.d2 = t.spark_dx;
  cpu.d3 = t.spark_dy;
  birch_spawn_spark();
  Sound(t.spark_sound);
}

}  // namespace

// ---- Helpers --------------------------------------------------------------------------------

uint32_t Rand() {
  birch_rand_byte();
  return cpu.d0 & 0xFF;
}

void Sound(uint32_t code) { birch_sound(code); }

// Only a0 is put back afterwards. Results the routine leaves in d0, d1, d6 or a6 stay there, and
// callers read them right after the call.
void Call(uint32_t o, void (*routine)()) {
  cpu.a0 = o;
  routine();
  cpu.a0 = o;
}

void SetStepTable(uint32_t o, uint32_t quarters) { wr32(o + kStepTable, BirchStepTable(quarters)); }

// Record 0, which ChainWriter::Chain returns for a chain it did not write, leaves the present
// animation running.
void Anim(uint32_t o, uint32_t record) {
  if (record == 0) return;
  cpu.a0 = o;
  cpu.a4 = record;
  birch_anim_restart();
}

// The test is against the frame record the object holds now, so a later record of the same chain
// there also leads to a restart.
void AnimOnce(uint32_t o, uint32_t record) {
  if (rd32(o + kFrame) != record) Anim(o, record);
}

void Draw(uint32_t o) { Call(o, birch_obj_draw); }
bool Collide(uint32_t o) {
  Call(o, birch_bg_collide);
  return (cpu.d0 & 0xFF) != 0;
}
void Tick(uint32_t o) { Call(o, birch_anim_tick); }
void StepDir(uint32_t o) { Call(o, birch_obj_step_dir); }

// Counts first and tests after: 1 gives true at once, while 0 wraps to 255 and needs 256 calls.
bool CountDown(uint32_t o, uint32_t field) {
  const uint32_t v = (rd8(o + field) - 1) & 0xFF;
  wr8(o + field, v);
  return v == 0;
}

// One step the shorter way round a circle of 32 directions. From 30 to 2 the distance up is 4,
// giving 31; from 2 to 30 it is 28, giving 1. Exactly opposite, at 16, it turns down.
uint32_t TurnToward(uint32_t from, uint32_t to) {
  const uint32_t up = (to - from) & 31;
  if (up == 0) return from;
  return (up < 16 ? from + 1 : from - 1) & 31;
}

uint32_t DirectionTo(uint32_t o, uint32_t x, uint32_t z) {
  cpu.a0 = o;
  cpu.d0 = x & 0xFFFF;
  cpu.d1 = z & 0xFFFF;
  birch_angle_to_point();
  // Rounds an angle of 256 steps to the nearest of 32 directions: 3 gives 0, 4 gives 1, and 252
  // wraps round to 0.
  return ((cpu.d6 + 4) & 0xFF) / 8;
}

// The record is left in cpu.a6 as well as returned; birch_enemy_main calls this for the register
// alone.
uint32_t Target(uint32_t o) {
  const uint32_t t = BirchHandleAddr(rd16(o + kTarget));
  // Before its first choice (or with a handle that names no player) the
  // target is player 1's record.
  cpu.a6 = IsPlayerRecord(t) ? t : A5() + kPlayers;
  return cpu.a6;
}

void TargetNearest(uint32_t o) {
  Call(o, birch_pick_nearest_player);
  wr16(o + kTarget, BirchHandleOf(cpu.a6));
  wr8(o + kTargetIndex, cpu.d0 & 3);
}

// Has no fallback to player 1 as Target does: a handle that names no player gives false.
bool TargetInPlay(uint32_t o) {
  const uint32_t t = BirchHandleAddr(rd16(o + kTarget));
  return IsPlayerRecord(t) && InPlay(t);
}

// Heavy stun lies in two bands, from the first limit up and from the third to just below the
// second. With limits 40, 20, 10, stun 45 and 15 are heavy and 30 is not. No limit row yet means
// false.
bool HeavyStun(uint32_t o) {
  const uint32_t row = rd32(o + kLimitRow);
  if (row == 0) return false;
  const uint32_t stun = rd8(o + kStun), l0 = rd8(row), l1 = rd8(row + 1), l2 = rd8(row + 2);
  return stun >= l0 || (stun >= l2 && stun < l1);
}

// The difference is cut to 16 bits and signed, so it holds across the wrap: from 0xFFF0 to 0x0010
// is +32. It is positive when t has the greater coordinate.
int32_t Dx(uint32_t o, uint32_t t) { return int16_t(rd16(t + kXi) - rd16(o + kXi)); }
int32_t Dz(uint32_t o, uint32_t t) { return int16_t(rd16(t + kZi) - rd16(o + kZi)); }

// A handle of 0 is simply no hitter. Any other must name the start of a player or object record
// with a nonzero status, or it is counted and 0 is returned, so callers need test for 0 only.
uint32_t Hitter(uint32_t o) {
  const uint32_t handle = rd16(o + kHitter);
  if (handle == 0) return 0;
  const uint32_t h = BirchHandleAddr(handle);
  if ((IsPlayerRecord(h) || IsObjectRecord(h)) && rd8(h + kStatus) != 0) return h;
  ++birch_enemy_diag.bad_links;
  return 0;
}

// The link must hold both ways: the partner has to be in use, be of the expected type and name
// this object in its own field at back. A reused record therefore does not pass by its address
// alone.
uint32_t Partner(uint32_t o, uint32_t handle, uint32_t type, uint32_t back) {
  if (handle == 0) return 0;
  const uint32_t p = BirchHandleAddr(handle);
  if (IsObjectRecord(p) && rd8(p + kStatus) != 0 && rd8(p + kType) == type && rd16(p + back) == BirchHandleOf(o))
    return p;
  ++birch_enemy_diag.bad_links;
  return 0;
}

// State bytes are even, two per table entry, so 6 selects entry 3. An odd byte, one past the table
// or an empty entry releases the enemy; after false the caller must leave the record alone.
bool Dispatch(const EnemyType& t, uint32_t o, uint32_t byte, const EnemyStep* table, uint32_t count, const char* what) {
  if ((byte & 1) == 0 && byte / 2 < count && table[byte / 2] != nullptr) {
    table[byte / 2](t, o);
    return true;
  }
  ++birch_enemy_diag.bad_dispatch;
  DebugPrint("BIRCH: enemy type %u at %04X: %s %u outside its table; released\n", t.type, BirchHandleOf(o), what, byte);
  birch_enemy_release(t, o);
  return false;
}

// ---- The frame ------------------------------------------------------------------------------

void birch_enemy_entry(const EnemyType& t, uint32_t o) {
  // Indexed by half the routine byte: 0 sets up, 2 is the main pass, 4 the defeat and 6 the
  // release.
  static constexpr EnemyStep kRoutines[4] = {birch_enemy_init, birch_enemy_main, birch_enemy_defeat_step,
                                             birch_enemy_release};
  cpu.a0 = o;
  Dispatch(t, o, rd8(o + kRoutine), kRoutines, 4, "routine byte");
}

void birch_enemy_init(const EnemyType& t, uint32_t o) {
  const uint32_t variant = rd8(o + kVariant);
  if (variant >= t.variants) {
    // Every per-variant table is read with it.
    ++birch_enemy_diag.bad_dispatch;
    DebugPrint("BIRCH: enemy type %u at %04X: variant %u outside its tables; released\n", t.type, BirchHandleOf(o),
               variant);
    return birch_enemy_release(t, o);
  }
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  wr8(o + kSpriteState, 255);
  wr8(o + kInReaction, 0);
  wr8(o + kChanged, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr8(o + kAirborne, 0);
  wr8(o + kStun, 0);
  wr8(o + kCarrier, 0);
  wr8(o + kGrab, 0);
  // Types with the short main pass keep whatever these two fields held; their main pass does not
  // read kHold.
  if (!t.short_main) {
    wr16(o + kZOffset, 0);
    wr8(o + kHold, 0);
  }
  // Runs before the shared setup, which overwrites the level, rows, vitality and approach offsets.
  // A type that needs its own values there sets them in init_after. With a step_speed of 0 the
  // step table chosen here stands.
  if (t.init_own != nullptr) t.init_own(t, o);
  if (t.step_speed != 0) SetStepTable(o, t.step_speed);
  wr8(o + kLevel, variant);
  wr8(o + kLevelLimit, variant + 2);
  const uint32_t period = rd16(A5() + kAggressionPeriod);
  wr16(o + kLevelPeriod, period);
  wr16(o + kLevelCount, period);
  wr32(o + kHitRow, Addr(t.hit_rows[variant]));
  wr32(o + kStunRow, Addr(t.stun_rows[variant]));
  wr32(o + kLimitRow, Addr(t.limit_rows[variant]));
  const uint32_t vitality = t.vitality[variant];
  wr16(o + kVitalityMax, vitality);
  wr16(o + kVitality, vitality);
  // Must start equal to kVitality, since birch_enemy_main takes any difference between the two as
  // a hit.
  wr16(o + kVitalityShown, vitality);
  // One roll from 0 to 15 picks both offsets, so the x and z entries stay paired.
  const uint32_t c = Rand() & 15;
  wr16(o + kApproachDx, uint32_t(t.offsets_x[variant][c]));
  wr16(o + kApproachDx2, uint32_t(t.offsets_z[variant][c]));
  if (t.init_after != nullptr) t.init_after(t, o);
  cpu.a0 = o;
}

// The checks run in order of rank: sweeps, a new hit, the hold, a running reaction, the type's own
// per-pass step, then the sub-state. Most of them end the pass, so moving one changes what can
// interrupt what.
void birch_enemy_main(const EnemyType& t, uint32_t o) {
  const uint32_t a5 = A5();
  if (t.short_main) Target(o);
  if (rd8(a5 + kSweepFlag) != 0) return birch_enemy_sweep_a(t, o);
  if (rd8(a5 + kSweepFlag2) != 0) return birch_enemy_sweep_b(t, o);
  if (!t.short_main) {
    Target(o);
    Call(o, birch_obj_counter_step);
  }
  if (rd16(o + kVitality) != rd16(o + kVitalityShown)) {
    if (t.short_main) {
      wr8(o + kGrab, 0);
    } else if (t.guard != nullptr && t.guard(t, o)) {
      // The shown vitality is not updated on this path, so unless the guard settles it the same
      // difference is met again on the next pass.
      return;
    } else {
      const uint32_t hitter = Hitter(o);
      // Takes the facing opposite to the hitter's: 0 becomes 0x20 and 0x20 becomes 0. Without a
      // valid hitter it is 0.
      wr8(o + kFacing, hitter != 0 ? rd8(hitter + kFacing) ^ 0x20 : 0);
    }
    Call(o, birch_obj_post_hit);
    // Copied after birch_obj_post_hit, so the value matches whatever vitality that call leaves and
    // one hit is handled once.
    wr16(o + kVitalityShown, rd16(o + kVitality));
    if (t.short_main || rd8(o + kEffect) != 7) Spark(t, o);
    if (rd16(o + kVitality) == 0) return birch_enemy_defeat_start(t, o);
    // Types with the short main pass have no reaction here and go on to their sub-state in the
    // same pass.
    if (!t.short_main) {
      Sound(45);
      return birch_enemy_react(t, o);
    }
  }
  // A hold of 3 gives three passes that only draw. The hit check stands above it, so a new hit is
  // still taken during a hold.
  if (!t.short_main && rd8(o + kHold) != 0) {
    wr8(o + kHold, rd8(o + kHold) - 1);
    return Call(o, birch_obj_draw);
  }
  if (rd8(o + kInReaction) != 0) return birch_enemy_react(t, o);
  if (t.per_pass != nullptr && t.per_pass(t, o)) return Call(o, birch_obj_cull_far);
  // Culling is skipped when Dispatch has already released the record.
  if (Dispatch(t, o, rd8(o + kSub), t.substates, t.substate_count, "sub-state")) Call(o, birch_obj_cull_far);
}

void birch_enemy_react(const EnemyType& t, uint32_t o) {
  if (Dispatch(t, o, rd8(o + kReaction), t.reactions, t.reaction_count, "reaction")) Call(o, birch_obj_cull_far);
}

// A flag value of 2 sweeps the enemies away without drops.
void birch_enemy_sweep_a(const EnemyType& t, uint32_t o) { Sweep(t, o, t.sweep_a, rd8(A5() + kSweepFlag) != 2); }
void birch_enemy_sweep_b(const EnemyType& t, uint32_t o) { Sweep(t, o, t.sweep_b, true); }

void birch_enemy_defeat_start(const EnemyType& t, uint32_t o) {
  if (!t.sound_after_award) Sound(t.defeat_sound);
  birch_enemy_award(t, o);
  // The whole award runs a second time, score popup included; for types with award_counts the
  // defeat count rises again too.
  if (IsUnlockableOn(0) && rd8(A5() + kRunningGame) != 0) birch_enemy_award(t, o);
  if (t.sound_after_award) Sound(t.defeat_sound);
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 0);
  const uint32_t hitter = Hitter(o);
  if (!t.award_counts) CountDefeat(hitter);
  // The drop: by the hitter's vitality (a hitter gone counts as at 20 or
  // more), a picker's byte offset into the four words of the variant.
  const bool low = hitter != 0 && int16_t(rd16(hitter + kVitality)) < 20;
  static void (*const kPickers[8])() = {birch_ai_pick_action_t0, birch_ai_pick_action_t1, birch_ai_pick_action_t2,
                                        birch_ai_pick_action_t3, birch_ai_pick_action_t4, birch_ai_pick_action_t5,
                                        birch_ai_pick_action_t6, birch_ai_pick_action_t7};
  const uint16_t(*drops)[4] = low ? t.drops_low : t.drops_high;
  if (drops != nullptr) {
    Call(o, kPickers[(low ? t.drop_table_low : t.drop_table_high) & 7]);
    // Eight bytes a variant, two a word: offset 14 is variant 1, word 3. An offset beyond the
    // type's variants drops nothing.
    const uint32_t offset = cpu.d1 & 0xFF;
    const uint32_t variant = offset / 8, word = (offset % 8) / 2;
    if (variant < t.variants) SpawnDrop(o, drops[variant][word]);
  }
  birch_enemy_defeat_step(t, o);
}

void birch_enemy_award(const EnemyType& t, uint32_t o) {
  const uint32_t hitter = Hitter(o);
  cpu.a3 = hitter;
  const uint32_t who = rd8(o + kPlayerRef);
  // The first command gets the larger share's entry slot, score_first; the other two both get
  // score_second. A player byte of 3 or more uses the first order.
  const uint8_t* order = kAwardOrder[who < 3 ? who : 0];
  uint32_t row = 0;
  if (hitter != 0 && IsPlayerRecord(hitter)) row = rd8(hitter + kPlScoreRow) & 3;
  const uint32_t variant = rd8(o + kVariant) < t.variants ? rd8(o + kVariant) : 0;
  // Both tables are laid out by score row, then variant: with 3 variants, row 2 and variant 1 read
  // entry 7. The row can be 0 to 3, and is 0 for a hitter that is no player.
  const uint32_t first = t.score_first[row * t.variants + variant];
  const uint32_t second = t.score_second[row * t.variants + variant];
  PushCommand(order[0], first);
  if (row != 0) {
    cpu.d1 = first;
    cpu.a3 = hitter;
    Call(o, birch_spawn_score_popup_at);
  }
  PushCommand(order[1], second);
  PushCommand(order[2], second);
  if (t.award_counts) CountDefeat(hitter);
}

void birch_enemy_defeat_step(const EnemyType& t, uint32_t o) {
  Dispatch(t, o, rd8(o + kSub), t.defeat, t.defeat_count, "defeat state");
}

void birch_enemy_defeat_launch(const EnemyType& t, uint32_t o) {
  const DefeatModel& m = t.model;
  if (m.out_of_hits) wr8(o + kStatus, 3);
  wr8(o + kAirborne, m.airborne);
  wr32(o + kVy, uint32_t(m.vy));
  wr32(o + kGravity, uint32_t(m.gravity));
  // Any nonzero facing launches toward greater x, and 0 toward smaller x.
  wr32(o + kVx, uint32_t(rd8(o + kFacing) != 0 ? m.vx : -m.vx));
  wr8(o + kSub, 2);
  Anim(o, t.defeat_anim(kAnimDefeatLaunch));
  Call(o, birch_obj_draw);
}

void birch_enemy_defeat_fall(const EnemyType& t, uint32_t o) {
  Call(o, birch_obj_move_fall);
  // The fall routine's d0 decides: nonzero means still falling, 0 means landed. It must be read
  // before the next call can change it.
  if (cpu.d0 != 0) {
    Call(o, birch_bg_collide);
    Call(o, birch_anim_tick);
  } else {
    Sound(94);
    if (t.model.dust) Call(o, birch_spawn_type13);
    wr8(o + kAirborne, 0);
    // The type's model picks the state after landing, so a type can pass over the slide.
    wr8(o + kSub, t.model.after_fall);
    Anim(o, t.defeat_anim(t.model.landing));
  }
  Call(o, birch_obj_draw);
}

void birch_enemy_defeat_slide(const EnemyType& t, uint32_t o) {
  if (!FrameEnds(o)) {
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    Call(o, birch_bg_collide);
    Call(o, birch_anim_tick);
  } else {
    // The slide lasts as long as its animation; 6 then selects entry 3 of the type's defeat table.
    wr8(o + kSub, 6);
    Anim(o, t.defeat_anim(kAnimDefeatLast));
  }
  Call(o, birch_obj_draw);
}

void birch_enemy_defeat_vanish(const EnemyType& t, uint32_t o) {
  if (FrameEnds(o)) return birch_enemy_release(t, o);
  Call(o, birch_anim_tick);
  // Drawn on odd passes only, so the figure flickers until its animation ends and the record is
  // released.
  if ((rd8(A5() + kPassCounter) & 1) != 0) Call(o, birch_obj_draw);
}

void birch_enemy_release(const EnemyType&, uint32_t o) {
  cpu.a0 = o;
  ::birch_enemy_release();
}

}  // namespace birch::en

void birch_enemy_release() {
  using namespace birch::obj;
  const uint32_t o = cpu.a0;
  // Status 0 makes Hitter and Partner refuse handles that still name this record.
  wr8(o + kStatus, 0);
  // Routine byte 0 selects birch_enemy_init, so a new enemy in this record begins with its setup.
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  wr8(o + kReaction, 0);
  wr8(o + kInReaction, 0);
  wr8(o + kCarrier, 0);
  // A record that leaves holds no one: a held player lets go when its
  // holder's grab flag is down.
  wr8(o + kEarlyPass, 0);
  birch_obj_free_a();
}
