// Stage 5's boss arena as its second area's pages show it (page row 0 of
// STEP24.BIN's layer 1, x 2688-4991, whatever row the first area's course
// takes): the walk's ground from the area's start past the bridge's end
// (flat where the course leaves the row empty), carrying the hero up to
// the arch's foot; over it, pictures only
// (no collision shapes: the arch surface object holds the hero on the
// arch, 24 over its height table), the arch's deck where he stands from
// x 3520 to 4095 on two piers, the five targets' sockets under it, the ten
// riser holes in its hollow and a seat under each of the fourteen
// launchers in the deck.
#include <algorithm>

#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/data/walk_data.h"
#include "tools/cedar_data/cedar_data.h"

namespace cedardata {
namespace {

namespace sd = cedar_walk;
namespace ca = cedar_arena;

constexpr int kColumns = 24, kRows = 16, kCell = 16, kPageWidth = 384;
constexpr size_t kBlock = size_t(kColumns) * kRows * 4;
// The area's pages (page columns 7-12 from x 2688), the arena's among them
// (9 from x 3456, and 10), and the flat page they start from (block 1, the
// course's flat ground; its graphics number 2), in the display mode of
// stage 5's pages (1: the status on the text layer).
constexpr int kAreaFirst = 7, kAreaLast = 12, kFirstPage = 9, kPages = 2;
constexpr size_t kFlatBlock = 1;
constexpr uint8_t kTextForm = 1;
constexpr int kArchX = 3520, kArchStep = 8, kStand = 24;

struct Pages {
  std::vector<uint8_t> bytes;
  // The cell at world (x, y) a picture of code `code` (no shape), unless
  // it is the ground's.
  void Put(int x, int y, uint16_t code) {
    const int page = x / kPageWidth - kFirstPage, c = (x % kPageWidth) / kCell, r = y / kCell;
    if (page < 0 || page >= kPages || r < 0 || r >= kRows) return;
    uint8_t* p = &bytes[size_t(page) * kBlock + size_t(64 * c + 4 * r)];
    if ((p[0] | p[1]) != 0) return;
    const uint16_t attr = uint16_t(sd::kPalLand);
    p[0] = uint8_t(code), p[1] = uint8_t(code >> 8), p[2] = uint8_t(attr), p[3] = uint8_t(attr >> 8);
  }
};

// Where the hero stands on the arch at x.
int Deck(int x) { return ca::cedar_arch_heights[std::min((x - kArchX) / kArchStep, ca::kArchHeights - 1)] + kStand; }

}  // namespace

void ArenaPages(std::vector<uint8_t>& map1, std::vector<uint8_t>& pages1, bool pictures) {
  // Where the first area's course leaves page row 0 empty, flat ground.
  for (int c = kAreaFirst; c <= kAreaLast; ++c) {
    if (map1[size_t(2 * c)] != 0) continue;
    map1[size_t(2 * c)] = uint8_t(kFlatBlock + 1);
    map1[size_t(2 * c + 1)] = kTextForm;
  }
  if (!pictures) return;
  Pages p;
  for (int k = 0; k < kPages; ++k)
    p.bytes.insert(p.bytes.end(), pages1.begin() + long(kFlatBlock * kBlock), pages1.begin() + long((kFlatBlock + 1) * kBlock));
  const uint16_t top0 = sd::Layer2Code(0, 2), top1 = sd::Layer2Code(1, 2);
  const auto dirt = [](int x, int y) { return sd::Layer2Code(2 + (x / kCell + y / kCell) % 3, 2); };
  const int arch_end = kArchX + ca::kArchHeights * kArchStep;
  // The deck: its top cell where he stands, one of earth under it.
  for (int x = kArchX; x < arch_end; x += kCell) {
    const int y = Deck(x) - 1;
    p.Put(x, y, (x / kCell) % 2 ? top1 : top0);
    p.Put(x, y - kCell, dirt(x, y - kCell));
  }
  // The piers at its two ends, from the ground up.
  for (int x : {kArchX, arch_end - kCell})
    for (int y = sd::kGroundWorldY + kCell; y < Deck(x) - kCell; y += kCell) p.Put(x, y, dirt(x, y));
  // A socket under each target, a mound at each riser hole, a seat under
  // each launcher.
  for (const ca::Spot& t : ca::cedar_arena_target_spots) p.Put(t.x, t.y - kCell, top0);
  for (int k = 0; k < ca::kRiserScanSpots; ++k) p.Put(ca::cedar_riser_spots[k].x, ca::cedar_riser_spots[k].y - kCell, dirt(0, 0));
  for (const ca::Spot& l : ca::cedar_launcher_spots) p.Put(l.x, l.y - kCell, dirt(kCell, 0));
  const size_t first = pages1.size() / kBlock;
  pages1.insert(pages1.end(), p.bytes.begin(), p.bytes.end());
  for (int k = 0; k < kPages; ++k) map1[size_t(2 * (kFirstPage + k))] = uint8_t(first + size_t(k) + 1);
}

}  // namespace cedardata
