// The stage-clear tally at work-RAM level, run by a task as the play task
// runs it (once a frame while a player has reached the stage's end): its
// steps and their timing, who is paid, the last stage, and the drawers.
#include <cstring>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/alder/players/player_records.h"
#include "titles/alder/adapters/score_parser.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/flow/stage_clear.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/texts.h"

namespace {

using aldertest::g_frame;

struct Snapshot {
  int frame;
  uint32_t score1, score2;
  uint16_t bonus_line, band, count1, count2;
  uint8_t status1, status2;
  uint16_t stage;
};
std::vector<Snapshot> g_seen;
// The text layer's upper half as it was at a frame (before the fade-out
// clears it).
int g_layer_frame;
std::vector<uint8_t> g_layer;

uint16_t Cell(uint32_t column, uint32_t row) { return rd16(TextCell(column, row)); }
uint16_t Shown(uint32_t column, uint32_t row, uint32_t word = 0) {
  uint16_t v;
  std::memcpy(&v, g_layer.data() + column * kTextColumnBytes + row * 4 + 2 * word, 2);
  return v;
}

// A stage's end: both players at status 18 unless given, the kills, the
// boss's destroyer and its timer.
void StageEnd(uint16_t stage, uint8_t status1, uint8_t status2, uint16_t kills1, uint16_t kills2, uint8_t destroyer,
              uint16_t boss_frames) {
  aldertest::FreshMachine();
  for (uint32_t i = 0; i < 0xc00; ++i) wr16(WorkRamAddr(kWorkRamPalette) + 2 * i, 0xf123);
  alder_object_lists_reset();
  alder_tally_clear();
  alder_watch1_clear();
  wr16(cpu.a5 + kScene, stage);
  wr16(cpu.a5 + kGameState, 3);
  wr8(cpu.a5 + kPlayer1, status1);
  wr8(cpu.a5 + kPlayer2, status2);
  wr8(cpu.a5 + kPlayer1 + kPlayerShip + 0x1a, 0);
  wr8(cpu.a5 + kPlayer2 + kPlayerShip + 0x1a, 1);
  for (uint32_t i = 0; i < 6; ++i) wr32(cpu.a5 + 0x831c + 4 * i, 0x99999999);  // no extra lives
  alder_stage_clear_tally[0] = kills1;
  alder_stage_clear_tally[1] = kills2;
  alder_boss_destroyer = destroyer;
  alder_game_natives.frame_counter = boss_frames;
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  SetSettingsResetFlag(1);
  SingletonUse<CInGameMenu> menu;
  for (int32_t& id : menu->requestQueue) id = -1;
}

// The play task's part: the tally's frame while a player is at the stage's
// end, for `frames` frames; `each` runs before every frame.
void Play(int frames, int layer_frame, void (*each)() = nullptr) {
  g_seen.clear();
  g_layer_frame = layer_frame;
  aldertest::RunAsTask(
      [each, frames] {
        while (g_frame < frames) {
          if (each) each();
          if (rd8(cpu.a5 + kPlayer1) == 18 || rd8(cpu.a5 + kPlayer2) == 18) alder_stage_clear_step();
          g_seen.push_back({g_frame, rd32(cpu.a5 + kPlayer1 + 0x1e8), rd32(cpu.a5 + kPlayer2 + 0x1e8), Cell(4, 24),
                            Cell(0, 28), Cell(32, 18), Cell(32, 21), rd8(cpu.a5 + kPlayer1), rd8(cpu.a5 + kPlayer2),
                            uint16_t(rd16(cpu.a5 + kScene))});
          if (g_frame == g_layer_frame) g_layer.assign(Mem(TextCell(0, 0)), Mem(TextCell(0, 0)) + 64 * kTextColumnBytes);
          alder_wait_frames(1);
        }
      },
      frames + 10);
}

// The first frame at which `pred` holds, or -1.
template <typename Pred>
int FirstFrame(Pred pred) {
  for (const Snapshot& s : g_seen)
    if (pred(s)) return s.frame;
  return -1;
}

TEST(AlderStageClear, ABossKilledByTheSecondPlayerPaysTheSecondPlayerOnly) {
  StageEnd(3, 18, 18, 5, 3, 1, 2000);  // 2000 frames: 40,000 points
  Play(560, 400);
  const Snapshot& last = g_seen.back();
  EXPECT_EQ(last.score1, 0x500u);    // 5 kills
  EXPECT_EQ(last.score2, 0x40300u);  // 3 kills and 40 steps of 1,000
  EXPECT_EQ(last.stage, 4);
  EXPECT_EQ(last.status1, 14);
  EXPECT_EQ(last.status2, 14);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 3);
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x40300u);  // the high score follows
  EXPECT_EQ(alder_stage_clear_tally[3], 0x5);
  EXPECT_EQ(alder_stage_clear_tally[5], 0x3);
  EXPECT_EQ(alder_stage_clear_tally[7], 0x400);
  {
    SingletonUse<CInGameMenu> menu;
    EXPECT_EQ(menu->requestQueue[0], 11);  // the checkpoint check between stages
  }
  // The steps in their frames: start, dim after 60, set-up 30 after the
  // dimming's 8 frames, the band 1 later, the lines 30 apart, counting
  // every 3 frames from the bonus line's 30, then 120, the fade-out's 8
  // frames, 30, 1 and the next stage.
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.band == 0x467; }), 99);
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.count1 == 0x885; }), 129);  // the 5 kills
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.count2 == 0x883; }), 159);
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.bonus_line == 0x822; }), 189);  // 'S' of message 21
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.score2 != 0; }), 219);
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.score2 == 0x40300; }), 219 + 3 * 39);
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.stage == 4; }), 219 + 3 * 40 + 120 + 8 + 30 + 1);
  // The second player's bonus line: "STAGE CLEAR BONUS  2P" in the tall
  // font at (4, 24); the count drawn as tall digits.
  EXPECT_EQ(Shown(4, 25), 0x832);
  EXPECT_EQ(Shown(4, 25, 1), 0x11);
  EXPECT_EQ(Shown(37, 18), 0x885);  // the count shown, in columns 34-37
  EXPECT_EQ(Shown(38, 19), 0x890);  // "00pts" at (38, 18)
  EXPECT_EQ(Shown(40, 18), 0);      // small letters lie outside the tall font: tile 0
  EXPECT_EQ(Shown(36, 18), 0x467);  // leading zeros leave the band
  EXPECT_EQ(Shown(28, 24), 0x788);  // the bonus shown, 0400: 4 in columns 28-29
  EXPECT_EQ(Shown(29, 25), 0x788 + 17);
  EXPECT_EQ(Shown(26, 24), 0x467);
}

TEST(AlderStageClear, NoDestroyerNoBonusAndAPlayerWithoutKillsShowsZero) {
  StageEnd(2, 18, 4, 0, 0, 2, 100);
  Play(520, 300);
  const Snapshot& last = g_seen.back();
  EXPECT_EQ(last.score1, 0u);
  EXPECT_EQ(last.score2, 0u);
  EXPECT_EQ(last.status1, 14);
  EXPECT_EQ(last.status2, 4);  // not in play: kept
  EXPECT_EQ(alder_stage_clear_tally[6], 0);
  // "STAGE CLEAR BONUS" without a player; the count's units show 0.
  EXPECT_EQ(Shown(4, 24), 0x822);
  EXPECT_EQ(Shown(4 + 17, 24), 0x467);  // nothing after "BONUS"
  EXPECT_EQ(Shown(32, 18), 0x880);      // the units column of 30-32
  EXPECT_EQ(Shown(31, 18), 0x467);
  EXPECT_EQ(Shown(38, 21), 0x467);      // no "00pts" for a player not in play
  // Nothing counted: the count ends at the first pass.
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.stage == 3; }), 189 + 120 + 8 + 30 + 1);
}

TEST(AlderStageClear, TheLastStageClearsTheGame) {
  StageEnd(7, 18, 18, 2, 1, 0, 20000);  // a slow boss: 1,000 points
  {
    SingletonUse<CSystemData> sd;
    sd->play_state = CSystemData::kSinglePlayer;
    sd->local_player = 0;
    SingletonUse<CPlayStats> ps;
    ps->DropScoreRecord();
    ps->scoreRecord = CreateAlderScoreRecord();
    ps->cleared = 0;
  }
  Play(560, 250);
  EXPECT_EQ(rd16(cpu.a5 + kScene), 8);
  EXPECT_EQ(rd16(cpu.a5 + kGameState), 6);
  EXPECT_EQ(rd16(cpu.a5 + kPlayer1 + 0x84), 0x8000);
  EXPECT_EQ(rd16(cpu.a5 + kPlayer2 + 0x84), 0x8000);
  EXPECT_EQ(rd32(cpu.a5 + kPlayer1 + 0x1e8), 0x1200u);
  EXPECT_EQ(rd32(cpu.a5 + kPlayer2 + 0x1e8), 0x100u);
  SingletonUse<CPlayStats> ps;
  EXPECT_EQ(ps->cleared, 1);
  EXPECT_EQ(ps->scoreRecord->bestScore[0], 1200u);
  EXPECT_EQ(ps->scoreRecord->bestScore[1], 100u);
  ps->DropScoreRecord();
  SingletonUse<CInGameMenu> menu;
  EXPECT_EQ(menu->requestQueue[0], -1);  // no checkpoint check after the last stage
  // FINAL in the 16 x 16 font instead of the stage digit.
  EXPECT_EQ(Shown(17, 8), alder_big_font['F' - 0x30]);
  EXPECT_EQ(Shown(23, 8), alder_big_font['N' - 0x30]);
  EXPECT_EQ(Shown(8, 10), alder_big_font['S' - 0x30]);  // STAGE CLEAR above
}

// A boss left waiting in list B at a one-player stage's end (the scene-6
// boss frees itself only for a second player) gives its slot back: the
// next stage starts with list B whole.
TEST(AlderStageClear, TheNextStageStartsWithListBWhole) {
  StageEnd(6, 18, 0, 0, 0, 0, 100);
  alder_obj_alloc_b();
  ASSERT_NE(cpu.result, 0);
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 18);
  Play(900, 0);
  EXPECT_EQ(rd16(cpu.a5 + kScene), 7);
  EXPECT_EQ(rd8(cpu.a5 + kListB.free_count), kListB.slots);
  EXPECT_EQ(rd8(cpu.a4 + kObjActive), 0);
}

TEST(AlderStageClear, AShotButtonCountsFourPassesEveryThreeFrames) {
  StageEnd(1, 18, 0, 40, 0, 0, 100);  // 40 kills, an 80,000-point bonus
  Play(400, 0, [] {
    if (alder_watch1[0] != 0) alder_watch1[1] = 1;  // the watch sees a shot button
  });
  // Without a second player's line the count starts 30 frames sooner; 80
  // bonus steps in 20 times 4 passes.
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.score1 != 0; }), 189);
  EXPECT_EQ(FirstFrame([](const Snapshot& s) { return s.score1 == 0x84000; }), 189 + 3 * 19);
}

TEST(AlderStageClear, NumbersAndKills) {
  aldertest::FreshMachine();
  struct Case {
    uint32_t binary, bcd;
  };
  for (const Case c : {Case{0, 0}, Case{7, 7}, Case{999, 0x999}, Case{1234, 0x1234}, Case{9999, 0x9999}}) {
    cpu.d0 = c.binary;
    alder_bin_to_bcd4();
    EXPECT_EQ(cpu.d0, c.bcd) << c.binary;
  }
  // Four big digits, leading zeros skipped two columns each.
  for (uint32_t col = 26; col < 34; ++col) PutTextCell(TextCell(col, 24), 0x55, 0);
  cpu.a0 = TextCell(26, 24);
  cpu.d0 = 0x0450;
  alder_draw_bcd4_big();
  EXPECT_EQ(Cell(26, 24), 0x55);
  EXPECT_EQ(Cell(28, 24), 0x788);  // 4
  EXPECT_EQ(Cell(29, 25), 0x788 + 17);
  EXPECT_EQ(Cell(30, 24), 0x78a);  // 5
  EXPECT_EQ(Cell(32, 24), 0x780);  // 0
  // The 3 x 2 block.
  cpu.a0 = TextCell(23, 9);
  cpu.d1 = 2000;
  cpu.d2 = 10;
  alder_put_tile_3x2();
  EXPECT_EQ(Cell(23, 11), 2032);
  EXPECT_EQ(Cell(24, 10), 2017);
  EXPECT_EQ(rd16(TextCell(24, 11) + 2), 10);

  // Kills count by the destroyed object's hitter byte.
  alder_tally_clear();
  const uint32_t object = cpu.a5 + 0x26a8;
  cpu.a6 = object;
  wr8(object + 0x1a, 0);
  alder_count_kill();
  alder_count_kill();
  wr8(object + 0x1a, 3);
  alder_count_kill();
  EXPECT_EQ(alder_stage_clear_tally[0], 2);
  EXPECT_EQ(alder_stage_clear_tally[1], 1);
  alder_reset_kill_count();
  EXPECT_EQ(alder_stage_clear_tally[1], 0);
  // The bonus by the boss's time.
  struct Grade {
    uint16_t frames, target;
  };
  for (const Grade g : {Grade{0, 0x800}, Grade{1799, 0x800}, Grade{1800, 0x400}, Grade{7199, 0x200},
                        Grade{7200, 0x100}, Grade{17999, 0x30}, Grade{18000, 0x10}, Grade{65535, 0x10}}) {
    alder_game_natives.frame_counter = g.frames;
    alder_time_bonus();
    EXPECT_EQ(alder_stage_clear_tally[6], g.target) << g.frames;
  }
}

}  // namespace
