// PLACEHOLDER DATA of our own: the spawn lists of the seven stages in the
// program's layout (14-byte entries of seven words, ascending positions, the
// word 0xffff at the end). Besides the entries every stage list is known to
// hold (the list-A object at position 1, and the few entries whose values
// are known), each stage sends small enemies in from the right in waves,
// a few large enemies and effects, and bonus items; some entries are for
// two players only, some need a higher difficulty, and stages 5-7 hold
// entries the version flag passes over.
#include <algorithm>

#include "titles/alder/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

// List codes of the entries.
constexpr uint16_t kListB = 20, kListC = 12, kListA = 24, kListF = 28;

SpawnEntry Entry(uint16_t position, uint16_t x, uint16_t y, uint16_t code, uint16_t condition, uint16_t kind,
                 uint16_t sub_kind, uint16_t difficulty = 0, uint16_t byte_3d = 0, uint16_t word_4e = 0) {
  return {position, x, y, uint16_t(condition << 8 | code), uint16_t(kind << 8 | sub_kind),
          uint16_t(byte_3d << 8 | difficulty), word_4e};
}

// A wave: `count` small enemies of a kind, `gap` positions apart, at rows
// that step down from `y`.
void Wave(std::vector<SpawnEntry>& l, uint16_t from, uint16_t count, uint16_t gap, uint16_t kind, uint16_t y,
          uint16_t difficulty = 0, uint16_t condition = 0) {
  for (uint16_t i = 0; i < count; ++i) {
    l.push_back(Entry(uint16_t(from + i * gap), 448, uint16_t(y + (i % 4) * 24), kListC, condition, kind,
                      uint16_t(i % 2), difficulty, 1));
  }
}

void Stage(std::vector<SpawnEntry>& l, int stage) {
  const uint16_t s = uint16_t(stage);
  Wave(l, 40, 4, 12, uint16_t(3 + stage), 48);
  l.push_back(Entry(120, 448, 120, kListF, 0, 3, uint16_t(stage % 6)));
  Wave(l, 160, 6, 10, uint16_t(4 + stage), 96);
  Wave(l, 240, 3, 16, uint16_t(5 + stage), 160, 4);            // from difficulty 4
  Wave(l, 300, 4, 8, uint16_t(6 + stage), 64, 0, 4);           // two players only
  l.push_back(Entry(330, 448, 176, kListF, 0, 3, 3));
  l.push_back(Entry(360, 448, 80, kListA, 0, 37, 0));
  Wave(l, 400, 5, 12, uint16_t(7 + stage), 32, 8);              // from difficulty 8
  l.push_back(Entry(460, 448, 112, kListF, 0, 3, 5));
  l.push_back(Entry(uint16_t(520 + 8 * s), 480, 128, kListB, 0, 11, 0, 0, 1));
  Wave(l, 600, 6, 10, uint16_t(3 + stage), 56, 14);             // from difficulty 14
}

}  // namespace

std::vector<std::vector<SpawnEntry>> SpawnLists() {
  std::vector<std::vector<SpawnEntry>> lists(8);  // 0 is the shared empty list
  for (int stage = 1; stage <= 7; ++stage) {
    std::vector<SpawnEntry>& l = lists[size_t(stage)];
    if (stage == 1) l.push_back(Entry(0, 56, 48, kListA, 0, 55, 0));
    l.push_back(Entry(1, 0, 0, kListA, 0, 79, 0));
    if (stage == 1) l.push_back(Entry(16, 448, 208, kListA, 0, 9, 0));
    if (stage == 2) l.push_back(Entry(29, 256, 248, kListA, 0, 35, 0, 0, 1));
    if (stage == 3) {
      l.push_back(Entry(152, 448, 48, kListC, 0, 3, 12, 0, 1, 0x801));
      l.push_back(Entry(153, 448, 208, kListC, 4, 3, 13, 0, 1, 0x802));
    }
    if (stage == 4) l.push_back(Entry(73, 0, 228, kListB, 0, 6, 0, 0, 1));
    Stage(l, stage);
    if (stage >= 5) {
      for (uint16_t i = 0; i < 3; ++i) {
        SpawnEntry e = Entry(uint16_t(200 + 40 * i), 448, uint16_t(72 + 32 * i), kListC, 0, 4, 0);
        e.words[0] |= 0x8000;  // passed over while the version flag is set
        l.push_back(e);
      }
    }
    // Ascending positions, the list's order kept among equal ones.
    std::stable_sort(l.begin(), l.end(), [](const SpawnEntry& a, const SpawnEntry& b) {
      return (a.words[0] & 0x7fff) < (b.words[0] & 0x7fff);
    });
  }
  return lists;
}

}  // namespace alder_data
