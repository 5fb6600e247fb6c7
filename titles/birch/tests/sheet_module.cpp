// birch_sheet: BIRCH with the contact sheet's watcher (sheet_scene.h).
#include "platform/module.h"
#include "titles/birch/tests/sheet_scene.h"

const pf::ModuleInfo pf::kModuleInfo = {"birch_sheet", birch_sheet_main};
