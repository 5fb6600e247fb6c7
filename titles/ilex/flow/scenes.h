// ILEX's scenes between stages and the stage's clear: the map screen, the
// clear walk to the exit with the key, the gate and the bonus text, the
// opening's two forms and the ending's scene. Their actors are the player
// record, the first shot record (the exit key), the first enemy record and
// the scene record.
#pragma once

#include <cstdint>

namespace ilexscene {
inline constexpr uint32_t kSceneRecord = 0x15B2, kSceneHandle = 0x15C2;
inline constexpr uint32_t kMapRecord = 0x1592, kMapHandle = 0x15A2;
inline constexpr uint32_t kKeyHandle = 0x0540;
// The gate: its layer address, the frame being drawn and the count to it.
inline constexpr uint32_t kGateCell = 0x15A2, kGateFrame = 0x15B4, kGateCount = 0x15B5;
// The stage entry words' three forms.
inline constexpr uint16_t kEntryOpening = 0x6F86, kEntryReady = 0x6F8A, kEntryReadyScene = 0x6F90;
// The map screen's marker: sprite entry 5.
inline constexpr uint32_t kMarker = 0x1E14;
inline constexpr uint32_t kMapStart = 0x284D;
inline constexpr uint16_t kMapScrollEnd = 142;
inline constexpr uint8_t kMapWait = 63;
}  // namespace ilexscene

// The game mode's parts.
void ilex_stage_entry();
void ilex_stage_clear();
void ilex_clear_walk(uint32_t handle);
void ilex_clear_exit_actor();
void ilex_gate_animation();
void ilex_continue_screen();

// The clear's leaves: the walk to the exit and the turn there (player
// handle), the key's appearance and frame (its handle), the clear text at
// a text-layer address.
void ilex_clear_walk_to_exit(uint32_t handle);
void ilex_clear_reach_exit(uint32_t handle);
void ilex_exit_key_appear(uint32_t handle);
void ilex_exit_key_frame(uint32_t handle);
void ilex_clear_text(uint32_t address);

// The scenes: the opening (by `sub3_step`), its second form after the map,
// the ending's scene, and the start that each form runs first (the scroll,
// camera and signal bytes cleared).
void ilex_opening_frame();
void ilex_opening_after_map_frame();
void ilex_closing_frame();
void ilex_scene_reset();

// Their actors, one frame each on a record's handle: the opening's hero,
// abductor (the first enemy record) and second actor of its second form;
// the ending's hero; the opening's second actor and armour (a, c), the
// second form's hero and abductor (p, e), the ending's second actor (z).
void ilex_opening_hero(uint32_t handle);
void ilex_opening_enemy(uint32_t handle);
void ilex_opening_lady(uint32_t handle);
void ilex_ending_hero(uint32_t handle);
void ilex_actor_a(uint32_t handle);
void ilex_actor_c(uint32_t handle);
void ilex_actor_p(uint32_t handle);
void ilex_actor_e(uint32_t handle);
void ilex_actor_z(uint32_t handle);
// The ending hero's walk: -1 at the ending's start, then 0 while he walks
// right, 1 while he walks left; only the ending hero writes it.
extern int32_t ilex_ending_walk_flag;
