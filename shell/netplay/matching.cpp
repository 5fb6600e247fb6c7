/*
 * Pairs consoles over the ad hoc matching service. The service calls one of two handlers, for the
 * host or the client role, which file peers in a list and move entries and the own record between
 * states; the operations called from outside read those states, send selects and cancels, and move
 * them on. On the host an established peer is also copied to the member list, whose order gives
 * the player indices. MatchingInit comes first, then MatchingCreate, then a start message to each
 * member, and StopMatching at the end. The group name and player addresses gathered on the way
 * then serve to join the game group and to find the neighbouring players.
 */
#include "shell/netplay/matching.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "console/rtc.h"
#include "console/sysparam.h"
#include "shell/netplay/adhoc_control.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/system/system_data.h"

namespace {

MatchingState& Match() { return Net().matching; }

// Handlers and operations each change several links and words in a step.
class Lock {
 public:
  Lock() : m_(Match()) {
    if (m_.lock < 0) m_.lock = sceKernelCreateSema("matching", 0, 1, 1, nullptr);
    if (m_.lock >= 0) sceKernelWaitSema(m_.lock, 1, nullptr);
  }
  ~Lock() {
    if (m_.lock >= 0) sceKernelSignalSema(m_.lock, 1);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  MatchingState& m_;
};

uint64_t Now() {
  SceUInt64 t = 0;
  sceRtcGetCurrentTick(&t);
  return t;
}

bool SameMac(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, 6) == 0; }

bool ZeroMac(const uint8_t* m) {
  static const uint8_t zero[6] = {};
  return SameMac(m, zero);
}

// The peer list and the member list are walked from the head's next node
// to the tail.
template <class F>
void Walk(MatchingList& list, F&& f) {
  // The tail is the node without a next, so the walk stops before it, and a list whose head was
  // never linked yields nothing. A callback that returns true ends the walk.
  for (MatchingListNode* n = list.head.next; n != nullptr && n->next != nullptr;) {
    // Read before the callback runs, because Unlink clears the node's own links; this lets a
    // callback remove the node it is given.
    MatchingListNode* next = n->next;
    if (f(n)) return;
    n = next;
  }
}

// Must run once before the first MatchingListAdd, which links through the tail's previous pointer.
// It wipes the pool too, so pointers to entries held elsewhere have to be reset with it.
void ClearList(MatchingList& list) {
  for (MatchingListNode& n : list.pool) n = MatchingListNode{};
  list.head = MatchingListNode{};
  list.tail = MatchingListNode{};
  list.head.next = &list.tail;
  list.tail.previous = &list.head;
  list.head.in_use = 1;
  list.tail.in_use = 1;
}

MatchingListNode* NodeOf(MatchingList& list, const MatchingPeerEntry* e) {
  MatchingListNode* found = nullptr;
  Walk(list, [&](MatchingListNode* n) { return (found = &n->entry == e ? n : nullptr) != nullptr; });
  return found;
}

// Gives the node back to the pool. The address stays readable in the entry until MatchingListAdd
// reuses the slot, so own_target and accepted_peer must not go on pointing here.
void Unlink(MatchingListNode* n) {
  n->previous->next = n->next;
  n->next->previous = n->previous;
  n->previous = n->next = nullptr;
  n->in_use = 0;
  n->entry.state = kMatchIdle;
}

// Counts from 0 over the matching entries alone: with states 20, 1, 20, asking for n = 1 and state
// 20 gives the third entry. State -1 matches whatever the entry holds, even with not_state set.
MatchingPeerEntry* Nth(MatchingList& list, int32_t n, int32_t state, bool not_state = false) {
  MatchingPeerEntry* found = nullptr;
  Walk(list, [&](MatchingListNode* node) {
    const bool match = state == -1 || (not_state ? node->entry.state != state : node->entry.state == state);
    // n goes down only on a match, since the right side is not evaluated otherwise.
    if (match && n-- == 0) found = &node->entry;
    return found != nullptr;
  });
  return found;
}

int32_t Count(MatchingList& list, int32_t state) {
  int32_t c = 0;
  Walk(list, [&](MatchingListNode* n) {
    c += state == -1 || n->entry.state == state;
    return false;
  });
  return c;
}

void CopyNickname(char* out, const char* in) {
  // At most 127 characters are taken, so the fill below writes at least one zero and the copy is
  // terminated even when the source fills its buffer.
  const size_t n = strnlen(in, 127);
  std::memcpy(out, in, n);
  std::memset(out + n, 0, 128 - n);
}

// Every event starts here: the peer's entry, new ones with the nickname the
// control service knows; null when the event must be dropped.
MatchingPeerEntry* FindOrAdd(MatchingList& list, const uint8_t* mac) {
  MatchingPeerEntry* found = nullptr;
  Walk(list, [&](MatchingListNode* n) {
    if (n->in_use && SameMac(n->entry.mac, mac)) found = &n->entry;
    return found != nullptr;
  });
  if (found) return found;
  char nickname[128] = {};
  // An address the control service has no name for is not listed, and its event is dropped.
  if (sceNetAdhocctlGetNameByAddr(mac, nickname) < 0) return nullptr;
  nickname[127] = '\0';
  return MatchingListAdd(list, mac, nickname);
}

// The same service call serves both roles: the host accepts a client with it, passing the group
// name, and a client asks a host with it, passing nothing.
void Select(MatchingPeerEntry* e, const void* opt, int len) {
  MatchingState& m = Match();
  if (!m.initialised) return;
  if (len > 0) {
    sceNetAdhocMatchingSelectTarget(m.id, e->mac, len, const_cast<void*>(opt));
  } else {
    sceNetAdhocMatchingSelectTarget(m.id, e->mac, 0, nullptr);
  }
}

void Cancel(const uint8_t* mac, const void* opt, int len) {
  MatchingState& m = Match();
  if (!m.initialised) return;
  // The service call takes a non-const address, so it gets a copy and not the caller's bytes.
  uint8_t copy[6];
  std::memcpy(copy, mac, 6);
  if (len > 0) {
    sceNetAdhocMatchingCancelTargetWithOpt(m.id, copy, len, const_cast<void*>(opt));
  } else {
    sceNetAdhocMatchingCancelTarget(m.id, copy);
  }
}

void UpdateHostState() {
  MatchingState& m = Match();
  // player_count includes the host, so a game for 3 has room for 2 members. With 1 member, 1 < 2
  // makes the host idle again and ready to accept; with 2 the state is left alone.
  if (Count(m.members, -1) < m.player_count - 1) m.own.state = kMatchIdle;
}

// Sends a start message with index -1, which TakeStart on the client turns into assigned = -1. The
// cancel goes out first, while the entry is still linked.
void Refuse(MatchingListNode* n) {
  static const MatchingStartMessage refusal{-1, 0, {}, {}};
  Cancel(n->entry.mac, &refusal, sizeof refusal);
  Unlink(n);
}

void DropRequest(const MatchingPeerEntry* e) {
  MatchingState& m = Match();
  // Compared by address, so an event from another host leaves the pending request untouched.
  if (m.own_target != nullptr && SameMac(m.own_target->mac, e->mac)) {
    m.own_target = nullptr;
    m.own.state = kMatchIdle;
  }
}

bool FromTarget(const MatchingPeerEntry* e) {
  const MatchingState& m = Match();
  return m.own_target != nullptr && SameMac(m.own_target->mac, e->mac);
}

// A start message is taken only when it describes a game this console can
// be in: its index 1 or 2, a client count of 1 or 2 that holds it, and the
// addresses of the players it names.
bool ValidStart(const MatchingStartMessage& s) {
  if (s.index != 1 && s.index != 2) return false;
  // A count below the index is refused: index 2 with 1 client describes a game that does not hold
  // this console.
  if ((s.clients != 1 && s.clients != 2) || s.clients < s.index) return false;
  if (ZeroMac(s.mac1)) return false;
  // With one client the second address is not looked at, as the host leaves it zero.
  return s.clients < 2 || !ZeroMac(s.mac2);
}

void TakeStart(const MatchingPeerEntry* e, int optlen, const void* opt) {
  MatchingState& m = Match();
  MatchingStartMessage s{};
  // The size is checked before the bytes are copied, and a message from a host other than the one
  // asked is not read.
  const bool sized = optlen == int(sizeof s) && opt != nullptr && FromTarget(e);
  if (sized) std::memcpy(&s, opt, sizeof s);
  if (sized && s.index == -1) {
    m.own.assigned = -1;
  } else if (sized && ValidStart(s)) {
    m.own.assigned = s.index;
    m.client_count = s.clients;
    // The message carries the clients' addresses only; the host's is that of the sender. For host
    // A with clients B and C the table becomes A, B, C on both clients.
    std::memcpy(m.player_macs[0], e->mac, 6);
    std::memcpy(m.player_macs[1], s.mac1, 6);
    std::memcpy(m.player_macs[2], s.mac2, 6);
  } else {
    // A cancel without a usable start message counts as no assignment, which the leave case of
    // MatchingClientHandler takes as the end of the pairing.
    m.own.assigned = 0;
  }
}

}  // namespace

MatchingPeerEntry* MatchingListAdd(MatchingList& list, const uint8_t* mac, const char* nickname) {
  MatchingPeerEntry* found = nullptr;
  Walk(list, [&](MatchingListNode* n) {
    if (n->in_use && SameMac(n->entry.mac, mac)) found = &n->entry;
    return found != nullptr;
  });
  if (found) return found;
  for (MatchingListNode& n : list.pool) {
    if (n.in_use) continue;
    // Clears what the slot's former peer left behind, such as its timeout and stamp.
    n.entry = MatchingPeerEntry{};
    std::memcpy(n.entry.mac, mac, 6);
    CopyNickname(n.entry.nickname, nickname ? nickname : "");
    n.entry.state = kMatchIdle;
    n.in_use = 1;
    // Appending before the tail keeps the walk in order of arrival, whichever pool slot was free.
    // Player indices depend on this order.
    n.next = &list.tail;
    n.previous = list.tail.previous;
    list.tail.previous->next = &n;
    list.tail.previous = &n;
    return &n.entry;
  }
  return nullptr;
}

int32_t MatchingListRemove(MatchingList& list, const uint8_t* mac) {
  int32_t position = 0, found = -1;
  Walk(list, [&](MatchingListNode* n) {
    if (SameMac(n->entry.mac, mac)) {
      // The position counts the nodes passed before this one, so removing the first entry gives 0.
      Unlink(n);
      found = position;
      return true;
    }
    ++position;
    return false;
  });
  return found;
}

void MatchingHostHandler(int, int event, unsigned char* mac, int, void*) {
  if (mac == nullptr) return;
  Lock lock;
  MatchingState& m = Match();
  MatchingPeerEntry* e = FindOrAdd(m.peers, mac);
  if (e == nullptr) return;
  switch (event) {
    case PSP_ADHOC_MATCHING_EVENT_REQUEST:
      // A request is turned down when the seats are taken or when this peer is not idle. For 3
      // players, 2 members make 2 >= 2 true. The peer is then forgotten, so a later request starts
      // from a fresh entry.
      if (Count(m.members, -1) >= m.player_count - 1 || m.own.state == kMatchEstablished || e->state != kMatchIdle) {
        Cancel(e->mac, nullptr, 0);
        MatchingListRemove(m.peers, mac);
      } else {
        e->state = kMatchAsking;
      }
      return;
    case PSP_ADHOC_MATCHING_EVENT_ESTABLISHED: {
      e->state = kMatchEstablished;
      // The member list keeps its own copy of address and nickname, so a member can outlast its
      // peer entry once the start message is sent.
      if (MatchingPeerEntry* member = MatchingListAdd(m.members, e->mac, e->nickname)) {
        member->state = kMatchEstablished;
      }
      // Until the last seat is taken the host goes back to idle, since MatchingAcceptPeer works
      // only from that state. For 3 players the first client gives idle and the second
      // established.
      m.own.state = Count(m.members, -1) < m.player_count - 1 ? kMatchIdle : kMatchEstablished;
      BuildGameGroupId(m.own.mac, m.group_id);
      return;
    }
    case PSP_ADHOC_MATCHING_EVENT_LEAVE:
    case PSP_ADHOC_MATCHING_EVENT_CANCEL:
    case PSP_ADHOC_MATCHING_EVENT_TIMEOUT:
    case PSP_ADHOC_MATCHING_EVENT_ERROR:
    case PSP_ADHOC_MATCHING_EVENT_BYE: {
      // Flags the loss of the first asking or the first accepting peer, for MatchingTakeCancelFlag
      // to report. Nth gives null when there is none, which never equals e.
      if (e == Nth(m.peers, 0, kMatchAsking) || e == Nth(m.peers, 0, kMatchAccepting)) m.cancel_flag = 1;
      if (e->state == kMatchAsking || e->state == kMatchAccepting) Cancel(e->mac, nullptr, 0);
      // The client being accepted has withdrawn, so the host is freed to accept the next one.
      if (event == PSP_ADHOC_MATCHING_EVENT_CANCEL && m.accepted_peer == e && m.own.state == kMatchAccepting) {
        m.accepted_peer = nullptr;
        m.own.state = kMatchIdle;
      }
      if (e->state == kMatchEstablished) {
        MatchingPeerEntry* member = nullptr;
        Walk(m.members, [&](MatchingListNode* n) {
          member = SameMac(n->entry.mac, mac) ? &n->entry : nullptr;
          return member != nullptr;
        });
        // Removing such a member would shift the positions behind it, and with them the player
        // indices already sent out.
        if (member != nullptr && (member->state == kMatchStartSent || member->state == kMatchStartSettled)) {
          // A member that was sent its start message stays: its goodbye
          // says it has it; the link set-up shows whether it comes.
          member->state = kMatchStartSettled;
        } else if (event == PSP_ADHOC_MATCHING_EVENT_BYE) {
          if (member != nullptr) MatchingListRemove(m.members, mac);
        } else {
          const int32_t at = MatchingListRemove(m.members, mac);
          // Only a leave is reported through left_index; after a goodbye, cancel, time-out or
          // error the member goes without it.
          if (event == PSP_ADHOC_MATCHING_EVENT_LEAVE && at >= 0) m.left_index = at;
        }
      }
      // Cleared before the entry is unlinked, because its slot may be given to another peer.
      if (m.accepted_peer == e) m.accepted_peer = nullptr;
      MatchingListRemove(m.peers, mac);
      UpdateHostState();
      return;
    }
    default:
      return;
  }
}

void MatchingClientHandler(int, int event, unsigned char* mac, int optlen, void* opt) {
  if (mac == nullptr) return;
  Lock lock;
  MatchingState& m = Match();
  MatchingPeerEntry* e = FindOrAdd(m.peers, mac);
  if (e == nullptr) return;
  switch (event) {
    case PSP_ADHOC_MATCHING_EVENT_HELLO:
      // Each hello restarts the clock that MatchingCheckTimeouts reads. Ticks are microseconds, so
      // with the default of 2000000 a host not being asked drops off the list after two silent
      // seconds.
      e->timeout = m.hello_timeout;
      e->stamp = Now();
      if (m.own.state == kMatchIdle && m.own_target == nullptr) e->state = kMatchIdle;
      return;
    case PSP_ADHOC_MATCHING_EVENT_ACCEPT:
      // Only the host we asked names our game group.
      if (optlen == 8 && opt != nullptr && FromTarget(e)) std::memcpy(m.group_id, opt, 8);
      return;
    case PSP_ADHOC_MATCHING_EVENT_ESTABLISHED:
      // Counts only while a request is pending, so a late event after MatchingCancelRequest does
      // not bring the pairing back.
      if (m.own.state == kMatchAsking && m.own_target != nullptr) m.own.state = kMatchEstablished;
      return;
    case PSP_ADHOC_MATCHING_EVENT_DENY:
      if (m.own.state == kMatchAsking) {
        DropRequest(e);
        e->state = kMatchIdle;
      }
      return;
    case PSP_ADHOC_MATCHING_EVENT_LEAVE:
      // The host delivers its start message as the option of a cancel, which arrives here as a
      // leave. It is read first because the result decides the next step: with index 1 or 2 the
      // target and the established state are kept, otherwise the request is dropped.
      TakeStart(e, optlen, opt);
      if (m.own.assigned <= 0 && m.own.state == kMatchEstablished && FromTarget(e)) {
        DropRequest(e);
        e->state = kMatchIdle;
      }
      return;
    case PSP_ADHOC_MATCHING_EVENT_TIMEOUT:
    case PSP_ADHOC_MATCHING_EVENT_ERROR:
    case PSP_ADHOC_MATCHING_EVENT_BYE:
      // Has to come before the removal, as own_target may point at the entry being unlinked.
      DropRequest(e);
      MatchingListRemove(m.peers, mac);
      return;
    default:
      return;
  }
}

int32_t MatchingInit() {
  MatchingState& m = Match();
  if (m.initialised) return 1;
  if (sceNetAdhocMatchingInit(0x8000) < 0) return 0;
  // Set only once the service is up; Select, Cancel and StopMatching do nothing without it.
  m.initialised = 1;
  return 1;
}

int32_t MatchingCreate(int32_t role, int32_t player_count) {
  if (role != 0 && role != 1) return 0;
  MatchingState& m = Match();
  const int mode = role == 0 ? PSP_ADHOC_MATCHING_MODE_HOST : PSP_ADHOC_MATCHING_MODE_CLIENT;
  const pspAdhocMatchingCallback handler = role == 0 ? MatchingHostHandler : MatchingClientHandler;
  const int id = sceNetAdhocMatchingCreate(mode, 16, 1, 2048, 1000000, 500000, 5, 400000, handler);
  if (id < 0) return 0;
  // Stored before the start, so that StopMatching can still delete the context if the start fails.
  m.id = id;
  // The handler can run as soon as matching starts, so the lists must be linked before that. The
  // reset takes the lock itself, and so it is not held here.
  ResetMatchingPeers();
  if (sceNetAdhocMatchingStart(id, 16, 8192, 16, 0, 0, nullptr) < 0) return 0;
  m.player_count = player_count;
  return 1;
}

// Ends the service only: the own record, the group name and the player addresses stay readable for
// the link set-up that follows.
void StopMatching() {
  MatchingState& m = Match();
  if (!m.initialised) return;
  sceNetAdhocMatchingStop(m.id);
  sceNetAdhocMatchingDelete(m.id);
  sceNetAdhocMatchingTerm();
  m.id = -1;
  m.initialised = 0;
}

void ResetMatchingPeers() {
  Lock lock;
  MatchingState& m = Match();
  ClearList(m.peers);
  ClearList(m.members);
  sceNetGetLocalEtherAddr(m.own.mac);
  char nickname[128] = {};
  sceUtilityGetSystemParamString(PSP_SYSTEMPARAM_ID_STRING_NICKNAME, nickname, sizeof nickname);
  CopyNickname(m.own.nickname, nickname);
  m.own.state = kMatchIdle;
  m.own.assigned = 0;
  // Both pointers refer to pool entries that were just wiped.
  m.own_target = nullptr;
  m.accepted_peer = nullptr;
  m.start_sent_at = 0;
}

void MatchingAcceptPeer(int32_t n) {
  Lock lock;
  MatchingState& m = Match();
  // One client is accepted at a time: the own state stays at accepting until the client is
  // established, withdraws or runs out of time.
  if (m.own.state != kMatchIdle) return;
  MatchingPeerEntry* e = Nth(m.peers, n, kMatchAsking);
  if (e == nullptr) return;
  char group[8];
  BuildGameGroupId(m.own.mac, group);
  // The group name travels with the acceptance, so the client learns it without working it out.
  Select(e, group, 8);
  e->state = kMatchAccepting;
  e->timeout = m.request_timeout;
  e->stamp = Now();
  m.accepted_peer = e;
  m.own.state = kMatchAccepting;
}

void MatchingRequestHost(int32_t n) {
  Lock lock;
  MatchingState& m = Match();
  if (m.own.state != kMatchIdle || m.own_target != nullptr) return;
  MatchingPeerEntry* e = Nth(m.peers, n, kMatchIdle);
  if (e == nullptr) return;
  Select(e, nullptr, 0);
  // Only the own record and own_target mark the request. The host's entry stays idle and so keeps
  // its place among the idle hosts that n counts.
  m.own.state = kMatchAsking;
  e->timeout = m.request_timeout;
  e->stamp = Now();
  m.own_target = e;
}

void MatchingRefuseClient(int32_t n) {
  Lock lock;
  MatchingState& m = Match();
  // n counts the peers that are not established, whatever other state they are in.
  MatchingPeerEntry* e = Nth(m.peers, n, kMatchEstablished, true);
  if (e == nullptr) return;
  if (m.accepted_peer == e) m.accepted_peer = nullptr;
  Refuse(NodeOf(m.peers, e));
  UpdateHostState();
}

// Sends member n its player index, n + 1, and the addresses of the clients. With members B and C,
// n = 1 sends index 2, 2 clients, B, C; with B alone the second address stays zero. The message
// rides on a cancel, so it also ends the matching with that client.
void MatchingSendStart(int32_t n) {
  Lock lock;
  MatchingState& m = Match();
  MatchingPeerEntry* member = Nth(m.members, n, -1);
  if (member == nullptr) return;
  MatchingStartMessage s{int8_t(n + 1), int8_t(Count(m.members, -1)), {}, {}};
  member->state = kMatchStartSent;
  // Kept from the first message, so sending again does not extend the wait in
  // MatchingStartsSettled.
  if (m.start_sent_at == 0) m.start_sent_at = Now();
  if (const MatchingPeerEntry* p1 = Nth(m.members, 0, -1)) std::memcpy(s.mac1, p1->mac, 6);
  if (const MatchingPeerEntry* p2 = Nth(m.members, 1, -1)) std::memcpy(s.mac2, p2->mac, 6);
  std::memcpy(m.player_macs[1], s.mac1, 6);
  std::memcpy(m.player_macs[2], s.mac2, 6);
  Cancel(member->mac, &s, sizeof s);
}

bool MatchingStartsSettled() {
  Lock lock;
  MatchingState& m = Match();
  // With no start message sent there is nothing to wait for.
  if (m.start_sent_at == 0 || Count(m.members, kMatchStartSent) == 0) return true;
  return Now() - m.start_sent_at > kNetLinkTimeoutTicks;
}

// Turns away the peers that have not been established and leaves the members as they are.
void MatchingCancelPending() {
  Lock lock;
  MatchingState& m = Match();
  Walk(m.peers, [&](MatchingListNode* n) {
    if (n->entry.state != kMatchEstablished) {
      if (m.accepted_peer == &n->entry) m.accepted_peer = nullptr;
      Refuse(n);
    }
    return false;
  });
}

void MatchingCancelAll() {
  Lock lock;
  MatchingState& m = Match();
  Walk(m.peers, [&](MatchingListNode* n) {
    if (n->entry.state == kMatchEstablished) Refuse(n);
    return false;
  });
  // Walked separately, since the peer entry of a member that said goodbye after its start message
  // is already gone.
  Walk(m.members, [&](MatchingListNode* n) {
    Refuse(n);
    return false;
  });
  m.accepted_peer = nullptr;
  m.own.state = kMatchIdle;
}

// The host's entry stays in the list, so it can be asked again.
void MatchingCancelRequest() {
  Lock lock;
  MatchingState& m = Match();
  if (m.own_target == nullptr) return;
  Cancel(m.own_target->mac, nullptr, 0);
  m.own_target = nullptr;
  m.own.state = kMatchIdle;
}

void MatchingCancelJoined() {
  // Checked without a Lock, because MatchingCancelRequest takes it and a second wait on the same
  // semaphore would never return.
  if (Match().own.state == kMatchEstablished) MatchingCancelRequest();
}

int32_t MatchingCheckTimeouts() {
  Lock lock;
  MatchingState& m = Match();
  // Read under the lock, so a stamp written by a handler during the wait is not later than this
  // and the unsigned difference does not wrap.
  const uint64_t now = Now();
  int32_t dropped = 0;
  Walk(m.peers, [&](MatchingListNode* n) {
    MatchingPeerEntry& e = n->entry;
    // A timeout of 0 means no limit, and established peers are exempt.
    if (e.state == kMatchEstablished || e.timeout == 0 || now - e.stamp <= e.timeout) return false;
    e.timeout = 0;
    if (m.own_target != nullptr && SameMac(m.own_target->mac, e.mac)) {
      if (m.own.state == kMatchAsking || m.own.state == kMatchEstablished) Cancel(e.mac, nullptr, 0);
      m.own_target = nullptr;
      m.own.state = kMatchIdle;
      // Only the loss of the host we asked is reported. Its entry stays, without a limit until its
      // next hello sets one; other silent peers are unlinked without notice.
      dropped = 1;
      return true;
    }
    Unlink(n);
    return false;
  });
  return dropped;
}

// Without this a client that never completes the pairing would hold the host in the accepting
// state and block further accepts.
void MatchingCheckAcceptTimeout() {
  Lock lock;
  MatchingState& m = Match();
  MatchingPeerEntry* e = m.accepted_peer;
  if (m.own.state != kMatchAccepting || e == nullptr || Now() - e->stamp <= e->timeout) return;
  e->timeout = 0;
  m.own.state = kMatchIdle;
  Cancel(e->mac, nullptr, 0);
  MatchingListRemove(m.peers, e->mac);
  m.accepted_peer = nullptr;
}

int32_t MatchingTakeCancelFlag() {
  MatchingState& m = Match();
  const int32_t f = m.cancel_flag;
  // Cleared on reading, so a cancellation is reported once.
  m.cancel_flag = 0;
  return f;
}

int32_t MatchingTakeLeftIndex() {
  MatchingState& m = Match();
  const int32_t i = m.left_index;
  // -1 means nobody left, as 0 is a valid member position.
  m.left_index = -1;
  return i;
}

const MatchingOwnRecord* GetMatchingResult() { return &Match().own; }
const MatchingPeerEntry* GetMatchingTarget() { return Match().own_target; }
int32_t GetClientCount() { return Match().client_count; }

MatchingPeerEntry* FindPeerEntry(int32_t n, int32_t state) {
  Lock lock;
  return Nth(Match().peers, n, state);
}

MatchingPeerEntry* FindMemberEntry(int32_t n, int32_t state) {
  Lock lock;
  return Nth(Match().members, n, state);
}

int32_t CountPeerEntries(int32_t state) {
  Lock lock;
  return Count(Match().peers, state);
}

int32_t CountMemberEntries(int32_t state) {
  Lock lock;
  return Count(Match().members, state);
}

int32_t IsSameMac(const uint8_t* a, const uint8_t* b) {
  // The printed form takes 18 bytes: six pairs of hex digits, five separators and the terminator.
  char ta[18] = {}, tb[18] = {};
  sceNetEtherNtostr(a, ta);
  sceNetEtherNtostr(b, tb);
  return std::strncmp(ta, tb, 18) == 0 ? 0 : 1;
}

namespace {
void GroupName(char* name) {
  // The stored name fills its 8 bytes, so the ninth is zeroed to end the string. It is set by then
  // through the host's established event or the client's accept event.
  std::memset(name, 0, 9);
  std::memcpy(name, Match().group_id, 8);
}
}  // namespace

int32_t ConnectGameGroup() {
  char name[9];
  GroupName(name);
  return AdhocctlConnect(name);
}

int32_t CreateGameGroup() {
  char name[9];
  GroupName(name);
  return AdhocctlCreate(name);
}

int32_t ScanJoinGameGroup() {
  char name[9];
  GroupName(name);
  // Blocks the caller for up to six scans with 10 ms after each failure, about 60 ms on top of the
  // scans.
  for (int tries = 0; tries < 6; ++tries) {
    if (AdhocctlScanJoin(name) == 1) return 1;
    sceKernelDelayThread(10000);
  }
  return 0;
}

// An address not yet known comes back as six zero bytes, not as null; the neighbour functions
// below give null instead.
const uint8_t* GetPlayerMac(int32_t n) { return n >= 0 && n <= 2 ? Match().player_macs[n] : nullptr; }

int32_t GetPreviousPlayerIndex() {
  const int32_t p = NetSystemData().local_player;
  // Adding 2 steps back by one without going negative: player 0 gives 2 and player 2 gives 1.
  return p >= 0 && p <= 2 ? (p + 2) % 3 : -1;
}

int32_t GetNextPlayerIndex() {
  const int32_t p = NetSystemData().local_player;
  return p >= 0 && p <= 2 ? (p + 1) % 3 : -1;
}

namespace {
// In a game of two the start message leaves player 2's address zero, so a neighbour lookup that
// lands on player 2 gives null.
const uint8_t* KnownMac(int32_t p) {
  if (p < 0 || p > 2) return nullptr;
  const uint8_t* m = Match().player_macs[p];
  return ZeroMac(m) ? nullptr : m;
}
}  // namespace

const uint8_t* GetPreviousPlayerMac() { return KnownMac(GetPreviousPlayerIndex()); }
const uint8_t* GetNextPlayerMac() { return KnownMac(GetNextPlayerIndex()); }

void BuildGameGroupId(const uint8_t* mac, char* out) {
  char text[9];
  // The first three bytes are summed and cut to 8 bits so that six bytes fit in eight hex digits:
  // F0, 20 and 05 add up to 115 hex, of which 15 is kept. Without the cast the field could grow to
  // three digits and push out the last one.
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", unsigned(uint8_t(mac[0] + mac[1] + mac[2])), mac[3], mac[4],
                mac[5]);
  std::memcpy(out, text, 8);
}
