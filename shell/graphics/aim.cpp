/*
 * Loads AIM images from the pack file or from memory, keeps them in a table of numbered entries
 * and hands them to the graphics engine as textures. A load creates a CAimImage, which owns the
 * heap buffers; TakeImage then gives the image to the entry and copies its pointers, and Bind
 * sends those to the engine. An entry's pixels are therefore borrowed: they point into the image
 * or, after AimFixToEdram, into video memory. A format of -1 marks an entry as free. The manager's
 * bound number lets BindTexture skip a repeated bind, so releasing that entry has to clear it.
 */
#include "shell/graphics/aim.h"

#include <algorithm>
#include <cstring>

#include "console/ge.h"
#include "console/gu.h"
#include "console/kernel.h"
#include "shell/system/debug_print.h"
#include "shell/files/pack_file.h"

namespace {

StaticSingletonUser<CAimManager> g_aim_user;

// What an entry without pixels binds, so that the engine never keeps reading
// the pixels of a texture that was released: 8 x 8 transparent texels.
alignas(16) uint32_t g_blank_texture[8 * 8] = {};

uint32_t RoundUp(uint32_t v, uint32_t to) { return (v + to - 1) / to * to; }

void ReportBadImage(const char* what, const char* why) { FaultPrint("AIM %s: %s\n", what, why); }

}  // namespace

// ---- CAimImage ---------------------------------------------------------------------

CAimImage::~CAimImage() { FreeData(); }

void CAimImage::FreeData() {
  delete[] pixels;
  delete[] clut;
  pixels = nullptr;
  clut = nullptr;
}

// The engine may sample any texel of the power-of-two texture, whose rows are
// buffer-width apart; the buffer covers all of them, zeroed past the image.
bool CAimImage::AllocPixels(uint32_t file_bytes) {
  // For an 8-bit buffer of 100 x 50 the texture is 128 x 64. Its last row starts at texel 63 * 100
  // and runs on for 128, so 6428 bytes are needed although the buffer itself takes 5000.
  const int tw = NextPowerOfTwo(header.buffer_width);
  const int th = NextPowerOfTwo(header.buffer_height);
  const uint64_t reach = aimfmt::RowsBytes(header.format, 1, uint32_t(th - 1) * header.buffer_width + uint32_t(tw));
  const uint64_t bytes = std::max<uint64_t>(file_bytes, reach);
  pixels = new uint8_t[bytes]();
  return true;
}

int CAimImage::LoadFile(const char* path) {
  FreeData();
  header = AimHeader{};
  ForgetPackEntry();
  // The entry's size bounds the reads: the pack reads on past a short entry.
  const int size = ReadPackFile(path, nullptr, 0);
  uint8_t raw[aimfmt::kHeaderBytes];
  if (size < int(sizeof raw) || ReadPackFile(path, raw, sizeof raw) != int(sizeof raw)) {
    // Without a pack file every image is missing; that was reported.
    if (PackFileIsOpen()) ReportBadImage(path, "missing or shorter than its header");
    return 0;
  }
  const AimHeader h = aimfmt::ReadHeader(raw);
  if (const char* why = aimfmt::CheckHeader(h)) {
    ReportBadImage(path, why);
    return 0;
  }
  // The sum is made in 64 bits so that a huge pixel_bytes cannot wrap round and pass. A value that
  // passes also fits the int that the read's result is compared with.
  if (uint64_t(aimfmt::kHeaderBytes) + h.pixel_bytes > uint64_t(size)) {
    ReportBadImage(path, "truncated pixels");
    return 0;
  }
  if (aimfmt::ImageBytes(h) > uint64_t(size)) {
    ReportBadImage(path, "truncated colour table");
    return 0;
  }
  // AllocPixels takes the format and buffer size from this member, so it has to be set first.
  header = h;
  AllocPixels(RoundUp(h.pixel_bytes, 2048));
  const uint32_t clut_bytes = uint32_t(h.clut_entries) * 4;
  if (h.clut_entries != 0) clut = new uint32_t[h.clut_entries]();
  if (ReadPackFile(path, pixels, h.pixel_bytes) != int(h.pixel_bytes) ||
      (clut_bytes != 0 && ReadPackFile(path, clut, clut_bytes) != int(clut_bytes))) {
    ReportBadImage(path, "short read");
    FreeData();
    header = AimHeader{};
    return 0;
  }
  return 1;
}

int CAimImage::LoadMemory(const void* image, uint32_t size) {
  FreeData();
  header = AimHeader{};
  const auto* p = static_cast<const uint8_t*>(image);
  if (p == nullptr || size < aimfmt::kHeaderBytes) {
    ReportBadImage("in memory", "shorter than its header");
    return 0;
  }
  const AimHeader h = aimfmt::ReadHeader(p);
  if (const char* why = aimfmt::CheckHeader(h)) {
    ReportBadImage("in memory", why);
    return 0;
  }
  if (aimfmt::ImageBytes(h) > size) {
    ReportBadImage("in memory", "truncated");
    return 0;
  }
  header = h;
  AllocPixels(h.pixel_bytes);
  std::memcpy(pixels, p + aimfmt::kHeaderBytes, h.pixel_bytes);
  if (h.clut_entries != 0) {
    clut = new uint32_t[h.clut_entries];
    std::memcpy(clut, p + aimfmt::kHeaderBytes + h.pixel_bytes, size_t(h.clut_entries) * 4);
  }
  return 1;
}

// ---- Entries -----------------------------------------------------------------------

void TextureEntry::Release() {
  // Forgets the pointers without freeing anything; the -1 is what lets FirstFree hand the entry
  // out again.
  pixels = nullptr;
  clut = nullptr;
  format = -1;
  texture_width = 0;
  texture_height = 0;
}

AimTextureEntry::~AimTextureEntry() {
  delete image;
  image = nullptr;
}

void AimTextureEntry::Release() {
  delete image;
  image = nullptr;
  TextureEntry::Release();
}

// A bad image still makes the entry used, with no pixels: it draws nothing.
int AimTextureEntry::TakeImage(CAimImage* img, int loaded) {
  // The entry owns img from here on, even after a failed load. An image it already had would not
  // be deleted here, so it must be released first: FirstFree picks only free entries, and FixLoad
  // releases a used one.
  image = img;
  if (!loaded) {
    pixels = nullptr;
    clut = nullptr;
    // 0 and not -1, or FirstFree would hand out the same number again while the caller still holds
    // it.
    format = 0;
    texture_width = texture_height = 0;
    return 0;
  }
  pixels = img->pixels;
  clut = img->clut;
  format = img->header.format;
  texture_width = NextPowerOfTwo(img->header.buffer_width);
  texture_height = NextPowerOfTwo(img->header.buffer_height);
  return 1;
}

int AimTextureEntry::LoadFile(const char* path) {
  auto* img = new CAimImage;
  return TakeImage(img, img->LoadFile(path));
}

int AimTextureEntry::LoadMemory(const void* data, uint32_t size) {
  auto* img = new CAimImage;
  return TakeImage(img, img->LoadMemory(data, size));
}

int AimTextureEntry::CreateEmpty(int fmt, int width, int height) {
  if (fmt < 0 || fmt > aimfmt::kMaxFormat || width < 1 || height < 1 || width > int(aimfmt::kMaxSide) ||
      height > int(aimfmt::kMaxSide)) {
    return 0;
  }
  image = nullptr;
  pixels = nullptr;
  clut = nullptr;
  format = fmt;
  texture_width = NextPowerOfTwo(width);
  texture_height = NextPowerOfTwo(height);
  // The test reads the fields just set. 300 x 200 at 2 bytes a pixel becomes 512 x 256, or 262144
  // bytes, which is over the limit, so the entry is made free again.
  if (!AimFitsEdram(*this)) {
    TextureEntry::Release();
    return 0;
  }
  AimFixToEdram(*this);
  return 1;
}

void AimTextureEntry::Bind() const {
  if (image != nullptr && clut != nullptr) {
    // The engine reads memory and not the CPU's cache, so colours still in the cache must be
    // written out before the load.
    sceKernelDcacheWritebackAll();
    sceGuClutMode(GU_PSM_8888, 0, 0xff, 0);
    // The count is in blocks of eight 32-bit colours: 256 entries give 32.
    sceGuClutLoad(image->header.clut_entries / 8, clut);
  }
  sceGuEnable(GU_TEXTURE_2D);
  if (pixels == nullptr) {
    sceGuTexMode(GU_PSM_8888, 0, 0, 0);
    sceGuTexImage(0, 8, 8, 8, g_blank_texture);
    sceGuTexFlush();
    return;
  }
  // An image's rows lie buffer-width apart. Stepping 128 texels through rows stored 100 apart
  // would shear the picture. An entry without an image has rows as long as its texture.
  const int tbw = image != nullptr ? image->header.buffer_width : texture_width;
  sceGuTexMode(format, 0, 0, 0);
  sceGuTexImage(0, texture_width, texture_height, tbw, pixels);
  sceGuTexFlush();
}

// Zero and negative sizes give 1; 256 stays 256 and 272 gives 512. A header that passed
// CheckHeader cannot give 0, since both buffer sides are at most 512 there.
int NextPowerOfTwo(int size) {
  for (int p = 1; p <= int(aimfmt::kMaxSide); p <<= 1) {
    if (p >= size) return p;
  }
  return 0;
}

namespace {
// Counts 4-bit texels as a whole byte, so a 512 x 512 texture of format 4 comes to 262144 bytes
// and stays out of video memory, although the engine would read half of that.
uint32_t TextureBytes(const TextureEntry& e) {
  return uint32_t(aimfmt::PixelFormatBytes(e.format)) * uint32_t(e.texture_width) * uint32_t(e.texture_height);
}
}  // namespace

bool AimFitsEdram(const TextureEntry& e) { return TextureBytes(e) < 0x28000u; }

// Returns 1 for a texture that is too large as well, leaving its pixels where they were, so the
// result does not tell whether anything moved.
int AimFixToEdram(AimTextureEntry& e) {
  if (!AimFitsEdram(e)) return 1;
  const uint32_t size = TextureBytes(e);
  auto* edram = static_cast<uint8_t*>(sceGeEdramGetAddr());
  uint8_t* area = edram + sceGeEdramGetSize() - size;
  if (e.pixels != nullptr) {
    // The area is the texture's size; an image never copies past it.
    uint32_t bytes = size;
    // A 512 x 256 image of format 4 has an area of 131072 bytes but may hold only 65536, and
    // copying the whole area would read past its buffer.
    if (e.image != nullptr) bytes = std::min(bytes, e.image->header.pixel_bytes);
    if (e.pixels != area) std::memmove(area, e.pixels, bytes);
    sceKernelDcacheWritebackRange(area, size);
  }
  e.pixels = area;
  return 1;
}

// Works because AimFixToEdram leaves the image's heap copy in place. An entry without an image has
// no such copy, so it loses its area and binds the blank texture.
void AimReloadEntry(AimTextureEntry& e) {
  if (e.image == nullptr) {
    e.pixels = nullptr;
    return;
  }
  e.pixels = e.image->pixels;
  e.clut = e.image->clut;
}

// ---- CAimManager -------------------------------------------------------------------

CAimManager::~CAimManager() { ReleaseAll(); }

int CAimManager::FirstFree() const {
  for (int i = kFixedEntries; i < kEntries; ++i) {
    if (entries[i].format == -1) return i;
  }
  return -1;
}

int CAimManager::Load(const char* path) {
  const int n = FirstFree();
  if (n < 0) return -1;
  entries[n].LoadFile(path);
  return n;
}

int CAimManager::Register(const void* image, uint32_t size) {
  const int n = FirstFree();
  if (n < 0) return -1;
  entries[n].LoadMemory(image, size);
  return n;
}

// The 1 says only that n was in range; whether the image loaded is not passed on.
int CAimManager::FixLoad(int n, const char* path) {
  if (n < 0 || n >= kFixedEntries) {
    DebugPrint("%s FixLoad Error", path);
    return 0;
  }
  if (entries[n].format != -1) Release(n);
  entries[n].LoadFile(path);
  return 1;
}

int CAimManager::CreateEmpty(int format, int width, int height) {
  const int n = FirstFree();
  if (n < 0) return -1;
  return entries[n].CreateEmpty(format, width, height) ? n : -1;
}

// kAllOrdinary is one past the last entry, so it has to be handled before Valid would turn it
// away. The fixed entries survive it; ReleaseAll takes them too.
void CAimManager::Release(int n) {
  if (n == kAllOrdinary) {
    for (int i = kFixedEntries; i < kEntries; ++i) {
      if (entries[i].format == -1) continue;
      entries[i].Release();
      if (bound == i) bound = -1;
    }
    return;
  }
  if (!Valid(n)) return;
  entries[n].Release();
  // Otherwise an image loaded into this entry next would have its bind skipped as already done.
  if (bound == n) bound = -1;
}

void CAimManager::ReleaseAll() {
  for (int i = 0; i < kEntries; ++i) {
    if (entries[i].format != -1) entries[i].Release();
  }
  bound = -1;
}

void CAimManager::BindTexture(int n) {
  if (!Valid(n)) {
    bound = -1;
    return;
  }
  if (n == bound) return;
  entries[n].Bind();
  bound = n;
}

int CAimManager::FixToEdram(int n) { return Valid(n) ? AimFixToEdram(entries[n]) : 0; }

void CAimManager::Reload(int n) {
  if (Valid(n)) AimReloadEntry(entries[n]);
}

// Gives the size of the picture itself, such as 100 x 50, where GetTextureSize gives the rounded
// 128 x 64.
void CAimManager::GetSize(int n, int* width, int* height) {
  int w = 0, h = 0;
  if (Valid(n) && entries[n].image != nullptr && entries[n].image->pixels != nullptr) {
    w = entries[n].image->header.width;
    h = entries[n].image->header.height;
  } else {
    DebugPrint("_aim is NULL");
  }
  if (width) *width = w;
  if (height) *height = h;
}

void CAimManager::GetTextureSize(int n, int* width, int* height) {
  const bool ok = Valid(n);
  if (width) *width = ok ? entries[n].texture_width : 0;
  if (height) *height = ok ? entries[n].texture_height : 0;
}
