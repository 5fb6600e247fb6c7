// The stage loaders and their sound banks (stage_load.h).
#include "titles/cedar/flow/stage_load.h"

#include <cstdio>
#include <cstring>

#include "shell/system/debug_print.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/ot_draw.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/console/stream_audio.h"
#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/graphics/lz.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"
#include "titles/cedar/stage/layers.h"

int32_t cedar_final_form = 0;

namespace {

constexpr int32_t kNone = 255;

void Tell(const char* line) {
  if (cedar_screen_assets_observer != nullptr) cedar_screen_assets_observer(line);
}

void Close(int k) {
  if (cedar_bank_slots[k] == kNone) return;
  cedar_snd_bank_close(cedar_bank_slots[k]);
  cedar_bank_slots[k] = kNone;
}

// Bank k from `header` at sound-memory `address` with its voice base; a
// refused open leaves the slot without a bank.
void Open(int k, const uint8_t* header, uint8_t voice_base, uint32_t address) {
  const int slot = cedar_snd_bank_open(header);
  cedar_snd_bank_select[k] = voice_base;
  if (slot < 0) {
    DebugPrint("cedar_stage_sound_banks: no bank slot is free for bank %d; it stays without one\n", k);
    cedar_bank_slots[k] = kNone;
    return;
  }
  cedar_bank_slots[k] = slot;
  cedar_snd_bank_set_addr(address, slot);
}

constexpr uint32_t kBankHeaderBytes = kWrStageBankData - kWrStageBank;

uint8_t* Image(uint32_t offset) { return cedar_image() + offset; }

[[noreturn]] void Damaged(uint32_t number, const char* reason) {
  char path[64];
  cedar_numbered_path(path, sizeof path, int32_t(number));
  char text[160];
  std::snprintf(text, sizeof text, "is damaged: %s", reason);
  cedar_disc_fault(path, text);
}

void WaitForQueue() {
  while (cedar_cdq_busy_stub(48) != 0) cedar_frame_wait_stub(0);
}

// Range [a, b) of numbered file a to image offset `to`; the bytes the file
// held of it (0 for an empty range, which reads nothing).
uint32_t ReadRange(uint32_t a, uint32_t b, uint8_t* to) {
  if (b <= a) return 0;
  char line[48];
  std::snprintf(line, sizeof line, "read %u: %u sectors", unsigned(a), unsigned(b - a));
  Tell(line);
  return cedar_disc_read_numbered_filled(to, int32_t(b - a), int32_t(a));
}

// A step file's sectors into the load buffer.
void ReadStep(const CedarStepFile& step) {
  for (const CedarDiscRow& row : kCedarDiscNameTable) {
    if (std::strcmp(row.name, step.name) != 0) continue;
    char line[48];
    std::snprintf(line, sizeof line, "step %s: %u sectors", step.name, unsigned(step.sectors));
    Tell(line);
    cedar_disc_read_file(cedar_load_buffer, int32_t(step.sectors), row.position);
    return;
  }
}

// The step file's layer areas from the load buffer into their places
// (stage/layers.h), once the stage bank there was opened: its bytes are
// free then. A file whose areas do not hold together is a damaged disc
// file, reported with its name, and the run ends.
void CopyAreas(const CedarStepFile& step) {
  Tell("copy the layer areas");
  cedar_load_buffer_areas_copy(step.name, step.sectors * kCdSectorBytes);
}

// Unpacks the block of numbered file `number` (`held` bytes at `from`, its
// lead word skipped) into `room` bytes at image offset `to`, which must
// come to at least `need`; the bytes it unpacked.
uint32_t Unpack(uint32_t number, const uint8_t* from, uint32_t held, uint32_t to, uint32_t room, uint32_t need) {
  char line[48];
  std::snprintf(line, sizeof line, "unpack %u to 0x%x", unsigned(number), unsigned(to));
  Tell(line);
  if (const char* why = cedar_screen_unpack(from, held, Image(to), room, need)) Damaged(number, why);
  return cedar_lz_size(from + 4, held - 4);
}

void Upload(int k, const uint8_t* pixels) {
  const int16_t* r = kCedarStageImageRect[k];
  char line[48];
  std::snprintf(line, sizeof line, "image %d %d %d %d", r[0], r[1], r[2], r[3]);
  Tell(line);
  cedar_vram_load_image(reinterpret_cast<const uint16_t*>(pixels), r);
}

}  // namespace

void cedar_stage_records_copy(int32_t number, const uint8_t* file, uint32_t held) {
  Unpack(uint32_t(number), file, held, kCedarStageUnpackArea, kCedarStageUnpackRoom, kCedarRowSoundNeed);
  Tell("copy 4736 records");
  std::memcpy(Image(kCedarWorkRam + kWrStageBankData), Image(kCedarStageUnpackArea + kBankHeaderBytes), kCedarRowSoundBytes);
}

void cedar_stage_load(int32_t code) {
  WaitForQueue();
  cedar_snd_call_stub(1);
  if (gfx_field_query() == 0) {
    cedar_frame_wait_stub(0);
    gfx_put_envs();
  }
  gpu_set_disp_mask(0);
  const int n = code & 0xf;
  const int variant = (code >> 4) & 1;
  clut_set_gamma_for_scene(n, variant);
  set_w(cedar_cpu.d0, 0);
  cedar_clear_layers();
  if (n >= kCedarStageRecords - 1) {
    DebugPrint("cedar_stage_load: stage data set %d is past the table; nothing is loaded\n", n);
    return;
  }
  const uint32_t* f = kCedarStageRecord[n];
  for (int k = 0; k < 2; ++k) {
    const uint32_t a = f[(variant ? 6 : 3) + k], b = f[(variant ? 6 : 3) + k + 1];
    const uint32_t held = ReadRange(a, b, cedar_load_buffer);
    WaitForQueue();
    if (held == 0) continue;
    Unpack(a, cedar_load_buffer, held, kCedarStageUnpackArea, kCedarStageUnpackRoom, kCedarStageImageBytes);
    Upload(k, Image(kCedarStageUnpackArea));
  }
  const uint32_t sound = ReadRange(f[0], f[1], Image(kCedarStageUnpackArea));
  ReadStep(kCedarStepFile[n]);
  WaitForQueue();
  if (sound != 0) {
    const uint32_t size =
        Unpack(f[0], Image(kCedarStageUnpackArea), sound, kCedarWorkRam + kWrStageBank, kCedarStageBankRoom, 0);
    if (const char* why = cedar_snd_bank_fault(Image(kCedarWorkRam + kWrStageBank), size)) Damaged(f[0], why);
  }
  cedar_voice_key_off_mask(0, 0xf00000);
  cedar_stage_sound_banks(n == 9 ? 1 : 0, 10 * (n + 1));
  CopyAreas(kCedarStepFile[n]);
  cedar_gfx_set_select();
  cedar_gfx_stream_reset();
  WaitForQueue();
  cedar_music_pause(0);
  cedar_display_blank_count = 6;
  cedar_gfx_preload_b();
  cedar_gfx_preload_a();
}

void cedar_stage_load_row(int32_t row) {
  if (row < 0 || row >= kCedarStageAssetRows) {
    DebugPrint("cedar_stage_load_row: row %d is past the table; nothing is loaded\n", int(row));
    return;
  }
  const CedarStageAssetRow& r = kCedarStageAssetRow[row];
  cedar_snd_call_stub(1);
  ReadStep(r.step);
  set_w(cedar_cpu.d0, 0);
  cedar_clear_layers();
  for (int k = 0; k < 2; ++k) {
    // Uncompressed: what the file does not hold reads as zeros.
    ReadRange(cedar_asset_row_boundary(2 * row + k), cedar_asset_row_boundary(2 * row + k + 1), Image(kCedarRowReadArea));
    Upload(k, Image(kCedarRowReadArea));
  }
  const uint32_t* f = kCedarStageRecord[r.index];
  const uint32_t held = ReadRange(f[0], f[1], Image(kCedarRowReadArea));
  WaitForQueue();
  cedar_stage_records_copy(int32_t(f[0]), Image(kCedarRowReadArea), held);
  // The records lie where the layers' areas do (the bank header before
  // them stays): the step file's areas go over them.
  CopyAreas(r.step);
  cedar_music_pause(0);
  cedar_display_blank_count = 6;
}

void cedar_stage_sound_banks(int32_t final_form, int32_t v) {
  for (uint32_t i = 0; i < 8; ++i) wr32(cedar_wram(kWrVoiceState + 4 * i), 0xffffffffu);
  const uint8_t* stage_bank = cedar_image() + kCedarWorkRam + kWrStageBank;
  if (final_form == 0) {
    if (cedar_final_form != 0) {
      Close(0);
      Open(0, kCedarBankHeader.data(), 9, kCedarBankAddrStandard);
    }
    Close(1);
    Close(2);
    const int set = v / 10 - 1;
    Open(1, stage_bank, uint8_t(set >= 0 && set < kCedarStageRecords ? kCedarStageVoiceBase[set] : -1),
         kCedarBankAddrStage);
  } else {
    for (int k = 0; k < 3; ++k) Close(k);
    // The final stage's sound data into sound memory.
    const uint32_t first = kCedarFixedSector[1], sectors = kCedarFixedSector[2] - first;
    char line[48];
    std::snprintf(line, sizeof line, "read %u: %u sectors", unsigned(first), unsigned(sectors));
    Tell(line);
    uint8_t* data = cedar_image() + kCedarUnpackArea;
    const uint32_t held = cedar_disc_read_numbered_filled(data, int32_t(sectors), int32_t(first));
    cedar_spu_addr_stub(kCedarBankAddrFinal[0]);
    cedar_spu_write_stub(data, held);
    cedar_spu_wait_stub();
    const uint8_t* headers[3] = {kCedarEffectBankHeader.data(), stage_bank, kCedarFinalMusicBankHeader.data()};
    for (int k = 0; k < 3; ++k) Open(k, headers[k], kCedarFinalVoiceBase[k], kCedarBankAddrFinal[k]);
  }
  cedar_final_form = final_form;
}
