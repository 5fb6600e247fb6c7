// LARCH's motion programs, object templates and stage scripts, which
// tools/larch_data makes and checks (titles/larch/data/README.md) and the
// module compiles in: every step list reaches an end or a chain, every link
// names an entry of its table (titles/larch/data/links.h), every script's
// sections ascend and end in a restart point.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/larch/core/work.h"
#include "titles/larch/data/links.h"
#include "titles/larch/stage/script.h"

extern const MotionStep kLarchSteps[];
// One array: program P + 1 follows P.
extern const MotionProgram kLarchPrograms[kLarchProgramCount];
extern const LarchObject kLarchTemplates[kLarchTemplateCount];
// The scripts' events one after another, script k's from start k to start
// k + 1 (the demonstration's last).
extern const StageEvent kLarchScriptEvents[];
extern const uint32_t kLarchScriptStarts[kLarchScripts + 2];
