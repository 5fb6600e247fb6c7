// Stand-in until KAURI V (the title hooks, the ranking's name entry and the
// helicopter), which replaces this file. The settings adapter keeps KAURI's block and store at
// its row of the record area: the reset of the game settings writes the
// store's defaults, the reset of a record table the default ranking, and
// the load into the game copies the store into the settings image (and the
// shell's output mode into byte 515). Until the title's own check of loaded
// settings comes, a byte the game indexes a table with (EXTEND, SCREEN MODE,
// the start-screen limit) that is out of its range loads as its default.
// The checkpoint state is 96 bytes that capture nothing; the score record
// reads player 1's score. No score
// ranks, so the name entry's sub-modes are not reached (they go on to the
// continue offer). The helicopter never flies: 0xE160 stays 0; the
// drop-off only fades the picture in, as its start does, so the player
// comes in at once; the pick-up carries the map on to the next area's half
// at its first step, where the flight would have waited for the fortress
// countdown, so a fortress area goes straight on to the next.
#include "titles/kauri/standins/kauri_five.h"

#include <cstring>
#include <new>

#include "shell/menus/play_stats.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/flow/attract.h"
#include "titles/kauri/flow/play.h"
#include "portlayer/port_screen.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/settings.h"

namespace {

using namespace kauristore;

constexpr size_t kBlockOffset = kRecordAreaKauri.offset;
static_assert(sizeof(TitleSettingsBlock) + kBytes <= kRecordAreaKauri.size);

TitleSettingsBlock* Block() { return reinterpret_cast<TitleSettingsBlock*>(TitleArea() + kBlockOffset); }

uint8_t Ranged(uint8_t v, uint8_t low, uint8_t high, uint8_t otherwise) { return v >= low && v <= high ? v : otherwise; }

class CKauriSettingsStandin : public CTitleSettings {
 public:
  void ResetGameSettings() override {
    uint8_t* s = kauri_store();
    constexpr uint8_t kOptionDefaults[6] = {0, 0, 0, 1, 0, 2};
    std::memcpy(s + kOptions, kOptionDefaults, 6);
    constexpr uint8_t kKeys[8] = {1, 2, 1, 0, 0, 0, 0, 0};
    std::memcpy(s + kKeys1, kKeys, 8);
    std::memcpy(s + kKeys2, kKeys, 8);
    s[kRemix] = s[kRemix + 1] = s[kRemix + 2] = 0;
    s[kSoundVolume] = s[kSeVolume] = 8;
    s[kSpare] = 0;
  }
  void ResetRecordTable(int32_t table) override {
    if (table < 0 || table > 2) return;
    std::memcpy(kauri_store() + kTables + 130 * table, kauri::kDefaultRanking, 91);
  }
  void RefreshGame() override {}
  void StoreFromGame() override {}
  void LoadIntoGame() override {
    const uint8_t* s = kauri_store();
    uint8_t* k = kauri_settings;
    std::memcpy(k + kSetDifficulty, s + kOptions, 6);
    std::memcpy(k + kSetKeys1, s + kKeys1, 8);
    std::memcpy(k + kSetKeys2, s + kKeys2, 8);
    std::memcpy(k + kSetRemix, s + kRemix, 3);
    const int32_t table = Block()->game_level <= 2 ? Block()->game_level : 0;
    std::memcpy(k + kSetRanking, s + kTables + 130 * table, kSetRankingBytes);
    k[kSetSoundVolume] = s[kSoundVolume];
    k[kSetSeVolume] = s[kSeVolume];
    k[kSetMono] = TitleArea()[kRecordAreaOutputMode.offset] == 0 ? 1 : 0;
    k[kSetExtend] = Ranged(k[kSetExtend], 0, 6, 0);
    k[kSetScreenMode] = Ranged(k[kSetScreenMode], 1, 3, 2);
    k[kSetStartLimit] = Ranged(k[kSetStartLimit], 0, 7, 0);
  }
  TitleSettingsBlock* GetSettingsBlock() override { return Block(); }
  void ResetPlayerButtons(int32_t) override {}
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t*) override {}
  int32_t GetProgressFlag() override { return kauri_store()[kRemix]; }
  int32_t GetUnlockIndex(int32_t) override { return -1; }
  void ApplyUnlocks() override {}
};

CKauriSettingsStandin* g_settings = nullptr;

class CKauriCheckpointStandin : public CCheckpointState {
 public:
  void InitBuffer() override {
    state_size = 96;
    if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[96]();
  }
};

class CKauriScoreRecordStandin : public CScoreRecord {
 public:
  uint32_t GetScore() override {
    uint32_t n = 0;
    for (uint32_t k = 0; k < 3; ++k) {
      const uint8_t b = arcade_byte(0xEE91 + k);
      n = n * 100 + uint32_t((b >> 4) * 10 + (b & 15));
    }
    return n * 10;
  }
};

}  // namespace

uint8_t* kauri_store() { return TitleArea() + kBlockOffset + sizeof(TitleSettingsBlock); }

int32_t kauri_start_screen_switch() { return kauri_store()[kSpare]; }

CTitleSettings* GetKauriSettings() {
  if (g_settings == nullptr) g_settings = new CKauriSettingsStandin();
  return g_settings;
}

void DeleteKauriSettings() {
  delete g_settings;
  g_settings = nullptr;
}

CCheckpointState* CreateKauriCheckpointState() { return CreateCheckpointWithBuffer<CKauriCheckpointStandin>(); }

CScoreRecord* CreateKauriScoreRecord() { return new (std::nothrow) CKauriScoreRecordStandin(); }

void kauri_ranking_check() { arcade_byte(0xE0A6) = 8; }
void kauri_name_entry_start() {}
void kauri_name_entry_mode() { kauri_continue_offer(); }
void kauri_ranking_wait_mode() { kauri_continue_offer(); }

void kauri_heli_drop_start() { screen_fade(32); }
void kauri_heli_drop_step() {}
void kauri_heli_pickup_start() {}
void kauri_heli_pickup_step() {
  // No helicopter flies: the map is carried on at once, as the flight would
  // have waited for (once; a helicopter the tests stand in leaves it to the
  // countdown).
  if (arcade_byte(kplay::kHelicopter) == 0 && arcade_byte(kplay::kFortressState) != 2) kauri_fortress_carry();
}
