// The player's control, the demo scripts, firing and bombs.
#include <initializer_list>

#include "shell/title/title_settings.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/players/ship.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint8_t kBitRight = 1, kBitLeft = 2, kBitBack = 4, kBitForward = 8;
constexpr uint16_t kFireHistory = 0xE00C, kBombHistory = 0xE00D;
constexpr uint16_t kBombStartDelay = 0xE153, kBombChain = 0xE154;
constexpr int32_t kRapidFireFrames = 4;

bool InAttract() { return Rd(kMainState) == kStateAttract; }
bool ShipAlive() { return Rd(kPlayerObject) == kShipAlive; }
// A button pressed this frame and not the frame before.
bool NewPress(uint16_t history) { return (Rd(history) & 3) == 1; }

// The shot functions find their slot through the global IX and IY, so both must point at the same
// index before they are called.
void ShotSlot(int i) {
  z80.ix = uint16_t(kShots + kObjectBytes * i);
  z80.iy = uint16_t(kShotSprites + 4 * i);
}

void SetSprite(uint16_t at, uint8_t code, uint8_t attribute, uint8_t p, uint8_t q) {
  Wr(at, code);
  Wr(uint16_t(at + 1), attribute);
  Wr(uint16_t(at + 2), p);
  Wr(uint16_t(at + 3), q);
}

// The bank value at IX+8 steps once towards `down` (lower) or up, within
// its range.
void BankOnce(bool down) {
  const uint8_t bank = Ix(8);
  if (down) {
    // Adding 0x40 turns the signed bank into an unsigned value for one compare: 0xC2 gives 2 and
    // may still drop to 0xC1, which gives 1 and stays.
    if (uint8_t(bank + 0x40) >= 2) SetIx(8, uint8_t(bank - 1));
  } else if (uint8_t(bank + 0x40) < 0x7E) {
    SetIx(8, uint8_t(bank + 1));
  }
}

}  // namespace

void juniper_player_input() {
  if (InAttract()) {
    z80.a = Rd(kDemoControlBits);
    return;
  }
  z80.a = Rd(kCocktailFlip);
  z80_bit_0_a();
  z80.a = z80.zf ? Rd(kInputPlayer1) : Rd(kInputPlayer2);
}

void juniper_player_move() {
  juniper_player_input();
  const uint8_t v = z80.a & 0x0F;
  if (v == 0) return;
  uint16_t step;
  // Forward wins when both bits are set, and sideways alone moves nothing here.
  if (v & kBitForward) {
    step = 0x0180;
  } else if (v & kBitBack) {
    step = uint16_t(-0x0180);
  } else {
    return;
  }
  // Slower on the diagonals.
  if (v & (kBitRight | kBitLeft)) step = (v & kBitForward) ? 0x0100 : uint16_t(-0x0100);
  // Q is 8.8 fixed point, split between the sprite's byte and the fraction at IX+7: 0x30 and 0x80
  // plus 0x0180 make 0x3200.
  const uint16_t moved = uint16_t((Iy(3) << 8 | Ix(7)) + step);
  if (uint8_t((moved >> 8) - 8) >= 184) return;  // Q would leave 8-191: the move is dropped whole
  SetIy(3, uint8_t(moved >> 8));
  SetIx(7, uint8_t(moved));
}

void juniper_player_bank_step() {
  juniper_player_input();
  const uint8_t v = z80.a;
  if ((v & (kBitRight | kBitLeft)) == 0) {
    const uint8_t bank = Ix(8);
    if (bank != 0) SetIx(8, (bank & 0x80) ? uint8_t(bank + 1) : uint8_t(bank - 1));
    return;
  }
  // Each step checks the range itself, so a bank of 0x3D going up stops at 0x3E and the other two
  // steps do nothing.
  for (int i = 0; i < 3; ++i) BankOnce((v & kBitRight) != 0);
}

void juniper_player_bank() {
  juniper_player_bank_step();
  const uint8_t bank = Ix(8);
  if (bank == 0) return;
  // Each code covers eight bank values: 0xC1 gives index 0 and 0x3E gives 0x7E >> 3 = 15. At bank
  // 0 the sprite keeps the code it has.
  SetIy(0, Rd(uint16_t(jrom::kBankCodes + ((uint8_t(bank + 0x40) >> 3) & 15))));
  SetIy(1, 0);
}

void juniper_player_explode_start() {
  const uint8_t p = uint8_t(Iy(2) - 8), q = Iy(3);
  SetIy(2, p);
  SetIy(6, p);
  SetIy(3, uint8_t(q + 8));
  // The halves sit 8 to each side of the old Q: 100 gives 108 and 92. The second half takes the
  // bomb's sprite, which juniper_bomb_update leaves alone while the ship is not alive.
  SetIy(7, uint8_t(q + 8 - 16));
  SetIx(0, kShipExploding);
  SetIx(1, 0);
  SetIx(2, 0);
  SetIy(1, 0x40);
  SetIy(5, 0x40);
  juniper_sound_none();
  juniper_sound_explosion();
}

void juniper_player_reset() {
  SetSprite(kShipSprite, 2, 0, 128, 48);
  Wr(kPlayerObject, kShipAlive);
  Wr(0xE09A, 0);
  Wr(0xE099, 0);
}

void juniper_demo_player_init() {
  Wr(kPlayerObject, kShipAlive);
  SetSprite(kShipSprite, 2, 0, 128, 32);
  const uint8_t demo = Rd(kDemoNumber);
  const int k = demo == 1 ? 0 : demo == 2 ? 1 : 2;
  const uint16_t control = jrom::kControlScripts[k], launch = jrom::kLaunchScripts[k];
  // The control pointer goes past the byte just loaded, but the launch pointer stays on its own
  // byte; juniper_demo_input_step advances them accordingly.
  Wr(kDemoControlByte, Rd(control));
  z80mem.wr16(kDemoControl, uint16_t(control + 1));
  z80mem.wr16(kDemoLaunch, launch);
  Wr(kDemoLaunchFrames, Rd(launch));
}

void juniper_demo_input_step() {
  const uint8_t frames = uint8_t(Rd(kDemoLaunchFrames) - 1);
  Wr(kDemoLaunchFrames, frames);
  if (frames == 0) {
    uint16_t at = uint16_t(z80mem.rd16(kDemoLaunch) + 1);
    // 0xFF marks a launch and the byte after it is the next wait: 40, 0xFF, 60 waits 40 frames,
    // launches, then waits 60.
    if (Rd(at) == 0xFF) {
      ++at;
      Wr(kDemoLaunchFrames, Rd(at));
      z80mem.wr16(kDemoLaunch, at);
      juniper_launch_bomb();
    } else {
      Wr(kDemoLaunchFrames, Rd(at));
      z80mem.wr16(kDemoLaunch, at);
    }
  }
  uint8_t d = uint8_t(Rd(kDemoControlByte) - 1);
  // The low nibble counts frames and the high nibble is the control value. A byte 0x83 loaded here
  // holds forward for three frames, as 0x83, 0x82 and 0x81; reaching 0x80 loads the next.
  if ((d & 0x0F) == 0) {
    const uint16_t at = z80mem.rd16(kDemoControl);
    d = Rd(at);
    z80mem.wr16(kDemoControl, uint16_t(at + 1));
  }
  Wr(kDemoControlByte, d);
  Wr(kDemoControlBits, uint8_t(d >> 4));
  // The ship steps last because juniper_player_input reads the bits just written.
  juniper_player_step();
}

void juniper_shots_reset() {
  // The end state, not 0, lets juniper_shot_cells_step erase the cells still drawn before it frees
  // the slot.
  for (int i = 0; i < 4; ++i) Wr(uint16_t(kShots + kObjectBytes * i), kShotEnd);
  Wr(kBombStartDelay, 7);
  Post(13, 0);
  juniper_sound_none();
}

void juniper_shots_clear() {
  for (int i = 0; i < 4; ++i) {
    Wr(uint16_t(kShotSprites + 4 * i + 2), 0);
    Wr(uint16_t(kShots + kObjectBytes * i), 0);
  }
}

void juniper_weapons_step() {
  // Firing comes before the flight, so a new shot moves and is drawn in the same frame.
  juniper_fire_check();
  juniper_shot_cells_step();
  juniper_bomb_button();
  juniper_bomb_update();
}

void juniper_demo_weapons_step() {
  juniper_fire_check();
  juniper_demo_shots_step();
  juniper_bomb_update();
}

void juniper_demo_shots_step() {
  for (int i = 0; i < 4; ++i) {
    ShotSlot(i);
    const uint8_t state = Ix(0);
    if (state == kShotFlying) {
      juniper_demo_shot_move();
    } else if (state != 0) {
      juniper_free_object();
    }
  }
}

void juniper_bomb_update() {
  if (ShipAlive()) juniper_bomb_step();
}

void juniper_fire_check() {
  if (!ShipAlive()) return;
  if (InAttract()) {
    if ((Rd(kFrameCounter) & 15) == 0 && Rd(kBombObject) != 0xFF) juniper_fire();
    return;
  }
  // A press during the cooldown is lost, not kept for later. The cooldown also starts when
  // juniper_fire finds no free slot.
  if (NewPress(kFireHistory) && juniper_rapid_fire_cooldown == 0) {
    juniper_fire();
    juniper_rapid_fire_cooldown = kRapidFireFrames;
  }
}

void juniper_fire() {
  for (int i = 0; i < 4; ++i) {
    ShotSlot(i);
    if (Ix(0) == 0) {
      juniper_shot_start();
      return;
    }
  }
}

void juniper_shot_start() {
  // The 6 taken from P here is added back for the sprite in juniper_demo_shot_move.
  SetIx(1, uint8_t(Rd(kShipSprite + 2) - 6));
  SetIx(3, uint8_t(Rd(kShipSprite + 3) + 9));
  SetIx(0, kShotFlying);
  // No cell block belongs to this shot yet; an old address left here would blank cells that others
  // may have drawn since.
  SetIx(5, 0);
  juniper_sound_shot();
}

void juniper_bomb_button() {
  if (InAttract() || !ShipAlive() || !NewPress(kBombHistory)) return;
  // One bomb flies at a time, and an empty stock launches nothing. The demo script calls
  // juniper_launch_bomb directly and passes neither test.
  if (Rd(kBombObject) != 0 || Rd(kBombStock) == 0) return;
  juniper_launch_bomb();
}

void juniper_launch_bomb() {
  // The demo's launches lower the stock with no floor.
  if (InAttract() || !IsUnlockableOn(7)) Wr(kBombStock, uint8_t(Rd(kBombStock) - 1));
  Wr(kLaunches, uint8_t(Rd(kLaunches) + 1));
  Post(13, 0);
  SetSprite(kSecondSprite, 5, 0, Rd(kShipSprite + 2), Rd(kShipSprite + 3));
  Wr(kBombStartDelay, 7);
  Wr(kBombChain, 0);
  // 0xFF is the one state juniper_bomb_step flies; another nonzero value makes it remove the bomb.
  Wr(kBombObject, 0xFF);
  juniper_sound_bomb();
  juniper_vibrate_bomb();
}

void juniper_erase_block() {
  z80.set_h(z80.a);
  const uint16_t hl = z80.hl;
  // The rows are 32 cells apart, so the offsets cover two columns in three rows. L must already
  // hold the low address byte.
  for (int d : {0, 1, 33, 32, 64, 65}) Wr(uint16_t(hl + d), 0x20);
}
