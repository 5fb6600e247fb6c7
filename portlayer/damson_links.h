// The links of DAMSON's packet chains. DAMSON's code writes packet and
// ordering-table links as 24-bit addresses of the earlier console, whose top
// byte may hold a small count; the walk turns them back into native
// addresses under the high byte of the work memory in use (0x08, or 0x09
// once a chain has stepped from the top of the 0x08 range into the 0x09
// range), and ends outside the work memory.
//
// A link is outside data as far as the walk is concerned: it is followed
// only into the packet areas the title registered, where a link whose low 24
// bits name an area's bytes under the other high byte (a 9-word packet's
// count read as an address) is resolved there. Anything else ends the walk,
// and so does a chain longer than the areas can hold (a cycle).
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/port_build.h"

class PacketAreas {
 public:
  static constexpr int kMaxAreas = 16;
  // Registers `bytes` bytes at `p` (static data of the module, below 4 GB).
  void Add(const void* p, size_t bytes);
  void Clear() { count_ = 0, words_ = 0; }
  // The area holding [address, address + bytes), if one does.
  bool Holds(uint32_t address, uint32_t bytes) const;
  // The most nodes a chain inside the areas can visit (a word each).
  uint32_t words() const { return words_; }

 private:
  struct Area {
    uint32_t begin, end;
  };
  Area areas_[kMaxAreas] = {};
  int count_ = 0;
  uint32_t words_ = 0;
};

// The title's packet areas (DAMSON's draw buffers, draw areas, border packets).
PacketAreas& DamsonPacketAreas();

enum class LinkEnd {
  kFollow,    // the returned address is the next node
  kEnd,       // the chain ends here (outside the work memory, or a 0 link)
  kOutside,   // the link leads outside the registered areas
  kTooLong,   // more nodes than the areas hold: a cycle
};

// The native address that link value `link` (the chain's start, then the
// link word of the node visited last, walk.previous) leads to, or 0 when
// the walk ends there, and why; the areas hold its first word.
uint32_t DamsonFollowLink(LinkWalk& walk, uint32_t link, const PacketAreas& areas, LinkEnd* why);
// Whether the areas hold the node at `at` whole: a table entry's word, or
// a packet of its code's size (read from the node).
bool DamsonHoldsNode(const PacketAreas& areas, uint32_t at);
