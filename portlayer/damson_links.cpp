#include "portlayer/damson_links.h"

#include "platform/ptr32.h"

void PacketAreas::Add(const void* p, size_t bytes) {
  if (count_ == kMaxAreas) return;
  const uint32_t begin = pf::Addr32(p);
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

uint32_t DamsonLinkWalk::Next(uint32_t link, const PacketAreas& areas, LinkEnd* why) {
  if ((previous & 0x08F00000u) == 0x08F00000u && (link & 0x09F00000u) == 0x09000000u) high = (previous >> 24) + 1;
  const uint32_t top = link >> 24;
  if (top >= 2 && top <= 7) link = high << 24 | (link & 0xFFFFFFu);
  if (link < 0x08000000u || link > 0x0F000000u) {
    *why = LinkEnd::kEnd;
    return 0;
  }
  if (++steps > areas.words()) {
    *why = LinkEnd::kTooLong;
    return 0;
  }
  if (!areas.Holds(link, 4)) {
    // A count in the top byte read as an address: the same bytes under the
    // other high byte of the work memory.
    const uint32_t low = link & 0xFFFFFFu;
    if (areas.Holds(0x08000000u | low, 4)) link = 0x08000000u | low;
    else if (areas.Holds(0x09000000u | low, 4)) link = 0x09000000u | low;
    else {
      *why = LinkEnd::kOutside;
      return 0;
    }
  }
  *why = LinkEnd::kFollow;
  previous = link;
  return link;
}
