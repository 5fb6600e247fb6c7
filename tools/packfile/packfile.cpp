/*
 * Converts between a folder tree and a pack image: a root record, the directory listings, then the
 * file data. Build sorts the entries into a tree of Dir nodes, lets PlaceListings fix the offset
 * of each listing, and only then has WriteListing fill in records and data, since a directory
 * record needs the offset of a listing not yet written. List goes the other way: it checks the
 * root record, then Lister walks the listings recursively and collects paths. Failures come back
 * as false with a reason in err.
 */
#include "tools/packfile/packfile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "shell/files/pack_format.h"

namespace packfile {
namespace {

using namespace packfmt;

// One directory while a pack is built. The maps give the name order of the records. The Entry
// pointers refer to the caller's vector, which must stay unchanged until the image is written.
struct Dir {
  std::map<std::string, std::unique_ptr<Dir>> dirs;
  std::map<std::string, const Entry*> files;
  uint32_t listing = 0;  // offset of its listing (the root's: 0)
};

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return s;
}

// Copies no NUL: the field must already be zeroed, as Build's fresh image is. The longest name is
// therefore 255 bytes, which leaves one zero behind it.
bool PutName(uint8_t* field, const std::string& name, std::string& err) {
  if (name.empty() || name.size() >= kNameBytes) {
    err = "name \"" + name + "\" does not fit a 256-byte field";
    return false;
  }
  std::memcpy(field, name.data(), name.size());
  return true;
}

// Size of the records alone, without the head that precedes them in a subdirectory's listing.
uint64_t ListingBytes(const Dir& d) {
  return uint64_t(d.dirs.size()) * kDirRecordBytes + uint64_t(d.files.size()) * kFileRecordBytes;
}

// Gives every subdirectory its listing offset, depth first in name order.
void PlaceListings(Dir& d, uint64_t& at) {
  for (auto& [name, sub] : d.dirs) {
    // May cut off high bits, but `at` keeps the full value, and Build refuses the pack on it
    // before any offset is written.
    sub->listing = uint32_t(at);
    at += kListingHeadBytes + ListingBytes(*sub);
  }
  // A second loop, so the listings of sibling directories lie side by side, ahead of those of
  // their own children.
  for (auto& [name, sub] : d.dirs) PlaceListings(*sub, at);
}

// Writes the records of one directory and the data of its files, then does the same for each
// subdirectory. data_at runs on through the recursion, so data lies in the order the files are
// visited. `out` must have its final size, because `records` points into it.
bool WriteListing(const Dir& d, uint8_t* records, std::vector<uint8_t>& out, uint64_t& data_at,
                  std::string& err) {
  uint8_t* p = records;
  for (const auto& [name, sub] : d.dirs) {
    if (!PutName(p, name, err)) return false;
    PutLe32(p + kRecordListing, sub->listing);
    p += kDirRecordBytes;
  }
  for (const auto& [name, e] : d.files) {
    if (!PutName(p, name, err)) return false;
    PutLe32(p + kRecordSize, uint32_t(e->data.size()));
    PutLe32(p + kRecordOffset, uint32_t(data_at));
    std::copy(e->data.begin(), e->data.end(), out.begin() + std::ptrdiff_t(data_at));
    data_at += e->data.size();
    p += kFileRecordBytes;
  }
  for (const auto& [name, sub] : d.dirs) {
    // The head holds the file count, then the directory count. The root has no such head; Build
    // puts its counts in the root record.
    uint8_t* head = out.data() + sub->listing;
    PutLe32(head, uint32_t(sub->files.size()));
    PutLe32(head + 4, uint32_t(sub->dirs.size()));
    if (!WriteListing(*sub, head + kListingHeadBytes, out, data_at, err)) return false;
  }
  return true;
}

}  // namespace

bool Build(const std::string& root_name, const std::vector<Entry>& files, std::vector<uint8_t>& out,
           std::string& err) {
  Dir root;
  uint64_t data_bytes = 0;
  for (const Entry& e : files) {
    std::string path = Upper(e.path);
    std::replace(path.begin(), path.end(), '\\', '/');
    Dir* d = &root;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1) {
      std::string name = path.substr(start, slash - start);
      // Catches a file given before a path that goes through it, such as X and then X/Y; the check
      // after the loop catches the reverse order.
      if (d->files.count(name)) {
        err = "\"" + name + "\" is both a file and a directory";
        return false;
      }
      auto& sub = d->dirs[name];
      if (!sub) sub = std::make_unique<Dir>();
      d = sub.get();
    }
    // Empty after a trailing slash; PutName refuses such a name later.
    std::string name = path.substr(start);
    if (d->files.count(name) || d->dirs.count(name)) {
      err = "two entries named \"" + path + "\"";
      return false;
    }
    d->files[name] = &e;
    data_bytes += e.data.size();
  }
  // The root's listing directly follows the root record, so the first subdirectory listing starts
  // after both.
  uint64_t at = kRootRecordBytes + ListingBytes(root);
  PlaceListings(root, at);
  uint64_t image_size = at;
  // Keeps every offset and size within the 32-bit fields of the records.
  if (image_size + data_bytes > 0xFFFFFFFFull) {
    err = "the pack would pass 4 GB";
    return false;
  }
  // The zero fill supplies the NULs after names and the value of any record bytes not written.
  out.assign(size_t(image_size + data_bytes), 0);
  if (!PutName(out.data(), Upper(root_name), err)) return false;
  PutLe32(out.data() + kRootFiles, uint32_t(root.files.size()));
  PutLe32(out.data() + kRootDirs, uint32_t(root.dirs.size()));
  PutLe32(out.data() + kRootImageSize, uint32_t(image_size));
  uint64_t data_at = image_size;
  return WriteListing(root, out.data() + kRootRecordBytes, out, data_at, err);
}

bool ReadFolder(const std::string& dir, std::vector<Entry>& files, std::string& err) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    err = dir + " is not a folder";
    return false;
  }
  std::vector<fs::path> paths;
  // An error in opening or advancing the iterator ends the loop and is reported below.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) paths.push_back(it->path());
  }
  if (ec) {
    err = "cannot read " + dir + ": " + ec.message();
    return false;
  }
  // Directory iteration has no set order; sorting makes the order of the entries repeatable.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    std::ifstream in(p, std::ios::binary);
    if (!in) {
      err = "cannot read " + p.string();
      return false;
    }
    Entry e;
    // The generic form separates with '/' on every platform, as Build expects.
    e.path = fs::relative(p, dir).generic_string();
    e.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    files.push_back(std::move(e));
  }
  return true;
}

namespace {

// A name field is a name only with its NUL: one that fills the field is
// refused, named by its path and its first characters.
bool Named(const uint8_t* field, const std::string& prefix, std::string& name, std::string& err) {
  name.assign(reinterpret_cast<const char*>(field), NameLength(field));
  if (name.size() < kNameBytes) return true;
  err = prefix + name.substr(0, 32) + "...: name fills its 256-byte field without a NUL";
  return false;
}

// State shared by the whole walk. `seen` collects the offsets of the listings entered below the
// root, so that a cycle ends the walk instead of recursing without end.
struct Lister {
  DirectoryView view;
  size_t pack_size;
  std::vector<Listed>& out;
  std::string& err;
  std::set<uint32_t> seen;

  // Adds the files of a listing before entering its directories. On false, `out` keeps the entries
  // found so far.
  bool Walk(const Listing& l, const std::string& prefix) {
    for (uint32_t i = 0; i < l.files; ++i) {
      const uint8_t* r = view.FileRecord(l, i);
      std::string file;
      if (!Named(r, prefix, file, err)) return false;
      Listed f{prefix + file, Le32(r + kRecordSize), Le32(r + kRecordOffset)};
      // Added in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32 bits and pass.
      if (uint64_t(f.offset) + f.size > pack_size) {
        err = f.path + ": data past the end of the pack";
        return false;
      }
      out.push_back(f);
    }
    for (uint32_t i = 0; i < l.dirs; ++i) {
      const uint8_t* r = view.DirRecord(l, i);
      std::string name;
      if (!Named(r, prefix, name, err)) return false;
      uint32_t at = Le32(r + kRecordListing);
      Listing sub;
      if (!seen.insert(at).second) {
        err = prefix + name + ": listing reached twice";
        return false;
      }
      if (!view.ListingAt(at, sub)) {
        err = prefix + name + ": listing outside the directory image";
        return false;
      }
      if (!Walk(sub, prefix + name + "/")) return false;
    }
    return true;
  }
};

}  // namespace

bool List(const uint8_t* data, size_t size, std::vector<Listed>& out, std::string& err) {
  if (size < kRootRecordBytes) {
    err = "shorter than the root record";
    return false;
  }
  uint32_t image = Le32(data + kRootImageSize);
  // The view below is given `image` as its size, so this bound keeps it within the caller's
  // buffer.
  if (image < kRootRecordBytes || image > size) {
    err = "directory image of " + std::to_string(image) + " bytes does not fit the pack";
    return false;
  }
  Lister l{DirectoryView(data, image), size, out, err, {}};
  Listing root;
  if (!l.view.Root(root)) {
    err = "root listing outside the directory image";
    return false;
  }
  std::string name;
  if (!Named(data, "", name, err)) return false;
  return l.Walk(root, name + "/");
}

}  // namespace packfile
