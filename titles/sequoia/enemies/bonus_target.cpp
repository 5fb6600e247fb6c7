// The segmented bonus target: its start, its segment step and a segment
// shot away.
#include "titles/sequoia/enemies/bonus_target.h"

#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/play_texts.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/text_layer.h"

// Runs a target that loses its segments one by one. The start event begins the scroll script and
// stores the number of segments in work[0]. The step routine reshapes the target, fires, and
// restarts the segment script unless it gives up, which is what brings it round again. The
// destroyed routine takes one off work[0] and copies it to sequoia_segment_count, which the
// markers compare with their order numbers; at zero it sets the result and hands over to the
// ending script.
uint8_t sequoia_segment_count = 0;

namespace {

constexpr int32_t kStageTask = 3;
constexpr uint8_t kGiveUpSeconds = 51;
constexpr uint8_t kLiveFlags = kHitsPlayers | kShootable | kGroundBound;
constexpr uint8_t kWideW = 80, kWideH = 16, kTallW = 16, kTallH = 64;
constexpr uint8_t kVolleyReload = 200, kSideEvery = 80;
constexpr uint8_t kBonusEscorts = 8;
constexpr int32_t kMaxSegments = 5;

const SequoiaBonusTargetData& Target() { return *sequoia_object_data().bonus_target; }
// The box width doubles as the shape's state; no separate field holds it, so hit_w must change
// only along with the shape.
bool Wide(const SequoiaObject& o) { return o.hit_w == kWideW; }

int32_t FlagOf(int32_t event) { return event == 133 ? 1 : event == 250 ? 2 : event == 297 ? 3 : 0; }

// Two side objects at x - 16 and x + 16 (the second pool).
void SideObjects(SequoiaObject& o) {
  for (const int32_t dx : {-16, 16}) {
    if (!sequoia_obj_alloc_b()) break;
    sequoia_obj_from_template(sequoia_cur_obj, *sequoia_object_data().small_enemy);
    sequoia_cur_obj->x = uint8_t(o.x + dx);
    sequoia_cur_obj->y = o.y;
  }
  sequoia_cur_obj = &o;
}

}  // namespace

SequoiaRoutine sequoia_bonus_target_routine(int32_t id) {
  if (id == 292) return sequoia_bonus_segment_step;
  return id == 293 ? sequoia_bonus_segment_destroyed : nullptr;
}

SequoiaRoutine sequoia_bonus_target_event(int32_t id) { return FlagOf(id) != 0 ? sequoia_bonus_target_start : nullptr; }

void sequoia_segment_texts(int32_t segments) {
  const SequoiaPlayTexts& t = sequoia_play_texts;
  // All five cells are blanked first, so a falling count leaves no old mark behind.
  for (int32_t k = 0; k < kMaxSegments; ++k) sequoia_text_put(t.segment_cell + 32 * k, kBlank, 0);
  for (int32_t k = 0; k < segments && k < kMaxSegments; ++k) sequoia_text_put(t.segment_cell + 32 * k, t.segment_glyph, 1);
}

void sequoia_bonus_target_start() {
  const int32_t flag = FlagOf(sequoia_event_id);
  if (flag == 0) return;
  sequoia_scroll_script_begin(uint8_t(flag), sequoia_object_data().scroll_scripts[flag - 1]);
  // None free: the scratch record takes it, as every full pool does.
  sequoia_obj_alloc_b();
  SequoiaObject& o = *sequoia_cur_obj;
  sequoia_obj_from_template(&o, *Target().target);
  // Flags 1 to 3 give 3 to 5 segments, and 5 is the most sequoia_segment_texts can show.
  o.work[0] = uint8_t(flag + 2);
  sequoia_segment_count = o.work[0];
  sequoia_segment_texts(o.work[0]);
}

void sequoia_bonus_segment_step() {
  SequoiaObject& o = *sequoia_cur_obj;
  if (sequoia_scroll_seconds >= kGiveUpSeconds) {
    // The low two bits hold the start flag, so the first count can be worked out again: flag 2
    // began with 4, and 1 left gives a rate of 10 * 3 = 30.
    const int32_t start = (sequoia_scroll_flag & 3) + 2;
    sequoia_stage_result = 3;
    sequoia_clear_rate = uint8_t(10 * (start - o.work[0]));
    sequoia_obj_end();
    return;
  }
  // Tested before the countdown, so the shape flips on every second pass; the 10 added to y in one
  // flip is taken off in the next.
  if (o.work[1] & 1) {
    const bool wide = Wide(o);
    o.hit_w = wide ? kTallW : kWideW;
    o.hit_h = wide ? kTallH : kWideH;
    o.y = uint8_t(wide ? o.y - 10 : o.y + 10);
  }
  if (--o.work[1] == 0) {
    const int32_t aim = sequoia_dir_to_player(&o, nullptr);
    // The middle shot is held to 13..19: an aim of 22 becomes 19 and the fan is 15, 17, 19, 21 and
    // 23.
    const int32_t a = aim < 13 ? 13 : aim > 19 ? 19 : aim;
    for (int32_t k = -2; k <= 2; ++k) {
      SequoiaObject* shot = sequoia_obj_spawn_shot(true, a + 2 * k, &o);
      shot->x = o.x, shot->y = uint8_t(o.y + kSequoiaModule.object_routines.target_volley_dy);
    }
    sequoia_cur_obj = &o;
    o.work[1] = kVolleyReload;
  }
  // The count sits last in the condition, so only passes in the tall shape with one segment left
  // add to the 80.
  if (kSequoiaModule.object_routines.target_side_objects && o.work[0] == 1 && !Wide(o) && ++o.work[3] >= kSideEvery) {
    o.work[3] = 0;
    SideObjects(o);
  }
  if (o.work[2] != 0 && --o.work[2] == 0) {
    const int32_t aim = sequoia_dir_to_player(&o, nullptr);
    const bool right = aim >= 10 && aim <= 14, left = aim >= 18 && aim <= 22;
    if (!Wide(o) && (right || left)) {
      const SequoiaModuleRecord::ObjectRoutines& r = kSequoiaModule.object_routines;
      // Clearing the lowest bit gives the curving shot an even direction: 13 becomes 12.
      SequoiaObject* shot =
          r.target_plain_aimed ? sequoia_obj_spawn_shot(true, aim, &o) : sequoia_obj_spawn_curving_shot_10(aim & ~1, &o);
      shot->x = uint8_t(o.x + (right ? 8 : -8));
      shot->y = o.y;
      sequoia_cur_obj = &o;
      o.work[2] = r.target_aimed_reload;
    }
  }
  sequoia_obj_start_script(&o, Target().segment_script);
}

void sequoia_bonus_segment_destroyed() {
  SequoiaObject& o = *sequoia_cur_obj;
  o.work[0] = uint8_t(o.work[0] - 1);
  sequoia_segment_count = o.work[0];
  if (o.work[0] != 0) {
    // The same record goes on as the next segment, so its hit points and flags are filled in anew.
    o.hp = kSequoiaModule.object_routines.segment_hp;
    o.hit_flags = kLiveFlags;
    sequoia_segment_texts(o.work[0]);
    sequoia_obj_start_script(&o, Target().segment_script);
    return;
  }
  sequoia_sound_request(8);
  sequoia_sound_request(28);
  sequoia_segment_texts(0);
  sequoia_text_clear(sequoia_play_texts.segments);
  // The ending climb; bit 6 beside it unless player 1 shot it away.
  sequoia_scroll_flag = uint8_t(sequoia_scroll_flag | 0x80 | (o.killer != 1 ? 0x40 : 0));
  if (!Wide(o)) o.y = uint8_t(o.y + 16);
  sequoia_ship_record = &o;
  sequoia_ship_index = kBonusEscorts;
  sequoia_task_start(kStageTask, sequoia_escort_spawner);
  // Whole elevens of seconds cost 10 each: 25 seconds holds two of them and gives 80.
  sequoia_clear_rate = uint8_t(100 - 10 * (sequoia_scroll_seconds / 11));
  sequoia_stage_result = 0;
  o.hit_flags = kGroundBound;
  sequoia_obj_start_script(&o, Target().ending_script);
}
