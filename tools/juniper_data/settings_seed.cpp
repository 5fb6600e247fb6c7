// The settings' fuzz seeds: JUNIPER's block and a checkpoint state, as the
// title's store layout has them.
#include <cstring>

#include "platform/byte_order.h"
#include "titles/juniper/data/store_layout.h"
#include "tools/juniper_data/juniper_data.h"

namespace juniper_data {

namespace {
constexpr size_t kOrientationAt = 264;
}  // namespace

// The result is the block with the checkpoint state right behind it. `damaged` changes the lives
// and one ranking byte, nothing else.
std::vector<uint8_t> SettingsSeed(uint8_t stage, uint8_t section, bool damaged) {
  std::vector<uint8_t> out(kJuniperBlockBytes + kJuniperCheckpointBytes, 0);
  pf::PutLe32(&out[kOrientationAt], 1);
  JuniperTitleStore store{};
  store.lives = damaged ? 9 : kJuniperLivesDefault;
  store.screen_mode = kJuniperScreenModeDefault;
  store.music_level = store.effect_level = kJuniperLevelDefault;
  // The eight defaults are laid twice, so buttons 0 and 8 get the same value.
  for (int i = 0; i < 16; ++i) store.buttons[i] = kJuniperButtonDefaults[i % 8];
  for (auto& table : store.rankings) std::memcpy(table, kJuniperDefaultRanking, sizeof table);
  // This must follow the ranking loop, which would overwrite it, and precede the copy into `out`.
  if (damaged) store.rankings[1][14] = 0xAB;
  std::memcpy(&out[kJuniperStoreAt], &store, sizeof store);
  uint8_t* state = &out[kJuniperBlockBytes];
  // Eight values are given; the other eight bytes of the block are zero.
  const uint8_t block[16] = {3, stage, stage, section, 0x20, 0x60, 6, 0x15};
  std::memcpy(state + junipercheck::kBlock, block, sizeof block);
  state[junipercheck::kScore + 1] = 0x12;
  state[junipercheck::kScore + 2] = 0x34;
  state[junipercheck::kLivesOption] = 2;
  return out;
}

}  // namespace juniper_data
