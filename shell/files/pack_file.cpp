/*
 * Looks up entries in one open pack and reads them through a single file handle. Opening loads the
 * directory image into memory; a lookup then walks that image and goes to the disc only for the
 * entry it finds. That entry is remembered, so further reads of it carry on from the file position
 * without a new search. The handle, the image, the remembered entry and the file position are
 * shared, so ReadPackFile and SeekPackFile take the pack's semaphore before using them.
 */
#include "shell/files/pack_file.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "shell/system/debug_print.h"
#include "shell/files/file_loader.h"
#include "shell/files/pack_format.h"

namespace {

using namespace packfmt;

int g_handle = -1;
uint8_t* g_image = nullptr;  // the directory image
uint32_t g_image_size = 0;
uint32_t g_pack_size = 0;
const uint8_t* g_entry = nullptr;  // the entry found last
SceUID g_lock = -1;
char g_path[256];  // the pack's disc path, for reports
bool g_reported = false;  // a refused pack is reported once, however often it is opened

void Report(const char* why) {
  if (!g_reported) FaultPrint("%s: %s; the shell's pictures and texts are left out\n", g_path, why);
  g_reported = true;
}

uint32_t EntrySize(const uint8_t* e) { return Le32(e + kRecordSize); }
uint32_t EntryOffset(const uint8_t* e) { return Le32(e + kRecordOffset); }

// Puts the handle and image back to their unopened state, so later lookups return 0 and a later
// OpenPackFile may try again.
void Refuse(const char* why) {
  Report(why);
  CloseFile(g_handle);
  g_handle = -1;
  delete[] g_image;
  g_image = nullptr;
  g_image_size = 0;
}

// The characters after the last '/'.
const char* LastComponent(const char* p) {
  const char* slash = std::strrchr(p, '/');
  return slash ? slash + 1 : p;
}

bool IsRemembered(const char* p) {
  const char* last = LastComponent(p);
  return g_entry != nullptr && NameEquals(g_entry, last, std::strlen(last));
}

}  // namespace

bool PackFileIsOpen() { return g_handle != -1; }

void ClosePackFileForTests() {
  if (g_handle != -1) CloseFile(g_handle);
  g_reported = false;
  g_handle = -1;
  delete[] g_image;
  g_image = nullptr;
  g_entry = nullptr;
}

void OpenPackFile(const char* name) {
  if (g_handle != -1) return;
  // Copied, because the next MakeDiscPath call overwrites its static buffer and reports need the
  // path later.
  std::snprintf(g_path, sizeof g_path, "%s", MakeDiscPath(name, true));
  g_handle = OpenFileByPath(name);
  if (g_handle == -1) {
    Report("cannot be opened");
  } else {
    uint8_t root[kRootRecordBytes];
    g_pack_size = GetFileSize(g_handle);
    if (ReadFile(g_handle, root, sizeof root) != int(sizeof root)) {
      Refuse("shorter than its root record");
    } else {
      SeekFile(g_handle, 0);
      uint32_t size = Le32(root + kRootImageSize);
      // Checked before the allocation, since the number comes from the file: a size of 100 cannot
      // hold the 272-byte root record, and one above the file size could not be read in full.
      if (size < kRootRecordBytes || size > g_pack_size) {
        Refuse("directory image larger than the file");
      } else {
        g_image = new uint8_t[size];
        g_image_size = size;
        Listing l;
        if (ReadFile(g_handle, g_image, size) != int(size)) {
          Refuse("directory image cut short");
        } else if (!DirectoryView(g_image, size).Root(l)) {
          Refuse("root listing outside the directory image");
        }
        // Refuse may have closed the handle in the steps above.
        if (g_handle != -1) SeekFile(g_handle, 0);
      }
    }
  }
  // The pack's own lock; it shares its name with the callback watch's.
  if (g_lock < 0) g_lock = sceKernelCreateSema("CALLBACK_SEMA", 0, 1, 1, nullptr);
}

void SelectPackEntry(const uint8_t* entry) {
  SeekFile(g_handle, int32_t(EntryOffset(entry)));
  g_entry = entry;
}

int SeekPackEntry(const uint8_t* entry, int32_t offset) {
  return SeekFile(g_handle, int32_t(EntryOffset(entry) + uint32_t(offset)));
}

// Reads from wherever the file stands; the entry gives only the default size, so the caller must
// have positioned the file.
int LoadfromPackFile(const uint8_t* entry, void* buffer, uint32_t size) {
  DebugPrint("LoadfromPackFile : %.256s\n", reinterpret_cast<const char*>(entry));
  return ReadFile(g_handle, buffer, size != 0 ? size : EntrySize(entry));
}

void ForgetPackEntry() { g_entry = nullptr; }

// With a root named ROOT, "ROOT/SUB/X.BIN" leaves "SUB/X.BIN"; the loop finds SUB, takes its
// listing and leaves "X.BIN" for the file records. Names must match byte for byte. 0 stands for
// not found as well as for an empty entry.
int FindPackEntry(const char* path, void* buffer, uint32_t size) {
  if (g_image == nullptr) return 0;
  DirectoryView view(g_image, g_image_size);
  Listing l;
  if (!view.Root(l)) return 0;
  size_t root_len = NameLength(view.RootName());
  if (std::strncmp(path, reinterpret_cast<const char*>(view.RootName()), root_len) != 0 ||
      path[root_len] != '/') {
    return 0;
  }
  const char* rest = path + root_len + 1;
  while (std::strchr(rest, '/') != nullptr) {
    const uint8_t* found = nullptr;
    size_t len = 0;
    for (uint32_t i = 0; i < l.dirs && found == nullptr; ++i) {
      const uint8_t* r = view.DirRecord(l, i);
      len = NameLength(r);
      // The test for '/' keeps a directory SUB from matching a path that goes on as "SUBS/".
      if (std::strncmp(rest, reinterpret_cast<const char*>(r), len) == 0 && rest[len] == '/') found = r;
    }
    if (found == nullptr) return 0;
    uint32_t at = Le32(found + kRecordListing);
    if (!view.ListingAt(at, l)) {
      FaultPrint("%s: the listing of %.256s at 0x%x is outside the directory\n", g_path,
                 reinterpret_cast<const char*>(found), at);
      return 0;
    }
    rest += len + 1;
  }
  size_t len = std::strlen(rest);
  for (uint32_t i = 0; i < l.files; ++i) {
    const uint8_t* r = view.FileRecord(l, i);
    if (!NameEquals(r, rest, len)) continue;
    // Added in 64 bits: an offset of 0xFFFFFF00 and a size of 0x200 would wrap to 0x100 in 32 bits
    // and pass.
    if (uint64_t(EntryOffset(r)) + EntrySize(r) > g_pack_size) {
      FaultPrint("%s: the data of %s lies past the end of the file\n", g_path, path);
      return 0;
    }
    SelectPackEntry(r);
    return buffer != nullptr ? LoadfromPackFile(r, buffer, size) : int(EntrySize(r));
  }
  return 0;
}

int ReadPackFile(const char* path, void* buffer, uint32_t size) {
  if (g_handle == -1) return 0;
  sceKernelWaitSema(g_lock, 1, nullptr);
  // Called under the lock, so that another read or seek in the pack cannot overwrite the static
  // path buffer during the search.
  const char* p = MakeDiscPath(path, false);
  int result;
  if (IsRemembered(p)) {
    result = buffer != nullptr ? LoadfromPackFile(g_entry, buffer, size) : int(EntrySize(g_entry));
  } else {
    result = FindPackEntry(p, buffer, size);
  }
  sceKernelSignalSema(g_lock, 1);
  return result;
}

int SeekPackFile(const char* path, int32_t offset) {
  if (g_handle == -1) return 0;
  sceKernelWaitSema(g_lock, 1, nullptr);
  const char* p = MakeDiscPath(path, false);
  int result = 0;
  if (!IsRemembered(p)) {
    // Without this a failed search would leave the earlier entry in place, and the seek below
    // would move within that one.
    ForgetPackEntry();
    FindPackEntry(p, nullptr, 0);  // remembers the entry when found
  }
  if (g_entry != nullptr) result = SeekPackEntry(g_entry, offset);
  sceKernelSignalSema(g_lock, 1);
  return result;
}
