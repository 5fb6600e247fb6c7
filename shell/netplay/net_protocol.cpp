/*
 * Moves the consoles of a wireless game forward in lock step. Own records are queued under a frame
 * number input_delay ahead of the current one, GetFrameInput picks the form to send, and the
 * exchange functions send it and take the peers' records into player_queues through
 * ProcessReceivedRecords. The current frame advances when the records of the own player and the
 * linked peers are there for the next frame. NetFrameStep drives this, going round again while a
 * quit handshake or an open choice holds the game. StartNetProtocol has to run before
 * StartNetGame, because priming the queues reads the delay it sets.
 */
#include "shell/netplay/net_protocol.h"

#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "platform/byte_order.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/adhoc.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/net_quit.h"
#include "shell/netplay/net_session.h"
#include "shell/system/checksum.h"
#include "shell/system/system_data.h"

namespace {

// 35000 polls with a delay of 200 microseconds each come to at least 7 seconds before a peer
// counts as silent.
constexpr int32_t kWaitPolls = 35000;
constexpr SceUInt kPollUs = 200;
// The count of completed frames stops here; NetFrameStep asks for the full count before it updates
// the best score.
constexpr int32_t kCompletedCap = 120;

bool ValidPlayer(int32_t p) { return p >= 0 && p < 4; }

// Frame numbers are 8 bits wide and wrap, so 0 follows 255. Order is therefore tested by equality
// with the next number, not by greater or less.
uint8_t Next(uint8_t f) { return uint8_t(f + 1); }

// The record continues the player's queue: the frame after the newest.
bool InOrder(const NetInputQueue& q, uint8_t frame) { return frame == Next(q.Newest()); }

// Appends the wire form of the own record of frame f for `target`, and
// takes the own form into the own queue when it is the next one.
void SendRecord(NetConsole& c, int32_t target, int32_t own, uint8_t f) {
  // The two forms can differ: a control-only target gets the control record of a frame whose own
  // form is still the input record. When a frame is sent again, InOrder fails and the own queue
  // stays as it is.
  NetFrameRecord r{};
  if (GetFrameInput(r, target, f)) AppendNetRecord(c.send_buffer, r);
  NetInputQueue& mine = c.player_queues[own];
  if (InOrder(mine, f) && GetFrameInput(r, own, f)) mine.Push(r);
}

// The queue the records for `target` come from.
const NetInputQueue& SourceQueue(NetConsole& c, int32_t target) {
  return c.peers[target].control_only ? c.local_control : c.local_input;
}

// Sends the queued bytes to `target`. False when a send error ends the
// exchange after this pass; a peer that keeps its window shut for the link
// time-out counts as silent.
bool SendQueued(NetConsole& c, int32_t target, int32_t& wait) {
  if (c.send_buffer.length <= 0) return true;
  NetPeerEntry& p = c.peers[target];
  const uint64_t start = NetTicks();
  // A result of 0 is tried again until the time-out, and a successful send starts the wait for the
  // peer's records afresh. If the peer's entry has been freed meanwhile, the send error is dropped
  // and the exchange goes on.
  while (p.socket > 0 && !p.finished) {
    const int32_t r = SendNetBuffer(p.socket);
    if (r > 0) {
      wait = kWaitPolls;
      break;
    }
    if (r == 0) {
      if (!IsTicksElapsed(start, kNetLinkTimeoutTicks)) continue;
      RecordNetError(target, sce_err::kAdhocTimeout);
      return false;
    }
    if (p.state == kPeerFree) break;
    RecordNetError(target, r);
    return false;
  }
  return true;
}

void CountCompleted(NetProtocolState& s) {
  if (s.completed_frames < kCompletedCap) ++s.completed_frames;
}

// After an exchange: the ad hoc control error, the switch, a recorded error.
// Returns 12 (link lost) or 0.
int32_t CheckLinkLoss(NetConsole& c) {
  const int32_t own = c.proto.own.load();
  const int32_t ctl = GetAdhocctlError();
  if (ctl < 0) RecordNetError(own, ctl);
  if (sceWlanGetSwitchState() == 0) {
    // An earlier code is cleared so that the switch is what gets reported. The flags go to 0 so
    // that no handshake or hold outlives the link.
    c.error.ClearCode();
    RecordNetError(own, sce_err::kAdhocctlWlanSwitchOff);
    c.proto.leave_started = c.proto.handshake_active = c.proto.hold = 0;
    return 12;
  }
  const int32_t player = c.error.player(), code = c.error.code();
  if (code < 0 && player >= 0) {
    // An error of the own console counts in every state. A peer's error counts while the peer is
    // registered and the protocol is not closing, since during the grace the other side may
    // already have shut its link; otherwise it is cleared and play goes on.
    if ((c.proto.state.load() != kNetClosing && IsNetPeerRegistered(player)) || player == own) {
      c.proto.leave_started = c.proto.handshake_active = c.proto.hold = 0;
      return 12;
    }
    c.error.Clear();
  }
  return 0;
}

}  // namespace

int32_t NetCheckLinkLoss() { return CheckLinkLoss(Net()); }

void AppendNetRecord(NetBuffer& buf, const NetFrameRecord& r) {
  uint8_t bytes[kNetWireRecordBytes];
  // The record travels in its memory layout behind two checksum bytes. The consoles must agree on
  // that layout, and kNetWireRecordBytes must be the record's size plus 2.
  std::memcpy(bytes + 2, &r, sizeof r);
  pf::PutLe16(bytes, InternetChecksum(bytes + 2, sizeof r));
  NetBufferAppend(buf, bytes, sizeof bytes);
}

bool OwnIsLeaving() {
  const NetConsole& c = Net();
  const int32_t own = c.proto.own.load();
  return own >= 0 && own < 4 && c.peers[own].state == kPeerLeaving;
}

bool ProcessReceivedRecords(int32_t sender, int32_t& wait) {
  if (!ValidPlayer(sender)) return true;
  NetConsole& c = Net();
  NetPeerEntry& p = c.peers[sender];
  if (p.state == kPeerFree || p.finished) return true;
  const int32_t rs = p.receive_state.load();
  // The error state goes back to 0 as it is read, so one receive error fails one exchange.
  if (rs == -1) {
    p.receive_state.store(0);
    return false;
  }
  if (rs != 1) return true;
  NetBuffer& buf = c.receive_buffers[sender];
  NetInputQueue& q = c.player_queues[sender];
  while (buf.length - buf.position >= kNetWireRecordBytes) {
    const uint8_t* at = buf.data + buf.position;
    const uint16_t sum = pf::Le16(at);
    if (!VerifyInternetChecksum(at + 2, sizeof(NetFrameRecord), sum)) {
      // The rest of what came is not trusted; lost records come again.
      buf.position = buf.length;
      break;
    }
    NetFrameRecord r;
    std::memcpy(&r, at + 2, sizeof r);
    // The position moves on even for a record that is then ignored, such as an old one or one
    // beyond a gap. A gap closes when the peer sends the missing frame again.
    buf.position += kNetWireRecordBytes;
    if (InOrder(q, r.frame)) {
      q.Push(r);
      // A leaving console takes a peer's done word as it comes. One that
      // stays takes it at the word's own frame (the quit handshake does),
      // so that every console that stays closes at the same game frame and
      // none stops exchanging while another still needs its records.
      if (r.kind == kNetKindControl && uint16_t(r.control) == kNetHandshakeDone && OwnIsLeaving()) p.finished = 1;
      // A new record ends the repeat mark, so that a later repeat can set the sending back again.
      p.duplicate = 0;
    } else if (r.frame == q.Newest() && !p.duplicate) {
      // Our newest record of theirs came back: they miss ours from there.
      p.duplicate = 1;
      // Example: their newest record here is frame 20, and frame 20 arrives again. Sending goes
      // back to our frame 20, and the zero wait makes the next pass send instead of poll. Further
      // copies of 20 change nothing until 21 has arrived.
      c.proto.send_frame = r.frame;
      wait = 0;
    }
  }
  // A record split over two receives keeps its first part.
  const int32_t left = buf.length - buf.position;
  // Source and destination can overlap, which memcpy does not allow.
  if (left > 0) std::memmove(buf.data, buf.data + buf.position, size_t(left));
  buf.position = 0;
  buf.length = left > 0 ? left : 0;
  // This store hands the buffer back to the receiving side. It has to come last, when the leftover
  // bytes are at the front and the length counts them.
  p.receive_state.store(0);
  return true;
}


// ---- Queues ---------------------------------------------------------------------------------

void NetInputQueue::Push(const NetFrameRecord& r) {
  // Slot 0 is the newest record, and the oldest falls out of the last slot. A pointer from Find
  // names a different record after a push, so it must not be kept across one.
  std::memmove(&slots[1], &slots[0], sizeof(NetFrameRecord) * (kSlots - 1));
  slots[0] = r;
}

const NetFrameRecord* NetInputQueue::Find(uint8_t frame) const {
  for (const NetFrameRecord& r : slots) {
    if (r.frame == frame) return &r;
  }
  return nullptr;
}

void NetInputQueue::Clear(int16_t empty_word) {
  // Empty slots carry frame 255, the number before 0, so that frame 0 is next in order after a
  // clear.
  for (NetFrameRecord& r : slots) r = NetFrameRecord{empty_word, 0, 255, 0};
  count = 0;
}

// ---- Start ---------------------------------------------------------------------------------

int32_t StartNetProtocol(int32_t mode) {
  if (mode != 1 && mode != 2) return 0;
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  CSystemData& sd = NetSystemData();
  ResetNetPeers();
  c.local_input.Clear(-1);
  c.local_control.Clear(0);
  for (NetInputQueue& q : c.player_queues) q.Clear();
  s.state.store(kNetPrepared);
  s.leave_started = s.handshake_active = s.hold = s.held_aside = 0;
  for (int32_t& f : s.input_seen) f = 0;
  s.current_frame = 0;
  s.completed_frames = 0;
  s.wait_counter = 0;
  s.own.store(sd.local_player);
  c.notice_owner = -1;
  c.error.Clear();
  // A record queued in frame 10 is stamped 17, which leaves it seven frames to reach the other
  // consoles before the game needs it.
  s.input_delay = 7;
  if (mode == 1) {
    // The two-player exchange works with this window. The three-player exchange has its own limit
    // of two new frames a pass, so the other branch leaves the window alone.
    s.send_window = 2;
    s.link_type = 2;
    sd.play_words[0] = sd.play_words[1] = 1;
  } else {
    s.link_type = 3;
    sd.play_words[0] = sd.play_words[1] = sd.play_words[2] = 1;
  }
  return 1;
}

int32_t StartNetGame() {
  NetConsole& c = Net();
  NetSystemData().play_state = CSystemData::kNetRunning;
  c.proto.state.store(kNetExchanging);
  StartNetReceiveThread();
  PrimeInputQueues();
  return 1;
}

void PrimeInputQueues() {
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  s.current_frame = 0;
  s.send_frame = 0;
  c.local_input.Clear();
  c.local_control.Clear();
  for (int p = 0; p < 3; ++p) c.player_queues[p].Clear();
  // With a delay of 7, frames 0 to 6 get neutral records for all three players, linked or not. The
  // first input, queued at frame 0, is stamped 7; without the primed records the exchange would
  // wait for frames that no console sends.
  for (int32_t f = 0; f < s.input_delay; ++f) {
    const uint8_t frame = uint8_t(f);
    c.local_control.Push(NetFrameRecord{0, 0, frame, kNetKindControl});
    const NetFrameRecord neutral{-1, 0, frame, kNetKindInput};
    c.local_input.Push(neutral);
    for (int p = 0; p < 3; ++p) c.player_queues[p].Push(neutral);
  }
  s.current_frame = 0;
  s.send_frame = uint8_t(s.input_delay);
  s.first_exchange = 1;
}

// ---- Records -------------------------------------------------------------------------------

void QueueLocalInput(const NetFrameRecord& record) {
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  NetFrameRecord r = record;
  // The sum wraps like other frame numbers: current frame 250 and delay 7 give 257, stored as 1.
  r.frame = uint8_t(s.current_frame + s.input_delay);
  NetInputQueue* q = nullptr;
  if (r.kind == kNetKindInput || r.kind == kNetKindSpecial) q = &c.local_input;
  if (r.kind == kNetKindControl) q = &c.local_control;
  // The first record of a frame stays. Input read again before the frame moves on cannot change a
  // record that may already have been sent.
  if (q != nullptr && q->Find(r.frame) == nullptr) q->Push(r);
  s.local_queued = 1;
}

const NetFrameRecord* GetPlayerFrameRecord(int32_t player) {
  if (!ValidPlayer(player)) return nullptr;
  NetConsole& c = Net();
  const NetInputQueue& q = c.player_queues[player];
  // A finished player's newest record stands for all later frames, whatever its frame number, so
  // that the exchange no longer waits for that player.
  if (c.peers[player].finished) return &q.slots[0];
  if (player != c.proto.own.load() && c.peers[player].state == kPeerFree) return nullptr;
  return q.Find(c.proto.current_frame);
}

namespace {
const NetFrameRecord* ControlRecord(int32_t player) {
  const NetFrameRecord* r = GetPlayerFrameRecord(player);
  if (r == nullptr) return nullptr;
  // The last record of a finished player counts whatever its kind, so its last words stay
  // readable.
  if (Net().peers[player].finished) return r;
  return r->kind == kNetKindControl ? r : nullptr;
}
}  // namespace

uint16_t GetPlayerControlWord(int32_t player) {
  const NetFrameRecord* r = ControlRecord(player);
  // 0 stands both for no control record in this frame and for a control record without a word.
  return r ? uint16_t(r->input) : 0;
}

uint16_t GetPlayerHandshakeWord(int32_t player) {
  const NetFrameRecord* r = ControlRecord(player);
  return r ? uint16_t(r->control) : 0;
}

void SetOwnControlWord(uint16_t w) {
  NetProtocolState& s = Net().proto;
  if (s.own_control == 0) s.own_control = w;
}

void SetOwnHandshakeWord(uint16_t w) {
  NetProtocolState& s = Net().proto;
  if (s.own_handshake == 0) s.own_handshake = w;
}

void ClearOwnControlWord() { Net().proto.own_control = 0; }
void ClearOwnHandshakeWord() { Net().proto.own_handshake = 0; }
int GetOwnControlWord() { return Net().proto.own_control; }
int GetOwnHandshakeWord() { return Net().proto.own_handshake; }

void SetNetHold() { Net().proto.hold = 1; }
void ClearNetHold() { Net().proto.hold = 0; }

bool GetFrameInput(NetFrameRecord& out, int32_t player, uint8_t frame) {
  if (!ValidPlayer(player)) return false;
  NetConsole& c = Net();
  const NetFrameRecord* in = c.local_input.Find(frame);
  const NetFrameRecord* ctl = c.local_control.Find(frame);
  const NetFrameRecord* pick = in;
  // A receiver gets one record per frame, so a control word displaces that frame's input. Special
  // records come first, then a control record if the receiver is control-only or one of its words
  // is set, then the input. With the handshake word 0x0EEE set the peer gets the control record;
  // with both words 0 it gets the input.
  if (in != nullptr && in->kind == kNetKindSpecial) {
    pick = in;
  } else if (ctl != nullptr && (c.peers[player].control_only || ctl->input != 0 || ctl->control != 0)) {
    pick = ctl;
  }
  // Without an input record even an empty control record goes out, so that the frame does not go
  // missing at the peer.
  if (pick == nullptr) pick = ctl;
  if (pick == nullptr) return false;
  out = *pick;
  return true;
}

// ---- Exchanges -----------------------------------------------------------------------------

int32_t ExchangeFramesTwoPlayer() {
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  const int32_t own = GetOwnPlayerIndex();
  if (!ValidPlayer(own)) return 0;
  // The pair need not be players 0 and 1. When player 0 has left a three-player game, player 1
  // finds entry 0 free and takes 2, and player 2 takes 1.
  int32_t peer;
  if (own == 0) {
    peer = c.peers[2].state == kPeerFree ? 1 : 2;
  } else {
    peer = c.peers[0].state != kPeerFree ? 0 : (own == 1 ? 2 : 1);
  }
  int32_t& wait = s.wait_counter;
  for (;;) {
    sceKernelDelayThread(kPollUs);
    bool last = false;
    if (wait != 0) {
      // The pass on which the count runs out still reads what has arrived before it gives up.
      if (--wait == 0) {
        RecordNetError(peer, sce_err::kAdhocTimeout);
        last = true;
      }
    } else {
      // Nothing was queued for this frame, so a neutral record takes its place and the peer is not
      // kept waiting.
      if (!s.local_queued) c.local_input.Push(NetFrameRecord{-1, 0, s.send_frame, kNetKindInput});
      NetBufferClear(c.send_buffer);
      const uint8_t before = s.send_frame;
      // The window goes out whole or not at all. With a window of 2 and frame 7 queued alone,
      // nothing is sent and the send frame goes back to 7; one game frame later 7 and 8 go out
      // together. The input delay carries the game over the gap.
      for (int32_t i = 0; i < s.send_window; ++i) {
        if (SourceQueue(c, peer).Find(s.send_frame) == nullptr) {
          // The window cannot be filled yet: nothing goes out, we wait.
          NetBufferClear(c.send_buffer);
          s.send_frame = before;
          wait = kWaitPolls;
          break;
        }
        SendRecord(c, peer, own, s.send_frame);
        s.send_frame = Next(s.send_frame);
      }
      if (!SendQueued(c, peer, wait)) last = true;
    }
    if (!ProcessReceivedRecords(peer, wait)) return 0;
    // The advance is a trial, because GetPlayerFrameRecord looks at the current frame. If a record
    // is missing, the step is taken back below and the loop polls again.
    s.current_frame = Next(s.current_frame);
    if (GetPlayerFrameRecord(own) && GetPlayerFrameRecord(peer)) {
      wait = 0;
      s.local_queued = 0;
      CountCompleted(s);
      return 1;
    }
    if (last) return 0;  // the advance stays; the step ends the game
    s.current_frame = uint8_t(s.current_frame - 1);
    // While it waits, the receive interval drops to the pace of the polls; NetFrameStep sets 15000
    // again after the exchange.
    SetNetReceiveInterval(int32_t(kPollUs));
  }
}

int32_t ExchangeFramesThreePlayer() {
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  const int32_t own = GetOwnPlayerIndex();
  if (own < 0 || own > 2) return 0;
  const int32_t next = GetNextPlayerIndex(), previous = GetPreviousPlayerIndex();
  if (next < 0 || previous < 0) return 0;
  int32_t target;
  // Even frames send to the next player and odd ones to the previous. If one of them is gone, the
  // other is the target in every frame.
  if ((s.current_frame & 1) == 0) {
    target = c.peers[next].state == kPeerFree ? previous : next;
  } else {
    target = c.peers[previous].state == kPeerFree ? next : previous;
  }
  int32_t wait = 0;
  for (;;) {
    bool last = false;
    if (wait != 0) {
      if (--wait == 0) {
        RecordNetError(target, sce_err::kAdhocTimeout);
        last = true;
      }
    } else {
      if (!s.local_queued) {
        c.local_input.Push(NetFrameRecord{-1, 0, uint8_t(s.current_frame + s.input_delay), kNetKindInput});
      }
      NetBufferClear(c.send_buffer);
      // The record sent last time goes again, so that each neighbour gets
      // every record although the frames alternate between them.
      if (!s.first_exchange) {
        // Example from the start: frame 0 sends record 7 to the next player, frame 1 sends 7 and 8
        // to the previous, frame 2 sends 8 and 9 to the next. Right after priming there is no
        // earlier record to repeat, hence first_exchange.
        const uint8_t f = uint8_t(s.send_frame - 1);
        if (SourceQueue(c, target).Find(f)) SendRecord(c, target, own, f);
      }
      for (int i = 0; i < 2; ++i) {
        // Unlike the two-player window, a partly filled one goes out.
        if (SourceQueue(c, target).Find(s.send_frame) == nullptr) break;
        SendRecord(c, target, own, s.send_frame);
        s.send_frame = Next(s.send_frame);
      }
      if (!SendQueued(c, target, wait)) last = true;
    }
    for (int32_t p = 0; p < 3; ++p) {
      if (p == own) continue;
      if (!ProcessReceivedRecords(p, wait)) return 0;
    }
    s.current_frame = Next(s.current_frame);
    bool complete = true;
    for (int32_t p = 0; p < 3; ++p) {
      if ((p == own || c.peers[p].state != kPeerFree) && GetPlayerFrameRecord(p) == nullptr) complete = false;
    }
    if (complete) {
      s.local_queued = 0;
      s.first_exchange = 0;
      CountCompleted(s);
      return 1;
    }
    if (last) return 0;
    s.current_frame = uint8_t(s.current_frame - 1);
    sceKernelDelayThread(kPollUs);
  }
}

// ---- The net step -------------------------------------------------------------------------

int32_t NetFrameStep() {
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  int32_t result = 0;
  for (;;) {
    int32_t quit = 0;
    if (NetSystemData().play_state != CSystemData::kNetRunning) {
      s.leave_started = s.handshake_active = 0;
      result = 0;
    } else if (s.hold) {
      // Held frames exchange nothing, yet a leave that has begun still moves on.
      result = 1;
      if (s.leave_started) quit = UpdateNetQuitHandshake();
    } else if (s.state.load() == kNetClosing) {
      // While closing, no frames are exchanged; each pass just counts down the grace.
      result = 1;
      quit = UpdateNetQuitHandshake();
    } else {
      result = s.link_type == 2 ? ExchangeFramesTwoPlayer() : s.link_type == 3 ? ExchangeFramesThreePlayer() : 0;
      SetNetReceiveInterval(15000);
      if (CheckLinkLoss(c) == 12) {
        result = 12;
        break;
      }
      quit = UpdateNetQuitHandshake();
    }
    if (quit == 1) result = 11;
    if (quit < 0) {
      result = 12;
      break;
    }
    // UpdateNetPlayerLinks draws the held frame itself when it returns 1. It is not asked during a
    // handshake, so the frame is drawn here instead.
    const int32_t held = s.handshake_active ? 0 : UpdateNetPlayerLinks();
    if (s.handshake_active && held == 0) DrawNetHeldFrame();
    if (held != 1 && !s.handshake_active) break;
  }
  CSystemData& sd = NetSystemData();
  if (!s.hold && IsNetErrorPending() && sd.play_state == CSystemData::kNetRunning) {
    const int32_t own = s.own.load();
    {
      // This scope ends before the error message, so the stats are not kept in use through its
      // modal loop.
      SingletonUse<CPlayStats> stats;
      if (s.completed_frames >= kCompletedCap && stats && stats->scoreRecord) stats->UpdateBestScore(own);
    }
    // The message needs the recorded code, so it has to come before the error is cleared.
    ShowNetErrorMessage(c.error.code());
    for (int32_t& w : c.session.link_words) w = 0;
    if (own >= 0 && own < 3) sd.play_words[own] = 4;
    CloseNetNoticeFromGame();
    StopNetProtocol();
    c.notice_owner = own;
    c.error.Clear();
    s.link_type = 0;
  }
  // A title's form may leave the notice of a game that ended normally.
  if (result == 12 || (result == 11 && !NetForm().notice_finish_on_lost_link_only)) FinishNetNotice();
  return result;
}

int32_t NetFrameStepPort() { return NetFrameStep(); }
