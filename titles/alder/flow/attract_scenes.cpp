// ALDER's timed picture scenes: the ending after stage 7 (scene 8), the
// attract intro (9), the intro before each demo play (10) and the two title
// screens (11, 12). Each is a sub-state machine of the scene record that
// counts frames, places pictures by setting scroll positions, switches
// layers, loads palettes and takes list-A objects for captions and pieces.
#include "titles/alder/board/image_layout.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

// Each scene runs one routine per call. Its step function first takes the page words from the
// scroll positions, then RunSub picks a routine by the sub-state byte, which stays the same until
// a routine sets the next one. Routines hand over through the scene record: one step loads the
// timer or trigger that a later step counts or compares, and the link word names the object whose
// progress the ending waits for. Field() reaches the record through a6, so a6 must point at it
// whenever a step runs.
extern const uint8_t alder_demo_pictures[6] = {0, 4, 0, 6, 2, 0};
extern const uint8_t alder_demo_players[6] = {0, 3, 1, 4, 2, 0};

namespace {

constexpr uint32_t kLayerBits = 0x003f, kLayersOn = 0x000e, kLayer3 = 0x0008;
constexpr uint32_t kAttractVariant = 0x800c, kDemoCounter = 0x8010;

uint32_t Field(uint32_t f) { return cpu.a6 + f; }
uint32_t Record() { return cpu.a5 + kSceneRecord; }
uint32_t Position(uint32_t p) { return rd16(cpu.a5 + p); }
// Writes the position word only. The 16.16 accumulator keeps its old value, so the next move along
// that axis overwrites this one. It lasts only while the layer's direction bits leave the axis
// alone.
void SetPosition(uint32_t p, uint32_t v) { wr16(cpu.a5 + p, v); }
void SetSub(uint32_t sub) { wr8(Field(kSceneSubState), sub); }
void SetTimer(uint32_t t) { wr16(Field(kSceneTimer), t); }
void SetTrigger(uint32_t t) { wr16(Field(kSceneTrigger), t); }
uint32_t Trigger() { return rd16(Field(kSceneTrigger)); }
// Replaces the whole control word, while LayersOn and LayersOff change just the bits they are
// given.
void Layers(uint32_t control) { wr16(cpu.a5 + kLayerShadow, control); }
void LayersOn(uint32_t bits) { wr16(cpu.a5 + kLayerShadow, rd16(cpu.a5 + kLayerShadow) | bits); }
void LayersOff(uint32_t bits) { wr16(cpu.a5 + kLayerShadow, rd16(cpu.a5 + kLayerShadow) & ~bits); }
// The scroll moves read the speed fields and direction bits, not these longs, so a step that
// starts or stops a layer writes both.
void Delta(uint32_t which, uint32_t v) { wr32(cpu.a5 + which, v); }
// Swaps the whole-pixel half of an accumulator and keeps the fraction. The position word follows
// at the next move along that axis, even at speed 0.
void SetIntegerHalf(uint32_t acc, uint32_t value) {
  alder_scroll_acc[acc] = (alder_scroll_acc[acc] & 0xffff) | value << 16;
}
void Sound(uint32_t code) {
  const uint32_t record = cpu.a6;
  cpu.d0 = code;
  alder_sound_play();
  cpu.a6 = record;
}

// Counts the timer down; true on the frame it goes from 1 to 0.
bool TimerDone() {
  // A timer of 120 gives true on the 120th call. A timer already at 0 wraps to 0xffff, so a step
  // that stays in its sub-state does not fire again on the next frame.
  const uint32_t t = (rd16(Field(kSceneTimer)) - 1) & 0xffff;
  SetTimer(t);
  return t == 0;
}

// A list-A object with the given fields; false when list A is full.
bool Take(uint32_t kind, uint32_t sub_kind, uint32_t x, uint32_t y) {
  // The new object is left in a4, where callers write its priority and links, so those writes must
  // come before the next take.
  if (!alder_take_a(kind, sub_kind)) return false;
  alder_place_a4(x, y);
  return true;
}
bool TakeTimed(uint32_t kind, uint32_t sub_kind, uint32_t timer, uint32_t x, uint32_t y) {
  if (!Take(kind, sub_kind, x, y)) return false;
  wr16(cpu.a4 + kSceneTimer, timer);
  return true;
}
// The object in a4 and the scene record tied together.
void LinkToRecord() { wr16(cpu.a4 + kObjLink, alder_short_address(kSceneRecord)); }
// Stores the object in a4 as a short address, so it must run while a4 still holds that object.
// Linked() turns the word back into a full address.
void LinkFromRecord() { wr16(Record() + kSceneLink, alder_short_address(cpu.a4 - cpu.a5)); }
uint32_t Linked() { return alder_object_at(rd16(Record() + kSceneLink)); }

// A caption: kind 5 with the text offset added to its number.
bool Caption(uint32_t number) { return alder_take_a(5, rd8(Record() + kSceneTextOffset) + number); }

// Must run before a scene's first Caption. Caption(19) then asks for number 19 in text set 0, 103
// in set 2 and 63 in the others.
void SetTextOffset() {
  const uint32_t set = alder_text_set();
  wr8(Field(kSceneTextOffset), set == 0 ? 0 : set == 2 ? 84 : 44);
}

// Record() is built from a5, so a6 can be put back whatever the called routine left in it.
void FillThreeAreas() {
  alder_fill_three_areas();
  cpu.a6 = Record();
}
void ClearTextRows() {
  alder_clear_text_rows();
  cpu.a6 = Record();
}

void Load(uint32_t set, uint32_t block, uint32_t bank, Routine copy) {
  alder_palette_set_block(set, block, bank, copy);
  cpu.a6 = Record();
}

void BothColumns() {
  alder_scroll_cols_l2();
  alder_scroll_cols_l3();
}

template <size_t N>
void RunSub(const Routine (&subs)[N]) {
  // Sub-states are even numbers, so 12 runs entry 6. A value past the table runs nothing.
  const uint32_t sub = rd8(Field(kSceneSubState)) >> 1;
  if (sub < N) subs[sub]();
}

// ---- Attract intro (scene 9) ------------------------------------------------------------

void I0() {
  SetTextOffset();
  Layers(0x1386);
  SetTimer(180);
  Delta(kDeltaX2, 0);
  Delta(kDeltaY2, 0);
  if (Caption(19)) FillThreeAreas();
  SetSub(2);
}
void I2() {
  if (!TimerDone()) return;
  LayersOn(kLayer3);
  SetTimer(120);
  // The result is ignored: with list A full the scene goes on without this caption instead of
  // stalling.
  Caption(20);
  SetSub(4);
}
void I4() {
  if (!TimerDone()) return;
  // One page of 256 pixels. I4, I6 and I8 add 768 in all, which I10 takes back when it moves the
  // layer sideways.
  SetPosition(kPosY3, Position(kPosY3) + 256);
  SetTimer(120);
  TakeTimed(37, 0, 120, 80, 64);
  SetSub(6);
}
void I6() {
  if (!TimerDone()) return;
  SetPosition(kPosY3, Position(kPosY3) + 256);
  SetTimer(120);
  SetSub(8);
}
void I8() {
  if (!TimerDone()) return;
  SetPosition(kPosY3, Position(kPosY3) + 256);
  SetTimer(238);
  TakeTimed(37, 2, 238, 252, 48);
  Caption(21);
  SetSub(10);
}
void I10() {
  if (!TimerDone()) return;
  SetPosition(kPosX3, Position(kPosX3) + 496);
  SetPosition(kPosY3, Position(kPosY3) - 768);
  SetTimer(320);
  // The palette block is loaded only when both the piece and the caption were taken.
  if (TakeTimed(37, 10, 320, 256, 175) && Caption(22))
    Load(alder::kPaletteSetC, kIntroBlockC, 3, alder_palette_copy_by_scene);
  SetSub(12);
}
void I12() {
  if (!TimerDone()) return;
  LayersOff(kLayer3);
  SetPosition(kPosY2, 9728);
  SetTimer(180);
  if (Caption(23)) alder_scroll_frozen = 0;
  SetSub(14);
}
void I14() {
  if (!TimerDone()) return;
  ClearTextRows();
  SetTimer(120);
  SetSub(16);
}
// The picture rises a pixel a frame while the timer runs.
void I16() {
  if (!TimerDone()) {
    // The 120 set in I14 gives 119 moves, as the last call only ends the step: 9728 goes down to
    // 9609.
    SetPosition(kPosY2, Position(kPosY2) - 1);
    return;
  }
  SetTimer(120);
  wr32(Field(kSceneSpeedY2), 0);
  TakeTimed(37, 12, 120, 260, 56);
  SetSub(18);
}
void I18() {
  if (!TimerDone()) return;
  SetTimer(60);
  SetPosition(kPosY2, 9216);
  bool taken = TakeTimed(37, 6, 540, 160, 64);
  // Each take is tried only if the one before succeeded, and the palette and layer changes need
  // all three. The sub-state advances either way.
  if (taken && (taken = TakeTimed(63, 6, 1240, 352, 16))) wr8(cpu.a4 + kObjPriority, 10);
  if (taken && (taken = TakeTimed(63, 8, 540, 540, 112))) wr8(cpu.a4 + kObjPriority, 8);
  if (taken) {
    Load(alder::kPaletteSetB, kIntroBlockB, 2, alder_palette_copy_by_scene);
    LayersOff(kLayerBits);
  }
  SetSub(20);
}
void I20() {
  // Runs on every frame of the wait, so the layers that I18 switched off come back one frame
  // later, without layer 3.
  LayersOn(0x0006);
  LayersOff(kLayer3);
  if (!TimerDone()) return;
  SetTimer(180);
  alder_scroll_frozen = 0;
  wr8(Field(kSceneDir2), 1);
  wr32(Field(kSceneSpeedX2), 0x10000);
  Delta(kDeltaX2, 0x10000);
  SetTrigger(288);
  SetSub(22);
}
void I22() {
  if (Position(kPosX2) >= Trigger()) {
    wr32(Field(kSceneSpeedX2), 0);
    Delta(kDeltaX2, 0);
    FillThreeAreas();
    Caption(24);
    // If the piece is not taken, I24 counts the 180 left from I20 instead, since this step never
    // counts the timer.
    if (Take(30, 0, 72, 184)) SetTimer(160);
    SetSub(24);
  }
  // Runs on the arrival frame too, but the speed is 0 by then, so the layer stays where the
  // trigger caught it.
  alder_scroll_move_fwd();
  BothColumns();
}
void I24() {
  if (!TimerDone()) return;
  if (!Caption(25)) return;
  SetSub(26);
  SetTimer(260);
}
void I26() {
  if (TimerDone()) ClearTextRows();
}
const Routine kIntro[] = {I0, I2, I4, I6, I8, I10, I12, I14, I16, I18, I20, I22, I24, I26};

// ---- Ending (scene 8) ------------------------------------------------------------------------

// The objects of a player in play hidden: ship, second record and two more.
void HidePlayer(uint32_t record) {
  if (rd8(cpu.a5 + record) != 14) return;
  // Each offset is byte 1 of an object record, the byte alder_aux_list_draw tests before drawing a
  // slot.
  for (uint32_t at : {0x01u, 0x201u, 0x271u, 0x2e1u, 0x511u}) wr8(cpu.a5 + record + at, 0);
}

// The moves come first because the column routines compare the new position with the last one they
// saw.
void MoveAndStream() {
  alder_scroll_move_fwd();
  alder_scroll_move_l3();
  BothColumns();
}

void E0() {
  Sound(25);
  alder_fill_layer_pattern();
  cpu.a6 = Record();
  LayersOn(kLayersOn);
  // Waits a frame per brightness level until the first palette word reaches 0xf000, so this step
  // can span up to 15 frames.
  alder_palette_fade_in();
  cpu.a6 = Record();
  HidePlayer(kPlayer1);
  HidePlayer(kPlayer2);
  // The move routines return at once while this is set, and E8 would then never reach its trigger.
  alder_scroll_frozen = 0;
  SetTimer(180);
  Delta(kDeltaX2, 0);
  Delta(kDeltaY2, 0);
  Take(60, 0, 40, 136);
  SetSub(2);
}
void E2() {
  if (!TimerDone()) return;
  SetPosition(kPosX2, 512);
  LayersOff(kLayerBits);
  Load(alder::kPaletteSetB, kEndingBlockB, 2, alder_palette_copy_from_rom);
  SetSub(4);
}
void E4() {
  // E2 cleared all six layer bits for its palette load. Only bits 1 to 3 come back here.
  LayersOn(kLayersOn);
  SetSub(6);
  if (Take(63, 14, 264, 8)) {
    LinkToRecord();
    LinkFromRecord();
  }
  SetPosition(kPosX2, 512);
}
void E6() {
  // The object taken in E4 sets the pace: the scroll starts once its sub-state reaches 2.
  if (rd8(Linked() + kObjSubState) < 2) return;
  SetTrigger(10958);
  wr8(Field(kSceneDir2), 4);
  wr8(Field(kSceneDir3), 4);
  wr32(Field(kSceneSpeedY2), 0x10000);
  wr32(Field(kSceneSpeedY3), 0x10000);
  Delta(kDeltaY2, 0x10000);
  Delta(kDeltaY3, 0x10000);
  SetSub(8);
}
void E8() {
  if (Position(kPosY2) >= Trigger()) {
    SetTimer(320);
    wr32(Field(kSceneSpeedY2), 0);
    wr32(Field(kSceneSpeedY3), 0);
    Delta(kDeltaY2, 0);
    Delta(kDeltaY3, 0);
    SetSub(10);
  }
  MoveAndStream();
}
void E10() {
  if (rd8(Linked() + kObjSubState) >= 6) {
    Layers(0x18ce);
    SetPosition(kPosX2, Position(kPosX2) - 512);
    // Y goes through the accumulator because direction bit 2 is still set, so MoveAndStream
    // rewrites the position from it even at speed 0. X has no direction bit, so the plain write
    // above holds, taking 512 to 0 until E12 sets it back.
    SetIntegerHalf(kAccY2, 11008);
    SetTimer(100);
    SetSub(12);
  }
  MoveAndStream();
}
void E12() {
  if (TimerDone()) {
    Layers(0x12ce);
    SetPosition(kPosX2, 512);
    SetIntegerHalf(kAccY2, 10958);
    SetTimer(320);
    SetSub(14);
  }
  MoveAndStream();
}
void E14() {
  if (rd8(Linked() + kObjState) < 4) return;
  SetTrigger(10240);
  wr8(Field(kSceneDir2), 8);
  wr8(Field(kSceneDir3), 8);
  // The speed stays positive and bit 3 makes the move subtract it, while the delta carries the
  // sign. From 10958 to the trigger at 10240 is 718 pixels, or 359 frames at 2 a frame.
  wr32(Field(kSceneSpeedY2), 0x20000);
  wr32(Field(kSceneSpeedY3), 0x20000);
  Delta(kDeltaY2, uint32_t(-0x20000));
  Delta(kDeltaY3, uint32_t(-0x20000));
  SetSub(16);
}
// Retried every frame until both pictures are taken.
void E16() {
  if (Position(kPosY2) <= Trigger()) {
    Load(alder::kPaletteSetD, kEndingBlockD, 0, alder_palette_copy_from_rom);
    bool taken = Take(60, 8, 72, 136);
    if (taken) LinkToRecord();
    if (taken && (taken = Take(60, 10, 444, 136))) LinkToRecord();
    if (taken) {
      SetTimer(510);
      wr32(Field(kSceneSpeedY2), 0);
      wr32(Field(kSceneSpeedY3), 0);
      Delta(kDeltaY2, 0);
      Delta(kDeltaY3, 0);
      SetSub(18);
    }
  }
  MoveAndStream();
}
void E18() {
  if (!TimerDone()) return;
  // E20 and E22 leave the timer alone, so this 1 makes TimerDone true on E24's first call. A 0
  // would wrap and hold E24 for 65536 frames.
  SetTimer(1);
  SetSub(20);
}
// The staff roll; its sound is asked for again on every retry.
void E20() {
  Sound(26);
  if (!alder_take_a(21, 0)) return;
  // Replaces the link made in E4, so E22 waits on the object taken here.
  LinkFromRecord();
  SetSub(22);
}
void E22() {
  if (rd8(Linked() + kObjState) >= 6) SetSub(24);
}
void E24() {
  if (TimerDone()) {
    SetPosition(kPosX2, Position(kPosX2) - 512);
    SetIntegerHalf(kAccY2, 10496);
    wr16(cpu.a5 + kGameState, 7);
    Load(alder::kPaletteSetB, kEndingLastBlockB, 2, alder_palette_copy_from_rom);
    SetSub(26);
  }
  MoveAndStream();
}
// The speeds are 0, so the moves only rewrite the same positions while the scene holds.
void E26() { MoveAndStream(); }
const Routine kEnding[] = {E0, E2, E4, E6, E8, E10, E12, E14, E16, E18, E20, E22, E24, E26};

// ---- Demo intro (scene 10) -------------------------------------------------------------------

// The table entry of this demo: demo counter x 2 + variant word, within the
// tables' six entries.
uint32_t DemoEntry() {
  // Counter 1 with variant 2 gives entry 4, which is picture 2 and player value 2. Larger results
  // fall back to entry 5.
  const uint32_t n = rd16(cpu.a5 + kDemoCounter) * 2 + rd16(cpu.a5 + kAttractVariant);
  return n < 6 ? n : 5;
}

// Caption numbers by step: {counter 0 variant 2, counter 0, counter 1
// variant 2, counter 1}.
uint32_t DemoCaption(const uint32_t (&numbers)[4]) {
  const uint32_t counter = rd16(cpu.a5 + kDemoCounter) != 0, variant2 = rd16(cpu.a5 + kAttractVariant) == 2;
  // Counter 1 with variant 0 gives index 3, the fourth number: 39 in D0.
  return numbers[counter * 2 + (variant2 ? 0 : 1)];
}

void D0() {
  Layers(0x18ce);
  SetTextOffset();
  SetTimer(86);
  // Half a pixel a frame.
  wr32(Field(kSceneSpeedX3), 0x8000);
  Delta(kDeltaX3, 0x8000);
  wr32(Field(kSceneSpeedX2), 0);
  wr32(Field(kSceneSpeedY2), 0);
  wr32(Field(kSceneSpeedY3), 0);
  Delta(kDeltaX2, 0);
  Delta(kDeltaY2, 0);
  Delta(kDeltaY3, 0);
  wr8(Field(kSceneDir3), 1);
  if (Take(64, alder_demo_pictures[DemoEntry()], 64, 0)) {
    wr8(cpu.a4 + 0x3b, 0);  // the structure's root
    wr8(cpu.a4 + kObjPriority, 7);
    LinkToRecord();
  }
  // Taken directly and not through Caption, so the text offset is not added and these numbers
  // serve every text set.
  alder_take_a(5, DemoCaption({36, 38, 37, 39}));
  SetSub(2);
}
void D2() {
  if (!TimerDone()) return;
  SetTimer(420);
  Caption(DemoCaption({28, 32, 30, 34}));
  SetSub(4);
}
void D4() {
  if (!TimerDone()) return;
  for (uint32_t column = 24; column <= 45; ++column)
    for (uint32_t row = 10; row <= 15; ++row) PutTextCell(TextCell(column, row), 32, 0);
  SetTrigger(224);
  wr8(Field(kSceneDir2), 1);
  wr32(Field(kSceneSpeedX2), 0x10000);
  Delta(kDeltaX2, 0x10000);
  SetSub(6);
}
// Player 1 enters the demo play.
void D6() {
  // alder_demo_intro_step has already moved layer 2 this frame, so this step tests the new
  // position and makes no move itself.
  if (Position(kPosX2) < Trigger()) return;
  SetTimer(320);
  wr32(Field(kSceneSpeedX2), 0);
  Delta(kDeltaX2, 0);
  if (Caption(DemoCaption({29, 33, 31, 35}))) {
    const uint32_t record = cpu.a5 + kPlayer1;
    // 14 is the value HidePlayer tests for. The byte at 0x6a comes from the same DemoEntry as the
    // picture in D0, so the two tables must be kept in step.
    wr8(record, 14);
    wr8(record + kObjOwner, 0);
    wr8(record + 0x6a, alder_demo_players[DemoEntry()]);
    wr8(record + 0x250, 5);
    wr8(cpu.a5 + 0xa217, 0);
    wr16(cpu.a5 + 0x750, 0);
    Load(alder::kPaletteSetD, kDemoIntroBlockD, 0, alder_palette_copy_from_rom);
  }
  SetSub(8);
}
// Layer 3 still scrolls here, because the step function moves it before the dispatch.
void D8() {}
const Routine kDemoIntro[] = {D0, D2, D4, D6, D8};

// ---- Title screens (scenes 11, 12) ----------------------------------------------------------------

struct TitlePiece {
  // Signed, as the first piece starts left of the origin at x -35.
  int16_t x, y;
  uint8_t priority;
};
constexpr TitlePiece kTitlePieces[6] = {{-35, 127, 22}, {34, 210, 24},  {254, 332, 26},
                                        {473, 209, 24}, {528, 159, 22}, {240, 276, 30}};
// Indexed by text set. Entry 5 is not read, as U2 draws tile lists for that set.
constexpr uint8_t kTitleMessages[8] = {0, 92, 94, 93, 94, 0, 94, 94};

void T0() {
  // Set before the takes, so a full list A leaves the remaining pieces out and the setup is not
  // tried again.
  SetSub(2);
  SetTimer(120);
  for (uint32_t i = 0; i < 6; ++i) {
    if (!Take(66, i, uint32_t(kTitlePieces[i].x), uint32_t(kTitlePieces[i].y))) {
      alder_scroll_move_l3();
      alder_scroll_cols_l3();
      return;
    }
    wr8(cpu.a4 + kObjPriority, kTitlePieces[i].priority);
    LinkToRecord();
  }
}
void T2() {
  LayersOn(kLayersOn);
  if (!TimerDone()) return;
  // The sub-state stays at 2 and the timer wraps, so the logo and message are not drawn again on
  // the next frame.
  alder_title_logo();
  cpu.d0 = 79;
  alder_print_message();
  cpu.a6 = Record();
}
const Routine kTitle0[] = {T0, T2};

void U0() {
  SetTimer(120);
  SetSub(2);
  BothColumns();
}
void U2() {
  LayersOn(kLayersOn);
  if (!TimerDone()) return;
  SetSub(4);
  alder_se_112();
  alder_title_logo();
  const uint32_t set = rd8(cpu.a5 + kTextSet);
  if (set == 5) {
    alder_put_tile_lists2();
  } else {
    // Set 3 prints message 93. Sets of 8 and above use entry 0.
    cpu.d0 = kTitleMessages[set < 8 ? set : 0];
    alder_print_message();
  }
  cpu.a6 = Record();
}
void U4() {}
const Routine kTitle[] = {U0, U2, U4};

}  // namespace

// Each scene takes its page words from the scroll positions before its step
// runs (its steps set the positions directly).
void alder_intro_step() {
  alder_scroll_pages_from_positions();
  RunSub(kIntro);
}
void alder_ending_step() {
  alder_scroll_pages_from_positions();
  RunSub(kEnding);
}

// Layer 3 moves and streams its columns in every step; layer 2 moves (without
// streaming) while the picture slides in.
void alder_demo_intro_step() {
  alder_scroll_pages_from_positions();
  alder_scroll_move_l3();
  alder_scroll_cols_l3();
  // Read before RunSub, so it names the step about to run. The move in sub-state 4 changes
  // nothing, as D0 set layer 2's speeds to 0.
  const uint32_t sub = rd8(Field(kSceneSubState));
  if (sub == 4 || sub == 6) alder_scroll_move_fwd();
  RunSub(kDemoIntro);
}

void alder_title0_step() {
  alder_scroll_pages_from_positions();
  RunSub(kTitle0);
}
void alder_title_step() {
  alder_scroll_pages_from_positions();
  RunSub(kTitle);
}

void alder_title_logo() {
  // The arguments go in registers, so a1, d2, d4, d5 and d6 must hold nothing the caller still
  // needs.
  cpu.a1 = TextCell(15, 23);
  cpu.d2 = 960;
  cpu.d4 = 2;
  cpu.d5 = 15;
  cpu.d6 = 0;
  alder_fill_tile_block();
}
