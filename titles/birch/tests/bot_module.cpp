// birch_bot: a test module, BIRCH played by a player of ours
// (bot_player.h), who reads the game's state each frame and sets the live
// pad as a person would.
#include "platform/module.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/watched_module.h"

namespace {

int32_t OnVblank(int32_t, void*) {
  birchtest::BotStep();
  return 0;
}

int BotMain(int argc, char* argv[]) {
  birchtest::BotStart(true);
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_bot", BotMain};
