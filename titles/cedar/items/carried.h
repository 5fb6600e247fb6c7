// The items of pool D run by their routine number: carried by an enemy
// until it lets go, then thrown up and dropped (routines 0 and 1), or
// popped up out of a spot (routine 5); on the ground one of eleven kinds,
// waiting to be taken, with a short animation when taken; gone far from
// the player.
#pragma once

#include <cstdint>

// a1 = the item.
void cedar_item_run();
void cedar_item_pop_run();
// a1 = an object: +64 := 6 when the player is more than 896 to the side
// or 256 above or below.
void cedar_obj_near_player();

// The item's bytes past the shared ones: kind 6's blink wait, length, on
// flag and index, its countdown word, where it goes on afterwards, its
// frame list pointer (32-bit, low byte first).
enum : uint32_t {
  kItemBlinkWait = 112,
  kItemBlinkLength = 113,
  kItemBlinkOn = 114,
  kItemBlinkIndex = 115,
  kItemCountdown = 116,
  kItemAfter = 119,
  kItemFrameList = 124,
};
inline constexpr uint32_t kWrItemLastKind = 0xd6f4;
inline constexpr int16_t kItemFallLimit = -1024, kItemGravity = -80, kItemThrowX = 256, kItemThrowY = 1024,
                         kItemPopY = 800;
inline constexpr uint8_t kItemSettle = 16, kItemLanded = 20;
inline constexpr uint16_t kItemK6Frames = 240, kItemK6Companion = 40;
inline constexpr uint8_t kItemK6FirstBlink = 90, kItemK6BlinkLength = 2, kItemK6BlinkPattern = 65;
