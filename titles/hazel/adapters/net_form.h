// HAZEL's form of the shell's wireless play: held frames drawn by the port's
// frame finish alone (gpu_finish_frame_hazel), the notice's third choice
// sending control word 13, a quit request of the remote player leaving its
// link word at 12, the notice finished by the net step only for a lost
// link, the pause entry looking at the own console's player alone, and the
// debug score page stepping by 100, 10000 and 1000000.
#pragma once

#include "shell/title/title_config.h"

constexpr NetPlayForm HazelNetPlay() {
  NetPlayForm f = kHeldFrameNetPlay;
  f.notice_choice_words[0] = 10;
  f.notice_choice_words[1] = 12;
  f.notice_choice_words[2] = 13;
  f.quit_request_keeps_other_links = true;
  f.notice_finish_on_lost_link_only = true;
  f.pause_entry_own_player_only = true;
  f.debug_score_step_scale = 10;
  return f;
}
inline constexpr NetPlayForm kHazelNetPlay = HazelNetPlay();
