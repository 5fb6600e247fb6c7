// ILEX's object records, handles and pools in the work-RAM image. Every
// object lives in a record of a fixed pool and is named by its handle: the
// record's address + 16. A routine handed handle h reaches the record at
// h - 16 .. h + 31. The enemy, block and missile pools keep their free
// handles on a stack that grows downwards in an area of its own: the
// pointer names the top entry, the count says how many there are; each entry
// is a big-endian handle.
#pragma once

#include <cstdint>

#include "titles/ilex/core/work_ram.h"

inline constexpr uint32_t kIlexHandleOffset = 16;
inline constexpr uint32_t kIlexHandleReachBefore = 16;  // h - 16 ..
inline constexpr uint32_t kIlexHandleReachAfter = 31;   // .. h + 31

// The common header's fields, from a record's first byte.
namespace ilexobj {
inline constexpr uint32_t kActive = 0, kVisible = 1, kVariant = 2, kState = 3, kStep = 4, kSub = 5;
inline constexpr uint32_t kX = 6, kXFrac = 8, kY = 9, kYFrac = 11, kFacing = 14, kKind = 15;
inline constexpr uint32_t kAnimPtr = 16, kAnimTimer = 18, kAnimFrame = 19, kType = 21;
inline constexpr uint32_t kParent = 44, kChild = 46;  // enemy records
}  // namespace ilexobj

struct IlexPool {
  const char* name;
  uint32_t records;
  uint32_t record_bytes;  // 0: a single record of no fixed size
  uint32_t first;         // the first record's address
  // The free-slot stack (all 0: the pool has none).
  uint32_t count;    // the byte holding how many handles it has
  uint32_t pointer;  // the 16-bit word naming its top entry
  uint32_t area;     // the area's first byte; the stack grows down from area + 2 x records
  constexpr uint32_t record(uint32_t k) const { return first + k * record_bytes; }
  constexpr uint32_t handle(uint32_t k) const { return record(k) + kIlexHandleOffset; }
  constexpr uint32_t area_end() const { return area + 2 * records; }
  constexpr bool has_stack() const { return pointer != 0; }
};

inline constexpr IlexPool kIlexPlayerPool = {"player", 1, 48, 0x0500, 0, 0, 0};
inline constexpr IlexPool kIlexShotPool = {"player shots", 4, 64, 0x0530, 0, 0, 0};
inline constexpr IlexPool kIlexCameraPool = {"camera object", 1, 0, 0x0630, 0, 0, 0};
inline constexpr IlexPool kIlexGeneratorPool = {"generators", 16, 32, 0x0680, 0, 0, 0};
inline constexpr IlexPool kIlexEnemyPool = {"enemies", 40, 48, 0x0880, 0x0093, 0x0094, 0x1480};
inline constexpr IlexPool kIlexBlockPool = {"blocks", 30, 32, 0x1000, 0x0098, 0x0096, 0x14D0};
inline constexpr IlexPool kIlexMissilePool = {"missiles", 6, 32, 0x13C0, 0x00A7, 0x00A8, 0x150C};
inline constexpr IlexPool kIlexScenePool = {"scene actor", 1, 0, 0x15B2, 0, 0, 0};
inline constexpr IlexPool kIlexItemPool = {"items", 2, 48, 0x15D2, 0, 0, 0};

inline constexpr IlexPool kIlexPools[] = {kIlexPlayerPool, kIlexShotPool,    kIlexCameraPool,
                                          kIlexGeneratorPool, kIlexEnemyPool, kIlexBlockPool,
                                          kIlexMissilePool, kIlexScenePool,  kIlexItemPool};

// The record a handle names.
constexpr uint32_t ilex_record_of(uint32_t handle) { return handle - kIlexHandleOffset; }
// A byte of the record a handle names, by its offset from the record's
// first byte; the step byte moved on by one.
inline uint8_t ilex_field(uint32_t handle, uint32_t field) { return ilex_rd8(ilex_record_of(handle) + field); }
inline void ilex_set_field(uint32_t handle, uint32_t field, uint32_t v) { ilex_wr8(ilex_record_of(handle) + field, v); }
inline void ilex_next_step(uint32_t handle) { ilex_set_field(handle, ilexobj::kStep, ilex_field(handle, ilexobj::kStep) + 1u); }
// A record that collides and is seen: `active` AND `visible` nonzero.
inline bool ilex_live(uint32_t handle) {
  return (ilex_field(handle, ilexobj::kActive) & ilex_field(handle, ilexobj::kVisible)) != 0;
}
// A new state, from its first step and sub-step.
inline void ilex_enter_state(uint32_t handle, uint32_t state) {
  ilex_set_field(handle, ilexobj::kState, state);
  ilex_set_field(handle, ilexobj::kStep, 0);
  ilex_set_field(handle, ilexobj::kSub, 0);
}

// Fills a pool's free-slot stack (at each stage start): for each slot k the
// pointer drops by 2 and handle k is stored there, from the area's end down,
// so that the last handle lies on top and the first takes go to the
// highest-numbered slots; the count becomes the pool's size. The enemy and
// missile fills also clear bytes 0-5 and 21 of every record; the block fill
// leaves its records as they are.
void ilex_pool_stack_fill(const IlexPool& pool);
