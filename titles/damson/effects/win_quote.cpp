/*
 * Spawns the win-quote screen's works from two effect lists, loads both portraits' colours and
 * then has the quote picked; the link-play flag selects the list layout and whose portrait fills
 * the first palette area.
 */
#include "titles/damson/effects/win_quote.h"

#include <algorithm>

#include "titles/damson/draw/palette.h"
#include "titles/damson/effects/effect_spawn.h"
#include "titles/damson/effects/select_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/screens/round_screens.h"
#include "titles/damson/system/game_data.h"
#include "titles/damson/work/game_state.h"

namespace {

// The 48 colours fill three palettes of 16, so a first palette of 2 covers 2 to 4. A null lookup
// leaves the old colours.
void Colours(int32_t c, int32_t choice, int32_t first_palette) {
  if (const uint16_t* p = portrait_palette(c, choice)) std::copy_n(p, 48, palettes.source.bank(6) + 16 * first_palette);
}

}  // namespace

WorkRecord* SpawnWithPalettes(const EffectSpawnRecord* list, WorkRecord* (*alloc)()) {
  for (;; ++list) {
    WorkRecord* w = alloc();
    // Works taken before the pool ran out stay spawned.
    if (w == nullptr) return nullptr;
    eff_fill(*w, *list);
    w->palette = list->sub_index;
    w->palette_override = 1;
    w->sub_index = 0;
    if (list->flags & kSpawnLast) return w;
  }
}

void select_face_pal() {
  const PlayerWork& first = player_works[game_state.link_game != 0 ? 1 : 0];
  Colours(first.character, first.colour, 2);
  Colours(round_end.loser_char, game_state.loser_colour, 6);
}

void winquote_works_spawn() {
  const int layout = game_state.link_game != 0 ? 1 : 0;
  SpawnWithPalettes(winquote_list(layout, 0));
  SpawnWithPalettes(winquote_list(layout, 1));
  select_face_pal();
  win_quote_pick();
}
