// The player's ladders (players/states.h). A ladder's cells (graphics
// codes 1984-2047, its left half then its right) mark its ends: up at the
// foot's cell starts a climb, down at the cell below the box starts one
// from the top; climbing, the top is reached when the box's top meets a
// ladder cell in its top two rows, the bottom when the cell 4 rows into
// the box is one and the point lies in its lower half.
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/players/record_access.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/players/states.h"

namespace cedar_players {

const int16_t cedar_player_climb_speed[kForms] = {204, 358, 384};

namespace {

using namespace plr;

void AddY(int32_t d) { wr16(P() + kPlrY + 2, rd16(P() + kPlrY + 2) + uint16_t(d)); }
void AddX(int32_t d) { wr16(P() + kPlrX + 2, rd16(P() + kPlrX + 2) + uint16_t(d)); }
void List(uint32_t at) {
  wr32(P() + kPlrFrames, cedar_cpu.a2 + at);
  cedar_player_load_frame();
}
void Layer() {
  const uint32_t p = P();
  cedar_obj_layer_update();
  cedar_cpu.a1 = p;
}

// The cell `probe` reads is a ladder cell; r := the row of the probed
// point within its cell.
bool AtLadderCell(void (*probe)(), uint32_t rows, uint32_t* r) {
  const uint32_t p = P();
  probe();
  cedar_cpu.a1 = p;
  const uint32_t y = rd16(p + kPlrY + 2) + uint32_t(int8_t(B(kPlrBoxDy))) + rows;
  *r = (0u - (y & 0x3ff)) & 15;
  return cedar_player_ladder_cell();
}

void Start(CedarRoutine enter) {
  cedar_player_set_hook(kWrInputHook, enter);
  wr16(cedar_wram(kWrLadderShift), uint16_t(cedar_cpu.d0));
  SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 0x20u);
  wr8(cedar_wram(kWrLadderFlag), 1);
  if (rd8(cedar_wram(kWrStatusEffectOn)) != 0) wr8(cedar_wram(kWrSlot2Hold), 1);
}

// Off the ladder: standing, the normal movement; bank slot 2's hold
// released unless the lock keeps it (with the request 0, or also 6).
void Off(bool also_six) {
  SetB(kPlrMotion, (B(kPlrMotion) & 0xc0u) | 1u);
  cedar_player_set_hook(kWrInputHook, cedar_player_move);
  const int32_t request = cedar_gfx_bank2_request;
  if (rd8(cedar_wram(kWrLadderLock)) == 0 && (request == 0 || (also_six && request == 6))) {
    wr8(cedar_wram(kWrSlot2Hold), 0);
  }
}

// Standing at the foot or on the top: settled onto the ground.
void Settle() {
  wr32(P() + kPlrContact, cedar_routine_addr(cedar_player_settle));
  cedar_player_contact_step();
  Layer();
}

// One climbing step at speed v: the frames by `step` (+1 up, -1 down).
void Climb(int16_t v, int step) {
  wr16(P() + kPlrSpeedY, uint16_t(v));
  wr16(P() + kPlrSpeedX, 0);
  if (B(kPlrFrameTag) != 0) {
    SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
  } else {
    SetB(kPlrFrameNo, uint32_t(B(kPlrFrameNo) + step) & 3u);
    cedar_player_load_frame();
  }
  cedar_player_apply_motion();
}

int16_t ClimbSpeed() { return cedar_player_climb_speed[cedar_player_table_form(B(kPlrForm))]; }

}  // namespace

void cedar_player_ladder_up_start() { Start(cedar_player_ladder_up_enter); }
void cedar_player_ladder_down_start() { Start(cedar_player_ladder_down_enter); }

void cedar_player_ladder_up_enter() {
  AddX(int16_t(rd16(cedar_wram(kWrLadderShift))));
  SetB(kPlrFrameNo, 0);
  List(kSetClimb);
  Posture(kPostureClimb);
  cedar_player_set_hook(kWrInputHook, cedar_player_ladder_climb);
  cedar_player_ladder_climb();
}

// The top's list from its first frame (whatever frame the walk left).
void cedar_player_ladder_down_enter() {
  AddX(int16_t(rd16(cedar_wram(kWrLadderShift))));
  AddY(-19);
  SetB(kPlrFrameNo, 0);
  List(kSetLadderTop);
  Posture(kPostureClimb);
  cedar_player_set_hook(kWrInputHook, cedar_player_ladder_top);
  cedar_player_ladder_top();
}

void cedar_player_ladder_climb() {
  const uint8_t in = Input();
  if (in & 8) {
    uint32_t r = 0;
    if (AtLadderCell(cedar_obj_cell_code_top, B(kPlrBoxH), &r) && (r ^ 15) >= 14) {
      SetB(kPlrFrameNo, 1);
      List(kSetLadderTop);
      cedar_player_set_hook(kWrInputHook, cedar_player_ladder_off_top);
      AddY(4);
      return;
    }
    return Climb(ClimbSpeed(), 1);
  }
  if (in & 4) cedar_player_ladder_climb_down();
}

void cedar_player_ladder_climb_down() {
  uint32_t r = 0;
  if (AtLadderCell(cedar_obj_cell_code_4, 4, &r) && r >= 7) {
    SetB(kPlrFrameNo, 0);
    List(kSetStand);
    Off(true);
    return Settle();
  }
  Climb(int16_t(-ClimbSpeed()), -1);
}

void cedar_player_ladder_top() {
  if (B(kPlrFrameTag) != 0) return SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
  const uint8_t in = Input();
  if (in & 4) {
    SetB(kPlrFrameNo, (B(kPlrFrameNo) + 1u) & 1u);
    if (B(kPlrFrameNo) != 0) return cedar_player_load_frame();
    Layer();
    List(kSetClimb);
    AddY(-14);
    cedar_player_set_hook(kWrInputHook, cedar_player_ladder_climb);
  } else if (in & 8) {
    SetB(kPlrFrameNo, B(kPlrFrameNo) - 1u);
    if (int8_t(B(kPlrFrameNo)) >= 0) return cedar_player_load_frame();
    Layer();
    SetB(kPlrFrameNo, 0);
    List(kSetStand);
    AddY(19);
    Off(false);
  }
}

void cedar_player_ladder_off_top() {
  if (B(kPlrFrameTag) != 0) return SetB(kPlrFrameTag, B(kPlrFrameTag) - 1u);
  const uint8_t in = Input();
  if (in & 8) {
    SetB(kPlrFrameNo, B(kPlrFrameNo) - 1u);
    if (int8_t(B(kPlrFrameNo)) >= 0) return cedar_player_load_frame();
    SetB(kPlrFrameNo, 0);
    List(kSetStand);
    AddY(20);
    Off(true);
    Settle();
  } else if (in & 4) {
    SetB(kPlrFrameNo, (B(kPlrFrameNo) + 1u) & 1u);
    if (B(kPlrFrameNo) != 0) return cedar_player_load_frame();
    List(kSetClimb);
    AddY(-4);
    cedar_player_set_hook(kWrInputHook, cedar_player_ladder_climb);
  }
}

}  // namespace cedar_players

bool cedar_player_ladder_cell() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t cell = c.d1 & 0xffff;
  if (cell >= 1984 && cell <= 2047 && cedar_stream_gfx.set3_flag == 0) return true;
  c.d1 = 0;
  return false;
}
