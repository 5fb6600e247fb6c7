// The vibration requests: in the play frame (sub-state 4, whatever the main
// state) a request stops every running timer and starts one of the player
// in turn; the port's vibration step turns the timers into motor levels.
#include <algorithm>
#include <iterator>

#include "shell/menus/play_stats.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_machine.h"

using namespace jram;

namespace {

// The first timer of each kind (player 1's; player 2's follows, or for the
// burst slots the seven after).
enum Timer : int { kHit = 0, kShake = 2, kBurst1 = 4, kBurst2 = 11, kPulse = 18, kDamage = 20, kBomb = 22 };
constexpr int kBurstSlots = 7;

bool InPlayFrame() { return z80mem.rd8(kSubState) == 4; }
int PlayerInTurn() { return z80mem.rd8(kPlayerInTurn) & 1; }

void Start(int timer, int32_t frames) {
  std::fill(std::begin(juniper_vibration_timers), std::end(juniper_vibration_timers), 0);
  juniper_vibration_timers[timer] = frames;
}

void StartPair(int first, int32_t frames) {
  if (InPlayFrame()) Start(first + PlayerInTurn(), frames);
}

}  // namespace

void juniper_vibrate_burst() {
  if (!InPlayFrame()) return;
  const int slot = std::min(juniper_burst_slot, kBurstSlots - 1);
  Start((PlayerInTurn() ? kBurst2 : kBurst1) + slot, 4);
  ++juniper_burst_slot;
}

void juniper_vibrate_hit() { StartPair(kHit, 66); }
void juniper_vibrate_shake() { StartPair(kShake, 40); }

void juniper_vibrate_bomb() {
  juniper_burst_slot = 0;
  StartPair(kBomb, 24);
}

void juniper_vibrate_damage() {
  CountPlayerDamage();
  StartPair(kDamage, 36);
}

void juniper_vibrate_pulse() { StartPair(kPulse, 20); }
