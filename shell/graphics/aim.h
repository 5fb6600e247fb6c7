// AIM images and the table of loaded textures (CAimManager).
//
// Every primitive of the sprite manager names its texture by an entry of this
// table. Entries 0-9 are fixed (loaded by index), 10-127 are handed out
// first-free. The table remembers which entry the graphics engine has bound,
// so that consecutive primitives on one texture bind it once.
#pragma once

#include <cstdint>

#include "shell/graphics/aim_format.h"
#include "shell/system/singleton.h"

// One AIM image in memory: the header as read, the pixels and the colour
// table in 16-byte aligned heap buffers.
class CAimImage {
 public:
  CAimImage() = default;
  virtual ~CAimImage();
  CAimImage(const CAimImage&) = delete;
  CAimImage& operator=(const CAimImage&) = delete;

  // Reads the image from the pack file in three pieces (header, pixels,
  // colour table). 1 when it was read; 0 (image left empty, reported) for a
  // missing, truncated or malformed image.
  int LoadFile(const char* path);
  // Copies an image held in memory (`size` bytes there). 1, or 0 as above.
  int LoadMemory(const void* image, uint32_t size);
  void FreeData();

  AimHeader header{};
  uint8_t* pixels = nullptr;
  uint32_t* clut = nullptr;

 private:
  bool AllocPixels(uint32_t file_bytes);
};

class TextureEntry {
 public:
  virtual ~TextureEntry() = default;
  virtual void Release();

  uint8_t* pixels = nullptr;  // what the graphics engine reads
  uint32_t* clut = nullptr;
  int32_t format = -1;  // -1 = free
  int32_t texture_width = 0;
  int32_t texture_height = 0;
};

class AimTextureEntry : public TextureEntry {
 public:
  ~AimTextureEntry() override;
  void Release() override;

  int LoadFile(const char* path);
  int LoadMemory(const void* image, uint32_t size);
  // An entry without an image: a texture area at the top of video memory.
  int CreateEmpty(int format, int width, int height);
  void Bind() const;

  CAimImage* image = nullptr;

 private:
  int TakeImage(CAimImage* img, int loaded);
};

// The smallest of 1, 2, 4, ..., 512 not below `size`; 0 above 512.
int NextPowerOfTwo(int size);
// Moves the entry's pixels to the top of video memory when the texture is
// smaller than 0x28000 bytes. Every fixed texture goes to the same place.
int AimFixToEdram(AimTextureEntry& entry);
bool AimFitsEdram(const TextureEntry& entry);
void AimReloadEntry(AimTextureEntry& entry);

class CAimManager : public CSingleton<CAimManager> {
 public:
  static constexpr int kEntries = 128;
  static constexpr int kFixedEntries = 10;
  static constexpr int kAllOrdinary = 128;

  CAimManager() = default;
  ~CAimManager() override;
  using CSingleton<CAimManager>::Release;  // the use count's

  // The first free ordinary entry (10-127) gets the image; -1 when all are
  // taken. A missing or bad image makes an empty entry, which draws nothing.
  int Load(const char* path);
  int Register(const void* image, uint32_t size);
  // Loads into fixed entry n (0-9), releasing what it held first. 1, or 0
  // for n outside 0-9.
  int FixLoad(int n, const char* path);
  int CreateEmpty(int format, int width, int height);
  // Releases entry n; 128 releases every used ordinary entry.
  void Release(int n);
  void ReleaseAll();
  void BindTexture(int n);
  int FixToEdram(int n);
  void Reload(int n);
  // The image's width and height (0 x 0 for an entry without an image).
  void GetSize(int n, int* width, int* height);
  void GetTextureSize(int n, int* width, int* height);

  // For other drawers: forget the bound texture after drawing on their own.
  void ForgetBound() { bound = -1; }
  bool InUse(int n) const { return Valid(n) && entries[n].format != -1; }
  static bool Valid(int n) { return n >= 0 && n < kEntries; }

  AimTextureEntry entries[kEntries];
  int32_t bound = -1;

 private:
  int FirstFree() const;
};
