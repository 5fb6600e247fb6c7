// birch_data: writes BIRCH's placeholder game data.
//   birch_data MESSAGES [--graphics FILE] [--coordinates] [--table FILE]
// MESSAGES is titles/birch/data/messages.txt. The graphics file
// (XV0_BIN.GZ) gets the game's look, or with --coordinates the tiles that
// show their page and number (the tests' disc); --table writes the program
// data the module compiles in (the same for both looks).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/birch_data/birch_data.h"

namespace {

bool ReadText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Writes only when the bytes differ, so the files keep their times.
bool Write(const std::string& path, const std::string& bytes) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  std::string old;
  if (ReadText(path, old) && old == bytes) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "birch_data: %s\n", what.c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr, "usage: birch_data MESSAGES [--graphics FILE] [--coordinates] [--table FILE]\n");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string table, graphics;
  bool coordinates = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--coordinates") coordinates = true;
    else if (a == "--table" && i + 1 < argc) table = argv[++i];
    else if (a == "--graphics" && i + 1 < argc) graphics = argv[++i];
    else if (a == "--help") return Usage(), 0;
    else if (a.rfind("--", 0) == 0) return Usage();
    else args.push_back(a);
  }
  if (args.size() != 1) return Usage();
  std::string messages, error;
  if (!ReadText(args[0], messages)) return Fail("cannot read " + args[0]);
  birch_data::Data data;
  if (!birch_data::Build(messages, coordinates ? birch_data::Look::kCoordinates : birch_data::Look::kGame, data, error)) {
    return Fail(error);
  }
  if (!graphics.empty()) {
    const std::vector<uint8_t> gz = birch_data::Gzip(birch_data::PackPages(data.pages));
    if (gz.empty() || gz.size() > birch_data::kReadBufferBytes) return Fail("the graphics do not pack into the read buffer");
    if (!Write(graphics, std::string(gz.begin(), gz.end()))) return Fail("cannot write " + graphics);
  }
  if (!table.empty() && !Write(table, birch_data::ProgramSource(data.program))) return Fail("cannot write " + table);
  return 0;
}
