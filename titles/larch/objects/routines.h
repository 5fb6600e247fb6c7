// LARCH's routine table: the routines the call steps of the game's motion
// programs name, by index (a program's link), and the chain programs'
// table. Data that names a routine names its index (titles/larch/data/links.h),
// which tools/larch_data checks lies in the table.
#pragma once

#include <cstdint>

#include "titles/larch/data/links.h"
#include "titles/larch/objects/motion.h"

extern const LarchRoutine kLarchRoutines[kLarchRoutineCount];
// The game's own tables.
extern const LarchProgramTables kLarchGameTables;
