// The event phase, the control events, the formation table and the
// speed-up ramp.
#include "titles/sequoia/play/stage_events.h"

#include <cstring>

#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/standins/play_program.h"
#include "titles/sequoia/system/game_work.h"

const uint8_t* sequoia_event_list = nullptr;
int32_t sequoia_event_list_bytes = 0;
int32_t sequoia_event_offset = 0;
uint16_t sequoia_stage_end_pos = 0;
uint8_t sequoia_ground_moved = 0;
uint8_t sequoia_ground_count = 0, sequoia_event_count = 0;
uint8_t sequoia_formation_count = 0;
uint16_t sequoia_weight_spawned = 0;
uint8_t sequoia_second_pass = 0;
uint8_t sequoia_formation_drop = 0;
int8_t sequoia_difficulty_offset = 0;

namespace {

constexpr int32_t kEntryBytes = 6;
constexpr int32_t kWarningTask = 7, kRampTask = 2;

// The values of the control events, in order of their ids.
constexpr int16_t kShotLimitIds[17] = {7, 17, 28, 84, 33, 85, 136, 56, 105, 65, 119, 146, 172, 159, 182, 233, 127};
constexpr int16_t kPoolSizeIds[13] = {8, 18, 29, 93, 134, 118, 161, 158, 181, 254, 225, 242, 34};
constexpr int16_t kDropIds[7] = {26, 88, 38, 169, 142, 77, 11};

template <size_t N>
int32_t Find(const int16_t (&ids)[N], int32_t id) {
  for (size_t i = 0; i < N; ++i)
    if (ids[i] == id) return int32_t(i);
  return -1;
}

// A tally in the module's width.
uint16_t Tally(int32_t v) { return kSequoiaModule.formation_tally_bits == 8 ? uint8_t(v) : uint16_t(v); }

void StageStep() {
  if (sequoia_scroll_mode == 0) {
    ++sequoia_stage_pos;
    sequoia_scroll_dy = -1;
  } else if (sequoia_scroll_mode != 2) {
    --sequoia_stage_pos;
    sequoia_scroll_dy = 1;
  }
}

void ShotLimitEvent() { sequoia_shot_limit_set(sequoia_shot_limit_of(sequoia_event_id)); }
void PoolSizeEvent() { sequoia_obj_pool_size_set(uint8_t(sequoia_pool_size_of(sequoia_event_id))); }
void DropEvent() { sequoia_formation_drop = uint8_t(sequoia_formation_drop_of(sequoia_event_id)); }
void SpeedUpEvent() {
  sequoia_task_start(kRampTask, sequoia_speed_up_ramp);
  for (int32_t p = 0; p < 2; ++p)
    if (sequoia_player(p).state == kPlayerDeck) sequoia_player(p).state = 16;
}

}  // namespace

int32_t sequoia_event_id = 0;

SequoiaRoutine sequoia_control_event(int32_t id) {
  if (sequoia_shot_limit_of(id) >= 0) return ShotLimitEvent;
  if (sequoia_pool_size_of(id) >= 0) return PoolSizeEvent;
  if (sequoia_formation_drop_of(id) >= 0) return DropEvent;
  switch (id) {
    case 2:
      return SpeedUpEvent;
    case 44:
      return sequoia_formation_reset;
    case 64:
      return sequoia_formation_rearm;
    default:
      return nullptr;
  }
}

uint16_t sequoia_ground_step(uint16_t pos) {
  const uint16_t low = uint16_t((pos & 0x0FFF) + 1);
  return uint16_t((pos & 0xF000) | (low > 0x0EFF ? 0 : low));
}

void sequoia_stage_events_step() {
  sequoia_ground_moved = 0;
  if (sequoia_ground_hold < 0xFF00) {
    if (sequoia_ground_hold != 0) {
      --sequoia_ground_hold;
    } else if (++sequoia_ground_count > sequoia_ground_divider) {
      sequoia_ground_count = 0;
      sequoia_ground_pos = sequoia_ground_step(sequoia_ground_pos);
      sequoia_ground_moved = 255;
    }
  }
  sequoia_scroll_dx = sequoia_scroll_dy = 0;
  if (sequoia_event_hold >= 0xFF00) return;
  if (sequoia_event_hold != 0) {
    --sequoia_event_hold;
    return;
  }
  if (++sequoia_event_count > sequoia_event_divider) {
    sequoia_event_count = 0;
    StageStep();
  }
  if (sequoia_scroll_mode != 0) return;
  if (sequoia_stage_pos == sequoia_stage_end_pos)
    for (int32_t p = 0; p < 2; ++p) {
      const uint8_t state = sequoia_player(p).state;
      if (state == kPlayerPlaying || state == kPlayerSpecial) sequoia_vibration_start(8, p);
    }
  // The list has no end mark: reading stops at its end.
  if (sequoia_event_list == nullptr || sequoia_event_offset + kEntryBytes > sequoia_event_list_bytes) return;
  const uint8_t* e = sequoia_event_list + sequoia_event_offset;
  const uint8_t clock_low = uint8_t(sequoia_stage_pos), clock_high = uint8_t(sequoia_stage_pos >> 8);
  if (clock_high != e[1] || clock_low < e[0]) return;
  sequoia_event_offset += kEntryBytes;
  const int32_t id = e[2] | e[3] << 8;
  const SequoiaProgramTables& t = sequoia_tables();
  sequoia_event_id = id;
  if (id < t.stage_event_count) t.stage_events[id]();
}

int32_t sequoia_shot_limit_of(int32_t id) { return Find(kShotLimitIds, id); }
int32_t sequoia_pool_size_of(int32_t id) {
  const int32_t i = Find(kPoolSizeIds, id);
  return i < 0 ? -1 : 4 + i;
}
int32_t sequoia_formation_drop_of(int32_t id) {
  const int32_t i = Find(kDropIds, id);
  return i < 0 ? -1 : 241 + i;
}

void sequoia_shot_limit_set(int32_t n) {
  const int32_t v = n + sequoia_difficulty_offset;
  sequoia_shot_limit = int8_t(v < 0 ? 0 : v > 16 ? 16 : v);
}

bool sequoia_formation_register(const SequoiaTemplate& tpl, SequoiaObject* record) {
  int32_t index = 0;
  if (sequoia_second_pass) {
    index = sequoia_formation_count + 1;
    sequoia_formation_count = uint8_t(index);
    // Entries past the table read as 0.
    if (index >= kFormationEntries || sequoia_formation_table[index] == 0) return false;
  } else {
    index = ++sequoia_formation_count;
  }
  sequoia_obj_from_template(record, tpl);
  if (index >= kFormationEntries) {
    record->formation = 0;  // past the table: spawned uncounted
    return true;
  }
  record->formation = uint8_t(index);
  sequoia_formation_table[index] = record->hp;
  sequoia_weight_spawned = Tally(sequoia_weight_spawned + record->hp);
  return true;
}

void sequoia_formation_reset() {
  sequoia_formation_count = 0;
  sequoia_weight_spawned = sequoia_weight_destroyed = 0;
  sequoia_second_pass = 0;
  sequoia_side_on = 0;
  sequoia_scroll_mode = 0;
  const int32_t n = kSequoiaModule.formation_clear_bytes;
  std::memset(sequoia_formation_table, 0, size_t(n < kFormationEntries ? n : kFormationEntries));
}

void sequoia_formation_rearm() {
  const int32_t count = sequoia_formation_count < kFormationEntries ? sequoia_formation_count : kFormationEntries - 1;
  int32_t destroyed = 0;
  for (int32_t i = 1; i <= count; ++i) destroyed += sequoia_formation_table[i] == 0;
  int32_t front = 1, back = count;
  for (int32_t marked = 0; marked < (destroyed + 1) / 2; ++marked) {
    int32_t& cursor = (marked & 1) == 0 ? front : back;
    const int32_t step = (marked & 1) == 0 ? 1 : -1;
    while (sequoia_formation_table[cursor] != 0) cursor += step;
    sequoia_formation_table[cursor] = 255;
  }
  sequoia_task_start(kWarningTask, sequoia_warning_task);
  sequoia_formation_count = 0;
  sequoia_weight_spawned = sequoia_weight_destroyed = 0;
  sequoia_side_on = 0, sequoia_side_x = 0;
  sequoia_scroll_mode = 0;
  sequoia_second_pass = 1;
}

void sequoia_speed_up_ramp() {
  static constexpr uint8_t kDividers[4] = {5, 4, 3, 2};
  static constexpr int32_t kSleeps[4] = {192, 90, 32, 24};
  for (int32_t i = 0; i < 4; ++i) {
    sequoia_event_divider = kDividers[i];
    sequoia_task_sleep(kSleeps[i]);
  }
  sequoia_event_divider = 1;
  sequoia_task_end();
}
