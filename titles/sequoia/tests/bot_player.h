// The player of ours (bot_player.cpp): SEQUOIA's main with him at the pad,
// his energy kept from stage position `keep_from` on (1-10; 0: as
// ms0:/BOT.TXT says, or never).
#pragma once

int sequoia_bot_main(int argc, char* argv[], int keep_from);
