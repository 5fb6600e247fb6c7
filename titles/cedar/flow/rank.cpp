/*
 * Raises the difficulty rank with time and gives extra lives by score. The settings load fills the
 * delays and start values, the setup turns them into a rank and running counters, and the timer
 * step, called once a play frame, raises the rank until it passes its top. Extra lives run through
 * a small state table kept per player: first threshold, second threshold, then a repeating step.
 * Scores and thresholds are BCD, so they compare as plain numbers but need cedar_bcd_add4 for
 * sums.
 */
#include "shell/system/debug_print.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

constexpr int16_t kRankTop = 120, kRankStep = 8;
constexpr uint16_t kNoMoreLives = 0x0050;  // the top four digits of 500,000

uint32_t Rank() { return cedar_game_record(kGrRank); }
uint16_t W(uint32_t at) { return uint16_t(rd16(cedar_wram(at))); }

void RankStep() {
  // A rank of 116 would become 124, so it is held at 120 and the state moves from 2 to 4, where
  // the timer does nothing. Reaching exactly 120 does not stop the timer; the following step does.
  int32_t rank = int16_t(rd16(Rank())) + kRankStep;
  if (rank > kRankTop) {
    rank = kRankTop;
    wr16(cedar_wram(kWrRankState), W(kWrRankState) + 2u);
  }
  wr16(Rank(), uint32_t(rank));
}

// The extra-life setting entry's word k (0 first threshold, 1 second, 2
// step).
uint16_t EntryWord(int k) { return uint16_t(rd16(rd32(cedar_game_record(kGrExtraLifeEntry)) + 2 * uint32_t(k))); }

// Whether the score's top four digits reached the player's threshold; a
// life more when they did.
bool Reached() {
  const uint32_t p = cedar_player();
  // The top two score bytes form four BCD digits, which keep their order when compared as a plain
  // number.
  const uint16_t s = uint16_t(rd8(p + kPlScore) << 8 | rd8(p + kPlScore + 1));
  if (s < rd16(p + kPlExtraLife)) return false;
  wr8(p + kPlLives, rd8(p + kPlLives) + 1u);
  cedar_status_draw_counter();
  return true;
}

void SetThreshold(uint16_t v) { wr16(cedar_player() + kPlExtraLife, v); }
uint16_t Threshold() { return uint16_t(rd16(cedar_player() + kPlExtraLife)); }
void SetState(uint16_t v) { wr16(cedar_player() + kPlExtraState, v); }

}  // namespace

uint16_t cedar_bcd_add4(uint16_t a, uint16_t b) {
  uint32_t sum = 0, carry = 0;
  for (int d = 0; d < 16; d += 4) {
    // Adds digit by digit from the lowest: 0x0095 + 0x0010 gives 5, then 9 + 1 = 10, which leaves
    // 0 and carries 1, so 0x0105. A carry out of the fourth digit is dropped.
    uint32_t digit = ((a >> d) & 15) + ((b >> d) & 15) + carry;
    carry = digit >= 10;
    if (carry) digit -= 10;
    sum |= digit << d;
  }
  return uint16_t(sum);
}

void cedar_rank_settings_load() {
  // The switch bits are inverted, so all three set select row 0 and all three clear select row 7.
  const uint32_t n = ~uint32_t(cedar_setting_switch(1)) & 7;
  for (uint32_t k = 0; k < 4; ++k) wr16(cedar_wram(kWrRankFirstDelay + 2 * k), cedar_rank_settings[n][k]);
}

void cedar_rank_setup() {
  const uint32_t p = cedar_player();
  // A one-time request to lower the rank by 8, not below 0: a rank of 5 becomes 0. It returns
  // before the reloads, so the timer's state and counters carry on.
  if (rd8(p + kPlRankDown) != 0) {
    wr8(p + kPlRankDown, 0);
    const int32_t rank = int16_t(rd16(Rank()));
    wr16(Rank(), uint32_t(rank < kRankStep ? 0 : rank - kRankStep));
    return;
  }
  wr16(cedar_wram(kWrRankState), 0);
  if (rd8(cedar_wram(kWrInGame)) == 0 || W(kWrSetupAnywhere) != 0) {
    wr16(Rank(), 40);
    wr16(cedar_wram(kWrRankDelayCount), 5400);
    wr16(cedar_wram(kWrRankIntervalCount), 900);
    return;
  }
  wr16(cedar_wram(kWrRankDelayCount), W(kWrRankFirstDelay));
  wr16(cedar_wram(kWrRankIntervalCount), W(kWrRankInterval));
  int32_t r;
  // A player who already had a rank starts 8 below the stored one, with 0 as the floor. The first
  // time, the start value comes from the settings, with a separate one when kPlSecondRank is set.
  if (rd8(p + kPlRankGiven) != 0) {
    const int32_t own = int16_t(rd16(p + kPlRank));
    r = own < kRankStep ? 0 : own - kRankStep;
  } else {
    wr8(p + kPlRankGiven, 1);
    r = W(rd8(p + kPlSecondRank) != 0 ? kWrRankStart2 : kWrRankStart);
  }
  wr16(p + kPlRank, uint32_t(r));
  wr16(Rank(), uint32_t(r));
}

void cedar_rank_timer_step() {
  switch (W(kWrRankState)) {
    case 0:
      wr16(cedar_wram(kWrRankDelayCount), W(kWrRankDelayCount) - 1u);
      if (W(kWrRankDelayCount) == 0) {
        // The state must be 2 before RankStep(), which adds 2 to it when the rank passes the top.
        wr16(cedar_wram(kWrRankState), 2);
        RankStep();
      }
      break;
    case 2:
      wr16(cedar_wram(kWrRankIntervalCount), W(kWrRankIntervalCount) - 1u);
      if (W(kWrRankIntervalCount) == 0) {
        wr16(cedar_wram(kWrRankIntervalCount), W(kWrRankInterval));
        RankStep();
      }
      break;
    default:
      break;
  }
}

void cedar_extra_life_check() {
  if (rd8(cedar_wram(kWrInGame)) == 0 || rd8(cedar_game_record(kGrLifeLost)) != 0) return;
  const uint32_t p = cedar_player();
  const uint16_t s = uint16_t(rd8(p + kPlScore) << 8 | rd8(p + kPlScore + 1));
  if (s >= kNoMoreLives) return;
  // States are stored as 0, 2 and 4, so halving gives the table index.
  const uint32_t state = rd16(p + kPlExtraState) / 2;
  if (state >= uint32_t(kCedarExtraLifeStates)) {
    DebugPrint("cedar_extra_life_check: extra-life state %u is outside the table; nothing is done\n",
               unsigned(rd16(p + kPlExtraState)));
    return;
  }
  cedar_extra_life_states[state]();
}

void cedar_extra_life_first() {
  if (!Reached()) return;
  SetThreshold(EntryWord(1));
  SetState(2);
}

void cedar_extra_life_second() {
  if (!Reached()) return;
  // The second threshold is a fixed setting, but from here on the step is added to the last one:
  // 0x0020 with a step of 0x0015 gives 0x0035.
  SetThreshold(cedar_bcd_add4(Threshold(), EntryWord(2)));
  SetState(4);
}

void cedar_extra_life_every() {
  // A step of 0 means no further lives. It is tested first because Reached() itself grants the
  // life, and an unchanged threshold would grant one on each check.
  if (EntryWord(2) == 0 || !Reached()) return;
  SetThreshold(cedar_bcd_add4(Threshold(), EntryWord(2)));
}
