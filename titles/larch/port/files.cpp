/*
 * Takes packed images out of the loaded character file and puts them on texture pages. Both data
 * files share larch_data_area through the bound file table, whose loaded_size tells
 * larch_unpack_entry how far it may read, so the character file has to be loaded before a bank or
 * block is asked for. Each unpacking overwrites larch_work_buffer, so its contents last only until
 * the next one.
 */
#include "titles/larch/port/files.h"

#include <cstdio>
#include <cstring>

#include "portlayer/port_screen.h"
#include "shell/system/debug_print.h"

uint8_t larch_data_area[larchdisc::kDataAreaBytes];
uint8_t larch_work_buffer[larchdisc::kWorkBytes];
int16_t larch_loaded_bank = 0;

namespace {

using larchdisc::kCharsAt;
using larchdisc::kDataAreaBytes;

// Neither is packed as a whole: each is read straight into its place, the
// sound file into the whole area (the character file then lies over its
// tail), the character file into what follows the sound file's part.
FileTableEntry g_table[2] = {
    {larchdisc::kSoundPath, nullptr, larch_data_area, 0, int32_t(kDataAreaBytes), 0, 0},
    {larchdisc::kCharsPath, nullptr, larch_data_area + kCharsAt, 0, int32_t(kDataAreaBytes - kCharsAt), 0, 0},
};
LarchFileCounts g_counts;

}  // namespace

FileTableEntry* larch_file_table() { return g_table; }
void larch_files_bind() { file_table_bind(g_table, 2); }

int32_t larch_read_file(const char* path, uint8_t* buffer, int32_t capacity) {
  return sld_read_whole_file(path, buffer, capacity);
}

int32_t larch_unpack_entry(const larchdisc::PackedEntry& entry, int32_t page, int32_t dx, int32_t dy,
                           const char* what) {
  // A zero or negative size counts as nothing loaded, which makes the test below refuse an entry
  // with any length.
  const uint32_t loaded = uint32_t(g_table[1].loaded_size > 0 ? g_table[1].loaded_size : 0);
  // Written as a subtraction because offset + length could wrap. The offset is tested first, so
  // loaded - offset can't go below 0: with 1000 bytes loaded, offset 900 and length 200, 200 is
  // over the 100 left and the entry is refused.
  if (entry.offset > loaded || entry.length > loaded - entry.offset) {
    FaultPrint("LARCH: %s: %s lies past the %u bytes loaded (0x%X + %u); not unpacked\n", larchdisc::kCharsPath, what,
               unsigned(loaded), unsigned(entry.offset), unsigned(entry.length));
    return 0;
  }
  const uint8_t* packed = larch_data_area + kCharsAt + entry.offset;
  // The returned end bounds the image walk, so bytes left in the buffer by an earlier entry aren't
  // read as images.
  const uint8_t* end = sld_decode(packed, int32_t(entry.length), larch_work_buffer, sizeof larch_work_buffer);
  ++g_counts.unpacked;
  const uint8_t* at = larch_work_buffer;
  int32_t uploaded = 0;
  for (int32_t k = 0; k < entry.images; ++k) {
    const char* why = nullptr;
    // Image k goes to page + k, and the returned pointer is where the next image starts.
    const uint8_t* next = tim_load_at_tpage(at, size_t(end - at), page + k, dx, dy, &why);
    if (next == nullptr) {
      FaultPrint("LARCH: %s: %s, image %d of %d: %s; the rest not uploaded\n", larchdisc::kCharsPath, what, int(k + 1),
                 int(entry.images), why != nullptr ? why : "");
      // A bad image gives no place to continue from; those before it stay uploaded and are
      // counted.
      break;
    }
    ++uploaded;
    at = next;
  }
  g_counts.uploaded += uploaded;
  return uploaded;
}

void larch_load_stage_bank(int32_t n) {
  if (n < 0 || n >= larchdisc::kBanks) {
    FaultPrint("LARCH: no stage bank %d (0-10); nothing loaded\n", int(n));
    return;
  }
  // Bank 0 passes this test even when it is the loaded one, so it is uploaded again on each
  // request.
  if (n != 0 && n == larch_loaded_bank) return;
  char what[16];
  std::snprintf(what, sizeof what, "bank %d", int(n));
  larch_unpack_entry(larchdisc::kBankTable[n], n == 0 ? larchdisc::kBankZeroPage : larchdisc::kStageBankPage,
                     larchdisc::kBankDx, larchdisc::kBankDy, what);
  larch_loaded_bank = int16_t(n);
}

const LarchFileCounts& larch_file_counts() { return g_counts; }

void ResetLarchFilesForTests() {
  // With the sizes at 0, entries are refused until the files are loaded again.
  for (FileTableEntry& e : g_table) e.loaded_size = e.decoded_size = 0;
  larch_loaded_bank = 0;
  g_counts = LarchFileCounts{};
}
