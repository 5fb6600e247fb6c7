// The switch stations of stage 3's step stretch: a station and its
// companion, idle until the stage's objects set its reached flag, then
// working (sound 110 once). A player standing on a platform who comes to
// one is let go and holds the stage (its touched flag); the player or the
// linked rider passing x 4048 stops the platforms and the stations.
// Subtype 0 also hands the player his input routines at and past it.
// Beside them the level-3 player set of the item.
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::State;

// The count under this type covers stations and companions alike: one up in cedar_station_setup
// and for the companion in Init, one down in End, which both reach.
constexpr uint8_t kType = 45;
// kPassed and kAtStation serve the subtype 0 input handling, kSeen keeps the sound to one request,
// and kMain is the companion's long word back to its station.
constexpr uint32_t kSeen = 68, kPassed = 69, kMain = 70, kAtStation = 96;
constexpr uint32_t kWrHoldStage = 0xd882, kGrInputBlock = 0xa8, kGrReached = 0xa9, kGrLevelByte = 0x77;
constexpr uint32_t kWrLevelEffect = 0xc052;

// Takes -r to r inclusive in one unsigned compare: with r 32, d -32 gives 0 and 32 gives 64, while
// -33 wraps to 65535 and fails.
bool Within(int32_t d, int16_t r) { return cs::U16(d + r) <= cs::U16(2 * r); }
bool Stopped() { return rd8(cedar_wram(cp::kWrPlatformStop)) != 0; }
uint8_t Subtype(uint32_t o) { return rd8(o + kObjVariant); }
bool Reached(uint8_t sub) { return sub < cp::kStations && rd8(cedar_wram(cp::kWrReached + sub)) != 0; }
void SetInput(CedarRoutine r) { wr32(cedar_game_record(kGrActionRoutine), cedar_routine_addr(r)); }
void Script(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  wr8(o + kObjTimer, 0);
}
void Step(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_anim2_step();
}

bool Near(uint32_t o, uint32_t t) { return Within(cs::X(t) - cs::X(o), 32) && Within(cs::Y(t) - cs::Y(o), 15); }

// The contact; the object it tested last, 0 for none.
uint32_t Contact(uint32_t o) {
  const uint32_t p = cedar_player();
  const uint8_t state = rd8(p + kObjState);
  // The object returned matters as much as the contact, since Run compares its x with the course
  // end. A player who is struck or lacks the on-surface bit is handed back at once, without
  // testing the rider.
  if ((state & cp::kStruckBit) || !(state & cp::kOnSurface)) return p;
  if (Near(o, p)) {
    cs::InstallRelease();
    wr8(cedar_game_record(kGrReached), 1);
    wr8(cedar_wram(kWrHoldStage), 1);
    wr8(cedar_wram(cp::kWrTouched + Subtype(o)), 1);
    return p;
  }
  const uint32_t r = cs::Linked(false);
  if (r != 0 && Near(o, r)) {
    wr16(r + kObjSpeedX, 0);
    wr16(r + kObjSpeedY, 0);
    wr8(r + kObjHits, 255);
  }
  return r;
}

void PlayerAt(uint32_t o) {
  const uint32_t p = cedar_player();
  const bool blocked = rd8(cedar_game_record(kGrInputBlock)) != 0;
  const bool crouched = (rd8(p + kObjHits) & cp::kCrouched) != 0;
  if (!(rd8(p + kObjState) & cp::kStruckBit) && !crouched && Within(cs::X(p) - cs::X(o), 32)) {
    // kAtStation keeps the routine from being installed again while the player stays. While input
    // is blocked the latch stays clear, so the install is tried again on a later frame.
    if (rd8(o + kAtStation) != 0 || blocked) return;
    wr8(o + kAtStation, 1);
    return SetInput(cedar_players::cedar_player_auto_down);
  }
  wr8(o + kAtStation, 0);
  wr8(o + kPassed, 0);
  if (!crouched && !blocked) SetInput(cedar_players::cedar_player_move);
}

void Init(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  const uint8_t sub = Subtype(o);
  cs::SetState(o, 2);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjCollide, 2);
  wr8(o + kObjHitBox, 52);
  wr32(o + kObjFrames, Addr(cp::cedar_station_gfx));
  wr8(o + kSeen, 0);
  // Clears the whole run of shared flags, both ends included, not just this station's. The stop
  // flag has to be 0, or the next Run would go straight to state 4.
  for (uint32_t f = cp::kWrReached; f <= cp::kWrPlatformStop; ++f) wr8(cedar_wram(f), 0);
  wr8(o + kObjFlags, cp::cedar_station_facing[sub]);
  Script(o, cp::cedar_station_scripts[sub]);
  Step(o);
  cedar_obj_alloc_c();
  c.a1 = o;
  // With no object free the station goes on without a companion. State 2 is already set, so the
  // allocation is not tried again.
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t m = c.a0;
  cs::CountType(kType, 1);
  wr16(m + kObjX + 2, cs::U16(cs::X(o)));
  wr16(m + kObjY + 2, cs::U16(cs::Y(o)));
  wr8(m + kObjFlags, rd8(o + kObjFlags));
  wr8(m + kObjVariant, sub);
  wr8(m + kObjType, kType);
  wr8(m + kObjOwnRoutine, 1);
  wr32(m + kObjRoutine, cedar_routine_addr(cedar_station_marker));
  wr16(m + kObjRoutineOffset, 0);
  wr8(m + kObjSize, 21);
  wr32(m + kMain, o);
  cedar_spawn_mark_new();
}

void Run(uint32_t o) {
  const uint8_t sub = Subtype(o);
  // The stop takes three frames to free the station: state 4 now, 6 on the next, End on the one
  // after, with no drawing in between.
  if (Stopped()) return cs::SetState(o, 4);
  const uint32_t tested = Contact(o);
  if (uint16_t(tested != 0 ? cs::X(tested) : 0) >= cp::kCourseEndX) wr8(cedar_wram(cp::kWrPlatformStop), 1);
  if (sub == 0) {
    if (cs::ScrollX() >= 1920 && uint16_t(cs::X(o)) >= uint16_t(cs::X(cedar_player()))) wr8(o + kPassed, 1);
    if (rd8(o + kPassed) != 0) PlayerAt(o);
  }
  // While the flag is down the script is set back to its start each frame, which keeps the station
  // idle. Clearing kSeen lets the sound come again if the flag drops and returns.
  if (!Reached(sub)) {
    wr8(o + kSeen, 0);
    Script(o, cp::cedar_station_scripts[sub]);
  } else if (rd8(o + kSeen) == 0) {
    wr8(o + kSeen, 1);
    cedar_snd_req_110();
  }
  Step(o);
  cs::Draw(o);
}

void End(uint32_t o) {
  cs::CountType(kType, -1);
  cedar_cpu.a1 = o;
  cedar_obj_free_c();
}

}  // namespace

void cedar_station_setup() {
  const uint32_t o = cedar_cpu.a1;
  // Refused has freed the object by the time it returns true. The check stands before the count so
  // that a refused object is not tallied, and the table lookups in Init rely on it.
  if (cs::Refused(o, Subtype(o), cp::kStations, "the stations' tables")) return;
  cs::CountType(kType, 1);
  cs::CommonStart(o, cedar_station);
  wr8(o + kObjSize, 21);
  wr8(o + kObjType, kType);
  wr8(o + kAtStation, 0);
}

void cedar_station() {
  const uint32_t o = cedar_cpu.a1;
  switch (State(o)) {
    case 0:
      return Init(o);
    case 2:
      return Run(o);
    case 4:
      return cs::SetState(o, 6);
    case 6:
      return End(o);
    default:
      return;
  }
}

void cedar_station_marker() {
  const uint32_t m = cedar_cpu.a1;
  const uint8_t sub = Subtype(m);
  switch (State(m)) {
    case 0:
      cs::SetState(m, 2);
      wr8(m + kObjKind, 'C');
      wr8(m + kObjCollide, 2);
      wr8(m + kObjHitBox, 52);
      wr32(m + kObjFrames, Addr(cp::cedar_station_gfx));
      Script(m, cp::cedar_station_marker_scripts[sub % cp::kStations]);
      return Step(m);
    case 2:
      // The companion watches the stop flag and frees itself, so it does not depend on its station
      // still existing.
      if (Stopped()) return cs::SetState(m, 4);
      // Reached answers false for a subtype past the tables too, so the range is checked first to
      // keep the script lookup inside.
      if (sub < cp::kStations && !Reached(sub)) Script(m, cp::cedar_station_marker_scripts[sub]);
      Step(m);
      return cs::Draw(m);
    case 4:
      return cs::SetState(m, 6);
    case 6:
      return End(m);
    default:
      return;
  }
}

void cedar_player_level3_set() {
  const uint32_t p = cedar_player();
  cedar_cpu.a0 = p;
  wr8(p + kObjHits, 2);
  wr8(p + kObjControl, 3);
  wr8(cedar_wram(kWrLevelEffect), 0);
  cedar_status_effect_step();
  SetInput(cedar_players::cedar_item_pose_start);
  wr8(cedar_game_record(kGrLevelByte), 255);
  cedar_snd_req_57();
}
