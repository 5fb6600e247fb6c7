// The continue countdown (task slot 4) when every player in the game is
// down, and the game over (task slot 6) when nobody continues: it records
// the game with the shell and hands over to the attract, the ranking first.
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/wireless.h"
#include "shell/save/save_flow.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

namespace {

using namespace birch;

// The map runs down the columns: 32 rows of 4 bytes make 128 bytes per column. Each cell is a tile
// word followed by an attribute word.
constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint8_t kBannerMusic[8] = {13, 14, 15, 5, 16, 17, 18, 19};
constexpr uint32_t kDigitColumn = 30, kDigitRow = 16;  // the countdown's big digit

uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Player(uint32_t n) { return BirchA5() + kPlayers + n * kPlayerBytes; }

// The OR of the three status bytes: 0 nobody, 2 everybody waits.
uint32_t Summary() { return rd8(Player(0)) | rd8(Player(1)) | rd8(Player(2)); }

void ClearPlayArea() {
  for (uint32_t c = 8; c <= 55; ++c)
    for (uint32_t r = 8; r <= 29; ++r) {
      // Columns 8 to 55 and rows 8 to 29, both ends included, are 48 by 22 cells.
      wr16(Map1() + c * kColumn + r * kRow, kBlank1);
      wr16(Map1() + c * kColumn + r * kRow + 2, 0);
    }
}

// Runs of SCROLL 3 cells from a table: `runs` runs of `lengths` cells at
// the map offsets given.
void Scroll3Runs(const uint16_t* cells, const uint32_t* offsets, const uint32_t* lengths, uint32_t runs) {
  const uint32_t map = BirchImageAddr(kScroll3Map);
  // This index isn't reset between runs, so the table holds the cells of all runs one after the
  // other. Runs of 5, 4, 3 and 3 need 15 cells, or 30 words.
  uint32_t k = 0;
  for (uint32_t r = 0; r < runs; ++r)
    for (uint32_t i = 0; i < lengths[r]; ++i, ++k) {
      wr16(map + offsets[r] + 4 * i, cells[2 * k]);
      wr16(map + offsets[r] + 4 * i + 2, cells[2 * k + 1]);
    }
}

void ContinuePicture() {
  constexpr uint32_t kOffsets[2] = {0x0004, 0x0024}, kLengths[2] = {4, 4};
  Scroll3Runs(kBirchContinueCells, kOffsets, kLengths, 2);
}

void GameOverPicture() {
  constexpr uint32_t kOffsets[4] = {0x0004, 0x0024, 0x0044, 0x0064}, kLengths[4] = {5, 4, 3, 3};
  Scroll3Runs(kBirchGameOverCells, kOffsets, kLengths, 4);
}

// Writes the same two runs of six cells from whichever table it gets, so calling it in turn with
// two tables makes the blink.
void GameOverBlink(const uint16_t* cells) {
  constexpr uint32_t kOffsets[2] = {0x0148, 0x0168}, kLengths[2] = {6, 6};
  Scroll3Runs(cells, kOffsets, kLengths, 2);
}

void ClockPanelBlank() {
  for (uint32_t c = 28; c <= 39; ++c)
    for (uint32_t r = 6; r <= 8; ++r) {
      wr16(Map1() + c * kColumn + r * kRow, kPanelBlank);
      wr16(Map1() + c * kColumn + r * kRow + 2, 0);
    }
}

void DrawDigit() {
  cpu.d0 = birch_sys.continue_digit;
  // Column 30, row 16 is 30 * 128 + 16 * 4 = 3904 bytes into the map. birch_draw_big_digit takes
  // the digit in d0, the place in a1 and a setting in d2.
  cpu.a1 = Map1() + kDigitColumn * kColumn + kDigitRow * kRow;
  cpu.d2 = 17;
  birch_draw_big_digit();
}

// The waiting player whose countdown is shown: status 2 and continue step 6;
// a later one replaces the choice when its count is at least as high.
void ChoosePlayer() {
  uint32_t chosen = 0;
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = Player(n);
    if (rd8(p) != 2 || rd8(p + kPlSlotState) != 6) continue;
    // On a tie the later player wins: with counts 5, 7 and 7 the third is shown. The highest count
    // is used so that the display runs as long as somebody still has time.
    if (chosen == 0 || rd8(p + kPlCountdown) >= rd8(chosen + kPlCountdown)) chosen = p;
  }
  // Handle 0 stands for nobody; the steps test for it before they follow the handle.
  birch_sys.continue_player = uint16_t(chosen != 0 ? BirchHandleOf(chosen) : 0);
}

void ToStep4() {
  // Step 4 shows no countdown and only waits for the last player to leave.
  birch_sys.continue_state = 4;
  birch_sound(105);
  birch_prompt_draw();
}

void Step0() {
  const uint32_t summary = Summary();
  if (summary == 0) return birch_game_over_start();
  // The OR is 2 only if each player is either absent or waiting: 2, 0, 2 gives 2, but 2, 1, 0
  // gives 3. In that case the countdown isn't needed and the task ends here.
  if (summary != 2) birch_task_exit();
  const uint32_t a5 = BirchA5();
  birch_sys.continue_state = 2;
  // The argument is the slot number times 16, so this suspends slot 2, the game task. Resume wakes
  // it in the same way.
  cpu.d0 = 2 * 16;
  birch_task_suspend();
  birch_clear_sprite_lists();
  wr16(a5 + kGoState, 0);
  wr16(a5 + kClockState, 0);
  ClockPanelBlank();
  ClearPlayArea();
  birch_stage_setup();
  ContinuePicture();
  // Keeps the scroll state so that Resume can put it back if a player continues.
  birch_scroll_state_save();
  // With no continues allowed, the picture stays but no player is chosen and no digit is drawn.
  if (rd8(a5 + kContinuesAllowed) == 0) return ToStep4();
  ChoosePlayer();
  birch_sound(23);
  birch_print_big(17);
  const uint32_t shown = birch_sys.continue_player;
  // Starts from 9 when no player has reached his countdown step yet.
  birch_sys.continue_digit = shown != 0 ? rd8(BirchHandleAddr(shown) + kPlCountdown) : 9;
  DrawDigit();
  birch_sound(105);
}

void Resume() {
  const uint32_t a5 = BirchA5();
  birch_clear_text_area();
  birch_print_big(0x80 | 17);
  birch_print_big(0x80 | 77);
  birch_reload_round_palettes();
  birch_scroll_state_restore();
  birch_clear_scroll3_top();
  // A stage banner that was running is marked and gets its own music back, picked by stage;
  // otherwise the normal stage music starts again.
  if (rd8(a5 + kBanner) != 0) {
    wr8(a5 + kBanner + 1, 1);
    birch_sound(kBannerMusic[rd8(a5 + kStage) & 7]);
  } else {
    birch_stage_music();
  }
  // Wakes the game task only if it is still suspended. This comes last, after palettes, scroll and
  // music are back, so the game goes on with its own screen.
  if (birch_task_slot(2).state == kBirchTaskSuspended) {
    cpu.d0 = 2 * 16;
    cpu.d1 = 1;
    birch_task_wake();
  }
  birch_task_exit();
}

void Step2() {
  SetMenuBlock(-1, 1);
  const uint32_t summary = Summary();
  if (summary == 0) return birch_game_over_start();
  // A player who continues changes his status, the OR is no longer 2, and the game resumes.
  if (summary != 2) return Resume();
  const uint32_t a5 = BirchA5();
  // The game task is suspended, so the countdown keeps the game's frame counter moving itself.
  wr8(a5 + kGameFrameCounter, rd8(a5 + kGameFrameCounter) + 1);
  ChoosePlayer();
  const uint32_t shown = birch_sys.continue_player;
  if (shown == 0) return ToStep4();
  birch_prompt_blink();
  const uint32_t count = rd8(BirchHandleAddr(shown) + kPlCountdown);
  // A count of 0x99 means the time is up, so it must be caught before it could be drawn as a
  // digit.
  if (count == 0x99) return ToStep4();
  // The sound belongs to a change of the digit. An unchanged digit is drawn again each frame
  // without it.
  if (count != birch_sys.continue_digit) {
    birch_sys.continue_digit = uint8_t(count);
    DrawDigit();
    birch_sound(105);
    return;
  }
  DrawDigit();
}

void Step4() {
  if (Summary() == 0) birch_game_over_start();
}

void ClearVisible() {
  birch_clear_sprite_lists();
  birch_clear_scroll1();
}

void GameOverScreen() {
  const uint32_t a5 = BirchA5();
  GameOverPicture();
  // Five rounds of two 20-frame pictures, 200 frames in all.
  for (int i = 0; i < 5; ++i) {
    GameOverBlink(kBirchGameOverBlinkB);
    birch_sleep(20);
    GameOverBlink(kBirchGameOverBlinkA);
    birch_sleep(20);
  }
  ClearVisible();
  // Starts the fade task without waiting for it, so the message below is printed while the fade
  // runs. birch_fade_and_wait would hold it back.
  birch_create(13, birch_routine_task_15, 22);
  birch_print_big(1);
  birch_sleep(248);
  wr8(a5 + kRecordedInput, 0);
  birch_fade_and_wait(26);
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) & ~0x3Fu);
  birch_sys.shown_table = BirchImageAddr(kObjectTable1);
  // Zeroes four scroll words from scroll 1 on while the layers are off, so the jump isn't seen.
  for (uint32_t i = 0; i < 4; ++i) wr16(a5 + kScroll1X + 2 * i, 0);
  birch_sleep(4);
  ClearVisible();
  birch_clear_scroll2();
  birch_clear_scroll3();
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayersAll);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  birch_sleep(30);
  for (int32_t p = 0; p < 3; ++p) ProcessNetQuitRequest(p);
  wr8(a5 + kRecordedInput, 0);
  birch_fade_and_wait(2);
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) & ~0x3Fu);
  birch_sleep(4);
  birch_clear_scroll1();
  birch_clear_scroll2();
  birch_clear_scroll3();
}

// Indexed by continue_state / 2, so the states are 0, 2 and 4.
const Routine kContinueSteps[3] = {Step0, Step2, Step4};

}  // namespace

void birch_continue_task() {
  cpu.a5 = BirchA5();
  birch_sys.continue_state = 0;
  birch_sound(242);
  for (;;) {
    birch_sleep(1);
    cpu.a5 = BirchA5();
    const uint32_t step = birch_sys.continue_state / 2;
    if (step < 3) kContinueSteps[step]();
  }
}

void birch_game_over_start() {
  // The new task is created before this one ends itself. Nothing after birch_task_exit runs, so it
  // has to stay the last call.
  birch_create(6, birch_game_over_task);
  birch_kill(3);
  birch_kill(2);
  birch_sound(240);
  birch_task_exit();
}

void birch_game_over_task() {
  cpu.a5 = BirchA5();
  const uint32_t a5 = cpu.a5;
  SetGameEndedFlag();
  birch_sound(25);
  // A cleared game skips the game over pictures and goes straight to the hand-over below.
  if (rd8(a5 + kGameCleared) == 0) GameOverScreen();
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayersAll);
  // Must be 0 before the credit task starts again: its two-player loop takes kind 2 as a game in
  // progress.
  wr8(a5 + kGameKind, 0);
  wr8(a5 + kGameCleared, 0);
  birch_sys.join_closed = 0;
  // Read by the attract's reset, which then goes to the ranking instead of the title.
  wr8(a5 + kShowRanking, 1);
  birch_sound(240);
  OnGameRestart();
  birch_create(0, birch_attract_task);
  // The credit task starts again from its beginning, which ends the game
  // for the start routines.
  birch_kill(9);
  birch_create(9, birch_credit_task);
  birch_task_exit();
}
