#include "tools/damson_data/ending_work_art.h"

#include "titles/damson/demo/ending_pictures.h"

namespace damson_data {
namespace {

using pixelart::Picture;

// The effects' shapes' palette (49).
enum : uint8_t { kHot = 2, kRed = 3, kMetal = 4, kRust = 5, kGlass = 6, kPaint = 7, kGold = 9, kBlue = 10,
                 kYellow = 11, kWhite = 12, kGrey = 13, kDark = 14 };

// A round companion (16 x 16, facing +x): body, head with an eye and a
// beak, a wing up, feet.
Picture Flyer(uint8_t body) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 7, 10, 5, 3.5f, body);
  pixelart::FillEllipse(p, 11.5f, 5.5f, 3, 3, body);
  pixelart::FillPolygon(p, {{14, 5}, {16, 6}, {14, 7}}, kYellow);
  pixelart::FillRect(p, 11, 4, 1, 1, kDark);
  pixelart::FillPolygon(p, {{4, 8}, {2, 1}, {9, 7}}, kWhite);
  pixelart::FillRect(p, 5, 13, 1, 3, kYellow);
  pixelart::FillRect(p, 9, 13, 1, 3, kYellow);
  pixelart::Outline(p, kDark);
  return p;
}

// A figure (16 x 32): head, body, legs, its arms by `arms` (0 raised, 1
// bowing, 2 out to the sides), a halo over a descending one.
Picture Figure(int arms, uint8_t clothes, bool halo) {
  Picture p(16, 32);
  if (halo) pixelart::FillRect(p, 4, 0, 8, 2, kGold);
  const float bow = arms == 1 ? 2.0f : 0.0f;
  pixelart::FillEllipse(p, 8 + bow, 6 + bow, 3, 3, kRust);
  pixelart::FillRect(p, 5, 10, 6, 11, clothes);
  pixelart::FillRect(p, 5, 21, 2, 10, kMetal);
  pixelart::FillRect(p, 9, 21, 2, 10, kMetal);
  switch (arms) {
    case 0:
      pixelart::Stroke(p, 5, 11, 1, 3, 1.5f, clothes);
      pixelart::Stroke(p, 11, 11, 15, 3, 1.5f, clothes);
      break;
    case 1:
      pixelart::Stroke(p, 5, 12, 4, 20, 1.5f, clothes);
      pixelart::Stroke(p, 11, 12, 12, 20, 1.5f, clothes);
      break;
    default:
      pixelart::Stroke(p, 5, 12, 0, 12, 1.5f, clothes);
      pixelart::Stroke(p, 11, 12, 16, 12, 1.5f, clothes);
      break;
  }
  pixelart::Outline(p, kDark);
  return p;
}

// The companion a descending figure lets drop (16 x 16): round, two ears,
// two eyes.
Picture Companion() {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 8, 10, 5.5f, 5, kPaint);
  pixelart::FillPolygon(p, {{3, 7}, {3, 1}, {7, 6}}, kPaint);
  pixelart::FillPolygon(p, {{9, 6}, {13, 1}, {13, 7}}, kPaint);
  pixelart::FillRect(p, 5, 9, 2, 2, kDark);
  pixelart::FillRect(p, 9, 9, 2, 2, kDark);
  pixelart::Outline(p, kDark);
  return p;
}

}  // namespace

std::vector<Picture> EndingWorkPictures() {
  std::vector<Picture> v;
  for (const uint8_t body : {kGold, kBlue, kRed, kGlass}) v.push_back(Flyer(body));  // kinds 9-12
  v.push_back(Figure(0, kPaint, false));
  v.push_back(Figure(1, kPaint, false));
  v.push_back(Figure(2, kBlue, true));
  v.push_back(Companion());
  return v;
}

}  // namespace damson_data
