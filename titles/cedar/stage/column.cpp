// The sinking block column: a head (pool A) and a column of pool-E blocks
// at its x, a top block over N stacked ones. When the player lands on the
// top block the column sinks; blocks that pass the head vanish, the top
// block carries the player (and the second rider) down to the head, which
// pulls him to its x, hands him back to his saved routine and, 70 frames
// after its pattern 8, releases him. One routine for the three: the runner
// takes the stacked and the top blocks' entries by their +60.
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::State;
using cs::Sub;

// Head fields.
constexpr uint32_t kCountdown = 70, kAlive = 112, kAccel = 114, kEnded = 116, kReached = 117, kLanded = 118,
                   kSignal = 119, kTopSpeed = 120;
// Block fields.
constexpr uint32_t kRide = 66, kRider2 = 72, kSpeed = 122, kHead = 124;

void Stacked();
void Top();
constexpr CedarRoutine kColumnFamily[] = {cedar_column_run, Stacked, Top};
CEDAR_FAMILY(kColumnFamily);

bool Frozen() { return rd8(cedar_wram(cp::kWrFreeze)) != 0; }
uint32_t Head(uint32_t b) { return rd32(b + kHead); }
void Count(int step) { wr8(cedar_wram(cp::kWrColumnCount), rd8(cedar_wram(cp::kWrColumnCount)) + uint32_t(step)); }
// Y grows upward, so the speed is negated: a positive speed lowers the block.
void Sink(uint32_t b, uint32_t speed_field) { cs::MoveBy(b + kObjY, int16_t(-cs::I16(b + speed_field))); }
// Compared as unsigned words: with the scroll at 256 a block is out from Y 545 on, and a Y of -1
// reads as 65535 and is out as well.
bool AboveView(uint32_t b) { return cs::U16(cs::ScrollY() + 288) < uint16_t(cs::Y(b)); }

// ---- The head -------------------------------------------------------------------------------------

void PullPlayer(uint32_t head) {
  const uint32_t p = cedar_player();
  const int16_t hx = cs::X(head), px = cs::X(p);
  if (hx != px) wr16(p + kObjX + 2, cs::U16(px + (hx > px ? 1 : -1)));
}

// The substates advance on bytes the top block writes into the head: kLanded leads from 0 to 2,
// kReached from 2 to 4, kEnded from 4 to 6. From there the head goes on by its own pattern and
// countdown. States 4 and 6 both free the record.
void HeadRun(uint32_t h) {
  switch (State(h)) {
    case 0:
      cs::Next(h);
      // The blocks take a 0 here as a lost head and free themselves, so it is set in the head's
      // first pass.
      wr8(h + kAlive, 1);
      // Clears the four flag bytes at 116 to 119 in one run, which holds only while kEnded,
      // kReached, kLanded and kSignal stay adjacent.
      for (uint32_t f = kEnded; f <= kSignal; ++f) wr8(h + f, 0);
      wr32(h + kObjFrames, Addr(cp::cedar_column_gfx));
      cs::LoadFrames(h, cp::cedar_column_idle);
      return;
    case 2:
      break;
    case 4:
    case 6:
      // Balances the Count(1) of cedar_column_start. A start that fails after counting sets state
      // 6 and so comes through here too.
      Count(-1);
      cedar_cpu.a1 = h;
      cedar_obj_free_a();
      return;
    default:
      return;
  }
  // A frozen pass leaves before the draw and the countdown, so frozen passes are not among the 70.
  if (Frozen()) return;
  switch (Sub(h)) {
    case 0:
      // The blocks wait on kSignal, not on kLanded, so the head's own pass decides when the column
      // starts to sink.
      wr8(h + kSignal, rd8(h + kLanded));
      if (rd8(h + kSignal) != 0) cs::SetSub(h, 2);
      break;
    case 2:
      if (rd8(h + kReached) != 0) cs::SetSub(h, 4);
      break;
    case 4:
      if (rd8(h + kEnded) == 0) {
        cs::TickFrames(h);
        break;
      }
      cs::SetSub(h, 6);
      wr32(cedar_wram(cp::kWrPlayerRoutine2), cedar_routine_addr(cedar_players::cedar_input_hands_off));
      PullPlayer(h);
      wr8(h + kObjKind, 'A');
      cs::LoadFrames(h, cp::cedar_column_idle);
      break;
    case 6:
      if (rd8(h + kObjFrame) == 8) {
        cs::SetSub(h, 8);
        wr8(h + kCountdown, 70);
        cs::LoadFrames(h, cp::cedar_column_pull);
        set_w(cedar_cpu.d0, 122);
        cedar_snd_request();
      }
      PullPlayer(h);
      cs::TickFrames(h);
      break;
    case 8:
      // Set to 70 in the pass that saw pattern 8 and first lowered in the next one, so it reaches
      // 0 on the 70th pass of this substate. The fall through keeps the player pulled and the
      // frames running meanwhile.
      wr8(h + kCountdown, rd8(h + kCountdown) - 1u);
      if (rd8(h + kCountdown) == 0) {
        cs::SetSub(h, 10);
        wr8(h + kObjKind, 'C');
        cs::InstallRelease();
      }
      [[fallthrough]];
    case 10:
      PullPlayer(h);
      cs::TickFrames(h);
      break;
    default:
      break;
  }
  cs::Draw(h);
}

// ---- The blocks ------------------------------------------------------------------------------------

// The wait for the head's signal: its speeds copied, the sinking begun.
void Wait(uint32_t b) {
  const uint32_t h = Head(b);
  if (rd8(h + kSignal) == 0) return;
  // Each block keeps its own copy at the same offsets as the head's, and from here on computes its
  // speed without the head.
  wr16(b + kTopSpeed, rd16(h + kTopSpeed));
  wr16(b + kAccel, rd16(h + kAccel));
  wr16(b + kSpeed, 0);
  cs::SetSub(b, 2);
}

// Moves first and accelerates after, so the first call moves nothing. With acceleration 8 and top
// speed 256, call 33 moves by 256 and raises the speed to 264. The top block has that cut back to
// 256; a stacked block keeps the excess, which StackedRun takes as the sign to go on at kTopSpeed.
// Both therefore sink by the same amounts.
void Accelerate(uint32_t b, bool limit) {
  Sink(b, kSpeed);
  wr16(b + kSpeed, rd16(b + kSpeed) + rd16(b + kAccel));
  if (limit && rd16(b + kTopSpeed) < rd16(b + kSpeed)) wr16(b + kSpeed, rd16(b + kTopSpeed));
}

void StackedRun(uint32_t b) {
  const uint32_t h = Head(b);
  switch (State(b)) {
    case 0:
      cs::Next(b);
      wr32(b + kObjFrames, Addr(cp::cedar_column_gfx));
      // TakeBlock's caller numbers the stacked blocks 0, 2, 4 and so on, so the four pictures
      // repeat down the column: variant 10 is block 5 and takes picture 1.
      cs::LoadFrames(b, cp::cedar_column_stacked[(rd8(b + kObjVariant) / 2) % 4]);
      return;
    case 2:
      if (!Frozen()) {
        if (rd8(h + kAlive) == 0) return cs::SetState(b, 4);
        const uint8_t sub = Sub(b);
        if (sub == 0) {
          Wait(b);
        } else if (sub == 2) {
          Accelerate(b, false);
          if (rd16(b + kTopSpeed) < rd16(b + kSpeed)) cs::SetSub(b, 4);
        } else if (sub == 4) {
          Sink(b, kTopSpeed);
        }
        // Tests the substate read at the start of the pass. With the head at Y 100 a block goes
        // once it is at 92 or lower; it is still drawn in this pass and freed in the next.
        if ((sub == 2 || sub == 4) && uint16_t(cs::Y(h)) >= cs::U16(cs::Y(b) + 8)) cs::SetState(b, 6);
        cs::TickFrames(b);
        cs::Draw(b);
      }
      if (AboveView(b)) cs::SetState(b, 4);
      return;
    case 4:
    case 6:
      cedar_cpu.a1 = b;
      cedar_obj_free_e();
      return;
    default:
      return;
  }
}

int16_t Height(uint32_t b) { return cs::SurfaceLimit(cs::Y(b), 39, 31); }
bool OverBlock(uint32_t b) { return cs::In(cs::PlayerCopyX() - cs::X(b), cs::Window{32, 31}); }

void Landing(uint32_t b) {
  const uint32_t p = cedar_player();
  if ((rd8(p + kObjState) & cp::kStruckBit) || cs::AirState() != 2 || !OverBlock(b)) return;
  const int16_t h = Height(b);
  // The player must have come down to the standing height or a little below it: for a height of
  // 200, a Y of 201 is still too high.
  if (!cs::In(cs::PlayerCopyY() - h, cs::Window{16, 15}) || uint16_t(cs::PlayerCopyY()) > uint16_t(h)) return;
  cs::PutOn(h);
  wr8(b + kRide, rd8(b + kRide) + 2u);
  wr8(Head(b) + kLanded, 1);
  wr8(cedar_wram(cp::kWrPlayerOnFloor), 1);
}

// Runs after the block has moved, so the player is set to the new height in the same pass. A
// player who has left can land again while the column sinks, because a zero kRide leads back to
// Landing.
void Ride(uint32_t b) {
  if (rd8(b + kRide) == 0) return Landing(b);
  if (cs::AirState() == 0 && OverBlock(b)) return cs::RaiseTo(Height(b));
  cs::LetGo();
  wr8(b + kRide, 0);
  wr8(cedar_wram(cp::kWrPlayerOnFloor), 0);
}

void Rider2(uint32_t b) {
  if (rd8(cedar_wram(cs::kWrRider2Flag)) == 0) {
    wr8(b + kRider2, 0);
    return;
  }
  const uint32_t r = cs::Linked(false);
  if (r == 0) return;
  if (rd8(b + kRider2) == 0) {
    // The distance is unsigned: a rider 48 to 41 pixels above the block gives 0 to 7 and is taken,
    // while one at 49 wraps to 65535 and is not. Later passes hold it 40 above the block.
    const uint16_t d = cs::U16(cs::Y(b) + 48 - cs::Y(r));
    if (rd8(r + 75) != 0 && cs::Near(cs::X(r) - cs::X(b), 32) && d <= 7) {
      wr16(r + kObjY + 2, cs::U16(cs::Y(r) + 8 - d));
      wr8(b + kRider2, rd8(b + kRider2) + 2u);
      wr8(r + 75, 0);
    }
  } else if (rd8(b + kRider2) == 2) {
    if (rd8(b + kReached) != 0) wr8(r + kObjHits, 255);
    wr16(r + kObjY + 2, cs::U16(cs::Y(b) + 40));
  }
}

void ColumnSound(uint32_t d7) {
  if (cs::Beat(d7, 31)) cedar_snd_req_121();
}

// Without a player on the block nothing happens: the head stays in substate 4, and TopRun asks
// again whenever the head shows pattern 6.
void EndTest(uint32_t b) {
  if (rd8(b + kRide) == 0) return;
  wr8(Head(b) + kEnded, 1);
  cs::SetState(b, 6);
}

void TopRun(uint32_t b, uint32_t d7) {
  const uint32_t h = Head(b);
  switch (State(b)) {
    case 0:
      cs::Next(b);
      wr32(b + kObjFrames, Addr(cp::cedar_column_gfx));
      cs::LoadFrames(b, cp::cedar_column_top);
      return;
    case 2:
      break;
    case 4:
    case 6:
      cedar_cpu.a1 = b;
      cedar_obj_free_e();
      return;
    default:
      return;
  }
  if (rd8(h + kAlive) == 0) return cs::SetState(b, 4);
  switch (Sub(b)) {
    case 0:
      Wait(b);
      Landing(b);
      cs::TickFrames(b);
      Rider2(b);
      break;
    case 2:
      if (!Frozen()) {
        cs::TickFrames(b);
        Accelerate(b, true);
      }
      Ride(b);
      Rider2(b);
      if (uint16_t(cs::Y(h)) >= uint16_t(cs::Y(b))) {
        // Two copies for two readers: the head's moves HeadRun on, the block's own is read by
        // Rider2.
        wr8(h + kReached, 1);
        wr8(b + kReached, 1);
        cs::SetSub(b, 4);
        cs::SetPattern(b, 10);
      }
      ColumnSound(d7);
      break;
    case 4:
      if (!Frozen()) Accelerate(b, true);
      Ride(b);
      Rider2(b);
      // The block sinks on to 16 pixels below the head before it stops: with the head at 100 it
      // moves until its Y is 84 or less.
      if (uint16_t(cs::Y(h)) < cs::U16(cs::Y(b) + 16)) {
        ColumnSound(d7);
      } else {
        cs::SetSub(b, 6);
        EndTest(b);
      }
      break;
    case 6:
      Ride(b);
      if (rd8(h + kObjFrame) == 6) EndTest(b);
      break;
    default:
      break;
  }
  cs::Draw(b);
  if (AboveView(b)) cs::SetState(b, 4);
}

void Stacked() { StackedRun(cedar_cpu.a1); }
void Top() { TopRun(cedar_cpu.a1, cedar_cpu.d7); }

// A block of the column at the head's x.
uint32_t TakeBlock(uint32_t head, CedarRoutine entry, int16_t y, uint8_t index) {
  CedarCpuState& c = cedar_cpu;
  cedar_obj_alloc_e();
  // The allocation answers through the registers, the record in a0 and success in the low word of
  // d0; a1 is set back to the head before either exit.
  c.a1 = head;
  if ((c.d0 & 0xffff) == 0) return 0;
  const uint32_t b = c.a0;
  cs::CommonStart(b, cedar_column_run);
  wr16(b + kObjRoutineOffset, uint32_t(cedar_family_id(cedar_routine_addr(cedar_column_run), entry)));
  wr8(b + kObjKind, 'C');
  wr8(b + kObjSize, 17);
  wr8(b + kObjCollide, 128);
  wr8(b + kObjType, 68);
  wr32(b + kHead, head);
  wr16(b + kObjX + 2, cs::U16(cs::X(head)));
  wr16(b + kObjY, 0);
  wr16(b + kObjY + 2, cs::U16(y));
  wr8(b + kObjVariant, index);
  return b;
}

}  // namespace

void cedar_column_start() {
  const uint32_t h = cedar_cpu.a1;
  const uint8_t s = rd8(h + kObjVariant);
  // Table rows are chosen by even variants, 4 being row 2. An odd one is passed as the table's
  // size, one past the last row. This comes before Count(1), so a refusal leaves no count behind.
  if (cs::Refused(h, (s & 1) ? cp::kColumnStarts : s / 2u, cp::kColumnStarts, "the column's start table")) return;
  Count(1);
  cs::CommonStart(h, cedar_column_run);
  wr8(h + kObjKind, 'C');
  wr8(h + kObjSize, 17);
  wr8(h + kObjCollide, 128);
  wr8(h + kObjType, 68);
  wr16(h + kTopSpeed, 256);
  wr16(h + kAccel, 8);
  const cp::ColumnStart& start = cp::cedar_column_starts[s / 2];
  wr8(h + kObjVariant, start.speed_class);
  if (start.speed_class != 0) {
    wr16(h + kTopSpeed, 576);
    wr16(h + kAccel, 64);
  }
  // One record more than the stacked blocks, for the top block. When they are short the head is
  // left in state 6, and its next run frees it and lowers the count.
  if (rd8(cedar_wram(kCedarPools[kPoolE].free_count)) < start.blocks + 1u) return cs::SetState(h, 6);
  int16_t y = start.top_y;
  if (TakeBlock(h, Top, y, 0) == 0) return cs::SetState(h, 6);
  y = int16_t(y - 24);
  // From a top block at 200 the stacked ones follow at 176, 160, 144. If an allocation fails here,
  // the shorter column is kept.
  for (uint8_t i = 0; i < start.blocks; ++i) {
    if (TakeBlock(h, Stacked, y, uint8_t(2 * i)) == 0) break;
    y = int16_t(y - 16);
  }
  cedar_cpu.a1 = h;
}

void cedar_column_run() { HeadRun(cedar_cpu.a1); }
