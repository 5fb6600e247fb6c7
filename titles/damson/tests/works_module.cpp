// damson_works: DAMSON's module showing every way a work is drawn, on a
// one-player round's stage brought to its fight (the fighters' banks and
// the common patterns loaded as the game loads them): rows of the effects'
// grid pictures plain, flipped and turning, the markers of rows still to
// come, two turning quads (one about each axis), both fighters with two
// attached parts and their ground tiles, four shots from the fighters'
// banks, and two text lines. Nothing runs the works' routines:
// the scene only turns, so its frames are the same on every run. It prints
// "works scene F" at the scene's first frame.
#include <cstdio>
#include <cstring>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/effects/effect_shapes.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/effects/bank_items.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

constexpr int16_t kStage = 2;
constexpr uint8_t kTurningQuad = 68;

FighterFrame g_frames[2];
WorkRecord g_parts[4];
uint8_t g_line[] = {0,   24,  62,  'D', 'R', 'A', 'W', 32,  'P',  'A', 'T', 'H', 'S', 0xD1, 24,
                    44,  'G', 'R', 'I', 'D', 'S', 0xD0, 'Q', 'U', 'A', 'D', 'S', 0xFF};

WorkRecord& Effect(int slot, int16_t x, int16_t y, uint8_t bank, uint16_t pattern) {
  WorkRecord& w = effect_slots.works[slot];
  w.active = 1;
  w.draw_kind = kDrawEffect;
  w.camera = 255;
  w.layer = 1;
  w.set_x_int(x);
  w.set_y_int(256 - y);
  w.sprite_bank = bank;
  w.pattern = pattern;
  return w;
}

void Scene() {
  // The round's own works leave; the fighters stay.
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0) eff_free(&w);
  }
  for (WorkRecord& w : general_works) {
    if (w.active != 0) obj16_free(&w);
  }
  for (WorkRecord& w : shot_works) {
    if (w.active != 0) shot_free(&w);
  }
  int slot = 0;
  // The effects' shapes: a row plain, a row flipped, a row turning.
  using eff::Anim;
  static constexpr Anim kShown[6] = {Anim::kSign1,     Anim::kDigit0,     Anim::kDigit0 + 3,
                                     Anim::kDigit0 + 6, Anim::kDigit0 + 9, Anim::kParticle + 2};
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 6; ++i) {
      WorkRecord& w = Effect(slot++, int16_t(30 + 48 * i), int16_t(40 + 40 * row), bank_items::kEffectBank,
                             uint16_t(bank_items::kShape + 2 * int(kShown[i])));
      w.facing = row == 1 ? 1 : 0;
      if (row == 2) w.angle = int16_t(16 * i), w.scale = int16_t(i % 3);
    }
  }
  // Markers of two rows to come and a portrait.
  Effect(slot++, 360, 40, bank_items::kScreenBank, bank_items::kEffectRowMarker + 27);
  Effect(slot++, 360, 70, bank_items::kScreenBank, bank_items::kGeneralRowMarker + 9);
  Effect(slot++, 360, 100, bank_items::kScreenBank, bank_items::kEffectRowMarker + 146);
  // The turning quads.
  for (int i = 0; i < 2; ++i) {
    WorkRecord& q = Effect(slot++, 60, int16_t(150 + 40 * i), kTurningQuad, 0);
    q.variant = int8_t(i == 0 ? 0x20 : 0x01);
  }
  // The fighters: the stance with two parts of their bank, ground tiles.
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    std::memcpy(&g_frames[side], kPoseFrameData[kFrameStand], sizeof g_frames[side]);
    const uint16_t parts = uint16_t(0x8800 | (side << 12) | (side << 8) | (kFramePunchOut - 1));
    std::memcpy(reinterpret_cast<uint8_t*>(&g_frames[side]) + kFramePartWord, &parts, 2);
    p.work.frame_ptr = reinterpret_cast<const uint8_t*>(&g_frames[side]);
    p.work.attached[0] = &g_parts[2 * side];
    p.work.attached[1] = &g_parts[2 * side + 1];
    p.work.frame_changed = 1;
  }
  // The shots: frames of each fighter's bank.
  for (int i = 0; i < 4; ++i) {
    WorkRecord& s = shot_works[i];
    s.active = 1;
    s.draw_kind = kDrawShot;
    s.camera = 255;
    s.owner = &player_works[i & 1].work;
    s.set_x_int(int16_t(260 + 36 * i));
    s.set_y_int(256 - 150);
    s.pattern = uint16_t(kFrameKickOut + (i >> 1));
    s.facing = uint8_t(i & 1);
    s.frame_changed = 1;
  }
}

void SceneFrame(int frame) {
  screen_layers_reset();
  text_sprites_clear();
  // The third row turns; the quads turn a sixteenth of a turn in 8 frames.
  for (int i = 12; i < 18; ++i) effect_slots.works[i].angle = int16_t(effect_slots.works[i].angle + 4);
  for (int i = 21; i < 23; ++i) effect_slots.works[i].angle = int16_t(32 * frame);
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0) obj_cull_draw(&w);
  }
  for (WorkRecord& w : shot_works) {
    if (w.active != 0) obj_cull_draw(&w);
  }
  text_line_put(g_line, 1, 28, 0);
  stage_frame();
  screen_layers_emit();
  // The round's layers draw no turning quads (the attract's form does): the
  // two are drawn as that form draws them, in front.
  for (int i = 21; i < 23; ++i) {
    Scratch().draw_work = &effect_slots.works[i];
    Scratch().ot_depth = 9;
    rot_quad_draw();
  }
}

[[noreturn]] void WorksTask() {
  damsontest::StageRoundToTheFight(kStage);
  Scene();
  std::printf("works scene %u\n", sceDisplayGetVcount() + 1);
  std::fflush(stdout);
  for (int frame = 0;; ++frame) {
    SceneFrame(frame);
    gtask_wait(1);
  }
}

int WorksMain(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, WorksTask);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_works", WorksMain};
