// The test title's sound tables: empty until a sound test fills them from
// the files it builds (shell/tests/sound_support.h).
#include "shell/tests/sound_test_title.h"

namespace soundtest {
namespace {

TrackRecord g_tracks[kTrackCount];
EffectRecord g_effects[kEffectCount];
bool g_remap_on = false;
const TrackRemap kRemaps[] = {{0, 3}, {0, 4}};  // the first match wins

bool RemapEnabled() { return g_remap_on; }

}  // namespace

TrackRecord* Tracks() { return g_tracks; }
EffectRecord* Effects() { return g_effects; }
bool& RemapOn() { return g_remap_on; }

}  // namespace soundtest

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/TEST/PSX_DATA/BGM.DAT",
    soundtest::g_tracks,
    soundtest::kTrackCount,
    soundtest::kRemaps,
    2,
    soundtest::RemapEnabled,
    "disc0:/PSP_GAME/USRDIR/TEST/PSX_DATA/SE.DAT",
    soundtest::g_effects,
    soundtest::kEffectCount,
    soundtest::kTitleBankBytes,
};
