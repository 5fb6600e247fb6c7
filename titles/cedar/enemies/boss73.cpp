// The type-73 boss's construction, hands, arms and platforms: the
// controller builds the parts on its second frame; the left hand's cycle
// chooses pauses and turns, each hand its strikes; the arms follow their
// hands and the platforms the arms, carrying and striking the player.
#include <cstdlib>
#include <utility>

#include "shell/system/debug_print.h"
#include "titles/cedar/enemies/address_sort.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/boss73_common.h"

namespace cedar_boss {

// The count raised here is lowered again by cedar_boss73_part_end, so each part must leave through
// it exactly once.
void PartCommon(uint32_t o) {
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjType, kBossType);
  Count(kBossType, 1);
  wr8(o + kObjOwnRoutine, 1);
  wr16(o + kObjRoutineOffset, 0);
  wr32(o + kObjFrames, Addr(cedar_boss73_shared));
}

void RetireToPool(uint32_t o, uint8_t type) {
  Count(type, -1);
  cedar_cpu.a1 = o;
  const uint8_t letter = rd8(o + kObjPool);
  // The letter picks the matching free routine, 'C' giving entry 2; a letter outside A to E frees
  // nothing.
  if (letter >= 'A' && letter <= 'E') cedar_obj_free_table[letter - 'A']();
}

namespace {

constexpr uint32_t kPartCount = 112, kStrikeNext = 69, kStrikeKind = 70, kTarget = 71;

bool Right(uint32_t o) { return rd8(o + kObjVariant) != 0; }

// ---- Hands ------------------------------------------------------------------------------------

void HandCycle(uint32_t o) {
  // The shared cycle value goes 0 (choose a pause), 2 (count it down and give a turn), 4 (wait).
  // Nothing here leaves 4: the hand that strikes sets it back to 0 when its strike is over.
  switch (Block(kWrHandCycle)) {
    case 0:
      wr8(o + kObjCountdown, Bit(kPauseMask, Nibble(false)) ? kPauseShort : kPauseLong);
      SetBlock(kWrHandCycle, 2);
      return;
    case 2: {
      if (Tick(o) != 0) return;
      SetBlock(kWrHandCycle, 4);
      uint8_t turn;
      if (rd8(o + kStrikeNext) != 0) {
        // The hands alternate.
        turn = Block(kWrTurnBefore) == 1 ? 2 : 1;
      } else {
        // This free choice comes only every second turn, as kStrikeNext flips between 0 and 1. If
        // it gives 2, the next turn is bound to be 1, and the one after is free again.
        turn = Bit(kTurnMask, Nibble(true)) ? 2 : 1;
      }
      SetBlock(kWrTurn, turn);
      SetBlock(kWrTurnBefore, turn);
      wr8(o + kStrikeNext, (rd8(o + kStrikeNext) + 1u) & 1u);
      return;
    }
    default:
      return;
  }
}

void HandStrike(uint32_t o) {
  switch (rd8(o + 65)) {
    case 0: {
      // Turn 1 belongs to the left hand and 2 to the right. The value stays up for the whole
      // strike, so the other hand cannot start meanwhile.
      if (Block(kWrTurn) != (Right(o) ? 2 : 1)) return;
      wr8(o + 65, 2);
      wr8(o + kObjCountdown, kStrikeFrames);
      const uint8_t n = Nibble(false);
      const uint8_t* script;
      // kStrikeKind remembers the target of this hand's last strike, 1 for high and 0 for low.
      // From low the choice is between scripts a (to high) and b (to low), from high between c (to
      // high) and d (to low).
      if (rd8(o + kStrikeKind) == 0) {
        const bool a = Bit(kStrikeAMask, n);
        wr8(o + kStrikeKind, a ? 1 : 0);
        wr8(o + kTarget, a ? kTargetHigh : kTargetLow);
        script = a ? cedar_boss73_strike_a : cedar_boss73_strike_b;
      } else {
        const bool c = !Bit(kStrikeCMask, n);
        wr8(o + kStrikeKind, c ? 1 : 0);
        wr8(o + kTarget, c ? kTargetHigh : kTargetLow);
        script = c ? cedar_boss73_strike_c : cedar_boss73_strike_d;
      }
      return Load(o, script);
    }
    case 2:
      if (Tick(o) == 0) wr8(o + 65, 4);
      return;
    default:
      // The strike ends when the hand shows its target pattern, not after a set time, so each
      // script has to reach the target loaded with it.
      if (rd8(o + kObjFrame) != rd8(o + kTarget)) return;
      wr8(o + 65, 0);
      SetBlock(kWrHandCycle, 0);
      // Without this the hand, back at sub-state 0, would strike again on its next run. The cycle
      // set to 0 lets the left hand choose the next pause.
      SetBlock(kWrTurn, 0);
      return;
  }
}

// The ending state of the hands and arms: drawn until the boss is finished.
void Ending(uint32_t o) {
  // Destroyed() brings a part into this state and Finished() lets it go. It is only drawn here,
  // with no script step, so it keeps its last pattern.
  if (!Finished()) {
    cedar_cpu.a1 = o;
    cedar_obj_draw();
    return;
  }
  NextState(o);
  cedar_cpu.a1 = o;
  cedar_boss73_part_end();
}

// ---- Arms ----------------------------------------------------------------------------------------

void ArmPosition(uint32_t o) {
  const bool right = Right(o);
  const uint32_t hand = Part(right ? kWrHandR : kWrHandL);
  if (hand == 0) return;
  const uint8_t p = rd8(hand + kObjFrame);
  // Two ranges of patterns share one table: 10 and 66 both give entry 2. Patterns below 8 and from
  // 48 to 63 come out negative and are refused below.
  const int i = p < 48 ? p - 8 : p - 64;
  // An offset index outside the table leaves the arm where it was.
  if (i < 0 || i >= kArmOffsets) {
    DebugPrint("cedar_boss73_arm: the hand's pattern %u names no arm offset; the arm stays\n", unsigned(p));
    return;
  }
  const Offset off = cedar_boss73_arm_offsets[i];
  // The table is written for the left arm; the right one mirrors x only.
  const int16_t x = int16_t(X(hand) + (right ? -off.x : off.x)), y = int16_t(Y(hand) + off.y);
  const uint32_t move = cedar_wram(right ? kWrArmMoveR : kWrArmMoveL);
  // Taken before Place, while X(o) and Y(o) still hold the old position. Riding adds these two
  // words to the player so that he goes along with the arm.
  wr16(move, uint32_t(x - X(o)));
  wr16(move + 2, uint32_t(y - Y(o)));
  Place(o, x, y);
}

// ---- Platforms -----------------------------------------------------------------------------------

constexpr uint8_t kRetiring = 0x08, kOnCarrier = 0x10, kAirborne = 0x01;
// The player record's box: y and x offsets (signed), y and x extents.
constexpr uint32_t kBoxDy = 28, kBoxDx = 29, kBoxH = 30, kBoxW = 31;

struct Boxes {
  int dx, dy;  // the player's box centre from the platform's place
  int w, h;    // the sums of the half extents, the platform's added
};
Boxes Against(uint32_t o, uint32_t p, bool right) {
  return {X(p) + int8_t(rd8(p + kBoxDx)) - X(o), Y(p) + int8_t(rd8(p + kBoxDy)) - Y(o),
          rd8(p + kBoxW) + kPlatformWiden, rd8(p + kBoxH) + kPlatformHeights[right ? 1 : 0]};
}

// The standing test, by our reading of the box: overlapping, a player whose
// box centre lies within the push margin of the platform's top lands on it
// when he falls; one beside it is pushed out sideways.
void Standing(uint32_t o, uint32_t p, bool right) {
  const Boxes b = Against(o, p, right);
  // Boxes that only touch do not overlap, so a player pushed out to a distance of exactly b.w is
  // left alone on the next run.
  if (std::abs(b.dx) >= b.w || std::abs(b.dy) >= b.h) return;
  if (b.dy >= b.h - kPushMargin && rd8(cedar_wram(kWrPlayerMotion)) == 2) {
    // Puts the box centre exactly b.h above the platform. With the platform at 100, b.h 30 and a
    // box offset of 5, the player goes to 125 and his box centre to 130. Riding accepts that
    // height, as it lets go only above b.h.
    wr16(p + kObjY + 2, uint32_t(Y(o) + b.h - int8_t(rd8(p + kBoxDy))));
    for (uint32_t f : {kObjSpeedX, kObjSpeedY, kObjAccelX, kObjAccelY}) wr16(p + f, 0);
    wr16(p + kObjX, 0);
    wr8(p + kObjState, (rd8(p + kObjState) | kOnCarrier) & ~kAirborne);
    wr8(o + 65, 2);
    return;
  }
  // Only a player near a side is moved. With b.w 40 and a margin of 8, say, a centre 35 to the
  // left is pushed out to 40, while one 20 to the left stays where it is.
  if (std::abs(b.dx) > b.w - kPushMargin) {
    const int x = X(o) + (b.dx < 0 ? -b.w : b.w) - int8_t(rd8(p + kBoxDx));
    wr16(p + kObjX + 2, uint32_t(x));
  }
}

void Riding(uint32_t o, uint32_t p, bool right) {
  const uint32_t move = cedar_wram(right ? kWrArmMoveR : kWrArmMoveL);
  // Platform has already put the platform at its new place, so the player is moved first; measured
  // before that, a quick arm could seem to have left him behind.
  wr16(p + kObjX + 2, uint32_t(X(p) + I16(move)));
  wr16(p + kObjY + 2, uint32_t(Y(p) + I16(move + 2)));
  const Boxes b = Against(o, p, right);
  // The ride ends when he is off the side, below the platform's centre, above its top, or in any
  // motion but 0. The carrier bit and the platform's sub-state are cleared together, since the two
  // stand for the same ride.
  if (std::abs(b.dx) > b.w || b.dy < 0 || b.dy > b.h || rd8(cedar_wram(kWrPlayerMotion)) != 0) {
    wr8(p + kObjState, rd8(p + kObjState) & ~kOnCarrier);
    wr8(o + 65, 0);
  }
}

void Platform(bool right) {
  const uint32_t o = cedar_cpu.a1;
  // The place is taken afresh from the arm on each run, in every state; with no arm recorded the
  // platform goes to 0, 0.
  const uint32_t arm = Part(right ? kWrArmR : kWrArmL);
  if (arm != 0) {
    Place(o, int16_t(X(arm) + (right ? 8 : -8)), Y(arm));
  } else {
    Place(o, 0, 0);
  }
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      wr8(o + kObjKind, 'C');
      NextState(o);
      return;
    case 1: {
      if (Finished()) return NextState(o);
      const uint32_t p = cedar_player();
      // While this bit is set the player neither lands, rides nor is struck. A ride already begun
      // keeps its sub-state and goes on if the bit clears.
      const bool retiring = rd8(p + kObjState) & kRetiring;
      if (rd8(o + 65) == 0) {
        if (!retiring) Standing(o, p, right);
      } else if (!retiring) {
        Riding(o, p, right);
      }
      const uint32_t hand = Part(right ? kWrHandR : kWrHandL);
      // A missing hand counts as pattern 0, which is neither of the two striking patterns tested
      // next.
      const uint8_t look = hand != 0 ? uint8_t(rd8(hand + kObjFrame)) : 0;
      if ((look == 9 || look == 11) && std::abs(X(p) - X(o)) <= kStrikeReach && Y(p) > Y(o) && !retiring &&
          rd8(cedar_wram(kWrScreenStarted)) == 0) {
        // Only the player's routine is replaced here; the death itself happens when that routine
        // is run.
        wr32(cedar_game_record(kGrPlayerRoutine), cedar_routine_addr(cedar_players::cedar_player_die));
      }
      return;
    }
    default:
      Count(kBossType, -1);
      cedar_cpu.a1 = o;
      cedar_obj_free_c();
      return;
  }
}

}  // namespace
}  // namespace cedar_boss

namespace cb = cedar_boss;

// Entry i goes to the i-th part by address together with entry i of cedar_boss73_part_variants, so
// the two tables must be changed in step.
const CedarRoutine cedar_boss73_part_routines[9] = {cedar_boss73_turret, cedar_boss73_cannon, cedar_boss73_turret,
                                                    cedar_boss73_cannon, cedar_boss73_hand,   cedar_boss73_arm,
                                                    cedar_boss73_hand,   cedar_boss73_arm,    cedar_boss73_core};

void cedar_boss73_start() {
  const uint32_t o = cedar_cpu.a1;
  cb::Count(cb::kBossType, 1);
  wr8(o + kObjState, kObjActive);
  wr32(o + kObjRoutine, cedar_routine_addr(cedar_boss73_control));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjType, cb::kBossType);
  // Cleared before any part exists, so that the hands begin with no turn given and the cycle at
  // its first step.
  for (uint32_t at : {cb::kWrSlotReport, cb::kWrFinished, cb::kWrDestroyed, cb::kWrTurn, cb::kWrHandCycle,
                      cb::kWrShotCounter, cb::kWrShotLevel}) {
    cb::SetBlock(at, 0);
  }
}

void cedar_boss73_control() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      return cb::NextState(o);
    case 1: {
      // A boss short of a part could not be beaten: it is built only when
      // pool A has all nine, tried again each frame until then.
      if (rd8(cedar_wram(kCedarPools[kPoolA].free_count)) < cb::kParts) return;
      // Stored as one less than the number of parts, because the build loop runs up to and
      // including it: 8 gives the nine parts 0 to 8.
      wr8(o + cb::kPartCount, cb::kParts - 1);
      cedar_boss73_build();
      for (int k = 0; k < 2; ++k) {
        c.a1 = o;
        cedar_obj_alloc_c();
        // Unlike the nine parts, a platform is optional: with pool C empty it is left out and the
        // boss goes on without it.
        if ((c.d0 & 0xffff) == 0) continue;
        const uint32_t n = c.a0;
        cb::Count(cb::kBossType, 1);
        c.a1 = o;
        cedar_spawn_mark_new();
        wr8(n + kObjOwnRoutine, 1);
        wr16(n + kObjRoutineOffset, 0);
        wr8(n + kObjType, cb::kBossType);
        wr8(n + kObjVariant, uint32_t(k));
        wr32(n + kObjRoutine, cedar_routine_addr(k == 0 ? cedar_boss73_platform_l : cedar_boss73_platform_r));
      }
      c.a1 = o;
      return cb::NextState(o);
    }
    default:
      // Reached on the run after the build: the parts and platforms have their own routines by
      // then, so the controller gives up its count and its place in the pool.
      cb::Count(cb::kBossType, -1);
      c.a1 = o;
      cedar_obj_free_c();
      return;
  }
}

void cedar_boss73_build() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t self = c.a1;
  uint32_t parts[cb::kParts] = {};
  int made = 0;
  // The second bound keeps a larger count in the record from writing past the end of parts.
  for (int k = 0; k <= int(rd8(self + cb::kPartCount)) && k < cb::kParts; ++k) {
    cedar_obj_alloc_a();
    if ((c.d0 & 0xffff) == 0) break;
    cb::PartCommon(c.a0);
    parts[made++] = c.a0;
  }
  // Sorted by address, so that the pool pass runs the parts in the table's order.
  cedar_sort_by_address(parts, made);
  for (int i = 0; i < made; ++i) {
    wr8(parts[i] + kObjVariant, cb::cedar_boss73_part_variants[i]);
    wr32(parts[i] + kObjRoutine, cedar_routine_addr(cedar_boss73_part_routines[i]));
  }
  c.a1 = self;
}

void cedar_boss73_part_end() {
  cb::Count(cb::kBossType, -1);
  cedar_obj_free_a();
}

void cedar_boss73_hand() {
  const uint32_t o = cedar_cpu.a1;
  const bool right = cb::Right(o);
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      cb::Place(o, cb::kHandPlace[right].x, cb::kHandPlace[right].y);
      wr8(o + kObjKind, 'C');
      wr8(o + kObjFlags, right ? 160 : 96);
      // Only the left hand runs HandCycle, so only it needs this flag.
      if (!right) wr8(o + cb::kStrikeNext, 0);
      wr8(o + cb::kStrikeKind, 0);
      // The arm and the platform find their hand through this address and treat 0 as no hand.
      wr32(cedar_wram(right ? cb::kWrHandR : cb::kWrHandL), o);
      cb::NextState(o);
      return cb::Load(o, cb::cedar_boss73_hand_rest);
    case 1:
      // One hand alone drives the shared cycle; run by both, the steps from 0 to 4 would be taken
      // by either hand's countdown.
      if (!right) cb::HandCycle(o);
      cb::HandStrike(o);
      cb::StepAndDraw(o);
      if (cb::Destroyed()) {
        cb::NextState(o);
        // A strike may be cut short here, so the sub-state is put back to rest for the ending.
        wr8(o + 65, 0);
      }
      return;
    case 2:
      return cb::Ending(o);
    default:
      return cedar_boss73_part_end();
  }
}

void cedar_boss73_arm() {
  const uint32_t o = cedar_cpu.a1;
  const bool right = cb::Right(o);
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      wr8(o + kObjKind, 'A');
      cb::Load(o, cb::cedar_boss73_arm_script);
      wr32(cedar_wram(right ? cb::kWrArmR : cb::kWrArmL), o);
      wr8(o + kObjFlags, right ? 160 : 96);
      cb::ArmPosition(o);
      return cb::NextState(o);
    case 1:
      // Placed before the drawing so that the arm shows at the hand's present pattern. The ending
      // state no longer calls this, and the arm stays where it last was.
      cb::ArmPosition(o);
      cedar_cpu.a1 = o;
      cedar_obj_draw();
      if (cb::Destroyed()) cb::NextState(o);
      return;
    case 2:
      return cb::Ending(o);
    default:
      return cedar_boss73_part_end();
  }
}

void cedar_boss73_platform_l() { cb::Platform(false); }
void cedar_boss73_platform_r() { cb::Platform(true); }
