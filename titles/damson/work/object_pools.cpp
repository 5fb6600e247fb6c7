/*
 * Hands out and takes back the fixed slots that hold the fight's works, and resets them together.
 * A slot is free while its active byte is 0. An allocator finds such a slot and lowers the free
 * count but leaves active alone, so the caller must set it before the next allocation from that
 * pool, or the same slot is handed out twice. A release makes active 0 again through work_clear
 * and raises the count. obj_pools_init rewrites slots and counts in one go, so a pointer kept
 * across it names a cleared slot.
 */
#include "titles/damson/work/object_pools.h"

#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// At start-up only the works' layer is linked.
GameWorld game_world = [] {
  GameWorld w{};
  w.state.layer_mask = 0x08;
  return w;
}();
StageState stage_state;
RoundState round_state;
RoundEndRecord round_end;
GameSettings game_settings;
uint32_t version_selection[2];

EffectSlots effect_slots;
WorkRecord general_works[kGeneralWorks];
WorkRecord shot_works[kShotWorks];
WorkRecord single_works[2];
AuxWork aux_works[kAuxWorks];
SmallWork small_works[kSmallWorks];
PoolCounts pool_free;
DrawLists draw_lists;

namespace {

// The screen-fixed works' camera; background layers 0-2 by their records'
// whole-pixel x.
const int16_t kFixedCamera = 0;

}  // namespace

// The order must match camera_x's index: camera 1 gives (1 + 1) & 3 = 2, layer 1's scroll. The
// entries are addresses, so a scroll is read as it stands at the call.
const int16_t* camera_table[4] = {&kFixedCamera, &bg_layers[0].scroll_x, &bg_layers[1].scroll_x, &bg_layers[2].scroll_x};

namespace {

// The one search of every pool: from the last slot towards the first, the
// first whose active byte is 0; the count lowered only when one is found.
template <typename Work, size_t N>
Work* TakeFromBack(Work (&slots)[N], uint8_t& free_count) {
  // The test comes before the decrement, so a pool of 16 is searched from 15 down to 0 and the
  // unsigned index is never used after wrapping.
  for (size_t i = N; i-- > 0;) {
    if (slots[i].active == 0) {
      --free_count;
      return &slots[i];
    }
  }
  return nullptr;
}

// Every slot a copy of the first, made zero with the pool's draw kind.
template <typename Work, size_t N>
void PoolReset(Work (&slots)[N], uint8_t draw_kind) {
  // The free count is not touched here; the caller must set it to the pool's size.
  slots[0] = Work{};
  slots[0].draw_kind = draw_kind;
  for (size_t i = 1; i < N; ++i) slots[i] = slots[0];
}

// A template because the record types share their head through a macro, not a base class. Owner,
// attached works, scale and timer16 keep their old values, so the slot's next user must set those
// it reads.
template <typename Work>
void HeadClear(Work* w) {
  w->sprite_bank = 0;
  w->routine3 = 0;
  w->palette = 0;
  w->flag20 = 0;
  w->active = w->visible = 0;
  w->routine0 = w->routine1 = w->routine2 = 0;
  w->depth = 0;
  w->layer = w->sub_index = w->facing = w->palette_override = 0;
  w->routine_no = w->kind = 0;
  w->spare5f = 0;
  // 0 is background layer 0, not the screen-fixed camera, which is 255.
  w->camera = 0;
}

}  // namespace

WorkRecord* obj_alloc16() { return TakeFromBack(general_works, pool_free.general); }
WorkRecord* shot_alloc() { return TakeFromBack(shot_works, pool_free.shots); }
WorkRecord* eff_alloc() { return TakeFromBack(effect_slots.works, effect_slots.free_count); }
AuxWork* aux_alloc() { return TakeFromBack(aux_works, pool_free.aux); }
SmallWork* small_alloc() { return TakeFromBack(small_works, pool_free.small); }

// With all 86 slots free this returns slot 0, where eff_alloc returns slot 85.
WorkRecord* eff_alloc_front() {
  for (WorkRecord& w : effect_slots.works) {
    if (w.active == 0) {
      --effect_slots.free_count;
      return &w;
    }
  }
  return nullptr;
}

void work_clear(WorkRecord* w) {
  HeadClear(w);
  w->spare94 = 0;
}

// A short record ends before the full record's spare94: only its head is
// cleared.
void work_clear(AuxWork* w) { HeadClear(w); }

// Call once for each slot taken: the count is raised without looking at active.
void obj16_free(WorkRecord* w) {
  work_clear(w);
  w->free_flags[0] = 0;
  w->version = 0;
  w->variant = 0;
  ++pool_free.general;
}

void shot_free(WorkRecord* w) {
  work_clear(w);
  w->free_flags[0] = 0;
  w->version = 0;
  w->variant = 0;
  ++pool_free.shots;
}

// Unlike the general and shot releases, this clears the second free_flags byte too.
void eff_free(WorkRecord* w) {
  work_clear(w);
  w->free_flags[0] = w->free_flags[1] = 0;
  w->version = 0;
  w->variant = 0;
  ++effect_slots.free_count;
}

void aux_free(AuxWork* w) {
  work_clear(w);
  ++pool_free.aux;
}

// Leaves active and visible alone, so the work keeps its slot.
void work_routines_clear(WorkRecord* w) {
  w->routine0 = w->routine1 = w->routine2 = 0;
  for (pf::Ptr32<WorkRecord>& a : w->attached) a = nullptr;
  w->sprite_bank = 0;
}

void plr_routines_clear() {
  for (PlayerWork& p : player_works) work_routines_clear(&p.work);
}

void draw_lists_clear() { draw_lists = DrawLists{}; }

void obj_pools_init() {
  // Stops at in_play, so each side's score, pad state and character outlast the reset.
  for (PlayerWork& p : player_works) std::memset(static_cast<void*>(&p), 0, kPlayerFightRegion);
  PoolReset(aux_works, kDrawAux);
  pool_free.aux = kAuxWorks;
  PoolReset(general_works, kDrawGeneral);
  pool_free.general = kGeneralWorks;
  PoolReset(shot_works, kDrawShot);
  pool_free.shots = kShotWorks;
  for (WorkRecord& w : single_works) {
    w = WorkRecord{};
    w.draw_kind = kDrawSingle;
  }
  PoolReset(effect_slots.works, kDrawEffect);
  effect_slots.free_count = kEffectWorks;
  PoolReset(small_works, kDrawSmall);
  pool_free.small = kSmallWorks;
  // The lists hold pointers into the pools just reset, so they are emptied with them.
  draw_lists_clear();
}

void obj_world_reset() {
  stage_work_clear();
  obj_world_reset_b();
}

void obj_world_reset_b() {
  demo_steps_clear();
  obj_pools_init();
}

void obj_world_reset_c() { obj_world_reset_b(); }

void round_players_reset() {
  stage_state = StageState{};
  round_end = RoundEndRecord{};
  round_state = RoundState{};
  // The scores lie beyond the fight region, so obj_pools_init does not zero them.
  for (PlayerWork& p : player_works) p.score = 0;
}

WorkRecord* cur_work() { return Scratch().cur_work.get(); }
WorkRecord* cur_shot() { return Scratch().cur_shot.get(); }
WorkRecord* cur_effect() { return Scratch().cur_effect.get(); }
void set_cur_work(WorkRecord* w) { Scratch().cur_work = w; }
void set_cur_shot(WorkRecord* w) { Scratch().cur_shot = w; }
void set_cur_effect(WorkRecord* w) { Scratch().cur_effect = w; }

uint32_t PlayerVersion() {
  const WorkRecord* w = cur_work();
  // The current work must be null or a fighter's head: this side lies past the end of a plain
  // WorkRecord. Null gives side 0's version.
  return version_selection[w != nullptr && AsPlayer(w)->side == 1 ? 1 : 0];
}

uint32_t PlayerVersionOfOwner() {
  const WorkRecord* e = cur_effect();
  const WorkRecord* owner = e != nullptr ? e->owner.get() : nullptr;
  for (int side = 0; side < 2; ++side) {
    // The owner is matched by address, so a null owner or a shot matches neither side.
    if (owner == &player_works[side].work) return version_selection[side];
  }
  // Only a fighter's effects ask for their owner's version: any other owner
  // gets the effects' version.
  static bool reported = false;
  // Reported once a run, however often it happens; -1 stands for no current effect.
  if (!reported) {
    reported = true;
    DebugPrint("damson: PlayerVersionOfOwner: routine %d's owner is no fighter\n", e != nullptr ? e->routine_no : -1);
  }
  return game_settings.effect_version;
}
