// Pool C's short effects that end by themselves: dust (a drifting puff, or
// a spreading one drawn on alternate sides), the sparkle, the rising score
// figure, the fan of fragments, the blinking still and the column of
// delayed explosions.
#include <algorithm>

#include "titles/birch/objects/pool_c.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::pc;

// kSpreadX and kFlashCount are the same word; that works because dust and flash are different
// types and a record is only one of them at a time.
constexpr uint32_t kSpreadX = kW176, kSpread = kW178, kSpreadInt = kW180, kFlashCount = kW176;

void Begin(uint32_t o) {
  wr8(o + kRoutine, 2);
  // 259 is 0x0103, which sets the status byte to 3 and the byte after it to 1 in one write.
  wr16(o + kStatus, 259);
  wr8(o + kExtraDraw, 0);
}

// An animation that ends on its last frame when that frame's time is 1.
bool Ended(uint32_t o) { return LastFrame(o) && rd16(o + kFrameTime) == 1; }

// ---- Type 13, dust ----------------------------------------------------------------------------

void Dust(uint32_t o) {
  // The maker must set kTimer, and for the spreading kind kVx and kVz too: nothing here gives them
  // a value, and the timer alone ends the dust, since its animation is restarted whenever it runs
  // out.
  const BirchPoolCAnims& a = birch_pool_c_anims();
  if (rd8(o + kRoutine) == 0) {
    Begin(o);
    if (rd8(o + kVariant) != 0) {
      wr16(o + kSpreadX, rd16(o + kXi));
      wr32(o + kSpread, 0);
    }
    StartChained(o, a.dust);
    return Draw3(o);
  }
  if (CountDown8(o + kTimer)) return Free(o);
  if (rd8(o + kVariant) == 0) {
    // Against its maker's facing, jittering in height.
    const uint32_t drift = rd8(o + kFacing) != 0 ? 0x16000u : uint32_t(-0x16000);
    // 0x16000 is 1.375 pixels a frame in 16.16. The height is then replaced, not added to, so it
    // jumps about between 0 and 15.
    wr32(o + kX, rd32(o + kX) + drift);
    wr16(o + kYi, Random() & 15);
    if (LastFrame(o)) StartChained(o, a.dust);
    else TickChained(o);
    return Draw3(o);
  }
  if (LastFrame(o)) StartChained(o, a.dust);
  TickChained(o);
  Draw3(o);
  wr32(o + kSpread, rd32(o + kSpread) + rd32(o + kVx));
  wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
  const uint32_t spread = rd16(o + kSpreadInt);
  // X is worked out from the stored centre each time, because kXi itself flips from side to side.
  // Drawing came first, so this position shows on the next frame.
  wr16(o + kXi, OddTick() ? rd16(o + kSpreadX) - spread : rd16(o + kSpreadX) + spread);
}

// ---- Types 14 and 15, sparkle and score figure ---------------------------------------------------

void SparkleStart(uint32_t o) {
  Begin(o);
  StartChained(o, birch_pool_c_anims().sparkle);
  Draw3(o);
}
void SparkleRun(uint32_t o) {
  if (Ended(o)) return Free(o);
  TickChained(o);
  Draw3(o);
}

void FigureStart(uint32_t o) {
  Begin(o);
  SelectChained(o, birch_pool_c_anims().score_figures, rd8(o + kVariant));
  Draw3(o);
}
void FigureRun(uint32_t o) {
  // Unlike the sparkle, this does not ask for the last frame: the figure goes as soon as a frame's
  // time is down to 1, having risen a pixel on each run before that.
  if (rd16(o + kFrameTime) == 1) return Free(o);
  wr16(o + kYi, rd16(o + kYi) + 1);
  TickChained(o);
  Draw3(o);
}

// ---- Type 24, fragment ---------------------------------------------------------------------------

void Fragment(uint32_t o) {
  if (rd8(o + kRoutine) == 0) {
    Begin(o);
    wr8(o + kTimer, 24);
    wr8(o + kExtraDraw, 0);
    wr32(o + kY, 0);
    // A subvariant above 6 takes the last row, so the table is never read past its end.
    const FragmentRow& row = BirchFragmentFanTable[std::min<uint32_t>(rd8(o + kSubvariant), 6)];
    wr16(o + kXi, rd16(o + kXi) + uint32_t(row.dx));
    wr16(o + kZi, rd16(o + kZi) + uint32_t(row.dz));
    wr32(o + kVx, uint32_t(row.vx));
    wr32(o + kVy, uint32_t(row.vy));
    wr32(o + kWork80, uint32_t(row.slow));
    wr32(o + kGravity, uint32_t(row.fall));
    StartChained(o, birch_pool_c_anims().fragment);
    return Draw3(o);
  }
  wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  wr32(o + kY, rd32(o + kY) + rd32(o + kVy));
  // Each speed is used before it is reduced. Row 0 starts at -4 with a slow of -0.25 and 2 upwards
  // with a fall of 0.125, so both reach 0 after 16 steps, 34 pixels out and 17 up; then the
  // fragment turns back and sinks until the timer of 24 runs out.
  wr32(o + kVx, rd32(o + kVx) - rd32(o + kWork80));
  wr32(o + kVy, rd32(o + kVy) - rd32(o + kGravity));
  if (CountDown8(o + kTimer)) return Free(o);
  TickChained(o);
  Draw3(o);
}

// ---- Type 27, blink flash ------------------------------------------------------------------------

void FlashStart(uint32_t o) {
  Begin(o);
  wr16(o + kFlashCount, 20);
  Restart(o, birch_pool_c_anims().blink_flash);
  Draw3(o);
}
void FlashRun(uint32_t o) {
  if (CountDown16(o + kFlashCount)) return Free(o);
  const uint32_t c = rd16(o + kFlashCount);
  // Above 10 it shows on odd counts (19, 17, 15, 13, 11), below that only on 8 and 4, so the
  // blinking thins out before it ends. The animation is never ticked, which keeps the picture
  // still.
  if (c > 10 ? (c & 1) != 0 : (c & 3) == 0) Draw3(o);
}

// ---- Type 28, blast column -----------------------------------------------------------------------

void Blast(uint32_t o) {
  // Goes through three stages: place the blast and load its delay, wait without drawing, then play
  // the explosion once and free the record.
  if (rd8(o + kRoutine) != 0) {
    if (Ended(o)) return Free(o);
    Tick(o);
    return Draw3(o);
  }
  if (rd8(o + kSubroutine) == 0) {
    wr8(o + kSubroutine, 2);
    wr8(o + kStatus, 3);
    wr8(o + kExtraDraw, 0);
    wr32(o + kY, 0);
    wr16(o + kZi, rd16(o + kZi) - 1);
    const BlastRow& row = BirchBlastColumnTable[std::min<uint32_t>(rd8(o + kVariant), 13)];
    // Facing mirrors the row's dx, so the column leans the other way; dy is written as the height
    // itself.
    const int32_t dx = rd8(o + kFacing) != 0 ? -row.dx : row.dx;
    wr16(o + kXi, rd16(o + kXi) + uint32_t(dx));
    wr16(o + kYi, uint32_t(int32_t(row.dy)));
    wr8(o + kTimer, row.delay);
    return;
  }
  if (!CountDown8(o + kTimer)) return;
  wr8(o + kRoutine, 2);
  wr8(o + kSubroutine, 0);
  Restart(o, birch_pool_c_anims().explosion);
  Draw3(o);
}

constexpr int32_t F(double v) { return int32_t(v * 65536); }

}  // namespace

const std::array<FragmentRow, 7> BirchFragmentFanTable = {{
    {-18, -4, F(-4.0), F(2.0), F(-0.25), F(0.125)},
    {-6, -2, F(-2.0), F(2.0), F(-0.125), F(0.125)},
    {0, 0, 0, F(2.0), 0, F(0.125)},
    {6, -2, F(2.0), F(2.0), F(0.125), F(0.125)},
    {18, -4, F(4.0), F(2.0), F(0.25), F(0.125)},
    {-12, -8, F(-4.0), F(2.0), F(-0.25), F(0.125)},
    {12, -8, F(4.0), F(2.0), F(0.25), F(0.125)},
}};

// Rows are dx, dy and delay, then a 0. Heights never fall and delays always rise from row to row,
// so blasts made together with variants 0 to 13 climb from 10 to 84 pixels.
const std::array<BlastRow, 14> BirchBlastColumnTable = {{
    {4, 10, 1, 0},   {-4, 20, 2, 0},  {20, 24, 4, 0},  {8, 36, 8, 0},  {-6, 44, 10, 0},
    {8, 44, 12, 0},  {8, 50, 14, 0},  {22, 56, 16, 0}, {-6, 60, 18, 0}, {12, 64, 20, 0},
    {-2, 72, 22, 0}, {17, 79, 24, 0}, {2, 84, 26, 0},  {32, 84, 28, 0},
}};

void birch_pc_dust() { Dust(cpu.a0); }
void birch_pc_sparkle() { Dispatch(SparkleStart, SparkleRun, nullptr, Free); }
void birch_pc_score_popup() { Dispatch(FigureStart, FigureRun, nullptr, Free); }
void birch_pc_fragment() { Fragment(cpu.a0); }
void birch_pc_blink_flash() { Dispatch(FlashStart, FlashRun, nullptr, Free); }
void birch_pc_blast_column() { Blast(cpu.a0); }
