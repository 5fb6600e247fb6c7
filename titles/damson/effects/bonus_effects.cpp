#include "titles/damson/effects/bonus_effects.h"

#include "titles/damson/work/game_state.h"

namespace {

constexpr uint16_t kBonusEffectFrames = 60;

// The bonus stages' winner and tally effects: each counts its frames and
// raises the signal when it is done.
struct BonusEffects {
  uint16_t frames_left[2];
};
BonusEffects g_bonus;

void BonusStart(int slot) { g_bonus.frames_left[slot] = kBonusEffectFrames; }

}  // namespace

void bonus_winner_effects_spawn(int32_t count) {
  for (int i = 0; i < count && i < 2; ++i) BonusStart(i);
}

void bonus_tally_effect_spawn(int32_t, int32_t) { BonusStart(0); }

void bonus_effects_tick() {
  for (uint16_t& left : g_bonus.frames_left) {
    if (left != 0 && --left == 0) ++stage_state.effects_signal;
  }
}
