// STAND-INS, as weak definitions, until their owners land: the large
// enemies' program variables that list A's scenery and list D's counted
// shot read or write (the return counter of list B kind 15, the drift
// switch of list B kind 11), and the speakers' portraits of the stage
// presentation (list A kinds 30 and 63), which show one still picture each
// until the object that brought them in is gone or reaches its end phase.
#include "titles/alder/effects/effects.h"
#include "titles/alder/list_b_services.h"

#define WEAK __attribute__((weak))

WEAK uint8_t alder_return_counter;
WEAK uint8_t alder_drift_switch;

namespace {

// The watched object's phase value that ends a portrait.
constexpr uint32_t kPhase = 0x3c, kPresentationEnds = 0xf0;

void Portrait(uint32_t kind) {
  using namespace kit;
  switch (State()) {
    case 0:
      Show();
      SetB(kObjPriority, 61);
      // The picture lies beside its place, toward the middle of the screen.
      return StartEffect(kind, (Px() < 256 ? 0 : 2) + (B(kObjSubKind) & 1));
    case 2: {
      const uint32_t watched = Link(kObjLink);
      if (watched != 0 && B(watched, kPhase) != kPresentationEnds) return Call(alder_obj_visible_32);
      return alder_obj_free_a();
    }
    default:
      return alder_obj_free_a();
  }
}

}  // namespace

WEAK void alder_kind_a30() { Portrait(30); }
WEAK void alder_kind_a63() { Portrait(63); }
