// Mode 4: two flashes in turn over the player, 8 pixels below his place,
// following him: the first for 32 frames, then, while it stays 5 more
// frames without animating, the second for 32, which releases him.
#include "titles/cedar/data/player_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

namespace cp = cedar_players;

namespace {

constexpr uint32_t kState = 72, kSub = 73, kCount = 74, kAttribute = 37;
// Set on the first overlay when no record was left for the second: the
// first then releases the player and puts the bank slot back as it ends.
constexpr uint32_t kSecondMissing = 76;

// Returns 0 with nothing changed when no record is free, so the caller decides how the action
// ends.
uint32_t NewOverlay(CedarRoutine r) {
  const uint32_t o = cp::TakeF();
  if (o == 0) return 0;
  cp::OwnRoutine(o, r);
  wr8(o + kObjType, 12);
  cp::Set8(kWrM4Taken, cp::W8(kWrM4Taken) + 1u);
  for (uint32_t f : {uint32_t(kObjSpeedX), uint32_t(kObjSpeedY), uint32_t(kObjAccelY), uint32_t(kObjBoxKind)}) wr16(o + f, 0);
  // Each word write covers two bytes, so this one clears kSub along with kState.
  wr16(o + kState, 0);
  wr16(o + kCount, 0);
  wr8(o + kSecondMissing, 0);
  return o;
}

// Heights grow upward, so subtracting puts the overlay below the player's place.
void AtPlayer(uint32_t o) {
  const uint32_t p = cp::Player();
  cp::SetX(o, cp::X(p));
  cp::SetY(o, cp::Y(p) - cp::kM4Below);
}

void Shown(uint32_t o) {
  wr8(o + kObjHits, 2);
  wr8(o + kObjCollide, 6);
}

}  // namespace

void cedar_m4_start() {
  const uint32_t o = NewOverlay(cedar_m4_first);
  if (o == 0) {
    cp::EndUntaken();
    return;
  }
  wr8(o + kObjFlags, 96);
}

// In state 2, sub 0 animates and draws for kM4Shown frames and then spawns the second overlay; sub
// 2 draws without stepping the script, so the picture stands still for kM4Frozen frames.
void cedar_m4_first() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kState)) {
    case 0:
      wr8(o + kState, 2);
      wr8(o + kAttribute, 0);
      wr8(o + kObjKind, 'A');
      wr32(o + kObjScript, Addr(cp::cedar_m4_first_script));
      wr32(o + kObjFrames, Addr(cp::cedar_m4_sprites));
      wr8(o + kObjHits, 2);
      AtPlayer(o);
      wr8(o + kCount, cp::kM4Shown);
      // With bit 0x80 set on the player the 96 from cedar_m4_start stays. This is decided once, so
      // the overlay does not turn if he does.
      if (!(rd8(cp::Player() + kObjFlags) & 0x80)) wr8(o + kObjFlags, 160);
      // The second overlay copies its place and flags from this record on its first step. The
      // frozen frames keep the first one alive until then.
      wr32(cedar_wram(kWrM4First), o);
      cp::Restart3(o);
      return;
    case 2:
      cp::BankRequest(5);
      AtPlayer(o);
      if (rd8(o + kSub) == 0) {
        if (!cp::CountDown(o + kCount)) {
          Shown(o);
          cp::Step3(o);
          cp::DrawF(o);
          return;
        }
        wr8(o + kSub, 2);
        wr8(o + kCount, cp::kM4Frozen);
        cedar_m4_second_spawn();
        return;
      }
      if (!cp::CountDown(o + kCount)) {
        Shown(o);
        cp::DrawF(o);
        return;
      }
      wr8(o + kState, 4);
      return;
    case 4:
      wr8(o + kState, 6);
      return;
    default:
      if (rd8(o + kSecondMissing) != 0) cp::EndUntaken();
      cp::FreeF(o);
      return;
  }
}

void cedar_m4_second_spawn() {
  const uint32_t first = cedar_cpu.a1;
  if (NewOverlay(cedar_m4_second) == 0) wr8(first + kSecondMissing, 1);
  cedar_cpu.a1 = first;
}

// Ends in two steps: state 4 releases the player, and the next step frees the record and puts the
// bank slot back. The first overlay does neither job unless kSecondMissing is set.
void cedar_m4_second() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kState)) {
    case 0: {
      const uint32_t first = rd32(cedar_wram(kWrM4First));
      wr8(o + kState, 2);
      wr8(o + kObjKind, 'A');
      wr8(o + kAttribute, 0);
      wr32(o + kObjScript, Addr(cp::cedar_m4_second_script));
      wr32(o + kObjFrames, Addr(cp::cedar_m4_sprites));
      wr8(o + kObjHits, 2);
      // Copies the whole 32-bit place, where AtPlayer sets it from the player; from the next step
      // on this overlay follows him itself.
      wr32(o + kObjX, rd32(first + kObjX));
      wr32(o + kObjY, rd32(first + kObjY));
      wr8(o + kCount, cp::kM4Shown);
      wr8(o + kObjFlags, rd8(first + kObjFlags));
      cp::Restart3(o);
      cedar_snd_req_67_rumble();
      return;
    }
    case 2:
      AtPlayer(o);
      Shown(o);
      // The step on which the count runs out returns before the drawing.
      if (cp::CountDown(o + kCount)) {
        wr8(o + kState, 4);
        return;
      }
      cp::Step3(o);
      cp::DrawF(o);
      return;
    case 4:
      wr8(o + kState, 6);
      cp::Release();
      cp::Set8(kWrActionActive, 0);
      return;
    default:
      cp::FreeF(o);
      cp::BankRestore();
      return;
  }
}
