// The soldiers' scripts and their throws: the script reader and its actions
// (walk, throw, leap, stand and fire), the lob of a grenade that lands where
// the player stood, and the lobber, the grenadier and kind 9.
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/sound.h"

// The script position of each soldier slot, as an offset into the script bytes, kept outside the
// soldier's own record.
int32_t kauri_scripts[8] = {};

namespace {

using namespace kobj;
using namespace ksoldier;

constexpr uint8_t kThrowPictures[3][4] = {{0, 198, 213, 18}, {2, 214, 215, 223}, {0, 199, 207, 0}};
// In 1/256 pixels, eight frames a row, read from last to first as the timer falls: up 128 and 64,
// then down 80, 144, 224 and 400. The sum times 8 is -5248, so the whole arc ends 20.5 pixels
// lower than it began.
constexpr int16_t kLeapArc[8] = {0, -400, -224, -144, -80, 64, 128, 0};
constexpr uint8_t kLeapRight[8][4] = {{0, 144, 152, 0},   {2, 154, 155, 153}, {2, 154, 155, 153}, {2, 154, 155, 153},
                                      {2, 154, 155, 153}, {2, 146, 147, 145}, {0, 148, 156, 0},   {0, 144, 152, 0}};
constexpr uint8_t kLeapLeft[8][4] = {{0, 144, 152, 0},   {2, 155, 154, 153}, {2, 155, 154, 153}, {2, 155, 154, 153},
                                     {2, 155, 154, 153}, {2, 147, 146, 145}, {0, 148, 156, 0},   {0, 144, 152, 0}};
// The grenadier's pictures (layout 0, attribute 64) and its grenades' starts.
constexpr uint8_t kWaiting[2][4] = {{0, 16, 24, 0}, {0, 17, 25, 0}};
constexpr uint8_t kAfterThrow[4] = {0, 19, 18, 0};
constexpr uint8_t kThrowing[3][4] = {{0, 20, 28, 0}, {0, 19, 27, 0}, {0, 116, 123, 0}};
constexpr int8_t kGrenadeStarts[3][2] = {{-10, -8}, {-5, -10}, {2, -12}};

constexpr uint32_t kBulletSlots = 0xE0F0, kNoFireBox = 0xE0F1, kIntervalCount = 0xE0F3;

uint32_t Slot() { return ((kauri_cur - klist::kSoldiers) / klist::kRecordBytes) & 7; }
uint8_t Colour(uint8_t kind) { return kauri_soldier_colour(kind); }

// Expects the caller to have counted the timer down already. Loaded with 24, it passes through
// rows 2, 1 and 0 and lets go once, at 8, the last frame of the middle row.
void ThrowAction() {
  const KauriObject o = kauri_current();
  if (o[kTimer] == 8) kauri_throw_object();
  kauri_follow_scroll();
  o[kDrawn] |= kDrawnBit;
  kauri_picture_by_timer(kThrowPictures, 3, 0);
}

void LeapAction() {
  const KauriObject o = kauri_current();
  kauri_follow_scroll();
  const uint32_t i = (o[kTimer] / 8) % 8;
  o.SetWord(kCandY, uint16_t(o.Word(kY) + uint16_t(kLeapArc[i])));
  const bool right = o[kDirection] >= 192 || o[kDirection] < 64;
  o.SetWord(kCandX, uint16_t(o.Word(kX) + (right ? 128 : -128)));
  kauri_picture_by_timer(right ? kLeapRight : kLeapLeft, 8, uint8_t(Colour(o[kKind]) + (right ? 0 : 8)));
}

void RunAction() {
  const KauriObject o = kauri_current();
  switch (o[kAction]) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
      kauri_candidate_step();
      kauri_soldier_maybe_fire();
      break;
    case 4: ThrowAction(); break;
    case 5: LeapAction(); break;
    case 6:
      kauri_follow_scroll();
      kauri_soldier_maybe_fire();
      break;
    default: break;
  }
}

// The re-aimed walk of kinds 6 and 9.
void AimWalk() {
  const KauriObject o = kauri_current();
  const uint8_t a = kauri_aim_at_player().angle;
  o[kDirection] = o[kFacing] = a;
  // The length comes from the angle, with no random draw: 200 gives (50 & 31) + 32 = 50 frames.
  // The range is 32 to 63.
  o[kTimer] = uint8_t(((a / 4) & 31) + 32);
  kauri_set_velocity();
}

// One unsigned test covers both ends: with h at 16, distances -16 to 16 become 0 to 32, under the
// limit of 33. h is an int32_t so that 2 * h + 1 does not wrap.
bool PlayerInNoFireBox(uint8_t x, uint8_t y) {
  const int32_t h = arcade_byte(kNoFireBox);
  return uint8_t(arcade_byte(kplayer::kX) - x + h) < 2 * h + 1 && uint8_t(arcade_byte(kplayer::kY) - y + h) < 2 * h + 1;
}

// The grenadier's throw into the shots list's enemy slots.
void GrenadierThrow() {
  const KauriObject o = kauri_current();
  if (arcade_byte(kIntervalCount) == 0 && !PlayerInNoFireBox(o[kX], o[kY])) {
    const uint32_t slots = arcade_byte(kBulletSlots) < klist::kBulletCount ? arcade_byte(kBulletSlots) : klist::kBulletCount;
    for (uint32_t k = 0; k < slots; ++k) {
      const KauriObject b{klist::kBullets + klist::kRecordBytes * k};
      if (b[kState] != kFree) continue;
      const uint32_t p = o[kAux] < 3 ? o[kAux] : 2;
      {
        // kauri_set_velocity works on the current object, so the grenade takes that place within
        // this block, after its direction and speed are stored.
        const KauriCurrentKeeper keep;
        b[kState] = kActive;
        b[kDirection] = o[kFacing];
        b[kKind] = 1;
        b[25] = o[kAux];
        b[kX] = uint8_t(o[kX] + kGrenadeStarts[p][0]);
        b[kY] = uint8_t(o[kY] + kGrenadeStarts[p][1]);
        b[kSpeed] = 6;
        kauri_cur = b.at;
        kauri_set_velocity();
        b[kLife] = 72;
        b[kAction] = 0;
        b[kTimer] = 8;
      }
      ++o[kAction];
      o[kTimer] = 8;
      kauri_sound(2);
      return;
    }
  }
  o[kTimer] = 10;
  o[kAction] = 0;
}

// Bit 1 of v picks the throw. At the end of a throw v is kFlag itself, which is 1 and has that bit
// clear, so a walk follows.
void Choose(uint8_t v) {
  const KauriObject o = kauri_current();
  ++o[kAction];
  o[kFlag] = (v >> 1) & 1;
  if (o[kFlag] == 0) {
    AimWalk();
  } else {
    o[kTimer] = 24;
  }
}

}  // namespace

int32_t kauri_script_get() { return kauri_scripts[Slot()]; }
void kauri_script_set(int32_t script) { kauri_scripts[Slot()] = script; }

// Past either end the answer is 0xFF, the command that keeps the present motion going, so a
// position outside the scripts reads no stray memory.
uint8_t kauri_script_byte(int32_t at) {
  return at >= 0 && at < kauri::kEnemyScriptBytes ? kauri::kEnemyScripts[at] : uint8_t(0xFF);
}

void kauri_soldier_scripted() {
  const KauriObject o = kauri_current();
  // A true return means the kind has changed, so the script's action must not run. A timer loaded
  // with 24 runs its action at 23 down to 0.
  if (o[kTimer] == 0 && kauri_script_step()) return;
  --o[kTimer];
  RunAction();
}

// A byte whose low five bits are not all set is a direction, with its duration in the next byte:
// 0x40 walks at angle 64. Otherwise the top three bits are the command: 0x9F is 4, the throw.
// Values such as 0x1F and 0x3F therefore cannot serve as directions.
bool kauri_script_step() {
  const KauriObject o = kauri_current();
  int32_t p = kauri_script_get();
  const uint8_t b = kauri_script_byte(p);
  if ((b & 0x1F) != 0x1F) {
    o[kAction] = 0;
    o[kDirection] = o[kFacing] = b;
    o[kTimer] = kauri_script_byte(p + 1);
    kauri_set_velocity();
    kauri_script_set(p + 2);
    return false;
  }
  bool stop = false;
  switch (b >> 5) {
    case 0:
      arcade_byte(kGateSignal) = 1;
      o[kTimer] = 1;
      p += 1;
      break;
    case 1:
      o[kSpeed] = kauri_script_byte(p + 1);
      p += 2;
      break;
    case 2:
      o[kKind] = 1;
      o[kTimer] = 0;
      p += 1;
      stop = true;
      break;
    case 3: {
      const uint8_t a = kauri_aim_at_player().angle;
      o[kDirection] = o[kFacing] = a;
      o[kTimer] = kauri_script_byte(p + 1);
      kauri_set_velocity();
      o[kAction] = 3;
      p += 2;
      break;
    }
    case 4:
      o[kAction] = 4;
      o[kTimer] = 24;
      p += 1;
      break;
    case 5:
      o[kAction] = 5;
      o[kTimer] = 64;
      p += 1;
      break;
    case 6:
      o[kAction] = 6;
      o[kTimer] = kauri_script_byte(p + 1);
      p += 2;
      break;
    default:  // 0xFF: the motion goes on for ever, and the script stays here
      kauri_set_velocity();
      o[kAction] = 0;
      o[kTimer] = 255;
      break;
  }
  kauri_script_set(p);
  return stop;
}

// Tries typed slots 7 down to 3; word 27 goes from 0xFE14 for slot 7 to 0xFE24 for slot 3. With
// none free nothing is thrown, though the thrower's action plays on. The position must be stored
// before kauri_aim_velocity, which measures from it.
void kauri_throw_object() {
  const KauriCurrentKeeper keep;
  const KauriObject thrower = kauri_current();
  for (uint32_t passed = 0; passed < 5; ++passed) {
    const KauriObject t{klist::kTyped + klist::kRecordBytes * (7 - passed)};
    if (t[kState] != kFree) continue;
    t.SetWord(27, uint16_t(0xFE14 + 4 * passed));
    t[kX] = thrower[kX];
    t[kY] = thrower[kY];
    t[kState] = kActive;
    t[kKind] = 13;
    t[26] = 1;
    kauri_cur = t.at;
    kauri_aim_velocity();
    return;
  }
}

// Twice the distance, in 1/256 pixels over 128 frames, comes to the distance itself: a player 40
// lower gives -80, and 80 * 128 / 256 = 40. The difference is read as a signed byte, -128 to 127.
void kauri_aim_velocity() {
  const KauriObject o = kauri_current();
  o[kTimer] = 128;
  o.SetWord(kVy, uint16_t(2 * int8_t(uint8_t(arcade_byte(kplayer::kY) - o[kY]))));
  o.SetWord(kVx, uint16_t(2 * int8_t(uint8_t(arcade_byte(kplayer::kX) - o[kX]))));
  o[kXFraction] = 0;
  o[kYFraction] = 0;
}

void kauri_picture_by_timer(const uint8_t (*pictures)[4], uint32_t count, uint8_t attribute) {
  const KauriObject o = kauri_current();
  uint32_t i = o[kTimer] / 8u;
  if (i >= count) i = count - 1;
  o[kLayout] = pictures[i][0] & 3;
  o[kDrawn] |= kDrawnBit;
  kauri_draw_figure(pictures[i], attribute);
}

// An odd kAction walks and fires for 48 to 79 frames and an even one throws for 24, so the two
// alternate. The random number is drawn for a throw too, then overwritten.
void kauri_soldier_lobber() {
  const KauriObject o = kauri_current();
  if (o[kTimer] == 0) {
    o[kTimer] = uint8_t((kauri_random() & 31) + 48);
    ++o[kAction];
    o[kFlag] = 0;
    if ((o[kAction] & 1) == 0) {
      o[kTimer] = 24;
      o[kFlag] = 1;
    }
  }
  --o[kTimer];
  if (o[kFlag] != 0) {
    o[kDrawn] |= kDrawnBit;
    ThrowAction();
    return;
  }
  kauri_soldier_maybe_fire();
  kauri_candidate_step();
}

void kauri_soldier_grenadier() {
  const KauriObject o = kauri_current();
  o[kDrawn] |= kDrawnBit;
  if (o[kTimer] != 0) {
    --o[kTimer];
    if ((o[kAction] & 3) != 0) {
      kauri_follow_scroll();
    } else {
      kauri_candidate_step();
    }
  } else {
    switch (o[kAction]) {
      case 0: {
        const uint8_t angle = kauri_aim_at_player().angle;
        o[kFacing] = angle;
        // Turns angles 168 to 215 into 0 to 47, three sectors of 16: angle 190 gives 22, sector 1.
        // Any other angle waits up to 31 frames before the next aim.
        const uint8_t a = uint8_t(angle + 88);
        if (a < 48) {
          o[kAux] = (a / 16) & 3;
          o[kTimer] = 0;
          o[kAction] = 1;
        } else {
          o[kTimer] = a & 31;
        }
        break;
      }
      case 1: GrenadierThrow(); break;
      case 3:
        o[kAction] = 0;
        o[kTimer] = 10;
        break;
      default:
        o[kAction] = 3;
        o[kTimer] = 8;
        break;
    }
  }
  o[kLayout] = 0;
  switch (o[kAction] & 3) {
    case 0: kauri_draw_figure(kWaiting[(arcade_byte(kram::kFrameCounter) >> 3) & 1], 64); break;
    case 2: kauri_draw_figure(kThrowing[o[kAux] < 3 ? o[kAux] : 2], 64); break;
    default: kauri_draw_figure(kAfterThrow, 64); break;
  }
}

// While kAction is 0 the idle picture does the work; once that step raises it, the walk or throw
// begins in the same frame.
void kauri_soldier_kind9() {
  const KauriObject o = kauri_current();
  if (o[kAction] == 0) {
    kauri_idle_picture_step();
    if (o[kAction] == 0) return;
  }
  if (o[kFlag] != 0) {
    if (--o[kTimer] == 0) {
      Choose(o[kFlag]);
    } else {
      o[kDrawn] |= kDrawnBit;
      ThrowAction();
    }
    return;
  }
  const uint8_t v = kauri_soldier_maybe_fire();
  if (--o[kTimer] == 0) Choose(v);
  kauri_candidate_step();
}
