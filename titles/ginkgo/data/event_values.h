// GINKGO's values of the program's position jumps, boss sections and stage
// music (the record's event_values).
#pragma once

#include "titles/sequoia/play/control_events.h"

extern const SequoiaEventValues ginkgo_event_values;
