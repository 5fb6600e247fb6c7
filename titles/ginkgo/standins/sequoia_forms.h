// Stand-in: the record entries that GINKGO II gives GINKGO's forms of run
// as SEQUOIA's until then (standins/sequoia_forms.cpp lists them).
#pragma once

#include "titles/sequoia/record_values.h"

// SEQUOIA's record, whose entries GINKGO's record changes where GINKGO's
// forms are built.
inline constexpr SequoiaModuleRecord kGinkgoSequoiaForms = kSequoiaRecordValues;
