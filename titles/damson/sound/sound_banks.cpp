/*
 * Keeps two bank slots filled with the sound files that are asked for, and sets the output mode
 * and level. An apply function compares bank_setting with the value it wants and, only on a
 * difference, records the new value and loads the file through a shared buffer into bank_slots,
 * where the header is registered and the command records are copied. The setting carries both kind
 * and set, so a changed remix option makes the next apply load again. snd_system_init clears the
 * settings, so a caller that wants the same banks afterwards passes an earlier copy to
 * snd_banks_restore.
 */
#include "titles/damson/sound/sound_banks.h"

#include <algorithm>
#include <cstring>

#include "console/kernel.h"
#include "platform/byte_order.h"
#include "portlayer/psx_files.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/system/debug_print.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"

uint8_t bank_setting[2];
BankSlots bank_slots;

namespace {

// Each ReadFile overwrites this one buffer, so a file's blocks must be copied out before the next
// read.
alignas(4) uint8_t g_load[kSoundLoadBytes];

constexpr const char* kSlot0Files[6] = {
    "host0:snd\\O_com_1.s00", "host0:snd\\O_sel.s00", "host0:snd\\Vrn_1.s00",
    "host0:snd\\A_com_1.s00", "host0:snd\\A_sel.s00", "host0:snd\\Vrn_1.s00",
};
constexpr const char* kSlot1Files[2] = {"host0:snd\\O_com_2.s00", "host0:snd\\A_com_2.s00"};
constexpr const char* kSequenceFile = "host0:snd\\Vrn_2.S00";
// The kinds passed at registration by slot 0's entry, and slot 1's.
constexpr int32_t kSlot0Kinds[3] = {5, 7, 3};
constexpr int32_t kSlot1Kind = 6;
constexpr int32_t kLevels[9] = {0, 16, 32, 48, 64, 80, 96, 112, 127};

bool InGameTask() {
  const int self = sceKernelGetThreadId();
  for (const GameTaskSlot& s : game_tasks.slots) {
    if (s.thread != 0 && int(s.thread) == self) return true;
  }
  return false;
}

void FrameWait() {
  // Other threads go straight on, since the wait is meant for a caller that owns a task slot.
  if (InGameTask()) gtask_wait(1);
}

void SlotClear(int32_t slot) {
  if (slot == 0) {
    std::memset(bank_slots.records0, 0, sizeof(bank_slots.records0));
  } else {
    std::memset(bank_slots.records1, 0, sizeof(bank_slots.records1));
  }
  std::memset(bank_slots.header[slot], 0, kBankHeaderBytes);
  bank_slots.header_bytes[slot] = 0;
  // -1 marks the slot as unregistered; a handle of 0 passes the check in snd_tone_record as a real
  // one.
  bank_slots.bank_handle[slot] = -1;
}

// The file whole into the load buffer; its size, or -1 (reported).
int32_t ReadFile(const char* name) {
  const int32_t handle = psx_file_open(name, 0, 0);
  if (handle < 0) {
    FaultPrint("damson: sound bank %s is not on the disc; nothing is loaded\n", name);
    return -1;
  }
  const int32_t size = psx_file_seek(handle, 0, 2);
  psx_file_seek(handle, 0, 0);
  int32_t read = -1;
  if (size >= 0 && size_t(size) <= kSoundLoadBytes) read = psx_file_read(handle, g_load, size);
  psx_file_close(handle);
  if (size < 0 || size_t(size) > kSoundLoadBytes) {
    FaultPrint("damson: sound bank %s is larger than the load buffer (%d bytes); nothing is loaded\n", name,
               int(size));
    return -1;
  }
  if (read != size) {
    FaultPrint("damson: sound bank %s could not be read whole; nothing is loaded\n", name);
    return -1;
  }
  return size;
}

void LoadBank(int32_t slot, int32_t entry) {
  SeStopAllVoices();
  const char* name = snd_bank_file(slot, entry);
  const int32_t kind = slot == 0 ? kSlot0Kinds[entry] : kSlot1Kind;
  const int32_t size = ReadFile(name);
  if (size < 0) {
    // snd_bank_slot_fill clears the slot itself when it refuses a file, so only a failed read
    // needs the clearing here.
    SlotClear(slot);
  } else if (!snd_bank_slot_fill(slot, g_load, size_t(size), kind)) {
    FaultPrint("damson: sound bank %s is damaged (its blocks pass the file or the bank's areas, or its header "
               "is refused); nothing is loaded\n",
               name);
  }
  if (slot == 1) FrameWait();
}

void LoadSequence() {
  const int32_t size = ReadFile(kSequenceFile);
  BankFileBlocks b;
  if (size >= 0 && snd_bank_file_blocks(g_load, size_t(size), kBankHeaderBytes, &b) && b.length0 <= kSequenceBytes) {
    std::memset(bank_slots.sequence, 0, kSequenceBytes);
    std::memcpy(bank_slots.sequence, g_load + b.block0, b.length0);
    // SlotClear wipes the header area, so it has to run before the copy below. It also leaves the
    // handle at -1, so snd_tone_record finds no tone in slot 1 while the sequence is loaded.
    SlotClear(1);
    std::memcpy(bank_slots.header[1], g_load + b.block1, b.length1);
    bank_slots.header_bytes[1] = uint32_t(b.length1);
  } else {
    if (size >= 0) FaultPrint("damson: sound sequence %s is damaged; nothing is loaded\n", kSequenceFile);
    SlotClear(1);
  }
  FrameWait();
  bank_slots.seq_handle = 0;
}

constexpr uint8_t kCommonBanks = 51;

uint8_t Wanted(int32_t kind) { return uint8_t((sound_remix() == 1 ? 0x20 : 0x10) | kind); }

}  // namespace

uint8_t& sound_remix() { return settings.live.options.byte(kOptSoundRemix); }
uint8_t& sound_mono() { return settings.live.options.byte(kOptSoundOutput); }

const char* snd_bank_file(int32_t slot, int32_t entry) {
  // Slot 0 has three entries per set, so entry 1 of the arranged set is index 4; slot 1 has one
  // per set, so its entry has to be 0.
  const int32_t set = sound_remix() == 1 ? 1 : 0;
  return slot == 0 ? kSlot0Files[set * 3 + entry] : kSlot1Files[set + entry];
}

const uint8_t* snd_tone_record(int32_t slot, int32_t program, int32_t tone) {
  if (slot < 0 || slot > 1 || program < 0 || tone < 0 || bank_slots.bank_handle[slot] < 0) return nullptr;
  const size_t at = vab::kTones + size_t(program) * vab::kProgramBytes + size_t(tone) * vab::kToneBytes;
  if (at + vab::kToneBytes > bank_slots.header_bytes[slot]) return nullptr;
  return bank_slots.header[slot] + at;
}

bool snd_bank_file_blocks(const uint8_t* file, size_t size, size_t header_capacity, BankFileBlocks* out) {
  if (file == nullptr || size < 12) return false;
  const size_t length0 = pf::Le32(file), length1 = pf::Le32(file + 4);
  // Bounding the lengths by size first keeps the rounding from overflowing, and the 12 + rounded0
  // test must precede the subtraction that relies on it. A length0 of 10 rounds to 12 and puts
  // block 1 at 24; in a 100-byte file length1 may then be at most 76.
  if (length0 > size || length1 > size) return false;
  const size_t rounded0 = (length0 + 3) & ~size_t(3);
  if (12 + rounded0 > size || length1 > size - 12 - rounded0 || length1 > header_capacity) return false;
  *out = BankFileBlocks{12, length0, 12 + rounded0, length1};
  return true;
}

bool snd_bank_slot_fill(int32_t slot, const uint8_t* file, size_t size, int32_t kind) {
  SlotClear(slot);
  BankFileBlocks b;
  if (slot < 0 || slot > 1 || !snd_bank_file_blocks(file, size, kBankHeaderBytes, &b)) return false;
  std::memcpy(bank_slots.header[slot], file + b.block1, b.length1);
  const int32_t handle = snd_vab_open_head_damson(bank_slots.header[slot], uint32_t(b.length1), slot, kind);
  if (handle < 0) {
    SlotClear(slot);
    return false;
  }
  CommandRecord* records = slot == 0 ? bank_slots.records0 : bank_slots.records1;
  const size_t words = slot == 0 ? kSlot0Records : kSlot1Records;
  // Copies whole records and no more than the slot has: a length0 of 200 in slot 0 is 50 records,
  // cut to 32. After a shorter block the remaining records stay zero from SlotClear.
  std::memcpy(records, file + b.block0, std::min(b.length0 / 4, words) * 4);
  bank_slots.header_bytes[slot] = uint32_t(b.length1);
  bank_slots.bank_handle[slot] = int8_t(handle);
  return true;
}

int32_t snd_system_init() {
  const int32_t result = SoundInit();
  game_state.bank_mode = 1;
  snd_setting_clear();
  snd_service_reset();
  snd_voice_queue_clear();
  return result;
}

void snd_setup() { snd_output_mode_apply(); }

void snd_system_term() {
  SoundTerm();
  bank_slots.bank_handle[0] = bank_slots.bank_handle[1] = -1;
}

// 0 equals no wanted value, so the next apply of any kind loads its files.
void snd_setting_clear() { bank_setting[0] = bank_setting[1] = 0; }

void snd_bank0_apply() {
  SeStopAllVoices();
  if (bank_setting[1] != Wanted(1)) {
    bank_setting[1] = Wanted(1);
    LoadBank(1, 0);
  }
  snd_output_mode_apply();
  SeStopAllVoices();
  if (bank_setting[0] != Wanted(1)) {
    bank_setting[0] = Wanted(1);
    LoadBank(0, 0);
  }
  snd_output_mode_apply();
}

void snd_bank0_apply_fwd() { snd_bank0_apply(); }

void snd_bank1_apply() {
  SeStopAllVoices();
  if (bank_setting[0] != Wanted(2)) {
    bank_setting[0] = Wanted(2);
    LoadBank(0, 1);
  }
  snd_output_mode_apply();
}

void snd_bank1_apply_fwd() { snd_bank1_apply(); }

void snd_banks_common_load() {
  SeStopAllVoices();
  if (bank_setting[1] != kCommonBanks) {
    bank_setting[0] = bank_setting[1] = kCommonBanks;
    LoadSequence();
    LoadBank(0, 2);
  }
  snd_output_mode_apply();
}

// Slot 1's setting is handled first because those calls can also load slot 0, and the select bank
// must go over it: {18, 17} loads the combat files, then select into slot 0. The set comes from
// the current option, not from kept. kept must be a copy, since these calls write bank_setting.
void snd_banks_restore(const uint8_t (&kept)[2]) {
  if (kept[1] == kCommonBanks) snd_banks_common_load();
  else if ((kept[1] & 15) == 1) snd_bank0_apply();
  if ((kept[0] & 15) == 2) snd_bank1_apply();
}

void snd_output_mode_apply() {
  uint8_t& mono = sound_mono();
  mono = mono != 0 ? 1 : 0;
  stream_state.stereo = mono != 0 ? 0 : 1;
  xa_volume_set(stream_state.volume);
  snd_volume_apply();
}

void snd_volume_apply() {
  if (game_settings.sound_level > 8) game_settings.sound_level = 8;
}

int32_t snd_level_value() {
  snd_volume_apply();
  // The clamp keeps the index within the nine levels: 4 gives 64, and 12 is cut to 8 and gives
  // 127.
  return kLevels[game_settings.sound_level];
}
