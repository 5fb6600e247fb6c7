// The collisions: which tests run on which frames, a shot's single hit,
// the bomb's run through the enemies and its stop at a large enemy, its
// chain of at most nine, no ship test while the ship explodes, and every
// test's window at its edges; and a bomb a hit stopped, which is removed.
#include <functional>
#include <string>
#include <vector>

#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/objects/collisions.h"
#include "titles/juniper/players/ship.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/game_fixture.h"
#include "titles/juniper/tests/juniper_test_support.h"
#include "titles/juniper/tests/objects_fixture.h"

namespace {

using namespace jram;
using junipertest::JuniperGame;
using junipertest::kBulletObjects;
using junipertest::kEnemyObjects;
using junipertest::kGroupObjects;
using junipertest::kLargeObjects;
using junipertest::kShotObjects;
using junipertest::Objects;
using junipertest::StartGameIn;
using junipertest::TakePosts;

using JuniperCollisions = JuniperGame;

const auto& E = kEnemyObjects;
const auto& S = kShotObjects;

uint8_t Rd(uint16_t a) { return z80mem.rd8(a); }
void Wr(uint16_t a, uint8_t v) { z80mem.wr8(a, v); }

constexpr uint16_t kBombSprite = kSecondSprite;

void InPlay() {
  StartGameIn(4);
  Wr(kPlayerObject, 0xFF);
  Wr(kShipSprite + 2, 0x20);
  Wr(kShipSprite + 3, 0x10);
  TakePosts();
}

// A flying shot k at (p, q).
void Shot(int k, uint8_t p, uint8_t q) {
  S.Set(k, 0, 0xFF);
  S.Set(k, 1, p);
  S.Set(k, 3, q);
}

void Bomb(uint8_t p, uint8_t q) {
  Wr(kBombObject, 0xFF);
  Wr(kBombSprite + 2, p);
  Wr(kBombSprite + 3, q);
}

void Collide(uint8_t frame) {
  Wr(kFrameCounter, frame);
  juniper_collisions();
}

// The shots meet the enemies and the group on even frames and the large
// enemies on odd ones; the bomb and the ship only on odd frames.
TEST_F(JuniperCollisions, WhichTestsRunOnWhichFrames) {
  for (const uint8_t frame : {0, 1}) {
    InPlay();
    Shot(0, 100, 100);
    E.Place(0, 0xFF, 1, 100, 100);
    Shot(1, 160, 100);
    kGroupObjects.Place(0, 0xFF, 1, 160, 100);
    Shot(2, 60, 160);
    kLargeObjects.Place(0, 0xFF, 0, 60, 160);
    Bomb(200, 200);
    E.Place(1, 0xFF, 1, 200, 200);
    Wr(kShipSprite + 2, 30);
    Wr(kShipSprite + 3, 30);
    kBulletObjects.Place(0, 0xFF, 0, 30, 30);
    Collide(frame);
    const bool even = frame == 0;
    EXPECT_EQ(E.Get(0, 0) == 0x3F, even) << int(frame);
    EXPECT_EQ(kGroupObjects.Get(0, 0) == 0x3F, even) << int(frame);
    EXPECT_EQ(kLargeObjects.Get(0, 0) == 0x6F, !even) << int(frame);
    EXPECT_EQ(E.Get(1, 0) == 0x3F, !even) << int(frame);
    EXPECT_EQ(Rd(kPlayerObject) == 0x3F, !even) << int(frame);
    EXPECT_EQ(kBulletObjects.Get(0, 0) == 0x3F, !even) << int(frame);
  }
}

// A shot that hits ends at once and marks one enemy; a second shot in the
// same frame hits another.
TEST_F(JuniperCollisions, AShotHitsOnceAndASecondHitsAnother) {
  InPlay();
  E.Place(0, 0xFF, 1, 100, 110);
  E.Place(1, 0xFF, 1, 104, 110);
  Shot(0, 100, 100);
  Shot(1, 100, 100);
  Collide(0);
  EXPECT_EQ(S.Get(0, 0), 0x3F);
  EXPECT_EQ(S.Get(1, 0), 0x3F);
  EXPECT_EQ(E.Get(0, 0), 0x3F);
  EXPECT_EQ(E.Get(1, 0), 0x3F);
  InPlay();
  E.Place(0, 0xFF, 1, 100, 110);
  E.Place(1, 0xFF, 1, 104, 110);
  Shot(0, 100, 100);
  Collide(0);
  EXPECT_EQ(E.Get(0, 0), 0x3F);
  EXPECT_EQ(E.Get(1, 0), 0xFF);
}

// The bomb goes through the enemies, marking each it touches in the frame
// in order (its chain), but stops at a large enemy, whose hit count it sets
// at once, before it reaches the enemies.
TEST_F(JuniperCollisions, TheBombGoesThroughEnemiesButStopsAtALargeOne) {
  InPlay();
  Bomb(100, 100);
  Wr(0xE154, 0);
  for (int k = 0; k < 3; ++k) E.Place(k, 0xFF, 1, uint8_t(96 + 4 * k), 100);
  Collide(1);
  EXPECT_EQ(Rd(kBombObject), 0xFF);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(E.Get(k, 0), 0x3F) << k;
    EXPECT_EQ(E.Get(k, 1), k) << k;
    EXPECT_EQ(E.Get(k, 2), 60) << k;
    EXPECT_EQ(E.Get(k, 10), 0xFF) << k;
  }
  EXPECT_EQ(Rd(0xE154), 3);
  InPlay();
  Bomb(100, 100);
  kLargeObjects.Place(0, 0xFF, 1, 90, 100);
  E.Place(0, 0xFF, 1, 100, 100);
  Collide(1);
  EXPECT_EQ(Rd(kBombObject), 0x6F);
  EXPECT_EQ(kLargeObjects.Get(0, 0), 0x6F);
  EXPECT_EQ(kLargeObjects.Get(0, 2), 0x6F);
  EXPECT_EQ(E.Get(0, 0), 0xFF);
}

// A bomb flown up through a column of nine enemies marks each once, in
// order, and their slots stay taken (explosion and value) until it has
// left the field: one bomb marks at most nine. Each posts its place in the
// chain's bonus.
TEST_F(JuniperCollisions, OneBombMarksAtMostNine) {
  InPlay();
  for (int k = 0; k < 9; ++k) E.Place(k, 0xFF, 5, 100, uint8_t(64 + 18 * k));  // kind 5: still
  Wr(kShipSprite + 2, 100);
  Wr(kShipSprite + 3, 40);
  juniper_launch_bomb();
  TakePosts();
  int frame = 0;
  for (; Rd(kBombObject) == 0xFF && frame < 100; ++frame) {
    Wr(kFrameCounter, uint8_t(frame));
    juniper_bomb_step();
    juniper_enemies_step();
    juniper_collisions();
    for (int k = 0; k < 9; ++k) EXPECT_NE(E.Get(k, 0), 0) << k << " at frame " << frame;
  }
  EXPECT_EQ(Rd(0xE154), 9);
  for (int k = 0; k < 9; ++k) EXPECT_NE(E.Get(k, 0), 0xFF) << k;
  EXPECT_EQ(TakePosts(), "8,1 8,2 8,4 8,6 8,7 8,8 8,10 8,12 8,14");
}

// No ship test runs while the ship explodes.
TEST_F(JuniperCollisions, NoShipTestWhileTheShipExplodes) {
  for (const uint8_t ship : {0xFF, 0x01}) {
    InPlay();
    Wr(kPlayerObject, ship);
    Wr(kShipSprite + 2, 100);
    Wr(kShipSprite + 3, 100);
    E.Place(0, 0xFF, 1, 100, 100);
    Collide(1);
    EXPECT_EQ(E.Get(0, 0) == 0x3F, ship == 0xFF) << int(ship);
    EXPECT_EQ(Rd(kPlayerObject), ship == 0xFF ? 0x3F : 0x01);
  }
}

// Each test's window at its edges: inside at its limits, outside one past,
// in P and in Q; and its mark.
TEST_F(JuniperCollisions, EachWindowAtItsEdges) {
  struct Pairing {
    const char* name;
    int p_min, p_max, q_min, q_max;
    // Places the two objects (the first at a, the second at b).
    std::function<void(uint8_t, uint8_t, uint8_t, uint8_t)> place;
    uint8_t frame;
    // Whether the pair was marked (and with what).
    std::function<bool()> marked;
  };
  const Objects& G = kGroupObjects;
  const Objects& L = kLargeObjects;
  const Objects& B = kBulletObjects;
  auto ship = [](uint8_t p, uint8_t q) {
    Wr(kShipSprite + 2, p);
    Wr(kShipSprite + 3, q);
  };
  const Pairing tests[] = {
      {"shots with enemies", -6, 19, -6, 19,
       [](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         Shot(0, ap, aq);
         E.Place(0, 0xFF, 1, bp, bq);
       },
       0, [] { return E.Get(0, 0) == 0x3F && S.Get(0, 0) == 0x3F; }},
      {"shots with the group", -6, 19, -6, 19,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         Shot(0, ap, aq);
         G.Place(0, 0xFF, 1, bp, bq);
       },
       0, [&] { return G.Get(0, 0) == 0x3F && S.Get(0, 0) == 0x3F; }},
      {"the bomb with enemies", -10, 10, -8, 7,
       [](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         Bomb(ap, aq);
         E.Place(0, 0xFF, 1, bp, bq);
       },
       1, [] { return E.Get(0, 0) == 0x3F && E.Get(0, 10) == 0xFF; }},
      {"the bomb with the large", -24, 7, -8, 7,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         Bomb(ap, aq);
         L.Place(0, 0xFF, 1, bp, bq);
       },
       1, [&] { return L.Get(0, 0) == 0x6F && Rd(kBombObject) == 0x6F; }},
      {"the bomb with the group", -9, 9, -9, 9,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         Bomb(ap, aq);
         G.Place(0, 0xFF, 1, bp, bq);
       },
       1, [&] { return G.Get(0, 0) == 0x6F; }},
      // The large enemy first: its window holds the shot's place less the
      // large enemy's.
      {"shots with the large", -24, 19, -6, 6,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         L.Place(0, 0xFF, 1, ap, aq);
         Shot(0, uint8_t(2 * ap - bp), uint8_t(2 * aq - bq));
       },
       1, [&] { return L.Get(0, 0) == 0x6F && L.Get(0, 2) == 1 && S.Get(0, 0) == 0x3F; }},
      {"the ship with enemies", -11, 11, -11, 11,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         ship(ap, aq);
         E.Place(0, 0xFF, 1, bp, bq);
       },
       1, [] { return E.Get(0, 0) == 0x3F && Rd(kPlayerObject) == 0x3F; }},
      {"the ship with bullets", -5, 5, -5, 5,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         ship(ap, aq);
         B.Place(0, 0xFF, 0, bp, bq);
       },
       1, [&] { return B.Get(0, 0) == 0x3F && Rd(kPlayerObject) == 0x3F; }},
      {"the ship with the large", -27, 10, -28, 12,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         ship(ap, aq);
         L.Place(0, 0xFF, 1, bp, bq);
       },
       1, [&] { return L.Get(0, 0) == 0x6F && L.Get(0, 2) == 0x6F && Rd(kPlayerObject) == 0x3F; }},
      {"the ship with the group", -6, 6, -6, 6,
       [&](uint8_t ap, uint8_t aq, uint8_t bp, uint8_t bq) {
         ship(ap, aq);
         G.Place(0, 0xFF, 1, bp, bq);
       },
       1, [&] { return G.Get(0, 0) == 0x6F && Rd(kPlayerObject) == 0x3F; }},
  };
  for (const Pairing& t : tests) {
    const struct {
      int dp, dq;
      bool inside;
    } cases[] = {
        {t.p_min, 0, true},      {t.p_max, 0, true},      {t.p_min - 1, 0, false}, {t.p_max + 1, 0, false},
        {0, t.q_min, true},      {0, t.q_max, true},      {0, t.q_min - 1, false}, {0, t.q_max + 1, false},
    };
    for (const auto& c : cases) {
      InPlay();
      Wr(kShipSprite + 2, 0x20);
      Wr(kShipSprite + 3, 0x10);
      const uint8_t ap = 0x80, aq = 0x80;
      t.place(ap, aq, uint8_t(ap + c.dp), uint8_t(aq + c.dq));
      Collide(t.frame);
      EXPECT_EQ(t.marked(), c.inside) << t.name << " at " << c.dp << "," << c.dq;
    }
  }
}

// A bomb whose flight a hit ended is removed at its next step, and the
// button launches another.
TEST_F(JuniperCollisions, AStoppedBombIsRemoved) {
  for (const uint8_t stop : {0x6F, 63}) {
    InPlay();
    Wr(kBombStock, 3);
    Bomb(100, 100);
    Wr(kBombObject, stop);
    juniper_bomb_step();
    EXPECT_EQ(Rd(kBombObject), 0) << int(stop);
    EXPECT_EQ(Rd(kBombSprite + 2), 0) << int(stop);
    Wr(0xE00D, 1);  // the bomb button pressed this frame
    juniper_bomb_button();
    EXPECT_EQ(Rd(kBombObject), 0xFF) << int(stop);
    EXPECT_EQ(Rd(kBombStock), 2) << int(stop);
  }
}

}  // namespace
