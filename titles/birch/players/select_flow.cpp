// The character select's flow (game-flow state 2): the countdown, the
// moment every joined player has decided, the settling of the choices, the
// roulette between players who want one character, the last character given
// to the third player, and the hand-over to the game. The cursors are the
// player records driven by the select task of slot 3 (flow/start_select.cpp).
#include "titles/birch/birch.h"
#include "translate68k/runtime/instr.h"

// Turns the joined players' cursor choices into one character for each slot. The flow's sub-state
// word picks the step: start (0), wait (2), conflict pause (4), roulette (6) and end (8). The wait
// calls a resolver once confirmed plus settled choices equal the player count; the resolver
// settles slots or sets up a conflict, and a roulette's winner leads back to the wait or on to the
// end. Settle, Conflict and Winner share birch_select, BirchSelectedChars and the cursor states in
// the player records, and must keep the counters in step with those states.
BirchSelectState birch_select;
// By slot, 255 until a character is settled. TwoJoined, ThreeJoined and Winner look for 255 to
// find the open slot, so birch_select_start has to refill it.
uint8_t BirchSelectedChars[3] = {255, 255, 255};

// Roulette scripts: {period, steps} records; the last is {0xFF, period,
// steps} and takes a few more steps from the extra table.
const uint8_t BirchRouletteScript2[9] = {4, 12, 8, 2, 16, 2, 0xFF, 32, 1};
// Eight moves 4 ticks apart, two at 8 and two at 16 make 12, which brings three candidates back to
// the first. The last record ends in the choice instead of a move, so its 1 to 3 steps add 0 to 2
// moves and the extra value is the winner's index.
const uint8_t BirchRouletteScript3[9] = {4, 8, 8, 2, 16, 2, 0xFF, 32, 1};
// Indexed by the low four bits of a random byte: 0 comes up for six of the 16 values, 1 and 2 for
// five each.
const uint8_t BirchRouletteExtraTable[16] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};

namespace {

using namespace birch;

// Maps run down the columns: 32 cells of 4 bytes, a code word and then the attribute word at +2.
constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kCursorState = 2, kBox = 172, kUnder = 176;
constexpr uint8_t kConfirmed = 4, kChooseAgain = 6, kGivenLast = 8, kSettled = 10;
constexpr uint8_t kNone = 255;
// The countdown's two big digits in the text layer.
constexpr uint32_t kClockColumn = 30, kClockRow = 8;
constexpr uint32_t kLayerPriorities = 0x06C0, kLayerPrioritiesPlay = 0x12C0;

uint32_t A5() { return BirchA5(); }
uint32_t Player(uint32_t slot) { return A5() + kPlayers + slot * kPlayerBytes; }
uint32_t SubState() { return rd16(A5() + kFlowSubState); }
void SetSubState(uint32_t s) { wr16(A5() + kFlowSubState, s); }

void SetLayerPriorities(uint32_t bits) {
  const uint32_t at = A5() + kLayerControlCopy;
  // The low six bits of the word survive: 0x12C5 with 0x06C0 becomes 0x06C5.
  wr16(at, (rd16(at) & 0x3F) | bits);
}

// Moves one choice from confirmed to settled, so their sum, which the wait compares with the
// player count, does not change.
void Settle(uint32_t slot) {
  const uint32_t p = Player(slot);
  wr8(p + kCursorState, kSettled);
  birch_select.settled = uint8_t(birch_select.settled + 1);
  birch_select.confirmed = uint8_t(birch_select.confirmed - 1);
  BirchSelectedChars[slot] = rd8(p + kUnder);
  birch_select.taken = uint8_t(birch_select.taken | (1u << (rd8(p + kUnder) & 7)));
}

// Marks the contested character before its roulette, because Winner does not touch the taken bits.
void Take(uint32_t character) { birch_select.taken = uint8_t(birch_select.taken | (1u << (character & 7))); }

void Conflict(uint32_t a, uint32_t b, uint32_t c) {
  const bool three = c != kNone;
  birch_select.candidates[0] = uint16_t(BirchHandleOf(Player(a)));
  birch_select.candidates[1] = uint16_t(BirchHandleOf(Player(b)));
  birch_select.candidates[2] = three ? uint16_t(BirchHandleOf(Player(c))) : 0;
  birch_select.three_way = three ? 1 : 0;
  birch_create(12, birch_routine_task_36, 0, birch_select.three_way);
  SetSubState(4);
  wr16(A5() + kFlowTimer, 30);
  // Taken after any Settle of the uninvolved player, so it counts just the choices this roulette
  // will use up.
  birch_select.confirmed_at_conflict = birch_select.confirmed;
}

void Pair(uint32_t a, uint32_t b) {
  const uint32_t ca = rd8(Player(a) + kUnder), cb = rd8(Player(b) + kUnder);
  if (ca != cb) {
    Settle(a);
    birch_select_go_end();
    Settle(b);
    return;
  }
  Take(ca);
  Conflict(a, b, kNone);
}

// Two joined slots: after a roulette one is settled already, and the other
// is settled now.
void TwoJoined(uint32_t a, uint32_t b) {
  if (birch_select.settled == 0) return Pair(a, b);
  birch_select_go_end();
  Settle(BirchSelectedChars[a] == kNone ? a : b);
}

void Single(uint32_t slot) {
  birch_select_go_end();
  Settle(slot);
}

void ThreeJoined() {
  if (birch_select.settled != 0) {
    // One slot came out of a three-way roulette already settled, so the other two are compared as
    // a pair.
    if (BirchSelectedChars[0] != kNone) return Pair(1, 2);
    if (BirchSelectedChars[1] != kNone) return Pair(0, 2);
    return Pair(0, 1);
  }
  const uint32_t c0 = rd8(Player(0) + kUnder), c1 = rd8(Player(1) + kUnder), c2 = rd8(Player(2) + kUnder);
  if (c0 == c1 && c1 == c2) {
    Take(c0);
    return Conflict(0, 1, 2);
  }
  if (c0 == c1) {
    Take(c0);
    // Must come before Conflict: it lowers confirmed from 3 to 2, the number Winner later
    // subtracts.
    Settle(2);
    return Conflict(0, 1, kNone);
  }
  if (c0 == c2) {
    Take(c0);
    Settle(1);
    return Conflict(0, 2, kNone);
  }
  if (c1 == c2) {
    Take(c1);
    Settle(0);
    return Conflict(1, 2, kNone);
  }
  Settle(0);
  Settle(1);
  birch_select_go_end();
  Settle(2);
}

void ResolveNone() {}
void Resolve1() { Single(0); }
void Resolve2() { Single(1); }
void Resolve3() { TwoJoined(0, 1); }
void Resolve4() { Single(2); }
void Resolve5() { TwoJoined(0, 2); }
void Resolve6() { TwoJoined(1, 2); }

// Indexed by the joined players as bits, slot 0 lowest: 5 is slots 0 and 2.
constexpr Routine kResolveTable[8] = {ResolveNone, Resolve1, Resolve2, Resolve3, Resolve4, Resolve5, Resolve6,
                                      ThreeJoined};

// The cells of a candidate's select-box frame: 16 of the top row, 5 down the
// right column, 5 down the left, 16 of the bottom row.
void FrameAttribute(uint32_t handle, uint32_t attribute) {
  if (handle == 0) return;
  const uint32_t frame = rd32(BirchHandleAddr(handle) + kBox);
  if (frame == 0) return;
  for (uint32_t c = 0; c < 16; ++c) {
    wr16(frame + c * kColumn + 2, attribute);
    wr16(frame + c * kColumn + 6 * kRow + 2, attribute);
  }
  // Rows 0 and 6 were painted with their corners above, which leaves rows 1 to 5 for the sides.
  for (uint32_t r = 1; r <= 5; ++r) {
    wr16(frame + 15 * kColumn + r * kRow + 2, attribute);
    wr16(frame + r * kRow + 2, attribute);
  }
}

void ReadRecord() {
  const uint8_t* s = birch_select.script;
  // Bit 7 of the first byte marks the last record, whose period and steps sit one byte further on.
  if ((s[0] & 0x80) == 0) {
    birch_select.step_reload = birch_select.step_frames = s[0];
    birch_select.steps_left = s[1];
    birch_select.script = s + 2;
    return;
  }
  birch_select.step_reload = birch_select.step_frames = s[1];
  birch_rand_byte();
  birch_select.steps_left = uint8_t(s[2] + BirchRouletteExtraTable[cpu.d0 & 15]);
  // The null script tells the roulette that the next time the steps run out, the highlighted
  // candidate wins.
  birch_select.script = nullptr;
}

void Winner() {
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t h = birch_select.candidates[i];
    // Sends confirmed candidates back to choosing, the winner included; its state is then
    // overwritten with kSettled, so this loop has to come first.
    if (h != 0 && rd8(BirchHandleAddr(h) + kCursorState) == kConfirmed)
      wr8(BirchHandleAddr(h) + kCursorState, kChooseAgain);
  }
  const uint32_t w = BirchHandleAddr(birch_select.candidates[birch_select.highlight]);
  wr8(w + kCursorState, kSettled);
  BirchSelectedChars[rd8(w + kPlSlot) % 3] = rd8(w + kUnder);
  // Subtracting the saved count instead of clearing keeps any confirmation added since the
  // conflict began.
  birch_select.confirmed = uint8_t(birch_select.confirmed - birch_select.confirmed_at_conflict);
  birch_select.settled = uint8_t(birch_select.settled + 1);
  // With one slot settled, the losers choose again in the wait; with two, a third player has no
  // choice left.
  if (birch_select.settled < 2) return SetSubState(2);
  birch_select_go_end();
  if (rd8(A5() + kPlayerCount) < 3) return;
  birch_select.settled = uint8_t(birch_select.settled + 1);
  const uint32_t last = BirchSelectedChars[0] == kNone ? 0 : BirchSelectedChars[1] == kNone ? 1 : 2;
  uint32_t sum = 0;
  for (uint32_t i = 0; i < 3; ++i)
    if (i != last) sum += BirchSelectedChars[i];
  // The characters 0, 1 and 2 add up to 3, so with 0 and 2 settled the last player gets 1.
  BirchSelectedChars[last] = uint8_t(3 - sum);
  wr8(Player(last) + kCursorState, kGivenLast);
}

// The countdown's seconds as two big digits.
void DrawSeconds() {
  cpu.d2 = 17;
  cpu.a1 = BirchImageAddr(kScroll1Map) + kClockColumn * kColumn + kClockRow * kRow;
  // The seconds are BCD, so 0x15 draws 1 and then 5. a1 is set once, and the second digit goes
  // where the first call leaves it.
  cpu.d0 = birch_select.seconds >> 4;
  birch_draw_big_digit();
  cpu.d0 = birch_select.seconds & 15;
  birch_draw_big_digit();
}

void Transition() {
  const uint32_t a5 = A5();
  // Raised before the task is created, so the loop below cannot find it clear before the fade has
  // begun.
  wr8(a5 + kFadeBusy, 1);
  birch_create(13, birch_routine_task_15, 2);
  while (rd8(BirchA5() + kFadeBusy) != 0) birch_sleep(2);
  wr8(BirchA5() + kRecordedInput, 0);
  birch_sleep(4);
  birch_clear_sprite_lists();
  birch_clear_scroll1();
  birch_clear_scroll2();
  birch_clear_scroll3();
}

void birch_select_end_wait() {
  const uint32_t a5 = A5();
  const uint32_t t = rd16(a5 + kFlowTimer);
  wr16(a5 + kFlowTimer, t - 1);
  // A timer of 120 reaches this on the 120th call, and the word then selects birch_select_end.
  if (t == 1) wr16(a5 + kFlowWord3, rd16(a5 + kFlowWord3) + 2);
}

void birch_select_end() {
  Transition();
  const uint32_t a5 = A5();
  wr16(a5 + kFlowState, rd16(a5 + kFlowState) + 2);
  SetSubState(0);
  wr16(a5 + kFlowWord3, 0);
  SetLayerPriorities(kLayerPrioritiesPlay);
  // The game kind stays as the start made it: its numbering here already
  // tells a credited game (2) from a resumed one (1).
  birch_kill(14);
  // Slot 3 holds the cursor task that birch_select_start created.
  birch_kill(3);
}

}  // namespace

const Routine BirchSelectFlowTable[5] = {birch_select_start, birch_select_wait, birch_select_conflict_pause,
                                         birch_select_roulette, birch_select_end_step};
const Routine BirchSelectEndTable[2] = {birch_select_end_wait, birch_select_end};

// Sub-states are even numbers, so half the word is the table index; the remainder keeps it within
// the five entries.
void birch_flow_substate_dispatch() { BirchSelectFlowTable[(SubState() / 2) % 5](); }

// Resolvers may still call Settle after this, as Settle leaves the sub-state and the timer alone.
void birch_select_go_end() {
  const uint32_t a5 = A5();
  SetSubState(8);
  wr16(a5 + kFlowWord3, 0);
  wr16(a5 + kFlowTimer, 120);
  birch_kill(9);
}

void birch_select_highlight() { FrameAttribute(BirchHandleOf(cpu.a4), 11); }
void birch_select_unhighlight() { FrameAttribute(BirchHandleOf(cpu.a4), 9); }

void birch_select_start() {
  const uint32_t a5 = A5();
  SetSubState(SubState() + 2);
  birch_clear_sprite_lists();
  SetLayerPriorities(kLayerPriorities);
  birch_select = {};
  for (uint8_t& c : BirchSelectedChars) c = kNone;
  birch_select.seconds = 0x15;
  birch_select.frames = 60;
  birch_create(3, birch_start_select_task);
  birch_sound(26);
  DrawSeconds();
  birch_print_big(0);
  if (rd8(a5 + kGameKind) != 0 && rd8(a5 + kPlayType) == 0) return;
  // Stage 8, round 3 applies just while the screen is built; both return to 0 below.
  wr8(a5 + kStage, 8);
  wr8(a5 + kRound, 3);
  birch_scroll_regs_set();
  birch_layer_maps_fill();
  birch_scroll2_build_start();
  birch_scroll3_build_start();
  wr8(a5 + kStage, 0);
  wr8(a5 + kRound, 0);
  birch_print_big(23);
  SetLayerPriorities(kLayerPriorities);
}

void birch_select_wait() {
  const uint32_t a5 = A5();
  // The test order stops the frame counter for good once time is up.
  if (birch_select.time_up == 0 && --birch_select.frames == 0) {
    birch_select.frames = 60;
    uint8_t seconds = birch_select.seconds;
    const uint8_t one = 1;
    // sbcd also subtracts the X flag, so it must be clear for the count to drop by exactly one:
    // 0x10 becomes 0x09.
    ccr_set(0);
    sbcd(&one, &seconds);
    birch_select.seconds = seconds;
    // One below 0x00 wraps to 0x99. That is the 16th count from 0x15, and the screen keeps showing
    // 00.
    if (seconds == 0x99) {
      birch_select.time_up = 1;
    } else {
      DrawSeconds();
    }
  }
  if (uint32_t(birch_select.confirmed + birch_select.settled) == rd8(a5 + kPlayerCount))
    kResolveTable[rd8(a5 + kPlayersIn) & 7]();
}

void birch_select_conflict_pause() {
  const uint32_t a5 = A5();
  const uint32_t t = rd16(a5 + kFlowTimer);
  wr16(a5 + kFlowTimer, t - 1);
  // The timer starts at 30, so the roulette is set up on the 30th call.
  if (t != 1) return;
  SetSubState(SubState() + 2);
  wr16(a5 + kFlowWord3, 0);
  birch_select.highlight = 0;
  const bool three = birch_select.three_way != 0;
  birch_select.last = three ? 2 : 1;
  birch_select.script = three ? BirchRouletteScript3 : BirchRouletteScript2;
  ReadRecord();
  cpu.a4 = BirchHandleAddr(birch_select.candidates[0]);
  birch_select_highlight();
}

void birch_select_roulette() {
  if (birch_select.step_frames-- != 1) return;
  if (birch_select.steps_left-- == 1) {
    if (birch_select.script == nullptr) return Winner();
    ReadRecord();
  }
  // Comes after ReadRecord, so a new record's period already applies to the wait after this move.
  birch_select.step_frames = birch_select.step_reload;
  // The old frame is restored before the highlight index changes, or it would stay lit.
  cpu.a4 = BirchHandleAddr(birch_select.candidates[birch_select.highlight]);
  birch_select_unhighlight();
  birch_select.highlight = birch_select.highlight + 1 > birch_select.last ? 0 : uint8_t(birch_select.highlight + 1);
  cpu.a4 = BirchHandleAddr(birch_select.candidates[birch_select.highlight]);
  birch_select_highlight();
  birch_sound(73);
}

void birch_select_end_step() { BirchSelectEndTable[(rd16(A5() + kFlowWord3) / 2) & 1](); }
