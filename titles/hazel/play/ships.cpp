/*
 * Runs the players' part of the logic pass: first both ships, then their shots, then it hands the
 * task over to the object walk. The ships' step reads the controls, pushes touching ships apart,
 * moves them and counts down the bomb, the halo and the screen flashes. The contact routines take
 * an object in IX and a ship in IY, and either give the ship the item or destroy both sides. Ships
 * and shots are records in work memory, passed by address in the shared register variables, and
 * the controls read at the start serve the rest of both steps.
 */
#include "titles/hazel/play/ships.h"

#include <initializer_list>

#include "shell/title/title_settings.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/play/access.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/play/objects.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/screen/vibration.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

using namespace hazel_play;
using namespace hazel_layout;

namespace {

constexpr uint16_t kControls = 0xE280, kLastDirection = 0xE282, kPhase = 0xE003, kAimX = 0xE018, kAimY = 0xE019,
                   kPushPhase = 0xE024, kFlash = 0xE041, kCooldown = 0xE042, kDemoPointers = 0xE030,
                   kDemoCounts = 0xE034, kBombCycleWord = 0xE022, kShipFlags = 0xE002;
constexpr uint16_t kShots[2] = {0xF100, 0xF180};
constexpr uint16_t kShips[2] = {kPlayer1, kPlayer2};
// Fields of a ship's record: the latch holds back repeated fire, the other two count down frames.
constexpr uint16_t kFireLatch = 14, kBlink = 17, kHalo = 18;
constexpr uint8_t kRight = 0x01, kLeft = 0x02, kDown = 0x04, kUp = 0x08, kFire = 0x10, kBombBit = 0x20;
constexpr uint8_t kExploding = 0xC0, kBlinkColour = 4, kShipExplosionColour = 10;
constexpr uint8_t kBurstCode = 31, kBurstFrames = 4;

// E carries the pose a direction asks for from Move to hazel_player_move_finish.
uint8_t E() { return uint8_t(hazel_reg_de & 0xFF); }
void SetE(uint8_t e) { hazel_reg_de = uint16_t((hazel_reg_de & 0xFF00) | e); }

int32_t PlayerOf(uint16_t ship) { return ship == kPlayer2 ? 1 : 0; }
bool InPlay(uint16_t ship) { return Field(ship, kActive) == kInPlay; }

// A Pose of -1 leaves E as it stands. Even a step of 0, 0 goes on to the finishing routine,
// because the limits, the second half of the ship and the aim point have to be renewed.
template <int Dx, int Dy, int Pose>
void Move() {
  const uint16_t s = hazel_reg_ix;
  SetField(s, hazel_obj::kX, uint8_t(Field(s, hazel_obj::kX) + Dx));
  SetField(s, hazel_obj::kY, uint8_t(Field(s, hazel_obj::kY) + Dy));
  if (Pose >= 0) SetE(uint8_t(Pose));
  hazel_player_move_finish();
}

void Latch4(uint8_t bits, bool set) {
  hazel_reg_a = bits;
  if (set) hazel_latch_set_4();
  else hazel_latch_clear_4();
}

// Bit 0x10 of latch 4 as the second boss counter leaves it.
void RestoreFarLayer() { Latch4(0x10, Rd(kBossCounter2) == 0); }

// Plain distance without wrapping: 250 and 5 are 245 apart.
uint8_t Distance(uint8_t a, uint8_t b) { return a > b ? uint8_t(a - b) : uint8_t(b - a); }

// The controls of the frame: the ports in a game, the recorded streams in
// the demo (a count of 0 ends the stream and the demo).
void ReadControls() {
  if (InGame()) {
    Wr(kControls, hazel_read_port(1));
    Wr(uint16_t(kControls + 1), hazel_read_port(2));
    return;
  }
  for (uint16_t p = 0; p < 2; ++p) {
    const uint16_t count = uint16_t(kDemoCounts + p), pointer = uint16_t(kDemoPointers + 2 * p);
    // The stream is pairs of controls and frame count. A pair 0x11, 30 holds right and fire for 30
    // frames: the one that reads it and the 29 after. The pointer moves before reading, so it
    // stands on the pair in use.
    Dec(count);
    if (Rd(count) != 0) continue;
    const uint16_t at = uint16_t(Rd16(pointer) + 2);
    Wr16(pointer, at);
    Wr(uint16_t(kControls + p), Rd(at));
    Wr(count, Rd(uint16_t(at + 1)));
    if (Rd(uint16_t(at + 1)) == 0) hazel_front.demo_end = 1;
  }
}

void MoveX(uint16_t ship, int dx) { SetField(ship, hazel_obj::kX, uint8_t(Field(ship, hazel_obj::kX) + dx)); }
void MoveY(uint16_t ship, int dy) { SetField(ship, hazel_obj::kY, uint8_t(Field(ship, hazel_obj::kY) + dy)); }

// Uses this frame's controls, and runs before the ships' own moves, whose limits bring back a ship
// in play that was pushed past the edge.
void Push() {
  const uint16_t a = kPlayer1, b = kPlayer2;
  if (Field(a, kLossCountdown) != 0 || Field(b, kLossCountdown) != 0) return;
  if ((Field(a, kActive) & 0x40) != 0 || (Field(b, kActive) & 0x40) != 0) return;
  const uint8_t x1 = Field(a, hazel_obj::kX), x2 = Field(b, hazel_obj::kX);
  const uint8_t y1 = Field(a, hazel_obj::kY), y2 = Field(b, hazel_obj::kY);
  // Ships touch when they are less than 18 apart across and less than 11 apart in height.
  if (Distance(x1, x2) >= 18 || Distance(y1, y2) >= 11) return;
  // The sound and vibration come on every fourth frame of contact, not on each. The phase is kept
  // when the ships part.
  const uint8_t phase = uint8_t((Rd(kPushPhase) + 1) & 3);
  Wr(kPushPhase, phase);
  if (phase == 0 && InPlay(a) && InPlay(b)) {
    Sound(5);
    hazel_task_create(10, hazel_vibration_task, 7);
    hazel_task_create(9, hazel_vibration_task, 0x107);
  }
  const uint8_t c1 = Rd(kControls), c2 = Rd(uint16_t(kControls + 1));
  if (x1 < x2) {
    const bool l = (c1 & kRight) != 0, r = (c2 & kLeft) != 0;
    // Player 1 is on the left. Equal flags mean that both steer inward or neither does, and the
    // ships spring 4 apart each way; with one pusher they part by 1 each.
    if (l == r) {
      MoveX(a, -4);
      MoveX(b, 4);
    } else {
      MoveX(b, 1);
      MoveX(a, -1);
      if (Field(a, hazel_obj::kX) >= 211) MoveX(a, -1);
    }
  } else {
    // Player 1 is on the right or level, so the inward directions are swapped between the two
    // controls. Here the ships part only if somebody steers inward.
    const bool l = (c2 & kRight) != 0, r = (c1 & kLeft) != 0;
    if (l && r) {
      MoveX(b, -4);
      MoveX(a, 4);
    } else if (l) {
      MoveX(a, 1);
      MoveX(b, -1);
      if (Field(b, hazel_obj::kX) >= 211) MoveX(b, -1);
    } else if (r) {
      MoveX(b, -1);
      MoveX(a, 1);
      if (Field(a, hazel_obj::kX) < 29) MoveX(a, 1);
    }
  }
  // Heights grow upwards. The lower ship pushes with up and the upper one with down; a lone pusher
  // shifts the other ship by 1 and stays put itself, unless the other is near the edge and may
  // have no room.
  const bool first_lower = y1 < y2;
  const uint16_t s = first_lower ? a : b, g = first_lower ? b : a;
  const uint8_t cs = first_lower ? c1 : c2, cg = first_lower ? c2 : c1;
  const bool sb = (cs & kUp) != 0, gb = (cg & kDown) != 0;
  if (sb && gb) {
    MoveY(s, -2);
    MoveY(g, 2);
  } else if (sb) {
    MoveY(g, 1);
    if (Field(s, hazel_obj::kY) >= 211) MoveY(s, -1);
  } else if (gb) {
    MoveY(s, -1);
    if (Field(g, hazel_obj::kY) < 21) MoveY(g, 1);
  }
}

void ShipStep(int32_t p) {
  const uint16_t ship = kShips[p];
  if (Field(ship, kActive) != kInPlay) return;
  const bool blinking = Field(ship, kBlink) != 0;
  if (blinking) {
    SetField(ship, hazel_obj::kAttributes, kBlinkColour);
    SetField(ship, uint16_t(32 + hazel_obj::kAttributes), kBlinkColour);
  }
  hazel_reg_ix = ship;
  hazel_reg_a = Rd(uint16_t(kControls + p));
  hazel_player_direction();
  if (!blinking) return;
  const uint8_t t = uint8_t(Field(ship, kBlink) - 1);
  SetField(ship, kBlink, t);
  // Blinking, then the player's own colour again.
  const uint8_t own = Rd(uint16_t((p == 0 ? hazel_program::kEntryRecord1 : hazel_program::kEntryRecord2) + 2));
  // Odd counts show the player's own colour and even ones the blink colour, and 0 ends on the own
  // colour: a blink of 3 gives blink, own, own.
  const uint8_t colour = t == 0 || (t & 1) != 0 ? own : kBlinkColour;
  SetField(ship, hazel_obj::kAttributes, colour);
  SetField(ship, uint16_t(32 + hazel_obj::kAttributes), colour);
}

void BombGoesOff(int32_t p) {
  hazel_player_vibration(p, 1);
  // The stock is shared by both players. With this unlockable on in a game, a bomb costs nothing.
  if (!(InGame() && IsUnlockableOn(7))) Dec(kBombStock);
  hazel_draw_bombs();
  Wr(kFlash, 20);
  Wr(kCooldown, 100);
  Sound(15);
  // Covers 16 records of 32 bytes. A large object fills four of them, so the step over it is 128;
  // stepping 32 would treat its other parts as objects of their own.
  for (uint16_t r = kBullets; r < kBullets + 16 * 32;) {
    const uint8_t flags = Field(r, hazel_obj::kFlags);
    if ((flags & kLarge) != 0) {
      r = uint16_t(r + 128);
      continue;
    }
    // Only live objects that are not bomb-proof are hit. They are not removed here but set dying
    // with a blast animation.
    if (Field(r, hazel_obj::kState) == kLive && (flags & kBombProof) == 0) {
      SetField(r, hazel_obj::kFlags, 0);
      SetField(r, hazel_obj::kPopCount, 1);
      SetField16(r, kAnimScript, kObjectBlast);
      SetField(r, hazel_obj::kState, kDying);
    }
    r = uint16_t(r + 32);
  }
}

void Bomb() {
  // The cooldown starts to count only when the flash is over, so 20 + 100 frames pass before the
  // button is looked at again. Player 1 is asked first, and one bomb at most goes off per frame.
  if (Rd(kFlash) == 0) {
    if (Rd(kCooldown) != 0) {
      Dec(kCooldown);
      return;
    }
    if (Rd(kBombStock) == 0) return;
    for (int32_t p = 0; p < 2; ++p) {
      // Read from the port, not from the stored controls, so a recorded demo stream cannot set off
      // a bomb.
      if (InPlay(kShips[p]) && (hazel_read_port(1 + p) & kBombBit) != 0) {
        BombGoesOff(p);
        return;
      }
    }
    return;
  }
  Latch4(0x30, true);
  Dec(kFlash);
  // The two layer bits are set on even counts and cleared on odd ones. At 0 the far layer's bit
  // goes back to what the second boss counter asks for.
  const uint8_t t = Rd(kFlash);
  if ((t & 1) != 0) Latch4(0x30, false);
  if (t == 0) RestoreFarLayer();
}

void Halo(int32_t p) {
  const uint16_t ship = kShips[p];
  if (Field(ship, kHalo) == 0) return;
  const uint8_t t = uint8_t(Field(ship, kHalo) - 1);
  SetField(ship, kHalo, t);
  // The halo uses the third and fourth records of the ship's block, as copies of the two ship
  // halves. An x of 0 puts them away when the count ends.
  const uint16_t halo = uint16_t(ship + 64);
  if (t == 0) {
    SetField(halo, hazel_obj::kX, 0);
    SetField(halo, uint16_t(32 + hazel_obj::kX), 0);
    return;
  }
  if (!InPlay(ship)) return;
  // Eight pairs of signed offsets, one per frame in turn, make the copies circle through eight
  // positions around the ship.
  const uint16_t offset = uint16_t(kHaloOffsets + 2 * (t % 8));
  const uint8_t x = uint8_t(Field(ship, hazel_obj::kX) + int8_t(Rd(offset)));
  const uint8_t y = uint8_t(Field(ship, hazel_obj::kY) + int8_t(Rd(uint16_t(offset + 1))));
  for (uint16_t k = 0; k < 2; ++k) {
    const uint16_t from = uint16_t(ship + 32 * k), to = uint16_t(halo + 32 * k);
    SetField(to, hazel_obj::kCode, Field(from, hazel_obj::kCode));
    SetField(to, hazel_obj::kAttributes, Field(from, hazel_obj::kAttributes));
    SetField(to, hazel_obj::kX, uint8_t(x + 16 * k));
    SetField(to, hazel_obj::kY, y);
  }
}

void BossFlash() {
  if (Rd(kBossCounter1) == 0) return;
  Dec(kBossCounter1);
  const uint8_t c = Rd(kBossCounter1);
  if (c == 0) {
    RestoreFarLayer();
    return;
  }
  // The bit changes every 20 counts: 45 / 20 is 2, so it is set; 25 / 20 is 1, so it is cleared.
  // This runs after Bomb and therefore has the last word on the bit in a frame.
  Latch4(0x10, (c / 20) % 2 == 0);
}

// An item's pick-up by the ship at IY.
void PickUp(uint16_t item) {
  const uint16_t ship = hazel_reg_iy;
  const int32_t p = PlayerOf(ship);
  switch (Field(item, hazel_obj::kItem)) {
    case kItemSmartBomb: {
      hazel_player_vibration(p, 6);
      Sound(24);
      Sound(25);
      Sound(6);
      Inc(kBombCycleWord);
      // The cycle count is advanced first and picks one of eight bonus templates, so successive
      // smart bombs give different entries of the table.
      const uint16_t bonus = Rd16(uint16_t(kBonusTemplates + 2 * (Rd(kBombCycleWord) % 8)));
      const uint16_t ix = hazel_reg_ix;
      hazel_reg_ix = kSmallObjects;
      // The number of records goes in B, the high byte of BC: 32 small objects here, 16 stage
      // objects below.
      hazel_reg_bc = uint16_t(32 << 8);
      hazel_reg_hl = bonus;
      hazel_bomb_convert();
      hazel_reg_ix = kStageObjects;
      hazel_reg_bc = uint16_t(16 << 8);
      hazel_reg_hl = bonus;
      hazel_bomb_convert();
      hazel_reg_ix = ix;
      // The bullets are wiped together with their counters; clearing one without the other would
      // leave the counts wrong.
      hazel_work.Fill(kBullets, 512, 0);
      hazel_work.Fill(kBulletCount, 4, 0);
      break;
    }
    case kItemWeapon: {
      hazel_player_vibration(p, 5);
      uint8_t level = 6, sound = 38, top = 0;
      // Bits 1 and 2 of the kind choose the weapon. Level and timer are both overwritten, so a
      // lesser item also takes away a better weapon. The timed weapon shares level 8 and differs
      // by its 200 frames.
      switch (Field(item, hazel_obj::kKind) & 6) {
        case 2: level = 7, sound = 39; break;
        case 4: level = 8, sound = 40; break;
        case 6: level = 8, sound = 41, top = 200; break;
        default: break;
      }
      if (InGame() && IsUnlockableOn(1)) level = 8;
      SetField(ship, kShotLevel, level);
      SetField(ship, kWeaponTimer, top);
      Sound(sound);
      SetField(ship, kHalo, 50);
      break;
    }
    case kItemLife:
      SetField(ship, kLives, uint8_t(Field(ship, kLives) + 1));
      Sound(2);
      hazel_draw_lives();
      break;
    default:
      if (InGame()) ++hazel_front.pickup_count;
      Sound(16);
      if (Field(item, hazel_obj::kKind) == kBombItemKind) {
        uint8_t stock = uint8_t(Rd(kBombStock) + 1);
        // Ten bombs are the limit; with the unlockable on, the stock is filled to ten at once.
        if (stock > 10 || (InGame() && IsUnlockableOn(7))) stock = 10;
        Wr(kBombStock, stock);
        hazel_draw_bombs();
        hazel_player_vibration(p, 6);
      }
      break;
  }
  hazel_reg_ix = item;
  hazel_object_destroyed();
}

}  // namespace

// Indexed by the four direction bits: right 1, left 2, down 4, up 8. Down and right are 5, a step
// of 1, -1 with pose 5. Combinations with opposite directions do not move the ship and leave the
// wanted pose alone.
const HazelMove HazelDirectionTable[16] = {
    Move<0, 0, 4>,   Move<2, 0, 4>,   Move<-2, 0, 4>,  Move<0, 0, -1>, Move<0, -1, 6>, Move<1, -1, 5>,
    Move<-1, -1, 5>, Move<0, 0, -1>,  Move<0, 1, 2>,   Move<1, 1, 3>,  Move<-1, 1, 3>, Move<0, 0, -1>,
    Move<0, 0, -1>,  Move<0, 0, -1>,  Move<0, 0, -1>,  Move<0, 0, -1>,
};

// Each player has a task slot of his own, 10 and 9, so one player's vibration does not replace the
// other's. The 0x100 in the argument marks player 2.
void hazel_player_vibration(int32_t player, int32_t pattern) {
  if (player == 0) hazel_task_create(10, hazel_vibration_task, uint16_t(pattern));
  else hazel_task_create(9, hazel_vibration_task, uint16_t(0x100 | pattern));
}

void hazel_player_step() {
  for (uint16_t ship : kShips) {
    hazel_reg_ix = ship;
    hazel_anim_step();
  }
  ReadControls();
  Push();
  // The default aim point, kept when no ship is in play; hazel_player_move_finish overwrites it
  // with a ship's position.
  Wr(kAimX, 120);
  Wr(kAimY, 255);
  ShipStep(0);
  ShipStep(1);
  Bomb();
  Halo(0);
  Halo(1);
  BossFlash();
  hazel_task_change(hazel_player_shots_step, 0);
}

void hazel_player_direction() {
  Wr(kLastDirection, uint8_t(hazel_reg_a & 15));
  HazelDirectionTable[hazel_reg_a & 15]();
}

void hazel_player_move_finish() {
  const uint16_t s = hazel_reg_ix;
  // While the timed weapon lasts the pose is fixed at 7. Otherwise it moves one step towards E on
  // every eighth phase, so the ship tilts gradually.
  if (Field(s, kWeaponTimer) != 0) {
    SetField(s, kWeaponTimer, uint8_t(Field(s, kWeaponTimer) - 1));
    SetField(s, kPose, 7);
  } else if ((Rd(kPhase) & 7) == 0) {
    const uint8_t level = Field(s, kShotLevel);
    // The bases are multiples of 8, so the remainder by 8 gives the bare pose back. At level 7, a
    // stored 12 is pose 4; with E at 6 it becomes 5 and is stored as 13.
    const uint8_t k = level == 6 ? 0 : level == 7 ? 8 : 120;
    uint8_t pose = uint8_t(Field(s, kPose) % 8);
    if (pose < E()) ++pose;
    else if (pose > E()) --pose;
    SetField(s, kPose, uint8_t(pose + k));
  }
  uint8_t x = Field(s, hazel_obj::kX), y = Field(s, hazel_obj::kY);
  // At the lower edge a diagonal has lost its downward part, so x gets one step more: down and
  // left moves 2 in all, as fast as plain left.
  if (y < 8) {
    y = 8;
    const uint8_t last = Rd(kLastDirection);
    if ((last & kLeft) != 0) --x;
    else if ((last & kRight) != 0) ++x;
  } else if (y > 224) {
    y = 224;
  }
  if (x < 8) x = 8;
  else if (x > 216) x = 216;
  SetField(s, hazel_obj::kX, x);
  SetField(s, hazel_obj::kY, y);
  SetField(s, uint16_t(32 + hazel_obj::kCode), Field(s, kPose));
  SetField(s, uint16_t(32 + hazel_obj::kX), uint8_t(x + 16));
  SetField(s, uint16_t(32 + hazel_obj::kY), y);
  // Player 2 becomes the aim point only when player 1 is out of play or the top bit of the ship
  // flags is set. Player 1 is moved first, so player 2's write would otherwise win.
  if (s == kPlayer2 && InPlay(kPlayer1) && (Rd(kShipFlags) & 0x80) == 0) return;
  Wr(kAimX, uint8_t(x + 8));
  Wr(kAimY, y);
}

void hazel_anim_step() {
  const uint16_t r = hazel_reg_ix;
  if (Field(r, hazel_obj::kState) != kExploding) return;
  // In an exploding record the item field counts the frames of the current picture. The script
  // holds pairs of code and frames, the pointer moves before it reads, and code 0 ends the
  // explosion and frees the record.
  SetField(r, hazel_obj::kItem, uint8_t(Field(r, hazel_obj::kItem) - 1));
  if (Field(r, hazel_obj::kItem) != 0) return;
  const uint16_t at = uint16_t(Field16(r, kAnimScript) + 2);
  SetField16(r, kAnimScript, at);
  const uint8_t code = Rd(at);
  if (code != 0) {
    for (uint16_t q = 0; q < 4; ++q) SetField(uint16_t(r + 32 * q), hazel_obj::kCode, uint8_t(code + q));
    SetField(r, hazel_obj::kItem, Rd(uint16_t(at + 1)));
    return;
  }
  SetField(r, hazel_obj::kState, 0);
  for (uint16_t q = 0; q < 4; ++q) SetField(uint16_t(r + 32 * q), hazel_obj::kX, 0);
  SetField(r, hazel_obj::kY, 255);
}

void hazel_player_shots_step() {
  for (int32_t p = 0; p < 2; ++p) {
    hazel_reg_ix = kShots[p];
    hazel_reg_iy = kShips[p];
    hazel_reg_a = Rd(uint16_t(kControls + p));
    hazel_player_fire();
  }
  hazel_task_change(hazel_objects_step, 0);
}

void hazel_player_fire() {
  const uint16_t shots = hazel_reg_ix, ship = hazel_reg_iy;
  const uint8_t controls = hazel_reg_a;
  // Letting go clears the latch, so one press gives one shot. If the three shots are all in
  // flight, the latch stays clear and a held button fires as soon as one is free.
  if ((controls & kFire) == 0) {
    SetField(ship, kFireLatch, 0);
  } else if (Field(ship, kFireLatch) == 0 && InPlay(ship)) {
    for (uint16_t k = 0; k < 3; ++k) {
      hazel_reg_ix = uint16_t(shots + 32 * k);
      if (hazel_shot_launch()) break;
    }
  }
  for (uint16_t k = 0; k < 3; ++k) {
    // The shot just launched is moved in the same frame.
    hazel_reg_ix = uint16_t(shots + 32 * k);
    hazel_reg_iy = ship;
    hazel_shot_move();
  }
  hazel_reg_ix = shots;
}

bool hazel_shot_launch() {
  const uint16_t shot = hazel_reg_ix, ship = hazel_reg_iy;
  if ((Field(shot, hazel_obj::kState) & 0x80) != 0) return false;
  SetField(shot, hazel_obj::kCode, uint8_t(Field(ship, kShotLevel) + 22));
  SetField(shot, hazel_obj::kAttributes, kShotColour);
  // Field 6 marks whose record this is; the contact routines copy the same field into an object's
  // hitter.
  SetField(shot, 6, Field(ship, 6));
  // The ship's pose decides how many frames the shot flies.
  SetField(shot, kFrameCount, Rd(uint16_t(kShotRanges + (Field(ship, kPose) & 7))));
  SetField(shot, hazel_obj::kX, uint8_t(Field(ship, hazel_obj::kX) + 8));
  SetField(shot, hazel_obj::kY, Field(ship, hazel_obj::kY));
  // The height serves as the latch value: hazel_player_move_finish keeps it at 8 or more, so it is
  // not 0.
  SetField(ship, kFireLatch, Field(ship, hazel_obj::kY));
  // With both hold-offs set no shot starts, but the latch is already set, so the press is used up.
  if (hazel_front.fire_holdoff[0] != 0 && hazel_front.fire_holdoff[1] != 0) {
    SetField(shot, hazel_obj::kX, 0);
    return false;
  }
  SetField(shot, hazel_obj::kState, kLive);
  Sound(14);
  return true;
}

void hazel_shot_move() {
  const uint16_t shot = hazel_reg_ix, ship = hazel_reg_iy;
  const uint8_t state = Field(shot, hazel_obj::kState);
  if (state == kLive) {
    SetField(shot, kFrameCount, uint8_t(Field(shot, kFrameCount) - 1));
    // At the end of its range the shot turns into a burst of four frames; the record becomes free
    // only after that.
    if (Field(shot, kFrameCount) == 0) {
      SetField(shot, hazel_obj::kState, uint8_t(state | 0x40));
      SetField(shot, hazel_obj::kCode, kBurstCode);
      SetField(shot, hazel_obj::kItem, kBurstFrames);
      return;
    }
    SetField(shot, hazel_obj::kAttributes, uint8_t(Field(shot, hazel_obj::kAttributes) ^ 0x20));
    // The shot level is also the speed, read from the ship each frame, so a weapon change affects
    // shots in flight. The sum is wider than a byte: 236 + 8 is 244 and leaves the screen instead
    // of wrapping to the bottom.
    const int32_t y = Field(shot, hazel_obj::kY) + Field(ship, kShotLevel);
    if (y >= 240) {
      SetField(shot, hazel_obj::kState, 0);
      SetField(shot, hazel_obj::kX, 0);
      return;
    }
    SetField(shot, hazel_obj::kY, uint8_t(y));
  } else if ((state & 0x40) != 0) {
    SetField(shot, hazel_obj::kItem, uint8_t(Field(shot, hazel_obj::kItem) - 1));
    if (Field(shot, hazel_obj::kItem) == 0) {
      SetField(shot, hazel_obj::kState, 0);
      SetField(shot, hazel_obj::kX, 0);
    }
  }
}

void hazel_ship_explode() {
  const uint16_t s = hazel_reg_iy;
  hazel_player_vibration(PlayerOf(s), 0);
  const uint8_t x = Field(s, hazel_obj::kX), y = Field(s, hazel_obj::kY);
  // The two halves of the ship become a block of two by two, 8 above and 8 below its height. The
  // lower pair takes over the halo's records.
  static constexpr int8_t kDx[4] = {0, 16, 0, 16}, kDy[4] = {8, 8, -8, -8};
  for (uint16_t q = 0; q < 4; ++q) {
    const uint16_t r = uint16_t(s + 32 * q);
    SetField(r, hazel_obj::kX, uint8_t(x + kDx[q]));
    SetField(r, hazel_obj::kY, uint8_t(y + kDy[q]));
    SetField(r, hazel_obj::kCode, 0);
    SetField(r, hazel_obj::kAttributes, kShipExplosionColour);
  }
  SetField16(s, kAnimScript, kShipBlast);
  // A count of 1 makes the next hazel_anim_step read the first picture at once; until then code 0
  // stands in all four parts.
  SetField(s, hazel_obj::kItem, 1);
  SetField(s, hazel_obj::kState, uint8_t(Field(s, hazel_obj::kState) | 0x40));
  Sound(4);
}

void hazel_player_contact() {
  const uint16_t obj = hazel_reg_ix, ship = hazel_reg_iy;
  if (!InPlay(ship)) return;
  const bool item = Field(obj, hazel_obj::kItem) != 0;
  // A blinking or haloed ship passes through enemies and bullets but still collects items.
  if ((Field(ship, kBlink) != 0 || Field(ship, kHalo) != 0) && !item) return;
  // Half-widths of the contact box, measured from the ship's middle. A ship at x 100 has its
  // middle at 108: a bullet at 112 is 4 away and hits, one at 113 is 5 away and misses.
  const uint8_t wx = item ? 16 : Field(obj, hazel_obj::kKind) == kBulletKind ? 5 : 7;
  const uint8_t wy = item ? 16 : 5;
  if (Distance(uint8_t(Field(ship, hazel_obj::kX) + 8), Field(obj, hazel_obj::kX)) >= wx) return;
  if (Distance(Field(ship, hazel_obj::kY), Field(obj, hazel_obj::kY)) >= wy) return;
  if ((Field(obj, hazel_obj::kAttributes) & 0x80) != 0) return;
  // Noted before the object is dealt with, because its award goes to the player in this field.
  SetField(obj, kHitter, Field(ship, 6));
  if (item) {
    PickUp(obj);
    hazel_reg_ix = obj;
    hazel_reg_iy = ship;
    return;
  }
  // An invincible ship survives the contact, but the object is still destroyed.
  if (hazel_front.invincible == 0) hazel_ship_explode();
  hazel_reg_ix = obj;
  hazel_reg_iy = ship;
  hazel_object_destroyed();
  // The calls above may change IX and IY, so both are set again for the caller.
  hazel_reg_ix = obj;
  hazel_reg_iy = ship;
}

void hazel_player_contact_large() {
  const uint16_t obj = hazel_reg_ix, ship = hazel_reg_iy;
  if (Field(obj, hazel_obj::kY) >= 224 || !InPlay(ship)) return;
  const bool item = Field(obj, hazel_obj::kItem) != 0;
  // Here only the blink shields the ship; the halo is not looked at.
  if (Field(ship, kBlink) != 0 && !item) return;
  const uint8_t w = item ? 28 : 16;
  // The distance is taken between the large object's fourth record and a point 16 right of and 8
  // above the ship's position.
  const uint16_t q3 = uint16_t(obj + 96);
  if (Distance(Field(ship, uint16_t(32 + hazel_obj::kX)), Field(q3, hazel_obj::kX)) >= w) return;
  if (Distance(uint8_t(Field(ship, hazel_obj::kY) + 8), Field(q3, hazel_obj::kY)) >= w) return;
  SetField(obj, kHitter, Field(ship, 6));
  if (item) {
    hazel_reg_hl = kLargeItemBurst;
  } else {
    if (hazel_front.invincible == 0) hazel_ship_explode();
    // HL is loaded after the ship's explosion, whose calls may use the register; the burst takes
    // its animation from it.
    hazel_reg_hl = kLargeBurst;
  }
  hazel_reg_ix = obj;
  hazel_object_burst();
  hazel_reg_ix = obj;
  hazel_reg_iy = ship;
}
