// SEQUOIA's program data: the item templates and scripts, the points table
// and the tables by id. The sprite codes name the OBJ sheet's item frames
// (placeholder art: data/README.md).
#include "titles/sequoia/data/program_data.h"

#include <array>

#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/standins/spawn_routines.h"

namespace {

// A step of frames with code, attribute and velocity (8.8: fraction, integer).
#define STEP(frames, code, attr, dxf, dx, dyf, dy) frames, code, attr, dxf, dx, dyf, dy
#define JUMP(id) 255, uint8_t((id) & 0xFF), uint8_t((id) >> 8)
#define CALL(id) 0, uint8_t((id) & 0xFF), uint8_t((id) >> 8)

// Items drift down the screen a half pixel a frame, their two frames
// alternating.
constexpr uint8_t kItemDrift[] = {STEP(8, 0, 0, 0, 0, 0x80, 0xFF), STEP(8, 1, 0, 0, 0, 0x80, 0xFF),
                                  JUMP(kScriptItemDrift)};
// An item shot away: the explosion's three frames, then the end.
constexpr uint8_t kItemExplode[] = {STEP(4, 0x58, 0, 0, 0, 0, 0), STEP(4, 0x59, 0, 0, 0, 0, 0),
                                    STEP(4, 0x5A, 0, 0, 0, 0, 0), 254};
// The drop-1 item shot: two frames, then the morph into the next item. The
// morph starts the next item's script; the end behind it is for a reader
// that goes on past a call, as the data check does.
constexpr uint8_t kItemMorph[] = {STEP(3, 0x58, 0, 0, 0, 0, 0), STEP(3, 0x59, 0, 0, 0, 0, 0), CALL(3), 254};
// An enemy's explosion: four frames drifting with the ground, then the end.
constexpr uint8_t kExplode[] = {STEP(4, 0x58, 0, 0, 0, 0, 0), STEP(4, 0x59, 0, 0, 0, 0, 0),
                                STEP(4, 0x5A, 0, 0, 0, 0, 0), STEP(4, 0x5B, 0, 0, 0, 0, 0), 254};

#undef STEP
#undef JUMP
#undef CALL

// An item's record image: x 128, y 255, kind 16, box 8 by 10; its code,
// pickup nibble, hit flags, hit points and points position.
constexpr std::array<uint8_t, 28> ItemImage(uint8_t code, uint8_t nibble, uint8_t flags, uint8_t hp,
                                            uint8_t points = 0) {
  std::array<uint8_t, 28> b{};
  b[0] = code, b[2] = 128, b[3] = 255, b[8] = 16, b[9] = flags, b[10] = nibble, b[11] = hp;
  b[12] = 8, b[13] = 10, b[23] = points;
  return b;
}

SequoiaTemplate Item(const std::array<uint8_t, 28>& image, const uint8_t* death) {
  uint8_t bytes[28];
  for (int32_t i = 0; i < 28; ++i) bytes[i] = image[i];
  return sequoia_template(bytes, death, kItemDrift);
}

}  // namespace

// The drop routines' items, drop 1 to 8.
const SequoiaTemplate sequoia_drop_items[8] = {
    Item(ItemImage(0x40, 1, 7, 2), kItemMorph),     Item(ItemImage(0x42, 4, 5, 255), kItemExplode),
    Item(ItemImage(0x44, 3, 5, 255), kItemExplode), Item(ItemImage(0x46, 5, 7, 2), kItemExplode),
    Item(ItemImage(0x48, 8, 7, 2), kItemExplode),   Item(ItemImage(0x4A, 9, 7, 2), kItemExplode),
    Item(ItemImage(0x4C, 7, 7, 2), kItemExplode),   Item(ItemImage(0x4E, 15, 1, 11), kItemExplode),
};
const SequoiaTemplate sequoia_morph_weapon16 = Item(ItemImage(0x50, 10, 7, 2), kItemExplode);
const SequoiaTemplate sequoia_morph_weapon2 = Item(ItemImage(0x52, 6, 7, 2), kItemExplode);
const SequoiaTemplate* const sequoia_item_templates[9] = {
    nullptr,
    &sequoia_drop_items[0],
    &sequoia_drop_items[1],
    &sequoia_drop_items[2],
    &sequoia_drop_items[3],
    &sequoia_drop_items[4],
    &sequoia_drop_items[5],
    &sequoia_drop_items[6],
    &sequoia_drop_items[7],
};

namespace {

const SequoiaTemplate* const kTemplates[] = {
    &sequoia_drop_items[0], &sequoia_drop_items[1], &sequoia_drop_items[2], &sequoia_drop_items[3],
    &sequoia_drop_items[4], &sequoia_drop_items[5], &sequoia_drop_items[6], &sequoia_drop_items[7],
    &sequoia_morph_weapon16, &sequoia_morph_weapon2,
};

// Eight digits a value: 100, 500, 1000, 2000, 5000, 10000.
constexpr uint8_t kPoints[48] = {
    0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
    0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
};

constexpr SequoiaPagedTable kRoutinePages = {4, {0, 26, 74, 156, 0}, {26, 48, 82, 30, 0}};
constexpr SequoiaPagedTable kScriptPages = {5, {0, 42, 62, 83, 89}, {42, 20, 21, 6, 157}};
constexpr int32_t kRoutines = 186, kScripts = 246, kEvents = 339;

std::array<SequoiaRoutine, kRoutines> Routines() {
  std::array<SequoiaRoutine, kRoutines> t{};
  for (int32_t page = 0; page < kRoutinePages.pages; ++page)
    for (int32_t i = 0; i < kRoutinePages.size[page]; ++i)
      t[kRoutinePages.base[page] + i] = sequoia_standin_routine(page * 256 + i);
  t[3] = sequoia_obj_morph;
  return t;
}

std::array<const uint8_t*, kScripts> Scripts() {
  std::array<const uint8_t*, kScripts> t{};
  t[kScriptItemDrift] = kItemDrift;
  t[kScriptItemExplode] = kItemExplode;
  t[kScriptItemMorph] = kItemMorph;
  t[kScriptExplode] = kExplode;
  return t;
}

std::array<SequoiaRoutine, kEvents> Events() {
  std::array<SequoiaRoutine, kEvents> t{};
  for (int32_t i = 0; i < kEvents; ++i) {
    const SequoiaRoutine control = sequoia_control_event(i);
    t[i] = control != nullptr ? control : sequoia_standin_event(i);
  }
  return t;
}

const std::array<SequoiaRoutine, kRoutines> kRoutineTable = Routines();
const std::array<const uint8_t*, kScripts> kScriptTable = Scripts();
const std::array<SequoiaRoutine, kEvents> kEventTable = Events();

}  // namespace

const SequoiaProgramTables sequoia_program_tables = {
    .step_routines = sequoia_step_routines,
    .step_routine_count = 31,
    .stage_events = kEventTable.data(),
    .stage_event_count = kEvents,
    .routines = kRoutineTable.data(),
    .routine_pages = kRoutinePages,
    .scripts = kScriptTable.data(),
    .script_pages = kScriptPages,
    .items = sequoia_item_routines,
    .item_count = 23,
    .points = kPoints,
    .points_size = int32_t(sizeof kPoints),
    .templates = kTemplates,
    .template_count = int32_t(sizeof kTemplates / sizeof kTemplates[0]),
};
