// The works' core: the pools and their releases, animation, culling and the
// draw lists, the facing-relative pad words, the random generator, the
// effect manager's and the general works' dispatch, spawn lists and the
// text sprites' writers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/work/random.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/work/work_record.h"

namespace {

// Checks the works' core by calling its functions on the shared globals and reading those globals
// back. The fixture resets the game, stage and settings state and the pools before a test, so a
// test starts from free slots and fills in works by hand. Several functions take no argument and
// act on a current work or effect, which has to be set first with set_cur_work or set_cur_effect.
// Drawing is followed no further than the draw lists and the text sprite entries. Reports land in
// this vector, at namespace scope because the sink is a lambda without captures.
std::vector<std::string> diagnostics;

// Resets only what the constructor names. The layers' scroll, the version words, the draw counter
// and the text sprites lie outside it, so the tests that change those put them back themselves.
// The destructor also drops the current work and effect, so that no later test acts on a pointer
// left from this one.
struct WorksFixture : ::testing::Test {
  WorksFixture() {
    diagnostics.clear();
    SetDiagnosticSink([](const char* text) { diagnostics.emplace_back(text); });
    game_state = GameState{};
    stage_state = StageState{};
    game_settings = GameSettings{};
    obj_pools_init();
  }
  ~WorksFixture() override {
    SetDiagnosticSink(nullptr);
    obj_pools_init();
    set_cur_effect(nullptr);
    set_cur_work(nullptr);
  }
};

// Each pool: its size, the draw kind its works get and its free count.
TEST_F(WorksFixture, EveryPoolStartsFreeWithItsDrawKindAndTakesFromTheBack) {
  // One row sets a literal size and the draw kind constant beside what the pools really hold. The
  // live values are read while the table is built, so it has to come before the allocations below.
  struct Pool {
    const char* name;
    int size;
    uint8_t draw_kind;
    uint8_t draw_kind_of_first;
    int free;
  };
  const Pool pools[] = {{"general", 16, kDrawGeneral, general_works[0].draw_kind, pool_free.general},
                        {"shots", 8, kDrawShot, shot_works[0].draw_kind, pool_free.shots},
                        {"single A", 1, kDrawSingle, single_works[0].draw_kind, 1},
                        {"single B", 1, kDrawSingle, single_works[1].draw_kind, 1},
                        {"effects", 86, kDrawEffect, effect_slots.works[0].draw_kind, effect_slots.free_count},
                        {"auxiliary", 20, kDrawAux, aux_works[0].draw_kind, pool_free.aux},
                        {"small", 16, kDrawSmall, small_works[0].draw_kind, pool_free.small}};
  // The numbers are written out so that a changed constant fails too, not just a record that
  // disagrees with its constant.
  const uint8_t kinds[] = {6, 4, 12, 12, 8, 10, 16};
  for (size_t i = 0; i < std::size(pools); ++i) {
    EXPECT_EQ(pools[i].draw_kind, kinds[i]) << pools[i].name;
    EXPECT_EQ(pools[i].draw_kind_of_first, kinds[i]) << pools[i].name;
    EXPECT_EQ(pools[i].free, pools[i].size) << pools[i].name;
  }
  EXPECT_EQ(obj_alloc16(), &general_works[15]);
  EXPECT_EQ(shot_alloc(), &shot_works[7]);
  EXPECT_EQ(aux_alloc(), &aux_works[19]);
  EXPECT_EQ(small_alloc(), &small_works[15]);
  // The slot search runs from the back, so with nothing active the last index, 85 of 86, comes
  // first.
  EXPECT_EQ(eff_alloc(), &effect_slots.works[85]);
  // Nothing marks a slot but its caller: the same slot comes again, and the
  // count goes down each time.
  EXPECT_EQ(eff_alloc(), &effect_slots.works[85]);
  // 86 free less the two calls above, although both returned the same slot.
  EXPECT_EQ(effect_slots.free_count, 84);
}

TEST_F(WorksFixture, AFullPoolAnswersNullWithoutCountingAndAFreedSlotIsTheNextTaken) {
  for (int i = 0; i < kEffectWorks; ++i) {
    WorkRecord* w = eff_alloc();
    ASSERT_NE(w, nullptr) << i;
    // The caller has to mark the slot active. Without this each call would return slot 85 again
    // and the pool would never fill.
    w->active = 1;
  }
  EXPECT_EQ(effect_slots.free_count, 0);
  EXPECT_EQ(eff_alloc(), nullptr);
  EXPECT_EQ(eff_alloc_front(), nullptr);
  EXPECT_EQ(effect_slots.free_count, 0);
  // Slot 40 becomes the one inactive work of the pool, so the next allocation has no other choice.
  // The values set here tell which fields a release zeroes and which it leaves.
  WorkRecord& w = effect_slots.works[40];
  w.x = 0x123456;
  w.vx = 77;
  w.routine_no = 22;
  w.layer = 3;
  eff_free(&w);
  EXPECT_EQ(effect_slots.free_count, 1);
  // The release keeps the draw kind, position and velocity.
  EXPECT_EQ(w.active, 0);
  EXPECT_EQ(w.routine_no, 0);
  EXPECT_EQ(w.layer, 0);
  EXPECT_EQ(w.draw_kind, kDrawEffect);
  EXPECT_EQ(w.x, 0x123456);
  EXPECT_EQ(w.vx, 77);
  EXPECT_EQ(eff_alloc(), &w);
}

TEST_F(WorksFixture, ThePoolsResetLeavesTheSidesRegionAndTheVersionWordsAreEachSidesOwn) {
  // The colour and character belong to the side and must outlive a pool reset, while the active
  // flag inside the same PlayerWork is cleared.
  player_works[1].colour = 1;
  player_works[1].character = 9;
  player_works[0].work.active = 1;
  obj_pools_init();
  EXPECT_EQ(player_works[0].work.active, 0);
  EXPECT_EQ(player_works[1].colour, 1);
  EXPECT_EQ(player_works[1].character, 9);

  // The two words differ, so reading the wrong side's word cannot pass. The sides are set by hand
  // just below because the lookup goes by the current work's side.
  version_selection[0] = 2;
  version_selection[1] = 1;
  player_works[0].side = 0;
  player_works[1].side = 1;
  set_cur_work(&player_works[1].work);
  EXPECT_EQ(PlayerVersion(), 1u);
  set_cur_work(&player_works[0].work);
  EXPECT_EQ(PlayerVersion(), 2u);
  // An effect's owner: a fighter gives its side's word, anything else the
  // effects' version, reported once.
  game_settings.effect_version = 0;
  WorkRecord& e = effect_slots.works[3];
  set_cur_effect(&e);
  e.owner = &player_works[1].work;
  EXPECT_EQ(PlayerVersionOfOwner(), 1u);
  diagnostics.clear();
  // Null and a work that is no fighter both fall back to the effects' version. That is 0 here
  // while the sides' words are 2 and 1, so the 0 cannot have come from a side. The general work
  // comes twice to show that a repeat adds no further report.
  for (WorkRecord* owner : {static_cast<WorkRecord*>(nullptr), &general_works[2], &general_works[2]}) {
    e.owner = owner;
    EXPECT_EQ(PlayerVersionOfOwner(), 0u);
  }
  EXPECT_LE(diagnostics.size(), 1u);
  version_selection[0] = version_selection[1] = 0;
}

// Four frames: a loop of frames 1-3 (frame 3's attribute negative, jump -2).
const FighterFrame kFrames[] = {{1, 0, 10, 0, {}}, {1, 0, 11, 0, {}}, {2, 0, 12, 0, {}}, {1, -1, 13, -2, {}}};

TEST_F(WorksFixture, AnimationStepsOnAtTimerOneLoopsByItsJumpAndWrapsAtZero) {
  WorkRecord& w = player_works[0].work;
  set_cur_work(&w);
  w.frame_ptr = reinterpret_cast<const uint8_t*>(&kFrames[0]);
  // With the timer at 1 the first step already leaves frame 0, so pattern 10 never shows. Frame 2
  // lasts two steps and gives 12 twice. From frame 3 the jump of -2 leads to frame 1, so the cycle
  // is 11, 12, 12, 13, and nine steps are two cycles and one more 11.
  w.frame_timer = 1;
  std::vector<int> patterns;
  for (int i = 0; i < 9; ++i) {
    anim_step();
    patterns.push_back(w.pattern);
  }
  EXPECT_EQ(patterns, (std::vector<int>{11, 12, 12, 13, 11, 12, 12, 13, 11}));
  // Timer 0: it wraps and the frame stays for 65535 more steps.
  w.frame_timer = 0;
  anim_step();
  EXPECT_EQ(w.frame_timer, 65535);
  EXPECT_EQ(w.pattern, 11);
}

TEST_F(WorksFixture, TheCullingWindowAndTheListsEachDrawKindGoesTo) {
  // Works with camera 0 are measured against this scroll, so x 1000 is screen position 0. The
  // window runs from -128 to 512 with both ends inside: 872 and 1512 are visible, 871 and 1513 are
  // not.
  bg_layers[0].scroll_x = 1000;
  struct Case {
    int16_t x;
    uint8_t draw_kind, layer;
    bool visible;
    int effects, back, shots;
  };
  // Visible and listed are separate results. An effect on layer 8 is marked visible but goes to no
  // list, and the auxiliary and single kinds are not even marked, although they stand inside the
  // window.
  const Case cases[] = {
      {1000 - 128, kDrawEffect, 2, true, 1, 0, 0},  {1000 + 512, kDrawEffect, 2, true, 1, 0, 0},
      {1000 + 513, kDrawEffect, 2, false, 0, 0, 0}, {1000 - 129, kDrawEffect, 2, false, 0, 0, 0},
      {1000, kDrawEffect, 8, true, 0, 0, 0},         {1000, kDrawGeneral, 1, true, 0, 1, 0},
      {1000, kDrawShot, 0, true, 0, 0, 1},           {1000, kDrawAux, 0, false, 0, 0, 0},
      {1000, kDrawSingle, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The counts add up from call to call, so each case needs empty lists.
    draw_lists_clear();
    WorkRecord w{};
    w.draw_kind = c.draw_kind;
    w.layer = c.layer;
    w.camera = 0;
    w.set_x_int(c.x);
    obj_cull_draw(&w);
    int effects = 0;
    for (uint8_t n : draw_lists.effect_counts) effects += n;
    EXPECT_EQ(w.visible != 0, c.visible) << c.x << " kind " << int(c.draw_kind);
    EXPECT_EQ(effects, c.effects) << c.x << " kind " << int(c.draw_kind);
    EXPECT_EQ(draw_lists.back_counts[0] + draw_lists.back_counts[1], c.back) << int(c.draw_kind);
    EXPECT_EQ(draw_lists.shot_count, c.shots) << int(c.draw_kind);
  }
  // A screen-fixed work's camera is 0 whatever the layers' cameras.
  WorkRecord fixed{};
  fixed.draw_kind = kDrawEffect;
  fixed.camera = 255;
  // Measured against layer 0's scroll of 1000 this would be -700, far outside the window, so being
  // visible shows that the scroll was not used.
  fixed.set_x_int(300);
  obj_cull_draw(&fixed);
  EXPECT_EQ(fixed.visible, 1);
  // 85 works a layer: the 86th is marked visible but not listed.
  draw_lists_clear();
  for (WorkRecord& w : effect_slots.works) {
    w.layer = 4;
    w.camera = 255;
    w.set_x_int(100);
    eff_draw(&w);
  }
  EXPECT_EQ(draw_lists.effect_counts[4], 85);
  // Works are listed in the order they are drawn, so the last place, 84, holds work 84, and work
  // 85 finds the list full.
  EXPECT_EQ(draw_lists.effects[4][84].get(), &effect_slots.works[84]);
  EXPECT_EQ(effect_slots.works[85].visible, 1);
  // The fixture does not reset the layers, so a scroll left here would shift the culling of later
  // tests.
  bg_layers[0].scroll_x = 0;
}

TEST_F(WorksFixture, SwappedPadWordsExchangeLeftAndRightAndKeepOnlyMovesAndAttacks) {
  // Bits 0x8000 and 0x2000 trade places, 0x1000, 0x4000 and 0x00FC pass unchanged, and 0x0F03 is
  // dropped. So 0xFFFF becomes 0xF0FC, and 0xA000, with both traded bits set, stays as it is.
  const std::pair<uint16_t, uint16_t> cases[] = {
      {0xA000, 0xA000}, {0x0800, 0}, {0x0100, 0}, {0x8000, 0x2000}, {0x2000, 0x8000},
      {0x1000, 0x1000}, {0x4000, 0x4000}, {0x00FC, 0x00FC}, {0xFFFF, 0xF0FC}, {0x0003, 0}};
  for (const auto& [pad, swapped] : cases) EXPECT_EQ(pad_swap_lr(pad), swapped) << std::hex << pad;
  // The side on the right gets its words swapped; equal places swap neither.
  struct Case {
    int16_t x0, x1;
    bool swap0, swap1;
  };
  // The side with the lower x is the one swapped: 100 against 200 swaps side 0, 300 against 200
  // swaps side 1.
  for (const Case& c : {Case{100, 200, true, false}, Case{300, 200, false, true}, Case{150, 150, false, false}}) {
    for (int side = 0; side < 2; ++side) {
      player_works[side].pad_held = 0x8000;
      // 0x0800 is a bit the swap drops. It comes out as 0 on a swapped side but stays 0x0800 on
      // the other, so an unswapped word is copied whole and not filtered.
      player_works[side].pad_prev = 0x0800;
    }
    player_works[0].work.set_x_int(c.x0);
    player_works[1].work.set_x_int(c.x1);
    input_facing_adjust();
    EXPECT_EQ(player_works[0].pad_held_rel, c.swap0 ? 0x2000 : 0x8000) << c.x0 << " " << c.x1;
    EXPECT_EQ(player_works[1].pad_held_rel, c.swap1 ? 0x2000 : 0x8000) << c.x0 << " " << c.x1;
    EXPECT_EQ(player_works[0].pad_prev_rel, c.swap0 ? 0 : 0x0800);
  }
}

TEST_F(WorksFixture, TheRandomGeneratorsSequenceAndItsCountedDraws) {
  game_state.rand_state = 451;
  // The wanted values follow one rule: the new high byte is that of the state times 3, the new low
  // byte is the old low byte plus that high byte, modulo 256, and the low byte is the result. From
  // 451 (0x01C3), times 3 is 0x0549, and 0xC3 + 5 = 0xC8, so the state is 0x05C8 and the draw 200.
  const uint8_t want[] = {200, 217, 14, 173};
  const uint16_t states[] = {0x05C8, 0x11D9, 0x350E, 0x9FAD};
  random_draws = RandomDraws{1, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rand8(), want[i]) << i;
    EXPECT_EQ(game_state.rand_state, states[i]) << i;
  }
  EXPECT_EQ(random_draws.count, 4u);
  random_draws = RandomDraws{};
  // Zero is a fixed point: a state of 0 yields 0 for good, so a seed must not be 0.
  game_state.rand_state = 0;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rand8(), 0);
  EXPECT_EQ(game_state.rand_state, 0);
}

// The routine byte's table: outside it the work is freed with one
// diagnostic; rows of other runners stay still under the manager.
TEST_F(WorksFixture, TheManagerStampsTheVersionRunsItsRowsAndFreesAWorkOutsideItsTable) {
  EXPECT_EQ(EffectRoutineTable.size(), 196u);
  // Counts the rows that do nothing under the manager, which leaves 81 of the 196 with a routine
  // of their own. Giving a row a routine changes this number.
  int none = 0;
  for (EffectRoutine r : EffectRoutineTable) none += r == eff_routine_none;
  EXPECT_EQ(none, 115);
  game_settings.effect_version = 2;
  WorkRecord& still = effect_slots.works[10];
  WorkRecord& bad = effect_slots.works[11];
  for (WorkRecord* w : {&still, &bad}) {
    w->active = 1;
    // Marking a work active by hand skips the allocator, so the count is lowered here too.
    // Otherwise the release of the bad work would lift it past the pool's size.
    --effect_slots.free_count;
  }
  still.routine_no = 41;
  // The first number past the table, whose last row is 195.
  bad.routine_no = 196;
  eff_run_all();
  // The version is stamped on a work even when its row does nothing.
  EXPECT_EQ(still.version, 2);
  EXPECT_EQ(still.active, 1);
  EXPECT_EQ(still.routine0, 0) << "routine 41 stays still under the manager";
  EXPECT_EQ(bad.active, 0);
  // Two slots were taken and one came back: 86 - 2 + 1 = 85.
  EXPECT_EQ(effect_slots.free_count, kEffectWorks - 1);
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_NE(diagnostics[0].find("196"), std::string::npos) << diagnostics[0];
  // The screens' runner runs routine 41 and stamps nothing.
  still.version = 0;
  const uint8_t runs = still.runs;
  eff_run_screen_routines();
  EXPECT_EQ(still.runs, runs + 1);
  EXPECT_EQ(still.version, 0);
}

TEST_F(WorksFixture, GeneralWorksAndStagesDispatchInsideTheirTablesOnly) {
  EXPECT_EQ(GeneralRoutineTable.size(), 13u);
  EXPECT_EQ(GeneralRoutineTable[8], obj_routine_none);
  WorkRecord& w = general_works[3];
  w.active = 1;
  w.routine_no = 13;
  // Keeps the count in step with the slot taken by hand, so that the release brings it back to
  // exactly kGeneralWorks.
  --pool_free.general;
  obj16_run();
  EXPECT_EQ(w.active, 0);
  EXPECT_EQ(pool_free.general, kGeneralWorks);
  EXPECT_EQ(diagnostics.size(), 1u);
  EXPECT_EQ(StageRoutineTable.size(), 16u);
  // One stage below the table, the first past its 16 rows and one far past. None of them may take
  // a work from a pool.
  for (int16_t stage : {-1, 16, 200}) {
    stage_state.stage = stage;
    stage_routine_run();
  }
  EXPECT_EQ(effect_slots.free_count, kEffectWorks);
  EXPECT_EQ(pool_free.general, kGeneralWorks);
}

TEST_F(WorksFixture, ASpawnListFillsEachPoolsWorkAndStopsWhenOneRunsOut) {
  // A record's fields are the pool, kind, routine, sub index, camera, variant, depth, x and y. The
  // list has no closing record: kSpawnEnd, set in the kind of the last one, ends it.
  const SpawnRecord list[] = {{kSpawnEffect, 3, 22, 1, 255, 2, -5, 100, 40},
                              {kSpawnGeneral, 1, 8, 0, 0, 0, 0, 200, 50},
                              {kSpawnAux, kSpawnEnd | 2, 5, 0, 1, 0, 0, 300, 60}};
  // The result is the last work filled, untyped because the pools hold different record types.
  void* last = obj_spawn_list(list);
  const WorkRecord& e = effect_slots.works[85];
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.kind, 3);
  EXPECT_EQ(e.routine_no, 22);
  EXPECT_EQ(e.sub_index, 1);
  EXPECT_EQ(e.camera, 255);
  EXPECT_EQ(e.variant, 2);
  EXPECT_EQ(e.depth, -5);
  EXPECT_EQ(e.x_int(), 100);
  EXPECT_EQ(e.y_int(), 40);
  EXPECT_EQ(general_works[15].active, 1);
  EXPECT_EQ(general_works[15].x_int(), 200);
  EXPECT_EQ(last, static_cast<void*>(&aux_works[19]));
  // The mask takes off the end flag, which shares the byte with the kind.
  EXPECT_EQ(aux_works[19].kind & 0x7F, 2);
  // The third record finds its pool full: null, the first two stay.
  obj_pools_init();
  // Both the active flags and the count are set, so the pool is full by either measure.
  for (AuxWork& a : aux_works) a.active = 1;
  pool_free.aux = 0;
  // A failed list is not undone: works spawned before the failure stay active, and the caller gets
  // only the null.
  EXPECT_EQ(obj_spawn_list(list), nullptr);
  EXPECT_EQ(effect_slots.works[85].active, 1);
  EXPECT_EQ(general_works[15].active, 1);
}

// The text sprites' writers.
const TextSprite& Entry(int i) { return text_layer.sprites[i]; }

TEST_F(WorksFixture, NumbersBlankTheirLeadingZerosAndNoWriterPassesTheLastEntry) {
  text_sprites_clear();
  struct Case {
    int32_t digits;
    uint32_t value;
    std::vector<int> codes;
  };
  // Code 96 is the blank. Zeros are blanked only ahead of the first other digit, and the last
  // place is always written, so 0 shows one 0 and 1203 keeps its inner one. Too few places keep
  // the low digits (4567 in three gives 567), and a width of 12 is cut to 8, so 123456789 loses
  // its leading 1.
  const Case cases[] = {{4, 0, {96, 96, 96, 0}},
                        {4, 1203, {1, 2, 0, 3}},
                        {3, 4567, {5, 6, 7}},
                        {12, 123456789, {2, 3, 4, 5, 6, 7, 8, 9}},
                        {0, 5, {}}};
  for (const Case& c : cases) {
    text_sprites_clear();
    text_sprites_put_number(40, 100, 10, c.digits, c.value, 3);
    std::vector<int> codes;
    // A page of 0 marks an entry nobody wrote, so the first such entry ends the number. The bound
    // of 30 stops the loop if too much was written.
    for (int i = 10; i < 30 && Entry(i).page != 0; ++i) codes.push_back(Entry(i).code);
    EXPECT_EQ(codes, c.codes) << c.value;
    if (!c.codes.empty()) {
      EXPECT_EQ(Entry(11).x - Entry(10).x, 8);
    }
  }
  // Writers near the end stop at entry 599.
  text_sprites_clear();
  // Eight digits from entry 596 would reach 603, and the row of six below, from 597, would reach
  // 602.
  text_sprites_put_number(0, 100, 596, 8, 12345678, 3);
  const uint8_t row[] = {1, 2, 3, 4, 5, 6};
  const uint8_t palettes[] = {1, 1, 1, 1, 1, 1};
  text_sprites_put_row(0, 100, 597, 28, row, palettes, 6, 8);
  const uint8_t line[] = {250, 10, 60, 'A', 'B', 'C', 'D', 0xFF};
  text_line_put(line, 1, 28, 3);
  EXPECT_NE(Entry(599).page, 0);
  // An empty list item writes nothing and the next item takes its slot.
  text_sprites_clear();
  // Four leading bytes, then the codes up to 255. Here the end follows at once, so the item has no
  // code.
  const uint8_t empty[] = {28, 8, 4, 0, 255};
  const uint8_t two[] = {28, 8, 4, 0, 1, 2, 255};
  const TextListItem a{0, 0, empty}, b{16, 0, two};
  const TextListItem* items[] = {&a, &b, nullptr};
  // The list starts at entry 50 and ends at the null pointer. Item b's codes 1 and 2 land in 50
  // and 51, as if item a were not there.
  text_sprites_put_list(TextList{50, 0, 0, items});
  EXPECT_EQ(Entry(50).code, 1);
  EXPECT_EQ(Entry(51).code, 2);
  EXPECT_EQ(Entry(52).page, 0);
  text_sprites_clear();
}

TEST_F(WorksFixture, ATextLineRisesUnseenBelow48AndItsControlsStepAndBreak) {
  text_sprites_clear();
  // "A B", an 11-pixel step, then the next line at (20, 70) with "C".
  static uint8_t record[] = {30, 5, 60, 'A', 32, 'B', 0xD0, 0xD1, 20, 70, 'C', 0xFF};
  text_line_put(record, 1, 28, 4);
  EXPECT_EQ(Entry(30).code, 'A' + 64);
  EXPECT_EQ(Entry(31).code, 'B' + 64);
  // The space takes up width but no entry: B is the very next entry, yet stands 22 pixels from A.
  EXPECT_EQ(Entry(31).x - Entry(30).x, 22);
  EXPECT_EQ(Entry(32).code, 'C' + 64);
  // 0xD1 takes the two bytes after it as the new position, so C starts at x 20 whatever the step
  // before it did.
  EXPECT_EQ(Entry(32).x, 20);
  EXPECT_EQ(Entry(33).page, 0);

  text_sprites_clear();
  WorkRecord& w = effect_slots.works[0];
  w.active = 1;
  w.routine_no = 116;
  w.set_y_int(40);
  // The routine finds its record through a 32-bit address kept in the work's raw routine area, so
  // the address is copied in as four bytes.
  uint32_t raw = pf::Ptr32<uint8_t>(record).raw();
  std::memcpy(w.routine_area + kLineRecord, &raw, 4);
  text_lines_running = 1;
  int first_seen = -1;
  // The line starts at y 40 and writes no entry until it has reached 48. The 40 frames only bound
  // the wait: a line that never shows leaves first_seen at -1 and fails the check below.
  for (int frame = 0; frame < 40 && first_seen < 0; ++frame) {
    eff_run_selected_routines();
    if (Entry(30).page != 0) first_seen = w.y_int();
  }
  EXPECT_EQ(first_seen, 48);
  EXPECT_EQ(w.layer, 1);
  EXPECT_EQ(Entry(30).attr & 0x3F, 13) << "the countdown is the line's palette";
  text_sprites_clear();
}

}  // namespace

// The portrait row commits the palette banks only when the fighter or its
// colour differs from the last one shown on that side.
TEST_F(WorksFixture, APortraitCommitsThePaletteOnlyForANewFighterOrColour) {
  struct Show {
    uint8_t character, colour;
    bool commits;
  };
  // The rows depend on their order, as each is compared with the one shown before it: the first
  // fighter, a repeat, a new colour, a new fighter in the same colour, and a repeat again.
  const Show kShows[] = {{3, 0, true}, {3, 0, false}, {3, 1, true}, {5, 1, true}, {5, 1, false}};
  WorkRecord& w = effect_slots.works[20];
  w = WorkRecord{};
  w.active = 1;
  w.routine_no = 176;
  w.kind = 0;
  w.variant = 1;
  set_cur_effect(&w);
  eff_routine176_run();  // its start: on to the show, nothing shown yet
  ASSERT_EQ(w.routine0, 1);
  for (const Show& s : kShows) {
    player_works[0].character = s.character;
    player_works[0].colour = s.colour;
    // A commit copies the source to the output, so 0x1234 in the output proves that one happened.
    // Both are set again for each row, or the value left by an earlier commit would pass for a new
    // one.
    palettes.output.colours[0] = 0x7C1F;  // a colour no commit leaves there
    palettes.source.colours[0] = 0x1234;
    eff_routine176_run();
    EXPECT_EQ(palettes.output.colours[0] == 0x1234, s.commits)
        << "fighter " << int(s.character) << " colour " << int(s.colour);
    EXPECT_EQ(w.routine0, 1);
  }
}

// A picked picture with bit 4 of its kind clear only moves its state on.
TEST_F(WorksFixture, APickWithoutItsKindBitOnlyMovesOn) {
  for (uint8_t kind : {0x00, 0x01, 0x10, 0x11}) {
    WorkRecord& w = effect_slots.works[21];
    w = WorkRecord{};
    w.active = 1;
    w.routine_no = 179;
    w.kind = kind;
    w.variant = 1;
    // A facing the routine does not produce in this test, so an untouched field can be told from
    // one set to 0 or 1.
    w.facing = 7;
    WorkRecord before = w;
    set_cur_effect(&w);
    eff_routine179_run();
    EXPECT_EQ(w.routine0, 1) << int(kind);
    EXPECT_EQ(w.layer, 5) << int(kind);
    if ((kind & 0x10) == 0) {
      // The snapshot gets the two changes that are expected, the state and the layer. After that
      // the whole record has to match, which catches a write to any other field.
      before.routine0 = 1;
      before.layer = 5;
      EXPECT_EQ(std::memcmp(&before, &w, sizeof w), 0) << "kind " << int(kind) << " changed more than its state";
    } else {
      // With bit 4 set, bit 0 picks the facing in reverse: kind 0x10 gives 1 and 0x11 gives 0.
      EXPECT_EQ(w.facing, 1 - (kind & 1));
      EXPECT_NE(w.sprite_bank, before.sprite_bank) << "the effects bank is taken";
    }
  }
}
