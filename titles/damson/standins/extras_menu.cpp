// Stand-in for DAMSON's extras menu, which replaces this file: a caption
// until START or triangle, then the menu's reset.
#include "titles/damson/draw_buffers.h"
#include "titles/damson/extras.h"
#include "titles/damson/game_tasks.h"
#include "titles/damson/pad_words.h"
#include "titles/damson/text_layer.h"

ExtrasState extras;

void extras_menu_reset() {
  extras = ExtrasState{};
  extras.cursor = 10;
  extras.active_entry = 255;
  extras.track = 1;
  extras.menu_y = -240;
}

void input_menu_loop() {
  for (;;) {
    text_sprites_clear();
    text_line_write(0, 156, 110, 1, "EXTRAS");
    text_layer_draw();
    gtask_wait(1);
    if ((pad_states[0].pressed | pad_states[1].pressed) & (kPadStart | kPadTriangle)) break;
  }
  text_sprites_clear();
  extras_menu_reset();
}
