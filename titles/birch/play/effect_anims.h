// The animations of the core's small objects (placeholder data of ours):
// frame records of the object library's form over the pictures of
// data/sprites.cpp's page 6, data/effect_sprites.h and data/prop_sprites.h.
// A last frame (bit 7 of +38) holds itself, so an object that waits for
// the end of its last frame sees it once.
#pragma once

#include <cstdint>

// The hit spark (pool C type 2): a table of animations by variant, and how
// many variants it holds.
inline constexpr uint32_t kBirchSparkKinds = 16;
uint32_t BirchSparkAnimTable();
// The burst (pool C type 4): chained animations by variant.
inline constexpr uint32_t kBirchBurstKinds = 2;
uint32_t BirchBurstAnimTable();
// Pool C type 1's single chained record: a flash that repeats itself.
uint32_t BirchFlashRecord();
// The stage gate's two opening animations: a table of one entry each, A
// the wide gates' planks falling apart, B the exit's splinters and dust.
uint32_t BirchGateAnimTable(bool a);
