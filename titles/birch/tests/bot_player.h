// BIRCH played by a player of ours: a pad source for BIRCH's test modules
// (bot_player.cpp says what he does, what ms0:/BOT.TXT sets and what he
// prints). With --input the host plays the script instead.
#pragma once

#include <string>

namespace birchtest {

// Reads ms0:/BOT.TXT and ms0:/THEN.TXT, before the module runs; he plays
// when BOT.TXT is there, or always with `without_settings`.
void BotStart(bool without_settings);
// The settings he takes when the stick has no ms0:/BOT.TXT (a benchmark's).
void BotDefaultSettings(const std::string& text);
// At each vertical blank, before the host takes the pad's sample.
void BotStep();
// BIRCH played by him from its start: the main of birch_bot and of the
// benchmark's whole game.
int BotPlayedMain(int argc, char* argv[]);
// The module played by him (BotStart first): at each vertical blank,
// `watch` (when given), then his step.
int RunPlayed(int argc, char* argv[], void (*watch)(), bool without_settings = true);

}  // namespace birchtest
