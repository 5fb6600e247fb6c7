#include "titles/sequoia/tests/object_fill.h"

#include <cstring>

#include "portlayer/pad.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/input/pad_map.h"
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

void sequoia_fill_objects(bool in_game) {
  if (in_game ? sequoia_playing != 1 : (sequoia_demo_running == 0 || sequoia_playing != 0)) return;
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
  // The carriers and their craft (the fourth sheet's second half): the
  // craft's single frames in a last row, the carrier's hatch and the
  // bomber's frames as 2 x 2 blocks right of the four-frame rows.
  constexpr uint8_t kCraft[] = {0xE2, 0xE3, 0xE4, 0xC8, 0xE5, 0xE6, 0xE7, 0xEA, 0xEB, 0xEC, 0xED};
  for (int32_t k = 0; k < int32_t(sizeof kCraft) && n < kObjectRecords - 1; ++k, ++n) {
    SequoiaObject* r = sequoia_obj_record(n);
    r->code = kCraft[k], r->attr = 0xE5;
    r->x = uint8_t(12 + 20 * k), r->y = 16;
  }
  constexpr uint8_t kBlocks[] = {0x40, 0x42, 0x44, 0x46, 0xF0, 0xF2, 0xF4};
  for (int32_t b = 0; b < int32_t(sizeof kBlocks); ++b) {
    const int32_t bx = 112 + 40 * (b % 3), by = 176 - 40 * (b / 3);
    for (int32_t q = 0; q < 4 && n < kObjectRecords - 1; ++q, ++n) {
      SequoiaObject* r = sequoia_obj_record(n);
      r->code = uint8_t(kBlocks[b] + (q & 1) + 8 * (q >> 1));
      r->attr = b < 4 ? 0xEF : 0xE6;
      r->x = uint8_t(bx + 16 * (q & 1)), r->y = uint8_t(by - 16 * (q >> 1));
    }
  }
}

namespace {

// A row of sprites from the sheet's first half from record `n` on: the
// codes with their attribute at (x, y), 16 apart.
struct Piece {
  uint8_t code, attr;
  uint8_t x, y;
};

void Lay(int32_t& n, const Piece& piece) {
  if (n >= kObjectRecords - 1) return;
  SequoiaObject* r = sequoia_obj_record(n++);
  r->code = piece.code;
  r->attr = piece.attr;
  r->x = piece.x;
  r->y = piece.y;
}

// A block of w x h sprites from `code` (rows 8 codes apart) with its top
// row at (x, y).
void Block(int32_t& n, uint8_t code, uint8_t attr, int32_t w, int32_t h, int32_t x, int32_t y) {
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 0; c < w; ++c) Lay(n, {uint8_t(code + 8 * r + c), attr, uint8_t(x + 16 * c), uint8_t(y - 16 * r)});
}

}  // namespace

void sequoia_players_sheet() {
  sequoia_task_kill(0);
  sequoia_task_kill(3);
  sequoia_obj_clear_all();
  std::memset(sequoia_text_map, kBlank, kTextCells);
  std::memset(sequoia_text_map + kTextCells, 0, kTextCells);
  int32_t n = 0;
  constexpr uint8_t kP1 = 1, kShots = 9;
  // Row 1: the five banks, the craft firing level, and its shadow.
  for (int32_t b = 0; b < 5; ++b) Block(n, uint8_t(32 + 2 * b), kP1, 2, 1, 16 + 36 * b, 224);
  Block(n, 52, kP1, 2, 1, 16, 204);
  Block(n, 36, kP1, 2, 1, 56, 204);
  Block(n, 36, 14, 2, 1, 72, 186);
  // The deck and the take-off's wings.
  Block(n, 74, kP1, 2, 1, 112, 204);
  Block(n, 0x48, kP1, 2, 1, 148, 204);
  Block(n, 0x42, kP1, 2, 1, 184, 204);
  // The somersault's poses and its block.
  const uint8_t loop[8] = {0x02, 0x04, 0x06, 0x0A, 0x0C, 0x0E, 0x10, 0x12};
  for (int32_t k = 0; k < 5; ++k) Block(n, loop[k], kP1, 2, 1, 16 + 40 * k, 168);
  for (int32_t k = 5; k < 8; ++k) Block(n, loop[k], kP1, 2, 1, 16 + 40 * (k - 5), 148);
  Block(n, 0x44, kP1, 2, 2, 136, 156);
  Block(n, 0x4E, kP1, 2, 1, 184, 148);
  // The wing craft by bank and their explosion.
  for (int32_t b = 0; b < 5; ++b) Lay(n, {uint8_t(0x2A + b), kP1, uint8_t(16 + 20 * b), 120});
  for (int32_t f = 0; f < 8; ++f) Lay(n, {uint8_t(0xA8 + f), kP1, uint8_t(120 + 14 * f), 120});
  // The shots: normal, twin, three-way, heavy, spread, beams in their
  // colours, the sparks.
  const Piece shots[] = {{0x3F, kShots, 16, 96},  {0x94, kShots, 32, 96},  {0x90, kShots, 48, 96},
                         {0x91, kShots, 64, 96},  {0x92, kShots, 80, 96},  {0x93, kShots, 96, 96},
                         {0x95, kShots, 112, 96}, {0x9B, kShots, 128, 96}, {0x9A, kShots, 144, 96},
                         {0x96, kShots, 164, 104}, {0x9F, kShots, 164, 88}, {0x96, 7, 184, 104},
                         {0x9F, 7, 184, 88},      {0x96, 12, 204, 104},   {0x9F, 12, 204, 88},
                         {0x97, kShots, 16, 76},  {0x98, kShots, 32, 76}, {0x99, kShots, 48, 76}};
  for (const Piece& s : shots) Lay(n, s);
  // The shot-down blast's stages.
  const uint8_t blasts[4] = {0x52, 0x62, 0x74, 0x86};
  for (int32_t k = 0; k < 4; ++k) Block(n, blasts[k], 0, 2, 2, 72 + 36 * k, 80);
  // The stage change: its climb and its block.
  const uint8_t climb[4] = {0xE0, 0xE2, 0xE4, 0xE6};
  for (int32_t k = 0; k < 4; ++k) Block(n, climb[k], kP1, 2, 1, 16 + 36 * k, 40);
  Block(n, 0xC0, kP1, 3, 2, 160, 48);
}

namespace {

int g_game_frames = 0;

// Presses `word` (the pad word's bits) on the port's buffer, a pad there.
void PressOnPort(int32_t port, uint32_t word) {
  PadBuffer* b = pad_buffer(port);
  if (b == nullptr) return;
  b->status = 0;
  b->type = kPadDigital;
  b->buttons_high = uint8_t(b->buttons_high & ~(word >> 8));
  b->buttons_low = uint8_t(b->buttons_low & ~word);
}

}  // namespace

void sequoia_two_player_game(int32_t port) {
  if (sequoia_playing != 1) return;
  if (port == 0) {
    ++g_game_frames;
    sequoia_fill_objects(true);
    for (int32_t n = 0; n < 2; ++n) {
      SequoiaPlayer& p = sequoia_player(n);
      if (p.state == kPlayerAbsent) continue;
      p.weapon = 48;
      p.weapon_time = 255;
      p.energy = sequoia_energy_max;
    }
  }
  const bool join = port == 1 && sequoia_player(1).state == kPlayerAbsent && (g_game_frames & 15) < 4;
  PressOnPort(port, (join ? uint32_t(kPadStart) : 0u) | ((g_game_frames & 7) < 3 ? uint32_t(kPadCross) : 0u));
}
