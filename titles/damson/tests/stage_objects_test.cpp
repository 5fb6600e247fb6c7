// Stage objects against the fighters: a car's boxes struck and broken, the
// break bonus, shots, guarded hits, destructible and striking objects and
// a flying object caught.
#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/effects/stage_objects.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// Module data (every address a work keeps lies below 4 GB).
struct Fixture {
  // The records below hold pointers into this struct's own arrays, so clearing it also clears
  // those pointers. Car, Fighter and the tests have to set them again afterwards.
  WorkRecord object;
  WorkRecord shot;
  // One byte per box slot, each the number of a record in the matching table. 0 switches the slot
  // off and 1 picks the one record filled in here.
  std::array<uint8_t, 24> object_frame;
  std::array<uint8_t, 24> fighter_frame;
  std::array<uint8_t, 24> shot_frame;
  // Record 0 of every table is never named (index 0: no box).
  std::array<uint8_t, 8> upper, middle, lower;
  std::array<uint8_t, 8> push;
  // Two records of 12 bytes each. Only the second is written, since record 0 cannot be picked.
  std::array<uint8_t, 24> attack;
  std::array<uint8_t, 24> object_attack;
};
Fixture g;

constexpr int kUpper = kFrameBody, kAttack = kFrameAttack, kPush = kFramePush;
constexpr int kAttackBytes = 12;

class StageObjectTest : public ::testing::Test {
 protected:
  // The order matters: all shared state is cleared first, then the boxes, the car and the fighter
  // are written into it. A later clear would wipe the pointers that Car and Fighter store.
  StageObjectTest() {
    obj_pools_init();
    g = Fixture{};
    effect_state = EffectState{};
    damsontest::ResetGameRecords();
    sound_requests = SoundRequests{};
    object_effects = ObjectEffects{};
    for (PlayerWork& p : player_works) p = PlayerWork{};
    // A car at x 140: three body boxes one above the other.
    Box(g.upper, 0, 50, 40, 10);
    Box(g.middle, 0, 30, 40, 10);
    Box(g.lower, 0, 10, 40, 10);
    Box(g.push, 0, 30, 40, 30);
    // The upper, middle and lower boxes sit in consecutive frame bytes, in the same order as
    // box_vitality[0] to [2].
    g.object_frame[kUpper] = g.object_frame[kUpper + 1] = g.object_frame[kUpper + 2] = 1;
    g.object_frame[kPush] = 1;
    Car(6);
    // Side 0's fighter at x 100 with an attack reaching the upper box.
    Fighter(0, 100);
    // The attack lies 30 ahead of a fighter at x 100 who faces right, so it is centred at x 130,
    // within the car's upper box around x 140.
    Attack(g.attack, 30, 45, 10, 8, /*id*/ 1, /*level*/ 2);
    g.fighter_frame[kAttack] = 1;
    g.fighter_frame[kPush] = 1;
    player_works[0].work.frame_ptr = g.fighter_frame.data();
    player_works[0].work.char_tables[kBoxAttack] = g.attack.data();
    player_works[0].work.char_tables[kBoxPush] = g.push.data();
    // stage_obj_run is called without an argument, so the object under test is handed over through
    // this pointer.
    Scratch().stage_work = &g.object;
  }
  static void Box(std::array<uint8_t, 8>& t, int x, int y, int hw, int hh) {
    t[4] = uint8_t(x), t[5] = uint8_t(y), t[6] = uint8_t(hw), t[7] = uint8_t(hh);
  }
  static void Attack(std::array<uint8_t, 24>& t, int x, int y, int hw, int hh, uint8_t id, uint8_t level) {
    uint8_t* r = t.data() + kAttackBytes;
    r[0] = uint8_t(x), r[1] = uint8_t(y), r[2] = uint8_t(hw), r[3] = uint8_t(hh);
    r[kAtkStrength] = 3;
    r[kAtkHitId] = id;
    r[kAtkSound] = 40;
    r[kAtkHitLevel] = level;
  }
  // Changing only the id turns the same lingering box into a new attack, because an object ignores
  // an id it has already taken.
  static void SetId(uint8_t id) { g.attack[kAttackBytes + kAtkHitId] = id; }
  // The routine number selects the behaviour: the tests use 6 for the car with boxes, 9 for the
  // destructible object, 5 for reactions and 4 for the striking one. Hit ids, counters and
  // sub_index are left as they were, so a test that calls this in a loop must reset those itself.
  static void Car(uint8_t routine) {
    WorkRecord& o = g.object;
    o.active = 1;
    o.routine_no = routine;
    // Positions keep whole pixels in the upper 16 bits.
    o.x = 140 << 16;
    o.frame_ptr = g.object_frame.data();
    o.char_tables[kBoxBody1 + 0] = g.upper.data();
    o.char_tables[kBoxBody1 + 1] = g.middle.data();
    o.char_tables[kBoxBody1 + 2] = g.lower.data();
    o.char_tables[kBoxPush] = g.push.data();
    o.char_tables[kBoxAttack] = g.object_attack.data();
    // Both kinds of vitality are set because the car is judged box by box, while the other
    // routines use the single vitality.
    o.box_vitality[0] = o.box_vitality[1] = o.box_vitality[2] = 4;
    o.vitality = 4;
  }
  static void Fighter(int side, int x) {
    PlayerWork& p = player_works[side];
    p.work.active = 1;
    p.in_play = 2;
    p.work.x = x << 16;
    p.work.facing = 1;  // to the right
    p.human = 1;
    p.side = uint8_t(side);
    p.vitality = 100;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) stage_obj_run();
  }
};

TEST_F(StageObjectTest, ALingeringAttackDamagesOneBoxOnceAndANewIdAgain) {
  Frames(5);
  // Five frames of contact cost 3 once, not five times: the id stored in last_hit_id[0] makes the
  // later frames pass without effect.
  EXPECT_EQ(g.object.box_vitality[0], 4 - 3);
  EXPECT_EQ(g.object.box_vitality[1], 4);
  EXPECT_EQ(g.object.last_hit_id[0], 1);
  EXPECT_EQ(g.object.hit_level, 2);
  EXPECT_EQ(player_works[0].hit_stop, 14);
  EXPECT_EQ(sound_requests.code, 51);
  EXPECT_EQ(player_works[0].bonus_points, kScoreTable[1]) << "a box that holds pays bonus entry 1";
  SetId(2);
  Frames(3);
  // 1 - 3 would be -2, but a broken box is held at -1. The two further frames with id 2 add no
  // second break.
  EXPECT_EQ(g.object.box_vitality[0], -1) << "not below -1";
  EXPECT_EQ(g.object.break_count, 1);
  // No attack box: the id is forgotten, and the same id hits again.
  g.fighter_frame[kAttack] = 0;
  Frames(1);
  EXPECT_EQ(g.object.last_hit_id[0], 0);
}

TEST_F(StageObjectTest, TheBreakBonusGrowsWithEachBrokenBox) {
  // Entries of kScoreTable by break: 3 for breaks 1 to 3, 4 for breaks 4 to 9, 5 for breaks 10 and
  // 11, and 17 from break 12 on.
  const std::array<uint8_t, 16> expected = {3, 3, 3, 4, 4, 4, 4, 4, 4, 5, 5, 17, 17, 17, 17, 17};
  for (size_t i = 0; i < expected.size(); ++i) {
    // Vitality 0 still counts as standing, so the next hit takes it below zero and breaks it. Left
    // at -1, the box would only give a guarded hit.
    g.object.box_vitality[0] = 0;
    // The id alternates between 1 and 2, so each frame brings an attack the box has not just
    // taken.
    SetId(uint8_t(1 + (i & 1)));
    const uint32_t before = player_works[0].bonus_points;
    Frames(1);
    EXPECT_EQ(player_works[0].bonus_points - before, kScoreTable[expected[i]]) << "break " << i + 1;
  }
  // Sixteen breaks leave the count at 14, where it stops. Entry 17 is reached before that, so the
  // cap does not change the bonus.
  EXPECT_EQ(g.object.break_count, 14);
}

TEST_F(StageObjectTest, AShotThatBreaksABoxIsSpentAndScoresForItsOwner) {
  // Side 0's own attack is switched off, which leaves the shot as the only thing that can strike
  // the car.
  g.fighter_frame[kAttack] = 0;
  player_works[1] = PlayerWork{};
  Fighter(1, 300);
  g.shot.active = 1;
  // The shot stands where side 0's fighter stands and borrows the same attack table, so it reaches
  // the upper box. Its owner at x 300 plays no part in the contact.
  g.shot.x = 100 << 16;
  g.shot.facing = 1;
  g.shot.frame_ptr = g.shot_frame.data();
  g.shot.char_tables[kBoxAttack] = g.attack.data();
  g.shot_frame[kAttack] = 1;
  player_works[1].shot = &g.shot;
  // One hit is enough: 1 - 3 falls below zero, so the first break pays entry 3.
  g.object.box_vitality[0] = 1;
  Frames(1);
  EXPECT_EQ(g.shot.vitality, -2);
  EXPECT_EQ(g.object.box_vitality[0], -1);
  // Shots have their own remembered id per side, indexed by the owner and kept apart from
  // last_hit_id.
  EXPECT_EQ(g.object.shot_last_hit_id[1], 1);
  EXPECT_GT(player_works[1].score, 0u);
  EXPECT_EQ(player_works[0].score, 0u);
  EXPECT_EQ(player_works[1].bonus_points, kScoreTable[3]);
  // A side without an active shot forgets its shot's id.
  g.shot.active = 0;
  Frames(1);
  EXPECT_EQ(g.object.shot_last_hit_id[1], 0);
}

TEST_F(StageObjectTest, GuardedHitsCountNothing) {
  struct Case {
    int16_t unbreakable;
    uint8_t no_break;
    int16_t box;
  };
  // The three ways a hit is guarded: the unbreakable flag, the no_break flag, and a box that is
  // already broken.
  for (const Case& c : {Case{1, 0, 4}, Case{0, 1, 4}, Case{0, 0, -1}}) {
    // The effects of the case before freed; the fighters kept.
    const PlayerWork fighter = player_works[0];
    obj_pools_init();
    player_works[0] = fighter;
    g.object.box_vitality[0] = c.box;
    // Without this the id left by the case before would make the same attack count as already
    // taken, and nothing would happen at all.
    g.object.last_hit_id[0] = 0;
    g.object.break_count = 0;
    game_state.unbreakable = c.unbreakable;
    game_state.no_break = c.no_break;
    player_works[0].score = player_works[0].bonus_points = 0;
    Frames(1);
    EXPECT_EQ(sound_requests.code, 114);
    EXPECT_EQ(g.object.box_vitality[0], c.box);
    EXPECT_EQ(g.object.break_count, 0);
    EXPECT_EQ(player_works[0].score, 0u);
    EXPECT_EQ(player_works[0].bonus_points, 0u);
    EXPECT_EQ(g.object.last_hit_id[0], 1) << "the attack is spent all the same";
    int sparks = 0, shakes = 0;
    // Exactly one spark and one shake must be live. The pools were emptied for this case, so
    // effects from earlier cases cannot add to the sums.
    for (const WorkRecord& w : effect_slots.works) {
      sparks += w.active != 0 && w.routine_no == kHitSparkRow && w.kind == 3;
      shakes += w.active != 0 && w.routine_no == kEffShake;
    }
    EXPECT_EQ(sparks, 1);
    EXPECT_EQ(shakes, 1);
  }
}

TEST_F(StageObjectTest, ADestructibleObjectIsDestroyedBelowZeroAndCountedOnce) {
  Car(9);
  // 3 - 3 = 0 leaves the object standing and pays entry 1. Only the next hit, which goes below
  // zero, destroys it and pays entry 4.
  g.object.vitality = 3;  // level 2 takes 3
  Frames(1);
  EXPECT_EQ(g.object.vitality, 0);
  EXPECT_EQ(g.object.active, 1);
  EXPECT_EQ(player_works[0].bonus_points, kScoreTable[1]);
  SetId(2);
  Frames(1);
  EXPECT_EQ(g.object.vitality, -1);
  EXPECT_EQ(g.object.active, 2);
  EXPECT_EQ(sound_requests.code, 50);
  EXPECT_EQ(effect_state.wreck_count[0], 1);
  EXPECT_EQ(effect_state.wreck_flash[0], 60);
  // The id differs from the last one taken, so a standing object would be hit again. The wreck
  // must ignore it and pay nothing more.
  SetId(1);
  Frames(3);
  EXPECT_EQ(effect_state.wreck_count[0], 1);
  EXPECT_EQ(player_works[0].bonus_points, kScoreTable[1] + kScoreTable[4]);
}

TEST_F(StageObjectTest, AnObjectWithReactionsRunsItsHitOrBrokenEffect) {
  struct Case {
    int16_t vitality;
    uint8_t anim;
    uint8_t no_break;
    int hits, broken;
  };
  // In turn: 5 - 3 = 2 survives and runs the hit effect; 1 - 3 is held at -1 and runs the broken
  // effect; the same loss with sub_index 0 runs the hit effect instead; with no_break neither
  // runs, yet vitality still drops, unlike a car's box.
  for (const Case& c : {Case{5, 2, 0, 1, 0}, Case{1, 2, 0, 0, 1}, Case{1, 0, 0, 1, 0}, Case{1, 2, 1, 0, 0}}) {
    Car(5);
    g.object.vitality = c.vitality;
    g.object.sub_index = c.anim;
    g.object.last_hit_id[0] = 0;
    game_state.no_break = c.no_break;
    object_effects = ObjectEffects{};
    Frames(1);
    EXPECT_EQ(object_effects.hits, c.hits);
    EXPECT_EQ(object_effects.broken, c.broken);
    EXPECT_EQ(g.object.vitality, std::max(-1, c.vitality - 3));
  }
}

TEST_F(StageObjectTest, AStrikingObjectHitsAFighterOnceInItsTime) {
  Car(4);
  g.fighter_frame[kAttack] = 0;
  // The object's attack reaches the fighter's body.
  g.object_frame[kAttack] = 1;
  // Facing left, the attack is centred at 140 - 40 = 100, the fighter's own x.
  Attack(g.object_attack, 40, 20, 10, 20, 1, 3);  // the car faces left
  // The constructor gives the fighter no body box, so the car's upper box table is lent to him.
  // Without it the object would have nothing to hit.
  player_works[0].work.char_tables[kBoxBody1 + 0] = g.upper.data();
  g.fighter_frame[kUpper] = 1;
  g.object.reaction_facing = 1;
  Frames(1);
  PlayerWork& p = player_works[0];
  EXPECT_EQ(p.vitality, 99);
  EXPECT_EQ(p.object_hit_timer, 120);
  EXPECT_EQ(p.object_hit_flag, 1);
  EXPECT_EQ(p.hit_kind_in, 12);
  EXPECT_EQ(p.hit_from, 1);
  EXPECT_EQ(p.hit_level_in, 3);
  Frames(5);
  EXPECT_EQ(p.vitality, 99) << "refused while the object-hit timer runs";
  struct Refusal {
    uint8_t freeze, human_only, version, guard;
  };
  for (const Refusal& r : {Refusal{1, 0, 0, 0}, Refusal{0, 1, 0, 0}, Refusal{0, 0, 2, 1}}) {
    // With the timer cleared and vitality set afresh, only the condition of the case can refuse
    // the hit. The last case needs version 2 and the guard flag together.
    p.object_hit_timer = 0;
    p.vitality = 50;
    game_state.freeze = r.freeze;
    game_state.human_only = r.human_only;
    p.work.version = r.version;
    game_state.version_guard = r.guard;
    Frames(1);
    EXPECT_EQ(p.vitality, 50);
  }
}

TEST_F(StageObjectTest, AFlyingObjectIsCaughtByAFighterPushingAgainstIt) {
  WorkRecord& o = g.object;
  o.routine_no = 1;
  o.vitality = 1;
  // Side 1 is marked human but is never placed or set pushing. It still receives the score when
  // side 0 makes the catch.
  player_works[1].human = 1;
  EXPECT_EQ(stage_obj_react(&o), 0) << "no push state";
  player_works[0].push_state = 0xFF;
  EXPECT_EQ(stage_obj_react(&o), 1);
  EXPECT_EQ(o.vitality, 0);
  EXPECT_EQ(o.hit_stop, 6);
  EXPECT_EQ(player_works[0].catch_byte, 6);
  EXPECT_EQ(sound_requests.code, 51);
  EXPECT_EQ(player_works[0].score, kScoreTable[4]);
  EXPECT_EQ(player_works[1].score, kScoreTable[4]) << "both sides score";
  o.routine_no = 8;
  EXPECT_EQ(stage_obj_react(&o), 0) << "a routine without a reaction";
}

}  // namespace
