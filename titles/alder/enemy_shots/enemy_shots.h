// ALDER's enemy shots (list D): the manager's kind handlers and what the
// shot kinds share.
#pragma once

#include <cstdint>

#include "titles/alder/tables/enemy_scripts.h"
#include "titles/alder/objects/enemy_support.h"

inline constexpr uint32_t kShotSlotCounter = 0x409;  // byte: the slot the walk has reached

// The standard burst of a shot: `frames` + 1 frames of `script` without
// contact, then the slot is freed.
void alder_d_standard_burst(uint32_t frames, uint32_t script);

// A lobbed shot (kind 30) in a4 for the caller to place; zero result when
// list D gives no slot.
void alder_spawn_d30();

void alder_kind_d1();
void alder_kind_d2();
void alder_kind_d3();
void alder_kind_d5();
void alder_kind_d6();
void alder_kind_d8();
void alder_kind_d9();
void alder_kind_d10();
void alder_kind_d11();
void alder_kind_d12();
void alder_kind_d13();
void alder_kind_d14();
void alder_kind_d16();
void alder_kind_d17();
void alder_kind_d18();
void alder_kind_d20();
void alder_kind_d21();
void alder_kind_d22();
void alder_kind_d23();
void alder_kind_d24();
void alder_kind_d26();
void alder_kind_d28();
void alder_kind_d29();
void alder_kind_d30();
void alder_kind_d31();
void alder_kind_d32();
