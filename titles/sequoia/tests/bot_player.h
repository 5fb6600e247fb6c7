// The player of ours (bot_player.cpp): the module's main (SEQUOIA's unless
// another is given) with him at the pad, his energy kept from stage
// position `keep_from` on (1 to the last; 0: as ms0:/BOT.TXT says, or
// never).
#pragma once

int sequoia_bot_main(int argc, char* argv[], int keep_from, int (*game_main)(int, char**) = nullptr);
