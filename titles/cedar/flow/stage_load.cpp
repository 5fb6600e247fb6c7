// The stage loaders' sound banks (stage_load.h).
#include "titles/cedar/flow/stage_load.h"

#include <cstdio>

#include "shell/system/debug_print.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "titles/cedar/sound/sound_dispatch.h"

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

}  // namespace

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
