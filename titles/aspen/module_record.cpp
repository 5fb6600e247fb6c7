// The aspen module's record, apart from its configuration so that the tests'
// modules of aspen carry the same program.
#include "titles/aspen/aspen_record.h"

const DamsonModuleRecord kModuleRecord = kAspenRecord;
