// SEQUOIA's stage data, placeholder lists of ours. Every stage begins on
// the carrier (stage 1 from the clock's 0xD0FF, the others from 0xD500):
// the formation reset, the stage's music and the stage start, the limits,
// the start texts, the weapon code and the take-off; a position jump then
// takes the clock to the stage's own part, where items, targets and small
// enemies come in (the enemies of later work fire their events as well)
// until the stage end. The demo plays a list of its own from 0xA000.
#include <array>
#include <cstddef>

#include "titles/sequoia/data/stage_data.h"

namespace {

struct Event {
  uint16_t pos, id;
};

template <size_t N>
struct List {
  uint8_t bytes[6 * N];
};

template <size_t N>
constexpr List<N> Make(const Event (&events)[N]) {
  List<N> l{};
  for (size_t i = 0; i < N; ++i) {
    l.bytes[6 * i] = uint8_t(events[i].pos & 0xFF);
    l.bytes[6 * i + 1] = uint8_t(events[i].pos >> 8);
    l.bytes[6 * i + 2] = uint8_t(events[i].id & 0xFF);
    l.bytes[6 * i + 3] = uint8_t(events[i].id >> 8);
  }
  return l;
}

// Event ids by role.
enum : uint16_t {
  kMusic1 = 0, kStart = 1, kSpeedUp = 2, kWeaponCode = 3, kStartTexts = 4, kShotSet = 6, kDrop1 = 26,
  kTargetA = 54, kTargetA2 = 101, kTargetB = 35, kTargetB2 = 176, kTargetB3 = 263, kShotOnly = 91,
  kShotOnly2 = 255, kShotOnly3 = 336, kShotOnly4 = 266, kSpecial = 126, kSpecial2 = 82, kSpecial3 = 14,
  kSmall = 128, kSmall2 = 129, kDrop8 = 68, kCreditsBonus = 36, kSideOn = 60, kReset = 44,
  kStageEnd = 42, kPool7 = 93, kPool9 = 118, kShots4 = 33, kShots6 = 136, kShots8 = 105, kTimed = 186,
  kBoss1 = 130, kPhaseLock = 41, kShipArmed = 62,
};

// The carrier part of a stage at clock high byte `high` with its music
// event, then the jump to its own part.
#define CARRIER(high, music, jump)                                                                         \
  {uint16_t((high) << 8), kReset}, {uint16_t((high) << 8), music}, {uint16_t(((high) << 8) + 1), kStart},  \
      {0xD500, kPool7}, {0xD500, kShots4}, {0xD500, kShotSet}, {0xD501, kStartTexts}, {0xD502, kWeaponCode}, \
      {0xD508, kSpeedUp}, {0xD540, jump}

constexpr auto kStage1 = Make({
    CARRIER(0xD1, kMusic1, 43),
    {0x0810, kDrop1}, {0x0820, kTargetA}, {0x0838, kSmall}, {0x0840, kSmall2}, {0x0858, kTargetB},
    {0x0870, kSpecial}, {0x0888, kShotOnly}, {0x08A0, kDrop8}, {0x08B8, kTargetA2}, {0x08D0, kTargetB2},
    {0x08E8, kShotOnly2}, {0x0900, kSpecial2}, {0x0918, kSmall}, {0x0930, kCreditsBonus}, {0x0940, kStageEnd},
});
constexpr auto kStage2 = Make({
    CARRIER(0xD5, 120, 92),
    {0x0808, kShots6}, {0x0810, kTargetB}, {0x0828, kSmall}, {0x0840, kSideOn}, {0x0848, kTargetA},
    {0x0860, kShotOnly3}, {0x0878, kSpecial3}, {0x0890, kDrop8}, {0x08A8, kTargetB3}, {0x08C0, kSmall2},
    {0x08D8, kShotOnly4}, {0x08F0, kTargetA2}, {0x0908, kSmall}, {0x0920, kStageEnd},
});
constexpr auto kStage4 = Make({
    CARRIER(0xD5, 160, 124),
    {0x1008, kPool9}, {0x1010, kTargetA}, {0x1028, kShotOnly}, {0x1040, kSmall}, {0x1058, kSpecial},
    {0x1070, kDrop8}, {0x1088, kTargetB2}, {0x10A0, kShotOnly2}, {0x10B8, kTargetA2}, {0x10D0, kSmall},
    {0x10E0, kStageEnd},
});
constexpr auto kStage5 = Make({
    CARRIER(0xD5, 183, 140),
    {0x1808, kShots8}, {0x1810, kSideOn}, {0x1818, kTargetB}, {0x1830, kSmall}, {0x1848, kSpecial2},
    {0x1860, kShotOnly3}, {0x1878, kDrop8}, {0x1890, kTargetB3}, {0x18A8, kSmall2}, {0x18C0, kTargetA},
    {0x18E0, kStageEnd},
});
constexpr auto kStage6 = Make({
    CARRIER(0xD5, 45, 165),
    {0x2010, kTargetA}, {0x2028, kSmall}, {0x2040, kShotOnly4}, {0x2058, kSpecial3}, {0x2070, kPhaseLock},
    {0x2078, kDrop8}, {0x2090, kTargetB2}, {0x20A8, kSmall2}, {0x20C0, kShotOnly}, {0x20E0, kStageEnd},
});
constexpr auto kStage8 = Make({
    CARRIER(0xD5, 141, 185),
    {0x2810, kTargetA2}, {0x2828, kSmall}, {0x2840, kTimed}, {0x2848, kSpecial}, {0x2860, kShotOnly2},
    {0x2878, kDrop8}, {0x2890, kTargetB}, {0x28A8, kSmall2}, {0x28C0, kShipArmed}, {0x28E0, kStageEnd},
});
constexpr auto kStage11 = Make({
    CARRIER(0xD5, 333, 202),
    {0x3010, kTargetB3}, {0x3028, kSideOn}, {0x3030, kSmall}, {0x3048, kSpecial2}, {0x3060, kShotOnly3},
    {0x3078, kDrop8}, {0x3090, kTargetA}, {0x30A8, kSmall2}, {0x30C0, kShotOnly4}, {0x30E0, kStageEnd},
});
constexpr auto kStage13 = Make({
    CARRIER(0xD5, 166, 230),
    {0x3810, kTargetA2}, {0x3828, kSmall}, {0x3840, kTimed}, {0x3848, kSpecial3}, {0x3860, kShotOnly},
    {0x3878, kDrop8}, {0x3890, kTargetB2}, {0x38A8, kSmall2}, {0x38C0, kTargetA}, {0x38E0, kStageEnd},
});
constexpr auto kStage14 = Make({
    CARRIER(0xD5, 120, 247),
    {0x4010, kTargetB}, {0x4028, kSmall}, {0x4040, kShotOnly2}, {0x4058, kSpecial}, {0x4070, kDrop8},
    {0x4088, kSideOn}, {0x4090, kTargetB3}, {0x40A8, kSmall2}, {0x40C0, kShotOnly4}, {0x40E0, kStageEnd},
});
// The last stage ends in a boss section high on the clock.
constexpr auto kStage15 = Make({
    CARRIER(0xD5, 0, 256),
    {0x4810, kTargetA}, {0x4828, kSmall}, {0x4840, kShotOnly3}, {0x4858, kSpecial2}, {0x4870, kDrop8},
    {0x4888, kTargetB2}, {0x48A0, kBoss1}, {0xF120, kSmall2}, {0xF140, kSpecial}, {0xF160, kTargetA2},
    {0xF180, kStageEnd},
});

#undef CARRIER

// The demo from 0xA000: the craft take off at once, then items, targets
// and small enemies while the music plays.
constexpr auto kDemo = Make({
    {0xA000, kPool7}, {0xA000, kShots4}, {0xA001, kSpeedUp}, {0xA002, 120}, {0xA010, kSpecial},
    {0xA020, kTargetA}, {0xA030, kSmall}, {0xA038, kDrop8}, {0xA048, kShotOnly}, {0xA058, kTargetB},
    {0xA068, kTargetA2}, {0xA078, kSmall2}, {0xA088, kSpecial2}, {0xA0A0, kTargetB2}, {0xA0B8, kShotOnly4},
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

// A stage's side scroll: drift right, hold the clock a moment, drift
// back.
constexpr uint8_t kSide[] = {96, 1, 0, 32, 0, 1, 96, 255, 0, 255, 0, 0};
constexpr uint8_t kNoSide[] = {255, 0, 0};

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

// The weapon codes: right or left with the crash button held at the
// stage's start give weapon 16.
#define STAGE(list, side, end) {list.bytes, int32_t(sizeof list.bytes), side, end, {{0x21, 16}, {0x22, 16}}}
constexpr SequoiaStageLists kNone = {nullptr, 0, kNoSide, 0, {{0x21, 16}, {0x22, 16}}};

}  // namespace

const SequoiaStageData sequoia_stages = {
    .stages = {kNone, STAGE(kStage1, kNoSide, 0x0940), STAGE(kStage2, kSide, 0x0920), kNone,
               STAGE(kStage4, kNoSide, 0x10E0), STAGE(kStage5, kSide, 0x18E0), STAGE(kStage6, kNoSide, 0x20E0),
               kNone, STAGE(kStage8, kNoSide, 0x28E0), kNone, kNone, STAGE(kStage11, kSide, 0x30E0), kNone,
               STAGE(kStage13, kNoSide, 0x38E0), STAGE(kStage14, kSide, 0x40E0), STAGE(kStage15, kNoSide, 0xF180)},
    .presets = kPresets.data(),
    .escorts = {kEscortA, kEscortB, kEscortC, kEscortA, kEscortB, kEscortC, kEscortA, kEscortB, kEscortC},
    .demo_input = kDemoInput,
    .demo_input_bytes = int32_t(sizeof kDemoInput),
    .demo_events = kDemo.bytes,
    .demo_event_bytes = int32_t(sizeof kDemo.bytes),
};

#undef STAGE
