// CEDAR's screen asset files as the loaders unpack them: the first byte
// picks the file (0 a packed screen image, 1 a stage set's packed sound
// data, as the next loop and the rows copy its records, 2 the screens' packed bank header, 3 the packed picture strip),
// the rest is the file. Each unpacks into a buffer of exactly its area's
// room, asking for what its step needs; an accepted file must have given
// at least that many bytes, and a bank header that unpacked is checked
// before it could be opened.
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/graphics/lz.h"
#include "titles/cedar/screens/front_screens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t kind = in.U8() & 3;
  fuzz::ModuleCopy file(in.rest(), in.left());
  const uint32_t room = kind == 2 ? kCedarBankHeaderRoom : kCedarUnpackRoom;
  const uint32_t need = kind == 0 ? 256u * 512u * 2u : kind == 1 ? kWrStageBankData - kWrStageBank + kCedarRowSoundBytes : 0u;
  auto* out = static_cast<uint8_t*>(pf::ArenaAlloc(room));
  const uint32_t bytes = uint32_t(file.size());
  if (cedar_screen_unpack(file.data(), bytes, out, room, need) == nullptr) {
    const uint32_t unpacked = cedar_lz_size(file.data() + 4, bytes - 4);
    if (unpacked < need || unpacked > room) std::abort();
    if (kind == 2) (void)cedar_snd_bank_fault(out, unpacked);
  }
  pf::ArenaFree(out);
  return 0;
}
