// The stage start, the stage end with its clear scroll or landing, the
// results and the next stage, and the ending.
#include "titles/sequoia/flow/stage_flow.h"

#include <cstring>

#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/play_texts.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

// Carries play from one stage to the next, mostly in the sequence task. The start sequence places
// the deck objects and then releases the event hold. sequoia_stage_end stops the stage's tasks and
// starts either the clear scroll or the landing; both can lead to sequoia_next_stage, which pays
// the bonuses, refills energy, selects the next stage and releases the hold again. After the last
// stage it starts the ending in task 0 instead, which finally hands the present players to their
// entry tasks.
const uint8_t sequoia_stage_order[11] = {1, 2, 4, 5, 6, 8, 11, 13, 14, 15, 255};
// Rows go by stage: the energy maximum, then the refill steps on the first and on the second pass.
// Stage 5 gives a maximum of 80 and 58 or 36 steps.
const uint8_t sequoia_stage_params[18][3] = {
    {64, 48, 32}, {64, 50, 32}, {72, 52, 32}, {72, 54, 36}, {72, 56, 36}, {80, 58, 36},
    {80, 60, 40}, {80, 62, 40}, {88, 64, 40}, {88, 66, 44}, {88, 68, 44}, {96, 70, 44},
    {96, 72, 48}, {96, 74, 48}, {104, 76, 48}, {104, 78, 52}, {104, 80, 52}, {112, 82, 52},
};
const uint16_t sequoia_layer_a_starts[10] = {0, 45056, 40960, 36864, 0, 45056, 40960, 36864, 0, 0};
// Indexed by pass and then by rate class. A row is an eight-digit score, highest digit first, so
// {0, 0, 0, 0, 2, 0, 0, 0} adds 2000.
const uint8_t sequoia_rate_bonus[2][6][8] = {
    {{0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 2, 0, 0, 0},
     {0, 0, 0, 0, 3, 0, 0, 0},
     {0, 0, 0, 0, 5, 0, 0, 0},
     {0, 0, 0, 1, 0, 0, 0, 0},
     {0, 0, 0, 5, 0, 0, 0, 0}},
    {{0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 1, 0, 0},
     {0, 0, 0, 0, 1, 0, 0, 0},
     {0, 0, 0, 0, 2, 0, 0, 0},
     {0, 0, 0, 0, 5, 0, 0, 0},
     {0, 0, 0, 2, 0, 0, 0, 0}},
};

namespace {

constexpr int32_t kFlowTask = 0, kSequenceTask = 1, kRampTask = 2, kStageTask = 3, kWarningTask = 7;
constexpr uint16_t kHoldAll = 0xFFFF;
constexpr uint16_t kDeckClock = 0xD500;
constexpr uint8_t kLayersScroll = 0x30;
constexpr int32_t kLastStage = 15;
constexpr int32_t kRollUnit = 1000, kRollMost = 4;

const SequoiaObjectData& Data() { return sequoia_object_data(); }

bool Present(int32_t p) { return sequoia_player(p).state != kPlayerAbsent; }

// ---- The stage start's objects ---------------------------------------------------------------

const SequoiaTemplate* StartTemplate(uint8_t n) {
  // The id comes from list data, so one outside the table gives null and PlaceEntry skips the
  // entry.
  return n < Data().start_template_count ? Data().start_templates[n] : nullptr;
}

// A second-pool record from an entry {template, x, y, script id, timer}
// placed at (x, y + dy); none when the pool is full or the template is
// unknown.
void PlaceEntry(const uint8_t* e, int32_t dy) {
  const SequoiaTemplate* tpl = StartTemplate(e[0]);
  if (tpl == nullptr) return;
  sequoia_obj_alloc_b();
  SequoiaObject* r = sequoia_cur_obj;
  sequoia_obj_from_template(r, *tpl);
  r->x = e[1];
  r->y = uint8_t(e[2] + dy);
  if (e[3] != 0) {
    if (const uint8_t* s = sequoia_obj_script_by_id(e[3])) sequoia_obj_cur_script[sequoia_obj_index(r)] = sequoia_script_ref(s);
  }
  r->timer = e[4];
}

// Routine 0: the group's animation list by work byte 16, its step by byte
// 17, byte 18 counting the step's frames down; frames 255 hold the step.
void Animate() {
  SequoiaObject& o = *sequoia_cur_obj;
  const SequoiaObjectData& d = Data();
  if (o.work[0] >= d.animation_count) return;
  // A step is three bytes: the frames and then the script id, low byte first.
  const uint8_t* step = d.animations[o.work[0]] + 3 * o.work[1];
  const uint8_t frames = step[0];
  const uint16_t id = uint16_t(step[1] | step[2] << 8);
  if (frames != 255) {
    // A count of 0 means that the step has just begun, so its frames are loaded. With 4 frames the
    // step serves four calls, and the fourth moves the index on for the next call.
    if (o.work[2] == 0) o.work[2] = frames;
    if (--o.work[2] == 0) ++o.work[1];
  }
  if (const uint8_t* s = sequoia_obj_script_by_id(id)) sequoia_obj_start_group_script(sequoia_cur_obj, s);
}

void FollowingSingle() { sequoia_obj_start_script(sequoia_cur_obj, sequoia_script_next); }
void FollowingGroup() { sequoia_obj_start_group_script(sequoia_cur_obj, sequoia_script_next); }

// ---- Results ---------------------------------------------------------------------------------

void ScrollLayers(bool on) {
  if (on) sequoia_layer_enable_set(kLayersScroll);
  else sequoia_layer_enable_clear(kLayersScroll);
}

void Score(int32_t p, const uint8_t* digits) {
  if (Present(p)) sequoia_score_add(digits, p);
}

// The results pose: the craft level at y 80 (player 1) or 64 (player 2),
// in the module's codes, places and state.
void ResultsPose(int32_t p) {
  const SequoiaModuleRecord::ResultsPose& pose = kSequoiaModule.results_pose;
  SequoiaPlayer& pl = sequoia_player(p);
  if (!Present(p)) return;
  pl.y = pl.right_y = uint8_t(p == 0 ? 80 : 64);
  pl.code = pose.codes[0];
  pl.right_code = pose.codes[1];
  // A zero in the module's pose, here or in its state, means that the craft keeps its present
  // value.
  if (pose.x[0] != 0) {
    pl.x = pose.x[0];
    pl.hit_x = pose.x[1];
  }
  pl.attr = uint8_t(pl.attr & pose.attr_kept);
  // Both halves take the left one's masked attributes, so the right half's own bits are dropped.
  pl.right_attr = pl.attr;
  if (pose.state != 0) pl.state = pose.state;
}

// The stage position's entry of a table of the positions up to the last.
int32_t Position() {
  // A position past the last uses entry 0, which keeps the index inside the module's table.
  return sequoia_stage_slot <= kSequoiaModule.last_stage_position ? sequoia_stage_slot : 0;
}

// ---- The ending ------------------------------------------------------------------------------

void Typed(int32_t n) { sequoia_text_typewriter(kSequoiaModule.ending_texts[n]); }
void Clear() { sequoia_text_clear(sequoia_play_area_block); }

}  // namespace

// Below 60 the class is 0, then it rises by one for every ten, with 100 on its own: 59 gives 0, 60
// gives 1, 75 gives 2, 99 gives 4 and 100 gives 5.
int32_t sequoia_rate_class(int32_t rate) {
  if (rate >= 100) return 5;
  return rate < 60 ? 0 : (rate - 50) / 10;
}

// ---- The stage start -------------------------------------------------------------------------

void sequoia_stage_start_event() {
  // The hold stays set until the start sequence has finished and writes 0 to it.
  sequoia_event_hold = kHoldAll;
  sequoia_task_start(kSequenceTask, kSequoiaModule.stage_start_sequence);
}

void sequoia_stage_start_sequence() {
  DebugPrint("sequoia: stage %d start\n", int(sequoia_stage));
  const SequoiaObjectData& d = Data();
  sequoia_stage_pos = kDeckClock;
  if (sequoia_obj_alloc_big()) sequoia_obj_from_template(sequoia_cur_obj, *d.start_big);
  for (const uint8_t(&g)[3] : d.start_groups) {
    // With no group free the remaining ones are left out and the stage still starts.
    if (!sequoia_obj_alloc_group2()) break;
    SequoiaObject* group = sequoia_cur_obj;
    sequoia_obj_from_template(group, *d.start_group);
    group->x = g[0];
    group->timer = g[1];
    group->work[0] = g[2];
  }
  sequoia_task_sleep(240);
  sequoia_stage_start_lists();
  sequoia_task_kill(kRampTask);
  // Set a second time because the wait and the lists have taken more than 240 frames; the ramp
  // task is killed first so that it can't change the value afterwards.
  sequoia_stage_pos = kDeckClock;
  for (int32_t p = 0; p < 2; ++p) {
    SequoiaPlayer& pl = sequoia_player(p);
    // Limited to craft on the deck; this includes a player who joined during the wait and was put
    // beside the partner there.
    if (pl.state != kPlayerDeck) continue;
    pl.attr = uint8_t(pl.attr & ~0x10);
    pl.right_attr = uint8_t(pl.right_attr & ~0x10);
  }
  sequoia_event_hold = 0;
  sequoia_task_end();
}

void sequoia_stage_start_lists() {
  const SequoiaObjectData& d = Data();
  const uint8_t* single = d.start_singles;
  const uint8_t* pair = d.start_pairs;
  // Both lists are read in step and the shorter one ends the loop. The end mark sits in the fifth
  // byte, the timer, so an entry can't use 255 as its timer.
  while (single != nullptr && pair != nullptr && single[4] != 255 && pair[4] != 255) {
    PlaceEntry(single, 0);
    PlaceEntry(pair, 0);
    // The pair's second object is the same entry placed 16 lower in y.
    PlaceEntry(pair, -16);
    single += 5;
    pair += 5;
    sequoia_task_sleep(1);
  }
}

SequoiaRoutine sequoia_stage_object_routine(int32_t id) {
  switch (id) {
    case 0:
      return Animate;
    case 1:
      return FollowingSingle;
    case 2:
      return FollowingGroup;
    default:
      return nullptr;
  }
}

// ---- The stage end ---------------------------------------------------------------------------

void sequoia_stage_end() {
  // The latch lets a single call through, so a second report of the stage's end can't restart the
  // sequence or its sounds.
  if (sequoia_stage_end_latch != 0) return;
  sequoia_stage_end_latch = 1;
  DebugPrint("sequoia: stage %d end, result %d\n", int(sequoia_stage), int(sequoia_stage_result));
  // Stopped before the resets below, so that neither task can write to the timer or the warning
  // state again.
  sequoia_task_kill(kStageTask);
  sequoia_task_kill(kWarningTask);
  sequoia_warning_state = 0;
  sequoia_sound_request(0);
  sequoia_stage_timer = 0;
  sequoia_ground_hold = sequoia_event_hold = kHoldAll;
  sequoia_side_x = 0;
  ScrollLayers(false);
  sequoia_scroll_script_pos = 0;
  sequoia_event_flag = 0;
  // Result 0 means that the stage was cleared; the other results go to the landing sequence.
  if (sequoia_stage_result != 0) {
    sequoia_task_start(kSequenceTask, sequoia_stage_end_landing);
    sequoia_sound_request(kSequoiaModule.stage_mode_end_sound);
  } else {
    sequoia_task_start(kSequenceTask, sequoia_stage_clear_scroll);
    sequoia_sound_request(63);
    sequoia_sound_request(kSequoiaModule.boss_beaten_sounds[sequoia_second_pass != 0 ? 1 : 0]);
  }
}

void sequoia_stage_clear_scroll() {
  ScrollLayers(true);
  const uint8_t s = sequoia_stage;
  const bool high = s == 2 || s == 5 || s == 8 || s == 10 || s == 13;
  // Takes 87 frames in this task, writing layer A's position on each; the five stages listed above
  // use a position 256 higher.
  sequoia_scroll_position_script(high ? 8448 : 8192, true);
  sequoia_scroll_script_pos = 0;
  sequoia_event_flag = sequoia_section_flag = 0;
  sequoia_stage_seq = 2;
  sequoia_stage_task_start();
  sequoia_task_sleep(300);
  sequoia_task_sleep(120);
  sequoia_next_stage();
}

void sequoia_stage_end_landing() {
  if (sequoia_stage == kLastStage) sequoia_stage_timer = 3126;
  // On the second pass the craft don't land: the next stage follows after 360 frames.
  // sequoia_next_stage ends the task itself, so control doesn't come back to the lines after this
  // block.
  if (sequoia_second_pass != 0) {
    sequoia_stage_seq = 4;
    sequoia_stage_task_start();
    sequoia_task_sleep(300);
    sequoia_task_sleep(60);
    ScrollLayers(true);
    sequoia_next_stage();
  }
  sequoia_stage_seq = 3;
  sequoia_stage_task_start();
  sequoia_task_sleep(300);
  sequoia_task_sleep(60);
  if (sequoia_stage_result == 3) {
    ScrollLayers(true);
    sequoia_next_stage();
  }
  sequoia_ground_pos = 4096;
  // Each stage has its own stretch of 2048 positions: stage 4 gives 8192, and stage 15 gives
  // 30720, which still fits 16 bits.
  sequoia_stage_pos = uint16_t(sequoia_stage * 2048);
  ScrollLayers(true);
  // This way out doesn't call sequoia_next_stage: it puts the present craft into the landing state
  // and lets the sequence task end.
  for (int32_t p = 0; p < 2; ++p)
    if (Present(p)) sequoia_player_landing(p);
  sequoia_task_end();
}

void sequoia_player_landing(int32_t player) {
  SequoiaPlayer& pl = sequoia_player(player);
  pl.state = kPlayerLanding;
  std::memset(pl.context, 0, sizeof pl.context);
  pl.control = 255;
  // A block of 3 x 2 sprites: the craft's four records and two of the
  // player-side records.
  static constexpr uint8_t kCodes[6] = {192, 193, 194, 200, 201, 202};
  const int32_t x = player == 1 ? 176 : 64;
  // The order must match kCodes, as record k takes code k. Player 2's records lie four further on
  // among the craft and two further on among the player-side ones.
  SequoiaObject* records[6] = {sequoia_obj_record(kPlayer1Record + 4 * player),
                               sequoia_obj_record(kPlayer1Record + 4 * player + 1),
                               sequoia_obj_record(kPlayer1Record + 4 * player + 2),
                               sequoia_obj_record(kPlayer1Record + 4 * player + 3),
                               sequoia_obj_record(kCraftObjects + 2 * player),
                               sequoia_obj_record(kCraftObjects + 2 * player + 1)};
  for (int32_t k = 0; k < 6; ++k) {
    SequoiaObject& r = *records[k];
    r.code = kCodes[k];
    // Columns lie at x - 16, x and x + 16. For player 1, k = 4 gives 64 - 16 + 16 = 64 at y 16,
    // the middle of the second row.
    r.x = uint8_t(x - 16 + 16 * (k % 3));
    r.y = uint8_t(k < 3 ? 32 : 16);
    r.attr = uint8_t(r.attr & ~0x10);
  }
}

// Must run in a task that may sleep, and doesn't return to its caller, since both ways out end the
// task. The module's results hook runs first, before the last stage too.
void sequoia_next_stage() {
  if (kSequoiaModule.results_start != nullptr) kSequoiaModule.results_start();
  if (sequoia_stage == kLastStage) {
    sequoia_task_start(kFlowTask, sequoia_ending);
    sequoia_task_end();
  }
  DebugPrint("sequoia: results of position %d\n", int(sequoia_stage_slot));
  ResultsPose(0);
  ResultsPose(1);
  sequoia_sound_request(63);
  sequoia_sound_request(kSequoiaModule.clear_jingle);
  sequoia_stage_pos = kDeckClock;
  sequoia_event_divider = 0;
  sequoia_ground_divider = 1;
  const uint16_t* ground_starts = kSequoiaModule.clear_ground_starts;
  sequoia_ground_pos = ground_starts != nullptr ? ground_starts[Position()] : 0;
  // A stage number outside the table takes row 0.
  const uint8_t* params = sequoia_stage_params[sequoia_stage < 18 ? sequoia_stage : 0];
  sequoia_energy_max = params[0];
  // A refill is given after result 0 alone; after another result the count is 0 and the loop below
  // is skipped.
  sequoia_refill_count = sequoia_stage_result != 0 ? 0 : params[sequoia_second_pass != 0 ? 2 : 1];
  sequoia_stage_seq = 5;
  sequoia_stage_task_start();
  sequoia_task_sleep(120);
  if (sequoia_stage_result == 0) {
    // A rate of 85 is class 3, worth 5000 points on the first pass and 2000 on the second.
    const uint8_t* bonus = sequoia_rate_bonus[sequoia_second_pass != 0 ? 1 : 0][sequoia_rate_class(sequoia_clear_rate)];
    Score(0, bonus);
    Score(1, bonus);
  }
  sequoia_task_sleep(60);
  for (int32_t p = 0; p < 2; ++p)
    if (Present(p)) sequoia_energy_gauge(p);
  // The loop runs its full count even when the craft are already full. With 58 steps and a maximum
  // of 80, a craft at 40 is full after 40 steps, and the whole loop takes 116 frames.
  for (int32_t step = 0; step < sequoia_refill_count; ++step) {
    for (int32_t p = 0; p < 2; ++p) {
      SequoiaPlayer& pl = sequoia_player(p);
      if (!Present(p)) continue;
      if (pl.energy < sequoia_energy_max) ++pl.energy;
      sequoia_energy_gauge(p);
    }
    sequoia_sound_request(11);
    sequoia_task_sleep(2);
  }
  if (sequoia_special_stock > 0) {
    // At most four units count, at 1000 points each. Three units make 3000, which the loop below
    // writes as a 3 in roll[4], the thousands digit that sequoia_score_add takes.
    const int32_t units = sequoia_special_stock < kRollMost ? sequoia_special_stock : kRollMost;
    uint8_t roll[8] = {};
    const int32_t points = units * kRollUnit;
    for (int32_t i = 7, v = points; i >= 0; --i, v /= 10) roll[i] = uint8_t(v % 10);
    Score(0, roll);
    Score(1, roll);
  }
  sequoia_task_sleep(180);
  // Done after the roll, which is paid from the old stock; this then replaces it with 2 for one
  // player or 4 for two.
  sequoia_special_stock = Present(0) && Present(1) ? 4 : 2;
  sequoia_stock_marks();
  ++sequoia_stage_slot;
  sequoia_stage_timer = 0;
  const int32_t last = kSequoiaModule.last_stage_position;
  // The slot has already moved on, so this reads the coming stage; past the last position the last
  // stage repeats.
  sequoia_stage = kSequoiaModule.stage_order[sequoia_stage_slot <= last ? sequoia_stage_slot : last];
  sequoia_progress_record();
  PostScreenRequest11();
  // The new stage's lists are selected before the hold is released, so events resume on them and
  // not on the old ones.
  sequoia_stage_lists_select(sequoia_stage);
  sequoia_event_hold = 0;
  sequoia_event_flag = sequoia_section_flag = 0;
  sequoia_task_end();
}

// The best position only rises, and the unlock byte is set but not cleared here.
// sequoia_ranking_check calls this as well, so a game that ends in mid-stage is recorded too.
void sequoia_progress_record() {
  uint8_t& best = sequoia_option_byte(&SequoiaOptionRecord::best_stage);
  if (best < sequoia_stage_slot) best = sequoia_stage_slot;
  if (best > kSequoiaModule.remix_unlock_above) sequoia_option_byte(&SequoiaOptionRecord::unlock) = 1;
}

// ---- The ending ------------------------------------------------------------------------------

void sequoia_ending_setup() {
  const uint8_t(*table)[4] = Data().ending_table;
  for (int32_t i = 0; i < kSequoiaModule.ending_records; ++i) {
    SequoiaObject& r = *sequoia_obj_record(kEndingFirstRecord + i);
    r.x = table[i][0];
    r.y = table[i][1];
    r.code = table[i][2];
    r.attr = table[i][3];
  }
}

// Steps the ending's records once a frame and doesn't return; sequoia_ending runs it in the stage
// task's slot while its own task types the texts. Free records are passed over.
void sequoia_ending_objects() {
  static constexpr int32_t kRecords[5] = {110, 115, 117, 123, 125};
  for (;;) {
    for (const int32_t i : kRecords) {
      SequoiaObject* r = sequoia_obj_record(i);
      if (r->kind != kKindFree) sequoia_obj_step(r);
    }
    SequoiaObject* anchor = sequoia_big_anchor(1);
    if (anchor->kind == kBigAnchor) sequoia_big_step(anchor);
    sequoia_task_sleep(1);
  }
}

void sequoia_ending() {
  DebugPrint("sequoia: ending\n");
  MarkGameCleared();
  // sequoia_ending_input goes back to 0 after the last text, but sequoia_ending_flag stays set,
  // and this later bars the players from continuing in their entry tasks.
  sequoia_ending_flag = sequoia_ending_input = 1;
  sequoia_ground_hold = sequoia_event_hold = kHoldAll;
  sequoia_stage_pos = 0;
  sequoia_side_x = 0;
  sequoia_ground_pos = 8704;
  sequoia_sound_request(0);
  sequoia_task_start(kStageTask, sequoia_ending_objects);
  ScrollLayers(false);
  sequoia_task_sleep(60);
  ScrollLayers(true);
  sequoia_ending_setup();
  Clear();
  sequoia_sound_request(50);
  Typed(0);
  sequoia_ending_group();
  sequoia_task_sleep(120);
  Typed(1);
  sequoia_task_sleep(120);
  sequoia_task_sleep(300);
  sequoia_task_sleep(300);
  Clear();
  sequoia_sound_request(kSequoiaModule.ending_sounds[0]);
  sequoia_task_sleep(24);
  sequoia_task_sleep(300);
  sequoia_ending_object_a();
  Typed(2);
  Typed(3);
  sequoia_task_sleep(6);
  Typed(4);
  Typed(5);
  sequoia_task_sleep(180);
  Clear();
  const int32_t pairs = kSequoiaModule.ending_pair_pages;
  for (int32_t pair = 0; pair < pairs; ++pair) {
    Typed(6 + 2 * pair);
    Typed(7 + 2 * pair);
    sequoia_task_sleep(180);
    Clear();
  }
  // Texts 0 to 5 are fixed, then come the pairs, then four closing texts. With three pairs they
  // take 6 to 11 and the closing ones are 12 to 15.
  const int32_t closing = 6 + 2 * pairs;
  Typed(closing);
  sequoia_task_sleep(6);
  Typed(closing + 1);
  sequoia_task_sleep(240);
  Clear();
  Typed(closing + 2);
  sequoia_ending_object_b();
  sequoia_task_sleep(60);
  Typed(closing + 3);
  sequoia_task_sleep(300);
  sequoia_ending_input = 0;
  for (int32_t p = 0; p < 2; ++p) {
    if (!Present(p)) continue;
    // Any nonzero count would do: with the ending flag set, sequoia_player_entry replaces it by 8
    // and goes straight to game over. With 0 the entry would skip game over and the ranking check.
    sequoia_player(p).entry_counter = 11;
    sequoia_player(p).entry_state = 0;
    sequoia_task_start(5 + p, p == 0 ? sequoia_entry_task_p1 : sequoia_entry_task_p2);
  }
  sequoia_sound_request(kSequoiaModule.ending_sounds[1]);
  // Task 0 has nothing left to do but must not return; GameEnd kills it and starts
  // sequoia_attract_init in its place once both entries have ended.
  for (;;) sequoia_task_sleep(60000);
}
