// The scene mode of the attract's scenes: one pass over the object arrays
// through the scene's own table, and its props: a drifting cloud, an
// emitter of embers and the embers, the standing figure, the rising figure
// and the two palette flashers that make the lightning.
#include <array>

#include "titles/birch/board/board_memory.h"
#include "titles/birch/objects/effect_kit.h"
#include "titles/birch/objects/pool_c_types.h"
#include "titles/birch/players/sequences.h"

// Runs one pass over the live objects of a scene: an array's entry number plus the record's type
// picks a routine from a 20-entry table, in which Normal borrows routines of the ordinary table.
// The props step by kRoutine and kSubroutine, halved where they are switched on. The emitter hands
// its place and a kind from this list to new embers, which look up their direction and facing by
// that kind. Two flashers read pairs of palette set and frame count and rewrite palette memory;
// the first also waits on kPaletteBusy between its two runs and restarts the actors' poses.
const uint8_t BirchEmberList[9] = {4, 2, 6, 1, 5, 3, 7, 0, 255};
// Indices into the circle of 32 steps below. Kinds 0 to 3 go up and to the right, as far as level
// at 8; kinds 4 to 7 mirror them in reverse order, 24 against 8 and 30 against 2.
const uint8_t BirchEmberDirections[8] = {2, 3, 5, 8, 24, 27, 29, 30};
const uint8_t BirchEmberFacing[8] = {32, 32, 32, 32, 0, 0, 0, 0};
// Pairs of set and frames, closed by a byte with bit 7: set 0 for 30 frames, set 1 for 4, set 2
// for 4, and so on, 360 frames in all.
const uint8_t BirchFlashSequenceA[35] = {0, 30, 1, 4, 2, 4, 0, 30, 1, 4, 2, 4, 0, 90, 1, 4, 0, 10, 1, 4, 2, 4,
                                         0, 70, 1, 4, 2, 4, 0, 86, 1, 4, 2, 4, 0x80};
// The last pair returns to set 0 for one frame because birch_scene_flash_b applies nothing at the
// end mark; without it the screen would stay on a lit set.
const uint8_t BirchFlashSequenceB[39] = {0, 30, 2, 4, 1, 4, 0, 30, 2, 4, 1, 4, 0, 90, 2, 4, 1, 4, 0,
                                         30, 2, 4, 1, 4, 0, 30, 2, 4, 1, 4, 0, 90, 2, 4, 1, 4, 0, 1, 0x80};
// One brightness nibble for each of two colours, so that a 32-bit write changes both at once.
const uint32_t BirchFlashBrightness[3] = {0x70007000u, 0xB000B000u, 0xF000F000u};

namespace {

using namespace birch;
using namespace birch::kit;
using namespace birch::props;

constexpr uint32_t kFarY = 5046;  // the far camera's Y word
constexpr uint32_t kPaletteBusy = 4304;
constexpr uint32_t kLineBytes = 32;

// ---- Game data of ours: the embers' steps and the flashers' palettes ------------------------

// 32 directions of 1.5 pixels, clockwise from up.
const std::array<StepEntry, 32> kEmberSteps = {{
    {0, -384},   {75, -377},  {147, -355},  {213, -319},  {272, -272},  {319, -213},  {355, -147},  {377, -75},
    {384, 0},    {377, 75},   {355, 147},   {319, 213},   {272, 272},   {213, 319},   {147, 355},   {75, 377},
    {0, 384},    {-75, 377},  {-147, 355},  {-213, 319},  {-272, 272},  {-319, 213},  {-355, 147},  {-377, 75},
    {-384, 0},   {-377, -75}, {-355, -147}, {-319, -213}, {-272, -272}, {-213, -319}, {-147, -355}, {-75, -377},
}};

constexpr uint8_t kFlashLinesA[9] = {106, 107, 108, 109, 118, 127, 64, 92, 95};
constexpr uint8_t kFlashLinesB[12] = {96, 97, 98, 99, 101, 102, 103, 104, 105, 110, 111, 112};
constexpr uint32_t kMirrorB = 96;  // the second group of B's lines lies 96 lines lower

// Night, lit and struck: a storm's blues brightening to white, sixteen
// shades a line, each line a little warmer than the one before.
template <size_t Lines>
constexpr std::array<uint16_t, Lines * 3 * 16> FlashPalettes() {
  std::array<uint16_t, Lines * 3 * 16> p{};
  constexpr uint16_t kBright[3] = {0x7000, 0xB000, 0xF000};
  for (size_t line = 0; line < Lines; ++line)
    for (size_t set = 0; set < 3; ++set)
      for (size_t c = 0; c < 16; ++c) {
        // Each set raises the three channels by 5, and they are held at 15 so that none spills
        // into its neighbour's four bits.
        const uint32_t lift = uint32_t(set) * 5;
        const uint32_t r = (c / 3 + lift + line % 3) > 15 ? 15 : c / 3 + lift + line % 3;
        const uint32_t g = (c / 2 + lift) > 15 ? 15 : c / 2 + lift;
        const uint32_t b = (c + 4 + lift) > 15 ? 15 : c + 4 + lift;
        p[(line * 3 + set) * 16 + c] = uint16_t(c == 15 ? 0 : kBright[set] | r << 8 | g << 4 | b);
      }
  return p;
}
const std::array<uint16_t, 9 * 48> BirchFlashPalettesA = FlashPalettes<9>();
const std::array<uint16_t, 12 * 48> BirchFlashPalettesB = FlashPalettes<12>();

uint32_t Line(uint32_t n) { return BirchImageAddr(kPalette) + n * kLineBytes; }

void CopyPalette(const uint16_t* from, uint32_t line) {
  for (uint32_t i = 0; i < 16; ++i) wr16(Line(line) + 2 * i, from[i]);
}

void ApplyA(uint32_t set) {
  const uint32_t bright = BirchFlashBrightness[set];
  for (uint32_t at = Line(0); at < Line(32); at += 4) wr32(at, (rd32(at) & 0x0FFF0FFFu) + bright);
  for (uint32_t i = 0; i < 9; ++i) CopyPalette(&BirchFlashPalettesA[(3 * i + set) * 16], kFlashLinesA[i]);
}

void ApplyB(uint32_t set) {
  for (uint32_t i = 0; i < 12; ++i) {
    const uint16_t* from = &BirchFlashPalettesB[(3 * i + set) * 16];
    CopyPalette(from, kFlashLinesB[i]);
    // The copies land on lines from 0 to 16, where ApplyA also sets the brightness, so the flasher
    // that ran last decides how bright they are.
    CopyPalette(from, kFlashLinesB[i] - kMirrorB);
  }
}

// ---- Ending a prop -------------------------------------------------------------------------

void EndProp(uint32_t o, void (*to_pool)()) {
  // Both reaction bytes are cleared while the record is still this prop's, before Release gives it
  // up.
  wr8(o + kReaction, 0);
  wr8(o + kInReaction, 0);
  Release(o, to_pool);
}

void EndSmall(uint32_t o) {
  wr8(o + kStatus, 0);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
}

int16_t FarY() { return int16_t(rd16(A5() + kFarY)); }
// The far camera's word is added anew on each call, so it acts as a speed; it is signed and can
// move the prop either way.
void Drift(uint32_t o) { wr16(o + kZi, uint32_t(Z(o) + FarY())); }

// ---- Flashers ------------------------------------------------------------------------------

constexpr uint32_t kReadAt = 34, kFramesLeft = 58, kSet = 60;

// Stores the first pair without touching the palette. The word flag must fit the caller's
// countdown: A counts a byte with Down8, B a word with Down16, both at the same offset.
void LoadFirst(uint32_t o, const uint8_t* sequence, bool word) {
  wr8(o + kSet, sequence[0]);
  if (word) wr16(o + kFramesLeft, sequence[1]);
  else wr8(o + kFramesLeft, sequence[1]);
  wr32(o + kReadAt, Addr(sequence + 2));
}

// The next pair, or false at the sequence's end.
bool NextPair(uint32_t o, bool word) {
  const uint32_t at = rd32(o + kReadAt);
  // The read address stays on the end mark, so asking again gives false again.
  if ((rd8(at) & 0x80) != 0) return false;
  wr8(o + kSet, rd8(at));
  if (word) wr16(o + kFramesLeft, rd8(at + 1));
  else wr8(o + kFramesLeft, rd8(at + 1));
  wr32(o + kReadAt, at + 2);
  return true;
}

void FlashAPlay(uint32_t o, bool again) {
  if (!Down8(o + kFramesLeft)) return;
  // Between changes nothing is written; a set goes to the palette once, when its pair is loaded.
  if (NextPair(o, false)) return ApplyA(rd8(o + kSet));
  if (again) {
    wr8(o + kSubroutine, 6);
  } else {
    wr8(o + kSubroutine, 2);
    // Flags the palettes as busy and clears the four pages. birch_scene_flash_a holds its second
    // run back until the flag is 0 again.
    wr8(A5() + kPaletteBusy, 1);
    for (uint32_t page = 0; page < 4; ++page) birch_palette_clear_page(page);
    // The scene's actors go on to their next pose.
    wr8(A5() + kPlayers + kSubroutine, 2);
    // Subroutine 2 is the value on which birch_scene_figure restarts its animation.
    wr8(A5() + kPoolA + kSubroutine, 2);
  }
  wr8(o + kSet, 0);
  // Both runs finish on set 0, after the page clears of the first one.
  ApplyA(0);
}

// ---- The pass ------------------------------------------------------------------------------

template <uint32_t N>
void Normal() {
  // The ordinary table is read when the routine runs, not while the scene's table is being built,
  // so the order in which the two are initialised does not matter.
  BirchObjTypeTable[N]();
}

void RunArray(uint32_t first, uint32_t count, uint32_t stride, uint32_t entry, uint32_t field) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t o = A5() + first + i * stride;
    if (rd8(o + kStatus) == 0) continue;
    // Small object type 1 gives 8 + 1, the second flasher. The check below is against the whole
    // table, so a type too large for its array would land on the next array's entries.
    const uint32_t n = entry + rd8(o + field);
    // A type past the scene's table has no routine here.
    if (n >= BirchSceneObjTypeTable.size()) continue;
    // Set for each record, since routines are free to change a0.
    cpu.a0 = o;
    BirchSceneObjTypeTable[n]();
  }
}

}  // namespace

const std::array<Routine, 20> BirchSceneObjTypeTable = {
    birch_scene_drift_prop, birch_scene_ember_emitter, birch_scene_figure, Normal<2>,  Normal<3>,
    Normal<4>,              birch_scene_rising_figure, birch_scene_ember,  birch_scene_flash_a, birch_scene_flash_b,
    Normal<101>,            Normal<102>,               Normal<103>,        Normal<104>, Normal<108>,
    Normal<109>,            Normal<110>,               Normal<111>,        Normal<112>, Normal<113>,
};

void birch_scene_obj_passes() {
  birch_scene_players();
  RunArray(kCharacterObjects, 3, kObjectBytes, 14, kObjCharacter);
  RunArray(kAttachedObjects, 3, kObjectBytes, 17, kType);
  RunArray(kMiscObjects, 5, kSmallObjectBytes, 8, kType);
  RunArray(kPoolA, 16, kObjectBytes, 0, kType);
  // Pool C comes after pool A, so an ember made by the emitter gets its set-up call in the same
  // pass.
  RunArray(kPoolC, 30, kObjectBytes, 7, kType);
}

void birch_scene_drift_prop() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    wr8(o + kRoutine, 2);
    wr16(o + kStatus, 0x0101);
    wr8(o + kFacing, 0);
    wr32(o + kX, 192u << 16);
    wr32(o + kY, 0);
    // Whole pixels sit in the high word. The sum is made unsigned before the shift, so a negative
    // place keeps its bits.
    wr32(o + kZ, uint32_t(16 + FarY()) << 16);
    Restart(o, kAnimCloud);
    return Draw3(o);
  }
  if (rd8(o + kVisible) == 0) return EndProp(o, birch_obj_free_a);
  Drift(o);
  Draw3(o);
}

void birch_scene_ember_emitter() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    wr8(o + kRoutine, 2);
    wr16(o + kStatus, 0x0001);
    wr8(o + kTimer, 8);
    wr32(o + kWork80, Addr(BirchEmberList));
    wr32(o + kX, 192u << 16);
    wr32(o + kY, 0);
    wr32(o + kZ, uint32_t(64 + FarY()) << 16);
    return;
  }
  // The second scroll's height decides when the emitter ends; embers already out go on by
  // themselves.
  if (int16_t(rd16(A5() + kScroll2Y)) >= 288) return EndProp(o, birch_obj_free_a);
  Drift(o);
  if (!Down8(o + kTimer)) return;
  wr8(o + kTimer, 8);
  for (uint32_t i = 0; i < 4; ++i) {
    uint32_t at = rd32(o + kWork80);
    // The list is read in a ring. One burst takes kinds 4, 2, 6 and 1, the next 5, 3, 7 and 0, and
    // then it begins again.
    if ((rd8(at) & 0x80) != 0) at = Addr(BirchEmberList);
    wr8(o + kSubvariant, rd8(at));
    // The place in the list moves on before a record is asked for, so an empty pool passes over
    // that kind and ends the burst.
    wr32(o + kWork80, at + 1);
    const uint32_t e = TakeC();
    if (e == 0) break;
    // A nonzero status is what makes RunArray call the ember; its set-up then writes the status
    // anew.
    wr8(e + kStatus, 3);
    wr8(e + kType, 0);
    wr8(e + kVariant, 0);
    wr8(e + kSubvariant, rd8(o + kSubvariant));
    for (uint32_t f : {kX, kY, kZ}) wr32(e + f, rd32(o + f));
  }
  cpu.a0 = o;
}

void birch_scene_ember() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    wr8(o + kRoutine, 2);
    wr16(o + kStatus, 0x0101);
    // The mask keeps the kind inside the two eight-entry lists. Kind 3 has direction 8, a step of
    // 384 to the right, or 1.5 pixels.
    const uint32_t sub = rd8(o + kSubvariant) & 7;
    wr32(o + kStepTable, Addr(kEmberSteps.data()));
    wr8(o + kDirection, BirchEmberDirections[sub]);
    wr8(o + kFacing, BirchEmberFacing[sub]);
    Select(o, kTableEmbers, sub);
    return Draw3(o);
  }
  if (rd8(o + kVisible) == 0) return EndProp(o, birch_obj_free_c);
  // Variant 0, which the emitter gives, moves by the step table; others move by their own speed.
  if (rd8(o + kVariant) == 0) {
    Call(o, birch_obj_step_dir);
  } else {
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    wr32(o + kY, rd32(o + kY) + rd32(o + kVy));
    const int32_t vy = int32_t(rd32(o + kVy) + rd32(o + kGravity));
    // The place was moved by the old speed, and gravity counts from the next frame. The speed is
    // held at -0x80000, 8 pixels a frame, on the negative side only.
    wr32(o + kVy, uint32_t(vy < -0x80000 ? -0x80000 : vy));
  }
  Tick(o);
  Draw3(o);
}

void birch_scene_figure() {
  const uint32_t o = cpu.a0;
  if (rd8(o + kRoutine) == 0) {
    wr16(o + kStatus, 0x0103);
    Steps(o, 2, 0);
    // A pool record may hold an earlier object's values, so the fields for attacks, links and
    // carriers are reset by hand.
    for (uint32_t f : {kWork4, kWork5, kInReaction, kAttackIdNew, kWork103, kDamage, kImpact, kCarrier, kEarlyPass,
                       kExtraDraw})
      wr8(o + f, 0);
    wr16(o + kLink, 0);
    wr16(o + kHitGiven, 0);
    wr8(o + kAttackIdLast, 255);
    wr32(o + kX, 104u << 16);
    wr32(o + kY, 0);
    wr32(o + kZ, 64u << 16);
    wr8(o + kFacing, 0);
    Restart(o, kAnimSceneFigure);
  } else if (rd8(o + kSubroutine) / 2 == 1) {
    // Moving to 4 at once makes the restart happen a single time; later calls just tick.
    wr8(o + kSubroutine, 4);
    Restart(o, kAnimSceneFigure);
  } else {
    Tick(o);
  }
  Call(o, birch_obj_link_display3);
}

void birch_scene_rising_figure() {
  const uint32_t o = cpu.a0;
  constexpr uint32_t kPhase = 176;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Steps(o, 2, 0);
      wr16(o + kStatus, 0x0103);
      wr8(o + kExtraDraw, 0);
      wr8(o + kPhase, 20);
      wr32(o + kX, 188u << 16);
      wr32(o + kZ, 114u << 16);
      wr32(o + kY, 90u << 16);
      return;
    case 1: break;
    default:
      // Only the status goes: the record is not given back to pool A.
      wr8(o + kStatus, 0);
      return;
  }
  switch (rd8(o + kSubroutine) / 2) {
    case 0:
      // Waits 20 frames without being drawn, as the return skips the Draw3 at the end.
      if (!Down8(o + kPhase)) return;
      wr8(o + kPhase, 90);
      wr8(o + kSubroutine, 2);
      Restart(o, kAnimRisingFigure);
      break;
    case 1:
      if (Down8(o + kPhase)) {
        wr8(o + kPhase, 18);
        // The figure stays at its height for 18 more frames, and its animation ticks only in this
        // last step.
        wr8(o + kSubroutine, 4);
      } else if (rd8(o + kPhase) % 4 == 0) {
        // Multiples of 4 from 88 down to 4 make 22 steps of one pixel, so Y goes from 90 to 112
        // over the 90 frames.
        wr16(o + kYi, uint32_t(Y(o) + 1));
      }
      break;
    default:
      // Routine 4 takes effect on the next call, so the figure is still drawn in this one.
      if (Down8(o + kPhase)) wr8(o + kRoutine, 4);
      else Tick(o);
      break;
  }
  Draw3(o);
}

void birch_scene_flash_a() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Steps(o, 2, 0);
      wr8(o + kStatus, 1);
      return LoadFirst(o, BirchFlashSequenceA, false);
    case 1: break;
    default: return EndSmall(o);
  }
  // Plays the sequence, waits for the palettes, plays it again and ends: subroutines 0, 2, 4 and
  // 6, with FlashAPlay making the moves to 2 and 6.
  switch (rd8(o + kSubroutine) / 2) {
    case 0: return FlashAPlay(o, false);
    case 1:
      if (rd8(A5() + kPaletteBusy) != 0) return;
      wr8(o + kSubroutine, 4);
      return LoadFirst(o, BirchFlashSequenceA, false);
    case 2: return FlashAPlay(o, true);
    default: return EndSmall(o);
  }
}

void birch_scene_flash_b() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine) / 2) {
    case 0:
      Steps(o, 2, 0);
      wr8(o + kStatus, 1);
      return LoadFirst(o, BirchFlashSequenceB, true);
    case 1: break;
    default: return EndSmall(o);
  }
  if (rd8(o + kSubroutine) != 0 || !Down16(o + kFramesLeft)) return;
  if (!NextPair(o, true)) {
    // Unlike the first flasher it plays once; the next call clears the record through EndSmall.
    wr8(o + kRoutine, 4);
    return;
  }
  ApplyB(rd8(o + kSet));
}
