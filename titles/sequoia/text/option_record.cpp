/*
 * Reads and writes the option record at the offsets the module gives, and exchanges the game's
 * working copies with it. Changes to a working copy reach the record only through the store.
 */
#include "titles/sequoia/text/option_record.h"

#include <cstring>

#include "platform/byte_order.h"
#include "titles/sequoia/system/game_work.h"

uint8_t sequoia_option_record[kOptionSlotBytes];

uint8_t sequoia_screen_mode() { return sequoia_option_byte(&SequoiaOptionRecord::screen_mode); }

// Two bytes, low one first, read as signed: FF FF gives -1.
int32_t sequoia_screen_offset_x() { return int16_t(pf::Le16(sequoia_option(&SequoiaOptionRecord::screen_offset_x))); }

int32_t sequoia_screen_offset_y() { return int16_t(pf::Le16(sequoia_option(&SequoiaOptionRecord::screen_offset_y))); }

// Both indexes are masked, so the result stays within the 16 key bytes: player 1, button 3 is byte
// 11. The reference lets a caller change the code.
uint8_t& sequoia_key_code(int32_t player, int32_t button) {
  return sequoia_option(&SequoiaOptionRecord::key_config)[(player & 1) * 8 + (button & 7)];
}

uint8_t sequoia_vibration_option() { return sequoia_option(&SequoiaOptionRecord::extras)[0]; }
uint8_t sequoia_music_volume() { return sequoia_option(&SequoiaOptionRecord::extras)[1]; }
uint8_t sequoia_effect_volume() { return sequoia_option(&SequoiaOptionRecord::extras)[2]; }

void sequoia_options_load() {
  sequoia_game_options = sequoia_option_byte(&SequoiaOptionRecord::game_flags);
  sequoia_setting_byte = sequoia_option_byte(&SequoiaOptionRecord::setting);
  std::memcpy(sequoia_ranking, sequoia_option(&SequoiaOptionRecord::ranking), kRankingBytes);
  // Reads the ranking just copied, so it must come second.
  std::memcpy(sequoia_top_score, sequoia_ranking, sizeof sequoia_top_score);
}

// The top score is not written back by itself; the ranking alone carries scores.
void sequoia_options_store() {
  sequoia_option_byte(&SequoiaOptionRecord::game_flags) = sequoia_game_options;
  sequoia_option_byte(&SequoiaOptionRecord::setting) = sequoia_setting_byte;
  std::memcpy(sequoia_option(&SequoiaOptionRecord::ranking), sequoia_ranking, kRankingBytes);
}
