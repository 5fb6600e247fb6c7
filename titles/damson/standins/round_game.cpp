// Stand-in for DAMSON's round flow and fighters, which replaces this file.
#include "titles/damson/standins/round_game.h"

#include "titles/damson/settings_tables.h"
#include "titles/damson/text_layer.h"

void hiscore_name_draw() {
  const uint32_t name = settings.live.ranking.entries[0].name;
  char text[4] = {};
  for (int i = 0; i < 3; ++i) {
    const uint8_t c = uint8_t(name >> (8 * i));
    text[i] = c >= 0x61 && c <= 0xBF ? char(c - 64) : ' ';
  }
  text_line_write(28, 128, 241, 13, text);
}
