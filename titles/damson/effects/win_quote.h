// The win-quote screen's helpers: its works (each side's portrait and three
// quote-frame pieces, side 0's on the left unless the link-play flag is set)
// and the portraits' palettes.
#pragma once

#include "titles/damson/effects/effect_spawn.h"

// A list whose third byte is each work's palette (drawn with it), its index
// 0 and its state bytes left at 0 so the routine's start runs: the form the
// screens between the fights spawn their works in (eff_spawn_list2 reads
// that byte as a timer start and begins past the start). Returns the last
// record's work, or null when the pool ran out.
WorkRecord* SpawnWithPalettes(const EffectSpawnRecord* list, WorkRecord* (*alloc)() = eff_alloc);

// Spawns both sides' works, sets their palettes (select_face_pal) and picks
// the winner's quote.
void winquote_works_spawn();
// The 48 portrait colours of side 0's character and colour choice (side
// 1's in a link game) into side 0's portrait area (palettes 2-4 of bank 6),
// and those of the screen's second character (the loser, whose faces were
// loaded last) and its colour into side 1's (palettes 6-8).
void select_face_pal();
