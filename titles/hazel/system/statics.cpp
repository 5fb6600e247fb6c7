/*
 * Holds the game program's variables outside the work image and a table of their addresses and
 * sizes, which a soft restart walks to zero them. A variable missing from the table keeps its
 * value across restarts.
 */
#include "titles/hazel/system/statics.h"

#include <cstring>

#include "titles/hazel/front/menus.h"
#include "titles/hazel/sound/sound.h"

HazelFrontState hazel_front;
HazelPlayState hazel_play_state;
HazelOptionRecord hazel_live_options;
HazelOptionRecord hazel_working_options;
HazelInputState hazel_input;
HazelRenderState hazel_render;
HazelVibrationState hazel_vibration;

// The areas are cleared as raw bytes, so each entry must stay plain data without constructors or
// owned memory.
const HazelStaticArea hazel_static_areas[] = {
    {&hazel_front, sizeof hazel_front},
    {&hazel_live_options, sizeof hazel_live_options},
    {&hazel_working_options, sizeof hazel_working_options},
    {&hazel_registers, sizeof hazel_registers},
    {&hazel_input, sizeof hazel_input},
    {&hazel_render, sizeof hazel_render},
    {&hazel_vibration, sizeof hazel_vibration},
    {&hazel_sound_words, sizeof hazel_sound_words},
    {&hazel_menu, sizeof hazel_menu},
    {&hazel_play_state, sizeof hazel_play_state},
};
const size_t hazel_static_area_count = sizeof hazel_static_areas / sizeof hazel_static_areas[0];

void hazel_clear_static_areas() {
  for (const HazelStaticArea& a : hazel_static_areas) std::memset(a.at, 0, a.bytes);
  // Nothing waits for a display change.
  hazel_render.display_change = -1;
  // Must follow the zeroing, because object 0 would not read as an empty slot.
  for (HazelTrackedOwner& t : hazel_play_state.tracked) t.object = 0xFFFF;
}
