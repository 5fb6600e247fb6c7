// CEDAR's stage data files as the stage loaders unpack them: the first
// byte picks the file (0 a set's packed background image, 1 a set's packed
// sound data into the stage bank, 2 an asset row's sound data, whose
// records are copied), the rest is the file. Each unpacks into a buffer of
// exactly its area's room, asking for what its step needs; an accepted
// file must have given at least that many bytes and no more than the
// room, and a stage bank that unpacked is checked before it could be
// opened.
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/graphics/lz.h"
#include "titles/cedar/screens/front_screens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t kind = uint8_t(in.U8() % 3);
  fuzz::ModuleCopy file(in.rest(), in.left());
  const uint32_t room = kind == 1 ? kCedarStageBankRoom : kCedarStageUnpackRoom;
  const uint32_t need = kind == 0 ? kCedarStageImageBytes : kind == 2 ? kCedarRowSoundNeed : 0u;
  auto* out = static_cast<uint8_t*>(pf::ArenaAlloc(room));
  const uint32_t bytes = uint32_t(file.size());
  if (cedar_screen_unpack(file.data(), bytes, out, room, need) == nullptr) {
    const uint32_t unpacked = cedar_lz_size(file.data() + 4, bytes - 4);
    if (unpacked < need || unpacked > room) std::abort();
    if (kind == 1) (void)cedar_snd_bank_fault(out, unpacked);
  }
  pf::ArenaFree(out);
  return 0;
}
