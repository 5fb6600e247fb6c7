// Leaving a running wireless game. The consoles agree inside the frame
// exchange on who leaves: the leavers show a quit marker, the others
// acknowledge, the leavers send their done word, and their links close
// after a grace of 100 frames. Two consoles that stay after a three-player
// game go on with a two-player link.
#pragma once

#include <cstdint>

// Handshake words (word 1 of a control record).
enum : uint16_t {
  kNetHandshakeQuit = 0x0EEE,
  kNetHandshakeAckBase = 0x0DDD,  // (1 << player) ^ this
  kNetHandshakeDone = 0x0FFF,
};

void BeginNetPlayerLeave(int32_t player);
// Event 16 makes the player exchange control records only, 32 ends that.
void SetPeerAbsent(int32_t event, int32_t player);
int32_t IsPeerLeaving(int32_t player);
void MarkInputDuringQuit(int32_t player);
int TakeInputDuringQuit(int32_t player);
// 1 from the start of a player's leave (BeginNetPlayerLeave) until the
// protocol stops or the leave ends.
int32_t IsNetLeaveRunning();
// 1 while a quit marker is seen.
int32_t IsQuitHandshakeRunning();
// 1 when this call closed the last link; -1 when the handshake has run
// past the link time-out without ending: the link counts as lost (its error
// recorded for the own player) and the game ends as after any link loss.
int32_t UpdateNetQuitHandshake();
// The own console leaves the whole game (the game program restarts).
void RunNetQuitSequence();
