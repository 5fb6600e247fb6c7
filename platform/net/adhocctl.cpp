// The network stack, ad hoc control (groups), the local MAC address and the
// wireless switch.
//
// A console in a group sends a beacon (group, channel, nickname) every
// half second and answers a newcomer's beacon and a scanner's probe at once,
// so every console knows the others' nicknames. Requests finish after the
// time a console takes to join or scan, and their events reach the handlers
// on the control service's own thread.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "console/kernel.h"
#include "net/adhocctl.h"
#include "net/net_internal.h"
#include "platform/sysparam_host.h"

namespace pf::net {
namespace {

constexpr uint64_t kJoinUs = 200'000;
constexpr uint64_t kScanUs = 500'000;
constexpr uint64_t kBeaconUs = 500'000;
// In microseconds like the other times here: 5 s against a beacon every 0.5 s, so about ten
// beacons in a row must be lost before a peer is forgotten.
constexpr uint64_t kPeerExpiryUs = 5'000'000;
constexpr int kMaxHandlers = 4;
constexpr int kMinCtlStack = 0xC00;

// A join goes from kIdle through kConnecting to kConnected, a scan from kIdle to kScanning and
// back. Only one of the two can be under way, which is why they share op_timer.
enum class St { kIdle, kConnecting, kConnected, kScanning };

// What the latest beacon of another console said. A group name of eight characters fills the array
// without a NUL, so names are compared and copied as eight bytes.
struct Peer {
  char group[8] = {};
  uint8_t channel = 0;
  std::string nickname;
  uint64_t heard = 0;
};

struct Group {
  char name[8] = {};
  uint8_t channel = 0;
  Mac bssid{};
};

// Control state of one node. Init and term replace it whole, so anything that must outlive them
// belongs elsewhere, as NodeFlags does.
struct Ctl {
  bool inited = false;
  std::shared_ptr<ServiceThread> thread;
  struct {
    sceNetAdhocctlHandler fn = nullptr;
    void* arg = nullptr;
    bool used = false;
  } handlers[kMaxHandlers];
  St st = St::kIdle;
  char group[8] = {};
  uint8_t channel = 0;
  // The name being joined. It moves to group only when the join finishes, so nothing sees the node
  // as a member before that.
  char want[8] = {};
  int want_channel = 0;  // 0: any
  uint64_t scan_start = 0;
  // Keyed by node number and filled from beacons of every group, even while the node is idle;
  // scans and the choice of a channel depend on that.
  std::map<int, Peer> peers;
  std::vector<Group> scan;
  kern::EventHandle op_timer = 0;
  kern::EventHandle beacon_timer = 0;
};

struct NodeFlags {
  bool net = false;
  bool adhoc = false;
};

PerNode<Ctl> g_ctl;
PerNode<NodeFlags> g_flags;

Ctl& C(int node) { return g_ctl.At(node); }

// The node number itself travels as the timer's context pointer, so there is nothing to free and
// the callback looks up the current state when it fires.
void* NodeCtx(int node) { return reinterpret_cast<void*>(intptr_t(node)); }
int CtxNode(void* ctx) { return int(reinterpret_cast<intptr_t>(ctx)); }

void InvokeCtl(const HandlerCall& c) {
  reinterpret_cast<sceNetAdhocctlHandler>(c.fn)(c.a, c.b, c.arg);
}

// Queues one call for each handler in use. A call carries its own copy of the function and
// argument, so deleting a handler does not take back calls already posted. Without a service
// thread, that is before init, the event is dropped.
void PostEvent(int node, int event, int error) {
  Ctl& c = C(node);
  if (!c.thread) return;
  for (auto& h : c.handlers) {
    if (!h.used) continue;
    HandlerCall call;
    call.invoke = InvokeCtl;
    call.fn = reinterpret_cast<void*>(h.fn);
    call.arg = h.arg;
    call.a = event;
    call.b = error;
    c.thread->Post(std::move(call));
  }
}

wire::Header BaseHeader(int node, const Mac& to) {
  Ctl& c = C(node);
  wire::Header h;
  Mac me = NodeMac(node);
  std::memcpy(h.src, me.data(), 6);
  std::memcpy(h.dst, to.data(), 6);
  // Group and channel are filled in only for a connected node, so callers must send before they
  // leave the state, or enter it before they send.
  if (c.st == St::kConnected) {
    std::memcpy(h.group, c.group, 8);
    h.channel = c.channel;
  }
  return h;
}

void SendBeacon(int node, const Mac& to, uint8_t flags) {
  wire::Beacon b;
  b.flags = flags;
  std::string nick = sysparam::Nickname(node);
  // One byte less than the field, so a receiver can always end the name with a NUL in a buffer of
  // kNicknameSize.
  b.nick_len = uint8_t(std::min(nick.size(), wire::kNicknameSize - 1));
  std::memcpy(b.nickname, nick.data(), b.nick_len);
  Send(node, wire::Encode(BaseHeader(node, to), b));
}

void CancelTimers(Ctl& c) {
  kern::CancelEvent(c.op_timer);
  kern::CancelEvent(c.beacon_timer);
  c.op_timer = c.beacon_timer = 0;
}

void OnBeaconTimer(void* ctx) {
  int node = CtxNode(ctx);
  Ctl& c = C(node);
  // The event has fired, so its handle is dropped first; a later CancelTimers must not act on it.
  c.beacon_timer = 0;
  if (c.st != St::kConnected) return;
  SendBeacon(node, kBroadcast, 0);
  uint64_t now = kern::Now();
  // Peers expire only here, and so only while the node is connected. After a time without a group
  // the table may hold old entries, which is why OnScanned checks when each was heard.
  for (auto it = c.peers.begin(); it != c.peers.end();) {
    it = now - it->second.heard > kPeerExpiryUs ? c.peers.erase(it) : std::next(it);
  }
  c.beacon_timer = kern::ScheduleEvent(now + kBeaconUs, OnBeaconTimer, ctx);
}

void OnJoined(void* ctx) {
  int node = CtxNode(ctx);
  Ctl& c = C(node);
  c.op_timer = 0;
  if (c.st != St::kConnecting) return;
  // Join the group where its consoles are; a new group goes on the channel
  // the console is set to (automatic: channel 1).
  int channel = c.want_channel ? c.want_channel : sysparam::AdhocChannel(node);
  // Neither the caller nor the console's setting names a channel, so the first known peer in the
  // wanted group decides. With a peer in that group on channel 6 the node joins on 6; with none it
  // opens the group on 1.
  if (!channel) {
    channel = 1;
    for (auto& [n, p] : c.peers) {
      if (std::memcmp(p.group, c.want, 8) == 0) {
        channel = p.channel;
        break;
      }
    }
  }
  std::memcpy(c.group, c.want, 8);
  c.channel = uint8_t(channel);
  // Set before the beacon goes out, as BaseHeader leaves the group out for a node that is not
  // connected.
  c.st = St::kConnected;
  // The reply flag makes the members answer at once; without it their nicknames would be missing
  // until their next regular beacons.
  SendBeacon(node, kBroadcast, wire::kBeaconReply);
  c.beacon_timer = kern::ScheduleEvent(kern::Now() + kBeaconUs, OnBeaconTimer, ctx);
  PostEvent(node, PSP_ADHOCCTL_EVENT_CONNECT, 0);
}

void OnScanned(void* ctx) {
  int node = CtxNode(ctx);
  Ctl& c = C(node);
  c.op_timer = 0;
  if (c.st != St::kScanning) return;
  c.scan.clear();
  for (auto& [n, p] : c.peers) {
    // Leaves out consoles last heard before this scan began and those whose header named no group.
    if (p.heard < c.scan_start || !p.group[0]) continue;
    bool known = false;
    // One entry for each pair of name and channel: three consoles in one group on channel 6 give
    // one entry, the same name on channels 1 and 6 gives two. The bssid is that of the lowest node
    // number, as the map is walked in order.
    for (const Group& g : c.scan) known |= std::memcmp(g.name, p.group, 8) == 0 && g.channel == p.channel;
    if (known) continue;
    Group g;
    std::memcpy(g.name, p.group, 8);
    g.channel = p.channel;
    g.bssid = NodeMac(n);
    c.scan.push_back(g);
  }
  // Back to idle before the event is posted, so a handler that joins a group at once is not told
  // the service is busy.
  c.st = St::kIdle;
  SetSession(node, kSessionGroup, false);
  PostEvent(node, PSP_ADHOCCTL_EVENT_SCAN, 0);
}

void ReceiveBeacon(int node, const wire::Header& h, const uint8_t* body, size_t len) {
  wire::Beacon b;
  if (!wire::ParseBeacon(body, len, b)) {
    Count().dropped_bad++;
    return;
  }
  Ctl& c = C(node);
  // Beacons are noted in any state and from any group once the service is up; only the answer
  // further down is limited to the node's own group.
  if (!c.inited) return;
  int from = MacNode(h.src);
  if (b.flags & wire::kBeaconLeaving) {
    c.peers.erase(from);
    return;
  }
  // Creates the entry on a first beacon and overwrites it on later ones, so a console that changed
  // its group shows up under the new one only.
  Peer& p = c.peers[from];
  std::memcpy(p.group, h.group, 8);
  p.channel = h.channel;
  p.nickname.assign(b.nickname, b.nick_len);
  p.heard = kern::Now();
  if ((b.flags & wire::kBeaconReply) && InGroup(node, h)) {
    // The answer carries no reply flag. With it two consoles would answer each other's answers
    // without end.
    SendBeacon(node, ToMac(h.src), 0);
  }
}

void ReceiveProbe(int node, const wire::Header& h, const uint8_t*, size_t len) {
  if (len != 0) {
    Count().dropped_bad++;
    return;
  }
  Ctl& c = C(node);
  // Only members of a group answer, and only to the scanner; the answer is an ordinary beacon,
  // which reaches its peer table through ReceiveBeacon.
  if (c.inited && c.st == St::kConnected) SendBeacon(node, ToMac(h.src), 0);
}

void LeaveGroup(int node, bool event) {
  Ctl& c = C(node);
  // Sent while the state is still kConnected, so that the header carries the group and channel
  // cleared below.
  if (c.st == St::kConnected) SendBeacon(node, kBroadcast, wire::kBeaconLeaving);
  CancelTimers(c);
  // Must be read before the state is reset. A node that was idle or scanning left no group, so it
  // gets no disconnect event.
  bool was = c.st == St::kConnected || c.st == St::kConnecting;
  c.st = St::kIdle;
  std::memset(c.group, 0, 8);
  c.channel = 0;
  SetSession(node, kSessionGroup, false);
  if (event && was) PostEvent(node, PSP_ADHOCCTL_EVENT_DISCONNECT, 0);
}

void OnSwitch(int node, bool on) {
  if (on) return;
  // Find rather than C, so that flipping the switch creates no state for a node that never used
  // the service.
  Ctl* c = g_ctl.Find(node);
  if (!c || !c->inited || c->st == St::kIdle) return;
  // Leaves without the disconnect event: the handlers get the switch-off error in its place. A
  // join or scan under way ends here too, as its timer is cancelled.
  LeaveGroup(node, false);
  PostEvent(node, PSP_ADHOCCTL_EVENT_ERROR, sce_err::kAdhocctlWlanSwitchOff);
}

// A group name: 1 to 8 letters and digits, ended by a NUL when shorter.
bool ReadGroupName(const char* name, char out[8]) {
  if (!Readable(name, 1)) return false;
  // The bytes left in module memory from name on bound the loop, so an unterminated name at the
  // end of memory is not read past it.
  size_t avail = ModuleBytesFrom(name);
  // The padding with zeros matters, since group names are compared over all eight bytes.
  std::memset(out, 0, 8);
  size_t n = 0;
  while (n < 8 && n < avail && name[n]) {
    if (!std::isalnum(static_cast<unsigned char>(name[n]))) return false;
    out[n] = name[n];
    ++n;
  }
  // A short name counts only if the loop stopped at a NUL. "AB" followed by a NUL passes with n 2;
  // "AB" in the last two bytes of memory has n and avail both 2 and is refused, as is an empty
  // name.
  return n > 0 && (n == 8 || n < avail);
}

// Common path of connect, create and join. It only starts the join: success means that OnJoined
// will run after kJoinUs and report through the handlers.
int StartJoin(const char* name, int channel) {
  int node = kern::CurrentNode();
  Ctl& c = C(node);
  if (!c.inited) return sce_err::kAdhocctlNotInitialized;
  char group[8];
  if (!ReadGroupName(name, group)) return sce_err::kAdhocctlInvalidArg;
  if (!WlanOn(node)) return sce_err::kAdhocctlWlanSwitchOff;
  if (c.st == St::kConnecting || c.st == St::kScanning) return sce_err::kAdhocctlBusy;
  if (c.st == St::kConnected) {
    // Joining while already in a group is no failed call: it returns 0 and the error arrives as an
    // event.
    PostEvent(node, PSP_ADHOCCTL_EVENT_ERROR, sce_err::kAdhocctlAlreadyConnected);
    return 0;
  }
  std::memcpy(c.want, group, 8);
  c.want_channel = channel;
  c.st = St::kConnecting;
  // The session is marked from the start of the join, not its end; LeaveGroup clears it again.
  SetSession(node, kSessionGroup, true);
  c.op_timer = kern::ScheduleEvent(kern::Now() + kJoinUs, OnJoined, NodeCtx(node));
  return 0;
}

}  // namespace

bool InGroup(int node, const wire::Header& h) {
  Ctl* c = g_ctl.Find(node);
  if (!c || c->st != St::kConnected) return false;
  // Both must match: the same group name on another channel is another group, as in the scan list.
  return std::memcmp(c->group, h.group, 8) == 0 && c->channel == h.channel;
}

bool GroupHeader(int node, const Mac& to, wire::Header& h) {
  // h is left untouched when there is no group, so callers must look at the result before they use
  // it.
  Ctl* c = g_ctl.Find(node);
  if (!c || c->st != St::kConnected) return false;
  h = BaseHeader(node, to);
  return true;
}

bool AdhocUp(int node) {
  NodeFlags* f = g_flags.Find(node);
  return f && f->adhoc;
}

// The receivers are given the node as an argument, so one function serves every console and finds
// that console's state itself.
void RegisterControlReceivers() {
  SetReceiver(wire::kBeacon, ReceiveBeacon);
  SetReceiver(wire::kProbe, ReceiveProbe);
  RegisterMatchingReceiver();
  RegisterLinkReceiver();
  OnSwitchChange(OnSwitch);
}

}  // namespace pf::net

using namespace pf::net;
namespace kern = pf::kern;

int sceNetInit(int poolsize, int, int, int, int) {
  if (poolsize <= 0) return sce_err::kNetInvalidArg;
  g_flags.At(kern::CurrentNode()).net = true;
  return 0;
}

int sceNetTerm() {
  g_flags.At(kern::CurrentNode()).net = false;
  return 0;
}

int sceNetGetLocalEtherAddr(unsigned char* mac) {
  if (!Readable(mac, 6)) return sce_err::kNetInvalidArg;
  Mac m = NodeMac(kern::CurrentNode());
  std::memcpy(mac, m.data(), 6);
  return 0;
}

int sceNetEtherNtostr(const unsigned char* mac, char* name) {
  if (!Readable(mac, 6) || !Readable(name, 18)) return sce_err::kNetInvalidArg;
  // Six pairs of hex digits and five colons make 17 characters, 18 with the NUL, which is the size
  // checked above.
  std::snprintf(name, 18, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
  return 0;
}

int sceWlanGetSwitchState() { return WlanOn(kern::CurrentNode()) ? 1 : 0; }

int sceNetAdhocInit() {
  NodeFlags& f = g_flags.At(kern::CurrentNode());
  if (f.adhoc) return sce_err::kAdhocAlreadyInitialized;
  f.adhoc = true;
  return 0;
}

int sceNetAdhocTerm() {
  int node = kern::CurrentNode();
  NodeFlags* f = g_flags.Find(node);
  // Links are closed only if the service was up, so a second term does nothing and also returns 0.
  if (f && f->adhoc) {
    f->adhoc = false;
    CloseAllLinks(node);
  }
  return 0;
}

int sceNetAdhocctlInit(int stacksize, int priority, productStruct* product) {
  int node = kern::CurrentNode();
  Ctl& c = C(node);
  if (c.inited) return sce_err::kAdhocctlAlreadyInitialized;
  if (!Readable(product, sizeof *product) || product->unknown < 0 || product->unknown > 2) {
    return sce_err::kAdhocctlInvalidArg;
  }
  if (stacksize < kMinCtlStack) return sce_err::kAdhocctlStacksizeTooShort;
  SceUID id = 0;
  // The thread is started before any state changes. On failure the node stays as it was, and id
  // holds the error to return.
  std::shared_ptr<ServiceThread> t = ServiceThread::Start("SceNetAdhocctl", priority, stacksize, &id);
  if (!t) return id;
  RegisterControlReceivers();
  // Clears whatever an earlier run or early calls left, handlers included, so handlers have to be
  // added after init.
  c = Ctl{};
  c.inited = true;
  c.thread = std::move(t);
  Attach(node);
  return 0;
}

int sceNetAdhocctlTerm() {
  int node = kern::CurrentNode();
  Ctl* c = g_ctl.Find(node);
  if (!c || !c->inited) return 0;
  // First of all, as it says goodbye to the group and cancels the timers, so no join or scan can
  // finish on the state that is wiped below.
  LeaveGroup(node, false);
  c->thread->Stop();
  *c = Ctl{};
  Detach(node);
  return 0;
}

int sceNetAdhocctlAddHandler(sceNetAdhocctlHandler handler, void* arg) {
  Ctl& c = C(kern::CurrentNode());
  if (!handler) return sce_err::kAdhocctlInvalidArg;
  // Takes the lowest free slot and returns its index as the id, so the id of a deleted handler is
  // given out again.
  for (int i = 0; i < kMaxHandlers; ++i) {
    if (c.handlers[i].used) continue;
    c.handlers[i].fn = handler;
    c.handlers[i].arg = arg;
    c.handlers[i].used = true;
    return i;
  }
  return sce_err::kAdhocctlTooManyHandlers;
}

int sceNetAdhocctlDelHandler(int id) {
  Ctl& c = C(kern::CurrentNode());
  if (id < 0 || id >= kMaxHandlers || !c.handlers[id].used) return sce_err::kAdhocctlIdNotFound;
  c.handlers[id].used = false;
  return 0;
}

int sceNetAdhocctlConnect(const char* name) { return StartJoin(name, 0); }

int sceNetAdhocctlCreate(const char* name) { return StartJoin(name, 0); }

int sceNetAdhocctlJoin(SceNetAdhocctlScanInfo* scaninfo) {
  if (!Readable(scaninfo, sizeof *scaninfo)) return sce_err::kAdhocctlInvalidArg;
  // The ninth byte stays zero and ends a name that fills all eight bytes.
  char name[9] = {};
  std::memcpy(name, scaninfo->name, 8);
  int channel = scaninfo->channel;
  // Rules out 0 as well, which StartJoin would take as a free choice of channel.
  if (channel != 1 && channel != 6 && channel != 11) return sce_err::kAdhocctlInvalidArg;
  return StartJoin(name, channel);
}

int sceNetAdhocctlScan() {
  int node = kern::CurrentNode();
  Ctl& c = C(node);
  if (!c.inited) return sce_err::kAdhocctlNotInitialized;
  if (!WlanOn(node)) return sce_err::kAdhocctlWlanSwitchOff;
  if (c.st == St::kConnecting || c.st == St::kScanning) return sce_err::kAdhocctlBusy;
  if (c.st == St::kConnected) {
    // As in StartJoin, a connected node gets its error as an event and the call itself succeeds.
    PostEvent(node, PSP_ADHOCCTL_EVENT_ERROR, sce_err::kAdhocctlAlreadyConnected);
    return 0;
  }
  c.st = St::kScanning;
  // Taken before the probe goes out, so that every answer to it counts as heard during the scan.
  c.scan_start = kern::Now();
  SetSession(node, kSessionGroup, true);
  Send(node, wire::EncodeProbe(BaseHeader(node, kBroadcast)));
  c.op_timer = kern::ScheduleEvent(kern::Now() + kScanUs, OnScanned, NodeCtx(node));
  return 0;
}

int sceNetAdhocctlGetScanInfo(int* length, SceNetAdhocctlScanInfo* buf) {
  Ctl& c = C(kern::CurrentNode());
  if (!c.inited) return sce_err::kAdhocctlNotInitialized;
  if (!Readable(length, sizeof *length) || *length < 0) return sce_err::kAdhocctlInvalidArg;
  // The size is in bytes, not entries. A caller asks with a null buf first, then calls again with
  // a buffer of that size.
  const int whole = int(c.scan.size() * sizeof(SceNetAdhocctlScanInfo));
  if (!buf) {
    *length = whole;
    return 0;
  }
  // Only whole entries are written, and none when the length is 0. With three groups found and
  // room for two, fit is 2 and the length returned is that of two entries.
  size_t fit = std::min(c.scan.size(), size_t(*length) / sizeof(SceNetAdhocctlScanInfo));
  if (fit && !Readable(buf, fit * sizeof *buf)) return sce_err::kAdhocctlInvalidArg;
  for (size_t i = 0; i < fit; ++i) {
    SceNetAdhocctlScanInfo e{};
    // Links the entries into a list by 32-bit address; the last one written has 0, even if more
    // groups were found than fit.
    e.next = i + 1 < fit ? uint32_t(reinterpret_cast<uintptr_t>(&buf[i + 1])) : 0;
    e.channel = c.scan[i].channel;
    std::memcpy(e.name, c.scan[i].name, 8);
    std::memcpy(e.bssid, c.scan[i].bssid.data(), 6);
    e.mode = 0;
    // Copied as bytes from a zeroed local, so unused fields read as zero and the caller's buffer
    // needs no alignment.
    std::memcpy(&buf[i], &e, sizeof e);
  }
  *length = int(fit * sizeof(SceNetAdhocctlScanInfo));
  return 0;
}

int sceNetAdhocctlDisconnect() {
  int node = kern::CurrentNode();
  Ctl& c = C(node);
  if (!c.inited) return sce_err::kAdhocctlNotInitialized;
  // A scan cannot be broken off this way. For an idle node the call succeeds and posts no event.
  if (c.st == St::kScanning) return sce_err::kAdhocctlBusy;
  LeaveGroup(node, true);
  return 0;
}

int sceNetAdhocctlGetParameter(SceNetAdhocctlParams* params) {
  int node = kern::CurrentNode();
  Ctl& c = C(node);
  if (!c.inited) return sce_err::kAdhocctlNotInitialized;
  if (!Readable(params, sizeof *params)) return sce_err::kAdhocctlInvalidArg;
  if (c.st != St::kConnected) return sce_err::kAdhocctlDisconnected;
  SceNetAdhocctlParams p{};
  p.channel = c.channel;
  std::memcpy(p.name, c.group, 8);
  Mac me = NodeMac(node);
  // The bssid given here is the node's own address, whichever console opened the group.
  std::memcpy(p.bssid, me.data(), 6);
  std::string nick = pf::sysparam::Nickname(node);
  // Cut to leave the last byte of the zeroed field as the NUL.
  std::memcpy(p.nickname, nick.data(), std::min(nick.size(), sizeof p.nickname - 1));
  std::memcpy(params, &p, sizeof p);
  return 0;
}

int sceNetAdhocctlGetNameByAddr(const unsigned char* mac, char* nickname) {
  int node = kern::CurrentNode();
  Ctl& c = C(node);
  if (!c.inited) return sce_err::kAdhocctlNotInitialized;
  if (!Readable(mac, 6) || !Readable(nickname, wire::kNicknameSize)) return sce_err::kAdhocctlInvalidArg;
  int peer = MacNode(mac);
  auto it = c.peers.find(peer);
  // A name is given only for another console known to be in the same group on the same channel;
  // peers noted from other groups and the node's own address count as unknown.
  if (c.st != St::kConnected || peer < 0 || peer == node || it == c.peers.end() ||
      std::memcmp(it->second.group, c.group, 8) != 0 || it->second.channel != c.channel) {
    return sce_err::kAdhocNoEntry;
  }
  char out[wire::kNicknameSize] = {};
  std::memcpy(out, it->second.nickname.data(), std::min(it->second.nickname.size(), sizeof out - 1));
  // Writes the whole field, zeros after the name included, so the caller must provide
  // kNicknameSize bytes however short the name is.
  std::memcpy(nickname, out, sizeof out);
  return 0;
}
