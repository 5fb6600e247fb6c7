/*
 * Plays each character's ending as a table of scenes, one step a frame. ending_script_run picks
 * the script by character; flow_sub tells the fight's fade-out (0) from the scenes, flow_sub2 is
 * the scene and flow_sub3 the step in it, and the steps advance these counters themselves. A scene
 * begins with scene_setup, which turns its row into a copied block, layers, works and a message;
 * later steps wait on msg_busy and fade_busy. Character 4 instead uses flow_sub2 as its step. A
 * finished script advances flow_step and zeroes the three counters, so whatever runs next starts
 * from zero.
 */
#include "titles/damson/demo/ending_scenes.h"

#include <cstring>
#include <iterator>

#include "portlayer/damson_build.h"
#include "shell/system/debug_print.h"
#include "titles/damson/demo/final_screen.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_frame.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/ending_layout.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

// Filled in stages that must keep their order: C0Leave sets x and y, C0S2Setup the phase and
// tables, ending_wave_step the strip_x of the current draw buffer, and ending_wave_strips_draw
// reads them.
EndingWave ending_wave;

namespace {

using eff::Step;
namespace l = damson_layout;

constexpr int8_t kFadeSpeed = 3;

// ---- Spawn records -----------------------------------------------------------------------------

constexpr SpawnRecord Obj(uint8_t routine, uint8_t kind, int8_t variant, uint8_t camera, int16_t x, int16_t y,
                          uint8_t sub_index = 0, bool last = false) {
  // The end mark shares the byte with the kind, and obj_spawn_list gets no count, so the last
  // entry of every list must pass last = true. The record holds the kind before the routine, the
  // reverse of the parameters here.
  return SpawnRecord{kSpawnEffect, uint8_t(kind | (last ? kSpawnEnd : 0)), routine, sub_index, camera, variant, 0, x, y};
}

constexpr SpawnRecord kC0S0[] = {Obj(36, 8, 0, 0, 136, 334), Obj(36, 8, 1, 0, 304, 326), Obj(36, 9, 0, 0, 0, 0),
                                 Obj(36, 10, 0, 0, 0, 0), Obj(36, 10, 1, 0, 0, 0, 0, true)};
constexpr SpawnRecord kC0S2[] = {Obj(37, 5, 0, 0, 192, 64), Obj(37, 6, 0, 0, 256, 80), Obj(37, 6, 0, 0, 128, 80, 1),
                                 Obj(37, 16, 0, 255, 384, 64, 0, true)};
constexpr SpawnRecord kC1S0[] = {Obj(36, 2, 0, 2, 184, 64, 0, true)};
constexpr SpawnRecord kC1S1[] = {Obj(36, 1, 0, 0, 392, 152), Obj(36, 3, 0, 0, 192, 80, 0, true)};
constexpr SpawnRecord kC2S0[] = {Obj(36, 7, 0, 255, 192, 136), Obj(36, 7, 1, 255, 192, 40), Obj(36, 7, 2, 255, 400, 136),
                                 Obj(36, 7, 3, 255, 400, 40), Obj(37, 1, 0, 2, 104, 80, 0, true)};
constexpr SpawnRecord kC2S1[] = {Obj(36, 7, 0, 255, 192, 136), Obj(36, 7, 1, 255, 192, 40), Obj(36, 7, 2, 255, 400, 136),
                                 Obj(36, 7, 3, 255, 400, 40), Obj(37, 2, 0, 2, 192, 112, 0, true)};
constexpr SpawnRecord kC3S0[] = {Obj(36, 12, 0, 255, 192, 136), Obj(36, 12, 1, 255, 192, 40), Obj(36, 12, 2, 255, 400, 136),
                                 Obj(36, 12, 3, 255, 400, 40), Obj(36, 4, 0, 0, 168, 80, 0, true)};
constexpr SpawnRecord kC3S1[] = {Obj(36, 6, 0, 0, 120, 80), Obj(36, 6, 1, 0, 120, 80), Obj(36, 6, 2, 0, 120, 80, 0, true)};
// Spawned once by C4Run's set-up and not again when its second block comes in; effects_signal is
// what changes for the works at that point.
constexpr SpawnRecord kC4[] = {Obj(37, 0, 0, 0, 0, 0), Obj(36, 5, 0, 0, 1248, 1872, 0, true)};
constexpr SpawnRecord kC6S1[] = {Obj(37, 14, 0, 0, 224, 80), Obj(37, 8, 0, 0, 168, 96), Obj(37, 7, 0, 0, 256, 128),
                                 Obj(37, 7, 0, 0, 192, 128), Obj(37, 7, 0, 0, 128, 128, 0, true)};
constexpr SpawnRecord kC7S0[] = {Obj(36, 0, 0, 2, 0, 0), Obj(37, 3, 0, 2, 185, 112), Obj(37, 4, 0, 2, 187, 96, 0, true)};

// ---- Scene rows ----------------------------------------------------------------------------------

constexpr uint8_t kS02 = kDrawS | kDraw0 | kDraw2;

// A row with nothing named; the tables below name what each scene does.
struct Row : SceneRow {
  // The values are positional, so a member added to or moved in SceneRow must be matched here. -1
  // stands for "not named" in timer3, signal, block and message, where 0 is a real value; for
  // layer_order and music 0 itself means none.
  constexpr Row() : SceneRow{0, 0, nullptr, -1, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0} {}
  constexpr Row& Order(uint16_t o) { layer_order = o; return *this; }
  constexpr Row& Mask15() { mask15 = 1; return *this; }
  constexpr Row& Objects(const SpawnRecord* o) { objects = o; return *this; }
  constexpr Row& Timer3(int16_t t) { timer3 = t; return *this; }
  constexpr Row& Signal(int8_t s) { signal = s; return *this; }
  constexpr Row& Windows(uint8_t n) { windows = n; return *this; }
  // With first set the copy comes before the layer order, the spawns and the windows; otherwise it
  // follows them. The place of Block in the chain of calls makes no difference.
  constexpr Row& Block(int8_t b, uint16_t n, bool first = false) {
    block = b;
    block_bytes = n;
    block_first = first;
    return *this;
  }
  constexpr Row& L0(int16_t x, int16_t y) { l0 = 1; l0x = x; l0y = y; return *this; }
  constexpr Row& L2(int16_t x, int16_t y, int16_t w = 0) { l2 = 1; l2x = x; l2y = y; width = w; return *this; }
  constexpr Row& Draw(uint8_t d) { draw = d; return *this; }
  constexpr Row& Message(int8_t m) { message = m; return *this; }
  constexpr Row& HoldClear() { hold_clear = 1; return *this; }
  constexpr Row& Music(int16_t m) { music = m; return *this; }
  constexpr Row& LayersDraw() { layers_draw = 1; return *this; }
};

// A scene: its row, the draw set of every frame after the set-up, and its
// steps (step 0 the set-up; null: the row's standard set-up).
struct Scene {
  // A Row is cut down to its SceneRow here; nothing is lost, since Row adds only methods.
  SceneRow row;
  // Separate from the row's own draw set, which serves the set-up frame alone. Character 5's
  // second scene sets up with kS02, then draws only kDrawS.
  uint8_t every;
  // Indexed by flow_sub3. Null in entry 0 means the standard set-up, but a null entry reached
  // later makes ending_script_run end the whole script, so each scene's last step must leave the
  // scene or the script.
  Step steps[4];
};

// Chosen anew by ending_script_run just before it calls a step, so Draw and the set-up steps may
// be used only from there. C4Run goes without it and names its draw set directly.
const Scene* g_scene = nullptr;

void Draw() { scene_draw(g_scene->every); }

// ---- Step kinds ----------------------------------------------------------------------------------

void MessageWait() {
  // The fade starts on the first frame without a message, and that frame is still drawn. The step
  // after this one has to wait for fade_busy to drop.
  if (game_state.msg_busy == 0) {
    ++flow_sub3();
    pal_fade_out(kFadeSpeed);
  }
  Draw();
}

// Moves on to step 0 of the next scene, which is set up on the next frame. The tables are cleared
// exactly once either way; clear_after_reset only chooses whether that happens before or after the
// object reset. With clear_hold false, ending_hold carries over into the next scene.
void SceneEndCommon(bool clear_hold, bool clear_after_reset) {
  if (!clear_after_reset) ot_clear_all();
  flow_sub3() = 0;
  ++flow_sub2();
  if (clear_hold) game_state.ending_hold = 0;
  obj_world_reset_b();
  if (clear_after_reset) ot_clear_all();
}

void SceneEnd() {
  if (game_state.fade_busy == 0) {
    SceneEndCommon(true, false);
    return;
  }
  Draw();
}

// The script's end once no message runs: the message screen goes on.
bool ScriptEnded() {
  // Returns true once the counters have already been moved on, so a caller must not go on to use
  // flow_sub2 or flow_sub3 as this scene's.
  if (game_state.msg_busy != 0) return false;
  ++flow_step();
  flow_sub() = flow_sub2() = flow_sub3() = 0;
  return true;
}

void ScriptEnd() {
  if (!ScriptEnded()) Draw();
}

// The scene end of a scene that draws nothing while its fade runs.
void SceneEndUndrawn() {
  if (game_state.fade_busy != 0) return;
  SceneEndCommon(true, false);
}

// The message wait of a scene whose fade frames are not drawn.
void MessageWaitUndrawn() {
  if (game_state.msg_busy != 0) {
    Draw();
    return;
  }
  ++flow_sub3();
  pal_fade_out(kFadeSpeed);
}

// ---- Character 0 ---------------------------------------------------------------------------------

void C0Scroll() {
  // The row starts the layer at y -232, so one line a frame reaches 24 on the 256th call. That
  // frame loads the 180-frame hold that TimerThenMessageWait counts down as the next step.
  BgLayer& l0 = bg_layers[0];
  ++l0.scroll_y;
  if (l0.scroll_y > 23) {
    l0.scroll_y = 24;
    flow_timer3() = 180;
    bg_layer1_layout();
    bgm_request(24);
    ++flow_sub3();
  }
  Draw();
}

// The hold's timer runs out first; a message finished before still lets it run.
void TimerThenMessageWait() {
  // Tested before it is counted down, so a value of 180 gives 180 drawn frames and the message is
  // first looked at on the 181st.
  if (flow_timer3() != 0) {
    --flow_timer3();
    Draw();
    return;
  }
  MessageWait();
}

void C0S1Setup() {
  // Cleared before scene_setup builds the layers; the rest is what a null entry 0 would have done.
  stage_state.bg_wrap = 0;
  scene_setup(g_scene->row, flow_sub3());
}

void C0S1Run() {
  // From -336 at 2 a frame, the row's 192 timer frames bring the layer to 48. It keeps moving for
  // as long as the message then lasts, because the scroll comes before the wait.
  bg_layers[0].scroll_x = int16_t(bg_layers[0].scroll_x + 2);
  TimerThenMessageWait();
}

void C0S1Fade() {
  if (game_state.fade_busy != 0) {
    // Taken as 16.16, 0x14000 is 1.25, so the layer slows from 2 to 1.25 a frame while the picture
    // fades.
    bg_layers[0].set_x(bg_layers[0].x() + 0x14000);
    Draw();
    return;
  }
  SceneEndCommon(false, false);
}

void C0S2Setup() {
  // Both tables get the pattern 1, 1, 0, 0 repeated. Its period of 4 divides 256, so the byte
  // index in ending_wave_step wraps from row 255 to row 0 without a break.
  ending_wave.phase = 0;
  for (auto& t : ending_wave.table) {
    for (int i = 0; i < 256; ++i) t[i] = int16_t((i & 3) < 2 ? 1 : 0);
  }
  ending_wave_step();
  ending_wave_strips_build();
  scene_setup(g_scene->row, flow_sub3());
}

void C0S2Run() {
  // The step must come before the strips are drawn, as it writes the strip_x that the draw reads
  // for the same buffer. The end is tested last, so unlike ScriptEnd the closing frame is drawn
  // too; only then is wave_live dropped.
  Draw();
  ending_wave_step();
  ending_wave_strips_draw();
  eff_run_all();
  bg_stage_sprites();
  if (ScriptEnded()) bg_prims.wave_live = 0;
}

// ---- Character 1 ---------------------------------------------------------------------------------

uint8_t g_cleared_once = 0;

void C1S0Setup() {
  // The flag outlives the scene, so it has to be reset here for a later run of this ending to
  // clear its tables again.
  g_cleared_once = 0;
  scene_setup(g_scene->row, flow_sub3());
}

// Once the fade has ended the tables are cleared once; the scene then ends
// as soon as no message runs, in the same frame when none does.
void C1S0End() {
  if (game_state.fade_busy != 0) {
    Draw();
    return;
  }
  if (g_cleared_once == 0) {
    ot_clear_all();
    g_cleared_once = 1;
  }
  if (game_state.msg_busy == 0) {
    // The tail of SceneEndCommon written out, since calling it would clear the tables a second
    // time.
    flow_sub3() = 0;
    ++flow_sub2();
    game_state.ending_hold = 0;
    obj_world_reset_b();
    return;
  }
  Draw();
}

// ---- Character 2 ---------------------------------------------------------------------------------

void SceneEndClearAfter() {
  if (game_state.fade_busy == 0) {
    SceneEndCommon(true, true);
    return;
  }
  Draw();
}

// ---- Characters 5 and 6 --------------------------------------------------------------------------

void C5S0End() {
  if (game_state.fade_busy != 0) return;
  SceneEndCommon(true, false);
  screen_layers_draw();
}

void C6S0Wait() {
  // The music request goes out on the frame the fade starts, not at the next scene's set-up, whose
  // row names no music.
  if (game_state.msg_busy == 0) {
    ++flow_sub3();
    pal_fade_out(kFadeSpeed);
    bgm_request(30);
  }
  scene_draw(kDrawS);
}

// ---- The scripts' tables -------------------------------------------------------------------------

const Scene kScenes0[] = {
    {Row().Order(0x3012).Objects(kC0S0).Windows(2).Block(0, 10752).L0(0, -232).L2(0, 0, 256).Draw(kS02).Message(0).HoldClear(),
     kS02, {nullptr, C0Scroll, TimerThenMessageWait, SceneEnd}},
    {Row().Order(0x3012).Timer3(192).Windows(4).Block(1, 16896).L0(-336, 0).L2(0, 0, 256).Draw(kS02).HoldClear(),
     kS02, {C0S1Setup, C0S1Run, C0S1Fade, nullptr}},
    {Row().Order(0x3012).Objects(kC0S2).Windows(4).Block(2, 20480).L0(0, 0).L2(0, 0).Message(2), kS02,
     {C0S2Setup, C0S2Run, nullptr, nullptr}},
};
const Scene kScenes1[] = {
    {Row().Order(0x3021).Objects(kC1S0).Timer3(300).Windows(4).Block(0, 5632).L2(0, 0).Draw(kDrawS).Message(0), kDrawS,
     {C1S0Setup, MessageWait, C1S0End, nullptr}},
    {Row().Order(0x3012).Objects(kC1S1).Windows(4).Block(1, 23040).L0(0, 0).L2(0, 0).Draw(kDrawS).Message(1).HoldClear(),
     kS02, {nullptr, ScriptEnd, nullptr, nullptr}},
};
// Messages start at 1 because ending_pre_run has already shown message 0 for characters 2, 3 and
// 4. It also put layers 0 and 2 on hold, which HoldClear in their first rows releases.
const Scene kScenes2[] = {
    {Row().Order(0x3021).Objects(kC2S0).Windows(4).Block(0, 24576).L0(0, 0).L2(-32, 0, 288).Message(1).Draw(kS02).HoldClear(),
     kS02, {nullptr, MessageWait, SceneEndClearAfter, nullptr}},
    {Row().Order(0x3021).Objects(kC2S1).Windows(4).Block(1, 16896).L0(0, 0).L2(0, 0, 256).Draw(kS02).Message(2).HoldClear(),
     kS02, {nullptr, ScriptEnd, nullptr, nullptr}},
};
const Scene kScenes3[] = {
    {Row().Order(0x321).Objects(kC3S0).Signal(0).Windows(4).Block(0, 18994).L0(0, 0).L2(0, 0).Draw(kS02).Message(1).HoldClear(),
     kDrawS, {nullptr, MessageWait, SceneEnd, nullptr}},
    {Row().Block(1, 20992, true).Order(0x312).Signal(0).Objects(kC3S1).Windows(4).L0(0, 0).L2(0, 0).Draw(kDrawS).Message(2).HoldClear(),
     kDrawS, {nullptr, ScriptEnd, nullptr, nullptr}},
};
const Scene kScenes5[] = {
    {Row().Order(0x312).Mask15().Block(0, 19968).Signal(0).Windows(4).L0(0, 0).L2(0, 0).Draw(kDrawS).Message(0).HoldClear(),
     kDrawS, {nullptr, MessageWaitUndrawn, C5S0End, nullptr}},
    {Row().Order(0x321).Mask15().Block(1, 19968).Windows(4).L0(0, 0).L2(0, 0).Draw(kS02).Message(1).HoldClear().Music(53).LayersDraw(),
     kDrawS, {nullptr, ScriptEnd, nullptr, nullptr}},
};
const Scene kScenes6[] = {
    {Row().Order(0x312).Timer3(300).Windows(4).Block(0, 20992).L0(0, 0).L2(32, 0).Draw(kS02).Message(1).LayersDraw(), kDrawS,
     {nullptr, C6S0Wait, SceneEndUndrawn, nullptr}},
    {Row().Block(1, 9984, true).Order(0x312).Objects(kC6S1).Windows(4).L0(0, 0).Draw(kDrawS).Message(2), kDrawS,
     {nullptr, ScriptEnd, nullptr, nullptr}},
};
// The middle scene names only a message. Having no block, its set-up empties both layers' tables,
// and with a draw set of 0 its frames run nothing but the effect sweep.
const Scene kScenes7[] = {
    {Row().Order(0x321).Mask15().Objects(kC7S0).Windows(4).Block(0, 23040).L0(0, 0).L2(0, 0).Draw(kS02).Message(0), kS02,
     {nullptr, MessageWait, SceneEnd, nullptr}},
    {Row().Message(1), 0, {nullptr, MessageWait, SceneEnd, nullptr}},
    {Row().Order(0x321).Block(1, 16896).Windows(4).L0(0, 0).L2(0, 0).Draw(kDrawS).Message(2), kDrawS,
     {nullptr, ScriptEnd, nullptr, nullptr}},
};

struct Script {
  const Scene* scenes;
  uint32_t count;
  int16_t scene_set;
  Step leave_extra;  // the script's own work after the fight has faded out
};

// Character 0 takes the wave's place; 1 uploads a block of its ending data;
// 5 runs the screen music hook and draws the layers; 7 empties the layers,
// the text sprites and the sprite slots.
void C0Leave() {
  const ScratchWork& s = Scratch();
  ending_wave.x = int16_t(s.ofs_x + 80);
  ending_wave.y = int16_t(s.ofs_y + s.ofs_y2 + 64);
}
void C1Leave() {
  // The upload is skipped when the lookup gives null. The size asked for and the size uploaded
  // must stay equal, as the lookup is made for that many bytes.
  if (const uint8_t* b = ending_data_at(l::kEndingBlocksAt + 3 * l::kEndingBlockStride, 6144, "its upload block"))
    vram_load_strips(7, 0, 6144, b);
}
void C5Leave() {
  screen_music_hook();
  screen_layers_draw();
}
void C7Leave() {
  screen_layers_reset();
  text_sprites_clear();
  obj_sprite_list_clear();
}

// Indexed by character. Entry 4 has no scenes because C4Run plays them, but LeaveFight still needs
// its scene_set.
const Script kScripts[8] = {
    {kScenes0, std::size(kScenes0), 18, C0Leave}, {kScenes1, std::size(kScenes1), 18, C1Leave},
    {kScenes2, std::size(kScenes2), 18, nullptr}, {kScenes3, std::size(kScenes3), 18, nullptr},
    {nullptr, 0, 19, nullptr},                    {kScenes5, std::size(kScenes5), 19, C5Leave},
    {kScenes6, std::size(kScenes6), 19, nullptr}, {kScenes7, std::size(kScenes7), 19, C7Leave},
};

// ---- Leave the fight -----------------------------------------------------------------------------

void LeaveFight(const Script& s) {
  // Called every frame until the fade is over. flow_sub2 must go back to 0 because
  // ending_leave_fade used it as its "started" mark; left at 1, the script would open on its
  // second scene. flow_sub3 is not touched and has to be 0 already for the first scene to begin
  // with its set-up.
  if (!ending_leave_fade()) return;
  ot_clear_all();
  flow_sub() = 1;
  flow_sub2() = 0;
  obj_world_reset_b();
  if (s.leave_extra != nullptr) s.leave_extra();
  stage_state.scene_set = s.scene_set;
  stage_pal_setup();
}

// ---- Character 4: one scene, its steps by flow_sub2 -----------------------------------------------

const SceneRow kC4Row = Row().Signal(0).Objects(kC4).Order(0x321).Mask15().Windows(4).Block(0, 18944).L0(0, 0).L2(0, 0).Draw(kS02).Message(1).HoldClear();

void C4Run() {
  switch (flow_sub2()) {
    case 0: {
      // Passing flow_sub2 as the step makes the set-up's own increment lead to case 1.
      scene_setup(kC4Row, flow_sub2());
      // The layouts take layer 2 at x 32.
      bg_layers[2].scroll_x = 32;
      break;
    }
    case 1:
      // The second block replaces the first in the same buffer with no fade between. Scrolls are
      // zeroed before the layers are framed, and framing is skipped if the copy failed, since the
      // buffer then still holds the old block.
      if (game_state.msg_busy == 0) {
        game_state.ending_hold = 0;
        stage_state.effects_signal = 1;
        ++flow_sub2();
        const bool block_in = scene_block_copy(1, 18944);
        bg_layers[0].scroll_x = bg_layers[0].scroll_y = 0;
        bg_layers[2].scroll_x = bg_layers[2].scroll_y = 0;
        if (block_in) {
          bg_layer1_frame();
          bg_layer2_frame();
        }
        flow_timer2() = 240;
        bgm_request(52);
      }
      scene_draw(kS02);
      break;
    case 2:
      // Counted down before the test: loaded with 240 in case 1, it reaches 0 on the 240th call.
      // The default case then ends the script on the following frame, which is still drawn.
      if (--flow_timer2() == 0) {
        ++flow_sub2();
        stage_state.effects_signal = 2;
        flow_timer2() = 120;
      }
      scene_draw(kS02);
      break;
    default:
      ++flow_step();
      flow_sub() = flow_sub2() = flow_sub3() = 0;
      scene_draw(kS02);
      break;
  }
}

}  // namespace

// ---- Shared steps ----------------------------------------------------------------------------------

void ending_fight_frame() {
  plr_run_both();
  // Written after the players have run and before stage_frame, so the ending's side is the one in
  // force when the stage frame is made.
  game_state.front_side = game_state.ending_side;
  stage_frame();
  eff_sweep_and_draw();
}

bool ending_leave_fade() {
  // flow_sub2 is 0 only on the first call, which starts the fade. The call that returns true draws
  // no fight frame and leaves flow_sub2 at 1 for the caller to reset.
  if (flow_sub2() == 0) {
    ++flow_sub2();
    pal_fade_out(kFadeSpeed);
    ending_fight_frame();
    return false;
  }
  if (game_state.fade_busy != 0) {
    ending_fight_frame();
    return false;
  }
  return true;
}

bool scene_block_copy(int32_t block, uint32_t bytes) {
  const uint32_t at = l::kEndingBlocksAt + uint32_t(block) * l::kEndingBlockStride;
  const uint8_t* from = ending_data_at(at, bytes, "a scene's tile-map block");
  uint8_t* to = stage_data_buffer();
  // Both checks come before the copy, so a refused block leaves the buffer untouched and nothing
  // is written beyond its capacity.
  if (from == nullptr || bytes > load_capacity(to)) {
    // Left out: the layers show nothing rather than what the buffer held.
    bg_layer1_ot_clear();
    bg_ot_clear();
    return false;
  }
  std::memcpy(to, from, bytes);
  // The index is 0 when bank_mode is 1, and 1 for any other mode. The length passed counts
  // kStageDataAt as well as the block's bytes.
  data_bank_file_set(game_state.bank_mode == 1 ? 0 : 1, ending_data.name, int32_t(l::kStageDataAt + bytes));
  return true;
}

void scene_draw(uint8_t draw) {
  // Each bit adds one background draw; the effect sweep at the end runs whatever the set, even for
  // 0.
  if (draw & kDrawS) bg_stage_sprites();
  if (draw & kDraw0) bg_layer1_layout();
  if (draw & kDraw2) bg_layer2_layout();
  eff_sweep_and_draw();
}

// Runs whole in one frame. `step` refers to the caller's flow counter, which is advanced inside,
// so a caller must not advance it again.
void scene_setup(const SceneRow& row, uint16_t& step) {
  // The scene's layers are built only from a block of its own.
  bool block_in = row.block >= 0;
  // At most one of the two copies runs, and its result replaces the assumption that a named block
  // is in.
  if (row.block_first && row.block >= 0) block_in = scene_block_copy(row.block, row.block_bytes);
  if (row.layer_order != 0) bg_view.layer_order = row.layer_order;
  if (row.mask15) game_state.layer_mask = 15;
  ++step;
  if (row.timer3 >= 0) flow_timer3() = uint16_t(row.timer3);
  if (row.signal >= 0) stage_state.effects_signal = row.signal;
  if (row.objects != nullptr) obj_spawn_list(row.objects);
  bg_view.strip_x = 0;
  bg_view.strip_y = 256;
  if (row.windows == 4) screen_windows_4();
  else if (row.windows == 2) screen_windows_2();
  if (!row.block_first && row.block >= 0) block_in = scene_block_copy(row.block, row.block_bytes);
  // Catches rows that name no block; after a failed copy the tables have already been emptied.
  if (!block_in) {
    bg_layer1_ot_clear();
    bg_ot_clear();
  }
  // The scroll is set even when the block is missing; only the framing, which needs the map,
  // depends on block_in. It is set first so that the layer is framed at its new place.
  if (row.l0) {
    bg_layers[0].scroll_x = row.l0x;
    bg_layers[0].scroll_y = row.l0y;
    if (block_in) bg_layer1_frame();
  }
  if (row.l2) {
    bg_layers[2].scroll_x = row.l2x;
    bg_layers[2].scroll_y = row.l2y;
    (void)row.width;  // the layouts of this port take the width from the map
    if (block_in) bg_layer2_frame();
  }
  if (row.draw & kDrawS) bg_stage_sprites();
  if (row.draw & kDraw0) bg_layer1_layout();
  if (row.draw & kDraw2) bg_layer2_layout();
  if (row.message >= 0) msg_control(row.message);
  if (row.hold_clear) bg_layers[0].hold = bg_layers[2].hold = 0;
  pal_black_screen(kFadeSpeed);
  if (row.music != 0) bgm_request(row.music);
  if (row.layers_draw) screen_layers_draw();
  else eff_sweep_and_draw();
}

void ending_wave_strips_build() {
  // Fills in everything about the packets that stays the same from frame to frame;
  // ending_wave_strips_draw then writes only positions. Strip i takes texture line i, so the 64
  // strips together make up one 224 x 64 picture. Colour 128 leaves the texture's brightness
  // unchanged.
  const uint16_t clut = uint16_t(pal_clut_id(256, 2));
  const auto sprite = [clut](PrimSprt& s, int16_t width, int16_t height, uint8_t v) {
    prim_set_sprt(&s);
    s.head.r = s.head.g = s.head.b = 128;
    s.w = width;
    s.h = height;
    s.u = 16;
    s.v = v;
    s.clut = clut;
  };
  for (int b = 0; b < 2; ++b) {
    bg_table_clear(bg_prims.tables.overlay[b], 2);
    // A sprite packet has no texture page field of its own, so each buffer needs this mode packet
    // ahead of its sprites.
    prim_set_draw_tpage(&bg_prims.wave_modes[b], 0, 0, gpu_get_tpage_x64(0, 0, 576, 256));
    PrimSprt* s = bg_prims.wave_sprites[b];
    for (int i = 0; i < 64; ++i) sprite(s[i], 224, 1, uint8_t(i));
    sprite(s[kWaveBand], 224, 16, 240);
    sprite(s[kWaveColumn], 1, 64, 0);
  }
  // Set once both buffers' packets are complete; C0S2Run clears it when the script ends.
  bg_prims.wave_live = 1;
}

void ending_wave_strips_draw() {
  const int b = draw_buffers.index & 1;
  const EndingWave& wave = ending_wave;
  PrimSprt* s = bg_prims.wave_sprites[b];
  uint32_t* list = bg_prims.tables.overlay[b];
  bg_table_clear(list, 2);
  for (int i = 0; i < 64; ++i) {
    s[i].x = wave.strip_x[b][i];
    s[i].y = int16_t(wave.y + i);
  }
  // The column sits at the unshifted x. A strip moved right by 1 uncovers one pixel at its left
  // edge, and the column, drawn beneath the strips, fills it with the same texture column.
  s[kWaveBand].x = s[kWaveColumn].x = wave.x;
  s[kWaveBand].y = int16_t(wave.y - 16);
  s[kWaveColumn].y = wave.y;
  // Covers the 64 strips plus kWaveBand (64) and kWaveColumn (65), so those two indices must
  // follow the strips directly. The chain draws in reverse: column, band, then strip 63 up to
  // strip 0.
  for (int i = 0; i < 66; ++i) ot_add_prim(&list[0], &s[i]);
  // Added last, so drawn first: the page the strips read.
  ot_add_prim(&list[0], &bg_prims.wave_modes[b]);
}

void ending_wave_step() {
  EndingWave& w = ending_wave;
  // A quarter row a call. From phase 0 the first four calls give row 255 and the fifth 254, so the
  // pattern moves down one line every four calls. At row 255, strips 0 to 3 read entries 255, 0, 1
  // and 2: offsets 0, 1, 1, 0.
  w.phase -= 0x4000;
  const int b = draw_buffers.index & 1;
  const uint8_t row = uint8_t(uint32_t(w.phase) >> 16);
  for (int s = 0; s < 64; ++s) w.strip_x[b][s] = int16_t(w.x + w.table[b][uint8_t(row + s)]);
}

void ending_pre_run() {
  // flow_sub2 marks the first call, and flow_sub advances when the wait is over, with flow_sub2
  // back at 0. For characters without an intro nothing changes, so the caller must not wait on
  // flow_sub for them. Character 6 loads 300 on the first call and moves on at the 301st.
  const int c = stage_state.ending_char;
  if (c == 2 || c == 3 || c == 4) {
    if (flow_sub2() == 0) {
      ++flow_sub2();
      msg_start(0);
      bg_layers[0].hold = bg_layers[2].hold = 1;
    } else if (game_state.msg_busy == 0) {
      ++flow_sub();
      flow_sub2() = 0;
    }
  } else if (c == 6) {
    if (flow_sub2() == 0) {
      ++flow_sub2();
      flow_timer2() = 300;
    } else if (--flow_timer2() == 0) {
      ++flow_sub();
      flow_sub2() = 0;
    }
  }
}

void ending_script_run(int32_t c) {
  if (c >= 8) {
    ending_final_run();
    return;
  }
  const Script& s = kScripts[c];
  if (flow_sub() == 0) {
    LeaveFight(s);
    return;
  }
  // Has to come before the scene count is checked: character 4's count is 0, so the check would
  // end its script at once.
  if (c == 4) {
    C4Run();
    return;
  }
  if (flow_sub2() >= s.count) {
    // Past the last scene: the script has nothing more to show.
    ++flow_step();
    flow_sub() = flow_sub2() = flow_sub3() = 0;
    return;
  }
  g_scene = &s.scenes[flow_sub2()];
  const uint16_t step = flow_sub3();
  // Ends the script when the step has no entry, rather than calling through null or reading beyond
  // the four entries. Entry 0 is let through because null there is the standard set-up.
  if (step >= std::size(g_scene->steps) || (step > 0 && g_scene->steps[step] == nullptr)) {
    DebugPrint("damson: ending step %d of scene %d outside its table\n", int(step), int(flow_sub2()));
    ++flow_step();
    flow_sub() = flow_sub2() = flow_sub3() = 0;
    return;
  }
  if (g_scene->steps[step] != nullptr) g_scene->steps[step]();
  else scene_setup(g_scene->row, flow_sub3());
}
