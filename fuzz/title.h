// What the fuzz targets that run the shell need of the title they are linked
// with: the shell's test title (title_test.cpp) or ALDER (title_alder.cpp),
// each with its own settings block and checkpoint state.
#pragma once

namespace fuzz {

// Before each input: the title's own memory as the module's start leaves it
// (ALDER's work RAM and registers; the test title's log of calls empty).
void PrepareTitle();

// For the seeds: a game in play, whose state the title's checkpoint state
// captures.
void PlayTitleGame();

}  // namespace fuzz
