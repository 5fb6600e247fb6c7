// The music decoder library: the streaming protocol as the music thread
// drives it, loops, play from memory, position resets and bad containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/atrac.h"
#include "tools/music_encoder/music_encoder.h"

namespace {

using Bytes = std::vector<uint8_t>;
using tools::music::EncodeTrack;
using tools::music::TrackOptions;

constexpr uint32_t kBuffer = 32768;  // what the music thread reads per load

// Stereo frames whose samples say where they are: (i, -i) modulo 32768,
// offset per track so tracks can be told apart.
std::vector<int16_t> Ramp(size_t frames, int base) {
  std::vector<int16_t> v(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    v[2 * i] = int16_t((base + int(i)) & 0x7FFF);
    v[2 * i + 1] = int16_t(-((base + int(i)) & 0x7FFF));
  }
  return v;
}

// Module memory holding `b` exactly.
uint8_t* Place(const Bytes& b) {
  auto* p = new uint8_t[b.size()];
  std::memcpy(p, b.data(), b.size());
  return p;
}

// Plays tracks of a music container the way the music thread does: loads a
// track's first 32 KB, streams the rest as the decoder asks, reads the
// follow-up's first 32 KB ahead once the decoder holds the rest of the
// current track, and hands over to it without a gap.
struct Player {
  explicit Player(Bytes f) : file(std::move(f)) {}
  Bytes file;
  std::vector<tools::music::Placed> table;
  int id = -1;
  uint8_t* buf = new uint8_t[kBuffer];
  uint8_t* ahead = new uint8_t[kBuffer];
  uint32_t ahead_size = 0;
  bool read_ahead = false;
  int16_t* pcm = new int16_t[2048 * 2];
  std::vector<int16_t> out;
  int track = 0;
  int next = -1;
  int loops = 0;
  int decode_errors = 0;

  uint32_t Read(uint32_t at, uint8_t* to, uint32_t n) {
    if (at >= file.size()) return 0;
    n = std::min<uint32_t>(n, uint32_t(file.size()) - at);
    std::memcpy(to, file.data() + at, n);
    return n;
  }

  int Load(const uint8_t* from, uint32_t n) {
    if (from != buf) std::memcpy(buf, from, n);
    read_ahead = false;
    if (int e = sceAtracSetData(id, buf, n)) return e;
    if (int e = sceAtracSetLoopNum(id, loops)) return e;
    int remain = 0;
    return sceAtracGetRemainFrame(id, &remain);
  }

  // Decodes to the end of the request: 0 at the end, a decoder error, or 1
  // when `max_steps` decoding steps found no end.
  int Play(int first, int follow, int max_steps = 100000) {
    id = sceAtracGetAtracID(PSP_ATRAC_AT3PLUS);
    EXPECT_GE(id, 0);
    track = first;
    next = follow;
    uint32_t n = Read(table[size_t(track)].offset, buf, kBuffer);
    if (int e = Load(buf, n)) return e;
    for (int step = 0; step < max_steps; ++step) {
      int got = 0, end = 0, remain = 0;
      int r = sceAtracDecodeData(id, pcm, &got, &end, &remain);
      if (r < 0 && r != sce_err::kAtracBufferIsEmpty) return r;
      out.insert(out.end(), pcm, pcm + 2 * got);
      if (remain == PSP_ATRAC_ALLDATA_IS_ON_MEMORY || remain == PSP_ATRAC_LOOP_STREAM_DATA_IS_ON_MEMORY) {
        if (next >= 0 && !read_ahead) {
          ahead_size = Read(table[size_t(next)].offset, ahead, kBuffer);
          read_ahead = true;
        }
      } else if (remain != PSP_ATRAC_NONLOOP_STREAM_DATA_IS_ON_MEMORY) {
        uint8_t* wp = nullptr;
        uint32_t avail = 0, from = 0;
        EXPECT_EQ(sceAtracGetStreamDataInfo(id, &wp, &avail, &from), 0);
        avail = std::min<uint32_t>(avail, 131072);
        uint32_t got_bytes = Read(table[size_t(track)].offset + from, wp, avail);
        EXPECT_EQ(sceAtracAddStreamData(id, got_bytes), 0);
      }
      if (!end) continue;
      if (!read_ahead || next < 0) {
        sceAtracReleaseAtracID(id);
        return 0;
      }
      track = next;
      next = -1;
      if (int e = Load(ahead, ahead_size)) return e;
    }
    return 1;
  }
};

TEST(Atrac, AnIntroHandsOverToItsFollowUpThroughTheStreamWithTheExactSampleCount) {
  // Both longer than the 32 KB the thread loads, so both are streamed.
  std::vector<int16_t> intro = Ramp(20000, 0), body = Ramp(33333, 10000);
  Bytes a = EncodeTrack(intro.data(), 20000, 2), b = EncodeTrack(body.data(), 33333, 2);
  ASSERT_GT(a.size(), kBuffer);
  Player p(tools::music::Pack({a, b}, nullptr));
  tools::music::Pack({a, b}, &p.table);
  ASSERT_EQ(p.Play(0, 1), 0);
  std::vector<int16_t> want = intro;
  want.insert(want.end(), body.begin(), body.end());
  ASSERT_EQ(p.out.size(), want.size());  // 53,333 frames, no more, no fewer
  EXPECT_TRUE(p.out == want);
}

TEST(Atrac, AStreamedLoopPlaysItsLoopTheAskedNumberOfTimes) {
  std::vector<int16_t> pcm = Ramp(30000, 0);
  struct Case {
    uint32_t first, last;
    int loops;
  };
  // A loop far into the file, and one that ends inside the first 32 KB the
  // thread loads (the ring already holds what follows the loop's end).
  for (Case c : {Case{5000, 24999, 2}, Case{1000, 2999, 1}, Case{0, 1500, 3}}) {
    SCOPED_TRACE(c.first);
    TrackOptions o;
    o.whole_loop = false;
    o.loop_start = c.first;
    o.loop_end = c.last;
    Player p(EncodeTrack(pcm.data(), 30000, 2, o));
    p.table = {{0, uint32_t(p.file.size())}};
    p.loops = c.loops;
    ASSERT_EQ(p.Play(0, -1), 0);
    auto at = [&](uint32_t frame) { return pcm.begin() + 2 * long(frame); };
    std::vector<int16_t> want(pcm.begin(), at(c.last + 1));
    for (int i = 0; i < c.loops; ++i) want.insert(want.end(), at(c.first), at(c.last + 1));
    want.insert(want.end(), at(c.last + 1), pcm.end());
    ASSERT_EQ(p.out.size(), want.size());
    EXPECT_TRUE(p.out == want);
  }
}

TEST(Atrac, AnEndlessLoopNeverEndsAndAFileInMemoryNeedsNoData) {
  std::vector<int16_t> pcm = Ramp(7000, 0);
  Bytes small = EncodeTrack(pcm.data(), 7000, 2);  // the whole track is the loop
  ASSERT_LT(small.size(), kBuffer);
  Player p(small);
  p.table = {{0, uint32_t(small.size())}};
  p.loops = -1;
  ASSERT_EQ(p.Play(0, -1, 40), 1);  // no end
  ASSERT_GT(p.out.size(), size_t(7000 * 2 * 3));
  for (size_t i = 0; i < p.out.size(); i += 2) ASSERT_EQ(p.out[i], pcm[(i / 2 % 7000) * 2]) << i;
  int remain = 0;
  EXPECT_EQ(sceAtracGetRemainFrame(p.id, &remain), 0);
  EXPECT_EQ(remain, PSP_ATRAC_ALLDATA_IS_ON_MEMORY);
  uint8_t* wp;
  uint32_t avail = 1, from;
  EXPECT_EQ(sceAtracGetStreamDataInfo(p.id, &wp, &avail, &from), 0);
  EXPECT_EQ(avail, 0u);
  sceAtracReleaseAtracID(p.id);
}

TEST(Atrac, ResettingThePlayPositionRestartsFromTheDataItAskedFor) {
  std::vector<int16_t> pcm = Ramp(40000, 0);
  Bytes f = EncodeTrack(pcm.data(), 40000, 2);
  int id = sceAtracGetAtracID(PSP_ATRAC_AT3PLUS);
  uint8_t* buf = new uint8_t[kBuffer];
  std::memcpy(buf, f.data(), kBuffer);
  ASSERT_EQ(sceAtracSetData(id, buf, kBuffer), 0);
  PspBufferInfo info;
  ASSERT_EQ(sceAtracGetBufferInfoForReseting(id, 30000, &info), 0);
  ASSERT_EQ(info.pucWritePositionFirstBuf, buf);
  uint32_t n = std::min<uint32_t>(info.uiWritableByteFirstBuf, uint32_t(f.size()) - info.uiReadPositionFirstBuf);
  std::memcpy(buf, f.data() + info.uiReadPositionFirstBuf, n);
  ASSERT_EQ(sceAtracResetPlayPosition(id, 30000, n, 0), 0);
  auto* out = new int16_t[2048 * 2];
  int got = 0, end = 0, remain = 0;
  ASSERT_EQ(sceAtracDecodeData(id, out, &got, &end, &remain), 0);
  EXPECT_EQ(out[0], pcm[2 * 30000]);
  EXPECT_EQ(got, 1024 - 30000 % 1024);
  EXPECT_EQ(sceAtracResetPlayPosition(id, 40000, 0, 0), sce_err::kAtracBadSample);
  EXPECT_EQ(sceAtracResetPlayPosition(id, 0, kBuffer + 1, 0), sce_err::kAtracBadFirstResetSize);
  sceAtracReleaseAtracID(id);
}

TEST(Atrac, FramesOfTheConsolesCodecPlayAsSilenceOfTheRightLength) {
  // An extensible-format header with the console codec's sub-format, 10
  // frames of 2048 samples.
  Bytes h = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 52, 0, 0, 0};
  Bytes fmt(52, 0);
  fmt[0] = 0xFE, fmt[1] = 0xFF, fmt[2] = 2;
  uint32_t rate = 44100, align = 0x230;
  std::memcpy(&fmt[4], &rate, 4);
  std::memcpy(&fmt[12], &align, 2);
  const uint8_t guid[16] = {0xBF, 0xAA, 0x23, 0xE9, 0x58, 0xCB, 0x71, 0x44,
                            0xA1, 0x19, 0xFF, 0xFA, 0x01, 0xE4, 0xCE, 0x62};
  std::memcpy(&fmt[24], guid, 16);
  h.insert(h.end(), fmt.begin(), fmt.end());
  Bytes data = {'d', 'a', 't', 'a', 0, 0, 0, 0};
  uint32_t size = align * 10;
  std::memcpy(&data[4], &size, 4);
  h.insert(h.end(), data.begin(), data.end());
  h.resize(h.size() + size, 0x5A);
  uint8_t* buf = Place(h);
  int id = sceAtracSetDataAndGetID(buf, uint32_t(h.size()));
  ASSERT_GE(id, 0);
  auto* out = new int16_t[2048 * 2];
  int total = 0, got = 0, end = 0, remain = 0;
  while (!end) {
    out[7] = 99;
    ASSERT_EQ(sceAtracDecodeData(id, out, &got, &end, &remain), 0);
    EXPECT_EQ(out[7], 0);
    total += got;
  }
  EXPECT_EQ(total, 10 * 2048);
  EXPECT_EQ(sceAtracDecodeData(id, out, &got, &end, &remain), sce_err::kAtracAllDataDecoded);
  sceAtracReleaseAtracID(id);
}

// A container with its header bytes changed by `edit`, in a buffer of
// exactly its size (or cut to `cut` bytes).
int SetDataOf(Bytes f, void (*edit)(Bytes&), size_t cut = 0) {
  if (edit) edit(f);
  if (cut) f.resize(cut);
  int id = sceAtracGetAtracID(PSP_ATRAC_AT3PLUS);
  int r = sceAtracSetData(id, Place(f), uint32_t(f.size()));
  sceAtracReleaseAtracID(id);
  return r;
}

TEST(Atrac, BadContainersAndCallsReturnTheConsoleErrors) {
  std::vector<int16_t> pcm = Ramp(3000, 0);
  const Bytes good = EncodeTrack(pcm.data(), 3000, 2);
  const size_t fmt_at = 12, fact_at = 12 + 8 + 20, data_len_at = fact_at + 16 + 68 + 4;
  ASSERT_EQ(std::string(good.begin() + long(data_len_at) - 4, good.begin() + long(data_len_at)), "data");
  EXPECT_EQ(SetDataOf(good, nullptr), 0);
  // Cut inside the header, or inside a chunk header.
  EXPECT_EQ(SetDataOf(good, nullptr, 8), sce_err::kAtracSizeTooSmall);
  EXPECT_EQ(SetDataOf(good, nullptr, fact_at + 4), sce_err::kAtracSizeTooSmall);
  struct Case {
    void (*edit)(Bytes&);
    int error;
  };
  const Case cases[] = {
      {[](Bytes& f) { f[0] = 'X'; }, sce_err::kAtracUnknownFormat},
      {[](Bytes& f) { f[fmt_at + 8] = 0x01; }, sce_err::kAtracUnknownFormat},                // plain PCM
      {[](Bytes& f) { f[fmt_at + 8 + 4] = 0x22; }, sce_err::kAtracUnknownFormat},            // another rate
      {[](Bytes& f) { f[fmt_at + 4] = 0xFF, f[fmt_at + 7] = 0x7F; }, sce_err::kAtracSizeTooSmall},  // chunk past the end
      {[](Bytes& f) { f[fact_at + 8 + 2] = 0x10; }, sce_err::kAtracBadCodecParams},          // more samples than frames
      {[](Bytes& f) { f[fmt_at + 8 + 12] ^= 1; }, sce_err::kAtracBadCodecParams},            // frame size
      {[](Bytes& f) { std::memcpy(&f[data_len_at - 4], "junk", 4); }, sce_err::kAtracSizeTooSmall},  // no data chunk
  };
  for (const Case& c : cases) EXPECT_EQ(SetDataOf(good, c.edit), c.error);

  // A corrupt frame is an error of the decode; too much data for the ring,
  // a loop count without loop information and a bad id are refused.
  Bytes bad = good;
  bad[data_len_at + 4] = 'X';
  int id = sceAtracSetDataAndGetID(Place(bad), uint32_t(bad.size()));
  ASSERT_GE(id, 0);
  int got, end, remain;
  auto* out = new int16_t[2048 * 2];
  EXPECT_EQ(sceAtracDecodeData(id, out, &got, &end, &remain), sce_err::kAtracBadCodecParams);
  EXPECT_EQ(got, 0);
  sceAtracReleaseAtracID(id);

  TrackOptions no_loop;
  no_loop.loop_info = false;
  std::vector<int16_t> long_pcm = Ramp(20000, 0);
  Bytes streamed = EncodeTrack(long_pcm.data(), 20000, 2, no_loop);
  id = sceAtracGetAtracID(PSP_ATRAC_AT3);
  ASSERT_EQ(sceAtracSetData(id, Place(Bytes(streamed.begin(), streamed.begin() + kBuffer)), kBuffer), 0);
  EXPECT_EQ(sceAtracSetLoopNum(id, 1), sce_err::kAtracNoLoopInformation);
  ASSERT_EQ(sceAtracDecodeData(id, out, &got, &end, &remain), 0);
  uint8_t* wp;
  uint32_t avail, from;
  ASSERT_EQ(sceAtracGetStreamDataInfo(id, &wp, &avail, &from), 0);
  EXPECT_EQ(from, kBuffer);
  EXPECT_EQ(sceAtracAddStreamData(id, avail + 1), sce_err::kAtracAddDataIsTooBig);
  sceAtracReleaseAtracID(id);
  EXPECT_EQ(sceAtracDecodeData(id, out, &got, &end, &remain), sce_err::kAtracBadAtracId);
  EXPECT_EQ(sceAtracGetAtracID(0x1234), sce_err::kAtracInvalidCodecType);
}

}  // namespace
