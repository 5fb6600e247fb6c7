// BIRCH's object library: the 192-byte object record, the pools A, B and C
// with their free stacks, the per-frame hit lists and draw list, the draw
// calls and the visibility tests. Routines take no arguments and work on
// `cpu` and work RAM as every routine of the program does (a0 the current
// object, a1 an allocated record, d0 the result).
#pragma once

#include <array>
#include <cstdint>

#include "titles/birch/birch.h"

namespace birch::obj {

// ---- BirchObject (192 bytes): the common fields -------------------------------------

inline constexpr uint32_t kStatus = 0, kVisible = 1, kRoutine = 2, kSubroutine = 3, kWork4 = 4, kWork5 = 5;
inline constexpr uint32_t kVitalityMax = 6, kVitality = 8, kVitalityShown = 10;
inline constexpr uint32_t kVariant = 12, kSubvariant = 13, kPoolId = 14, kType = 15;
inline constexpr uint32_t kX = 16, kY = 20, kZ = 24;             // 16.16 longs
inline constexpr uint32_t kXi = 18, kYi = 22, kZi = 26;          // their integer words
inline constexpr uint32_t kPlayerRef = 28, kDirection = 29, kPoolIndex = 30, kFacing = 31;
inline constexpr uint32_t kSpriteDef = 32, kBodyBox = 34, kAttackBox = 36;
inline constexpr uint32_t kFrameB38 = 38, kFrameB39 = 39, kAttackId = 40, kPieceCount = 41, kAttribute = 42;
inline constexpr uint32_t kWork44 = 44, kInReaction = 45, kTimer = 46, kWork47 = 47;
inline constexpr uint32_t kFrame = 48, kFrameNext = 52, kFrameTime = 56, kWork58 = 58, kLink = 60, kWork62 = 62;
inline constexpr uint32_t kVx = 64, kVy = 68, kVz = 72, kStepTable = 76, kWork80 = 80, kGravity = 84;
inline constexpr uint32_t kCarrier = 92, kReaction = 96, kExtraDraw = 97, kHitGiven = 98, kHitTaken = 99;
inline constexpr uint32_t kAttackIdLast = 100, kAttackIdNew = 102, kWork103 = 103, kFrameSub = 104;
inline constexpr uint32_t kDamage = 108, kImpact = 109, kPartner = 110;
inline constexpr uint32_t kEarlyPass = 124, kHitKind = 125, kActionRow = 126, kHitEffect = 127;
inline constexpr uint32_t kBannerRoutine = 157, kBannerBlink = 158, kBannerTime = 159;
inline constexpr uint32_t kTarget = 160, kApproachDx = 162, kApproachDx2 = 164, kDirectionSaved = 166;
inline constexpr uint32_t kTargetIndex = 167, kCounter = 168, kCounterLimit = 169, kCounterReload = 170;
inline constexpr uint32_t kCounterTime = 172, kWork174 = 174;

// The pool ids of +14.
inline constexpr uint32_t kPoolIdPlayer = 0, kPoolIdA = 1, kPoolIdC = 2, kPoolIdB = 5;

// ---- The pools ------------------------------------------------------------------------

struct PoolPlace {
  uint32_t array;    // a5 + n of the first record
  uint32_t records;
  uint32_t pool_id;
  uint32_t pointer;  // the stack pointer word (handle of the top entry)
  uint32_t count;    // the free count byte
  uint32_t top;      // the empty top of the stack area
};
inline constexpr PoolPlace kPools[3] = {
    {kPoolA, 16, kPoolIdA, 20498, 20504, 20540},
    {kPoolB, 16, kPoolIdB, 20500, 20505, 20572},
    {kPoolC, 30, kPoolIdC, 20502, 20506, 20632},
};
inline constexpr uint32_t kPoolRecords = 16 + 16 + 30;

// ---- The per-frame lists ------------------------------------------------------------------

// The draw list: pointer word, count byte, empty top, room.
inline constexpr uint32_t kDrawPointer = kDisplayTop, kDrawCount = kDisplayCount, kDrawTop = 20498;
inline constexpr uint32_t kDrawRoom = 70;

// ---- The sprite windows of the visibility test ----------------------------------------------

struct SpriteWindow {
  int16_t x_margin, x_window, y_margin, y_window;
};
inline constexpr uint32_t kSpriteWindowCount = 1536;
extern const std::array<SpriteWindow, kSpriteWindowCount> BirchSpriteWindowTable;

}  // namespace birch::obj

// What the library counts and refuses, outside work RAM: pushes a full list
// dropped, frees refused (a record already free, or another pool's), and
// whether each pooled record's handle is on its free stack now (A, B, C in
// array order), so that no handle can sit twice on a stack.
struct BirchObjectDiagnostics {
  uint32_t draw_drops;
  uint32_t free_refusals;
  uint8_t in_pool[birch::obj::kPoolRecords];
};
extern BirchObjectDiagnostics birch_obj_diag;

// Pools (all of them in array order: the last record is handed out first).
void birch_obj_pools_init();
void birch_obj_alloc_a();  // a1 := record, d0 = 0; d0 = 1 when none is free
void birch_obj_alloc_b();
void birch_obj_alloc_c();
void birch_obj_alloc_aux();
void birch_obj_free_a();  // a0 = record
void birch_obj_free_b();
void birch_obj_free_c();
void birch_obj_retire_free_c();

// Draw calls and the lists' pushes (a0 = record).
void birch_obj_draw();
void birch_obj_draw_list1();
void birch_obj_draw_list2();
void birch_obj_draw3();
void birch_obj_link_display();
void birch_obj_link_list1();
void birch_obj_link_list2();
void birch_obj_link_display3();
void birch_display3_push();
void birch_obj_sprite_ack();
void birch_obj_visible();
void birch_obj_cull_far();
void birch_empty();
