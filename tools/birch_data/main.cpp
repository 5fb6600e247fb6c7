// birch_data: writes BIRCH's placeholder game data.
//   birch_data MESSAGES [--graphics FILE] [--coordinates] [--table FILE]
// MESSAGES is titles/birch/data/messages.txt. The graphics file
// (XV0_BIN.GZ) gets the game's look, or with --coordinates the tiles that
// show their page and number (the tests' disc); --table writes the program
// data the module compiles in (the same for both looks).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/birch_data/birch_data.h"
#include "tools/tool_files/tool_files.h"

namespace {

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
  if (!toolfiles::ReadFile(args[0], messages)) return Fail("cannot read " + args[0]);
  birch_data::Data data;
  if (!birch_data::Build(messages, coordinates ? birch_data::Look::kCoordinates : birch_data::Look::kGame, data, error)) {
    return Fail(error);
  }
  if (!graphics.empty()) {
    const std::vector<uint8_t> gz = birch_data::Gzip(birch_data::PackPages(data.pages));
    if (gz.empty() || gz.size() > birch_data::kReadBufferBytes) return Fail("the graphics do not pack into the read buffer");
    if (!toolfiles::WriteIfChanged(graphics, gz)) return Fail("cannot write " + graphics);
  }
  if (!table.empty() && !toolfiles::WriteIfChanged(table, birch_data::ProgramSource(data.program))) return Fail("cannot write " + table);
  return 0;
}
