// birch_knives: a test module, BIRCH with a watcher that brings the knife
// fighters and their boss to the first player (knives.cpp).
#include "platform/module.h"
#include "titles/birch/tests/knives.h"

const pf::ModuleInfo pf::kModuleInfo = {"birch_knives", birch_knives_main};
