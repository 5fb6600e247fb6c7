// SEQUOIA's play task and its stage parts: the input phase with the demo's
// script, the craft's palettes and the shadow group, a cycle a frame; the
// control events of the stage lists (position jumps, boss sections, music,
// the stage end, the stops, the shot set, the stage weapon code) and the
// side scroll; the timed spawner, the escort, the scroll scripts, the
// stage sequences with their typewriter text, and the energy warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/play_texts.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/control_events.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }
uint8_t Code(int32_t cell) { return sequoia_text_map[cell]; }

// The calls among `calls` that begin with `name`, without their frames.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    const size_t colon = c.find(": ");
    const std::string call = colon == std::string::npos ? c : c.substr(colon + 2);
    if (call.rfind(name, 0) == 0) out.push_back(call);
  }
  return out;
}

int32_t FrameOf(const std::string& call) { return std::stoi(call.substr(0, call.find(':'))); }

class SequoiaPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay(&tables_, &stages_);
    objects_ = sequoia_object_data_of_program;
    tables_.objects = &objects_;
    sequoia_playing = 1;
    sequoia_event_offset = 0;
    sequoia_event_hold = sequoia_ground_hold = 0;
    sequoia_event_divider = sequoia_ground_divider = 0;
    sequoia_event_count = sequoia_ground_count = 0;
    sequoia_scroll_mode = 0;
    sequoia_side_on = 0;
    sequoia_side_x = 0;
    sequoia_side_scroll_clear();
    sequoia_stage_end_pos = 0xFFFF;
    sequoia_state_request = 0;
    sequoia_partner_down = 0;
    sequoia_scroll_flag = 0;
  }
  void TearDown() override {
    sequoia_tables_in_use = nullptr;
    sequoia_event_list = nullptr;
    sequoia_event_list_bytes = 0;
    sequoia_side_list = nullptr;
    SingletonUse<CSystemData> sd;
    sd->play_state = CSystemData::kNoGame;
  }
  static void Fire(int32_t id) {
    sequoia_event_id = id;
    sequoia_tables().stage_events[id]();
  }
  static SequoiaPlayer& Present(int32_t n, uint8_t state = kPlayerPlaying) {
    SequoiaPlayer& p = sequoia_player(n);
    p.state = state;
    p.number = uint8_t(n);
    return p;
  }
  SequoiaProgramTables tables_{};
  SequoiaStageData stages_{};
  SequoiaObjectData objects_{};
};

// ---- The input phase ------------------------------------------------------------------------------

TEST_F(SequoiaPlay, TheDemoEndsAtItsFirstEntryWithAZeroByteAfter180Frames) {
  static constexpr uint8_t kScript[] = {3, 0xFE, 0xFD, 2, 0xF7, 0xFB, 4, 0xFF, 0, 9, 0xEF, 0xEF};
  stages_.demo_input = kScript;
  stages_.demo_input_bytes = int32_t(sizeof kScript);
  sequoia_playing = 0;
  sequoia_demo_entry = -1;
  std::vector<std::pair<uint8_t, uint8_t>> bytes;
  int32_t title_scroll = -1, frame_now = 0;
  SetDiagnosticSink([](const char*) {});
  seqtest::RunTasks({{0, sequoia_play_input}}, 400, [&](int32_t frame) {
    frame_now = frame;
    if (frame <= 8) bytes.push_back({sequoia_input_p1, sequoia_input_p2});
    if (title_scroll < 0 && sequoia_task_slots[3].state != kSequoiaTaskFree) title_scroll = frame;
  });
  SetDiagnosticSink(nullptr);
  // The bytes each cycle takes: 3 of the first entry, 2 of the second;
  // the fifth cycle finds the end, the demo waits 180 frames and its end
  // leads to the title scroll, whose first act starts the blink in task 3.
  // (The play task's first cycle runs before the clock's first frame.)
  const std::vector<std::pair<uint8_t, uint8_t>> want = {{0xFE, 0xFD}, {0xFE, 0xFD}, {0xFE, 0xFD}, {0xF7, 0xFB},
                                                         {0xF7, 0xFB}, {0xF7, 0xFB}, {0xF7, 0xFB}, {0xF7, 0xFB}};
  EXPECT_EQ(bytes, want);
  EXPECT_EQ(title_scroll, 5 + 180);
}

TEST_F(SequoiaPlay, TheInputPhaseSetsTheCraftsPalettesAndFlipsTheShadowGroup) {
  SequoiaPlayer& p1 = Present(0, kPlayerDeck);
  SequoiaPlayer& p2 = Present(1, kPlayerDeck);
  uint8_t* b1 = reinterpret_cast<uint8_t*>(&p1);
  uint8_t* b2 = reinterpret_cast<uint8_t*>(&p2);
  b1[1] = b1[65] = b1[97] = 0x14;
  b2[1] = b2[65] = b2[97] = 0x14;
  p2.status = 3;  // its wing records are left alone
  sequoia_shadows_on = 1;
  sequoia_control_bytes[0] = 0xEE, sequoia_control_bytes[1] = 0xDD;
  sequoia_frame_counter = 1;
  const uint8_t shadow = reinterpret_cast<uint8_t*>(&R(kCraftObjects))[5];
  EXPECT_EQ(sequoia_play_input_step(), SequoiaInputResult::kGoOn);
  EXPECT_EQ(sequoia_input_p1, 0xEE);
  EXPECT_EQ(sequoia_input_p2, 0xDD);
  EXPECT_EQ(b1[1], 0x15);
  EXPECT_EQ(b1[65], 0x15);
  EXPECT_EQ(b2[1], 0x17);
  EXPECT_EQ(b2[65], 0x14);
  EXPECT_EQ(b1[15], 1);
  EXPECT_EQ(b1[79], 1);
  EXPECT_EQ(b1[111], 1);
  EXPECT_NE(reinterpret_cast<uint8_t*>(&R(kCraftObjects))[5], shadow);
  // Every fourth frame the palettes are cleared, player 2 keeping bit 1.
  sequoia_frame_counter = 4;
  sequoia_play_input_step();
  EXPECT_EQ(b1[1], 0x10);
  EXPECT_EQ(b2[1], 0x12);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(&R(kCraftObjects))[5], shadow);  // flipped twice
}

TEST_F(SequoiaPlay, ThePlayTaskRunsACycleAFrameAndThePassDelaySleepsOnce) {
  Present(0, kPlayerDeck);
  for (const uint8_t delay : {255, 3}) {
    sequoia_stage_pos = 0x3000;
    sequoia_event_list = nullptr;
    sequoia_pass_delay = delay;
    seqtest::RunTasks({{0, sequoia_stage_events}}, 20);
    // The event phase first, then a cycle a frame; a delay of 3 sleeps 4
    // frames once.
    EXPECT_EQ(sequoia_stage_pos - 0x3000, delay == 255 ? 20 : 17) << int(delay);
    EXPECT_EQ(sequoia_pass_delay, 255);
  }
}

// ---- Control events -------------------------------------------------------------------------------

TEST_F(SequoiaPlay, ThePositionJumpsSetTheClockTheGroundAndTheSection) {
  struct Case {
    int32_t id;
    uint16_t clock, ground;
    uint8_t section;
  };
  // The ground keeps its low byte 0x34 under the jump's high bits.
  const Case ground_jumps[] = {{5, 0x9000, 0x4034, 0}, {66, 0xA000, 0x0034, 0}, {121, 0xB000, 0xB034, 0},
                               {184, 0xC000, 0x3034, 0}};
  for (const Case& c : ground_jumps) {
    sequoia_ground_pos = 0x1234, sequoia_event_divider = 3, sequoia_section_flag = 1, sequoia_shadows_on = 1;
    Fire(c.id);
    EXPECT_EQ(sequoia_stage_pos, c.clock) << c.id;
    EXPECT_EQ(sequoia_ground_pos, c.ground) << c.id;
    EXPECT_EQ(sequoia_event_divider, 0) << c.id;
    EXPECT_EQ(sequoia_section_flag, 0) << c.id;
    EXPECT_EQ(sequoia_shadows_on, 0) << c.id;
  }
  const int32_t ids[16] = {43, 92, 124, 140, 165, 185, 202, 230, 247, 256, 265, 267, 283, 294, 298, 311};
  const uint8_t sections[16] = {1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1};
  const uint16_t clocks[16] = {0x0800, 0x0800, 0x1000, 0x1800, 0x2000, 0x2800, 0x3000, 0x3800,
                               0x4000, 0x4800, 0x5000, 0x5800, 0x6000, 0x6800, 0x7000, 0x7800};
  Present(0).control = 0;
  sequoia_player(1).state = kPlayerAbsent;
  sequoia_player(1).control = 0;
  for (int32_t k = 0; k < 16; ++k) {
    Fire(ids[k]);
    EXPECT_EQ(sequoia_stage_pos, clocks[k]) << ids[k];
    EXPECT_EQ(sequoia_section_flag, sections[k]) << ids[k];
  }
  EXPECT_EQ(sequoia_player(0).control, 255);
  EXPECT_EQ(sequoia_player(1).control, 0);  // absent
}

TEST_F(SequoiaPlay, TheMusicEventsPlayTheirCodesOrTheRemixesAndTheBossesKeepTheirReturn) {
  struct Case {
    int32_t id;
    int32_t track, remix_track;  // BgmPlay's tracks: codes 32-37 are 0-5, 39-52 are 6-19
    bool fanfare;
  };
  const Case cases[] = {{0, 0, 20, true},   {120, 1, 20, true},   {160, 2, 20, true},   {183, 19, 20, true},
                        {45, 3, 21, false}, {141, 4, 21, false},  {333, 5, 21, false},  {166, 16, 21, false},
                        {130, 12, 21, false}, {248, 13, 21, false}, {295, 14, 21, false}, {186, 15, 21, false}};
  for (const uint8_t remix : {0, 1}) {
    sequoia_option_byte(&SequoiaOptionRecord::remix) = remix;
    for (const Case& c : cases) {
      sequoia_stage_pos = 0x2345;
      const std::vector<std::string> calls = seqtest::CallsOf([&] { Fire(c.id); });
      const std::string want = "BgmPlay(" + std::to_string(remix ? c.remix_track : c.track) + ")";
      EXPECT_EQ(Only(calls, "BgmPlay"), (std::vector<std::string>{want})) << c.id << " remix " << int(remix);
      EXPECT_EQ(Only(calls, "SePlayAuto(24)").size(), c.fanfare ? 1u : 0u) << c.id;
      sequoia_task_kill(3);
    }
  }
  sequoia_option_byte(&SequoiaOptionRecord::remix) = 0;
  // A boss section keeps the clock + 32 to come back to, and centres the
  // terrain.
  sequoia_stage_pos = 0x2345, sequoia_side_x = 40;
  Fire(248);
  EXPECT_EQ(sequoia_stage_pos, 0xE100);
  EXPECT_EQ(sequoia_return_clock, 0x2365);
  EXPECT_EQ(sequoia_side_x, 0);
}

TEST_F(SequoiaPlay, TheStageEndAndTheStopsHoldTheEventsAndAskTheCraft) {
  Present(0).control = 255;
  Present(1).control = 255;
  std::vector<std::string> calls = seqtest::CallsOfTasks({{0, [] {
                                                             Fire(42);
                                                             sequoia_task_end();
                                                           }}},
                                                         4);
  EXPECT_EQ(sequoia_event_hold, 0xFFFF);
  EXPECT_EQ(sequoia_player(0).control, 0);
  EXPECT_EQ(sequoia_player(1).control, 0);
  // Task 2 asked for state 8 and started the first stage sequence on task
  // 3 with sound 16.
  EXPECT_EQ(sequoia_state_request, 8);
  EXPECT_EQ(sequoia_stage_seq, 1);
  EXPECT_EQ(Only(calls, "SePlayAuto(15)").size(), 1u);
  sequoia_event_hold = 0;
  sequoia_stage_end_latch = 1;
  Fire(63);
  EXPECT_EQ(sequoia_event_hold, 0xFFFF);
  EXPECT_EQ(sequoia_state_request, 12);
  EXPECT_EQ(sequoia_stage_end_latch, 0);
  // The conditional stop holds only while a partner is down.
  for (const uint8_t down : {0, 1}) {
    sequoia_event_hold = 0;
    sequoia_partner_down = down;
    Fire(30);
    EXPECT_EQ(sequoia_event_hold, down ? 0xFFFF : 0);
  }
}

TEST_F(SequoiaPlay, TheShotSetComesFromThePresetsByTheDifficultysRow) {
  static uint8_t presets[kSequoiaPresetBytes];
  presets[16 * 2 + 5] = 1;
  presets[16 * 3 + 5] = 3;
  stages_.presets = presets;
  sequoia_stage = 5;
  for (const auto& [row, set, speed] : std::vector<std::tuple<int, int, int>>{{2, 1, 1}, {3, 3, 2}, {0, 0, 0}}) {
    sequoia_difficulty_b = uint8_t(16 * row);
    Fire(6);
    EXPECT_EQ(sequoia_shot_set, set) << row;
    EXPECT_EQ(sequoia_speed_class, speed) << row;
  }
}

TEST_F(SequoiaPlay, AStageWeaponCodeMatchesOnlyAsTheExactComplement) {
  // Code 0x21: the input with right (bit 0) and the crash button (bit 5)
  // pressed, 0xDE; with rapid fire marked the fire bit may be either way.
  struct Case {
    uint8_t input;
    bool rapid, match;
  };
  const Case cases[] = {{0xDE, false, true}, {0xCE, false, false}, {0xCE, true, true}, {0xDF, false, false},
                        {0xDA, true, false}, {0x21, false, false}};
  for (const Case& c : cases)
    EXPECT_EQ(sequoia_weapon_code_matches(c.input, 0x21, c.rapid), c.match) << int(c.input) << c.rapid;
  sequoia_stage = 1;
  SequoiaPlayer& p1 = Present(0);
  SequoiaPlayer& p2 = Present(1);
  p1.weapon = p2.weapon = 0;
  p1.weapon_time = p2.weapon_time = 0;
  sequoia_input_p1 = uint8_t(~stages_.stages[1].weapon[0][0]);
  sequoia_input_p2 = 0xFF;
  sequoia_rapid_mark[0] = sequoia_rapid_mark[1] = 0;
  Fire(3);
  EXPECT_EQ(p1.weapon, stages_.stages[1].weapon[0][1]);
  EXPECT_EQ(p1.weapon_time, 80);
  EXPECT_EQ(p2.weapon, 0);
}

TEST_F(SequoiaPlay, TheSideScrollStepsItsListHoldsTheClockAndEndsAt255) {
  static constexpr uint8_t kSide[] = {2, 3, 0, 1, 0xFE, 1, 255, 0, 0};
  sequoia_side_list = kSide;
  sequoia_side_on = 1;
  sequoia_stage_pos = 0x1000;
  struct Step {
    uint8_t side_x;
    int8_t dx;
    uint16_t clock;
  };
  const Step want[] = {{3, -3, 0x1001}, {6, -3, 0x1002}, {4, 2, 0x1002}, {0, 0, 0x1003}};
  for (const Step& w : want) {
    sequoia_stage_events_step();
    EXPECT_EQ(sequoia_side_x, w.side_x);
    EXPECT_EQ(sequoia_scroll_dx, w.dx);
    EXPECT_EQ(sequoia_stage_pos, w.clock);
  }
  EXPECT_EQ(sequoia_side_on, 0);
  EXPECT_EQ(sequoia_side_offset, 0);
}

// ---- The stage's tasks ----------------------------------------------------------------------------

TEST_F(SequoiaPlay, AWirelessGamesTimedSpawnerAlwaysTakesFormationZero) {
  for (const int32_t state : {CSystemData::kSinglePlayer, CSystemData::kNetRunning}) {
    {
      SingletonUse<CSystemData> sd;
      sd->play_state = state;
    }
    for (int32_t random = 0; random < 8; ++random) {
      const int32_t want = state == CSystemData::kNetRunning ? 0 : random & 3;
      EXPECT_EQ(sequoia_timed_formation(uint8_t(random)), want) << random;
    }
  }
}

TEST_F(SequoiaPlay, TheTimedSpawnerFillsAFreeAreaEachCooldownFor30Seconds) {
  sequoia_timed_frames = sequoia_timed_seconds = sequoia_timed_cooldown = 0;
  sequoia_event_hold = 0xFFFF;
  sequoia_weight_spawned = 0;
  sequoia_big_anchor(2)->kind = 1;  // area 2 busy
  std::vector<int32_t> spawns;      // frames at which an area filled
  int32_t freed = -1;
  seqtest::RunTasks({{3, sequoia_timed_spawner}}, 2200, [&](int32_t frame) {
    for (const int32_t area : {1, 3}) {
      SequoiaObject* anchor = sequoia_big_anchor(area);
      if (anchor->kind == kBigAnchor) {
        spawns.push_back(frame);
        anchor->kind = 0;  // gone at once: the next one after the cooldown
      }
    }
    if (freed < 0 && sequoia_event_hold == 0) freed = frame;
  });
  ASSERT_GE(spawns.size(), 2u);
  EXPECT_EQ(spawns[1] - spawns[0], 61);
  // 30 seconds of spawns, then 300 frames more, then the events go on.
  EXPECT_EQ(spawns.size(), size_t((30 * 60 - 1) / 61 + 1));
  EXPECT_EQ(freed, 1800 + 300);
  EXPECT_EQ(sequoia_weight_spawned, spawns.size());
}

TEST_F(SequoiaPlay, TheEscortPlacesGroupsByItsListAndEndsWithTheFinalPiece) {
  static constexpr uint8_t kList[] = {16, 8, 2, 240, 0x90, 0, 255};
  stages_.escorts[3] = kList;
  static SequoiaTemplate escort = *objects_.escort;
  escort.image[1] = 0;  // attribute 0: four small objects with a group on the screen
  objects_.escort = &escort;
  SequoiaObject& ship = R(70);
  ship.kind = 1, ship.x = 100, ship.y = 250, ship.attr = 0;
  sequoia_ship_record = &ship;
  sequoia_ship_index = 3;
  sequoia_stage = 4;
  sequoia_pool_limit = 16;
  sequoia_scroll_mode = 1;
  const std::vector<std::string> calls = seqtest::CallsOfTasks({{3, sequoia_escort_spawner}}, 10);
  // The first group from big area 2's third group: x + 16, y 258 below
  // the screen's top (bit 4 set in both rows), its second row 16 lower.
  const SequoiaObject* g = &R(86);
  EXPECT_EQ(g[0].x, 116);
  EXPECT_EQ(g[0].y, 2);
  EXPECT_EQ(g[0].attr & 0x10, 0x10);
  EXPECT_EQ(g[2].y, 242);
  EXPECT_EQ(g[2].attr & 0x10, 0x10);
  EXPECT_EQ(g[1].x, 132);
  // The second from the next group: dy -112 puts it at 138, on the screen.
  EXPECT_EQ(R(90).x, 84);
  EXPECT_EQ(R(90).y, 138);
  EXPECT_EQ(R(90).attr & 0x10, 0);
  // Four small objects with the group whose attribute came out 0 (the
  // second), counted general records.
  int32_t smalls = 0;
  for (int32_t i = kGeneral; i < kGeneral + 16; ++i) smalls += R(i).kind != 0;
  EXPECT_EQ(smalls, 4);
  EXPECT_EQ(R(kGeneral).y, 138);
  // The final piece over area 3, the escort's end.
  EXPECT_EQ(sequoia_big_anchor(3)->kind, kBigAnchor);
  EXPECT_EQ(sequoia_big_anchor(3)->x, 100);
  EXPECT_EQ(sequoia_state_request, 12);
  EXPECT_EQ(sequoia_scroll_mode, 0);
  EXPECT_EQ(sequoia_phase_lock, 1);
  EXPECT_EQ(Only(calls, "SePlayAuto(14)").size(), 2u);  // sound 15 for each group
  EXPECT_EQ(Only(calls, "SePlayAuto(28)").size(), 1u);  // then sound 29
  // Stages 2, 8 and 13 have no final piece; a list index past 8 places
  // nothing.
  sequoia_obj_clear_all();
  sequoia_state_request = 0;
  sequoia_stage = 8;
  seqtest::RunTasks({{3, sequoia_escort_spawner}}, 10);
  EXPECT_NE(R(86).kind, 0);
  EXPECT_EQ(sequoia_big_anchor(3)->kind, 0);
  EXPECT_EQ(sequoia_state_request, 0);
  sequoia_obj_clear_all();
  sequoia_ship_index = 9;
  sequoia_stage = 4;
  seqtest::RunTasks({{3, sequoia_escort_spawner}}, 10);
  EXPECT_EQ(R(86).kind, 0);
  EXPECT_EQ(sequoia_big_anchor(3)->kind, 0);
}

TEST_F(SequoiaPlay, AScrollScriptMovesTheTerrainAndTheClockThenComesBack) {
  // Two frames of x 1.5 and y 0.5 a frame, a jump, then the end.
  static constexpr uint8_t kScript[] = {2, 0x80, 0x01, 0x80, 0x00, 254};
  sequoia_return_clock = 0x0777;
  sequoia_stage_pos = 0xF100;
  sequoia_scroll_script_begin(2, kScript);
  EXPECT_EQ(sequoia_scroll_flag, 2);
  EXPECT_EQ(sequoia_event_hold, 0xFFFF);
  sequoia_scroll_script_step();  // reads the step
  EXPECT_EQ(sequoia_side_x, 0);
  sequoia_scroll_script_step();
  EXPECT_EQ(sequoia_side_x, 1);
  EXPECT_EQ(sequoia_stage_pos, 0xF100);
  EXPECT_EQ(sequoia_scroll_dx, -1);
  sequoia_scroll_script_step();
  EXPECT_EQ(sequoia_side_x, 3);
  EXPECT_EQ(sequoia_stage_pos, 0xF101);
  EXPECT_EQ(sequoia_scroll_dx, -2);
  EXPECT_EQ(sequoia_scroll_dy, -1);
  const std::vector<std::string> calls = seqtest::CallsOf([] { sequoia_scroll_script_step(); });
  EXPECT_EQ(sequoia_scroll_flag, 0);
  EXPECT_EQ(sequoia_side_x, 0);
  EXPECT_EQ(sequoia_event_hold, 0);
  EXPECT_EQ(sequoia_stage_pos, 0x0777);
  EXPECT_EQ(Only(calls, "BgmPlay").size(), 1u);  // music 52
  // The ending climb: +256 and -256 on alternate frames, 50 steps.
  sequoia_scroll_script_begin(0x81, kScript);
  sequoia_stage_pos = 0x3000;
  for (int32_t k = 0; k < 49; ++k) sequoia_scroll_script_step();
  EXPECT_EQ(sequoia_stage_pos, 0x3100);
  EXPECT_NE(sequoia_scroll_flag, 0);
  sequoia_scroll_script_step();
  EXPECT_EQ(sequoia_scroll_flag, 0);
  // 60 frames make a second.
  sequoia_scroll_script_begin(1, kScript);
  sequoia_scroll_count = 200;
  for (int32_t k = 0; k < 130; ++k) sequoia_scroll_script_step();
  EXPECT_EQ(sequoia_scroll_seconds, 2);
  EXPECT_EQ(sequoia_scroll_frames, 10);
  sequoia_scroll_flag = 0;
}

TEST_F(SequoiaPlay, TheTypewriterSoundsAndWaitsAGlyphAndALineEndingIn254) {
  // Line 1: a glyph, a blank, 254 at its end; line 2: a glyph, then a run
  // of one blank.
  static constexpr uint8_t kRecord[] = {0x40, 0xD2, 3, 2, 0, 1, 36, 254, 2, 255, 1};
  std::vector<std::string> calls = seqtest::CallsOfTasks({{3, [] {
                                                             sequoia_text_typewriter(kRecord);
                                                             sequoia_task_end();
                                                           }}},
                                                         40);
  const std::vector<std::string> sounds = Only(calls, "SePlayAuto");
  EXPECT_EQ(sounds, (std::vector<std::string>{"SePlayAuto(18)", "SePlayAuto(16)", "SePlayAuto(18)"}));
  std::vector<std::string> played;
  for (const std::string& c : calls)
    if (c.find("SePlayAuto") != std::string::npos) played.push_back(c);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(FrameOf(played[1]) - FrameOf(played[0]), 3);
  EXPECT_EQ(FrameOf(played[2]) - FrameOf(played[1]), 12);
  // Cells 32 apart along a line, the next line a cell lower.
  const int32_t cell = 0xD240 - kTextBase;
  EXPECT_EQ(Code(cell), 1);
  EXPECT_EQ(Code(cell + 64), 254);
  EXPECT_EQ(Code(cell - 1), 2);
  EXPECT_EQ(Code(cell - 1 + 64), kBlank);
}

TEST_F(SequoiaPlay, TheStageSequencesRunByNumberAndNoneOutsideZeroToFive) {
  const SequoiaPlayTexts& t = sequoia_play_texts;
  // Sequence 1: the stage end's message, 180 frames, then the clear.
  sequoia_stage_seq = 1;
  int32_t written = -1, cleared = -1;
  const int32_t cell = int32_t(pf::Le16(t.stage_end)) - kTextBase;
  seqtest::RunTasks({{3, sequoia_stage_sequences}}, 300, [&](int32_t frame) {
    if (written < 0 && Code(cell) == t.stage_end[5]) written = frame;
    if (written >= 0 && cleared < 0 && Code(cell) == kBlank) cleared = frame;
  });
  EXPECT_GT(written, 0);
  EXPECT_GT(cleared, written + 180);
  EXPECT_EQ(sequoia_task_slots[3].state, kSequoiaTaskFree);
  // Sequence 6 runs nothing.
  std::memset(sequoia_text_map, 7, kTextCells);
  sequoia_stage_seq = 6;
  seqtest::RunTasks({{3, sequoia_stage_sequences}}, 5);
  EXPECT_EQ(Code(cell), 7);
  EXPECT_EQ(sequoia_task_slots[3].state, kSequoiaTaskFree);
}

TEST_F(SequoiaPlay, TheRateShowsInThreeCellsAndPicksItsComment) {
  struct Case {
    uint8_t rate;
    uint8_t cells[3];
  };
  const Case cases[] = {{100, {1, 0, 0}}, {45, {kBlank, 4, 5}}, {7, {kBlank, kBlank, 7}}, {0, {kBlank, kBlank, 0}}};
  for (const Case& c : cases) {
    sequoia_clear_rate = c.rate;
    seqtest::RunTasks({{3, [] {
                          sequoia_rate_display();
                          sequoia_task_end();
                        }}},
                      40);
    const int32_t cell = sequoia_play_texts.rate_cell;
    EXPECT_EQ(std::vector<uint8_t>({Code(cell), Code(cell + 32), Code(cell + 64), Code(cell + 96)}),
              std::vector<uint8_t>({c.cells[0], c.cells[1], c.cells[2], 45}))
        << int(c.rate);
    EXPECT_EQ(std::vector<uint8_t>(sequoia_rate_cells, sequoia_rate_cells + 3),
              std::vector<uint8_t>(c.cells, c.cells + 3));
  }
  const SequoiaPlayTexts& t = sequoia_play_texts;
  struct Comment {
    uint8_t rate, second_pass, result;
    const uint8_t* text;
  };
  const Comment comments[] = {{59, 0, 0, t.comments[0][0]}, {60, 0, 0, t.comments[0][1]},
                              {99, 0, 0, t.comments[0][4]}, {100, 0, 0, t.comments[0][5]},
                              {85, 1, 0, t.comments[1][3]}, {100, 0, 1, t.comments[0][0]}};
  for (const Comment& c : comments) {
    sequoia_clear_rate = c.rate, sequoia_second_pass = c.second_pass, sequoia_stage_result = c.result;
    EXPECT_EQ(sequoia_rate_comment(), c.text) << int(c.rate);
  }
  EXPECT_EQ(sequoia_clear_rate, 0);  // a failed stage's rate cleared
  sequoia_second_pass = sequoia_stage_result = 0;
}

TEST_F(SequoiaPlay, TheWarningSoundsOnceWhileAPlayersEnergyIsLow) {
  SequoiaPlayer& p1 = Present(0);
  Present(1, kPlayerAbsent);
  p1.energy = 17;
  sequoia_warning_loop = 0;
  std::vector<std::string> calls = seqtest::CallsOf([] {
    sequoia_warning_step();
    sequoia_player(0).energy = 16;
    sequoia_warning_step();
    sequoia_warning_step();
  });
  EXPECT_EQ(sequoia_warning_state & 3, 1);
  EXPECT_EQ(sequoia_warning_loop, 1);
  EXPECT_EQ(Only(calls, "SePlayAuto(9)").size(), 1u);
  p1.energy = 40;
  sequoia_warning_step();
  EXPECT_EQ(sequoia_warning_state & 3, 0);
  EXPECT_EQ(sequoia_warning_loop, 0);
  // Outside a game the task ends at once.
  sequoia_playing = 0;
  seqtest::RunTasks({{7, sequoia_warning_task}}, 3);
  EXPECT_EQ(sequoia_task_slots[7].state, kSequoiaTaskFree);
}

}  // namespace
