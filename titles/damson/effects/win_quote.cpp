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

// A list whose third byte is each work's palette (drawn with it), its index
// 0: the form the win-quote screen's works are spawned in. The program's
// eff_spawn_list2 reads that byte as a timer start and sets the state to
// 1, which would pass the works' starts by.
void SpawnWithPalettes(const EffectSpawnRecord* list) {
  for (;; ++list) {
    WorkRecord* w = eff_alloc();
    if (w == nullptr) return;
    eff_fill(*w, *list);
    w->palette = list->sub_index;
    w->palette_override = 1;
    w->sub_index = 0;
    if (list->flags & kSpawnLast) return;
  }
}

void Colours(int32_t c, int32_t choice, int32_t first_palette) {
  if (const uint16_t* p = portrait_palette(c, choice)) std::copy_n(p, 48, palettes.source.bank(6) + 16 * first_palette);
}

}  // namespace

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
