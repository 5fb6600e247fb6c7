// damson_link: the module of link_round.h.
#include "platform/module.h"
#include "titles/damson/tests/link_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"damson_link", damson_link_main};
