// ILEX's segmented creature, type 12: a head that builds its body of seven
// segments and a tail (nine records linked by parent and child handles)
// once eight enemy slots are free, enters along its list with the body
// following the head's turns a few frames apart, waits, then hunts the
// player (aiming at him, rising and sinking to his height, turning back at
// the edges) spitting fire now and then. Killing the head kills it all;
// killing a segment behind it costs the creature its tail. Every walk
// along the links visits at most nine records and stops at a handle of 0
// or one that names no record of the enemy pool.
#include <initializer_list>

#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;
using namespace ilexrom;

namespace {

// The record's bytes: the pending direction and its delay, the script
// pointer (24-25), the move countdown, the role, the path counter, the move
// flag, the arrival mark, the heading side (the head's turn flag), the
// pending flag, the upper limit (41-42, the head's start y), the segment
// index, the parent (44-45) and the child (46-47). The head's own: its
// missile pause, its set-up hold, the fire's flight flag and hold, its
// attack wait, the counts-as-guardian flag; every record's hit points
// (where the type table keeps them, handle + 23).
constexpr uint32_t kPending = 22, kDelay = 23, kScript = 24, kMoveTime = 26, kRole = 29, kPathCount = 30;
constexpr uint32_t kMoveFlag = 32, kArrived = 35, kSide = 36, kPendingFlag = 40, kUpperLimit = 41, kIndex = 43;
constexpr uint32_t kParent = 44, kChild = 46;
constexpr uint32_t kMissilePause = 27, kSetUpHold = 28, kInFlight = 31, kFireHold = 34, kAttackWait = 33;
constexpr uint32_t kGuardianFlag = 38, kHitPoints = 39;
constexpr uint32_t kDirection = kFacing, kScratchRandom = 0x00EB, kCameraMaxX = 0x005A;
constexpr uint32_t kLinks = 9, kSegments = 7;
constexpr uint8_t kHeadHits = 12, kSegmentHits = 3, kRoar = 33, kFire = 9;

uint16_t Word(uint32_t handle, uint32_t field) { return ilex_rd16(R(handle) + field); }
void SetWord(uint32_t handle, uint32_t field, uint32_t v) { ilex_wr16(R(handle) + field, v); }

// A link of the record: 0 for none, or for a handle that names no enemy
// record (a damaged link leads nowhere).
uint32_t Link(uint32_t handle, uint32_t field) {
  const uint32_t h = Word(handle, field);
  if (h < kFirstHandle || (h - kFirstHandle) % kRecordBytes != 0 || (h - kFirstHandle) / kRecordBytes >= kSlots)
    return 0;
  return h;
}
uint32_t Child(uint32_t handle) { return Link(handle, kChild); }
uint32_t Parent(uint32_t handle) { return Link(handle, kParent); }

// The records from `handle` along the child links, itself first: at most
// nine.
template <typename F>
void ForChain(uint32_t handle, F each) {
  for (uint32_t h = handle, n = 0; h != 0 && n < kLinks; h = Child(h), ++n) each(h);
}
// The chain's last record from `handle` (within nine).
uint32_t LastOf(uint32_t handle) {
  uint32_t last = handle;
  ForChain(handle, [&](uint32_t h) { last = h; });
  return last;
}

void SetFrames(uint32_t handle, uint32_t table) {
  ilex_anim_set(ilex_rd16(table + 2u * Get(handle, kSide)), handle);
}

// The child takes a direction to turn to after `delay` frames.
void Inform(uint32_t handle, uint8_t direction, uint8_t delay) {
  const uint32_t child = Child(handle);
  if (child == 0) return;
  Set(child, kPending, direction);
  Set(child, kDelay, delay);
  Set(child, kPendingFlag, 1);
}

void MarkArrived(uint32_t head, uint8_t mark) {
  ForChain(head, [&](uint32_t h) { Set(h, kArrived, mark); });
}

void HeadSetUp(uint32_t handle) {
  Set(handle, kSide, RightOfPlayer(handle) ? 1 : 0);
  Set(handle, kKind, 3);
  SetFrames(handle, kSerpentHeadFrames);
  SetWord(handle, kMoveTable, kSerpentMoves);
  Set(handle, kDirection, ilex_rd8(kSerpentFirstMove + 1));
  Set(handle, kMoveTime, ilex_rd8(kSerpentFirstMove));
  SetWord(handle, kScript, kSerpentEntry);
  Set(handle, kMissilePause, ilex_rd8(kSerpentMissilePauses + ilex_rd8(ilexmap::kRank) / 16));
  Set(handle, kSetUpHold, 6);
  Set(handle, kHitPoints, kHeadHits);
  SetWord(handle, kUpperLimit, uint16_t(EnemyY(handle)));
  Set(handle, kStep, 1);
}

void PlaceSegment(uint32_t record, uint32_t front, int32_t dx, int32_t dy, uint8_t variant) {
  ilex_fill(R(record), kRecordBytes, 0);
  SetWord(record, kX, uint16_t(EnemyX(front) + dx));
  SetWord(record, kY, uint16_t(EnemyY(front) + dy));
  Set(record, kVariant, variant);
  Set(record, kType, Get(front, kType));
  Set(record, kActive, 1);
  Set(record, kHitPoints, kSegmentHits);
  SetWord(record, kParent, front);
  SetWord(front, kChild, record);
}

void ReadEntryPair(uint32_t handle) {
  const uint32_t at = Word(handle, kScript);
  Set(handle, kMoveTime, ilex_rd8(at));
  Set(handle, kDirection, ilex_rd8(at + 1));
  SetWord(handle, kScript, at + 2);
  Inform(handle, Get(handle, kDirection), Get(handle, kMoveTime));
}

void Enter(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      Inform(handle, Get(handle, kDirection), Get(handle, kMoveTime));
      Set(handle, kSub, 1);
      break;
    case 1: {
      const uint8_t was = Get(handle, kMoveTime);
      Set(handle, kMoveTime, was - 1u);
      if (was == 1) {
        const uint32_t at = Word(handle, kScript);
        if (ilex_rd8(at) == 0 && ilex_rd8(at + 1) == 0) {
          MarkArrived(handle, 1);
          SetWord(handle, kScript, ilex_rd16(kSerpentHunt));
          ReadEntryPair(handle);
          Set(handle, kSub, 2);
          break;
        }
        ReadEntryPair(handle);
      }
      ilex_obj_move_by_own_table(handle);
      break;
    }
    case 2: {
      const uint32_t waits = ilex_rd8(ilexmap::kStage) == 5 ? kSerpentWaitsStage5 : kSerpentWaits;
      Set(handle, kAttackWait, ilex_rd8(waits + ((FrameLow() + LoopSlot()) & 3)));
      Set(handle, kSub, 3);
      break;
    }
    case 3:
      if (Get(handle, kVisible) != 0) Set(handle, kSub, 4);
      break;
    default:
      if (((FrameLow() + 1) & 15) != 0 || PlayerY() - EnemyY(handle) + 32 < 0) break;
      if (!CountDown(handle, kAttackWait)) break;
      ToStep(handle, 1);
      ilex_wr8(kBigAlive, ilex_rd8(kBigAlive) + 1u);
      MarkArrived(handle, 0);
      break;
  }
}

bool AheadOfHead(uint32_t handle) {
  const int32_t d = PlayerX() - EnemyX(handle);
  return Get(handle, kSide) == 0 ? d >= 24 : -d >= 24;
}

// One segment's death in the creature's cascade.
void DieBehind(uint32_t handle) {
  Set(handle, kActive, Get(handle, kActive) + 1u);
  Set(handle, kState, 2);
  Set(handle, kStep, 4);
}

// The record in front of the tail becomes the tail.
void CutTail(uint32_t tail) {
  const uint32_t front = Parent(tail);
  if (front == 0) return;
  SetWord(front, kChild, 0);
  if (Get(front, kIndex) != 8) Set(front, kIndex, 0);
}

void EndFrame(uint32_t handle, uint32_t frame) {
  Set(handle, kKind, 2);
  ilex_anim_show(handle, frame);
}

void Dying(uint32_t handle) {
  switch (Get(handle, kStep)) {
    case 0: SerpentDeathCascade(handle); break;
    case 1:
    case 4: {
      const bool head = Get(handle, kStep) == 1;
      ilex_sound_code(head ? 15 : 27);
      Set(handle, kGuardianFlag, head ? 1 : 0);
      Set(handle, kHold, 63);
      Set(handle, kStep, Get(handle, kStep) + 1u);
      Set(handle, kSub, 0);
      break;
    }
    case 2: ExplodeTwoStage(handle); break;
    case 5: ExplodeCentred(handle); break;
    case 3:
      EndFrame(handle, kEndFrames + 4 * 5);
      if (!CountDown(handle, kHold)) break;
      PushServiceRequest(IsUnlockableOn(0) ? 0x0C21 : 0x0C09);
      ilex_enter_state(handle, 3);
      break;
    default:
      EndFrame(handle, kEndFrames);
      if (CountDown(handle, kHold)) ilex_enter_state(handle, 3);
      break;
  }
}

void Release(uint32_t handle) {
  if (Get(handle, kGuardianFlag) != 0) {
    if (ilex_rd8(kBigAlive) != 0) ilex_wr8(kBigAlive, ilex_rd8(kBigAlive) - 1u);
    if (ilex_rd8(ilexmap::kStage) != 5) CountGuardianBeaten();
  }
  ilex_enemy_free_slot(handle);
}

}  // namespace

void SerpentSegmentInit(uint32_t handle) {
  Set(handle, kDirection, EnemyX(handle) >= PlayerX() ? 8 : 0);
  Set(handle, kKind, Get(handle, kVariant) == 2 ? 0 : 1);
  ilex_anim_set(ilex_rd16(Get(handle, kVariant) == 2 ? kSerpentTailScript : kSerpentBodyScript), handle);
  SetWord(handle, kMoveTable, kSerpentMoves);
  for (uint32_t field : {kPending, kDelay, kArrived, 37u, kPendingFlag}) Set(handle, field, 0);
  Set(handle, kMoveFlag, 1);
  Set(handle, kRole, Get(handle, kVariant) == 2 ? 2 : 1);
  Set(handle, kState, 1);
  ToStep(handle, 0);
}

void SerpentTailInit(uint32_t handle) { SerpentSegmentInit(handle); }

void ilex_serpent_build(uint32_t handle) {
  if (ilex_rd8(kIlexEnemyPool.count) < kSegments + 1) return;
  uint32_t front = handle;
  for (uint32_t k = 0; k <= kSegments; ++k) {
    uint32_t record = 0;
    if (ilex_pool_pop_enemy(&record) != 0) return;
    const bool tail = k == kSegments;
    PlaceSegment(record, front, k == 0 ? 20 : tail ? 12 : 14, k == 0 ? -3 : tail ? 2 : 0, tail ? 2 : 1);
    front = record;
  }
  Set(handle, kStep, 2);
}

void ilex_serpent_entry(uint32_t handle) { Enter(handle); }

void SerpentSetMove(uint8_t countdown, uint8_t direction, uint32_t next, uint32_t handle) {
  Set(handle, kMoveTime, countdown);
  Set(handle, kDirection, direction);
  SetWord(handle, kScript, next);
  const uint32_t child = Child(handle);
  if (child != 0 && Get(child, kDirection) != direction) Inform(handle, direction, 10);
}

void SerpentNextMove(uint32_t handle) {
  const uint32_t at = Word(handle, kScript);
  const uint8_t countdown = ilex_rd8(at), direction = ilex_rd8(at + 1);
  const uint32_t next = (countdown & 0x80) != 0 ? ilex_rd16(at + 2) : at + 2;
  SerpentSetMove(countdown & 0x7F, direction, next, handle);
}

void SerpentHeightMove(uint32_t handle) {
  const int32_t y = EnemyY(handle), py = PlayerY();
  uint32_t entry = 0;
  if (ilex_rd8(ilexmap::kStage) != 5) {
    if (y >= py && y - py < 160) return SerpentNextMove(handle);
    entry = y >= py + 160 ? kSerpentSink : kSerpentRise;
  } else if (uint16_t(Word(handle, kUpperLimit) - py + 256) < 513) {
    if (y - py >= -94 && y - py <= 93) return SerpentNextMove(handle);
    entry = y < py ? kSerpentRise : kSerpentSink;
  } else {
    entry = y > py ? kSerpentRise : kSerpentSink;
  }
  const uint32_t at = entry + 2u * Get(handle, kSide);
  SerpentSetMove(ilex_rd8(at), ilex_rd8(at + 1), Word(handle, kScript), handle);
}

void ilex_serpent_retreat(uint32_t handle) {
  const bool towards = Get(handle, kSide) == 1 ? PlayerX() < EnemyX(handle) : PlayerX() >= EnemyX(handle);
  if (towards || (EnemyX(handle) < int32_t(ilex_rd16(kCameraMaxX)) + 256 &&
                  uint16_t(EnemyX(handle) - PlayerX() + 94) < 188)) {
    return SerpentHeightMove(handle);
  }
  const uint32_t lists = Get(handle, kSide) == 0 ? kSerpentTurnsRight : kSerpentTurnsLeft;
  const uint32_t high = EnemyY(handle) < int32_t(ilex_rd16(ilexmap::kScrollY)) + 128 ? 0 : 1;
  SetWord(handle, kScript, ilex_rd16(lists + 2 * high));
  Set(handle, kSide, Get(handle, kSide) ^ 1u);
  SetFrames(handle, kSerpentHeadFrames);
  SerpentNextMove(handle);
}

void SerpentAimStep(uint32_t handle) {
  const uint8_t d = ilex_aim_at_player(handle);
  if (d == 4) return ilex_serpent_retreat(handle);
  const uint8_t countdown = EnemyY(handle) > int32_t(ilex_rd16(ilexmap::kScrollY)) + 96 ? 40 : 18;
  SerpentSetMove(countdown, d, Word(handle, kScript), handle);
}

void SerpentPathStep(uint32_t handle) {
  if (!CountDown(handle, kMoveTime)) return;
  if (ilex_rd8(ilexmap::kStage) != 5 && Get(handle, kPathCount) >= (ilex_rd8(kScratchRandom) & 15) &&
      AheadOfHead(handle)) {
    SerpentAimStep(handle);
  } else {
    ilex_serpent_retreat(handle);
  }
}

void SerpentFollowStep(uint32_t handle) {
  if (Get(handle, kPendingFlag) == 0 || !CountDown(handle, kDelay)) return;
  Set(handle, kDirection, Get(handle, kPending));
  Set(handle, kPendingFlag, 0);
  const uint32_t child = Child(handle);
  if (child != 0) Inform(handle, Get(handle, kDirection), Get(child, kRole) == 2 ? 6 : 7);
}

void ilex_serpent_missile(uint32_t handle) {
  if (Get(handle, kInFlight) != 0) {
    if (CountDown(handle, kFireHold)) {
      SetFrames(handle, kSerpentHeadFrames);
      Set(handle, kInFlight, 0);
    }
    return;
  }
  const int32_t dy = EnemyY(handle) - PlayerY();
  if (dy < -72 || dy > 72 || ((FrameLow() + 1) & 31) != 0 || (ilex_rd8(kScratchRandom) & 3) != 0 ||
      ilex_rd8(kMissileFree) == 0)
    return;
  const uint8_t side = Get(handle, kSide);
  const uint32_t m = ilex_enemy_missile(handle, side == 0 ? 10 : -10, 5, kFire);
  if (m == 0) return;
  ilex_wr8(R(m) + kFacing, side);
  SetFrames(handle, kSerpentMouthFrames);
  Set(handle, kInFlight, 1);
  Set(handle, kFireHold, 10);
}

void ilex_serpent_alive(uint32_t handle) {
  if (Get(handle, kRole) == 0) {
    if (Get(handle, kStep) == 0) {
      ilex_serpent_entry(handle);
    } else {
      if (((FrameLow() + 1) & 127) == 0) {
        ilex_wr16(R(handle) + kAnimFrame, ilex_rd16(kSerpentRoarFrames + 2u * Get(handle, kSide)));
        Set(handle, kAnimTimer, 10);
        ilex_sound_code(kRoar);
      }
      ilex_anim_step(handle);
      ilex_wr8(kScratchRandom, ArcadeRandom());
      SerpentPathStep(handle);
      ilex_serpent_missile(handle);
      ilex_obj_move_by_own_table(handle);
    }
  } else if (Get(handle, kArrived) == 0) {
    SerpentFollowStep(handle);
    ilex_obj_move_by_own_table(handle);
  }
  const uint8_t stage = ilex_rd8(ilexmap::kStage);
  const int16_t dx = int16_t(EnemyX(handle) - int16_t(ilex_rd16(ilexmap::kScrollX)));
  if (stage != 2 && stage != 3 && (dx < -384 || dx > 640)) {
    Set(handle, kState, 3);
    ToStep(handle, 0);
  }
}

void SerpentDeathCascade(uint32_t handle) {
  const uint8_t index = Get(handle, kIndex);
  if (index == 8) {
    ForChain(Child(handle), DieBehind);
    Set(handle, kState, 2);
    Set(handle, kStep, 1);
    return;
  }
  if (index == 0) {
    CutTail(handle);
    Set(handle, kState, 2);
    Set(handle, kStep, 4);
    return;
  }
  // A segment between survives (with its hit points again, or the next
  // hit would have to wrap them); the creature loses its tail instead.
  Set(handle, kState, 1);
  ToStep(handle, 0);
  Set(handle, kActive, 1);
  Set(handle, kHitPoints, kSegmentHits);
  Set(handle, kMoveFlag, 1);
  if (Get(handle, kArrived) == 0) {
    SerpentFollowStep(handle);
    ilex_obj_move_by_own_table(handle);
  }
  const uint32_t tail = LastOf(handle);
  if (tail == handle) return;
  DieBehind(tail);
  CutTail(tail);
}

void ilex_enemy_type_12(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      if (Get(handle, kVariant) != 0) {
        SerpentSegmentInit(handle);
        break;
      }
      switch (Get(handle, kStep)) {
        case 0: HeadSetUp(handle); break;
        case 1: ilex_serpent_build(handle); break;
        default: {
          uint8_t index = 8;
          ForChain(handle, [&](uint32_t h) { Set(h, kIndex, index--); });
          Set(handle, kState, 1);
          ToStep(handle, 0);
          break;
        }
      }
      break;
    case 1: ilex_serpent_alive(handle); break;
    case 2: Dying(handle); break;
    default: Release(handle); break;
  }
}
