// birch_data: writes BIRCH's placeholder game data (`birch_data --help`).
// MESSAGES is titles/birch/data/messages.txt. The graphics file
// (XV0_BIN.GZ) gets the game's look, or with --coordinates the tiles that
// show their page and number (the tests' disc); --table writes the program
// data the module compiles in (the same for both looks).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/birch_data/birch_data.h"
#include "tools/tool_files/tool_files.h"

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "birch_data: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string messages_path, table, graphics;
  bool coordinates = false;
  pf::cli::Parser cli("birch_data", "Writes BIRCH's placeholder game data: its graphics file and the program data "
                                    "the module compiles in.");
  cli.Arg("MESSAGES", messages_path, "the game's texts (titles/birch/data/messages.txt)");
  cli.Value("--graphics", "FILE", graphics, "write the graphics file (XV0_BIN.GZ) there");
  cli.Flag("--coordinates", coordinates,
           "the tests' look: tiles that show their page and number (default: the game's look)");
  cli.Value("--table", "FILE", table, "write the program data the module compiles in there (the same for both looks)");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  std::string messages, error;
  if (!toolfiles::ReadFile(messages_path, messages)) return Fail("cannot read " + messages_path);
  birch_data::Data data;
  if (!birch_data::Build(messages, coordinates ? birch_data::Look::kCoordinates : birch_data::Look::kGame, data, error)) {
    return Fail(error);
  }
  if (!graphics.empty()) {
    const std::vector<uint8_t> gz = toolfiles::Gzip(birch_data::PackPages(data.pages));
    if (gz.empty() || gz.size() > birch_data::kReadBufferBytes) return Fail("the graphics do not pack into the read buffer");
    if (!toolfiles::WriteIfChanged(graphics, gz)) return Fail("cannot write " + graphics);
  }
  if (!table.empty() && !toolfiles::WriteIfChanged(table, birch_data::ProgramSource(data.program))) return Fail("cannot write " + table);
  return 0;
}
