// saveicon: writes the save icon.
//   saveicon png OUT.png    the icon as a PNG file
//   saveicon cpp OUT.cpp    the icon as a C++ source for the modules
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/saveicon/saveicon.h"

int main(int argc, char** argv) {
  std::string cmd = argc == 3 ? argv[1] : "";
  if (cmd != "png" && cmd != "cpp") {
    std::fprintf(stderr, "usage: saveicon png|cpp OUT\n");
    return 1;
  }
  std::vector<uint8_t> png;
  std::string err;
  if (!saveicon::Encode(png, err)) {
    std::fprintf(stderr, "saveicon: %s\n", err.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  if (cmd == "png") {
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  } else {
    out << saveicon::CppSource(png);
  }
  if (!out) {
    std::fprintf(stderr, "saveicon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
