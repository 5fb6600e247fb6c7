// Pool B's falling strikes: the volley of 16 shots raining in from above in
// two passes (type 7), the meteors falling at a steep angle (type 18) and
// the bolts dropping straight down (type 20).
#include "titles/birch/objects/pool_b.h"

namespace birch::pool_b {

// Runs three kinds of falling strike as small state machines: the entry points at the end pick a
// step by the record's routine, and the running steps pick again by its sub-routine. Volley shots
// and bolts share one flight, tumble and landing, with a Strike supplying the sub-routine numbers
// and landing effects that differ. Meteors have steps of their own: they wait undrawn, hang in the
// air, then fall and hit the ground. What must last between frames lives in the object record, so
// set-up has to store speeds and timers before the flight steps use them.
const std::array<uint8_t, 32> PoolBVolleyDelays = {1, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45,
                                                   1, 1, 1, 1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1};
// Rows 0-15 serve the first pass and 16-31 the second, matching the delay table. X is measured
// from the scroll position for a shot flying right; set-up mirrors it for the other facing.
const std::array<VolleyStart, 32> PoolBVolleyStarts = {{
    {-176, 40, Fix(8.125), Fix(-7.25)},   {-160, 56, Fix(8.375), Fix(-7.5)},   {-32, 72, Fix(8.125), Fix(-7.3125)},
    {-48, 88, Fix(8.375), Fix(-7.25)},    {-40, 48, Fix(8.0), Fix(-7.375)},    {-24, 64, Fix(8.0), Fix(-7.25)},
    {-64, 80, Fix(8.0), Fix(-7.25)},      {-96, 52, Fix(7.0), Fix(-7.3125)},   {-84, 68, Fix(8.0), Fix(-7.375)},
    {-36, 84, Fix(8.125), Fix(-7.625)},   {-64, 60, Fix(8.0), Fix(-8.125)},    {-68, 76, Fix(9.0), Fix(-7.125)},
    {-96, 92, Fix(9.5), Fix(-7.3125)},    {-128, 60, Fix(9.25), Fix(-7.125)},  {-85, 72, Fix(8.125), Fix(-7.25)},
    {-102, 46, Fix(8.0625), Fix(-7.25)},
    {0, 40, Fix(8.0), Fix(-7.125)},       {16, 56, Fix(8.375), Fix(-7.375)},   {32, 72, Fix(8.0), Fix(-7.25)},
    {48, 88, Fix(8.375), Fix(-7.25)},     {40, 48, Fix(8.125), Fix(-7.125)},   {24, 64, Fix(8.0), Fix(-7.375)},
    {64, 80, Fix(8.0), Fix(-7.25)},       {96, 52, Fix(7.0), Fix(-7.375)},     {84, 68, Fix(8.125), Fix(-7.5)},
    {36, 84, Fix(8.125), Fix(-7.5)},      {-16, 60, Fix(9.5), Fix(-8.125)},    {-32, 76, Fix(9.5), Fix(-7.25)},
    {-64, 92, Fix(9.625), Fix(-7.3125)},  {96, 60, Fix(9.25), Fix(-7.375)},    {53, 72, Fix(8.125), Fix(-7.25)},
    {38, 46, Fix(8.0625), Fix(-7.25)},
}};
const std::array<MeteorStart, 8> PoolBMeteorFan = {{
    {28, 11, -48, 144, 0}, {28, 15, -112, 144, 0}, {28, 13, -80, 136, 24}, {28, 13, -80, 152, -24},
    {46, 12, -64, 136, 16}, {46, 14, -96, 136, 16}, {46, 12, -64, 152, -16}, {46, 14, -96, 152, -16},
}};

namespace {

// Limits a volley sound to every other shot. Adding 16 for the second pass keeps the parity, so
// the same shots sound in both passes.
bool Odd(uint32_t o) { return (rd8(o + kVariant) & 1) != 0; }

// ---- What volleys and bolts share --------------------------------------------------------------

// The sub-routines a falling shot goes on to, and how it meets the ground.
struct Strike {
  // Sub-routine numbers are twice the index into the owner's step table, so they must change
  // together with it: 8 in kVolley is the fifth entry of VolleyRoutine2.
  uint32_t burst_at_partner, landed, knocked;
  Step land, land_knocked;  // on the ground from its flight, and knocked off
};

void BurstAtPartner(uint32_t o, uint32_t next) {
  const uint32_t partner = At(o, kPartner);
  // Copies the full 16.16 values, so the burst appears exactly at the partner rather than where
  // the shot had got to.
  for (uint32_t f : {kX, kY, kZ}) wr32(o + f, rd32(partner + f));
  wr8(o + kHitGiven, 0);
  wr8(o + kSubroutine, next);
  Burst(o);
}

void StrikeFlight(uint32_t o, const Strike& s) {
  // A hit is tested before the ground, so a shot that does both in one frame bursts at its partner
  // instead of landing.
  if (rd8(o + kHitGiven) != 0) {
    BurstAtPartner(o, s.burst_at_partner);
  } else if (int32_t(rd32(o + kY)) < 0) {
    // The height is tested before this frame's move, so the shot can end a frame below ground; the
    // next frame puts it back to 0 here.
    wr8(o + kSubroutine, s.landed);
    wr32(o + kY, 0);
    wr8(o + kExtraDraw, 0);
    s.land(o);
  } else {
    if (rd16(o + kVitality) != 0) {
      AddVx(o);
      AddVy(o);
    } else {
      // Met by a blow: knocked off, its status kept.
      wr8(o + kHitTaken, 0);
      wr8(o + kSubroutine, s.knocked);
      KnockAwaySpeeds(o);
    }
    Tick(o);
  }
  Draw(o);
}

// Knocked off: falls until it lands.
void StrikeTumble(uint32_t o, const Strike& s) {
  if (Fall(o)) {
    Tick(o);
  } else {
    wr8(o + kSubroutine, s.landed);
    wr8(o + kExtraDraw, 0);
    s.land_knocked(o);
  }
  Draw(o);
}

// ---- Type 7 ------------------------------------------------------------------------------------

void Puff(uint32_t o) { Start(o, kAnimPuff); }
void VolleyLand(uint32_t o) {
  if (Odd(o)) Sound(64);
  Puff(o);
}
// A shot landing from its flight may sound, while one that was knocked off only puffs.
constexpr Strike kVolley = {6, 4, 8, VolleyLand, Puff};

void VolleySetUp(uint32_t o) {
  // Read before Begin, which is handed the same value back, so the record's setting carries
  // through set-up.
  const uint32_t extra_draw = rd8(o + kExtraDraw);
  Begin(o, 1, extra_draw, 1);
  wr8(o + kDamage, 20);
  wr32(o + kY, 240u << 16);
  const uint32_t v = rd8(o + kVariant);
  const bool left = rd8(o + kFacing) == 0x20;
  // Three of the first pass are aimed at the players in play.
  if (v == 3 || v == 6 || v == 9) {
    // Variants 3, 6 and 9 give players 0, 1 and 2. If that player is not in play, the shot falls
    // through to its ordinary table row.
    const uint32_t p = Player(v / 3 - 1);
    if (InPlay(v / 3 - 1)) {
      wr8(o + kTimer, 10);
      SetLong(o, kVy, Fix(-8.0));
      wr16(o + kZi, rd16(p + kZi));
      // Starts 224 to the side at 8 a frame, so it reaches the player's X after 28 moves, having
      // dropped 224 of its 240 height.
      wr16(o + kXi, rd16(p + kXi) + uint32_t(left ? 224 : -224));
      SetLong(o, kVx, left ? Fix(-8.0) : Fix(8.0));
      return;
    }
  }
  const VolleyStart& s = PoolBVolleyStarts[v & 31];
  wr8(o + kTimer, PoolBVolleyDelays[v & 31]);
  wr16(o + kZi, uint32_t(s.z));
  SetLong(o, kVx, left ? -s.vx : s.vx);
  SetLong(o, kVy, s.vy);
  // Mirrors about the 384-wide screen: X -176 starts 176 left of the left edge, or at 560, which
  // is 176 past the right edge.
  wr16(o + kXi, ScrollX() + uint32_t(left ? 384 - s.x : s.x));
}

// The end of a pass: the first pass runs again as the second.
void EndOfPass(uint32_t o) {
  const uint32_t v = rd8(o + kVariant);
  if (v >= 16) return Free(o, Release::kA);
  // Variant 3 becomes 19, which selects the second half of both tables and no longer matches the
  // aimed variants. Clearing the routine sends the same record through set-up again.
  wr8(o + kVariant, v + 16);
  wr32(o + kRoutine, 0);
}

void VolleyPlayOut(uint32_t o) {
  // Tested before the tick, on the last frame's final count. Shots that burst on a partner also
  // end here, so they return for the second pass too.
  if ((rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1) return EndOfPass(o);
  TickDraw(o);
}

void VolleyWait(uint32_t o) {
  if (!CountDown(o + kTimer)) return;
  wr8(o + kSubroutine, 2);
  wr8(o + kExtraDraw, 2);
  if (Odd(o)) Sound(106);
  Start(o, kAnimVolley);
  Draw(o);
}

// Down: a burst when struck now, else the landing's end.
void Landed(uint32_t o, uint32_t burst_sub, Step play_out) {
  // A shot on the ground can still strike. It then bursts where it lies, and the next sub-routine
  // no longer looks at the flag.
  if (rd8(o + kHitGiven) == 0) return play_out(o);
  wr8(o + kHitGiven, 0);
  wr8(o + kSubroutine, burst_sub);
  Burst(o);
}

void VolleyRoutine2(uint32_t o) {
  Dispatch(o,
           {VolleyWait, [](uint32_t r) { StrikeFlight(r, kVolley); }, [](uint32_t r) { Landed(r, 6, VolleyPlayOut); },
            VolleyPlayOut, [](uint32_t r) { StrikeTumble(r, kVolley); }},
           kSubroutine);
}

// ---- Type 18 -----------------------------------------------------------------------------------

// X and Y speeds from the step of a direction (the depth step falls).
void Speeds(uint32_t o, uint32_t direction) {
  // Table steps are in 1/256 units, so multiplying by 256 makes them 16.16 speeds.
  const StepEntry& e = BirchStepTable16[direction & 31];
  SetLong(o, kVx, e.x * 256);
  SetLong(o, kVy, e.z * 256);
}

void MeteorPlace(uint32_t o) {
  wr8(o + kSubroutine, 2);
  wr8(o + kStatus, 3);
  Reset(o);
  wr8(o + kExtraDraw, 0);
  wr32(o + kY, 0);
  wr8(o + kDamage, 30);
  Vitality(o, 16);
  wr32(o + kStepTable, Addr(BirchStepTable16.data()));
  const bool left = rd8(o + kFacing) == 0x20;
  // The aimed kind gets no direction or speeds here; MeteorAim sets them when the hold ends.
  if (rd8(o + kSubvariant) == 1) {
    wr8(o + kTimer, 46);
    wr8(o + kWork47, 1);
    wr16(o + kYi, rd16(o + kYi) + 144);
    wr16(o + kXi, rd16(o + kXi) + uint32_t(left ? 80 : -80));
    return;
  }
  const MeteorStart& m = PoolBMeteorFan[rd8(o + kVariant) & 7];
  wr8(o + kTimer, m.delay);
  // Mirrors left and right on the 32-step circle: 11 becomes 21, and the mask keeps 0 at 0.
  const uint32_t direction = left ? (0u - m.direction) & 31 : m.direction;
  wr16(o + kXi, rd16(o + kXi) + uint32_t(left ? -m.x : m.x));
  wr16(o + kYi, rd16(o + kYi) + uint32_t(m.y));
  wr16(o + kZi, rd16(o + kZi) + uint32_t(m.z));
  wr8(o + kDirection, direction);
  // Delay and hold add up to 47, so meteors set up together start falling together: 28 + 19 or 46
  // + 1. The aimed kind uses 46 + 1 as well.
  wr8(o + kWork47, 47 - m.delay);
  wr32(o + kVz, 0);
  Speeds(o, direction);
}

void MeteorTail(uint32_t o) {
  TickDraw(o);
  cpu.a0 = o;
  birch_bg_collide();
}

// One per player: aimed from where it hangs at its player, falling past
// the player's depth.
void MeteorAim(uint32_t o) {
  constexpr uint32_t kSavedZ = 88;
  const uint32_t target = At(o, kTarget);
  wr32(o + kSavedZ, rd32(o + kZ));
  // Adds the height to the depth for a moment, so the direction is worked out as seen on screen,
  // towards a point 48 above the player's feet line. The real depth must be restored before the
  // comparison below.
  wr16(o + kZi, rd16(o + kZi) + rd16(o + kYi));
  const uint32_t direction = DirectionTo(o, rd16(target + kXi), rd16(target + kZi) + 48);
  wr32(o + kZ, rd32(o + kSavedZ));
  wr8(o + kDirection, direction);
  Speeds(o, direction);
  // Equal depths give 1.0, so the depth speed is never zero, and nothing stops the meteor on
  // reaching the player's depth.
  SetLong(o, kVz, sx16(rd16(target + kZi)) < sx16(rd16(o + kZi)) ? Fix(-1.0) : Fix(1.0));
}

void MeteorFall(uint32_t o) {
  wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
  AddVy(o);
  // Tested after the move, unlike the shared flight, so a meteor is never drawn below ground. The
  // impact step adds no speeds, so it stays where it fell.
  if (int32_t(rd32(o + kY)) < 0) {
    wr8(o + kSubroutine, 4);
    wr32(o + kY, 0);
    wr8(o + kExtraDraw, 0);
    Sound(65);
    Start(o, kAnimImpact);
    return Draw(o);
  }
  if ((rd8(A5() + kGameFrameCounter) & 1) == 0) Trail(o, 1, rd32(o + kFrame), 8);
  MeteorTail(o);
}

void MeteorHold(uint32_t o) {
  if (CountDown(o + kWork47)) {
    wr8(o + kSubroutine, 2);
    // The status stays 3 while the meteor hangs and becomes 1 only as it starts to fall.
    wr8(o + kStatus, 1);
    if (rd8(o + kSubvariant) == 1) MeteorAim(o);
  }
  MeteorTail(o);
}

void MeteorImpact(uint32_t o) {
  if ((rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1) return Free(o, Release::kB);
  MeteorTail(o);
}

void MeteorRoutine2(uint32_t o) {
  // Returns at once after freeing, so no step runs on a record already given back. Meteors still
  // waiting to appear are not tested.
  if (!OnScreen(o, 8, 400)) return Free(o, Release::kB);
  Dispatch(o, {MeteorHold, MeteorFall, MeteorImpact}, kSubroutine);
}

void MeteorAppear(uint32_t o) {
  if (!CountDown(o + kTimer)) return;
  wr8(o + kRoutine, 2);
  wr8(o + kSubroutine, 0);
  wr8(o + kExtraDraw, 2);
  Start(o, kAnimMeteor);
  Draw(o);
}

void MeteorRoutine0(uint32_t o) { Dispatch(o, {MeteorPlace, MeteorAppear}, kSubroutine); }

// ---- Type 20 -----------------------------------------------------------------------------------

constexpr Strike kBolt = {4, 2, 6, Burst, Burst};

void BoltSetUp(uint32_t o) {
  Begin(o, 1, 2, 1);
  wr8(o + kDamage, 20);
  wr32(o + kY, 224u << 16);
  // The shared flight still adds the X speed, so it must be zero for a straight drop. X and depth
  // are left as the spawner set them.
  wr32(o + kVx, 0);
  // From 224 at 10 a frame, the height is 4 after 22 moves and -6 after 23; the frame after that
  // lands it.
  SetLong(o, kVy, Fix(-10.0));
  Start(o, kAnimVolley);
  Draw(o);
}

void BoltRoutine2(uint32_t o) {
  Dispatch(o,
           {[](uint32_t r) { StrikeFlight(r, kBolt); }, [](uint32_t r) { Landed(r, 4, PlayOutA); }, PlayOutA,
            [](uint32_t r) { StrikeTumble(r, kBolt); }},
           kSubroutine);
}

}  // namespace

}  // namespace birch::pool_b

using namespace birch::pool_b;

void birch_pb_volley() { Dispatch(cpu.a0, {VolleySetUp, VolleyRoutine2, ReleaseA, ReleaseA}); }
void birch_pb_meteor() { Dispatch(cpu.a0, {MeteorRoutine0, MeteorRoutine2, Nothing, ReleaseB}); }
// The switch is read every frame, so bolts already in the air are affected too, yet they go on
// falling and land as usual.
void birch_pb_falling_bolt() {
  // Once the round's clock stops, the bolts hurt nobody.
  if (rd8(A5() + kBoltsOff) != 0) wr8(cpu.a0 + kStatus, 3);
  Dispatch(cpu.a0, {BoltSetUp, BoltRoutine2, ReleaseA, ReleaseA});
}
