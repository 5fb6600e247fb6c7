// damson_frame: a test module of DAMSON's frame on the console-port layer.
// It binds the pads, loads the text layer's font pages, a still picture
// (by a developer's path) and a sound bank from its small data tree, and
// runs game tasks under DAMSON's main-loop frame: task 0 writes coded text,
// digits, icons and a sized mirrored glyph into the text layer and draws
// the picture; task 1 keys the bank's notes on pad presses (and on START
// runs the memory-card screens in task 0's place); task 3 fades
// the palettes in, out and in again. It presents through DAMSON's build
// with the borders and the wallpaper off. A damaged picture in the tree is
// reported and left out.
//
// Timeline (frames from the first): fade in at speed 2 (over by 33), fade
// out at 200 at speed 4 (half-way near 232, black from 264), fade in at 300.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/module.h"
#include "portlayer/damson_build.h"
#include "portlayer/pad.h"
#include "portlayer/port_math.h"
#include "portlayer/psx_files.h"
#include "portlayer/sound_bank.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/handover.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/system/debug_print.h"
#include "shell/system/startup.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"
#include "titles/damson/screens/card_screens.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// ---- The module's title --------------------------------------------------------------

using FrameSettings = testsupport::PlainSettingsSlot<kRecordAreaDamson.offset>;

const EffectRecord kEffects[] = {
#include "damson_effects_table.inc"
};

// ---- The data tree ---------------------------------------------------------------------

alignas(16) uint8_t g_file[128 * 1024];
int32_t g_end_request = 0;

// Reads a data file whole into g_file; its length, or -1.
int32_t ReadWhole(const char* name) {
  const int32_t h = psx_file_open(name, 0);
  if (h < 0) return -1;
  const int32_t length = psx_file_seek(h, 0, 2);
  psx_file_seek(h, 0, 0);
  int32_t got = -1;
  if (length > 0 && length <= int32_t(sizeof g_file)) got = psx_file_read(h, g_file, length);
  else FaultPrint("%s: %d bytes do not fit the module's file buffer\n", name, int(length));
  psx_file_close(h);
  return got == length ? length : -1;
}

// The three image pages of a page file into video memory (the text
// layer's font); a short file is reported and the pages it holds whole are
// kept.
void LoadPages(const char* name) {
  const int32_t length = ReadWhole(name);
  for (int p = 0; p < kStagePages; ++p) {
    if (length < (p + 1) * kStagePageBytes) {
      FaultPrint("%s: %d of its image pages are whole; the rest are left out\n", name, p);
      return;
    }
    gpu_load_tpage_x64(reinterpret_cast<const uint16_t*>(g_file + p * kStagePageBytes), 0, 0, kStagePageX[p],
                       kStagePageY, 256, 256);
  }
}

// A TIM into video memory; its colour table, if any, into the palettes'
// source table where its rows lie. A damaged TIM is reported and left out.
bool LoadTim(const char* name) {
  const int32_t length = ReadWhole(name);
  if (length < 0) return false;
  TimDescription d;
  if (length < 4 || tim_parse(g_file + 4, uint32_t(length - 4), &d) != 0) {
    FaultPrint("%s: not a whole TIM picture; it is left out\n", name);
    return false;
  }
  const VramRect r = {d.image.x, d.image.y, d.image.w, d.image.h};
  vram_load_image_x64(&r, d.pixels.get());
  const int32_t bank = d.clut.y - 490;
  if (d.colours && bank >= 0 && bank < kPaletteBanks && d.clut.x >= 0) {
    const int32_t n = std::min(int32_t(d.clut.w) * d.clut.h, kBankColours - d.clut.x);
    std::memcpy(palettes.source.bank(bank) + d.clut.x, d.colours.get(), size_t(n) * 2);
  }
  return true;
}

alignas(16) uint8_t g_bank[16 * 1024];

void LoadBank() {
  const int32_t length = ReadWhole("host0:damson\\snd\\a_sel.vb");
  if (length < 0) return;
  std::memcpy(g_bank, g_file, size_t(length));
  if (snd_vab_open_head_damson(g_bank, uint32_t(length), 0, 0) < 0) FaultPrint("A_SEL.VB: not a sound bank\n");
}

// ---- Text ------------------------------------------------------------------------------

constexpr uint8_t kTextPage = 0x1C, kMarkPage = 0x1D, kIconPage = 0x1E;  // (768 | 832 | 896, 256)
constexpr uint8_t kWhite = 1, kYellow = 2, kCyan = 3, kHud = 13;

uint8_t Code(char c) { return uint8_t(c + 64); }

// Builds TextRecords: runs of a header and codes, ended by 255; 0 ends all.
class Record {
 public:
  explicit Record(uint8_t slot) { b_[n_++] = slot; }
  Record& Run(uint8_t page, int kind, uint8_t step, int16_t x, uint8_t y, uint8_t attr) {
    const uint8_t head[6] = {uint8_t(page | kind << 6), step, uint8_t(x >> 8), uint8_t(x), y, attr};
    for (uint8_t v : head) b_[n_++] = v;
    return *this;
  }
  Record& Sizes(uint8_t w, uint8_t h) { return Put(w).Put(h); }
  Record& Put(uint8_t code) {
    b_[n_++] = code;
    return *this;
  }
  Record& Text(const char* s) {
    for (; *s != '\0'; ++s) Put(Code(*s));
    return *this;
  }
  Record& End() { return Put(255); }
  const uint8_t* Done() {
    b_[n_] = 0;
    return b_;
  }

 private:
  uint8_t b_[256] = {};
  size_t n_ = 0;
};

// The screen's y of a line in the text layer's form (stored as 256 - y).
uint8_t Line(int screen_y) { return uint8_t(256 - screen_y); }

int32_t g_frame = 0;
const char* g_note = "-";
constexpr const char* kNoteNames[8] = {"C", "D", "E", "F", "G", "A", "B", "C'"};

void WriteText() {
  text_sprites_clear();
  text_sprites_put(Record(0).Run(kTextPage, 1, 12, 24, Line(14), kWhite).Text("DAMSON FRAME TEST").End().Done(), 1);
  text_sprites_put(Record(20).Run(kTextPage, 1, 12, 24, Line(178), kCyan).Text("STILL PICTURE").End().Done(), 1);
  char note[24];
  std::snprintf(note, sizeof note, "NOTE %s", g_note);
  text_sprites_put(Record(40).Run(kTextPage, 0, 12, 24, Line(198), kYellow).Text(note).End().Done(), 1);
  // The frame in small digits, the seconds in big ones and running ones.
  Record digits(60);
  digits.Run(kTextPage, 0, 12, 170, Line(198), kHud);
  for (int32_t p = 100000; p >= 1; p /= 10) digits.Put(uint8_t(0x70 + g_frame / p % 10));
  digits.End().Run(kTextPage, 0, 16, 288, Line(14), kHud);
  const int32_t seconds = g_frame / 60 % 100;
  digits.Put(uint8_t(0xC0 + seconds / 10)).Put(uint8_t(0xC0 + seconds % 10)).End();
  digits.Run(kTextPage, 0, 16, 328, Line(14), kHud).Put(uint8_t(84 + seconds / 10)).Put(uint8_t(84 + seconds % 10)).End();
  // The no-limit mark, the four button icons, a sized mirrored glyph.
  digits.Run(kMarkPage, 0, 16, 248, Line(14), kHud).Put(48).Put(49).End();
  digits.Run(kIconPage, 0, 16, 300, Line(198), kWhite).Put(208).Put(209).Put(210).Put(211).End();
  digits.Run(kTextPage, 0, 16, 350, Line(150), 0xC0 | kYellow).Sizes(1, 1).Text("R").End();
  text_sprites_put(digits.Done(), 1);
}

// The still picture: one 4-bit page drawn 1:1 into the still images' entry.
void DrawPicture() {
  ScratchWork& s = Scratch();
  PrimPolyFT4 q{};
  prim_set_poly_ft4(&q);
  q.head.code = 0x2D;
  const int16_t x = 64, y = 40, w = 256, h = 128;
  q.x0 = x, q.y0 = y, q.u0 = 0, q.v0 = 0;
  q.x1 = x + w, q.y1 = y, q.u1 = 255, q.v1 = 0;
  q.x2 = x, q.y2 = y + h, q.u2 = 0, q.v2 = h;
  q.x3 = x + w, q.y3 = y + h, q.u3 = 255, q.v3 = h;
  q.clut = gpu_get_clut_x64(0, 499);
  q.tpage = gpu_get_tpage_x64(0, 0, 640, 0);
  std::memcpy(s.prim_cursor.get(), &q, sizeof q);
  ot_add_prim(&CurrentDrawArea().table[kStillTableEntry], s.prim_cursor.get());
  s.prim_cursor = s.prim_cursor.get() + sizeof q;
}

// ---- Game tasks -----------------------------------------------------------------------------

constexpr uint16_t kShownBanks = 1 << 6 | 1 << 9;  // the text palettes, the picture's

void ScreenTask() {
  pal_fade_in_banks(kShownBanks, 2);
  for (int32_t t = 0;; ++t) {
    if (t == 200) pal_fade_out_banks(kShownBanks, 4);
    if (t == 300) pal_fade_in_banks(kShownBanks, 1);
    WriteText();
    text_layer_draw();
    DrawPicture();
    gtask_wait(1);
  }
}

// START opens the memory-card screens in place of the screen's task, which
// starts again when they close.
void NoteTask() {
  static constexpr uint16_t kKeys[8] = {kPadCross, kPadCircle, kPadSquare, kPadTriangle,
                                        kPadL1,    kPadR1,     kPadUp,     kPadDown};
  for (;;) {
    if (pad_states[0].pressed & kPadStart) {
      gtask_kill(0);
      screen_scroll_wait();
      gtask_start(0, ScreenTask);
      gtask_wait(1);
      continue;
    }
    for (int32_t program = 0; program < 8; ++program) {
      if (!(pad_states[0].pressed & kKeys[program])) continue;
      snd_key_on_free_voice(0, program, 0, 60, 0, 127, 127);
      g_note = kNoteNames[program];
    }
    gtask_wait(1);
  }
}

// ---- The module's main -----------------------------------------------------------------------

void SetPalettes() {
  pal_tables_init();
  uint16_t* bank6 = palettes.source.bank(6);
  std::copy_n(kPaletteTableA.data() + 32, 16, bank6 + 16 * kCyan);
  std::copy_n(kPaletteTableA.data(), 16, bank6 + 16 * kHud);
}

int damson_frame_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.25f);
  DrawLoadingScreen();  // sets DAMSON's display up
  SoundInit();
  BgmSetVolume(128);
  SeSetVolume(128);
  DamsonDisplayHooks hooks;
  hooks.end_request = &g_end_request;
  SetDamsonDisplayHooks(hooks);
  gpu_set_wallpaper_enabled(0);
  psx_files_bind(&kPsxDataNameTable);
  pad_init(&pad_buffers[0], &pad_buffers[1]);
  LoadPages("T_KYOTUU.PSR");
  LoadTim("host0:damson\\main\\loadt.tim");
  LoadTim("host0:damson\\main\\loadd.tim");  // damaged on purpose
  LoadBank();
  SetPalettes();
  // The screen as the game's settings leave it: upright, 362 wide.
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  draw_buffers_setup();
  draw_areas_fill();
  Scratch() = ScratchWork{};
  scr_border_rects(0);
  port_flags.border_off = 1;
  OpenMenuSystem();
  EndLoadingScreen();
  gtask_init();
  gtask_start(0, ScreenTask);
  gtask_start(1, NoteTask);
  int32_t shown = -1;
  for (;; ++g_frame) {
    // Tell the screen's layout when it changes (the display input steps it).
    const int32_t layout = GetScreenOrientation() * 4 + GetScreenSizeMode();
    if (layout != shown) DebugPrint("screen orientation %d size %d\n", int(layout / 4), int(layout % 4));
    shown = layout;
    draw_and_flip();
    gtask_schedule();
    ot_link_layers();
  }
}

}  // namespace

const TitleConfig kTitleConfig = {kTitleDamson,
                                  testsupport::kTestSystemModules,
                                  int32_t(std::size(testsupport::kTestSystemModules)),
                                  FrameSettings::Get,
                                  FrameSettings::Delete,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  nullptr,
                                  LobbyForm::kDamson,
                                  nullptr,
                                  gpu_reset_graph_x64};

const TitleSoundConfig kTitleSoundConfig = {
    nullptr, nullptr, 0, nullptr, 0, nullptr, "disc0:/PSP_GAME/USRDIR/KVX/PSX_DATA/SE.DAT", kEffects,
    int32_t(std::size(kEffects)), 96 * 1024,
};

const pf::ModuleInfo pf::kModuleInfo = {"damson_frame", damson_frame_main};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  damson_display_crop(orientation, left, top, right, bottom);
}
