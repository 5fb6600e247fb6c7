// List B kind 7: the creature of scene 6. An invisible body walks in and
// runs the attack modes (figure-eight idle, aimed spit, bursts of ring and
// lobbed seeds, charges with spine swipes); five invisible spine segments
// pass its spine commands up the chain; 21 pods fly in, gather and ride the
// body and the segments, hittable only while open; the head above the
// spine inhales the players and is the creature's weak point.
#include "titles/alder/large_enemies/large_enemies.h"

#include "titles/alder/small_enemies/small_enemies.h"
#include "titles/alder/tables/step_tables.h"

using namespace kit;

namespace {

// Body fields.
constexpr uint32_t kRoot = 0x34, kTimeLimit = 0x50, kSegIndex = 0x52, kPods = 0x53, kStepTimer = 0x54,
                   kSpitTimer = 0x56, kLobTimer = 0x57, kMoveStep = 0x58, kMoveFirst = 0x59, kModeStep = 0x5b,
                   kChoice = 0x5c, kCommand = 0x5d, kSpeedIndex = 0x5e, kNextSpit = 0x60, kNextBurst = 0x62,
                   kCountA = 0x64, kCountB = 0x65, kLoops = 0x66, kLowPods = 0x67, kRingIndex = 0x68,
                   kForced = 0x6a, kSegmentsLeft = 0x6b, kGap = 0x6c, kHead = 0x6e, kPhase = 0x70,
                   kGathering = 0x71, kNext = 0x76, kChargePods = 0x78, kPeriod = 0x20;
// Segment, pod and head fields.
constexpr uint32_t kHeight = 0x74, kEndTimer = 0x50, kPodScript = 0x64, kPodBase = 0x60, kGatherX = 0x72,
                   kGatherY = 0x74, kDelay = 0x54, kHeadHeight = 0x6c, kHeadTarget = 0x74, kBreath = 0x20;

// Fixed point with eight fraction bits: Speed(2.5) is 640. The fractions used in this file are all
// multiples of 1/16, so the cast drops nothing.
constexpr uint32_t Speed(double v) { return uint32_t(v * 256); }

constexpr uint16_t alder_b7_spit_interval_table[16] = {180, 180, 180, 180, 150, 150, 150, 120,
                                                       120, 120, 90,  90,  60,  60,  60,  60};
constexpr uint16_t alder_b7_burst_interval_table[16] = {340, 340, 340, 340, 300, 300, 300, 260,
                                                        260, 260, 220, 220, 180, 180, 140, 140};
constexpr uint8_t alder_b7_spit_count_table[16] = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3};
constexpr uint16_t alder_b7_burst_delay_table[16] = {5, 5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2};
constexpr uint8_t alder_b7_lob_count_table[16] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
constexpr uint8_t alder_b7_ring_interval_table[16] = {8, 8, 8, 8, 8, 8, 6, 6, 6, 6, 6, 4, 4, 4, 4, 4};
constexpr uint16_t alder_b7_ring_speed_table[16] = {Speed(3),     Speed(3),     Speed(3),     Speed(3),
                                                    Speed(3),     Speed(3),     Speed(3.125), Speed(3.125),
                                                    Speed(3.125), Speed(3.125), Speed(3.125), Speed(3.25),
                                                    Speed(3.25),  Speed(3.25),  Speed(3.25),  Speed(3.25)};
constexpr uint16_t alder_b7_charge_time_table[16] = {480, 480, 480, 480, 600, 600, 600, 720,
                                                     720, 720, 840, 840, 840, 960, 960, 960};

// Rows of sixteen by level: runs of each value (`counts` of `values`).
struct RunRows {
  uint8_t v[16][16];
  // Expands run lengths into a flat row so that a draw of Random() & 15 is a weighted choice.
  // Values {10, 12, 14, 16} with counts {6, 6, 4, 0} give six 10s, six 12s and four 14s. Each row
  // of counts has to add up to 16: a short row would leave zeros at its end, and the bound on i
  // drops whatever runs past it.
  constexpr RunRows(const uint8_t (&values)[4], const uint8_t (&counts)[16][4]) : v{} {
    for (int l = 0; l < 16; ++l) {
      int i = 0;
      for (int k = 0; k < 4; ++k)
        for (int n = 0; n < counts[l][k] && i < 16; ++n) v[l][i++] = values[k];
    }
  }
};
constexpr uint8_t kChoiceValues[4] = {0, 2, 4, 0};
constexpr uint8_t kChoiceCounts[16][4] = {{7, 8, 1}, {7, 8, 1}, {7, 8, 1}, {7, 8, 1}, {7, 8, 1},  {7, 8, 1},
                                          {7, 7, 2}, {7, 8, 1}, {7, 8, 1}, {6, 6, 4}, {7, 8, 1},  {5, 5, 6},
                                          {7, 8, 1}, {4, 4, 8}, {7, 8, 1}, {3, 3, 10}};
// The choices are 0 for ring seeds, 2 for lobbed seeds and 4 for both at once. At level 0 the odds
// are 7, 8 and 1 in 16; at level 15 they are 3, 3 and 10.
constexpr RunRows alder_b7_burst_choice_table(kChoiceValues, kChoiceCounts);
constexpr uint8_t kStepValues[4] = {10, 12, 14, 16};
constexpr uint8_t kStepCounts[16][4] = {{6, 6, 4, 0}, {6, 6, 4, 0}, {6, 6, 4, 0}, {6, 6, 4, 0}, {6, 4, 4, 2},
                                        {6, 4, 4, 2}, {6, 4, 4, 2}, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4},
                                        {3, 3, 5, 5}, {3, 3, 5, 5}, {3, 3, 5, 5}, {0, 4, 6, 6}, {0, 4, 6, 6},
                                        {0, 4, 6, 6}};
// Accelerating steps of one charge run, before ChargeSteps takes 5 off the value drawn.
constexpr RunRows alder_b7_charge_steps_table(kStepValues, kStepCounts);
// The rests by level; level 15 has a row of its own (the table once ended
// at level 14 and the lookup ran on into the next table).
constexpr uint8_t kRestValues[4] = {60, 40, 30, 20};
constexpr uint8_t kRestCounts[16][4] = {{7, 5, 3, 1}, {7, 5, 3, 1}, {7, 5, 3, 1}, {5, 5, 5, 1}, {5, 5, 5, 1},
                                        {5, 5, 5, 1}, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}, {3, 3, 5, 5},
                                        {3, 3, 5, 5}, {3, 3, 5, 5}, {1, 2, 6, 7}, {1, 2, 6, 7}, {1, 2, 6, 7},
                                        {1, 1, 6, 8}};
constexpr RunRows alder_b7_charge_rest_table(kRestValues, kRestCounts);

// Ten speeds by the pods left at the charge's start.
constexpr uint16_t alder_b7_charge_speed_tables[5][10] = {
    {Speed(0.0625), Speed(0.5), Speed(1), Speed(1.5), Speed(1.75), Speed(1.75), Speed(1.75), Speed(1.75), Speed(1.75),
     Speed(1.75)},
    {Speed(0.5), Speed(1), Speed(1.5), Speed(2), Speed(2.5), Speed(2.5), Speed(2.5), Speed(2.5), Speed(2.5), Speed(2.5)},
    {Speed(0.5), Speed(1.25), Speed(2), Speed(2.75), Speed(3.5), Speed(3.5), Speed(3.5), Speed(3.5), Speed(3.5),
     Speed(3.5)},
    {Speed(0.5), Speed(1.25), Speed(2), Speed(2.75), Speed(3.5), Speed(4.25), Speed(5), Speed(5), Speed(5), Speed(5)},
    {Speed(0.75), Speed(1.5), Speed(2.25), Speed(3), Speed(3.75), Speed(4.5), Speed(5.1875), Speed(6), Speed(6),
     Speed(6)},
};
// A burst fires six ring seeds and the index carries over to the next burst. With no seed refused,
// one burst uses 21, 24, 28, 11, 8, 4 and the next uses 11, 8, 4, 21, 24, 28.
constexpr uint8_t alder_b7_ring_dir_table[12] = {21, 24, 28, 11, 8, 4, 11, 8, 4, 21, 24, 28};
constexpr uint16_t alder_b7_lob_rise_table[16] = {8, 16, 24, 24, 8, 16, 24, 24, 8, 16, 24, 24, 8, 16, 24, 24};
constexpr uint16_t alder_b7_lob_dx_table[16] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};

// base is the first pattern number of the pod, against which its open test measures. Every pod
// starts at y 224, so only start_x is kept. delay counts from the moment the body stops walking,
// which makes the pods leave one after another.
struct PodRecord {
  uint16_t base, speed, start_x, gather_x, gather_y, delay;
};
constexpr PodRecord alder_b7_pod_records[21] = {
    {0x1d90, Speed(0.5), 880, 240, 101, 20},     {0x1da0, Speed(0.75), 768, 276, 113, 40},
    {0x1d70, Speed(2.125), 832, 267, 109, 60},   {0x1d80, Speed(2.25), 912, 246, 109, 75},
    {0x1d40, Speed(2.375), 992, 237, 113, 90},   {0x1d50, Speed(2.75), 704, 234, 140, 105},
    {0x1d60, Speed(3.125), 800, 240, 145, 120},  {0x1d00, Speed(3.375), 864, 250, 149, 130},
    {0x1d10, Speed(3.75), 896, 262, 117, 140},   {0x1d20, Speed(4.1875), 960, 272, 145, 150},
    {0x1d30, Speed(4.25), 1008, 239, 137, 160},  {0x1cb0, Speed(4.5), 496, 317, 125, 168},
    {0x1cc0, Speed(5), 640, 279, 137, 176},      {0x1cd0, Speed(5), 1040, 282, 137, 184},
    {0x1ce0, Speed(5), 816, 181, 125, 192},      {0x1cf0, Speed(5), 880, 224, 107, 200},
    {0x1c60, Speed(5), 720, 280, 117, 208},      {0x1c70, Speed(5), 816, 331, 120, 216},
    {0x1c80, Speed(5), 832, 296, 142, 224},      {0x1c90, Speed(5), 912, 264, 142, 232},
    {0x1ca0, Speed(5), 960, 174, 120, 232},
};
// Pods less one by segment index (0 the body), and each owner's first record.
constexpr uint8_t alder_b7_pod_count_table[6] = {1, 1, 2, 3, 4, 4};
// Running sums of the pod counts: the body takes records 0-1, segment 1 takes 2-3, segment 2 takes
// 4-6, and so on up to 16-20 for segment 5. A change to the count table has to be carried through
// here, or two owners would share a record.
constexpr uint8_t kFirstRecord[6] = {0, 2, 4, 7, 11, 16};

// By level group (0-3, 4-6, 7-9, 10-12, 13-15).
constexpr uint16_t alder_b7_pod_hp_table[5] = {600, 800, 1000, 1200, 1400};
// The two-player rows are used when PlayersInPlay() returns 3, and the one-player rows for any
// other value.
constexpr uint16_t alder_b7_pod_hp_table_2p[5] = {1000, 1200, 1600, 1800, 2200};
constexpr uint16_t alder_b7_head_hp_table[5] = {3400, 4200, 5000, 5800, 6600};
constexpr uint16_t alder_b7_head_hp_table_2p[5] = {5200, 6400, 7600, 8800, 10000};
constexpr uint16_t alder_b7_segment_end_table[5] = {60, 50, 40, 30, 10};
// Height of the head over the body by segments left. Five segments give 72, the same offset the
// head entrance uses as a plain number, so the head does not jump when the fight starts.
constexpr uint16_t alder_b7_head_height_table[6] = {0, 8, 24, 40, 56, 72};
// Indexed by distance in units of 32 pixels, so the pull weakens as the player gets further away.
constexpr uint16_t alder_b7_pull_speed_table[16] = {Speed(1.5),  Speed(1.5),  Speed(1.25), Speed(1.25),
                                                    Speed(1),    Speed(1),    Speed(1),    Speed(0.75),
                                                    Speed(0.75), Speed(0.75), Speed(0.5),  Speed(0.5),
                                                    Speed(0.5),  Speed(0.25), Speed(0.25), Speed(0.25)};

// A count of n lasts n + 1 frames.
bool BelowW(uint32_t at) { return CountBelowW(at); }
uint32_t Body() { return Link(kRoot); }
// A speed is held as the address of a step table with 32 directions, four bytes each: a signed x
// word and a signed y word. Changing speed therefore leaves the direction alone.
void SetSpeed(uint32_t speed) { SetTable(alder_step_table32(speed)); }
// Stops exactly on the target: from 70 to 72 in steps of 5 gives 72, and from equals to gives the
// same value back.
int32_t Toward(int32_t from, int32_t to, int32_t step) { return from < to ? std::min(from + step, to) : std::max(from - step, to); }
uint32_t HeadOf(uint32_t body) { return Link(body, kHead); }
// The head point: the body's x, its y less the head's height.
int32_t HeadX() { return Px(); }
int32_t HeadY() {
  // Valid only while cpu.a6 is the body, as kHead is read from it. Without a head link the result
  // is the body's own y. With the body at y 192 and a head height of 72 the head point is at 120.
  const uint32_t head = HeadOf(cpu.a6);
  return Py() - (head != 0 ? SW(head, kHeadHeight) : 0);
}
// Aim measures from the object in a6, so the body is moved to the head point for the call and then
// put back. The old position has to be read first, because HeadX and HeadY follow the body.
uint32_t AimFromHead(int32_t x, int32_t y) {
  const int32_t px = Px(), py = Py();
  Place(cpu.a6, HeadX(), HeadY());
  const uint32_t d = Aim(x, y);
  Place(cpu.a6, px, py);
  return d;
}
uint32_t TargetPlayer() {
  // The routine hands its pick back in register a2, so whatever a2 held before is lost.
  Call(alder_pick_player_a1);
  return cpu.a2;
}

// ---- Body: set-up and entrance ---------------------------------------------------------------------

// a6 = the owner: a pod from the record, linked to it; false when list B
// is full.
bool alder_b7_make_pod(uint32_t record) {
  const uint32_t owner = cpu.a6;
  if (!NewPart(0x81, 7, 4, 0)) return false;
  const PodRecord& r = alder_b7_pod_records[record % 21];
  const uint32_t o = cpu.a4;
  // The pod keeps its owner's segment index for its whole life; its destruction uses it to decide
  // whether kLowPods goes down too.
  wr8(o + kSegIndex, B(owner, kSegIndex));
  // Copied and not taken from a6, so pods made by a segment still point at the body. This works
  // for the body's own pods because the body links kRoot to itself before it makes them.
  wr16(o + kRoot, W(owner, kRoot));
  wr32(o + kPodScript, alder_large_script(kScCreaturePod + record % 21));
  wr32(o + kPodBase, r.base);
  SetTable(o, alder_step_table32(r.speed));
  Place(o, r.start_x, 224);
  wr16(o + kGatherX, r.gather_x);
  wr16(o + kGatherY, r.gather_y);
  wr16(o + kDelay, r.delay);
  return true;
}

// A segment's pods from its own records, each attempt counted; a refused
// slot keeps the record for the next try.
void MakeSegmentPods() {
  const uint32_t index = B(kSegIndex) % 6;
  uint32_t record = kFirstRecord[index];
  for (uint32_t i = 0; i <= alder_b7_pod_count_table[index]; ++i) {
    SetB(kPods, B(kPods) + 1);
    if (alder_b7_make_pod(record)) ++record;
  }
}

void alder_b7_body_init() {
  const uint32_t self = cpu.a6;
  SetSub(2);
  SetW(kTimeLimit, 10800);
  // The body is its own root and its own parent. Both links have to stand before the first pod is
  // made, since pods copy kRoot.
  SetW(kRoot, alder_link_of(self));
  SetW(kObjLink, alder_link_of(self));
  SetW(kObjHitPoints, 100);
  SetB(kObjPriority, 0);
  SetB(kObjPart, 0);
  SetB(kObjVisible, 0);
  SetB(kObjActive, 2);
  for (uint32_t f : {kSegIndex, kCommand, kPods, kChargePods, kForced, kMoveStep, kMoveFirst, 0x5au, kModeStep,
                     kPhase})
    SetB(f, 0);
  SetW(kRingIndex, 0);
  SetW(kPeriod, 60);
  SetW(kGap, 20);
  // The threshold is 512 beyond the present reading of the word at a5 + 0x8030; with a reading of
  // 1000 the body waits until it reaches 1512.
  SetW(kStepTimer, rd16(cpu.a5 + 0x8030) + 512);
  Place(self, 496, 208);
  // If the first pod is refused, the second attempt uses record 0 again and not record 1.
  const uint32_t second = alder_b7_make_pod(0) ? 1 : 0;
  alder_b7_make_pod(second);
  if (!NewPart(2, 7, 6, 0)) return;
  wr16(cpu.a4 + kRoot, alder_link_of(self));
  SetW(kHead, alder_link_of(cpu.a4));
  uint32_t previous = self;
  for (uint32_t i = 1; i <= 5; ++i) {
    // NewPart links the new part to the object in a6. Putting the previous part there makes each
    // segment the child of the one below it, and that is the chain the commands climb. a6 must be
    // the body again before Px, Py and the later setters run.
    cpu.a6 = previous;
    const bool made = NewPart(2, 7, 2, 0);
    cpu.a6 = self;
    if (!made) return;
    const uint32_t seg = cpu.a4;
    wr8(seg + kObjVisible, 0);
    Place(seg, Px(), Py() - 24 * int32_t(i));
    wr8(seg + kSegIndex, i);
    wr16(seg + kRoot, alder_link_of(self));
    wr16(previous + kNext, alder_link_of(seg));
    previous = seg;
  }
  // The top segment names itself as its next part. That self-link marks the end of the chain, and
  // the unlinking in alder_b7_segment_destroyed relies on it.
  wr16(previous + kNext, alder_link_of(previous));
  // The body's pod counts are stored less one, so the end shows as bit 7 when the byte goes below
  // zero. The segments' own kPods bytes are plain counts and end at zero.
  SetB(kPods, 20);
  SetB(kChargePods, 20);
  SetB(kSegmentsLeft, 5);
  // Also stored less one: segments 1 to 3 carry 2 + 3 + 4 = 9 pods, and the ninth loss takes this
  // byte from 0 to 255.
  SetB(kLowPods, 8);
}

// The entrance is run through kPhase, which the pods and the head poll: 1 while the body walks in,
// 2 when the pods may fly to their gathering points and the head starts to inhale, 3 when all have
// gathered, 4 when they may go to their owners. A phase must not be skipped or set early, as the
// other parts have no signal but this one.
void alder_b7_body_entrance() {
  switch (Sub()) {
    case 0:
      return alder_b7_body_init();
    case 2:
      if (rd16(cpu.a5 + 0x8030) < W(kStepTimer)) return;
      SetSub(4);
      SetB(kPhase, 1);
      SetB(kObjActive, 0x83);
      Call(alder_scroll_deltas_stop);
      // Zero makes the count run out on the next call, so the first request comes with the first
      // step of the walk and then once every 61 frames.
      return SetW(kPeriod, 0);
    case 4:
      if (BelowW(kPeriod)) {
        Request(69, 0x42020, 0xc0);
        SetW(kPeriod, 60);
      }
      // One pixel a frame from x 496 to 256, a walk of 240 frames.
      SetPx(Px() - 1);
      if (Px() <= 256) {
        SetSub(6);
        SetB(kPhase, 2);
        // Each pod takes one off when it arrives. Starting from 20, the twenty-first arrival goes
        // below zero and sets bit 7, which the next sub-state waits for.
        SetB(kGathering, 20);
        SetW(kPeriod, 0);
      }
      return;
    case 6:
      if ((B(kGathering) & 0x80) == 0) return;
      SetSub(8);
      SetB(kPhase, 3);
      return SetW(kStepTimer, 59);
    case 8:
      if (!BelowW(kStepTimer)) return;
      SetSub(10);
      SetB(kPhase, 4);
      SetW(kStepTimer, 120);
      Request(116, 0xa00, 0);
      // Held until alder_b7_body_remove writes zero here.
      return wr16(cpu.a5 + kLoopSound, 116);
    default:
      if (!BelowW(kStepTimer)) return;
      SetState(2);
      SetSub(0);
      SetB(kPhase, 4);
      SetB(kObjActive, 0x81);
      return;
  }
}

// ---- Body: the modes ----------------------------------------------------------------------------------

void SetMode(uint32_t mode) {
  // The sub-state is the mode: 0 idle, 2 spit, 4 burst, 6 charge. Clearing the step makes idle run
  // its set-up again, so a mode that must keep idle's counters follows this call with SetStep(2).
  SetSub(mode);
  SetB(kObjStep2, 0);
}

void GapToggle() {
  // Works on a single byte, whereas the entrance counts the same field as a word. The entrance
  // leaves it at zero, so the first call flips the gap at once and later ones flip it every 61
  // calls. The first segment and those above it read kGap from the body under command 0, which
  // makes the whole spine stretch and shrink.
  const uint32_t v = (B(kPeriod) - 1) & 0xff;
  SetB(kPeriod, v);
  if ((v & 0x80) == 0) return;
  SetB(kPeriod, 60);
  SetW(kGap, W(kGap) == 24 ? 20 : 24);
}

void alder_b7_body_move() {
  // One lap is five legs: left to x 136, a turn, right to x 376, a turn, and left again to x 256.
  // kMoveFirst is zero only on the first frame of a leg, when its direction and speed are set.
  const uint32_t step = B(kMoveStep);
  if (B(kMoveFirst) == 0) {
    SetB(kMoveFirst, 1);
    SetSpeed(Speed(0.75));
    static constexpr uint8_t kDirections[5] = {25, 24, 7, 8, 25};
    SetB(kObjDirection, kDirections[step / 2 % 5]);
    if (step == 2 || step == 6) {
      SetB(kObjTimer, 4);
    } else {
      Velocity();
    }
  }
  const auto next = [](uint32_t s) {
    SetB(kMoveStep, s);
    SetB(kMoveFirst, 0);
  };
  switch (step) {
    case 0:
      MoveVelocity();
      if (Px() <= 136) next(2);
      break;
    case 2:
    case 6:
      MoveDir();
      if (CountBelow(kObjTimer)) {
        SetB(kObjTimer, 4);
        if (step == 2) {
          // Each turn goes one direction every five frames. From 24 it takes 17 notches to reach
          // 7, which is the starting direction of the next leg; the turn at step 6 climbs from 8
          // to 25 in the same way, so the path has no kink.
          SetB(kObjDirection, B(kObjDirection) - 1);
          if (B(kObjDirection) < 8) next(4);
        } else {
          SetB(kObjDirection, B(kObjDirection) + 1);
          if (B(kObjDirection) > 24) next(8);
        }
      }
      break;
    case 4:
      MoveVelocity();
      if (Px() >= 376) next(6);
      break;
    default:
      MoveVelocity();
      if (Px() <= 256) {
        next(0);
        // Idle sets kLoops to 0, so the first finished lap already takes it below zero and starts
        // a charge.
        if (CountBelow(kLoops)) {
          SetMode(6);
          SetB(kModeStep, 0);
        }
      }
      break;
  }
  GapToggle();
}

void alder_b7_mode_idle() {
  // The set-up runs on entering the fight and after a charge, but not after a spit or a burst.
  // Those come back at step 2, so the lap count and the other attack's timer carry on from where
  // they stood.
  if (Step() == 0) {
    SetStep(2);
    SetB(kLoops, 0);
    SetW(kNextSpit, alder_b7_spit_interval_table[Level()]);
    SetW(kNextBurst, alder_b7_burst_interval_table[Level()]);
  }
  // Both timers run only in this mode. The later assignment wins: a burst due on the same frame
  // replaces the spit, and a lap that ends inside alder_b7_body_move replaces both with the
  // charge.
  if (BelowW(kNextSpit)) SetMode(2);
  if (BelowW(kNextBurst)) SetMode(4);
  alder_b7_body_move();
}

bool Seed(uint32_t sub_kind) {
  // Nothing is set on failure, so a caller must test the result before writing through a4. The
  // body stays in a6 throughout, which HeadX and HeadY need.
  if (!Take(alder_obj_alloc_c)) return false;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 41);
  wr8(cpu.a4 + kObjSubKind, sub_kind);
  Place(cpu.a4, HeadX(), HeadY());
  return true;
}

void alder_b7_spit_aimed() {
  if (!Take(alder_obj_alloc_c)) return;
  // The new object is kept in a local because the target and aim calls come before its fields are
  // written.
  const uint32_t seed = cpu.a4;
  const uint32_t player = TargetPlayer();
  const uint32_t d = AimFromHead(Px(player), Py(player));
  wr8(seed + kObjActive, 0x81);
  wr8(seed + kObjKind, 41);
  wr8(seed + kObjSubKind, 0);
  Place(seed, HeadX(), HeadY());
  wr8(seed + kObjDirection, d);
  SetTable(seed, alder_step_table32(Speed(2.5)));
}

void alder_b7_mode_spit() {
  // The set-up falls through into the count on the same frame. At level 15 the three seeds
  // therefore leave on the 8th, 16th and 24th call.
  if (B(kModeStep) == 0) {
    SetB(kModeStep, 2);
    SetB(kCountA, alder_b7_spit_count_table[Level()]);
    SetW(kNextSpit, alder_b7_spit_interval_table[Level()]);
    SetB(kSpitTimer, 7);
  }
  if (CountBelow(kSpitTimer)) {
    SetB(kSpitTimer, 7);
    alder_b7_spit_aimed();
    // Tested before the decrement, so a count of 3 gives exactly three attempts. A refused seed
    // still uses up its attempt.
    if (B(kCountA) <= 1) {
      SetMode(0);
      SetStep(2);
      SetB(kModeStep, 0);
    } else {
      SetB(kCountA, B(kCountA) - 1);
    }
  }
  alder_b7_body_move();
}

void alder_b7_spit_ring() {
  if (!Seed(0)) return;
  SetTable(cpu.a4, alder_step_table32(alder_b7_ring_speed_table[Level()]));
  wr8(cpu.a4 + kObjDirection, alder_b7_ring_dir_table[W(kRingIndex) % 12]);
  // Reached only when a seed was made, so a refused one does not skip a direction.
  SetW(kRingIndex, W(kRingIndex) >= 11 ? 0 : W(kRingIndex) + 1);
}

void alder_b7_spit_lob() {
  // An even number from 0 to 30; half of it is the table index. The draw comes before the
  // allocation, so the random sequence moves on even when no seed can be made.
  const uint32_t r = Random() & 0x1e;
  if (!Seed(2)) return;
  wr16(cpu.a4 + 0x28, 608);
  wr16(cpu.a4 + 0x2c, alder_b7_lob_rise_table[r / 2]);
  const uint32_t dx = alder_b7_lob_dx_table[r / 2];
  // Bit 1 of r is the lowest bit of the index, so odd entries go the other way: r = 4 gives index
  // 2 and dx 3, r = 6 gives index 3 and dx -4, stored as 0xfffc.
  wr16(cpu.a4 + 0x2e, (r & 2) ? (0u - dx) & 0xffff : dx);
}

void alder_b7_mode_burst() {
  // The body stands still here, since no case calls alder_b7_body_move. The spine is first drawn
  // straight (command 12), then pressed together (6), held, and let go (0) before any seed leaves.
  switch (B(kModeStep)) {
    case 0:
      SetB(kCommand, 12);
      SetW(kStepTimer, alder_b7_burst_delay_table[Level()]);
      return SetB(kModeStep, 2);
    case 2:
      if (!BelowW(kStepTimer)) return;
      SetB(kCommand, 6);
      SetW(kStepTimer, 40);
      return SetB(kModeStep, 4);
    case 4:
      if (!BelowW(kStepTimer)) return;
      SetW(kStepTimer, 20);
      return SetB(kModeStep, 6);
    case 6:
      if (!BelowW(kStepTimer)) return;
      SetB(kCommand, 0);
      SetW(kStepTimer, 20);
      return SetB(kModeStep, 8);
    case 8:
      if (!BelowW(kStepTimer)) return;
      SetB(kChoice, alder_b7_burst_choice_table.v[Level()][Random() & 15]);
      SetB(kCountA, 0);
      SetB(kCountB, 0);
      SetB(kSpitTimer, 7);
      SetB(kLobTimer, 5);
      // A count of zero stands for a kind not chosen. At level 0, choice 4 gives six ring seeds
      // and one lobbed seed, each kind on its own timer.
      if (B(kChoice) != 2) SetB(kCountA, 6);
      if (B(kChoice) != 0) SetB(kCountB, alder_b7_lob_count_table[Level()]);
      return SetB(kModeStep, 10);
    default:
      if (B(kCountA) != 0 && CountBelow(kSpitTimer)) {
        SetB(kSpitTimer, alder_b7_ring_interval_table[Level()]);
        SetB(kCountA, B(kCountA) - 1);
        alder_b7_spit_ring();
      }
      if (B(kCountB) != 0 && CountBelow(kLobTimer)) {
        SetB(kLobTimer, 5);
        SetB(kCountB, B(kCountB) - 1);
        alder_b7_spit_lob();
      }
      // The burst ends only when both counts are used up, and the wait for the next one starts
      // here, not at the beginning of the burst.
      if (B(kCountA) == 0 && B(kCountB) == 0) {
        SetW(kNextBurst, alder_b7_burst_interval_table[Level()]);
        SetMode(0);
        SetStep(2);
        SetB(kModeStep, 0);
        SetB(kChoice, 0);
      }
      return;
  }
}

// ---- Body: the charge ------------------------------------------------------------------------------------

uint32_t SpeedRow() {
  // Uses the count saved when the run began, so pods lost during a run do not change its row
  // halfway. A stored count of 20 gives row 0, 12 gives row 2 and 6 gives row 4.
  const uint32_t pods = B(kChargePods);
  return pods > 16 ? 0 : pods >= 13 ? 1 : pods >= 10 ? 2 : pods >= 7 ? 3 : 4;
}

void alder_b7_turn_to_player() {
  const uint32_t player = TargetPlayer();
  const uint32_t aim = AimFromHead(Px(player), Py(player)), dir = B(kObjDirection);
  if (aim == dir) return;
  // At most one notch per call, however far off the aim is: direction 7 with aim 10 becomes 8.
  // ChargeSteps calls this once every 11 frames, which is what makes a charge dodgeable.
  SetB(kObjDirection, (aim < dir ? dir - 1 : dir + 1) & 31);
}

void alder_b7_charge_accel() {
  // The index moves in fours and points at the entry for the next call. Entries 0 to 8 are used;
  // at 36 the speed simply stays as it is.
  if (SW(kSpeedIndex) > 32) return;
  SetSpeed(alder_b7_charge_speed_tables[SpeedRow()][SW(kSpeedIndex) / 4 % 10]);
  SetW(kSpeedIndex, W(kSpeedIndex) + 4);
}

void alder_b7_charge_decel() {
  // Mirrors the acceleration downward; once the index is negative the last speed set remains.
  if (SW(kSpeedIndex) < 0) return;
  SetSpeed(alder_b7_charge_speed_tables[SpeedRow()][SW(kSpeedIndex) / 4 % 10]);
  SetW(kSpeedIndex, W(kSpeedIndex) - 4);
}

void alder_b7_charge_rest() {
  SetB(kChoice, 6);
  SetB(kCountB, alder_b7_charge_rest_table.v[Level()][Random() & 15]);
}

void alder_b7_charge_move() {
  MoveDir();
  // Taken before any correction because HeadY moves with the body. With a head height of 72 and
  // the body at y 300, the head is at 228, so the body goes to 224 + 72 = 296.
  const int32_t height = Py() - HeadY();
  bool corrected = false;
  if (HeadY() < 32 || HeadY() > 224) {
    SetPy((HeadY() > 128 ? 224 : 32) + height);
    corrected = true;
  }
  if (Px() < 96 || Px() > 384) {
    SetPx(Px() > 288 ? 384 : 96);
    corrected = true;
  }
  // Touching a limit ends the run early, in either phase, and the body rests where it was stopped.
  if (corrected) alder_b7_charge_rest();
}

// A player above the body and near it draws a spine swipe toward its side.
bool SwipeAt(uint32_t player) {
  const int32_t dy = Py() - Py(player), dx = Px(player) - Px();
  if (dy < 0 || dy > 128 || dx < -128 || dx > 128) return false;
  SetB(kChoice, 8);
  SetB(kCountB, 60);
  SetB(kCommand, Px(player) <= Px() ? 2 : 4);
  return true;
}

void ChargeSteps() {
  // A run goes 0 set-up, 2 speeding up, 4 slowing down, 6 rest and back to 0. A swipe leaves the
  // rest by way of 8, 10 and 12 and then also returns to 0. kCountA and kCountB change their
  // meaning from step to step, so each change of kChoice has to load the ones the next step reads.
  switch (B(kChoice)) {
    case 0: {
      SetB(kChargePods, B(kPods));
      SetB(kChoice, 2);
      SetSpeed(Speed(0.25));
      // A draw of 10 leaves 5, which means five speed-ups: the sixth expiry takes the count below
      // zero and switches to slowing down.
      SetB(kCountA, alder_b7_charge_steps_table.v[Level()][Random() & 15] - 5);
      SetB(kCountB, 10);
      SetW(kSpeedIndex, 0);
      const uint32_t player = TargetPlayer();
      SetB(kObjDirection, AimFromHead(Px(player), Py(player)));
      return;
    }
    case 2:
    case 4: {
      const bool accelerating = B(kChoice) == 2;
      if (CountBelow(kCountB)) {
        SetB(kCountB, 10);
        if (CountBelow(kCountA)) {
          if (!accelerating) return alder_b7_charge_rest();
          // The index stands one entry past the last one used, so it is pulled back before slowing
          // down. After five speed-ups it is 20; taking 4 off gives 16, entry 4, the speed now in
          // force.
          SetW(kSpeedIndex, W(kSpeedIndex) - 4);
          SetB(kCountA, 3);
          SetB(kChoice, 4);
          SetB(kCountB, 10);
          // Runs the slowing step at once so that this frame still moves the body. It goes only
          // one level deep, as kChoice is now 4 and kCountB has just been reloaded.
          return ChargeSteps();
        }
        if (accelerating) {
          alder_b7_turn_to_player();
          alder_b7_charge_accel();
        } else {
          alder_b7_charge_decel();
        }
      }
      return alder_b7_charge_move();
    }
    case 6: {
      // A rest that runs out without a swipe starts a new run with a fresh pod count and target.
      if (B(kCountB) == 0) return SetB(kChoice, 0);
      SetB(kCountB, B(kCountB) - 1);
      const uint32_t player = TargetPlayer();
      if (SwipeAt(player)) return;
      // The second player is tried only if the picked one was out of reach, so a single swipe is
      // started at most.
      const uint32_t other = player == Record(0) ? Record(1) : Record(0);
      if (Playing(other)) SwipeAt(other);
      return;
    }
    case 8:
      if (!CountDown(kCountB)) return;
      SetB(kCommand, 10);
      SetB(kChoice, 10);
      return SetB(kCountB, 20);
    case 10:
      if (!CountDown(kCountB)) return;
      SetB(kCommand, 12);
      SetB(kChoice, 12);
      return SetB(kCountB, 60);
    default:
      if (!CountDown(kCountB)) return;
      SetB(kCommand, 8);
      return SetB(kChoice, 0);
  }
}

void alder_b7_mode_charge() {
  switch (B(kModeStep)) {
    case 0:
      SetB(kChoice, 0);
      SetB(kCommand, 12);
      SetW(kStepTimer, 60);
      return SetB(kModeStep, 1);
    case 1:
      if (!BelowW(kStepTimer)) return;
      SetB(kCommand, 8);
      SetW(kStepTimer, alder_b7_charge_time_table[Level()]);
      return SetB(kModeStep, 3);
    case 3:
      ChargeSteps();
      // Once kForced is set the first test returns before the timer is counted, so the charge goes
      // on until the body is destroyed.
      if (B(kForced) != 0 || !BelowW(kStepTimer)) return;
      SetB(kModeStep, 5);
      SetSpeed(Speed(0.75));
      SetW(kStepTimer, 5);
      SetB(kCommand, 0);
      return;
    default:
      // Steers home, aiming again every five frames. The arrival test accepts two pixel values on
      // each axis because a step of 0.75 pixel need not land on the exact one.
      if (BelowW(kStepTimer)) {
        SetW(kStepTimer, 4);
        SetB(kObjDirection, Aim(256, 208));
      }
      MoveDir();
      if ((Px() == 255 || Px() == 256) && (Py() == 207 || Py() == 208)) {
        Place(cpu.a6, 256, 192);
        SetSpeed(Speed(0.75));
        SetMode(0);
        // Step 0 makes idle load its lap count and both attack timers afresh.
        SetStep(0);
        SetB(kModeStep, 0);
      }
      return;
  }
}

void alder_b7_body_active() {
  if (BelowW(kTimeLimit)) {
    SetState(4);
    SetSub(0);
    // Bit 15 marks an end by time. The body then gives no score and the head drops no item.
    SetW(kTimeLimit, 0xffff);
    return;
  }
  // Tested before the low-pod check below, whose signed comparison would otherwise also take a
  // count of 255 as low. The head uses the same path: when destroyed it writes 255 here to bring
  // the body down.
  if (B(kPods) & 0x80) {
    SetState(4);
    return SetSub(0);
  }
  // Either the pods of segments 1 to 3 are all gone or the stored total is under 8. kForced then
  // keeps this from restarting the charge on each frame.
  if (B(kForced) == 0 && ((B(kLowPods) & 0x80) != 0 || int8_t(B(kPods)) < 8)) {
    SetMode(6);
    SetB(kModeStep, 0);
    SetB(kChoice, 0);
    SetB(kForced, 1);
  }
  switch (Sub()) {
    case 0:
      return alder_b7_mode_idle();
    case 2:
      return alder_b7_mode_spit();
    case 4:
      return alder_b7_mode_burst();
    default:
      return alder_b7_mode_charge();
  }
}

void alder_b7_body_destroyed() {
  // State 4 is held for a while before removal, so the segments, pods and head can read it from
  // the body and end themselves.
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjTimer, 120);
    if ((W(kTimeLimit) & 0x8000) == 0) Score(0x10000);
    return StopVoice(15);
  }
  if (CountDown(kObjTimer)) SetState(6);
}

void alder_b7_body_remove() {
  wr16(cpu.a5 + kLoopSound, 0);
  // Pairs with the stop in the entrance; the two must stay matched.
  Call(alder_scroll_deltas_resume);
  FreeB();
}

void BodyHandler() { RunStatesB(alder_b7_body_entrance, alder_b7_body_active, alder_b7_body_destroyed, alder_b7_body_remove); }

// ---- Segments ------------------------------------------------------------------------------------------

void alder_b7_follow_removal() {
  // Used by segments and pods alike. They go straight to state 6 and skip their own destruction,
  // so no wreck is shown and no pod score is given when the body falls.
  const uint32_t body = Body();
  if (body == 0 || State(body) >= 4) {
    SetState(6);
    SetSub(0);
  }
}

void alder_b7_segment_init() {
  SetState(2);
  SetW(kObjHitPoints, 60);
  SetB(kCommand, 0);
  // Has to be cleared before the pods are made, because MakeSegmentPods counts up from the present
  // value.
  SetB(kPods, 0);
  MakeSegmentPods();
}

// The height is signed and negative above the body. It is refreshed while the spine flexes, so
// that command 8 can lock the segment at its last offset.
void UpdateHeight(uint32_t body) { SetW(kHeight, uint32_t(Py() - Py(body))); }
void StepY(int32_t target) {
  // 0x8000 is half a pixel in the 16.16 position, so a shift of one pixel takes two frames.
  if (Py() < target) AddY(0x8000);
  else if (Py() > target) AddY(-0x8000);
}

void alder_b7_segment_active() {
  // The link is the part below: the body for the first segment, another segment for the rest. Each
  // segment reads its command there and stores what it passes on in its own kCommand, so an order
  // reaches the top one link at a time.
  const uint32_t body = Body(), link = Parent();
  if (body == 0 || link == 0) return SetState(6);
  switch (B(link, kCommand)) {
    case 0:
      SetB(kCommand, 0);
      SetPx(Toward(Px(), Px(link), 1));
      StepY(Py(link) - SW(body, kGap));
      UpdateHeight(body);
      break;
    case 2:
    case 4: {
      const uint32_t command = B(link, kCommand);
      const int32_t target = Px(link) + (command == 2 ? -8 : 8);
      // A swipe is passed on only once this segment stands 8 pixels to the side of its link; until
      // then it shows 0 to the one above. The spine thus bends from the bottom up, to 40 pixels at
      // the tip with all five segments.
      if (Px() != target) {
        SetPx(Toward(Px(), target, 1));
        SetB(kCommand, 0);
      } else {
        SetB(kCommand, command);
      }
      break;
    }
    case 6:
      SetB(kCommand, 6);
      // Sinks until it is within 8 pixels of its link, which presses the spine together.
      if (Py() + 8 < Py(link)) AddY(0x8000);
      UpdateHeight(body);
      break;
    case 8:
      SetB(kCommand, 8);
      Place(cpu.a6, Px(body), Py(body) + SW(kHeight));
      break;
    case 10:
      // The own command is left as it was, so the segments above go on with the previous one while
      // this one holds its place.
      UpdateHeight(body);
      break;
    default:
      SetB(kCommand, 12);
      SetPx(Toward(Px(), Px(link), 1));
      StepY(Py(link) - 22);
      UpdateHeight(body);
      break;
  }
  if (B(kPods) == 0) {
    SetState(4);
    SetSub(0);
  }
  // Last on purpose: if the body is already falling, state 6 replaces the state 4 set just above.
  alder_b7_follow_removal();
}

uint32_t LevelBand() { return Group5(); }

void alder_b7_segment_destroyed() {
  const uint32_t body = Body(), link = Parent();
  if (Sub() == 0) {
    SetSub(2);
    SetW(kEndTimer, alder_b7_segment_end_table[LevelBand()]);
  }
  // A dying segment still rides its link, so the parts above do not fall out of line. Its kCommand
  // is no longer refreshed, and they keep acting on the last value.
  if (link != 0) Place(cpu.a6, Px(link), Py(link) - 24);
  if (W(kEndTimer) != 0) {
    SetW(kEndTimer, W(kEndTimer) - 1);
    if (W(kEndTimer) != 0) return;
  }
  SetState(6);
  const uint32_t next = Link(kNext);
  // Takes this segment out of the chain: with 1-2-3 and 2 gone, 3 gets 1 as its parent and 1 gets
  // 3 as its next. The kind test avoids writing into a slot that now holds something else.
  if (next != 0 && next != cpu.a6 && B(next, kObjKind) == 7) SetW(next, kObjLink, W(kObjLink));
  // If this was the top segment, its self-link must not be copied; the link becomes the new end
  // and points at itself.
  if (link != 0) SetW(link, kNext, W(kNext) == alder_link_of(cpu.a6) ? alder_link_of(link) : W(kNext));
  // The head watches this count and sinks to the matching height.
  if (body != 0) SetB(body, kSegmentsLeft, B(body, kSegmentsLeft) - 1);
  alder_b7_follow_removal();
}

// ---- Pods ----------------------------------------------------------------------------------------------

uint32_t PodHp() {
  const uint16_t* hp = PlayersInPlay() == 3 ? alder_b7_pod_hp_table_2p : alder_b7_pod_hp_table;
  return hp[LevelBand()];
}

void alder_b7_pod_open_test() {
  SetB(kObjPriority, 8);
  // Pattern offsets 4 to 12 from the base are the closed shapes and get priority 8; anything
  // outside gets 16. The priority doubles as the open flag, since hits are tested only at 16.
  const int32_t shown = int16_t(W(kObjPatternNumber) - L(kPodBase));
  if (shown > 12 || shown < 4) SetB(kObjPriority, 16);
}

bool Near(int32_t x, int32_t y, int32_t within) { return Gap(Px(), x) <= within && Gap(Py(), y) <= within; }

void alder_b7_pod_entrance() {
  const uint32_t body = Body();
  // With the body gone the pod acts as if the last phase had come, so it does not wait for a
  // signal that cannot arrive.
  const uint32_t phase = body != 0 ? B(body, kPhase) : 4;
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kObjVisible, 1);
      SetB(kObjActive, 2);
      SetW(kObjHitPoints, PodHp());
      SetB(kObjFlash, 0);
      Script(L(kPodScript));
      alder_b7_pod_open_test();
      break;
    case 2:
      Call(alder_obj_scroll_xy);
      if (phase >= 2) SetSub(4);
      break;
    case 4:
      if (BelowW(kDelay)) {
        SetSub(6);
        SetB(kObjActive, 0x83);
        SetB(kObjDirection, Aim(SW(kGatherX), SW(kGatherY)));
      }
      break;
    case 6:
      SetB(kObjDirection, Aim(SW(kGatherX), SW(kGatherY)));
      MoveDir();
      // The box is 7 pixels wide, more than the fastest pod's 5 pixels a frame, so a pod does not
      // hop over its point.
      if (!Near(SW(kGatherX), SW(kGatherY), 3)) break;
      SetSub(8);
      SetTable(alder_step_table32(Speed(0.75)));
      // Counted once per pod, as the sub-state has already moved on. The body's entrance cannot
      // continue without these arrivals.
      if (body != 0) SetB(body, kGathering, B(body, kGathering) - 1);
      [[fallthrough]];
    case 8:
      // One notch a frame turns a full circle in 32 frames, so the pod hovers round its gathering
      // point until phase 4.
      SetB(kObjDirection, (B(kObjDirection) + 1) & 31);
      MoveDir();
      if (phase == 4) {
        SetSub(10);
        SetB(kObjActive, 0x81);
      }
      break;
    default: {
      const uint32_t owner = Parent();
      if (owner == 0) break;
      SetTable(alder_step_table32(Speed(0.75)));
      SetB(kObjDirection, AimAt(owner));
      MoveDir();
      if (Near(Px(owner), Py(owner), 1)) {
        SetState(2);
        SetSub(0);
        SetB(kObjActive, 0x81);
      }
      Anim();
      break;
    }
  }
  if (B(kObjPriority) == 16) HitLarge();
}

void alder_b7_pod_active() {
  alder_b7_pod_open_test();
  const uint32_t owner = Parent();
  if (owner != 0) CopyPos(cpu.a6, owner);
  Anim();
  alder_b7_follow_removal();
  // The removal check may just have changed the state; a pod on its way out must not take hits any
  // more.
  if (State() != 2) return;
  if (B(kObjPriority) == 16) HitLarge();
  Flash();
}

void alder_b7_pod_destroyed() {
  if (Sub() == 0) {
    SetSub(2);
    Call(alder_se_75);
    CountKill();
    Score(0x500);
    const uint32_t owner = Parent(), body = Body();
    if (owner != 0) SetB(owner, kPods, B(owner, kPods) - 1);
    if (body != 0) {
      SetB(body, kPods, B(body, kPods) - 1);
      // Only segments 1 to 3 feed the second count, which can force the final charge while the
      // outer pods are still there.
      const uint32_t index = B(kSegIndex);
      if (index >= 1 && index <= 3) SetB(body, kLowPods, B(body, kLowPods) - 1);
    }
    SetW(kObjPalette, 0);
    SetW(kEndTimer, 50);
    return LargeScript(kScCreaturePodWreck);
  }
  Anim();
  if (W(kEndTimer) == 0 || CountDownW(kEndTimer)) SetState(6);
}

// ---- Head ----------------------------------------------------------------------------------------------

void alder_b7_pull_player(uint32_t player) {
  const uint32_t aim = AimAt(player);
  // The aim from the head to the player turned by half a circle, so the step leads to the head:
  // aim 4 gives direction 20.
  const uint32_t direction = (aim - 16) & 31;
  // Distance is the sum of the x and y gaps in units of 32 pixels: gaps of 100 and 60 give 5 and a
  // pull of 1 pixel a frame.
  const uint32_t d = ((uint32_t(Gap(Px(), Px(player))) + uint32_t(Gap(Py(), Py(player)))) & 0xffff) >> 5;
  const uint32_t table = alder_step_table32(d < 15 ? alder_b7_pull_speed_table[d] : Speed(0.25));
  const uint32_t step = table + 4 * direction;
  // The table words have 8 fraction bits and the position has 16, hence the factor of 256. The
  // pull is added to the player's own movement and does not replace it.
  SetL(player, kObjX, L(player, kObjX) + uint32_t(sx16(rd16(step)) * 256));
  SetL(player, kObjY, L(player, kObjY) + uint32_t(sx16(rd16(step + 2)) * 256));
}

void alder_b7_inhale() {
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t player = Record(p);
    if (Playing(player) && rd8(player + 4) < 4) alder_b7_pull_player(player);
  }
}

void Breath() {
  if (!BelowW(kBreath)) return;
  Call(alder_spawn_a82_random);
  SetW(kBreath, 120);
}

uint32_t HeadHp() {
  const uint16_t* hp = PlayersInPlay() == 3 ? alder_b7_head_hp_table_2p : alder_b7_head_hp_table;
  return hp[LevelBand()];
}

void alder_b7_head_entrance() {
  const uint32_t body = Body();
  if (body == 0) return SetState(6);
  switch (Sub()) {
    case 0: {
      SetSub(2);
      SetW(kObjPalette, 15);
      SetB(kObjTargetPriority, 3);
      // A private copy, compared each frame with the body's count to notice that a segment is
      // gone.
      SetB(kSegmentsLeft, B(body, kSegmentsLeft));
      const uint32_t height = alder_b7_head_height_table[B(body, kSegmentsLeft) % 6];
      SetW(kHeadHeight, height);
      SetW(kHeadTarget, height);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 15);
      SetW(kObjHitPoints, HeadHp());
      SetB(kObjFlash, 0);
      LargeScript(kScCreatureHead);
      break;
    }
    case 2:
      SetB(kObjActive, B(body, kObjActive));
      Place(cpu.a6, Px(body), Py(body) - 72);
      // Reloaded on every frame of the wait, so the first breath comes a fixed short time after
      // the head opens.
      SetW(kBreath, 10);
      if (B(body, kPhase) >= 2) {
        SetSub(4);
        LargeScript(kScCreatureHeadOpen);
      }
      break;
    default:
      Breath();
      alder_b7_inhale();
      SetB(kObjActive, B(body, kObjActive));
      Place(cpu.a6, Px(body), Py(body) - 72);
      if (B(body, kPhase) >= 3) {
        SetState(2);
        SetSub(0);
        SetW(kBreath, 120);
        LargeScript(kScCreatureHead);
      }
      break;
  }
  Anim();
  HitLarge();
}

void alder_b7_head_flash() {
  HitLarge();
  // A new hit during a flash does not restart it. From 8 the palette runs 8, 8, 15, 15, 8, 8, 15,
  // 15 and so ends on the normal one.
  if (HitFlags() != 0 && B(kObjFlash) == 0) SetB(kObjFlash, 8);
  const uint32_t before = B(kObjFlash);
  if (before == 0) return;
  const uint32_t count = before - 1;
  SetB(kObjFlash, count);
  SetW(kObjPalette, before != 1 && (count & 2) ? 8 : 15);
}

void alder_b7_head_active() {
  const uint32_t body = Body();
  if (body == 0) return SetState(6);
  SetB(kObjActive, B(body, kObjActive));
  // Mirrors the body's mode, which lets the test below stop the inhaling during the charge, mode
  // 6.
  SetSub(B(body, kObjSubState));
  if (B(body, kSegmentsLeft) != B(kSegmentsLeft)) {
    SetB(kSegmentsLeft, B(body, kSegmentsLeft));
    SetW(kHeadTarget, alder_b7_head_height_table[B(kSegmentsLeft) % 6]);
  }
  // The head glides one pixel a frame: losing the first segment takes it from 72 to 56 in 16
  // frames. The body's aiming and seeds follow, as HeadY reads this same height.
  SetW(kHeadHeight, uint32_t(Toward(SW(kHeadHeight), SW(kHeadTarget), 1)));
  Place(cpu.a6, Px(body), Py(body) - SW(kHeadHeight));
  if (Sub() != 6) {
    Breath();
    alder_b7_inhale();
  }
  // State 6 is tested first because the next test would also match it and start the wreck of a
  // head whose body is being removed.
  if (State(body) >= 6) return SetState(6);
  if (State(body) >= 4) {
    SetState(4);
    return SetSub(0);
  }
  Anim();
  alder_b7_head_flash();
}

void alder_b7_head_blast() {
  const uint32_t head = cpu.a6;
  // The blast is optional: with no free slot the head's destruction goes on without it.
  if (!Take(alder_obj_alloc_a)) return;
  wr16(cpu.a4 + kObjLink, alder_link_of(head));
  CopyPos(cpu.a4, head);
  wr8(cpu.a4 + kObjKind, 24);
  wr8(cpu.a4 + kObjSubKind, 0);
  wr32(cpu.a4 + 0x28, 0);
  wr8(cpu.a4 + kObjActive, 0x81);
  wr16(cpu.a4 + 0x54, 10);
  wr16(cpu.a4 + 0x56, 63);
}

void alder_b7_head_destroyed() {
  if (Sub() == 0) {
    SetSub(2);
    const uint32_t body = Body();
    if (body != 0) {
      // Sets bit 7 of the pod count, which alder_b7_body_active takes as the end of the creature
      // however many pods are left.
      SetB(body, kPods, 255);
      SetB(body, kObjOwner, B(kObjOwner));
      if ((W(body, kTimeLimit) & 0x8000) == 0) DropItem(5);
    }
    SetW(kObjPalette, 0);
    SetW(kEndTimer, 50);
    alder_b7_head_blast();
    return LargeScript(kScCreatureHeadWreck);
  }
  Anim();
  if (W(kEndTimer) == 0 || CountDownW(kEndTimer)) SetState(6);
}

void Segment() { RunStatesB(alder_b7_segment_init, alder_b7_segment_active, alder_b7_segment_destroyed); }
void Pod() { RunStatesB(alder_b7_pod_entrance, alder_b7_pod_active, alder_b7_pod_destroyed); }
void Head() { RunStatesB(alder_b7_head_entrance, alder_b7_head_active, alder_b7_head_destroyed); }

// Part numbers are even, as passed to NewPart: 0 body, 2 segment, 4 pod, 6 head. Half the number
// is the index here, so the order of the entries must match.
constexpr Routine kPartTable[4] = {BodyHandler, Segment, Pod, Head};

}  // namespace

void alder_kind_b7() { kPartTable[(Part() / 2) & 3](); }
