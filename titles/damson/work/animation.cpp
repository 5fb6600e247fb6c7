/*
 * Steps the animations of works, moves them, turns pad words to face the opponent and fills the
 * draw lists. Three kinds of animation share a work's frame_ptr and frame_timer: a set call loads
 * the first record, then a step call counts the timer down and loads the next. Fighter animation
 * leaves frame_ptr on the record being shown, while linked and sprite-slot animation leave it on
 * the record to come. A work must therefore be stepped by the same kind that set it.
 */
#include "titles/damson/work/animation.h"

#include "titles/damson/standins/player_control.h"
#include "titles/damson/work/object_pools.h"

SpriteSlot sprite_slots[kSpriteSlots];
SpriteSlot* last_sprite_slot = nullptr;

namespace {

using SequenceTable = pf::Ptr32<const FighterFrame>;
using GroupTable = pf::Ptr32<const SequenceTable>;

void LoadFighterFrame(WorkRecord* w, const FighterFrame* f) {
  w->frame_ptr = reinterpret_cast<const uint8_t*>(f);
  w->frame_timer = f->timer;
  w->frame_attr = f->attribute;
  w->pattern = f->pattern;
  w->frame_changed = 1;
}

const FighterFrame* FighterFrameOf(const WorkRecord* w) { return reinterpret_cast<const FighterFrame*>(w->frame_ptr.get()); }

}  // namespace

// ---- Fighter animation ------------------------------------------------------------------------

void anim_step() {
  WorkRecord* w = cur_work();
  // The timer drops before the test, so a record with timer 1 lasts one step, and a timer loaded
  // as 0 does not end on the next step.
  if (--w->frame_timer != 0) return;
  // The attribute tested is the ending frame's: a negative one on a loop's
  // last frame sends the animation back by its jump.
  const FighterFrame* f = FighterFrameOf(w);
  // The jump counts whole records from the ending one: -3 goes back 72 bytes.
  LoadFighterFrame(w, w->frame_attr < 0 ? f + f->jump : f + 1);
}

void anim_set(uint8_t group, uint8_t sequence) {
  WorkRecord* w = cur_work();
  const int side = AsPlayer(w)->side == 1 ? 1 : 0;
  // The group picks a sequence table, and the sequence picks its first frame record.
  const auto* groups = static_cast<const GroupTable*>(side_routine_slots()[side].slots[kSlotAnimationTable].get());
  LoadFighterFrame(w, groups[group].get()[sequence].get());
}

void anim_load(const FighterFrame* record) { LoadFighterFrame(cur_work(), record); }

void anim_set_first(uint8_t group) { anim_set(group, 0); }

void anim_set_facing(uint8_t group) {
  const WorkRecord* w = cur_work();
  // With facing 1, sequences pair up as even and odd neighbours: sub_index 4 plays 5, and 5 plays
  // 4.
  anim_set(group, uint8_t(w->sub_index ^ w->facing));
}

// ---- Linked animation -------------------------------------------------------------------------

void anim_set_linked(const LinkedFrame* record, WorkRecord* work) {
  work->frame_ptr = reinterpret_cast<const uint8_t*>(record);
  anim_load_linked(work);
}

void anim_set_linked_idx(const LinkedFrame* table, uint8_t index, WorkRecord* work) {
  anim_set_linked(table + index, work);
}

void anim_step_linked(WorkRecord* work) {
  if (--work->frame_timer == 0) anim_load_linked(work);
}

void anim_load_linked(WorkRecord* work) {
  const LinkedFrame* f = linked_frame(work);
  work->frame_timer = f->timer;
  work->pattern = f->pattern;
  work->frame_attr = int16_t(f->attribute);
  work->frame_changed = 1;
  // Moving on at load time means the following record must be valid by the time this timer runs
  // out.
  work->frame_ptr = reinterpret_cast<const uint8_t*>(f->next.get());
}

// ---- Sprite-slot animation ----------------------------------------------------------------------

SpriteSlot* anim_set_obj(const SlotFrame* record, WorkRecord* work) {
  work->frame_ptr = reinterpret_cast<const uint8_t*>(record);
  anim_load_obj(work);
  anim_obj_hook(work);
  SpriteSlot* slot = sprite_slot_find(work);
  // With no slot to be had the work still keeps its loaded frame, the caller gets null and
  // last_sprite_slot stays as it was.
  if (slot != nullptr) {
    slot->in_use = 1;
    slot->work = work;
    last_sprite_slot = slot;
  }
  return slot;
}

void anim_step_obj(WorkRecord* work) {
  if (--work->frame_timer == 0) anim_load_obj(work);
  anim_obj_hook(work);
}

void anim_load_obj(WorkRecord* work) {
  const auto* f = reinterpret_cast<const SlotFrame*>(work->frame_ptr.get());
  work->pattern = 0;
  work->frame_timer = f->timer;
  work->sprite_data = pf::Ptr32<const uint8_t>::FromRaw(f->sprite_data);
  work->frame_attr = int16_t(f->attribute);
  work->frame_ptr = reinterpret_cast<const uint8_t*>(f->next.get());
}

void anim_obj_hook(WorkRecord*) {}

// The whole table is searched for the work's own slot first, so restarting an animation reuses
// slot 5 even when slot 0 is free.
SpriteSlot* sprite_slot_find(WorkRecord* work) {
  for (SpriteSlot& s : sprite_slots) {
    if (s.work.get() == work) return &s;
  }
  for (SpriteSlot& s : sprite_slots) {
    if (s.in_use == 0) return &s;
  }
  return nullptr;
}

// ---- Movement ---------------------------------------------------------------------------------

void obj_move() { obj_move_at(cur_work()); }

void obj_move_at(WorkRecord* work) {
  // Times 256 turns 8.8 into 16.16: 0x0180, 1.5 pixels, becomes 0x18000.
  work->x += int32_t(work->vx) * 256;
  work->y += int32_t(work->vy) * 256;
}

void obj_move_accel() { obj_move_accel_at(cur_work()); }

void obj_move_accel_at(WorkRecord* work) {
  // Acceleration is subtracted, and before the move: vx 0x0100 with ax 0x0040 moves 0.75 pixel
  // this frame.
  work->vx = int16_t(work->vx - work->ax);
  work->vy = int16_t(work->vy - work->ay);
  obj_move_at(work);
}

void obj_add_offset(WorkRecord* work) {
  // The signed cast lets sub_index 0xFF mean -1, the pair just before the table.
  obj_add_offset_at(work, work->offset_table.get(), int8_t(work->sub_index));
}

void obj_add_offset_at(WorkRecord* work, const int16_t* table, int8_t index) {
  // A negative index reaches before the table's start.
  work->x += int32_t(table[2 * index]) * 256;
  work->y += int32_t(table[2 * index + 1]) * 256;
}

// ---- Input ------------------------------------------------------------------------------------

uint16_t pad_swap_lr(uint16_t pad) {
  // The mask clears both direction bits so they can return exchanged: 0x9004 gives 0x3004.
  uint16_t r = pad & 0x50FC;
  if (pad & 0x2000) r |= 0x8000;
  if (pad & 0x8000) r |= 0x2000;
  return r;
}

void input_facing_adjust() {
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    const PlayerWork& o = player_works[side ^ 1];
    // Outside bonus stages the relative words always carry the direction
    // towards the other side in 0x8000.
    const bool swap = stage_state.bonus_stage != 0 ? p.work.facing != 0 : p.work.x_int() < o.work.x_int();
    // Held and previous words take the same swap, so fighters crossing over cannot look like a new
    // press. At equal x neither side swaps.
    p.pad_held_rel = swap ? pad_swap_lr(p.pad_held) : p.pad_held;
    p.pad_prev_rel = swap ? pad_swap_lr(p.pad_prev) : p.pad_prev;
  }
}

// ---- Culling and draw lists ---------------------------------------------------------------------

void obj_cull_draw(WorkRecord* work) {
  // From 128 pixels left of the camera to 512 right of it, both ends drawn.
  if (uint16_t(work->x_int() - camera_x(work->camera) + 128) > 640) {
    // The unsigned cast tests both edges at once: 129 pixels left gives -1, which wraps to 65535
    // and is hidden.
    work->visible = 0;
    return;
  }
  switch (work->draw_kind) {
    case kDrawShot: shot_draw(work); break;
    case kDrawGeneral: obj_draw_back(work); break;
    case kDrawEffect: eff_draw(work); break;
    case kDrawSmall: work->visible = 1; break;
    default: break;
  }
}

void eff_draw(WorkRecord* work) {
  work->visible = 1;
  if (work->layer >= kEffectLayers) return;
  uint8_t& n = draw_lists.effect_counts[work->layer];
  // A full list drops the work, though it stays marked visible.
  if (n < kEffectLayerUsed) draw_lists.effects[work->layer][n++] = work;
}

void obj_draw_back(WorkRecord* work) {
  work->visible = 1;
  if (work->layer >= kBackLists) return;
  uint8_t& n = draw_lists.back_counts[work->layer];
  if (n < kBackListUsed) draw_lists.back[work->layer][n++] = work;
}

void shot_draw(WorkRecord* work) {
  work->visible = 1;
  if (work->layer != 0) return;
  if (draw_lists.shot_count < kShotListUsed) draw_lists.shots[draw_lists.shot_count++] = work;
}
