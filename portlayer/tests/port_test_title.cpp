// The title of the port layer's tests: CEDAR's number and crop, a settings
// block in the title area, and the port's graphics reset for the loading
// screen.
#include "portlayer/tests/port_support.h"

#include "portlayer/display.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"

namespace {

// CEDAR's place in the record area.
using PortTestSettings = testsupport::PlainSettingsSlot<kRecordAreaCedar.offset>;

}  // namespace

const TitleConfig kTitleConfig = {porttest::kTitleNumber, nullptr, 0, PortTestSettings::Get, PortTestSettings::Delete,
                                  nullptr, nullptr, nullptr, nullptr, LobbyForm::kFixedScreen, nullptr,
                                  gpu_reset_graph};
const TitleSoundConfig kTitleSoundConfig = {};

// CEDAR's crop: 14 lines at the top unless the screen is turned the other
// way (orientation 1); the tests may put another crop in its place.
void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  const porttest::Crop& c = porttest::TestCrop();
  if (c.custom) {
    *left = c.left;
    *right = orientation == 1 ? 0 : c.right;
    *top = c.top;
    *bottom = c.bottom;
    return;
  }
  if (orientation != 1) *top = 14;
}
