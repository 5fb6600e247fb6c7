// ALDER's hit list and hit checks. The live player shots are gathered once a
// gameplay frame (before the players and lists run, so every enemy tests the
// shots where they stood after the previous frame); each enemy, enemy shot
// and bonus item then runs its check, which decides overlaps by hit boxes
// and applies each hit to both objects. Player contacts are tested on odd
// gameplay frames only; while a ship makes its entry, the sweep's damage
// replaces shots and contacts.
#include "titles/alder/objects/hit_checks.h"

#include <algorithm>

#include "titles/alder/objects/enemy_support.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/players/players.h"

namespace {

// Damage a frame of the entry sweep, by the entering player's continues.
constexpr uint16_t kEntryDamage[2][9] = {
    {400, 400, 600, 800, 1000, 1300, 1600, 2000, 2400},
    {1000, 1000, 1100, 1200, 1400, 1500, 1600, 1700, 1800},
};
constexpr uint32_t kFirstPlayerHandle = 0x8708;

// The secondary boxes: a box number per pattern (0 none), and the boxes of
// four big-endian words (x offset, width, y offset, height), as found in
// the image they point into.
struct BoxTables {
  const uint8_t* image = nullptr;
  uint32_t numbers = 0, patterns = 0;  // native address, entries
  uint32_t boxes = 0, count = 0;
};
BoxTables g_boxes;

// The tables of the image in place: those found in another image go with it.
const BoxTables& Boxes() {
  if (g_boxes.image != alder_program_image) alder_hit_boxes_index();
  return g_boxes;
}

void Hit() { cpu.flag_c = 0; }
void Miss() { cpu.flag_c = -1; }
void ClearFlags() { wr8(cpu.a5 + kHitFlag, 0); }
void RaiseFlags(uint32_t bits) { wr8(cpu.a5 + kHitFlag, rd8(cpu.a5 + kHitFlag) | bits); }

bool Live(uint32_t o) { return rd8(o + kObjVisible) != 0 && (rd8(o + kObjActive) & 0x80) != 0; }
bool Armoured(uint32_t o) { return rd8(o + kObjActive) == 0x83; }
bool OddFrame() { return (alder_game_natives.frame_counter & 1) != 0; }
bool EntrySweep() { return rd8(cpu.a5 + kEntryFlag) != 0; }

// The closed spans [l6, l6 + w6] and [l4, l4 + w4] touch or overlap, in the
// program's 16-bit arithmetic.
bool Axis(uint32_t l6, uint32_t w6, uint32_t l4, uint32_t w4) {
  return ((l4 - l6 + w4) & 0xffff) <= ((w4 + w6) & 0xffff);
}

// a4's primary box against a box of a6 at (x, y).
bool Against(uint32_t a4, uint32_t x, uint32_t w, uint32_t y, uint32_t h) {
  return Axis(x, w, rd16(a4 + kObjXInt) + rd16(a4 + 0x12), rd16(a4 + 0x16)) &&
         Axis(y, h, rd16(a4 + kObjYInt) + rd16(a4 + 0x14), rd16(a4 + 0x18));
}

bool Primary(uint32_t a6, uint32_t a4) {
  return Live(a6) && Against(a4, rd16(a6 + kObjXInt) + rd16(a6 + 0x12), rd16(a6 + 0x16),
                             rd16(a6 + kObjYInt) + rd16(a6 + 0x14), rd16(a6 + 0x18));
}

// A pattern outside the number table, or a box number outside the box
// table, has no secondary box.
bool Secondary(uint32_t a6, uint32_t a4) {
  const BoxTables& t = Boxes();
  const int32_t pattern = sx16(rd16(a6 + kObjPatternNumber));
  if (pattern < 0 || uint32_t(pattern) >= t.patterns) return false;
  const uint32_t n = rd8(t.numbers + uint32_t(pattern));
  if (n == 0 || n >= t.count) return false;
  const uint32_t box = t.boxes + n * alder::kBoxBytes;
  return Against(a4, rd16(a6 + kObjXInt) + rd16be(box), rd16be(box + 2), rd16(a6 + kObjYInt) + rd16be(box + 4),
                 rd16be(box + 6));
}

bool Full(uint32_t a6, uint32_t a4) { return Live(a6) && (Primary(a6, a4) || Secondary(a6, a4)); }

// The current object loses `amount` hit points (16-bit); below 0 it is
// destroyed with the hitter `who`.
void TakeDamage(uint32_t amount, uint32_t who) {
  const uint32_t hp = (rd16(cpu.a6 + kObjHitPoints) - amount) & 0xffff;
  if ((hp & 0x8000) == 0) return wr16(cpu.a6 + kObjHitPoints, hp);
  wr16(cpu.a6 + kObjHitPoints, 0);
  kit::Destroy(cpu.a6);
  wr8(cpu.a6 + kObjOwner, who);
}

uint32_t ListCount() { return std::min<uint32_t>(rd16(cpu.a5 + kHitListCount), kHitListMax); }
uint32_t ListEntry(uint32_t n) { return rd32(cpu.a5 + kHitListCount + 2 + 4 * n); }

// The contact chain's steps: the pods never take harm, a touched body dies.
struct ContactStep {
  uint32_t target, flag;
  bool pod;
};
constexpr ContactStep kContactSteps[4] = {
    {kPod1, 0x04, true}, {kPod2, 0x08, true}, {kPlayer1, 0x01, false}, {kPlayer2, 0x02, false}};

void PodReaction(uint32_t pod, uint32_t flag) {
  const uint32_t who = rd8(pod + kObjOwner);
  wr8(cpu.a6 + kObjOwner, who);
  if (Armoured(cpu.a6)) return wr8(pod + 0x07, 2);
  TakeDamage(rd16(pod + kObjHitPoints), who);
  RaiseFlags(flag);
  wr8(pod + 0x07, 1);
}

void BodyReaction(uint32_t record, uint32_t flag) {
  wr32(record + kPlShipState, 4);
  const uint32_t who = rd8(record + kObjOwner);
  wr8(cpu.a6 + kObjOwner, who);
  if (Armoured(cpu.a6)) return;
  TakeDamage(rd16(record + kObjHitPoints), who);
  RaiseFlags(flag);
}

// Steps `first` to 4; each runs whatever the ones before found. The first
// test is the primary one when `primary_first`, every test after a hit the
// full one.
void ContactSteps(uint32_t first, bool primary_first) {
  bool full = !primary_first;
  for (uint32_t i = first; i < 4; ++i) {
    const ContactStep& s = kContactSteps[i];
    const uint32_t target = cpu.a5 + s.target;
    if (rd8(target) != 14 || (!s.pod && rd8(target + kPlBlink) != 0)) continue;
    cpu.a4 = target;
    if (!(full ? Full(cpu.a6, target) : Primary(cpu.a6, target))) continue;
    s.pod ? PodReaction(target, s.flag) : BodyReaction(target, s.flag);
    full = true;
  }
  Miss();
}

// A frame of the entry sweep. Large enemies keep at least 1 hit point; an
// armoured object takes nothing. With the first player entering, the
// second player's body is still tested.
void EntryHit(bool large) {
  alder_entry_damage();
  const bool first = alder_last_entry_player == kFirstPlayerHandle;
  if (!Armoured(cpu.a6)) {
    const uint32_t hp = (rd16(cpu.a6 + kObjHitPoints) - cpu.d0) & 0xffff;
    if ((hp & 0x8000) == 0) {
      wr16(cpu.a6 + kObjHitPoints, hp);
    } else if (large) {
      wr16(cpu.a6 + kObjHitPoints, 1);
      return Miss();
    } else {
      wr16(cpu.a6 + kObjHitPoints, 0);
      kit::Destroy(cpu.a6);
      wr8(cpu.a6 + kObjOwner, rd8(cpu.a5 + (first ? kPlayer1 : kPlayer2) + kObjOwner));
    }
    RaiseFlags(first ? 0x01 : 0x02);
  }
  if (!first) return Miss();
  ContactSteps(3, false);
}

// The shots of the hit list against the current object, by a test.
template <bool (*Test)(uint32_t, uint32_t)>
void ShotPass() {
  const uint32_t count = ListCount();
  for (uint32_t n = 0; n < count; ++n) {
    cpu.a4 = ListEntry(n);
    if (Test(cpu.a6, cpu.a4)) alder_hit_apply();
  }
}

}  // namespace

void alder_build_hit_list() {
  uint32_t count = 0;
  for (uint32_t i = 0; i < kListE.slots; ++i) {
    const uint32_t slot = cpu.a5 + kListE.first_slot + i * kListE.slot_bytes;
    if ((rd8(slot + kObjActive) & 0x80) == 0) continue;
    wr32(cpu.a5 + kHitListCount + 2 + 4 * count, slot);
    ++count;
  }
  wr16(cpu.a5 + kHitListCount, count);
}

void alder_hit_overlap_primary() { Primary(cpu.a6, cpu.a4) ? Hit() : Miss(); }

void alder_hit_overlap() { Full(cpu.a6, cpu.a4) ? Hit() : Miss(); }

// A shot is spent by every object it touches in a frame; an armoured object
// only spends it.
void alder_hit_apply() {
  const uint32_t shot = cpu.a4, who = rd8(shot + kObjOwner);
  wr8(cpu.a6 + kObjOwner, who);
  wr32(shot + kObjState, 4);
  if (Armoured(cpu.a6)) return wr8(shot + 0x07, 2);
  TakeDamage(rd16(shot + kObjHitPoints), who);
  RaiseFlags(0x10);
  wr8(shot + 0x07, 1);
}

// The last two digits of the entering player's score count the continues.
void alder_entry_damage() {
  const uint32_t owner = alder_last_entry_player == kFirstPlayerHandle ? kPlayer1 : kPlayer2;
  const uint32_t continues = std::min<uint32_t>(rd8(cpu.a5 + owner + kScoreField), 8);
  cpu.d0 = kEntryDamage[rd8(cpu.a5 + kEntryTableSelect) != 0 ? 1 : 0][continues];
}

void alder_hit_check_shots() {
  ClearFlags();
  if (ListCount() == 0) return alder_hit_check_players();
  ShotPass<Full>();
  alder_contact_chain();
}

void alder_contact_chain() {
  if (EntrySweep()) return EntryHit(false);
  if (!OddFrame()) return Miss();
  ContactSteps(0, false);
}

void alder_hit_check_players() {
  if (EntrySweep()) return EntryHit(false);
  if (!OddFrame()) return Miss();
  ContactSteps(0, true);
}

void alder_hit_check_large() {
  ClearFlags();
  if (rd8(cpu.a6 + kObjActive) == 0) return alder_contact_chain();
  if (EntrySweep()) return EntryHit(true);
  alder_hit_check_shots();
}

void alder_hit_check_small() {
  ClearFlags();
  if (rd8(cpu.a6 + kObjActive) == 0) return alder_contact_chain();
  if (EntrySweep()) return EntryHit(false);
  alder_hit_check_shots();
}

void alder_hit_check_small_entry() { alder_hit_check_small(); }

void alder_hit_check_small2() {
  if (rd8(cpu.a6 + kObjActive) == 0) return alder_hit_check_players();
  ClearFlags();
  if (EntrySweep()) return EntryHit(false);
  if (!OddFrame()) return Miss();
  if (ListCount() == 0) return alder_hit_check_players();
  ShotPass<Primary>();
  alder_hit_check_players();
}

void alder_hit_check_all_active() {
  if (rd8(cpu.a6 + kObjActive) == 0) return;
  alder_hit_check_all();
}

// Shots hit the object as usual; a touching pod only marks its record and a
// touching body is killed, the object itself unharmed.
void alder_hit_check_all() {
  ShotPass<Full>();
  for (uint32_t pod : {kPod1, kPod2}) {
    cpu.a4 = cpu.a5 + pod;
    if (rd8(cpu.a4) == 14 && Full(cpu.a6, cpu.a4)) wr8(cpu.a4 - kRecPod + kPlStrike, 0xff);
  }
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    cpu.a4 = cpu.a5 + record;
    if (rd8(cpu.a4 + kPlBlink) == 0 && rd8(cpu.a4) == 14 && Full(cpu.a6, cpu.a4)) wr32(cpu.a4 + kPlShipState, 4);
  }
  Miss();
}

// The first player in play that touches the item collects it; the
// collector's blink does not matter.
void alder_item_pickup_check() {
  const uint32_t item = cpu.a6;
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    const uint32_t p = cpu.a5 + record;
    cpu.a4 = p;
    if (rd8(p) != 14 || !Primary(item, p)) continue;
    wr16(item + kObjState, 4);
    wr8(item + kObjOwner, rd8(p + kObjOwner));
    wr8(p + kPlExitSub, 0);
    wr8(p + 0x07, 0);
    wr8(item + 0x22, rd8(p + 0x22));
    wr16(item + 0x38, alder_short_address(record));
    wr8(item + kObjActive, 2);
    return Hit();
  }
  Miss();
}

void alder_hit_boxes_index() {
  g_boxes = BoxTables{};
  g_boxes.image = alder_program_image;
  if (alder_program_image == nullptr) return;
  const uint32_t numbers = image32(alder::kBoxNumberTable) - alder::kImageBase;
  const uint32_t boxes = image32(alder::kBoxTable) - alder::kImageBase;
  if (numbers < alder::kImageBytes) {
    g_boxes.numbers = Addr(alder_program_image) + numbers;
    g_boxes.patterns = std::min(alder::kPatternCount, alder::kImageBytes - numbers);
  }
  if (boxes < alder::kImageBytes) {
    g_boxes.boxes = Addr(alder_program_image) + boxes;
    g_boxes.count = std::min<uint32_t>(256, (alder::kImageBytes - boxes) / alder::kBoxBytes);
  }
}
