// birch_bot: a test module, BIRCH played by a player of ours
// (bot_player.h), who reads the game's state each frame and sets the live
// pad as a person would.
#include "platform/module.h"
#include "titles/birch/tests/bot_player.h"

namespace {

int BotMain(int argc, char* argv[]) { return birchtest::RunPlayed(argc, argv, nullptr); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_bot", BotMain};
