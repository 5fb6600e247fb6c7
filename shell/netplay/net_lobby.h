// What the wireless entry screen and the lobby panels call: the lobby
// (named after the title), the joining of consoles through matching, and
// the start of the game, which hands over from matching to the frame
// protocol: every console connects to the game's own group, prepares the
// protocol, listens for its next player and opens to its previous one.
#pragma once

#include <cstdint>

int32_t StartLobby();
// A host that has sent start messages leaves only once they are through
// (or the link set-up time-out has passed): until then its matching sends
// a lost one again.
void LeaveLobby();
// Nicknames of the n-th idle host, the first host asking to join and the
// n-th member; null when there is none.
const char* GetHostName(int32_t n);
const char* GetJoiningHostName();
const char* GetClientName(int32_t n);
void RequestJoinHost(int32_t n);
void CancelJoinRequest();
// 1 accepted, -1 refused, 0 not yet.
int32_t GetJoinAnswer();
void AcceptJoiningPeer();
void RefuseClient();
void CancelPendingPeers();
void CancelAllPeers();
int32_t CheckMatchingTimeouts();
int32_t TakeMatchingCancelFlag();
int32_t TakeMatchingLeftIndex();
void StartAsSoleHost();
// 1 the host gave this console its index, -1 refused, 0 not yet.
int32_t TakeAssignedPlayerIndex();
// The client count, or 0.
int32_t StartNetGameAsHost();
int32_t StartNetGameAsClient();
