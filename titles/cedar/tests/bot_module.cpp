// cedar_bot: a test module, CEDAR played by a player of ours
// (bot_player.h), who reads work RAM each frame and sets the live pad as a
// person would.
#include "platform/module.h"
#include "titles/cedar/tests/bot_player.h"

const pf::ModuleInfo pf::kModuleInfo = {"cedar_bot", cedartest::BotPlayedMain};
