// The box origins and the view windows of the current object (a1).
//
// A box kind selects a 4-byte entry {y offset, x offset (signed), half
// extent along y, half extent along x} of the probe-box table (kind +28)
// or the second-box table (kind +30); a size class (+35) a row of
// cedar_size_windows: two windows {x margin m, x span s, y margin n, y
// span t}, inside when x - scroll x + m is at most s and y - scroll y + n
// at most t, both unsigned.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCedarBoxKinds = 256;
// Box tables of ours, with the kinds the families use.
using CedarBoxTable = std::array<std::array<int8_t, 4>, kCedarBoxKinds>;
extern const CedarBoxTable cedar_probe_boxes;
extern const CedarBoxTable cedar_second_boxes;

// a4 := the probe-box entry; d6 := the box centre as a position pair (x
// AND 0x3ff in the high half, the mirrored y -(y AND 0x3ff) AND 0x3ff in
// the low), the offsets negated unless +9 bit 6 (x) or bit 5 (y) is set;
// d0 := the y offset as applied.
void cedar_obj_box_origin();
// a4 := the second-box entry; d6 := x + x offset (negated when +9 bit 7 is
// set) high, y + y offset (negated when bit 4 is set) low, unmasked.
void cedar_obj_box_origin2();
// a4 := the hit-box entry of the kind +29 (cedar_hit_boxes); d6 := its
// centre, x + x offset (negated unless +9 bit 7, facing +x, is set) high,
// y + y offset (negated when bit 4 is set) low. The second form reads the
// entry 3 bytes in: a4 there, the x offset from byte 4, the y offset from
// byte 3.
void cedar_obj_hitbox_center();
void cedar_obj_hitbox_center2();
// d1 := 1 when the object lies inside the window at a4, else 0; d2 scratch.
void cedar_obj_window_test();
