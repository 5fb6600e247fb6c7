/*
 * Overlays LARCH's record layout on the shell's title area without copying it.
 */
#include "titles/larch/adapters/settings_block.h"

#include "shell/save/save_buffers.h"

LarchSettingsBlock& larch_settings_block() {
  return *reinterpret_cast<LarchSettingsBlock*>(TitleArea() + kRecordAreaLarch.offset);
}
