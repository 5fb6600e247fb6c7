// mestool: makes a MES message file from a text file, one message a line
// (`mestool --help`).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/command_line.h"
#include "tools/mestool/meswrite.h"

int main(int argc, char** argv) {
  std::string in_path, out_path;
  pf::cli::Parser cli("mestool", "Makes a MES message file from a text file, one message a line.");
  cli.Arg("IN.txt", in_path, "the messages, one a line (escapes: \\n new line, \\\\ backslash, \\xHHHH any code)");
  cli.Arg("OUT.MES", out_path, "the message file");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  // Read as binary so that line endings arrive unchanged; meswrite::Parse() removes a carriage
  // return itself.
  std::ifstream in(in_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mestool: cannot read %s\n", in_path.c_str());
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<meswrite::Codes> messages;
  std::string err;
  // The whole text is parsed before the output is opened, so a bad line leaves an existing message
  // file as it was.
  if (!meswrite::Parse(ss.str(), messages, err)) {
    std::fprintf(stderr, "mestool: %s: %s\n", in_path.c_str(), err.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = meswrite::Encode(messages);
  std::ofstream out(out_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Catches a failed open as well, since writing to a stream that did not open leaves it failed.
  if (!out) {
    std::fprintf(stderr, "mestool: cannot write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}
