// The segmented creature (creature11_gen.cpp, creature11_run.cpp): a
// stage generator keeps up to two in play; each is a chain of 7, 13 or 19
// type-11 segments of pool A that drops, lands with a landing effect
// (type 12), grows out segment by segment and sways as a jointed stalk,
// its tip steering at aim points about its root. Joints 2, 8 and 14 take
// 3 hit points: destroying one cuts the stalk there (joint 2 ends the
// creature with a score), with explosions (type 10). It retracts once the
// player leaves its stretch. Plain objects; the chain's links are the low
// 16 bits of the segments' work-RAM addresses.
#pragma once

#include <cstdint>

// The generator's work-RAM places.
inline constexpr uint32_t kWrT11Chain = 0xD5C8;  // 19 words
inline constexpr uint32_t kWrT11Live = 0xD5EE, kWrT11Size = 0xD5EF, kWrT11SpawnTimer = 0xD5F0,
                          kWrT11Raised = 0xD5F2, kWrT11Big = 0xD5F3, kWrT11XCycle = 0xD5F4;

// A segment's fields.
enum : uint32_t {
  kT11PhaseCount = 31,  // tip
  kT11FarTimer = 40,    // base, word
  kT11Angle = 68,       // 0-15
  kT11Count = 69,
  kT11Path = 70,        // 32-bit: its path table
  kT11Index = 74,
  kT11StepCount = 75,
  kT11Flash = 76,       // signed, 255 none
  kT11TableIndex = 77,
  kT11Pred = 80,        // words: the neighbours' addresses' low 16 bits
  kT11Succ = 82,
  kT11Patterns = 84,    // 32-bit
  kT11Target = 88,      // tip
  kT11TipIndex = 90,
  kT11Segments = 91,
  kT11Retract = 92,     // the signal from the base to the tip
  kT11Back = 93,        // and back
  kT11NewTip = 108,
  kT11Aim = 109,
  kT11TurnSign = 110,
  kT11AimSide = 111,
  kT11Base = 112,       // tip, 32-bit
  kT11RaisedMark = 113, // base
  kT11Grace = 114,      // base
  kT11PrevAim = 116,
  kT11Forced = 117,
  kT11Hold = 118,
  kT11HoldCount = 119,
  kT11Region = 120,     // base
  kT11Wiggle = 121,
  kT11Interval = 122,
  kT11Sequence = 123,
  kT11RootX = 96,       // 16.16
  kT11RootY = 100,
  kT11AimX = 124,
  kT11AimY = 126,
};

// The generator (a1 = its record): its start and its frame.
void cedar_t11_gen_init();
void cedar_t11_gen_run();
// The base's landing (contact routine), a segment's frame, the landing
// effect's and the explosion's; an explosion of variant d2 at a3.
void cedar_t11_land();
void cedar_t11_run();
void cedar_t12_run();
void cedar_t10_spawn();
void cedar_t10_run();

namespace cedar_creature11 {
// The segment whose chain link (an address's low 16 bits) is `link`.
uint32_t Segment(uint16_t link);
// The creature's place in the region the player is in, as a segment's
// x; the place tables' walk (exposed for the tests).
int16_t PickX();
// Channel 7's next value, a1 kept; o's 16.16 place := from's.
uint8_t Rand7();
void CopyPos(uint32_t o, uint32_t from);
// The visibility test and push onto list 0 or 9.
void PushList0(uint32_t o);
void PushList9(uint32_t o);
}  // namespace cedar_creature11
