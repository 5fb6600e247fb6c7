// ALDER's scene palette events: transfer slots that the vertical blank
// carries out (palette copies from the program image, tile patches into the
// scroll maps), palette animations that feed them, the per-stage event
// chains and the players' palette effects.
#pragma once

#include <cstdint>

#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

// TransferSlot: 40 slots of 18 bytes; the last slot's bytes begin the
// scene-event record (a timed-continuation record).
inline constexpr uint32_t kTransferSlots = 0x770c, kTransferSlotBytes = 18, kTransferSlotCount = 40;
inline constexpr uint32_t kSceneEventRecord = 0x79ca;
inline constexpr uint32_t kSlotRequest = 0, kSlotSource = 2, kSlotTarget = 6, kSlotIndex = 10, kSlotTable = 12,
                          kSlotStarted = 12, kSlotDelay = 16;
inline constexpr uint32_t kScrollXWord = 0x8030, kScrollYWord = 0x8032, kScroll3Word = 0x8034;
inline uint32_t alder_transfer_slot(uint32_t k) { return cpu.a5 + kTransferSlots + kTransferSlotBytes * k; }

void alder_palette_dimmed();  // d0 = 1 while bank 2's first colour is below full brightness
void alder_scene_events();
void alder_player_palette_fx();
void alder_anim_step_bank0();  // a4 = slot
void alder_anim_step_bank2();
void alder_anim_step_bank3();
void alder_anim_step_inc();   // a6 = a record whose word +0x0a counts
void alder_patch_start_l2();  // a4 = slot, a1 = patch list
void alder_patch_start_l3();
void alder_slot_clear();
void alder_slots_reset_started();
void alder_palette_load_bank();
void alder_anim_start_slot1();

// The boss-phase word: set by the large enemies while the stage's boss is
// present.
extern uint16_t alder_boss_phase;

// Native data: palette animation tables (words: entry 0's first word is the
// entry count; each entry {-, source palette, delay, -}) and tile-patch
// lists, by layer.
struct PaletteAnimData {
  const uint16_t* words;
  uint32_t count;
};
struct TilePatchData {
  const uint16_t* words;
  uint32_t count;
  uint32_t layer;  // 2 or 3
};
// The first fault of the scene data (bounded walks), or null.
const char* alder_scene_data_fault();
const char* alder_palette_anim_fault(const uint16_t* words, uint32_t count);
const char* alder_tile_patch_fault(const uint16_t* words, uint32_t count, uint32_t layer);
