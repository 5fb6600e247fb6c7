// The moving bridge: a head (an invisible crush zone that never moves)
// builds a row of 24 links to its left; once the player steps onto the
// leftmost link, the leader, the links travel right and carry him, the
// second rider and pool-F objects, each retiring as it passes x 2344.
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/stage_common.h"

namespace cedar_stage {
namespace {

// kLeader and kCarrying are read on links, kScriptCounter and kLowest on the head while it builds
// the row.
constexpr uint32_t kAccumulator = 80, kScriptCounter = 82, kLowest = 88, kLeader = 81, kCarrying = 65;
constexpr uint8_t kOnCarrier = 0x10, kAirborne = 0x01, kLowStance = 0x04, kStruck = 0x08;

const CedarRoutine kBridgeFamily[] = {cedar_bridge43_setup, cedar_bridge43_head, cedar_bridge43_link};
CEDAR_FAMILY(kBridgeFamily);

const CarrierKind& Bridge() { return *carrier_of(kBridgeType); }
bool Moving() { return rd8(cedar_wram(kWrBridgeMoving)) != 0; }
bool Held() { return rd8(cedar_wram(kWrHold)) != 0; }
bool Stopped() { return rd8(cedar_wram(kWrPlayStop)) != 0; }

// Head and links all store the setup routine's address as their base and differ only in the family
// id kept as the offset. Each object is counted once here and uncounted once in Retire, so a full
// bridge of 24 links and its head adds 25 to the type's count.
void SetupCommon(uint32_t o, CedarRoutine routine) {
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjType, kBridgeType);
  CountType(kBridgeType, 1);
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_bridge43_setup));
  wr16(o + kObjRoutineOffset, uint32_t(cedar_family_id(cedar_routine_addr(cedar_bridge43_setup), routine)));
  wr8(o + kObjCollide, 128);
}

// The stand height over the link for this player.
int16_t StandHeight(uint32_t link, uint32_t p) {
  return int16_t(Y(link) + ((rd8(p + kObjHits) & kLowStance) ? kBridgeStandLow : kBridgeStand));
}

// The speed is written before the move because CarryStep and Rider2Step later read it from the
// link to move what it carries. a1 is loaded again around each call, so nothing depends on what
// the called routines leave in it.
void Travel(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  wr16(o + kObjSpeedX, uint32_t(kBridgeSpeed));
  c.a1 = o;
  cedar_obj_move();
  c.a1 = o;
  cedar_anim_script_step();
  c.a1 = o;
}

void CarrierSteps(uint32_t o) {
  cedar_cpu.a1 = o;
  CarryStep(Bridge());
  cedar_cpu.a1 = o;
  Rider2Step(Bridge());
  cedar_cpu.a1 = o;
}

// The frame step of a link that carries nobody. Only the leader looks for the player; the other
// links never leave this routine until they retire, and travel as soon as the shared moving flag
// is set.
void Standing(uint32_t o) {
  const uint32_t p = cedar_player();
  if (rd8(o + kLeader) == 1) {
    const int16_t h = StandHeight(o, p);
    // The player boards from the leader's x rightwards up to the bridge's end, so he may be over
    // any link of the row when the ride starts.
    if (uint16_t(PlayerCopyX()) >= uint16_t(X(o)) && uint16_t(PlayerCopyX()) < uint16_t(kBridgeEndX) &&
        uint16_t(h) >= uint16_t(PlayerCopyY())) {
      // The height is worked out from the player's copied y but applied to his own y as a
      // difference: with a stand height of 96 and a copy of 90, his y grows by 6.
      wr16(p + kObjY + 2, uint32_t(Y(p) + h - PlayerCopyY()));
      for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(p + f, 0);
      wr8(p + kObjState, (rd8(p + kObjState) | kOnCarrier) & ~kAirborne);
      // A value other than 0 sends the leader to Carrying from the next frame on.
      wr8(o + kCarrying, 2);
      // This one flag starts the whole row, since each link tests it for itself.
      wr8(cedar_wram(kWrBridgeMoving), 1);
    }
  }
  if (Moving()) {
    if (Held()) {
      wr16(p + kObjSpeedX, 0);
    } else if (!Stopped()) {
      Travel(o);
      // Step 6 makes the link retire at its next call; in this frame it still carries its load and
      // is drawn.
      if (uint16_t(X(o)) >= uint16_t(kBridgeEndX)) wr8(o + kObjStep, 6);
    }
  }
  CarrierSteps(o);
}

// Ends the ride but not the journey: with kCarrying back at 0 the leader goes through Standing
// again, where the player can board anew. The leader's move for this frame is made here, because
// Carrying returns at once.
void RideEnd(uint32_t o, uint32_t p) {
  wr8(p + kObjState, rd8(p + kObjState) & ~kOnCarrier);
  wr8(o + kCarrying, 0);
  if (!Held()) {
    Travel(o);
  } else {
    wr16(p + kObjSpeedX, 0);
  }
  CarrierSteps(o);
}

void Carrying(uint32_t o) {
  const uint32_t p = cedar_player();
  // Leaving the ground or falling behind the leader's x ends the ride.
  if (AirState() != 0 || uint16_t(PlayerCopyX()) < uint16_t(X(o))) return RideEnd(o, p);
  // Set again each frame, so a change between the low and the normal stance while riding moves him
  // to the matching height.
  wr16(p + kObjY + 2, uint32_t(Y(p) + StandHeight(o, p) - PlayerCopyY()));
  if (!Stopped()) {
    if (Held()) {
      wr16(p + kObjSpeedX, 0);
    } else {
      Travel(o);
      MoveBy(p + kObjX, kBridgeSpeed);
      // If the leader reaches the end first, the player is let go here, because Retire does not
      // touch his record. If he is already at or past the end, the leader goes on carrying him;
      // once that ride ends, Standing retires it.
      if (uint16_t(X(p)) < uint16_t(kBridgeEndX) && uint16_t(X(o)) >= uint16_t(kBridgeEndX)) {
        wr8(o + kObjStep, 6);
        wr8(p + kObjState, rd8(p + kObjState) & ~kOnCarrier);
      }
    }
  }
  CarrierSteps(o);
}

// Release comes first, while the link still holds the index by which its passengers are found.
// Setup writes no step into a new link, and a step of 4 or more means retire, so the step is
// zeroed before the slot is given back.
void Retire(uint32_t o) {
  Release(Bridge(), o);
  CountType(kBridgeType, -1);
  for (uint32_t f : {uint32_t(kObjStep), uint32_t(kObjStep + 2), uint32_t(kObjState), uint32_t(kObjControl)}) {
    wr16(o + f, 0);
  }
  cedar_cpu.a1 = o;
  cedar_obj_free_e();
}

}  // namespace
}  // namespace cedar_stage

namespace cs = cedar_stage;

// Runs once on the object in a1, which becomes the head, and builds the links from it. The leader
// is chosen only after the loop, since it is the link with the lowest address and that is not
// known before all are allocated.
void cedar_bridge43_setup() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t head = c.a1;
  cs::SetupCommon(head, cedar_bridge43_head);
  wr8(head + kObjState, kObjActive);
  wr8(head + kObjKind, 'C');
  wr32(head + kObjFrames, Addr(cs::cedar_bridge43_frames));
  wr8(head + kObjFrame, 0);
  wr16(head + cs::kAccumulator, rd16(head + kObjX + 2));
  wr8(head + kObjSize, 21);
  wr8(cedar_wram(cs::kWrBridgeMoving), 0);
  wr8(head + cs::kAccumulator, 0);
  wr8(head + kObjMotion, 0);
  wr8(head + cs::kScriptCounter, 2);
  // The highest address, so the first link made is taken as the lowest so far.
  wr32(head + cs::kLowest, 0xffffffffu);
  uint32_t last = 0;
  for (int k = 0; k < cs::kBridgeLinks; ++k) {
    c.a1 = head;
    cedar_obj_alloc_e();
    // A short pool ends the build: the bridge has the links made so far.
    if ((c.d0 & 0xffff) == 0) {
      cedar_error_stub(48, 1);
      break;
    }
    const uint32_t link = c.a0;
    wr8(link + kObjSize, 21);
    if (link < rd32(head + cs::kLowest)) wr32(head + cs::kLowest, link);
    cs::SetupCommon(link, cedar_bridge43_link);
    wr16(head + cs::kAccumulator, rd16(head + cs::kAccumulator) - 16u);
    wr16(link + kObjX + 2, rd16(head + cs::kAccumulator));
    wr16(link + kObjY + 2, rd16(head + kObjY + 2));
    wr8(link + kObjState, kObjActive);
    wr8(link + kObjFlags, rd8(head + kObjFlags));
    wr8(link + kObjKind, 'C');
    wr32(link + kObjFrames, Addr(cs::cedar_bridge43_frames));
    // The counter starts at 2, so the first link gets frame 3 and script b, the second frame 2 and
    // script a, and so on in turn.
    const bool odd = rd8(head + cs::kScriptCounter) & 1;
    wr8(link + kObjFrame, odd ? 2 : 3);
    wr32(link + kObjScript, Addr(odd ? cs::cedar_bridge43_link_a : cs::cedar_bridge43_link_b));
    wr8(head + cs::kScriptCounter, rd8(head + cs::kScriptCounter) + 1u);
    wr8(link + cs::kLeader, 0);
    wr16(link + kObjSpeedX, 0);
    // Rider2 keeps its state in this byte; 0 means that the link waits for the second rider.
    wr8(link + kObjMotion, 0);
    wr8(link + kObjVariant, rd8(head + cs::kAccumulator));
    wr8(head + cs::kAccumulator, rd8(head + cs::kAccumulator) + 1u);
    c.a0 = link;
    c.a1 = head;
    cedar_spawn_mark_new();
    last = link;
  }
  c.a1 = head;
  // With no link made there is no leader to set up, and the head stays as a crush zone alone.
  if (last == 0) return;
  const uint32_t leader = rd32(head + cs::kLowest);
  const uint32_t lx = rd16(leader + kObjX + 2);
  // The lowest link and the last one made trade x positions, so the leader stands where the row
  // ended. If they are the same link, the trade changes nothing.
  wr16(leader + kObjX + 2, rd16(last + kObjX + 2));
  wr16(last + kObjX + 2, lx);
  wr8(leader + cs::kLeader, 1);
  wr8(head + kObjSize, 17);
  // The last link now stands in the leader's old place and takes its frame, which keeps the two
  // frames alternating along the row.
  wr8(last + kObjFrame, rd8(leader + kObjFrame));
  wr8(leader + kObjFrame, 1);
  wr32(leader + kObjScript, Addr(cs::cedar_bridge43_leader));
}

void cedar_bridge43_head() {
  const uint32_t o = cedar_cpu.a1;
  if (rd8(o + kObjStep) >= 4) return cs::Retire(o);
  const uint32_t p = cedar_player();
  // A player already marked as struck is passed over, so the routine is not set again on each
  // frame he spends in the zone.
  if (!(rd8(p + kObjState) & cs::kStruck) && cs::Near(cs::X(p) - cs::X(o), cs::kBridgeCrushX) &&
      cs::Near(cs::Y(p) - cs::Y(o), cs::kBridgeCrushY)) {
    cs::StrikePlayer();
  }
}

void cedar_bridge43_link() {
  const uint32_t o = cedar_cpu.a1;
  if (rd8(o + kObjStep) >= 4) return cs::Retire(o);
  if (rd8(o + cs::kCarrying) == 0) {
    cs::Standing(o);
  } else {
    cs::Carrying(o);
  }
  cedar_cpu.a1 = o;
  cedar_obj_draw();
}
