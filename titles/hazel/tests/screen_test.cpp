// HAZEL's game-side routines: the fades as tasks, the word writers, the
// text writer, the fade quad, the score records' moves, the visible areas,
// the vibration patterns step by step and the wireless entry step.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ptr32.h"
#include "portlayer/hazel_build.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/wireless.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/tests/play_fixture.h"

namespace {

// The body runs inside hazeltest::InGame, so it can create tasks and schedule them by hand.
void InKernel(const std::function<void()>& body) { hazeltest::InGame(body); }

// Frames of the fade in slot 13 until it ends (at most 100).
int FadeFrames() {
  int frames = 0;
  // The limit turns a fade that never frees its slot into a wrong count instead of a hang; the
  // longest case needs 33 passes.
  while (hazel_tasks.slots[13].state != kHazelTaskFree && frames < 100) {
    hazel_frame_begin();
    hazel_task_schedule();
    ++frames;
  }
  return frames;
}

// A fade of n frames takes n + 1 passes. Over 32 frames the step is 256 / 32 = 8: 31 steps reach
// 248, the 32nd passes 255 and the level is held there. Argument 0 has no quotient and takes the
// largest step, so it ends in 2 passes just as argument 1 does.
TEST(HazelScreen, TheFadesStepsAndEnds) {
  struct Case {
    const char* what;
    HazelTaskEntry fade;
    uint16_t frames;
    int16_t start_level;
    int passes;  // the first starts the task
    int16_t level;
    int16_t dark;
  };
  const Case cases[] = {
      {"to black in one step", hazel_fade_out_task, 1, 0, 2, 255, 1},
      {"to black over 32 frames", hazel_fade_out_task, 32, 0, 33, 255, 1},
      {"to black from the current level, argument 0", hazel_fade_out_from_task, 0, 100, 2, 255, 1},
      {"to black, argument 0 taken the same way", hazel_fade_out_task, 0, 0, 2, 255, 1},
      {"from black over 32 frames", hazel_fade_in_task, 32, 0, 33, 0, 0},
      {"from black, argument 0", hazel_fade_in_task, 0, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    InKernel([&] {
      hazel_render.fade_level = c.start_level;
      // The flag starts at the opposite of the value expected at the end, so the check below holds
      // only if the fade itself sets it. The fades in have 0 as both start and end level here; for
      // them the pass count tells that the steps ran.
      hazel_front.screen_dark = c.fade == hazel_fade_in_task ? 1 : 0;
      hazel_fade_start(c.fade, c.frames);
      EXPECT_EQ(FadeFrames(), c.passes) << c.what;
      EXPECT_EQ(hazel_render.fade_level, c.level) << c.what;
      EXPECT_EQ(hazel_front.screen_dark, c.dark) << c.what;
      EXPECT_EQ(hazel_front.fade_busy, 0) << c.what;
    });
  }
  EXPECT_EQ(hazel_fade_step_size(1), 256);
  EXPECT_EQ(hazel_fade_step_size(32), 8);
  EXPECT_EQ(hazel_fade_step_size(0), 65535);
}

TEST(HazelScreen, TheFadeQuadIsItsAreaTheSubtractiveModeAndAFlatQuadOverTheScreen) {
  hazel_clear_static_areas();
  hazel_draw_buffers_setup();
  hazel_display_store(320, 240);
  hazel_frame_begin();
  hazel_render.fade_level = 96;
  hazel_prim_fade(kHazelFadeLayer);
  // The table entry holds the address of the first primitive, and the first four bytes of each
  // primitive hold the address of the next, with 0 at the end. The walk therefore gives the
  // primitives in list order: area, mode, quad.
  uint32_t at = hazel_draw.buffers[0].table[kHazelFadeLayer];
  std::vector<const uint8_t*> p;
  for (; at != 0; std::memcpy(&at, pf::FromAddr32<const uint8_t>(at), 4)) p.push_back(pf::FromAddr32<const uint8_t>(at));
  ASSERT_EQ(p.size(), 3u);
  PrimDrawArea area;
  std::memcpy(&area, p[0], sizeof area);
  EXPECT_EQ(area.head.code, kPrimDrawArea);
  // The area starts at y 240, one display height down, and has the size given to
  // hazel_display_store.
  EXPECT_EQ((std::vector<int>{area.x, area.y, area.w, area.h}), (std::vector<int>{0, 240, 320, 240}));
  PrimDrawMode mode;
  std::memcpy(&mode, p[1], sizeof mode);
  EXPECT_EQ(mode.head.code, kPrimDrawMode);
  EXPECT_EQ(mode.tpage, 64);
  PrimPolyF4 quad;
  std::memcpy(&quad, p[2], sizeof quad);
  EXPECT_EQ(quad.head.code, kPrimPolyF4 | kPrimSemiTrans);
  // The fade level goes unchanged into all three channels, so the quad is a neutral grey.
  EXPECT_EQ((std::vector<int>{quad.head.r, quad.head.g, quad.head.b}), (std::vector<int>{96, 96, 96}));
  // The corners lie evenly about 0: 120 is half the height of 240, and 256 is more than half of
  // either display width, 320 or 256.
  EXPECT_EQ((std::vector<int>{quad.x0, quad.y0, quad.x1, quad.y1, quad.x2, quad.y2, quad.x3, quad.y3}),
            (std::vector<int>{-256, -120, 256, -120, -256, 120, 256, 120}));
}

// The word 0xD0B9 is stored low byte first. The third argument, 2, is taken from the low byte only
// where the writer's condition holds (0xB9 - 2 = 0xB7), and the high byte stays 0xD0 in each case.
// The plain writer subtracts in mode 1; the shifted one is seen to do so in mode 0.
TEST(HazelScreen, TheWordWriters) {
  // The settings block must exist before the loop writes its orientation; it is destroyed at the
  // end so that later tests do not inherit it.
  CreateTitleSettings();
  struct Case {
    void (*put)(uint16_t, uint16_t, uint16_t);
    int mode, orientation;
    uint8_t low, high;
  };
  const Case cases[] = {
      {hazel_put_word, 1, 0, 0xB7, 0xD0},         {hazel_put_word, 0, 0, 0xB9, 0xD0},
      {hazel_put_word, 2, 0, 0xB9, 0xD0},         {hazel_put_word_shifted, 0, 0, 0xB7, 0xD0},
      {hazel_put_word_rotated, 0, 1, 0xB9, 0xD0}, {hazel_put_word_rotated, 1, 2, 0xB7, 0xD0},
  };
  for (const Case& c : cases) {
    hazel_live_options.display_mode = uint16_t(c.mode);
    GetTitleSettingsBlock()->orientation = c.orientation;
    c.put(0x1234, 0xD0B9, 2);
    EXPECT_EQ(hazel_work.Read8(0x1234), c.low) << c.mode << " " << c.orientation;
    EXPECT_EQ(hazel_work.Read8(0x1235), c.high);
  }
  DestroyTitleSettings();
}

TEST(HazelScreen, ErasedTextLeavesBlankCellsOfItsLength) {
  hazel_text_clear_layer();
  // Text runs in steps of 32 bytes a character, with the colour of a cell 0x400 above its tile.
  const uint16_t at = kHazelTextTable[0].address;
  hazel_work.Write8(uint16_t(at + 32 * 17), 5);  // the cell after the text
  hazel_text_print(0, 0, 3);
  // Letters follow the ten digits in the tile codes: 10 + 15 = 25.
  EXPECT_EQ(hazel_work.Read8(at), 25);  // 'P'
  EXPECT_EQ(hazel_work.Read8(uint16_t(at + 0x400)), 3);
  // Bit 15 of the text number erases: the 17 cells of text 0 become blank tiles (36) with colour
  // 0, whatever colour is passed.
  hazel_text_print(0, 0x8000, 3);
  for (int k = 0; k < 17; ++k) {
    EXPECT_EQ(hazel_work.Read8(uint16_t(at + 32 * k)), 36) << k;
    EXPECT_EQ(hazel_work.Read8(uint16_t(at + 32 * k + 0x400)), 0) << k;
  }
  EXPECT_EQ(hazel_work.Read8(uint16_t(at + 32 * 17)), 5);
  // Image 1 is the port's own page.
  hazel_text_print(1, 1, 7);
  // The overlay arrays are indexed by cell, so the low ten bits of the text's work address give
  // the place.
  EXPECT_EQ(hazel_render.overlay_tiles[kHazelTextTable[1].address & 1023], 1);
  EXPECT_EQ(hazel_render.overlay_colours[kHazelTextTable[1].address & 1023], 7);
}

TEST(HazelScreen, TheScoreRecordsMoveByTheirByteRanges) {
  HazelOptionRecord r{};
  auto* b = reinterpret_cast<uint8_t*>(&r);
  // Each byte holds its own offset, so a value read back from the work image names the record byte
  // it came from.
  for (int i = 0; i < 142; ++i) b[i] = uint8_t(i);
  // 0xEE marks bytes that the move must leave alone, such as 0xE6D0, the first one after the 80
  // ranking bytes at 0xE680.
  hazel_work.Fill(0xE600, 0x100, 0xEE);
  hazel_records_to_game(r);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(hazel_work.Read8(uint16_t(0xE600 + i)), 58 + i);  // the first ranking row's score
    EXPECT_EQ(hazel_work.Read8(uint16_t(0xE608 + i)), 42 + i);
    EXPECT_EQ(hazel_work.Read8(uint16_t(0xE610 + i)), 50 + i);
  }
  for (int i = 0; i < 80; ++i) EXPECT_EQ(hazel_work.Read8(uint16_t(0xE680 + i)), 58 + i);
  EXPECT_EQ(hazel_work.Read8(0xE6D0), 0xEE);
  HazelOptionRecord back{};
  // The first ranking digit is in the work image twice, at 0xE600 and 0xE680. Changing only the
  // second copy shows that the move back reads the ranking from 0xE680.
  hazel_work.Write8(0xE680, 99);
  hazel_records_from_game(back);
  EXPECT_EQ(back.ranking[0][0], 99);
  EXPECT_EQ(back.last_score[1][7], 57);
  EXPECT_EQ(back.display_mode, 0);  // bytes 0-41 untouched
  // Only the two last scores, bytes 42 to 57, are zeroed; the settings before them and the ranking
  // after them keep their values.
  hazel_records_clear_scores(r);
  for (int i = 0; i < 142; ++i) EXPECT_EQ(b[i], i >= 42 && i < 58 ? 0 : i);
}

TEST(HazelScreen, EachVisibleAreaLiesInsideTheDisplay) {
  hazel_clear_static_areas();
  for (auto [w, h] : {std::pair{320, 240}, std::pair{256, 240}}) {
    hazel_display_store(w, h);
    // The y shift is the negated x shift, so 12 and -20 push the picture past opposite edges on
    // each axis. The loop below also asks for mode -1, outside the three display modes.
    for (int x : {0, 12, -20}) {
      hazel_render.picture_x = int16_t(x);
      hazel_render.picture_y = int16_t(-x);
      for (int mode = -1; mode <= 2; ++mode) {
        const HazelArea a = hazel_display_area_rect(mode);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_GE(a.w, 0);
        EXPECT_LE(a.h, h);
      }
    }
  }
}

// ---- Vibration ------------------------------------------------------------------------------

// The pairs the pattern gives each frame, for the first actuator kind or
// the other, over `frames` frames.
std::vector<std::pair<int, int>> Expected(int pattern, bool first_kind, int frames) {
  const HazelVibrationPattern& p = kHazelVibrationPatterns[pattern];
  std::vector<std::pair<int, int>> v;
  // The index moves through the steps and jumps back to loop_from after the last one. With 3 steps
  // and loop_from 1 the order is 0, 1, 2, 1, 2 and so on, cut off at the requested frame count
  // even in the middle of a step.
  for (int i = 0; int(v.size()) < frames;) {
    // The conversion supplies only the pair; the duration below is still read from the original
    // step.
    const HazelVibrationStep s = first_kind ? p.steps[i] : hazel_vibration_other_kind(p.steps[i]);
    for (int f = 0; f < p.steps[i].frames && int(v.size()) < frames; ++f) v.emplace_back(s.a, s.b);
    if (++i < p.count) continue;
    // A negative loop_from means the pattern plays once, and the frames left over are filled with
    // (0, 0).
    if (p.loop_from < 0) break;
    i = p.loop_from;
  }
  while (int(v.size()) < frames) v.emplace_back(0, 0);
  return v;
}

TEST(HazelVibration, ThePatternsStepByStepForBothActuatorKinds) {
  for (int pattern = 0; pattern < 10; ++pattern) {
    for (const bool first_kind : {true, false}) {
      const int frames = 150;
      std::vector<std::pair<int, int>> seen;
      InKernel([&] {
        hazel_work.Write8(hazel_addr::kGameRunning, 128);
        hazel_work.Write8(0xF000 + 8, 0x80);  // both players in play
        hazel_work.Write8(0xF080 + 8, 0x80);
        hazel_live_options.vibration = 1;
        for (HazelVibrationPlayer& p : hazel_vibration.players) p.first_actuator = first_kind ? 1 : 0;
        hazel_task_create(10, hazel_vibration_task, uint16_t(pattern));
        hazel_task_schedule();  // the first frame's pair is set as the task starts
        for (int f = 0; f < frames; ++f) {
          // The pair is read before the next schedule; the other way round, the pair set at the
          // task's start would be lost and the sequence would be one frame early.
          seen.emplace_back(hazel_vibration.outputs[0][0], hazel_vibration.outputs[0][1]);
          hazel_task_schedule();
        }
      });
      EXPECT_EQ(seen, Expected(pattern, first_kind, frames)) << "pattern " << pattern << (first_kind ? "" : " other");
    }
  }
  // The other kind: any step with b makes (64, 1).
  EXPECT_EQ(hazel_vibration_other_kind({1, 230, 12}).a, 64);
  EXPECT_EQ(hazel_vibration_other_kind({1, 230, 12}).b, 1);
  // Without b the result's a is 0, even though the step's own a is 1.
  EXPECT_EQ(hazel_vibration_other_kind({1, 0, 4}).a, 0);
}

TEST(HazelVibration, APatternEndsAtOnceOutsideAGameOrWithTheOptionOff) {
  // Each pass breaks just one condition: first no game with the option on, then a game with the
  // option off.
  for (const bool game : {false, true}) {
    InKernel([&] {
      hazel_work.Write8(hazel_addr::kGameRunning, game ? 128 : 0);
      hazel_live_options.vibration = game ? 0 : 1;
      hazel_task_create(9, hazel_vibration_task, 0x100);
      hazel_task_schedule();
      // The slot is free again after a single schedule, so the task ended on its first run.
      EXPECT_EQ(hazel_tasks.slots[9].state, kHazelTaskFree);
      EXPECT_EQ(hazel_vibration.outputs[1][1], 0);
    });
  }
}

TEST(HazelNetEntry, TheEntryScreensResultDecidesTheStart) {
  struct Case {
    int32_t result;
    int16_t mode, wireless;
    int32_t result_after;
  };
  // A wireless game agreed (2) opens the entry screen once: the result is
  // taken, so that the title's next frames do not open it again.
  for (const Case& c : {Case{0, 9, 0, 0}, Case{6, 9, 0, 6}, Case{7, 0, 0, -1}, Case{2, 0, 0, -1}}) {
    // The front's state is cleared for each case, so the modes checked below come from this step
    // and not from the case before.
    hazel_clear_static_areas();
    wireless_start_mode = c.result;
    // Results 0 and 6 set entry mode 9 and stay in place; 7 and 2 leave mode 0 and are replaced by
    // -1.
    hazel_net_entry_step();
    EXPECT_EQ(hazel_front.net_entry_mode, c.mode) << c.result;
    EXPECT_EQ(hazel_front.wireless_mode, c.wireless) << c.result;
    EXPECT_EQ(wireless_start_mode, c.result_after) << c.result;
  }
  // The result is a global that outlives the test, so it is left at -1, the value a taken result
  // has.
  wireless_start_mode = -1;
}

}  // namespace
