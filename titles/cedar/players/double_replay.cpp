// The double's replayed actions (double.h): each replay frame the handler
// of its sub-mode turns the input of entry 40 of the trail into a pose, a
// frame sequence, a facing and a place; it fires when the player fires
// now, posed by what it replays.
#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/background.h"
#include "titles/cedar/players/double.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"

namespace cp = cedar_players;

namespace {

uint32_t D() { return cedar_cpu.a1; }
// This input is 40 records old, except late in a hold, when cedar_double_trail_update writes the
// live input into the entry.
uint8_t Cur() { return rd8(cedar_trail_entry(40) + 4); }
uint8_t Prev() { return rd8(cedar_trail_entry(41) + 4); }
uint8_t E() { return rd8(cedar_trail_entry(40) + 5); }
// Shots follow the player's present state, and their aim his live input, so they are not delayed
// like the movements.
bool P() { return (rd8(cp::Player() + kObjState) & 2) != 0; }
uint8_t Live() { return rd8(cedar_wram(kWrPlayerInput)); }
bool New5() { return (Cur() & 0x20) && !(Prev() & 0x20); }
uint8_t Field(uint32_t f) { return rd8(D() + f); }
void Set(uint32_t f, uint32_t v) { wr8(D() + f, v); }
// The pose number, also the companion's.
void Pose(uint8_t pose) {
  Set(kDbPose, pose);
  cp::Set8(kWrDoublePose, pose);
}
void SeqStart() {
  const uint32_t d = D();
  cedar_double_seq_start();
  cedar_cpu.a1 = d;
}
bool SeqStep() {
  const uint32_t d = D();
  cedar_double_seq_step();
  cedar_cpu.a1 = d;
  return (cedar_cpu.d0 & 0xffff) != 0;
}
// The helpers find the double through a1, so it is put back after a routine that may leave
// something else there.
template <CedarRoutine R>
void Keep() {
  const uint32_t d = D();
  R();
  cedar_cpu.a1 = d;
}
void Place() { Keep<cedar_double_place>(); }
void PlaceWalk() { Keep<cedar_double_place_walk>(); }
void Fly() { Keep<cedar_double_fly>(); }
void Layer() { Keep<cedar_obj_bg_layer>(); }
void RunStep() {
  const uint32_t d = D();
  cedar_routine_at(rd32(d + kDbStepRoutine))();
  cedar_cpu.a1 = d;
}
uint8_t StandSeq() { return cp::W8(kWrQuakeActive) != 0 ? 14 : 1; }
// Back on the ground standing: the climb's end.
void Stand() {
  Pose(0);
  Set(kDbSeq, 1);
  Set(kDbReplayMode, 0);
  cp::Set8(kWrPlayerLadder, 0);
  SeqStart();
}

void Shot(uint8_t variant) {
  const uint32_t d = D();
  set_w(cedar_cpu.d0, variant);
  cedar_spawn_f13();
  cedar_cpu.a1 = d;
}

// The caller must first store the firing pose and the pose and sequence to go back to: this copies
// the pose to the companion and overwrites the sequence number.
void FireBy(uint8_t seq, uint8_t variant) {
  cp::Set8(kWrDoublePose, Field(kDbPose));
  Set(kDbSeq, seq);
  Set(kDbReplayMode, 1);
  SeqStart();
  Shot(variant);
}
void FireFwd() { FireBy(10, 1); }
void FireUp() { FireBy(9, 0); }
void FireDown() { FireBy(11, 2); }

void FireStand() {
  Set(kDbBackSeq, StandSeq());
  Set(kDbBackPose, 0);
  if (Live() & 8) {
    Set(kDbPose, 11);
    FireUp();
  } else {
    Set(kDbPose, 6);
    FireFwd();
  }
}
void FireWalk() {
  Set(kDbBackPose, 1);
  Set(kDbBackSeq, 2);
  Set(kDbPose, 6);
  FireFwd();
}
void FireCrouch() {
  Set(kDbBackPose, 2);
  Set(kDbBackSeq, 3);
  Pose(10);
  Set(kDbSeq, 12);
  Set(kDbReplayMode, 1);
  SeqStart();
  Shot(3);
}
void FireAir2() {
  // Sequence 4 is the sideways jump and 5 the upright one; a fall brings 1 and takes the last
  // choice. Aiming up thus gives pose 13, 12 or 14.
  const uint8_t back = Field(kDbBackSeq);
  if (Live() & 8) {
    Set(kDbPose, back == 4 ? 13 : back == 5 ? 12 : 14);
    FireUp();
  } else if (Live() & 4) {
    Set(kDbPose, 15);
    FireDown();
  } else {
    Set(kDbPose, back == 4 ? 8 : back == 5 ? 7 : 9);
    FireFwd();
  }
}
void FireAir() {
  Set(kDbBackSeq, Field(kDbSeq));
  Set(kDbBackPose, Field(kDbPose));
  FireAir2();
}

// Into the air: a shot at once when the player fires, else the flight.
void Airborne() {
  if (P()) {
    FireAir();
    return;
  }
  Set(kDbReplayMode, 2);
  SeqStart();
  Fly();
}
void Jump() {
  Layer();
  // Both side bits together count as neither and give the upright jump.
  switch (Cur() & 3) {
    case 1:
      Set(kObjFlags, 160);
      Pose(4);
      Set(kDbSeq, 4);
      break;
    case 2:
      Set(kObjFlags, 96);
      Pose(4);
      Set(kDbSeq, 4);
      break;
    default:
      Pose(3);
      Set(kDbSeq, 5);
      break;
  }
  Airborne();
}
void Fall() {
  Pose(5);
  Set(kDbSeq, 1);
  Airborne();
}

void WalkOn() {
  if (P()) {
    FireWalk();
    return;
  }
  SeqStep();
  PlaceWalk();
}
void WalkStart(uint8_t flags) {
  // Walking input does not cut a shot short: facing, pose and sequence stay unless a new shot
  // replaces it.
  if (Field(kDbReplayMode) == 1) {
    if (P()) FireWalk();
    return;
  }
  Set(kObjFlags, flags);
  Pose(1);
  Set(kDbSeq, 2);
  SeqStart();
  PlaceWalk();
}
void CrouchOn() {
  if (P()) {
    FireCrouch();
  } else {
    PlaceWalk();
  }
}

// The climb cell under the probe: its kind (1 A, 2 B, 0 none) and the
// probe's pair.
int ClimbCell(void (*probe)(), uint32_t* pair) {
  const uint32_t d = D();
  probe();
  cedar_cpu.a1 = d;
  *pair = cedar_cpu.d0;
  const uint32_t cell = cedar_cpu.d1 & 0xffff;
  if (cell >= 2016 && cell <= 2047) return 1;
  if (cell >= 1984 && cell <= 2015) return 2;
  return 0;
}
// Up (or down) onto a climb cell when the probe's column lies within 8 of
// the cell's climbing side and the streaming flag is 0.
bool ClimbTest(void (*probe)()) {
  uint32_t pair = 0;
  const int kind = ClimbCell(probe, &pair);
  if (kind == 0 || cedar_stream_gfx.set3_flag != 0) return false;
  // n is the column within a 16-wide cell. Kind 1 accepts 0 to 8 and kind 2 accepts 7 to 15: at n
  // = 5 kind 2 gets 15 - 5 = 10 and fails.
  const uint32_t n = (pair >> 16) & 15;
  return (kind == 1 ? n : 15 - n) <= 8;
}
void ClimbStart(uint8_t seq, uint8_t mode, bool seq_first) {
  // Pose 16 also keeps cedar_double_trail_update from holding the trail, so the climb can follow
  // the recorded places.
  Pose(16);
  Set(kDbSeq, seq);
  Set(kDbReplayMode, mode);
  cp::Set8(kWrActionActive, 1);
  if (seq_first) SeqStart();
  Place();
  if (!seq_first) SeqStart();
}
void ClimbUpTest() {
  if (ClimbTest(cedar_double_probe_b)) {
    ClimbStart(7, 4, false);
  } else {
    RunStep();
  }
}
void ClimbDownTest() {
  if (ClimbTest(cedar_double_probe_c)) {
    ClimbStart(6, 3, true);
  } else {
    RunStep();
  }
}

// The climb cell test on the probe's cell; v of its pair.
bool OnClimbCell(void (*probe)(), uint32_t* v) {
  const uint32_t d = D();
  probe();
  cedar_cpu.a1 = d;
  *v = cedar_cpu.d0 & 0xffff;
  const bool pass = cedar_player_ladder_cell();
  cedar_cpu.a1 = d;
  return pass;
}

void Ground() {
  // The order is a priority: a new jump press, being in the air, then a climb. A climb is tried
  // only while neither the trail nor x is held, and up wins over down.
  if (New5()) {
    Jump();
  } else if (E() & 1) {
    Fall();
  } else if (!(E() & 0x10) && cp::W8(kWrTrailHeld) == 0 && cp::W8(kWrDoubleXHeld) == 0 && (Cur() & 12)) {
    (Cur() & 8) ? ClimbUpTest() : ClimbDownTest();
  } else {
    RunStep();
  }
}

void BackFromShot(uint8_t mode) {
  Set(kDbSeq, Field(kDbBackSeq));
  Set(kDbPose, Field(kDbBackPose));
  cp::Set8(kWrDoublePose, Field(kDbBackPose));
  Set(kDbReplayMode, mode);
}

void Air();

void Firing() {
  if (New5()) {
    Jump();
    return;
  }
  // FireBy showed the companion's firing pose in the call that began the shot; from the next call
  // it gets 255, until BackFromShot restores the earlier pose.
  cp::Set8(kWrDoublePose, 255);
  if (E() & 1) {
    // The sub-mode changes before Air runs. While it is still 1, Air moves the double but starts
    // no shot.
    if (SeqStep()) {
      BackFromShot(2);
      SeqStart();
    }
    Air();
    return;
  }
  if (SeqStep()) {
    BackFromShot(0);
    PlaceWalk();
    SeqStart();
    return;
  }
  Keep<cedar_double_scroll_carry>();
  // A follow-up shot can start once the sequence has left its first frame and the timer is down to
  // 10.
  if (Field(kDbSeqIndex) != 0 && Field(kObjTimer) <= 10) RunStep();
}

void Air() {
  if (Field(kDbLastPose) != 5) {
    if (Cur() & 1) {
      Set(kObjFlags, 160);
    } else if (Cur() & 2) {
      Set(kObjFlags, 96);
    }
  }
  if (P() && Field(kDbReplayMode) != 1) {
    (E() & 1) ? FireAir() : FireStand();
  } else if (E() & 1) {
    Fly();
  } else {
    PlaceWalk();
    Layer();
    // Sub-mode 1 outlasts the landing, so that Firing can finish the shot and restore the pose.
    if (Field(kDbReplayMode) != 1) Set(kDbReplayMode, 0);
  }
}

// Entering a climb downwards (3) and leaving one at the top (5) are each
// other's mirror: `into` the input bit that plays the sequence on to the
// climb, its letter forward, the other bit back to the ground.
void ClimbEdge(uint8_t into, char forward, char back) {
  // The input counts only when the frame's time has run out. With neither up nor down held, the
  // double then waits on that frame.
  if (Field(kObjTimer) != 0) {
    SeqStep();
    Place();
    return;
  }
  if (Cur() & into) {
    Set(kDbSeqMode, uint8_t(forward));
    if (SeqStep()) {
      Set(kDbSeq, 7);
      Set(kDbReplayMode, 4);
      SeqStart();
    }
    Place();
    return;
  }
  if (Cur() & (12 & ~into)) {
    Set(kDbSeqMode, uint8_t(back));
    if (SeqStep()) Stand();
  }
  Place();
  Layer();
}
void ClimbEnter() { ClimbEdge(4, 'A', 'D'); }
// The letters are swapped because sequence 8 runs from the climb to the ground: up plays it
// forward, and down plays it back to the climb.
void ClimbTop() { ClimbEdge(4, 'D', 'A'); }

void Climbing() {
  uint32_t v = 0;
  if (Cur() & 8) {
    // The low four bits of v are the row within a cell. Up leaves the climb at rows 0 and 1; down
    // leaves it at 7 to 15, into a fall if the entry is in the air.
    if (OnClimbCell(cedar_double_probe_a, &v) && (v & 15) <= 1) {
      Set(kDbSeq, 8);
      Set(kDbReplayMode, 5);
      SeqStart();
    } else {
      Set(kDbSeqMode, 'B');
      SeqStep();
    }
  } else if (Cur() & 4) {
    if (OnClimbCell(cedar_double_probe_b, &v) && (v & 15) > 6) {
      if (E() & 1) {
        Fall();
        return;
      }
      Stand();
    } else {
      Set(kDbSeqMode, 'C');
      SeqStep();
    }
  }
  Place();
}

}  // namespace

// Indexed by +66, so the order must match the numbers stored there.
const CedarRoutine cedar_double_replay_handlers[kDoubleReplayModes] = {Ground, Firing, Air, ClimbEnter, Climbing, ClimbTop};

void cedar_double_ground_act() {
  // Up cancels the rest and counts as standing: 9 gives 0. Down wins over a single side, so 5 and
  // 6 reach the crouch, while both sides together (3 or 7) keep the pose.
  const uint8_t a = (Cur() & 8) ? 0 : Cur();
  const bool firing = Field(kDbReplayMode) == 1;
  switch (a & 7) {
    case 0:
      // A shot still running keeps its pose here; standing input can replace it with a new shot
      // but not end it.
      if (Field(kDbLastPose) != 0 && firing) {
        if (P()) FireStand();
        return;
      }
      if (Field(kDbLastPose) != 0) {
        Pose(0);
        Set(kDbSeq, StandSeq());
        SeqStart();
      }
      if (P()) {
        FireStand();
      } else {
        PlaceWalk();
      }
      return;
    case 1:
      if (!(Field(kObjFlags) & 0x40) && Field(kDbLastPose) == 1) {
        WalkOn();
      } else {
        WalkStart(160);
      }
      return;
    case 2:
      if (!(Field(kObjFlags) & 0x80) && Field(kDbLastPose) == 1) {
        WalkOn();
      } else {
        WalkStart(96);
      }
      return;
    case 3:
    case 7:
      PlaceWalk();
      return;
    default:
      if (Field(kDbLastPose) == 2) {
        CrouchOn();
      } else if (!firing) {
        Pose(2);
        Set(kDbSeq, 3);
        SeqStart();
        CrouchOn();
      } else if (P()) {
        FireCrouch();
      }
      return;
  }
}
