/*
 * Opens a stage with a fleet flying over the deck, as a task that runs once and ends itself. It
 * places up to five groups of four objects, waits, starts the stage's lists while a second task
 * flickers the stage clock, then puts the deck's players at their start places. The groups move
 * separately through ginkgo_fleet_animate, which works on sequoia_cur_obj and keeps its countdown
 * and step in the first object's work bytes.
 */
#include "titles/ginkgo/flow/fleet_sequence.h"

#include "shell/system/debug_print.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/play_start.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"

// The fleet in a wedge over the deck, its leader last placed.
const uint8_t ginkgo_fleet_table[kGinkgoFleetRows][3] = {
    {112, 176, 20}, {64, 152, 30}, {160, 152, 30}, {32, 128, 40}, {192, 128, 40},
};
// Climb, bank one way and the other twice, climb for ever.
const uint8_t ginkgo_fleet_delays[kGinkgoFleetSteps] = {40, 30, 30, 30, 30, 255};

namespace {

constexpr int32_t kFlashTask = 2;
constexpr uint16_t kFlashClock = 0xD100;  // kDeckClock: play/play_start.h
constexpr uint16_t kStepScripts[kGinkgoFleetSteps] = {kScriptGroupClimb,     kScriptGroupBankLeft, kScriptGroupBankRight,
                                                      kScriptGroupBankLeft, kScriptGroupBankRight, kScriptGroupClimb};

// The group's first line at (x, y), its second line the first's copy 16
// pixels higher.
void PlaceGroup(SequoiaObject* g, const uint8_t (&row)[3]) {
  // Only the first object gets a countdown. Row {112, 176, 20} gives (112, 176), (128, 176), (112,
  // 192) and (128, 192); the loop copies codes and the attribute, so the template must be filled
  // in first.
  g[0].x = row[0], g[0].y = row[1], g[0].work[0] = row[2];
  g[1].x = uint8_t(row[0] + 16), g[1].y = row[1];
  for (int32_t k = 0; k < 2; ++k) {
    g[2 + k].code = g[k].code;
    g[2 + k].attr = g[0].attr;
    g[2 + k].x = g[k].x;
    g[2 + k].y = uint8_t(row[1] + 16);
  }
}

}  // namespace

// Never returns, so it has to be killed. Odd passes write kFlashClock, even ones kDeckClock.
void ginkgo_flash_task() {
  for (uint32_t frame = 1;; ++frame) {
    sequoia_stage_pos = (frame & 1) ? kFlashClock : kDeckClock;
    sequoia_task_sleep(1);
  }
}

void ginkgo_fleet_sequence() {
  DebugPrint("sequoia: stage %d start\n", int(sequoia_stage));
  const SequoiaObjectData& d = sequoia_object_data();
  for (int32_t row = kGinkgoFleetRows - 1; row >= 0; --row) {
    // When no group is free the remaining rows are dropped, the leader's first of all, and the
    // sequence goes on.
    if (!sequoia_obj_alloc_group4()) break;
    SequoiaObject* g = sequoia_cur_obj;
    sequoia_obj_from_template(g, *d.start_group);
    PlaceGroup(g, ginkgo_fleet_table[row]);
  }
  sequoia_task_sleep(120);
  sequoia_task_start(kFlashTask, ginkgo_flash_task);
  sequoia_stage_start_lists();
  sequoia_task_kill(kFlashTask);
  // The kill can leave either clock value behind, so the deck's is written again, after the task
  // that would overwrite it is gone.
  sequoia_stage_pos = kDeckClock;
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    if (pl.state != kPlayerDeck) continue;
    // A scratch player takes the start image, so only the places are copied and the rest of the
    // player's state survives.
    SequoiaPlayer start{};
    sequoia_player_start_image(p, start);
    pl.x = start.x, pl.hit_x = start.hit_x;
    pl.y = start.y, pl.right_y = start.right_y;
    // Shown on the deck, as every stage start leaves the craft.
    pl.attr = uint8_t(pl.attr & ~0x10);
    pl.right_attr = uint8_t(pl.right_attr & ~0x10);
  }
  sequoia_event_hold = 0;
  sequoia_task_end();
}

void ginkgo_fleet_animate() {
  SequoiaObject& o = *sequoia_cur_obj;
  // Holds the index inside both tables, and is read afresh on each use.
  const auto step = [&] { return o.work[1] < kGinkgoFleetSteps ? o.work[1] : kGinkgoFleetSteps - 1; };
  if (--o.work[0] == 0) {
    // The delay is read before the step moves on: from step 0 the row's 20 runs out, 40 is loaded
    // and step 1 begins, so entry n times step n + 1. The last step reloads 255 and stays.
    o.work[0] = ginkgo_fleet_delays[step()];
    if (o.work[1] < kGinkgoFleetSteps - 1) ++o.work[1];
  }
  if (const uint8_t* s = sequoia_obj_script_by_id(kStepScripts[step()])) sequoia_obj_start_group_script(&o, s);
}
