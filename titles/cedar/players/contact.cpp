// The player's background contact (players/contact.h), on the object
// contact modes' point, probe and push helpers with a4 at his body box.
#include "titles/cedar/players/contact.h"

#include <algorithm>
#include <cstdlib>

#include "shell/system/debug_print.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cedar_players {

namespace {

CedarCpuState& C() { return cedar_cpu; }
uint32_t P() { return cedar_cpu.a1; }
int32_t S16(uint32_t at) { return int16_t(rd16(at)); }
int16_t Step() { return int16_t(rd16(cedar_wram(kWrContactStep))); }
int16_t StepNeg() { return int16_t(rd16(cedar_wram(kWrContactStepNeg))); }
int32_t H() { return rd8(P() + kPlrBoxH); }
// The foot rows are the box's lower edge, the wall probes 10 rows above it.
int32_t Floor() { return H(); }
int32_t Upper() { return H() - 10; }

int16_t Foot(int side) { return cedar_contact_probe_at(side, Floor()); }
bool LayerAt(int side, int32_t rows) {
  cedar_contact_point(side, rows);
  return cedar_obj_flag8_probe_b();
}

// Climb or descend by d1: y and the y speed follow.
void MoveBy(int16_t d1) {
  const uint32_t p = P();
  wr16(p + kPlrY + 2, rd16(p + kPlrY + 2) + uint16_t(d1));
  wr16(p + kPlrSpeedY, uint16_t(d1 * 256));
}

void Done() { set_w(C().d0, 0); }

// The lead foot walking toward `lead` (+1 right, -1 left); a wall pushes
// it back toward the trailing side.
void Walk(int lead) {
  const bool lead_back = lead > 0;
  int16_t d1 = Foot(lead);
  if (d1 == 0) return Done();
  if (d1 > 0) {
    while (d1 > Step()) {
      if (!cedar_contact_push(lead_back)) return Done();
      d1 = Foot(lead);
      if (d1 == 0) return Done();
      if (d1 < 0) break;
    }
    if (d1 > 0) return MoveBy(d1);
  }
  // The lead foot is above the surface: the trailing one.
  C().d5 = uint32_t(d1);
  d1 = Foot(-lead);
  if (d1 == 0) return Done();
  if (d1 > 0) {
    while (d1 > Step()) {
      if (!cedar_contact_push(!lead_back)) return Done();
      d1 = Foot(-lead);
      if (d1 == 0) return Done();
      if (d1 < 0) break;
    }
    if (d1 > 0) return MoveBy(d1);
  }
  set_w(C().d1, uint16_t(d1));
  cedar_player_fall_start();
}

// Raised by d1 while landing: y and the probe rows, the speed copy.
void Raise(int16_t d1) {
  CedarCpuState& c = C();
  const uint32_t p = P();
  wr16(p + kPlrY + 2, rd16(p + kPlrY + 2) + uint16_t(d1));
  set_w(c.d6, uint16_t(c.d6 - uint32_t(d1)));
  set_w(c.d0, uint16_t(c.d0 - uint32_t(d1)));
  const uint32_t copy = cedar_wram(kWrContactSpeedY);
  wr16(copy, rd16(copy) + uint16_t(d1 * 256));
}

void Bounded(const char* what) {
  DebugPrint("cedar player: %s found no surface in %d pixels; left there\n", what, kPlayerContactBound);
}

// The wall at the lead edge's upper row pushed out of while the probe
// finds it and speed is left; whether it was there at all.
bool PushOutOfWall(int lead) {
  if (!LayerAt(lead, Upper())) return false;
  while (cedar_contact_push(lead > 0) && LayerAt(lead, Upper())) {
  }
  return true;
}

void Air(int lead) {
  const uint32_t p = P();
  const int32_t speed_y = S16(p + kPlrSpeedY);
  if (speed_y == 0) return Done();
  const bool wall = PushOutOfWall(lead);
  if (speed_y > 0) {
    if (wall && int16_t(speed_y + S16(p + kPlrAccelY)) < 0) {
      C().d0 = 0;
      wr16(p + kPlrSpeedX, 0);
      wr16(p + kPlrAccelX, 0);
    }
    return;
  }
  if (wall) {
    wr16(p + kPlrSpeedX, 0);
    wr16(p + kPlrAccelX, 0);
  }
  cedar_player_land();
}

constexpr ContactRoutine kContactRoutines[] = {
    cedar_player_walk_right, cedar_player_walk_left, cedar_player_air_right, cedar_player_air_left,
    cedar_player_fall,       cedar_player_settle,    cedar_player_land,      cedar_player_fall_start,
};

}  // namespace

void cedar_player_walk_right() { Walk(1); }
void cedar_player_walk_left() { Walk(-1); }
void cedar_player_air_right() { Air(1); }
void cedar_player_air_left() { Air(-1); }

void cedar_player_fall_start() {
  CedarCpuState& c = C();
  const uint32_t p = P();
  const int16_t d1 = std::max(int16_t(c.d1), int16_t(c.d5));
  if (d1 >= StepNeg()) return MoveBy(d1);
  wr8(p + kPlrState, rd8(p + kPlrState) | 1u);
  wr8(p + kPlrMotion, (rd8(p + kPlrMotion) & 0xc0u) | 1u);
  wr8(cedar_wram(kWrPlayerPose), kPostureFall);
  if ((rd8(p + kPlrForm) & 4) == 0) {
    // The frame set's first list is the fall's.
    wr32(p + kPlrFrames, c.a2);
    wr8(p + kPlrFrameNo, 0);
    cedar_player_load_frame();
  }
  for (uint32_t f : {kPlrSpeedX, kPlrSpeedY, kPlrAccelX}) wr16(p + f, 0);
  wr16(p + kPlrAccelY, uint16_t(kPlayerFallGravity));
  wr32(p + kPlrContact, cedar_routine_addr(cedar_player_fall));
}

void cedar_player_fall() {
  if (S16(P() + kPlrSpeedY) < 0) cedar_player_land();
}

void cedar_player_land() {
  CedarCpuState& c = C();
  const uint32_t p = P();
  int16_t d5 = 0, d1 = Foot(1);
  bool corrected = false;
  if (d1 >= 0) {
    d5 = d1;
  } else {
    d1 = Foot(-1);
    if (d1 < 0) return Done();
    corrected = d1 != 0;
  }
  int moved = 0;
  for (;;) {
    if (!corrected) {
      // Both feet: a foot above the surface gives way to the other.
      const int16_t left = Foot(-1);
      d1 = left < 0 ? d5 : std::max(left, d5);
    }
    corrected = false;
    if (d1 == 0) break;
    Raise(d1);
    moved += std::abs(d1);
    if (moved > kPlayerContactBound) {
      Bounded("the landing");
      return Done();
    }
    d5 = 0;
    if (const int16_t right = Foot(1); right >= 0) d5 = right;
  }
  cedar_obj_layer_update();
  c.a1 = p;
  c.d0 = 0;
  for (uint32_t f : {kPlrSpeedX, kPlrSpeedY, kPlrAccelX, kPlrAccelY}) wr16(p + f, 0);
  wr8(p + kPlrState, rd8(p + kPlrState) & ~1u);
  if ((rd8(p + kPlrForm) & 4) == 0) cedar_snd_req_62();
}

void cedar_player_settle() {
  CedarCpuState& c = C();
  const uint32_t p = P();
  // The probe row moves with him; the centre d6 stays where it was.
  int32_t rows = Floor(), moved = 0;
  for (;;) {
    const int16_t r = cedar_contact_probe_at(1, rows), l = cedar_contact_probe_at(-1, rows);
    int16_t d;
    if (r < 0) {
      if (l == 0) return;
      d = l > 0 ? l : std::max(r, l);
    } else {
      d = l < 0 ? r : std::max(r, l);
    }
    if (d == 0) return;
    wr16(p + kPlrY + 2, rd16(p + kPlrY + 2) + uint16_t(d));
    rows -= d;
    moved += std::abs(d);
    if (moved > kPlayerContactBound) {
      Bounded("settling");
      set_w(c.d0, 0);
      return;
    }
  }
}

ContactRoutine cedar_player_contact_routine(uint32_t address) {
  for (ContactRoutine r : kContactRoutines)
    if (cedar_routine_addr(r) == address) return r;
  return nullptr;
}

void cedar_player_contact_step() {
  CedarCpuState& c = C();
  const uint32_t p = P();
  if (rd8(p + kPlrState) & 0x10) return;
  const uint32_t column = (rd16(p + kPlrX + 2) + uint32_t(int8_t(rd8(p + kPlrBoxDx)))) & 0x3ff;
  const uint32_t row = (0u - ((rd16(p + kPlrY + 2) + uint32_t(int8_t(rd8(p + kPlrBoxDy)))) & 0x3ff)) & 0xffff;
  c.d6 = column << 16 | row;
  c.a4 = p + kPlrBoxDy;
  cedar_contact_prepare(uint16_t(rd16(p + kPlrSpeedX)), uint16_t(rd16(p + kPlrSpeedY)));
  const uint32_t at = rd32(p + kPlrContact);
  if (const ContactRoutine r = cedar_player_contact_routine(at)) {
    r();
    c.a1 = p;
    return;
  }
  static bool said = false;
  if (!said) {
    said = true;
    DebugPrint("cedar player: the contact routine 0x%08x names none of the player's; nothing runs\n", unsigned(at));
  }
}

}  // namespace cedar_players
