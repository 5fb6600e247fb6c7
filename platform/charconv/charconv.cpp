// Character-code conversion. UTF-8 and UTF-16 are decoded and encoded here;
// Shift-JIS (the console's, code page 932) goes through the host's iconv,
// one character at a time so that a bad character costs one error character
// and nothing else.
#include "console/charconv.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/memory_map.h"

namespace {

// Converts NUL-terminated text between the three codes by way of single code points: Convert pulls
// one from the source with a Next function, hands it to the target's Put function and repeats
// until the text ends or the buffer is full. Count runs the same decoders, so lengths and
// conversions agree on what one character is. A decoder's 0 means the end and kBad a broken
// sequence, while an encoder's 0 stops the conversion and its -1 asks for the error character. The
// error characters and the iconv descriptors are shared by all calls.
constexpr uint32_t kBad = 0xFFFFFFFFu;

// One replacement code point per target code, kept across calls until it is set again.
int g_err_utf8 = '?';
int g_err_utf16 = '?';
int g_err_sjis = '?';

iconv_t Converter(bool to_sjis) {
  static iconv_t from = reinterpret_cast<iconv_t>(-1);
  static iconv_t to = reinterpret_cast<iconv_t>(-1);
  iconv_t& cd = to_sjis ? to : from;
  // A descriptor is opened on first use and then kept; a failed open leaves -1 in the slot, so the
  // next call tries again. Naming the byte order keeps iconv from writing a byte order mark ahead
  // of the code point.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    pf::HostHeapScope host;
    cd = to_sjis ? iconv_open("CP932", "UTF-32LE") : iconv_open("UTF-32LE", "CP932");
  }
  return cd;
}

// Decoders: the next code point from *p (kBad for a broken sequence, which
// is skipped), or 0 at the end.
uint32_t NextUtf8(const uint8_t*& p) {
  uint8_t c = *p;
  if (c == 0) return 0;
  ++p;
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return kBad;
  // The mask keeps the lead byte's payload: for E3 81 82 extra is 2, so cp goes from 0xE3 & 0x0F =
  // 3 to 0xC1 and then 0x3042.
  uint32_t cp = c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed: it may start the next character, or be
    // the NUL that has to end the text.
    if ((*p & 0xC0) != 0x80) return kBad;
    cp = cp << 6 | (*p++ & 0x3F);
  }
  // The smallest code point for each length. Without this check the overlong pair C0 80 would
  // decode to 0 and pass for the end of the text.
  static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kBad;
  return cp;
}

uint32_t NextUtf16(const uint16_t*& p) {
  uint16_t c = *p;
  if (c == 0) return 0;
  ++p;
  if (c >= 0xD800 && c <= 0xDBFF) {
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The second unit is consumed only when it
    // completes the pair.
    if (*p >= 0xDC00 && *p <= 0xDFFF) return 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (*p++ - 0xDC00);
    return kBad;
  }
  if (c >= 0xDC00 && c <= 0xDFFF) return kBad;
  return c;
}

uint32_t NextSjis(const uint8_t*& p) {
  uint8_t c = *p;
  if (c == 0) return 0;
  bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
  // A lead byte right before the NUL is taken alone, so that p does not step over the terminator.
  size_t n = lead && p[1] != 0 ? 2 : 1;
  char in[2] = {char(p[0]), char(n == 2 ? p[1] : 0)};
  p += n;
  iconv_t cd = Converter(false);
  if (cd == reinterpret_cast<iconv_t>(-1)) return c < 0x80 ? c : kBad;
  uint32_t cp = 0;
  char* ip = in;
  size_t il = n;
  char* op = reinterpret_cast<char*>(&cp);
  size_t ol = sizeof cp;
  // Clears any state the previous character left in the shared descriptor.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || ol != 0) return kBad;
  return cp;
}

// Encoders: write cp into out (at most room bytes); return the bytes
// written, or 0 when it does not fit, or -1 when it cannot be encoded.
int PutUtf8(uint32_t cp, uint8_t* out, size_t room) {
  uint8_t b[4];
  int n;
  if (cp < 0x80) {
    b[0] = uint8_t(cp);
    n = 1;
  } else if (cp < 0x800) {
    b[0] = uint8_t(0xC0 | cp >> 6);
    b[1] = uint8_t(0x80 | (cp & 0x3F));
    n = 2;
  } else if (cp < 0x10000) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return -1;
    b[0] = uint8_t(0xE0 | cp >> 12);
    b[1] = uint8_t(0x80 | (cp >> 6 & 0x3F));
    b[2] = uint8_t(0x80 | (cp & 0x3F));
    n = 3;
  } else if (cp <= 0x10FFFF) {
    b[0] = uint8_t(0xF0 | cp >> 18);
    b[1] = uint8_t(0x80 | (cp >> 12 & 0x3F));
    b[2] = uint8_t(0x80 | (cp >> 6 & 0x3F));
    b[3] = uint8_t(0x80 | (cp & 0x3F));
    n = 4;
  } else {
    return -1;
  }
  // Checked before the copy, so a character is written whole or not at all.
  if (size_t(n) > room) return 0;
  std::memcpy(out, b, size_t(n));
  return n;
}

int PutUtf16(uint32_t cp, uint8_t* out, size_t room) {
  uint16_t u[2];
  int n;
  if (cp < 0x10000) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return -1;
    u[0] = uint16_t(cp);
    n = 1;
  } else if (cp <= 0x10FFFF) {
    u[0] = uint16_t(0xD800 + ((cp - 0x10000) >> 10));
    u[1] = uint16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    n = 2;
  } else {
    return -1;
  }
  if (size_t(n) * 2 > room) return 0;
  std::memcpy(out, u, size_t(n) * 2);
  return n * 2;
}

int PutSjis(uint32_t cp, uint8_t* out, size_t room) {
  if (cp < 0x80) {
    if (room < 1) return 0;
    out[0] = uint8_t(cp);
    return 1;
  }
  iconv_t cd = Converter(true);
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  char buf[4];
  char* ip = reinterpret_cast<char*>(&cp);
  size_t il = sizeof cp;
  char* op = buf;
  size_t ol = sizeof buf;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1)) return -1;
  size_t n = sizeof buf - ol;
  // A 0 from here would read as a full buffer and end the conversion.
  if (n == 0) return -1;
  if (n > room) return 0;
  std::memcpy(out, buf, n);
  return int(n);
}

enum class Code { Utf8, Utf16, Sjis };

template <typename Src>
int Convert(Code from, const Src* src, Code to, void* dst, SceSize count) {
  if (!dst || !src) return sce_err::kInvalidPointer;
  uint8_t* out = static_cast<uint8_t*>(dst);
  size_t unit = to == Code::Utf16 ? 2 : 1;
  if (count < unit) return 0;
  // Whole units, in bytes: a count of 6 for UTF-16 leaves 4, and so does 7.
  size_t room = (count / unit - 1) * unit;  // keep the NUL's place
  size_t used = 0;
  int chars = 0;
  const uint8_t* p8 = reinterpret_cast<const uint8_t*>(src);
  const uint16_t* p16 = reinterpret_cast<const uint16_t*>(src);
  int err = to == Code::Utf8 ? g_err_utf8 : to == Code::Utf16 ? g_err_utf16 : g_err_sjis;
  for (;;) {
    uint32_t cp = from == Code::Utf8 ? NextUtf8(p8) : from == Code::Utf16 ? NextUtf16(p16) : NextSjis(p8);
    if (cp == 0) break;
    auto put = [&](uint32_t c) {
      return to == Code::Utf8 ? PutUtf8(c, out + used, room - used)
             : to == Code::Utf16 ? PutUtf16(c, out + used, room - used)
                                 : PutSjis(c, out + used, room - used);
    };
    int n = cp == kBad ? -1 : put(cp);
    // The error character needs room like any other, so it can also end the loop.
    if (n < 0) n = put(uint32_t(err));
    if (n <= 0) break;  // full, or the error character itself does not encode
    used += size_t(n);
    ++chars;
  }
  std::memset(out + used, 0, unit);
  return chars;
}

// next takes s by reference and moves it on. kBad is not 0, so a broken sequence counts as one
// character.
template <typename Src, typename Next>
int Count(const Src* s, Next next) {
  if (!s) return sce_err::kInvalidPointer;
  int n = 0;
  while (next(s) != 0) ++n;
  return n;
}

int SwapErr(int& slot, int ch) {
  int prev = slot;
  slot = ch;
  return prev;
}

}  // namespace

// In all six conversions count is the size of dst in bytes, for UTF-16 too, and the result is the
// number of characters without the NUL.
int sceCccUTF8toUTF16(uint16_t* dst, SceSize count, const char* src) {
  return Convert(Code::Utf8, src, Code::Utf16, dst, count);
}
int sceCccUTF8toSJIS(char* dst, SceSize count, const char* src) {
  return Convert(Code::Utf8, src, Code::Sjis, dst, count);
}
int sceCccUTF16toUTF8(char* dst, SceSize count, const uint16_t* src) {
  return Convert(Code::Utf16, src, Code::Utf8, dst, count);
}
int sceCccUTF16toSJIS(char* dst, SceSize count, const uint16_t* src) {
  return Convert(Code::Utf16, src, Code::Sjis, dst, count);
}
int sceCccSJIStoUTF8(char* dst, SceSize count, const char* src) {
  return Convert(Code::Sjis, src, Code::Utf8, dst, count);
}
int sceCccSJIStoUTF16(uint16_t* dst, SceSize count, const char* src) {
  return Convert(Code::Sjis, src, Code::Utf16, dst, count);
}

// The cast to unsigned bytes lets the decoder's range tests see 0x80 and above as positive values.
int sceCccStrlenUTF8(const char* str) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(str);
  return Count(p, NextUtf8);
}
int sceCccStrlenUTF16(const uint16_t* str) { return Count(str, NextUtf16); }
int sceCccStrlenSJIS(const char* str) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(str);
  return Count(p, NextSjis);
}

void sceCccSetTable(const void*, const void*) {}

int sceCccSetErrorCharUTF8(int ch) { return SwapErr(g_err_utf8, ch); }
int sceCccSetErrorCharUTF16(int ch) { return SwapErr(g_err_utf16, ch); }
int sceCccSetErrorCharSJIS(int ch) { return SwapErr(g_err_sjis, ch); }
