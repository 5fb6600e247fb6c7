// The movement programs (paths) of the small enemies, by kind and sub-kind:
// native data of the program, placeholders of our own. An entry is {speed
// index, 64-step direction (0 down, 16 right, 32 up, 48 left), frames less
// one, command}; speed index b moves 16 (b + 1) / 256 pixel a frame, 0
// stands, 0x80 and above keeps the last motion for good. The command byte
// is the kind's own (a pose, an action, a fire order).
#include "titles/alder/small_enemies/small_enemies.h"

namespace {

constexpr uint8_t kEnd = 0xff;
constexpr uint8_t kSlow = 15, kWalk = 23, kFly = 31;

// Kind 0 (nothing runs it; the path runner's own examples).
constexpr DirectionStep kSwoop[] = {{2, 48, 60, 0}, {2, 56, 20, 0}, {0, 0, 15, 0}, {3, 16, 90, 0}, {0x80, 0, 0, 0}};
constexpr DirectionStep kWeave[] = {{1, 44, 30, 0}, {1, 52, 30, 0}, {1, 44, 30, 0}, {1, 52, 30, 0}, {0x80, 0, 0, 0}};
constexpr const DirectionStep* kKind0[] = {kSwoop, kWeave};

// A path flown upside down: every moving step's direction reflected
// across the horizontal (left and right stay, down becomes up).
template <size_t N>
struct Mirror {
  DirectionStep e[N];
};
template <size_t N>
constexpr Mirror<N> Mirrored(const DirectionStep (&path)[N]) {
  Mirror<N> m{};
  for (size_t i = 0; i < N; ++i) {
    m.e[i] = path[i];
    if (path[i].speed != 0 && path[i].speed < 0x80) m.e[i].direction = uint8_t((32 - path[i].direction) & 63);
  }
  return m;
}

// Kind 3: group flyers; the command is a pose (1-6). The stage lists send
// them by sub-kind from the top of the screen (even sub-kinds) or its bottom
// (odd ones, each its even neighbour's flight upside down).
constexpr DirectionStep kFlyer0[] = {{kFly, 48, 60, 1}, {kFly, 40, 20, 2}, {kFly, 32, 20, 3}, {kFly, 24, 30, 4},
                                     {kFly, 16, 20, 5}, {kFly, 48, 40, 6}, {kFly, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr auto kFlyer1 = Mirrored(kFlyer0);
constexpr DirectionStep kFlyer2[] = {{kFly, 52, 40, 1}, {0, 0, 20, 3}, {kFly, 44, 80, 1}, {kEnd, 0, 0, 0}};
constexpr auto kFlyer3 = Mirrored(kFlyer2);
// A dive to the middle of the screen, then out level.
constexpr DirectionStep kFlyer4[] = {{kFly, 48, 30, 1}, {kFly, 56, 40, 2}, {kFly, 52, 20, 3}, {kFly, 48, 0, 1},
                                     {kEnd, 0, 0, 0}};
constexpr auto kFlyer5 = Mirrored(kFlyer4);
// A weave across the screen.
constexpr DirectionStep kFlyer6[] = {{kFly, 48, 30, 1}, {kFly, 56, 20, 2}, {kFly, 40, 40, 3}, {kFly, 56, 40, 2},
                                     {kFly, 40, 40, 3}, {kFly, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr auto kFlyer7 = Mirrored(kFlyer6);
// Halfway in, a turn back the way it came, a little lower.
constexpr DirectionStep kFlyer8[] = {{kFly, 48, 70, 1}, {kFly, 56, 8, 2}, {kFly, 0, 8, 3}, {kFly, 8, 8, 4},
                                     {kFly, 16, 0, 5}, {kEnd, 0, 0, 0}};
constexpr auto kFlyer9 = Mirrored(kFlyer8);
// In, a hover, then a steep dive away.
constexpr DirectionStep kFlyer10[] = {{kFly, 48, 50, 1}, {0, 0, 30, 6}, {kFly, 60, 0, 2}, {kEnd, 0, 0, 0}};
constexpr auto kFlyer11 = Mirrored(kFlyer10);
// In, a full loop below its line, then on to the left.
constexpr DirectionStep kFlyer12[] = {{kFly, 48, 50, 1}, {kFly, 56, 8, 2}, {kFly, 0, 8, 3},  {kFly, 8, 8, 4},
                                      {kFly, 16, 8, 5},  {kFly, 24, 8, 6}, {kFly, 32, 8, 1}, {kFly, 40, 8, 2},
                                      {kFly, 48, 0, 1},  {kEnd, 0, 0, 0}};
constexpr auto kFlyer13 = Mirrored(kFlyer12);
constexpr const DirectionStep* kKind3[] = {kFlyer0,  kFlyer1.e,  kFlyer2,  kFlyer3.e,  kFlyer4,   kFlyer5.e,
                                           kFlyer6,  kFlyer7.e,  kFlyer8,  kFlyer9.e,  kFlyer10,  kFlyer11.e,
                                           kFlyer12, kFlyer13.e};

// Kind 17: the carrier; commands 1-12 are poses, 13 releases its load.
// A load waits for a pose of 6 (drop left) or 12 (drop right). Sub-kinds
// 0-3 come in from the right, 4 and 5 from the left.
constexpr DirectionStep kCarrier[] = {{kWalk, 48, 80, 1}, {0, 0, 20, 2}, {0, 0, 0, 13}, {0, 0, 10, 6},
                                      {kWalk, 40, 60, 3}, {kWalk, 48, 0, 1}, {kEnd, 0, 0, 0}};
// Down to a drop, then up and away to the right.
constexpr DirectionStep kCarrier2[] = {{kWalk, 52, 70, 1}, {0, 0, 15, 2}, {0, 0, 0, 13}, {0, 0, 10, 6},
                                       {kWalk, 32, 30, 7}, {kWalk, 24, 0, 8}, {kEnd, 0, 0, 0}};
// Rising in, the drop on the move, then a climb to the left.
constexpr DirectionStep kCarrier3[] = {{kWalk, 44, 60, 1}, {0, 0, 0, 13}, {kWalk, 48, 10, 6}, {kWalk, 40, 0, 2},
                                       {kEnd, 0, 0, 0}};
// From the left: a dip, the drop to the right, then on.
constexpr DirectionStep kCarrier4[] = {{kWalk, 16, 40, 3}, {kWalk, 8, 30, 10}, {0, 0, 0, 13}, {0, 0, 10, 12},
                                       {kWalk, 16, 0, 8}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kCarrier5[] = {{kWalk, 16, 70, 3}, {0, 0, 20, 5}, {0, 0, 0, 13}, {0, 0, 10, 12},
                                       {kWalk, 24, 60, 7}, {kWalk, 16, 0, 3}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind17[] = {kCarrier, kCarrier, kCarrier2, kCarrier3, kCarrier4, kCarrier5};

// Kind 21: walks left with two stops, fires once (4), curves away right.
constexpr DirectionStep kWalker21[] = {{kSlow, 48, 50, 0}, {0, 0, 0, 2}, {0, 0, 20, 0},   {kSlow, 48, 40, 0},
                                       {0, 0, 0, 3},      {0, 0, 15, 0}, {0, 0, 0, 4},    {kSlow, 40, 20, 5},
                                       {kSlow, 24, 20, 0}, {kSlow, 16, 0, 1}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind21[] = {kWalker21};

// Kind 22: facing 1-7 left and 8-14 right; 15 starts watching. The last
// entry of the second path carries an action past the table.
constexpr DirectionStep kSurface0[] = {{kSlow, 48, 60, 1}, {kSlow, 48, 0, 15}, {kSlow, 48, 120, 2},
                                       {kSlow, 16, 120, 9}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kSurface1[] = {{kSlow, 16, 60, 8}, {kSlow, 16, 0, 15}, {kSlow, 16, 200, 9},
                                       {kEnd, 0, 0, 0x20}};
constexpr const DirectionStep* kKind22[] = {kSurface0, kSurface1};

// Kind 26: 15 takes a fire stance, 7 leaps (sub-kind 6) or drops (7, 8).
// The gunner stands while it fires (its stance lasts 72 or 36 frames).
constexpr DirectionStep kGunner[] = {{kSlow, 48, 60, 1}, {0, 0, 0, 15}, {0, 0, 71, 0}, {kSlow, 48, 80, 2},
                                     {0, 0, 0, 15}, {0, 0, 71, 0}, {kSlow, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kLeaper[] = {{kSlow, 48, 40, 1}, {0, 0, 0, 15}, {0, 0, 35, 0}, {kSlow, 48, 30, 2},
                                     {0, 0, 0, 7}, {kSlow, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kDropper[] = {{kSlow, 48, 30, 1}, {0, 0, 0, 7}, {kSlow, 48, 60, 2}, {0, 0, 0, 15},
                                      {0, 0, 71, 0}, {kSlow, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind26[] = {kGunner, kGunner, kGunner, kGunner, kGunner,
                                            kGunner, kLeaper, kDropper, kDropper};

// Kind 31: 2 arms the upward burst; 3 has no script.
constexpr DirectionStep kBurstWalker[] = {{kSlow, 48, 60, 1}, {0, 0, 0, 2}, {kSlow, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kBurstWalker1[] = {{kSlow, 48, 40, 1}, {0, 0, 0, 2}, {kSlow, 48, 40, 3},
                                           {kSlow, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind31[] = {kBurstWalker, kBurstWalker1};

// Kind 32: 1 banks, 2 arms the fire, 3 levels off.
constexpr DirectionStep kGunship[] = {{kFly, 48, 40, 1}, {kFly, 52, 20, 0}, {kFly, 44, 20, 0}, {kWalk, 48, 8, 2},
                                      {kFly, 48, 40, 1}, {kFly, 36, 30, 0}, {kFly, 48, 0, 3}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind32[] = {kGunship, kGunship, kGunship, kGunship, kGunship,
                                            kGunship, kGunship, kGunship, kGunship, kGunship};

// Kind 34: commands 1, 2, 9, 10 show poses; 15 stops for a fan (sub-kind 2).
constexpr DirectionStep kFan0[] = {{kWalk, 48, 40, 1}, {kWalk, 40, 40, 2}, {kWalk, 32, 0, 9}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kFan2[] = {{kWalk, 48, 30, 1}, {0, 0, 4, 15}, {kWalk, 56, 30, 10},
                                   {0, 0, 4, 15}, {kWalk, 48, 0, 1}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind34[] = {kFan0, kFan0, kFan2};

// Kinds 35, 36 and 38: the formation; 1 and 5 are poses, 4 the mirrored
// pose, 15 ends the flight (the core gathers, the modules dock).
constexpr DirectionStep kCore0[] = {{kFly, 48, 70, 1}, {kWalk, 48, 30, 5}, {0, 0, 0, 15}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kCore1[] = {{kFly, 16, 70, 4}, {kWalk, 16, 30, 4}, {0, 0, 0, 15}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind35[] = {kCore0, kCore1};
constexpr DirectionStep kUpper0[] = {{kFly, 48, 50, 1}, {kFly, 40, 40, 5}, {0, 0, 0, 15}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kUpper1[] = {{kFly, 16, 50, 4}, {kFly, 24, 40, 4}, {0, 0, 0, 15}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind36[] = {kUpper0, kUpper1};
constexpr DirectionStep kLower0[] = {{kFly, 48, 50, 1}, {kFly, 56, 40, 5}, {0, 0, 0, 15}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kLower1[] = {{kFly, 16, 50, 4}, {kFly, 8, 40, 4}, {0, 0, 0, 15}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind38[] = {kLower0, kLower1};

// Kind 42: 1 and 9 close the shooter, the other poses open it; it fires at
// each 15. The homing sub-kinds (2, 5) drift along theirs between shots.
constexpr DirectionStep kShooterLeft[] = {{kSlow, 48, 60, 1}, {kSlow, 48, 10, 2}, {0, 0, 0, 15},
                                          {kSlow, 40, 40, 1}, {kSlow, 48, 10, 3}, {0, 0, 0, 15},
                                          {kWalk, 48, 0, 4},  {kEnd, 0, 0, 0}};
constexpr DirectionStep kShooterRight[] = {{kSlow, 16, 60, 9}, {kSlow, 16, 10, 10}, {0, 0, 0, 15},
                                           {kSlow, 24, 40, 9}, {kSlow, 16, 10, 11}, {0, 0, 0, 15},
                                           {kWalk, 16, 0, 12}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kHomingLeft[] = {{kSlow, 40, 0, 0}, {kEnd, 0, 0, 0}};
constexpr DirectionStep kHomingRight[] = {{kSlow, 24, 0, 0}, {kEnd, 0, 0, 0}};
constexpr const DirectionStep* kKind42[] = {kShooterLeft, kShooterLeft, kHomingLeft,
                                            kShooterRight, kShooterRight, kHomingRight};

}  // namespace

#define PATHS(table) {table, sizeof table / sizeof table[0]}
const DirectionPathKind alder_direction_paths[kSmallEnemyKinds] = {
    PATHS(kKind0), {}, {}, PATHS(kKind3), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    PATHS(kKind17), {}, {}, {}, PATHS(kKind21), PATHS(kKind22), {}, {}, {}, PATHS(kKind26), {}, {}, {}, {},
    PATHS(kKind31), PATHS(kKind32), {}, PATHS(kKind34), PATHS(kKind35), PATHS(kKind36), {}, PATHS(kKind38),
    {}, {}, {}, PATHS(kKind42),
};
#undef PATHS
const uint32_t alder_direction_path_kinds = kSmallEnemyKinds;
