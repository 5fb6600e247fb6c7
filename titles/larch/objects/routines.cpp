#include "titles/larch/objects/routines.h"

#include "titles/larch/objects/shield.h"

const LarchRoutine kLarchRoutines[kLarchRoutineCount] = {
    larch_carrier_check,
    larch_dock_end,
    larch_undock_end,
};

const LarchProgramTables kLarchGameTables = {nullptr, 0, kLarchRoutines, kLarchRoutineCount};
LarchProgramTables larch_program_tables = kLarchGameTables;
