// Ad hoc matching: hosts announce themselves with hellos, clients ask to
// join, hosts accept or refuse, and both sides watch each other with
// keep-alive pings. Requests, answers and cancels are acknowledged and sent
// again every retransmit interval until the retry count runs out.
//
// The handler runs on the context's event thread with the event, the peer's
// MAC address and the option data the peer sent.
#include <algorithm>
#include <cstring>
#include <map>

#include "net/adhocctl.h"

namespace pf::net {
namespace {

constexpr int kMaxContexts = 15;
// Used when the module passes a stack size of 0 to start.
constexpr int kDefaultEventStack = 0x2000;
constexpr size_t kMessageOverhead = wire::kMatchingHeadSize;

enum class PSt {
  kKnown,        // heard from, nothing under way
  kHelloed,      // client side: a host whose hellos we hear
  kRequesting,   // host side: it asked to join
  kRequested,    // client side: we asked it
  kAccepting,    // host side: we accepted, its confirmation is awaited
  kEstablished,
};

// Something is under way with the peer. Such peers are pinged and never evicted from a full table,
// and a new request from them is ignored.
bool Active(PSt s) { return s != PSt::kKnown && s != PSt::kHelloed; }

// A message waiting for its acknowledgement. sends counts every transmission, the first included,
// and sent_at is the time of the latest.
struct Out {
  uint32_t seq = 0;
  uint8_t type = 0;
  std::vector<uint8_t> opt;
  int sends = 0;
  uint64_t sent_at = 0;
};

struct MPeer {
  PSt st = PSt::kKnown;
  uint32_t context = 0;  // the peer's context its messages came from
  uint64_t heard = 0;
  uint32_t hello_us = 0;
  // The highest number acted on from this peer. It starts at 0 and senders count from 1, so a
  // peer's first message always passes.
  uint32_t in_seq = 0;
  std::deque<Out> out;  // only the front is in flight
};

// One matching context, owned by its MNode through a unique_ptr so that its address stays put: the
// timers hold a plain pointer to it. They have to be cancelled before it is destroyed.
struct Ctx {
  int node = 0;
  int id = 0;
  int mode = 0;
  int maxpeers = 0;
  uint16_t port = 0;
  int rxbuflen = 0;
  uint32_t hello_us = 0, ping_us = 0, msg_us = 0;
  int initcount = 0;
  pspAdhocMatchingCallback cb = nullptr;
  bool running = false;
  std::vector<uint8_t> hello_opt;
  std::shared_ptr<ServiceThread> thread;
  std::map<int, MPeer> peers;
  uint32_t context = 0;  // new at every start, so peers tell a new run from the one before
  // Shared by all peers, so one peer sees rising numbers with gaps. Receivers rely only on the
  // rise.
  uint32_t out_seq = 0;
  kern::EventHandle hello_timer = 0, ping_timer = 0, rexmt_timer = 0;

  // The lesser of the receive buffer and what a datagram body holds after the matching head.
  size_t MaxOpt() const { return std::min(size_t(rxbuflen), wire::kMaxBody - kMessageOverhead); }
};

struct MNode {
  bool inited = false;
  // Not reset by term, so an id kept from before a term finds nothing instead of a newer context.
  int next_id = 1;
  uint32_t starts = 0;
  std::map<int, std::unique_ptr<Ctx>> ctxs;
};

PerNode<MNode> g_nodes;

MNode& N(int node) { return g_nodes.At(node); }

Ctx* Find(int node, int id) {
  MNode* n = g_nodes.Find(node);
  if (!n) return nullptr;
  auto c = n->ctxs.find(id);
  return c == n->ctxs.end() ? nullptr : c->second.get();
}

void InvokeMatching(const HandlerCall& c) {
  // Arguments as Event packed them: a is the context id, b the event. Without option data the
  // handler gets a null pointer and length 0.
  reinterpret_cast<pspAdhocMatchingCallback>(c.fn)(c.a, c.b, const_cast<uint8_t*>(c.mac.data()),
                                                   int(c.data.size()),
                                                   c.data.empty() ? nullptr : const_cast<uint8_t*>(c.data.data()));
}

void Event(Ctx& c, int event, int peer, const uint8_t* opt = nullptr, size_t optlen = 0) {
  if (!c.cb || !c.thread) return;
  HandlerCall call;
  call.invoke = InvokeMatching;
  call.fn = reinterpret_cast<void*>(c.cb);
  call.a = c.id;
  call.b = event;
  call.mac = NodeMac(peer);
  // Copied, as the handler runs later on the event thread, when the datagram that opt points into
  // may be gone.
  if (optlen) call.data.assign(opt, opt + optlen);
  c.thread->Post(std::move(call));
}

void Transmit(Ctx& c, int peer, uint8_t type, uint32_t seq, const uint8_t* opt, size_t optlen) {
  wire::Header h;
  // A negative peer means broadcast. Outside a group the message is dropped without an error; a
  // reliable one stays queued and is tried again by OnRexmt.
  if (!GroupHeader(c.node, peer < 0 ? kBroadcast : NodeMac(peer), h)) return;
  wire::Matching m;
  m.port = c.port;
  m.type = type;
  m.mode = uint8_t(c.mode);
  m.seq = seq;
  m.context = c.context;
  m.hello_us = c.hello_us;
  m.optlen = uint16_t(optlen);
  m.opt = opt;
  Send(c.node, wire::Encode(h, m));
}

void OnRexmt(void* ctx);

void ArmRexmt(Ctx& c) {
  // One timer serves all peers of the context. With an interval of 100, a message sent at 50 while
  // the timer is due at 100 is too young then and goes out again at 200, so a resend can come late
  // but never early.
  if (!c.rexmt_timer) c.rexmt_timer = kern::ScheduleEvent(kern::Now() + c.msg_us, OnRexmt, &c);
}

void SendFront(Ctx& c, int peer, MPeer& p) {
  // Empty when the acknowledgement of the last queued message comes in; there is nothing more to
  // send then.
  if (p.out.empty()) return;
  Out& o = p.out.front();
  o.sends++;
  o.sent_at = kern::Now();
  Transmit(c, peer, o.type, o.seq, o.opt.data(), o.opt.size());
  ArmRexmt(c);
}

// Queues a message the peer acknowledges.
void SendReliable(Ctx& c, int peer, uint8_t type, const uint8_t* opt, size_t optlen) {
  MPeer& p = c.peers[peer];
  Out o;
  o.seq = ++c.out_seq;
  o.type = type;
  if (optlen) o.opt.assign(opt, opt + optlen);
  p.out.push_back(std::move(o));
  // Sent at once only if nothing else is in flight, otherwise when the one ahead is acknowledged.
  // This keeps the order, without which the receiver would take a lower number coming late for a
  // duplicate.
  if (p.out.size() == 1) SendFront(c, peer, p);
}

void Drop(Ctx& c, int peer, int event) {
  // Ends the life of the peer's entry: references to it and to its queue are invalid after this
  // call. The event needs only the node number.
  c.peers.erase(peer);
  if (event) Event(c, event, peer);
}

void OnRexmt(void* ctx) {
  Ctx& c = *static_cast<Ctx*>(ctx);
  // Cleared first, or ArmRexmt would believe a timer is still pending and the resends would stop.
  c.rexmt_timer = 0;
  uint64_t now = kern::Now();
  // Collected here and dropped after the loop, since Drop erases from the map being walked.
  std::vector<int> failed;
  for (auto& [peer, p] : c.peers) {
    if (p.out.empty() || now - p.out.front().sent_at < c.msg_us) continue;
    // The first transmission is not a retry. With initcount 3 a message goes out four times, and
    // the next check finds sends 4 above 3 and gives the peer up.
    if (p.out.front().sends > c.initcount) {
      failed.push_back(peer);
      continue;
    }
    Count().retransmits++;
    SendFront(c, peer, p);
  }
  for (int peer : failed) Drop(c, peer, PSP_ADHOC_MATCHING_EVENT_ERROR);
  // Covers peers whose message was not yet due in the loop above; for them nothing else has set
  // the timer again.
  for (auto& [peer, p] : c.peers) {
    if (!p.out.empty()) ArmRexmt(c);
  }
}

void OnHello(void* ctx) {
  Ctx& c = *static_cast<Ctx*>(ctx);
  // Hellos are broadcast with number 0, outside the acknowledged sequence. While the node has no
  // group Transmit drops them, but the timer keeps going, so they start by themselves after a
  // join.
  Transmit(c, -1, wire::kMHello, 0, c.hello_opt.data(), c.hello_opt.size());
  c.hello_timer = kern::ScheduleEvent(kern::Now() + c.hello_us, OnHello, ctx);
}

// Keep-alives to the peers with something under way, and the end of peers
// gone silent.
void OnPing(void* ctx) {
  Ctx& c = *static_cast<Ctx*>(ctx);
  uint64_t now = kern::Now();
  std::vector<std::pair<int, bool>> silent;  // peer, with an event
  for (auto& [peer, p] : c.peers) {
    uint64_t age = now - p.heard;
    if (Active(p.st)) {
      // Multiplied in 64 bits, since microseconds times a count can pass 32 bits. With a ping
      // every 1,000,000 and initcount 3, a peer is dropped once it has been silent for more than 3
      // s.
      if (age > uint64_t(c.ping_us) * uint64_t(c.initcount)) {
        silent.emplace_back(peer, true);
      } else {
        Transmit(c, peer, wire::kMPing, 0, nullptr, 0);
      }
    } else if (p.st == PSt::kHelloed) {
      // A host that is merely heard sends no pings, only hellos, so the longer interval counts:
      // hellos every 2 s and pings every 1 s with initcount 3 allow 6 s. Peers in kKnown do not
      // time out; they go when the table is full.
      if (age > uint64_t(std::max(p.hello_us, c.ping_us)) * uint64_t(c.initcount)) silent.emplace_back(peer, true);
    }
  }
  for (auto& [peer, event] : silent) Drop(c, peer, event ? PSP_ADHOC_MATCHING_EVENT_TIMEOUT : 0);
  c.ping_timer = kern::ScheduleEvent(now + c.ping_us, OnPing, ctx);
}

void StopContext(Ctx& c, bool bye) {
  if (!c.running) return;
  if (bye) {
    // The goodbyes go out before the peer table is cleared. They are not acknowledged;
    // ReceiveMatching copes with a lost one by the context number.
    for (auto& [peer, p] : c.peers) Transmit(c, peer, wire::kMBye, 0, nullptr, 0);
  }
  c.peers.clear();
  // The timers hold the address of c, so none may stay pending once the caller is free to delete
  // the context.
  kern::CancelEvent(c.hello_timer);
  kern::CancelEvent(c.ping_timer);
  kern::CancelEvent(c.rexmt_timer);
  c.hello_timer = c.ping_timer = c.rexmt_timer = 0;
  if (c.thread) c.thread->Stop();
  c.thread.reset();
  c.running = false;
  bool any = false;
  // running is already false here, so the session stays marked only if another context of the node
  // still runs.
  for (auto& [id, other] : N(c.node).ctxs) any |= other->running;
  SetSession(c.node, kSessionMatching, any);
}

// A new number at every start: an earlier start's, of this run of the
// console or an earlier one, is unlikely to be the same.
uint32_t NewContext(MNode& n, uint64_t now) {
  // The start counter makes two starts at the same time differ.
  uint64_t z = now * 0x9E3779B97F4A7C15ull + ++n.starts;
  z ^= z >> 31;
  z *= 0xBF58476D1CE4E5B9ull;
  z ^= z >> 29;
  // The lowest bit keeps the number from ever being 0, the value a context has before its first
  // start.
  return uint32_t(z) | 1;
}

bool Compatible(int mine, int theirs) {
  // A peer-to-peer context pairs only with its own kind, a host only with clients. The relation is
  // symmetric, so both sides come to the same answer.
  if (mine == PSP_ADHOC_MATCHING_MODE_PTP) return theirs == PSP_ADHOC_MATCHING_MODE_PTP;
  return (mine == PSP_ADHOC_MATCHING_MODE_HOST && theirs == PSP_ADHOC_MATCHING_MODE_CLIENT) ||
         (mine == PSP_ADHOC_MATCHING_MODE_CLIENT && theirs == PSP_ADHOC_MATCHING_MODE_HOST);
}

// After a cancel the peer stays known; a client keeps hearing the host's hellos.
PSt Idle(const Ctx& c) { return c.mode == PSP_ADHOC_MATCHING_MODE_CLIENT ? PSt::kHelloed : PSt::kKnown; }

// Moves the peer to its next state and tells the module. Repeats of acknowledged messages are
// filtered out by the caller, hellos are not. Nothing called here erases the peer, so p stays
// valid throughout.
void Handle(Ctx& c, int peer, MPeer& p, const wire::Matching& m) {
  const uint8_t* opt = m.opt;
  size_t optlen = m.optlen;
  switch (m.type) {
    case wire::kMHello:
      if (c.mode != PSP_ADHOC_MATCHING_MODE_CLIENT && c.mode != PSP_ADHOC_MATCHING_MODE_PTP) return;
      p.hello_us = m.hello_us;
      // Only an idle peer changes state, so a hello does not disturb a request under way, yet each
      // one is still reported.
      if (p.st == PSt::kKnown) p.st = PSt::kHelloed;
      Event(c, PSP_ADHOC_MATCHING_EVENT_HELLO, peer, opt, optlen);
      return;
    case wire::kMRequest:
      if (Active(p.st)) return;
      p.st = PSt::kRequesting;
      Event(c, PSP_ADHOC_MATCHING_EVENT_REQUEST, peer, opt, optlen);
      return;
    case wire::kMAccept:
      if (p.st != PSt::kRequested) {
        // An answer to a request since withdrawn or forgotten. The cancel tells the host to let go
        // of the place it holds; an established pair is left alone.
        if (p.st != PSt::kEstablished) SendReliable(c, peer, wire::kMCancel, nullptr, 0);
        return;
      }
      p.st = PSt::kEstablished;
      Event(c, PSP_ADHOC_MATCHING_EVENT_ACCEPT, peer, opt, optlen);
      // The confirmation moves the host from kAccepting to kEstablished. This side does not wait
      // for it: both of its events are posted now, accept ahead of established.
      SendReliable(c, peer, wire::kMConfirm, nullptr, 0);
      Event(c, PSP_ADHOC_MATCHING_EVENT_ESTABLISHED, peer);
      return;
    case wire::kMConfirm:
      if (p.st != PSt::kAccepting) return;
      p.st = PSt::kEstablished;
      Event(c, PSP_ADHOC_MATCHING_EVENT_ESTABLISHED, peer);
      return;
    case wire::kMCancel: {
      int event = 0;
      // The state tells what the cancel means: a refusal of our request, the withdrawal of theirs,
      // or a member leaving. In an idle state there is nothing to end and no event.
      switch (p.st) {
        case PSt::kRequested: event = PSP_ADHOC_MATCHING_EVENT_DENY; break;
        case PSt::kRequesting: event = PSP_ADHOC_MATCHING_EVENT_CANCEL; break;
        case PSt::kAccepting:
        case PSt::kEstablished: event = PSP_ADHOC_MATCHING_EVENT_LEAVE; break;
        default: return;
      }
      p.st = Idle(c);
      Event(c, event, peer, opt, optlen);
      return;
    }
    default:
      return;
  }
}

void ReceiveMatching(int node, const wire::Header& h, const uint8_t* body, size_t len) {
  wire::Matching m;
  if (!wire::ParseMatching(body, len, m)) {
    Count().dropped_bad++;
    return;
  }
  if (!InGroup(node, h)) return;
  Ctx* found = nullptr;
  MNode* n = g_nodes.Find(node);
  if (!n) return;
  for (auto& [id, c] : n->ctxs) {
    // Create refuses a port already used on the node, so at most one context matches.
    if (c->running && c->port == m.port) found = c.get();
  }
  if (!found || !Compatible(found->mode, m.mode)) return;
  Ctx& c = *found;
  // The sender limits its data by its own buffer size, which may be larger than this context's.
  if (m.optlen > c.rxbuflen) {
    Count().dropped_bad++;
    return;
  }
  int peer = MacNode(h.src);
  auto pit = c.peers.find(peer);
  if (pit == c.peers.end()) {
    // A goodbye or a stray answer makes no peer. A full table makes room
    // only by forgetting the longest silent peer with nothing under way.
    if (m.type == wire::kMBye || m.type == wire::kMAck || m.type == wire::kMPing) return;
    if (int(c.peers.size()) >= c.maxpeers) {
      auto oldest = c.peers.end();
      for (auto it = c.peers.begin(); it != c.peers.end(); ++it) {
        // Peers with a message still queued are kept as well: erasing one would lose, for
        // instance, a cancel not yet acknowledged. If no entry qualifies, the newcomer is ignored
        // and may try again.
        if (it->second.st == PSt::kKnown && it->second.out.empty() &&
            (oldest == c.peers.end() || it->second.heard < oldest->second.heard)) {
          oldest = it;
        }
      }
      if (oldest == c.peers.end()) return;
      c.peers.erase(oldest);
    }
    pit = c.peers.emplace(peer, MPeer{}).first;
    pit->second.context = m.context;
  }
  if (pit->second.context != m.context) {
    // The peer started its context again, its goodbye to the old one lost:
    // the old one is gone. One that had something under way ends as if it
    // had said goodbye, and this message waits for its next sending, after
    // that event; an idle one is simply forgotten.
    const bool active = Active(pit->second.st);
    c.peers.erase(pit);
    if (active) {
      Event(c, PSP_ADHOC_MATCHING_EVENT_BYE, peer);
      return;
    }
    if (m.type == wire::kMBye || m.type == wire::kMAck || m.type == wire::kMPing) return;
    pit = c.peers.emplace(peer, MPeer{}).first;
    pit->second.context = m.context;
  }
  MPeer& p = pit->second;
  // Any message counts as a sign of life, acknowledgements and pings too; OnPing measures silence
  // from here.
  p.heard = kern::Now();
  switch (m.type) {
    case wire::kMAck:
      // Only the front is in flight, so any other number belongs to a repeated acknowledgement of
      // an earlier message and must not remove the present one.
      if (!p.out.empty() && p.out.front().seq == m.seq) {
        p.out.pop_front();
        SendFront(c, peer, p);
      }
      return;
    case wire::kMPing:
      return;
    case wire::kMBye:
      // p is gone after this, so the function has to return at once.
      Drop(c, peer, PSP_ADHOC_MATCHING_EVENT_BYE);
      return;
    case wire::kMHello:
      // Hellos skip the number check below, which their number 0 would never pass.
      Handle(c, peer, p, m);
      return;
    default:
      break;
  }
  // Requests, answers and cancels: acknowledged every time, acted on once.
  Transmit(c, peer, wire::kMAck, m.seq, nullptr, 0);
  // The acknowledgement above comes first because the earlier one may have been lost. If request 5
  // was handled and arrives again, it is acknowledged again, and 5 <= 5 stops a second event.
  if (m.seq <= p.in_seq) return;
  p.in_seq = m.seq;
  Handle(c, peer, p, m);
}

// Checks shared by select and cancel; out is set only on success. The order decides which error a
// call with several faults gets, and a stopped context is reported before an unknown peer.
int CheckTarget(int id, unsigned char* mac, int optlen, void* optdata, Ctx** out, int* peer) {
  Ctx* c = Find(kern::CurrentNode(), id);
  if (!c) return sce_err::kMatchingInvalidId;
  if (!Readable(mac, 6)) return sce_err::kMatchingInvalidArg;
  if (optlen < 0 || size_t(optlen) > c->MaxOpt()) return sce_err::kMatchingInvalidOptlen;
  if (optlen > 0 && !Readable(optdata, size_t(optlen))) return sce_err::kMatchingInvalidArg;
  if (!c->running) return sce_err::kMatchingNotRunning;
  *peer = MacNode(mac);
  // Uses count, as indexing the map would create the very peer it looks for.
  if (*peer < 0 || !c->peers.count(*peer)) return sce_err::kMatchingUnknownTarget;
  *out = c;
  return 0;
}

int Cancel(int id, unsigned char* mac, int optlen, void* optdata) {
  Ctx* c = nullptr;
  int peer = -1;
  if (int r = CheckTarget(id, mac, optlen, optdata, &c, &peer); r < 0) return r;
  MPeer& p = c->peers[peer];
  if (!Active(p.st)) return 0;
  // This side is idle at once and gets no event for its own cancel. The message still queues
  // behind unacknowledged ones, so a request in flight reaches the peer before its cancel.
  p.st = Idle(*c);
  SendReliable(*c, peer, wire::kMCancel, static_cast<const uint8_t*>(optdata), size_t(optlen));
  return 0;
}

}  // namespace

void RegisterMatchingReceiver() { SetReceiver(wire::kMatching, ReceiveMatching); }

}  // namespace pf::net

using namespace pf::net;
namespace kern = pf::kern;

int sceNetAdhocMatchingInit(int poolsize) {
  MNode& n = N(kern::CurrentNode());
  if (n.inited) return sce_err::kMatchingAlreadyInitialized;
  if (poolsize <= 0) return sce_err::kMatchingInvalidArg;
  n.inited = true;
  return 0;
}

int sceNetAdhocMatchingTerm() {
  MNode* n = g_nodes.Find(kern::CurrentNode());
  if (!n) return 0;
  // Stopping each context cancels its timers, which makes it possible to free them all on the next
  // line.
  for (auto& [id, c] : n->ctxs) StopContext(*c, true);
  n->ctxs.clear();
  n->inited = false;
  return 0;
}

int sceNetAdhocMatchingCreate(int mode, int maxpeers, unsigned short port, int bufsize, unsigned int hellodelay,
                              unsigned int pingdelay, int initcount, unsigned int msgdelay,
                              pspAdhocMatchingCallback callback) {
  int node = kern::CurrentNode();
  MNode& n = N(node);
  if (!n.inited) return sce_err::kMatchingNotInitialized;
  if (mode < PSP_ADHOC_MATCHING_MODE_HOST || mode > PSP_ADHOC_MATCHING_MODE_PTP) return sce_err::kMatchingInvalidMode;
  if (maxpeers < 2 || maxpeers > 16) return sce_err::kMatchingInvalidMaxnum;
  if (port == 0) return sce_err::kMatchingInvalidPort;
  // With maxpeers 4 the buffer must hold at least 6 * 4 + 4 = 28 bytes.
  if (bufsize < 6 * maxpeers + 4) return sce_err::kMatchingRxbufTooShort;
  // A client sends no hellos, so only it may pass a hello interval of 0; for the others 0 would
  // set the hello timer off without pause.
  if ((mode != PSP_ADHOC_MATCHING_MODE_CLIENT && hellodelay == 0) || pingdelay == 0 || initcount <= 0 ||
      msgdelay == 0) {
    return sce_err::kMatchingInvalidArg;
  }
  for (auto& [id, c] : n.ctxs) {
    // Stopped contexts count too: a port is taken from create to delete.
    if (c->port == port) return sce_err::kMatchingPortInUse;
  }
  if (n.ctxs.size() >= size_t(kMaxContexts)) return sce_err::kMatchingIdNotAvail;
  auto c = std::make_unique<Ctx>();
  c->node = node;
  c->id = n.next_id++;
  c->mode = mode;
  c->maxpeers = maxpeers;
  c->port = port;
  c->rxbuflen = bufsize;
  c->hello_us = hellodelay;
  c->ping_us = pingdelay;
  c->initcount = initcount;
  c->msg_us = msgdelay;
  c->cb = callback;
  int id = c->id;
  n.ctxs[id] = std::move(c);
  return id;
}

int sceNetAdhocMatchingStart(int matchingid, int evthpri, int evthstack, int, int, int optlen, void* optdata) {
  Ctx* c = Find(kern::CurrentNode(), matchingid);
  if (!c) return sce_err::kMatchingInvalidId;
  if (c->running) return sce_err::kMatchingIsRunning;
  if (optlen < 0 || size_t(optlen) > c->MaxOpt()) return sce_err::kMatchingInvalidOptlen;
  if (optlen > 0 && !Readable(optdata, size_t(optlen))) return sce_err::kMatchingInvalidArg;
  SceUID tid = 0;
  c->thread = ServiceThread::Start("SceNetAdhocMatchingEvent", evthpri, evthstack ? evthstack : kDefaultEventStack,
                                   &tid);
  // Nothing has been changed yet, so a failed start leaves the context stopped and tid holds the
  // error.
  if (!c->thread) return tid;
  // Copied, as the hello timer sends it again and again after the module's buffer may have
  // changed.
  c->hello_opt.assign(static_cast<uint8_t*>(optdata), static_cast<uint8_t*>(optdata) + optlen);
  c->running = true;
  c->peers.clear();
  // Must precede the first hello, since every message carries this number and peers judge by it
  // whether the context is a new run.
  c->context = NewContext(N(c->node), kern::Now());
  SetSession(c->node, kSessionMatching, true);
  // Called directly, so the first hello goes out now and the call also sets the timer for the
  // next.
  if (c->mode != PSP_ADHOC_MATCHING_MODE_CLIENT) OnHello(c);
  c->ping_timer = kern::ScheduleEvent(kern::Now() + c->ping_us, OnPing, c);
  return 0;
}

int sceNetAdhocMatchingStop(int matchingid) {
  Ctx* c = Find(kern::CurrentNode(), matchingid);
  if (!c) return sce_err::kMatchingInvalidId;
  if (!c->running) return sce_err::kMatchingNotRunning;
  StopContext(*c, true);
  return 0;
}

int sceNetAdhocMatchingDelete(int matchingid) {
  int node = kern::CurrentNode();
  Ctx* c = Find(node, matchingid);
  if (!c) return sce_err::kMatchingInvalidId;
  // A running context is refused because its timers point at it; stop cancels them.
  if (c->running) return sce_err::kMatchingIsRunning;
  N(node).ctxs.erase(matchingid);
  return 0;
}

int sceNetAdhocMatchingSelectTarget(int matchingid, unsigned char* mac, int optlen, void* optdata) {
  Ctx* c = nullptr;
  int peer = -1;
  if (int r = CheckTarget(matchingid, mac, optlen, optdata, &c, &peer); r < 0) return r;
  MPeer& p = c->peers[peer];
  const uint8_t* opt = static_cast<const uint8_t*>(optdata);
  // The same call means accept or ask, depending on the peer: one that has asked us is accepted,
  // an idle one is sent a request.
  switch (p.st) {
    case PSt::kRequesting: {
      int members = 0;
      for (auto& [n, q] : c->peers) members += q.st == PSt::kAccepting || q.st == PSt::kEstablished;
      // maxpeers includes this console: with 4, three members fill the group and a fourth request
      // cannot be accepted. Peers that have only asked do not count.
      if (members >= c->maxpeers - 1) return sce_err::kMatchingExceedMaxnum;
      p.st = PSt::kAccepting;
      SendReliable(*c, peer, wire::kMAccept, opt, size_t(optlen));
      return 0;
    }
    case PSt::kHelloed:
    case PSt::kKnown:
      // A host waits to be asked. A client may ask only a host whose hellos it hears, while a
      // peer-to-peer context may ask any peer it knows.
      if (c->mode == PSP_ADHOC_MATCHING_MODE_HOST) return sce_err::kMatchingTargetNotReady;
      if (c->mode == PSP_ADHOC_MATCHING_MODE_CLIENT && p.st != PSt::kHelloed) return sce_err::kMatchingTargetNotReady;
      p.st = PSt::kRequested;
      SendReliable(*c, peer, wire::kMRequest, opt, size_t(optlen));
      return 0;
    case PSt::kEstablished:
      return sce_err::kMatchingAlreadyEstablished;
    // Left are kRequested and kAccepting, where our own message still awaits the peer's answer.
    default:
      return sce_err::kMatchingRequestInProgress;
  }
}

int sceNetAdhocMatchingCancelTarget(int matchingid, unsigned char* mac) { return Cancel(matchingid, mac, 0, nullptr); }

int sceNetAdhocMatchingCancelTargetWithOpt(int matchingid, unsigned char* mac, int optlen, void* optdata) {
  return Cancel(matchingid, mac, optlen, optdata);
}
