// The solid block that pushes the player out of itself, the stack of
// three breakable blocks he can stand on, and the animated and still
// scenery.
#include "shell/system/debug_print.h"
#include "titles/cedar/objects/frame_lists.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Beat;
using cs::Sub;

constexpr uint32_t kSolidEnded = 76, kContact = 66, kBreakTimer = 68, kLastHits = 70, kSelector = 72;

// ---- Solid block -------------------------------------------------------------------------

void SolidInit() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t sub = rd8(o + kObjVariant);
  // The subtype indexes the size table below, so it is checked before any read.
  if (cs::Refused(o, sub, cp::kSolidSizes, "cedar_solid_sizes")) return;
  cs::SetState(o, 2);
  wr8(o + kSolidEnded, 0);
  cs::SetSizes(o, cp::cedar_solid_sizes[sub]);
  // The box number follows the subtype, 0 giving 84 and 15 giving 99. Subtypes 16 and 17 break the
  // run and are overwritten with 101 and 128.
  wr8(o + kObjBox, uint8_t(sub + 84));
  wr8(o + kObjCollide, 8);
  if (sub == 16) wr8(o + kObjBox, 101);
  if (sub == 17) wr8(o + kObjBox, 128);
}

void SolidContact() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7, p = cedar_player();
  const uint8_t sub = rd8(o + kObjVariant);
  if (Beat(d7, 3)) {
    // On these beats subtype 17 does nothing at all unless the player's y is lower than its own;
    // even its end flag goes unread.
    if (sub == 17 && !(uint16_t(cs::Y(p)) < uint16_t(cs::Y(o)))) return;
    cedar_cpu.a1 = o;
    cedar_obj_collide();
  }
  // Subtype 17 ends by its flag alone, however far the view has moved. The others end once they
  // are far enough under the view's lower edge, and subtype 16 also when its own flag reads 2.
  if (sub == 17) {
    if (rd8(cedar_wram(cp::kWrSolidEnd17)) != 0) return cs::SetState(o, 4);
  } else if (cs::U16(cs::Y(o) + cs::I16(o + 84) - 64) < cs::ScrollY() ||
             (sub == 16 && rd8(cedar_wram(cp::kWrSolidEnd16)) == 2)) {
    return cs::SetState(o, 4);
  }
  const cs::BoxHit b = cs::BoxTest(o);
  if (!b.inside || cs::PushSideways(b)) return;
  // Sideways pushes have been dealt with by now. A depth of 0 to 3 pushes the player down, 4 to 15
  // leaves him alone, and 16 or more retires the block, through the release routine unless he is
  // already struck.
  if (b.dy < 16) {
    if (b.dy < 4) cs::PushDown(b.dy);
    return;
  }
  if (rd8(p + kObjState) & cp::kStruckBit) return cs::SetState(o, 4);
  // Subtype 17 never lets the player go.
  if (sub == 17) return;
  cs::InstallRelease();
  cs::SetState(o, 4);
}

// ---- Scenery -------------------------------------------------------------------------------

bool FarLeft(uint32_t o) { return cs::U16(cs::X(o) + 576) < cs::ScrollX(); }

void AnimDecoInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_anim_deco_gfx));
  cedar_cpu.a0 = Addr(cp::cedar_anim_deco_frames);
  cedar_obj_frame_set();
}

void AnimDecoStep() {
  const uint32_t o = cedar_cpu.a1;
  // The scenery goes once its x is more than 576 behind the view's: with the view at 1000, an x of
  // 423 ends it and 424 does not.
  if (FarLeft(o)) return cs::SetState(o, 4);
  cedar_obj_frame_tick();
  cs::Draw(o);
}

void DecoInit() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t sub = rd8(o + kObjVariant);
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_deco_gfx));
  // The subtype is used directly as the pattern number, and it also picks the object's letter: A
  // up to 5, C above.
  cs::SetPattern(o, sub);
  wr8(o + kObjKind, sub <= 5 ? 'A' : 'C');
}

void DecoStep() {
  const uint32_t o = cedar_cpu.a1;
  if (FarLeft(o)) return cs::SetState(o, 4);
  cs::Draw(o);
}

void FreeC() { cedar_obj_free_c(); }

// ---- Block stack ----------------------------------------------------------------------------

uint32_t BrokenFlag(uint32_t o, int towards) {
  // One byte for each place in the stack. For block 1, towards -1 reads flag 0, towards 1 reads
  // flag 2, and towards 0 is its own.
  return cedar_wram(cp::kWrStackBroken + uint32_t(rd8(o + kObjVariant) + towards));
}
bool Broken(uint32_t o, int towards) { return rd8(BrokenFlag(o, towards)) != 0; }

void StackInit() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t sub = rd8(o + kObjVariant);
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_stack_gfx));
  cs::SetPattern(o, 0);
  wr16(o + 74, 0);
  wr8(o + kObjHits, 1);
  wr8(o + kLastHits, 1);
  wr8(o + kObjHitBox, 127);
  // The selector says which neighbours to watch: block 0 has only the one after it, block 1 has
  // both, and any other only the one before it. This keeps block 0 from reading a flag ahead of
  // the array.
  wr8(o + kSelector, sub == 0 ? 2 : sub == 1 ? 4 : 0);
}

// The neighbours' breaks show on the block: 4 the one above broken, 5 the
// one below, 6 both.
void StackNeighbours(uint32_t o) {
  // Sub 2 stops StackStep from calling this routine again, so a pattern put up by show is the last
  // a neighbour can cause.
  const auto show = [o](uint8_t pattern) {
    cs::SetPattern(o, pattern);
    cs::SetSub(o, 2);
  };
  switch (rd8(o + kSelector) >> 1) {
    case 0:
      if (Broken(o, -1)) show(4);
      break;
    case 1:
      if (Broken(o, 1)) show(5);
      break;
    case 2:
      // The middle block remembers which side broke and then watches the other: 8 leads to case 4,
      // 6 to case 3. If both break on one frame it shows 4 now and 6 on the next call.
      if (Broken(o, -1)) {
        cs::SetPattern(o, 4);
        wr8(o + kSelector, 8);
      } else if (Broken(o, 1)) {
        cs::SetPattern(o, 5);
        wr8(o + kSelector, 6);
      }
      break;
    case 3:
      if (Broken(o, -1)) show(6);
      break;
    case 4:
      if (Broken(o, 1)) show(6);
      break;
    default:
      break;
  }
}

int16_t StackLimit(uint32_t o) { return cs::SurfaceLimit(cs::Y(o), 39, 31); }

void StackContact(uint32_t o) {
  cs::SetSizes(o, cp::kStackBox);
  // The widened box is not kept: +68 and +70 are the stack's break timer
  // and last hit points.
  const cs::BoxHit b = cs::BoxTest(o, false);
  if (!b.inside || cs::PushSideways(b)) return;
  // The depth picks the answer: under 4 pushes the player down, 4 to 15 does nothing, 16 to 23
  // releases him and breaks the block, and 24 or more may set him on top.
  if (b.dy < 4) return cs::PushDown(b.dy);
  if (b.dy < 16) return;
  if (b.dy < 24) {
    cs::InstallRelease();
    return cs::SetState(o, 4);
  }
  const int16_t limit = StackLimit(o);
  // He is put on top only when his height is at or under the surface limit; above it he goes on
  // falling. Contact 2 hands the following frames to StackHold.
  if (uint16_t(limit) >= uint16_t(cs::PlayerCopyY())) {
    cs::PutOn(limit);
    wr8(o + kContact, 2);
  }
}

void StackHold(uint32_t o) {
  const uint32_t p = cedar_player();
  // The signed byte at +29 of the player shifts the tested point, which must lie from -24 to +23
  // of the block's centre. Leaving that span, leaving the ground or standing above the limit all
  // lead to the release below.
  if (cs::AirState() == 0 && cs::In(int8_t(rd8(p + 29)) + cs::PlayerCopyX() - cs::X(o), cs::Window{24, 23})) {
    const int16_t limit = StackLimit(o);
    if (uint16_t(limit) >= uint16_t(cs::PlayerCopyY())) return cs::RaiseTo(limit);
  }
  cs::LetGo();
  wr8(o + kContact, 0);
}

void StackStep() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  // A block that scrolls out goes straight to state 6, past StackBreak, so its broken flag is not
  // set and its neighbours keep their look.
  if (cs::U16(cs::Y(o) + 16) < cs::ScrollY()) return cs::SetState(o, 6);
  if (Sub(o) == 0) StackNeighbours(o);
  if (rd8(o + kContact) == 0) {
    StackContact(o);
  } else {
    StackHold(o);
  }
  cs::Draw(o);
  if (!Beat(d7, 3)) return;
  cedar_cpu.a1 = o;
  cedar_obj_damage_by_shots();
  // The damage call lowers the hit points, and the copy in kLastHits tells whether they changed.
  // Zero is handled apart, since it breaks the block instead of showing the damaged pattern.
  const uint8_t hits = rd8(o + kObjHits);
  if (hits != 0 && hits != rd8(o + kLastHits)) {
    wr8(o + kLastHits, hits);
    cs::SetPattern(o, 1);
    cs::SetSub(o, 2);
  } else if (hits == 0) {
    cs::SetState(o, 4);
    // The sub may be 2 here from a neighbour's break, while StackBreak uses the same field for its
    // own steps and starts with the crack at 0.
    cs::SetSub(o, 0);
  }
}

// Cracks for 8 frames, crumbles for 8, then goes; its break is flagged for
// the blocks beside it.
void StackBreak() {
  const uint32_t o = cedar_cpu.a1;
  switch (Sub(o)) {
    case 0:
      cs::SetSub(o, 2);
      wr8(o + kBreakTimer, 8);
      cs::SetPattern(o, 2);
      // Flagged on the first breaking frame, so the neighbours change their look while this block
      // is still cracking.
      wr8(BrokenFlag(o, 0), 1);
      break;
    case 2:
      // Counted down before the test, so a start of 8 ends on the eighth call.
      wr8(o + kBreakTimer, rd8(o + kBreakTimer) - 1u);
      if (rd8(o + kBreakTimer) == 0) {
        cs::SetSub(o, 4);
        wr8(o + kBreakTimer, 8);
        cs::SetPattern(o, 3);
      }
      break;
    case 4:
      wr8(o + kBreakTimer, rd8(o + kBreakTimer) - 1u);
      if (rd8(o + kBreakTimer) == 0) cs::SetState(o, 6);
      break;
    default:
      break;
  }
  cs::Draw(o);
}

}  // namespace

void cedar_obj_free_by_letter() { cs::FreeByLetter(cedar_cpu.a1); }

void cedar_obj_solid_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_obj_solid_run);
  wr8(o + kObjKind, 'C');
  wr8(o + kObjSize, 17);
  // This value holds only until SolidInit replaces it with 8, once the subtype has been accepted.
  wr8(o + kObjCollide, 128);
  wr8(o + kObjType, 39);
}
void cedar_obj_solid_run() {
  cs::Dispatch(cedar_cpu.a1, {SolidInit, SolidContact, cedar_obj_free_by_letter, cedar_obj_free_by_letter});
}

void cedar_obj_anim_deco_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_obj_anim_deco_run);
  wr8(o + kObjKind, 'C');
  wr8(o + kObjSize, 17);
  wr8(o + kObjCollide, 128);
}
// States 4 and 6 share one handler, so scenery that ends is freed on its next call with no closing
// step.
void cedar_obj_anim_deco_run() { cs::Dispatch(cedar_cpu.a1, {AnimDecoInit, AnimDecoStep, FreeC, FreeC}); }

void cedar_obj_deco_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_obj_deco_run);
  wr8(o + kObjCollide, 128);
}
void cedar_obj_deco_run() { cs::Dispatch(cedar_cpu.a1, {DecoInit, DecoStep, FreeC, FreeC}); }

void cedar_obj_stack_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_obj_stack_run);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjSize, 17);
  wr8(o + kObjCollide, 132);
}
// State 6 frees the block whether it came from the end of the break or from scrolling out.
void cedar_obj_stack_run() { cs::Dispatch(cedar_cpu.a1, {StackInit, StackStep, StackBreak, FreeC}); }
