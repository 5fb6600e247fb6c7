// The pack-file builder's layout and the lister's checks.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/files/pack_format.h"
#include "tools/packfile/packfile.h"

namespace {

using packfmt::Le32;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The entries are out of order, in lower case and with both kinds of slash, so that the tests see
// the builder sort, upper-case and split them.
std::vector<uint8_t> Sample() {
  std::vector<packfile::Entry> files = {
      {"mes/menu.mes", Bytes("menu")},
      {"root.bin", Bytes("r")},
      {"loading\\loading.aim", Bytes("aim-bytes")},
      {"window/usa/kyaramoji.aim", Bytes("deep")},
  };
  std::vector<uint8_t> pack;
  std::string err;
  EXPECT_TRUE(packfile::Build("data", files, pack, err)) << err;
  return pack;
}

// Checks the image by literal offsets rather than the format's constants. In the root record the
// file count is at 260, the directory count at 264 and the directory image's size at 268; the
// first record follows at 272.
TEST(PackFile, BuildsTheDocumentedLayout) {
  std::vector<uint8_t> p = Sample();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data())), "DATA");
  EXPECT_EQ(Le32(&p[260]), 1u);  // ROOT.BIN
  EXPECT_EQ(Le32(&p[264]), 3u);  // LOADING, MES, WINDOW
  // The first directory record follows the root record; its listing holds
  // one file record right after the listing head.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[272])), "LOADING");
  // A directory record keeps its listing's offset at 260, after the name field.
  uint32_t listing = Le32(&p[272 + 260]);
  EXPECT_EQ(Le32(&p[listing]), 1u);
  EXPECT_EQ(Le32(&p[listing + 4]), 0u);
  const uint8_t* rec = &p[listing + 8];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec)), "LOADING.AIM");
  // A file record keeps its size at 260 and its data offset at 264; here the size is 9.
  uint32_t size = Le32(rec + 260), offset = Le32(rec + 264);
  EXPECT_EQ(std::string(p.begin() + offset, p.begin() + offset + size), "aim-bytes");
  EXPECT_GE(offset, Le32(&p[268]));  // data lies after the directory image
}

TEST(PackFile, ListsEveryFileWithItsPath) {
  std::vector<uint8_t> p = Sample();
  std::vector<packfile::Listed> files;
  std::string err;
  ASSERT_TRUE(packfile::List(p.data(), p.size(), files, err)) << err;
  std::vector<std::string> paths;
  for (auto& f : files) paths.push_back(f.path);
  // A directory's own files come before its subdirectories, and those go by name, whatever order
  // Sample gave.
  EXPECT_EQ(paths, (std::vector<std::string>{"DATA/ROOT.BIN", "DATA/LOADING/LOADING.AIM", "DATA/MES/MENU.MES",
                                             "DATA/WINDOW/USA/KYARAMOJI.AIM"}));
}

TEST(PackFile, BuilderRefusesNamesThatCannotBeStored) {
  std::vector<uint8_t> pack;
  std::string err;
  // 256 characters would fill the field and leave no room for the NUL.
  EXPECT_FALSE(packfile::Build("DATA", {{std::string(256, 'A'), {}}}, pack, err));
  // The two names differ only in case, so they are one name once upper-cased.
  EXPECT_FALSE(packfile::Build("DATA", {{"a.bin", {}}, {"A.BIN", {}}}, pack, err));
  // X would have to be a file and a directory at once.
  EXPECT_FALSE(packfile::Build("DATA", {{"x", {}}, {"x/y", {}}}, pack, err));
}

TEST(PackFile, ListerRefusesBadDirectories) {
  const std::vector<uint8_t> good = Sample();
  // Offset of LOADING's listing, the first directory record; the cases below spoil the image
  // relative to it.
  uint32_t listing = Le32(&good[272 + 260]);
  // One way to damage a good pack. The lambdas capture nothing, so they convert to the plain
  // function pointer.
  struct Case {
    const char* what;
    void (*spoil)(std::vector<uint8_t>&, uint32_t listing);
    const char* names = "";  // what the reason must name
  };
  // Each case is meant to trip one check. Cut to 300 bytes, for instance, the pack still holds its
  // 272-byte root record, so it is the directory image's size that no longer fits. The huge count
  // asks for more records than the image has room for, and 0x10000 bytes of file data run past the
  // end of this small pack.
  const Case cases[] = {
      {"truncated", [](std::vector<uint8_t>& p, uint32_t) { p.resize(300); }},
      {"image size past the end", [](std::vector<uint8_t>& p, uint32_t) { packfmt::PutLe32(&p[268], 0x7FFFFFFF); }},
      {"huge root count", [](std::vector<uint8_t>& p, uint32_t) { packfmt::PutLe32(&p[260], 0x01000000); }},
      {"listing past the image", [](std::vector<uint8_t>& p, uint32_t) { packfmt::PutLe32(&p[272 + 260], 0xFFFFFFF0); }},
      {"listing loop",
       [](std::vector<uint8_t>& p, uint32_t l) {
         packfmt::PutLe32(&p[l], 0);  // LOADING now holds one directory: itself
         packfmt::PutLe32(&p[l + 4], 1);
         // The old file record now serves as a directory record: its name stays, and its size
         // field at 260 is read as the listing offset. LOADING's listing is already marked as seen
         // when this record leads back to it.
         packfmt::PutLe32(&p[l + 8 + 260], l);
       }},
      {"file data past the end", [](std::vector<uint8_t>& p, uint32_t l) { packfmt::PutLe32(&p[l + 8 + 260], 0x10000); }},
      // Names that fill their field without a NUL: the root's, a folder's, a file's.
      {"root name without NUL", [](std::vector<uint8_t>& p, uint32_t) { std::memset(&p[0], 'R', 256); }, "RRRR"},
      {"folder name without NUL", [](std::vector<uint8_t>& p, uint32_t) { std::memset(&p[272], 'D', 256); },
       "DATA/DDDD"},
      {"file name without NUL", [](std::vector<uint8_t>& p, uint32_t l) { std::memset(&p[l + 8], 'F', 256); },
       "DATA/LOADING/FFFF"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so damage does not add up and `listing` stays right.
    std::vector<uint8_t> p = good;
    c.spoil(p, listing);
    std::vector<packfile::Listed> files;
    std::string err;
    EXPECT_FALSE(packfile::List(p.data(), p.size(), files, err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    // The reason must also lead to the spoiled entry, by its path where the case gives one.
    EXPECT_NE(err.find(c.names), std::string::npos) << c.what << ": " << err;
  }
}

}  // namespace
