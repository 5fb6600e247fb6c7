/*
 * Joins the handlers of the enemy, boss, container and shield code into one array of function
 * pointers, so that program data can call them by number instead of by address. The array is then
 * packed with the chain programs and both counts into a LarchProgramTables, held once as the
 * constant kLarchGameTables and once as the writable larch_program_tables.
 */
#include "titles/larch/objects/routines.h"

#include "titles/larch/enemies/bosses.h"
#include "titles/larch/enemies/dynamite.h"
#include "titles/larch/enemies/riders.h"
#include "titles/larch/enemies/targets.h"
#include "titles/larch/enemies/throwers.h"
#include "titles/larch/enemies/turrets.h"
#include "titles/larch/enemies/troops.h"
#include "titles/larch/objects/containers.h"
#include "titles/larch/data/programs.h"
#include "titles/larch/objects/shield.h"

// A handler's index is its place in this list: larch_carrier_check is 0, larch_open_container 3,
// larch_standin_boss_sway 4. Inserting, removing or swapping a line renumbers the handlers it
// moves, so the index names have to change with it. An entry more than kLarchRoutineCount fails to
// compile, but one too few leaves a null pointer at the end.
const LarchRoutine kLarchRoutines[kLarchRoutineCount] = {
    larch_carrier_check,
    larch_dock_end,
    larch_undock_end,
    larch_open_container,
    larch_standin_boss_sway,
    larch_standin_boss_hit,
    larch_rider_decide_20,
    larch_rider_decide_21,
    larch_rider_enter_end_30,
    larch_rider_enter_end_31,
    larch_rider_bullet_loop,
    larch_rider_wreck_20,
    larch_rider_wreck_21,
    larch_troop_check,
    larch_troop_walk_check,
    larch_troop_halt,
    larch_troop_bullet_loop,
    larch_troop_wreck,
    larch_thrower_decide,
    larch_thrower_throw,
    larch_thrower_fall,
    larch_dynamite_land,
    larch_dynamite_tick,
    larch_kind44_decide,
    larch_kind44_destroyed,
    larch_kind44_ground,
    larch_kind26_check,
    larch_kind26_throw,
    larch_kind26_wreck,
    larch_turret_watch,
    larch_turret_watch_2,
    larch_turret_opened,
    larch_turret_aim,
    larch_turret_aim_2,
    larch_turret_death,
    larch_bullet_loop,
    larch_guard_decide,
    larch_guard_hit,
    larch_target_turn,
    larch_target_end,
    larch_sniper_approach,
    larch_sniper_show_1,
    larch_sniper_hold,
    larch_sniper_show_2,
    larch_sniper_hide,
    larch_sniper_again,
    larch_sniper_hit,
    larch_sniper_fall,
    larch_boss6a_fire_a,
    larch_boss6a_fire_b,
    larch_boss6a_hit,
    larch_boss65_decide,
    larch_boss65_exit,
    larch_boss65_hit,
    larch_boss63_turn,
    larch_boss63_fire,
    larch_boss63_throw,
    larch_boss63_hit,
    larch_boss64_decide,
    larch_boss64_close,
    larch_boss64_throw,
    larch_boss64_hit,
    larch_knife_fly,
    larch_knife_aim,
    larch_boss_e_decide,
    larch_boss_e_hit,
    larch_boss_c_decide,
    larch_boss_c_hit,
    larch_boss_d_decide,
    larch_boss_d_hit,
    larch_boss_f_decide,
    larch_boss_f_action,
    larch_boss_f_hit,
};

const LarchProgramTables kLarchGameTables = {kLarchPrograms, kLarchProgramCount, kLarchRoutines, kLarchRoutineCount};
// A writable copy, so other tables can be put in force and the game's own set back from
// kLarchGameTables.
LarchProgramTables larch_program_tables = kLarchGameTables;
