// The program's reset with the display memory, the stage preparation with
// its opening frames, and the play frame, on a work-RAM fixture with
// logging neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/placement.h"
#include "titles/cedar/tests/fake_neighbours.h"

namespace {

using coretest::Called;
using coretest::Calls;
using coretest::Hook;
using Log = std::vector<std::string>;

// The pool routines log one letter each into the same list as the faked neighbours, so a single
// comparison shows where the pool A and pool E passes fall among the other steps.
void RoutineA() { Called("A"); }
void RoutineE() { Called("E"); }

// Gives each test reset memory with p_ as the address of the player-1 record, which is also stored
// as the current player record. Objects are added by the tests that need them.
class Play : public ::testing::Test {
 protected:
  // Some tests call this again inside a loop or halfway through, so that one case's frame cannot
  // leak into the next. The call is virtual: in a Prepare test it also installs that class's hooks
  // again.
  void SetUp() override {
    coretest::Reset();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    // No trigger list to load.
    wr16(cedar_wram(kWrTriggerState), 4);
  }
  // A direct object of pool p whose routine logs its pool.
  static void Direct(int p, CedarRoutine r) {
    // Takes slot 0 of the pool, so a second call for the same pool would overwrite the first
    // object. The own-routine byte makes the pass call the address stored in the record, and the
    // used count is set to match the one live slot.
    const uint32_t o = cedar_pool_object(p, 0);
    wr8(o + kObjState, kObjActive);
    wr8(o + kObjOwnRoutine, 1);
    wr32(o + kObjRoutine, cedar_routine_addr(r));
    wr8(cedar_wram(kCedarPools[p].used_count), 1);
  }
  uint32_t p_ = 0;
};

TEST_F(Play, ThePlayFrameRunsItsStepsInOrder) {
  Direct(kPoolA, RoutineA);
  Direct(kPoolE, RoutineE);
  wr8(cedar_wram(kWrFrameCounter), 9);
  wr8(cedar_wram(kWrVblankFlag), 1);
  const Log all = {"cedar_read_player_input", "cedar_player_routine_run2", "cedar_area_track",
                   "cedar_layers_refresh",    "cedar_player_pos_update",   "cedar_obj_run_f",
                   "A",                       "E",                         "cedar_obj_run_96",
                   "cedar_obj_run_g",         "cedar_sprite_table_build"};
  // The frame must add one to the counter (9 becomes 10), set the ring byte to 255 and clear the
  // vertical blank flag, which is why the flag was set to 1 beforehand.
  cedar_play_frame();
  EXPECT_EQ(Calls(), all);
  // The placement step ran: its record left the start state.
  EXPECT_NE(rd16(cedar_wram(kWrPlace + kPlaceState)), 0u);
  EXPECT_EQ(rd8(cedar_wram(kWrFrameCounter)), 10u);
  EXPECT_EQ(rd8(cedar_wram(kWrRingDrained)), 255u);
  EXPECT_EQ(rd8(cedar_wram(kWrVblankFlag)), 0u);
  // The object hold: pool E and pool G still run, the rest of the objects
  // not.
  Calls().clear();
  wr8(cedar_game_record(kGrObjectHold), 1);
  cedar_play_frame();
  // Against the full list, cedar_obj_run_f, the pool A routine and cedar_obj_run_96 drop out; the
  // order of the remaining steps is unchanged.
  EXPECT_EQ(Calls(), (Log{"cedar_read_player_input", "cedar_player_routine_run2",
                          "cedar_area_track", "cedar_layers_refresh", "cedar_player_pos_update", "E", "cedar_obj_run_g",
                          "cedar_sprite_table_build"}));
  // The stage end request: the pool-E pass alone.
  Calls().clear();
  // The object hold is still set here, so this also shows that the stage end request cuts the
  // frame shorter than the hold does: even the sprite table is not built.
  wr8(cedar_wram(kWrStageEnd), 1);
  cedar_play_frame();
  EXPECT_EQ(Calls(), (Log{"cedar_read_player_input", "E"}));
  // Three frames have run since the counter was 9, so the shortened frame is counted as well: 9,
  // 10, 11, 12.
  EXPECT_EQ(rd8(cedar_wram(kWrFrameCounter)), 12u);
}

// Both limits are strict. At y 1872 an x of 2600 stays, while at y 1873 an x of 2692 is raised to
// 2693; an x already at 2693 is unchanged.
TEST_F(Play, TheStageFiveGuardKeepsThePlayerRightOfX2693AboveY1872) {
  struct Case {
    uint16_t stage_area, x, y, after;
  };
  // The word is the stage plus 256 times the area, so 261 is stage 5, area 1. The last two cases,
  // 5 and 517, are areas 0 and 2 of the same stage, where the player is left alone.
  for (const Case& c : {Case{261, 2600, 1900, 2693}, Case{261, 2600, 1872, 2600}, Case{261, 2693, 1900, 2693},
                        Case{261, 2692, 1873, 2693}, Case{5, 2600, 1900, 2600}, Case{5 + 512, 2600, 1900, 2600}}) {
    SetUp();
    wr16(p_ + kPlStage, c.stage_area);
    wr16(p_ + kObjX + 2, c.x);
    wr16(p_ + kObjY + 2, c.y);
    cedar_play_frame();
    EXPECT_EQ(rd16(p_ + kObjX + 2), c.after) << c.stage_area << " " << c.x << "," << c.y;
  }
}

TEST_F(Play, TheStageResetClearsTheStageWorkAreaButOneByte) {
  // Each region gets its own non-zero filler, so a byte that was cleared can be told from one that
  // was skipped.
  std::memset(Mem(cedar_wram(kWrStageWork)), 0xee, kStageWorkBytes);
  // The fill runs past the kCedarTypeCountBytes that the reset clears. Byte 108 lies beyond them
  // and must still read 3 afterwards, which catches a clear that is too long.
  std::memset(Mem(cedar_wram(kCedarTypeCounts)), 3, 120);
  std::memset(Mem(cedar_wram(kWrGameRecord)), 0x77, 176);
  for (uint32_t at : {49112u, 49232u, 49233u, 50928u, 50929u, 50930u, 50932u, 50933u}) wr8(cedar_wram(at), 0x44);
  cedar_stage_state_reset();
  for (uint32_t i = 0; i < kStageWorkBytes; ++i) {
    // The loop index is an offset into the work area while kWrStageKeep is a work-RAM offset,
    // hence the sum before comparing. The kept byte must still hold the 0xee filler.
    if (kWrStageWork + i != kWrStageKeep) {
      ASSERT_EQ(rd8(cedar_wram(kWrStageWork + i)), 0u) << kWrStageWork + i;
    }
  }
  EXPECT_EQ(rd8(cedar_wram(kWrStageKeep)), 0xeeu);
  for (uint32_t t = 0; t < kCedarTypeCountBytes; ++t) ASSERT_EQ(rd8(cedar_type_count(int(t))), 0u);
  EXPECT_EQ(rd8(cedar_type_count(108)), 3u);
  for (uint32_t f = 0; f < 12; ++f) EXPECT_EQ(rd8(cedar_game_record(f)), 0u);
  // The record is cleared by single fields, not as one block: field 115 becomes 0 while its
  // neighbour 114 keeps the 0x77 filler.
  for (uint32_t f : {115u, 119u, 120u, 121u, 144u, 151u, 162u, 163u, 169u}) EXPECT_EQ(rd8(cedar_game_record(f)), 0u) << f;
  EXPECT_EQ(rd8(cedar_game_record(114)), 0x77u);
  for (uint32_t at : {49112u, 49232u, 49233u, 50928u, 50929u, 50930u, 50932u, 50933u}) EXPECT_EQ(rd8(cedar_wram(at)), 0u);
  EXPECT_EQ(rd32(cedar_wram(kWrBgShapes)), Addr(cedar_bg_shape_table));
  EXPECT_EQ(Calls(), (Log{"cedar_clear_sprite_tables", "cedar_obj_pools_init2", "cedar_shot_state_reset"}));
}

// The hook writes each load as "d0@d1 from offset", using the low words of the registers and the
// distance of a0 from the start of the stage's table. It holds a reference to the local list, so
// it must not run after this test returns.
TEST_F(Play, TheExtraPalettesOfStagesFiveAndNine) {
  std::vector<std::string> loads;
  Hook("cedar_pal_load_part0", [&loads] {
    const CedarCpuState& c = cedar_cpu;
    // A d0 of 31 occurs only in the stage 9 load, so it selects the table the offset is measured
    // from.
    loads.push_back(std::to_string(c.d0 & 0xffff) + "@" + std::to_string(c.d1 & 0xffff) + " from " +
                    std::to_string(c.a0 - Addr(c.d0 == 31 ? cedar_stage9_palettes : cedar_stage5_palettes)));
  });
  for (uint8_t stage : {0, 5, 9}) {
    loads.clear();
    Calls().clear();
    wr8(p_ + kPlStage, stage);
    cedar_stage_palettes_extra();
    if (stage == 5) {
      // The source moves on 32 bytes after each load with d0 at 1, which is the size of sixteen
      // two-byte colours: 0, 32, then 64.
      EXPECT_EQ(loads, (std::vector<std::string>{"1@4 from 0", "1@23 from 32", "2@26 from 64"}));
    }
    if (stage == 9) {
      EXPECT_EQ(loads, (std::vector<std::string>{"31@0 from 0"}));
      // The video control call has to come before the palette load, so it is checked as the first
      // entry of the log.
      EXPECT_EQ(Calls().front(), "cedar_video_ctrl_set");
    }
    if (stage == 0) {
      EXPECT_TRUE(Calls().empty());
    }
  }
}

// Stands in for the player's entry and samples the state once per prepared frame. Hooked
// neighbours still appear in Calls(), so the tests can check the order of calls and the samples
// together.
class Prepare : public Play {
 protected:
  // Restarts the entry count but does not empty messages_, preparing_ or actions_. A test that
  // prepares more than once and reads them would see the samples of all its runs.
  void SetUp() override {
    Play::SetUp();
    // The player's entry runs two frames.
    routine_calls_ = 0;
    // A non-zero kPlFlags keeps the entry running. The routine hook below clears it on the second
    // call, and that frame is still completed. The count goes on rising through the opening, so
    // the equality matches once per set-up.
    Hook("cedar_player_state_init", [this] {
      wr8(p_ + kPlFlags, 1);
      wr32(cedar_game_record(kGrActionRoutine), cedar_routine_addr(cedar_players::cedar_input_hands_off));
    });
    Hook("cedar_player_routine_run", [this] {
      if (++routine_calls_ == kEntryFrames) wr8(p_ + kPlFlags, 0);
    });
    Hook("cedar_msg_print_19", [this] { messages_.push_back(int(cedar_cpu.d0 & 0xffff)); });
    // The sprite table is built once per frame, so each vector gets one sample a frame: the entry
    // frames first, then the opening.
    Hook("cedar_sprite_table_build", [this] {
      preparing_.push_back(rd8(cedar_wram(kWrPreparing)));
      actions_.push_back(rd32(cedar_game_record(kGrActionRoutine)));
    });
    // Hands out slot 4 in a0 with 1 in the low word of d0, so a test knows beforehand which record
    // the placement will fill.
    Hook("cedar_obj_alloc_c", [] {
      cedar_cpu.a0 = cedar_pool_object(kPoolC, 4);
      set_w(cedar_cpu.d0, 1);
    });
  }
  // The frames between the opening message and its blank form.
  static int OpeningFrames() {
    // Counts table builds only while exactly one message has been printed, which leaves out the
    // entry frames before it and anything after the second message.
    int n = 0, messages = 0;
    for (const std::string& c : Calls()) {
      if (c == "cedar_msg_print_19") ++messages;
      if (messages == 1 && c == "cedar_sprite_table_build") ++n;
    }
    return n;
  }
  static constexpr int kEntryFrames = 2;
  int routine_calls_ = 0;
  std::vector<int> messages_;
  std::vector<uint8_t> preparing_;
  std::vector<uint32_t> actions_;
};

TEST_F(Prepare, ThePreparationRunsItsStepsTheEntryAndTheOpening) {
  wr8(p_ + kPlStage, 0);
  cedar_stage_prepare();
  // The first three calls are the ones cedar_stage_state_reset makes, so the stage state is
  // cleared before anything is loaded into it.
  const Log before_entry = {"cedar_clear_sprite_tables", "cedar_obj_pools_init2", "cedar_shot_state_reset",
                            "cedar_stage_scroll_init",   "cedar_player_state_apply", "cedar_table76_clear",
                            "cedar_stage_list_walk",     "cedar_stage_limits_load",  "cedar_scroll_setup",
                            "cedar_timer_reset",         "cedar_player_pos_update",  "cedar_obj_pools_init",
                            "cedar_hud_draw_scores",     "cedar_player_state_init"};
  const Log frame = {"cedar_player_routine_run", "cedar_player_pos_update",  "cedar_obj_run_g",
                     "cedar_area_track",         "cedar_layers_refresh",     "cedar_sprite_table_build",
                     "cedar_task_sleep_frame"};
  // Adds up to 451 calls: 14 before the entry, 2 frames of 7, a message, 60 frames of 7, then the
  // second message and a closing sleep.
  Log expected = before_entry;
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  expected.push_back("cedar_msg_print_19");
  for (int i = 0; i < 60; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  expected.insert(expected.end(), {"cedar_msg_print_19", "cedar_task_sleep_frame"});
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(messages_, (std::vector<int>{0, 128}));
  EXPECT_EQ(OpeningFrames(), 60);
  EXPECT_EQ(rd8(cedar_wram(kWrOpeningDone)), 1u);
  EXPECT_EQ(rd8(cedar_wram(kWrPreparing)), 0u);
  for (uint8_t b : preparing_) EXPECT_EQ(b, 255u);
  // The action routine set by the entry stays for the opening.
  for (uint32_t a : actions_) EXPECT_EQ(a, cedar_routine_addr(cedar_players::cedar_input_hands_off));
  EXPECT_EQ(rd32(cedar_game_record(kGrActionRoutine)), cedar_routine_addr(cedar_players::cedar_player_move));
  // 2 entry frames plus 60 opening frames; the sleep after the second message does not count as a
  // frame.
  EXPECT_EQ(rd16(cedar_wram(kWrFrameCounter)) & 0xff, 62u);
}

TEST_F(Prepare, StageNineOpensFor84FramesWithTheWalkIn) {
  wr8(p_ + kPlStage, 9);
  wr8(p_ + kPlArea, 1);
  wr8(cedar_wram(kWrStatusForm), 1);
  cedar_stage_prepare();
  EXPECT_EQ(OpeningFrames(), 84);
  EXPECT_EQ(rd16(cedar_wram(kWrStage)), 9u + 256u);
  // Here cedar_player_state_apply2 and cedar_hud_init take the place of the two calls seen in the
  // stage 0 preparation; the filter names all four, so a call to the wrong one would show.
  EXPECT_EQ(coretest::CallsOf({"cedar_player_state_apply", "cedar_player_state_apply2", "cedar_hud_init",
                               "cedar_hud_draw_scores"}),
            (Log{"cedar_player_state_apply2", "cedar_hud_init"}));
  // Skips the samples of the entry frames, which still hold the hands-off routine set by the hook.
  // The walk-in routine must be in place from the first opening frame.
  for (size_t i = kEntryFrames; i < actions_.size(); ++i) {
    EXPECT_EQ(actions_[i], cedar_routine_addr(cedar_players::cedar_player_auto_right)) << i;
  }
}

TEST_F(Prepare, AStartObjectRequestPlacesTheListsObjectInPoolC) {
  for (bool requested : {false, true}) {
    SCOPED_TRACE(requested);
    SetUp();
    wr8(cedar_wram(kWrInGame), 1);
    wr8(p_ + kPlStartObject, requested ? 255 : 0);
    const uint32_t o = cedar_pool_object(kPoolC, 4);
    wr8(o + kObjOwnRoutine, 1);
    cedar_stage_prepare();
    EXPECT_EQ(coretest::CallsOf({"cedar_obj_alloc_c"}).size(), requested ? 1u : 0u);
    // The request byte is used up by the preparation, so the same request cannot place a second
    // object next time.
    EXPECT_EQ(rd8(p_ + kPlStartObject), 0u);
    if (!requested) continue;
    // Its entry routine is the cue's start.
    cedartest::ExpectWaiting(o, 240, 208, 0, 0, 96, cedar_routine_addr(cedar_obj_cue_start));
    // A sleep of one frame follows the placement, before the opening.
    const Log& calls = Calls();
    const auto at = std::find(calls.begin(), calls.end(), "cedar_obj_alloc_c");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(*(at + 1), "cedar_task_sleep_frame");
  }
}

TEST_F(Prepare, TheTitleSequencesLastScreenRunsOneEntryFrameAndParksThePlayer) {
  // Replaces the fixture's hook and fills three words of the record, so that their clearing by the
  // entry can be seen.
  Hook("cedar_player_state_init", [this] {
    wr8(p_ + kPlFlags, 1);
    wr16(p_ + 20, 5);
    wr16(p_ + 22, 6);
    wr16(p_ + 24, 7);
  });
  wr16(cedar_wram(kWrLastScreen), 1);
  cedar_player_entry_run();
  // Only one frame runs although the flag is still set, since the routine hook would clear it on a
  // second call. This shorter frame has no cedar_area_track or cedar_layers_refresh.
  EXPECT_EQ(Calls(), (Log{"cedar_player_state_init", "cedar_player_routine_run",
                          "cedar_player_pos_update", "cedar_obj_run_g", "cedar_sprite_table_build",
                          "cedar_task_sleep_frame"}));
  EXPECT_EQ(rd8(p_ + kPlFlags), uint32_t(kObjNextPass));
  for (uint32_t w : {20u, 22u, 24u}) EXPECT_EQ(rd16(p_ + w), 0u);
  // A player in state 3 enters with the overlay object.
  SetUp();
  wr8(p_ + kPlState, 3);
  wr8(cedar_wram(49234), 9);
  cedar_player_entry_run();
  EXPECT_EQ(rd8(cedar_wram(49234)), 0u);
  EXPECT_EQ(rd16(cedar_game_record(kGrActionCode)), 4096u);
  EXPECT_EQ(coretest::CallsOf({"cedar_spawn_type6", "cedar_status_effect_step"}),
            (Log{"cedar_spawn_type6", "cedar_status_effect_step"}));
}

// ---- The reset -------------------------------------------------------------------------

TEST(Reset, TheDisplayBeforeTheFirstVerticalBlankAndAfterIt) {
  shelltest::RunInKernel([] {
    coretest::Reset();
    cedar_task_semas_create();
    uint8_t* image = cedar_image();
    // Fills more than the reset should touch: two sprite tables, three planes and four palette
    // groups. The untouched parts then show where each clear stops.
    std::memset(image + kCedarSpriteTable0, 0xff, 2 * kCedarSpriteTableBytes);
    std::memset(image + kCedarPlane1, 0xff, 3 * kCedarPlaneBytes);
    std::memset(image + kCedarPaletteMemory, 0x11, 4 * kCedarPaletteGroupBytes);
    // A non-zero work copy of the layer control, so that the 0 in the register after the vertical
    // blank shows that the reset cleared this word.
    wr16(cedar_wram(kWrLayerControl), 0x1234);
    // Supervisor mode with interrupts masked at level 7, the state in which a 68000 leaves reset.
    // In that mode a7 is the supervisor stack pointer, so both get the same value.
    cedar_cpu.sr = 0x2700;
    cedar_cpu.ssp = cedar_cpu.a7 = cedar_image_addr(kCedarInitialSsp);
    cedar_cpu.usp = cedar_image_addr(kCedarInitialUsp);
    cedar_reset();
    // Read before any vertical blank has run, so these are the values the reset itself leaves in
    // the registers.
    EXPECT_EQ(rd16(cedar_io(kIoLayerControl)), 0x138eu);
    EXPECT_EQ(rd16(cedar_io(kIoSpriteBase)), 0x1d00u);
    EXPECT_EQ(rd16(cedar_io(kIoMapBase1)), 0x1e80u);
    EXPECT_EQ(rd16(cedar_io(kIoMapBase2)), 0x1ec0u);
    EXPECT_EQ(rd16(cedar_io(kIoMapBase3)), 0x1f00u);
    EXPECT_EQ(rd16(cedar_io(kIoScroll1X)), 448u);
    EXPECT_EQ(rd16(cedar_io(kIoScroll1Y)), 0u);
    for (uint32_t i = 0; i < kCedarSpriteTableBytes; ++i) ASSERT_EQ(image[kCedarSpriteTable0 + i], 0) << i;
    EXPECT_EQ(image[kCedarSpriteTable0 + kCedarSpriteTableBytes], 0xff);
    // The index is a byte offset, four bytes to a cell. Cells of plane 1 get 0x5000 and then 0,
    // while planes 2 and 3 are all zero.
    for (uint32_t cell = 0; cell < kCedarPlaneBytes; cell += 4) {
      ASSERT_EQ(rd16(cedar_image_addr(kCedarPlane1 + cell)), 0x5000u) << cell;
      ASSERT_EQ(rd16(cedar_image_addr(kCedarPlane1 + cell + 2)), 0u) << cell;
      ASSERT_EQ(rd32(cedar_image_addr(kCedarPlane2 + cell)), 0u) << cell;
      ASSERT_EQ(rd32(cedar_image_addr(kCedarPlane3 + cell)), 0u) << cell;
    }
    for (uint32_t p = 0; p < 32; ++p) {
      for (uint32_t i = 0; i < 16; ++i) {
        // Only the second of the four groups is written: 32 palettes of 32 bytes, the last word at
        // 32 * 31 + 2 * 15 = 1022. The first bytes of the groups on either side must keep 0x11.
        const uint32_t at = kCedarPaletteMemory + kCedarPaletteGroupBytes + 32 * p + 2 * i;
        ASSERT_EQ(rd16(cedar_image_addr(at)), i < 15 ? 0xfaaau : 0xf000u) << p << " " << i;
      }
    }
    EXPECT_EQ(image[kCedarPaletteMemory], 0x11);
    EXPECT_EQ(image[kCedarPaletteMemory + 2 * kCedarPaletteGroupBytes], 0x11);
    // The work-RAM reset cleared the frame word and the display control word,
    // and created task 0 at the first task.
    EXPECT_EQ(rd16(cedar_wram(kWrSpriteBase)), 0u);
    EXPECT_EQ(rd32(cedar_task_slot(0) + kSlotEntry), cedar_routine_addr(cedar_boot_task));
    // The vertical blank carries the work copy to the layer control register, replacing the 0x138e
    // of the reset with 0.
    cedar_vblank();
    EXPECT_EQ(rd16(cedar_io(kIoLayerControl)), 0u);
    cedar_task_threads_end();
  });
}

}  // namespace
