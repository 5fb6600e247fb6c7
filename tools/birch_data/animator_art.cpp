// The background animators' frames (placeholder art of ours,
// titles/birch/data/animator_art.h): windmills turning, waterfalls and a
// river running, a waterwheel, flags and banners waving, a burning roof and
// a storm's lightning, each drawn over the scenery it stands in and cut into
// the scroll layers' tiles; and their palette frames, made from the colours
// of the stage and round where each animator runs: the smoke's glow, the
// flames' flicker, the fort's torches, the sky's shimmer and the lightning.
#include <algorithm>
#include <cmath>

#include "titles/birch/data/animator_art.h"
#include "tools/birch_data/birch_data.h"

namespace birch_data {

namespace {

namespace aa = birch::anim_art;
using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Picture;
using pixelart::Rgb;
using pixelart::Stroke;

// The scenery palettes' colour indices (scenery.cpp).
enum : uint8_t { kDark = 0, kNight = 1, kSky = 2, kHaze = 3, kWhite = 4, kBark = 5, kStone = 6, kForest = 7,
                 kGrass = 8, kLeaf = 9, kEarth = 10, kWood = 11, kStraw = 12, kFlame = 13, kEmber = 14 };

constexpr float kPi = 3.14159265f;

// What lies behind a shape: the scene's picture at its place (a stage's
// 512 pixels repeat, of which the first 384 are drawn), full cells of the
// layer.
Picture Behind(const Picture& scene, const aa::ShapeArt& s) {
  const int side = s.layer == 2 ? 16 : 32;
  Picture p(s.columns * side, s.rows * side);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const int at = (s.x + x) % 512;
      const uint8_t c = at < 384 ? scene.Get(at, s.y + y) : pixelart::kClear;
      // The far layer has nothing behind it; the field's layer lets the
      // far one show through.
      p.Set(x, y, c == pixelart::kClear && s.layer == 3 ? uint8_t(kSky) : c);
    }
  return p;
}

// Sails round a hub, turned by `turn` (a quarter turn is one cycle).
void Sails(Picture& p, float cx, float cy, float length, float turn) {
  for (int i = 0; i < 4; ++i) {
    const float a = turn + float(i) * kPi / 2;
    const float x1 = cx + length * std::cos(a), y1 = cy + length * std::sin(a);
    Stroke(p, cx, cy, x1, y1, 1.5f, kWood);
    const float bx = cx + length * 0.55f * std::cos(a + 0.35f), by = cy + length * 0.55f * std::sin(a + 0.35f);
    FillPolygon(p, {{cx + 3 * std::cos(a), cy + 3 * std::sin(a)}, {x1, y1}, {bx, by}}, kWhite);
  }
  FillEllipse(p, cx, cy, 2.5f, 2.5f, kDark);
}

void Mill(Picture& p, float cx, float base, float height, float sail, int frame) {
  FillPolygon(p, {{cx - height * 0.22f, base}, {cx - height * 0.14f, base - height}, {cx + height * 0.14f, base - height},
                  {cx + height * 0.22f, base}},
              kStone);
  FillPolygon(p, {{cx - height * 0.2f, base - height}, {cx, base - height * 1.25f}, {cx + height * 0.2f, base - height}},
              kBark);
  FillRect(p, int(cx) - 2, int(base) - 8, 4, 8, kDark);
  Sails(p, cx, base - height, sail, float(frame) * kPi / 6);
}

// A cloth waving from a pole's top: three phases of a wave along it.
void Cloth(Picture& p, int x, int y, int w, int h, int frame, uint8_t colour) {
  for (int i = 0; i < w; ++i) {
    const int dy = int(std::lround(2.0 * std::sin(float(i) * 0.35f - float(frame) * 2.1f)));
    FillRect(p, x + i, y + dy, 1, h - (i * h) / (3 * std::max(1, w)), colour);
  }
}

// Water running down or along: stripes moved by `shift`.
void Stripes(Picture& p, int x, int y, int w, int h, int shift, bool down) {
  FillRect(p, x, y, w, h, kSky);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int phase = down ? (j - shift + 2 * (i % 3)) : (i - shift + 3 * (j % 4));
      if (((phase % 12) + 12) % 12 < 2) p.Set(x + i, y + j, kWhite);
      else if (((phase % 12) + 12) % 12 < 4) p.Set(x + i, y + j, kHaze);
    }
}

Picture DrawShape(aa::Shape shape, int frame, const Picture& scene) {
  const aa::ShapeArt& s = aa::kShapeArt[shape];
  Picture p = Behind(scene, s);
  switch (shape) {
    case aa::kWindmill: Mill(p, 64, 62, 34, 26, frame); break;
    case aa::kMillSmall: Mill(p, 32, 31, 16, 12, frame); break;
    case aa::kPennant:
      FillRect(p, 6, 4, 2, 28, kBark);
      Cloth(p, 8, 5, 18, 8, frame, kEmber);
      break;
    case aa::kFalls:
      FillRect(p, 0, 0, 128, 64, kStone);
      Stripes(p, 44, 0, 40, 56, frame * 3, true);
      FillEllipse(p, 64, 58, 30, 6, kWhite);
      break;
    case aa::kRiver:
    case aa::kRiverLong: Stripes(p, 0, 8, p.w, 20, frame * 3, false); break;
    case aa::kWaterwheel: {
      FillRect(p, 0, 50, 96, 14, kSky);
      Stripes(p, 0, 52, 96, 12, frame * 3, false);
      FillEllipse(p, 48, 32, 28, 28, kWood);
      FillEllipse(p, 48, 32, 22, 22, kDark);
      for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4 + float(frame) * kPi / 16;
        Stroke(p, 48, 32, 48 + 26 * std::cos(a), 32 + 26 * std::sin(a), 2, kWood);
        FillRect(p, int(48 + 26 * std::cos(a)) - 2, int(32 + 26 * std::sin(a)) - 2, 5, 5, kBark);
      }
      FillEllipse(p, 48, 32, 4, 4, kStone);
      break;
    }
    case aa::kFlag:
      FillRect(p, 10, 4, 3, 60, kBark);
      Cloth(p, 13, 6, 40, 24, frame, kEmber);
      Cloth(p, 13, 14, 40, 6, frame, kStraw);
      break;
    case aa::kRoofFire: {
      const int heights[6] = {18, 24, 28, 22, 26, 20};
      const int h = heights[frame % 6];
      for (int i = 0; i < 3; ++i) {
        const float cx = float(6 + 10 * i), top = float(32 - h + (i == 1 ? 0 : 6 + (frame + i) % 3 * 2));
        FillPolygon(p, {{cx - 6, 32}, {cx + float((frame + i) % 3 - 1) * 2, top}, {cx + 6, 32}}, kEmber);
        FillPolygon(p, {{cx - 3, 32}, {cx, top + 8}, {cx + 3, 32}}, kFlame);
        FillPolygon(p, {{cx - 1, 32}, {cx, top + 16}, {cx + 1, 32}}, kStraw);
      }
      break;
    }
    case aa::kBannerRed:
    case aa::kBannerGold:
    case aa::kBannerBlue: {
      // Two banners on a rope between two poles.
      const uint8_t colour = shape == aa::kBannerRed ? kEmber : shape == aa::kBannerGold ? kStraw : kSky;
      FillRect(p, 1, 0, 3, 32, kBark);
      FillRect(p, 76, 0, 3, 32, kBark);
      FillRect(p, 0, 1, 80, 2, kWood);
      for (int b = 0; b < 2; ++b) {
        const int x = 12 + 40 * b;
        for (int j = 0; j < 26; ++j) {
          const int dx = int(std::lround(2.0 * std::sin(float(j) * 0.3f + float(frame + b) * 2.1f)));
          FillRect(p, x + dx, 3 + j, 16 - (j > 20 ? (j - 20) * 2 : 0), 1, colour);
        }
        FillEllipse(p, float(x + 8), 12, 3, 3, kWhite);
      }
      break;
    }
    default: {
      // A strike: a bolt grows down from the clouds, flashes and fades.
      const int strike = int(shape - aa::kStorm0);
      const int frames = s.frames;
      const int reach = std::min(frame + 1, frames - 2) * 128 / std::max(1, frames - 2);
      const bool fading = frame >= frames - 2;
      const float x0 = float(60 + 100 * strike);
      float x = x0;
      for (int y = 0; y < reach; y += 8) {
        const float nx = x + float(int(pixelart::Hash(uint32_t(y), uint32_t(strike)) % 17) - 8);
        Stroke(p, x, float(y), nx, float(y + 8), fading ? 1.f : 2.5f, fading ? kHaze : kWhite);
        x = nx;
      }
      FillEllipse(p, x0, 6, 40, 8, fading ? kStone : kHaze);
      break;
    }
  }
  return p;
}

// ---- Palette frames ----------------------------------------------------------------------

using Colours16 = std::array<uint16_t, 16>;

Colours16 StageColours(const ProgramData& program, int bank, const aa::PaletteArt& a) {
  const StageRound& r = program.stages[a.stage][a.round];
  const PalettePage& page = bank == 2 ? program.scroll2_palettes[size_t(r.scroll2_palette)]
                                      : program.scroll3_palettes[size_t(r.scroll3_palette)];
  Colours16 c{};
  std::copy_n(page.begin(), 16, c.begin());
  return c;
}

// Some entries moved t / n of the way to a colour (brightness kept).
Colours16 Toward(Colours16 c, std::initializer_list<uint8_t> entries, uint16_t to, int t, int n) {
  for (uint8_t e : entries) c[e] = uint16_t(0xF000 | pixelart::Mix(uint16_t(c[e] & 0xFFF), to, t, n));
  return c;
}

Colours16 PaletteFrame(aa::PaletteSet set, const Colours16& base, int palette, int frame) {
  switch (set) {
    case aa::kGlow0: return Toward(base, {kSky, kHaze, kStone}, Rgb(15, 7, 1), frame, 5);
    case aa::kGlow1: return Toward(base, {kSky, kHaze, kStone}, Rgb(15, 3, 1), frame + 1, 5);
    case aa::kGlow2: return Toward(base, {kSky, kHaze, kStone}, Rgb(15, 12, 3), frame, 5);
    case aa::kStormSky:
      // The sky darkens step by step and a far flash lights it.
      if (frame == 5) return Toward(base, {kNight, kSky, kHaze}, Rgb(13, 13, 15), 1, 2);
      return Toward(base, {kNight, kSky, kHaze}, Rgb(5, 2, 9), frame, 6);
    case aa::kFlames0:
    case aa::kFlames1:
    case aa::kFlames2: {
      // The fire's three colours take each other's places, and a bright
      // frame lights them up.
      Colours16 c = base;
      const uint16_t fire[3] = {base[kStraw], base[kFlame], base[kEmber]};
      const int turn = (frame + int(set - aa::kFlames0)) % 3;
      c[kStraw] = fire[turn];
      c[kFlame] = fire[(turn + 1) % 3];
      c[kEmber] = fire[(turn + 2) % 3];
      if (frame == 3) c = Toward(c, {kStraw, kFlame}, Rgb(15, 15, 12), 1, 2);
      return c;
    }
    case aa::kTorches: return Toward(base, {kDark, kBark, kStone}, Rgb(15, 8, 2), frame, 5);
    case aa::kShimmer: return Toward(base, {kNight, kSky, kHaze}, Rgb(15, 15, 15), (palette + frame) % 4, 6);
    case aa::kLightning: {
      const int t[4] = {0, 1, 3, 5};
      return palette == 0 ? Toward(base, {kNight, kSky, kHaze}, Rgb(14, 14, 15), t[frame], 5)
                          : Toward(base, {kStone, kWhite, kForest}, Rgb(14, 14, 15), t[frame], 8);
    }
    default:  // the storm's flash, then the fort's own colours
      return frame == 0 ? Toward(base, {kDark, kNight, kSky, kHaze, kBark, kStone, kForest, kGrass, kEarth, kWood},
                                 Rgb(15, 15, 15), 1, 2)
                        : base;
  }
}

}  // namespace

bool DrawAnimatorArt(ProgramData& program, void* front, void* back, TileCoder code,
                     const std::vector<Picture>& fronts, const std::vector<Picture>& backs, std::string& error) {
  program.animator_tiles.clear();
  for (uint32_t n = 0; n < aa::kShapes; ++n) {
    const aa::Shape shape = aa::Shape(n);
    const aa::ShapeArt& s = aa::kShapeArt[n];
    const bool scroll2 = s.layer == 2;
    const std::vector<Picture>& scenes = scroll2 ? fronts : backs;
    const Picture& scene = scenes[s.scene];
    const int side = scroll2 ? 16 : 32;
    for (int f = 0; f < s.frames; ++f) {
      const Picture p = DrawShape(shape, f, scene);
      for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
          // Each cell coded from a picture of its own: the layers code only
          // a scene's first 384 columns.
          Picture one(side, side);
          for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) one.Set(x, y, p.Get(c * side + x, r * side + y));
          uint16_t cell = 0;
          if (!code(scroll2 ? front : back, one, 0, 0, cell, error)) return false;
          program.animator_tiles.push_back(cell);
        }
    }
  }
  if (program.animator_tiles.size() != aa::kAnimatorTileCodes) {
    error = "the animators' tiles do not fill their table";
    return false;
  }
  program.animator_palettes.clear();
  for (uint32_t n = 0; n < aa::kPaletteSets; ++n) {
    const aa::PaletteArt& a = aa::kPaletteArt[n];
    const aa::PaletteSet set = aa::PaletteSet(n);
    const bool bank2 = set >= aa::kFlames0 && set <= aa::kTorches;
    const Colours16 base = StageColours(program, set == aa::kStormFlash || bank2 ? 2 : 3, a);
    for (int pal = 0; pal < a.palettes; ++pal)
      for (int f = 0; f < a.frames; ++f) {
        const Colours16 c = PaletteFrame(set, base, pal, f);
        program.animator_palettes.insert(program.animator_palettes.end(), c.begin(), c.end());
      }
  }
  return true;
}

}  // namespace birch_data
