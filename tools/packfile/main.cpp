// packfile: builds DATA.DPC from a folder tree, or lists one
// (`packfile --help`).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/packfile/packfile.h"

// Both commands share pack_path: build writes that file, list reads it. A failed build, read or
// write exits with 1; when the parser stops the run, its own status is returned.
int main(int argc, char** argv) {
  std::string folder, pack_path, root = "DATA";
  pf::cli::Parser cli("packfile", "Builds a pack file (DATA.DPC) from a folder tree, or lists one.");
  pf::cli::Parser& build = cli.Command("build", "a pack of every file below FOLDER");
  build.Arg("FOLDER", folder, "the tree");
  build.Arg("OUT.DPC", pack_path, "the pack file");
  build.OptionalArg("ROOT", root, "the root's name (default DATA)");
  pf::cli::Parser& list = cli.Command("list", "the files of a pack: size, offset and path, one a line");
  list.Arg("PACK.DPC", pack_path, "the pack file");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  std::string err;
  if (cli.Chosen() == "build") {
    std::vector<packfile::Entry> files;
    std::vector<uint8_t> pack;
    // Build runs only when ReadFolder succeeded, so err holds the first failure. The output is
    // opened after both, so a failure here leaves an existing pack as it was.
    if (!packfile::ReadFolder(folder, files, err) || !packfile::Build(root, files, pack, err)) {
      std::fprintf(stderr, "packfile: %s\n", err.c_str());
      return 1;
    }
    std::ofstream out(pack_path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
    // A failed open shows here too, since it leaves the stream in a failed state.
    if (!out) {
      std::fprintf(stderr, "packfile: cannot write %s\n", pack_path.c_str());
      return 1;
    }
    return 0;
  }
  std::ifstream in(pack_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "packfile: cannot read %s\n", pack_path.c_str());
    return 1;
  }
  std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<packfile::Listed> files;
  // Nothing is printed until the whole pack has passed, so a bad one gives no partial listing.
  if (!packfile::List(pack.data(), pack.size(), files, err)) {
    std::fprintf(stderr, "packfile: %s: %s\n", pack_path.c_str(), err.c_str());
    return 1;
  }
  // Ten columns hold the largest 32-bit value, 4294967295.
  for (const packfile::Listed& f : files) std::printf("%10u %10u %s\n", f.size, f.offset, f.path.c_str());
  return 0;
}
