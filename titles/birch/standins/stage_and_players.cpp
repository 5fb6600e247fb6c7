// Stand-in for the extra scene's figures (pool A type 17) until their
// routine comes, and the frames the stand-ins show (kBirchFrames).
#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/standins/object_library.h"

namespace {

using namespace birch;

void SetFrame(uint32_t o, uint32_t n) {
  if (n >= kBirchFrameCount) return;
  const FrameRecord& f = kBirchFrames[n];
  wr32(o + kObjFrame, Addr(&f));
  wr16(o + kObjPartList, uint32_t(f.part_list));
  wr8(o + kObjParts, f.parts);
  wr16(o + kObjAttribute, (f.attribute & ~0x20u) | (rd8(o + kObjFacing) & 0x20));
  wr16(o + kObjDuration, f.duration);
}

}  // namespace

void birch_standin_scene_figure() {
  const uint32_t o = cpu.a0;
  wr16(o + kObjX, 40 + 36 * (rd8(o + kObjVariant) % 9));
  wr16(o + kObjZ, 50);
  birch_standin_set_frame(o, kFrameStand + rd8(o + kObjVariant) % 3);
  wr8(o + kObjShadow, 6);
  cpu.a0 = o;
  birch_obj_draw3();
}

void birch_standin_set_frame(uint32_t object, uint32_t frame) { SetFrame(object, frame); }
