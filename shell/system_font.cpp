// Minimal form until the system font is built (see system_font.h).
#include "shell/system_font.h"

namespace {
StaticSingletonUser<CSystemFont> g_system_font_user;
}  // namespace

void CSystemFont::Shutdown() {}
