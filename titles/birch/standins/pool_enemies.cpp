// Stand-in for the enemies of pool A that later issues build. One routine
// serves every pool A type not built yet: it
// walks toward the nearest player, strikes with one blow row through the
// hit pass, and leaves by the enemies' release when its vitality is gone
// or it is far off the screen. The last one beaten at the right limit of
// a stage's last round plays the enemy that closes the stage.
#include <cstring>

#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/standins/object_library.h"

namespace {

using namespace birch;
using namespace birch::obj;

constexpr uint32_t kVitalityStart = 24;
constexpr uint32_t kTimerByte = 176;  // the stand-in's own count
constexpr uint32_t kAction = 40;
constexpr uint32_t kFinalBlow = 225;  // of the player record
// The blow row: attack 8 hurts; in a demo play nothing does (the demo must
// not run into the continue countdown before it ends).
constexpr uint8_t kBlowRow[32] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr uint8_t kNoRow[32] = {};

uint32_t A5() { return BirchA5(); }

void Init(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr16(o + kVitality, kVitalityStart);
  wr16(o + kVitalityMax, kVitalityStart);
  wr16(o + kVitalityShown, kVitalityStart);
  wr16(o + kBodyBox, kBodyEntry);
  wr16(o + kAttackBox, 0);
  wr8(o + kAction, 0);
  // Soldiers of one group strike in turn, not all in one frame.
  wr8(o + kTimerByte, rd8(o + kPoolIndex) * 40);
  wr32(o + 112, Addr(rd8(A5() + kGameKind) == 0 ? kNoRow : kBlowRow));
  wr32(o + 116, Addr(kNoRow));
  wr8(o + kFacing, 0x20);
}

// A wave object that has groups still to send.
bool WavePending(uint32_t s) {
  constexpr uint32_t kWaveType = 2, kLastSpawned = 38;
  return rd8(s + kObjActive) != 0 && rd8(s + kObjType) == kWaveType &&
         (rd8(s + kRoutine) == 0 || rd8(s + kLastSpawned) == 0);
}

// The last enemy of the closing wave at the locked right limit of a stage's
// last round (others may still be blinking out): its defeat ends the stage.
bool ClosesStage(uint32_t o) {
  const uint32_t a5 = A5(), stage = rd8(a5 + kStage);
  if (stage >= 7 || rd8(a5 + kRound) + 1u != kStageRounds[stage]) return false;
  if (rd8(a5 + kScreenLock) == 0 || rd16(a5 + kFieldCamera + kCamLimit) != rd16(a5 + kCameraX)) return false;
  for (uint32_t i = 0; i < 16; ++i) {
    const uint32_t e = a5 + kPoolA + i * kObjectBytes;
    if (e != o && rd8(e + kStatus) != 0 && rd8(e + kRoutine) < 4) return false;
  }
  for (uint32_t i = 0; i < 10; ++i)
    if (WavePending(a5 + kSmallObjects + i * kSmallObjectBytes)) return false;
  return true;
}

// Counted for the player who struck last, then the defeat's blinking. The
// enemy that closes a stage gives that player the final blow and sets the
// stage-transition byte, which starts the round-end walks.
void Defeated(uint32_t o) {
  const uint32_t p = A5() + kPlayers + (rd8(o + kPlayerRef) % 3) * kPlayerBytes;
  wr8(p + kPlDefeats, rd8(p + kPlDefeats) + 1);
  if (ClosesStage(o)) {
    wr8(p + kFinalBlow, 1);
    wr8(A5() + kStageTransition, 1);
  }
  wr8(o + kStatus, 3);
  wr8(o + kRoutine, 4);
  wr8(o + kTimerByte, 30);
  wr16(o + kBodyBox, 0);
  wr16(o + kAttackBox, 0);
}

void Main(uint32_t o) {
  wr8(o + kHitGiven, 0);
  if (rd16(o + kVitality) == 0) return Defeated(o);
  wr8(o + kHitTaken, 0);
  wr16(o + kAttackBox, 0);
  wr8(o + kAction, 0);
  if (rd8(o + kInReaction) != 0) {
    // Knocked back, away from the blow.
    const uint32_t step = rd8(o + kWork5);
    wr8(o + kWork5, step + 1);
    if (rd8(o + kReaction) >= 2) wr16(o + kXi, rd16(o + kXi) + (rd8(o + kFacing) ? 3 : uint32_t(-3)));
    if (step >= 16) {
      wr8(o + kInReaction, 0);
      wr8(o + kReaction, 0);
    }
    return;
  }
  cpu.a0 = o;
  birch_any_player_active();
  if (cpu.d0 == 0) return;
  birch_pick_nearest_player();
  const uint32_t target = cpu.a6;
  const int32_t dx = sx16(rd16(target + kXi)) - sx16(rd16(o + kXi));
  const int32_t dz = sx16(rd16(target + kZi)) - sx16(rd16(o + kZi));
  wr8(o + kFacing, dx < 0 ? 0x20 : 0);
  wr8(o + kTimerByte, rd8(o + kTimerByte) + 1);
  if ((dx < 0 ? -dx : dx) > 30 || (dz < 0 ? -dz : dz) > 4) {
    if (rd8(o + kTimerByte) & 1) {
      wr16(o + kXi, rd16(o + kXi) + (dx < 0 ? uint32_t(-1) : 1));
      if (dz != 0) wr16(o + kZi, rd16(o + kZi) + (dz < 0 ? uint32_t(-1) : 1));
    }
  } else if ((rd8(o + kTimerByte) & 127) < 8) {
    // A blow every two seconds while a player is within reach.
    wr8(o + kAction, 8);
    wr16(o + kAttackBox, kAttackEntry);
  }
  cpu.a0 = o;
  birch_obj_cull_far();
}

}  // namespace

void birch_standin_soldier() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0: Init(o); break;
    case 2: Main(o); break;
    case 4:
      wr8(o + kTimerByte, rd8(o + kTimerByte) - 1);
      if (rd8(o + kTimerByte) == 0) {
        cpu.a0 = o;
        return birch_enemy_release();
      }
      if ((rd8(o + kTimerByte) & 2) == 0) return;
      break;
    case 6:
      cpu.a0 = o;
      return birch_enemy_release();
    default: return;
  }
  birch_standin_set_frame(o, rd8(o + kAction) != 0 || (rd8(A5() + kGameFrameCounter) & 16) ? kFrameSoldier
                                                                                          : kFrameSoldierWalk);
  wr8(o + kExtraDraw, 6);
  cpu.a0 = o;
  birch_obj_draw();
}

