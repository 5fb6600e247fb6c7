// Stand-in until SEQUOIA V (the enemies): the stage events that spawn the
// planes, guns and carriers, and the script-call routines of pages 1-3 but
// the large ships' and the segmented bonus target's and its markers',
// listed here by id. Each does nothing and counts its call.
#include "titles/sequoia/standins/spawn_routines.h"

int32_t sequoia_standin_calls_spawns = 0;

namespace {

void SpawnRoutine() { ++sequoia_standin_calls_spawns; }

// The stage events of the enemies.
constexpr int16_t kEnemyEvents[] = {
    9, 10, 12, 13, 15, 16, 19, 20, 21, 22, 23, 24, 25, 27, 31, 32, 37, 39, 40, 46, 47, 48, 49, 50, 51, 52, 53,
    55, 57, 58, 59, 67, 69, 70, 71, 72, 73, 74, 75, 76, 78, 79, 80, 81, 83, 86, 87, 89, 90, 94, 95, 96, 97, 98,
    99, 100, 102, 103, 104, 106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117, 122, 125, 131, 
    135, 137, 138, 143, 144, 145, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 162, 163, 164, 167, 168,
    170, 171, 173, 174, 175, 177, 178, 180, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199,
    200, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 221, 222, 223,
    224, 226, 227, 228, 229, 231, 232, 234, 235, 236, 237, 239, 240, 241, 243, 244, 245, 246, 251,
    252, 253, 257, 258, 259, 260, 261, 264, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 281,
    282, 284, 285, 286, 287, 288, 290, 291, 292, 293, 299, 300, 301, 302, 303, 304, 305, 306, 307,
    308, 310, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330,
    331, 334, 335, 337, 338,
};

// The routine ids of the enemies, as ranges: page 1 around the segmented
// bonus target's 292 and 293, page 2 around its markers' 513-516 and the
// large ships' 517-556, page 3 whole.
constexpr int16_t kEnemyRoutines[][2] = {{256, 291}, {294, 303}, {512, 512}, {557, 593}, {768, 797}};

}  // namespace

SequoiaRoutine sequoia_standin_routine(int32_t id) {
  for (const auto& r : kEnemyRoutines)
    if (id >= r[0] && id <= r[1]) return SpawnRoutine;
  return nullptr;
}

SequoiaRoutine sequoia_standin_event(int32_t id) {
  for (const int16_t e : kEnemyEvents)
    if (e == id) return SpawnRoutine;
  return nullptr;
}

int32_t sequoia_standin_event_count() { return int32_t(sizeof kEnemyEvents / sizeof kEnemyEvents[0]); }
