// The settings exchange before play and the blocks and links under it, with
// two and three consoles in one kernel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "platform/byte_order.h"
#include "platform/net_host.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/system/checksum.h"
#include "shell/tests/net_support.h"
#include "shell/title/title_info.h"

namespace {

using nettest::ConsoleOf;
using nettest::Me;

// A title whose blocks belong to each console: its live settings (a level
// and three option bytes), record table, cheat switches, the players'
// records and a ranking of ten entries {u32 score, 12 name bytes}.
class NetTitle : public CTitleInfo {
 public:
  // The ranking block is 10 x 16 = 160 bytes.
  static constexpr int kEntries = 10, kEntry = 16, kRanking = kEntries * kEntry, kRecord = 88;

  // Fills each block with values that depend on the node, so a test can tell whose data a console
  // ends up with. Node 2 gets the settings {2, 21, 22, 23} and scores from 10002 down to 1002; the
  // level stays within the 0 to 2 that CheckSettings accepts.
  explicit NetTitle(int node) {
    live[0] = uint8_t(node % 3);
    for (int i = 1; i < 4; ++i) live[i] = uint8_t(10 * node + i);
    for (int i = 0; i < kRecordTableBytes; ++i) table[i] = uint8_t(node * 7 + i);
    // Only the host has switches on (0, 1, 0, 1), so a client that holds them afterwards must have
    // received them.
    for (int i = 0; i < 4; ++i) cheats[i] = uint8_t(node == 0 ? i & 1 : 0);
    for (int i = 0; i < kRecord; ++i) own_record[i] = uint8_t(0x40 + node);
    for (int e = 0; e < kEntries; ++e) {
      const uint32_t score = uint32_t(1000 * (kEntries - e) + node);  // each console's own scores
      std::memcpy(ranking + e * kEntry, &score, 4);
      std::memset(ranking + e * kEntry + 4, 'A' + node, 12);
    }
    settings = new uint8_t[4];
  }

  void ApplyGameLevel() override {}
  int32_t GetSettingsSize() override { return 4; }
  // The live settings and the exchange buffer are separate: packing copies out, and received bytes
  // take effect only when ApplySettings copies them back.
  uint8_t* PackSettings() override {
    std::memcpy(settings, live, 4);
    return settings;
  }
  void ApplySettings() override {
    std::memcpy(live, settings, 4);
    ++applied;
  }
  void SaveLocalState() override {
    // The own record waits in slot 0 whatever the player's index. After the exchange the slots go
    // by player, so on a client slot 0 must then hold the host's record.
    std::memcpy(records[0], own_record, kRecord);
    // The merge starts from an empty list, or an earlier result would be mixed into the new one.
    std::memset(merged, 0, sizeof merged);
  }
  void RestoreLocalState() override {}
  uint8_t* PackRecordTable() override {
    std::memcpy(record_exchange, table, sizeof table);
    return record_exchange;
  }
  void ApplyRecordTable() override { std::memcpy(table, record_exchange, sizeof table); }
  void BackupRecordTable() override {}
  void RestoreRecordTable() override {}
  int32_t GetCheatSwitchCount() override { return 4; }
  uint8_t* GetCheatSwitches() override { return exchange_cheats; }
  // The switches are exchanged in a copy; the console's own change only at ApplyCheatSwitches.
  void LoadCheatSwitches() override { std::memcpy(exchange_cheats, cheats, 4); }
  void ApplyCheatSwitches() override { std::memcpy(cheats, exchange_cheats, 4); }
  void ClearCheatSwitches() override { std::memset(cheats, 0, 4); }
  void RestoreCheatSwitches() override {}
  int32_t GetPlayerRecordSize() override { return kRecord; }
  uint8_t* GetPlayerRecord(int32_t n) override { return n >= 0 && n < 3 ? records[n] : nullptr; }
  // Sets one bit for each player: players 0 and 1 give 3, all three give 7.
  void ApplyPlayerRecord(int32_t n) override { applied_records |= 1 << n; }
  int32_t GetRankingSize() override { return kRanking; }
  uint8_t* GetRanking(int32_t n) override {
    if (n < 0 || n > 2) return nullptr;
    // Each call refills the buffer from the own ranking. A list received into rankings[n] must
    // therefore be merged before GetRanking(n) is called again, or it is lost.
    std::memcpy(rankings[n], ranking, kRanking);
    return rankings[n];
  }
  // The best ten entries of both lists.
  void MergeRanking(int32_t n) override {
    // Joins the result so far with player n's list, sorts by falling score and keeps ten. Lists
    // headed 10000 and 10001 merge to 10001, 10000, 9001, 9000 and so on down to 6000.
    std::vector<std::vector<uint8_t>> all;
    for (const uint8_t* list : {merged, rankings[n]}) {
      for (int e = 0; e < kEntries; ++e) all.emplace_back(list + e * kEntry, list + (e + 1) * kEntry);
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return Score(a) > Score(b); });
    // Drops neighbours that are equal in all 16 bytes, so an entry found in both lists takes one
    // place. The ten zero entries of a fresh merged list shrink to one; together with ten
    // different scores that still leaves enough for the copy below.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (int e = 0; e < kEntries; ++e) std::memcpy(merged + e * kEntry, all[size_t(e)].data(), kEntry);
  }
  void ApplyRanking() override { std::memcpy(ranking, merged, kRanking); }
  // Only the level is checked; the three option bytes may hold any value.
  bool CheckSettings(const uint8_t* b) override { return b[0] <= 2; }

  static uint32_t Score(const std::vector<uint8_t>& e) {
    uint32_t s;
    // Copied out because the entry is a plain byte array with no promise of alignment for a 32-bit
    // read.
    std::memcpy(&s, e.data(), 4);
    return s;
  }

  uint8_t live[4];
  uint8_t table[kRecordTableBytes];
  uint8_t cheats[4], exchange_cheats[4] = {};
  uint8_t own_record[kRecord];
  uint8_t records[3][kRecord] = {};
  uint8_t ranking[kRanking];
  uint8_t rankings[3][kRanking] = {};
  // Running result of the merges, copied over the own ranking by ApplyRanking.
  uint8_t merged[kRanking] = {};
  // Counts ApplySettings calls, so a test can show that refused settings were not applied.
  int applied = 0;
  int applied_records = 0;
};

// Made by the bodies on their consoles' threads and deleted in TearDown, so the titles can still
// be compared after the run.
NetTitle* g_titles[nettest::kNodes];

class NetExchange : public testing::Test {
 protected:
  void SetUp() override {
    pf::net::SetRendezvousDir("");
    pf::net::SetFaults({});
    for (NetTitle*& t : g_titles) t = nullptr;
  }
  void TearDown() override {
    // Faults are set for the whole process, so they are cleared here as well as in SetUp and do
    // not reach the next test.
    pf::net::SetFaults({});
    for (NetTitle*& t : g_titles) {
      delete t;
      t = nullptr;
    }
  }
};

// Each console takes its title's state aside, links up and exchanges; the
// host ran its entry screen for `host_frames` frames.
void ExchangeAll(int players, int host_frames) {
  std::vector<std::function<void()>> bodies;
  for (int n = 0; n < players; ++n) {
    bodies.push_back([n, players, host_frames] {
      NetTitle* t = g_titles[n] = new NetTitle(n);
      Net().title = t;
      // The state is taken aside before the link comes up, because the exchange works on the
      // copies these calls fill.
      t->BackupRecordTable();
      t->SaveLocalState();
      t->LoadCheatSwitches();
      // The counters are made to differ first: the clients advance theirs by 3 and the host by
      // host_frames, so equal values afterwards show that the host's was taken over.
      for (int i = 0; i < (n == 0 ? host_frames : 3); ++i) NextSessionCounter();
      ASSERT_TRUE(nettest::StartGame(n, players - 1));
      // The exchange may change this argument. The clients start with 0 and must end with the
      // host's 1, which is why it is noted after the call.
      int32_t choice = n == 0 ? 1 : 0;
      Me().notes.push_back(ExchangeGameSettings(players - 1, choice));
      Me().notes.push_back(choice);
      Me().notes.push_back(ExchangeStartData(players - 1));
      Me().notes.push_back(GetSessionCounter());
      // No console stops its links until all have finished, or a slower one could lose its peer in
      // the middle of the exchange.
      nettest::Meet(players);
      // The title is detached before TearDown deletes it.
      Net().title = nullptr;
      StopNetProtocol();
    });
  }
  EXPECT_EQ(nettest::RunConsoles(bodies), 0);
}

// Compares each console with the host, which is checked against itself as well. It must run after
// ExchangeAll and before the next RunConsoles, while the notes and titles still exist.
void ExpectAgreed(int players, int host_frames) {
  const NetTitle& host = *g_titles[0];
  for (int n = 0; n < players; ++n) {
    const NetTitle& t = *g_titles[n];
    const auto& notes = ConsoleOf(n).notes;
    // A body that stopped early leaves fewer notes; the assertion keeps the indices below within
    // the vector.
    ASSERT_EQ(notes.size(), 4u) << n;
    EXPECT_EQ(notes[0], 1) << n;
    EXPECT_EQ(notes[1], 1) << n;  // the host's cheat choice
    EXPECT_EQ(notes[2], 1) << n;
    // The counter starts at 0x1111: after 40 host frames all must hold 0x1139.
    EXPECT_EQ(notes[3], 0x1111 + host_frames) << n;
    EXPECT_EQ(std::memcmp(t.live, host.live, 4), 0) << n;
    EXPECT_EQ(std::memcmp(t.table, host.table, sizeof t.table), 0) << n;
    EXPECT_EQ(std::memcmp(t.cheats, host.cheats, 4), 0) << n;
    for (int p = 0; p < players; ++p) EXPECT_EQ(t.records[p][0], 0x40 + p) << n << " holds player " << p;
    EXPECT_EQ(t.applied_records, players == 3 ? 7 : 3) << n;
    // Every console's best entries, in order, on every console.
    EXPECT_EQ(std::memcmp(t.ranking, host.ranking, NetTitle::kRanking), 0) << n;
  }
  uint32_t first, tenth;
  std::memcpy(&first, host.ranking, 4);
  std::memcpy(&tenth, host.ranking + 9 * NetTitle::kEntry, 4);
  // The last player has the highest score, 10000 + players - 1. With three consoles the scores
  // from 10002 to 8000 fill nine places, so the tenth is 7002; with two, five pairs end at 6000.
  EXPECT_EQ(first, 10000u + uint32_t(players - 1));
  EXPECT_EQ(tenth, players == 3 ? 7002u : 6000u);
}

TEST_F(NetExchange, TwoConsolesEndWithTheHostsSettingsAndMergedRankings) {
  ExchangeAll(2, 40);
  ExpectAgreed(2, 40);
}

TEST_F(NetExchange, ThreeConsolesEndWithTheHostsSettingsAndMergedRankings) {
  ExchangeAll(3, 57);
  ExpectAgreed(3, 57);
}

TEST_F(NetExchange, TheSessionCounterNeverTakesTheAcknowledgementsValue) {
  EXPECT_EQ(nettest::RunConsoles({[] {
              // 0xFFFF is what a receiver answers to acknowledge a block. The counter goes from
              // 0xFFFD to 0xFFFE and then back to its start at 0x1111, stepping over that value.
              Net().session.session_counter = 0xFFFD;
              NextSessionCounter();
              EXPECT_EQ(Net().session.session_counter, 0xFFFE);
              NextSessionCounter();
              EXPECT_EQ(Net().session.session_counter, 0x1111);
            }}),
            0);
}

// Every ring step checks its acknowledgement, the last one too: a client
// whose host answers its block with anything but 0xFFFF fails the exchange.
TEST_F(NetExchange, TheLastRingStepChecksItsAcknowledgement) {
  // One good answer and two wrong ones, 0xFFFE being only one bit away. Each value gets a run of
  // its own with new consoles.
  for (const uint16_t ack : {uint16_t(0xFFFF), uint16_t(0x0000), uint16_t(0xFFFE)}) {
    EXPECT_EQ(nettest::RunConsoles({[ack] {
                                      ASSERT_TRUE(nettest::StartGame(0, 1));
                                      // The host's side of the two-player ring, by hand.
                                      uint8_t own = 0, theirs = 0, got[2] = {};
                                      uint8_t answer[2];
                                      pf::PutLe16(answer, ack);
                                      // The order is the ring's: the host's byte goes out, its
                                      // acknowledgement comes in, then the client's byte comes in
                                      // and the chosen answer goes back. That answer is the last
                                      // thing the client waits for.
                                      EXPECT_EQ(SendNetBlock(&own, 1, 1), 1);
                                      EXPECT_EQ(ReceiveNetBlock(got, 2, 1), 1);
                                      EXPECT_EQ(ReceiveNetBlock(&theirs, 1, 1), 1);
                                      EXPECT_EQ(SendNetBlock(answer, 2, 1), 1);
                                      nettest::Meet(2);
                                      StopNetProtocol();
                                    },
                                    [] {
                                      ASSERT_TRUE(nettest::StartGame(1, 1));
                                      Me().notes.push_back(ExchangeSystemBytes(1));
                                      nettest::Meet(2);
                                      StopNetProtocol();
                                    }}),
              0);
    ASSERT_EQ(ConsoleOf(1).notes.size(), 1u);
    // These are client notes: the exchange returns 1 only for 0xFFFF and 0 for both other answers.
    EXPECT_EQ(ConsoleOf(1).notes[0], ack == 0xFFFF ? 1 : 0) << std::hex << ack;
  }
}

// A client takes only a block that the title finds in range: a level the
// title does not have is neither applied nor acknowledged, and the host's
// exchange fails at its time-out.
TEST_F(NetExchange, AClientRefusesSettingsOutOfRange) {
  EXPECT_EQ(nettest::RunConsoles({[] {
                                    NetTitle* t = g_titles[0] = new NetTitle(0);
                                    // A level of 5 is above the 2 that CheckSettings allows. It is
                                    // set directly on the host, so the client is the one to refuse
                                    // it.
                                    t->live[0] = 5;
                                    Net().title = t;
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    const uint64_t start = NetTicks();
                                    Me().notes.push_back(ExchangeSettingsBlockA(1));
                                    // The time is taken around the exchange alone, without the
                                    // linking before it.
                                    Me().notes.push_back(int64_t(NetTicks() - start));
                                    nettest::Meet(2);
                                    Net().title = nullptr;
                                    StopNetProtocol();
                                  },
                                  [] {
                                    NetTitle* t = g_titles[1] = new NetTitle(1);
                                    Net().title = t;
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    Me().notes.push_back(ExchangeSettingsBlockA(1));
                                    // The client keeps its link up until the host has given up, so
                                    // the host's failure comes from the missing answer and not
                                    // from a closed link.
                                    nettest::Meet(2);
                                    Net().title = nullptr;
                                    StopNetProtocol();
                                  }}),
            0);
  EXPECT_EQ(ConsoleOf(0).notes[0], 0);
  EXPECT_GT(ConsoleOf(0).notes[1], 5000000);
  EXPECT_EQ(ConsoleOf(1).notes[0], 0);
  // Neither the call count nor the level has changed: 1 is what the constructor gave node 1.
  EXPECT_EQ(g_titles[1]->applied, 0);
  EXPECT_EQ(g_titles[1]->live[0], 1);
}

// Blocks are cut from each link's byte stream: two blocks sent back to back
// arrive whole one after the other, also when the sends are split; a block
// whose checksum fails is refused, and one that cannot fit a buffer is
// neither sent nor waited for.
TEST_F(NetExchange, BlocksAreCutFromTheStreamWhateverTheSendsCarry) {
  pf::net::Faults f;
  // About half of the sends are cut short; the fixed seed makes the choice repeatable.
  f.partial = 0.5;
  f.seed = 3;
  pf::net::SetFaults(f);
  EXPECT_EQ(nettest::RunConsoles({[] {
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    uint8_t a[300], b[40], big[1023] = {};
                                    Me().notes.push_back(ReceiveNetBlock(a, 300, 1));
                                    Me().notes.push_back(ReceiveNetBlock(b, 40, 1));
                                    // Checks both ends of both blocks, so a cut in the wrong place
                                    // shows: a[299] is 1 + 299 % 44 = 36 and b[39] is 2 + 39 = 41.
                                    Me().notes.push_back(a[0] == 1 && a[299] == 36 && b[0] == 2 && b[39] == 41);
                                    Me().notes.push_back(ReceiveNetBlock(b, 40, 1));  // the bad one
                                    // With the two checksum bytes this block would take 1025
                                    // bytes. Both calls must return 0, and the receive must do so
                                    // although nothing is on its way.
                                    Me().notes.push_back(SendNetBlock(big, 1023, 1));
                                    Me().notes.push_back(ReceiveNetBlock(big, 1023, 1));
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  },
                                  [] {
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    uint8_t a[300], b[40];
                                    for (int i = 0; i < 300; ++i) a[i] = uint8_t(1 + i % 44);
                                    for (int i = 0; i < 40; ++i) b[i] = uint8_t(2 + i);
                                    EXPECT_EQ(SendNetBlock(a, 300, 0), 1);
                                    EXPECT_EQ(SendNetBlock(b, 40, 0), 1);
                                    // The same block with a checksum that does not match.
                                    NetBuffer& out = Net().send_buffer;
                                    // The block is put together by hand, as SendNetBlock would
                                    // give it a matching checksum. On the wire the checksum comes
                                    // first, low byte first, and the data follows.
                                    NetBufferClear(out);
                                    // Flipping one bit makes sure that the value differs from the
                                    // right checksum.
                                    const uint16_t bad = uint16_t(InternetChecksum(b, 40) ^ 1);
                                    uint8_t head[2];
                                    pf::PutLe16(head, bad);
                                    NetBufferAppend(out, head, 2);
                                    NetBufferAppend(out, b, 40);
                                    // 42 bytes are already in, so another 1000 would make 1042.
                                    EXPECT_FALSE(NetBufferAppend(out, b, 1000));  // past the buffer
                                    // With sends cut short one call may not empty the buffer, so
                                    // it is repeated for as long as it returns 0.
                                    while (SendNetBuffer(Net().peers[0].socket) == 0) {
                                    }
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  }}),
            0);
  const auto& n = ConsoleOf(0).notes;
  ASSERT_EQ(n.size(), 6u);
  EXPECT_EQ(n[0], 1);
  EXPECT_EQ(n[1], 1);
  EXPECT_EQ(n[2], 1);
  EXPECT_EQ(n[3], 0);
  EXPECT_EQ(n[4], 0);
  EXPECT_EQ(n[5], 0);
}

// The host listens for player 1; another console that opens to it first is
// refused and its link closed, and player 1 is linked.
TEST_F(NetExchange, AListenerClosesTheLinkOfAConsoleItDoesNotWait) {
  // Written by the third console's thread through a reference. It is still alive then, because
  // RunConsoles returns only after every body has finished.
  int32_t stranger_end = 0;
  EXPECT_EQ(nettest::RunConsoles({[] {
                                    // The host plays a two-player game, so it waits for player 1
                                    // alone although three consoles run.
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    uint8_t mac1[6];
                                    nettest::MacOf(1, mac1);
                                    // 0 means that the linked peer has player 1's address and not
                                    // the stranger's.
                                    Me().notes.push_back(std::memcmp(Net().peers[1].mac, mac1, 6));
                                    nettest::Meet(3);
                                    StopNetProtocol();
                                  },
                                  [] {
                                    sceKernelDelayThread(3000000);  // after the stranger
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    nettest::Meet(3);
                                    StopNetProtocol();
                                  },
                                  [&stranger_end] {
                                    // Joins the host's group with node 2's address, which the host
                                    // does not expect.
                                    const int s = nettest::OpenLinkToHost(2);
                                    ASSERT_GT(s, 0);
                                    uint8_t buf[8];
                                    int len = sizeof buf;
                                    int r = 0;
                                    // Receives until an error other than a time-out shows that the
                                    // link was closed, for at most 100 waits of a tenth of a
                                    // second.
                                    for (int i = 0; i < 100; ++i) {
                                      // The call writes the received length here, so the buffer
                                      // size is set again before each try.
                                      len = sizeof buf;
                                      r = sceNetAdhocPtpRecv(s, buf, &len, 100000, 0);
                                      if (r < 0 && r != int(sce_err::kAdhocTimeout)) break;
                                    }
                                    stranger_end = r;
                                    nettest::Meet(3);
                                    sceNetAdhocPtpClose(s, 0);
                                    AdhocctlDisconnect();
                                    AdhocctlTerm();
                                  }}),
            0);
  EXPECT_EQ(ConsoleOf(0).notes[0], 0);
  EXPECT_LT(stranger_end, 0);
  // A loop that ran out would leave the time-out code, which is negative too, so the check above
  // alone would not show that the link was closed.
  EXPECT_NE(stranger_end, int32_t(sce_err::kAdhocTimeout));
}

}  // namespace
