// sequoia_driven: the sequoia module in the driven form (driven_form.h).
#include "platform/module.h"
#include "titles/sequoia/record_values.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/tests/driven_form.h"

namespace {

void DrivenFrameUpdate() {
  sequoia_driven_pass();
  sequoia_frame_update();
}

}  // namespace

const SequoiaModuleRecord kSequoiaModule = SequoiaRecordWithFrameUpdate(DrivenFrameUpdate);

const pf::ModuleInfo pf::kModuleInfo = {"sequoia_driven", sequoia_main};
