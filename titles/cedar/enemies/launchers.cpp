// Stage 5's chain master and its fourteen launchers (arena.h).
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/arena_common.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/objects.h"

namespace {

using namespace cedar_arena;

constexpr Fields kLauncherFields{4, cedar_launcher, 'B', kLauncherType, 179, 41};

uint16_t Rank() { return rd16(cedar_game_record(kGrRank)); }
// Trigger and Claim return addresses, so the callers read and write the byte themselves. Pick sets
// a trigger and Opened clears it; claims are cleared at setup and otherwise only read here.
uint32_t Trigger(uint8_t n) { return cedar_wram(kWrLauncherTriggers + n); }
uint32_t Claim(uint8_t n) { return cedar_wram(kWrLauncherClaims + n); }
uint8_t Rand2(uint32_t o) { return uint8_t(cedar_plain::On(o, cedar_rand_chan2)); }

// ---- The master ------------------------------------------------------------------------------

void Open(uint32_t m) {
  switch (Sub(m)) {
    case 0:
    case 2:
      // Nothing is placed until QuakeOver reports true. The count to place is set before sub 4,
      // where PlaceOne works from it.
      if (QuakeOver(m)) {
        wr8(m + kChainToPlace, kLaunchers);
        SetSub(m, 4);
      }
      return;
    default:
      // Called once a pass until it returns true. The callback finds the launcher's spot from its
      // variant, wrapped to the length of the table.
      if (PlaceOne(m, kLauncherType, kLaunchers, [](uint32_t l) {
            const Spot& s = cedar_launcher_spots[rd8(l + obj_variant) % kLaunchers];
            Place(l, s.x, s.y);
            SetUp(l, kLauncherFields);
          })) {
        SetSub(m, 0);
        SetSt(m, 2);
      }
      return;
  }
}

void Pick(uint32_t m) {
  switch (Sub(m)) {
    case 0: {
      const uint8_t row = rd8(m + kChainRow);
      // Bit 4 of the row byte switches between two rows of codes. Starting from 0, this pick uses
      // row 0 and stores 16, so the next uses row 1. Bit 1 of the code drawn then chooses one of
      // two offsets from the player.
      const uint8_t code = cedar_chain_pick_rows[(row >> 4) & 1][Rand2(m) & 15];
      wr16(m + kChainTargetX, uint16_t(cedar_chain_pick_offsets[(code >> 1) & 1] + PlayerObjX()));
      wr8(m + kChainRow, row ^ 16);
      wr8(m + kChainScan, 0);
      NextSub(m);
      return;
    }
    case 2: {
      const uint8_t n = rd8(m + kChainScan);
      // One spot is compared per pass, so a search can last fourteen passes. It stops at the first
      // spot whose x lies beyond the target.
      if (rd16(m + kChainTargetX) < uint16_t(cedar_launcher_spots[n % kLaunchers].x)) return NextSub(m);
      // Past launcher 13: a new target.
      if (n + 1 >= kLaunchers) {
        wr8(m + kChainScan, 0);
        SetSub(m, 0);
      } else {
        wr8(m + kChainScan, uint8_t(n + 1));
      }
      return;
    }
    default: {
      uint8_t n = uint8_t((Rand2(m) & 3) + rd8(m + kChainScan));
      // The sum runs from 0 to 16, and 15 and 16 wrap to launchers 1 and 2. A scan of 13 with a
      // draw of 2 gives 15, so launcher 1.
      if (n == 15 || n == 16) n = uint8_t(n - 14);
      // 14 names no launcher: taken, tried again without a look past the
      // fourteen bytes (there lies the arch zone's word).
      if (n >= kLaunchers || rd8(Trigger(n)) != 0) return;
      wr8(Trigger(n), 1);
      SetSub(m, 0);
      SetSt(m, 2);
      return;
    }
  }
}

// ---- The launchers ---------------------------------------------------------------------------

bool Called(uint8_t n) { return rd8(Trigger(n)) != 0 || rd8(Claim(n)) != 0; }
// Clears the step and the launch byte too, since the next sub expects to start from 0 in both.
void ToSub(uint32_t l, uint8_t sub) {
  SetSub(l, sub);
  SetStep(l, 0);
  wr8(l + obj_substate2 + 1, 0);
}

void Shut(uint32_t l, uint8_t n) {
  if (Step(l) == 0) {
    // The trigger is read but left set, because Opened needs it to tell a launch from a mere
    // claim.
    if (!Called(n)) return;
    Restart(l, cedar_script_launcher_open);
    wr8(l + kLauncherTimer, kLauncherOpening);
    SetStep(l, 2);
    return;
  }
  Animate(l);
  if (Down(l + kLauncherTimer)) ToSub(l, 2);
}

// Open, the animation held: launch after the rank's wait, again while
// triggered, and stay open while a head claims it.
void Opened(uint32_t l, uint8_t n) {
  const uint32_t fire = l + obj_substate2 + 1;
  if (Step(l) == 0) {
    // The byte after obj_substate2 is 0 with no launch pending and 2 while the wait runs. Without
    // a trigger, as when a claim opened it, the launcher goes straight to the holding step.
    if (rd8(fire) == 0) {
      if (rd8(Trigger(n)) == 0) {
        SetStep(l, 2);
        return;
      }
      wr8(Trigger(n), 0);
      // Bits 4 to 6 of the rank choose the wait: rank 0x35 gives entry 3.
      wr8(l + kLauncherWait, cedar_launch_waits[(Rank() & 0x70) >> 4]);
      wr8(fire, 2);
      return;
    }
    if (!Down(l + kLauncherWait)) return;
    // Cleared a second time, so a trigger that came during the wait does not cause another launch.
    wr8(Trigger(n), 0);
    cedar_cpu.a1 = l;
    cedar_chain_spawn();
    cedar_cpu.a1 = l;
    SetStep(l, 2);
    wr8(fire, 0);
    return;
  }
  // A trigger comes before a claim: it goes back to step 0 for a new launch. With neither, the
  // launcher closes.
  if (rd8(Trigger(n)) != 0) {
    SetStep(l, 0);
    wr8(fire, 0);
  } else if (rd8(Claim(n)) == 0) {
    ToSub(l, 4);
  }
}

void Closing(uint32_t l) {
  if (Step(l) == 0) {
    Restart(l, cedar_script_launcher_close);
    wr8(l + kLauncherTimer, kLauncherClosing);
    SetStep(l, 2);
  } else {
    Animate(l);
    if (Down(l + kLauncherTimer)) ToSub(l, 0);
  }
}

}  // namespace

void cedar_chain_master_setup() {
  StartController(cedar_cpu.a1, cedar_chain_master, kLauncherType);
  // Bytes left set from earlier would open launchers that nobody had called.
  for (uint32_t k = 0; k < kLaunchers; ++k) {
    wr8(cedar_wram(kWrLauncherClaims + k), 0);
    wr8(cedar_wram(kWrLauncherTriggers + k), 0);
  }
}

// State 0 places the launchers once. After that the master alternates between the wait in state 2
// and the pick in state 4.
void cedar_chain_master() {
  const uint32_t m = cedar_cpu.a1;
  switch (St(m)) {
    case 0: Open(m); break;
    case 2:
      // A token taken when phase 2 comes is not given back.
      ControllerWait(m, cedar_chain_pick_waits[(Rank() & 0x78) >> 3], cedar_wram(kWrChainTokens), true);
      break;
    case 4: Pick(m); break;
    default: break;
  }
  cedar_cpu.a1 = m;
}

void cedar_launcher() {
  const uint32_t l = cedar_cpu.a1;
  const uint8_t n = rd8(l + obj_variant) % kLaunchers;
  switch (St(l)) {
    case 0:
      Script(l, cedar_script_launcher_open, cedar_frames_launcher);
      To(l, 2, 0);
      cedar_plain::On(l, cedar_anim_restart);
      break;
    case 2:
      switch (Sub(l)) {
        case 0:
          Shut(l, n);
          Draw(l);
          break;
        case 2:
          Opened(l, n);
          Draw(l);
          break;
        default:
          Closing(l);
          Draw(l);
          // Triggered or claimed while closing: it opens again next frame.
          if (Called(n)) ToSub(l, 0);
          break;
      }
      // Tested after the sub has run, so closing the arena overrides whatever the sub chose. State
      // 6 falls to the default case, which removes the launcher on its next pass.
      if (Phase() == kPhaseClosed) To(l, 6, 0);
      break;
    default: Remove(l, kLauncherType, cedar_obj_free_c); break;
  }
  cedar_cpu.a1 = l;
}
