// The later port titles' data files, read whole into static buffers, and
// their graphics files' LZ packing (SLD).
//
// An SLD file is groups of a flag byte (read from bit 7 down) and eight
// items: a set bit is one literal byte, a clear bit a token b1, b2 that
// copies (b1 & 0x0F) + 3 bytes from (b1 >> 4) x 256 + b2 bytes back, one
// byte at a time. The file has no header and no end mark: its byte count
// bounds the decoding.
//
// A title's file table names each file with its load buffer and, for a
// packed file, the buffer it unpacks into. The buffers' sizes bound what is
// read and written: a file longer than its load buffer is refused whole, and
// the unpacking stops at the end of its destination.
#pragma once

#include <cstddef>
#include <cstdint>

// Why a decoding stopped before its input ran out.
enum class SldStop : uint8_t {
  kDone,        // the input ran out
  kFull,        // the destination's capacity was reached
  kBadDistance, // a token of distance 0, or reaching before the destination's start
};

// Unpacks `count` bytes at `source` into `destination`, writing at most
// `capacity` bytes; the position after the last byte written. A stop other
// than the input's end is reported (and told in `stop`).
uint8_t* sld_decode(const uint8_t* source, int32_t count, uint8_t* destination, size_t capacity,
                    SldStop* stop = nullptr);

struct FileTableEntry {
  const char* path;              // the file's full path on the disc
  uint8_t* decode_destination;   // null for a file that is never unpacked
  uint8_t* load_buffer;
  int32_t loaded_size;           // 0 until a read returned bytes
  int32_t load_capacity;         // the load buffer's bytes
  int32_t decode_capacity;       // the destination's bytes
  int32_t decoded_size;          // what the last unpacking wrote
};

// The title's table (null: none; every load is refused).
void file_table_bind(FileTableEntry* entries, int32_t count);

// Reads the entry's file unless it has been read (a read that returned 0
// is tried again next time), then, with `decode`, unpacks it anew.
void load_file_entry(int32_t index, int32_t decode);

// Reads the file at `path` whole into `buffer` when it fits `capacity`
// bytes; the byte count read, 0 when it cannot be opened, is empty or is too
// long (reported with the path and the reason or both sizes).
int32_t sld_read_whole_file(const char* path, uint8_t* buffer, int32_t capacity);
