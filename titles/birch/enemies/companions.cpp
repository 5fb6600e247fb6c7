// Pool A types 19 and 20: companions tied to a parent enemy. They wander
// about a home point beside it, are struck as its striking frames end, and
// leave when it reacts to a hit, falls or turns to other business (type
// 19, which takes eleven strikes and flies at the twelfth, may drop an
// item on its way out); type 20 flies at the first strike and now and then
// plays an action of its own.
#include "shell/system/debug_print.h"
#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/types.h"

namespace birch::en {

namespace {

namespace sp = birch::sprites;

// kParent is a handle that Init leaves alone, so it must be in place before the first tied pass.
// The home words are copied from the companion's own position. kItemFlag is cleared as a word,
// then set and tested as a byte.
constexpr uint32_t kParent = kWork58, kStrikesLeft = kWork47, kHomeX = 176, kHomeZ = 178, kItemFlag = 180;

enum Clip : uint32_t { kWalk1, kWalk2, kStand, kHurt1, kHurt2, kFlying, kBounce, kLying, kAction, kAnimCount };

// Item words of type 19 by variant and the half (the parent's target below
// 20 vitality, or 20 or more), and the byte offsets into them by a random
// column.
constexpr uint16_t kItems[2][2][4] = {{{0x0604, 0x0802, 0x0A00, 0x0A06}, {0x0802, 0x0800, 0x0801, 0x0803}},
                                      {{0x0602, 0x0800, 0x0705, 0x0600}, {0x0800, 0x0801, 0x0900, 0x0901}}};
// The offsets are even because they count bytes into 16-bit words; DropItem halves them. Repeated
// values set the odds: in the first row 2 fills ten of the sixteen columns, so 0x0802 comes up ten
// times in sixteen.
constexpr uint8_t kItemIndex[2][2][16] = {
    {{0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 6, 6}, {0, 0, 2, 2, 2, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6}},
    {{0, 0, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 6}, {0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6}}};

struct Chains {
  uint32_t chain[kAnimCount];
};
// Static storage, one area per kind, because the chains must outlive the local writer in
// MakeChains for as long as a companion plays them.
uint8_t g_area[2][1024];

// Type 19's chains (`kind` 0), or type 20's (1): the same pictures, type 20
// in the colours of the chief it escorts.
Chains MakeChains(uint32_t kind) {
  const uint8_t palette = kind == 0 ? sp::kCompanionPalette : sp::kBrawlerPalettes[1];
  ChainWriter w(g_area[kind], sizeof g_area[kind], EnemyFigureAttribute(palette), kEnemyFigurePartList);
  auto t = [](uint32_t pose) { return sp::FoeTile(19, pose); };
  Chains c{};
  // The walks and the stand loop. The other clips hold at their end, so the state that plays one
  // must notice the end itself and move on.
  auto put = [&](Clip a, std::initializer_list<EnemyFrame> f, bool loop = false) {
    c.chain[a] = w.Chain(f, loop ? ChainEnd::kLoop : ChainEnd::kHold, kMark38);
  };
  put(kWalk1, {{t(sp::kFoeWalkA), 6, 0, 0, 24}, {t(sp::kFoeWalkB), 6, 0, 0, 24}}, true);
  put(kWalk2, {{t(sp::kFoeRun), 4, 0, 0, 24}, {t(sp::kFoeWalkB), 4, 0, 0, 24}}, true);
  put(kStand, {{t(sp::kFoeStand), 20, 0, 0, 23}, {t(sp::kFoeStandB), 20, 0, 0, 23}}, true);
  put(kHurt1, {{t(sp::kFoeFlinch), 12, 0, 0, 16}});
  put(kHurt2, {{t(sp::kFoeHeavy), 14, 0, 0, 16}});
  put(kFlying, {{t(sp::kFoeHeavy), 6, 0, 0, 17}, {t(sp::kFoeLaunch), 60, 0, 0, 17}});
  put(kBounce, {{t(sp::kFoeLie), 60, 0, 0, 18}});
  put(kLying, {{t(sp::kFoeLie), 48, 0, 0, 18}});
  put(kAction, {{t(sp::kFoeCheer), 12, 0, 0, 20}, {t(sp::kFoeTaunt), 12, 0, 0, 20}, {t(sp::kFoeCheer), 12, 0, 0, 20}});
  return c;
}
const Chains kChains[2] = {MakeChains(0), MakeChains(1)};

// The chain address is handed over in cpu.a4, so whatever a4 held before is lost with each start.
void StartAnim(uint32_t o, Clip a) {
  cpu.a4 = kChains[rd8(o + kType) == 19 ? 0 : 1].chain[a];
  Call(o, birch_anim_start);
}
void TickChained(uint32_t o) { Call(o, birch_anim_tick_chained); }

bool IsType19(uint32_t o) { return rd8(o + kType) == 19; }

// The parent when the link leads to a live pool A enemy of a type that
// makes this companion: type 3 for type 20; types 6, 21, 9 and 18 for type
// 19, which keep its handle back. Else none.
uint32_t Parent(uint32_t o) {
  // A zero handle counts as no parent and is not recorded as a bad link.
  const uint32_t handle = rd16(o + kParent);
  if (handle == 0) return 0;
  const uint32_t p = At(handle), pool_a = A5() + kPoolA;
  const uint32_t type = rd8(p + kType);
  // The address must be the exact start of one of the sixteen slots. The lower bound is tested
  // first because the unsigned subtraction would wrap for an address below the pool.
  const bool in_pool = p >= pool_a && p < pool_a + 16 * kObjectBytes && (p - pool_a) % kObjectBytes == 0;
  // The back link matters for type 19: a slot taken over by another enemy of an accepted type
  // would pass the type test, but it would not hold this companion's handle.
  const bool kind = IsType19(o) ? (type == 6 || type == 21 || type == 9 || type == 18) && rd16(p + kWork58) == Handle(o)
                                : type == 3;
  if (in_pool && rd8(p + kStatus) != 0 && kind) return p;
  // This counts failed lookups, not broken links: a type 20 that runs off with a stale handle adds
  // one on each pass.
  ++birch_enemy_diag.bad_links;
  return 0;
}

void Remove(uint32_t o) { Call(o, ::birch_enemy_release); }

void Init(uint32_t o) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 3);
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kInReaction, kAttackIdNew, kAirborne, kStun, kCarrier, kGrab}) wr8(o + f, 0);
  wr16(o + kHitGiven, 0);
  wr32(o + kY, 0);
  // Home is wherever the object stands on its first pass, so its position must be set before that.
  wr16(o + kHomeX, rd16(o + kXi));
  wr16(o + kHomeZ, rd16(o + kZi));
  wr8(o + kDirection, Rand() & 31);
  SetStepTable(o, 4);
  if (IsType19(o)) {
    wr16(o + kItemFlag, 0);
    // Tied19 subtracts before it tests for zero: eleven strikes leave 1, and the twelfth sends it
    // flying.
    wr8(o + kStrikesLeft, 12);
    wr8(o + kTimer, 8);
    StartAnim(o, kWalk1);
  } else {
    wr8(o + kTimer, 16);
    StartAnim(o, kWalk2);
  }
  Draw3(o);
}

// Fit for type 19 alone, since sub-state 0 of routine 4 is a walk in Away19 but a fall in Away20.
void Leave(uint32_t o) {
  wr8(o + kRoutine, 4);
  wr8(o + kSubroutine, 0);
  wr32(o + kVx, uint32_t(-0x20000));
  wr8(o + kTimer, 24);
  StartAnim(o, kWalk2);
  Draw3(o);
}

// Struck by the parent's blow: always to the left.
void SentFlying(uint32_t o) {
  const bool t19 = IsType19(o);
  Sound(38);
  wr8(o + kRoutine, 4);
  // Away19 keeps its two walking-off steps at 0 and 2, so its fall begins at 4; Away20 begins with
  // the fall.
  wr8(o + kSubroutine, t19 ? 4 : 0);
  wr16(o + kPartner, rd16(o + kParent));
  // Type 19 has had its spark in Tied19 before it gets here, so a second one is held back.
  if (!t19) Spark(o, 0, 16, 36);
  wr8(o + kAirborne, 1);
  // Upward speed is positive and gravity negative. For type 19, 0x48000 / 0x4800 = 16, so it rises
  // for about sixteen passes.
  wr32(o + kVy, t19 ? 0x48000 : 0x4C000);
  wr32(o + kGravity, uint32_t(t19 ? -0x4800 : -0x6000));
  wr32(o + kVx, uint32_t(-0x2E000));
  StartAnim(o, kFlying);
  Draw3(o);
}

// The en:: is needed: a plain CountDown here would find this one-argument function and look no
// further.
bool CountDown(uint32_t o) { return en::CountDown(o, kTimer); }

void WalkState(uint32_t o) {
  if (!CountDown(o)) {
    StepDir(o);
    Collide(o);
    TickChained(o);
  } else {
    wr8(o + kSubroutine, 2);
    StartAnim(o, kStand);
    wr8(o + kTimer, IsType19(o) ? 10 : 40);
  }
  Draw3(o);
}

void StandState(uint32_t o) {
  if (!CountDown(o)) {
    TickChained(o);
    return Draw3(o);
  }
  const bool t19 = IsType19(o);
  wr8(o + kTimer, t19 ? 8 : 10 + (Rand() & 7));
  // Cutting the difference to 16 bits gives a signed distance. With home at 100 and the companion
  // at 130, hx is -30, outside -16 to 15, so it turns back.
  const int32_t hx = int16_t(rd16(o + kHomeX) - rd16(o + kXi)), hz = int16_t(rd16(o + kHomeZ) - rd16(o + kZi));
  const bool home = Within(hx, -16, 15) && (t19 ? Within(hz, -7, 6) : Within(hz, -8, 7));
  wr8(o + kSubroutine, 0);
  if (!home) {
    wr8(o + kDirection, DirectionTo(o, rd16(o + kHomeX), rd16(o + kHomeZ)));
  } else if (t19 || (Rand() & 3) != 0) {
    wr8(o + kDirection, Rand() & 31);
  } else {
    // One time in four a type 20 at home acts instead of walking. The timer set above goes unused
    // then, as HurtOrAction sets 40 when the action ends.
    wr8(o + kSubroutine, 4);
    Sound(66);
    StartAnim(o, kAction);
    return Draw3(o);
  }
  StartAnim(o, t19 ? kWalk1 : kWalk2);
  Draw3(o);
}

// Type 19's hurt and type 20's action: back to standing at their end.
void HurtOrAction(uint32_t o) {
  // The hurt clips have one frame, so its last tick ends them. The action has three, so bit 7 of
  // kFrameB38 must be set too, or the first frame's end would stop it.
  const bool end = IsType19(o) ? LastTick(o) : (rd8(o + kFrameB38) & 0x80) != 0 && LastTick(o);
  if (end) {
    wr8(o + kSubroutine, 2);
    wr8(o + kTimer, 40);
    StartAnim(o, kStand);
  } else {
    TickChained(o);
  }
  Draw3(o);
}

void RunOff(uint32_t o) {
  if (S16(o, kXi) > S16(A5(), kCameraX) + 416) return Remove(o);
  wr16(o + kXi, rd16(o + kXi) + 3);
  TickChained(o);
  Draw3(o);
}

// LastTick limits this to one pass per striking frame; the attack box alone would count a strike
// on every pass of it.
bool ParentStrikes(uint32_t parent) { return rd16(parent + kAttackBox) != 0 && LastTick(parent); }

void Tied19(uint32_t o) {
  const uint32_t parent = Parent(o);
  if (parent == 0) return Leave(o);
  // Tested before the parent's sub-state, because a reacting parent may also have left sub-state
  // 0, and the plain Leave below would lose the item.
  if (rd8(parent + kInReaction) != 0 || rd8(parent + kStatus) == 3) {
    wr8(o + kItemFlag, 1);
    return Leave(o);
  }
  if (rd8(parent + kSubroutine) != 0) return Leave(o);
  if (ParentStrikes(parent)) {
    wr16(o + kPartner, rd16(o + kParent));
    Spark(o, 0, 16, 36);
    wr8(o + kStrikesLeft, rd8(o + kStrikesLeft) - 1);
    if (rd8(o + kStrikesLeft) == 0) return SentFlying(o);
    // The strike test precedes the switch, so a blow during a hurt clip starts a new one.
    wr8(o + kSubroutine, 4);
    StartAnim(o, (Rand() & 1) != 0 ? kHurt2 : kHurt1);
    return Draw3(o);
  }
  switch (rd8(o + kSubroutine)) {
    case 0: return WalkState(o);
    case 2: return StandState(o);
    default: return HurtOrAction(o);
  }
}

void Tied20(uint32_t o) {
  const uint32_t parent = Parent(o);
  // The sub-state test lets RunOff be reached; without it the clip would restart on each pass and
  // the companion would stay put.
  if (parent == 0 && rd8(o + kSubroutine) != 6) {
    wr8(o + kSubroutine, 6);
    StartAnim(o, kWalk2);
    return Draw3(o);
  }
  if (parent != 0 && rd8(parent + kInReaction) != 0) {
    wr8(o + kSubroutine, 6);
    StartAnim(o, kWalk2);
    return Draw3(o);
  }
  if (parent != 0 && ParentStrikes(parent)) return SentFlying(o);
  switch (rd8(o + kSubroutine)) {
    case 0: return WalkState(o);
    case 2: return StandState(o);
    case 4: return HurtOrAction(o);
    default: return RunOff(o);
  }
}

// The item by the vitality of the parent's target player.
void DropItem(uint32_t o) {
  // Looked up again because the walk-off timer has run since Leave; if the parent has gone by now,
  // nothing drops.
  const uint32_t parent = Parent(o);
  if (parent == 0) return;
  const uint32_t target = At(rd16(parent + kTarget));
  const uint32_t half = S16(target, kVitality) < 20 ? 0 : 1, variant = rd8(o + kVariant) & 1;
  const uint32_t offset = kItemIndex[variant][half][Rand() & 15];
  Drop(o, kItems[variant][half][offset / 2]);
}

// `next` differs because the two types number their away steps differently: 6 for type 19, 2 for
// type 20. The bounce starts at 0x24000, half of type 19's first upward speed.
void Fall(uint32_t o, uint32_t next) {
  if (MoveFall(o)) {
    Collide(o);
    TickChained(o);
  } else {
    Sound(94);
    wr8(o + kSubroutine, next);
    wr32(o + kVy, 0x24000);
    wr32(o + kGravity, uint32_t(-0x5800));
    wr32(o + kVx, uint32_t(-0x20000));
    StartAnim(o, kBounce);
  }
  Draw3(o);
}

void SecondFall(uint32_t o, uint32_t next) {
  if (MoveFall(o)) {
    Collide(o);
    TickChained(o);
  } else {
    wr8(o + kSubroutine, next);
    StartAnim(o, kLying);
  }
  Draw3(o);
}

void Lying(uint32_t o) {
  if (LastTick(o)) return Remove(o);
  TickChained(o);
  // The clip ticks on each pass but is drawn on odd counts alone, so the body blinks until it is
  // removed.
  if (rd8(A5() + kGameFrameCounter) & 1) Draw3(o);
}

void Away19(uint32_t o) {
  switch (rd8(o + kSubroutine)) {
    case 0:
      TickChained(o);
      Draw3(o);
      wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
      if (!CountDown(o)) return;
      wr8(o + kSubroutine, 2);
      wr8(o + kFacing, 0x20);
      wr32(o + kVx, uint32_t(-0x30000));
      // Done on the one pass that changes the sub-state, so at most one item drops.
      if (rd8(o + kItemFlag) != 0) DropItem(o);
      return;
    case 2:
      if (S16(o, kXi) <= S16(A5(), kCameraX) - 16) return Remove(o);
      wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
      TickChained(o);
      return Draw3(o);
    case 4: return Fall(o, 6);
    case 6: return SecondFall(o, 8);
    default: return Lying(o);
  }
}

void Away20(uint32_t o) {
  switch (rd8(o + kSubroutine)) {
    case 0: return Fall(o, 2);
    case 2: return SecondFall(o, 4);
    default: return Lying(o);
  }
}

void Run(void (*tied)(uint32_t), void (*away)(uint32_t)) {
  const uint32_t o = cpu.a0, routine = rd8(o + kRoutine);
  switch (routine) {
    case 0: return Init(o);
    case 2: return tied(o);
    case 4: return away(o);
    case 6: return Remove(o);
    // An odd or too large routine byte is counted and reported, and the object is released so that
    // it cannot come back here on each pass.
    default:
      ++birch_enemy_diag.bad_dispatch;
      DebugPrint("BIRCH: companion of type %u at %04X: routine byte %u outside its table; released\n", rd8(o + kType),
                 Handle(o), routine);
      return Remove(o);
  }
}

}  // namespace

}  // namespace birch::en

void birch_t19_run() { birch::en::Run(birch::en::Tied19, birch::en::Away19); }
void birch_t20_run() { birch::en::Run(birch::en::Tied20, birch::en::Away20); }
