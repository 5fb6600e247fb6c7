// The crawler lead's steering: it runs straight for a while, makes half
// turns of eight direction steps, and picks the lengths of its runs and
// the speed and sense of its turns from where the player is against the
// crawler's spawn point or the lead itself, and from random draws. After
// run, turn, run, turn it alternates runs (phase 8) and turns (phase 10).
#include "titles/cedar/data/crawler_data.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/enemies/segments.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cd = cedar_crawler_data;

constexpr uint32_t kPhase = 65, kStep = 66, kTurnStep = 67, kLook = 68, kDir = 69, kTimer = 70, kPerStep = 71,
                   kStepsLeft = 72, kFirstKind = 74, kSense = 91, kHead = 94;

using cedar_segments::Drawn;
uint8_t Draw15() { return cedar_segments::Draw(15); }

// Heading toward the player's side of the reference x.
bool Toward(uint32_t s, uint16_t ref) {
  const uint16_t px = uint16_t(cs::PlayerCopyX());
  const uint8_t dir = rd8(s + kDir);
  return (px >= ref && dir < 8) || (px < ref && dir >= 8);
}

// A run's length: toward the player 40 or 60 frames, away 1 or 24.
void Aim(uint32_t s, uint16_t ref, uint16_t toward_mask, uint16_t away_mask) {
  wr8(s + kStep, rd8(s + kStep) + 2u);
  if (Toward(s, ref)) {
    wr8(s + kTimer, Drawn(toward_mask) ? 60 : 40);
  } else {
    wr8(s + kTimer, Drawn(away_mask) ? 24 : 1);
  }
}

void AimOwn(uint32_t s) { Aim(s, uint16_t(cs::X(s)), 0x3F80, 0x0FF0); }

void Wait(uint32_t s, uint8_t next) {
  if (!cs::CountDown(s + kTimer)) return;
  wr8(s + kPhase, next);
  wr8(s + kStep, 0);
}

// One turn of `frames` a step, ending in phase `next`: eight steps of one
// direction each, the look held (+68 follows +69).
void Turn(uint32_t s, uint8_t frames, uint8_t next) {
  if (rd8(s + kTurnStep) < 2) {
    wr8(s + kTurnStep, rd8(s + kTurnStep) + 2u);
    wr8(s + kStepsLeft, 8);
    wr8(s + kTimer, frames);
    wr8(s + kPerStep, frames);
  }
  if (!cs::CountDown(s + kTimer)) return;
  wr8(s + kDir, (rd8(s + kDir) + rd8(s + kSense)) & 15);
  wr8(s + kLook, rd8(s + kDir));
  wr8(s + kTimer, rd8(s + kPerStep));
  if (!cs::CountDown(s + kStepsLeft)) return;
  wr8(s + kPhase, next);
  wr16(s + kStep, 0);
}

void SenseByDirection(uint32_t s) { wr8(s + kSense, rd8(s + kDir) > 7 ? 0xff : 1); }
void Reverse(uint32_t s) { wr8(s + kSense, uint8_t(-rd8(s + kSense))); }

void Phase0(uint32_t s) {
  if (rd8(s + kStep) < 2) {
    cedar_snd_req_32();
    cedar_cpu.a1 = s;
    return Aim(s, rd16(rd32(s + kHead) + kObjX + 2), 0x58F1, 0xAB8C);
  }
  Wait(s, 2);
}

void Phase2(uint32_t s) {
  const uint8_t step = rd8(s + kStep);
  if (step < 2) {
    const uint8_t kind = cd::cedar_lead_turn_pick[Draw15()];
    wr8(s + kStep, kind);
    wr8(s + kFirstKind, kind - 2u);
    return SenseByDirection(s);
  }
  constexpr uint8_t kFrames[3] = {3, 6, 10};
  Turn(s, kFrames[(step / 2 - 1) % 3], 4);
}

void Phase4(uint32_t s) {
  if (rd8(s + kStep) < 2) return AimOwn(s);
  Wait(s, 6);
}

// The second turn: after a quick first turn it goes the other way, quick
// or slow; after a middle one quick, either way; after a slow one the same
// way, quick or slow.
void Phase6(uint32_t s) {
  const uint8_t step = rd8(s + kStep);
  if (step < 2) {
    wr8(s + kStep, 2);
    switch (rd8(s + kFirstKind) / 2) {
      case 0:
        Reverse(s);
        if (Drawn(0xCC71)) wr8(s + kStep, 4);
        return;
      case 1:
        if (Drawn(0x7D7D)) Reverse(s);
        return;
      default:
        if (Drawn(0xE3B5)) wr8(s + kStep, 4);
        return;
    }
  }
  Turn(s, step < 4 ? 3 : 7, 8);
}

void Phase8(uint32_t s) {
  if (rd8(s + kStep) < 2) return AimOwn(s);
  Wait(s, 10);
}

// The turns between the later runs: the sense from a draw against the
// sense bits of the player's side, the kind from the table it picks, its
// second half when the player is below the lead (the condition that also
// picks the second sense byte).
void Phase10(uint32_t s) {
  const uint8_t step = rd8(s + kStep);
  if (step < 2) {
    SenseByDirection(s);
    const uint8_t n = Draw15();
    const bool below = cs::PlayerCopyY() < cs::Y(s);
    const bool set = n < 8 && ((cd::cedar_lead_sense_bits[below ? 1 : 0] >> n) & 1);
    if (!set) Reverse(s);
    const auto& kinds = set ? cd::cedar_lead_turn_kinds_b : cd::cedar_lead_turn_kinds_a;
    wr8(s + kStep, kinds[size_t(Draw15() + (below ? 16 : 0))]);
    return;
  }
  constexpr uint8_t kFrames[3] = {10, 7, 4};
  Turn(s, kFrames[(step / 2 - 1) % 3], 8);
}

}  // namespace

void cedar_seg_lead_steer() {
  const uint32_t s = cedar_cpu.a1;
  switch (rd8(s + kPhase)) {
    case 0: case 1: return Phase0(s);
    case 2: case 3: return Phase2(s);
    case 4: case 5: return Phase4(s);
    case 6: case 7: return Phase6(s);
    case 8: case 9: return Phase8(s);
    case 10: case 11: return Phase10(s);
    default: return;
  }
}
