// DAMSON's sound bank files: a slot byte, then a bank file's bytes as a load
// reads them into its buffer. A file is taken whole or refused whole: taken,
// its header lies inside the slot's area and every tone record the command
// processor reads lies inside the registered header; refused, the slot holds
// no records, no header and no registration.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size - 1 > kSoundLoadBytes) return 0;
  const int32_t slot = data[0] & 1;
  const std::vector<uint8_t> file(data + 1, data + size);
  snd_banks_reset();
  const bool taken = snd_bank_slot_fill(slot, file.data(), file.size(), slot == 0 ? 5 : 6);
  Check(bank_slots.header_bytes[slot] <= kBankHeaderBytes);
  if (!taken) {
    Check(bank_slots.bank_handle[slot] == -1 && bank_slots.header_bytes[slot] == 0);
    return 0;
  }
  const CommandRecord* records = slot == 0 ? bank_slots.records0 : bank_slots.records1;
  const int32_t count = slot == 0 ? kSlot0Records : kSlot1Records;
  for (int32_t n = 0; n < count; ++n) {
    if (const uint8_t* tone = snd_tone_record(slot, records[n].program, records[n].tone)) {
      Check(tone >= bank_slots.header[slot] && tone + 32 <= bank_slots.header[slot] + bank_slots.header_bytes[slot]);
    }
  }
  return 0;
}
