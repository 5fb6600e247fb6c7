// The riders' programs and templates in the builder's tables.
#pragma once

#include <vector>

#include "tools/larch_data/motion.h"

namespace larchdata {

void AddRiderPrograms(std::vector<Motion>& programs);
void AddRiderTemplates(std::vector<Template>& templates);

}  // namespace larchdata
