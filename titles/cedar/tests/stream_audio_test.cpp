// CEDAR's music control, the disc-audio mix and the streamed-audio player:
// its states, its first read and refills over the request queue, the ring's
// layout and the sector sink, checked against the shell's facade calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/stream_audio.h"

namespace {

constexpr int32_t kStart = 1000;  // the stream's first sector

// Positions that carry their sector number; sound memory that may run out.
bool g_no_memory = false;
int g_sectors_fetched = 0;
// Starts from the fixed answers and replaces four calls, so that a test can tell which sector a
// read asks for, where the stream begins, which sound address was granted and which fetched sector
// lies where in the ring.
const CedarConsoleCalls kDrive = [] {
  CedarConsoleCalls c = kCedarFixedAnswers;
  c.cd_pos = [](int32_t sector, uint8_t* position) {
    // The sector number goes in as its four raw bytes, not as a disc time, so Reads() can copy it
    // straight back out.
    std::memcpy(position, &sector, 4);
    return position;
  };
  c.cd_search = [](const uint8_t*) { return kStart; };
  // The address granted differs from the one asked for: 0x1100 from Setup comes back as 0x1200,
  // which shows whether the stream record holds the request or the allocation.
  c.spu_malloc = [](uint32_t address, uint32_t) { return g_no_memory ? -1 : int32_t(address + 0x100); };
  c.cd_get_sector = [](void* destination, int32_t) {
    // Each sector is filled with a byte of its own, 0xA0 for the first after a reset of the
    // counter, then 0xA1, so the ring's bytes show the order of fetching.
    std::memset(destination, 0xA0 + g_sectors_fetched++, 2048);
    return 0;
  };
  return c;
}();

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cedar_set_console(&kDrive);
    g_no_memory = false;
    entries_ = new CdRequest[48];
    cedar_cdq_init(48, entries_);
    ring_ = new uint8_t[8 * 16384];
    position_ = new uint8_t[4]{0x06, 0x17, 0x20, 0};
  }
  void TearDown() override {
    // The queue is closed while its entries still exist, and the record goes back to its default
    // so that neither a state nor the deleted ring reaches the next test.
    cedar_cdq_close();
    cedar_set_console(nullptr);
    cedar_stream() = CedarStreamRecord{};
    delete[] entries_;
    delete[] ring_;
    delete[] position_;
  }
  int Setup(uint32_t count, uint32_t length, uint16_t mode, uint16_t loop) {
    return cedar_stream_setup(0x1100, ring_, count, length, mode, loop, 21, 20, position_);
  }
  // The reads queued since the last call: "count@sector".
  std::vector<std::string> Reads() {
    // Looks through the whole entry array and skips requests other than reads. The flush at the
    // end empties the queue, so the next call finds new reads only.
    std::vector<std::string> reads;
    for (int i = 0; i < 48; ++i) {
      const CdRequest& e = entries_[i];
      if (e.type != kReqRead) continue;
      int32_t sector = 0;
      std::memcpy(&sector, e.position, 4);
      // -1: the stream's own position.
      if (std::memcmp(e.position, position_, 4) == 0) sector = -1;
      reads.push_back(std::to_string(e.argument) + "@" + std::to_string(sector));
      // Every read names the ring's start, refills included; a sector's place in the ring follows
      // from ring_index, not from this pointer.
      EXPECT_EQ(e.pointer, pf::Addr32(ring_));
    }
    cedar_cdq_flush(0);
    return reads;
  }
  // Runs the queue until the stream has begun.
  void Begin() {
    // A pass delivers the sectors the current read still waits for, then steps the queue. The
    // limit of 20 passes lets a stream that never begins fail the caller's state check instead of
    // looping here.
    for (int pass = 0; pass < 20 && cedar_stream_state() == kStreamStarting; ++pass) {
      while (cedar_cdq().remaining > 0) cedar_cd_on_sector_ready(kCdDataReady, nullptr);
      cedar_cdq_step();
    }
  }
  CdRequest* entries_ = nullptr;
  uint8_t* ring_ = nullptr;
  uint8_t* position_ = nullptr;
};

TEST_F(StreamTest, StatesRunFromSetupToTheEndOfTheStream) {
  EXPECT_EQ(cedar_stream_stop(), -1);  // idle
  ASSERT_EQ(Setup(4, 40, 0, 0), 0);
  EXPECT_GT(cedar_stream_start(100, 100, 2048), 0);
  EXPECT_EQ(cedar_stream_state(), kStreamStarting);
  EXPECT_EQ(cedar_stream().sound_address, 0x1200u);  // the allocation's
  // A new setup while starting is refused and changes nothing.
  uint8_t other[16];
  // All arguments differ from those of the first setup, so a field written before the refusal
  // would show in the checks below.
  EXPECT_EQ(cedar_stream_setup(0x9999, other, 8, 99, 1, 3, 1, 2, nullptr), -1);
  EXPECT_EQ(cedar_stream().buffer_count, 4u);
  EXPECT_EQ(cedar_stream().length, 40u);
  EXPECT_EQ(cedar_stream().ring.get(), ring_);
  EXPECT_EQ(cedar_stream_start(100, 100, 2048), -3);
  Begin();
  ASSERT_EQ(cedar_stream_state(), kStreamPlaying);
  // Counting starts at one buffer, not at zero: 16 sectors over 4 mono buffers make 4 sectors
  // each.
  EXPECT_EQ(cedar_stream_player().played, 4);
  EXPECT_EQ(cedar_stream_player().buffer_index, 1u);
  EXPECT_EQ(cedar_stream_stop(), 0);
  EXPECT_EQ(cedar_stream_stop(), -1);
  // After a stop, neither a buffer's end nor a transfer changes the state; cedar_stream_on_end
  // takes it from stopping to idle.
  cedar_stream_on_buffer_end();
  cedar_stream_on_transfer(4);
  EXPECT_EQ(cedar_stream_state(), kStreamStopping);
  {
    soundtest::FacadeLog log;
    cedar_stream_on_end();
    EXPECT_EQ(log.calls(), (std::vector<std::string>{"BgmPause()", "SeStopVoice(20)"}));
  }
  EXPECT_EQ(cedar_stream_state(), kStreamIdle);
}

TEST_F(StreamTest, StartRefusals) {
  struct Case {
    const char* name;
    uint32_t count, length;
    bool fill_queue, no_memory;
    int result;
  };
  const Case kCases[] = {
      {"one buffer", 1, 40, false, false, -1},
      {"length one", 4, 1, false, false, -1},
      {"no room in the queue", 4, 40, true, false, -1},
      {"no sound memory", 4, 40, false, true, -2},
  };
  for (const Case& c : kCases) {
    // Drops the delays of the case before; left in place, they would turn the expected -2 of the
    // last case into -1.
    cedar_cdq_flush(0);
    ASSERT_EQ(Setup(c.count, c.length, 0, 0), 0);
    if (c.fill_queue) {
      // 42 delays in a queue of 48 entries leave too little room for what a start has to queue.
      for (int i = 0; i < 42; ++i) cedar_cdq_delay(1);
    }
    g_no_memory = c.no_memory;
    EXPECT_EQ(cedar_stream_start(100, 100, 2048), c.result) << c.name;
    EXPECT_EQ(cedar_stream_state(), kStreamIdle) << c.name;
    // A refused start leaves the address from Setup in the record, so the next attempt asks for
    // the same one.
    EXPECT_EQ(cedar_stream().sound_address, 0x1100u) << c.name;
  }
}

TEST_F(StreamTest, TheFirstReadAndTheRefillsFollowTheSectors) {
  struct Case {
    const char* name;
    uint32_t count, length;
    uint16_t mode, loop;
    std::vector<std::string> first;
    int32_t next, end, loop_sector;
    // Per refill: the reads, then the next sector.
    std::vector<std::pair<std::vector<std::string>, int32_t>> refills;
  };
  // Sectors count from 1000. A step is one sector in mono and two in stereo, so length 20 in
  // stereo ends at 1040. Loop steps count from 1: step 3 in mono is 1000 + 2, step 2 in stereo
  // 1000 + 2 * 1, both 1002. A refill is 8 sectors, half the ring; where the end cuts it, the rest
  // comes from the loop: 6 from 1024 reach 1030, then 2 from 1002 leave 1004 as the next. At the
  // end itself, a read of 0 sectors is still queued.
  const Case kCases[] = {
      {"mono, once", 4, 40, 0, 0, {"16@-1"}, 1016, 1040, 0,
       {{{"8@1016"}, 1024}, {{"8@1024"}, 1032}, {{"8@1032"}, 1040}, {{"0@1040"}, 1040}}},
      {"mono, looping from step 3", 4, 30, 0, 3, {"16@-1"}, 1016, 1030, 1002,
       {{{"8@1016"}, 1024}, {{"6@1024", "2@1002"}, 1004}, {{"8@1004"}, 1012}}},
      {"stereo, looping from step 2", 2, 20, 1, 2, {"16@-1"}, 1016, 1040, 1002,
       {{{"8@1016"}, 1024}, {{"8@1024"}, 1032}, {{"8@1032"}, 1040}, {{"0@1040", "8@1002"}, 1010}}},
  };
  for (const Case& c : kCases) {
    // The case before left the stream playing, and a setup is accepted only after a return to
    // idle.
    cedar_stream_reset();
    cedar_cdq_flush(0);
    ASSERT_EQ(Setup(c.count, c.length, c.mode, c.loop), 0);
    ASSERT_GT(cedar_stream_start(100, 100, 2048), 0) << c.name;
    const CedarStreamPlayer& p = cedar_stream_player();
    EXPECT_EQ(Reads(), c.first) << c.name;
    EXPECT_EQ(p.next_sector, c.next) << c.name;
    EXPECT_EQ(p.end_sector, c.end) << c.name;
    if (c.loop != 0) {
      EXPECT_EQ(p.loop_sector, c.loop_sector) << c.name;
    }
    EXPECT_EQ(p.countdown, int32_t(c.count / 2)) << c.name;
    EXPECT_EQ(p.ring_index, 0u) << c.name;
    // Set by hand, because Reads() has flushed the first read and the queue can no longer bring
    // the stream to playing.
    cedar_stream().state = kStreamPlaying;
    for (size_t r = 0; r < c.refills.size(); ++r) {
      // Half a ring of transfers, then the buffer's end refills.
      for (uint32_t t = 0; t < c.count / 2; ++t) cedar_stream_on_transfer(4);
      cedar_stream_on_transfer(3);  // other events do nothing
      cedar_stream_on_buffer_end();
      EXPECT_EQ(Reads(), c.refills[r].first) << c.name << " refill " << r;
      EXPECT_EQ(p.next_sector, c.refills[r].second) << c.name << " refill " << r;
      EXPECT_EQ(p.countdown, int32_t(c.count / 2)) << c.name;
    }
  }
}

TEST_F(StreamTest, APlayedStreamWithoutALoopStopsNearItsEnd) {
  // Played sectors run 4, 8, 12, 16 over the three buffer ends. With length 14 the mark is 13: 12
  // is still below it, 16 is past it.
  ASSERT_EQ(Setup(4, 14, 0, 0), 0);
  cedar_stream_start(100, 100, 2048);
  Begin();
  cedar_stream_on_buffer_end();  // 8 played
  EXPECT_EQ(cedar_stream_state(), kStreamPlaying);
  cedar_stream_on_buffer_end();  // 12 played: past length - 1 is still ahead
  EXPECT_EQ(cedar_stream_state(), kStreamPlaying);
  cedar_stream_on_buffer_end();  // 16
  EXPECT_EQ(cedar_stream_state(), kStreamStopping);
}

TEST_F(StreamTest, RingSectorsTakeTheirPlacesAndTheSinkFillsThem) {
  // In stereo, 8 sectors share 16384 bytes, even ones in the first 8192 and odd ones in the
  // second. Sector 9 is the second group's first odd one; sector 6 is the fourth even one, at 3 *
  // 2048. In mono, sectors simply follow one another.
  EXPECT_EQ(cedar_stream_ring_offset(9, true), 16384u + 8192u);
  EXPECT_EQ(cedar_stream_ring_offset(6, true), 3u * 2048u);
  EXPECT_EQ(cedar_stream_ring_offset(1, true), 8192u);
  EXPECT_EQ(cedar_stream_ring_offset(5, false), 5u * 2048u);

  ASSERT_EQ(Setup(2, 20, 1, 0), 0);
  cedar_stream_start(100, 100, 2048);
  g_sectors_fetched = 0;
  // Stands in for a read in progress, so the sink can be called without stepping the queue.
  cedar_cdq().remaining = 3;
  cedar_cd_on_sector_ready(kCdDataReady, nullptr);
  cedar_cd_on_sector_ready(kCdDataReady, nullptr);
  EXPECT_EQ(cedar_cdq().remaining, 1);
  EXPECT_EQ(ring_[0], 0xA0);
  EXPECT_EQ(ring_[8192], 0xA1);
  EXPECT_EQ(cedar_stream_player().ring_index, 2u);
  // A sector with an error fails the read.
  cedar_cd_on_sector_ready(4, nullptr);
  EXPECT_EQ(cedar_cdq().remaining, -1);
}

TEST_F(StreamTest, MusicOfItsOwnIsNotPausedWithTheDiscMusic) {
  shelltest::Diagnostics quiet;  // the test title has no such tracks
  soundtest::FacadeLog log;
  // The two pause calls that follow leave nothing in the log between BgmPlay(25) and BgmStop();
  // the calls after the stop do reach the facade.
  cedar_music_start(25);
  cedar_music_pause(1);
  cedar_music_pause(0);
  cedar_music_stop();
  cedar_music_pause(1);
  cedar_music_pause(0);
  cedar_music_pause(2);
  EXPECT_EQ(log.calls(), (std::vector<std::string>{"BgmPlay(25)", "BgmStop()", "BgmResume()", "BgmPause()"}));
  // Disc music is the shell's track of its channel; stopping music of its
  // own does nothing while it plays.
  log.Clear();
  // The track plays as soon as the filter is queued: no queue step runs here, yet the log has
  // BgmPlay(12) and the request still sits in entry 1.
  EXPECT_EQ(cedar_cdq_filter(1, 12), 2);
  cedar_music_stop();
  EXPECT_EQ(log.calls(), (std::vector<std::string>{"BgmPlay(12)"}));
  EXPECT_EQ(entries_[1].type, kReqFilter);
  EXPECT_EQ(entries_[1].position[0], 1);
  EXPECT_EQ(entries_[1].position[1], 12);
}

}  // namespace
