// What the game programs ask of wireless play: its start and the entry
// screens' result, the per-player link words (10 join, 12 quit, 13 wait)
// and join-request words they poll, and the turn of the players' control
// words into link words once a frame.
#pragma once

#include <cstdint>

// Positive once a wireless entry has finished (the player count); the game
// start clears it.
extern int32_t wireless_entry_result;
// -1 none; 0 or 6 a start on this console alone; 2 a wireless start. The
// lobby screens, the start confirmation and the game start write it.
extern int32_t wireless_start_mode;

void BeginWirelessPlay(int32_t player_count);
int32_t GetWirelessPlayMode();
int32_t GetWirelessEntryState();
// Stores 0 (host) or 1 (client); other values are ignored.
void SetWirelessFlag(int32_t v);
int32_t AdhocStart();
void SetWirelessEntryResult(int32_t result);
int32_t PollWirelessEntryResult();
// The entry sign: 1 once an entry settled on a player count, -1 when it
// ended without one, 0 before. A game program that takes the result clears
// both.
int32_t GetWirelessEntrySign();
void ClearWirelessEntryResult();
// Entry state 200, sign -1, result 0.
void ResetWirelessEntryResult();
void ResetNetLinkState();
int32_t GetNetLinkWord();

// Over the system data.
int IsNetGame();
int32_t GetPlayState();
int32_t GetOwnPlayerIndex();

// The player's link word (null outside 0-2), and all three set to 0.
int32_t* NetLinkWord(int32_t player);
void ClearNetLinkWords();
// The shell's join and quit operations as the title's form of wireless
// play makes them (TitleConfig::net_play); the port titles' code calls them
// by their Port names.
void RequestNetJoin(int32_t player);
void RequestNetJoinPort(int32_t player);
int32_t GetNetJoinRequest(int32_t player);
// The own player's join-request word: 0 once the own join is settled.
int32_t GetJoinAcceptWord();
void CheckNetJoinAccepted(int32_t player);
void MarkNetPlayerJoinedPort(int32_t player);
void MarkNetPlayerActive(int32_t player);
int32_t ProcessNetQuitRequest(int32_t player);
int32_t ProcessNetQuitRequestPort(int32_t player);
// 1 when it drew a held frame (the own player chooses or waits).
int32_t UpdateNetPlayerLinks();
