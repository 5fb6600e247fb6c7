// What the managers of lists A, C and D share: the enemy-list pass flag,
// the freeze variables and the hold test, the resolver of object links and
// the report of a kind byte past its table.
#include "titles/alder/objects/enemy_support.h"

#include "shell/system/debug_print.h"
#include "titles/alder/players/player_records.h"

uint8_t alder_walk_flag;

bool alder_lists_held() {
  return alder_lists_stop_flag != 0 || rd16(cpu.a5 + kGameState) == 4 || alder_game_frozen != 0;
}

namespace {

constexpr uint32_t kShipObject = 0x200;  // in a player's record
constexpr const ObjectListGeometry* kLinkedLists[] = {&kListA, &kListB, &kListC, &kListD, &kListE, &kListF};

bool SlotStart(const ObjectListGeometry& l, uint32_t offset) {
  if (offset < l.first_slot) return false;
  const uint32_t from = offset - l.first_slot;
  return from % l.slot_bytes == 0 && from / l.slot_bytes < l.slots;
}

}  // namespace

uint32_t alder_link_resolve(uint32_t link) {
  link &= 0xffff;
  if (link == 0) return 0;
  const uint32_t offset = link ^ 0x8000;
  // The players' records and their ships.
  if (offset == kPlayer1 || offset == kPlayer2 || offset == kPlayer1 + kShipObject || offset == kPlayer2 + kShipObject) {
    return cpu.a5 + offset;
  }
  for (const ObjectListGeometry* l : kLinkedLists) {
    if (SlotStart(*l, offset)) return rd8(cpu.a5 + offset + kObjActive) != 0 ? cpu.a5 + offset : 0;
  }
  return 0;
}

void alder_report_bad_kind(char list, uint32_t kind) {
  static uint8_t reported[4][256 / 8];
  const uint32_t l = list == 'A' ? 0 : list == 'B' ? 1 : list == 'C' ? 2 : 3;
  kind &= 0xff;
  uint8_t& bits = reported[l][kind / 8];
  if (bits & (1u << (kind % 8))) return;
  bits = uint8_t(bits | 1u << (kind % 8));
  DebugPrint("ALDER: list %c has no kind %u; the object at 0x%08x is %s\n", list, kind, cpu.a6,
             list == 'B' || list == 'D' ? "freed" : "left idle");
}
