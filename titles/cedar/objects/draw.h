// The draw steps: whether the current object (a1) lies near enough to
// the screen to matter (its visible byte +36, 1 or 0), and a visible
// object's address pushed onto the visible-object list of its store and
// kind (data/program_tables.h's lists). The sprite build pops the lists
// once a frame; the collision readers walk a list from its base down for
// its count, so they see what was pushed since the last build.
#pragma once

#include <cstdint>

#include "titles/cedar/data/program_tables.h"

// The entries a list can hold: the objects its store holds.
inline constexpr uint8_t kCedarDrawListRoom[kCedarDrawLists] = {80, 80, 80, 48, 48, 48, 50, 50, 50, 28, 28, 28, 60, 60, 60};
inline constexpr uint8_t kCedarDrawListRoomF = 24, kCedarDrawListRoomG = 9, kCedarDrawListRoom96 = 6;

// Pushes the object o onto the list: the address stored at top - 4, the
// top moved down by 4, the count up by one. A full list (its count at its
// room) takes nothing, with one report for the list: an object pushed
// twice in a frame, or a store whose objects land on another store's
// list, would otherwise write into the next list down.
void cedar_draw_push(const CedarDrawList& list, uint8_t room, uint32_t o);
// The entry the pool-B families call to put themselves on list 4; those of
// the segmented creature and its effects, lists 0 and 9.
void cedar_draw_push_4();
void cedar_draw_push_0();
void cedar_draw_push_9();
// Pools F and G and the 96-byte list: the fixed windows (x - scroll x +
// 32 within 0..432, or 0..448 for G and the 96-byte list; y - scroll y +
// 16 within 0..288), then the list by kind (F and G: 'A'-'C', others
// none; the 96-byte list: 'A' on L0, any other on L1).
void cedar_obj_draw_f();
void cedar_obj_draw_g();
void cedar_obj_draw_96();
