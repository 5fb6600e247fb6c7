// The general works' runner and routine table, the spawn lists that create
// works of any pool, the stage routine table, and the effect rows of the
// fighters' portraits and names (176, 178), the portrait picked by the
// stage state (179) and the per-fighter effect handed to the fighter's
// version (79).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/damson/work/animation.h"
#include "titles/damson/work/work_record.h"

// The 13 rows of the general works' routine table; a routine byte outside
// frees the work with a diagnostic.
using GeneralRoutine = void (*)();
inline constexpr int kGeneralRoutines = 13;
extern const std::array<GeneralRoutine, kGeneralRoutines> GeneralRoutineTable;
// Runs each active general work once (stamped with the effects' version).
void obj16_run();
// Row 8: nothing.
void obj_routine_none();

// A spawn record (12 bytes): the pool (10 auxiliary, 8 effect, 6 general
// work), the kind with bit 7 on the last record, routine_no, sub_index,
// camera, variant, depth, x_int, y_int.
struct SpawnRecord {
  uint8_t pool;
  uint8_t kind;
  uint8_t routine_no;
  uint8_t sub_index;
  uint8_t camera;
  int8_t variant;
  int16_t depth;
  int16_t x, y;
};
static_assert(sizeof(SpawnRecord) == 12);
inline constexpr uint8_t kSpawnAux = 10, kSpawnEffect = 8, kSpawnGeneral = 6, kSpawnEnd = 0x80;
// One work a record from its pool, made active and filled; the last
// record's work, or null when a pool ran out (the works taken before stay).
// The work is a WorkRecord, or an AuxWork for an auxiliary record.
void* obj_spawn_list(const SpawnRecord* list);

// Calls row `stage` of the 16-row stage routine table; a stage outside 0-15
// runs nothing.
using StageRoutine = void (*)();
inline constexpr int kStageRoutines = 16;
extern const std::array<StageRoutine, kStageRoutines> StageRoutineTable;
void stage_routine_run();

// The portrait rows.
void eff_routine79_run();
void eff_routine176_run();
void eff_routine178_run();
void eff_routine179_run();

// Their data: per picture set (variant 1, 2...) 18 portraits of set A and
// of set B by character, the row-179 pictures (12 a set) by the stage
// state's picture index, each character's name (a text run) and name x of
// side 0 and of side 1 (16 further), and 96 portrait colours a character
// (colour choice c from colour 48 c on; the blocks follow each other, a
// choice reading on into the next character's block, the last one's into a
// block of 16 left clear).
inline constexpr int kPortraitSets = 2, kPortraitsPerSet = 18, kPortraitPicksPerSet = 12;
inline constexpr int kPortraitColours = 96;
struct PortraitData {
  const LinkedFrame* set_a[kPortraitSets * kPortraitsPerSet];
  const LinkedFrame* set_b[kPortraitSets * kPortraitsPerSet];
  const LinkedFrame* picks[kPortraitSets * kPortraitPicksPerSet];
  const uint8_t* names[12];
  int16_t name_x[32];
  uint16_t colours[12 * kPortraitColours + 16];
};
extern const PortraitData kPortraitData;
// Where a side's portrait colours go in the working palette (64 each), and
// its fade block: bank 8.
inline constexpr int kPortraitBank = 8;
inline constexpr int kPortraitPalette[2] = {32, 36};
// The last character and colour each side's portrait showed (255: none).
struct PortraitShown {
  uint8_t character[2];
  uint8_t colour[2];
};
extern PortraitShown portrait_shown;
