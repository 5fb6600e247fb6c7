// KAURI's shots and grenades: the burst a press queues, a shot's life from
// its muzzle flash to its burst, the enemies' bullet slots, interval and
// no-fire box, a bullet's alternate scenery test by its slot's left-over
// number; the grenade's flight and burst, what a blast destroys and pays,
// the stock, and the blast of a soldier's grenade on the player.
#include <gtest/gtest.h>

#include "titles/kauri/tests/play_support.h"

namespace {

using namespace kauriplay;
using namespace kobj;

// Fixture that starts each test with tile RAM all class 0, which the ground test counts as free,
// and with no ground targets. A shot therefore meets only the obstacles a test sets up itself.
class KauriShots : public KauriPlay {
 protected:
  void SetUp() override {
    KauriPlay::SetUp();
    std::memset(&arcade_byte(0xF800), 0, 0x400);
    std::memset(&arcade_byte(0xE800), 0, 0x120);
    kauri_player_reset();
  }
  // One game frame for the shots: input and the frame counter first, then fire control, then the
  // step. A shot spawned by the press is thus already stepped in its first frame.
  static void ShotsFrame(uint8_t input) {
    Input(input);
    ++arcade_byte(kram::kFrameCounter);
    kauri_fire_control();
    kauri_step_shots();
  }
  // A record counts as live while its state is nonzero, so bursting shots are included.
  static int32_t LiveShots() {
    int32_t n = 0;
    for (uint32_t k = 0; k < 6; ++k) n += Shot(k)[kState] != 0;
    return n;
  }
  // An enemy firing from (x, y) at the player.
  static KauriObject Firer(uint8_t x, uint8_t y) {
    // The fire routines take no firer as argument but work on kauri_cur, so the placed soldier is
    // made current. Each call reuses the first soldier record and replaces the firer before it.
    const KauriObject f = Place(0xE600, x, y);
    kauri_cur = f.at;
    return f;
  }
};

// A spawn is seen as a rise in the live count. Twelve frames are shorter than one shot's life, so
// no shot can end and hide a spawn.
TEST_F(KauriShots, APressFiresTwoShotsFourFramesApart) {
  std::vector<int> spawned;
  for (int frame = 1; frame <= 12; ++frame) {
    const int before = LiveShots();
    ShotsFrame(frame == 1 ? kFire : 0);
    if (LiveShots() > before) spawned.push_back(frame);
  }
  EXPECT_EQ(spawned, (std::vector<int>{1, 5}));
  EXPECT_EQ(Sounds(), (std::vector<uint8_t>{3, 3}));
  EXPECT_EQ(Shot(0)[kSlot], 6) << "the slots numbered 6 down";
  EXPECT_EQ(Shot(1)[kSlot], 5);
}

TEST_F(KauriShots, APressDuringABurstAddsTwoOrOneToFive) {
  // The exception sits at five exactly and is no general cap: 1 becomes 3, 3 becomes 5 and 5
  // becomes 6, yet 6 becomes 8.
  for (const uint8_t queued : {1, 3, 5, 6}) {
    arcade_byte(0xE089) = queued;
    arcade_byte(0xE07C) = 3;
    // Fire was down in the round before; with the history cleared it counts as a new press again.
    for (uint32_t i = 0; i < 6; ++i) arcade_byte(kram::kHistory1 + i) = 0;
    ShotsFrame(kFire);
    EXPECT_EQ(arcade_byte(0xE089), queued == 5 ? 6 : queued + 2) << int(queued);
  }
}

TEST_F(KauriShots, AShotLivesNineteenFramesAfterItsMuzzleThenImpactsAndBursts) {
  const KauriObject p = PlayerRecord();
  p[kFacing] = 64;
  p[kY] = 40;
  ASSERT_TRUE(kauri_spawn_shot());
  const KauriObject s = Shot(0);
  // One letter a frame: m the muzzle flash, f flight, e the frame that ends the flight, i impact,
  // s struck, b burst, a dot for a free record. A question mark stands for an unexpected tile, so
  // a wrong picture fails at the frame where it appears.
  std::string life;
  for (int frame = 0; frame < 40; ++frame) {
    ++arcade_byte(kram::kFrameCounter);
    kauri_step_shots();
    const uint8_t tile = SpriteAt(0xFF48).tile;
    if (s[kState] == 0) {
      life += '.';
    } else if (s[kState] == 255 && s[kSub] == 0) {
      life += tile == 168 ? 'm' : '?';
    } else if (s[kState] == 255 && s[kSub] == 1) {
      life += tile == 181 ? 'f' : '?';
    } else if (s[kState] == 255) {
      // Timer 6 marks the changeover from flight to impact; no tile is checked on that frame.
      life += s[kTimer] == 6 ? 'e' : (tile == 188 || tile == 185 || tile == 184) ? 'i' : '?';
    } else if (s[kState] == 63) {
      life += 's';
    } else {
      life += tile == 184 ? 'b' : '?';
    }
  }
  // Two frames of the flash, the third flies; 19 counts of flight (the
  // last ends it), 5 impact frames, struck, an 8-frame burst, gone.
  EXPECT_EQ(life, std::string("mm") + std::string(18, 'f') + "e" + "iiiii" + "s" + std::string(8, 'b') + ".....");
  // 147 in all: 40 for the player, 14 for the muzzle and 93 for 18 moves of a little over five
  // pixels each.
  EXPECT_EQ(s[kY], 40 + 14 + 93) << "twice speed 13 up, 18 frames from the muzzle";
}

TEST_F(KauriShots, EnemyBulletsTakeTheirSlotsIntervalAndNoFireBox) {
  kauri_player_reset();  // the player at (121, 55)
  // 0xE0F0 limits the bullet slots, 0xE0F1 is the no-fire box's reach on each axis, and 0xE0F2 is
  // the interval a shot loads into 0xE0F3.
  arcade_byte(0xE0F0) = 2;
  arcade_byte(0xE0F1) = 20;
  arcade_byte(0xE0F2) = 30;
  arcade_byte(0xE0F9) = 0;
  const KauriObject f = Firer(121, 200);
  std::vector<int> results;
  for (int k = 0; k < 3; ++k) {
    // The interval is cleared before each call, so only the limit of two slots can refuse the
    // third shot.
    arcade_byte(0xE0F3) = 0;
    results.push_back(kauri_enemy_fire());
  }
  EXPECT_EQ(results, (std::vector<int>{30, 30, 1}));
  EXPECT_EQ(arcade_byte(0xE0F3), 0) << "the third spent no interval";
  EXPECT_EQ(Bullet(0)[kDirection], 192) << "aimed down at the player";
  // Firing turns the firer too: its facing takes the bullet's direction.
  EXPECT_EQ(f[kFacing], 192);
  EXPECT_EQ(Bullet(0)[kX], 117) << "the muzzle's offset of sixteenth 12";
  EXPECT_EQ(Bullet(0)[kKind], 128) << "a kind-0 firer's bullets pass over scenery";
  // The interval running: its count back.
  arcade_byte(0xE0F3) = 7;
  EXPECT_EQ(kauri_enemy_fire(), 7);
  // Inside the box around the player: never.
  std::memset(&arcade_byte(0xE2C0), 0, 0x100);
  arcade_byte(0xE0F3) = 0;
  // Both axes are exactly 20 away, which still counts as inside the box.
  Firer(121 + 20, 55 - 20);
  EXPECT_EQ(kauri_enemy_fire(), 1);
  EXPECT_EQ(Bullet(0)[kState], 0);
  // One pixel more on x is enough to fire, though y does not differ at all: the box holds only
  // when both axes are within reach.
  Firer(121 + 21, 55);
  EXPECT_EQ(kauri_enemy_fire(), 30);
  // The player out of play: its state + 1.
  PlayerRecord()[kState] = 30;
  // The shot just fired left an interval of 30 running, so the answer 31 shows that the player's
  // state is looked at before the interval.
  EXPECT_EQ(kauri_enemy_fire(), 31);
  EXPECT_EQ(kauri_enemy_fire_offset(0x0102), 31);
}

// The scenery test skips the frames whose counter's bit 0 is the slot's
// number; an enemy bullet keeps the number its slot's last user left.
TEST_F(KauriShots, ABulletsSceneryTestKeepsItsSlotsLeftOverNumber) {
  // With 1 left over, frame 1 skips the test and the bullet stays in flight at 1, while frame 2
  // tests and moves it on to 2. With 0 left over the two frames change places.
  for (const uint8_t left_over : {0, 1}) {
    std::memset(&arcade_byte(0xE2C0), 0, 0x100);
    Bullet(0)[kSlot] = left_over;
    // A limit of one slot forces the bullet into slot 0, whose number was set just before.
    arcade_byte(0xE0F0) = 1;
    arcade_byte(0xE0F3) = 0;
    Firer(60, 200);
    kauri_enemy_fire_offset(0);
    EXPECT_EQ(Bullet(0)[kSlot], left_over);
    // In flight inside a ground target's box.
    const KauriObject b = Bullet(0);
    // The firer's bullet would carry kind 128 and pass over scenery; kind 0 makes it subject to
    // the test.
    b[kKind] = 0;
    b[kSub] = 1;
    // Without speed the bullet is at the same spot on both frames, so only the counter's bit can
    // change the outcome.
    b.SetWord(kVx, 0);
    b.SetWord(kVy, 0);
    b[kX] = 40, b[kY] = 90;
    StandingTarget(0, 40, 100, 0);
    for (const uint8_t frame : {1, 2}) {
      b[kSub] = 1;
      arcade_byte(kram::kFrameCounter) = frame;
      kauri_step_shots();
      EXPECT_EQ(b[kSub], (frame & 1) == left_over ? 1 : 2) << "left over " << int(left_over) << " frame " << int(frame);
    }
  }
}

TEST_F(KauriShots, AGrenadeBurstsAbout94PixelsAboveTheThrowAfter48Frames) {
  const KauriObject p = PlayerRecord(), g{klist::kGrenade};
  p[kX] = 100, p[kY] = 40;
  kauri_grenade_launch();
  int32_t frames = 0;
  // The bound of 100 ends the loop even if the grenade never bursts.
  while (g[kState] != 0 && frames < 100) {
    ++frames;
    kauri_grenade_step();
  }
  EXPECT_EQ(frames, 48);
  EXPECT_EQ(arcade_byte(0xE09E), 40 + 94);
  EXPECT_EQ(arcade_byte(0xE09D), 100);
  EXPECT_EQ(arcade_byte(0xE080), 16) << "the explosion";
  // The picture's corner lies eight left of and eight above the burst: 100 - 8 = 92 and 134 + 8 =
  // 142.
  EXPECT_EQ(SpriteAt(0xFE04).x, 92);
  EXPECT_EQ(SpriteAt(0xFE04).y, 142);
  EXPECT_EQ(Sounds(), (std::vector<uint8_t>{6, 7}));
  // The explosion's 16 frames from the flash to the smoke.
  std::vector<uint8_t> tiles;
  for (int k = 0; k < 16; ++k) {
    kauri_grenade_step();
    // A tile is noted only when it changes, so the list gives the order of the pictures and not
    // how long each lasts.
    if (tiles.empty() || tiles.back() != SpriteAt(0xFE04).tile) tiles.push_back(SpriteAt(0xFE04).tile);
  }
  EXPECT_EQ(tiles, (std::vector<uint8_t>{146, 144, 130, 128}));
  EXPECT_EQ(SpriteAt(0xFE04).x, 0) << "gone";
}

TEST_F(KauriShots, AGrenadeOffTheTopVanishesAndABurstBelowNineShowsNothing) {
  const KauriObject p = PlayerRecord(), g{klist::kGrenade};
  p[kX] = 100, p[kY] = 200;
  kauri_grenade_launch();
  // A rise of about 94 from 200 would pass 255, the highest y a byte holds, so the grenade is gone
  // before its burst.
  for (int k = 0; k < 48 && g[kState] != 0; ++k) kauri_grenade_step();
  EXPECT_EQ(g[kState], 0);
  EXPECT_EQ(arcade_byte(0xE080), 0) << "no explosion";
  EXPECT_EQ(arcade_byte(0xE09C), 0);
  g[kState] = 255, g[kX] = 100, g[kY] = 5;
  kauri_grenade_detonate();
  EXPECT_EQ(arcade_byte(0xE080), 0);
  EXPECT_EQ(arcade_byte(0xE09C), 0);
}

TEST_F(KauriShots, ABlastPaysOnceByHowManyItDestroyed) {
  const KauriObject g{klist::kGrenade};
  struct Case {
    int soldiers;
    uint8_t bonus;
  };
  for (const Case c : {Case{1, 2}, Case{3, 4}, Case{8, 12}}) {
    std::memset(&arcade_byte(0xE600), 0, 0x100);
    DropQueued();
    // The soldiers stand on a slant from (76, 110) to (118, 166) for eight of them, all inside the
    // box, which reaches further below the burst than above it.
    for (int k = 0; k < c.soldiers; ++k) Place(0xE600 + 32 * uint32_t(k), uint8_t(100 - 24 + 6 * k), uint8_t(150 - 40 + 8 * k));
    g[kX] = 100, g[kY] = 150, g[kState] = 1;
    kauri_grenade_detonate();
    // One command for the whole blast, with the bonus as its low byte, however many soldiers fell.
    EXPECT_EQ(Queued(), std::vector<uint16_t>{uint16_t(0x0500 | c.bonus)}) << c.soldiers;
    EXPECT_EQ(arcade_byte(0xE047), c.soldiers);
  }
  // Outside the box; and a soldier already struck is not struck again.
  std::memset(&arcade_byte(0xE600), 0, 0x100);
  DropQueued();
  // 25 to the right is just outside, and so is 24 above in the next line. The third soldier is at
  // the centre but already struck, so it must not pay.
  Place(0xE600, 100 + 25, 150);
  Place(0xE620, 100, 150 + 24);
  Place(0xE640, 100, 150)[kState] = 63;
  g[kX] = 100, g[kY] = 150;
  kauri_grenade_detonate();
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(Soldier(0)[kState], 255);
  EXPECT_EQ(Soldier(1)[kState], 255);
  // Doubled: 22 rows on.
  Unlock(0, true);
  Place(0xE600, 100, 150);
  kauri_grenade_detonate();
  // 2 + 22 is 24, so the command is 0x0518, the same row a doubled ground target pays.
  EXPECT_EQ(Queued(), std::vector<uint16_t>{0x0500 | (2 + 22)});
}

TEST_F(KauriShots, OnlyTwoByTwoTargetsFallToABlast) {
  const KauriObject g{klist::kGrenade};
  for (const uint8_t shape : {0, 1, 2}) {
    std::memset(&arcade_byte(0xE800), 0, 0x120);
    // Record 11 lies past the nine that placement fills, so the blast must search beyond those.
    const KauriObject t = StandingTarget(11, 90, 150, shape);
    g[kX] = 100, g[kY] = 150;
    kauri_grenade_detonate();
    EXPECT_EQ(t[ktarget::kState], shape == 0 ? 63 : 255) << int(shape);
  }
}

TEST_F(KauriShots, TheStockMustHoldAGrenadeAndTheUnlockKeepsIt) {
  struct Case {
    bool unlock;
    uint8_t stock, after;
    bool thrown;
  };
  // The stock is in decimal digits: one from 0x10 leaves 0x09, not 0x0F. The unlock keeps 0x06 as
  // it is but does not make an empty stock throw.
  const Case cases[] = {{false, 0x06, 0x05, true}, {false, 0x00, 0x00, false}, {true, 0x06, 0x06, true},
                        {true, 0x00, 0x00, false}, {false, 0x10, 0x09, true}};
  for (const Case& c : cases) {
    Unlock(7, c.unlock);
    kauri_player_reset();
    arcade_byte(kplayer::kThrow) = 0;
    arcade_byte(kram::kGrenades) = c.stock;
    // The button was down in the case before, so the history is cleared to make this a new press.
    for (uint32_t i = 0; i < 6; ++i) arcade_byte(kram::kHistory1 + i) = 0;
    Input(kGrenade);
    kauri_grenade_throw_check();
    EXPECT_EQ(arcade_byte(kram::kGrenades), c.after) << c.unlock << " " << int(c.stock);
    EXPECT_EQ(arcade_byte(kplayer::kThrow), c.thrown ? 8 : 0) << c.unlock << " " << int(c.stock);
  }
}

TEST_F(KauriShots, ASoldiersGrenadeBurstsOnThePlayerWithinSixteenPixels) {
  struct Case {
    int dx, dy;
    int32_t contact;
    uint8_t state;
  };
  // Sixteen on both axes still strikes and seventeen on either one does not. In the last case the
  // distance is short, but the contact test is off and the player stays at 255.
  const Case cases[] = {{16, 16, 1, 63}, {-16, 0, 1, 63}, {17, 0, 1, 255}, {0, -17, 1, 255}, {5, 5, 0, 255}};
  for (const Case& c : cases) {
    kauri_player_reset();
    // Emptied each round, so that the sound check below sees this burst alone.
    kauri_sound_ring_empty();
    kauri_contact_enabled = c.contact;
    const KauriObject e = Bullet(3);
    // A kind-1 bullet record in the struck state bursts on its next step, so no flight is needed.
    e[kState] = 63;
    e[kKind] = 1;
    e[kX] = uint8_t(121 - c.dx);
    e[kY] = uint8_t(55 - c.dy);
    kauri_step_shots();
    EXPECT_EQ(e[kState], 0);
    EXPECT_EQ(arcade_byte(0xE080), 16);
    EXPECT_EQ(PlayerRecord()[kState], c.state) << c.dx << "," << c.dy;
    EXPECT_EQ(Sounds().empty(), c.contact == 0) << "no sound when the contact test is off";
  }
}

}  // namespace
