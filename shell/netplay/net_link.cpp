/*
 * Runs the stream links between consoles on top of the ad hoc PTP sockets. ConnectNetPeer
 * registers a player and links it by listening or opening; after that SendNetBlock puts a two-byte
 * checksum before the data and sends it, while a receive thread fills each peer's buffer for
 * ReceiveNetBlock to take apart. The buffers pass between thread and game through the atomic
 * receive_state, without a lock. The first network error is kept until it is cleared.
 * StopNetProtocol takes it all down, ending the thread before the sockets close.
 */
#include "shell/netplay/net_link.h"

#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "console/rtc.h"
#include "platform/byte_order.h"
#include "shell/netplay/adhoc.h"
#include "shell/netplay/net_console.h"
#include "shell/system/checksum.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"

namespace {

constexpr unsigned short kPtpPort = 1;
constexpr unsigned kPtpBuffer = 1024;
constexpr unsigned kRetransmitUs = 150000;
constexpr int kRetransmits = 50;
constexpr unsigned kLinkWaitUs = 10000000;
// A call the service refuses at once takes no time here: the retry after it
// waits this long, so that the clock moves on towards the time-out.
constexpr unsigned kRetryPauseUs = 1000;

bool ValidPlayer(int32_t p) { return p >= 0 && p < 4; }

// Would-block becomes 0, so callers see a positive value for progress, 0 for "try again" and a
// negative one for a real error.
int32_t AsNoResult(int32_t r) { return r == sce_err::kAdhocWouldBlock ? 0 : r; }

// The unread bytes of a receive stream moved to its start.
void Compact(NetBuffer& buf) {
  if (buf.position == 0) return;
  // With position 300 and length 1000, the 700 unread bytes move to the front and length becomes
  // 700. The two ranges may overlap, hence memmove.
  const int32_t left = buf.length - buf.position;
  if (left > 0) std::memmove(buf.data, buf.data + buf.position, size_t(left));
  buf.position = 0;
  buf.length = left > 0 ? left : 0;
}

// Visits the four peers once per interval until receive_run leaves 1. The sockets rest while an
// error is pending or the protocol is closing.
int NetReceiveThread(SceSize, void*) {
  NetConsole& c = Net();
  while (c.receive_run.load() == 1) {
    if (!IsNetErrorPending() && c.proto.state.load() != kNetClosing) {
      for (int32_t e = 0; e < 4; ++e) {
        NetPeerEntry& p = c.peers[e];
        // Outside state 0 the buffer belongs to the game, or an error waits to be seen, so the
        // thread must not touch it.
        if (p.socket <= 0 || p.receive_state.load() != 0 || p.finished) continue;
        const int32_t r = ReceiveNetBuffer(p.socket, c.receive_buffers[e]);
        if (r > 0) {
          // Comes after the bytes are in place, since this store hands the buffer to the game.
          p.receive_state.store(1);
        } else if (r < 0) {
          RecordNetError(e, r);
          p.receive_state.store(-1);
        }
      }
    }
    if (c.receive_run.load() == 1) sceKernelDelayThread(SceUInt(c.receive_interval.load()));
  }
  sceKernelExitDeleteThread(0);
  return 0;
}

}  // namespace

// ---- The error record ---------------------------------------------------------------------

void NetErrorRecord::Record(int32_t player, int32_t code) {
  if (code >= 0) return;
  // Player and code share one atomic word, with the code in the low 32 bits. A zero code means the
  // record is free, so the first negative code wins and later ones are dropped. A failed exchange
  // reloads cur, and the loop tests it again.
  uint64_t cur = word_.load();
  while (int32_t(uint32_t(cur)) == 0) {
    if (word_.compare_exchange_weak(cur, Pack(player, code))) return;
  }
}

void NetErrorRecord::ClearCode() {
  // Clears the low half alone: the player stays readable after the code is gone.
  uint64_t cur = word_.load();
  while (!word_.compare_exchange_weak(cur, cur & ~uint64_t(0xFFFFFFFFu))) {
  }
}

void RecordNetError(int32_t player, int32_t code) { Net().error.Record(player, code); }

bool IsNetPeerRegistered(int32_t player) { return ValidPlayer(player) && Net().peers[player].state != kPeerFree; }

int32_t IsNetErrorPending() {
  NetConsole& c = Net();
  const int32_t player = c.error.player(), code = c.error.code();
  if (code >= 0 || player < 0) return 0;
  // An error of a player whose entry has been freed no longer counts, unless that player is this
  // console.
  return IsNetPeerRegistered(player) || player == c.proto.own.load() ? 1 : 0;
}

// ---- Links ---------------------------------------------------------------------------------

int32_t PtpListen() {
  NetConsole& c = Net();
  sceNetGetLocalEtherAddr(c.own_mac);
  c.listen_socket = sceNetAdhocPtpListen(c.own_mac, kPtpPort, kPtpBuffer, kRetransmitUs, kRetransmits, 5, 0);
  return c.listen_socket;
}

int32_t PtpAccept(uint8_t* peer_mac) {
  NetConsole& c = Net();
  if (c.listen_socket <= 0) return 0;
  unsigned short port = 0;
  return AsNoResult(sceNetAdhocPtpAccept(c.listen_socket, peer_mac, &port, kLinkWaitUs, 0));
}

int32_t PtpOpen(const uint8_t* peer_mac) {
  NetConsole& c = Net();
  const int32_t r = sceNetGetLocalEtherAddr(c.own_mac);
  if (r < 0) return r;
  c.open_socket = sceNetAdhocPtpOpen(c.own_mac, 0, peer_mac, kPtpPort, kPtpBuffer, kRetransmitUs, kRetransmits, 0);
  return c.open_socket;
}

int32_t PtpConnect() {
  NetConsole& c = Net();
  const int32_t r = sceNetAdhocPtpConnect(c.open_socket, kLinkWaitUs, 0);
  if (r == sce_err::kAdhocWouldBlock) return 0;
  if (r < 0) return r;
  // The connected socket is the one PtpOpen made, so its id doubles as the positive result.
  return c.open_socket;
}

int32_t PtpClose(int32_t socket) {
  const int32_t r = sceNetAdhocPtpClose(socket, 0);
  return r < 0 ? r : 1;
}

int32_t PtpCloseListen() {
  NetConsole& c = Net();
  if (c.listen_socket <= 0) return 0;
  const int32_t r = PtpClose(c.listen_socket);
  c.listen_socket = -1;
  return r;
}

int32_t PtpSend(int32_t socket, const void* data, int32_t n) {
  if (socket < 0) return sce_err::kAdhocSocketDeleted;
  int len = n;
  // Waits 200 microseconds at most. len comes back as the bytes really taken, which may be fewer
  // than n.
  const int32_t r = sceNetAdhocPtpSend(socket, data, &len, 200, 0);
  return r < 0 ? AsNoResult(r) : len;
}

int32_t PtpRecv(int32_t socket, void* data, int32_t n) {
  if (socket < 0) return sce_err::kAdhocSocketDeleted;
  int len = n;
  // Does not block: the receive thread has up to four sockets to visit and must not wait on one of
  // them.
  const int32_t r = sceNetAdhocPtpRecv(socket, data, &len, 0, 1);
  return r < 0 ? AsNoResult(r) : len;
}

// ---- Buffers and blocks ---------------------------------------------------------------------

void NetBufferClear(NetBuffer& buf) {
  buf.position = 0;
  buf.length = 0;
  std::memset(buf.data, 0, sizeof buf.data);
}

bool NetBufferAppend(NetBuffer& buf, const void* bytes, int32_t n) {
  // Written as a subtraction so that a huge n cannot overflow a sum. With 1000 bytes held, 24 more
  // fit and 25 do not.
  if (n < 0 || n > NetBuffer::kBytes - buf.length) return false;
  if (n > 0) std::memcpy(buf.data + buf.length, bytes, size_t(n));
  buf.length += n;
  return true;
}

void NetBufferCopyOut(void* dest, const NetBuffer& buf, int32_t n, int32_t offset) {
  if (offset < 0 || n < 0 || offset > NetBuffer::kBytes - n) return;
  std::memcpy(dest, buf.data + offset, size_t(n));
}

bool AppendNetBlock(NetBuffer& buf, const void* data, int32_t size) {
  // Tests the room for checksum and data together, so that the appends below cannot stop half-way.
  // An empty buffer takes at most 1022 data bytes.
  if (size < 0 || size > NetBuffer::kBytes - 2 - buf.length) return false;
  uint8_t head[2];
  pf::PutLe16(head, InternetChecksum(data, size_t(size)));
  NetBufferAppend(buf, head, 2);
  NetBufferAppend(buf, data, size);
  return true;
}

int32_t SendNetBuffer(int32_t socket) {
  if (socket < 0) return -1;
  NetBuffer& buf = Net().send_buffer;
  while (buf.position < buf.length) {
    const int32_t r = PtpSend(socket, buf.data + buf.position, buf.length - buf.position);
    // position keeps its place, so the next call goes on with the first unsent byte. A time-out is
    // treated like would-block.
    if (r == 0 || r == sce_err::kAdhocTimeout) return 0;
    if (r < 0) return r;
    buf.position += r;
  }
  // length stays as it was: a caller has to clear the buffer before it queues another block, as
  // SendNetBlock does, or the old bytes go out again.
  buf.position = 0;
  return 1;
}

int32_t ReceiveNetBuffer(int32_t socket, NetBuffer& buf) {
  if (socket < 0) return -1;
  Compact(buf);
  int32_t got = 0;
  // Reads until the socket has nothing left or the buffer is full; in the second case the rest
  // waits for a later pass.
  while (buf.length < NetBuffer::kBytes) {
    const int32_t r = PtpRecv(socket, buf.data + buf.length, NetBuffer::kBytes - buf.length);
    if (r == 0) break;
    if (r < 0) {
      // After an error the stream cannot be continued, so unread bytes of earlier calls are
      // dropped as well.
      buf.position = buf.length = 0;
      return r;
    }
    buf.length += r;
    got = 1;
  }
  return got;
}

int32_t SendNetBlock(const void* data, int32_t size, int32_t player) {
  NetConsole& c = Net();
  if (!ValidPlayer(player) || c.peers[player].socket <= 0) return 0;
  if (size < 0 || size > NetBuffer::kBytes - 2) return 0;
  NetBufferClear(c.send_buffer);
  AppendNetBlock(c.send_buffer, data, size);
  const uint64_t start = NetTicks();
  for (;;) {
    const int32_t r = SendNetBuffer(c.peers[player].socket);
    if (r > 0) return 1;
    if (r < 0) {
      // An error does not end the attempt: sending is retried until the time-out. Repeats leave
      // the record alone while the first error stands.
      RecordNetError(player, r);
      sceKernelDelayThread(kRetryPauseUs);
    }
    if (IsTicksElapsed(start, kNetLinkTimeoutTicks)) return 0;
  }
}

int32_t ReceiveNetBlock(void* dest, int32_t size, int32_t player) {
  NetConsole& c = Net();
  if (!ValidPlayer(player) || c.peers[player].socket <= 0) return 0;
  if (size < 0 || size > NetBuffer::kBytes - 2) return 0;
  NetPeerEntry& p = c.peers[player];
  NetBuffer& buf = c.receive_buffers[player];
  const uint64_t start = NetTicks();
  for (;;) {
    const int32_t rs = p.receive_state.load();
    if (rs == -1) {
      // Taking the error puts the entry back in state 0, which lets the thread try the socket
      // again.
      p.receive_state.store(0);
      return 0;
    }
    if (rs == 1) {
      // A block of size 10 takes 12 bytes. If 30 are unread, 18 stay behind it and the state
      // remains 1, so the next call finds them without waiting for the thread.
      if (buf.length - buf.position >= size + 2) {
        // Exactly one block is taken; what follows it stays for the next.
        const uint8_t* at = buf.data + buf.position;
        const uint16_t sum = pf::Le16(at);
        const int ok = VerifyInternetChecksum(at + 2, size_t(size), sum);
        if (ok) std::memcpy(dest, at + 2, size_t(size));
        // The block is consumed even when its checksum fails, which keeps the stream aligned to
        // the next one.
        buf.position += size + 2;
        Compact(buf);
        p.receive_state.store(buf.length > 0 ? 1 : 0);
        return ok;
      }
      p.receive_state.store(0);  // more to come
    }
    if (IsTicksElapsed(start, kNetLinkTimeoutTicks)) return 0;
    sceKernelDelayThread(1000);
  }
}

// ---- Peer table ---------------------------------------------------------------------------

void ResetNetPeer(int32_t entry) {
  if (!ValidPlayer(entry)) return;
  NetConsole& c = Net();
  NetPeerEntry& p = c.peers[entry];
  p.state = kPeerFree;
  // This forgets the socket without closing it; a live link has to go through ClosePeerLink.
  p.socket = -1;
  p.player = -1;
  p.receive_state.store(0);
  p.control_only = 0;
  p.finished = 0;
  c.receive_buffers[entry].position = c.receive_buffers[entry].length = 0;
}

void ResetNetPeers() {
  for (int32_t e = 0; e < 4; ++e) ResetNetPeer(e);
}

void RegisterNetPeer(const uint8_t* mac, int32_t player) {
  if (!ValidPlayer(player) || mac == nullptr) return;
  NetPeerEntry& p = Net().peers[player];
  // A taken entry is kept as it is, so registering again neither drops a live link nor replaces
  // its address.
  if (p.state != kPeerFree) return;
  std::memcpy(p.mac, mac, 6);
  p.player = player;
  p.socket = -1;
  p.state = kPeerRegistered;
  p.duplicate = 0;
  p.receive_state.store(0);
}

namespace {

bool Linked(NetPeerEntry& p, int32_t socket) {
  p.socket = socket;
  p.state = kPeerLinked;
  return true;
}

// Listens until the registered console is accepted. A refused accept and a
// listening socket that is given up are closed, so that retries do not run
// the service out of sockets.
bool ListenFor(NetPeerEntry& p, uint64_t start) {
  NetConsole& c = Net();
  // The outer loop makes a fresh listening socket and the inner one accepts on it. Success leaves
  // that socket open until PtpCloseListen is called.
  for (;;) {
    PtpCloseListen();
    if (PtpListen() <= 0) {
      sceKernelDelayThread(kRetryPauseUs);
      if (IsTicksElapsed(start, kNetLinkTimeoutTicks)) return false;
      continue;
    }
    for (;;) {
      uint8_t mac[6] = {};
      const int32_t r = PtpAccept(mac);
      if (r > 0) {
        // IsSameMac gives 0 for equal addresses. A link from another console is closed and the
        // wait goes on.
        if (IsSameMac(mac, p.mac) == 0) return Linked(p, r);
        PtpClose(r);
      }
      if (IsTicksElapsed(start, kNetLinkTimeoutTicks)) return false;
      if (r < 0) {
        sceKernelDelayThread(kRetryPauseUs);
        break;
      }
      if (c.listen_socket <= 0) break;
    }
  }
}

bool OpenTo(NetPeerEntry& p, uint64_t start) {
  NetConsole& c = Net();
  for (;;) {
    // The socket of the last attempt is closed first, so that repeated attempts do not pile up
    // sockets.
    if (c.open_socket > 0) PtpClose(c.open_socket);
    c.open_socket = -1;
    if (PtpOpen(p.mac) > 0) {
      for (;;) {
        const int32_t r = PtpConnect();
        if (r > 0) {
          c.open_socket = -1;  // the entry owns it now
          return Linked(p, r);
        }
        // Leaves the connect loop only; the same test below then closes the socket and reports the
        // failure.
        if (IsTicksElapsed(start, kNetLinkTimeoutTicks)) break;
        if (r < 0) break;
      }
    }
    if (IsTicksElapsed(start, kNetLinkTimeoutTicks)) {
      if (c.open_socket > 0) PtpClose(c.open_socket);
      c.open_socket = -1;
      return false;
    }
    sceKernelDelayThread(kRetryPauseUs);
  }
}

}  // namespace

int32_t ConnectNetPeer(int32_t role, const uint8_t* mac, int32_t player) {
  NetConsole& c = Net();
  if (c.proto.state.load() != kNetPrepared || !ValidPlayer(player) || mac == nullptr) return 0;
  const uint64_t start = NetTicks();
  RegisterNetPeer(mac, player);
  NetPeerEntry& p = c.peers[player];
  // When the next and the previous player are the same console, the second request ends here and
  // both directions share one link.
  if (p.state == kPeerLinked) return 1;
  return (role == 0 ? ListenFor(p, start) : OpenTo(p, start)) ? 1 : 0;
}

int32_t ClosePeerLink(int32_t player) {
  NetConsole& c = Net();
  // This console's own entry is skipped; StopNetProtocol clears it later through ResetNetPeers.
  if (!ValidPlayer(player) || player == c.proto.own.load()) return 0;
  NetPeerEntry& p = c.peers[player];
  if (p.socket <= 0) return 0;
  const int32_t r = PtpClose(p.socket);
  ResetNetPeer(player);
  return r;
}

int32_t DropNetPeer(int32_t player) {
  NetConsole& c = Net();
  ClosePeerLink(player);
  if (c.error.player() == player) c.error.Clear();
  // Play goes on while a link is left: with two peers linked, dropping one returns 0, and dropping
  // the other stops the protocol and returns 1.
  for (const NetPeerEntry& p : c.peers) {
    if (p.socket > 0) return 0;
  }
  c.proto.leave_started = 0;
  c.proto.handshake_active = 0;
  StopNetProtocol();
  return 1;
}

int32_t CloseAllPeerLinks() {
  // The thread uses these sockets and buffers, so it has to end before they are closed and reset.
  StopNetReceiveThread();
  for (int32_t e = 0; e < 4; ++e) ClosePeerLink(e);
  PtpCloseListen();
  NetConsole& c = Net();
  if (c.open_socket > 0) PtpClose(c.open_socket);
  c.open_socket = -1;
  return 1;
}

int32_t ShutdownAdhoc() {
  NetConsole& c = Net();
  c.proto.link_type = 0;
  AdhocctlDisconnect();
  AdhocctlTerm();
  c.proto.state.store(kNetIdle);
  return 1;
}

void StopNetProtocol() {
  NetConsole& c = Net();
  CSystemData& sd = NetSystemData();
  if (sd.play_state == CSystemData::kNetRunning) {
    sd.play_state = CSystemData::kNetEnded;
    DebugPrint("net: linked game over\n");
  }
  c.proto.leave_started = 0;
  c.proto.handshake_active = 0;
  CloseAllPeerLinks();
  ShutdownAdhoc();
  ResetNetPeers();
  c.error.Clear();
}

// ---- Receive thread ------------------------------------------------------------------------

int32_t StartNetReceiveThread() {
  NetConsole& c = Net();
  if (c.receive_thread >= 0) return 0;
  const SceUID id = sceKernelCreateThread("PSPNET_RECV_THREAD", NetReceiveThread, 16, 0x2000, 0, nullptr);
  if (id < 0) return -1;
  c.receive_thread = id;
  // Set before the start, because the thread tests it first and would end at once on 0.
  c.receive_run.store(1);
  if (sceKernelStartThread(id, 0, nullptr) < 0) {
    sceKernelDeleteThread(id);
    c.receive_thread = -1;
    c.receive_run.store(0);
    return -1;
  }
  return 0;
}

void StopNetReceiveThread() {
  NetConsole& c = Net();
  if (c.receive_run.load() != 1 || c.receive_thread < 0) return;
  c.receive_run.store(0);
  // Can last about one receive interval, as the thread sleeps between passes. The thread deletes
  // itself on its way out, so an unknown id also counts as stopped.
  const int r = sceKernelWaitThreadEnd(c.receive_thread, nullptr);
  if (r >= 0 || r == sce_err::kUnknownThread) c.receive_thread = -1;
}

void SetNetReceiveInterval(int32_t us) { Net().receive_interval.store(us); }

uint64_t NetTicks() {
  SceUInt64 t = 0;
  sceRtcGetCurrentTick(&t);
  return t;
}

// The difference must exceed the limit: at exactly 5000000 ticks, which is five seconds, the link
// time-out has not yet passed.
int32_t IsTicksElapsed(uint64_t start, uint64_t timeout) { return NetTicks() - start > timeout ? 1 : 0; }
