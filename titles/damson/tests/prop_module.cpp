// damson_prop: DAMSON's module with the breakable prop on a one-player
// round's stage brought to its fight, the module playing the part of the
// prop's owner (in the game the cast roll's performer): a fist that walks
// up to the prop and swings its attack box at it. Form A (a crate, a barrel or a jar) takes the hit and its spark,
// bursts after the hit pause into two aimed pieces and ends; then form B
// (a lantern on a post) bursts into up to 20 debris works and stays
// broken. It prints "prop scene F" at the scene's first frame and "prop
// form B at F" when the second prop comes.
#include <cstdio>
#include <cstring>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/effect_shapes.h"
#include "titles/damson/effects/flying_effects.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace {

constexpr int16_t kStage = 2;
// A row that does nothing in the fight's runner (the ending objects' 36, which
// only the ending's own pass runs): the module plays the owner itself.
constexpr uint8_t kOwnerRoutine = 36;
constexpr int kSwingAt = 40, kFormBAt = 200, kSwingFrames = 4;

// The owner's frames: still, then swinging (attack box 1 at byte 12).
uint8_t g_owner_frames[2][24];
// Its attack box: 30 pixels before it, 10 each way, the hit's sound and a
// spark of type 1.
uint8_t g_attack_boxes[2][12];

WorkRecord* g_owner = nullptr;

void OwnerSpawn() {
  g_owner_frames[1][12] = 1;
  uint8_t* box = g_attack_boxes[1];
  box[kAtkX] = 30, box[kAtkY] = 0, box[kAtkHalfW] = 10, box[kAtkHalfH] = 10;
  box[kAtkSound] = 40, box[kAtkHitLevel] = 1;
  WorkRecord* w = eff_alloc();
  *w = WorkRecord{};
  w->active = 1;
  w->routine_no = kOwnerRoutine;
  w->draw_kind = kDrawEffect;
  w->camera = 0;
  w->layer = 1;
  w->sprite_bank = 2;
  w->pattern = uint16_t(2 * int(eff::Anim::kToken));  // a gold fist
  w->char_tables[kBoxAttack] = &g_attack_boxes[0][0];
  g_owner = w;
}

// The owner walks in from the right, swings for four frames, and steps
// back.
void OwnerFrame(int t) {
  WorkRecord* w = g_owner;
  const int x = t < kSwingAt ? kPropX + 80 - t : kPropX + 40;
  w->set_x_int(x);
  w->set_y_int(kPropY);
  w->facing = 0;
  const bool swinging = t >= kSwingAt && t < kSwingAt + kSwingFrames;
  w->frame_ptr = g_owner_frames[swinging ? 1 : 0];
  if (swinging) w->set_x_int(x - 12);
  obj_cull_draw(w);
}

void PropSpawn(uint8_t kind) {
  WorkRecord* p = obj_alloc16();
  p->active = 1;
  p->routine_no = kBreakableRoutine;
  p->kind = kind;
  p->camera = 0;
  p->owner = g_owner;
}

[[noreturn]] void PropTask() {
  damsontest::StageRoundToTheFight(kStage);
  // The round's own works leave; the fighters stand aside.
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0) eff_free(&w);
  }
  for (WorkRecord& w : general_works) {
    if (w.active != 0) obj16_free(&w);
  }
  OwnerSpawn();
  PropSpawn(0);
  const uint32_t scene = sceDisplayGetVcount() + 1;
  std::printf("prop scene %u\n", scene);
  // The debris flickers on odd frame counts: those fall on even vertical
  // blanks, which the tests' dumps keep.
  flow_state.frame_count = scene & 1;
  std::fflush(stdout);
  for (int t = 0;; ++t) {
    if (t == kFormBAt) {
      PropSpawn(1);
      std::printf("prop form B at %u\n", sceDisplayGetVcount() + 1);
      std::fflush(stdout);
    }
    screen_layers_reset();
    ++flow_state.frame_count;
    // The scene's main layer stands with the prop in the middle of the
    // screen (as its owner's screen would stand), the stage's last layout
    // behind it.
    bg_layers[0].scroll_x = kPropX - 192;
    OwnerFrame(t < kFormBAt ? t : t - kFormBAt);
    obj16_run();
    eff_run_all();
    screen_layers_emit();
    gtask_wait(1);
  }
}

int PropMain(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, PropTask);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_prop", PropMain};
