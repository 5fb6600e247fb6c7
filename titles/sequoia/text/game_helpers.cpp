/*
 * Holds state and small services that the game's routines call. The latches change through a
 * shadow copy, and sound codes go through a gate to the module's driver. Aiming and difficulty
 * turn positions and option flags into table lookups, while the two resets put the shared stage,
 * text and object state back to its start.
 */
#include "titles/sequoia/text/game_helpers.h"

#include <cstring>

#include "shell/title/title_settings.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/text_layer.h"

uint8_t sequoia_ctrl_out = 0, sequoia_ctrl_out_shadow = 0;
uint8_t sequoia_layer_enable = 0, sequoia_layer_enable_shadow = 0;

const int16_t sequoia_difficulty_table[16][4] = {
    {-4, 0, 8, 60},   {-3, 16, 8, 60},   {-2, 32, 8, 60},   {-2, 48, 8, 60},   {-1, 64, 8, 60},  {-1, 80, 8, 70},
    {0, 96, 8, 70},   {0, 112, 8, 70},   {0, 128, 9, 80},   {1, 144, 10, 80},  {1, 160, 11, 90}, {2, 176, 12, 90},
    {2, 192, 13, 100}, {3, 208, 14, 100}, {4, 224, 15, 100}, {5, 240, 16, 100},
};

namespace {

// Octant rows of the direction table (the first five of eight bytes).
constexpr uint8_t kDirections[8][5] = {
    {0, 1, 2, 3, 4},     {8, 7, 6, 5, 4},     {8, 9, 10, 11, 12},  {16, 15, 14, 13, 12},
    {0, 31, 30, 29, 28}, {24, 25, 26, 27, 28}, {24, 23, 22, 21, 20}, {16, 17, 18, 19, 20},
};

// kLayersReset is the sprite and layer B bits, so the text layer stays off after a reset until its
// bit is set.
constexpr uint8_t kOutBoot = 0xE0, kOutOn = 0x80;
constexpr uint8_t kLayersReset = 0x50;
constexpr int32_t kStageTask = 3, kWarningTask = 7;

}  // namespace

namespace {

// A latch's shadow takes the change, and the latch the shadow.
void Latch(uint8_t& latch, uint8_t& shadow, uint8_t set, uint8_t clear) {
  // Clear is applied after set, and bits named in neither keep their value.
  shadow = uint8_t((shadow | set) & ~clear);
  latch = shadow;
}

}  // namespace

void sequoia_ctrl_flags_set(uint8_t bits) { Latch(sequoia_ctrl_out, sequoia_ctrl_out_shadow, bits, 0); }
void sequoia_ctrl_flags_clear(uint8_t bits) { Latch(sequoia_ctrl_out, sequoia_ctrl_out_shadow, 0, bits); }
void sequoia_layer_enable_set(uint8_t bits) { Latch(sequoia_layer_enable, sequoia_layer_enable_shadow, bits, 0); }
void sequoia_layer_enable_clear(uint8_t bits) { Latch(sequoia_layer_enable, sequoia_layer_enable_shadow, 0, bits); }

// The layers go off before the maps and objects are wiped and come on again last. Codes and
// attributes need separate fills because blank text is kBlank with attribute 0.
void sequoia_ctrl_reset() {
  sequoia_ctrl_flags_clear(kOutBoot);
  sequoia_layer_enable_clear(kLayersAll);
  std::memset(sequoia_text_map, kBlank, kTextCells);
  std::memset(sequoia_text_map + kTextCells, 0, kTextCells);
  sequoia_obj_area_clear();
  sequoia_stage_pos = 0;
  sequoia_side_x = 0;
  sequoia_ctrl_flags_set(kOutOn);
  sequoia_layer_enable_set(kLayersReset);
}

void sequoia_sound_code(int32_t code) { kSequoiaModule.sound_driver(code); }

void sequoia_sound_request(int32_t code) {
  // A code 0 stopped here also leaves the warning loop as it was.
  if (sequoia_playing == 0 && (sequoia_setting_byte & 0x80) == 0) return;
  if (code == 0) sequoia_warning_loop = 0;
  sequoia_sound_code(code);
}

// Goes past the gate, so it reaches the driver even when requests are held back, and it does not
// touch the warning loop.
void sequoia_sound_stop() { sequoia_sound_code(0); }

int32_t sequoia_dir_to_player(SequoiaObject* object, SequoiaPlayer** out) {
  SequoiaPlayer* p1 = sequoia_player1;
  SequoiaPlayer* p2 = sequoia_player2;
  SequoiaPlayer* target;
  if (p1->state == kPlayerAbsent) {
    target = p2;
  } else if (p2->state == kPlayerAbsent) {
    target = p1;
  } else {
    // The players' heights are compared with each other, not with the object's: 32 or more apart,
    // the larger y is the target.
    const int32_t d = int32_t(p1->y) - int32_t(p2->y);
    if (d <= -32 || d >= 32) target = d < 0 ? p2 : p1;
    else target = sequoia_player_choice != 0 ? p2 : p1;
  }
  const int16_t dx = int16_t(int32_t(target->x) - int32_t(object->x));
  const int16_t dy = int16_t(int32_t(target->y) - int32_t(object->y));
  // Rows 0, 3, 4 and 7 are for a larger or equal y distance, rows 1, 2, 5 and 6 for a larger x
  // distance. Each row runs from its axis to the diagonal, which is why the second row of a
  // quadrant counts the other way.
  int32_t octant = (dx < 0 ? 4 : 0) + (dy < 0 ? 2 : 0);
  const int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  int32_t major, minor;
  if (ay < ax) {
    major = ax, minor = ay;
    if (octant == 0 || octant == 4) ++octant;
  } else {
    major = ay, minor = ax;
    if (octant == 2 || octant == 6) ++octant;
  }
  // An eighth of the larger distance; at most 31, so 7m reaches 217. For distances 50 and 10, m =
  // 6 and 10 falls between 6 and 18: step 1.
  const uint32_t m = uint32_t(major & 255) / 8;
  const uint32_t v = uint32_t(minor & 255);
  // The multiples are bytes: 3m, 5m and 7m wrap at 256.
  int32_t step = 4;
  if (v <= m) step = 0;
  else if (v <= ((3 * m) & 255)) step = 1;
  else if (v <= ((5 * m) & 255)) step = 2;
  else if (v <= ((7 * m) & 255)) step = 3;
  const uint8_t direction = kDirections[octant][step];
  object->aim = direction;
  if (out) *out = target;
  return direction;
}

void sequoia_difficulty_load() {
  // Inverted, so flags ending in 15 select row 0 and those ending in 0 select row 15. The mask
  // keeps the index inside the table.
  const int32_t level = ~sequoia_game_options & 15;
  const int16_t* row = sequoia_difficulty_table[level];
  sequoia_difficulty_level = uint8_t(level);
  // Signed, because the first six rows hold negative values.
  sequoia_shot_limit = sequoia_shot_limit_base = int8_t(row[0]);
  sequoia_difficulty_offset = int8_t(row[0]);
  sequoia_difficulty_b = uint8_t(row[1]);
  sequoia_pool_limit = sequoia_pool_limit_base = uint8_t(row[2]);
  sequoia_difficulty_d = uint8_t(row[3]);
}

void sequoia_stage_reset() {
  sequoia_play_bytes[0] = 0;  // the play flag
  sequoia_stage_pos = 0;
  sequoia_ground_pos = 0;
  sequoia_stage_timer = 0;
  sequoia_side_x = 0;
  sequoia_stage = 0;
  sequoia_scroll_script_pos = 0;
  sequoia_scroll_script_timer = 0;
  sequoia_obj_area_clear();
  sequoia_task_kill(kStageTask);
  sequoia_text_clear_block(kTextBase + 6, 28, 7, 0);
  sequoia_text_clear_block(kTextBase + 18, 28, 12, 0);
  sequoia_event_flag = 0;
  sequoia_warning_state = 0;
  sequoia_task_kill(kWarningTask);
}

void sequoia_weapon_time_set(SequoiaPlayer* player) {
  const uint8_t least = kSequoiaModule.weapon_time;
  // Weapon 0 gets the module's time even when its own is longer.
  if (player->weapon_time < least || player->weapon == 0) player->weapon_time = least;
  // Comes last so that 80 replaces either result, longer times included.
  if (IsUnlockableOn(1)) player->weapon_time = 80;
}

// With a = 1 and b = 2 the first step sets the top bit and leaves nothing over: 128. When a is at
// least b, the remainder stays at b or above, every step sets its bit and the result is 255; b = 0
// is one such case.
uint8_t sequoia_div_u8(uint8_t a, uint8_t b) {
  uint32_t remainder = a;
  uint8_t quotient = 0;
  for (int32_t step = 0; step < 8; ++step) {
    remainder <<= 1;
    quotient = uint8_t(quotient << 1);
    if (remainder >= b) {
      remainder -= b;
      quotient |= 1;
    }
  }
  return quotient;
}
