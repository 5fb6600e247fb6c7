// birch_bot: a test module, BIRCH played by a player of ours
// (bot_player.h), who reads the game's state each frame and sets the live
// pad as a person would.
#include "platform/module.h"
#include "titles/birch/tests/bot_player.h"

const pf::ModuleInfo pf::kModuleInfo = {"birch_bot", birchtest::BotPlayedMain};
