// aspen_link: the linked match's flow on one console, both pads played by
// the module (titles/damson/tests/link_round.h), with aspen's record and
// configuration.
#include "platform/module.h"
#include "titles/damson/tests/link_round.h"

const pf::ModuleInfo pf::kModuleInfo = {"aspen_link", damson_link_main};
