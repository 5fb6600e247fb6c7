// Ad hoc control and ad hoc matching, as the wireless layer uses them.
//
// STAND-IN until ad hoc control and matching are built. Ad hoc control is
// real as far as the net game needs it (init and term, connect to a group,
// disconnect, the handler's flags and error); the scan, create and join
// forms are not here. Matching brings the service's context up and down, but
// its handlers record nothing: the peer and member lists stay as the
// operations below leave them, and a game is matched by
// `StandInMatchGame`, which fills what the host's start message would.
#pragma once

#include <atomic>
#include <cstdint>

// ---- Ad hoc control -----------------------------------------------------------------

struct AdhocctlState {
  int32_t handler_id = -1;
  std::atomic<int32_t> error_code{0};
  std::atomic<uint32_t> event_flags{0};  // bit n: control event n seen
};

// 1 when the stack and the control service came up, else 0.
int32_t AdhocctlInit();
void AdhocctlTerm();
// Connects to the group of that 8-byte name and waits for the outcome; 1 or 0.
int32_t AdhocctlConnect(const char* name);
// Leaves the current group (when connected) and waits.
void AdhocctlDisconnect();
// The stored error code when an error event came, else 1.
int32_t GetAdhocctlError();

// ---- Matching ---------------------------------------------------------------------

struct MatchingPeerEntry {
  int32_t player = -1;
  uint8_t mac[6] = {};
  char nickname[128] = {};
  int32_t state = 0;
  uint64_t timeout = 0;
  uint64_t stamp = 0;
};

struct MatchingOwnRecord {
  int32_t assigned = 0;  // 0 none yet, 1 or 2 from the host, -1 refused
  uint8_t mac[6] = {};
  char nickname[128] = {};
  int32_t state = 1;
};

struct MatchingState {
  static constexpr int kNodes = 16;
  int32_t id = -1;
  int32_t player_count = 16;
  int32_t client_count = 0;
  int32_t initialised = 0;
  int32_t cancel_flag = 0;
  int32_t left_index = -1;
  MatchingOwnRecord own;
  char group_id[8] = {};
  uint8_t player_macs[3][6] = {};
  MatchingPeerEntry peers[kNodes];
  int32_t peer_count = 0;
  MatchingPeerEntry members[kNodes];
  int32_t member_count = 0;
};

int32_t MatchingInit();
// Role 0 host, 1 client; 1 or 0.
int32_t MatchingCreate(int32_t role, int32_t player_count);
void StopMatching();
void ResetMatchingPeers();
void MatchingAcceptPeer(int32_t n);
void MatchingRequestHost(int32_t n);
void MatchingRefuseClient(int32_t n);
void MatchingSendStart(int32_t n);
void MatchingCancelPending();
void MatchingCancelAll();
void MatchingCancelRequest();
int32_t MatchingCheckTimeouts();
int32_t MatchingTakeCancelFlag();
int32_t MatchingTakeLeftIndex();
const MatchingOwnRecord* GetMatchingResult();
int32_t GetClientCount();
// The n-th entry in `state` (-1 any), or null.
MatchingPeerEntry* FindPeerEntry(int32_t n, int32_t state);
MatchingPeerEntry* FindMemberEntry(int32_t n, int32_t state);
int32_t CountMemberEntries(int32_t state);
// 0 when the two addresses are equal.
int32_t IsSameMac(const uint8_t* a, const uint8_t* b);
// Connects to the game's own group, named after the host's address.
int32_t ConnectGameGroup();
// (p + 2) mod 3 and (p + 1) mod 3 of the own player index p; -1 when p is
// not 0-2.
int32_t GetPreviousPlayerIndex();
int32_t GetNextPlayerIndex();
// That player's address, or null when unknown.
const uint8_t* GetPreviousPlayerMac();
const uint8_t* GetNextPlayerMac();
// The 8-character group name of a host's address.
void BuildGameGroupId(const uint8_t* mac, char* out);

// STAND-IN only: what a finished match leaves behind, for a start without the
// lobby. The players' addresses (null: none) and the own index; the host
// also gets members 1..clients, a client the host's start message.
void StandInMatchGame(int32_t own_index, int32_t clients, const uint8_t* const macs[3]);
