// The game program's routine table BirchCmdTable: the command queue's
// commands (0-9), run by the system task one a pass, and the task bodies
// (10-44) started through four task entries by an even byte parameter: the
// attract prompt, the start screen, the test-mode start, palette fades and
// pulses, message windows, a looping object pass and the typed messages.
#include "titles/birch/birch.h"
#include "titles/birch/objects/pool_c_types.h"

namespace {

using namespace birch;

constexpr uint32_t kPageLongs = 256, kPaletteLongs = 8;
// One long holds two colours, each with its brightness in the top four bits. Adding the step to
// 0x3ABC7DEF gives 0x4ABC8DEF: both go up by one and the colour bits stay.
constexpr uint32_t kBrightnessLong = 0xF000F000u, kBrightnessStep = 0x10001000u;
constexpr uint32_t kFadeSteps = 15;

uint32_t Page(uint32_t p) { return BirchImageAddr(kPalette + p * kPalettePageBytes); }

void ClearLongs(uint32_t at, uint32_t n) {
  // The twelve colour bits are kept, so a fade in can step the same palette back up without a
  // second copy of it.
  for (uint32_t i = 0; i < n; ++i) wr32(at + 4 * i, rd32(at + 4 * i) & 0x0FFF0FFFu);
}
// Both brightnesses up by one, unchecked.
void UpLongs(uint32_t at, uint32_t n) {
  // A brightness already at 15 overflows: in the low half it carries into the colour bits of the
  // other colour. Callers therefore start from 0 and take at most 15 steps, or check the level
  // first.
  for (uint32_t i = 0; i < n; ++i) wr32(at + 4 * i, rd32(at + 4 * i) + kBrightnessStep);
}
// Both down by one unless both are 0; a long whose one half is at 0
// borrows from the other.
void DownLongs(uint32_t at, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t v = rd32(at + 4 * i);
    // Equal halves reach 0 together and then stay there. Unequal ones do not: 0x00003000 becomes
    // 0xF0002000.
    if ((v & kBrightnessLong) != 0) wr32(at + 4 * i, v - kBrightnessStep);
  }
}

// Pages as a bit set: bit p for page p.
template <typename F>
void OnPages(uint32_t pages, F&& f) {
  // Only pages 0 to 3 can be faded; higher bits of the set are ignored.
  for (uint32_t p = 0; p < 4; ++p)
    if (pages & (1u << p)) f(p);
}
void Clear(uint32_t pages) { OnPages(pages, birch_palette_clear_page); }
void Up(uint32_t pages) { OnPages(pages, birch_palette_step_up_page); }
void Down(uint32_t pages) { OnPages(pages, birch_palette_step_down_page); }

constexpr uint32_t kAllPages = 0xF, kPage0 = 1, kPage1 = 2, kPage2 = 4, kPage3 = 8;

// The flag is cleared first because birch_task_exit does not come back.
void EndFade() {
  wr8(cpu.a5 + kFadeBusy, 0);
  birch_task_exit();
}

// A fade in: the pages cleared, then 15 steps up with a sleep before each
// and one after the last; a fade out: 15 steps down, each followed by a
// sleep.
void FadeIn(uint32_t pages, uint32_t frames) {
  Clear(pages);
  for (uint32_t i = 0; i < kFadeSteps; ++i) {
    birch_sleep(frames);
    Up(pages);
  }
  // Keeps the busy flag set for one more wait after full brightness is reached.
  birch_sleep(frames);
  EndFade();
}
void FadeOut(uint32_t pages, uint32_t frames) {
  for (uint32_t i = 0; i < kFadeSteps; ++i) {
    Down(pages);
    birch_sleep(frames);
  }
  EndFade();
}

// The first colour of page 0 speaks for the level of all the pages dimmed with it.
uint32_t Brightness0() { return rd16(Page(0)) >> 12; }

void DimToHalf() {
  const uint32_t b = Brightness0();
  if (b < 9) return;
  // The count is fixed before the loop: from 15 it takes 7 steps and stops at 8. A level of 8 or
  // less is left alone, and page 1 keeps its brightness.
  for (uint32_t i = 0; i < b - 8; ++i) {
    Down(kPage0 | kPage2 | kPage3);
    birch_sleep(2);
  }
}

// ---- Task bodies 10-44 ----------------------------------------------------------------

void Body10() {
  birch_sleep(32);
  // Free play is read once, before the loop, so a later change does not alter the message. The
  // loop has no end; the task blinks until something else kills it.
  const uint32_t message = rd8(cpu.a5 + kFreePlay) != 0 ? 30 : 1;
  for (;;) {
    birch_print(message);
    birch_sleep(20);
    birch_print(message | 0x80);
    birch_sleep(20);
  }
}

// The panel prompt of a player not in play, by its credits.
void PanelPrompt(uint32_t column, uint32_t credits) {
  // The map is stored by columns, 128 bytes each with 4 bytes a cell, so column 8, row 21 is at
  // offset 8 * 128 + 84 = 1108.
  cpu.a4 = BirchImageAddr(kScroll1Map) + column * 128 + 21 * 4;
  if (rd8(cpu.a5 + kFreePlay) != 0) birch_draw_picture_3();
  else if (rd8(cpu.a5 + kDoubleCost) != 0) credits == 0 ? birch_draw_picture_1() : credits == 1 ? birch_draw_picture_2() : birch_draw_picture_3();
  else credits == 0 ? birch_draw_picture_1() : birch_draw_picture_3();
}

uint32_t PlayerCredits(uint32_t p) { return rd8(BirchHandleAddr(rd16(cpu.a5 + kCreditHandles + 2 * p))); }

// The stage and round must be written before the palettes are loaded, since the loader reads them
// from there. Stage 8 also sets the four priority words to 0.
void StageBackground(uint32_t round) {
  wr8(cpu.a5 + kStage, 8);
  wr8(cpu.a5 + kRound, round);
  birch_load_stage_palettes();
  birch_scroll_regs_set();
}

// Call after StageBackground: both builds are started while its stage and round are still in
// place, and only then do the numbers go back to 0.
void BuildBackgrounds() {
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  wr8(cpu.a5 + kStage, 0);
  wr8(cpu.a5 + kRound, 0);
}

[[noreturn]] void TwoPlayerPrompts() {
  birch_print_big(0x80 | 10);
  birch_print_big(0x80 | 16);
  birch_draw_logo();
  birch_credit_show();
  for (;;) {
    // The players' bits are read again on each pass, so a prompt stops being drawn once its player
    // is in. Both prompts use the one shared credit count.
    const uint32_t in = rd8(cpu.a5 + kPlayersIn);
    if (!(in & 1)) PanelPrompt(8, rd8(cpu.a5 + kCredits));
    if (!(in & 2)) PanelPrompt(40, rd8(cpu.a5 + kCredits));
    birch_sleep(1);
  }
}

void Body11() {
  birch_sound(0);
  if (rd8(cpu.a5 + kPlayType) != 0) {
    StageBackground(0);
    BuildBackgrounds();
    birch_credit_show();
    for (;;) {
      birch_sleep(1);
      // While the game kind is 3 the credit message is kept up to date; the first other kind hands
      // over to the prompts for good, as that call never returns.
      if (rd8(cpu.a5 + kGameKind) != 3) TwoPlayerPrompts();
      const uint32_t credits = rd8(cpu.a5 + kCredits);
      // With double cost, 0 or 1 credits give message 4, 2 give 5, 3 give 6, and 4 or more fall
      // through to 7. At single cost, 1 credit gives 5 and any other count 7.
      if (rd8(cpu.a5 + kDoubleCost) != 0 && credits < 4) birch_print_big(credits < 2 ? 4 : credits == 2 ? 5 : 6);
      else birch_print_big(credits == 1 ? 5 : 7);
    }
  }
  StageBackground(3);
  birch_layer_maps_fill();
  BuildBackgrounds();
  birch_print_big(23);
  birch_draw_banner_1();
  birch_credit_show();
  for (;;) {
    const uint32_t in = rd8(cpu.a5 + kPlayersIn);
    for (uint32_t p = 0; p < 3; ++p) {
      // The three prompts stand at columns 8, 24 and 40, each by its own player's credits.
      if (!(in & (1u << p))) PanelPrompt(8 + 16 * p, PlayerCredits(p));
    }
    birch_sleep(1);
  }
}

void Body13() { DimToHalf(); }

void Body14() {
  // Undoes the dimming one step at a time. The test for 15 keeps UpLongs from overflowing, and the
  // loop gives way as soon as task slot 13 is taken.
  while (Brightness0() != 15 && birch_task_slot(13).state == kBirchTaskFree) {
    Up(kPage0 | kPage2 | kPage3);
    birch_sleep(2);
  }
}

void Body15() { FadeIn(kAllPages, 2); }
void Body16() { FadeOut(kAllPages, 2); }
void Body17() { FadeIn(kPage0, 2); }
void Body18() { FadeOut(kPage0, 2); }
void Body19() { FadeIn(kPage1, 2); }
void Body20() { FadeOut(kPage1, 2); }
void Body21() { FadeIn(kPage2, 2); }
void Body22() { FadeOut(kPage2, 2); }
void Body23() { FadeIn(kPage3, 2); }
void Body24() { FadeOut(kPage3, 2); }
void Body25() { FadeIn(kPage1 | kPage2, 2); }
void Body26() {
  // The same dimming as Body13, but this one also clears the busy flag when it is done.
  DimToHalf();
  wr8(cpu.a5 + kFadeBusy, 0);
}
void Body27() { FadeIn(kAllPages, 1); }
void Body28() { FadeOut(kAllPages, 1); }

void Body29() {
  const uint32_t palette = Page(1) + 32;
  int32_t level = 15, direction = -1;
  uint32_t tops = 0;
  for (;;) {
    for (uint32_t i = 0; i < kPaletteLongs; ++i) {
      const uint32_t at = palette + 4 * i;
      // The level is written outright into both colours of the long, not added, so repeated pulses
      // cannot drift.
      wr32(at, (rd32(at) & 0x0FFF0FFFu) | uint32_t(level) << 12 | uint32_t(level) << 28);
    }
    birch_sleep(2);
    level += direction;
    // The level swings between 6 and 15, and each end is shown for two passes because the turn
    // puts the same level back. At each third return to 15 the extra sleep holds it at full
    // brightness.
    if (level == 5) {
      level = 6;
      direction = 1;
    } else if (level == 16) {
      level = 15;
      direction = -1;
      if (++tops % 3 == 0) birch_sleep(30);
    }
  }
}

void Body30() {
  Clear(kAllPages);
  // Page 0 goes up once a round and ends at 8, while the others go up twice except in the last
  // round and end at 15, so all four arrive together.
  for (int i = 0; i < 8; ++i) {
    birch_sleep(2);
    Up(kAllPages);
    birch_sleep(2);
    if (i < 7) Up(kPage1 | kPage2 | kPage3);
  }
  EndFade();
}

void Body31() {
  // The reverse of Body30: eight steps for page 0 and fifteen for the others, which brings levels
  // of 8 and 15 to 0 at the same time.
  for (int i = 0; i < 8; ++i) {
    Down(kAllPages);
    birch_sleep(2);
    if (i == 7) break;
    Down(kPage1 | kPage2 | kPage3);
    birch_sleep(2);
  }
  EndFade();
}

void Body32() { FadeOut(kPage0 | kPage2 | kPage3, 2); }
void Body33() { FadeIn(kPage0 | kPage2 | kPage3, 2); }
void Body34() { FadeIn(kPage1 | kPage3, 2); }
void Body35() {
  // Eight steps take a level of 15 to 7, and a level of 8 or less to 0.
  for (int i = 0; i < 8; ++i) {
    Down(kPage0 | kPage2 | kPage3);
    birch_sleep(4);
  }
  EndFade();
}

// Declared here because the table below names it, while its body, which reads the table, has to
// come after.
void Body36();

[[noreturn]] void Body37() {
  for (;;) {
    birch_scene_obj_passes();
    birch_obj_table_build();
    birch_sleep(1);
  }
}

// Steps through banners 2, 3 and 4, shows the text for 120 frames, then goes back through 3 and 2
// to 1. With the four short waits the task lasts 136 frames.
void MessageWindow(void (*text)()) {
  birch_draw_banner_2();
  birch_sleep(4);
  birch_draw_banner_3();
  birch_sleep(4);
  birch_draw_banner_4();
  text();
  birch_sleep(120);
  birch_draw_banner_3();
  birch_sleep(4);
  birch_draw_banner_2();
  birch_sleep(4);
  birch_draw_banner_1();
}
void Body38() {
  MessageWindow([] {
    cpu.d0 = 81;
    birch_msg_print_text_alt();
  });
}
void Body39() {
  MessageWindow([] {
    cpu.d0 = 82;
    birch_msg_print_text_alt();
  });
}
void Body40() { MessageWindow([] { birch_print_big(11); }); }

void Body41() { birch_msg_type_text(); }
void Body42() { birch_hint_task(); }

void Body43() {
  // The low word of d2 counts palettes of 32 bytes from the start of page 0, so 32 is the first of
  // page 1. The palette must start at brightness 0, because nothing clears it before the 15 steps
  // up.
  const uint32_t palette = Page(0) + (cpu.d2 & 0xFFFF) * 32;
  for (uint32_t i = 0; i < kFadeSteps; ++i) {
    birch_sleep(2);
    UpLongs(palette, kPaletteLongs);
  }
  EndFade();
}

void Body44() {
  const uint32_t palette = Page(0) + (cpu.d2 & 0xFFFF) * 32;
  for (uint32_t i = 0; i < kFadeSteps; ++i) {
    DownLongs(palette, kPaletteLongs);
    birch_sleep(2);
  }
  EndFade();
}

void Command5() { birch_credit_show(); }

}  // namespace

// The order is fixed: the queue, RunBody and Body36 all pick entries by number.
const Routine BirchCmdTable[45] = {
    birch_msg_print_text, birch_clear_scroll1, birch_clear_scroll1_map, birch_clear_scroll2, birch_clear_scroll3,
    Command5, birch_msg_print, birch_cmd_add_score_p1, birch_cmd_add_score_p2, birch_cmd_add_score_p3,
    Body10, Body11, birch_test_start, Body13, Body14,
    Body15, Body16, Body17, Body18, Body19, Body20, Body21, Body22, Body23, Body24,
    Body25, Body26, Body27, Body28, Body29, Body30, Body31, Body32, Body33, Body34, Body35,
    Body36, Body37, Body38, Body39, Body40,
    Body41, Body42, Body43, Body44,
};

namespace {

void Body36() {
  // d2 chooses the window: 0, 1 and 2 run entries 38, 39 and 40, and a larger value shows none.
  const uint32_t entry = 38 + (cpu.d2 & 0xFFFF);
  if (entry <= 40) BirchCmdTable[entry]();
}

// Runs entry first + p / 2 of the table (p the start byte) and ends the
// task when the body returns.
[[noreturn]] void RunBody(uint32_t first, uint32_t last) {
  cpu.a5 = BirchA5();
  // A start byte of 4 for the task that begins at 15 runs entry 15 + 2 = 17. An odd byte, or one
  // past the last entry, runs nothing and the task just ends.
  const uint32_t entry = first + (cpu.d0 & 0xFF) / 2;
  if ((cpu.d0 & 1) == 0 && entry <= last) BirchCmdTable[entry]();
  birch_task_exit();
}

}  // namespace

void birch_routine_task_10() { RunBody(10, 14); }
void birch_routine_task_15() { RunBody(15, 35); }
void birch_routine_task_36() { RunBody(36, 37); }
void birch_routine_task_41() { RunBody(41, 44); }

void birch_test_start() {
  birch_clear_scroll1();
  // The test task goes in slot 7, the one slot its own menu spares when it kills the others.
  birch_create(0, birch_attract_task);
  birch_create(7, birch_test_task);
  birch_create(9, birch_credit_task);
}

void birch_sys_task() {
  cpu.a5 = BirchA5();
  for (;;) {
    birch_task_yield();
    const uint32_t a5 = BirchA5();
    // With recorded input on, sleeping tasks are counted down here, once per pass of this task. A
    // count of 2 falls to 1 on the first pass and the task becomes ready on the second.
    if (rd8(a5 + kRecordedInput) != 0) {
      for (int n = 0; n < kBirchTaskSlots; ++n) {
        BirchTaskSlot& s = birch_task_slot(n);
        if (s.state != kBirchTaskSleeping) continue;
        if (s.count-- == 1) {
          s.state = kBirchTaskReady;
          s.count = 0;
        }
      }
    }
    // The queue is a ring of 32 words: the byte index wraps from 62 to 0, and a word with its top
    // bit set is an empty place.
    const uint32_t read = rd16(a5 + kCmdRead) & 0x3F;
    const uint32_t e = rd16(a5 + kCmdQueue + read);
    if (e & 0x8000) continue;
    // The entry is emptied and the index moved on before the command runs, so a refused command
    // number is used up too and cannot block the queue.
    wr16(a5 + kCmdQueue + read, 0xFFFF);
    wr16(a5 + kCmdRead, (read + 2) & 0x3F);
    // Only the commands run from the queue; a task body there would put the
    // system task itself to sleep.
    if ((e >> 8) > 9) continue;
    cpu.a5 = a5;
    // The high byte of the entry is the command and the low byte its parameter: 0x0651 runs
    // command 6 with d0 at 81 and d1 at 24.
    cpu.d0 = e & 0xFF;
    cpu.d1 = (e >> 8) * 4;
    BirchCmdTable[e >> 8]();
  }
}

void birch_palette_clear_page(uint32_t page) { ClearLongs(Page(page), kPageLongs); }
void birch_palette_step_up_page(uint32_t page) { UpLongs(Page(page), kPageLongs); }
void birch_palette_step_down_page(uint32_t page) { DownLongs(Page(page), kPageLongs); }
// Takes an address, not a page number, and covers the 16 colours of one palette.
void birch_palette_step_up_16(uint32_t at) { UpLongs(at, kPaletteLongs); }
void birch_palette_step_down_16(uint32_t at) { DownLongs(at, kPaletteLongs); }
