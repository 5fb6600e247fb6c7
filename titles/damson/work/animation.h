// The small operations every work uses each frame: the fighters' animations
// (records in the side's animation table, the next frame following or reached
// by a jump), the linked animations of effects and screen works (a chain of
// small frame records), the sprite-slot animations of works drawn into the
// tile layers, moving by velocity and acceleration, displacements from a
// table, the facing-relative pad words, and the culling that puts a visible
// work on its draw list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/work/work_record.h"

// A fighter frame record (24 bytes, read-only data): frames follow each other
// in memory, a jump of n records lies n x 24 bytes further.
struct FighterFrame {
  uint16_t timer;
  int16_t attribute;  // negative: after this frame continue at this record + jump
  uint16_t pattern;
  int16_t jump;
  uint8_t rest[16];   // the drawing's and the fighter code's bytes (boxes)
};
static_assert(sizeof(FighterFrame) == 24);

// A linked frame record (12 bytes); an index into a table of them counts
// 12-byte steps.
struct LinkedFrame {
  uint16_t timer;
  uint16_t attribute;
  uint16_t pattern;
  uint16_t spare;
  pf::Ptr32<const LinkedFrame> next;  // the chain may loop
};
static_assert(sizeof(LinkedFrame) == 12);

// A sprite-slot frame record (12 bytes): its sprite data is a tile block.
struct SlotFrame {
  uint16_t timer;
  uint16_t attribute;
  uint32_t sprite_data;
  pf::Ptr32<const SlotFrame> next;
};
static_assert(sizeof(SlotFrame) == 12);

// The 32 sprite slots: works whose pictures are blocks of background tiles.
struct SpriteSlot {
  uint8_t in_use;
  uint8_t spare[3];
  pf::Ptr32<WorkRecord> work;
};
inline constexpr int kSpriteSlots = 32;
extern SpriteSlot sprite_slots[kSpriteSlots];
extern SpriteSlot* last_sprite_slot;

// Fighter animation, on cur_work.
void anim_step();
void anim_set(uint8_t group, uint8_t sequence);
// Makes `record` the current frame (its timer, attribute and picture).
void anim_load(const FighterFrame* record);
void anim_set_first(uint8_t group);
void anim_set_facing(uint8_t group);

// Linked animation, on the work given.
void anim_set_linked(const LinkedFrame* record, WorkRecord* work);
void anim_set_linked_idx(const LinkedFrame* table, uint8_t index, WorkRecord* work);
void anim_step_linked(WorkRecord* work);
void anim_load_linked(WorkRecord* work);
// The record a work's linked animation shows (null when none).
inline const LinkedFrame* linked_frame(const WorkRecord* w) {
  return reinterpret_cast<const LinkedFrame*>(w->frame_ptr.get());
}

// Sprite-slot animation.
SpriteSlot* anim_set_obj(const SlotFrame* record, WorkRecord* work);
void anim_step_obj(WorkRecord* work);
void anim_load_obj(WorkRecord* work);
void anim_obj_hook(WorkRecord* work);
SpriteSlot* sprite_slot_find(WorkRecord* work);

// Movement: 16.16 positions, 8.8 velocities and accelerations.
void obj_move();
void obj_move_at(WorkRecord* work);
void obj_move_accel();
void obj_move_accel_at(WorkRecord* work);
void obj_add_offset(WorkRecord* work);
void obj_add_offset_at(WorkRecord* work, const int16_t* table, int8_t index);

// Both sides' facing-relative pad words.
void input_facing_adjust();
// Left and right exchanged; only up, down and the attack buttons kept.
uint16_t pad_swap_lr(uint16_t pad);

// Hides a work outside its camera's window (128 pixels left of the camera to
// 512 right of it), else hands it to the adder of its draw kind.
void obj_cull_draw(WorkRecord* work);
void eff_draw(WorkRecord* work);
void obj_draw_back(WorkRecord* work);
void shot_draw(WorkRecord* work);
