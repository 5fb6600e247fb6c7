/*
 * Drives the game: the frame loop steps the stage script on every second pass and updates the ship
 * on each one. A script step scrolls by one and handles the events whose trigger matches, which
 * call a command, start a task or place an object. The tasks below play the sequences between
 * stretches of play, and several of them hand back by setting a scroll position, fast_forward and
 * script mode 128. The next script step then replays events without drawing frames until a restart
 * point ends the replay.
 */
#include "titles/larch/stage/script.h"

#include <initializer_list>

#include "portlayer/port_screen.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_settings.h"
#include "titles/larch/data/programs.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/objects/containers.h"
#include "titles/larch/objects/hits.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/ship/ship.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/text/text.h"

int16_t larch_frame_loop_started = 0;

const LarchStageParams kLarchStages[10] = {
    {0x0F00, 0x0100, 1}, {0x1F00, 0x0200, 2}, {0x2F00, 0x0300, 3}, {0x3F00, 0x0400, 4}, {0x4F00, 0x0500, 5},
    {0xAF00, 0x0600, 6}, {0x6F00, 0x0700, 7}, {0x7F00, 0x0800, 8}, {0x8F00, 0x0900, 9}, {0x9F00, 0x0A00, 0x100},
};

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Rec(int32_t i) { return larch_work.objects[i]; }

// Fast-forward replays stop after this many scroll steps without a restart
// point (a script without one would replay for ever in one frame).
constexpr int32_t kReplayLimit = 65536;

// The frame loop: a pass a frame, the script every second one.
[[noreturn]] void Loop() {
  LarchWork& w = W();
  // The first pass keeps the phase as it is and always runs the script; from then on the script
  // runs on odd phases only.
  bool next_pass = false;
  for (;;) {
    bool script = true;
    if (next_pass) {
      larch_port.tick_enabled = 1;
      // Cleared on each pass and set to 255 by larch_script_step, so it tells whether the
      // background moved in this pass.
      w.scroll_step = 0;
      w.frame_phase = uint8_t((w.frame_phase + 1) & 7);
      script = (w.frame_phase & 1) != 0;
    }
    next_pass = true;
    if (script) {
      switch (w.script_mode) {
        case 128: larch_script_step(); break;
        case 32:
          w.script_wait = uint16_t(w.script_wait - 1);
          if (w.script_wait == 0) w.script_mode = 128;
          break;
        default: break;
      }
    }
    larch_ship_update();
  }
}

// In ordinary play this only clears the two flags. At the end of a replay it flashes the banner
// five times, 5 * (18 + 12) = 150 in waits, unless an intro or interlude turned that off. The
// waits run inside the frame loop, so the ship gets no pass meanwhile.
void RestartPoint() {
  LarchWork& w = W();
  if (w.fast_forward != 0) {
    if (w.restart_banner_off == 0) {
      larch_draw_status_icons();
      larch_sound_play(65);
      larch_sound_play(183);
      for (int32_t k = 0; k < 5; ++k) {
        larch_draw_text(kLarchTexts.banner);
        co_task_wait(18);
        larch_erase_text(kLarchTexts.banner);
        co_task_wait(12);
      }
      larch_cmd_restart_music();
      if (IsUnlockableOn(10) && w.shield == 3) larch_sound_push(18);
    }
    larch_ship_reset();
  }
  w.fast_forward = 0;
  w.restart_banner_off = 0;
}

const StageEvent* Cursor() { return static_cast<const StageEvent*>(W().script_cursor); }

LarchScriptRoutine Routine(uint32_t index) {
  if (index < kLarchScriptRoutineCount) return kLarchScriptRoutines[index];
  FaultPrint("LARCH: no script routine %u; the event does nothing\n", unsigned(index));
  return nullptr;
}

// Handles one event; false when it was a restart point (the step ends).
bool Handle(const StageEvent& e) {
  LarchWork& w = W();
  // A restart must be the last event at its trigger. The step ends here, and one left behind would
  // match only after the low byte of the scroll has come round, 256 steps later.
  if (e.command == kEventRestart) {
    RestartPoint();
    return false;
  }
  if (e.command == kEventCall) {
    // Set before the call, as CheckpointSave stores this pointer as the place to restart from.
    w.event_now = &e;
    if (LarchScriptRoutine r = Routine(e.routine)) r();
    return true;
  }
  if (e.command >= kEventTaskFirst) {
    // The first task command takes slot 1, the next slot 2, and so on.
    if (LarchScriptRoutine r = Routine(e.routine)) co_task_start(1 + e.command - kEventTaskFirst, r);
    return true;
  }
  // A replay skips objects but still runs the calls and tasks above, so settings such as the
  // bullet cap and the tune are rebuilt on the way.
  if (w.fast_forward != 0 || e.templ == nullptr) return true;
  LarchObject* o = larch_find_free_scripted();
  if (o == nullptr) return true;
  larch_copy_object(*e.templ, *o);
  // For an object the command byte is its x, so x cannot take the values reserved for restarts,
  // calls and tasks.
  o->x = e.command;
  larch_register_object(*o);
  return true;
}

}  // namespace

void larch_frame_loop_enter() {
  if (larch_frame_loop_started != 0) co_task_continue(Loop);
  larch_frame_loop_started = 1;
  Loop();
}

void larch_script_step() {
  LarchWork& w = W();
  w.scroll_pos = uint16_t(w.scroll_pos + 1);
  w.scroll_step = 255;
  int32_t replayed = 0;
  for (;;) {
    const StageEvent* e = Cursor();
    // A trigger is only the low byte of the scroll, and only the event at the cursor is compared.
    // Events must therefore stand in scroll order; one whose trigger has passed holds up those
    // behind it for a turn of 256.
    while (e != nullptr && e->trigger == uint8_t(w.scroll_pos)) {
      // Moved on before the event runs, and read again afterwards, so a routine that sets
      // script_cursor itself is obeyed.
      w.script_cursor = e + 1;
      if (!Handle(*e)) return;
      e = Cursor();
    }
    if (w.fast_forward == 0) return;
    if (++replayed >= kReplayLimit) {
      FaultPrint("LARCH: the script's replay met no restart point in %d steps; it stops\n", int(kReplayLimit));
      w.fast_forward = 0;
      return;
    }
    w.scroll_pos = uint16_t(w.scroll_pos + 1);
  }
}

// Needs scroll_pos and player.stage set beforehand, since both choose the x. Of the records the
// death steps draw on, 88 and 89 are blanked here and 90 and 91 get the ship's own patterns back.
void larch_ship_reset() {
  LarchWork& w = W();
  const uint8_t patterns[4] = {2, 3, 10, 11};
  const int32_t records[4] = {16, 17, 90, 91};
  for (int32_t k = 0; k < 4; ++k) {
    Rec(records[k]).pattern = patterns[k];
    Rec(records[k]).attr = 0;
  }
  Rec(88).pattern = Rec(89).pattern = 0;
  Rec(88).attr = Rec(89).attr = 0;
  LarchObject& ship = Rec(kShip);
  ship.x = (w.scroll_pos >> 8) == 0xB7 ? 192 : w.player.stage == 10 ? 96 : 112;
  ship.y = 24;
  ship.state = kStateActive;
}

// Writes the shield in both cases, so one left from earlier play is dropped when the unlockable is
// off.
void larch_shield_at_start(bool push_sound) {
  LarchWork& w = W();
  if (IsUnlockableOn(10)) {
    w.shield = 3;
    if (push_sound) larch_sound_push(18);
  } else {
    w.shield = 0;
  }
}

void larch_cmd_restart_music() {
  // Silent outside a replay, which is why RestartPoint calls this before it clears fast_forward.
  if (W().fast_forward == 0) return;
  const uint8_t tune = W().player.tune;
  larch_sound_play(tune == 'n' ? 64 : tune == 'i' ? 70 : tune == 'N' ? 69 : 71);
}

void larch_sound_clear() {
  const uint8_t tune = W().player.tune;
  larch_sound_play(tune == 'N' || tune == 'n' ? 78 : tune == 'i' ? 79 : 80);
}

void larch_empty_task() { co_task_end(); }

// Takes stages 1 to 10 only, as the number indexes kLarchStages directly. It runs as a task and
// does not come back to its caller.
void larch_stage_intro(int32_t stage) {
  LarchWork& w = W();
  const LarchStageParams& p = kLarchStages[stage - 1];
  larch_port.tick_enabled = 1;
  larch_flags.intro_showing = 1;
  w.player.stage = stage;
  larch_load_stage_bank(stage);
  if (larch_flags.stage_clear_pending != 0) {
    PostScreenRequest11();
    larch_flags.stage_clear_pending = 0;
  }
  if (larch_settings[larchset::kHighestStage] < stage) larch_settings[larchset::kHighestStage] = uint8_t(stage);
  larch_draw_status_icons();
  w.scroll_pos = p.intro;
  co_task_wait(60);
  for (int32_t f = 0; f < 48; ++f) {
    w.scroll_x = uint16_t(w.scroll_x + 1);
    co_task_wait(1);
  }
  co_task_wait(12);
  larch_draw_text(kLarchTexts.caption);
  const LarchPlace& at = kLarchStageNumberPlace;
  // 0x100 stands for ten, drawn as the two glyphs 1 and 0 side by side, where other stages need a
  // single glyph.
  if (p.number == 0x100) {
    for (int32_t l = 0; l < 3; ++l) {
      larch_text_put(at.x[l], at.y[l], 1, 2, l);
      larch_text_put(at.x[l], at.y[l] + 1, 0, 2, l);
    }
    co_task_wait(30);
  } else {
    for (int32_t l = 0; l < 3; ++l) larch_text_put(at.x[l], at.y[l], p.number, 2, l);
  }
  // The title follows the scroll page, not the stage number: page 0x03 shows title 2.
  const int32_t title = (w.scroll_pos >> 8) - 1;
  if (title >= 0 && title < 10) larch_reveal_text(kLarchTexts.stages[title]);
  larch_wait_frames(2 * 60);
  larch_redraw_score_lines();
  larch_draw_text(kLarchTexts.label);
  w.scroll_pos = p.start;
  w.scroll_x = 0;
  // The next script step replays from the start position to the first restart point, and the
  // second flag keeps the banner away there.
  w.fast_forward = 83;
  w.restart_banner_off = 83;
  w.invulnerable = 0;
  larch_shield_at_start(stage != 2);
  w.script_mode = 128;
  larch_draw_status_icons();
  larch_flags.intro_showing = 0;
  co_task_end();
}

void larch_opening_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  larch_flags.intro_showing = 1;
  w.player.stage = 0;
  larch_draw_text(kLarchTexts.status[0]);
  larch_draw_text(kLarchTexts.status[1]);
  w.scroll_pos = 0x0F00;
  co_task_wait(6);
  w.scroll_pos = 0x0100;
  co_task_wait(6);
  for (;;) {
    co_task_wait(30);
    co_task_wait(6);
    co_task_wait(3);
    if ((w.scroll_shown >> 8) == 10) break;
    do {
      w.scroll_pos = uint16_t(w.scroll_pos + 32);
      // Steps of 32 cross a page of 256 in eight waits.
      co_task_wait(1);
    } while ((w.scroll_pos & 0xFF) != 0);
  }
  co_task_wait(12);
  w.scroll_pos = 0x0F00;
  co_task_wait(24);
  w.script_cursor = kLarchScriptTable[1];
  w.fast_forward = 83;
  w.script_mode = 128;
  larch_flags.intro_showing = 0;
  co_task_end();
}

void larch_interlude_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  larch_sound_play(254);
  larch_sound_play(27);
  const uint16_t kept = w.scroll_pos;
  w.scroll_pos = 0xFC00;
  for (;;) {
    co_task_wait(6);
    w.scroll_pos = uint16_t(w.scroll_pos - 32);
    // Reached after 24 steps of 32 from 0xFC00. Four groups of four records are set up once, with
    // their timers staggered so that they do not start together.
    if (w.scroll_pos == 0xF900) {
      larch_sound_play(28);
      larch_bank_latch_clear(7);
      static constexpr uint8_t kTimers[4] = {1, 36, 84, 132};
      for (int32_t k = 0; k < 4; ++k) {
        LarchObject& g = Rec(kGroupFirst + 4 * k);
        larch_copy_object(kLarchTemplates[kTplInterludeRider1 + uint32_t(k & 1)], g);
        g.step_timer = kTimers[k];
        for (int32_t r = 1; r < 4; ++r) Rec(kGroupFirst + 4 * k + r).state = 1;
      }
    }
    if ((w.scroll_pos >> 8) == 0xF2) break;
  }
  // Goes back exactly one page, which leaves the low byte alone, so the triggers after the cursor
  // still line up during the replay.
  w.scroll_pos = uint16_t(kept - 256);
  w.fast_forward = 83;
  w.restart_banner_off = 83;
  w.invulnerable = 0;
  larch_shield_at_start(true);
  w.script_mode = 128;
  larch_draw_status_icons();
  co_task_end();
}

void larch_stage_clear_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  // Locked for the whole sequence, which also keeps larch_shots_update away from the shot records
  // used for the picture below.
  w.control_lock = 88;
  for (const int32_t slot : {2, 3, 4}) co_task_kill(slot);
  larch_clear_live_counts();
  larch_clear_objects();
  larch_sound_silence();
  larch_sound_clear();
  w.scroll_x = 0;
  w.scroll_pos = w.clear_scroll;
  co_task_wait(30 + 12);
  larch_bank_latch_clear(7);
  larch_bank_latch_set(4);
  static constexpr uint8_t kPatterns[6] = {56, 57, 58, 56, 57, 58};
  static constexpr uint8_t kAttrs[6] = {196, 196, 196, 208, 208, 208};
  static constexpr uint8_t kPlaces[4][6][2] = {
      {{104, 136}, {144, 148}, {136, 88}, {128, 152}, {88, 156}, {152, 164}},
      {{112, 164}, {120, 84}, {152, 148}, {104, 128}, {136, 116}, {92, 136}},
      {{82, 78}, {96, 92}, {112, 112}, {128, 136}, {116, 148}, {156, 164}},
      {{154, 88}, {144, 98}, {128, 116}, {114, 132}, {100, 152}, {82, 172}},
  };
  const auto& places = kPlaces[w.random[0] & 3];
  for (int32_t k = 0; k < 6; ++k) {
    LarchObject& o = Rec(kShotFirst + k);
    o.pattern = kPatterns[k];
    o.attr = kAttrs[k];
    o.x = places[k][0];
    o.y = places[k][1];
    larch_sound_play(20);
    co_task_wait(6);
  }
  co_task_wait(60 + 30);
  larch_reveal_text(kLarchTexts.clear_message);
  larch_draw_text(kLarchTexts.bonus_caption);
  co_task_wait(30);
  // The bonus figure, a glyph a pause: the sign, the entry's two digits,
  // three zeros.
  auto pause = [] {
    larch_sound_play(20);
    co_task_wait(24);
  };
  const LarchPlace& at = kLarchBonusPlace;
  const uint8_t* entry = kLarchScores[(w.saved_boss.score_index / 8) & 15];
  int32_t first = 0;
  while (first < 7 && entry[first] == 0) ++first;
  // An entry of 0 0 0 5 0 0 0 0 has first 3 and shows 5 0 and then 0 0 0. An entry whose first
  // seven digits are 0 stops at first 7 and reads digits 6 and 7, so the index stays within eight.
  const uint8_t glyphs[6] = {kLarchBonusSign, entry[first < 7 ? first : 6], entry[first < 6 ? first + 1 : 7], 0, 0, 0};
  for (int32_t g = 0; g < 6; ++g) {
    for (int32_t l = 0; l < 3; ++l) larch_text_put(at.x[l], at.y[l] + g, glyphs[g], 3, l);
    pause();
  }
  co_task_wait(60);
  larch_add_score(w.saved_boss);
  // The second award doubles the score only; the figure already on the screen is the single one.
  if (IsUnlockableOn(0)) larch_add_score(w.saved_boss);
  larch_wait_frames(2 * 60);
  for (int32_t k = 0; k < 50; ++k) {
    larch_set_display_mode(larch_port.start_mode | 10);
    co_task_wait(1);
    larch_set_display_mode(larch_port.start_mode);
    co_task_wait(1);
  }
  w.scroll_pos = 0x0F00;
  larch_redraw_score_lines();
  larch_draw_text(kLarchTexts.label);
  larch_clear_objects();
  co_task_wait(60);
  w.fast_forward = 83;
  w.invulnerable = 0;
  larch_shield_at_start(false);
  const int32_t next = w.player.stage + 1;
  // A number outside the table falls back on script 11.
  w.script_cursor = next >= 1 && next < kLarchScripts ? kLarchScriptTable[next] : kLarchScriptTable[11];
  larch_ship_reset();
  // player.stage is still the finished stage, so after stage 10 the reset would have left x at 96.
  Rec(kShip).x = 112;
  // Picked up by the next larch_stage_intro, which posts its request once and clears the flag.
  larch_flags.stage_clear_pending = 1;
  w.script_mode = 128;
  w.control_lock = 0;
  if (w.player.stage != 10) larch_draw_status_icons();
  larch_sound_silence();
  co_task_end();
}

void larch_play_count_bonus_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  // Pays only when the count is a multiple of 16, and the increment stops the same count from
  // paying twice. A count of 32 becomes 33 and gives 33 / 16 = 2 targets; a count of 0 becomes 1,
  // whose quotient 0 is taken as 256.
  if ((w.play_count & 15) == 0) {
    w.play_count = uint8_t(w.play_count + 1);
    int32_t n = w.play_count / 16;
    if (n == 0) n = 256;
    for (int32_t k = 0; k < n; ++k) {
      larch_spawn_bonus_target();
      co_task_wait(30 + 12);
    }
  }
  co_task_end();
}

void larch_ending_task() {
  LarchWork& w = W();
  larch_port.tick_enabled = 1;
  MarkGameCleared();
  larch_flags.stage_clear_pending = 0;
  w.scroll_pos = 0x0F00;
  larch_set_display_mode(larch_port.start_mode | 10);
  co_task_wait(1);
  larch_clear_screen();
  larch_sound_silence();
  larch_sound_play(91);
  w.scroll_pos = 0x0E4A;
  co_task_wait(1);
  larch_set_display_mode(larch_port.start_mode);
  co_task_wait(1);
  w.text_quiet = 78;
  // Read once, so that the text rows built for mode 1 before the text are the ones put back after
  // it.
  const int32_t mode = larch_port.start_mode;
  if (mode == 1) larch_build_text_rows(2);
  if (mode == 2) larch_port.text_squeeze = 1;
  larch_flags.ending_showing = 1;
  larch_reveal_text(kLarchTexts.ending);
  larch_wait_frames(5 * 60);
  w.text_quiet = 0;
  larch_port.text_squeeze = 0;
  larch_flags.ending_showing = 0;
  if (mode == 1) {
    larch_erase_text(kLarchTexts.ending);
    larch_build_text_rows(0);
  } else {
    larch_clear_screen();
  }
  w.scroll_pos = 0x0E4A;
  w.player.lives = 1;
  w.game_cleared = 1;
  // Started last, so the ship-lost task finds one life and game_cleared already set.
  co_task_start(0, larch_ship_lost_task);
  co_task_end();
}
