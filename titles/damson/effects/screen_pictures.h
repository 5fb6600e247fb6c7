// The pictures of the screens' works in the screen works' bank (sprite
// bank 1), after its markers and portraits: the title's logo pieces, label,
// build-up pieces, strip pieces, zooming and attract logos and letter strip;
// the select's faces, cursors, portraits and map markers, the map's plane,
// the versus screen's name plates and side markers. The program's
// animations name them by these numbers and tools/damson_data draws them
// (on their own page of video memory, damson_layout::kScreenPageX).
#pragma once

#include <cstdint>

#include "titles/damson/effects/bank_items.h"

namespace screen_pictures {

// The colours most of them take: bank 9's palette 53, which the common
// patterns' file fills.
inline constexpr int kPalette = 53;
// The label's and the zooming logo's flashing colour: colour 8 of palette
// 19; the attract logo's palette 5 (its faded colours).
inline constexpr int kFlashPalette = 19, kFlashIndex = 8;
inline constexpr int kAttractLogoPalette = 5;

inline constexpr int kLogoPieces = 3;
inline constexpr int kBuildItems = 11;
inline constexpr int kStripPictures = 4;
inline constexpr int kLetterPictures = 4;
inline constexpr int kAttractFrames = 3;

// The title.
inline constexpr uint16_t kLogoFirst = bank_items::kScreenItems;  // + piece 0-2: the first look
inline constexpr uint16_t kLogoFinal = kLogoFirst + kLogoPieces;   // + piece: the final look
inline constexpr uint16_t kLabel = kLogoFinal + kLogoPieces;       // the label's plate (palette 19)
// Routine 47's: type 0's three looks, type 1's two, types 2 and 3, type 4's
// two frames, type 5's two frames.
inline constexpr uint16_t kBuild = kLabel + 1;
inline constexpr uint16_t kStrip = kBuild + kBuildItems;             // + picture x 2 + frame
inline constexpr uint16_t kZoomLogo = kStrip + 2 * kStripPictures;   // palette 19
inline constexpr uint16_t kAttractLogo = kZoomLogo + 1;              // + frame (the last the final look)
inline constexpr uint16_t kLetters = kAttractLogo + kAttractFrames;  // + type % 4
// The select, the map and the versus screen.
inline constexpr uint16_t kFace = kLetters + kLetterPictures;  // + character: its face tile (its own palette)
inline constexpr uint16_t kCursor = kFace + 12;                // + side x 2 + frame
inline constexpr uint16_t kBody = kCursor + 4;                 // the portrait's shoulders (the side's palette)
inline constexpr uint16_t kNameBack = kBody + 1;               // the portrait's name panel
inline constexpr uint16_t kPlate = kNameBack + 1;              // + character: its name plate
inline constexpr uint16_t kMarker = kPlate + 12;               // + character x 2 + look (plain, lit)
inline constexpr uint16_t kSideFlag = kMarker + 24;            // + marker state 0-2 (side 0 and 1 and both)
inline constexpr uint16_t kMarkerGlow = kSideFlag + 3;
inline constexpr uint16_t kPlane = kMarkerGlow + 1;  // + sprite 0-7
inline constexpr uint16_t kSideMark = kPlane + 8;    // + 0 the side's arrow, 1 its star
inline constexpr uint16_t kItemsEnd = kSideMark + 2;

}  // namespace screen_pictures
