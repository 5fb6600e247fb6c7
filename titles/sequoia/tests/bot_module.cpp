// sequoia_bot: SEQUOIA played by the player of ours (bot_player.h).
#include "platform/module.h"
#include "titles/sequoia/tests/bot_player.h"

namespace {

int BotMain(int argc, char* argv[]) { return sequoia_bot_main(argc, argv, 0); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"sequoia_bot", BotMain};
