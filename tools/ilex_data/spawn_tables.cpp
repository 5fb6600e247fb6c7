// ILEX's spawn tables of ours: from stage 1 on each stage's events 1 and 2
// (the map's third and sixth screens) start generators of ordinary
// types (event 1: types 1 and 2; event 2: type 3 once only, the
// second stage type 1 in its place, and
// type 4), on the first stage (its seventh and eighth screens) type 9, the
// second time once only; every other event's list is empty; each type's
// spawn list (three enemies from the right of the view at the floor's
// height, the first stage's lower ground for type 9, a second and a half
// apart), its
// rest scripts by rank (shorter rests as the rank rises), the large types
// (5, 6, 8, 12 and 13), each stage's first event id, and the item stir's
// tables, whose sums carry. The climbs' events send wave fliers (type 3)
// instead, the only ordinary enemies that cross a shaft's ladders.
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/rom_writer.h"

namespace ilexbuild {

namespace {

using namespace ilexrom;
constexpr uint8_t kF = kFixed;
constexpr uint8_t kOnceOnlyFlag = 2;  // the generator runs only the first time its event starts it

}  // namespace

bool SpawnTables(Rom& rom, Room& fixed, std::string& error) {
  Room bank2(2, {{0x5200, 0x6000}});
  const uint32_t empty = bank2.Take(1, "the empty event list");
  if (empty != 0) rom.Byte(2, empty, 0);
  for (uint32_t id = 0; id < kEventIds; ++id) rom.Be16(2, kEventTable + 2 * id, empty);
  // An entry: the generator (its type) and list 0, then the flags.
  const uint8_t kEvent1[] = {2, 0x10, 0x00, 0x20, 0x00}, kEvent2[] = {2, 0x30, uint8_t(kOnceOnlyFlag << 4), 0x40, 0x00};
  // The second stage's walkers stand where the wave fliers come later:
  // type 1 for type 3 (the wave fliers are met from the caves on).
  const uint8_t kStage1Event2[] = {2, 0x10, uint8_t(kOnceOnlyFlag << 4), 0x40, 0x00};
  // The first stage's: type 9, then again once only, on its lower ground.
  const uint8_t kStage0Event1[] = {1, 0x90, 0x00}, kStage0Event2[] = {1, 0x90, uint8_t(kOnceOnlyFlag << 4)};
  // The climbs': wave fliers across the shaft, so that carriers (and with
  // them the axe the second climb's last guardian needs) come there too.
  // Their list 1 brings them in level with a climber (the camera keeps him
  // higher in the view than on flat ground).
  const uint8_t kClimbEvent[] = {1, 0x30, 0x01};
  for (uint32_t stage = 0; stage < kStages; ++stage) {
    for (uint32_t k = 1; k <= 2; ++k) {
      const uint8_t* list = stage == 0   ? (k == 1 ? kStage0Event1 : kStage0Event2)
                            : stage == 4 || stage == 5 ? kClimbEvent
                            : k == 1     ? kEvent1
                            : stage == 1 ? kStage1Event2
                                         : kEvent2;
      const uint32_t bytes = 1 + 2u * list[0];
      const uint32_t at = bank2.Take(bytes, "an event list");
      if (at == 0) break;
      for (uint32_t i = 0; i < bytes; ++i) rom.Byte(2, at + i, list[i]);
      rom.Be16(2, kEventTable + 2 * (1 + 30 * stage + k), at);
    }
  }
  for (uint32_t type = 0; type < kEnemyTypes; ++type) {
    // The wave fliers have a second list, higher in the view, for the climbs.
    const uint32_t lists = type == 3 ? 2 : 1;
    const uint32_t table = bank2.Take(lists * (2 + 1 + 3 * 6), "a spawn list");
    if (table == 0) break;
    for (uint32_t n = 0; n < lists; ++n) {
      const uint32_t list = table + 2 * lists + n * (1 + 3 * 6);
      rom.Be16(2, table + 2 * n, list);
      // Type 9's waves are of two, met on the first stage's flat before its hills.
      const uint32_t count = type == 9 ? 2 : 3;
      rom.Byte(2, list, count);
      for (uint32_t k = 0; k < count; ++k) {
        const uint32_t e = list + 1 + 6 * k;
        rom.Be16(2, e, 272 + 24 * k);
        rom.Be16(2, e + 2, type == 9 ? 80 : n == 1 ? 150 : 48);
        rom.Bytes(2, e + 4, {0, 90});
      }
    }
    rom.Be16(2, kSpawnLists + 2 * type, table);
    for (uint32_t quarter = 0; quarter < 4; ++quarter) {
      const uint32_t script = bank2.Take(4, "a rest script");
      if (script == 0) break;
      rom.Byte(2, script, 240 - 40 * quarter);
      rom.Byte(2, script + 1, 0);
      rom.Be16(2, script + 2, script);
      rom.Be16(2, kRestScripts + 8 * type + 2 * quarter, script);
    }
    const bool large = type == 5 || type == 6 || type == 8 || type == 12 || type == 13;
    rom.Byte(kF, kLargeTypes + type, large ? 1 : 0);
  }
  for (uint32_t stage = 0; stage < kStages; ++stage) {
    rom.Byte(kF, kFirstEvents + stage, 1 + 30 * stage);
    const uint32_t stir = fixed.Take(5, "an item stir table");
    if (stir == 0) break;
    // The climbs' carriers bring the axe (stir byte 3, nearly always
    // carrying) to one who lacks it: the last guardian at the second
    // climb's top yields to nothing else, and a player who came without it
    // must find it on the way up. One who holds it is offered weapon 4
    // (byte 4), never the weapon he has.
    if (stage == 4 || stage == 5) rom.Bytes(kF, stir, {0x00, 0x00, 0x00, 0xFF, 0x40});
    else rom.Bytes(kF, stir, {0xA7, 0xC5, 0x93, 0xE1, uint8_t(0xB9 + 4 * stage)});
    rom.Be16(kF, kStirTables + 2 * stage, stir + 5);
  }
  if (!bank2.error().empty() || !fixed.error().empty()) {
    error = !bank2.error().empty() ? bank2.error() : fixed.error();
    return false;
  }
  return true;
}

}  // namespace ilexbuild
