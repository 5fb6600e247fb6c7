// The ending: the closing narration typed, the ending scene with its
// parade, the name entries of the players marked for them, the crawl of
// the ending text and the staff list over the play field while the staff
// appear in groups, the closing picture, then the game over (which goes
// straight to the attract after a cleared game).
#include "shell/menus/play_stats.h"
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/objects/stages.h"

namespace {

using namespace birch;

// Runs the end of a cleared game as a chain of steps inside the game task: birch_ending_dispatch
// picks a case from kFlowSubState, and a case moves on by writing the next value. Steps 0, 2 and
// 18 sleep through all their work in one call; the others do a frame at a time. The crawl keeps
// its position, mode and text offset in birch_sys, which SceneSetUp clears and CrawlStep advances.
// Its mode goes from 0 (narration) to 2 (staff list) to 4 (finished), and 4 releases the closing
// picture. Fades tie in through kFadeBusy.
constexpr uint32_t kColumn = 128, kRow = 4;
// The staff roll's own words, as offsets from A5(). Group and step count in twos, and the step
// before StaffRoll's first call zeroes all three.
constexpr uint32_t kStaffGroup = 4104, kRollStep = 4106, kRollTimer = 4108;

// The parade's records by variant: Z, byte +46, facing.
struct Parade {
  uint16_t z;
  uint8_t byte46, facing;
};
constexpr Parade kParade[8] = {{88, 0x01, 0x00}, {88, 0x09, 0x20}, {88, 0x21, 0x00}, {88, 0x29, 0x20},
                               {72, 0x41, 0x00}, {72, 0x49, 0x20}, {48, 0x61, 0x00}, {48, 0x69, 0x20}};
// The staff groups: first variant, count.
constexpr uint8_t kStaffGroups[7][2] = {{0, 7}, {7, 7}, {14, 7}, {21, 6}, {27, 7}, {34, 7}, {41, 6}};

uint32_t A5() { return BirchA5(); }
// The sub-state is twice the case number in birch_ending_dispatch, so SetStep(10) leads to case 5.
uint32_t Step() { return rd16(A5() + kFlowSubState); }
void SetStep(uint32_t v) { wr16(A5() + kFlowSubState, v); }
uint32_t Map1() { return BirchImageAddr(kScroll1Map); }

void StartFade(uint32_t param) {
  // Raised before the task is created, so a wait that begins at once cannot read an old 0 and fall
  // through.
  wr8(A5() + kFadeBusy, 1);
  birch_create(13, birch_routine_task_15, param);
}

// Holds the calling task until the fade is over, so no ending frame runs meanwhile. Steps that
// must keep the objects or the crawl moving use StartFade and poll kFadeBusy from the dispatcher
// instead.
void FadeAndWait(uint32_t param, uint32_t frames = 1) {
  StartFade(param);
  while (rd8(A5() + kFadeBusy) != 0) birch_sleep(frames);
}

// A pool C object made active with status 3 and this type, or 0 when the
// pool is empty.
uint32_t TakeC(uint32_t type) {
  birch_obj_alloc_c();
  // The allocator answers in registers: d0 other than 0 means no object, otherwise a1 is the
  // record.
  if (cpu.d0 != 0) return 0;
  const uint32_t o = cpu.a1;
  // The whole record is zeroed first, because the active and type bytes written below lie inside
  // it.
  for (uint32_t b = 0; b < kObjectBytes; ++b) wr8(o + b, 0);
  wr8(o + kObjActive, 3);
  wr8(o + kObjType, uint8_t(type));
  return o;
}

// A big-font glyph block: g, g + 1 over g + 16, g + 17 as cells g - 0x7800.
void Glyph(uint32_t at, uint32_t g, uint32_t attribute) {
  // A glyph covers 2 x 2 cells: g 0x7A41 gives cell 0x0241, with 0x0242 to its right, 0x0251 below
  // and 0x0252 diagonally.
  const uint32_t k = (g - 0x7800) & 0xFFFF;
  wr16(at, k);
  wr16(at + 2, attribute);
  wr16(at + kColumn, k + 1);
  wr16(at + kColumn + 2, attribute);
  wr16(at + kRow, k + 16);
  wr16(at + kRow + 2, attribute);
  wr16(at + kColumn + kRow, k + 17);
  wr16(at + kColumn + kRow + 2, attribute);
}

void ClearTables() {
  birch_clear_sprite_lists();
  birch_clear_scroll2();
  birch_clear_scroll3();
}

// ---- The crawl --------------------------------------------------------------------------

void NarrationLine(uint32_t line) {
  // A line is an attribute byte, then characters up to '/'; a 0 ends the whole text.
  const uint8_t* p = kBirchEndingNarration + birch_sys.crawl_offset;
  const uint32_t attribute = *p++;
  uint32_t at = line;
  for (;; ++p) {
    const uint8_t c = *p;
    if (c == 0) {
      // The staff list takes over from the next line. The offset goes back to 0 because it now
      // indexes kBirchStaffList, in words instead of bytes.
      birch_sys.crawl_mode = 2;
      birch_sys.crawl_offset = 0;
      return;
    }
    if (c == '/') break;
    // Codes from 0x60 up move down by one: 'A' (0x41) becomes 0x8841, but 'a' (0x61) becomes
    // 0x8860.
    const uint32_t code = 0x8800 + (c >= 0x60 ? c - 1u : c);
    wr16(at, code);
    wr16(at + 2, attribute);
    // A crawl line is two cells high and narration letters fill one, so the cell below is blanked
    // against text left from an earlier pass of the map.
    wr16(at + kRow, kBlank1);
    wr16(at + kRow + 2, attribute);
    at += kColumn;
  }
  birch_sys.crawl_offset = uint32_t(p + 1 - kBirchEndingNarration);
}

void StaffLine(uint32_t line) {
  const uint16_t* p = kBirchStaffList + birch_sys.crawl_offset;
  // The attribute word comes first. With its top bit set it is the whole entry, an empty line;
  // otherwise glyph words follow until one with the top bit set, which is skipped as the line's
  // end.
  const uint16_t attribute = *p++;
  if ((attribute & 0x8000) != 0) {
    for (uint32_t c = 0; c < 36; ++c)
      for (uint32_t r = 0; r < 2; ++r) {
        wr16(line + c * kColumn + r * kRow, kPanelBlank);
        wr16(line + c * kColumn + r * kRow + 2, 0);
      }
  } else {
    uint32_t at = line;
    for (;; ++p) {
      if (*p == 0) {
        // A 0 word ends the list. Mode 4 stops the crawl where it stands and lets the dispatcher
        // leave the staff step.
        birch_sys.crawl_mode = 4;
        return;
      }
      if ((*p & 0x8000) != 0) {
        ++p;
        break;
      }
      Glyph(at, *p, attribute);
      at += 2 * kColumn;
    }
  }
  birch_sys.crawl_offset = uint32_t(p - kBirchStaffList);
}

// The initials of the players marked for the entry who play this
// character, 12 columns left of the line.
void Initials(uint32_t line, uint32_t character) {
  for (uint32_t n = 0; n < 3; ++n) {
    const uint32_t p = A5() + kPlayers + n * kPlayerBytes;
    if ((birch_sys.entry_players & (1u << n)) == 0 || rd8(p + kObjCharacter) != character) continue;
    for (uint32_t i = 0; i < 3; ++i) {
      // Stored letters are doubled indexes: 6 picks glyph 3, while 62 gives 31, which is out of
      // range and picks glyph 28.
      const uint32_t code = rd8(p + 276 + i) / 2;
      Glyph(line - 12 * kColumn + 2 * i * kColumn, kBirchNameGlyphs[code < 31 ? code : 28], 26);
    }
  }
}

void CrawlStep() {
  // The position is 16.16 fixed point, so this is half a pixel. ScrollFrame calls here on even
  // frames, which makes one pixel in four frames and one 16-pixel line in 64.
  birch_sys.crawl_pos += 0x8000;
  const uint32_t pos = birch_sys.crawl_pos;
  wr16(A5() + kScroll1Y, (pos >> 16) & 0x1FF);
  // The low 20 bits are zero once in 16 pixels; text is written just at those points.
  if ((pos & 0xFFFFF) != 0) return;
  const uint32_t v = (pos >> 16) + 256;
  // The line goes 256 pixels past the scroll position, and the map repeats after 512. At 16 pixels
  // v is 0x110: the low part gives 8 bytes, which is row 2, and the 0x100 bit gives 0x2000 bytes,
  // which is 64 columns on. The 0x700 starts the text at column 14, leaving room for the initials.
  const uint32_t line = Map1() + 0x700 + ((v & 0xF0) >> 1) + ((v & 0x100) << 5);
  if (birch_sys.crawl_mode == 0) {
    NarrationLine(line);
  } else if (birch_sys.crawl_mode == 2) {
    StaffLine(line);
  }
  // These positions are tied to the text: 0x4F0 is 1264 pixels, the 79th line, and the initials
  // join the line just written. Adding or removing a line before it would put them beside another
  // one.
  switch (pos) {
    case 0x4F00000: Initials(line, 1); break;
    case 0x5100000: Initials(line, 0); break;
    case 0x5300000: Initials(line, 2); break;
    default: break;
  }
}

void ScrollFrame() {
  if ((rd8(A5() + kGameFrameCounter) & 1) == 0 && birch_sys.crawl_mode != 4) CrawlStep();
  birch_ending_frame();
}

// ---- The staff roll ---------------------------------------------------------------------

void StaffRoll() {
  const uint32_t a5 = A5();
  // One group takes step 0 to create it, then steps 2, 4, 6 and 8 for 35, 340, 35 and 60 frames,
  // and back to 0 for the next group: 471 frames in all.
  const uint32_t step = rd16(a5 + kRollStep);
  if (step == 0) {
    wr16(a5 + kRollStep, 2);
    wr16(a5 + kRollTimer, 35);
    const uint32_t group = rd16(a5 + kStaffGroup) / 2;
    const uint8_t* g = kStaffGroups[group < 7 ? group : 6];
    // Made from the highest variant down, so an empty pool costs the group its first variants.
    for (int32_t i = g[1] - 1; i >= 0; --i) {
      const uint32_t o = TakeC(47);
      if (o == 0) break;
      wr8(o + kObjVariant, uint8_t(g[0] + i));
    }
    if (rd16(a5 + kStaffGroup) != 12) {
      wr16(a5 + kStaffGroup, rd16(a5 + kStaffGroup) + 2);
    } else {
      // After the last group the roll rests at step 10, where later calls return at once.
      wr16(a5 + kRollStep, 10);
    }
    return;
  }
  if (step >= 10) return;
  const uint16_t timer = rd16(a5 + kRollTimer);
  wr16(a5 + kRollTimer, uint16_t(timer - 1));
  if (timer != 1) return;
  static constexpr uint16_t kNext[3] = {340, 35, 60};
  if (step == 8) {
    wr16(a5 + kRollStep, 0);
  } else {
    wr16(a5 + kRollStep, step + 2);
    wr16(a5 + kRollTimer, kNext[step / 2 - 1]);
  }
}

// ---- The steps --------------------------------------------------------------------------

void Narration() {
  MarkGameCleared();
  for (int32_t n = 0; n < 3; ++n) RecordPlayerScore(n);
  FadeAndWait(8);
  // Set before the typing task exists, for the same reason as the fade flag: the wait below must
  // not end before it has begun.
  birch_kernel.typing = 1;
  birch_create(11, birch_routine_task_41, 0, 116);
  while (birch_kernel.typing != 0) birch_sleep(1);
  birch_sleep(180);
  FadeAndWait(10);
  birch_clear_scroll1_map();
  birch_sleep(60);
  SetStep(2);
}

void SceneSetUp() {
  const uint32_t a5 = A5();
  SetStep(4);
  birch_sound(10);
  // Stage 7, round 0 stands while the palettes and both backgrounds are set up, then the stage
  // goes back to 0. ClosingPicture does the same with stage 10.
  wr8(a5 + kStage, 7);
  wr8(a5 + kRound, 0);
  birch_load_stage_palettes();
  birch_ending_bg_setup();
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  wr8(a5 + kStage, 0);
  birch_sleep(4);
  if (TakeC(35) != 0) {
    if (const uint32_t o = TakeC(33)) {
      wr16(o + kObjX, 192);
      wr16(o + kObjHeight, 0);
      wr16(o + kObjZ, 48);
      // Variant 0 comes last, so it is the first to be missing when the pool runs out.
      for (int32_t v = 7; v >= 0; --v) {
        const uint32_t p = TakeC(34);
        if (p == 0) break;
        for (uint32_t b = 16; b <= 25; ++b) wr8(p + b, 0);
        wr8(p + kObjVariant2, 1);
        wr8(p + kObjVariant, uint8_t(v));
        wr16(p + kObjZ, kParade[v].z);
        wr8(p + 46, kParade[v].byte46);
        wr8(p + kObjFacing, kParade[v].facing);
      }
    }
  }
  birch_sys.crawl_pos = 0;
  birch_sys.crawl_mode = 0;
  birch_sys.crawl_offset = 0;
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayersAll);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  // Not waited for: case 2 runs the scene's frames under the fade and moves on when it ends.
  StartFade(0);
}

void NameEntries() {
  const uint32_t a5 = A5();
  const uint32_t players = rd8(a5 + kPlayType) != 0 ? 2 : 3;
  for (uint32_t n = 0; n < players; ++n) {
    const uint32_t bit = 1u << n;
    if ((birch_sys.entry_players & bit) == 0 || (birch_sys.finished_entries & bit) != 0) continue;
    const uint32_t held = rd8(a5 + kPlayerInputs + 2 * n);
    cpu.a0 = a5 + kPlayers + n * kPlayerBytes;
    cpu.d5 = held;
    // Each player has two input bytes, now and before; what is held now but was not before is a
    // new press. Held 0x30 after 0x10 gives 0x20.
    cpu.d6 = held & ~uint32_t(rd8(a5 + kPlayerInputs + 2 * n + 1));
    birch_name_entry();
  }
  // With no player marked both masks are 0, so the entries are passed over on the first call.
  if (birch_sys.finished_entries == birch_sys.entry_players) {
    SetStep(10);
    wr16(a5 + kFlowTimer, 2580);
    birch_sound(24);
    StartFade(22);
  }
}

void ClosingPicture() {
  const uint32_t a5 = A5();
  FadeAndWait(34);
  wr8(a5 + kRecordedInput, 0);
  // The low six layer bits are cleared but for scroll 1, so the other two scroll layers stay off
  // until their new contents are built.
  wr16(a5 + kLayerControlCopy, (rd16(a5 + kLayerControlCopy) & ~0x3Fu) | kLayerScroll1);
  birch_sys.shown_table = BirchImageAddr(kObjectTable1);
  birch_sleep(4);
  ClearTables();
  birch_clear_players_and_pools();
  wr8(a5 + kStage, 10);
  wr8(a5 + kRound, 0);
  birch_load_stage_palettes();
  birch_closing_bg_setup();
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  wr8(a5 + kStage, 0);
  birch_sleep(4);
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) | kLayerScroll2 | kLayerScroll3);
  birch_sys.shown_table = BirchImageAddr(kObjectTable0);
  FadeAndWait(36);
  // Column 108, row 2, then two columns further for each glyph, as a glyph is two cells wide.
  const uint32_t places[3] = {0x3608, 0x3708, 0x3808};
  for (uint32_t i = 0; i < 3; ++i) {
    birch_sleep(40);
    Glyph(Map1() + places[i], kBirchClosingCaption[i], 8);
  }
  if (const uint32_t o = TakeC(46)) wr8(o + kObjVariant2, 1);
  SetStep(20);
  wr16(a5 + kFlowTimer, 360);
}

void Finish() {
  const uint32_t a5 = A5();
  const uint16_t timer = rd16(a5 + kFlowTimer);
  wr16(a5 + kFlowTimer, uint16_t(timer - 1));
  if (timer != 1) return birch_ending_frame();
  FadeAndWait(2, 2);
  birch_blank_screen();
  for (uint32_t i = 0; i < 4; ++i) wr16(a5 + kScroll1X + 2 * i, 0);
  // Created before the exit, which ends the calling task.
  birch_create(6, birch_game_over_task);
  birch_task_exit();
}

}  // namespace

void birch_ending_frame() {
  birch_obj_passes();
  birch_obj_table_build();
}

void birch_clear_players_and_pools() {
  const uint32_t a5 = A5();
  for (uint32_t n = 0; n < 3; ++n) wr16(a5 + kPlayers + n * kPlayerBytes, 0);
  birch_obj_pools_init();
  birch_attached_objs_clear();
  birch_attached2_objs_clear();
}

void birch_ending_dispatch() {
  cpu.a5 = A5();
  const uint32_t a5 = cpu.a5;
  switch (Step() / 2) {
    case 0: return Narration();
    case 1: return SceneSetUp();
    case 2:
      if (rd8(a5 + kFadeBusy) == 0) SetStep(6);
      return birch_ending_frame();
    case 3:
      if (birch_scene_cue == 1) {
        SetStep(8);
        // Cleared here so that NameEntries, which starts on the next frame, compares against a
        // fresh mask.
        birch_sys.finished_entries = 0;
      }
      return birch_ending_frame();
    case 4:
      NameEntries();
      return birch_ending_frame();
    case 5: {
      const uint16_t timer = rd16(a5 + kFlowTimer);
      wr16(a5 + kFlowTimer, uint16_t(timer - 1));
      if (timer == 1) {
        StartFade(40);
        SetStep(12);
      }
      return ScrollFrame();
    }
    case 6:
      // The fade begun in case 5 must be over before the sprites and scroll 2 and 3 are cleared,
      // or they would vanish in view. The text crawls on meanwhile.
      if (rd8(a5 + kFadeBusy) == 0) {
        SetStep(14);
        birch_clear_sprite_lists();
        birch_clear_scroll2();
        birch_clear_scroll3();
        birch_clear_players_and_pools();
        wr16(a5 + kFlowTimer, 300);
        birch_sound(22);
      }
      return ScrollFrame();
    case 7: {
      const uint16_t timer = rd16(a5 + kFlowTimer);
      wr16(a5 + kFlowTimer, uint16_t(timer - 1));
      if (timer == 1) {
        SetStep(16);
        wr16(a5 + kStaffGroup, 0);
        wr16(a5 + kRollStep, 0);
        wr16(a5 + kRollTimer, 0);
      }
      return ScrollFrame();
    }
    case 8:
      StaffRoll();
      // The end of the list decides, not the staff roll, whatever group is still showing.
      if (birch_sys.crawl_mode == 4) {
        SetStep(18);
        return birch_ending_frame();
      }
      return ScrollFrame();
    case 9: return ClosingPicture();
    default: return Finish();
  }
}
