// Character 5 on two bound sides: the repeat's fresh near/far choice, the
// hop and cross-over kicks, the jump attacks and the dive kick's bounce,
// DAMSON's overlay work; the spin's kick window and charges, DAMSON's
// aerial spin, the rapid kick's presses and keep-up, the half circle's
// punch against the time left, and the rapid kick's switch kept inside its
// sequence; and their frames' pictures.
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c3_c5_pictures.h"
#include "titles/damson/tests/c3_fixture.h"
#include "tools/damson_data/banks.h"

namespace {

using namespace c3test;

const FighterFrame* FrameOf(const PlayerWork& p) { return reinterpret_cast<const FighterFrame*>(p.work.frame_ptr.get()); }
const FighterFrame* SequenceStart(uint8_t group, uint8_t sequence) {
  using G = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const auto* groups = static_cast<const G*>(side_routine_slots()[0].slots[kSlotAnimationTable].get());
  return groups[group].get()[sequence].get();
}

TEST_F(Character5, AStandingWeakPunchRepeatsWithAFreshNearOrFarChoice) {
  const struct {
    int16_t distance;
    uint8_t seq;
  } starts[] = {{20, 0}, {21, 1}};
  for (const auto& c : starts) {
    Rebind(a, kVersionDamson);
    a.opp_distance = c.distance;
    Pads(a, 0, kWP);
    EXPECT_EQ(fgt_c5_stand_attack_check(), 1);
    EXPECT_EQ(a.attack_seq, c.seq) << c.distance;
  }
  // From far (1) the repeat close in takes the near sequence.
  a.work.routine1 = 5;
  Attack5(a);
  for (int i = 0; i < 10 && (a.work.frame_attr & 0xFF) == 0; ++i) Attack5(a);
  a.opp_distance = 10;
  const int16_t tries = round_state.attack_tries;
  Attack5(a, 0, kWP);
  EXPECT_EQ(a.attack_seq, 0);
  EXPECT_EQ(round_state.attack_tries, tries + 1);
  EXPECT_EQ(FrameOf(a), SequenceStart(kC5StandPunch, 0));
}

TEST_F(Character5, TheHopKickOnlyUpTo40AndNeverInNormalAndTheCrossOverKickTurnsRound) {
  const struct {
    int8_t version;
    uint16_t button;
    int16_t distance;
    uint8_t seq;
  } cases[] = {{kVersionDamson, kMK, 40, 3}, {kVersionDamson, kMK, 41, 4}, {kVersionNormal, kMK, 40, 2},
               {kVersionAspen, kSK, 40, 6},  {kVersionNormal, kSK, 40, 5}};
  for (const auto& c : cases) {
    Rebind(a, c.version);
    a.opp_distance = c.distance;
    Pads(a, kFwd, c.button);
    fgt_c5_stand_attack_check();
    EXPECT_EQ(a.attack_seq, c.seq) << int(c.version) << " " << c.distance;
  }
  // The cross-over kick flies forward and lands facing the other way, the
  // hop kick flies back and keeps its facing: with the opponent where each
  // now faces, the landing frame ends standing, not turning round.
  for (const uint8_t seq : {6, 3}) {
    Rebind(a, kVersionDamson);
    b.work.x = a.work.x + (seq == 6 ? -300 : 300) * 65536;
    a.work.routine1 = 5;
    a.attack_kind = 0, a.attack_is_kick = 1, a.attack_seq = seq;
    const int16_t x = a.work.x_int();
    bool flew = false;
    for (int i = 0; i < 80 && !(flew && a.air_state == 0); ++i) {
      Attack5(a);
      flew |= a.air_state != 0;
    }
    ASSERT_TRUE(flew);
    EXPECT_EQ(a.work.routine1, 0) << int(seq);
    EXPECT_EQ(a.work.facing, seq == 6 ? 0 : 1) << int(seq);
    EXPECT_EQ(a.work.x_int() > x, seq == 6) << int(seq);
  }
}

TEST_F(Character5, JumpAttacksBySpeedAndTheDiveKick) {
  const struct {
    bool kick, moving, down;
    uint8_t seqs[3];
  } cases[] = {{false, false, false, {0, 1, 2}}, {true, false, false, {0, 3, 4}}, {false, true, false, {3, 4, 5}},
               {true, true, false, {5, 6, 7}},   {true, false, true, {0, 1, 4}},   {true, true, true, {5, 8, 7}}};
  const uint16_t buttons[2][3] = {{kWP, kMP, kSP}, {kWK, kMK, kSK}};
  for (const auto& c : cases) {
    for (int s = 0; s < 3; ++s) {
      Rebind(a, kVersionDamson);
      a.air_state = 1;
      a.work.set_y_int(kGroundY + 30);  // too low for the air throw
      a.work.vx = c.moving ? 256 : 0;
      Pads(a, c.down ? kDown : 0, buttons[c.kick][s]);
      const int8_t r = fgt_c5_air_attack_check();
      EXPECT_EQ(a.attack_seq, c.seqs[s]) << c.kick << c.moving << c.down << s;
      const bool dive = c.kick && c.down && s == 1;
      EXPECT_EQ(r, dive ? -1 : 1);
      EXPECT_EQ(Area5(a).c5_attack_continues, dive ? 1 : 0);
    }
  }
}

TEST_F(Character5, TheDiveKicksBounceGoesByTheViewsEdgesAndTheOldSpeed) {
  const struct {
    int16_t x_in_view;
    int16_t old_vx;
    uint8_t facing;
    int16_t vx, ax;
  } cases[] = {{95, -256, 0, 1024, 5}, {96, -256, 0, -1024, -5}, {288, 256, 1, 1024, 5}, {289, 256, 1, -1024, -5},
               {200, 0, 0, -1024, 5},  {200, 0, 1, 1024, 5}};
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson);
    bg_layers[0].scroll_x = 1000;
    a.work.set_x_int(1000 + c.x_in_view);
    a.work.facing = c.facing;
    a.work.routine1 = 5;
    a.attack_kind = 2, a.attack_is_kick = 1, a.attack_seq = 1;
    a.work.vx = c.old_vx;
    Area5(a).c5_hit_landed = 3;
    Attack5(a);
    EXPECT_EQ(a.work.routine1, 2) << c.x_in_view;
    EXPECT_EQ(a.work.vx, c.vx) << c.x_in_view << " " << c.old_vx;
    EXPECT_EQ(a.work.ax, c.ax) << c.x_in_view << " " << c.old_vx;
    EXPECT_EQ(a.work.vy, 1536);
  }
  bg_layers[0].scroll_x = 0;
}

TEST_F(Character5, DamsonsInitTakesTheOverlayWorkAndSetsItsShotWordWithTheSmallPoolFull) {
  for (const bool full : {false, true}) {
    obj_pools_init();
    Rebind(a, kVersionDamson);
    Rebind(b, kVersionNormal);
    if (full) {
      while (SmallWork* s = small_alloc()) s->active = 1;
    }
    fgt_shot_word_set(kShotC5, nullptr);
    for (PlayerWork* p : {&a, &b}) {
      p->work.attached[0] = nullptr;
      Rebind(*p, kVersionDamson);
      const WorkRecord* overlay = p->work.attached[0].get();
      if (full) {
        EXPECT_EQ(overlay, nullptr);
      } else {
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->palette, p->side == 0 ? 18 : 3);
        EXPECT_EQ(overlay->owner.get(), &p->work);
      }
      EXPECT_EQ(fgt_shot_word(kShotC5), fgt_d5_shot_dispatch);
    }
  }
}

// ---- Command moves ----

// The spin reader with down released, its up window 8 frames.
void SpinReleased(C5Area& a) { a.c5_spin_step = 3, a.c5_up_window = 8; }

TEST_F(Character5, TheSpinsKickWindowTakesStrongTo8WeakTo12FramesAfterUp) {
  const struct {
    uint16_t kick;
    int after;  // frames after the up frame
    bool released;
    bool starts;
  } cases[] = {{kSK, 0, false, true},  {kSK, 8, false, true}, {kSK, 9, false, false}, {kMK, 10, false, true},
               {kMK, 11, false, false}, {kWK, 12, false, true}, {kWK, 13, false, false}, {kMK, 4, true, true}};
  for (const auto& c : cases) {
    Rebind(a, kVersionAspen);
    SpinReleased(Area5(a));
    if (c.after == 0) {
      Hook5(a, kUp, c.kick);
    } else {
      Hook5(a, kUp);
      for (int i = 1; i < c.after; ++i) Hook5(a, 0);
      if (c.released) {
        Hook5(a, c.kick);  // held, then let go on the frame
        Hook5(a, 0);
      } else {
        Hook5(a, 0, c.kick);
      }
    }
    EXPECT_EQ(a.work.routine1 == 6, c.starts) << c.kick << " at " << c.after;
    if (c.starts) {
      EXPECT_EQ(Area5(a).c5_command, 0);
      EXPECT_EQ(Area5(a).c5_spin_strength, c.kick == kSK ? 2 : c.kick == kMK ? 1 : 0);
    }
  }
}

TEST_F(Character5, TheSpinsDownChargeByVersionAndLevel) {
  // Frames of down (from a reader waiting for it) that charge it: one fewer
  // refuses.
  const struct {
    int8_t version;
    uint8_t level;
    bool airborne;
    int frames;
  } cases[] = {{kVersionAspen, 3, false, 1}, {kVersionNormal, 3, false, 2}, {kVersionAspen, 0, false, 60},
               {kVersionDamson, 3, false, 60}, {kVersionDamson, 0, true, 35}};
  for (const auto& c : cases) {
    for (const int frames : {c.frames - 1, c.frames}) {
      Rebind(a, c.version);
      charge_level = c.level;
      a.air_state = c.airborne ? 1 : 0;
      Hook5(a, 0);
      for (int i = 0; i < frames; ++i) Hook5(a, kDown);
      EXPECT_EQ(Area5(a).c5_spin_step == 2, frames == c.frames) << int(c.version) << " level " << int(c.level) << " "
                                                                 << frames;
    }
  }
  charge_level = 0;
}

TEST_F(Character5, DamsonsAerialSpinNeedsHeightAndAForwardJumpAndHangsAtOnce) {
  const struct {
    int16_t height;  // y_px
    int16_t vx;
    bool starts;
  } cases[] = {{59, 256, false}, {80, -256, false}, {80, 0, false}, {60, 256, true}};
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson);
    a.air_state = 1;
    a.work.set_y_int(c.height);
    a.work.vx = c.vx;
    SpinReleased(Area5(a));
    Hook5(a, kUp, kWK);
    EXPECT_EQ(a.work.routine1 == 6, c.starts) << c.height << " " << c.vx;
  }
  // Started: it hangs at once and lands with sequence 1 of the landing group.
  ASSERT_EQ(a.work.routine1, 6);
  a.work.routine1 = 6;
  Area5(a).c5_spin_aerial = 1;
  bool hung = false;
  for (int i = 0; i < 400 && a.work.routine1 == 6 && a.work.routine2 != 6; ++i) {
    Move5(a);
    if (a.work.routine2 == 3 && a.work.vy == 0) hung = true;
  }
  EXPECT_TRUE(hung);
  ASSERT_EQ(a.work.routine2, 6);
  EXPECT_EQ(FrameOf(a), SequenceStart(kC5SpinLanding, 1));
}

TEST_F(Character5, TheRapidKickStartsOnTheFifthPressAndKeepsUpByButton) {
  for (const int8_t version : {kVersionAspen, kVersionNormal}) {
    const int presses = version == kVersionNormal ? 10 : 5;
    Rebind(a, version);
    c5_command_window(a) = 5;
    Hook5(a, 0);  // the reader's first frame
    for (int i = 0; i < presses; ++i) {
      EXPECT_NE(a.work.routine1, 6) << int(version) << " press " << i;
      Hook5(a, 0, kWK);
      if (a.work.routine1 != 6) Hook5(a, 0);
      if (version == kVersionNormal) c5_command_window(a) = 5;
    }
    EXPECT_EQ(a.work.routine1, 6) << int(version);
    EXPECT_EQ(Area5(a).c5_command, 1);
  }
  // Kept up: a weak kick while any time is left, a strong one only with
  // more than 6 left (NORMAL 10).
  const struct {
    int8_t version;
    uint16_t kick;
    uint8_t time_left;
    bool kept;
  } cases[] = {{kVersionAspen, kWK, 1, true}, {kVersionAspen, kSK, 7, true}, {kVersionAspen, kSK, 6, false},
               {kVersionNormal, kSK, 11, true}, {kVersionNormal, kSK, 10, false}};
  for (const auto& c : cases) {
    Rebind(a, c.version);
    a.work.routine1 = 6, a.work.routine2 = 2;
    C5Area& v = Area5(a);
    v.c5_command = 1;
    v.c5_rush_button = c.kick == kWK ? 0 : 2;
    anim_set(kC5RapidKick, v.c5_rush_button);
    v.c5_rush_time = c.time_left;
    v.c5_new_rel = uint8_t(c.kick);
    Move5(a);
    EXPECT_EQ(v.c5_rush_time, c.kept ? 15 : c.time_left - 1) << int(c.version) << " " << c.kick << " " << int(c.time_left);
  }
  // Another button switches the sequence at the same place in it.
  Rebind(a, kVersionDamson);
  a.work.routine1 = 6, a.work.routine2 = 2;
  C5Area& v = Area5(a);
  v.c5_command = 1, v.c5_rush_button = 0, v.c5_rush_time = 15;
  anim_set(kC5RapidKick, 0);
  Move5(a);
  while ((a.work.frame_attr & 0x1FF) != 2) Move5(a);
  v.c5_new_rel = kMK;
  Move5(a);
  EXPECT_EQ(v.c5_rush_button, 1);
  EXPECT_EQ(FrameOf(a), SequenceStart(kC5RapidKick, 1) + 2);
}

TEST_F(Character5, ARapidKickSwitchPastItsSequenceKeepsItsFirstRecord) {
  a.work.routine1 = 6, a.work.routine2 = 2;
  C5Area& v = Area5(a);
  v.c5_command = 1, v.c5_rush_button = 0, v.c5_rush_time = 15;
  anim_set(kC5RapidKick, 0);
  a.work.frame_attr = 0x200 | 0x1F0;  // a record far past the sequence
  v.c5_new_rel = kSK;
  Move5(a);
  EXPECT_EQ(v.c5_rush_button, 2);
  EXPECT_EQ(FrameOf(a), SequenceStart(kC5RapidKick, 2));
}

TEST_F(Character5, EveryRapidKickRecordIndexLiesInsideItsSequence) {
  for (uint8_t s = 0; s < 3; ++s) {
    const FighterFrame* first = SequenceStart(kC5RapidKick, s);
    int length = 1;
    while (first[length - 1].attribute >= 0) ++length;
    for (int i = 0; i < length; ++i) {
      if (first[i].attribute >= 256 || first[i].attribute < 0) {
        EXPECT_LT(first[i].attribute & 0x1FF, length) << int(s);
      }
    }
  }
}

TEST_F(Character5, TheHalfCirclesPunchIsJudgedAgainstTheStepTimeLeft) {
  const struct {
    uint16_t punch;
    uint8_t time_left;
    bool throws;
  } cases[] = {{kSP, 5, true}, {kSP, 4, false}, {kMP, 3, true}, {kMP, 2, false}, {kWP, 1, true}};
  for (const auto& c : cases) {
    obj_pools_init();
    Rebind(a, kVersionDamson);
    Rebind(b, kVersionDamson);
    C5Area& v = Area5(a);
    v.c5_arc_step = 4;
    v.c5_arc_timer = uint8_t(c.time_left + 1);  // counted down on the toward frame
    Hook5(a, kFwd, c.punch);
    EXPECT_EQ(a.work.routine1 == 6, c.throws) << c.punch << " " << int(c.time_left);
    if (!c.throws) {
      EXPECT_EQ(v.c5_arc_step, 0) << "dropped, no weaker shot";
      continue;
    }
    // The throw, its shot 3, 4 or 5 pixels a frame.
    for (int i = 0; i < 60 && a.shot.get() == nullptr; ++i) Move5(a);
    WorkRecord* shot = a.shot.get();
    ASSERT_NE(shot, nullptr);
    shot_run_all();
    const int16_t x = shot->x_int();
    shot_run_all();
    EXPECT_EQ(shot->x_int() - x, 3 + shot->kind);
    EXPECT_EQ(shot->palette, 24);
  }
}

}  // namespace

namespace {

// Every picture characters 3's and 5's frames name is in the character's
// built fighter bank (the group pictures, then their own move pictures).
TEST(Character3And5Data, EveryPictureTheirFramesNameIsInTheirBank) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const struct {
    int character;
    const void* table;
    int groups;
    const void* shots;
    int own_pictures;
  } cases[] = {{3, c3_data(kVersionDamson).anim_table, kC3Groups, c3_data(kVersionDamson).effect_anims, kC3Pictures},
               {5, c5_data(kVersionDamson).anim_table, kC5Groups, c5_data(kVersionDamson).shot_cell, kC5Pictures}};
  for (const auto& c : cases) {
    const size_t bank = damson_data::FramePatterns(c.character).size();
    EXPECT_EQ(bank, size_t(kMovePictureFirst + c.own_pictures)) << c.character;
    const auto check = [&](const FighterFrame* f, int group) {
      // A sequence's records up to its closing one (or the group's end,
      // an empty record).
      for (int i = 0; i < 16 && f != nullptr && f[i].timer != 0; ++i) {
        EXPECT_LT(f[i].pattern, bank) << c.character << " group " << group;
        if (f[i].attribute < 0) break;
      }
    };
    const auto* groups = static_cast<const Groups*>(c.table);
    for (int g = 32; g < c.groups; ++g) {
      if (groups[g].get() == nullptr) continue;
      for (int s = 0; s < 8; ++s) check(groups[g].get()[s].get(), g);
    }
    const auto* shots = static_cast<const Groups*>(c.shots);
    for (int s = 0; s < 3; ++s) check(shots[0].get()[s].get(), -1);
  }
}

}  // namespace
