// Character 3's normals, throws and victory: the choice by button,
// direction and distance, the weak attacks' repeat, the air throws, the
// victory pose and the ending's walk with its arrivals.
#include "titles/damson/fighters/c7.h"
#include "titles/damson/tests/c3_fixture.h"

namespace {

using namespace c3test;

TEST_F(Character3, StandingAttacksChooseBySequenceDirectionAndDistance) {
  // The throws are refused (an unthrowable opponent), so each gives its
  // normal with its swing (37-39 by strength; -1 none).
  const struct {
    int8_t version;
    uint16_t held, button;
    int16_t distance;
    uint8_t seq;
    int sound;
  } cases[] = {
      {kVersionDamson, kFwd, kMP, 39, 2, 38}, {kVersionDamson, kFwd, kMP, 40, 3, 38},
      {kVersionDamson, kFwd, kSP, 60, 4, 39}, {kVersionDamson, kBack, kSP, 61, 5, 39},
      {kVersionDamson, kFwd, kSK, 70, 6, 39}, {kVersionDamson, kFwd, kSK, 71, 4, 39},
      {kVersionDamson, 0, kSK, 39, 3, 39},    {kVersionDamson, kUp, kMK, 90, 5, 38},
      {kVersionDamson, 0, kMK, 37, 1, 38},    {kVersionDamson, 0, kMK, 38, 2, 38},
      {kVersionDamson, 0, kWP, 90, 0, 37},    {kVersionNormal, 0, kWP, 19, 0, 37},
      {kVersionNormal, 0, kWP, 20, 1, 37},    {kVersionNormal, kFwd, kMK, 50, 5, 38},
      {kVersionNormal, kFwd, kMK, 51, 2, 38}, {kVersionAspen, kFwd, kSK, 70, 6, 39},
  };
  for (const auto& c : cases) {
    Rebind(a, c.version);
    b.unthrowable = 1;
    a.opp_distance = c.distance;
    Pads(a, c.held, c.button);
    sound_requests.code = -1;
    const int16_t tries = round_state.attack_tries;
    EXPECT_EQ(fgt_c3_stand_attack_check(), 1);
    EXPECT_EQ(a.attack_seq, c.seq) << int(c.version) << " " << c.button << " at " << c.distance;
    EXPECT_EQ(sound_requests.code, c.sound) << int(c.version) << " " << c.button << " at " << c.distance;
    EXPECT_EQ(round_state.attack_tries, tries + 1);
  }
  // Next to a throwable opponent with a direction held: the throws, silent.
  for (const uint16_t button : {kMP, kSP}) {
    Rebind(a, kVersionDamson);
    Rebind(b, kVersionDamson);
    b.work.x = a.work.x + 30 * 65536;
    a.opp_distance = 30;
    Pads(a, kFwd, button);
    sound_requests.code = -1;
    EXPECT_EQ(fgt_c3_stand_attack_check(), 1);
    EXPECT_EQ(a.attack_seq, button == kMP ? 6 : 7);
    EXPECT_NE(sound_requests.code, 38);
  }
}

TEST_F(Character3, AWeakAttackRepeatsOnAMarkedFrameForAFreshPressOfItsOwnButton) {
  const struct {
    const char* what;
    int on_frame;  // attack frames run before the press (frame 1 of the blow is marked from the 4th)
    uint16_t held_before, pressed;
    bool repeats;
  } cases[] = {
      {"fresh press on the marked frame", 4, 0, kWP, true},
      {"press before the mark", 2, 0, kWP, false},
      {"the button kept held", 4, kWP, 0, false},
      {"the other weak button", 4, 0, kWK, false},
  };
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson);
    a.work.routine1 = 5;
    a.attack_kind = 0, a.attack_is_kick = 0, a.attack_seq = 0;
    for (int i = 0; i < c.on_frame; ++i) AttackFrame(a, c.held_before);
    const int16_t tries = round_state.attack_tries;
    b.last_hit_id = 9;
    AttackFrame(a, c.held_before, c.pressed);
    EXPECT_EQ(round_state.attack_tries, tries + (c.repeats ? 1 : 0)) << c.what;
    EXPECT_EQ(b.last_hit_id, c.repeats ? 0 : 9) << c.what;
  }
}

TEST_F(Character3, AJumpingMediumPunchThrowsRisingFrom32AboveTheGroundButFallingOnlyFrom48) {
  const struct {
    int16_t height;
    bool falling, throws;
  } cases[] = {{31, false, false}, {32, false, true}, {47, false, true}, {32, true, false},
               {47, true, false},  {48, true, true},  {-1, true, true}};
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson);
    Rebind(b, kVersionDamson);
    a.work.set_y_int(kGroundY + c.height);
    a.work.vy = c.falling ? -256 : 256;
    a.air_state = 1;
    // The opponent where box 2 reaches: 32 ahead, its body top at the box.
    b.work.x = a.work.x + 32 * 65536;
    b.work.y = a.work.y;
    b.body_w = 10, b.body_h = 72;
    Pads(a, kFwd, kMP);
    const int8_t r = fgt_c3_air_attack_check();
    EXPECT_EQ(r, c.throws ? -1 : 1) << c.height << (c.falling ? " falling" : " rising");
    EXPECT_EQ(Area(a).c3_air_throw_punch, c.throws ? 1 : 0);
    if (c.throws) {
      EXPECT_EQ(a.work.routine1, 5);
    }
  }
}

TEST_F(Character3, APunchAirThrowReleasedOnItsLandingFrameAppliesBothHits) {
  a.attack_kind = 2, a.attack_seq = 0, a.work.routine1 = 5;
  a.air_state = 1;
  a.work.set_y_int(kGroundY + 30);
  a.work.vy = 0, a.work.ay = 0;
  AttackFrame(a);  // the grip
  a.hit_stop = 0;
  // Falling so that the release frame (the grip's closing frame) lands.
  b.down_kind = 99;
  for (int i = 0; i < 40 && a.work.routine2 == 1; ++i) {
    a.work.set_y_int(kGroundY + (a.work.frame_attr < 0 || a.work.frame_timer > 1 ? 30 : 1));
    a.work.vy = a.work.frame_timer == 1 ? -512 : 0;
    AttackFrame(a);
  }
  EXPECT_EQ(a.work.routine2, 3) << "landed on the release frame";
  EXPECT_EQ(b.down_kind, 4);
  for (int i = 0; i < 40 && a.work.routine1 == 5; ++i) AttackFrame(a);
  EXPECT_EQ(b.down_kind, 0) << "the landing's hit";
  EXPECT_NE(a.work.routine1, 5);
}

TEST_F(Character3, AHeldOpponentIsPlacedFromItsOwnListOf18ByTheHoldIndex) {
  static FighterFrame frame;  // frame records live in 32-bit memory
  for (int8_t v : {kVersionNormal, kVersionAspen, kVersionDamson}) {
    Rebind(a, v);
    const auto* t = static_cast<const HoldOffsetTable*>(side_routine_slots()[0].slots[kSlotHoldOffsets].get());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->length, kC3HoldEntries);
    for (int victim = 0; victim < kHoldVictims; ++victim) {
      for (int other = victim + 1; other < kHoldVictims; ++other) {
        EXPECT_EQ(t->lists[victim].get() == t->lists[other].get(), victim == 0 && other == 4) << victim << "," << other;
      }
    }
    // Victim 1 at index 2, where character + 4 x index would have read victim 9's.
    frame = *reinterpret_cast<const FighterFrame*>(a.work.frame_ptr.get());
    frame.rest[16 - 8] = 2;
    a.work.frame_ptr = reinterpret_cast<const uint8_t*>(&frame);
    a.work.facing = 1;
    a.work.set_x_int(200), a.work.set_y_int(kGroundY);
    b.character = 1;
    set_cur_work(&b.work);
    plr_held_position();
    const HoldOffset& e = t->lists[1].get()[2];
    EXPECT_NE(e.dx, t->lists[9].get()[0].dx);
    EXPECT_EQ(b.work.x_int(), 200 - e.dx) << int(v);
    EXPECT_EQ(b.work.y_int(), kGroundY + e.dy) << int(v);
  }
}

// Every character's shot start sets the shot's one record of 32 zero bytes
// (the record the hit checks read on a struck work), beside its box record.
TEST_F(Character3, EveryShotStartSetsTheShotsZeroRecord) {
  const struct {
    uint8_t character, kind;
    int8_t version;
    void (*init)();
  } cases[] = {{0, kShotC0, kVersionDamson, fgt_d0_init},     {0, kShotC0, kVersionNormal, fgt_n0_init},
               {4, kShotC4, kVersionAspen, fgt_a4_init},      {3, kShotC3, kVersionDamson, fgt_d3_init},
               {3, kShotC3, kVersionNormal, fgt_n3_init},     {5, kShotC5, kVersionDamson, fgt_d5_init},
               {7, kShotC7First, kVersionDamson, fgt_d7_init}, {7, kShotC7Second, kVersionNormal, fgt_n7_init}};
  for (int i = 0; i < kShotAuxBytes; ++i) EXPECT_EQ(kShotAuxRecord[i], 0) << i;
  for (const auto& c : cases) {
    obj_pools_init();
    BindSide(a, 0, c.character, c.version, c.init);
    a.attack_strength = 1;
    WorkRecord* w = fgt_shot_fire(a, c.kind);
    ASSERT_NE(w, nullptr);
    for (uint8_t& byte : w->routine_area) byte = 0xEE;  // what a work used before may leave
    shot_run_all();
    EXPECT_EQ(w->routine0, 1) << int(c.character) << " started";
    EXPECT_EQ(fgt_shot_area(*w).aux_record.get(), kShotAuxRecord) << int(c.character) << "," << int(c.kind);
    EXPECT_NE(w->char_tables[kBoxAttack].get(), nullptr) << int(c.character);
  }
}

TEST_F(Character3, TheVictoryPoseByTheMaskAndTheSkipBeforeTheFinalBattlesEnding) {
  const struct {
    uint8_t rounds;
    uint16_t mask_of_pose0;
  } cases[] = {{1, 0xEEEF}, {2, 0x1110}};
  for (const auto& c : cases) {
    for (uint8_t r = 0; r < 16; ++r) {
      Rebind(a, kVersionDamson);
      a.round_wins = c.rounds;
      game_state.rand_state = 0;
      // The state whose next draw's low four bits are r.
      for (uint32_t s = 0; s < 65536; ++s) {
        game_state.rand_state = uint16_t(s);
        const bool hit = (rand8() & 15) == r;
        game_state.rand_state = uint16_t(s);
        if (hit) break;
      }
      set_cur_work(&a.work);
      fgt_c3_victory_run();
      const FighterFrame* pose0 = nullptr;
      {
        // Pose 0 is group 40's sequence 0.
        using G = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
        const auto* groups = static_cast<const G*>(side_routine_slots()[0].slots[kSlotAnimationTable].get());
        pose0 = groups[kC3Victory].get()[0].get();
      }
      const bool is0 = reinterpret_cast<const FighterFrame*>(a.work.frame_ptr.get()) == pose0;
      EXPECT_EQ(is0, ((c.mask_of_pose0 >> r) & 1) != 0) << int(c.rounds) << " r " << int(r);
      EXPECT_EQ(a.pose_done, 1);
      EXPECT_EQ(round_state.win_pose, 1);
    }
  }
  // The match won before the final battle's ending against computer
  // character 8: no pose (NORMAL whoever the opponent is).
  for (const int8_t version : {kVersionDamson, kVersionNormal}) {
    for (const bool boss : {true, false}) {
      Rebind(a, version);
      a.round_wins = 2;
      game_state.final_stage = 1;
      b.human = boss ? 0 : 1, b.character = boss ? 8 : 3;
      set_cur_work(&a.work);
      fgt_c3_victory_run();
      EXPECT_EQ(a.work.routine3, boss || version == kVersionNormal ? 2 : 1) << int(version) << boss;
    }
  }
}

TEST_F(Character3, TheEndingWalksToTheOpponentUntil32PixelsAndMakesItsThreeArrivals) {
  const struct {
    int16_t start_dx;  // the opponent's x less the player's
    int free_works;    // effect works left free (-1 all)
    int made;          // arrivals made: 13, 11, 12 in that order
  } cases[] = {{200, -1, 3}, {-200, -1, 3}, {200, 0, 0}, {200, 1, 1}, {200, 2, 2}};
  for (const auto& c : cases) {
    obj_pools_init();
    Rebind(a, kVersionDamson);
    Rebind(b, kVersionDamson);
    b.work.x = a.work.x + c.start_dx * 65536;
    if (c.free_works >= 0) {
      while (true) {
        int free = 0;
        for (const WorkRecord& e : effect_slots.works) free += e.active == 0;
        if (free <= c.free_works) break;
        eff_alloc()->active = 1;
      }
    }
    c3_ending_flag(a) = 7;
    a.work.routine3 = 2;
    ending_phase = 2;
    set_cur_work(&a.work);
    int32_t last_gap = 0;
    for (int i = 0; i < 200 && Area(a).c3_ending_step != 2; ++i) {
      last_gap = b.work.x_int() - a.work.x_int();
      fgt_c3_victory_run();
    }
    ASSERT_EQ(Area(a).c3_ending_step, 2);
    const int32_t gap = b.work.x_int() - a.work.x_int();
    EXPECT_LE(std::abs(gap), 32);
    EXPECT_GT(std::abs(last_gap), 32);
    EXPECT_EQ(camera_hold[0], 1);
    int kinds = 0;
    for (const WorkRecord& e : effect_slots.works) {
      if (e.active != 0 && e.routine_no == 37) kinds |= 1 << (e.kind - 11);
    }
    const int want[4] = {0, 4, 5, 7};  // bits of kinds 11, 12, 13
    EXPECT_EQ(kinds, want[c.made]) << c.start_dx << " free " << c.free_works;
    EXPECT_EQ(c3_ending_flag(a), c.made > 0 ? 0 : 7);
    EXPECT_EQ(a.work.frame_ptr.get(), [&] {
      using G = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
      const auto* groups = static_cast<const G*>(side_routine_slots()[0].slots[kSlotAnimationTable].get());
      return reinterpret_cast<const uint8_t*>(groups[kC3EndingPose].get()[0].get());
    }());
  }
}

TEST_F(Character3, TheEndingStopsAtExactly32PixelsAndWalksOnAt33) {
  for (const int32_t sign : {1, -1}) {
    for (const int32_t gap : {32, 33}) {
      Rebind(a, kVersionDamson);
      Rebind(b, kVersionDamson);
      // One walk step of 3.375 from gap + 3.375.
      b.work.x = a.work.x + sign * (gap * 65536 + 864 * 256);
      a.work.routine3 = 2;
      Area(a).c3_ending_step = 0;
      ending_phase = 2;
      set_cur_work(&a.work);
      fgt_c3_victory_run();  // turns toward the opponent
      fgt_c3_victory_run();  // one step
      EXPECT_EQ(Area(a).c3_ending_step, gap == 32 ? 2 : 1) << sign << " " << gap;
    }
  }
}

}  // namespace
