// mestool: makes a MES message file from a text file, one message a line
// (escapes: \n new line, \\ backslash, \xHHHH any code).
//
//   mestool IN.txt OUT.MES
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/mestool/meswrite.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mestool IN.txt OUT.MES\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mestool: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<meswrite::Codes> messages;
  std::string err;
  if (!meswrite::Parse(ss.str(), messages, err)) {
    std::fprintf(stderr, "mestool: %s: %s\n", argv[1], err.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = meswrite::Encode(messages);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "mestool: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
