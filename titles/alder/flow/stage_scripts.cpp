// ALDER's stage scroll scripts: each stage's sub-state machine in the
// scene record waits for the view to reach a trigger position, then turns,
// changes speed, stops, hands the view to a boss or loops the background.
// Every frame a stage's prologue moves the layers, then the current
// sub-state checks its trigger and streams the maps.
#include "titles/alder/flow/scene.h"
#include "titles/alder/text/texts.h"

namespace {

// Everything here addresses the scene record through a6, which alder_scene_dispatch sets before it
// calls a stage's routine. A call that left a6 elsewhere would send the later sub-state, trigger
// and speed writes into another record.
uint32_t Field(uint32_t f) { return cpu.a6 + f; }
uint32_t Position(uint32_t p) { return rd16(cpu.a5 + p); }
// Sub-state numbers are even, twice the handler's index in the stage's table: 6 selects entry 3.
// The new number is read on the next frame, so the rest of the current handler, such as its
// streaming, still runs.
void SetSub(uint32_t sub) { wr8(Field(kSceneSubState), sub); }
// One field serves both axes; it doesn't say which. The handler of the next sub-state decides by
// testing XReached, YReached or YBack, so a trigger and a sub-state have to be changed together.
void SetTrigger(uint32_t t) { wr16(Field(kSceneTrigger), t); }
uint32_t Trigger() { return rd16(Field(kSceneTrigger)); }
// An unsigned comparison with >=, so a position that steps past the trigger without landing on it
// still counts.
bool XReached() { return Position(kPosX2) >= Trigger(); }
bool YReached() { return Position(kPosY2) >= Trigger(); }
// For climbs, where Y falls: the trigger has to lie below the Y at which the climb starts, or the
// test passes at once.
bool YBack() { return Position(kPosY2) <= Trigger(); }

// Direction bits as the scripts pair them: 1 moves right, 4 goes with YDeltasDown and 8 with
// YDeltasUp. So 5 is right and down, 9 right and up, 4 straight down. The prologue runs before the
// sub-state, so a new direction first moves the layers on the next frame.
void Dir(uint32_t l2, uint32_t l3) {
  wr8(Field(kSceneDir2), l2);
  wr8(Field(kSceneDir3), l3);
}
void XSpeeds(uint32_t x2, uint32_t x3) {
  wr32(Field(kSceneSpeedX2), x2);
  wr32(Field(kSceneSpeedX3), x3);
}
// Speeds are magnitudes, with the way given by Dir. The deltas carry their own sign and aren't
// derived from the speeds automatically, so a change of speed needs XDeltas, YDeltasDown or
// YDeltasUp after it.
void YSpeeds(uint32_t y2, uint32_t y3) {
  wr32(Field(kSceneSpeedY2), y2);
  wr32(Field(kSceneSpeedY3), y3);
}
void Delta(uint32_t which, uint32_t v) { wr32(cpu.a5 + which, v); }
void XDeltas() {
  Delta(kDeltaX2, rd32(Field(kSceneSpeedX2)));
  Delta(kDeltaX3, rd32(Field(kSceneSpeedX3)));
}
void XDeltas0() {
  Delta(kDeltaX2, 0);
  Delta(kDeltaX3, 0);
}
void YDeltas0() {
  Delta(kDeltaY2, 0);
  Delta(kDeltaY3, 0);
}
void YDeltasDown() {
  Delta(kDeltaY2, rd32(Field(kSceneSpeedY2)));
  Delta(kDeltaY3, rd32(Field(kSceneSpeedY3)));
}
// The negation is done in unsigned arithmetic: a speed of 0x4000 gives the delta 0xffffc000, which
// is -0x4000.
void YDeltasUp() {
  Delta(kDeltaY2, 0u - rd32(Field(kSceneSpeedY2)));
  Delta(kDeltaY3, 0u - rd32(Field(kSceneSpeedY3)));
}
// Stops layer 2 and its delta but leaves layer 3's speed alone, so the background goes on moving
// behind a standing foreground.
void X2Stop() {
  wr32(Field(kSceneSpeedX2), 0);
  Delta(kDeltaX2, 0);
}

void Columns() {
  alder_scroll_cols_l2();
  alder_scroll_cols_l3();
}
void ShortColumns() {
  alder_scroll_cols_l2_short();
  alder_scroll_cols_l3_short();
}
// Used by S3Storm, S3Climb and S5Level, which run during vertical movement; the other vertical
// stretches stream columns alone.
void ColumnsAndRows() {
  Columns();
  alder_scroll_rows_l2();
  alder_scroll_rows_l3();
}

// ---- Prologues -------------------------------------------------------------------------

void ForwardPrologue() {
  alder_scroll_pages_from_positions();
  alder_scroll_turn_l2();
  alder_scroll_turn_l3();
  alder_scroll_move_fwd();
  alder_scroll_move_l3();
}

// For stages 2 and 5, whose last sub-state lets the boss pull layer 2 to the left as well. The
// page words are taken from the positions after the move here, but before it in ForwardPrologue.
void BothWaysPrologue() {
  alder_scroll_turn_l2();
  alder_scroll_turn_l3();
  alder_scroll_move_both();
  alder_scroll_move_l3();
  alder_scroll_pages_from_positions();
}

// The table's length bounds the index, so a sub-state past the last handler does nothing and the
// prologue alone runs.
template <size_t N>
void RunSub(const Routine (&subs)[N]) {
  const uint32_t sub = rd8(Field(kSceneSubState)) >> 1;
  if (sub < N) subs[sub]();
}

// ---- The common opening ---------------------------------------------------------------------

// Row scroll off (stage 2 keeps it), the scene's speeds, the deltas.
void Opening(bool keep_video, bool still, bool level) {
  if (!keep_video) wr16(cpu.a5 + kVideoControl, rd16(cpu.a5 + kVideoControl) & ~0x31u);
  SetSub(2);
  SetTrigger(8);
  // The order matters for `level`, which zeroes the Y speeds after this load. Stages 3, 4, 6 and 7
  // keep the loaded ones, because their first descent or climb takes its Y deltas from them
  // without calling YSpeeds.
  alder_scroll_load_speeds();
  if (level) YSpeeds(0, 0);
  if (still)
    XDeltas0();
  else
    XDeltas();
  YDeltas0();
}

// Follows the X speeds until X2 reaches 8, then the stage's first trigger.
void Approach(uint32_t first) {
  // Writes zero X deltas while alder_scroll_frozen is set. This is the last sub-state to refresh
  // them every frame; later ones change them just at their triggers.
  alder_scroll_deltas_follow();
  if (!XReached()) return;
  SetTrigger(first);
  SetSub(4);
}

// ---- Stage 1 ----------------------------------------------------------------------------------

void S1Open() { Opening(false, true, false); }
void S1Approach() { Approach(3200); }
void S1Run() {
  if (XReached()) {
    SetTrigger(4736);
    SetSub(6);
  }
  ShortColumns();
}
void S1Loop() {
  alder_loop_s1_l2();
  alder_loop_s1_l3();
  ShortColumns();
}
const Routine kStage1[] = {S1Open, S1Approach, S1Run, S1Loop};

// ---- Stage 2 ----------------------------------------------------------------------------------

void S2Open() {
  Opening(true, false, true);
  alder_wave_step();
}
void S2Approach() {
  Approach(2304);
  alder_wave_step();
}
void S2Climb() {
  if (XReached()) {
    Dir(9, 9);
    XSpeeds(0xa000, 0xa000);
    YSpeeds(0x4000, 0x4000);
    XDeltas();
    YDeltasUp();
    SetTrigger(1376);
    SetSub(6);
  }
  alder_wave_step();
  Columns();
}
// Layer 3 levels off while layer 2 keeps direction 9 and its speeds, so Y2 can still climb from
// 1376 to the next trigger, 1216. Its deltas are zero all the same.
void S2Surface() {
  if (YBack()) {
    Dir(9, 1);
    wr32(Field(kSceneSpeedX3), 0x5000);
    Delta(kDeltaX2, 0);
    Delta(kDeltaX3, 0x5000);
    YDeltas0();
    SetTrigger(1216);
    // Ends the water's row scroll: start-up turned bit 0 on for stage 2 and Opening left it on.
    // From S2Rise onward alder_wave_step is no longer called.
    wr16(cpu.a5 + kVideoControl, rd16(cpu.a5 + kVideoControl) & ~1u);
    cpu.d0 = 0;
    alder_row_scroll_fill();
    SetSub(8);
  }
  alder_wave_step();
  alder_loop_s2_l3();
  Columns();
}
void S2Rise() {
  if (YBack()) {
    Dir(9, 9);
    YSpeeds(0, 0);
    alder_scene_flag = 1;
    SetSub(10);
  }
  alder_loop_s2_l3();
  Columns();
}
void S2Boss() {
  alder_scroll_follow_boss();
  alder_loop_s2_l3();
  Columns();
}
const Routine kStage2[] = {S2Open, S2Approach, S2Climb, S2Surface, S2Rise, S2Boss};

// ---- Stage 3 ----------------------------------------------------------------------------------

void S3Open() { Opening(false, false, false); }
void S3Approach() { Approach(1024); }
void S3Descend() {
  if (XReached()) {
    Dir(5, 5);
    XSpeeds(0x38ea, 0x1c74);
    XDeltas();
    YDeltasDown();
    // Both bytes are cleared before the first alder_flash_step, which comes a frame later in
    // S3Storm. The countdown byte is the one the start-up used.
    wr8(Field(kSceneFlashCounter), 0);
    wr8(Field(kSceneCountdown), 0);
    SetTrigger(3328);
    SetSub(6);
  }
  Columns();
}
void S3Storm() {
  if (YReached()) {
    Dir(1, 1);
    XSpeeds(0xa000, 0x5000);
    YSpeeds(0, 0);
    XDeltas();
    YDeltas0();
    // The same number as the trigger just reached, but now on the other axis: S3Storm waited for
    // Y2, S3StormEnd waits for X2.
    SetTrigger(3328);
    SetSub(8);
  }
  alder_flash_step();
  ColumnsAndRows();
}
void S3StormEnd() {
  if (XReached()) {
    // On this frame the dark call replaces alder_flash_step, and no later sub-state steps the
    // flash.
    alder_flash_dark();
    Dir(9, 9);
    YSpeeds(0x8000, 0x8000);
    XSpeeds(0x38ea, 0x1c74);
    XDeltas();
    YDeltasUp();
    SetTrigger(2560);
    SetSub(10);
  } else {
    alder_flash_step();
  }
  Columns();
}
void S3Climb() {
  if (YBack()) {
    Dir(1, 1);
    XSpeeds(0xa000, 0x5000);
    XDeltas();
    YDeltas0();
    SetSub(12);
  }
  alder_loop_s3_l2();
  alder_loop_s2_l3();
  ColumnsAndRows();
}
void S3Loop() {
  alder_loop_s3_l2();
  alder_loop_s2_l3();
  Columns();
}
const Routine kStage3[] = {S3Open, S3Approach, S3Descend, S3Storm, S3StormEnd, S3Climb, S3Loop};

// ---- Stage 4 ----------------------------------------------------------------------------------

void S4Open() { Opening(false, false, false); }
void S4Approach() { Approach(2688); }
void S4Descend() {
  if (XReached()) {
    Dir(5, 5);
    YDeltasDown();
    SetTrigger(3984);
    SetSub(6);
  }
  Columns();
}
// The Y speeds keep their values here; the level run comes from dropping bit 4 of the direction
// and zeroing the deltas.
void S4Level() {
  if (YReached()) {
    Dir(1, 1);
    YDeltas0();
    SetTrigger(4576);
    SetSub(8);
  }
  Columns();
}
void S4Climb() {
  if (XReached()) {
    Dir(9, 9);
    YSpeeds(0x10000, 0x6000);
    YDeltasUp();
    SetTrigger(3808);
    SetSub(10);
  }
  Columns();
}
void S4LevelAgain() {
  if (YBack()) {
    Dir(1, 1);
    YDeltas0();
    SetTrigger(5632);
    SetSub(12);
  }
  Columns();
}
void S4Stop() {
  if (XReached()) {
    X2Stop();
    SetSub(14);
  }
  alder_loop_s4_l3();
  Columns();
}
// Layer 2 has stood still since X2Stop, so layer 3 alone needs new columns.
void S4Loop() {
  alder_loop_s4_l3();
  alder_scroll_cols_l3();
}
const Routine kStage4[] = {S4Open, S4Approach, S4Descend, S4Level, S4Climb, S4LevelAgain, S4Stop, S4Loop};

// ---- Stage 5 ----------------------------------------------------------------------------------

void S5Open() { Opening(false, false, true); }
void S5Approach() { Approach(3460); }
void S5Descend() {
  if (XReached()) {
    Dir(4, 4);
    // Just the deltas are cleared. The X speeds stay in the record, and S5Level's XDeltas brings
    // them back without setting them again.
    XDeltas0();
    YSpeeds(0x8000, 0x4000);
    YDeltasDown();
    SetTrigger(5631);
    SetSub(6);
  }
  Columns();
}
void S5Level() {
  // Strictly greater, unlike YReached: with the trigger at 5631 the descent ends once Y2 is 5632
  // or more.
  if (Position(kPosY2) > Trigger()) {
    Dir(1, 1);
    XDeltas();
    YDeltas0();
    SetTrigger(5632);
    SetSub(8);
  }
  ColumnsAndRows();
}
void S5Run() {
  if (XReached()) {
    SetTrigger(6496);
    SetSub(10);
  }
  Columns();
}
void S5Stop() {
  if (XReached()) {
    X2Stop();
    alder_scene_flag = 1;
    SetSub(12);
  }
  alder_loop_s5_l3();
  Columns();
}
void S5Boss() {
  alder_scroll_follow_boss();
  alder_loop_s5_l3();
  Columns();
}
const Routine kStage5[] = {S5Open, S5Approach, S5Descend, S5Level, S5Run, S5Stop, S5Boss};

// ---- Stage 6 ----------------------------------------------------------------------------------

void S6Open() { Opening(false, false, false); }
void S6Approach() { Approach(1664); }
void S6Climb() {
  if (XReached()) {
    Dir(9, 9);
    XSpeeds(0xa000, 0x5000);
    XDeltas();
    YDeltasUp();
    SetTrigger(6400);
    SetSub(6);
  }
  Columns();
}
void S6Level() {
  if (YBack()) {
    Dir(1, 1);
    XSpeeds(0x10000, 0x8000);
    YSpeeds(0, 0);
    XDeltas();
    YDeltas0();
    SetTrigger(7600);
    SetSub(8);
  }
  Columns();
}
void S6Run() {
  if (XReached()) {
    SetTrigger(9088);
    SetSub(10);
  }
  ShortColumns();
}
void S6Stop() {
  if (XReached()) {
    X2Stop();
    SetSub(12);
  }
  ShortColumns();
}
void S6Loop() {
  alder_loop_s6_l3();
  alder_scroll_cols_l3_short();
}
const Routine kStage6[] = {S6Open, S6Approach, S6Climb, S6Level, S6Run, S6Stop, S6Loop};

// ---- Stage 7 ----------------------------------------------------------------------------------

void S7Open() { Opening(false, false, false); }
void S7Approach() { Approach(1792); }
// Down at the layers' speeds, then on to the right.
void S7Descend(uint32_t next_trigger) {
  if (XReached()) {
    Dir(4, 4);
    XDeltas0();
    YDeltasDown();
    SetTrigger(next_trigger);
    // Relative, because two sub-states share this code: the first descent goes from 4 to 6, the
    // second from 8 to 10. S7Level likewise goes from 6 to 8 and from 10 to 12.
    SetSub(rd8(Field(kSceneSubState)) + 2);
  }
  Columns();
}
void S7Level(uint32_t next_trigger) {
  if (YReached()) {
    Dir(1, 1);
    XSpeeds(0x10000, 0x8000);
    XDeltas();
    YDeltas0();
    SetTrigger(next_trigger);
    SetSub(rd8(Field(kSceneSubState)) + 2);
  }
  Columns();
}
void S7FirstDescent() { S7Descend(7936); }
void S7FirstLevel() { S7Level(3072); }
void S7SecondDescent() { S7Descend(8192); }
void S7SecondLevel() { S7Level(4416); }
// The view stops until a large enemy lets it go, then climbs slowly.
void S7Hold() {
  if (XReached()) {
    // Nothing in this stage's steps clears the flag again. Direction and X speeds are already
    // those of the climb, and S7Climb waits for Y2 to come back from at least 8192 to 7952.
    alder_scroll_frozen = 1;
    Dir(9, 9);
    XSpeeds(0x3000, 0x1800);
    XDeltas0();
    YDeltas0();
    SetTrigger(7952);
    SetSub(14);
  }
  Columns();
}
void S7Climb() {
  if (YBack()) {
    Dir(1, 1);
    XSpeeds(0x10000, 0x8000);
    YSpeeds(0, 0);
    XDeltas();
    YDeltas0();
    SetTrigger(6272);
    SetSub(16);
  }
  Columns();
}
// From here objects stand still on screen although layer 2 moves.
void S7Last() {
  if (XReached()) {
    // Unlike X2Stop this leaves the speed alone, so the layer goes on scrolling.
    Delta(kDeltaX2, 0);
    SetSub(18);
  }
  alder_loop_s7_l2();
  alder_loop_s7_l3();
  Columns();
}
void S7Loop() {
  alder_loop_s7_l2();
  alder_loop_s7_l3();
  Columns();
}
const Routine kStage7[] = {S7Open,        S7Approach, S7FirstDescent, S7FirstLevel, S7SecondDescent,
                           S7SecondLevel, S7Hold,     S7Climb,        S7Last,       S7Loop};

}  // namespace

void alder_stage1_step() {
  alder_scroll_pages_from_positions();
  alder_scroll_move_fwd();
  alder_scroll_move_l3();
  RunSub(kStage1);
}

void alder_stage2_step() {
  BothWaysPrologue();
  RunSub(kStage2);
}

void alder_stage3_step() {
  ForwardPrologue();
  RunSub(kStage3);
}

void alder_stage4_step() {
  ForwardPrologue();
  RunSub(kStage4);
}

void alder_stage5_step() {
  BothWaysPrologue();
  RunSub(kStage5);
}

void alder_stage6_step() {
  ForwardPrologue();
  RunSub(kStage6);
}

void alder_stage7_step() {
  ForwardPrologue();
  RunSub(kStage7);
}

// Layer 2 goes where the boss drags it; the speed set now moves it in the
// next frame's prologue, so the X delta is the last frame's velocity.
void alder_scroll_follow_boss() {
  const int32_t vx = alder_boss_scroll_vx, vy = alder_boss_scroll_vy;
  uint32_t dir = vx < 0 ? 10 : 9;
  // Read before it is overwritten, since it holds the previous frame's velocity. With vx 0x4000
  // and then -0x2000, the first frame's delta is 0 after start-up and the second's is 0x4000,
  // while the speed is already 0x2000 with direction 10.
  Delta(kDeltaX2, rd32(Field(kSceneFollowX)));
  wr32(Field(kSceneFollowX), uint32_t(vx));
  wr32(Field(kSceneSpeedX2), vx < 0 ? 0u - uint32_t(vx) : uint32_t(vx));
  wr32(Field(kSceneSpeedY2), uint32_t(vy));
  // Y has no such delay: its delta is this frame's velocity, and stays 0 when vy is 0.
  Delta(kDeltaY2, 0);
  if (vy < 0) {
    Delta(kDeltaY2, uint32_t(vy));
    wr32(Field(kSceneSpeedY2), 0u - uint32_t(vy));
  } else if (vy > 0) {
    dir += 4;
    Delta(kDeltaY2, uint32_t(vy));
  }
  wr8(Field(kSceneDir2), dir);
}
