// Message texts: message files (.MES) of the pack file drawn with the two
// glyph pages FONT0.AIM and FONT1.AIM as textured rectangles, measured and
// aligned per line, wrapped, at three scales and in the rotated layout.
//
// MES (little-endian): u32 message count; per message a u32 length and that
// many u16 codes, the final 0xFFFF included. Codes: 0xFFFF end, 0xFFFE new
// line, 0xFFFD space (8 x scale pixels), otherwise a glyph: high byte the
// page, low byte the glyph on the page.
#pragma once

#include <cstdint>

#include "shell/text/message_glyphs.h"
#include "shell/system/singleton.h"
#include "shell/graphics/sprite.h"

struct SystemFontText;

inline constexpr uint16_t kMesEnd = 0xFFFF;
inline constexpr uint16_t kMesNewLine = 0xFFFE;
inline constexpr uint16_t kMesSpace = 0xFFFD;

struct MessageEntry {
  int32_t length;  // codes
  uint16_t* codes;
};

struct MessageSlot {
  int32_t count;
  MessageEntry* entries;  // null = free
};

// "DATA/MESSAGE/USA/" and the name, in a static buffer.
const char* MakeMessagePath(const char* name);

class CMessageManager : public CSingleton<CMessageManager> {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kFixedSlots = 4;
  static constexpr int kAllLoaded = 10;

  CMessageManager();
  ~CMessageManager() override;

  int LoadFonts();
  // Loads into fixed slot 0-3. A missing or malformed file leaves it empty.
  int FixLoad(int slot, const char* name);
  // The first free slot of 4-9, or -1 (all taken, or the file is bad).
  int Load(const char* name);
  void Unload(int slot);
  void UnloadSlots();
  void UnloadAll();

  void SetScaleLevel(int level);
  void SetScale(float f) { scale = f; }
  void SetLineSpacing(float f) { line_spacing = f; }
  void SetSystemFontText(SystemFontText* text) { system_text = text; }

  // Alignment 0 left (x the left edge), 1 centre, 2 right, per line.
  void Draw(int slot, int index, int x, int y, int layer, uint32_t color, int offset, int alignment);
  void DrawWrapped(int slot, int index, int x, int y, int width, int layer, uint32_t color, int offset);
  void DrawFormat(int x, int y, int pitch, int layer, uint32_t color, const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  void DrawFormatCentered(int x, int y, int pitch, int layer, uint32_t color, const char* format, ...)
      __attribute__((format(printf, 7, 8)));
  void DrawFormatRotated(int x, int y, int pitch, int layer, uint32_t color, float angle, const char* format, ...)
      __attribute__((format(printf, 8, 9)));
  // Fills one glyph primitive; false (primitive untouched) when the display
  // mode is not set. The pen advance goes to *advance.
  bool PutGlyph(SpriteRectTextured* prim, int page, int glyph, int offset, int x, int y, uint32_t color,
                int* advance);

  // Line -1: the whole message; n >= 1: line n alone.
  void Measure(int slot, int index, int* width, int* height, int line);
  int MeasureFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  int CountLines(int slot, int index);
  // Whether the first line of the message begins with the ASCII marker.
  bool FindMarker(const MessageEntry& message, const char* marker) const;

  // The message, or null for a slot or index that holds none.
  const MessageEntry* Message(int slot, int index) const;

  MessageSlot slots[kSlots];
  int32_t display_mode = 2;  // 0 normal, 1 rotated, 2 not set
  float scale = 1.0f;
  float line_spacing = 0.0f;
  SystemFontText* system_text = nullptr;

 private:
  int LoadInto(int slot, const char* name);
  int LineHeight() const;
  int MeasureString(const char* s, bool centred_glyphs) const;
  void DrawString(int x, int y, int pitch, int layer, uint32_t color, const char* s, bool centred_glyphs);
};
