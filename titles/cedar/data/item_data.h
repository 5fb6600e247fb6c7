// The items' tables: the carriers' offsets, the mode items' kind lists by
// stage block and mode, the kind-6 blink waits (the game's numbers where
// it gives them), and the items' scripts over the walk's item frame table
// cedar_frames_item (ours: patterns 0-6 the mode orbs by kind, 7-9 the
// bronze, silver and gold coins, 10 the heart of the counter item, 13-15
// the taken puff).
#pragma once

#include <cstdint>

namespace cedar_items {

// {x, y} by the carrier's type number 0-44; x negated when the carrier
// faces +x (+9 bit 7).
inline constexpr int kCarrierTypes = 45;
extern const int8_t cedar_item_offsets[kCarrierTypes][2];

// Kind lists: 16 kinds for each mode 0-6 in each stage block; stage bytes
// 0-8 by cedar_item_kind_block (1 and 2, 3 and 4, 5 and 6, 7 and 8 share).
inline constexpr int kKindBlocks = 5, kKindModes = 7, kKindListLength = 16, kKindStages = 9;
extern const uint8_t cedar_item_kind_lists[kKindBlocks][kKindModes][kKindListLength];
extern const uint8_t cedar_item_kind_block[kKindStages];

extern const uint8_t cedar_item_blink_waits[16];

// Scripts: the carried item's five frames (4, 3, 3, 3, 3 frames, looping);
// the mode items by kind 0-6; the 200- and 500-point items by
// cedar_stage_no 0-7, then kind 7-8; kinds 9-10; the taken animations of
// kinds 7-10.
extern const uint8_t cedar_script_item_carried[];
extern const uint8_t* const cedar_item_mode_scripts[7];
inline constexpr int kPointStages = 8;
extern const uint8_t* const cedar_item_point_scripts[kPointStages][2];
extern const uint8_t* const cedar_item_high_scripts[2];
extern const uint8_t* const cedar_item_taken_scripts[4];

// The item's probe box kind, its size class, the frames a taken item of
// kinds 7-10 animates.
inline constexpr uint8_t kItemBoxKind = 113, kItemSizeClass = 15, kItemTakenFrames = 120;

}  // namespace cedar_items

namespace cedar_items {
// Kind 6's frame list ({frames, pattern}; an entry whose first byte has
// bit 7 set goes on at the 32-bit offset from the list's start behind
// it): 45 frames of pattern 63, 9 of 64, over again; its script after the
// countdown.
extern const uint8_t cedar_item_k6_frames[];
extern const uint8_t cedar_script_item_k6_end[];
}  // namespace cedar_items

namespace cedar_items {
// The flying item: its target {x, y, flag} by the player's stage byte
// (entry 10 the second target of stage 7), its script (patterns 0 and 1, 6
// frames each, box kind 104, looping) and frame table (ours: the stage-end
// banner waving).
struct FlyerTarget {
  uint16_t x, y, flag;
};
inline constexpr int kFlyerTargets = 11;
extern const FlyerTarget cedar_flyer_targets[kFlyerTargets];
extern const uint8_t cedar_script_flyer[];
extern const uint8_t* const cedar_frames_flyer;
inline constexpr uint8_t kFlyerBoxKind = 104;
}  // namespace cedar_items
