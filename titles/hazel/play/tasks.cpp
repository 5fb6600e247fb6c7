#include "titles/hazel/play/tasks.h"

#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/play/helpers.h"

void hazel_title_draw(int32_t) {
  hazel_text_box_draw(hazel_program::kTitleBox);
  hazel_text_box_draw(hazel_program::kScoreBox);
}
