/*
 * Reads whole files, writes them only when their bytes change, and compresses byte blocks with
 * zlib. Both WriteIfChanged forms end in the string one, which compares with what ReadFile returns
 * before it truncates anything.
 */
#include "tools/tool_files/tool_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <zlib.h>

namespace toolfiles {

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteIfChanged(const std::string& path, const std::string& bytes) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  std::string old;
  // The result of ReadFile counts as well as the bytes: a missing file leaves old empty, so
  // without the test an empty file would never be created.
  if (ReadFile(path, old) && old == bytes) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteIfChanged(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& bytes) {
  z_stream z{};
  // 16 + 15 window bits: a gzip stream, its header without a time stamp.
  if (deflateInit2(&z, 9, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the worst-case size for these settings, so one deflate call with Z_FINISH
  // can end the stream; the buffer is then cut to total_out.
  std::vector<uint8_t> out(deflateBound(&z, uLong(bytes.size())));
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = uInt(bytes.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int r = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return r == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

}  // namespace toolfiles
