// The first type-23 flyer (flyer23.h): perched off to the side it throws
// lobs until the player comes near, launches, cruises, swoops away from
// shots, passes, drops, fires, leaps at the player every other decision,
// lands and walks; it leaves once the player passes x 5691.
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/data/flyer23_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/flyer23_common.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
using namespace cedar_flyer23;

const CedarRoutine kFamily[] = {cedar_t23_init, cedar_t23_run, cedar_t23_on_hit, cedar_t23_land};
CEDAR_FAMILY(kFamily);

constexpr int16_t kExitX = 5691;

const Variant kFirst{24,
                     cedar_script_t23_walk,
                     cedar_script_t23_hover,
                     cedar_script_t23_fire,
                     cedar_script_t23_charge,
                     cedar_script_t23_flight};

void ToLeap(uint32_t o) { ToMode(o, 4, 0); }

// kFLeap at 0 gives a leap and becomes 1. At 1 it is cleared, and a table draw either leaps again,
// setting it back to 1, or fires and leaves it 0. So leaps can repeat, but a shot chosen here is
// followed by a leap at the next decision.
void Decide(uint32_t o) {
  wr8(o + kFCount, 0);
  if (rd8(o + kFLeap) == 0) {
    wr8(o + kFLeap, 1);
    return ToLeap(o);
  }
  wr8(o + kFLeap, 0);
  if (cedar_t23_mode4_choice[Rand7() & 7] == 1) {
    wr8(o + kFLeap, 1);
    return ToLeap(o);
  }
  Fire(o, cedar_t23_fire_choice[Rand7() & 7] == 1);
  FirePose(o, cedar_script_t23_fire);
}

void Cruise(uint32_t o) {
  if (LifeOut(o)) return Decide(o);
  if (CruiseCounting(o)) return;
  // Rand7 is drawn only when kFFire is 1: an odd number then gives a pass, an even one the drop.
  if (rd8(o + kFFire) == 1 && (Rand7() & 1)) return StartPass(o);
  StartDrop(o, cedar_script_t23_drop);
}

// The perch's watch: the player within 36 on the near side launches it.
void Watch(uint32_t o) {
  // There is no far limit: with the flyer at x 1000, a player at 963 leaves it perched, while 964
  // or more launches it.
  if (cs::PlayerCopyX() + 36 < cs::X(o)) return;
  wr8(o + kFCount, 10);
  ToPhase(o, 6);
  Script(cedar_script_t23_launch);
}

}  // namespace

void cedar_t23_init() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t* frames = cedar_t23_gfx[rd8(cedar_player() + kPlStage) == 7 ? 0 : 1];
  SetUp(o, {4, cedar_script_t23_setup, frames, cedar_t23_init, cedar_t23_on_hit, cedar_t23_land, cedar_t23_run});
}

void cedar_t23_run() {
  static const CedarRoutine kModes[4] = {cedar_t23_flight, cedar_t23_ground, cedar_t23_leap, cedar_t23_entry};
  Pass(cedar_cpu.a1, kModes, true, kExitX, cedar_script_t23_death, false);
}

void cedar_t23_flight() {
  const uint32_t o = cedar_cpu.a1;
  if (StunCount(o, cedar_script_t23_flight, false)) return;
  Air(o, Cruise, cedar_script_t23_flight, false);
}

void cedar_t23_ground() { Ground(kFirst); }

void cedar_t23_leap() {
  const uint32_t o = cedar_cpu.a1;
  if (StunCount(o, cedar_script_t23_flight, false)) return;
  switch (Phase(o)) {
    case 0:
      wr8(o + kFDir, TowardPlayer(o));
      // A lunge needs kFSwoop at 1 and clears it, so the next choice here is the arc, which sets
      // it again.
      if (rd8(o + kFSwoop) == 1 && cedar_t23_swoop_choice[Rand7() & 7] == 1) {
        wr8(o + kFSwoop, 0);
        return LungeStart(o);
      }
      wr8(o + kFSwoop, 1);
      return ToPhase(o, 2);
    case 8: FlutterStep(o); return;
    default: ArcPhase(o, 0, 16); return;
  }
}

void cedar_t23_entry() {
  const uint32_t o = cedar_cpu.a1;
  switch (Phase(o)) {
    case 0:
      // The unsigned cast makes the test two-sided: a flyer 10 left of the scroll position gives
      // 65526 and keeps waiting.
      if (uint16_t(cs::X(o) - cs::ScrollX()) <= 608) {
        ToPhase(o, 2);
        // Starting at 1 instead of 96 cuts short the wait before the first lob.
        wr8(o + kFCount, 1);
      }
      return;
    case 2:
      if (!CountOut(o)) return Watch(o);
      wr8(o + kFCount, 16);
      cedar_cpu.a1 = o;
      // The thrower is passed in a1. With the shot pool empty no lob appears, yet count and phase
      // move on as after a throw.
      cedar_spawn_t47();
      cedar_cpu.a1 = o;
      ToPhase(o, 4);
      return Script(cedar_script_t23_perch);
    case 4:
      // Phases 2 and 4 alternate, counting 96 before a throw and 16 after it, until Watch moves
      // the flyer to phase 6.
      if (!CountOut(o)) return Watch(o);
      wr8(o + kFCount, 96);
      ToPhase(o, 2);
      return Script(cedar_script_t23_setup);
    case 6: return PerchLaunch(o, cedar_script_t23_flight);
    case 8: return PerchGlide(o);
    default: return;
  }
}

void cedar_t23_land() { Land(kFirst, cedar_cpu.a1); }

void cedar_t23_on_hit() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  const uint8_t flags = rd8(o + kObjCollide);
  // The tests below use the copy in flags, so the stored bits can be cleared first and one hit is
  // not handled twice.
  wr8(o + kObjCollide, flags & uint8_t(~0x30));
  c.resume = cedar_resume_script;
  if (!(flags & 0x10)) return;
  if (rd8(o + kObjHits) != 0) return Hurt(o, cedar_script_t23_hurt);
  TitleEventHook(7, 1);
  cedar_snd_req_106();
  c.a1 = o;
  cedar_enemy::AwardKill(12);
  c.a1 = o;
  Vanish(o, cedar_script_t23_death);
}
