// Mode 2: an unseen emitter at the player that, 20 frames on, sends four
// flyers along two mirrored paths; each of the first generation splits
// into two more as it sets off, and the first two to set off release the
// player.
#include "titles/cedar/data/player_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cp = cedar_players;

namespace {

// The flyers' own fields.
constexpr uint32_t kPath = 11, kGeneration = 12, kState = 72, kSub = 73, kDirection = 75, kSteps = 76,
                   kLeg = 80, kReleases = 84, kAttribute = 37, kFlying = 17;

// Counts the flyers of both generations. NewFlyer raises it and cedar_m2_flyer_end lowers it, and
// the bank slot goes back at zero.
void Count(int by) { cp::Set8(kWrM2Flyers, uint32_t(cp::W8(kWrM2Flyers) + by)); }

// What the emitter's and the split's flyers share.
void NewFlyer(uint32_t f) {
  CedarCpuState& c = cedar_cpu;
  c.a0 = f;
  cedar_spawn_mark_new();
  wr8(f + kObjOwnRoutine, 1);
  wr8(f + kObjType, 14);
  Count(1);
  wr8(f + kObjKind, 'A');
  wr8(f + kObjFlags, 96);
  wr8(f + kObjVisible, 1);
  wr32(f + kObjRoutine, cedar_routine_addr(cedar_m2_flyer));
  wr16(f + kObjRoutineOffset, 0);
  wr32(f + kObjScript, Addr(cp::cedar_m2_hold_script));
  wr32(f + kObjFrames, Addr(cp::cedar_m2_sprites));
  wr8(f + kState, 0);
  wr8(f + kSub, 0);
  wr8(f + 74, 0);
}

}  // namespace

void cedar_m2_start() {
  const uint32_t p = cedar_cpu.a1;
  const uint32_t e = cp::TakeF();
  if (e == 0) {
    cp::EndUntaken();
    return;
  }
  cp::OwnRoutine(e, cedar_m2_emitter);
  wr8(e + kObjType, 0);
  wr8(e + kObjKind, 'A');
  wr8(e + kObjFlags, 96);
  wr8(e + kObjVisible, 1);
  wr8(e + kState, 0);
  cp::SetX(e, cp::X(p));
  cp::SetY(e, cp::Y(p));
}

// Steps its script for kM2EmitterFrames but never calls DrawF, which is why it stays unseen. Once
// the flyers are sent it passes through states 4 and 6 and frees itself, without waiting for them.
void cedar_m2_emitter() {
  const uint32_t e = cedar_cpu.a1;
  switch (rd8(e + kState)) {
    case 0:
      wr8(e + kState, 2);
      wr32(e + kObjScript, Addr(cp::cedar_m2_emitter_script));
      wr8(e + kAttribute, 3);
      wr32(e + kObjFrames, Addr(cp::cedar_m2_sprites));
      wr8(e + kObjCountdown, cp::kM2EmitterFrames);
      cp::Restart3(e);
      return;
    case 2:
      if (!cp::CountDown(e + kObjCountdown)) {
        cedar_anim_script_step();
        return;
      }
      // The state moves on before the spawn, so the four flyers are sent once even if no record is
      // free for them.
      wr8(e + kState, 4);
      cedar_cpu.a1 = e;
      cedar_m2_flyers_spawn();
      return;
    case 4:
      wr8(e + kState, 6);
      return;
    default:
      cp::FreeF(e);
      return;
  }
}

// k runs 3, 2, 1, 0, giving paths 1, 0, 1, 0. The pair on kM2LongDelay carries kReleases and is
// made first, so if only one record is free, the flyer that gets it still releases the player.
void cedar_m2_flyers_spawn() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t e = c.a1;
  cp::BankRequest(1);
  int made = 0;
  for (int k = 3; k >= 0; --k) {
    const uint32_t f = cp::TakeF();
    if (f == 0) break;
    ++made;
    NewFlyer(f);
    wr8(f + kGeneration, 0);
    const bool first_pair = k >= 2;
    wr8(f + kPath, uint32_t(first_pair ? k - 2 : k));
    wr8(f + kObjCountdown, first_pair ? cp::kM2LongDelay : cp::kM2ShortDelay);
    wr8(f + kReleases, first_pair ? 1 : 0);
    c.a0 = f;
    cedar_m2_flyer_place();
    c.a1 = e;
  }
  // No flyer to release the player or to put the bank slot back.
  if (made == 0) cp::EndUntaken();
}

// Takes the flyer in a0, not a1. All four start from the same point beside the player, on the side
// given by bit 0x80 of his flags; only their paths and delays part them.
void cedar_m2_flyer_place() {
  const uint32_t f = cedar_cpu.a0, p = cp::Player();
  const bool left = (rd8(p + kObjFlags) & 0x80) != 0;
  cp::SetX(f, cp::X(p) + (left ? -cp::kM2Reach : cp::kM2Reach));
  wr8(f + kAttribute, left ? 3 : 2);
  cp::SetY(f, cp::Y(p) + cp::kM2Rise);
}

void cedar_m2_flyer() {
  const uint32_t f = cedar_cpu.a1;
  switch (rd8(f + kState)) {
    case 0:
      if (rd8(f + kSub) == 0) {
        wr8(f + kSub, 2);
        wr32(f + kObjScript, Addr(cp::cedar_m2_hold_script));
        wr32(f + kObjFrames, Addr(cp::cedar_m2_sprites));
        cp::Restart3(f);
        return;
      }
      // The delay starts a step late, because the first step in state 0 only sets up the hold
      // script and returns.
      if (!cp::CountDown(f + kObjCountdown)) return;
      wr8(f + kState, 2);
      wr8(f + kSub, 0);
      wr32(f + kObjScript, Addr(cp::cedar_m2_dir_script_table[0]));
      wr32(f + kObjFrames, Addr(cp::cedar_m2_sprites));
      if (rd8(f + kGeneration) == 0) {
        if (rd8(f + kReleases) != 0) cp::Release();
        wr32(f + kObjScript, Addr(cp::cedar_m2_flyer_script));
        cedar_cpu.a1 = f;
        // The split comes before this flyer first moves, so its two children copy the starting
        // place. They are generation 1 and skip this branch, which caps the action at 4 + 8 = 12
        // flyers.
        cedar_m2_flyers_split();
      }
      wr8(f + kObjCollide, 2);
      wr8(f + kFlying, 1);
      wr32(f + kSteps, Addr(cp::cedar_m2_steps.data()));
      wr32(f + kLeg, Addr(rd8(f + kPath) == 0 ? cp::cedar_m2_path_a : cp::cedar_m2_path_b));
      cedar_cpu.a1 = f;
      cedar_m2_flyer_next_leg();
      cp::Restart3(f);
      cedar_snd_req_67_rumble();
      return;
    case 2:
      wr8(f + kObjCollide, 2);
      wr8(f + kFlying, 1);
      if (rd8(f + kObjVisible) == 0) {
        cedar_m2_flyer_end();
        return;
      }
      // When the path has run out this call raises the state to 4, yet the flyer still moves and
      // is drawn once more in this step.
      if (cp::CountDown(f + kObjCountdown)) cedar_m2_flyer_next_leg();
      // Only the second generation takes its script from its direction, and it is restarted on
      // every step; the first keeps cedar_m2_flyer_script throughout.
      if (rd8(f + kGeneration) != 0) {
        wr32(f + kObjScript, Addr(cp::cedar_m2_dir_script_table[cp::cedar_m2_dir_scripts[rd8(f + kDirection) & 31]]));
        cp::Restart3(f);
      }
      cedar_cpu.a1 = f;
      cedar_m2_flyer_move();
      cp::Step3(f);
      cp::DrawF(f);
      return;
    case 4:
      wr8(f + kState, 6);
      return;
    default:
      cedar_m2_flyer_end();
      return;
  }
}

// Called with the parent in a1. kReleases is left unset on the children, because only generation 0
// reads it. Running out of records just means fewer children.
void cedar_m2_flyers_split() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t parent = c.a1;
  for (int k = 1; k >= 0; --k) {
    const uint32_t f = cp::TakeF();
    if (f == 0) break;
    NewFlyer(f);
    wr32(f + kObjX, rd32(parent + kObjX));
    wr32(f + kObjY, rd32(parent + kObjY));
    wr8(f + 39, rd8(parent + 39));
    wr8(f + kPath, rd8(parent + kPath));
    wr8(f + kGeneration, 1);
    wr8(f + kObjCountdown, cp::cedar_m2_split_delays[k]);
    c.a1 = parent;
  }
}

// A leg is two bytes, direction then frames: 8, 12 would mean direction 8 for 12 frames. A
// direction of 255 ends the path, and then neither the direction nor the pointer changes.
void cedar_m2_flyer_next_leg() {
  const uint32_t f = cedar_cpu.a1, leg = rd32(f + kLeg);
  const uint8_t d = rd8(leg);
  if (d == 255) {
    wr8(f + kState, rd8(f + kState) + 2u);
    return;
  }
  wr8(f + kDirection, d);
  wr8(f + kObjCountdown, rd8(leg + 1));
  wr32(f + kLeg, leg + 2);
}

// Each direction has two signed words in the step table, so direction 5 is read at byte 20. The
// factor 256 scales a word to the 32-bit place: 384 adds 98304, or 1.5 times 65536. Negative steps
// work through unsigned wrap-around.
void cedar_m2_flyer_move() {
  const uint32_t f = cedar_cpu.a1, step = rd32(f + kSteps) + 4u * (rd8(f + kDirection) & 31);
  wr32(f + kObjX, rd32(f + kObjX) + uint32_t(int32_t(int16_t(rd16(step))) * 256));
  wr32(f + kObjY, rd32(f + kObjY) + uint32_t(int32_t(int16_t(rd16(step + 2))) * 256));
}

void cedar_m2_flyer_end() {
  const uint32_t f = cedar_cpu.a1;
  Count(-1);
  // Each flyer that ends clears this, so it is already down after the first one, while the bank
  // slot waits for the last.
  cp::Set8(kWrActionActive, 0);
  cp::FreeF(f);
  if (cp::W8(kWrM2Flyers) == 0) cp::BankRestore();
}
