// ALDER's scene palette events and vertical-blank transfers. Game code
// fills transfer slots with requests (copy palettes from the program image,
// or one block of a tile patch into a scroll map) and the vertical blank
// carries them out, unless the palettes are faded. Per-stage chains, run
// each frame by the scene sequencer on the scene-event record, start and
// switch the palette animations and tile patches by the stage's scroll
// position and by whether its boss is present.
#include <cstring>
#include <initializer_list>

#include "titles/alder/board/image_layout.h"
#include "titles/alder/tables/scene_event_data.h"
#include "titles/alder/board/references.h"
#include "titles/alder/flow/scene.h"

// Queues palette and scroll-map changes while a scene runs and writes them during the vertical
// blank. alder_scene_events steps the player effects and then the running chain; chain routines
// call Animate and Patch, which leave a request in a transfer slot and keep their progress there,
// and Next arms the routine for a later frame. alder_vblank_transfers carries out the waiting
// requests and, for tile patches, also moves the slot's list position on. Both sides stand still
// while the palettes are faded. Work-RAM offsets count from a5, and the step routines take their
// slot in a4.
uint16_t alder_boss_phase;

using namespace alder_scene;

namespace {

// Bank 2 starts 0x800 bytes in, as a bank is 512 colours of two bytes; this has to agree with
// PaletteBank(2).
constexpr uint32_t kBank2FirstColour = kWorkRamPalette + 0x800;

uint32_t PaletteBank(uint32_t bank) { return WorkRamAddr(kWorkRamPalette + 0x400 * bank); }
// A ROM palette block named by a long of the image's header.
uint32_t RomBlock(uint32_t header_long) {
  // The header long is an address counted from kImageBase, so the base comes off before the place
  // where the image really lies is added.
  return Addr(alder_program_image) + (image32(header_long) - alder::kImageBase);
}

// The top four bits of a colour are its brightness, so a word such as 0xe123 means a fade is under
// way. This one colour stands for all the banks.
bool Dimmed() { return rd16(WorkRamAddr(kBank2FirstColour)) < 0xf000; }
bool BossPresent() { return alder_boss_phase != 0; }
uint32_t ScrollX() { return rd16(cpu.a5 + kScrollXWord); }
uint32_t ScrollY() { return rd16(cpu.a5 + kScrollYWord); }

// ---- Tile patches ----------------------------------------------------------------

uint32_t MapCell(uint32_t layer, uint32_t column, uint32_t row) {
  if (layer == 2) {
    // Cells run down 16 rows before the next column begins, and both coordinates wrap. Column 5,
    // row 18 gives 5 * 64 + 2 * 4 + 0x1000 = 0x1148.
    return WorkRamAddr(kWorkRamScroll2) + (column & 63) * 64 + (row & 15) * 4 + ((row >> 4) & 3) * 0x1000;
  }
  return WorkRamAddr(kWorkRamScroll3) + ((column * 32) & 0x700) + (row & 7) * 4 + ((row >> 3) & 7) * 0x800;
}

// Whether a block at `column` lies in the next screens' worth of the map.
bool BlockVisible(uint32_t layer, uint32_t column) {
  const int32_t unit = int32_t((column >> 4) & 0x3f);
  if (layer == 2) {
    // A page is 16 columns or 256 scroll pixels. With the scroll at 0x0130 the view starts in page
    // 1, so columns 16 to 63 pass.
    const int32_t d = unit - int32_t(rd16(cpu.a5 + kScrollXWord) >> 8);
    return d >= 0 && d <= 2;
  }
  // The added 1 also admits the page just behind the view, so layer 3 accepts four pages, from one
  // behind to two ahead.
  const int32_t d = unit + 1 - int32_t(rd16(cpu.a5 + kScroll3Word) >> 8);
  return d >= 0 && d <= 3;
}

// The first word of each pair is raised by 0x1000, the second is copied as it stands. The result
// is the list address behind the pairs, where PatchStep reads on.
uint32_t WritePairs(uint32_t at, uint32_t from, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i, at += 4, from += 4) {
    wr16(at, rd16(from) + 0x1000);
    wr16(at + 2, rd16(from + 2));
  }
  return from;
}

// One block of the slot's patch list: written when it is visible; an
// unseen block without further runs passes on to the next block at once.
void PatchStep(uint32_t slot, uint32_t layer) {
  // For a patch kSlotTarget holds the list position, not a palette address. It lasts between
  // frames, so each request continues where the one before stopped.
  uint32_t p = rd32(slot + kSlotTarget);
  for (;;) {
    const uint32_t n = rd16(p + 2), column = rd16(p + 4), row = rd16(p + 6);
    if (BlockVisible(layer, column)) {
      uint32_t at = MapCell(layer, column, row);
      p = WritePairs(at, p + 8, n);
      at += 4 * n;
      for (uint32_t run = rd16(p); run != 0; run = rd16(p)) {
        // The offset is signed and counts from the end of the previous run. After 2 pairs at
        // 0x1148 the cursor is at 0x1150, and an offset of 0x38 leads to 0x1188, the same row one
        // column on.
        at += uint32_t(sx16(rd16(p + 2)));
        p = WritePairs(at, p + 4, run);
        at += 4 * run;
      }
      p += 2;
      break;
    }
    p += 8 + 4 * n;
    if (rd16(p) == 0) {
      p += 2;
      continue;
    }
    // An unseen block with further runs is stepped over whole but still uses up this request,
    // unlike the single-run block above.
    for (uint32_t run = rd16(p); run != 0; run = rd16(p)) p += 4 + 4 * run;
    p += 2;
    break;
  }
  // The request is spent here; PatchStart has to set it again before another block is drawn.
  wr16(slot + kSlotRequest, 0);
  wr32(slot + kSlotTarget, p);
}

// ---- Palette animations -------------------------------------------------------------

void AnimStep(uint32_t block_long, uint32_t bank) {
  const uint32_t slot = cpu.a4, table = rd32(slot + kSlotTable);
  if (table == 0) return;
  uint32_t index = rd16(slot + kSlotIndex);
  while (rd16(table + 8 * index + 4) == 0) ++index;
  // Entries with a delay of 0 have been passed over by now, and the new index is kept even if the
  // step then waits.
  wr16(slot + kSlotIndex, index);
  const uint32_t delay = rd16(table + 8 * index + 4);
  // A delay of 255 marks an entry that holds: it is requested again on each call and the index
  // stays on it.
  if (delay != 255) {
    // The delay counts calls. An entry loaded with delay 3 stays through three waiting calls and
    // is replaced on the fourth.
    const uint32_t counter = rd8(slot + kSlotDelay);
    if (counter != 0) {
      wr8(slot + kSlotDelay, counter - 1);
      return;
    }
    wr8(slot + kSlotDelay, delay);
  }
  wr32(slot + kSlotSource, RomBlock(block_long) + 32 * rd16(table + 8 * index + 2));
  // The target comes from entry 0's source number for the whole animation, modulo the bank's 32
  // palettes. If that number is 37, each entry lands in palette 5, whichever source it names.
  wr32(slot + kSlotTarget, PaletteBank(bank) + 32 * (rd16(table + 2) & 31));
  // Bit 15 clear selects a palette copy, and a low byte of 0 means one palette of 16 colours.
  wr16(slot + kSlotRequest, 0x100);
  if (delay == 255) return;
  if (++index == rd16(table)) index = 0;
  wr16(slot + kSlotIndex, index);
}

// ---- The chains' helpers -----------------------------------------------------------------

enum Bank { kBank0, kBank2, kBank3 };

// Index and delay stay in the slot, which lets a chain call this on each pass without restarting
// the animation. A slot given another table goes on from the old index unless it is cleared first.
void Animate(uint32_t k, const uint16_t* table, Bank bank) {
  cpu.a4 = alder_transfer_slot(k);
  wr32(cpu.a4 + kSlotTable, Addr(table));
  if (bank == kBank0) alder_anim_step_bank0();
  else if (bank == kBank2) alder_anim_step_bank2();
  else alder_anim_step_bank3();
}

void AnimateRange(uint32_t first, uint32_t last, const uint16_t* const* tables, uint32_t tables_count, Bank bank) {
  // The table follows from the slot number, not from the place in the range: slots 7 to 10 with
  // four tables get tables 3, 0, 1 and 2.
  for (uint32_t k = first; k <= last; ++k) Animate(k, tables[k % tables_count], bank);
}

void Patch(uint32_t k, const uint16_t* list, uint32_t layer) {
  cpu.a4 = alder_transfer_slot(k);
  cpu.a1 = Addr(list);
  if (layer == 2) alder_patch_start_l2();
  else alder_patch_start_l3();
}

// Clearing drops a request that still waits and zeroes index and delay, so the next use begins at
// entry 0 without a wait. Colours and tiles already written stay as they are.
void Clear(std::initializer_list<uint32_t> slots) {
  for (uint32_t k : slots) {
    cpu.a4 = alder_transfer_slot(k);
    alder_slot_clear();
  }
}

void ClearRange(uint32_t first, uint32_t last) {
  for (uint32_t k = first; k <= last; ++k) {
    cpu.a4 = alder_transfer_slot(k);
    alder_slot_clear();
  }
}

// The chain goes on with `next` after `frames` frames.
void Next(Routine next, uint32_t frames = 1) {
  // The timer works on the record in a6, which chain helpers may have left elsewhere, so it is
  // pointed at the scene-event record each time.
  cpu.a6 = cpu.a5 + kSceneEventRecord;
  alder_timer_next = next;
  cpu.d0 = frames;
  alder_timer_set();
}

// The record keeps 16 bits, so -400 is stored as 0xfe70. It is set before Next arms the routine
// that counts with it.
void SetRepeat(int32_t count) { wr16(cpu.a5 + kSceneEventRecord + kRepeat, uint32_t(count)); }

const uint16_t* const kStageTables[] = {kGlow, kFlow, kRipple, kPulse};
const uint16_t* const kBankZeroTables[] = {kFlow, kStill, kGlow};
const uint16_t* const kPatchLists[] = {kLampsL2, kVentsL2, kPanelsL2};

// ---- Demo (game state 8) ---------------------------------------------------------------

void DemoLoop() {
  Animate(0, kGlow, kBank2);
  AnimateRange(1, 5, kBankZeroTables, 3, kBank0);
  // Animation delays count passes, so with 4 frames between passes an entry of delay 3 lasts 16
  // frames.
  Next(DemoLoop, 4);
}

void DemoWait() {
  if (!alder_title_event_go) return Next(DemoWait);
  DemoLoop();
}

// ---- Stage 1 --------------------------------------------------------------------------------

void Stage1Patches() {
  if (ScrollX() < 2048) {
    Patch(6, kLampsL2, 2);
    Patch(2, kVentsL2, 2);
    Patch(5, kPanelsL2, 2);
  } else {
    Clear({0, 2, 3, 4, 5});
  }
}

void Stage1Boss() {
  Animate(0, kBoss, kBank0);
  Next(Stage1Boss);
}

void Stage1Approach() {
  if (BossPresent()) return Stage1Boss();
  cpu.a4 = alder_transfer_slot(2);
  wr32(cpu.a4 + kSlotTable, Addr(kPulse));
  // alder_anim_step_inc counts in the record at a6, so a6 must be right before the step and not
  // only in Next.
  cpu.a6 = cpu.a5 + kSceneEventRecord;
  alder_anim_step_inc();
  Next(Stage1Approach);
}

void Stage1Third() {
  // A direct call starts the approach in this same frame; going through Next would cost one.
  if (ScrollX() >= 2816) return Stage1Approach();
  Next(Stage1Third);
}

void Stage1Second() {
  Stage1Patches();
  Animate(3, kGlow, kBank2);
  Animate(4, kFlow, kBank2);
  Animate(0, kStill, kBank0);
  if (ScrollX() < 1952) return Next(Stage1Second);
  Clear({0, 2, 3, 4, 5});
  Next(Stage1Third);
}

void Stage1First() {
  Stage1Patches();
  Animate(3, kGlow, kBank2);
  Animate(4, kFlow, kBank2);
  if (ScrollX() < 1504) return Next(Stage1First);
  // Block 1 replaces all of bank 2 at once, without a slot. The slots are cleared afterwards
  // because the two Animate calls above may just have requested copies into that bank, which would
  // put old colours over the new ones.
  cpu.d0 = 1;
  cpu.a2 = RomBlock(alder::kPaletteReloadBlock);
  cpu.a0 = PaletteBank(2);
  alder_palette_copy_from_rom();
  Clear({0, 2, 3, 4, 5});
  Next(Stage1Second);
}

void Stage1() {
  Clear({0, 2, 3, 4, 5});
  Next(Stage1First);
}

// ---- Stage 2 --------------------------------------------------------------------------------

void Stage2Patch() {
  // Outside these two pages the slot is cleared, so a return to them starts the list from its
  // first block.
  if (ScrollX() >= 2048 && ScrollX() < 2560) Patch(5, kVentsL2, 2);
  else Clear({5});
}

void Stage2Third() {
  Stage2Patch();
  // From 1360 on, slots 3 and 4 are no longer stepped and their palettes in bank 3 keep the last
  // colours written.
  if (ScrollX() < 1360) {
    Animate(3, kPulse, kBank3);
    Animate(4, kRipple, kBank3);
  }
  AnimateRange(0, 2, kStageTables, 4, kBank2);
  Next(Stage2Third);
}

// 400 frames: the record's count runs up from -400.
void Stage2Second() {
  // cpu.result is shared state, so the repeat count is taken before the helpers below are called.
  const int32_t count = cpu.result;
  Stage2Patch();
  AnimateRange(0, 2, kStageTables, 4, kBank2);
  Animate(6, kStill, kBank0);
  Next(count != 0 ? Stage2Second : Stage2Third);
}

void Stage2First() {
  Animate(0, kGlow, kBank2);
  if (ScrollX() < 688) return Next(Stage2First);
  Clear({6, 5});
  SetRepeat(-400);
  Next(Stage2Second);
}

void Stage2() {
  alder_boss_phase = 0;
  Clear({6, 0});
  Next(Stage2First);
}

// ---- Stage 3 --------------------------------------------------------------------------------

void Stage3Boss() {
  Animate(0, kBoss, kBank0);
  Next(Stage3Boss);
}

void Stage3Animate();

void Stage3Patches() {
  if (ScrollY() >= 3072 && ScrollX() < 3840) {
    // Each of the 24 slots keeps its own place in one of three lists; slot 12 takes kLampsL2, slot
    // 13 kVentsL2, and so on round.
    for (uint32_t k = 12; k <= 35; ++k) Patch(k, kPatchLists[k % 3], 2);
  }
  Next(Stage3Animate);
}

void Stage3Animate() {
  if (BossPresent()) {
    // Slot 0 passes from kGlow in bank 2 to kBoss in bank 0. Clearing it makes the boss table
    // start at entry 0 and drops a bank-2 copy that still waits.
    Clear({0});
    return Stage3Boss();
  }
  AnimateRange(0, 11, kStageTables, 4, kBank2);
  // Animation and patches take turns, so palettes are stepped every second frame and an entry of
  // delay 3 lasts 8 frames.
  Next(Stage3Patches);
}

void Stage3() {
  if (ScrollY() < 3136) return Next(Stage3);
  Clear({2});
  ClearRange(12, 17);
  Next(Stage3Animate);
}

// ---- Stage 4 --------------------------------------------------------------------------------

void Stage4Patches() {
  const uint32_t x = ScrollX();
  if (x >= 512 && x < 1024) {
    Patch(1, kLampsL2, 2);
  } else if (x >= 2048) {
    // Seventeen slots walk the same list, each with its own position and delay.
    for (uint32_t k = 3; k <= 19; ++k) Patch(k, kTowersL3, 3);
    Patch(1, kLampsL2, 2);
  } else {
    // Reached below 512 and again from 1024 to 2047, so each later stretch begins its list afresh.
    Clear({1, 2});
  }
}

void Stage4Boss() {
  Stage4Patches();
  Animate(0, kBoss, kBank0);
  Next(Stage4Boss);
}

void Stage4Loop() {
  Stage4Patches();
  Animate(0, kRipple, kBank2);
  if (!BossPresent()) return Next(Stage4Loop);
  Clear({0});
  Next(Stage4Boss);
}

void Stage4() {
  ClearRange(0, 2);
  Next(Stage4Loop);
}

// ---- Stage 5 --------------------------------------------------------------------------------

void Stage5Last() {
  // The boss's tables, or the calm ones.
  const bool boss = BossPresent();
  if (boss) Animate(7, kBoss2, kBank0);
  // The boss is tested anew on each pass, so these slots change tables in either direction without
  // being cleared and carry index and delay across.
  AnimateRange(4, 6, boss ? kStageTables : kBankZeroTables, boss ? 4 : 3, kBank0);
  Animate(8, boss ? kPulse : kGlow, kBank2);
  Animate(9, boss ? kRipple : kFlow, kBank2);
  AnimateRange(0, 3, kStageTables, 4, kBank2);
  Next(Stage5Last);
}

void Stage5Two() {
  const int32_t count = cpu.result;
  Animate(7, kFlow, kBank0);
  Animate(8, kStill, kBank0);
  Next(count != 0 ? Stage5Two : Stage5Last);
}

void Stage5Loop() {
  AnimateRange(0, 3, kStageTables, 4, kBank2);
  if (BossPresent()) AnimateRange(4, 6, kBankZeroTables, 3, kBank0);
  if (ScrollX() < 4736) return Next(Stage5Loop);
  SetRepeat(-2);
  Next(Stage5Two);
}

void Stage5() {
  // Stage5Loop tests this word from its first pass; a value left set would start the bank-0
  // animations at once.
  alder_boss_phase = 0;
  alder_slots_reset_started();
  Next(Stage5Loop);
}

// ---- Stages 6, 7 and 9 --------------------------------------------------------------------------

void Stage6Loop() {
  AnimateRange(0, 6, kStageTables, 4, kBank2);
  AnimateRange(7, 10, kStageTables, 4, kBank3);
  if (BossPresent()) Animate(11, kBoss, kBank0);
  Next(Stage6Loop);
}

void Stage6() {
  alder_slots_reset_started();
  Next(Stage6Loop);
}

void Stage7Late();

void Stage7Boss() {
  // The direct call cannot go round in circles: with a phase of 0, Stage7Late arms itself and does
  // not come back here.
  if (alder_boss_phase == 0) return Stage7Late();
  // The low byte picks the table: 0x0101 runs kBoss, 0x0102 runs kBoss2.
  Animate(6, (alder_boss_phase & 0xff) != 1 ? kBoss2 : kBoss, kBank0);
  Next(Stage7Boss);
}

void Stage7Late() {
  Animate(8, kGlow, kBank0);
  // Entering the boss loop needs a high byte, but only a phase of 0 leaves it. So 0x0001 keeps
  // waiting here, while inside Stage7Boss it keeps kBoss running.
  if (alder_boss_phase != 0 && (alder_boss_phase >> 8) != 0) {
    Clear({6});
    return Next(Stage7Boss);
  }
  Next(Stage7Late);
}

void Stage7Loop() {
  for (uint32_t k : {0u, 1u, 4u, 5u, 6u}) Animate(k, kStageTables[k % 4], kBank2);
  for (uint32_t k : {2u, 3u, 7u}) Animate(k, kStageTables[k % 4], kBank3);
  if (ScrollX() > 6271) return Next(Stage7Late);
  Next(Stage7Loop);
}

void Stage7() {
  alder_slots_reset_started();
  Next(Stage7Loop);
}

void Stage9() {
  // Returning without Next arms nothing, so once the timer has run out alder_scene_events tries
  // this entry again, and the animation resumes if the scroll is back at 9608 or less.
  if (ScrollY() > 9608) return;
  Animate(0, kFlow, kBank0);
  Animate(1, kRipple, kBank0);
  Next(Stage9, 4);
}

// By stage number; stage 8 has no chain.
constexpr Routine kStageChains[10] = {nullptr, Stage1,  Stage2, Stage3,  Stage4,
                                      Stage5,  Stage6,  Stage7, nullptr, Stage9};

}  // namespace

// ---- Vertical blank --------------------------------------------------------------------

void alder_palette_dimmed() { cpu.d0 = Dimmed() ? 1 : 0; }

void alder_vblank_transfers() {
  // Requests are left in their slots during a fade and carried out once brightness is full again.
  if (Dimmed()) return;
  for (uint32_t k = 0; k < kTransferSlotCount; ++k) {
    const uint32_t slot = alder_transfer_slot(k), request = rd16(slot + kSlotRequest);
    if (request == 0) continue;
    // Bit 15 marks a tile patch and bit 14 chooses layer 3, hence the 0x8000 and 0xc000 of the
    // patch starters. PatchStep clears the request itself.
    if (request & 0x8000) {
      PatchStep(slot, (request & 0x4000) ? 3 : 2);
      continue;
    }
    wr16(slot + kSlotRequest, 0);
    uint32_t from = rd32(slot + kSlotSource), to = rd32(slot + kSlotTarget);
    // The low byte is the number of palettes less one. Image words are big-endian, and ORing in
    // 0xf000 gives them full brightness.
    for (uint32_t n = 16 * ((request & 0xff) + 1); n != 0; --n, from += 2, to += 2) wr16(to, rd16be(from) | 0xf000);
  }
}

// ---- Scene events ------------------------------------------------------------------------

void alder_scene_events() {
  if (Dimmed()) return;
  // This comes before the hold test, so the players' effects go on while the scene's own events
  // wait.
  alder_player_palette_fx();
  if (alder_scene_event_hold) return;
  cpu.a6 = cpu.a5 + kSceneEventRecord;
  alder_timer_wait();
  // A timer above zero after the wait means a routine is armed; going on would start the chain
  // from its entry over it.
  if (int16_t(rd16(cpu.a5 + kSceneEventRecord + kTimer)) > 0) return;
  if (int16_t(rd16(cpu.a5 + kGameState)) == 8) return DemoWait();
  const uint32_t stage = rd16(cpu.a5 + kScene);
  if (stage < 10 && kStageChains[stage] != nullptr) kStageChains[stage]();
}

// The first player's effects run in slot 38, the second's in slot 37.
void alder_player_palette_fx() {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t record = cpu.a5 + (p == 0 ? kPlayer1 : kPlayer2);
    cpu.a4 = alder_transfer_slot(p == 0 ? 38 : 37);
    const uint16_t* table = nullptr;
    // Word 0x8c wins when both are set, and the request in 0x84 is then dropped, as the block
    // below clears it in either case.
    if (rd16(record + 0x8c) != 0) {
      table = kEffectA[p];
      wr16(record + 0x8c, 0);
    } else if (rd16(record + 0x84) != 0) {
      table = rd16(record + 0x84) == 0x8000 ? kEffectC[p] : kEffectB[p];
    }
    if (table != nullptr) {
      wr32(cpu.a4 + kSlotTable, Addr(table));
      wr16(cpu.a4 + kSlotRequest, 0);
      // With delay and index at zero the step below loads the new effect's first entry in this
      // frame, even if the old one was waiting.
      wr8(cpu.a4 + kSlotDelay, 0);
      wr16(cpu.a4 + kSlotIndex, 0);
      wr16(record + 0x84, 0);
    }
    // Stepped with or without a new effect, so the last table keeps running; a slot that never had
    // one is passed over.
    alder_anim_step_bank0();
  }
}

void alder_anim_step_bank0() { AnimStep(alder::kPaletteAnimBank0, 0); }
void alder_anim_step_bank2() { AnimStep(alder::kPaletteAnimBank2, 2); }
void alder_anim_step_bank3() { AnimStep(alder::kPaletteAnimBank3, 3); }

void alder_anim_step_inc() {
  // This counts calls, not palette changes: it rises even while the step waits out a delay.
  wr16(cpu.a6 + 0x0a, rd16(cpu.a6 + 0x0a) + 1);
  alder_anim_step_bank0();
}

void alder_anim_start_slot1() {
  // The caller supplies a6, the record whose count rises with each call.
  cpu.a4 = alder_transfer_slot(1);
  wr32(cpu.a4 + kSlotTable, Addr(kBossFlash));
  alder_anim_step_inc();
}

// ---- Tile-patch sequences ----------------------------------------------------------------

namespace {

void PatchStart(uint32_t request) {
  const uint32_t slot = cpu.a4, list = cpu.a1;
  for (bool restarted = false;; restarted = true) {
    wr16(slot + kSlotRequest, 0);
    // The started byte lies on the first byte of the animation's table long. A slot that turns
    // from animation to patches should be cleared, or what is left there can pass for a started
    // list.
    if (restarted || rd8(slot + kSlotStarted) == 0) {
      wr8(slot + kSlotStarted, 1);
      wr16(slot + kSlotIndex, rd16(list));
      wr32(slot + kSlotTarget, list + 2);
    }
    // The first word of the first block is the delay for the whole list; the same word of later
    // blocks is not read.
    const uint32_t delay = rd16(list + 2);
    if (delay != 0) {
      const uint32_t counter = rd8(slot + kSlotDelay);
      if (counter != 0) {
        wr8(slot + kSlotDelay, counter - 1);
        return;
      }
      wr8(slot + kSlotDelay, delay);
    }
    wr16(slot + kSlotRequest, request);
    // With a count word of 3 and no delay, the first two calls request a block each. The third
    // finds 1 left, goes round to rewind, and requests the first block again.
    const uint32_t steps = rd16(slot + kSlotIndex);
    wr16(slot + kSlotIndex, steps - 1);
    if (steps > 1) return;
  }
}

}  // namespace

void alder_patch_start_l2() { PatchStart(0x8000); }
void alder_patch_start_l3() { PatchStart(0xc000); }

// ---- Slots -----------------------------------------------------------------------------

void alder_slot_clear() { std::memset(Mem(cpu.a4), 0, kTransferSlotBytes); }

// Slots 37 and 38 with the players' effects are out of this range. Index, delay and the high byte
// of a request survive, so a transfer that waits is still carried out.
void alder_slots_reset_started() {
  for (uint32_t k = 0; k < 15; ++k) {
    const uint32_t slot = alder_transfer_slot(k);
    wr8(slot + kSlotStarted, 0);
    wr16(slot + kSlotRequest, rd16(slot + kSlotRequest) & 0xff00);
  }
}

// The 40 slots and the scene-event record.
void alder_scene_state_clear() { std::memset(Mem(cpu.a5 + kTransferSlots), 0, 207 * 4); }

// 256 colours of the load block into bank 0, at full brightness.
void alder_palette_load_bank() {
  const uint32_t from = RomBlock(alder::kPaletteLoadBlock) + alder::kLoadBlockOffset;
  // This fills palettes 0 to 15; the upper half of the bank is left alone.
  for (uint32_t c = 0; c < 256; ++c) wr16(PaletteBank(0) + 2 * c, rd16be(from + 2 * c) | 0xf000);
}

// The routines this file arms as timed continuations.
ALDER_ROUTINE(DemoLoop);
ALDER_ROUTINE(DemoWait);
ALDER_ROUTINE(Stage1Approach);
ALDER_ROUTINE(Stage1Boss);
ALDER_ROUTINE(Stage1First);
ALDER_ROUTINE(Stage1Second);
ALDER_ROUTINE(Stage1Third);
ALDER_ROUTINE(Stage2First);
ALDER_ROUTINE(Stage2Second);
ALDER_ROUTINE(Stage2Third);
// Stage3 is a chain entry that also arms itself, so it belongs here; Stage1 or Stage2 is called
// from kStageChains alone and does not.
ALDER_ROUTINE(Stage3);
ALDER_ROUTINE(Stage3Animate);
ALDER_ROUTINE(Stage3Boss);
ALDER_ROUTINE(Stage3Patches);
ALDER_ROUTINE(Stage4Boss);
ALDER_ROUTINE(Stage4Loop);
ALDER_ROUTINE(Stage5Last);
ALDER_ROUTINE(Stage5Loop);
ALDER_ROUTINE(Stage5Two);
ALDER_ROUTINE(Stage6Loop);
ALDER_ROUTINE(Stage7Boss);
ALDER_ROUTINE(Stage7Late);
ALDER_ROUTINE(Stage7Loop);
ALDER_ROUTINE(Stage9);
