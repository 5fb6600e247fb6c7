// STAND-IN ad hoc control and matching until they are built (see adhoc.h).
#include "shell/netplay/adhoc.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "console/rtc.h"
#include "console/sysparam.h"
#include "shell/netplay/net_console.h"
#include "shell/system/system_data.h"

namespace {

// Bit n stands for control event n, matching the shift in AdhocctlHandler: event 0 gives 1, event
// 1 gives 2, event 2 gives 4.
constexpr uint32_t kErrorBit = 1, kConnectedBit = 2, kDisconnectedBit = 4;
constexpr SceUInt kFlagsPollUs = 1000000;

AdhocctlState& Ctl() { return Net().adhocctl; }
MatchingState& Match() { return Net().matching; }

productStruct g_product{0, {'Q', 'X', 'W', 'V', '4', '8', '2', '6', '1'}, {0, 0, 0}};

// Runs on the control service's thread: only ORs bits in.
void AdhocctlHandler(int event, int error, void* arg) {
  if (event < 0 || event > 4) return;
  AdhocctlState& s = *static_cast<AdhocctlState*>(arg);
  if (event == PSP_ADHOCCTL_EVENT_ERROR) {
    // The code is stored before the event bit goes in below, so a reader that sees the bit of a
    // new error finds its code already there.
    s.error_code.store(error);
  } else {
    s.error_code.store(0);
  }
  s.event_flags.fetch_or(1u << event);
}

// The handlers of this stand-in keep no lists.
void MatchingHandler(int, int, unsigned char*, int, void*) {}

bool ZeroMac(const uint8_t* m) {
  static const uint8_t zero[6] = {};
  return std::memcmp(m, zero, 6) == 0;
}

// Counts only entries in the wanted state, with -1 matching any state. For states 1, 101, 101, a
// call with n = 1 and state 101 passes over the first match and returns the third entry. Null when
// fewer entries match.
MatchingPeerEntry* Nth(MatchingPeerEntry* list, int32_t count, int32_t n, int32_t state) {
  for (int32_t i = 0; i < count; ++i) {
    if (state != -1 && list[i].state != state) continue;
    if (n-- == 0) return &list[i];
  }
  return nullptr;
}

// Null for an index outside 0 to 2, which covers the -1 of the neighbour lookups, and for an
// all-zero slot, which is how StandInMatchGame marks an absent player.
const uint8_t* MacOf(int32_t p) {
  if (p < 0 || p > 2) return nullptr;
  const uint8_t* m = Match().player_macs[p];
  return ZeroMac(m) ? nullptr : m;
}

}  // namespace

// ---- Ad hoc control -----------------------------------------------------------------

int32_t AdhocctlInit() {
  AdhocctlState& s = Ctl();
  s.event_flags.store(0);
  if (sceNetInit(0x40000, 30, 0, 30, 0) < 0) return 0;
  if (sceNetAdhocInit() < 0) return 0;
  if (sceNetAdhocctlInit(0x80000, 36, &g_product) < 0) return 0;
  const int id = sceNetAdhocctlAddHandler(AdhocctlHandler, &s);
  if (id < 0) return 0;
  s.handler_id = id;
  return 1;
}

void AdhocctlTerm() {
  AdhocctlState& s = Ctl();
  if (s.handler_id == -1) return;
  // The handler goes first so that no more events arrive, then the layers end in the reverse order
  // of AdhocctlInit: control, ad hoc, network.
  sceNetAdhocctlDelHandler(s.handler_id);
  s.handler_id = -1;
  while (sceNetAdhocctlTerm() < 0) sceKernelDelayThread(10000);
  while (sceNetAdhocTerm() < 0) sceKernelDelayThread(10000);
  while (sceNetTerm() < 0) sceKernelDelayThread(10000);
  s.event_flags.store(0);
}

int32_t AdhocctlConnect(const char* name) {
  AdhocctlState& s = Ctl();
  // Bits of an earlier connection must go before the request, or an old connected bit would end
  // the wait below at once.
  s.event_flags.store(0);
  if (sceNetAdhocctlConnect(name) < 0) return 0;
  for (;;) {
    const uint32_t f = s.event_flags.load();
    if (f & kConnectedBit) return 1;
    if (f & kErrorBit) return 0;
    sceKernelDelayThread(kFlagsPollUs);
  }
}

void AdhocctlDisconnect() {
  AdhocctlState& s = Ctl();
  if ((s.event_flags.load() & kConnectedBit) == 0) return;
  if (sceNetAdhocctlDisconnect() < 0) return;
  for (;;) {
    const uint32_t f = s.event_flags.load();
    if (f & kDisconnectedBit) return;
    // Without a registered handler no further bit can arrive, so waiting on would be pointless.
    if (s.handler_id < 0 || (f & kErrorBit)) return;
    sceKernelDelayThread(kFlagsPollUs);
  }
}

int32_t GetAdhocctlError() {
  const AdhocctlState& s = Ctl();
  return (s.event_flags.load() & kErrorBit) ? s.error_code.load() : 1;
}

// ---- Matching -----------------------------------------------------------------------

int32_t MatchingInit() {
  MatchingState& m = Match();
  if (m.initialised) return 1;
  if (sceNetAdhocMatchingInit(0x8000) < 0) return 0;
  m.initialised = 1;
  return 1;
}

int32_t MatchingCreate(int32_t role, int32_t player_count) {
  if (role != 0 && role != 1) return 0;
  MatchingState& m = Match();
  const int mode = role == 0 ? PSP_ADHOC_MATCHING_MODE_HOST : PSP_ADHOC_MATCHING_MODE_CLIENT;
  const int id = sceNetAdhocMatchingCreate(mode, 16, 1, 2048, 1000000, 500000, 5, 400000, MatchingHandler);
  if (id < 0) return 0;
  // Stored before the start call, so that StopMatching can still stop and delete this matching
  // when the start fails.
  m.id = id;
  ResetMatchingPeers();
  if (sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr) < 0) return 0;
  m.player_count = player_count;
  return 1;
}

void StopMatching() {
  MatchingState& m = Match();
  if (!m.initialised) return;
  sceNetAdhocMatchingStop(m.id);
  sceNetAdhocMatchingDelete(m.id);
  sceNetAdhocMatchingTerm();
  m.id = -1;
  m.initialised = 0;
}

// Empties both lists through their counts alone; old entries stay in memory but no lookup reaches
// them. The own record is filled again with this console's address and nickname and goes back to
// state 1, unassigned.
void ResetMatchingPeers() {
  MatchingState& m = Match();
  m.peer_count = 0;
  m.member_count = 0;
  sceNetGetLocalEtherAddr(m.own.mac);
  sceUtilityGetSystemParamString(PSP_SYSTEMPARAM_ID_STRING_NICKNAME, m.own.nickname, sizeof m.own.nickname);
  m.own.state = 1;
  m.own.assigned = 0;
}

void MatchingAcceptPeer(int32_t) {}
void MatchingRequestHost(int32_t) {}
void MatchingRefuseClient(int32_t) {}
void MatchingSendStart(int32_t) {}
void MatchingCancelPending() {}
void MatchingCancelAll() { Match().own.state = 1; }
void MatchingCancelRequest() {}
int32_t MatchingCheckTimeouts() { return 0; }

// Reading clears the flag, so one cancellation is reported once.
int32_t MatchingTakeCancelFlag() {
  MatchingState& m = Match();
  const int32_t f = m.cancel_flag;
  m.cancel_flag = 0;
  return f;
}

// Hands out the index once; -1 means that nobody left.
int32_t MatchingTakeLeftIndex() {
  MatchingState& m = Match();
  const int32_t i = m.left_index;
  m.left_index = -1;
  return i;
}

const MatchingOwnRecord* GetMatchingResult() { return &Match().own; }
int32_t GetClientCount() { return Match().client_count; }

MatchingPeerEntry* FindPeerEntry(int32_t n, int32_t state) {
  MatchingState& m = Match();
  return Nth(m.peers, m.peer_count, n, state);
}

MatchingPeerEntry* FindMemberEntry(int32_t n, int32_t state) {
  MatchingState& m = Match();
  return Nth(m.members, m.member_count, n, state);
}

int32_t CountMemberEntries(int32_t state) {
  MatchingState& m = Match();
  int32_t n = 0;
  for (int32_t i = 0; i < m.member_count; ++i) n += state == -1 || m.members[i].state == state;
  return n;
}

// Returns 0 when the two addresses match and 1 when they differ, in the manner of strcmp, so a
// caller must not read the result as a yes.
int32_t IsSameMac(const uint8_t* a, const uint8_t* b) {
  char ta[18] = {}, tb[18] = {};
  sceNetEtherNtostr(a, ta);
  sceNetEtherNtostr(b, tb);
  return std::strncmp(ta, tb, 18) == 0 ? 0 : 1;
}

int32_t ConnectGameGroup() {
  char name[9] = {};
  // The id is eight characters without a terminator; the ninth, zeroed byte of `name` supplies it.
  std::memcpy(name, Match().group_id, 8);
  return AdhocctlConnect(name);
}

int32_t GetPreviousPlayerIndex() {
  const int32_t p = NetSystemData().local_player;
  // The three players form a ring, and adding 2 steps back without going negative: 0 gives 2, 1
  // gives 0, 2 gives 1.
  return p >= 0 && p <= 2 ? (p + 2) % 3 : -1;
}

int32_t GetNextPlayerIndex() {
  const int32_t p = NetSystemData().local_player;
  return p >= 0 && p <= 2 ? (p + 1) % 3 : -1;
}

const uint8_t* GetPreviousPlayerMac() { return MacOf(GetPreviousPlayerIndex()); }
const uint8_t* GetNextPlayerMac() { return MacOf(GetNextPlayerIndex()); }

// Folds the first three address bytes into one by adding them and keeping the low eight bits:
// 0xF0, 0x10 and 0x05 add up to 0x105, which prints as 05. `out` receives exactly eight characters
// and no terminator.
void BuildGameGroupId(const uint8_t* mac, char* out) {
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", uint8_t(mac[0] + mac[1] + mac[2]), mac[3], mac[4], mac[5]);
  std::memcpy(out, text, 8);
}

// Fills the shared state with a finished match. Player 0 gets a member entry in state 101 for each
// client, while another player gets the client count, its assigned index and own state 100.
void StandInMatchGame(int32_t own_index, int32_t clients, const uint8_t* const macs[3]) {
  MatchingState& m = Match();
  for (int p = 0; p < 3; ++p) {
    if (macs[p]) {
      std::memcpy(m.player_macs[p], macs[p], 6);
    } else {
      std::memset(m.player_macs[p], 0, 6);
    }
  }
  // The id comes from player 0's address, so consoles given the same address list arrive at the
  // same group name.
  if (macs[0]) BuildGameGroupId(macs[0], m.group_id);
  NetSystemData().local_player = own_index;
  m.member_count = 0;
  m.client_count = 0;
  if (own_index == 0) {
    for (int p = 1; p <= clients && p < 3; ++p) {
      MatchingPeerEntry& e = m.members[m.member_count++];
      e = MatchingPeerEntry{};
      if (macs[p]) std::memcpy(e.mac, macs[p], 6);
      e.state = 101;
    }
  } else {
    m.client_count = clients;
    m.own.assigned = own_index;
    m.own.state = 100;
  }
}
