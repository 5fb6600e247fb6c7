// The computer opponent's data: the characters' images the module compiles
// in (assembled from cpu/scripts/ by tools/damson_data), linked once into
// 32-bit references, their tables read only inside their counts and the
// scripts inside their lengths; and the engine's constant tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/cpu/cpu_bytecode.h"

// A compiled image: its words (pointer words offsets until linked), the
// indexes of its pointer words and the offsets of slots 21-31's data.
struct CpuImageSource {
  int character;
  uint32_t* words;
  size_t count;
  const uint32_t* relocs;
  size_t reloc_count;
  const uint32_t* slots;
  bool linked = false;
};
// Turns the image's pointer words into addresses (once).
void cpu_image_link(CpuImageSource& image);
// Slot s's (21-31) data of a linked image.
const void* cpu_image_slot(const CpuImageSource& image, int slot);
// The compiled image of a character (null when it has none) and the shared
// wait-time table (512 signed bytes), linked.
const CpuImageSource* cpu_character_image(int character);
const int8_t* cpu_wait_table();

// A table's count (the word before its first) and its word i as a pointer,
// null outside the count or for a null table.
uint32_t cpu_table_count(const void* table);
const void* cpu_table_ptr(const void* table, uint32_t i);
uint32_t cpu_table_word(const void* table, uint32_t i);
// A script's length (the two bytes before its first).
uint16_t cpu_script_length(const uint8_t* script);

// ---- The engine's constant tables ----
// Command 0xc6's throw boxes by character (8-11 share a row): -1 no throw.
extern const int8_t kCpuThrowBoxes[9][8];
// By reaction kind 0-63: the projectile flag and the alternate half.
extern const uint8_t kCpuProjectileKind[cpu_code::kReactKinds];
extern const uint8_t kCpuAltHalfKind[cpu_code::kReactKinds];
extern const uint8_t kCpuVitalityPicks[16];
// Actions: waits 3 and 5, the walk distances, the approach classes and
// distances, the guard times, the projectile specials by character.
extern const uint8_t kCpuWaitTimes[32];
extern const uint8_t kCpuWalkFixed[16];
extern const uint8_t kCpuWalkRandom[8][32];
extern const uint8_t kCpuApproachClass[8][32];
extern const uint16_t kCpuApproachDistance[16];
extern const uint8_t kCpuGuardTimes[32];
extern const uint16_t kCpuProjectileSpecials[12];
// The frame: the follow-up masks by level, the zone half widths and
// air-attack heights by character.
extern const uint32_t kCpuFollowupMasks[32];
extern const uint8_t kCpuZoneHalfWidth[12];
extern const int16_t kCpuAirAttackHeight[12];
