// Task 0's attract flow: the title, the ranking, the demo (the play task
// on the demo's input script) and the title scroll, in a cycle; the start
// prompt's blink (task 3); the layers' switch-on; the ranking's text; and
// the scroll-position script the title scroll and the stage clear share.
#pragma once

#include <cstdint>

void sequoia_attract_init();
void sequoia_attract_title();
void sequoia_attract_demo();
void sequoia_attract_demo_end();
void sequoia_attract_title_scroll();
void sequoia_blink_task();
void sequoia_layers_on();
void sequoia_ranking_text();
// The scroll-position script: layer B's position frame by frame, from
// 0xE800 to 0xEF00; with `ground`, layer A's position each frame as well.
void sequoia_event_list_step();
void sequoia_scroll_position_script(uint16_t ground, bool with_ground);
