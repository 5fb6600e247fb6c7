// The object pools' take, return and build over a pool's entry of
// kCedarPools (machine/objects.h): what the pools' own routines
// (cedar_obj_alloc_a .. cedar_obj_free_h, cedar_obj_pools_init and _init2)
// and the object step's retire share.
#pragma once

#include <cstdint>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/objects.h"

// Takes the record on top of the pool's free stack: a0 = it, d0.w = 1, a4
// one entry above the old top, the free count down and the used count up.
// An empty pool gives d0.w = 0 and changes nothing else.
void cedar_pool_take(const CedarObjPool& pool);
// Returns the record o: the pool's fields cleared, its address pushed (a4
// the new top), the counts moved. A return to a whole pool, of an address
// off the pool's records, or of a record already on its free stack (a
// second return would hand it out twice) is refused with a diagnostic:
// false, nothing changed.
bool cedar_pool_return(const CedarObjPool& pool, uint32_t o);
// Every record cleared (its letter written) and pushed, so that the lowest
// is handed out first, or the highest when `highest_first`; the free count
// full, the used count 0.
void cedar_pool_build(const CedarObjPool& pool, bool highest_first);
// An empty list: its pointer at its end, its count 0.
void cedar_draw_list_reset(const CedarDrawList& list);

// The pools' own routines the other pieces call beside neighbours.h's:
// pool F's take gives the next serial (1-255, never 0) in +39; the returns
// of pools G and the six-object pool clear nothing and keep d0.
void cedar_obj_alloc_f();
void cedar_obj_alloc_g();
void cedar_obj_alloc_96();
void cedar_obj_free_f();
void cedar_obj_free_g();
void cedar_obj_free_96();
