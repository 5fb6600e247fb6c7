/*
 * Loads a title's files into the buffers its file table names and unpacks the packed ones. A load
 * goes from the table entry through a whole-file read to the decoder, and the entry keeps the
 * sizes that result. A non-zero loaded size marks the file as present, so later calls skip the
 * disc and only unpack again. The table is borrowed from the title and written to.
 */
#include "portlayer/sld_files.h"

#include "portlayer/psx_files.h"
#include "shell/system/debug_print.h"

namespace {

FileTableEntry* g_entries = nullptr;
int32_t g_count = 0;

}  // namespace

// Example token: 0x12, 0x34 gives distance 1 x 256 + 52 = 308 and length 2 + 3 = 5.
uint8_t* sld_decode(const uint8_t* source, int32_t count, uint8_t* destination, size_t capacity, SldStop* stop) {
  uint8_t* out = destination;
  const uint8_t* in = source;
  const uint8_t* const end = count > 0 ? source + count : source;
  const uint8_t* const limit = destination + capacity;
  SldStop why = SldStop::kDone;
  while (why == SldStop::kDone && in < end) {
    const uint8_t flags = *in++;
    for (int bit = 7; bit >= 0; --bit) {
      if (flags & (1u << bit)) {
        // Leaves only the bit loop; the outer loop then ends as well, with kDone. Unused flag bits
        // in the last group are therefore no error.
        if (in >= end) break;
        if (out >= limit) {
          why = SldStop::kFull;
          break;
        }
        *out++ = *in++;
        continue;
      }
      // A lone last byte cannot form a token: it is dropped and counts as the input's end.
      if (end - in < 2) {
        in = end;
        break;
      }
      const uint8_t b1 = in[0], b2 = in[1];
      in += 2;
      const size_t distance = size_t(b1 >> 4) * 256 + b2;
      const int32_t length = (b1 & 0x0F) + 3;
      if (distance == 0 || distance > size_t(out - destination)) {
        why = SldStop::kBadDistance;
        break;
      }
      // Source and destination may overlap, so a block copy would not do: distance 1 with length 5
      // repeats the last byte five times.
      for (int32_t k = 0; k < length; ++k, ++out) {
        if (out >= limit) {
          why = SldStop::kFull;
          break;
        }
        *out = out[-ptrdiff_t(distance)];
      }
      // The break in the copy loop left only that loop; this one leaves the group.
      if (why != SldStop::kDone) break;
    }
  }
  if (why == SldStop::kFull) {
    FaultPrint("SLD data: the unpacked bytes pass the destination's %zu bytes; unpacking stopped there\n", capacity);
  } else if (why == SldStop::kBadDistance) {
    // The token has been consumed by now, hence the - 2 to name its first byte.
    FaultPrint("SLD data: a copy token at packed byte %td reaches before the unpacked data (after %td bytes); "
               "unpacking stopped\n",
               (in - source) - 2, out - destination);
  }
  if (stop != nullptr) *stop = why;
  return out;
}

void file_table_bind(FileTableEntry* entries, int32_t count) {
  g_entries = entries;
  g_count = entries != nullptr ? count : 0;
}

int32_t sld_read_whole_file(const char* path, uint8_t* buffer, int32_t capacity) {
  const int32_t handle = psx_file_open_path(path, 0);
  if (handle < 0) {
    FaultPrint("%s: cannot be opened (error %d); not loaded\n", path != nullptr ? path : "(no path)", int(handle));
    return 0;
  }
  // The end position is the size; without the seek back the read would start at the end. A
  // negative size matches neither branch below and gives 0.
  const int32_t size = psx_file_seek(handle, 0, 2);
  psx_file_seek(handle, 0, 0);
  int32_t read = 0;
  if (size > capacity) {
    FaultPrint("%s: %d bytes do not fit its %d-byte buffer; not loaded\n", path, int(size), int(capacity));
  } else if (size > 0) {
    read = psx_file_read(handle, buffer, size);
    if (read < 0) read = 0;
  }
  psx_file_close(handle);
  return read;
}

void load_file_entry(int32_t index, int32_t decode) {
  if (index < 0 || index >= g_count) {
    FaultPrint("file table: no entry %d; nothing loaded\n", int(index));
    return;
  }
  FileTableEntry& e = g_entries[index];
  if (e.loaded_size == 0) e.loaded_size = sld_read_whole_file(e.path, e.load_buffer, e.load_capacity);
  if (decode == 0 || e.decode_destination == nullptr) return;
  // After a failed load the size is 0, so nothing is written and decoded_size becomes 0.
  const uint8_t* end = sld_decode(e.load_buffer, e.loaded_size, e.decode_destination, size_t(e.decode_capacity));
  e.decoded_size = int32_t(end - e.decode_destination);
}
