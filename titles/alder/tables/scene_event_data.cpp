#include "titles/alder/tables/scene_event_data.h"

namespace alder_scene {

// {entry count, source palette, delay, -} then {-, source palette, delay, -}
// per entry; the animation runs on the palette that its first source names
// (modulo 32). A delay of 0 skips the entry, 255 holds it.
const uint16_t kGlow[] = {4, 2, 8, 0, 0, 34, 8, 0, 0, 35, 8, 0, 0, 36, 8, 0};
const uint16_t kFlow[] = {3, 6, 4, 0, 0, 38, 4, 0, 0, 39, 4, 0};
const uint16_t kPulse[] = {4, 10, 6, 0, 0, 43, 0, 0, 0, 44, 6, 0, 0, 45, 6, 0};
const uint16_t kStill[] = {1, 12, 255, 0};
const uint16_t kRipple[] = {5, 7, 3, 0, 0, 39, 3, 0, 0, 40, 3, 0, 0, 41, 3, 0, 0, 42, 3, 0};
const uint16_t kBoss[] = {4, 14, 2, 0, 0, 46, 2, 0, 0, 47, 2, 0, 0, 48, 2, 0};
const uint16_t kBoss2[] = {2, 15, 3, 0, 0, 49, 3, 0};
const uint16_t kBossFlash[] = {3, 13, 1, 0, 0, 50, 1, 0, 0, 13, 255, 0};

namespace {
// A: a short flash back to the ship's own palette; B: a longer pulse; C
// (the last stage cleared): a cycle that goes on.
const uint16_t kFlashA1[] = {5, 1, 2, 0, 0, 52, 2, 0, 0, 1, 2, 0, 0, 53, 2, 0, 0, 1, 255, 0};
const uint16_t kFlashA2[] = {5, 2, 2, 0, 0, 54, 2, 0, 0, 2, 2, 0, 0, 55, 2, 0, 0, 2, 255, 0};
const uint16_t kPulseB1[] = {4, 1, 6, 0, 0, 56, 6, 0, 0, 57, 6, 0, 0, 1, 255, 0};
const uint16_t kPulseB2[] = {4, 2, 6, 0, 0, 58, 6, 0, 0, 59, 6, 0, 0, 2, 255, 0};
const uint16_t kCycleC1[] = {4, 1, 5, 0, 0, 60, 5, 0, 0, 61, 5, 0, 0, 62, 5, 0};
const uint16_t kCycleC2[] = {4, 2, 5, 0, 0, 61, 5, 0, 0, 62, 5, 0, 0, 63, 5, 0};
}  // namespace

const uint16_t* const kEffectA[2] = {kFlashA1, kFlashA2};
const uint16_t* const kEffectB[2] = {kPulseB1, kPulseB2};
const uint16_t* const kEffectC[2] = {kCycleC1, kCycleC2};

// {steps} then blocks {delay (first block), n, column, row, n x {tile,
// attribute}, further runs {n, byte offset, n x {tile, attribute}}, 0}. The
// sequence restarts when its steps run out, before the last step's block is
// written, so the steps are one more than the blocks. Each block has a
// further run, so a step never walks on past an unseen block.
const uint16_t kLampsL2[] = {
    3,                                                       //
    6, 2, 0x14, 6, 0x10, 2, 0x11, 2, 1, 64, 0x12, 2, 0,      //
    0, 2, 0x26, 9, 0x20, 3, 0x21, 3, 1, 0xffc0, 0x22, 3, 0,  //
};
const uint16_t kVentsL2[] = {
    4,                                                 //
    2, 1, 0x18, 11, 0x30, 4, 1, 64, 0x31, 4, 0,        //
    0, 1, 0x1c, 11, 0x32, 4, 1, 64, 0x33, 4, 0,        //
    0, 1, 0x2a, 11, 0x34, 4, 2, 64, 0x35, 4, 0x36, 4, 0,  //
};
const uint16_t kPanelsL2[] = {
    2,                                                            //
    0, 3, 0x31, 2, 0x40, 5, 0x41, 5, 0x42, 5, 2, 52, 0x43, 5, 0x44, 5, 0,  //
};
const uint16_t kTowersL3[] = {
    3,                                                  //
    10, 1, 0x18, 3, 0x05, 6, 1, 0x800, 0x06, 6, 0,        //
    0, 1, 0x28, 3, 0x07, 6, 1, 0x800, 0x08, 6, 0,         //
};

}  // namespace alder_scene

using namespace alder_scene;

#define TABLE(t) {t, sizeof t / 2}
const PaletteAnimData alder_palette_anim_tables[] = {
    TABLE(kGlow),     TABLE(kFlow),     TABLE(kPulse),    TABLE(kStill),    TABLE(kRipple),
    TABLE(kBoss),     TABLE(kBoss2),    TABLE(kBossFlash), TABLE(kFlashA1), TABLE(kFlashA2),
    TABLE(kPulseB1),  TABLE(kPulseB2),  TABLE(kCycleC1),  TABLE(kCycleC2),
};
#undef TABLE
const uint32_t alder_palette_anim_table_count = sizeof alder_palette_anim_tables / sizeof alder_palette_anim_tables[0];

const TilePatchData alder_tile_patch_lists[] = {
    {kLampsL2, sizeof kLampsL2 / 2, 2},
    {kVentsL2, sizeof kVentsL2 / 2, 2},
    {kPanelsL2, sizeof kPanelsL2 / 2, 2},
    {kTowersL3, sizeof kTowersL3 / 2, 3},
};
const uint32_t alder_tile_patch_list_count = sizeof alder_tile_patch_lists / sizeof alder_tile_patch_lists[0];
