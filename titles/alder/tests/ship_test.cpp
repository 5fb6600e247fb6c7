// The ships, their pods and shots at work-RAM level: entry, play, death and
// respawn; the special weapons, the pods' firing, the beam pod's throw, the
// homing missile, the charge indicator and the blink.
#include <algorithm>
#include <iterator>
#include <set>

#include "titles/alder/tests/players_fixture.h"

namespace {

using playertest::Players;

// One gameplay frame of the player side: control, then list E.
class Ships : public Players {
 protected:
  void Frame(uint32_t ship, uint32_t held, uint32_t direction = 64) {
    Control(ship, held, direction);
    alder_list_e_update();
  }
  uint32_t Pod(uint32_t ship) { return ship + kRecPod; }
};

TEST_F(Ships, EntryFliesInFromTheLeftAndStopsAt160) {
  const uint32_t ship = ShipInPlay(0, 0, 0);
  wr8(ship + kPlShipState, 0);
  wr8(cpu.a5 + kStartingStock, 3);
  Control(ship, 0);
  EXPECT_EQ(rd8(ship + kPlShipSub), 4);
  EXPECT_EQ(rd16(ship + kObjXInt), 32);
  EXPECT_EQ(rd16(ship + kObjYInt), 64);
  EXPECT_EQ(rd8(cpu.a5 + kStock), 3);
  EXPECT_EQ(rd8(ship + kPlBlink), 180);
  EXPECT_EQ(rd8(cpu.a5 + kEntryFlag), 1);
  EXPECT_EQ(alder_last_entry_player, 0x8708);
  EXPECT_EQ(rd8(Pod(ship) + kObjActive), 14);
  EXPECT_EQ(rd8(Pod(ship) + kObjKind), 3);  // weapon 1
  EXPECT_EQ(rd8(ship + kRecThruster + kObjPriority), 41);
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{275});
  int frames = 0;
  while (rd8(ship + kPlShipState) == 0 && frames < 100) {
    Control(ship, 0x04);  // down: the fly-in moves 2.5 a frame
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(rd8(cpu.a5 + kEntryFlag), 0);
    }
  }
  EXPECT_EQ(frames, 43);  // 32 + 3 x 43 = 161
  EXPECT_EQ(rd16(ship + kObjXInt), 161);
  EXPECT_EQ(rd16(ship + kObjYInt), 64 + (43 * 5) / 2);
  // A ship entering during a stage exit stays hidden at (0, 0).
  wr8(ship + kPlShipState, 0);
  wr8(ship + kPlShipSub, 2);
  wr8(cpu.a5 + kStageExitFlag, 1);
  Control(ship, 0);
  EXPECT_EQ(rd8(ship + kPlShipSub), 2);
  EXPECT_EQ(rd32(ship + kObjX), 0u);
}

// During the blink after an entry the ship shows on even counts, its
// overlay on odd ones: never both.
TEST_F(Ships, ShipAndOverlayNeverShowTogetherInTheBlink) {
  const uint32_t ship = ShipInPlay(0, 0, 0);
  wr8(ship + kPlShipState, 0);
  wr8(ship + kPlShipSub, 2);
  Control(ship, 0);
  for (int f = 0; f < 200; ++f) {
    Control(ship, 0);
    const bool s = rd8(ship + kObjVisible) != 0, o = rd8(ship + kRecOverlay + kObjVisible) != 0;
    if (rd8(ship + kPlBlink) != 0) {
      EXPECT_NE(s, o) << f;
    }
  }
  EXPECT_EQ(rd8(ship + kPlBlink), 0);
  EXPECT_EQ(rd8(ship + kObjVisible), 1);
}

TEST_F(Ships, MovementTiltAndBounds) {
  const uint32_t ship = ShipInPlay(0, 200, 100);
  Control(ship, 0x01 | 0x04);  // right and down: the diagonal step
  EXPECT_EQ(rd32(ship + kObjX), (200u << 16) + 0x21210);
  EXPECT_EQ(rd32(ship + kObjY), (100u << 16) + 0x21210);
  EXPECT_EQ(rd8(ship + kPlTilt), 66);
  for (int f = 0; f < 200; ++f) Control(ship, 0x08 | 0x02);  // up and left
  EXPECT_EQ(rd8(ship + kPlTilt), 0);
  EXPECT_EQ(rd16(ship + kObjXInt), 88);
  EXPECT_EQ(rd16(ship + kObjYInt), 32);
  for (int f = 0; f < 40; ++f) Control(ship, 0x0c);  // up and down: level again
  EXPECT_EQ(rd8(ship + kPlTilt), 64);
  for (int f = 0; f < 200; ++f) Control(ship, 0x04);
  EXPECT_EQ(rd8(ship + kPlTilt), 128);
  EXPECT_EQ(rd16(ship + kObjYInt), 224);
}

// Death: the stock goes down and the ship enters again; with no stock left
// the player is out. Each death sounds the player's blast.
TEST_F(Ships, DeathLowersTheStockThenTheGameIsOver) {
  for (uint32_t player : {0u, 1u}) {
    SetUp();
    const uint32_t ship = ShipInPlay(player, 200, 100);
    wr8(cpu.a5 + kStock + player, 1);
    wr8(Pod(ship) + 0x50, 5);
    for (uint32_t stock : {1u, 0u}) {
      wr8(ship + kPlShipState, 4);
      wr8(ship + kPlShipSub, 0);
      Sounds();
      int frames = 0;
      while (rd8(ship + kPlShipState) != 0 && rd8(ship + kPlState) == 14 && frames < 100) {
        Control(ship, 0);
        ++frames;
      }
      const std::vector<uint32_t> sounds = Sounds();
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), player ? 167u : 47u), sounds.end());
      EXPECT_EQ(frames, 1 + 16 + 40 + 1) << stock;
      if (stock == 1) {
        EXPECT_EQ(rd8(cpu.a5 + kStock + player), 0);
        EXPECT_EQ(rd8(ship + kPlShipSub), 2);  // enters again
        EXPECT_EQ(rd8(Pod(ship) + 0x50), 3);   // level 5 drops by 2
        EXPECT_EQ(alder_enemy_shot_stop, 360);
        Control(ship, 0);
        EXPECT_EQ(rd8(ship + kPlShipSub), 4);
        wr8(ship + kPlShipState, 2);
      } else {
        EXPECT_EQ(rd8(ship + kPlState), 4);
        EXPECT_EQ(rd8(cpu.a5 + kStock + player), 0);
        EXPECT_EQ(rd8(ship + kObjVisible), 0);
        EXPECT_EQ(rd32(ship + kPlShipState), 0u);
        EXPECT_EQ(rd8(Pod(ship) + 0x50), 1);
      }
    }
  }
}

// A stock is a count: a large one (as a cheat switch can give) goes down
// by one like any other.
TEST_F(Ships, ALargeStockGoesDownByOne) {
  for (const uint32_t stock : {0x80u, 0xffu}) {
    SetUp();
    const uint32_t ship = ShipInPlay(0, 200, 100);
    wr8(cpu.a5 + kStock, stock);
    wr8(ship + kPlShipState, 4);
    wr8(ship + kPlShipSub, 0);
    for (int frames = 0; rd8(ship + kPlShipState) != 0 && rd8(ship + kPlState) == 14 && frames < 100; ++frames) {
      Control(ship, 0);
    }
    EXPECT_EQ(rd8(ship + kPlState), 14u) << stock;
    EXPECT_EQ(rd8(cpu.a5 + kStock), stock - 1);
    EXPECT_EQ(rd8(ship + kPlShipSub), 2u) << "it enters again";
  }
}

TEST_F(Ships, TheLastShipLeavesTheFullPowerItemBesidesItsSet) {
  const uint32_t ship = ShipInPlay(0, 200, 100);
  wr8(cpu.a5 + kFrameByte, 15);  // column 15: set 7 at every level
  for (uint32_t stock : {2u, 0u}) {
    alder_object_lists_reset();
    wr8(cpu.a5 + kStock, stock);
    cpu.a6 = ship;
    alder_death_drop();
    std::vector<uint32_t> sub_kinds;
    for (uint32_t i = 0; i < 16; ++i) {
      const uint32_t f = cpu.a5 + kListF.first_slot + i * kListF.slot_bytes;
      if (rd8(f) == 0x81 && rd8(f + kObjKind) == 3 && rd8(f + 0x07) == 2) sub_kinds.push_back(rd8(f + kObjSubKind));
    }
    std::sort(sub_kinds.begin(), sub_kinds.end());
    const std::vector<uint32_t> want =
        stock == 0 ? std::vector<uint32_t>{0, 0, 0, 0, 6} : std::vector<uint32_t>{0, 0, 0, 0};
    EXPECT_EQ(sub_kinds, want);
  }
}

// After a respawn enemy shots are refused for the shot-stop time: 360 play
// frames at difficulty 0.
TEST_F(Ships, EnemyShotsWaitAfterARespawn) {
  const uint32_t ship = ShipInPlay(0, 200, 100);
  wr8(cpu.a5 + kStock, 2);
  wr8(ship + kPlShipState, 6);
  Control(ship, 0);
  EXPECT_EQ(alder_enemy_shot_stop, 360);
  wr8(ship + kPlShipState, 2);
  for (int f = 0; f < 359; ++f) Control(ship, 0);
  alder_obj_alloc_d();
  EXPECT_EQ(cpu.result, 0);
  Control(ship, 0);
  alder_obj_alloc_d();
  EXPECT_NE(cpu.result, 0);
  // 0xffff holds them until cleared.
  alder_enemy_shot_stop = 0xffff;
  Control(ship, 0);
  EXPECT_EQ(alder_enemy_shot_stop, 0xffff);
  wr16(cpu.a5 + kDifficulty, 14);
  wr8(ship + kPlShipState, 6);
  Control(ship, 0);
  EXPECT_EQ(alder_enemy_shot_stop, 100);
}

// Special weapon 1: three main shots three frames apart, then a pause of 16.
TEST_F(Ships, RapidShotBursts) {
  const uint32_t ship = ShipInPlay(0, 200, 100);
  wr8(ship + kPlSpecial, 1);
  std::vector<int> fired;
  uint32_t before = 0;
  for (int f = 0; f < 30; ++f) {
    Control(ship, kFireBit);
    const uint32_t now = CountE(0);
    if (now > before) fired.push_back(f);
    before = now;
  }
  EXPECT_EQ(fired, (std::vector<int>{0, 3, 6, 22, 25, 28}));
}

// The straight-shot pod at level 1: a shot on the first frame of the press,
// then one every 6 frames, and none while 10 are alive.
TEST_F(Ships, StraightShotPodFiresByItsLevel) {
  const uint32_t ship = ShipInPlay(0, 100, 120);
  Frame(ship, 0, 128);  // the pod starts
  std::vector<int> taken;
  for (int f = 0; f < 20; ++f) {
    const uint32_t live = rd8(Pod(ship) + 0x51);
    Frame(ship, kFireBit, 128);
    if (rd8(Pod(ship) + 0x51) > live) taken.push_back(f);
  }
  EXPECT_EQ(taken, (std::vector<int>{0, 6, 12, 18}));
  // Ten alive (standing in for shots still on the screen): none more.
  std::memset(Mem(cpu.a5 + kListE.first_slot), 0, 64 * kListE.slot_bytes);
  alder_object_lists_reset();
  wr8(Pod(ship) + 0x51, 10);
  for (int f = 0; f < 12; ++f) {
    Frame(ship, kFireBit, 128);
    EXPECT_EQ(CountE(13), 0u) << f;
  }
  // One fewer: the countdown that waited goes on.
  wr8(Pod(ship) + 0x51, 9);
  for (int f = 0; f < 6; ++f) Frame(ship, kFireBit, 128);
  EXPECT_EQ(CountE(13), 1u);
}

// With every slot of list E taken, firing takes none and replaces none.
TEST_F(Ships, AFullListFiresNothing) {
  const uint32_t ship = ShipInPlay(0, 200, 120);
  wr8(ship + kPlSpecial, 2);
  Frame(ship, 0);
  while (true) {
    alder_obj_alloc_e();
    if (cpu.result == 0) break;
    wr8(cpu.a4 + kObjActive, 2);
    wr8(cpu.a4 + kObjKind, 11);  // a kind no part creates: ends itself
    wr8(cpu.a4 + kObjState, 6);
  }
  for (uint32_t i = 0; i < 64; ++i) wr8(cpu.a5 + kListE.first_slot + i * kListE.slot_bytes + kObjKind, 13);
  for (uint32_t i = 0; i < 64; ++i) wr8(cpu.a5 + kListE.first_slot + i * kListE.slot_bytes + kObjState, 2);
  const auto kinds = [&] {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 64; ++i) v.push_back(rd8(cpu.a5 + kListE.first_slot + i * kListE.slot_bytes + kObjKind));
    return v;
  };
  const std::vector<uint32_t> before = kinds();
  Control(ship, kFireBit);  // the bomb finds no slot
  cpu.a6 = cpu.a5 + kPod1;
  alder_pod_shot();  // nor the pod
  EXPECT_EQ(kinds(), before);
  EXPECT_EQ(rd8(cpu.a5 + kListE.free_count), 0);
  EXPECT_EQ(rd8(Pod(ship) + 0x51), 0);
}

// The charge indicator: a release only after 30 held frames.
TEST_F(Ships, ChargeReleaseAfterThirtyHeldFrames) {
  for (int held : {29, 30, 31, 60}) {
    SetUp();
    const uint32_t ship = ShipInPlay(0, 200, 120);
    wr8(ship + kPlWeapon, 3);  // weapon 3: silent
    for (int f = 0; f < held; ++f) Control(ship, kFireBit);
    EXPECT_EQ(rd8(ship + kPlCharging), held >= 31 ? 1 : 0) << held;
    Sounds();
    wr16(ship + kPlChargeRequest, 0);
    Control(ship, 0);
    EXPECT_EQ(rd16(ship + kPlChargeRequest), held >= 31 ? 0x8000 : 0) << held;
    EXPECT_EQ(rd8(ship + kPlCharging), 0);
  }
}

// The ship banks as it climbs and dives: each player's ship shows a picture
// of its own for every tilt class, back to level when the stick is let go;
// its charge glow rides the tilt, and its death has a picture of its own.
TEST_F(Ships, EachPlayersShipBanksChargesAndDiesInItsOwnFrames) {
  std::set<uint32_t> tilts, charges, deaths;
  for (const uint32_t player : {0u, 1u}) {
    SetUp();
    const uint32_t ship = ShipInPlay(player, 200, 120);
    wr8(ship + kPlWeapon, 3);  // a silent charge
    std::set<uint32_t> seen;
    for (const uint32_t held : {0x08u, 0x04u, 0x00u}) {  // up, down, let go
      for (int f = 0; f < 80; ++f) {
        Control(ship, held | kFireBit);
        seen.insert(rd16(ship + kObjPatternNumber));
        if (rd8(ship + kRecCharge + kObjVisible) != 0) charges.insert(rd16(ship + kRecCharge + kObjPatternNumber));
      }
    }
    EXPECT_EQ(seen.size(), size_t(alder::kTiltClasses)) << "player " << player;
    EXPECT_EQ(rd16(ship + kObjPatternNumber), *std::next(seen.begin(), 4)) << "level again";
    tilts.insert(seen.begin(), seen.end());
    // The death: a picture of its own.
    wr8(ship + kPlShipState, 4);
    wr8(ship + kPlShipSub, 0);
    for (int f = 0; f < 17 && rd8(ship + kPlShipSub) != 4; ++f) {
      Control(ship, 0);
      deaths.insert(rd16(ship + kObjPatternNumber));
    }
  }
  EXPECT_EQ(tilts.size(), 2 * size_t(alder::kTiltClasses)) << "each player's own";
  EXPECT_GE(charges.size(), 2 * 9u) << "each player's and tilt's glow";
  EXPECT_EQ(deaths.size(), 2u);
  for (uint32_t d : deaths) EXPECT_EQ(tilts.count(d), 0u);
}

// Beam pod: the throw's target by the frames fire was held.
TEST_F(Ships, BeamPodChargeTargets) {
  struct Case {
    int held;
    int32_t target;  // 0: no throw
  } const cases[] = {{15, 0}, {16, 256}, {17, 256}, {18, 272}, {40, 448}, {111, 1008}, {112, 1024}, {150, 1024}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t ship = ShipInPlay(0, 200, 120);
    wr8(ship + kPlWeapon, 2);
    wr8(Pod(ship) + kObjKind, 4);
    wr8(Pod(ship) + 0x50, 0);  // no piercing shots in the way
    Frame(ship, 0);
    for (int f = 0; f < c.held; ++f) Frame(ship, kFireBit);
    Frame(ship, 0);
    const uint32_t pod = Pod(ship);
    EXPECT_EQ(rd8(pod + 0x5a), c.target ? 2 : 0) << c.held;
    if (c.target) {
      EXPECT_EQ(sx16(rd16(pod + 0x56)), c.target) << c.held;
      EXPECT_EQ(rd8(pod + 0x5d), 1);
      EXPECT_EQ(CountE(16), 8u);
    }
  }
}

TEST_F(Ships, BeamPodGoesOutAndComesBack) {
  const uint32_t ship = ShipInPlay(0, 200, 120);
  wr8(ship + kPlWeapon, 2);
  wr8(Pod(ship) + kObjKind, 4);
  wr8(Pod(ship) + 0x50, 0);
  Frame(ship, 0);
  for (int f = 0; f < 120; ++f) Frame(ship, kFireBit);
  Frame(ship, 0);
  const uint32_t pod = Pod(ship);
  int32_t most = 0;
  int frames = 0;
  while (rd8(pod + 0x5a) != 0 && frames < 200) {
    Frame(ship, 0);
    most = std::max(most, int32_t(sx16(rd16(pod + 0x54))));
    ++frames;
  }
  EXPECT_GE(most, 1024);
  EXPECT_EQ(sx16(rd16(pod + 0x54)), 256);
  EXPECT_EQ(rd8(pod + 0x5d), 0);
  Frame(ship, 0);
  Frame(ship, 0);
  EXPECT_EQ(CountE(16), 0u);  // the orbs ended with the ring
  // The pod stands on its orbit again: speed 36 at direction 64, + 2.
  EXPECT_EQ(rd16(pod + kObjXInt), 200u + 46 + 2);
}

// With no enemy anywhere the missile flies straight to the right at the
// speed-4 table's pace and never turns.
TEST_F(Ships, AMissileWithoutATargetFliesStraight) {
  const uint32_t ship = ShipInPlay(0, 100, 120);
  wr8(ship + kPlSpecial, 3);
  Frame(ship, kFireBit);  // the chain forms
  Frame(ship, 0);         // the head starts
  uint32_t head = 0;
  for (uint32_t i = 0; i < 64 && head == 0; ++i) {
    const uint32_t s = cpu.a5 + kListE.first_slot + i * kListE.slot_bytes;
    if (rd8(s + kObjKind) == 6 && rd8(s + kObjSubKind) == 0) head = s;
  }
  ASSERT_NE(head, 0u);
  EXPECT_EQ(CountE(6), 6u);
  const uint32_t x0 = rd32(head + kObjX);
  for (int f = 0; f < 40; ++f) {
    Frame(ship, 0);
    EXPECT_EQ(rd8(head + kObjDirection), 8);
  }
  EXPECT_EQ(rd32(head + kObjX) - x0, 40u * 1170 * 256);
  EXPECT_EQ(rd16(head + kObjYInt), 120);
  EXPECT_EQ(rd8(head + 0x21), 0);
}

// When the head is hit, its whole chain reaches state 4 in the same pass
// and is freed in the next.
TEST_F(Ships, AHitMissileHeadTakesItsChain) {
  const uint32_t ship = ShipInPlay(0, 100, 120);
  wr8(ship + kPlSpecial, 3);
  Frame(ship, kFireBit);
  for (int f = 0; f < 6; ++f) Frame(ship, 0);
  std::vector<uint32_t> chain;
  for (uint32_t i = 0; i < 64; ++i) {
    const uint32_t s = cpu.a5 + kListE.first_slot + i * kListE.slot_bytes;
    if (rd8(s) != 0 && rd8(s + kObjKind) == 6) chain.push_back(s);
  }
  ASSERT_EQ(chain.size(), 6u);
  // Segment n stands where its leader was one frame earlier.
  EXPECT_EQ(rd16(chain[1] + kObjXInt), rd16(chain[0] + 0x48));
  wr32(chain[0] + kObjState, 4);  // what a hit does
  wr8(chain[0] + 0x07, 1);
  alder_list_e_update();
  for (size_t n = 1; n < chain.size(); ++n) EXPECT_EQ(rd8(chain[n] + kObjState), 4) << n;
  alder_list_e_update();
  for (size_t n = 1; n < chain.size(); ++n) EXPECT_EQ(rd8(chain[n] + kObjActive), 0) << n;
}

// The beam pod's turret and its four segments: each segment stands at the
// point its leader's picture carries, 12 pixels out along the pod's
// direction, so the chain points where the pod does.
TEST_F(Ships, TurretSegmentsLineUpAlongThePodsDirection) {
  struct Case {
    uint32_t pod_direction;
    int32_t dx, dy;
  };
  for (const Case& c : {Case{0, 0, 12}, Case{64, 15, 0}, Case{128, 0, -12}, Case{192, -16, 0}, Case{32, 10, 8}}) {
    const uint32_t ship = ShipInPlay(0, 100, 120);
    wr8(ship + kPlWeapon, 2);
    wr8(ship + kPlPodDir, c.pod_direction);
    const uint32_t turret = ship + kRecTurret;
    wr8(turret + kObjActive, 14);
    wr8(turret + kObjState, 2);
    for (uint32_t n = 0; n < 4; ++n) {
      const uint32_t segment = ship + kRecSegment1 + n * kRecObjectBytes;
      wr8(segment + kObjActive, 14);
      wr8(segment + kObjState, 2);
      wr16(segment + kObjLink, alder_short_address(ship - cpu.a5));
      wr16(segment + 0x34, alder_short_address(segment - kRecObjectBytes - cpu.a5));
    }
    cpu.a6 = turret;
    alder_player_aux_update();
    for (uint32_t n = 0; n < 4; ++n) {
      const uint32_t segment = ship + kRecSegment1 + n * kRecObjectBytes;
      EXPECT_EQ(int16_t(rd16(segment + kObjXInt)), int16_t(rd16(turret + kObjXInt)) + int32_t(n + 1) * c.dx)
          << c.pod_direction << " " << n;
      EXPECT_EQ(int16_t(rd16(segment + kObjYInt)), int16_t(rd16(turret + kObjYInt)) + int32_t(n + 1) * c.dy)
          << c.pod_direction << " " << n;
    }
  }
}

}  // namespace
