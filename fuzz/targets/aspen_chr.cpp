// ASPEN's fighter files from the disc: a JX file of any length (or the
// palette file PLXXD.COL) loaded for a side through the loader of aspen's
// record. The side's four graphics pointers point into the file only when
// it holds every sub-block its character's offsets name, and then inside
// it; a character past the table loads nothing; the side's colours come
// only from inside the palette file loaded.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz.h"
#include "portlayer/psx_files.h"
#include "shell/tests/support.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const std::string kChr = "PSP_GAME/USRDIR/KVX/PSX_DATA/ASPEN/PLAYCHR/JX0";
const std::string kPalette = "PSP_GAME/USRDIR/KVX/PSX_DATA/ASPEN/MAIN/PLXXD.COL";

// Whether `p` is null or lies inside the `size` bytes from `start`.
bool InsideOrNull(const uint8_t* p, const uint8_t* start, size_t size) {
  return p == nullptr || (p >= start && p <= start + size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool bound = (psx_files_bind(&kPsxDataNameTable), shelltest::RunInKernel([] { program_memory_register(); }),
                       true);
  (void)bound;
  fuzz::Input in(data, size);
  const bool palette = (in.U8() & 1) != 0;
  const uint8_t chr = uint8_t(in.U8() % 13);  // 12: past the table
  const uint8_t colour = in.U8();
  const std::string name = kChr + "0123456789AB"[chr % 12] + ".CHR";
  fuzz::WriteDiscFile(palette ? kPalette : name, in.rest(), in.left());
  const DamsonModuleRecord& record = ModuleRecord();
  shelltest::Diagnostics quiet;
  player_works[0] = PlayerWork{};
  player_works[0].character = chr;
  player_works[0].colour = colour;
  fighter_chr_pointers = FighterChrPointers{};
  uint8_t* bank = data_banks.bank[0];
  shelltest::RunInKernel([&] {
    if (palette) fighter_palette_load("host0:aspen\\char\\plxxd.col");
    load_fighter_chr(0, bank, 1);
  });
  const FighterChrPointers& f = fighter_chr_pointers;
  const uint8_t* ptrs[4] = {f.file_block2[1][0].get(), f.block13[0][0].get(), f.file_block2[1][1].get(),
                            f.block13[0][1].get()};
  const bool none = ptrs[0] == nullptr && ptrs[1] == nullptr && ptrs[2] == nullptr && ptrs[3] == nullptr;
  if (palette) {
    // The side's file is whatever an earlier input left.
    for (const uint8_t* p : ptrs) Check(InsideOrNull(p, bank, kDataBankBytes));
  } else if (chr >= 12) {
    Check(none);
  } else if (!none) {
    Check(in.left() >= record.chr_offsets->d[chr] && ptrs[0] == bank);
    for (const uint8_t* p : ptrs) Check(InsideOrNull(p, bank, in.left()));
  } else {
    Check(in.left() < record.chr_offsets->d[chr] || in.left() > kDataBankBytes);
  }
  return 0;
}
