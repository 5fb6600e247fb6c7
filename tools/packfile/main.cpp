// packfile: builds DATA.DPC from a folder tree, or lists one.
//   packfile build FOLDER OUT.DPC [ROOT]   (ROOT: the root's name, default DATA)
//   packfile list PACK.DPC
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/packfile/packfile.h"

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  std::string err;
  if (cmd == "build" && (argc == 4 || argc == 5)) {
    std::vector<packfile::Entry> files;
    std::vector<uint8_t> pack;
    if (!packfile::ReadFolder(argv[2], files, err) ||
        !packfile::Build(argc == 5 ? argv[4] : "DATA", files, pack, err)) {
      std::fprintf(stderr, "packfile: %s\n", err.c_str());
      return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out.write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
    if (!out) {
      std::fprintf(stderr, "packfile: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  if (cmd == "list" && argc == 3) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "packfile: cannot read %s\n", argv[2]);
      return 1;
    }
    std::vector<uint8_t> pack((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<packfile::Listed> files;
    if (!packfile::List(pack.data(), pack.size(), files, err)) {
      std::fprintf(stderr, "packfile: %s: %s\n", argv[2], err.c_str());
      return 1;
    }
    for (const packfile::Listed& f : files) std::printf("%10u %10u %s\n", f.size, f.offset, f.path.c_str());
    return 0;
  }
  std::fprintf(stderr, "usage: packfile build FOLDER OUT.DPC [ROOT]\n       packfile list PACK.DPC\n");
  return 2;
}
