/*
 * Defines the globals the whole game works on and the routines that move bytes, carry registers
 * across waits, build the default options and queue sounds. The sound queue lives in the work
 * image itself: put files the code found in A, and service takes one code out per call and leaves
 * it in A for the dispatch. Both overwrite registers as they go, so a caller keeps what it needs
 * first. No lock is taken; the shared state relies on one task running at a time.
 */
#include "titles/hazel/system/work_memory.h"

#include "titles/hazel/sound/sound.h"
#include "titles/hazel/system/statics.h"

HazelWorkImage hazel_work;
HazelRegisterFile hazel_registers;
HazelSettingsArea hazel_settings_area;

void HazelWorkImage::Fill(uint16_t a, uint32_t n, uint8_t v) {
  // The cast wraps the address: two bytes from 0xFFFF land at 0xFFFF and 0x0000.
  for (uint32_t i = 0; i < n; ++i) bytes[uint16_t(a + i)] = v;
}

void HazelWorkImage::CopyIn(uint16_t a, const uint8_t* source, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) bytes[uint16_t(a + i)] = source[i];
}

void HazelWorkImage::CopyOut(uint16_t a, uint8_t* destination, uint32_t n) const {
  for (uint32_t i = 0; i < n; ++i) destination[i] = bytes[uint16_t(a + i)];
}

HazelSavedRegisters hazel_save_registers() {
  // Filled by position, so the order must match the struct's fields; swapping two of the 16-bit
  // ones would still compile.
  return HazelSavedRegisters{hazel_reg_a, hazel_reg_ix, hazel_reg_iy, hazel_reg_bc, hazel_reg_de, hazel_reg_hl};
}

void hazel_restore_registers(const HazelSavedRegisters& r) {
  hazel_reg_a = r.a;
  hazel_reg_ix = r.ix;
  hazel_reg_iy = r.iy;
  hazel_reg_bc = r.bc;
  hazel_reg_de = r.de;
  hazel_reg_hl = r.hl;
}

namespace {

// A ranking row: the score's eight digits, then an eight-character name in
// tile codes (letters from 10, the blank 0x24).
constexpr uint8_t B = 0x24;
constexpr uint8_t L(char c) { return uint8_t(10 + (c - 'A')); }

constexpr HazelOptionRecord FactoryOptions() {
  HazelOptionRecord r{};
  r.display_mode = 1;
  r.ship_stock = 2;
  constexpr uint16_t kMap[8] = {0, 1, 0, 4, 2, 3, 4, 4};
  for (int p = 0; p < 2; ++p) {
    for (int j = 0; j < 8; ++j) r.buttons[p][j] = kMap[j];
  }
  // Scores 500, 400, 300, 200 and 100, and five names of ours.
  constexpr uint8_t kNames[5][8] = {
      {L('S'), L('K'), L('Y'), L('L'), L('A'), L('R'), L('K'), B},
      {L('K'), L('E'), L('S'), L('T'), L('R'), L('E'), L('L'), B},
      {L('M'), L('E'), L('R'), L('L'), L('I'), L('N'), B, B},
      {L('H'), L('O'), L('B'), L('B'), L('Y'), B, B, B},
      {L('O'), L('S'), L('P'), L('R'), L('E'), L('Y'), B, B},
  };
  for (int i = 0; i < 5; ++i) {
    // Digit 5 of 8 is the hundreds, so row 0 reads 00000500 and row 4 reads 00000100.
    r.ranking[i][5] = uint8_t(5 - i);
    for (int k = 0; k < 8; ++k) r.ranking[i][8 + k] = kNames[i][k];
  }
  r.music_volume = 4;
  r.effect_volume = 4;
  return r;
}

}  // namespace

const HazelOptionRecord kHazelFactoryOptions = FactoryOptions();

uint16_t hazel_settings_sum(const HazelOptionRecord& record) {
  const auto* p = reinterpret_cast<const uint8_t*>(&record);
  uint16_t sum = 0;
  // Stops before the sum field, so storing the result leaves it unchanged; 140 bytes of 255 give
  // 35700, which fits 16 bits.
  for (size_t i = 0; i < offsetof(HazelOptionRecord, sum); ++i) sum = uint16_t(sum + p[i]);
  return sum;
}

// ---- The sound-command queue -------------------------------------------------------------

namespace {

constexpr uint8_t kEmpty = 0xFF;
constexpr int kQueueSlots = 8;
constexpr uint8_t kStopMusicCode = 53;

}  // namespace

void hazel_sound_queue_put() {
  const uint8_t code = hazel_reg_a;
  // The demo-sound switch (bit 7 of port 4, active low) silences the
  // attract, all but code 1.
  const bool in_game = hazel_work.Read8(hazel_addr::kGameRunning) != 0;
  const bool demo_silent = (uint8_t(~hazel_work.Read8(hazel_addr::kPort4)) & 0x80) != 0;
  if (code != 1 && !in_game && demo_silent) return;
  uint16_t hl = hazel_addr::kSoundQueue;
  uint8_t b = kQueueSlots;
  for (; b != 0; --b, ++hl) {
    if (hazel_work.Read8(hl) == kEmpty) {
      hazel_work.Write8(hl, code);
      break;
    }
  }
  // B holds the slots left, counting the one used: the third slot gives B 6 and HL 0xE302, a full
  // queue B 0 and HL 0xE308.
  hazel_reg_bc = uint16_t(b << 8 | code);
  hazel_reg_hl = hl;
}

void hazel_sound_queue_service() {
  uint16_t hl = hazel_addr::kSoundQueue;
  // The last slot is taken whatever it holds when the first seven are empty.
  while (hl < hazel_addr::kSoundQueue + kQueueSlots - 1 && hazel_work.Read8(hl) == kEmpty) ++hl;
  // An empty queue yields 0xFF here, which is still latched and dispatched.
  uint8_t code = hazel_work.Read8(hl);
  hazel_work.Write8(hazel_addr::kSoundLatch, code);
  hazel_work.Write8(hl, kEmpty);
  hazel_reg_hl = hl;
  // The latch already has the unmapped code: 40 is latched, 30 dispatched.
  if (hazel_work.Read8(hazel_addr::kGameRunning) != 0 && hazel_live_options.remix != 0 && code >= 39 && code <= 41) {
    code = uint8_t(code - 10);
  }
  hazel_reg_a = code;
  hazel_sound_dispatch();
  hazel_music_request_step();
}

void hazel_sound_queue_stop() {
  hazel_work.Fill(hazel_addr::kSoundQueue, kQueueSlots, kEmpty);
  hazel_se_stop_all();
  hazel_music_stop_queued();
}

void hazel_sound_queue_reset() {
  hazel_work.Fill(hazel_addr::kSoundQueue, kQueueSlots, kEmpty);
  // Written after the fill, which would erase it; service takes 53 first, then 0 on its next call,
  // since only 0xFF counts as empty.
  hazel_work.Write8(hazel_addr::kSoundQueue, kStopMusicCode);
  hazel_work.Write8(hazel_addr::kSoundQueue + 1, 0);
}
