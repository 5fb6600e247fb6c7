// GINKGO's event values: the ground jumps' layer A high bytes, jump 43 to
// clock 0 (92 keeps 0x800), its boss music and its stage music with the
// remix codes 32 and 41 its sound driver turns into the remix tracks; the
// end of a boss's scroll script asks for 48.
#include "titles/ginkgo/data/event_values.h"

const SequoiaEventValues ginkgo_event_values = {
    .ground_jumps = {{5, 0x9000, 0x0000}, {66, 0xA000, 0x3000}, {121, 0xB000, 0x4000}, {184, 0xC000, 0x5000}},
    .jumps = {{43, 0x0000, 1},  {92, 0x0800, 1},  {124, 0x1000, 0}, {140, 0x1800, 1},
              {165, 0x2000, 1}, {185, 0x2800, 0}, {202, 0x3000, 1}, {230, 0x3800, 1},
              {247, 0x4000, 0}, {256, 0x4800, 1}, {265, 0x5000, 0}, {267, 0x5800, 1},
              {283, 0x6000, 1}, {294, 0x6800, 0}, {298, 0x7000, 1}, {311, 0x7800, 1}},
    .bosses = {{130, 0xF100, 42}, {248, 0xE100, 42}, {295, 0xF900, 49}},
    // Id 333 is not among GINKGO's own: SEQUOIA's row.
    .music = {{0, 32, 32, true},   {120, 34, 32, true}, {160, 36, 32, true}, {183, 48, 32, true},
              {45, 33, 41, false}, {141, 35, 41, false}, {333, 37, 36, false}, {166, 37, 41, false}},
    .boss_remix = 41,
    .scroll_end_music = 48,
};
