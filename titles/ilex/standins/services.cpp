// Stand-in for ILEX's game program services, the later work that replaces
// this file: the service handlers (but the background redraw of command 6),
// the sound ring, the frame's palette, scroll and coin steps, the service
// screens of game mode 3, and the title classes. The handlers draw nothing:
// those the game program's steps wait on (commands 0, 1 in its row form,
// 14 and 15) clear service_busy. The sound ring is the game program's: one
// byte a code from 0x0140 to 0x017F, one code out a game frame. The title
// classes keep the settings block in module data with its reset values
// (nothing reaches the record area) and read the score of player 1.
#include <cstring>
#include <new>

#include "shell/menus/play_stats.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/port/sound.h"

namespace {

using namespace ilexmap;

void ServiceDone() { ilex_wr8(kServiceBusy, 0); }

uint32_t NextSoundSlot(uint32_t at) { return at + 1 == kSoundRingEnd ? kSoundRing : at + 1; }

}  // namespace

void ClearTextAndDrawScores(uint8_t) { ServiceDone(); }
void ClearTextRows(uint8_t n) {
  if (n < 0x80) ServiceDone();
}
void PrintMessage(uint8_t) {}
void SetScoreColour(uint8_t) {}
void EraseCreditMessage(uint8_t) {}
void DrawLivesIcons(uint8_t) {}
void DrawWeaponPanel(uint8_t) {}
void DrawCoinageLine(uint8_t) {}
void DrawExtendTable(uint8_t) {}
void DrawHighScoreTable(uint8_t) {}
void AddScore(uint8_t) {}
void DrawStageClock(uint8_t) {}
void ClearBgLayer(uint8_t) { ServiceDone(); }
void DrawTestGrid(uint8_t) { ServiceDone(); }
void DrawCharacterChart(uint8_t) {}

void PushSoundCode(uint8_t code) {
  const uint32_t at = ilex_rd16(kSndWp);
  ilex_wr8(at, code);
  ilex_wr16(kSndWp, NextSoundSlot(at));
}

void PopSoundCode() {
  const uint32_t at = ilex_rd16(kSndRp);
  if (at == ilex_rd16(kSndWp)) return;
  const uint8_t code = ilex_rd8(at);
  ilex_wr16(kSndRp, NextSoundSlot(at));
  MapSoundCode(code);
}

void ilex_palette_step() {}
void ilex_scroll_regs() {}
void ilex_coin_step() {}
void ServiceModeFrame() {}

// ---- Title classes ---------------------------------------------------------------

namespace {

IlexSettingsBlock g_block;

// The default ranking block: ten links to the entries in rank order, ten
// entries of 10000 points with three-letter names.
void DefaultRanking(uint8_t* block) {
  static const char kNames[10][4] = {"ILX", "OAK", "ASH", "ELM", "FIR", "YEW", "BAY", "IVY", "FIG", "HOP"};
  for (uint32_t k = 0; k < 10; ++k) {
    const uint32_t entry = kRanking + 20 + 7 * k;
    block[2 * k] = uint8_t(entry >> 8);
    block[2 * k + 1] = uint8_t(entry);
    uint8_t* e = block + 20 + 7 * k;
    e[0] = 0x00, e[1] = 0x01, e[2] = 0x00, e[3] = 0x00;
    std::memcpy(e + 4, kNames[k], 3);
  }
}

class CIlexSettingsStandIn : public CTitleSettings {
 public:
  CIlexSettingsStandIn() { ResetAll(); }
  void ResetGameSettings() override {
    std::memcpy(g_block.options, kIlexOptionReset, 8);
    g_block.furthest_stage = kIlexFurthestReset;
    g_block.music_volume = g_block.effect_volume = kIlexVolumeReset;
    std::memcpy(g_block.keys[0], kIlexKeysReset, 8);
    std::memcpy(g_block.keys[1], kIlexKeysReset, 8);
    g_block.zero = g_block.best_stage = g_block.game_completed = g_block.sound_remix = 0;
  }
  void ResetRecordTable(int32_t table) override {
    if (table >= 0 && table < 3) DefaultRanking(g_block.records[table]);
  }
  void RefreshGame() override {}
  void StoreFromGame() override {
    std::memcpy(g_block.options, ilex_options.options, 8);
    g_block.furthest_stage = ilex_options.furthest_stage;
    g_block.music_volume = ilex_options.music_volume;
    g_block.effect_volume = ilex_options.effect_volume;
  }
  void LoadIntoGame() override {
    std::memcpy(ilex_options.options, g_block.options, 8);
    ilex_options.furthest_stage = g_block.furthest_stage;
    ilex_options.music_volume = g_block.music_volume;
    ilex_options.effect_volume = g_block.effect_volume;
    std::memcpy(ilex_options.ranking, g_block.records[g_block.head.game_level % 3], sizeof ilex_options.ranking);
  }
  TitleSettingsBlock* GetSettingsBlock() override { return &g_block.head; }
  void ResetPlayerButtons(int32_t) override {}
  void ApplyPlayerButtons(int32_t) override {}
  void GetRankings(uint8_t*) override {}
  int32_t GetProgressFlag() override { return 0; }
  int32_t GetUnlockIndex(int32_t) override { return -1; }
  void ApplyUnlocks() override {}
};

CIlexSettingsStandIn* g_settings = nullptr;

class CIlexScoreRecordStandIn : public CScoreRecord {
 public:
  uint32_t GetScore() override {
    uint32_t n = 0;
    for (uint32_t i = 0; i < 4; ++i) {
      const uint8_t b = ilex_rd8(kScore1 + i);
      n = n * 100 + (b >> 4) * 10 + (b & 15);
    }
    return n;
  }
};

}  // namespace

CTitleSettings* GetIlexSettings() {
  if (g_settings == nullptr) {
    g_settings = new (std::nothrow) CIlexSettingsStandIn();
    if (g_settings != nullptr) g_settings->LoadIntoGame();
  }
  return g_settings;
}

void DeleteIlexSettings() {
  delete g_settings;
  g_settings = nullptr;
}

CScoreRecord* CreateIlexScoreRecord() { return new (std::nothrow) CIlexScoreRecordStandIn(); }
