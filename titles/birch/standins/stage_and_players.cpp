// Stand-in: the frames the stand-ins show (kBirchFrames).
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
  // Bit 0x20 comes from the object's facing and the other bits from the frame: an attribute of
  // 0x35 on an object whose facing is 0 is stored as 0x15.
  wr16(o + kObjAttribute, (f.attribute & ~0x20u) | (rd8(o + kObjFacing) & 0x20));
  wr16(o + kObjDuration, f.duration);
}

}  // namespace

void birch_standin_set_frame(uint32_t object, uint32_t frame) { SetFrame(object, frame); }
