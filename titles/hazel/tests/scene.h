// A scene of HAZEL's machine for the tests' module and the benchmark: the
// layers scrolled to fixed places, sprites of every kind the banks draw,
// both text pages and the score panel, shown in display modes 1, 0 and 2
// in turn; or the busiest frame the renderers make (both text pages full,
// the background, the far layer and all 96 sprites).
#pragma once

#include <cstdint>

namespace hazelscene {

// Frames each display mode of the turn shows, from the first frame of the
// scene's task on (mode 1, then 0, then 2).
inline constexpr int32_t kModeFrames = 60;

// Fills the work image, the overlay page and the scroll words with the
// scene (busy: the busiest frame).
void Build(bool busy);
// The module's main: the start-up, the game start, then the scene's task
// in slot 0 instead of the game's.
int SceneMain(int argc, char** argv);
int BusyMain(int argc, char** argv);
// The busiest play frame: a two-player game on the stage flow, every frame
// 32 small objects, 16 bullets, both ships firing, both text pages full.
int PlayMain(int argc, char** argv);

}  // namespace hazelscene
