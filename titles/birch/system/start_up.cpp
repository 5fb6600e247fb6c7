// BIRCH's main, the DIP switch registers built from the options, the reset
// entry with the memory and video set-up it performs, and the soft reset.
// The main thread stays in the reset entry's loop for the program's life:
// each soft reset returns through the scheduler into it.
#include <cstdio>
#include <cstring>

#include "console/deflate.h"
#include "console/io.h"
#include "platform/host_sinks.h"
#include "platform/kern.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "translate68k/board/board_input.h"
#include "translate68k/board/board_loaders.h"
#include "translate68k/board/board_video.h"
#include "translate68k/runtime/task_thread.h"

BirchSysVars birch_sys;
BirchSettings birch_settings = {3, 3, 1, 0};

namespace {

using namespace birch;

constexpr const char* kGraphicsFile = "disc0:/PSP_GAME/USRDIR/BIRCH/PSX_DATA/XV0_BIN.GZ";
constexpr uint32_t kReadBufferBytes = 0x190000;
constexpr uint32_t kGraphicsBytes = 0x400000;
constexpr int32_t kPageCount = 128;
constexpr int32_t kBigTilePage = 104;  // pages 104-127 hold 32 x 32 tiles
constexpr int32_t kBigTilePages = 24;

// The game cannot start without its graphics: a file it cannot use ends the
// start with the file and the reason named.
[[noreturn]] void GraphicsFault(const char* what) {
  pf::kern::Fatal("BIRCH: %s %s; the game cannot start without its graphics", kGraphicsFile, what);
}

// Reads the graphics file whole into the read buffer; its length in bytes.
uint32_t ReadGraphicsFile(uint8_t* buffer) {
  SceIoStat st{};
  if (sceIoGetstat(kGraphicsFile, &st) < 0) GraphicsFault("is missing");
  if ((st.st_mode & FIO_S_IFMT) != FIO_S_IFREG) GraphicsFault("is not a file");
  if (st.st_size <= 0) GraphicsFault("is empty");
  if (st.st_size > SceOff(kReadBufferBytes)) GraphicsFault("is larger than the 1638400-byte read buffer");
  const uint32_t size = uint32_t(st.st_size);
  const int32_t read = board_load_rom_file(kGraphicsFile, buffer, 0, size);
  if (read < 0) GraphicsFault("cannot be opened");
  if (uint32_t(read) != size) GraphicsFault("could not be read whole");
  return size;
}

constexpr uint8_t kDipT2[8] = {0, 1, 2, 7, 6, 5, 4, 3};
constexpr uint8_t kDipT3[4] = {0, 3, 2, 1};

void FillMap(uint32_t map, uint32_t code) {
  for (uint32_t at = 0; at < kMapBytes; at += 4) {
    wr16(BirchImageAddr(map + at), code);
    wr16(BirchImageAddr(map + at + 2), 0);
  }
}

}  // namespace

int BirchMain(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.06f);
  DrawLoadingScreen();
  uint8_t* file = new uint8_t[kReadBufferBytes];
  const uint32_t size = ReadGraphicsFile(file);
  TilePage* pages = new TilePage[kPageCount];
  ScrollPages = {pages, kPageCount};
  ObjectPages = {pages, kPageCount};
  const int32_t loaded = birch_load_graphics(file, size);
  delete[] file;
  if (loaded < 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%s: does not inflate (0x%08x)", kGraphicsFile, unsigned(loaded));
    pf::ReportFault(text);
    return loaded;
  }
  // Pages the file does not fill would show whatever the buffer held.
  if (loaded != 0) GraphicsFault("inflates to fewer bytes than its 128 pages");
  DrawLoadingScreen();
  SetupDisplay();
  board_set_blank_tiles(kBlank1, kBlank2, kBlank3);
  DrawLoadingScreen();
  board_set_input_ports(BirchIoPage + kIoPort1, BirchIoPage + kIoPort2, BirchIoPage + kIoPort3);
  board_input.players = 3;
  SoundInit();
  BgmSetVolume(128);
  SeSetVolume(128);
  DrawLoadingScreen();
  BirchSetDipSwitches();
  OpenMenuSystem();
  EndLoadingScreen();
  birch_board_video_init();
  task_thread_stack_bytes = kBirchTaskThreadStack;
  birch_reset_entry();
  return 0;
}

int32_t birch_load_graphics(const uint8_t* file, uint32_t size) {
  uint8_t* graphics = new uint8_t[kGraphicsBytes];
  SceUInt32 crc = 0;
  const int inflated = sceGzipDecompress(graphics, kGraphicsBytes, file, &crc, size);
  int32_t result = inflated < 0 ? inflated : 0;
  if (inflated >= 0 && uint32_t(inflated) != kGraphicsBytes) result = 1;
  if (result == 0) board_load_gfx_pages2(graphics, 0, kPageCount, kBigTilePage, kBigTilePages);
  delete[] graphics;
  return result;
}

void BirchSetDipSwitches() {
  const BirchSettings& s = birch_settings;
  uint32_t b = 0x80;
  b |= uint32_t(7 - s.difficulty) & 7;
  b |= uint32_t(kDipT2[s.difficulty_copy & 7]) << 3;
  BirchIoPage[kIoDipA] = 0;
  BirchIoPage[kIoDipB] = uint8_t(b);
  BirchIoPage[kIoDipC] = uint8_t(kDipT3[s.player_stock & 3] | 0x08 | 0x80);
}

void birch_reset_entry() {
  // The reset point: a soft reset returns through the scheduler to here.
  for (;;) {
    birch_reset_memory();
    birch_task_kernel_start();
  }
}

void birch_reset_memory() {
  BirchIoPage[kIoCoinControl] = 0;
  for (uint32_t page = 0; page < kPalettePages; ++page) {
    for (uint32_t c = 0; c < 512; ++c) {
      wr16(BirchImageAddr(kPalette + page * kPalettePageBytes + 2 * c), kBirchDefaultPalette[c] | 0xF000);
    }
  }
  BirchIoPage[kIoSoundLatch] = 0xF0;
  wr16(BirchIoAddr(kIoScroll1X), 0);
  wr16(BirchIoAddr(kIoScroll1X + 2), 0);
  wr32(BirchIoAddr(kIoScroll1Base), BirchImageAddr(kScroll1Map));
  for (uint32_t table : {kObjectTable0, kObjectTable1, kObjectTable2, kObjectTable3}) {
    std::memset(BirchWorkRam + table, 0, kObjectTableBytes);
  }
  FillMap(kScroll1Map, kBlank1);
  FillMap(kScroll2Map, kBlank2);
  FillMap(kScroll3Map, kBlank3);
  wr16(BirchIoAddr(kIoLayerControl), 0x12E0);
  wr16(BirchIoAddr(kIoPaletteControl), 0x3F);
  wr32(BirchIoAddr(kIoPaletteBase), BirchImageAddr(kPalette));
  // Only the upper half of work RAM is cleared.
  std::memset(BirchWorkRam + kA5, 0, 0x8000);
  cpu.a5 = BirchA5();
  wr16(BirchIoAddr(kIoVideoControl), 0x003E);
  wr16(cpu.a5 + kVideoControlCopy, 0x003E);
  wr16(cpu.a5 + kLayerControlCopy, 0x12F2);
  wr16(cpu.a5 + kPaletteControlCopy, 0x3F);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  wr32(BirchIoAddr(kIoObjectBase), birch_sys.shown_table);
  const uint32_t maps[3] = {kScroll1Map, kScroll2Map, kScroll3Map};
  for (uint32_t k = 0; k < 3; ++k) {
    birch_sys.scroll_bases[k] = BirchImageAddr(maps[k]);
    wr32(BirchIoAddr(kIoScroll1Base + 4 * k), birch_sys.scroll_bases[k]);
  }
  birch_sys.self_word = BirchImageAddr(kSelfWord);
  wr32(birch_sys.self_word, birch_sys.self_word);
  for (uint32_t i = 0; i < 12; ++i) wr16(cpu.a5 + kScroll1X + 2 * i, 0);
  for (uint32_t s = 0; s < 3; ++s) wr8(cpu.a5 + kCoinRecords + s * kCoinRecordBytes + 10, s);
  birch_kernel.frame_divider = 0;
  // The ranking lives on in the settings adapter's copy.
  birch_rank_to_ram();
}

void birch_soft_reset() {
  ClearResetRequest();
  wr8(BirchA5() + kGameKind, 0);
  for (int n = 0; n < kBirchTaskSlots; ++n) birch_kill(n);
  for (uint32_t i = 0; i < 8; ++i) wr16(BirchA5() + kFlowWords + 2 * i, 0);
}
