// The control events of the stage's event lists, each reading its values by
// the id being fired.
#include "titles/sequoia/play/control_events.h"

#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"

// Maps control event ids to routines and holds the routines themselves, which mostly write shared
// stage state: position, holds, dividers, sound requests and player fields. sequoia_control_event
// is asked first and returns a routine without arguments, so a table-driven routine looks its
// values up again from sequoia_event_id when it runs. That variable must therefore hold the same
// id by then. Longer work, such as the speed-up ramp, the stage end and the timed spawner, is
// handed to tasks 2 and 3.
uint16_t sequoia_return_clock = 0;

// Rows are searched by id, so their order inside a table carries no meaning, but an id must appear
// once per table because the first match wins.
const SequoiaEventValues sequoia_event_values = {
    .ground_jumps = {{5, 0x9000, 0x4000}, {66, 0xA000, 0x0000}, {121, 0xB000, 0xB000}, {184, 0xC000, 0x3000}},
    .jumps = {{43, 0x0800, 1},  {92, 0x0800, 1},  {124, 0x1000, 0}, {140, 0x1800, 1},
              {165, 0x2000, 1}, {185, 0x2800, 0}, {202, 0x3000, 1}, {230, 0x3800, 1},
              {247, 0x4000, 0}, {256, 0x4800, 1}, {265, 0x5000, 0}, {267, 0x5800, 1},
              {283, 0x6000, 1}, {294, 0x6800, 0}, {298, 0x7000, 1}, {311, 0x7800, 1}},
    .bosses = {{130, 0xF100, 45}, {248, 0xE100, 46}, {295, 0xF900, 47}},
    .music = {{0, 32, 34, true},   {120, 33, 34, true}, {160, 34, 34, true}, {183, 52, 34, true},
              {45, 35, 36, false}, {141, 36, 36, false}, {333, 37, 36, false}, {166, 49, 36, false}},
    .boss_remix = 36,
    .scroll_end_music = 52,
};

namespace {

constexpr int32_t kRampTask = 2, kStageTask = 3;
constexpr uint16_t kHoldAll = 0xFFFF;

// The values of the control events, in order of their ids.
constexpr int16_t kShotLimitIds[17] = {7, 17, 28, 84, 33, 85, 136, 56, 105, 65, 119, 146, 172, 159, 182, 233, 127};
// The position in the list is the value: the first id gives 4 and the last, 34, gives 16.
// Inserting or reordering ids changes the sizes of those after them.
constexpr int16_t kPoolSizeIds[13] = {8, 18, 29, 93, 134, 118, 161, 158, 181, 254, 225, 242, 34};
constexpr int16_t kDropIds[7] = {26, 88, 38, 169, 142, 77, 11};

using Values = SequoiaEventValues;
// The running module's values, which may differ from sequoia_event_values; the pointer is followed
// unchecked, so the module record must supply a table.
const Values& Own() { return *kSequoiaModule.event_values; }

template <size_t N>
int32_t Find(const int16_t (&ids)[N], int32_t id) {
  for (size_t i = 0; i < N; ++i)
    if (ids[i] == id) return int32_t(i);
  return -1;
}

template <typename T, size_t N>
const T* Entry(const T (&table)[N], int32_t id) {
  for (const T& e : table)
    if (e.id == id) return &e;
  return nullptr;
}

bool Remix() { return sequoia_option_byte(&SequoiaOptionRecord::remix) != 0; }

void PresentControls(uint8_t control) {
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    if (pl.state != kPlayerAbsent) pl.control = control;
  }
}

void ShotLimitEvent() { sequoia_shot_limit_set(sequoia_shot_limit_of(sequoia_event_id)); }
void PoolSizeEvent() { sequoia_obj_pool_size_set(uint8_t(sequoia_pool_size_of(sequoia_event_id))); }
void DropEvent() { sequoia_formation_drop = uint8_t(sequoia_formation_drop_of(sequoia_event_id)); }

// Sets both the stage position and the layer position. An id that the module's table lacks leaves
// everything as it was.
void GroundJumpEvent() {
  const Values::GroundJump* e = Entry(Own().ground_jumps, sequoia_event_id);
  if (e == nullptr) return;
  const Values::GroundJump& j = *e;
  sequoia_stage_pos = j.clock;
  // Only the high byte is replaced, so the fine position survives: 0x9134 with id 5 becomes
  // 0x4034.
  sequoia_ground_pos = uint16_t((sequoia_ground_pos & 0x00FF) | j.ground_high);
  sequoia_event_divider = 0;
  sequoia_section_flag = 0;
  sequoia_shadows_on = 0;
}

// Unlike a ground jump, this leaves the ground position and event divider alone, and sets control
// to 255 for the players present.
void JumpEvent() {
  const Values::Jump* e = Entry(Own().jumps, sequoia_event_id);
  if (e == nullptr) return;
  const Values::Jump& j = *e;
  sequoia_stage_pos = j.clock;
  sequoia_section_flag = j.section;
  PresentControls(255);
}

void BossEvent() {
  const Values::Boss* e = Entry(Own().bosses, sequoia_event_id);
  if (e == nullptr) return;
  const Values::Boss& b = *e;
  // Must be taken before the position is overwritten. With id 130 fired at 0x1800, 0x1820 is kept
  // and the stage moves to 0xF100; the sum wraps at 16 bits.
  sequoia_return_clock = uint16_t(sequoia_stage_pos + 32);
  sequoia_stage_pos = b.clock;
  sequoia_side_x = 0;
  sequoia_sound_request(Remix() ? Own().boss_remix : b.music);
}

void MusicEvent() {
  const Values::Music* e = Entry(Own().music, sequoia_event_id);
  if (e == nullptr) return;
  const Values::Music& m = *e;
  // Requests go out in a fixed order, code 0 first. Id 120 without remix sends 0, 25, 33; id 45
  // with remix sends 0, 36.
  sequoia_sound_request(0);
  if (m.fanfare) sequoia_sound_request(25);
  sequoia_sound_request(Remix() ? m.remix : m.code);
  for (int32_t p = 0; p < 2; ++p)
    if (sequoia_player(p).state != kPlayerAbsent) sequoia_energy_gauge(p);
}

// The divider changes happen over time in the ramp task, while players still in the deck state
// move to state 16 at once.
void SpeedUpEvent() {
  sequoia_task_start(kRampTask, sequoia_speed_up_ramp);
  for (int32_t p = 0; p < 2; ++p)
    if (sequoia_player(p).state == kPlayerDeck) sequoia_player(p).state = 16;
}

void TimedSpawnerEvent() {
  sequoia_event_hold = kHoldAll;
  sequoia_task_start(kStageTask, sequoia_timed_spawner);
  // The first byte is the remix code and the second the normal one.
  const uint8_t* music = kSequoiaModule.formation_music;
  sequoia_sound_request(Remix() ? music[0] : music[1]);
  sequoia_timed_spawn_on = 1;
  sequoia_retry_flag = 1;
  sequoia_weight_spawned = sequoia_weight_destroyed = 0;
}

// Task 2 of the stage end: the first stage sequence and the craft's state
// request.
void StageEndTask() {
  // Set before the task starts, so sequoia_stage_sequences finds sequence 1 selected when it runs.
  sequoia_stage_seq = 1;
  sequoia_task_start(kStageTask, sequoia_stage_sequences);
  sequoia_sound_request(16);
  sequoia_state_request = 8;
  sequoia_task_end();
}

void StageEndEvent() {
  sequoia_event_hold = kHoldAll;
  sequoia_player1->control = sequoia_player2->control = 0;
  // Uses the same task number as the speed-up ramp, just as the stage sequences share task 3 with
  // the timed spawner.
  sequoia_task_start(kRampTask, StageEndTask);
}

void StopEvent() {
  sequoia_event_hold = kHoldAll;
  sequoia_state_request = 12;
  sequoia_stage_end_latch = 0;
}

void ShotSetEvent() {
  const uint8_t* presets = sequoia_stage_data().presets;
  // The mask wraps the sum into the preset table, which holds only while kSequoiaPresetBytes is a
  // power of two.
  const int32_t at = (sequoia_difficulty_b + sequoia_stage) & (kSequoiaPresetBytes - 1);
  sequoia_shot_set = presets != nullptr ? presets[at] : 0;
  // Sets 2 and 3 share speed class 2; the others use their own number.
  sequoia_speed_class = sequoia_shot_set == 3 ? 2 : sequoia_shot_set;
}

void WeaponCodeEvent() {
  // The stage number indexes the stage lists below, so it is bounded first. A module with its own
  // weapon_command skips this event entirely.
  if (sequoia_stage >= kSequoiaStageSlots || kSequoiaModule.weapon_command != nullptr) return;
  const SequoiaStageLists& s = sequoia_stage_data().stages[sequoia_stage];
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    if (pl.state == kPlayerAbsent) continue;
    // Each player is checked against their own code, so one input can succeed while the other
    // fails; a miss leaves the current weapon and its time untouched.
    if (!sequoia_weapon_code_matches(sequoia_input_of(p), s.weapon[p][0], sequoia_rapid_mark[p] == 1)) continue;
    pl.weapon = s.weapon[p][1];
    pl.weapon_time = 80;
  }
}

void ConditionalStopEvent() {
  if (sequoia_partner_down != 0) sequoia_event_hold = kHoldAll;
}

void SideScrollEvent() { sequoia_side_on = 1; }
void ShipArmedEvent() { sequoia_ship_armed = 1; }
void PhaseLockEvent() { sequoia_phase_lock = 1; }

}  // namespace

// Returns null for an id that is no control event, which callers must test before calling.
SequoiaRoutine sequoia_control_event(int32_t id) {
  if (sequoia_shot_limit_of(id) >= 0) return ShotLimitEvent;
  if (sequoia_pool_size_of(id) >= 0) return PoolSizeEvent;
  if (sequoia_formation_drop_of(id) >= 0) return DropEvent;
  // The ids are the program's; SEQUOIA's values name them.
  const Values& v = sequoia_event_values;
  // An id is classified by SEQUOIA's tables here, but the routine reads the module's, so an id
  // known only here gives a routine that does nothing.
  if (Entry(v.ground_jumps, id)) return GroundJumpEvent;
  if (Entry(v.jumps, id)) return JumpEvent;
  if (Entry(v.bosses, id)) return BossEvent;
  if (Entry(v.music, id)) return MusicEvent;
  switch (id) {
    case 2:
      return SpeedUpEvent;
    case 3:
      return WeaponCodeEvent;
    case 4:
      return sequoia_stage_task_start;
    case 6:
      return ShotSetEvent;
    case 30:
      return ConditionalStopEvent;
    case 41:
      return PhaseLockEvent;
    case 42:
      return StageEndEvent;
    case 44:
      return sequoia_formation_reset;
    case 60:
      return SideScrollEvent;
    case 62:
      return ShipArmedEvent;
    case 63:
      return StopEvent;
    case 64:
      return sequoia_formation_rearm;
    case 186:
      return TimedSpawnerEvent;
    default:
      return nullptr;
  }
}

int32_t sequoia_shot_limit_of(int32_t id) { return Find(kShotLimitIds, id); }
int32_t sequoia_pool_size_of(int32_t id) {
  const int32_t i = Find(kPoolSizeIds, id);
  return i < 0 ? -1 : 4 + i;
}
// Values run from 241 for id 26 to 247 for id 11, so they fit the byte DropEvent stores.
int32_t sequoia_formation_drop_of(int32_t id) {
  const int32_t i = Find(kDropIds, id);
  return i < 0 ? -1 : 241 + i;
}

// The offset may be negative, so both ends are clamped: 16 with offset 2 stays 16, and 0 with
// offset -1 stays 0.
void sequoia_shot_limit_set(int32_t n) {
  const int32_t v = n + sequoia_difficulty_offset;
  sequoia_shot_limit = int8_t(v < 0 ? 0 : v > 16 ? 16 : v);
}

// With code 0x21 the input must be 0xDE; when rapid is set, 0xCE passes too, since it differs only
// in bit 4.
bool sequoia_weapon_code_matches(uint8_t input, uint8_t code, bool rapid) {
  const uint8_t mask = rapid ? 0xEF : 0xFF;
  return ((input ^ uint8_t(~code)) & mask) == 0;
}

// Must run as a task, since it sleeps between steps and ends itself. The sleeps total 338 before
// the divider settles at 1.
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
