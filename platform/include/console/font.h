// The system font library: finds and opens the system's font and renders its
// glyphs as 8-bit (or 4-bit) coverage into the caller's image buffers.
// Metrics in 26.6 fixed point unless named as pixels.
#pragma once

#include "console/errors.h"
#include "console/types.h"

struct SceFontLib;
struct SceFontFont;
using SceFontLibHandle = SceFontLib*;
using SceFontHandle = SceFontFont*;

using SceFontAllocFunc = void* (*)(void* data, SceSize size);
using SceFontFreeFunc = void (*)(void* data, void* p);
using SceFontOpenFunc = void* (*)(void* data, const char* name, SceInt32* error);
using SceFontCloseFunc = SceInt32 (*)(void* data, void* file);
using SceFontReadFunc = SceSize (*)(void* data, void* file, void* buf, SceSize size, SceSize count,
                                    SceInt32* error);
using SceFontSeekFunc = SceInt32 (*)(void* data, void* file, SceSize offset);
using SceFontErrorFunc = SceInt32 (*)(void* data, SceInt32 error);
using SceFontIoFinishFunc = SceInt32 (*)(void* data);

struct SceFontNewLibParams {
  void* userData;
  SceUInt32 numFonts;
  void* cacheData;
  SceFontAllocFunc allocFunc;  // null: the library allocates on its own
  SceFontFreeFunc freeFunc;
  SceFontOpenFunc openFunc;
  SceFontCloseFunc closeFunc;
  SceFontReadFunc readFunc;
  SceFontSeekFunc seekFunc;
  SceFontErrorFunc errorFunc;
  SceFontIoFinishFunc ioFinishFunc;
};

enum : int {
  SCE_FONT_FAMILY_SANS_SERIF = 1,
  SCE_FONT_FAMILY_SERIF = 2,
  SCE_FONT_STYLE_REGULAR = 1,
  SCE_FONT_LANGUAGE_JAPANESE = 1,
  SCE_FONT_LANGUAGE_LATIN = 2,
};

// Zero fields mean "any".
struct SceFontStyle {
  float fontH;  // size in points
  float fontV;
  float fontHRes;  // dots per inch
  float fontVRes;
  float fontWeight;
  SceUShort16 fontFamily;
  SceUShort16 fontStyle;
  SceUShort16 fontStyleSub;
  SceUShort16 fontLanguage;
  SceUShort16 fontRegion;
  SceUShort16 fontCountry;
  char fontName[64];
  char fontFileName[64];
  SceUInt32 fontAttributes;
  SceUInt32 fontExpire;
};

struct SceFontInfo {
  // Largest glyph metrics of the font, 26.6.
  SceInt32 maxGlyphWidthI;
  SceInt32 maxGlyphHeightI;
  SceInt32 maxGlyphAscenderI;
  SceInt32 maxGlyphDescenderI;
  SceInt32 maxGlyphLeftXI;
  SceInt32 maxGlyphBaseYI;
  SceInt32 minGlyphCenterXI;
  SceInt32 maxGlyphTopYI;
  SceInt32 maxGlyphAdvanceXI;
  SceInt32 maxGlyphAdvanceYI;
  // The same in pixels, as floats.
  float maxGlyphWidthF;
  float maxGlyphHeightF;
  float maxGlyphAscenderF;
  float maxGlyphDescenderF;
  float maxGlyphLeftXF;
  float maxGlyphBaseYF;
  float minGlyphCenterXF;
  float maxGlyphTopYF;
  float maxGlyphAdvanceXF;
  float maxGlyphAdvanceYF;
  // Largest glyph bitmap, pixels.
  SceUShort16 maxGlyphWidth;
  SceUShort16 maxGlyphHeight;
  SceUInt32 charMapLength;
  SceUInt32 shadowMapLength;
  SceFontStyle fontStyle;
  SceUChar BPP;
  SceUChar pad[3];
};

struct SceFontCharInfo {
  // The glyph's bitmap, pixels: size and its place from the pen (left) and
  // from the baseline up (top).
  SceUInt32 bitmapWidth;
  SceUInt32 bitmapHeight;
  SceInt32 bitmapLeft;
  SceInt32 bitmapTop;
  // Outline metrics, 26.6.
  SceInt32 sfp26Width;
  SceInt32 sfp26Height;
  SceInt32 sfp26Ascender;
  SceInt32 sfp26Descender;
  SceInt32 sfp26BearingHX;
  SceInt32 sfp26BearingHY;
  SceInt32 sfp26BearingVX;
  SceInt32 sfp26BearingVY;
  SceInt32 sfp26AdvanceH;
  SceInt32 sfp26AdvanceV;
  SceUShort16 shadowFlags;
  SceUShort16 shadowId;
};

enum : int {
  SCE_FONT_PIXELFORMAT_4 = 0,      // two pixels a byte, the left one in the low nibble
  SCE_FONT_PIXELFORMAT_4_REV = 1,  // two pixels a byte, the left one in the high nibble
  SCE_FONT_PIXELFORMAT_8 = 2,
};

// Where a glyph goes: the glyph bitmap's top-left corner at (xPos64, yPos64)
// (26.6, in the buffer's pixels); pixels outside the buffer are left out.
struct SceFontGlyphImage {
  SceInt32 pixelFormat;
  SceInt32 xPos64;
  SceInt32 yPos64;
  SceUShort16 bufWidth;
  SceUShort16 bufHeight;
  SceUShort16 bytesPerLine;
  SceUShort16 pad;
  void* bufferPtr;
};

SceFontLibHandle sceFontNewLib(const SceFontNewLibParams* params, SceInt32* errorCode);
int sceFontDoneLib(SceFontLibHandle libHandle);
int sceFontGetNumFontList(SceFontLibHandle libHandle, SceInt32* errorCode);
// The index of the font that best matches `style`.
int sceFontFindOptimumFont(SceFontLibHandle libHandle, const SceFontStyle* style, SceInt32* errorCode);
SceFontHandle sceFontOpen(SceFontLibHandle libHandle, int index, int mode, SceInt32* errorCode);
int sceFontClose(SceFontHandle fontHandle);
int sceFontGetFontInfo(SceFontHandle fontHandle, SceFontInfo* fontInfo);
// Characters the font lacks are drawn as this one.
int sceFontSetAltCharacterCode(SceFontLibHandle libHandle, unsigned int charCode);
int sceFontGetCharInfo(SceFontHandle fontHandle, unsigned int charCode, SceFontCharInfo* charInfo);
int sceFontGetCharGlyphImage(SceFontHandle fontHandle, unsigned int charCode, const SceFontGlyphImage* glyphImage);
// The same, drawing only inside the clip rectangle (pixels of the buffer).
int sceFontGetCharGlyphImage_Clip(SceFontHandle fontHandle, unsigned int charCode,
                                  const SceFontGlyphImage* glyphImage, int clipX, int clipY, int clipWidth,
                                  int clipHeight);

namespace sce_err {
inline constexpr int32_t kFontOutOfMemory = E(0x80460001);
inline constexpr int32_t kFontInvalidLibId = E(0x80460002);
inline constexpr int32_t kFontInvalidParameter = E(0x80460003);
inline constexpr int32_t kFontHandlerOpenFailed = E(0x80460005);
inline constexpr int32_t kFontTooManyOpenFonts = E(0x80460009);
inline constexpr int32_t kFontInvalidFontData = E(0x8046000A);
}  // namespace sce_err
