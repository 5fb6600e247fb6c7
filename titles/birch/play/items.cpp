// What a picked-up item does, by its type and variant: vitality or, at full
// vitality, points; points; an extra life; the counter raised and every
// enemy struck; a linked object handed over. Points are paid through the
// command queue and shown by a score popup. Beside them the small effect
// objects of pool C types 1, 2 and 4.
#include "titles/birch/birch.h"
#include "titles/birch/play/effect_anims.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

// An item's type and variant select a table entry, and the entry's effect picks the helper that
// acts on the taker. Helpers and library calls pass their arguments in the emulated registers of
// the shared cpu, so a0, a6, d0 and d1 must be loaded just before each call and read before the
// next one overwrites them. The effect objects are small state machines on their routine byte: 0
// sets up and moves on to 2, 2 animates until a timer or the animation ends, and 6 frees the
// object.
constexpr uint32_t kRoutine = 2, kY = 20, kLifeTimer = 46, kFlags = 38, kDuration = 56, kTaker = 110;

// One entry of the item table.
enum class Effect : uint8_t { kHeal, kPoints, kLifeAll, kLifeTaker, kCounter2, kCounter1, kHandOver };
struct ItemEntry {
  Effect effect;
  // Points are a byte offset in steps of 4, not a score; heal is added to vitality as it stands.
  uint8_t heal, points;
};
constexpr ItemEntry kType6[5] = {{Effect::kHeal, 56, 80}, {Effect::kHeal, 16, 24}, {Effect::kHeal, 12, 16},
                                 {Effect::kHeal, 32, 52}, {Effect::kHeal, 32, 52}};
constexpr ItemEntry kType7[7] = {{Effect::kHeal, 16, 24}, {Effect::kHeal, 10, 12}, {Effect::kHeal, 4, 0},
                                 {Effect::kHeal, 8, 8},   {Effect::kHeal, 10, 12}, {Effect::kHeal, 10, 12},
                                 {Effect::kHeal, 16, 24}};
constexpr ItemEntry kType8[4] = {{Effect::kPoints, 0, 84}, {Effect::kPoints, 0, 60}, {Effect::kPoints, 0, 96},
                                 {Effect::kPoints, 0, 72}};
constexpr ItemEntry kType9[6] = {{Effect::kPoints, 0, 28}, {Effect::kPoints, 0, 20}, {Effect::kPoints, 0, 40},
                                 {Effect::kPoints, 0, 32}, {Effect::kPoints, 0, 48}, {Effect::kPoints, 0, 12}};
constexpr ItemEntry kType10[7] = {{Effect::kPoints, 0, 96},   {Effect::kLifeAll, 0, 0},  {Effect::kLifeTaker, 0, 0},
                                  {Effect::kCounter2, 0, 0},  {Effect::kCounter1, 0, 0}, {Effect::kHandOver, 0, 0},
                                  {Effect::kPoints, 0, 96}};
struct ItemTable {
  const ItemEntry* entries;
  uint32_t count;
};
constexpr ItemTable kItemTable[5] = {{kType6, 5}, {kType7, 7}, {kType8, 4}, {kType9, 6}, {kType10, 7}};

void Popup(uint32_t item, uint32_t taker, uint32_t points) {
  cpu.a0 = item;
  cpu.a6 = taker;
  cpu.d1 = points;
  birch_spawn_score_popup();
}

void Heal(uint32_t taker, uint32_t amount) {
  cpu.a6 = taker;
  cpu.d0 = amount;
  birch_heal();
}

void ExtraLife(uint32_t player) {
  // At level 15 no level-up is flagged; the player's vitality is filled instead.
  if (rd8(player + kPlLevel) != 15) {
    wr8(player + kPlLevelUp, 1);
    wr8(player + kObjActive, 3);
  } else {
    Heal(player, kVitalityFull);
  }
}

void Counter(uint32_t item, uint32_t taker, uint8_t add) {
  uint8_t v = rd8(taker + kPlLives);
  // A counter already at 99 ends the whole effect here, so the enemies are not struck either.
  if (v == 0x99) return;
  // The counter is packed decimal, and abcd also adds the extend flag, so the flags are cleared
  // first. 0x09 plus 1 gives 0x10; 0x98 plus 2 carries and is held at 0x99.
  ccr_set(0);
  abcd(&add, &v);
  wr8(taker + kPlLives, cpu.flag_c != 0 ? 0x99 : v);
  cpu.a0 = taker;
  birch_hud_draw_counter();
  // The strike takes its striker from a0, which held the taker for the redraw.
  cpu.a0 = item;
  birch_pool_a_hit_all();
  // Done after the strike, this breaks the taker's run of defeats of one type.
  wr8(taker + kPlLastType, 0xFF);
  wr8(taker + kPlRun, 0);
}

void Free(uint32_t o) {
  wr8(o + kObjActive, 0);
  // This word includes the routine byte, so the slot is left in state 0.
  wr16(o + 2, 0);
  wr16(o + 4, 0);
  cpu.a0 = o;
  birch_obj_free_c();
}

bool LastFrameEnding(uint32_t o) { return (rd8(o + kFlags) & 0x80) != 0 && rd16(o + kDuration) == 1; }

void Draw(uint32_t o) {
  cpu.a0 = o;
  birch_obj_draw3();
}

}  // namespace

void birch_item_effect() {
  const uint32_t item = cpu.a0;
  const uint32_t taker = BirchHandleAddr(rd16(item + kTaker));
  // The comparison is signed: routines 6 to 127 refuse the item, while 128 and up count as
  // negative and pass.
  if (int8_t(rd8(taker + kRoutine)) >= 6) return;
  const uint32_t type = rd8(item + kObjType), variant = rd8(item + kObjVariant);
  // The type is checked first because type - 6 indexes the table. Type 8 has four entries, so its
  // variant 4 does nothing.
  if (type < 6 || type > 10 || variant >= kItemTable[type - 6].count) return;
  const ItemEntry& e = kItemTable[type - 6].entries[variant];
  switch (e.effect) {
    case Effect::kHeal:
      // Points are paid only at exactly full vitality. A taker just below it is healed up to the
      // cap, and the excess earns nothing.
      if (rd16(taker + kPlVitality) == kVitalityFull) Popup(item, taker, e.points);
      else Heal(taker, e.heal);
      break;
    case Effect::kPoints: Popup(item, taker, e.points); break;
    case Effect::kLifeAll:
      for (uint32_t n = 0; n < 3; ++n) {
        const uint32_t player = BirchA5() + kPlayers + n * kPlayerBytes;
        if (rd8(player) & 1) ExtraLife(player);
      }
      break;
    case Effect::kLifeTaker: ExtraLife(taker); break;
    case Effect::kCounter2: Counter(item, taker, 2); break;
    case Effect::kCounter1: Counter(item, taker, 1); break;
    case Effect::kHandOver: {
      // The linked object, not the item, receives the taker's character and handle.
      const uint32_t linked = BirchHandleAddr(rd16(item + kObjLinked));
      wr8(linked + kObjDirection, 0);
      wr8(linked + kObjVariant2, rd8(taker + kObjCharacter));
      wr16(linked + kObjLinked, BirchHandleOf(taker));
      break;
    }
  }
  cpu.a0 = item;
}

// a0 the item, a6 the taker, d1 the points (a byte offset into the score
// table).
void birch_spawn_score_popup() {
  const uint32_t item = cpu.a0, taker = cpu.a6, points = cpu.d1 & 0xFF;
  birch_obj_alloc_c();
  // A failed allocation loses only the popup; the points are still queued below.
  if (cpu.d0 == 0) {
    const uint32_t o = cpu.a1;
    wr16(o + kObjActive, 0x0103);
    wr8(o + kObjType, 15);
    // Offset 84 becomes popup variant 21.
    wr8(o + kObjVariant, points / 4);
    wr16(o + kObjX, rd16(taker + kObjX));
    wr16(o + kObjZ, rd16(taker + kObjZ) - 2);
    wr16(o + kObjHeight, 0);
    wr8(o + kObjFacing, 0);
  }
  // The high byte is 7 plus the item's byte 28, where the contact reaction stored the player's
  // slot. Slot 1 with offset 84 queues 0x0854.
  cpu.d0 = ((7 + rd8(item + 28)) << 8) + points;
  birch_cmd_queue_push();
  cpu.a0 = item;
}

// a6 the player, d0 the vitality to give.
void birch_heal() {
  const uint32_t player = cpu.a6;
  // The sum is formed in 32 bits, so it cannot wrap before the cap is applied.
  const uint32_t v = rd16(player + kPlVitality) + (cpu.d0 & 0xFFFF);
  wr16(player + kPlVitality, v < kVitalityFull ? v : kVitalityFull);
  wr16(player + kPlVitalityShown, rd16(player + kPlVitality));
  // The redraw needs the player in a0, so the caller's a0 is kept and put back.
  const uint32_t a0 = cpu.a0;
  cpu.a0 = player;
  birch_hud_draw_vitality();
  cpu.a0 = a0;
}

void birch_fx_type1() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0:
      wr8(o + kRoutine, 2);
      wr16(o + kObjActive, 0x0103);
      wr32(o + kY, 0);
      wr8(o + kLifeTimer, 120);
      wr8(o + kObjShadow, 0);
      cpu.a4 = BirchFlashRecord();
      birch_anim_start();
      Draw(o);
      break;
    case 2:
      // While effects are held the timer stands still and the object is drawn on every call.
      if (birch_sys.effects_hold != 0) {
        cpu.a0 = o;
        birch_anim_tick_chained();
        Draw(o);
        break;
      }
      // From 120, the object is freed on the 120th call without a hold; until then it flickers,
      // drawn on odd frames only.
      wr8(o + kLifeTimer, rd8(o + kLifeTimer) - 1);
      if (rd8(o + kLifeTimer) == 0) return Free(o);
      cpu.a0 = o;
      birch_anim_tick_chained();
      if (rd8(BirchA5() + kGameFrameCounter) & 1) Draw(o);
      break;
    case 6: Free(o); break;
    default: break;
  }
}

void birch_fx_type2() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0:
      wr8(o + kRoutine, 2);
      wr8(o + kObjActive, 3);
      wr8(o + kObjShadow, 0);
      wr16(o + kObjZ, rd16(o + kObjZ) - 1);
      // A variant past the table's takes the spark it wraps to.
      cpu.d0 = rd8(o + kObjVariant) % kBirchSparkKinds;
      cpu.a4 = BirchSparkAnimTable();
      birch_anim_select();
      Draw(o);
      break;
    case 2:
      // The test comes before the tick, so the call that finds the last frame ending frees the
      // object without drawing it.
      if (LastFrameEnding(o)) return Free(o);
      cpu.a0 = o;
      birch_anim_tick();
      Draw(o);
      break;
    case 6: Free(o); break;
    default: break;
  }
}

void birch_fx_type4() {
  const uint32_t o = cpu.a0;
  switch (rd8(o + kRoutine)) {
    case 0:
      wr8(o + kRoutine, 2);
      wr8(o + kObjActive, 3);
      wr8(o + kObjShadow, 0);
      cpu.d0 = rd8(o + kObjVariant) % kBirchBurstKinds;
      cpu.a4 = BirchBurstAnimTable();
      birch_anim_select_chained();
      Draw(o);
      birch_sound(64);
      break;
    case 2:
      cpu.a0 = o;
      birch_anim_tick_chained();
      Draw(o);
      // Unlike type 2, this tests after ticking and drawing, so the final frame is drawn before
      // the object is freed.
      if (LastFrameEnding(o)) Free(o);
      break;
    case 6: Free(o); break;
    default: break;
  }
}
