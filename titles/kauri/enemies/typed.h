// KAURI's typed objects: the eight records at 0xE500 that the course's
// schedule places at fixed scroll positions (vehicles, gun posts, snipers,
// gates, crates, scenery) with the shells and grenades some of them launch.
// Each record's kind (+19) chooses its init at the spawn, its step while
// active (state 255) and its destruction once struck (state 63, then the
// countdowns 1-62); state 254 is a slot a launcher reserved. The walk and
// both dispatchers are tables of routines by kind; a kind without an entry
// does nothing, and kinds 48 and above never occur.
#pragma once

#include <cstdint>

namespace ktyped {
// (+27/+28 the sprite address and +31 the slot number: the common record's.)
inline constexpr uint32_t kSprites = 26;
inline constexpr uint32_t kTankCount = 0xE0A4, kTankCountBefore = 0xE0A5, kDrifters = 0xE0BC;
inline constexpr uint32_t kBlastReport = 0xE09C;
inline constexpr uint8_t kReserved = 254;
inline constexpr int32_t kKinds = 48;
}  // namespace ktyped

using KauriRoutine = void (*)();

// Every in-game frame after the scroll: the schedule's check, the tank
// count moved on, the walk of the slots.
void kauri_typed_frame();
void kauri_spawn_check();
void kauri_spawn_find_slot(uint8_t distance);
// Fills the slot at kauri_cur: kind in the high byte of `kind_distance`,
// the distance in its low byte; `x_word` the record's (kind 41 reads it).
void kauri_spawn_typed(uint8_t slot, uint8_t x, uint16_t sprite, uint16_t kind_distance, uint16_t x_word);
void kauri_step_typed();
void kauri_typed_active();
void kauri_typed_struck();
// The schedule's and the waves' indexes at the first records not behind
// `position` (the background's restart).
void kauri_schedules_restart(uint16_t position);

// The helpers of the kinds' steps.
bool kauri_scroll_or_remove();
void kauri_drift_with_scroll();
void kauri_remove_typed();
// Points index posted (doubled with the unlockable 0 on).
void kauri_post_points(uint8_t index);
// The typed slots' kind routines: active steps and destruction letters.
extern const KauriRoutine kTypedActive[ktyped::kKinds];
extern const KauriRoutine kTypedStruck[ktyped::kKinds];

// Destruction routines A-K, and the large explosion (kind 22).
void kauri_destroy_a();
void kauri_destroy_b();
void kauri_destroy_c();
void kauri_destroy_d();
void kauri_destroy_e();
void kauri_destroy_f();
void kauri_destroy_g();
void kauri_destroy_h();
void kauri_destroy_i();
void kauri_destroy_j();
void kauri_destroy_k();
void kauri_become_explosion();
void kauri_large_explosion_step();

// The schedule's next record to check.
extern int32_t kauri_spawn_index;
