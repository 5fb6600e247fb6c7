/*
 * Takes players out of a running game in agreement with the other consoles. BeginNetPlayerLeave
 * marks the leaver and switches to control records; UpdateNetQuitHandshake then moves one state
 * machine from quit markers through acknowledgements and done words to closing. It reads the words
 * from the exchanged records of the current frame, so a frame has to be exchanged between its
 * calls until the closing state. NetFrameStep does that for a game that may go on,
 * RunNetQuitSequence in a loop of its own when the whole game ends.
 */
#include "shell/netplay/net_quit.h"

#include "console/net.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_protocol.h"
#include "shell/system/system_data.h"

namespace {

constexpr int16_t kDoneFrames = 3;
constexpr int16_t kGraceFrames = 100;

// The words of players 0 to 3 are 0x0DDC, 0x0DDF, 0x0DD9 and 0x0DD5, so an acknowledgement names
// its sender.
uint16_t AckOf(int32_t player) { return uint16_t((1 << player) ^ kNetHandshakeAckBase); }

bool Takes(NetConsole& c, int32_t p) { return p == c.proto.own.load() || c.peers[p].state != kPeerFree; }

// Drops every other player that `pick` names; true when a drop ended the game.
template <class Pick>
bool DropPlayers(int32_t own, Pick pick) {
  bool ended = false;
  for (int32_t p = 0; p < 4; ++p) {
    if (p == own || !pick(p)) continue;
    // The loop goes on after a drop that ended the game, so that the other named players are
    // dropped too.
    if (DropNetPeer(p) == 1) ended = true;
    SetPeerAbsent(32, p);
  }
  return ended;
}

void FinishLeave(NetProtocolState& s) {
  s.leave_started = 0;
  s.handshake_active = 0;
  // Takes back the window of 1 that the handshake sets.
  s.send_window = 2;
}

}  // namespace

void BeginNetPlayerLeave(int32_t player) {
  if (player < 0 || player > 3) return;
  NetConsole& c = Net();
  if (!Takes(c, player)) return;
  c.peers[player].state = kPeerLeaving;
  if (player == c.proto.own.load()) {
    // A console that leaves needs nothing but words from the others, so all links turn
    // control-only. For a leaving peer, just that peer's link does.
    for (int32_t p = 0; p < 3; ++p) SetPeerAbsent(16, p);
  } else {
    SetPeerAbsent(16, player);
  }
  // A further leave sets the state back to the markers, so that the new leaver's marker is waited
  // for as well.
  c.proto.state.store(kNetQuitMarkers);
  c.proto.leave_started = 1;
}

void SetPeerAbsent(int32_t event, int32_t player) {
  if (player < 0 || player > 3) return;
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  if (event == 16) {
    c.peers[player].control_only = 1;
    // NetFrameStep exchanges nothing while hold is set, which would stop the handshake words. The
    // hold is therefore set aside here and put back by event 32. A second event 16 finds hold at 0
    // and leaves held_aside as it is.
    if (s.hold) {
      s.held_aside = 1;
      s.hold = 0;
    }
  } else if (event == 32) {
    c.peers[player].control_only = 0;
    if (s.held_aside) {
      s.hold = 1;
      s.held_aside = 0;
    }
  }
}

int32_t IsPeerLeaving(int32_t player) {
  return player >= 0 && player < 4 && Net().peers[player].state == kPeerLeaving ? 1 : 0;
}

void MarkInputDuringQuit(int32_t player) {
  NetConsole& c = Net();
  if (c.proto.handshake_active && player >= 0 && player < 3) c.proto.input_seen[player] = 1;
}

int TakeInputDuringQuit(int32_t player) {
  NetConsole& c = Net();
  // A mark can be taken once the handshake is over, and taking it clears it.
  if (c.proto.handshake_active || player < 0 || player > 2 || !c.proto.input_seen[player]) return 0;
  c.proto.input_seen[player] = 0;
  return 1;
}

int32_t IsNetLeaveRunning() { return Net().proto.leave_started != 0 ? 1 : 0; }

int32_t IsQuitHandshakeRunning() { return Net().proto.handshake_active; }

int32_t UpdateNetQuitHandshake() {
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  const int32_t own = s.own.load();
  const int32_t was_active = s.handshake_active;
  for (int32_t p = 0; p < 4; ++p) {
    if (Takes(c, p) && GetPlayerHandshakeWord(p) == kNetHandshakeQuit) {
      s.handshake_active = 1;
      // With a window of 1 each frame's record goes out at once instead of waiting for a second
      // one.
      s.send_window = 1;
    }
  }
  // The time is taken on the change alone; taken on each call, it would keep the time-out from
  // ever running out.
  if (s.handshake_active && !was_active) s.handshake_since = NetTicks();
  if (s.handshake_active && IsTicksElapsed(s.handshake_since, kNetLinkTimeoutTicks)) {
    // A marker no leave follows (a console that says it by mistake), or a
    // leave that stalls: the games would stand still for good.
    c.error.ClearCode();
    RecordNetError(own, sce_err::kAdhocTimeout);
    s.leave_started = s.handshake_active = s.hold = 0;
    return -1;
  }
  const bool leaving = OwnIsLeaving();
  const auto others = [&](auto test) {
    for (int32_t p = 0; p < 4; ++p) {
      if (p != own && !test(p)) return false;
    }
    return true;
  };
  int32_t result = 0;
  switch (s.state.load()) {
    case kNetQuitMarkers: {
      bool all = true;
      for (int32_t p = 0; p < 4; ++p) {
        // The own marker is read back from the records too. A word set now shows up when its frame
        // is reached, about input_delay frames later, so the consoles move on at the same frame.
        if (c.peers[p].state == kPeerLeaving && GetPlayerHandshakeWord(p) != kNetHandshakeQuit) all = false;
      }
      if (leaving) SetOwnHandshakeWord(kNetHandshakeQuit);
      if (all) s.state.store(kNetAcknowledging);
      break;
    }
    case kNetAcknowledging: {
      // Leavers acknowledge as well, because another leaver waits for the word of each linked
      // player.
      SetOwnHandshakeWord(AckOf(own));
      bool ready;
      if (leaving) {
        // Every other linked player acknowledged us.
        ready = others([&](int32_t p) {
          return c.peers[p].state == kPeerFree || c.peers[p].finished || GetPlayerHandshakeWord(p) == AckOf(p);
        });
      } else {
        // Every other leaver has said it is done, at this frame.
        ready = others([&](int32_t p) {
          return c.peers[p].state != kPeerLeaving || c.peers[p].finished ||
                 GetPlayerHandshakeWord(p) == kNetHandshakeDone;
        });
      }
      if (ready) {
        s.state.store(kNetDoneWords);
        if (leaving) {
          s.countdown = kDoneFrames;
        } else {
          for (int32_t p = 0; p < 4; ++p) {
            // From now on the leaver's newest record stands for it in GetPlayerFrameRecord.
            if (p != own && c.peers[p].state == kPeerLeaving) c.peers[p].finished = 1;
          }
        }
      }
      break;
    }
    case kNetDoneWords:
      if (leaving) {
        // The done word is offered on three calls while the countdown goes from 3 to 0; the third
        // call goes on to closing. A console that stays has no such countdown and moves on in its
        // first call here.
        if (s.countdown > 0) {
          --s.countdown;
          SetOwnHandshakeWord(kNetHandshakeDone);
        }
        if (s.countdown > 0) break;
        for (int32_t p = 0; p < 4; ++p) {
          if (p != own && c.peers[p].state != kPeerFree) c.peers[p].finished = 1;
        }
      }
      s.countdown = kGraceFrames;
      s.state.store(kNetClosing);
      break;
    case kNetClosing:
      // From 100, the 100th call is the first to get past these two lines. The count then stays 0,
      // so a console still waiting for a leaver looks again on each call.
      if (s.countdown > 0) --s.countdown;
      if (s.countdown > 0) break;
      if (leaving) {
        const bool ended = DropPlayers(own, [&](int32_t p) { return c.peers[p].state != kPeerFree && c.peers[p].finished; });
        if (ended) {
          c.peers[own].state = kPeerFree;
          for (int32_t p = 0; p < 3; ++p) {
            if (p != own && !NetForm().quit_keeps_link_words) c.session.link_words[p] = 0;
          }
          FinishLeave(s);
          result = 1;
        }
      } else {
        // Looked up before the drop, which may change the peers' states.
        bool waiting = false;
        for (int32_t p = 0; p < 4; ++p) {
          if (p != own && c.peers[p].state == kPeerLeaving && !c.peers[p].finished) waiting = true;
        }
        const bool ended =
            DropPlayers(own, [&](int32_t p) { return c.peers[p].state == kPeerLeaving && c.peers[p].finished; });
        if (waiting) break;  // a leaver not done yet: the next frame looks again
        if (ended) {
          result = 1;
        } else if (s.link_type == 3) {
          // One of three players has left. The two that stay get here at the same game frame, so
          // both can start again at frame 0 with primed queues.
          s.input_delay = 7;
          s.link_type = 2;
          s.state.store(kNetExchanging);
          PrimeInputQueues();
        }
        FinishLeave(s);
      }
      break;
    default: break;
  }
  return result;
}

void RunNetQuitSequence() {
  NetConsole& c = Net();
  NetProtocolState& s = c.proto;
  // Each linked player is marked as leaving, so markers are expected from all of them and none is
  // treated as staying.
  for (int32_t p = 0; p < 3; ++p) BeginNetPlayerLeave(p);
  while (s.handshake_active || s.leave_started) {
    if (s.leave_started) DrawNetHeldFrame();
    if (NetSystemData().play_state != CSystemData::kNetRunning) {
      s.leave_started = 0;
    } else if (s.state.load() != kNetClosing) {
      if (s.link_type == 2) ExchangeFramesTwoPlayer();
      if (s.link_type == 3) ExchangeFramesThreePlayer();
      // The recorded error stays pending for the block after the loop.
      if (NetCheckLinkLoss() == 12) break;
    }
    UpdateNetQuitHandshake();
  }
  CSystemData& sd = NetSystemData();
  if (!s.hold && IsNetErrorPending() && sd.play_state == CSystemData::kNetRunning) {
    const int32_t own = s.own.load();
    {
      SingletonUse<CPlayStats> stats;
      // The count of completed frames stops at 120, so this asks for a full count.
      if (s.completed_frames >= 120 && stats && stats->scoreRecord) stats->UpdateBestScore(own);
    }
    for (int32_t& w : c.session.link_words) w = 0;
    if (own >= 0 && own < 3) sd.play_words[own] = 4;
    StopNetProtocol();
    c.error.Clear();
    s.link_type = 0;
  }
}
