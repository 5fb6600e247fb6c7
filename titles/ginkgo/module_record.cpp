// GINKGO's module record, from its values over SEQUOIA's program.
#include "titles/ginkgo/record_values.h"

const SequoiaModuleRecord kSequoiaModule = kGinkgoRecordValues;
