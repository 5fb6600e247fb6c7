// PLACEHOLDER DATA of our own: the spawn lists of the seven stages in the
// program's layout (14-byte entries of seven words, ascending positions, the
// word 0xffff at the end). Besides the entries every stage list is known to
// hold (the list-A object at position 1, the large enemies where the game
// places them and the few other entries whose values are known), each stage
// sends small enemies in from the right in waves, effects and bonus items;
// some entries are for two players only, some need a higher difficulty, and
// stages 5-7 hold entries the version flag passes over. Stage 1 then brings
// the later kinds of small enemies.
#include <algorithm>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

// List codes of the entries.
constexpr uint16_t kListB = 20, kListC = alder::kListCodeC, kListA = 24, kListF = 28;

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

// The flyers the waves send, each stage starting the round elsewhere:
// group flyers, bobbing flyers, fan-shot flyers and heavy flyers, all
// kinds that come in from the right on their own and show themselves.
constexpr uint16_t kWaveKinds[4] = {3, 63, 34, 14};
uint16_t WaveKind(int stage, int wave) { return kWaveKinds[(stage + wave) % 4]; }

void Stage(std::vector<SpawnEntry>& l, int stage) {
  Wave(l, 40, 4, 12, WaveKind(stage, 0), 48);
  l.push_back(Entry(120, 448, 120, kListF, 0, 3, uint16_t(stage % 6)));
  Wave(l, 160, 6, 10, WaveKind(stage, 1), 96);
  Wave(l, 240, 3, 16, WaveKind(stage, 2), 160, 4);            // from difficulty 4
  Wave(l, 300, 4, 8, WaveKind(stage, 3), 64, 0, 4);           // two players only
  l.push_back(Entry(330, 448, 176, kListF, 0, 3, 3));
  l.push_back(Entry(360, 448, 80, kListA, 0, 37, 0));
  Wave(l, 400, 5, 12, WaveKind(stage, 1), 32, 8);              // from difficulty 8
  l.push_back(Entry(460, 448, 112, kListF, 0, 3, 5));
  Wave(l, 600, 6, 10, WaveKind(stage, 0), 56, 14);             // from difficulty 14
}

// The large enemies the game's stage placement is known to create, then our
// guardians (scene, position, x, y, kind, sub-kind, target priority).
struct LargeEnemy {
  int stage;
  uint16_t position, x, y, kind, sub_kind, priority;
};
constexpr LargeEnemy kLargeEnemies[] = {
    {1, 1408, 448, 128, 14, 0, 0}, {2, 1376, 480, 176, 11, 0, 0}, {3, 1184, 544, 104, 13, 0, 0},
    {4, 73, 0, 228, 6, 0, 1},      {4, 102, 0, 227, 15, 0, 0},    {4, 3232, 544, 214, 6, 1, 0},
    {5, 1344, 512, 224, 12, 0, 5}, {6, 5056, 448, 128, 14, 0, 0}, {7, 5249, 448, 128, 14, 0, 0},
    {5, 6496, 79, 0xff6e, 22, 0, 0},  // y -146: above the screen until the boss comes down
    {6, 4096, 448, 224, 7, 0, 0},   {6, 8576, 576, 128, 18, 0, 0},
    // Our guardians (list B kind 5): the last one of stages 1-4 and 7 where
    // the stage's scroll comes to its end, and the one that holds stage 7's
    // view at 4416.
    {1, 4736, 448, 120, 5, 0, 4},   {2, 3100, 448, 120, 5, 0, 4},  {3, 3600, 448, 120, 5, 0, 4},
    {4, 5632, 448, 120, 5, 0, 4},   {7, 4416, 448, 120, 5, 1, 4},  {7, 6272, 448, 120, 5, 0, 4},
};

// Stage 1 goes on with the later small enemies once its waves are past: the
// armoured carrier and the fortress, and among them the formation, flyers,
// soldiers, runners, grabbers and the armoured kinds.
void LaterSmallEnemies(std::vector<SpawnEntry>& l) {
  l.push_back(Entry(700, 448, 200, kListC, 0, 51, 0));  // armoured carrier (ten objects)
  l.push_back(Entry(760, 520, 208, kListC, 0, 56, 2));  // fortress with a launcher
  l.push_back(Entry(840, 448, 40, kListC, 0, 43, 0, 0, 1));
  l.push_back(Entry(850, 448, 120, kListC, 0, 43, 3, 0, 1));
  l.push_back(Entry(1000, 448, 232, kListC, 0, 54, 0, 0, 1));
  l.push_back(Entry(1010, 460, 232, kListC, 0, 54, 2, 0, 1));
  l.push_back(Entry(1060, 448, 218, kListC, 0, 62, 1, 0, 1, 400));
  l.push_back(Entry(1120, 460, 80, kListC, 0, 63, 0, 0, 1));
  l.push_back(Entry(1180, 448, 100, kListC, 0, 57, 0, 0, 1));
  l.push_back(Entry(1240, 448, 128, kListC, 0, 35, 0, 0, 1));  // formation core (places itself)
  l.push_back(Entry(1300, 448, 60, kListC, 0, 42, 0, 0, 1));
  l.push_back(Entry(1360, 448, 150, kListC, 0, 40, 1, 0, 1));
  l.push_back(Entry(1420, 448, 100, kListC, 0, 44, 0, 0, 1));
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
      // Two groups of eight flyers (the second for two players), each
      // member on its group's path 8 positions behind the one before; the
      // first of each is the entry the game's list is known to hold.
      for (uint16_t i = 0; i < 8; ++i) {
        l.push_back(Entry(uint16_t(152 + 8 * i), 448, 48, kListC, 0, 3, 12, 0, 1, 0x801));
        l.push_back(Entry(uint16_t(153 + 8 * i), 448, 208, kListC, 4, 3, 13, 0, 1, 0x802));
      }
    }
    for (const LargeEnemy& e : kLargeEnemies) {
      if (e.stage == stage) l.push_back(Entry(e.position, e.x, e.y, kListB, 0, e.kind, e.sub_kind, 0, e.priority));
    }
    Stage(l, stage);
    if (stage == 1) LaterSmallEnemies(l);
    if (stage >= 5) {
      for (uint16_t i = 0; i < 3; ++i) {
        SpawnEntry e = Entry(uint16_t(200 + 40 * i), 448, uint16_t(72 + 32 * i), kListC, 0, 14, 0);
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
