// The music decoder library.
//
// A file plays from memory when the buffer holds all of it. Otherwise the
// buffer is the ring of a stream: it starts with the file's first bytes, and
// the caller refills it from the file offsets the library names, in playing
// order. With a loop count the writing side goes back to the loop start once
// it has handed over the loop's last frame, so the reading side always finds
// its next frame at the head of the ring; the ring remembers which file
// offset each stretch of it came from.
#include "console/atrac.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "platform/framed_pcm.h"
#include "platform/kern.h"
#include "platform/module_memory.h"

namespace pf::atrac {
namespace {

constexpr int kIds = 6;
constexpr uint16_t kTagAt3 = 0x0270;
constexpr uint16_t kTagExtensible = 0xFFFE;
constexpr int kCodecStandIn = 0;  // our framed PCM; plays on an id of either type
// The sub-format of the console's extensible music files.
constexpr uint8_t kAt3PlusGuid[16] = {0xBF, 0xAA, 0x23, 0xE9, 0x58, 0xCB, 0x71, 0x44,
                                      0xA1, 0x19, 0xFF, 0xFA, 0x01, 0xE4, 0xCE, 0x62};
constexpr uint32_t kMaxFrameBytes = 16384;

bool Tag(const uint8_t* p, const char* t) { return std::memcmp(p, t, 4) == 0; }

struct Track {
  int codec = 0;  // PSP_ATRAC_AT3PLUS, PSP_ATRAC_AT3 or kCodecStandIn
  uint32_t channels = 0;
  uint32_t block_align = 0;
  uint32_t spf = 0;  // samples per frame
  uint32_t data_off = 0;
  uint32_t data_size = 0;
  uint32_t file_size = 0;
  uint32_t frames = 0;
  uint32_t first = 0;       // samples of the first frames not played
  uint32_t end_sample = 0;  // samples played
  bool has_loop = false;
  uint32_t loop_start = 0;
  uint32_t loop_end = 0;  // last sample of the loop

  uint32_t FrameOf(uint32_t sample) const { return (first + sample) / spf; }
  uint32_t FrameOffset(uint32_t frame) const { return data_off + frame * block_align; }
  uint32_t LoopEndBoundary() const { return FrameOffset(FrameOf(loop_end) + 1); }
  uint32_t LoopStartOffset() const { return FrameOffset(FrameOf(loop_start)); }
};

// Reads the container's header from the first `size` bytes of a file.
int ParseHeader(const uint8_t* b, uint32_t size, Track& t) {
  if (size < 12) return sce_err::kAtracSizeTooSmall;
  if (!Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) return sce_err::kAtracUnknownFormat;
  bool have_fmt = false, have_fact = false;
  uint16_t tag = 0;
  uint32_t off = 12;
  for (;;) {
    if (size - off < 8) return sce_err::kAtracSizeTooSmall;
    const uint8_t* c = b + off;
    uint32_t len = pf::Le32(c + 4);
    off += 8;
    if (Tag(c, "data")) {
      t.data_off = off;
      t.data_size = len;
      break;
    }
    if (len > size - off) return sce_err::kAtracSizeTooSmall;
    const uint8_t* d = b + off;
    if (Tag(c, "fmt ")) {
      if (have_fmt || len < 16) return sce_err::kAtracUnknownFormat;
      have_fmt = true;
      tag = pf::Le16(d);
      t.channels = pf::Le16(d + 2);
      uint32_t rate = pf::Le32(d + 4);
      t.block_align = pf::Le16(d + 12);
      if (t.channels < 1 || t.channels > 2 || rate != 44100 || t.block_align == 0) {
        return sce_err::kAtracUnknownFormat;
      }
      if (tag == pf::framed_pcm::kFormatTag) {
        if (len < pf::framed_pcm::kFmtBytes) return sce_err::kAtracUnknownFormat;
        t.codec = kCodecStandIn;
        t.spf = pf::Le16(d + 18);
        if (t.spf == 0 || t.spf > pf::framed_pcm::kMaxFrameSamples ||
            t.block_align != pf::framed_pcm::FrameBytes(t.channels, t.spf)) {
          return sce_err::kAtracBadCodecParams;
        }
      } else if (tag == kTagAt3) {
        if (len < 32) return sce_err::kAtracUnknownFormat;
        t.codec = PSP_ATRAC_AT3;
        t.spf = 1024;
      } else if (tag == kTagExtensible) {
        if (len < 52 || std::memcmp(d + 24, kAt3PlusGuid, 16) != 0) return sce_err::kAtracUnknownFormat;
        t.codec = PSP_ATRAC_AT3PLUS;
        t.spf = 2048;
      } else {
        return sce_err::kAtracUnknownFormat;
      }
      if (t.block_align > kMaxFrameBytes) return sce_err::kAtracBadCodecParams;
    } else if (Tag(c, "fact")) {
      if (len < 4) return sce_err::kAtracUnknownFormat;
      have_fact = true;
      t.end_sample = pf::Le32(d);
      t.first = len >= 8 ? pf::Le32(d + 4) : 0;
    } else if (Tag(c, "smpl")) {
      if (len < 36) return sce_err::kAtracUnknownFormat;
      uint32_t loops = pf::Le32(d + 28);
      if (loops > 0) {
        if (len < 36 + 24) return sce_err::kAtracUnknownFormat;
        t.has_loop = true;
        t.loop_start = pf::Le32(d + 36 + 8);
        t.loop_end = pf::Le32(d + 36 + 12);
      }
    }
    // Chunks are padded to even sizes.
    uint32_t skip = len + (len & 1);
    if (skip > size - off) return sce_err::kAtracSizeTooSmall;
    off += skip;
  }
  if (!have_fmt) return sce_err::kAtracUnknownFormat;
  if (t.data_size > 0xFFFFFFFFu - t.data_off) return sce_err::kAtracBadCodecParams;
  t.file_size = t.data_off + t.data_size;
  t.frames = t.data_size / t.block_align;
  uint64_t coded = uint64_t(t.frames) * t.spf;
  if (!have_fact) {
    t.first = 0;
    t.end_sample = uint32_t(coded);
  }
  // A container that claims more samples than its frames hold is corrupt.
  if (t.end_sample == 0 || uint64_t(t.first) + t.end_sample > coded) return sce_err::kAtracBadCodecParams;
  if (t.has_loop && (t.loop_start > t.loop_end || t.loop_end >= t.end_sample)) {
    return sce_err::kAtracBadCodecParams;
  }
  return 0;
}

struct Segment {
  uint64_t at;    // stream position where it starts
  uint32_t file;  // the file offset it starts with
};
constexpr int kMaxSegments = 32;

struct Id {
  bool used = false;
  int codec_type = 0;
  bool has_data = false;
  bool warned = false;
  Track t;
  uint8_t* buf = nullptr;
  uint32_t buf_size = 0;
  bool stream = false;
  // Reading side.
  uint32_t pos = 0;  // next sample
  int loop_num = 0;
  // The ring, in stream positions: bytes [r, w) are in it, at index % size.
  uint64_t r = 0, w = 0;
  std::array<Segment, kMaxSegments> seg{};
  int nseg = 0;
  // Writing side.
  uint32_t wfile = 0;  // file offset of the next bytes to add
  int wloops = 0;      // loops the writing side has still to go back for
  bool wdone = false;  // every byte the play needs has been added

  bool Looping() const { return t.has_loop && loop_num != 0 && pos <= t.loop_end; }
  // Where the stretch the writer is on ends in the file.
  uint32_t WriterBound() const {
    if (t.has_loop && wloops != 0 && wfile <= t.LoopEndBoundary()) return t.LoopEndBoundary();
    return t.file_size;
  }
  uint32_t FileAt(uint64_t p) const {
    int i = nseg - 1;
    while (i > 0 && seg[size_t(i)].at > p) --i;
    return seg[size_t(i)].file + uint32_t(p - seg[size_t(i)].at);
  }
};

std::array<Id, kIds> g_ids;
bool g_hooked = false;

void OnRunEnd() { g_ids = {}; }

Id* Get(int id) {
  if (id < 0 || id >= kIds || !g_ids[size_t(id)].used) return nullptr;
  return &g_ids[size_t(id)];
}

// The writer has reached the end of its stretch: go back to the loop start
// or finish.
void WriterBoundary(Id& a) {
  if (a.wfile != a.WriterBound()) return;
  if (a.t.has_loop && a.wloops != 0 && a.wfile == a.t.LoopEndBoundary()) {
    if (a.nseg == kMaxSegments) return;  // retried at the next add, once the ring has moved on
    a.wfile = a.t.LoopStartOffset();
    a.seg[size_t(a.nseg++)] = Segment{a.w, a.wfile};
    if (a.wloops > 0) a.wloops--;
  } else if (a.wfile >= a.t.file_size) {
    a.wdone = true;
  }
}

uint32_t Writable(const Id& a) {
  if (!a.stream || a.wdone || a.nseg == kMaxSegments) return 0;
  uint32_t used = uint32_t(a.w - a.r);
  uint32_t free = a.buf_size - used;
  uint32_t at = uint32_t(a.w % a.buf_size);
  uint32_t run = std::min(free, a.buf_size - at);
  uint32_t bound = a.WriterBound();
  return a.wfile < bound ? std::min(run, bound - a.wfile) : 0;
}

// Drops the segments the reading side has passed.
void TrimSegments(Id& a) {
  int drop = 0;
  while (drop + 1 < a.nseg && a.seg[size_t(drop + 1)].at <= a.r) ++drop;
  if (drop) {
    std::copy(a.seg.begin() + drop, a.seg.begin() + a.nseg, a.seg.begin());
    a.nseg -= drop;
  }
}

// After the loop count changed: the ring's data is checked against the new
// count at each place where it passes the loop's end; from the first place
// where it does not follow the count it is dropped, and the writer is set on
// from there. The caller sees that in the stream data information and reads
// again.
void RealignWriter(Id& a) {
  int loops = a.loop_num;
  if (a.pos > a.t.loop_end) {  // playing past the loop already
    a.wloops = loops;
    return;
  }
  const uint32_t boundary = a.t.LoopEndBoundary();
  for (int i = 0; i < a.nseg; ++i) {
    const Segment& sg = a.seg[size_t(i)];
    uint64_t s = std::max(sg.at, a.r);
    uint64_t e = i + 1 < a.nseg ? a.seg[size_t(i + 1)].at : a.w;
    if (s > e) continue;
    uint32_t f0 = sg.file + uint32_t(s - sg.at);
    uint32_t f1 = f0 + uint32_t(e - s);
    if (boundary < f0 || boundary > f1) continue;
    uint64_t cut = s + (boundary - f0);
    uint32_t want = loops != 0 ? a.t.LoopStartOffset() : boundary;
    if (cut < a.w) {
      uint32_t next = cut < e ? boundary : a.seg[size_t(i + 1)].file;
      if (next == want) {
        if (loops == 0) break;  // plays on past the loop: nothing further to check
        if (loops > 0) loops--;
        continue;
      }
    }
    a.w = cut;
    a.nseg = i + 1;
    a.wfile = boundary;
    a.wdone = false;
    a.wloops = loops;
    WriterBoundary(a);
    return;
  }
  a.wloops = loops;
}

void SetupStream(Id& a) {
  a.r = a.t.FrameOffset(a.t.FrameOf(0));
  a.w = a.buf_size;
  a.seg[0] = Segment{0, 0};
  a.nseg = 1;
  a.wfile = a.buf_size;
  a.wloops = a.loop_num;
  a.wdone = false;
  WriterBoundary(a);
}

int SetData(Id& a, uint8_t* buf, uint32_t size) {
  if (!buf || !pf::InModuleMemory(buf, size)) return sce_err::kInvalidPointer;
  Track t;
  if (int e = ParseHeader(buf, size, t)) return e;
  if (t.codec != kCodecStandIn && t.codec != a.codec_type) return sce_err::kAtracWrongCodecType;
  a.t = t;
  a.buf = buf;
  a.buf_size = size;
  a.stream = size < t.file_size;
  a.pos = 0;
  a.loop_num = 0;
  a.has_data = true;
  if (a.stream) {
    // The ring must hold the header and at least one frame.
    if (uint64_t(t.FrameOffset(t.FrameOf(0))) + t.block_align > size) {
      a.has_data = false;
      return sce_err::kAtracSizeTooSmall;
    }
    SetupStream(a);
  }
  if (t.codec != kCodecStandIn && !a.warned) {
    a.warned = true;
    std::fprintf(stderr, "note: music decoder: %s frames are not decoded here; they play as silence\n",
                 t.codec == PSP_ATRAC_AT3PLUS ? "ATRAC3plus" : "ATRAC3");
  }
  return 0;
}

int RemainFrames(const Id& a) {
  if (!a.stream) return PSP_ATRAC_ALLDATA_IS_ON_MEMORY;
  if (a.wdone) {
    return a.t.has_loop ? PSP_ATRAC_LOOP_STREAM_DATA_IS_ON_MEMORY : PSP_ATRAC_NONLOOP_STREAM_DATA_IS_ON_MEMORY;
  }
  return int((a.w - a.r) / a.t.block_align);
}

// Decodes samples [from, from + n) of a frame into out (interleaved stereo).
int DecodeFrame(const Id& a, const uint8_t* frame, uint32_t from, uint32_t n, int16_t* out) {
  if (!out) return 0;
  if (a.t.codec != kCodecStandIn) {
    std::memset(out, 0, size_t(n) * 4);
    return 0;
  }
  if (frame[0] != pf::framed_pcm::kSync0 || frame[1] != pf::framed_pcm::kSync1) {
    return sce_err::kAtracBadCodecParams;
  }
  const uint8_t* s = frame + pf::framed_pcm::kFrameHeaderBytes + size_t(from) * a.t.channels * 2;
  for (uint32_t i = 0; i < n; ++i) {
    int16_t l = int16_t(pf::Le16(s));
    int16_t r = a.t.channels == 2 ? int16_t(pf::Le16(s + 2)) : l;
    out[2 * i] = l;
    out[2 * i + 1] = r;
    s += a.t.channels * 2;
  }
  return 0;
}

int Decode(Id& a, int16_t* out, int* out_n, int* out_end) {
  *out_n = 0;
  *out_end = 0;
  const Track& t = a.t;
  if (a.pos >= t.end_sample) {
    *out_end = 1;
    return sce_err::kAtracAllDataDecoded;
  }
  static uint8_t frame_copy[kMaxFrameBytes];
  const uint8_t* frame;
  uint32_t k = t.FrameOf(a.pos);
  if (a.stream) {
    if (a.w - a.r < t.block_align) {
      if (!a.wdone) return sce_err::kAtracBufferIsEmpty;
      *out_end = 1;  // everything added has been played
      return sce_err::kAtracAllDataDecoded;
    }
    // The ring's head frame is the one to play; it decides where play is.
    uint32_t f = a.FileAt(a.r);
    uint32_t head = (f - t.data_off) / t.block_align;
    if (f < t.data_off || head >= t.frames) return sce_err::kAtracBadCodecParams;
    if (head != k) {
      a.pos = std::max<uint32_t>(head * t.spf, t.first) - t.first;
      k = head;
    }
    uint32_t at = uint32_t(a.r % a.buf_size);
    uint32_t first_part = std::min(t.block_align, a.buf_size - at);
    std::memcpy(frame_copy, a.buf + at, first_part);
    std::memcpy(frame_copy + first_part, a.buf, t.block_align - first_part);
    frame = frame_copy;
  } else {
    frame = a.buf + t.FrameOffset(k);
  }
  uint32_t within = (t.first + a.pos) % t.spf;
  const bool looping = a.Looping();
  uint32_t limit = looping ? t.loop_end + 1 : t.end_sample;
  uint32_t n = std::min(t.spf - within, limit - a.pos);
  if (out && !pf::InModuleMemory(out, size_t(n) * 4)) return sce_err::kInvalidPointer;
  if (int e = DecodeFrame(a, frame, within, n, out)) return e;
  a.pos += n;
  bool jumped = looping && a.pos == t.loop_end + 1;
  if (jumped) {
    a.pos = t.loop_start;
    if (a.loop_num > 0) a.loop_num--;
  }
  if (a.stream && (jumped || within + n == t.spf || a.pos >= t.end_sample)) {
    a.r += t.block_align;
    TrimSegments(a);
  }
  *out_n = int(n);
  *out_end = a.pos >= t.end_sample ? 1 : 0;
  return 0;
}

void Hook() {
  if (g_hooked) return;
  g_hooked = true;
  pf::kern::AtRunEnd(OnRunEnd);
}

int NewId(int codec) {
  for (int i = 0; i < kIds; ++i) {
    if (!g_ids[size_t(i)].used) {
      g_ids[size_t(i)] = Id{};
      g_ids[size_t(i)].used = true;
      g_ids[size_t(i)].codec_type = codec;
      return i;
    }
  }
  return sce_err::kAtracNoAtracId;
}

}  // namespace
}  // namespace pf::atrac

using namespace pf::atrac;

int sceAtracGetAtracID(int codecType) {
  Hook();
  if (codecType != PSP_ATRAC_AT3PLUS && codecType != PSP_ATRAC_AT3) return sce_err::kAtracInvalidCodecType;
  return NewId(codecType);
}

int sceAtracReleaseAtracID(int atracID) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  *a = Id{};
  return 0;
}

int sceAtracSetData(int atracID, uint8_t* buffer, SceSize bufferSize) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  return SetData(*a, buffer, bufferSize);
}

int sceAtracSetDataAndGetID(uint8_t* buffer, SceSize bufferSize) {
  Hook();
  if (!buffer || !pf::InModuleMemory(buffer, bufferSize)) return sce_err::kInvalidPointer;
  Track t;
  if (int e = ParseHeader(buffer, bufferSize, t)) return e;
  int id = NewId(t.codec == PSP_ATRAC_AT3 ? PSP_ATRAC_AT3 : PSP_ATRAC_AT3PLUS);
  if (id < 0) return id;
  if (int e = SetData(g_ids[size_t(id)], buffer, bufferSize)) {
    g_ids[size_t(id)] = Id{};
    return e;
  }
  return id;
}

int sceAtracSetLoopNum(int atracID, int loopNum) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  if (!a->has_data) return sce_err::kAtracNoData;
  if (!a->t.has_loop) return sce_err::kAtracNoLoopInformation;
  a->loop_num = loopNum < 0 ? -1 : loopNum;
  if (a->stream) RealignWriter(*a);
  return 0;
}

int sceAtracDecodeData(int atracID, int16_t* outSamples, int* outN, int* outEnd, int* outRemainFrame) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  if (!a->has_data) return sce_err::kAtracNoData;
  int n = 0, end = 0;
  int r = Decode(*a, outSamples, &n, &end);
  if (outN) *outN = n;
  if (outEnd) *outEnd = end;
  if (outRemainFrame) *outRemainFrame = RemainFrames(*a);
  return r;
}

int sceAtracGetRemainFrame(int atracID, int* outRemainFrame) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  if (!a->has_data) return sce_err::kAtracNoData;
  if (outRemainFrame) *outRemainFrame = RemainFrames(*a);
  return 0;
}

int sceAtracGetStreamDataInfo(int atracID, uint8_t** writePointer, uint32_t* availableBytes,
                              uint32_t* readOffset) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  if (!a->has_data) return sce_err::kAtracNoData;
  uint8_t* wp = a->buf;
  uint32_t avail = 0, from = a->t.file_size;
  if (a->stream) {
    WriterBoundary(*a);  // a jump back that had to wait for room in the ring
    wp = a->buf + a->w % a->buf_size;
    avail = Writable(*a);
    from = a->wfile;
  }
  if (writePointer) *writePointer = wp;
  if (availableBytes) *availableBytes = avail;
  if (readOffset) *readOffset = from;
  return 0;
}

int sceAtracAddStreamData(int atracID, uint32_t bytesToAdd) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  if (!a->has_data) return sce_err::kAtracNoData;
  if (!a->stream) return bytesToAdd ? sce_err::kAtracAllDataLoaded : 0;
  WriterBoundary(*a);
  if (bytesToAdd > Writable(*a)) return sce_err::kAtracAddDataIsTooBig;
  a->w += bytesToAdd;
  a->wfile += bytesToAdd;
  WriterBoundary(*a);
  return 0;
}

int sceAtracGetBufferInfoForReseting(int atracID, uint32_t sample, PspBufferInfo* bufferInfo) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  if (!a->has_data) return sce_err::kAtracNoData;
  if (!bufferInfo) return sce_err::kInvalidPointer;
  if (sample >= a->t.end_sample) return sce_err::kAtracBadSample;
  *bufferInfo = PspBufferInfo{};
  bufferInfo->pucWritePositionFirstBuf = a->buf;
  if (a->stream) {
    uint32_t from = a->t.FrameOffset(a->t.FrameOf(sample));
    bufferInfo->uiWritableByteFirstBuf = std::min(a->buf_size, a->t.file_size - from);
    bufferInfo->uiMinWriteByteFirstBuf = a->t.block_align;
    bufferInfo->uiReadPositionFirstBuf = from;
  }
  return 0;
}

int sceAtracResetPlayPosition(int atracID, uint32_t sample, uint32_t bytesWrittenFirstBuf,
                              uint32_t bytesWrittenSecondBuf) {
  Id* a = Get(atracID);
  if (!a) return sce_err::kAtracBadAtracId;
  if (!a->has_data) return sce_err::kAtracNoData;
  if (sample >= a->t.end_sample) return sce_err::kAtracBadSample;
  if (bytesWrittenSecondBuf != 0) return sce_err::kAtracBadSecondResetSize;
  if (a->stream) {
    uint32_t from = a->t.FrameOffset(a->t.FrameOf(sample));
    if (bytesWrittenFirstBuf > a->buf_size || bytesWrittenFirstBuf > a->t.file_size - from) {
      return sce_err::kAtracBadFirstResetSize;
    }
    a->r = 0;
    a->w = bytesWrittenFirstBuf;
    a->seg[0] = Segment{0, from};
    a->nseg = 1;
    a->wfile = from + bytesWrittenFirstBuf;
    a->wdone = false;
    a->pos = sample;
    a->wloops = a->loop_num;
    WriterBoundary(*a);
    if (a->t.has_loop) RealignWriter(*a);
  } else {
    a->pos = sample;
  }
  return 0;
}
