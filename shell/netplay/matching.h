// Ad hoc matching: pairs two or three consoles for a wireless game. The
// host lists the consoles that ask to join, accepts them one at a time and
// sends each its start message (its player index and the other players'
// addresses); a client lists the hosts it hears, asks one and waits for the
// answer. Both learn the game group's name, derived from the host's address.
//
// The service's handlers (its event thread) and the operations (the main
// thread, once a frame) share the lists and the own record under one lock.
#pragma once

#include <cstdint>

struct MatchingPeerEntry {
  int32_t player = -1;
  uint8_t mac[6] = {};
  char nickname[128] = {};  // always terminated
  int32_t state = 0;
  uint64_t timeout = 0;
  uint64_t stamp = 0;
};

struct MatchingListNode {
  int32_t in_use = 0;
  MatchingPeerEntry entry;
  MatchingListNode* previous = nullptr;
  MatchingListNode* next = nullptr;
};

struct MatchingList {
  static constexpr int kNodes = 16;
  MatchingListNode head, tail;
  MatchingListNode pool[kNodes];
};

struct MatchingOwnRecord {
  int32_t assigned = 0;  // 0 none yet, 1 or 2 from the host, -1 refused
  uint8_t mac[6] = {};
  char nickname[128] = {};
  int32_t state = 1;
};

// Entry and own states.
enum : int32_t {
  kMatchIdle = 1,
  kMatchAccepting = 10,
  kMatchAsking = 20,
  kMatchEstablished = 100,
  kMatchStartSent = 101,
  kMatchStartSettled = 102,  // a member that said goodbye after its start message, or the service gave up on
};

struct MatchingState {
  int32_t id = -1;
  int32_t player_count = 16;
  int32_t client_count = 0;
  MatchingPeerEntry* own_target = nullptr;
  MatchingPeerEntry* accepted_peer = nullptr;
  int32_t cancel_flag = 0;
  int32_t left_index = -1;
  int32_t initialised = 0;
  uint64_t request_timeout = 10000000;
  uint64_t no_timeout = 0;
  uint64_t hello_timeout = 2000000;
  uint64_t start_sent_at = 0;  // ticks of the first start message of this lobby; 0 none
  MatchingOwnRecord own;
  char group_id[8] = {};
  uint8_t player_macs[3][6] = {};
  MatchingList peers;
  MatchingList members;
  int32_t lock = -1;  // kernel semaphore, made on first use
};

// The 14-byte start message a host sends each client (or the refusal).
struct MatchingStartMessage {
  int8_t index;    // the receiver's player index, 1 or 2; -1 (0xFF) refusal
  int8_t clients;  // number of clients in the game
  uint8_t mac1[6];
  uint8_t mac2[6];
};
static_assert(sizeof(MatchingStartMessage) == 14);

int32_t MatchingInit();
// Role 0 host, 1 client; 1 or 0.
int32_t MatchingCreate(int32_t role, int32_t player_count);
void StopMatching();
void ResetMatchingPeers();
void MatchingAcceptPeer(int32_t n);
void MatchingRequestHost(int32_t n);
void MatchingRefuseClient(int32_t n);
void MatchingSendStart(int32_t n);
// Host: true once every member sent its start message has said goodbye
// (which a client does once it has it) or the service gave up sending it,
// or the link set-up time-out has passed since the first went out; the
// matching stays open until then, so that a lost start message goes again.
bool MatchingStartsSettled();
void MatchingCancelPending();
void MatchingCancelAll();
void MatchingCancelRequest();
void MatchingCancelJoined();
int32_t MatchingCheckTimeouts();
void MatchingCheckAcceptTimeout();
int32_t MatchingTakeCancelFlag();
int32_t MatchingTakeLeftIndex();
const MatchingOwnRecord* GetMatchingResult();
const MatchingPeerEntry* GetMatchingTarget();
int32_t GetClientCount();
// The n-th entry whose state is `state` (-1 any), or null.
MatchingPeerEntry* FindPeerEntry(int32_t n, int32_t state);
MatchingPeerEntry* FindMemberEntry(int32_t n, int32_t state);
int32_t CountPeerEntries(int32_t state);
int32_t CountMemberEntries(int32_t state);
// 0 when the two addresses are equal.
int32_t IsSameMac(const uint8_t* a, const uint8_t* b);
int32_t ConnectGameGroup();
int32_t CreateGameGroup();
int32_t ScanJoinGameGroup();
const uint8_t* GetPlayerMac(int32_t n);
// (p + 2) mod 3 and (p + 1) mod 3 of the own player index p; -1 when p is
// not 0-2.
int32_t GetPreviousPlayerIndex();
int32_t GetNextPlayerIndex();
// That player's address; null when p is not 0-2 or the address is unknown.
const uint8_t* GetPreviousPlayerMac();
const uint8_t* GetNextPlayerMac();
// The 8-character group name of a host's address (no terminator).
void BuildGameGroupId(const uint8_t* mac, char* out);

// The handlers registered with the service (its event thread).
void MatchingHostHandler(int id, int event, unsigned char* mac, int optlen, void* opt);
void MatchingClientHandler(int id, int event, unsigned char* mac, int optlen, void* opt);

// Links a new entry (state 1) for `mac` before the tail, or gives the one
// already there; null when the pool is full. What the handlers' find-or-add
// does once it has the nickname.
MatchingPeerEntry* MatchingListAdd(MatchingList& list, const uint8_t* mac, const char* nickname);
// Unlinks the entry of `mac`: its position in the walk, or -1.
int32_t MatchingListRemove(MatchingList& list, const uint8_t* mac);
