// The placement's lists and tables (placement.h): the twelve stage
// sections' placement and trigger lists, the title scenes' thirteen, and
// the six type tables. The lists are ours: each family where its stage
// places it, a few groups a section, trigger positions in steps of 384.
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/placement.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/standins/place_types.h"

namespace {

// An entry: kind, x, y, subtype, flag bits, size class, type index.
#define E(kind, x, y, sub, flags, size, t) kind, x, y, uint16_t((sub) | (flags) << 8), uint16_t((size) | (t) << 8)
// A group's count word (its entries less one) and the end words.
#define N(entries) uint16_t((entries) - 1)
constexpr uint16_t kMore = 0, kEnd = 2, kNoEntries = 0xffff, kNoTrigger = 0xffff;
// Kinds: pool A, C, D (with a type table's routine), D with a type byte, E.
constexpr uint16_t kA = 0, kC = 4, kD = 8, kDTyped = 12, kE = 16;
constexpr uint8_t kFacing = 96, kSize = 4;
constexpr uint16_t kGround = 40;

// ---- Stage 0: the cue, gunners, pods, a standing block, a container, leapers, planks -------
const uint16_t kStage0A[] = {
    N(2), E(kC, 300, kGround, 2, kFacing, kSize, 16), E(kA, 420, kGround, 0, 0, kSize, 18), kMore,
    N(3), E(kA, 700, kGround, 0, 0, kSize, 6), E(kC, 820, kGround, 0, kFacing, kSize, 3),
    E(kA, 980, kGround, 0, 0, kSize, 0), kMore,
    N(3), E(kA, 1100, kGround, 0, 0, kSize, 9), E(kC, 1220, kGround, 0, kFacing, kSize, 13),
    E(kA, 1340, kGround, 0, 0, kSize, 17), kMore,
    N(1), E(kA, 1650, kGround, 0, 0, kSize, 18), kEnd};
const uint16_t kStage0B[] = {
    N(2), E(kA, 300, kGround, 0, 0, kSize, 9), E(kA, 460, kGround, 0, 0, kSize, 6), kMore,
    N(2), E(kC, 760, kGround, 0, kFacing, kSize, 13), E(kA, 900, kGround, 0, 0, kSize, 18), kEnd};
const uint16_t kTriggers0[] = {0, 384, 0, 768, 0, 1152, kNoTrigger, 0};

// ---- Stage 1: swings with their guards, the catcher, nests, a container, scenery, treads -----
const uint16_t kStage1A[] = {
    N(4), E(kC, 320, kGround, 0, kFacing, 17, 12), E(kC, 400, kGround, 1, kFacing, 17, 11),
    E(kA, 460, 120, 0, 0, kSize, 2), E(kA, 470, 120, 0, 0, kSize, 3), kMore,
    N(2), E(kDTyped, 720, kGround, 0, 0, kSize, 4), E(kA, 860, kGround, 0, 0, kSize, 5), kMore,
    N(3), E(kA, 1120, 140, 0, 0, kSize, 13), E(kA, 1240, kGround, 0, 0, kSize, 7),
    E(kA, 1000, kGround, 0, 0, kSize, 4), kMore,
    N(2), E(kDTyped, 1500, kGround, 2, 0, kSize, 4), E(kDTyped, 1580, kGround, 4, 0, kSize, 4), kEnd};
const uint16_t kStage1B[] = {
    N(2), E(kC, 300, kGround, 6, kFacing, kSize, 12), E(kA, 480, 140, 0, 0, kSize, 13), kMore,
    N(1), E(kA, 800, kGround, 0, 0, kSize, 5), kEnd};
const uint16_t kTriggers1[] = {0, 384, 0, 768, 0, 1152, 0, 1536, kNoTrigger, 0};

// ---- Stage 3, the step stage: its bridge and emitters, solid blocks, a stack, ledges ---------
const uint16_t kStage3A[] = {
    N(2), E(kE, 300, kGround, 0, 0, kSize, 3), E(kE, 560, kGround, 0, 0, kSize, 4), kMore,
    N(3), E(kC, 800, 72, 0, kFacing, 17, 7), E(kC, 800, 104, 1, kFacing, 17, 7),
    E(kC, 800, 136, 2, kFacing, 17, 7), kMore,
    N(2), E(kE, 1160, kGround, 0, 0, kSize, 10), E(kE, 1300, kGround, 1, 0, kSize, 18), kMore,
    N(3), E(kE, 1540, kGround, 0, 0, kSize, 11), E(kE, 1700, kGround, 0, 0, kSize, 12),
    E(kC, 1800, 96, 3, kFacing, 17, 5), kEnd};
const uint16_t kStage3B[] = {
    N(2), E(kE, 320, kGround, 0, 0, kSize, 14), E(kE, 500, kGround, 2, 0, kSize, 18), kEnd};
const uint16_t kTriggers3[] = {0, 384, 0, 768, 0, 1152, kNoTrigger, 0};

// ---- Stage 5, climbing: push zones, a column, solid blocks, the arm -------------------------
const uint16_t kStage5A[] = {
    N(2), E(kC, 200, 300, 0, 0, kSize, 4), E(kC, 320, 420, 0, 0, kSize, 5), kMore,
    N(2), E(kA, 260, 700, 0, 0, kSize, 18), E(kE, 200, 820, 4, kFacing, 17, 20), kMore,
    N(2), E(kC, 240, 1100, 0, 0, kSize, 6), E(kA, 300, 1240, 0, 0, kSize, 21), kEnd};
const uint16_t kStage5B[] = {
    N(2), E(kC, 200, 300, 0, 0, kSize, 7), E(kA, 280, 460, 0, 0, kSize, 19), kMore,
    N(1), E(kE, 240, 800, 9, kFacing, 17, 20), kEnd};
const uint16_t kTriggers5[] = {4, 384, 4, 768, 4, 1152, kNoTrigger, 0};

// ---- Stage 7: crawlers, rings, solid blocks -------------------------------------------------
const uint16_t kStage7A[] = {
    N(2), E(kA, 360, kGround, 0, 0, kSize, 3), E(kE, 520, 72, 1, kFacing, 17, 5), kMore,
    N(2), E(kA, 760, 120, 0, 0, kSize, 7), E(kA, 900, kGround, 0, 0, kSize, 3), kMore,
    N(1), E(kE, 1200, 72, 10, kFacing, 17, 10), kEnd};
const uint16_t kStage7B[] = {
    N(2), E(kA, 320, 120, 0, 0, kSize, 7), E(kE, 480, 72, 2, kFacing, 17, 10), kEnd};
const uint16_t kTriggers7[] = {0, 384, 0, 768, kNoTrigger, 0};

// ---- Stage 9, the final stage: the strip, a bridge, sinkers, the boss ----------------------
const uint16_t kStage9[] = {
    N(2), E(kA, 300, kGround, 0, 0, kSize, 0), E(kC, 520, kGround, 0, kFacing, kSize, 1), kMore,
    N(1), E(kC, 800, kGround, 0, kFacing, kSize, 2), kMore,
    N(1), E(kD, 1400, 96, 0, 0, kSize, 3), kEnd};
const uint16_t kTriggers9[] = {0, 384, 0, 768, kNoTrigger, 0};

// ---- The title scenes' own: the title stage's cue, and one empty group ---------------------
const uint16_t kTitleStage[] = {N(1), E(kC, 300, 600, 2, kFacing, kSize, 16), kEnd};
const uint16_t kTitleNone[] = {kNoEntries, kEnd};

#undef E
#undef N

// The type tables: the routines of the families built, the stand-ins of
// those still to come.
#define S cedar_place_type_standin
const CedarRoutine kTypes0[19] = {cedar_container_spot_start, S, S, cedar_stand_block_start, nullptr, nullptr, cedar_pod_start, S, S,
                                  cedar_leaper_start, S, S, S, cedar_plank_start, S, S, cedar_obj_cue_start,
                                  cedar_pod_start, cedar_gunner61_enter};
const CedarRoutine kTypes3[19] = {cedar_circler_start, cedar_floor_start, cedar_platform_spawner_setup,
                                  cedar_bridge43_setup, cedar_stepgen55, cedar_obj_solid_start, cedar_station_setup,
                                  cedar_obj_stack_start, cedar_hazard52_start, S, cedar_stepgen46, cedar_stepgen57,
                                  cedar_stepgen59, cedar_scroll_prop_setup, cedar_stepgen54, S, S, S,
                                  cedar_obj_ledge_start};
const CedarRoutine kTypes5[33] = {
    S, cedar_platform_spawner_setup, S, S, cedar_push_zone_1, cedar_push_zone_2, cedar_push_zone_3,
    cedar_push_zone_4, cedar_push_zone_5, cedar_push_zone_6, cedar_push_zone_7, cedar_push_zone_8,
    cedar_push_zone_9, cedar_push_zone_10, cedar_push_zone_11, cedar_push_zone_12, cedar_push_zone_13,
    cedar_push_zone_14, cedar_column_start, cedar_zone_setup, cedar_obj_solid_start, cedar_arm_ctrl_start,
    S, S, S, S, S, S, S, S, cedar_scenery_setup, S, cedar_hazard_setup};
const CedarRoutine kTypes7[12] = {S, S, S, cedar_crawler_start, S, cedar_obj_solid_start, S, cedar_ring_start,
                                  S, S, cedar_obj_solid_start, S};
const CedarRoutine kTypes9[4] = {cedar_strip101_enter, cedar_obj_bridge_start, cedar_obj_sinker_start,
                                 cedar_boss73_start};
#undef S

const CedarPlaceTypeTable kTable0 = {kTypes0, 19}, kTable1 = {cedar_stage1_types, kCedarStage1Types},
                          kTable3 = {kTypes3, 19}, kTable5 = {kTypes5, 33}, kTable7 = {kTypes7, 12},
                          kTable9 = {kTypes9, 4};

uint32_t A(const uint16_t* list) { return Addr(list); }

}  // namespace

// Stage 1's table; its entry 5 is the catcher's set-up.
#define S cedar_place_type_standin
const CedarRoutine cedar_stage1_types[kCedarStage1Types] = {
    nullptr, nullptr, cedar_swing_setup, cedar_part20_b_start, cedar_container_spot_start, cedar_obj_setup39, S, cedar_nest_setup, S, S, S,
    cedar_obj_anim_deco_start, cedar_obj_deco_start, cedar_drifter108_enter, S};
#undef S

const uint8_t cedar_place_stage_base[kCedarPlaceStages] = {0, 2, 255, 4, 255, 6, 255, 8, 255, 10, 255};
uint32_t cedar_place_lists[kCedarPlaceLists] = {A(kStage0A), A(kStage0B), A(kStage1A), A(kStage1B),
                                                A(kStage3A), A(kStage3B), A(kStage5A), A(kStage5B),
                                                A(kStage7A), A(kStage7B), A(kStage9),  A(kStage9)};
uint32_t cedar_place_trigger_lists[kCedarPlaceLists] = {A(kTriggers0), A(kTriggers0), A(kTriggers1), A(kTriggers1),
                                                        A(kTriggers3), A(kTriggers3), A(kTriggers5), A(kTriggers5),
                                                        A(kTriggers7), A(kTriggers7), A(kTriggers9), A(kTriggers9)};
const CedarPlaceTypeTable* cedar_place_type_tables[kCedarPlaceTypeTables] = {&kTable0, &kTable1, &kTable3,
                                                                            &kTable5, &kTable7, &kTable9};
// Scenes 1-3, 6 and 10 take the stage their screen shows.
uint32_t cedar_title_place_lists[kCedarTitleScenes] = {
    A(kStage0A), A(kStage1A), A(kStage1A), A(kStage1B), A(kStage3A), A(kStage0B), A(kStage1B),
    A(kStage3B), A(kStage5B), A(kStage7B), A(kStage9),  A(kTitleStage), A(kTitleNone)};
const CedarPlaceTypeTable* cedar_title_type_tables[kCedarTitleScenes] = {
    &kTable0, &kTable1, &kTable1, &kTable1, &kTable3, &kTable0, &kTable1,
    &kTable3, &kTable5, &kTable7, &kTable9, &kTable0, &kTable0};
