// Ad hoc control, matching and the lobby glue over the platform's wireless
// service, with consoles as nodes of one kernel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "console/net.h"
#include "platform/kern.h"
#include "platform/net_host.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/tests/net_support.h"
#include "shell/tests/support.h"

namespace {

using nettest::ConsoleOf;
using nettest::Me;

// Runs consoles as nodes of one simulated kernel and checks how they connect, find each other and
// agree on player numbers. Full lobby tests give each node its own function, which polls the
// matching state with short delays so that the other nodes can run, and collect results in
// per-console notes or captured variables. Smaller tests call the matching handlers directly with
// made-up events and inspect the peer and member lists. Host and client follow different paths:
// the host accepts requests and sends the start, the client asks, waits and takes its index.
uint64_t Now() { return pf::kern::Now(); }

TEST(AdhocControl, ConnectErrorDisconnectAndTheLimitsOfTheWaits) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              // No handler yet: nothing to take down.
              EXPECT_EQ(AdhocctlTerm(), 1);
              ASSERT_EQ(AdhocctlInit(), 1);
              // Not connected: no call, no wait, no event.
              const uint64_t t0 = Now();
              EXPECT_EQ(AdhocctlDisconnect(), 1);
              // Kernel time has not moved, which shows that Disconnect returned without waiting.
              EXPECT_EQ(Now(), t0);
              EXPECT_EQ(Net().adhocctl.event_flags.load(), 0u);

              ASSERT_EQ(AdhocctlConnect("QRM17A"), 1);
              EXPECT_EQ(GetAdhocctlError(), 1);
              // Connecting again: the service answers with an error event.
              EXPECT_EQ(AdhocctlConnect("QRM17A"), 0);
              // The error code has its top bit set and is negative as a signed number, so it is
              // compared as unsigned.
              EXPECT_EQ(uint32_t(GetAdhocctlError()), 0x80410B02u);

              // An event the service never sends ends the wait in failure.
              const uint64_t t1 = Now();
              // Clears the events already received, so that only a new one could end the wait.
              Net().adhocctl.event_flags.store(0);
              EXPECT_EQ(AdhocctlWaitFlags(kAdhocctlGameBit), 0);
              // The wait is counted in looks of one second each, and kernel time is in
              // microseconds.
              EXPECT_GE(Now() - t1, uint64_t(kAdhocctlWaitLooks) * 1000000u);
              // Events above 4 change nothing.
              AdhocctlHandler(5, -1, &Net().adhocctl);
              EXPECT_EQ(Net().adhocctl.event_flags.load(), 0u);
              EXPECT_EQ(AdhocctlTerm(), 1);
            }),
            0);
}

TEST(AdhocControl, AFailedBringUpTakesItsStepsDownSoALaterOneWorks) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              // The control service is already up (someone else's), so the
              // third step fails.
              productStruct product{0, {'T', 'E', 'S', 'T', '0', '0', '0', '0', '1'}, {}};
              // The test takes the control service itself, which makes the bring-up below fail
              // partway.
              ASSERT_EQ(sceNetAdhocctlInit(0x80000, 36, &product), 0);
              EXPECT_EQ(AdhocctlInit(), 0);
              EXPECT_EQ(Net().adhocctl.handler_id, -1);
              // Gives up the test's own hold on the service; the second bring-up would otherwise
              // fail for the same reason as the first.
              sceNetAdhocctlTerm();
              // Without the undo the ad hoc layer would still be up here.
              EXPECT_EQ(AdhocctlInit(), 1);
              EXPECT_EQ(AdhocctlTerm(), 1);
            }),
            0);
}

// Host plus two clients through the lobby: the clients find the host, ask,
// are accepted one at a time and get indices 1 and 2 and the same table of
// addresses; the game group is named after the host.
TEST(Matching, AHostAndTwoClientsMeetInTheLobby) {
  // Runs on nodes 1 and 2 alike, and only the wait at the start depends on which node it is.
  const auto client = [] {
    ASSERT_EQ(AdhocStart(), 1);
    Net().session.role = 1;
    Net().session.player_count = 3;
    ASSERT_EQ(StartLobby(), 1);
    // The second client waits until the first has been taken.
    if (pf::kern::CurrentNode() == 2) {
      while (Net().matching.own.assigned == 0 && CountPeerEntries(-1) == 0) sceKernelDelayThread(100000);
      // The loop above ends as soon as a peer is seen. Three more seconds leave the first client
      // time to ask and be accepted.
      sceKernelDelayThread(3000000);
    }
    int32_t taken = 0;
    // Polls for up to 600 x 50 ms, or 30 seconds.
    for (int i = 0; i < 600 && taken != 1; ++i) {
      // Asks only while idle with a host in the list, so an open request is not repeated, but a
      // client that falls back to idle asks again.
      if (GetMatchingResult()->state == kMatchIdle && GetHostName(0) != nullptr) RequestJoinHost(0);
      taken = TakeAssignedPlayerIndex();
      sceKernelDelayThread(50000);
    }
    EXPECT_EQ(taken, 1);
    // Each client notes its index, the client count and three addresses of 6 bytes, 20 values in
    // all. The host notes only the addresses, which makes 18.
    Me().notes.push_back(NetSystemData().local_player);
    Me().notes.push_back(GetClientCount());
    for (const auto& mac : Net().matching.player_macs) Me().notes.insert(Me().notes.end(), mac, mac + 6);
    nettest::Meet(3);
    LeaveLobby();
    AdhocctlTerm();
  };
  EXPECT_EQ(nettest::RunConsoles({[] {
                                    ASSERT_EQ(AdhocStart(), 1);
                                    Net().session.role = 0;
                                    Net().session.player_count = 3;
                                    ASSERT_EQ(StartLobby(), 1);
                                    EXPECT_EQ(std::string(Net().lobby_group), "QRM17A");
                                    for (int i = 0; i < 600 && CountMemberEntries(-1) < 2; ++i) {
                                      // Accepts at most one waiting peer in each pass, so requests
                                      // that arrive together are taken in turn.
                                      if (GetJoiningHostName() != nullptr) AcceptJoiningPeer();
                                      sceKernelDelayThread(50000);
                                    }
                                    ASSERT_EQ(CountMemberEntries(-1), 2);
                                    EXPECT_EQ(GetMatchingResult()->state, kMatchEstablished);
                                    StartAsSoleHost();
                                    EXPECT_EQ(NetSystemData().local_player, 0);
                                    // Puts the host's own address in slot 0, where the clients
                                    // hold it too, so that the three tables can be compared whole.
                                    std::memcpy(Net().matching.player_macs[0], GetMatchingResult()->mac, 6);
                                    for (const auto& mac : Net().matching.player_macs) {
                                      Me().notes.insert(Me().notes.end(), mac, mac + 6);
                                    }
                                    sceKernelDelayThread(2000000);
                                    nettest::Meet(3);
                                    LeaveLobby();
                                    AdhocctlTerm();
                                  },
                                  client, client}),
            0);
  ASSERT_EQ(ConsoleOf(1).notes.size(), 20u);
  ASSERT_EQ(ConsoleOf(2).notes.size(), 20u);
  const std::vector<int64_t>& host = ConsoleOf(0).notes;
  ASSERT_EQ(host.size(), 18u);
  EXPECT_EQ(host[5], 0);
  for (int n : {1, 2}) {
    // Skips the index and the count, which come before the addresses.
    const std::vector<int64_t> table(ConsoleOf(n).notes.begin() + 2, ConsoleOf(n).notes.end());
    EXPECT_EQ(table, host) << n;
  }
  EXPECT_EQ(ConsoleOf(1).notes[0] + ConsoleOf(2).notes[0], 3);  // 1 and 2
  EXPECT_NE(ConsoleOf(1).notes[0], ConsoleOf(2).notes[0]);
  EXPECT_EQ(ConsoleOf(1).notes[1], 2);
  EXPECT_EQ(ConsoleOf(2).notes[1], 2);
}

// A host and a client through the lobby as the entry screen drives them,
// a frame at a time, in 20 lobbies under 10% datagram loss, each with its
// own seed: the host keeps its matching open until the client has its start
// message, so that a lost one goes again, and every lobby starts its game.
TEST(Matching, EveryLobbyUnderLossStartsItsGame) {
  // One frame in microseconds, which makes about 59.94 frames a second.
  constexpr SceUInt kFrameUs = 16683;
  int started = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    pf::net::Faults f;
    f.loss = 0.1;
    f.seed = seed;
    pf::net::SetFaults(f);
    // Each console writes only its own slot; a console that never gets to its game leaves 0 there.
    int32_t clients[2] = {0, 0};
    const auto lobby = [](int32_t role) {
      Net().session.role = role;
      Net().session.player_count = 2;
      // StartLobby runs only if the ad hoc layer came up.
      return AdhocStart() == 1 && StartLobby() == 1;
    };
    EXPECT_EQ(nettest::RunConsoles({[&] {
                                      ASSERT_TRUE(lobby(0));
                                      for (int i = 0; i < 3000 && CountMemberEntries(-1) < 1; ++i) {
                                        if (GetJoiningHostName() != nullptr) AcceptJoiningPeer();
                                        sceKernelDelayThread(kFrameUs);
                                      }
                                      // The start goes out over the matching that LeaveLobby
                                      // closes, so this order has to stay. Peers still waiting are
                                      // turned away in between, and the game starts only after the
                                      // lobby is left.
                                      StartAsSoleHost();
                                      CancelPendingPeers();
                                      LeaveLobby();
                                      clients[0] = StartNetGameAsHost();
                                      nettest::Meet(2);
                                      StopNetProtocol();
                                    },
                                    [&] {
                                      ASSERT_TRUE(lobby(1));
                                      // The host list, the wait for the answer (600 frames at
                                      // most), the wait for the start message.
                                      int32_t state = 10, waited = 0, taken = 0;
                                      // At most 3000 frames, about 50 seconds, for the whole
                                      // exchange, including requests that have to be made again.
                                      for (int i = 0; i < 3000 && taken != 1; ++i) {
                                        // State 10 looks for a host, 11 waits for the answer to a
                                        // request and 12 waits for the start. Each failure leads
                                        // back to 10, so a lost message costs time but not the
                                        // lobby.
                                        if (state == 10) {
                                          CheckMatchingTimeouts();
                                          if (GetHostName(0) != nullptr) {
                                            RequestJoinHost(0);
                                            state = 11;
                                            waited = 0;
                                          }
                                        } else if (state == 11) {
                                          const int32_t a = GetJoinAnswer();
                                          if (a != 0) {
                                            // 0 means no answer yet, a positive value that the
                                            // host accepted and a negative one that it did not.
                                            state = a > 0 ? 12 : 10;
                                          } else if (++waited == 600) {
                                            // Reached after 600 frames, about 10 seconds. The
                                            // request is withdrawn before going back to the list,
                                            // so that a new one can be made.
                                            CancelJoinRequest();
                                            state = 10;
                                          }
                                        } else {
                                          taken = TakeAssignedPlayerIndex();
                                          // A negative value is a refusal that came after the
                                          // acceptance, and the client starts over.
                                          if (taken < 0) state = 10;
                                        }
                                        sceKernelDelayThread(kFrameUs);
                                      }
                                      LeaveLobby();
                                      sceKernelDelayThread(301 * kFrameUs);
                                      if (taken == 1) clients[1] = StartNetGameAsClient();
                                      nettest::Meet(2);
                                      StopNetProtocol();
                                    }}),
              0);
    EXPECT_EQ(clients[0], 1) << "seed " << seed;
    EXPECT_EQ(clients[1], 1) << "seed " << seed;
    started += clients[0] == 1 && clients[1] == 1;
  }
  // The faults apply to the whole process, so later tests would lose datagrams as well if they
  // stayed set.
  pf::net::SetFaults({});
  EXPECT_EQ(started, 20);
}

TEST(Matching, GameGroupIdAndTheFullPool) {
  const uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
  char id[8];
  BuildGameGroupId(mac, id);
  // The eight characters fill id with no room for a terminator, so the length is given explicitly.
  // The last three address bytes appear in hex as 33, 44 and 55.
  EXPECT_EQ(std::string(id, 8), "33334455");
  EXPECT_EQ(shelltest::RunInKernel([] {
              ResetMatchingPeers();
              MatchingList& peers = Net().matching.peers;
              for (int i = 0; i < 17; ++i) {
                // The last byte differs for each i, so every add brings a new address and the
                // seventeenth fails because the pool holds 16, not as a duplicate.
                const uint8_t m[6] = {2, 0, 0, 0, 1, uint8_t(i)};
                MatchingPeerEntry* e = MatchingListAdd(peers, m, "x");
                EXPECT_EQ(e != nullptr, i < 16) << i;
              }
              EXPECT_EQ(CountPeerEntries(-1), 16);
              const uint8_t stranger[6] = {9, 9, 9, 9, 9, 9};
              // Removing an address that is not in the list gives -1 and leaves the count alone.
              EXPECT_EQ(MatchingListRemove(peers, stranger), -1);
              EXPECT_EQ(CountPeerEntries(-1), 16);
              const uint8_t second[6] = {2, 0, 0, 0, 1, 1};
              // Index 1 is the second peer added, so entries are found in the order they were
              // added; -1 accepts any state.
              EXPECT_EQ(std::memcmp(FindPeerEntry(1, -1)->mac, second, 6), 0);
              EXPECT_EQ(FindPeerEntry(0, kMatchAsking), nullptr);
            }),
            0);
}

// A joined client takes a start message (and the group id) only from the
// host it asked, and only one that describes a game it can be in.
TEST(Matching, AClientChecksTheStartMessageAndItsSender) {
  // In the expected values, assigned is the player index, -1 for a refusal or 0 when the message
  // is not taken. A bad message from the target also ends the match and leaves the client idle,
  // while one from another host changes nothing.
  struct Case {
    const char* what;
    bool from_target;
    int8_t index, clients;
    bool mac1, mac2;
    int32_t assigned, state;
  };
  const Case cases[] = {
      {"two players", true, 1, 1, true, false, 1, kMatchEstablished},
      {"three players", true, 2, 2, true, true, 2, kMatchEstablished},
      {"refusal", true, -1, 0, false, false, -1, kMatchIdle},
      {"index 3", true, 3, 2, true, true, 0, kMatchIdle},
      {"index past the count", true, 2, 1, true, true, 0, kMatchIdle},
      {"count 0", true, 1, 0, true, true, 0, kMatchIdle},
      {"no address of player 1", true, 1, 1, false, false, 0, kMatchIdle},
      {"no address of player 2", true, 1, 2, true, false, 0, kMatchIdle},
      {"from another host", false, 1, 1, true, false, 0, kMatchEstablished},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shelltest::RunInKernel([&] {
                ResetMatchingPeers();
                MatchingState& m = Net().matching;
                uint8_t host[6] = {2, 0, 0, 0, 0, 7}, other[6] = {2, 0, 0, 0, 0, 8};
                // Both hosts are known peers, but only this one is the target, so the sender check
                // cannot rest on the peer list alone.
                m.own_target = MatchingListAdd(m.peers, host, "host");
                MatchingListAdd(m.peers, other, "other");
                // Puts the client in the state it has after being accepted, without running a
                // lobby.
                m.own.state = kMatchEstablished;
                uint8_t group[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
                // The group id arrives as the 8 data bytes of the accept event, and the start
                // message further down as the data of the leave event.
                MatchingClientHandler(0, PSP_ADHOC_MATCHING_EVENT_ACCEPT, c.from_target ? host : other, 8, group);
                MatchingStartMessage s{c.index, c.clients, {}, {}};
                // The addresses start as zeros and an all-zero one counts as missing, so setting
                // one byte is enough to make it present.
                if (c.mac1) s.mac1[5] = 1;
                if (c.mac2) s.mac2[5] = 2;
                MatchingClientHandler(0, PSP_ADHOC_MATCHING_EVENT_LEAVE, c.from_target ? host : other, sizeof s, &s);
                EXPECT_EQ(m.own.assigned, c.assigned) << c.what;
                EXPECT_EQ(m.own.state, c.state) << c.what;
                EXPECT_EQ(std::memcmp(m.group_id, group, 8) == 0, c.from_target) << c.what;
                if (c.assigned > 0) {
                  EXPECT_EQ(m.client_count, c.clients) << c.what;
                  // The message carries the addresses of players 1 and 2 only; slot 0 is filled
                  // with the host's address.
                  EXPECT_EQ(std::memcmp(m.player_macs[0], host, 6), 0) << c.what;
                }
              }),
              0);
  }
}

TEST(Matching, AMemberSentItsStartStaysWhenItSaysGoodbye) {
  EXPECT_EQ(shelltest::RunInKernel([] {
              ResetMatchingPeers();
              MatchingState& m = Net().matching;
              m.player_count = 2;
              uint8_t a[6] = {2, 0, 0, 0, 0, 1};
              MatchingListAdd(m.peers, a, "a")->state = kMatchEstablished;
              // The same console is in both lists. The goodbye takes it off the peers, but as a
              // member whose start was sent it keeps its place in the game.
              MatchingListAdd(m.members, a, "a")->state = kMatchStartSent;
              MatchingHostHandler(0, PSP_ADHOC_MATCHING_EVENT_BYE, a, 0, nullptr);
              EXPECT_EQ(CountMemberEntries(-1), 1);
              EXPECT_EQ(CountPeerEntries(-1), 0);
              // With the game full a further request is turned away.
              m.own.state = kMatchEstablished;
              uint8_t b[6] = {2, 0, 0, 0, 0, 2};
              MatchingListAdd(m.peers, b, "b");
              MatchingHostHandler(0, PSP_ADHOC_MATCHING_EVENT_REQUEST, b, 0, nullptr);
              EXPECT_EQ(FindPeerEntry(0, kMatchAsking), nullptr);
              EXPECT_EQ(m.own.state, kMatchEstablished);
            }),
            0);
}

}  // namespace
