/*
 * Serves disc reads from an image held in memory and runs a ring of drive requests beside it. The
 * two halves meet only in the return value: ReadCdSectors copies at once and queues nothing, but
 * answers with the ring's write index as a request writer does. Requests enter through Put, which
 * needs CdQueueInit first, and leave when CdQueueStep hands the record at the read index to Work.
 * While check_state is not 0 the step runs the drive check instead and the ring stands still. The
 * drive is reached through g_drive, so another one can be put in its place.
 */
#include "titles/ilex/port/disc.h"

#include <cstdio>
#include <cstring>

#include "console/deflate.h"
#include "platform/ptr32.h"
#include "portlayer/ilex_build.h"
#include "portlayer/psx_files.h"
#include "portlayer/vram.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "titles/ilex/port/renderer.h"

// The order is fixed: the entry constants in the header are indices into this table, so the image
// has to stay at 19 and the music at 34.
const IlexCdEntry kIlexCdTable[kIlexCdEntries] = {
    {{0x00, 0x02, 0x24, 0}, nullptr}, {{0x00, 0x02, 0x25, 0}, nullptr}, {{0x00, 0x03, 0x36, 0}, nullptr},
    {{0x00, 0x18, 0x61, 0}, nullptr}, {{0x00, 0x52, 0x13, 0}, nullptr}, {{0x01, 0x04, 0x08, 0}, nullptr},
    {{0x01, 0x11, 0x69, 0}, nullptr}, {{0x01, 0x13, 0x03, 0}, nullptr}, {{0x01, 0x15, 0x45, 0}, nullptr},
    {{0x01, 0x24, 0x34, 0}, nullptr}, {{0x01, 0x31, 0x38, 0}, nullptr}, {{0x02, 0x04, 0x35, 0}, nullptr},
    {{0x02, 0x12, 0x15, 0}, nullptr}, {{0x02, 0x24, 0x24, 0}, nullptr}, {{0x02, 0x24, 0x30, 0}, nullptr},
    {{0x02, 0x24, 0x37, 0}, nullptr}, {{0x02, 0x24, 0x44, 0}, nullptr}, {{0x02, 0x25, 0x07, 0}, nullptr},
    {{0x02, 0x25, 0x45, 0}, nullptr}, {{0x02, 0x26, 0x08, 0}, kIlexImagePath}, {{0x02, 0x37, 0x66, 0}, nullptr},
    {{0x04, 0x11, 0x35, 0}, nullptr}, {{0x05, 0x10, 0x56, 0}, nullptr}, {{0x05, 0x33, 0x07, 0}, nullptr},
    {{0x05, 0x34, 0x35, 0}, nullptr}, {{0x05, 0x36, 0x73, 0}, nullptr}, {{0x05, 0x42, 0x56, 0}, nullptr},
    {{0x05, 0x43, 0x05, 0}, nullptr}, {{0x05, 0x43, 0x54, 0}, nullptr}, {{0x05, 0x44, 0x09, 0}, nullptr},
    {{0x05, 0x44, 0x41, 0}, nullptr}, {{0x05, 0x45, 0x26, 0}, nullptr}, {{0x05, 0x46, 0x11, 0}, nullptr},
    {{0x05, 0x51, 0x50, 0}, nullptr}, {{0x06, 0x17, 0x20, 0}, nullptr}, {{0x16, 0x17, 0x28, 0}, nullptr},
    {{0x19, 0x57, 0x24, 0}, nullptr}, {{0x30, 0x07, 0x26, 0}, nullptr},
};

IlexImageBuffer ilex_image;

namespace {

using ilexdata::kImageSectors;
using ilexdata::kSectorBytes;

// The compressed file, read whole before it is inflated.
uint8_t g_read_buffer[ilexdata::kReadBufferBytes];
// Static because LoadImage returns a pointer to it, which g_fault_reason keeps after the call.
char g_fault[96];
const char* g_fault_reason = nullptr;

// The last reads, by destination.
struct FillRecord {
  const uint8_t* buffer = nullptr;
  IlexFill fill;
};
FillRecord g_fills[8];
int g_next_fill = 0;

// A buffer that is read into again keeps its one record. A new buffer takes the next slot in turn,
// so a ninth one replaces the oldest entry, and ilex_cd_filled then gives 0 bytes for the buffer
// that lost it.
void NoteFill(const uint8_t* buffer, int32_t first, int32_t count) {
  FillRecord* r = nullptr;
  for (FillRecord& f : g_fills) {
    if (f.buffer == buffer) r = &f;
  }
  if (r == nullptr) {
    r = &g_fills[g_next_fill];
    g_next_fill = (g_next_fill + 1) % 8;
  }
  *r = {buffer, {uint32_t(count) * kSectorBytes, first, count}};
}

int Entry(const uint8_t* key) {
  for (int i = 0; i < kIlexCdEntries; ++i) {
    if (std::memcmp(kIlexCdTable[i].key, key, 4) == 0) return i;
  }
  return -1;
}

// Reads and inflates the image: null, or the reason it cannot be used.
const char* LoadImage(const char* path) {
  const int32_t handle = psx_file_open_path(path, 0);
  if (handle < 0) return "is missing";
  const int32_t size = psx_file_seek(handle, 0, 2);
  psx_file_seek(handle, 0, 0);
  const char* why = nullptr;
  if (size < 0) why = "cannot be read";
  else if (uint32_t(size) > sizeof g_read_buffer) why = "is larger than the 1048576-byte read buffer";
  else if (psx_file_read(handle, g_read_buffer, size) != size) why = "could not be read whole";
  // Closed before the reason is looked at, so a failed read does not leave the file open.
  psx_file_close(handle);
  if (why != nullptr) return why;
  SceUInt32 crc = 0;
  const int inflated = sceGzipDecompress(ilex_image.bytes, kIlexImageBufferBytes, g_read_buffer, &crc, SceSize(size));
  if (inflated < 0) {
    std::snprintf(g_fault, sizeof g_fault, "does not inflate (0x%08x)", unsigned(inflated));
    return g_fault;
  }
  // A short image is refused whole; ReadCdSectors can then check its range against kImageSectors
  // alone and still copy nothing but inflated bytes.
  if (uint32_t(inflated) < ilexdata::kImageBytes) return "inflates to fewer bytes than its 883 sectors";
  return nullptr;
}

}  // namespace

int ReadCdSectors(uint8_t* destination, int32_t count, const uint8_t* key, int32_t first) {
  const IlexCdQueueState& q = ilex_cd_queue();
  if (count <= 0) return -1;
  // This return and the next look like success though nothing was copied and no fill was noted; a
  // caller that must know the difference cannot tell it from the result.
  if (key == nullptr) return q.write;
  const int entry = Entry(key);
  if (entry < 0 || kIlexCdTable[entry].path == nullptr) return q.write;
  // `loaded` is set after a full success, so a failed load is tried again by the next read of the
  // image.
  if (ilex_image.loaded == 0) {
    g_fault_reason = LoadImage(kIlexCdTable[entry].path);
    if (g_fault_reason != nullptr) return -1;
    ilex_image.loaded = 1;
  }
  // Summed in 64 bits so that a large `first` and `count` cannot wrap past the test. From sector
  // 880, 3 sectors end at 883 and pass; 4 are refused.
  if (first < 0 || uint64_t(first) + uint64_t(count) > kImageSectors) {
    FaultPrint("ILEX: sectors %d-%lld of %s lie past its %u sectors; nothing is read\n", int(first),
               static_cast<long long>(first) + count - 1, kIlexImageName, unsigned(kImageSectors));
    return -1;
  }
  std::memcpy(destination, ilex_image.bytes + size_t(first) * kSectorBytes, size_t(count) * kSectorBytes);
  NoteFill(destination, first, count);
  return q.write;
}

const char* ilex_cd_fault() { return g_fault_reason; }

IlexFill ilex_cd_filled(const uint8_t* buffer) {
  for (const FillRecord& f : g_fills) {
    // Unused records hold a null buffer, so a null argument must not be allowed to match them.
    if (f.buffer == buffer && buffer != nullptr) return f.fill;
  }
  return IlexFill{};
}

// ---- The request queue ---------------------------------------------------------------

namespace {

IlexCdQueueState g_queue;

// 0 means still working, which keeps CheckCdVolume at -1 on the stub.
int32_t NoRead(int32_t, uint8_t*) { return 0; }
const IlexCdDrive kStubDrive = {cd_drive_sync_sp, cd_drive_command_sp, NoRead};
const IlexCdDrive* g_drive = &kStubDrive;

constexpr int32_t kComplete = 2;
constexpr int32_t kError = 5;
constexpr int32_t kAccepted = 1;
constexpr int32_t kReadyResetSteps = 300;
constexpr uint8_t kDriveSetLoc = 2, kDriveSetMode = 14, kDriveInit = 10, kDriveReadN = 6;

// With the largest ring, 65536 records, index 65535 goes to 0, so an index fits 16 bits;
// CdQueueInit refuses a larger n for that reason.
uint16_t Next(uint16_t i) { return uint16_t((i + 1) % g_queue.n); }

// Fills the record at the write index and returns the index after it. A null position leaves the
// record's former four bytes in place.
int Put(int16_t type, int32_t argument, const uint8_t* position, uint32_t pointer) {
  IlexCdQueueState& q = g_queue;
  if (q.records == nullptr) return -1;
  CdRequest& r = q.records[q.write];
  r.type = type;
  r.argument = argument;
  if (position != nullptr) std::memcpy(r.position, position, 4);
  r.pointer = pointer;
  q.write = Next(q.write);
  return q.write;
}

// `r` has to be the record at the read index, since that index is what moves.
void Drop(CdRequest& r) {
  r.type = kReqFree;
  g_queue.read = Next(g_queue.read);
}

void Unpack(int32_t argument, uint32_t pointer) {
  CdSetMixVolume(argument & 0xFFFF, (argument >> 16) & 0xFFFF, int32_t(pointer & 0xFFFF), int32_t(pointer >> 16));
}

// The drive check, a state a step: the callbacks kept, the drive waited for
// (and reset every 300 steps it is not ready), the volume checked, the mode
// and the position given again.
void DriveCheckStep() {
  IlexCdQueueState& q = g_queue;
  switch (q.check_state) {
    case 1:
      q.check_count = 0;
      q.check_state = 2;
      break;
    case 2:
      if (g_drive->sync(1, nullptr) == kComplete) {
        q.volume_state = 0;
        q.check_state = 3;
      } else if (++q.check_count >= kReadyResetSteps) {
        g_drive->command(kDriveInit, nullptr, nullptr);
        q.check_count = 0;
      }
      break;
    case 3: {
      const int r = CheckCdVolume();
      // 2 goes on to restore the drive's mode. A wrong identifier (1) or an open lid (16) goes
      // back to waiting for the drive, and -1 asks again on the next step.
      if (r == 2) q.check_state = 4;
      else if (r != -1) q.check_state = 2;
      break;
    }
    case 4:
      if (g_drive->command(kDriveSetMode, &q.mode, nullptr) == kAccepted) q.check_state = 5;
      break;
    default:
      // State 5: the last position asked for is given again. Until the drive accepts it the state
      // stays and the ring remains stopped.
      if (g_drive->command(kDriveSetLoc, q.last_key, nullptr) == kAccepted) q.check_state = 0;
      break;
  }
}

// The record at the read index: true when the step goes on to the next one.
bool Work(CdRequest& r) {
  IlexCdQueueState& q = g_queue;
  switch (r.type) {
    case kReqFree:
      return false;
    case kReqWaitReady: {
      const int32_t status = g_drive->sync(1, nullptr);
      if (status == kComplete) {
        Drop(r);
        return true;
      }
      // The record is not dropped, so the same wait is taken up again after the drive check.
      if (status == kError) q.check_state = 1;
      return false;
    }
    case kReqSetPosition:
      // Kept before the command is sent, so that the drive check can give the position again even
      // if this command was refused.
      std::memcpy(q.last_key, r.position, 4);
      if (g_drive->command(kDriveSetLoc, r.position, nullptr) == kAccepted) Drop(r);
      return false;
    case kReqTimChain:
      ilex_load_tim_buffer(pf::FromAddr32<const uint8_t>(r.pointer), r.argument);
      Drop(r);
      return true;
    case kReqImage: {
      const auto* rect = pf::FromAddr32<const VramRect>(uint32_t(r.argument));
      if (rect != nullptr) vram_load_image_sp(rect, pf::FromAddr32<const uint16_t>(r.pointer));
      Drop(r);
      return true;
    }
    case kReqReadyCallback:
    case kReqMix:
      if (r.type == kReqMix) Unpack(r.argument, r.pointer);
      Drop(r);
      return true;
    case kReqDelay:
      // An argument of 3 is dropped on the third step and the record after it starts on the
      // fourth; 0 or less is dropped on the first.
      if (--r.argument <= 0) Drop(r);
      return false;
    case kReqFrameCallback:
      Drop(r);
      return false;
    default:
      if (r.type >= kReqRead && r.type <= kReqFilter) {
        // A drive command: issued, and dropped once the drive reports it
        // complete (which the stub never does).
        g_drive->command(uint8_t(r.type), r.position, nullptr);
        if (g_drive->sync(1, nullptr) == kComplete) Drop(r);
      }
      return false;
  }
}

}  // namespace

const IlexCdQueueState& ilex_cd_queue() { return g_queue; }

int CdQueueInit(int32_t n, CdRequest* records) {
  if (g_queue.records != nullptr) return -1;
  if (records == nullptr || n < 1 || n > 0x10000) return -1;
  g_queue = IlexCdQueueState{};
  g_queue.records = records;
  g_queue.n = n;
  for (int32_t i = 0; i < n; ++i) records[i].type = kReqFree;
  return n;
}

int CdQueueStep() {
  IlexCdQueueState& q = g_queue;
  if (q.records == nullptr) return -1;
  if (q.check_state != 0) {
    DriveCheckStep();
    return -1;
  }
  // At most a round of the ring in one step.
  for (int32_t k = 0; k < q.n && Work(q.records[q.read]); ++k) {
  }
  return q.read;
}

int CdRequestPauseResume(int32_t mode) {
  IlexCdQueueState& q = g_queue;
  int w = Put(kReqWaitReady, 0, nullptr, 0);
  if (mode == 0) {
    // The mode is kept in the queue state as well as in the request: later requests change single
    // bits of it, and the drive check sends it again.
    q.mode &= kCdModeStopMask;
    Put(kReqSetMode, q.mode, nullptr, 0);
    w = Put(kReqPause, 0, nullptr, 0);
    BgmPause();
  } else if (mode == 1) {
    q.mode |= kCdModeResume;
    Put(kReqSetMode, q.mode, nullptr, 0);
    w = Put(kReqReadStream, 0, nullptr, 0);
    BgmResume();
  }
  return w;
}

int CdRequestTrack(uint8_t file, uint8_t channel) {
  const uint8_t filter[4] = {file, channel, 0, 0};
  Put(kReqWaitReady, 0, nullptr, 0);
  const int w = Put(kReqFilter, 0, filter, 0);
  if (channel >= 16) return 0;
  // The disc's music channel is the shell's track of that number.
  BgmPlay(channel);
  return w;
}

// The order matters: the seek needs the position set before it, and the stream read needs both the
// seek and the stream mode.
int CdRequestStreamAt(const uint8_t* key) {
  IlexCdQueueState& q = g_queue;
  Put(kReqWaitReady, 0, nullptr, 0);
  Put(kReqSetPosition, 0, key, 0);
  Put(kReqSeek, 0, nullptr, 0);
  q.mode |= kCdModeStream;
  Put(kReqSetMode, q.mode, nullptr, 0);
  return Put(kReqReadStream, 0, nullptr, 0);
}

int CdRequestMixVolume(int32_t left_left, int32_t left_right, int32_t right_right, int32_t right_left) {
  // Two 16-bit volumes to a word, taken apart again by Unpack: 0x40 and 0x80 make 0x00800040. The
  // masks keep a negative volume out of its neighbour's half; -1 comes back as 65535.
  const int32_t argument = (left_left & 0xFFFF) | (left_right & 0xFFFF) << 16;
  const uint32_t pointer = uint32_t(right_right & 0xFFFF) | uint32_t(right_left & 0xFFFF) << 16;
  return Put(kReqMix, argument, nullptr, pointer);
}

int CdRequestRepeat(int32_t n) {
  BgmSetRepeat(n);
  return g_queue.write;
}

int CdSetMixVolume(int32_t, int32_t, int32_t, int32_t) { return 0; }

void ilex_cd_set_drive(const IlexCdDrive* drive) { g_drive = drive != nullptr ? drive : &kStubDrive; }

// Takes at least two calls: the first with a ready drive sends the read command, later ones poll
// for the sector. volume_state returns to 0 with a final answer, so the next check begins with a
// new read.
int CheckCdVolume() {
  IlexCdQueueState& q = g_queue;
  static uint8_t sector[kSectorBytes];
  switch (q.volume_state) {
    case 0:
      if (g_drive->sync(1, nullptr) != kComplete) return -1;
      g_drive->command(kDriveReadN, nullptr, nullptr);
      q.volume_state = 1;
      return -1;
    default: {
      // ISO 9660 puts its first volume descriptor in sector 16, with a type byte ahead of the
      // identifier, hence the comparison from byte 1.
      const int32_t r = g_drive->read_sector(16, sector);
      if (r == 0) return -1;
      q.volume_state = 0;
      if (r == 16) return 16;
      // The volume descriptor's standard identifier.
      return std::memcmp(sector + 1, "CD001", 5) == 0 ? 2 : 1;
    }
  }
}

void ilex_cd_reset_for_tests() {
  ilex_image.loaded = 0;
  g_fault_reason = nullptr;
  for (FillRecord& f : g_fills) f = FillRecord{};
  g_next_fill = 0;
  g_queue = IlexCdQueueState{};
  g_drive = &kStubDrive;
}
