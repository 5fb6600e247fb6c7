// ALDER's animation scripts: native data of the program (placeholders of
// our own, in the program's format).
#include "titles/alder/effects/effects.h"
#include "titles/alder/tables/enemy_scripts.h"
#include "titles/alder/large_enemies/large_enemy_scripts.h"
#include "titles/alder/objects/object_library.h"

namespace {
constexpr uint32_t F(uint32_t pattern, uint32_t ticks) { return AnimFrame(pattern, ticks); }
constexpr uint32_t L(int32_t entries) { return AnimLink(entries); }
}  // namespace

const uint32_t alder_anim_scripts[] = {
    // The counted loop: a spin that repeats while the loop counter counts
    // up to 0, then rests between two frames (passing the link back into
    // the loop while the counter is 0).
    F(5, 4), F(6, 4), L(-2),         // 0
    F(3, 16), L(-4), F(4, 16), L(-3),  // 3
    // The players' ships.
    F(1, 0), L(-1),  // 7
    F(2, 0), L(-1),  // 9
    // A small enemy's blink.
    F(3, 6), F(7, 6), F(4, 6), F(8, 6), L(-4),  // 11
    // An effect that ends on its last frame.
    F(19, 4), F(20, 4), F(21, 4), F(22, 4), L(-1),  // 16
};
const uint32_t* const alder_anim_counted_loop = alder_anim_scripts + kScriptCountedLoop;

const AnimScriptTable alder_anim_script_tables[] = {
    {alder_anim_scripts, sizeof alder_anim_scripts / 4},
    {alder_enemy_scripts, alder_enemy_script_entries},
    {alder_large_scripts, alder_large_script_entries},
    {alder_effect_scripts, alder_effect_script_entries},
};
const uint32_t alder_anim_script_table_count = sizeof alder_anim_script_tables / sizeof alder_anim_script_tables[0];
