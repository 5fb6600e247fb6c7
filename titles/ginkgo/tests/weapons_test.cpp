// GINKGO's player shots under its record: the copier that reads a
// template's first 12 bytes and sets the attribute 9 itself, and the fire
// routines of weapons 2 and 3, 4 and 16, each one group every 32 cycles
// within its limit of the shot records it counts in flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "titles/ginkgo/data/shot_data.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

// Puts player 0 in a known firing state, drives the shot copier or sequoia_fire, and reads the
// result back from the shot records themselves. Each case begins by emptying the records with
// sequoia_player_shots_clear, since Live counts whatever is still there. Flying has to run before
// a shot is fired, because it resets the weapon, timer and tally that the fire routine works on.
uint8_t* Bytes(SequoiaObject& o) { return reinterpret_cast<uint8_t*>(&o); }
SequoiaObject& Shot(int32_t i) { return *sequoia_obj_record(kPlayer1Shots + i); }

class GinkgoWeapons : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_playing = 1;
  }
  // Weapon and previous weapon are set alike, so no case begins with a weapon change. From a timer
  // of 248 the first call fires, as the cadence test below shows.
  static SequoiaPlayer& Flying(uint8_t weapon, uint8_t status = 0) {
    SequoiaPlayer& p = sequoia_player(0);
    p.number = 0, p.state = kPlayerPlaying, p.status = status, p.x = 100, p.y = 100;
    p.weapon = p.weapon_prev = weapon, p.fire_timer = 248, p.shots = 0;
    return p;
  }
  static int32_t Live() { return sequoia_player_shot_count(0); }
  // A live shot record the tally does not know of.
  static void Fill(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Shot(i).kind = kShotFlying, Shot(i).code = 0x3F;
    // With the tally at 0, only a limit that looks at the records can hold fire; one that read
    // shots would let weapon 2 fire with one in flight.
    sequoia_player(0).shots = 0;
  }
};

TEST_F(GinkgoWeapons, TheShotCopierReadsTwelveBytesAndSetsByte1To9) {
  EXPECT_EQ(kSequoiaModule.shot_pattern_bytes, 13);
  // The thirteenth byte, 0xEE, is a marker: it must turn up nowhere in the result.
  const uint8_t tpl[13] = {0x9A, 4, 8, 0xFA, 14, 12, 14, 12, 1, 2, 3, 1, 0xEE};
  SequoiaPlayer& p = Flying(0);
  p.number = 1, p.shots = 3;
  SequoiaObject& s = Shot(0);
  // The fill shows where the copier stops: byte 15 must still be 0xAA afterwards.
  std::memset(&s, 0xAA, sizeof s);
  kSequoiaModule.shot_from_pattern(tpl, p, &s);
  // Bytes 2 and 3 are the player's position plus the template's offsets: 100 + 4 = 104 and 100 + 8
  // = 108.
  const uint8_t want[16] = {0x9A, 9, 104, 108, 0xFA, 14, 12, 14, 2, 1, 12, 1, 2, 3, 1, 0xAA};
  EXPECT_EQ(std::vector<uint8_t>(Bytes(s), Bytes(s) + 16), std::vector<uint8_t>(want, want + 16));
  EXPECT_EQ(p.shots, 4);
}

TEST_F(GinkgoWeapons, EachWeaponFiresItsTemplatesWithItsPoseAndSound) {
  struct Case {
    uint8_t weapon, status;
    int32_t first, count;  // templates T<first>.. placed in order
    uint8_t pose;
    const char* sound;
  };
  const Case cases[] = {
      {2, 0, 1, 5, 6, "SePlayAuto(1)"},  {2, 1, 0, 7, 6, "SePlayAuto(1)"},
      {3, 0, 8, 5, 6, "SePlayAuto(1)"},  {3, 1, 7, 7, 6, "SePlayAuto(1)"},
      {6, 0, 1, 5, 6, "SePlayAuto(1)"},  {4, 0, 17, 3, 6, "SePlayAuto(2)"},
      {4, 1, 17, 3, 6, "SePlayAuto(2)"}, {16, 0, 20, 3, 16, "SePlayAuto(29)"},
  };
  for (const Case& c : cases) {
    sequoia_player_shots_clear(0);
    SequoiaPlayer& p = Flying(c.weapon, c.status);
    const std::vector<std::string> calls = seqtest::CallsOf([&] { sequoia_fire(p); });
    // An assertion that ends the test, since the loop below reads that many records.
    ASSERT_EQ(Live(), c.count) << int(c.weapon) << "/" << int(c.status);
    for (int32_t k = 0; k < c.count; ++k) {
      const uint8_t* t = ginkgo_shot_template(c.first + k);
      EXPECT_EQ(Shot(k).code, t[0]) << int(c.weapon) << " shot " << k;
      // The sum wraps at 8 bits, so an offset byte of 0xFA places a shot 6 to the left: 100 + 250
      // = 350, kept as 94.
      EXPECT_EQ(Shot(k).x, uint8_t(100 + t[1])) << int(c.weapon) << " shot " << k;
    }
    EXPECT_EQ(p.fire_pose, c.pose) << int(c.weapon);
    EXPECT_NE(std::find(calls.begin(), calls.end(), c.sound), calls.end()) << int(c.weapon);
  }
}

TEST_F(GinkgoWeapons, TheirLimitsCountTheRecordsInFlight) {
  struct Case {
    uint8_t weapon;
    int32_t in_flight;
    bool fires;
  };
  const Case cases[] = {{2, 1, false}, {2, 0, true},  {4, 7, false}, {4, 6, true},
                        {16, 6, false}, {16, 5, true}, {3, 1, false}};
  for (const Case& c : cases) {
    sequoia_player_shots_clear(0);
    SequoiaPlayer& p = Flying(c.weapon);
    Fill(c.in_flight);
    sequoia_fire(p);
    // The filled records are part of Live, so a shot shows as a rise above in_flight, not as a
    // count above zero.
    EXPECT_EQ(Live() > c.in_flight, c.fires) << int(c.weapon) << " with " << c.in_flight;
  }
}

TEST_F(GinkgoWeapons, TheyFireOnThePressThenEvery32Cycles) {
  for (const uint8_t weapon : {2, 3, 4, 16}) {
    // Set up once per weapon, outside the cycle loop, so that the timer runs on through all 70
    // calls.
    SequoiaPlayer& p = Flying(weapon);
    std::vector<int32_t> fired;
    for (int32_t c = 1; c <= 70; ++c) {
      // Emptying the records every cycle keeps the in-flight limit out of play, which leaves the
      // timer alone to decide.
      sequoia_player_shots_clear(0);
      sequoia_fire(p);
      if (Live() != 0) fired.push_back(c);
    }
    EXPECT_EQ(fired, (std::vector<int32_t>{1, 33, 65})) << int(weapon);
  }
}

}  // namespace
