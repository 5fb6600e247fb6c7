// saveicon: writes the save icon (`saveicon --help`).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/saveicon/saveicon.h"

// Both commands store their argument in out_path and start from the same encoded PNG; they differ
// only in the form written.
int main(int argc, char** argv) {
  std::string out_path;
  pf::cli::Parser cli("saveicon", "Writes the save icon.");
  cli.Command("png", "the icon as a PNG file").Arg("OUT", out_path, "the file");
  cli.Command("cpp", "the icon as a C++ source for the modules").Arg("OUT", out_path, "the file");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  std::vector<uint8_t> png;
  std::string err;
  if (!saveicon::Encode(png, err)) {
    std::fprintf(stderr, "saveicon: %s\n", err.c_str());
    return 1;
  }
  // Opened only after encoding succeeded, so a failure there leaves an existing file alone. Binary
  // mode keeps the PNG's bytes from newline translation.
  std::ofstream out(out_path, std::ios::binary);
  if (cli.Chosen() == "png") {
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  } else {
    out << saveicon::CppSource(png);
  }
  // Also true after a failed open.
  if (!out) {
    std::fprintf(stderr, "saveicon: cannot write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}
