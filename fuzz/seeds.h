// What the seed writers share: seeds.cpp writes the seeds of the targets
// built with the shell's test title (and of those that need no title),
// seeds_alder.cpp those of the targets built with ALDER. Each writes
// OUT/<target>/<seed>.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace seeds {

using Bytes = std::vector<uint8_t>;

// Runs the writers, then returns the program's exit status (1 when a seed
// could not be made or written).
int Main(int argc, char** argv, void (*write)());

void Put(const std::string& target, const std::string& name, const Bytes& bytes);
void PutText(const std::string& target, const std::string& name, const std::string& text);
Bytes Cat(const Bytes& head, const Bytes& rest);
void Fail(const std::string& what);

// The save side's images as the shell writes them with the linked title:
// a checkpoint image and the system data's entry (save_image`suffix`), and
// a hand-over block (handover`suffix`).
void SaveSeeds(const std::string& suffix);

}  // namespace seeds
