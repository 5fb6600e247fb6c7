// The screens' assets: the title and attract screens' set and the stage
// opening's, swapped in between the screens and the game; the next loop's
// data, the ending's picture and the lap-end pictures. Every read finishes
// when its call returns. What the files say of their sizes is checked
// against the room it asks for: a packed block that does not fit its area,
// an image that unpacks to less than its rectangle, a header that runs
// past its data or too few of the next loop's records is a damaged disc
// file, reported with its name, and the run ends, as for every damaged
// data file.
#include <cstdio>
#include <cstring>

#include "titles/cedar/cedar.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/data/title_art.h"
#include "titles/cedar/flow/stage_load.h"
#include "titles/cedar/graphics/lz.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/stage_areas.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"

void (*cedar_screen_assets_observer)(const char* line) = nullptr;

namespace {

namespace art = cedar_title_art;

constexpr uint32_t kImageBytes = uint32_t(art::kImageW) * uint32_t(art::kImageH) * 2;
constexpr uint32_t kScreenBankAddress = 0x51100;
constexpr uint8_t kScreenSelector = 8;

// A line for the observer of the loads (the tests' log).
#define TELL(...)                                      \
  do {                                                 \
    if (cedar_screen_assets_observer != nullptr) {     \
      char line_[96];                                  \
      std::snprintf(line_, sizeof line_, __VA_ARGS__); \
      cedar_screen_assets_observer(line_);             \
    }                                                  \
  } while (0)

uint8_t* Image(uint32_t offset) { return cedar_image() + offset; }

[[noreturn]] void Damaged(int entry, const char* reason) {
  char path[64];
  cedar_numbered_path(path, sizeof path, int32_t(kCedarDiscPositionTable[entry]));
  char text[160];
  std::snprintf(text, sizeof text, "is damaged: %s", reason);
  cedar_disc_fault(path, text);
}

// A numbered file of the position table, whole, into `to`; its bytes.
uint32_t Read(int entry, uint8_t* to) {
  const uint32_t sectors = cedar_disc_sectors(entry);
  TELL("read %d: %d sectors from %d", entry, int(sectors), int(kCedarDiscPositionTable[entry]));
  cedar_disc_read_sectors(to, int32_t(sectors), kCedarDiscNameTable[kCedarRowNumbered].position,
                          int32_t(kCedarDiscPositionTable[entry]));
  return sectors * kCdSectorBytes;
}

void WaitForQueue() {
  while (cedar_cdq_busy_stub(48) != 0) cedar_frame_wait_stub(0);
}

// Unpacks a packed file (its first word skipped) into `room` bytes at
// `to`, needing at least `need`; the bytes it unpacked.
uint32_t Unpack(int entry, const uint8_t* file, uint32_t bytes, uint32_t to, uint32_t room, uint32_t need) {
  if (const char* why = cedar_screen_unpack(file, bytes, Image(to), room, need)) Damaged(entry, why);
  return cedar_lz_size(file + 4, bytes - 4);
}

void Tims(const uint8_t* data, uint32_t length) {
  TELL("tims %d", 1);
  cedar_vram_load_tims(data, 1, length);
}

// Steps 1-3 of both loads: the ring's codes lost, the planes cleared, the
// screens' bank closed.
void Begin() {
  for (uint32_t i = 0; i < 16; ++i) wr16(cedar_wram(kWrRing) + 2 * i, 0xffff);
  set_w(cedar_cpu.d0, 0);
  cedar_clear_layers();
  if (cedar_screen_bank_slot != 255) {
    TELL("bank close %d", cedar_screen_bank_slot);
    cedar_snd_bank_close(cedar_screen_bank_slot);
  }
}

// Steps 8-12: the screens' bank from its packed header, the samples of
// the row file, the display off for six frames.
void Finish() {
  const uint32_t bytes = Read(kPosScreenBank, Image(kCedarUnpackArea));
  TELL("read row %d: %d sectors", kCedarRowStartup, int(kCedarRowStartupSectors));
  cedar_disc_read_file(cedar_load_buffer, kCedarRowStartupSectors, kCedarDiscNameTable[kCedarRowStartup].position);
  WaitForQueue();
  const uint32_t size = Unpack(kPosScreenBank, Image(kCedarUnpackArea), bytes, kCedarBankHeaderArea,
                               kCedarBankHeaderRoom, 0);
  const uint8_t* header = Image(kCedarBankHeaderArea);
  if (const char* why = cedar_snd_bank_fault(header, size)) Damaged(kPosScreenBank, why);
  cedar_screen_bank_slot = cedar_snd_bank_open(header);
  TELL("bank open %d", cedar_screen_bank_slot);
  // The bank open took what it needs of the bank's bytes; the row file's
  // layer areas (entry 10's) go over them.
  cedar_load_buffer_areas_copy(kCedarDiscNameTable[kCedarRowStartup].name, uint32_t(kCedarRowStartupSectors) * kCdSectorBytes);
  cedar_snd_bank_select[1] = kScreenSelector;
  TELL("select %d", kScreenSelector);
  cedar_snd_bank_set_addr(kScreenBankAddress, cedar_screen_bank_slot);
  TELL("bank address 0x%x %d", int(kScreenBankAddress), cedar_screen_bank_slot);
  cedar_music_pause(0);
  cedar_display_blank_count = 6;
}

}  // namespace

const char* cedar_screen_unpack(const uint8_t* file, uint32_t bytes, uint8_t* out, uint32_t room, uint32_t need) {
  static char reason[96];
  if (bytes < 8) return "it is shorter than its header";
  const uint32_t size = cedar_lz_size(file + 4, bytes - 4);
  if (size < need) {
    std::snprintf(reason, sizeof reason, "it unpacks to %u bytes, fewer than the %u it must give", unsigned(size),
                  unsigned(need));
    return reason;
  }
  return cedar_lz_unpack(file + 4, bytes - 4, out, room);
}

void cedar_screen_image_load(int entry, int16_t x) {
  const uint32_t bytes = Read(entry, cedar_load_buffer);
  WaitForQueue();
  Unpack(entry, cedar_load_buffer, bytes, kCedarUnpackArea, kCedarUnpackRoom, kImageBytes);
  const int16_t rect[4] = {x, 0, art::kImageW, art::kImageH};
  TELL("image %d %d %d %d", rect[0], rect[1], rect[2], rect[3]);
  cedar_vram_load_image(reinterpret_cast<const uint16_t*>(Image(kCedarUnpackArea)), rect);
}

void cedar_assets_load_a() {
  Begin();
  cedar_snd_call_stub(1);
  cedar_screen_image_load(kPosScreenImageA, art::kImageAX);
  cedar_screen_image_load(kPosScreenImageB, art::kImageBX);
  const uint32_t bytes = Read(kPosScreenStrip, cedar_load_buffer);
  WaitForQueue();
  const uint32_t size = Unpack(kPosScreenStrip, cedar_load_buffer, bytes, kCedarUnpackArea, kCedarUnpackRoom, 0);
  Tims(Image(kCedarUnpackArea), size);
  Finish();
}

void cedar_assets_load_b() {
  Begin();
  WaitForQueue();
  cedar_snd_call_stub(1);
  Tims(Image(kCedarUnpackArea), Read(kPosOpeningImage, Image(kCedarUnpackArea)));
  Finish();
}

void cedar_loop_data_load() {
  const uint32_t first = Read(kPosStartupImage, Image(kCedarUnpackArea));
  Tims(Image(kCedarUnpackArea), first);
  // The second chain's file is as long as nothing: the area still holds
  // the first chain, which goes up again.
  const uint32_t second = Read(kPosLoopImage, Image(kCedarUnpackArea));
  Tims(Image(kCedarUnpackArea), second != 0 ? second : first);
  // Set 0's sound data: its records go behind the stage bank's header.
  const int32_t number = int32_t(kCedarDiscPositionTable[kPosLoopRecords]);
  TELL("read %d: %d sectors from %d", kPosLoopRecords, int(cedar_disc_sectors(kPosLoopRecords)), int(number));
  const uint32_t held =
      cedar_disc_read_numbered_filled(cedar_load_buffer, int32_t(cedar_disc_sectors(kPosLoopRecords)), number);
  WaitForQueue();
  cedar_stage_records_copy(number, cedar_load_buffer, held);
  cedar_music_pause(0);
}

void cedar_ending_image_load() {
  cedar_snd_call_stub(1);
  Tims(Image(kCedarUnpackArea), Read(kPosEndingImage, Image(kCedarUnpackArea)));
}

void cedar_lap_end_images_load() {
  cedar_snd_call_stub(1);
  for (int entry : {kPosEndingImage, kPosLapEndImage}) Tims(Image(kCedarUnpackArea), Read(entry, Image(kCedarUnpackArea)));
  WaitForQueue();
  cedar_music_pause(0);
}
