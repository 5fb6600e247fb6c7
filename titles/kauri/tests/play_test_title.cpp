// The play tests' title: the x384 tests' (KAURI's number, the single-player
// form, KAURI's build of the port graphics and its crop) with a settings
// adapter that names unlocks for kinds 0 (the doubled points) and 7 (the
// grenades that never run out), so the tests can switch them.
#include "portlayer/kauri_build.h"
#include "shell/system/startup.h"
#include "shell/title/record_area.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "tests/support/plain_title_settings.h"

namespace {

class UnlockSettings : public PlainTitleSettings<kRecordAreaKauri.offset> {
 public:
  int32_t GetUnlockIndex(int32_t kind) override { return kind == 0 || kind == 7 ? kind : -1; }
};
UnlockSettings* g_settings = nullptr;
CTitleSettings* Get() {
  if (g_settings == nullptr) g_settings = new UnlockSettings();
  return g_settings;
}
void Delete() {
  delete g_settings;
  g_settings = nullptr;
}

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleKauri,
    .system_modules = SinglePlayerSystemModules,
    .system_module_count = kSinglePlayerSystemModuleCount,
    .get_title_settings = Get,
    .delete_title_settings = Delete,
    .reset_port_graphics = gpu_reset_graph_kauri,
    .shell_form = ShellForm::kSinglePlayer,
};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  kauri_display_crop(orientation, left, top, right, bottom);
}
