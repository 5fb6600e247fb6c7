// The double of modes 1 and 6 (double.h): its start, companion, states,
// trail, placement, frame sequencer and background probe.
#include "titles/cedar/players/double.h"

#include <cstdlib>
#include <cstring>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/background.h"
#include "titles/cedar/objects/boxes.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/overlay.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cp = cedar_players;

namespace {

// The scroll's own motion (bit 1 of the flag byte, its speed words), the
// lock that keeps y the player's, and the speed word of the stage whose
// player word +46 is 3.
constexpr uint32_t kWrScrollFlags = 0x77a, kWrScrollSpeedX = 0x77c, kWrScrollSpeedY = 0x77e, kWrScrollLock = 0xd5a6,
                   kWrRiseSpeed = 0xd86e;
constexpr uint16_t kRisingStage = 3;

// The object being run travels in a1. Code calling a routine that may change a1 keeps a copy in d
// and writes it back, because later steps find the object through this register.
uint32_t D() { return cedar_cpu.a1; }
int16_t W16(uint32_t at) { return int16_t(rd16(cedar_wram(at))); }
bool Held() { return cp::W8(kWrTrailHeld) != 0; }
bool Beside(uint32_t d, int limit) { return std::abs(cp::X(cp::Player()) - cp::X(d)) < limit; }
bool RisingStage() { return rd16(cp::Player() + kPlStage) == kRisingStage; }
// Speeds are in 1/256 units and the place is 32-bit: 0x0180 adds 0x18000, one and a half counted
// in the upper word.
void AddY(uint32_t d, int32_t speed) { wr32(d + kObjY, rd32(d + kObjY) + uint32_t(speed * 256)); }
void AddX(uint32_t d, int32_t speed) { wr32(d + kObjX, rd32(d + kObjX) + uint32_t(speed * 256)); }
void SetStep(uint32_t d, CedarRoutine r) { wr32(d + kDbStepRoutine, cedar_routine_addr(r)); }
void RunRoutine(uint32_t d) {
  cedar_cpu.a1 = d;
  cedar_routine_at(rd32(d + kDbStepRoutine))();
  cedar_cpu.a1 = d;
}
void SeqStart(uint32_t d) {
  cedar_cpu.a1 = d;
  cedar_double_seq_start();
  cedar_cpu.a1 = d;
}

// The display byte of both, inverted every 3 frames.
void Blink(uint32_t d) {
  const uint32_t c = rd32(d + kDbCompanion);
  // The count is tested before it is lowered, and a reload is lowered in the same call. A reload
  // of 3 gives 2, 1, 0 and an inversion on the call that finds 0, so the period is 3 calls, not 4.
  if (rd16(d + kDbBlink) == 0) {
    wr8(c + 37, ~rd8(c + 37));
    wr8(d + 37, ~rd8(d + 37));
    wr16(d + kDbBlink, cp::kDoubleBlink);
  }
  wr16(d + kDbBlink, rd16(d + kDbBlink) - 1u);
}

// Loads frame k of the sequence: false at its end mark.
bool Load(uint32_t d, uint32_t k) {
  // A frame is four bytes: duration, frame number, box kind and size. Bit 7 of the first marks the
  // end; then nothing is written and the object keeps the frame it had.
  const uint32_t f = rd32(d + kObjScript) + 4 * k;
  if (rd8(f) & 0x80) return false;
  wr8(d + kObjTimer, rd8(f));
  wr8(d + kObjFrame, rd8(f + 1));
  wr8(d + kObjBoxKind, rd8(f + 2));
  wr8(d + kObjSize, rd8(f + 3));
  return true;
}

void SwayStep();
void SwayOutRun();
void SwayBack();
void SwayBackRun();

void SwayStep() {
  const uint32_t d = D();
  wr16(d + kDbCount, rd16(d + kDbCount) - 1u);
  AddX(d, int16_t(rd16(d + kObjSpeedX)));
}
// The call that finds the count at 0 does not move the double; it just names the routine for the
// next call.
void SwayOutRun() {
  if (rd16(D() + kDbCount) != 0) {
    SwayStep();
  } else {
    SetStep(D(), SwayBack);
  }
}
void SwayBack() {
  const uint32_t d = D();
  wr16(d + kDbCount, cp::kDoubleSwayLeg);
  SetStep(d, SwayBackRun);
  wr16(d + kObjSpeedX, uint32_t((rd8(d + kObjFlags) & 0x40) ? -cp::kDoubleSwaySpeed : cp::kDoubleSwaySpeed));
  SwayBackRun();
}
void SwayBackRun() {
  if (rd16(D() + kDbCount) != 0) {
    SwayStep();
  } else {
    SetStep(D(), cedar_double_sway_out);
  }
}

void SetUp(uint32_t d) {
  const uint32_t p = cp::Player();
  cp::SetY(d, cp::Y(p));
  cp::SetX(d, cp::X(p));
  wr8(d + kObjFlags, (rd8(p + kObjFlags) & 0xc0) | 0x20);
  wr8(d + kObjKind, 'B');
  cp::Set8(kWrDoublePose, 18);
  cp::Set8(kWrDoubleTag, 17);
  wr8(d + kDbPose, 18);
  wr8(d + kDbLastPose, 17);
  cp::SetX(d, cp::X(d) + ((rd8(d + kObjFlags) & 0x40) ? cp::kDoubleBeside : -cp::kDoubleBeside));
  wr8(d + kDbSeq, 0);
  cedar_cpu.a1 = d;
  cedar_double_companion();
  cedar_cpu.a1 = d;
  // Without a companion the step stays 0, so the whole set-up runs again on the next call. Appear
  // must not start earlier, since Blink writes through the companion's address.
  if ((cedar_cpu.d0 & 0xffff) == 0) return;
  const uint32_t c = cedar_cpu.a0;
  wr32(d + kDbCompanion, c);
  wr16(d + kDbBlink, cp::kDoubleBlink);
  wr8(c + 37, 255);
  wr8(d + 37, 255);
  SeqStart(d);
  wr8(d + kObjStep, 1);
}

void Appear(uint32_t d) {
  Blink(d);
  cedar_double_scroll_carry();
  switch (rd8(d + kObjStep + 1)) {
    case 0:
      wr8(d + kDbSway, cp::kDoubleSwayFrames);
      SetStep(d, cedar_double_sway_out);
      wr8(d + kObjStep + 1, 1);
      cedar_snd_req_68();
      return;
    case 1:
      if (rd8(d + kDbSway) != 0) {
        wr8(d + kDbSway, rd8(d + kDbSway) - 1u);
        RunRoutine(d);
      } else {
        wr8(d + kObjStep + 1, 2);
      }
      return;
    default:
      // The trail must hold the double's own place before the replay begins. The player's first
      // record needs 40 more to reach entry 40; until then the double reads the filled entries.
      cedar_double_trail_fill();
      cp::Release();
      cp::Set8(kWrDoublePresent, 255);
      cp::Set8(kWrDoublePose, 0);
      wr8(d + kDbPose, 0);
      wr8(d + kDbSeq, cp::W8(kWrQuakeActive) != 0 ? 14 : 1);
      SeqStart(d);
      wr8(d + kObjStep + 1, 0);
      wr8(d + kObjStep, 2);
      return;
  }
}

void Replay(uint32_t d) {
  const uint32_t p = cp::Player();
  cedar_double_trail_update();
  cedar_cpu.a1 = d;
  Blink(d);
  switch (rd8(d + kObjStep + 1)) {
    case 0:
      SetStep(d, cedar_double_ground_act);
      wr16(d + kDbCount, cp::kDoubleReplayFrames);
      wr8(d + kDbReplayMode, 0);
      wr8(d + kObjStep + 1, 1);
      return;
    case 1:
      if (!(rd8(p + kObjState) & 12) && !(rd8(p + kObjHits) & 4) && rd16(d + kDbCount) != 0) {
        wr16(d + kDbCount, rd16(d + kDbCount) - 1u);
        // Taken before the handler runs, so that the handler can tell a pose carried on from one
        // that begins now.
        wr8(d + kDbLastPose, rd8(d + kDbPose));
        cedar_cpu.a5 = cedar_wram(kWrTrail);
        const uint8_t mode = rd8(d + kDbReplayMode);
        if (mode < kDoubleReplayModes) cedar_double_replay_handlers[mode]();
        cedar_cpu.a1 = d;
      } else {
        wr8(d + kObjStep + 1, 2);
      }
      return;
    default:
      wr8(d + kObjStep + 1, 0);
      wr8(d + kObjStep, 3);
      return;
  }
}

void End(uint32_t d) {
  switch (rd8(d + kObjStep + 1)) {
    case 0: {
      const uint32_t c = rd32(d + kDbCompanion);
      // A companion whose state is already 0 is left alone, so a freed slot is not marked as
      // retiring.
      if (rd8(c + kObjState) != 0) {
        wr8(c + kObjState, kObjRetiring);
        wr8(c + 37, 0);
      }
      wr8(d + 37, 0);
      wr8(d + kDbSeq, 13);
      SeqStart(d);
      wr8(d + kObjStep + 1, 1);
      return;
    }
    case 1:
      cedar_double_seq_step();
      if ((cedar_cpu.d0 & 0xffff) != 0) wr8(d + kObjStep + 1, 2);
      return;
    default:
      wr8(d + 37, 0);
      cp::Set8(kWrActionActive, 0);
      cp::Set8(kWrDoublePresent, 0);
      wr8(d + kObjState, kObjRetiring);
      return;
  }
}

// The trail's normal record: not held, 40 frames to go when a hold comes.
void NormalRecord() {
  cp::Set8(kWrTrailFilled, 0);
  cp::Set8(kWrTrailLeft, 40);
  cp::Set8(kWrTrailHeld, 0);
  cedar_double_trail_record();
}

}  // namespace

// Entry 0 is the newest, 40 the one replayed and 41 the one recorded before it, kept so that a new
// press or a change of height shows by comparing the two. k is not checked and must be 0 to 41.
uint32_t cedar_trail_entry(int k) { return cedar_wram(kWrTrail) + uint32_t(cp::kTrailEntryBytes * k); }

void cedar_double_start() {
  const uint32_t d = cp::TakeG();
  if (d == 0) {
    // With no object to be had, the mark is cleared here, as there will be no double to clear it
    // in End.
    cp::Set8(kWrActionActive, 0);
    cp::Release();
    return;
  }
  wr8(d + kObjState, kObjActive);
  wr8(d + kObjType, 12);
  wr32(d + kObjRoutine, cedar_routine_addr(cedar_double));
  wr16(d + kObjRoutineOffset, 0);
  wr32(d + kObjFrames, Addr(cp::cedar_double_sprites));
  wr16(d + kObjStep, 0);
  cp::Set8(kWrPlayerLadder, 0);
}

void cedar_double() {
  const uint32_t d = D();
  switch (rd8(d + kObjStep)) {
    case 0: SetUp(d); return;
    case 1: Appear(d); return;
    case 2: Replay(d); return;
    default: End(d); return;
  }
}

void cedar_double_companion() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t d = c.a1;
  // The caller learns from d0.w whether an object was found; a0 is set on success alone.
  const uint32_t o = cp::TakeG();
  if (o == 0) {
    set_w(c.d0, 0);
    return;
  }
  cedar_overlay_setup(o, d, cedar_wram(kWrDoublePose), cp::cedar_double_companion_sprites);
  wr8(o + kObjFlags, rd8(d + kObjFlags));
  c.a0 = o;
  c.a1 = d;
  set_w(c.d0, 1);
}

void cedar_double_trail_fill() {
  const uint32_t d = D();
  for (int k = 0; k < cp::kTrailEntries; ++k) {
    const uint32_t e = cedar_trail_entry(k);
    wr16(e, uint32_t(cp::Y(d)));
    wr16(e + 2, uint32_t(cp::X(d)));
    wr16(e + 4, 0);
  }
  cp::Set8(kWrTrailFilled, 255);
  cp::Set8(kWrTrailLeft, 0);
  cp::Set8(kWrTrailHeld, 0);
  cp::Set8(kWrPlayerLadder, 0);
}

void cedar_double_trail_update() {
  const uint32_t d = D(), p = cp::Player();
  const uint8_t run = rd8(p + kObjState), flags = rd8(p + kObjFlags);
  // A hold needs the player on the ground and one of two reasons: he is firing (bit 1), or bit 0
  // or 4 of his flags is set while the double is within 8 of him in x and the trail has moved on
  // since its fill.
  const bool check = !(run & 1) && ((run & 2) || ((flags & 0x11) != 0 && cp::W8(kWrTrailFilled) == 0 && Beside(d, 9)));
  if (!check) {
    NormalRecord();
    return;
  }
  const uint32_t e39 = cedar_trail_entry(39), e40 = cedar_trail_entry(40);
  // These cases call off a hold because the trail has to keep flowing, for instance in a climb or
  // when a jump press is next in line. With bit 5 set in entry 39 and clear in 40, one more record
  // makes them 40 and 41, and the replay sees a new press.
  const bool lifted = (rd8(e40 + 5) & 1) || (flags & 0x20) || cp::W8(kWrPlayerLadder) != 0 || rd8(d + kDbPose) == 16 ||
                      RisingStage() || ((rd8(e39 + 4) & 0x20) && !(rd8(e40 + 4) & 0x20));
  if (lifted) {
    NormalRecord();
    return;
  }
  cp::Set8(kWrTrailHeld, 255);
  // While the player fires nothing is recorded, so the frames of his shot are left out of the
  // trail.
  if (run & 2) return;
  // Without a shot the hold still records for 40 calls, so what the trail already contains is
  // played out before it stops.
  if (cp::W8(kWrTrailLeft) != 0) {
    cp::Set8(kWrTrailLeft, cp::W8(kWrTrailLeft) - 1u);
    cedar_double_trail_record();
    return;
  }
  // The trail now stands still, so entry 40 gets the live input directly. The mask drops bits 0, 1
  // and 3 (sideways and up), while down and the jump bit act without delay: 0x25 becomes 0x24.
  wr8(e40 + 4, rd8(cedar_wram(kWrPlayerInput)) & 0xf4);
}

void cedar_double_trail_record() {
  const uint32_t p = cp::Player(), t = cedar_wram(kWrTrail);
  // The ranges overlap, hence memmove; the oldest entry falls off the end.
  std::memmove(Mem(t + cp::kTrailEntryBytes), Mem(t), cp::kTrailEntryBytes * (cp::kTrailEntries - 1));
  const bool airborne = (rd8(p + kObjState) & 1) != 0;
  // In the air the two words are speeds, not a place. Bit 0 of the state byte stored with them
  // tells which, so it must be looked at before they are used.
  wr16(t, airborne ? rd16(p + kObjSpeedY) : uint32_t(cp::Y(p)));
  wr16(t + 2, airborne ? rd16(p + kObjSpeedX) : uint32_t(cp::X(p)));
  wr8(t + 4, rd8(cedar_wram(kWrPlayerInput)));
  wr8(t + 5, rd8(p + kObjState));
}

void cedar_double_place() {
  const uint32_t d = D(), e40 = cedar_trail_entry(40);
  if (Held()) return;
  cp::SetY(d, int16_t(rd16(e40)));
  cp::SetX(d, int16_t(rd16(e40 + 2)));
}

void cedar_double_place_y() {
  const uint32_t d = D(), p = cp::Player(), e40 = cedar_trail_entry(40), e41 = cedar_trail_entry(41);
  if (RisingStage()) {
    int32_t speed = W16(kWrRiseSpeed);
    // A recorded y is 40 frames old and the stage has moved since. When that y has just changed,
    // it is taken with 40 frames of motion added: speed 0x80 gives 0x1400, or 20 units. Otherwise
    // the present y moves by one frame's speed.
    if (!Held() && rd16(e40) != rd16(e41)) {
      cp::SetY(d, int16_t(rd16(e40)));
      speed *= 40;
    }
    AddY(d, speed);
    return;
  }
  cp::SetY(d, cp::W8(kWrScrollLock) != 0 ? cp::Y(p) : int16_t(rd16(e40)));
}

void cedar_double_place_walk() {
  const uint32_t d = D(), e40 = cedar_trail_entry(40);
  cedar_double_place_y();
  // Within 8 of the player x is left alone, and the mark set here also keeps Ground from starting
  // a climb. With the ladder flag set, the trail's x is followed at any distance.
  if (cp::W8(kWrPlayerLadder) == 0 && Beside(d, 9)) {
    cp::Set8(kWrDoubleXHeld, 255);
    return;
  }
  cp::Set8(kWrDoubleXHeld, 0);
  cp::SetX(d, int16_t(rd16(e40 + 2)));
}

void cedar_double_fly() {
  // Entry 40 must have been recorded in the air, as its words are added as speeds. Sideways motion
  // stops once the double is within kDoubleBeside of the player; the vertical speed still applies.
  const uint32_t d = D(), e40 = cedar_trail_entry(40);
  cedar_double_scroll_carry();
  if (!Beside(d, cp::kDoubleBeside + 1)) {
    cp::Set8(kWrDoubleXHeld, 0);
    wr16(d + kObjSpeedX, rd16(e40 + 2));
    AddX(d, int16_t(rd16(d + kObjSpeedX)));
  } else {
    cp::Set8(kWrDoubleXHeld, 255);
  }
  wr16(d + kObjSpeedY, rd16(e40));
  if (rd16(d + kObjSpeedY) != 0) AddY(d, int16_t(rd16(d + kObjSpeedY)));
}

void cedar_double_scroll_carry() {
  const uint32_t d = D(), p = cp::Player();
  // At most one of the three acts in a call, and the rising stage comes first.
  if (RisingStage()) {
    AddY(d, W16(kWrRiseSpeed));
  } else if (cp::W8(kWrScrollLock) != 0) {
    cp::SetY(d, cp::Y(p));
  } else if (cp::W8(kWrScrollFlags) & 2) {
    AddX(d, W16(kWrScrollSpeedX));
    AddY(d, W16(kWrScrollSpeedY));
  }
}

void cedar_double_seq_start() {
  const uint32_t d = D();
  const cp::DoubleSeq& s = cp::cedar_double_seqs[rd8(d + kDbSeq) % cp::kDoubleSeqs];
  wr8(d + kDbSeqIndex, 0);
  wr32(d + kObjScript, Addr(s.frames));
  wr8(d + kDbSeqLast, s.last);
  wr8(d + kDbSeqMode, uint8_t(s.mode));
  Load(d, 0);
}

void cedar_double_seq_step() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t d = D();
  set_w(c.d0, 0);
  // A duration of 4 keeps a frame for five calls: four lower the timer to 0 and the fifth moves
  // on.
  if (rd8(d + kObjTimer) != 0) {
    wr8(d + kObjTimer, rd8(d + kObjTimer) - 1u);
    return;
  }
  const uint8_t at = rd8(d + kDbSeqIndex), last = rd8(d + kDbSeqLast);
  uint8_t next;
  // A runs forward once, B forward in a loop, C backward in a loop, and other letters backward
  // once. The ones that run once keep their index at the end, so a further call reports the end
  // again.
  switch (rd8(d + kDbSeqMode)) {
    case 'A':
      if (at >= last) {
        set_w(c.d0, 1);
        return;
      }
      next = at + 1u;
      break;
    case 'B': next = at == last ? 0 : at + 1u; break;
    case 'C': next = at == 0 ? last : at - 1u; break;
    default:
      if (at == 0) {
        set_w(c.d0, 1);
        return;
      }
      next = at - 1u;
      break;
  }
  wr8(d + kDbSeqIndex, next);
  // At an end mark the index has already moved on, but the frame and box are still those loaded
  // before.
  if (!Load(d, next)) set_w(c.d0, 1);
}

void cedar_double_probe() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t d = D();
  const auto& box = cedar_probe_boxes[rd8(d + kObjBoxKind)];
  const int32_t dx = (rd8(d + kObjFlags) & 0x40) ? box[1] : -box[1];
  const uint32_t u = uint32_t(cp::X(d) + dx) & 0x3ff;
  // The height is negated and wrapped to 10 bits, so a higher point gives a smaller v: 100 becomes
  // 924 and 101 becomes 923.
  const uint32_t v = uint32_t(-int32_t(uint32_t(cp::Y(d) + box[0] + int16_t(c.d1)) & 0x3ff)) & 0x3ff;
  c.d0 = u << 16 | v;
  cedar_bg_cell_offset();
  c.d1 = rd16(cedar_image_addr(kCedarPlane2 + (c.d1 & 0xffff))) & 0x3fff;
  c.a1 = d;
}

void cedar_double_probe_a() {
  cedar_cpu.d1 = uint32_t(int8_t(cedar_probe_boxes[rd8(D() + kObjBoxKind)][2]));
  cedar_double_probe();
}
void cedar_double_probe_b() {
  cedar_cpu.d1 = 4;
  cedar_double_probe();
}
void cedar_double_probe_c() {
  cedar_cpu.d1 = uint32_t(8 - cedar_probe_boxes[rd8(D() + kObjBoxKind)][2]);
  cedar_double_probe();
}

void cedar_double_sway_out() {
  const uint32_t d = D();
  // The first move is made in this same call. A leg of n frames takes n moving calls and one that
  // switches, so out and back take 2n + 2.
  wr16(d + kObjSpeedX, uint32_t((rd8(d + kObjFlags) & 0x40) ? cp::kDoubleSwaySpeed : -cp::kDoubleSwaySpeed));
  wr16(d + kDbCount, cp::kDoubleSwayLeg);
  SetStep(d, SwayOutRun);
  SwayOutRun();
}
