// Byte-stream serialiser: objects that store themselves as little-endian
// bytes, and the growing in-memory stream they are stored in. Used for the
// system data in the save data and the hand-over block.
//
// Reads are bounded: a read past the written bytes yields 0 and marks the
// stream failed, and a byte vector whose stored length does not fit in what
// is left is not resized. Readers of outside data test ReadFailed() and drop
// the whole form.
#pragma once

#include <cstddef>
#include <cstdint>

class CByteStream;

// A growing byte vector: start, end of the written bytes, capacity. It grows
// to twice its length (1 byte when empty) when full.
class CByteVector {
 public:
  CByteVector() = default;
  explicit CByteVector(size_t n) { Resize(n); }
  CByteVector(const CByteVector& other);
  CByteVector& operator=(const CByteVector& other);
  ~CByteVector();

  void PushBack(uint8_t b);
  // Cuts to n bytes or appends zero bytes up to n.
  void Resize(size_t n);
  void Clear() { end_ = start_; }  // keeps the capacity
  uint8_t* data() { return start_; }
  const uint8_t* data() const { return start_; }
  size_t size() const { return size_t(end_ - start_); }
  size_t capacity() const { return size_t(cap_ - start_); }
  uint8_t& operator[](size_t i) { return start_[i]; }
  uint8_t operator[](size_t i) const { return start_[i]; }

 private:
  void Reserve(size_t n);
  uint8_t* start_ = nullptr;
  uint8_t* end_ = nullptr;
  uint8_t* cap_ = nullptr;
};

class CSerializable {
 public:
  virtual ~CSerializable() = default;
  virtual void Save(CByteStream& stream) = 0;
  virtual void Load(CByteStream& stream) = 0;
};

class CByteStream {
 public:
  virtual ~CByteStream() = default;
  virtual void Clear() = 0;
  virtual CByteVector& GetBuffer() = 0;
  virtual uint32_t& GetReadPos() = 0;
  virtual CByteStream& WriteObject(CSerializable& object) = 0;
  virtual CByteStream& WriteBool(const bool& v) = 0;
  virtual CByteStream& WriteByte(const uint8_t& v) = 0;
  virtual CByteStream& WriteShort(const int16_t& v) = 0;
  virtual CByteStream& WriteInt(const int32_t& v) = 0;
  virtual CByteStream& WriteChar(const char& v) = 0;
  virtual CByteStream& WriteUShort(const uint16_t& v) = 0;
  virtual CByteStream& WriteUInt(const uint32_t& v) = 0;
  virtual CByteStream& WriteFloat(const float& v) = 0;
  virtual CByteStream& WriteByteVector(const CByteVector& v) = 0;
  virtual CByteStream& ReadObject(CSerializable& object) = 0;
  virtual CByteStream& ReadBool(bool& v) = 0;
  virtual CByteStream& ReadByte(uint8_t& v) = 0;
  virtual CByteStream& ReadShort(int16_t& v) = 0;
  virtual CByteStream& ReadInt(int32_t& v) = 0;
  virtual CByteStream& ReadChar(char& v) = 0;
  virtual CByteStream& ReadUShort(uint16_t& v) = 0;
  virtual CByteStream& ReadUInt(uint32_t& v) = 0;
  virtual CByteStream& ReadFloat(float& v) = 0;
  virtual CByteStream& ReadByteVector(CByteVector& v) = 0;

  // Set by a read that ran past the written bytes or by a reader that
  // refused what it read; cleared by Clear().
  bool ReadFailed() const { return read_failed_; }
  void MarkReadFailed() { read_failed_ = true; }

 protected:
  bool read_failed_ = false;
};

class CMemoryStream : public CByteStream {
 public:
  CMemoryStream() = default;
  ~CMemoryStream() override = default;
  CMemoryStream(const CMemoryStream&) = delete;
  CMemoryStream& operator=(const CMemoryStream&) = delete;

  void Clear() override;
  CByteVector& GetBuffer() override { return bytes_; }
  uint32_t& GetReadPos() override { return read_pos_; }
  CByteStream& WriteObject(CSerializable& object) override;
  CByteStream& WriteBool(const bool& v) override;
  CByteStream& WriteByte(const uint8_t& v) override;
  CByteStream& WriteShort(const int16_t& v) override;
  CByteStream& WriteInt(const int32_t& v) override;
  CByteStream& WriteChar(const char& v) override;
  CByteStream& WriteUShort(const uint16_t& v) override;
  CByteStream& WriteUInt(const uint32_t& v) override;
  CByteStream& WriteFloat(const float& v) override;
  CByteStream& WriteByteVector(const CByteVector& v) override;
  CByteStream& ReadObject(CSerializable& object) override;
  CByteStream& ReadBool(bool& v) override;
  CByteStream& ReadByte(uint8_t& v) override;
  CByteStream& ReadShort(int16_t& v) override;
  CByteStream& ReadInt(int32_t& v) override;
  CByteStream& ReadChar(char& v) override;
  CByteStream& ReadUShort(uint16_t& v) override;
  CByteStream& ReadUInt(uint32_t& v) override;
  CByteStream& ReadFloat(float& v) override;
  CByteStream& ReadByteVector(CByteVector& v) override;

  // Bytes not read yet.
  size_t Remaining() const { return read_pos_ < bytes_.size() ? bytes_.size() - read_pos_ : 0; }

 private:
  void Append(const void* p, size_t n);
  void Take(void* p, size_t n);

  CByteVector bytes_;
  uint32_t read_pos_ = 0;
};

// A fixed-length byte array stored without its length: the reader must hold
// an array of the same count.
class CSerialByteArray : public CSerializable {
 public:
  CSerialByteArray() = default;
  explicit CSerialByteArray(int32_t count);
  CSerialByteArray(const CSerialByteArray& other);
  CSerialByteArray& operator=(const CSerialByteArray& other);
  ~CSerialByteArray() override;
  void Save(CByteStream& stream) override;
  void Load(CByteStream& stream) override;

  int32_t count() const { return count_; }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }

 private:
  int32_t count_ = 0;
  uint8_t* data_ = nullptr;
};
