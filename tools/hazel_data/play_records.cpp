// HAZEL's play records (ours, at the addresses the play code reads): the
// awards and their pop-ups, the animations and the explosion table, the
// ships' tables, the items and the specials that carry them, the enemies'
// templates and motion scripts (each spawner's and each step's), the
// bullets, the formations, the large families, the stage ends' and the
// ranking's boxes and records.
//
// Screen y grows upwards: the ships fly low, enemies come in from the top
// (y 240 and more) and leave at the bottom or the sides; an object is taken
// off when its x passes 240, so every script ends in a way off to a side.
#include <cmath>
#include <string>

#include "titles/hazel/data/art_codes.h"
#include "titles/hazel/data/play_layout.h"
#include "titles/hazel/data/program_layout.h"
#include "tools/hazel_data/program_image.h"

namespace hazel_data {

namespace {

using namespace hazel_layout;
using namespace hazel_art;

// Sprite codes of the small enemies' shapes.
constexpr uint8_t Shape(int s, int frame = 0) { return uint8_t(kEnemyFirst + 8 * s + frame); }
enum : int { kSaucer, kDart, kBeetle, kOrb, kCrab, kDiamond, kRing, kBat };

// Kinds (+7, even) of ours.
enum : uint8_t {
  kKindSaucer = 100, kKindTank = 102, kKindCarrier = 104, kKindPlain = 72, kKindScenery = 106, kKindMarker = 108,
  kKindGem = 110, kKindBullet = 252, kKindLargeShot = 254,
};
// Score indices: the awards lie 10 apart; 80 and more show a pop-up.
enum : uint8_t {
  kScoreNone = 0, kScore1 = 10, kScore2 = 20, kScore3 = 30, kScore5 = 40, kScore8 = 50, kScore10 = 60, kScore20 = 70,
  kPop1 = 80, kPop2 = 90, kPop3 = 100, kPop5 = 110, kPop8 = 120, kPop10 = 130, kPop20 = 140, kPop50 = 150,
  kPop100 = 160,
};
// Explosion selectors (byte offsets of the table's words).
enum : uint8_t { kBlowSmall = 0, kBlowItem = 2, kBlowBig = 4, kBlowBullet = 6 };

// ---- Awards, animations, tables --------------------------------------------------------------

void Awards(Image& image) {
  // Index 10 k: the value (in the score's units; the panel shows two more
  // zeros) and the pop-up's pair of labels from index 80.
  static constexpr uint32_t kValues[18] = {0, 1, 2, 3, 5, 8, 10, 20, 1, 2, 3, 5, 8, 10, 20, 50, 100, 100};
  Bytes b;
  for (int k = 0; k < 18; ++k) {
    uint32_t v = kValues[k];
    uint8_t digits[8];
    for (int d = 7; d >= 0; --d, v /= 10) digits[d] = uint8_t(v % 10);
    b.insert(b.end(), digits, digits + 8);
    const int label = k < 8 ? 0 : (k - 8 < kPopupValues ? k - 8 : kPopupValues - 1);
    b.push_back(k < 8 ? kBlankSprite : uint8_t(kPopupFirst + 2 * label));
    b.push_back(k < 8 ? kBlankSprite : uint8_t(kPopupFirst + 2 * label + 1));
  }
  image.Put(kAwards - 7, b, "the awards");
}

// An animation {code, frames}: the first entry is passed over, a count of 0
// ends it (its code is the last shown).
Bytes Animation(std::initializer_list<std::pair<int, int>> frames) {
  Bytes b = {0, 0};
  for (const auto& f : frames) b.insert(b.end(), {uint8_t(f.first), uint8_t(f.second)});
  return b;
}

void Animations(Image& image) {
  constexpr uint16_t kSmall = 0x2540, kItem = 0x2560, kBig = 0x2570, kBullet = 0x2590;
  Bytes table;
  for (uint16_t a : {kSmall, kItem, kBig, kBullet, kSmall}) Word(table, a);
  image.Put(kExplosionTable, table, "the explosion table");
  image.Put(kShipBlast,
            Animation({{kLargeBlastFirst, 4}, {kLargeBlastFirst + 4, 4}, {kLargeBlastFirst + 8, 6},
                       {kLargeBlastFirst + 12, 8}, {0, 0}}),
            "a ship's explosion");
  image.Put(kObjectBlast,
            Animation({{kExplosionFirst + 2, 3}, {kExplosionFirst + 4, 3}, {kExplosionFirst + 6, 3},
                       {kExplosionFirst + 8, 3}, {kExplosionFirst + 10, 3}, {0, 0}}),
            "the bomb's explosion");
  // The large burst ends on the first (passed over) entry of the item's.
  Bytes large = Animation({{kLargeBlastFirst, 5}, {kLargeBlastFirst + 4, 5}, {kLargeBlastFirst + 8, 6},
                           {kLargeBlastFirst + 12, 8}});
  image.Put(kLargeBurst, large, "a large object's burst");
  image.Put(kLargeItemBurst, Animation({{kLargeBlastFirst + 12, 4}, {kLargeBlastFirst + 8, 4}, {0, 0}}),
            "a large item's burst");
  Bytes small = Animation({});
  for (int f = 0; f < 12; ++f) small.insert(small.end(), {uint8_t(kExplosionFirst + f), 2});
  small.insert(small.end(), {0, 0});
  image.Put(kSmall, small, "the small explosion");
  image.Put(kItem, Animation({{kSparkleFirst, 3}, {kSparkleFirst + 1, 3}, {kSparkleFirst + 2, 3}, {0, 0}}),
            "an item's sparkle");
  Bytes big = Animation({});
  for (int f = 0; f < 12; ++f) big.insert(big.end(), {uint8_t(kExplosionFirst + f), 3});
  big.insert(big.end(), {0, 0});
  image.Put(kBig, big, "the big explosion");
  image.Put(kBullet, Animation({{kExplosionFirst, 2}, {kExplosionFirst + 2, 2}, {0, 0}}), "a bullet's end");
}

// The ships' halo offsets, shot ranges and the smart bomb's bonus
// templates (gems).
void ShipTables(Image& image) {
  Bytes halo;
  static constexpr int8_t kHalo[8][2] = {{0, 2}, {1, 1}, {2, 0}, {1, -1}, {0, -2}, {-1, -1}, {-2, 0}, {-1, 1}};
  for (const auto& h : kHalo) halo.insert(halo.end(), {uint8_t(h[0]), uint8_t(h[1])});
  image.Put(kHaloOffsets, halo, "the halo's offsets");
  image.Put(kShotRanges, {40, 40, 40, 38, 36, 38, 40, 40}, "the shots' ranges");
  Bytes bonus;
  for (int i = 0; i < 8; ++i) Word(bonus, i % 2 == 0 ? 0x1380 : 0x13A0);
  image.Put(kBonusTemplates, bonus, "the smart bomb's bonus templates");
}

// ---- Items and specials ----------------------------------------------------------------------

// Items drift down slowly and leave at the side. Shots pass them.
constexpr uint16_t kItemDrift = 0x1400;
constexpr uint16_t kItemTemplates = 0x1420;  // weapon 0, 2, 4, 6, bomb, life, smart bomb
constexpr uint8_t kItemKinds[7] = {0, 2, 4, 6, kBombItemKind, 20, 22};

void Items(Image& image) {
  Script drift(kItemDrift);
  drift.Frame(kItemWeaponSprite, kColourItem, 0, -1, 200).Frame(kItemWeaponSprite, kColourItem, 3, -1, 80);
  drift.Place(image, "the items' drift");
  static constexpr uint8_t kCodes[7] = {kItemWeaponSprite, kItemWeaponSprite, kItemWeaponSprite, kItemWeaponSprite,
                                        kItemBombSprite,   kItemLifeSprite,   kItemSmartSprite};
  static constexpr uint8_t kItems[7] = {kItemWeapon, kItemWeapon, kItemWeapon, kItemWeapon,
                                        kItemBomb,   kItemLife,   kItemSmartBomb};
  for (int i = 0; i < 7; ++i) {
    Template t;
    t.code = kCodes[i], t.attr = kColourItem, t.kind = kItemKinds[i], t.flags = kNoShotHitFlag, t.item = kItems[i];
    t.explosion = kBlowItem, t.score = kPop1, t.motion = kItemDrift;
    // Each drifts with its own look: the entry's code is the weapon's, so
    // the item holds still for its first frames and takes the shared path.
    image.Put(uint16_t(kItemTemplates + 32 * i), TemplateBytes(t), "item template " + std::to_string(i));
  }
  // The gems the smart bomb turns enemies into: worth a pop-up, no harm.
  for (int g = 0; g < 2; ++g) {
    Template t;
    t.code = kItemGemSprite, t.attr = g == 0 ? kColourGold : kColourItem, t.kind = kKindGem, t.flags = 0x03;
    t.item = kItemBomb + 1, t.explosion = kBlowItem, t.score = g == 0 ? kPop5 : kPop10, t.motion = kItemDrift;
    image.Put(uint16_t(0x1380 + 32 * g), TemplateBytes(t), "a gem");
  }
}

uint16_t ItemTemplate(int i) { return uint16_t(kItemTemplates + 32 * i); }

void Specials(Image& image) {
  Bytes x;
  for (int k = 0; k < 16; ++k) x.push_back(uint8_t(40 + (k * 37) % 160));
  image.Put(kSpecialX, x, "the specials' x");
  // Row 57 the smart bomb, 58 and 59 the weapons, 60 a bomb, 61 a life.
  static constexpr int kCarried[5] = {6, 1, 2, 4, 5};
  static constexpr uint16_t kPaths[5] = {0x9230, 0x9240, 0x9250, 0x9260, 0x9270};
  for (int s = 0; s < 5; ++s) {
    Script path(kPaths[s]);
    path.Frame(Shape(kOrb, s), kColourItem, 0, -1, 120).Frame(Shape(kOrb, s), kColourItem, 3, -1, 90);
    path.Place(image, "special " + std::to_string(57 + s) + "'s path");
    Template t;
    t.code = Shape(kOrb, s), t.attr = kColourItem, t.kind = kKindCarrier, t.flags = kCarrierFlag, t.hits = 3;
    t.explosion = kBlowSmall, t.score = kScore3, t.item_template = ItemTemplate(kCarried[s]), t.motion = kPaths[s];
    image.Put(kSpecialTemplates[s], TemplateBytes(t), "special template " + std::to_string(57 + s));
  }
}

// ---- Bullets -------------------------------------------------------------------------------------

// The bullets' 33 scripts: word k flies at angle (k - 1) / 2 directions,
// then leaves at the side out of sight.
constexpr uint16_t kBulletScripts = 0x1600;

void Bullets(Image& image) {
  Bytes words;
  for (int k = 0; k <= 32; ++k) {
    const uint16_t at = uint16_t(kBulletScripts + 10 * k);
    const double a = (k - 1) * 0.5 * 3.14159265358979 / 8.0;
    const int dx = int(std::lround(2.4 * std::sin(a))), dy = int(std::lround(-2.4 * std::cos(a)));
    Script s(at);
    s.Frame(kBulletSprite, kColourBullet, dx, dy == 0 && dx == 0 ? -2 : dy, 160).Frame(kBulletSprite, kColourBullet, 8, dy, 40);
    s.Place(image, "bullet script " + std::to_string(k));
    Word(words, uint16_t(at - 5));
  }
  image.Put(kBulletMotions, words, "the bullets' directions");
  Template b;
  b.code = kBulletSprite, b.attr = kColourBullet, b.kind = kKindBullet, b.flags = kNoShotHitFlag;
  b.explosion = kBlowBullet, b.motion = kBulletScripts + 10;
  image.Put(kTurretBulletTemplate, TemplateBytes(b), "the turret's bullet");
  image.Put(kBulletTemplate, TemplateBytes(b), "the bullet");
  b.code = kBigBulletSprite;
  image.Put(kBigBulletTemplate, TemplateBytes(b), "the large bullet");
  b.kind = kKindLargeShot, b.code = kBigBulletSprite + 1;
  image.Put(kLargeShotTemplate, TemplateBytes(b), "the large enemies' shot");
  image.Put(kLargeTimerTable, {60, 48, 72, 40, 64, 56, 80, 52}, "the large timer's reloads");
}

// ---- The stage objects the scripts place --------------------------------------------------------


uint16_t g_diver = 0;
uint16_t DiverScript() { return g_diver; }

// A step's fixed next address holds a short path to the side.
void Leave(Image& image, uint16_t at, uint8_t code, uint8_t attr, int dx, int dy, int frames, const std::string& what) {
  Script s(at);
  s.Frame(code, attr, dx / 2, dy, frames).Frame(code, attr, dx, dy, 80);
  s.Place(image, what);
}

void StageObjects(Image& image) {
  // The saucer weaves down, fires (row 116) and leaves at 0x98A3.
  Script saucer(AllocB(20));
  saucer.Frame(Shape(kSaucer, 0), kColourEnemy, 1, -2, 14).Frame(Shape(kSaucer, 2), kColourEnemy, -1, -2, 14);
  saucer.Frame(Shape(kSaucer, 4), kColourEnemy, 1, -2, 14).Call(116);
  saucer.Place(image, "the saucer");
  Leave(image, 0x98A3, Shape(kSaucer, 6), kColourEnemy, 4, -2, 30, "the saucer's way off");
  // The tank rolls with the ground, aims and fires (row 132), and rolls
  // on out of sight.
  Script tank(AllocB(15));
  tank.Frame(Shape(kCrab, 0), kColourTank, 0, -1, 50).Frame(Shape(kCrab, 1), kColourTank, 0, -1, 50).Call(132);
  tank.Place(image, "the tank");
  Script tank_on(0x9C32);
  tank_on.Frame(Shape(kCrab, 2), kColourTank, 0, -1, 120).Frame(Shape(kCrab, 3), kColourTank, 0, -1, 140);
  tank_on.Frame(Shape(kCrab, 3), kColourTank, 6, -1, 60);
  tank_on.Place(image, "the tank's way on");
  // The ground turret (row 87): its faces; its life counted by row 97.
  Bytes faces;
  for (int d = 0; d < 16; ++d) {
    Script f(AllocB(10));
    f.Frame(uint8_t(kTurretFirst + d), kColourTurret, 0, -1, 1).Call(97);
    f.Place(image, "turret face " + std::to_string(d));
    Word(faces, f.At());
  }
  image.Put(kTurretFaces, faces, "the turret's faces");
  Script turret_on(kSmallStepNext[1]);
  turret_on.Call(87);
  turret_on.Place(image, "the turret's next step");
  Leave(image, kSmallStepNext[2], kTurretFirst, kColourTurret, 6, -1, 140, "the turret's end (fired)");
  Leave(image, kSmallStepNext[3], kTurretFirst, kColourTurret, 6, -1, 140, "the turret's end");
  Script turret_start(AllocB(5));
  turret_start.Call(87);
  turret_start.Place(image, "the turret's start");
  // The diver drops fast, fires (row 117), leaves at 0x98F9.
  Script diver(AllocB(15));
  diver.Frame(Shape(kDart, 0), kColourEnemy, 0, -3, 30).Frame(Shape(kDart, 1), kColourEnemy, 0, -1, 10).Call(117);
  diver.Place(image, "the diver");
  g_diver = diver.At();
  Leave(image, 0x98F9, Shape(kDart, 2), kColourEnemy, -4, -3, 40, "the diver's way off");
  // The beetle zigzags and fires twice (rows 118, 119).
  Script beetle(AllocB(15));
  beetle.Frame(Shape(kBeetle, 0), kColourFormation, 2, -1, 24).Frame(Shape(kBeetle, 1), kColourFormation, -2, -1, 24);
  beetle.Call(118);
  beetle.Place(image, "the beetle");
  Script beetle_on(0x9954);
  beetle_on.Frame(Shape(kBeetle, 2), kColourFormation, 2, -1, 24).Call(119);
  beetle_on.Place(image, "the beetle's second shot");
  Leave(image, 0x997C, Shape(kBeetle, 3), kColourFormation, -4, -1, 30, "the beetle's way off");
  // Boss parts: ground objects that hold still on the ground and fire.
  static constexpr uint8_t kPartKinds[3] = {166, 170, 188};
  static constexpr int kPartRows[3][2] = {{130, 131}, {125, 126}, {127, 128}};
  static constexpr uint16_t kPartNext[3][2] = {{0x9BDC, 0x9CA6}, {0x9AE8, 0x9B01}, {0x9B1A, 0x9ACF}};
  uint16_t parts[3];
  for (int p = 0; p < 3; ++p) {
    const uint8_t code = kBossPartSprites[p];
    Script start(AllocB(10));
    start.Frame(code, kColourBossHot, 0, -1, 40).Call(kPartRows[p][0]);
    start.Place(image, "boss part " + std::to_string(p));
    parts[p] = start.At();
    Script mid(kPartNext[p][0]);
    mid.Frame(uint8_t(code + 1), kColourBossHot, 0, -1, 40).Call(kPartRows[p][1]);
    mid.Place(image, "boss part " + std::to_string(p) + "'s second shot");
    Script back(kPartNext[p][1]);
    back.Jump(start.At());
    back.Place(image, "boss part " + std::to_string(p) + "'s loop");
  }
  // The stage templates.
  struct Kind {
    StageObject object;
    Template t;
  };
  const auto make = [](uint8_t code, uint8_t attr, uint8_t kind, uint8_t flags, uint8_t hits, uint8_t explosion,
                       uint8_t score, uint16_t motion) {
    Template t;
    t.code = code, t.attr = attr, t.kind = kind, t.flags = flags, t.hits = hits, t.explosion = explosion;
    t.score = score, t.motion = motion, t.item_template = ItemTemplate(1);
    return t;
  };
  Kind kinds[] = {
      {StageObject::kSaucer, make(Shape(kSaucer), kColourEnemy, kKindSaucer, 0, 1, kBlowSmall, kScore3, saucer.At())},
      {StageObject::kTank, make(Shape(kCrab), kColourTank, kKindTank, kGroundFlag, 3, kBlowBig, kPop3, tank.At())},
      {StageObject::kTurret, make(kTurretFirst, kColourTurret, 64, kGroundFlag, 4, kBlowBig, kPop5, turret_start.At())},
      {StageObject::kDiver, make(Shape(kDart), kColourEnemy, 68, 0, 1, kBlowSmall, kScore2, diver.At())},
      {StageObject::kBeetle, make(Shape(kBeetle), kColourFormation, kKindSaucer, 0, 2, kBlowSmall, kScore5, beetle.At())},
      {StageObject::kPart1, make(kBossPartSprites[0], kColourBossHot, kPartKinds[0], kGroundFlag | kBombProofFlag, 6,
                                 kBlowBig, kPop20, parts[0])},
      {StageObject::kPart2, make(kBossPartSprites[1], kColourBossHot, kPartKinds[1], kGroundFlag | kBombProofFlag, 6,
                                 kBlowBig, kPop20, parts[1])},
      {StageObject::kPart3, make(kBossPartSprites[2], kColourBossHot, kPartKinds[2], kGroundFlag | kBombProofFlag, 200,
                                 kBlowBig, kPop50, parts[2])},
  };
  static_assert(sizeof kinds / sizeof kinds[0] == kStageObjectKinds);
  for (Kind& k : kinds) {
    // The turret's life: its step (row 87) and row 97 both count +16, a
    // frame each; from an even count row 97 meets the 1 and ends it.
    if (k.object == StageObject::kTurret) k.t.b16 = 254, k.t.item_template = 0;
    image.Put(StageTemplate(k.object), TemplateBytes(k.t), "stage template " + std::to_string(int(k.object)));
  }
}

// ---- The wave scripts' spawners ------------------------------------------------------------------

void WaveSpawners(Image& image) {
  // The riser (kind 64, the entering spawner): comes up from below, fires
  // along its direction (row 93), waits out its count (row 92), leaves.
  Script riser(AllocB(15));
  riser.Frame(Shape(kRing, 0), kColourEnemy, 0, 2, 60).Frame(Shape(kRing, 1), kColourEnemy, 0, 0, 10).Call(93);
  riser.Place(image, "the riser");
  Bytes table;
  for (int k = 0; k < 16; ++k) {
    table.push_back(uint8_t(24 + 12 * k));
    table.push_back(250);
    table.push_back(uint8_t(k % 2 == 0 ? 0 : 1));
    table.push_back(0);
    Word(table, uint16_t(riser.At() - 5));
  }
  image.Put(kEnteringTable, table, "the risers' spawn table");
  Template r;
  r.code = Shape(kRing), r.attr = kColourEnemy, r.kind = 64, r.hits = 1, r.score = kScore2, r.b17 = 4;
  r.motion = riser.At();
  image.Put(kEnteringTemplate, TemplateBytes(r), "the riser's template");
  // Rows 92 and 93's paths: the count's loop, then the way off; 94 and 95
  // the same for the formation's other side.
  for (int side = 0; side < 2; ++side) {
    const uint16_t loop = kCountdownNext[2 * side][0], done = kCountdownNext[2 * side][1];
    const uint16_t fired = kCountdownNext[2 * side + 1][0];
    const uint8_t code = side == 0 ? Shape(kRing, 2) : Shape(kDiamond, 2);
    Script l(loop);
    l.Frame(code, kColourFormation, side == 0 ? 1 : -1, 0, 8).Call(92 + 2 * side);
    l.Place(image, "row " + std::to_string(92 + 2 * side) + "'s loop");
    Script d(done);
    d.Frame(uint8_t(code + 1), kColourFormation, 0, -2, 20).Call(93 + 2 * side);
    d.Place(image, "row " + std::to_string(92 + 2 * side) + "'s dive");
    Leave(image, fired, uint8_t(code + 2), kColourFormation, side == 0 ? 4 : -4, -2, 40,
          "row " + std::to_string(93 + 2 * side) + "'s way off");
  }
  // The hunter: circles (row 90), waits (row 91) and dashes at the player.
  Bytes hx;
  for (int k = 0; k < 16; ++k) hx.push_back(uint8_t(30 + (k * 53) % 180));
  image.Put(kHunterX, hx, "the hunters' x");
  Template h;
  h.code = Shape(kBat), h.attr = kColourHunter, h.kind = 66, h.hits = 2, h.score = kScore5, h.b16 = 6;
  h.motion = kCountdownLoop;
  image.Put(kHunterTemplate, TemplateBytes(h), "the hunter's template");
  Script circle(kCountdownLoop);
  circle.Frame(Shape(kBat, 0), kColourHunter, 2, -1, 3).Frame(Shape(kBat, 1), kColourHunter, 0, -1, 3);
  circle.Frame(Shape(kBat, 2), kColourHunter, -2, -1, 3).Frame(Shape(kBat, 3), kColourHunter, 0, -1, 3).Call(90);
  circle.Place(image, "the hunter's circles");
  Script wait(kHunterWait);
  wait.Frame(Shape(kBat, 4), kColourHunter, 0, 0, 4).Call(91);
  wait.Place(image, "the hunter's wait");
  Bytes dash, chase;
  for (int d = 0; d < 16; ++d) {
    const double a = d * 3.14159265358979 / 8.0;
    const int dx = int(std::lround(3 * std::sin(a))), dy = int(std::lround(-3 * std::cos(a)));
    for (int fast = 0; fast < 2; ++fast) {
      Script s(AllocB(10));
      s.Frame(Shape(kBat, 5 + fast), kColourHunter, dx * (1 + fast), dy * (1 + fast), 90).Frame(Shape(kBat, 7), kColourHunter, 8, dy, 40);
      s.Place(image, "a hunter's dash");
      Word(fast == 0 ? dash : chase, s.At());
    }
  }
  image.Put(kHunterDash, dash, "the hunter's dashes");
  image.Put(kHunterChase, chase, "the hunter's chases");
  // The drops: A dives straight (row 117 fires); B swings down (row 96
  // fires and makes it a wave member).
  Bytes ax, bx;
  for (int k = 0; k < 16; ++k) {
    ax.push_back(uint8_t(20 + (k * 71) % 200));
    bx.push_back(uint8_t(36 + (k * 29) % 168));
  }
  image.Put(kDropAX, ax, "drop A's x");
  image.Put(kDropBX, bx, "drop B's x");
  Template a;
  a.code = Shape(kDart), a.attr = kColourEnemy, a.kind = 68, a.hits = 1, a.score = kScore2, a.motion = DiverScript();
  image.Put(kDropATemplate, TemplateBytes(a), "drop A's template");
  Script swing(AllocB(15));
  swing.Frame(Shape(kDiamond, 0), kColourGold, 2, -2, 20).Frame(Shape(kDiamond, 1), kColourGold, -2, -2, 20).Call(96);
  swing.Place(image, "drop B's swing");
  Leave(image, kSmallStepNext[0], Shape(kDiamond, 3), kColourGold, 4, -2, 40, "drop B's way off");
  Template b;
  b.code = Shape(kDiamond), b.attr = kColourGold, b.kind = 70, b.hits = 1, b.score = kScore2, b.wave_bonus = kPop10;
  b.motion = swing.At();
  image.Put(kDropBTemplate, TemplateBytes(b), "drop B's template");
  // The plain object of the scroll steps: a balloon across.
  Script balloon(AllocLow(10));
  balloon.Frame(Shape(kOrb, 6), kColourGold, 1, -1, 250).Frame(Shape(kOrb, 7), kColourGold, 2, -1, 100);
  balloon.Place(image, "the balloon");
  Template p;
  p.code = Shape(kOrb, 6), p.attr = kColourGold, p.x = 12, p.y = 200, p.kind = kKindPlain, p.hits = 2;
  p.score = kPop2, p.motion = balloon.At();
  image.Put(kPlainTemplate, TemplateBytes(p), "the plain template");
  // Scenery: sparkles that fall through, untouched.
  Script sparkle(AllocLow(10));
  sparkle.Frame(kSparkleFirst + 4, kColourItem, 0, -3, 30).Frame(kSparkleFirst + 5, kColourItem, 8, -3, 30);
  sparkle.Place(image, "the scenery");
  Template s;
  s.code = kSparkleFirst + 4, s.attr = kColourItem, s.kind = kKindScenery, s.flags = 0x07, s.motion = sparkle.At();
  image.Put(kSceneryTemplate, TemplateBytes(s), "the scenery template");
  // The extend marker: "1UP" across the top.
  Script marker(uint16_t(kExtendMarkerScript + 5));
  marker.Frame(kMarkerSprite, kColourGold, -2, 0, 140);
  marker.Place(image, "the extend marker's flight");
  Template m;
  m.code = kMarkerSprite, m.attr = kColourGold, m.x = 120, m.kind = kKindMarker, m.flags = 0x07;
  m.motion = uint16_t(kExtendMarkerScript + 5);
  image.Put(kExtendMarkerTemplate, TemplateBytes(m), "the extend marker");
}

// ---- Groups, formations -------------------------------------------------------------------------

void Groups(Image& image) {
  // Rows 62 and 63's members (kinds 96 and 98: scored by the wave table,
  // wave members): they spread (row 100) and then sink away.
  Bytes v;
  for (int d = 0; d < 16; ++d) {
    const double a = d * 3.14159265358979 / 8.0;
    v.push_back(uint8_t(int8_t(std::lround(std::sin(a)))));
    v.push_back(uint8_t(int8_t(std::lround(-std::cos(a)))));
  }
  image.Put(kMemberVelocities, v, "the members' velocities");
  image.Put(kGroupX, {40, 64, 88, 112, 128, 152, 176, 200}, "the groups' x");
  Script member(kGroupMemberLoop);
  member.Frame(Shape(kCrab, 4), kColourFormation, 0, 0, 1).Call(100);
  member.Place(image, "a group member's spread");
  Leave(image, kGroupMemberDone, Shape(kCrab, 5), kColourFormation, 4, -1, 30, "a group member's way off");
  Script start(AllocB(10));
  start.Frame(Shape(kCrab, 4), kColourFormation, 0, -1, 30).Call(100);
  start.Place(image, "a group member's arrival");
  Bytes wave;
  static constexpr uint8_t kByLeft[8] = {kPop10, kScore10, kScore8, kScore5, kScore3, kScore2, kScore1, kScore1};
  for (int left = 0; left < 16; ++left) wave.push_back(kByLeft[left < 8 ? left : 7]);
  image.Put(kWaveTable, wave, "the wave table");
  for (int g = 0; g < 2; ++g) {
    Template t;
    t.code = Shape(kCrab, 4), t.attr = kColourFormation, t.kind = uint8_t(96 + 2 * g), t.flags = 0x30, t.hits = 1;
    t.wave_bonus = kPop20, t.b20 = uint8_t(1 + g), t.motion = start.At();
    image.Put(kGroupTemplates[g], TemplateBytes(t), "group template " + std::to_string(g));
  }
  // The formation (row 22) and the opening group: placed by the spawn
  // cycle's tables.
  image.Put(kFormationX, {8, 24, 40, 56, 16, 32, 48, 64}, "the formation's x");
  image.Put(kFormationY, {236, 236, 236, 236, 220, 220, 220, 220}, "the formation's y");
  image.Put(kFormationAttr, {kColourFormation, kColourFormation, kColourFormation, kColourFormation, kColourEnemy,
                             kColourEnemy, kColourEnemy, kColourEnemy},
            "the formation's colours");
  Template f;
  f.code = Shape(kRing, 2), f.attr = kColourFormation, f.kind = 74, f.flags = kWaveMemberFlag, f.hits = 1;
  f.score = kScore3, f.wave_bonus = kPop10, f.b17 = 6, f.motion = kCountdownNext[0][0];
  image.Put(kFormationTemplate, TemplateBytes(f), "the formation's template");
  // The opening group swoops to the side the aim falls on (row 98).
  Script open(AllocB(10));
  open.Frame(Shape(kBeetle, 4), kColourEnemy, 0, -2, 40).Call(98);
  open.Place(image, "the opening group");
  for (int c = 0; c < 4; ++c) {
    Leave(image, kAimedNext[0][c], Shape(kBeetle, 5), kColourEnemy, c < 2 ? 4 : -4, -2 - c % 2, 20,
          "the opening group's swoop " + std::to_string(c));
    Leave(image, kAimedNext[1][c], Shape(kBeetle, 6), kColourEnemy, c < 2 ? -4 : 4, -3, 20,
          "row 99's swoop " + std::to_string(c));
  }
  Template o = f;
  o.code = Shape(kBeetle, 4), o.kind = 78, o.motion = open.At();
  image.Put(kOpeningTemplate, TemplateBytes(o), "the opening group's template");
  // The three formation sets: formed up, held, a dive, the end path, and
  // back to their places or away.
  image.Put(kLayouts, {40, 200, 88, 200, 136, 200, 64, 180, 112, 180, 40, 190, 88, 190, 112, 200},
            "the formations' layout");
  image.Put(kLayoutsAlt, {24, 210, 56, 210, 88, 210, 120, 210, 24, 190, 56, 190, 88, 190, 120, 190},
            "the formations' other layout");
  static constexpr int kShapes[3] = {kBeetle, kDiamond, kSaucer};
  for (int s = 0; s < 3; ++s) {
    const FormationSet& set = kFormationSets[s];
    const int row = 101 + 5 * s;
    const uint8_t code = Shape(kShapes[s], 4), attr = uint8_t(s == 1 ? kColourGold : kColourFormation);
    Template t;
    t.code = code, t.attr = attr, t.kind = uint8_t(88 + 2 * s), t.flags = 0, t.hits = 1, t.score = kScore3;
    t.wave_bonus = kPop20, t.b17 = 2, t.motion = uint16_t(set.offsets + 16);
    image.Put(set.templ, TemplateBytes(t), "formation set " + std::to_string(s));
    Bytes offsets;
    for (int m = 0; m < 8; ++m) offsets.insert(offsets.end(), {uint8_t(16 * (m % 4)), uint8_t(m < 4 ? 0 : 240)});
    image.Put(set.offsets, offsets, "formation set " + std::to_string(s) + "'s places");
    Script first(uint16_t(set.offsets + 16));
    first.Call(row);
    first.Place(image, "formation set " + std::to_string(s) + "'s start");
    Script hold(set.hold);
    hold.Frame(code, attr, 0, 0, 1).Call(row + 1);
    hold.Place(image, "formation set " + std::to_string(s) + "'s hold");
    Script dive(set.dive);
    dive.Frame(uint8_t(code + 1), attr, s == 2 ? -2 : 2, -3, 12).Call(row + 2);
    dive.Place(image, "formation set " + std::to_string(s) + "'s dive");
    Script more(set.end_more);
    more.Frame(uint8_t(code + 2), attr, s == 2 ? 2 : -2, -1, 6).Call(row + 3);
    more.Place(image, "formation set " + std::to_string(s) + "'s turn");
    Script last(set.end_last);
    last.Frame(uint8_t(code + 3), attr, 0, 3, 20).Call(row + 4);
    last.Place(image, "formation set " + std::to_string(s) + "'s return");
  }
  Leave(image, kLeavePath, Shape(kBeetle, 7), kColourFormation, 4, 2, 30, "the formations' way off");
}

// ---- The large families ----------------------------------------------------------------------------

// Family f's halves: frame k shows codes c (the lower half) and c + 1.
constexpr uint8_t LargeCode(int f, int k) { return uint8_t(kLargeFirst + 4 * f + 2 * k); }

void LargeFamilies(Image& image) {
  // Each family: its template (the first quarter's), its animation entries
  // (a frame and the mover), its charge entry, its two steps and the end.
  static constexpr uint16_t kBlocks[6] = {0x9E30, 0xA310, 0xA7D0, 0xAC30, 0xB4A0, 0xB7D0};
  Bytes charges;
  for (int f = 0; f < 6; ++f) {
    const LargeFamily& fam = kLargeFamilies[f];
    const int mover = f == 0 ? 136 : 149 + f;
    const uint8_t attr = uint8_t(kColourLarge + (f % 2 == 0 ? 0 : 6));
    uint16_t at = kBlocks[f];
    // The animation entries, one a frame of the family's two.
    uint16_t anim[2];
    for (int k = 0; k < 2; ++k) {
      Script a(at);
      a.Frame(LargeCode(f, k), attr, 0, -1, 1).Call(mover);
      a.Place(image, "large family " + std::to_string(f) + "'s frame " + std::to_string(k));
      anim[k] = at;
      at = uint16_t(at + 10);
    }
    Script charge(at);
    charge.Frame(LargeCode(f, 1), uint8_t(attr + 1), 0, 0, 1).Call(mover);
    charge.Place(image, "large family " + std::to_string(f) + "'s charge");
    Word(charges, at);
    at = uint16_t(at + 10);
    // The follow-up: two steps (the family's own of the twelve; the first
    // two families share steps 0 and 1), down and out of sight, where the
    // step counter takes the enemy off.
    uint16_t follow = kLargeFollowUp;
    if (f >= 2) {
      // A table's word is no routine's address: the follow-up jumps on.
      Script s(at);
      s.Jump(LargeStepAddress(2 * f));
      s.Place(image, "large family " + std::to_string(f) + "'s follow-up");
      follow = at;
      at = uint16_t(at + 5);
    }
    if (f != 1) {
      const int first = f == 0 ? 0 : 2 * f;
      for (int k = 0; k < 2; ++k) {
        const int n = first + k;
        Script step(LargeStepAddress(n));
        step.Jump(at);
        step.Place(image, "large step " + std::to_string(n));
        Script loop(at);
        loop.Frame(LargeCode(f, k), attr, k == 0 ? 0 : (n % 4 == 1 ? 1 : -1), k == 0 ? -1 : -2, 1).Call(137 + n);
        loop.Place(image, "large step " + std::to_string(n) + "'s loop");
        at = uint16_t(at + 10);
      }
      Script again(at);
      again.Jump(LargeStepAddress(first + 1));
      again.Place(image, "large family " + std::to_string(f) + "'s last step again");
    }
    // The animation tables: every word a frame entry, the last the
    // follow-up (families 0 and 1 follow up at 0xA0E2 after their third).
    for (int c = 0; c < fam.codes; ++c) {
      Bytes t;
      const int words = f <= 1 ? 3 : fam.steps;
      for (int w = 0; w < words; ++w) Word(t, f >= 2 && w == words - 1 ? follow : anim[w % 2]);
      image.Put(fam.tables[c], t, "large family " + std::to_string(f) + "'s table " + std::to_string(c));
    }
    // Velocities by direction, for the charge.
    Bytes v;
    for (int d = 0; d < 16; ++d) {
      const double a = d * 3.14159265358979 / 8.0;
      v.push_back(uint8_t(int8_t(std::lround(2 * std::sin(a)))));
      v.push_back(uint8_t(int8_t(std::lround(-2 * std::cos(a)))));
    }
    image.Put(fam.velocities, v, "large family " + std::to_string(f) + "'s velocities");
    Template t;
    t.code = LargeCode(f, 0), t.attr = attr, t.x = uint8_t(40 + 30 * f), t.y = 232, t.kind = fam.first_code;
    t.flags = kLargeFlag, t.hits = uint8_t(10 + 2 * f), t.score = uint8_t(kPop5 + 10 * (f % 4));
    t.b17 = 30, t.b19 = 40, t.motion = anim[0];
    image.Put(fam.templ, TemplateBytes(t), "large family " + std::to_string(f) + "'s template");
  }
  image.Put(kLargeCharge, charges, "the large families' charges");
  // The shared follow-up of the first two families: their steps 0 and 1.
  Script follow(kLargeFollowUp);
  follow.Jump(LargeStepAddress(0));
  follow.Place(image, "the first families' follow-up");
  // The spawners' next addresses: the members that come in from the side.
  static constexpr uint16_t kNext[7] = {0xA64C, 0xA778, 0xA7B4, 0xAC17, 0xABEA, 0xB48F, 0xB7A9};
  static constexpr int kNextFamily[7] = {2, 2, 2, 3, 3, 4, 5};
  for (int i = 0; i < 7; ++i) {
    const int f = kNextFamily[i];
    // The stored address is the lead-in the walk passes over (inside the
    // template for the first): the entry after it comes in from the edge.
    Script s(uint16_t(kNext[i] + 5));
    s.Frame(LargeCode(f, 0), kColourLarge, i % 2 == 0 ? -1 : 1, -1, 60).Jump(uint16_t(kBlocks[f]));
    s.Place(image, "large entry " + std::to_string(i));
  }
  // The smart bomb's large template: a big gem.
  Template g;
  g.code = LargeCode(0, 1), g.attr = kColourGold, g.kind = 0, g.flags = uint8_t(kLargeFlag | 0x03), g.item = 2;
  g.score = kPop50, g.motion = kBlocks[0];
  image.Put(kLargeBombTemplate, TemplateBytes(g), "the smart bomb's large template");
}

// ---- Stage ends, counter stop, ranking -----------------------------------------------------------

void StageEnds(Image& image) {
  // Nine types of {clear box, bonus boxes, bonus}; the game start points
  // types 2, 6 and 7's clear box at 0x26EA.
  Bytes table;
  for (int t = 0; t < 9; ++t) {
    Word(table, 0x2700);
    Word(table, uint16_t(kBonusBoxes1 + 14 * (t % 7)));
    Word(table, uint16_t(kBonusBoxes2 + 14 * (t % 7)));
    Word(table, uint16_t(0x2890 + 8 * (t % 7)));
  }
  image.Put(hazel_program::kStageClearTable, table, "the stage-clear table");
  image.Put(kStageBox, TextBox(Cell(12, 16), 9, {"STAGE"}, 0), "the stage number's box");
  image.Put(kBonusLabel1, TextBox(Cell(4, 25), 5, {"BONUS"}, 1), "player 1's bonus label");
  image.Put(kBonusLabel2, TextBox(Cell(20, 25), 5, {"BONUS"}, 1), "player 2's bonus label");
  image.Put(hazel_program::kPatchedValue, TextBox(Cell(10, 18), 11, {"STAGE CLEAR"}, 4), "the clear box");
  image.Put(0x2700, TextBox(Cell(8, 18), 15, {"BOSS DESTROYED!"}, 1), "the boss's clear box");
  for (int i = 0; i < 7; ++i) {
    const std::string points = std::to_string(10 * (i + 1)) + "000 PTS";
    image.Put(uint16_t(kBonusBoxes1 + 14 * i), TextBox(Cell(3, 23), 9, {points}, 2), "a bonus box");
    image.Put(uint16_t(kBonusBoxes2 + 14 * i), TextBox(Cell(19, 23), 9, {points}, 3), "a bonus box");
    Bytes value(8, 0);
    value[5] = uint8_t(i + 1);
    image.Put(uint16_t(0x2890 + 8 * i), value, "a stage bonus");
  }
  image.Put(kStageLimit, {0, 0, 0, 0, 0, 9, 9, 9}, "the last stage number shown");
  image.Put(kHighScoreBox, TextBox(Cell(12, 31), 8, {"NEW HIGH"}, 3), "the new high score's box");
  image.Put(hazel_program::kCounterStopBox, TextBox(Cell(9, 18), 13, {"COUNTER STOP", "", "-- CONGRATS", "-"}, 3),
            "the counter-stop box");
  image.Put(kCounterStopValue, {0, 0, 0, 9, 9, 9, 9, 9}, "the counter-stop value");
}

void Ranking(Image& image) {
  const auto descriptor = [](uint8_t slot, uint8_t bit, uint16_t port, uint16_t field, uint16_t tile, uint16_t left) {
    Bytes d = {slot, bit};
    Word(d, port);
    d.insert(d.end(), {0, 0, 0, 0});
    Word(d, field);
    Word(d, tile);
    Word(d, left);
    return d;
  };
  image.Put(kNameDescriptor1, descriptor(1, 1, 0xC001, 0xE10C, 0xD0C1, kLettersLeft1), "player 1's name entry");
  image.Put(kNameDescriptor2, descriptor(2, 2, 0xC002, 0xE10E, 0xD241, kLettersLeft2), "player 2's name entry");
  image.Put(kRankingTitleBox, TextBox(Cell(12, 31), 8, {"HI SCORE"}, 1), "the ranking's title");
  // The letters: ten columns (cells 6, 8, 10, 12, 14, 17, 19, 21, 23, 25 of
  // the box's 20) on every other line; the end mark 0x4F and the delete
  // mark 0x5F among them.
  static const char* const kRows[5] = {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ.-! ", "0123456789", "    @#    "};
  static constexpr int kColumns[10] = {0, 2, 4, 6, 8, 11, 13, 15, 17, 19};
  const auto grid = [&](int lines, int step) {
    Bytes b;
    Word(b, 0);
    b.insert(b.end(), {20, uint8_t(lines), hazel_art::kTextWhite});
    for (int line = 0; line < lines; ++line) {
      std::string cells(20, ' ');
      Bytes codes(20, hazel_art::kBlank);
      if (line % step == 0 && line / step < 5) {
        for (int c = 0; c < 10; ++c) {
          const char ch = kRows[line / step][c];
          codes[size_t(kColumns[c])] = ch == '@' ? 0x5F : ch == '#' ? 0x4F : hazel_art::TileOf(ch);
        }
      }
      b.insert(b.end(), codes.begin(), codes.end());
    }
    return b;
  };
  image.Put(kLetterGridBox, grid(9, 2), "the letters");
  image.Put(kLetterGridAltBox, grid(19, 2), "the letters (the other layout)");
  image.Put(kRankingNoteBox, TextBox(Cell(5, 5), 23, {"CROSS SELECT CIRCLE DEL"}, 5), "the name entry's note");
  image.Put(kNameBox1, TextBox(Cell(6, 3), 3, {"1P"}, 2), "player 1's name box");
  image.Put(kNameBox2, TextBox(Cell(18, 3), 3, {"2P"}, 3), "player 2's name box");
  static const char* const kNames[2][8] = {
      {"ACE     ", "BLUE    ", "COMET   ", "DELTA   ", "EAGLE   ", "FALCON  ", "GALAXY  ", "HAWK    "},
      {"ARROW   ", "BOLT    ", "CLOUD   ", "DASH    ", "EMBER   ", "FLARE   ", "GUST    ", "HALO    "},
  };
  for (int set = 0; set < 2; ++set) {
    Bytes names;
    for (const char* n : kNames[set]) {
      for (int i = 0; i < 8; ++i) names.push_back(hazel_art::TileOf(n[i]));
    }
    image.Put(set == 0 ? kDefaultNames : kDefaultNamesAlt, names, "the default names");
  }
}

}  // namespace

void PutPlayRecords(Image& image) {
  Awards(image);
  Animations(image);
  ShipTables(image);
  Items(image);
  Specials(image);
  Bullets(image);
  StageObjects(image);
  WaveSpawners(image);
  Groups(image);
  LargeFamilies(image);
  StageEnds(image);
  Ranking(image);
}

}  // namespace hazel_data
