// CEDAR played by a player of ours: the pad source of the test module
// cedar_bot (bot_player.cpp says what he does, what ms0:/BOT.TXT sets and
// what he prints). With --input the host plays the script instead.
#pragma once

namespace cedartest {

// Reads ms0:/BOT.TXT before the module runs.
void BotStart();
// At each vertical blank, before the host takes the pad's sample.
void BotStep();
// CEDAR played by him from its start: the main of cedar_bot.
int BotPlayedMain(int argc, char* argv[]);

}  // namespace cedartest
