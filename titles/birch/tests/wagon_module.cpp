// birch_wagon: a test module, BIRCH with a watcher that takes a credited
// game to stage 3's first round, where the waiting wagon at the far end
// ends the round. At each vertical blank, before any thread runs, it
// prints:
// - "wagon test: stage 3 at N" (N the blank) when the game's stage becomes
//   3 as its stage start has run;
// - "wagon test: play at N" when the round is played;
// - every 60 blanks of play, "wagon test: player at N, x X, z Z, scroll S"
//   (the first player's place and the field's scroll);
// - "wagon test: waiting at N, x X" when the waiting wagon is set up;
// - "wagon test: boarded at N by player P, x X, z Z, height H, round end R,
//   clock stop C, exit E" as a player boards it (the boarder's place, the
//   round-end and clock-stop bytes and his byte +225);
// - "wagon test: left empty at N" when it leaves without a passenger;
// - "wagon test: hand-over at N, variant V, boarder B, wagon x X" when the
//   64-byte procession object appears (its variant and byte +35);
// - "wagon test: round R of stage S at N" when the round changes.
// With ms0:/PLAYER2.BIN on its stick a second player plays too, on the
// board's second port (the pad plays the first): once the waiting wagon is
// set up he presses the board's 2P START (the system port's bit 5, active
// low, which the shell's pad does not reach) to join, picks his character,
// walks to its left, outside the spot where a player who stands boards it,
// and strikes it
// ("wagon test: player 2 in play at N, x X, z Z" as he joins,
// "wagon test: player 2 strikes at N, x X, z Z" as his blows begin).
#include "console/io.h"
#include "platform/module.h"
#include "shell/input/pad_step.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/board/board_memory.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/tests/stage_three.h"
#include "titles/birch/tests/watched_module.h"
#include "translate68k/board/board_input.h"
#include "translate68k/runtime/cpu_state.h"

namespace {

using namespace birch;
using namespace birch::obj;

int g_blanks = 0;
bool g_staged = false, g_playing = false, g_boarded = false, g_left = false, g_handed = false;
uint32_t g_wagon = 0;
int32_t g_wagon_x = 0;
uint32_t g_round = 0;

uint32_t A5() { return BirchA5(); }

// ---- The second player ---------------------------------------------------------------------

// Board word bits (pressed when clear).
constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000, kAttack = 0x0080;
constexpr uint8_t kSecondStart = 0x20;

bool g_second = false;         // ms0:/PLAYER2.BIN is on the stick
uint16_t g_second_pressed = 0; // what he holds this frame
bool g_second_in = false, g_second_striking = false;
PadPortStep g_board_step;

// The board's refill, then his buttons on the second port (the words are
// held with their bytes exchanged until the ports are written).
bool UpdatePorts() {
  const bool filled = g_board_step.update_ports != nullptr && g_board_step.update_ports();
  if (filled && board_input.words[1] != nullptr) {
    const uint16_t word = uint16_t(~g_second_pressed);
    *board_input.words[1] &= uint16_t(word << 8 | word >> 8);
  }
  return filled;
}

int X(uint32_t o) { return sx16(rd16(o + kXi)); }
int Z(uint32_t o) { return sx16(rd16(o + kZi)); }

// A press on 3 blanks of every 8, so that each is new.
uint16_t Pulse(uint16_t b) { return (g_blanks & 7) < 3 ? b : 0; }

// He joins (the port's bit reads held, as it always does, but is released
// on 4 blanks of every 8 until he is in, so that each hold is a new press),
// picks his character (a blow), then goes to 30 pixels left of the wagon in
// its lane (left of the spot), faces it and strikes.
uint16_t SecondPlayer() {
  const uint32_t p = A5() + kPlayers + kPlayerBytes;
  if (!g_second_in) {
    const uint32_t slot = rd8(p + kPlSlotState);
    uint8_t& system = BirchIoPage[kIoSystem];
    system = slot == 0 && (g_blanks & 7) < 4 ? system | kSecondStart : system & ~kSecondStart;
    if (slot == 2) return Pulse(kAttack);
    g_second_in = slot == 4 && birchtest::InPlayOnFoot(p);
    if (!g_second_in) return 0;
    DebugPrint("wagon test: player 2 in play at %d, x %d, z %d\n", g_blanks, X(p), Z(p));
  }
  if (!birchtest::InPlayOnFoot(p)) return 0;
  const int dx = X(g_wagon) - 30 - X(p), dz = Z(g_wagon) - Z(p);
  uint16_t pad = 0;
  if (dz > 2) pad |= kUp;
  if (dz < -2) pad |= kDown;
  if (dx > 2) pad |= kRight;
  if (dx < -2) pad |= kLeft;
  if (pad != 0) return pad;
  if (rd8(p + kFacing) != 0) return kRight;
  if (!g_second_striking) {
    g_second_striking = true;
    DebugPrint("wagon test: player 2 strikes at %d, x %d, z %d\n", g_blanks, X(p), Z(p));
  }
  return Pulse(kAttack);
}

uint32_t WaitingWagon() {
  for (uint32_t i = 0; i < 30; ++i) {
    const uint32_t o = birchtest::PoolC(i);
    if (rd8(o + kStatus) != 0 && rd8(o + kType) == 20 && rd8(o + kSubvariant) == 1 && rd8(o + kRoutine) != 0)
      return o;
  }
  return 0;
}

uint32_t Procession() {
  for (uint32_t i = 0; i < 10; ++i) {
    const uint32_t s = A5() + kSmallObjects + i * kSmallObjectBytes;
    if (rd8(s) != 0 && rd8(s + kType) == 6) return s;
  }
  return 0;
}

void WatchWagon() {
  if (g_wagon == 0) {
    g_wagon = WaitingWagon();
    if (g_wagon != 0) DebugPrint("wagon test: waiting at %d, x %d\n", g_blanks, sx16(rd16(g_wagon + kXi)));
    return;
  }
  if (rd8(g_wagon + kStatus) != 0 && rd8(g_wagon + kType) == 20) g_wagon_x = sx16(rd16(g_wagon + kXi));
  if (!g_boarded && rd8(g_wagon + kStatus) != 0 && rd8(g_wagon + kSubroutine) == 6) {
    g_boarded = true;
    const uint32_t p = BirchHandleAddr(rd16(g_wagon + 182));
    DebugPrint("wagon test: boarded at %d by player %u, x %d, z %d, height %d, round end %u, clock stop %u, exit %u\n",
               g_blanks, rd8(g_wagon + 186), sx16(rd16(p + kXi)), sx16(rd16(p + kZi)), sx16(rd16(p + kYi)),
               rd8(A5() + kRoundEnded), rd8(A5() + kClockStop), rd8(p + 225));
  }
  if (!g_left && rd8(g_wagon + kStatus) != 0 && rd8(g_wagon + 187) == 1) {
    g_left = true;
    DebugPrint("wagon test: left empty at %d\n", g_blanks);
  }
  if (!g_handed) {
    if (const uint32_t s = Procession()) {
      g_handed = true;
      DebugPrint("wagon test: hand-over at %d, variant %u, boarder %u, wagon x %d\n", g_blanks, rd8(s + kVariant),
                 rd8(s + 35), g_wagon_x);
    }
  }
}

int32_t OnVblank(int32_t, void*) {
  ++g_blanks;
  if (!g_staged) {
    g_staged = birchtest::TakeToStageThree();
    if (g_staged) DebugPrint("wagon test: stage 3 at %d\n", g_blanks);
    return 0;
  }
  if (!g_playing) {
    g_playing = birchtest::InPlay();
    if (g_playing) DebugPrint("wagon test: play at %d\n", g_blanks);
    return 0;
  }
  const uint32_t a5 = A5();
  if (g_blanks % 60 == 0) {
    const uint32_t p = a5 + kPlayers;
    DebugPrint("wagon test: player at %d, x %d, z %d, scroll %d\n", g_blanks, sx16(rd16(p + kXi)),
               sx16(rd16(p + kZi)), sx16(rd16(a5 + kCameraX)));
  }
  WatchWagon();
  g_second_pressed = g_second && g_wagon != 0 && !g_boarded ? SecondPlayer() : 0;
  if (rd8(a5 + kRound) != g_round) {
    g_round = rd8(a5 + kRound);
    DebugPrint("wagon test: round %u of stage %u at %d\n", g_round, rd8(a5 + kStage), g_blanks);
  }
  return 0;
}

int WagonMain(int argc, char* argv[]) {
  const SceUID fd = sceIoOpen("ms0:/PLAYER2.BIN", PSP_O_RDONLY, 0);
  g_second = fd >= 0;
  if (fd >= 0) sceIoClose(fd);
  g_board_step = GetPadPortStep();
  PadPortStep step = g_board_step;
  step.update_ports = UpdatePorts;
  SetPadPortStep(step);
  return birchtest::RunWatched(argc, argv, OnVblank);
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_wagon", WagonMain};
