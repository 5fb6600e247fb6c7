// SEQUOIA's compiled-in program data: its templates, scripts, points
// table and the routine, script, event and item tables with their extents.
#pragma once

#include "titles/sequoia/objects/objects.h"

extern const SequoiaProgramTables sequoia_program_tables;

// Script ids of the items' scripts (page 0).
enum : uint16_t { kScriptItemDrift = 1, kScriptItemExplode = 2, kScriptItemMorph = 3, kScriptExplode = 4 };
// Points positions: 100, 500, 1000, 2000, 5000, 10000.
enum : uint8_t { kPoints100 = 7, kPoints500 = 15, kPoints1000 = 23, kPoints2000 = 31, kPoints5000 = 39, kPoints10000 = 47 };
