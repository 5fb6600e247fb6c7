// ALDER's hit list and hit checks: the live player shots gathered once a
// gameplay frame, and the checks each enemy, enemy shot and bonus item runs
// against them and against the two players. a6 is the object under test, a4
// the object it is tested against; a hit reads as the carry clear.
#pragma once

#include <cstdint>

// The hit list: a count word (0-64), then a reference to a live list-E slot
// per entry (a native address, low half first).
inline constexpr uint32_t kHitListCount = 0xa10c;
inline constexpr uint32_t kHitListMax = 64;
// The entry-damage table in use (0 the first table; the start-up sets 1).
inline constexpr uint32_t kEntryTableSelect = 0x83eb;

void alder_build_hit_list();
void alder_hit_check_large();
void alder_hit_check_small();
void alder_hit_check_small_entry();
void alder_hit_check_small2();
void alder_hit_check_players();
void alder_hit_check_all();
void alder_hit_check_all_active();
void alder_item_pickup_check();
void alder_hit_check_shots();  // the shot pass, then the contact chain
void alder_contact_chain();
void alder_hit_overlap();          // a6's boxes against a4's primary box
void alder_hit_overlap_primary();  // the primary boxes only
void alder_hit_apply();            // the shot in a4 hits a6
void alder_entry_damage();         // d0 = the entry sweep's damage this frame

// Finds the secondary-box tables the program image names; run once the
// image is in place (the hit checks find them again when another image
// takes its place). Without an image, and for tables outside the image, no
// pattern has a secondary box.
void alder_hit_boxes_index();
