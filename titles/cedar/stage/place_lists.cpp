// The placement's lists (placement.h), ours: the twelve stage sections'
// placement and trigger lists and the title scenes' own. A stage's entries
// are written by x and cut into groups of 384 pixels, with a trigger at
// the start of each group but the first: so a group comes out once the
// player has passed the start of the group before it, well ahead of the
// view, and its objects wait in their pool until they come into view.
#include <array>
#include <cstddef>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/stage/placement.h"

namespace {

// Kinds: pool A, C, D with a type byte, E (8, pool D with a type table's
// routine, none of ours takes).
constexpr uint16_t kA = 0, kC = 4, kDTyped = 12, kE = 16;
constexpr uint16_t kMore = 0, kEnd = 2, kNoEntries = 0xffff, kNoTrigger = 0xffff;
constexpr int kGroupWidth = 384;
constexpr uint8_t kFacing = 96, kSize = 4, kBig = 15, kTall = 17;
constexpr int16_t kGround = 40;

// One entry: kind, x, y, subtype, flag bits, size class, type index.
struct Entry {
  uint16_t kind;
  int16_t x, y;
  uint8_t sub, flags, size, type;
};

template <size_t N>
constexpr int GroupCount(const Entry (&e)[N]) {
  int16_t last = 0;
  for (const Entry& x : e) last = x.x > last ? x.x : last;
  return last / kGroupWidth + 1;
}

// The list: for each group its count word (entries less one, or -1 for an
// empty one), its entries of five words in order of x, and its end word
// (0: another group follows; 2: the list ends).
template <int G, size_t N>
constexpr std::array<uint16_t, 2 * G + 5 * N> List(const Entry (&in)[N]) {
  std::array<Entry, N> e{};
  for (size_t k = 0; k < N; ++k) {
    size_t at = k;
    for (; at > 0 && e[at - 1].x > in[k].x; --at) e[at] = e[at - 1];
    e[at] = in[k];
  }
  std::array<uint16_t, 2 * G + 5 * N> w{};
  size_t at = 0, k = 0;
  for (int g = 0; g < G; ++g) {
    size_t n = 0;
    while (k + n < N && e[k + n].x / kGroupWidth == g) ++n;
    w[at++] = uint16_t(n == 0 ? kNoEntries : n - 1);
    for (size_t i = 0; i < n; ++i, ++k) {
      const Entry& x = e[k];
      w[at++] = x.kind;
      w[at++] = uint16_t(x.x);
      w[at++] = uint16_t(x.y);
      w[at++] = uint16_t(x.sub | x.flags << 8);
      w[at++] = uint16_t(x.size | x.type << 8);
    }
    w[at++] = g + 1 == G ? kEnd : kMore;
  }
  return w;
}

// The trigger list: kind 0 (x passed going right) at the start of every
// group but the first, then a negative kind word.
template <int G>
constexpr std::array<uint16_t, 2 * G> Triggers() {
  std::array<uint16_t, 2 * G> w{};
  for (int g = 1; g < G; ++g) {
    w[2 * (g - 1)] = 0;
    w[2 * (g - 1) + 1] = uint16_t(g * kGroupWidth);
  }
  w[2 * (G - 1)] = kNoTrigger;
  return w;
}

#define PLACE_LIST(name, entries)                                                  \
  constexpr int name##Groups = GroupCount(entries);                                \
  alignas(4) constexpr auto name = List<name##Groups>(entries);                    \
  alignas(4) constexpr auto name##Triggers = Triggers<name##Groups>()

// The type indexes of the walk's placeholder objects of ours in each
// stage's table (entries no family of the program holds): the item (its
// subtype the class x 16 + the kind; class 3 the stage-end banner), the
// slime, the stone (subtype k: milestone k), the sign (1: the goal's
// arch), the fan thrower (1: wide fans), the lantern's placer (in view
// at the start; the lantern stands by the first gems).
// Stage 0's sign, thrower and lantern share the stone's entry (its sign
// marked by subtype bit 7), its guardian holding their entries.
struct Walk {
  uint8_t item, slime, stone, sign, thrower, lantern, sign_mark = 0;
};
// (Stage 7's walk has no lantern: its table's entry 9 is the slime's.)
constexpr Walk kWalk0{0, 1, 2, 2, 2, 2, 0x80}, kWalk1{3, 0, 10, 8, 9, 1}, kWalk5{38, 33, 37, 28, 29, 34},
    kWalk7{14, 9, 15, 12, 8, 9};
// Stage 3's: the step stretch's objects of ours (subtype 0 the small
// pool-F objects, 1 the second rider).
constexpr uint8_t kStepOurs3 = 16;

#define ITEM(w, x, y, cls, kind) Entry{kE, x, y, uint8_t((cls) << 4 | (kind)), 0, kSize, w.item}
#define SLIME(w, x, delay) Entry{kA, x, kGround, delay, kFacing, kSize, w.slime}
#define STONE(w, x, k) Entry{kC, x, kGround, k, 0, kBig, w.stone}
#define SIGN(w, x, arch) Entry{kC, x, kGround, uint8_t((arch) | w.sign_mark), 0, kBig, w.sign}
#define THROWER(w, x, wide) Entry{kA, x, kGround, wide, 0, kBig, w.thrower}
#define LANTERN(w) Entry{kE, 0, kGround, 0, 0, kBig, w.lantern}
constexpr uint8_t kGem = 11;

// Pool D's objects run by their type byte: an item placed without a
// carrier, thrown up where it is placed to land there (subtype: its kind;
// 0-5 a mode item of the stage's list, 6 the timed item), a popped item
// (its kind), a pass trigger (its form: 0 the fade, 2 the timer) and the
// flying item, which flies from its place to the stage's target.
constexpr uint8_t kDItem = 0, kDTrigger = 2, kDFlyer = 3, kDPopped = 5;
#define DROP(x, y, kind) Entry{kDTyped, x, y, kind, 0, kSize, kDItem}
#define POPPED(x, kind) Entry{kDTyped, x, kGround, kind, 0, kSize, kDPopped}
#define TRIGGER(x, form) Entry{kDTyped, x, kGround, form, 0, kSize, kDTrigger}
#define FLYER(x, y) Entry{kDTyped, x, y, 0, 0, kSize, kDFlyer}

// The walk of stage 0 (and, by its own tables, of stages 1 and 5): its
// creatures, gems, stones and items (the mode items 0-6, the score items,
// a life, a class-2 flower) and its fan thrower; WALK_END is the
// stage-end item of ours (a banner) for the stages whose closing enemy we
// do not have and whose flying item's target our stage cannot reach.
// Stage 1's walk has no thrower: its table's entry is the ring guards'
// parent.
#define WALK(w) WALK_HEAD(w), WALK_MODES(w, 2700, 3300), THROWER(w, 2800, 0), WALK_TAIL(w)
// The walk's mode items 4 and 5 (stage 1 has them elsewhere).
#define WALK_MODES(w, x4, x5) ITEM(w, x4, 40, 0, 4), ITEM(w, x5, 40, 0, 5)
#define WALK_HEAD(w)                                                                                                  \
  LANTERN(w), ITEM(w, 300, 40, 0, 1), STONE(w, 400, 0), SLIME(w, 420, 0), ITEM(w, 620, 90, 0, kGem), ITEM(w, 648, 102, 0, kGem), \
      ITEM(w, 676, 90, 0, kGem), SLIME(w, 720, 1), ITEM(w, 900, 40, 0, 2), STONE(w, 940, 1),            \
      SLIME(w, 1120, 2), ITEM(w, 1200, 60, 0, 7), SLIME(w, 1450, 3), ITEM(w, 1500, 40, 0, 3),                        \
      ITEM(w, 1600, 100, 0, kGem), ITEM(w, 1628, 112, 0, kGem), STONE(w, 1650, 0), ITEM(w, 1656, 100, 0, kGem),      \
      ITEM(w, 1850, 40, 2, 0), STONE(w, 1940, 2), SLIME(w, 2000, 4), ITEM(w, 2100, 40, 0, 0),                        \
      ITEM(w, 2230, 90, 0, kGem), ITEM(w, 2258, 102, 0, kGem), ITEM(w, 2286, 90, 0, kGem), ITEM(w, 2400, 60, 0, 8),  \
      SIGN(w, 2550, 0)
#define WALK_TAIL(w)                                                                                                  \
      STONE(w, 2940, 3), SLIME(w, 3200, 5), STONE(w, 3420, 0), ITEM(w, 3600, 60, 0, 9), ITEM(w, 3760, 100, 0, kGem),              \
      ITEM(w, 3788, 112, 0, kGem), ITEM(w, 3816, 100, 0, kGem), ITEM(w, 3900, 40, 0, 6), STONE(w, 3940, 4),          \
      ITEM(w, 4330, 90, 0, kGem), ITEM(w, 4358, 102, 0, kGem), ITEM(w, 4386, 90, 0, kGem), ITEM(w, 4400, 60, 0, 10), \
      STONE(w, 4620, 0), SLIME(w, 4650, 6), STONE(w, 4940, 5)
#define WALK_END(w) ITEM(w, 5200, 52, 3, 0)

// ---- Stage 0: the walk with its gunners; the cue, pods, leapers, a container, and the
// bridge of ten planks in the path before x 2888, where they fall (their tops at the walk's
// ground, 29 above them, so that the walk goes on at its height when they are gone). The
// standable block stands over the path near the stage's end, above the walk's jumps: it
// keeps the hero out of its sides, a hero walking without jumps does not climb, so one in
// the path would end his walk there. The stage closes on its guardian: the base and mount
// placed at x 4704 (their start comes as that point comes into view), the core and turret,
// the mount part and the base part at 5234; the base drops the flying item ---------------
#define PLANK(k) Entry{kC, int16_t(2744 + 15 * (k)), kGround - 29, k, 0, kSize, 13}
constexpr Entry kStage0Entries[] = {
    WALK(kWalk0),
    Entry{kA, 700, kGround, 0, 0, kBig, 18},
    Entry{kA, 3350, kGround, 0, 0, kBig, 18},
    Entry{kC, 300, kGround, 2, kFacing, kSize, 16},
    Entry{kA, 460, kGround, 0, 0, kSize, 6},
    Entry{kA, 1100, kGround, 0, 0, kSize, 9},
    Entry{kA, 1340, kGround, 0, 0, kSize, 17},
    Entry{kC, 884, kGround, 6, 0, kSize, 1},  // an item container, its drop (a container) at x 980
    Entry{kC, 5000, 165, 0, 0, kSize, 3},  // a standable block over the path, out of the walk's jumps
    PLANK(0), PLANK(1), PLANK(2), PLANK(3), PLANK(4), PLANK(5), PLANK(6), PLANK(7), PLANK(8), PLANK(9),
    // The walker troop's spawner posts (kinds 'C'-'E', type 12) and placed
    // walkers ('F', type 15), where its generators run (camera x 2100-2900).
    Entry{kA, 2300, kGround, 'C', kFacing, kSize, 12},
    Entry{kA, 2620, kGround, 'D', kFacing, kSize, 12},
    Entry{kA, 3050, kGround, 'E', kFacing, kSize, 12},
    Entry{kA, 2480, kGround, 'F', kFacing, kSize, 15},
    Entry{kA, 3150, kGround, 'F', kFacing, kSize, 15},
    Entry{kA, 4704, 112, 0, 64, 2, 7},
    Entry{kA, 5234, 112, 0, 64, 2, 8},
    Entry{kA, 5234, 112, 0, 64, 2, 10},
    Entry{kA, 5234, 112, 0, 64, 2, 11},
};
#undef PLANK
PLACE_LIST(kStage0, kStage0Entries);

// ---- Stage 1: the walk, its drifters, swings (the first with its ring guards' parent), nests,
// scenery and tread platforms; the timer trigger at x 3700 (our walk is longer than the game's:
// it goes on past the goal), and past the goal the flying item, which flies to the stage's target
// (6360, 320) and comes down on the ground beyond it ---------------------------------------------
constexpr Entry kStage1Entries[] = {
    WALK_HEAD(kWalk1), WALK_MODES(kWalk1, 2300, 2440), WALK_TAIL(kWalk1), FLYER(6280, 260), TRIGGER(3700, 2),
    Entry{kA, 470, 120, 'A', 0, kSize, 9},
    Entry{kA, 300, 150, 0, 0, kBig, 13},
    Entry{kA, 2300, 170, 0, 0, kBig, 13},
    Entry{kC, 320, kGround, 0, kFacing, kTall, 12},
    Entry{kC, 400, kGround, 1, kFacing, kTall, 11},
    Entry{kA, 460, 120, 0, 0, kSize, 2},
    Entry{kDTyped, 720, kGround, 0, 0, kSize, 4},
    Entry{kA, 1240, kGround, 0, 0, kSize, 7},
    Entry{kDTyped, 1500, kGround, 2, 0, kSize, 4},
    Entry{kDTyped, 1580, kGround, 4, 0, kSize, 4},
    // The type-21 lifts of the seven sub-types, each a little past its
    // trigger x: those that stay where their travel ends (2, 4-6) out of
    // the hero's reach, those that go (0, 1, 3) coming down onto the path
    // (a hero under one rides it down; before its side it stops him until
    // the lift goes).
    Entry{kC, 4020, 200, 6, 0, kBig, 6},
    Entry{kC, 4200, 170, 0, 0, kBig, 6},
    Entry{kC, 4420, 200, 1, 0, kBig, 6},
    Entry{kC, 4380, 200, 2, 0, kBig, 6},
    Entry{kC, 4500, 200, 3, 0, kBig, 6},
    Entry{kC, 4600, 200, 4, 0, kBig, 6},
    Entry{kC, 4700, 200, 5, 0, kBig, 6},
    // First type-23 flyers perched above the path (type 4), and gunners of
    // variants 0, 2 and 255 with a body of variant 1 (type 14), standing
    // above the hero's head so that he walks under them (a body is a block
    // to stand on). All past the title scenes' four groups.
    Entry{kA, 1700, 160, 0, 0, kSize, 4},
    Entry{kA, 2650, 160, 0, 0, kSize, 4},
    Entry{kA, 3350, 160, 0, 0, kSize, 4},
    Entry{kA, 1950, 120, 0, 0, kSize, 14},
    Entry{kA, 2850, 120, 2, 0, kSize, 14},
    Entry{kA, 3450, 120, 255, 0, kSize, 14},
    Entry{kA, 3650, kGround, 1, 0, kSize, 14},
};
PLACE_LIST(kStage1, kStage1Entries);
// Its second section, the catchers' stretches: a suction catcher of
// variant 0 homed in the stretch x 1530-2185 and one of variant 2 in
// 2203-2682, each hovering just below the hero's height; a milestone
// before each; past them the items of pool D on the ground (500 points, a
// counter item, 10000 points, a mode item, the timed item), a popped
// 200-point item, the timer trigger and the fade trigger; the stage-end
// item.
constexpr Entry kStage1BEntries[] = {
    STONE(kWalk1, 1400, 1), Entry{kA, 1950, 30, 0, 0, kBig, 5}, STONE(kWalk1, 2150, 2),
    Entry{kA, 2450, 30, 2, 0, kBig, 5},
    DROP(2900, 80, 8), DROP(3000, 80, 10), DROP(3100, 80, 9), POPPED(3200, 7), DROP(3300, 80, 2),
    DROP(3420, 80, 6), TRIGGER(3700, 2), TRIGGER(4000, 0),
    ITEM(kWalk1, 5200, 52, 3, 0)};
PLACE_LIST(kStage1B, kStage1BEntries);

// ---- Stage 3, the step stage: the bridge left of x 2344 (its links at the hero's feet), the
// five emitters where their rows go out, a switch station beside each emitter but type 59's
// (subtypes 0-3: 54's, 55's, 46's, 57's; the last by type 57's row, where a rider of its
// steps comes by it), which end the stretch at x 4048; small pool-F objects and the second
// rider (ours) for the carriers to take; past them the flying item, which flies to the
// stage's target (4440, 1656) and lands there.
#define STEP(x, y, t) Entry{kE, x, y, 0, 0, kBig, t}
#define STATION(x, y, sub) Entry{kC, x, y, sub, 0, kBig, 6}
#define OURS3(x, y, sub) Entry{kE, x, y, sub, 0, kBig, kStepOurs3}
#define STEP_STRETCH                                                                              \
  STEP(2330, 1574, 3), STEP(2400, 1650, 14), STATION(2470, 1600, 0), STEP(2680, 1704, 4),         \
      STATION(2740, 1600, 1), STEP(3116, 1722, 10), STATION(3160, 1600, 2), STEP(3640, 1608, 12), \
      OURS3(3650, 1600, 0), OURS3(3660, 1615, 1), STEP(3736, 1720, 11), STATION(3800, 1650, 3),   \
      RIDERS, FLYER(4300, 1700)
// Past the stretch, type-76 riders of the eleven variants (type 17), at
// the view's height, each waking as it comes into view.
#define RIDER(k) Entry{kA, int16_t(4150 + 80 * (k)), 1600, k, 0, kSize, 17}
#define RIDERS RIDER(0), RIDER(1), RIDER(2), RIDER(3), RIDER(4), RIDER(5), RIDER(6), RIDER(7), RIDER(8), \
               RIDER(9), RIDER(10)
// The first section begins with the rising floor (type 1), which carries
// the hero up with the view to the stretch's height and moves the stage to
// its second section there, and has a platform spawner (type 2) whose
// platforms, which a hero on the ground boards, go right past switch
// station 3 (placed beyond the platforms' drop point at (2944, 1608),
// where they let a player go every frame), and up the rise, right of the
// hero's place, a ledge (type 18), a stack block (type 7) and a solid
// block (type 5) that go once the view has passed them, and three scroll
// props (type 13), each drawn until the view's bottom reaches it, and a
// circler (type 0) and a spinning hazard (type 8); a restart in the second
// section finds the stretch alone. (Two entries come out a frame in order
// of x: an entry left of the floor's would hold it back a frame.)
constexpr Entry kStage3AEntries[] = {Entry{kE, 192, 64, 0, kFacing, kTall, 1},
                                     Entry{kE, 300, 700, 2, 0, kBig, 18},
                                     Entry{kC, 100, 1000, 2, 0, kBig, 7},
                                     Entry{kC, 340, 1400, 2, 0, kBig, 5},
                                     Entry{kC, 120, 500, 0, 0, kBig, 13},
                                     Entry{kC, 260, 900, 0, 0, kBig, 13},
                                     Entry{kC, 330, 1300, 0, 0, kBig, 13},
                                     Entry{kE, 3460, 1618, 0, 0, kBig, 2},
                                     Entry{kA, 280, 760, 0, 0, kSize, 0},
                                     Entry{kA, 240, 1150, 0, 0, kSize, 8},
                                     STEP_STRETCH};
PLACE_LIST(kStage3A, kStage3AEntries);
constexpr Entry kStage3Entries[] = {STEP_STRETCH};
PLACE_LIST(kStage3, kStage3Entries);
#undef STEP_STRETCH
#undef RIDERS
#undef RIDER

// ---- Stage 5: the walk, high up to its cliff (x 3520); its fourteen push zones along the path
// (their boxes about the hero's middle on the ground), three jointed arms, past the cliff a
// sinking column of one block (its top at y 64, as the game's column starts have it), whose
// top the hero reaches with a jump and rides down to its head at the ground, a trigger zone,
// a hazard box and two pieces of scenery (drawn: the boxes are not) ----------------------------
#define ZONE(k) Entry{kC, int16_t(1000 + 180 * (k)), 16, 0, 0, kBig, uint8_t(4 + (k))}
constexpr Entry kStage5Entries[] = {
    WALK(kWalk5),
    Entry{kA, 4150, 17, 14, 0, kBig, 18},
    ZONE(0), ZONE(1), ZONE(2), ZONE(3), ZONE(4), ZONE(5), ZONE(6),
    ZONE(7), ZONE(8), ZONE(9), ZONE(10), ZONE(11), ZONE(12), ZONE(13),
    Entry{kA, 1700, 200, 0, 0, kBig, 21},  // a jointed arm hanging from above
    Entry{kA, 2900, 200, 2, 0, kBig, 21},  // one whose outer links start drawn in
    Entry{kA, 3900, 180, 4, 0, kBig, 21},  // one that waits for the hero
    Entry{kC, 2200, 90, 0, 0, kSize, 30},   // scenery, gone once the view reaches x 2688
    Entry{kC, 4280, 40, 2, 0, kSize, 19},   // a trigger zone on the path, narrow enough to jump over
    Entry{kC, 4450, 56, 60, 0, kSize, 32},  // a hazard box about the hero's middle
    Entry{kC, 4800, 90, 3, 0, kSize, 30},   // scenery
    // An item container (39) on the high ground: its drop, a container,
    // holds the dropped creature, which spits its ring.
    Entry{kC, 820, kGround, 6, 0, kSize, 39},
    // A swinging object's group (3) and a type-20 'C' part (31) under it,
    // which copies its poses (its start waits for the group's anchor).
    Entry{kA, 2600, 140, 0, 0, kSize, 3},
    Entry{kA, 2600, 100, 'A', 0, kSize, 31},
    // Rising hazards of the four variants (entry 35) perched above the path,
    // and the walker troop's posts (36) in the ledges' stretch x 2024-2216,
    // each just past a ledge that walkers going left hop (x 2084, 2216).
    Entry{kA, 1150, 120, 'A', 0, kSize, 35},
    Entry{kA, 1350, 120, 'B', 0, kSize, 35},
    Entry{kA, 1550, 120, 'C', 0, kSize, 35},
    Entry{kA, 1750, 120, 'D', 0, kSize, 35},
    Entry{kA, 2100, kGround, 'C', kFacing, kSize, 36},
    Entry{kA, 2240, kGround, 'E', kFacing, kSize, 36},
    // Type-94 grabbers on the path (27; subtype bit 7 faces +x, low bits 0
    // lurking): a lurker and an active one facing the hero as he comes, and
    // an active one facing on.
    Entry{kA, 3500, kGround, 0, 0, kBig, 27},
    Entry{kA, 3640, kGround, 1, 0, kBig, 27},
    Entry{kA, 3820, kGround, 0x81, 0, kBig, 27},
    // Type-74 thrower pairs of the four sub-types (type 22) before x 3512,
    // where they may go off the view's bottom, and gunners (type 23) as in
    // stage 1, above the path; the segmented creature's generator runs from
    // the trigger list over its regions (x 3712-4448).
    Entry{kA, 2500, kGround, 0, 0, kSize, 22},
    Entry{kA, 2700, kGround, 1, 0, kSize, 22},
    Entry{kA, 3100, kGround, 2, 0, kSize, 22},
    Entry{kA, 3300, kGround, 3, 0, kSize, 22},
    Entry{kA, 2350, 120, 0, 0, kSize, 23},
    Entry{kA, 3500, 120, 2, 0, kSize, 23},
    Entry{kA, 4050, 120, 255, 0, kSize, 23},
    Entry{kA, 4650, 120, 1, 0, kSize, 23},
};
#undef ZONE
// The entries short of the cliff, written at the walk's heights, raised
// onto the first area's high ground (walk_data.h).
template <size_t N>
struct Entries {
  Entry e[N];
};
template <size_t N>
constexpr Entries<N> Raised(const Entry (&in)[N]) {
  Entries<N> out{};
  for (size_t k = 0; k < N; ++k) {
    out.e[k] = in[k];
    if (in[k].x < cedar_walk::kCliffX) out.e[k].y = int16_t(in[k].y + cedar_walk::kHighGroundY - kGround);
  }
  return out;
}
constexpr auto kStage5Raised = Raised(kStage5Entries);
PLACE_LIST(kStage5, kStage5Raised.e);
// Its second area, the boss arena: the arena master (24), the riser master
// (25), the chain master (0), the arch (2, pool E) and the bridge (26) at
// (3072, 256), the list's last group; the title sequence's scene 8 too.
constexpr Entry kStage5BEntries[] = {Entry{kA, 3072, 256, 0, 0, kSize, 24}, Entry{kA, 3072, 256, 0, 0, kSize, 25},
                                     Entry{kA, 3072, 256, 0, 0, kSize, 0},  Entry{kE, 3072, 256, 0, 0, kSize, 2},
                                     Entry{kA, 3072, 256, 0, 0, kSize, 26}};
PLACE_LIST(kStage5B, kStage5BEntries);
// The title scenes bring out their lists' first four groups only: scene 8
// has the five in one group.
constexpr uint16_t Arena(size_t k, size_t w) {
  const Entry& e = kStage5BEntries[k];
  const uint16_t words[5] = {e.kind, uint16_t(e.x), uint16_t(e.y), uint16_t(e.sub | e.flags << 8),
                             uint16_t(e.size | e.type << 8)};
  return words[w];
}
#define ARENA_ENTRY(k) Arena(k, 0), Arena(k, 1), Arena(k, 2), Arena(k, 3), Arena(k, 4)
alignas(4) constexpr uint16_t kTitleArena[] = {4, ARENA_ENTRY(0), ARENA_ENTRY(1), ARENA_ENTRY(2), ARENA_ENTRY(3),
                                               ARENA_ENTRY(4), kEnd};
#undef ARENA_ENTRY

// ---- Stage 7: the walk again with other creatures' places, a thrower of wide fans, a few
// items, the guardians' pairs and the type-71 boss, whose flying item ends it; crawlers
// and a ring. Its ground climbs (walk_data.h's HighGround): our entries stand on it where
// their x lies, the game's at their own heights ------------------------------------------------
constexpr Entry Up(Entry e) {
  e.y = int16_t(e.y - kGround + cedar_walk::HighGround(e.x));
  return e;
}
constexpr Entry kStage7Entries[] = {
    STONE(kWalk7, 400, 0),        SLIME(kWalk7, 520, 0),        Up(STONE(kWalk7, 940, 1)),
    Up(ITEM(kWalk7, 1000, 60, 0, 9)), Up(STONE(kWalk7, 1600, 0)), Up(ITEM(kWalk7, 1700, 100, 0, kGem)),
    Up(ITEM(kWalk7, 1728, 112, 0, kGem)), Up(ITEM(kWalk7, 1756, 100, 0, kGem)), Up(STONE(kWalk7, 1940, 2)),
    Up(THROWER(kWalk7, 2000, 1)),
    // The mode-6 orb on the crawlers' ground past their stretch: the mode
    // the final stage asks for.
    Up(ITEM(kWalk7, 2500, 40, 0, 6)), Up(SIGN(kWalk7, 2550, 0)),
    Up(STONE(kWalk7, 2940, 3)),   Up(ITEM(kWalk7, 3000, 60, 0, 7)), Up(SLIME(kWalk7, 3300, 5)),
    Up(STONE(kWalk7, 3420, 0)),   Up(STONE(kWalk7, 3940, 4)),   Up(STONE(kWalk7, 4620, 0)),
    Up(SLIME(kWalk7, 4650, 6)),   Up(STONE(kWalk7, 4940, 5)),   Up(SIGN(kWalk7, 5140, 1)),
    // The type-71 boss's master: the flying item its fall leaves ends the
    // stage, at its target behind him.
    Up(Entry{kA, 4760, kGround + 16, 0, 0, kBig, 0}),
    Entry{kA, 360, kGround, 6, 0, kSize, 3},  // a placed crawler waits for the hero
    Up(Entry{kA, 2250, 120, 0, 0, kSize, 7}),  // the first ring core to enter
    Entry{kA, 700, kGround, 8, 0, kSize, 3},  // subtype 8: 0, heading left
    Up(Entry{kA, 1900, 120, 2, 0, kSize, 7}),  // the second ring core to enter
    Up(Entry{kA, 2100, 140, 4, 0, kSize, 7}),  // the third
    // The stage-group-4 guardians' pairs where the game has them (variants
    // 0x21 and 0x30, motion 96, size class 42).
    Entry{kA, 1336, 1192, 0x21, 96, 42, 4},
    Entry{kA, 1672, 1192, 0x30, 96, 42, 4},
    // The type-81 crawlers' arenas where the game has them, on the high
    // ground: the single crawler (x 1208-1449, waking with the hero above
    // y 960), the pair of variant 1 (x 1914-2249, past x 2096), the end of
    // their stretch, which sets cedar_area_passed.
    Entry{kA, 1320, 1240, 0, 0, kBig, 6},
    Entry{kA, 2080, 1240, 1, 0, kBig, 6},
    Entry{kC, 2300, 1240, 0, 0, kSize, 13},
    // Type-18 prowlers of the five sub-types on the highest ground (their
    // attack's x thresholds, 632-1000, lie behind them there); the third
    // on the shelf over the path (x 3648-3839, its top 88 over the
    // ground), dripping on the hero below it.
    Up(Entry{kA, 3450, kGround, 0, kFacing, kSize, 1}),
    Up(Entry{kA, 3560, kGround, 1, kFacing, kSize, 1}),
    Up(Entry{kA, 3740, 128, 2, kFacing, kSize, 1}),
    Up(Entry{kA, 3800, kGround, 3, kFacing, kSize, 1}),
    Up(Entry{kA, 4100, kGround, 4, kFacing, kSize, 1}),
    // Second type-23 flyers perched over the high ground before x 1161,
    // where they vanish (type 2); type-100 blocks of both heights (type
    // 11) closing the way on past the crawlers' stretch: its end at x 2300
    // frees them before the hero reaches them.
    Up(Entry{kA, 980, 160, 0, 0, kSize, 2}),
    Up(Entry{kA, 1120, 160, 0, 0, kSize, 2}),
    Up(Entry{kC, 2330, kGround, 0, 0, kSize, 11}),
    Up(Entry{kC, 2352, kGround, 1, 0, kSize, 11}),
    // Timer triggers where each ladder comes out: the time starts again
    // there.
    Up(TRIGGER(900, 2)), Up(TRIGGER(3200, 2))};
PLACE_LIST(kStage7, kStage7Entries);

// ---- Stage 9, the final stage: the collapsing bridge's head and its four sinking platforms
// where the player comes in (their floor 39 and 27 above them), and the type-73 boss, entering
// as soon as the stage shows; its fight names the bridge's groups --------------------------------
constexpr Entry kStage9Entries[] = {
    Entry{kE, 0, 32, 2, 0, kSize, 1},
    Entry{kE, 40, 44, 1, 0, kSize, 2},
    Entry{kE, 56, 44, 2, 0, kSize, 2},
    Entry{kE, 72, 44, 3, 0, kSize, 2},
    Entry{kE, 88, 44, 4, 0, kSize, 2},
    Entry{kC, 200, kGround, 0, 0, kBig, 3},
};
PLACE_LIST(kStage9, kStage9Entries);

// ---- The title scenes' own: the title stage's cue, and one empty group ---------------------
constexpr Entry kTitleStageEntries[] = {Entry{kC, 300, 600, 2, kFacing, kSize, 16}};
alignas(4) constexpr auto kTitleStage = List<GroupCount(kTitleStageEntries)>(kTitleStageEntries);
alignas(4) constexpr uint16_t kTitleNone[] = {kNoEntries, kEnd};

#undef PLACE_LIST
#undef ITEM
#undef SLIME
#undef STONE
#undef SIGN
#undef THROWER
#undef LANTERN
#undef WALK
#undef WALK_HEAD
#undef WALK_MODES
#undef WALK_TAIL
#undef WALK_END
#undef DROP
#undef POPPED
#undef TRIGGER
#undef FLYER
#undef GUNNER0
#undef DRIFTER1
#undef STEP
#undef STATION
#undef OURS3

template <typename T>
uint32_t A(const T& list) {
  return Addr(list.data());
}
uint32_t A(const uint16_t* list) { return Addr(list); }

}  // namespace

// Both sections of a stage take its list, but stage 1's second (the
// catchers' stretches), stage 3's first (the rising floor first) and
// stage 5's second (the boss arena).
uint32_t cedar_place_lists[kCedarPlaceLists] = {A(kStage0), A(kStage0), A(kStage1), A(kStage1B),
                                                A(kStage3A), A(kStage3), A(kStage5), A(kStage5B),
                                                A(kStage7), A(kStage7), A(kStage9), A(kStage9)};
uint32_t cedar_place_trigger_lists[kCedarPlaceLists] = {
    A(kStage0Triggers), A(kStage0Triggers), A(kStage1Triggers), A(kStage1BTriggers),
    A(kStage3ATriggers), A(kStage3Triggers), A(kStage5Triggers), A(kStage5BTriggers),
    A(kStage7Triggers), A(kStage7Triggers), A(kStage9Triggers), A(kStage9Triggers)};
// Scenes 1-3, 6 and 10 take the stage their screen shows; scene 10's,
// the final stage's, without its boss; scene 8 the boss arena's.
uint32_t cedar_title_place_lists[kCedarTitleScenes] = {
    A(kStage0), A(kStage1), A(kStage1),      A(kStage1),      A(kStage3), A(kStage0), A(kStage1),
    A(kStage3), A(kTitleArena), A(kStage7),  A(kTitleNone),   A(kTitleStage), A(kTitleNone)};
