#include "titles/kauri/port/card.h"

#include "titles/kauri/port/settings.h"

namespace {

// The save's title as the card's browser shows it: the product's name in
// full-width letters.
constexpr uint8_t kTitle[] = {0x82, 0x6A, 0x82, 0x60, 0x82, 0x74, 0x82, 0x71, 0x82, 0x68};
// The icon: a soldier's helmet over a dark field, light on the second frame.
constexpr uint16_t kColours[16] = {0x0000, 0x0421, 0x0C63, 0x1CE7, 0x2D6B, 0x1E87, 0x2B0A, 0x3B8E,
                                   0x4BF2, 0x5C56, 0x6CBA, 0x7D1E, 0x7FFF, 0x021F, 0x03E0, 0x7C00};
struct Icons {
  uint8_t bytes[256];
};
constexpr Icons MakeIcons() {
  Icons i{};
  for (int f = 0; f < 2; ++f) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; x += 2) {
        auto texel = [&](int px) -> uint8_t {
          const int dx = px - 8, dy = y - 7;
          if (dx * dx + dy * dy <= 30 && y <= 8) return uint8_t(f == 0 ? 6 : 8);
          if (y == 9 && px >= 2 && px <= 13) return 4;
          return uint8_t(f == 0 ? 2 : 3);
        };
        i.bytes[f * 128 + y * 8 + x / 2] = uint8_t(texel(x) | texel(x + 1) << 4);
      }
    }
  }
  return i;
}
constexpr Icons kIcons = MakeIcons();

}  // namespace

// Byte 512 of the display block is not the card layer's: it copies 513-515.
const CardLayout kKauriCardLayout = {
    {{784, 157}, {516, 268}, {941, 106}}, {513, 3}, "BIQRTK-52914", kauri_card_defaults, kauri_card_check,
};

void kauri_card_init() {
  card_bind(nullptr, kauri_settings, &kKauriCardLayout);
  card_init_header(CardHeader{kTitle, int32_t(sizeof kTitle), kColours, kIcons.bytes});
}
