// The hit pass and its reactions, and the item effects, on work-RAM
// fixtures: parties placed by hand, one box of our own for every body and
// attack, the contact lists filled as the draw routines fill them.
#include <gtest/gtest.h>

#include <vector>

#include "titles/birch/play/effect_anims.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birchtest;

constexpr uint32_t kBodyBox = 34, kAttackBox = 36, kFlags = 38, kAction = 40, kReacting = 45, kReaction = 96;
constexpr uint32_t kHasStruck = 98, kStruck = 99, kDamageTable = 112, kStunTable = 116;

// Box 1 of both tables: form 0 {0, 16, 0, 40} and the forms derived from
// it. Parties at one place touch whenever their depths differ by less
// than 40.
const int16_t kBox[16] = {0, 16, 0, 40, 16, 16, 0, 40, 16, 16, 40, 40, 0, 16, 40, 40};
const int16_t kNoBox[16] = {};
const int16_t* const kBoxes[2] = {kNoBox, kBox};
const uint8_t kEnemyDamage3[32] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                   3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
const uint8_t kEnemyDamage0[32] = {};
const uint8_t kNoStun[32] = {};

// The module's own box tables, before a test puts its fixture.
const BirchBoxTables kModuleBoxes = birch_box_tables;

uint32_t Player(uint32_t i) { return A5(kPlayers + i * kPlayerBytes); }
uint32_t AttackObject(uint32_t i) { return A5(kCharacterObjects + i * kObjectBytes); }
uint32_t SweepObject(uint32_t i) { return A5(kAttachedObjects + i * kObjectBytes); }
uint32_t PoolA(uint32_t k) { return A5(kPoolA + k * kObjectBytes); }
uint32_t PoolB(uint32_t k) { return A5(kPoolA + (16 + k) * kObjectBytes); }
uint32_t PoolC(uint32_t k) { return A5(kPoolA + (32 + k) * kObjectBytes); }

void Place(uint32_t o, uint8_t status, uint16_t x, uint16_t z, uint8_t facing = 0) {
  wr8(o + kObjActive, status);
  wr16(o + kObjX, x);
  wr16(o + kObjZ, z);
  wr8(o + kObjFacing, facing);
}

void Board() {
  FreshBoard();
  birch_box_tables = {kBoxes, 2, kBoxes, 2};
  birch_contact_lists_reset();
}

// A player in play with a body box; its character 0.
uint32_t PlayerAt(uint32_t i, uint16_t x, uint16_t z, uint8_t facing = 0) {
  const uint32_t p = Player(i);
  Place(p, 1, x, z, facing);
  wr8(p + kPlSlot, uint8_t(i));
  wr16(p + kBodyBox, 4);
  wr16(p + kPlVitality, 80);
  // Character 0's rows of power class 0, as the level system sets them.
  wr32(p + pl::kDamageRow, Addr(BirchAttackDamageTable[0][0].data()));
  wr32(p + pl::kImpactRow, Addr(BirchAttackImpactTable[0][0].data()));
  return p;
}

// An enemy on the enemy list that strikes with damage table `damage`.
uint32_t EnemyAt(uint32_t k, uint16_t x, uint16_t z, const uint8_t* damage = kEnemyDamage3, uint8_t facing = 0x20) {
  const uint32_t e = PoolA(k);
  Place(e, 1, x, z, facing);
  wr8(e + kObjType, 3);
  wr16(e + kBodyBox, 4);
  wr16(e + kAttackBox, 4);
  wr16(e + kPlVitality, 40);
  wr32(e + kDamageTable, Addr(damage));
  wr32(e + kStunTable, Addr(kNoStun));
  birch_contact_push(kBirchContactEnemies, e);
  return e;
}

std::vector<uint16_t> Tops() {
  std::vector<uint16_t> v;
  for (uint32_t i = 0; i < 4; ++i) v.push_back(rd16(A5(kContactTops + 2 * i)));
  return v;
}

TEST(BirchHitPass, ListsAreEmptiedEveryPassAndKeepToTheirCapacities) {
  Board();
  const std::vector<uint16_t> empty = Tops();
  EXPECT_EQ(empty, (std::vector<uint16_t>{uint16_t(BirchHandleOf(A5(20680))), uint16_t(BirchHandleOf(A5(20712))),
                                          uint16_t(BirchHandleOf(A5(20772))), uint16_t(BirchHandleOf(A5(20804)))}));
  birch_hit_pass();
  EXPECT_EQ(Tops(), empty);
  // Seventeen enemies on a 16-entry list: the last is dropped and counted,
  // and the hazard list beside it keeps its own first entry.
  birch_contact_push(kBirchContactHazards, PoolB(0));
  for (uint32_t k = 0; k < 17; ++k) birch_contact_push(kBirchContactEnemies, PoolA(k % 16));
  EXPECT_EQ(rd8(A5(kContactCounts)), 16);
  EXPECT_EQ(birch_sys.contact_drops, 1u);
  EXPECT_EQ(rd16(A5(20710)), BirchHandleOf(PoolB(0)));
  for (uint32_t k = 0; k < 31; ++k) birch_contact_push(kBirchContactItems, PoolC(k % 30));
  EXPECT_EQ(rd8(A5(kContactCounts + 2)), 30);
  EXPECT_EQ(birch_sys.contact_drops, 2u);
  birch_hit_pass();
  EXPECT_EQ(Tops(), empty);
  EXPECT_EQ(rd8(A5(kContactCounts)), 0);
}

TEST(BirchHitPass, OnlyTheFirstStepThatFindsContactsRunsInAFrame) {
  Board();
  const uint32_t p = PlayerAt(0, 100, 100);
  const uint32_t w = SweepObject(0);
  Place(w, 1, 100, 100);
  wr16(w + kAttackBox, 4);
  const uint32_t a = EnemyAt(0, 100, 100), b = EnemyAt(1, 100, 130);
  // The attack object would strike too, and the enemies strike the player.
  wr16(AttackObject(0) + kAttackBox, 4);
  Place(AttackObject(0), 1, 100, 100);
  birch_hit_pass();
  // The sweep strikes both enemies (it keeps going, and at any depth)...
  EXPECT_EQ(rd8(a + kStruck), 1);
  EXPECT_EQ(rd8(b + kStruck), 1);
  EXPECT_EQ(rd8(a + kReaction), 4);
  // ...and nothing else runs: the player is not struck.
  EXPECT_EQ(rd8(p + kStruck), 0);
  EXPECT_EQ(rd16(p + kPlVitality), 80);
}

TEST(BirchHitPass, APlayerThatCannotBeStruckStillCollectsItems) {
  Board();
  const uint32_t p = PlayerAt(0, 100, 100);
  wr8(p + kPlNoHits, 1);
  const uint32_t e = EnemyAt(0, 100, 100);
  const uint32_t item = PoolC(0);
  Place(item, 1, 100, 100);
  wr16(item + kBodyBox, 4);
  birch_contact_push(kBirchContactItems, item);
  birch_hit_pass();
  EXPECT_EQ(rd8(p + kStruck), 0);
  EXPECT_EQ(rd16(p + kPlVitality), 80);
  EXPECT_EQ(rd8(e + kHasStruck), 0);
  EXPECT_EQ(rd8(item + kStruck), 1);
  EXPECT_EQ(rd8(item + 28), 0);
  EXPECT_EQ(rd16(item + 110), BirchHandleOf(p));
  EXPECT_EQ(birch_sys.contact_found, 1);
}

TEST(BirchHitPass, DepthBandsAndStatusThree) {
  // The attack object at Z 100 against an enemy at Z: band 16 (the attack
  // object's strike) and band 32 (a mount's).
  struct Case {
    bool mount;
    uint16_t z;
    bool hit;
  };
  const Case cases[] = {{false, 91, false}, {false, 92, true},  {false, 107, true}, {false, 108, false},
                        {true, 83, false},  {true, 84, true},   {true, 115, true},  {true, 116, false}};
  for (const Case& c : cases) {
    Board();
    const uint32_t e = EnemyAt(0, 100, c.z);
    wr16(e + kAttackBox, 0);
    if (c.mount) {
      const uint32_t m = A5(kAuxObjects);
      Place(m, 1, 100, 100);
      wr16(m + kAttackBox, 4);
      wr16(m + kObjLinked, uint16_t(BirchHandleOf(PlayerAt(0, 0, 0))));
      wr8(Player(0) + kObjActive, 0);
    } else {
      PlayerAt(0, 100, 100);
      Place(AttackObject(0), 1, 100, 100);
      wr16(AttackObject(0) + kAttackBox, 4);
    }
    birch_hit_pass();
    EXPECT_EQ(rd8(e + kStruck), c.hit ? 1 : 0) << c.mount << " " << c.z;
  }
  // A player and an enemy of status 3 take part in no scan.
  for (uint32_t which = 0; which < 2; ++which) {
    Board();
    const uint32_t p = PlayerAt(0, 100, 100);
    const uint32_t e = EnemyAt(0, 100, 100);
    wr8((which == 0 ? p : e) + kObjActive, 3);
    birch_hit_pass();
    EXPECT_EQ(rd8(p + kStruck), 0) << which;
    EXPECT_EQ(birch_sys.contact_found, 0) << which;
  }
}

TEST(BirchReactions, AGuardFacingTheEnemyTakesNothingAndOneFacingAwayTakesTheBlow) {
  for (uint8_t player_facing : {uint8_t(0), uint8_t(0x20)}) {
    Board();
    const uint32_t p = PlayerAt(0, 100, 100, player_facing);
    wr8(p + kAction, 14);
    wr8(p + kFlags, 0x80);
    const uint32_t e = EnemyAt(0, 100, 100, kEnemyDamage3, 0x20);
    wr8(e + kAction, 8);  // a knock-down blow
    birch_hit_pass();
    if (player_facing == 0) {  // facing the enemy, who faces 0x20
      EXPECT_EQ(rd16(p + kPlVitality), 80);
      EXPECT_EQ(rd8(e + kReaction), 0);
      EXPECT_EQ(rd8(e + kReacting), 1);
      EXPECT_EQ(rd8(p + kReaction), 8);
      EXPECT_EQ(rd8(p + kObjActive), 3);
    } else {
      EXPECT_EQ(rd16(p + kPlVitality), 77);
      EXPECT_EQ(rd8(p + kReaction), 2);
      EXPECT_EQ(rd8(p + kObjFacing), 0);  // turned to face the enemy
      EXPECT_EQ(rd8(p + kObjActive), 1);
    }
  }
}

TEST(BirchReactions, TheDamageAdjustmentLeavesABlowAtLeastOneAndANothingNothing) {
  struct Case {
    const uint8_t* damage;
    int16_t adjust;
    uint16_t vitality;
  };
  for (const Case& c : {Case{kEnemyDamage3, -5, 79}, Case{kEnemyDamage0, -5, 80}, Case{kEnemyDamage3, 4, 73}}) {
    Board();
    wr16(A5(kDamageAdjust), uint16_t(c.adjust));
    const uint32_t p = PlayerAt(0, 100, 100);
    EnemyAt(0, 100, 100, c.damage);
    birch_hit_pass();
    EXPECT_EQ(rd16(p + kPlVitality), c.vitality) << c.adjust;
  }
}

TEST(BirchReactions, DefeatsOfOneTypeRunZeroToThreeAndWrap) {
  Board();
  const uint32_t p = PlayerAt(0, 100, 100);
  wr8(p + kPlLastType, 9);
  const uint32_t w = AttackObject(0);
  std::vector<uint32_t> runs;
  for (int n = 0; n < 6; ++n) {
    birch_contact_lists_reset();
    const uint32_t e = EnemyAt(0, 100, 100);
    wr16(e + kAttackBox, 0);
    wr16(e + kPlVitality, 1);
    wr8(e + kObjType, n == 5 ? 4 : 3);
    wr8(p + kAction, 5);  // a blow of damage 18
    wr8(p + kHasStruck, 0);
    Place(w, 1, 100, 100);
    wr16(w + kAttackBox, 4);
    birch_hit_pass();
    EXPECT_EQ(rd16(e + kPlVitality), 0);
    runs.push_back(rd8(p + kPlRun));
  }
  EXPECT_EQ(runs, (std::vector<uint32_t>{0, 1, 2, 3, 0, 0}));
  EXPECT_EQ(rd8(p + kPlLastType), 4);
}

// A player's blow takes the entry of his damage row for its attack id (the
// riding row from 16 on) and adds the impact row's entry to the enemy's
// stun.
TEST(BirchReactions, APlayersBlowTakesItsDamageFromThePlayersRows) {
  struct Case {
    uint32_t power, action, riding;
    uint16_t vitality;
    uint8_t stun;
  };
  const Case cases[] = {
      {0, 0, 0, 36, 1},   // the chain's first blow
      {0, 2, 0, 32, 20},  // its third
      {4, 3, 0, 16, 22},  // the top class's finisher
      {0, 0, 1, 28, 3},   // riding: entry 16
  };
  for (const Case& c : cases) {
    Board();
    const uint32_t p = PlayerAt(0, 100, 100);
    wr32(p + pl::kDamageRow, Addr(BirchAttackDamageTable[0][c.power].data()));
    wr32(p + pl::kImpactRow, Addr(BirchAttackImpactTable[0][c.power].data()));
    wr8(p + kAction, uint8_t(c.action));
    wr8(p + kObjLinkFlag, uint8_t(c.riding));
    Place(AttackObject(0), 1, 100, 100);
    wr16(AttackObject(0) + kAttackBox, 4);
    const uint32_t e = EnemyAt(0, 100, 100);
    wr16(e + kAttackBox, 0);
    birch_hit_pass();
    EXPECT_EQ(rd16(e + kPlVitality), c.vitality) << c.power << " " << c.action << " " << c.riding;
    EXPECT_EQ(rd8(e + 109), c.stun) << c.power << " " << c.action << " " << c.riding;
  }
}

// An enemy's blow takes its damage and its stun from the enemy's rows at
// its attack id AND 31; an enemy whose rows were never set deals nothing
// and stuns nobody.
TEST(BirchReactions, AnEnemysBlowTakesDamageAndStunFromItsRowsByItsAttackId) {
  static const uint8_t kDamage[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                      17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  static const uint8_t kStun[32] = {0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0};
  struct Case {
    uint8_t attack_id;
    bool rows;
    uint8_t damage, stun;
  };
  for (const Case& c : {Case{3, true, 4, 2 + 5}, Case{35, true, 4, 2 + 5}, Case{30, true, 31, 2 + 9},
                        Case{0, true, 1, 2}, Case{3, false, 0, 2}}) {
    Board();
    const uint32_t p = PlayerAt(0, 100, 100), e = PoolA(0);
    wr8(p + 109, 2);
    wr8(p + 108, 77);
    wr8(e + kAction, c.attack_id);
    wr32(e + kDamageTable, c.rows ? Addr(kDamage) : 0);
    wr32(e + kStunTable, c.rows ? Addr(kStun) : 0);
    cpu.a0 = e;
    cpu.a1 = p;
    birch_enemy_blow_damage();
    EXPECT_EQ(cpu.d0, c.damage) << int(c.attack_id);
    EXPECT_EQ(rd8(p + 108), c.damage) << int(c.attack_id);
    EXPECT_EQ(rd8(p + 109), c.stun) << int(c.attack_id);
  }
}

TEST(BirchReactions, ABlowWithoutAKindKnocksDownOneTimeInEight) {
  // Action 0 has no kind of its own (and damage 4, which the enemy
  // survives): the random byte's low three bits choose.
  int downs = 0;
  for (uint32_t index = 0; index < 256; ++index) {
    Board();
    birch_sys.random_index = uint8_t(index);
    const uint32_t p = PlayerAt(0, 100, 100);
    wr8(p + kAction, 0);
    Place(AttackObject(0), 1, 100, 100);
    wr16(AttackObject(0) + kAttackBox, 4);
    const uint32_t e = EnemyAt(0, 100, 100);
    wr16(e + kAttackBox, 0);
    birch_hit_pass();
    const bool down = rd8(e + kReaction) == 2;
    EXPECT_EQ(down, (birch_random_table()[(index + 1) & 255] & 7) == 0) << index;
    downs += down;
  }
  EXPECT_EQ(downs, 32);
}

TEST(BirchReactions, TheBlastKnocksAwayEveryEnemyInPlayThatSurvivesFourDamage) {
  Board();
  const uint16_t vitality[4] = {10, 4, 3, 10};
  for (uint32_t k = 0; k < 4; ++k) {
    Place(PoolA(k), k == 3 ? 3 : 1, 0, 0);
    wr16(PoolA(k) + kPlVitality, vitality[k]);
  }
  cpu.a0 = Player(0);
  wr8(Player(0) + kObjType, 1);
  birch_pool_a_hit_all();
  EXPECT_EQ(rd16(PoolA(0) + kPlVitality), 6);
  EXPECT_EQ(rd8(PoolA(0) + kReaction), 4);
  EXPECT_EQ(rd8(PoolA(0) + kReacting), 1);
  for (uint32_t k : {1u, 2u}) {
    EXPECT_EQ(rd16(PoolA(k) + kPlVitality), 0) << k;
    EXPECT_EQ(rd8(PoolA(k) + kReacting), 0) << k;
  }
  EXPECT_EQ(rd16(PoolA(3) + kPlVitality), 10);
  EXPECT_EQ(rd8(PoolA(3) + kStruck), 0);
  EXPECT_EQ(birch_sys.contact_found, 0);
}

// ---- Items ---------------------------------------------------------------------------------

// The queued commands since the board was made.
std::vector<uint16_t> Commands() {
  std::vector<uint16_t> v;
  for (uint32_t i = 0; i < rd16(A5(kCmdWrite)); i += 2) v.push_back(rd16(A5(kCmdQueue + i)));
  return v;
}

TEST(BirchItems, HealOrPointsAndTheCounterItemAtItsTop) {
  struct Case {
    uint8_t type, variant;
    uint16_t vitality;
    uint8_t counter;
    uint16_t vitality_after;
    uint8_t counter_after;
    std::vector<uint16_t> commands;
  };
  const Case cases[] = {
      {6, 0, 79, 0, 80, 0, {}},                     // heals to the full 80, pays nothing
      {6, 0, 80, 0, 80, 0, {uint16_t(8 << 8 | 80)}},  // full: pays entry 80 / 4 to player 2
      {7, 2, 20, 0, 24, 0, {}},
      {10, 4, 80, 0x99, 80, 0x99, {}},  // a counter at 0x99 takes nothing
      {10, 3, 80, 0x98, 80, 0x99, {}},
      {10, 4, 80, 0x19, 80, 0x20, {}},
  };
  for (const Case& c : cases) {
    Board();
    const uint32_t p = PlayerAt(1, 100, 100);
    wr16(p + kPlVitality, c.vitality);
    wr8(p + kPlLives, c.counter);
    wr32(p + kPlPanel, BirchImageAddr(kScroll1Map));
    const uint32_t enemy = PoolA(0);
    Place(enemy, 1, 0, 0);
    wr16(enemy + kPlVitality, 40);
    const uint32_t item = PoolC(0);
    Place(item, 1, 100, 100);
    wr8(item + kObjType, c.type);
    wr8(item + kObjVariant, c.variant);
    wr8(item + 28, 1);
    wr16(item + 110, uint16_t(BirchHandleOf(p)));
    cpu.a0 = item;
    birch_item_effect();
    EXPECT_EQ(rd16(p + kPlVitality), c.vitality_after) << int(c.type) << int(c.variant);
    EXPECT_EQ(rd8(p + kPlLives), c.counter_after) << int(c.type) << int(c.variant);
    EXPECT_EQ(Commands(), c.commands) << int(c.type) << int(c.variant);
    // Only a counter item that counts strikes the enemies.
    const bool blast = c.type == 10 && c.counter != 0x99;
    EXPECT_EQ(rd16(enemy + kPlVitality), blast ? 36 : 40) << int(c.type) << int(c.variant);
  }
}

// With the game's own box tables, a player's blow strikes the small target
// (whose body box is entry 531) standing in his reach in front of him, and
// not one as far behind him.
TEST(BirchHitPass, TheGamesBoxesLetABlowInFrontStrikeTheSmallTarget) {
  struct Case {
    uint16_t target_x;
    bool struck;
  };
  for (const Case& c : {Case{130, true}, Case{142, true}, Case{70, false}, Case{150, false}}) {
    Board();
    birch_box_tables = kModuleBoxes;
    birch_obj_pools_init();
    PlayerAt(0, 100, 60);
    wr16(Player(0) + kBodyBox, 4);
    Place(AttackObject(0), 1, 100, 60);
    wr16(AttackObject(0) + kAttackBox, 4);
    birch_obj_alloc_c();
    const uint32_t target = cpu.a1;
    Place(target, 1, c.target_x, 60);
    wr8(target + kObjType, 3);
    cpu.a0 = target;
    birch_target_object();  // stands: body box 2124, on the item list
    ASSERT_EQ(rd16(target + kBodyBox), 2124);
    birch_hit_pass();
    cpu.a0 = target;
    birch_target_object();
    EXPECT_EQ(rd8(target + 2) == 4, c.struck) << c.target_x;
  }
  birch_box_tables = kModuleBoxes;
}

// ---- The small effect objects -------------------------------------------------------------

// One pass of a pool C effect with the display list emptied first: true
// when it drew itself.
bool EffectPass(uint32_t o, Routine run, uint32_t frame) {
  wr8(A5(obj::kDrawCount), 0);
  wr16(A5(obj::kDrawPointer), BirchHandleOf(A5(obj::kDrawTop)));
  wr8(A5(kGameFrameCounter), uint8_t(frame));
  cpu.a0 = o;
  run();
  return rd8(A5(obj::kDrawCount)) != 0;
}

uint32_t NewEffect(uint8_t type, uint8_t variant) {
  FreshBoard();
  birch_obj_pools_init();
  wr16(A5(kCameraX), 0);
  birch_obj_alloc_c();
  const uint32_t o = cpu.a1;
  Place(o, 3, 160, 60);
  wr8(o + kObjType, type);
  wr8(o + kObjVariant, variant);
  return o;
}

// The spark (type 2) and the burst (type 4) start their variant's
// animation and play it through, drawn every pass, until its last frame
// ends; a variant past the spark table's takes the spark it wraps to. The
// burst's chained frames never mark a new attack id, and it sounds 64.
TEST(BirchEffects, TheSparkAndTheBurstPlayTheirVariantsAnimationAndGo) {
  struct Case {
    uint8_t type, variant;
    Routine run;
    uint32_t table, entry;
  };
  const Case cases[] = {
      {2, 0, birch_fx_type2, BirchSparkAnimTable(), 0},   {2, 7, birch_fx_type2, BirchSparkAnimTable(), 7},
      {2, 10, birch_fx_type2, BirchSparkAnimTable(), 10}, {2, 200, birch_fx_type2, BirchSparkAnimTable(), 200 % 16},
      {4, 0, birch_fx_type4, BirchBurstAnimTable(), 0},   {4, 1, birch_fx_type4, BirchBurstAnimTable(), 1},
  };
  for (const Case& c : cases) {
    const uint32_t o = NewEffect(c.type, c.variant);
    EXPECT_TRUE(EffectPass(o, c.run, 0));
    EXPECT_EQ(rd32(o + 48), rd32(c.table + 4 * c.entry)) << int(c.type) << " " << int(c.variant);
    EXPECT_EQ(Requested(64), c.type == 4);
    if (c.type == 4) {
      EXPECT_EQ(rd8(o + 102), 0) << "chained frames mark no attack";
    }
    std::vector<uint32_t> frames = {rd32(o + 48)};
    int passes = 1;
    while (rd8(o + kObjActive) != 0 && passes < 300) {
      const bool drawn = EffectPass(o, c.run, uint32_t(passes));
      ++passes;
      if (rd8(o + kObjActive) == 0) break;
      EXPECT_TRUE(drawn);
      if (frames.back() != rd32(o + 48)) frames.push_back(rd32(o + 48));
    }
    EXPECT_EQ(rd8(o + kObjActive), 0) << int(c.type) << " " << int(c.variant) << " is freed";
    EXPECT_GE(frames.size(), 2u) << int(c.type) << " " << int(c.variant);
    EXPECT_LT(passes, 120) << "a short effect";
  }
}

// Type 1 lives 120 frames, drawn on odd frames only; while the effects are
// held it neither counts down nor blinks, and its frame repeats itself.
TEST(BirchEffects, TheFlashLives120FramesBlinkingUnlessTheEffectsAreHeld) {
  for (const bool held : {false, true}) {
    const uint32_t o = NewEffect(1, 0);
    birch_sys.effects_hold = held ? 1 : 0;
    EffectPass(o, birch_fx_type1, 0);
    int passes = 1;
    for (; passes < 400 && rd8(o + kObjActive) != 0; ++passes) {
      const bool drawn = EffectPass(o, birch_fx_type1, uint32_t(passes));
      if (rd8(o + kObjActive) == 0) break;
      EXPECT_EQ(drawn, held || (passes & 1) != 0) << held << " " << passes;
      EXPECT_NE(rd32(o + 48), 0u);
    }
    birch_sys.effects_hold = 0;
    if (held) {
      EXPECT_EQ(rd8(o + kObjActive), 3) << "held: still there";
    } else {
      EXPECT_EQ(passes, 120);
    }
  }
}

}  // namespace
