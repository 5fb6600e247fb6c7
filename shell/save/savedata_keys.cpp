#include "shell/save/savedata_keys.h"

// Generated from the build settings: AC_SAVEDATA_KEY_A_BYTES and
// AC_SAVEDATA_KEY_B_BYTES, the keys' leading bytes.
#include "savedata_keys.inc"

namespace {
constexpr uint8_t kSystemDataKey[16] = {AC_SAVEDATA_KEY_A_BYTES};
constexpr uint8_t kCheckpointKey[16] = {AC_SAVEDATA_KEY_B_BYTES};
}  // namespace

const uint8_t* SystemDataKey() { return kSystemDataKey; }
const uint8_t* CheckpointKey() { return kCheckpointKey; }
