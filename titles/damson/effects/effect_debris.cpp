// The effect family's flying things: the flying and split pieces, the
// debris pieces of broken stage objects, the sparks around a struck object,
// and the debris sub-routines that spawn bursts and pieces at an object.
#include <array>

#include "titles/damson/effects/effect_common.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

using namespace eff;

namespace {

// Flies (moved, animated, drawn) until timer B runs out, then starts the
// end count `kFade` in the next sub-state.
template <uint8_t kFade>
void FlyThenFade() {
  // The count is taken down before the test, so a start of 20 gives 20 drawn frames, and the last
  // of them loads `kFade`. The fading step must stand directly after this one in the sub-state
  // table, because the sub-state is only raised by one.
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  anim_step_linked(w);
  obj_cull_draw(w);
  if (--w->timer_b == 0) {
    w->timer_b = kFade;
    ++w->routine1;
  }
}
// Blinks out: still moving, drawn only while the count is even.
void BlinkOut() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  anim_step_linked(w);
  // The parity is read before the count drops: a count of 20 draws on its first frame and shows 10
  // pictures, a count of 15 starts hidden and shows 7.
  if ((w->timer_b & 1) == 0) obj_cull_draw(w);
  // The work is not freed here; state 2 makes the next run call the end routine.
  if (--w->timer_b == 0) w->routine0 = 2;
}

// ---- Routine 61: the flying piece --------------------------------------------------------------

// 16.16 speeds and acceleration in the private words.
constexpr int kFlyVx = 0, kFlyVy = 4, kFlyAccel = 8;
constexpr int32_t kFlySpeed = 3 << 16;
// A quarter pixel per frame, so a rise that starts at 3.0 is spent after 12 frames.
constexpr int32_t kFlyAccelY = -(1 << 14);
// The reachable result of the sub-typed set-up: a horizontal speed of 2.5
// or 4.0 by one random bit, the vertical speed kept.
constexpr int32_t kFlySubtypedVx[2] = {5 << 15, 4 << 16};
constexpr int16_t kFlyRaise = 40;
constexpr int16_t kFlyGone = -80;
// Which of the four piece shapes each of 16 random choices shows.
constexpr std::array<uint8_t, 16> kFlyPieceChoice = {0, 1, 2, 3, 1, 0, 3, 2, 2, 3, 0, 1, 3, 2, 1, 0};

// Routine 61 keeps its motion in the private words instead of vx and vy, so FlyRun moves the piece
// itself. The sub-typed form draws two random numbers, speed first and shape second; the plain
// form draws one, for the shape.
void FlySetup() {
  WorkRecord* w = Current();
  SetWord(w, kFlyVx, kFlySpeed);
  SetWord(w, kFlyVy, kFlySpeed);
  SetWord(w, kFlyAccel, kFlyAccelY);
  if (w->variant != 0) {
    SetWord(w, kFlyVx, kFlySubtypedVx[rand8() & 1]);
    w->set_y_int(w->y_int() + kFlyRaise);
    // Each of the four shapes fills four of the sixteen slots, so they come up equally often for
    // even random bits.
    SetAnim(w, Anim::kPiece0 + kFlyPieceChoice[rand8() & 15]);
  } else {
    SetAnim(w, Anim::kPiece0 + (rand8() & 1));
  }
  // Turned by the complement, so 3.0 steps -4 whole pixels.
  if (w->facing == 0) SetWord(w, kFlyVx, ~Word(w, kFlyVx));
  w->routine0 = 1;
  obj_cull_draw(w);
}

void FlyRun() {
  WorkRecord* w = Current();
  // This flag is how the fall below ends the piece, one run later. The set-up does not write it,
  // so a work that arrives with it zero ends without moving.
  if (w->visible == 0) {
    w->routine0 = 2;
    return;
  }
  // Only the whole part of the speed is added and the fraction is lost on each frame: 2.5 moves 2
  // pixels one way and, after the complement, 3 the other way. The height below keeps its
  // fraction.
  w->set_x_int(w->x_int() + (Word(w, kFlyVx) >> 16));
  w->y += Word(w, kFlyVy);
  // The speed changes after the move, so the steps run 3.0, 2.75, down to 0.25, a rise of 19.5
  // pixels in 12 frames before the fall.
  SetWord(w, kFlyVy, Word(w, kFlyVy) + Word(w, kFlyAccel));
  // Leaving here on even counts makes the piece flicker, and also means that the test for having
  // fallen away is made on odd counts only.
  if ((FrameCount() & 1) == 0) return;
  obj_cull_draw(w);
  if (w->y_int() < kFlyGone) w->visible = 0;
}

// ---- Routine 65: debris pieces of stage objects ------------------------------------------------

struct Row {
  // A start place in whole pixels and speeds that go to vx and vy unchanged; they are 16-bit
  // values, not the 16.16 speeds of routine 61.
  int16_t x, y, speed_x, speed_y;
};
// Picked by type: 0, 3 and 4 take the rows in this order.
constexpr Row kDebrisA[] = {{432, 132, 0, 1152}, {476, 60, 0, 384}, {460, 64, 0, 640}};
constexpr Row kDebrisB = {463, 90, 768, 1536};
constexpr Row kDebrisC2[] = {{425, 79, -512, 512}, {512, 79, 512, 384}};
constexpr Row kDebrisC8[] = {{396, 126, -768, 512}, {480, 131, 768, 512}};
constexpr Row kDebrisD[] = {{165, 99, 0, 896}, {187, 89, 0, 512}, {205, 97, 0, 768}, {224, 90, 0, 1152}};
constexpr Row kDebrisE[] = {{384, 64, -512, 1024}, {352, 74, -512, 1024}, {528, 62, 640, 896}};
// Only the place is read from these rows, since the piece stands still.
constexpr Row kDebrisF[] = {{482, 72, 0, 0}, {424, 91, 0, 0}};
constexpr std::array<uint8_t, 8> kDebrisAltTimes = {3, 13, 5, 15, 7, 11, 9, 3};
constexpr int16_t kDebrisAccel = 64;
constexpr int16_t kDebrisBounceAccel = 48;
constexpr uint8_t kDebrisFlight = 20;
constexpr uint8_t kDebrisFlights = 3;
constexpr uint8_t kDebrisHidden = 31;
constexpr int16_t kDebrisFPalette = 15;

// The row the work's type (A) or facing byte (the others) picks; null, the
// work freed, for a byte outside the table.
template <size_t N>
const Row* PickRow(const Row (&rows)[N], uint32_t index) {
  // On a bad index the work has already been released when null comes back, so a caller must
  // return without touching it.
  if (index < N) return &rows[index];
  BadSelector(index);
  return nullptr;
}

// Writes the whole motion, so it can also restart a work that has already moved, as the hopping
// piece does.
void StartFrom(WorkRecord* w, const Row& r, int16_t accel) {
  PlaceAt(w, r.x, r.y);
  w->vx = r.speed_x;
  w->vy = r.speed_y;
  w->ax = 0;
  w->ay = accel;
}

void FlyingDebrisStart(const Row* r) {
  WorkRecord* w = Current();
  if (r == nullptr) return;
  w->layer = 0;
  StartFrom(w, *r, kDebrisAccel);
  // Type 2 has a picture for each facing, and facing 1 borrows entry 3, the one type 3 uses. The
  // other types that come here use their own number; entries 5 and 7 belong to the hopping and the
  // still piece.
  const int entry = w->kind == 2 && w->facing != 0 ? 3 : w->kind;
  SetAnim(w, Anim::kDebris + entry);
  w->timer_b = kDebrisFlight;
  w->routine1 = 0;
  w->routine0 = 1;
}

void DebrisASetup() {
  const uint8_t type = Current()->kind;
  // The index is always 0 to 2 here, so this pick cannot fail.
  FlyingDebrisStart(PickRow(kDebrisA, type == 0 ? 0 : type == 3 ? 1 : 2));
}
void DebrisBSetup() {
  // A copy, because the table row is constant and the speed is mirrored for facing 0: 768 becomes
  // -768.
  Row r = kDebrisB;
  if (Current()->facing == 0) r.speed_x = int16_t(-r.speed_x);
  FlyingDebrisStart(&r);
}
void DebrisCSetup() {
  WorkRecord* w = Current();
  // Types 2 and 8 both arrive here; the facing then picks one of two rows, and a facing above 1
  // frees the work.
  if (w->kind == 2) {
    FlyingDebrisStart(PickRow(kDebrisC2, w->facing));
  } else {
    FlyingDebrisStart(PickRow(kDebrisC8, w->facing));
  }
}
void DebrisESetup() { FlyingDebrisStart(PickRow(kDebrisE, Current()->facing)); }

void DebrisFlyRun() {
  // 20 frames of flight, then 20 of blinking, before the end state.
  static constexpr Step kSubStates[] = {FlyThenFade<kDebrisFlight>, BlinkOut};
  RunSubStates(kSubStates);
}

// D: three hops, hidden 31 frames between them.
void DebrisDStart(WorkRecord* w, const Row& r) {
  // Puts the piece back at its row's start for another hop. The hop count in timer A is left
  // alone, so it carries over from hop to hop.
  StartFrom(w, r, kDebrisBounceAccel);
  w->routine1 = 0;
}
void DebrisDSetup() {
  WorkRecord* w = Current();
  const Row* r = PickRow(kDebrisD, w->facing);
  if (r == nullptr) return;
  w->layer = 0;
  DebrisDStart(w, *r);
  SetAnim(w, Anim::kDebris + 5);
  w->timer_a = kDebrisFlights;
  w->routine0 = 1;
}
void DebrisHop() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  anim_step_linked(w);
  // Drawn on two frames of every three.
  if (FrameCount() % 3 != 0) obj_cull_draw(w);
  // A hop is over once the vertical speed has dropped below zero. The count of 3 gives three hops
  // with two hidden waits between them, as the last hop goes straight to the end state.
  if (w->vy >= 0) return;
  if (--w->timer_a == 0) {
    w->routine0 = 2;
    return;
  }
  w->timer_b = kDebrisHidden;
  w->routine1 = 1;
}
void DebrisHidden() {
  WorkRecord* w = Current();
  if (--w->timer_b != 0) return;
  // The row is looked up again from the facing, so the facing has to stay as it was at set-up for
  // the hops to repeat from the same place.
  const Row* r = PickRow(kDebrisD, w->facing);
  if (r != nullptr) DebrisDStart(w, *r);
}
void DebrisDRun() {
  static constexpr Step kSubStates[] = {DebrisHop, DebrisHidden};
  RunSubStates(kSubStates);
}

// F: a still piece whose animation alternates with a second one.
void DebrisFSetup() {
  WorkRecord* w = Current();
  const Row* r = PickRow(kDebrisF, w->facing);
  if (r == nullptr) return;
  w->layer = 0;
  PlaceAt(w, r->x, r->y);
  // Only the second of the two pieces overrides its palette.
  if (w->facing == 1) {
    w->palette_override = 1;
    w->palette = kDebrisFPalette;
  }
  SetAnim(w, Anim::kDebris + 7);
  w->routine1 = 0;
  w->routine0 = 1;
}
void DebrisFFirst() {
  WorkRecord* w = Current();
  anim_step_linked(w);
  // The first animation is held until the stepped frame's attribute is negative; then the other
  // one takes over.
  if (w->frame_attr >= 0) return;
  SetAnim(w, Anim::kDebrisAlt);
  // Set after the animation so that this random time is the one that counts for its first frame.
  // The time 3 is in the table twice and so comes up twice as often as the others.
  w->frame_timer = kDebrisAltTimes[rand8() & 7];
  w->routine1 = 1;
}
void DebrisFSecond() {
  WorkRecord* w = Current();
  anim_step_linked(w);
  if (w->frame_attr >= 0) return;
  SetAnim(w, Anim::kDebris + 7);
  w->routine1 = 0;
}
void DebrisFRun() {
  static constexpr Step kSubStates[] = {DebrisFFirst, DebrisFSecond};
  WorkRecord* w = Current();
  RunSubStates(kSubStates);
  // A bad sub-state frees the work inside the dispatch, so it must be checked before it is drawn.
  if (Alive(w) && FrameCount() % 3 != 0) obj_cull_draw(w);
}

void DebrisA() { RunStates(DebrisASetup, DebrisFlyRun); }
void DebrisB() { RunStates(DebrisBSetup, DebrisFlyRun); }
void DebrisC() { RunStates(DebrisCSetup, DebrisFlyRun); }
void DebrisD() { RunStates(DebrisDSetup, DebrisDRun); }
void DebrisE() { RunStates(DebrisESetup, DebrisFlyRun); }
void DebrisF() { RunStates(DebrisFSetup, DebrisFRun); }

// ---- Routine 68: sparks around a struck object ---------------------------------------------------

constexpr std::array<int8_t, 8> kSparkOffsetX = {2, -1, 3, -2, 0, -3, 1, -2};
constexpr std::array<int8_t, 8> kSparkOffsetY = {3, -2, 4, -1, 0, -3, 1, 2};
constexpr std::array<int16_t, 8> kSparkSpeedX = {512, 32, 128, 256, 64, 384, 320, 352};
constexpr std::array<int16_t, 8> kSparkSpeedY = {200, 152, 180, 146, 212, 157, 195, 176};
constexpr int16_t kSparkAccel = 32;
constexpr uint8_t kSparkFlight = 10;
constexpr uint8_t kSparkFade = 15;
struct SparkRow {
  int16_t speed_x, speed_y;
};
constexpr SparkRow kSparkRows[] = {{768, 1536}, {640, 896}};  // sub-types 1 and 2
constexpr int16_t kSparkRowAccel = 64;
constexpr uint8_t kSparkRowFlight = 20;
constexpr uint8_t kSparkRowFade = 26;
constexpr int16_t kSparkFloor = 40;
constexpr int16_t kSparkBounce = 768;

void SparkSetup() {
  WorkRecord* w = Current();
  // One random number picks both offsets, so they come in fixed pairs: 2 moves the spark by 3 and
  // 4 pixels, 4 leaves it in place. The two speeds of the launch are drawn separately.
  const int r = rand8() & 7;
  w->set_x_int(w->x_int() + kSparkOffsetX[r]);
  w->set_y_int(w->y_int() + kSparkOffsetY[r]);
  // The kind is overwritten here; it merely remembers which of the two spark shapes was drawn.
  w->kind = rand8() & 1;
  SetAnim(w, Anim::kSpark0 + w->kind);
  w->routine0 = 1;
}
void SparkLaunch() {
  WorkRecord* w = Current();
  const int16_t speed = kSparkSpeedX[rand8() & 7];
  // A non-zero direction means a positive speed here, but a negative one in FlySparkSetup. The
  // spawners below pass directions with this difference in play.
  w->vx = w->direction != 0 ? speed : int16_t(-speed);
  w->vy = kSparkSpeedY[rand8() & 7];
  w->ay = kSparkAccel;
  w->timer_b = kSparkFlight;
  w->routine1 = 1;
  obj_cull_draw(w);
}
void SparkRun() {
  // The launch draws without moving, then come 10 frames of flight and 15 of blinking. The work
  // must start with sub-state 0, which the set-up does not write.
  static constexpr Step kSubStates[] = {SparkLaunch, FlyThenFade<kSparkFade>, BlinkOut};
  RunSubStates(kSubStates);
}

void FlySparkSetup() {
  WorkRecord* w = Current();
  // Sub-types below 1 wrap to a huge row and fail the same test as those above 2; the diagnostic
  // shows the byte, so -1 appears as 255.
  const uint32_t row = uint32_t(w->variant - 1);
  if (row >= std::size(kSparkRows)) {
    BadSelector(uint8_t(w->variant));
    return;
  }
  const SparkRow& r = kSparkRows[row];
  w->vx = w->direction != 0 ? int16_t(-r.speed_x) : r.speed_x;
  w->vy = r.speed_y;
  w->ay = kSparkRowAccel;
  // Only sub-type 1 flies by this count; sub-type 2 flies until it reaches the floor and then
  // loads its own.
  w->timer_b = kSparkRowFlight;
  SetAnim(w, row == 0 ? Anim::kSparkFly : Anim::kSparkDrop);
  w->routine0 = 1;
}
// Sub-type 2 flies until it falls below the floor, bounces once and fades.
void DropSparkFlight() {
  WorkRecord* w = Current();
  obj_move_accel_at(w);
  anim_step_linked(w);
  obj_cull_draw(w);
  // Both conditions are needed: a spark that starts below the floor may still rise through it, and
  // only a falling one bounces.
  if (w->vy >= 0 || w->y_int() >= kSparkFloor) return;
  w->set_y_int(kSparkFloor);
  w->vy = kSparkBounce;
  w->timer_b = kSparkRowFade;
  w->routine1 = 1;
}
void FlySparkFlight() {
  // Either way the flight ends with a count of 26 and sub-state 1, so both sub-types share the
  // blinking step.
  if (Current()->variant == 1) {
    FlyThenFade<kSparkRowFade>();
  } else {
    DropSparkFlight();
  }
}
void FlySparkRun() {
  static constexpr Step kSubStates[] = {FlySparkFlight, BlinkOut};
  RunSubStates(kSubStates);
}

// ---- Routine 69: the split piece -----------------------------------------------------------------

constexpr int kSplitTrack1 = 0, kSplitTrack2 = 4, kSplitVx = 8, kSplitVy = 12, kSplitAccel = 16;
// 16.16 speeds, one row per kind: the first piece spreads wider, the second goes higher.
struct SplitSpeeds {
  int32_t vx, vy;
};
constexpr SplitSpeeds kSplitSpeeds[] = {{3 << 16, 3 << 16}, {2 << 16, 4 << 16}};
constexpr int32_t kSplitAccelY = -(1 << 14);
constexpr uint8_t kSplitFrames = 48;

void SplitSetup() {
  WorkRecord* w = Current();
  if (w->kind >= std::size(kSplitSpeeds)) {
    BadSelector(w->kind);
    return;
  }
  w->timer_b = kSplitFrames;
  // One work shows both halves, so each keeps its own horizontal track; both start from the same
  // place.
  SetWord(w, kSplitTrack1, w->x);
  SetWord(w, kSplitTrack2, w->x);
  SetWord(w, kSplitVx, kSplitSpeeds[w->kind].vx);
  SetWord(w, kSplitVy, kSplitSpeeds[w->kind].vy);
  SetWord(w, kSplitAccel, kSplitAccelY);
  w->sprite_bank = kEffBank;
  SetAnim(w, Anim::kSplit);
  w->routine0 = 1;
}
void SplitRun() {
  WorkRecord* w = Current();
  // The end is tested before the move, so 48 gives 47 drawn frames.
  if (--w->timer_b == 0) {
    w->routine0 = 2;
    return;
  }
  // The two halves fly apart on alternate frames.
  if (w->timer_b & 1) {
    SetWord(w, kSplitTrack2, Word(w, kSplitTrack2) + Word(w, kSplitVx));
    w->x = Word(w, kSplitTrack2);
  } else {
    SetWord(w, kSplitTrack1, Word(w, kSplitTrack1) - Word(w, kSplitVx));
    w->x = Word(w, kSplitTrack1);
  }
  // The height is shared by both halves and changes on each frame, while each half moves sideways
  // only on its own frames.
  w->y += Word(w, kSplitVy);
  SetWord(w, kSplitVy, Word(w, kSplitVy) + Word(w, kSplitAccel));
  anim_step_linked(w);
  obj_cull_draw(w);
}

// ---- Debris sub-routines of struck stage objects -----------------------------------------------

struct Burst {
  int16_t x, y;
  uint8_t count;
  int8_t variant;
  uint8_t anim_set, motion_set;
};
// The type is the kind byte of routine 65 and the facing picks the row there: {7, 1} is the still
// piece at its second place, with the palette override.
struct Piece {
  uint8_t type;
  uint8_t facing;
};
// What a sub-routine spawns: bursts, then pieces (or pieces first).
struct Debris {
  const Burst* bursts;
  uint8_t burst_count;
  const Piece* pieces;
  uint8_t piece_count;
  bool pieces_first;
};

void SpawnBurst(const Burst& b) {
  // The spawner takes no arguments and works from this shared record, so it must be filled anew
  // before each call. The values are matched by position, so their order has to follow the
  // record's fields.
  effect_state.burst = {b.x, b.y, b.count, b.variant, b.anim_set, b.motion_set};
  eff_burst_spawn();
}
// The default small burst at the spawn point.
void SmallBurst(int8_t variant) { SpawnBurst({0, 0, 3, variant, 0, 0}); }

// A debris piece of `type`; its facing and direction from the record
// (pieces of the object's facing are made by the caller).
void SpawnPiece(uint8_t type, uint8_t facing) {
  // With the pool empty the piece is dropped without notice. No place is set, because the piece's
  // own set-up takes it from its row.
  WorkRecord* w = Spawn(kEffDebris);
  if (w == nullptr) return;
  w->kind = type;
  w->facing = facing;
  w->direction = facing;
}

// Tables without pieces carry a null pointer and a count of 0, so the piece loops do not touch it.
void SpawnDebris(const Debris& d) {
  if (d.pieces_first) {
    for (int i = 0; i < d.piece_count; ++i) SpawnPiece(d.pieces[i].type, d.pieces[i].facing);
  }
  for (int i = 0; i < d.burst_count; ++i) SpawnBurst(d.bursts[i]);
  if (!d.pieces_first) {
    for (int i = 0; i < d.piece_count; ++i) SpawnPiece(d.pieces[i].type, d.pieces[i].facing);
  }
}

template <size_t B>
constexpr Debris Make(const Burst (&b)[B]) {
  // The arrays are kept by pointer, not copied, so they must outlive the record; the tables below
  // are static for that reason.
  return {b, uint8_t(B), nullptr, 0, false};
}
template <size_t B, size_t P>
constexpr Debris Make(const Burst (&b)[B], const Piece (&p)[P], bool first = false) {
  return {b, uint8_t(B), p, uint8_t(P), first};
}

constexpr Burst kBurst4[] = {{411, 113, 12, -1, 2, 2}, {438, 102, 12, -1, 1, 1}, {483, 88, 10, 1, 2, 2}};
constexpr Piece kPieces4[] = {{0, 0}, {8, 0}, {8, 1}};
constexpr Burst kBurst5[] = {{424, 107, 7, 0, 0, 1}};
constexpr Burst kBurst6[] = {{357, 84, 5, 1, 2, 2}, {377, 106, 3, 0, 2, 2}, {405, 109, 4, -1, 1, 1},
                             {428, 105, 4, -1, 1, 1}};
constexpr Burst kBurst7[] = {{493, 84, 5, 1, 1, 1}, {445, 96, 4, 1, 1, 1}, {473, 85, 4, 1, 1, 1}};
constexpr Burst kBurst8[] = {{513, 94, 5, 1, 1, 1}, {403, 103, 5, 1, 1, 1}, {440, 90, 4, 1, 1, 1}};
constexpr Burst kBurst9[] = {{418, 98, 5, 1, 1, 1}, {448, 96, 4, 1, 1, 1}, {505, 85, 4, 1, 1, 1}};
constexpr Burst kBurst10[] = {{404, 97, 5, 1, 1, 1}, {434, 93, 5, 1, 1, 1}, {469, 93, 4, 1, 1, 1},
                              {513, 93, 4, 1, 1, 1}};
constexpr Burst kBurst11[] = {{459, 80, 5, 1, 1, 1}, {431, 100, 5, 1, 1, 1}, {417, 89, 4, 1, 1, 1},
                              {513, 93, 4, 1, 1, 1}};
constexpr Piece kPieces11[] = {{3, 0}, {2, 0}, {2, 1}};
constexpr Burst kBurst12[] = {{459, 80, 5, 1, 1, 1}, {434, 93, 5, 1, 1, 1}, {469, 93, 4, 1, 1, 1},
                              {513, 93, 4, 1, 1, 1}};
constexpr Burst kBurst13[] = {{384, 87, 5, 1, 1, 1}, {417, 71, 5, 1, 1, 1}, {474, 61, 4, 1, 1, 1},
                              {513, 74, 4, 1, 1, 1}};
constexpr Burst kBurst14[] = {{359, 86, 5, 1, 2, 2}, {410, 107, 2, 0, 0, 2}, {390, 81, 5, 1, 2, 2},
                              {431, 88, 5, 1, 2, 2}, {475, 88, 3, 1, 1, 2}, {515, 99, 2, 1, 2, 2}};
// One piece for each row of types 7, 6 and 5: 2 + 3 + 4 = 9, spawned before the six bursts.
constexpr Piece kPieces14[] = {{7, 0}, {7, 1}, {6, 0}, {6, 1}, {6, 2}, {5, 0}, {5, 1}, {5, 2}, {5, 3}};

constexpr int16_t kCarBurstNear = 395, kCarBurstFar = 482;

void Crumble(int32_t quiet) {
  if (quiet != 0) {
    SmallBurst(0);
    return;
  }
  // The chosen entry of the last collision result decides at which end the burst appears: 482 for
  // a non-zero entry, 395 for zero.
  const int16_t x = collision_result.chosen != 0 ? kCarBurstFar : kCarBurstNear;
  SpawnBurst({x, 116, 10, -1, 0, 1});
}

// Sub-routines 4-6: nothing when quiet.
template <const Debris& D>
void Quiet4To6(int32_t quiet) {
  if (quiet == 0) SpawnDebris(D);
}
// Sub-routines 7-14: the default small burst when quiet.
template <const Debris& D>
void Loud7To14(int32_t quiet) {
  if (quiet != 0) {
    SmallBurst(1);
    return;
  }
  SpawnDebris(D);
}
// With one piece whose facing is the object's reaction facing (XOR `flip`).
template <const Debris& D, uint8_t kType, uint8_t kFlip>
void LoudFacing(int32_t quiet) {
  if (quiet != 0) {
    SmallBurst(1);
    return;
  }
  SpawnDebris(D);
  // Needs `debris_object`, which eff_subtype_run sets before it calls the table. For type 1 the
  // facing decides the side the piece flies to; type 4 takes its row by type, so the flip does not
  // change its path.
  SpawnPiece(kType, uint8_t(effect_state.debris_object->reaction_facing ^ kFlip));
}

// These records are passed to the templates as references, which requires objects of static
// storage.
constexpr Debris kDebris4 = Make(kBurst4, kPieces4);
constexpr Debris kDebris5 = Make(kBurst5);
constexpr Debris kDebris6 = Make(kBurst6);
constexpr Debris kDebris7 = Make(kBurst7);
constexpr Debris kDebris8 = Make(kBurst8);
constexpr Debris kDebris9 = Make(kBurst9);
constexpr Debris kDebris10 = Make(kBurst10);
constexpr Debris kDebris11 = Make(kBurst11, kPieces11);
constexpr Debris kDebris12 = Make(kBurst12);
constexpr Debris kDebris13 = Make(kBurst13);
constexpr Debris kDebris14 = Make(kBurst14, kPieces14, true);

using SubRoutine = void (*)(int32_t quiet);
// Indexed by the object's sub-routine byte. Entry 0 is null and must be turned away by the caller.
constexpr SubRoutine kSubRoutines[15] = {
    nullptr,
    Crumble,
    Crumble,
    Crumble,
    Quiet4To6<kDebris4>,
    Quiet4To6<kDebris5>,
    Quiet4To6<kDebris6>,
    Loud7To14<kDebris7>,
    Loud7To14<kDebris8>,
    Loud7To14<kDebris9>,
    LoudFacing<kDebris10, 1, 0>,
    Loud7To14<kDebris11>,
    Loud7To14<kDebris12>,
    LoudFacing<kDebris13, 4, 1>,
    Loud7To14<kDebris14>,
};

WorkRecord* SpawnSpark(int32_t x, int32_t y, int8_t sub_type, uint8_t direction) {
  WorkRecord* w = Spawn(kEffSpark);
  if (w == nullptr) return nullptr;
  PlaceAt(w, x, y);
  w->variant = sub_type;
  w->direction = direction;
  return w;
}

}  // namespace

void eff_routine61_run() { RunStates(FlySetup, FlyRun); }

void eff_routine65_run() {
  // The type is picked before the state, so the kind must keep its value for the work's whole
  // life; types 0, 3 and 4 share one form, 2 and 8 another.
  static constexpr Step kTypes[] = {DebrisA, DebrisB, DebrisC, DebrisA, DebrisA, DebrisD, DebrisE, DebrisF, DebrisC};
  Dispatch(kTypes, Current()->kind);
}

void eff_routine68_run() {
  if (Current()->variant == 0) {
    RunStates(SparkSetup, SparkRun);
  } else {
    RunStates(FlySparkSetup, FlySparkRun);
  }
}

void eff_routine69_run() { RunStates(SplitSetup, SplitRun); }

int32_t eff_subtype_run(int32_t quiet) {
  WorkRecord* object = Current();
  effect_state.debris_object = object;
  const uint32_t n = uint8_t(object->sub_routine);
  // The byte is taken as unsigned, so negative values fail the upper test. A result of 1 means
  // that a sub-routine ran, even when 4 to 6 spawned nothing because of `quiet`.
  if (n == 0 || n >= std::size(kSubRoutines)) return 0;
  kSubRoutines[n](quiet);
  return 1;
}

// All five start at the shared spawn point and are scattered by their own set-up. Null means the
// pool ran out on the way; the sparks made before that stay.
WorkRecord* eff_spawn_r68_five(WorkRecord* object) {
  WorkRecord* last = nullptr;
  for (int i = 0; i < 5; ++i) {
    last = SpawnSpark(effect_state.spawn_x, effect_state.spawn_y, 0, uint8_t(object->reaction_facing ^ 1));
    if (last == nullptr) return nullptr;
  }
  return last;
}

// The directions are opposite and the two sub-types fly apart: with facing 0 the first gets a
// speed of 768 and the second -640. Null can also mean that only the second failed.
WorkRecord* eff_spawn_r68_pair(WorkRecord* object) {
  const int32_t x = object->x_int(), y = object->y_int();
  if (SpawnSpark(x, y, 1, object->reaction_facing) == nullptr) return nullptr;
  return SpawnSpark(x, y, 2, uint8_t(object->reaction_facing ^ 1));
}

void eff_spawn_from_owner() {
  const WorkRecord* owner = static_cast<const WorkRecord*>(Current()->owner.get());
  // Nothing is spawned until the owner has left sub-state 0. No mark is kept here, so each later
  // call spawns another pair.
  if (owner == nullptr || owner->routine1 == 0) return;
  for (uint8_t type = 0; type < 2; ++type) {
    WorkRecord* w = Spawn(kEffSplitPiece);
    if (w == nullptr) return;
    // The full 16.16 place is copied, fraction included, unlike the sparks, which start on whole
    // pixels. The kind then picks the speeds in the set-up.
    w->x = owner->x;
    w->y = owner->y;
    w->kind = type;
  }
}
