// The large enemies (the boss and its second form among them), the
// four-slot group and the item in play, under JUNIPER's own title.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/system/system_data.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/stage/background.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/game_fixture.h"
#include "titles/juniper/tests/juniper_test_support.h"
#include "titles/juniper/tests/objects_fixture.h"

namespace {

using namespace jram;
using junipertest::JuniperGame;
using junipertest::kGroupObjects;
using junipertest::kItemObjects;
using junipertest::kLargeObjects;
using junipertest::StartGameIn;
using junipertest::TakePosts;

const auto& L = kLargeObjects;
const auto& G = kGroupObjects;
const auto& I = kItemObjects;

uint8_t Rd(uint16_t a) { return z80mem.rd8(a); }
void Wr(uint16_t a, uint8_t v) { z80mem.wr8(a, v); }

class JuniperLargeAndGroup : public JuniperGame {
 protected:
  // A game's play frame at stage 2, section 4, the ship alive at (128,
  // 48); the posts so far taken and the game not cleared.
  void InPlay() {
    StartGameIn(4);
    Wr(kStage, 2);
    Wr(kSection, 4);
    juniper_wave_reset();
    juniper_stage_setup();
    Wr(kPlayerObject, 0xFF);
    Wr(kShipSprite + 2, 128);
    Wr(kShipSprite + 3, 48);
    sd_->play_state = CSystemData::kSinglePlayer;
    ps_->cleared = 0;
    juniper_cleared_flag = 0;
    TakePosts();
  }
};

// One hit on large enemy 0 as the collisions mark it; then its step.
void Hit(uint8_t hits_to_add = 1) {
  L.Set(0, 0, 0x6F);
  L.Set(0, 2, uint8_t(L.Get(0, 2) + hits_to_add));
  juniper_large_step();
}

// The boss takes six hits and becomes its second form, which takes six
// more: only then is the game cleared (the play statistics' flag and the
// port's), a ship given, and the play goes on while it explodes.
TEST_F(JuniperLargeAndGroup, TheBossTakesSixHitsTwiceAndTheGameIsCleared) {
  InPlay();
  Wr(kLaunches, 1);
  Wr(kLives, 2);
  L.Place(0, 0xFF, 3, 0x70, 0xA0);
  for (int form = 0; form < 2; ++form) {
    for (int hit = 1; hit <= 6; ++hit) {
      Hit();
      const bool beaten = hit == 6;
      if (!beaten) {
        EXPECT_EQ(L.Get(0, 0), 0xFF) << form << " " << hit;
        EXPECT_EQ(TakePosts(), "8,0") << form << " " << hit;
        EXPECT_EQ(L.Get(0, 5), 3 + form);
      }
      EXPECT_EQ(ps_->cleared, beaten && form == 1 ? 1 : 0) << form << " " << hit;
      EXPECT_EQ(juniper_cleared_flag, beaten && form == 1 ? 1 : 0) << form << " " << hit;
    }
    if (form == 0) {
      EXPECT_EQ(L.Get(0, 5), 4);
      EXPECT_EQ(L.Get(0, 0), 0xFF);
      EXPECT_EQ(L.Get(0, 2), 0);
      EXPECT_EQ(TakePosts(), "");
    }
  }
  EXPECT_EQ(L.Get(0, 0), 1);  // exploding
  EXPECT_EQ(TakePosts(), "8,18 9,0");
  EXPECT_EQ(Rd(kLives), 3);
  EXPECT_EQ(Rd(kMainState), kStatePlay);
  EXPECT_EQ(Rd(kSubState), 4);
  int frames = 0;
  std::vector<uint8_t> seconds;
  for (; L.Get(0, 0) != 0 && frames < 200; ++frames) {
    juniper_large_step();
    if (seconds.empty() || seconds.back() != L.SpriteGet(0, 4)) seconds.push_back(L.SpriteGet(0, 4));
  }
  EXPECT_EQ(seconds, (std::vector<uint8_t>{0xA4, 0xA6, 0xB0, 0xB2, 0xB4, 0xB6, 0x2E}));
  EXPECT_EQ(frames, 6 * 5 + 61 + 1);
  EXPECT_EQ(L.SpriteGet(0, 2), 0);
  EXPECT_EQ(L.SpriteGet(0, 6), 0);
}

// The bomb or the ship (a hit count of 0x6F) beats a large enemy at once:
// kinds 0-2 explode and post 8; the boss becomes its second form.
TEST_F(JuniperLargeAndGroup, ABombOrTheShipBeatsALargeEnemyAtOnce) {
  for (uint8_t kind = 0; kind <= 3; ++kind) {
    InPlay();
    L.Place(0, 0xFF, kind, 0x70, 0xA0);
    L.Set(0, 0, 0x6F);
    L.Set(0, 2, 0x6F);
    juniper_large_step();
    if (kind == 3) {
      EXPECT_EQ(L.Get(0, 5), 4);
      EXPECT_EQ(L.Get(0, 0), 0xFF);
      EXPECT_EQ(TakePosts(), "");
    } else {
      EXPECT_EQ(L.Get(0, 0), 1) << int(kind);
      EXPECT_EQ(TakePosts(), "8,8") << int(kind);
    }
  }
}

// The second form beaten with no bomb launched in the game awards index 19
// (50000, its value shown as 0xC6), else 18 (10000, 0x2E); while unlockable
// 0 is on each is raised by 20.
TEST_F(JuniperLargeAndGroup, TheSecondFormsAwardByTheBombsLaunched) {
  const struct {
    uint8_t launches, unlockable;
    const char* posts;
    uint8_t value;
  } cases[] = {{0, 0, "8,19 9,0", 0xC6}, {3, 0, "8,18 9,0", 0x2E}, {0, 1, "8,39 9,0", 0xC6}};
  for (const auto& c : cases) {
    InPlay();
    Switch(37, c.unlockable);
    Wr(kLaunches, c.launches);
    L.Place(0, 0xFF, 4, 0x70, 0xA0);
    Hit(0x6F);
    EXPECT_EQ(TakePosts(), c.posts);
    while (L.Get(0, 0) != 0 && L.SpriteGet(0, 4) != c.value) juniper_large_step();
    EXPECT_EQ(L.SpriteGet(0, 4), c.value);
    EXPECT_EQ(L.SpriteGet(0, 5), 0x40);
    EXPECT_EQ(L.SpriteGet(0, 0), 0xFF);  // the first sprite blanked
  }
}

// On path 3 a large enemy flies its last step (direction 0 for 0xD0
// frames) and then on straight until it leaves the field.
TEST_F(JuniperLargeAndGroup, PathThreeEndsStraightOn) {
  InPlay();
  Wr(kLargeToCome, 1);
  Wr(kLargeKind, 1);
  Wr(kLargePath, 3);
  Wr(kLargePauseCountdown, 0);
  Wr(kGroupSelector, 0);
  juniper_large_spawner();
  ASSERT_EQ(L.Get(0, 0), 0xFF);
  EXPECT_EQ(L.SpriteGet(0, 2), 0x70);
  EXPECT_EQ(L.SpriteGet(0, 3), 0xE0);
  int last_step = 0, after = 0;
  for (int f = 0; f < 2000 && L.Get(0, 0) != 0; ++f) {
    Wr(kFrameCounter, uint8_t(f));
    const uint8_t p = L.SpriteGet(0, 2);
    const bool ended = L.Get(0, 11) == 0xFF;
    juniper_large_step();
    if (L.Get(0, 0) == 0) break;
    if (!ended && L.Get(0, 1) == 0 && L.Get(0, 11) != 0xFF) ++last_step;
    if (ended) {
      ++after;
      EXPECT_EQ(L.SpriteGet(0, 2), uint8_t(p + 1)) << f;  // speed 0: a pixel a frame along P
      EXPECT_EQ(L.Get(0, 8) | L.Get(0, 9), 0) << f;
    }
  }
  EXPECT_EQ(L.Get(0, 0), 0);
  EXPECT_EQ(last_step, 0xD0);
  EXPECT_GT(after, 0);
}

// Kinds 3 and 4 go from point to point of the 16 in order, 64 frames to
// each and 60 frames' wait, and start again after the last.
TEST_F(JuniperLargeAndGroup, TheBossVisitsTheSixteenPointsInOrder) {
  InPlay();
  L.Place(0, 0xFF, 3, 100, 100);
  for (int s = 0; s < 34; ++s) {
    juniper_large_path_next();
    if (s % 2 == 1) {
      EXPECT_EQ(L.Get(0, 13), 60) << s;
      EXPECT_EQ(L.Get(0, 6) | L.Get(0, 7) | L.Get(0, 8) | L.Get(0, 9), 0) << s;
      continue;
    }
    const int point = (s / 2) % 16;
    const int p = Rd(uint16_t(jrom::kLargePoints + 2 * point)), q = Rd(uint16_t(jrom::kLargePoints + 2 * point + 1));
    EXPECT_EQ(L.Get(0, 13), 64) << s;
    EXPECT_EQ(int16_t(L.Get(0, 6) << 8 | L.Get(0, 7)), (p - 100) * 4) << s;
    EXPECT_EQ(int16_t(L.Get(0, 8) << 8 | L.Get(0, 9)), (q - 100) * 4) << s;
  }
  // In flight it reaches each point exactly (the scroll aside).
  InPlay();
  L.Place(0, 0xFF, 4, 100, 100);
  for (int f = 0; f < 64; ++f) juniper_large_step();
  EXPECT_EQ(L.SpriteGet(0, 2), 0x70);
  EXPECT_EQ(L.SpriteGet(0, 3), 0xB0);
}

// The large spawner: into the first free slot at its path's start; past
// an occupied slot 0 only in a section without a group, whose objects use
// slots 1 and 2's sprites.
TEST_F(JuniperLargeAndGroup, TheLargeSpawnerAndTheGroupsSprites) {
  const struct {
    bool slot0_taken;
    uint8_t group;
    int slot;  // -1: none spawned
  } cases[] = {{false, 2, 0}, {true, 2, -1}, {true, 0, 1}};
  for (const auto& c : cases) {
    InPlay();
    Wr(kLargeToCome, 2);
    Wr(kLargeKind, 2);
    Wr(kLargePath, 0x0D);  // the low three bits: path 5
    Wr(kLargePause, 0x40);
    Wr(kLargePauseCountdown, 0);
    Wr(kGroupSelector, c.group);
    if (c.slot0_taken) L.Place(0, 0xFF, 0, 50, 100);
    juniper_large_spawner();
    if (c.slot < 0) {
      EXPECT_EQ(Rd(kLargeToCome), 2);
      EXPECT_EQ(L.Get(1, 0), 0);
      continue;
    }
    EXPECT_EQ(L.Get(c.slot, 0), 0xFF);
    EXPECT_EQ(L.Get(c.slot, 5), 2);
    EXPECT_EQ(L.Get(c.slot, 11), 5);
    EXPECT_EQ(L.Get(c.slot, 10), 5);
    EXPECT_EQ(L.SpriteGet(c.slot, 2), 0x30);
    EXPECT_EQ(L.SpriteGet(c.slot, 3), 0xE0);
    EXPECT_EQ(L.SpriteGet(c.slot, 1), 0x40);
    EXPECT_EQ(L.SpriteGet(c.slot, 5), 0x40);
    EXPECT_EQ(Rd(kLargeToCome), 1);
    EXPECT_EQ(Rd(kLargePauseCountdown), 0x40);
  }
}

// The codes and attributes of each kind's two sprites; kinds 0-2 change
// colour after five hits, the boss's forms keep theirs.
TEST_F(JuniperLargeAndGroup, TheLargeEnemiesPictures) {
  const struct {
    uint8_t kind, frame, hits;
    uint8_t first, second, first_attribute, second_attribute;
  } cases[] = {
      {0, 0x00, 0, 0xC8, 0xC0, 0x40, 0x40}, {0, 0x18, 0, 0xC8, 0xD0, 0x48, 0x40}, {0, 0x04, 5, 0xC8, 0xC0, 0x4D, 0x49},
      {1, 0x10, 0, 0xDA, 0xD2, 0x40, 0x40}, {1, 0x00, 5, 0xCA, 0xC2, 0x49, 0x49}, {2, 0x08, 0, 0xEC, 0xE4, 0x40, 0x40},
      {3, 0x04, 0, 0xFA, 0xF2, 0x46, 0x46}, {4, 0x04, 5, 0xFA, 0xF2, 0x40, 0x40},
  };
  for (const auto& c : cases) {
    InPlay();
    L.Place(0, 0xFF, c.kind, 0x70, 0xA0);
    L.SpriteSet(0, 1, 0x40);
    L.SpriteSet(0, 5, 0x40);
    L.Set(0, 2, c.hits);
    Wr(kFrameCounter, c.frame);
    juniper_large_follow();
    juniper_large_animate();
    const std::string what = "kind " + std::to_string(c.kind) + " frame " + std::to_string(c.frame);
    EXPECT_EQ(L.SpriteGet(0, 0), c.first) << what;
    EXPECT_EQ(L.SpriteGet(0, 4), c.second) << what;
    EXPECT_EQ(L.SpriteGet(0, 1), c.first_attribute) << what;
    EXPECT_EQ(L.SpriteGet(0, 5), c.second_attribute) << what;
    EXPECT_EQ(L.SpriteGet(0, 6), 0x70) << what;
    EXPECT_EQ(L.SpriteGet(0, 7), 0xB0) << what;
    EXPECT_EQ(Rd(kOrbitCentreP), 0x78);
    EXPECT_EQ(Rd(kOrbitCentreQ), 0x98);
  }
}

// The group's starts by selector: kind 0 at one of its 16 places, kind 1
// from the top, kinds 2 and 7 low from either side, and the orbit start,
// which around the boss circles it and without one starts as kind 0, 1 or
// 2 by the frame.
TEST_F(JuniperLargeAndGroup, TheGroupsStarts) {
  std::set<std::pair<int, int>> places;
  for (int r = 0; r < 16; ++r) {
    places.insert({Rd(uint16_t(jrom::kGroupStarts + 2 * r)), Rd(uint16_t(jrom::kGroupStarts + 2 * r + 1))});
  }
  for (int f = 0; f < 32; ++f) {
    for (uint8_t start = 0; start < 5; ++start) {
      InPlay();
      Wr(kFrameCounter, uint8_t(f * 8));
      Wr(kGroupStart, start);
      G.Select(1);
      juniper_group_spawn();
      const uint8_t kind = G.Get(1, 5), p = G.SpriteGet(1, 2), q = G.SpriteGet(1, 3);
      const int16_t vp = int16_t(G.Get(1, 6) << 8 | G.Get(1, 7)), vq = int16_t(G.Get(1, 8) << 8 | G.Get(1, 9));
      const std::string what = "start " + std::to_string(start) + " frame " + std::to_string(f * 8);
      EXPECT_EQ(G.Get(1, 0), 0xFF) << what;
      EXPECT_EQ(G.SpriteGet(1, 1), 0) << what;
      const uint8_t want_kind = start == 4   ? 7
                                : start == 3 ? Rd(uint16_t(jrom::kGroupStartKinds + ((f * 8 / 4) & 7)))
                                             : start;
      EXPECT_EQ(kind, want_kind) << what;
      if (kind == 0) {
        EXPECT_TRUE(places.count({p, q})) << what;
        EXPECT_EQ(vp, p >= 0x80 ? -0x240 : 0x240) << what;
        EXPECT_EQ(vq, -0x1D0) << what;
      } else if (kind == 1) {
        EXPECT_EQ(q, 0xE0) << what;
        EXPECT_EQ(vq, -0x2B0) << what;
        EXPECT_EQ(G.Get(1, 13), 7) << what;
      } else {
        EXPECT_TRUE(p >= 0xF8 || p <= 0x17) << what;
        EXPECT_GE(q, 0xA0) << what;
        EXPECT_LE(q, 0xDF) << what;
        EXPECT_EQ(vq, -0x2D0) << what;
        EXPECT_EQ(G.Get(1, 13), 6) << what;
        EXPECT_EQ(vp >= 0, p < 0x80) << what;
      }
    }
  }
  // Around the boss: at the orbit centre, a quarter turn apart by slot.
  InPlay();
  L.Place(0, 0xFF, 4, 0x70, 0xA0);
  juniper_large_follow();
  Wr(kGroupStart, 3);
  Wr(kFrameCounter, 0);
  std::vector<uint8_t> directions;
  for (int i = 0; i < 4; ++i) {
    G.Select(i);
    juniper_group_spawn();
    EXPECT_EQ(G.Get(i, 5), 3);
    EXPECT_EQ(G.Get(i, 14), 1);
    EXPECT_EQ(G.SpriteGet(i, 2), 0x78);
    EXPECT_EQ(G.SpriteGet(i, 3), 0x98);
    directions.push_back(G.Get(i, 1));
  }
  EXPECT_EQ(directions, (std::vector<uint8_t>{0x00, 0x40, 0x80, 0xC0}));
}

// The group spawner fills one free slot a frame, of the four (three in
// stage 0), while the section has a group.
TEST_F(JuniperLargeAndGroup, TheGroupSpawner) {
  for (const uint8_t stage : {0, 2}) {
    InPlay();
    Wr(kStage, stage);
    Wr(kGroupSelector, 2);
    Wr(kGroupStart, 1);
    for (int f = 0; f < 6; ++f) {
      juniper_group_spawner();
      int taken = 0;
      for (int i = 0; i < 4; ++i) taken += G.Get(i, 0) != 0;
      EXPECT_EQ(taken, std::min(f + 1, stage == 0 ? 3 : 4)) << int(stage) << " " << f;
    }
  }
  InPlay();
  Wr(kGroupSelector, 0);
  juniper_group_spawner();
  EXPECT_EQ(G.Get(0, 0), 0);
}

// Group kind 0 flies, turns through its five codes and in its last step
// shrugs off shots; the bomb or the ship destroys it there, as a shot does
// before.
TEST_F(JuniperLargeAndGroup, GroupKind0ShrugsOffShotsInItsLastStep) {
  InPlay();
  Wr(kGroupStart, 0);
  G.Select(0);
  juniper_group_spawn();
  G.SpriteSet(0, 2, 0x60);
  G.SpriteSet(0, 3, 0xC0);
  G.Set(0, 13, 10);
  std::vector<uint8_t> codes;
  for (int f = 0; f < 100 && G.Get(0, 1) != 2; ++f) {
    Wr(kFrameCounter, uint8_t(f));
    juniper_group_step();
    if (G.Get(0, 1) == 1 && (codes.empty() || codes.back() != G.SpriteGet(0, 0))) codes.push_back(G.SpriteGet(0, 0));
  }
  ASSERT_EQ(G.Get(0, 1), 2);
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xD4, 0xDC, 0xDD, 0xDE, 0xDF}));
  EXPECT_EQ(G.Get(0, 6) | G.Get(0, 7), 0);
  EXPECT_EQ(G.Get(0, 8) << 8 | G.Get(0, 9), 0xFF48);
  TakePosts();
  G.Set(0, 0, 0x3F);
  juniper_group_step();
  EXPECT_EQ(G.Get(0, 0), 0xFF);
  EXPECT_EQ(TakePosts(), "");
  for (const uint8_t mark : {0x6F, 0x3F}) {
    InPlay();
    G.Place(0, 0xFF, 0, 0x60, 0xC0);
    G.Set(0, 1, mark == 0x6F ? 2 : 0);
    G.Set(0, 0, mark);
    juniper_group_step();
    EXPECT_EQ(G.Get(0, 0), kEnemyExploding) << int(mark);
    EXPECT_EQ(G.SpriteGet(0, 0), 0x20);
    EXPECT_EQ(G.SpriteGet(0, 1), 0x0E);
    EXPECT_EQ(TakePosts(), "8,1");
  }
}

// The other kinds' flights: kind 1 dives at where the ship is once it has
// risen to the top of its arc; kind 2 slides on sideways; kind 7 turns back
// up; the orbit circles the boss, then flies at the ship at speed 13.
TEST_F(JuniperLargeAndGroup, TheGroupsFlights) {
  InPlay();
  G.Place(0, 0xFF, 1, 0x90, 0x90);
  G.Set(0, 8, 0xFF);
  G.Set(0, 9, 0xF8);  // falling back: the last frame of it
  G.Set(0, 13, 0x08);
  juniper_group_step();
  EXPECT_EQ(G.Get(0, 1), 0);
  juniper_group_step();
  EXPECT_EQ(G.Get(0, 1), 1);
  EXPECT_EQ(int16_t(G.Get(0, 6) << 8 | G.Get(0, 7)), (128 - 0x90) * 8);
  EXPECT_EQ(int16_t(G.Get(0, 8) << 8 | G.Get(0, 9)), (48 - 0x90) * 8);
  EXPECT_EQ(G.Get(0, 12) | G.Get(0, 13), 0);

  InPlay();
  G.Place(0, 0xFF, 2, 0x20, 0xC0);
  G.SpriteSet(0, 0, 0xD8);
  G.Set(0, 6, 0x01);
  G.Set(0, 7, 0x80);
  G.Set(0, 8, 0xFF);
  G.Set(0, 9, 0xFA);
  G.Set(0, 13, 0x06);
  juniper_group_step();
  EXPECT_EQ(G.Get(0, 8) | G.Get(0, 9) | G.Get(0, 12) | G.Get(0, 13), 0);
  std::vector<uint8_t> codes = {G.SpriteGet(0, 0)};
  for (int f = 0; f < 5; ++f) {
    const uint8_t q = G.SpriteGet(0, 3);
    juniper_group_step();
    EXPECT_EQ(G.SpriteGet(0, 3), q);
    codes.push_back(G.SpriteGet(0, 0));
  }
  EXPECT_EQ(codes, (std::vector<uint8_t>{0xCC, 0xCD, 0xCE, 0xCF, 0xD8, 0xCC}));

  InPlay();
  G.Place(0, 0xFF, 7, 0x20, 0xC0);
  G.Set(0, 8, 0xFF);
  G.Set(0, 9, 0xFA);
  G.Set(0, 13, 0x06);
  juniper_group_step();
  EXPECT_EQ(G.Get(0, 8) << 8 | G.Get(0, 9), 0x0300);
  EXPECT_EQ(G.Get(0, 6) | G.Get(0, 7), 0);

  InPlay();
  L.Place(0, 0xFF, 3, 0x70, 0xA0);
  juniper_large_follow();
  G.Place(0, 0xFF, 3, 0x78, 0x98);
  G.Set(0, 13, 3);
  juniper_group_step();
  juniper_group_step();
  EXPECT_EQ(G.Get(0, 5), 3);
  juniper_group_step();  // its orbit is over
  EXPECT_EQ(G.Get(0, 5), 4);
  EXPECT_EQ(G.Get(0, 10), 13);
}

// The group's explosion: its codes rise every fourth frame and it is freed
// at the end, or sooner off the field.
TEST_F(JuniperLargeAndGroup, TheGroupsExplosion) {
  InPlay();
  G.Place(0, kEnemyExploding, 1, 0x60, 0x80);
  G.SpriteSet(0, 0, 0x20);
  int frames = 0;
  for (; G.Get(0, 0) != 0 && frames < 100; ++frames) juniper_group_step();
  EXPECT_EQ(frames, 36);
  EXPECT_EQ(G.SpriteGet(0, 0), 0x28);
  G.Place(0, kEnemyExploding, 1, 0x01, 0x80);
  juniper_group_step();
  EXPECT_EQ(G.Get(0, 0), 0);
}

// An item comes when the wait runs out, in the even areas only, with the
// type of the stage's list at +9; a missed one comes again, a picked one
// advances the list.
TEST_F(JuniperLargeAndGroup, ItemsComeInEvenAreasAndFromTheList) {
  for (const uint8_t area : {5, 4}) {
    InPlay();
    Wr(jmap::kArea, area);
    I.Set(0, 8, 1);
    juniper_item_step();
    EXPECT_EQ(I.Get(0, 0) == 0xFF, area == 4) << int(area);
  }
  InPlay();
  Wr(jmap::kArea, 4);
  Wr(kBombStock, 3);
  const uint16_t list = z80mem.rd16(uint16_t(jrom::kItemLists + 2 * 2));
  std::vector<uint8_t> types;
  for (int n = 0; n < 6; ++n) {
    I.Set(0, 8, 0);
    juniper_item_step();
    ASSERT_EQ(I.Get(0, 0), 0xFF) << n;
    types.push_back(I.Get(0, 5));
    EXPECT_EQ(I.SpriteGet(0, 0), Rd(uint16_t(jrom::kItemCodes + I.Get(0, 5))));
    EXPECT_EQ(I.SpriteGet(0, 3), 0xF0);
    EXPECT_GE(I.SpriteGet(0, 2), 0x40);
    EXPECT_LE(I.SpriteGet(0, 2), 0xBF);
    if (n % 2 == 0) {
      I.SpriteSet(0, 3, 0xFC);  // missed: the same type comes again
    } else {
      Wr(kShipSprite + 2, I.SpriteGet(0, 2));
      Wr(kShipSprite + 3, I.SpriteGet(0, 3));
    }
    juniper_item_active();
    I.Set(0, 0, 0);
  }
  EXPECT_EQ(types, (std::vector<uint8_t>{Rd(list), Rd(list), Rd(uint16_t(list + 1)), Rd(uint16_t(list + 1)),
                                         Rd(uint16_t(list + 2)), Rd(uint16_t(list + 2))}));
}

// What a picked item gives: 8,1 always; a bomb adds to the stock (but not
// with unlimited bombs outside the attract), a value item 8,18 and its
// value shown; each plays the special sound.
TEST_F(JuniperLargeAndGroup, APickedItem) {
  const struct {
    uint8_t type, unlimited;
    const char* posts;
    uint8_t stock;
  } cases[] = {{0, 0, "8,1 13,0", 4}, {0, 1, "8,1 13,0", 3}, {2, 0, "8,1", 3}, {4, 0, "8,1 8,18", 3}};
  for (const auto& c : cases) {
    InPlay();
    Switch(38, c.unlimited);
    Wr(kBombStock, 3);
    I.Place(0, 0xFF, c.type, 0x80, 0x60);
    Wr(kShipSprite + 2, 0x88);
    Wr(kShipSprite + 3, 0x58);
    juniper_item_active();
    EXPECT_EQ(TakePosts(), c.posts) << int(c.type);
    EXPECT_EQ(Rd(kBombStock), c.stock) << int(c.type);
    EXPECT_EQ(I.Get(0, 9), 1) << int(c.type);
    if (c.type == 4) {
      EXPECT_EQ(I.Get(0, 0), 0x3F);
      EXPECT_EQ(I.SpriteGet(0, 0), 0x2E);
      EXPECT_EQ(I.SpriteGet(0, 2), 0x78);
      juniper_item_step();
      EXPECT_EQ(I.Get(0, 0), 0x3E);
    } else {
      EXPECT_EQ(I.Get(0, 0), 0);
      EXPECT_EQ(I.SpriteGet(0, 2), 0);
    }
  }
  // Within [-8, 8] of the item in P and in Q, no further.
  const std::pair<int, int> near[] = {{8, 8}, {-8, -8}, {9, 0}, {0, -9}};
  for (const auto& [dp, dq] : near) {
    InPlay();
    I.Place(0, 0xFF, 2, 0x80, 0x60);
    Wr(kShipSprite + 2, uint8_t(0x80 + dp));
    Wr(kShipSprite + 3, uint8_t(0x60 + dq));
    juniper_item_picked();
    EXPECT_EQ(z80.zf != 0, dp >= -8 && dp <= 8 && dq >= -8 && dq <= 8) << dp << "," << dq;
  }
  // A bomb with the stock full is passed over.
  InPlay();
  Wr(jmap::kArea, 4);
  Wr(kBombStock, 15);
  I.Set(0, 8, 0);
  I.Set(0, 9, 0);
  juniper_item_step();
  EXPECT_EQ(I.Get(0, 0), 0);
  EXPECT_EQ(I.Get(0, 9), 1);
}

// A missed type-3 item raises the bullet limit by one, to 6 at most, and a
// type-1 the enemy limit, to 9; both hold until the next section record.
TEST_F(JuniperLargeAndGroup, MissedItemsRaiseTheLimitsUntilTheNextSection) {
  InPlay();
  Wr(kBulletLimit, 4);
  Wr(kEnemyLimit, 8);
  std::vector<int> bullets, enemies;
  for (int n = 0; n < 3; ++n) {
    for (const uint8_t type : {3, 1}) {
      I.Place(0, 0xFF, type, 0x80, 0xFD);
      juniper_item_active();
    }
    bullets.push_back(Rd(kBulletLimit));
    enemies.push_back(Rd(kEnemyLimit));
  }
  EXPECT_EQ(bullets, (std::vector<int>{5, 6, 6}));
  EXPECT_EQ(enemies, (std::vector<int>{9, 9, 9}));
  for (const uint8_t type : {0, 2, 4}) {
    I.Place(0, 0xFF, type, 0x08, 0x80);
    juniper_item_active();
  }
  EXPECT_EQ(Rd(kBulletLimit), 6);
  EXPECT_EQ(Rd(kEnemyLimit), 9);
  juniper_stage_setup();
  const uint16_t record = uint16_t(z80mem.rd16(uint16_t(jrom::kStageTable + 2 * 2)) + 16 * 4);
  EXPECT_EQ(Rd(kBulletLimit), Rd(record));
  EXPECT_EQ(Rd(kEnemyLimit), Rd(uint16_t(record + 4)));
}

}  // namespace
