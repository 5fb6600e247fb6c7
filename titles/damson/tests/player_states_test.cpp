// A human side's frame on two bound fighters (on their own code, scripted
// buttons): the start step and the round start's hold, the neutral and
// movement states with their tables, the return-to-neutral entries, the hit
// reactions with their stun and flights, the round-over poses and falls, and
// what a byte outside a state table does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/player/hit_reactions.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/move_states.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/round_over.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace {

constexpr uint16_t kUp = kPadUp, kDown = kPadDown, kLeft = kPadLeft, kRight = kPadRight;
std::string faults;

const FighterFrame* GroupFrame(const PlayerWork& p, int group, int sequence) {
  const auto* groups = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(
      side_routine_slots()[p.side & 1].slots[kSlotAnimationTable].get());
  return groups[group].get()[sequence].get();
}

struct States : ::testing::Test {
  PlayerWork saved[2] = {player_works[0], player_works[1]};
  GameState saved_game = game_state;
  RoundState saved_round = round_state;
  StageState saved_stage = stage_state;
  SideRoutineSlots saved_slots[2] = {side_routine_slots()[0], side_routine_slots()[1]};
  DiagnosticSink sink = GetDiagnosticSink();
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];

  States() {
    obj_pools_init();
    game_state = GameState{};
    round_state = RoundState{};
    stage_state = StageState{};
    faults.clear();
    SetDiagnosticSink([](const char* text) { faults += text; });
    Bind(a, 0, kVersionNormal, 0);
    Bind(b, 1, kVersionNormal, 1);
  }
  ~States() override {
    SetDiagnosticSink(sink);
    player_works[0] = saved[0], player_works[1] = saved[1];
    game_state = saved_game, round_state = saved_round, stage_state = saved_stage;
    side_routine_slots()[0] = saved_slots[0], side_routine_slots()[1] = saved_slots[1];
    set_cur_work(nullptr);
  }

  // A side bound to its character and standing on the ground, side 0 at x
  // 100 facing right, side 1 at 200 facing left.
  void Bind(PlayerWork& p, uint8_t side, int8_t version, uint8_t character) {
    p = PlayerWork{};
    p.side = side, p.human = 1, p.character = character;
    p.work.version = version;
    p.opponent = &player_works[side ^ 1];
    p.vitality = p.vitality_shown = 144;
    set_cur_work(&p.work);
    plr_state_start();
    p.work.x = (side == 0 ? 100 : 200) * 65536;
    p.work.y = kGroundY * 65536;
    p.work.facing = p.facing_to_opp = side == 0 ? 1 : 0;
  }
  void Rebind(PlayerWork& p, int8_t version, uint8_t character) { Bind(p, p.side, version, character); }

  // One play frame of p with `held` held (newly pressed ones among them).
  void Frame(PlayerWork& p, uint16_t held = 0, uint16_t pressed = 0) {
    p.pad_prev = p.pad_held;
    p.pad_held = uint16_t(held | pressed), p.pad_pressed = pressed;
    set_cur_work(&p.work);
    plr_state_run();
  }
  void Frames(PlayerWork& p, int n, uint16_t held = 0) {
    for (int i = 0; i < n; ++i) Frame(p, held);
  }
  void Enter(PlayerWork& p, void (*entry)()) {
    set_cur_work(&p.work);
    entry();
  }
  // The random state whose next draw mod `mod` is `want`.
  static void NextDraw(uint32_t mod, uint32_t want) {
    for (uint32_t s = 0; s < 65536; ++s) {
      game_state.rand_state = uint16_t(s);
      if (rand8() % mod == want) {
        game_state.rand_state = uint16_t(s);
        return;
      }
    }
  }
  static void NextStunAdjust(int8_t want) {
    for (uint32_t s = 0; s < 65536; ++s) {
      game_state.rand_state = uint16_t(s);
      if (kStunTable[rand8() % 32] == want) {
        game_state.rand_state = uint16_t(s);
        return;
      }
    }
  }
  static uint8_t R1(const PlayerWork& p) { return p.work.routine1; }
  static uint8_t R2(const PlayerWork& p) { return p.work.routine2; }
};

// ---- Dispatch and frame ----

TEST_F(States, TheStartStepBindsAndStartsGroupOneAndTheRoundStartsHoldOnlyAnimates) {
  EXPECT_EQ(a.work.routine0, 1);
  EXPECT_EQ(a.work.sub_index, 2);
  EXPECT_EQ(a.walk_dir, 2);
  EXPECT_EQ(a.work.frame_ptr.get(), reinterpret_cast<const uint8_t*>(GroupFrame(a, 1, 0)));
  // With the hold, a lowered vitality is not looked at and no state runs.
  game_state.flow_hold = 1;
  a.vitality = 100;
  const uint16_t timer = a.work.frame_timer;
  Frame(a, kDown);
  EXPECT_EQ(a.work.frame_timer, timer - 1);
  EXPECT_EQ(R1(a), 0);
  EXPECT_EQ(a.vitality_shown, 144);
  game_state.flow_hold = 0;
  Frame(a);
  EXPECT_EQ(R1(a), 7) << "the damage check runs again";
}

TEST_F(States, TheReturnToNeutralEntriesByVersion) {
  // NORMAL's landing entry: seven frames of the landing's recovery (the
  // entry's own frame counts), then standing neutral.
  Enter(a, plr_frame_move);
  EXPECT_EQ(R1(a), 2);
  EXPECT_EQ(R2(a), 2);
  EXPECT_EQ(a.air_state, 0);
  int frames = 1;
  for (; frames < 20 && R1(a) == 2; ++frames) Frame(a);
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(R1(a), 0);
  // DAMSON's: the buffered special is taken once, through the character's
  // check, and the cancel window closes.
  static int taken;
  taken = 0;
  Rebind(a, kVersionDamson, 0);
  slot_routine_set<SlotCheck>(side_routine_slots()[0], kSlotSpecialCheck, [] {
    ++taken;
    return uint8_t(1);
  });
  a.special_buffered = 1;
  a.cancel_window = 3;
  Enter(a, plr_frame_move);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(a.special_buffered, 0);
  EXPECT_EQ(a.cancel_window, 0);
  Enter(a, plr_frame);
  EXPECT_EQ(taken, 1);
  // NORMAL takes no buffered special.
  Rebind(a, kVersionNormal, 0);
  slot_routine_set<SlotCheck>(side_routine_slots()[0], kSlotSpecialCheck, [] {
    ++taken;
    return uint8_t(1);
  });
  a.special_buffered = 1;
  Enter(a, plr_frame);
  EXPECT_EQ(taken, 1);
  // The attack entry's cancel window.
  Rebind(a, kVersionAspen, 0);
  Enter(a, plr_attack_enter);
  EXPECT_EQ(R1(a), 5);
  EXPECT_EQ(a.cancel_window, 5);
}

TEST_F(States, TheSpecialMoveOfCharacterTenInBonusStage13TakesThePoseOnceDecided) {
  Rebind(a, kVersionDamson, 10);
  stage_state.bonus_stage = 1;
  stage_state.stage = 13;
  round_state.stage_cleared = 1;
  a.work.routine1 = 6;
  slot_routine_set<SlotState>(side_routine_slots()[0], kSlotSpecialState, [](int32_t, int32_t, WorkRecord*) {});
  Frame(a);
  EXPECT_EQ(R1(a), 6);
  round_state.round_result = 1;
  Frame(a);
  EXPECT_EQ(R1(a), 8);
  EXPECT_EQ(a.pose_kind, 0);
}

TEST_F(States, AStateByteOutsideItsTableRunsNothingAndGoesBackToNeutral) {
  const struct {
    uint8_t routine0, routine1, hit_kind;
    const char* said;
  } cases[] = {
      {3, 0, 0, "side 0: routine0 3 has no routine"},
      {1, 11, 0, "side 0: routine1 11 has no routine"},
      {1, 7, 20, "side 0: hit kind 20 is outside its table"},
  };
  for (const auto& c : cases) {
    Rebind(a, kVersionNormal, 0);
    a.work.routine0 = c.routine0;
    a.work.routine1 = c.routine1;
    a.hit_kind = c.hit_kind;
    a.work.routine2 = 1;
    Frame(a);
    EXPECT_EQ(a.work.routine0, 1) << c.said;
    EXPECT_EQ(R1(a), 0) << c.said;
    EXPECT_NE(faults.find(c.said), std::string::npos) << faults;
  }
  // A down kind past the eight flight sets.
  Rebind(a, kVersionNormal, 0);
  a.work.routine1 = 10;
  a.down_kind = 8;
  Frame(a);
  EXPECT_EQ(R1(a), 0);
  EXPECT_NE(faults.find("side 0: down kind 8 is outside its table"), std::string::npos) << faults;
}

// ---- Neutral and movement ----

TEST_F(States, WalkSpeedsAndJumpRowsByVersionAndCharacter) {
  const struct {
    int8_t version;
    uint8_t character;
    int16_t forward, back;
  } walks[] = {{kVersionNormal, 4, -768, 512}, {kVersionAspen, 4, -816, 544}, {kVersionDamson, 4, -816, 544},
               {kVersionDamson, 5, -960, 704}, {kVersionAspen, 11, -1152, 896}};
  for (const auto& w : walks) {
    Rebind(a, w.version, w.character);
    a.work.facing = a.facing_to_opp = 0;
    Frame(a);  // the neutral entry points at the pair
    const int16_t* pair = a.work.offset_table.get();
    EXPECT_EQ(pair[0], w.forward);
    EXPECT_EQ(pair[1], w.back);
    // Facing right the walk forward goes to the right.
    a.work.facing = a.facing_to_opp = 1;
    const int32_t x = a.work.x;
    Frame(a, kRight);
    EXPECT_EQ(a.work.x - x, -w.forward * 256) << int(w.version) << " " << int(w.character);
  }
  // Character 11's NORMAL forward jump, facing left (left held).
  Rebind(a, kVersionNormal, 11);
  a.work.facing = a.facing_to_opp = 0;
  Frame(a, kUp | kLeft);
  EXPECT_EQ(R1(a), 2);
  EXPECT_EQ(a.work.vx, -1280);
  EXPECT_EQ(a.work.ax, -16);
  EXPECT_EQ(a.work.vy, 3072);
  EXPECT_EQ(a.work.ay, 176);
  // ASPEN's and DAMSON's character 0 falls by 80; a straight jump (no
  // direction, or the released right) takes row 2.
  for (uint8_t released : {2, 3}) {
    Rebind(a, kVersionAspen, 0);
    a.work.facing = a.facing_to_opp = 0;
    a.work.sub_index = released;
    Frame(a, kUp);
    EXPECT_EQ(a.work.vx, 0);
    EXPECT_EQ(a.work.vy, 1824);
    EXPECT_EQ(a.work.ay, 80);
  }
}

TEST_F(States, LeftAndRightTogetherCountAsNeither) {
  set_cur_work(&a.work);
  a.work.sub_index = 1;
  a.pad_held = kLeft | kRight;
  plr_held_dir_update();
  EXPECT_EQ(a.work.sub_index, 3);
}

TEST_F(States, ACrouchReleasedOnItsSettlingFrameStaysDownUntilTheMarkerChanges) {
  Frame(a, kDown);
  ASSERT_EQ(R1(a), 1);
  for (int i = 0; i < 10 && (a.work.frame_attr & 0xFF) != 2; ++i) Frame(a, kDown);
  ASSERT_EQ(a.work.frame_attr & 0xFF, 2);
  int stayed = 0;
  while ((a.work.frame_attr & 0xFF) == 2) {
    Frame(a);
    if ((a.work.frame_attr & 0xFF) == 2) {
      EXPECT_EQ(R1(a), 1);
      EXPECT_EQ(R2(a), 0);
      ++stayed;
    }
  }
  EXPECT_GT(stayed, 0);
  EXPECT_EQ(R2(a), 1) << "standing up once the marker changed";
}

TEST_F(States, TheCrouchedTurnWithGuardWantedGuardsCrouchedThenStanding) {
  // The opponent attacks in reach; side 0 in its crouched turn lets go of
  // down and holds back.
  b.attacking = 1;
  a.opp_distance = 100;
  a.work.routine1 = 3, a.work.routine2 = 1;
  Frame(a, kLeft);
  EXPECT_EQ(R1(a), 4);
  EXPECT_EQ(R2(a), 2) << "the crouching guard";
  Frame(a, kLeft);
  EXPECT_EQ(R2(a), 0) << "the standing guard the next frame";
}

TEST_F(States, NormalsCrouchingGuardLooksAtNeitherTheRoundNorTheFacing) {
  for (int8_t version : {int8_t(kVersionNormal), int8_t(kVersionDamson)}) {
    Rebind(a, version, 0);
    b.attacking = 1;
    a.opp_distance = 100;
    a.work.routine1 = 4, a.work.routine2 = 2;
    round_state.round_result = 2;
    Frame(a, kDown | kLeft);
    EXPECT_EQ(R1(a), version == kVersionNormal ? 4 : 9) << int(version);
    round_state.round_result = 0;
  }
}

TEST_F(States, TheGuardAgainstCharacter8sFrame113AndTheShotThreat) {
  Rebind(a, kVersionDamson, 0);
  Rebind(b, kVersionDamson, 8);
  b.attacking = 1;
  a.opp_distance = 50;
  b.work.frame_attr = 0x71;
  b.work.facing = 1;
  set_cur_work(&a.work);
  for (const auto& c : {std::pair{103, true}, std::pair{104, false}}) {
    b.work.x = a.work.x + c.first * 65536;
    a.pad_held = kRight;
    EXPECT_EQ(plr_guard_wanted(), c.second) << c.first;
  }
  // Shots: ASPEN's and DAMSON's by the shot's direction; NORMAL's at 224.
  b.attacking = 0;
  WorkRecord* shot = shot_alloc();
  ASSERT_NE(shot, nullptr);
  shot->active = 1;
  b.shot = shot;
  const struct {
    int8_t version;
    int dx;
    uint8_t shot_facing;
    bool threat;
  } shots[] = {{kVersionDamson, 224, 0, true},  {kVersionDamson, 225, 0, false}, {kVersionDamson, 113, 1, false},
               {kVersionDamson, 112, 1, true},  {kVersionNormal, 224, 1, true},  {kVersionNormal, -224, 1, true},
               {kVersionNormal, 225, 0, false}};
  for (const auto& s : shots) {
    a.work.version = s.version;
    shot->x = a.work.x + s.dx * 65536;
    shot->facing = s.shot_facing;
    EXPECT_EQ(plr_shot_threat(), s.threat) << int(s.version) << " " << s.dx;
  }
}

TEST_F(States, CharacterFivesWallJumpAboveY103AndNotAgainWithinNineFrames) {
  Rebind(a, kVersionNormal, 5);
  a.work.routine1 = 2, a.work.routine2 = 1;
  a.work.y = 120 * 65536;
  a.work.vx = -300, a.work.vy = 500, a.work.ay = 0, a.work.ax = 0;
  a.wall_contact = 1;
  Frame(a, kRight);
  ASSERT_EQ(R2(a), 4);
  EXPECT_EQ(a.work.facing, 0);
  Frames(a, 6, kRight);
  EXPECT_EQ(R2(a), 1);
  EXPECT_EQ(a.work.vx, 1024);
  EXPECT_EQ(a.work.vy, 1536);
  EXPECT_EQ(a.wall_jump_delay, 9);
  // Against the side again at once: no wall jump for nine frames.
  a.work.vy = 500, a.work.ay = 0;
  for (int i = 0; i < 9; ++i) {
    a.work.y = 120 * 65536;
    Frame(a, kRight);
    EXPECT_EQ(R2(a), 1) << i;
  }
  a.work.y = 120 * 65536;
  Frame(a, kRight);
  EXPECT_EQ(R2(a), 4);
}

// ---- Reactions and stun ----

TEST_F(States, StunReachesDizzinessAt30ForNormalAnd31ForAspenAndDamson) {
  const struct {
    int8_t version;
    int16_t before;
    bool due;
  } cases[] = {{kVersionNormal, 23, false}, {kVersionNormal, 24, true},
               {kVersionAspen, 26, false},  {kVersionAspen, 27, true}};
  for (const auto& c : cases) {
    // A level-0 standard hit: NORMAL 6 points, ASPEN 4.
    Rebind(a, c.version, 0);
    a.stun_points = c.before;
    a.hit_kind_in = 0, a.hit_level_in = 0;
    NextStunAdjust(0);
    set_cur_work(&a.work);
    plr_reaction_start(120);
    EXPECT_EQ(a.stun_due != 0, c.due) << int(c.version) << " " << c.before;
  }
}

TEST_F(States, StunByAttributeAndKind) {
  // ASPEN's attribute 26 adds 31 points and 120 frames.
  Rebind(a, kVersionAspen, 0);
  a.hit_attr = 26;
  NextStunAdjust(0);
  set_cur_work(&a.work);
  plr_reaction_start(100);
  EXPECT_EQ(a.stun_due, 1);
  // DAMSON's pair 5 gives way to pair 11 while stun_shift is set.
  for (int16_t shift : {0, 1}) {
    Rebind(a, kVersionDamson, 0);
    game_state.stun_shift = shift;
    a.hit_attr = 16 + 5;
    NextStunAdjust(0);
    set_cur_work(&a.work);
    plr_reaction_start(100);
    EXPECT_EQ(a.stun_timer, shift != 0 ? 120 : 60);
    EXPECT_EQ(a.stun_points, shift != 0 ? 11 : 1);
  }
  // Guarded kinds 3 and 4 add nothing.
  for (uint8_t kind : {3, 4}) {
    Rebind(a, kVersionNormal, 0);
    a.hit_kind_in = kind;
    set_cur_work(&a.work);
    plr_reaction_start(100);
    EXPECT_EQ(a.stun_points, 0);
    EXPECT_EQ(a.stun_timer, 0);
  }
}

TEST_F(States, ThePushBackOfEachLevelAndAgainstASideTheAttackerMoves) {
  for (uint8_t level : {0, 1, 2}) {
    for (bool against : {false, true}) {
      Rebind(a, kVersionNormal, 0);
      Rebind(b, kVersionNormal, 1);
      b.hit_kind_in = 0, b.hit_level_in = level, b.hit_from = 1;  // pushed right
      b.vitality = 130;
      b.wall_contact = against ? 2 : 0;
      b.hit_stop = 3;
      const int32_t bx = b.work.x, ax = a.work.x;
      Frame(b);  // the reaction starts
      int moves = 0;
      for (int i = 0; i < 60 && R1(b) == 7; ++i) {
        const int32_t before = against ? a.work.x : b.work.x;
        Frame(b);
        if ((against ? a.work.x : b.work.x) != before) ++moves;
      }
      const int want = level == 0 ? 11 : level == 1 ? 16 : 20;
      EXPECT_EQ(moves, want) << int(level) << " " << against;
      const int total = level == 0 ? 30 : level == 1 ? 54 : 78;
      if (against) {
        EXPECT_EQ(b.work.x, bx);
        EXPECT_EQ(a.work.x, ax - total * 65536);
      } else {
        EXPECT_EQ(b.work.x, bx + total * 65536);
      }
    }
  }
}

// A computer side pushed back in a guard reaction takes its guard by the
// attacker's frame type: standing (kind 3) it crouches for the low types,
// crouched (kind 4) it stands for those from above, else it keeps its
// guard; a human's guard follows down alone.
TEST_F(States, AComputersGuardWhilePushedFollowsTheAttackersFrameType) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const struct {
    uint8_t kind, type;
    bool human;
    int group;
  } cases[] = {
      {3, 4, false, 16},  {3, 5, false, 16},  {3, 56, false, 16}, {3, 6, false, 15}, {3, 3, false, 15},
      {4, 6, false, 15},  {4, 17, false, 15}, {4, 24, false, 15}, {4, 4, false, 16}, {4, 56, false, 16},
      {3, 4, true, 15},   {4, 6, true, 15},
  };
  static uint8_t attacker_frame[kFrameBytes];  // a 32-bit reference reaches static data
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson, 0);
    Rebind(b, kVersionDamson, 1);
    b.human = c.human ? 1 : 0;
    attacker_frame[23] = c.type;
    a.work.frame_ptr = attacker_frame;
    b.hit_kind_in = c.kind, b.hit_level_in = 1, b.hit_from = 1;
    b.vitality = 130;
    Frame(b);  // the reaction starts
    // Mid-push: each frame of the push makes the choice again.
    for (int i = 0; i < 8 && R1(b) == 7; ++i) Frame(b);
    const auto* groups = static_cast<const Groups*>(side_routine_slots()[1].slots[kSlotAnimationTable].get());
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(R1(b), 7) << int(c.kind) << " " << int(c.type);
    EXPECT_EQ(b.work.frame_ptr.get(), reinterpret_cast<const uint8_t*>(groups[c.group].get()[1].get()))
        << "kind " << int(c.kind) << " type " << int(c.type) << (c.human ? " human" : "");
  }
}

TEST_F(States, TheArmourBreaksAfterEightHitsOnADrawOf5Or13) {
  Rebind(a, kVersionNormal, 11);
  ASSERT_NE(a.extra_part, 0);
  set_cur_work(&a.work);
  for (int i = 0; i < 8; ++i) {
    plr_reaction_start(140);
    EXPECT_NE(a.extra_part, 0);
  }
  EXPECT_EQ(a.armour_count, 8);
  // Without stun (no reaction) the armour's draw is the hit's only one.
  a.no_reaction = 1;
  NextDraw(16, 6);
  plr_reaction_start(140);
  EXPECT_NE(a.extra_part, 0) << "a draw of 6 keeps it";
  a.no_reaction = 1;
  NextDraw(16, 13);
  plr_reaction_start(140);
  EXPECT_EQ(a.extra_part, 0);
}

TEST_F(States, AKnockDownWhoseDamageTakesTheVitalityBelowZeroKnocksOutOnLanding) {
  b.vitality = b.vitality_shown = 10;
  b.damage_extra = 20;
  b.down_kind = 0;
  b.hit_from = 1;
  b.work.routine1 = 10;
  for (int i = 0; i < 300 && b.work.routine0 == 1; ++i) Frame(b);
  EXPECT_EQ(b.work.routine0, 2);
  EXPECT_EQ(R1(b), 1);
  EXPECT_LT(b.vitality, 0);
  // The finished player lies, pose_done set.
  Frames(b, 2);
  EXPECT_EQ(b.pose_done, 1);
}

TEST_F(States, AFlyingPlayerSticksToTheEdgeTwelveFramesOncePerFlight) {
  b.hit_kind_in = 9, b.hit_level_in = 1, b.hit_from = 1;
  b.vitality = 100;
  b.wall_contact = 2;
  Frame(b);  // the reaction starts
  int stuck = 0;
  for (int i = 0; i < 200 && R1(b) == 7 && R2(b) <= 1; ++i) {
    const int32_t x = b.work.x, y = b.work.y;
    const bool sticking = b.wall_stick != 0;
    Frame(b);
    if (sticking && b.work.x == x && b.work.y == y) ++stuck;
  }
  EXPECT_EQ(stuck, 12);
}

TEST_F(States, AHitAfterTheRoundIsWonLeavesVitalityZeroAndAPlainReaction) {
  round_state.round_result = 1;
  a.vitality = -5;
  Frame(a);
  EXPECT_EQ(a.work.routine0, 1);
  EXPECT_EQ(R1(a), 7);
  EXPECT_EQ(a.vitality, 0);
  EXPECT_EQ(a.vitality_shown, 0);
}

TEST_F(States, NormalQuirksBonusVitalityAndCharacter2sKind13) {
  // A NORMAL fighter hit in a bonus stage keeps its vitality up to the
  // lowest bit and still reacts.
  stage_state.bonus_stage = 1;
  a.vitality = 100;
  Frame(a);
  EXPECT_EQ(a.vitality, 144 ^ 1);
  EXPECT_EQ(R1(a), 7);
  stage_state.bonus_stage = 0;
  // Kind 13 of a NORMAL character 2 becomes 14.
  Rebind(b, kVersionNormal, 2);
  b.hit_kind_in = 13;
  b.vitality = 100;
  Frame(b);
  Frame(b);
  EXPECT_EQ(b.hit_kind, 14);
}

TEST_F(States, TheKnockOutFallsByKindAndKind19FallsPlainly) {
  const struct {
    uint8_t kind, fall;
  } cases[] = {{0, 0}, {11, 0}, {12, 2}, {13, 3}, {14, 4}, {15, 5}, {16, 0}, {17, 6}, {18, 6}, {19, 0}};
  for (const auto& c : cases) {
    Rebind(a, kVersionNormal, 0);
    a.hit_kind_in = c.kind;
    a.vitality = -1;
    set_cur_work(&a.work);
    plr_damage_check();
    EXPECT_EQ(a.work.routine0, 2) << int(c.kind);
    EXPECT_EQ(R1(a), c.fall) << int(c.kind);
  }
}

// A flight whose fall pose is 1 or 2 (the reactions of hit kinds 12 and
// 17, the knock-out falls 2 and 6) starts on that special flight frame and
// holds it in the air; the others start their fall animation.
TEST_F(States, AFlightWithAFallPoseStartsOnItsSpecialFrame) {
  ASSERT_NE(move_special_flight(1), nullptr);
  ASSERT_NE(move_special_flight(1), move_special_flight(2));
  EXPECT_EQ(move_special_flight(0), nullptr);
  const struct {
    uint8_t kind;
    bool knock_out;
    int pose;
  } cases[] = {{12, false, 1}, {17, false, 2}, {9, false, 0}, {12, true, 1}, {17, true, 2}, {0, true, 0}};
  for (const auto& c : cases) {
    Rebind(b, kVersionDamson, 1);
    b.hit_kind_in = c.kind, b.hit_level_in = 1, b.hit_from = 1;
    b.vitality = c.knock_out ? -1 : 100;
    for (int i = 0; i < 8 && b.flying == 0; ++i) Frame(b);
    ASSERT_EQ(b.flying, 1) << int(c.kind) << " " << c.knock_out;
    EXPECT_EQ(b.fall_pose, c.pose) << int(c.kind) << " " << c.knock_out;
    const uint8_t* special = move_special_flight(c.pose);
    if (c.pose != 0) {
      EXPECT_EQ(b.work.frame_ptr.get(), special) << int(c.kind) << " " << c.knock_out;
      Frames(b, 4);
      EXPECT_EQ(b.work.frame_ptr.get(), special) << "held in the air";
    } else {
      EXPECT_NE(b.work.frame_ptr.get(), move_special_flight(1));
      EXPECT_NE(b.work.frame_ptr.get(), move_special_flight(2));
    }
  }
}

// ---- Poses and knock-out ----

TEST_F(States, AKnockOutFallSetsPoseDoneOnlyOnceTheSlideStops) {
  b.vitality = -1;
  b.hit_from = 1;
  Frame(b);
  ASSERT_EQ(b.work.routine0, 2);
  bool slid = false;
  for (int i = 0; i < 300 && b.pose_done == 0; ++i) {
    EXPECT_FALSE(slid && b.flying == 0) << "pose_done follows the stop at once";
    Frame(b);
    if (b.work.routine3 == 5) slid = true;
  }
  EXPECT_TRUE(slid);
  EXPECT_EQ(b.pose_done, 1);
  EXPECT_EQ(b.flying, 0);
}

TEST_F(States, TheKnockOutVoiceIs67And69ForCharacter5) {
  for (const auto& c : {std::pair{uint8_t(0), 67}, std::pair{uint8_t(5), 69}}) {
    Rebind(b, kVersionNormal, c.first);
    b.vitality = -1;
    Frame(b);
    sound_requests.code = 0;
    Frame(b);  // the fall's launch
    EXPECT_EQ(sound_requests.code, c.second) << int(c.first);
  }
}

TEST_F(States, AWinnerInTheAirFallsLandsThenPoses) {
  a.work.y = 90 * 65536;
  a.work.routine1 = 2, a.work.routine2 = 1;
  a.work.vy = 0, a.work.ay = 72;
  round_state.round_result = 1;
  bool landed = false;
  for (int i = 0; i < 200 && a.pose_done == 0; ++i) {
    Frame(a);
    if (R1(a) == 8) {
      EXPECT_TRUE(landed || a.work.y_int() <= kGroundY) << i;
    }
    if (a.work.y_int() <= kGroundY) landed = true;
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(R1(a), 8);
  EXPECT_EQ(a.pose_done, 1);
  EXPECT_EQ(round_state.win_pose, 1);
}

TEST_F(States, TheDrawPoseTakesNoAirTestInItsFirstStep) {
  round_state.round_result = 255;
  a.work.y = 90 * 65536;
  set_cur_work(&a.work);
  plr_round_over_enter();
  EXPECT_EQ(a.pose_kind, 2);
  Frame(a);
  EXPECT_EQ(R1(a), 9) << "no fall from the draw pose's first step";
  Frame(a);
  EXPECT_EQ(R1(a), 2) << "its second step falls";
}

TEST_F(States, Character8sFallGoesWithoutItsAttachedWorkWhenTheSmallWorksAreTaken) {
  Rebind(a, kVersionNormal, 8);
  for (SmallWork* w = small_alloc(); w != nullptr; w = small_alloc()) w->active = 1;
  a.colour_word = 1;
  a.vitality = -1;
  Frame(a);
  Frame(a);
  EXPECT_EQ(a.work.attached[0].get(), nullptr);
  EXPECT_EQ(a.work.palette, 1);
}

}  // namespace
