// ILEX's map events and spawn generators. A map event (the event record,
// handle 0x0670) names a list of generators to start, one a frame; each of
// the 16 generators (handles 0x0690 + 32k) releases enemies of its type k
// from a spawn list in waves with rests between, while its event is still
// the current one. Every sixth enemy released also launches the item
// carrier with the next kind of the item cycle. The stage scripts' frame
// runs the event record, the generator walk and the stage checks.
#pragma once

#include <cstdint>

namespace ilexgen {

inline constexpr uint32_t kEventRecord = 0x0660, kEventHandle = 0x0670;
// The event record's bytes (from its first byte).
inline constexpr uint32_t kEventPointer = 6, kEventLeft = 10, kEventCountdown = 15, kEventId = 16, kEventArgument = 17;
inline constexpr uint32_t kGenerators = 16, kFirstGenerator = 0x0680, kGeneratorBytes = 32;
// A generator's bytes.
inline constexpr uint32_t kOnceBits = 6, kLeft = 10, kInWave = 11, kDelay = 15, kArgument = 16, kFlags = 18,
                          kListIndex = 19, kStartedBy = 20, kBlockX = 22, kBlockY = 24, kRest = 27,
                          kRestScript = 28, kListPointer = 30;
inline constexpr uint8_t kAbsolute = 1, kOnceOnly = 2;
constexpr uint32_t GeneratorHandle(uint32_t k) { return kFirstGenerator + kGeneratorBytes * k + 16; }

// Work RAM.
inline constexpr uint32_t kEnemyFree = 0x0093, kSpawnBudget = 0x00B0, kItemCycle = 0x007D, kBonusStep = 0x007E;
inline constexpr uint32_t kItemRandom = 0x0078;  // 5 bytes
// The item carrier: record 0 of the item pool; its carrier link.
inline constexpr uint32_t kCarrier = 0x15D2, kCarrierLink = 30;

}  // namespace ilexgen

void StageScriptsFrame();
void StartMapEvent(uint32_t handle);
void StartEventGenerators(uint32_t handle);
void ChainMapEvent(uint32_t handle);
// The two nibbles of the byte at `pointer`, which moves on by one.
void ReadNibblePair(uint8_t* high, uint8_t* low, uint32_t* pointer);

void ilex_generator_walk();
void ArmGenerator(uint32_t handle);
void MarkOnceOnly(uint32_t handle);
void ReleaseFromGenerator(uint32_t handle);
void ReleaseFromList(uint32_t handle);
void WaitNextRelease(uint32_t handle);
void ReleaseAtGenerator(uint32_t handle);
void ReleaseFromSide(uint32_t handle);
void StartRest(uint32_t handle);
void RestCountdown(uint32_t handle);
void EndRest(uint32_t handle);
void StopGenerator(uint32_t handle);
void SpawnGeneratorEnemy(uint8_t variant, uint32_t generator, uint32_t enemy);

void NextBonusKind(uint8_t* kind);
void RandomWeaponKind(uint8_t* kind);
uint8_t StirItemRandom();
