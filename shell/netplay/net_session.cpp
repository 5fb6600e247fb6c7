/*
 * Keeps the wireless entry result and each player's way through joining, waiting and quitting.
 * BeginWirelessPlay posts the entry request, SetWirelessEntryResult stores its outcome and
 * PollWirelessEntryResult hands it out. In a game, CheckNetJoinAccepted opens a player's choice,
 * UpdateNetPlayerLinks turns the answering control word into link words and player states, and
 * ProcessNetQuitRequest starts the leave for a quit. The shared state is the session's link_words
 * and join_requests together with the play_words of the system data.
 */
#include "shell/netplay/net_session.h"

#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/adhoc.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_quit.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"

// Meaningful while entry_state is kEntryFinished.
int32_t wireless_entry_result = 0;
int32_t wireless_start_mode = -1;

namespace {

// Player states of the system data.
enum : int32_t { kOut = 0, kPlaying = 1, kChoosing = 2, kAnswered = 3, kGone = 4 };

bool ValidPlayer(int32_t p) { return p >= 0 && p < 3; }

WirelessSessionState& Session() { return Net().session; }

}  // namespace

// ---- Start and result ----------------------------------------------------------------

void BeginWirelessPlay(int32_t player_count) {
  WirelessSessionState& w = Session();
  w.entry_state = kEntryRequested;
  w.entry_sign = 0;
  w.player_count = player_count;
  w.shared_run_flag = 0;
  for (int p = 0; p < 3; ++p) {
    w.link_words[p] = 0;
    // 3 is the value before a choice. CheckNetJoinAccepted sets 0 when the choice opens, and
    // UpdateNetPlayerLinks sets 2 when it ends in a quit or when nobody is left to wait for.
    w.join_requests[p] = 3;
  }
  PostScreenRequest(kRequestWirelessEntry);
  ResetMatchingPeers();
  SetNetReceiveInterval(500);
}

int32_t GetWirelessPlayMode() { return Session().player_count; }
int32_t GetWirelessEntryState() { return Session().entry_state; }

void SetWirelessFlag(int32_t v) {
  if (v == 0 || v == 1) Session().role = v;
}

int32_t AdhocStart() { return AdhocctlInit(); }

void SetWirelessEntryResult(int32_t result) {
  wireless_entry_result = result;
  Session().entry_state = kEntryFinished;
}

int32_t PollWirelessEntryResult() {
  EndLoadingScreen();
  WirelessSessionState& w = Session();
  if (w.entry_state != kEntryFinished) return 0;
  // Back to idle, so that a result is handed out once.
  w.entry_state = kEntryIdle;
  const int32_t result = wireless_entry_result;
  // A result of 0 counts as a failure. The return value is 0 for a failed entry and for a pending
  // one; after BeginWirelessPlay the sign tells them apart, with -1 for failed and 0 for pending.
  w.entry_sign = result > 0 ? 1 : -1;
  if (result <= 0) return 0;
  DebugPrint("net: linked game starts\n");
  {
    SingletonUse<CPlayStats> stats;
    if (stats) stats->ResumeTimer();
  }
  SetNetReceiveInterval(15000);
  return result;
}

int32_t GetWirelessEntrySign() { return Session().entry_sign; }

void ClearWirelessEntryResult() {
  Session().entry_sign = 0;
  wireless_entry_result = 0;
}

void ResetWirelessEntryResult() {
  WirelessSessionState& w = Session();
  w.entry_state = kEntryIdle;
  // Leaves the sign of a failed entry, where ClearWirelessEntryResult leaves 0.
  w.entry_sign = -1;
  wireless_entry_result = 0;
}

void ResetNetLinkState() {
  WirelessSessionState& w = Session();
  for (int p = 0; p < 3; ++p) {
    w.link_words[p] = 0;
    w.join_requests[p] = 3;
  }
  StopNetProtocol();
}

int32_t GetNetLinkWord() { return IsNetGame() ? Session().shared_run_flag : 0; }

// ---- The system data ------------------------------------------------------------------

int IsNetGame() { return NetSystemData().play_state == CSystemData::kNetRunning ? 1 : 0; }
int32_t GetPlayState() { return NetSystemData().play_state; }
int32_t GetOwnPlayerIndex() { return NetSystemData().local_player; }

// ---- Join and quit ---------------------------------------------------------------------

int32_t* NetLinkWord(int32_t player) { return ValidPlayer(player) ? &Session().link_words[player] : nullptr; }

void ClearNetLinkWords() {
  for (int32_t& w : Session().link_words) w = 0;
}

void RequestNetJoin(int32_t player) {
  if (!ValidPlayer(player)) return;
  Session().join_requests[player] = 3;
  if (NetForm().join_request_clears_link) Session().link_words[player] = 0;
}

void RequestNetJoinPort(int32_t player) { RequestNetJoin(player); }

int32_t GetNetJoinRequest(int32_t player) { return ValidPlayer(player) ? Session().join_requests[player] : 0; }

int32_t GetJoinAcceptWord() { return GetNetJoinRequest(GetOwnPlayerIndex()); }

void CheckNetJoinAccepted(int32_t player) {
  if (!ValidPlayer(player)) return;
  const bool unconditional = NetForm().join_mark_without_join_bit;
  if (unconditional) {
    // SetOwnControlWord keeps the first word it gets, so a leftover word would block the coming
    // answer.
    ClearOwnControlWord();
  } else {
    const NetFrameRecord* r = GetPlayerFrameRecord(player);
    if (r == nullptr || (r->input & 8) == 0) return;
  }
  NetSystemData().play_words[player] = kChoosing;
  Session().join_requests[player] = 0;
  if (player == GetOwnPlayerIndex()) {
    if (unconditional) {
      CloseNetNotice();
    } else {
      ShowNetNotice();
    }
    // The answer travels as a control word, so the links carry control records while the choice is
    // open. MarkNetPlayerActive switches them back after a join.
    for (int32_t p = 0; p < 3; ++p) SetPeerAbsent(16, p);
  }
}

void MarkNetPlayerJoinedPort(int32_t player) { CheckNetJoinAccepted(player); }

void MarkNetPlayerActive(int32_t player) {
  if (!ValidPlayer(player)) return;
  NetSystemData().play_words[player] = kPlaying;
  if (player != GetOwnPlayerIndex()) return;
  for (int32_t p = 0; p < 3; ++p) {
    // A leaving peer stays control-only, because its handshake still needs the words.
    if (!IsPeerLeaving(p)) SetPeerAbsent(32, p);
  }
}

int32_t ProcessNetQuitRequest(int32_t player) {
  if (!ValidPlayer(player) || Session().link_words[player] != kNetControlQuit || !IsNetGame()) return 0;
  CSystemData& sd = NetSystemData();
  if (player == GetOwnPlayerIndex()) {
    BeginNetPlayerLeave(player);
    if (!NetForm().quit_request_bare) {
      SetNetNoticeOwner(player);
      NetUpdateInput();
    }
    sd.play_words[player] = kAnswered;
    // 1 reports that the own player's leave has begun; a peer's leave gives 0.
    return 1;
  }
  BeginNetPlayerLeave(player);
  // UpdateNetPlayerLinks skips a player in this state, so the peer no longer affects whether the
  // game is held.
  sd.play_words[player] = kGone;
  if (!NetForm().quit_request_keeps_other_links) Session().link_words[player] = 0;
  return 0;
}

int32_t ProcessNetQuitRequestPort(int32_t player) { return ProcessNetQuitRequest(player); }

int32_t UpdateNetPlayerLinks() {
  WirelessSessionState& w = Session();
  CSystemData& sd = NetSystemData();
  const bool net = IsNetGame() != 0;
  int32_t changed = 0;
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t state = sd.play_words[i];
    if (state == kOut || state == kGone) continue;
    if (state == kChoosing) {
      uint16_t word;
      if (net) {
        // Taken from the exchanged record of the current frame, so the linked consoles see the
        // answer in the same frame.
        word = GetPlayerControlWord(i);
      } else {
        // Without a running net game there is no record to read, so the own word counts, and
        // failing that the notice's answer.
        word = uint16_t(GetOwnControlWord());
        if (word == 0) word = NetNoticeChoiceWord();
      }
      if (word == kNetControlJoin || word == kNetControlJoin2) {
        w.link_words[i] = word;
        MarkNetPlayerActive(i);
        changed = 1;
      } else if (word == kNetControlQuit) {
        w.link_words[i] = kNetControlQuit;
        sd.play_words[i] = kAnswered;
        // Those who chose to wait now quit with this player.
        for (int32_t j = 0; j < 3; ++j) {
          // Example: player 1 waits with word 13 and player 0 now answers 12. Player 1's word
          // becomes 12 too, and both requests become 2.
          if (sd.play_words[j] == kAnswered && w.link_words[j] == kNetControlWait) {
            w.link_words[j] = kNetControlQuit;
            w.join_requests[j] = 2;
          }
        }
        w.join_requests[i] = 2;
        changed = 1;
      } else if (word == kNetControlWait) {
        // Waiting does not set changed, so the game can be held below.
        w.link_words[i] = kNetControlWait;
        sd.play_words[i] = kAnswered;
      }
    } else if (!(net && w.link_words[i] == kNetControlWait)) {
      // A player who still plays, or whose answer is not waiting, keeps the game going. With
      // player 0 playing and player 1 choosing the result is 0; with both choosing and no answer
      // yet, changed stays 0 and the game is held.
      changed = 1;
    }
    // Tested after the word was read, so that a wait answered in this same pass is settled at
    // once.
    if (w.link_words[i] == kNetControlWait) {
      bool everyone_waits = true;
      for (int32_t j = 0; j < 3; ++j) {
        const int32_t sj = sd.play_words[j];
        if (sj == kPlaying || sj == kChoosing) everyone_waits = false;
        if (sj == kAnswered && w.link_words[j] != kNetControlWait) {
          // A quit among the answers turns waiting into quitting.
          w.link_words[i] = kNetControlQuit;
          w.join_requests[i] = 2;
        }
      }
      if (everyone_waits) {
        // Example: player 0 is gone and players 1 and 2 both wait. Both requests become 2, which
        // also ends the hold below.
        for (int32_t j = 0; j < 3; ++j) {
          if (sd.play_words[j] == kAnswered && w.link_words[j] == kNetControlWait) w.join_requests[j] = 2;
        }
      }
    }
  }
  if (changed) return 0;
  const int32_t own = GetOwnPlayerIndex();
  // Returning 1 makes NetFrameStep go round again instead of giving the next frame to the game.
  // That lasts while the own choice is open or the own wait is not settled.
  if (ValidPlayer(own) &&
      (sd.play_words[own] == kChoosing || (w.link_words[own] == kNetControlWait && w.join_requests[own] != 2))) {
    DrawNetHeldFrame();
    return 1;
  }
  return 0;
}
