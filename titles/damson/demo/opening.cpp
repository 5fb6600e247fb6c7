#include "titles/damson/demo/opening.h"

#include <algorithm>
#include <array>

#include "platform/byte_order.h"
#include "titles/damson/demo/opening_files.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/still_images.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/effects/title_works.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/system/demo_layout.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

OpeningState opening;

namespace {

constexpr uint16_t kSkipButtons = 0x0840;
constexpr int32_t kLogoFrames = 240;
constexpr uint16_t kOrderFront = 0x3210, kOrderBack = 0x0321;
constexpr int kTextBank = 6, kSpriteBank = 7, kStillBank = 8;
constexpr int32_t kAllBlack = -31;
constexpr uint8_t kBurstRoutine = 18;
constexpr int32_t kMusic = 22, kEndSound = 51;
constexpr int kStillColours = 256;

// The opening palette, from the object file (black until it loads).
uint16_t g_palette[kOpeningColours];

// The logo still's record: two runs of eight glyphs 16 pixels apart, codes
// 208-215 over 216-223 of the object file's third page (192, 0), centred,
// in the text palette's first colours.
constexpr int kLogoGlyphs = 8;
constexpr std::array<uint8_t, 1 + 2 * (6 + kLogoGlyphs + 1) + 1> MakeLogoRecord() {
  std::array<uint8_t, 1 + 2 * (6 + kLogoGlyphs + 1) + 1> r{};
  size_t at = 0;
  r[at++] = 2;  // the first slot
  for (int row = 0; row < 2; ++row) {
    r[at++] = uint8_t(damson_layout::kOpeningObjectPageX / 64 + 2);  // the page, kind 0
    r[at++] = 16;                                                    // the step
    r[at++] = 0;                                                     // x, high
    r[at++] = 128;                                                   // x, low
    r[at++] = uint8_t(256 - (104 + 16 * row));                       // y, from the bottom
    r[at++] = 0;                                                     // the palette
    for (int g = 0; g < kLogoGlyphs; ++g) r[at++] = uint8_t(damson_layout::kOpeningLogoCode + kLogoGlyphs * row + g);
    r[at++] = 255;
  }
  r[at++] = 0;  // the end
  return r;
}
constexpr auto kLogoRecord = MakeLogoRecord();

// The demo's title work and its spawn list: the logo pieces (routine 47,
// kinds 0-5) and the eight followers (routine 48).
constexpr SpawnRecord kSpawnList[] = {
    {kSpawnEffect, 0, 47, 0, 255, 0, 0, 200, 96},  {kSpawnEffect, 1, 47, 0, 255, 0, 0, 120, 96},
    {kSpawnEffect, 2, 47, 0, 255, 0, 0, 56, 64},   {kSpawnEffect, 3, 47, 0, 255, 0, 0, 64, 80},
    {kSpawnEffect, 4, 47, 1, 255, 0, 0, 48, 64},   {kSpawnEffect, 5, 47, 0, 255, 0, 0, 200, 96},
    {kSpawnEffect, 0, 48, 0, 2, 0, 0, 40, 360},    {kSpawnEffect, 1, 48, 0, 2, 0, 0, 88, 400},
    {kSpawnEffect, 2, 48, 0, 2, 0, 0, 136, 340},   {kSpawnEffect, 3, 48, 0, 2, 0, 0, 184, 420},
    {kSpawnEffect, 4, 48, 0, 2, 0, 0, 232, 350},   {kSpawnEffect, 5, 48, 0, 2, 0, 0, 280, 410},
    {kSpawnEffect, 6, 48, 0, 2, 0, 0, 328, 370},   {kSpawnEffect | kSpawnEnd, 7, 48, 0, 2, 0, 0, 356, 440},
};

// The files, each a list of its own.
namespace l = damson_layout;
const FileListRecord* ObjectFiles() {
  static const FileListRecord kList[1] = {{"host0:damson\\char\\openobj.rom", data_banks.bank[1], 0x80, {}}};
  return kList;
}
const FileListRecord* ScreenDataFiles() {
  static const FileListRecord kList[1] = {{"host0:damson\\char\\opscr1.dat", data_banks.bank[1] + 0x40000, 0x80, {}}};
  return kList;
}
// The stage screen of the two scrolling layers, where the layers read it
// (the load-area flag is 1 in the demo: the first data bank's start).
const FileListRecord* ScreenFiles() {
  static const FileListRecord kList[1] = {{"host0:damson\\char\\openscr.psc", data_banks.bank[0], 0x80, {}}};
  return kList;
}
// The stills' two files.
const FileListRecord* StillFiles(int file) {
  static const FileListRecord kLists[2][1] = {{{"host0:damson\\char\\op00.psr", data_banks.bank[0] + l::kOpeningScreenBytesMax, 0x80, {}}},
                                              {{"host0:damson\\char\\op03.psr", data_banks.bank[0] + 0x60000, 0x80, {}}}};
  return kLists[file];
}
// Still n's file and its place in it.
int StillFile(int n) { return n < l::kOpeningStillsFirst[1] ? 0 : 1; }
int StillIndex(int n) { return n - l::kOpeningStillsFirst[StillFile(n)]; }
// The quads' table the opening's took the place of (the common graphics'),
// given back when the demo ends.
struct QuadTable {
  const uint8_t* quads;
  uint32_t count;
};
QuadTable g_common_quads{};
bool g_quads_taken = false;
// The files as checked when they loaded.
OpeningFile g_stills[2];
int g_still = 0;
OpeningFile Load(const FileListRecord* list) {
  OpeningFile f;
  opening_file_read(file_list_destination(list[0]), load_file_list(list), list[0].path, f);
  return f;
}
// The n-th image list: the n-th still's pictures.
void ImagesUpload(int n) {
  const OpeningFile& f = g_stills[StillFile(n)];
  if (f.data == nullptr) return;
  pictures_upload_some(f.data, f.bytes, f.pictures, uint32_t(l::kOpeningStillPictures * StillIndex(n)),
                       uint32_t(l::kOpeningStillPictures), StillFiles(StillFile(n))[0].path);
}
// The screen's layer colours (banks 2-5, which the first still fades out)
// into the working palette; a screen too short for them gives none.
void ScreenColours(int32_t bytes) {
  constexpr int32_t kFirst = l::kOpeningScreenBackBank * kBankColours, kCount = l::kOpeningScreenBanks * kBankColours;
  if (bytes < 2 * (kFirst + kCount)) return;
  const uint8_t* c = file_list_destination(ScreenFiles()[0]) + 2 * kFirst;
  for (int32_t i = 0; i < kCount; ++i) palettes.source.colours[kFirst + i] = pf::Le16(c + 2 * i);
}

// The three still pictures (384 x 256) at their one place in video memory,
// shown as the title's pictures are: the second picture area's rectangles
// 0-2 (a sprite reads at most a page's width: three columns of 128) with
// bank 8's first palette, a screen high.
void StillShow(int n) {
  g_still = n;
  constexpr int kColumn = 128;
  for (int c = 0; c < l::kOpeningStillW / kColumn; ++c) {
    // The rectangles' texture x counts two texels a pixel below the still
    // area's origin: a column's 128 texels are 32 of its units.
    still_rects[c] = StillRect{2, kStillBank, uint16_t(l::kOpeningStillX + kColumn / 4 * c), uint16_t(l::kOpeningStillY),
                               int16_t(kColumn * c), 0, uint16_t(kColumn), uint16_t(kScreenH)};
  }
}
// The shown still's colours.
void StillColours() {
  uint16_t colours[kStillColours] = {};
  uint16_t file[l::kOpeningStills * 16] = {};
  opening_file_colours(g_stills[StillFile(g_still)], file, int32_t(std::size(file)));
  std::copy_n(file + 16 * StillIndex(g_still), 16, colours);
  std::copy_n(colours, kStillColours, palettes.source.bank(kStillBank));
  std::copy_n(colours, kStillColours, palettes.output.bank(kStillBank));
  palettes.changed = 1;
}

OpeningState& O() { return opening; }
uint16_t& Wait() { return opening_flow_wait(); }
void Next() { ++opening_flow_top(); }
// Counts the wait down; true on the frame it had run out.
bool Waited() {
  if (Wait() == 0) return true;
  --Wait();
  return false;
}
void Mask(uint16_t m) { game_state.layer_mask = m; }
void Order(uint16_t o) { bg_view.layer_order = o; }
void White() {
  palettes.source.bank(kTextBank)[1] = 0x7FFF;
  palettes.output.bank(kTextBank)[1] = 0x7FFF;
  palettes.changed = 1;
}
bool Ramp(int32_t target, int32_t speed) { return screen_bright_ramp(target, speed) == 0; }

void opening_flow_reset() {
  obj_world_reset();
  brightness.level = brightness.goal = 128;
  const uint32_t frames = flow_state.frame_count;
  flow_state = FlowState{};
  flow_state.frame_count = frames;
  draw_buffers_init();
  game_state.demo_fight = 1;
  stage_state.stage_rects_front = 0;
}

void opening_start() {
  opening_flow_mode() = 1;
  palettes.channels[0].mode = 1;
  player_works[0].human = 0;
  bg_view.strip_x = 0;
  bg_view.strip_y = 256;
  obj_world_reset();
  // Layers 0 and 2 two screens high; after the reset, which clears it with
  // the stage's records.
  stage_state.bg_wrap = 1;
  obj_sprite_list_clear();
  text_layer_draw();
}

// ---- The steps ---------------------------------------------------------------------------------

void Step0() {
  stage_state.effects_signal = 0;
  stage_state.scene_set = 16;
  Next();
  if (WorkRecord* w = eff::Spawn(kBurstRoutine)) {
    w->camera = 2;
    w->set_x_int(192);
  }
  obj_spawn_list(kSpawnList);
  Order(kOrderFront);
  bg_layers[0].set_y(0);
  bg_layers[2].set_y(0);
  // The layers are built from the screen just loaded: before it the stage
  // buffer holds the last screen's data, or none.
  opening_load(1);
  bg_layer1_frame();
  bg_layer2_frame();
  if (opening_logo() != 0) return;
  settings.live.options.byte(kOptSoundRemix) = 1;
  bgm_request_fwd(kMusic);
  bg_sprite_prims_init();
  O().still_on = 0;
  std::copy_n(g_palette, 32, palettes.source.bank(kSpriteBank));
  pal_fade_apply(kAllGameBanks, kAllBlack);
  gtask_wait(3);
  Mask(14);
  pal_black_screen(3);
  O().op_pause = O().op_scroll_on = O().op_flash = O().layer2_off = 0;
  disp_enable(1);
}

void Step1() {
  if (stage_state.effects_signal != 0) {
    Next();
    opening_flow_step() = 2;
  }
}

void FollowersGo() { title_works.op_follow_go = title_works.op_step_done = 1; }

void Step2() {
  bg_layers[0].set_y(bg_layers[0].y() + 0x18000);
  bg_layers[2].set_y(bg_layers[2].y() + 0x30000);
  const int16_t y = bg_layers[2].scroll_y;
  if (y == 144) FollowersGo();
  if (y >= 256) {
    FollowersGo();
    Next();
    opening_flow_step() = 0;
    Wait() = 80;
    bg_layers[2].set_y(256 << 16);
  }
}

void Step3() {
  if (Wait() == 70) StillShow(0);
  if (!Waited()) return;
  Next();
  opening_flow_step() = 0;
  Wait() = 20;
  bg_layers[2].set_y(256 << 16);
  stage_state.effects_signal = -1;
  palettes.channels[0].mode = 1;
  StillColours();
  std::copy_n(g_palette, 16, palettes.source.bank(kTextBank) + 240);
  std::copy_n(g_palette, 16, palettes.output.bank(kTextBank) + 240);
  pal_fade_out_banks(60, 1);
}

void Step4() {
  if (O().op_flash != 0) return;
  Next();
  Wait() = 17;
  Mask(8);
  White();
  O().still_on = 1;
}

void Step5() {
  disp_enable(1);
  if (!Waited()) return;
  Next();
  Wait() = 73;
  O().op_lock = 0;
}

// Steps 6 and 12: when a part is done the back layer comes forward for one
// frame.
void WaitPause() {
  if (O().op_pause != 1) return;
  Next();
  Wait() = 1;
  Order(kOrderBack);
  Mask(1);
}

void Step7() {
  if (!Waited()) {
    O().op_pause = 0;
    Order(kOrderFront);
    Mask(8);
    return;
  }
  Next();
  Wait() = 36;
  brightness.goal = 511;
}

// Steps 8 and 14: the brightness ramps up while the wait runs, then on
// until it is done; true once it is.
bool RampedUp() {
  if (!Waited()) {
    Ramp(1, 40);
    return false;
  }
  return Ramp(1, 40);
}

void Step8() {
  if (!RampedUp()) return;
  Next();
  Wait() = 48;
  O().op_scroll_on = 0;
  ImagesUpload(1);
  O().still_on = 0;
}

void Step9() {
  if (!Waited()) {
    O().op_scroll_on = 1;
    return;
  }
  Mask(8);
  Next();
  Wait() = 80;
  Ramp(-1, 1);
}

void Step10() {
  if (Wait() == 80) StillShow(1);
  if (!Waited()) return;
  O().still_on = 1;
  Next();
  Wait() = 17;
  StillColours();
}

void Step11() {
  if (!Waited()) return;
  Next();
  Wait() = 116;
  O().op_lock = 0;
}

void Step13() {
  if (!Waited()) {
    O().op_pause = 0;
    Mask(8);
    Order(kOrderFront);
    return;
  }
  Next();
  Wait() = 40;
  brightness.goal = 511;
  O().op_lock = 0;
}

void Step14() {
  if (!RampedUp()) return;
  White();
  Next();
  Wait() = 48;
  O().still_on = 0;
}

void Step15() {
  if (!Waited()) return;
  Next();
  Wait() = 80;
}

void Step16() {
  if (!Waited()) return;
  Mask(15);
  Ramp(-1, 1);
  Next();
  Wait() = 140;
  O().op_pause = 0;
  StillShow(2);
  StillColours();
}

void Step17() {
  if (O().op_pause != 1) return;
  ImagesUpload(2);
  Next();
  Wait() = 17;
  O().still_on = 1;
}

void Step18() {
  if (!Waited()) {
    O().op_scroll_on = 1;
    return;
  }
  O().op_lock = 0;
  Next();
  Wait() = 60;
  O().op_flash = 0;
}

void Step19() {
  if (O().op_flash != 0) return;
  Mask(4);
  O().still_on = 0;
  Next();
  Wait() = 60;
  O().op_pause = 0;
  Ramp(-1, 1);
}

void Step20() {
  O().op_scroll_on = 1;
  if (O().op_pause != 1) return;
  Next();
  bg_view.strip_x = bg_view.strip_y = 0;
  White();
  Mask(1);
  Wait() = 10;
  snd_request(nullptr, kEndSound, 0);
}

void Step21() {
  if (Waited()) O().opening_done = 1;
}

using Step = void (*)();
const Step kSteps[22] = {Step0,  Step1,  Step2,  Step3,  Step4,  Step5,  WaitPause, Step7,
                         Step8,  Step9,  Step10, Step11, WaitPause,       Step13, Step14, Step15,
                         Step16, Step17, Step18, Step19, Step20, Step21};

void opening_run() {
  const uint16_t step = opening_flow_top();
  if (step >= std::size(kSteps)) {
    O().opening_done = 1;
    return;
  }
  kSteps[step]();
  // The first step ends without a frame when the logo was skipped.
  if (step == 0 && O().skip_pressed != 0) return;
  opening_frame();
}

}  // namespace

const uint16_t* const kOpeningPalette = g_palette;

uint16_t& opening_flow_mode() { return flow_state.step0; }
uint16_t& opening_flow_top() { return flow_state.step1; }
uint16_t& opening_flow_step() { return flow_state.step2; }
uint16_t& opening_flow_wait() { return flow_state.timer0; }

void opening_init() {
  ot_clear_all();
  opening_flow_reset();
  for (BgLayer& l : bg_layers) {
    l.set_x(0);
    l.set_y(0);
  }
  draw_buffers_init();
  opening = OpeningState{};
  opening_load(0);
  opening.opening_done = 0;
}

void opening_end() {
  if (!g_quads_taken) return;
  sprite_banks.quads = g_common_quads.quads;
  sprite_banks.quad_count = g_common_quads.count;
  g_quads_taken = false;
}

int32_t opening_step() {
  (void)rand8();
  if (opening_flow_mode() == 0) {
    opening_start();
  } else {
    opening_run();
  }
  return opening.opening_done;
}

void opening_load(int32_t flag) {
  if (flag == 0) {
    text_layer_draw();
    // The works' quads and pictures, the scroll works' pictures and the
    // opening palette.
    const OpeningFile objects = Load(ObjectFiles());
    // Keep the table in use unless it is already the demo's own (a demo
    // started again before it ended).
    const uint8_t* own = file_list_destination(ObjectFiles()[0]);
    const bool ours = sprite_banks.quads >= own && sprite_banks.quads < own + load_capacity(own);
    if (!ours) g_common_quads = {sprite_banks.quads, sprite_banks.quad_count};
    g_quads_taken = true;
    if (objects.data == nullptr || !quads_attach(objects.data, objects.bytes, objects.quads, objects.quad_count, ObjectFiles()[0].path)) {
      sprite_banks.quads = nullptr;
      sprite_banks.quad_count = 0;
    }
    opening_file_upload(objects, ObjectFiles()[0].path);
    opening_file_upload(Load(ScreenDataFiles()), ScreenDataFiles()[0].path);
    std::fill(std::begin(g_palette), std::end(g_palette), uint16_t(0));
    opening_file_colours(objects, g_palette, kOpeningColours);
    std::copy_n(g_palette, kOpeningColours, palettes.source.colours);
    return;
  }
  load_data_file(8);
  ScreenColours(load_file_list(ScreenFiles()));
  g_stills[0] = Load(StillFiles(0));
  ImagesUpload(0);
  g_stills[1] = Load(StillFiles(1));
  text_sprites_clear();
  gtask_wait(1);
}

int32_t opening_logo() {
  std::copy_n(g_palette, 16, palettes.source.bank(kTextBank));
  Order(kOrderFront);
  Mask(8);
  text_sprites_put(kLogoRecord.data(), 1);
  pal_banks_commit();
  pal_fade_apply(kAllGameBanks, kAllBlack);
  gtask_wait(1);
  disp_enable(1);
  pal_black_screen(2);
  opening.skip_pressed = 0;
  for (int32_t f = 0; f < kLogoFrames; ++f) {
    if (((pad_states[0].pressed | pad_states[1].pressed) & kSkipButtons) != 0) {
      opening.skip_pressed = 1;
      break;
    }
    text_layer_draw();
    gtask_wait(1);
  }
  pal_fade_out_wait(2);
  text_sprites_clear();
  return opening.skip_pressed;
}

int32_t opening_frame() {
  bg_stage_sprites();
  opening_effects_run();
  bg_layer1_layout();
  if (opening.layer2_off == 0) bg_layer2_layout();
  const int32_t layers = eff_layers_emit_b();
  if (opening.still_on == 1) {
    still_image_draw();
    return 1;
  }
  return layers;
}

void opening_effects_run() {
  static const ServedRoutine kServed[] = {
      {18, op_burst_run},  {19, op_piece_run},  {20, op_flash_run},      {21, op_panel_run},
      {22, op_tiles_run},  {23, op_emblem_run}, {24, op_bars_run},       {25, op_scroll_run},
      {32, opening_routine32}, {47, opening_logo_run}, {48, op_follow_run},
  };
  eff_run_served(kServed, false);
}
