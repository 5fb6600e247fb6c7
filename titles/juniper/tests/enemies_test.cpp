// The enemies of the slots 0xE200 in play: the list walk and the steering
// they share, the field test, the spawner with its single spawns,
// formations, carrier and orbiters, the sections' clock, the paths' ends,
// the fire, and what hits give (explosions, points, bonuses, ships), under
// JUNIPER's own title.
#include <cmath>
#include <string>
#include <vector>

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/game_fixture.h"
#include "titles/juniper/tests/juniper_test_support.h"
#include "titles/juniper/tests/objects_fixture.h"

namespace {

using namespace jram;
using junipertest::JuniperGame;
using junipertest::kBulletObjects;
using junipertest::kEnemyObjects;
using junipertest::kLargeObjects;
using junipertest::StartGameIn;
using junipertest::TakePosts;

using JuniperEnemies = JuniperGame;

const auto& E = kEnemyObjects;

uint8_t Rd(uint16_t a) { return z80mem.rd8(a); }
void Wr(uint16_t a, uint8_t v) { z80mem.wr8(a, v); }

// A game's play frame at stage 0, section 4, the ship alive at (128, 48);
// the section's record loaded and the posts so far taken.
void InPlay() {
  StartGameIn(4);
  Wr(kStage, 0);
  Wr(kSection, 4);
  juniper_wave_reset();
  juniper_stage_setup();
  Wr(kPlayerObject, 0xFF);
  z80mem.wr8(kShipSprite + 2, 128);
  z80mem.wr8(kShipSprite + 3, 48);
  TakePosts();
}

int Occupied() {
  int n = 0;
  for (int k = 0; k < 9; ++k) n += E.Get(k, 0) != 0;
  return n;
}

// An appearing enemy becomes active when its count runs out and is counted
// live in that frame and the next, in which it first moves; a count of 0
// runs round (256 frames), as a single spawn's does.
TEST_F(JuniperEnemies, AnAppearingEnemyCountsInBothFrames) {
  InPlay();
  E.Place(0, kEnemyAppearing, 5, 100, 120);
  E.Set(0, 13, 1);
  E.Set(0, 6, 0x01);  // +1 pixel a frame along P
  juniper_enemies_step();
  EXPECT_EQ(E.Get(0, 0), kEnemyActive);
  EXPECT_EQ(Rd(kLiveEnemies), 1);
  EXPECT_EQ(E.SpriteGet(0, 2), 100);
  juniper_enemies_step();
  EXPECT_EQ(Rd(kLiveEnemies), 1);
  EXPECT_EQ(E.SpriteGet(0, 2), 101);

  E.Place(1, kEnemyAppearing, 0, 100, 120);
  for (int f = 0; f < 255; ++f) juniper_enemies_step();
  EXPECT_EQ(E.Get(1, 0), kEnemyAppearing);
  juniper_enemies_step();
  EXPECT_EQ(E.Get(1, 0), kEnemyActive);
}

// The heading takes the target within 2 either way, else turns the
// shorter way by 4 x +6 (with +9 its fraction).
TEST_F(JuniperEnemies, TheTurn) {
  const struct {
    uint8_t direction, target;
    uint8_t want_direction, want_fraction;
  } cases[] = {
      {0x40, 0x42, 0x42, 0x00}, {0x40, 0x3E, 0x3E, 0x00}, {0x40, 0x40, 0x40, 0x00},
      {0x40, 0x43, 0x41, 0x80}, {0x40, 0x3D, 0x3E, 0x80}, {0xFF, 0x10, 0x00, 0x80},
      {0x10, 0x90, 0x0E, 0x80},  // half a turn away reads as behind: the shorter way is down
  };
  for (const auto& c : cases) {
    InPlay();
    E.Place(0, kEnemyActive, 1, 100, 100);
    E.Set(0, 1, c.direction);
    E.Set(0, 2, c.target);
    E.Set(0, 6, 0x60);  // a step of 0x180
    juniper_enemy_turn();
    EXPECT_EQ(E.Get(0, 1), c.want_direction) << int(c.direction) << "->" << int(c.target);
    EXPECT_EQ(E.Get(0, 9), c.want_fraction) << int(c.direction) << "->" << int(c.target);
  }
}

// Off the field: P within 3 of 0 or Q 240-242; there an active enemy is
// freed.
TEST_F(JuniperEnemies, TheFieldTest) {
  const struct {
    uint8_t p, q;
    bool outside;
  } cases[] = {
      {0xFD, 100, true}, {0x03, 100, true}, {0xFC, 100, false}, {0x04, 100, false},
      {100, 240, true},  {100, 242, true},  {100, 239, false},  {100, 243, false},
  };
  for (const auto& c : cases) {
    InPlay();
    E.Place(0, kEnemyActive, 5, c.p, c.q);
    juniper_enemy_in_field();
    EXPECT_EQ(z80.cf != 0, c.outside) << int(c.p) << "," << int(c.q);
    juniper_enemies_step();
    EXPECT_EQ(E.Get(0, 0) == 0, c.outside) << int(c.p) << "," << int(c.q);
  }
}

// The last member of a formation posts the bonus of the formations beaten
// so far, capped at the tenth (index 9), or for kind 9 gives a ship; the
// others post nothing of their own here.
TEST_F(JuniperEnemies, AFormationsBonusAndItsCap) {
  static constexpr uint8_t kBonus[10] = {5, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (int n = 0; n < 12; ++n) {
    InPlay();
    E.Place(0, kEnemyHit, 6, 100, 100);
    Wr(kObjectListCount, 1);
    Wr(kFormationsBeaten, uint8_t(n));
    juniper_wave_count();
    EXPECT_TRUE(z80.zf) << n;
    EXPECT_EQ(TakePosts(), "8," + std::to_string(kBonus[n < 9 ? n : 9])) << n;
    EXPECT_EQ(Rd(kFormationsBeaten), n + 1);
    EXPECT_EQ(E.SpriteGet(0, 1), 5);
  }
  InPlay();
  E.Place(0, kEnemyHit, 6, 100, 100);
  Wr(kObjectListCount, 2);
  juniper_wave_count();
  EXPECT_FALSE(z80.zf);
  EXPECT_EQ(TakePosts(), "");
  // Kind 9: a ship instead of a bonus.
  InPlay();
  E.Place(0, kEnemyHit, 9, 100, 100);
  Wr(kObjectListCount, 1);
  Wr(kLives, 3);
  juniper_wave_count();
  EXPECT_FALSE(z80.zf);
  EXPECT_EQ(Rd(kLives), 4);
  EXPECT_EQ(TakePosts(), "9,0");
  EXPECT_EQ(Rd(kFormationsBeaten), 0);
}

// What a hit enemy posts, by what it is; with unlockable 0 on (switch 37)
// every one carries its index raised by 20, which the command step counts
// twice.
TEST_F(JuniperEnemies, ThePointsOfTheHitsAndUnlockable0) {
  const struct {
    const char* what;
    void (*set_up)();
    std::vector<int> indexes;  // of the posts 8,i with unlockable 0 off
  } cases[] = {
      {"a single", [] { E.Place(0, kEnemyHit, 2, 100, 100); }, {0}},
      {"a member, others left", [] {
         E.Place(0, kEnemyHit, 7, 100, 100);
         Wr(kObjectListCount, 3);
       }, {0}},
      {"the last member", [] {
         E.Place(0, kEnemyHit, 7, 100, 100);
         Wr(kObjectListCount, 1);
         Wr(kFormationsBeaten, 2);
       }, {9}},
      {"a single the bomb marked third", [] {
         E.Place(0, kEnemyHit, 1, 100, 100);
         E.Set(0, 1, 2);
         E.Set(0, 10, 0xFF);
       }, {4}},
      {"the last member the bomb marked first", [] {
         E.Place(0, kEnemyHit, 5, 100, 100);
         E.Set(0, 10, 0xFF);
         Wr(kObjectListCount, 1);
       }, {5, 1}},
      {"an orbiter", [] { E.Place(0, kEnemyHit, 10, 100, 100); }, {0}},
      {"a damaged orbiter", [] { E.Place(0, kEnemyHit, 12, 100, 100); }, {0}},
  };
  for (const bool doubled : {false, true}) {
    for (const auto& c : cases) {
      InPlay();
      Switch(37, doubled ? 1 : 0);
      c.set_up();
      juniper_enemy_state_step();
      std::string want;
      for (int index : c.indexes) want += (want.empty() ? "8," : " 8,") + std::to_string(index + (doubled ? 20 : 0));
      EXPECT_EQ(TakePosts(), want) << c.what << (doubled ? " (unlockable 0)" : "");
    }
  }
}

// An ordinary explosion runs its nine codes over 35 frames and frees the
// slot; a formation's last member then shows its bonus for 60 frames.
TEST_F(JuniperEnemies, ExplosionsAndTheValueShown) {
  InPlay();
  E.Place(0, kEnemyHit, 3, 100, 100);
  E.Place(1, kEnemyHit, 8, 140, 100);
  Wr(kObjectListCount, 1);
  std::vector<uint8_t> codes;
  int frames = 0;
  for (; E.Get(0, 0) != 0 && frames < 200; ++frames) {
    juniper_enemies_step();
    if (codes.empty() || codes.back() != E.SpriteGet(0, 0)) codes.push_back(E.SpriteGet(0, 0));
  }
  EXPECT_EQ(frames, 37);  // the hit, 35 frames of explosion, the free
  EXPECT_EQ(codes, (std::vector<uint8_t>{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28}));
  EXPECT_EQ(E.SpriteGet(0, 2), 0);
  // Member 1, the formation's last: the first bonus, picture 3, from the
  // same frame on.
  EXPECT_EQ(E.Get(1, 0), kEnemyShowsValue);
  EXPECT_EQ(E.SpriteGet(1, 0), 0x35);
  EXPECT_EQ(E.SpriteGet(1, 1), 0);
  int shown = 1;
  while (E.Get(1, 0) != 0 && shown < 100) {
    juniper_enemies_step();
    ++shown;
  }
  EXPECT_EQ(shown, 60);
}

// A first hit turns kinds 10 and 11 into their damaged forms 12 and 13,
// which the next destroys; a hit the bomb marked ends the bomb's flight.
TEST_F(JuniperEnemies, TheTwoHitKinds) {
  for (const uint8_t kind : {10, 11}) {
    InPlay();
    Wr(kObjectListCount, 2);
    E.Place(0, kEnemyHit, kind, 100, 100);
    juniper_enemy_state_step();
    EXPECT_EQ(E.Get(0, 5), kind + 2);
    EXPECT_EQ(E.Get(0, 0), kEnemyActive);
    E.Set(0, 0, kEnemyHit);
    juniper_enemy_state_step();
    EXPECT_EQ(E.Get(0, 0), kEnemyExploding);
    EXPECT_EQ(E.SpriteGet(0, 0), 0x20);
    // As formation members they are never counted off: their formation
    // gives no bonus.
    EXPECT_EQ(Rd(kObjectListCount), 2);
  }
  InPlay();
  Wr(kBombObject, 0xFF);
  E.Place(0, kEnemyHit, 11, 100, 100);
  E.Set(0, 10, 0xFF);
  juniper_enemy_state_step();
  EXPECT_EQ(Rd(kBombObject), 63);
}

// With a limit of 0 no single enemy comes; with 1 one comes, appearing at
// one of the spawn places with its kind's start values; with every slot
// taken (the count is the last frame's) nothing comes and nothing is
// counted.
TEST_F(JuniperEnemies, TheSpawnersLimitAndAFullList) {
  for (const uint8_t limit : {0, 1}) {
    InPlay();
    Wr(kKindBase, 0);  // no formation, which the limit does not hold back
    Wr(kEnemyLimit, limit);
    Wr(kSingleKind, 3);
    for (int f = 0; f < 300; ++f) {
      Wr(kFrameCounter, uint8_t(f));
      juniper_wave_timers();
      juniper_spawner();
      Wr(kLiveEnemies, uint8_t(Occupied()));
      Wr(kEnemyLimit, limit);
    }
    EXPECT_EQ(Occupied(), limit) << int(limit);
  }
  InPlay();
  Wr(kSingleKind, 3);
  Wr(kGroupPauseCountdown, 0);
  Wr(kSpawnCountdown, 0);
  juniper_spawner();
  ASSERT_EQ(E.Get(0, 0), kEnemyAppearing);
  EXPECT_EQ(E.Get(0, 5), 3);
  EXPECT_EQ(E.Get(0, 6), 0x70);
  EXPECT_EQ(E.Get(0, 8), 0x18);
  EXPECT_EQ(E.Get(0, 10), 5);
  EXPECT_EQ(E.Get(0, 14), 0x18);
  EXPECT_EQ(E.SpriteGet(0, 0), 0xFF);
  bool at_a_place = false;
  for (int r = 0; r < 32; ++r) {
    const uint16_t place = uint16_t(jrom::kSpawnPositions + 3 * r);
    at_a_place |= E.SpriteGet(0, 2) == Rd(place) && E.SpriteGet(0, 3) == Rd(uint16_t(place + 1)) &&
                  E.Get(0, 1) == Rd(uint16_t(place + 2)) && E.Get(0, 2) == E.Get(0, 1);
  }
  EXPECT_TRUE(at_a_place);

  InPlay();
  for (int k = 0; k < 9; ++k) E.Place(k, kEnemyActive, 1, uint8_t(20 + 20 * k), 100);
  Wr(kLiveEnemies, 3);
  Wr(kEnemyLimit, 9);
  Wr(kGroupPauseCountdown, 0);
  Wr(kSpawnCountdown, 0);
  const uint8_t left = Rd(kGroupLeft);
  juniper_spawner();
  EXPECT_EQ(Rd(kGroupLeft), left);
  EXPECT_EQ(Rd(kSpawnCountdown), 0);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(E.Get(k, 5), 1) << k;
}

// A formation waits until fewer than 5 enemies are about, then comes whole
// into the free slots: formation 0's six members, appearing after a frame,
// in path mode on the section's kind base.
TEST_F(JuniperEnemies, AFormationStartsOnlyWhenFewerThan5AreLeft) {
  InPlay();
  Wr(kKindBase, 5);
  Wr(kFormationNumber, 0);
  Wr(kSingleSpawns, 0);
  Wr(kFormationWait, 1);
  Wr(kLiveEnemies, 5);
  for (int k = 0; k < 5; ++k) E.Place(k, kEnemyActive, 1, uint8_t(20 + 20 * k), 100);
  juniper_spawner();
  EXPECT_EQ(Rd(kFormationWait), 1);
  EXPECT_EQ(Occupied(), 5);
  E.Set(4, 0, 0);
  Wr(kLiveEnemies, 4);
  juniper_spawner();
  EXPECT_EQ(Rd(kFormationWait), 0);
  EXPECT_EQ(Occupied(), 4);
  juniper_spawner();
  EXPECT_EQ(Occupied(), 9);  // five of its six: the slots ran out
  EXPECT_EQ(Rd(kObjectListCount), 5);
  EXPECT_EQ(Rd(kSingleSpawns), 1);
  EXPECT_EQ(Rd(kFormationWait), 1);
  const uint8_t want[5][6] = {{0x00, 0x85, 1, 0x08, 0x80, 0}, {0x00, 0x95, 1, 0x08, 0x70, 0},
                              {0x00, 0xA5, 1, 0x08, 0x60, 0}, {0x01, 0xB5, 1, 0xE8, 0x80, 0},
                              {0x01, 0x95, 1, 0xE8, 0x70, 0}};
  for (int m = 0; m < 5; ++m) {
    const int k = m + 4;
    EXPECT_EQ(E.Get(k, 0), kEnemyAppearing) << m;
    EXPECT_EQ(E.Get(k, 11), want[m][0]) << m;
    EXPECT_EQ(E.Get(k, 5), want[m][1]) << m;
    EXPECT_EQ(E.Get(k, 13), want[m][2]) << m;
    EXPECT_EQ(E.SpriteGet(k, 2), want[m][3]) << m;
    EXPECT_EQ(E.SpriteGet(k, 3), want[m][4]) << m;
    EXPECT_EQ(E.Get(k, 15), 8) << m;
    EXPECT_EQ(E.Get(k, 10), 5) << m;
  }
  // A section without formations goes back to single spawns.
  InPlay();
  Wr(kKindBase, 0);
  Wr(kSingleSpawns, 0);
  juniper_spawner();
  EXPECT_EQ(Rd(kSingleSpawns), 1);
  EXPECT_EQ(Occupied(), 0);
}

// The section clock counts every other frame: a section lasts 512 frames,
// and the next one's record is loaded then.
TEST_F(JuniperEnemies, ASectionLasts512Frames) {
  InPlay();
  const std::vector<uint8_t> next = [] {
    std::vector<uint8_t> r;
    const uint16_t records = z80mem.rd16(jrom::kStageTable);
    for (int i = 0; i < 16; ++i) r.push_back(Rd(uint16_t(records + 16 * 5 + i)));
    return r;
  }();
  for (int f = 1; f <= 511; ++f) {
    Wr(kFrameCounter, uint8_t(f));
    juniper_wave_timers();
  }
  EXPECT_EQ(Rd(kSection), 4);
  Wr(kFrameCounter, 0);
  juniper_wave_timers();
  EXPECT_EQ(Rd(kSection), 5);
  EXPECT_EQ(Rd(kBulletLimit), next[0]);
  EXPECT_EQ(Rd(kEnemyLimit), next[4]);
  EXPECT_EQ(Rd(kSingleKind), next[5]);
  EXPECT_EQ(Rd(kKindBase), next[15]);
  EXPECT_EQ(Rd(kGroupStart), uint8_t(next[14] - 1));
}

// The section records the game gives: stage 0's first, and the boss's of
// stages 2, 5 and 8 with the three after it, which bring no more large
// enemies.
TEST_F(JuniperEnemies, TheGivenSectionRecords) {
  auto record = [](int stage, int section) {
    std::vector<uint8_t> r;
    const uint16_t records = z80mem.rd16(uint16_t(jrom::kStageTable + 2 * stage));
    for (int i = 0; i < 16; ++i) r.push_back(Rd(uint16_t(records + 16 * section + i)));
    return r;
  };
  InPlay();
  EXPECT_EQ(record(0, 0), (std::vector<uint8_t>{0x03, 0x0A, 0x0A, 0x0A, 0x07, 0x02, 0x3C, 0x12, 0x05, 0x0C, 0x0C,
                                                0x10, 0x00, 0x0E, 0x00, 0x05}));
  const std::vector<uint8_t> boss = {0x06, 0x0A, 0x0A, 0x0A, 0x08, 0x0A, 0xFA, 0x02,
                                     0x08, 0x0C, 0x0C, 0x13, 0x06, 0x00, 0x04, 0x00};
  for (int stage : {2, 5, 8}) {
    EXPECT_EQ(record(stage, 18), boss) << stage;
    for (int section = 19; section < 22; ++section) {
      std::vector<uint8_t> r = record(stage, section);
      EXPECT_EQ(r[11] >> 4, 0) << stage << " " << section;
      r[11] = 0x13;
      EXPECT_EQ(r, boss) << stage << " " << section;
    }
  }
  Wr(kStage, 2);
  Wr(kSection, 18);
  juniper_stage_setup();
  EXPECT_EQ(Rd(kLargeToCome), 1);
  EXPECT_EQ(Rd(kLargeKind), 3);
  EXPECT_EQ(Rd(kSingleKind), 10);
  EXPECT_EQ(Rd(kGroupStart), 3);
  EXPECT_EQ(Rd(kLargeBullets), 2);
  EXPECT_EQ(Rd(kSingleSpawns), 1);
}

// A path's segments and pauses, and its end by bits 4-5 of +5: straight on
// at speed 8, at the reference point at speed 8, fast steering, or turned
// about.
TEST_F(JuniperEnemies, APathAndItsFourEnds) {
  for (uint8_t end = 0; end < 4; ++end) {
    InPlay();
    E.Place(0, kEnemyActive, uint8_t(0x85 | end << 4), 0x08, 0x80);
    E.Set(0, 10, 5);
    E.Set(0, 15, 8);
    int frames = 0;
    std::vector<uint8_t> headings;
    while ((E.Get(0, 5) & 0x80) && frames < 1000) {
      juniper_enemy_path_step();
      if (E.Get(0, 5) & 0x80) {
        if (headings.empty() || headings.back() != E.Get(0, 1)) headings.push_back(E.Get(0, 1));
        ++frames;
      }
    }
    // Path 0: 16, 16, 32, 16 and 21 frames of flight, 96 of pause, 32 down.
    EXPECT_EQ(frames, 0x10 + 0x10 + 0x20 + 0x10 + 0x15 + 0x60 + 0x20) << int(end);
    EXPECT_EQ(headings, (std::vector<uint8_t>{0x00, 0x40, 0x00, 0x40, 0x00, 0xC0})) << int(end);
    EXPECT_EQ(E.Get(0, 5), 5 | end << 4);
    switch (end) {
      case 0:
        EXPECT_EQ(E.Get(0, 10), 8);
        EXPECT_EQ(E.Get(0, 8), 0xFE);  // straight down at speed 8
        EXPECT_EQ(E.Get(0, 6), 0);
        break;
      case 1:
        EXPECT_EQ(E.Get(0, 10), 8);
        juniper_aim_at_point();
        EXPECT_EQ(E.Get(0, 1), z80.a);
        break;
      case 2:
        EXPECT_EQ(E.Get(0, 6), 96);
        EXPECT_EQ(E.Get(0, 8), 0);
        EXPECT_EQ(E.Get(0, 10), 6);
        EXPECT_EQ(E.Get(0, 14), 24);
        EXPECT_EQ(E.Get(0, 15), 0);
        break;
      default:
        EXPECT_EQ(E.Get(0, 2), 0x40);  // 0xC0 turned about
        EXPECT_EQ(E.Get(0, 6), 80);
        EXPECT_EQ(E.Get(0, 8), 0xFF);
        EXPECT_EQ(E.Get(0, 10), 3);
        EXPECT_EQ(E.Get(0, 14), 0xFF);
        EXPECT_EQ(E.Get(0, 15), 0);
        break;
    }
  }
}

// The bonus carrier comes in place of the next single spawn, flies across
// and, hit, gives a ship and shows its picture.
TEST_F(JuniperEnemies, TheBonusCarrier) {
  InPlay();
  Wr(kCarrierPending, 0x25);
  Wr(kGroupPauseCountdown, 0);
  Wr(kSpawnCountdown, 0);
  juniper_spawner();
  EXPECT_EQ(Rd(kCarrierPending), 0);
  EXPECT_EQ(E.Get(0, 0), kEnemyActive);
  EXPECT_EQ(E.Get(0, 5), 15);
  EXPECT_EQ(E.SpriteGet(0, 2), 0x10);
  EXPECT_EQ(E.SpriteGet(0, 3), 0xE0);
  for (int f = 0; f < 20; ++f) {
    Wr(kFrameCounter, uint8_t(f));
    juniper_enemies_step();
  }
  EXPECT_GT(E.SpriteGet(0, 2), 0x10);
  EXPECT_LT(E.SpriteGet(0, 3), 0xE0);
  EXPECT_EQ(E.SpriteGet(0, 1), 6);
  EXPECT_EQ(E.SpriteGet(0, 0), Rd(uint16_t(jrom::kGroundCodes + ((19 >> 2) & 7))));
  TakePosts();
  Wr(kLives, 2);
  E.Set(0, 0, kEnemyHit);
  juniper_enemies_step();
  EXPECT_EQ(Rd(kLives), 3);
  EXPECT_EQ(TakePosts(), "9,0");
  juniper_enemies_step();
  EXPECT_EQ(E.SpriteGet(0, 0), 0x02);
}

// Orbiters come only while the boss is there, circle it while the orbit
// timer runs, and once out of the circle stay out when a later orbiter
// starts the timer again.
TEST_F(JuniperEnemies, TheOrbitersAroundTheBoss) {
  InPlay();
  Wr(kSingleKind, 10);
  E.Select(0);
  juniper_spawn_one();
  EXPECT_EQ(E.Get(0, 0), 0);  // no boss, no orbiter

  kLargeObjects.Place(0, 0xFF, 3, 0x70, 0xA0);
  juniper_large_follow();
  const uint8_t cp = Rd(kOrbitCentreP), cq = Rd(kOrbitCentreQ);
  E.Select(0);
  juniper_spawn_one();
  ASSERT_EQ(E.Get(0, 0), kEnemyActive);
  EXPECT_EQ(E.Get(0, 5), 10);
  EXPECT_EQ(Rd(kOrbitTimer), 180);
  double least = 1e9, most = 0;
  std::vector<uint8_t> directions;
  for (int f = 0; f < 179; ++f) {
    Wr(kFrameCounter, uint8_t(f));
    juniper_wave_timers();
    juniper_enemies_step();
    const double r = std::hypot(int8_t(E.SpriteGet(0, 2) - cp), int8_t(E.SpriteGet(0, 3) - cq));
    least = std::min(least, r);
    most = std::max(most, r);
    directions.push_back(E.Get(0, 1));
  }
  EXPECT_GE(least, 31);  // 32 pixels at speed 0, 45 at speed 4
  EXPECT_LE(most, 47);
  EXPECT_EQ(uint8_t(directions.back() - directions.front()), uint8_t(2 * 178));
  Wr(kFrameCounter, 179);
  juniper_wave_timers();
  juniper_enemies_step();  // the timer ran out: out of the circle
  EXPECT_EQ(E.Get(0, 14), 0);
  E.Select(1);
  juniper_spawn_one();  // a later orbiter starts the timer again
  const uint8_t p = E.SpriteGet(0, 2), q = E.SpriteGet(0, 3);
  juniper_enemies_step();
  EXPECT_LE(std::abs(int8_t(E.SpriteGet(0, 2) - p)), 3);
  EXPECT_LE(std::abs(int8_t(E.SpriteGet(0, 3) - q)), 3);
}

// An enemy fires only on its own frame, with the cooldown run out, below
// the bullet limit, at a living ship more than the fire window away across
// and ahead of it: never at one right behind it.
TEST_F(JuniperEnemies, WhenAnEnemyFires) {
  const struct {
    const char* what;
    uint8_t heading, ship_p, frame, countdown, live, ship;
    bool fires;
  } cases[] = {
      {"ahead", 0xC0, 120, 0, 0, 0, 0xFF, true},
      {"the ship right behind", 0x40, 120, 0, 0, 0, 0xFF, false},
      {"the ship within the window", 0xC0, 110, 0, 0, 0, 0xFF, false},
      {"another slot's frame", 0xC0, 120, 16, 0, 0, 0xFF, false},
      {"the cooldown", 0xC0, 120, 0, 1, 0, 0xFF, false},
      {"the limit", 0xC0, 120, 0, 0, 3, 0xFF, false},
      {"the ship exploding", 0xC0, 120, 0, 0, 0, 0x01, false},
  };
  for (const auto& c : cases) {
    InPlay();
    Wr(kBulletLimit, 3);
    Wr(kFireWindow, 10);
    Wr(kFireCooldown, 0x20);
    Wr(kBulletSpeed, 7);
    Wr(kFireCountdown, c.countdown);
    Wr(kLiveBullets, c.live);
    Wr(kFrameCounter, c.frame);
    Wr(kPlayerObject, c.ship);
    z80mem.wr8(kShipSprite + 2, c.ship_p);
    juniper_update_aim_points();
    E.Place(0, kEnemyActive, 1, 100, 150);
    E.Set(0, 1, c.heading);
    juniper_enemy_fire();
    EXPECT_EQ(kBulletObjects.Get(0, 0) == 0xFF, c.fires) << c.what;
    if (!c.fires) continue;
    EXPECT_EQ(kBulletObjects.SpriteGet(0, 0), 0x5F);
    EXPECT_EQ(kBulletObjects.SpriteGet(0, 2), 100);
    EXPECT_EQ(kBulletObjects.SpriteGet(0, 3), 150);
    EXPECT_EQ(kBulletObjects.Get(0, 10), 7);
    EXPECT_EQ(kBulletObjects.Get(0, 1), 0xC6);  // at the ship
    EXPECT_EQ(Rd(kFireCountdown), 0x20);
  }
  // With every bullet slot taken nothing is fired and the cooldown stays.
  InPlay();
  Wr(kBulletLimit, 6);
  Wr(kFireCountdown, 0);
  Wr(kFrameCounter, 0);
  z80mem.wr8(kShipSprite + 2, 120);
  juniper_update_aim_points();
  for (int k = 0; k < 6; ++k) kBulletObjects.Place(k, 0xFF, 0, 50, 50);
  E.Place(0, kEnemyActive, 1, 100, 150);
  E.Set(0, 1, 0xC0);
  juniper_enemy_fire();
  EXPECT_EQ(Rd(kFireCountdown), 0);
}

// The large enemy fires every 32 frames once low enough, from the last
// bullet slot back, through as many slots as the stage allows.
TEST_F(JuniperEnemies, TheLargeEnemysFire) {
  const struct {
    uint8_t stage_bullets, q, frame;
    int taken;  // bullet slots taken from the last back
    int fired;  // the slot fired into, -1 none
  } cases[] = {
      {2, 100, 0, 0, 5}, {2, 100, 0, 1, 4}, {2, 100, 0, 2, -1}, {0, 100, 0, 0, -1},
      {6, 100, 0, 0, -1}, {2, 87, 0, 0, -1}, {2, 100, 8, 0, -1},
  };
  for (const auto& c : cases) {
    InPlay();
    Wr(kLargeBullets, c.stage_bullets);
    Wr(kFrameCounter, c.frame);
    for (int k = 0; k < c.taken; ++k) kBulletObjects.Place(5 - k, 0xFF, 0, 50, 50);
    kLargeObjects.Place(0, 0xFF, 0, 100, c.q);
    juniper_large_enemy_fire();
    for (int k = 0; k < 6 - c.taken; ++k) {
      EXPECT_EQ(kBulletObjects.Get(k, 0) == 0xFF, k == c.fired) << int(c.stage_bullets) << " " << c.taken << " " << k;
    }
    if (c.fired < 0) continue;
    EXPECT_EQ(kBulletObjects.SpriteGet(c.fired, 2), 108);
    EXPECT_EQ(kBulletObjects.SpriteGet(c.fired, 3), c.q + 8);
    EXPECT_EQ(kBulletObjects.Get(c.fired, 10), 13);
  }
}

// The bullets fly by their velocity and the scroll, flicker, are counted,
// and are freed off the field or when marked.
TEST_F(JuniperEnemies, TheBullets) {
  InPlay();
  kBulletObjects.Place(0, 0xFF, 0, 100, 100);
  kBulletObjects.Set(0, 8, 0xFE);  // two pixels a frame down
  kBulletObjects.Place(1, 0xFF, 0, 100, 241);
  kBulletObjects.Place(2, 0x3F, 0, 60, 60);
  Wr(kFrameCounter, 2);
  juniper_enemy_bullets_step();
  EXPECT_EQ(kBulletObjects.SpriteGet(0, 3), 98);
  EXPECT_EQ(kBulletObjects.SpriteGet(0, 1), 5);
  EXPECT_EQ(Rd(kLiveBullets), 1);
  EXPECT_EQ(kBulletObjects.Get(1, 0), 0);
  EXPECT_EQ(kBulletObjects.Get(2, 0), 0);
  EXPECT_EQ(kBulletObjects.SpriteGet(2, 2), 0);
}

}  // namespace
