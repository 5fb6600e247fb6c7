// List A kinds 12, 13 and 14: the explosions enemies leave when destroyed.
// Kinds 12 and 14 are two families of one design, a hidden burst
// (sub-kind 0) that sets off explosions near a point and the explosions
// themselves (sub-kinds 1-10); kind 13 is a puff of smoke.
#include "titles/alder/effects/effects.h"

using namespace kit;

namespace {

constexpr uint32_t kBurstFrames = 0x20;  // word
constexpr uint32_t kPick = 0x50, kSubKindPick = 0x51, kNextIn = 0x52;
constexpr uint32_t kOffsetX = 0x2a, kOffsetY = 0x28;
constexpr uint32_t kFrames = 0x21, kOnTop = 0x3b, kSmokeFrames = 0x52;

// ---- The explosions (sub-kinds 1-10 of both kinds) -----------------------------------------------

struct Look {
  uint8_t priority, frames;
  bool sound;
  uint8_t script;
};

// Kind 12 (k = 0) and kind 14 (k = 1), by sub-kind 1-10.
constexpr Look kLooks[2][11] = {
    {{}, {39, 35, false, kEffectGrow}, {36, 44, false, kEffectBurst}, {36, 44, false, kEffectBurst},
     {35, 49, false, kEffectBurst}, {37, 49, false, kEffectBurst}, {38, 49, false, kEffectBurst},
     {39, 49, false, kEffectBurst}, {63, 40, false, kEffectLoopFast}, {63, 40, false, kEffectLoopFast},
     {63, 40, false, kEffectLoopFast}},
    {{}, {32, 35, false, kEffectGrow}, {32, 44, true, kEffectBurst}, {32, 44, true, kEffectBurst},
     {32, 50, true, kEffectBurst}, {33, 50, true, kEffectBurst}, {34, 50, true, kEffectBurst},
     {35, 50, true, kEffectBurst}, {32, 40, false, kEffectLoopFast}, {32, 40, false, kEffectLoopFast},
     {32, 40, false, kEffectLoopFast}},
};

void Explosion(uint32_t kind) {
  switch (State()) {
    case 0: {
      const Look& look = kLooks[kind == 14][B(kObjSubKind)];
      Show();
      uint32_t priority = look.priority;
      if (kind == 12 && B(kObjSubKind) >= 4 && B(kObjSubKind) <= 7 && B(kOnTop) != 0) priority = 63;
      SetB(kObjPriority, priority);
      SetB(kFrames, look.frames);
      if (look.sound) Call(alder_se_75);
      return StartEffect(kind, look.script);
    }
    case 2:
      if (CountDown(kFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 12 sub-kind 0: linked burst ----------------------------------------------------------

constexpr uint8_t kBurstSubKinds[32] = {2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5,
                                        6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7};
// Read as the pair (word i, word i + 1).
constexpr int16_t kBurstOffsets[16] = {-8, -8, 8, -8, -8, 8, 8, 8, -16, -16, 16, -16, -16, 16, 16, 16};
constexpr uint32_t kLastPair = 14;

void LinkedBurstRun() {
  if (CountDownW(kBurstFrames)) return SetState(4);
  if ((W(kBurstFrames) & 15) != 0) return;
  if (!Take(alder_obj_alloc_a)) return;
  const uint32_t explosion = cpu.a4;
  wr8(explosion + kObjActive, 1);
  wr8(explosion + kObjKind, 12);
  wr8(explosion + kObjSubKind, kBurstSubKinds[Random() & 0x1f]);
  // The pick steps down through the table's pairs and is kept, so every
  // pair lies inside the table (from 16 the first step would read past
  // it). Without its linked object the burst stays where it is.
  const uint32_t pick = B(kPick) - 1 <= kLastPair ? B(kPick) - 1 : kLastPair;
  SetB(kPick, pick);
  const uint32_t at = Link(kObjLink) != 0 ? Link(kObjLink) : cpu.a6;
  Place(explosion, Px(at) + SW(kOffsetX) + kBurstOffsets[pick], Py(at) + SW(kOffsetY) + kBurstOffsets[pick + 1]);
}

void LinkedBurst() {
  switch (State()) {
    case 0:
      SetState(2);
      SetW(kBurstFrames, W(kBurstFrames) * 16);
      SetB(kPick, 16);
      return LinkedBurstRun();
    case 2:
      return LinkedBurstRun();
    default:
      return alder_obj_free_a();
  }
}

// ---- Kind 14 sub-kind 0: burst -----------------------------------------------------------------

constexpr uint8_t kBurst14SubKinds[4] = {6, 7, 5, 4};
constexpr int16_t kBurst14Offsets[8] = {0, 0, 24, 8, -16, 32, -32, -16};

void BurstRun() {
  if (CountDownW(kBurstFrames)) return alder_obj_free_a();
  if (!CountDown(kNextIn)) return;
  SetB(kNextIn, 14);
  if (!Take(alder_obj_alloc_a)) return;
  const uint32_t explosion = cpu.a4;
  wr8(explosion + kObjActive, 1);
  wr8(explosion + kObjKind, 14);
  wr16(explosion + kObjLink, alder_link_of(cpu.a6));
  SetB(kSubKindPick, B(kSubKindPick) == 0 ? 3 : B(kSubKindPick) - 1);
  wr8(explosion + kObjSubKind, kBurst14SubKinds[B(kSubKindPick) & 3]);
  SetB(kPick, B(kPick) == 0 ? 4 : B(kPick) - 1);
  const uint32_t pick = B(kPick) <= 4 ? B(kPick) : 4;
  Place(explosion, Px() + kBurst14Offsets[pick], Py() + kBurst14Offsets[pick + 1]);
}

void Burst() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kSubKindPick, 4);
      SetB(kPick, 5);
      SetB(kNextIn, 16);
      return BurstRun();
    case 2:
      return BurstRun();
    default:
      return alder_obj_free_a();
  }
}

// Sub-kinds past 10 have no state table; no spawner writes one, and such
// an object is let go.
void Family(uint32_t kind, Routine burst) {
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind == 0) return burst();
  if (sub_kind > 10) return alder_obj_free_a();
  Explosion(kind);
}

}  // namespace

void alder_kind_a12() { Family(12, LinkedBurst); }
void alder_kind_a14() { Family(14, Burst); }

// ---- Kind 13: smoke puff -----------------------------------------------------------------------

void alder_kind_a13() {
  switch (State()) {
    case 0:
      Show();
      SetW(kSmokeFrames, 40);
      return StartEffect(13, kEffectGrow);
    case 2:
      if (CountOutW(kSmokeFrames)) SetState(4);
      return Anim();
    default:
      return alder_obj_free_a();
  }
}

void alder_spawn_a13_here() { TakeA(1, 13, 0); }
