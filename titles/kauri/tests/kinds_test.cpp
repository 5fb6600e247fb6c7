// KAURI's placed enemies and vehicles: the sniper's jump and its active and
// quiet phases, kind 1 without kind 2, the tank's two firing rules, the
// mortar shell's landing, the gate's signals; the truck's wait, drive and
// drops, the gun carrier's reservations, engine and shell, the armoured
// vehicle's hits.
#include <gtest/gtest.h>

#include "titles/kauri/tests/enemy_support.h"

namespace {

using namespace kaurifoes;
using namespace kobj;

using KauriKinds = KauriFoes;

// Covers the kind's two starts: at y 110 it becomes a soldier of kind 2 within one frame and its
// own slot is freed, while at y 200 it stays and alternates. The jumper lands in the soldier slots
// seven pixels higher, 110 to 117.
TEST_F(KauriKinds, ASniperBelowTheLineJumpsDownAndOneAboveAlternatesItsPhases) {
  Player(128, 40);
  const KauriObject low = Object(0, 60, 110, 0);
  TypedFrame();
  EXPECT_EQ(low[kState], kFree);
  EXPECT_EQ(Soldier(0)[kState], kActive);
  EXPECT_EQ(Soldier(0)[kKind], 2) << "an enterer";
  EXPECT_EQ(Soldier(0)[kY], 117);
  // Above: the phase flips 128 frames active, 60 quiet (player out of reach
  // of its jump: straight below).
  kauri_clear_objects();
  Player(60, 40);
  const KauriObject s = Object(0, 60, 200, 47);
  s[kSub] = 1;
  // With the timer at 1 the phase is about to run out, so the long loop meets its first flip early
  // instead of spending a whole phase waiting.
  s[kTimer] = 1;
  // Run-length record of the phase bit: each entry is the phase and the number of frames it lasted
  // in a row.
  std::vector<std::pair<int, int>> runs;
  for (int f = 0; f < 600; ++f) {
    TypedFrame();
    arcade_byte(0xE0F3) = 0;
    const int phase = s[kSub] & 1;
    if (runs.empty() || runs.back().first != phase) runs.push_back({phase, 0});
    ++runs.back().second;
  }
  // Four runs leave at least two inner ones, one of each phase. With fewer, the loop below could
  // pass having compared little or nothing.
  ASSERT_GE(runs.size(), 4u);
  // The first and last runs are skipped because the start and the end of the 600 frames cut them
  // short; only the runs between are whole phases.
  for (size_t k = 1; k + 1 < runs.size(); ++k) { EXPECT_EQ(runs[k].second, runs[k].first ? 128 : 60) << k; }
  EXPECT_EQ(s[kState], kActive);
}

TEST_F(KauriKinds, KindOneStrikesItselfWithoutKindTwo) {
  const KauriObject o = Object(0, 100, 200, 1);
  // A count of zero is the whole trigger: no shot is placed and one frame is enough. The result is
  // kStruck rather than kFree, so the object still holds its slot after this frame.
  arcade_byte(ktyped::kDrifters) = 0;
  TypedFrame();
  EXPECT_EQ(o[kState], kStruck);
}

// Each case puts the tank and the player at fixed places, works out the expected answer from the
// aim angle, then watches typed slot 7 for a shell. Cases inside and outside the angles are given
// for both halves of the screen.
TEST_F(KauriKinds, ATankOnTheLeftFiresOnlyWithinItsAnglesAndPastTheMiddleByTheRightRule) {
  struct Case {
    uint8_t tank_x, px, py;
  };
  for (const Case c : {Case{40, 200, 100}, Case{40, 40, 20}, Case{40, 200, 240}, Case{40, 10, 60}, Case{200, 40, 100},
                       Case{200, 200, 20}, Case{200, 250, 100}}) {
    kauri_clear_objects();
    Player(c.px, c.py);
    const KauriObject t = Object(0, c.tank_x, 120, 5);
    // The aim is taken from the current object, so the tank must be made current before the angle
    // is read.
    On(t);
    // The left rule's range runs through angle 0, so it is read as signed: byte 200 is -56 and
    // lies within -64 to 39. The right rule's range, 72 to 175, crosses 128 and is read unsigned
    // instead.
    const int8_t a = int8_t(kauri_aim_at_player().angle);
    const uint8_t u = uint8_t(a);
    bool fired = false;
    for (int f = 0; f < 128 && !fired; ++f) {
      TypedFrame();
      // The tank is put back after each frame; if it moved, the angle worked out before the loop
      // would no longer be the one it fires by.
      t[kX] = c.tank_x;
      t[kY] = 120;
      fired = Typed(7)[kState] != kFree;
    }
    // The half of the screen picks the rule, with x 128 already counting as right. The tank at 40
    // takes the signed range and the one at 200 the unsigned.
    const bool left = c.tank_x < 128;
    const bool want = left ? (a >= -64 && a <= 39) : (u >= 72 && u < 176);
    EXPECT_EQ(fired, want) << "tank x " << int(c.tank_x) << " angle " << int(u);
    if (fired) { EXPECT_EQ(Typed(7)[kKind], 6); }
  }
}

// The shell takes its target early in flight and keeps it. The player is moved away after that,
// and the shell must still end at 150, 120.
TEST_F(KauriKinds, AMortarShellLandsWhereThePlayerStood) {
  Player(150, 120);
  const KauriObject e = Object(0, 120, 200, 3);
  On(e);
  e[kCandXFraction] = 5;
  kauri_launch_mortar();
  const KauriObject m = Typed(7);
  ASSERT_EQ(m[kKind], 4);
  int frames = 0;
  // Only the shell is stepped, by making it and its sprite current and calling the active step
  // directly, so the launcher can neither move nor fire again. The limit of 300 ends the loop if
  // the shell never lands.
  while (m[kState] == kActive && frames < 300) {
    Tick();
    kauri_cur = m.at;
    kauri_spr = m.Word(kSpriteHigh);
    kauri_typed_active();
    ++frames;
    if (m[kSub] == 2 && frames < 20) Player(20, 200);  // aimed: the player moves away
  }
  // The whole flight is 136 frames, counted from the first step after the launch to the one that
  // ends the active state.
  EXPECT_EQ(frames, 8 + 128);
  EXPECT_EQ(m[kX], 150);
  EXPECT_EQ(m[kY], 120);
}

// The same opening is driven twice: once by writing the signal byte directly, once by a soldier's
// script that raises it. Both must give the same travel and leave the signal cleared.
TEST_F(KauriKinds, TheGateOpensOnEitherSignalAndClosesByItself) {
  for (const bool by_script : {false, true}) {
    kauri_clear_objects();
    const KauriObject g = Object(0, 80, 180, 40);
    g[kSub] = g[kTimer] = g[22] = 0;
    if (by_script) {
      const KauriObject s = Foot(0, 100, 120, 0);
      On(s);
      // The script is looked up by its bytes, and the check after it stops the test before a
      // negative position could be set as a script address.
      const int32_t at = Find({0x1F, 0xDF});
      ASSERT_GE(at, 0);
      kauri_script_set(at);
      EXPECT_FALSE(kauri_script_step());
      EXPECT_EQ(s[kTimer], 1) << "a frame's wait";
    } else {
      arcade_byte(kplayer::kGateSignal) = 1;  // the exit walk's
    }
    int open = 0, frames = 0;
    // The gate may still be in phase 0 after the first frame, so at least two frames are run
    // before phase 0 is taken to mean closed again.
    do {
      TypedFrame();
      // The timer falls back to 0 as the gate closes, so its highest value is kept to show how far
      // the gate opened.
      open = std::max<int>(open, g[kTimer]);
      ++frames;
    } while ((g[kSub] != 0 || frames < 2) && frames < 200);
    EXPECT_EQ(open, 25) << "opened";
    EXPECT_EQ(g[kSub], 0) << "closed again";
    EXPECT_EQ(g[kTimer], 0);
    EXPECT_EQ(arcade_byte(kplayer::kGateSignal), 0);
  }
}

// Eight frames with one pixel of scroll take y from 240 to 232. An unchanged x and a timer still
// at 64 show that neither the drive nor the wait has begun at this height.
TEST_F(KauriKinds, ATruckAtTheTopOnlyFollowsTheScroll) {
  const KauriObject t = Object(0, 208, 240, 10);
  t[kSub] = 1;
  t[kTimer] = 64;
  for (int f = 0; f < 8; ++f) {
    arcade_byte(kscroll::kScrolled) = 1;
    TypedFrame();
  }
  EXPECT_EQ(t[kX], 208);
  EXPECT_EQ(t[kY], 232);
  EXPECT_EQ(t[kTimer], 64);
  EXPECT_EQ(SpriteAt(0xFE40).tile, 0xE0);
}

TEST_F(KauriKinds, ATruckDrivesDropsFiveSoldiersAtItsTimesAndDrivesOff) {
  const KauriObject t = Object(0, 208, 150, 10);
  t[kSub] = 1;
  t[kTimer] = 64;
  t[22] = 0;
  Soldier(7)[kState] = kActive;  // the third drop finds no slot when the others are busy
  std::vector<int> drops;
  int frames = 0;
  while (t[kState] == kActive && frames < 2000) {
    const int before = t[22];
    TypedFrame();
    ++frames;
    // Byte 22 counts the drops, so a change in it across a frame dates a drop even when no soldier
    // appears.
    if (t[22] != before) drops.push_back(frames);
    // From the second drop to the third all eight soldier slots are held busy again after each
    // frame, so the third cannot place anyone. Once the count reaches 3 they are all freed for the
    // remaining drops.
    if (t[22] == 2) {
      for (uint32_t k = 0; k < 8; ++k) Soldier(k)[kState] = kActive;
    } else if (t[22] == 3) {
      for (uint32_t k = 0; k < 8; ++k) Soldier(k)[kState] = kFree;
    }
  }
  // The first drop comes at frame 128 and the rest 78 frames apart (32 and 46), giving 128, 206,
  // 284, 362 and 440. The third keeps its time although it finds no slot.
  EXPECT_EQ(drops, (std::vector<int>{128, 128 + 32 + 46, 128 + 2 * 78, 128 + 3 * 78, 128 + 4 * 78}));
  EXPECT_EQ(t[22], 5) << "the lost drop still counts";
  EXPECT_EQ(t[kState], kFree) << "driven off at the left";
  EXPECT_EQ(Soldier(0)[kKind], 8);
}

TEST_F(KauriKinds, AGunCarrierReservesEverySixtyFourFramesAndLaunchesSixteenLater) {
  Player(128, 30);
  const KauriObject c = Object(0, 100, 200, 11);
  c[kSub] = 0;
  c[kTimer] = 240;
  c[22] = 0;
  c[24] = 0;
  c[23] = 0;
  for (const uint32_t k : {5u, 6u, 7u}) Object(k, 0, 0, 32);  // kind 32: busy, no step
  // 200 frames pass the 64-frame mark at least three times, so the carrier has several chances to
  // reserve and must decline each. Its y is put back so that it stays in place meanwhile.
  for (int f = 0; f < 200; ++f) {
    TypedFrame();
    c[kY] = 200;
  }
  EXPECT_EQ(c[kSub], 0) << "nothing reserved with the three slots busy";
  Typed(7)[kState] = kFree;
  while ((arcade_byte(kram::kFrameCounter) & 63) != 63) TypedFrame();
  // This frame takes the counter's low six bits from 63 to 0, which is when the reservation is
  // made.
  TypedFrame();
  EXPECT_EQ(Typed(7)[kState], ktyped::kReserved);
  // The slot stays reserved for 15 more frames; the sixteenth, after this loop, turns it into an
  // active shell of kind 12.
  for (int f = 1; f < 16; ++f) {
    TypedFrame();
    EXPECT_EQ(Typed(7)[kState], ktyped::kReserved) << f;
  }
  TypedFrame();
  EXPECT_EQ(Typed(7)[kState], kActive);
  EXPECT_EQ(Typed(7)[kKind], 12);
  // The shell bursts 48 frames after its launch.
  int frames = 0;
  while (Typed(7)[kState] == kActive && frames < 100) {
    Tick();
    kauri_cur = Typed(7).at;
    kauri_spr = Typed(7).Word(kSpriteHigh);
    kauri_typed_active();
    ++frames;
  }
  // The launch frame already gave the shell one step, so this loop counts 47 and the burst falls
  // on the 48th.
  EXPECT_EQ(frames + 1, 48) << "stepped once in its launch's frame";
}

TEST_F(KauriKinds, ACarrierWithoutItsEngineStopsAtTheTopAndStartsAfterFiveHundredAndTwelveFrames) {
  const KauriObject c = Object(0, 100, 100, 11);
  c[kSub] = 0;
  c[22] = 0;
  c[24] = 0;
  c[23] = 1;
  int started = 0;
  // The loop ends early once the carrier is freed. It must stop, start again and leave within 700
  // frames.
  for (int f = 1; f <= 700 && c[kState] == kActive; ++f) {
    TypedFrame();
    if (f == 400) { EXPECT_EQ(c[23], 0) << "stopped at the top"; }
    if (f == 400) { EXPECT_GE(c[kY], 240); }
    // Only the first frame with byte 24 at 1 is kept, since later frames would overwrite the
    // start. The checks below allow two frames either side of 512.
    if (started == 0 && c[24] == 1) started = f;
  }
  EXPECT_GE(started, 510);
  EXPECT_LE(started, 514);
  EXPECT_EQ(c[kState], kFree) << "rolled off the top";
}

// The first frame has a blast and two shots on the vehicle together, yet byte 23 must read 1: the
// blast adds nothing and a single shot is taken. The loop then keeps two shots on it until it
// falls.
TEST_F(KauriKinds, TheArmouredVehicleFallsAtItsSeventhHitAndBlastsDoNotHurtIt) {
  const KauriObject a = Object(0, 120, 100, 31);
  a[kSub] = 2;
  arcade_byte(0xE09C) = 1;  // a blast on it
  arcade_byte(0xE09D) = 120;
  arcade_byte(0xE09E) = 100;
  for (const uint32_t k : {0u, 1u}) Place(Shot(k).at, 120, 100);
  TypedFrame();
  EXPECT_EQ(a[23], 1) << "two shots in one frame, one hit";
  EXPECT_EQ(Shot(1)[kState], kActive) << "the second waits for the next test";
  int hits = 0;
  for (int f = 0; f < 200 && a[kState] == kActive; ++f) {
    if ((arcade_byte(kram::kFrameCounter) & 1) == 0) {
      for (const uint32_t k : {0u, 1u}) Place(Shot(k).at, 120, 100);  // two at once
    }
    TypedFrame();
    // The vehicle is held at the spot where the shots are placed; if it drifted, they would miss
    // and the count would stall.
    a[kY] = 100;
    a[kXFraction] = 0;
    // Copied after every frame, the last one included, so it holds the count at the moment the
    // vehicle fell.
    hits = a[23];
  }
  EXPECT_EQ(a[kState], kFree);
  EXPECT_EQ(hits, 7);
  EXPECT_EQ(CountQueued(0x0502), 7) << "index 2 for every hit";
  EXPECT_EQ(arcade_byte(0xE080), 16) << "the explosion";
}

}  // namespace

namespace {

TEST_F(KauriKinds, TheGunTurretFiresInItsSlotsFramesAndGoesAtTheExitWalkWithoutPoints) {
  Player(60, 40);
  arcade_byte(0xE0F0) = 8;
  arcade_byte(0xE0F1) = 0;
  const KauriObject t = Object(0, 100, 150, 38);
  // The slot number picks the firing frame: with 5 it fires when the counter's low three bits are
  // 5, once in eight frames and so three times in 24.
  t[kSlot] = 5;
  std::vector<int> fired;
  for (int f = 1; f <= 24; ++f) {
    arcade_byte(0xE0F3) = 0;
    TypedFrame();
    if (Bullet(0)[kState] != kFree) fired.push_back(arcade_byte(kram::kFrameCounter) & 7);
    // Freeing the bullet makes the next shot use slot 0 again and keeps one still in flight from
    // being counted twice.
    Bullet(0)[kState] = kFree;
  }
  EXPECT_EQ(fired, (std::vector<int>{5, 5, 5}));
  EXPECT_EQ(SpriteAt(0xFE40).tile & 0xFC, 0xA0) << "its barrel";
  arcade_byte(kplayer::kExit) = 1;
  TypedFrame();
  EXPECT_EQ(t[kState], kFree);
  EXPECT_TRUE(Queued().empty());
}

}  // namespace

namespace {

TEST_F(KauriKinds, ARiflemanFiresOnceASixteenthWhileUpAndGoesWhenThePlayerPasses) {
  arcade_byte(0xE0F0) = 8;
  arcade_byte(0xE0F1) = 0;
  Player(110, 40);  // below him, direction 160-223
  const KauriObject r = Object(0, 120, 150, 14);
  r[kSub] = 2;
  // 64 outlasts the 60 frames of the loop, so the rifleman stays up throughout. It is set again
  // before the second loop for the same reason.
  r[kTimer] = 64;
  r[kSlot] = 3;
  std::vector<int> fired;
  for (int f = 0; f < 60; ++f) {
    arcade_byte(0xE0F3) = 0;
    TypedFrame();
    if (Bullet(0)[kState] != kFree) fired.push_back(arcade_byte(kram::kFrameCounter) & 15);
    Bullet(0)[kState] = kFree;
  }
  EXPECT_EQ(fired, (std::vector<int>{3, 3, 3, 3}));
  // Beside him (direction 128): no fire.
  Player(20, 150);
  r[kTimer] = 64;
  for (int f = 0; f < 40; ++f) {
    arcade_byte(0xE0F3) = 0;
    TypedFrame();
    EXPECT_EQ(Bullet(0)[kState], kFree);
  }
  // His timer out with the player level: gone, without points.
  r[kTimer] = 1;
  TypedFrame();
  EXPECT_EQ(r[kState], kFree);
  EXPECT_TRUE(Queued().empty());
}

// Both kinds throw kind 13 into typed slot 7 during phase 2, but on different timer values. Kind
// 25 throws with the timer at 0 and reloads it to 32; kind 42, started at 3, passes 2 without
// throwing and throws at 1.
TEST_F(KauriKinds, KindTwentyFiveThrowsAtOnceAndKindFortyTwoWhenItsTimerReachesOne) {
  Player(128, 20);
  const KauriObject g = Object(0, 120, 200, 25);
  g[kSub] = 2;
  g[kTimer] = 0;
  TypedFrame();
  EXPECT_EQ(Typed(7)[kKind], 13) << "the first frame of the throwing phase";
  EXPECT_EQ(g[kTimer], 32);
  kauri_clear_objects();
  const KauriObject h = Object(0, 120, 200, 42);
  h[kSub] = 2;
  h[kTimer] = 3;
  TypedFrame();
  EXPECT_EQ(Typed(7)[kState], kFree) << "+21 at 2";
  TypedFrame();
  EXPECT_EQ(Typed(7)[kKind], 13) << "+21 at 1";
}

TEST_F(KauriKinds, KindFortyTwoAtItsFourthPhaseJumpsToTheLeftEdgeAndWalksRight) {
  const KauriObject g = Object(0, 120, 100, 42);
  g[kSub] = 3;
  g[kTimer] = 1;
  TypedFrame();
  EXPECT_EQ(g[kX], 0);
  EXPECT_EQ(g[kY], 116);
  EXPECT_EQ(g[kSub], 4);
  // Read as a word, x carries its fraction in 256ths of a pixel. A step of 320 is 1.25 pixels, so
  // four frames add 1280, or 5 pixels.
  const uint16_t x0 = g.Word(kX);
  for (int f = 0; f < 4; ++f) TypedFrame();
  EXPECT_EQ(g.Word(kX) - x0, 4 * 320) << "1.25 pixels a frame";
}

TEST_F(KauriKinds, TheTwinGunPostFiresTwoShotsFourFramesApartAtThePlayerBelowRight) {
  arcade_byte(0xE0F0) = 8;
  arcade_byte(0xE0F1) = 0;
  Player(200, 60);
  Object(0, 120, 160, 23);
  std::vector<int> fired;
  for (int f = 1; f <= 12; ++f) {
    arcade_byte(0xE0F3) = 0;
    TypedFrame();
    if (Bullet(0)[kState] != kFree) fired.push_back(f);
    Bullet(0)[kState] = kFree;
  }
  // Guards the two reads below, which would run past the end if fewer than two shots were seen.
  ASSERT_GE(fired.size(), 2u);
  EXPECT_EQ(fired[1] - fired[0], 4);
  kauri_clear_objects();
  Player(40, 60);  // below to the left: it holds its fire
  Object(0, 120, 160, 23);
  for (int f = 0; f < 12; ++f) {
    TypedFrame();
    EXPECT_EQ(Bullet(0)[kState], kFree);
  }
}

}  // namespace

namespace {

TEST_F(KauriKinds, EachGunnersSideHoldsItsFireAwayFromItsSide) {
  arcade_byte(0xE0F0) = 8;
  arcade_byte(0xE0F1) = 0;
  int checked = 0;
  for (const uint8_t side : {0, 1}) {
    for (int px = 0; px < 256; px += 12) {
      kauri_clear_objects();
      Player(uint8_t(px), 40);
      const KauriObject g = Object(0, 128, 200, 39);
      g[23] = side;
      On(g);
      const uint8_t a = kauri_aim_at_player().angle;
      // The counter is set by hand for each case so that one frame is enough to see whether the
      // gunner fires.
      arcade_byte(kram::kFrameCounter) = 7;  // the next frame fires
      arcade_byte(0xE0F3) = 0;
      TypedFrame();
      const bool fired = Bullet(0)[kState] != kFree;
      // Each side has its own blocked angles: at 210 side 0 must hold and side 1 must fire, at 150
      // the reverse. For angles below 128 nothing is asserted.
      const bool held = side == 0 ? (a >= 200 && a <= 247) : ((a >= 128 && a <= 183) || a >= 248);
      if (held) {
        EXPECT_FALSE(fired) << "side " << int(side) << " at " << int(a);
      } else if (a >= 128) {
        EXPECT_TRUE(fired) << "side " << int(side) << " at " << int(a);
      }
      ++checked;
    }
  }
  // 22 player positions on two sides make 44 cases; the check shows that the sweep really ran.
  EXPECT_GT(checked, 40);
}

}  // namespace

namespace {

TEST_F(KauriKinds, TheSlidingGateOpensOnceForTwoSignalsAndClosesByItself) {
  const KauriObject g = Object(0, 40, 150, 20);
  g[kSub] = 0;
  std::vector<int> phases;
  for (int f = 1; f <= 200; ++f) {
    // The second signal comes while the gate is already in motion. Had it been kept for later, the
    // list of phases would show a second opening after the 0.
    if (f == 1 || f == 8) arcade_byte(kplayer::kGateSignal) = 1;
    TypedFrame();
    if (phases.empty() || phases.back() != g[kSub]) phases.push_back(g[kSub]);
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 0})) << "half open, open 80, closing 64, closed";
}

TEST_F(KauriKinds, HatchesAndBarracksGatesReleaseOnlyWithTheIntervalRunOutAndASlotFree) {
  for (const uint8_t kind : {33, 41}) {
    kauri_clear_objects();
    arcade_byte(kwave::kLimit) = 3;
    arcade_byte(kwave::kInterval) = 30;
    const KauriObject h = Object(1, 100, 150, kind);  // slot number 7
    h[kSub] = 0;
    h[23] = 0;
    const auto run = [](int frames) {
      for (int f = 0; f < frames; ++f) TypedFrame();
    };
    // A count above zero must block every release for 64 frames, although all the soldier slots
    // are free.
    arcade_byte(kwave::kCount) = 5;
    run(64);
    EXPECT_EQ(Soldier(0)[kState], kFree) << int(kind) << ": the interval counting";
    // With the limit at 3 only slots 0 to 2 may be used, so slot 3 stays empty although it is
    // free. Freeing slot 2 is what lets the next soldier out.
    for (uint32_t k = 0; k < 3; ++k) Soldier(k)[kState] = kActive;
    arcade_byte(kwave::kCount) = 0;
    run(64);
    EXPECT_EQ(Soldier(3)[kState], kFree) << int(kind) << ": the first three slots busy";
    Soldier(2)[kState] = kFree;
    run(64);
    EXPECT_EQ(Soldier(2)[kState], kActive) << int(kind);
    EXPECT_EQ(Soldier(2)[kKind] == 9 || Soldier(2)[kKind] == 6, true);
    // The release itself reloads the count from the interval, which holds off the next one.
    EXPECT_EQ(arcade_byte(kwave::kCount), 30);
  }
}

TEST_F(KauriKinds, ACratesPickUpFillsTheStockToItsLimitAndPaysBelowIt) {
  struct Case {
    uint8_t contents, stock, want;
    bool points, unlock;
  };
  // Contents 1 add three: 0x20 becomes 0x23 and pays, while 0x97 stops at 0x99 and pays nothing.
  // Contents 2 add five, 0x93 to 0x98, but with the unlock on they fill 0x10 straight to 0x99, and
  // that still pays.
  for (const Case c : {Case{1, 0x97, 0x99, false, false}, Case{1, 0x20, 0x23, true, false}, Case{0, 0x98, 0x99, false, false},
                       Case{2, 0x93, 0x98, true, false}, Case{2, 0x10, 0x99, true, true}}) {
    kauri_clear_objects();
    // The queue and the unlock are set afresh for each case, so that neither points nor the unlock
    // carry over from the one before.
    DropQueued();
    Unlock(7, c.unlock);
    arcade_byte(kram::kGrenades) = c.stock;
    Player(100, 100);
    const KauriObject o = Object(0, 100, 100, 35);
    o[kSub] = c.contents;
    TypedFrame();
    EXPECT_EQ(o[kState], kFree);
    EXPECT_EQ(arcade_byte(kram::kGrenades), c.want) << int(c.stock);
    EXPECT_EQ(CountQueued(0x0508), c.points ? 1 : 0) << int(c.stock);
  }
  // One that reaches the bottom goes without effect.
  kauri_clear_objects();
  DropQueued();
  arcade_byte(kram::kGrenades) = 0x10;
  // At y 1, one pixel of scroll takes the crate to the bottom in a single frame. The stock and the
  // queue must be untouched.
  const KauriObject o = Object(0, 100, 1, 35);
  arcade_byte(kscroll::kScrolled) = 1;
  TypedFrame();
  EXPECT_EQ(o[kState], kFree);
  EXPECT_EQ(arcade_byte(kram::kGrenades), 0x10);
  EXPECT_TRUE(Queued().empty());
}

}  // namespace
