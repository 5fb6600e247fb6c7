// Stand-in until DAMSON's round flow, objects and effects replace it and
// effect_pool.cpp (the effect manager and the object pools): the 86 effect
// works with their allocator and runner, the routine table whose entries draw
// each work as a marker of its routine, the 16-slot general pool with its list
// reader, the cull-and-draw of a work into its layer's list, the linked-frame
// animation and the accelerated move of a work, the hit and broken effects of
// class-2 stage objects, and the screen layers that put the lists and the text
// layer into the frame (a work with an animation as its frame's placeholder
// shape).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/standins/work_record.h"

// An effect work is a work record.
using EffectWork = WorkRecord;

inline constexpr int kEffectWorks = 86;
struct EffectSlots {
  EffectWork works[kEffectWorks];
  uint8_t free_count;
  pf::Ptr32<EffectWork> current;
};
extern EffectSlots effect_slots;

// The highest-numbered inactive work (null when all are active); the free
// count lowered. The work is not marked: the caller sets its active byte.
EffectWork* eff_alloc();
// Clears the work (a freed work is all zero) and raises the free count.
void eff_free(EffectWork* work);
// Each active work becomes the current work, gets the version stamped and
// runs the routine of its routine byte.
void eff_run_all();
// Runs routine `routine` on the current work (the routine table's entry).
void eff_routine_run(int32_t routine);
void eff_list_reset();
// The pools cleared: every effect work and general work free.
void obj_pools_init();

// The 16 general works and their list reader: spawn records of the first
// kind, the last work of the list or null.
inline constexpr int kGeneralWorks = 16;
extern EffectWork general_works[kGeneralWorks];
EffectWork* obj_alloc16();
struct EffectSpawnRecord;
EffectWork* obj_spawn_list(const EffectSpawnRecord* list);
void obj16_run();

// Draws a work: outside the screen's width (x - 128 beyond 0-640 around
// the camera) it is only made invisible; else it goes into its layer's
// list (at most 85 a layer).
inline constexpr int kDrawLayers = 8;
inline constexpr int kLayerListWorks = 85;
void obj_cull_draw(EffectWork* work);

// A linked animation frame (12 bytes): its time, its attribute (negative
// on the last frame of a cycle), the placeholder it shows (a 15-bit colour,
// or kAnimDigit + a digit drawn in segments) and its size, the next frame.
struct AnimFrame {
  int16_t timer;
  int16_t attribute;
  uint16_t pattern;
  uint8_t w, h;
  pf::Ptr32<const AnimFrame> next;
};
static_assert(sizeof(AnimFrame) == 12);
inline constexpr uint16_t kAnimDigit = 0x8000;
// The draw kinds: an effect work (drawn by its animation), and the bonus
// stage's car (drawn by its boxes' damage).
inline constexpr uint8_t kDrawEffect = 8;
inline constexpr uint8_t kDrawCar = 9;
// The work's animation from `first` on; stepped once a frame (the next
// frame when the frame's time has run out).
void anim_set_linked(WorkRecord* work, const AnimFrame* first);
void anim_step_linked(WorkRecord* work);
inline const AnimFrame* anim_frame(const WorkRecord* work) {
  return reinterpret_cast<const AnimFrame*>(work->frame.get());
}
// Speeds -= accelerations, then the position moves by the speeds (8.8).
void obj_move_accel_at(WorkRecord* work);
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
// The stage's view: works of the stage's layer (layer 0) are drawn and
// culled at x minus it; the others as they stand.
extern int16_t effect_camera_x;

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
