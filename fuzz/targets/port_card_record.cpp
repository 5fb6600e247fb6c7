// The later port titles' card record: a record read from a memory card is
// loaded through the card layer's request machine (on a card that holds
// the input as its file), checked against its checksum and KAURI's check,
// and only then copied into the settings image, by the section kind of the
// input's first byte: what the game indexes with is then in range.
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include "fuzz/fuzz.h"
#include "portlayer/card_layer.h"
#include "portlayer/kauri_build.h"
#include "titles/kauri/port/card.h"
#include "titles/kauri/port/settings.h"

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

}  // namespace

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  kauri_display_crop(orientation, left, top, right, bottom);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t kind = data[0] % 5;
  std::memset(g_file, 0, sizeof g_file);
  std::memcpy(g_file, data + 1, std::min(size - 1, sizeof g_file));
  std::memset(g_image, 0xA5, sizeof g_image);
  g_events.clear();
  ResetCardForTests();
  card_bind(&kCard, g_image, &kKauriCardLayout);
  card_load_sync(kind);
  const bool good = card_checksum(g_file) == int32_t(uint32_t(g_file[1660]) | uint32_t(g_file[1661]) << 8 |
                                                     uint32_t(g_file[1662]) << 16 | uint32_t(g_file[1663]) << 24) &&
                    kauri_card_check(g_file);
  if ((card_state.request_result == 0) != good) std::abort();
  if (!good) {
    for (uint8_t b : g_image) {
      if (b != 0xA5) std::abort();
    }
    return 0;
  }
  // The options section came from the card: in its ranges.
  if (kind == 0 || kind == 3 || kind == 4) {
    if (g_image[kSetExtend] > 6 || g_image[kSetScreenMode] < 1 || g_image[kSetScreenMode] > 3 ||
        g_image[kSetStartLimit] > 7) {
      std::abort();
    }
  }
  return 0;
}
