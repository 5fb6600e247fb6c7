// Services of the game flow: palette fades, the object-list reset, the
// per-game reset of the program's native variables.
#include <cstring>

#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/board/alder_task.h"

uint8_t alder_demo_flag;
uint16_t alder_lists_stop_flag;
uint8_t alder_game_frozen;
uint8_t alder_count_reset;
uint16_t alder_join_pending;
uint8_t alder_fade_shadow[1024];
uint8_t alder_free_sort_pending;
uint32_t alder_continue_words[2];
uint8_t alder_score_panel_request;
AlderGameNatives alder_game_natives;

void alder_wait_frames(uint32_t frames) {
  cpu.d0 = frames;
  alder_task_wait_frames();
}

// ---- Palette fades ----------------------------------------------------------
// Colour words carry their brightness in the top nibble; a step moves the 16
// words of a group by one brightness level when the group's first word passes
// the test, one step a frame.

namespace {

uint32_t Palette() { return WorkRamAddr(kWorkRamPalette); }

void StepGroups(uint32_t from, int groups, int32_t change, bool (*test)(uint32_t)) {
  for (int g = 0; g < groups; ++g) {
    const uint32_t at = from + uint32_t(g) * 32;
    if (!test(rd16(at))) continue;
    for (uint32_t w = 0; w < 16; ++w) wr16(at + 2 * w, rd16(at + 2 * w) + uint32_t(change));
  }
}

bool AtLeast1(uint32_t v) { return v >= 0x1000; }
bool BelowFull(uint32_t v) { return v < 0xf000; }

}  // namespace

void alder_palette_fade_out() {
  while (rd16(Palette()) >= 0x1000) {
    StepGroups(Palette(), 128, -0x1000, AtLeast1);
    alder_wait_frames(1);
  }
  alder_clear_screen();
  std::memcpy(alder_fade_shadow, WorkRam68k + kWorkRamPalette + 512, sizeof alder_fade_shadow);
  std::memset(WorkRam68k + kWorkRamPalette + 1024, 0, 1024);
  alder_wait_frames(1);
}

void alder_palette_fade_half() {
  while (rd16(Palette()) >= 0x8000) {
    StepGroups(Palette(), 32, -0x1000, AtLeast1);
    StepGroups(Palette() + 0x800, 64, -0x1000, AtLeast1);
    alder_wait_frames(1);
  }
}

void alder_palette_fade_in() {
  while (rd16(Palette()) < 0xf000) {
    StepGroups(Palette(), 128, 0x1000, BelowFull);
    alder_wait_frames(1);
  }
}

void alder_palette_fade_in_entry() { alder_palette_fade_in(); }

// ---- Object lists --------------------------------------------------------------

namespace {

// In reset order.
constexpr ObjectListGeometry kLists[] = {kListE, kListC, kListD, kListA, kListB, kListF, kListAux};

}  // namespace

void alder_object_list_reset(const ObjectListGeometry& l) {
  for (uint32_t i = 0; i < l.slots; ++i) {
    wr16(cpu.a5 + l.stack + 2 * i, alder_short_address(l.first_slot + i * l.slot_bytes));
  }
  wr16(cpu.a5 + l.stack_pointer, alder_short_address(l.stack));
  wr8(cpu.a5 + l.free_count, l.slots);
}

void alder_object_lists_reset() {
  for (const ObjectListGeometry& l : kLists) alder_object_list_reset(l);
}

// ---- Per-game reset ----------------------------------------------------------

void alder_clear_game_natives() {
  alder_game_natives = AlderGameNatives{};
  alder_continue_words[0] = alder_continue_words[1] = 0;
  alder_timer_entry = 0;
  alder_object_sounds_clear();
  alder_tally_clear();
  alder_kind2_state_clear();
  alder_large_enemy_vars_clear();
  alder_c_shared_clear();
  alder_item_state_clear();
  alder_sound_ring_clear();
}

void EmptyStub() {}

// ---- The auxiliary list's drawing ----------------------------------------------
// The first eight slots, from the eighth down: a visible slot draws each
// pattern of the zero-terminated list of pattern numbers its long +0x28
// refers to.

void alder_pattern_list_draw() {
  for (uint32_t list = rd32(cpu.a6 + 0x28); rd16(list) != 0; list += 2) {
    const uint32_t a0 = cpu.a0, a1 = cpu.a1;
    cpu.d0 = rd16(list) * 4;
    alder_anim_load_pattern();
    cpu.a0 = a0;
    cpu.a1 = a1;
    alder_obj_draw_setup();
  }
}

void alder_aux_list_draw() {
  for (uint32_t slot = 0x8714; slot >= 0x8404; slot -= 0x70) {
    cpu.a6 = cpu.a5 + slot;
    if (rd8(cpu.a6 + 0x01) != 0) alder_pattern_list_draw();
  }
}
