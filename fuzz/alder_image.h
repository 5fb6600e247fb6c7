// ALDER's program image as our data builder makes it from the title's
// placeholder data, built once a process, for the targets that run ALDER's
// program or patch its image.
#pragma once

#include <cstdint>
#include <vector>

namespace fuzz {

const std::vector<uint8_t>& AlderPlaceholderImage();

}  // namespace fuzz
