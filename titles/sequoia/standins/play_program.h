// Stand-in until SEQUOIA III (the attract and stage flow, the play task and
// the play start): the attract chain with its steps and timings and a caption where the
// demo plays, a play start that puts the starting craft on the screen and
// lets it fly, and the energy warning's task. Each keeps the contract the
// front end relies on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The player's 40-byte start image (its craft on the deck) into its record.
void sequoia_player_start_image(int32_t player, SequoiaPlayer& record);

// ---- Task routines ----------------------------------------------------------------------------

void sequoia_attract_init();
void sequoia_attract_title();
void sequoia_attract_demo();
void sequoia_attract_demo_end();
void sequoia_attract_title_scroll();
void sequoia_blink_task();
void sequoia_layers_on();
void sequoia_ranking_text();
// The title scroll's script of layer B positions, frame by frame.
void sequoia_event_list_step();
// The stand-in play: the demo's caption and its scroll for the demo's
// length, then the demo's end.
void sequoia_demo_play();
void sequoia_play_start();
void sequoia_warning_task();

// The stand-in demo's length in frames.
inline constexpr int32_t kDemoFrames = 1200;
