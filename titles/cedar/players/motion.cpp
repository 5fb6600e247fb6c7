// The player's shared library routines: start places, frame load, the
// motion step and the push, the button edges, the facing.
#include "titles/cedar/players/motion.h"

#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/players/states.h"

namespace cedar_players {

// Places the player, loads his frames, moves him and publishes his position, working on the record
// at a1 and on shared work RAM. The push step leaves the stage's push in the move words; the
// motion step adds those words to the speeds, moves the 16.16 position against the scroll bounds
// and clears them, so the push has to come first. The position update finds the record through
// kWrPlayerRecord instead of a1 and copies out what other objects read.
const int16_t cedar_player_start_pos[kStartStages][4][2] = {
    {{192, 72}, {2944, 88}, {192, 72}, {0, 0}},       {{192, 88}, {3968, 344}, {192, 72}, {0, 0}},
    {{192, 88}, {960, 256}, {192, 88}, {0, 0}},       {{192, 88}, {2112, 1624}, {192, 88}, {0, 0}},
    {{192, 1880}, {2816, 1880}, {192, 88}, {0, 0}},   {{192, 1880}, {2816, 1880}, {192, 88}, {0, 0}},
    {{192, 1880}, {192, 1880}, {192, 88}, {0, 0}},    {{96, 88}, {960, 720}, {192, 88}, {0, 0}},
    // Ours: stage 8 as stage 0's first place, stage 9's area 0 at the start
    // of our final stage.
    {{192, 72}, {192, 72}, {192, 72}, {0, 0}},        {{192, 88}, {192, 88}, {192, 88}, {0, 0}},
};

const uint16_t cedar_player_demo_places[4] = {0, 256, 1, 3};

namespace {

uint32_t P() { return cedar_cpu.a1; }
int32_t S16(uint32_t at) { return int16_t(rd16(at)); }
int32_t Whole(uint32_t at) { return int16_t(rd16(at + 2)); }
void SetWhole(uint32_t at, int32_t v) { wr32(at, uint32_t(v) << 16); }
// A speed counts 1/256 pixel a frame: 384 adds 0x18000, which is 1.5 pixels. A negative speed
// wraps in 32 bits and so subtracts.
void Add(uint32_t at, int32_t speed) { wr32(at, rd32(at) + uint32_t(speed) * 256u); }
// Set back to a bound: the whole pixels, the speed stopped (and the x
// acceleration, for the side bounds).
void Stop(uint32_t at, int32_t limit, uint32_t speed, bool accel) {
  SetWhole(at, limit);
  wr16(speed, 0);
  if (accel) wr16(P() + kPlrAccelX, 0);
}
int32_t Bound(int n) { return S16(cedar_wram(kWrPlayerBounds + 2u * uint32_t(n))); }
int32_t ScrollX() { return S16(cedar_wram(kWrCameraX + 2)); }
int32_t ScrollY() { return S16(cedar_wram(kWrCameraY + 2)); }
// Bits down now but not in the seen byte: input 0x30 with 0x20 seen gives 0x10. The seen byte is
// not written here, so the attack and jump tests can both be asked in one frame.
uint8_t NewlyPressed() { return rd8(cedar_wram(kWrPlayerInput)) & uint8_t(~rd8(cedar_wram(kWrInputSeen))); }

}  // namespace

void cedar_player_start_place(uint8_t stage, uint8_t area, int16_t* x, int16_t* y) {
  const int s = stage < kStartStages ? stage : 0;
  *x = cedar_player_start_pos[s][area & 3][0];
  *y = cedar_player_start_pos[s][area & 3][1];
}

void cedar_player_demo_stage() {
  const uint32_t index = cedar_wram(kWrDemoNumber);
  const uint16_t place = cedar_player_demo_places[rd8(index) & 3];
  // The stage and area are one little-endian word: the stage its low byte.
  wr16(P() + kPlrStage, place);
  wr8(index, (rd8(index) + 1) & 3);
}

void cedar_player_load_frame() {
  const uint32_t p = P();
  // Entries are 16 bytes and the frame number is signed: 255 means -1 and reads the entry just
  // before the list's start.
  const uint32_t entry = rd32(p + kPlrFrames) + uint32_t(int32_t(int8_t(rd8(p + kPlrFrameNo))) * 16);
  wr8(p + kPlrFrameTag, rd8(entry));
  for (uint32_t i = 0; i < 8; ++i) wr8(p + kPlrBoxDy + i, rd8(entry + 2 + i));
  wr16(p + kPlrSpriteBase, 0x1000);
  wr16(p + kPlrAttr, rd16(entry + 10));
  cedar_banks.a_request[0] = int16_t(rd16(entry + 12));
  // Without the +x facing bit the mirror bit 0x20 is set and both x offsets change sign, 6
  // becoming -6. They were copied afresh from the entry above, so a second load does not turn them
  // back.
  if ((rd8(p + kPlrMotion) & 0x80) == 0) {
    wr16(p + kPlrAttr, rd16(p + kPlrAttr) | 0x20);
    wr8(p + kPlrBoxDx, uint8_t(-int8_t(rd8(p + kPlrBoxDx))));
    wr8(p + kPlrBodyDx, uint8_t(-int8_t(rd8(p + kPlrBodyDx))));
  }
}

void cedar_player_apply_motion() {
  const uint32_t p = P();
  if (rd8(cedar_wram(kWrCarryFlags)) & 2) {
    const int32_t dy = S16(cedar_wram(kWrCarryDy)), dx = S16(cedar_wram(kWrCarryDx));
    if (dy != 0) Add(p + kPlrY, dy);
    if (dx != 0) Add(p + kPlrX, dx);
  }
  // Each bound is tested with the position before this frame's move, so
  // the player may pass it by one frame's movement before he is set back.
  const int32_t vy = int16_t(S16(p + kPlrSpeedY) + S16(cedar_wram(kWrMoveY)));
  wr16(p + kPlrSpeedY, uint32_t(vy));
  if (vy > 0) {
    const int32_t top = ScrollY() + Bound(0);
    if (Whole(p + kPlrY) > top) {
      Stop(p + kPlrY, top, p + kPlrSpeedY, false);
    } else {
      Add(p + kPlrY, vy);
    }
  } else if (vy < 0) {
    const int32_t bottom = ScrollY() + Bound(1);
    if (Whole(p + kPlrY) > bottom) {
      Add(p + kPlrY, vy);
    } else {
      // Reaching the bottom bound also installs the pit fall as the player's hook. With a vertical
      // speed of 0 neither this bound nor the top one is tested.
      Stop(p + kPlrY, bottom, p + kPlrSpeedY, false);
      wr32(cedar_wram(kWrPlayerHook), cedar_routine_addr(cedar_player_pit_fall));
    }
  }
  const int32_t vx = int16_t(S16(p + kPlrSpeedX) + S16(cedar_wram(kWrMoveX)));
  wr16(p + kPlrSpeedX, uint32_t(vx));
  if (vx > 0) {
    const int32_t right = ScrollX() + Bound(2);
    if (Whole(p + kPlrX) >= right) {
      Stop(p + kPlrX, right, p + kPlrSpeedX, true);
    } else {
      Add(p + kPlrX, vx);
    }
  } else if (vx < 0) {
    const int32_t left = ScrollX() + Bound(3);
    if (Whole(p + kPlrX) > left) {
      Add(p + kPlrX, vx);
    } else {
      Stop(p + kPlrX, left, p + kPlrSpeedX, true);
    }
  }
  cedar_cpu.d0 = 0;
  // The move words are used up here. The push step's last branch writes only the x word, so an old
  // y push left standing would be added again there.
  wr16(cedar_wram(kWrMoveX), 0);
  wr16(cedar_wram(kWrMoveY), 0);
}

void cedar_player_push_step() {
  const uint32_t p = P();
  const uint8_t state = rd8(p + kPlrState), motion = rd8(p + kPlrMotion);
  const bool airborne = (state & 1) != 0, attacking = (state & 2) != 0;
  wr16(cedar_wram(kWrMoveX), rd16(cedar_wram(kWrPushX)));
  if (rd8(cedar_wram(kWrPushActive)) == 0) {
    if (rd8(p + kPlrStage) == 5 && airborne) wr16(cedar_wram(kWrMoveX), 0);
    wr16(cedar_wram(kWrMoveY), rd16(cedar_wram(kWrPushY)));
    return;
  }
  if (airborne || (!attacking && (motion & 2))) {
    // The move word is added to the speed, so this takes a further quarter pixel a frame off the x
    // speed on each frame, on top of the stage's push.
    wr16(cedar_wram(kWrMoveX), uint32_t(S16(cedar_wram(kWrMoveX)) - 64));
    wr16(cedar_wram(kWrMoveY), rd16(cedar_wram(kWrPushY)));
    return;
  }
  if (!attacking && rd8(p + kPlrForm) == 2 && (motion & 1)) cedar_banks.a_request[0] = 108;
  cedar_cpu.d0 = 0;
  // The speed and the move word both have to be 0 to hold the player still sideways, since the
  // motion step adds the two.
  wr16(p + kPlrSpeedX, 0);
  wr16(cedar_wram(kWrMoveX), 0);
}

bool cedar_player_new_attack() {
  const uint8_t d0 = NewlyPressed();
  cedar_cpu.d0 = (cedar_cpu.d0 & ~0xffu) | d0;
  return (d0 & 0x10) != 0;
}

bool cedar_player_new_jump() {
  const uint8_t d0 = NewlyPressed();
  cedar_cpu.d0 = (cedar_cpu.d0 & ~0xffu) | d0;
  return (d0 & 0x20) != 0;
}

void cedar_player_face_input() {
  const uint32_t p = P();
  const uint8_t in = rd8(cedar_wram(kWrPlayerInput)), motion = rd8(p + kPlrMotion);
  // The box is mirrored by the next frame load, not here.
  if ((in & 1) && !(motion & 0x80)) {
    wr8(p + kPlrMotion, uint8_t((motion & ~0x40) | 0x80));
    wr16(p + kPlrAttr, rd16(p + kPlrAttr) & ~0x20u);
  } else if ((in & 2) && !(motion & 0x40)) {
    wr8(p + kPlrMotion, uint8_t((motion & ~0x80) | 0x40));
    wr16(p + kPlrAttr, rd16(p + kPlrAttr) | 0x20);
  }
}

}  // namespace cedar_players

// The position the other objects read, the reference point beside it, and
// the air state and side code their aim and contact tests take.
void cedar_player_pos_update() {
  const uint32_t p = rd32(cedar_wram(kWrPlayerRecord));
  const int32_t x = int16_t(rd16(p + cedar_players::kPlrX + 2)), y = int16_t(rd16(p + cedar_players::kPlrY + 2));
  wr16(cedar_wram(kWrPlayerX), uint32_t(x));
  wr16(cedar_wram(cedar_players::kWrPlayerBodyX), uint32_t(x + int8_t(rd8(p + cedar_players::kPlrBodyDx))));
  wr16(cedar_wram(kWrPlayerY), uint32_t(y));
  wr16(cedar_wram(cedar_players::kWrPlayerBodyY), uint32_t(y + int8_t(rd8(p + cedar_players::kPlrBodyDy))));
  const uint8_t state = rd8(p + cedar_players::kPlrState), motion = rd8(p + cedar_players::kPlrMotion);
  const uint8_t side = (motion & 0x40) ? 1 : 2;
  // Side code 1 is facing -x, 2 is the other side and 0 is none; air is 1 for a y speed of 0 or
  // more and 2 for falling. A player falling with bit 6 set and motion bit 3 clear gives side 1,
  // air 2; with bit 3 set the side is 0.
  uint8_t side_code = 0, air = 0;
  if (state & 1) {
    air = int16_t(rd16(p + cedar_players::kPlrSpeedY)) < 0 ? 2 : 1;
    if (!(motion & 8)) side_code = side;
  } else if (motion & 2) {
    side_code = side;
  }
  wr8(cedar_wram(kWrPlayerFacing), side_code);
  wr8(cedar_wram(kWrPlayerMotion), air);
}

