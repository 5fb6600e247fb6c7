// What the enemy and effect lists share (lists A, C and D): the work-RAM
// places and program variables they read, the hold test of their managers,
// the one resolver of object links, and small accessors of the current
// object (a6) that keep the kinds' routines short.
#pragma once

#include <cstdint>

#include "titles/alder/alder.h"
#include "titles/alder/objects/enemy_routines.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/flow/stage_clear.h"
#include "titles/alder/tables/step_tables.h"
#include "titles/alder/text/texts.h"

// ---- Work-RAM places -------------------------------------------------------------------
inline constexpr uint32_t kLevel = 0x00a2;          // s16 difficulty level (0-15)
inline constexpr uint32_t kStageProgress = 0x8030;  // u16 the stage's scroll progress
inline constexpr uint32_t kPlayFrame = 0x83f0;      // byte, counted once a gameplay frame
inline constexpr uint32_t kSurfaceLine = 0xa212;    // s16 pixel y of the surface line
inline constexpr uint32_t kObjectClear = 0xa214;    // byte: every list frees its slots unrun
inline constexpr uint32_t kHitList = 0xa10c;        // u16 count, then up to 64 u32 shot addresses

// ---- Program variables beside the work RAM -----------------------------------------------
// While alder_lists_stop_flag or alder_game_frozen (alder.h) is set the
// managers of lists A, C and D neither run nor draw (list A still runs its
// continue sequence).

// The frame holds lists A, C and D: a freeze or game state 4.
bool alder_lists_held();

// A link word (the 16-bit address of a slot, a player record or a player's
// ship) as the native address of a live object, or 0 when the link is 0 or names no
// slot of a list whose active byte is set (a freed or never-made object).
uint32_t alder_link_resolve(uint32_t link);
// The link word of a native address inside work RAM.
inline uint32_t alder_link_of(uint32_t native) { return alder_short_address(native - cpu.a5); }

// A kind byte past its list's table: reported once per list and kind value
// (a debug diagnostic).
void alder_report_bad_kind(char list, uint32_t kind);

// ---- Accessors of objects ------------------------------------------------------------------
namespace kit {

inline uint32_t B(uint32_t at) { return rd8(cpu.a6 + at); }
inline uint32_t B(uint32_t obj, uint32_t at) { return rd8(obj + at); }
inline void SetB(uint32_t at, uint32_t v) { wr8(cpu.a6 + at, v); }
inline void SetB(uint32_t obj, uint32_t at, uint32_t v) { wr8(obj + at, v); }
inline int32_t SB(uint32_t at) { return sx8(rd8(cpu.a6 + at)); }
inline uint32_t W(uint32_t at) { return rd16(cpu.a6 + at); }
inline uint32_t W(uint32_t obj, uint32_t at) { return rd16(obj + at); }
inline int32_t SW(uint32_t at) { return sx16(rd16(cpu.a6 + at)); }
inline int32_t SW(uint32_t obj, uint32_t at) { return sx16(rd16(obj + at)); }
inline void SetW(uint32_t at, uint32_t v) { wr16(cpu.a6 + at, v); }
inline void SetW(uint32_t obj, uint32_t at, uint32_t v) { wr16(obj + at, v); }
inline uint32_t L(uint32_t at) { return rd32(cpu.a6 + at); }
inline uint32_t L(uint32_t obj, uint32_t at) { return rd32(obj + at); }
inline void SetL(uint32_t at, uint32_t v) { wr32(cpu.a6 + at, v); }
inline void SetL(uint32_t obj, uint32_t at, uint32_t v) { wr32(obj + at, v); }

// Byte counters: down by one, and whether that reached 0 (or went below 0).
inline bool CountDown(uint32_t at) {
  const uint32_t v = (B(at) - 1) & 0xff;
  SetB(at, v);
  return v == 0;
}
inline bool CountBelow(uint32_t at) {
  const uint32_t v = (B(at) - 1) & 0xff;
  SetB(at, v);
  return (v & 0x80) != 0;
}
inline bool CountDownW(uint32_t at) {
  const uint32_t v = (W(at) - 1) & 0xffff;
  SetW(at, v);
  return v == 0;
}
inline bool CountBelowW(uint32_t at) {
  const uint32_t v = (W(at) - 1) & 0xffff;
  SetW(at, v);
  return (v & 0x8000) != 0;
}
// Down by one, and whether that reached 0 or below (signed).
inline bool CountOutW(uint32_t at) {
  const uint32_t v = (W(at) - 1) & 0xffff;
  SetW(at, v);
  return int16_t(v) <= 0;
}

// Whole-pixel positions (signed words).
inline int32_t Px(uint32_t obj) { return sx16(rd16(obj + kObjXInt)); }
inline int32_t Py(uint32_t obj) { return sx16(rd16(obj + kObjYInt)); }
inline int32_t Px() { return Px(cpu.a6); }
inline int32_t Py() { return Py(cpu.a6); }
inline void SetPx(uint32_t obj, int32_t v) { wr16(obj + kObjXInt, uint32_t(v)); }
inline void SetPy(uint32_t obj, int32_t v) { wr16(obj + kObjYInt, uint32_t(v)); }
inline void SetPx(int32_t v) { SetPx(cpu.a6, v); }
inline void SetPy(int32_t v) { SetPy(cpu.a6, v); }
inline void Place(uint32_t obj, int32_t x, int32_t y) {
  SetPx(obj, x);
  SetPy(obj, y);
}
// The whole pixels of `from` into `to` (fractions kept).
inline void CopyPos(uint32_t to, uint32_t from) { Place(to, Px(from), Py(from)); }
inline void AddX(int32_t v) { SetL(kObjX, L(kObjX) + uint32_t(v)); }
inline void AddY(int32_t v) { SetL(kObjY, L(kObjY) + uint32_t(v)); }

inline uint32_t State(uint32_t obj) { return rd8(obj + kObjState); }
inline uint32_t State() { return State(cpu.a6); }
inline void SetState(uint32_t v) { SetB(kObjState, v); }
// The usual end of a set-up: state 2 and visible.
inline void Show() {
  SetState(2);
  SetB(kObjVisible, 1);
}
inline uint32_t Sub() { return B(kObjSubState); }
inline void SetSub(uint32_t v) { SetB(kObjSubState, v); }
// State 4 with bytes +5 to +7 cleared, as the hit checks write it.
inline void Destroy(uint32_t obj) { wr32(obj + kObjState, 4); }

// The difficulty level as a table index (0-15).
inline uint32_t Level() {
  const int32_t v = sx16(rd16(cpu.a5 + kLevel));
  return v < 0 ? 0 : v > 15 ? 15 : uint32_t(v);
}
inline uint32_t PlayersInPlay() { return rd8(cpu.a5 + kPlayersStarted) & 3; }
inline uint32_t Record(uint32_t second) { return cpu.a5 + (second ? kPlayer2 : kPlayer1); }
inline bool Playing(uint32_t record) { return rd8(record) == 14; }
inline uint32_t Link(uint32_t at) { return alder_link_resolve(W(at)); }
inline uint32_t Link(uint32_t obj, uint32_t at) { return alder_link_resolve(W(obj, at)); }
inline uint32_t FrameByte() { return rd8(cpu.a5 + kPlayFrame); }
inline uint32_t SurfaceLine() { return rd16(cpu.a5 + kSurfaceLine); }
inline uint32_t Scene() { return rd16(cpu.a5 + kScene); }

// A routine of another part of the program, the current object kept.
inline void Call(Routine r) {
  const uint32_t a6 = cpu.a6;
  r();
  cpu.a6 = a6;
}
// A routine run on another object.
inline void CallOn(uint32_t obj, Routine r) {
  const uint32_t a6 = cpu.a6;
  cpu.a6 = obj;
  r();
  cpu.a6 = a6;
}
// An allocator: whether it gave a slot (in a4).
inline bool Take(Routine alloc) {
  Call(alloc);
  return cpu.result != 0;
}
inline void Script(uint32_t script) {
  cpu.a0 = script;
  Call(alder_anim_run_script);
}
inline void Anim() { Call(alder_anim_tick); }
inline void Draw() { Call(alder_obj_draw_c); }
inline void Score(uint32_t bcd) {
  cpu.d1 = bcd;
  Call(alder_add_score);
}
inline void Sound(uint32_t code, uint32_t d2, uint32_t d3) {
  cpu.d1 = code;
  cpu.d2 = d2;
  cpu.d3 = d3;
  Call(alder_sound_request);
}
inline uint32_t Random() {
  Call(alder_random);
  return cpu.d0 & 0xff;
}
// The direction (0-31) from the current object to a pixel position.
inline uint32_t Aim(int32_t x, int32_t y) {
  cpu.d0 = uint32_t(x);
  cpu.d1 = uint32_t(y);
  Call(alder_aim_direction);
  return cpu.d0 & 31;
}
inline uint32_t AimAt(uint32_t obj) { return Aim(Px(obj), Py(obj)); }
inline void Velocity() { Call(alder_obj_velocity_from_dir); }
inline void MoveVelocity() { Call(alder_obj_move_velocity); }
inline void MoveDir() { Call(alder_obj_move_dir); }
inline void HitSmall() { Call(alder_hit_check_small); }
inline void Flash() { Call(alder_obj_flash_tick); }
inline void Cull32() { Call(alder_obj_cull_32); }
inline void PathStep() { Call(alder_c_run_mode); }
// The command byte of the path entry the path pointer names.
inline uint32_t PathCommand() { return rd8(L(kObjPath) + 3); }
inline void CountKill() { Call(alder_count_kill); }
inline void DropItem(uint32_t sub_kind) {
  cpu.d0 = sub_kind;
  Call(alder_drop_item);
}
inline uint32_t HitFlags() { return rd8(cpu.a5 + kHitFlag); }
inline void SetTable(uint32_t table) { SetL(kObjStepTable, table); }
inline void SetTable(uint32_t obj, uint32_t table) { SetL(obj, kObjStepTable, table); }

}  // namespace kit
