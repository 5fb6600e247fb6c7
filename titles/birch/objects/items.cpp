// Pool C types 6-10, the pick-up items: they fall and lie where they were
// dropped or thrown, a player takes one by walking into it, and the large
// food and treasure burst into further items when struck; the special
// items clear the screen, raise levels, give lives or bring a ride object.
#include "titles/birch/objects/pool_c.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::pc;

// Converts to 16.16 fixed point: 2.25 becomes 147456, or 0x24000. The speeds below are multiples
// of 1/8, so the conversion loses nothing.
constexpr int32_t F(double v) { return int32_t(v * 65536); }

// The speed sets of the bursts, in throw order.
constexpr Throw kTwo[] = {{F(3.0), 0}, {F(-3.0), 0}};
// The order of the throws matters: Burst pairs item i with speed i and stops at the first failed
// spawn, so the later directions are the ones that go missing.
constexpr Throw kThree[] = {{0, F(2.25)}, {F(-2.75), F(1.0)}, {F(3.0), 0}};
constexpr Throw kFour[] = {{F(3.375), F(1.125)}, {F(2.125), F(-1.125)}, {F(-3.375), F(-1.125)}, {F(-2.125), F(1.125)}};
constexpr Throw kRingA[] = {{F(2.75), F(1.875)},  {F(4.0), 0},  {F(2.75), F(-1.875)},
                            {F(-2.75), F(-1.875)}, {F(-4.0), 0}, {F(-2.75), F(1.875)}};
constexpr Throw kRingB[] = {{F(2.625), F(2.0)},  {F(4.0), 0},  {F(2.625), F(-2.0)},
                            {F(-2.625), F(-2.0)}, {F(-4.0), 0}, {F(-2.625), F(2.0)}};
constexpr Throw kOne[] = {{0, 0}};

// `n` must match the number of throws in `s` and be no more than 6, the size of the item list.
// Places past the items given are 0 and are not read.
constexpr BurstPattern P(const Throw* s, uint8_t n, std::array<uint16_t, 6> items) {
  return {s, n, items, false, BurstCond::kNone, 0};
}
constexpr BurstPattern Two(uint16_t a, uint16_t b) { return P(kTwo, 2, {a, b}); }
constexpr BurstPattern Three(uint16_t a) { return P(kThree, 3, {a, a, a}); }
constexpr BurstPattern Four(uint16_t a, uint16_t b, uint16_t c, uint16_t d) { return P(kFour, 4, {a, b, c, d}); }
constexpr BurstPattern Four(uint16_t a) { return Four(a, a, a, a); }
constexpr BurstPattern RingA(std::array<uint16_t, 6> items) { return P(kRingA, 6, items); }
constexpr BurstPattern RingB(std::array<uint16_t, 6> items) { return P(kRingB, 6, items); }
constexpr std::array<uint16_t, 6> Six(uint16_t a) { return {a, a, a, a, a, a}; }
// The special outcome with its item; with a condition, the row's pattern
// `alt` while it holds.
constexpr BurstPattern Special(uint16_t item, BurstCond cond = BurstCond::kNone, uint8_t alt = 0) {
  // With kNone the `alt` is never used, since Holds then returns false.
  return {kOne, 1, {item}, true, cond, alt};
}

// Ranges are listed with rising ends, each starting just after the one before. The last has to end
// at 31 to cover every number Burst can draw.
struct Range {
  uint8_t last;  // the last random number of the range
  BurstPattern pattern;
};
// Spreads the ranges over a 32-entry lookup at compile time. The ends 0, 2 and 31 of kF0 give
// pattern 0 to number 0, pattern 1 to numbers 1 and 2, and pattern 2 to the other 29. Numbers
// beyond the last range would fall to pattern 0.
template <size_t N>
constexpr BurstRow Row(const Range (&ranges)[N]) {
  BurstRow row{};
  uint8_t r = 0;
  for (size_t i = 0; i < N; ++i) {
    row.patterns[i] = ranges[i].pattern;
    for (; r <= ranges[i].last && r < 32; ++r) row.choice[r] = uint8_t(i);
  }
  return row;
}

constexpr Range kF0[] = {{0, Two(0x600, 0x600)}, {2, RingA(Six(0x700))}, {31, Four(0x700)}};
constexpr Range kF1[] = {{1, Three(0x701)}, {31, Two(0x701, 0x701)}};
constexpr Range kF2[] = {{7, Four(0x702)}, {31, Three(0x702)}};
// Number 31 gives the special item 0xA03, unless the striker still has lives; then pattern 0, the
// ring of six, is thrown.
constexpr Range kF3[] = {{8, RingA({0x705, 0x703, 0x705, 0x703, 0x705, 0x703})},
                         {14, P(kOne, 1, {0x705})},
                         {30, Four(0x703, 0x703, 0x703, 0x705)},
                         {31, Special(0xA03, BurstCond::kStrikerHasLives, 0)}};
constexpr Range kF4[] = {{3, RingA(Six(0x704))}, {29, Four(0x704)}, {31, Special(0xA06, BurstCond::kPoolAEmpty, 0)}};
constexpr Range kT0[] = {{1, RingB(Six(0x900))}, {4, Four(0x900)}, {31, Three(0x900)}};
constexpr Range kT1[] = {{3, Four(0x901)}, {29, Three(0x901)}, {31, Special(0xA00, BurstCond::kPoolAEmpty, 0)}};
constexpr Range kT2[] = {{0, RingB({0x902, 0x901, 0x902, 0x901, 0x902, 0x901})},
                         {2, Four(0x902, 0x902, 0x901, 0x902)},
                         {24, Four(0x902)},
                         {27, Four(0x900, 0x904, 0x900, 0x904)},
                         {30, Four(0x901, 0x901, 0x901, 0x904)},
                         {31, Special(0xA02)}};
constexpr Range kT3[] = {{10, RingB({0x904, 0x905, 0x903, 0x904, 0x905, 0x904})},
                         {30, RingB({0x904, 0x905, 0x903, 0x905, 0x905, 0x903})},
                         {31, Special(0xA04)}};

// Item fields.
constexpr uint32_t kGround = kW176, kGrace = kW178, kStriker = kW180;
// Variants of types 6 to 10 in order. An item code has the type in its high byte and the variant
// in its low one, so 0x706 is the last code of type 7. A larger count needs matching entries in
// that type's animation table.
constexpr uint32_t kItemCounts[5] = {5, 7, 4, 6, 7};

uint32_t A5() { return BirchA5(); }
uint32_t Type(uint32_t o) { return rd8(o + kType); }
// Types 7, 8 and 9 keep the grace count as a word, types 6 and 10 as a byte. Setting, reading and
// counting it all have to use the same width.
bool WordGrace(uint32_t o) { return Type(o) == 7 || Type(o) == 8 || Type(o) == 9; }
uint32_t Grace(uint32_t o) { return WordGrace(o) ? rd16(o + kGrace) : rd8(o + kGrace); }

uint32_t Variant(uint32_t o) { return rd8(o + kVariant); }
// An item's variant names an entry of its type's tables.
bool Known(uint32_t o) { return Type(o) >= 6 && Type(o) <= 10 && Variant(o) < kItemCounts[Type(o) - 6]; }

// Needs a record that passed Known, because type and variant index the tables unchecked.
void SelectItem(uint32_t o) { Select(o, birch_pool_c_anims().items[Type(o) - 6], Variant(o)); }

void FreeItem(uint32_t o) {
  wr8(o + kReaction, 0);
  wr8(o + kInReaction, 0);
  Free(o);
}

// Draws on odd ticks only, which makes the item flicker.
void Blink(uint32_t o) {
  if (OddTick()) DrawList2(o);
}

// Clears the low five attribute bits and keeps the top three.
void Flash(uint32_t o) { wr8(o + kAttribute, rd8(o + kAttribute) & 0xE0); }

// Puts the item back in cpu.a0 afterwards, as `r` may leave another address there.
void Spawn(uint32_t o, Routine r) {
  cpu.a0 = o;
  r();
  cpu.a0 = o;
}

// ---- The burst ----------------------------------------------------------------------------------

bool Holds(uint32_t o, BurstCond c) {
  switch (c) {
    case BurstCond::kNone: return false;
    case BurstCond::kStrikerHasLives:
      // Contact stores kStriker for type 6 only, so this condition belongs in the rows of that
      // type.
      return rd8(BirchHandleAddr(rd16(o + kStriker)) + kPlLives) != 0;
    case BurstCond::kPoolAEmpty: return rd8(A5() + kPools[0].count) == 16;
  }
  return false;
}

// Throws out the contents of a large item. Rows 0 to 4 of the table are the variants of type 6 and
// rows 5 to 8 those of type 8, so type 8 variant 2 uses row 7. Other types and variants throw
// nothing.
void Burst(uint32_t o) {
  const uint32_t type = Type(o), variant = Variant(o);
  const uint32_t row_index = type == 6 ? variant : 5 + variant;
  if ((type != 6 && type != 8) || variant >= (type == 6 ? 5u : 4u)) return;
  const BurstRow& row = BirchBurstChoiceTable[row_index];
  const BurstPattern* p = &row.patterns[row.choice[Random() & 31]];
  // The replacement is made once; the other pattern's own condition is not tested.
  if (Holds(o, p->cond)) p = &row.patterns[p->alt];
  cpu.a0 = o;
  if (p->special) {
    birch_spawn_sparkle();
    birch_sound(65);
  } else {
    birch_spawn_pair();
  }
  for (uint32_t i = 0; i < p->count; ++i) {
    // The registers are loaded again on each pass, since the spawn uses cpu.d0 for its result and
    // may change others.
    cpu.a0 = o;
    cpu.d1 = p->items[i];
    cpu.d2 = uint32_t(p->speeds[i].vx);
    cpu.d3 = uint32_t(p->speeds[i].vz);
    birch_spawn_thrown();
    // A result of 0 ends the burst and drops the rest of the pattern.
    if (cpu.d0 == 0) break;
  }
  cpu.a0 = o;
}

// ---- Routines -----------------------------------------------------------------------------------

void Start(uint32_t o) {
  // Frees an item with an unknown type or variant before either is used as a table index.
  if (!Known(o)) return FreeItem(o);
  wr8(o + kRoutine, 2);
  // 259 is 0x0103, so one write sets two neighbouring bytes to 3 and 1. Ground changes the status
  // to 1 once the grace count runs out.
  wr16(o + kStatus, 259);
  ResetHits(o);
  wr8(o + kFacing, 0);
  if (WordGrace(o)) wr16(o + kGrace, 20);
  else wr8(o + kGrace, Type(o) == 10 ? 30 : 20);
  if (Type(o) == 10) {
    wr8(o + kCarrier, 0);
    const uint32_t a5 = A5();
    if (Variant(o) == 0) wr8(a5 + kClearFlag, 0);
    if (Variant(o) == 6) wr8(a5 + kClearFlag2, 0);
    if (Variant(o) == 5) {
      // The ride object comes only while few enemies and mounts are about.
      birch_enemy_count_over();
      // Both calls report success with 0 in cpu.d0: first that the enemy count is not over its
      // limit, then that a record was found, with its address in cpu.a1.
      bool room = cpu.d0 == 0;
      if (room) {
        birch_obj_alloc_aux();
        room = cpu.d0 == 0;
      }
      if (!room) {
        // Without room the item turns into variant 0. This comes before SelectItem, so it also
        // looks like one.
        wr8(o + kVariant, 0);
      } else {
        const uint32_t r = cpu.a1;
        wr8(r + kStatus, 3);
        wr8(r + kType, 0);
        wr8(r + kDirection, 1);
        wr8(r + kFacing, 0);
        wr8(r + kVariant, 0);
        // Starts 72 to the left of the camera: with the camera at 500, the ride object's X is 428.
        wr16(r + kXi, rd16(a5 + kCameraX) - 72);
        wr16(r + kZi, 56);
        wr32(r + kY, 0);
        wr16(o + kLink, BirchHandleOf(r));
      }
    }
  }
  SelectItem(o);
  cpu.a0 = o;
  birch_bg_collide();
  DrawList2(o);
}

void Take(uint32_t o) {
  cpu.a0 = o;
  birch_item_effect();
  cpu.a0 = o;
}

// The contact step: true when the frame ends there.
bool Contact(uint32_t o) {
  if (rd8(o + kHitTaken) == 0) return false;
  // The hit is used up here, so one contact is handled once.
  wr8(o + kHitTaken, 0);
  const uint32_t type = Type(o);
  const bool struck = rd8(o + kHitKind) != 0;
  if (type == 6 || type == 8) {
    // Routine 6 is FreeItem in the dispatch lists, so a taken item is released on its next run. A
    // struck one has this replaced by 4 further down.
    wr8(o + kRoutine, 6);
    if (!struck) {
      birch_sound(type == 6 ? 88 : 87);
      Take(o);
      return true;
    }
    birch_sound(85);
    wr8(o + kStatus, 3);
    cpu.a0 = o;
    cpu.d1 = 1;
    cpu.d2 = 0;
    cpu.d3 = type == 6 ? 16 : 18;
    birch_spawn_spark();
    wr8(o + kRoutine, 4);
    if (type == 6) {
      // The striker is kept because the burst comes many frames later and may ask about that
      // player's lives.
      wr16(o + kStriker, rd16(o + kPartner));
      wr8(o + kSubroutine, 0);
      wr8(o + kTimer, 2);
      return true;
    }
    // A wait of 20 to 27 frames before the burst. Type 6 gets the same wait in Struck, after its
    // 2-frame flash.
    wr16(o + kGround, 20 + (Random() & 7));
    SelectItem(o);
    DrawList2(o);
    return true;
  }
  wr8(o + kReaction, 0);
  wr8(o + kInReaction, 0);
  // Small and special items cannot be broken: the hit is dropped and the frame goes on as usual.
  if (struck) return false;
  if (type == 7 || type == 9) {
    wr8(o + kRoutine, 6);
    birch_sound(type == 7 ? 88 : 87);
    Take(o);
    return true;
  }
  Take(o);
  const uint32_t v = Variant(o);
  // These variants stay on for 30 frames in Quake; variants 1, 2 and 5 are released on the next
  // run.
  if (v == 0 || v == 3 || v == 4 || v == 6) {
    wr8(o + kTimer, 30);
    wr8(o + kRoutine, 4);
    birch_sound(65);
    wr8(o + kStatus, 3);
    if (v == 0) wr8(A5() + kClearFlag, 1);
    if (v == 6) wr8(A5() + kClearFlag2, 1);
  } else {
    wr8(o + kRoutine, 6);
    birch_sound(86);
  }
  return true;
}

void Ground(uint32_t o) {
  if (Contact(o)) return;
  const uint32_t type = Type(o);
  // The test for 0 keeps a finished count from being run down again.
  if (Grace(o) != 0) {
    const bool out = WordGrace(o) ? CountDown16(o + kGrace) : CountDown8(o + kGrace);
    if (out) wr8(o + kStatus, 1);
  }
  // A thrown item glides on while kWork47 lasts: a count of 10 moves it for ten frames, with a
  // background check after each move. Type 8 never glides.
  if (type != 8 && rd8(o + kSubvariant) != 0 && rd8(o + kWork47) != 0) {
    wr8(o + kWork47, rd8(o + kWork47) - 1);
    wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
    cpu.a0 = o;
    birch_bg_collide();
  }
  const bool treasure = type == 8 || type == 9;
  // Treasure lies for 600 frames after landing and blinks for 90. The other types go through 10
  // frames, a 2-frame flash and 588 more, also 600 in all, before the same 90 of blinking.
  // Changing one wait would bring the two courses out of step.
  switch (rd8(o + kSubroutine)) {
    case 0:
      cpu.a0 = o;
      birch_obj_move_fall();
      if (cpu.d0 == 0) {
        wr8(o + kSubroutine, 2);
        if (treasure) wr16(o + kGround, 600);
        else wr8(o + kTimer, 10);
        Spawn(o, type == 7 || type == 9 ? birch_spawn_type13_moving : birch_spawn_pair);
      }
      Tick(o);
      return DrawList2(o);
    case 2:
      if (treasure ? CountDown16(o + kGround) : CountDown8(o + kTimer)) {
        wr8(o + kSubroutine, 4);
        if (treasure) wr16(o + kGround, 90);
        else wr8(o + kTimer, 2);
      }
      Tick(o);
      return DrawList2(o);
    case 4:
      if (treasure) {
        // Returns at once, so a freed record is neither ticked nor drawn.
        if (CountDown16(o + kGround)) return FreeItem(o);
        Tick(o);
        return Blink(o);
      }
      if (CountDown8(o + kTimer)) {
        wr8(o + kSubroutine, 6);
        wr16(o + kGround, 588);
        SelectItem(o);
      } else {
        Tick(o);
        Flash(o);
      }
      return DrawList2(o);
    case 6:
      if (CountDown16(o + kGround)) {
        wr8(o + kSubroutine, 8);
        wr16(o + kGround, 90);
      }
      Tick(o);
      return DrawList2(o);
    case 8:
      if (CountDown16(o + kGround)) return FreeItem(o);
      Tick(o);
      return Blink(o);
    default: return;
  }
}

// Routine 4 of the large items: struck, about to burst.
void Struck(uint32_t o) {
  // Contact sets the substate to 0 for type 6 only to get this flash; type 8 arrives with its wait
  // already running and skips it.
  if (Type(o) == 6 && rd8(o + kSubroutine) == 0) {
    if (CountDown8(o + kTimer)) {
      wr8(o + kSubroutine, 2);
      wr16(o + kGround, 20 + (Random() & 7));
      SelectItem(o);
    } else {
      Tick(o);
      Flash(o);
    }
    return DrawList2(o);
  }
  if (CountDown16(o + kGround)) {
    // The burst reads the item's type, variant and striker, so it must come before the record is
    // freed.
    Burst(o);
    return FreeItem(o);
  }
  Tick(o);
  Blink(o);
}

// Routine 4 of the special items: the quake after a take, not drawn.
void Quake(uint32_t o) {
  const uint32_t a5 = A5();
  if (CountDown8(o + kTimer)) {
    // The variant is read before the record is freed, because it decides which flag to drop.
    const uint32_t v = Variant(o);
    FreeItem(o);
    if (v == 0) wr8(a5 + kClearFlag, 0);
    if (v == 6) wr8(a5 + kClearFlag2, 0);
    return;
  }
  // While a shake is still pending the camera is left alone; otherwise the saved Y would be an
  // already shaken one.
  if (rd8(a5 + kScrollPending) != 0) return;
  wr8(a5 + kScrollPending, 1);
  wr16(a5 + kScrollPendingY, rd16(a5 + kCameraY));
  // Moves the camera's Y down by 2 or 3: 100 becomes 98 or 97, with 100 kept in kScrollPendingY.
  wr16(a5 + kCameraY, rd16(a5 + kCameraY) - 2 - (Random() & 1));
}

}  // namespace

const std::array<uint16_t, 30> BirchItemDropTable = {
    0x600, 0x700, 0x604, 0x704, 0x603, 0x705, 0x703, 0x601, 0x701, 0x706, 0x602, 0x702, 0x802, 0x902, 0x801,
    0x901, 0x800, 0x900, 0x803, 0x904, 0x905, 0x903, 0xA00, 0xA06, 0xA01, 0xA02, 0xA04, 0xA03, 0xA05, 0,
};

// The order is fixed by Burst: the five variants of type 6, then the four of type 8 from row 5 on.
const std::array<BurstRow, 9> BirchBurstChoiceTable = {
    Row(kF0), Row(kF1), Row(kF2), Row(kF3), Row(kF4), Row(kT0), Row(kT1), Row(kT2), Row(kT3),
};

// The table's last entry is 0 as well, so index 29 and any index past the end give the same
// result. Index 2 gives 0x604, type 6 variant 4.
uint32_t birch_item_drop_code(uint32_t index) { return index < BirchItemDropTable.size() ? BirchItemDropTable[index] : 0; }

void birch_pc_food_large() { Dispatch(Start, Ground, Struck, FreeItem); }
// No handler is given for routine 4, because Contact sends small items straight to routine 6.
void birch_pc_food_small() { Dispatch(Start, Ground, nullptr, FreeItem); }
void birch_pc_treasure_large() { Dispatch(Start, Ground, Struck, FreeItem); }
void birch_pc_treasure_small() { Dispatch(Start, Ground, nullptr, FreeItem); }
void birch_pc_special_item() { Dispatch(Start, Ground, Quake, FreeItem); }

void birch_pool_c_items_register(std::array<Routine, 115>& table) {
  // Pool C's types begin at entry 48, so type 6 sits at 54. Types not listed here, such as 18 to
  // 22 and 25, keep whatever the table already holds.
  constexpr uint32_t kC = 48;
  table[kC + 5] = birch_pc_floor_barrier;
  table[kC + 6] = birch_pc_food_large;
  table[kC + 7] = birch_pc_food_small;
  table[kC + 8] = birch_pc_treasure_large;
  table[kC + 9] = birch_pc_treasure_small;
  table[kC + 10] = birch_pc_special_item;
  table[kC + 11] = birch_pc_container;
  table[kC + 12] = birch_pc_enemy_marker;
  table[kC + 13] = birch_pc_dust;
  table[kC + 14] = birch_pc_sparkle;
  table[kC + 15] = birch_pc_score_popup;
  table[kC + 16] = birch_pc_levelup_caption;
  table[kC + 17] = birch_pc_player_marker;
  table[kC + 23] = birch_pc_mount_marker;
  table[kC + 24] = birch_pc_fragment;
  table[kC + 26] = birch_pc_afterimage;
  table[kC + 27] = birch_pc_blink_flash;
  table[kC + 28] = birch_pc_blast_column;
  table[kC + 29] = birch_pc_enemy_aura;
}
