// The codes of HAZEL's placeholder art that the module and the data builder
// share: which character of each bank shows what, and the colours of the
// palettes' CLUTs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hazel_art {

// The text bank (two characters a code; the second for the colours 18,
// 24, 25 and 28-31): digits 0-9, letters A-Z from 10, the blank, marks, the
// bomb and reserve-ship icons.
inline constexpr int32_t kTextCodes = 512;
inline constexpr uint8_t kBlank = 0x24;
inline constexpr uint8_t kDot = 37, kDash = 38, kBang = 39;
// A solid cell the title logo is drawn of.
inline constexpr uint8_t kLogoBlock = 40;
// The menus' symbols of the text bank: a short bar and a separator.
inline constexpr uint8_t kMenuBar = 137, kMenuSeparator = 141;

// The text bank's code of a character of our texts (the blank for one it
// has none for).
constexpr uint8_t TileOf(char c) {
  if (c >= '0' && c <= '9') return uint8_t(c - '0');
  if (c >= 'A' && c <= 'Z') return uint8_t(10 + (c - 'A'));
  if (c == '.') return kDot;
  if (c == '-') return kDash;
  if (c == '!') return kBang;
  return kBlank;
}

// A text of ours as codes, each character's by `code_of`, then `end`,
// made at compile time.
template <typename T, size_t N>
struct CodedText {
  T c[N];
};
template <typename T, size_t N>
constexpr CodedText<T, N> CodeText(const char (&s)[N], T (*code_of)(char), T end) {
  CodedText<T, N> t{};
  for (size_t i = 0; i + 1 < N; ++i) t.c[i] = code_of(s[i]);
  t.c[N - 1] = end;
  return t;
}
inline constexpr uint8_t kBombIcon = 147;
inline constexpr uint8_t kShipIcon = 151;
// The two codes whose first characters the patch blocks replace.
inline constexpr int32_t kPatchedCodes[2] = {160, 161};

// The sprite bank: 0 blank, 1 a debris piece, the ships' poses (2-15 and
// 120-127), the items (16-21), shots (22-31), small enemies (32-95, eight
// shapes of eight frames), the turret's 16 directions (96-111), bullets
// (112-115), the boss parts (116-119, 128-131), the pop-ups' labels
// (136-153, a pair a value), the cursor codes 158 and 159, explosions
// (160-171), sparkles (172-179), the large enemies' halves (192-215, four
// codes a family) and the large explosion's quarters (216-231).
inline constexpr uint8_t kBlankSprite = 0, kDebrisSprite = 1;
inline constexpr uint8_t kShipFirst = 0;
inline constexpr uint8_t kItemWeaponSprite = 16, kItemLifeSprite = 17, kItemSmartSprite = 18, kItemBombSprite = 19,
                         kItemGemSprite = 20, kMarkerSprite = 21;
inline constexpr uint8_t kShotFirst = 22;
inline constexpr uint8_t kEnemyFirst = 32;
inline constexpr uint8_t kEnemyKinds = 8;  // eight shapes, eight codes each
inline constexpr uint8_t kTurretFirst = 96;
inline constexpr uint8_t kBulletSprite = 112, kBigBulletSprite = 114;
inline constexpr uint8_t kBossPartSprites[3] = {116, 118, 128};
inline constexpr uint8_t kPopupFirst = 136;
inline constexpr int32_t kPopupValues = 9;  // 100, 200, 300, 500, 800, 1000, 2000, 5000, 10000
inline constexpr uint8_t kExplosionFirst = 160;
inline constexpr uint8_t kSparkleFirst = 172;
inline constexpr uint8_t kLargeFirst = 192;
inline constexpr uint8_t kLargeBlastFirst = 216;

// Sprite colour codes (CLUT 32 + code).
inline constexpr uint8_t kColourShip1 = 0, kColourShip2 = 1, kColourEnemy = 2, kColourShot = 3,
                         kColourExplosion = 4, kColourLarge = 5, kColourItem = 6, kColourTurret = 7,
                         kColourBossHot = 8, kColourBossWeak = 9, kColourBlast = 10, kColourFormation = 11,
                         kColourTank = 12, kColourBullet = 13, kColourHunter = 14, kColourGold = 15;
// Text colour codes (CLUT 48 + code): white, yellow, cyan, red, green,
// grey; 15 the dim menu colour; 24 the blank that shows.
inline constexpr uint8_t kTextWhite = 0, kTextYellow = 1, kTextCyan = 2, kTextRed = 3, kTextGreen = 4,
                         kTextGrey = 5, kTextDim = 15;

// The background bank: tile 0 is never drawn; 1-15 ground, 16-31 fields,
// 32-47 forest, 48-63 water and shore, 64-79 roads and buildings.
inline constexpr int32_t kBgKinds = 5;
// The far layer's bank: cloud pieces 0-47, open sky 48-63.
inline constexpr uint8_t kFarSky = 48;

}  // namespace hazel_art
