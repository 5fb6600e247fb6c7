#include "shell/sound.h"

// Minimal form until the sound facade is built.
namespace {
float g_bgm_factor = 1.0f;
float g_se_factor = 1.0f;
}  // namespace

void SetBgmVolumeFactor(float f) { g_bgm_factor = f; }
void SetSeVolumeFactor(float f) { g_se_factor = f; }
float GetBgmVolumeFactor() { return g_bgm_factor; }
float GetSeVolumeFactor() { return g_se_factor; }
