// Character 7's two shots, each version's pair the same code over its own
// data: the first shot flies straight until it hits, is cancelled or leaves
// the view; the burst stays on its owner, placed by the owner's frame mark,
// until its animation closes or its owner is hit, knocked out or held.
#include "shell/system/debug_print.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

const int16_t kC7BurstPoses[4][2] = {{0, 0}, {-38, 59}, {-60, 42}, {-73, 29}};

namespace {

constexpr int16_t kShotAhead = 56, kShotUp = 40, kBurstBehind = 72, kBurstUp = 30;
constexpr uint8_t kShotPalette = 15, kCancelSpark = 5, kImpact = 3;

// What both shots' starts share: drawn on layer 0 in palette 15, life full,
// the box record's lists and the zero record, moved from the player's place.
void Begin(WorkRecord& w, const CharacterRecord& boxes, int16_t ahead, int16_t up) {
  ++w.routine0;
  w.layer = 0;
  w.palette = kShotPalette;
  w.palette_override = 1;
  w.visible = 1;
  w.sub_index = w.facing ^ 1;
  w.vitality = kShotLife;
  for (int i = 0; i < 6; ++i) w.char_tables[i] = boxes.tables[i];
  fgt_shot_area(w).aux_record = kShotAuxRecord;
  w.set_x_int(w.x_int() + (w.facing != 0 ? ahead : -ahead));
  w.set_y_int(w.y_int() + up);
  w.threat = 1;
}

uint8_t Type(const WorkRecord& w) { return w.kind < 3 ? w.kind : 2; }

template <int V>
void ShotStart() {
  WorkRecord& w = *cur_shot();
  const C7Tables& t = c7_tables(V);
  Begin(w, *t.shot_boxes, kShotAhead, kShotUp);
  w.offset_table = t.shot_steps + 4 * Type(w);
  fgt_shot_anim_set_group(0, Type(w));
}
void ShotFly() { fgt_shot_fly(kCancelSpark); }

template <int V>
void BurstStart() {
  WorkRecord& w = *cur_shot();
  Begin(w, *c7_tables(V).burst_boxes, int16_t(-kBurstBehind), kBurstUp);
  fgt_shot_anim_set_group(1, Type(w));
}

// The owner's frame mark picks the burst's place. A mark past the table
// (a hit reaction's frame in the frame the owner is hit) places it as 0.
const int16_t* Pose(const WorkRecord& owner) {
  const uint8_t mark = uint8_t(owner.frame_attr & 0xFF);
  if (mark < 4) return kC7BurstPoses[mark];
  static bool reported = false;
  if (!reported) FaultPrint("burst: its owner's frame mark %u names no place; it stays at the owner\n", unsigned(mark));
  reported = true;
  return kC7BurstPoses[0];
}

void BurstFollow() {
  WorkRecord& w = *cur_shot();
  shot_collide(&w);
  PlayerWork* owner = AsPlayer(w.owner.get());
  if (owner != nullptr) {
    const int16_t* pose = Pose(owner->work);
    w.set_x_int(w.facing != 0 ? owner->work.x_int() - pose[0] : owner->work.x_int() + pose[0]);
    w.set_y_int(owner->work.y_int() + pose[1]);
    if (owner->vitality >= 0 && owner->work.routine0 != 2 && owner->work.routine1 != 7 && owner->hold_flag == 0) {
      // It hit or was cancelled: the impact, and it may hit again.
      if (w.vitality < 0) {
        fgt_shot_anim_set_group(1, kImpact);
        w.vitality = 0;
      }
      if (w.frame_attr >= 0) {
        anim_step_at(&w);
        obj_cull_draw(&w);
        return;
      }
    }
  }
  ++w.routine0;
  if (w.vitality == kShotCancelled) {
    ++w.routine0;
    if (owner != nullptr && owner->shot.get() == &w) owner->shot = nullptr;
  }
}

template <int V>
constexpr ShotForm kFirst = {ShotStart<V>, ShotFly};
template <int V>
constexpr ShotForm kBurst = {BurstStart<V>, BurstFollow};

}  // namespace

void fgt_n7_shot1_run() { fgt_shot_dispatch(kFirst<0>); }
void fgt_a7_shot1_run() { fgt_shot_dispatch(kFirst<1>); }
void fgt_d7_shot1_run() { fgt_shot_dispatch(kFirst<2>); }
void fgt_n7_shot2_run() { fgt_shot_dispatch(kBurst<0>); }
void fgt_a7_shot2_run() { fgt_shot_dispatch(kBurst<1>); }
void fgt_d7_shot2_run() { fgt_shot_dispatch(kBurst<2>); }
