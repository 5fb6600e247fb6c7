// Peer-to-peer links: reliable, ordered byte streams over datagrams.
//
// The sender keeps what it was given in its send buffer until the receiver
// acknowledges it; segments go out within the window the receiver
// advertises (the free room in its receive buffer). The receiver holds
// segments that arrive early and reports them (selective acknowledgement),
// so a gap is filled at once, without waiting for the retransmit interval;
// the interval and the retry count of the open or listen call cover the
// rest. A link whose peer stays silent for `count` intervals is broken.
#include <algorithm>
#include <cstring>
#include <map>

#include "net/adhocctl.h"
#include "net/net_internal.h"

namespace pf::net {
namespace {

// Largest payload of one segment. SendData copies into a stack buffer of this size, so whoever
// cuts up the stream must keep each piece within it.
constexpr size_t kMss = 1024;
constexpr int kMaxSockets = 255;
constexpr int kDeletedWake = 1;  // wait result: the socket was closed under the waiter
constexpr uint16_t kFirstEphemeralPort = 0x8000;
// A request its opener has not confirmed in this time (no opener waits
// longer for its link) leaves the listener's backlog.
constexpr uint64_t kHalfOpenUs = 5000000;

// A listener's link starts in kEstablished, and its confirmed flag tells whether the opener has
// answered. A reset turns kSynSent into kRefused and a later state into kBroken; running out of
// tries gives kBroken as well.
enum class CSt { kSynSent, kEstablished, kRefused, kBroken };

struct Sock;

// One end of a link. PNode::conns owns it by token, and a socket or a listener's backlog may share
// it. After its socket closes it can live on in conns alone until the rest of its data and the FIN
// are through.
struct Conn {
  int node = 0;
  uint32_t token = 0;
  // The other end's token, 0 until its SYN or SYN-ACK brings it. Tokens are handed out from 1, so
  // a link still opening does not match an arriving SYN by accident.
  uint32_t peer_token = 0;
  int peer = -1;
  uint16_t lport = 0, pport = 0;
  CSt st = CSt::kSynSent;
  uint32_t bufsize = 0;
  uint32_t rexmt_us = 0;
  int rexmt_cnt = 0;
  Sock* sock = nullptr;  // null before accept and after close
  Sock* listener = nullptr;  // while waiting to be accepted
  bool confirmed = true;  // a listener's link: the opener answered its acceptance
  uint64_t asked_at = 0;  // a listener's link: when its request came
  bool closing = false;  // closed by its owner: delivers what is left, then a FIN
  // Sending.
  std::deque<uint8_t> sndbuf;  // bytes from snd_una on
  // Stream offsets counted from 0; neither SYN nor FIN uses one up. Bytes in [snd_una, snd_nxt)
  // were sent but not acknowledged, and those from snd_nxt to snd_una + sndbuf.size() have yet to
  // go out.
  uint64_t snd_una = 0, snd_nxt = 0;
  uint32_t peer_wnd = 0;
  std::vector<std::pair<uint64_t, uint64_t>> sacked;
  // The snd_una for which a gap was last filled early, so that repeated reports of one gap resend
  // it once. The start value is no real offset, which lets a gap at offset 0 count as new.
  uint64_t fast_una = ~uint64_t{0};
  int tries = 0;
  // The pending retransmit event, 0 if none. The event carries a plain pointer to this Conn, so it
  // has to be cancelled before the link is freed.
  kern::EventHandle rto = 0;
  // Receiving.
  std::deque<uint8_t> rcvbuf;
  uint64_t rcv_next = 0;
  // Segments beyond rcv_next, keyed by their first offset. They are not counted in FreeRoom;
  // early_bytes holds them to bufsize separately.
  std::map<uint64_t, std::vector<uint8_t>> early;
  size_t early_bytes = 0;
  bool fin_known = false;
  uint64_t fin_seq = 0;
  // Set once the FIN is known and the bytes before it have arrived. Outgoing segments then carry
  // kPFinSeen, which is what lets the closing side drop its link.
  bool peer_closed = false;
  uint32_t adv_wnd = 0;
};

// What an id of the module refers to: either a listener, which uses pending and backlog, or one
// end of a link, which has conn set from the start. Calls that use conn must turn listeners away
// first.
struct Sock {
  int id = 0;
  bool listener = false;
  uint16_t lport = 0;
  uint32_t bufsize = 0, rexmt_us = 0;
  int rexmt_cnt = 0;
  int backlog = 0;
  std::deque<std::shared_ptr<Conn>> pending;
  std::shared_ptr<Conn> conn;
  kern::WaitQueue wait;
};

struct PNode {
  std::map<int, std::unique_ptr<Sock>> socks;
  std::map<uint32_t, std::shared_ptr<Conn>> conns;
  uint32_t next_token = 1;
  uint16_t next_port = kFirstEphemeralPort;
};

PerNode<PNode> g_nodes;

PNode& N(int node) { return g_nodes.At(node); }

void UpdateSession(int node) {
  PNode& n = N(node);
  // Links still delivering after their socket closed count too, so the session stays open until
  // the last of them is removed.
  SetSession(node, kSessionLink, !n.socks.empty() || !n.conns.empty());
}

void WakeSock(Conn& c) {
  if (c.sock) kern::WakeAll(c.sock->wait, 0);
}

// The window to advertise. rcv_next + FreeRoom equals the bytes already read plus bufsize, so the
// right edge of the window never moves back, and a segment accepted early still fits when its gap
// closes.
uint32_t FreeRoom(const Conn& c) { return uint32_t(c.bufsize - std::min<size_t>(c.bufsize, c.rcvbuf.size())); }

// Builds any kind of segment. Each one also carries the current acknowledgement, window and early
// ranges, so data and FINs acknowledge too. With `to` given, the segment goes to that node and
// token instead of the link's peer, as Refuse needs.
void SendSeg(Conn& c, uint8_t type, uint64_t seq, const uint8_t* data, size_t len, int to = -1,
             uint32_t to_token = 0) {
  wire::Header h;
  int peer = to >= 0 ? to : c.peer;
  if (!GroupHeader(c.node, NodeMac(peer), h)) return;
  wire::Ptp p;
  p.type = type;
  p.src_port = c.lport;
  p.dst_port = c.pport;
  p.src_conn = c.token;
  p.dst_conn = to >= 0 ? to_token : c.peer_token;
  p.seq = seq;
  p.ack = c.rcv_next;
  p.wnd = FreeRoom(c);
  c.adv_wnd = p.wnd;
  if (c.peer_closed) p.flags |= wire::kPFinSeen;
  // The map is sorted by offset, so touching segments merge into one range: 1024 bytes at 3072 and
  // 1024 at 4096 are reported as [3072, 5120). Ranges past kMaxSacks are left out.
  for (auto& [start, bytes] : c.early) {
    uint64_t end = start + bytes.size();
    if (p.nsack > 0 && start <= p.sack[p.nsack - 1][1]) {
      p.sack[p.nsack - 1][1] = std::max(p.sack[p.nsack - 1][1], end);
    } else if (p.nsack < wire::kMaxSacks) {
      p.sack[p.nsack][0] = start;
      p.sack[p.nsack][1] = end;
      p.nsack++;
    } else {
      break;
    }
  }
  p.datalen = uint16_t(len);
  p.data = data;
  Send(c.node, wire::Encode(h, p));
}

void SendAck(Conn& c) { SendSeg(c, wire::kPAck, c.snd_nxt, nullptr, 0); }

// A segment of the send buffer, [seq, seq + len).
void SendData(Conn& c, uint64_t seq, size_t len) {
  // The caller guarantees that [seq, seq + len) lies within the send buffer and that len is at
  // most kMss.
  uint8_t buf[kMss];
  auto from = c.sndbuf.begin() + ptrdiff_t(seq - c.snd_una);
  std::copy(from, from + ptrdiff_t(len), buf);
  SendSeg(c, wire::kPData, seq, buf, len);
}

void OnRto(void* ctx);

// Restarts the interval from now. The old event is cancelled first, so a link has at most one
// pending.
void ArmRto(Conn& c) {
  kern::CancelEvent(c.rto);
  c.rto = kern::ScheduleEvent(kern::Now() + c.rexmt_us, OnRto, &c);
}

// Whether something still needs the timer: an unanswered SYN or SYN-ACK, unacknowledged or unsent
// bytes, or a close whose FIN has not been confirmed.
bool Unfinished(const Conn& c) {
  return c.st == CSt::kSynSent || !c.confirmed || c.snd_nxt > c.snd_una || !c.sndbuf.empty() || c.closing;
}

// Takes the link out of the node and stops its timer. Unless the caller holds a shared_ptr, c is
// gone on return and must not be touched.
void RemoveConn(Conn& c) {
  kern::CancelEvent(c.rto);
  c.rto = 0;
  int node = c.node;
  PNode& n = N(node);
  auto keep = n.conns[c.token];  // c lives until this returns
  n.conns.erase(c.token);
  UpdateSession(node);
}

// Ends a link. With a socket attached it stays in conns, so that the socket's calls can report the
// state until the module closes it; without one it is removed, and c may be freed.
void Break(Conn& c, CSt st) {
  c.st = st;
  kern::CancelEvent(c.rto);
  c.rto = 0;
  WakeSock(c);
  if (c.listener) {
    // Not accepted yet: it leaves the backlog at once.
    auto& q = c.listener->pending;
    for (auto it = q.begin(); it != q.end(); ++it) {
      if (it->get() == &c) {
        q.erase(it);
        break;
      }
    }
    c.listener = nullptr;
    RemoveConn(c);
  } else if (!c.sock && c.closing) {
    RemoveConn(c);
  }
}

// Sends what the window lets through, and the FIN of a closed link once
// everything is acknowledged.
void Pump(Conn& c) {
  if (c.st != CSt::kEstablished) return;
  uint64_t end = c.snd_una + c.sndbuf.size();
  uint64_t limit = c.snd_una + c.peer_wnd;
  bool sent = false;
  // With 3000 bytes buffered from offset 0 and a window of 2048, two segments of 1024 go out and
  // snd_nxt stops at 2048. The other 952 bytes wait for an acknowledgement that moves the window.
  while (c.snd_nxt < end && c.snd_nxt < limit) {
    size_t len = size_t(std::min<uint64_t>({kMss, end - c.snd_nxt, limit - c.snd_nxt}));
    SendData(c, c.snd_nxt, len);
    c.snd_nxt += len;
    sent = true;
  }
  // The FIN carries the offset where the stream ends. As the buffer is empty by then, the peer
  // already has the bytes before it.
  if (c.closing && c.sndbuf.empty()) {
    SendSeg(c, wire::kPFin, c.snd_una, nullptr, 0);
    sent = true;
  }
  // The timer is armed even if the window let nothing through. Otherwise a lost window update
  // would leave both sides waiting for good.
  if ((sent || Unfinished(c)) && !c.rto) ArmRto(c);
}

// Resends what is in flight except the ranges the peer reported. With [0, 4096) in flight and
// [1024, 2048) reported, it sends 0 to 1024, jumps to 2048 and goes on to 4096 in two segments.
void Retransmit(Conn& c) {
  uint64_t seq = c.snd_una;
  while (seq < c.snd_nxt) {
    bool held = false;
    for (auto& [s, e] : c.sacked) {
      if (seq >= s && seq < e) {
        seq = e;
        held = true;
        break;
      }
    }
    if (held) continue;
    uint64_t stop = c.snd_nxt;
    for (auto& [s, e] : c.sacked) {
      if (s > seq) stop = std::min(stop, s);
    }
    size_t len = size_t(std::min<uint64_t>(kMss, stop - seq));
    SendData(c, seq, len);
    Count().retransmits++;
    seq += len;
  }
}

bool HalfOpenTooLong(const Conn& c) {
  return c.listener && !c.confirmed && kern::Now() - c.asked_at >= kHalfOpenUs;
}

void OnRto(void* ctx) {
  Conn& c = *static_cast<Conn*>(ctx);
  c.rto = 0;
  // With a count of 3, three expiries resend and the fourth breaks the link; TakeAck sets tries
  // back to 0. Break may free c, so nothing may follow it here.
  if (++c.tries > c.rexmt_cnt || HalfOpenTooLong(c)) {
    Break(c, CSt::kBroken);
    return;
  }
  if (c.st == CSt::kSynSent) {
    SendSeg(c, wire::kPSyn, 0, nullptr, 0);
  } else if (c.st == CSt::kEstablished && !c.confirmed) {
    SendSeg(c, wire::kPSynAck, 0, nullptr, 0);
  } else if (c.st == CSt::kEstablished) {
    if (c.snd_nxt > c.snd_una) {
      Retransmit(c);
    } else if (!c.sndbuf.empty() || c.closing) {
      // An empty data segment gives the receiver nothing to store, but TakeData still answers with
      // an acknowledgement that holds its current window.
      SendSeg(c, c.closing && c.sndbuf.empty() ? wire::kPFin : wire::kPData, c.snd_una, nullptr, 0);  // asks for the window
    } else {
      return;  // everything acknowledged
    }
  } else {
    return;
  }
  ArmRto(c);
}

// Handles the acknowledgement part of an arriving data, FIN or ACK segment. It may remove the
// link, so callers need their own reference and must check before using the link as a live one.
void TakeAck(Conn& c, const wire::Ptp& m) {
  // Even an outdated acknowledgement proves that the peer is alive.
  c.tries = 0;
  bool progress = false;
  if (m.ack > c.snd_una && m.ack <= c.snd_nxt) {
    size_t n = size_t(m.ack - c.snd_una);
    c.sndbuf.erase(c.sndbuf.begin(), c.sndbuf.begin() + ptrdiff_t(n));
    c.snd_una = m.ack;
    progress = true;
    WakeSock(c);
  }
  if (m.ack < c.snd_una) {
    Pump(c);
    return;  // an old acknowledgement, overtaken by a newer one
  }
  c.peer_wnd = m.wnd;
  c.sacked.clear();
  for (int i = 0; i < m.nsack; ++i) {
    if (m.sack[i][0] > c.snd_una && m.sack[i][1] <= c.snd_nxt) c.sacked.emplace_back(m.sack[i][0], m.sack[i][1]);
  }
  // Say [0, 4096) is in flight and the peer reports [1024, 2048) while still acknowledging 0. The
  // bytes 0 to 1024 are resent now, and further reports with the same snd_una leave the rest to
  // the timer.
  if (!c.sacked.empty() && c.fast_una != c.snd_una) {
    // Something later arrived: the gap before it was lost.
    c.fast_una = c.snd_una;
    uint64_t hole_end = c.sacked.front().first;
    for (auto& [s, e] : c.sacked) hole_end = std::min(hole_end, s);
    for (uint64_t seq = c.snd_una; seq < hole_end;) {
      size_t len = size_t(std::min<uint64_t>(kMss, hole_end - seq));
      SendData(c, seq, len);
      Count().retransmits++;
      seq += len;
    }
  }
  // New data was acknowledged, so the interval starts afresh for what remains, or stops if nothing
  // does.
  if (progress) {
    if (Unfinished(c)) {
      ArmRto(c);
    } else {
      kern::CancelEvent(c.rto);
      c.rto = 0;
    }
  }
  // The peer has seen the FIN, so the closed link has nothing left to do. Returning before Pump
  // matters: Pump would arm a timer on a link already removed.
  if (c.closing && c.sndbuf.empty() && (m.flags & wire::kPFinSeen)) {
    RemoveConn(c);
    return;
  }
  Pump(c);
}

// Stores the part of a segment that is new and fits the window. With rcv_next at 2048 and room to
// spare, a segment covering [1024, 3072) loses its first 1024 bytes and adds the rest.
void TakeData(Conn& c, const wire::Ptp& m) {
  uint64_t seq = m.seq;
  uint64_t end = seq + m.datalen;
  uint64_t limit = c.rcv_next + FreeRoom(c);
  uint64_t from = std::max(seq, c.rcv_next);
  uint64_t to = std::min(end, limit);
  bool grew = false;
  if (from < to) {
    const uint8_t* d = m.data + (from - seq);
    if (from == c.rcv_next) {
      c.rcvbuf.insert(c.rcvbuf.end(), d, d + (to - from));
      c.rcv_next = to;
      grew = true;
      // Early segments that now follow on.
      while (!c.early.empty() && c.early.begin()->first <= c.rcv_next) {
        auto it = c.early.begin();
        uint64_t s = it->first, e = s + it->second.size();
        uint64_t room_end = c.rcv_next + FreeRoom(c);
        if (e > c.rcv_next) {
          uint64_t take_to = std::min(e, room_end);
          if (take_to > c.rcv_next) {
            const uint8_t* b = it->second.data() + (c.rcv_next - s);
            c.rcvbuf.insert(c.rcvbuf.end(), b, b + (take_to - c.rcv_next));
            c.rcv_next = take_to;
          }
        }
        c.early_bytes -= it->second.size();
        c.early.erase(it);
      }
    } else if (c.early_bytes + (to - from) <= c.bufsize) {
      // Copies that start at the same offset share a slot and the longer one wins; early_bytes
      // grows by the difference.
      auto& slot = c.early[from];
      if (slot.size() < to - from) {
        c.early_bytes += (to - from) - slot.size();
        slot.assign(d, d + (to - from));
      }
    }
  }
  if (c.fin_known && c.rcv_next >= c.fin_seq && !c.peer_closed) {
    c.peer_closed = true;
    grew = true;
  }
  // Duplicates and segments outside the window are acknowledged as well, since the sender may have
  // missed the previous answer or be asking for the window.
  SendAck(c);
  if (grew) WakeSock(c);
}

// Answers a segment that has no link here. The temporary Conn only supplies node and ports,
// swapped from the arriving segment; its own token stays 0, which ReceivePtp accepts for a reset.
void Refuse(int node, int to, const wire::Ptp& m) {
  Conn tmp;
  tmp.node = node;
  tmp.lport = m.dst_port;
  tmp.pport = m.src_port;
  SendSeg(tmp, wire::kPRst, 0, nullptr, 0, to, m.src_conn);
}

Sock* Listener(PNode& n, uint16_t port) {
  for (auto& [id, s] : n.socks) {
    if (s->listener && s->lport == port) return s.get();
  }
  return nullptr;
}

void ReceivePtp(int node, const wire::Header& h, const uint8_t* body, size_t len) {
  wire::Ptp m;
  if (!wire::ParsePtp(body, len, m)) {
    Count().dropped_bad++;
    return;
  }
  if (!InGroup(node, h)) return;
  int from = MacNode(h.src);
  PNode& n = N(node);
  if (m.type == wire::kPSyn) {
    // A repeated SYN, recognised by its node and token, gets the SYN-ACK again instead of a second
    // link.
    for (auto& [token, c] : n.conns) {
      if (c->peer == from && c->peer_token == m.src_conn) {
        SendSeg(*c, wire::kPSynAck, 0, nullptr, 0);
        return;
      }
    }
    Sock* l = Listener(n, m.dst_port);
    if (!l) {
      Refuse(node, from, m);
      return;
    }
    // A full backlog makes room by dropping requests left unconfirmed too
    // long, oldest first; else the newcomer asks again.
    for (size_t i = 0; i < l->pending.size() && int(l->pending.size()) >= l->backlog;) {
      // Break takes the entry out of pending, so the next one moves to index i and i must stay as
      // it is.
      if (HalfOpenTooLong(*l->pending[i])) {
        Break(*l->pending[i], CSt::kBroken);
      } else {
        ++i;
      }
    }
    if (int(l->pending.size()) >= l->backlog) return;
    auto c = std::make_shared<Conn>();
    c->node = node;
    c->token = n.next_token++;
    c->peer_token = m.src_conn;
    c->peer = from;
    c->lport = l->lport;
    c->pport = m.src_port;
    c->st = CSt::kEstablished;
    c->bufsize = l->bufsize;
    c->rexmt_us = l->rexmt_us;
    c->rexmt_cnt = l->rexmt_cnt;
    c->peer_wnd = m.wnd;
    c->listener = l;
    c->confirmed = false;
    c->asked_at = kern::Now();
    n.conns[c->token] = c;
    l->pending.push_back(c);
    SendSeg(*c, wire::kPSynAck, 0, nullptr, 0);
    ArmRto(*c);
    UpdateSession(node);
    return;
  }
  // Other segments are matched by our token, the sending node and the sender's token. SYN-ACK and
  // RST skip the last check: the opener does not know that token yet, and a refusal carries 0.
  auto it = n.conns.find(m.dst_conn);
  if (it == n.conns.end() || it->second->peer != from ||
      (m.type != wire::kPSynAck && m.type != wire::kPRst && it->second->peer_token != m.src_conn)) {
    // A reset is never answered with a reset, or two nodes could keep refusing each other.
    if (m.type != wire::kPRst) Refuse(node, from, m);
    return;
  }
  // Held because the handlers below may remove the link from conns while c is still in use, as the
  // FIN case does after TakeAck.
  std::shared_ptr<Conn> keep = it->second;
  Conn& c = *keep;
  if (!c.confirmed && m.type != wire::kPRst) {
    // The opener answered: the link can be accepted (a late copy of an
    // abandoned request never is).
    c.confirmed = true;
    if (c.listener) kern::WakeAll(c.listener->wait, 0);
    if (!Unfinished(c)) {
      kern::CancelEvent(c.rto);
      c.rto = 0;
    }
  }
  switch (m.type) {
    case wire::kPSynAck:
      if (c.st != CSt::kSynSent) {
        if (c.st == CSt::kEstablished) SendAck(c);  // our answer was lost
        return;
      }
      c.st = CSt::kEstablished;
      c.peer_token = m.src_conn;
      c.peer_wnd = m.wnd;
      c.tries = 0;
      kern::CancelEvent(c.rto);
      c.rto = 0;
      SendAck(c);
      WakeSock(c);
      Pump(c);
      return;
    case wire::kPRst:
      if (c.closing && !c.sock) {
        RemoveConn(c);
      } else {
        Break(c, c.st == CSt::kSynSent ? CSt::kRefused : CSt::kBroken);
      }
      return;
    case wire::kPFin:
      if (c.st != CSt::kEstablished) return;
      c.fin_known = true;
      c.fin_seq = m.seq;
      TakeAck(c, m);
      if (c.rcv_next >= c.fin_seq && !c.peer_closed) {
        c.peer_closed = true;
        WakeSock(c);
      }
      SendAck(c);
      return;
    case wire::kPData:
      if (c.st != CSt::kEstablished) return;
      TakeAck(c, m);
      // TakeAck may just have removed the link; its data then has no one to go to.
      if (n.conns.count(c.token)) TakeData(c, m);
      return;
    case wire::kPAck:
      if (c.st != CSt::kEstablished) return;
      TakeAck(c, m);
      return;
    default:
      return;
  }
}

// Gives the lowest free id, so ids of closed sockets are reused. Listeners and links share the
// same range.
int NewId(PNode& n) {
  for (int id = 1; id <= kMaxSockets; ++id) {
    if (!n.socks.count(id)) return id;
  }
  return -1;
}

// The checks every call that makes a socket shares.
int CheckOwn(int node, const unsigned char* srcmac) {
  if (!AdhocUp(node)) return sce_err::kAdhocNotInitialized;
  if (!WlanOn(node)) return sce_err::kAdhocctlWlanSwitchOff;
  if (!Readable(srcmac, 6)) return sce_err::kAdhocInvalidArg;
  wire::Header h;
  if (MacNode(srcmac) != node || !GroupHeader(node, kBroadcast, h)) return sce_err::kAdhocInvalidAddr;
  return 0;
}

// What a blocking call carries from one wait to the next. s is a plain pointer and holds only
// while Block returns 0; after an error the call must leave without using it.
struct Call {
  int node = 0;
  PNode* n = nullptr;
  Sock* s = nullptr;
  uint64_t deadline = 0;  // 0: none
};

int Begin(int id, Call& call, unsigned int timeout) {
  call.node = kern::CurrentNode();
  call.n = &N(call.node);
  auto it = call.n->socks.find(id);
  if (it == call.n->socks.end()) return sce_err::kAdhocInvalidSocketId;
  if (!WlanOn(call.node)) return sce_err::kAdhocctlWlanSwitchOff;
  call.s = it->second.get();
  // An absolute time, so being woken without a result does not extend the timeout. A call made at
  // 5000000 with 1000000 to wait, woken at 5400000, waits 600000 more.
  call.deadline = timeout ? kern::Now() + timeout : 0;
  return 0;
}

// A send or receive: the socket, the size word and the data it names.
int BeginData(int id, const void* data, int* datasize, unsigned int timeout, Call& call, int* want) {
  if (int r = Begin(id, call, timeout); r < 0) return r;
  // The size word has to be checked before it is read, and its value before it can bound the check
  // of the data.
  if (!Readable(datasize, sizeof *datasize)) return sce_err::kAdhocInvalidArg;
  *want = *datasize;
  if (*want <= 0) return sce_err::kAdhocInvalidDatalen;
  if (!Readable(data, size_t(*want))) return sce_err::kAdhocInvalidArg;
  if (call.s->listener) return sce_err::kAdhocNotConnected;
  return 0;
}

// Waits for the socket to change. 0: look again; else the call's result.
int Block(Call& call, int nonblock, const char* what) {
  if (nonblock) return sce_err::kAdhocWouldBlock;
  kern::WaitDesc desc;
  desc.what = what;
  // Declared outside the branch because desc keeps its address during the wait.
  SceUInt left = 0;
  if (call.deadline) {
    uint64_t now = kern::Now();
    if (now >= call.deadline) return sce_err::kAdhocTimeout;
    left = SceUInt(std::min<uint64_t>(call.deadline - now, 0xFFFFFFFFu));
    desc.timeout = &left;
  }
  int r = kern::Wait(&call.s->wait, desc);
  // Tested before anything else, since the Sock may already be destroyed at this point.
  if (r == kDeletedWake) return sce_err::kAdhocSocketDeleted;
  if (r == sce_err::kWaitTimeout) return sce_err::kAdhocTimeout;
  if (!WlanOn(call.node)) return sce_err::kAdhocctlWlanSwitchOff;
  return 0;
}

// Closes at once without waiting for delivery. An established link is marked closing and finishes
// on its own through Pump, TakeAck and the timer; links still waiting for acceptance are reset.
void CloseSock(PNode& n, int node, int id) {
  auto it = n.socks.find(id);
  if (it == n.socks.end()) return;
  Sock& s = *it->second;
  for (auto& c : s.pending) {
    SendSeg(*c, wire::kPRst, 0, nullptr, 0);
    RemoveConn(*c);
  }
  s.pending.clear();
  if (std::shared_ptr<Conn> c = s.conn) {
    // Cut before the Sock goes away, so that later events on the link do not wake a queue that no
    // longer exists.
    c->sock = nullptr;
    if (c->st == CSt::kEstablished) {
      c->closing = true;
      Pump(*c);
    } else {
      if (c->st == CSt::kSynSent) SendSeg(*c, wire::kPRst, 0, nullptr, 0);
      RemoveConn(*c);
    }
  }
  // Waiters leave with "deleted" before the socket goes.
  for (kern::Thread* t = kern::FirstWaiter(s.wait); t; t = kern::FirstWaiter(s.wait)) kern::WakeNoSwitch(t, kDeletedWake);
  n.socks.erase(it);
  UpdateSession(node);
  // The woken threads get to run only here, after the socket is gone and the node's tables are
  // consistent again.
  kern::SwitchIfMoreUrgent();
}

}  // namespace

void CloseAllLinks(int node) {
  PNode* n = g_nodes.Find(node);
  if (!n) return;
  // The ids are copied first because CloseSock erases from the map being walked. Find is used
  // above so that a node without links gets no state created for it.
  std::vector<int> ids;
  for (auto& [id, s] : n->socks) ids.push_back(id);
  for (int id : ids) CloseSock(*n, node, id);
}

void RegisterLinkReceiver() { SetReceiver(wire::kPtp, ReceivePtp); }

}  // namespace pf::net

using namespace pf::net;
namespace kern = pf::kern;

int sceNetAdhocPtpListen(const unsigned char* srcmac, unsigned short srcport, unsigned int bufsize,
                         unsigned int delay, int count, int queue, int) {
  int node = kern::CurrentNode();
  if (int r = CheckOwn(node, srcmac); r < 0) return r;
  if (srcport == 0) return sce_err::kAdhocInvalidPort;
  if (bufsize == 0 || delay == 0 || count <= 0 || queue <= 0) return sce_err::kAdhocInvalidArg;
  PNode& n = N(node);
  // One listener per port, as an arriving SYN names its listener by port alone.
  if (Listener(n, srcport)) return sce_err::kAdhocPortInUse;
  int id = NewId(n);
  if (id < 0) return sce_err::kAdhocSocketIdNotAvail;
  auto s = std::make_unique<Sock>();
  s->id = id;
  s->listener = true;
  s->lport = srcport;
  s->bufsize = bufsize;
  s->rexmt_us = delay;
  s->rexmt_cnt = count;
  s->backlog = queue;
  n.socks[id] = std::move(s);
  UpdateSession(node);
  return id;
}

int sceNetAdhocPtpAccept(int id, unsigned char* mac, unsigned short* port, unsigned int timeout, int nonblock) {
  Call call;
  if (int r = Begin(id, call, timeout); r < 0) return r;
  if (!call.s->listener) return sce_err::kAdhocNotListened;
  if (!Readable(mac, 6) || !Readable(port, sizeof *port)) return sce_err::kAdhocInvalidArg;
  for (;;) {
    // Only links whose opener answered are handed out; one broken meanwhile
    // is dropped.
    std::shared_ptr<Conn> c;
    for (auto it = call.s->pending.begin(); it != call.s->pending.end();) {
      if ((*it)->st != CSt::kEstablished) {
        RemoveConn(**it);
        it = call.s->pending.erase(it);
      } else if ((*it)->confirmed && !c) {
        c = *it;
        it = call.s->pending.erase(it);
      } else {
        ++it;
      }
    }
    if (c) {
      int nid = NewId(*call.n);
      if (nid < 0) {
        // Back at the front, so the link keeps its turn for a later accept. Its listener pointer
        // is still set, so Break can find it there.
        call.s->pending.push_front(c);
        return sce_err::kAdhocSocketIdNotAvail;
      }
      // From here on the link belongs to its new socket. With the pointer left set, Break would
      // treat it as unaccepted and remove it from under that socket.
      c->listener = nullptr;
      auto s = std::make_unique<Sock>();
      s->id = nid;
      s->lport = c->lport;
      s->bufsize = c->bufsize;
      s->conn = c;
      c->sock = s.get();
      call.n->socks[nid] = std::move(s);
      Mac m = NodeMac(c->peer);
      std::memcpy(mac, m.data(), 6);
      *port = c->pport;
      return nid;
    }
    if (int r = Block(call, nonblock, "a link to accept"); r < 0) return r;
  }
}

int sceNetAdhocPtpOpen(const unsigned char* srcmac, unsigned short srcport, const unsigned char* destmac,
                       unsigned short destport, unsigned int bufsize, unsigned int delay, int count, int) {
  int node = kern::CurrentNode();
  if (int r = CheckOwn(node, srcmac); r < 0) return r;
  if (!Readable(destmac, 6)) return sce_err::kAdhocInvalidArg;
  int peer = MacNode(destmac);
  if (peer < 0 || peer == node) return sce_err::kAdhocInvalidAddr;
  if (destport == 0) return sce_err::kAdhocInvalidPort;
  if (bufsize == 0 || delay == 0 || count <= 0) return sce_err::kAdhocInvalidArg;
  PNode& n = N(node);
  int id = NewId(n);
  if (id < 0) return sce_err::kAdhocSocketIdNotAvail;
  auto c = std::make_shared<Conn>();
  c->node = node;
  c->token = n.next_token++;
  c->peer = peer;
  c->lport = srcport ? srcport : n.next_port++;
  c->pport = destport;
  c->bufsize = bufsize;
  c->rexmt_us = delay;
  c->rexmt_cnt = count;
  auto s = std::make_unique<Sock>();
  s->id = id;
  s->lport = c->lport;
  s->bufsize = bufsize;
  s->conn = c;
  c->sock = s.get();
  n.conns[c->token] = c;
  n.socks[id] = std::move(s);
  UpdateSession(node);
  // Only asks for the link and returns. sceNetAdhocPtpConnect waits for the answer, while the
  // timer repeats the SYN.
  SendSeg(*c, wire::kPSyn, 0, nullptr, 0);
  ArmRto(*c);
  return id;
}

int sceNetAdhocPtpConnect(int id, unsigned int timeout, int nonblock) {
  Call call;
  if (int r = Begin(id, call, timeout); r < 0) return r;
  if (call.s->listener) return sce_err::kAdhocNotConnected;
  for (;;) {
    // A broken link is reported as a timeout, which covers a peer that never answered the SYN.
    switch (call.s->conn->st) {
      case CSt::kEstablished: return 0;
      case CSt::kRefused: return sce_err::kAdhocConnectionRefused;
      case CSt::kBroken: return sce_err::kAdhocTimeout;
      case CSt::kSynSent: break;
    }
    if (int r = Block(call, nonblock, "a link to open"); r < 0) return r;
  }
}

int sceNetAdhocPtpSend(int id, const void* data, int* datasize, unsigned int timeout, int nonblock) {
  Call call;
  int want = 0;
  if (int r = BeginData(id, data, datasize, timeout, call, &want); r < 0) return r;
  // An injected fault, reported even to a blocking call. Nothing has been taken from the data yet,
  // so the caller can simply repeat the call.
  if (Chance(ActiveFaults().wouldblock)) return sce_err::kAdhocWouldBlock;
  for (;;) {
    Conn& c = *call.s->conn;
    if (c.st == CSt::kSynSent || c.st == CSt::kRefused) return sce_err::kAdhocNotConnected;
    if (c.st == CSt::kBroken || c.peer_closed) return sce_err::kAdhocDisconnected;
    size_t room = c.bufsize - std::min<size_t>(c.bufsize, c.sndbuf.size());
    if (room > 0) {
      // Any free room is enough to return, so a send may be partial: with 8192 bytes of buffer,
      // 8000 in use and 1000 wanted, 192 are taken. The caller reads the count back from datasize.
      size_t take = std::min(room, size_t(want));
      if (take > 1 && Chance(ActiveFaults().partial)) take = 1 + size_t(RandomBelow(take - 1));
      const uint8_t* p = static_cast<const uint8_t*>(data);
      c.sndbuf.insert(c.sndbuf.end(), p, p + take);
      *datasize = int(take);
      Pump(c);
      return 0;
    }
    if (int r = Block(call, nonblock, "room to send on a link"); r < 0) return r;
  }
}

int sceNetAdhocPtpRecv(int id, void* data, int* datasize, unsigned int timeout, int nonblock) {
  Call call;
  int want = 0;
  if (int r = BeginData(id, data, datasize, timeout, call, &want); r < 0) return r;
  for (;;) {
    Conn& c = *call.s->conn;
    // Buffered bytes are handed out before the state is looked at, so data that came ahead of a
    // close or a break can still be read.
    if (!c.rcvbuf.empty()) {
      size_t n = std::min(c.rcvbuf.size(), size_t(want));
      std::copy(c.rcvbuf.begin(), c.rcvbuf.begin() + ptrdiff_t(n), static_cast<uint8_t*>(data));
      c.rcvbuf.erase(c.rcvbuf.begin(), c.rcvbuf.begin() + ptrdiff_t(n));
      *datasize = int(n);
      // Tell a sender held by a small window that there is room again.
      if (c.adv_wnd < std::min<uint32_t>(kMss, c.bufsize / 2) && FreeRoom(c) >= std::min<uint32_t>(kMss, c.bufsize / 2)) {
        // The limit is the smaller of kMss and half the buffer: 1024 for a buffer of 4096, 500 for
        // one of 1000. SendSeg records the new window, so the next read does not announce it
        // again.
        SendAck(c);
      }
      return 0;
    }
    if (c.st == CSt::kRefused) return sce_err::kAdhocNotConnected;
    if (c.st == CSt::kBroken || c.peer_closed) return sce_err::kAdhocDisconnected;
    if (int r = Block(call, nonblock, "data on a link"); r < 0) return r;
  }
}

int sceNetAdhocPtpFlush(int id, unsigned int timeout, int nonblock) {
  Call call;
  if (int r = Begin(id, call, timeout); r < 0) return r;
  if (call.s->listener) return sce_err::kAdhocNotConnected;
  for (;;) {
    Conn& c = *call.s->conn;
    if (c.st == CSt::kBroken) return sce_err::kAdhocDisconnected;
    if (c.st == CSt::kRefused) return sce_err::kAdhocNotConnected;
    // An empty send buffer means the peer has acknowledged everything, since bytes leave it only
    // in TakeAck. That does not mean the peer's module has read them.
    if (c.st == CSt::kEstablished && c.sndbuf.empty()) return 0;
    if (int r = Block(call, nonblock, "a link's data to be acknowledged"); r < 0) return r;
  }
}

int sceNetAdhocPtpClose(int id, int) {
  int node = kern::CurrentNode();
  PNode& n = N(node);
  // Unlike Begin, this does not look at the wireless switch, so sockets can be closed while it is
  // off.
  if (!n.socks.count(id)) return sce_err::kAdhocInvalidSocketId;
  CloseSock(n, node, id);
  return 0;
}
