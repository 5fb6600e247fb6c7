// The type-71 boss of stage 7: seven pool-A objects of family 71 sharing
// one life counter. Its master (stage 7's table entry 0) takes them, sorts
// them by address into cedar_group_sorted and gives each its code from
// cedar_t71_codes; part 0 (boss71.cpp) appears, guards, turns toward the
// player and handles the hits every part shares; its later attack
// states, its death and the six other parts are stand-ins
// (standins/boss71.cpp). All run plain (their code at offset 0, a1 the
// part, d7 the runner's count).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

namespace cedar_t71 {

inline constexpr uint8_t kType = 71, kParts = 7, kLife = 14, kHp = 2, kHitFlags = 6;
inline constexpr uint8_t kFaceLeft = 96, kFaceRight = 160, kTurnMargin = 64;
// The shared state.
inline constexpr uint32_t kWrLife = 0xd7a0, kWrBusy = 0xd7a1, kWrMoved = 0xd7a2, kWrMark = 0xd7a3,
                          kWrHitShot = 0xd7a4;
// The part's fields: +78 (0 at set-up), +79 the life it last saw; ours
// from +80: the stand-ins' timer, their part 0 and their offset from it.
enum : uint32_t { kPartZero78 = 78, kPartSeen = 79, kPartTimer = 80, kPartLeader = 84, kPartDx = 88, kPartDy = 90 };
// The part's routine (+64) and sub-state (+65) values.
inline constexpr uint8_t kInit = 0, kLive = 2, kDeath = 4, kDrop = 6;
inline constexpr uint8_t kAppear = 0, kGuard = 2, kLastState = 10;

}  // namespace cedar_t71

// Part 0 (entry 0 of cedar_t71_codes) and its steps, each on a1.
void cedar_t71_part0();
void cedar_t71_part0_init();
void cedar_t71_part0_live();
void cedar_t71_part0_appear();
void cedar_t71_part0_guard();
// The hit handling every part runs on its own record: the struck bit
// cleared; a damaging hit costs one life point (its hit points restored),
// noted by its shot serial, then the hurt reaction, or the defeat at 0;
// a hit without damage rearms.
void cedar_t71_part0_hit();
void cedar_t71_part0_hurt();
void cedar_t71_part0_rearm();
// By +66: the attack start, move and next phase; then the animation
// stepped and the part drawn.
void cedar_t71_part0_attack();

// ---- What the program's last part gives (stand-ins) --------------------------------------------

// Stage 7's table entry 0: the master's start (a1 the placed object).
void cedar_t71_master_setup();
void cedar_t71_attack_start();
void cedar_t71_attack_move();
// States 4, 6, 8 and 10 of part 0.
void cedar_t71_part0_later();
// Part 0's death: the burst, then the item drop.
void cedar_t71_part0_death();
// The six other parts (entries 1-6 of cedar_t71_codes).
void cedar_t71_part();
// cedar_t71_busy := 0, the part's sub-state on by 2, +66 := 0.
void cedar_obj_next_phase();
// The flying item 16 above the part (d0 = 0 while pool D is empty), then
// the part's type count lowered and the part back to pool A.
void cedar_spawn_d3();

extern const CedarRoutine cedar_t71_codes[cedar_t71::kParts];
