// The object pools: every work of the fight lives in a fixed pool, taken by
// its pool's allocator and given back by its release, all of them reset at
// once at each screen change. Beside them: the frame's draw lists that the
// culling fills, the camera table, the current-work pointers and the fighter
// version of a side.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/work_record.h"

// The pools (each with a free count) and the draw kind each gives its works.
inline constexpr int kGeneralWorks = 16, kShotWorks = 8, kEffectWorks = 86, kAuxWorks = 20, kSmallWorks = 16;
inline constexpr uint8_t kDrawShot = 4, kDrawGeneral = 6, kDrawEffect = 8, kDrawAux = 10, kDrawSingle = 12,
                         kDrawSmall = 16;

struct EffectSlots {
  WorkRecord works[kEffectWorks];
  uint8_t free_count;
};
extern EffectSlots effect_slots;
extern WorkRecord general_works[kGeneralWorks];
extern WorkRecord shot_works[kShotWorks];
extern WorkRecord single_works[2];  // single works A and B
extern AuxWork aux_works[kAuxWorks];
extern SmallWork small_works[kSmallWorks];
struct PoolCounts {
  uint8_t general, shots, aux, small;
};
extern PoolCounts pool_free;

// The last free slot from the back (null when every slot is in use, the
// count then left alone); the caller sets `active`.
WorkRecord* obj_alloc16();
WorkRecord* shot_alloc();
WorkRecord* eff_alloc();
AuxWork* aux_alloc();
SmallWork* small_alloc();
// The same count, searched from the first slot.
WorkRecord* eff_alloc_front();
// Releases: work_clear, the pool's extra bytes, the count raised.
void obj16_free(WorkRecord* work);
void shot_free(WorkRecord* work);
void eff_free(WorkRecord* work);
void aux_free(AuxWork* work);

// Clears a work's state (sprite bank, the routine bytes, palette, flags,
// active and visible, depth, layer, index, facing, kind, camera...), keeping
// its position, velocity, animation and draw kind.
void work_clear(WorkRecord* work);
void work_clear(AuxWork* work);
// Clears routine0-routine2, the attached works and the sprite bank.
void work_routines_clear(WorkRecord* work);
void plr_routines_clear();

// Every pool made ready, the draw lists emptied and the fight region of both
// fighters cleared.
void obj_pools_init();
// The clean world every screen starts from: the stage's records cleared,
// then obj_world_reset_b (the demo steps cleared, obj_pools_init).
void obj_world_reset();
void obj_world_reset_b();
void obj_world_reset_c();
// The stage state, the round-end record and the round state cleared, both
// scores 0.
void round_players_reset();

// The draw lists the culling fills and the screen layers draw and empty:
// eight effect layers, two general-work (back) lists, the shots' list.
inline constexpr int kEffectLayers = 8, kEffectLayerSlots = 86, kEffectLayerUsed = 85;
inline constexpr int kBackLists = 2, kBackListSlots = 16, kBackListUsed = 15;
inline constexpr int kShotListSlots = 8, kShotListUsed = 7;
struct DrawLists {
  pf::Ptr32<WorkRecord> effects[kEffectLayers][kEffectLayerSlots];
  uint8_t effect_counts[kEffectLayers];
  pf::Ptr32<WorkRecord> back[kBackLists][kBackListSlots];
  uint8_t back_counts[kBackLists];
  pf::Ptr32<WorkRecord> shots[kShotListSlots];
  uint8_t shot_count;
};
extern DrawLists draw_lists;
void draw_lists_clear();

// The camera x a work's position is relative to: entry camera + 1 (255
// wrapping to 0, a constant 0 for screen-fixed works; 1-3 background layers
// 0-2).
extern const int16_t* camera_table[4];
inline int16_t camera_x(uint8_t camera) { return *camera_table[uint8_t(camera + 1) & 3]; }

// The current works, in the scratch work: the fighter being run, the shot,
// the effect or object.
WorkRecord* cur_work();
WorkRecord* cur_shot();
WorkRecord* cur_effect();
void set_cur_work(WorkRecord* w);
void set_cur_shot(WorkRecord* w);
void set_cur_effect(WorkRecord* w);

// The selection word of cur_work's side, and of cur_effect's owner's side.
uint32_t PlayerVersion();
uint32_t PlayerVersionOfOwner();
