// GINKGO's module record, from its values over SEQUOIA's program. Its
// settings block, of SEQUOIA's program's shape, lies in GINKGO's row of the
// shell's record area.
#include "titles/ginkgo/record_values.h"
#include "titles/sequoia/adapters/title_classes.h"

static_assert(sizeof(SequoiaSettingsBlock) <= kRecordAreaGinkgo.size);

const SequoiaModuleRecord kSequoiaModule = kGinkgoRecordValues;
