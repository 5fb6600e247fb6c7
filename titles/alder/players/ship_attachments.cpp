// The ship's attached objects: the turret with its four segments, the
// overlay, the thruster and the charge indicator. They follow the ship and
// draw further pictures; the charge indicator turns a held fire button into
// the charge requests the player routine reads from the record.
#include "titles/alder/objects/object_sounds.h"
#include "titles/alder/players/players.h"

namespace {

// Updates the objects attached to a ship, one frame per call, with the object in cpu.a6 and its
// ship behind kObjLink. Turret, segments, overlay and thruster pick a routine from a four-entry
// table by state: the first call sets the object up, later ones follow the ship. The turret also
// runs its four segments, which lie right behind it in memory. The charge indicator has its own
// state machine: it waits while fire is held, then pulses a signal into the ship's request word,
// and on release writes the final request.
constexpr uint32_t kSegmentFrom = 0x34, kStep = 0x20, kFrameTimer = 0x21;
// Charge signal by phase / 4: 1 for phases 0-36, 0 for 40-56.
constexpr uint16_t kChargeSignal[15] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
// Pod reach a segment shows from, by sub-kind / 2.
constexpr uint16_t kSegmentReach[4] = {256, 448, 640, 832};

uint32_t Ship() { return alder_object_at(rd16(cpu.a6 + kObjLink)); }
uint32_t Player() { return rd8(cpu.a6 + kObjOwner) != 0 ? 1 : 0; }

void RunScript(uint32_t script) {
  const uint32_t a6 = cpu.a6;
  cpu.a0 = script;
  alder_anim_run_script();
  cpu.a6 = a6;
}

// Copies the full 32-bit positions, so the fraction follows the ship too.
void Follow(uint32_t ship) {
  wr32(cpu.a6 + kObjX, rd32(ship + kObjX));
  wr32(cpu.a6 + kObjY, rd32(ship + kObjY));
}

// States go up in twos because Run halves them to index its table: 0, 2 and 4 pick entries 0, 1
// and 2.
void Next() { wr8(cpu.a6 + kObjState, rd8(cpu.a6 + kObjState) + 2); }

// ---- Turret and segments ----------------------------------------------------------------

void TurretStart() {
  Next();
  wr8(cpu.a6 + kObjVisible, 1);
  // 128 lies just outside the 0-127 that TurretFollow gets by halving the pod direction.
  RunScript(alder_script_turret(128));
}

void TurretFollow() {
  const uint32_t ship = Ship(), tilt = rd8(ship + kPlTilt) >> 4;
  wr16(cpu.a6 + kObjXInt, rd16(ship + kObjXInt) + 2);
  // The clamp keeps the index within 0-8: a tilt of 0xa0 gives 10 and is read as 8.
  wr16(cpu.a6 + kObjYInt, rd16(ship + kObjYInt) + 2 + uint32_t(kTiltOffsets[tilt < 9 ? tilt : 8]));
  RunScript(alder_script_turret(rd8(ship + kPlPodDir) >> 1));
  const uint32_t turret = cpu.a6;
  // Runs after the turret has moved, so a segment hanging from it or from an earlier segment uses
  // this frame's position. cpu.a6 walks along and is put back afterwards.
  for (uint32_t n = 0; n < 4; ++n) {
    cpu.a6 += kRecObjectBytes;
    alder_turret_segment_update();
  }
  cpu.a6 = turret;
}

void SegmentStart() { Next(); }

void SegmentFollow() {
  const uint32_t from = alder_object_at(rd16(cpu.a6 + kSegmentFrom)), ship = Ship(), segment = cpu.a6;
  // The pattern routine takes the carrying object in cpu.a4 and leaves cpu.a0 at a big-endian x, y
  // pair, the segment's offset from that object.
  cpu.a4 = from;
  alder_pattern_data_a4();
  cpu.a6 = segment;
  wr16(cpu.a6 + kObjXInt, rd16(from + kObjXInt) + rd16be(cpu.a0));
  wr16(cpu.a6 + kObjYInt, rd16(from + kObjYInt) + rd16be(cpu.a0 + 2));
  if (rd8(ship + kPlWeapon) != 2) {
    // State 4 leads to SegmentClear on the next update, which also returns the state to 0 so that
    // a reactivated segment starts afresh.
    wr8(cpu.a6 + kObjState, 4);
    return;
  }
  RunScript(alder_script_turret(rd8(ship + kPlPodDir) >> 1));
  const uint32_t reach = rd16(ship + kRecPod + 0x54);
  // A reach of 500 shows the segments of sub-kind 0 and 2 (from 256 and 448) and hides those from
  // 640 and 832.
  wr8(cpu.a6 + kObjVisible, reach >= kSegmentReach[(rd8(cpu.a6 + kObjSubKind) >> 1) & 3] ? 1 : 0);
}

void SegmentClear() {
  wr8(cpu.a6 + kObjActive, 0);
  wr8(cpu.a6 + kObjState, 0);
}

// ---- Overlay and thruster ---------------------------------------------------------------

void OverlayStart() {
  Next();
  wr8(cpu.a6 + kObjVisible, 1);
  RunScript(alder_script_overlay(Player()));
}

// The ship shows on even blink counts, the overlay on odd ones.
void OverlayFollow() {
  const uint32_t ship = Ship();
  Follow(ship);
  const uint32_t blink = rd8(ship + kPlBlink);
  // At blink 0 the flag keeps its last value; state 18 below overrides the blinking.
  if (blink != 0) wr8(cpu.a6 + kObjVisible, blink & 1);
  if (rd8(ship + kPlState) == 18) wr8(cpu.a6 + kObjVisible, 1);
  alder_anim_tick();
}

void ThrusterStart() {
  Next();
  wr8(cpu.a6 + kObjVisible, 1);
  wr8(cpu.a6 + kFrameTimer, 4);
  RunScript(alder_script_thruster(16));
}

void ThrusterFollow() {
  const uint32_t ship = Ship();
  Follow(ship);
  const uint32_t t = rd8(cpu.a6 + kFrameTimer) - 1;
  wr8(cpu.a6 + kFrameTimer, t);
  if ((t & 0xff) == 0) {
    wr8(cpu.a6 + kFrameTimer, 4);
    // Every fourth frame the low four held bits choose the script again; the frames between only
    // advance the animation.
    RunScript(alder_script_thruster(rd8(ship + kPlHeld) & 15));
  } else {
    alder_anim_tick();
  }
}

void Nothing() {}

constexpr Routine kTurretStates[4] = {TurretStart, TurretFollow, Nothing, Nothing};
constexpr Routine kSegmentStates[4] = {SegmentStart, SegmentFollow, SegmentClear, Nothing};
constexpr Routine kOverlayStates[4] = {OverlayStart, OverlayFollow, Nothing, Nothing};
constexpr Routine kThrusterStates[4] = {ThrusterStart, ThrusterFollow, Nothing, Nothing};

// The mask keeps the index inside the table for any state value.
void Run(const Routine (&states)[4]) { states[(rd8(cpu.a6 + kObjState) >> 1) & 3](); }

// The charge phase steps 56, 52, ..., 0 every 3 frames; the ship's request
// word carries its signal.
void Charging(uint32_t ship) {
  Follow(ship);
  const uint32_t step = (rd8(cpu.a6 + kStep) - 1) & 0xff;
  wr8(cpu.a6 + kStep, step);
  if (step == 0) {
    wr8(cpu.a6 + kStep, 3);
    const int32_t phase = int32_t(rd8(cpu.a6 + kFrameTimer)) - 4;
    // Below 0 the phase wraps to 56. A full cycle is 15 phases of 3 frames, 45 frames: 15 with
    // signal 0, then 30 with signal 1.
    wr8(cpu.a6 + kFrameTimer, phase < 0 ? 56 : uint32_t(phase));
  }
  const uint32_t phase = rd8(cpu.a6 + kFrameTimer);
  wr16(ship + kPlChargeRequest, kChargeSignal[(phase / 4) % 15]);
  RunScript(alder_script_charge(Player(), rd8(ship + kPlTilt) >> 4) + 4 * (phase / 4 % 15));
}

}  // namespace

void alder_player_aux_update() {
  if (rd8(cpu.a6 + kObjActive) != 0) Run(kTurretStates);
}
void alder_turret_segment_update() {
  if (rd8(cpu.a6 + kObjActive) != 0) Run(kSegmentStates);
}
void alder_overlay_update() { Run(kOverlayStates); }
void alder_thruster_update() { Run(kThrusterStates); }

void alder_charge_update() {
  if (rd16(cpu.a5 + kScene) == 8) return;
  const uint32_t ship = Ship(), charge = cpu.a6, second = Player();
  if (rd8(ship + kPlExitFlight) != 0) {
    wr8(cpu.a6 + kObjVisible, 0);
    return;
  }
  if ((rd8(ship + kPlHeld) & kFireBit) == 0) {
    wr8(cpu.a6 + kObjState, 0);
    // Released before charging began, so no request is made.
    if (rd8(ship + kPlCharging) == 0) return;
    alder_player_sound(second ? 0x9ff02 : 0xbff02, 0);
    cpu.a6 = charge;
    wr8(cpu.a6 + kObjVisible, 0);
    wr8(ship + kPlCharging, 0);
    const bool under = rd16(cpu.a5 + kScene) == 2 && rd8(ship + kPlUnderWater) != 0;
    // Replaces the pulsing signal with the release request; under water in scene 2 it goes to a
    // separate word.
    wr16(ship + (under ? kPlWaterRequest : kPlChargeRequest), 0x8000);
    return;
  }
  switch (rd8(cpu.a6 + kObjState)) {
    case 0:
      wr8(cpu.a6 + kObjState, 2);
      wr8(cpu.a6 + kFrameTimer, 30);
      return;
    case 2: {
      // The wait starts at 30 one frame after fire is first seen, so charging begins on the 31st
      // held frame.
      const uint32_t t = (rd8(cpu.a6 + kFrameTimer) - 1) & 0xff;
      wr8(cpu.a6 + kFrameTimer, t);
      if (t != 0) return;
      wr8(cpu.a6 + kObjState, 4);
      wr8(cpu.a6 + kObjVisible, 1);
      wr8(ship + kPlCharging, 1);
      // A step of 1 and a phase of 0 make the Charging call below step at once and open the cycle
      // at 56. kFrameTimer turns from wait counter into phase here.
      wr8(cpu.a6 + kStep, 1);
      wr8(cpu.a6 + kFrameTimer, 0);
      if (rd8(ship + kPlWeapon) != 3) {
        alder_player_sound(second ? 169 : 42, second ? 0x1e00 : 0x200);
        cpu.a6 = charge;
      }
      return Charging(ship);
    }
    default:
      return Charging(ship);
  }
}
