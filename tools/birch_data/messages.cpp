// The message tables from titles/birch/data/messages.txt: small-font
// messages as bytes (column, row, attribute, characters, '/' between
// records, 0 at the end) and big-font messages as 16-bit words (column and
// row, attribute, character codes, a negative code between records, 0 at
// the end). A '#' starts a comment to the end of its line.
#include <sstream>

#include "platform/text_lines.h"
#include "tools/birch_data/birch_data.h"

namespace birch_data {

namespace {

constexpr int kSmall = 119, kBig = 112;
// The text layer's visible columns and rows.
constexpr int kFirstColumn = 8, kEndColumn = 56, kFirstRow = 1, kEndRow = 31;

struct Record {
  int column, row, attribute;
  std::string text;
};

// Records "C,R,A|TEXT|" from the rest of a line; false with a reason.
bool ParseRecords(const std::string& rest, std::vector<Record>& out, std::string& error) {
  size_t at = 0;
  for (;;) {
    at = rest.find_first_not_of(' ', at);
    if (at == std::string::npos) return true;
    const size_t bar = rest.find('|', at);
    const size_t end = bar == std::string::npos ? bar : rest.find('|', bar + 1);
    if (end == std::string::npos) {
      error = "a record needs COLUMN,ROW,ATTRIBUTE|TEXT|";
      return false;
    }
    Record r{};
    char c1 = 0, c2 = 0;
    std::istringstream head(rest.substr(at, bar - at));
    if (!(head >> r.column >> c1 >> r.row >> c2 >> r.attribute) || c1 != ',' || c2 != ',') {
      error = "bad record head '" + rest.substr(at, bar - at) + "'";
      return false;
    }
    r.text = rest.substr(bar + 1, end - bar - 1);
    out.push_back(r);
    at = end + 1;
  }
}

bool CheckPlace(const Record& r, int width, std::string& error) {
  const int columns = int(r.text.size()) * width;
  if (r.column < kFirstColumn || r.column + columns > kEndColumn || r.row < kFirstRow || r.row + width > kEndRow) {
    error = "'" + r.text + "' does not fit the screen at column " + std::to_string(r.column) + ", row " +
            std::to_string(r.row);
    return false;
  }
  for (char c : r.text) {
    if (c == '/' || uint8_t(c) < 0x20 || uint8_t(c) > 0x7E) {
      error = "'" + r.text + "' holds a character the fonts do not have";
      return false;
    }
  }
  return true;
}

std::vector<uint8_t> SmallBytes(const std::vector<Record>& records) {
  std::vector<uint8_t> m;
  if (records.empty()) return {uint8_t(kFirstColumn), uint8_t(kFirstRow), 0, 0};
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) m.push_back('/');
    m.push_back(uint8_t(records[i].column));
    m.push_back(uint8_t(records[i].row));
    m.push_back(uint8_t(records[i].attribute));
    for (char c : records[i].text) m.push_back(uint8_t(c));
  }
  m.push_back(0);
  return m;
}

std::vector<uint16_t> BigWords(const std::vector<Record>& records) {
  std::vector<uint16_t> m;
  if (records.empty()) return {uint16_t(kFirstColumn | kFirstRow << 8), 0, 0};
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) m.push_back(0x8000);
    m.push_back(uint16_t(records[i].column | records[i].row << 8));
    m.push_back(uint16_t(records[i].attribute));
    for (char c : records[i].text) m.push_back(BigFontCode(c));
  }
  m.push_back(0);
  return m;
}

// A line of the ending's crawl: "N ATTRIBUTE|TEXT|" (narration, small
// font) or "C ATTRIBUTE|TEXT|" (staff list, big font), "C -" an empty
// staff line. The crawl starts at column 14 of the screen's 8-55.
bool EndingLine(char kind, const std::string& rest, ProgramData& program, std::string& error) {
  const size_t at = rest.find_first_not_of(' ');
  if (kind == 'C' && at != std::string::npos && rest[at] == '-') {
    program.staff_list.push_back(0x8000);
    program.staff_last_empty = true;
    return true;
  }
  const size_t bar = rest.find('|');
  const size_t end = bar == std::string::npos ? bar : rest.find('|', bar + 1);
  int attribute = -1;
  if (end == std::string::npos || !(std::istringstream(rest.substr(0, bar)) >> attribute) || attribute < 0 ||
      attribute > 31) {
    error = "an ending line needs ATTRIBUTE|TEXT| with an attribute of 0-31";
    return false;
  }
  // Each line is padded to the crawl's 36 columns with blanks, so that it
  // covers whatever an earlier line left in the rows it reuses.
  const size_t width = kind == 'N' ? 36 : 18;
  std::string text = rest.substr(bar + 1, end - bar - 1);
  if (text.size() > width) {
    error = "'" + text + "' is longer than the crawl's " + std::to_string(width) + " characters";
    return false;
  }
  text.resize(width, ' ');
  const Record place{14, kFirstRow, attribute, text};
  if (!CheckPlace(place, kind == 'N' ? 1 : 2, error)) return false;
  if (kind == 'N') {
    program.narration.push_back(uint8_t(attribute));
    for (char c : text) program.narration.push_back(uint8_t(c));
    program.narration.push_back('/');
  } else {
    program.staff_list.push_back(uint16_t(attribute));
    for (char c : text) program.staff_list.push_back(BigFontCode(c));
    program.staff_list.push_back(0x8000);
    program.staff_last_empty = false;
  }
  return true;
}

}  // namespace

uint16_t BigFontCode(int ch) {
  if (ch >= 'a' && ch <= 'z') ch -= 0x20;
  if (ch < 0x20 || ch > 0x5F) ch = ' ';
  // The digits have blocks of their own, which the program's number
  // drawers name; the characters whose places they, the select frame, the
  // continue picture and the name entry's slot markers take move to the
  // font's second area.
  static constexpr uint16_t kDigits[10] = {0x246, 0x224, 0x226, 0x228, 0x22A, 0x22C, 0x22E, 0x240, 0x242, 0x244};
  static constexpr char kMoved[] = " !*+,-./:;>?";
  if (ch >= '0' && ch <= '9') return kDigits[ch - '0'];
  for (int i = 0; kMoved[i] != 0; ++i)
    if (kMoved[i] == ch) return uint16_t(0x380 + (i % 8) * 2 + (i / 8) * 32);
  const int g = ch - 0x20;
  return uint16_t(0x200 + (g % 8) * 2 + (g / 8) * 32);
}

bool ParseMessages(const std::string& text, ProgramData& program, std::string& error) {
  program.small_messages.assign(kSmall, {});
  program.big_messages.assign(kBig, {});
  std::vector<bool> small_set(kSmall), big_set(kBig);
  const bool read = pf::ForEachTextLine(text, [&](int line_number, std::istringstream& fields) {
    auto fail = [&](const std::string& why) {
      error = "messages.txt line " + std::to_string(line_number) + ": " + why;
      return false;
    };
    char kind = 0;
    int n = -1;
    fields >> kind;
    if (kind == 'N' || kind == 'C') {
      std::string rest, why;
      std::getline(fields, rest);
      if (!EndingLine(kind, rest, program, why)) return fail(why);
      return true;
    }
    if (!(fields >> n) || (kind != 'S' && kind != 'B')) return fail("expected S, B, N or C");
    const int count = kind == 'S' ? kSmall : kBig;
    if (n < 0 || n >= count) return fail("no message " + std::to_string(n));
    std::string rest;
    std::getline(fields, rest);
    const size_t eq = rest.find_first_not_of(' ');
    std::vector<Record> records;
    if (eq != std::string::npos && rest[eq] == '=') {
      int m = -1;
      std::istringstream(rest.substr(eq + 1)) >> m;
      if (m < 0 || m >= n || kind != 'S' || !small_set[size_t(m)]) return fail("'=' names no earlier message");
      program.small_messages[size_t(n)] = program.small_messages[size_t(m)];
      program.same_as.push_back({n, m});
      small_set[size_t(n)] = true;
      return true;
    }
    std::string why;
    if (!ParseRecords(rest, records, why)) return fail(why);
    for (const Record& r : records) {
      if (!CheckPlace(r, kind == 'S' ? 1 : 2, why)) return fail(why);
    }
    if (kind == 'S') {
      program.small_messages[size_t(n)] = SmallBytes(records);
      small_set[size_t(n)] = true;
    } else {
      program.big_messages[size_t(n)] = BigWords(records);
      big_set[size_t(n)] = true;
    }
    return true;
  });
  if (!read) return false;
  // The last line of each ends its text: 0 in the place of its end mark.
  if (program.narration.empty() || program.staff_list.empty() || program.staff_last_empty) {
    error = "messages.txt: the ending needs N lines and C lines, the last C line with text";
    return false;
  }
  program.narration.back() = 0;
  program.staff_list.back() = 0;
  for (size_t i = 0; i < 3; ++i) program.closing_caption[i] = BigFontCode("END"[i]);
  // Messages the file leaves out draw nothing.
  for (int n = 0; n < kSmall; ++n)
    if (!small_set[size_t(n)]) program.small_messages[size_t(n)] = SmallBytes({});
  for (int n = 0; n < kBig; ++n)
    if (!big_set[size_t(n)]) program.big_messages[size_t(n)] = BigWords({});
  return true;
}

}  // namespace birch_data
