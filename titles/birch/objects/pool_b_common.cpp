// What pool B's types share: the standard steps (reset, the three release
// forms, draw, play out, knock away, burst, the on-screen test), the step
// tables of their direction steps, the animations of all of them
// (placeholder frame records of ours over the pictures of
// data/shot_sprites.h, written once into module data so that every link
// is a 32-bit address like the program's own) and the type table.
#include <initializer_list>

#include "titles/birch/data/shot_sprites.h"
#include "titles/birch/objects/pool_b.h"

namespace birch::pool_b {

namespace {

namespace sp = birch::sprites;

// ---- The animations --------------------------------------------------------------------------

// One frame: its picture, ticks, event byte (+39), attack id and whether
// its attack box is out.
struct Frame {
  // Record hands this to ShotPlaceOf, which gives the part list, tile, width and height that go
  // into the record.
  uint32_t picture;
  // On the last frame of a script only the low 8 bits are kept, because the field also carries the
  // jump flag there, so that frame can last 255 ticks at most.
  uint32_t ticks;
  uint32_t event = 0;
  uint32_t id = 0;
  bool hits = false;
};
// Held on the last frame (marked), looping with no last frame, or looping
// with its last frame marked (the types that act once a loop).
enum class End { kHold, kLoop, kLoopMarked };
// Needs at least one frame: Chain writes its link into the four bytes that only a last frame
// reserves.
struct Script {
  std::initializer_list<Frame> steps;
  End end;
};

constexpr uint32_t kShotBox = 8;  // the attack box of a shot (entry 2)

// Kept in order of Anim.
const Script kScripts[kAnimCount] = {
    /* burst */ {{{sp::kBurstA, 4, 0, 8, true}, {sp::kBurstB, 6, 0, 8, true}, {sp::kBurstB, 6, 0, 8, true}}, End::kHold},
    /* puff */ {{{sp::kPuff, 6}, {sp::kPuff, 6}}, End::kHold},
    /* lobbed flight: the event bytes are the rider's poses */
    {{{sp::kRockA, 4, 0, 0, true}, {sp::kRockB, 4, 1, 0, true}, {sp::kRockA, 4, 2, 0, true}, {sp::kRockB, 4, 3, 0, true}},
     End::kLoop},
    /* lobbed broken */ {{{sp::kRubble, 6}, {sp::kRubble, 6}}, End::kHold},
    /* lobbed landing */ {{{sp::kRubble, 8}, {sp::kPuff, 8}}, End::kHold},
    /* rider */ {{{sp::kImp, 8, 0, 0, true}}, End::kLoop},
    /* rider broken */ {{{sp::kImpBroken, 10}, {sp::kImpBroken, 10}}, End::kHold},
    /* arc A */ {{{sp::kOrbA, 3, 0, 8, true}, {sp::kOrbB, 3, 0, 8, true}}, End::kLoop},
    /* arc B */ {{{sp::kOrbBlue, 3, 0, 8, true}, {sp::kOrbB, 3, 0, 8, true}}, End::kLoop},
    /* arc B's burst */ {{{sp::kOrbBlue, 3, 0, 8, true}, {sp::kBurstA, 4, 0, 8, true}, {sp::kBurstB, 8, 0, 8, true}}, End::kHold},
    /* dagger */ {{{sp::kDagger, 60, 0, 8, true}}, End::kLoop},
    /* axe */ {{{sp::kAxeA, 3, 0, 8, true}, {sp::kAxeB, 3, 0, 8, true}}, End::kLoop},
    /* dagger spin */ {{{sp::kAxeA, 3}, {sp::kDagger, 3}}, End::kLoop},
    /* axe spin */ {{{sp::kAxeB, 3}, {sp::kAxeA, 3}}, End::kLoop},
    /* fan */ {{{sp::kStarA, 2, 0, 0, true}, {sp::kStarB, 2, 0, 0, true}}, End::kLoop},
    /* shell */ {{{sp::kOrbA, 3, 0, 8, true}, {sp::kOrbB, 3, 0, 8, true}}, End::kLoop},
    /* shard */ {{{sp::kShard, 60, 0, 0, true}}, End::kLoop},
    /* wave */ {{{sp::kWave, 4, 0, 16, true}, {sp::kWave, 4, 0, 16, true}}, End::kLoop},
    /* homing: a sound each loop */ {{{sp::kWispA, 4, 0, 8, true}, {sp::kWispB, 4, 0, 8, true}}, End::kLoopMarked},
    /* flame */
    {{{sp::kFlameA, 4, 0, 8, true}, {sp::kFlameB, 4, 0, 8, true}, {sp::kFlameA, 4, 0, 8, true}, {sp::kFlameB, 4, 0, 8, true},
      {sp::kFlameA, 4, 0, 8, true}, {sp::kFlameB, 6, 0, 8, true}},
     End::kHold},
    /* glow */ {{{sp::kGlow, 4}}, End::kLoop},
    /* eruption A */ {{{sp::kSpikeA, 3, 0, 16, true}, {sp::kSpikeB, 8, 0, 16, true}, {sp::kSpikeA, 6, 0, 16, true}}, End::kHold},
    /* eruption B */ {{{sp::kSpikeB, 3, 0, 16, true}, {sp::kSpikeA, 8, 0, 16, true}, {sp::kSpikeB, 6, 0, 16, true}}, End::kHold},
    /* pillar: a step each loop */
    {{{sp::kPillar, 6, 0, 8, true}, {sp::kSpikeB, 4, 0, 8, true}, {sp::kPillar, 6, 0, 8, true}}, End::kLoopMarked},
    /* volley */ {{{sp::kArrow, 60, 0, 8, true}}, End::kLoop},
    /* meteor */ {{{sp::kMeteor, 3, 0, 16, true}, {sp::kMeteor, 3, 0, 16, true}}, End::kLoop},
    /* impact */ {{{sp::kBurstA, 4, 0, 16, true}, {sp::kBurstB, 8, 0, 16, true}}, End::kHold},
    /* crate */ {{{sp::kCrate, 60, 0, 8, true}}, End::kLoop},
    /* crate opened */ {{{sp::kCrateOpen, 20}, {sp::kCrateOpen, 10}}, End::kHold},
    /* carrier */ {{{sp::kCarrierA, 4, 0, 16, true}, {sp::kCarrierB, 4, 0, 16, true}}, End::kLoop},
    /* load */ {{{sp::kBomb, 60, 0, 8, true}}, End::kLoop},
    /* load broken */ {{{sp::kBombBroken, 8}, {sp::kBurstA, 6}, {sp::kBurstB, 6}}, End::kHold},
    /* drone hover */ {{{sp::kDroneA, 6, 0, 8, true}, {sp::kDroneB, 6, 0, 8, true}}, End::kLoop},
    /* drone dive */ {{{sp::kDroneDive, 60, 0, 16, true}}, End::kLoop},
    /* weight resting */ {{{sp::kWeight, 60, 0, 8, true}}, End::kLoop},
    /* weight dropping */ {{{sp::kWeight, 60, 0, 16, true}}, End::kLoop},
    /* landing item */ {{{sp::kSack, 60}}, End::kLoop},
};

// The frame records, packed one script after another, and the tables of their addresses. The 37
// scripts have 75 frames and take 75 * 16 + 37 * 4 = 1348 of the 4096 bytes. Record relies on
// there being room, so count again when adding frames.
struct Anims {
  std::array<uint8_t, 0x1000> area{};
  uint32_t used = 0;
  std::array<uint32_t, kAnimCount> first{};
  std::array<uint32_t, 11> rider{};
  std::array<uint32_t, 2> weapons{}, spins{};
};

// Low byte first, written bytewise so that the host's own byte order does not matter.
void Put16(Anims& a, uint32_t at, uint32_t v) {
  a.area[at] = uint8_t(v);
  a.area[at + 1] = uint8_t(v >> 8);
}

// Appends one 16-byte record, plus 4 bytes for a link when the frame jumps, and returns the
// record's address. The link bytes are only reserved here; Chain fills them in once it knows the
// target.
uint32_t Record(Anims& a, const Frame& s, bool marked, bool jumps) {
  const uint32_t at = a.used;
  const sp::ShotPlace place = sp::ShotPlaceOf(s.picture);
  Put16(a, at, 4 * place.part_list);
  Put16(a, at + 2, 0);
  Put16(a, at + 4, s.hits ? kShotBox : 0);
  // The mark is the bit that PlayOut and the once-a-loop steps test in kFrameB38.
  a.area[at + 6] = uint8_t(marked ? 0x80 : 0);
  a.area[at + 7] = uint8_t(s.event);
  a.area[at + 8] = uint8_t(s.id);
  a.area[at + 9] = 1;
  // Width and height are stored less one in four bits each, so both must be 1 to 16. A picture 2
  // wide and 3 high adds 0x2100 to the palette.
  Put16(a, at + 10, sp::kShotPalette | uint32_t(place.w - 1) << 8 | uint32_t(place.h - 1) << 12);
  // Bit 15 says that a link follows this record instead of another frame.
  Put16(a, at + 12, jumps ? (0x8000 | (s.ticks & 0xFF)) : s.ticks);
  Put16(a, at + 14, place.tile);
  a.used = at + 16 + (jumps ? 4 : 0);
  return Addr(a.area.data()) + at;
}

// Writes a script's frames in a row and closes it with a link. Three frames starting at offset 0
// lie at 0, 16 and 32, the link at 48, and the next script starts at 52.
uint32_t Chain(Anims& a, const Script& script) {
  const uint32_t first = Addr(a.area.data()) + a.used;
  uint32_t last = 0;
  size_t i = 0;
  for (const Frame& s : script.steps) {
    const bool end = ++i == script.steps.size();
    last = Record(a, s, end && script.end != End::kLoop, end);
  }
  // A held script links its last frame to itself, the other two kinds link back to the first
  // frame.
  const uint32_t jump = script.end == End::kHold ? last : first;
  Put16(a, a.used - 4, jump & 0xFFFF);
  Put16(a, a.used - 2, jump >> 16);
  return first;
}

// Chains the scripts in index order, so first[k] belongs to the Anim of value k. The smaller
// tables copy addresses out of first and so have to be filled after the loop.
Anims Build() {
  Anims a;
  for (uint32_t k = 0; k < kAnimCount; ++k) a.first[k] = Chain(a, kScripts[k]);
  // The rider's poses by its shot's frame event byte; 7-10 the broken one.
  for (uint32_t k = 0; k < 11; ++k) a.rider[k] = a.first[k < 7 ? kAnimRider : kAnimRiderBroken];
  // Entry 0 is the dagger and entry 1 the axe in both tables, since the weapon's kVariant indexes
  // either one.
  a.weapons = {a.first[kAnimDagger], a.first[kAnimAxe]};
  a.spins = {a.first[kAnimDaggerSpin], a.first[kAnimAxeSpin]};
  return a;
}

const Anims kAnims = Build();

// The walk table's directions at another speed.
std::array<StepEntry, 32> Scaled(int32_t num, int32_t den) {
  // Multiplies before dividing, so that halving loses only the last bit, and rounds toward zero: 5
  // becomes 2 and -5 becomes -2. The results must still fit 16 signed bits.
  std::array<StepEntry, 32> t{};
  for (uint32_t k = 0; k < 32; ++k)
    t[k] = {int16_t(BirchWalkStepTable[k].x * num / den), int16_t(BirchWalkStepTable[k].z * num / den)};
  return t;
}

}  // namespace

// Half, four times and eight times the walk table's steps. All keep its 32 directions, so a
// direction number means the same in each.
const std::array<StepEntry, 32> BirchStepTable1 = Scaled(1, 2);
const std::array<StepEntry, 32> BirchStepTable8 = Scaled(4, 1);
const std::array<StepEntry, 32> BirchStepTable16 = Scaled(8, 1);

uint32_t AnimRecord(Anim a) { return kAnims.first[a]; }
uint32_t RiderTable() { return Addr(kAnims.rider.data()); }
uint32_t WeaponTable() { return Addr(kAnims.weapons.data()); }
uint32_t SpinTable() { return Addr(kAnims.spins.data()); }

// The routines called here take their arguments in the cpu registers: the object in a0, the
// animation's address in a4. On return a0 may no longer be o, so callers set it again before the
// next such call.
void Start(uint32_t o, Anim a) {
  cpu.a0 = o;
  cpu.a4 = kAnims.first[a];
  birch_anim_restart();
}

void Select(uint32_t o, uint32_t table, uint32_t entry) {
  cpu.a0 = o;
  cpu.a4 = table;
  cpu.d0 = entry;
  birch_anim_select();
}

// ---- The standard steps ----------------------------------------------------------------------

uint32_t A5() { return BirchA5(); }
// Objects refer to each other by 16-bit handles; this turns the one stored in a field back into an
// address.
uint32_t At(uint32_t o, uint32_t field) { return BirchHandleAddr(rd16(o + field)); }
uint32_t ScrollX() { return rd16(A5() + kCameraX); }
uint32_t Player(uint32_t index) { return A5() + kPlayers + index * kPlayerBytes; }
bool InPlay(uint32_t player) { return (rd8(Player(player) + kStatus) & 1) != 0; }

// 255 against 0 leaves the last and the new attack id unequal. ArcBurst also calls this in
// mid-life, so that the burst does not inherit the hit of the flight.
void Reset(uint32_t o) {
  wr8(o + kAttackIdLast, 255);
  for (uint32_t f : {kAttackIdNew, kHitGiven, kHitTaken, kInReaction}) wr8(o + f, 0);
}

// All forms clear the status and the routine. A also clears both reaction bytes and the extra
// draw, B the reaction bytes only, C neither. The record goes back to its pool here, so a step
// must return without touching it again.
void Free(uint32_t o, Release form) {
  wr8(o + kStatus, 0);
  wr32(o + kRoutine, 0);
  if (form != Release::kC) {
    wr8(o + kReaction, 0);
    wr8(o + kInReaction, 0);
  }
  if (form == Release::kA) wr8(o + kExtraDraw, 0);
  cpu.a0 = o;
  birch_obj_free_b();
}

void Draw(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw_list1();
}

void Tick(uint32_t o) {
  cpu.a0 = o;
  birch_anim_tick();
}

void TickDraw(uint32_t o) {
  Tick(o);
  Draw(o);
}

// Ends the object on the last tick of a marked frame, and returns true when it is gone. The test
// comes before the tick, so the object is not drawn in that step. A kLoop script has no mark and
// would never end here.
bool PlayOut(uint32_t o, Release form) {
  if ((rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1) {
    Free(o, form);
    return true;
  }
  TickDraw(o);
  return false;
}

// The byte counts in twos: 0 picks the first step, 2 the second, 6 the fourth. A value beyond the
// table does nothing. The entry is read before the step runs, so a change the step makes to the
// byte takes effect at the next call.
void Dispatch(uint32_t o, std::initializer_list<Step> table, uint32_t byte) {
  const uint32_t entry = rd8(o + byte) / 2;
  if (entry < table.size()) table.begin()[entry](o);
}
// Holds a place in a table, so that the entries after it keep their numbers.
void Nothing(uint32_t) {}
void ReleaseA(uint32_t o) { Free(o, Release::kA); }
void ReleaseB(uint32_t o) { Free(o, Release::kB); }
void ReleaseC(uint32_t o) { Free(o, Release::kC); }
void PlayOutA(uint32_t o) { PlayOut(o, Release::kA); }
void PlayOutB(uint32_t o) { PlayOut(o, Release::kB); }
void PlayOutC(uint32_t o) { PlayOut(o, Release::kC); }

// The common set-up. Moving kRoutine to 2 first makes it run once, as the next Dispatch takes the
// second entry. Callers that want another status or routine must write it afterwards.
void Begin(uint32_t o, uint32_t status, uint32_t extra_draw, uint32_t vitality) {
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, status);
  wr8(o + kVisible, 1);
  Reset(o);
  wr8(o + kExtraDraw, extra_draw);
  Vitality(o, vitality);
}

void Sound(uint32_t code) {
  cpu.d0 = code;
  birch_sound_request();
}

void KnockAwaySpeeds(uint32_t o) {
  Sound(59);
  SetLong(o, kVy, Fix(2.5));
  // This is -0.28125 in 16.16 fixed point, taken off a rising speed of 2.5.
  wr32(o + kGravity, 0xFFFFB800);
  // Facing 0x20 is left, so the object is thrown back against the way it faces.
  SetLong(o, kVx, rd8(o + kFacing) == 0x20 ? Fix(2.0) : Fix(-2.0));
}

void KnockAway(uint32_t o) {
  KnockAwaySpeeds(o);
  wr8(o + kStatus, 3);
}

void Burst(uint32_t o) {
  Sound(64);
  Start(o, kAnimBurst);
}

// One unsigned 16-bit compare covers both edges. With margin 24 and width 432, screen positions
// -24 to 407 pass; -25 gives -1, which wraps to 65535 and fails.
bool OnScreen(uint32_t o, uint32_t margin, uint32_t width) {
  return uint16_t(rd16(o + kXi) + margin - ScrollX()) < width;
}

// The three start equal. ArcFlight relies on kVitalityShown staying nonzero until it has dealt
// with the blow.
void Vitality(uint32_t o, uint32_t v) {
  wr16(o + kVitalityMax, v);
  wr16(o + kVitality, v);
  wr16(o + kVitalityShown, v);
}

// False means that the fall is over, which callers take as having landed.
bool Fall(uint32_t o) {
  cpu.a0 = o;
  birch_obj_move_fall();
  return cpu.d0 != 0;
}

// Takes the address of the byte, not the object. True comes on the step that reaches 0: a count of
// 3 gives it on the third call, while a count of 0 wraps to 255 and needs 256 calls.
bool CountDown(uint32_t at) {
  const uint32_t v = (rd8(at) - 1) & 0xFF;
  wr8(at, v);
  return v == 0;
}

// Without `handle` the old kTarget stays, even though the player number changes.
void TargetNearest(uint32_t o, bool handle) {
  cpu.a0 = o;
  birch_pick_nearest_player();
  wr8(o + kPlayerRef, cpu.d0);
  wr8(o + kTargetIndex, cpu.d0);
  if (handle) wr16(o + kTarget, BirchHandleOf(cpu.a6));
  cpu.a0 = o;
}

uint32_t DirectionTo(uint32_t o, uint32_t x, uint32_t z) {
  cpu.a0 = o;
  cpu.d0 = x;
  cpu.d1 = z;
  birch_angle_to_point();
  // Adding half a step rounds the 256-part angle to the nearest of 32 directions: 3 gives 0, 4
  // gives 1, and 252 wraps round to 0.
  return ((cpu.d6 + 4) & 0xFF) / 8;
}

// Returns 0 when no record is to be had, which callers must check. The caller's a0 is kept across
// the call.
uint32_t TakeB(uint32_t type, uint32_t status) {
  const uint32_t a0 = cpu.a0;
  birch_obj_alloc_b();
  cpu.a0 = a0;
  if (cpu.d0 != 0) return 0;
  const uint32_t r = cpu.a1;
  wr8(r + kType, type);
  wr8(r + kStatus, status);
  return r;
}

// As TakeB, but the new object starts at o's place and facing. It leaves a0 at o, so a caller that
// passes another object has to restore its own.
uint32_t TakeC(uint32_t o, uint32_t type) {
  birch_obj_alloc_c();
  cpu.a0 = o;
  if (cpu.d0 != 0) return 0;
  const uint32_t r = cpu.a1;
  wr8(r + kType, type);
  wr8(r + kStatus, 3);
  wr8(r + kFacing, rd8(o + kFacing));
  // Only the whole-pixel words are copied, not the fractions.
  for (uint32_t f : {kXi, kYi, kZi}) wr16(r + f, rd16(o + f));
  return r;
}

// A trail is decoration: with no record to be had it is simply skipped.
void Trail(uint32_t o, uint32_t subvariant, uint32_t frame, uint32_t time) {
  const uint32_t r = TakeC(o, 39);
  if (r == 0) return;
  wr8(r + kSubvariant, subvariant);
  wr32(r + kWork80, frame);
  wr8(r + kTimer, time);
}

// Unsigned addition wraps, so a negative speed subtracts correctly, and the fraction is carried
// along.
void AddVy(uint32_t o) { wr32(o + kY, rd32(o + kY) + rd32(o + kVy)); }
void AddVx(uint32_t o) { wr32(o + kX, rd32(o + kX) + rd32(o + kVx)); }
void SetLong(uint32_t o, uint32_t field, int32_t v) { wr32(o + field, uint32_t(v)); }

}  // namespace birch::pool_b

// Indexed by the type number, so the order is fixed: TakeB(9, ...) has to find the shard in the
// tenth place.
const std::array<Routine, 22> BirchPoolBTypes = {
    birch_pb_lobbed_shot,    birch_pb_arc_shot,    birch_pb_flame_row,    birch_pb_thrown_weapon,
    birch_pb_crate,          birch_pb_fan_shot,    birch_pb_burst_ring,   birch_pb_volley,
    birch_pb_cluster_shell,  birch_pb_shard,       birch_pb_wave_shot,    birch_pb_eruption_ring,
    birch_pb_marching_pillar, birch_pb_carrier,    birch_pb_homing_shot,  birch_pb_drone,
    birch_pb_dropped_load,   birch_pb_drop_weight, birch_pb_meteor,       birch_pb_landing_item,
    birch_pb_falling_bolt,   birch_pb_eruption_circle,
};
