// The course's fixed pieces among the typed objects: the sliding gate that
// opens on the gate signal, the soldier hatch and the barracks gate that
// let soldiers out, the supply crate that refills the grenade stock, and
// the scenery pieces drawn from sprites. None has a hit test of its own.
#include "shell/title/title_settings.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/enemies/kinds.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/port/sound.h"

namespace {

using namespace kobj;

// The sliding gate's two chained patterns by phase: closed, half open, open.
constexpr uint8_t kGateClosed[40] = {9,    0x50, 0x02, 0xA0, 0x12, 0xA1, 0x22, 0xA2, 0x01, 0xA8, 0x11, 0xA9,
                                     0x21, 0xAA, 0x00, 0xB0, 0x10, 0xB1, 0x20, 0xB2, 9,    0x58, 0x52, 0xA0,
                                     0x42, 0xA1, 0x32, 0xA2, 0x51, 0xA8, 0x41, 0xA9, 0x31, 0xAA, 0x50, 0xB0,
                                     0x40, 0xB1, 0x30, 0xB2};
// Tile 0xFF pads both halves to nine sprites, as many as the closed gate has, so a change of
// picture overwrites every sprite of the one before.
constexpr uint8_t kGateHalf[40] = {9,    0x50, 0x02, 0xA4, 0x12, 0xA5, 0x01, 0xAC, 0x11, 0xAD, 0x00, 0xB4,
                                   0x10, 0xB5, 0x1F, 0xBD, 0x00, 0xFF, 0x00, 0xFF, 9,    0x58, 0x52, 0xA4,
                                   0x42, 0xA5, 0x51, 0xAC, 0x41, 0xAD, 0x50, 0xB4, 0x40, 0xB5, 0x4F, 0xBD,
                                   0x50, 0xFF, 0x50, 0xFF};
// Four drawn sprites and five of padding in each half, for the same reason as in kGateHalf.
constexpr uint8_t kGateOpen[40] = {9,    0x50, 0x02, 0xA3, 0x01, 0xAB, 0x00, 0xB3, 0x0F, 0xBB, 0x00, 0xFF,
                                   0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 9,    0x58, 0x52, 0xA3,
                                   0x51, 0xAB, 0x50, 0xB3, 0x5F, 0xBB, 0x50, 0xFF, 0x50, 0xFF, 0x50, 0xFF,
                                   0x50, 0xFF, 0x50, 0xFF};

// The crate's contents {grenades, stock limit} and pictures (one colour).
constexpr uint8_t kCrates[3][2] = {{1, 0x98}, {3, 0x96}, {5, 0x94}};
// The left tile, then the right one; 0xFF on the left means a crate one sprite wide.
constexpr uint8_t kCratePictures[3][2] = {{0xFF, 0x67}, {0x6E, 0x6F}, {0x7E, 0x7F}};

// Soldier kinds for the hatch, indexed by (frame / 32) % 4: two stretches of 32 frames for kind 6,
// then two for kind 9.
constexpr uint8_t kReleased[4] = {6, 6, 9, 9};

// The scenery pieces' two chained patterns.
constexpr uint8_t kScenery27[32] = {7,    0xA0, 0x03, 0x04, 0x13, 0x05, 0x02, 0x0C, 0x12, 0x0D, 0x01,
                                    0x1E, 0x11, 0x1F, 0x00, 0x16, 7,    0xA8, 0x33, 0x04, 0x23, 0x05,
                                    0x32, 0x0C, 0x22, 0x0D, 0x31, 0x1E, 0x21, 0x1F, 0x30, 0x16};
constexpr uint8_t kScenery26[32] = {7,    0xB0, 0x03, 0x0F, 0x13, 0x0F, 0x02, 0x17, 0x12, 0x17, 0x01,
                                    0x06, 0x11, 0x07, 0x00, 0x0E, 7,    0xB8, 0x33, 0x0F, 0x23, 0x0F,
                                    0x32, 0x17, 0x22, 0x17, 0x31, 0x06, 0x21, 0x07, 0x30, 0x0E};
// The halves may differ in length: 12 sprites take 26 bytes, and the second pattern of 8 sprites
// starts at byte 26.
constexpr uint8_t kScenery34[44] = {12,   0x68, 0x11, 0x43, 0x01, 0x44, 0x10, 0x45, 0x00, 0x4E, 0x15, 0x43,
                                    0x05, 0x44, 0x14, 0x45, 0x04, 0x4E, 0x1D, 0x43, 0x0D, 0x44, 0x1C, 0x45,
                                    0x0C, 0x4E, 8,    0x60, 0x41, 0x43, 0x51, 0x44, 0x40, 0x45, 0x50, 0x4E,
                                    0x45, 0x43, 0x55, 0x44, 0x44, 0x45, 0x54, 0x4E};
constexpr uint8_t kScenery37[20] = {4,    0x60, 0x11, 0x43, 0x21, 0x44, 0x10, 0x45, 0x20, 0x4E,
                                    4,    0x68, 0xE1, 0x43, 0xD1, 0x44, 0xE0, 0x45, 0xD0, 0x4E};

uint8_t Frame() { return arcade_byte(kram::kFrameCounter); }

// kauri_put_pattern returns the place where the next pattern starts, so the second one must follow
// the first without a gap. A pattern takes 2 + 2 x count bytes: with a count of 9 the second
// begins at byte 20.
void Chained(const uint8_t* first) {
  const KauriCurrentKeeper keep;
  kauri_put_pattern(kauri_put_pattern(first));
}

// A soldier let out at (x, y) by a hatch or a barracks gate into the first
// free of the first 0xE0F4 slots; false when none is free.
bool Release(uint8_t kind, uint8_t x, uint8_t y, uint8_t flag) {
  // n falls as the slot number rises, so slot k gets phase limit - k: with a limit of 5, slot 2
  // gets 3. A limit of 0 lets nobody out, and one above kSoldierCount is cut to the table's size.
  uint8_t n = arcade_byte(kwave::kLimit);
  const uint32_t slots = n < klist::kSoldierCount ? n : klist::kSoldierCount;
  for (uint32_t k = 0; k < slots; ++k, --n) {
    const KauriObject s{klist::kSoldiers + klist::kRecordBytes * k};
    if (s[kState] != kFree) continue;
    const KauriCurrentKeeper keep;
    s[kState] = kActive;
    // Angle 192 points down the screen and agrees with the velocity below: no x, and 0xFF00, which
    // is -256 or one whole unit of y a step.
    s[kDirection] = s[kFacing] = 192;
    s[kX] = s[kCandX] = x;
    s[kY] = s[kCandY] = y;
    s[kKind] = kind;
    s[ksoldier::kAction] = 0;
    s[kTimer] = 12;
    s[ksoldier::kUntested] = 24;
    s[ksoldier::kFlag] = flag;
    s[ksoldier::kPhase] = n;
    s.SetWord(kVx, 0);
    s.SetWord(kVy, 0xFF00);
    s[kSpeed] = 0;
    // Restarts the wait shared by hatch, barracks gate and door. Each of them needs the count at
    // 0, so a release by one holds back the others as well.
    arcade_byte(kwave::kCount) = arcade_byte(kwave::kInterval);
    // kauri_runner_choice takes no argument and works on the current object, so the new soldier
    // must be made current, with its fields already filled in.
    kauri_cur = s.at;
    kauri_runner_choice();
    return true;
  }
  // The caller then stays in its waiting phase and tries again when its turn next comes round.
  return false;
}

}  // namespace

void kauri_scenery_step() {
  if (kauri_scroll_or_remove()) return;
  switch (kauri_current()[kKind]) {
    case 26: Chained(kScenery26); break;
    case 27: Chained(kScenery27); break;
    case 34: Chained(kScenery34); break;
    default: Chained(kScenery37); break;
  }
}

// kSub runs 0 closed, 1 half open for 16 steps, 2 open for 80, 3 half open again for 64, then 0.
// The signal is cleared on being read, so one signal serves one gate step.
void kauri_gate_step() {
  const KauriObject o = kauri_current();
  if (arcade_byte(ksoldier::kGateSignal) != 0) {
    arcade_byte(ksoldier::kGateSignal) = 0;
    if (o[kSub] == 0) {
      o[kSub] = 1;
      o[kTimer] = 16;
    } else if (o[kSub] >= 2) {
      // A signal while the gate is open or closing sends it to phase 1 with a timer of 1. The
      // countdown below then ends in this same call, and the gate is fully open again for 80
      // steps. A signal in phase 1 changes nothing.
      o[kSub] = 1;
      o[kTimer] = 1;
    }
  }
  // The timer stands still on a step where kauri_scroll_or_remove returns true, as the test stops
  // there; the picture below is still put out.
  if (!kauri_scroll_or_remove() && o[kSub] != 0 && --o[kTimer] == 0) {
    if (o[kSub] >= 3) {
      o[kSub] = 0;
    } else {
      ++o[kSub];
      o[kTimer] = o[kSub] == 2 ? 80 : 64;
    }
  }
  const uint32_t phase = o[kSub] % 4;
  // Phases 1 and 3, opening and closing, share the half-open picture.
  Chained(phase == 0 ? kGateClosed : phase == 2 ? kGateOpen : kGateHalf);
}

// kSub 0 waits, 1 raises the lid through byte 22 for 32 steps, 2 lowers it again by the same 32.
// kXFraction serves as the high byte of y, so the cycle runs only while that byte is 0.
void kauri_hatch_step() {
  const KauriObject o = kauri_current();
  // Counted before the scroll test, so the step that ends early still counts this object.
  ++arcade_byte(ksoldier::kEnemyCount);
  if (kauri_scroll_or_remove()) return;
  if (o[kXFraction] == 0) {
    switch (o[kSub]) {
      case 0:
        // The slot number compared whole: a hatch in the first slot (8)
        // never meets its frame, as the game has it.
        if ((Frame() / 4) % 8 == o[kSlot] && arcade_byte(kwave::kCount) == 0 &&
            Release(kReleased[(Frame() / 32) % 4], o[kX], uint8_t(o[kY] + 4), o[23])) {
          // Reached only when Release found a slot; otherwise the lid stays shut.
          o[kSub] = 1;
          o[kTimer] = 32;
        }
        break;
      case 1:
        ++o[22];
        if (--o[kTimer] == 0) o[kSub] = 2;
        break;
      default:
        if (--o[22] == 0) o[kSub] = 0;
        break;
    }
  }
  const KauriCurrentKeeper keep;
  // Bit 0 of byte 23 selects the attribute; bit 8 of y is then put into its lowest bit, as y is
  // wider than the sprite's y byte.
  const uint8_t frame_attribute = (o[23] & 1) != 0 ? 0x90 : 0x98;
  const uint16_t y = uint16_t(o[kXFraction] << 8 | o[kY]);
  const uint16_t frame_y = uint16_t(y + 19);
  kauri_sprite_write(kauri_spr, 0x57, uint8_t(frame_attribute | (frame_y >> 8 & 1)), o[kX], uint8_t(frame_y));
  kauri_spr += 4;
  const uint8_t d = o[kSub] == 0 ? 0 : o[22];
  const uint16_t lid = uint16_t(y + d);
  const uint8_t high = uint8_t(lid >> 8 & 1);
  // The lid slides up and loses its sprites on the way. Below 10 both are shown, from 10 to 19
  // only tile 0x5E, from 20 on neither. The unused ones are hidden so that the last picture does
  // not stay.
  if (d < 10) {
    kauri_sprite_write(kauri_spr, 0x56, uint8_t(frame_attribute | high), o[kX], uint8_t(lid + 16));
    kauri_sprite_write(kauri_spr + 4, 0x5E, uint8_t(frame_attribute | high), o[kX], uint8_t(lid));
  } else if (d < 20) {
    kauri_sprite_write(kauri_spr, 0x5E, uint8_t(frame_attribute | high), o[kX], uint8_t(lid));
    kauri_sprite_hide(kauri_spr + 4);
  } else {
    kauri_sprite_hide(kauri_spr);
    kauri_sprite_hide(kauri_spr + 4);
  }
}

// Frees the crate when y reaches 0 or the player takes it. The contact test subtracts 17 and
// compares in 8 bits: differences of -16 to 16 become 223 to 255 and pass, while 17 gives 0 and
// -17 gives 222.
void kauri_crate_step() {
  const KauriObject o = kauri_current();
  if (kauri_scroll_or_remove()) return;
  // Contents numbers above 2 are treated as 2, which keeps both table reads in range.
  const uint32_t contents = o[kSub] < 3 ? o[kSub] : 2;
  if (o[kY] == 0) {
    o[kX] = 0;
    o[kState] = kFree;
  } else if (arcade_byte(kplayer::kState) == kActive && uint8_t(arcade_byte(kplayer::kX) - o[kX] - 17) >= 223 &&
             uint8_t(arcade_byte(kplayer::kY) - o[kY] - 17) >= 223) {
    kauri_sound(24);
    // The stock is in decimal digits, and each limit is 99 less the crate's grenades: 0x96 for 3.
    // A stock of 0x97 is at the limit and is set straight to 0x99, since 97 + 3 would need a third
    // digit.
    const uint8_t grenades = kCrates[contents][0], limit = kCrates[contents][1];
    uint8_t& stock = arcade_byte(kram::kGrenades);
    if (stock >= limit) {
      stock = 0x99;
      kauri_post_command(0x0B00);
    } else {
      // With the unlockable on, the stock goes to 99 at once, yet the command posted below still
      // names the crate's own number.
      stock = IsUnlockableOn(7) ? uint8_t(0x99) : uint8_t(bcd_add(stock, grenades));
      kauri_post_command(uint16_t(0x0B00 | grenades));
      kauri_post_command(0x0508);
    }
    o[kState] = kFree;
    // x is saved before it is cleared, because this last picture is drawn at the old place.
    const uint8_t x = o[kX];
    o[kX] = 0;
    const KauriCurrentKeeper keep;
    const uint8_t attribute = (Frame() & 8) != 0 ? 0xB0 : 0x80;
    kauri_sprite_write(kauri_spr, kCratePictures[contents][1], attribute, x, o[kY]);
    return;
  }
  const uint8_t attribute = (Frame() & 8) != 0 ? 0xB0 : 0x80;
  kauri_sprite_write(kauri_spr, kCratePictures[contents][1], attribute, o[kX], o[kY]);
  if (kCratePictures[contents][0] != 0xFF) {
    // The second sprite stands 16 to the left, so the crate's x is that of its right half.
    kauri_sprite_write(kauri_spr + 4, kCratePictures[contents][0], attribute, uint8_t(o[kX] - 16), o[kY]);
  }
}

// kSub 0 waits, 1 opens until byte 22 reaches 22, 2 holds for 30 steps, 3 closes back to 0. Byte
// 23's low two bits give the variant, which decides where the soldier appears and how the door is
// drawn.
void kauri_barracks_step() {
  const KauriObject o = kauri_current();
  ++arcade_byte(ksoldier::kEnemyCount);
  if (kauri_scroll_or_remove()) return;
  const uint8_t variant = o[23] & 3;
  if (o[kXFraction] == 0) {
    switch (o[kSub]) {
      case 0: {
        const uint8_t x = variant == 0 ? uint8_t(o[kX] + 6) : variant == 2 ? uint8_t(o[kX] - 4) : o[kX];
        // Slots take turns: slot n has frames 4n to 4n + 3 of every 32, so slot 2 may act in
        // frames 8-11.
        if ((Frame() / 4) % 8 == (o[kSlot] & 7) && arcade_byte(kwave::kCount) == 0 && o[kY] >= 16 &&
            Release(9, x, o[kY], o[23])) {
          o[kSub] = 1;
          o[22] = 0;
        }
        break;
      }
      case 1:
        if (++o[22] > 21) {
          o[kSub] = 2;
          o[kTimer] = 30;
        }
        break;
      case 2:
        if (--o[kTimer] == 0) o[kSub] = 3;
        break;
      default:
        if (--o[22] == 0) o[kSub] = 0;
        break;
    }
  }
  const KauriCurrentKeeper keep;
  const uint8_t high = o[kXFraction] != 0 ? 1 : 0;
  const uint16_t y = uint16_t(o[kXFraction] << 8 | o[kY]);
  // kCandYFraction holds the x of this fixed sprite, separate from the door's own x.
  kauri_sprite_write(kauri_spr, 0x41, uint8_t((variant == 2 ? 0x98 : 0x90) | high), o[kCandYFraction],
                     uint8_t(y + 21));
  kauri_spr += 4;
  const uint8_t d = o[22] < 23 ? o[22] : 22;
  if (variant == 1) {
    // Variant 1 is one door sliding up by d. From d = 10 its second sprite, 16 higher, gets tile
    // 0xFF instead.
    const uint8_t door_y = uint8_t(y + d - 5);
    kauri_sprite_write(kauri_spr, 0x51, uint8_t(0x90 | high), o[kX], door_y);
    kauri_sprite_write(kauri_spr + 4, d < 10 ? 0x49 : 0xFF, uint8_t(0x90 | high), o[kX], uint8_t(door_y + 16));
    return;
  }
  // The other variants change tiles instead of moving. The upper sprite steps from 0x10 to 0x19
  // over d 0-9, then the lower follows from d = 9: at d = 12 they are 0x19 and 4, and from d = 17
  // the lower stays at 9.
  const uint8_t upper = uint8_t(0x10 + (d < 9 ? d : 9));
  const uint8_t lower = d <= 8 ? 0 : uint8_t(d - 8 < 9 ? d - 8 : 9);
  const int8_t side = variant == 0 ? 1 : -1;
  const uint8_t attribute = uint8_t((variant == 0 ? 0xD8 : 0xD0) | high);
  kauri_sprite_write(kauri_spr, upper, attribute, uint8_t(o[kX] + 7 * side), uint8_t(y - 5));
  kauri_sprite_write(kauri_spr + 4, lower, attribute, uint8_t(o[kX] + 4 * side), uint8_t(y + 11));
}
