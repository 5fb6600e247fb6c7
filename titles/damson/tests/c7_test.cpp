// Character 7 on two bound fighters: the throw test, the slide (off a
// vanished stage object too) and the
// dive, the hold throw's time, the commands' completion and what blocks
// them, the shot and burst moves with their shots, DAMSON's teleport,
// NORMAL's random move and its moves that skip the hit stop, the victory's
// float and the shared shot words.
#include <gtest/gtest.h>

#include <vector>

#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c6_c7_pictures.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/fighter_sides.h"
#include "tools/damson_data/banks.h"

namespace {

constexpr uint16_t kPlusX = kPadRight, kMinusX = kPadLeft, kDown = kPadDown, kUp = kPadUp;
constexpr uint16_t kWP = 0x80, kMP = 0x10, kSP = 0x04, kWK = 0x40, kMK = 0x20, kSK = 0x08;
void (*const kInits[3])() = {fgt_n7_init, fgt_a7_init, fgt_d7_init};

struct C7 : fightertest::CharacterSides {
  C7() : CharacterSides(7, kInits) {}
  C7CommandRecord& Cmd(int n) { return n == 1 ? c7_area(a).c7_cmd1 : c7_area(a).c7_cmd0; }
  int8_t Move() { return c7_area(a).c7_move; }  // the same byte in every order
  // The shots' frame: every active shot runs its word.
  static void Shots() { shot_run_all(); }
  // a's shot move or burst move up to the frame its shot leaves.
  void CommandMove(int8_t move, uint8_t strength) {
    a.work.routine1 = 6, a.work.routine2 = a.work.routine3 = 0;
    a.attack_strength = strength;
    c7_area(a).c7_move = move;
  }
  WorkRecord* FireShot(int8_t move, uint8_t strength) {
    CommandMove(move, strength);
    for (int i = 0; i < 40 && a.shot.get() == nullptr; ++i) Frame();
    return a.shot.get();
  }
};

TEST_F(C7, OnlyAStandingMediumOrStrongPunchWithAHorizontalDirectionThrows) {
  const struct {
    uint16_t held, pressed;
    bool throws;
    uint8_t seq;
  } cases[] = {{kPlusX, kMP, true, 0}, {kMinusX, kSP, true, 1}, {0, kMP, false, 2},
               {kPlusX, kWP, false, 0}, {kPlusX, kMK, false, 5}, {kUp, kMP, false, 2}};
  for (const auto& c : cases) {
    Rebind(kVersionAspen);
    a.opp_distance = 30;
    Pads(a, c.held, c.pressed);
    ASSERT_EQ(fgt_c7_stand_attack_check(), 1);
    EXPECT_EQ(a.attack_kind == 3, c.throws) << c.held << " " << c.pressed;
    EXPECT_EQ(a.attack_seq, c.seq) << c.held << " " << c.pressed;
  }
}

// Run from the check: the sequence's frames and the pixels it glides.
TEST_F(C7, ASlideGlidesItsStrengthsDistance) {
  const struct {
    uint16_t button;
    int pixels;
  } cases[] = {{kWK, 55}, {kMK, 78}, {kSK, 105}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    a.opp_distance = 200;
    Pads(a, kDown, c.button);
    ASSERT_EQ(fgt_c7_crouch_attack_check(), 1);
    ASSERT_TRUE(c7_is_slide(a.attack_seq));
    Attack(1, true, a.attack_seq);
    const int32_t x0 = a.work.x;
    for (int i = 0; i < 80 && a.work.routine1 == 5; ++i) {
      Pads(a, kDown, 0);
      fgt_c7_attack_run(0, 0, nullptr);
    }
    EXPECT_EQ((a.work.x - x0) >> 16, c.pixels) << c.button;
  }
}

// A slide that landed on a stage object falls once the object is gone
// from under it, tested in every fourth frame (frame count plus side).
TEST_F(C7, ASlideFallsOffAVanishedStageObjectOnItsFourthFrames) {
  const struct {
    uint8_t landed, hold;
    uint32_t frame_count;
    bool falls;
  } cases[] = {{1, 0, 8, true}, {1, 0, 9, false}, {1, 1, 8, false}, {0, 0, 8, false}};
  const uint32_t frame_count = flow_state.frame_count;
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    a.opp_distance = 200;
    Pads(a, kDown, kSK);
    ASSERT_EQ(fgt_c7_crouch_attack_check(), 1);
    Attack(1, true, a.attack_seq);
    for (int i = 0; i < 20 && a.work.routine2 != 2; ++i) fgt_c7_attack_run(0, 0, nullptr);
    ASSERT_EQ(a.work.routine2, 2);
    a.landed_flag = c.landed, a.land_hold = c.hold;
    flow_state.frame_count = c.frame_count;
    fgt_c7_attack_run(0, 0, nullptr);
    EXPECT_EQ(a.work.routine1 != 5, c.falls) << int(c.landed) << int(c.hold) << " " << c.frame_count;
    EXPECT_EQ(a.landed_flag, c.falls ? 0 : c.landed);
  }
  flow_state.frame_count = frame_count;
}

TEST_F(C7, AStrongJumpingPunchWithDownDivesFromHeight72AndHoldsItsLanding) {
  for (const int16_t y : {int16_t(71), int16_t(72)}) {
    Rebind(kVersionAspen);
    a.work.set_y_int(y);
    a.work.routine1 = 2;
    a.air_state = 1;
    Pads(a, kDown, kSP);
    const int8_t r = fgt_c7_air_attack_check();
    if (y == 71) {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(a.attack_seq, 4);
      continue;
    }
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a.work.routine1, 5);
    EXPECT_EQ(a.attack_kind, 2);
    int frames = 0;
    while (c7_area(a).c7_dive_landed == 0 && frames < 100) Frame(), ++frames;
    EXPECT_EQ(a.work.y_int(), kGroundY);
    int held = 0;
    while (a.work.routine1 == 5 && held < 20) Frame(), ++held;
    EXPECT_EQ(held, 7);
  }
}

// Nobody mashes: the knock-down 181 frames after the hold's first frame.
TEST_F(C7, TheHoldThrowEndsWithTheKnockDown181FramesAfterItsFirst) {
  Rebind(kVersionDamson);
  b.vitality = b.vitality_shown = 30000;
  Attack(3, false, 0);
  a.attack_strength = 1;
  int frames = 0;
  while (a.work.routine1 == 5 && frames < 400) {
    Pads(a, 0, 0);
    if (a.hit_stop == 0) ++frames;
    fgt_c7_attack_run(0, 0, nullptr);
  }
  EXPECT_EQ(frames, 182);
  EXPECT_EQ(b.work.routine1, 7);
  EXPECT_LT(b.vitality, 30000);
}

// A command waiting for its punch: the frame of the punch counts the time
// down, then weak needs 1 frame left, medium 3, strong 5.
TEST_F(C7, CommandsCompleteWithinTheirStrengthsTimeAndABurstWinsTheFrame) {
  const struct {
    uint16_t button;
    int8_t timer;  // before the punch's frame
    bool done;
  } cases[] = {{kWP, 1, false}, {kWP, 2, true}, {kMP, 3, false}, {kMP, 4, true}, {kSP, 5, false}, {kSP, 6, true}};
  for (const auto& c : cases) {
    Rebind(kVersionAspen);
    C7CommandRecord& r = Cmd(0);
    r.step = 2, r.index = 3, r.timer = c.timer;
    Hook(0, c.button);
    EXPECT_EQ(a.work.routine1 == 6, c.done) << c.button << " with " << int(c.timer);
  }
  // Both complete in one frame: the burst move.
  Rebind(kVersionAspen);
  Cmd(0) = {2, 10, 0, 3};
  Cmd(1) = {2, 10, 0, 5};
  Hook(0, kWP);
  EXPECT_EQ(a.work.routine1, 6);
  EXPECT_EQ(Move(), 1);
}

TEST_F(C7, AFirstShotInFlightBlocksBothCommandsUntilItEnds) {
  Rebind(kVersionDamson);
  WorkRecord* shot = FireShot(0, 2);
  ASSERT_NE(shot, nullptr);
  for (int i = 0; i < 60 && a.work.routine1 == 6; ++i) Frame(), Shots();
  for (int n : {0, 1}) {
    Cmd(n) = {2, 10, 0, int8_t(n == 0 ? 3 : 5)};
    Hook(0, kWP);
    EXPECT_NE(a.work.routine1, 6) << n;
    EXPECT_EQ(Cmd(n).step, 2) << "the record waits";
  }
  // Gone from view: the next command completes.
  int frames = 0;
  while (a.shot.get() != nullptr && frames < 300) Shots(), ++frames;
  ASSERT_EQ(a.shot.get(), nullptr);
  Cmd(0) = {2, 10, 0, 3};
  Hook(0, kWP);
  EXPECT_EQ(a.work.routine1, 6);
}

TEST_F(C7, AFirstShotStepsByItsStrengthAndMirrorsFacingMinusX) {
  const struct {
    uint8_t strength;
    uint8_t facing;
    int step;
  } cases[] = {{0, 1, 3}, {1, 1, 4}, {2, 1, 5}, {0, 0, -3}, {2, 0, -5}};
  for (const auto& c : cases) {
    Rebind(kVersionAspen);
    a.work.set_x_int(200);
    b.work.set_x_int(c.facing != 0 ? 20 : 380);  // behind, out of the way
    a.work.facing = c.facing;
    WorkRecord* shot = FireShot(0, c.strength);
    ASSERT_NE(shot, nullptr);
    Shots();  // its start: 56 ahead, 40 up
    EXPECT_EQ(shot->x_int(), 200 + (c.facing != 0 ? 56 : -56));
    EXPECT_EQ(shot->y_int(), kGroundY + 40);
    const int16_t x0 = shot->x_int();
    Shots();
    EXPECT_EQ(shot->x_int() - x0, c.step) << int(c.strength) << " facing " << int(c.facing);
  }
}

TEST_F(C7, ACancelledFirstShotLeavesASparkOfType5AndItsOwnerFiresAgain) {
  Rebind(kVersionAspen);
  WorkRecord* shot = FireShot(0, 0);
  ASSERT_NE(shot, nullptr);
  Shots();
  shot->vitality = kShotCancelled;
  Shots();
  EXPECT_EQ(a.shot.get(), nullptr) << "cleared at once";
  bool spark = false;
  for (const WorkRecord& w : effect_slots.works) spark |= w.active != 0 && w.routine_no == 32 && w.kind == 5;
  EXPECT_TRUE(spark);
  Shots();
  EXPECT_EQ(shot->active, 0) << "released";
  EXPECT_NE(FireShot(0, 0), nullptr);
}

// The burst follows its owner by the owner's frame mark and ends when the
// owner is hit, knocked out or held; its first test is at its start place.
TEST_F(C7, ABurstEndsWithItsOwnersHitKnockOutOrHold) {
  const struct {
    const char* what;
    void (*spoil)(PlayerWork&);
    bool cancelled;
  } cases[] = {
      {"hit", [](PlayerWork& p) { p.work.routine1 = 7; }, false},
      {"knocked out", [](PlayerWork& p) { p.work.routine0 = 2; }, false},
      {"held", [](PlayerWork& p) { p.hold_flag = -1; }, false},
      {"hit just after a cancel", [](PlayerWork& p) { p.work.routine1 = 7; }, true},
  };
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    WorkRecord* burst = FireShot(1, 0);
    ASSERT_NE(burst, nullptr) << c.what;
    Shots();
    EXPECT_EQ(burst->x_int(), a.work.x_int() - 72) << "its start, 72 behind";
    Shots();
    EXPECT_EQ(burst->routine0, 1);
    c.spoil(a);
    if (c.cancelled) burst->vitality = kShotCancelled;
    Shots();
    EXPECT_EQ(burst->routine0, c.cancelled ? 3 : 2) << c.what;
    EXPECT_EQ(a.shot.get() == nullptr, c.cancelled) << c.what;
    Shots();
    EXPECT_EQ(a.shot.get(), nullptr) << c.what;
  }
}

TEST_F(C7, ABurstThatHitsGoesOnThroughItsImpactAndItsMoveEndsWithIt) {
  Rebind(kVersionAspen);
  WorkRecord* burst = FireShot(1, 1);
  ASSERT_NE(burst, nullptr);
  Shots();
  Frame(), Shots();
  burst->vitality = -2;
  Frame(), Shots();
  EXPECT_EQ(burst->vitality, 0) << "it may hit again";
  EXPECT_EQ(a.work.routine1, 6);
  int frames = 0;
  while (a.work.routine1 == 6 && frames < 100) Frame(), Shots(), ++frames;
  EXPECT_LT(frames, 100);
  EXPECT_EQ(a.shot.get(), nullptr);
}

// A reaction frame's mark past the four places puts the burst at its owner,
// reported once.
TEST_F(C7, ABurstOwnersMarkPastItsPlacesPutsItAtTheOwner) {
  Rebind(kVersionAspen);
  WorkRecord* burst = FireShot(1, 0);
  ASSERT_NE(burst, nullptr);
  Shots();
  for (const int16_t mark : {int16_t(2), int16_t(0x47), int16_t(0x85)}) {
    a.work.frame_attr = mark;
    burst->routine0 = 1;
    Shots();
    const int16_t* pose = kC7BurstPoses[mark < 4 ? mark : 0];
    EXPECT_EQ(burst->x_int(), a.work.x_int() - pose[0]) << mark;
    EXPECT_EQ(burst->y_int(), a.work.y_int() + pose[1]) << mark;
  }
  EXPECT_NE(fightertest::faults.find("burst"), std::string::npos);
  EXPECT_EQ(fightertest::faults.find("burst"), fightertest::faults.rfind("burst")) << "once";
}

// DAMSON: toward, down, down+toward with a punch pair lands 112 beyond the
// opponent's place; away, down, down+away with a kick pair 192 short of it.
TEST_F(C7, DamsonsTeleportLandsByItsVariant) {
  const struct {
    uint16_t first, last, pair;
    int offset;  // from the opponent's place, +x beyond it
  } cases[] = {{kPlusX, kPlusX | kDown, kWP | kMP, 112}, {kMinusX, kMinusX | kDown, kWK | kMK, -192}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    const int16_t origin = b.work.x_int();
    Hook(c.first);
    Hook(kDown);
    Hook(c.last);
    Frame(c.last, c.pair);
    ASSERT_EQ(a.work.routine1, 6);
    EXPECT_EQ(Move(), 2);
    int frames = 0;
    while (a.work.routine1 == 6 && frames < 200) Frame(), ++frames;
    EXPECT_EQ(a.work.x_int(), origin + c.offset);
  }
  // Not while special_bout is set.
  Rebind(kVersionDamson);
  stage_state.bonus_stage = 1;
  Hook(kPlusX);
  Hook(kDown);
  Hook(kPlusX | kDown);
  Hook(kPlusX | kDown, kWP | kMP);
  EXPECT_NE(a.work.routine1, 6);
  EXPECT_EQ(c7d_area(a).c7_cmd2_step, 0);
}

TEST_F(C7, ABufferedTeleportStartsWhileAFirstShotFlies) {
  Rebind(kVersionDamson);
  WorkRecord* shot = FireShot(0, 0);
  ASSERT_NE(shot, nullptr);
  a.work.routine1 = 7;
  c7d_area(a).c7_cmd2_step = 3, c7d_area(a).c7_cmd2_timer = 10;
  Hook(0, kWP | kMP);
  EXPECT_EQ(a.cmd_buffer_locked, 1);
  EXPECT_EQ(a.cmd_index, 2);
  a.work.routine1 = 0;
  a.reaction_mark = 1;
  set_cur_work(&a.work);
  EXPECT_EQ(fgt_c7_command_check(), 1);
  EXPECT_EQ(Move(), 2);
  // A buffered shot move waits for the shot.
  Rebind(kVersionDamson);
  ASSERT_NE(FireShot(0, 0), nullptr);
  a.work.routine1 = 0;
  a.reaction_mark = 1, a.cmd_index = 0;
  set_cur_work(&a.work);
  EXPECT_EQ(fgt_c7_command_check(), 0);
}

TEST_F(C7, NormalsCommandMoveDoesNotWaitForTheHitStop) {
  for (const int8_t version : {int8_t(kVersionNormal), int8_t(kVersionAspen)}) {
    Rebind(version);
    CommandMove(0, 0);
    a.hit_stop = 5;
    set_cur_work(&a.work);
    fgt_c7_command_move_run(0, 0, nullptr);
    EXPECT_EQ(a.work.routine2 == 1, version == kVersionNormal) << int(version);
  }
}

// About one punch in 512 starts a move without a command: the burst on a
// set bit of 0x5555, else the shot; none with a shot out.
TEST_F(C7, NormalsRandomMoveComesOnAboutOnePunchIn512) {
  Rebind(kVersionNormal);
  int moves = 0, bursts = 0;
  for (int i = 0; i < 32768; ++i) {
    Rebind(kVersionNormal);
    game_state.rand_state = uint16_t(i * 2);
    Pads(a, 0, kWP);
    if (fgt_c7_stand_attack_check() == uint8_t(-1)) ++moves, bursts += Move() == 1 ? 1 : 0;
  }
  EXPECT_GT(moves, 32);
  EXPECT_LT(moves, 128);
  EXPECT_LT(bursts, moves);
  // A shot out: the ordinary punch.
  Rebind(kVersionNormal);
  ASSERT_NE(FireShot(0, 0), nullptr);
  a.work.routine1 = 0;
  NextDraw([] { return rand_one_in_512() != 0; });
  Pads(a, 0, kWP);
  EXPECT_EQ(fgt_c7_stand_attack_check(), 1);
  EXPECT_EQ(game_state.one_in_512, 0);
}

TEST_F(C7, TheFloatingPoseRisesAndSinksAbout885Pixels) {
  Rebind(kVersionAspen);
  a.round_wins = 2;
  NextDraw([] { return c7_victory_floats(rand8(), false, 2); });
  set_cur_work(&a.work);
  a.work.routine3 = 1;
  fgt_c7_victory_run();
  ASSERT_EQ(a.work.routine3, 3);
  EXPECT_EQ(a.camera_ground, 1) << "the camera keeps to the ground under the float";
  // Up to its held frame, then 16 frames up.
  for (int i = 0; i < 40 && a.work.frame_attr == 0; ++i) fgt_c7_victory_run();
  const int32_t y0 = a.work.y;
  int32_t top = y0;
  for (int i = 0; i < 32; ++i) fgt_c7_victory_run(), top = a.work.y > top ? a.work.y : top;
  EXPECT_NEAR((top - y0) / 65536.0, 8.85, 0.02);
  EXPECT_EQ(a.work.y, y0) << "a whole float comes back";
}

// Two character-7 sides of different versions: both sides' shots run the
// pair of the init that ran last.
TEST_F(C7, TheLastInitDecidesBothSidesShotWords) {
  Rebind(kVersionAspen);
  Bind(b, 1, kVersionNormal);
  EXPECT_EQ(fgt_shot_word(kShotC7First), fgt_n7_shot1_run);
  EXPECT_EQ(fgt_shot_word(kShotC7Second), fgt_n7_shot2_run);
  Bind(a, 0, kVersionDamson);
  EXPECT_EQ(fgt_shot_word(kShotC7First), fgt_d7_shot1_run);
  EXPECT_EQ(fgt_shot_word(kShotC7Second), fgt_d7_shot2_run);
}

}  // namespace

namespace {

// Every picture characters 6 and 7's frames name is in their built banks,
// and each of their own pictures is named.
TEST(C67Pictures, EveryPictureTheFramesNameIsInTheBank) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  for (const int character : {6, 7}) {
    const size_t frames = damson_data::FramePatterns(character).size();
    const int own = character == 6 ? int(kC6Pictures) : int(kC7Pictures);
    ASSERT_EQ(frames, size_t(kC67PictureFirst + own));
    std::vector<bool> named(size_t(own), false);
    // Each table with its groups: the animation tables' own groups, the
    // shots' two.
    struct Table {
      const Groups* groups;
      int first, end;
    };
    std::vector<Table> tables;
    for (int v = 0; v < 3; ++v) {
      if (character == 6) {
        tables.push_back({static_cast<const Groups*>(c6_data(v).anim_table), 32, int(kC6Groups)});
      } else {
        tables.push_back({static_cast<const Groups*>(c7_tables(v).anim_table), 32, int(kC7Groups)});
        tables.push_back({static_cast<const Groups*>(c7_tables(v).effect_anims), 0, 2});
      }
    }
    for (const Table& t : tables) {
      for (int g = t.first; g < t.end; ++g) {
        for (int s = 0; s < 16; ++s) {
          // Each sequence's frames up to its group's end record.
          for (const FighterFrame* f = t.groups[g].get()[s].get(); f->timer != 0; ++f) {
            EXPECT_LT(f->pattern, frames) << character << " group " << g;
            if (f->pattern >= kC67PictureFirst && f->pattern < frames) named[f->pattern - kC67PictureFirst] = true;
          }
        }
      }
    }
    for (int m = 0; m < own; ++m) EXPECT_TRUE(named[size_t(m)]) << character << " picture " << m;
  }
}

}  // namespace
