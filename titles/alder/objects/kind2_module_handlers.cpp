// The handlers of the objects that large-enemy kind 2's module makes in lists
// A, C and D. The game's text we have names them as that module's but does
// not describe what they do, so each frees its object at once: no slot is
// kept for ever, and the lists that create them go on as they expect.
#include "titles/alder/effects/effects.h"
#include "titles/alder/enemy_shots/enemy_shots.h"
#include "titles/alder/objects/object_library.h"
#include "titles/alder/small_enemies/small_enemies.h"

void alder_kind_a38() { alder_obj_free_a(); }
void alder_kind_a41() { alder_obj_free_a(); }
void alder_kind_a42() { alder_obj_free_a(); }
void alder_kind_a44() { alder_obj_free_a(); }
void alder_kind_a45() { alder_obj_free_a(); }
void alder_kind_a58() { alder_obj_free_a(); }
void alder_kind_a65() { alder_obj_free_a(); }
void alder_kind_a76() { alder_obj_free_a(); }
void alder_kind_c58() { alder_obj_free_c(); }
void alder_kind_c59() { alder_obj_free_c(); }
void alder_kind_c60() { alder_obj_free_c(); }
void alder_kind_d23() { alder_obj_free_d(); }
