/*
 * Keeps each save as a folder on the memory stick and does the swaps, bounded reads and space
 * accounting around it. A folder name first goes through PathsOf, which builds the host paths and
 * puts back a save that an interrupted swap left aside, so even a query can rename a folder.
 * Writing fills a hidden sibling folder, data first and record last, then renames it into place.
 * For reading, ReadInfo checks the record, and its result tells ReadData which file to open and
 * how long it must be. The write fault is shared state that a later WriteSave uses up.
 */
#include "utility/save_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/byte_order.h"
#include "platform/dialogs.h"
#include "platform/io_paths.h"
#include "platform/memstick.h"

namespace pf::utility {
namespace {
// A negative value means no fault. Zero is a real fault: the data file is created but stays empty.
int64_t g_write_fault = -1;  // bytes of the next data file before the cut
}  // namespace

void SetSaveWriteFault(uint64_t bytes) { g_write_fault = int64_t(bytes); }
void ClearSaveWriteFault() { g_write_fault = -1; }

}  // namespace pf::utility

namespace pf::utility::store {
namespace {

constexpr char kMagic[4] = {'P', 'F', 'S', 'D'};
constexpr uint32_t kInfoVersion = 1;
constexpr uint32_t kFlagKeyed = 1;
// Bounds the recursion of RemoveTree and TreeClusters, and with it their stack use.
constexpr int kMaxTreeDepth = 32;

// PARAM.BIN, little-endian.
constexpr size_t kOffVersion = 4, kOffFileName = 8, kOffDataSize = 24, kOffFlags = 28, kOffCheck = 32,
                 kOffIconSize = 64, kOffParental = 68, kOffTitle = 72, kOffSaveTitle = 200, kOffDetail = 328;
// The fields follow one another without gaps at the end: title 72 + 128 = 200, save title 200 +
// 128 = 328, detail 328 + 1024 = 1352. Moving a field or changing its size breaks records already
// written unless the version changes too.
static_assert(kOffDetail + 1024 == kInfoSize);
// Includes the terminator, so a stored name has at most 15 characters.
constexpr size_t kFileNameField = 16;

// A text field read back: everything up to the first NUL, at most n - 1 bytes.
void GetText(char* dst, const uint8_t* src, size_t n) {
  size_t len = strnlen(reinterpret_cast<const char*>(src), n - 1);
  std::memcpy(dst, src, len);
  // Clears the rest of the field, at least one byte, so the text ends even when the record's field
  // holds no NUL.
  std::memset(dst + len, 0, n - len);
}

// With create set, PSP is made before SAVEDATA because mkdir makes one level at a time; a folder
// that already exists is fine. Without it the path is only resolved and may not exist.
bool SavedataRoot(std::string& out, bool create) {
  std::string psp;
  if (io::ResolvePath("ms0:/PSP", psp) < 0) return false;
  if (create && mkdir(psp.c_str(), 0755) != 0 && errno != EEXIST) return false;
  if (io::ResolvePath("ms0:/PSP/SAVEDATA", out) < 0) return false;
  if (create && mkdir(out.c_str(), 0755) != 0 && errno != EEXIST) return false;
  return true;
}

// Uses lstat, so a link to a folder does not count as a folder.
bool IsDir(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct SavePaths {
  std::string parent;  // the SAVEDATA folder
  std::string leaf;    // the save's folder name as it is spelled on the stick
  std::string target() const { return parent + "/" + leaf; }
  // For a save FOO and ".new" this gives .FOO.new in the same parent, so moving it into place is a
  // plain rename. ValidName refuses a leading dot, so no save can have such a name.
  std::string hidden(const char* what) const { return parent + "/." + leaf + what; }
};

// The name is joined to the path as it stands, so it must have passed ValidName before.
bool PathsOf(const std::string& dir, SavePaths& p, bool create) {
  if (!SavedataRoot(p.parent, create)) return false;
  std::string host;
  if (io::ResolvePath(("ms0:/PSP/SAVEDATA/" + dir).c_str(), host) < 0) return false;
  size_t slash = host.rfind('/');
  // Taken from the resolved path rather than from dir, so the hidden names are built from the same
  // spelling as the target.
  p.leaf = host.substr(slash + 1);
  // A swap that a crash cut between its two renames left the save aside.
  if (!IsDir(p.target()) && IsDir(p.hidden(".old"))) rename(p.hidden(".old").c_str(), p.target().c_str());
  return true;
}

// Works from the leaves up, since rmdir needs an empty folder. Links are unlinked, not followed.
// Errors are ignored and a missing path is no error, so callers can use it to clear leftovers that
// may not exist.
void RemoveTree(const std::string& path, int depth = 0) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode) && depth < kMaxTreeDepth) {
    if (DIR* d = opendir(path.c_str())) {
      while (dirent* e = readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        RemoveTree(path + "/" + e->d_name, depth + 1);
      }
      closedir(d);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

// Reads a whole regular file (never through a link) of at most `max` bytes.
// `size` receives its size even when it is too large to read.
Status ReadFileBounded(const std::string& path, uint64_t max, std::vector<uint8_t>& out, uint64_t& size) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Status::NoData : Status::Broken;
  struct stat st;
  // Checked on the open descriptor, so the type and size belong to the very file that is read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Status::Broken;
  }
  size = uint64_t(st.st_size);
  if (size > max) {
    close(fd);
    return Status::Broken;
  }
  out.resize(size);
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, out.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended before the size fstat gave; the short count then becomes Access
    // below.
    if (n <= 0) break;
    got += size_t(n);
  }
  close(fd);
  if (got != size) return Status::Access;
  return Status::Ok;
}

// Writes and flushes a file. `limit` >= 0 cuts the write there.
Status WriteFileSynced(const std::string& path, const void* data, size_t size, int64_t limit = -1) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return Status::Access;
  // A limit of 100 on 500 bytes writes 100. A limit of 900 writes all 500, but the result is still
  // Fault because a limit was set.
  size_t todo = (limit >= 0 && uint64_t(limit) < size) ? size_t(limit) : size;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < todo) {
    ssize_t n = write(fd, p + done, todo - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return Status::Access;
    }
    done += size_t(n);
  }
  if (limit >= 0) {
    close(fd);  // the cut: what was written stays, nothing more happens
    return Status::Fault;
  }
  bool ok = fsync(fd) == 0;
  // close comes first in the expression so that it runs even after a failed fsync; a failure of
  // either one fails the write.
  ok = close(fd) == 0 && ok;
  return ok ? Status::Ok : Status::Access;
}

// A rename or a new file is durable only once its folder is flushed. Failure is ignored here: by
// then the files themselves are written.
void SyncDir(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

// Counts files rounded up to clusters plus one cluster per folder below the root. A save folder at
// depth 1 with files of 40000 and 1352 bytes takes 1 + 2 + 1 = 4. Links and other special files
// count as nothing.
uint64_t TreeClusters(const std::string& path, int depth) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return 0;
  if (!S_ISDIR(st.st_mode)) return S_ISREG(st.st_mode) ? ClustersFor(uint64_t(st.st_size)) : 0;
  uint64_t n = depth > 0 ? 1 : 0;  // a folder's entries; the root's are the stick's own
  if (depth >= kMaxTreeDepth) return n;
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d)) {
      if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
      n += TreeClusters(path + "/" + e->d_name, depth + 1);
    }
    closedir(d);
  }
  return n;
}

}  // namespace

bool ValidName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    // The range test comes first because strchr also matches the terminating NUL. Bytes above 0x7E
    // are refused whether char is signed or not.
    if (c < 0x20 || c > 0x7E || std::strchr("/\\:*?\"<>|", c)) return false;
  }
  return true;
}

// Rounds up: 0 bytes take 0 clusters, 32768 take 1 and 32769 take 2.
uint64_t ClustersFor(uint64_t bytes) { return (bytes + kClusterSize - 1) / kClusterSize; }

bool Exists(const std::string& dir) {
  SavePaths p;
  return PathsOf(dir, p, false) && IsDir(p.target());
}

Status ReadInfo(const std::string& dir, SaveInfo& info) {
  SavePaths p;
  if (!PathsOf(dir, p, false) || !IsDir(p.target())) return Status::NoData;
  std::vector<uint8_t> raw;
  uint64_t size = 0;
  Status s = ReadFileBounded(p.target() + "/" + kInfoFile, kInfoSize, raw, size);
  if (s == Status::NoData) return Status::Broken;  // the folder is there, its record is not
  if (s != Status::Ok) return s;
  // The length is tested first, so the fixed offsets below stay inside the buffer even when the
  // file is short.
  if (raw.size() != kInfoSize || std::memcmp(raw.data(), kMagic, 4) != 0 ||
      Le32(&raw[kOffVersion]) != kInfoVersion) {
    return Status::Broken;
  }
  const uint8_t* name = &raw[kOffFileName];
  size_t name_len = strnlen(reinterpret_cast<const char*>(name), kFileNameField);
  info.file_name.assign(reinterpret_cast<const char*>(name), name_len);
  // A name that fills all 16 bytes has no terminator. The name is later joined to the save's path,
  // so one with a separator must not get past here.
  if (name_len == kFileNameField || !ValidName(info.file_name)) return Status::Broken;
  info.data_size = Le32(&raw[kOffDataSize]);
  info.keyed = (Le32(&raw[kOffFlags]) & kFlagKeyed) != 0;
  std::memcpy(info.check.data(), &raw[kOffCheck], info.check.size());
  info.icon_size = Le32(&raw[kOffIconSize]);
  info.parental_level = raw[kOffParental];
  GetText(info.title, &raw[kOffTitle], sizeof info.title);
  GetText(info.savedata_title, &raw[kOffSaveTitle], sizeof info.savedata_title);
  GetText(info.detail, &raw[kOffDetail], sizeof info.detail);
  return Status::Ok;
}

Status ReadData(const std::string& dir, const SaveInfo& info, std::vector<uint8_t>& out) {
  SavePaths p;
  if (!PathsOf(dir, p, false)) return Status::NoData;
  uint64_t size = 0;
  // The recorded size is the read limit: a longer file is Broken before any of it is read, a
  // shorter one is caught on the next line.
  Status s = ReadFileBounded(p.target() + "/" + info.file_name, info.data_size, out, size);
  if (s == Status::Ok && size != info.data_size) return Status::Broken;  // cut short
  return s;
}

bool ReadIcon(const std::string& dir, uint32_t max, std::vector<uint8_t>& out) {
  SavePaths p;
  uint64_t size = 0;
  return PathsOf(dir, p, false) && ReadFileBounded(p.target() + "/" + kIconFile, max, out, size) == Status::Ok;
}

// data must hold info.data_size bytes and icon info.icon_size bytes, and info.file_name must be a
// valid name. The current save is not touched until the staging folder is complete and flushed.
Status WriteSave(const std::string& dir, const SaveInfo& info, const void* data, const void* icon) {
  SavePaths p;
  if (!PathsOf(dir, p, true)) return Status::Access;
  std::string staging = p.hidden(".new");
  RemoveTree(staging);  // what a cut write left
  if (mkdir(staging.c_str(), 0755) != 0) return Status::Access;

  // Taken and cleared before the write, so one fault cuts one save and the next runs whole.
  int64_t cut = g_write_fault;
  g_write_fault = -1;
  Status s = WriteFileSynced(staging + "/" + info.file_name, data, info.data_size, cut);
  if (s != Status::Ok) return s;  // a cut leaves its staging folder, as a power cut would
  if (info.icon_size) {
    s = WriteFileSynced(staging + "/" + kIconFile, icon, info.icon_size);
    if (s != Status::Ok) {
      RemoveTree(staging);
      return s;
    }
  }
  // Starts zeroed, and the text copies below stop one byte short of their fields, so each text is
  // terminated and unused bytes are zero.
  uint8_t raw[kInfoSize] = {};
  std::memcpy(raw, kMagic, 4);
  PutLe32(&raw[kOffVersion], kInfoVersion);
  std::memcpy(&raw[kOffFileName], info.file_name.data(), std::min(info.file_name.size(), kFileNameField - 1));
  PutLe32(&raw[kOffDataSize], info.data_size);
  PutLe32(&raw[kOffFlags], info.keyed ? kFlagKeyed : 0);
  std::memcpy(&raw[kOffCheck], info.check.data(), info.check.size());
  PutLe32(&raw[kOffIconSize], info.icon_size);
  raw[kOffParental] = info.parental_level;
  std::memcpy(&raw[kOffTitle], info.title, strnlen(info.title, sizeof info.title - 1));
  std::memcpy(&raw[kOffSaveTitle], info.savedata_title, strnlen(info.savedata_title, sizeof info.savedata_title - 1));
  std::memcpy(&raw[kOffDetail], info.detail, strnlen(info.detail, sizeof info.detail - 1));
  s = WriteFileSynced(staging + "/" + kInfoFile, raw, sizeof raw);
  if (s != Status::Ok) {
    RemoveTree(staging);
    return s;
  }
  // Must come before the swap: otherwise a power cut could leave the new folder in place without
  // its files.
  SyncDir(staging);

  std::string target = p.target();
  if (IsDir(target)) {
    // One atomic swap where the file system has it; else aside, then in.
    if (renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
      RemoveTree(staging);  // now the previous save
    } else {
      // Between the two renames below no folder has the save's name. If the run ends there, the
      // next PathsOf finds .old and puts it back.
      std::string old = p.hidden(".old");
      // A leftover here would make the rename fail, since a folder cannot be renamed onto one that
      // is not empty.
      RemoveTree(old);
      if (rename(target.c_str(), old.c_str()) != 0) {
        RemoveTree(staging);
        return Status::Access;
      }
      if (rename(staging.c_str(), target.c_str()) != 0) {
        // Puts the previous save back, so a failed swap leaves what was there before.
        rename(old.c_str(), target.c_str());
        RemoveTree(staging);
        return Status::Access;
      }
      RemoveTree(old);
    }
  } else if (rename(staging.c_str(), target.c_str()) != 0) {
    RemoveTree(staging);
    return Status::Access;
  }
  SyncDir(p.parent);
  return Status::Ok;
}

Status DeleteSave(const std::string& dir) {
  SavePaths p;
  if (!PathsOf(dir, p, false) || !IsDir(p.target())) return Status::NoData;
  // Out of sight first, so a delete cut short never leaves half a save.
  std::string gone = p.hidden(".del");
  // Clears what an earlier interrupted delete left. PathsOf restores only .old, so a save moved to
  // .del stays deleted.
  RemoveTree(gone);
  if (rename(p.target().c_str(), gone.c_str()) != 0) return Status::Access;
  RemoveTree(gone);
  SyncDir(p.parent);
  return Status::Ok;
}

std::vector<std::string> ListSaves(const std::string& prefix) {
  std::vector<std::string> out;
  std::string root;
  if (!SavedataRoot(root, false)) return out;
  DIR* d = opendir(root.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (!ValidName(name)) continue;  // dot names are ours: staging and set-aside folders
    // An empty prefix matches every name.
    if (name.size() < prefix.size() || strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0) continue;
    if (IsDir(root + "/" + name)) out.push_back(name);
  }
  closedir(d);
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    int c = strcasecmp(a.c_str(), b.c_str());
    // Names that differ only in case are ordered by their bytes, ABC before abc, so a pick by
    // index does not depend on the order readdir gives.
    return c != 0 ? c < 0 : a < b;
  });
  return out;
}

uint64_t UsedClusters(const std::string& dir) {
  SavePaths p;
  if (!PathsOf(dir, p, false) || !IsDir(p.target())) return 0;
  // Starting at depth 1 counts the save's own folder as a cluster.
  return TreeClusters(p.target(), 1);
}

uint64_t FreeClusters() {
  const memstick::Status& ms = memstick::Get();
  if (ms.full) return 0;
  uint64_t total = ms.capacity / kClusterSize;
  uint64_t used = TreeClusters(io::MemstickRoot(), 0);
  // The host folder can hold more than the configured capacity; the test keeps the unsigned
  // subtraction from wrapping. With 2048 clusters in total and 2100 used, the answer is 0.
  return used >= total ? 0 : total - used;
}

}  // namespace pf::utility::store
