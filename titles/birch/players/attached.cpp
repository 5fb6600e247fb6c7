// The objects a player slot owns besides its record: the weapon, which
// follows the player every pass and shows the weapon of the current pose,
// and the effect object, either the special attack's ground effect or a
// level-up flash; the spawn helpers of the player states and the ride
// speeds of a mounted player.
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

namespace {

// Gives each of the three player slots one fixed weapon object and one fixed effect object, found
// from the player's type, so a start overwrites what was there instead of allocating. Weapon and
// player hold each other's handles, and the weapon copies its owner's place every pass, while an
// effect keeps the place it was started at. The run routines go by kRoutine: 0 sets up, 2 works,
// and an unknown value frees the object. Arguments travel in the cpu registers, with a0 as the
// object or player. A flash borrows its owner's palettes and has to give them back.
constexpr uint32_t kOwner = 60;                          // the weapon's player
constexpr uint32_t kFxOwner = 64, kFxWeapon = 66;        // the effect's player and its weapon
constexpr uint32_t kSavedBody = 68, kSavedWeapon = 69;   // the flash's saved palette numbers
constexpr uint32_t kBaseZ = 88;

uint32_t A5() { return BirchA5(); }
uint32_t Slot(uint32_t p) { return rd8(p + kType) % 3; }
uint32_t WeaponOf(uint32_t p) { return A5() + kCharacterObjects + Slot(p) * kObjectBytes; }
uint32_t EffectOf(uint32_t p) { return A5() + kAttachedObjects + Slot(p) * kObjectBytes; }

void CopyPlace(uint32_t to, uint32_t from) {
  for (uint32_t at : {kXi, kYi, kZi}) wr16(to + at, rd16(from + at));
}

void FreeAttached(uint32_t o, bool effect) {
  // Three words clear only the first six bytes; the handles and saved palettes further on stay
  // until they are next written.
  for (uint32_t at : {0u, 2u, 4u}) wr16(o + at, 0);
  if (effect) {
    wr8(o + kReaction, 0);
    wr8(o + kInReaction, 0);
  }
}

// A level-up flash that has blanked its owner's palettes gives them back
// before another start replaces it, so that no player stays in palette 0.
void RestoreFlashPalettes(uint32_t e) {
  // Reads the old type and owner handle, so it has to run before a start replaces them. A palette
  // is written back only if it is 0 now and the saved one is not, which keeps a number set by
  // other code since.
  if (rd8(e + kStatus) == 0 || rd8(e + kType) != 1) return;
  const uint32_t owner = BirchHandleAddr(rd16(e + kFxOwner));
  if (rd8(owner + pl::kBodyPalette) == 0 && rd8(e + kSavedBody) != 0)
    wr8(owner + pl::kBodyPalette, rd8(e + kSavedBody));
  if (rd8(owner + pl::kPalette2) == 0 && rd8(e + kSavedWeapon) != 0)
    wr8(owner + pl::kPalette2, rd8(e + kSavedWeapon));
}

void LoadFrame(uint32_t o, uint32_t set, uint32_t offset) {
  // A missing set or record leaves the object on the frame it already has.
  if (set == 0) return;
  const uint32_t frame = rd32(set + offset);
  if (frame == 0) return;
  cpu.a0 = o;
  cpu.a4 = frame;
  birch_anim_start();
}

void SetPalette(uint32_t o, uint32_t palette) {
  // The palette number is the low five bits of the attribute; the other bits are kept.
  wr16(o + kAttribute, (rd16(o + kAttribute) & ~0x1Fu) | (palette & 31));
}

// Runs one pass of a weapon, which has no motion of its own: place, facing, hit flag and frame are
// all read from the owner. An owner that is gone (handle 0 or status 0) takes the weapon with it.
void WeaponRun(uint32_t character) {
  const uint32_t w = cpu.a0, owner_handle = rd16(w + kOwner);
  const uint32_t owner = BirchHandleAddr(owner_handle);
  if (owner_handle == 0 || rd8(owner + kStatus) == 0) return FreeAttached(w, false);
  switch (rd8(w + kRoutine)) {
    case 0:
      // Setup runs on into the work below, so the weapon already has its place and frame in its
      // first pass. 257 is 0x0101: the status byte and the byte after it both become 1.
      wr8(w + kRoutine, 2);
      wr16(w + kStatus, 257);
      break;
    case 2: break;
    default: return FreeAttached(w, false);
  }
  for (uint32_t at : {kX, kY, kZ}) wr32(w + at, rd32(owner + at));
  wr8(w + kFacing, rd8(owner + kFacing));
  wr8(w + kHitGiven, rd8(owner + kHitGiven));
  const uint32_t frame = rd8(owner + kFrameB39), pose = rd8(owner + kAttackId);
  // 0xFF stands for "not chosen yet"; a branch that sets a palette here also skips the blink
  // below.
  uint32_t palette = 0xFF;
  if (rd8(owner + kCarrier) != 1) {
    // The set is a list of 32-bit addresses, so frame index 10 is read at byte 40.
    LoadFrame(w, rd32(owner + pl::kWeaponAnims), 4 * frame);
    if (pose == 34) palette = 23;
    if (character == 1 && pose == 35) palette = 11;
  } else if (rd8(owner + kInReaction) != 0) {
    // The third character's companion takes its own remap of the frames.
    const uint32_t offset = character == 2 ? (frame < 52 ? BirchCompanionRemap[frame] : 0)
                                           : (frame < 56 ? BirchWeaponReactPoseTable[frame] : 0);
    // The remap tables give byte offsets, so there is no factor of 4 here. An index past the end
    // of a table takes offset 0, the set's first record.
    LoadFrame(w, rd32(owner + pl::kWeaponAnims + 8), offset);
    palette = rd8(owner + pl::kPalette2);
  } else {
    LoadFrame(w, rd32(owner + pl::kWeaponAnims + 4), 4 * frame);
  }
  if (palette == 0xFF) {
    // The weapon blinks with its owner.
    const bool blink = rd8(owner + kFlashTimer) != 0 && (rd8(A5() + kGameFrameCounter) & 3) == 0;
    // While the owner's flash timer runs, one pass in four shows palette 0: counter values 0, 4, 8
    // and so on.
    palette = blink ? 0 : rd8(owner + pl::kPalette2);
  }
  SetPalette(w, palette);
}

void EffectCommon(uint32_t e) {
  wr8(e + kRoutine, rd8(e + kRoutine) + 2);
  wr8(e + kAttackIdLast, 255);
  for (uint32_t at : {kAttackIdNew, kHitGiven, kInReaction, kExtraDraw, kDirection, kDamage, kImpact}) wr8(e + at, 0);
  // The start copied the player's height; this puts the effect on the ground even if the player
  // was in the air.
  wr32(e + kY, 0);
}

void LinkShow(uint32_t o) {
  cpu.a0 = o;
  birch_obj_link_display3();
}

void FlashAnim(uint32_t e, uint32_t table) {
  if (table == 0) return;
  cpu.a0 = e;
  cpu.a4 = table;
  cpu.d0 = rd8(e + kObjCharacter) % 3;
  birch_anim_select();
}

// Plays a flash whose frame tags do the work at the end of their frame: 1 saves and blanks the
// palette, 2 gives it back, and bit 7 ends the flash. The tag is read before the tick, which may
// move on to another frame.
void FlashPlay(uint32_t e, uint32_t owner, uint32_t palette_at, uint32_t saved_at) {
  const uint32_t tag = rd8(e + kFrameB38);
  const bool ends = FrameEnds(e);
  if ((tag & 0x80) && ends) return FreeAttached(e, true);
  if (tag == 1 && ends) {
    // Saved anew at every blanking, so a palette changed between two blinks is the one that comes
    // back.
    wr8(e + saved_at, rd8(owner + palette_at));
    wr8(owner + palette_at, 0);
  } else if (tag == 2 && ends) {
    wr8(owner + palette_at, rd8(e + saved_at));
  }
  if (rd32(e + kFrame) != 0) {
    cpu.a0 = e;
    birch_anim_tick();
  }
  LinkShow(e);
}

}  // namespace

}  // namespace birch::chr

using namespace birch;
using namespace birch::obj;
using namespace birch::chr;

void birch_weapon_c0() { WeaponRun(0); }
void birch_weapon_c1() { WeaponRun(1); }
void birch_weapon_c2() { WeaponRun(2); }
void birch_companion_c2_run() { WeaponRun(2); }

// Sets up the slot's weapon for the player in a0 and links the two by handle. Routine 0 makes the
// next WeaponRun do its setup.
void birch_player_attach_obj() {
  const uint32_t p = cpu.a0, w = WeaponOf(p);
  wr8(w + kStatus, 1);
  wr16(w + kRoutine, 0);
  wr16(w + kWork4, 0);
  wr8(w + kType, 0);
  wr8(w + kObjCharacter, rd8(p + kObjCharacter));
  CopyPlace(w, p);
  wr16(w + kOwner, BirchHandleOf(p));
  wr16(p + kWeapon, BirchHandleOf(w));
}

namespace {

void StartEffect(uint32_t e, uint32_t p, uint32_t type) {
  // Has to come first: the lines below overwrite the type by which a running flash is known.
  RestoreFlashPalettes(e);
  wr8(e + kStatus, 3);
  wr16(e + kRoutine, 0);
  wr16(e + kWork4, 0);
  wr8(e + kType, type);
  wr8(e + kObjCharacter, rd8(p + kObjCharacter));
  wr8(e + kFacing, rd8(p + kFacing));
  CopyPlace(e, p);
}

}  // namespace

void birch_player_attached_start() {
  const uint32_t p = cpu.a0, e = EffectOf(p);
  wr8(e + kVariant, cpu.d1);
  StartEffect(e, p, 0);
}

namespace {

// Variant 0 blinks the body palette, 1 the second palette, and 2 blanks both once.
void FlashVariant(uint32_t variant) {
  const uint32_t p = cpu.a0, e = EffectOf(p);
  wr8(e + kVariant, variant);
  cpu.a1 = e;
  birch_player_flash_start();
}

}  // namespace

void birch_player_attached_v0() { FlashVariant(0); }
void birch_player_attached_v1() { FlashVariant(1); }
void birch_player_attached_v2() { FlashVariant(2); }

void birch_player_flash_start() {
  const uint32_t p = cpu.a0, e = cpu.a1;
  StartEffect(e, p, 1);
  // The carrier state is noted at the start, so mounting or dismounting during the flash does not
  // change its delay or animation.
  wr8(e + kSubvariant, rd8(p + kCarrier));
  wr16(e + kFxOwner, BirchHandleOf(p));
  wr16(e + kFxWeapon, rd16(p + kWeapon));
}

void birch_special_fx() {
  const uint32_t e = cpu.a0;
  switch (rd8(e + kRoutine)) {
    case 0: {
      EffectCommon(e);
      wr16(e + kStatus, 257);
      // Characters 0 and 2 throw the effect behind them.
      if (rd8(e + kObjCharacter) != 1) wr8(e + kFacing, rd8(e + kFacing) ^ 0x20);
      // Keeps the starting depth, because the work passes put kZi one before or behind it.
      // Stepping kZi itself would let the effect drift.
      wr16(e + kBaseZ, rd16(e + kZi));
      if (BirchSpecialFxAnim != 0) {
        cpu.a0 = e;
        cpu.a4 = BirchSpecialFxAnim;
        birch_anim_restart();
      }
      return LinkShow(e);
    }
    case 2: {
      if (ActionEnds(e)) return FreeAttached(e, true);
      // Tagged frames are drawn in front of the player, the others behind.
      const int32_t tag = int8_t(uint8_t(rd8(e + kFrameB38)));
      // With a base of 100, tag 1 gives 101 and tag 0 gives 99. A tag with bit 7 set is negative
      // as a signed byte and also gives 99.
      wr16(e + kZi, rd16(e + kBaseZ) + (tag > 0 ? 1 : uint32_t(-1)));
      if (rd32(e + kFrame) != 0) {
        cpu.a0 = e;
        birch_anim_tick();
      }
      cpu.a0 = e;
      birch_bg_collide();
      return LinkShow(e);
    }
    case 4: return;
    default: return FreeAttached(e, true);
  }
}

// Runs a flash in two phases told apart by kSubroutine: 0 counts down a delay, 2 works on the
// owner's palettes. Variants 0 and 1 leave the second phase to FlashPlay, while variant 2 only
// counts passes.
void birch_levelup_flash() {
  const uint32_t e = cpu.a0, owner = BirchHandleAddr(rd16(e + kFxOwner));
  const uint32_t variant = rd8(e + kVariant), riding = rd8(e + kSubvariant) != 0;
  switch (rd8(e + kRoutine)) {
    case 0:
      EffectCommon(e);
      wr16(e + kZi, rd16(e + kZi) - 1);
      if (variant < 2) {
        wr16(e + kStatus, 259);
        wr8(e + kTimer, riding ? 8 : 22);
      } else {
        wr16(e + kStatus, 3);
        wr8(e + kTimer, riding ? 31 : 45);
      }
      return;
    case 2: break;
    case 4: return;
    default: return FreeAttached(e, true);
  }
  if (rd8(e + kSubroutine) == 0) {
    const uint32_t t = (rd8(e + kTimer) - 1) & 0xFF;
    wr8(e + kTimer, t);
    if (t != 0) return;
    wr8(e + kSubroutine, 2);
    if (variant < 2) {
      // Two entries per variant, on foot and riding: variant 1 riding reads entry 3.
      FlashAnim(e, BirchFlashAnimTable[2 * variant + (riding ? 1 : 0)]);
      return LinkShow(e);
    }
    wr8(e + kTimer, 4);
    // Both numbers are saved before the zeros go in; the blank lasts until the timer of 4 has run
    // down.
    wr8(e + kSavedBody, rd8(owner + pl::kBodyPalette));
    wr8(e + kSavedWeapon, rd8(owner + pl::kPalette2));
    wr8(owner + pl::kBodyPalette, 0);
    wr8(owner + pl::kPalette2, 0);
    return;
  }
  if (variant == 0) return FlashPlay(e, owner, pl::kBodyPalette, kSavedBody);
  if (variant == 1) return FlashPlay(e, owner, pl::kPalette2, kSavedWeapon);
  const uint32_t t = (rd8(e + kTimer) - 1) & 0xFF;
  wr8(e + kTimer, t);
  if (t != 0) return;
  wr8(owner + pl::kBodyPalette, rd8(e + kSavedBody));
  wr8(owner + pl::kPalette2, rd8(e + kSavedWeapon));
  FreeAttached(e, true);
}

void birch_player_sync_attached() {
  const uint32_t p = cpu.a0, r = BirchHandleAddr(rd16(p + kRideLink));
  const uint32_t row = rd8(r + kSubvariant);
  // A ride whose number equals the player's own character, or lies past the table, gets the full
  // speed below. Character 1 on ride 1 moves at 0x24000, on ride 0 at 0x20000.
  if (row != rd8(p + kObjCharacter) && row < 7) {
    wr32(p + kWalkSpeedX, uint32_t(BirchRideSpeedTable[row][0]));
    wr32(p + kWalkSpeedZ, uint32_t(BirchRideSpeedTable[row][1]));
    return;
  }
  wr32(p + kWalkSpeedX, 0x24000);
  wr32(p + kWalkSpeedZ, 0x10000);
}

namespace {

// A pool C object with status 3 and a type, a1; none when the pool is empty.
bool TakeC(uint32_t type) {
  // The caller's a0 is put back after the allocation, also on failure, so callers can still use it
  // as the player. The new object stays in a1.
  const uint32_t o = cpu.a0;
  birch_obj_alloc_c();
  cpu.a0 = o;
  if (cpu.d0 != 0) return false;
  wr8(cpu.a1 + kStatus, 3);
  wr8(cpu.a1 + kType, type);
  return true;
}

}  // namespace

void birch_spawn_type16_char() {
  const uint32_t p = cpu.a0;
  if (!TakeC(16)) return;
  CopyPlace(cpu.a1, p);
  wr8(cpu.a1 + kVariant, rd8(p + kObjCharacter));
  wr8(cpu.a1 + kSubvariant, rd8(p + kCarrier));
}

void birch_spawn_type17_linked() {
  if (!TakeC(17)) return;
  wr16(cpu.a1 + kWork58, BirchHandleOf(cpu.a0));
}

void birch_spawn_type21() {
  const uint32_t p = cpu.a0;
  if (!TakeC(21)) return;
  wr8(cpu.a1 + kVariant, 0);
  wr8(cpu.a1 + kSubvariant, 2);
  wr8(cpu.a1 + kFacing, rd8(p + kFacing));
  CopyPlace(cpu.a1, p);
}

void birch_spawn_type23_linked() {
  if (!TakeC(23)) return;
  wr16(cpu.a1 + kWork58, BirchHandleOf(cpu.a0));
}

void birch_spawn_type49_pair() {
  // Variant 1 is made first, so if the pool has room for just one, variant 0 is the one left out.
  for (uint32_t variant : {1u, 0u}) {
    if (!TakeC(49)) return;
    wr8(cpu.a1 + kVariant, variant);
    wr8(cpu.a1 + kSubvariant, rd8(A5() + kStage));
  }
}

const int32_t BirchRideSpeedTable[7][2] = {
    {0x20000, 0xE000}, {0x20000, 0xE000}, {0x20000, 0xE000}, {0x1C000, 0xE000},
    {0x24000, 0x10000}, {0x24000, 0x10000}, {0x24000, 0x10000},
};
