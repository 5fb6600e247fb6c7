// Stage 5's chain creature's head: its emergence, its flight along the
// path of its launcher with the forks and claims, and its sinking into the
// launcher it claimed (chain93.h).
#include "shell/system/debug_print.h"
#include "titles/cedar/data/chain93_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/arena_common.h"
#include "titles/cedar/enemies/chain93.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/objects/script.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

using namespace cedar_arena;
namespace cc = cedar_chain93;

// Drives the head through three sub-states: a script animation while it emerges, the flight, and
// the sinking. In flight it interprets a path, carrying out control entries at once until a
// waypoint sets the length, circle and direction of the next leg. Each flying run pushes the
// current direction into the trail before moving, which is what the segments steer by. The slot
// chosen at the start or by a fork selects the claim counter, which the path raises and Sink
// lowers.
constexpr CedarRoutine kChannels[8] = {cedar_rand_chan0, cedar_rand_chan1, cedar_rand_chan2, cedar_rand_chan3,
                                       cedar_rand_chan4, cedar_rand_chan5, cedar_rand_chan6, cedar_rand_chan7};
// Both sorts of path entry take six bytes: a waypoint is run count, circle, x word and y word,
// while a routine entry has bit 7 set in its first byte and a 32-bit routine number at +2.
constexpr uint32_t kEntry = 6;

uint32_t Paths() { return Addr(cc::cedar_chain_paths); }
// The slot is read afresh on each call, so raising and lowering the claim meet the same counter
// only if no fork changes kChainSlot in between.
uint32_t Claim(uint32_t h) { return cedar_wram(kWrLauncherClaims + rd8(h + kChainSlot) % kLaunchers); }

void AnimTick(uint32_t h) {
  if (rd8(h + obj_frame_timer) != 0) {
    wr8(h + obj_frame_timer, rd8(h + obj_frame_timer) - 1u);
    return;
  }
  cc::AnimLoad(h, rd32(h + obj_script));
}

void Turn(uint32_t h) {
  cc::TurnFacing(h);
  wr8(h + kChainTurnWait, 4);
  const uint8_t d = cc::cedar_chain_anim_dir[(rd8(h + kChainFacing) >> 1) & 15];
  if (d == rd8(h + kChainAnim)) return AnimTick(h);
  wr8(h + obj_frame_timer, 0);
  wr8(h + kChainAnim, d);
  cc::AnimLoad(h, Addr(cc::cedar_chain_head_anims[d & 7]));
}

void Stop(uint32_t h) {
  wr16(h + obj_speed_x, 0);
  wr16(h + obj_speed_y, 0);
  wr8(h + kChainDir, 255);
}

// Path routine n at the entry a0: the claim, or fork n; the entry to read
// next.
uint32_t PathRoutine(uint32_t h, uint32_t n, uint32_t a0) {
  if (n == 0) {
    wr8(Claim(h), rd8(Claim(h)) + 1u);
    return a0 + kEntry;
  }
  const cc::ChainFork& f = cc::cedar_chain_forks[n - 1];
  cedar_plain::On(h, kChannels[f.channel & 7]);
  // The low four bits of the draw pick one bit of kForkMask, so each set bit is worth one chance
  // in sixteen. The taken branch also changes the slot; the other leaves it as it was.
  const uint8_t r = uint8_t(cedar_cpu.d0) & 15;
  if ((cc::kForkMask >> r) & 1) {
    wr8(h + kChainSlot, f.slot);
    return Paths() + f.taken;
  }
  return Paths() + f.other;
}

// The path's entries from a0 up to a waypoint, which becomes the flight's
// next leg; true when the path ends there (its end byte, or a routine
// number past the table's ten, which ends it too, said once).
bool Waypoint(uint32_t h, uint32_t a0) {
  // Counting the control entries keeps a path that loops through forks without meeting a waypoint
  // from holding the game here: at kCedarScriptBound it is treated as ended.
  for (uint32_t controls = 0;; ++controls) {
    const uint8_t first = rd8(a0);
    if (!(first & 0x80)) break;
    const uint32_t n = first == 255 ? 0 : rd32(a0 + 2);
    if (first == 255 || n >= uint32_t(cc::kPathRoutines) || controls >= kCedarScriptBound) {
      if (first != 255) {
        static bool said = false;
        if (!said) {
          DebugPrint("cedar chain head: path entry %u names routine %u of %d; the path ends there\n",
                     unsigned(a0 - Paths()), unsigned(n), cc::kPathRoutines);
        }
        said = true;
      }
      Stop(h);
      return true;
    }
    a0 = PathRoutine(h, n, a0);
  }
  wr8(h + kChainCounter, rd8(a0));
  wr8(h + kChainCircle, rd8(a0 + 1));
  wr32(h + kChainPath, a0 + kEntry);
  cedar_cpu.d0 = rd16(a0 + 2);
  cedar_cpu.d1 = rd16(a0 + 4);
  cedar_plain::On(h, cedar_obj_dir_to_point);
  const uint8_t d6 = uint8_t(cedar_cpu.d6);
  // Rounds a 256-step angle to 32 directions, eight steps each: 5 gives 0, 6 to 13 give 1, and 255
  // gives 32, which the mask wraps to 0.
  wr8(h + kChainDir, uint8_t((((d6 >> 1) + 1) >> 2) & 31));
  cc::SetChainSpeed(h, rd8(h + kChainDir), rd8(h + kChainCircle));
  Turn(h);
  return false;
}

void Fly(uint32_t h) {
  cc::TrailPush(h);
  cedar_plain::On(h, cedar_obj_move);
}

void Sink(uint32_t h) {
  switch (Step(h)) {
    case 0:
      wr8(Claim(h), rd8(Claim(h)) - 1u);
      wr8(cedar_wram(kWrChainTokens), rd8(cedar_wram(kWrChainTokens)) + 1u);
      wr8(h + obj_pattern, 8);
      wr8(h + kChainCounter, 15);
      SetStep(h, 2);
      // Puts in eight stop words at once, so a segment whose lag falls among them stops at its
      // next read instead of waiting for the mark to shift up to it.
      cc::TrailFill(h);
      return;
    case 2:
      if (rd8(h + kChainCounter) != 0) {
        wr8(h + kChainCounter, rd8(h + kChainCounter) - 1u);
        cc::TrailPush(h);
        return;
      }
      SetStep(h, 4);
      return;
    default: SetSt(h, 6); return;
  }
}

void Travel(uint32_t h) {
  if (Step(h) == 0) {
    cc::TrailClear(h);
    // The path data opens with 16-bit offsets from its own start, one per starting path, picked by
    // the variant copied from the launcher.
    wr32(h + kChainPath, Paths() + rd16(Paths() + 2u * (rd8(h + obj_variant) % cc::kStartPaths)));
    wr8(h + kChainCounter, 0);
    wr8(h + kChainAnim, 255);
    SetStep(h, 2);
  }
  if (Step(h) == 2) {
    if (rd8(h + kChainCounter) != 0) {
      wr8(h + kChainCounter, rd8(h + kChainCounter) - 1u);
      if (rd8(h + kChainTurnWait) != 0) {
        wr8(h + kChainTurnWait, rd8(h + kChainTurnWait) - 1u);
        AnimTick(h);
      } else {
        Turn(h);
        wr8(h + kChainTurnWait, rd8(h + kChainTurnWait) - 1u);
      }
      return Fly(h);
    }
    if (!Waypoint(h, rd32(h + kChainPath))) {
      // The run that reads a waypoint also flies the first step of its leg, so a count of 20 gives
      // this one and 19 more. The count has to be at least 1, since it is lowered at once.
      wr8(h + kChainCounter, rd8(h + kChainCounter) - 1u);
      wr8(h + kChainTurnWait, rd8(h + kChainTurnWait) - 1u);
      return Fly(h);
    }
    SetStep(h, 4);
  }
  // The path's end: it sinks at once.
  SetStep(h, 0);
  SetSub(h, 4);
  Sink(h);
}

void Live(uint32_t h) {
  if (cedar_plain::CollisionFrame()) cedar_plain::On(h, cedar_obj_collide);
  switch (Sub(h)) {
    case 0:
      if (Step(h) == 0) {
        // This is the starting slot for the variant; a fork taken later in the flight can replace
        // it.
        wr8(h + kChainSlot, cc::cedar_chain_head_slots[rd8(h + obj_variant) % cc::kStartPaths]);
        wr32(h + obj_script, Addr(cc::cedar_script_chain_emerge));
        SetStep(h, 2);
        cedar_plain::On(h, cedar_anim2_restart);
        return;
      }
      // Still while it comes out of the launcher.
      if ((cedar_plain::On(h, cedar_anim2_step) & 0xff) == 0) return;
      SetStep(h, 0);
      SetSub(h, 2);
      Sound(cedar_snd_req_42, h);
      return;
    case 2: Travel(h); return;
    case 4: Sink(h); return;
    default: return;
  }
}

}  // namespace

void cedar_chain_head() {
  const uint32_t h = cedar_cpu.a1;
  switch (St(h)) {
    case 0:
      cc::MemberInit(h);
      wr32(h + obj_frames, Addr(cc::cedar_frames_chain_head));
      wr8(h + obj_hitbox_kind, 182);
      wr8(h + obj_box2_kind, 124);
      wr8(h + kChainDir, 0);
      SetSt(h, 2);
      break;
    case 2: Live(h); break;
    default: break;
  }
  cedar_cpu.a1 = h;
}
