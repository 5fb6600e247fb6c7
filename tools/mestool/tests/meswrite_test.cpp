// The MES builder: characters, escapes, the file layout and bad lines.
#include <gtest/gtest.h>

#include "tools/mestool/meswrite.h"

namespace {

TEST(MesWrite, LinesBecomeMessages) {
  std::vector<meswrite::Codes> m;
  std::string err;
  // The text mixes both line endings, and its last, empty line must still count as a message.
  ASSERT_TRUE(meswrite::Parse("A B\\nC\r\n\\x0105\\\\\n\n", m, err)) << err;
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], (meswrite::Codes{34, 0xFFFD, 35, 0xFFFE, 36, 0xFFFF}));
  EXPECT_EQ(m[1], (meswrite::Codes{0x0105, '\\' - 31, 0xFFFF}));
  EXPECT_EQ(m[2], (meswrite::Codes{0xFFFF}));
  const auto bytes = meswrite::Encode({m[1]});
  // One message, three codes with the final one, each low byte first; the backslash is 92 - 31 =
  // 0x3d.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 0, 0, 3, 0, 0, 0, 0x05, 0x01, 0x3d, 0, 0xff, 0xff}));
}

TEST(MesWrite, BadLinesAreNamed) {
  std::vector<meswrite::Codes> m;
  std::string err;
  // Each text fails in its own way: a lone backslash, an unknown escape, too few digits, a control
  // character.
  for (const char* bad : {"ok\nend\\", "ok\n\\q", "\\x12", "tab\there"}) {
    EXPECT_FALSE(meswrite::Parse(bad, m, err)) << bad;
  }
  meswrite::Parse("ok\n\\q", m, err);
  EXPECT_EQ(err, "line 2: unknown escape \\q");
}

}  // namespace
