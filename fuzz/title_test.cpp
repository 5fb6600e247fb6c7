// The shell's test title for the fuzz targets.
#include <cstring>

#include "fuzz/title.h"
#include "shell/tests/test_title.h"

namespace fuzz {

void PrepareTitle() {}

void PlayTitleGame() { std::memset(TestGameState(), 0x5A, kTestStateBytes); }

}  // namespace fuzz
