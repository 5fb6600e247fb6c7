// The screens' art of ours, as tools/cedar_data draws it and the module
// names it: where the title stage's tiles, the logo's, the effect blocks'
// pictures and the ending's picture lie in the emulated video memory, and
// the codes under which the renderer finds them (machine/renderer.h's
// pages: a page is 64 words x 256 rows, page t at x 64 (t & 15), y 256
// (t >> 4)).
//
// - The screens' first image (disc position 113, 256 x 512 words at x 384):
//   pages 6 and 22 the title stage's second-plane tiles (16 x 16, codes
//   0x000-0x1ff), pages 7 and 23 its third-plane tiles (32 x 32, codes
//   0x80-0xff: the logo's 96, then the sky's and the glow's).
// - The second (114, at x 640): pages 10-13 and 26-29, the effect blocks'
//   pictures of the story, the pre-stage screen and the closing (the
//   countdown's digits on page 12, the clouds on 13).
// - The picture strip (111, at x 1016, y 464): the letterbox's and the
//   second plane's black cell.
// - The ending's picture (position 4, at x 984, y 256, 40 x 120 words),
//   which is also the first of the two lap-end pictures; the second
//   (position 2, at x 984, y 384, 40 x 64 words).
#pragma once

#include <cstdint>

namespace cedar_title_art {

// A place in video memory: its texture page and the texel (u, v) in it.
struct Place {
  int page, u, v;
  constexpr int VramX() const { return 64 * (page & 15) + u / 4; }
  constexpr int VramY() const { return 256 * (page >> 4) + v; }
};
constexpr Place Layer2(uint16_t code) {
  return {((code >> 9) + ((code & 0x1ff) >= 0x100 ? 16 : 0) + 6) & 31, (code & 15) * 16, code & 0xf0};
}
constexpr Place Layer3(uint16_t code) {
  return {((code >> 7) + ((code & 0x7f) >= 0x40 ? 16 : 0) + 6) & 31, (code & 7) * 32, (code & 0x38) * 4};
}
// A sprite's code for a 16 x 16 cell (u, v) of page t.
constexpr uint16_t SpriteCode(int page, int u, int v) {
  const int q = (page - 6) & 31;
  return uint16_t((q & 15) << 9 | (q >> 4) << 8 | (v / 16) << 4 | (u / 16));
}

// The images.
inline constexpr int16_t kImageAX = 384, kImageBX = 640, kImageW = 256, kImageH = 512;
inline constexpr int16_t kStripRect[4] = {1016, 464, 8, 16};
inline constexpr int16_t kEndingRect[4] = {984, 256, 40, 120};
// The second lap-end picture (the ending's is the first), below it.
inline constexpr int16_t kLapEndRect[4] = {984, 384, 40, 64};

// Third-plane tiles: the logo's, cell (c, r) of its 12 x 8, then the
// night sky's (plain, three with stars, one with the moon) and the glow's
// four (scene C's cell list).
inline constexpr uint16_t kLogoFirst = 0x80;
inline constexpr int kLogoColumns = 12, kLogoRows = 8;
constexpr uint16_t LogoCode(int c, int r) { return uint16_t(kLogoFirst + r * kLogoColumns + c); }
inline constexpr uint16_t kSkyPlain = 0xe0, kSkyStars = 0xe1, kSkyMoon = 0xe4, kGlowFirst = 0xe8;
// The letters lie in the logo's rows 1-3, columns 1-10, in the cycle's
// palettes of group 3 (3 for C and E, 4 for D, 5 for A and R); the rest of
// it, the night sky and the hills, in the sky's palette. The cut-scene's
// sky and glow have palettes of their own, the story's glow (scene C) and
// the messenger's pictures too.
inline constexpr uint8_t kPalSky = 6, kPalCutSky = 7, kPalCutGlow = 8, kPalGlow = 16, kPalMessenger = 17,
                         kPalLetter = 18;
constexpr uint8_t LogoPalette(int c, int r) {
  if (r < 1 || r > 3 || c < 1 || c > 10) return kPalSky;
  return uint8_t(c < 5 ? 3 : c < 7 ? 4 : 5);
}
// The glow's tiles: two rows of six.
inline constexpr int kGlowColumns = 6;
// The messenger's pictures in the start-up image's free corner (page 15, u
// 128-255, v 128-223): the bird, 3 x 3 tiles, and the letter, 1 x 2.
constexpr uint16_t StartupLayer3Code(int c, int r) { return uint16_t(0x480 | r << 3 | c); }
constexpr uint16_t MessengerBirdCode(int c, int r) { return StartupLayer3Code(4 + c, 4 + r); }
constexpr uint16_t MessengerLetterCode(int r) { return StartupLayer3Code(7, 4 + r); }

// Second-plane tiles, 16 x 16: night hills, trees and houses, the
// panels' frame, by code.
inline constexpr uint16_t kTileHillTop = 0x00, kTileHill = 0x04, kTileTreeTop = 0x08, kTileTrunk = 0x0a, kTileRoof = 0x10,
                          kTileWall = 0x12, kTileWindow = 0x14, kTileFrame = 0x20, kTileStar = 0x30, kTileMoon = 0x31;
inline constexpr uint8_t kPalLand = 0, kPalTown = 1, kPalPanel = 2;

// The black cell of the letterbox (first plane) and of the second plane's
// rows.
inline constexpr uint16_t kLetterboxCode = 0x4fae, kSecondRowCode = 0x13df;

// The effect blocks' pictures: a rectangle of a page, in 16-pixel cells,
// and its palette in group 0.
struct Picture {
  int page, u, v, w, h;
  uint8_t palette;
};
enum : int {
  kPicWanderer, kPicCompanion, kPicElder,          // type 13, variants 0-2
  kPicSapling, kPicStar,                           // type 15, variants 0 and 1
  kPicTree0, kPicTree1, kPicTree2,                 // type 16 (variants 0-5 take one of three)
  kPicSparkle0, kPicSparkle1,                      // type 17 (two sizes)
  kPicTraveller, kPicCart, kPicBird, kPicVillager,  // the pre-stage screen: types 0, 1, 4 and 21
  kPicEnding, kPicEndingBird,                      // the ending's picture: types 18 and 20
  kPicDigit0,                                      // the countdown's large digits 0-9 (type 10)
  kPicCloud0 = kPicDigit0 + 10, kPicCloud1,        // the drifting clouds (type 17)
  kPicWaiter,                                      // the ending's waiter (type 18), beside its bird
  kPicStageMap, kPicStagePin,                      // the stage marker (type 5): the map and its pin
  kPictureCount
};
inline constexpr Picture kPictures[kPictureCount] = {
    {10, 0, 0, 32, 48, 10},    {10, 32, 0, 32, 48, 11},  {10, 64, 0, 32, 48, 12},  {10, 96, 0, 64, 64, 13},
    {10, 160, 0, 32, 32, 14},  {10, 0, 64, 48, 64, 15},  {10, 48, 64, 48, 64, 15}, {10, 96, 64, 48, 64, 15},
    {10, 144, 64, 16, 16, 14}, {10, 160, 64, 32, 32, 14}, {11, 0, 0, 32, 48, 10},  {11, 32, 0, 64, 32, 16},
    {11, 96, 0, 32, 16, 17},   {11, 128, 0, 16, 32, 18}, {31, 96, 0, 160, 96, 22}, {31, 96, 96, 32, 16, 23},
    {12, 0, 0, 32, 48, 14},    {12, 32, 0, 32, 48, 14},  {12, 64, 0, 32, 48, 14},  {12, 96, 0, 32, 48, 14},
    {12, 128, 0, 32, 48, 14},  {12, 160, 0, 32, 48, 14}, {12, 192, 0, 32, 48, 14}, {12, 224, 0, 32, 48, 14},
    {12, 0, 48, 32, 48, 14},   {12, 32, 48, 32, 48, 14}, {13, 0, 0, 48, 32, 16},   {13, 48, 0, 64, 32, 16},
    {31, 128, 96, 16, 16, 22}, {13, 0, 32, 128, 32, 16}, {13, 128, 32, 16, 16, 17},
};
// The stage marker's map: the stage order 0, 1, 3, 5, 7 (two places each,
// by stage variant) and 9 as a row of places along a path; place n's
// centre in the map picture. The pin's point touches its place's top.
inline constexpr int kStageMapPlaces = 11, kStageMapPlaceY = 18, kStageMapPlaceR = 3;
inline constexpr int8_t kStageMapPlaceX[kStageMapPlaces] = {8, 17, 30, 39, 52, 61, 74, 83, 96, 105, 118};
// The pictures' palettes are group 0's 10-18 of the title stage's colours;
// the ending's, 22 and 23, come with the walk's (its fades take them up),
// and the final stage's palettes keep them.

// The story's backdrop colours, palettes 5, 6, 8 and 9 of group 2 (the
// village at dusk: its hills and sky, roofs and walls, lights, trees), at
// brightness 0 as the story's palette load puts them; the title stage's
// palettes hold them at full brightness.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r & 15) << 8 | (g & 15) << 4 | (b & 15)); }
// The ending picture's palettes (group 0's 22 and 23, each colour at full
// brightness): the great cedar at dawn, and its bird.
inline constexpr int kEndingPalette = 22, kEndingColours[2] = {14, 6};
inline constexpr uint16_t kEndingPalettes[2][14] = {
    {0, Rgb(1, 1, 2), Rgb(6, 4, 10), Rgb(12, 6, 8), Rgb(15, 10, 5), Rgb(2, 4, 3), Rgb(4, 7, 4), Rgb(1, 5, 2), Rgb(3, 8, 3),
     Rgb(5, 10, 4), Rgb(5, 3, 1), Rgb(3, 3, 8), Rgb(15, 12, 9), Rgb(15, 14, 8)},
    {0, Rgb(1, 1, 2), Rgb(14, 14, 15), Rgb(9, 10, 12), Rgb(2, 2, 3), Rgb(15, 11, 2)}};
inline constexpr uint16_t kStoryColours[64] = {
    0, Rgb(1, 1, 3), Rgb(2, 2, 5), Rgb(3, 3, 7), Rgb(5, 4, 9), Rgb(8, 6, 11), Rgb(12, 8, 10), Rgb(15, 11, 8),
    Rgb(2, 1, 1), Rgb(4, 2, 1), Rgb(6, 3, 2), Rgb(1, 3, 2), Rgb(2, 5, 3), Rgb(3, 7, 4), Rgb(15, 15, 15), 0,
    0, Rgb(3, 1, 1), Rgb(6, 2, 1), Rgb(9, 3, 2), Rgb(12, 5, 2), Rgb(4, 4, 5), Rgb(7, 7, 8), Rgb(10, 10, 11),
    Rgb(15, 13, 6), Rgb(15, 15, 10), Rgb(2, 2, 3), Rgb(5, 3, 2), Rgb(8, 5, 3), Rgb(1, 1, 1), Rgb(15, 15, 15), 0,
    0, Rgb(15, 12, 4), Rgb(15, 14, 8), Rgb(15, 15, 12), Rgb(12, 8, 2), Rgb(6, 4, 2), Rgb(3, 2, 1), Rgb(1, 1, 1),
    Rgb(15, 10, 3), Rgb(12, 7, 2), Rgb(9, 5, 1), Rgb(6, 3, 1), Rgb(3, 2, 1), Rgb(1, 1, 0), Rgb(15, 15, 15), 0,
    0, Rgb(1, 3, 1), Rgb(2, 5, 2), Rgb(3, 7, 3), Rgb(5, 9, 4), Rgb(3, 2, 1), Rgb(5, 3, 2), Rgb(7, 5, 3),
    Rgb(1, 2, 1), Rgb(2, 4, 2), Rgb(4, 6, 3), Rgb(6, 8, 5), Rgb(1, 1, 2), Rgb(2, 2, 3), Rgb(15, 15, 15), 0,
};
inline constexpr uint8_t kStoryPalettes[4] = {5, 6, 8, 9};

}  // namespace cedar_title_art
