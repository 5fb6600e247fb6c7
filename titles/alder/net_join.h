// What ALDER's join machine calls of wireless play: the join handshake of a
// continue and the players' net states. Until the shell's net play has
// them, titles/alder/standin_issue20b.cpp keeps their contracts.
#pragma once

#include <cstdint>

// The player's net join request becomes 3 (waiting for the other consoles).
void RequestNetJoin(int32_t player);
// The player's net join request: 3 while waiting, 0 once settled.
int32_t GetNetJoinRequest(int32_t player);
// When the player's control word of this frame carries the join bit: the
// player is marked joined and the request cleared.
void CheckNetJoinAccepted(int32_t player);
// The player counts as active (state 1) in the system data.
void MarkNetPlayerActive(int32_t player);
// A pending quit of the player (link word 12) in a wireless game starts
// the player's leave.
void ProcessNetQuitRequest(int32_t player);
