/*
 * Draws an armour plate over its owner and, once it has come off, the piece that tumbles away.
 * Both routines work on the current effect and are chosen by the owner's version. The worn plate
 * is placed afresh on each call from the owner's position and the overlay index in its current
 * frame. The dropped piece is set up once, then moves by its own speed until its timer ends.
 */
#include "titles/damson/fighters/overlay.h"

#include "titles/damson/fighters/version_dispatch.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

namespace {

constexpr int16_t kGround = 40, kBounceHeight = 41;
constexpr int16_t kDropVx = 0x380, kDropVy = 0x400, kDropAy = 0x40;
constexpr uint16_t kOverlayFrameTime = 16;
constexpr int16_t kOverlayFrameAttr = 1;

// Placeholder entries of ours beside the two fixed ones (1 and 10): the
// plate over the shoulders, its patterns 121-124 by pose.
constexpr uint32_t kOverlayEntries = 16;
constexpr OverlayEntry kAspenOverlay[kOverlayEntries] = {
    {0, 0, 0},      {-34, 73, 121}, {-30, 74, 121}, {-26, 72, 121}, {-22, 70, 123}, {-18, 60, 124},
    {-34, 50, 124}, {-30, 40, 123}, {-28, 80, 122}, {-20, 84, 122}, {-14, 86, 122}, {-24, 76, 121},
    {-36, 66, 123}, {-32, 30, 124}, {-16, 90, 122}, {-26, 64, 121},
};
// DAMSON's plate sits a little higher on the same poses.
constexpr OverlayEntry kDamsonOverlay[kOverlayEntries] = {
    {0, 0, 0},      {-34, 73, 121}, {-30, 75, 121}, {-26, 73, 121}, {-22, 71, 123}, {-18, 61, 124},
    {-34, 51, 124}, {-30, 41, 123}, {-28, 81, 122}, {-20, 85, 122}, {-14, 86, 122}, {-24, 77, 121},
    {-36, 67, 123}, {-32, 31, 124}, {-16, 91, 122}, {-26, 65, 121},
};

// The piece tumbling: four patterns of 4 frames each, round and round.
struct Falling {
  // The frames point at each other inside this object, so a copy would still link to the
  // original's frames.
  LinkedFrame frames[4];
  explicit Falling(uint16_t first) : frames() {
    for (int i = 0; i < 4; ++i) frames[i] = LinkedFrame{4, 0, uint16_t(first + i), 0, &frames[(i + 1) % 4]};
  }
};
const Falling kAspenFalling(kC11PlatePattern + 4), kDamsonFalling(kC11PlatePattern + 4);

const OverlayData kOverlay[2] = {{kAspenOverlay, kOverlayEntries, kAspenFalling.frames},
                                 {kDamsonOverlay, kOverlayEntries, kDamsonFalling.frames}};

// The one-frame loop each entry's pattern is drawn by.
struct OverlayLoops {
  LinkedFrame frames[2][kOverlayEntries];
  // Each frame links to itself, so stepping it keeps the same pattern. The patterns are read from
  // kOverlay, which must stay defined above kLoops.
  OverlayLoops() : frames() {
    for (int v = 0; v < 2; ++v) {
      for (uint32_t i = 0; i < kOverlayEntries; ++i) {
        LinkedFrame& f = frames[v][i];
        f = LinkedFrame{kOverlayFrameTime, uint16_t(kOverlayFrameAttr), uint16_t(kOverlay[v].table[i].pattern), 0, &f};
      }
    }
  }
};
const OverlayLoops kLoops;

const LinkedFrame* LoopOf(const OverlayData& data, uint32_t index) {
  // The data is recognised by its address, so a copy of an OverlayData gives null and
  // fgt_overlay_run draws nothing.
  const int v = &data == &kOverlay[1] ? 1 : &data == &kOverlay[0] ? 0 : -1;
  return v < 0 ? nullptr : &kLoops.frames[v][index];
}

int16_t SidePalette(const WorkRecord& owner) { return AsPlayer(&owner)->side == 0 ? 1 : 16; }

void AspenOverlay() { fgt_overlay_run(kOverlay[0]); }
void DamsonOverlay() { fgt_overlay_run(kOverlay[1]); }
void AspenDrop() { fgt_overlay_drop_run(kOverlay[0]); }
void DamsonDrop() { fgt_overlay_drop_run(kOverlay[1]); }
constexpr VersionRoutines<void> kOverlayRuns = {{nullptr, AspenOverlay, DamsonOverlay}};
constexpr VersionRoutines<void> kDropRuns = {{nullptr, AspenDrop, DamsonDrop}};

}  // namespace

// Versions other than these two have no overlay and get null, which the caller must allow for.
const OverlayData* fgt_overlay_data(uint32_t version) {
  if (version == kVersionAspen) return &kOverlay[0];
  if (version == kVersionDamson) return &kOverlay[1];
  return nullptr;
}

void fgt_overlay_run(const OverlayData& data) {
  WorkRecord* e = cur_effect();
  WorkRecord* owner_work = e->owner.get();
  if (owner_work == nullptr || owner_work->active == 0) return;
  PlayerWork& owner = *AsPlayer(owner_work);
  if (owner.extra_part == 0) return;
  // This is copied before the index tests, so it is refreshed even on a call that draws nothing.
  e->free_flags[0] = owner.air_state;
  const uint8_t* frame = owner_work->frame_ptr.get();
  const uint8_t index = frame != nullptr ? frame[kFrameOverlay] : 0;
  // An index past the table draws nothing, as 0 and 255 do.
  if (index == 0 || index == kOverlayNone || index >= data.entries) return;
  const LinkedFrame* loop = LoopOf(data, index);
  if (loop == nullptr) return;
  e->palette_override = 1;
  e->palette = SidePalette(*owner_work);
  const OverlayEntry& entry = data.table[index];
  // The position is taken from the owner on every call before the offset is added, so offsets
  // never pile up.
  e->x = owner_work->x;
  e->y = owner_work->y;
  e->set_y_int(e->y_int() + entry.dy);
  // The offset is mirrored with facing: a dx of -30 puts the plate 30 to the right of x when
  // facing is nonzero and 30 to the left otherwise.
  e->set_x_int(owner_work->facing != 0 ? e->x_int() - entry.dx : e->x_int() + entry.dx);
  e->facing = owner_work->facing;
  e->spare94 = owner_work->spare94;
  e->layer = uint8_t(owner.side + 4);
  // The loop is set again each call because the owner's frame may now name another entry.
  anim_set_linked(loop, e);
  anim_step_linked(e);
  obj_cull_draw(e);
}

void fgt_overlay_drop_run(const OverlayData& data) {
  WorkRecord* e = cur_effect();
  // The first call only sets up speed, timer, palette and animation; moving and drawing begin with
  // the next.
  if (e->routine0 == 0) {
    ++e->routine0;
    e->vx = e->facing != 0 ? int16_t(-kDropVx) : kDropVx;
    e->ax = 0;
    e->vy = kDropVy;
    e->ay = kDropAy;
    e->timer16 = uint16_t(kDropLife);
    const WorkRecord* owner = e->owner.get();
    // The owner may be gone by now, in which case palette 1 is used.
    e->palette = owner != nullptr ? SidePalette(*owner) : 1;
    anim_set_linked(data.falling, e);
    return;
  }
  // The record is released when the timer reaches zero, so the routine must return without
  // touching it again.
  if (--e->timer16 == 0) {
    eff_free(e);
    return;
  }
  obj_move_accel_at(e);
  if (e->y_int() < kGround) {
    // The bounce reverses the speed and halves it: -0x300 becomes 0x180. Setting the height to 41,
    // just above the limit of 40, lifts the piece clear of the ground.
    e->vy = int16_t(-e->vy >> 1);
    e->set_y_int(kBounceHeight);
  }
  anim_step_linked(e);
  obj_cull_draw(e);
}

// The version comes from the effect's owner on each call, and the routine tables hold null in
// their first entry.
int32_t fgt_overlay_run_v() { return fgt_version_run(kOverlayRuns, PlayerVersionOfOwner()); }
int32_t fgt_overlay_drop_run_v() { return fgt_version_run(kDropRuns, PlayerVersionOfOwner()); }
