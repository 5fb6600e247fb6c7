// ALDER's main: brings the shell up, loads the three graphics files and the
// program image from the disc into the stores the board glue and the
// translated program read, sets up the display and the input ports, and
// enters the game program.
#include <cinttypes>

#include "console/io.h"
#include "platform/kern.h"
#include "shell/graphics/display_frame.h"
#include "shell/system/handover.h"
#include "shell/menus/ingame_menu.h"
#include "shell/graphics/loading_screen.h"
#include "shell/sound/sound.h"
#include "shell/system/startup.h"
#include "shell/files/stream_file.h"
#include "titles/alder/alder.h"
#include "translate68k/board/board_loaders.h"
#include "titles/alder/board/data_checks.h"
#include "titles/alder/objects/hit_checks.h"
#include "titles/alder/players/join_machine.h"
#include "titles/alder/players/players.h"
#include "translate68k/board/board_input.h"
#include "translate68k/board/board_video.h"
#include "titles/alder/board/image_layout.h"

// Null until alder_main has read the image and it has passed its checks. It then points to the
// same buffer that carried the graphics chunks, and nothing here frees it.
uint8_t* alder_program_image;

namespace {

constexpr const char* kGfx0 = "disc0:/PSP_GAME/USRDIR/ALDER/PSX_DATA/AZQ0.BIN";
constexpr const char* kGfx1 = "disc0:/PSP_GAME/USRDIR/ALDER/PSX_DATA/AZQ1.BIN";
constexpr const char* kGfx2 = "disc0:/PSP_GAME/USRDIR/ALDER/PSX_DATA/AZQ2.BIN";
constexpr const char* kProgram = "disc0:/PSP_GAME/USRDIR/ALDER/PSX_DATA/SCR_DATA.ROM";

// The game cannot run without its data: a missing or short file ends the
// start with the file named, rather than converting whatever the buffer holds.
[[noreturn]] void DataFileFault(const char* path, const char* what) {
  pf::kern::Fatal("ALDER: %s %s; the game cannot start without its data files", path, what);
}

// `bytes` is a lower bound, so a longer file passes.
void CheckDataFile(const char* path, uint32_t bytes) {
  SceIoStat st{};
  if (sceIoGetstat(path, &st) < 0) DataFileFault(path, "is missing");
  if (st.st_size < SceOff(bytes)) DataFileFault(path, "is shorter than its data");
}

// Returns a stream slot of 0 or more, which the caller has to close.
int OpenDataFile(const char* path) {
  const int slot = StreamFileOpen(path, PSP_O_RDONLY, 0);
  if (slot < 0) DataFileFault(path, "cannot be opened");
  return slot;
}

void ReadChunk(int slot, const char* path, uint8_t* buffer) {
  // A short count and a negative error code both differ from a full chunk, so either one ends the
  // start. The buffer needs room for kChunkBytes.
  if (StreamFileRead(slot, buffer, alder::kChunkBytes) != int(alder::kChunkBytes)) {
    DataFileFault(path, "could not be read whole");
  }
}

}  // namespace

// The file passes through `buffer` one chunk at a time, each overwriting the one before, so a
// chunk has to be converted before the next is read.
void alder_load_gfx1(uint8_t* buffer) {
  CheckDataFile(kGfx1, alder::kGfxFileBytes);
  const int slot = OpenDataFile(kGfx1);
  for (int c = 0; c < alder::kChunksPerFile; ++c) {
    ReadChunk(slot, kGfx1, buffer);
    const int first = c * alder::kPagesPerChunk;
    int end = first + alder::kPagesPerChunk;
    // A chunk that straddles the page limit keeps its leading pages; one that starts at or past
    // the limit leaves `first` >= `end` and converts nothing.
    if (end > alder::kScrollPageCount) end = alder::kScrollPageCount;
    // Pages past the last scroll page are read and dropped.
    if (first < end) board_load_gfx_pages2(buffer, first, end, alder::kScrollSwitchPage, alder::kScrollSwitchCount);
  }
  StreamFileClose(slot);
}

void alder_load_gfx0_2(uint8_t* buffer) {
  CheckDataFile(kGfx0, alder::kGfxFileBytes);
  // Both files are checked before either is opened, so a missing second file stops the start
  // before any object page is converted.
  CheckDataFile(kGfx2, alder::kGfxFileBytes);
  int slot = OpenDataFile(kGfx0);
  for (int c = 0; c < alder::kChunksPerFile; ++c) {
    ReadChunk(slot, kGfx0, buffer);
    board_load_gfx_pages(buffer, c * alder::kPagesPerChunk, (c + 1) * alder::kPagesPerChunk);
  }
  StreamFileClose(slot);
  slot = OpenDataFile(kGfx2);
  for (int c = 0; c < alder::kChunksPerFile; ++c) {
    ReadChunk(slot, kGfx2, buffer);
    // This file's pages go in from page 128 on, after those of the first. Chunk 0 starts at 128
    // and chunk 1 at 128 + kPagesPerChunk; from chunk 3 on the range stops at kObjectPageCount
    // instead of a full chunk. 128 and 3 are literals, so they have to be kept in step with the
    // chunk constants by hand.
    const int first = 128 + c * alder::kPagesPerChunk;
    const int end = c < 3 ? first + alder::kPagesPerChunk : alder::kObjectPageCount;
    board_load_gfx_pages(buffer, first, end);
  }
  StreamFileClose(slot);
}

int alder_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.05f);
  DrawLoadingScreen();
  SoundInit();
  BgmSetVolume(128);
  SeSetVolume(128);
  DrawLoadingScreen();
  // Both page stores get their arrays and counts before the loaders below run.
  ScrollPages.pages = new TilePage[alder::kScrollPageCount];
  ScrollPages.count = alder::kScrollPageCount;
  ObjectPages.pages = new TilePage[alder::kObjectPageCount];
  ObjectPages.count = alder::kObjectPageCount;
  // The chunk buffer becomes the program image once the graphics are in.
  uint8_t* buffer = new uint8_t[alder::kImageBytes];
  alder_load_gfx1(buffer);
  DrawLoadingScreen();
  alder_load_gfx0_2(buffer);
  DrawLoadingScreen();
  CheckDataFile(kProgram, alder::kImageBytes);
  if (board_load_program_rom(kProgram, buffer, alder::kImageBytes) != int(alder::kImageBytes)) {
    DataFileFault(kProgram, "could not be read whole");
  }
  // The image is checked through the local pointer, before anything can reach it through
  // alder_program_image.
  if (const char* fault = alder_program_image_fault(buffer)) {
    pf::kern::Fatal("ALDER: %s: %s; the game cannot start without its data", kProgram, fault);
  }
  // Stored ahead of the two index calls, which are passed no image of their own.
  alder_program_image = buffer;
  alder_program_lists_index();
  alder_hit_boxes_index();
  // Only the checks of the native tables depend on this switch; those of the image above are made
  // in every case.
  if (kAlderDataChecks) {
    if (const char* fault = alder_native_data_fault()) alder_data_fault("%s", fault);
  }
  DrawLoadingScreen();
  InitDisplay();
  board_set_blank_tiles(0x20, 0x1000, 0x1000);
  DrawLoadingScreen();
  // The ports are passed by number, not by address: port 1 is at 0x4001 and port 2 below it at
  // 0x4000.
  board_set_input_ports(BoardIoArea + kIoPort1, BoardIoArea + kIoPort2, BoardIoArea + kIoPort3);
  board_input.join_request = &alder_join_request;
  BoardIoArea[kIoPort1] = 0;
  BoardIoArea[kIoPort2] = 0;
  BoardIoArea[kIoPort3] = 0;
  BoardIoArea[kIoInputByte] = 0;
  // BoardIoArea is static and starts as zeros, so these two bytes and the system port are the ones
  // that need a store to get their start value before alder_entry runs.
  BoardIoArea[kIoSettingA] = 0xff;
  BoardIoArea[kIoSettingB] = 0xff;
  BoardIoArea[kIoSystemPort] = 0x77;
  OpenMenuSystem();
  EndLoadingScreen();
  alder_entry();
  return 0;
}
