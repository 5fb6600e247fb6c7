// SEQUOIA's stage data, placeholder lists of ours. Every stage begins on
// the carrier (stage 1 from the clock's 0xD0FF, the others from 0xD500):
// the formation reset, the stage's music and the stage start, the limits,
// the start texts, the weapon code and the take-off; a position jump then
// takes the clock to the stage's own part at stage x 0x800, where a landing
// after a failed stage comes back too. There the first pass brings items,
// targets and small enemies (the enemies of later work fire their events as
// well) up to the stage change, then a second part up to the stop, which
// sends the craft off; the stage's second pass follows in the list (the
// rearm and the same part again), played after a landing. Stage 1's second
// part brings a large ship. The demo plays a list of its own
// from 0xA000.
#include <array>
#include <cstddef>

#include "titles/sequoia/data/stage_builder.h"
#include "titles/sequoia/data/stage_data.h"

namespace {

using namespace sequoia_stage;

// The enemies each stage brings, so that the ten stages bring every kind:
// small planes, big enemies, terrain guns, formation and swooping fliers,
// large planes, the bomber, scenery, carriers with their craft, and the
// bonus targets with their markers in boss sections.
// Stages 1, 2 and 4 keep to the items, targets, small enemies and the
// large ship, so that a new player learns the craft; the enemies come from
// stage 5 on.
constexpr Event kFoes1[] = {{0x150, 137}};
constexpr Event kFoes2[] = {{0x150, 90}};
constexpr Event kFoes4[] = {{0x150, 138}};
constexpr Event kFoes5[] = {{0x0C, 122}, {0x14, 331}, {0x18, 95},  {0x24, 39},  {0x2C, 86},  {0x3C, 72},
                            {0x44, 272}, {0x54, 87},  {0x5C, 12},  {0x6C, 71},  {0x74, 50},  {0x84, 51},
                            {0x8C, 53},  {0x30, 312}, {0x48, 21},  {0x60, 170}, {0x78, 31},  {0x90, 131},
                            {0xA8, 81},  {0xB8, 226}, {0xC8, 57},  {0xD8, 96},  {0xF0, 174}, {0x108, 22},
                            {0x118, 207}, {0x150, 89}, {0x160, 192}, {0x170, 74}, {0x180, 97}, {0x190, 23},
                            {0x1A0, 190}, {0x1B0, 70}};
constexpr Event kFoes6[] = {{0x14, 46},   {0x18, 125}, {0x24, 9},   {0x30, 273}, {0x3C, 58},  {0x48, 94},
                            {0x54, 69},   {0x60, 143}, {0x6C, 104}, {0x78, 20},  {0x84, 313}, {0x90, 76},
                            {0x9C, 47},   {0xA8, 304}, {0xB4, 73},  {0xC0, 79},  {0xCC, 48},  {0xD8, 75},
                            {0xF0, 285},  {0x108, 24}, {0x150, 83}, {0x15C, 49}, {0x168, 227}, {0x174, 15},
                            {0x180, 286}, {0x18C, 80},
                            {0x18, 16},  {0x30, 302}, {0x48, 25},  {0x60, 199}, {0x78, 328}, {0x90, 193},
                            {0xA8, 108}, {0xC0, 10},  {0xD8, 321}, {0xF0, 188}, {0x108, 252}, {0x150, 194},
                            {0x168, 162}};
constexpr Event kFoes8[] = {{0x18, 337}, {0x30, 320}, {0x50, 163}, {0x68, 135}, {0x80, 211}, {0x98, 271},
                            {0xB0, 164}, {0xC8, 167}, {0xE0, 268}, {0xF8, 187}, {0x150, 200}, {0x170, 198}};
constexpr Event kFoes11[] = {{0x18, 338}, {0x38, 189}, {0x50, 67}, {0x68, 191}, {0x80, 111}, {0x98, 168},
                             {0xB0, 228}, {0xC8, 251}, {0xE0, 229}, {0xF8, 37}, {0x150, 244}, {0x168, 19},
                             {0x180, 40}};
constexpr Event kFoes13[] = {{0x18, 243},   {0x38, 246},  {0x50, 195}, {0x68, 245}, {0x80, 235},
                             {0x98, 196},   {0xB0, 231},  {0xC8, 253}, {0xE0, 197}, {0xF8, 32},
                             {0x100, 130},  {0xF101, 132}, {0xF104, 133}, {0x168, 138}};
constexpr Event kFoes14[] = {{0x18, 232},   {0x40, 335},   {0x100, 248}, {0xE101, 249},
                             {0xE104, 250}, {0x150, 27},   {0x168, 334}, {0x180, 145}};
constexpr Event kFoes15[] = {{0x18, 99},    {0x30, 171},   {0x48, 13},  {0x60, 78},
                             {0x100, 295},  {0xF901, 296}, {0xF904, 297}};

// Stage 1's second part brings a large ship (kind 0) down the field and
// arms it as its core passes y 90 (0xB6 clock steps after it came in at
// 272): a core beaten from there sinks off before it explodes. Its escort
// ends the stage; the stop after it comes only when the ship got away.
constexpr uint16_t kShipAt = 0x170, kStopAfterShip = 0x300;
constexpr Event kPass1[] = {
    {0x10, kDrop1},    {0x20, kTargetA},  {0x38, kSmall},      {0x40, kSmall2},  {0x58, kTargetB},
    {0x70, kSpecial},  {0x88, kShotOnly}, {0xA0, kDrop8},      {0xB8, kTargetA2}, {0xD0, kTargetB2},
    {0xE8, kShotOnly2}, {0x100, kSpecial2}, {0x118, kSmall},   {0x130, kCreditsBonus}, {kChange, kStageEnd},
    {0x150, kSmall},   {0x160, kTargetA}, {kShipAt, kShip0},   {0x180, kDrop8},  {0x1A0, kSmall2},
    {0x1C0, kSpecial}, {uint16_t(kShipAt + 0xB6), kShipArmed},
};
constexpr Event kPass2[] = {
    {0x08, kShots6},   {0x10, kTargetB},  {0x28, kSmall},      {0x40, kSideOn},  {0x48, kTargetA},
    {0x60, kShotOnly3}, {0x78, kSpecial3}, {0x90, kDrop8},     {0xA8, kTargetB3}, {0xC0, kSmall2},
    {0xD8, kShotOnly4}, {0xF0, kTargetA2}, {0x108, kSmall},    {kChange, kStageEnd}, {0x150, kTimed},
    {0x160, kSmall2},  {0x178, kSpecial}, {0x190, kDrop8},     {0x1A8, kTargetA},
};
constexpr Event kPass4[] = {
    {0x08, kPool9},    {0x10, kTargetA},  {0x28, kShotOnly},   {0x40, kSmall},   {0x58, kSpecial},
    {0x70, kDrop8},    {0x88, kTargetB2}, {0xA0, kShotOnly2},  {0xB8, kTargetA2}, {0xD0, kSmall},
    {kChange, kStageEnd}, {0x150, kSmall2}, {0x168, kSpecial2}, {0x180, kDrop8}, {0x198, kTargetB},
};
constexpr Event kPass5[] = {
    {0x08, kShots8},   {0x10, kSideOn},   {0x18, kTargetB},    {0x30, kSmall},   {0x48, kSpecial2},
    {0x60, kShotOnly3}, {0x78, kDrop8},   {0x90, kTargetB3},   {0xA8, kSmall2},  {0xC0, kTargetA},
    {kChange, kStageEnd}, {0x150, kTimed}, {0x160, kSmall},    {0x178, kSpecial}, {0x190, kDrop8},
};
constexpr Event kPass6[] = {
    {0x10, kTargetA},  {0x28, kSmall},    {0x40, kShotOnly4},  {0x58, kSpecial3}, {0x70, kPhaseLock},
    {0x78, kDrop8},    {0x90, kTargetB2}, {0xA8, kSmall2},     {0xC0, kShotOnly}, {kChange, kStageEnd},
    {0x150, kSmall},   {0x168, kSpecial}, {0x180, kDrop8},     {0x198, kTargetA2},
};
constexpr Event kPass8[] = {
    {0x10, kTargetA2}, {0x28, kSmall},    {0x40, kTimed},      {0x48, kSpecial}, {0x60, kShotOnly2},
    {0x78, kDrop8},    {0x90, kTargetB},  {0xA8, kSmall2},     {kChange, kStageEnd}, {0x150, kSmall},
    {0x168, kSpecial2}, {0x180, kDrop8},  {0x198, kTargetB3},
};
constexpr Event kPass11[] = {
    {0x10, kTargetB3}, {0x28, kSideOn},   {0x30, kSmall},      {0x48, kSpecial2}, {0x60, kShotOnly3},
    {0x78, kDrop8},    {0x90, kTargetA},  {0xA8, kSmall2},     {0xC0, kShotOnly4}, {kChange, kStageEnd},
    {0x150, kTimed},   {0x160, kSmall},   {0x178, kSpecial},   {0x190, kDrop8},
};
constexpr Event kPass13[] = {
    {0x10, kTargetA2}, {0x28, kSmall},    {0x40, kTimed},      {0x48, kSpecial3}, {0x60, kShotOnly},
    {0x78, kDrop8},    {0x90, kTargetB2}, {0xA8, kSmall2},     {0xC0, kTargetA}, {kChange, kStageEnd},
    {0x150, kSmall2},  {0x168, kSpecial}, {0x180, kDrop8},
};
constexpr Event kPass14[] = {
    {0x10, kTargetB},  {0x28, kSmall},    {0x40, kShotOnly2},  {0x58, kSpecial}, {0x70, kDrop8},
    {0x88, kSideOn},   {0x90, kTargetB3}, {0xA8, kSmall2},     {0xC0, kShotOnly4}, {kChange, kStageEnd},
    {0x150, kTimed},   {0x160, kSmall},   {0x178, kSpecial2},  {0x190, kDrop8},
};
// The last stage's pass is the shortest.
constexpr Event kPass15[] = {
    {0x10, kTargetA},  {0x28, kSmall},    {0x40, kShotOnly3},  {0x58, kSpecial2}, {0x70, kDrop8},
    {0x88, kTargetB2}, {kChange, kStageEnd}, {0x150, kSmall2}, {0x168, kSpecial}, {0x180, kTargetA2},
};

constexpr auto kStage1 = Stage(0xD1, kMusic1, 43, 0x0800, kPass1, kFoes1, kStopAfterShip);
constexpr auto kStage2 = Stage(0xD5, 120, 124, 0x1000, kPass2, kFoes2, kStopAt);
constexpr auto kStage4 = Stage(0xD5, 160, 165, 0x2000, kPass4, kFoes4, kStopAt);
constexpr auto kStage5 = Stage(0xD5, 183, 185, 0x2800, kPass5, kFoes5, kStopAt);
constexpr auto kStage6 = Stage(0xD5, 45, 202, 0x3000, kPass6, kFoes6, kStopAt);
constexpr auto kStage8 = Stage(0xD5, 141, 247, 0x4000, kPass8, kFoes8, kStopAt);
constexpr auto kStage11 = Stage(0xD5, 333, 267, 0x5800, kPass11, kFoes11, kStopAt);
constexpr auto kStage13 = Stage(0xD5, 166, 294, 0x6800, kPass13, kFoes13, kStopAt);
constexpr auto kStage14 = Stage(0xD5, 120, 298, 0x7000, kPass14, kFoes14, kStopAt);
constexpr auto kStage15 = Stage(0xD5, 0, 311, 0x7800, kPass15, kFoes15, kStopAt);

// The demo from 0xA000: the craft take off at once, then items, targets
// and small enemies while the music plays, and the big formations of the
// timed spawner, into which a craft flies and is shot down.
constexpr auto kDemo = Make({
    {0xA000, kPool7}, {0xA000, kShots4}, {0xA001, kSpeedUp}, {0xA002, 120}, {0xA010, kSpecial},
    {0xA020, kTargetA}, {0xA030, kSmall}, {0xA038, kDrop8}, {0xA048, kShotOnly}, {0xA058, kTargetB},
    {0xA068, kTargetA2}, {0xA078, kSmall2}, {0xA088, kSpecial2}, {0xA0A0, kTimed}, {0xA0B8, kShotOnly4},
    {0xA0D0, kSpecial3}, {0xA0E8, kTargetB3}, {0xA100, kSmall}, {0xA118, kShotOnly2}, {0xA130, kTargetA},
    {0xA150, kSpecial}, {0xA170, kSmall},
});

// The demo's input: {frames, player 1, player 2}, active low (0x01 right,
// 0x02 left, 0x04 down, 0x08 up); 1,188 frames, then the end.
constexpr uint8_t kDemoInput[] = {
    90, 0xFF, 0xFF, 40, 0xFE, 0xFD, 40, 0xFD, 0xFE, 30, 0xF7, 0xF7, 60, 0xFF, 0xFF, 50, 0xFD, 0xFE,
    50, 0xFE, 0xFD, 40, 0xFB, 0xFB, 60, 0xEF, 0xEF, 45, 0xF6, 0xF5, 45, 0xF9, 0xFA, 80, 0xFF, 0xFF,
    40, 0xFE, 0xFE, 40, 0xFD, 0xFD, 40, 0xFD, 0xFD, 40, 0xFE, 0xFE, 60, 0xF7, 0xFB, 60, 0xFB, 0xF7,
    50, 0xFF, 0xFF, 38, 0xFE, 0xFD, 38, 0xFD, 0xFE, 60, 0xEF, 0xFF, 40, 0xF5, 0xF6, 40, 0xFA, 0xF9,
    12, 0xFF, 0xFF, 0, 0, 0,
};

// The escorts of the large ships (0-7) and the bonus target (8): {dx, dy,
// delay}, 255 ending a list.
constexpr uint8_t kEscortA[] = {0, 16, 40, 224, 16, 40, 32, 16, 60, 255};
constexpr uint8_t kEscortB[] = {240, 0, 30, 16, 0, 30, 0, 32, 50, 255};
constexpr uint8_t kEscortC[] = {0, 24, 20, 0, 24, 20, 0, 24, 20, 0, 24, 80, 255};

// The stage presets: the enemy-shot set rises with the difficulty row and
// the stage.
constexpr std::array<uint8_t, kSequoiaPresetBytes> Presets() {
  std::array<uint8_t, kSequoiaPresetBytes> p{};
  for (int32_t row = 0; row < 16; ++row)
    for (int32_t stage = 0; stage < 16; ++stage) {
      const int32_t set = row / 6 + stage / 6;
      p[size_t(16 * row + stage)] = uint8_t(set > 3 ? 3 : set);
    }
  return p;
}
constexpr std::array<uint8_t, kSequoiaPresetBytes> kPresets = Presets();

constexpr SequoiaStageLists kNone = {nullptr, 0, kNoSide, 0, {{0x21, 16}, {0x22, 16}}, sequoia_shadow_rows};

}  // namespace

const SequoiaStageData sequoia_stages = {
    .stages = {kNone, Lists(kStage1, kNoSide, 0x0800), Lists(kStage2, kSide, 0x1000), kNone,
               Lists(kStage4, kNoSide, 0x2000), Lists(kStage5, kSide, 0x2800), Lists(kStage6, kNoSide, 0x3000),
               kNone, Lists(kStage8, kNoSide, 0x4000), kNone, kNone, Lists(kStage11, kSide, 0x5800), kNone,
               Lists(kStage13, kNoSide, 0x6800), Lists(kStage14, kSide, 0x7000), Lists(kStage15, kNoSide, 0x7800)},
    .presets = kPresets.data(),
    .escorts = {kEscortA, kEscortB, kEscortC, kEscortA, kEscortB, kEscortC, kEscortA, kEscortB, kEscortC},
    .demo_input = kDemoInput,
    .demo_input_bytes = int32_t(sizeof kDemoInput),
    .demo_events = kDemo.bytes,
    .demo_event_bytes = int32_t(sizeof kDemo.bytes),
    .demo_shadows = sequoia_shadow_rows,
};

