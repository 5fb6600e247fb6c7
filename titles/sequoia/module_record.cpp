// SEQUOIA's module record: its data files, its option record's layout, its
// settings block's place (right after GINKGO's part of the record area),
// its constants and its own forms of the routines a module may replace.
#include "titles/sequoia/module_record.h"

#include "titles/sequoia/record_values.h"

const SequoiaModuleRecord kSequoiaModule = kSequoiaRecordValues;
