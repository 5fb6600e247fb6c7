// The standable block (placed.h): settled on the floor when placed, it
// keeps the player out of its sides and lets him land on its top; it ends
// far out of the view.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/flow/services.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;

// Object byte, 1 while this block carries the player: set by the landing in Contact, cleared by
// LetGo. It marks the on-surface bit as this block's to clear.
constexpr uint32_t kStanding = 68;
// The player's box: y offset, x offset, y half-size, x half-size.
constexpr uint32_t kPlBoxY = 28, kPlBoxX = 29, kPlHalfY = 30, kPlHalfX = 31;

// The bounds check in cedar_stand_block_start uses the same mask, so a variant that passed there
// gives a row inside the table here.
const cf::ZoneBox& Box(uint32_t o) { return cf::cedar_stand_block_boxes[rd8(o + kObjVariant) & 31]; }

// Without the latch test a block the player is nowhere near would clear his on-surface bit and
// drop him from whatever else carries him.
void LetGo(uint32_t o) {
  if (rd8(o + kStanding) == 0) return;
  wr8(o + kStanding, 0);
  cs::LetGo();
}

void Contact() {
  const uint32_t o = cedar_cpu.a1, p = cedar_player();
  const cf::ZoneBox& b = Box(o);
  const uint16_t pbx = uint16_t(cs::PlayerCopyX() + int8_t(rd8(p + kPlBoxX)));
  const uint16_t pby = uint16_t(cs::PlayerCopyY() + int8_t(rd8(p + kPlBoxY)));
  const uint16_t bbx = uint16_t(cs::X(o) + b.x), bby = uint16_t(cs::Y(o) + b.y);
  const uint16_t w = uint16_t(rd8(p + kPlHalfX) + b.w), h = uint16_t(rd8(p + kPlHalfY) + b.h);
  const uint16_t dx = uint16_t(pbx - bbx), dy = uint16_t(pby - bby);
  // One unsigned compare covers both sides: with w 20, a dx of -5 gives 15, within 40, while -21
  // wraps to 65535 and 21 gives 41, both outside. The edges themselves count as contact.
  if (uint16_t(w + dx) <= uint16_t(2 * w) && uint16_t(h + dy) <= uint16_t(2 * h)) {
    // The outer 3 units at either side are wall and the rest is top: with bbx 100 and w 20, x 84
    // to 117 is top, 80 to 83 and 118 to 120 are wall.
    if (pbx > uint16_t(bbx - (w - 3)) && pbx <= uint16_t(bbx + (w - 3))) {
      // Over its top: a falling player lands on it.
      if (cs::AirState() == 2 && rd8(o + kStanding) == 0 && uint16_t(bby + h - 6) < pby) {
        // The correction is worked out on the position copy and added to the player's own y. It
        // puts his box exactly h above the block's, which the inclusive test still takes as
        // contact, so the latch is not dropped.
        wr16(p + kObjY + 2, uint16_t(cs::Y(p) + uint16_t(bby + h - pby)));
        for (uint32_t f = kObjSpeedX; f < kObjSpeedX + 8; f += 2) wr16(p + f, 0);
        wr8(p + kObjState, (rd8(p + kObjState) | cedar_placed::kOnSurface) & uint8_t(~cedar_placed::kInAir));
        wr8(o + kStanding, 1);
      }
    } else {
      const uint16_t to = pbx < bbx ? uint16_t(bbx - w) : uint16_t(bbx + w);
      wr16(p + kObjX + 2, uint16_t(cs::X(p) + uint16_t(to - pbx)));
      wr16(p + kObjAccelY, 0);
      LetGo(o);
    }
  } else {
    LetGo(o);
  }
  cedar_cpu.a1 = o;
  cedar_obj_far_view();
  cedar_cpu.a1 = o;
  cedar_obj_collide();
  cs::Draw(o);
}

void End() {
  const uint32_t o = cedar_cpu.a1;
  for (uint32_t f = kObjStep; f < 128; f += 4) wr32(o + f, 0);
  wr8(o + kObjState, 0);
  cedar_obj_free_c();
}

}  // namespace

void cedar_stand_block_start() {
  const uint32_t o = cedar_cpu.a1;
  if (cs::Refused(o, rd8(o + kObjVariant) & 31, cf::kStandBlocks, "the standable block's boxes")) return;
  cedar_stand_block_setup();
  cedar_cpu.resume = cedar_resume_draw;
}

void cedar_stand_block_setup() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_stand_block_run);
  wr8(o + kObjFlags, 97);
  wr8(o + kObjType, cf::kStandBlockType);
  wr8(o + kObjKind, 'B');
  wr8(o + kObjHits, 2);
  wr8(o + kObjControl, 2);
  wr8(o + kObjCollide, 9);
  wr8(o + kObjBoxKind, 100);
  wr8(o + kObjBox, 55);
  wr8(o + kObjSize, 11);
  wr32(o + kObjFrames, Addr(cf::cedar_stand_block_gfx));
  const uint8_t sub = rd8(o + kObjVariant);
  if (sub != 0) {
    wr8(o + kObjBoxKind, 101);
    wr8(o + kObjFrame, rd8(o + kObjFrame) + 1u);
  }
  if (sub > 1) wr8(o + kObjFlags, (rd8(o + kObjFlags) & 0xbf) | 0x80);
  wr16(o + kObjMotionWord, kMotionFall);
  cedar_obj_bg_push_out();
}

void cedar_stand_block_run() {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjControl, rd8(o + kObjControl) | 2u);
  const uint8_t s = cs::State(o);
  // States 0 to 5 are the live block, 6 and 7 free it, and from 8 on the object is neither tested,
  // drawn nor freed.
  if (s < 6) return Contact();
  if (s < 8) End();
}
