// Stand-in of CEDAR's settings adapter: the block's defaults and nothing
// more (the settings, rankings and buttons do not reach the program yet).
#include <cstring>
#include <new>

#include "shell/title/plain_title_settings.h"
#include "titles/cedar/settings.h"

namespace {

class CCedarSettings : public PlainTitleSettings<kCedarBlockOffset> {
 public:
  void ResetGameSettings() override {
    static constexpr uint8_t kOptions[8] = {1, 1, 3, 3, 24, 24, 0, 0};
    static constexpr uint8_t kButtons[8] = {1, 2, 1, 0, 0, 0, 0, 0};
    uint8_t* b = reinterpret_cast<uint8_t*>(GetSettingsBlock());
    std::memcpy(b + kCedarOptionBytes, kOptions, sizeof kOptions);
    b[kCedarFurthestProgress] = 0xff;
    b[kCedarFurthestProgress + 1] = 0xff;
    b[kCedarMusicVolume] = 8;
    b[kCedarEffectVolume] = 8;
    std::memcpy(b + kCedarProgramButtons, kButtons, sizeof kButtons);
    std::memcpy(b + kCedarProgramButtons + 8, kButtons, sizeof kButtons);
    std::memset(b + kCedarProgressBytes, 0, 3);
    b[kCedarRemix] = 0;
  }
};

CCedarSettings* g_settings = nullptr;

}  // namespace

CTitleSettings* GetCedarSettings() {
  if (g_settings == nullptr) g_settings = new (std::nothrow) CCedarSettings();
  return g_settings;
}

void DeleteCedarSettings() {
  delete g_settings;
  g_settings = nullptr;
}
