// SEQUOIA's program tables by id: the step routines of the morph, the
// stage events, the script-call routines in four pages, the scripts in
// five, the item routines, the points table, and the templates, stage data
// and object data they go with (placeholder data: data/README.md).
#include "titles/sequoia/data/program_data.h"

#include <array>

#include "titles/sequoia/data/craft_data.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/plane_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/enemies/bonus_markers.h"
#include "titles/sequoia/enemies/big_enemies.h"
#include "titles/sequoia/enemies/bonus_target.h"
#include "titles/sequoia/enemies/carriers.h"
#include "titles/sequoia/enemies/fliers.h"
#include "titles/sequoia/enemies/formations.h"
#include "titles/sequoia/enemies/guns.h"
#include "titles/sequoia/enemies/planes.h"
#include "titles/sequoia/enemies/small_planes.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/flow/stage_flow.h"
#include "titles/sequoia/objects/items.h"
#include "titles/sequoia/objects/routines.h"
#include "titles/sequoia/play/control_events.h"

namespace {

// Eight digits a value, each named by its last digit: 100, 500, 1000,
// 2000, 5000, 10000, 300, 600, 200, 800, 50, 1500, 3000, 4000.
// 2000, 4000, 6000 and 10000 follow; the last is the explosion burst's
// bonus object's.
constexpr uint8_t kPoints[144] = {
    0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0,
    0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0,
    0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 1, 5, 0, 0,
    0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0,
    0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
};

// The bases, then the sizes, of the pages in one flat table. Each base is the sum of the sizes
// before it: 0, 26, 26 + 48 = 74, 74 + 82 = 156. An id is 256 x page + place, so routine 280 is
// place 24 of page 1 and sits in slot 26 + 24 = 50. Growing a page moves the bases after it.
constexpr SequoiaPagedTable kRoutinePages = {4, {0, 26, 74, 156, 0}, {26, 48, 82, 30, 0}};
// Script 513 is place 1 of page 2 and so sits in slot 62 + 1 = 63.
constexpr SequoiaPagedTable kScriptPages = {5, {0, 42, 62, 83, 89}, {42, 20, 21, 6, 157}};
// The first two totals must equal the last base plus the last size, 156 + 30 and 89 + 157, or the
// builders below would write past their arrays. Events have no pages: their ids run from 0 to 338.
constexpr int32_t kRoutines = 186, kScripts = 246, kEvents = 339;

// Each routine id's routine: the stage start's objects and page 0 of ours,
// the small planes' and the big enemies', the large ships', the segmented
// bonus target's and its markers', the terrain guns', the formation and
// swooping fliers', the large planes', bomber's and scenery's, and the
// carriers' and their craft's.
SequoiaRoutine RoutineOf(int32_t id) {
  // The first group that knows the id wins, so the order matters where two groups answer to the
  // same id. An id that none of them knows ends with whatever the carriers' lookup returns.
  if (SequoiaRoutine r = sequoia_stage_object_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_page0_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_ship_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_marker_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_bonus_target_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_gun_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_formation_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_flier_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_plane_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_small_plane_routine(id)) return r;
  if (SequoiaRoutine r = sequoia_big_enemy_routine(id)) return r;
  return sequoia_carrier_routine(id);
}

SequoiaRoutine EventOf(int32_t id) {
  // Event 1 is settled before the groups are asked, so none of them can take it over.
  if (id == 1) return sequoia_stage_start_event;
  if (SequoiaRoutine r = sequoia_control_event(id)) return r;
  if (SequoiaRoutine r = sequoia_item_event(id)) return r;
  if (SequoiaRoutine r = sequoia_ship_event(id)) return r;
  if (SequoiaRoutine r = sequoia_marker_event(id)) return r;
  if (SequoiaRoutine r = sequoia_bonus_target_event(id)) return r;
  if (SequoiaRoutine r = sequoia_gun_event(id)) return r;
  if (SequoiaRoutine r = sequoia_formation_event(id)) return r;
  if (SequoiaRoutine r = sequoia_flier_event(id)) return r;
  if (SequoiaRoutine r = sequoia_plane_event(id)) return r;
  if (SequoiaRoutine r = sequoia_small_plane_event(id)) return r;
  if (SequoiaRoutine r = sequoia_big_enemy_event(id)) return r;
  return sequoia_carrier_event(id);
}

std::array<SequoiaRoutine, kRoutines> Routines() {
  std::array<SequoiaRoutine, kRoutines> t{};
  // The id is rebuilt from the page and the place, because the lookups take full ids and not
  // slots.
  for (int32_t page = 0; page < kRoutinePages.pages; ++page)
    for (int32_t i = 0; i < kRoutinePages.size[page]; ++i) t[kRoutinePages.base[page] + i] = RoutineOf(page * 256 + i);
  return t;
}

// Pages 0, 2 and 4 are filled here. The slots of pages 1 and 3, 42-61 and 83-88, keep the null
// they are created with, so a caller has to expect null for those ids.
std::array<const uint8_t*, kScripts> Scripts() {
  std::array<const uint8_t*, kScripts> t{};
  // Page 0 starts at slot 0, so id and slot are the same; kPage0Scripts has to agree with the
  // page's size of 42.
  for (int32_t id = 0; id < kPage0Scripts; ++id) t[size_t(id)] = sequoia_page0_script(id);
  // Of the 21 places, 512 is the ships' rest and 513-520 their explosions; the lookup gives null
  // for the others.
  for (int32_t i = 0; i < kScriptPages.size[2]; ++i) t[kScriptPages.base[2] + size_t(i)] = sequoia_ship_script(512 + i);
  for (int32_t i = 0; i < kScriptPages.size[4]; ++i) t[kScriptPages.base[4] + size_t(i)] = sequoia_scenery_script(1024 + i);
  return t;
}

std::array<SequoiaRoutine, kEvents> Events() {
  std::array<SequoiaRoutine, kEvents> t{};
  for (int32_t i = 0; i < kEvents; ++i) t[size_t(i)] = EventOf(i);
  return t;
}

// These three are built at start-up, before main runs. The order of such work between source files
// is not fixed, so the data their lookups read must be constant-initialised, as the ships' data
// is.
const std::array<SequoiaRoutine, kRoutines> kRoutineTable = Routines();
const std::array<const uint8_t*, kScripts> kScriptTable = Scripts();
const std::array<SequoiaRoutine, kEvents> kEventTable = Events();

}  // namespace

SequoiaTemplate sequoia_template_of(const SequoiaImage& i, const uint8_t* death, const uint8_t* start) {
  // Bytes that the image has no field for, among them 4-6, 10 and 24-27, stay 0.
  uint8_t b[28] = {};
  b[0] = i.code, b[1] = i.attr, b[2] = i.x, b[3] = i.y, b[7] = i.class_index;
  b[8] = i.kind, b[9] = i.hit_flags, b[11] = i.hp;
  b[12] = b[13] = i.box;
  // The work bytes land at 16-20, so work[2] is byte 18 of the template.
  for (int32_t k = 0; k < 5; ++k) b[16 + k] = i.work[k];
  b[21] = i.drop, b[23] = i.points;
  return sequoia_template(b, death, start);
}

// The counts of events, points bytes, templates and other scripts follow their tables. The 31 step
// routines and 23 items are written by hand and must be changed together with the arrays they
// count.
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
    .templates = sequoia_object_templates,
    .template_count = sequoia_object_template_count,
    .other_scripts = sequoia_other_scripts,
    .other_script_count = sequoia_other_script_count,
    .stages = &sequoia_stages,
    .objects = &sequoia_object_data_of_program,
    .craft = &sequoia_craft_of_program,
};

const SequoiaProgramTables& sequoia_module_tables() { return sequoia_program_tables; }
