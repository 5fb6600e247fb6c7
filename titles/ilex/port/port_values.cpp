/*
 * Defines the port's shared globals and views the shell's title settings block as this title's own
 * layout.
 */
#include "titles/ilex/port/port_values.h"

#include "shell/title/title_settings.h"
#include "titles/ilex/adapters/settings_block.h"

IlexPort ilex_port;
IlexAttractPort ilex_attract;
IlexOptionRecord ilex_options;

IlexSettingsBlock* ilex_settings_block() { return reinterpret_cast<IlexSettingsBlock*>(GetTitleSettingsBlock()); }

const uint8_t* ilex_key_configuration(int32_t player) {
  IlexSettingsBlock* b = ilex_settings_block();
  // Null, for another player number or a missing block, leaves ilex_merge_inputs with directions
  // only.
  return b != nullptr && (player == 0 || player == 1) ? b->keys[player] : nullptr;
}

void ilex_port_reset_for_tests() {
  ilex_port = IlexPort{};
  ilex_attract = IlexAttractPort{};
  ilex_options = IlexOptionRecord{};
}
