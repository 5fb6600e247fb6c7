// ILEX's enemy dispatcher: the walk over the 40 records, the type table,
// the dying and release steps every type shares, and the two hit tests
// (the player's shots against one enemy, the player's body against them
// all).
#include "titles/ilex/enemies/enemies.h"

#include <initializer_list>

#include "shell/menus/play_stats.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexenemy;

namespace {

using D = IlexDeath;
constexpr uint8_t kQ = kReleaseQuota, kB = kReleaseBig, kG = kReleaseGuardian;
// Type 13's kill sounds are a chain of codes of their own.
constexpr uint8_t kChainOf13 = 0xFF;
// Entries lie 4 bytes apart, so EndFrame(3) is kEndFrames + 12.
constexpr uint16_t EndFrame(uint32_t k) { return uint16_t(ilexrom::kEndFrames + 4 * k); }

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

// Code 0 is a silent death. 0xFF is no sound code itself but a marker for a chain: 63, then
// ilex_sound_7_8, then 50 while the ending step is non-zero and 28 otherwise.
void KillSound(uint8_t code) {
  if (code == 0) return;
  if (code != kChainOf13) {
    ilex_sound_code(code);
    return;
  }
  ilex_sound_code(63);
  ilex_sound_7_8();
  ilex_sound_code(ilex_rd8(kEndingStep) != 0 ? 50 : 28);
}

void Animate(D death, uint32_t handle) {
  switch (death) {
    case D::kBySide: ExplodeBySide(handle); break;
    case D::kCentred: ExplodeCentred(handle); break;
    case D::kTwoStage: ExplodeTwoStage(handle); break;
    case D::kLarge: ExplodeLarge(handle); break;
    // A row with no animation of its own, such as type 14, goes straight to step 2, so its next
    // call is already the hold or the exit.
    default:
      Set(handle, kStep, 2);
      Set(handle, kSub, 0);
      break;
  }
}

}  // namespace

namespace ilexenemy {

// Indexed by the record's type byte, so the order of the rows is fixed. Row 15 has no routine and
// only keeps the later indices in place; 16 and 17 share one.
const IlexEnemyType kIlexEnemyTypes[kTypes] = {
    {ilex_enemy_type_0, 0, D::kOwn, 0, 0, kQ | kReleaseLinked},
    {ilex_enemy_type_1, 20, D::kBySide, 0, 0, kQ},
    {ilex_enemy_type_2, 20, D::kBySide, 0, 0, kQ},
    {ilex_enemy_type_3, 27, D::kCentred, 0, 0, kQ},
    {ilex_enemy_type_4, 20, D::kBySide, 0, 0, kQ},
    {ilex_enemy_type_5, 27, D::kCentred, 63, EndFrame(3), kQ | kB},
    {ilex_enemy_type_6, 15, D::kTwoStage, 63, EndFrame(7), kQ | kB | kG},
    {ilex_enemy_type_7, 20, D::kBySide, 63, EndFrame(6), kQ},
    {ilex_enemy_type_8, 15, D::kTwoStage, 63, EndFrame(6), kQ | kB | kG | kReleaseNotStage5},
    {ilex_enemy_type_9, 20, D::kBySide, 0, 0, kQ},
    {ilex_enemy_type_10, 27, D::kCentred, 112, EndFrame(4), kQ},
    {ilex_enemy_type_11, 27, D::kBySide, 0, 0, kQ},
    // The segmented guardian dies and leaves by its own steps.
    {ilex_enemy_type_12, 15, D::kOwn, 63, EndFrame(5), kReleaseOwn},
    // The last guardian's end frame is the one after while the ending runs.
    {ilex_enemy_type_13, kChainOf13, D::kLarge, 63, EndFrame(11), kQ | kG | kReleaseTarget},
    {ilex_enemy_type_14, 0, D::kNone, 0, 0, 0},
    {nullptr, 0, D::kNone, 0, 0, 0},
    {ilex_enemy_type_16, 27, D::kCentred, 0, 0, 0},
    {ilex_enemy_type_16, 27, D::kCentred, 0, 0, 0},
    {ilex_enemy_type_18, 27, D::kCentred, 63, EndFrame(2), 0},
};

}  // namespace ilexenemy

void EnemyDispatch() {
  SelectRomBank(4);
  for (uint32_t n = kSlots; n >= 1; --n) {
    const uint32_t h = SlotHandle(n);
    if (Get(h, kActive) == 0) continue;
    ilex_wr8(ilexmap::kLoopSlot, n);
    const uint8_t frame = ilex_rd8(ilexmap::kFrameCount + 1);
    // Each slot gets its visibility test on one frame in four, spread over the slots: on frame 6
    // it is the turn of slots 2, 6, 10 and so on. kVisible can therefore be a few frames old.
    if (((n + frame) & 3) == 0) ilex_obj_test_visible(h);
    const uint8_t type = Get(h, kType);
    if (type < kTypes && kIlexEnemyTypes[type].routine != nullptr) kIlexEnemyTypes[type].routine(h);
    // The two tests take turns, so a shot is checked against an enemy on even frames only.
    if ((frame & 1) != 0) ilex_type13_shield_test(h);
    else ilex_enemy_shot_test(h);
  }
}

void ilex_enemy_dying(uint32_t handle) {
  const uint8_t type = Get(handle, kType);
  // Types 0 and 12 are kOwn: for them this call does nothing, and their routines have to run the
  // dying steps themselves.
  if (type >= kTypes || kIlexEnemyTypes[type].death == D::kOwn) return;
  ilex_enemy_dying_as(handle, kIlexEnemyTypes[type]);
}

void ilex_enemy_dying_as(uint32_t handle, const IlexEnemyType& row) {
  switch (Get(handle, kStep)) {
    case 0:
      KillSound(row.kill_sound);
      Set(handle, kHold, row.hold);
      Set(handle, kStep, 1);
      Set(handle, kSub, 0);
      break;
    case 1: Animate(row.death, handle); break;
    default: {
      const uint8_t hold = Get(handle, kHold);
      // A hold of 63 shows the end frame on 63 calls. The call that finds 1 shows it for the last
      // time and goes on to state 3 at once; a row without a hold gets there on its first call
      // here.
      if (row.hold != 0 && hold != 0) {
        Set(handle, kKind, 2);
        const bool ending = Get(handle, kType) == 13 && ilex_rd8(kEndingStep) != 0;
        ilex_anim_show(handle, ending ? EndFrame(12) : row.end_frame);
        Set(handle, kHold, hold - 1u);
        if (hold != 1) break;
      }
      ilex_enter_state(handle, 3);
      break;
    }
  }
}

uint32_t ilex_enemy_carried(uint32_t handle) {
  // A carrier that has let its object go keeps a handle of 0: nothing is
  // carried (a write through it would land in the ROM data); nor does a
  // handle whose record lies outside the work RAM name anything.
  const uint32_t linked = ilex_rd16(R(handle) + kLinked);
  // A handle points 16 bytes into its record. The lower bound has to be tested first, because
  // linked - 16 is unsigned and would wrap for a handle of 0.
  return linked >= 16 && linked - 16 + kRecordBytes <= kIlexWindow ? linked : 0;
}

void ilex_enemy_free_slot(uint32_t handle) {
  // With kActive at 0 EnemyDispatch passes the slot over until it is filled again.
  for (uint32_t field : {kActive, kVisible, kState, kStep, kSub}) Set(handle, field, 0);
  ilex_pool_push_enemy(handle);
}

void ilex_enemy_release(uint32_t handle) {
  const uint8_t type = Get(handle, kType);
  // A type outside the table has no counters to settle but still gives its slot back.
  const uint8_t release = type < kTypes ? kIlexEnemyTypes[type].release : 0;
  if ((release & kReleaseOwn) == 0) ilex_enemy_release_as(handle, release);
}

void ilex_enemy_release_as(uint32_t handle, uint8_t release) {
  const uint8_t type = Get(handle, kType);
  if ((release & kReleaseLinked) != 0) {
    const uint32_t linked = ilex_enemy_carried(handle);
    if (linked != 0) {
      // The carried object is not freed here; it is put at the start of state 3 and left to its
      // own routine.
      ilex_wr8(linked - 16 + kState, 3);
      ilex_wr8(linked - 16 + kStep, 0);
    }
  }
  if ((release & kReleaseQuota) != 0 && type <= 13) {
    ilex_wr8(kTypeQuota + type, ilex_rd8(kTypeQuota + type) + 1u);
  }
  if ((release & kReleaseBig) != 0) ilex_wr8(kBigAlive, ilex_rd8(kBigAlive) - 1u);
  // Type 8 carries kReleaseNotStage5, so on stage 5 its release does not count as a guardian
  // beaten.
  if ((release & kReleaseGuardian) != 0 &&
      ((release & kReleaseNotStage5) == 0 || ilex_rd8(ilexmap::kStage) != 5)) {
    CountGuardianBeaten();
  }
  if ((release & kReleaseTarget) != 0) ilex_wr8(ilexplayer::kFaceTarget, 0);
  ilex_enemy_free_slot(handle);
}

void ilex_enemy_shot_test(uint32_t handle) {
  if (!ilex_live(handle)) return;
  // The shot keeps one bit per enemy slot, from byte 0x20 after its handle, and kLoopSlot must
  // hold this enemy's slot. The low three bits of k are reversed to index the mask table: slot 12
  // gives k = 11, byte 0x21 and mask index 6.
  const uint32_t k = uint32_t(ilex_rd8(ilexmap::kLoopSlot) - 1u) & 0xFF;
  const uint8_t slot_mask = ilex_rd8(ilexrom::kBitMasks + (((k >> 2) & 1) | (k & 2) | ((k & 1) << 2)));
  const uint32_t slot_byte = (k >> 3) + 0x20;
  const uint8_t weapon = ilex_rd8(ilexmap::kWeaponNow);
  const uint8_t type = Get(handle, kType);
  const uint32_t box = ilex_rd16(ilexrom::kShotBoxes + 2u * weapon) + 8u * type;
  const uint8_t weapon_mask = ilex_rd8(ilexrom::kBitMasks + weapon);
  for (uint32_t n = 0; n < ilexplayer::kShots; ++n) {
    const uint32_t s = ilexplayer::ShotHandle(n);
    if (!ilex_live(s) || (ilex_rd8(s + slot_byte) & slot_mask) == 0) continue;
    if (!ilex_box_axis(box, ilex_rd16(R(handle) + kX), ilex_rd16(R(s) + kX))) continue;
    if (!ilex_box_axis(box + 4, ilex_rd16(R(handle) + kY), ilex_rd16(R(s) + kY))) continue;
    // A weapon that cannot hurt this type, or an enemy with the top bit of kActive set, costs no
    // points, but the shot is still stopped or marked below.
    if ((ilex_rd8(ilexrom::kWeaponMasks + type) & weapon_mask) != 0 && Get(handle, kActive) < 0x80) {
      const uint8_t offset = ilex_rd8(ilexrom::kHitPointOffsets + type);
      if (offset == 0) {
        EnemyKilled(handle);
      } else {
        Set(handle, kVariant, 1);
        const uint8_t points = ilex_rd8(handle + offset);
        // The double damage needs 2 points to take, so 5 points go 3, 1, 0 and the last hit takes
        // just 1. That lets the kill test be a plain comparison with what was taken.
        const uint8_t taken = IsUnlockableOn(4) && points >= 2 ? 2 : 1;
        ilex_wr8(handle + offset, points - taken);
        if (points == taken) EnemyKilled(handle);
      }
    }
    // A stopping weapon's shot ends here, its step chosen by the enemy's condition after the
    // damage: 0 when it is in state 2, 1 when its top bit is set, 3 otherwise.
    if (ilex_rd8(ilexrom::kStopFlags + weapon) != 0) {
      Set(s, kSub, 0);
      Set(s, kActive, Get(s, kActive) * 2u);
      Set(s, kState, 2);
      Set(s, kStep, Get(handle, kState) == 2 ? 0 : (Get(handle, kActive) & 0x80) != 0 ? 1 : 3);
    } else {
      // A shot that flies on loses its bit for this slot, so it does not hit the same enemy again
      // on the next test.
      ilex_wr8(s + slot_byte, ilex_rd8(s + slot_byte) & ~slot_mask);
    }
  }
}

void ilex_enemy_contact_test() {
  namespace pl = ilexplayer;
  if (ilex_rd8(pl::kBlinkTimer) != 0 || (ilex_rd8(pl::kRecord + pl::kActive) & 1) == 0) return;
  const uint16_t px = ilex_rd16(pl::kRecord + pl::kX), py = ilex_rd16(pl::kRecord + pl::kY);
  const uint32_t crouched = ilex_rd8(pl::kRecord + pl::kCrouching) != 0 ? ilexrom::kCrouchBoxes : 0;
  for (uint32_t n = 0; n < kSlots; ++n) {
    const uint32_t h = kFirstHandle + kRecordBytes * n;
    if (!ilex_live(h)) continue;
    // The box depends on the enemy's kind as well as its type: a table per kind, 8 bytes per type,
    // the x pair first and the y pair at + 4. Crouching moves the whole lookup on by a fixed
    // offset.
    const uint32_t box = ilex_rd16(ilexrom::kBodyBoxes + 2u * Get(h, kKind)) + crouched + 8u * Get(h, kType);
    if (!ilex_box_axis(box + 4, ilex_rd16(R(h) + kY), py)) continue;
    if (!ilex_box_axis(box, ilex_rd16(R(h) + kX), px)) continue;
    CountPlayerDamage();
    // Signed distance from player to enemy in 16 bits: enemy at 100 and player at 120 store -20 as
    // 0xFFEC.
    ilex_wr16(pl::kHitOffset, uint32_t(ilex_rd16(R(h) + kX) - px));
    // Doubling turns 1 into 2 and clears bit 0, which the test at the top requires, so no second
    // contact counts until the bit is set again. The return also limits a call to one hit, the
    // lowest slot first.
    ilex_wr8(pl::kRecord + pl::kActive, ilex_rd8(pl::kRecord + pl::kActive) * 2u);
    ilex_wr8(pl::kRecord + pl::kState, 3);
    ilex_wr8(pl::kRecord + pl::kStep, 0);
    ilex_wr8(pl::kRecord + pl::kSub, 0);
    return;
  }
}
