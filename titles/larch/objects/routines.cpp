#include "titles/larch/objects/routines.h"

#include "titles/larch/objects/containers.h"
#include "titles/larch/data/programs.h"
#include "titles/larch/objects/shield.h"

const LarchRoutine kLarchRoutines[kLarchRoutineCount] = {
    larch_carrier_check,
    larch_dock_end,
    larch_undock_end,
    larch_open_container,
    larch_standin_boss_sway,
    larch_standin_boss_hit,
};

const LarchProgramTables kLarchGameTables = {kLarchPrograms, kLarchProgramCount, kLarchRoutines, kLarchRoutineCount};
LarchProgramTables larch_program_tables = kLarchGameTables;
