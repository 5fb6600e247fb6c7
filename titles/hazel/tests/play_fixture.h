// What HAZEL's game tests share: the kernel's main thread over a fresh
// task table with the module's port build, the program data of
// tools/hazel_data at program address 0 (linked and patched) and the
// game's RAM cleared, no control pressed on the ports, the
// picture's composition left out; passes of the scheduler with the pads'
// edges of each frame; and the sound facade's calls recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hazeltest {

// `body` on the kernel with the game's machine as a game start leaves it
// (no task running, the live options at the factory defaults).
void InGame(const std::function<void()>& body);
// `frames` passes of the scheduler and the main loop's music steps; `each`,
// when given, runs before each pass with the pass's number and may set the
// pads' pressed words, which are cleared after the pass.
void Passes(int32_t frames, const std::function<void(int32_t)>& each = {});
// The tile codes of `cells` cells from `at`, a column (32) apart.
std::vector<uint8_t> Tiles(uint16_t at, int32_t cells);
// The codes of a text box of the program data (its first line).
std::vector<uint8_t> BoxCodes(uint16_t record);
// The sound facade's calls, as "Name(a, b)", into `calls` from now on (null:
// no more).
void RecordSoundCalls(std::vector<std::string>* calls);

}  // namespace hazeltest
