// The music thread: streams one request at a time from the music file
// through the music decoder into a ring of PCM frames and writes the ring to
// audio channel 1. A track that has a follow-up reads the follow-up's first
// piece ahead while its own last data is decoded, and hands over to it
// without a gap: the ring keeps its positions across the hand-over.
#include <algorithm>
#include <cstring>

#include "console/atrac.h"
#include "console/io.h"
#include "console/kernel.h"
#include "shell/system/debug_print.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"

namespace {

constexpr uint32_t kDataBufferBytes = 512000;
constexpr uint32_t kFirstPieceBytes = 32768;  // a track's first piece, and the read-ahead
constexpr uint32_t kMaxStreamRead = 131072;
constexpr int kRingFrames = 8192;
constexpr int kBlockFrames = 2048;        // written once this many are pending
constexpr int kCompactAt = 6144;          // so that one more decoding call always fits
constexpr int kPathBytes = 176;

enum ReadState { kReadIdle = 0, kReadRunning = 1, kReadDone = -1 };
enum StepResult { kStepError = 0, kStepGoOn = 1, kStepEnded = 2 };

struct MusicThread {
  alignas(64) uint8_t data[kDataBufferBytes];
  alignas(64) uint8_t read_ahead[kFirstPieceBytes];
  alignas(64) int16_t ring[kRingFrames * 2];
  int write = 0;  // frames
  int read = 0;
  int32_t decoder = -1;
  int decoded = 0;
  int remain = 0;
  int end = 0;
  SoundFileHandle file;
  char path[kPathBytes] = {};
  uint32_t stream_pos = 0;  // relative to the track start
  int read_state = kReadIdle;
  SceInt64 read_bytes = 0;
  bool read_empty = false;  // the last stream read found no more data in the file
  int32_t current = -1;
  int32_t next = -1;
  const TrackRecord* table = nullptr;
  int32_t table_count = 0;
  bool read_ahead_started = false;
  int read_ahead_size = 0;
};

MusicThread g_bgm;

const TrackRecord& Track(int32_t t) { return g_bgm.table[t]; }

int32_t CheckedTrack(int32_t t) {
  if (t >= g_bgm.table_count) {
    DebugLog(0, "bgm_thread: no track %d\n", t);
    return -1;
  }
  return t < 0 ? -1 : t;
}

int DecoderLoopCount(uint32_t loop) { return loop < 2 ? -int(loop) : int(loop); }

// Hands the data buffer's first `bytes` to the decoder.
bool StartDecoder(uint32_t bytes) {
  MusicThread& b = g_bgm;
  b.stream_pos = bytes;
  if (sceAtracSetData(b.decoder, b.data, bytes) < 0) return false;
  const int32_t repeat = Sound().repeat_count;
  const int loops = repeat > 0 ? int(repeat) : DecoderLoopCount(Track(b.current).loop);
  if (sceAtracSetLoopNum(b.decoder, loops) < 0) return false;
  return sceAtracGetRemainFrame(b.decoder, &b.remain) >= 0;
}

void ResetTrackState() {
  MusicThread& b = g_bgm;
  b.end = 0;
  b.read_state = kReadIdle;
  b.read_empty = false;
  b.read_ahead_started = false;
  b.read_ahead_size = 0;
}

bool LoadFromFile() {
  MusicThread& b = g_bgm;
  ResetTrackState();
  b.write = b.read = 0;
  // After a hand-over whose read-ahead brought nothing the file is still
  // open from the track before.
  if (b.file.slot < 0) SoundFileOpen(b.file, b.path);
  bool ok = false;
  if (b.file.slot >= 0) {
    SoundFileSeek(b.file, Track(b.current).file_offset, PSP_SEEK_SET);
    int n = SoundFileRead(b.file, b.data, kFirstPieceBytes);
    ok = n > 0 && StartDecoder(uint32_t(n));
  }
  DebugLog(ok, "bgm_thread: track %d of %s not loaded\n", b.current, b.path);
  return ok;
}

bool LoadFromReadAhead() {
  MusicThread& b = g_bgm;
  int size = b.read_ahead_size;
  ResetTrackState();
  std::memcpy(b.data, b.read_ahead, size_t(size));
  bool ok = StartDecoder(uint32_t(size));
  DebugLog(ok, "bgm_thread: track %d of %s not loaded\n", b.current, b.path);
  return ok;
}

void StartReadAhead() {
  MusicThread& b = g_bgm;
  SoundFileSeek(b.file, Track(b.next).file_offset, PSP_SEEK_SET);
  SoundFileReadAsync(b.file, b.read_ahead, kFirstPieceBytes);
  b.read_state = kReadRunning;
  b.read_ahead_started = true;
}

// Where the decoder wants its next data from; seeks the file there.
uint8_t* StreamTarget(uint32_t* bytes) {
  MusicThread& b = g_bgm;
  uint8_t* wp = nullptr;
  uint32_t avail = 0, offset = 0;
  sceAtracGetStreamDataInfo(b.decoder, &wp, &avail, &offset);
  *bytes = std::min(avail, kMaxStreamRead);
  if (offset != b.stream_pos) {
    SoundFileSeek(b.file, SceOff(Track(b.current).file_offset) + offset, PSP_SEEK_SET);
    b.stream_pos = offset;
  }
  return wp;
}

// A failed asynchronous read is done again synchronously.
void RedoFailedRead() {
  MusicThread& b = g_bgm;
  if (b.read_ahead_started) {
    SoundFileSeek(b.file, Track(b.next).file_offset, PSP_SEEK_SET);
    b.read_bytes = SoundFileRead(b.file, b.read_ahead, kFirstPieceBytes);
  } else {
    uint32_t bytes = 0;
    uint8_t* wp = StreamTarget(&bytes);
    b.read_bytes = bytes > 0 ? SoundFileRead(b.file, wp, bytes) : 0;
  }
  b.read_state = kReadDone;
}

void WriteRing(int frames, int volume) {
  MusicThread& b = g_bgm;
  WaveOutSetSampleCount(kBgmChannel, frames);
  WaveOutPanned(kBgmChannel, volume, volume, b.ring + 2 * b.read);
}

int DecodeStep() {
  MusicThread& b = g_bgm;
  SoundManager& s = Sound();
  b.decoded = 0;
  int r = sceAtracDecodeData(b.decoder, b.ring + 2 * b.write, &b.decoded, &b.end, &b.remain);
  if (r < 0 && r != sce_err::kAtracBufferIsEmpty) return kStepError;
  if (r == sce_err::kAtracBufferIsEmpty && b.read_empty) {
    // The file ends before the track does: nothing more will come.
    DebugLog(0, "bgm_thread: track %d ends early in %s\n", b.current, b.path);
    return kStepError;
  }
  if (b.read_state == kReadIdle) {
    if (b.remain == PSP_ATRAC_ALLDATA_IS_ON_MEMORY || b.remain == PSP_ATRAC_LOOP_STREAM_DATA_IS_ON_MEMORY) {
      if (b.next >= 0 && !b.read_ahead_started) StartReadAhead();
    } else if (b.remain != PSP_ATRAC_NONLOOP_STREAM_DATA_IS_ON_MEMORY) {
      uint32_t bytes = 0;
      uint8_t* wp = StreamTarget(&bytes);
      if (bytes > 0) {
        SoundFileReadAsync(b.file, wp, bytes);
        b.read_state = kReadRunning;
      }
    }
  }
  b.write += std::max(b.decoded, 0);
  int pending = b.write - b.read;
  if (pending >= kBlockFrames) {
    int n = pending & ~63;
    const TrackRecord& t = Track(b.current);
    int volume = s.new_request ? 0 : int(s.gain * t.volume * s.fade_factor);
    WriteRing(n, volume);
    b.read += n;
  }
  if (b.write >= kCompactAt) {
    std::memmove(b.ring, b.ring + 2 * b.read, size_t(b.write - b.read) * 4);
    b.write -= b.read;
    b.read = 0;
  }
  if (b.read_state == kReadRunning) {
    SceInt64 got = 0;
    int p = SoundFilePollAsync(b.file, &got);
    if (p == 0 && got >= 0) {
      b.read_state = kReadDone;
      b.read_bytes = got;
    } else if (p < 0 || (p == 0 && got < 0)) {
      RedoFailedRead();
    } else if (b.remain == 0) {
      // The decoder is starved: give the disc time.
      sceKernelDelayThread(500000);
      SoundFileWaitAsync(b.file, &got);
      b.read_state = kReadDone;
      b.read_bytes = got;
    }
  }
  if (b.read_state == kReadDone) {
    if (b.read_bytes >= 0) {
      if (b.read_ahead_started) {
        b.read_ahead_size = int(b.read_bytes);
      } else {
        sceAtracAddStreamData(b.decoder, uint32_t(b.read_bytes));
        b.stream_pos += uint32_t(b.read_bytes);
        b.read_empty = b.read_bytes == 0;
      }
    }
    b.read_state = kReadIdle;
  }
  if (!b.end) return kStepGoOn;

  // The track has ended: hand over to its follow-up, if one was read ahead.
  if (!b.read_ahead_started || s.new_request) return kStepEnded;
  if (b.read_state == kReadRunning) {
    SceInt64 got = 0;
    SoundFileWaitAsync(b.file, &got);
    b.read_ahead_size = int(std::max<SceInt64>(got, 0));
    b.read_state = kReadIdle;
  }
  b.current = b.next;
  b.next = CheckedTrack(Track(b.current).follow_up);
  s.current_track = b.current;
  s.next_track = b.next;
  if (b.read_ahead_size < 1) {
    LoadFromFile();
  } else {
    LoadFromReadAhead();
  }
  return kStepGoOn;
}

// Ends a request: the pending frames are dropped silently, the channel
// drains, the file closes and the decoder is released.
void FinishRequest() {
  MusicThread& b = g_bgm;
  int pending = b.write - b.read;
  if (pending > 0) {
    if (pending < kBlockFrames) {
      std::memset(b.ring + 2 * b.write, 0, size_t(kBlockFrames - pending) * 4);
    }
    WriteRing(kBlockFrames, 0);
  }
  while (WaveOutRestSamples(kBgmChannel) > 0) sceKernelDelayThread(1000);
  if (b.read_state == kReadRunning) {
    SceInt64 got = 0;
    SoundFileWaitAsync(b.file, &got);
    b.read_state = kReadIdle;
  }
  if (b.file.slot >= 0) SoundFileClose(b.file);
  b.file.slot = -1;
  if (WaveOutPanned(kBgmChannel, 0, 0, nullptr) >= 0 && b.decoder >= 0) {
    sceAtracReleaseAtracID(b.decoder);
    b.decoder = -1;
  }
}

}  // namespace

int32_t& BgmDecoderId() { return g_bgm.decoder; }

int BgmThread(SceSize, void*) {
  SoundManager& s = Sound();
  MusicThread& b = g_bgm;
  while (s.bgm_alive) sceKernelDelayThread(1000);
  s.bgm_alive = 1;
  s.bgm_ended = 0;
  for (;;) {
    b.table = s.request_table;
    b.table_count = s.request_table_count;
    b.current = CheckedTrack(s.requested_track);
    b.next = CheckedTrack(s.requested_follow_up);
    std::memcpy(b.path, s.request_path, sizeof s.request_path);
    s.last_track = b.current;
    s.current_track = b.current;
    s.next_track = b.next;
    b.file.slot = -1;
    b.write = b.read = 0;
    if (b.decoder >= 0) sceAtracReleaseAtracID(b.decoder);  // one the last drain could not release
    b.decoder = sceAtracGetAtracID(PSP_ATRAC_AT3PLUS);
    // A failed load makes the first decoding step fail.
    if (b.current >= 0) LoadFromFile();
    while (s.playing) {
      if (s.pause || s.hold) {
        WriteRing(kBlockFrames, 0);  // silence; the stream stays where it is
        continue;
      }
      if (b.current < 0 || DecodeStep() != kStepGoOn) break;
    }
    FinishRequest();
    if (s.new_request) {
      s.new_request = 0;
      s.playing = 1;
      continue;
    }
    s.current_track = s.next_track = -1;
    s.bgm_alive = 0;
    s.bgm_ended = 1;
    break;
  }
  sceKernelExitDeleteThread(0);
  return 0;
}
