// The attract's demo plays: the real game task on a chosen stage with the
// players driven by recorded input (task slot 1) for a fixed time; the
// guided demo shows one player and a hint task (slot 11) that answers what
// he does with messages and button pictures.
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"

namespace {

using namespace birch;

constexpr uint32_t kColumn = 128, kRow = 4;

// The demo record's places.
constexpr uint32_t kStarted = 2, kScripts = 16, kDurations = 28;

// Per demo number: stage and round; the players, their bits and characters.
constexpr uint8_t kDemoStages[3][2] = {{0, 0}, {1, 0}, {2, 0}};
// The player count, the same players as bits, and a character for each; 0xFF fills the places of
// players who aren't in.
struct DemoRow {
  uint8_t players, bits, characters[3];
};
constexpr DemoRow kKind0[3] = {{3, 7, {0, 1, 2}}, {3, 7, {0, 1, 2}}, {3, 7, {0, 1, 2}}};
constexpr DemoRow kKind0TwoPlayer[3] = {{2, 3, {1, 0, 0xFF}}, {2, 3, {0, 2, 0xFF}}, {2, 3, {2, 1, 0xFF}}};
constexpr DemoRow kKind1[3] = {{1, 1, {0, 0xFF, 0xFF}}, {1, 1, {1, 0xFF, 0xFF}}, {1, 1, {2, 0xFF, 0xFF}}};

uint32_t Record() { return Addr(birch_sys.demo_record); }

// The recorded scripts' extent: no script is read past it.
uint32_t ScriptsEnd() { return Addr(kBirchDemoScripts) + sizeof kBirchDemoScripts; }

void LoadScript(uint32_t k, const uint8_t* script) {
  // A script is a row of byte pairs, input and duration. The record keeps the address of the
  // current pair and the frames left in it.
  wr32(Record() + kScripts + 4 * k, Addr(script));
  wr8(Record() + kDurations + k, script[1]);
}

// Player k's input byte for this frame, and its script moved on.
void PlayScript(uint32_t k) {
  const uint32_t a5 = BirchA5();
  // A player who isn't in the game keeps his input byte untouched.
  if (((rd8(a5 + kPlayersIn) >> k) & 1) == 0) return;
  const uint32_t script = rd32(Record() + kScripts + 4 * k);
  wr8(a5 + kPlayerInputs + 2 * k, rd8(script));
  // A pair with duration 3 gives its input for three calls, and the third moves on. The count
  // wraps in a byte, so a duration of 0 lasts 256 calls.
  const uint32_t left = (rd8(Record() + kDurations + k) - 1) & 0xFF;
  wr8(Record() + kDurations + k, left);
  // At the end of the scripts the address stays on the last pair. Its count has reached 0 and
  // wraps to 255 on the next call, so the last input goes on until the demo ends.
  if (left != 0 || script + 4 > ScriptsEnd()) return;
  wr32(Record() + kScripts + 4 * k, script + 2);
  wr8(Record() + kDurations + k, rd8(script + 3));
}

void SetUp(const DemoRow& row) {
  const uint32_t a5 = BirchA5();
  wr8(a5 + kPlayerCount, row.players);
  wr8(a5 + kPlayersIn, row.bits);
  for (uint32_t i = 0; i < 3; ++i) birch_sys.demo_characters[i] = row.characters[i];
}

void EndDemo(uint8_t& count) {
  const uint32_t a5 = BirchA5();
  // The game and the recorded input keep running during the fade; their tasks are killed only when
  // the screen is dark.
  birch_fade_and_wait(2);
  wr8(a5 + kRecordedInput, 0);
  birch_clear_actors();
  for (int slot : {1, 2, 3, 14, 12, 11}) birch_kill(slot);
  wr16(a5 + kLayerControlCopy, rd16(a5 + kLayerControlCopy) & ~0x3Fu);
  birch_sys.shown_table = BirchImageAddr(kObjectTable1);
  birch_sleep(4);
  birch_clear_sprite_lists();
  birch_clear_scroll1();
  birch_clear_scroll2();
  birch_clear_scroll3();
  // Goes 0, 1, 2 and back to 0. The count is the caller's own, so the two kinds of demo move
  // through their stages separately.
  count = count >= 2 ? 0 : uint8_t(count + 1);
  // The demos run inside the attract task, which isn't among the killed slots. Adding 2 takes it
  // from the guided demo (12) to the plain one (14) and then to the ranking (16).
  wr16(a5 + kAttractState, rd16(a5 + kAttractState) + 2);
  wr16(a5 + kFlowStep, 0);
  birch_sound(240);
}

// ---- Hints ------------------------------------------------------------------------------------

void Print(uint32_t message) { birch_print_big(message); }
void Wait(uint32_t frames) {
  // birch_hint_wait takes the count less one: Wait(16) passes 15 and sleeps 16 times. Wait(0)
  // would wrap to 0xFFFF and sleep 65536 times, so frames must be at least 1.
  cpu.d1 = frames - 1;
  birch_hint_wait();
}
void Button(uint32_t column, uint32_t row) {
  cpu.d0 = column;
  cpu.d1 = row;
  birch_hint_button();
}

void Hint2();
void Hint0() {
  birch_sys.hint_state = 2;
  Hint2();
}

void Hint2() {
  Print(40);
  Print(47);
  // Goes from player 3 down to player 1. Each check may overwrite the state, so the lowest player
  // with a matching action decides.
  for (uint32_t n = 3; n-- > 0;) {
    cpu.a0 = BirchA5() + kPlayers + n * kPlayerBytes;
    birch_hint_check();
  }
}

void Hint4() {
  // The answer runs through in one call. Actions made meanwhile aren't looked at until the state
  // is back at 0 and Hint2 checks again.
  Print(40);
  Wait(16);
  Print(41);
  Button(44, 22);
  Wait(16);
  Print(42);
  Wait(16);
  birch_sys.hint_state = 0;
  Print(46);
  Print(40);
  Wait(41);
}

void Hint6() {
  birch_obj_alloc_c();
  // If the pool is full, the object is left out and the messages still come.
  if (cpu.d0 == 0) {
    wr8(cpu.a1 + kObjActive, 1);
    wr8(cpu.a1 + kObjType, 50);
    wr8(cpu.a1 + kObjVariant2, 0);
  }
  Print(40);
  Wait(16);
  Print(43);
  Button(44, 22);
  Wait(16);
  Print(44);
  Button(44, 22);
  const uint32_t map = BirchImageAddr(kScroll1Map);
  const uint32_t cells[2][2] = {{0x8DEF, 0x8DEE}, {0x8DFF, 0x8DFE}};
  for (uint32_t r = 0; r < 2; ++r)
    for (uint32_t c = 0; c < 2; ++c) {
      // A second small picture, two by two cells from column 36, row 23, written here directly
      // because birch_hint_button has fixed tiles and a fixed attribute.
      wr16(map + (36 + c) * kColumn + (23 + r) * kRow, cells[r][c]);
      wr16(map + (36 + c) * kColumn + (23 + r) * kRow + 2, 0x2A);
    }
  Wait(46);
  birch_sys.hint_state = 0;
  Print(46);
}

void Hint8() {
  Print(40);
  Wait(21);
  Print(45);
  Button(44, 22);
  // Two button pictures side by side, three columns apart.
  Button(47, 22);
  Wait(21);
  birch_sys.hint_state = 0;
  Print(46);
  Print(40);
  Wait(41);
}

void Hint10() {
  Print(40);
  Wait(16);
  Print(42);
  Wait(16);
  Print(46);
  Print(40);
  Wait(16);
  Print(42);
  Wait(16);
  Print(111);
  Button(44, 22);
  Wait(16);
  birch_sys.hint_state = 0;
  Print(46);
  Print(40);
  Wait(41);
}

void Hint12() {
  Print(40);
  Wait(16);
  Print(108);
  Button(44, 22);
  Wait(16);
  Print(107);
  Wait(16);
  birch_sys.hint_state = 0;
  Print(46);
  Print(40);
  Wait(41);
}

// Indexed by hint_state / 2; birch_hint_check sets the states 4 to 12.
const Routine kHintStates[7] = {Hint0, Hint2, Hint4, Hint6, Hint8, Hint10, Hint12};

}  // namespace

void birch_demo_input_task() {
  cpu.a5 = BirchA5();
  // Makes the first step load the scripts. That step comes before the first sleep, so input is
  // there from the start.
  wr8(Record() + kStarted, 0);
  for (;;) {
    birch_demo_input_step();
    birch_sleep(1);
  }
}

void birch_demo_input_step() {
  cpu.a0 = Record();
  birch_demo_input_play();
}

void birch_demo_input_play() {
  const uint32_t a5 = BirchA5();
  const bool first = rd8(Record() + kStarted) == 0;
  if (birch_sys.demo_kind != 0) {
    if (first) {
      wr8(Record() + kStarted, 2);
      birch_clear_play_state();
      // The guided demo has one script per demo number, chosen with the same count that picks its
      // stage and character.
      LoadScript(0, kBirchDemoScripts[kDemoSingle][birch_sys.demo_count_b % 3]);
    }
    PlayScript(0);
    return;
  }
  const bool two_player = rd8(a5 + kPlayType) != 0;
  const uint32_t players = two_player ? 2 : 3;
  if (first) {
    wr8(Record() + kStarted, 2);
    birch_clear_play_state();
    for (uint32_t k = 0; k < players; ++k) {
      // The scripts of the players lie in neighbouring sets: player k takes set A + k, or B + k
      // with two players.
      const uint32_t set = two_player ? kDemoSetB + k : kDemoSetA + k;
      LoadScript(k, kBirchDemoScripts[set][birch_sys.demo_count_a % 3]);
    }
  }
  for (uint32_t k = 0; k < players; ++k) PlayScript(k);
}

void birch_clear_play_state() {
  const uint32_t a5 = BirchA5();
  wr8(a5 + kFrameCounter, 0);
  wr8(a5 + kGameFrameCounter, 0);
  // The counters and the random index start from 0 in each demo, so the recorded input meets the
  // same course of play as before.
  birch_sys.random_index = 0;
  for (uint32_t k = 0; k < 3; ++k) wr16(a5 + kPlayerInputs + 2 * k, 0);
  for (uint32_t at = 4896; at < 20712; at += 4) wr32(a5 + at, 0);
}

void birch_demo_play() {
  const uint32_t a5 = BirchA5();
  const uint32_t n = birch_sys.demo_count_a % 3;
  birch_sys.demo_kind = 0;
  wr8(a5 + kStage, kDemoStages[n][0]);
  wr8(a5 + kRound, kDemoStages[n][1]);
  SetUp(rd8(a5 + kPlayType) != 0 ? kKind0TwoPlayer[n] : kKind0[n]);
  birch_create(1, birch_demo_input_task);
  birch_create(2, birch_game_task);
  // Five sleeps of 255 make 1275 frames. The attract step doesn't return until EndDemo is through.
  for (int i = 0; i < 5; ++i) birch_sleep(255);
  EndDemo(birch_sys.demo_count_a);
}

void birch_demo_play_guided() {
  const uint32_t a5 = BirchA5();
  const uint32_t n = birch_sys.demo_count_b % 3;
  birch_sys.demo_kind = 1;
  // With a count of 1 this is stage 1, round 0, and SetUp below gives one player with character 1.
  wr8(a5 + kStage, kDemoStages[n][0]);
  wr8(a5 + kRound, kDemoStages[n][1]);
  SetUp(kKind1[n]);
  birch_create(1, birch_demo_input_task);
  birch_create(11, birch_routine_task_41, 2);
  birch_create(2, birch_game_task);
  // 540 frames, less than half the length of the plain demo.
  for (int i = 0; i < 9; ++i) birch_sleep(60);
  EndDemo(birch_sys.demo_count_b);
}

void birch_hint_task() {
  birch_sys.hint_state = 0;
  for (;;) {
    cpu.a5 = BirchA5();
    const uint32_t index = birch_sys.hint_state / 2;
    if (index < 7) kHintStates[index]();
    birch_sleep(1);
  }
}

void birch_hint_wait() {
  for (uint32_t n = (cpu.d1 & 0xFFFF) + 1; n > 0; --n) birch_sleep(1);
}

void birch_hint_button() {
  const uint32_t map = BirchImageAddr(kScroll1Map);
  const uint32_t at = map + (cpu.d0 & 0xFF) * kColumn + (cpu.d1 & 0xFF) * kRow;
  const uint32_t cells[4] = {0x8DBE, 0x8DBF, 0x8DAE, 0x8DAF};
  for (uint32_t i = 0; i < 4; ++i) {
    // Bit 0 of the index is the column and bit 1 the row, so the four tiles run left to right, top
    // row first.
    const uint32_t cell = at + (i & 1) * kColumn + (i >> 1) * kRow;
    wr16(cell, cells[i]);
    wr16(cell + 2, 0x4A);
  }
}

// a0 = a player record.
void birch_hint_check() {
  const uint32_t p = cpu.a0;
  if (rd8(p + kObjActive) == 0) return;
  const uint32_t action = rd8(p + kPlAction), character = rd8(p + kObjCharacter);
  // The first match wins: action 11 sets state 8 and so leads to Hint8. Action 7 counts only for
  // character 2 and action 8 only for character 0; with no match the state stays as it was.
  if (action == 5) birch_sys.hint_state = 4;
  else if (action == 14) birch_sys.hint_state = 6;
  else if (action == 11) birch_sys.hint_state = 8;
  else if (character == 2 && action == 7) birch_sys.hint_state = 10;
  else if (character == 0 && action == 8) birch_sys.hint_state = 12;
}
