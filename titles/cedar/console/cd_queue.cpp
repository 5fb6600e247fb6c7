/*
 * Runs the drive, sound-transfer and image work of the program as a ring of requests in an array
 * the caller supplies. Producers write whole groups at the write index or refuse them.
 * cedar_cdq_step carries out the request at the read index over as many passes as it needs, with
 * its progress in phase, and End frees it and moves on. A drive error starts cedar_cd_recover,
 * which takes over the following steps until the drive answers again; the failed request is still
 * at the head and starts afresh. All of this shares g_queue.
 */
#include "titles/cedar/console/cd_queue.h"

#include <cstring>

#include "platform/ptr32.h"
#include "shell/sound/sound.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/console/stream_audio.h"

namespace {

CedarQueue g_queue;
CedarFrameCallback g_frame_callback = nullptr;
// The sector the disc check reads.
uint8_t g_check_sector[2048];

// Command modes and limits of this queue: a chain takes six entries, and the status bits are
// tested in the byte that Sync fills.
constexpr uint8_t kModeAfterFlush = 2;
constexpr uint8_t kModePlayMask = 0x33;
constexpr int32_t kReadChainEntries = 6;
constexpr int32_t kReadChainFree = 7;  // the chain asks for one entry more than it takes
constexpr uint8_t kStatusLidOpen = 0x10;
constexpr uint8_t kStatusSpinning = 0x02;

void EmptyReady(int32_t, uint8_t*) {}

const CedarConsoleCalls& Drive() { return cedar_console(); }

// Computed as 32 bits because last is 16 bits wide: a ring of 0x10000 entries has last 65535 and a
// count of 65536.
int32_t Count() { return int32_t(g_queue.last) + 1; }
// Wraps at the ring's end: with 6 entries, index 5 is followed by (5 + 1) % 6 = 0.
uint16_t Next(uint16_t i) { return uint16_t((i + 1) % Count()); }

// Asks for the drive's state and also refreshes g_queue.status, which the disc check reads for the
// lid and spindle bits.
int Sync() { return Drive().cd_sync(1, &g_queue.status); }

// Only the type is cleared; the other fields keep their values. Phase must return to 0 here, or
// the next request would skip issuing its command and wait for one never given.
void End(CdRequest& e) {
  e.type = kReqFree;
  g_queue.phase = 0;
  g_queue.read = Next(g_queue.read);
}

// The drive's command and parameter bytes of a two-phase request.
bool TwoPhaseCommand(int16_t type, uint8_t* command) {
  switch (type) {
    case kReqSetMode: *command = kCdSetMode; return true;
    case kReqGetLocation: *command = kCdGetLocP; return true;
    case kReqSeek: *command = kCdSeekL; return true;
    case kReqSeekAudio: *command = kCdSeekP; return true;
    case kReqPlay: *command = kCdPlay; return true;
    case kReqStop: *command = kCdStop; return true;
    case kReqReadStream: *command = kCdReadS; return true;
    case kReqFilter: *command = kCdSetFilter; return true;
    default: return false;
  }
}

void IssueTwoPhase(CdRequest& e, uint8_t command) {
  if (e.type == kReqSetMode) {
    const uint8_t mode = uint8_t(e.argument);
    Drive().cd_control_f(command, &mode);
  } else if (e.type == kReqFilter) {
    Drive().cd_control_f(command, e.position);
  } else if (e.type == kReqGetLocation) {
    // The location answer goes into the entry's own pointer field, as many bytes as fit, and stays
    // there after End until the entry is written again.
    uint8_t location[8] = {};
    Drive().cd_control(command, nullptr, location);
    std::memcpy(&e.pointer, location, sizeof e.pointer);
  } else {
    Drive().cd_control_f(command, nullptr);
  }
}

// The request at the read index. True when the pass goes on to the next one.
bool Work(CdRequest& e) {
  CedarQueue& q = g_queue;
  uint8_t command = 0;
  if (TwoPhaseCommand(e.type, &command)) {
    // Phase 0 gives the command and phase 1 polls for its end on later passes. On an error phase
    // goes back to 0 before recovery, so the same command is given again afterwards.
    if (q.phase == 0) {
      IssueTwoPhase(e, command);
      q.phase = 1;
      return false;
    }
    const int r = Sync();
    if (r == kCdComplete) {
      End(e);
    } else if (r == kCdError) {
      q.phase = 0;
      cedar_cd_recover();
    }
    return false;
  }
  switch (e.type) {
    case kReqWaitReady: {
      const int r = Sync();
      if (r == kCdComplete) {
        End(e);
        return true;
      }
      if (r == kCdError) cedar_cd_recover();
      return false;
    }
    // Starts the read only once the drive has finished its last command. Later passes just watch
    // remaining, which is not counted down here: 0 ends the request, -1 means the read failed.
    case kReqRead: {
      if (q.phase == 0) {
        const int r = Sync();
        if (r == kCdComplete) {
          Drive().cd_control_f(kCdReadN, e.position);
          q.buffer = pf::FromAddr32<uint8_t>(e.pointer);
          q.remaining = e.argument;
          q.last_seen = q.remaining;
          q.stall = 0;
          q.phase = 1;
        } else if (r == kCdError) {
          cedar_cd_recover();
        }
        return false;
      }
      if (q.remaining == 0) {
        End(e);
      } else if (q.remaining == -1) {
        // Phase must be 0 before recovery starts: recovery sets remaining to 0, which phase 1
        // would take for a finished read. From phase 0 the read is issued again with its full
        // count.
        q.phase = 0;
        cedar_cd_recover();
      } else if (q.remaining == q.last_seen) {
        // Only passes in a row without a change count as a stall; a change in remaining sets the
        // counter back to 0.
        if (++q.stall >= kCdStallPasses) {
          q.remaining = -1;
          q.phase = 0;
          cedar_cd_recover();
        }
      } else {
        q.last_seen = q.remaining;
        q.stall = 0;
      }
      return false;
    }
    case kReqSetPosition:
      // Kept before the command is tried, so that recovery can set the drive to the same place.
      // The request stays at the head until the command is accepted.
      std::memcpy(q.last_position, e.position, sizeof q.last_position);
      if (Drive().cd_control(kCdSetLoc, e.position, nullptr) == 1) End(e);
      return false;
    case kReqPause: {
      if (q.phase == 0) {
        Drive().cd_control_f(kCdPause, nullptr);
        q.phase = 1;
        return false;
      }
      const int r = Sync();
      if (r == kCdComplete) End(e);
      else if (r != 0) q.phase = 0;  // give the pause again
      return false;
    }
    case kReqTimChain: {
      // This request has no disc position; the position bytes carry the length instead, copied out
      // because they are a byte array.
      uint32_t length = 0;
      std::memcpy(&length, e.position, sizeof length);
      cedar_tim_chain_load(pf::FromAddr32<const uint8_t>(e.pointer), e.argument, length);
      End(e);
      return true;
    }
    case kReqSoundTransfer: {
      if (Drive().spu_transfer_status(0) == 0) return false;
      cedar_spu_transfer_addr_stub(e.pointer);
      End(e);
      // The next entry is the transfer itself; a free one was never queued.
      CdRequest& data = q.entries[q.read];
      if (data.type == kReqFree) return false;
      cedar_spu_write_stub(pf::FromAddr32<const void>(data.pointer), uint32_t(data.argument));
      End(data);
      return true;
    }
    case kReqSoundWait:
      if (Drive().spu_transfer_status(0) == 0) return false;
      End(e);
      return true;
    case kReqImage:
      // Both pointer and argument carry 32-bit addresses here: the pixels and the 16-bit values
      // that go with them.
      cedar_vram_load_image(pf::FromAddr32<const uint16_t>(e.pointer),
                            pf::FromAddr32<const int16_t>(uint32_t(e.argument)));
      End(e);
      return true;
    case kReqDelay:
      // An argument of 3 takes four passes: three count it down to 0 and the fourth frees the
      // entry. The next request starts on the pass after that.
      if (e.argument <= 0) End(e);
      else --e.argument;
      return false;
    case kReqStreamStart:
      cedar_stream_begin(pf::FromAddr32<CedarStreamRecord>(e.pointer));
      End(e);
      return false;
    case kReqFrameCallback:
      if (g_frame_callback != nullptr) g_frame_callback(e.argument);
      End(e);
      return false;
    case kReqReadyCallback:
      Drive().cd_ready_callback(pf::RoutineRef<void(int32_t, uint8_t*)>::FromRaw(e.pointer).get());
      End(e);
      return true;
    case kReqMix:
      cedar_cd_mix_unpack(e.argument, e.pointer);
      End(e);
      return true;
    default:
      // Free, or a request this queue does not know: the queue stays here.
      return false;
  }
}

}  // namespace

CedarQueue& cedar_cdq() { return g_queue; }

// Returns the entry count, or -1 when a queue is already open or the arguments are out of range;
// the disc slots are reset even then. The array stays the caller's and must live until
// cedar_cdq_close.
int cedar_cdq_init(int32_t count, CdRequest* entries) {
  cedar_disc_slots_reset();
  if (g_queue.entries != nullptr) return -1;
  if (entries == nullptr || count < 1 || count > 0x10000) return -1;
  cedar_cd_init_stub();
  CedarQueue& q = g_queue;
  q = CedarQueue{};
  q.entries = entries;
  q.saved_sync = Drive().cd_sync_callback(nullptr);
  q.saved_read = Drive().cd_read_callback(nullptr);
  q.saved_ready = Drive().cd_ready_callback(EmptyReady);
  for (int32_t i = 0; i < count; ++i) entries[i].type = kReqFree;
  q.last = uint16_t(count - 1);
  q.mode = kCdModeInitial;
  Drive().cd_control(kCdSetMode, &q.mode, nullptr);
  cedar_stream_reset();
  return count;
}

int cedar_cdq_close() {
  CedarQueue& q = g_queue;
  if (q.entries == nullptr) return -1;
  Drive().cd_sync_callback(q.saved_sync);
  Drive().cd_read_callback(q.saved_read);
  Drive().cd_ready_callback(q.saved_ready);
  // Clearing entries marks the queue closed, which makes the other calls refuse and lets
  // cedar_cdq_init succeed again. The array itself is not freed.
  q = CedarQueue{};
  return 0;
}

// Drops every request, including one half done; mode 1 also resets the drive and sets its mode
// again.
void cedar_cdq_flush(int32_t mode) {
  CedarQueue& q = g_queue;
  if (q.entries == nullptr) return;
  for (int32_t i = 0; i < Count(); ++i) q.entries[i].type = kReqFree;
  q.read = q.write = 0;
  q.phase = 0;
  q.remaining = 0;
  if (mode == 1) {
    cedar_cd_reset_stub();
    q.mode = kModeAfterFlush;
    Drive().cd_control(kCdSetMode, &q.mode, nullptr);
  }
}

int cedar_cdq_busy_stub(int32_t) { return 0; }

int cedar_cdq_write_index() { return g_queue.write; }

int cedar_cdq_head_type() { return g_queue.entries != nullptr ? int(g_queue.entries[g_queue.read].type) : int(kReqFree); }

int cedar_cdq_step() {
  CedarQueue& q = g_queue;
  if (q.entries == nullptr) return -1;
  if (q.recovery != 0) {
    cedar_cd_recover();
    return -1;
  }
  // Each repeat has freed an entry, and a free entry ends the loop. Requests that must wait for a
  // later pass end it sooner.
  while (Work(q.entries[q.read])) {
    if (q.recovery != 0) break;
  }
  return q.read;
}

// ---- Producers ----------------------------------------------------------------------

bool cedar_cdq_has_room(int32_t count) {
  const CedarQueue& q = g_queue;
  if (q.entries == nullptr || count > Count()) return false;
  uint16_t i = q.write;
  // Checks the entries from the write index onward, so a group is queued whole or not at all.
  for (int32_t k = 0; k < count; ++k, i = Next(i)) {
    if (q.entries[i].type != kReqFree) return false;
  }
  return true;
}

namespace {

// Writes one request at the write index (room already checked).
void Put(int16_t type, int32_t argument, const uint8_t* position, uint32_t pointer) {
  CedarQueue& q = g_queue;
  CdRequest& e = q.entries[q.write];
  e.type = type;
  e.argument = argument;
  if (position != nullptr) std::memcpy(e.position, position, sizeof e.position);
  e.pointer = pointer;
  q.write = Next(q.write);
}

bool Refused(int32_t needed) { return cedar_cdq_busy_stub(needed) != 0 || !cedar_cdq_has_room(needed); }

// Waits out the previous command, sets the target, then seeks to it; the seek itself carries no
// position. The caller must have checked room for three entries.
void PutSeek(const uint8_t* position) {
  Put(kReqWaitReady, 0, nullptr, 0);
  Put(kReqSetPosition, 0, position, 0);
  Put(kReqSeek, 0, nullptr, 0);
}

void PutSeekAudio(const uint8_t* position) {
  Put(kReqWaitReady, 0, nullptr, 0);
  Put(kReqSetPosition, 0, position, 0);
  Put(kReqSeekAudio, 0, nullptr, 0);
}

}  // namespace

// Like the other producers, returns the new write index, or -1 with nothing queued.
int cedar_cdq_put(int16_t type, int32_t argument, const uint8_t* position, uint32_t pointer) {
  if (Refused(1)) return -1;
  Put(type, argument, position, pointer);
  return g_queue.write;
}

int cedar_cdq_delay(int32_t frames) { return cedar_cdq_put(kReqDelay, frames, nullptr, 0); }

int cedar_cdq_seek(const uint8_t* position) {
  if (Refused(3)) return -1;
  PutSeek(position);
  return g_queue.write;
}

int cedar_cdq_seek_p(const uint8_t* position) {
  if (position == nullptr || Refused(3)) return -1;
  PutSeekAudio(position);
  return g_queue.write;
}

int cedar_cdq_play(const uint8_t* position) {
  if (position == nullptr || Refused(5)) return -1;
  PutSeekAudio(position);
  // The queue's mode changes now, while the request carries its own copy to the drive later. With
  // the mask, 0xA2 would become 0x22.
  g_queue.mode &= kModePlayMask;
  Put(kReqSetMode, g_queue.mode, nullptr, 0);
  Put(kReqPlay, 0, nullptr, 0);
  return g_queue.write;
}

int cedar_cdq_read_stream(const uint8_t* position) {
  if (Refused(5)) return -1;
  PutSeek(position);
  g_queue.mode |= kCdModeStream;
  Put(kReqSetMode, g_queue.mode, nullptr, 0);
  Put(kReqReadStream, 0, nullptr, 0);
  return g_queue.write;
}

// The shell's track starts at once, not when the drive reaches the request; a refused call starts
// no music.
int cedar_cdq_filter(uint8_t file, uint8_t channel) {
  if (Refused(2)) return -1;
  const uint8_t filter[4] = {file, channel, 0, 0};
  Put(kReqWaitReady, 0, nullptr, 0);
  Put(kReqFilter, 0, filter, 0);
  // The disc's music channel is the shell's track of the same number.
  BgmPlay(channel);
  return g_queue.write;
}

int cedar_cdq_stop() {
  if (Refused(4)) return -1;
  Put(kReqWaitReady, 0, nullptr, 0);
  Put(kReqStop, 0, nullptr, 0);
  Put(kReqWaitReady, 0, nullptr, 0);
  g_queue.mode &= kCdModeStopMask;
  Put(kReqSetMode, g_queue.mode, nullptr, 0);
  return g_queue.write;
}

void cedar_cdq_read_chain(uint8_t* buffer, int32_t count, const uint8_t* position) {
  const CedarQueue& q = g_queue;
  if (q.entries == nullptr) return;
  // With write 5 and read 2 in a ring of 16, this gives 16 - 5 + 2 = 13. Equal indices give the
  // full count whether the ring is empty or full, so cedar_cdq_has_room must still look at the
  // entries.
  const int32_t free = q.write < q.read ? q.read - q.write : Count() - q.write + q.read;
  if (free < kReadChainFree || !cedar_cdq_has_room(kReadChainEntries)) return;
  const uint32_t sink = pf::RoutineRef<void(int32_t, uint8_t*)>(cedar_cd_on_sector_ready).raw();
  const uint32_t empty = pf::RoutineRef<void(int32_t, uint8_t*)>(EmptyReady).raw();
  Put(kReqWaitReady, 0, nullptr, 0);
  Put(kReqSetPosition, 0, position, 0);
  Put(kReqSeek, 0, nullptr, 0);
  // The sector routine must be in place before the read starts, and the empty one replaces it only
  // once the read has ended.
  Put(kReqReadyCallback, 0, nullptr, sink);
  Put(kReqRead, count, position, pf::Addr32(buffer));
  Put(kReqReadyCallback, 0, nullptr, empty);
}

// ---- Recovery ------------------------------------------------------------------------

void cedar_cd_recover() {
  // One state a call: 0 detaches the callbacks, 1 waits for the drive, 2 checks the disc, 3 sets
  // the mode, 4 restores position and callbacks. State 0 again means that the queue may go on.
  CedarQueue& q = g_queue;
  switch (q.recovery) {
    case 0:
      q.saved_sync = Drive().cd_sync_callback(nullptr);
      q.saved_read = Drive().cd_read_callback(nullptr);
      q.saved_ready = Drive().cd_ready_callback(nullptr);
      q.remaining = 0;
      q.recovery_count = 0;
      q.recovery = 1;
      break;
    case 1:
      if (Drive().cd_status(1) == kCdComplete) {
        if (q.skip_check == 1) {
          q.recovery = 3;
        } else {
          q.recovery = 2;
          cedar_cd_check_disc(1);
        }
      } else if (++q.recovery_count >= kCdReinitPasses) {
        Drive().cd_reinit(0);
        q.recovery_count = 0;
      }
      break;
    case 2: {
      const int r = cedar_cd_check_disc(0);
      if (r == 2) {
        q.recovery = 3;
      } else if (r != -1) {
        // Any final answer but 2, such as an open lid or another disc, goes back to waiting for
        // the drive; -1 means the check is still under way.
        q.recovery_count = 0;
        q.recovery = 1;
      }
      break;
    }
    case 3:
      if (Sync() == kCdComplete) {
        Drive().cd_control(kCdSetMode, &q.mode, nullptr);
        q.recovery = 4;
      }
      break;
    case 4:
      if (Sync() == kCdComplete) {
        Drive().cd_control(kCdSetLoc, q.last_position, nullptr);
        Drive().cd_sync_callback(q.saved_sync);
        Drive().cd_read_callback(q.saved_read);
        Drive().cd_ready_callback(q.saved_ready);
        q.recovery = 0;
      }
      break;
    default:
      q.recovery = 0;
      break;
  }
}

// A nonzero argument restarts the check. Otherwise each call advances it without waiting: -1
// undecided, 2 the expected identifier, 1 another, 16 lid open, 0 not spinning.
int cedar_cd_check_disc(int32_t reset) {
  CedarQueue& q = g_queue;
  if (reset != 0) {
    q.check_phase = 0;
    return -1;
  }
  switch (q.check_phase) {
    case 0:
      if (Sync() == kCdComplete) {
        Drive().cd_control(kCdNop, nullptr, nullptr);
        q.check_phase = 1;
      }
      return -1;
    case 1: {
      if (Sync() != kCdComplete) return -1;
      if (q.status & kStatusLidOpen) {
        q.check_phase = 0;
        return 16;
      }
      uint8_t position[4] = {};
      // Sector 16 is where an ISO 9660 disc keeps its first volume descriptor.
      const uint8_t* at = Drive().cd_pos(16, position);
      const uint8_t mode = kCdModeInitial;
      Drive().cd_control(kCdSetLoc, at, nullptr);
      Drive().cd_control(kCdSetMode, &mode, nullptr);
      Drive().cd_control(kCdSeekL, nullptr, nullptr);
      q.check_phase = 2;
      return -1;
    }
    default: {
      if (Sync() != kCdComplete) return -1;
      // Set before the outcome is known, so whatever is returned, the next call begins a new
      // check.
      q.check_phase = 0;
      Drive().cd_control(kCdReadS, nullptr, nullptr);
      uint8_t result[8] = {};
      if (Drive().cd_ready(0, result) != 0) {
        // The size is given in 32-bit words: 2048 / 4 = 512.
        Drive().cd_get_sector(g_check_sector, sizeof g_check_sector / 4);
        Drive().cd_control(kCdPause, nullptr, nullptr);
        // The volume descriptor's identifier.
        return std::memcmp(g_check_sector + 1, "CD001", 5) == 0 ? 2 : 1;
      }
      if (q.status & kStatusLidOpen) return 16;
      if (!(q.status & kStatusSpinning)) return 0;
      return -1;
    }
  }
}

// ---- Frame callback -------------------------------------------------------------------

CedarFrameCallback cedar_set_frame_callback(CedarFrameCallback callback) {
  CedarFrameCallback previous = g_frame_callback;
  g_frame_callback = callback;
  return previous;
}

// Calls it immediately, without passing through the queue as a kReqFrameCallback request does.
int cedar_call_frame_callback(int32_t value) {
  if (g_frame_callback != nullptr) g_frame_callback(value);
  return g_queue.write;
}
