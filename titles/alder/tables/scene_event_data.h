// The tables of ALDER's scene palette events: palette animations, tile-patch
// lists and the players' effect tables (native data; placeholders of our
// own in the program's formats).
#pragma once

#include "titles/alder/flow/scene_events.h"

namespace alder_scene {

// Palette animations (the bank comes from the step routine that runs them).
extern const uint16_t kGlow[], kFlow[], kPulse[], kStill[], kRipple[], kBoss[], kBoss2[], kBossFlash[];
// The players' effect tables A, B and C, by player.
extern const uint16_t* const kEffectA[2];
extern const uint16_t* const kEffectB[2];
extern const uint16_t* const kEffectC[2];
// Tile-patch lists of scroll layers 2 and 3.
extern const uint16_t kLampsL2[], kVentsL2[], kPanelsL2[], kTowersL3[];

}  // namespace alder_scene

extern const PaletteAnimData alder_palette_anim_tables[];
extern const uint32_t alder_palette_anim_table_count;
extern const TilePatchData alder_tile_patch_lists[];
extern const uint32_t alder_tile_patch_list_count;
