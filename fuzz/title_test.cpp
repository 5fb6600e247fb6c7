// The shell's test title for the fuzz targets.
#include <cstring>

#include "fuzz/title.h"
#include "shell/tests/test_title.h"

namespace fuzz {

// The title logs the shell's calls into its settings adapter: the log
// starts empty for every input, or a long run uses up the module arena.
void PrepareTitle() { TestTitleCalls().clear(); }

void PlayTitleGame() { std::memset(TestGameState(), 0x5A, kTestStateBytes); }

}  // namespace fuzz
