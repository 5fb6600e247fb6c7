// CEDAR's console request queue: passes and the requests that go on, delays,
// unknown types, the producers and their room, the read chain's rule, and
// recovery with the disc check over a scripted drive.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/stream_audio.h"

namespace {

constexpr int32_t kEntries = 48;
const uint8_t kPos[4] = {0x05, 0x45, 0x26, 0};

// A drive whose answers the test sets, keeping the commands it is given.
struct Drive {
  int sync = kCdComplete;
  uint8_t status = 0x02;
  int drive_status = kCdComplete;
  int ready = 1;
  char identifier[6] = "CD001";
  int reinits = 0;
  std::vector<int> commands;
  CedarCdCallback ready_callback = nullptr;
};
Drive g_drive;

const CedarConsoleCalls kScripted = {
    [](int, uint8_t* status) {
      if (status != nullptr) *status = g_drive.status;
      return g_drive.sync;
    },
    [](uint8_t command, const uint8_t*, uint8_t*) {
      g_drive.commands.push_back(command);
      return 1;
    },
    [](uint8_t command, const uint8_t*) {
      g_drive.commands.push_back(command);
      return 0;
    },
    [](int) { return g_drive.drive_status; },
    [](int, uint8_t*) { return g_drive.ready; },
    [](void* destination, int32_t) {
      std::memset(destination, 0, 2048);
      std::memcpy(static_cast<uint8_t*>(destination) + 1, g_drive.identifier, 5);
      return 0;
    },
    [](int) { return ++g_drive.reinits, 0; },
    [](CedarCdCallback callback) {
      CedarCdCallback previous = g_drive.ready_callback;
      g_drive.ready_callback = callback;
      return previous;
    },
    cedar_cd_sync_callback_stub,
    cedar_cd_read_callback_stub,
    [](int32_t, uint8_t* position) { return position; },
    cedar_cd_search_stub,
    cedar_spu_malloc_stub,
    cedar_spu_transfer_status_stub,
};

class CdQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_drive = Drive{};
    entries_ = new CdRequest[kEntries];
    ASSERT_EQ(cedar_cdq_init(kEntries, entries_), kEntries);
  }
  void TearDown() override {
    cedar_cdq_close();
    cedar_set_console(nullptr);
    delete[] entries_;
  }
  // The head's type after each of `passes` passes.
  std::vector<int> Heads(int passes) {
    std::vector<int> heads;
    for (int i = 0; i < passes; ++i) {
      cedar_cdq_step();
      heads.push_back(cedar_cdq_head_type());
    }
    return heads;
  }
  CdRequest* entries_ = nullptr;
};

TEST_F(CdQueueTest, AStreamReadTakesSevenPassesWithADriveThatAnswersAtOnce) {
  EXPECT_EQ(cedar_cdq_read_stream(kPos), 5);
  EXPECT_EQ(cedar_cdq_head_type(), kReqWaitReady);
  // 0 and 3 in the first pass, then 6, 4 and 11 two passes each.
  EXPECT_EQ(Heads(7), (std::vector<int>{6, 6, 4, 4, 11, 11, -1}));
  EXPECT_EQ(std::memcmp(cedar_cdq().last_position, kPos, 4), 0);
  EXPECT_EQ(cedar_cdq().mode, 10 | 0x48);
}

TEST_F(CdQueueTest, ADelayOfTwoEndsInTheThirdPassAtTheHead) {
  cedar_cdq_delay(2);
  EXPECT_EQ(Heads(3), (std::vector<int>{512, 512, -1}));
}

TEST_F(CdQueueTest, UnknownTypesHoldTheQueueAtTheirEntry) {
  for (int16_t type : {1, 13, 255, 258, 260, 262, 511, 517}) {
    entries_[0].type = type;
    cedar_cdq().write = 1;
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(cedar_cdq_step(), 0) << type;
    EXPECT_EQ(entries_[0].type, type);
  }
}

TEST_F(CdQueueTest, RequestsThatGoOnRunInTheSamePass) {
  static int s_callbacks;
  s_callbacks = 0;
  cedar_set_console(&kScripted);
  int16_t* rect = new int16_t[4]{256, 0, 0, 0};  // an empty rectangle
  cedar_cdq_put(kReqReadyCallback, 0, nullptr, pf::RoutineRef<void(int32_t, uint8_t*)>(
                                                   [](int32_t, uint8_t*) { ++s_callbacks; }).raw());
  cedar_cd_set_mix(1, 2, 3, 4);
  cedar_cdq_put(kReqTimChain, 0, nullptr, 0);
  cedar_cdq_put(kReqImage, int32_t(pf::Addr32(rect)), nullptr, pf::Addr32(rect + 4));
  cedar_cdq_put(kReqWaitReady, 0, nullptr, 0);
  cedar_cdq_delay(1);
  EXPECT_EQ(cedar_cdq_step(), 5);  // stops after the delay's pass
  EXPECT_EQ(cedar_cdq_head_type(), kReqDelay);
  ASSERT_NE(g_drive.ready_callback, nullptr);
  g_drive.ready_callback(0, nullptr);
  EXPECT_EQ(s_callbacks, 1);
  EXPECT_EQ(std::vector<uint8_t>(cedar_cd_mix_volumes(), cedar_cd_mix_volumes() + 4),
            (std::vector<uint8_t>{1, 2, 3, 4}));
  // The sound-memory transfer waits while the transfer is busy.
  cedar_cdq_step();
  cedar_cdq_put(kReqSoundWait, 0, nullptr, 0);
  cedar_cdq_step();
  EXPECT_EQ(cedar_cdq_head_type(), kReqSoundWait);
  delete[] rect;
}

TEST_F(CdQueueTest, TheMixIsQueuedPackedTwoByTwo) {
  EXPECT_EQ(cedar_cd_set_mix(255, 0, 255, 0), 1);
  EXPECT_EQ(entries_[0].type, kReqMix);
  EXPECT_EQ(uint32_t(entries_[0].argument), 0xFF0000u);
  EXPECT_EQ(entries_[0].pointer, 0xFF0000u);
  cedar_cd_set_mix(128, 128, 128, 128);
  cedar_cdq_step();
  EXPECT_EQ(std::vector<uint8_t>(cedar_cd_mix_volumes(), cedar_cd_mix_volumes() + 4),
            (std::vector<uint8_t>{128, 128, 128, 128}));  // the later one, applied after the first
}

TEST_F(CdQueueTest, AProducerNeverWritesOverARequestThatHasNotEnded) {
  EXPECT_EQ(cedar_cdq_busy_stub(1), 0);
  EXPECT_EQ(cedar_cdq_busy_stub(49), 0);  // the busy query never refuses
  for (int i = 0; i < 16; ++i) {
    const uint8_t pos[4] = {uint8_t(i), 0, 0, 0};
    EXPECT_EQ(cedar_cdq_seek(pos), (3 * (i + 1)) % kEntries);
  }
  // The ring is full: the seventeenth seek is refused and the first stays.
  EXPECT_EQ(cedar_cdq_seek(kPos), -1);
  EXPECT_EQ(cedar_cdq_delay(1), -1);
  EXPECT_EQ(cedar_cdq_write_index(), 0);
  EXPECT_EQ(entries_[0].type, kReqWaitReady);
  EXPECT_EQ(entries_[1].type, kReqSetPosition);
  EXPECT_EQ(entries_[1].position[0], 0);
  EXPECT_EQ(entries_[2].type, kReqSeek);
  // Once the first seek has run, a group of three fits again.
  Heads(3);
  EXPECT_EQ(cedar_cdq_seek(kPos), 3);
  EXPECT_EQ(std::memcmp(entries_[1].position, kPos, 4), 0);
}

TEST_F(CdQueueTest, ASeekWithoutAPositionKeepsTheEntrysBytes) {
  const uint8_t old[4] = {9, 8, 7, 6};
  std::memcpy(entries_[1].position, old, 4);
  cedar_cdq_seek(nullptr);
  EXPECT_EQ(entries_[1].type, kReqSetPosition);
  EXPECT_EQ(std::memcmp(entries_[1].position, old, 4), 0);
  // An audio seek needs its position.
  EXPECT_EQ(cedar_cdq_seek_p(nullptr), -1);
  EXPECT_EQ(cedar_cdq_play(nullptr), -1);
  EXPECT_EQ(cedar_cdq_write_index(), 3);
}

TEST_F(CdQueueTest, TheReadChainNeedsSevenFreeEntriesAndIsDroppedOtherwise) {
  uint8_t* ring = new uint8_t[2048];
  // 41 taken: seven free.
  for (int i = 0; i < 41; ++i) cedar_cdq_delay(1);
  cedar_cdq_read_chain(ring, 1, kPos);
  EXPECT_EQ(cedar_cdq_write_index(), 47);
  EXPECT_EQ(entries_[45].type, kReqRead);
  EXPECT_EQ(entries_[45].argument, 1);
  // One more delay: six free, so the chain is dropped without a word.
  cedar_cdq_delay(1);
  cedar_cdq_read_chain(ring, 1, kPos);
  EXPECT_EQ(cedar_cdq_write_index(), 0);
  // A full ring looks empty to the count (write = read): still dropped.
  cedar_cdq_flush(0);
  for (int i = 0; i < kEntries; ++i) cedar_cdq_delay(1);
  EXPECT_EQ(cedar_cdq_write_index(), cedar_cdq().read);
  cedar_cdq_read_chain(ring, 1, kPos);
  for (int i = 0; i < kEntries; ++i) EXPECT_EQ(entries_[i].type, kReqDelay);
  delete[] ring;
}

TEST_F(CdQueueTest, TheQueueIsSetOnceAndFlushes) {
  CdRequest other[4];
  EXPECT_EQ(cedar_cdq_init(4, other), -1);
  cedar_set_console(&kScripted);
  cedar_cdq_stop();
  cedar_cdq_flush(1);
  EXPECT_EQ(cedar_cdq_write_index(), 0);
  EXPECT_EQ(cedar_cdq_head_type(), -1);
  EXPECT_EQ(cedar_cdq().mode, 2);
  EXPECT_EQ(g_drive.commands, (std::vector<int>{kCdSetMode}));
  EXPECT_EQ(cedar_cdq_close(), 0);
  EXPECT_EQ(cedar_cdq_close(), -1);
  EXPECT_EQ(cedar_cdq_step(), -1);
  EXPECT_EQ(cedar_cdq_delay(1), -1);
}

TEST_F(CdQueueTest, AStalledReadRecoversAndIsRepeated) {
  cedar_set_console(&kScripted);
  uint8_t* buffer = new uint8_t[2048];
  cedar_cdq_read_chain(buffer, 2, kPos);
  // The data-ready callback's request goes on into the read, which is issued.
  while (cedar_cdq_head_type() != kReqRead) cedar_cdq_step();
  ASSERT_EQ(cedar_cdq().phase, 1);
  ASSERT_EQ(cedar_cdq().remaining, 2);
  // No sector comes: the 300th pass without progress fails the read.
  for (int pass = 1; pass < kCdStallPasses; ++pass) ASSERT_EQ(cedar_cdq_step(), cedar_cdq().read) << pass;
  EXPECT_EQ(cedar_cdq().recovery, 0);
  EXPECT_EQ(cedar_cdq_step(), cedar_cdq().read);
  EXPECT_EQ(cedar_cdq().recovery, 1);
  EXPECT_EQ(g_drive.ready_callback, nullptr);  // cleared while recovering

  // The drive does not get ready: after 301 passes it is started again.
  g_drive.drive_status = 0;
  for (int pass = 1; pass <= kCdReinitPasses; ++pass) EXPECT_EQ(cedar_cdq_step(), -1);
  EXPECT_EQ(g_drive.reinits, 1);
  // Ready, the right disc: states 2, 3 and 4, then the read again.
  g_drive.drive_status = kCdComplete;
  g_drive.commands.clear();
  std::vector<int> states;
  while (cedar_cdq().recovery != 0 && states.size() < 20) {
    cedar_cdq_step();
    states.push_back(cedar_cdq().recovery);
  }
  EXPECT_EQ(states, (std::vector<int>{2, 2, 2, 3, 4, 0}));
  EXPECT_EQ(g_drive.commands, (std::vector<int>{kCdNop, kCdSetLoc, kCdSetMode, kCdSeekL, kCdReadS, kCdPause,
                                                kCdSetMode, kCdSetLoc}));
  EXPECT_NE(g_drive.ready_callback, nullptr);  // given back
  EXPECT_EQ(cedar_cdq_head_type(), kReqRead);
  EXPECT_EQ(cedar_cdq().phase, 0);
  cedar_cdq_step();
  EXPECT_EQ(cedar_cdq().remaining, 2);  // issued afresh
  delete[] buffer;
}

TEST_F(CdQueueTest, TheDiscCheckTellsTheRightDiscFromOthers) {
  cedar_set_console(&kScripted);
  struct Case {
    const char* name;
    uint8_t status;
    int ready;
    const char* identifier;
    int result;
  };
  const Case kCases[] = {
      {"the right disc", 0x02, 1, "CD001", 2},
      {"another disc", 0x02, 1, "CD002", 1},
      {"no data, spinning", 0x02, 0, "CD001", -1},
      {"no data, stopped", 0x00, 0, "CD001", 0},
  };
  for (const Case& c : kCases) {
    g_drive.status = c.status;
    g_drive.ready = c.ready;
    std::memcpy(g_drive.identifier, c.identifier, 5);
    cedar_cd_check_disc(1);
    EXPECT_EQ(cedar_cd_check_disc(0), -1) << c.name;
    EXPECT_EQ(cedar_cd_check_disc(0), -1) << c.name;
    EXPECT_EQ(cedar_cd_check_disc(0), c.result) << c.name;
  }
  // An open lid answers at the second phase.
  g_drive.status = 0x10;
  cedar_cd_check_disc(1);
  cedar_cd_check_disc(0);
  EXPECT_EQ(cedar_cd_check_disc(0), 16);
  // A drive error on a command starts recovery.
  g_drive.status = 0x02;
  cedar_cdq_stop();
  cedar_cdq_step();  // 0 ends, 10 is issued
  g_drive.sync = kCdError;
  cedar_cdq_step();
  EXPECT_EQ(cedar_cdq().recovery, 1);
  EXPECT_EQ(cedar_cdq_head_type(), kReqStop);
}

}  // namespace
