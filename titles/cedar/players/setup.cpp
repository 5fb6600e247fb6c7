// The player's set-up for a new game or demo, his resets for a life, his
// state's first set-up and the routine runners (players/setup.h).
#include "titles/cedar/players/setup.h"

#include "titles/cedar/flow/flow.h"
#include "titles/cedar/flow/services.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/record_access.h"
#include "titles/cedar/players/states.h"

namespace cedar_players {

namespace {

using namespace plr;

// Prepares the player's record and hooks, then runs his current routine each frame through the
// player hook. The helpers address the record through a1, so each entry point loads a1 first and
// puts it back after calls that may change it. A new game builds the first record completely
// before copying it for a second player; later resets work on the record that the stored pointer
// names.
constexpr uint32_t kWrPlayerObject = 0x079a, kWrPlayerPtr = 0x0868, kWrEntryTable = 0x0922;

uint32_t Ptr() { return rd32(Wram(kWrPlayerPtr)); }
// The mask keeps the block index in 0..3, so a phase of 5 would pick block 1.
uint32_t FrameSet(uint8_t phase) { return cedar_player_frame_sets + kFrameSetBytes * uint32_t(phase & 3); }
void NoInput() { wr16(Wram(kWrPlayerInput), 0); }

}  // namespace

void cedar_player_enter() {
  const uint32_t p = P();
  SetB(kPlrSetting, cedar_options.lives[rd8(Wram(kWrPlayer2Active)) & 1]);
  const uint32_t table = rd32(Wram(kWrEntryTable));
  // A null table pointer is not read; the entry word becomes 0 instead.
  wr16(p + kPlrEntryWord, table != 0 ? rd16(table) : 0);
  wr16(p + kPlrEntryWord + 2, 0);
  cedar_player_record_select();
  cedar_cpu.a1 = p;
  if (rd8(Wram(kWrInGame)) != 0) {
    cedar_cpu.d0 = 0;
    wr32(p + kPlrScore, 0);
  }
}

void cedar_player_reset_state() {
  const uint32_t p = P();
  // Only the low two bits count: a form of 4 masks to 0 and is stored as 1, while 3 stays 3.
  const uint8_t form = B(kPlrForm) & 3;
  SetB(kPlrForm, form == 0 ? 1 : form);
  if (B(kPlrPhase) != 3) SetB(kPlrPhase, 2);
  cedar_rank_setup();
  // a1 is reloaded afterwards because SetB and SetW below write through it.
  cedar_cpu.a1 = p;
  SetB(kPlrTimer, 1);
  SetB(kPlrMotion, 0x80);
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
  int16_t x = 0, y = 0;
  cedar_player_start_place(B(kPlrStage), B(kPlrArea), &x, &y);
  SetW(kPlrX + 2, x);
  SetW(kPlrY + 2, y);
}

}  // namespace cedar_players

// The globals the program's core calls.
using namespace cedar_players;
using namespace cedar_players::plr;

void cedar_player_setup() {
  CedarCpuState& c = cedar_cpu;
  wr8(Wram(kWrPlayer2Active), 0);
  c.a1 = Wram(kWrPlayerObject);
  wr32(Wram(kWrPlayerPtr), c.a1);
  const uint32_t p = c.a1;
  c.a0 = p;
  cedar_clear_obj96();
  c.a1 = p;
  SetB(kPlrForm, 1);
  SetB(kPlrStartObject, 255);
  if (rd8(Wram(kWrInGame)) == 0) cedar_player_demo_stage();
  cedar_player_enter();
  cedar_player_reset_state();
  cedar_player_records_update();
  c.a1 = p;
  // The copy is taken once the first record is finished, and the writes to the second record
  // follow it, since the copy would overwrite them. The 128 mark tells the copy from the first
  // record, which gets 0.
  if (rd8(Wram(kWrTwoPlayers)) != 0) {
    c.a0 = Wram(kWrPlayer2);
    cedar_copy_obj96();
    c.a1 = p;
    wr8(Wram(kWrPlayer2) + kPlrSecondCopy, 128);
  }
  SetB(kPlrSetting, cedar_options.lives[0]);
  wr8(Wram(kWrPlayer2) + kPlrSetting, cedar_options.lives[1]);
  SetB(kPlrSecondCopy, 0);
}

// Unlike the plain reset, this also reloads the lives setting and entry word, and zeroes the score
// while in a game.
void cedar_player_reset_full() {
  cedar_cpu.a1 = Ptr();
  cedar_player_reset_state();
  cedar_player_enter();
}

void cedar_player_reset() {
  cedar_cpu.a1 = Ptr();
  cedar_player_reset_state();
}

void cedar_player_state_init() {
  CedarCpuState& c = cedar_cpu;
  c.a1 = Ptr();
  const uint32_t p = c.a1;
  cedar_player_set_hook(kWrPlayerHook, cedar_player_control);
  cedar_player_set_hook(kWrWalkHook, cedar_player_walk_step);
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
  c.d0 = 0;
  NoInput();
  SetB(kPlrState, 0);
  // Outside work RAM, read by nothing.
  wr8(p - kPlayerStrayByteBelow, 0);
  for (uint32_t i = 0; i < 4; ++i) wr16(Wram(kWrPlayerBounds + 2 * i), uint16_t(kPlayerBounds[i]));
  // The control routine is called directly below, not through the runner, so a2 has to be loaded
  // here first.
  c.a2 = FrameSet(B(kPlrPhase));
  cedar_player_control();
}

void cedar_player_routine_run() {
  NoInput();
  cedar_player_routine_run2();
}

// The frame set is looked up again on each run, so a change of phase takes effect at the next one.
void cedar_player_routine_run2() {
  CedarCpuState& c = cedar_cpu;
  c.a1 = Ptr();
  c.a2 = FrameSet(rd8(c.a1 + kPlrPhase));
  cedar_player_run_hook(kWrPlayerHook);
}

