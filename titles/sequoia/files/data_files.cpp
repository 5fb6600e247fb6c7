/*
 * Reads numbered files of the running program's table into memory the caller owns. The length is
 * settled and checked against the capacity before a byte is written; then the read goes piece by
 * piece until that length is reached. An opened handle is closed on success and on each refusal.
 */
#include "titles/sequoia/files/data_files.h"

#include "platform/kern.h"
#include "portlayer/psx_files.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/module_record.h"

namespace {

constexpr int32_t kSectorBytes = 2048;
constexpr int32_t kReadPiece = 65535;
constexpr int kExitMissingFile = 1;

}  // namespace

int32_t sequoia_read_data_file(int32_t n, void* destination, int32_t start_sector, int32_t length, int32_t capacity) {
  if (n < 0 || n >= kSequoiaModule.data_file_count) return -1;
  const char* path = kSequoiaModule.data_files[n];
  const int32_t h = psx_file_open_path(path, 0);
  if (h < 0 && !kSequoiaModule.missing_file_stops) return kDataFileSkipped;
  if (h < 0) {
    // The open names the path and its error; the game has no screen for it.
    FaultPrint("SEQUOIA: %s is missing; the game cannot go on without it\n", path);
    pf::kern::StopRunFromThread(kExitMissingFile);
  }
  // Seeking to the end yields the size but moves the position, so the seek to the start below is
  // needed even for sector 0.
  if (length <= 0) length = psx_file_seek(h, 0, 2);
  const int64_t start = int64_t(start_sector) * kSectorBytes;
  if (length > capacity || start_sector < 0) {
    FaultPrint("%s: %d bytes from byte %lld, more than the %d bytes its buffer holds; it is left out\n", path,
               int(length), static_cast<long long>(start), int(capacity));
    psx_file_close(h);
    return -1;
  }
  psx_file_seek(h, int32_t(start), 0);
  auto* out = static_cast<uint8_t*>(destination);
  int32_t done = 0;
  while (done < length) {
    const int32_t piece = length - done < kReadPiece ? length - done : kReadPiece;
    const int32_t got = psx_file_read(h, out + done, piece);
    // Zero counts as failure too; otherwise a file that ends early would loop forever.
    if (got <= 0) {
      FaultPrint("%s: the read ends after %d of its %d bytes; it is left out\n", path, int(done), int(length));
      psx_file_close(h);
      return -1;
    }
    done += got;
  }
  psx_file_close(h);
  return done;
}
