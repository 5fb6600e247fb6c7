// GINKGO's sixteen stages. The islands' raid: stages 0-2 bring items,
// targets and small planes to learn the craft on, stage 3 the first large
// ship; from stage 4 the enemies of the program come in, the fortresses'
// boss sections in stages 9, 12 and 15.
#include "titles/ginkgo/data/stage_data.h"

#include <vector>

#include "titles/ginkgo/data/shot_data.h"
#include "titles/ginkgo/flow/fleet_sequence.h"
#include "titles/sequoia/data/plane_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/stage_builder.h"

namespace {

using namespace sequoia_stage;

// The jump event to each stage's own part at stage x 0x800 (GINKGO's 43
// goes to 0).
constexpr uint16_t kJumpTo[16] = {43, 92, 124, 140, 165, 185, 202, 230, 247, 256, 265, 267, 283, 294, 298, 311};
constexpr uint16_t Base(int stage) { return uint16_t(stage * 0x800); }

// The four passes the stages take turns with: a patrol, a coast with its
// side scroll, the timed formations, and a short run to the stage change.
constexpr Event kPatrol[] = {
    {0x10, kTargetA},  {0x20, kSmall},     {0x38, kDrop1},     {0x48, kTargetB},  {0x60, kSpecial},
    {0x78, kShotOnly}, {0x88, kSmall2},    {0xA0, kDrop8},     {0xB8, kTargetA2}, {0xD0, kShotOnly2},
    {0xE8, kSmall},    {0x108, kTargetB2}, {kChange, kStageEnd}, {0x150, kSmall2}, {0x168, kSpecial2},
    {0x180, kDrop8},   {0x198, kTargetA},
};
constexpr Event kCoast[] = {
    {0x08, kShots6},   {0x10, kSideOn},    {0x20, kTargetB},    {0x38, kSmall},    {0x50, kSpecial3},
    {0x68, kShotOnly}, {0x80, kDrop8},    {0x98, kTargetB3},   {0xB0, kSmall2},   {0xC8, kShotOnly4},
    {kChange, kStageEnd}, {0x150, kSmall}, {0x168, kSpecial},   {0x180, kDrop8},   {0x1A0, kTargetA2},
};
constexpr Event kFormations[] = {
    {0x08, kShots8},   {0x10, kTargetA2},  {0x28, kSmall},      {0x40, kTimed},    {0x58, kSpecial2},
    {0x70, kDrop8},    {0x88, kTargetB},   {0xA0, kShotOnly},   {0xB8, kSmall2},   {kChange, kStageEnd},
    {0x150, kTimed},   {0x160, kSmall},    {0x178, kSpecial},   {0x190, kDrop8},
};
constexpr Event kRun[] = {
    {0x10, kTargetB2}, {0x28, kSmall2},    {0x40, kShotOnly2},  {0x58, kSpecial},  {0x70, kDrop8},
    {0x88, kTargetA},  {kChange, kStageEnd}, {0x150, kSmall},   {0x168, kSpecial3}, {0x180, kTargetB},
};
// Stage 3's: a large ship (kind 0) in its second part, armed as its core
// passes y 90; its escort ends the stage, the stop after it comes only when
// the ship got away.
constexpr uint16_t kShipAt = 0x170, kStopAfterShip = 0x300;
constexpr Event kShipPass[] = {
    {0x10, kDrop1},    {0x20, kTargetA},   {0x38, kSmall},      {0x58, kTargetB},  {0x70, kSpecial},
    {0x88, kShotOnly}, {0xA0, kDrop8},     {0xD0, kTargetB2},   {0x100, kSpecial2}, {0x130, kCreditsBonus},
    {kChange, kStageEnd}, {0x150, kSmall}, {kShipAt, kShip0},   {0x1A0, kSmall2},  {uint16_t(kShipAt + 0xB6), kShipArmed},
};

// The enemies each stage brings (offsets from its part; the boss sections'
// pieces at 0xE000 and above follow the foe before them).
constexpr Event kFoes0[] = {{0x150, 90}};
constexpr Event kFoes1[] = {{0x150, 137}};
constexpr Event kFoes2[] = {{0x150, 138}};
constexpr Event kFoes3[] = {{0x150, 137}};
constexpr Event kFoes4[] = {{0x0C, 122}, {0x18, 95},  {0x2C, 86},  {0x44, 272}, {0x5C, 12},  {0x74, 50},
                            {0x8C, 53},  {0x48, 21},  {0x78, 31},  {0xA8, 81},  {0xC8, 57},  {0xF0, 174}};
constexpr Event kFoes5[] = {{0x14, 331}, {0x24, 39},  {0x3C, 72},  {0x54, 87},  {0x6C, 71},  {0x84, 51},
                            {0x30, 312}, {0x60, 170}, {0x90, 131}, {0xB8, 226}, {0xD8, 96},  {0x108, 22}};
constexpr Event kFoes6[] = {{0x18, 207}, {0x150, 89}, {0x160, 192}, {0x170, 74}, {0x180, 97}, {0x190, 23},
                            {0x1A0, 190}, {0x1B0, 70}, {0x14, 46},  {0x24, 9},   {0x3C, 58},  {0x54, 69}};
constexpr Event kFoes7[] = {{0x18, 125}, {0x30, 273}, {0x48, 94},  {0x60, 143}, {0x6C, 104}, {0x78, 20},
                            {0x84, 313}, {0x90, 76},  {0x9C, 47},  {0xA8, 304}, {0xB4, 73},  {0xC0, 79}};
constexpr Event kFoes8[] = {{0xCC, 48},  {0xD8, 75},  {0xF0, 285}, {0x108, 24}, {0x150, 83}, {0x15C, 49},
                            {0x168, 227}, {0x174, 15}, {0x180, 286}, {0x18C, 80}, {0x18, 16}, {0x30, 302}};
constexpr Event kFoes9[] = {{0x18, 243}, {0x38, 246}, {0x50, 195}, {0x68, 245}, {0x80, 235}, {0x98, 196},
                            {0x100, 130}, {0xF101, 132}, {0xF104, 133}, {0x168, 138}};
constexpr Event kFoes10[] = {{0x48, 25},  {0x60, 199}, {0x78, 328}, {0x90, 193}, {0xA8, 108}, {0xC0, 10},
                             {0xD8, 321}, {0xF0, 188}, {0x108, 252}, {0x150, 194}, {0x168, 162}};
constexpr Event kFoes11[] = {{0x18, 244}, {0x30, 320}, {0x50, 163}, {0x68, 135}, {0x80, 211}, {0x98, 271},
                             {0xB0, 164}, {0xC8, 167}, {0xE0, 268}, {0xF8, 187}, {0x150, 200}, {0x170, 198}};
constexpr Event kFoes12[] = {{0x18, 232}, {0x40, 25}, {0x100, 248}, {0xE101, 249}, {0xE104, 250}, {0x150, 27},
                             {0x168, 12}, {0x180, 145}};
constexpr Event kFoes13[] = {{0x18, 243}, {0x38, 189}, {0x50, 67},  {0x68, 191}, {0x80, 111}, {0x98, 168},
                             {0xB0, 228}, {0xC8, 251}, {0xE0, 229}, {0xF8, 37},  {0x150, 244}, {0x168, 19}};
constexpr Event kFoes14[] = {{0x18, 99},  {0x30, 171}, {0x48, 13},  {0x60, 78},  {0xB0, 231}, {0xC8, 253},
                             {0xE0, 197}, {0xF8, 32},  {0x180, 40}};
constexpr Event kFoes15[] = {{0x18, 243}, {0x48, 13},  {0x60, 78},  {0x100, 295}, {0xF901, 296}, {0xF904, 297}};

// The stage music events, by stage.
constexpr uint16_t kMusic[16] = {kMusic1, 120, 160, 183, 45, 141, 166, 166, 120, 160, 183, 45, 141, 166, 166, 0};

template <size_t P, size_t F>
constexpr auto Of(int stage, const Event (&pass)[P], const Event (&foes)[F], uint16_t stop = kStopAt) {
  return Stage(stage == 0 ? 0xD1 : 0xD5, kMusic[stage], kJumpTo[stage], Base(stage), pass, foes, stop);
}

constexpr auto kStage0 = Of(0, kPatrol, kFoes0);
constexpr auto kStage1 = Of(1, kCoast, kFoes1);
constexpr auto kStage2 = Of(2, kRun, kFoes2);
constexpr auto kStage3 = Of(3, kShipPass, kFoes3, kStopAfterShip);
constexpr auto kStage4 = Of(4, kPatrol, kFoes4);
constexpr auto kStage5 = Of(5, kCoast, kFoes5);
constexpr auto kStage6 = Of(6, kFormations, kFoes6);
constexpr auto kStage7 = Of(7, kRun, kFoes7);
constexpr auto kStage8 = Of(8, kPatrol, kFoes8);
constexpr auto kStage9 = Of(9, kFormations, kFoes9);
constexpr auto kStage10 = Of(10, kCoast, kFoes10);
constexpr auto kStage11 = Of(11, kPatrol, kFoes11);
constexpr auto kStage12 = Of(12, kFormations, kFoes12);
constexpr auto kStage13 = Of(13, kCoast, kFoes13);
constexpr auto kStage14 = Of(14, kPatrol, kFoes14);
constexpr auto kStage15 = Of(15, kRun, kFoes15);

}  // namespace

const SequoiaStageData ginkgo_stages = {
    .stages = {Lists(kStage0, kNoSide, Base(0)),   Lists(kStage1, kSide, Base(1)),   Lists(kStage2, kNoSide, Base(2)),
               Lists(kStage3, kNoSide, Base(3)),   Lists(kStage4, kNoSide, Base(4)), Lists(kStage5, kSide, Base(5)),
               Lists(kStage6, kNoSide, Base(6)),   Lists(kStage7, kNoSide, Base(7)), Lists(kStage8, kNoSide, Base(8)),
               Lists(kStage9, kNoSide, Base(9)),   Lists(kStage10, kSide, Base(10)), Lists(kStage11, kNoSide, Base(11)),
               Lists(kStage12, kNoSide, Base(12)), Lists(kStage13, kSide, Base(13)), Lists(kStage14, kNoSide, Base(14)),
               Lists(kStage15, kNoSide, Base(15))},
    .presets = sequoia_stages.presets,
    .escorts = {sequoia_stages.escorts[0], sequoia_stages.escorts[1], sequoia_stages.escorts[2],
                sequoia_stages.escorts[3], sequoia_stages.escorts[4], sequoia_stages.escorts[5],
                sequoia_stages.escorts[6], sequoia_stages.escorts[7], sequoia_stages.escorts[8]},
    .demo_input = sequoia_stages.demo_input,
    .demo_input_bytes = sequoia_stages.demo_input_bytes,
    .demo_events = sequoia_stages.demo_events,
    .demo_event_bytes = sequoia_stages.demo_event_bytes,
    .demo_shadows = sequoia_stages.demo_shadows,
};

const SequoiaProgramTables& ginkgo_program_tables() {
  // SEQUOIA's routines with GINKGO's own by id.
  static const std::vector<SequoiaRoutine> routines = [] {
    const SequoiaPagedTable& pages = sequoia_program_tables.routine_pages;
    const int32_t last = pages.pages - 1;
    std::vector<SequoiaRoutine> r(sequoia_program_tables.routines,
                                  sequoia_program_tables.routines + pages.base[last] + pages.size[last]);
    r[0] = ginkgo_fleet_animate;
    return r;
  }();
  // SEQUOIA's templates but the heavy bomber's, whose routines (791-797)
  // lie past GINKGO's last page, as its event (335) past its events.
  static const std::vector<const SequoiaTemplate*> templates = [] {
    std::vector<const SequoiaTemplate*> t;
    for (int32_t i = 0; i < sequoia_program_tables.template_count; ++i)
      if (sequoia_program_tables.templates[i] != sequoia_plane_data_of_program.bomber)
        t.push_back(sequoia_program_tables.templates[i]);
    return t;
  }();
  static const SequoiaProgramTables tables = [] {
    SequoiaProgramTables t = sequoia_program_tables;
    // GINKGO's shape: 24 step routines, stage events 0-332 and the last
    // routine page 768-790.
    t.step_routine_count = kGinkgoStepRoutines;
    t.stage_event_count = kGinkgoStageEvents;
    t.routine_pages.size[3] = kGinkgoLastPageRoutines;
    t.routines = routines.data();
    t.templates = templates.data();
    t.template_count = int32_t(templates.size());
    t.stages = &ginkgo_stages;
    t.craft = &ginkgo_craft_data();
    return t;
  }();
  return tables;
}
