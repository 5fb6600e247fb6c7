#include "titles/sequoia/tests/object_fill.h"

#include <cstring>

#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

uint8_t g_turn = 0;

// A live record from the template at (x, y), playing its start script.
void Spawn(SequoiaObject* r, const SequoiaTemplate& tpl, uint8_t x, uint8_t y) {
  sequoia_obj_from_template(r, tpl);
  r->x = x;
  r->y = y;
}

}  // namespace

void sequoia_fill_objects() {
  if (sequoia_demo_running == 0 || sequoia_playing != 0) return;
  const SequoiaObjectData& d = sequoia_object_data();
  const SequoiaTemplate* singles[] = {d.target_a, d.target_b, d.target_shot_only, d.special_item,
                                      sequoia_item_templates[1], sequoia_item_templates[5]};
  ++g_turn;
  for (int32_t i = 0; i < 16; ++i) {
    SequoiaObject* r = sequoia_obj_record(kEnemyShots + i);
    if (r->kind == kKindFree) {
      Spawn(r, *d.shot, uint8_t(24 + 13 * i), uint8_t(200 - 8 * (i & 3)));
      sequoia_obj_cur_script[kEnemyShots + i] = sequoia_script_ref(d.shot_sets[1][(g_turn + 3 * i) & 31]);
    }
  }
  for (int32_t i = 0; i < 16 + kSecondPoolSize; ++i) {
    const int32_t n = i < 16 ? kGeneral + i : kSecondPool + i - 16;
    SequoiaObject* r = sequoia_obj_record(n);
    if (r->kind == kKindFree) Spawn(r, *singles[(i + g_turn) % 6], uint8_t(16 + (i * 37 + g_turn) % 208), 250);
  }
  for (int32_t area = 1; area <= 3; ++area) {
    SequoiaObject* anchor = sequoia_big_anchor(area);
    bool free = true;
    for (int32_t g = 0; g < 4; ++g) free = free && (anchor - kAnchorOffset + 4 * g)->kind == kKindFree;
    if (free) Spawn(anchor, *d.formations[(area + g_turn) & 3], uint8_t(40 + 64 * (area - 1)), 250);
  }
}

void sequoia_object_sheet() {
  // The items (two frames each), the targets and the special item (four
  // each), the small enemy, the bonus tokens, the blasts and the shots: a
  // row each, 20 pixels apart.
  struct Row {
    uint8_t first, frames, step;
  };
  constexpr Row kRows[] = {{0x00, 10, 2}, {0x01, 10, 2}, {0x20, 4, 1}, {0x24, 4, 1}, {0x28, 4, 1},
                           {0x2C, 4, 1},  {0x30, 4, 1},  {0x34, 4, 1}, {0x18, 8, 1}, {0x38, 8, 1}};
  sequoia_task_kill(0);
  sequoia_task_kill(3);
  sequoia_obj_clear_all();
  std::memset(sequoia_text_map, kBlank, kTextCells);
  std::memset(sequoia_text_map + kTextCells, 0, kTextCells);
  int32_t n = 0;
  for (int32_t row = 0; row < int32_t(sizeof kRows / sizeof kRows[0]); ++row) {
    for (int32_t k = 0; k < kRows[row].frames && n < kObjectRecords - 1; ++k, ++n) {
      SequoiaObject* r = sequoia_obj_record(n);
      r->code = uint8_t(kRows[row].first + kRows[row].step * k);
      r->attr = 0x40;
      r->x = uint8_t(24 + 20 * k);
      r->y = uint8_t(216 - 20 * row);
    }
  }
}
