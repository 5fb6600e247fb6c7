// The stages' own works: each stage's spawn list with its decorations,
// creatures, performers and particles (effect rows 0-17, 21, 23-25, 28 and
// 51), the breakable objects of stages 2, 3, 4 and 8 (general rows 0, 1, 3
// and 7) and the stage state they share with the backgrounds. The bonus
// stages' objects are effects/bonus_objects.h's.
#pragma once

#include <cstdint>

#include "titles/damson/work/animation.h"
#include "titles/damson/work/work_record.h"

// What the stage works leave for the backgrounds and for each other: the
// light word of background layer 2 (row 3), the light byte (row 9), the
// group words A and B of background layer 1 (row 7), and stage 8's two
// broken-object flags (one a side).
struct StageWorks {
  int16_t light_word;
  uint8_t light_byte;
  int16_t group_word_a, group_word_b;
  uint8_t broken[2];
  uint8_t light_pick;  // the value row 3's pair shares this frame
};
extern StageWorks stage_works;

// The stage routines of stages 0-11: each spawns its list; the last work,
// or null when a pool ran out before the list's end.
void* stage_spawn0();
void* stage_spawn1();
void* stage_spawn2();
void* stage_spawn3();
void* stage_spawn4();
void* stage_spawn5();
void* stage_spawn6();
void* stage_spawn7();
void* stage_spawn8();
void* stage_spawn9();
void* stage_spawn10();
void* stage_spawn11();

struct SpawnRecord;
// A stage's list (0-11), null outside; its records up to the end mark.
const SpawnRecord* stage_spawn_list(int32_t stage);

// The decoration rows.
void eff_routine0_run();
void eff_routine1_run();
void eff_routine3_run();
void eff_routine4_run();
void eff_routine5_run();
void eff_routine8_run();
void eff_routine10_run();
void eff_routine12_run();
void eff_routine13_run();
void eff_routine21_run();
void eff_routine25_run();
void eff_routine51_run();
// The creatures, performers and particles.
void eff_routine2_run();
void eff_routine6_run();
void eff_routine7_run();
void eff_routine9_run();
void eff_routine11_run();
void eff_routine14_run();
void eff_routine15_run();
void eff_routine16_run();
void eff_routine17_run();
// Row 2's out-of-area test (state 3 when the work has left the area round
// layer 0's camera) and its own cull and draw.
void eff_area_check(WorkRecord* w);
void eff_draw_window(WorkRecord* w);
// The breakable objects' debris and stage 8's burst.
void eff_routine23_run();
void eff_routine24_run();
void eff_routine28_run();
// The general rows of the stage objects, and their end (the work released).
void stage_obj_run0();
void stage_obj_run1();
void stage_obj_run3();
void stage_obj_run7();
void stage_obj_end();

// The placeholder animations of the stage works, by row and type: A its
// look, B its reaction (and the further ones a row names). Linked for the
// rows drawn on the effect layers, sprite-slot for the rows drawn into the
// stage's tile layers; a type outside a row's table takes its first.
enum class DecorAnim : uint8_t { kA, kB, kC, kD, kE, kF, kG, kH };
const LinkedFrame* decor_linked(uint8_t row, uint8_t type, DecorAnim which);
const SlotFrame* decor_slot(uint8_t row, uint8_t type, DecorAnim which);
// The object frame records (24 bytes) of the stage objects: general row
// `row`'s look `look` (a broken look after the whole ones).
const uint8_t* stage_object_frame(uint8_t row, uint8_t look);
