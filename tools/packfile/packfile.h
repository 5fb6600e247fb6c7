// Builder and lister of the pack file DATA.DPC (format: shell/files/pack_format.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packfile {

struct Entry {
  std::string path;  // below the root, '/'-separated: "LOADING/LOADING.AIM"
  std::vector<uint8_t> data;
};

// Builds a pack image. Names are stored upper-cased, directories and files of
// a listing in name order. False (with a reason) for a name that does not fit
// its 256-byte field, two entries of one name, or an image past 4 GB.
bool Build(const std::string& root_name, const std::vector<Entry>& files, std::vector<uint8_t>& out,
           std::string& err);

// Reads a folder tree: every regular file below `dir`, with its path.
bool ReadFolder(const std::string& dir, std::vector<Entry>& files, std::string& err);

struct Listed {
  std::string path;  // with the root's name first: "DATA/LOADING/LOADING.AIM"
  uint32_t size;
  uint32_t offset;
};

// Lists every file of a pack image. False (with a reason) when the image is
// not a well-formed pack file: a count, offset or name outside the directory
// image, a name without its NUL, a file's data outside the pack, or a listing
// reached twice. The reason names the entry.
bool List(const uint8_t* data, size_t size, std::vector<Listed>& out, std::string& err);

}  // namespace packfile
