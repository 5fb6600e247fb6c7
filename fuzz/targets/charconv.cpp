// The character-code conversion (the sceCcc calls): a string in UTF-8,
// UTF-16 or Shift-JIS converted into another code, into a buffer of a given
// size, or counted. Input: the call (one byte), the buffer's bytes (two), the
// error character (two: 0 keeps '?'), then the string. The string and its
// end (a NUL, two for UTF-16) and the buffer lie in module memory exactly as
// long, so a read past the string or a write past the buffer is reported.
#include <vector>

#include "console/charconv.h"
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"

namespace {

enum class From { Utf8, Utf16, Sjis };

struct Call {
  From from;
  int (*convert)(void* dst, SceSize count, const void* src);
  int (*count)(const void* src);
};

template <auto F, typename D, typename S>
int Convert(void* dst, SceSize count, const void* src) {
  return F(static_cast<D*>(dst), count, static_cast<const S*>(src));
}
template <auto F, typename S>
int Count(const void* src) {
  return F(static_cast<const S*>(src));
}

const Call kCalls[] = {
    {From::Utf8, Convert<sceCccUTF8toUTF16, uint16_t, char>, nullptr},
    {From::Utf8, Convert<sceCccUTF8toSJIS, char, char>, nullptr},
    {From::Utf16, Convert<sceCccUTF16toUTF8, char, uint16_t>, nullptr},
    {From::Utf16, Convert<sceCccUTF16toSJIS, char, uint16_t>, nullptr},
    {From::Sjis, Convert<sceCccSJIStoUTF8, char, char>, nullptr},
    {From::Sjis, Convert<sceCccSJIStoUTF16, uint16_t, char>, nullptr},
    {From::Utf8, nullptr, Count<sceCccStrlenUTF8, char>},
    {From::Utf16, nullptr, Count<sceCccStrlenUTF16, uint16_t>},
    {From::Sjis, nullptr, Count<sceCccStrlenSJIS, char>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const Call& call = kCalls[in.U8() % std::size(kCalls)];
  const SceSize bytes = in.U16() % 1024;
  const int error_char = in.U16();
  // The string as it comes, whole units, then its end.
  const size_t unit = call.from == From::Utf16 ? 2 : 1;
  std::vector<uint8_t> text;
  {
    pf::HostHeapScope host;
    text.assign(in.rest(), in.rest() + in.left() / unit * unit);
    text.insert(text.end(), unit, 0);
  }
  fuzz::ModuleCopy src(text.data(), text.size());
  if (call.count) {
    call.count(src.data());
    return 0;
  }
  if (error_char) {
    sceCccSetErrorCharUTF8(error_char);
    sceCccSetErrorCharUTF16(error_char);
    sceCccSetErrorCharSJIS(error_char);
  }
  void* dst = pf::ArenaAlloc(bytes, 2);
  call.convert(dst, bytes, src.data());
  pf::ArenaFree(dst);
  sceCccSetErrorCharUTF8('?');
  sceCccSetErrorCharUTF16('?');
  sceCccSetErrorCharSJIS('?');
  return 0;
}
