/*
 * Puts objects on the playfield by copying templates over records: an opened container becomes its
 * linked item, and a bonus target takes a free scripted record.
 */
#include "titles/larch/objects/containers.h"

#include "titles/larch/objects/motion.h"
#include "titles/larch/objects/routines.h"
#include "titles/larch/objects/shield.h"

int32_t larch_open_container(LarchObject& container) {
  const LarchObject* item = container.template_link;
  if (larch_in_band(container) || item == nullptr) return larch_small_goto(container, &kLarchEndProgram);
  // Saved because the copy writes over the container's record; the item must appear where the
  // container was.
  const uint8_t x = container.x, y = container.y;
  larch_copy_object(*item, container);
  container.x = x;
  container.y = y;
  return kLarchRoutineReturned;
}

void larch_spawn_bonus_target() {
  LarchObject* o = larch_find_free_scripted();
  if (o == nullptr) return;
  larch_copy_object(kLarchBonusTargetTemplate, *o);
  larch_register_object(*o);
}
