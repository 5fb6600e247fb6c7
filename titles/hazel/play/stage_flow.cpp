/*
 * Runs a stage from its script, a byte stream in work memory whose pointer, mode and wait are
 * shared by all the steps here. hazel_stage_flow_task picks the script, sets the marker and
 * becomes hazel_stage_sequencer, whose first pass starts the stage. Later passes wait for a
 * section header, then scroll and act on the entries that fall due, or move the boss along its
 * path, and hand over to the ships' step. The end-of-stage routines show the bonus and the next
 * stage number, then call the routine the stage header named.
 */
#include "titles/hazel/play/stage_flow.h"

#include <initializer_list>

#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/title/title_settings.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/scoring.h"
#include "titles/hazel/play/ships.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

using namespace hazel_play;
using namespace hazel_layout;

namespace {

constexpr uint16_t kScript = 0xE084, kMode = 0xE080, kWait = 0xE086, kStageType = 0xE088, kBonusFlag = 0xE08C,
                   kPhase = 0xE003, kStageEnd = 0xE038, kBossFlag = 0xE090, kPathPointer = 0xE092,
                   kPathCommand = 0xE094, kPathSteps = 0xE095, kPathPause = 0xE096, kDefeat = 0xE097,
                   kItemCountdown = 0xE027, kDemoPointers = 0xE030, kDemoCounts = 0xE034;
constexpr uint16_t kMarker = 0x1234;
constexpr uint8_t kModeWait = 128, kModeScroll = 64, kModeBoss = 32, kScriptEnd = 255;
constexpr uint8_t kSpawnBelow = 250, kApproach = 250, kSectionEnd = 251, kCall = 252, kTask2 = 253, kTask1 = 254;
constexpr uint8_t kBossOn = 165, kDefeatSteps = 40, kBonusOn = 40;
constexpr uint8_t kBack = 129, kForward = 130, kAcross = 131, kAcrossBack = 132;
constexpr int32_t kBossVibrationSlot = 7;
constexpr int32_t kBossScriptRow = 25, kClearedRow = 34;
constexpr uint16_t kStartButton = 0x0800;

uint16_t Script() { return Rd16(kScript); }
void SetScript(uint16_t p) { Wr16(kScript, p); }

void Latch4(uint8_t bits, bool set) {
  hazel_reg_a = bits;
  if (set) hazel_latch_set_4();
  else hazel_latch_clear_4();
}

void RankLevel(uint8_t level) {
  hazel_reg_bc = uint16_t((hazel_reg_bc & 0xFF00) | level);
  hazel_rank_set();
}

// A boss part of kinds 170, 166 or 188 has members left.
bool BossPartsLeft() { return Rd(0xE4AB) != 0 || Rd(0xE4A7) != 0 || Rd(0xE4BD) != 0; }

// The wait before the next section header; mode 128.
void SectionStart() {
  // Only looks at the next header; the pointer stays on it for ReadSectionHeader to take when the
  // wait is over. The part counters have to be zero before a boss section places new parts.
  if (Rd(Script()) == kModeBoss) {
    Wr(kBossDefeated, 0);
    for (uint16_t a : {0xE4BC, 0xE4BD, 0xE4A6, 0xE4A7, 0xE4AA, 0xE4AB, 0xE4BA, 0xE4BB}) Wr(a, 0);
    Sound(42);
    hazel_task_create(kBossVibrationSlot, hazel_vibration_task, 3);
  }
  uint16_t wait = InGame() ? 768 : 256;
  // A pending stage-clear bonus overrides both other waits, which gives its messages more time
  // before the next section.
  if (Rd(kBonusFlag) != 0) wait = 1280;
  Wr16(kWait, wait);
  Wr(kMode, kModeWait);
}

void StageStart() {
  hazel_play_state.stage_marker = 0;
  hazel_vibration_off(0);
  hazel_vibration_off(1);
  hazel_task_kill(kBossVibrationSlot);
  hazel_play_state.scroll_active = 0;
  hazel_work.Fill(hazel_addr::kScrollPosition, 4, 0);
  Latch4(0x20, true);
  Sound(37);
  Wr(kBossFlag, 0);
  // The header is three words: a routine for the title slot, the stage-end routine and a routine
  // called at once. The pointer must be past these six bytes before SectionStart, which looks at
  // the section header behind them.
  const uint16_t p = Script();
  hazel_start_routine_task(kTitleSlot, Rd16(p));
  Wr16(kStageEnd, Rd16(uint16_t(p + 2)));
  hazel_call_routine(0, Rd16(uint16_t(p + 4)));
  SetScript(uint16_t(p + 6));
  hazel_task_kill(kLoopSlot);
  SectionStart();
}

// The section header at the script pointer, once the wait has run out.
void ReadSectionHeader() {
  const uint16_t p = Script();
  const uint8_t kind = Rd(p);
  Wr(kMode, kind);
  if (kind == kModeScroll) {
    Wr16(hazel_addr::kScrollPosition, 0);
    Wr16(hazel_addr::kSecondScroll, Rd16(uint16_t(p + 1)));
    SetScript(uint16_t(p + 3));
  } else if (kind == kModeBoss) {
    hazel_play_state.scroll_active = 1;
    const uint8_t type = Rd(uint16_t(p + 1));
    Wr(kStageType, type);
    // Boss records are 8 bytes. Their first two bytes become the high bytes of the two scroll
    // values, so a 3 starts the position at 0x0300; the word at 4 is the movement path.
    const uint16_t boss = uint16_t(kBossTable + 8 * type);
    Wr16(hazel_addr::kScrollPosition, uint16_t(Rd(boss) << 8));
    Wr16(hazel_addr::kSecondScroll, uint16_t(Rd(uint16_t(boss + 1)) << 8));
    hazel_start_routine_task(kTitleSlot, kBossScriptRow);
    Wr16(kPathPointer, Rd16(uint16_t(boss + 4)));
    RankLevel(type <= 2 ? 4 : type <= 5 ? 5 : 6);
    SetScript(uint16_t(p + 2));
  } else if (kind == kScriptEnd) {
    // The script does not stop at its end mark: the loop script takes over, and StageStart puts
    // the mode back to waiting.
    SetScript(kLoopScript);
    StageStart();
  }
}

// A spawn entry: a free stage object takes the template, x and, while the
// item-carrier countdown runs, perhaps the item.
void SpawnEntry(uint16_t p) {
  const uint16_t ix = hazel_reg_ix;
  if (hazel_find_free_stage_object()) {
    const uint16_t r = hazel_reg_ix;
    hazel_reg_hl = Rd16(uint16_t(p + 2));
    hazel_reg_de = r;
    hazel_copy_32();
    hazel_reg_ix = r;
    hazel_count_spawn();
    // The entry's first byte is both the opcode and x, which is why x values stay below 250.
    SetField(r, hazel_obj::kX, Rd(p));
    // Only objects that found a record count down, so a full table delays the item instead of
    // losing it. From 3, the third object placed is the carrier.
    if (Rd(kItemCountdown) != 0) {
      Dec(kItemCountdown);
      if (Rd(kItemCountdown) == 0) SetField(r, hazel_obj::kFlags, uint8_t(Field(r, hazel_obj::kFlags) | kCarrier));
    }
  }
  hazel_reg_ix = ix;
}

void BossStep();

void BossApproach() {
  hazel_play_state.scroll_active = 0;
  SetScript(uint16_t(Script() + 2));
  // Takes back the step ScrollAndSpawn has just made, so the boss path starts from the position
  // before it.
  Wr16(hazel_addr::kScrollPosition, uint16_t(Rd16(hazel_addr::kScrollPosition) - 1));
  Wr(kBossFlag, kBossOn);
  Wr(kPathSteps, 0);
  Wr(kPathPause, 200);
  BossStep();
}

void ScrollAndSpawn() {
  Wr16(hazel_addr::kScrollPosition, uint16_t(Rd16(hazel_addr::kScrollPosition) + 1));
  for (;;) {
    const uint16_t p = Script();
    // Only the low byte of the position is compared, and the loop goes on so that several entries
    // can share one position. Entries must be in scroll order: one whose byte has already gone by
    // holds up all that follow until the low byte comes round again, up to 256 positions later.
    if (Rd(uint16_t(p + 1)) != Rd(hazel_addr::kScrollPosition)) return;
    const uint8_t op = Rd(p);
    if (op < kSpawnBelow) {
      SpawnEntry(p);
      SetScript(uint16_t(p + 4));
    } else if (op == kCall) {
      // The pointer moves on before the call, so a script pointer set by the called routine would
      // stand.
      SetScript(uint16_t(p + 4));
      hazel_call_routine(0, Rd16(uint16_t(p + 2)));
    } else if (op == kTask1 || op == kTask2) {
      SetScript(uint16_t(p + 4));
      hazel_start_routine_task(op == kTask1 ? kTitleSlot : kLoopSlot, Rd16(uint16_t(p + 2)));
    } else if (op == kSectionEnd) {
      SetScript(uint16_t(p + 2));
      // The section ends only with the high byte at 7. At 0x07F0 this entry starts the next wait;
      // at 0x03F0 it is merely passed over.
      if (Rd(uint16_t(hazel_addr::kScrollPosition + 1)) == 7) SectionStart();
      return;
    } else if (op == kApproach) {
      BossApproach();
      return;
    } else {
      // No entry has this code: passed over, the frame's entries end.
      SetScript(uint16_t(p + 2));
      return;
    }
  }
}

void BossDefeated() {
  hazel_work.Fill(kKindCounters, 256, 0);
  for (uint16_t r = kSmallObjects; r < kBullets; r = uint16_t(r + 32)) {
    if (Field(r, hazel_obj::kState) != kLive || (Field(r, hazel_obj::kFlags) & kBombProof) != 0) continue;
    SetField(r, hazel_obj::kState, kDying);
    SetField(r, hazel_obj::kPopCount, 1);
    SetField16(r, kAnimScript, kObjectBlast);
    // Objects cleared with the boss use score entry 0 in place of their own.
    SetField(r, kScoreIndex, 0);
  }
  hazel_work.Fill(kBullets, 512, 0);
  Wr(kDefeat, kDefeatSteps);
  Wr(kBonusFlag, kBonusOn);
  hazel_sound_queue_reset();
  hazel_task_create(kBossVibrationSlot, hazel_vibration_task, 2);
  Sound(Rd(kStageType) == 8 ? 45 : 43);
  Sound(37);
  hazel_start_routine_task(kTitleSlot, kClearedRow);
}

// Runs on every second pass once the boss flag is set. A running defeat countdown comes before
// everything else: its 40 steps toggle the latch bit, and the last one starts the next stage from
// the script pointer, which by then is past the boss section.
void BossStep() {
  if (Rd(kDefeat) != 0) {
    Dec(kDefeat);
    const uint8_t left = Rd(kDefeat);
    Latch4(0x20, (left & 1) == 0);
    if (left == 0) StageStart();
    return;
  }
  if (BossPartsLeft()) {
    if (Rd(kBossDefeated) != 0) Wr(kBossPhase, uint8_t(Rd(kRankValue) << (Rd(0xE4BB) != 0 ? 1 : 0)));
  } else {
    Wr(kPathCommand, kForward);
    // With the three main kinds gone but 0xE4BB still nonzero, the step count is refilled on every
    // boss step and so never runs out. The position keeps moving forward until its low byte is
    // 0xFF, which starts the next stage without setting the bonus flag.
    Wr(kPathSteps, kForward);
    if (Rd(0xE4BB) == 0) {
      BossDefeated();
      return;
    }
  }
  if (Rd(kPathSteps) != 0) {
    // The step that reaches 0 does not move, so a count of 33 gives 32 moves before the pause
    // begins.
    Dec(kPathSteps);
    if (Rd(kPathSteps) == 0) return;
    uint16_t pos = Rd16(hazel_addr::kScrollPosition), second = Rd16(hazel_addr::kSecondScroll);
    switch (Rd(kPathCommand)) {
      case kBack: --pos; break;
      case kForward: ++pos; break;
      case kAcross: ++second; break;
      case kAcrossBack: --second; break;
      default: break;
    }
    Wr16(hazel_addr::kScrollPosition, pos);
    Wr16(hazel_addr::kSecondScroll, second);
    hazel_play_state.scroll_active = 1;
    if ((pos & 0xFF) == 0xFF) StageStart();
    return;
  }
  hazel_play_state.scroll_active = 0;
  Dec(kPathPause);
  if (Rd(kPathPause) == 0) {
    const uint16_t path = Rd16(kPathPointer);
    // Loads command, steps and pause, which lie next to each other in memory. A pause of 0 would
    // wrap and last 256 boss steps; a step count of 0 goes straight to the pause.
    for (uint16_t k = 0; k < 3; ++k) Wr(uint16_t(kPathCommand + k), Rd(uint16_t(path + k)));
    Wr16(kPathPointer, uint16_t(path + 3));
  }
}

// The demo ends: the game-over routine takes the flow to the ranking and
// the front end.
void EndDemo() {
  hazel_task_create(kLossSlot1, hazel_game_over_task, 0);
}

}  // namespace

void hazel_stage_flow_task() {
  hazel_task_create(kLossSlot1, hazel_player_loss_p1, 0);
  hazel_task_create(kLossSlot2, hazel_player_loss_p2, 0);
  hazel_sound_queue_reset();
  Sound(36);
  Sound(37);
  hazel_work.Fill(hazel_addr::kScrollPosition, 6, 0);
  Wr(0xE0A0, 205);
  Wr(0xE0A3, 201);
  uint16_t script = hazel_program::kDemoScript;
  if (InGame()) {
    script = hazel_program::kStageScripts[0];
    if (IsCheckpointResumePending() != 0) {
      RestoreCheckpointState();
      // Looked up after the restore, so the script follows the stage counter as the restore leaves
      // it.
      script = hazel_resume_script(hazel_digits_value(hazel_addr::kStageCounter));
    }
  } else {
    // The demo's recorded controls, from their first entries.
    hazel_front.demo_end = 0;
    for (int32_t p = 0; p < 2; ++p) {
      Wr16(uint16_t(kDemoPointers + 2 * p), uint16_t(kDemoStreams[p] - 2));
      Wr(uint16_t(kDemoCounts + p), 1);
    }
  }
  SetScript(script);
  hazel_play_state.stage_marker = kMarker;
  hazel_front.control_input = 1;
  hazel_task_change(hazel_stage_sequencer, 0);
}

// Counters above 15 drop by nines into 7 to 15: 16 gives script 7, 24 gives 15 and 25 gives 7
// again.
uint16_t hazel_resume_script(uint32_t counter) {
  while (counter > 15) counter -= 9;
  return hazel_program::kStageScripts[counter];
}

void hazel_stage_sequencer() {
  if (hazel_play_state.stage_marker == kMarker) {
    StageStart();
  } else {
    if (!InGame()) {
      const uint16_t pressed = hazel_input.players[0].plain_pressed | hazel_input.players[1].plain_pressed;
      if ((pressed & kStartButton) != 0) hazel_front.demo_end = 1;
      if (hazel_front.demo_end != 0) EndDemo();
    }
    const uint8_t phase = uint8_t((Rd(kPhase) + 1) & 7);
    Wr(kPhase, phase);
    if ((phase & 1) != 0) Wr16(hazel_addr::kHalfRateCounter, uint16_t(Rd16(hazel_addr::kHalfRateCounter) + 1));
    if (Rd(kMode) == kModeWait) {
      const uint16_t left = uint16_t(Rd16(kWait) - 1);
      Wr16(kWait, left);
      if (left == 0) ReadSectionHeader();
    }
    // Read again because ReadSectionHeader may just have changed it; a new section then begins in
    // this same pass.
    const uint8_t mode = Rd(kMode);
    if (mode == kModeScroll || (mode == kModeBoss && Rd(kBossFlag) == 0)) {
      ScrollAndSpawn();
    } else if (mode == kModeBoss && (phase & 1) != 0) {
      BossStep();
    }
  }
  hazel_task_change(hazel_player_step, 0);
}

void hazel_stage_box_layout() {
  const uint16_t shift = hazel_live_options.display_mode == 1 ? 2 : 0;
  Wr16(kBonusLabel1, uint16_t(0xD099 - shift));
  Wr16(kBonusLabel2, uint16_t(0xD299 - shift));
  for (uint16_t i = 0; i < 7; ++i) {
    Wr16(uint16_t(kBonusBoxes1 + 14 * i), uint16_t(0xD077 - shift));
    Wr16(uint16_t(kBonusBoxes2 + 14 * i), uint16_t(0xD277 - shift));
  }
}

// Eight digits, one to a byte, highest first. With digits of 0 to 9 the largest value, 99999999,
// fits in 32 bits.
uint32_t hazel_digits_value(uint16_t address) {
  uint32_t v = 0;
  for (uint16_t i = 0; i < 8; ++i) v = v * 10 + Rd(uint16_t(address + i));
  return v;
}

// Waits between its drawing steps, so it must run in a task that may be suspended. The bonus flag
// is cleared only at the end: a SectionStart during the display still picks the long wait, and a
// second call afterwards does nothing.
void hazel_stage_clear_bonus() {
  if (Rd(kBonusFlag) == 0) return;
  hazel_wait_30();
  const uint16_t record = uint16_t(hazel_program::kStageClearTable + 8 * Rd(kStageType));
  const uint16_t message = Rd16(record);
  for (int32_t i = 0; i < 4; ++i) {
    hazel_text_box_draw(message);
    hazel_wait_24();
    hazel_text_box_clear(message);
    hazel_wait_12();
  }
  const uint16_t ships[2] = {kPlayer1, kPlayer2};
  const uint16_t labels[2] = {kBonusLabel1, kBonusLabel2};
  for (int32_t p = 0; p < 2; ++p) {
    if (Field(ships[p], kLives) == 0 || Field(ships[p], kActive) != kInPlay) continue;
    hazel_text_box_draw(labels[p]);
    hazel_text_box_draw(Rd16(uint16_t(record + 2 + 2 * p)));
    // HL is given the last byte of an eight-byte number, hence the 7.
    hazel_reg_hl = uint16_t(Rd16(uint16_t(record + 6)) + 7);
    if (p == 0) hazel_add_bonus_p1();
    else hazel_add_bonus_p2();
  }
  hazel_wait_120();
  for (int32_t p = 0; p < 2; ++p) {
    // Goes by the continue flag, not by the test used for drawing, so a ship that lost its last
    // life during the wait can still have its boxes cleared.
    if (Field(ships[p], kContinueFlag) == kOut) continue;
    hazel_text_box_clear(labels[p]);
    hazel_text_box_clear(Rd16(uint16_t(record + 2 + 2 * p)));
  }
  Wr(kBonusFlag, 0);
  hazel_work.Fill(0xE440, 6, 0);
}

void hazel_stage_end() {
  hazel_stage_box_layout();
  const uint16_t counter = hazel_addr::kStageCounter;
  // Compares the last two digits before the counter goes up, so it holds at the end of stage 16.
  if (Rd(uint16_t(counter + 6)) == 1 && Rd(uint16_t(counter + 7)) == 6) MarkGameCleared();
  if (InGame()) {
    hazel_stage_clear_bonus();
    hazel_wait_60();
    // A pending resume is used up here and skips the screen request once; the next stage end posts
    // it again.
    if (hazel_digits_value(counter) == 0 || IsCheckpointResumePending() != 0) {
      ClearCheckpointResume();
    } else {
      PostScreenRequest11();
      hazel_task_wait(1);
    }
    hazel_digit_increment(uint16_t(counter + 7));
    if (hazel_digits_value(kStageLimit) > hazel_digits_value(counter)) {
      hazel_text_box_draw(kStageBox);
      // The last three digits without leading zeros, the first significant
      // one first.
      static constexpr uint16_t kCells[3] = {0xD250, 0xD270, 0xD290};
      int32_t cell = 0;
      for (uint16_t d = 5; d < 8; ++d) {
        const uint8_t digit = Rd(uint16_t(counter + d));
        // Leading zeros take no cell: 007 puts 7 in the first cell and 016 puts 1 and 6 in the
        // first two. The last digit is always written, even as 0.
        if (cell == 0 && digit == 0 && d < 7) continue;
        Wr(kCells[cell++], digit);
      }
      hazel_wait_240();
      hazel_text_box_clear(kStageBox);
    }
  }
  hazel_call_routine(0, Rd16(kStageEnd));
}

void hazel_stage_end_bonus() {
  hazel_stage_clear_bonus();
  hazel_call_routine(0, Rd16(kStageEnd));
}

// Unless the players byte is 1 the level is raised by half and held at 16: 5 becomes 7, 10 becomes
// 15 and 11 becomes 16. The result is also the bullet limit, so at 4 hazel_turret_fire needs a
// count of 1 or less.
void hazel_rank_set() {
  uint8_t level = uint8_t(hazel_reg_bc & 0xFF);
  if (Rd(kPlayers) != 1) {
    level = uint8_t(level + level / 2);
    if (level > 15) level = 16;
  }
  Wr(kBulletLimit, level);
  Wr(kRankValue, level);
}

uint8_t hazel_rank_level(int32_t n) {
  static constexpr uint8_t kLevels[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16};
  return n >= 0 && n < 13 ? kLevels[n] : 0;
}

// The three starters load 1, 1 to 2, or 1 to 4 for SpawnEntry to count down; the added 1 keeps the
// value off 0, which means no item is due.
void hazel_item_next_1() { Wr(kItemCountdown, 1); }
void hazel_item_next_2() { Wr(kItemCountdown, uint8_t(1 + (Rd(kSwitchByte) & 1))); }
void hazel_item_next_4() { Wr(kItemCountdown, uint8_t(1 + (Rd(kSwitchByte) & 3))); }
