#include "portlayer/damson_links.h"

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
  bool holds = areas.Holds(link, 4);
  if (!holds) {
    // A count in the top byte read as an address: the same bytes under the
    // other high byte of the work memory.
    const uint32_t low = link & 0xFFFFFFu;
    if (areas.Holds(0x08000000u | low, 4)) link = 0x08000000u | low, holds = true;
    else if (areas.Holds(0x09000000u | low, 4)) link = 0x09000000u | low, holds = true;
  }
  if (!holds) {
    *why = LinkEnd::kOutside;
    return 0;
  }
  *why = LinkEnd::kFollow;
  return link;
}
