/*
 * Reads message files into slots of 16-bit code arrays and turns those codes, or formatted C
 * strings, into one textured primitive per glyph. LoadInto fills a slot, Message checks slot and
 * index for the measuring and drawing methods, and PutGlyph builds the rectangles that a PrimBlock
 * gathers until Commit hands them to a layer. Draw calls Measure for each line to find where it
 * starts, so both must round widths alike. scale, line_spacing and display_mode are shared state:
 * set them before measuring and leave them alone until the text is drawn. The font pages must be
 * in texture entries 0 and 1, which LoadFonts sees to.
 */
#include "shell/text/message.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/byte_order.h"
#include "shell/graphics/aim.h"
#include "shell/system/debug_print.h"
#include "shell/files/pack_file.h"
#include "shell/text/system_font.h"
#include "shell/title/title_config.h"

namespace {

StaticSingletonUser<CAimManager> g_aim_user;

// A message whose first line begins with this text has its bracketed part replaced by the system
// font text, if one is set.
constexpr char kMarker[] = "[libfont]";
// Page 0 glyphs are numbered from the ASCII code less 31, so '[' is 91 - 31 = 60 and ']' is 93 -
// 31 = 62.
constexpr uint16_t kPlaceholderOpen = 60;   // '['
constexpr uint16_t kPlaceholderClose = 62;  // ']'

// The code at i, with the end of the array read as the end of the message.
uint16_t CodeAt(const MessageEntry& m, int i) { return i < m.length ? m.codes[i] : kMesEnd; }

// A glyph code's page and glyph; false for a page beyond the two, which
// draws as a blank.
bool SplitGlyph(uint16_t code, int* page, int* glyph) {
  *page = code >> 8;
  *glyph = code & 0xff;
  // 0x0141 gives page 1, glyph 65. The control codes would split to page 255 and pass for blanks,
  // so callers must test for them first.
  return *page < kGlyphPages;
}

// Also works on an empty slot and on one that loading left half filled, because codes not yet
// allocated are null. The reset makes a second call harmless and marks the slot free for Load.
void FreeSlot(MessageSlot& s) {
  if (s.entries != nullptr) {
    for (int i = 0; i < s.count; ++i) delete[] s.entries[i].codes;
  }
  delete[] s.entries;
  s.entries = nullptr;
  s.count = 0;
}

// Text longer than 255 characters is cut. The buffer is taken by reference to an array so that
// sizeof gives 256 and not the size of a pointer.
void Format(char (&buf)[256], const char* format, va_list ap) {
  std::vsnprintf(buf, sizeof buf, format, ap);
}

}  // namespace

// The next call overwrites the result, so use it up before asking for another path.
const char* MakeMessagePath(const char* name) {
  static char path[256];
  std::snprintf(path, sizeof path, "DATA/MESSAGE/USA/%s", name);
  return path;
}

CMessageManager::CMessageManager() {
  // The slot fields have no defaults, and FreeSlot and Message both rely on a null entries pointer
  // to recognise an empty slot.
  for (auto& s : slots) s = MessageSlot{0, nullptr};
}

CMessageManager::~CMessageManager() { UnloadSlots(); }

// ---- Loading --------------------------------------------------------------------------

int CMessageManager::LoadFonts() {
  // The entry numbers 0 and 1 must equal the glyph page numbers, since PutGlyph stores the page as
  // the texture. A return of 1 says that the manager was there, not that both files loaded.
  SingletonUse<CAimManager> aim;
  if (!aim) return 0;
  aim->FixLoad(0, MakeMessagePath("FONT0.AIM"));
  aim->FixLoad(1, MakeMessagePath("FONT1.AIM"));
  return 1;
}

// Every count and length is checked against the file before anything is
// kept; a bad file leaves the slot empty.
int CMessageManager::LoadInto(int slot, const char* name) {
  const char* path = MakeMessagePath(name);
  ForgetPackEntry();
  // The first read passes no buffer and serves only to learn the size; the second fills a buffer
  // of exactly that size.
  const int size = ReadPackFile(path, nullptr, 0);
  if (size < 4) {
    // Without a pack file every message file is missing; that was reported.
    if (PackFileIsOpen()) FaultPrint("MES %s: missing or empty\n", path);
    return 0;
  }
  auto* file = new uint8_t[size_t(size)];
  const char* why = nullptr;
  // The file is parsed into a local slot, so slots[slot] changes only once everything has been
  // accepted.
  MessageSlot s{0, nullptr};
  if (ReadPackFile(path, file, uint32_t(size)) != size) {
    why = "truncated";
  } else {
    const uint64_t count = pf::Le32(file);
    // Each message takes at least its 4-byte length, so a 20-byte file can hold no more than (20 -
    // 4) / 4 = 4. This also bounds the allocation below by the file size.
    if (count > uint64_t(size - 4) / 4) {
      why = "message count beyond the file";
    } else {
      s.count = int32_t(count);
      // The parentheses zero the entries; without them FreeSlot would delete garbage pointers
      // after a break halfway through the loop.
      s.entries = new MessageEntry[count]();
      uint64_t pos = 4;
      for (uint64_t i = 0; i < count; ++i) {
        if (pos + 4 > uint64_t(size)) {
          why = "message beyond the file";
          break;
        }
        const uint64_t len = pf::Le32(file + pos);
        // The test above guarantees that the subtraction cannot wrap, and 64-bit arithmetic keeps
        // len * 2 from overflowing. With size 20 and pos 4 there are 12 bytes left, so a length of
        // 6 passes and 7 fails.
        if (len * 2 > uint64_t(size) - pos - 4) {
          why = "message length beyond the file";
          break;
        }
        s.entries[i].length = int32_t(len);
        // A message of length 0 still gets an array, whose element is not read because CodeAt
        // compares with the length first.
        s.entries[i].codes = new uint16_t[len == 0 ? 1 : len];
        // The codes are copied byte for byte, which gives the right values only on a little-endian
        // machine like the file.
        std::memcpy(s.entries[i].codes, file + pos + 4, len * 2);
        pos += 4 + len * 2;
      }
    }
  }
  delete[] file;
  if (why != nullptr) {
    FaultPrint("MES %s: %s\n", path, why);
    FreeSlot(s);
    return 0;
  }
  // The old contents are not freed here, so the slot must already be empty: FixLoad unloads it
  // first and Load picks a free one.
  slots[slot] = s;
  return 1;
}

int CMessageManager::FixLoad(int slot, const char* name) {
  if (slot < 0 || slot >= kFixedSlots) {
    DebugPrint("%s FixLoad Error", name);
    return 0;
  }
  // Unloading comes first, so after a failed load the slot is empty and does not keep showing the
  // old messages. The return value reports only whether the slot number was valid.
  Unload(slot);
  LoadInto(slot, name);
  return 1;
}

int CMessageManager::Load(const char* name) {
  for (int i = kFixedSlots; i < kSlots; ++i) {
    // A bad file ends the search, as another slot would not help. A valid file with no messages
    // still occupies its slot, because its entries pointer is not null.
    if (slots[i].entries == nullptr) return LoadInto(i, name) ? i : -1;
  }
  return -1;
}

void CMessageManager::Unload(int slot) {
  // kAllLoaded is 10, one past the last slot, so it cannot be mistaken for a real one. The fixed
  // slots keep their messages.
  if (slot == kAllLoaded) {
    for (int i = kFixedSlots; i < kSlots; ++i) FreeSlot(slots[i]);
    return;
  }
  // Other numbers out of range are ignored, so the -1 of a failed Load may be passed in.
  if (slot >= 0 && slot < kSlots) FreeSlot(slots[slot]);
}

void CMessageManager::UnloadSlots() {
  for (auto& s : slots) FreeSlot(s);
}

void CMessageManager::UnloadAll() {
  // Besides the messages this gives up both font pages, so LoadFonts has to run again before
  // glyphs can be drawn.
  UnloadSlots();
  SingletonUse<CAimManager> aim;
  if (aim) {
    aim->Release(0);
    aim->Release(1);
  }
}

// A glyph 16 texels wide is drawn 16, 11 or 20 pixels wide at levels 0, 1 and 2. Any other level
// keeps the current scale.
void CMessageManager::SetScaleLevel(int level) {
  switch (level) {
    case 0: scale = 1.0f; break;
    case 1: scale = 0.7f; break;
    case 2: scale = 1.25f; break;
    default: break;
  }
}

// The pointer leads into the slot's own array and is dead once that slot is unloaded or reloaded.
const MessageEntry* CMessageManager::Message(int slot, int index) const {
  if (slot < 0 || slot >= kSlots || slots[slot].entries == nullptr) return nullptr;
  if (index < 0 || index >= slots[slot].count) return nullptr;
  return &slots[slot].entries[index];
}

// Scale 1.25 with spacing 0.5 gives 16 x 1.25 x 1.5 = 30. This is the step between drawn lines,
// whereas Measure adds up the tallest glyph of each line and ignores the spacing.
int CMessageManager::LineHeight() const { return int(16.0f * scale * (1.0f + line_spacing)); }

// ---- Measuring ------------------------------------------------------------------------

void CMessageManager::Measure(int slot, int index, int* width, int* height, int line) {
  int w = 0, h = 0;
  if (const MessageEntry* m = Message(slot, index)) {
    float lw = 0;
    int lh = 0, widest = 0, total = 0, cur = 1;
    bool done = false;
    // CodeAt returns the end code past the array, so the loop stops even if the message has no end
    // code of its own.
    for (int i = 0; !done; ++i) {
      const uint16_t c = CodeAt(*m, i);
      int page, glyph;
      switch (c) {
        case kMesEnd: done = true; break;
        case kMesNewLine:
          // For the whole message each finished line is folded into the widest width and the total
          // height. For a single line the scan stops at its new line code, with lw and lh still
          // holding that line.
          if (line == -1) {
            widest = std::max(widest, int(lw));
            total += lh;
          } else if (cur == line) {
            done = true;
            break;
          }
          lw = 0;
          lh = 0;
          ++cur;
          break;
        case kMesSpace: lw = float(int(lw + 8.0f * scale)); break;
        default:
          if (!SplitGlyph(c, &page, &glyph)) {
            lw = float(int(lw + 8.0f * scale));
            break;
          }
          // The width is cut to a whole number after each glyph, as the pen is when drawing. At
          // scale 0.7 two glyphs of width 15 give 10 and then 20, not 21.
          lw = float(int(lw + float(GlyphSizeTable[page][glyph].width) * scale));
          lh = std::max(lh, int(float(GlyphSizeTable[page][glyph].height) * scale));
          break;
      }
    }
    // The last line has no new line code to fold it in, so it is added here.
    if (line == -1) {
      w = std::max(widest, int(lw));
      h = total + lh;
    } else {
      w = int(lw);
      h = lh;
    }
  }
  if (width) *width = w;
  if (height) *height = h;
}

int CMessageManager::CountLines(int slot, int index) {
  const MessageEntry* m = Message(slot, index);
  if (m == nullptr) return 0;
  int n = 1;
  // Each new line code adds one, so a message that ends in a new line counts an empty last line,
  // and an existing but empty message counts as 1.
  for (int i = 0; i < m->length && m->codes[i] != kMesEnd; ++i) n += m->codes[i] == kMesNewLine;
  return n;
}

bool CMessageManager::FindMarker(const MessageEntry& m, const char* marker) const {
  for (int i = 0; marker[i] != 0; ++i) {
    const uint16_t c = CodeAt(m, i);
    // The marker's characters are shifted to glyph codes, 'l' (108) becoming 77. An end or new
    // line before the marker is complete means no match, and an empty marker matches anything.
    if (c == kMesEnd || c == kMesNewLine || c != uint16_t(uint8_t(marker[i]) - 31)) return false;
  }
  return true;
}

int CMessageManager::MeasureString(const char* s, bool centred_glyphs) const {
  float w = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p != 0; ++p) {
    // With centred_glyphs a space is an ordinary glyph, number 31, and takes its width from the
    // table.
    if (*p == ' ' && !centred_glyphs) {
      w = float(int(w + 8.0f * scale));
      continue;
    }
    // 'A' (65) becomes glyph 34, or 64 with centred_glyphs. The cast wraps small codes, 10
    // becoming 235, so the index stays inside the 256-entry table.
    const uint8_t g = uint8_t(*p - (centred_glyphs ? 1 : 31));
    w = float(int(w + float(GlyphSizeTable[0][g].width) * scale));
  }
  return int(w);
}

int CMessageManager::MeasureFormat(const char* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  Format(buf, format, ap);
  va_end(ap);
  return MeasureString(buf, false);
}

// ---- Drawing --------------------------------------------------------------------------

bool CMessageManager::PutGlyph(SpriteRectTextured* p, int page, int glyph, int offset, int x, int y,
                               uint32_t color, int* advance) {
  // Cleared before the checks, so a refused glyph does not move the caller's pen.
  if (advance) *advance = 0;
  if (page < 0 || page >= kGlyphPages || (display_mode != 0 && display_mode != 1)) return false;
  const GlyphSize gs = GlyphSizeTable[page][glyph & 0xff];
  SetStandardHeader(*p, kPrimRectTextured);
  p->offset = offset;
  p->texture = page;
  p->color = color;
  // The page is a grid of 16 x 16 cells, with the low four bits giving the column and the high
  // four the row: glyph 34 (0x22) starts at 32, 32.
  SetRectUv(p->uv, 16 * (glyph & 15), 16 * ((glyph & 0xff) >> 4), gs.width, gs.height);
  const int sw = int(float(gs.width) * scale), sh = int(float(gs.height) * scale);
  if (display_mode == 0) {
    p->x = x, p->y = y, p->width = sw, p->height = sh;
    if (advance) *advance = sw;
  } else {
    // In the rotated layout the upright glyph's lower left corner is turned to become the
    // rectangle's position, and width and height change places. The advance stays the upright
    // width, because callers move the pen in unrotated coordinates.
    float fx = float(x), fy = float(y) + float(gs.height) * scale;
    RotatePoint(fx, fy);
    p->x = int(fx), p->y = int(fy), p->width = sh, p->height = sw;
    p->flips = kFlipTurn;
    if (advance) *advance = sw;
  }
  return true;
}

void CMessageManager::Draw(int slot, int index, int x, int y, int layer, uint32_t color, int offset,
                           int alignment) {
  if (display_mode == 2) DebugPrint("CMessageManager::Draw() _displaymode Error!!");
  const MessageEntry* m = Message(slot, index);
  // Leaving here, before Acquire, keeps it paired with the Release at the end; no return lies
  // between the two.
  if (m == nullptr || CodeAt(*m, 0) == kMesEnd) return;
  // The single-player form has no system font: the marker is drawn from the
  // glyph pages like any other text.
  const bool system_font = !SinglePlayerShell();
  CSystemFont* font = system_font ? CSystemFont::Acquire() : nullptr;
  SystemFontText* text = system_font && system_text != nullptr && FindMarker(*m, kMarker) ? system_text : nullptr;

  auto line_start = [&](int line) {
    int w = 0;
    Measure(slot, index, &w, nullptr, line);
    if (text != nullptr && font) {
      w += font->MeasureText(text->string, text->natural_height) - MeasureFormat("%s", kMarker);
    }
    if (alignment == 1) return x - w / 2;
    if (alignment == 2) return x - w;
    return x;
  };

  SingletonUse<CSpriteMng> sprites;
  // Room for every code as a glyph; spaces and control codes merely leave some of it unused.
  PrimBlock block(sprites.get(), uint32_t(m->length) * sizeof(SpriteRectTextured));
  const int line_height = LineHeight();
  int line = 1;
  int px = line_start(line), py = y;
  for (int i = 0;; ++i) {
    const uint16_t c = CodeAt(*m, i);
    if (c == kMesEnd) break;
    if (c == kMesNewLine) {
      py += line_height;
      px = line_start(++line);
      continue;
    }
    if (c == kMesSpace) {
      px += int(8.0f * scale);
      continue;
    }
    if (text != nullptr && c == kPlaceholderOpen) {
      // The placeholder runs to the closing bracket, or ends at a new line;
      // one that the message's end cuts is drawn as it stands.
      int j = i + 1;
      while (CodeAt(*m, j) != kPlaceholderClose && CodeAt(*m, j) != kMesNewLine && CodeAt(*m, j) != kMesEnd) ++j;
      if (CodeAt(*m, j) != kMesEnd) {
        // Only the position is noted here; the string itself is drawn by DrawText after the loop.
        text->draw_x = px;
        text->draw_y = py;
        if (font) px += font->MeasureText(text->string, text->height);
        // The loop adds one to i. After a closing bracket at 8 it goes on at 9, while for a new
        // line j - 1 makes that code the next one read, so the line still breaks.
        i = CodeAt(*m, j) == kPlaceholderClose ? j : j - 1;
        continue;
      }
    }
    int page, glyph;
    if (!SplitGlyph(c, &page, &glyph)) {
      px += int(8.0f * scale);
      continue;
    }
    SpriteRectTextured p;
    int advance = 0;
    if (PutGlyph(&p, page, glyph, offset, px, py, color, &advance)) block.Put(p);
    px += advance;
  }
  // The glyphs go to the layer passed in; the system font text follows in a block of its own, on
  // the layer stored in the text.
  block.Commit(layer);
  if (text != nullptr && font) font->DrawText(text);
  if (system_font) CSystemFont::Release();
}

// Wraps between any two glyphs without looking for words, and starts every line at x. Codes that
// are new lines still break the line.
void CMessageManager::DrawWrapped(int slot, int index, int x, int y, int width, int layer, uint32_t color,
                                  int offset) {
  if (display_mode == 2) DebugPrint("CMessageManager::Draw() _displaymode Error!!");
  const MessageEntry* m = Message(slot, index);
  if (m == nullptr || CodeAt(*m, 0) == kMesEnd) return;
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), uint32_t(m->length) * sizeof(SpriteRectTextured));
  const int line_height = LineHeight();
  int px = x, py = y, line_width = 0;
  auto new_line = [&] {
    py += line_height;
    px = x;
    line_width = 0;
  };
  for (int i = 0;; ++i) {
    const uint16_t c = CodeAt(*m, i);
    if (c == kMesEnd) break;
    if (c == kMesNewLine) {
      new_line();
      continue;
    }
    int page, glyph;
    if (c == kMesSpace || !SplitGlyph(c, &page, &glyph)) {
      const int sp = int(8.0f * scale);
      line_width += sp;
      if (line_width > width) {
        new_line();  // the space is dropped
      } else {
        px += sp;
      }
      continue;
    }
    const int gw = int(float(GlyphSizeTable[page][glyph].width) * scale);
    // In a width of 40, two glyphs of 16 fit and the third (48) moves down. The test for a line
    // that is not empty lets a glyph wider than the box be drawn by itself without a needless
    // blank line before it.
    if (line_width > 0 && line_width + gw > width) new_line();
    line_width += gw;
    SpriteRectTextured p;
    int advance = 0;
    if (PutGlyph(&p, page, glyph, offset, px, py, color, &advance)) block.Put(p);
    px += advance;
  }
  block.Commit(layer);
}

void CMessageManager::DrawString(int x, int y, int pitch, int layer, uint32_t color, const char* s,
                                 bool centred_glyphs) {
  const size_t n = std::strlen(s);
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), uint32_t(n) * sizeof(SpriteRectTextured));
  float px = float(x);
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(s); *c != 0; ++c) {
    if (*c == ' ' && !centred_glyphs) {
      // Without a pitch a space moves the pen just as MeasureString counts it; with one it takes a
      // full cell.
      px = pitch != 0 ? px + float(pitch) : float(int(px + 8.0f * scale));
      continue;
    }
    const int glyph = uint8_t(*c - (centred_glyphs ? 1 : 31));
    const int w = int(float(GlyphSizeTable[0][glyph].width) * scale);
    // A pitch gives fixed cells with the glyph in the middle: pitch 16 and width 10 start 3 pixels
    // in. A glyph wider than its cell sticks out on both sides.
    const int gx = pitch != 0 ? int(px) + (pitch - w) / 2 : int(px);
    SpriteRectTextured p;
    int advance = 0;
    if (PutGlyph(&p, 0, glyph, -1, gx, y, color, &advance)) block.Put(p);
    px += pitch != 0 ? float(pitch) : float(advance);
  }
  block.Commit(layer);
}

void CMessageManager::DrawFormat(int x, int y, int pitch, int layer, uint32_t color, const char* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  Format(buf, format, ap);
  va_end(ap);
  DrawString(x, y, pitch, layer, color, buf, false);
}

void CMessageManager::DrawFormatCentered(int x, int y, int pitch, int layer, uint32_t color, const char* format,
                                         ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  Format(buf, format, ap);
  va_end(ap);
  // Here x is still the left edge of the text. The flag changes the character mapping, which
  // subtracts 1 and not 31, and makes a space a glyph.
  DrawString(x, y, pitch, layer, color, buf, true);
}

void CMessageManager::DrawFormatRotated(int x, int y, int pitch, int layer, uint32_t color, float angle,
                                        const char* format, ...) {
  char buf[256];
  va_list ap;
  va_start(ap, format);
  Format(buf, format, ap);
  va_end(ap);
  const size_t n = std::strlen(buf);
  // The full width is needed before the first glyph, because the whole string turns about its
  // centre.
  const float total = pitch != 0 ? float(pitch) * float(n) : float(MeasureString(buf, false));
  float cx = float(x) + total / 2.0f, cy = float(y) + 16.0f * scale * 0.5f;
  // The corners below are placed in the rotated layout, so the centre has to move there too.
  if (display_mode == 1) RotatePoint(cx, cy);
  // Converts degrees to radians. At 90 a point 10 to the right of the centre lands 10 above it, so
  // positive angles turn anticlockwise with y pointing down.
  const float a = angle * 0.017453292f;
  const float ca = std::cos(a), sa = std::sin(a);

  SingletonUse<CSpriteMng> sprites;
  // Quads are used because a turned glyph no longer fits a rectangle that has only a position and
  // a size.
  PrimBlock block(sprites.get(), uint32_t(n) * sizeof(SpriteQuadTextured));
  float px = float(x);
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(buf); *c != 0; ++c) {
    if (*c == ' ') {
      px = pitch != 0 ? px + float(pitch) : float(int(px + 8.0f * scale));
      continue;
    }
    const int glyph = uint8_t(*c - 31);
    const GlyphSize gs = GlyphSizeTable[0][glyph];
    const float w = float(int(float(gs.width) * scale)), h = float(int(float(gs.height) * scale));
    SpriteQuadTextured q;
    SetStandardHeader(q, kPrimQuadTextured);
    q.texture = 0;
    q.color = color;
    SetRectUv(q.uv, 16 * (glyph & 15), 16 * (glyph >> 4), gs.width, gs.height);
    float gx = px;
    if (pitch != 0) {
      gx = px + (float(pitch) - w) / 2.0f;
      q.flips = kFlipTurn;
      px += float(pitch);
    } else {
      px += display_mode == 1 ? h : w;
    }
    // The order is upper left, upper right, lower left, lower right in both layouts.
    Vec3 corners[4];
    if (display_mode == 1) {
      float X = gx, Y = float(y) + h;
      RotatePoint(X, Y);
      corners[0] = {X, Y, 0}, corners[1] = {X + h, Y, 0}, corners[2] = {X, Y + w, 0}, corners[3] = {X + h, Y + w, 0};
    } else {
      const float gy = float(y);
      corners[0] = {gx, gy, 0}, corners[1] = {gx + w, gy, 0}, corners[2] = {gx, gy + h, 0},
      corners[3] = {gx + w, gy + h, 0};
    }
    for (int k = 0; k < 4; ++k) {
      const float dx = corners[k].x - cx, dy = corners[k].y - cy;
      // Each corner is turned about the centre and then cut to whole pixels.
      q.corners[k] = Vec3{float(int(cx + dx * ca + dy * sa)), float(int(cy - dx * sa + dy * ca)), 0.0f};
    }
    block.Put(q);
  }
  block.Commit(layer);
}
