// Minimal form until the save controller is built (see save_controller.h).
#include "shell/save_controller.h"

namespace {
StaticSingletonUser<CSaveController> g_save_controller_user;
}  // namespace

void CSaveController::LoadImage(uint8_t*) {}

void CSaveController::BuildImage() {}
