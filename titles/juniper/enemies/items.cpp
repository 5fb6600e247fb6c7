// The item object: the next item of the stage's list in the even areas,
// its drift, a missed one (which comes again, and may cost an enemy or a
// bullet more until the next section) and a picked one.
#include "shell/title/title_settings.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/enemies/enemies.h"
#include "titles/juniper/enemies/large_and_group.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/stage/background.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint8_t kBombItem = 0, kMoreEnemies = 1, kMoreBullets = 3, kValueItem = 4;
constexpr uint8_t kMostEnemies = 9, kMostBullets = 6, kFullStock = 15;
constexpr uint8_t kValueCode = 0x2E, kValueAttribute = 0x44;
constexpr uint8_t kValueFrames = 0x3F;
constexpr uint8_t kValueIndex = 18;

void ItemRegisters() {
  z80.ix = kItemObject;
  z80.iy = kItemSprite;
}

// Runs 0 to 3 and round again, two frames a value: counter 6 and 7 give 3, counter 8 gives 0.
uint8_t HalfFrame() { return (Rd(kFrameCounter) >> 1) & 3; }

void RaiseUpTo(uint16_t at, uint8_t most) {
  if (Rd(at) < most) Wr(at, uint8_t(Rd(at) + 1));
}

// The list index +9 stays as it is, so the same type comes back after a random wait of 0-255
// frames. The type in +5 outlives the freed state, which lets the two limits be raised last. The
// raise holds until juniper_stage_setup writes both limits from the next section's record.
void Missed() {
  juniper_random();
  SetIx(8, z80.a);
  SetIx(0, 0);
  SetIy(2, 0);
  if (Ix(5) == kMoreEnemies) RaiseUpTo(kEnemyLimit, kMostEnemies);
  if (Ix(5) == kMoreBullets) RaiseUpTo(kBulletLimit, kMostBullets);
}

void Picked() {
  // Picking moves the list on, unlike a miss. State 0 is the default ending; the value type
  // overwrites it with a countdown that keeps the sprite up as a score.
  Post(8, 1);
  SetIx(0, 0);
  SetIx(9, uint8_t(Ix(9) + 1));
  const uint8_t type = Ix(5);
  if (type == kValueItem) {
    Post(8, kValueIndex);
    juniper_random();
    SetIx(8, z80.a & 0x7F);
    SetIx(0, kValueFrames);
    SetIy(2, uint8_t(Iy(2) - 8));
    SetIy(0, kValueCode);
    SetIy(1, kValueAttribute);
  } else if (type == kBombItem) {
    SetIy(2, 0);
    if (Rd(kMainState) == kStateAttract || !IsUnlockableOn(7)) Wr(kBombStock, uint8_t(Rd(kBombStock) + 1));
    Post(13, 0);
    juniper_random();
    SetIx(8, z80.a & 0x7F);
  } else {
    SetIy(2, 0);
    SetIx(8, Rd(kFrameCounter) & 0x3F);
  }
  juniper_sound_special_hit();
}

// The next item of the stage's list, but a bomb while the stock is full,
// which is passed over.
void NextItem() {
  // In an odd area nothing is changed, so with the wait at 0 the list is asked again each frame
  // until the area is even.
  if (Rd(jmap::kArea) & 1) return;
  const uint16_t list = z80mem.rd16(uint16_t(jrom::kItemLists + 2 * Rd(kStage)));
  // The index is cut to 0-15, so the list repeats after 16 entries: +9 at 18 reads entry 2.
  const uint8_t type = Rd(uint16_t(list + (Ix(9) & 15)));
  SetIx(5, type);
  if (type == kBombItem && Rd(kBombStock) >= kFullStock) {
    SetIx(8, uint8_t((Rd(kFrameCounter) >> 1) & 0x3F));
    SetIx(9, uint8_t(Ix(9) + 1));
    return;
  }
  juniper_random();
  // P starts at 64-191, well clear of the limit of 0x10 below which the item counts as missed.
  SetIy(2, uint8_t((z80.a & 0x7F) + 0x40));
  SetIy(3, 0xF0);
  SetIy(0, Rd(uint16_t(jrom::kItemCodes + type)));
  SetIy(1, 0);
  SetIx(0, 0xFF);
}

}  // namespace

void juniper_item_step() {
  ItemRegisters();
  const uint8_t state = Ix(0);
  if (state == 0xFF) {
    juniper_drift_special();
    juniper_item_active();
    return;
  }
  // States other than 0 and 0xFF count down the value display. The wait in +8 stands still
  // meanwhile and starts to run after it.
  if (state != 0) {
    SetIx(0, uint8_t(state - 1));
    if (Ix(0) == 0) {
      SetIy(1, 0);
      SetIy(2, 0);
    } else {
      SetIy(1, uint8_t(kValueAttribute + HalfFrame()));
    }
    return;
  }
  if (Ix(8) != 0) {
    SetIx(8, uint8_t(Ix(8) - 1));
    // A wait of 1 drops to 0 and falls through, so the next item is tried in that same frame.
    if (Ix(8) != 0) return;
  }
  NextItem();
}

void juniper_item_active() {
  // The title scene calls this routine directly, so IX and IY are set here again and not taken
  // from juniper_item_step.
  ItemRegisters();
  if (Iy(2) < 0x10 || Iy(3) >= 0xFC) {
    Missed();
    return;
  }
  const uint8_t type = Ix(5);
  if (type == kBombItem) SetIy(1, uint8_t(2 + HalfFrame()));
  if (type == kValueItem) SetIy(1, Rd(uint16_t(jrom::kItemAttributes + HalfFrame())));
  juniper_item_picked();
  if (z80.zf) Picked();
}

void juniper_item_picked() {
  // Adding 8 turns a distance of -8 to 8 into 0-16, and the byte wraps anything lower to a large
  // number. Ship 100 and item 108 give 0, a hit; item 109 gives 255, none.
  const uint8_t dp = uint8_t(Rd(kShipSprite + 2) - Iy(2) + 8), dq = uint8_t(Rd(kShipSprite + 3) - Iy(3) + 8);
  ReportZero(dp <= 16 && dq <= 16 ? 0 : 1);
}
