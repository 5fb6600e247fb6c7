// ginkgo_bot: the ginkgo module played by SEQUOIA's program's player of
// ours (titles/sequoia/tests/bot_player.h) under GINKGO's record.
#include "platform/module.h"
#include "titles/ginkgo/system/main_loop.h"
#include "titles/sequoia/tests/bot_player.h"

namespace {

int BotMain(int argc, char* argv[]) { return sequoia_bot_main(argc, argv, 0, ginkgo_main); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"ginkgo_bot", BotMain};
