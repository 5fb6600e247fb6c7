// The placement's selection and type tables (placement.h): the stage
// bases and the six type tables; the lists are in place_lists.cpp.
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/crawler81.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/grabber94.h"
#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/enemies/gunner79.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/enemies/prowler.h"
#include "titles/cedar/enemies/rider76.h"
#include "titles/cedar/enemies/solid_blocks.h"
#include "titles/cedar/enemies/thrower74.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/stage/placement.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/standins/place_types.h"

namespace {

// The walk's placed objects, placeholder content of ours: stage 0's table
// gave entries 7, 8, 10 and 11 to the guardian, so the walk's sign, fan
// thrower and lantern share the stone's entry, told apart by the pool the
// placement took (A the thrower, E the lantern, C a stone or, with
// variant bit 7, the sign), and the item container shares the slime's (C
// the container, A the slime).
void WalkPropSetup() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjPool)) {
    case 'A': return cedar_walk_thrower_setup();
    case 'E': return cedar_walk_lantern_setup();
    default: break;
  }
  const uint8_t variant = rd8(o + kObjVariant);
  if (!(variant & 0x80)) return cedar_walk_stone_setup();
  wr8(o + kObjVariant, variant & 0x7f);
  cedar_walk_sign_setup();
}
void WalkSlimeOrContainerSetup() {
  if (rd8(cedar_cpu.a1 + kObjPool) == 'C') return cedar_container28_start();
  cedar_walk_slime_setup();
}

// The type tables: the routines of the families built, the stand-in of
// the last part's entry still to come (S: the object back to its pool),
// and the walk's objects of ours (cedar_walk_*, stage/walk.h) at the
// entries no family of the program holds.
#define S cedar_place_type_standin
const CedarRoutine kTypes0[19] = {
    cedar_walk_item_setup,  // 0
    WalkSlimeOrContainerSetup,  // 1
    WalkPropSetup,  // 2
    cedar_stand_block_start,  // 3
    nullptr,  // 4
    nullptr,  // 5
    cedar_pod_start,  // 6
    cedar_gd_base_setup,  // 7
    cedar_gd_core_setup,  // 8
    cedar_leaper_start,  // 9
    cedar_gd_mount_part_setup,  // 10
    cedar_gd_base_part_setup,  // 11
    cedar_walker_post_setup,  // 12
    cedar_plank_start,  // 13
    cedar_t18_init,  // 14
    cedar_walker_placed_setup,  // 15
    cedar_obj_cue_start,  // 16
    cedar_pod_start,  // 17
    cedar_gunner61_enter,  // 18
};
const CedarRoutine kTypes3[19] = {
    cedar_circler_start,  // 0
    cedar_floor_start,  // 1
    cedar_platform_spawner_setup,  // 2
    cedar_bridge43_setup,  // 3
    cedar_stepgen55,  // 4
    cedar_obj_solid_start,  // 5
    cedar_station_setup,  // 6
    cedar_obj_stack_start,  // 7
    cedar_hazard52_start,  // 8
    S,  // 9
    cedar_stepgen46,  // 10
    cedar_stepgen57,  // 11
    cedar_stepgen59,  // 12
    cedar_scroll_prop_setup,  // 13
    cedar_stepgen54,  // 14
    cedar_walk_item_setup,  // 15
    cedar_step_ours_setup,  // 16
    cedar_t76_init,  // 17
    cedar_obj_ledge_start,  // 18
};
// The boss arena's five controllers at entries 0, 2, 24, 25 and 26, the
// thrower pair and the gunner at 22 and 23, the grabber at 27, the
// swinging object's group (its routine at selector 0, which publishes the
// type-20 'C' part's anchor) at 3 and that part at 31; the walk's sign and
// thrower (28, 29), slime, lantern, stone and item of ours, the rising
// hazards, the walker troop's posts and the item container past the
// table's own.
const CedarRoutine kTypes5[40] = {
    cedar_chain_master_setup,  // 0
    cedar_platform_spawner_setup,  // 1
    cedar_arch_setup,  // 2
    cedar_swing_group,  // 3
    cedar_push_zone_1,  // 4
    cedar_push_zone_2,  // 5
    cedar_push_zone_3,  // 6
    cedar_push_zone_4,  // 7
    cedar_push_zone_5,  // 8
    cedar_push_zone_6,  // 9
    cedar_push_zone_7,  // 10
    cedar_push_zone_8,  // 11
    cedar_push_zone_9,  // 12
    cedar_push_zone_10,  // 13
    cedar_push_zone_11,  // 14
    cedar_push_zone_12,  // 15
    cedar_push_zone_13,  // 16
    cedar_push_zone_14,  // 17
    cedar_column_start,  // 18
    cedar_zone_setup,  // 19
    cedar_obj_solid_start,  // 20
    cedar_arm_ctrl_start,  // 21
    cedar_t74_init,  // 22
    cedar_t79_init,  // 23
    cedar_arena_master_setup,  // 24
    cedar_riser_master_setup,  // 25
    cedar_bridge_setup,  // 26
    cedar_t94_init,  // 27
    cedar_walk_sign_setup,  // 28
    cedar_walk_thrower_setup,  // 29
    cedar_scenery_setup,  // 30
    cedar_part20_c_start,  // 31
    cedar_hazard_setup,  // 32
    cedar_walk_slime_setup,  // 33
    cedar_walk_lantern_setup,  // 34
    cedar_hopper_setup,  // 35
    cedar_walker_post_setup,  // 36
    cedar_walk_stone_setup,  // 37
    cedar_walk_item_setup,  // 38
    cedar_container28_start,  // 39
};
const CedarRoutine kTypes7[16] = {
    // Entry 0 the type-71 boss's master; the walk's sign, the end of the
    // crawlers' stretch, the walk's items and stones, ours, follow the
    // table's own (its entries 1, 2, 4, 6 and 11 went to the prowler, the
    // second type-23 flyer, the stage-group-4 guardian, the type-81 crawler
    // and the type-100 block; the walk's slime to entry 9, which its list,
    // with no lantern, never named).
    cedar_t71_master_setup,  // 0
    cedar_t18_init,  // 1
    cedar_t23b_init,  // 2
    cedar_crawler_start,  // 3
    cedar_g4_core_setup,  // 4
    cedar_obj_solid_start,  // 5
    cedar_t81_init,  // 6
    cedar_ring_start,  // 7
    cedar_walk_thrower_setup,  // 8
    cedar_walk_slime_setup,  // 9
    cedar_obj_solid_start,  // 10
    cedar_t100_init,  // 11
    cedar_walk_sign_setup,  // 12
    cedar_walk_stretch_end_setup,  // 13
    cedar_walk_item_setup,  // 14
    cedar_walk_stone_setup,  // 15
};
const CedarRoutine kTypes9[4] = {
    cedar_strip101_enter,  // 0
    cedar_obj_bridge_start,  // 1
    cedar_obj_sinker_start,  // 2
    cedar_boss73_start,  // 3
};
#undef S

const CedarPlaceTypeTable kTable0 = {kTypes0, 19}, kTable1 = {cedar_setup_routines, kCedarSetupRoutines},
                          kTable3 = {kTypes3, 19}, kTable5 = {kTypes5, 40}, kTable7 = {kTypes7, 16},
                          kTable9 = {kTypes9, 4};

}  // namespace

// Stage 1's table; its entry 5 is the catcher's set-up. Its entries 0 and
// 1, which the game's lists never name, hold the walk's slime and lantern
// of ours (their entries went to the first type-23 flyer and the gunner).
#define S cedar_place_type_standin
const CedarRoutine cedar_setup_routines[kCedarSetupRoutines] = {
    cedar_walk_slime_setup,  // 0
    cedar_walk_lantern_setup,  // 1
    cedar_swing_setup,  // 2
    cedar_walk_item_setup,  // 3
    cedar_t23_init,  // 4
    cedar_obj_setup39,  // 5
    cedar_t21_init,  // 6
    cedar_nest_setup,  // 7
    cedar_walk_sign_setup,  // 8
    cedar_part20_b_start,  // 9
    cedar_walk_stone_setup,  // 10
    cedar_obj_anim_deco_start,  // 11
    cedar_obj_deco_start,  // 12
    cedar_drifter108_enter,  // 13
    cedar_t79_init,  // 14
};
#undef S

const uint8_t cedar_place_stage_base[kCedarPlaceStages] = {0, 2, 255, 4, 255, 6, 255, 8, 255, 10, 255};
const CedarPlaceTypeTable* cedar_place_type_tables[kCedarPlaceTypeTables] = {&kTable0, &kTable1, &kTable3,
                                                                            &kTable5, &kTable7, &kTable9};
const CedarPlaceTypeTable* cedar_title_type_tables[kCedarTitleScenes] = {
    &kTable0, &kTable1, &kTable1, &kTable1, &kTable3, &kTable0, &kTable1,
    &kTable3, &kTable5, &kTable7, &kTable9, &kTable0, &kTable0};
