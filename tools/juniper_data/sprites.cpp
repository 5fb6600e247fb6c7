// JUNIPER's sprite pictures, each at the code the game's tables (or ours,
// sprite_codes.h) name it by: the ship and its explosion, the shots, the
// enemies of every kind (turned to their headings), the explosions, the
// items and the values, the bullets, the group's kinds, the orbiters and
// the large enemies, which are 32 x 32 figures cut into the four codes of
// their two sprites (the second sprite's two codes above, the first's
// below). Index 0 outlines; higher indices are brighter shades of the
// sprite's colour.
#include <cmath>
#include <string>

#include "tools/juniper_data/juniper_data.h"
#include "tools/juniper_data/sprite_codes.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace juniper_data {

namespace {

using pixelart::Picture;
using Point = std::pair<float, float>;

constexpr float kPi = 3.14159265f;

// A heading a of the picture: forward along (cos a, -sin a) on the upright
// screen, `side` to the right of it.
struct Frame {
  float cx, cy, a;
  Point At(float forward, float side) const {
    const float c = std::cos(a), s = std::sin(a);
    return {cx + forward * c + side * s, cy - forward * s + side * c};
  }
};

void Triangle(Picture& p, const Frame& f, Point a, Point b, Point c, uint8_t colour) {
  pixelart::FillPolygon(p, {f.At(a.first, a.second), f.At(b.first, b.second), f.At(c.first, c.second)}, colour);
}

void Quad(Picture& p, const Frame& f, Point a, Point b, Point c, Point d, uint8_t colour) {
  pixelart::FillPolygon(p, {f.At(a.first, a.second), f.At(b.first, b.second), f.At(c.first, c.second),
                            f.At(d.first, d.second)},
                        colour);
}

void Dot(Picture& p, const Frame& f, float forward, float side, float r, uint8_t colour) {
  const Point c = f.At(forward, side);
  pixelart::FillEllipse(p, c.first, c.second, r, r, colour);
}

// Text in the 3 x 5 digits, centred on (cx, y).
void Digits(Picture& p, const std::string& text, int cx, int y, uint8_t colour) {
  const int width = int(text.size()) * 4 - 1;
  int x = cx - width / 2;
  for (char ch : text) {
    for (int r = 0; r < 5; ++r) {
      const uint8_t row = pixelart::HexRow3x5(ch - '0', r);
      for (int k = 0; k < 3; ++k) {
        if (row & (4 >> k)) p.Set(x + k, y + r, colour);
      }
    }
    x += 4;
  }
}

void Letter(Picture& p, int ch, int x, int y, uint8_t colour) {
  for (int r = 0; r < 7; ++r) {
    const uint8_t row = pixelart::GlyphRow5x7(ch, r);
    for (int k = 0; k < 5; ++k) {
      if (row & (0x10 >> k)) p.Set(x + k, y + r, colour);
    }
  }
}

// ---- The enemies of the slots, by kind ----

// Kind 0: a saucer whose lights turn through eight frames.
void Saucer(Picture& p, int frame) {
  pixelart::FillEllipse(p, 8, 9, 7, 4, 5);
  pixelart::FillEllipse(p, 8, 7, 3.5f, 3, 9);
  for (int k = 0; k < 3; ++k) {
    const float a = (frame + k * 8.0f / 3) * kPi / 4;
    pixelart::FillEllipse(p, 8 + 5.5f * std::cos(a), 9.5f + 2 * std::sin(a), 1, 1, 13);
  }
}

// Kinds 1-4 at heading a: a dart, a swept fighter, a delta, a gunship.
void Heading(Picture& p, int kind, float a) {
  const Frame f{7.5f, 7.5f, a};
  switch (kind) {
    case 1:
      Triangle(p, f, {7, 0}, {-5, -3}, {-5, 3}, 6);
      Dot(p, f, 1, 0, 1.2f, 12);
      break;
    case 2:
      Quad(p, f, {7, -1}, {7, 1}, {-6, 1.5f}, {-6, -1.5f}, 10);
      Quad(p, f, {2, -1}, {-5, -7}, {-6, -5}, {-2, -1}, 4);
      Quad(p, f, {2, 1}, {-5, 7}, {-6, 5}, {-2, 1}, 4);
      break;
    case 3:
      Triangle(p, f, {7, 0}, {-6, -7}, {-6, 7}, 7);
      Dot(p, f, -2, 0, 2.5f, 12);
      break;
    default:
      Quad(p, f, {6, -2.5f}, {6, 2.5f}, {-6, 2.5f}, {-6, -2.5f}, 5);
      Quad(p, f, {3, -7}, {3, -4}, {-5, -4}, {-5, -7}, 8);
      Quad(p, f, {3, 4}, {3, 7}, {-5, 7}, {-5, 4}, 8);
      Dot(p, f, 4, 0, 1.2f, 13);
      break;
  }
}

// Kinds 5-8, the formations' members, at quarter q: a wasp, a beetle, a
// kite and a cross.
void Member(Picture& p, int kind, int q) {
  const Frame f{7.5f, 7.5f, float(q) * kPi / 2};
  switch (kind) {
    case 5:
      Dot(p, f, 0, 0, 4, 9);
      Triangle(p, f, {2, -2}, {-3, -7}, {-4, -2}, 6);
      Triangle(p, f, {2, 2}, {-3, 7}, {-4, 2}, 6);
      Dot(p, f, 3, 0, 1.5f, 13);
      break;
    case 6:
      pixelart::FillEllipse(p, 7.5f, 7.5f, 6, 6, 5);
      Quad(p, f, {6, -1}, {6, 1}, {-6, 1}, {-6, -1}, 11);
      Dot(p, f, 4, 0, 1.5f, 13);
      break;
    case 7:
      Quad(p, f, {7, 0}, {0, -6}, {-6, 0}, {0, 6}, 7);
      Quad(p, f, {4, 0}, {0, -3}, {-3, 0}, {0, 3}, 12);
      break;
    default:
      Quad(p, f, {7, -2}, {7, 2}, {-7, 2}, {-7, -2}, 6);
      Quad(p, f, {2, -7}, {2, 7}, {-2, 7}, {-2, -7}, 6);
      Dot(p, f, 0, 0, 2, 13);
      break;
  }
}

// The ground objects (the formations' kind 9, group kind 7, the bonus
// carrier): a dome whose light swells over five frames.
void Ground(Picture& p, int frame) {
  pixelart::FillEllipse(p, 7.5f, 8, 7, 6, 4);
  pixelart::FillEllipse(p, 7.5f, 8, 4.5f, 4, 7);
  pixelart::FillEllipse(p, 7.5f, 8, 1 + float(frame) * 0.7f, 1 + float(frame) * 0.6f, 13);
}

// ---- The four-slot group ----

// Kind 0 flying (its four wing beats), then turning into its last form.
void Swooper(Picture& p, int beat) {
  const float span = 3 + float(beat % 4);
  pixelart::FillPolygon(p, {{7.5f, 2}, {7.5f - span - 3, 9}, {7.5f, 13}, {7.5f + span + 3, 9}}, 6);
  pixelart::FillEllipse(p, 7.5f, 8, 2, 4, 11);
}
void Turning(Picture& p, int step) {
  pixelart::FillEllipse(p, 7.5f, 8, 6 - float(step), 3 + float(step), 6);
  pixelart::FillRect(p, 6, 3 + step, 4, 10 - 2 * step, 12);
}
// Kind 1: a bird whose wings flap.
void Diver(Picture& p, int frame) {
  const float lift = float(frame) * 2 - 3;
  pixelart::FillPolygon(p, {{7.5f, 6}, {0, 6 - lift}, {7.5f, 11}}, 8);
  pixelart::FillPolygon(p, {{7.5f, 6}, {15, 6 - lift}, {7.5f, 11}}, 8);
  pixelart::FillEllipse(p, 7.5f, 9, 2, 4, 12);
}
// Kind 2: a slider, a bar that rolls.
void Slider(Picture& p, int frame) {
  pixelart::FillEllipse(p, 7.5f, 7.5f, 7, 3, 5);
  pixelart::FillRect(p, 2 + 2 * frame, 5, 3, 5, 12);
}
// The orbiters: an orb that spins through seven frames.
void Orb(Picture& p, int frame) {
  pixelart::FillEllipse(p, 7.5f, 7.5f, 6, 6, 6);
  const float a = float(frame) * 2 * kPi / 7;
  pixelart::FillEllipse(p, 7.5f + 3.5f * std::cos(a), 7.5f - 3.5f * std::sin(a), 2, 2, 13);
  pixelart::FillEllipse(p, 7.5f - 3.5f * std::cos(a), 7.5f + 3.5f * std::sin(a), 1.5f, 1.5f, 10);
}

// ---- Explosions, items, values, bullets ----

void Burst(Picture& p, int step, int steps) {
  const float grow = float(step + 1) / float(steps);
  const float r = 2 + 5.5f * grow;
  pixelart::FillEllipse(p, 7.5f, 7.5f, r, r, uint8_t(step < steps / 2 ? 11 : 8));
  if (step < steps - 2) pixelart::FillEllipse(p, 7.5f, 7.5f, r * 0.55f, r * 0.55f, 13);
  for (int k = 0; k < 6; ++k) {
    const float a = float(k) * kPi / 3 + float(step);
    p.Set(int(7.5f + (r + 1) * std::cos(a)), int(7.5f + (r + 1) * std::sin(a)), 12);
  }
}

// Item types 1-3 are tokens with a letter, type 4 a gem, type 0 a bomb.
void Token(Picture& p, int ch) {
  pixelart::FillEllipse(p, 7.5f, 7.5f, 7, 7, 6);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 5.5f, 5.5f, 10);
  Letter(p, ch, 5, 4, 0);
}
void Gem(Picture& p) {
  pixelart::FillPolygon(p, {{7.5f, 1}, {14, 6}, {7.5f, 15}, {1, 6}}, 9);
  pixelart::FillPolygon(p, {{7.5f, 3}, {11, 6}, {7.5f, 11}, {4, 6}}, 13);
}
void BombItem(Picture& p) {
  pixelart::FillEllipse(p, 7.5f, 9, 5.5f, 5.5f, 3);
  pixelart::FillRect(p, 6, 1, 3, 4, 9);
  pixelart::FillEllipse(p, 6, 7.5f, 1.5f, 1.5f, 12);
}

void Value(Picture& p, const std::string& text) {
  pixelart::FillRect(p, 0, 4, 16, 8, 1);
  Digits(p, text, 8, 5, 13);
}

// ---- The large enemies: 32 x 32 figures ----

// Kind 0: a bomber (its top, the nose, in two frames of its lights).
void Bomber(Picture& p, int frame) {
  pixelart::FillPolygon(p, {{16, 1}, {22, 12}, {22, 28}, {10, 28}, {10, 12}}, 5);
  pixelart::FillPolygon(p, {{16, 14}, {31, 22}, {31, 26}, {16, 24}, {1, 26}, {1, 22}}, 7);
  pixelart::FillEllipse(p, 16, 8, 3, 4, frame ? 13 : 10);
  pixelart::FillRect(p, 5, 22, 3, 3, uint8_t(frame ? 10 : 13));
  pixelart::FillRect(p, 24, 22, 3, 3, uint8_t(frame ? 10 : 13));
}
// Kind 1: a gunship with two turrets that swing.
void Gunship(Picture& p, int frame) {
  pixelart::FillRect(p, 4, 4, 24, 24, 4);
  pixelart::FillRect(p, 8, 8, 16, 16, 8);
  const int swing = frame ? 3 : -3;
  pixelart::Stroke(p, 10, 12, float(10 + swing), 3, 2, 12);
  pixelart::Stroke(p, 22, 12, float(22 + swing), 3, 2, 12);
  pixelart::FillEllipse(p, 16, 20, 3, 3, 13);
}
// Kind 2: a ring ship whose core pulses over three frames.
void RingShip(Picture& p, int frame) {
  pixelart::FillEllipse(p, 16, 16, 15, 15, 6);
  pixelart::FillEllipse(p, 16, 16, 10, 10, 2);
  pixelart::FillEllipse(p, 16, 16, 4 + 2 * float(frame), 4 + 2 * float(frame), 12);
  for (int k = 0; k < 8; ++k) {
    const float a = float(k) * kPi / 4 + float(frame) * kPi / 12;
    pixelart::FillEllipse(p, 16 + 12.5f * std::cos(a), 16 + 12.5f * std::sin(a), 1.5f, 1.5f, 11);
  }
}
// Kinds 3 and 4, the boss: a fortress with claws that open over three
// frames (its two forms differ in colour).
void Fortress(Picture& p, int frame) {
  pixelart::FillPolygon(p, {{16, 0}, {29, 8}, {29, 24}, {16, 31}, {3, 24}, {3, 8}}, 4);
  pixelart::FillPolygon(p, {{16, 5}, {24, 10}, {24, 22}, {16, 26}, {8, 22}, {8, 10}}, 9);
  pixelart::FillEllipse(p, 16, 16, 4, 4, 13);
  const float open = float(frame) * 2;
  pixelart::FillPolygon(p, {{3, 20}, {0, float(31 - open)}, {7, 27}}, 11);
  pixelart::FillPolygon(p, {{29, 20}, {31, float(31 - open)}, {25, 27}}, 11);
}
// The large explosion's six steps.
void BigBurst(Picture& p, int step) {
  const float r = 6 + 1.8f * float(step);
  pixelart::FillEllipse(p, 16, 16, r, r, uint8_t(step < 4 ? 11 : 7));
  if (step < 5) pixelart::FillEllipse(p, 16, 16, r * 0.6f, r * 0.6f, 13);
  for (int k = 0; k < 10; ++k) {
    const float a = float(k) * kPi / 5 + float(step) * 0.4f;
    pixelart::FillEllipse(p, 16 + (r + 2) * std::cos(a), 16 + (r + 2) * std::sin(a), 1.2f, 1.2f, 12);
  }
}
// A wide value (the boss's points).
void WideValue(Picture& p, const std::string& text) {
  pixelart::FillRect(p, 2, 12, 28, 8, 1);
  Digits(p, text, 16, 13, 13);
}

// A 32 x 32 figure of two sprites: the second sprite's codes (second,
// second + 1) above, the first sprite's (first, first + 1) below.
struct Figure {
  int second, first;
  void (*draw)(Picture&, int);
  int frame;
};

// The figure `code` is a quarter of, and which quarter (0-3: top left, top
// right, bottom left, bottom right); false when it is none.
bool QuarterOf(int code, Figure& figure, int& quarter) {
  static void (*const kWide)(Picture&, int) = [](Picture& p, int which) { WideValue(p, which ? "50000" : "10000"); };
  static const Figure kFigures[] = {
      {0xC0, 0xC8, Bomber, 0},   {0xD0, 0xC8, Bomber, 1},   {0xC2, 0xCA, Gunship, 0}, {0xD2, 0xDA, Gunship, 1},
      {0xE0, 0xE8, RingShip, 0}, {0xE2, 0xEA, RingShip, 1}, {0xE4, 0xEC, RingShip, 2}, {0xE6, 0xEE, Fortress, 0},
      {0xF2, 0xFA, Fortress, 1}, {0xF0, 0xF8, Fortress, 2}, {0xA4, 0xAC, BigBurst, 0}, {0xA6, 0xAE, BigBurst, 1},
      {0xB0, 0xB8, BigBurst, 2}, {0xB2, 0xBA, BigBurst, 3}, {0xB4, 0xBC, BigBurst, 4}, {0xB6, 0xBE, BigBurst, 5},
  };
  for (const Figure& f : kFigures) {
    for (int q = 0; q < 4; ++q) {
      const int at = (q < 2 ? f.second : f.first) + (q & 1);
      if (at == code) {
        figure = f;
        quarter = q;
        return true;
      }
    }
  }
  // The wide values: the top halves alone, over codes 0x2E-0x2F and
  // 0xC6-0xC7 (their first sprite is hidden).
  if (code == 0x2E || code == 0x2F || code == 0xC6 || code == 0xC7) {
    figure = {code & ~1, -1, kWide, code >= 0xC6 ? 1 : 0};
    quarter = code & 1;
    return true;
  }
  return false;
}

void Quarter(Picture& tile, const Figure& figure, int quarter) {
  Picture whole(32, 32);
  figure.draw(whole, figure.frame);
  pixelart::Outline(whole, 0);
  const int x0 = (quarter & 1) * 16, y0 = figure.first < 0 ? 8 : (quarter / 2) * 16;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) tile.Set(x, y, whole.Get(x0 + x, y0 + y));
  }
}

// The values' pictures 0x30-0x3E: the points they show.
const char* ValueText(int code) {
  static const char* const kTexts[15] = {"100",  "200",  "400",  "600",  "800",  "500",  "1000", "1500",
                                         "2000", "2500", "3000", "3500", "4000", "4500", "5000"};
  return kTexts[code - 0x30];
}

// Our enemy kinds' codes: which kind and which frame or heading.
bool OurKind(int code, int& kind, int& index) {
  if (code >= jcodes::kKind0 && code < jcodes::kKind0 + 8) {
    kind = 0, index = code - jcodes::kKind0;
    return true;
  }
  for (int k = 0; k < 4; ++k) {
    if (code >= jcodes::kDirections[k] && code < jcodes::kDirections[k] + 16) {
      kind = k + 1, index = code - jcodes::kDirections[k];
      return true;
    }
    for (int q = 0; q < 4; ++q) {
      if (code == jcodes::kQuarters[k][q]) {
        kind = k + 5, index = q;
        return true;
      }
    }
  }
  return false;
}

// The ship's, the bomb's, the explosion's and the shot's pictures.
void ShipPiece(Picture& p, int code) {
  const float cx = 8, cy = 8;
  if (code < 5) {
    const float lean = float(code) - 2.0f;
    pixelart::FillPolygon(p, {{cx + lean, cy - 7}, {cx - 6, cy + 6}, {cx + 6, cy + 6}}, 1);
    pixelart::FillRect(p, 7, 2, 2, 6, 2);
  } else if (code == 5) {
    pixelart::FillEllipse(p, cx, cy, 4.0f, 4.0f, 10);
    pixelart::FillEllipse(p, cx - 1, cy - 1, 1.5f, 1.5f, 12);
  } else if (code < 30) {
    const int step = (code - 6) / 2;
    const float r = 4.0f + float(step / 2) * 1.5f, edge = (step % 2 == 0) ? 16.0f : 0.0f;
    pixelart::FillEllipse(p, cx, edge, r, r, 11);
    pixelart::FillEllipse(p, cx, edge, r / 2, r / 2, 12);
  } else {
    pixelart::FillRect(p, 7, 2 + (code & 1), 2, 11, 12);
  }
}

}  // namespace

Picture SpriteTile(int code) {
  Picture p(16, 16);
  Figure figure{};
  int quarter = 0, kind = 0, index = 0;
  if (QuarterOf(code, figure, quarter)) {
    Quarter(p, figure, quarter);
    return p;
  }
  if (code < 0x20) {
    ShipPiece(p, code);
  } else if (code <= 0x28) {
    Burst(p, code - 0x20, 9);
  } else if (code >= 0x29 && code <= 0x2B) {
    Token(p, "ESF"[code - 0x29]);
  } else if (code == 0x2C) {
    Gem(p);
  } else if (code == 0x2D) {
    BombItem(p);
  } else if (code >= 0x30 && code <= 0x3E) {
    Value(p, ValueText(code));
  } else if (code == 0x5F) {
    pixelart::FillEllipse(p, 7.5f, 7.5f, 3, 3, 11);
    pixelart::FillEllipse(p, 7, 7, 1.2f, 1.2f, 13);
  } else if (OurKind(code, kind, index)) {
    if (kind == 0) {
      Saucer(p, index);
    } else if (kind <= 4) {
      Heading(p, kind, float(index) * kPi / 8);
    } else {
      Member(p, kind, index);
    }
  } else if (code == 0x66 || (code >= 0x68 && code <= 0x6B)) {
    Ground(p, code == 0x66 ? 0 : code - 0x67);
  } else if (code >= 0x6C && code <= 0x6F) {
    Diver(p, code - 0x6C);
  } else if (code == 0xC4) {
    Ground(p, 4);
  } else if (code >= 0xD4 && code <= 0xD7) {
    Swooper(p, code - 0xD4);
  } else if (code >= 0xDC && code <= 0xDF) {
    Turning(p, code - 0xDC);
  } else if (code == 0xD8 || (code >= 0xCC && code <= 0xCF)) {
    Slider(p, code == 0xD8 ? 0 : code - 0xCB);
  } else if ((code >= 0xF4 && code <= 0xF7) || (code >= 0xFC && code <= 0xFE)) {
    Orb(p, code <= 0xF7 ? code - 0xF4 : code - 0xF8);
  } else {
    return p;  // no picture: 0xFF, the hidden code, among them
  }
  pixelart::Outline(p, 0);
  return p;
}

}  // namespace juniper_data
