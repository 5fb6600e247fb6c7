// The packet areas of a module's ordering-table walk. A packet's link word
// is outside data as far as the walk is concerned: whatever the build's
// links look like, the walk follows one only into the areas the title
// registered (its ordering tables, draw buffers and packet pools), to a node
// they hold whole, and no further than they can hold nodes (a chain longer
// than that is a cycle). Anything else ends the frame's walk, reported once
// a kind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "portlayer/port_build.h"
#include "portlayer/prim.h"

class PacketAreas {
 public:
  static constexpr int kMaxAreas = 16;
  // Registers `bytes` bytes at `p` (static data of the module, below 4 GB).
  void Add(const void* p, size_t bytes);
  void Clear() { count_ = 0, words_ = 0, last_ = 0, disjoint_ = true; }
  // The area holding [address, address + bytes), if one does. (Both
  // questions are asked for every node a walk visits: inline.)
  bool Holds(uint32_t address, uint32_t bytes) const {
    auto holds = [&](const Area& a) { return address >= a.begin && address < a.end && a.end - address >= bytes; };
    if (last_ < count_ && holds(areas_[last_])) return true;
    for (int i = 0; i < count_; ++i) {
      if (holds(areas_[i])) {
        last_ = i;
        return true;
      }
    }
    return false;
  }
  // The most bytes from `address` on that one area holds (0: none holds
  // it): Holds(address, n) for every n at once, for n above 0.
  uint32_t Room(uint32_t address) const {
    if (disjoint_ && last_ < count_) {
      const Area& a = areas_[last_];
      if (address >= a.begin && address < a.end) return a.end - address;
    }
    uint32_t room = 0;
    for (int i = 0; i < count_; ++i) {
      const Area& a = areas_[i];
      if (address >= a.begin && address < a.end && a.end - address > room) room = a.end - address, last_ = i;
    }
    return room;
  }
  // The most nodes a chain inside the areas can visit (a word each).
  uint32_t words() const { return words_; }

 private:
  struct Area {
    uint32_t begin, end;
  };
  Area areas_[kMaxAreas] = {};
  int count_ = 0;
  uint32_t words_ = 0;
  // The area that held the last address asked after (a walk's nodes mostly
  // lie in one), looked at first; and whether no two areas overlap, so that
  // the one area holding an address is the one whose room counts.
  mutable int last_ = 0;
  bool disjoint_ = true;
};

// The module's packet areas, which its title registers for the walk of the
// build it carries.
PacketAreas& PortPacketAreas();

// Whether the areas hold the node at `at` whole: a table entry's word, or
// a packet of its code's size (read from the node); `entry` says which,
// where they hold its first word.
inline bool AreasHoldNode(const PacketAreas& areas, uint32_t at, bool* entry) {
  // One look at the areas for the three sizes (a node is read every packet).
  const uint32_t room = areas.Room(at);
  if (room < 4) return false;
  *entry = ot_is_entry(at);
  if (*entry) return true;
  if (room < 8) return false;
  return room >= prim_bytes(pf::FromAddr32<const uint8_t>(at)[7]);
}

enum class LinkEnd {
  kFollow,   // the returned address is the next node
  kEnd,      // the chain ends here (a 0 link, an end mark, a build's own end)
  kOutside,  // the link leads outside the registered areas
  kTooLong,  // more nodes than the areas hold: a cycle
};

// A native 32-bit link (the x320 build's): 0 and prim_term's end mark end
// the chain; any other value is followed into the areas only.
uint32_t FollowNativeLink(LinkWalk& walk, uint32_t link, const PacketAreas& areas, LinkEnd* why);

// The next node of a walk of native links kept to the module's packet areas
// (FollowNativeLink, then CheckedWalkStep), or 0 when the walk ends: the
// x320 and ILEX builds' link step.
uint32_t FollowPortNativeLink(LinkWalk& walk, uint32_t link);

// The same builds' run of empty table entries (PortBuild's
// pass_empty_entries): each entry's link the entry beside it in the same
// table, the table inside one packet area, as many as the walk's bound lets
// FollowPortNativeLink take. A table of thousands of entries and a few
// packets is walked in a few steps; what each entry would do (a flush of an
// empty batch) the first one has done.
uint32_t PassPortNativeEntries(LinkWalk& walk, uint32_t entry, uint32_t& link);

// A walk that ends early (`why` kOutside or kTooLong) counted and reported
// once a kind; 0.
uint32_t EndedWalkStep(LinkEnd why, uint32_t link);

// The node `at` a build's decoding led to, checked whole against the areas:
// `at`, or 0 when the walk ends there (an early end counted and reported once
// a kind). The walk keeps whether `at` is a table entry, as the check found.
inline uint32_t CheckedWalkStep(LinkWalk& walk, uint32_t at, LinkEnd why, uint32_t link, const PacketAreas& areas) {
  if (why == LinkEnd::kFollow) {
    bool entry = false;
    if (AreasHoldNode(areas, at, &entry)) {
      walk.entry = entry ? 1 : 0;
      return at;
    }
    why = LinkEnd::kOutside;
  }
  return why == LinkEnd::kEnd ? 0 : EndedWalkStep(why, link);
}

// The walks ended by a link outside the packet areas and by a chain longer
// than they hold.
struct PortWalkEnds {
  uint32_t outside = 0;
  uint32_t too_long = 0;
};
const PortWalkEnds& GetPortWalkEnds();
// The areas cleared and the counts back to 0 (tests).
void ResetPacketAreasForTests();
