/*
 * Keeps a packet-chain walk inside registered memory. Areas are added first; FollowPortNativeLink
 * then counts each step, tests the link's first word and leaves the node's full size to
 * CheckedWalkStep. PassPortNativeEntries shortens runs of neighbouring table entries but charges
 * them to the same step count, so the cycle bound covers both. Early ends are tallied in g_ends,
 * which outlives the single walk.
 */
#include "portlayer/packet_areas.h"

#include <emmintrin.h>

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
  const Area area{begin, uint32_t(begin + bytes)};
  for (int i = 0; i < count_; ++i) {
    // Ends are exclusive, so areas that merely touch stay disjoint; after a real overlap Room must
    // compare them all.
    if (area.begin < areas_[i].end && areas_[i].begin < area.end) disjoint_ = false;
  }
  areas_[count_++] = area;
  // Overlapping words count twice, which only loosens the cycle bound.
  words_ += uint32_t(bytes / 4);
}

PacketAreas& PortPacketAreas() {
  static PacketAreas areas;
  return areas;
}

uint32_t FollowNativeLink(LinkWalk& walk, uint32_t link, const PacketAreas& areas, LinkEnd* why) {
  if (link == 0 || link == kPrimEnd) {
    *why = LinkEnd::kEnd;
    return 0;
  }
  // Counted before the test: with 4 words registered, the fourth link is followed and the fifth
  // ends the walk.
  if (++walk.steps > areas.words()) {
    *why = LinkEnd::kTooLong;
    return 0;
  }
  *why = areas.Holds(link, 4) ? LinkEnd::kFollow : LinkEnd::kOutside;
  return *why == LinkEnd::kFollow ? link : 0;
}

uint32_t EndedWalkStep(LinkEnd why, uint32_t link) {
  // The count rises at every such end, but only the first prints.
  if (why == LinkEnd::kOutside && g_ends.outside++ == 0) {
    DebugPrint("port graphics: a packet link (0x%08x) leads outside the packet areas; the frame's walk ends there\n",
               unsigned(link));
  }
  if (why == LinkEnd::kTooLong && g_ends.too_long++ == 0) {
    DebugPrint("port graphics: a packet chain runs longer than its areas hold (a cycle); the frame's walk ends\n");
  }
  return 0;
}

uint32_t FollowPortNativeLink(LinkWalk& walk, uint32_t link) {
  const PacketAreas& areas = PortPacketAreas();
  LinkEnd why;
  const uint32_t at = FollowNativeLink(walk, link, areas, &why);
  return CheckedWalkStep(walk, at, why, link, areas);
}

uint32_t PassPortNativeEntries(LinkWalk& walk, uint32_t entry, uint32_t& link) {
  uint32_t begin, end;
  if (!ot_entry_table(entry, &begin, &end)) return entry;
  const PacketAreas& areas = PortPacketAreas();
  // Every entry inside one area: each step's checks hold.
  if (areas.Room(begin) < end - begin) return entry;
  const uint32_t bound = areas.words();
  // A cleared stretch links each entry to the next one the same way: four
  // entries a step while the next four's words hold the four after them.
  const int32_t d = link == entry + 4 ? 4 : link == entry - 4 ? -4 : 0;
  if (d != 0) {
    const __m128i offsets = d > 0 ? _mm_setr_epi32(4, 8, 12, 16) : _mm_setr_epi32(-16, -12, -8, -4);
    while (walk.steps + 4 <= bound) {
      const uint32_t first = link, last = link + uint32_t(3 * d);
      const uint32_t low = d > 0 ? first : last;
      if (low < begin || low + 16 > end || low > low + 16) break;
      const __m128i words = _mm_loadu_si128(pf::FromAddr32<const __m128i>(low));
      // Going down from link 0x100C, low is 0x1000 and the four words must read 0xFFC, 0x1000,
      // 0x1004, 0x1008; entry then becomes 0x1000 and link 0xFFC.
      const __m128i want = _mm_add_epi32(_mm_set1_epi32(int32_t(first)), offsets);
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(words, want)) != 0xFFFF) break;
      entry = last;
      walk.steps += 4;
      link = last + uint32_t(d);
    }
  }
  // Takes the remainder singly and leaves the first link that breaks the run in `link`, not yet
  // counted, for the caller to follow.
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
