// Stand-in until the later families and the player's and layers' parts
// are built: the type routines of the placement's type tables that are
// not built yet. Each gives its placed object back to its pool when it
// first comes into view, so that a list naming them costs nothing but the
// entry.
#pragma once

// The object a1 back to the pool its letter (+12) names; nothing for a
// record of no pool A-E.
void cedar_place_type_standin();

// The stage event routines (the trigger values' routines) still to come:
// the record a1 (pool H) is freed.
void cedar_event_standin();

// The families' type routines by the names their tables give them, each
// the stand-in above until its family is built.
void cedar_stand_block_start();
void cedar_pod_start();
void cedar_leaper_start();
void cedar_swing_setup();
void cedar_nest_setup();
void cedar_circler_start();
void cedar_hazard52_start();
void cedar_zone_setup();
void cedar_hazard_setup();
