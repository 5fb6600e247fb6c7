// Console paths to host paths, bounded by their roots.
#include "platform/io_paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "console/errors.h"

namespace pf::io {
namespace {

std::string g_disc_root = ".";
std::string g_memstick_root = ".";
std::string g_program_folder = "disc0:/PSP_GAME/SYSDIR";

constexpr size_t kMaxPath = 1024;

}  // namespace

void SetDiscRoot(const std::string& dir) { g_disc_root = dir; }
void SetMemstickRoot(const std::string& dir) { g_memstick_root = dir; }
const std::string& DiscRoot() { return g_disc_root; }
const std::string& MemstickRoot() { return g_memstick_root; }
void SetProgramFolder(const std::string& console_path) { g_program_folder = console_path; }

// On success rel has forward slashes only, no empty or dot parts and no leading slash; it is empty
// for the root itself.
int SplitPath(const char* path, Device& dev, std::string& rel) {
  dev = Device::None;
  rel.clear();
  if (!path) return sce_err::kErrnoNotFound;
  // Looks one byte past the limit, so 1024 characters pass and a longer path is noticed without
  // reading on.
  size_t len = strnlen(path, kMaxPath + 1);
  if (len > kMaxPath) return sce_err::kFilenameTooLong;
  const char* colon = static_cast<const char*>(std::memchr(path, ':', len));
  if (!colon) {
    const size_t device_end = g_program_folder.find(':') + 1;
    const bool from_root = path[0] == '/' || path[0] == '\\';
    // With the default folder, DATA.BIN becomes disc0:/PSP_GAME/SYSDIR/DATA.BIN, while /ROOT.BIN
    // becomes disc0:/ROOT.BIN.
    const std::string full = (from_root ? g_program_folder.substr(0, device_end) : g_program_folder + "/") + path;
    // Ends the recursion: SplitPath is called again only with a path that has a colon.
    if (full.find(':') == std::string::npos) return sce_err::kNoSuchDevice;
    return SplitPath(full.c_str(), dev, rel);
  }
  std::string devname(path, size_t(colon - path));
  for (char& c : devname) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (devname == "disc0" || devname == "umd0" || devname == "umd1" || devname == "host0") {
    dev = Device::Disc;
  } else if (devname == "ms0" || devname == "fatms0") {
    dev = Device::Memstick;
  } else if (devname == "tty0") {
    dev = Device::Tty;
    return 0;
  } else {
    return sce_err::kNoSuchDevice;
  }
  std::vector<std::string> parts;
  const char* p = colon + 1;
  const char* end = path + len;
  while (p < end) {
    const char* q = p;
    while (q < end && *q != '/' && *q != '\\') ++q;
    std::string part(p, size_t(q - p));
    if (part.empty() || part == ".") {
      // skip
    } else if (part == "..") {
      // In disc0:/A/../../SECRET.TXT the first .. removes A and the second finds nothing left.
      if (parts.empty()) return sce_err::kErrnoNotFound;  // would leave the root
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
    p = q < end ? q + 1 : q;
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) rel += '/';
    rel += parts[i];
  }
  return 0;
}

// Succeeds for names that do not exist, so that callers can create them.
int ResolvePath(const char* path, std::string& host) {
  Device dev;
  std::string rel;
  int r = SplitPath(path, dev, rel);
  if (r < 0) return r;
  if (dev == Device::Tty) {
    host.clear();  // no host file behind it
    return 0;
  }
  host = dev == Device::Disc ? g_disc_root : g_memstick_root;
  if (rel.empty()) return 0;
  // Most paths are spelt as stored: one look settles them.
  struct stat whole;
  std::string exact_path = host + "/" + rel;
  if (stat(exact_path.c_str(), &whole) == 0) {
    host = std::move(exact_path);
    return 0;
  }
  size_t start = 0;
  // Settles one component at a time and never goes back: a folder that matches exactly is taken
  // even if the rest of the path exists only under a folder spelt in another case.
  while (start <= rel.size() && !rel.empty()) {
    size_t slash = rel.find('/', start);
    std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string exact = host + "/" + part;
    struct stat st;
    if (stat(exact.c_str(), &st) == 0) {
      host = exact;
    } else {
      // Find the component without regard to case. The exact spelling was
      // tried above; among names differing only in case the lowest in byte
      // order wins, so the choice does not depend on the host's directory order.
      std::string found;
      if (DIR* d = opendir(host.c_str())) {
        while (dirent* e = readdir(d)) {
          if (strcasecmp(e->d_name, part.c_str()) == 0 && (found.empty() || strcmp(e->d_name, found.c_str()) < 0))
            found = e->d_name;
        }
        closedir(d);
      }
      // A part that is not found keeps the caller's spelling. A new file thus gets its name as
      // given, and a missing one fails in the caller's host call.
      host += "/" + (found.empty() ? part : found);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return 0;
}

}  // namespace pf::io
