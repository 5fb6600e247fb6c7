// HAZEL's object walk on small fixtures of records: the shots' hit windows
// and the ninth bit, an item carrier's turn into its item, the wave's last
// member and its bonus, the pop-ups and their four records, the tracked
// owners; and every template of the program data run through its motion
// script: no routine refused, every enemy of a spawner off the screen in
// the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/behaviours.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/objects.h"
#include "titles/hazel/play/spawners.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/tests/play_fixture.h"

namespace {

using namespace hazel_play;
using namespace hazel_layout;
using hazeltest::InGame;

constexpr uint16_t kObject = 0xF400, kShot = 0xF100;

// A live small object of `kind` at (x, y).
void Object(uint16_t r, uint8_t x, uint8_t y, uint8_t kind = 100, uint8_t flags = 0) {
  hazel_work.Fill(r, 32, 0);
  SetField(r, hazel_obj::kX, x);
  SetField(r, hazel_obj::kY, y);
  SetField(r, hazel_obj::kKind, kind);
  SetField(r, hazel_obj::kState, kLive);
  SetField(r, hazel_obj::kFlags, flags);
  SetField(r, kHits, 1);
  SetField(r, hazel_obj::kCountdown, 200);
  Inc(uint16_t(0xE400 + kind));
  Inc(uint16_t(0xE400 + kind + 1));
}

// A flying shot of player `player` at (x, y).
void Shot(uint16_t r, uint8_t x, uint8_t y, uint8_t player = 0) {
  hazel_work.Fill(r, 32, 0);
  SetField(r, hazel_obj::kX, x);
  SetField(r, hazel_obj::kY, y);
  SetField(r, 6, player);
  SetField(r, hazel_obj::kState, kLive);
}

void Update(uint16_t r) {
  hazel_reg_ix = r;
  hazel_object_update();
}

std::vector<uint8_t> Score(uint16_t at) {
  std::vector<uint8_t> s;
  for (uint16_t i = 0; i < 8; ++i) s.push_back(hazel_work.Read8(uint16_t(at + i)));
  return s;
}

// The award of score index n as a score: its 8 digits.
std::vector<uint8_t> Award(uint8_t n) { return Score(uint16_t(kAwards + n - 7)); }

TEST(HazelObjects, AShotHitsWithinThirteenPixelsAndTheNinthBitHidesWhatIsOffTheScreen) {
  struct Case {
    int dx, dy;
    uint8_t y;
    uint8_t attr;
    bool hit;
  };
  const Case cases[] = {
      {13, 13, 120, 0, true},      {-13, -13, 120, 0, true}, {14, 0, 120, 0, false},
      {0, 14, 120, 0, false},      // 14 misses
      {0, 0, 250, 0x80, false},    // bit 7 with y 250 is tested, but the hit needs bit 7 clear
      {0, 0, 100, 0x80, false},
  };
  for (const Case& c : cases) {
    InGame([&] {
      Object(kObject, 100, c.y);
      SetField(kObject, hazel_obj::kAttributes, c.attr);
      SetField(kObject, kHits, 2);
      Shot(kShot, uint8_t(100 + c.dx), uint8_t(c.y + c.dy));
      hazel_reg_ix = kObject;
      hazel_reg_iy = kShot;
      hazel_shot_hit();
      EXPECT_EQ(Field(kObject, kHits), c.hit ? 1 : 2) << c.dx << "," << c.dy;
      EXPECT_EQ(Field(kShot, hazel_obj::kState), c.hit ? 0xC0 : kLive) << c.dx << "," << c.dy;
    });
  }
  // In the walk the ninth bit keeps what is off the screen from the tests:
  // an object just above the top (y 250 with bit 7) is tested, and once its
  // move takes it into view (y wraps, bit 7 toggles) the shot there hits;
  // one far off (y 100 with bit 7) is passed over.
  for (uint8_t y : {uint8_t(250), uint8_t(100)}) {
    InGame([&] {
      Object(kObject, 100, y);
      SetField(kObject, hazel_obj::kAttributes, 0x80);
      SetField(kObject, hazel_obj::kDy, 8);
      SetField(kObject, kHits, 2);
      const uint8_t after = uint8_t(y + 8);
      Shot(0xF100, 100, after);
      Update(kObject);
      EXPECT_EQ(Field(kObject, hazel_obj::kY), after);
      EXPECT_EQ(Field(kObject, kHits), y == 250 ? 1 : 2) << int(y);
    });
  }
}

TEST(HazelObjects, AnItemCarrierTurnsIntoItsItemWithNoScoreAndNoExplosion) {
  InGame([] {
    Object(kObject, 80, 150, 104, kCarrier);
    // It carries the first weapon item (the program data's 0x1420).
    SetField16(kObject, kItemTemplate, 0x1420);
    Shot(kShot, 80, 150);
    hazel_reg_ix = kObject;
    hazel_reg_iy = kShot;
    hazel_shot_hit();
    // The item's template over the record, at the carrier's place.
    EXPECT_EQ(Field(kObject, hazel_obj::kItem), kItemWeapon);
    EXPECT_EQ(Field(kObject, hazel_obj::kX), 80);
    EXPECT_EQ(Field(kObject, hazel_obj::kY), 150);
    EXPECT_EQ(Field(kObject, hazel_obj::kState), kLive);
    EXPECT_EQ(Score(hazel_addr::kScore1), std::vector<uint8_t>(8, 0));
    for (uint16_t a = hazel_addr::kSoundQueue; a < hazel_addr::kSoundQueue + 8; ++a) EXPECT_EQ(hazel_work.Read8(a), 0xFF);
  });
}

// An object destroyed (its explosion run out) in a game: the walk's frames
// until its record is free, the pop-up records' codes seen.
struct Ending {
  int frames;
  int popups;
  std::vector<uint8_t> score;
};
Ending RunOut(uint16_t r) {
  Ending e{0, 0, {}};
  for (; e.frames < 400 && Field(r, hazel_obj::kState) != kFree; ++e.frames) {
    const uint8_t turn = hazel_work.Read8(0xF207);
    Update(r);
    e.popups += (hazel_work.Read8(0xF207) - turn + 4) % 4;
  }
  e.score = Score(hazel_addr::kScore1);
  return e;
}

TEST(HazelObjects, TheLastMemberOfAWaveGivesItsAwardThenTheBonusWithASecondPopupThenGoes) {
  struct Case {
    uint8_t score_index;
    bool member, last;
    int popups;
  };
  const Case cases[] = {
      {30, false, false, 0},  // below 80: no pop-up
      {80, false, false, 1},
      {80, true, false, 1},   // a member with more of its wave left
      {80, true, true, 2},    // the last: its own pop-up, then the bonus's
      {30, true, true, 1},    // the bonus's alone
  };
  for (const Case& c : cases) {
    InGame([&] {
      hazel_work.Write8(hazel_addr::kGameRunning, 128);
      SetField(kPlayer1, kActive, kInPlay);
      Object(kObject, 100, 120, 74, c.member ? kWaveMember : 0);
      if (c.member && !c.last) Inc(0xE44B);
      SetField(kObject, kScoreIndex, c.score_index);
      SetField(kObject, kWaveBonus, 100);
      Shot(kShot, 100, 120);
      hazel_reg_ix = kObject;
      hazel_reg_iy = kShot;
      hazel_shot_hit();
      ASSERT_EQ(Field(kObject, hazel_obj::kState), kDying);
      const Ending e = RunOut(kObject);
      EXPECT_EQ(e.popups, c.popups) << int(c.score_index) << c.member << c.last;
      // The award, and the bonus's for the last.
      hazel_work.Fill(0x9000, 8, 0);
      hazel_work.CopyIn(0x9000, Award(c.score_index).data(), 8);
      if (c.member && c.last) {
        hazel_reg_hl = 0x9007;
        hazel_reg_de = uint16_t(kAwards + 100);
        hazel_digits_add();
      }
      EXPECT_EQ(e.score, Score(0x9000)) << int(c.score_index);
      EXPECT_EQ(Field(kObject, hazel_obj::kState), kFree);
      EXPECT_EQ(Field(kObject, hazel_obj::kX), 0);
    });
  }
}

TEST(HazelObjects, PopupsTakeTheFourRecordsInTurnAndAFifthReusesTheFirst) {
  InGame([] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    for (uint16_t k = 0; k < 5; ++k) {
      const uint16_t r = uint16_t(kObject + 32 * k);
      Object(r, uint8_t(40 + 30 * k), 100);
      SetField(r, kHitter, uint8_t(k % 2));
      hazel_reg_ix = r;
      hazel_reg_hl = uint16_t(kAwards + 80);
      hazel_score_popup();
      EXPECT_EQ(Field16(r, kPopup), 0xF200 + 64 * (k % 4)) << k;
      EXPECT_EQ(Field(r, hazel_obj::kState), 0xA0) << k;
      EXPECT_EQ(Field(r, hazel_obj::kPopCount), 60) << k;
    }
    // The fifth's labels stand in the first record, beside its owner.
    EXPECT_EQ(Field(0xF200, hazel_obj::kX), 160 - 8);
    EXPECT_EQ(Field(0xF220, hazel_obj::kX), 160 + 8);
    EXPECT_EQ(Field(0xF200, hazel_obj::kCode), hazel_work.Read8(uint16_t(kAwards + 81)));
    EXPECT_EQ(Field(0xF200, hazel_obj::kAttributes), 0);
  });
}

TEST(HazelObjects, TheTrackedOwnersStateComesBackWhenOtherCodeChangedIt) {
  InGame([] {
    hazel_work.Write8(hazel_addr::kGameRunning, 128);
    Object(kObject, 60, 100);
    SetField(kObject, hazel_obj::kState, kDying);
    hazel_reg_ix = kObject;
    hazel_reg_hl = uint16_t(kAwards + 80);
    hazel_score_popup();
    ASSERT_EQ(Field(kObject, hazel_obj::kState), kPopupOwner);
    // Some frames on, another routine takes the record (a spawn into it).
    for (int f = 0; f < 10; ++f) Update(kObject);
    hazel_work.Fill(kObject, 32, 0);
    hazel_tracked_restore();
    EXPECT_EQ(Field(kObject, hazel_obj::kState), kPopupOwner);
    EXPECT_EQ(Field(kObject, hazel_obj::kPopCount), 50);
    // An owner that runs its pop-up out is forgotten: nothing comes back.
    for (int f = 0; f < 60; ++f) Update(kObject);
    hazel_tracked_restore();
    EXPECT_EQ(Field(kObject, hazel_obj::kState), kFree);
  });
}

// ---- The program data's objects ----------------------------------------------------------

// Every object a spawner places, walked 3000 frames by itself: its motion
// script calls no routine outside its part, and it leaves the screen
// (its record free) unless it holds on (the boss's parts, which the path
// takes off at the side).
TEST(HazelObjects, EverySpawnersObjectsRunTheirScriptsAndLeave) {
  struct Case {
    const char* what;
    void (*spawn)();
    bool leaves;
  };
  const Case cases[] = {
      {"drop A", hazel_spawn_drop_a, true},
      {"drop B", hazel_spawn_drop_b, true},
      {"riser", hazel_spawn_entering, true},
      {"balloon", hazel_spawn_plain, true},
      {"hunter", hazel_spawn_hunter, true},
      {"formation", hazel_spawn_formation, true},
      {"opening group", hazel_spawn_opening_group, true},
      {"group A", hazel_spawn_group_a, true},
      {"group B", hazel_spawn_group_b, true},
      {"formation set A", hazel_formation_a_start, true},
      {"formation set B", hazel_formation_b_start_alt, true},
      {"formation set C", hazel_formation_c_start, true},
      {"special 57", [] { hazel_spawn_special(57); }, true},
      {"special 60", [] { hazel_spawn_special(60); }, true},
      {"large 64", [] { hazel_spawn_large(64); }, true},
      {"large 67", [] { hazel_spawn_large(67); }, true},
      {"large 72", [] { hazel_spawn_large(72); }, true},
      {"large 76", [] { hazel_spawn_large(76); }, true},
      {"large 80", [] { hazel_spawn_large(80); }, true},
      {"large 85", [] { hazel_spawn_large(85); }, true},
  };
  for (const Case& c : cases) {
    InGame([&] {
      const uint32_t refused = hazel_refused_routine_calls();
      hazel_work.Write8(kBulletLimit, 0);  // no bullets: the objects alone
      c.spawn();
      int live = 0;
      for (uint16_t r = kSpecials; r < kBullets; r = uint16_t(r + 32)) live += Field(r, hazel_obj::kState) == kLive;
      EXPECT_GT(live, 0) << c.what;
      for (int f = 0; f < 3000; ++f) {
        hazel_work.Write8(0xE003, uint8_t(f & 7));
        for (uint16_t r = kSpecials; r < kBullets; r = uint16_t(r + 32)) {
          if (Field(r, hazel_obj::kState) != 1) Update(r);
        }
      }
      EXPECT_EQ(hazel_refused_routine_calls(), refused) << c.what;
      live = 0;
      for (uint16_t r = kSpecials; r < kBullets; r = uint16_t(r + 32)) live += Field(r, hazel_obj::kState) == kLive;
      if (c.leaves) {
        EXPECT_EQ(live, 0) << c.what;
      }
    });
  }
  // The stage scripts' objects, from their templates.
  for (int o = 0; o < 8; ++o) {
    InGame([&] {
      const uint32_t refused = hazel_refused_routine_calls();
      hazel_work.Write8(kBulletLimit, 0);
      hazel_work.CopyIn(kStageObjects, hazel_work.bytes + hazel_layout::StageTemplate(hazel_layout::StageObject(o)), 32);
      SetField(kStageObjects, hazel_obj::kX, 120);
      for (int f = 0; f < 3000; ++f) {
        hazel_work.Write8(0xE003, uint8_t(f & 7));
        Update(kStageObjects);
      }
      EXPECT_EQ(hazel_refused_routine_calls(), refused) << "stage object " << o;
      // The boss's parts hold on; the others leave.
      if (o < 5) {
        EXPECT_EQ(Field(kStageObjects, hazel_obj::kState), kFree) << "stage object " << o;
      }
    });
  }
}

}  // namespace
