#include "portlayer/damson_links.h"

#include "platform/ptr32.h"
#include "portlayer/prim.h"

void PacketAreas::Add(const void* p, size_t bytes) {
  const uint32_t begin = pf::Addr32(p);
  for (int i = 0; i < count_; ++i) {
    if (areas_[i].begin == begin) return;  // registered already
  }
  if (count_ == kMaxAreas) return;
  areas_[count_++] = Area{begin, uint32_t(begin + bytes)};
  words_ += uint32_t(bytes / 4);
}

bool PacketAreas::Holds(uint32_t address, uint32_t bytes) const {
  for (int i = 0; i < count_; ++i) {
    const Area& a = areas_[i];
    if (address >= a.begin && address < a.end && a.end - address >= bytes) return true;
  }
  return false;
}

PacketAreas& DamsonPacketAreas() {
  static PacketAreas areas;
  return areas;
}

bool DamsonHoldsNode(const PacketAreas& areas, uint32_t at) {
  if (!areas.Holds(at, 4)) return false;
  if (ot_is_entry(at)) return true;
  if (!areas.Holds(at, 8)) return false;
  return areas.Holds(at, prim_bytes(pf::FromAddr32<const uint8_t>(at)[7]));
}

uint32_t DamsonFollowLink(LinkWalk& walk, uint32_t link, const PacketAreas& areas, LinkEnd* why) {
  const uint32_t previous = walk.previous;
  if ((previous & 0x08F00000u) == 0x08F00000u && (link & 0x09F00000u) == 0x09000000u) walk.high = (previous >> 24) + 1;
  const uint32_t top = link >> 24;
  if (top >= 2 && top <= 7) link = walk.high << 24 | (link & 0xFFFFFFu);
  if (link < 0x08000000u || link > 0x0F000000u) {
    *why = LinkEnd::kEnd;
    return 0;
  }
  if (++walk.steps > areas.words()) {
    *why = LinkEnd::kTooLong;
    return 0;
  }
  if (!areas.Holds(link, 4)) {
    // A count in the top byte read as an address: the same bytes under the
    // other high byte of the work memory.
    const uint32_t low = link & 0xFFFFFFu;
    if (areas.Holds(0x08000000u | low, 4)) link = 0x08000000u | low;
    else if (areas.Holds(0x09000000u | low, 4)) link = 0x09000000u | low;
  }
  if (!areas.Holds(link, 4)) {
    *why = LinkEnd::kOutside;
    return 0;
  }
  *why = LinkEnd::kFollow;
  return link;
}
