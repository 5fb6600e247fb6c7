#include "portlayer/packet_areas.h"

#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/prim.h"
#include "shell/system/debug_print.h"

namespace {
PortWalkEnds g_ends;
}  // namespace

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

uint32_t PacketAreas::Room(uint32_t address) const {
  uint32_t room = 0;
  for (int i = 0; i < count_; ++i) {
    const Area& a = areas_[i];
    if (address >= a.begin && address < a.end && a.end - address > room) room = a.end - address;
  }
  return room;
}

PacketAreas& PortPacketAreas() {
  static PacketAreas areas;
  return areas;
}

bool AreasHoldNode(const PacketAreas& areas, uint32_t at) {
  // One look at the areas for the three sizes (a node is read every packet).
  const uint32_t room = areas.Room(at);
  if (room < 4) return false;
  if (ot_is_entry(at)) return true;
  if (room < 8) return false;
  return room >= prim_bytes(pf::FromAddr32<const uint8_t>(at)[7]);
}

uint32_t FollowNativeLink(LinkWalk& walk, uint32_t link, const PacketAreas& areas, LinkEnd* why) {
  if (link == 0 || link == kPrimEnd) {
    *why = LinkEnd::kEnd;
    return 0;
  }
  if (++walk.steps > areas.words()) {
    *why = LinkEnd::kTooLong;
    return 0;
  }
  *why = areas.Holds(link, 4) ? LinkEnd::kFollow : LinkEnd::kOutside;
  return *why == LinkEnd::kFollow ? link : 0;
}

uint32_t CheckedWalkStep(uint32_t at, LinkEnd why, uint32_t link, const PacketAreas& areas) {
  if (why == LinkEnd::kFollow && !AreasHoldNode(areas, at)) why = LinkEnd::kOutside;
  if (why == LinkEnd::kOutside && g_ends.outside++ == 0) {
    DebugPrint("port graphics: a packet link (0x%08x) leads outside the packet areas; the frame's walk ends there\n",
               unsigned(link));
  }
  if (why == LinkEnd::kTooLong && g_ends.too_long++ == 0) {
    DebugPrint("port graphics: a packet chain runs longer than its areas hold (a cycle); the frame's walk ends\n");
  }
  return why == LinkEnd::kFollow ? at : 0;
}

uint32_t FollowPortNativeLink(LinkWalk& walk, uint32_t link) {
  const PacketAreas& areas = PortPacketAreas();
  LinkEnd why;
  const uint32_t at = FollowNativeLink(walk, link, areas, &why);
  return CheckedWalkStep(at, why, link, areas);
}

uint32_t PassPortNativeEntries(LinkWalk& walk, uint32_t entry, uint32_t& link) {
  uint32_t begin, end;
  if (!ot_entry_table(entry, &begin, &end)) return entry;
  const PacketAreas& areas = PortPacketAreas();
  // Every entry inside one area: each step's checks hold.
  if (areas.Room(begin) < end - begin) return entry;
  const uint32_t bound = areas.words();
  while (walk.steps < bound && link != kPrimEnd && (link == entry - 4 || link == entry + 4) && link >= begin &&
         link < end) {
    entry = link;
    ++walk.steps;
    std::memcpy(&link, pf::FromAddr32<const void>(entry), 4);
  }
  return entry;
}

const PortWalkEnds& GetPortWalkEnds() { return g_ends; }

void ResetPacketAreasForTests() {
  g_ends = PortWalkEnds{};
  PortPacketAreas().Clear();
}
