// The dropped creature (foes.h): a container's drop 0. It turns to face
// the player, runs its scripts (whose calls 9 and 10 are its turn's end
// and its spawn, and call 30, ours, its spawn form), and scores when hit,
// unless the hit only clears its guard bit.
#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cedar_enemy::ClearBits;
using cedar_enemy::SetBits;

// The first three are the creature's own fields; kContainerForm is read from the container that
// dropped it.
constexpr uint32_t kTurned = 64, kToPlayer = 65, kSpawnForm = 66, kContainerForm = 72;

const CedarRoutine kCreatureFamily[] = {cedar_drop_creature_run, cedar_drop_creature_hit};
CEDAR_FAMILY(kCreatureFamily);

void Script(uint32_t o, const uint8_t* script) { wr32(o + kObjScript, Addr(script)); }

}  // namespace

void cedar_drop_creature() { cedar_enemy::DropFrom(cedar_obj_alloc_a, cedar_drop_creature_setup); }

// Expects the creature in a1 and its container in a2. A container form of 0 gives other flags and
// collision bits and starts the creature with a motion word.
void cedar_drop_creature_setup() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, container = c.a2;
  TitleEventHook(0, 1);
  const bool open_form = rd8(container + kContainerForm) == 0;
  wr16(o + kObjX + 2, rd16(container + kObjX + 2));
  wr16(o + kObjY + 2, rd16(container + kObjY + 2));
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjFlags, open_form ? 0x61 : 0x64);
  wr8(o + kObjType, cf::kCreatureType);
  wr8(o + kObjKind, 'C');
  wr8(o + kObjHits, 1);
  wr8(o + kObjControl, 0x2a);
  wr8(o + kObjCollide, open_form ? 3 : 2);
  cedar_enemy::Stop(o);
  wr8(o + kObjBoxKind, 93);
  wr8(o + kObjSize, 10);
  Script(o, cf::cedar_creature_start_script);
  wr32(o + kObjFrames, Addr(cf::cedar_creature_gfx));
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_drop_creature_run));
  // The two calls below take no object argument, so a1 must name the creature before them.
  c.a1 = o;
  cedar_obj_set_routine(kObjHitRoutine, cedar_drop_creature_hit);
  cedar_obj_set_routine(kObjRoutineOffset, cedar_drop_creature_run);
  if (open_form) wr16(o + kObjMotionWord, kMotionWalkRight);
  // Starts as already turned, so the run does not begin a turn until cedar_drop_creature_turn
  // clears this.
  wr8(o + kTurned, 1);
  wr8(o + kSpawnForm, 0);
}

void cedar_drop_creature_run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  SetBits(o + kObjControl, kCtlMain);
  // Both facing bits go before one is set, so exactly one holds: 0x40 with the player at a smaller
  // x, 0x80 otherwise, equal x included.
  ClearBits(o + kObjFlags, 0xc0);
  SetBits(o + kObjFlags, uint16_t(cs::PlayerCopyX()) < uint16_t(cs::X(o)) ? 0x40 : 0x80);
  if (rd8(o + kSpawnForm) != 0) {
    // While the form is 255 each call points at the spawn script again and no turn can start;
    // cedar_drop_creature_spawn sets it back to 0.
    if (rd8(o + kSpawnForm) == 255) {
      // Takes back the main bit set at the top, leaving the script bit for this form.
      ClearBits(o + kObjControl, kCtlMain);
      SetBits(o + kObjControl, kCtlScript);
      wr8(o + kObjTimer, 0);
      Script(o, cf::cedar_creature_spawn_script);
    }
  } else if (rd8(o + kTurned) == 0) {
    SetBits(o + kObjControl, kCtlScript);
    // Marks the turn as taken, so one clearing of the field starts one turn.
    wr8(o + kTurned, 1);
    cedar_obj_dir32_to_player();
    // The direction comes back in d0; a1 is set to the creature again before its fields are used.
    c.a1 = o;
    wr8(o + kToPlayer, uint8_t(c.d0));
    Script(o, cf::cedar_creature_turn_script);
  }
  c.resume = cedar_resume_script;
}

void cedar_drop_creature_turn() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  wr8(o + kObjTimer, 0);
  // Asks the next run for a fresh turn toward wherever the player is by then, while the walk
  // script goes on.
  wr8(o + kTurned, 0);
  ClearBits(o + kObjCollide, 4);
  c.a0 = Addr(cf::cedar_creature_walk_script);
  c.resume = cedar_resume_script_continue;
}

void cedar_drop_creature_spawn() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // Cleared before the spawn, which lets the run start turns again.
  wr8(o + kSpawnForm, 0);
  cedar_spawn_e_setup();
  c.a1 = o;
  c.a0 = Addr(cf::cedar_creature_after_spawn);
  c.resume = cedar_resume_script_continue;
}

void cedar_drop_creature_spawn_form() {
  CedarCpuState& c = cedar_cpu;
  wr8(c.a1 + kSpawnForm, 255);
  SetBits(c.a1 + kObjControl, kCtlScript);
  // Goes on in the same script 6 bytes further, where the turn and the spawn load a new one into
  // a0.
  c.a0 += 6;
  c.resume = cedar_resume_script_continue;
}

void cedar_drop_creature_hit() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  // A hit with the guard bit set costs just that bit: the hit points go back to 1 and the script
  // resumes, with no score. The next hit then takes the path below.
  if (rd8(o + kObjCollide) & 0x20) {
    wr8(o + kObjHits, 1);
    ClearBits(o + kObjCollide, 0x20);
    c.resume = cedar_resume_script;
    return;
  }
  cedar_enemy::Stop(o);
  // Drops the low three collision bits and the main control bit, leaving the creature to its end
  // script.
  ClearBits(o + kObjCollide, 7);
  ClearBits(o + kObjControl, kCtlMain);
  SetBits(o + kObjControl, kCtlScript);
  cedar_enemy::AwardKill(4);
  cedar_snd_req_107();
  c.a1 = o;
  c.a0 = Addr(cf::cedar_creature_end_script);
  c.resume = cedar_resume_script_continue;
}
