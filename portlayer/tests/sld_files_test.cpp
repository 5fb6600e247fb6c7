// The SLD unpacking and the whole-file reads of a title's file table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/sld_files.h"
#include "shell/tests/support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The buffer is longer than the capacity passed on, and its 0xEE filling shows a write just past
// that limit. The decoder answers the address after the last byte written, which gives the length
// of the result.
Bytes Decode(const Bytes& in, size_t capacity = 8192, SldStop* stop = nullptr) {
  Bytes out(capacity + 16, 0xEE);
  const uint8_t* end = sld_decode(in.data(), int32_t(in.size()), out.data(), capacity, stop);
  EXPECT_EQ(out[capacity], 0xEE) << "written past the capacity";
  out.resize(size_t(end - out.data()));
  return out;
}

// n literal bytes i * 7, in groups of eight.
Bytes Literals(int32_t n) {
  // Each flag byte covers eight items, top bit first, and a set bit is a literal. A tail may
  // follow only when n is a multiple of 8; otherwise the last 0xFF would claim the tail's first
  // bytes as literals.
  Bytes in;
  for (int32_t i = 0; i < n; ++i) {
    if (i % 8 == 0) in.push_back(0xFF);
    in.push_back(uint8_t(i * 7));
  }
  return in;
}

TEST(SldDecode, ItemsTokensAndTheInputsEnd) {
  auto literals_then = [](int32_t n, Bytes tail) {
    Bytes in = Literals(n);
    in.insert(in.end(), tail.begin(), tail.end());
    return in;
  };
  // One literal and a run of 18 make 19 bytes. At distance 1 the run reads bytes it has just
  // written, so it has to be copied one byte at a time, front to back.
  Bytes eighteen_x(19, 'X');
  const struct {
    const char* what;
    Bytes in;
    Bytes out;  // empty: checked below by its length and tail
  } cases[] = {
      {"eight literals", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"distance 1, length 18 repeats the last byte", {0x80, 'X', 0x0F, 0x01}, eighteen_x},
      {"a token cut after its first byte writes nothing of it", {0x80, 'A', 0x0F}, {'A'}},
      {"input ending after a flag byte", {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x00}, Bytes(
          {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'})},
      {"no input", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.in), c.out) << c.what;
  // The two far distances: 0x10 0x00 is 256 back, 0xF0 0xFF 4095 back; both copy three bytes.
  const struct {
    int32_t before;
    uint8_t b1, b2;
    // The index of the literal the copy starts at: 256 - 256 = 0, and 4096 - 4095 = 1.
    int32_t from;
  } far[] = {{256, 0x10, 0x00, 0}, {4096, 0xF0, 0xFF, 1}};
  for (const auto& f : far) {
    // The zero flag byte makes the next item a token. The first byte's high nibble and the second
    // byte form the distance: 0xF0 0xFF is 15 * 256 + 255 = 4095. The low nibble is the length
    // less 3, so 0 copies three bytes.
    const Bytes out = Decode(literals_then(f.before, {0x00, f.b1, f.b2}));
    ASSERT_EQ(out.size(), size_t(f.before + 3));
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(out[size_t(f.before + k)], uint8_t((f.from + k) * 7)) << f.before;
  }
  EXPECT_EQ(Decode({0x80, 'X', 0x0F, 0x01}, 8192).size(), 19u);
  uint8_t none = 0;
  // The same byte serves as input and output; getting its address back means nothing was written.
  // A negative length counts as no input.
  EXPECT_EQ(sld_decode(&none, 0, &none, 1), &none);
  EXPECT_EQ(sld_decode(&none, -5, &none, 1), &none);
}

TEST(SldDecode, StopsAtTheCapacityAndAtATokenWithNoMeaning) {
  shelltest::Diagnostics diag;
  const struct {
    const char* what;
    Bytes in;
    size_t capacity;
    // Bytes that fit are kept when unpacking stops. The run case wants 1 + 18 = 19 bytes and gets
    // 10. In "before the start", 0xC0 announces two literals, then the token at packed byte 3
    // reaches 3 back with 2 bytes written, so the 'Z' is never reached.
    size_t written;
    SldStop stop;
    const char* says;
  } cases[] = {
      {"a run past the capacity", {0x80, 'X', 0x0F, 0x01}, 10, 10, SldStop::kFull, "pass the destination's 10 bytes"},
      {"literals past the capacity", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, 5, 5, SldStop::kFull, "unpacking stopped there"},
      {"distance 0", {0x80, 'X', 0x00, 0x00}, 64, 1, SldStop::kBadDistance, "reaches before the unpacked data"},
      {"before the start", {0xC0, 'X', 'Y', 0x00, 0x03, 'Z'}, 64, 2, SldStop::kBadDistance, "at packed byte 3"},
      {"a whole destination is no fault", {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, 8, 8, SldStop::kDone, nullptr},
  };
  for (const auto& c : cases) {
    // Without this a message from an earlier case could satisfy the search, or spoil the case that
    // expects none.
    diag.Clear();
    SldStop stop = SldStop::kDone;
    EXPECT_EQ(Decode(c.in, c.capacity, &stop).size(), c.written) << c.what;
    EXPECT_EQ(stop, c.stop) << c.what;
    if (c.says != nullptr) {
      EXPECT_TRUE(diag.Contains(c.says)) << c.what << ": " << diag.text();
    } else {
      EXPECT_EQ(diag.text(), "") << c.what;
    }
  }
}

// Static buffers: the file table's are the module's static data.
uint8_t g_load[2][64];
uint8_t g_decoded[64];

// Two table entries with a load buffer each and one shared destination, g_decoded. The table works
// on entries_ itself, so the tests read the sizes a load leaves there, and the destructor unbinds
// it before the entries go.
class FileTable : public ::testing::Test {
 protected:
  FileTable() {
    for (int i = 0; i < 2; ++i) {
      entries_[i] = FileTableEntry{paths_[i].c_str(), g_decoded, g_load[i], 0, 64, 32, 0};
    }
    file_table_bind(entries_, 2);
  }
  ~FileTable() override { file_table_bind(nullptr, 0); }
  void Load(int32_t index, int32_t decode) {
    shelltest::RunInKernel([&] { load_file_entry(index, decode); });
  }
  shelltest::TempDisc disc_;
  shelltest::Diagnostics diag_;
  // The entries point into these strings, which therefore have to live as long as the binding.
  const std::string paths_[2] = {"disc0:/PSP_GAME/USRDIR/T/A.SLD", "disc0:/PSP_GAME/USRDIR/T/B.SLD"};
  FileTableEntry entries_[2];
};

TEST_F(FileTable, AFileIsReadOnceAndUnpackedOnEveryDecodingLoad) {
  disc_.Write("PSP_GAME/USRDIR/T/A.SLD", {0x80, 'Q', 0x01, 0x01});
  Load(0, 1);
  EXPECT_EQ(entries_[0].loaded_size, 4);
  // 'Q' is a literal, then 0x01 0x01 is distance 1 and length 1 + 3 = 4, so 4 packed bytes give 5.
  EXPECT_EQ(entries_[0].decoded_size, 5);
  EXPECT_EQ(std::string(g_decoded, g_decoded + 5), "QQQQQ");
  // Changed on the disc, the file is not read again; the decoding load unpacks
  // the bytes it has anew, the plain one leaves the destination.
  disc_.Write("PSP_GAME/USRDIR/T/A.SLD", {0x80, 'R'});
  // A marker: it stays 0 through the plain load and turns back to 'Q' when the decoding load
  // unpacks again.
  g_decoded[0] = 0;
  Load(0, 0);
  EXPECT_EQ(g_decoded[0], 0);
  Load(0, 1);
  EXPECT_EQ(std::string(g_decoded, g_decoded + 5), "QQQQQ");
  EXPECT_EQ(entries_[0].loaded_size, 4);
  EXPECT_EQ(diag_.text(), "");
}

TEST_F(FileTable, RefusedFilesLoadNothingAndAnEmptyReadIsTriedAgain) {
  const struct {
    const char* what;
    Bytes file;  // empty with `absent`: no file
    bool absent;
    const char* says;
  } cases[] = {
      {"missing", {}, true, "B.SLD: cannot be opened"},
      {"too long", Bytes(65, 0xFF), false, "B.SLD: 65 bytes do not fit its 64-byte buffer; not loaded"},
      {"empty", {}, false, nullptr},
  };
  for (const auto& c : cases) {
    // The missing case has to come first, because the later ones write B.SLD and nothing removes
    // it.
    if (!c.absent) disc_.Write("PSP_GAME/USRDIR/T/B.SLD", c.file);
    diag_.Clear();
    Load(1, 1);
    EXPECT_EQ(entries_[1].loaded_size, 0) << c.what;
    EXPECT_EQ(entries_[1].decoded_size, 0) << c.what;
    if (c.says != nullptr) {
      EXPECT_TRUE(diag_.Contains(c.says)) << c.what << ": " << diag_.text();
    }
  }
  // The next load reads the file that is there now.
  disc_.Write("PSP_GAME/USRDIR/T/B.SLD", {0xFF, 'o', 'k'});
  Load(1, 1);
  // The flag byte promises eight literals but the input ends after two: 3 bytes loaded, 2
  // unpacked.
  EXPECT_EQ(entries_[1].loaded_size, 3);
  EXPECT_EQ(std::string(g_decoded, g_decoded + 2), "ok");
  diag_.Clear();
  Load(7, 1);
  EXPECT_TRUE(diag_.Contains("no entry 7")) << diag_.text();
}

}  // namespace
