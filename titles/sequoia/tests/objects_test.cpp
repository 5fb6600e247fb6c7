// SEQUOIA's object system on small fixtures: the allocators' orders, the
// scratch record, the script commands and the ids past their pages, the
// movement limits, shot hits, player collisions, drops, points, the items'
// pushes, pickups and morph, the turn decisions and the data check.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"

namespace {

SequoiaObject& R(int32_t i) { return sequoia_objects.records[i]; }

// ---- A small program of the tests' own ----------------------------------------------------------

int32_t g_calls = 0;
void Counting() { ++g_calls; }
// Goes on with the script behind the call.
void Continuing() {
  ++g_calls;
  sequoia_obj_start_script(sequoia_cur_obj, sequoia_script_next);
}

constexpr uint8_t kStill[] = {60, 5, 0, 0, 0, 0, 0, 254};
// A call of routine 0 (which starts nothing) and then a step.
constexpr uint8_t kCallStill[] = {0, 0, 0, 0, 1, 0, 9, 1, 0, 0, 0, 0, 0, 254};
constexpr uint8_t kCallGoOn[] = {0, 1, 0, 9, 7, 0, 0, 0, 0, 0, 254};
constexpr uint8_t kJumpPastPage[] = {255, 2, 0};    // page 0 has two scripts
constexpr uint8_t kJumpPastTable[] = {255, 0, 5};   // from 1280
constexpr uint8_t kCallPastPage[] = {0, 5, 1, 3, 6, 0, 0, 0, 0, 0, 254};
constexpr uint8_t kJumpToStill[] = {255, 0, 1};     // script 256
constexpr uint8_t kDie[] = {2, 6, 0, 0, 0, 0, 0, 254};

const SequoiaRoutine kRoutines[] = {Counting, Continuing, Counting};
const uint8_t* const kScripts[] = {kStill, kDie, kStill};
const uint8_t kPointsDigits[16] = {0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0};

SequoiaProgramTables TestTables() {
  SequoiaProgramTables t = sequoia_program_tables;
  t.routines = kRoutines;
  t.routine_pages = {2, {0, 2}, {2, 1}};
  t.scripts = kScripts;
  t.script_pages = {2, {0, 2}, {2, 1}};
  t.points = kPointsDigits;
  t.points_size = 16;
  t.templates = nullptr;
  t.template_count = 0;
  t.other_scripts = nullptr;
  t.other_script_count = 0;
  return t;
}
const SequoiaProgramTables kTestTables = TestTables();

// ---- Sound --------------------------------------------------------------------------------------

// The effects played while `body` runs.
std::vector<std::string> SoundOf(const std::function<void()>& body) {
  std::vector<std::string> played;
  for (const std::string& call : seqtest::CallsOf(body))
    if (call.rfind("SePlay", 0) == 0) played.push_back(call);
  return played;
}

std::vector<std::string> Code(int32_t code) {
  return SoundOf([code] { sequoia_sound_code(code); });
}

void SetUnlock(int32_t kind, uint8_t on) {
  SingletonUse<CSystemData> sd;
  sd->collectibles.switches.data()[16 + kind] = on;
}

class SequoiaObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshGame();
    sequoia_obj_clear_all();
    sequoia_players_point();
    sequoia_tables_in_use = &kTestTables;
    sequoia_playing = 1;
    sequoia_demo_running = 0;
    sequoia_frame_phase = 0;
    sequoia_scroll_dx = sequoia_scroll_dy = 0;
    sequoia_energy_max = 64;
    g_calls = 0;
  }
  void TearDown() override {
    sequoia_tables_in_use = nullptr;
    SetUnlock(0, 0);
    SetUnlock(1, 0);
  }

  // A player playing at (x, y) with a hit box of 8 by 8.
  static SequoiaPlayer& Player(int32_t n, uint8_t x, uint8_t y) {
    SequoiaPlayer& p = sequoia_player(n);
    p.number = uint8_t(n), p.state = kPlayerPlaying, p.vulnerable = 1, p.energy = 64;
    p.hit_x = x, p.y = y, p.hit_w = 8, p.hit_h = 8;
    return p;
  }
  // A live record playing kStill at (x, y).
  static SequoiaObject& Live(int32_t i, uint8_t x, uint8_t y, uint8_t flags = 0, uint8_t hp = 1) {
    SequoiaObject& o = R(i);
    o = SequoiaObject{};
    o.kind = 1, o.x = x, o.y = y, o.hit_flags = flags, o.hp = hp, o.hit_w = 8, o.hit_h = 8;
    sequoia_obj_cur_script[i] = sequoia_script_ref(kStill);
    sequoia_obj_death_script[i] = sequoia_script_ref(kDie);
    o.timer = 30;
    sequoia_cur_obj = &o;
    return o;
  }
  // A flying player shot of player n at (x, y) with power.
  static SequoiaObject& Shot(int32_t i, int32_t n, uint8_t x, uint8_t y, uint8_t power) {
    SequoiaObject& s = R(i);
    s = SequoiaObject{};
    uint8_t* b = reinterpret_cast<uint8_t*>(&s);
    s.kind = kShotFlying, s.x = x, s.y = y;
    b[kShotHalfW] = 4, b[kShotHalfH] = 4, b[kShotOwner] = uint8_t(n), b[kShotPower] = power;
    return s;
  }
  static uint8_t Power(int32_t i) { return reinterpret_cast<uint8_t*>(&R(i))[kShotPower]; }
};

// ---- Allocation ---------------------------------------------------------------------------------

TEST_F(SequoiaObjects, EachAllocatorTakesItsOrderAndThenTheScratchRecord) {
  std::vector<int32_t> b_order, group2_order;
  for (int32_t i = 110; i <= 126; ++i) b_order.push_back(i);
  for (int32_t i = 61; i >= 46; --i) b_order.push_back(i);
  group2_order = {86, 90, 94, 98, 102, 106, 82, 78, 74, 70, 66, 62};
  struct Case {
    const char* name;
    bool (*alloc)();
    std::function<void()> setup;
    std::vector<int32_t> order;
  };
  const Case cases[] = {
      {"b", sequoia_obj_alloc_b, [] {}, b_order},
      // Area 1 holds a big object: only area 2's first two groups are left.
      {"group4", sequoia_obj_alloc_group4, [] { R(66).kind = kBigAnchor; }, {78, 82}},
      {"group4 free", sequoia_obj_alloc_group4, [] {}, {62, 66, 70, 74, 78, 82}},
      {"group2", sequoia_obj_alloc_group2, [] {}, group2_order},
      // Area 1 has a live group: area 2 is the first with four free groups.
      {"big", sequoia_obj_alloc_big, [] { R(70).kind = 1; }, {82, 98}},
  };
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    c.setup();
    std::vector<int32_t> taken;
    while (c.alloc()) {
      taken.push_back(sequoia_obj_index(sequoia_cur_obj));
      sequoia_cur_obj->kind = 1;
      // A big object's area: its groups are taken.
      if (c.alloc == sequoia_obj_alloc_big)
        for (int32_t g = 0; g < 4; ++g) sequoia_cur_obj[g * 4 - kAnchorOffset].kind = 1;
    }
    EXPECT_EQ(taken, c.order) << c.name;
    EXPECT_EQ(sequoia_cur_obj, sequoia_obj_scratch) << c.name;
  }
}

TEST_F(SequoiaObjects, ACountedScanOfZeroFailsAndTheScratchRecordIsNeverStepped) {
  sequoia_pool_limit = 0;
  sequoia_shot_limit = 0;
  EXPECT_FALSE(sequoia_obj_alloc(true));
  EXPECT_EQ(sequoia_cur_obj, sequoia_obj_scratch);
  EXPECT_FALSE(sequoia_obj_alloc_shot(true));
  EXPECT_TRUE(sequoia_obj_alloc(false));
  EXPECT_EQ(sequoia_obj_index(sequoia_cur_obj), kGeneral);
  sequoia_pool_limit = 2;
  Live(46, 100, 100);
  Live(47, 120, 100);
  EXPECT_FALSE(sequoia_obj_alloc(true));
  // The failed spawn's writes land in the scratch record, which the pass
  // leaves alone.
  sequoia_obj_from_template(sequoia_cur_obj, *sequoia_item_templates[1]);
  const SequoiaObject before = *sequoia_obj_scratch;
  EXPECT_EQ(sequoia_obj_cur_script[kScratchIndex].raw(), sequoia_item_templates[1]->start.raw());
  for (int32_t i = 0; i < 8; ++i) sequoia_obj_pass_step();
  EXPECT_EQ(std::memcmp(&before, sequoia_obj_scratch, sizeof before), 0);
}

// ---- Scripts ------------------------------------------------------------------------------------

TEST_F(SequoiaObjects, ScriptCommandsAndIdsPastTheirPages) {
  struct Case {
    const char* name;
    const uint8_t* script;
    int32_t frames;
    int32_t calls;
    bool lives;
    uint8_t code;
  };
  const Case cases[] = {
      // The call starts nothing: it runs again each frame.
      {"call again", kCallStill, 3, 3, true, 0},
      // The routine goes on behind the call: one call, then its step.
      {"call goes on", kCallGoOn, 3, 1, true, 7},
      {"jump", kJumpToStill, 1, 0, true, 5},
      {"jump past its page", kJumpPastPage, 1, 0, false, 0},
      {"jump from 1280", kJumpPastTable, 1, 0, false, 0},
      // Routine 261 lies past page 1's single entry: nothing runs, and the
      // record's next step is the call again.
      {"call past its page", kCallPastPage, 2, 0, true, 0},
  };
  for (const Case& c : cases) {
    g_calls = 0;
    SequoiaObject& o = Live(50, 100, 100);
    o.timer = 0;
    sequoia_obj_cur_script[50] = sequoia_script_ref(c.script);
    for (int32_t f = 0; f < c.frames; ++f) sequoia_obj_step(&o);
    EXPECT_EQ(g_calls, c.calls) << c.name;
    EXPECT_EQ(o.kind != 0, c.lives) << c.name;
    if (c.lives) {
      EXPECT_EQ(o.code, c.code) << c.name;
    }
  }
  EXPECT_EQ(sequoia_obj_routine(261), nullptr);
  EXPECT_EQ(sequoia_obj_routine(1024), nullptr);
  EXPECT_EQ(sequoia_obj_script_by_id(1280), nullptr);
  EXPECT_EQ(sequoia_obj_script_by_id(256), kStill);
}

std::string g_check_report;

TEST_F(SequoiaObjects, TheDataCheckPassesTheProgramAndCountsABrokenTable) {
  g_check_report.clear();
  SetDiagnosticSink([](const char* text) { g_check_report += text; });
  EXPECT_EQ(sequoia_program_data_check(sequoia_program_tables), 0) << g_check_report;
  SetDiagnosticSink(nullptr);
  // A jump and a call past their pages, and a template with a class,
  // formation and points position out of range.
  static constexpr uint8_t kBadJump[] = {255, 9, 0};
  static const uint8_t* const kBadScripts[] = {kBadJump, kCallPastPage, kStill};
  static const uint8_t kImage[28] = {0, 0, 0, 0, 0, 0, 0, 16, 1, 0, 0, 0, 0, 0, 0, 48, 0, 0, 0, 0, 0, 0, 0, 3};
  static const SequoiaTemplate kBad = sequoia_template(kImage, kDie, kStill);
  static const SequoiaTemplate* const kBadTemplates[] = {&kBad};
  SequoiaProgramTables t = kTestTables;
  t.scripts = kBadScripts;
  t.templates = kBadTemplates;
  t.template_count = 1;
  EXPECT_EQ(sequoia_program_data_check(t), 3);
}

// ---- Movement -----------------------------------------------------------------------------------

TEST_F(SequoiaObjects, RecordsEndAtTheScreensEdges) {
  struct Case {
    const char* name;
    bool group;
    uint8_t x, dx, y, dy, attr;
    bool lives;
    uint8_t attr_after;
  };
  const Case cases[] = {
      {"single at 247", false, 246, 1, 100, 0, 0, true, 0},
      {"single at 248", false, 247, 1, 100, 0, 0, false, 0},
      {"single leaving left", false, 0, 0xFF, 100, 0, 0, false, 0},
      {"group, x + 16 at 248", true, 231, 1, 100, 0, 0, true, 0},
      {"group, x + 16 at 249", true, 232, 1, 100, 0, 0, false, 0},
      // A carry out of y toggles bit 4: y 0 with it set lives, y 1 does not.
      {"carry to y 0", false, 100, 0, 255, 1, 0, true, 0x10},
      {"carry to y 1", false, 100, 0, 255, 2, 0, false, 0x10},
      {"bit 4 set, y 240", false, 100, 0, 239, 1, 0x10, true, 0x10},
      {"bit 4 set, y 239", false, 100, 0, 238, 1, 0x10, false, 0x10},
      {"borrow clears bit 4", false, 100, 0, 0, 0xF0, 0x10, true, 0},
  };
  for (const Case& c : cases) {
    SequoiaObject& o = Live(c.group ? 62 : 50, c.x, c.y);
    o.dx = c.dx, o.dy = c.dy, o.attr = c.attr;
    if (c.group) sequoia_group_step(&o);
    else sequoia_obj_step(&o);
    EXPECT_EQ(o.kind != 0, c.lives) << c.name;
    EXPECT_EQ(o.attr & 0x10, c.attr_after) << c.name;
  }
}

TEST_F(SequoiaObjects, AGroupPlacesItsFourRecordsAndABigObjectItsSixteen) {
  SequoiaObject& g = Live(62, 100, 8);
  g.timer = 0;
  static constexpr uint8_t kBlock[] = {9, 0x20, 3, 0, 0, 0, 0, 254};
  sequoia_obj_start_group_script(&g, kBlock);
  EXPECT_EQ(std::vector<int>({R(62).x, R(63).x, R(64).x, R(65).x}), std::vector<int>({100, 116, 100, 116}));
  EXPECT_EQ(std::vector<int>({R(62).code, R(63).code, R(64).code, R(65).code}),
            std::vector<int>({0x20, 0x21, 0x28, 0x29}));
  // The second row lies 16 lower: y 8 - 16 wraps with bit 4 set.
  EXPECT_EQ(R(64).y, 248);
  EXPECT_EQ(R(64).attr, 0x13);
  EXPECT_EQ(R(63).attr, 3);

  SequoiaObject& a = Live(82, 120, 200);
  a.kind = kBigAnchor;
  sequoia_obj_start_big_group_script(&a, kBlock);
  // Rows 0-3 down from y 200, columns from x 88; group 3's last record is
  // column 3 of row 3.
  EXPECT_EQ(R(78).x, 88);
  EXPECT_EQ(R(78).y, 200);
  EXPECT_EQ(R(93).x, 136);
  EXPECT_EQ(R(93).y, 152);
  EXPECT_EQ(R(93).code, 0x20 + 8 * 3 + 3);
  EXPECT_EQ(R(86).code, 0x20 + 8 * 2);
}

// ---- Shot hits and collisions -------------------------------------------------------------------

TEST_F(SequoiaObjects, AShotsPowerAgainstHitPoints) {
  Player(0, 20, 20);
  struct Case {
    const char* name;
    int32_t record;  // 50 single, 62 group, 82 big
    uint8_t hp, power;
    bool destroyed;
    uint8_t shot_kind, power_after, hp_after;
    int32_t sound;
  };
  const Case cases[] = {
      {"below", 50, 2, 5, true, kShotFlying, 3, 0, 14},
      {"equal", 50, 5, 5, true, kShotExploding, 5, 0, 14},
      {"above", 50, 7, 5, false, kShotExploding, 5, 2, 19},
      {"group destroyed", 62, 1, 5, true, kShotFlying, 4, 0, 15},
      {"group survives", 62, 9, 5, false, kShotExploding, 5, 4, 19},
      {"big destroyed", 82, 5, 5, true, kShotExploding, 5, 0, 13},
  };
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    Player(0, 20, 20);
    const bool big = c.record == 82;
    SequoiaObject& o = Live(c.record, 120, 120, kShootable, c.hp);
    if (big) o.kind = kBigAnchor;
    // The hit points: the block's centre for a group, (a, b - 16) for a big object.
    const uint8_t sx = c.record == 62 ? 128 : 120, sy = c.record == 50 ? 120 : 112;
    Shot(28, 0, sx, sy, c.power);
    sequoia_frame_phase = big ? 1 : 0;
    const auto sound = SoundOf([&] {
      if (c.record == 50) sequoia_obj_move();
      else if (c.record == 62) sequoia_group_step(&o);
      else sequoia_big_step(&o);
    });
    EXPECT_EQ(o.hit_flags == 0, c.destroyed) << c.name;
    EXPECT_EQ(R(28).kind, c.shot_kind) << c.name;
    EXPECT_EQ(Power(28), c.power_after) << c.name;
    EXPECT_EQ(o.hp, c.hp_after) << c.name;
    if (c.destroyed) {
      EXPECT_EQ(o.killer, 1) << c.name;
    }
    EXPECT_EQ(sound, Code(c.sound)) << c.name;
  }
}

TEST_F(SequoiaObjects, TheShotsTestedFollowWhoPlays) {
  // A shot of player 2's last in front of the object.
  struct Case {
    uint8_t p1, p2;
    bool hit;
  };
  const Case cases[] = {{kPlayerPlaying, kPlayerPlaying, true},
                        {kPlayerPlaying, kPlayerAbsent, false},
                        {kPlayerAbsent, kPlayerPlaying, true},
                        {kPlayerAbsent, kPlayerAbsent, false}};
  for (const Case& c : cases) {
    Player(0, 20, 20).state = c.p1;
    Player(1, 20, 20).state = c.p2;
    SequoiaObject& o = Live(50, 120, 120, kShootable, 9);
    Shot(45, 1, 120, 120, 1);
    sequoia_obj_move();
    EXPECT_EQ(o.hp == 8, c.hit) << int(c.p1) << "," << int(c.p2);
  }
}

TEST_F(SequoiaObjects, AnItemShotIsPushedAndAtTheBottomEnded) {
  Player(0, 20, 20);
  struct Case {
    uint8_t y, hp;
    bool lives, destroyed;
    uint8_t y_after;
  };
  const Case cases[] = {
      {100, 2, true, false, 104},
      {251, 2, true, false, 255},
      {252, 2, false, false, 252},
      // 255 hit points: pushed, never destroyed.
      {100, 255, true, false, 104},
      {100, 1, true, true, 104},
  };
  for (const Case& c : cases) {
    SequoiaObject& o = Live(50, 120, c.y, kShootable | kHitsPlayers, c.hp);
    o.item = 4;
    Shot(28, 0, 120, c.y, 1);
    sequoia_obj_move();
    EXPECT_EQ(o.kind != 0, c.lives) << int(c.y) << "/" << int(c.hp);
    EXPECT_EQ(o.hit_flags == (c.destroyed ? 0 : 3), true) << int(c.y) << "/" << int(c.hp);
    if (c.lives) {
      EXPECT_EQ(o.y, c.y_after);
    }
    EXPECT_EQ(R(28).kind, kShotExploding);
  }
}

TEST_F(SequoiaObjects, AnEnemyBodyHurtsThePlayerItTouchesFirst) {
  struct Case {
    uint8_t hp, energy, status;
    uint8_t state_after, energy_after, status_after;
    int32_t sound;
  };
  const Case cases[] = {
      {2, 64, 0, kPlayerPlaying, 48, 0, 6},
      {32, 127, 0, kPlayerDown, 0, 0, 5},
      {5, 39, 0, kPlayerDown, 0, 0, 5},
      // A wing craft takes the hit.
      {40, 64, 1, kPlayerPlaying, 64, 8, -1},
  };
  for (const Case& c : cases) {
    SequoiaPlayer& p1 = Player(0, 112, 100);
    SequoiaPlayer& p2 = Player(1, 112, 100);
    p1.energy = c.energy, p1.status = c.status;
    SequoiaObject& o = Live(50, 104, 100, kHitsPlayers, c.hp);
    const auto sound = SoundOf([] { sequoia_obj_move(); });
    EXPECT_EQ(p1.state, c.state_after) << int(c.hp);
    EXPECT_EQ(p1.energy, c.energy_after) << int(c.hp);
    EXPECT_EQ(p1.status, c.status_after) << int(c.hp);
    if (c.sound >= 0) {
      EXPECT_EQ(sound, Code(c.sound)) << int(c.hp);
    }
    EXPECT_EQ(o.killer, 1);
    EXPECT_EQ(o.hit_flags, 0);
    // The second player's test ran not at all.
    EXPECT_EQ(p2.energy, 64);
    EXPECT_EQ(p2.hit_mark, 0);
  }
}

// ---- Destruction, drops and points --------------------------------------------------------------

TEST_F(SequoiaObjects, AHighNibbleDropComesOnlyFromTheLastOfItsClass) {
  struct Case {
    const char* name;
    uint8_t drop, class_index, class_count;
    bool shot_down;  // else it leaves the screen
    bool dropped;
  };
  const Case cases[] = {
      {"leaves the screen", 0xF1, 3, 2, false, false},
      {"destroyed while its class lives", 0xF1, 3, 2, true, false},
      {"the last of its class", 0xF1, 3, 1, true, true},
      {"destroyed without a class", 0xF1, 0, 0, true, true},
      {"a plain drop leaving", 0x01, 3, 2, false, true},
      // A class index past the counters counts nothing and keeps the mark.
      {"class past the counters", 0xF1, 20, 0, true, false},
  };
  for (const Case& c : cases) {
    sequoia_obj_clear_all();
    sequoia_players_point();
    Player(0, 20, 20);
    sequoia_class_counts[3] = c.class_count;
    SequoiaObject& o = Live(110, 120, 100, kShootable, 1);
    o.drop = c.drop, o.class_index = c.class_index;
    if (c.shot_down) {
      Shot(28, 0, 120, 100, 1);
      sequoia_obj_move();
      for (int32_t f = 0; f < 4 && o.kind != 0; ++f) sequoia_obj_step(&o);  // the death script ends
    } else {
      o.x = 247, o.dx = 1;
      sequoia_obj_move();
    }
    EXPECT_EQ(o.kind, 0) << c.name;
    EXPECT_EQ(R(kGeneral).kind != 0, c.dropped) << c.name;
    if (c.dropped) {
      EXPECT_EQ(R(kGeneral).item & 15, 1) << c.name;
      EXPECT_EQ(R(kGeneral).y, 100) << c.name;
      EXPECT_EQ(R(kGeneral).x, c.shot_down ? 120 : 224) << c.name;
    }
    if (c.class_index == 3 && c.shot_down) {
      EXPECT_EQ(sequoia_class_counts[3], c.class_count - 1) << c.name;
    }
  }
}

TEST_F(SequoiaObjects, PointsGoToTheKillerOnceOrTwiceWithTheUnlockable) {
  struct Case {
    uint8_t points, unlock, playing, demo;
    int32_t score;
  };
  const Case cases[] = {
      {7, 0, 1, 0, 200}, {15, 0, 1, 0, 50}, {7, 1, 1, 0, 400},
      // A position whose digits would start before the table awards nothing.
      {6, 0, 1, 0, 0},   {7, 0, 0, 0, 0},      {7, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    Player(1, 20, 20);
    std::memset(sequoia_player2->score, 0, 8);
    SetUnlock(0, c.unlock);
    sequoia_playing = c.playing, sequoia_demo_running = c.demo;
    SequoiaObject& o = Live(50, 120, 100, kShootable, 1);
    o.points = c.points;
    o.killer = 2;
    sequoia_cur_obj = &o;
    sequoia_obj_destroyed();
    int32_t score = 0;
    for (int32_t i = 0; i < 8; ++i) score = score * 10 + sequoia_player2->score[i];
    EXPECT_EQ(score, c.score) << int(c.points) << "/" << int(c.unlock);
  }
}

TEST_F(SequoiaObjects, AFormationMemberAddsToTheDestroyedTotal) {
  struct Case {
    uint8_t formation, entry, hp;
    bool shot_down;
    uint16_t total;
  };
  const Case cases[] = {
      {5, 9, 1, true, 9}, {5, 9, 4, false, 5}, {5, 0, 4, false, 0},
      // Past the table's 48 entries nothing is touched.
      {60, 9, 1, true, 0},
  };
  for (const Case& c : cases) {
    sequoia_weight_destroyed = 0;
    std::memset(sequoia_formation_table, 0, sizeof sequoia_formation_table);
    sequoia_formation_table[5] = c.entry;
    SequoiaObject& o = Live(50, 120, 100, 0, c.hp);
    o.formation = c.formation;
    sequoia_cur_obj = &o;
    if (c.shot_down) sequoia_obj_destroyed();
    else sequoia_obj_end();
    EXPECT_EQ(sequoia_weight_destroyed, c.total) << int(c.formation) << "/" << int(c.hp);
    if (c.shot_down && c.formation < 48) {
      EXPECT_EQ(sequoia_formation_table[5], 0);
    }
  }
}

// ---- Items --------------------------------------------------------------------------------------

class SequoiaItems : public SequoiaObjects {
 protected:
  void SetUp() override {
    SequoiaObjects::SetUp();
    sequoia_tables_in_use = nullptr;
  }
  // Drop n's item made at (x, y).
  static SequoiaObject& Drop(int32_t n, uint8_t x, uint8_t y) {
    sequoia_obj_alloc(false);
    SequoiaObject& o = *sequoia_cur_obj;
    sequoia_obj_from_template(&o, *sequoia_item_templates[n]);
    o.x = x, o.y = y;
    return o;
  }
};

TEST_F(SequoiaItems, ADropOneItemShotTwiceMorphsIntoTheNextItemFourHigher) {
  Player(0, 20, 20);
  SequoiaObject& o = Drop(1, 120, 100);
  o.work[0] = 0;
  for (int32_t hit = 0; hit < 2; ++hit) {
    Shot(28, 0, o.x, o.y, 1);
    sequoia_frame_phase = 0;
    sequoia_obj_move();
  }
  EXPECT_EQ(o.y, 108);
  EXPECT_EQ(o.hit_flags, kGroundBound);
  // The death script's two frames, then the morph.
  for (int32_t f = 0; f < 8 && (o.item & 15) == 1; ++f) sequoia_obj_step(&o);
  EXPECT_EQ(o.item & 15, 7);  // the morph's first entry: weapon 4
  EXPECT_EQ(o.work[0], 1);
  EXPECT_GE(o.y, 108 + 4 - 1);  // four higher, then its first step's drift
  EXPECT_LE(o.y, 112);
  EXPECT_NE(o.kind, 0);
  // At y 252 or more the morph ends the item.
  o.y = 252;
  sequoia_cur_obj = &o;
  sequoia_obj_morph();
  EXPECT_EQ(o.kind, 0);
}

TEST_F(SequoiaItems, PickupsChangeTheTakerAndEndTheItem) {
  struct Case {
    int32_t drop;
    uint8_t energy, weapon, weapon_time, status;
    uint8_t energy_after, weapon_after, time_after, status_after;
  };
  const Case cases[] = {
      {1, 60, 0, 0, 0, 64, 0, 0, 0},      // energy + 8, capped
      {2, 10, 0, 0, 0, 34, 0, 0, 0},      // energy + 24
      {3, 10, 0, 0, 0, 64, 0, 0, 0},      // full energy
      {4, 64, 0, 0, 3, 64, 0, 0, 2},      // wing craft arrives
      {5, 64, 2, 60, 0, 64, 8, 80, 0},    // weapon 8, time capped at 80
      {7, 64, 0, 10, 0, 64, 4, 38, 0},    // weapon 4, time + 28
  };
  for (const Case& c : cases) {
    SequoiaPlayer& p = Player(0, 128, 100);
    p.energy = c.energy, p.weapon = c.weapon, p.weapon_time = c.weapon_time, p.status = c.status;
    sequoia_obj_clear_pools();
    SequoiaObject& o = Drop(c.drop, 120, 100);
    o.hit_flags = kHitsPlayers;
    sequoia_cur_obj = &o;
    EXPECT_TRUE(sequoia_obj_hit_player(0)) << c.drop;
    EXPECT_EQ(p.energy, c.energy_after) << c.drop;
    EXPECT_EQ(p.weapon, c.weapon_after) << c.drop;
    EXPECT_EQ(p.weapon_time, c.time_after) << c.drop;
    EXPECT_EQ(p.status, c.status_after) << c.drop;
    EXPECT_EQ(o.kind, 0) << c.drop;
  }
  // With the unlockable of kind 1 in a game, a weapon's time is 80.
  SetUnlock(1, 1);
  SequoiaPlayer& p = Player(0, 128, 100);
  p.weapon_time = 0;
  sequoia_pickup_weapon_time(p);
  EXPECT_EQ(p.weapon_time, 80);
}

TEST_F(SequoiaItems, TheEnergyItemsAreNeverDestroyedByShots) {
  Player(0, 20, 20);
  for (int32_t drop : {2, 3}) {
    SequoiaObject& o = Drop(drop, 120, 100);
    o.hit_flags = kShootable;
    for (int32_t hit = 0; hit < 5; ++hit) {
      o.y = 100;
      Shot(28, 0, 120, 100, 9);
      sequoia_obj_move();
    }
    EXPECT_EQ(o.hp, 255) << drop;
    EXPECT_NE(o.hit_flags, 0) << drop;
    sequoia_obj_clear_pools();
  }
}

TEST_F(SequoiaItems, TheTurnDecisionsResolveAnOppositeTargetInOppositeSenses) {
  struct Case {
    int32_t t, dir, decision, exact;
  };
  const Case cases[] = {{10, 10, 0, 0}, {11, 10, 0, 2}, {9, 10, 0, 1}, {26, 10, 1, 2},
                        {14, 10, 2, 2}, {4, 10, 1, 1},  {0, 31, 0, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(sequoia_turn_decision_of(c.t, c.dir), c.decision) << c.t << "," << c.dir;
    EXPECT_EQ(sequoia_turn_decision_exact_of(c.t, c.dir), c.exact) << c.t << "," << c.dir;
  }
}

}  // namespace
