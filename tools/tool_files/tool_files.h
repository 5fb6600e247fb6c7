// Reading and writing the files the data builders make.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace toolfiles {

// The whole file as bytes; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);

// Writes `bytes` to `path`, making its folders, and only when the file's
// bytes differ, so that a build that makes the same file again keeps its
// time (and what depends on it is not made again). False when it cannot.
bool WriteIfChanged(const std::string& path, const std::string& bytes);
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

// One gzip member of `bytes` at the best compression, its header without a
// time stamp, so the same bytes give the same file on every build (empty
// when zlib fails).
std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes);

}  // namespace toolfiles
