/*
 * Stores values as raw bytes in a growing vector and reads them back in the same order, with no
 * tags between them. Writes add to the end through Append, while reads go through Take and move a
 * separate position. Nested objects use the same stream, so a Save and its Load must handle the
 * same fields in the same order. A failure sticks until Clear, so a caller can read a whole form
 * and test ReadFailed once.
 */
#include "shell/system/serializer.h"

#include <cstring>

// ---- CByteVector ----------------------------------------------------------

CByteVector::CByteVector(const CByteVector& other) { *this = other; }

// Clearing first means Reserve has no old bytes to carry over. A buffer that is already large
// enough is reused.
CByteVector& CByteVector::operator=(const CByteVector& other) {
  if (this == &other) return *this;
  Clear();
  Reserve(other.size());
  if (other.size() != 0) std::memcpy(start_, other.start_, other.size());
  end_ = start_ + other.size();
  return *this;
}

CByteVector::~CByteVector() { delete[] start_; }

// Only ever grows. A move to a new buffer invalidates pointers from data() and references from
// operator[].
void CByteVector::Reserve(size_t n) {
  if (n <= capacity()) return;
  size_t len = size();
  uint8_t* p = new uint8_t[n];
  if (len != 0) std::memcpy(p, start_, len);
  delete[] start_;
  start_ = p;
  end_ = p + len;
  cap_ = p + n;
}

void CByteVector::PushBack(uint8_t b) {
  // Also true for a vector with no buffer, where both pointers are null. Pushing one byte at a
  // time gives capacities 1, 2, 4, 8, so the copying stays in proportion to the length.
  if (end_ == cap_) Reserve(size() == 0 ? 1 : size() * 2);
  *end_++ = b;
}

void CByteVector::Resize(size_t n) {
  size_t len = size();
  if (n <= len) {
    end_ = start_ + n;
    return;
  }
  // Reserves exactly n: going from length 4 to 6 in a full buffer gives capacity 6 and two zero
  // bytes. It must come before the memset, because it may move end_.
  Reserve(n);
  std::memset(end_, 0, n - len);
  end_ = start_ + n;
}

// ---- CMemoryStream --------------------------------------------------------

void CMemoryStream::Clear() {
  bytes_.Clear();
  read_pos_ = 0;
  read_failed_ = false;
}

// Appends the n bytes of a value, lowest-addressed first, one at a time.
void CMemoryStream::Append(const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) bytes_.PushBack(b[i]);
}

// Reads n bytes into a value; past the written bytes the value is 0 and the
// stream is marked failed.
void CMemoryStream::Take(void* p, size_t n) {
  // All or nothing: with 3 bytes left, a 4-byte read yields 0 and the position does not move.
  if (read_failed_ || Remaining() < n) {
    std::memset(p, 0, n);
    read_failed_ = true;
    return;
  }
  // Copied bytewise because values are packed without padding, so read_pos_ may not be aligned for
  // the type.
  std::memcpy(p, bytes_.data() + read_pos_, n);
  read_pos_ += uint32_t(n);
}

CByteStream& CMemoryStream::WriteObject(CSerializable& object) {
  object.Save(*this);
  return *this;
}
CByteStream& CMemoryStream::WriteBool(const bool& v) {
  uint8_t b = v ? 1 : 0;
  Append(&b, 1);
  return *this;
}
CByteStream& CMemoryStream::WriteByte(const uint8_t& v) {
  Append(&v, 1);
  return *this;
}
CByteStream& CMemoryStream::WriteShort(const int16_t& v) {
  Append(&v, 2);
  return *this;
}
CByteStream& CMemoryStream::WriteInt(const int32_t& v) {
  Append(&v, 4);
  return *this;
}
CByteStream& CMemoryStream::WriteChar(const char& v) {
  Append(&v, 1);
  return *this;
}
CByteStream& CMemoryStream::WriteUShort(const uint16_t& v) {
  Append(&v, 2);
  return *this;
}
CByteStream& CMemoryStream::WriteUInt(const uint32_t& v) {
  Append(&v, 4);
  return *this;
}
CByteStream& CMemoryStream::WriteFloat(const float& v) {
  Append(&v, 4);
  return *this;
}
CByteStream& CMemoryStream::WriteByteVector(const CByteVector& v) {
  uint32_t n = uint32_t(v.size());
  // The length takes four bytes, so a vector of 3 bytes is stored as 7.
  WriteUInt(n);
  for (size_t i = 0; i < v.size(); ++i) WriteByte(v[i]);
  return *this;
}

CByteStream& CMemoryStream::ReadObject(CSerializable& object) {
  object.Load(*this);
  return *this;
}
CByteStream& CMemoryStream::ReadBool(bool& v) {
  uint8_t b;
  Take(&b, 1);
  // Accepts any nonzero byte: a stored 2 loads as true and would be written again as 1.
  v = b != 0;
  return *this;
}
CByteStream& CMemoryStream::ReadByte(uint8_t& v) {
  Take(&v, 1);
  return *this;
}
CByteStream& CMemoryStream::ReadShort(int16_t& v) {
  Take(&v, 2);
  return *this;
}
CByteStream& CMemoryStream::ReadInt(int32_t& v) {
  Take(&v, 4);
  return *this;
}
CByteStream& CMemoryStream::ReadChar(char& v) {
  Take(&v, 1);
  return *this;
}
CByteStream& CMemoryStream::ReadUShort(uint16_t& v) {
  Take(&v, 2);
  return *this;
}
CByteStream& CMemoryStream::ReadUInt(uint32_t& v) {
  Take(&v, 4);
  return *this;
}
CByteStream& CMemoryStream::ReadFloat(float& v) {
  Take(&v, 4);
  return *this;
}

CByteStream& CMemoryStream::ReadByteVector(CByteVector& v) {
  uint32_t n = 0;
  // A failed read also leaves n at 0, so only the failed flag tells it from a stored empty vector.
  ReadUInt(n);
  // A stored length longer than what is left cannot be a real vector: leave
  // the target alone rather than allocate for it.
  if (read_failed_ || n > Remaining()) {
    read_failed_ = true;
    return *this;
  }
  v.Resize(n);
  for (uint32_t i = 0; i < n; ++i) ReadByte(v[i]);
  return *this;
}

// ---- CSerialByteArray -----------------------------------------------------

CSerialByteArray::CSerialByteArray(int32_t count) : count_(count > 0 ? count : 0) {
  // The trailing parentheses zero the array. A count of 0 or less leaves data_ null.
  if (count_ > 0) data_ = new uint8_t[size_t(count_)]();
}

CSerialByteArray::CSerialByteArray(const CSerialByteArray& other) { *this = other; }

CSerialByteArray& CSerialByteArray::operator=(const CSerialByteArray& other) {
  if (this == &other) return *this;
  // With equal counts the buffer is kept, so pointers from data() stay valid.
  if (count_ != other.count_) {
    delete[] data_;
    data_ = other.count_ > 0 ? new uint8_t[size_t(other.count_)] : nullptr;
    count_ = other.count_;
  }
  if (count_ > 0) std::memcpy(data_, other.data_, size_t(count_));
  return *this;
}

CSerialByteArray::~CSerialByteArray() {
  delete[] data_;
  data_ = nullptr;
  count_ = 0;
}

void CSerialByteArray::Save(CByteStream& stream) {
  // One byte each, as WriteBool stores them, kept exactly as held.
  for (int32_t i = 0; i < count_; ++i) stream.WriteByte(data_[i]);
}

void CSerialByteArray::Load(CByteStream& stream) {
  // On a memory stream that runs out, the remaining elements become 0, so test ReadFailed before
  // using the array.
  for (int32_t i = 0; i < count_; ++i) stream.ReadByte(data_[i]);
}
