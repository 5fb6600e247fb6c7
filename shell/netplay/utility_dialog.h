// The system utility dialogs a frame steps: save data, network
// configuration, game sharing, messages.
//
// STAND-IN until the utility dialog drivers are built: of the dialogs only
// the savedata dialog has a step.
#pragma once

#include <cstdint>

// Kind 2 is the savedata dialog.
inline constexpr int32_t kUtilityDialogSavedata = 2;
// Runs the step of the active dialog; the frame finishes call it after the
// vertical blank.
void RunUtilityDialogStep();
// Makes the kind the active dialog when none is; ignored otherwise.
void RequestUtilityDialog(int32_t kind);
void ClearUtilityDialog();
// The active dialog kind, 0 when none.
int32_t GetUtilityDialogKind();
