// The small planes and the big enemies, placeholder data of ours on the
// second object sheet (attribute 0x40): the small planes the small enemy
// plane (0x31, 0x32 banking) in a palette a kind, the item carriers in
// gold; the big enemies the 64-pixel heavy planes (0x80 the turning
// enemy, 0xA0 the rotator, 0x84 event 25's) with the big blasts. Every
// script by direction is one or two frames of flight and its routine, so
// that the routine steers on every step; y grows up the screen.
#include "titles/sequoia/data/small_plane_data.h"

#include <array>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/data/script_bytes.h"

namespace {

using sequoia_script::CallStep;
using sequoia_script::Dx;
using sequoia_script::Dy;
using Set = std::array<CallStep, 32>;

// The high digit, 0x40, selects the sheet and the low digit the palette, so these four differ in
// colour alone.
constexpr uint8_t kRed = 0x41, kGreen = 0x42, kGrey = 0x43, kGold = 0x44;
constexpr uint8_t kPlane = 0x31, kBank = 0x32;
// A points position is the index of a value's last digit: the eight digits at 48-55 of the points
// table read 00000300.
constexpr uint8_t kPoints300Pos = 55;

// Script k of the set flies in direction k, so a routine steers by switching to another index. At
// speed 352, entry 16 has dx 0 and dy -352, which is 1.375 pixels a frame down the screen.
constexpr Set Dirs(int32_t frames, int32_t routine, uint8_t code, uint8_t attr, int32_t speed) {
  return sequoia_script::DirectionScripts<32>(frames, routine, code, attr, speed);
}
// One script in a fixed direction. Direction 12 at speed 320 gives dx 181 x 320 / 256 = 226 and dy
// -226, down and to the right; direction 20 is its mirror image.
constexpr CallStep To(int32_t frames, uint8_t code, uint8_t attr, int32_t dir, int32_t speed, int32_t routine) {
  return sequoia_script::StepAndCall(frames, code, attr, Dx(dir, speed), Dy(dir, speed), routine);
}
// A flight of `frames` in a direction and then the end (off the field).
struct Away {
  // Seven bytes of step and one of end.
  uint8_t bytes[8];
};
// 253 is the longest step there is, since 254 and 255 in that byte mean end and jump, and 0 means
// call. At speed 448 it covers about 442 pixels, more than the height of the field. No routine is
// called on the way.
constexpr Away Off(uint8_t code, uint8_t attr, int32_t dir, int32_t speed) {
  return {{SEQ_STEP(253, code, attr, Dx(dir, speed), Dy(dir, speed)), SEQ_END}};
}

// ---- The column plane (257, 258, 264) ----------------------------------------------------------

constexpr uint8_t kColumnStart[] = {SEQ_STEP(40, kPlane, kRed, 0, -384),  SEQ_CALL(264),
                                    SEQ_STEP(30, kPlane, kRed, 0, -320),  SEQ_CALL(257),
                                    SEQ_STEP(24, kPlane, kRed, 0, -320),  SEQ_CALL(258), SEQ_END};
// Twelve frames of banking, 9 pixels right and 12 down, before the plane comes under 279, the
// routine that also steers kChaser.
constexpr uint8_t kFixed258[] = {SEQ_STEP(12, kBank, kRed, 192, -256), SEQ_CALL(279), SEQ_END};
constexpr Set kChaser = Dirs(2, 279, kPlane, kRed, 352);

// ---- The placed border turner (260) ------------------------------------------------------------

constexpr Set kBorder = Dirs(2, 260, kPlane, kGreen, 320);
// Starts for a placed plane: down-right, down-left, straight down, and a slower way straight down
// that takes 40 frames for 40 pixels. They end in 260, the routine of the kBorder set, which
// steers from then on.
constexpr CallStep kPlacedStarts[4] = {To(30, kPlane, kGreen, 12, 320, 260), To(30, kPlane, kGreen, 20, 320, 260),
                                       To(30, kPlane, kGreen, 16, 320, 260), To(40, kPlane, kGreen, 16, 256, 260)};

// ---- The trio (261-263 and the side rule) -------------------------------------------------------

constexpr uint8_t kSetAttr[2] = {kGrey, kGold};
// The trio's whole set of flights in one palette. Two of these exist because the attribute is part
// of every step's bytes, so a colour can't be changed without another script.
struct TrioSet {
  CallStep start, straight, right, left, high, dive;
  Away turn_left, turn_right;
  Set diagonal;
};
// The values are matched to the members by position. Several neighbours have the same type, so a
// swapped pair would still compile and send planes the wrong way; keep this order and the struct's
// in step.
constexpr TrioSet Trio(uint8_t a) {
  // At 1.5 pixels a frame the 36 frames take a plane placed at y 250 down to 196 before 261 is
  // first called.
  return {sequoia_script::StepAndCall(36, kPlane, a, 0, -384, 261),
          To(20, kPlane, a, 16, 384, 262),
          To(20, kBank, a, 19, 384, 262),
          To(20, kBank, a, 13, 384, 262),
          To(24, kPlane, a, 16, 448, 263),
          To(1, kPlane, a, 16, 448, 262),
          Off(kBank, a, 22, 448),
          Off(kBank, a, 10, 448),
          Dirs(1, 263, kPlane, a, 416)};
}
// Index 0 is the plain grey set, index 1 the gold set of the item carrier.
constexpr TrioSet kTrio[2] = {Trio(kSetAttr[0]), Trio(kSetAttr[1])};

// ---- The loopers of event 122 (259, 265-268, 273, 278) -----------------------------------------

// A loop: sixteen steps round a circle, then the counting routine.
struct Loop {
  // Sixteen steps of 7 bytes make 112; the call's 3 bytes and the end fill the last 4.
  uint8_t bytes[16 * 7 + 4];
};
// A sense of 1 turns from down toward the left of the screen, -1 toward the right. Sixteen steps
// of two directions make the full 32, so the plane comes out about where it went in: 48 frames at
// 1.75 pixels are a circle some 27 pixels across.
constexpr Loop MakeLoop(uint8_t attr, int32_t sense, int32_t routine) {
  Loop l{};
  for (int32_t k = 0; k < 16; ++k) {
    // With sense -1 the direction goes below zero, down to -14 at k = 15. The sine masks it to
    // 0-31, so -14 acts as 18.
    const int32_t d = 16 + sense * 2 * k;
    const uint8_t s[7] = {SEQ_STEP(3, kPlane, attr, Dx(d, 448), Dy(d, 448))};
    // SEQ_STEP expands to a list of seven bytes, which can fill an array but can't be assigned,
    // hence the copy through s.
    for (int32_t b = 0; b < 7; ++b) l.bytes[7 * k + b] = s[b];
  }
  const uint8_t tail[4] = {SEQ_CALL(routine), SEQ_END};
  for (int32_t b = 0; b < 4; ++b) l.bytes[112 + b] = tail[b];
  return l;
}
// [routine 266 or 268][work[1] zero or not][drop zero or not].
constexpr Loop kLoops[2][2][2] = {
    {{MakeLoop(kGreen, 1, 266), MakeLoop(kGold, 1, 266)}, {MakeLoop(kGreen, -1, 266), MakeLoop(kGold, -1, 266)}},
    {{MakeLoop(kRed, -1, 268), MakeLoop(kGold, -1, 268)}, {MakeLoop(kRed, 1, 268), MakeLoop(kGold, 1, 268)}}};
// 266's exits: down the field, a shot by chance, and away.
struct Exit {
  // A step, a call, a second step and the end: 7 + 3 + 7 + 1.
  uint8_t bytes[18];
};
// The call of 273 stands in the middle, so the flight off the field starts when the script goes on
// past it. Until then the plane has come 45 pixels down in 30 frames.
constexpr Exit Exit266(uint8_t attr) {
  return {{SEQ_STEP(30, kPlane, attr, 0, -384), SEQ_CALL(273), SEQ_STEP(253, kPlane, attr, 0, -448), SEQ_END}};
}
// Indexed like kLoops, by work[1] and then by drop. Both rows are equal: the way out doesn't
// depend on work[1], and drop changes the colour to gold.
constexpr Exit kExit266[2][2] = {{Exit266(kGreen), Exit266(kGold)}, {Exit266(kGreen), Exit266(kGold)}};
constexpr CallStep kExit268[2][2] = {{To(8, kPlane, kRed, 16, 384, 278), To(8, kPlane, kGold, 16, 384, 278)},
                                     {To(8, kPlane, kRed, 16, 384, 278), To(8, kPlane, kGold, 16, 384, 278)}};
// The green plane of the pair starts here and comes to 259 after 45 pixels; the red one flies the
// same way from kPairStartB and comes to 267.
constexpr uint8_t kPairStartA[] = {SEQ_STEP(30, kPlane, kGreen, 0, -384), SEQ_CALL(259), SEQ_END};
constexpr uint8_t kFixed259[] = {SEQ_STEP(10, kPlane, kGreen, 0, -256), SEQ_CALL(265), SEQ_END};
constexpr uint8_t kPairStartB[] = {SEQ_STEP(30, kPlane, kRed, 0, -384), SEQ_CALL(267), SEQ_END};
// These call 278, as kExit268 does, so a plane leaving its loop can be steered on by direction.
constexpr Set kSweep = Dirs(2, 278, kPlane, kRed, 384);

// ---- The wing diver (256) -----------------------------------------------------------------------

constexpr uint8_t kApproach[] = {SEQ_STEP(1, kPlane, kGrey, 0, -448), SEQ_CALL(256), SEQ_END};
// Two speeds of the same dive, 1.75 and 2.25 pixels a frame, the faster one drawn banking. Both
// return to 256, so the routine can move the plane from one set to the other without a change of
// control.
constexpr Set kDiver1 = Dirs(2, 256, kPlane, kGrey, 448), kDiver2 = Dirs(2, 256, kBank, kGrey, 576);
// Straight up the screen, with no call: once here the plane is no longer steered.
constexpr Away kLeave = Off(kBank, kGrey, 0, 512);

// ---- The wave and the chain (269-277) ------------------------------------------------------------

constexpr uint8_t kWaveStart[] = {SEQ_STEP(40, kPlane, kGold, 0, -384), SEQ_CALL(269), SEQ_END};
// Two calls in one script: 273 after 16 frames, then 8 more frames of the same flight and 270.
constexpr uint8_t kPattern0[] = {SEQ_STEP(16, kPlane, kGold, 0, -384), SEQ_CALL(273),
                                 SEQ_STEP(8, kPlane, kGold, 0, -384), SEQ_CALL(270), SEQ_END};
// Half a pixel a frame, 6 pixels in all, before 271.
constexpr uint8_t kPattern1[] = {SEQ_STEP(12, kPlane, kGold, 0, -128), SEQ_CALL(271), SEQ_END};
// This and the next pattern are mirror images: 25 pixels to the side and down, the call of 273,
// then straight down off the field.
constexpr uint8_t kPattern2[] = {SEQ_STEP(20, kBank, kGold, 320, -320), SEQ_CALL(273),
                                 SEQ_STEP(253, kPlane, kGold, 0, -448), SEQ_END};
constexpr uint8_t kPattern3[] = {SEQ_STEP(20, kBank, kGold, -320, -320), SEQ_CALL(273),
                                 SEQ_STEP(253, kPlane, kGold, 0, -448), SEQ_END};
// Patterns 4 and 5 mirror each other as well, but in green, and end in 275.
constexpr uint8_t kPattern4[] = {SEQ_STEP(24, kBank, kGreen, -256, -320), SEQ_CALL(275), SEQ_END};
constexpr uint8_t kPattern5[] = {SEQ_STEP(24, kBank, kGreen, 256, -320), SEQ_CALL(275), SEQ_END};
constexpr uint8_t kPattern6[] = {SEQ_STEP(4, kPlane, kGreen, 0, -384), SEQ_CALL(272), SEQ_END};
// No velocity: the plane stands still for 4 frames between calls of 271, the routine that
// kPattern1 leads to.
constexpr uint8_t kHold[] = {SEQ_STEP(4, kPlane, kGold, 0, 0), SEQ_CALL(271), SEQ_END};
// Exit 0 goes down-right to 276 and exit 1 down-left to 277. The homing sets below are kept in the
// same order, so exit and homing set share an index.
constexpr CallStep kExits[2] = {To(6, kBank, kGreen, 12, 384, 276), To(6, kBank, kGreen, 20, 384, 277)};
// The flights are identical; two sets are needed because the routine's id is part of the script.
constexpr Set kHoming276 = Dirs(2, 276, kPlane, kGreen, 384), kHoming277 = Dirs(2, 277, kPlane, kGreen, 384);
// Side 1 flies toward smaller x and side 0 toward larger x, inward from their places at x 240 and
// 8.
constexpr uint8_t kChainSide1[] = {SEQ_STEP(20, kPlane, kGreen, -320, -192), SEQ_CALL(274), SEQ_END};
constexpr uint8_t kChainSide0[] = {SEQ_STEP(20, kPlane, kGreen, 320, -192), SEQ_CALL(274), SEQ_END};

// ---- The big enemies (280-289) ------------------------------------------------------------------

constexpr uint8_t kBig = 0x84, kTurning = 0x80, kRotator = 0xA0;
// The three arrivals rise ever more slowly, 1.5, 1 and 0.5 pixels a frame, each under its own
// routine, 280 to 282.
constexpr uint8_t kArrival0[] = {SEQ_STEP(1, kBig, kGrey, 0, 384), SEQ_CALL(280), SEQ_END};
constexpr uint8_t kArrival1[] = {SEQ_STEP(1, kBig, kGrey, 0, 256), SEQ_CALL(281), SEQ_END};
constexpr uint8_t kArrival2[] = {SEQ_STEP(1, kBig, kGrey, 0, 128), SEQ_CALL(282), SEQ_END};
// It begins with the call, so 285 is reached without a frame of flight first.
constexpr uint8_t kArrival3[] = {SEQ_CALL(285), SEQ_END};
// 283's path: a slow circle of 63 steps about its place.
constexpr std::array<CallStep, kSequoiaBigPath> Path() {
  std::array<CallStep, kSequoiaBigPath> a{};
  for (int32_t k = 0; k < kSequoiaBigPath; ++k) {
    // The 8 makes the path start toward the right. k = 62 gives 31 + 8 = 39, which the sine takes
    // as 7, one short of the start, so the plane goes round once and ends within a pixel of where
    // it began.
    const int32_t d = k * 32 / kSequoiaBigPath + 8;
    a[size_t(k)] = sequoia_script::StepAndCall(2, kBig, kGrey, Dx(d, 96), Dy(d, 96), 283);
  }
  return a;
}
constexpr auto kPath = Path();
// Twelve frames of red, grey and red on the spot, then 285 takes over, the same routine as in
// kArrival3.
constexpr uint8_t kBigHit[] = {SEQ_STEP(4, kBig, kRed, 0, 0), SEQ_STEP(4, kBig, kGrey, 0, 0),
                               SEQ_STEP(4, kBig, kRed, 0, 0), SEQ_CALL(285), SEQ_END};
constexpr uint8_t kBigDeath[] = {SEQ_CALL(284), SEQ_END};
// Two blasts of 8 frames, sinking 4 pixels in all; then the script ends without calling a routine.
constexpr uint8_t kBigDestroyed[] = {SEQ_STEP(8, 0xE0, kGrey, 0, -64), SEQ_STEP(8, 0xE4, kGrey, 0, -64), SEQ_END};
constexpr uint8_t kFragment[] = {SEQ_STEP(4, 0x18, kGrey, 0, 0), SEQ_STEP(4, 0x19, kGrey, 0, 0),
                                 SEQ_STEP(4, 0x1A, kGrey, 0, 0), SEQ_END};
// The turning enemy is steered after every frame, the rotator after every second one.
constexpr Set kTurningDirs = Dirs(1, 286, kTurning, kGreen, 224), kRotatorDirs = Dirs(2, 288, kRotator, kRed, 192);
constexpr uint8_t kDeath287[] = {SEQ_CALL(287), SEQ_END};
constexpr uint8_t kDeath289[] = {SEQ_CALL(289), SEQ_END};
constexpr uint8_t kSideLeft[] = {SEQ_STEP(253, kBank, kRed, -320, -320), SEQ_END};
constexpr uint8_t kSideRight[] = {SEQ_STEP(253, kBank, kRed, 320, -320), SEQ_END};

// ---- The bonus scroll scripts' loops (290, 291) -----------------------------------------------

// Sway the terrain, then 290 or 291 picks the sway again or the climb.
}  // namespace

// Scroll steps have five bytes: frames and two words, low byte first, with no code or attribute.
// The first word is 64 and then -64 (0xFFC0) for 60 frames each, so that part cancels out, while
// the second stays at 128 and keeps moving. It stands outside the unnamed namespace so that other
// source files can refer to it.
extern const uint8_t sequoia_scroll_sway290[16] = {60, 0x40, 0x00, 0x80, 0x00, 60, 0xC0, 0xFF, 0x80, 0x00, SEQ_CALL(290), 0, 0};
// Shorter and wider than the other sway: 40 frames at 128 against 60 at 64, or 20 pixels each way
// against 15.
extern const uint8_t sequoia_scroll_sway291[16] = {40, 0x80, 0x00, 0x80, 0x00, 40, 0x80, 0xFF, 0x80, 0x00, SEQ_CALL(291), 0, 0};
namespace {

// One scroll step and the end: the first word is 0 and the second 0x0100, twice the sway's 128.
// The climb for 291 has 0x0180, three times.
constexpr uint8_t kClimb290[] = {120, 0, 0, 0x00, 0x01, 254};
constexpr uint8_t kClimb291[] = {120, 0, 0, 0x80, 0x01, 254};

// The small planes: kind 16, hitting the players and shootable, a box of
// 7 x 7.
SequoiaTemplate Small(SequoiaImage i, const uint8_t* death, const uint8_t* start) {
  // Set last, so these three hold whatever the caller's image says; the image is passed by value
  // and the caller's own stays as it was.
  i.kind = 16, i.hit_flags = 3, i.box = 7;
  return sequoia_template_of(i, death, start);
}
const uint8_t* Explode() { return sequoia_page0_script(kScriptExplode); }

const SequoiaTemplate kColumnTpl =
    Small({.code = kPlane, .attr = kRed, .y = 250, .hp = 1, .points = kPoints100, .work = {16}}, Explode(),
         kColumnStart);
// No place is given here, x and y being 0; the places are in placed_rows and the other three
// starts in placed_starts.
const SequoiaTemplate kPlacedTpl =
    Small({.code = kPlane, .attr = kGreen, .hp = 2, .points = kPoints100}, Explode(), kPlacedStarts[0].bytes);
// The template starts grey; the gold start for the item carrier is handed over separately as
// trio_carrier.
const SequoiaTemplate kTrioTpl =
    Small({.code = kPlane, .attr = kGrey, .y = 250, .hp = 1, .points = kPoints100, .work = {16}}, Explode(),
         kTrio[0].start.bytes);
// The two stand at x 64 and 192, mirrored about 128. Their work[1] is 0 and 1, the value that
// chooses the row of kLoops and so the way they turn.
const SequoiaTemplate kPairTpl[2] = {
    Small({.code = kPlane, .attr = kGreen, .x = 64, .y = 250, .hp = 2, .points = kPoints300Pos, .work = {16, 0, 3}},
         Explode(), kPairStartA),
    Small({.code = kPlane, .attr = kRed, .x = 192, .y = 250, .hp = 2, .points = kPoints300Pos, .work = {16, 1, 2}},
         Explode(), kPairStartB)};
const SequoiaTemplate kWingTpl =
    Small({.code = kPlane, .attr = kGrey, .y = 250, .hp = 1, .points = kPoints100}, Explode(), kApproach);
const SequoiaTemplate kChainTpl = Small(
    {.code = kPlane, .attr = kGreen, .y = 180, .hp = 1, .points = kPoints100, .work = {0, 0, 6}}, Explode(), kChainSide1);
const SequoiaTemplate kWaveTpl =
    Small({.code = kPlane, .attr = kGold, .y = 250, .hp = 1, .points = kPoints100}, Explode(), kWaveStart);

// The big enemies: event 25's rises from below with three lives, the
// turning enemies come down on either side, the rotator down the middle.
struct Big {
  // Kind and box are missing because MakeBig sets them alike for all. The templates fill this by
  // position, so a new field in the middle would shift their numbers.
  uint8_t code, attr, x, y, hit_flags, hp, points, drop;
  uint8_t work[5];
};
// A box of 28 means 28 pixels to each side of the centre, 56 of the plane's 64.
SequoiaTemplate MakeBig(const Big& b, const uint8_t* death, const uint8_t* start) {
  return sequoia_template_of({.code = b.code,
                              .attr = b.attr,
                              .x = b.x,
                              .y = b.y,
                              .kind = kBigAnchor,
                              .hit_flags = b.hit_flags,
                              .hp = b.hp,
                              .box = 28,
                              .points = b.points,
                              .drop = b.drop,
                              .work = {b.work[0], b.work[1], b.work[2], b.work[3], b.work[4]}},
                             death, start);
}

}  // namespace

// The timed spawner's four, in the order of its formations: the turning
// enemies of sides 0 and 1, the rotator and event 25's.
const SequoiaTemplate sequoia_big_formation_templates[4] = {
    MakeBig({kTurning, kGreen, 80, 250, 3, 24, kPoints2000, 0, {16, 1, 13, 2}}, kDeath287, kTurningDirs[16].bytes),
    MakeBig({kTurning, kGreen, 176, 250, 3, 24, kPoints2000, 1, {16, 1, 13, 2}}, kDeath287, kTurningDirs[16].bytes),
    MakeBig({kRotator, kRed, 128, 250, 3, 32, kPoints2000, 0, {16, 16}}, kDeath289, kRotatorDirs[16].bytes),
    MakeBig({kBig, kGrey | 0x10, 128, 240, 0, 12, kPoints1000, 3, {}}, kBigDeath, kArrival0),
};

namespace {

// The same script serves as start and as death; no hit flags or hit points are set.
const SequoiaTemplate kFragmentTpl = sequoia_template_of({.code = 0x18, .attr = kGrey, .kind = 16}, kFragment, kFragment);
const SequoiaTemplate kSideTpl =
    Small({.code = kBank, .attr = kRed, .hp = 1, .points = kPoints100}, Explode(), kSideLeft);

// Collects the scripts and templates into the table the routines read. It stores addresses of
// objects that live as long as the program; the small number lists are local and therefore copied
// value by value.
SequoiaSmallPlaneData Data() {
  SequoiaSmallPlaneData d{};
  d.column = &kColumnTpl, d.placed = &kPlacedTpl, d.trio = &kTrioTpl, d.pair[0] = &kPairTpl[0];
  d.pair[1] = &kPairTpl[1], d.wing = &kWingTpl, d.chain = &kChainTpl, d.wave = &kWaveTpl;
  constexpr uint8_t kRows[8][3] = {{12, 24, 250}, {20, 232, 250}, {16, 64, 250},  {16, 112, 250},
                                   {16, 144, 250}, {16, 192, 250}, {14, 40, 250}, {18, 216, 250}};
  // The rows come in mirrored pairs: x 24 and 232 add up to 256, and their first values, 12 and
  // 20, to 32.
  for (int32_t r = 0; r < 8; ++r)
    for (int32_t b = 0; b < 3; ++b) d.placed_rows[r][b] = kRows[r][b];
  for (int32_t k = 0; k < 4; ++k) d.placed_starts[k] = kPlacedStarts[k].bytes;
  // Five groups of three. Within a group the second value grows evenly from 0, by 8, 10 or 12. The
  // second group mirrors the first about 128, and the fourth the third.
  constexpr uint8_t kTrioPairs[15][2] = {{64, 0},  {96, 8},  {128, 16}, {192, 0},  {160, 8},
                                         {128, 16}, {48, 0},  {80, 10},  {112, 20}, {208, 0},
                                         {176, 10}, {144, 20}, {88, 0},  {128, 12}, {168, 24}};
  for (int32_t k = 0; k < 15; ++k) d.trio_pairs[k][0] = kTrioPairs[k][0], d.trio_pairs[k][1] = kTrioPairs[k][1];
  d.trio_carrier = kTrio[1].start.bytes;
  // A V about x 128: places 40 apart, with the smallest second value, 18, in the middle and 30 at
  // the ends.
  constexpr uint8_t kWing[5][2] = {{48, 30}, {88, 24}, {128, 18}, {168, 24}, {208, 30}};
  for (int32_t k = 0; k < 5; ++k) d.wing_pairs[k][0] = kWing[k][0], d.wing_pairs[k][1] = kWing[k][1];
  // Seven places a side, the first values 0, 8, ... 48 and the second fixed at the side's x, 8 or
  // 240.
  for (int32_t k = 0; k < 7; ++k) {
    d.chain_pairs[0][k][0] = uint8_t(8 * k), d.chain_pairs[0][k][1] = 8;
    d.chain_pairs[1][k][0] = uint8_t(8 * k), d.chain_pairs[1][k][1] = 240;
  }
  d.chain_side0 = kChainSide0;
  d.approach = kApproach;
  d.leave = kLeave.bytes;
  d.fixed[0] = kFixed258, d.fixed[1] = kFixed259;
  // All these tables share one index, the direction, so a routine can keep a heading and look it
  // up in another table. Entry 16 is straight down, which is where the turning enemies and the
  // rotator start.
  for (int32_t k = 0; k < 32; ++k) {
    d.diver[0][k] = kDiver1[size_t(k)].bytes, d.diver[1][k] = kDiver2[size_t(k)].bytes;
    d.border[k] = kBorder[size_t(k)].bytes;
    d.homing[0][k] = kHoming276[size_t(k)].bytes, d.homing[1][k] = kHoming277[size_t(k)].bytes;
    d.sweep[k] = kSweep[size_t(k)].bytes, d.chaser[k] = kChaser[size_t(k)].bytes;
    d.turning_dirs[k] = kTurningDirs[size_t(k)].bytes, d.rotator_dirs[k] = kRotatorDirs[size_t(k)].bytes;
  }
  // s has two meanings in this loop: the trio's colour set for the flights, and for the loops and
  // their exits the routine, 0 for 266 and 1 for 268.
  for (int32_t s = 0; s < 2; ++s) {
    const TrioSet& t = kTrio[s];
    d.straight[s] = t.straight.bytes, d.right[s] = t.right.bytes, d.left[s] = t.left.bytes;
    d.high[s] = t.high.bytes, d.dive[s] = t.dive.bytes;
    d.turn_left[s] = t.turn_left.bytes, d.turn_right[s] = t.turn_right.bytes;
    // The carrier's diagonals differ from the plain ones in the straight
    // one, which flashes the carrier's colour.
    for (int32_t k = 0; k < 32; ++k) d.diagonal[s][k] = kTrio[s == 1 && k == 16 ? 1 : 0].diagonal[size_t(k)].bytes;
    for (int32_t w = 0; w < 2; ++w)
      for (int32_t g = 0; g < 2; ++g) {
        d.loops[s][w][g] = kLoops[s][w][g].bytes;
        // The two kinds of exit differ in length, 18 bytes against 11, so they are separate
        // arrays, joined here as plain pointers.
        d.loop_exits[s][w][g] = s == 0 ? kExit266[w][g].bytes : kExit268[w][g].bytes;
      }
  }
  const uint8_t* patterns[kSequoiaDivePatterns] = {kPattern0, kPattern1, kPattern2, kPattern3,
                                                   kPattern4, kPattern5, kPattern6};
  for (int32_t k = 0; k < kSequoiaDivePatterns; ++k) d.patterns[k] = patterns[k];
  d.hold = kHold;
  d.exits[0] = kExits[0].bytes, d.exits[1] = kExits[1].bytes;

  // The positions must follow the order of sequoia_big_formation_templates; reordering that array
  // would hand out the wrong enemy here.
  const SequoiaTemplate* f = sequoia_big_formation_templates;
  d.turning[0] = &f[0], d.turning[1] = &f[1], d.rotator = &f[2], d.big = &f[3];
  d.arrival[0] = kArrival0, d.arrival[1] = kArrival1, d.arrival[2] = kArrival2, d.arrival[3] = kArrival3;
  for (int32_t k = 0; k < kSequoiaBigPath; ++k) d.big_path[k] = kPath[size_t(k)].bytes;
  d.big_hit = kBigHit, d.big_destroyed = kBigDestroyed, d.fragment = &kFragmentTpl;
  // The template itself starts with the left flight; side_marked gives the right one.
  d.side_object = &kSideTpl, d.side_marked = kSideRight;
  // Down the field, a loop (mode 1, the other sense with drop) at steps 9
  // and 4, and a hold between.
  constexpr uint8_t kSteps[kSequoiaTurnSteps][3] = {
      {0, 0, 24}, {0, 0, 20}, {0, 0, 20}, {0, 0, 16}, {1, 2, 1},  {0, 0, 16}, {0, 0, 20},
      {0, 0, 20}, {0, 0, 16}, {2, 1, 1},  {0, 0, 16}, {0, 0, 20}, {0, 0, 20}, {0, 0, 12}};
  for (int32_t k = 0; k < kSequoiaTurnSteps; ++k)
    for (int32_t b = 0; b < 3; ++b) d.turn_steps[k][b] = kSteps[k][b];
  // The first index is the routine, 290 or 291; the second is 0 for another sway and 1 for the
  // climb.
  d.scroll_loops[0][0] = sequoia_scroll_sway290, d.scroll_loops[0][1] = kClimb290;
  d.scroll_loops[1][0] = sequoia_scroll_sway291, d.scroll_loops[1][1] = kClimb291;
  return d;
}

}  // namespace

// Filled at start-up. AllScripts reads it further down, so it has to stay above kAll: objects in
// one source file are initialised from top to bottom.
const SequoiaSmallPlaneData sequoia_small_plane_data_of_program = Data();

// A new template has to be added by hand; the count below then follows from the array's size.
const SequoiaTemplate* const sequoia_small_plane_templates[] = {
    &kColumnTpl,     &kPlacedTpl,     &kTrioTpl,    &kPairTpl[0],  &kPairTpl[1], &kWingTpl, &kChainTpl, &kWaveTpl,
    &sequoia_big_formation_templates[0], &sequoia_big_formation_templates[1], &sequoia_big_formation_templates[2],
    &sequoia_big_formation_templates[3], &kFragmentTpl, &kSideTpl};
const int32_t sequoia_small_plane_template_count =
    int32_t(sizeof sequoia_small_plane_templates / sizeof sequoia_small_plane_templates[0]);

namespace {

// Room to spare: with the 63 steps of the path the list comes to 476 scripts.
constexpr size_t kScriptCount = 512;
struct Scripts {
  std::array<const uint8_t*, kScriptCount> list;
  size_t count;
};
// Lists the scripts that can be reached through the data table. Some, such as kColumnStart,
// kArrival0 and kBigDeath, are not here because a template holds them as its start or death. Nor
// are the scroll loops, whose steps are five bytes long and not seven.
Scripts AllScripts() {
  Scripts s{};
  auto add = [&](const uint8_t* p) {
    // Past the capacity a script is dropped without notice, so kScriptCount has to grow before the
    // list does.
    if (s.count < kScriptCount) s.list[s.count++] = p;
  };
  const SequoiaSmallPlaneData& d = sequoia_small_plane_data_of_program;
  for (const uint8_t* p : {kFixed258, kFixed259, kPairStartA, kPairStartB, kChainSide0, kChainSide1, kWaveStart,
                           kPattern0, kPattern1, kPattern2, kPattern3, kPattern4, kPattern5, kPattern6, kHold,
                           kApproach, kLeave.bytes, kArrival1, kArrival2, kArrival3, kBigHit, kBigDestroyed,
                           kSideRight})
    add(p);
  for (int32_t k = 0; k < 4; ++k) add(d.placed_starts[k]);
  for (int32_t k = 0; k < 32; ++k) {
    add(d.diver[0][k]), add(d.diver[1][k]), add(d.border[k]), add(d.homing[0][k]), add(d.homing[1][k]);
    add(d.sweep[k]), add(d.chaser[k]), add(d.turning_dirs[k]), add(d.rotator_dirs[k]);
    // Taken from kTrio and not from d.diagonal, where the carrier's row repeats the plain scripts
    // in 31 of its 32 places; this way both colours are listed in full, once.
    add(kTrio[0].diagonal[size_t(k)].bytes), add(kTrio[1].diagonal[size_t(k)].bytes);
  }
  for (int32_t k = 0; k < kSequoiaBigPath; ++k) add(d.big_path[k]);
  for (int32_t s2 = 0; s2 < 2; ++s2) {
    // The start scripts come from kTrio because the table holds the gold one alone. The exits are
    // not the trio's; they are here because there are two of them as well.
    for (const uint8_t* p : {d.straight[s2], d.right[s2], d.left[s2], d.high[s2], d.dive[s2], d.turn_left[s2],
                             d.turn_right[s2], kTrio[s2].start.bytes, d.exits[s2]})
      add(p);
    for (int32_t w = 0; w < 2; ++w)
      for (int32_t g = 0; g < 2; ++g) add(d.loops[s2][w][g]), add(d.loop_exits[s2][w][g]);
  }
  return s;
}
const Scripts kAll = AllScripts();

}  // namespace

// The address is good from the start, but the entries and the count are there after kAll is built.
// Entries beyond the count are null.
const uint8_t* const* const sequoia_small_plane_scripts = kAll.list.data();
const int32_t sequoia_small_plane_script_count = int32_t(kAll.count);
