// The reactions of the hit pass: each records a contact in both parties
// (who met whom, the contact codes, the hit pause), takes vitality from the
// struck party and starts its hit reaction, which the object's own routine
// then plays out; the guard against an enemy's blow; the blast that strikes
// every enemy at once.
//
// Registers: a0 the first party of the scan, a1 the entry it met, a4 the
// player in whose name the first party strikes (the player itself where it
// is the first party).
#include "shell/menus/play_stats.h"
#include "titles/birch/birch.h"
#include "titles/birch/players/players.h"

namespace {

using namespace birch;

// Object fields of the reactions.
constexpr uint32_t kStep = 5, kVitality = 8, kMate = 28, kGuard = 38, kAction = 40, kReacting = 45, kReaction = 96;
constexpr uint32_t kHasStruck = 98, kStruck = 99, kStun = 109, kLink = 110, kDamage = 108, kGrab = 124;
constexpr uint32_t kCode = 125, kStrength = 126, kPause = 127, kLauncher = 167, kMountOwner = 176;

// The reaction kinds an attack number gives: an enemy's or a hazard's blow
// on a player (8-15 knock down, 16-23 knock away), a player's on an enemy.
constexpr uint8_t BlowKind(uint32_t action) { return action >= 8 && action < 16 ? 2 : action >= 16 && action < 24 ? 4 : 0; }
constexpr uint8_t kPlayerBlows[13] = {0, 0, 0, 2, 2, 4, 2, 2, 2, 4, 2, 0, 2};
uint8_t PlayerBlowKind(uint32_t action) { return action < 13 ? kPlayerBlows[action] : 0; }

uint32_t Handle(uint32_t o) { return BirchHandleOf(o); }

void LinkBoth(uint32_t a, uint32_t b) {
  wr16(a + kLink, Handle(b));
  wr16(b + kLink, Handle(a));
}

void Codes(uint32_t striker, uint32_t striker_code, uint32_t struck, uint32_t struck_code) {
  wr8(striker + kCode, striker_code);
  wr8(struck + kCode, struck_code);
}

// Sets the has-struck flag with its hit pause when it was clear.
void StruckIfClear(uint32_t o, uint32_t pause) {
  if (rd8(o + kHasStruck) != 0) return;
  wr8(o + kHasStruck, 1);
  wr8(o + kPause, pause);
}

void Found() { birch_sys.contact_found = 1; }

void FaceAway(uint32_t p, uint32_t from) { wr8(p + kObjFacing, rd8(from + kObjFacing) ^ 0x20); }

void KnockAway(uint32_t e) {
  if (rd8(e + kReacting) != 0) return;
  wr8(e + kReacting, 1);
  wr8(e + kStep, 0);
  wr8(e + kReaction, 4);
}

// A player's reaction of kind k (the same kind again changes nothing).
void PlayerReaction(uint32_t p, uint32_t k, uint32_t striker) {
  if (rd8(p + kReacting) == 0) {
    wr8(p + kReacting, 1);
    wr8(p + kStep, 0);
    wr8(p + kReaction, k);
  } else {
    if (k == rd8(p + kReaction)) return;
    wr8(p + kReaction, k);
    wr8(p + kStep, 0);
  }
  if (rd8(p + kReaction) >= 2) FaceAway(p, striker);
}

bool Guarded(uint32_t p, uint32_t striker) {
  return rd8(p + kAction) == 14 && (rd8(p + kGuard) & 0x80) != 0 && rd8(p + kObjFacing) != rd8(striker + kObjFacing);
}

void Guard(uint32_t p) {
  wr8(p + kObjActive, 3);
  wr8(p + kReacting, 1);
  wr8(p + kStep, 0);
  wr8(p + kReaction, 8);
}

// Vitality less the damage, never below 0; true when some is left.
bool TakeVitality(uint32_t o, int32_t damage) {
  const int32_t v = sx16(rd16(o + kVitality)) - damage;
  wr16(o + kVitality, uint32_t(v > 0 ? v : 0));
  return v > 0;
}

// An enemy's or hazard's damage with the game's adjustment, at least 1.
int32_t Adjusted(int32_t damage) {
  const int32_t d = int16_t(damage + sx16(rd16(BirchA5() + kDamageAdjust)));
  return d > 0 ? d : 1;
}

// The damage taken; true when no vitality is left.
bool Defeated(uint32_t e, int32_t damage) { return !TakeVitality(e, damage); }

}  // namespace

void birch_react_enemy_hits_player() {
  const uint32_t e = cpu.a1, p = cpu.a0;
  LinkBoth(e, p);
  wr8(e + kMate, rd8(p + kPlSlot));
  Codes(e, 0, p, 3);
  wr8(p + kPause, 6);
  StruckIfClear(e, 6);
  wr8(p + kStruck, 1);
  Found();
  if (Guarded(p, e)) {
    Guard(p);
    wr8(e + kReacting, 1);
    wr8(e + kReaction, 0);
    wr8(e + kStep, 0);
    return;
  }
  CountPlayerDamage();
  if (rd8(p + kObjLinkFlag) == 0 && rd8(p + kAction) == 26 && rd8(p + kObjFacing) == rd8(e + kObjFacing)) {
    // Struck from behind in this pose: the player turns about and guards.
    FaceAway(p, e);
    Guard(p);
    wr8(e + kReacting, 1);
    wr8(e + kReaction, 0);
    wr8(e + kStep, 0);
    return;
  }
  const uint32_t a0 = cpu.a0, a1 = cpu.a1;
  cpu.a0 = e;
  cpu.a1 = p;
  birch_enemy_blow_damage();
  const int32_t damage = int32_t(cpu.d0 & 0xFF);
  cpu.a0 = a0;
  cpu.a1 = a1;
  if (damage == 0) {
    wr8(p + kPause, 0);
    return;
  }
  if (!TakeVitality(p, Adjusted(damage))) {
    FaceAway(p, e);
    return;
  }
  cpu.a0 = e;
  birch_attacker_mark_grab();
  cpu.a0 = a0;
  PlayerReaction(p, BlowKind(rd8(e + kAction) & 63), e);
}

void birch_react_hazard_hits_player() {
  const uint32_t j = cpu.a1, p = cpu.a0;
  LinkBoth(j, p);
  wr8(j + kMate, rd8(p + kPlSlot));
  Codes(j, 0, p, 4);
  wr8(p + kPause, 6);
  StruckIfClear(j, 6);
  wr8(p + kStruck, 1);
  Found();
  if (Guarded(p, j)) return Guard(p);
  const int32_t damage = Adjusted(rd8(j + kDamage));
  if (!TakeVitality(p, damage)) {
    FaceAway(p, j);
    return;
  }
  wr8(j + kStun, rd8(j + kStun) + uint32_t(damage) / 2);
  PlayerReaction(p, BlowKind(rd8(j + kAction) & 63), j);
}

void birch_react_attack_hits_enemy() {
  const uint32_t p = cpu.a4, e = cpu.a1;
  LinkBoth(e, p);
  wr8(e + kMate, rd8(p + kPlSlot));
  Codes(p, 2, e, 1);
  wr8(e + kStrength, rd8(p + kAction));
  wr8(e + kPause, 4);
  StruckIfClear(p, 6);
  wr8(e + kStruck, 1);
  Found();
  const uint32_t a0 = cpu.a0, a4 = cpu.a4;
  cpu.a0 = e;
  cpu.a4 = p;
  birch_hit_apply_attack16();
  const int32_t damage = int32_t(cpu.d0 & 0xFF);
  cpu.a0 = a0;
  cpu.a4 = a4;
  if (Defeated(e, damage)) {
    // A run of defeats of one type counts 0-3.
    if (rd8(e + kObjType) != rd8(p + kPlLastType)) {
      wr8(p + kPlLastType, rd8(e + kObjType));
      wr8(p + kPlRun, 0);
    } else {
      wr8(p + kPlRun, (rd8(p + kPlRun) + 1) & 3);
    }
    return;
  }
  const uint32_t k = PlayerBlowKind(rd8(p + kAction) & 63);
  if (rd8(e + kReacting) != 0) {
    if (k == rd8(e + kReaction)) return;
    wr8(e + kStep, 0);
  } else {
    wr8(e + kReacting, 1);
    wr8(e + kStep, 0);
  }
  if (k != 0) {
    wr8(e + kReaction, k);
    return;
  }
  // A blow without a kind of its own knocks down one time in eight.
  birch_rand_byte();
  wr8(e + kReaction, (cpu.d0 & 7) == 0 ? 2 : 0);
}

void birch_react_sweep_hits_enemy() {
  const uint32_t p = cpu.a4, w = cpu.a0, e = cpu.a1;
  LinkBoth(e, p);
  wr8(e + kMate, rd8(p + kPlSlot));
  Codes(p, 2, e, 7);
  wr8(e + kStrength, 11);
  wr8(e + kPause, 4);
  wr8(e + kStruck, 1);
  wr8(w + kHasStruck, 1);
  wr8(p + kHasStruck, 1);
  wr8(e + kGrab, 0);
  Found();
  if (rd8(w + kObjVariant) != 0 && Defeated(e, 16)) return;
  KnockAway(e);
}

void birch_react_mount_hits_enemy() {
  const uint32_t m = cpu.a0, e = cpu.a1;
  const uint32_t rider_handle = rd16(m + kObjLinked);
  const bool was_clear = rd8(m + kHasStruck) == 0;
  wr16(e + kLink, rider_handle);
  wr8(e + kMate, rd8(m + kMountOwner));
  Codes(m, 2, e, 6);
  wr8(e + kStrength, 11);
  wr8(e + kPause, 4);
  StruckIfClear(m, 6);
  wr8(e + kStruck, 1);
  wr8(e + kStun, rd8(e + kStun) + 4);
  Found();
  if (rd8(m + kAction) != 31) {
    if (Defeated(e, 24)) return;
    return KnockAway(e);
  }
  if (was_clear && rd8(m + kObjVariant) != 0 && rider_handle != 0) wr8(BirchHandleAddr(rider_handle) + kPause, 6);
  if (Defeated(e, 12)) return;
  if (rd8(e + kReacting) != 0) return;
  wr8(e + kReacting, 1);
  wr8(e + kStep, 0);
  wr8(e + kReaction, 2);
}

void birch_react_player_touches_item() {
  const uint32_t p = cpu.a0, item = cpu.a1;
  LinkBoth(p, item);
  wr8(item + kMate, rd8(p + kPlSlot));
  Codes(p, 5, item, 0);
  wr8(item + kStruck, 1);
  Found();
}

void birch_react_player_touches_mount() {
  const uint32_t p = cpu.a0, m = cpu.a1;
  wr16(p + kObjLinked, Handle(m));
  wr8(p + kPlOnMount, 1);
}

void birch_react_attack_hits_hazard() {
  const uint32_t p = cpu.a4, j = cpu.a1;
  LinkBoth(j, p);
  wr8(j + kMate, rd8(p + kPlSlot));
  Codes(p, 4, j, 1);
  wr8(j + kStrength, rd8(p + kAction));
  wr8(j + kPause, 6);
  StruckIfClear(p, 6);
  wr8(j + kHasStruck, 1);
  wr16(j + kVitality, 0);
  Found();
}

void birch_react_attack_hits_item() {
  const uint32_t p = cpu.a4, item = cpu.a1;
  LinkBoth(item, p);
  wr8(item + kMate, rd8(p + kPlSlot));
  Codes(p, 5, item, 1);
  wr8(item + kStrength, rd8(p + kAction));
  wr8(item + kStruck, 1);
  wr8(p + kHasStruck, 1);
  Found();
}

void birch_react_sweep_hits_hazard() {
  const uint32_t p = cpu.a4, w = cpu.a0, j = cpu.a1;
  LinkBoth(j, p);
  wr8(j + kMate, rd8(p + kPlSlot));
  Codes(p, 4, j, 7);
  wr8(j + kStrength, 11);
  wr8(j + kHasStruck, 1);
  wr8(w + kHasStruck, 1);
  wr8(p + kHasStruck, 1);
  wr16(j + kVitality, 0);
  Found();
}

namespace {

// A hazard or thrown enemy that knocks another enemy away.
void ThrowHit(uint32_t t, uint32_t e, uint32_t code, uint32_t pause) {
  LinkBoth(t, e);
  wr8(e + kMate, rd8(t + kLauncher));
  Codes(t, 2, e, code);
  wr8(e + kStrength, 11);
  wr8(t + kPause, pause);
  wr8(e + kPause, pause);
  wr8(e + kStruck, 1);
  wr8(t + kHasStruck, 1);
  wr8(e + kGrab, 0);
  Found();
  if (rd8(e + kReacting) != 0) return;
  KnockAway(e);
  if (rd8(e + kObjLinkFlag) == 0) wr8(e + kObjFacing, rd8(t + kObjFacing));
}

}  // namespace

void birch_react_hazard_hits_enemy() { ThrowHit(cpu.a0, cpu.a1, 4, 4); }
void birch_react_thrown_hits_enemy() { ThrowHit(cpu.a0, cpu.a1, 2, 2); }

void birch_react_mount_hits_item() {
  const uint32_t m = cpu.a0, item = cpu.a1;
  wr16(item + kLink, rd16(m + kObjLinked));
  wr8(item + kMate, rd8(m + kMountOwner));
  Codes(m, 5, item, 1);
  wr8(item + kStrength, 11);
  wr8(item + kStruck, 1);
  if (rd8(m + kHasStruck) == 0) wr8(m + kHasStruck, 1);
  Found();
}

void birch_attacker_mark_grab() {
  if (rd8(cpu.a0 + kAction) >= 24) wr8(cpu.a0 + kGrab, 1);
}

void birch_pool_a_hit_all() {
  const uint32_t striker = cpu.a0;
  for (uint32_t k = 0; k < 16; ++k) {
    const uint32_t e = BirchA5() + kPoolA + k * kObjectBytes;
    if (rd8(e + kObjActive) != 1) continue;
    cpu.a1 = e;
    cpu.a0 = striker;
    birch_pool_a_hit_one();
  }
  cpu.a0 = striker;
}

// a0 the striker, a1 the enemy.
void birch_pool_a_hit_one() {
  const uint32_t striker = cpu.a0, e = cpu.a1;
  wr16(e + kLink, Handle(striker));
  wr8(e + kMate, rd8(striker + kObjType));
  wr8(e + kStrength, 11);
  wr8(e + kStruck, 1);
  wr8(e + kCode, 7);
  if (!TakeVitality(e, 4)) return;
  KnockAway(e);
}
