// Stand-in for DAMSON's settings adapters and checkpoint state, which
// replaces this file.
#include "titles/damson/standins/settings_adapter.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "shell/save/save_buffers.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/damson/standins/round_flow.h"

namespace {

// Keeps a settings block at a fixed offset in the save data's title area, resets it to built-in
// tables and reports from it through the CTitleSettings interface. The reset and report methods
// work on that block, while LoadIntoGame fills the running game's store and settings from the
// defaults without reading it. Ranking names are packed here with 64 added to each letter, and
// GetRankings takes the 64 off again. One adapter object serves all callers, created on first
// request and kept until DeleteDamsonSettings.
constexpr uint32_t Name(char a, char b, char c) { return uint32_t(a + 64) | uint32_t(b + 64) << 8 | uint32_t(c + 64) << 16; }

// Gives a direct view of the save bytes, not a copy, so a write through it changes the title area
// at once.
DamsonSettingsBlock& Block() { return *reinterpret_cast<DamsonSettingsBlock*>(TitleArea() + kDamsonBlockOffset); }

class CDamsonStandInSettings : public CTitleSettings {
 public:
  void ResetGameSettings() override { Block().options = DefaultOptionTable(); }
  void ResetRecordTable(int32_t table) override {
    if (table >= 0 && table < 3) Block().rankings[table] = DefaultRankingTable();
    // The button tables are restored on every call, even when the index is outside 0 to 2 and no
    // ranking changes.
    Block().buttons = DefaultButtonTables();
  }
  void RefreshGame() override {}
  void StoreFromGame() override {}
  void LoadIntoGame() override {
    // The store is filled first because the linked and live settings below are copied from it.
    VersionStore& store = DamsonStore();
    store.options = DefaultOptionTable();
    store.ranking = DefaultRankingTable();
    store.buttons = DefaultButtonTables();
    settings.linked_options = store.options;
    settings.linked_buttons = store.buttons;
    settings.live.options = store.options;
    settings.live.ranking = store.ranking;
  }
  TitleSettingsBlock* GetSettingsBlock() override { return &Block().head; }
  void ResetPlayerButtons(int32_t player) override {
    if (player < 0 || player > 2) return;
    static constexpr int32_t kButtons[8] = {5, 2, 0, 0, 1, 3, 6, 4};
    TitlePlayerRecord& p = Block().head.players[player];
    std::copy(std::begin(kButtons), std::end(kButtons), p.buttons);
    p.rapid_fire = 0;
  }
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t* table) override {
    for (int t = 0; t < 3; ++t) {
      for (int k = 0; k < 5; ++k) {
        // Rows lie 28 bytes apart, five to a table: table 1, entry 2 starts at (5 + 2) * 28 = 196.
        // Only the first 16 bytes of a row are written.
        uint8_t* row = table + (t * 5 + k) * 28;
        const RankingEntry& e = Block().rankings[t].entries[k];
        uint32_t score = e.score;
        // Peels decimal digits off from the right, so 50000 puts its 5 in row[3] and zeros
        // elsewhere.
        for (int d = 7; d >= 1; --d) {
          row[d] = uint8_t(score % 10);
          score /= 10;
        }
        // The remainder is a single digit only while the score is below 100,000,000.
        row[0] = uint8_t(score);
        for (int c = 0; c < 3; ++c) {
          // A stored 139 becomes 75, the letter K, written low byte first.
          const uint16_t code = uint16_t(((e.name >> (8 * c)) & 0xFF) - 64);
          row[8 + 2 * c] = uint8_t(code);
          row[9 + 2 * c] = uint8_t(code >> 8);
        }
        row[14] = row[15] = 0;
      }
    }
  }
  int32_t GetProgressFlag() override { return Block().options.byte(kOptSoundRemix); }
  int32_t GetUnlockIndex(int32_t) override { return -1; }
  void ApplyUnlocks() override {
    SingletonUse<CSystemData> sd;
    if (!sd) return;
    CCollectibles copy(sd->collectibles);
    for (uint32_t s : {24u, 25u}) {
      // Switches are only ever cleared here, never turned on.
      if (copy.cheats[s] == 0) copy.switches.data()[s] = 0;
    }
    sd->collectibles = copy;
  }
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override {
    static constexpr uint8_t kFunctions[8] = {16, 17, 18, 13, 14, 15, 19, 20};
    int32_t n = 0;
    for (uint8_t id : kFunctions) {
      // A short buffer cuts the list: capacity 3 takes 16, 17 and 18 and returns 3.
      if (n < capacity) ids[n++] = id;
    }
    *flags = 0;
    return n;
  }
};

CDamsonStandInSettings* g_settings = nullptr;

}  // namespace

OptionTable DefaultOptionTable() {
  OptionTable t{};
  static constexpr uint16_t kMasks[2][8] = {{128, 4, 16, 2, 64, 8, 32, 1}, {128, 4, 16, 4, 64, 8, 32, 1}};
  std::copy(&kMasks[0][0], &kMasks[0][0] + 16, &t.masks[0][0]);
  static constexpr uint8_t kOptions[20] = {3, 0, 0, 1, 4, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 0, 0};
  std::copy(std::begin(kOptions), std::end(kOptions), t.options);
  return t;
}

RankingTable DefaultRankingTable() {
  static constexpr uint32_t kNames[6] = {Name('K', 'V', 'X'), Name('D', 'M', 'S'), Name('R', 'U', 'N'),
                                         Name('A', 'C', 'E'), Name('B', 'E', 'N'), Name('T', 'O', 'M')};
  RankingTable t{};
  // Scores run from 50000 down to 25000; GetRankings reports only the first five of these six.
  for (int i = 0; i < 6; ++i) t.entries[i] = RankingEntry{uint32_t(50000 - 5000 * i), kNames[i]};
  return t;
}

ButtonTables DefaultButtonTables() {
  ButtonTables t{};
  t.words[0][1][1] = 3;
  t.words[1][1][1] = 1027;
  return t;
}

CTitleSettings* GetDamsonSettings() {
  // A failed allocation returns null, and the next call tries again.
  if (g_settings == nullptr) g_settings = new (std::nothrow) CDamsonStandInSettings();
  return g_settings;
}

void DeleteDamsonSettings() {
  delete g_settings;
  // Clearing the pointer lets a later request build a new adapter and makes a second delete
  // harmless.
  g_settings = nullptr;
}
