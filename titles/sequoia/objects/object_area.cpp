// The object area and its pools, the allocators' orders, templates, the
// tables reached by id and the check of the compiled-in data.
#include <cstring>
#include <initializer_list>

#include "shell/system/debug_print.h"
#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/stage_data.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"

// Holds the object records and hands them out, fills them from templates, resolves routine and
// script ids, and checks the program's data tables. An allocator reports its find through
// sequoia_cur_obj and its return value, and the caller then fills that record, usually with
// sequoia_obj_from_template. Each record's current and death scripts lie outside it, in side
// arrays with the same index. Lookups by id go through sequoia_tables, while the data check walks
// whatever tables it is given.
SequoiaObjectArea sequoia_objects;
SequoiaPlayer* sequoia_player1 = nullptr;
SequoiaPlayer* sequoia_player2 = nullptr;
uint8_t sequoia_rand_bytes[8];
uint8_t sequoia_class_counts[16];
uint8_t sequoia_formation_table[kFormationEntries];
uint16_t sequoia_weight_destroyed = 0;
uint8_t sequoia_timed_spawn_on = 0;
uint8_t sequoia_player_choice = 0;

// Indexed by sequoia_obj_index, the scratch record's index included, so a template can be put into
// scratch like into any other record.
SequoiaScriptRef sequoia_obj_cur_script[kSideEntries];
SequoiaScriptRef sequoia_obj_death_script[kSideEntries];
SequoiaObject* sequoia_cur_obj = &sequoia_objects.scratch;
const uint8_t* sequoia_script_cursor = nullptr;
const uint8_t* sequoia_script_next = nullptr;

namespace {

SequoiaObject& Record(int32_t n) { return sequoia_objects.records[n]; }

// Selects the record without marking it used. It stays free until its kind is written, so a second
// allocation before that can return the same record.
bool Take(SequoiaObject& r) {
  if (r.kind != kKindFree) return false;
  sequoia_cur_obj = &r;
  return true;
}

// Pointing at scratch gives callers that ignore the result, such as the item drops, a harmless
// record to write to.
bool Fail() {
  sequoia_cur_obj = sequoia_obj_scratch;
  return false;
}

// The first free record of count records from first on.
bool Scan(int32_t first, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (Take(Record(first + i))) return true;
  return Fail();
}

// A group of four whose first record is free.
bool TakeGroup(int32_t first) { return Take(Record(first)); }

int32_t AreaFirst(int32_t area) { return kBigArea1 + (area - 1) * kBigAreaRecords; }
// An area counts as one big object while its anchor record has the kind kBigAnchor; the group
// allocators use this to pass over it.
bool AreaBig(int32_t area) { return Record(AreaFirst(area) + kAnchorOffset).kind == kBigAnchor; }

// The entry of an id: its page by the high byte, checked against the
// page's size.
bool ById(const SequoiaPagedTable& t, uint16_t id, int32_t* entry) {
  // Id 0x0103 is page 1, number 3, and gives base[1] + 3. On a failed check the entry is left
  // unwritten.
  const int32_t page = id >> 8, n = id & 0xFF;
  if (page >= t.pages || n >= t.size[page]) return false;
  *entry = t.base[page] + n;
  return true;
}

}  // namespace

// Any n but 0 means player 2. sequoia_players_point must have run first, as both pointers start
// out null.
SequoiaPlayer& sequoia_player(int32_t n) { return *(n == 0 ? sequoia_player1 : sequoia_player2); }

// The players are records of the object area seen through another type, so clearing the whole area
// clears them too.
void sequoia_players_point() {
  sequoia_player1 = reinterpret_cast<SequoiaPlayer*>(&Record(kPlayer1Record));
  sequoia_player2 = reinterpret_cast<SequoiaPlayer*>(&Record(kPlayer2Record));
}

SequoiaObject* sequoia_obj_record(int32_t index) {
  return index == kScratchIndex ? sequoia_obj_scratch : &Record(index);
}

int32_t sequoia_obj_index(const SequoiaObject* record) {
  return record == sequoia_obj_scratch ? kScratchIndex : int32_t(record - sequoia_objects.records);
}

SequoiaObject* sequoia_big_anchor(int32_t area) { return &Record(AreaFirst(area) + kAnchorOffset); }

// Stops 32 bytes short of kObjectAreaBytes and leaves the script side arrays as they were, unlike
// sequoia_obj_clear_all.
void sequoia_obj_area_clear() { std::memset(sequoia_objects.records, 0, kObjectAreaBytes - 32); }

void sequoia_obj_clear_all() {
  std::memset(&sequoia_objects, 0, sizeof sequoia_objects);
  std::memset(sequoia_class_counts, 0, sizeof sequoia_class_counts);
  std::memset(sequoia_formation_table, 0, sizeof sequoia_formation_table);
  for (int32_t i = 0; i < kSideEntries; ++i) sequoia_obj_cur_script[i] = sequoia_obj_death_script[i] = nullptr;
}

// Clears 81 records from the general pool's start and the 16 enemy shot records. The side arrays
// keep their old scripts until a template replaces them.
void sequoia_obj_clear_pools() {
  std::memset(&Record(kGeneral), 0, 81 * 32);
  std::memset(&Record(kEnemyShots), 0, 16 * 32);
}

// kRandSeeds sets the length of the copy, so it must not be larger than the 8 bytes of
// sequoia_rand_bytes.
void sequoia_rand_seed() { std::memcpy(sequoia_rand_bytes, kRandSeeds, sizeof kRandSeeds); }

// ---- Allocation ------------------------------------------------------------------------------

void sequoia_obj_pool_size_set(uint8_t n) { sequoia_pool_limit = n; }

bool sequoia_obj_alloc(bool counted) {
  // An uncounted request may use all 16 records, a counted one only the first sequoia_pool_limit
  // of them; a limit of 0 makes it fail.
  const int32_t n = counted ? sequoia_pool_limit : 16;
  return Scan(kGeneral, n > 16 ? 16 : n);
}

bool sequoia_obj_alloc_shot(bool counted) {
  const int32_t n = counted ? sequoia_shot_limit : 16;
  return Scan(kEnemyShots, n < 0 ? 0 : n > 16 ? 16 : n);
}

// Falls back on the general pool from its top down, while sequoia_obj_alloc searches from the
// bottom up, so the two compete for the same records last. The pool limit doesn't apply here.
bool sequoia_obj_alloc_b() {
  for (int32_t i = 0; i < kSecondPoolSize; ++i)
    if (Take(Record(kSecondPool + i))) return true;
  for (int32_t i = kGeneral + 15; i >= kGeneral; --i)
    if (Take(Record(i))) return true;
  return Fail();
}

// Tries the four groups of area 1, then the first two of area 2. Only a group's first record is
// tested, so that record must stay in use as long as the group does.
bool sequoia_obj_alloc_group4() {
  if (!AreaBig(1))
    for (int32_t g = 0; g < 4; ++g)
      if (TakeGroup(AreaFirst(1) + 4 * g)) return true;
  if (!AreaBig(2))
    for (int32_t g = 0; g < 2; ++g)
      if (TakeGroup(AreaFirst(2) + 4 * g)) return true;
  return Fail();
}

bool sequoia_obj_alloc_group2() {
  if (!AreaBig(2))
    for (int32_t g = 2; g < 4; ++g)
      if (TakeGroup(AreaFirst(2) + 4 * g)) return true;
  if (!AreaBig(3))
    for (int32_t g = 0; g < 4; ++g)
      if (TakeGroup(AreaFirst(3) + 4 * g)) return true;
  // The last resort goes down in fours from area 2's second group to area 1's first, so it reaches
  // last the groups that sequoia_obj_alloc_group4 takes first.
  for (int32_t first = AreaFirst(2) + 4; first >= AreaFirst(1); first -= 4)
    if (TakeGroup(first)) return true;
  return Fail();
}

// Needs the first record of all four groups in an area to be free. The current object becomes the
// area's anchor, not its first record, and the group allocators avoid the area once the anchor's
// kind is kBigAnchor.
bool sequoia_obj_alloc_big() {
  for (int32_t area = 1; area <= 3; ++area) {
    bool free = true;
    for (int32_t g = 0; g < 4; ++g) free = free && Record(AreaFirst(area) + 4 * g).kind == kKindFree;
    if (free) {
      sequoia_cur_obj = sequoia_big_anchor(area);
      return true;
    }
  }
  return Fail();
}

// ---- Templates and tables --------------------------------------------------------------------

SequoiaScriptRef sequoia_script_ref(const uint8_t* script) {
  // A reference is kept 7 bytes, the length of an ordinary step, before the script: one at 0x1000
  // is stored as 0xFF9. Readers must add the 7 back, as the data check does. Null stays null, so
  // it can still be tested for.
  return script == nullptr ? SequoiaScriptRef(nullptr) : SequoiaScriptRef::FromRaw(pf::Addr32(script) - 7);
}

SequoiaTemplate sequoia_template(const uint8_t (&image)[28], const uint8_t* death, const uint8_t* start) {
  SequoiaTemplate t{};
  std::memcpy(t.image, image, sizeof image);
  t.death = sequoia_script_ref(death);
  t.start = sequoia_script_ref(start);
  return t;
}

// Overwrites the whole record, so nothing of its former object survives. Both side entries must
// change with it, or the record would go on with the scripts of its last user.
void sequoia_obj_from_template(SequoiaObject* record, const SequoiaTemplate& tpl) {
  std::memcpy(record, &tpl, sizeof *record);
  const int32_t index = sequoia_obj_index(record);
  sequoia_obj_death_script[index] = tpl.death;
  sequoia_obj_cur_script[index] = tpl.start;
}

const SequoiaProgramTables* sequoia_tables_in_use = nullptr;

// A pointer set in sequoia_tables_in_use takes the place of the module's own tables for every
// lookup made through here.
const SequoiaProgramTables& sequoia_tables() {
  return sequoia_tables_in_use != nullptr ? *sequoia_tables_in_use : kSequoiaModule.tables();
}

const SequoiaStageData& sequoia_stage_data() { return *sequoia_tables().stages; }
const SequoiaObjectData& sequoia_object_data() { return *sequoia_tables().objects; }

SequoiaRoutine sequoia_obj_routine(uint16_t id) {
  const SequoiaProgramTables& t = sequoia_tables();
  int32_t entry = 0;
  return ById(t.routine_pages, id, &entry) ? t.routines[entry] : nullptr;
}

// Null comes back both for an id outside the pages and for a valid id whose entry has no script.
const uint8_t* sequoia_obj_script_by_id(uint16_t id) {
  const SequoiaProgramTables& t = sequoia_tables();
  int32_t entry = 0;
  return ById(t.script_pages, id, &entry) ? t.scripts[entry] : nullptr;
}

// ---- The data check --------------------------------------------------------------------------

namespace {

// Counted in steps, not bytes: the end or jump must come within the first 512 steps, which keeps
// the walk finite on data without one.
constexpr int32_t kLongestScript = 512;

int32_t CheckScript(const SequoiaProgramTables& t, const uint8_t* s, const char* what, int32_t n) {
  int32_t faults = 0;
  if (s == nullptr) {
    DebugPrint("sequoia: %s %d has no script\n", what, int(n));
    return 1;
  }
  for (int32_t steps = 0; steps < kLongestScript; ++steps) {
    const uint8_t b = s[0];
    if (b == kStepEnd) return faults;
    // Ids are stored low byte first: 0x03, 0x01 is id 0x0103, or 259.
    const uint16_t id = uint16_t(s[1] | s[2] << 8);
    int32_t entry = 0;
    if (b == kStepJump) {
      if (!ById(t.script_pages, id, &entry) || t.scripts[entry] == nullptr) {
        DebugPrint("sequoia: %s %d jumps to script %d, which has none\n", what, int(n), int(id));
        ++faults;
      }
      // A jump closes the script, and its target is not followed, so scripts that jump to each
      // other can't loop the check. Scripts with an id get their own walk from
      // sequoia_program_data_check.
      return faults;
    }
    if (b == kStepCall) {
      if (!ById(t.routine_pages, id, &entry) || t.routines[entry] == nullptr) {
        DebugPrint("sequoia: %s %d calls routine %d, which has none\n", what, int(n), int(id));
        ++faults;
      }
      // A call takes 3 bytes, its code and the id; every other step that doesn't end the walk
      // takes 7.
      s += 3;
    } else {
      s += 7;
    }
  }
  DebugPrint("sequoia: %s %d does not end\n", what, int(n));
  return faults + 1;
}

}  // namespace

// Returns the number of faults, 0 for none, and goes on after each so that one run reports them
// all. Printed ids are page * 256 + i, the form the lookups take.
int32_t sequoia_program_data_check(const SequoiaProgramTables& t) {
  int32_t faults = 0;
  for (int32_t page = 0; page < t.routine_pages.pages; ++page)
    for (int32_t i = 0; i < t.routine_pages.size[page]; ++i)
      if (t.routines[t.routine_pages.base[page] + i] == nullptr) {
        DebugPrint("sequoia: routine %d is missing\n", int(page * 256 + i));
        ++faults;
      }
  for (int32_t page = 0; page < t.script_pages.pages; ++page)
    for (int32_t i = 0; i < t.script_pages.size[page]; ++i) {
      const uint8_t* s = t.scripts[t.script_pages.base[page] + i];
      // An id may go without a script; that becomes a fault only when a script jumps to it.
      // Scripts without an id and template scripts must exist.
      if (s != nullptr) faults += CheckScript(t, s, "script", page * 256 + i);
    }
  for (int32_t i = 0; i < t.other_script_count; ++i) faults += CheckScript(t, t.other_scripts[i], "script without an id", i);
  for (int32_t i = 0; i < t.template_count; ++i) {
    const SequoiaTemplate& tpl = *t.templates[i];
    const SequoiaObject& image = *reinterpret_cast<const SequoiaObject*>(&tpl);
    for (const SequoiaScriptRef ref : {tpl.death, tpl.start}) {
      const uint8_t* s = ref ? pf::FromAddr32<const uint8_t>(ref.raw() + 7) : nullptr;
      faults += CheckScript(t, s, "template", i);
    }
    // Class and formation must fit the 16 entries of sequoia_class_counts and the
    // kFormationEntries of sequoia_formation_table.
    const bool bad_class = image.class_index >= 16, bad_formation = image.formation >= kFormationEntries;
    // Points of 0 pass; otherwise they must lie from 7 to points_size - 1, so 3 is a fault. A
    // template with several bad values counts as one fault here.
    const bool bad_points = image.points != 0 && (image.points < 7 || image.points >= t.points_size);
    if (bad_class || bad_formation || bad_points) {
      DebugPrint("sequoia: template %d has class %d, formation %d, points at %d\n", int(i), int(image.class_index),
                 int(image.formation), int(image.points));
      ++faults;
    }
  }
  for (int32_t i = 0; i < t.item_count; ++i)
    if (t.items[i] == nullptr) {
      DebugPrint("sequoia: item routine %d is missing\n", int(i));
      ++faults;
    }
  return faults;
}
