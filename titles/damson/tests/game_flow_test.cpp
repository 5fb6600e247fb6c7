// DAMSON's one-player game on its records: the spawn lists, the scores and
// the HUD's timer, the flow steps and the fight frame's input and speed,
// the select screens.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "titles/damson/flow/title_flow.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/win_quote.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// Gives the fields the tests do not vary distinct values, so a mixed-up field shows: 3, -2 and 7
// come back as the work's camera, variant and depth. In the flags the top bit ends the list and
// the rest is the kind: 0x81 is a last record of kind 1, 0x02 one of kind 2 with another record
// after it.
constexpr EffectSpawnRecord Rec(uint8_t flags, uint8_t routine, uint8_t index, int16_t x, int16_t y) {
  return EffectSpawnRecord{flags, routine, index, 3, -2, 0, 7, x, y};
}

// Takes slots from the bottom up, so the free ones are the highest: FillPool(1) leaves just
// works[kEffectWorks - 1]. The count is set by hand because marking a work active does not change
// it; the two must agree, as the spawn tests read both.
void FillPool(int free_slots) {
  obj_pools_init();
  for (int i = 0; i < kEffectWorks - free_slots; ++i) effect_slots.works[i].active = 1;
  effect_slots.free_count = uint8_t(free_slots);
}

TEST(DamsonSpawnLists, ListsTakeSlotsUntilTheLastRecordOrTheEnd) {
  const EffectSpawnRecord one[] = {Rec(0x81, 159, 6, 112, 96)};
  const EffectSpawnRecord two[] = {Rec(0x02, 27, 1, 272, -4), Rec(0x80, 28, 2, 10, 20)};
  // One record: one work, returned, filled (type without the last bit).
  FillPool(kEffectWorks);
  WorkRecord* w = eff_spawn_list(one);
  // The plain allocator searches from the top, so in an empty pool the first work is the last
  // slot.
  ASSERT_EQ(w, &effect_slots.works[kEffectWorks - 1]);
  EXPECT_EQ(w->active, 1);
  EXPECT_EQ(w->kind, 1);
  EXPECT_EQ(w->routine_no, 159);
  EXPECT_EQ(w->sub_index, 6);
  EXPECT_EQ(w->camera, 3);
  EXPECT_EQ(w->variant, -2);
  EXPECT_EQ(w->depth, 7);
  // Positions are 16.16 fixed point: the record's whole number sits in the upper half, so 112 is
  // read back by shifting down 16.
  EXPECT_EQ(w->x >> 16, 112);
  EXPECT_EQ(w->y >> 16, 96);
  EXPECT_EQ(effect_slots.free_count, kEffectWorks - 1);
  // The second kind: the index starts the timer, animation 0, step 1, no
  // palette set.
  FillPool(kEffectWorks);
  // The same record read another way: its index 6, which the first kind put in sub_index, lands in
  // timer16.
  w = eff_spawn_list2(one);
  EXPECT_EQ(w->timer16, 6);
  EXPECT_EQ(w->sub_index, 0);
  EXPECT_EQ(w->routine0, 1);
  EXPECT_EQ(w->palette_override, 0);
  // The screens' palette form: byte 2 the palette, the state bytes left for
  // the routine's start.
  FillPool(kEffectWorks);
  // The allocator is an optional argument. Left out, the work comes from the top of the pool like
  // eff_spawn_list's; the null check below passes eff_alloc_front instead.
  w = SpawnWithPalettes(one);
  ASSERT_EQ(w, &effect_slots.works[kEffectWorks - 1]);
  EXPECT_EQ(w->palette, 6);
  EXPECT_EQ(w->palette_override, 1);
  EXPECT_EQ(w->sub_index, 0);
  EXPECT_EQ(w->routine0, 0);
  EXPECT_EQ(w->timer16, 0);
  // No free slot: null, nothing written.
  FillPool(0);
  // A copy of the whole pool, the count included, so the memcmp catches a write to any slot as
  // well as a free_count taken down from 0.
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&effect_slots), reinterpret_cast<uint8_t*>(&effect_slots + 1));
  EXPECT_EQ(eff_spawn_list(one), nullptr);
  EXPECT_EQ(eff_spawn_list_front(one), nullptr);
  EXPECT_EQ(SpawnWithPalettes(one, eff_alloc_front), nullptr);
  EXPECT_EQ(0, std::memcmp(before.data(), &effect_slots, before.size()));
  // One free slot and two records: the first spawned, null returned.
  FillPool(1);
  // Null does not mean that nothing was spawned: the list is not undone when the pool runs out, so
  // the first record's work stays active and its slot stays counted.
  EXPECT_EQ(eff_spawn_list(two), nullptr);
  const WorkRecord& first = effect_slots.works[kEffectWorks - 1];
  EXPECT_EQ(first.active, 1);
  EXPECT_EQ(first.routine_no, 27);
  // The negative y of -4 checks that the sign survives the move into the upper half of the
  // fixed-point word.
  EXPECT_EQ(first.y >> 16, -4);
  EXPECT_EQ(effect_slots.free_count, 0);
}

// Both end slots are occupied by hand, so each search has to step over one: the front search lands
// on 1, the other on kEffectWorks - 2.
TEST(DamsonSpawnLists, TheFrontSearchTakesTheLowestSlotTheAllocatorTheHighest) {
  obj_pools_init();
  effect_slots.works[0].active = 1;
  effect_slots.works[kEffectWorks - 1].active = 1;
  EXPECT_EQ(eff_alloc_front(), &effect_slots.works[1]);
  EXPECT_EQ(eff_alloc(), &effect_slots.works[kEffectWorks - 2]);
  // The count falls when a slot is handed out, not when it is marked: two calls took two from the
  // full count, while the two works set active by hand cost nothing. A caller that allocates has
  // to set active itself, or the next search finds the same slot.
  EXPECT_EQ(effect_slots.free_count, kEffectWorks - 2);
  // Neither marks the slot: the same slot comes again.
  EXPECT_EQ(eff_alloc_front(), &effect_slots.works[1]);
  // The first record has no last bit, so the list goes on. It fills slot 1, the second fills slot
  // 2, and the work returned is that of the last record.
  const EffectSpawnRecord front[] = {Rec(0x00, 159, 0, 112, 96), Rec(0x80, 29, 6, 112, 96)};
  EXPECT_EQ(eff_spawn_list_front(front), &effect_slots.works[2]);
  EXPECT_EQ(effect_slots.works[1].routine_no, 159);
}

}  // namespace

namespace {

// Copies out the seven digits and the 255 that ends them, so that whole results can be compared by
// value.
std::vector<uint8_t> Digits(uint32_t v) {
  const uint8_t* d = score_to_digits(v);
  return std::vector<uint8_t>(d, d + 8);
}

TEST(DamsonScores, DigitsBlankTheLeadingZerosButTheLast) {
  constexpr uint8_t B = kDigitBlank;
  // The last place is never blanked, so a score of 0 still shows one digit. 9999999 fills all
  // seven places, which is also where score_add_at stops.
  EXPECT_EQ(Digits(0), (std::vector<uint8_t>{B, B, B, B, B, B, 0, 255}));
  EXPECT_EQ(Digits(1234), (std::vector<uint8_t>{B, B, B, 1, 2, 3, 4, 255}));
  EXPECT_EQ(Digits(9999999), (std::vector<uint8_t>{9, 9, 9, 9, 9, 9, 9, 255}));
  EXPECT_EQ(kScoreTable.size(), 26u);
  EXPECT_EQ(kScoreTable[13], 1000000u);
  EXPECT_EQ(kScoreTable[25], 9000u);
}

// The records, both players and the text layer are shared globals, so each case needs them
// renewed. The tests call SetUp again inside their loops for that, so it has to stand being run
// many times within one test.
struct ScoreFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    for (PlayerWork& p : player_works) p = PlayerWork{};
    // Assigning a default PlayerWork wipes the side number too, so side 1 gets its own back after
    // the loop.
    player_works[1].side = 1;
    text_sprites_clear();
  }
  // The glyph code in one entry of the text layer; a score line takes seven entries in a row, one
  // for each digit.
  static uint16_t Code(int entry) { return text_layer.sprites[entry].code; }
};

// Checks three results of one add: the side's score, the high score and whether the lines were
// written. A side scores if it is human or has joined, and not in the demo.
TEST_F(ScoreFixture, WhoScoresTheCapAndTheHighScore) {
  struct Case {
    uint8_t human, joined, demo, mode;
    uint32_t score, high;
    int kind;
    uint32_t after, high_after;
    bool line;
  };
  // Kind 4 adds 1000 and kind 0 adds 1. In the first row 9999990 plus kind 1 stops at 9999999, and
  // the high score gets that capped value, not the raw sum. In the versus row the side's own score
  // still grows to 1000, but the high score stays at 0.
  const Case cases[] = {
      {1, 0, 0, 0, 9999990, 0, 1, 9999999, 9999999, true},    // capped before the high score
      {1, 0, 0, 0, 9999990, 0, 0, 9999991, 9999991, true},
      {0, 1, 0, 0, 100, 5000, 4, 1100, 5000, true},           // was playing still scores
      {0, 0, 0, 0, 100, 0, 4, 100, 0, false},                 // neither: nothing
      {1, 0, 1, 0, 100, 0, 4, 100, 0, false},                 // the demo: nothing
      {1, 0, 0, 0, 4000, 5000, 4, 5000, 5000, true},          // a tie rewrites the line
      {1, 0, 0, 1, 0, 0, 4, 1000, 0, false},                  // versus: no lines
  };
  for (const Case& c : cases) {
    SetUp();
    PlayerWork& p = player_works[0];
    p.human = c.human, p.joined = c.joined, p.score = c.score;
    game_state.demo_fight = c.demo, game_settings.game_mode = c.mode, game_state.high_score = c.high;
    score_add_at(c.kind, 0);
    EXPECT_EQ(p.score, c.after) << c.score << " + kind " << c.kind;
    EXPECT_EQ(game_state.high_score, c.high_after) << c.score;
    // Entry 6 of a line is its last digit, which is never blank, so a page other than 0 there
    // tells that the line was written after SetUp cleared the layer.
    EXPECT_EQ(text_layer.sprites[kScoreEntries[0] + 6].page != 0, c.line) << c.score;
    // c.high is the high score before the add. The third row reaches 1100 against 5000, so the
    // score line is written and the high-score line is not; the tie at 5000 writes both.
    EXPECT_EQ(text_layer.sprites[kHighScoreEntry + 6].page != 0, c.line && c.after >= c.high) << c.score;
  }
  // The line's codes: small digits at x 81, y stored 255 - 230.
  SetUp();
  player_works[0].human = 1;
  // 1233 plus kind 0 makes 1234: three blanks, then the small digits, whose glyphs are 0x70 plus
  // the digit, so 0x71 to 0x74 in entries 3 to 6.
  player_works[0].score = 1233;
  score_add_at(0, 0);
  EXPECT_EQ(Code(0), kDigitBlank);
  EXPECT_EQ(Code(3), 0x71);
  EXPECT_EQ(Code(6), 0x74);
  EXPECT_EQ(text_layer.sprites[0].x, 81);
  // The digits stand 12 apart, so the seventh lies 6 * 12 = 72 right of the first.
  EXPECT_EQ(text_layer.sprites[6].x, 81 + 72);
  EXPECT_EQ(text_layer.sprites[0].y, 255 - 230);
}

TEST_F(ScoreFixture, TheTimerShowsItsDigitsOrTheNoLimitMark) {
  struct Case {
    uint8_t mode, time_limit, bonus, demo, practice;
    bool shown;
  };
  // In mode 0 the time limit, a bonus stage or the demo is enough for digits. Mode 3 goes by the
  // practice option alone: the fifth row has the limit on and still shows the mark, the sixth has
  // it off and shows digits.
  const Case cases[] = {
      {0, 1, 0, 0, 0, true}, {0, 0, 0, 0, 0, false}, {0, 0, 1, 0, 0, true}, {0, 0, 0, 1, 0, true},
      {3, 1, 0, 0, 0, false}, {3, 0, 0, 0, 1, true},
  };
  for (const Case& c : cases) {
    SetUp();
    game_settings.game_mode = c.mode, game_state.time_limit_on = c.time_limit, stage_state.bonus_stage = c.bonus;
    game_state.demo_fight = c.demo, game_state.practice_option = c.practice;
    round_state.clock = 47;
    hud_timer_draw();
    // The timer's digits start at glyph 84, so a clock of 47 gives 88 and 91; 48 and 49 are the
    // two halves of the no-limit mark.
    EXPECT_EQ(Code(kTimerEntry), c.shown ? 84 + 4 : 48);
    EXPECT_EQ(Code(kTimerEntry + 1), c.shown ? 84 + 7 : 49);
    EXPECT_EQ(text_layer.sprites[kTimerEntry].y, 49);
    EXPECT_EQ(text_layer.sprites[kTimerEntry + 1].x, 192);
    // The HUD-off byte keeps the running codes.
    game_state.hud_off = 1;
    // The clock moves from 47 to 12, which would turn the second digit into 84 + 2. With the HUD
    // off the old 84 + 7 has to stay.
    round_state.clock = 12;
    hud_count_set_digits();
    EXPECT_EQ(Code(kTimerEntry + 1), c.shown ? 84 + 7 : 49);
  }
}

TEST_F(ScoreFixture, TheScoreLinesDrawOnlyInTheOnePlayerGame) {
  player_works[0].in_play = 2;
  player_works[0].score = 5;
  hud_scores_draw();
  EXPECT_EQ(Code(26), 0x71);  // "1P"
  EXPECT_EQ(Code(27), 0x90);
  EXPECT_EQ(Code(6), 0x75);
  EXPECT_EQ(text_layer.sprites[35].page, 0);  // side 1 takes no part
  // Clears the lines the one-player half has just drawn; without this the check that entries 0 to
  // 39 are empty would find them.
  SetUp();
  game_settings.game_mode = 1;
  player_works[0].in_play = 2;
  hud_scores_draw();
  for (int e = 0; e < 40; ++e) EXPECT_EQ(text_layer.sprites[e].page, 0) << e;
}

}  // namespace

namespace {

// Base of the select and screens fixtures as well: it puts the flow steps at 0, renews both
// players, and gives an empty effect pool and fresh draw buffers. Like ScoreFixture's, its SetUp
// is called again between cases.
struct FlowFixture : ::testing::Test {
  void SetUp() override {
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    for (PlayerWork& p : player_works) p = PlayerWork{};
    player_works[1].side = 1;
    obj_pools_init();
    draw_buffers_init();
  }
};

TEST_F(FlowFixture, OnlyAHeldAttackButtonOfAPlayingSideFastForwards) {
  struct Case {
    uint8_t playing_sides, demo;
    uint16_t held0, held1;
    bool skips;
  };
  // sides_playing is a bit for each side: 1 is side 0, 2 is side 1. The third row skips on side
  // 1's button, while the eighth holds a button on side 0 with only side 1 playing and does not.
  // Directions, START (0x0800) and 0x0001 do not count, and the demo blocks even a proper button.
  const Case cases[] = {
      {1, 0, 0x0080, 0, true},  {1, 0, 0x0004, 0, true},   {2, 0, 0, 0x0040, true},
      {1, 0, 0x2000, 0, false}, {1, 0, 0x0800, 0, false},  {1, 0, 0x0100, 0, false},
      {1, 0, 0x0001, 0, false}, {2, 0, 0x0080, 0, false},  {1, 1, 0x0080, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    game_state.sides_playing = c.playing_sides;
    game_state.demo_fight = c.demo;
    player_works[0].pad_held = c.held0;
    player_works[1].pad_held = c.held1;
    screen_skip_check();
    EXPECT_EQ(game_state.extra_step != 0, c.skips) << std::hex << c.held0 << " " << c.held1;
    EXPECT_EQ(game_state.fast_forward != 0, c.skips) << std::hex << c.held0 << " " << c.held1;
  }
}

// Checks the path of a side's pad word: input_map_side turns raw buttons into game values and
// finds the new and released ones, then input_facing_adjust makes the words relative to the side's
// facing.
TEST_F(FlowFixture, TheButtonMapGivesGameValuesAndLeftWithRightGivesNeither) {
  // Each entry holds the raw button for one action, and its position picks the game value. Raw
  // 0x0001 is found at entry 3 and gives 0x0080 | 0x0010 | 0x0004 = 0x0094; raw 0x0002 at entry 7
  // gives 0x0040 | 0x0020 | 0x0008 = 0x0068.
  const uint16_t table[8] = {0x0080, 0x0010, 0x0004, 0x0001, 0x0040, 0x0020, 0x0008, 0x0002};
  struct Case {
    uint16_t raw, prev, held, pressed, released;
  };
  // Pressed is what is held now and was not before, released the reverse. In the fifth row 0x0880
  // against 0x0080 leaves only 0x0800 as new; in the last, 0x0010 was held and is gone, so it is
  // released.
  const Case cases[] = {
      {0xa000, 0, 0x0000, 0x0000, 0},        // left and right: neither
      {0xe000, 0, 0x4000, 0x4000, 0},        // and down stays
      {0x0001, 0, 0x0094, 0x0094, 0},        // entry 3: all punches
      {0x0002, 0, 0x0068, 0x0068, 0},        // entry 7: all kicks
      {0x0880, 0x0080, 0x0880, 0x0800, 0},   // START kept, the held punch not new
      {0x0000, 0x0010, 0x0000, 0x0000, 0x0010},
  };
  for (const Case& c : cases) {
    PlayerWork p{};
    p.pad_held = c.raw;
    p.pad_prev = c.prev;
    input_map_side(table, p);
    EXPECT_EQ(p.pad_held, c.held) << std::hex << c.raw;
    EXPECT_EQ(p.pad_pressed, c.pressed) << std::hex << c.raw;
    EXPECT_EQ(p.pad_released, c.released) << std::hex << c.raw;
  }
  // The mirror keeps exactly 0x50fc and swaps left and right.
  EXPECT_EQ(pad_mirror(0xffff), 0xf0fc);
  EXPECT_EQ(pad_mirror(0x2000), 0x8000);
  EXPECT_EQ(pad_mirror(0x8800), 0x2000);
  // The side on the left gets its words mirrored (START and SELECT
  // dropped), the one on the right keeps them.
  game_settings.game_mode = 1;
  stage_state.bonus_stage = 0;
  // 104 against 280 puts side 0 on the left, so its words are the ones to be mirrored.
  player_works[0].work.set_x_int(104);
  player_works[1].work.set_x_int(280);
  for (PlayerWork& p : player_works) {
    // 0x2900 is right, START and SELECT. Mirrored, it is left alone, 0x8000; the previous word
    // 0x8000 turns into 0x2000 in the same way, so that held and previous stay comparable.
    p.pad_held = 0x2900;
    p.pad_prev = 0x8000;
  }
  input_facing_adjust();
  EXPECT_EQ(player_works[0].pad_held_rel, 0x8000);
  EXPECT_EQ(player_works[0].pad_prev_rel, 0x2000);
  EXPECT_EQ(player_works[1].pad_held_rel, 0x2900);
  EXPECT_EQ(player_works[1].pad_prev_rel, 0x8000);
  game_settings.game_mode = 0;
}

// A join alone is not enough: while fade_busy is set the call returns 0 and leaves the steps as
// they were, so the request is taken on a later frame.
TEST_F(FlowFixture, TheChallengerInterruptWaitsForTheFadeAndAJoin) {
  flow_state.step1 = 2;
  flow_state.step2 = 5;
  EXPECT_EQ(screen_skip_apply(), 0);
  stage_state.joined_sides = 2;
  game_state.fade_busy = 1;
  EXPECT_EQ(screen_skip_apply(), 0);
  EXPECT_EQ(flow_state.step1, 2);
  game_state.fade_busy = 0;
  game_state.fast_forward = 1;
  EXPECT_EQ(screen_skip_apply(), 1);
  EXPECT_EQ(flow_state.step1, 6);
  EXPECT_EQ(flow_state.step2, 0);
  // The interrupt also drops the fast-forward, so a button held on the old screen does not hurry
  // the challenger's.
  EXPECT_EQ(game_state.fast_forward, 0);
  flow_state.timer3 = 0;
  EXPECT_EQ(screen_skip_apply_b(), 1);
  EXPECT_EQ(flow_state.step2, 3);
}

// Fight steps counted: each fight frame runs the active effect work once.
struct FightCount {
  int frames = 0, doubled = 0;
};
// Marks slot 0 active so that its runs byte serves as the counter of fight steps. The byte may
// wrap, so the difference is cut back to 8 bits: from 255 to 1 still counts as 2.
FightCount RunFightSteps(int n) {
  effect_slots.works[0].active = 1;
  FightCount r;
  for (int i = 0; i < n; ++i) {
    const uint8_t before = effect_slots.works[0].runs;
    const uint32_t count = flow_state.frame_count;
    fight_step();
    r.frames += uint8_t(effect_slots.works[0].runs - before);
    if (flow_state.frame_count != count) ++r.doubled;
  }
  return r;
}

// The speed column moves on by one each frame and wraps after 9. The frame that starts on column
// 2, 5 or 8 runs the fight twice, so ten frames make 10 + 3 = 13 steps and end on column 0 again.
TEST_F(FlowFixture, TheFightRunsThirteenStepsInTenFramesAndTheColumnPersists) {
  flow_state.step2 = 5;
  game_state.speed_level = 7;  // the speed routine writes 3 whatever was set
  game_speed_column = 0;
  FightCount c = RunFightSteps(10);
  EXPECT_EQ(c.frames, 13);
  EXPECT_EQ(game_state.speed_level, 3);
  EXPECT_EQ(game_speed_column, 0);
  // Frames 2, 5 and 8 are the doubled ones, wherever the round starts.
  c = RunFightSteps(2);
  EXPECT_EQ(c.frames, 2);
  // SetUp renews the records but not game_speed_column, which still stands at 2 after the last two
  // frames. So the very first frame of the new round is a doubled one and leaves the column at 3.
  SetUp();
  flow_state.step2 = 5;
  c = RunFightSteps(1);
  EXPECT_EQ(c.frames, 2);
  EXPECT_EQ(game_speed_column, 3);
}

TEST_F(FlowFixture, SlowMotionAdvancesEveryThirdFrameAndRedrawsTheOthers) {
  flow_state.step2 = 5;
  game_speed_column = 9;  // columns 9, 0, 1: no second steps
  game_state.slow_frames = 9;
  // The count starts full at 3: two frames pass without a fight step, the third runs one and loads
  // the count again from the rate.
  game_state.slow_count = game_state.slow_rate = 3;
  flow_state.frame_count = 100;
  FightCount c = RunFightSteps(2);
  EXPECT_EQ(c.frames, 0);
  EXPECT_EQ(flow_state.frame_count, 98u);  // taken back, the task loop counts them again
  c = RunFightSteps(1);
  EXPECT_EQ(c.frames, 1);
  EXPECT_EQ(game_state.slow_count, 3);
}

TEST_F(FlowFixture, PracticeKeepsTheDummyPlayingWhileBothStand) {
  struct Case {
    uint8_t mode, practice_side, demo;
    int16_t vitality1;
    int dummy;  // the side set playing, -1 none
  };
  // In mode 3 the side named by practice_side is set human. It is left alone once side 1's
  // vitality is below zero, in the demo, and in other modes, as the last row shows with mode 0.
  const Case cases[] = {{3, 0, 0, 10, 0}, {3, 1, 0, 10, 1}, {3, 1, 0, -1, -1}, {3, 1, 1, 10, -1}, {0, 1, 0, 10, -1}};
  for (const Case& c : cases) {
    SetUp();
    game_settings.game_mode = c.mode, game_state.practice_side = c.practice_side, game_state.demo_fight = c.demo;
    player_works[1].vitality = c.vitality1;
    practice_side_keep();
    for (int side = 0; side < 2; ++side) EXPECT_EQ(player_works[side].human, side == c.dummy ? 1 : 0);
  }
}

}  // namespace

namespace {

// Adds what the choosing steps need to the flow records: quiet pads, each side's opponent, and the
// screen already at step 1, where the sides choose.
struct SelectFixture : FlowFixture {
  void SetUp() override {
    FlowFixture::SetUp();
    demo_steps_clear();
    for (int s = 0; s < 2; ++s) {
      pad_states[s] = PadState{};
      // Has to come after the base SetUp, which replaces both player works and would lose the
      // pointers.
      player_works[s].opponent = &player_works[s ^ 1];
      player_works[s].side = uint8_t(s);
    }
    screen_steps.step = 1;
    game_state.chr_chosen = 1;  // the game's first pick is not looked at here
  }
  // One choosing step of each playing side with these new presses.
  void Press(void (*runner)(), uint16_t side0, uint16_t side1 = 0) {
    pad_states[0].pressed = side0;
    pad_states[1].pressed = side1;
    runner();
    // A press lasts for one step. If it stayed, later calls of the runner, such as those that wait
    // out the confirm delay, would see the button as new again.
    pad_states[0].pressed = pad_states[1].pressed = 0;
  }
};

TEST_F(SelectFixture, CursorsWrapSidewaysOnTheGridAndUpAndDownOnTheList) {
  struct Case {
    bool list;
    uint8_t from;
    uint16_t press;
    uint8_t to;
  };
  // The numbers do not follow the places on screen, so a move is not plus or minus one. On the
  // grid, right from 8 comes back to 4, down from 10 is 9, and up or down at an edge stays. On the
  // list, down from 0 is 4, up from 0 wraps to 8, and sideways does nothing.
  const Case cases[] = {
      {false, 11, 0x2000, 0}, {false, 0, 0x8000, 11}, {false, 8, 0x2000, 4}, {false, 4, 0x8000, 8},
      {false, 0, 0x1000, 0},  {false, 4, 0x4000, 4},  {false, 10, 0x4000, 9}, {false, 9, 0x1000, 10},
      {true, 0, 0x1000, 8},   {true, 8, 0x4000, 0},   {true, 0, 0x4000, 4},   {true, 0, 0x2000, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    player_works[0].human = 1;
    player_works[0].character = c.from;
    Press(c.list ? demo_step_run : select_step_run, c.press);
    EXPECT_EQ(player_works[0].character, c.to) << (c.list ? "list " : "grid ") << int(c.from) << " " << std::hex << c.press;
  }
}

TEST_F(SelectFixture, ButtonsConfirmAndTheAlternativeButtonTakesTheOtherColour) {
  struct Case {
    bool list;
    uint16_t press;
    bool confirms;
    uint8_t colour;
  };
  // The button for the other colour depends on the screen: 0x0020 on the grid, START (0x0800) on
  // the list. START does not confirm on the grid, and 0x0020 on the list confirms with colour 0.
  const Case cases[] = {
      {false, 0x0080, true, 0}, {false, 0x0004, true, 0}, {false, 0x0020, true, 1}, {false, 0x0800, false, 0},
      {false, 0x0100, false, 0}, {true, 0x0800, true, 1}, {true, 0x0020, true, 0},  {true, 0x0040, true, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    player_works[0].human = 1;
    Press(c.list ? demo_step_run : select_step_run, c.press);
    EXPECT_EQ(player_works[0].confirm_timer, c.confirms ? kConfirmDelay : 0) << std::hex << c.press;
    EXPECT_EQ(player_works[0].colour, c.colour) << std::hex << c.press;
  }
  // The confirm delay, then ready.
  SetUp();
  player_works[0].human = 1;
  Press(select_step_run, 0x0080);
  for (int i = 0; i < kConfirmDelay; ++i) EXPECT_EQ(player_works[0].ready, 0);
  // The press only loads the timer, so it takes kConfirmDelay further steps without a button until
  // the side is ready.
  for (int i = 0; i < kConfirmDelay; ++i) select_step_run();
  EXPECT_EQ(player_works[0].ready, 1);
  EXPECT_EQ(screen_steps.step, 2);  // the only playing side is ready
}

TEST_F(SelectFixture, TheSecondSideOnTheSameCharacterGetsTheOtherColour) {
  for (PlayerWork& p : player_works) p.human = 1, p.character = 3;
  player_works[0].ready = 1;
  // 0x0080 asks for colour 0, which the ready side 0 already wears on character 3, so side 1 is
  // moved to 1. The second half is the reverse: 0x0020 asks for 1, finds it taken and gets 0.
  Press(select_step_run, 0, 0x0080);
  EXPECT_EQ(player_works[1].colour, 1);
  // Circle against a colour-1 first pick gives colour 0.
  SetUp();
  for (PlayerWork& p : player_works) p.human = 1, p.character = 3;
  player_works[0].ready = 1;
  player_works[0].colour = 1;
  Press(select_step_run, 0, 0x0020);
  EXPECT_EQ(player_works[1].colour, 0);
}

TEST_F(SelectFixture, JoinsTakeTheStoredCharacterOrTheNextModuloEight) {
  struct Case {
    uint8_t pending, other, chr;
  };
  // The stored character is kept unless the other side has it; then the next one modulo 8 is
  // taken. 7 against 7 gives 8 % 8 = 0, and 9 against 9 gives 10 % 8 = 2.
  for (const Case& c : {Case{5, 0, 5}, Case{5, 5, 6}, Case{7, 7, 0}, Case{9, 9, 2}}) {
    SetUp();
    player_works[0].human = 1;
    player_works[0].character = c.other;
    player_works[1].last_character = c.pending;
    player_works[1].entry_kind = 1;
    stage_state.joined_sides = 2;
    screen_steps.start_delay = 5;  // nobody chooses yet
    select_step_run();
    EXPECT_EQ(player_works[1].character, c.chr) << int(c.pending) << " against " << int(c.other);
    EXPECT_EQ(player_works[1].human, 1);
    EXPECT_EQ(screen_steps.assist, 4);
    // The join is used up by the step, so the next step does not bring the same side in again.
    EXPECT_EQ(stage_state.joined_sides, 0);
  }
  // No join: the sides start on 0 and 4.
  SetUp();
  screen_steps.step = 0;
  screen_steps.sub_step = 1;
  // Both start on 9, so the expected 0 and 4 can only come from the step itself.
  for (PlayerWork& p : player_works) p.human = 1, p.character = 9;
  select_step_run();
  EXPECT_EQ(player_works[0].character, 0);
  EXPECT_EQ(player_works[1].character, 4);
}

}  // namespace

namespace {

struct ScreensFixture : SelectFixture {
  void SetUp() override {
    SelectFixture::SetUp();
    // The select fixture leaves the screen at step 1; these screens are run from their beginning.
    screen_steps.step = 0;
  }
};

TEST_F(ScreensFixture, TheWinQuoteIsTheWinnersForEveryRandomValueAndDrawsOne) {
  for (uint8_t winner : {0, 5, 11}) {
    for (uint16_t state : {0, 451, 0x1234, 0xffff}) {
      round_end.winner_char = winner;
      game_state.rand_state = state;
      rand8();
      // Draws once by hand from the same state to learn what one draw leaves behind, then puts the
      // state back. The quote is 16 plus the winner, whatever the value, yet the draw must stay:
      // without it the random numbers that follow would shift.
      const uint16_t after_one = game_state.rand_state;
      game_state.rand_state = state;
      win_quote_pick();
      EXPECT_EQ(screen_steps.win_quote, 16 + winner) << int(winner) << " at " << state;
      EXPECT_EQ(game_state.rand_state, after_one);
      EXPECT_NE(game_message(screen_steps.win_quote), nullptr);
    }
  }
}

TEST_F(ScreensFixture, TheContinueQuoteNeverRepeatsTheLastTwoWhileAnotherIsFree) {
  round_end.loser_char = 3;
  std::vector<int> picks;
  for (int i = 0; i < 40; ++i) {
    // A new state for each pick, so that the choices vary; the history is carried over from one
    // pick to the next.
    game_state.rand_state = uint16_t(i * 97);
    continue_quote_pick();
    picks.push_back(screen_steps.win_quote);
    ASSERT_NE(game_message(screen_steps.win_quote), nullptr);
  }
  for (size_t i = 2; i < picks.size(); ++i) {
    EXPECT_NE(picks[i], picks[i - 1]) << i;
    EXPECT_NE(picks[i], picks[i - 2]) << i;
  }
  // Another character starts its own history.
  round_end.loser_char = 4;
  continue_quote_pick();
  // The history starts with the character plus one, so character 4 is kept as 5. The older place
  // is back at 0 because this character has only had one quote.
  EXPECT_EQ(game_state.continue_quote_history[0], 5);
  EXPECT_EQ(game_state.continue_quote_history[2], 0);
}

TEST_F(ScreensFixture, TheRoundTimerComesFromTheTimeLimitTheModeAndTheBonusStage) {
  struct Case {
    uint8_t mode, limit, practice, bonus;
    int16_t stage;
    uint8_t timer, sub;
  };
  // Mode 3 again follows the practice option: the fourth row has the limit on but a clock of 0.
  // Bonus stages bring their own clock, 40 on stages 12 and 14 and 20 on 13, and stage 14 gets its
  // 40 with the limit off.
  const Case cases[] = {
      {0, 1, 0, 0, 3, 99, 40}, {0, 0, 0, 0, 3, 0, 0},   {3, 0, 1, 0, 3, 99, 40}, {3, 1, 0, 0, 3, 0, 40},
      {0, 1, 0, 1, 12, 40, 40}, {0, 1, 0, 1, 13, 20, 0}, {0, 0, 0, 1, 14, 40, 40},
  };
  for (const Case& c : cases) {
    SetUp();
    game_settings.game_mode = c.mode, game_state.time_limit_on = c.limit, game_state.practice_option = c.practice;
    stage_state.bonus_stage = c.bonus, stage_state.stage = c.stage;
    flow_state.step3 = 2;
    round_start_run();
    EXPECT_EQ(round_state.clock, c.timer) << int(c.mode) << int(c.limit) << " stage " << c.stage;
    EXPECT_EQ(round_state.clock_sub, c.sub) << int(c.mode) << int(c.limit) << " stage " << c.stage;
    EXPECT_EQ(flow_state.step3, 3);
  }
}

TEST_F(ScreensFixture, ABonusStageSkipsTheMapTheVersusScreenAndTheStageLoad) {
  stage_state.bonus_stage = 1;
  flow_state.step0 = 1;
  flow_state.step1 = 2;
  flow_state.step2 = 1;
  one_player_step();  // the map: passed over
  EXPECT_EQ(flow_state.step2, 2);
  // A pool that is still full shows that nothing was spawned on the way through, since each
  // spawned mark would take a slot.
  EXPECT_EQ(effect_slots.free_count, kEffectWorks);  // no map marks
}

TEST_F(ScreensFixture, TheMapMarksBeatenOpponentsAndPositionTenAlsoCharacterEight) {
  static const uint8_t kOrder[16] = {3, 4, 5, 6, 7, 0, 1, 2, 10, 11, 9, 8, 16, 16, 16, 16};
  // Both lists start equal. A beaten opponent is then -1 in stage_list only, so who it was has to
  // be read from the same position of stage_list2: 3 at position 0, 9 at position 10.
  for (int i = 0; i < 16; ++i) stage_state.stage_list[i] = stage_state.stage_list2[i] = kOrder[i];
  stage_state.stage_list[0] = -1;
  stage_state.stage_list[10] = -1;
  map_marks_spawn();
  // The character marks, highest slot first: positions 0 and 10, then 8.
  std::vector<int> marks;
  // Spawning fills the pool from the top, so walking down from the highest slot gives the marks in
  // the order they were made. The routine and kind pick out the character marks from anything else
  // in the pool.
  for (int i = kEffectWorks - 1; i >= 0; --i) {
    const WorkRecord& w = effect_slots.works[i];
    if (w.active && w.routine_no == kBeatenMarkRoutine && w.kind == kBeatenMarkKind) marks.push_back(w.sub_index);
  }
  EXPECT_EQ(marks, (std::vector<int>{3, 9, 8}));
}

TEST_F(ScreensFixture, ScreenTimingsOfTheBannerTheQuoteTheVoiceAndTheEnd) {
  // The challenger banner: flips every 8 frames, fades after 180.
  flow_state.step1 = 6;
  // The first call only sets the banner up: it loads the timer and moves step2 to 1, where the
  // loop below begins to count.
  challenger_run();
  EXPECT_EQ(flow_state.timer2, 180);
  int frames = 0;
  // The limit of 1000 turns a banner that never ends into a failed check instead of a test that
  // hangs.
  while (flow_state.step2 == 1 && frames < 1000) {
    challenger_run();
    ++frames;
  }
  EXPECT_EQ(frames, 180);
  // One flip in every 8 frames makes 179 / 8 = 22 whole flips over the banner's 180 frames.
  EXPECT_EQ(flow_state.timer4, 179 / 8);
  // The link result: a continuing side's voice waits 96 frames.
  SetUp();
  game_state.link_game = 1;
  game_state.waiting_side = 0;
  player_works[0].entry_kind = 1;
  round_end.loser_char = 2;
  flow_state.step2 = 7;
  link_result_run();
  EXPECT_EQ(flow_state.timer3, 96);
  EXPECT_EQ(sound_requests.code, kContinueVoices[2]);
  // The end of the game: 150 frames once the game-over effect has ended.
  SetUp();
  flow_state.step2 = 2;
  stage_state.game_over_phase = 2;
  game_end_run();
  EXPECT_EQ(flow_state.timer3, 150);
  EXPECT_EQ(flow_state.step2, 3);
}

TEST_F(ScreensFixture, TheContinueAnswersByJoinChallengerOrNobody) {
  struct Case {
    uint8_t loser_chr, entry_kind, join_request;
    uint16_t step1, step2;
    int32_t sound;
  };
  // With no answer the flow goes to step 5 with sound 64 plus the loser's character: 67 for 3, 69
  // for 5. A side that continues stays in step 4 and moves to 8 with its voice. A challenger leads
  // to step 6, entered at 2, without a sound.
  const Case cases[] = {
      {3, 0, 0, 5, 0, 67}, {5, 0, 0, 5, 0, 69}, {5, 1, 0, 4, 8, 112 + 0}, {3, 0, 2, 6, 2, -1},
  };
  for (const Case& c : cases) {
    SetUp();
    flow_state.step1 = 4;
    flow_state.step2 = 7;
    round_end.loser_char = c.loser_chr;
    game_state.waiting_side = 0;
    player_works[0].entry_kind = c.entry_kind;
    stage_state.joined_sides = c.join_request;
    // The code starts at -1, so a case that requests no sound can be told from one that does.
    sound_requests = SoundRequests{0, -1, 0};
    continue_step_run();
    EXPECT_EQ(flow_state.step1, c.step1) << int(c.loser_chr);
    EXPECT_EQ(flow_state.step2, c.step2) << int(c.loser_chr);
    const int32_t voice = c.entry_kind ? kContinueVoices[c.loser_chr] : c.sound;
    EXPECT_EQ(sound_requests.code, voice) << int(c.loser_chr);
  }
  // A challenger during the winner's quote: the loser is out at once.
  SetUp();
  flow_state.step1 = 4;
  flow_state.step2 = 3;
  // The quote still has 200 frames to run, so leaving it now can only be the challenger's doing.
  flow_state.timer3 = 200;
  round_end.loser_side = 0;
  player_works[0].in_play = 2;
  stage_state.joined_sides = 2;
  continue_step_run();
  EXPECT_EQ(flow_state.step1, 6);
  EXPECT_EQ(flow_state.step2, 2);
  EXPECT_EQ(player_works[0].in_play, 0);
  EXPECT_EQ(game_state.waiting_side, 1);
}

TEST(DamsonAttract, TheDemoChoiceStagesAndRecordedInput) {
  // Counts how often each demo number from 0 to 8 stands in the choice table, which sets how often
  // it comes up: 3 stands there three times, 4, 5 and 6 once each.
  int counts[9] = {};
  for (uint8_t d : kDemoChoice) ++counts[d];
  EXPECT_EQ(counts[3], 3);
  for (int d : {4, 5, 6}) EXPECT_EQ(counts[d], 1);
  EXPECT_EQ(kStageByDemo[3], 7);
  EXPECT_EQ(kStageByDemo[8], 9);
  // Every stream ends with its mark; read past it nothing more comes.
  for (int d = 0; d < kDemos; ++d) {
    for (int s = 0; s < 2; ++s) {
      const DemoStream& st = kDemoStreams[d][s];
      ASSERT_GT(st.count, 1u);
      // The pairs lie flat in one array, pair n at 2n, so this is the first value of the last
      // pair. A -1 there is the end mark.
      EXPECT_EQ(st.pairs[2 * (st.count - 1)], -1) << d << " " << s;
    }
  }
  demo_input_start(8);
  for (int i = 0; i < 20000; ++i) demo_input_step();
  // After 20000 steps the index still rests on the end mark, not beyond it, so a demo that
  // outlasts its recording does not read past the array.
  EXPECT_EQ(demo_input.pair[0], kDemoStreams[8][0].count - 1);
  EXPECT_EQ(player_works[0].pad_pressed, 0);
}

}  // namespace

namespace {

// Compares the random state after a frame with that after a single rand8 from the same start, so a
// draw added to or dropped from the attract's frame fails for each of the three states.
TEST(DamsonAttract, EveryFrameDrawsOneRandomNumberAndStartUnarmedAsksForAReset) {
  flow_state = FlowState{};
  flow_state.step0 = 3;  // the still image, counting
  flow_state.step1 = 1;
  flow_state.timer2 = 100;
  attract.start_armed = 0;
  draw_buffers_init();
  for (uint16_t state : {0x0001, 0x1234, 0xbeef}) {
    game_state.rand_state = state;
    rand8();
    const uint16_t after_one = game_state.rand_state;
    game_state.rand_state = state;
    attract_frame();
    EXPECT_EQ(game_state.rand_state, after_one) << state;
  }
  // A request left over from before would satisfy the check below, so it is cleared first and
  // again at the end.
  ClearResetRequest();
  pad_states[0].pressed = 0x0800;
  attract_frame();
  // The pad words are shared with the other tests; a START left standing would reach the next one.
  pad_states[0].pressed = 0;
  EXPECT_NE(GetResetRequest(), 0);
  EXPECT_EQ(flow_state.step0, 3);
  ClearResetRequest();
}

}  // namespace

namespace {

// START while armed: the start confirmation (request 6) answers a frame
// later. Nothing chosen (-1) carries on armed where the attract was; a
// choice from the title's press-start phase starts the title flow, and
// from the demonstration's part restarts the attract on the press-start
// title.
TEST(DamsonAttract, ArmedStartFollowsTheStartConfirmationsAnswer) {
  struct Case {
    const char* what;
    uint16_t step0, step1, timer2;
    int32_t answer;  // StartModeRequest a frame after START
    // The task that slot 0 is restarted with; null means that the attract carries on and no
    // restart may be seen.
    GameTaskEntry entry;
    uint8_t press_start;
  };
  const Case cases[] = {
      {"nothing chosen", 3, 1, 100, -1, nullptr, 0},
      {"the press-start phase", 1, 4, 100, 3, title_flow_task, 0},
      {"the demonstration's part", 3, 1, 100, 3, demo_task, 1},
  };
  for (const Case& c : cases) {
    flow_state = FlowState{};
    flow_state.step0 = c.step0;
    flow_state.step1 = c.step1;
    flow_state.timer2 = c.timer2;
    attract.start_armed = 1;
    attract.press_start = 0;
    title_phase = 1;
    ClearResetRequest();
    draw_buffers_init();
    GameTaskEntry restarted = nullptr;
    uint8_t press_start = 0;
    bool left = false;
    // The attract runs as game task 0 because a restart is only visible in a task slot. START
    // comes on frame 2, and the hook plays the confirmation's part by writing the answer on frame
    // 3.
    damsontest::RunFrames(
        [] {
          for (;;) {
            attract_frame();
            gtask_wait(1);
          }
        },
        100, {{2, 0x0800}},
        [&](int f) {
          if (f == 3) StartModeRequest = c.answer;
          const GameTaskSlot& slot = game_tasks.slots[0];
          // Only the first restart is kept, together with press_start at that moment, since the
          // frames after it could change both.
          if (!left && slot.state == GameTaskSlot::kRestart) {
            left = true;
            restarted = slot.entry.get();
            press_start = attract.press_start;
          }
        });
    EXPECT_EQ(restarted, c.entry) << c.what;
    EXPECT_EQ(press_start, c.press_start) << c.what;
    // Armed, START goes through the confirmation and must not ask for a reset, as it does in the
    // unarmed test above.
    EXPECT_EQ(GetResetRequest(), 0) << c.what;
    if (c.entry == nullptr) {
      EXPECT_EQ(attract.start_armed, 1) << c.what;
      EXPECT_EQ(flow_state.step0, c.step0) << c.what;
    }
    // Back to -1, the value for nothing chosen, so the next case does not start with this one's
    // answer.
    StartModeRequest = -1;
  }
  attract.press_start = 0;
  title_phase = 0;
}

}  // namespace
