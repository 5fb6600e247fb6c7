// ginkgo_driven: the ginkgo module in the driven form of SEQUOIA's
// program's tests (titles/sequoia/tests/driven_form.h): the stage select
// offered, the pause menu reached by L and R, the screen mode of
// SEQUOIA_SCREEN_MODE.
#include "platform/module.h"
#include "titles/ginkgo/record_values.h"
#include "titles/ginkgo/system/main_loop.h"
#include "titles/sequoia/tests/driven_form.h"

namespace {

void DrivenFrameUpdate() {
  sequoia_driven_pass();
  ginkgo_frame_update();
}

}  // namespace

const SequoiaModuleRecord kSequoiaModule = GinkgoRecordWithFrameUpdate(DrivenFrameUpdate);

const pf::ModuleInfo pf::kModuleInfo = {"ginkgo_driven", ginkgo_main};
