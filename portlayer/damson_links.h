// The links of DAMSON's packet chains. DAMSON's code writes packet and
// ordering-table links as 24-bit addresses of the earlier console, whose top
// byte may hold a small count; the walk turns them back into native
// addresses under the high byte of the work memory in use (0x08, or 0x09
// once a chain has stepped from the top of the 0x08 range into the 0x09
// range), and ends outside the work memory.
//
// The walk follows a link only into the packet areas the title registered
// (packet_areas.h), where a link whose low 24 bits name an area's bytes
// under the other high byte (a 9-word packet's count read as an address) is
// resolved there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/packet_areas.h"
#include "portlayer/port_build.h"

// The native address that link value `link` (the chain's start, then the
// link word of the node visited last, walk.previous) leads to, or 0 when
// the walk ends there, and why; the areas hold its first word. (Inline: it
// runs for every node of a frame's walk.)
inline uint32_t DamsonFollowLink(LinkWalk& walk, uint32_t link, const PacketAreas& areas, LinkEnd* why) {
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

