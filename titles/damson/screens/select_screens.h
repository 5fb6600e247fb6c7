// The character select screens: the step record they share with the quote
// screens and the typewriter (ScreenStepRecord), and their runners.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

struct ScreenStepRecord {
  uint8_t step;
  uint8_t sub_step;
  uint8_t unused[2];
  uint16_t countdown;
  uint8_t zero;
  uint8_t join_mask;
  uint16_t wait;  // the typewriter's typed count
  uint8_t pick;
  uint8_t assist;
  uint8_t start_delay;
  uint8_t win_quote;
  // The typewriter's bytes.
  uint8_t type_started;
  uint8_t type_interval;
  uint8_t type_countdown;
  uint8_t type_finished;
  uint8_t reserved[2];
  pf::Ptr32<const uint8_t> graphics[6];
};
static_assert(sizeof(ScreenStepRecord) == 44);
static_assert(offsetof(ScreenStepRecord, wait) == 8);

extern ScreenStepRecord screen_steps;
// Clears the first eight 16-bit words.
void demo_steps_clear();

struct PlayerWork;

// The grid of the local screens (2 rows of 6) and the link list (12
// positions), with their inverse tables.
extern const uint8_t kGridChars[2][6];
extern const uint8_t kGridCell[12][2];  // (row, column) of a character
extern const uint8_t kListChars[12];
extern const uint8_t kListPos[12];
// The link list's first text entries of its names (side 1: 67 on).
extern const uint8_t kListSlots[12];
inline constexpr int16_t kConfirmDelay = 45;
// The display layer a choice on the wireless list shows: background layer
// 2, the stage's picture whose camera the screen's set-up places.
inline constexpr int32_t kWirelessStageLayer = 2;
inline constexpr int32_t kReadyCountdown = 48;

// The select screens: the one-player grid, the local versus grid, the link
// versus list and the wireless game's list.
enum class SelectScreen { kOnePlayer, kLocalVersus, kLinkVersus, kWireless };
struct PlayerWork;
// What the screens share: a side's choosing frame on its new presses, the
// sides' characters as the joins leave them, a side joining while the
// others choose, the frame's effects and layers, and the fade-in's step.
void select_side_choose(SelectScreen screen, PlayerWork& side);
void select_sides_join();
void select_late_join();
void select_screen_draw();
void select_fade_in();

// One step of each screen: the one-player select of a local game, the
// versus select of a local game and of a link game.
void select_step_run();
void demo_step_run_c();
void demo_step_run();

// Draws the side's header (and on the link list the names) and notes its
// character and colour.
void plr_chr_changed_note(int32_t side);
void plr_same_colour_fix(int32_t side);
// The select fields of a side to their start.
void select_side_reset(PlayerWork& player);
// The select data shown: loaded, its six graphics pointers at its blocks
// (t_sel.dat's colours, backdrop, map and faces, k_kanji.pat's two frames),
// its pictures uploaded, palette set 17, background layer 2's frame, its
// colours in the working palette (not yet committed) and the two special
// colours. The select screens' and the opponent map's set-up.
void select_data_show();
