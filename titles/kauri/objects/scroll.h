// KAURI's scrolling: the playfield scrolls up only, as the player pushes
// past the scroll line. The scroll record at 0xEF00 keeps the position; a
// band of four tile rows is built from the map (four blocks across) into a
// raw ring (0xF000-0xF3FF), whose cells go on into the collision ring
// (0xF800-0xFBFF, class and mirror flag) and the tile RAM. Every 64 pixels
// the scroll posts the next band as main-loop command 6; each band also
// loads the section parameters of its 256-pixel section. The ground test
// answers for every walker whether a point is solid.
#pragma once

#include <cstdint>

namespace kscroll {
inline constexpr uint32_t kRecord = 0xEF00;
inline constexpr uint32_t kPosition = 0xEF00, kFraction = 0xEF02, kCleared = 0xEF05, kBandWrite = 0xEF06,
                          kCollisionRead = 0xEF08, kCollisionWrite = 0xEF0A, kTileRead = 0xEF0C, kTileWrite = 0xEF0E,
                          kBottomRow = 0xEF10, kPixels = 0xEF12, kBandsLeft = 0xEF13;
inline constexpr uint32_t kSpeed = 0xE057, kScrolled = 0xE062, kStopped = 0xE09F;
inline constexpr uint32_t kMirrorHigh = 0xE05B, kMirrorLow = 0xE05C, kMirrorFraction = 0xE05D;
inline constexpr uint32_t kRawRing = 0xF000, kCollisionRing = 0xF800;
inline constexpr uint32_t kSectionCopy = 0xE0FB;
}  // namespace kscroll

struct KauriGround {
  bool blocked;
  uint8_t cls;
  uint8_t bit;  // the bitmap bit tested (128 >> column), when blocked
};

// Every in-game frame: the scroll, then the ground targets placed and
// stepped (nothing while 0xE09F is set).
void kauri_scroll_step();
// Command 6: the section parameters and the next band.
void kauri_scroll_rows();
// Command 15 and the play flow: the map restarted at the saved position
// 0xEDA3:0xEDA2, five bands built, the ground targets placed and stepped.
void kauri_scroll_restart();
void kauri_map_rebase();
void kauri_load_section_params();
// 0xE0F3 and 0xE0F6 counted down every frame, 0xE0F8 on even frames.
void kauri_tick_fire_timers();
// 0xD800-0xDBFF to 248, 0xDC00-0xDFFF to 0.
void kauri_clear_tile_ram();
// Whether the point (x, y) of the screen is solid, and its class.
KauriGround kauri_ground_test(uint8_t x, uint8_t y);

// The map pointer: an offset into the map data (a native of the scroll).
extern int32_t kauri_map_pointer;
