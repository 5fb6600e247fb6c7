// KAURI's enemies' data, compiled in: the typed objects' schedule, the
// soldier waves and the squads, the scripts they and the trucks give their
// soldiers, the soldiers' walk figures, the patterns of the placed kinds
// and the helicopter's rotor frames. It is made and checked by
// tools/kauri_data (kauri_data --enemies, kauri_enemy_data.inc): the
// schedule's positions rise and end in the end record, every script ends in
// 0xFF, every record's sprite area stays clear of the others live with it
// and of the lists' own sprites, and every rotor frame keeps to its entries.
#pragma once

#include <cstdint>

#include "titles/kauri/data/helicopter_layout.h"

namespace kauri {

// A record of the typed objects' schedule, each field a 16-bit word.
struct KauriSpawnRecord {
  uint16_t position;  // the scroll position at which the object is due
  uint16_t kind;      // low byte the kind 0-47
  uint16_t x_word;    // low byte x; high byte an extra parameter (kind 41)
  uint16_t sprite;    // the first sprite entry's address
};
static_assert(sizeof(KauriSpawnRecord) == 8);
inline constexpr int32_t kSpawnListCount = 236;
extern const KauriSpawnRecord kSpawnRecords[kSpawnListCount];
extern const KauriSpawnRecord* const kauri_spawn_list[kSpawnListCount];
// The sprite entries each kind uses.
extern const uint8_t kauri_typed_sprite_counts[48];

// The script data: every script, the waves' soldiers (x, y offset, their
// script in place) and the squads' scripts. Scripts are offsets into it.
extern const uint8_t kEnemyScripts[];
extern const int32_t kEnemyScriptBytes;

// A wave record: its position, two bytes not read, and its 8 variants (an
// index into kWaveVariants, whose entries are offsets of wave soldiers).
struct KauriWaveRecord {
  uint16_t position, unread;
  uint32_t variants;
};
static_assert(sizeof(KauriWaveRecord) == 8);
inline constexpr int32_t kWaveCount = 34;
extern const KauriWaveRecord kWaveRecords[kWaveCount];
extern const int32_t kWaveVariants[kWaveCount][8];

// The squads: 12-byte members {count (first member), x, y, -, script
// offset (32 bits, low byte first), kind, -, -, -}; the table's 7 entries
// are offsets into kSquadBytes.
extern const uint8_t kSquadBytes[];
extern const int32_t kSquadByteCount;
extern const int32_t kSquadTable[7];

// The trucks' five drop scripts.
extern const int32_t kDropScripts[5];

// The soldiers' walk figures {layout, three tiles} by facing and frame.
extern const uint8_t kSoldierWalk[16][3][4];

// The placed kinds' patterns (count, attribute base, pairs of {offset, tile}).
extern const uint8_t kDrifterPatterns[2][4][6];   // kinds 1 and 2
extern const uint8_t kEmplacementPatterns[5][6];  // kind 3 by +20
extern const uint8_t kTankBodies[2][2][12];       // left and right, by damage
extern const uint8_t kDoorFrame[6], kDoorLeaf[6];
extern const uint8_t kGateFrame[20];              // two chained patterns
extern const uint8_t kGateLeaves[2][18];
extern const uint8_t kCrossingPatterns[4][14];    // kind 43 by +20
extern const uint8_t kDescendingPatterns[16];     // kind 44 the first, 45 both

// The helicopter's rotor frames by body picture (0-2) and frame (0-5),
// each within the rotor's 9 entries (the builder checks the rows).
extern const kauri_heli::RotorFrame kRotorFrameTable[3][kauri_heli::kRotorFrames];

}  // namespace kauri
