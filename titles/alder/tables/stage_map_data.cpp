// The background scroll's data (native data of the program): the stage
// maps' page tables, stage 2's row-scroll wave and the per-scene speeds and
// start positions. The rows named below are the program's; the other
// page-table cells are placeholders of ours that go with our screen-data
// image (tools/alder_data), which holds a page for every table value.
#include "titles/alder/flow/scene.h"

namespace {

struct Run {
  uint8_t value, count;
};

template <size_t N>
constexpr void PutRow(StageMapTable& t, int row, const Run (&runs)[N]) {
  size_t at = size_t(row * kMapColumns);
  for (const Run& r : runs)
    for (int i = 0; i < r.count; ++i) t[at++] = r.value;
}

constexpr StageMapTable Layer2Table() {
  StageMapTable t{};
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) t[size_t(y * kMapColumns + x)] = uint8_t(8 + (y * 40 + x) % 240);
  // Stage 1.
  PutRow(t, 0, {{0x78, 1}, {0x79, 1}, {0x7a, 1}, {0x7b, 1}, {0x7c, 1}, {0x7d, 1}, {0x7e, 1}, {0x7f, 1},
                {0x80, 1}, {0x81, 1}, {0x82, 1}, {0x83, 1}, {0x84, 2}, {0xb7, 1}, {0x84, 4}, {0xb7, 1},
                {0x84, 7}, {0xb7, 1}, {0x84, 12}});
  // Stage 3.
  for (int x = 0; x < 32; ++x) t[size_t(10 * kMapColumns + x)] = uint8_t(x % 2 ? 0x09 : 0x08);
  for (int x = 32; x < kMapColumns; ++x) t[size_t(10 * kMapColumns + x)] = kUnusedPage;
  return t;
}

constexpr StageMapTable Layer3Table() {
  StageMapTable t{};
  for (int y = 0; y < kMapRows; ++y)
    for (int x = 0; x < kMapColumns; ++x) t[size_t(y * kMapColumns + x)] = uint8_t((y * 13 + x) % 0x56);
  PutRow(t, 16, {{0x10, 40}});
  // Scene 10.
  for (int x = 0; x < 36; ++x) t[size_t(45 * kMapColumns + x)] = uint8_t(x % 4);
  constexpr uint8_t kTail[4] = {0x00, 0x01, 0x06, 0x07};
  for (int x = 36; x < kMapColumns; ++x) t[size_t(45 * kMapColumns + x)] = kTail[x - 36];
  return t;
}

// Every layer-2 value names a page of the image (page number + 8).
constexpr bool Biased(const StageMapTable& t) {
  for (uint8_t v : t)
    if (v < 8) return false;
  return true;
}

// A smooth wave between -9 and 9 with a period of 256 words: 0 (11 words),
// 1 (10), 2 (9), 3 (9), 4 (8), 5-8 (7 each), 9 from word 75, back to 0 at
// word 128; then the same below 0.
constexpr std::array<int16_t, kWaveWords> WaveTable() {
  constexpr Run kHalf[] = {{0, 11}, {1, 10}, {2, 9}, {3, 9}, {4, 8}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 6},
                           {8, 6},  {7, 6},  {6, 6}, {5, 6}, {4, 5}, {3, 5}, {2, 5}, {1, 4}, {0, 4}};
  std::array<int16_t, 256> period{};
  size_t i = 0;
  for (const Run& r : kHalf)
    for (int k = 0; k < r.count; ++k, ++i) {
      period[i] = int16_t(r.value);
      period[i + 128] = int16_t(-r.value);
    }
  std::array<int16_t, kWaveWords> t{};
  for (size_t n = 0; n < kWaveWords; ++n) t[n] = period[n % 256];
  return t;
}

}  // namespace

extern const StageMapTable alder_page_table_l2 = Layer2Table();
extern const StageMapTable alder_page_table_l3 = Layer3Table();
static_assert(Biased(Layer2Table()));
extern const std::array<int16_t, kWaveWords> alder_wave_table = WaveTable();

extern const SceneScroll alder_scene_scroll[kSceneDataEntries] = {
    {0, 0, 0, 0, 0, 2560},
    {0x10000, 0x8000, 0, 0, 0, 0},
    {0xc000, 0x6000, 0x4000, 0x4000, 0, 1536},
    {0xa000, 0x5000, 0x8000, 0x8000, 0, 2560},
    {0xc000, 0x6000, 0x2800, 0x1400, 0, 3840},
    {0x10000, 0x8000, 0x8000, 0x4000, 0, 5120},
    {0x10000, 0x8000, 0xa000, 0xa000, 0, 6656},
    {0x10000, 0x8000, 0x8000, 0x4000, 0, 7680},
    {0, 0, 0, 0, 0, 10240},
    {0, 0, 0, 0, 0, 8960},
    {0, 0, 0, 0, 0, 11520},
    {0x10000, 0x10000, 0, 0, 1536, 10240},
    {0x10000, 0x10000, 0x10000, 0x10000, 2048, 10240},
};
