// The carriers' steps: the player's ride, the second rider, the pool-F
// objects a carrier stops or carries, and their release when it retires.
// One routine each over the kind's constants (data/stage_data.h); the
// kind follows the carrier's type.
#include "shell/system/debug_print.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/stage_common.h"

namespace cedar_stage {

// Only the player's routine is replaced; his record is left for that routine to deal with.
void StrikePlayer() { wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_players::cedar_player_die)); }

namespace {

// A byte in the record of step 0, used by the timed block.
constexpr uint32_t kLeaveTimer = 86;
constexpr uint8_t kOnCarrier = 0x10, kAirborne = 0x01, kLowStance = 0x04;

// An unknown type still gets a usable kind, the last entry of the table, so callers need no null
// test.
const CarrierKind& KindOf(uint32_t o) {
  const CarrierKind* k = carrier_of(rd8(o + kObjType));
  if (k == nullptr) {
    DebugPrint("carrier: the object at 0x%08x of type %u is no carrier; the bridge's constants are used\n", unsigned(o),
               unsigned(rd8(o + kObjType)));
    return kCarriers[kCarrierKinds - 1];
  }
  return *k;
}

void PlayerOffCarrier(uint32_t p) { wr8(p + kObjState, rd8(p + kObjState) & ~kOnCarrier); }

// The player's y set so that he stands on the step.
void StandOn(const CarrierKind& k, uint32_t step, uint32_t p) {
  const int16_t h = int16_t(Y(step) + ((rd8(p + kObjHits) & kLowStance) ? k.stand_low : k.stand));
  wr16(p + kObjY + 2, uint32_t(Y(p) + h - PlayerCopyY()));
}

// The state byte and the ridden index after it are shared by all steps of a carrier kind, and each
// step calls this for itself. State 0 is no ride, 1 a ride, 2 blocked. Only the step whose index
// is the ridden one moves the player, so he is not moved once per step.
void Ride(const CarrierKind& k, uint32_t step) {
  const uint32_t p = cedar_player();
  const uint32_t state = cedar_wram(k.ride_state), ridden = state + 1;
  const uint8_t index = rd8(step + kObjVariant);
  const int16_t px = PlayerCopyX(), sx = X(step);
  const auto end = [&] {
    PlayerOffCarrier(p);
    wr8(state, 0);
  };
  switch (rd8(state)) {
    case 0: {
      // Any step can start the ride, but only with an air state of 2 and the player inside both
      // landing windows.
      if (AirState() != 2 || !In(px - sx, k.land) || !In(PlayerCopyY() - Y(step), kRideWindowY)) return;
      StandOn(k, step, p);
      // His own speed and acceleration are cleared, as from now on the ridden step's speed moves
      // him.
      for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(p + f, 0);
      wr8(state, 1);
      wr8(ridden, index);
      wr8(p + kObjState, (rd8(p + kObjState) | kOnCarrier) & ~kAirborne);
      wr8(cedar_wram(kWrPlayerMotion), 0);
      if (k.type == 60) wr8(cedar_wram(kWrExtensionHold), 0);
      return;
    }
    case 1: {
      if (AirState() != 0) return end();
      // Step 0 is the carrier's front, and it alone applies the rule for leaving there. With the
      // step at x 100, kEndPastRight ends the ride from player x 92 up, kEndPastLeft below 84, and
      // the two block rules act from 116 up.
      if (index == 0) {
        switch (k.lead) {
          case LeadRule::kEndPastRight:
            if (uint16_t(px + 8) >= uint16_t(sx)) return end();
            break;
          case LeadRule::kEndPastLeft:
            if (uint16_t(px) < uint16_t(sx - 16)) return end();
            break;
          case LeadRule::kBlock:
          case LeadRule::kBlockTimed:
            if (uint16_t(px - 16) >= uint16_t(sx)) {
              PlayerOffCarrier(p);
              // State 2 keeps him from boarding again at once, which state 0 would allow.
              wr8(state, 2);
              if (k.lead == LeadRule::kBlockTimed) wr8(step + kLeaveTimer, kRiderBlockFrames);
              return;
            }
            break;
        }
      }
      const uint8_t on = rd8(ridden);
      if (on == index) {
        // The ridden step passes on its own speed, so the player keeps his place on it.
        MoveObject(p, I16(step + kObjSpeedX), I16(step + kObjSpeedY));
      } else if (uint8_t(on - 1) == index) {
        // The neighbours of the ridden step watch for him: while step 3 is ridden, step 2 or step
        // 4 takes over when he enters its landing window, sets his height to its own and writes
        // its index. Steps further away do nothing.
        if (In(px - sx, k.land)) {
          StandOn(k, step, p);
          wr8(ridden, on - 1u);
        }
        if (k.lead == LeadRule::kEndPastLeft && index == 0 && int16_t(px - sx + 16) < 0) end();
      } else if (uint8_t(on + 1) == index) {
        if (In(px - sx, k.land)) {
          StandOn(k, step, p);
          wr8(ridden, on + 1u);
        }
      }
      return;
    }
    default:
      // Step 0 counts the block down, and at zero boarding is open again. Under kBlock nothing in
      // this routine leaves state 2.
      if (k.lead == LeadRule::kBlockTimed && index == 0) {
        const uint8_t t = rd8(step + kLeaveTimer) - 1u;
        wr8(step + kLeaveTimer, t);
        if (t == 0) wr8(state, 0);
      }
      return;
  }
}

// The carrier's motion byte is the state here: 0 waits for the rider, 2 carries him. It goes back
// to 0 only when the rider flag is cleared.
void Rider2(const CarrierKind& k, uint32_t carrier) {
  if (rd8(cedar_wram(kWrRider2Flag)) == 0) {
    wr8(carrier + kObjMotion, 0);
    return;
  }
  const uint32_t r = rd32(cedar_wram(kWrRider2));
  switch (rd8(carrier + kObjMotion) >> 1) {
    case 0:
      if (r != 0 && rd8(r + 75) != 0 && In(X(r) - X(carrier), k.rider2) && In(Y(r) - Y(carrier), kRider2WindowY)) {
        wr8(carrier + kObjMotion, rd8(carrier + kObjMotion) + 2u);
        // Boarding requires this byte to be nonzero, so clearing it stops a second carrier step
        // from taking the same rider.
        wr8(r + 75, 0);
      }
      return;
    case 1:
      // The rider is given the carrier's speed and is not moved here.
      wr16(r + kObjSpeedX, rd16(carrier + kObjSpeedX));
      wr16(r + kObjSpeedY, rd16(carrier + kObjSpeedY));
      return;
    default:
      return;
  }
}

bool Touches(const CarrierKind& k, uint32_t f, uint32_t carrier) {
  return In(X(f) - X(carrier), k.contact) && In(Y(f) - Y(carrier), kContactWindowY);
}

// Handles pool-F objects of type 3 in two groups by variant: carried ones board and then move with
// the step, stopped ones are only reset on contact. The marker tells that an object is aboard this
// kind of carrier, the index which step it is on.
void Carry(const CarrierKind& k, uint32_t carrier) {
  CedarCpuState& c = cedar_cpu;
  const uint8_t index = rd8(carrier + kObjVariant);
  ScanPoolF([&](uint32_t f) {
    if (rd8(f + kObjType) != 3) return;
    const uint8_t sub = rd8(f + kObjVariant);
    if (SubKindIn(k.carried, sub)) {
      if (rd8(f + k.marker_field) != k.marker) {
        // An object not yet aboard must have a nonzero motion word and touch the step.
        if (rd16(f + kObjMotion) == 0 || !Touches(k, f, carrier)) return;
        c.a0 = f;
        cedar_spawn_init_kind_b();
        wr16(f + kObjY + 2, uint32_t(Y(carrier) + k.board_dy));
        // Index and marker are written after the init call, so that call cannot undo them.
        wr8(f + k.index_field, index);
        wr8(f + k.marker_field, k.marker);
      }
      // A new passenger reaches this line in the same pass and moves at once. On later frames the
      // other steps find the marker set but another index, and leave it alone.
      if (rd8(f + k.index_field) == index) MoveObject(f, I16(carrier + kObjSpeedX), I16(carrier + kObjSpeedY));
    } else if (SubKindIn(k.stopped, sub) && Touches(k, f, carrier)) {
      c.a0 = f;
      cedar_spawn_init_state();
    }
  });
}

}  // namespace

// Finds passengers by the step's index, so it has to run before the step's record is given up.
void Release(const CarrierKind& k, uint32_t carrier) {
  const uint8_t index = rd8(carrier + kObjVariant);
  ScanPoolF([&](uint32_t f) {
    if (rd8(f + kObjType) == 3 && rd8(f + kObjVariant) == 1 && rd8(f + k.index_field) == index) {
      cedar_cpu.a0 = f;
      cedar_spawn_set_72();
    }
  });
}

void RetireStep(const CarrierKind& k) {
  // The object is kept in o because Release makes calls that may change a1, and the free routine
  // needs it there.
  const uint32_t o = cedar_cpu.a1;
  Release(k, o);
  wr8(o + kObjState, kObjRetiring);
  CountType(k.type, -1);
  cedar_cpu.a1 = o;
  cedar_obj_free_e();
}

// These three take the carrier from a1 and the kind from the caller. The bridge calls CarryStep
// and Rider2Step with its own kind, while the cedar_step routines below look it up by the object's
// type.
void RideStep(const CarrierKind& k) { Ride(k, cedar_cpu.a1); }
void Rider2Step(const CarrierKind& k) { Rider2(k, cedar_cpu.a1); }
void CarryStep(const CarrierKind& k) { Carry(k, cedar_cpu.a1); }

}  // namespace cedar_stage

namespace cs = cedar_stage;

void cedar_step_ride() { cs::RideStep(cs::KindOf(cedar_cpu.a1)); }
void cedar_step_rider2() { cs::Rider2Step(cs::KindOf(cedar_cpu.a1)); }
void cedar_step_carry() { cs::CarryStep(cs::KindOf(cedar_cpu.a1)); }
void cedar_step_release() { cs::Release(cs::KindOf(cedar_cpu.a1), cedar_cpu.a1); }
void cedar_step_retire() { cs::RetireStep(cs::KindOf(cedar_cpu.a1)); }
// Uses the constants of type 47 whatever the object's own type, so the carrier table must hold an
// entry for 47.
void cedar_step47_release() { cs::Release(*cs::carrier_of(47), cedar_cpu.a1); }
