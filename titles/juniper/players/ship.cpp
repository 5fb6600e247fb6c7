// The ship's frame and explosion, its sideways move, the flight of the shots
// and of the bomb, and the shots drawn into the text layer.
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/objects/motion.h"
#include "titles/juniper/players/ship.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/system/access.h"
#include "titles/juniper/system/ram_map.h"

using namespace jz;
using namespace jram;

namespace {

constexpr uint16_t kShotStep = 0x0500;  // five pixels a frame towards +Q
constexpr uint8_t kShotColour = 20;

void PlayerRegisters() {
  z80.ix = kPlayerObject;
  z80.iy = kShipSprite;
}

// The stream form of the music fades out with a lost ship and stops once
// it is silent.
void MusicFade() {
  if (juniper_music_form == 0) return;
  // The end comes one call after the level reaches 0, so silence is set first: 6 goes to 2, then
  // 0, then the music ends. Clearing the flag keeps it to one end.
  if (juniper_music_fade_flag != 0 && juniper_music_fade_level == 0) {
    juniper_music_end();
    juniper_music_fade_flag = 0;
  }
  if (juniper_music_fade_level > 0) {
    juniper_music_fade_level = juniper_music_fade_level > 4 ? juniper_music_fade_level - 4 : 0;
    juniper_set_music_volume(juniper_music_fade_level);
  }
}

void EraseLastCells() {
  // The high address byte doubles as the flag, since a text-layer address never has 0 there.
  if (Ix(5) == 0) return;
  z80.a = Ix(5);
  z80.set_l(Ix(6));
  juniper_erase_block();
}

}  // namespace

void juniper_player_step() {
  PlayerRegisters();
  if (Ix(0) == kShipAlive) {
    juniper_player_move();
    juniper_player_sideways();
    juniper_player_bank();
    return;
  }
  MusicFade();
  // The start leaves state 1 with no frames left, so the code below loads the first explosion step
  // in this same call.
  if (Ix(0) == kShipHit) juniper_player_explode_start();
  if (Ix(2) != 0) {
    SetIx(2, uint8_t(Ix(2) - 1));
    return;
  }
  // Each step is a pair of sprite code and frame count. A count of 3 shows for four calls: the one
  // that loads it and three that count down.
  const uint16_t pair = uint16_t(jrom::kExplosionSteps + 2 * Ix(1));
  SetIx(1, uint8_t(Ix(1) + 1));
  const uint8_t code = Rd(pair);
  if (code == 0xFF) {
    SetIx(0, 0);
    SetIx(1, 0);
    SetIx(2, 0);
    return;
  }
  SetIy(0, code);
  // The second half's picture lies two codes after the first's.
  SetIy(4, uint8_t(code + 2));
  SetIx(2, Rd(uint16_t(pair + 1)));
}

void juniper_player_sideways() {
  juniper_player_input();
  const uint8_t v = z80.a;
  uint16_t vx = 0, vy = 0;
  // P stops at 0xE0 and 0x10, and the velocities are then 0, so the field stops scrolling with the
  // ship.
  if ((v & 1) && Iy(2) != 0xE0) {
    // The velocities are signed 8.8 values against the ship's move: 0xFF40 is -0.75 pixel a frame
    // and 0x00F0 is 0.9375.
    vx = 0xFF40, vy = 0x00F0;
    SetIy(2, uint8_t(Iy(2) + 1));
  } else if ((v & 2) && Iy(2) != 0x10) {
    vx = 0x00C0, vy = 0xFF10;
    SetIy(2, uint8_t(Iy(2) - 1));
  }
  z80mem.wr16(kScrollVelocityX, vx);
  z80mem.wr16(kScrollVelocityY, vy);
}

void juniper_shot_cells_step() {
  for (int i = 0; i < 4; ++i) {
    z80.ix = uint16_t(kShots + kObjectBytes * i);
    z80.iy = uint16_t(kShotSprites + 4 * i);
    const uint8_t state = Ix(0);
    if (state == 0) continue;
    if (state == kShotWaiting) {
      SetIx(7, uint8_t(Ix(7) - 1));
      // A shot whose wait ends takes the ship's position at that moment and first flies on the
      // next frame.
      if (Ix(7) == 0) juniper_shot_start();
      continue;
    }
    // The erase must come before the move and the end tests, because +5 and +6 still name the
    // block drawn last frame.
    EraseLastCells();
    if (state != kShotFlying) {
      SetIx(0, 0);
      continue;
    }
    // P drifts with the scroll, so the shot keeps its place against the field while the ship moves
    // sideways.
    const uint16_t p = uint16_t((Ix(1) << 8 | Ix(2)) + z80mem.rd16(kScrollVelocityX));
    if ((p >> 8) < 6) {
      SetIx(0, 0);
      continue;
    }
    const uint16_t q = uint16_t((Ix(3) << 8 | Ix(4)) + kShotStep);
    // The test is on the new Q: 0xE7 becomes 0xEC and ends the shot without drawing it there.
    if ((q >> 8) >= 0xEC) {
      SetIx(0, 0);
      continue;
    }
    SetIx(1, uint8_t(p >> 8));
    SetIx(2, uint8_t(p));
    SetIx(3, uint8_t(q >> 8));
    SetIx(4, uint8_t(q));
    juniper_draw_shot_cells();
  }
}

void juniper_demo_shot_move() {
  if (Ix(1) < 6) {
    juniper_free_object();
    return;
  }
  const uint8_t q = Ix(3);
  const uint16_t p = Move(Z80Indexed(z80.ix, 1), Z80Indexed(z80.ix, 2), z80mem.rd16(kScrollVelocityX));
  SetIy(2, uint8_t((p >> 8) + 6));
  // Here the old Q is tested, so 0xE7 still moves to 0xEC and the shot is freed on the next call.
  if (q >= 0xE8) {
    juniper_free_object();
    return;
  }
  const uint16_t moved = Move(Z80Indexed(z80.ix, 3), Z80Indexed(z80.ix, 4), kShotStep);
  SetIy(3, uint8_t(moved >> 8));
  SetIy(0, uint8_t(30 + (Rd(kFrameCounter) & 1)));
  SetIy(1, 0);
}

void juniper_bomb_step() {
  z80.ix = kBombObject;
  z80.iy = kSecondSprite;
  auto remove = [] {
    SetIx(0, 0);
    SetIy(2, 0);
    juniper_sound_none();
  };
  if (Ix(0) == 0) return;
  // A flight a hit ended (a large enemy, a marked orbiter) is removed as at
  // the field's edge: left as it was, its sprite would stay and no bomb
  // could be launched again.
  if (Ix(0) != 0xFF) {
    remove();
    return;
  }
  // The bomb's whole position lives in its sprite and the record holds only the fractions.
  const uint16_t p = Move(Z80Indexed(z80.iy, 2), Z80Indexed(z80.ix, 1), z80mem.rd16(kScrollVelocityX));
  // One compare covers both edges: P from 0xF0 to 0xFF and from 0 to 0x0F lands below 32 after the
  // wrap, while 0x10 gives 32 and flies on.
  if (uint8_t((p >> 8) + 16) < 32) {
    remove();
    return;
  }
  const uint16_t q = Move(Z80Indexed(z80.iy, 3), Z80Indexed(z80.ix, 2), kShotStep);
  if ((q >> 8) >= 0xF0) remove();
}

void juniper_draw_shot_cells() {
  const uint8_t p = Ix(1), q = Ix(3);
  // P picks the row and Q the column, each rounded to the nearest cell: P 100 and Q 60 give row 13
  // and column 8, offset 424.
  const uint16_t a = uint16_t(kTextCodes + (uint8_t(p + 4) / 8) * 32 + uint8_t(q + 4) / 8);
  const uint8_t colour = uint8_t(kShotColour + ((Rd(kFrameCounter) >> 1) & 1));
  // The table has one set of codes for each pixel offset within a cell: P 100 and Q 60 give set 4
  // * 8 + 4 = 36.
  const uint16_t codes = uint16_t(jrom::kShotCells + jrom::kShotCellCodes * ((q & 7) * 8 + (p & 7)));
  const uint16_t cells[jrom::kShotCellCodes] = {a,
                                               uint16_t(a + 32),
                                               uint16_t(a + 64),
                                               uint16_t(a - 1),
                                               uint16_t(a - 1 + 32),
                                               uint16_t(a - 1 + 64)};
  for (int k = 0; k < jrom::kShotCellCodes; ++k) {
    Wr(cells[k], Rd(uint16_t(codes + k)));
    Wr(uint16_t(cells[k] + kAttributeOffset), colour);
  }
  // The block starts one column before a, so juniper_erase_block's two columns and three rows
  // match the cells drawn.
  SetIx(5, uint8_t((a - 1) >> 8));
  SetIx(6, uint8_t(a - 1));
}
