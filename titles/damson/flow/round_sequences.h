// The sequences the flow runs around a fight, once a frame each, by the
// flow's counters (step2 the flow's step, raised to leave; step3 the
// sequence's step, step4 a nested one; timer3 and timer4 their timers):
// the round start (until the round call lets the fight begin) and the
// round-over sequences of normal and bonus stages (the time-over and draw
// banners, the winner's notice, the tally lines, the final round's banner).
#pragma once

#include <cstdint>

#include "titles/damson/system/game_data.h"

// The round start: the stage's music, the fade-in and the round-start
// flags; the flow moves on once the round call clears flow_hold.
void flow_step_run_next();
// The round-over sequence of the round just decided.
void round_intro_step();

// The wireless link record: words the link code reads; word 7 is the
// round-end mark, which the link code clears once it has taken it.
struct NetLinkRecord {
  uint16_t words[8];
};
extern NetLinkRecord net_link_record;
void net_round_mark();

// The banners' texts (their own entries from 120; the final round's caption
// from 211).
extern const RunText kTimeOverBanner;
extern const RunText kDoubleKnockOutBanner;
extern const RunText kTimeOverDrawBanner;
extern const RunText kFinalRoundBanner;
extern const RunText kFinalRoundCaption;
