// CEDAR's sound-bank headers ("SNTp"): the check of the header and its
// tables against the data, then, for a bank that passes, every tone of it
// played through each effect-bank selector, which reads the tone entries
// and the sample offset table.
#include <cstdint>

#include "fuzz/fuzz.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/console/console_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDiagnosticSink([](const char*) {});
  fuzz::ModuleCopy bank(data, size);
  if (cedar_snd_bank_fault(bank.data(), bank.size()) != nullptr) return 0;
  cedar_snd_init();
  const int slot = cedar_snd_bank_open(bank.data());
  if (slot < 0) return 0;
  const uint16_t tones = uint16_t(bank.data()[8] | bank.data()[9] << 8);
  for (uint8_t selector = 0; selector < 11; ++selector) {
    cedar_snd_channel = selector;
    cedar_gfx_current_set = selector == 10 ? kCedarToneEffectSet : 0;
    for (int32_t tone = 0; tone <= tones; ++tone) cedar_snd_note_start(20, slot, tone, 60, 0, 100, 50);
  }
  cedar_snd_bank_close(slot);
  return 0;
}
