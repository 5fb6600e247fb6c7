/*
 * Moves the option record's fields to and from the card image through one table used in both
 * directions. Working copies pass through the record on the way: they are stored into it before it
 * is copied out, and loaded from it after it is filled.
 */
#include "titles/sequoia/text/card_image.h"

#include <cstring>

#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/score_display.h"

uint8_t sequoia_card_image[kCardImageBytes];

namespace {

// The state byte opens the record in every layout.
constexpr uint16_t kStateByte = 0;

// The member pointer selects an offset in the module's record, so one table serves every layout.
struct Field {
  uint16_t SequoiaOptionRecord::*field;
  uint16_t bytes;
};
constexpr Field kFields[] = {
    {&SequoiaOptionRecord::screen_offset_x, 2}, {&SequoiaOptionRecord::screen_offset_y, 2},
    {&SequoiaOptionRecord::game_flags, 1},      {&SequoiaOptionRecord::setting, 1},
    {&SequoiaOptionRecord::unlock, 1},          {&SequoiaOptionRecord::remix, 1},
    {&SequoiaOptionRecord::free_play, 1},       {&SequoiaOptionRecord::best_stage, 1},
    {&SequoiaOptionRecord::ranking, kRankingBytes}, {&SequoiaOptionRecord::key_config, 16},
    {&SequoiaOptionRecord::extras, 3},
};

uint8_t* Image(uint16_t offset) { return sequoia_card_image + kCardHeaderBytes + offset; }

}  // namespace

void sequoia_card_image_sync(int32_t direction) {
  const uint16_t mode = kSequoiaModule.option.screen_mode;
  if (direction == 1) {
    // Without this store the image would get the record's older flags and ranking.
    sequoia_options_store();
    *Image(kStateByte) = sequoia_option_record[kStateByte];
    for (const Field& f : kFields) std::memcpy(Image(kSequoiaModule.option.*f.field), sequoia_option(f.field), f.bytes);
    *Image(mode) = sequoia_saved_screen_mode;
    return;
  }
  // Any direction other than 1 lands here.
  sequoia_option_record[kStateByte] = *Image(kStateByte);
  for (const Field& f : kFields) std::memcpy(sequoia_option(f.field), Image(kSequoiaModule.option.*f.field), f.bytes);
  sequoia_saved_screen_mode = *Image(mode);
  // Has to follow the copies, since it reads the record they fill.
  sequoia_options_load();
  sequoia_top_score_show();
}
