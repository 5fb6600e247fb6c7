// The later port titles' card record: a record read from a memory card is
// loaded through the card layer's request machine (on a card that holds
// the input as its file), checked against its checksum and the title's
// check, and only then copied into the settings image, by the section kind
// of the input's first byte.
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include "fuzz/fuzz.h"
#include "portlayer/card_layer.h"

namespace {

uint8_t g_image[kCardRecordBytes];
uint8_t g_file[kCardRecordBytes];
std::deque<std::pair<int32_t, int32_t>> g_events;

const CardInterface kCard = {
    [](int32_t* event, int32_t* result) {
      if (g_events.empty()) return -1;
      *event = g_events.front().first;
      *result = g_events.front().second;
      g_events.pop_front();
      return 1;
    },
    [] { return 0; },
    [] {
      g_events.push_back({kCardEventClose, 0});
      return 1;
    },
    [](const char*, CardDirEntry*, int32_t) { return 0; },
    [](const char*, int32_t) { return 0; },
    [](const char*, const uint8_t*, int32_t) { return 0; },
    [](const char*, uint8_t* out, int32_t bytes) {
      std::memcpy(out, g_file, size_t(bytes));
      g_events.push_back({kCardEventTransfer, 0});
      return 1;
    },
};

// The title's check as KAURI's display block needs it: a vertical offset
// the line table holds.
bool Check(const uint8_t* record) { return int8_t(record[514]) >= -22 && int8_t(record[514]) <= 22; }

const CardLayout kLayout = {{{784, 157}, {516, 268}, {941, 106}}, {513, 3}, "BIQRTK-52914", nullptr, Check};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t kind = data[0] % 5;
  std::memset(g_file, 0, sizeof g_file);
  std::memcpy(g_file, data + 1, std::min(size - 1, sizeof g_file));
  std::memset(g_image, 0xA5, sizeof g_image);
  g_events.clear();
  ResetCardForTests();
  card_bind(&kCard, g_image, &kLayout);
  card_load_sync(kind);
  const bool good = card_checksum(g_file) == int32_t(uint32_t(g_file[1660]) | uint32_t(g_file[1661]) << 8 |
                                                     uint32_t(g_file[1662]) << 16 | uint32_t(g_file[1663]) << 24) &&
                    Check(g_file);
  if ((card_state.request_result == 0) != good) std::abort();
  if (!good) {
    for (uint8_t b : g_image) {
      if (b != 0xA5) std::abort();
    }
  }
  return 0;
}
