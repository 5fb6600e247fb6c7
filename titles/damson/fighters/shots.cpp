/*
 * Takes a shot from a free pool work to its release. Firing fills the work and leaves routine0 at
 * 0; the shot's callback then goes through fgt_shot_dispatch, which picks the step by that state,
 * and the steps advance the state themselves. They act on cur_shot(), so it must name the shot
 * being run. Player and shot point at each other, and the player's pointer is cleared before the
 * work is freed.
 */
#include "titles/damson/fighters/shots.h"

#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

#include "titles/damson/work/work_record.h"

const uint8_t kShotAuxRecord[kShotAuxBytes] = {};
// The area is laid over the work's raw routine bytes by a cast, so it must not outgrow them.
static_assert(sizeof(ShotArea) <= sizeof(WorkRecord::routine_area));

ShotArea& fgt_shot_area(WorkRecord& w) { return *reinterpret_cast<ShotArea*>(w.routine_area); }

void fgt_shot_word_set(uint8_t kind, void (*routine)()) {
  if (kind < kShotKinds) shot_routine_set(kind, routine);
}

void (*fgt_shot_word(uint8_t kind))() {
  if (kind >= kShotKinds) return nullptr;
  return pf::RoutineRef<void()>::FromRaw(Scratch().shot_routines[kind].raw()).get();
}

WorkRecord* fgt_shot_fire(PlayerWork& p, uint8_t kind) {
  WorkRecord* w = shot_alloc();
  if (w == nullptr) return nullptr;
  w->active = 1;
  w->routine_no = kind;
  w->routine0 = w->routine1 = w->routine2 = w->routine3 = 0;
  w->x = p.work.x;
  w->y = p.work.y;
  w->facing = p.work.facing;
  w->owner = &p.work;
  w->side = p.side;
  w->kind = p.attack_strength;
  p.shot = w;
  return w;
}

void fgt_shot_dispatch(const ShotForm& form) {
  switch (cur_shot()->routine0) {
    case 0: return form.start();
    case 1: return form.fly();
    case 2: return fgt_shot_finish();
    case 3: return fgt_shot_release();
    default: return;  // no state of its own: the shot stays until the pools are reset
  }
}

namespace {

// Clears the link only while it still names this shot; if the owner's shot already names another
// work, that one stays recorded.
void OwnerShotClear(WorkRecord& shot) {
  PlayerWork* owner = AsPlayer(shot.owner.get());
  if (owner != nullptr && owner->shot.get() == &shot) owner->shot = nullptr;
}

void CancelSpark(const WorkRecord& shot, uint8_t type) {
  WorkRecord* e = eff_alloc();
  if (e == nullptr) return;
  *e = WorkRecord{};
  e->active = 1;
  e->routine_no = kShotSparkRoutine;
  e->draw_kind = kDrawEffect;
  e->kind = type;
  e->x = shot.x;
  e->y = shot.y;
  e->facing = shot.facing;
  e->owner = shot.owner;
}

}  // namespace

void fgt_shot_fly(uint8_t spark_type) {
  WorkRecord* w = cur_shot();
  // Collision comes before the life test, so a shot ended by it is neither moved nor drawn again
  // in this run.
  shot_collide(w);
  if (w->vitality >= 0 && w->visible != 0) {
    obj_add_offset(w);
    anim_step_at(w);
    obj_cull_draw(w);
    return;
  }
  if (w->vitality == kShotCancelled) {
    CancelSpark(*w, spark_type);
    OwnerShotClear(*w);
    // From fly, 1 + 2 = 3: finish is skipped because the owner's link is already cleared here, and
    // the next dispatch frees the work.
    w->routine0 = uint8_t(w->routine0 + 2);
    return;
  }
  ++w->routine0;
}

void fgt_shot_finish() {
  WorkRecord* w = cur_shot();
  OwnerShotClear(*w);
  ++w->routine0;
}

void fgt_shot_release() { shot_free(cur_shot()); }

void fgt_shot_anim_set(uint8_t sequence) { fgt_shot_anim_set_group(0, sequence); }

void fgt_shot_anim_set_group(uint8_t group, uint8_t sequence) {
  WorkRecord* w = cur_shot();
  const PlayerWork* owner = AsPlayer(w->owner.get());
  if (owner == nullptr) return;
  using SequenceTable = pf::Ptr32<const FighterFrame>;
  using GroupTable = pf::Ptr32<const SequenceTable>;
  // The slot leads to a table of groups, each pointing to a table of sequences. Only the slot is
  // tested for null, so the group and sequence must exist.
  const auto* groups =
      static_cast<const GroupTable*>(side_routine_slots()[owner->side & 1].slots[kSlotEffectAnimations].get());
  if (groups == nullptr) return;
  anim_set_at(w, reinterpret_cast<const uint8_t*>(groups[group].get()[sequence].get()));
}

void fgt_shot_start_at(int16_t ahead, int16_t up, const CharacterRecord& boxes, const int16_t* steps) {
  WorkRecord* w = cur_shot();
  w->routine0 = 1;
  w->layer = 0;
  w->visible = 1;
  w->sub_index = w->facing ^ 1;
  w->vitality = kShotLife;
  // A nonzero facing adds ahead and 0 subtracts it: from x 200 with ahead 40, the shot starts at
  // 240 or 160.
  w->set_x_int(w->x_int() + (w->facing != 0 ? ahead : -ahead));
  w->set_y_int(w->y_int() + up);
  // Strengths above 2 share the last set: kind 5 gives type 2, hence steps + 8 and sequence 2.
  const uint8_t type = w->kind < 3 ? w->kind : 2;
  for (int i = 0; i < 6; ++i) w->char_tables[i] = boxes.tables[i];
  fgt_shot_area(*w).aux_record = kShotAuxRecord;
  w->offset_table = steps + 4 * type;
  fgt_shot_anim_set(type);
  w->threat = 1;
}
