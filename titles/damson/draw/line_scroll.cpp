/*
 * Computes a horizontal scroll value for each line a stage's profile covers and then has the
 * background pieces placed from the result. bg_line_scroll_step drives it: the first call only
 * sets the task up, and later calls record layer 0's scroll, expand the profile's runs into the
 * current buffer's table and update the pieces. The update must come last because it reads the
 * table. The profiles are constant data, so a stage's look changes in its runs and not in the
 * code.
 */
#include "titles/damson/draw/line_scroll.h"

#include <iterator>

#include "shell/system/debug_print.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/work/game_state.h"

LineScrollTask line_scroll_task;

namespace {

// A run of lines of one profile: below the centre (entry C + n) or above
// it (entry C - n), n from `first` to `last`, each line v(mult x n + add).
struct ProfileRun {
  bool below;
  int16_t first, last;
  int8_t mult;
  int16_t add;
};

struct Profile {
  const ProfileRun* runs;
  int count;
  int16_t a, b;  // the n of profile_a and profile_b
};

// Below and Above both give line L the value v(216 - L), so one straight slope runs through the
// centre line.
constexpr ProfileRun Below(int16_t first, int16_t last) { return {true, first, last, -1, 0}; }
// A mult of 0 gives the whole run one value, so its lines move together like a flat wall.
constexpr ProfileRun BelowAt(int16_t first, int16_t last, int16_t n) { return {true, first, last, 0, n}; }
constexpr ProfileRun Above(int16_t first, int16_t last) { return {false, first, last, 1, 0}; }
constexpr ProfileRun AboveAt(int16_t first, int16_t last, int16_t n) { return {false, first, last, 0, n}; }
// The factor falls as the run climbs: with add 208, n = 169 gives v(39) and n = 216 gives v(-8).
constexpr ProfileRun AboveFrom(int16_t first, int16_t last, int16_t add) { return {false, first, last, -1, add}; }
constexpr ProfileRun AboveShift(int16_t first, int16_t last, int16_t add) { return {false, first, last, 1, add}; }

// Stage 0's last run sets one line of the upper wall (entry 16) again.
constexpr ProfileRun kStage0[] = {Below(0, 11), BelowAt(12, 39, -12), BelowAt(40, 40, 64), Above(1, 24),
                                  AboveAt(25, 216, 40), AboveAt(200, 200, 57)};
constexpr ProfileRun kStage1[] = {Below(0, 40),          Above(1, 40),           AboveAt(41, 55, 40), AboveAt(56, 61, 24),
                                  AboveShift(62, 76, -37), AboveAt(77, 168, 40), AboveFrom(169, 216, 208)};
constexpr ProfileRun kStage2[] = {Below(0, 39), Above(1, 24), AboveAt(25, 216, 40)};
constexpr ProfileRun kStage3[] = {Below(0, 39), Above(1, 26), AboveAt(27, 152, 26), AboveFrom(153, 216, 178)};
constexpr ProfileRun kStage4[] = {Below(0, 15), BelowAt(16, 39, -16), Above(1, 40), AboveAt(41, 216, 56)};
constexpr ProfileRun kStage5[] = {Below(0, 39), Above(1, 40), AboveAt(41, 216, 40)};
constexpr ProfileRun kStage6[] = {Below(0, 39), Above(1, 34), AboveAt(35, 216, 34)};
constexpr ProfileRun kStage8[] = {Below(0, 39), Above(1, 40), AboveAt(41, 168, 72), AboveFrom(169, 216, 208)};
constexpr ProfileRun kStage9[] = {Below(0, 39), Above(1, 24), AboveAt(25, 216, 24)};
constexpr ProfileRun kStage10[] = {Below(0, 39), Above(1, 13), AboveAt(14, 24, 13), AboveAt(25, 216, 57)};
constexpr ProfileRun kStage11[] = {Below(0, 39), Above(1, 16), AboveAt(17, 75, 16), AboveAt(76, 216, 48)};

#define PROFILE(runs, a, b) {runs, int(std::size(runs)), a, b}
// Stage 7's lines are stage 5's; stages 12-14 have none.
constexpr Profile kProfiles[15] = {
    PROFILE(kStage0, 72, 56),   PROFILE(kStage1, 24, 40),  PROFILE(kStage2, 40, 24), PROFILE(kStage3, 42, 8),
    PROFILE(kStage4, -16, 40),  PROFILE(kStage5, -24, 40), PROFILE(kStage6, -24, 66), PROFILE(kStage5, 0, 24),
    PROFILE(kStage8, 8, 24),    PROFILE(kStage9, 24, -24), PROFILE(kStage10, 93, 35), PROFILE(kStage11, 4, 32),
    {nullptr, 0, 0, 0},         {nullptr, 0, 0, 0},        {nullptr, 0, 0, 0},
};
#undef PROFILE

}  // namespace

// At scroll_x 448 the slope is 0 and every line is 0xC0 = 192. At n = 104 a pixel of scroll moves
// a line by 104 x 630 = 65520, just under one whole pixel in 16.16.
int32_t line_scroll_slope(int32_t scroll_x) { return (448 - scroll_x) * 630; }

void line_scroll_profile(LineScrollTask& task) {
  const int32_t stage = stage_state.stage;
  if (stage < 0 || stage >= int32_t(std::size(kProfiles))) {
    static bool reported = false;
    if (!reported) DebugLog(0, "damson: stage %d has no line-scroll profile; the table is left as it is\n", int(stage));
    reported = true;
    return;
  }
  const Profile& profile = kProfiles[stage];
  // The table, profile_a and profile_b all keep their former values here.
  if (profile.runs == nullptr) return;
  const int32_t d = line_scroll_slope(bg_layers[0].scroll_x);
  int16_t* table = bg_pieces.line_scroll[draw_buffers.index & 1];
  // Runs are applied in order, so where two overlap the later one wins.
  for (int i = 0; i < profile.count; ++i) {
    const ProfileRun& run = profile.runs[i];
    for (int32_t n = run.first; n <= run.last; ++n) {
      // n = 216 above the centre is entry 0 and n = 40 below it is entry 256; a longer run would
      // need the table's bounds checked first.
      table[run.below ? kLineScrollCentre + n : kLineScrollCentre - n] = int16_t(line_scroll_v(run.mult * n + run.add, d));
    }
  }
  // These keep the fraction that the table's whole-pixel values drop.
  task.profile_a = line_scroll_a(profile.a, d);
  task.profile_b = line_scroll_a(profile.b, d);
  // Adds 256 in 16.16; the unsigned sum keeps a wrap well defined.
  if (stage == 6) task.profile_a = int32_t(uint32_t(task.profile_a) + 0x1000000u);
  // 35 is also this stage's n for profile_b. At slope 0 the shift is 192 - 256 = -64.
  if (stage == 10) task.floor_shift = int16_t(line_scroll_v(35, d) - 256);
}

void line_scroll_init(LineScrollTask& task) {
  task.phase = 0;
  task.state = 1;
}

void line_scroll_run(LineScrollTask& task) {
  // After the step phase names the oldest of the four samples, which the next run overwrites.
  task.x_history[task.phase & 3] = bg_layers[0].scroll_x;
  task.phase = int16_t((task.phase + 1) & 3);
  task.scroll_y_copy = bg_layers[0].scroll_y;
  line_scroll_profile(task);
  bg_line_scroll_update();
}

void bg_line_scroll_step() {
  if (stage_state.stage_rects_front != 0 && flow_state.step1 == 3 && flow_state.step2 != 0) return;
  if (line_scroll_task.state == 0) {
    line_scroll_init(line_scroll_task);
  } else {
    line_scroll_run(line_scroll_task);
  }
}
