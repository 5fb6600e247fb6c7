// The test player's settings from ms0:/BOT.TXT (bot_player.cpp), one a
// line, each checked as outside input: a line with an unknown word, a
// number that is not plain digits, a value out of its range or words left
// over is refused (the settings stay as they were) with the reason, which
// the player prints.
//   keep_lives_from S     from stage S (0-9) on, the lives stay as they
//                         were when he first stood in play there
//   stop_after_game F     end the run F frames (0-1000000) after the game
//                         ends
//   start_at_stage S [A]  the game's first stage is S (0, 1, 3, 5, 7 or 9:
//                         the stages the game's order plays and the boss's
//                         arena) in its area A (0-2; 0 unless given), as
//                         the driver's stage step starts it
//   start_mode M          with start_at_stage, his mode there is M (0-6;
//                         6 opens the final stage after the second lap)
//   start_lap L           with start_at_stage, L laps (0 or 1) are done
//   start_score P         with start_at_stage, his score there is P
//                         (0-9999999 points: those of the stages before)
//   start_cleared         with start_at_stage, that stage is cleared as
//                         soon as he stands in play there (the game at
//                         its end: after stage 7, the lap's end)
//   report_every F        every F frames (0-1000000; 0: never) of play
//                         print where he stands
//   unstruck              nothing of the enemies strikes him (the
//                         driver's guard; the stage's timer still ends
//                         his lives)
//   press_on              he walks right jumping and firing in the air, as
//                         bot_play.h's CedarBotPressOn chooses
//   watch                 every frame of play print the driver's
//                         "guardian" and "items" lines (driven_guardian.h,
//                         driven_items.h)
// Empty lines are passed over.
#pragma once

#include <string>

namespace cedartest {

struct CedarBotConfig {
  int keep_lives_from = -1;
  int stop_after_game = -1;
  int start_stage = -1, start_area = 0, start_mode = -1, start_lap = -1, start_score = -1;
  int report_every = 0;
  bool unstruck = false, press_on = false, watch = false, start_cleared = false;
};

// Takes one line of BOT.TXT into `config`: nullptr, or why it was refused.
const char* CedarBotConfigLine(const std::string& line, CedarBotConfig& config);

}  // namespace cedartest
