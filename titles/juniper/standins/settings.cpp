// Stand-in for JUNIPER III's settings adapter (the title hooks), which
// replaces this file: the shell keeps JUNIPER's settings block at its place
// in the record area, and loading the settings into the game fills the port
// record with the defaults of the settings' reset and the default ranking.
#include "shell/title/plain_title_settings.h"
#include "shell/title/record_area.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/port/record.h"

namespace {

// JUNIPER's part of the record area: its TitleSettingsBlock and its own
// bytes.
constexpr size_t kJuniperBlockOffset = kRecordAreaJuniper.offset;
static_assert(sizeof(TitleSettingsBlock) <= kRecordAreaJuniper.size);

// The default ranking: five scores (ten times the six digits) and names of
// ten characters, '@' a blank.
constexpr uint8_t kDefaultRanking[kRankingBytes] = {
    0x00, 0x50, 0x00, 'J', 'U', 'N', 'I', 'P', 'E', 'R', '@', '@', '@',  //
    0x00, 0x48, 0x90, 'P', 'I', 'L', 'O', 'T', '@', '@', '@', '@', '@',  //
    0x00, 0x43, 0x70, 'W', 'I', 'N', 'G', '@', '@', '@', '@', '@', '@',  //
    0x00, 0x38, 0x00, 'S', 'K', 'Y', '@', '@', '@', '@', '@', '@', '@',  //
    0x00, 0x32, 0x50, 'A', 'C', 'E', '@', '@', '@', '@', '@', '@', '@',  //
};

void FillPortRecord() {
  JuniperPortRecord& r = juniper_port_record;
  r = JuniperPortRecord{};
  r.lives = 2;
  r.screen_mode = 1;
  r.music_level = r.effect_level = 8;
  constexpr int16_t kButtons[8] = {2, 1, 2, 0, 0, 0, 0, 0};
  for (int i = 0; i < 16; ++i) r.buttons[i] = kButtons[i % 8];
  for (int i = 0; i < kRankingBytes; ++i) r.ranking[i] = kDefaultRanking[i];
  r.sum = juniper_record_sum(r);
}

class CJuniperSettingsStandin : public PlainTitleSettings<kJuniperBlockOffset> {
 public:
  void LoadIntoGame() override { FillPortRecord(); }
};

CJuniperSettingsStandin* g_settings = nullptr;

}  // namespace

CTitleSettings* GetJuniperSettings() {
  if (g_settings == nullptr) {
    g_settings = new CJuniperSettingsStandin();
    FillPortRecord();
  }
  return g_settings;
}

void DeleteJuniperSettings() {
  delete g_settings;
  g_settings = nullptr;
}
