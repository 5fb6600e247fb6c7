// The event phase with the side scroll, and the formation table.
#include "titles/sequoia/play/stage_events.h"

#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"

// Advances the ground, side and stage scroll by one step per call, each slowed by a hold and a
// divider, and fires the list entry that the stage clock has reached. A list has to be selected
// first, which also rewinds the read positions; without one the clock still moves but nothing
// fires. Spawned formation members are numbered through sequoia_formation_register, and their
// table entries decide who comes back after sequoia_formation_rearm has started the second pass.
const uint8_t* sequoia_event_list = nullptr;
int32_t sequoia_event_list_bytes = 0;
int32_t sequoia_event_offset = 0;
uint16_t sequoia_stage_end_pos = 0;
uint8_t sequoia_ground_moved = 0;
uint8_t sequoia_ground_count = 0, sequoia_event_count = 0;
const uint8_t* sequoia_side_list = nullptr;
uint8_t sequoia_side_count = 0;
int8_t sequoia_side_step = 0;
uint8_t sequoia_side_hold = 0;
int32_t sequoia_side_offset = 0;
uint8_t sequoia_formation_count = 0;
uint16_t sequoia_weight_spawned = 0;
uint8_t sequoia_second_pass = 0;
uint8_t sequoia_formation_drop = 0;
int32_t sequoia_event_id = 0;

namespace {

constexpr int32_t kEntryBytes = 6, kSideBytes = 3;
constexpr int32_t kWarningTask = 7;

void StageStep() {
  // Mode 0 runs the clock forward and mode 2 leaves it still; other modes run it backward. The
  // scroll delta has the opposite sign to the clock's step.
  if (sequoia_scroll_mode == 0) {
    ++sequoia_stage_pos;
    sequoia_scroll_dy = -1;
  } else if (sequoia_scroll_mode != 2) {
    --sequoia_stage_pos;
    sequoia_scroll_dy = 1;
  }
}

// One side step: the next entry when the last is used up (255 ends the
// side scroll); true while the entry holds the stage clock.
bool SideStep() {
  if (sequoia_side_count == 0) {
    const uint8_t* e = sequoia_side_list != nullptr ? sequoia_side_list + sequoia_side_offset : nullptr;
    if (e == nullptr || e[0] == 255) {
      // This rewinds the read position too, so turning the side scroll on again replays the list
      // from its first entry.
      sequoia_side_scroll_clear();
      sequoia_side_x = 0;
      sequoia_side_on = 0;
      return false;
    }
    // Entry {3, 2, 1} shifts the side position by 2 on three calls, with a scroll delta of -2, and
    // holds the stage clock on all three. An entry with count 0 shifts nothing but still takes one
    // call.
    sequoia_side_count = e[0];
    sequoia_side_step = int8_t(e[1]);
    sequoia_side_hold = e[2];
    sequoia_side_offset += kSideBytes;
  }
  if (sequoia_side_count > 0) {
    sequoia_scroll_dx = int8_t(-sequoia_side_step);
    sequoia_side_x = uint8_t(sequoia_side_x + sequoia_side_step);
    --sequoia_side_count;
  }
  return sequoia_side_hold != 0;
}

// The stage flags the formation reset and rearm clear.
void StageFlagsClear() {
  sequoia_clear_rate = 0;
  sequoia_side_on = 0;
  sequoia_scroll_mode = 0;
  sequoia_ship_armed = sequoia_ship_beaten = sequoia_enemies_flee = 0;
  sequoia_stage_end_latch = 0;
}

}  // namespace

uint16_t sequoia_tally(int32_t v) {
  // In the 8-bit width sums wrap: 250 + 10 gives 4.
  return kSequoiaModule.formation_tally_bits == 8 ? uint8_t(v) : uint16_t(v);
}

void sequoia_side_scroll_clear() {
  sequoia_side_count = 0;
  sequoia_side_step = 0;
  sequoia_side_hold = 0;
  sequoia_side_offset = 0;
}

const uint8_t* sequoia_shadow_rows_in_use = nullptr;

void sequoia_stage_lists_select(int32_t stage) {
  const SequoiaStageData& d = sequoia_stage_data();
  const bool known = stage >= 0 && stage < kSequoiaStageSlots;
  const SequoiaStageLists* s = known ? &d.stages[stage] : nullptr;
  sequoia_event_list = s != nullptr ? s->events : nullptr;
  sequoia_event_list_bytes = s != nullptr ? s->event_bytes : 0;
  sequoia_side_list = s != nullptr ? s->side : nullptr;
  sequoia_stage_end_pos = s != nullptr ? s->end_pos : 0;
  sequoia_shadow_rows_in_use = s != nullptr ? s->shadows : nullptr;
  sequoia_event_offset = 0;
  sequoia_side_scroll_clear();
}

void sequoia_demo_lists_select() {
  const SequoiaStageData& d = sequoia_stage_data();
  // Must come first: it clears all the lists, and would wipe the demo's if called after them.
  sequoia_stage_lists_select(-1);
  sequoia_event_list = d.demo_events;
  sequoia_event_list_bytes = d.demo_event_bytes;
  sequoia_shadow_rows_in_use = d.demo_shadows;
}

const uint8_t* sequoia_stage_shadows() { return sequoia_shadow_rows_in_use; }

uint16_t sequoia_ground_step(uint16_t pos) {
  const uint16_t low = uint16_t((pos & 0x0FFF) + 1);
  // The top four bits stay as they are while the rest wraps: 0x9EFF goes to 0x9000, not 0x9F00.
  return uint16_t((pos & 0xF000) | (low > 0x0EFF ? 0 : low));
}

void sequoia_stage_events_step() {
  sequoia_ground_moved = 0;
  // Holds from 0xFF00 up are not counted down and last until something writes the value; smaller
  // ones lose 1 per call.
  if (sequoia_ground_hold < 0xFF00) {
    if (sequoia_ground_hold != 0) {
      --sequoia_ground_hold;
    } else if (++sequoia_ground_count > sequoia_ground_divider) {
      // A divider of 0 steps the ground on every call, a divider of 2 on every third.
      sequoia_ground_count = 0;
      sequoia_ground_pos = sequoia_ground_step(sequoia_ground_pos);
      sequoia_ground_moved = 255;
    }
  }
  // Zeroed ahead of the hold tests, so a held clock leaves no old movement behind.
  sequoia_scroll_dx = sequoia_scroll_dy = 0;
  if (sequoia_event_hold >= 0xFF00) return;
  if (sequoia_event_hold != 0) {
    --sequoia_event_hold;
    return;
  }
  if (++sequoia_event_count > sequoia_event_divider) {
    sequoia_event_count = 0;
    // SideStep runs only while the side scroll is on, and an entry without a hold lets both
    // scrolls move in the same call.
    const bool hold = sequoia_side_on != 0 && SideStep();
    if (!hold) StageStep();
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
  // An entry at 0x1210 fires from 0x1210 to 0x12FF. Only the entry at the read position is looked
  // at, so two entries at one position fire on successive calls, and one whose high byte was
  // missed keeps back those after it.
  if (clock_high != e[1] || clock_low < e[0]) return;
  // Moved on before the routine runs, so a routine that selects another list keeps its rewound
  // position.
  sequoia_event_offset += kEntryBytes;
  const int32_t id = e[2] | e[3] << 8;
  const SequoiaProgramTables& t = sequoia_tables();
  sequoia_event_id = id;
  DebugPrint("sequoia: event %d at %04X\n", int(id), unsigned(e[0] | e[1] << 8));
  if (id < t.stage_event_count) t.stage_events[id]();
}

bool sequoia_formation_register(const SequoiaTemplate& tpl, SequoiaObject* record) {
  int32_t index = 0;
  if (sequoia_second_pass) {
    // Declined members still use up a number, which keeps the second pass's numbering in line with
    // the table. The record is left untouched for them.
    index = sequoia_formation_count + 1;
    sequoia_formation_count = uint8_t(index);
    // Entries past the table read as 0.
    if (index >= kFormationEntries || sequoia_formation_table[index] == 0) return false;
  } else {
    index = ++sequoia_formation_count;
  }
  // The template goes in first, because hp is read from it and the formation number is written
  // over it.
  sequoia_obj_from_template(record, tpl);
  if (index >= kFormationEntries) {
    record->formation = 0;  // past the table: spawned uncounted
    return true;
  }
  record->formation = uint8_t(index);
  sequoia_formation_table[index] = record->hp;
  sequoia_weight_spawned = sequoia_tally(sequoia_weight_spawned + record->hp);
  return true;
}

void sequoia_formation_reset() {
  sequoia_formation_count = 0;
  sequoia_weight_spawned = sequoia_weight_destroyed = 0;
  sequoia_second_pass = 0;
  StageFlagsClear();
  const int32_t n = kSequoiaModule.formation_clear_bytes;
  // The module sets how much is cleared, capped at the table's size.
  std::memset(sequoia_formation_table, 0, size_t(n < kFormationEntries ? n : kFormationEntries));
}

// Of six members with entries 2, 3 and 5 at 0, (3 + 1) / 2 = 2 are marked: 2 from the front, then
// 5 from the back. Entry 3 stays 0 and is declined in the second pass; members with a non-zero
// entry are accepted. The cursors need no bounds test, since there are never more marks than
// zeros.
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
  // The numbering restarts at 1 for the second pass, but unlike the reset the table is kept, as
  // its entries now steer the registration.
  sequoia_formation_count = 0;
  sequoia_weight_spawned = sequoia_weight_destroyed = 0;
  StageFlagsClear();
  sequoia_side_x = 0;
  sequoia_side_scroll_clear();
  sequoia_second_pass = 1;
}
