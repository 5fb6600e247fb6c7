#include "tools/damson_data/decor_art.h"

#include <algorithm>
#include <stdexcept>

#include "titles/damson/effects/decor_tiles.h"
#include "tools/damson_data/banks.h"

namespace damson_data {
namespace {

using decor_tiles::Look;
using pixelart::Picture;

// The scene palette's indices (tools/damson_data/stages.cpp): far 7-9, near
// 10-12, lights 13, outlines 14.
enum : uint8_t { kFar2 = 8, kFar3 = 9, kNear1 = 10, kNear2 = 11, kNear3 = 12, kLight = 13, kLine = 14 };

// A figure standing in a w x h box: a head, a body, legs, the arms down at
// its sides or raised over its head.
void Figure(Picture& p, bool cheer) {
  const float w = float(p.w), h = float(p.h), cx = w / 2.0f;
  const float head = h * 0.09f;
  pixelart::FillEllipse(p, cx, head + 2.0f, head, head, kLight);
  const int body_top = int(2.0f * head + 3.0f), body_h = int(h * 0.4f), bw = int(w * 0.4f);
  pixelart::FillRect(p, int(cx) - bw / 2, body_top, bw, body_h, kNear3);
  const int leg_top = body_top + body_h, leg_w = std::max(2, bw / 3);
  pixelart::FillRect(p, int(cx) - bw / 2, leg_top, leg_w, p.h - leg_top - 1, kNear1);
  pixelart::FillRect(p, int(cx) + bw / 2 - leg_w, leg_top, leg_w, p.h - leg_top - 1, kNear1);
  const float arm = std::max(1.5f, w * 0.09f);
  const float sx = cx - float(bw) / 2.0f, ex = cx + float(bw) / 2.0f, sy = float(body_top) + 2.0f;
  if (cheer) {
    pixelart::Stroke(p, sx, sy, sx - w * 0.2f, 1.0f, arm, kNear2);
    pixelart::Stroke(p, ex, sy, ex + w * 0.2f, 1.0f, arm, kNear2);
  } else {
    pixelart::Stroke(p, sx, sy, sx - w * 0.08f, sy + h * 0.35f, arm, kNear2);
    pixelart::Stroke(p, ex, sy, ex + w * 0.08f, sy + h * 0.35f, arm, kNear2);
  }
  pixelart::Outline(p, kLine);
}

// A lamp on a short post: its glass dark or lit, with rays when lit.
void Lamp(Picture& p, bool lit) {
  const float cx = float(p.w) / 2.0f, r = float(p.w) * 0.3f;
  pixelart::FillRect(p, int(cx) - 1, int(r * 2.0f), 3, p.h - int(r * 2.0f) - 1, kNear1);
  pixelart::FillEllipse(p, cx, r + 1.0f, r, r, lit ? kLight : kFar2);
  if (lit && p.w >= 32) {
    for (const float d : {-1.0f, 1.0f}) pixelart::Stroke(p, cx + d * (r + 2.0f), r, cx + d * (r + 6.0f), r, 1.5f, kLight);
  }
  pixelart::Outline(p, kLine);
}

// A sign board on two legs, its letters' bars dark or lit.
void Sign(Picture& p, bool lit) {
  pixelart::FillRect(p, 2, 2, p.w - 4, p.h - 10, kNear2);
  for (int x = 8; x + 8 < p.w; x += 12) pixelart::FillRect(p, x, 7, 8, p.h - 20, lit ? kLight : kNear3);
  pixelart::FillRect(p, 8, p.h - 8, 3, 7, kNear1);
  pixelart::FillRect(p, p.w - 11, p.h - 8, 3, 7, kNear1);
  pixelart::Outline(p, kLine);
}

// A flag on its pole, hanging or waving.
void Flag(Picture& p, bool wave) {
  pixelart::FillRect(p, 4, 2, 3, p.h - 3, kNear1);
  if (wave) {
    pixelart::FillPolygon(p, {{7, 4}, {28, 8}, {20, 14}, {28, 22}, {7, 20}}, kLight);
  } else {
    pixelart::FillPolygon(p, {{7, 4}, {14, 4}, {16, 30}, {7, 28}}, kFar3);
  }
  pixelart::Outline(p, kLine);
}

// A crate with its cross braces, or its broken planks on the ground.
void Crate(Picture& p, bool broken) {
  if (!broken) {
    pixelart::FillRect(p, 4, 8, p.w - 8, p.h - 9, kNear2);
    pixelart::Stroke(p, 6, 10, float(p.w - 6), float(p.h - 3), 3.0f, kNear1);
    pixelart::Stroke(p, float(p.w - 6), 10, 6, float(p.h - 3), 3.0f, kNear1);
    pixelart::FillRect(p, 4, 8, p.w - 8, 4, kNear3);
  } else {
    pixelart::FillPolygon(p, {{4, float(p.h - 1)}, {14, float(p.h - 22)}, {24, float(p.h - 1)}}, kNear2);
    pixelart::FillRect(p, 22, p.h - 10, 30, 9, kNear1);
    pixelart::Stroke(p, 36, float(p.h - 14), 58, float(p.h - 30), 3.0f, kNear2);
  }
  pixelart::Outline(p, kLine);
}

Picture Draw(Look l) {
  const decor_tiles::LookDef& d = decor_tiles::DefOf(l);
  Picture p(d.columns * d.size, d.rows * d.size);
  switch (l) {
    case Look::kSpectator: case Look::kSmallSpectator: Figure(p, false); break;
    case Look::kCheer: case Look::kSmallCheer: Figure(p, true); break;
    case Look::kLamp: case Look::kSmallLamp: Lamp(p, false); break;
    case Look::kLampLit: case Look::kSmallLampLit: Lamp(p, true); break;
    case Look::kSign: Sign(p, false); break;
    case Look::kSignLit: Sign(p, true); break;
    case Look::kFlag: Flag(p, false); break;
    case Look::kFlagWave: Flag(p, true); break;
    case Look::kCrate: Crate(p, false); break;
    case Look::kCrateBroken: Crate(p, true); break;
    case Look::kCount: break;
  }
  return p;
}

// The shape palette's indices (palette 49).
enum : uint8_t { kHot = 2, kRed = 3, kMetal = 4, kRust = 5, kGlass = 6, kPaint = 7, kTyre = 8, kGold = 9,
                 kGrey = 13, kDark = 14 };

// The target: a painted steel block on a plinth with a window and bolted
// panels; worn, it is dented and rusting with a cracked window; wrecked, its
// top is torn open, the window gone, the plinth bent.
Picture Target(int look) {
  Picture p(128, 144);
  const int top = look == 2 ? 14 : 4;
  pixelart::FillRect(p, 4, 56, 120, 16, kTyre);  // the plinth
  pixelart::FillRect(p, 10, top, 108, 56 - top, look == 0 ? kPaint : look == 1 ? kRust : kGrey);
  pixelart::FillRect(p, 10, top, 108, 4, kMetal);
  for (int x = 16; x < 118; x += 20) pixelart::FillRect(p, x, 60, 4, 4, kGold);
  if (look < 2) {
    pixelart::FillRect(p, 40, 14, 48, 18, kGlass);
    pixelart::FillRect(p, 20, 38, 36, 14, kMetal), pixelart::FillRect(p, 72, 38, 36, 14, kMetal);
  }
  if (look == 1) {
    pixelart::Line(p, 44, 16, 64, 30, kDark), pixelart::Line(p, 64, 30, 84, 18, kDark);
    pixelart::FillEllipse(p, 30.0f, 44.0f, 7.0f, 5.0f, kRust), pixelart::FillEllipse(p, 96.0f, 24.0f, 8.0f, 6.0f, kDark);
  }
  if (look == 2) {
    pixelart::FillPolygon(p, {{10, 14}, {30, 30}, {46, 12}, {70, 34}, {92, 10}, {118, 26}, {118, 14}, {10, 14}},
                          pixelart::kClear);
    pixelart::FillEllipse(p, 64.0f, 40.0f, 18.0f, 9.0f, kDark);
    pixelart::FillEllipse(p, 28.0f, 46.0f, 8.0f, 5.0f, kRust), pixelart::FillEllipse(p, 100.0f, 44.0f, 9.0f, 6.0f, kRust);
    for (int i = 0; i < 4; ++i) pixelart::FillRect(p, 20 + 26 * i, 34, 3, 3, kHot);
    pixelart::FillPolygon(p, {{4, 56}, {40, 60}, {4, 66}}, kRed);
  }
  pixelart::Outline(p, kDark);
  return p;
}

}  // namespace

std::vector<Picture> TargetPictures() {
  std::vector<Picture> v;
  for (int l = 0; l < decor_tiles::kTargetLooks; ++l) v.push_back(Target(l));
  return v;
}

Picture DecorPagePicture() {
  Picture page(256, 256);
  for (size_t n = 0; n < decor_tiles::kLooks; ++n) {
    const Look l = Look(n);
    const decor_tiles::LookDef& d = decor_tiles::DefOf(l);
    const Picture p = Draw(l);
    const int per_row = 256 / d.size;
    for (int i = 0; i < d.columns; ++i) {
      for (int j = 0; j < d.rows; ++j) {
        const int t = d.first + i * d.rows + j;
        const bool big = d.size == 32;
        if (big ? t >= decor_tiles::kTiles32 : (t < decor_tiles::kFirstTile16 || t >= decor_tiles::kTiles16End)) {
          throw std::runtime_error("a decoration's tile lies outside its half of the page");
        }
        const int u = d.size * (t % per_row), v = d.size * (t / per_row);
        for (int y = 0; y < d.size; ++y) {
          for (int x = 0; x < d.size; ++x) page.Set(u + x, v + y, p.Get(d.size * i + x, d.size * j + y));
        }
      }
    }
  }
  // The target's cells, which the effects' bank names.
  const Picture cells = BonusCells();
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if ((y / 16) * 16 + x / 16 >= decor_tiles::kFirstBonusCell && cells.Get(x, y) != pixelart::kClear) {
        page.Set(x, y, cells.Get(x, y));
      }
    }
  }
  return page;
}

}  // namespace damson_data
