// The linked match's players of damson_net and damson_net_normal: with
// ms0:/PLAY.TXT ("C0 V0 C1 V1 [speed N] [start]": both sides' characters
// and versions, side 0 first; "start": the host presses START on the
// result screen once its picture is taken) a console plays its own side's pad from what the
// match shows, once a presented frame, in place of its pad script: it picks
// its character on the link select's page of its version (taking back a
// pick its pad script made), the host starts the match from the options (at
// the speed option's position N when named), and in each round both sides
// fire shots at the same
// frame, run their command moves, throw, hold and mash, and the round's
// winner (sides 0, 1, 0 in turn) knocks the other out. Each console works
// out both sides' pads from the state both share and feeds in only its
// own, so the two play the same course however the machine's load delays
// their frames; it leaves the pad alone while a shell screen is open. It
// prints the course ("net play: ..." lines, the same on
// both consoles) from the frame's state. With the environment variable
// DAMSON_NET_SHOTS naming a folder, it writes the pictures of the course's
// moments there as PNG files ("shot_NN.png", in order; "shots.txt" names
// each).
#pragma once

// Starts the players when ms0:/PLAY.TXT is there.
void net_player_start();
