/*
 * Plays the ending's closing demonstration fight, one step of a small state machine per call of
 * ending_fight_run. Load passes the four stage files one by one through data bank 0 and copies
 * each into g_slots, which PageBuild later reads to make a page's layers and colours. While the
 * pages run, flow_sub2 switches between fight_page_setup, which waits out the last fade and builds
 * the page, and fight_page_run, which counts flow_timer down and hands back for the next page.
 * After the last page Fade and End keep the fight moving until the screen has gone dark, then step
 * the ending on.
 */
#include "titles/damson/demo/fight_pages.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/opening_files.h"
#include "titles/damson/demo/staff_roll.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

FightPages fight_pages;

namespace {

namespace l = damson_layout;

// Indexed by page like kStageFileStages, each entry one less than that page's stage file number:
// page 0 has scene set 5 and stage file 6. Reordering one list means reordering the other.
constexpr int16_t kPageSceneSets[kFightPages] = {5, 7, 6, 4};
// A page's own colours fill working palette entries 520 to 1543; the stage file supplies the 520
// below them.
constexpr int kPageColours = 1024, kPageColoursAt = 520;
constexpr uint32_t kPageSlotBytes = 0x40000;
constexpr uint32_t kColourFileBytes = kFightPages * kPageColours * 2;

// Each page's stage file, kept whole: the page is built from it when it
// comes, after the fighters' graphics have gone over the stage buffer.
struct PageSlots {
  uint8_t file[kFightPages][kPageSlotBytes];
  uint16_t colours[kFightPages * kPageColours];
  int32_t colour_bytes;
};
PageSlots g_slots;

// Registers the buffers with the loader once, whichever of ColoursLoad and fight_page_take comes
// first.
void SlotsRegister() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int p = 0; p < kFightPages; ++p) load_buffer_add(g_slots.file[p], kPageSlotBytes, "a fight page");
  load_buffer_add(g_slots.colours, sizeof g_slots.colours, "the fight pages' colours");
}

// The pages' ending stages, and their paths as the record names them (kept:
// the data bank holds the name).
constexpr int kStageFileStages[kFightPages] = {6, 8, 7, 5};
char kStageFiles[kFightPages][64];

// The stage file into the stage buffer, as the stage loads read it.
int32_t StageFileLoad(int n) {
  ending_file_path(kStageFiles[n], sizeof kStageFiles[n], "_estg%d.dat", kStageFileStages[n]);
  const int32_t got = load_file_into(kStageFiles[n], data_banks.bank[0]);
  // Records the path and byte count that fight_page_store reads back through data_bank_file(0), so
  // this must come before the store.
  data_bank_file_set(0, kStageFiles[n], got);
  return got;
}

// Uses the demo program area as the read buffer; when the file does not pass opening_file_read,
// neither its pictures nor the colours of bank 8 are touched.
void LettersLoad() {
  static const FileListRecord kList[1] = {{"host0:damson\\char\\mojirowan.psr", nullptr, 0x80, {}}};
  uint8_t* at = program_areas.demo_program;
  const int32_t got = load_file_into(kList[0].path, at);
  OpeningFile f;
  if (opening_file_read(at, got, kList[0].path, f)) {
    opening_file_upload(f, kList[0].path);
    opening_file_colours(f, palettes.source.bank(8), kBankColours);
  }
}

void ColoursLoad() {
  SlotsRegister();
  char file[64];
  g_slots.colour_bytes = load_file_into(ending_file_path(file, sizeof file, "_esrcol.psc"), reinterpret_cast<uint8_t*>(g_slots.colours));
  // A short file is only reported here, since PageBuild checks page by page whether the colours it
  // needs arrived.
  if (g_slots.colour_bytes < int32_t(kColourFileBytes))
    DebugPrint("damson: %s holds %d bytes of %u\n", file, int(g_slots.colour_bytes), unsigned(kColourFileBytes));
}

// The demonstration fight's frame.
void FightRuns() {
  // The attack checks come last, after players, shots and effects have all had their turn in this
  // frame.
  plr_run_both();
  shot_run_all();
  eff_run_all();
  plr_attack_check_both();
}

void Load() {
  ot_clear_all();
  gtask_wait(1);
  // Moved on before the loading, so the first call after Load returns goes to the pages, and
  // flow_sub2 at 0 makes that call a page setup.
  ++flow_sub();
  flow_sub2() = 0;
  fight_pages.page = 0;
  ending_scene_init();
  staff_roll.script = kStaffRollScript;
  staff_roll.script_bytes = kStaffRollScriptBytes;
  staff_roll.cursor = 0;
  game_state.bank_mode = 1;
  screen_blank_wait();
  LettersLoad();
  ColoursLoad();
  for (int n = 0; n < kFightPages; ++n) {
    // Every page is loaded into the same bank, so each must be stored before the next load writes
    // over it.
    StageFileLoad(n);
    fight_page_store(n);
  }
  cpu_level_max();
  game_state.no_knockout = 1;
}

// Counts down the 120 frames that fight_page_run set on the last page's turn. fade_busy is raised
// together with the fade, so that End finds it set and waits.
void Fade() {
  if (--flow_timer() == 0) {
    ++flow_sub();
    game_state.fade_busy = 1;
    pal_fade_out_banks(0x100, 4);
  }
  FightRuns();
  screen_layers_draw();
}

// Keeps the fight and the layers going while the fade is busy; on the first call that finds it
// over, nothing more is drawn and the ending's next step begins.
void End() {
  if (game_state.fade_busy != 0) {
    FightRuns();
    screen_layers_draw();
    return;
  }
  ++flow_step();
  flow_sub() = 0;
  game_state.demo_fight = 0;
}

// A layout for both draw buffers, the buffer index restored.
void LayoutBoth(void (*layout)()) {
  const uint8_t keep = draw_buffers.index;
  for (int b = 0; b < 2; ++b) {
    draw_buffers.index = uint8_t(b);
    layout();
  }
  draw_buffers.index = keep;
}

// The page's layers from its stored stage file: layer 0 for both buffers,
// its colours, then layer 2.
void PageBuild(int n) {
  uint8_t* block = g_slots.file[n] + l::kStageDataAt;
  // A file that stops at or before the data block has no layers to build, so the function returns
  // before it changes any layer or colour.
  if (fight_pages.bytes[n] <= int32_t(l::kStageDataAt)) {
    DebugPrint("damson: %s holds no stage data (%d bytes)\n", kStageFiles[n], int(fight_pages.bytes[n]));
    return;
  }
  bg_layer1_ot_clear();
  bg_layers_setup(block);
  bg_images_upload(block);
  bg_tpages_setup(0);
  if (stage_data.ok) {
    // The map offsets count from the end of the block's header, not from the start of the block: a
    // stored 0x100 means block + kStageHeaderBytes + 0x100.
    const uint8_t* map0 = block + l::kStageHeaderBytes + pf::Le32(block + l::kSdTile16Map);
    const uint8_t* map2 = block + l::kStageHeaderBytes + pf::Le32(block + l::kSdTile32Map);
    bg_layer1_build(map0, kTile16Count);
    LayoutBoth(bg_layer1_scroll_layout);
    // The stage file's colours below the page's own 1024 (the fighters'
    // banks above them stay).
    const int32_t colours = std::min<int32_t>(fight_pages.bytes[n] / 2, kPageColoursAt);
    std::memcpy(palettes.source.colours, g_slots.file[n], size_t(colours) * 2);
    // Page 2 needs (2 + 1) * 1024 * 2 = 6144 bytes of the colour file and copies from colour 2048
    // on. With fewer bytes loaded, entries 520 and up stay as they were.
    if (g_slots.colour_bytes >= int32_t((n + 1) * kPageColours * 2))
      std::copy_n(g_slots.colours + n * kPageColours, kPageColours, palettes.source.colours + kPageColoursAt);
    bg_ot_clear();
    bg_tpages_setup(2);
    bg_layer2_build(map2, kTile32Count);
    LayoutBoth(bg_layer2_scroll_layout);
  }
}

// Draws 0 to 15 and takes the first value below 12, so a 13 is drawn again and a 7 is kept. If ten
// draws all fail, the ending character itself stays, and fight_page_setup then moves it on by one.
void OpponentChoose() {
  FightPages& p = fight_pages;
  p.opponent = stage_state.ending_char;
  for (int i = 0; i < 10; ++i) {
    const uint8_t c = rand8() & 15;
    if (c < 12) {
      p.opponent = c;
      break;
    }
  }
}

}  // namespace

// The index wraps to the four slots: 5 gives page 1 and -1 gives page 3. The pointer is to the
// slot itself, which a later fight_page_take for that page rewrites.
uint8_t* fight_page_file(int32_t n) { return g_slots.file[n & 3]; }

void fight_page_store(int32_t n) {
  for (const int layer : {0, 2}) {
    bg_layers[layer].scroll_x = 192;
    bg_layers[layer].scroll_y = 0;
  }
  const DataBankFile& f = data_bank_file(0);
  fight_page_take(n, data_banks.bank[0], f.bytes, f.path);
}

void fight_page_take(int32_t n, const uint8_t* file, int32_t bytes, const char* name) {
  SlotsRegister();
  const int p = n & 3;
  // The page keeps what the loader read of its file, nothing past it.
  const int32_t kept = std::clamp<int32_t>(bytes, 0, int32_t(kPageSlotBytes));
  if (bytes > int32_t(kPageSlotBytes)) DebugPrint("damson: %s: %d bytes, a page keeps %u\n", name, int(bytes), unsigned(kPageSlotBytes));
  // Clearing the whole slot first keeps the tail of an earlier, longer file from showing up behind
  // a shorter one.
  std::memset(g_slots.file[p], 0, kPageSlotBytes);
  if (file != nullptr && kept > 0) std::memcpy(g_slots.file[p], file, size_t(kept));
  // The clamped count is what PageBuild checks: a negative count is stored as 0, and that page is
  // then not built.
  fight_pages.bytes[p] = kept;
}

// Called each frame while flow_sub2 is 0. As long as the last fade is busy it only waits; then it
// builds the page in one go and starts the fade in.
void fight_page_setup() {
  FightPages& pages = fight_pages;
  if (game_state.fade_busy != 0) {
    // fight_page_run zeroes flow_timer2 at a page turn, so the 45th waiting call is the one that
    // reduces the layer mask to 8.
    if (flow_timer2()++ == 44) game_state.layer_mask = 8;
    // On later pages the old fight goes on under the fade; before page 0 no pair has been set up
    // yet.
    if (pages.page != 0) FightRuns();
    return;
  }
  snd_stop_all3();
  ++flow_sub2();
  obj_world_reset_c();
  const int n = pages.page & 3;
  stage_state.scene_set = kPageSceneSets[n];
  stage_pal_setup();
  // Comes after stage_pal_setup so that the colours copied from the slot are the ones that remain.
  PageBuild(n);
  if (pages.page == 0) OpponentChoose();
  const uint8_t ending = stage_state.ending_char;
  // The two sides must differ: an opponent equal to ending character 4 becomes 5, and one equal to
  // 11 wraps to 0.
  if (pages.opponent == ending) pages.opponent = uint8_t(ending >= 11 ? 0 : ending + 1);
  if (game_state.ending_side == 1) ending_pair_setup(pages.opponent, ending);
  else ending_pair_setup(ending, pages.opponent);
  if (pages.page == 0) {
    // 128 lies outside the 0 to 11 that OpponentChoose accepts, so neither entry can match a drawn
    // opponent. This is done on page 0 only, as the pair stays the same on later pages.
    fighter_load.loaded_chr[0] = fighter_load.loaded_chr[1] = 128;
    stage_load_hook();
    fighter_gfx_setup();
    draw_buffers_init();
    game_state.layer_mask = 8;
    pal_fade_out_default();
    // Holds the task here until the fade clears fade_busy, giving up a frame on each turn while
    // the text layer is still drawn.
    while (game_state.fade_busy != 0) {
      text_layer_draw();
      gtask_wait(1);
    }
    text_sprites_clear();
    gtask_wait(1);
    bgm_request(141);
    bg_view.layer_order = 0x3120;
    game_state.layer_mask = 15;
  }
  player_works[0].work.palette = 1;
  player_works[1].work.palette = 16;
  // With a page time of 1128, the 1128th call of fight_page_run turns the page.
  flow_timer() = ModuleRecord().fight_page_frames;
  // Entry 15 and entries 144 to 159 lie among the 520 colours PageBuild copies, so they have to be
  // set again after it on every page.
  palettes.source.colours[15] = 2114;
  static constexpr uint16_t kFixed[16] = {0,     0x7FFF, 0x6318, 0x4210, 0x2108, 0x001F, 0x03E0, 0x7C00,
                                          0x03FF, 0x7FE0, 0x7C1F, 0x1CE7, 0x3DEF, 0x5EF7, 0x0010, 0x4000};
  copy_16_shorts(kFixed, palettes.source.colours + 144);
  game_state.fade_busy = 0;
  if (pages.page == 0) pal_black_screen(4);
  else pal_fade_in_banks(0xFC, 4);
}

void fight_page_run() {
  game_state.layer_mask = 15;
  if (--flow_timer() == 0) {
    // Page 3's turn makes the count 4, which leaves the pages for Fade with 120 frames on the
    // timer. The code below runs on every turn, the last included, and starts the fade out.
    if (++fight_pages.page == kFightPages) {
      ++flow_sub();
      flow_timer() = 120;
      xa_control_6_2();
    }
    flow_sub2() = 0;
    game_state.demo_fight = 1;
    game_state.fade_busy = 0;
    pal_fade_out_banks(0xFC, 3);
    flow_timer2() = 0;
  }
  FightRuns();
}

void ending_fight_run() {
  any_attack_new_flag();
  switch (flow_sub()) {
    case 0:
      Load();
      break;
    case 1:
      // The staff roll steps after either branch, so it does not stop while a page is being
      // changed.
      if (flow_sub2() == 0) fight_page_setup();
      else fight_page_run();
      ending_scene_step(staff_roll);
      screen_layers_draw();
      break;
    case 2:
      Fade();
      break;
    default:
      End();
      break;
  }
}
