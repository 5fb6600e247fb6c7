/*
 * Takes consoles from the lobby to a running game. StartLobby joins the lobby group and opens
 * matching; the calls for requests and answers then act on matching's peer entries and this
 * console's own record. StartNetGameAsHost and StartNetGameAsClient move to the game group, set up
 * the protocol, link the ring and start play. Between the two stages local_player in the system
 * data carries the console's index: 0 for the host, 1 or 2 for a client.
 */
#include "shell/netplay/net_lobby.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "shell/netplay/adhoc.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_protocol.h"
#include "shell/system/system_data.h"

namespace {

// States that matching keeps in its records; they have to agree with the values it writes there.
enum : int32_t { kIdleHost = 1, kAsking = 20, kJoined = 100 };

constexpr SceUInt kSettlePollUs = 10000;

const char* NameOf(const MatchingPeerEntry* e) { return e ? e->nickname : nullptr; }

// Opens both links of this console along the ring: listen for the next
// player and open to the previous one, in the given order.
bool LinkRing(bool listen_first) {
  const int32_t next = GetNextPlayerIndex(), previous = GetPreviousPlayerIndex();
  const auto listen = [&] {
    const uint8_t* mac = next != -1 ? GetNextPlayerMac() : nullptr;
    return mac == nullptr || ConnectNetPeer(0, mac, next) == 1;
  };
  const auto open = [&] {
    const uint8_t* mac = previous != -1 ? GetPreviousPlayerMac() : nullptr;
    return mac == nullptr || ConnectNetPeer(1, mac, previous) == 1;
  };
  // The host listens first and the clients open first. If every console began with the same step,
  // each would wait for a neighbour that is itself waiting. A missing neighbour counts as linked.
  return listen_first ? listen() && open() : open() && listen();
}

}  // namespace

int32_t StartLobby() {
  NetConsole& c = Net();
  std::memset(c.lobby_group, 0, sizeof c.lobby_group);
  char name[16];
  if (const char* fixed = NetForm().lobby_group) {
    // Every version of the title meets in one group.
    std::snprintf(name, sizeof name, "%s", fixed);
  } else {
    std::snprintf(name, sizeof name, "QRM%dA", NetSystemData().GetTitleNumber());
  }
  // At most 7 characters are copied, so the cleared eighth byte ends the string: title number 5
  // gives QRM5A, while 12345 is cut to QRM1234.
  std::memcpy(c.lobby_group, name, std::min<size_t>(std::strlen(name), 7));
  if (AdhocctlConnect(c.lobby_group) != 1) return 0;
  MatchingInit();
  ResetMatchingPeers();
  // Without a matching context nobody can be found: the lobby has failed.
  return MatchingCreate(c.session.role, c.session.player_count) == 1 ? 1 : 0;
}

void LeaveLobby() {
  while (!MatchingStartsSettled()) sceKernelDelayThread(kSettlePollUs);
  StopMatching();
  AdhocctlDisconnect();
}

const char* GetHostName(int32_t n) { return NameOf(FindPeerEntry(n, kIdleHost)); }
const char* GetJoiningHostName() { return NameOf(FindPeerEntry(0, kAsking)); }
const char* GetClientName(int32_t n) { return NameOf(FindMemberEntry(n, -1)); }

void RequestJoinHost(int32_t n) {
  const MatchingPeerEntry* e = FindPeerEntry(n, kIdleHost);
  if (e && e->state == kIdleHost) MatchingRequestHost(n);
}

void CancelJoinRequest() { MatchingCancelRequest(); }

int32_t GetJoinAnswer() {
  const MatchingOwnRecord* own = GetMatchingResult();
  if (own == nullptr) return 0;
  if (own->state == kJoined) return 1;
  // A refusal shows as the own record being back in the idle state. Other states mean that the
  // answer is still open.
  if (own->state == kIdleHost) return -1;
  return 0;
}

void AcceptJoiningPeer() { MatchingAcceptPeer(0); }
void RefuseClient() { MatchingRefuseClient(0); }
void CancelPendingPeers() { MatchingCancelPending(); }
void CancelAllPeers() { MatchingCancelAll(); }
int32_t CheckMatchingTimeouts() { return MatchingCheckTimeouts(); }
int32_t TakeMatchingCancelFlag() { return MatchingTakeCancelFlag(); }
int32_t TakeMatchingLeftIndex() { return MatchingTakeLeftIndex(); }

void StartAsSoleHost() {
  MatchingSendStart(0);
  MatchingSendStart(1);
  MatchingCancelPending();
  NetSystemData().local_player = 0;
}

int32_t TakeAssignedPlayerIndex() {
  const MatchingOwnRecord* own = GetMatchingResult();
  if (own == nullptr) return 0;
  if (own->assigned > 0) {
    if (own->assigned == 1 || own->assigned == 2) NetSystemData().local_player = own->assigned;
    return 1;
  }
  return own->state == kIdleHost ? -1 : 0;
}

int32_t StartNetGameAsHost() {
  if (ConnectGameGroup() != 1) return 0;
  const int32_t clients = CountMemberEntries(-1);
  if (clients != 1 && clients != 2) return 0;
  // ConnectNetPeer works only in the prepared state, so the protocol comes before the links, and
  // the game starts once the ring stands.
  StartNetProtocol(clients);
  if (!LinkRing(true)) return 0;
  StartNetGame();
  return clients;
}

int32_t StartNetGameAsClient() {
  if (ConnectGameGroup() != 1) return 0;
  // The count and our index come from the host's start message: a game
  // they do not describe is not started.
  const int32_t clients = GetClientCount();
  const int32_t own = NetSystemData().local_player;
  // With one client the index must be 1, with two it may be 1 or 2. An index of 2 in a game of one
  // client is turned down.
  if ((clients != 1 && clients != 2) || own < 1 || own > clients) return 0;
  StartNetProtocol(clients);
  if (!LinkRing(false)) return 0;
  StartNetGame();
  return clients;
}
