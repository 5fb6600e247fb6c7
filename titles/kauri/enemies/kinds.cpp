// The placed enemies' active steps: snipers, drifters, the emplacement and
// its mortar shell, the tank and its shell, the soldier door, the gate, and
// the crossing and descending vehicles.
#include "titles/kauri/enemies/kinds.h"

#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/enemy_data.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/players/grenades.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/players/shots.h"
#include "titles/kauri/port/sound.h"

namespace {

using namespace kobj;
using namespace ktyped;

// Sprite words, attribute above tile, by the eight aim sectors of kCandXFraction. Row 1 is for
// kind 47.
constexpr uint16_t kSniperWords[2][8] = {
    {0x18A3, 0x18A3, 0x18A2, 0x18A1, 0x10A0, 0x10A1, 0x10A2, 0x10A3},
    {0x18EF, 0x18EF, 0x18F7, 0x18F6, 0x00F5, 0x10F6, 0x10F7, 0x10EF}};
constexpr uint16_t kEmplacementWords[8] = {0x18DE, 0x18DE, 0x18DD, 0x18DC, 0x10DB, 0x10DC, 0x10DD, 0x10DE};
// Velocities in 1/256 units, chosen by the emitter's slot, so that neighbouring slots send their
// soldiers to opposite sides.
constexpr int16_t kEmitted[4][2] = {{-96, 184}, {96, 184}, {-48, 200}, {48, 200}};
constexpr int8_t kSniperFire[8][2] = {{-14, -12}, {-14, -12}, {-12, -12}, {-4, -12},
                                      {1, -12},   {4, -12},   {12, -12},  {14, -12}};
constexpr int8_t kShellOffsets[8][2] = {{-6, 9}, {-6, 8}, {-6, 7}, {-4, 6}, {4, 6}, {6, 7}, {6, 8}, {6, 9}};
// Added to y by (timer / 16) % 8. As the timer falls the index does too, so the shell is first
// pushed up by as much as 1.5 a step and then down. The eight values add up to 0.
constexpr int16_t kShellArc[8] = {-384, -288, -192, -64, 64, 192, 288, 384};
constexpr uint8_t kTurretTiles[7] = {163, 170, 170, 173, 173, 160, 160};
// {x offset, y offset, tile} by side and turret position. The second side is the first with the x
// offsets negated.
constexpr int16_t kTankShells[2][7][3] = {
    {{6, -10, 187}, {9, -10, 187}, {9, -10, 187}, {12, -5, 186}, {12, -5, 186}, {10, 5, 184}, {10, 5, 184}},
    {{-6, -10, 187}, {-9, -10, 187}, {-9, -10, 187}, {-12, -5, 186}, {-12, -5, 186}, {-10, 5, 184}, {-10, 5, 184}}};


uint8_t Frame() { return arcade_byte(kram::kFrameCounter); }
bool Blast() { return arcade_byte(kBlastReport) != 0; }
void CountEnemy() { ++arcade_byte(ksoldier::kEnemyCount); }
// The bytes are made unsigned before joining, or a negative dy would spill into dx's byte: (-14,
// -12) becomes 0xF2F4.
uint16_t Offset(int8_t dx, int8_t dy) { return uint16_t(uint8_t(dx) << 8 | uint8_t(dy)); }

// Frees the current shell or grenade: state 0, x 0, its sprite hidden.
void FreeShell() {
  const KauriObject o = kauri_current();
  o[kState] = kFree;
  o[kX] = 0;
  kauri_sprite_hide(kauri_spr);
}

// Leaves x as it is, unlike FreeShell, because the explosion takes its place from the record.
void Burst() {
  const KauriObject o = kauri_current();
  o[kState] = kFree;
  kauri_sprite_hide(kauri_spr);
  kauri_explosion(o[kX], o[kY]);
}

bool Outside(const KauriObject& o) { return o[kX] < 16 || o[kX] > 248 || o[kY] < 8 || o[kY] > 248; }

// The sniper's cycle: 128 active frames, 60 quiet; true when it jumped.
bool SniperCycle() {
  const KauriObject o = kauri_current();
  if (--o[kTimer] == 0) {
    const bool was = (o[kSub] & 1) != 0;
    o[kSub] = was ? 0 : 1;
    o[kTimer] = was ? 60 : 128;
  }
  // Fires in the active half whenever the timer is a multiple of 16: at 128, 112 and so on down to
  // 16, eight shots. The aim is renewed only on those steps, so the picture keeps its sector in
  // between.
  if ((o[kSub] & 1) == 0 || (o[kTimer] & 15) != 0) return false;
  const uint8_t a = kauri_aim_at_player().angle;
  // Angles 156 to 227 are the arc about straight down, 192. With the player outside it the sniper
  // leaves its post instead of firing.
  if (a < 156 || a > 227) {
    kauri_emit_soldier();
    return true;
  }
  o[kFacing] = a;
  // Rounds the angle to sixteenths and keeps three bits: 156 gives 2, 192 gives 4, 227 gives 6.
  // The same number picks the muzzle offset and the picture.
  o[kCandXFraction] = (uint8_t(a + 8) / 16) & 7;
  const int8_t* f = kSniperFire[o[kCandXFraction]];
  kauri_enemy_fire_offset(Offset(f[0], f[1]));
  return false;
}

// Sinks with the scroll until y is below 160, then sets bit 0 of kSub and flies by its own
// velocity. Moving off the left or bottom wraps a coordinate to 248 or more, so one test covers
// both ends. It may remove the object, so callers check the state afterwards.
void DrifterMotion() {
  const KauriObject o = kauri_current();
  if (arcade_byte(kscroll::kScrolled) != 0) --o[kY];
  if ((o[kSub] & 1) == 0) {
    if (o[kY] < 160) ++o[kSub];
    return;
  }
  o.SetWord(kX, uint16_t(o.Word(kX) + o.Word(kVx)));
  if (o[kX] >= 248) {
    kauri_remove_typed();
    return;
  }
  o.SetWord(kY, uint16_t(o.Word(kY) + o.Word(kVy)));
  if (o[kY] >= 248) kauri_remove_typed();
}

void DrifterPattern(uint32_t table) {
  const KauriCurrentKeeper keep;
  kauri_put_pattern(kauri::kDrifterPatterns[table][(Frame() / 8) % 4]);
}

// Enters phase 1 for 8 steps. Angles below 128, with the player above, cancel that and return to
// idle.
void EmplacementAim() {
  const KauriObject o = kauri_current();
  ++o[kSub];
  o[kTimer] = 8;
  const uint8_t a = kauri_aim_at_player().angle;
  if (a >= 128) {
    o[kFacing] = a;
    o[kCandXFraction] = (uint8_t(a + 8) / 16) & 7;
  } else {
    o[kSub] = 0;
    o[kTimer] = 16;
  }
}

// The gun is one sprite, and the crew's pattern starts at the next, hence the step of 4. An
// abandoned emplacement draws the gun alone.
void DrawEmplacement(bool inert) {
  const KauriObject o = kauri_current();
  const KauriCurrentKeeper keep;
  kauri_put_sprite(kEmplacementWords[o[kCandXFraction] & 7]);
  if (inert) return;
  kauri_spr += 4;
  kauri_put_pattern(kauri::kEmplacementPatterns[o[kSub] < 5 ? o[kSub] : 4]);
}

void TankTurret(const uint8_t* body) {
  const KauriObject o = kauri_current();
  const KauriCurrentKeeper keep;
  kauri_put_pattern(body);
  // body[1] is the attribute in the pattern's header, so the turret takes the colours of the body
  // it sits on.
  kauri_put_sprite(uint16_t(body[1] << 8 | kTurretTiles[o[22] < 7 ? o[22] : 6]));
}

}  // namespace

// Turns the emitter into a running soldier in the first free slot. With no slot free nothing
// changes, and the emitter stays as it was. Slot k gets phase 8 - k.
void kauri_emit_soldier() {
  const KauriObject from = kauri_current();
  const uint8_t kind = from[kKind];
  uint8_t n = 8;
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k, --n) {
    const KauriObject s{klist::kSoldiers + klist::kRecordBytes * k};
    if (s[kState] != kFree) continue;
    {
      const KauriCurrentKeeper keep;
      s[kState] = kActive;
      // 64 points up the screen, opposite to the 192 of soldiers let out of doors, and fits the
      // positive y velocities in kEmitted.
      s[kDirection] = s[kFacing] = 64;
      s[kX] = s[kCandX] = from[kX];
      s[kY] = s[kCandY] = uint8_t(from[kY] + 7);
      s[ksoldier::kAction] = s[ksoldier::kUntested] = 0;
      s[kobj::kTimer] = 16;
      s[ksoldier::kPhase] = n;
      s[kobj::kBlocking] = 0;
      const int16_t* v = kEmitted[from[kSlot] & 3];
      s.SetWord(kVx, uint16_t(v[0]));
      s.SetWord(kVy, uint16_t(v[1]));
      s[kobj::kKind] = kind == 3 ? 7 : 2;
    }
    // Kind 3, the emplacement, stays as an empty gun: byte 22 marks it and the crew's two sprites
    // are hidden. Other emitters become the soldier themselves, so their record is freed.
    if (kind == 3) {
      from[22] = 1;
      kauri_sprite_hide(kauri_spr + 4);
      kauri_sprite_hide(kauri_spr + 8);
    } else {
      from[kState] = kFree;
      kauri_sprite_hide(kauri_spr);
    }
    return;
  }
}

// Searches the typed slots from 7 down to 5. Each has its own sprite: slot 7 uses 0xFE14, 6 uses
// 0xFE18, 5 uses 0xFE1C. The outputs are written only when it returns true.
bool kauri_launch_slot(uint32_t& slot, uint16_t& sprite) {
  for (uint32_t k = 0; k < 3; ++k) {
    const uint32_t at = klist::kTyped + klist::kRecordBytes * (7 - k);
    if (arcade_byte(at) != kFree) continue;
    slot = at;
    sprite = uint16_t(0xFE14 + 4 * k);
    return true;
  }
  return false;
}

// Tests for the active state, so a player already struck is not struck anew.
void kauri_contact_player() {
  if (arcade_byte(kplayer::kState) == kActive && kauri_contact_enabled == 1) arcade_byte(kplayer::kState) = kStruck;
}

void kauri_sniper_step() {
  CountEnemy();
  if (kauri_scroll_or_remove()) return;
  const KauriObject o = kauri_current();
  if (Blast() && kauri_blast_hits(0x1021, 0x1021)) return;
  if (o[kY] == 0) {
    kauri_remove_typed();
    return;
  }
  // This low on the screen the sniper jumps out whatever its cycle says.
  if (o[kY] < 116) {
    kauri_emit_soldier();
    return;
  }
  // Nothing may be drawn after a jump, as the record may already be free and its sprite hidden.
  if (SniperCycle()) return;
  kauri_put_sprite(kSniperWords[o[kKind] == 47 ? 1 : 0][o[kCandXFraction] & 7]);
}

// Takes no hits here: it becomes struck when kDrifters, lowered by kauri_destroy_c, is 0.
void kauri_kind1_step() {
  CountEnemy();
  const KauriObject o = kauri_current();
  if (arcade_byte(kDrifters) == 0) {
    o[kState] = kStruck;
    o[kXFraction] = 0;
    return;
  }
  DrifterMotion();
  if (o[kState] == kActive) DrifterPattern(0);
}

void kauri_kind2_step() {
  const KauriObject o = kauri_current();
  DrifterMotion();
  if (o[kState] != kActive) return;
  for (uint32_t k = 0; k < klist::kPlayerShots; ++k) {
    const KauriObject shot{klist::kShots + klist::kRecordBytes * k};
    // A shot hits from 0 to 15 below and from 8 left to 8 right: an x difference of -8 gives 0, 8
    // gives 16, and 9 gives 17, which fails. Both the shot and the object become struck.
    if (shot[kState] == kActive && uint8_t(o[kY] - shot[kY]) < 16 && uint8_t(shot[kX] - o[kX] + 8) <= 16) {
      shot[kState] = kStruck;
      o[kState] = kStruck;
      o[kXFraction] = 0;
      return;
    }
  }
  if (Blast() && kauri_blast_hits(0x1021, 0x1029)) {
    o[kXFraction] = 0;
    return;
  }
  DrifterPattern(1);
}

void kauri_emplacement_step() {
  const KauriObject o = kauri_current();
  // Abandoned: it scrolls away as scenery, is no longer counted as an enemy and cannot be blasted.
  if (o[22] != 0) {
    if (kauri_scroll_or_remove()) return;
    if (o[kY] == 0) {
      kauri_remove_typed();
      return;
    }
    DrawEmplacement(true);
    return;
  }
  CountEnemy();
  if (Blast() && kauri_blast_hits(0x1021, 0x1029)) return;
  if (kauri_scroll_or_remove()) return;
  if (o[kY] < 120) {
    // Looks for a free slot first because kauri_emit_soldier does nothing without one. When all
    // are taken the crew goes on firing.
    for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
      if (arcade_byte(klist::kSoldiers + klist::kRecordBytes * k) == kFree) {
        kauri_emit_soldier();
        return;
      }
    }
  }
  // A firing round takes 8 steps of aim, 8 after the launch and then twice 16, 48 in all. That is
  // over before the slot's next turn, 64 frames after the last.
  if (o[kSub] != 0) {
    if (--o[kTimer] == 0) {
      const uint8_t was = o[kSub]++;
      switch (was) {
        case 0: EmplacementAim(); break;
        case 1:
          o[kTimer] = 8;
          kauri_launch_mortar();
          break;
        case 2:
        case 3: o[kTimer] = 16; break;
        case 4:
          o[kSub] = 0;
          o[kTimer] = 16;
          break;
        default: break;
      }
    }
  } else if (o[kY] <= 247 && (o[kSlot] & 7) * 8 == (Frame() & 63)) {
    // Slot n starts at frame 8n of every 64, so slot 3 aims at frame 24 and the guns do not fire
    // together.
    EmplacementAim();
  }
  DrawEmplacement(false);
}

// Without a free slot the round goes on with no shell and no sound.
void kauri_launch_mortar() {
  uint32_t slot = 0;
  uint16_t sprite = 0;
  if (!kauri_launch_slot(slot, sprite)) return;
  const KauriObject from = kauri_current();
  const KauriObject s{slot};
  const uint32_t i = from[kCandXFraction] & 7;
  s[kState] = kActive;
  s[kKind] = 4;
  s[kSub] = 0;
  s[kTimer] = 4;
  s[kSprites] = 1;
  s.SetWord(kSpriteHigh, sprite);
  // For this shell kFacing holds the aim sector, 0 to 7, not an angle; kauri_mortar_step only asks
  // whether it is above 3.
  s[kFacing] = from[kCandXFraction];
  s[kX] = uint8_t(from[kX] + kShellOffsets[i][0]);
  s[kY] = uint8_t(from[kY] + kShellOffsets[i][1]);
  kauri_sound(2);
}

// Phases 0 and 1 show the muzzle for 4 steps each and follow the scroll. Phase 2 is the flight,
// aimed only as it begins, and its timer's end bursts the shell. A shell leaving the screen is
// freed without an explosion.
void kauri_mortar_step() {
  const KauriObject o = kauri_current();
  if (--o[kTimer] == 0) {
    switch (o[kSub]) {
      case 0:
        o[kTimer] = 4;
        ++o[kSub];
        break;
      case 1:
        kauri_aim_velocity();
        ++o[kSub];
        break;
      default:
        Burst();
        return;
    }
  }
  const uint8_t attribute = o[kFacing] > 3 ? 0 : 8;
  if (o[kSub] < 2) {
    if (kauri_scroll_or_remove()) return;
    kauri_put_sprite(uint16_t(attribute << 8 | (o[kSub] == 0 ? 211 : 212)));
    return;
  }
  kauri_move_with_scroll();
  if (Outside(o)) {
    o[kY] = 0;
    FreeShell();
    return;
  }
  o.SetWord(kY, uint16_t(o.Word(kY) + uint16_t(kShellArc[(o[kTimer] / 16) % 8])));
  // Subtracting 32 in 8 bits tests for timers 32 to 95, the middle of the flight, which show tile
  // 176; other values show 177.
  kauri_put_sprite(uint16_t(attribute << 8 | (uint8_t(o[kTimer] - 32) >= 64 ? 177 : 176)));
}

void kauri_tank_step() {
  CountEnemy();
  const KauriObject o = kauri_current();
  arcade_byte(kTankCount) = 1;
  if (Blast() && kauri_blast_hits(0x1021, 0x1021)) return;
  // kXFraction and kY form one 16-bit y, so the borrow carries over: 0x0100 becomes 0x00FF, and 0
  // becomes 0xFFFF, just below the screen.
  if (arcade_byte(kscroll::kScrolled) != 0) o.SetWord(kXFraction, uint16_t(o.Word(kXFraction) - 1));
  // The object goes once y has sunk past -32: 0xFFDF is -33.
  if ((o[kXFraction] & 0x80) != 0 && o[kY] < 224) {
    kauri_remove_typed();
    return;
  }
  // Read as signed, the arc used from the left half, 192 through 0 to 39, is one range, -64 to 39.
  // The right half uses the same byte unsigned, 72 to 175.
  const int8_t a = int8_t(kauri_aim_at_player().angle);
  if (o[kX] < 128) {
    if (o[kXFraction] == 0 && (Frame() & 7) == 0 && ((Frame() / 8) & 7) == (o[kSlot] & 7) && a >= -64 && a <= 39) {
      o[kFacing] = uint8_t(a);
      // -64 gives position 0 and 39 gives 6, the last entry of the turret table.
      o[22] = uint8_t((a + 64) / 16);
      o[23] = 0;
      kauri_launch_tank_shell(false);
    }
    TankTurret(kauri::kTankBodies[0][o[24] != 0 ? 1 : 0]);
    return;
  }
  const uint8_t u = uint8_t(a);
  // A slot's turn comes once in 64 frames, at 16 times its number, so slots four apart share it.
  if (o[kXFraction] == 0 && (Frame() & 63) == ((o[kSlot] * 16) & 63) && u >= 72 && u < 176) {
    o[kFacing] = u;
    // Counts the other way from the left half: 72 gives 6 and 175 gives 0.
    o[22] = uint8_t(6 - (u - 72) / 16);
    o[23] = 8;
    kauri_launch_tank_shell(true);
  }
  TankTurret(kauri::kTankBodies[1][o[24] != 0 ? 1 : 0]);
}

// kauri_tank_step must set kFacing and byte 22 before the call, since the direction, starting
// place and tile come from them. Nothing happens when the slots are full.
void kauri_launch_tank_shell(bool right_side) {
  uint32_t slot = 0;
  uint16_t sprite = 0;
  if (!kauri_launch_slot(slot, sprite)) return;
  const KauriObject from = kauri_current();
  const KauriObject s{slot};
  const int16_t* start = kTankShells[right_side ? 1 : 0][from[22] < 7 ? from[22] : 6];
  const KauriCurrentKeeper keep;
  s[kSprites] = 1;
  s.SetWord(kSpriteHigh, sprite);
  s[kState] = kActive;
  s[kDirection] = s[kFacing] = from[kFacing];
  // kLife carries the tile of the muzzle picture; kauri_tank_shell_step reads it back during phase
  // 0.
  s[kLife] = uint8_t(start[2]);
  s[kX] = uint8_t(from[kX] + start[0]);
  s[kY] = uint8_t(from[kY] + start[1]);
  s[kSpeed] = 4;
  // kauri_set_velocity works on the current object, so the shell is made current after its
  // direction and speed are in place.
  kauri_cur = s.at;
  kauri_set_velocity();
  s[kKind] = 6;
  s[kSub] = 0;
  s[kTimer] = 4;
}

// Four steps of muzzle picture, then up to 80 of flight. Running out of time explodes, while
// leaving the screen only frees the slot.
void kauri_tank_shell_step() {
  const KauriObject o = kauri_current();
  if (--o[kTimer] == 0) {
    if (o[kSub] == 0) {
      o[kSub] = 1;
      o[kTimer] = 80;
    } else {
      Burst();
      return;
    }
  }
  if (o[kSub] == 0) {
    kauri_put_sprite(uint16_t((o[kX] < 128 ? 0x80 : 0x88) << 8 | o[kLife]));
    return;
  }
  kauri_move_with_scroll();
  if (Outside(o)) {
    FreeShell();
    return;
  }
  kauri_put_sprite(0x30B1);
}

void kauri_door_step() {
  const KauriObject o = kauri_current();
  if (kauri_scroll_or_remove()) return;
  // The emitter: a kind-9 soldier through the open door.
  if (o[kSub] == 0 && o[kXFraction] == 0 && o[kY] >= 32 && arcade_byte(kwave::kCount) == 0) {
    // The same search as the hatch's release: the phase is the limit less the slot number, and the
    // shared wait is restarted. The door starts to open only when a soldier was placed.
    uint8_t n = arcade_byte(kwave::kLimit);
    const uint32_t limit = n < klist::kSoldierCount ? n : klist::kSoldierCount;
    for (uint32_t k = 0; k < limit; ++k, --n) {
      const KauriObject s{klist::kSoldiers + klist::kRecordBytes * k};
      if (s[kState] != kFree) continue;
      const KauriCurrentKeeper keep;
      s[kState] = kActive;
      s[kDirection] = s[kFacing] = 192;
      s[kX] = s[kCandX] = uint8_t(o[kX] + 13);
      s[kY] = s[kCandY] = uint8_t(o[kY] + 13);
      s[kobj::kKind] = 9;
      s[ksoldier::kAction] = 0;
      s[kobj::kTimer] = 12;
      s[ksoldier::kUntested] = 24;
      s[ksoldier::kFlag] = 0;
      s[ksoldier::kPhase] = n;
      s.SetWord(kVx, 0);
      s.SetWord(kVy, uint16_t(-256));
      s[kSpeed] = 0;
      kauri_cur = s.at;
      kauri_runner_choice();
      arcade_byte(kwave::kCount) = arcade_byte(kwave::kInterval);
      ++o[kSub];
      break;
    }
  }
  if ((Frame() & 3) == 0) {
    if ((o[kSub] & 3) == 1) {
      // Byte 22 is a negative offset in 8 bits. It goes from 0 through 255 down to 243, 13 moves,
      // then climbs back to 0, moving on every fourth frame.
      if (uint8_t(--o[22]) < 244) ++o[kSub];
    } else if ((o[kSub] & 3) == 2) {
      if (++o[22] == 0) o[kSub] = 0;
    }
  }
  const KauriCurrentKeeper keep;
  kauri_put_pattern(kauri::kDoorFrame);
  if (uint8_t(o[kY] + o[22]) < 244) {
    const uint8_t x = o[kX], y = o[kY];
    // The record's own x and y are lent to the pattern call and put back after. With byte 22 at
    // 250, or -6, the leaf stands at x - 8 and y + 6.
    o[kX] = uint8_t(x + o[22] - 2);
    o[kY] = uint8_t(y + o[22] + 12);
    kauri_put_pattern(kauri::kDoorLeaf);
    o[kX] = x;
    o[kY] = y;
  }
}

// kTimer is the height of the leaf, not a wait. From 0 it rises to 25 in phase 1, stays while byte
// 22 counts 30, and falls to 0 in phase 3.
void kauri_kind40_step() {
  const KauriObject o = kauri_current();
  if (kauri_scroll_or_remove()) return;
  const KauriCurrentKeeper keep;
  kauri_put_pattern(kauri_put_pattern(kauri::kGateFrame));
  if (arcade_byte(ksoldier::kGateSignal) != 0) {
    // A signal in mid-closing raises the leaf again from where it is, since kTimer is kept.
    o[kSub] = 1;
    arcade_byte(ksoldier::kGateSignal) = 0;
  }
  switch (o[kSub]) {
    case 1:
      if (++o[kTimer] > 24) {
        o[22] = 30;
        o[kSub] = 2;
      }
      break;
    case 2:
      if (--o[22] == 0) o[kSub] = 3;
      break;
    case 3:
      if (--o[kTimer] == 0) o[kSub] = 0;
      break;
    default: break;
  }
  if (o[kY] < 224) {
    const uint8_t y = o[kY];
    // y is moved for the leaf's pattern alone and restored at once, as it is the gate's true place
    // on the course.
    o[kY] = uint8_t(y + o[kTimer] + 7);
    kauri_put_pattern(kauri::kGateLeaves[o[kTimer] > 8 ? 1 : 0]);
    o[kY] = y;
  }
}

void kauri_crossing_step() {
  CountEnemy();
  if (kauri_scroll_or_remove()) return;
  const KauriObject o = kauri_current();
  // Every eighth frame y moves one unit towards the player's; when they are equal it moves up.
  if ((Frame() & 7) == 0) {
    const uint8_t py = arcade_byte(kplayer::kY);
    o[kY] = uint8_t(o[kY] + (py < o[kY] ? -1 : 1));
  }
  if (o[kY] <= 1) {
    kauri_remove_typed();
    return;
  }
  const bool right = (o[kSub] & 1) != 0;
  // Steps of 2 and 1 in turn make 1.5 a frame.
  const uint8_t step = (Frame() & 1) != 0 ? 2 : 1;
  o[kX] = uint8_t(o[kX] + (right ? step : -step));
  // Tested on odd frames only. Between two tests x moves by 3, and the window is 3 values wide,
  // 224-226 going right and 240-242 going left, so it cannot be jumped over.
  if ((Frame() & 1) != 0 && uint8_t(o[kX] + (right ? 32 : 16)) < 3) {
    kauri_remove_typed();
    return;
  }
  // The player touches it from 0 to 7 above its y and from 16 left to 47 right of its x.
  if (arcade_byte(kplayer::kState) == kActive && uint8_t(arcade_byte(kplayer::kY) - o[kY]) < 8 &&
      uint8_t(arcade_byte(kplayer::kX) - o[kX] + 16) < 64) {
    kauri_contact_player();
  }
  const KauriCurrentKeeper keep;
  kauri_put_pattern(kauri::kCrossingPatterns[o[kSub] & 3]);
}

void kauri_descending_step() {
  CountEnemy();
  if (kauri_scroll_or_remove()) return;
  const KauriObject o = kauri_current();
  // Two units a step on the 16-bit y, beyond what the scroll does. Once below the screen the high
  // byte is 0xFF, and 0xFFCF, or -49, is already far enough to remove it.
  o.SetWord(kXFraction, uint16_t(o.Word(kXFraction) - 2));
  if (o[kXFraction] != 0 && o[kY] < 208) {
    kauri_remove_typed();
    return;
  }
  // Contact reaches from 0 to 31 above and from 12 left to 28 right.
  if (arcade_byte(kplayer::kState) == kActive && uint8_t(arcade_byte(kplayer::kY) - o[kY]) <= 31 &&
      uint8_t(arcade_byte(kplayer::kX) - o[kX] + 12) < 41) {
    kauri_contact_player();
  }
  const KauriCurrentKeeper keep;
  // Kind 45 is longer: it also draws the pattern that follows the first in the data.
  const uint8_t* next = kauri_put_pattern(kauri::kDescendingPatterns);
  if (o[kKind] == 45) kauri_put_pattern(next);
}
