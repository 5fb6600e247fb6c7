// LARCH's constant data, made by tools/larch_data at build time
// (titles/larch/data/README.md).
#include "titles/larch/data/tables.h"

#include "larch_tables.inc"
