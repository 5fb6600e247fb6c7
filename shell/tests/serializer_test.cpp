// The byte stream: its byte layout, its growth and its bounded reads.
#include <gtest/gtest.h>

#include <vector>

#include "shell/system/serializer.h"

namespace {

// Copies the stream's buffer into a standard vector, so that whole layouts can be compared with
// one EXPECT_EQ.
std::vector<uint8_t> Bytes(CByteStream& s) {
  CByteVector& v = s.GetBuffer();
  return std::vector<uint8_t>(v.data(), v.data() + v.size());
}

CByteVector Vec(std::initializer_list<uint8_t> b) {
  CByteVector v;
  for (uint8_t x : b) v.PushBack(x);
  return v;
}

TEST(Serializer, WorkedExampleBytes) {
  CMemoryStream s;
  s.WriteShort(int16_t{0x1234});
  s.WriteByteVector(Vec({1, 2, 3}));
  s.WriteInt(int32_t{-2});
  // The short takes 2 bytes, the vector a 4-byte length and 3 data bytes, and the int 4 bytes, 13
  // in all. -2 is 0xFFFFFFFE, so its low byte FE comes first.
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0x34, 0x12, 3, 0, 0, 0, 1, 2, 3, 0xFE, 0xFF, 0xFF, 0xFF}));

  int16_t a = 0;
  CByteVector v;
  int32_t b = 0;
  // Reading has its own position that starts at 0, so no rewind is needed after writing. Values
  // must be read in the order they were written, since the bytes carry no type marks.
  s.ReadShort(a).ReadByteVector(v).ReadInt(b);
  EXPECT_EQ(a, 0x1234);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(b, -2);
  EXPECT_FALSE(s.ReadFailed());
}

TEST(Serializer, EveryWidthIsLowByteFirst) {
  CMemoryStream s;
  s.WriteBool(true).WriteChar('A').WriteUShort(uint16_t{0xBEEF}).WriteUInt(0x01020304u).WriteFloat(1.0f);
  // A bool and a char take one byte each. 1.0f has the bit pattern 0x3F800000, which gives 0, 0,
  // 0x80, 0x3F.
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{1, 'A', 0xEF, 0xBE, 4, 3, 2, 1, 0, 0, 0x80, 0x3F}));
  bool t = false;
  char c = 0;
  uint16_t u = 0;
  uint32_t w = 0;
  float f = 0;
  s.ReadBool(t).ReadChar(c).ReadUShort(u).ReadUInt(w).ReadFloat(f);
  EXPECT_TRUE(t);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(u, 0xBEEF);
  EXPECT_EQ(w, 0x01020304u);
  EXPECT_EQ(f, 1.0f);
}

TEST(Serializer, GrowsByDoublingAndClearKeepsCapacity) {
  CMemoryStream s;
  // Capacity after each byte: it doubles only when a byte no longer fits, so the fifth byte takes
  // it from 4 to 8 and the ninth from 8 to 16.
  const size_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (size_t i = 0; i < 9; ++i) {
    s.WriteByte(uint8_t(i));
    EXPECT_EQ(s.GetBuffer().capacity(), expected[i]) << "after byte " << i + 1;
  }
  const uint8_t* before = s.GetBuffer().data();
  s.Clear();
  EXPECT_EQ(s.GetBuffer().size(), 0u);
  EXPECT_EQ(s.GetReadPos(), 0u);
  for (int i = 0; i < 9; ++i) s.WriteByte(uint8_t(i));
  EXPECT_EQ(s.GetBuffer().data(), before);  // nothing reallocated
  EXPECT_EQ(s.GetBuffer().capacity(), 16u);
}

TEST(Serializer, ByteVectorsResizeToTheStoredLength) {
  CMemoryStream s;
  s.WriteByteVector(CByteVector());
  EXPECT_EQ(Bytes(s), (std::vector<uint8_t>{0, 0, 0, 0}));
  s.WriteByteVector(Vec({7, 8}));
  s.WriteByteVector(Vec({4, 5, 6, 7, 8}));

  // The targets start with 3, 6 and 1 bytes and the stored lengths are 0, 2 and 5, so one read
  // empties, one shrinks and one grows its vector.
  CByteVector emptied = Vec({1, 2, 3});
  CByteVector shortened = Vec({1, 2, 3, 4, 5, 6});
  CByteVector lengthened = Vec({1});
  s.ReadByteVector(emptied).ReadByteVector(shortened).ReadByteVector(lengthened);
  EXPECT_EQ(emptied.size(), 0u);
  ASSERT_EQ(shortened.size(), 2u);
  EXPECT_EQ(shortened[0], 7);
  EXPECT_EQ(shortened[1], 8);
  ASSERT_EQ(lengthened.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lengthened[i], 4 + i);
}

// With no length in the stream, the reader must already have an array of the same size, here 53 on
// both sides.
TEST(Serializer, SerialByteArrayStoresNoLength) {
  CSerialByteArray a(53);
  a.data()[0] = 1;
  a.data()[52] = 1;
  CMemoryStream s;
  s.WriteObject(a);
  ASSERT_EQ(s.GetBuffer().size(), 53u);
  CSerialByteArray b(53);
  s.ReadObject(b);
  EXPECT_EQ(b.data()[0], 1);
  EXPECT_EQ(b.data()[51], 0);
  EXPECT_EQ(b.data()[52], 1);
}

TEST(Serializer, ReadsPastTheEndYieldZeroAndFail) {
  CMemoryStream s;
  s.WriteShort(int16_t{5});
  int32_t v = 99;
  // Four bytes are wanted and two are there. The result is 0, not the old 99 and not the 5 that
  // the two bytes would give.
  s.ReadInt(v);
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(s.ReadFailed());
  // Once failed, later reads fail too, even where bytes are left.
  CMemoryStream t;
  t.WriteByte(uint8_t{1}).WriteByte(uint8_t{2});
  uint32_t big = 0;
  uint8_t b = 7;
  // The failed four-byte read leaves two bytes unused, but the failure sticks, so the byte read
  // gives 0 and not 1.
  t.ReadUInt(big).ReadByte(b);
  EXPECT_TRUE(t.ReadFailed());
  EXPECT_EQ(b, 0);
}

TEST(Serializer, AVectorLongerThanTheStreamIsRefusedUntouched) {
  CMemoryStream s;
  s.WriteUInt(0xFFFFFFF0u);  // a huge stored length, then three bytes
  s.WriteByte(uint8_t{1}).WriteByte(uint8_t{2}).WriteByte(uint8_t{3});
  CByteVector v = Vec({9, 9});
  s.ReadByteVector(v);
  EXPECT_TRUE(s.ReadFailed());
  // Unlike a number, which becomes 0 on failure, a refused vector keeps its old size and content.
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], 9);
}

}  // namespace
