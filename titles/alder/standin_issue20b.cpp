// STAND-INS, as weak definitions, until wireless play lands: the join
// services the join machine calls (net_join.h). No other console ever
// answers, so a join request stays waiting; outside a wireless game the
// calls change nothing the game reads.
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "titles/alder/net_join.h"

#define WEAK __attribute__((weak))

namespace {

int32_t g_join_requests[3];

bool Player(int32_t player) { return player >= 0 && player < 3; }

}  // namespace

WEAK void RequestNetJoin(int32_t player) {
  if (Player(player)) g_join_requests[player] = 3;
}

WEAK int32_t GetNetJoinRequest(int32_t player) { return Player(player) ? g_join_requests[player] : 0; }

// No control word ever carries the join bit here.
WEAK void CheckNetJoinAccepted(int32_t) {}

WEAK void MarkNetPlayerActive(int32_t player) {
  SingletonUse<CSystemData> sd;
  if (sd && Player(player)) sd->play_words[player] = 1;
}

WEAK void ProcessNetQuitRequest(int32_t) {}
