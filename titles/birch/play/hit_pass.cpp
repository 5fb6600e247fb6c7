// The hit pass of a play frame: the contact lists the draw routines fill,
// the boxes and their overlap tests, and the fixed order in which players,
// their attack and sweep objects, the mounts, thrown enemies and hazards are
// tried against each other. Each contact runs one reaction; only one step
// that finds contacts runs in a frame.
#include "titles/birch/birch.h"

namespace {

using namespace birch;

constexpr uint32_t kBodyBox = 34, kAttackBox = 36, kObjY = 22;
constexpr uint32_t kHasStruck = 98, kStruck = 99;

// The four lists: top and count places, entry area, capacity.
struct ContactList {
  uint32_t top, count, first, capacity;
};
constexpr ContactList kLists[4] = {
    {kContactTops, kContactCounts, 20648, 16},
    {kContactTops + 2, kContactCounts + 1, 20680, 16},
    {kContactTops + 4, kContactCounts + 2, 20712, 30},
    {kContactTops + 6, kContactCounts + 3, 20772, 16},
};

uint32_t A5() { return BirchA5(); }
uint32_t Player(uint32_t i) { return A5() + kPlayers + i * kPlayerBytes; }
uint32_t AttackObject(uint32_t i) { return A5() + kCharacterObjects + i * kObjectBytes; }
uint32_t SweepObject(uint32_t i) { return A5() + kAttachedObjects + i * kObjectBytes; }
uint32_t Mount(uint32_t i) { return A5() + kAuxObjects + i * kObjectBytes; }

// A box record's form (0-3) of the box at a byte offset of a table; the
// all-zero box for an offset past the table.
struct Box {
  int32_t x, w, v, h;
};
Box BoxOf(bool attack, uint32_t offset, uint32_t form) {
  const BirchBoxTables& t = birch_box_tables;
  const uint32_t n = (offset & 0xFFFF) / 4;
  const int16_t* const* table = attack ? t.attack : t.body;
  const uint32_t count = attack ? t.attack_count : t.body_count;
  if (table == nullptr || n >= count || table[n] == nullptr) return {0, 0, 0, 0};
  const uint32_t at = Addr(table[n]) + 8 * form;
  return {sx16(rd16(at)), sx16(rd16(at + 2)), sx16(rd16(at + 4)), sx16(rd16(at + 6))};
}

bool Band(uint32_t q, uint32_t p, uint32_t width) {
  const uint32_t half = width / 2 - 1;
  return uint16_t(rd16(q + kObjZ) + half - rd16(p + kObjZ)) < width;
}

// q's box (attack or body) against p's box.
bool Overlap(uint32_t q, bool q_attack, uint32_t p, bool p_attack) {
  const Box f = BoxOf(q_attack, rd16(q + (q_attack ? kAttackBox : kBodyBox)), rd8(q + kObjFacing) == 0 ? 0 : 1);
  const Box s = BoxOf(p_attack, rd16(p + (p_attack ? kAttackBox : kBodyBox)), rd8(p + kObjFacing) == 0 ? 2 : 3);
  const uint16_t dx = uint16_t(rd16(q + kObjX) + uint32_t(f.x + s.x) - rd16(p + kObjX));
  if (dx >= uint16_t(f.w + s.w)) return false;
  const uint32_t qy = rd16(q + kObjZ) + rd16(q + kObjY) + uint32_t(f.v + s.v);
  const uint16_t dy = uint16_t(qy - (rd16(p + kObjZ) + rd16(p + kObjY)));
  return dy < uint16_t(f.h + s.h);
}

// The tests: contact is true (the 68000 routines answer 0).
bool Touch(uint32_t q, uint32_t p) { return Band(q, p, 16) && Overlap(q, false, p, false); }
bool Struck(uint32_t q, uint32_t p) { return Band(q, p, 16) && Overlap(q, false, p, true); }
bool Clash(uint32_t q, uint32_t p) { return Band(q, p, 16) && Overlap(q, true, p, true); }
bool Strike(uint32_t q, uint32_t p) { return Overlap(q, true, p, false); }
bool StrikeNear(uint32_t q, uint32_t p) { return Band(q, p, 16) && Strike(q, p); }
bool StrikeWide(uint32_t q, uint32_t p) { return Band(q, p, 32) && Strike(q, p); }

enum List { kEnemies = 0, kHazards = 1, kItems = 2, kThrown = 3 };

// One scan: q (and its player) against the entries of a list, from its top.
struct Scan {
  List list;
  uint32_t entry_box;  // the box word an entry needs
  bool by_player;      // the first skip flag is the player's, not q's
  uint32_t q_flag, p_flag;
  bool (*test)(uint32_t q, uint32_t p);
  void (*react)();     // a4 the player, a0 q, a1 the entry
  bool all;            // every contact, else the first
};

void React(void (*react)(), uint32_t player, uint32_t q, uint32_t p) {
  cpu.a4 = player;
  cpu.a0 = q;
  cpu.a1 = p;
  react();
}

void RunScan(const Scan& s, uint32_t player, uint32_t q) {
  const ContactList& l = kLists[s.list];
  const uint32_t count = rd8(A5() + l.count);
  uint32_t at = BirchHandleAddr(rd16(A5() + l.top));
  const uint32_t flagger = s.by_player ? player : q;
  for (uint32_t i = 0; i < count; ++i, at += 2) {
    const uint32_t p = BirchHandleAddr(rd16(at));
    if (rd8(p + kObjActive) != 1 || rd16(p + s.entry_box) == 0) continue;
    if (rd8(flagger + s.q_flag) != 0 && rd8(p + s.p_flag) != 0) continue;
    if (!s.test(q, p)) continue;
    React(s.react, player, q, p);
    if (!s.all) return;
  }
}

constexpr Scan kS1 = {kEnemies, kBodyBox, false, kHasStruck, kStruck, Strike, birch_react_sweep_hits_enemy, true};
constexpr Scan kS2 = {kHazards, kAttackBox, true, kHasStruck, kHasStruck, Clash, birch_react_sweep_hits_hazard, true};
constexpr Scan kM1 = {kEnemies, kBodyBox, false, kHasStruck, kStruck, StrikeWide, birch_react_mount_hits_enemy, false};
constexpr Scan kM2 = {kItems, kBodyBox, false, kHasStruck, kStruck, StrikeWide, birch_react_mount_hits_item, true};
constexpr Scan kW1 = {kEnemies, kBodyBox, true, kHasStruck, kStruck, StrikeNear, birch_react_attack_hits_enemy, false};
constexpr Scan kW2 = {kItems, kBodyBox, true, kHasStruck, kStruck, StrikeNear, birch_react_attack_hits_item, true};
constexpr Scan kW3 = {kHazards, kAttackBox, true, kHasStruck, kHasStruck, Clash, birch_react_attack_hits_hazard, false};
constexpr Scan kP1 = {kEnemies, kAttackBox, false, kStruck, kHasStruck, Struck, birch_react_enemy_hits_player, false};
constexpr Scan kP2 = {kHazards, kAttackBox, false, kStruck, kHasStruck, Struck, birch_react_hazard_hits_player, false};
constexpr Scan kP3 = {kItems, kBodyBox, false, kStruck, kHasStruck, Touch, birch_react_player_touches_item, false};
constexpr Scan kD1 = {kEnemies, kBodyBox, false, kHasStruck, kStruck, StrikeNear, birch_react_thrown_hits_enemy, false};
constexpr Scan kH1 = {kEnemies, kBodyBox, false, kHasStruck, kStruck, StrikeNear, birch_react_hazard_hits_enemy, false};

bool Found() { return birch_sys.contact_found != 0; }

void MountTouch(uint32_t player) {
  for (uint32_t m = 0; m < 2; ++m) {
    const uint32_t mount = Mount(m);
    if (rd8(mount + kObjActive) != 1 || rd8(mount + kObjVisible) == 0 || rd16(mount + kBodyBox) == 0) continue;
    if (rd8(mount + kObjVariant) != 0 || !Touch(player, mount)) continue;
    React(birch_react_player_touches_mount, player, player, mount);
    return;
  }
}

void PlayerScans(uint32_t player) {
  if (rd8(player + kPlNoHits) == 0) {
    RunScan(kP1, player, player);
    if (Found()) return;
    RunScan(kP2, player, player);
    if (Found()) return;
  }
  RunScan(kP3, player, player);
  if (rd8(player + kObjLinkFlag) == 0) MountTouch(player);
}

// The entries of a list, from its top, as first parties of a scan.
void ListAsStrikers(List list, uint32_t box, const Scan& scan) {
  const ContactList& l = kLists[list];
  const uint32_t count = rd8(A5() + l.count);
  uint32_t at = BirchHandleAddr(rd16(A5() + l.top));
  for (uint32_t i = 0; i < count && !Found(); ++i, at += 2) {
    const uint32_t q = BirchHandleAddr(rd16(at));
    if (rd8(q + kObjActive) == 1 && rd16(q + box) != 0) RunScan(scan, q, q);
  }
}

}  // namespace

bool birch_attack_meets_body(uint32_t attacker, uint32_t object) { return Overlap(attacker, true, object, false); }

void birch_contact_lists_reset() {
  const uint32_t a5 = A5();
  for (const ContactList& l : kLists) {
    wr8(a5 + l.count, 0);
    wr16(a5 + l.top, BirchHandleOf(a5 + l.first + 2 * l.capacity));
  }
}

void birch_contact_push(uint32_t list, uint32_t object) {
  if (list > 3) return;
  const ContactList& l = kLists[list];
  const uint32_t a5 = A5();
  const uint32_t count = rd8(a5 + l.count);
  // A full list takes no more: its room ends where the next list's begins.
  if (count >= l.capacity) {
    ++birch_sys.contact_drops;
    return;
  }
  const uint32_t top = BirchHandleAddr(rd16(a5 + l.top)) - 2;
  wr16(top, BirchHandleOf(object));
  wr16(a5 + l.top, BirchHandleOf(top));
  wr8(a5 + l.count, count + 1);
}

void birch_hit_pass() {
  birch_sys.contact_found = 0;
  for (uint32_t i = 0; i < 3; ++i) wr8(Player(i) + kPlOnMount, 0);
  for (uint32_t i = 0; i < 3 && !Found(); ++i) {
    const uint32_t w = SweepObject(i);
    if (rd8(w + kObjActive) != 1 || rd16(w + kAttackBox) == 0) continue;
    RunScan(kS1, Player(i), w);
    RunScan(kS2, Player(i), w);
  }
  if (!Found()) {
    for (uint32_t m = 0; m < 2; ++m) {
      const uint32_t mount = Mount(m);
      if (rd8(mount + kObjActive) != 1 || rd16(mount + kAttackBox) == 0) continue;
      const uint32_t rider = BirchHandleAddr(rd16(mount + kObjLinked));
      RunScan(kM1, rider, mount);
      RunScan(kM2, rider, mount);
    }
  }
  for (uint32_t i = 0; i < 3 && !Found(); ++i) {
    const uint32_t w = AttackObject(i);
    if (rd8(Player(i) + kObjActive) != 1 || rd16(w + kAttackBox) == 0) continue;
    RunScan(kW1, Player(i), w);
    if (!Found()) RunScan(kW2, Player(i), w);
    if (!Found()) RunScan(kW3, Player(i), w);
  }
  for (uint32_t i = 0; i < 3 && !Found(); ++i) {
    const uint32_t p = Player(i);
    if (rd8(p + kObjActive) == 1 && rd16(p + kBodyBox) != 0) PlayerScans(p);
  }
  // A thrown enemy strikes with its attack box (entry 0, none, without one).
  if (!Found()) ListAsStrikers(kThrown, kBodyBox, kD1);
  if (!Found()) ListAsStrikers(kHazards, kAttackBox, kH1);
  birch_contact_lists_reset();
}
