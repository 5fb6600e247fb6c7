// The port record's transfer, the ranking table's copy and the exit path.
#include "titles/juniper/port/record.h"

#include <cstring>

#include "portlayer/display.h"
#include "shell/sound/sound.h"
#include "shell/system/handover.h"
#include "titles/juniper/port/input.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

// Moves the options and the ranking table between the port and its record, and prepares the launch
// record and loader header on the way out. The ranking exists in three places: Z80 memory, which
// the store reads, the port's copy, which refills that memory after a game reset, and the record.
// Applying a record brings all three into line.
JuniperPortRecord juniper_port_record = {};
uint8_t juniper_settings_copy[kRankingBytes] = {};
uint8_t juniper_loader_header[kLoaderHeaderBytes] = {};
uint8_t* juniper_loader_header_pointer = nullptr;

namespace {

// Equal to the offset of the record's sum field, so the sum does not include itself.
constexpr int kSummedBytes = 110;
// The loader header's stack fields (the console's executable header).
constexpr int kStackAddressField = 0x30;
constexpr int kStackSizeField = 0x34;
constexpr uint32_t kLoaderStack = 0x801FFF00;

// 5 gives -5 and 32 gives -32, while 33 gives 0.
int32_t Offset(int16_t v) { return (v < -32 || v > 32) ? 0 : -v; }

}  // namespace

// The padding byte at 103 is counted too, with whatever value the record holds. 110 bytes of 255
// make 28050, so the 16 bits are not exceeded.
uint16_t juniper_record_sum(const JuniperPortRecord& record) {
  uint8_t bytes[sizeof record];
  std::memcpy(bytes, &record, sizeof record);
  uint16_t sum = 0;
  for (int i = 0; i < kSummedBytes; ++i) sum = uint16_t(sum + bytes[i]);
  return sum;
}

void juniper_show_top_score() {
  for (int i = 0; i < 3; ++i) z80mem.wr8(uint16_t(jram::kTopScore + i), z80mem.rd8(uint16_t(jram::kRanking + i)));
}

void juniper_block_to_copy() {
  for (int i = 0; i < kRankingBytes; ++i) juniper_settings_copy[i] = z80mem.rd8(uint16_t(jram::kRanking + i));
}

void juniper_block_from_copy() {
  for (int i = 0; i < kRankingBytes; ++i) z80mem.wr8(uint16_t(jram::kRanking + i), juniper_settings_copy[i]);
  juniper_show_top_score();
}

void juniper_settings_apply(const JuniperPortRecord& record) {
  juniper_music_level = record.music_level;
  juniper_effect_level = record.effect_level;
  juniper_lives_option = record.lives;
  juniper_music_form = record.music_form;
  juniper_cleared_flag = record.cleared;
  juniper_screen_option = uint16_t(record.screen_mode);
  juniper_vibration_option = record.vibration;
  for (int i = 0; i < 16; ++i) juniper_button_assignment[i] = uint16_t(record.buttons[i]);
  for (int i = 0; i < kRankingBytes; ++i) z80mem.wr8(uint16_t(jram::kRanking + i), record.ranking[i]);
  // The ranking has to be in Z80 memory by now, because this call and the next both read it from
  // there.
  juniper_show_top_score();
  juniper_block_to_copy();
  // A negative mode in the record became a large unsigned value above (-1 gives 65535), so this
  // one comparison catches both ends.
  if (juniper_screen_option > 2) juniper_screen_option = 1;
  juniper_display_offset_x = Offset(juniper_launch_record.offset_x);
  juniper_display_offset_y = Offset(juniper_launch_record.offset_y);
}

void juniper_settings_store(JuniperPortRecord& record) {
  record.music_level = juniper_music_level;
  record.effect_level = juniper_effect_level;
  record.lives = juniper_lives_option;
  record.music_form = juniper_music_form;
  record.cleared = juniper_cleared_flag;
  record.screen_mode = int16_t(juniper_screen_option);
  record.vibration = juniper_vibration_option;
  for (int i = 0; i < 16; ++i) record.buttons[i] = int16_t(juniper_button_assignment[i]);
  for (int i = 0; i < kRankingBytes; ++i) record.ranking[i] = z80mem.rd8(uint16_t(jram::kRanking + i));
  // Last, since the sum covers the fields written before it.
  record.sum = juniper_record_sum(record);
}

void juniper_settings_apply_saved() {
  juniper_settings_apply(juniper_port_record);
  // juniper_settings_apply takes the levels unchecked, so they are limited here, before the
  // volumes are worked out from them.
  if (juniper_music_level > 8) juniper_music_level = 4;
  if (juniper_effect_level > 8) juniper_effect_level = 4;
  juniper_volume_apply();
}

void juniper_settings_store_saved() { juniper_settings_store(juniper_port_record); }

void juniper_loader_step() {
  // Seek and reads of "\LOADER.EXE;1" answer 0 at once here: one pass.
  juniper_loader_header_pointer = juniper_loader_header;
}

void juniper_exit_record() {
  juniper_launch_record.exit_value = juniper_exit_code;
  juniper_launch_record.start_mode = kNextStartMode;
  const uint32_t stack = kLoaderStack, size = 0;
  std::memcpy(juniper_loader_header + kStackAddressField, &stack, 4);
  std::memcpy(juniper_loader_header + kStackSizeField, &size, 4);
}

void juniper_exit() {
  // Filled before the relaunch, after which nothing here runs in a module.
  juniper_exit_record();
  // The relaunch's clear draws through the port's lists before the port's
  // display goes.
  ClearScreenForRelaunch();
  ShutdownDisplayPort();
  SoundTerm();
  RelaunchMenuProgram();
}
