// The enemy types' pictures (placeholder art of ours) in every pose their
// animations show, at the tile codes of titles/birch/data/enemy_sprites.h.
// Each type has an outline of its own as well as its colours: type 0 the
// iron army's spearman in a round helmet, type 1 a lean bandit with a
// headband and two knives, type 2 a broad, bald, bearded wrestler with bare
// arms, type 3 a brawler with a crest of hair, a shoulder guard and a club,
// type 4 a footman in a cap with a short sword, type 10 a hooded thrower in
// a long coat with a stone in hand, and the companions (types 19 and 20) a
// robed figure in a mask (type 20 in its chief's colours); the bosses: type 7 a warlord in dark plate
// with a plumed helm, a cape and a greatsword, type 8 a hulking brute in a
// horned cap with a club, type 5 a cavalry captain in a crested helm and a
// blue riding coat with a sabre, on foot and in the saddle. Colour indices
// are those of the figures' palettes of sprites.cpp.
#include "titles/birch/data/enemy_sprites.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Stroke;
namespace sp = birch::sprites;

using namespace figure_ink;

using Pose = FoeSkeleton;

Pose PoseOf(uint32_t pose) {
  switch (pose) {
    case sp::kFoeStandB: return {{14, 62}, {17, 50}, {34, 62}, {31, 50}, {30, 30}, {36, 26}, {24, 12}, {24, 40}, {46, 2}};
    case sp::kFoeWalkA: return {{12, 62}, {17, 50}, {34, 62}, {30, 50}, {13, 36}, {34, 33}, {25, 12}, {24, 40}, {44, 4}};
    case sp::kFoeWalkB: return {{20, 62}, {21, 50}, {28, 62}, {27, 50}, {15, 36}, {32, 34}, {25, 11}, {24, 39}, {42, 4}};
    case sp::kFoeBackA: return {{10, 62}, {15, 51}, {30, 62}, {28, 50}, {16, 34}, {32, 32}, {21, 13}, {23, 40}, {40, 6}};
    case sp::kFoeBackB: return {{18, 62}, {19, 50}, {26, 62}, {26, 50}, {16, 35}, {31, 33}, {21, 12}, {23, 39}, {40, 4}};
    case sp::kFoeWindUp: return {{14, 62}, {17, 50}, {33, 62}, {30, 50}, {12, 30}, {14, 18}, {22, 13}, {24, 41}, {4, 4}};
    case sp::kFoeStrike: return {{12, 62}, {15, 50}, {37, 62}, {34, 50}, {14, 34}, {42, 30}, {28, 13}, {25, 41}, {47, 38}};
    case sp::kFoeThrust: return {{10, 62}, {14, 51}, {38, 62}, {35, 51}, {30, 31}, {44, 30}, {29, 14}, {25, 42}, {48, 29}};
    case sp::kFoeFlinch: return {{14, 62}, {18, 51}, {30, 62}, {28, 51}, {8, 28}, {28, 28}, {17, 14}, {22, 41}, {36, 8}};
    case sp::kFoeHeavy: return {{10, 62}, {15, 52}, {26, 62}, {24, 52}, {4, 22}, {16, 20}, {12, 18}, {20, 43}, {30, 4}};
    case sp::kFoeLaunch: return {{38, 40}, {32, 46}, {44, 34}, {36, 40}, {6, 30}, {14, 20}, {8, 36}, {24, 46}, {20, 6}};
    case sp::kFoeCrouch: return {{12, 62}, {14, 54}, {36, 62}, {34, 54}, {12, 44}, {36, 42}, {24, 26}, {24, 50}, {44, 22}};
    case sp::kFoeTaunt: return {{14, 62}, {18, 50}, {32, 62}, {30, 50}, {10, 10}, {38, 10}, {24, 13}, {24, 40}, {44, 0}};
    case sp::kFoeGrab: return {{10, 62}, {14, 51}, {36, 62}, {33, 51}, {36, 28}, {42, 34}, {28, 14}, {25, 42}, {47, 20}};
    case sp::kFoeRun: return {{6, 60}, {14, 50}, {38, 58}, {34, 48}, {10, 30}, {38, 28}, {30, 13}, {25, 40}, {46, 10}};
    case sp::kFoeKick: return {{14, 62}, {17, 50}, {46, 42}, {36, 44}, {8, 28}, {24, 26}, {18, 12}, {22, 40}, {40, 4}};
    case sp::kFoeCheer: return {{16, 62}, {18, 50}, {32, 62}, {30, 50}, {12, 36}, {34, 8}, {24, 13}, {24, 40}, {40, 0}};
    default: return {{18, 62}, {19, 50}, {30, 62}, {29, 50}, {14, 36}, {34, 36}, {24, 12}, {24, 40}, {40, 2}};
  }
}

struct Build {
  float limb, body, shoulders;  // widths
};
struct Drawn {
  uint32_t type;
  Build build;
};
// The types drawn (20 shares 19's pictures) and their builds.
constexpr Drawn kDrawn[] = {{0, {6, 7, 7}},  {1, {5, 6, 6}},  {2, {8, 10, 11}},  {3, {7, 9, 10}}, {4, {5, 6, 6}},
                            {7, {7, 8, 10}}, {8, {9, 11, 13}}, {10, {5, 6, 6}}, {19, {6, 7, 8}}};

// Type 5, the mounted captain: a tall horseman's build.
constexpr Build kCaptainBuild = {6, 8, 9};

// Type t in build b in the attitude s.
Picture Figure(uint32_t t, const Build& b, const Pose& s) {
  Picture p(48, 64);
  const float hx = s.head[0], hy = s.head[1], px = s.hip[0], py = s.hip[1];
  const float sy = hy + 9;
  // Legs and boots, the back leg darker.
  Stroke(p, px - 3, py, s.knee_b[0], s.knee_b[1], b.limb, kClothShade);
  Stroke(p, s.knee_b[0], s.knee_b[1], s.foot_b[0], s.foot_b[1] - 2, b.limb - 1, kBoot);
  Stroke(p, px + 3, py, s.knee_f[0], s.knee_f[1], b.limb, kCloth);
  Stroke(p, s.knee_f[0], s.knee_f[1], s.foot_f[0], s.foot_f[1] - 2, b.limb - 1, kBoot);
  // The back arm: bare for the wrestler, sleeved for the others.
  const bool bare = t == 2 || t == 8;
  const uint8_t arm = bare ? kSkinShade : kClothShade;
  if (t == 7) pixelart::FillPolygon(p, {{hx - 6, hy + 8}, {hx + 2, hy + 8}, {px - 4, 62}, {px - 16, 60}}, kExtraShade);  // the cape
  Stroke(p, hx - 4, sy + 2, s.hand_b[0], s.hand_b[1], b.limb - 1, arm);
  pixelart::FillEllipse(p, s.hand_b[0], s.hand_b[1], 2.5f, 2.5f, kSkinShade);
  if (t == 1) Stroke(p, s.hand_b[0], s.hand_b[1], s.hand_b[0] - 5, s.hand_b[1] + 6, 2, kBlade);  // the second knife
  // The body.
  const float w = b.body, sh = b.shoulders;
  switch (t) {
    case 0:  // tunic and breastplate
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w, py + 4}, {px - w, py + 4}}, kCloth);
      pixelart::FillPolygon(p, {{hx - sh + 1, sy}, {hx + sh - 1, sy}, {px + w - 2, py - 6}, {px - w + 2, py - 6}}, kMetal);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 2, 2 * int(w), 3, kBoot);
      break;
    case 1:  // a vest over a shirt, a sash
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w, py + 2}, {px - w, py + 2}}, kCloth);
      pixelart::FillPolygon(p, {{hx - 1, sy}, {hx + 2, sy}, {px + 2, py}, {px - 1, py}}, kClothShade);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 3, 2 * int(w), 4, kExtra);
      Stroke(p, px - w, py, px - w - 4, py + 8, 2, kExtraShade);  // the sash's end
      break;
    case 7:  // plate over a dark surcoat, a gold belt
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w, py + 5}, {px - w, py + 5}}, kCloth);
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w - 1, py - 5}, {px - w + 1, py - 5}}, kMetal);
      pixelart::FillEllipse(p, hx - sh + 1, sy + 1, 4, 3, kMetalDark);
      pixelart::FillEllipse(p, hx + sh - 1, sy + 1, 4, 3, kMetalDark);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 3, 2 * int(w), 3, kGold);
      break;
    case 5:  // a blue riding coat with its skirts, a breastplate, a red sash
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w + 2, py + 8}, {px - w - 2, py + 8}}, kCloth);
      pixelart::FillPolygon(p, {{hx - sh + 1, sy}, {hx + sh - 1, sy}, {px + w - 2, py - 7}, {px - w + 2, py - 7}}, kMetal);
      Stroke(p, hx + sh - 1, sy + 1, px - w, py - 2, 3, kExtra);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 2, 2 * int(w), 3, kBoot);
      break;
    case 8:  // a hide tunic over a broad bare chest
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w, py + 3}, {px - w, py + 3}}, kSkin);
      pixelart::FillPolygon(p, {{hx - 2, sy}, {hx + sh, sy}, {px + w, py + 6}, {px - w, py + 6}}, kCloth);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 2, 2 * int(w), 4, kBoot);
      break;
    case 2:  // bare chest, a broad belt
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w, py}, {px - w, py}}, kSkin);
      pixelart::FillEllipse(p, hx - 3, sy + 7, 4, 3, kSkinShade);
      pixelart::FillEllipse(p, hx + 4, sy + 7, 4, 3, kSkinShade);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 4, 2 * int(w), 5, kExtra);
      pixelart::FillRect(p, int(px) - 2, int(py) - 4, 4, 5, kGold);
      break;
    case 3:  // a leather jerkin, a studded belt, a guard on the front shoulder
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w, py + 2}, {px - w, py + 2}}, kCloth);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 3, 2 * int(w), 4, kBoot);
      for (int k = -2; k <= 2; ++k) pixelart::FillRect(p, int(px) + 3 * k, int(py) - 2, 1, 1, kMetal);
      pixelart::FillEllipse(p, hx + sh - 2, sy + 2, 4.5f, 3.5f, kMetal);
      break;
    case 4:  // a short tunic with a stripe across it
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w, py + 3}, {px - w, py + 3}}, kCloth);
      Stroke(p, hx - sh + 1, sy + 1, px + w - 1, py - 1, 3, kExtra);
      break;
    case 10:  // a long coat to the knees, a pouch of stones at the hip
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w + 3, py + 12}, {px - w - 3, py + 12}}, kCloth);
      pixelart::FillPolygon(p, {{hx, sy}, {hx + 2, sy}, {px + 2, py + 12}, {px, py + 12}}, kClothShade);
      pixelart::FillEllipse(p, px - w, py + 2, 3, 3.5f, kExtra);
      break;
    default:  // a robe to the ankles, a sash
      pixelart::FillPolygon(p, {{hx - sh, sy}, {hx + sh, sy}, {px + w + 4, py + 18}, {px - w - 4, py + 18}}, kCloth);
      pixelart::FillRect(p, int(px) - int(w), int(py) - 3, 2 * int(w), 3, kExtra);
      break;
  }
  // The head.
  pixelart::FillEllipse(p, hx, hy, 7, 8, kSkin);
  switch (t) {
    case 0:  // a round helmet with a nose guard
      pixelart::FillEllipse(p, hx, hy - 3, 8.5f, 6.5f, kMetal);
      pixelart::FillRect(p, int(hx) - 9, int(hy) + 1, 18, 2, kMetalDark);
      pixelart::FillRect(p, int(hx) + 4, int(hy) + 1, 2, 5, kMetalDark);
      break;
    case 1:  // dark hair, a headband with its tails flying behind
      pixelart::FillEllipse(p, hx - 1, hy - 5, 8, 4, kHair);
      pixelart::FillRect(p, int(hx) - 7, int(hy) - 3, 14, 2, kExtra);
      Stroke(p, hx - 7, hy - 2, hx - 14, hy + 2, 2, kExtra);
      break;
    case 7:  // a closed helm with a white plume
      pixelart::FillEllipse(p, hx, hy - 1, 8.5f, 9, kMetal);
      pixelart::FillRect(p, int(hx) + 1, int(hy) - 1, 7, 2, kLine);
      Stroke(p, hx, hy - 9, hx - 10, hy - 4, 4, kHair);
      break;
    case 5:  // a crested cavalry helm with a neck guard, a moustache
      pixelart::FillEllipse(p, hx, hy - 3, 8, 6.5f, kMetal);
      pixelart::FillRect(p, int(hx) - 9, int(hy) - 1, 5, 8, kMetalDark);
      Stroke(p, hx - 6, hy - 10, hx + 5, hy - 11, 3, kGold);
      pixelart::FillRect(p, int(hx) + 1, int(hy) + 3, 6, 2, kHair);
      break;
    case 8:  // a leather cap with two horns, a black beard
      pixelart::FillEllipse(p, hx, hy - 4, 8, 5, kBoot);
      Stroke(p, hx - 6, hy - 6, hx - 10, hy - 14, 3, kBlade);
      Stroke(p, hx + 6, hy - 6, hx + 9, hy - 14, 3, kBlade);
      pixelart::FillEllipse(p, hx + 1, hy + 5, 6, 4, kHair);
      break;
    case 2:  // bald, a full beard
      pixelart::FillEllipse(p, hx + 1, hy + 5, 6, 4, kHair);
      break;
    case 3:  // a crest of hair from brow to nape
      Stroke(p, hx + 4, hy - 8, hx - 6, hy - 4, 4, kHair);
      break;
    case 4:  // a cap with a brim
      pixelart::FillEllipse(p, hx, hy - 4, 8, 4.5f, kMetal);
      pixelart::FillRect(p, int(hx), int(hy) - 3, 10, 2, kMetalDark);
      break;
    case 10:  // a hood that shades the face
      pixelart::FillEllipse(p, hx - 1, hy - 1, 9.5f, 9.5f, kExtra);
      pixelart::FillEllipse(p, hx + 2, hy + 1, 5, 6, kSkinShade);
      break;
    default:  // a white mask over the face, dark hair behind
      pixelart::FillEllipse(p, hx - 3, hy - 2, 6, 7, kHair);
      pixelart::FillEllipse(p, hx + 1, hy, 6.5f, 7.5f, kMetal);
      break;
  }
  pixelart::FillRect(p, int(hx) + 2, int(hy) - 1, 2, 2, kLine);
  // The weapon from the front hand.
  const float fx = s.hand_f[0], fy = s.hand_f[1];
  switch (t) {
    case 0: {  // a spear: a long haft through the hand, a blade at the tip
      const float bx = 2 * fx - s.tip[0], by = 2 * fy - s.tip[1];
      Stroke(p, bx, by, s.tip[0], s.tip[1], 2, kHair);
      pixelart::FillEllipse(p, s.tip[0], s.tip[1], 2.5f, 2.5f, kBlade);
      break;
    }
    case 1: {  // a short knife held point out
      const float dx = s.tip[0] - fx, dy = s.tip[1] - fy;
      Stroke(p, fx, fy, fx + dx / 4, fy + dy / 4, 2, kBlade);
      break;
    }
    case 7: {  // a greatsword: a long blade from a gold hilt
      const float dx = s.tip[0] - fx, dy = s.tip[1] - fy;
      Stroke(p, fx - dx / 8, fy - dy / 8, s.tip[0], s.tip[1], 3, kBlade);
      Stroke(p, fx - dy / 10, fy + dx / 10, fx + dy / 10, fy - dx / 10, 2, kGold);
      break;
    }
    case 5: {  // a curved sabre with a gold guard
      const float dx = s.tip[0] - fx, dy = s.tip[1] - fy;
      Stroke(p, fx, fy, fx + dx * 0.55f, fy + dy * 0.55f, 2, kBlade);
      Stroke(p, fx + dx * 0.55f, fy + dy * 0.55f, fx + dx * 0.7f + dy * 0.08f, fy + dy * 0.7f - dx * 0.08f, 2, kBlade);
      Stroke(p, fx - dy / 12, fy + dx / 12, fx + dy / 12, fy - dx / 12, 2, kGold);
      break;
    }
    case 8:  // a club thickening to its end
      Stroke(p, fx, fy, (fx + s.tip[0]) / 2, (fy + s.tip[1]) / 2, 3, kHair);
      Stroke(p, (fx + s.tip[0]) / 2, (fy + s.tip[1]) / 2, s.tip[0], s.tip[1], 6, kHair);
      break;
    case 3:  // a club, thick at its end
      Stroke(p, fx, fy, (fx + s.tip[0]) / 2, (fy + s.tip[1]) / 2, 3, kHair);
      pixelart::FillEllipse(p, (fx + s.tip[0]) / 2, (fy + s.tip[1]) / 2, 3.5f, 3.5f, kHair);
      break;
    case 4: {  // a short sword
      const float dx = s.tip[0] - fx, dy = s.tip[1] - fy;
      Stroke(p, fx, fy, fx + dx / 2, fy + dy / 2, 2, kBlade);
      Stroke(p, fx - 2, fy + 1, fx + 2, fy - 1, 2, kGold);
      break;
    }
    case 10:  // a stone in the hand
      pixelart::FillEllipse(p, fx + 2, fy - 2, 3, 3, kMetalDark);
      break;
    default: break;  // bare hands
  }
  Stroke(p, hx + 3, sy + 2, fx, fy, b.limb - 1, bare ? kSkin : kCloth);
  if (t == 2) pixelart::FillRect(p, int((hx + fx) / 2) - 2, int((sy + fy) / 2), 4, 3, kMetal);  // a bracer
  pixelart::FillEllipse(p, fx, fy, t == 2 ? 3.5f : 2.5f, t == 2 ? 3.5f : 2.5f, kSkin);
  pixelart::Outline(p, kLine);
  return p;
}

// Type t standing in a pose (every pose but lying) in build b.
Picture Upright(uint32_t t, const Build& b, uint32_t pose) { return Figure(t, b, PoseOf(pose)); }

// The captain in the saddle: seated, thighs forward over the mount's back,
// the reins in the back hand.
Pose SaddlePose(uint32_t pose) {
  const Pose seat = {{29, 62}, {31, 49}, {35, 61}, {35, 47}, {32, 38}, {36, 36}, {22, 14}, {21, 46}, {40, 4}};
  Pose s = seat;
  switch (pose) {
    case sp::kSaddleLean:
      s.head[0] = 27, s.head[1] = 17, s.hip[0] = 22, s.hand_f[0] = 40, s.hand_f[1] = 34, s.tip[0] = 47, s.tip[1] = 14;
      break;
    case sp::kSaddleStrike:
      s.head[0] = 26, s.hand_f[0] = 44, s.hand_f[1] = 30, s.tip[0] = 48, s.tip[1] = 54;
      break;
    case sp::kSaddleThrow:
      s.head[0] = 19, s.hand_f[0] = 12, s.hand_f[1] = 8, s.tip[0] = 4, s.tip[1] = 0;
      break;
    case sp::kSaddleHurt:
      s.head[0] = 14, s.head[1] = 18, s.hand_b[0] = 10, s.hand_b[1] = 24, s.hand_f[0] = 26, s.hand_f[1] = 22, s.tip[0] = 34,
      s.tip[1] = 6;
      break;
    default: break;
  }
  return s;
}

}  // namespace

FoeSkeleton FoeSkeletonOf(uint32_t pose) { return PoseOf(pose); }

void DrawEnemies(std::vector<Page>& pages) {
  for (const Drawn& d : kDrawn)
    for (uint32_t pose = 0; pose < sp::kFoePoses; ++pose)
      PutPicture(pages, sp::FoeTile(d.type, pose),
                 pose == sp::kFoeLie ? LaidDown(Upright(d.type, d.build, sp::kFoeStand)) : Upright(d.type, d.build, pose));
  for (uint32_t pose = 0; pose < sp::kFoePoses; ++pose)
    PutPicture(pages, sp::CaptainTile(pose),
               pose == sp::kFoeLie ? LaidDown(Upright(5, kCaptainBuild, sp::kFoeStand)) : Upright(5, kCaptainBuild, pose));
  for (uint32_t pose = 0; pose < sp::kSaddlePoses; ++pose)
    PutPicture(pages, sp::CaptainSaddleTile(pose), Figure(5, kCaptainBuild, SaddlePose(pose)));
}

}  // namespace birch_data
