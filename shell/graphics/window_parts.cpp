#include "shell/graphics/window_parts.h"

void CWindowTitle::Draw() {
  if (textures != nullptr && visible) ++draw_count;
}
