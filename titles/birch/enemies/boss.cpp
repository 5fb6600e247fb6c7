// What the round bosses share (boss.h).
#include "titles/birch/enemies/boss.h"

#include "shell/title/title_settings.h"
#include "titles/birch/board/board_memory.h"
#include "titles/birch/objects/stages.h"

// Gives the boss types their common steps: moving and ending a pass, the defeat from award to
// release, the entry dispatch and the breakable props. An object is a memory address `o`, and its
// state lies in the bytes, words and 16.16 values at fixed offsets from it. The shared routines
// take arguments and return results in `cpu` registers, so several functions set a0 back to the
// boss after calling them. The boss count is an alias of the route counter, and both the round end
// and the release lower it.
int8_t& birch_stage_boss_count = BirchRouteCounter;
uint8_t& birch_boss_intro = birch_sys.effects_hold;

namespace birch::en {

namespace {

using namespace birch::obj;

constexpr uint8_t kBossAwardOrder[3][3] = {{7, 8, 9}, {8, 7, 9}, {9, 8, 7}};
// The characters' victory messages.
constexpr uint8_t kVictoryMessages[3] = {68, 67, 69};

// Each command word holds a code in its high byte and the argument in its low byte. Player
// reference 1 with `first` 5 and `second` 3 pushes 0x0805, 0x0703 and 0x0903; a reference above 2
// uses row 0.
void AwardOnce(uint32_t o, uint32_t first, uint32_t second) {
  const uint32_t who = rd8(o + kPlayerRef);
  const uint8_t* order = kBossAwardOrder[who < 3 ? who : 0];
  for (uint32_t i = 0; i < 3; ++i) {
    cpu.d0 = uint32_t(order[i]) << 8 | ((i == 0 ? first : second) & 0xFF);
    birch_cmd_queue_push();
  }
}

void Message(uint32_t n) {
  cpu.d0 = n;
  birch_msg_print();
}

}  // namespace

void SetMotion(uint32_t o, int32_t vx, int32_t vy, int32_t gravity) {
  wr32(o + kVx, uint32_t(vx));
  wr32(o + kVy, uint32_t(vy));
  wr32(o + kGravity, uint32_t(gravity));
}

void BossTick(uint32_t o) {
  Tick(o);
  Draw(o);
  Collide(o);
}

void BossDraw(uint32_t o) {
  Draw(o);
  Collide(o);
}

// A counter of 3 holds the boss for three calls, and the fourth returns false. The object is drawn
// without Tick, so its animation stands still meanwhile.
bool BossHeld(uint32_t o) {
  if (rd8(o + kHold) == 0) return false;
  wr8(o + kHold, rd8(o + kHold) - 1);
  Draw(o);
  return true;
}

bool BossMoveAir(uint32_t o) {
  wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  const uint32_t vy = rd32(o + kVy);
  wr32(o + kY, rd32(o + kY) + vy);
  // The 64-bit sum shows the ground crossing as a carry out of 32 bits: Z 40.0 (0x00280000) plus Y
  // -2.0 (0xFFFE0000) gives 0x100260000.
  const uint64_t depth = uint64_t(rd32(o + kZ)) + rd32(o + kY);
  if (int32_t(vy) < 0 && (depth >> 32) != 0) {
    wr32(o + kY, 0);
    return false;
  }
  // Gravity comes after the move, so the new speed first counts in the next pass.
  int32_t v = int32_t(vy) + int32_t(rd32(o + kGravity));
  if (v < Fx(-8.0)) v = Fx(-8.0);
  wr32(o + kVy, uint32_t(v));
  return true;
}

void BossBannerRequest(uint32_t o) {
  const uint32_t a5 = BirchA5();
  if (rd8(a5 + kBannerShow) == 0) return;
  Call(o, birch_enemy_bar_show);
  wr8(a5 + kBannerShow, 0);
}

// One call passes one threshold at most: with words 120 and 60, a vitality of 50 takes two calls.
// Passing the last word leaves the link at the table's end, where later calls return false and
// count a bad link; a closing 0 prevents that, since no vitality is below it.
bool BossThresholdPassed(uint32_t o, uint32_t field, const uint16_t* table, size_t words) {
  const uint32_t link = rd32(o + field), first = Addr(table);
  if (link < first || link >= first + 2 * words || (link - first) % 2 != 0) {
    ++birch_enemy_diag.bad_links;
    return false;
  }
  if (rd16(o + kVitality) >= rd16(link)) return false;
  wr32(o + field, link + 2);
  return true;
}

void BossDefeatFall(uint32_t o, uint8_t airborne) {
  wr8(BirchA5() + kClockStop, 1);
  wr8(o + kStatus, 3);
  wr8(o + kAirborne, airborne);
  // With the camera at 1000, a boss at 1300 is beyond 1192 and flies left at -1.5; one at 1192 or
  // less flies right.
  const bool right = sx16(rd16(o + kXi)) > sx16(rd16(BirchA5() + kCameraX)) + 192;
  wr8(o + kFacing, right ? 0 : 0x20);
  SetMotion(o, right ? Fx(-1.5) : Fx(1.5), Fx(4.5), Fx(-0.15625));
  wr8(o + kSub, 2);
}

uint32_t BossDefeatBegin(uint32_t o, uint32_t first, uint32_t second) {
  BossAward(o, first, second);
  wr8(o + kRoutine, 4);
  wr8(o + kSub, 0);
  wr8(BirchA5() + kSweepFlag, 2);
  const uint32_t hitter = Hitter(o);
  // The pool check comes before the mark, so that the slayer byte is not written into a record of
  // another kind.
  if (hitter == 0 || rd8(hitter + kPoolId) != kPoolIdPlayer) return 0;
  wr8(hitter + kPlBossSlayer, 1);
  return hitter;
}

void BossRoundWon(uint32_t o, uint32_t next) {
  wr8(o + kSub, next);
  wr8(BirchA5() + kRoundWon, 1);
  cpu.d0 = 75;
  birch_msg_print();
  cpu.a0 = o;
}

void BossRoundEndThen(uint32_t o, void (*finish)(uint32_t)) {
  birch_all_players_flag();
  if (cpu.d0 == 0) {
    birch_round_end();
    // Step 12 replaces the waiting step, which keeps the round end and the countdown from running
    // again.
    wr8(o + kSub, 12);
    --birch_stage_boss_count;
    wr8(o + kPoolId, 1);
  }
  finish(o);
}

void BossRoundEnd(const EnemyType&, uint32_t o) { BossRoundEndThen(o, BossTick); }

void BossRelease(const EnemyType& t, uint32_t o) {
  // After a round end that took the count from 1 to 0, this makes it -1, so the counter must stay
  // signed.
  --birch_stage_boss_count;
  wr8(o + kPoolId, 1);
  birch_enemy_release(t, o);
}

uint32_t Band(uint32_t vitality, uint32_t high, uint32_t low) {
  const uint32_t v = vitality & 0xFFFF;
  return v > high ? 0 : v > low ? 1 : 2;
}

void BossAward(uint32_t o, uint32_t first, uint32_t second) {
  AwardOnce(o, first, second);
  if (IsUnlockableOn(0) && rd8(BirchA5() + kRunningGame) != 0) AwardOnce(o, first, second);
}

void BossVictoryTexts(uint32_t o, uint32_t closing) {
  Message(34);
  cpu.d0 = rd8(BirchA5() + kStage) + 1;
  cpu.a1 = BirchImageAddr(kScroll1Map) + kStageDigitAt;
  cpu.d2 = 8;
  birch_draw_big_digit();
  const uint32_t hitter = Hitter(o);
  if (hitter != 0 && rd8(hitter + kPoolId) == kPoolIdPlayer) {
    Message(kVictoryMessages[rd8(hitter + 176) % 3]);
    Message(closing);
  }
  cpu.a0 = o;
}

namespace {
uint32_t NoDefeatAnim(uint32_t) { return 0; }
}  // namespace

// The description keeps the pointers it is given, so the tables behind `v` and `r` must outlive
// it.
EnemyType BossDescription(const BossValues& v, const BossRoutines& r) {
  return {
      .type = v.type, .variants = v.variants, .vitality = v.vitality, .offsets_x = v.offsets_x,
      .offsets_z = v.offsets_z, .hit_rows = v.hit_rows, .stun_rows = v.stun_rows, .limit_rows = v.limit_rows,
      .spark_variant = 0, .spark_dx = 0, .spark_dy = 0, .spark_sound = 0, .defeat_sound = 0,
      .sound_after_award = false, .award_counts = false, .step_speed = v.step_speed, .short_main = false,
      .drop_table_low = 0, .drop_table_high = 0, .drops_low = nullptr, .drops_high = nullptr,
      .sweep_a = nullptr, .sweep_b = nullptr, .score_first = nullptr, .score_second = nullptr,
      .substates = r.substates, .substate_count = r.substate_count, .reactions = r.reactions,
      .reaction_count = r.reaction_count, .defeat = r.defeat, .defeat_count = r.defeat_count, .model = {},
      .defeat_anim = NoDefeatAnim, .init_own = nullptr, .init_after = nullptr, .per_pass = nullptr, .guard = nullptr,
  };
}

void BossEntry(const EnemyType& t, const EnemyStep (&routines)[4], bool banner) {
  const uint32_t o = cpu.a0;
  if (banner) {
    birch_enemy_bar_tick();
    cpu.a0 = o;
  }
  // The routine byte goes up in twos: the 4 set by BossDefeatBegin selects the third entry, the
  // defeat step.
  Dispatch(t, o, rd8(o + kRoutine), routines, 4, "routine byte");
}

bool TargetGuardsAway(uint32_t o, uint32_t target) {
  return rd8(target + kAttackId) == 14 && rd8(target + kFacing) != rd8(o + kFacing);
}

uint32_t SpawnProp(uint32_t o, uint32_t variant, int32_t dx, int32_t dz) {
  birch_obj_alloc_c();
  if (cpu.d0 != 0) return 0;
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 1);
  wr8(r + kType, 8);
  wr8(r + kVariant, variant);
  wr8(r + kSubvariant, 0);
  wr32(r + kY, 0);
  // A negative offset works by wrapping: only the low 16 bits are stored, so 100 with `dx` -32
  // gives 68.
  wr16(r + kXi, rd16(o + kXi) + uint32_t(dx));
  wr16(r + kZi, rd16(o + kZi) + uint32_t(dz));
  SetMotion(r, 0, 0, Fx(-0.296875));
  cpu.a0 = o;
  return BirchHandleOf(r);
}

uint32_t PropAt(uint32_t handle) {
  if (handle == 0) return 0;
  const uint32_t r = BirchHandleAddr(handle), first = BirchA5() + kPoolC;
  // The address must be the start of one of the pool's 30 records before its bytes are read. A
  // nonzero handle that fails these tests is counted as a bad link, while 0 just means no prop.
  const bool record = r >= first && r < first + 30 * kObjectBytes && (r - first) % kObjectBytes == 0;
  if (record && rd8(r + kStatus) != 0 && rd8(r + kType) == 8 && rd8(r + kPoolId) == kPoolIdC) return r;
  ++birch_enemy_diag.bad_links;
  return 0;
}

void StrikeProps(uint32_t o, const uint16_t* handles, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t prop = PropAt(handles[i]);
    if (prop == 0) continue;
    wr8(prop + kEffect, 1);
    wr8(prop + kHitMark, 1);
    // The hitter stored is the boss's target, not the boss itself.
    wr16(prop + kHitter, rd16(o + kTarget));
  }
}

}  // namespace birch::en
