// The system font library over FreeType, with the IPA Gothic font from
// Debian's fonts-ipafont-gothic: one font that covers Latin and Japanese.
// Its natural size puts a full-width character in a 16-pixel square, as the
// console's own font does, so half-width characters advance 8 pixels.
#include "console/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/module_memory.h"

// One library handle. The record lives in memory that Make took for it, and it keeps a copy of the
// caller's params so that fonts opened later use the same allocator and Unmake finds the matching
// free function. open_fonts is held against params.numFonts.
struct SceFontLib {
  SceFontNewLibParams params{};
  FT_Library ft = nullptr;
  unsigned int alt_code = 0;
  int open_fonts = 0;
};

// One open font. It points back to its library for the alternative character and the allocator, so
// it must be closed before that library's record goes.
struct SceFontFont {
  SceFontLib* lib = nullptr;
  FT_Face face = nullptr;
};

namespace pf::font {
namespace {

constexpr int kPixelSize = 16;
// 16 * 72 / 128 = 9 points.
constexpr float kPoints = kPixelSize * 72.0f / 128.0f;  // at the console's 128 dots per inch
constexpr int kMaxHandles = 8;
constexpr const char* kFontFile = "ipag.ttf";
constexpr const char* kFontDir = "/usr/share/fonts";

// The handles a module holds are plain pointers to these records. The tables tell which of them
// are still good, and their eight slots each are shared by all libraries.
std::array<SceFontLib*, kMaxHandles> g_libs{};
std::array<SceFontFont*, kMaxHandles> g_fonts{};

// Compares addresses without reading through p, so a stale or made-up handle can be tested. Null
// needs its own test because an empty slot holds null and would match it.
template <typename T>
bool Live(const std::array<T*, kMaxHandles>& set, const T* p) {
  return p && std::find(set.begin(), set.end(), p) != set.end();
}
// False when all eight slots are taken; the caller must then undo what it has made.
template <typename T>
bool Track(std::array<T*, kMaxHandles>& set, T* p) {
  for (T*& slot : set) {
    if (!slot) {
      slot = p;
      return true;
    }
  }
  return false;
}
template <typename T>
void Untrack(std::array<T*, kMaxHandles>& set, const T* p) {
  for (T*& slot : set) {
    if (slot == p) slot = nullptr;
  }
}

// The library's records come from the module's allocator when it gave one,
// as on the console.
template <typename T>
T* Make(const SceFontNewLibParams& params) {
  // A null from the module's allocFunc is passed on and nothing is constructed, so callers must
  // test the result.
  void* mem = params.allocFunc ? params.allocFunc(params.userData, sizeof(T)) : ::operator new(sizeof(T));
  return mem ? new (mem) T() : nullptr;
}
// params is still read after p is destroyed, so it must not lie inside p: sceFontDoneLib passes a
// copy for that reason.
template <typename T>
void Unmake(const SceFontNewLibParams& params, T* p) {
  p->~T();
  if (params.freeFunc) {
    params.freeFunc(params.userData, p);
  } else {
    ::operator delete(p);
  }
}

// At the end of a run the module's memory goes with it: forget its handles
// and release what FreeType holds for them.
void OnRunEnd() {
  // Faces go before libraries, because FT_Done_FreeType also destroys the faces made from it, and
  // a later FT_Done_Face would touch freed memory. The records are read here but not given back
  // through freeFunc.
  for (SceFontFont*& f : g_fonts) {
    if (f) FT_Done_Face(f->face);
    f = nullptr;
  }
  for (SceFontLib*& l : g_libs) {
    if (l) FT_Done_FreeType(l->ft);
    l = nullptr;
  }
}

// Where the font file is; empty when it is not installed.
std::string FindFontFile() {
  namespace fs = std::filesystem;
  pf::HostHeapScope host;
  const std::string usual = std::string(kFontDir) + "/opentype/ipafont-gothic/" + kFontFile;
  std::error_code ec;
  if (fs::is_regular_file(usual, ec)) return usual;
  // Searched only when the usual place has no such file. Errors land in ec instead of throwing,
  // and one that stops the walk counts as not found.
  for (fs::recursive_directory_iterator it(kFontDir, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().filename() == kFontFile && it->is_regular_file(ec)) return it->path().string();
  }
  return {};
}

void SetError(SceInt32* error, int code) {
  if (error) *error = code;
}

// Glyph index 0 is FreeType's answer for a character the font lacks. The alternative is tried
// then, unless it is 0, which stands for none. If the font lacks that one too, index 0 stays and
// the font's own missing-character glyph is drawn.
FT_UInt GlyphOf(const SceFontFont* f, unsigned int code) {
  FT_UInt gi = FT_Get_Char_Index(f->face, code);
  if (gi == 0 && f->lib->alt_code) gi = FT_Get_Char_Index(f->face, f->lib->alt_code);
  return gi;
}

// Loads and renders the glyph for `code` into the face's glyph slot.
int Render(SceFontFont* f, unsigned int code) {
  // The slot holds one glyph at a time: the next Render on this face overwrites it, so callers
  // take what they need before rendering again.
  if (FT_Load_Glyph(f->face, GlyphOf(f, code), FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(f->face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return sce_err::kFontInvalidFontData;
  }
  return 0;
}

// Keeps the larger of the old and new values, so a glyph drawn over a neighbour's edge does not
// erase it. With 4-bit pixels, two share a byte: SCE_FONT_PIXELFORMAT_4 puts odd x in the high
// half, the REV format even x. For x = 5 in the former, byte 2 is used: coverage 0xB7 becomes 0xB,
// and a byte of 0x3C turns into 0xBC.
void Plot(uint8_t* row, int x, int format, uint8_t coverage) {
  if (format == SCE_FONT_PIXELFORMAT_8) {
    row[x] = std::max(row[x], coverage);
    return;
  }
  uint8_t v = coverage >> 4;
  bool high = (x & 1) == (format == SCE_FONT_PIXELFORMAT_4 ? 1 : 0);
  uint8_t& b = row[x >> 1];
  if (high) {
    b = uint8_t(std::max<int>(b >> 4, v) << 4 | (b & 0x0F));
  } else {
    b = uint8_t((b & 0xF0) | std::max<int>(b & 0x0F, v));
  }
}

// Draws for both glyph image calls. The clip takes in cx0 and cy0 but not cx1 and cy1, in pixels
// of the image. Handle, format and buffer are checked before anything is rendered or written.
int DrawGlyph(SceFontFont* f, unsigned int code, const SceFontGlyphImage* img, int cx0, int cy0, int cx1, int cy1) {
  if (!Live(g_fonts, f)) return sce_err::kFontInvalidParameter;
  if (!img || !img->bufferPtr) return sce_err::kFontInvalidParameter;
  const int format = img->pixelFormat;
  if (format != SCE_FONT_PIXELFORMAT_8 && format != SCE_FONT_PIXELFORMAT_4 &&
      format != SCE_FONT_PIXELFORMAT_4_REV) {
    return sce_err::kFontInvalidParameter;
  }
  const int w = img->bufWidth, h = img->bufHeight, pitch = img->bytesPerLine;
  // Two pixels a byte, rounded up: a 4-bit row 7 pixels wide takes 4 bytes.
  const int row_bytes = format == SCE_FONT_PIXELFORMAT_8 ? w : (w + 1) / 2;
  // An image without width or height needs no check, as the clip below then lets no pixel through.
  // For the others the last row counts only its pixels, not its full pitch: 10 wide, 4 high, 16
  // bytes a line at 8 bits is 16 * 3 + 10 = 58 bytes.
  if (w > 0 && h > 0) {
    // Every byte the glyph could touch must be the caller's.
    if (pitch < row_bytes || !pf::InModuleMemory(img->bufferPtr, size_t(pitch) * size_t(h - 1) + size_t(row_bytes))) {
      return sce_err::kFontInvalidParameter;
    }
  }
  if (int e = Render(f, code)) return e;
  const FT_Bitmap& bm = f->face->glyph->bitmap;
  // Positions are in 64ths of a pixel and the fraction is dropped: 650 gives pixel 10. The
  // bitmap's top left corner goes there; the glyph's bearings are not added, so the caller
  // accounts for them.
  const int x0 = img->xPos64 >> 6, y0 = img->yPos64 >> 6;
  // Cutting the clip to the image makes the two tests in the loops enough to keep each write
  // inside it, even when the glyph starts at a negative position.
  cx0 = std::max(cx0, 0);
  cy0 = std::max(cy0, 0);
  cx1 = std::min(cx1, w);
  cy1 = std::min(cy1, h);
  auto* buf = static_cast<uint8_t*>(img->bufferPtr);
  for (int gy = 0; gy < int(bm.rows); ++gy) {
    int y = y0 + gy;
    if (y < cy0 || y >= cy1) continue;
    const uint8_t* src = bm.buffer + gy * bm.pitch;
    uint8_t* row = buf + size_t(y) * size_t(pitch);
    for (int gx = 0; gx < int(bm.width); ++gx) {
      int x = x0 + gx;
      if (x < cx0 || x >= cx1 || src[gx] == 0) continue;
      Plot(row, x, format, src[gx]);
    }
  }
  return 0;
}

}  // namespace
}  // namespace pf::font

using namespace pf::font;

SceFontLibHandle sceFontNewLib(const SceFontNewLibParams* params, SceInt32* errorCode) {
  // Both callbacks or neither: with just one, a record would be taken from one heap and given back
  // to another.
  if (!params || (params->allocFunc == nullptr) != (params->freeFunc == nullptr)) {
    SetError(errorCode, sce_err::kFontInvalidParameter);
    return nullptr;
  }
  // OnRunEnd clears the tables for all libraries, so it is registered once, not for each library.
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    pf::kern::AtRunEnd(OnRunEnd);
  }
  SceFontLib* lib = Make<SceFontLib>(*params);
  if (!lib) {
    SetError(errorCode, sce_err::kFontOutOfMemory);
    return nullptr;
  }
  lib->params = *params;
  bool ok;
  {
    pf::HostHeapScope host;
    ok = FT_Init_FreeType(&lib->ft) == 0;
  }
  // A ninth library at the same time finds no slot and gets the same error as a failed FreeType
  // start. ft is still null if the start failed, hence the test before releasing it.
  if (!ok || !Track(g_libs, lib)) {
    if (lib->ft) FT_Done_FreeType(lib->ft);
    Unmake(*params, lib);
    SetError(errorCode, sce_err::kFontOutOfMemory);
    return nullptr;
  }
  SetError(errorCode, 0);
  return lib;
}

int sceFontDoneLib(SceFontLibHandle libHandle) {
  if (!Live(g_libs, libHandle)) return sce_err::kFontInvalidLibId;
  // Fonts are closed while the library is still whole, since sceFontClose lowers its count, uses
  // its allocator and releases faces that belong to its FreeType instance.
  for (SceFontFont*& f : g_fonts) {
    if (f && f->lib == libHandle) sceFontClose(f);
  }
  Untrack(g_libs, libHandle);
  FT_Done_FreeType(libHandle->ft);
  // The free function is needed after the record that holds it has been destroyed.
  SceFontNewLibParams params = libHandle->params;
  Unmake(params, libHandle);
  return 0;
}

int sceFontGetNumFontList(SceFontLibHandle libHandle, SceInt32* errorCode) {
  if (!Live(g_libs, libHandle)) {
    SetError(errorCode, sce_err::kFontInvalidLibId);
    return 0;
  }
  SetError(errorCode, 0);
  return 1;
}

// The result is a font index for sceFontOpen, or the error code itself, which also goes to
// errorCode.
int sceFontFindOptimumFont(SceFontLibHandle libHandle, const SceFontStyle* style, SceInt32* errorCode) {
  if (!Live(g_libs, libHandle)) {
    SetError(errorCode, sce_err::kFontInvalidLibId);
    return sce_err::kFontInvalidLibId;
  }
  if (!style) {
    SetError(errorCode, sce_err::kFontInvalidParameter);
    return sce_err::kFontInvalidParameter;
  }
  // One font serves every style: it is the best match there is.
  SetError(errorCode, 0);
  return 0;
}

SceFontHandle sceFontOpen(SceFontLibHandle libHandle, int index, int mode, SceInt32* errorCode) {
  (void)mode;
  if (!Live(g_libs, libHandle)) {
    SetError(errorCode, sce_err::kFontInvalidLibId);
    return nullptr;
  }
  if (index != 0) {
    SetError(errorCode, sce_err::kFontInvalidParameter);
    return nullptr;
  }
  // A numFonts of 0 still allows one font.
  if (libHandle->open_fonts >= int(std::max<SceUInt32>(libHandle->params.numFonts, 1))) {
    SetError(errorCode, sce_err::kFontTooManyOpenFonts);
    return nullptr;
  }
  std::string path = FindFontFile();
  if (path.empty()) {
    std::fprintf(stderr,
                 "font: the system font %s is not under %s; install Debian's fonts-ipafont-gothic "
                 "(scripts/install-deps.sh does)\n",
                 kFontFile, kFontDir);
    SetError(errorCode, sce_err::kFontHandlerOpenFailed);
    return nullptr;
  }
  FT_Face face = nullptr;
  {
    pf::HostHeapScope host;
    // A width of 0 means the same as the height. A face can exist although the call failed as a
    // whole, when only setting the size went wrong, and then has to be released.
    if (FT_New_Face(libHandle->ft, path.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) {
      if (face) FT_Done_Face(face);
      std::fprintf(stderr, "font: cannot read %s\n", path.c_str());
      SetError(errorCode, sce_err::kFontInvalidFontData);
      return nullptr;
    }
  }
  SceFontFont* f = Make<SceFontFont>(libHandle->params);
  // This limit is the table's eight fonts over all libraries, so it can be met before the
  // library's own numFonts. A failed allocation reports out of memory instead.
  if (!f || !Track(g_fonts, f)) {
    FT_Done_Face(face);
    if (f) Unmake(libHandle->params, f);
    SetError(errorCode, f ? sce_err::kFontTooManyOpenFonts : sce_err::kFontOutOfMemory);
    return nullptr;
  }
  f->lib = libHandle;
  f->face = face;
  libHandle->open_fonts++;
  SetError(errorCode, 0);
  return f;
}

int sceFontClose(SceFontHandle fontHandle) {
  if (!Live(g_fonts, fontHandle)) return sce_err::kFontInvalidParameter;
  // Once out of the table the handle is refused, so closing it twice gives an error and not a
  // second release.
  Untrack(g_fonts, fontHandle);
  FT_Done_Face(fontHandle->face);
  // Fetched before Unmake destroys the font's record; the params passed to Unmake lie in the
  // library, which stays.
  SceFontLib* lib = fontHandle->lib;
  lib->open_fonts--;
  Unmake(lib->params, fontHandle);
  return 0;
}

int sceFontGetFontInfo(SceFontHandle fontHandle, SceFontInfo* info) {
  if (!Live(g_fonts, fontHandle)) return sce_err::kFontInvalidParameter;
  if (!info) return sce_err::kFontInvalidParameter;
  const FT_Size_Metrics& m = fontHandle->face->size->metrics;
  *info = SceFontInfo{};
  // FreeType's sizes are in 64ths of a pixel, with the descender negative below the baseline, so
  // the height is the difference. An ascender of 896 and a descender of -128 give 1024: 16.0 in
  // the F field and 16 in the whole-pixel one.
  const int32_t asc = int32_t(m.ascender), desc = int32_t(m.descender), adv = int32_t(m.max_advance);
  info->maxGlyphWidthI = adv;
  info->maxGlyphHeightI = asc - desc;
  info->maxGlyphAscenderI = asc;
  info->maxGlyphDescenderI = desc;
  info->maxGlyphLeftXI = 0;
  info->maxGlyphBaseYI = asc;
  info->minGlyphCenterXI = adv / 2;
  info->maxGlyphTopYI = asc;
  info->maxGlyphAdvanceXI = adv;
  info->maxGlyphAdvanceYI = asc - desc;
  info->maxGlyphWidthF = float(info->maxGlyphWidthI) / 64;
  info->maxGlyphHeightF = float(info->maxGlyphHeightI) / 64;
  info->maxGlyphAscenderF = float(asc) / 64;
  info->maxGlyphDescenderF = float(desc) / 64;
  info->maxGlyphLeftXF = 0;
  info->maxGlyphBaseYF = float(asc) / 64;
  info->minGlyphCenterXF = float(adv / 2) / 64;
  info->maxGlyphTopYF = float(asc) / 64;
  info->maxGlyphAdvanceXF = float(adv) / 64;
  info->maxGlyphAdvanceYF = float(asc - desc) / 64;
  info->maxGlyphWidth = SceUShort16(adv >> 6);
  info->maxGlyphHeight = SceUShort16((asc - desc) >> 6);
  info->charMapLength = SceUInt32(fontHandle->face->num_glyphs);
  SceFontStyle& s = info->fontStyle;
  s.fontH = s.fontV = kPoints;
  s.fontHRes = s.fontVRes = 128.0f;
  s.fontWeight = 400.0f;
  s.fontFamily = SCE_FONT_FAMILY_SANS_SERIF;
  s.fontStyle = SCE_FONT_STYLE_REGULAR;
  s.fontLanguage = SCE_FONT_LANGUAGE_JAPANESE;
  // FreeType leaves family_name null for a face without one. Longer names are cut to the field.
  std::snprintf(s.fontName, sizeof s.fontName, "%s", fontHandle->face->family_name ? fontHandle->face->family_name : "");
  std::snprintf(s.fontFileName, sizeof s.fontFileName, "%s", kFontFile);
  info->BPP = 8;
  return 0;
}

// Takes effect at the next render for each font of the library; 0 turns the substitution off.
int sceFontSetAltCharacterCode(SceFontLibHandle libHandle, unsigned int charCode) {
  if (!Live(g_libs, libHandle)) return sce_err::kFontInvalidLibId;
  libHandle->alt_code = charCode;
  return 0;
}

int sceFontGetCharInfo(SceFontHandle fontHandle, unsigned int charCode, SceFontCharInfo* charInfo) {
  if (!Live(g_fonts, fontHandle)) return sce_err::kFontInvalidParameter;
  if (!charInfo) return sce_err::kFontInvalidParameter;
  // The bitmap's size and offsets are known only after rendering. A missing character reports the
  // alternative's measures, matching what DrawGlyph would draw.
  if (int e = Render(fontHandle, charCode)) return e;
  const FT_GlyphSlot g = fontHandle->face->glyph;
  const FT_Glyph_Metrics& m = g->metrics;
  *charInfo = SceFontCharInfo{};
  charInfo->bitmapWidth = g->bitmap.width;
  charInfo->bitmapHeight = g->bitmap.rows;
  charInfo->bitmapLeft = g->bitmap_left;
  charInfo->bitmapTop = g->bitmap_top;
  charInfo->sfp26Width = int32_t(m.width);
  charInfo->sfp26Height = int32_t(m.height);
  charInfo->sfp26Ascender = int32_t(m.horiBearingY);
  // Top edge minus height, so negative below the baseline: 704 - 832 = -128, two pixels under it.
  charInfo->sfp26Descender = int32_t(m.horiBearingY - m.height);
  charInfo->sfp26BearingHX = int32_t(m.horiBearingX);
  charInfo->sfp26BearingHY = int32_t(m.horiBearingY);
  charInfo->sfp26BearingVX = int32_t(m.vertBearingX);
  charInfo->sfp26BearingVY = int32_t(m.vertBearingY);
  charInfo->sfp26AdvanceH = int32_t(m.horiAdvance);
  charInfo->sfp26AdvanceV = int32_t(m.vertAdvance);
  return 0;
}

int sceFontGetCharGlyphImage(SceFontHandle fontHandle, unsigned int charCode, const SceFontGlyphImage* glyphImage) {
  // The bounds stand for no clip: DrawGlyph cuts them to the image's size.
  return DrawGlyph(fontHandle, charCode, glyphImage, 0, 0, 0x7FFF, 0x7FFF);
}

int sceFontGetCharGlyphImage_Clip(SceFontHandle fontHandle, unsigned int charCode,
                                  const SceFontGlyphImage* glyphImage, int clipX, int clipY, int clipWidth,
                                  int clipHeight) {
  // The clip's origin may be negative, its size may not: clipX -5 with width 20 leaves columns 0
  // to 14. A size of 0 passes and draws nothing.
  if (clipWidth < 0 || clipHeight < 0) return sce_err::kFontInvalidParameter;
  return DrawGlyph(fontHandle, charCode, glyphImage, clipX, clipY, clipX + clipWidth, clipY + clipHeight);
}
