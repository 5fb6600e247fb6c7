// The characters', riders' and mounts' animations and the weapon sets
// (placeholder data of ours): frame records written once, before the
// program runs, into a fixed area of module data, so that every link
// between them is a 32-bit address like the program's own.
#include "titles/birch/players/char_anims.h"

#include <array>
#include <initializer_list>

#include "titles/birch/birch.h"
#include "titles/birch/data/char_sprites.h"
#include "titles/birch/objects/frame_records.h"
#include "titles/birch/players/character.h"

namespace {

using namespace birch;
using namespace birch::pl;
namespace sp = birch::sprites;

// One frame of a script: its picture, ticks, tag, attack id, frame index
// (255: the picture's number) and whether its attack box is out.
struct Step {
  uint32_t pose;
  uint32_t ticks;
  uint32_t tag;
  uint32_t id;
  uint32_t index = 255;
  bool hits = false;
};
// How an animation goes on after its last frame: it stays there, starts
// again, or runs into another animation.
enum class End { kHold, kLoop };
struct Script {
  std::initializer_list<Step> steps;
  End end;
};

constexpr uint32_t kBody = 4, kAttack = 4;  // entries of the box tables

// Kept in order of chr::Anim. A frame whose attack box is out takes the
// frame index 16 + its picture, so that the weapon's frame of that index
// carries the weapon's attack box.
const Script kCharScripts[chr::kAnimCount] = {
    /* stand (the walk-in's end and the special event wait for its frame of
       tag 1, which is not its last) */
    {{{sp::kStand, 40, 0, kCodeStand}, {sp::kStand, 20, 1, kCodeStand}, {sp::kStand, 1, 0, kCodeStand}}, End::kLoop},
    /* demo stand */ {{{sp::kGuard, 60, 0, kCodeStand}}, End::kLoop},
    /* walk */ {{{sp::kWalkA, 8, 0, kCodeWalk}, {sp::kStand, 4, 0, kCodeWalk}, {sp::kWalkB, 8, 0, kCodeWalk},
                 {sp::kStand, 4, 0, kCodeWalk}}, End::kLoop},
    /* turn */ {{{sp::kBack, 6, 0, kCodeTurn}, {sp::kStand, 4, 0, kCodeTurn}}, End::kHold},
    /* fall */ {{{sp::kJump, 60, 0, 22}}, End::kHold},
    /* drop landing */ {{{sp::kCrouch, 6, 0, 22}, {sp::kCrouch, 4, 1, 22}, {sp::kStand, 8, 2, 22}}, End::kHold},
    /* attack 1 */ {{{sp::kWindUp, 4, 0, 0}, {sp::kStrike, 6, 1, 0, 255, true}, {sp::kStand, 8, 2, 0}}, End::kHold},
    /* attack 2 */ {{{sp::kBack, 3, 0, 1}, {sp::kThrust, 6, 1, 1, 255, true}, {sp::kStand, 8, 2, 1}}, End::kHold},
    /* attack 3 */ {{{sp::kWindUp, 4, 0, 2}, {sp::kStrike, 7, 1, 2, 255, true}, {sp::kStand, 8, 2, 2}}, End::kHold},
    /* finisher */ {{{sp::kWindUp, 6, 0, 3}, {sp::kThrust, 10, 1, 3, 255, true}, {sp::kCrouch, 10, 2, 3}}, End::kHold},
    /* forward */ {{{sp::kCrouch, 4, 0, 4}, {sp::kThrust, 10, 1, 4, 255, true}, {sp::kStand, 8, 2, 4}}, End::kHold},
    /* turn attack */ {{{sp::kBack, 4, 0, 5}, {sp::kStrike, 8, 1, 5, 255, true}, {sp::kStand, 8, 2, 5}}, End::kHold},
    /* guard */ {{{sp::kGuard, 4, 0, 14}, {sp::kGuard, 60, 2, 14}}, End::kHold},
    /* guard recovery */ {{{sp::kCrouch, 80, 2, 14}}, End::kHold},
    /* rising */ {{{sp::kCrouch, 4, 0, 35}, {sp::kCheer, 8, 1, 35, 255, true}, {sp::kJump, 4, 2, 35}}, End::kHold},
    /* hop */ {{{sp::kJump, 6, 0, 8}, {sp::kStrike, 30, 1, 8, 255, true}}, End::kHold},
    /* hop bounce */ {{{sp::kJump, 30, 2, 8}}, End::kHold},
    /* sprint */ {{{sp::kWalkA, 4, 0, 9}, {sp::kWalkB, 4, 0, 9}}, End::kLoop},
    /* sprint attack */ {{{sp::kThrust, 6, 1, 9, 255, true}, {sp::kStrike, 10, 1, 9, 255, true}, {sp::kStand, 6, 2, 9}},
                         End::kHold},
    /* special */ {{{sp::kCheer, 6, 0, kCodeSpecial}, {sp::kStrike, 6, 1, kCodeSpecial, 255, true},
                    {sp::kBack, 6, 1, kCodeSpecial, 255, true}, {sp::kThrust, 6, 1, kCodeSpecial, 255, true},
                    {sp::kStand, 8, 2, kCodeSpecial}}, End::kHold},
    /* jump */ {{{sp::kCrouch, 3, 0, 22}, {sp::kJump, 60, 0, 22}}, End::kHold},
    /* jump attack */ {{{sp::kStrike, 8, 0, 6, 255, true}, {sp::kThrust, 60, 2, 6, 255, true}},
                                                        End::kHold},
    /* jump landing */ {{{sp::kCrouch, 6, 2, 22}}, End::kHold},
    /* landing attack */ {{{sp::kCrouch, 3, 0, 10}, {sp::kStrike, 8, 1, 10, 255, true}, {sp::kStand, 6, 2, 10}}, End::kHold},
    /* back jump */ {{{sp::kJump, 60, 0, 22}}, End::kHold},
    /* back landing */ {{{sp::kCrouch, 8, 2, 22}}, End::kHold},
    /* back step */ {{{sp::kBack, 12, 0, 22}, {sp::kStand, 60, 2, 22}}, End::kHold},
    /* stagger A */ {{{sp::kHurt, 10, 0, 16}, {sp::kStand, 4, 2, 16}}, End::kHold},
    /* stagger B */ {{{sp::kHurt, 16, 0, 16}, {sp::kBack, 4, 2, 16}}, End::kHold},
    /* knock-back */ {{{sp::kHurt, 60, 0, 17}}, End::kHold},
    /* knock-down */ {{{sp::kHurt, 4, 0, 17}, {sp::kJump, 60, 0, 17}}, End::kHold},
    /* bounce */ {{{sp::kLie, 60, 0, 18}}, End::kHold},
    /* lying */ {{{sp::kLie, 60, 0, 18}}, End::kHold},
    /* get-up */ {{{sp::kCrouch, 8, 1, 18}, {sp::kStand, 6, 2, 18}}, End::kHold},
    /* guard impact */ {{{sp::kGuard, 7, 0, 14}, {sp::kGuard, 60, 2, 14}}, End::kHold},
    /* mount jump */ {{{sp::kCrouch, 4, 0, 22}, {sp::kJump, 60, 0, 22}}, End::kHold},
    /* knock-out */ {{{sp::kHurt, 6, 0, 19}, {sp::kJump, 60, 0, 19}}, End::kHold},
    /* knock-out bounce */ {{{sp::kLie, 60, 0, 19}}, End::kHold},
    /* knock-out lying */ {{{sp::kLie, 40, 0, 19}, {sp::kLie, 20, 0, 19}}, End::kHold},
    /* pose */ {{{sp::kCrouch, 8, 0, 20}, {sp::kCheer, 20, 1, 20}, {sp::kCheer, 16, 2, 20}}, End::kHold},
    /* pose 2 */ {{{sp::kCheer, 10, 0, 20}, {sp::kStand, 10, 2, 20}}, End::kHold},
    /* victory */ {{{sp::kCheer, 30, 0, 21}, {sp::kStrike, 30, 2, 21}}, End::kHold},
    /* held */ {{{sp::kHurt, 60, 0, 19}}, End::kLoop},
    /* stance 2 */ {{{sp::kCheer, 60, 0, kCodeStand}}, End::kLoop},
};

// The first character's jump attack is of its own form (id 7).
const Script kJumpAttackFirst = {{{sp::kStrike, 8, 0, 7, 255, true}, {sp::kThrust, 60, 2, 7, 255, true}}, End::kHold};

// Kept in order of RiderAnim; the frame indices are those the remaps read.
const Script kRiderScripts[kRiderAnims] = {
    /* stand */ {{{sp::kRide, 60, 0, kCodeRideStand, 23}}, End::kLoop},
    /* forward */ {{{sp::kRide, 8, 0, kCodeGait1, 24}, {sp::kRideStrike, 8, 0, kCodeGait1, 24}}, End::kLoop},
    /* backward */ {{{sp::kRide, 10, 0, kCodeGait2, 25}}, End::kLoop},
    /* leap */ {{{sp::kRide, 8, 0, 1, 26}, {sp::kRide, 60, 0, 1, 26}}, End::kHold},
    /* landing */ {{{sp::kRide, 9, 0, kCodeRideStand, 27}}, End::kHold},
    /* attack 1 */ {{{sp::kRide, 4, 0, 0, 23}, {sp::kRideStrike, 8, 1, 0, 35, true}, {sp::kRide, 6, 2, 0, 23}}, End::kHold},
    /* attack 2 */ {{{sp::kRide, 3, 0, 2, 23}, {sp::kRideStrike, 8, 1, 2, 36, true}, {sp::kRide, 6, 2, 2, 23}}, End::kHold},
    /* forward start */ {{{sp::kRide, 4, 0, kCodeRideForwardStart, 38}, {sp::kRide, 12, 1, kCodeRideForwardStart, 38},
                         {sp::kRide, 8, 2, kCodeRideForwardStart, 38}}, End::kHold},
    /* forward A */ {{{sp::kRideStrike, 12, 1, 3, 39, true}, {sp::kRide, 6, 2, 3, 23}}, End::kHold},
    /* forward B */ {{{sp::kRideStrike, 16, 1, 4, 40, true}, {sp::kRide, 6, 2, 4, 23}}, End::kHold},
    /* close */ {{{sp::kRide, 12, 2, kCodeRideStand, 41}}, End::kHold},
    /* turn */ {{{sp::kRide, 10, 0, kCodeRideStand, 30}}, End::kHold},
    /* level 1 */ {{{sp::kRide, 60, 0, kCodeRideStand, 31}}, End::kHold},
    /* level 2 */ {{{sp::kRideStrike, 60, 0, kCodeRideStand, 33}}, End::kHold},
};

// Kept in order of MountAnim.
const Script kMountScripts[kMountAnims] = {
    /* stand */ {{{sp::kMountStand, 60, 0, 30}}, End::kLoop},
    /* walk forward */ {{{sp::kMountStepA, 8, 0, 32}, {sp::kMountStepB, 8, 0, 32}}, End::kLoop},
    /* walk backward */ {{{sp::kMountStepB, 10, 0, 32}, {sp::kMountStepA, 10, 0, 32}}, End::kLoop},
    /* turn */ {{{sp::kMountStand, 4, 0, 30}, {sp::kMountStepA, 6, 0, 30}}, End::kHold},
    /* rear */ {{{sp::kMountRear, 16, 0, 30}, {sp::kMountRear, 12, 0, 30}}, End::kHold},
    /* rear with cry */ {{{sp::kMountRear, 20, 0, 30}, {sp::kMountRear, 16, 0, 30}}, End::kHold},
    /* rear end */ {{{sp::kMountStepA, 8, 0, 30}, {sp::kMountStand, 8, 0, 30}}, End::kHold},
    /* strike */ {{{sp::kMountRear, 6, 0, kCodeMountBlow, 255, true}, {sp::kMountRear, 30, 0, kCodeMountBlow, 255, true}},
                  End::kHold},
    /* leap */ {{{sp::kMountStepB, 4, 0, 30}, {sp::kMountLeap, 60, 0, 30}}, End::kHold},
    /* landing */ {{{sp::kMountStepA, 9, 0, 30}}, End::kHold},
    /* run */ {{{sp::kMountStepA, 4, 0, kCodeMountRun}, {sp::kMountLeap, 4, 0, kCodeMountRun},
                {sp::kMountStepB, 4, 0, kCodeMountRun}}, End::kLoop},
};

uint16_t BlockAttribute(uint32_t w, uint32_t h) { return uint16_t((w - 1) << 8 | (h - 1) << 12); }

// The area the records lie in, and the tables that link them.
struct Anims {
  frames::FrameArea<0x6000> area;
  std::array<std::array<std::array<uint32_t, 5>, chr::kAnimCount>, 3> chars{};
  std::array<std::array<std::array<uint32_t, 5>, kRiderAnims>, 3> riders{};
  std::array<std::array<std::array<uint32_t, 5>, 5>, 3> stun{};
  std::array<std::array<uint32_t, kMountAnims>, 2> mounts{};
  // The weapon sets of each character, by the owner's frame index: on foot,
  // riding, and riding in a reaction. The first two heroes' weapons are in
  // their pictures: their frames show nothing and carry only the attack
  // box of a blow; the third hero's show its bird.
  std::array<std::array<std::array<uint32_t, kFrameIndices>, 3>, 3> weapons{};
  uint32_t special_fx = 0;
  std::array<std::array<uint32_t, 3>, 4> flashes{};
};

// One frame record: its address.
uint32_t Record(Anims& a, uint32_t part_list, uint32_t tile, uint16_t attribute, const Step& s, bool last) {
  return a.area.Record({.part_list = part_list,
                        .body_box = kBody,
                        .attack_box = s.hits ? kAttack : 0,
                        .tag = s.tag,
                        .index = s.index,
                        .id = s.id,
                        .attribute = attribute,
                        .ticks = s.ticks,
                        .piece = tile != 0,
                        .tile = tile},
                       last);
}

// An animation: its frames one after the other, the last one's jump to
// itself or to the first.
template <typename TileOf>
uint32_t Chain(Anims& a, const Script& script, uint32_t part_list, uint16_t attribute, TileOf tile_of) {
  const uint32_t first = a.area.Here();
  uint32_t last_record = 0;
  size_t i = 0;
  // A held animation whose last step carries a tag ends on a frame of its
  // own after it (tag 0, held 8 ticks), so that the tag's frame ends like
  // any other and the last frame is told by bit 7 alone.
  const Step& final_step = *(script.steps.end() - 1);
  const bool extra = script.end == End::kHold && final_step.tag != 0;
  for (const Step& step : script.steps) {
    Step s = step;
    if (s.index == 255) s.index = s.hits ? 16 + s.pose : s.pose;
    const bool last = ++i == script.steps.size() && !extra;
    last_record = Record(a, part_list, tile_of(s.pose), attribute, s, last);
  }
  if (extra) {
    Step s = final_step;
    if (s.index == 255) s.index = s.pose;
    s.tag = 0;
    s.ticks = 8;
    s.hits = false;
    last_record = Record(a, part_list, tile_of(s.pose), attribute, s, true);
  }
  a.area.Jump(script.end == End::kLoop ? first : last_record);
  return first;
}

// The frame indices of a blow: on foot 16 + the picture, riding those of
// the riders' strikes.
bool Blow(uint32_t set, uint32_t index) {
  if (set == 0) return index >= 16 && index < 16 + sp::kCharPoses;
  return set == 1 && (index == 35 || index == 36 || index == 39 || index == 40);
}

Anims Build() {
  Anims a;
  const uint16_t figure = BlockAttribute(3, 4), mount = BlockAttribute(4, 3), bird = BlockAttribute(2, 1);
  for (uint32_t c = 0; c < 3; ++c) {
    auto tile = [c](uint32_t pose) { return uint32_t(sp::CharTile(c, pose)); };
    // Every look shows the same frames (the looks differ in their colours).
    for (uint32_t r = 0; r < chr::kAnimCount; ++r) {
      const Script& script = r == chr::kAnimJumpAttack && c == 0 ? kJumpAttackFirst : kCharScripts[r];
      a.chars[c][r].fill(Chain(a, script, sp::kPartListFigure, figure, tile));
    }
    for (uint32_t r = 0; r < kRiderAnims; ++r) a.riders[c][r].fill(Chain(a, kRiderScripts[r], sp::kPartListRider, figure, tile));
    for (uint32_t k = 0; k < 5; ++k) {
      const Script stun = {{{k % 2 == 0 ? sp::kRide : sp::kRideStrike, 1, 0, 0, 23 + k}}, End::kHold};
      a.stun[c][k].fill(Chain(a, stun, sp::kPartListRider, figure, tile));
    }
    // The weapon's frames: at rest and striking (two wing beats of the bird).
    uint32_t rest[2], blow[2];
    for (uint32_t beat = 0; beat < 2; ++beat) {
      const uint32_t t = c == 2 ? sp::CompanionTile(beat) : 0;
      auto one = [t](uint32_t) { return t; };
      rest[beat] = Chain(a, {{{0, 1, 0, 0, 0}}, End::kHold}, sp::kPartListCompanion, t != 0 ? bird : 0, one);
      blow[beat] = Chain(a, {{{0, 1, 0, 0, 0, true}}, End::kHold}, sp::kPartListCompanion, t != 0 ? bird : 0, one);
    }
    for (uint32_t set = 0; set < 3; ++set)
      for (uint32_t i = 0; i < kFrameIndices; ++i) {
        const uint32_t beat = set == 0 ? (i / 2) & 1 : set == 2 ? 1 : 0;
        a.weapons[c][set][i] = Blow(set, i) ? blow[beat] : rest[beat];
      }
  }
  for (uint32_t s = 0; s < 2; ++s)
    for (uint32_t r = 0; r < kMountAnims; ++r)
      a.mounts[s][r] = Chain(a, kMountScripts[r], sp::kPartListMount, mount,
                             [s](uint32_t pose) { return uint32_t(sp::MountTile(s, pose)); });
  // The special attack's ground effect: sparks before the player (tag 1)
  // and behind (tag 0).
  const uint16_t spark = BlockAttribute(1, 1);
  auto spark_tile = [](uint32_t) { return 0x0606u; };
  a.special_fx = Chain(a, {{{0, 4, 1, 0}, {0, 4, 0, 0}, {0, 4, 1, 0}, {0, 4, 0, 0}, {0, 4, 1, 0}, {0, 4, 0, 0}}, End::kHold},
                       4, spark, spark_tile);
  // The level-up flashes: no picture; tag 1 blanks a palette when its frame
  // ends, tag 2 gives it back, three times.
  for (uint32_t f = 0; f < 4; ++f) {
    const uint32_t first =
        Chain(a, {{{0, 2, 0, 0}, {0, 4, 1, 0}, {0, 4, 2, 0}, {0, 4, 1, 0}, {0, 4, 2, 0}, {0, 4, 1, 0}, {0, 4, 2, 0}, {0, 1, 0, 0}},
                  End::kHold},
              0, 0, [](uint32_t) { return 0u; });
    a.flashes[f].fill(first);
  }
  return a;
}

const Anims kAnims = Build();

uint32_t Link(const std::array<uint32_t, 5>& table) { return Addr(table.data()); }

chr::AnimTables CharTables(uint32_t c) {
  chr::AnimTables t{};
  for (uint32_t r = 0; r < chr::kAnimCount; ++r) t[r] = Link(kAnims.chars[c][r]);
  return t;
}

}  // namespace

// The companion's frame (a byte offset into its owner's third table) by the
// owner's frame index, riding in a reaction.
const uint8_t BirchCompanionRemap[52] = {
    0, 0, 0,  0,  0,  0,  0,  0, 0, 0,  0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0, 4, 8, 8, 8, 8,
    0, 0, 0,  0,  16, 12, 0,  4, 8, 12, 16, 0,  4,  8,  12, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

chr::AnimTables BirchCharAnimTables[3] = {CharTables(0), CharTables(1), CharTables(2)};
// Per character and power class: the three weapon sets (the classes share
// them: the weapon grows in its palette).
uint32_t BirchWeaponAnimTable[3][5][4] = {
#define BIRCH_WEAPON(c) \
  {Addr(kAnims.weapons[c][0].data()), Addr(kAnims.weapons[c][1].data()), Addr(kAnims.weapons[c][2].data()), 0}
#define BIRCH_CLASSES(c) {BIRCH_WEAPON(c), BIRCH_WEAPON(c), BIRCH_WEAPON(c), BIRCH_WEAPON(c), BIRCH_WEAPON(c)}
    BIRCH_CLASSES(0), BIRCH_CLASSES(1), BIRCH_CLASSES(2),
#undef BIRCH_CLASSES
#undef BIRCH_WEAPON
};
uint32_t BirchSpecialFxAnim = kAnims.special_fx;
uint32_t BirchFlashAnimTable[4] = {Addr(kAnims.flashes[0].data()), Addr(kAnims.flashes[1].data()),
                                   Addr(kAnims.flashes[2].data()), Addr(kAnims.flashes[3].data())};

uint32_t BirchCharAnimTable(uint32_t character, uint32_t role) {
  return Link(kAnims.chars[character % 3][role < chr::kAnimCount ? role : 0]);
}
uint32_t BirchRiderAnimTable(uint32_t character, uint32_t role) {
  return Link(kAnims.riders[character % 3][role < kRiderAnims ? role : 0]);
}
uint32_t BirchRiderStunTable(uint32_t character, uint32_t entry) { return Link(kAnims.stun[character % 3][entry % 5]); }
uint32_t BirchMountAnim(uint32_t species, uint32_t role) {
  return kAnims.mounts[species & 1][role < kMountAnims ? role : 0];
}
uint32_t BirchCompanionTable(uint32_t which) { return Addr(kAnims.weapons[2][which % 3].data()); }
