// The helicopter's art and its rotor frames: the body in its three sizes
// (olive, seen from above, the tail boom up the screen), the two-bladed
// rotor turning a sixth of a turn a frame, and the figure's jump and
// landing pictures.
#include <cmath>
#include <cstdio>
#include <map>

#include "titles/kauri/data/helicopter_layout.h"
#include "tools/kauri_data/play_art.h"

namespace kauridata {

namespace {

using pixelart::Picture;
namespace heli = kauri_heli;

constexpr uint8_t kBlack = 1, kDarkGreen = 2, kGreen = 3, kLightGreen = 4, kDarkGrey = 7, kGrey = 8, kWhite = 14;
constexpr float kPi = 3.14159265f;
constexpr int kBank = 512;  // attribute 0x80 and 0x90: the third bank

// ---- The body ------------------------------------------------------------------------

// The body on a 64 x 96 canvas whose x 32 is the helicopter's x and whose
// top row is the pattern's row 0; `scale` 1 high in the air, smaller lower.
Picture Body(float scale, bool boom, int rows) {
  Picture p(64, 96);
  const float rx = 26.0f * scale, ry = 30.0f * scale;
  const float cx = 32.0f, cy = float(16 * rows) - ry - 6.0f;
  if (boom) {
    pixelart::FillRect(p, 28, 2, 8, int(cy - ry) + 4, kDarkGreen);
    pixelart::FillRect(p, 20, 4, 24, 4, kDarkGreen);
  }
  // Skids either side, the cabin between them.
  pixelart::FillRect(p, int(cx - rx - 3), int(cy - ry * 0.7f), 3, int(ry * 1.4f), kDarkGrey);
  pixelart::FillRect(p, int(cx + rx), int(cy - ry * 0.7f), 3, int(ry * 1.4f), kDarkGrey);
  pixelart::FillEllipse(p, cx, cy, rx, ry, kGreen);
  pixelart::FillEllipse(p, cx, cy + ry * 0.55f, rx * 0.7f, ry * 0.35f, kLightGreen);
  pixelart::FillEllipse(p, cx, cy + ry * 0.62f, rx * 0.45f, ry * 0.2f, kWhite);
  pixelart::FillEllipse(p, cx, cy - ry * 0.1f, rx * 0.25f, rx * 0.25f, kDarkGrey);
  pixelart::Outline(p, kBlack);
  return p;
}

// The left pattern's tiles cut from the canvas (the right one shows them
// mirrored).
void CutBody(std::map<int, Picture>& t, const uint8_t* pattern, const Picture& canvas) {
  for (int k = 0; k < pattern[0]; ++k) {
    const uint8_t o = pattern[2 + 2 * k], tile = pattern[3 + 2 * k];
    if (tile == heli::kBodyBlankTile) continue;
    const int dx = (o & 0xF0) >= 0x80 ? (o & 0xF0) - 256 : (o & 0xF0);
    const int rows = (o & 0x0F) >= 8 ? (o & 0x0F) - 16 : (o & 0x0F);
    Picture p(16, 16);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) p.Set(x, y, canvas.Get(32 + dx + x, -16 * rows + y));
    }
    t.emplace(kBank + tile, p);
  }
}

// ---- The rotor -----------------------------------------------------------------------

// The rotor's canvas: x -16 to 111 and y' -32 to 95 from the rotor's point
// (the helicopter's x, its y - 10), y' up the screen.
constexpr int kRotorLeft = -16, kRotorTop = 95, kRotorW = 128, kRotorH = 128;
// The hub, and each size's blade radii (foreshortened up the screen).
constexpr float kHubX = 44.0f, kHubY = 29.0f;
constexpr float kBladeX[3] = {36.0f, 30.0f, 24.0f}, kBladeY[3] = {16.0f, 13.0f, 10.0f};

Picture Rotor(int size, int frame) {
  Picture p(kRotorW, kRotorH);
  const float a = float(frame) * kPi / 6.0f;
  const float hx = kHubX - float(kRotorLeft), hy = float(kRotorTop) - kHubY;
  const float ex = kBladeX[size] * std::cos(a), ey = kBladeY[size] * std::sin(a);
  pixelart::Stroke(p, hx - ex, hy + ey, hx + ex, hy - ey, 2.6f, kGrey);
  pixelart::FillEllipse(p, hx, hy, 5.5f, 3.5f, kDarkGrey);
  return p;
}

// The tile at (x, y') of the rotor's canvas; true when it shows anything.
bool RotorTile(const Picture& canvas, int x, int y, Picture& out) {
  out = Picture(16, 16);
  bool any = false;
  for (int j = 0; j < 16; ++j) {
    for (int i = 0; i < 16; ++i) {
      const uint8_t c = canvas.Get(x - kRotorLeft + i, kRotorTop - (y + 15) + j);
      out.Set(i, j, c);
      any = any || c != pixelart::kClear;
    }
  }
  return any;
}

struct RotorSet {
  heli::RotorFrame frames[3][heli::kRotorFrames];
  std::map<int, Picture> tiles;
  std::string error;
};

// The codes the rotor takes in the third bank, after the first frame's.
std::vector<int> RotorPool() {
  std::vector<int> v;
  for (int c = 0xC0; c <= 0xDF; ++c) {
    if (c != 0xC4 && c != 0xC5 && (c < 0xCA || c > 0xCE)) v.push_back(c);
  }
  for (int c = 0x80; c <= 0xB7; ++c) v.push_back(c);
  return v;
}

bool Same(const Picture& a, const Picture& b) { return a.px == b.px; }

RotorSet MakeRotor() {
  RotorSet s;
  const std::vector<int> pool = RotorPool();
  size_t next = 0;
  std::vector<std::pair<int, Picture>> drawn;
  auto code_of = [&](const Picture& p) -> int {
    for (const auto& d : drawn) {
      if (Same(d.second, p)) return d.first;
    }
    if (next >= pool.size()) return -1;
    drawn.push_back({pool[next++], p});
    return drawn.back().first;
  };
  // The first frame's places are given: its tiles are cut there.
  {
    const Picture c = Rotor(0, 0);
    const heli::RotorFrame& f = heli::kRotorFirstFrame;
    int x = 0, y = 0, k = 0;
    for (const auto& r : f.rows) {
      if (r[0] == 0) break;
      x += int8_t(r[1]);
      y += int8_t(r[2]);
      for (int n = 0; n < r[0]; ++n, ++k) {
        Picture p;
        RotorTile(c, x + 16 * n, y, p);
        s.tiles.emplace(kBank + f.tiles[k][0], p);
        drawn.push_back({f.tiles[k][0], p});
      }
      x += 16 * r[0];
    }
    s.frames[0][0] = f;
  }
  for (int size = 0; size < 3; ++size) {
    for (int frame = 0; frame < heli::kRotorFrames; ++frame) {
      if (size == 0 && frame == 0) continue;
      const Picture c = Rotor(size, frame);
      heli::RotorFrame f{};
      int rows = 0, entries = 0, x = 0, y = 0;
      // Grid rows from the top down; in each the span of tiles that show.
      for (int gy = 80; gy >= -32; gy -= 16) {
        int lo = 1000, hi = -1000;
        Picture p;
        for (int gx = kRotorLeft; gx < kRotorLeft + kRotorW; gx += 16) {
          if (RotorTile(c, gx, gy, p)) lo = std::min(lo, gx), hi = std::max(hi, gx);
        }
        if (lo > hi) continue;
        const int n = (hi - lo) / 16 + 1;
        if (rows == heli::kRotorRows || entries + n > heli::kRotorEntries) {
          s.error = "rotor frame " + std::to_string(size) + "." + std::to_string(frame) + " needs more than " +
                    std::to_string(heli::kRotorEntries) + " entries in " + std::to_string(heli::kRotorRows) + " rows";
          return s;
        }
        f.rows[rows][0] = uint8_t(n);
        f.rows[rows][1] = uint8_t(lo - x);
        f.rows[rows][2] = uint8_t(gy - y);
        ++rows;
        for (int gx = lo; gx <= hi; gx += 16) {
          int code = heli::kBodyBlankTile;
          if (RotorTile(c, gx, gy, p)) code = code_of(p);
          if (code < 0) {
            s.error = "the rotor's tiles need more codes than its " + std::to_string(pool.size());
            return s;
          }
          f.tiles[entries][0] = uint8_t(code);
          f.tiles[entries][1] = 0x80;
          ++entries;
        }
        x = lo + 16 * n;
        y = gy;
      }
      s.frames[size][frame] = f;
    }
  }
  for (const auto& d : drawn) s.tiles.emplace(kBank + d.first, d.second);
  return s;
}

const RotorSet& TheRotor() {
  static const RotorSet s = MakeRotor();
  return s;
}

// ---- The figure ----------------------------------------------------------------------

// The figure facing down the screen: its upper half jumping (arms out) and
// landing (crouched).
Picture Upper(int pose) {
  Picture p = PlayerFigure(270.0f, pose == 0 ? 1 : 2);
  if (pose == 0) {
    pixelart::Stroke(p, 9.0f, 12.0f, 4.0f, 6.0f, 2.0f, kGreen);
    pixelart::Stroke(p, 23.0f, 12.0f, 28.0f, 6.0f, 2.0f, kGreen);
  }
  return p;
}

}  // namespace

void AddHelicopterArt(std::map<int, Picture>& tiles) {
  const float scales[3] = {1.0f, 0.85f, 0.7f};
  for (int k = 0; k < 3; ++k) CutBody(tiles, heli::kBodyPictures[k], Body(scales[k], k < 2, 6 - k));
  for (const auto& t : TheRotor().tiles) tiles.emplace(t.first, t.second);
  // The jump's upper halves (first bank) over the codes of the walk below.
  tiles.emplace(0xC5, FigureTile(Upper(0), 0, 0));
  tiles.emplace(0xC4, FigureTile(Upper(1), 0, 0));
  // The landing (second bank): a crouch, knees bent.
  Picture crouch = PlayerFigure(270.0f, 0);
  tiles.emplace(256 + 0x47, FigureTile(crouch, 0, 0));
  tiles.emplace(256 + 0x46, FigureTile(PlayerFigure(270.0f, 1), 0, 0));
  Picture low(32, 32);
  pixelart::Blit(low, crouch, 0, -6);
  tiles.emplace(256 + 0x4F, FigureTile(low, 0, 1));
}

std::string RotorFramesInc(std::string& error) {
  const RotorSet& s = TheRotor();
  error = s.error;
  if (!error.empty()) return "";
  std::string out = "const kauri_heli::RotorFrame kRotorFrameTable[3][kauri_heli::kRotorFrames] = {\n";
  char text[32];
  for (const auto& size : s.frames) {
    out += "    {\n";
    for (const auto& f : size) {
      out += "        {{";
      for (int r = 0; r < heli::kRotorRows; ++r) {
        std::snprintf(text, sizeof text, "%s{%d, %d, %d}", r ? ", " : "", f.rows[r][0], f.rows[r][1], f.rows[r][2]);
        out += text;
      }
      out += "}, {";
      for (int k = 0; k < heli::kRotorEntries; ++k) {
        std::snprintf(text, sizeof text, "%s{%d, %d}", k ? ", " : "", f.tiles[k][0], f.tiles[k][1]);
        out += text;
      }
      out += "}},\n";
    }
    out += "    },\n";
  }
  out += "};\n";
  return out;
}

}  // namespace kauridata
