// STAND-IN until the utility dialog drivers are built (see utility_dialog.h).
#include "shell/netplay/utility_dialog.h"

#include "shell/save/memory_stick.h"

namespace {
int32_t g_dialog_kind = 0;
}  // namespace

void RunUtilityDialogStep() {
  if (g_dialog_kind == kUtilityDialogSavedata) SavedataStep();
}

void RequestUtilityDialog(int32_t kind) {
  if (g_dialog_kind == 0) g_dialog_kind = kind;
}

void ClearUtilityDialog() { g_dialog_kind = 0; }

int32_t GetUtilityDialogKind() { return g_dialog_kind; }
