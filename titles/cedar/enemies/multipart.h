// CEDAR's multi-part enemies, routines of the game program over the
// registers and the image (the current object or stage event record in a1):
//
// - the segmented crawler (crawler.cpp, crawler_lead.cpp): an invisible
//   head of type 64 that owns eight segments of type 39 and runs them
//   itself; the lead steers, the seven followers retrace its path;
// - the crawler zones (crawler_zones.cpp): three stage event routines that
//   keep crawlers coming while the view is in their areas;
// - the jointed arm (arm.cpp, arm_hand.cpp): a controller of type 66 that
//   owns seven segments (hand, five links, root) and runs them itself;
// - the eight-segment chain (chain8.cpp) and its zones with the companion
//   glow (chain_zones.cpp);
// - the ring of twelve orbiting parts (ring_parts.cpp) and its core
//   (ring_core.cpp).
#pragma once

#include <cstdint>

// ---- The segmented crawler ---------------------------------------------------------------------

inline constexpr uint8_t kCedarCrawlerType = 64, kCedarSegmentType = 39;
// The head's start routine (the placement's or a zone's head, +8 = 4) and
// the routine the pool-A runner then calls.
void cedar_crawler_start();
void cedar_crawler_step();
// The segments' routines, which the head calls with a1 = the segment and
// d7 = 7 for the lead down to 0 for the tail.
void cedar_seg_lead_step();
void cedar_seg_follow_step();
// The followers' looks (called through +86): looks A and B take their
// facing from the turn table, look C (the tail) from the lead's.
void cedar_seg_look_a();
void cedar_seg_look_b();
void cedar_seg_look_c();
// The lead's steering, the first step of its run (a1 = the lead).
void cedar_seg_lead_steer();

// ---- The crawler zones -------------------------------------------------------------------------

// The zone-c flag: set by the first zone-c record, cleared by nothing here.
inline constexpr uint32_t kWrZoneCFlag = 0xd5a4;
// Entries 16-18 of the stage event routines and the per-call routines
// they put in the record's +12.
void cedar_zone_crawler_a_start();
void cedar_zone_crawler_b_start();
void cedar_zone_crawler_c_start();
void cedar_zone_crawler_a();
void cedar_zone_crawler_b();
void cedar_zone_crawler_c();

// ---- The jointed arm ---------------------------------------------------------------------------

// The controller's type routine (entry 21 of the type table of stage
// base 6) and its routine; the segments' routines, called by the
// controller with d7 = 6 for the hand down to 0 for the root.
void cedar_arm_ctrl_start();
void cedar_arm_ctrl_step();
void cedar_arm_hand_step();
void cedar_arm_link_step();
void cedar_arm_root_step();

// ---- The eight-segment chain -------------------------------------------------------------------

// The live chains of each variant (0, 2, 4, 6, 8): a byte a variant / 2.
inline constexpr uint32_t kWrChainLive = 0xd5ae;
// Entries 11-15 of the stage event routines (variants 0, 2, 4, 6, 8) and
// the zones' per-call routine (named apart from the trigger zones'
// `cedar_zone_run`, a routine of its own).
void cedar_zone_start_0();
void cedar_zone_start_1();
void cedar_zone_start_2();
void cedar_zone_start_3();
void cedar_zone_start_4();
void cedar_chain_zone_run();
// The companion's routine (pool A, run by the runner).
void cedar_chain8_companion_run();
// The parent's first routine and the one after; the segments' routines,
// called by the parent with d7 = 7 for the head down to 0 for the tail.
void cedar_chain8_start();
void cedar_chain8_run();
void cedar_chain8_head_run();
void cedar_chain8_body_run();
void cedar_chain8_tail_run();

// ---- The ring of twelve parts and its core -----------------------------------------------------

// The type of the core and its parts (its family counter: the active
// cores) and the turn of the next core to enter (by subtype, steps of 2).
inline constexpr uint8_t kCedarRingType = 53;
inline constexpr uint32_t kWrRingTurn = 0xd5b4;
// The core's type routine (entry 7 of the type table of stage base 8);
// the core's and the parts' routines (pools A and C).
void cedar_ring_start();
void cedar_ring_core_run();
void cedar_ring_part_run();
