// birch_foes: a test module, BIRCH with a watcher that stands an enemy
// beside the first player or keeps pool A full (foes.cpp).
#include "platform/module.h"
#include "titles/birch/tests/foes.h"

const pf::ModuleInfo pf::kModuleInfo = {"birch_foes", birch_foes_main};
