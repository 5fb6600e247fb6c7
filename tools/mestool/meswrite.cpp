/*
 * Turns text into 16-bit message codes, and those into the bytes of a message file. Parse() cuts
 * the text into lines and has ParseLine() translate each; a failure stops it, and the reason goes
 * up with the line number put in front. Encode() then takes the finished codes as they are, final
 * 0xFFFF included.
 */
#include "tools/mestool/meswrite.h"

#include "platform/byte_order.h"

namespace meswrite {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseLine(const std::string& line, Codes& out, std::string& err) {
  out.clear();
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == '\\') {
      if (i + 1 >= line.size()) {
        err = "a backslash ends the line";
        return false;
      }
      const char e = line[++i];
      if (e == 'n') {
        out.push_back(0xFFFE);
      } else if (e == '\\') {
        out.push_back('\\' - 31);
      } else if (e == 'x') {
        int v = 0;
        for (int k = 0; k < 4; ++k) {
          // A line that is too short and a wrong digit both give -1, so one test covers them.
          // \x0105 adds up to 261.
          const int d = i + 1 < line.size() ? Hex(line[++i]) : -1;
          if (d < 0) {
            err = "\\x needs four hex digits";
            return false;
          }
          v = v * 16 + d;
        }
        out.push_back(uint16_t(v));
      } else {
        err = std::string("unknown escape \\") + e;
        return false;
      }
    } else if (c == ' ') {
      out.push_back(0xFFFD);
    } else if (c > 32 && c < 127) {
      // 'A' is 65 and becomes 34.
      out.push_back(uint16_t(c - 31));
    } else {
      err = "a character outside printable ASCII";
      return false;
    }
  }
  out.push_back(0xFFFF);
  return true;
}

bool Parse(const std::string& text, std::vector<Codes>& out, std::string& err) {
  out.clear();
  size_t start = 0;
  int number = 1;
  // A newline at the very end adds no message, but an empty line before it gives one that holds
  // only 0xFFFF.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Codes codes;
    if (!ParseLine(line, codes, err)) {
      err = "line " + std::to_string(number) + ": " + err;
      return false;
    }
    out.push_back(std::move(codes));
    start = end + 1;
    ++number;
  }
  return true;
}

std::vector<uint8_t> Encode(const std::vector<Codes>& messages) {
  std::vector<uint8_t> out;
  pf::AppendLe32(out, uint32_t(messages.size()));
  for (const Codes& m : messages) {
    // The length counts codes, not bytes.
    pf::AppendLe32(out, uint32_t(m.size()));
    for (uint16_t c : m) pf::AppendLe16(out, c);
  }
  return out;
}

}  // namespace meswrite
