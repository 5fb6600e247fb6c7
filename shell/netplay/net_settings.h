// The settings exchange before a wireless game. The host sends its
// settings, record table, cheat choice and switches and session counter to
// each client, which applies them and acknowledges each block with 0xFFFF;
// the run flags, the players' records and the rankings pass along the ring
// of consoles so that each holds all of them. The blocks come from and go to
// the title's interface; a client applies only a block it received whole
// and that the title finds in range.
#pragma once

#include <cstdint>

inline constexpr uint16_t kNetAck = 0xFFFF;

void SaveTitleStateForNet();
void NextSessionCounter();
// The agreed counter, the same on every console of a game.
int32_t GetSessionCounter();

// `clients` 1 (two players) or 2 (three players); 1 on success, else 0.
// The host passes its cheat choice in `choice`; a client gets the host's.
int32_t ExchangeGameSettings(int32_t clients, int32_t& choice);
int32_t ExchangeSettingsBlockA(int32_t clients);
int32_t ExchangeSettingsBlockB(int32_t clients);
// The choice (the host's, or the one a client received), or -1.
int32_t ExchangeSettingsBlockC(int32_t clients, int32_t choice);
int32_t ExchangeSessionCounter(int32_t clients);
int32_t ExchangeStartData(int32_t clients);
int32_t ExchangeSystemBytes(int32_t clients);
int32_t ExchangePlayerBlocks(int32_t clients);
// 1, 0, or -1 when the title has no ranking.
int32_t ExchangeStartBlock(int32_t clients);
void FinishWirelessEntry();
void FinishNetGameState();
