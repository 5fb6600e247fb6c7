// Stand-in until DAMSON's round flow, objects and effects replace it and
// effect_pool.cpp (the effect manager and the screen layers): the effects'
// runner and the routine table whose entries draw each work as a marker of
// its routine, the general works' list reader and runner, the hit and broken
// effects of class-2 stage objects, and the screen layers that put the draw
// lists and the text layer into the frame (a work with an animation as its
// frame's placeholder shape).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

// Each active work becomes the current work, gets the version stamped and
// runs the routine of its routine byte.
void eff_run_all();
// Runs routine `routine` on the current work (the routine table's entry).
void eff_routine_run(int32_t routine);
void eff_list_reset();

// The general works' list reader: spawn records of the first kind, the last
// work of the list or null; their runner.
struct EffectSpawnRecord;
WorkRecord* obj_spawn_list(const EffectSpawnRecord* list);
void obj16_run();

// The hit and the broken effect of a class-2 stage object (counted here).
struct ObjectEffects {
  int32_t hits;
  int32_t broken;
};
extern ObjectEffects object_effects;
void obj_hit_effect(WorkRecord* work);
void obj_broken_effect(WorkRecord* work);
// The hit code's sparks: a short flash at the work's place.
inline constexpr uint8_t kHitSparkRoutine = 32;
inline constexpr uint8_t kHitSpark2Routine = 35;

// The frame's layer lists: reset, emitted with the text layer (emit), the
// lists alone (emit_b), or emitted and reset (draw).
void screen_layers_reset();
void screen_layers_emit();
void screen_layers_emit_b();
void screen_layers_draw();
// The works drawn into the lists since the last reset (a stand-in's trace).
int32_t screen_layers_count();

// A filled rectangle of the frame's primitives, linked into entry `entry`
// of the current draw area's table; false when the region is full.
bool standin_rect(int32_t entry, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb);
// A 4-bit picture of video memory (vram_x in 16-bit words, inside one page;
// w and h in texels) as a sprite of the frame's primitives with its own
// draw mode; false when the region is full.
bool standin_picture(int32_t entry, int32_t x, int32_t y, int32_t vram_x, int32_t vram_y, int32_t w, int32_t h,
                     uint16_t clut);
