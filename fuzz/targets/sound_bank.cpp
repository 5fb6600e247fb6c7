// Sound-bank headers of the port titles: registered in both forms, then
// notes keyed on for the programs and tones the input names, as the game's
// sound requests key them (the shell's effect calls are left to refuse what
// they must; no sound runs).
#include <cstdint>

#include "fuzz/fuzz.h"
#include "portlayer/sound_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ModuleCopy bank(data, size);
  snd_banks_reset();
  const uint8_t tail = size != 0 ? data[size - 1] : 0;
  snd_set_mono(tail & 1);
  snd_vab_open_head_damson(bank.data(), uint32_t(size), 1, tail & 7);
  for (int32_t program = 0; program < 130; program += 3) {
    for (int32_t tone = -1; tone <= 16; tone += 4) {
      snd_key_on_damson(program & 3, 1, program, tone, 60, 0, 127, tail);
    }
  }
  snd_vab_open_head(bank.data(), uint32_t(size));
  for (int32_t program = 0; program < 8; ++program) snd_key_on(0, 0, program, program, 60, 0, tail, 127);
  snd_banks_reset();
  return 0;
}
