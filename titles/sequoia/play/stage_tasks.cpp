// The timed spawner, the escort spawner, the scroll scripts and the stage
// sequences.
#include "titles/sequoia/play/stage_tasks.h"

#include "platform/byte_order.h"
#include "shell/netplay/net_session.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/play_texts.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/play/control_events.h"
#include "titles/sequoia/play/play_task.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/players/craft.h"
#include "titles/sequoia/players/player_phase.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

// Spawns timed formations and a ship's escort, moves the scroll by script, and types the stage
// texts. The spawners and sequences are task bodies that wait with sequoia_task_sleep and finish
// with sequoia_task_end, while a scroll script advances by one call of its step routine at a time.
// sequoia_event_hold ties this to the event phase: a scroll script sets it to stop the stage
// events, and the end of the script or of the timed spawner clears it. sequoia_stage_seq has to be
// set before the stage task runs, since it picks the text sequence.
uint8_t sequoia_timed_frames = 0, sequoia_timed_seconds = 0, sequoia_timed_cooldown = 0;
uint8_t sequoia_scroll_flag = 0;
const uint8_t* sequoia_scroll_step = nullptr;
uint8_t sequoia_scroll_count = 0;
uint8_t sequoia_scroll_frames = 0, sequoia_scroll_seconds = 0;
uint8_t sequoia_scroll_climb = 0;
uint8_t sequoia_scroll_calls = 0;
uint8_t sequoia_rate_cells[3];

namespace {

constexpr int32_t kStageTask = 3;
constexpr uint8_t kTimedRandom = 5;
constexpr int32_t kTimedSeconds = 30, kTimedCooldown = 60, kTimedRest = 300;
constexpr int32_t kClimbSteps = 50;
constexpr uint8_t kPercent = 45;

const SequoiaPlayTexts& Texts() { return sequoia_play_texts; }

// ---- The timed spawner -----------------------------------------------------------------------

// ---- The escort ------------------------------------------------------------------------------

int32_t Y9(const SequoiaObject& o) { return ((o.attr & 0x10) ? 256 : 0) + o.y; }

// Vertical positions have nine bits, with bit 4 of attr as the ninth: 260 is stored as y 4 with
// the bit set, and Y9 puts the two together again.
void PlaceRow(SequoiaObject& r, uint8_t x, int32_t y9, bool low) {
  r.x = x;
  r.y = uint8_t(y9);
  r.attr = uint8_t((r.attr & ~0x10) | (low ? 0x10 : 0));
}

void EscortGroup(const SequoiaObject& ship, const uint8_t* e) {
  while (!sequoia_obj_alloc_group2()) sequoia_task_sleep(1);
  // The allocation leaves its result in sequoia_cur_obj, so it is taken before anything else can
  // allocate. The four records form a square of 16-pixel steps.
  SequoiaObject* g = sequoia_cur_obj;
  const SequoiaObjectData& d = sequoia_object_data();
  sequoia_obj_from_template(g, *d.escort);
  // The x offset is added modulo 256, while the y offset is signed and can place the group on
  // either side of the ship.
  const uint8_t x = uint8_t(ship.x + e[0]);
  const int32_t y9 = Y9(ship) + int8_t(e[1]);
  const bool low = y9 >= 256;
  PlaceRow(g[0], x, y9, low);
  PlaceRow(g[1], uint8_t(x + 16), y9, low);
  PlaceRow(g[2], x, y9 - 16, low);
  PlaceRow(g[3], uint8_t(x + 16), y9 - 16, low);
  if (kSequoiaModule.object_routines.escort_extras && g[0].attr == 0) {
    for (int32_t k = 0; k < 4; ++k) {
      // The small extras are optional: a failed allocation ends the loop, whereas the group itself
      // waits frame by frame for room.
      if (!sequoia_obj_alloc(true)) break;
      SequoiaObject* o = sequoia_cur_obj;
      sequoia_obj_from_template(o, *d.escort_small);
      o->x = x;
      o->y = uint8_t(y9);
      sequoia_obj_cur_script[sequoia_obj_index(o)] = sequoia_script_ref(d.escort_small_scripts[k]);
    }
  }
  if (e[2] != 0) sequoia_task_sleep(e[2]);
  sequoia_sound_request(15);
}

// ---- Scroll scripts --------------------------------------------------------------------------

uint8_t g_side_frac = 0, g_clock_frac = 0;
int16_t g_speed_x = 0, g_speed_y = 0;

void ScrollEnd() {
  sequoia_scroll_flag = 0;
  sequoia_side_x = 0;
  // Releases the stage events, which then go on from the return clock and not from where the
  // script left the position.
  sequoia_event_hold = 0;
  sequoia_stage_pos = sequoia_return_clock;
  sequoia_text_clear(Texts().segments);
  sequoia_sound_request(kSequoiaModule.event_values->scroll_end_music);
}

// ---- Stage sequences -------------------------------------------------------------------------

void Type(const uint8_t* record) { sequoia_text_typewriter(record); }

void Glyph(int32_t cell, uint8_t code, int32_t wait) {
  sequoia_text_put(cell, code, 0);
  sequoia_task_sleep(wait);
}

// Callers rely on this not returning, which is why the cases that use it have no break.
[[noreturn]] void SequenceEnd() {
  sequoia_text_clear(Texts().block);
  sequoia_stock_marks();
  sequoia_task_end();
}

[[noreturn]] void StageStartSequence() {
  const SequoiaPlayTexts& t = Texts();
  Type(t.start);
  sequoia_task_sleep(30);
  // Stage numbers from 16 up show the first name.
  const int32_t stage = sequoia_stage < 16 ? sequoia_stage : 0;
  sequoia_text_write(t.names[stage]);
  sequoia_task_sleep(30);
  Type(t.start2);
  sequoia_task_sleep(180);
  sequoia_text_clear(t.block);
  sequoia_stock_marks();
  sequoia_task_start(7, sequoia_warning_task);
  sequoia_task_end();
}

[[noreturn]] void ResultSequence() {
  const SequoiaPlayTexts& t = Texts();
  Type(t.result);
  const int32_t n = sequoia_stage_slot + 1;
  // The tens cell can only show 1 or a blank, so this suits numbers from 1 to 19: 12 gives 1 and
  // 2, 7 gives a blank and 7.
  sequoia_text_put(t.result_cell, n >= 10 ? 1 : kBlank, 0);
  sequoia_text_put(t.result_cell + 32, uint8_t(n % 10), 0);
  sequoia_task_sleep(3);
  Type(t.result_next);
  sequoia_task_sleep(6);
  Type(t.comment_head);
  Type(sequoia_rate_comment());
  sequoia_task_sleep(6);
  Type(t.energy);
  const int32_t e = sequoia_energy_max;
  // Only the hundreds cell is blanked: 64 shows as blank, 6, 4 and 8 as blank, 0, 8. Values up to
  // 199 fit.
  Glyph(t.energy_cell, e >= 100 ? 1 : kBlank, 3);
  Glyph(t.energy_cell + 32, uint8_t(e / 10 % 10), 3);
  Glyph(t.energy_cell + 64, uint8_t(e % 10), 6);
  Type(t.refill);
  if (sequoia_refill_count == 0) {
    Type(t.no_refill);
  } else {
    Glyph(t.refill_cell, uint8_t(sequoia_refill_count / 10 % 10), 3);
    Glyph(t.refill_cell + 32, uint8_t(sequoia_refill_count % 10), 6);
  }
  if (sequoia_special_stock != 0) {
    Type(t.stock);
    Glyph(t.stock_cell, uint8_t(sequoia_special_stock % 10), 3);
    Type(t.stock_close);
    sequoia_task_sleep(30);
  }
  sequoia_task_sleep(120);
  sequoia_text_clear(t.block);
  sequoia_task_sleep(120);
  sequoia_stock_marks();
  sequoia_task_end();
}

}  // namespace

// ---- The timed spawner -----------------------------------------------------------------------

int32_t sequoia_timed_formation(uint8_t random) { return IsNetGame() ? 0 : random & 3; }

void sequoia_big_formation_spawn(SequoiaObject* anchor, int32_t formation) {
  sequoia_obj_from_template(anchor, *sequoia_object_data().formations[formation & 3]);
  // The anchor has to lie kAnchorOffset records into its area, as the area's start is worked out
  // from it and every record there takes its attr.
  SequoiaObject* area = anchor - kAnchorOffset;
  for (int32_t k = 0; k < kBigAreaRecords; ++k) area[k].attr = anchor->attr;
}

void sequoia_timed_spawner() {
  for (;;) {
    // Sixty passes make a second, so the spawner works for 30 * 60 = 1800 passes, less the one on
    // which it breaks off.
    if (++sequoia_timed_frames >= 60) {
      sequoia_timed_frames = 0;
      if (++sequoia_timed_seconds >= kTimedSeconds) break;
    }
    if (sequoia_timed_cooldown != 0) {
      // A spawn sets 60, the next 60 passes count it down and the one after may spawn again. With
      // no area free the cooldown stays 0 and the search is repeated each frame.
      --sequoia_timed_cooldown;
    } else {
      for (int32_t area = 1; area <= 3; ++area) {
        SequoiaObject* anchor = sequoia_big_anchor(area);
        if (anchor->kind != kKindFree) continue;
        const uint8_t old = sequoia_rand_bytes[kTimedRandom];
        // The old value picks the formation and the byte moves on modulo 256: 200 becomes 63, so a
        // pick by random & 3 gives 0 and then 3.
        sequoia_rand_bytes[kTimedRandom] = uint8_t(old + 119);
        sequoia_big_formation_spawn(anchor, kSequoiaModule.timed_formation(old));
        // A timed formation adds 1 to the spawned weight, not its hp.
        sequoia_weight_spawned = sequoia_tally(sequoia_weight_spawned + 1);
        sequoia_timed_cooldown = kTimedCooldown;
        break;
      }
    }
    sequoia_task_sleep(1);
  }
  sequoia_task_sleep(kTimedRest);
  // The counters outlive the task, so they are zeroed for the next start. The events stay held
  // until the 300-frame rest is over.
  sequoia_timed_frames = sequoia_timed_seconds = sequoia_timed_cooldown = 0;
  sequoia_event_hold = 0;
  if (kSequoiaModule.formation_end_clears_flag) sequoia_timed_spawn_on = 0;
  sequoia_task_end();
}

// ---- The escort ------------------------------------------------------------------------------

void sequoia_escort_spawner_run(bool repeat) {
  sequoia_phase_lock = 1;
  const SequoiaObjectData& d = sequoia_object_data();
  const bool known = sequoia_ship_index < kSequoiaEscortLists && sequoia_ship_record != nullptr;
  const uint8_t* list = known ? sequoia_stage_data().escorts[sequoia_ship_index] : nullptr;
  // An empty list leaves placed false and ends the loop, which would otherwise spin without
  // sleeping when repeat is set. With repeat and at least one entry the loop does not end by
  // itself, so the steps below it are reached only by a single run or without a list.
  for (bool placed = true; list != nullptr && placed;) {
    placed = false;
    for (const uint8_t* e = list; e[0] != 255; e += 3) {
      EscortGroup(*sequoia_ship_record, e);
      placed = true;
    }
    if (!repeat) break;
  }
  const uint8_t stage = sequoia_stage;
  if (known && stage != 2 && stage != 8 && stage != 13) {
    while (!sequoia_obj_alloc_big()) sequoia_task_sleep(1);
    SequoiaObject* anchor = sequoia_cur_obj;
    sequoia_obj_from_template(anchor, *d.escort_final);
    anchor->x = sequoia_ship_record->x;
    PlaceRow(*anchor, anchor->x, Y9(*sequoia_ship_record), Y9(*sequoia_ship_record) >= 256);
    sequoia_state_request = 12;
  }
  // Mode 0 lets the stage clock run forward again, and the event phase fires list entries only in
  // that mode.
  sequoia_scroll_mode = 0;
  sequoia_sound_request(29);
  sequoia_task_end();
}

void sequoia_escort_spawner_repeat() { sequoia_escort_spawner_run(true); }
void sequoia_escort_spawner() { sequoia_escort_spawner_run(false); }

// ---- Scroll scripts --------------------------------------------------------------------------

void sequoia_scroll_script_begin(uint8_t flag, const uint8_t* script) {
  sequoia_scroll_flag = flag;
  sequoia_scroll_step = script;
  sequoia_text_write(Texts().segments);
  // This value is in the range the event phase does not count down, so it holds until ScrollEnd
  // clears it.
  sequoia_event_hold = 0xFFFF;
  sequoia_scroll_count = sequoia_scroll_frames = sequoia_scroll_seconds = sequoia_scroll_climb = 0;
  sequoia_scroll_calls = 0;
  g_side_frac = g_clock_frac = 0;
}

void sequoia_scroll_script_step() {
  if (++sequoia_scroll_frames >= 60) {
    sequoia_scroll_frames = 0;
    ++sequoia_scroll_seconds;
  }
  if (sequoia_scroll_flag & 0x80) {
    // Even steps add 256 and odd ones take it away, so the clock swings between two positions for
    // 50 steps. The script is not read in this mode.
    sequoia_stage_pos = uint16_t(sequoia_stage_pos + ((sequoia_scroll_climb & 1) ? -256 : 256));
    if (++sequoia_scroll_climb >= kClimbSteps) ScrollEnd();
    return;
  }
  if (sequoia_scroll_count != 0) {
    // Positions and speeds carry 8 fraction bits. From side position 10 with speed 0x0180, the
    // first call reaches 0x0B80, which is 11 with 0x80 left over, and the second 0x0D00, which is
    // 13.
    const int32_t side = (sequoia_side_x << 8 | g_side_frac) + g_speed_x;
    const int32_t clock = (sequoia_stage_pos << 8 | g_clock_frac) + g_speed_y;
    const uint8_t side_x = uint8_t(side >> 8);
    const uint16_t stage_pos = uint16_t(clock >> 8);
    // The delta comes from the whole positions, so it takes in the carry of the fraction: -1 and
    // then -2 in that example.
    sequoia_scroll_dx = int8_t(-int8_t(side_x - sequoia_side_x));
    sequoia_scroll_dy = int8_t(-int8_t(stage_pos - sequoia_stage_pos));
    sequoia_side_x = side_x;
    g_side_frac = uint8_t(side);
    sequoia_stage_pos = stage_pos;
    g_clock_frac = uint8_t(clock);
    --sequoia_scroll_count;
    return;
  }
  const uint8_t* s = sequoia_scroll_step;
  if (s == nullptr || s[0] == 254) {
    ScrollEnd();
    return;
  }
  const uint16_t id = pf::Le16(s + 1);
  if (s[0] == 0) {
    // Moved past the 5-byte entry before the call, so a routine that begins another script is not
    // overwritten.
    sequoia_scroll_step = s + 5;
    if (SequoiaRoutine r = sequoia_obj_routine(id)) r();
  } else if (s[0] == 255) {
    // A 255 entry goes on in the script with this id; an unknown id ends the scrolling in the same
    // call.
    sequoia_scroll_step = sequoia_obj_script_by_id(id);
    if (sequoia_scroll_step == nullptr) ScrollEnd();
  } else {
    // Any other first byte is a count of moving calls. The two bytes read as an id are here the
    // signed side speed, followed by the clock speed; movement starts with the next call.
    sequoia_scroll_count = s[0];
    g_speed_x = int16_t(id);
    g_speed_y = int16_t(pf::Le16(s + 3));
    sequoia_scroll_step = s + 5;
  }
}

// ---- Stage sequences -------------------------------------------------------------------------

void sequoia_stage_task_start() { sequoia_task_start(kStageTask, sequoia_stage_sequences); }

void sequoia_text_typewriter(const uint8_t* record) {
  const uint8_t attribute = record[4];
  const int32_t width = record[2];
  sequoia_text_walk(record, [&](int32_t cell, uint8_t code, int32_t i, int32_t) {
    sequoia_text_put(cell, code, attribute);
    // Blanks and code 254 are put without sound or delay, so gaps in a text take no time.
    if (code != kBlank && code != 254) {
      sequoia_sound_request(19);
      sequoia_task_sleep(3);
    }
    // Code 254 in the last place of a row acts as a line end, with its own sound and a longer
    // pause.
    if (i == width - 1 && code == 254) {
      sequoia_sound_request(17);
      sequoia_task_sleep(12);
    }
  });
}

const uint8_t* sequoia_rate_comment() {
  // This changes the shared rate, so whatever reads it later sees 0 as well.
  if (sequoia_stage_result != 0) sequoia_clear_rate = 0;
  return Texts().comments[sequoia_second_pass != 0 ? 1 : 0][sequoia_rate_class(sequoia_clear_rate)];
}

void sequoia_rate_display() {
  const SequoiaPlayTexts& t = Texts();
  const int32_t rate = sequoia_clear_rate > 100 ? 100 : sequoia_clear_rate;
  uint8_t* cells = sequoia_rate_cells;
  // Leading zeros become blanks: 100 gives 1, 0, 0, then 45 gives blank, 4, 5 and 7 gives two
  // blanks and 7.
  cells[0] = uint8_t(rate == 100 ? 1 : kBlank);
  cells[1] = uint8_t(rate >= 10 ? rate / 10 % 10 : kBlank);
  cells[2] = uint8_t(rate % 10);
  for (int32_t i = 0; i < 3; ++i) Glyph(t.rate_cell + 32 * i, cells[i], 6);
  sequoia_text_put(t.rate_cell + 96, kPercent, 0);
  sequoia_sound_request(17);
  sequoia_task_sleep(6);
  Type(t.rate_close);
}

void sequoia_stage_sequences() {
  const SequoiaPlayTexts& t = Texts();
  // Each case ends the task inside the routine it calls, so none runs on into the next label; an
  // unknown number ends the task without text.
  switch (sequoia_stage_seq) {
    case 0:
      StageStartSequence();
    case 1:
      Type(t.stage_end);
      sequoia_task_sleep(180);
      SequenceEnd();
    case 2:
      Type(t.clear);
      sequoia_task_sleep(24);
      sequoia_rate_display();
      sequoia_task_sleep(6);
      Type(t.clear2);
      sequoia_task_sleep(120);
      SequenceEnd();
    case 3:
    case 4:
      Type(sequoia_stage_seq == 3 ? t.landing : t.landing2);
      sequoia_task_sleep(30);
      sequoia_rate_display();
      sequoia_task_sleep(150);
      SequenceEnd();
    case 5:
      ResultSequence();
    default:
      sequoia_task_end();
  }
}
