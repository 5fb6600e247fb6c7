// The column pieces, the attached parts, the item container and the
// orbiting ring.
//
// Column pieces (type 24, pool B): a rising flyer (the generator, its
// +65 the group, +66 special, +67 the count, +68 the range, +72 its newest
// piece) lets them out one behind the other; a group's pieces share one
// animation counter in cedar_piece_groups, no shot destroys them, they
// leave past their range (the first one's leaving lets out a side flyer)
// or fall away once the group is destroyed.
//
// Attached parts (type 20) hang on the anchor +0xD6B2 ('C') or +0xD6B6
// ('B') and copy its pose, never dying; the 'B' part with placement byte
// 'A' makes the ring guards. The item container (type 28) drops its item
// at its offset once shot. The ring (type 31) is a centre of pool E with
// six satellites about it; hitting the centre morphs or weakens the
// player.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

enum : uint32_t {
  kWrPieceGroups = 0xd6c2,  // 8 bytes a group (+65 x 8, modulo 256): counter, destroyed, busy
  kWrContainerCount = 0xd6ee,  // word
  kWrContainerByte = 0xd6f0,
  kWrPart20AnchorC = 0xd6b2,  // 32-bit
  kWrPart20AnchorB = 0xd6b6,  // 32-bit
};
enum : uint32_t {
  kPieceCount = 64, kPieceGroup = 65, kPieceSpecial = 66, kPieceRange = 68, kPieceBirthY = 70,
  kPieceNewest = 72,  // the generator's: 32-bit
};
inline constexpr uint8_t kPieceType = 24, kPart20Type = 20, kContainer28Type = 28, kRingType = 31;
// A group's entry in cedar_piece_groups.
inline uint32_t cedar_piece_group(uint8_t group) { return kWrPieceGroups + ((uint32_t(group) * 8u) & 0xffu); }

// ---- Column pieces (enemies/pieces24.cpp; cedar_spawn_pair_b_keep is neighbours.h's) --------

// A pool-B object (the take tried twice) into a1, +64..+127 cleared,
// +12 'B', d0 1; d0 0 and a1 kept with the pool empty.
void cedar_spawn_pair_b();
// a0 = the object: +64..+127 := 0; a0 ends 128 bytes on.
void cedar_obj_clear_upper();
// a1 = the piece, a2 = the generator.
void cedar_piece_setup();
void cedar_piece_step();
void cedar_piece_hit();
// d0 1 when the group was destroyed (the piece set falling).
void cedar_piece_group_fall();
void cedar_piece_animate();
void cedar_piece_range_check();

// ---- Attached parts and the item container (enemies/parts20.cpp) ---------------------------

void cedar_part20_setup();
void cedar_part20_c_start();
void cedar_part20_b_start();
void cedar_part20_c_follow();
void cedar_part20_b_follow();
void cedar_part20_hit();
void cedar_container28_start();
void cedar_container28_setup();
void cedar_container28_step();
void cedar_container28_live();
void cedar_container28_free();

// ---- The ring (enemies/ring31.cpp; cedar_spawn_e_setup is neighbours.h's) -------------------

// a1 = the centre, a2 = its parent.
void cedar_ring31_centre_setup();
void cedar_ring31_centre_speed();
void cedar_ring31_centre_step();
void cedar_ring31_centre_hit();
void cedar_ring31_centre_end();
void cedar_ring31_retire_satellites();
// a2 = the centre: satellites 5 down to 0 while pool E gives them.
void cedar_ring31_spawn_satellites();
// a1 = the satellite, a2 = the centre, d0.b = its index.
void cedar_ring31_sat_setup();
void cedar_ring31_sat_place();
void cedar_ring31_sat_register();
void cedar_ring31_sat_step();
void cedar_ring31_morph_player();
void cedar_ring31_weaken_player();
