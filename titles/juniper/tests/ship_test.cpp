// The player's ship, its shots and bomb: the control value's moves and
// banking, firing and the bomb button, the demo scripts, the flight of the
// shots through the text layer and of the bomb, and the explosion.
#include <string>
#include <vector>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/players/ship.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/game_fixture.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace {

using namespace jram;
using junipertest::JuniperGame;
using junipertest::RunFrames;
using junipertest::StartGameIn;

constexpr uint8_t kRight = 1, kLeft = 2, kBack = 4, kForward = 8, kFire = 0x10, kBombButton = 0x20;

using JuniperShip = JuniperGame;

// The ship alive at (p, q) in a game, its control `control` (E002).
void ShipAt(uint8_t p, uint8_t q, uint8_t q_fraction = 0) {
  StartGameIn(4);
  z80mem.wr8(kPlayerObject, kShipAlive);
  z80mem.wr8(kShipSprite + 2, p);
  z80mem.wr8(kShipSprite + 3, q);
  z80mem.wr8(kPlayerObject + 7, q_fraction);
}

void Step(uint8_t control) {
  z80mem.wr8(kInputPlayer1, control);
  juniper_player_step();
}

uint16_t ShipQ() { return uint16_t(z80mem.rd8(kShipSprite + 3) << 8 | z80mem.rd8(kPlayerObject + 7)); }
int8_t Bank() { return int8_t(z80mem.rd8(kPlayerObject + 8)); }

// Forward and backward together go forward, 1.5 pixels a frame; with a
// sideways bit 1 pixel. A move that would leave Q 8-191 is dropped whole.
TEST_F(JuniperShip, ForwardAndBackward) {
  struct Case {
    uint8_t control, q, fraction;
    uint16_t want;
  };
  const Case cases[] = {
      {kForward, 100, 0, 0x6580},          {kForward | kBack, 100, 0, 0x6580}, {kBack, 100, 0, 0x6280},
      {kForward | kRight, 100, 0, 0x6500}, {kBack | kLeft, 100, 0x40, 0x6340}, {kRight, 100, 0x40, 0x6440},
      {kBack, 8, 0x80, 0x0880},            {kBack, 9, 0x80, 0x0800},           {kForward, 190, 0x80, 0xBE80},
      {kForward, 190, 0x7F, 0xBFFF},       {kBack | kRight, 8, 0xFF, 0x08FF},
  };
  for (const Case& c : cases) {
    ShipAt(128, c.q, c.fraction);
    Step(c.control);
    EXPECT_EQ(ShipQ(), c.want) << int(c.control) << " from " << int(c.q) << "." << int(c.fraction);
  }
}

// Held sideways the bank value goes 3 a frame to its end and stays; let go
// it comes back 1 a frame; the pose follows it, and at 0 stays as it was.
TEST_F(JuniperShip, TheBankValueAndThePose) {
  ShipAt(128, 100);
  for (int i = 0; i < 30; ++i) Step(kRight);
  EXPECT_EQ(Bank(), -0x3F);
  EXPECT_EQ(z80mem.rd8(kShipSprite), 4);
  for (int i = 0; i < 10; ++i) Step(0);
  EXPECT_EQ(Bank(), -0x35);
  for (int i = 0; i < 60; ++i) Step(0);
  EXPECT_EQ(Bank(), 0);
  EXPECT_EQ(z80mem.rd8(kShipSprite), 2);  // the pose of bank -1
  for (int i = 0; i < 30; ++i) Step(kLeft);
  EXPECT_EQ(Bank(), 0x3E);
  EXPECT_EQ(z80mem.rd8(kShipSprite), 0);
  Step(kLeft | kRight);  // right wins
  EXPECT_EQ(Bank(), 0x3B);
}

// The sideways move sets the scroll velocities every other object follows;
// at the field's sides the ship stops and they are 0.
TEST_F(JuniperShip, SidewaysAndTheScrollVelocities) {
  struct Case {
    uint8_t control, p;
    uint8_t want_p;
    uint16_t vx, vy;
  };
  const Case cases[] = {
      {kRight, 100, 101, 0xFF40, 0x00F0}, {kLeft, 100, 99, 0x00C0, 0xFF10}, {kRight, 0xE0, 0xE0, 0, 0},
      {kLeft, 0x10, 0x10, 0, 0},          {kRight | kLeft, 0xE0, 0xDF, 0x00C0, 0xFF10}, {0, 100, 100, 0, 0},
      {kForward, 100, 100, 0, 0},
  };
  for (const Case& c : cases) {
    ShipAt(c.p, 100);
    z80mem.wr16(kScrollVelocityX, 0x1234);
    z80mem.wr16(kScrollVelocityY, 0x1234);
    Step(c.control);
    EXPECT_EQ(z80mem.rd8(kShipSprite + 2), c.want_p) << int(c.control) << " at " << int(c.p);
    EXPECT_EQ(z80mem.rd16(kScrollVelocityX), c.vx) << int(c.control) << " at " << int(c.p);
    EXPECT_EQ(z80mem.rd16(kScrollVelocityY), c.vy) << int(c.control) << " at " << int(c.p);
  }
}

int FlyingShots() {
  int n = 0;
  for (int i = 0; i < 4; ++i) n += z80mem.rd8(uint16_t(kShots + 16 * i)) == kShotFlying;
  return n;
}

// Play frames with the controls on player 1's port.
void Frames(uint8_t control, int n) {
  z80mem.wr8(kPortPlayer1, uint8_t(~control));
  RunFrames(n);
}

// A held button fires once; a new press within the cooldown does not; one
// after it does.
TEST_F(JuniperShip, FireOnANewPressOutsideTheCooldown) {
  ShipAt(128, 40);
  Frames(kFire, 12);
  EXPECT_EQ(FlyingShots(), 1);
  Frames(0, 1);
  Frames(kFire, 1);
  EXPECT_EQ(FlyingShots(), 2);
  Frames(0, 1);
  Frames(kFire, 1);  // the cooldown of 4 frames still runs
  EXPECT_EQ(FlyingShots(), 2);
  Frames(0, 2);
  Frames(kFire, 1);
  EXPECT_EQ(FlyingShots(), 3);
  const uint16_t first = kShots;
  EXPECT_EQ(z80mem.rd8(first + 1), 128 - 6);  // from the ship's nose
}

// The bomb button launches while the stock lasts (a stock of 0 does
// nothing), lowering it unless unlockable 7 is on; in the demo the launch
// script lowers it with no floor.
TEST_F(JuniperShip, TheBombStock) {
  struct Case {
    uint8_t stock;
    bool unlimited;
    uint8_t want_stock;
    bool launched;
  };
  const Case cases[] = {{0, false, 0, false}, {2, false, 1, true}, {2, true, 2, true}};
  for (const Case& c : cases) {
    ShipAt(128, 40);
    Switch(38, c.unlimited ? 1 : 0);
    z80mem.wr8(kBombStock, c.stock);
    Frames(kBombButton, 1);
    EXPECT_EQ(z80mem.rd8(kBombStock), c.want_stock) << int(c.stock);
    EXPECT_EQ(z80mem.rd8(kBombObject) == 0xFF, c.launched) << int(c.stock);
    EXPECT_EQ(z80mem.rd8(kLaunches), c.launched ? 1 : 0) << int(c.stock);
  }
  // Held, or with a bomb out, no second one.
  ShipAt(128, 40);
  Switch(38, 0);
  z80mem.wr8(kBombStock, 3);
  Frames(kBombButton, 5);
  EXPECT_EQ(z80mem.rd8(kBombStock), 2);

  junipertest::StartProgram();
  Switch(38, 1);
  z80mem.wr8(kMainState, kStateAttract);
  z80mem.wr8(kDemoNumber, 1);
  z80mem.wr8(kBombStock, 0);
  juniper_demo_player_init();
  const uint8_t first_count = z80mem.rd8(jrom::kLaunchScripts[0]);
  for (int i = 0; i < first_count; ++i) juniper_demo_input_step();
  EXPECT_EQ(z80mem.rd8(kBombStock), 0xFF);
  EXPECT_EQ(z80mem.rd8(kBombObject), 0xFF);
  EXPECT_EQ(z80mem.rd8(kDemoLaunchFrames), z80mem.rd8(uint16_t(jrom::kLaunchScripts[0] + 2)));
}

// The demo's control script: each byte's bits for its frames.
TEST_F(JuniperShip, TheDemoControlScript) {
  junipertest::StartProgram();
  z80mem.wr8(kMainState, kStateAttract);
  z80mem.wr8(kDemoNumber, 2);
  juniper_demo_player_init();
  const uint16_t script = jrom::kControlScripts[1];
  EXPECT_EQ(z80mem.rd8(kShipSprite + 3), 32);
  const uint8_t first = z80mem.rd8(script);
  std::vector<uint8_t> bits;
  for (int i = 0; i < (first & 15) + 2; ++i) {
    juniper_demo_input_step();
    bits.push_back(z80mem.rd8(kDemoControlBits));
  }
  // The first byte lasts while its frames count down to 1, then the next.
  for (int i = 0; i < (first & 15) - 1; ++i) EXPECT_EQ(bits[size_t(i)], first >> 4) << i;
  EXPECT_EQ(bits[size_t((first & 15) - 1)], z80mem.rd8(uint16_t(script + 1)) >> 4);
}

std::string Cells(uint16_t first) {
  std::string cells;
  for (uint16_t a : {first, uint16_t(first + 1), uint16_t(first + 32), uint16_t(first + 33), uint16_t(first + 64),
                     uint16_t(first + 65)}) {
    cells += z80mem.rd8(a) == 0x20 ? '.' : '#';
  }
  return cells;
}

// A flying shot draws its cells in the text layer, in colour 20 or 21 by
// bit 1 of the frame counter, and erases them as it moves on; it leaves at
// Q 0xEC or P below 6, its cells erased in that frame.
TEST_F(JuniperShip, ShotsFlyThroughTheTextLayer) {
  struct Case {
    uint8_t p, q;
    uint16_t velocity;
    bool leaves;
  };
  const Case cases[] = {
      {100, 0xE0, 0, false},  {100, 0xE6, 0, false}, {100, 0xE7, 0, true},
      {7, 100, 0xFF40, false}, {6, 100, 0xFF40, true}, {100, 100, 0x00C0, false},
  };
  for (const Case& c : cases) {
    junipertest::StartProgram();
    z80mem.wr8(kShots, kShotFlying);
    z80mem.wr8(kShots + 1, c.p);
    z80mem.wr8(kShots + 3, uint8_t(c.q - 5));
    z80mem.wr8(kFrameCounter, 2);
    juniper_shot_cells_step();  // drawn one step before
    const uint16_t drawn = uint16_t(z80mem.rd8(kShots + 5) << 8 | z80mem.rd8(kShots + 6));
    ASSERT_NE(drawn, 0) << int(c.p) << "," << int(c.q);
    EXPECT_EQ(z80mem.rd8(uint16_t(drawn + 1 + kAttributeOffset)), 21);
    EXPECT_NE(Cells(drawn), "......");
    z80mem.wr16(kScrollVelocityX, c.velocity);
    z80mem.wr8(kFrameCounter, 1);
    juniper_shot_cells_step();
    EXPECT_EQ(z80mem.rd8(kShots) == 0, c.leaves) << int(c.p) << "," << int(c.q);
    const uint16_t now = uint16_t(z80mem.rd8(kShots + 5) << 8 | z80mem.rd8(kShots + 6));
    if (c.leaves) {
      EXPECT_EQ(Cells(drawn), "......") << int(c.p) << "," << int(c.q);
    } else {
      EXPECT_EQ(z80mem.rd8(uint16_t(now + 1 + kAttributeOffset)), 20);
    }
  }
}

// The cell block of a shot: A = 0xD000 + ((P + 4) / 8) x 32 + (Q + 4) / 8,
// the entry by (Q AND 7, P AND 7), six cells from A - 1.
TEST_F(JuniperShip, AShotsCellBlock) {
  const std::pair<uint8_t, uint8_t> places[] = {{6, 0}, {100, 37}, {0xE0, 0xEB}, {0xFC, 0x08}};
  for (const auto& [p, q] : places) {
    junipertest::StartProgram();
    z80.ix = kShots;
    z80mem.wr8(kShots + 1, p);
    z80mem.wr8(kShots + 3, q);
    juniper_draw_shot_cells();
    const uint16_t a = uint16_t(kTextCodes + (uint8_t(p + 4) / 8) * 32 + uint8_t(q + 4) / 8);
    EXPECT_EQ(z80mem.rd16(kShots + 5), uint16_t(((a - 1) & 0xFF) << 8 | (a - 1) >> 8)) << int(p) << "," << int(q);
    const uint16_t codes = uint16_t(jrom::kShotCells + 6 * ((q & 7) * 8 + (p & 7)));
    const uint16_t cells[6] = {a, uint16_t(a + 32), uint16_t(a + 64), uint16_t(a - 1), uint16_t(a + 31),
                               uint16_t(a + 63)};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(z80mem.rd8(cells[k]), z80mem.rd8(uint16_t(codes + k))) << k;
  }
}

// The bomb flies 5 pixels a frame and follows the scroll; it is gone at Q
// 0xF0 or when P + 16 (8 bits) is below 32.
TEST_F(JuniperShip, TheBombsFlight) {
  struct Case {
    uint8_t p, q;
    uint16_t velocity;
    bool gone;
  };
  const Case cases[] = {{100, 0xEA, 0, false}, {100, 0xEB, 0, true}, {0x10, 100, 0, false}, {0x10, 100, 0xFF40, true},
                        {0xEF, 100, 0x00C0, false}, {0xEF, 100, 0x0100, true}};
  for (const Case& c : cases) {
    junipertest::StartProgram();
    z80mem.wr8(kBombObject, 0xFF);
    z80mem.wr8(kSecondSprite + 2, c.p);
    z80mem.wr8(kSecondSprite + 3, c.q);
    z80mem.wr16(kScrollVelocityX, c.velocity);
    juniper_bomb_step();
    EXPECT_EQ(z80mem.rd8(kBombObject) == 0, c.gone) << int(c.p) << "," << int(c.q);
    EXPECT_EQ(z80mem.rd8(kSecondSprite + 2) == 0, c.gone) << int(c.p) << "," << int(c.q);
  }
}

// Each explosion step shows for its frames plus one; 49 frames after the
// hit the ship is lost. The stream form of the music fades out with it and
// stops; the sequence form's volume is left alone.
TEST_F(JuniperShip, TheExplosionAndTheMusicsFade) {
  for (const int16_t form : {1, 0}) {
    ShipAt(128, 100);
    juniper_music_form = form;
    juniper_music_fade_level = 127;
    juniper_music_fade_flag = 0xFF;
    z80mem.wr8(kPlayerObject, kShipHit);
    junipertest::SoundCalls sound;
    std::string codes;
    int lost = -1;
    for (int frame = 0; frame < 60 && lost < 0; ++frame) {
      juniper_player_step();
      codes += std::to_string(z80mem.rd8(kShipSprite)) + (z80mem.rd8(kSecondSprite) == z80mem.rd8(kShipSprite) + 2 ? " " : "? ");
      if (z80mem.rd8(kPlayerObject) == 0) lost = frame;
    }
    EXPECT_EQ(lost, 49);
    std::string want;
    const std::pair<int, int> steps[] = {{6, 5}, {10, 3}, {14, 3}, {10, 3}, {14, 3}, {18, 6}, {22, 8}, {26, 10}};
    for (const auto& [code, frames] : steps) {
      for (int i = 0; i <= frames; ++i) want += std::to_string(code) + " ";
    }
    want += "26 ";  // the frame the ship is lost
    EXPECT_EQ(codes, want);
    EXPECT_EQ(z80mem.rd8(kShipSprite + 1), 0x40);
    const std::string calls = sound.Take();
    if (form != 0) {
      EXPECT_NE(calls.find("BgmSetVolume(123); "), std::string::npos) << calls;
      EXPECT_NE(calls.find("BgmSetVolume(3); BgmSetVolume(0); BgmStop()"), std::string::npos) << calls;
    } else {
      EXPECT_EQ(calls.find("BgmSetVolume"), std::string::npos) << calls;
    }
  }
}

}  // namespace
