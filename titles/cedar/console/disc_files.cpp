/*
 * Serves the program's disc reads from whole files held in memory, so a read is a copy that is
 * complete on return. A position is looked up in the name table; buffered rows are loaded once and
 * kept, while numbered files share sixteen slots that are replaced in turn. Both kinds load
 * through LoadWhole, which uses the data-file functions further down. Each copy also notes its
 * destination and file name, so that a later image load from that memory can name its source. A
 * load that fails during a read ends the run through cedar_disc_fault; a prefetch ignores the
 * failure.
 */
#include "titles/cedar/console/disc_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/io.h"
#include "platform/kern.h"
#include "platform/ptr32.h"
#include "portlayer/tim_chain.h"
#include "portlayer/vram.h"
#include "shell/files/stream_file.h"
#include "shell/graphics/loading_screen.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_stubs.h"

// The order matters: kCedarNumberedRow is the index of CZQ_PAL.DAT, so a row added or removed
// before it has to move that constant too. That row is marked unbuffered because its data comes
// from the numbered slots. Position bytes are BCD, so 0x24 stands for 24.
const CedarDiscRow kCedarDiscNameTable[kCedarDiscRows] = {
    {{0x00, 0x02, 0x24, 0}, "SYSTEM.CNF", false},   {{0x00, 0x02, 0x25, 0}, "QRTE_531.07", false},
    {{0x00, 0x03, 0x36, 0}, "LOGO.STR", false},     {{0x00, 0x18, 0x61, 0}, "LOGO2.STR", false},
    {{0x00, 0x52, 0x13, 0}, "MGARNER.DAT", false},  {{0x01, 0x04, 0x08, 0}, "TIL2.TIM", false},
    {{0x01, 0x11, 0x69, 0}, "TIL3.TIM", false},     {{0x01, 0x13, 0x03, 0}, "TIL4.TIM", false},
    {{0x01, 0x15, 0x45, 0}, "TIL6.TIM", false},     {{0x01, 0x24, 0x34, 0}, "ART.DAT", false},
    {{0x01, 0x31, 0x38, 0}, "TIPS.DAT", false},     {{0x02, 0x04, 0x35, 0}, "PROFILE.DAT", false},
    {{0x02, 0x12, 0x15, 0}, "ETC.DAT", false},      {{0x02, 0x24, 0x24, 0}, "ALLGIL.BIN", false},
    {{0x02, 0x24, 0x30, 0}, "FNT816.TIM", true},    {{0x02, 0x24, 0x37, 0}, "FNT816_2.TIM", false},
    {{0x02, 0x24, 0x44, 0}, "ZUKAN1.TIM", false},   {{0x02, 0x25, 0x07, 0}, "ZUKAN2.TIM", false},
    {{0x02, 0x25, 0x45, 0}, "ZUKAN3.TIM", false},   {{0x02, 0x26, 0x08, 0}, "ILEX.DAT", false},
    {{0x02, 0x37, 0x66, 0}, "CZQ_PAL.DAT", false},  {{0x04, 0x11, 0x35, 0}, "QV2_BGM.STM", false},
    {{0x05, 0x10, 0x56, 0}, "NUTMEG_P.BIN", false}, {{0x05, 0x33, 0x07, 0}, "STEP00.BIN", false},
    {{0x05, 0x34, 0x35, 0}, "STEP10.BIN", false},   {{0x05, 0x36, 0x73, 0}, "STEP20.BIN", false},
    {{0x05, 0x42, 0x56, 0}, "STEP21.BIN", true},    {{0x05, 0x43, 0x05, 0}, "STEP22.BIN", true},
    {{0x05, 0x43, 0x54, 0}, "STEP23.BIN", true},    {{0x05, 0x44, 0x09, 0}, "STEP24.BIN", true},
    {{0x05, 0x44, 0x41, 0}, "STEP25.BIN", true},    {{0x05, 0x45, 0x26, 0}, "STEP26.BIN", true},
    {{0x05, 0x46, 0x11, 0}, "STEP30.BIN", false},   {{0x05, 0x51, 0x50, 0}, "TIL.STR", false},
    {{0x06, 0x17, 0x20, 0}, "QV1_BGM1.STR", false}, {{0x16, 0x17, 0x28, 0}, "QV2_BGM1.STR", false},
    {{0x19, 0x57, 0x24, 0}, "QV3_BGMT.STR", false}, {{0x30, 0x07, 0x26, 0}, "QV3_BGM1.STR", false},
};

namespace {

// Long reads are split into pieces of this size so the loading screen can be drawn between them.
constexpr uint32_t kChunkBytes = 0x10000;
constexpr size_t kPathBytes = kStreamFilePathBytes;

// A row's cache buffer, sized to its file.
struct RowBuffer {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  bool loaded = false;
};
// Filled by LoadRow on the first read of a row and kept until cedar_disc_reset.
RowBuffer g_rows[kCedarDiscRows];

struct NumberedSlot {
  int32_t number = -1;
  uint32_t loaded = 0;  // bytes of the file the slot holds
};
NumberedSlot g_slots[kCedarNumberedSlots];
// One block of 16 x 317440 = 5079040 bytes. The resets only mark slots empty and keep this memory
// for the next loads.
uint8_t* g_slot_data = nullptr;  // kCedarNumberedSlots x kCedarSlotBytes, made on first use
int g_next_slot = 0;

// The last reads, for the image loads' reports.
struct SourceRecord {
  const uint8_t* start = nullptr;
  uint64_t bytes = 0;
  char name[24] = {};
};
// A ring: g_next_source is the entry to overwrite next, so the newest record lies just before it.
SourceRecord g_sources[8];
int g_next_source = 0;

// Records the full length of the copy, including any zeros added past the file's end.
void NoteSource(const uint8_t* start, uint64_t bytes, const char* name) {
  SourceRecord& r = g_sources[g_next_source];
  g_next_source = (g_next_source + 1) % 8;
  r.start = start;
  r.bytes = bytes;
  std::snprintf(r.name, sizeof r.name, "%s", name);
}

void RowPath(char* out, const char* name) { std::snprintf(out, kPathBytes, "%s%s", kCedarDataDir, name); }

// Copies `bytes` from `offset` of a loaded file of `size` bytes; what lies
// past the file reads as zeros.
void CopyOut(uint8_t* destination, const uint8_t* data, uint32_t size, uint64_t offset, uint64_t bytes) {
  // The offset is tested first because the unsigned difference would wrap for an offset past the
  // end. With a size of 5000, offset 4096 and 2048 bytes asked, 904 are copied and 1144 cleared.
  const uint64_t have = offset < size ? std::min<uint64_t>(bytes, size - offset) : 0;
  if (have != 0) std::memcpy(destination, data + offset, have);
  if (have < bytes) std::memset(destination + have, 0, bytes - have);
}

// Reads a whole file, at most `limit` bytes of it, into `data` (null: a new
// buffer sized to it). Null on success, else the reason.
const char* LoadWhole(const char* name, uint32_t limit, uint8_t*& data, uint32_t& size) {
  const int handle = cedar_data_file_open(name, 0);
  if (handle < 0) return "is missing";
  // The size is found by seeking to the end; the second seek puts the position back so the read
  // starts at the first byte.
  const int64_t end = cedar_data_file_seek(handle, 0, PSP_SEEK_END);
  cedar_data_file_seek(handle, 0, PSP_SEEK_SET);
  if (end < 0) {
    cedar_data_file_close(handle);
    return "cannot be read";
  }
  // A file longer than the limit is cut to it without an error, which keeps a numbered file inside
  // its slot.
  size = uint32_t(std::min<int64_t>(end, limit));
  // An empty file still gets one byte, so its buffer is a real allocation. The caller owns the
  // buffer, even when the read below fails.
  if (data == nullptr) data = new uint8_t[size != 0 ? size : 1];
  const int got = cedar_data_file_read(handle, data, size);
  cedar_data_file_close(handle);
  return got == int(size) ? nullptr : "could not be read whole";
}

// Loads the row's file on first use. A failure does not come back from cedar_disc_fault, so
// `loaded` is set only for a complete file.
const RowBuffer& LoadRow(int row) {
  RowBuffer& b = g_rows[row];
  if (!b.loaded) {
    if (const char* why = LoadWhole(kCedarDiscNameTable[row].name, UINT32_MAX, b.data, b.size)) {
      char path[kPathBytes];
      RowPath(path, kCedarDiscNameTable[row].name);
      cedar_disc_fault(path, why);
    }
    b.loaded = true;
  }
  return b;
}

uint8_t* SlotData(int slot) {
  if (g_slot_data == nullptr) g_slot_data = new uint8_t[size_t(kCedarNumberedSlots) * kCedarSlotBytes];
  return g_slot_data + size_t(slot) * kCedarSlotBytes;
}

int FindSlot(int32_t number) {
  for (int i = 0; i < kCedarNumberedSlots; ++i) {
    if (g_slots[i].number == number) return i;
  }
  return -1;
}

// Loads numbered file `number` into the slot the round robin gives: its
// index, or -1 with the reason (the slot is then empty).
int LoadSlot(int32_t number, const char** why) {
  const int slot = g_next_slot;
  NumberedSlot& s = g_slots[slot];
  // The slot is emptied before its bytes are overwritten; otherwise a failed load would leave the
  // old number on damaged data and FindSlot would still return it.
  s.number = -1;
  s.loaded = 0;
  char path[kPathBytes];
  // The path holds "disc0:/", so cedar_data_file_open uses it as it stands and does not put the
  // data directory in front again.
  cedar_numbered_path(path, sizeof path, number);
  uint8_t* data = SlotData(slot);
  uint32_t size = 0;
  *why = LoadWhole(path, kCedarSlotBytes, data, size);
  if (*why != nullptr) return -1;
  s.number = number;
  s.loaded = size;
  // Moves on only after a success, so a failed load leaves the same slot to be used next.
  g_next_slot = (g_next_slot + 1) % kCedarNumberedSlots;
  return slot;
}

// Numbered file `number`'s `count` sectors (cut to a slot's) into
// `destination`: a short file is a damaged one, or with `fill` reads as
// zeros past its end; the bytes the file gave.
uint32_t CopyNumbered(uint8_t* destination, int32_t count, int32_t number, bool fill) {
  char path[kPathBytes];
  cedar_numbered_path(path, sizeof path, number);
  // Keeps the copy within one slot of 155 sectors. Both callers have already refused counts of 0
  // or less.
  if (uint32_t(count) > kCedarSlotSectors) {
    DebugPrint("%s: a read of %d sectors is cut to the %u of a cache slot\n", path, count, kCedarSlotSectors);
    count = int32_t(kCedarSlotSectors);
  }
  int slot = FindSlot(number);
  // Not cached, so it is loaded now. The fault call does not return, which is why `slot` is a
  // valid index from here on.
  if (slot < 0) {
    const char* why = nullptr;
    slot = LoadSlot(number, &why);
    if (slot < 0) cedar_disc_fault(path, why);
  }
  const uint64_t bytes = uint64_t(count) * kCdSectorBytes;
  // For a file of 3000 bytes and 2 sectors (4096 bytes), the run ends here; with `fill` the last
  // 1096 bytes become zeros and the result is 3000.
  if (bytes > g_slots[slot].loaded && !fill) cedar_disc_fault(path, "is shorter than what is read");
  CopyOut(destination, SlotData(slot), g_slots[slot].loaded, 0, bytes);
  char name[24];
  std::snprintf(name, sizeof name, "CZQ%04X.DAT", unsigned(number));
  NoteSource(destination, bytes, name);
  return uint32_t(std::min<uint64_t>(bytes, g_slots[slot].loaded));
}

int ReadNumbered(uint8_t* destination, int32_t count, int32_t number) {
  CopyNumbered(destination, count, number, false);
  return cedar_cdq_write_index();
}

// The row a reader serves, or -1 when it copies nothing.
int ReaderRow(const uint8_t* position) { return position != nullptr ? cedar_disc_row(position) : -1; }

}  // namespace

int cedar_disc_row(const uint8_t* position) {
  // Compares all four bytes, so `position` must point to at least four readable ones.
  for (int i = 0; i < kCedarDiscRows; ++i) {
    if (std::memcmp(kCedarDiscNameTable[i].position, position, 4) == 0) return i;
  }
  return -1;
}

void cedar_numbered_path(char* out, uint32_t size, int32_t number) {
  // The number is printed in hexadecimal, so 26 becomes CZQ001A.DAT. The path is then 57
  // characters plus the terminator; even a negative number, printed with eight digits, fits in 64.
  std::snprintf(out, size, "%sPAL_USA/CZQ%04X.DAT", kCedarDataDir, unsigned(number));
}

void cedar_disc_slots_reset() {
  for (NumberedSlot& s : g_slots) s = NumberedSlot{};
  g_next_slot = 0;
}

// Frees the row buffers and forgets the source records as well, so any pointer into a row's data
// is dead afterwards.
void cedar_disc_reset() {
  cedar_disc_slots_reset();
  for (RowBuffer& b : g_rows) {
    delete[] b.data;
    b = RowBuffer{};
  }
  for (SourceRecord& r : g_sources) r = SourceRecord{};
}

int32_t cedar_disc_slot_number(int slot) {
  return slot >= 0 && slot < kCedarNumberedSlots ? g_slots[slot].number : -1;
}

int cedar_disc_next_slot() { return g_next_slot; }

int cedar_disc_read_file(uint8_t* destination, int32_t count, const uint8_t* position) {
  // A busy queue and a count of 0 or less are refused before the position is looked at.
  if (cedar_cdq_busy_stub(1) != 0 || count <= 0) return -1;
  const int row = ReaderRow(position);
  if (row < 0) return cedar_cdq_write_index();
  // An unbuffered row is only logged and refused; unlike a missing file, it does not end the run.
  if (!kCedarDiscNameTable[row].buffered) {
    DebugPrint("cedar_disc_read_file: %s has no cache buffer\n", kCedarDiscNameTable[row].name);
    return -1;
  }
  const RowBuffer& b = LoadRow(row);
  const uint64_t bytes = uint64_t(count) * kCdSectorBytes;
  CopyOut(destination, b.data, b.size, 0, bytes);
  NoteSource(destination, bytes, kCedarDiscNameTable[row].name);
  return cedar_cdq_write_index();
}

int cedar_disc_read_sectors(uint8_t* destination, int32_t count, const uint8_t* position, int32_t sector) {
  if (cedar_cdq_busy_stub(1) != 0 || count <= 0) return -1;
  const int row = ReaderRow(position);
  if (row < 0) return cedar_cdq_write_index();
  // Has to come before the buffered test, which would refuse this row. Here `sector` is a file
  // number, not an offset.
  if (row == kCedarNumberedRow) return ReadNumbered(destination, count, sector);
  if (!kCedarDiscNameTable[row].buffered) {
    DebugPrint("cedar_disc_read_sectors: %s has no cache buffer\n", kCedarDiscNameTable[row].name);
    return -1;
  }
  const RowBuffer& b = LoadRow(row);
  const uint64_t bytes = uint64_t(count) * kCdSectorBytes;
  // Sector 3 starts at byte 6144. The product is made in 64 bits, so a negative sector becomes an
  // offset far past any file and reads as zeros instead of wrapping back into the data.
  CopyOut(destination, b.data, b.size, uint64_t(uint32_t(sector)) * kCdSectorBytes, bytes);
  NoteSource(destination, bytes, kCedarDiscNameTable[row].name);
  return cedar_cdq_write_index();
}

// Does not ask whether the queue is busy, and returns a byte count where the other readers return
// the write index.
uint32_t cedar_disc_read_numbered_filled(uint8_t* destination, int32_t count, int32_t number) {
  return count > 0 ? CopyNumbered(destination, count, number, true) : 0;
}

// The sector count is ignored: the whole file is loaded, up to a slot's size.
void cedar_disc_prefetch(int32_t number, int32_t) {
  // A file already cached keeps its slot, and the round robin does not move.
  if (FindSlot(number) >= 0) return;
  char path[kPathBytes];
  cedar_numbered_path(path, sizeof path, number);
  // The preloads ask for files a graphics set may not have: a missing one is
  // left to the read that needs it.
  const int probe = StreamFileOpen(path, 0, 0);
  if (probe < 0) return;
  // The probe only tests that the file exists; LoadSlot opens it again itself.
  StreamFileClose(probe);
  const char* why = nullptr;
  // The result is dropped on purpose: a failed load leaves the slot empty, and the later read
  // tries again and reports.
  LoadSlot(number, &why);
}

// ---- Data files ----------------------------------------------------------------------------

int cedar_data_file_open(const char* name, int32_t mode) {
  char path[kPathBytes];
  const int n = name == nullptr                         ? -1
                : std::strstr(name, "disc0:/") != nullptr ? std::snprintf(path, sizeof path, "%s", name)
                                                          : std::snprintf(path, sizeof path, "%s%s", kCedarDataDir, name);
  // A name that does not fit the path is refused rather than cut.
  int handle = -1;
  // snprintf returns the length without the terminator, so a length equal to the buffer size is
  // already too long. Modes other than 0 are refused, as is a null name, whose length was set to
  // -1.
  if (n >= 0 && size_t(n) < sizeof path && mode == 0) handle = StreamFileOpen(path, PSP_O_RDONLY, 0);
  if (handle < 0) {
    cedar_data_error_stub();
    return -1;
  }
  return handle;
}

// Returns the bytes read before an error or the file's end, so callers notice a failure by
// comparing the result with the length they asked for, as LoadWhole does.
int cedar_data_file_read(int handle, void* destination, uint32_t length) {
  auto* out = static_cast<uint8_t*>(destination);
  uint32_t total = 0;
  for (;;) {
    // The sum is made in 64 bits so that it cannot wrap near the top of the range. A length of
    // 0x18000 is read as 0x10000 and then 0x8000.
    const bool last = uint64_t(total) + kChunkBytes >= length;
    const uint32_t ask = last ? length - total : kChunkBytes;
    const int got = StreamFileRead(handle, out + total, ask);
    DrawLoadingScreen();
    if (got < 0) {
      cedar_data_error_stub();
      break;
    }
    total += uint32_t(got);
    // A short chunk is the file's end: the chunks after it would read nothing.
    if (last || uint32_t(got) < ask) break;
  }
  return int(total);
}

int64_t cedar_data_file_seek(int handle, int32_t offset, int32_t whence) {
  // An unknown origin returns 0 and leaves the file position alone.
  if (whence != PSP_SEEK_SET && whence != PSP_SEEK_CUR && whence != PSP_SEEK_END) return 0;
  return StreamFileSeek(handle, SceOff(offset), whence);
}

int cedar_data_file_close(int handle) {
  // Accepts the -1 of a failed open, so a caller may close without checking.
  if (handle != -1) StreamFileClose(handle);
  return 0;
}

const char* cedar_disc_source(const void* p) {
  const auto* at = static_cast<const uint8_t*>(p);
  // The latest read that covers the byte first.
  for (int k = 1; k <= 8; ++k) {
    // Adding 8 keeps the index from going negative: with g_next_source at 0, k = 1 gives entry 7,
    // the newest.
    const SourceRecord& r = g_sources[(g_next_source + 8 - k) % 8];
    // The distance is taken only once the address is known not to lie before the start, so the
    // cast to unsigned cannot wrap.
    if (r.start != nullptr && at >= r.start && uint64_t(at - r.start) < r.bytes) return r.name;
  }
  return nullptr;
}

// Callers rely on this not returning: they go on to use the slot or buffer without another check.
void cedar_disc_fault(const char* path, const char* reason) {
  FaultPrint("CEDAR: %s %s; the game cannot go on without its data files\n", path, reason);
  pf::kern::StopRunFromThread(pf::kern::kExitFatal);
}

// ---- Images ------------------------------------------------------------------------------------

namespace {

// Falls back to the address when no recorded read covers the chain, for example when its records
// have been overwritten by newer reads.
void ReportChain(const uint8_t* chain, int32_t image, const char* why) {
  if (const char* name = cedar_disc_source(chain)) {
    FaultPrint("TIM chain of %s: image %d: %s; the rest is not loaded\n", name, image, why);
  } else {
    FaultPrint("TIM chain at 0x%08x: image %d: %s; the rest is not loaded\n", pf::Addr32(chain), image, why);
  }
}

}  // namespace

// A damaged chain is reported but neither ends the run nor shows in the result, which is 0 either
// way.
int cedar_tim_chain_load(const uint8_t* data, int32_t count, uint32_t length) {
  const TimChainResult r = tim_chain_load(data, count, length, kCedarTimWalk);
  if (r.why != nullptr) ReportChain(data, r.image, r.why);
  return 0;
}

int cedar_vram_load_tims(const uint8_t* data, int32_t count, uint32_t length) {
  if (cedar_cdq_busy_stub(1) != 0 || count <= 0) return -1;
  // The result is not used, so the write index comes back even when the chain stopped early.
  cedar_tim_chain_load(data, count, length);
  return cedar_cdq_write_index();
}

// `rectangle` must point to four values. Unlike the chain load, this does not ask whether the
// queue is busy.
int cedar_vram_load_image(const uint16_t* pixels, const int16_t* rectangle) {
  const VramRect rect = {rectangle[0], rectangle[1], rectangle[2], rectangle[3]};
  vram_load_image(&rect, pixels);
  return cedar_cdq_write_index();
}
