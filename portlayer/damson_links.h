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
// the walk ends there, and why; the areas hold its first word.
uint32_t DamsonFollowLink(LinkWalk& walk, uint32_t link, const PacketAreas& areas, LinkEnd* why);
