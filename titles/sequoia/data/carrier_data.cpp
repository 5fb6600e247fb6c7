// The carriers and their craft, placeholder data of ours on the fourth
// object sheet's second half (attribute 0xE0, `tools/sequoia_data`): the
// carrier the hatch codes 0x40-0x46 in deck grey, the craft in their
// emerging codes and then one flying code a type (0xE4 the small jets,
// 0xC8 hovering, 0xF4 the 2 x 2 bomber, 0xEC the deck fighters, 0xED
// waiting on the deck, 0xE7 the top fliers), each in its own palette. Every direction script is one frame of flight and its routine,
// so that the routine steers every frame; y grows up the screen.
#include "titles/sequoia/data/carrier_data.h"

#include <array>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

using sequoia_script::CallStep;
using sequoia_script::DirectionScripts;
using Set = std::array<CallStep, 32>;

constexpr uint8_t kDeck = 0xEF, kJet = 0xE5, kBomber = 0xE6, kFighter = 0xE7, kTop = 0xE8;
constexpr uint8_t kParked = 0xED;  // a deck fighter waiting
constexpr uint8_t kJetCode = 0xE4, kBomberCode = 0xF4, kFighterCode = 0xEC, kTopCode = 0xE7;

// The carrier: its hatch steps by cycle step, each then routine 512; step
// 6 is the rest (and a new carrier's first step).
constexpr uint8_t kHatchCodes[kCarrierSteps] = {0x40, 0x42, 0x44, 0x46, 0x44, 0x42, 0x40};
constexpr uint8_t kHatchFrames[kCarrierSteps] = {4, 4, 4, 10, 4, 4, 60};
constexpr std::array<CallStep, kCarrierSteps> Hatch() {
  std::array<CallStep, kCarrierSteps> a{};
  for (int32_t k = 0; k < kCarrierSteps; ++k)
    a[size_t(k)] = sequoia_script::StepAndCall(kHatchFrames[k], kHatchCodes[k], kDeck, 0, 0, 512);
  return a;
}
constexpr std::array<CallStep, kCarrierSteps> kHatch = Hatch();

// The emerging scripts by type, without collisions, then the type's first
// routine.
constexpr uint8_t kEmerge0[] = {SEQ_STEP(4, 0xE2, kJet, 0, 0), SEQ_STEP(1, 0xE3, kJet, 0, 0),
                                SEQ_STEP(1, 0xE3, kJet, 0, 0), SEQ_STEP(1, 0xE4, kJet, 0, 0),
                                SEQ_STEP(1, 0xE4, kJet, 0, 0), SEQ_CALL(557), SEQ_END};
constexpr uint8_t kEmerge1[] = {SEQ_STEP(4, 0xF0, kBomber, 0, 0), SEQ_STEP(1, 0xF2, kBomber, 0, 0),
                                SEQ_STEP(1, 0xF2, kBomber, 0, 0), SEQ_STEP(1, 0xF4, kBomber, 0, 0),
                                SEQ_STEP(1, 0xF4, kBomber, 0, 0), SEQ_CALL(588), SEQ_END};
constexpr uint8_t kEmerge2[] = {SEQ_STEP(4, 0xEA, kFighter, 0, 0), SEQ_STEP(1, 0xEB, kFighter, 0, 0),
                                SEQ_STEP(1, 0xEB, kFighter, 0, 0), SEQ_STEP(1, 0xEC, kFighter, 0, 0),
                                SEQ_STEP(1, 0xEC, kFighter, 0, 0), SEQ_CALL(565), SEQ_END};
constexpr uint8_t kEmerge3[] = {SEQ_STEP(4, 0xE5, kTop, 0, 0), SEQ_STEP(1, 0xE6, kTop, 0, 0),
                                SEQ_STEP(1, 0xEB, kTop, 0, 0), SEQ_STEP(1, 0xE7, kTop, 0, 0), SEQ_CALL(575),
                                SEQ_END};

// Type 0: the climb's phases, rising 1, 1.5, 2 and 2.5 pixels a frame and
// flickering, each a frame and then 558.
constexpr uint8_t kClimb[kCraftPhases][11] = {
    {SEQ_STEP(1, kJetCode, 228, 0, 256), SEQ_CALL(558), SEQ_END},
    {SEQ_STEP(1, kJetCode, 229, 0, 384), SEQ_CALL(558), SEQ_END},
    {SEQ_STEP(1, kJetCode, 239, 0, 512), SEQ_CALL(558), SEQ_END},
    {SEQ_STEP(1, kJetCode, 228, 0, 640), SEQ_CALL(558), SEQ_END},
};
constexpr uint8_t kHover[] = {SEQ_STEP(40, 0xC8, kJet, 0, 0), SEQ_CALL(559), SEQ_END};
constexpr uint8_t kDive0[] = {SEQ_STEP(1, kJetCode, kJet, 0, -512), SEQ_CALL(560), SEQ_END};
constexpr Set kDirs0 = DirectionScripts<32>(1, 561, kJetCode, kJet, 384);

// Type 1: the entry's path away from the carrier, the return from the
// top, the attack run down the field and the pass-by by half.
constexpr uint8_t kPath1[kCraftPaths][11] = {
    {SEQ_STEP(1, kBomberCode, kBomber, 0, 256), SEQ_CALL(589), SEQ_END},
    {SEQ_STEP(1, kBomberCode, kBomber, 128, 384), SEQ_CALL(589), SEQ_END},
    {SEQ_STEP(1, kBomberCode, kBomber, 0, 512), SEQ_CALL(589), SEQ_END},
    {SEQ_STEP(1, kBomberCode, kBomber, 0, 512), SEQ_CALL(589), SEQ_END},
};
constexpr uint8_t kReturn1[] = {SEQ_STEP(24, kBomberCode, kBomber, 0, -256), SEQ_CALL(590), SEQ_END};
constexpr uint8_t kAttack1[] = {SEQ_STEP(1, kBomberCode, kBomber, 0, -320), SEQ_CALL(591), SEQ_END};
constexpr uint8_t kPassBy1[2][2 * 7 + 3 + 7 + 1] = {
    {SEQ_STEP(16, kBomberCode, kBomber, 192, -320), SEQ_STEP(16, kBomberCode, kBomber, 256, -256), SEQ_CALL(593),
     SEQ_STEP(200, kBomberCode, kBomber, 256, -256), SEQ_END},
    {SEQ_STEP(16, kBomberCode, kBomber, -192, -320), SEQ_STEP(16, kBomberCode, kBomber, -256, -256), SEQ_CALL(593),
     SEQ_STEP(200, kBomberCode, kBomber, -256, -256), SEQ_END},
};
constexpr Set kDirs1 = DirectionScripts<32>(1, 592, kBomberCode, kBomber, 320);

// Type 2 and the deck rows: on the deck, then the take-off up the field,
// the level flight with its chance and turns, a loop, the hold and the
// exit down the field.
constexpr uint8_t kDeckStart[] = {SEQ_CALL(566), SEQ_END};
constexpr uint8_t kWaitFirst[] = {SEQ_STEP(144, kParked, kFighter, 0, 0), SEQ_CALL(567), SEQ_END};
constexpr uint8_t kWait[] = {SEQ_STEP(32, kParked, kFighter, 0, 0), SEQ_CALL(567), SEQ_END};
constexpr uint8_t kTakeoff2[] = {SEQ_STEP(4, kFighterCode, kFighter, 0, 384), SEQ_CALL(568), SEQ_END};
constexpr uint8_t kLevel2[] = {SEQ_STEP(16, kFighterCode, kFighter, 0, 256), SEQ_CALL(569),
                               SEQ_STEP(16, kFighterCode, kFighter, 0, 128), SEQ_CALL(570), SEQ_END};
constexpr uint8_t kLoop2[2][2 * 7 + 2 * 3 + 1] = {
    {SEQ_STEP(12, kFighterCode, kFighter, 256, 0), SEQ_CALL(571), SEQ_STEP(12, kFighterCode, kFighter, 0, 256),
     SEQ_CALL(572), SEQ_END},
    {SEQ_STEP(12, kFighterCode, kFighter, -256, 0), SEQ_CALL(571), SEQ_STEP(12, kFighterCode, kFighter, 0, 256),
     SEQ_CALL(572), SEQ_END},
};
constexpr uint8_t kHold2[] = {SEQ_STEP(4, kFighterCode, kFighter, 0, 128), SEQ_CALL(572), SEQ_END};
constexpr uint8_t kExit2[] = {SEQ_STEP(8, kFighterCode, kFighter, 0, -384), SEQ_CALL(573),
                              SEQ_STEP(8, kFighterCode, kFighter, 0, -384), SEQ_CALL(574), SEQ_END};
constexpr Set kDirs2 = DirectionScripts<32>(1, 574, kFighterCode, kFighter, 384);

// Type 3 and the top fliers.
constexpr Set kDirs3 = DirectionScripts<32>(1, 576, kTopCode, kTop, 352);

SequoiaTemplate Tpl(uint8_t code, uint8_t attr, uint8_t kind, uint8_t hit, uint8_t hp, uint8_t box, uint8_t points,
                    uint8_t w0, uint8_t w1, int32_t death, const uint8_t* start) {
  uint8_t b[28] = {};
  b[0] = code, b[1] = attr, b[8] = kind, b[9] = hit, b[11] = hp;
  b[12] = b[13] = box;
  b[16] = w0, b[17] = w1;
  b[23] = points;
  return sequoia_template(b, sequoia_page0_script(death), start);
}

// The carrier starts just above the top (attr bit 4), its cycle at step 6.
const SequoiaTemplate kCarrier = Tpl(0x40, 0x10 | kDeck, 33, 6, 24, 8, 79, 6, 0, kScriptGroupExplode, kHatch[6].bytes);
const SequoiaTemplate kLaunch[kCraftTypes] = {
    Tpl(0xE2, kJet, 16, 4, 1, 7, 23, 0, 10, kScriptExplode, kEmerge0),
    Tpl(0xF0, kBomber, 32, 4, 2, 7, 39, 0, 10, kScriptGroupExplode, kEmerge1),
    Tpl(0xEA, kFighter, 16, 4, 1, 7, 23, 16, 0, kScriptExplode, kEmerge2),
    Tpl(0xE5, kTop, 16, 4, 1, 7, 23, 16, 8, kScriptExplode, kEmerge3),
};
const SequoiaTemplate kDeckRow = Tpl(kParked, kFighter, 16, 0, 1, 7, 23, 16, 0, kScriptExplode, kDeckStart);
const SequoiaTemplate kTopFlier = Tpl(kTopCode, kTop, 16, 3, 1, 7, 23, 16, 0, kScriptExplode, kDirs3[16].bytes);

constexpr size_t kScriptCount = kCarrierSteps + 4 + kCraftPhases + 2 + 32 + kCraftPaths + 2 + 2 + 32 + 1 + 2 + 1 +
                                1 + 2 + 2 + 32 + 32;
constexpr std::array<const uint8_t*, kScriptCount> AllScripts() {
  std::array<const uint8_t*, kScriptCount> a{};
  size_t n = 0;
  for (const CallStep& s : kHatch) a[n++] = s.bytes;
  for (const uint8_t* s : {kEmerge0, kEmerge1, kEmerge2, kEmerge3}) a[n++] = s;
  for (const auto& s : kClimb) a[n++] = s;
  a[n++] = kHover, a[n++] = kDive0;
  for (const auto& s : kPath1) a[n++] = s;
  a[n++] = kReturn1, a[n++] = kAttack1, a[n++] = kPassBy1[0], a[n++] = kPassBy1[1];
  a[n++] = kDeckStart, a[n++] = kWaitFirst, a[n++] = kWait, a[n++] = kTakeoff2, a[n++] = kLevel2;
  a[n++] = kLoop2[0], a[n++] = kLoop2[1], a[n++] = kHold2, a[n++] = kExit2;
  for (const Set* set : {&kDirs0, &kDirs1, &kDirs2, &kDirs3})
    for (const CallStep& s : *set) a[n++] = s.bytes;
  return a;
}
constexpr std::array<const uint8_t*, kScriptCount> kAll = AllScripts();

SequoiaCarrierData Data() {
  SequoiaCarrierData d{};
  d.carrier = &kCarrier;
  for (int32_t k = 0; k < kCarrierSteps; ++k) d.carrier_steps[k] = kHatch[size_t(k)].bytes;
  for (int32_t k = 0; k < kCraftTypes; ++k) d.launch[k] = &kLaunch[k];
  d.deck = &kDeckRow;
  d.top_flier = &kTopFlier;
  constexpr uint8_t kPhaseSteps[kCraftPhases] = {10, 16, 255, 255};
  for (int32_t k = 0; k < kCraftPhases; ++k) d.climb[k] = {kPhaseSteps[k], kClimb[k]};
  d.hover = kHover;
  d.dive = kDive0;
  // x from 32, 80, 120, 160 and 208; counts 8, 12 and 16.
  constexpr uint8_t kReturns0[16][2] = {{32, 8},   {80, 12}, {120, 16}, {160, 8},  {208, 12}, {80, 16},
                                        {160, 12}, {32, 16}, {120, 8},  {208, 16}, {80, 8},   {120, 12},
                                        {32, 12},  {160, 16}, {208, 8}, {120, 16}};
  for (int32_t k = 0; k < 16; ++k) d.returns0[k][0] = kReturns0[k][0], d.returns0[k][1] = kReturns0[k][1];
  d.entry1 = kPath1[0];
  constexpr uint8_t kPathSteps[kCraftPaths] = {10, 16, 255, 255};
  for (int32_t k = 0; k < kCraftPaths; ++k) d.path1[k] = {kPathSteps[k], kPath1[k]};
  d.return1 = kReturn1;
  d.attack1 = kAttack1;
  d.pass_by1[0] = kPassBy1[0], d.pass_by1[1] = kPassBy1[1];
  constexpr uint8_t kReturns1[16] = {16, 64, 112, 208, 160, 16, 160, 64, 208, 160, 112, 160, 64, 208, 64, 16};
  for (int32_t k = 0; k < 16; ++k) d.returns1_x[k] = kReturns1[k];
  d.wait_first = kWaitFirst;
  d.wait = kWait;
  d.takeoff2 = kTakeoff2;
  d.level2 = kLevel2;
  d.loop2[0] = kLoop2[0], d.loop2[1] = kLoop2[1];
  d.hold2 = kHold2;
  d.exit2 = kExit2;
  for (int32_t k = 0; k < 32; ++k) {
    d.dirs0[k] = kDirs0[size_t(k)].bytes;
    d.dirs1[k] = kDirs1[size_t(k)].bytes;
    d.dirs2[k] = kDirs2[size_t(k)].bytes;
    d.dirs3[k] = kDirs3[size_t(k)].bytes;
  }
  return d;
}

}  // namespace

const SequoiaCarrierData sequoia_carrier_data_of_program = Data();
const SequoiaTemplate* const sequoia_carrier_templates[7] = {&kCarrier,  &kLaunch[0], &kLaunch[1], &kLaunch[2],
                                                             &kLaunch[3], &kDeckRow,   &kTopFlier};
const uint8_t* const* const sequoia_carrier_scripts = kAll.data();
const int32_t sequoia_carrier_script_count = int32_t(kScriptCount);
