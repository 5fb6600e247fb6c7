// juniper_data: writes JUNIPER's data (`juniper_data --help`): the ROM image
// the module compiles in.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/juniper_data/juniper_data.h"
#include "tools/tool_files/tool_files.h"

// Builds the ROM image first, then writes up to three files, each only when its option gave a
// path. With no options, a run still checks the tables and returns 0. A failed build or write
// returns 1 at once, so files written before it stay.
int main(int argc, char** argv) {
  std::string rom_source, bank_source, pictures;
  pf::cli::Parser cli("juniper_data", "Writes JUNIPER's data: the ROM image and the sound bank's header the module compiles in.");
  cli.Value("--rom", "FILE", rom_source, "write the ROM image there, as the source the module includes");
  cli.Value("--bank", "FILE", bank_source, "write the sound bank's header there, as the source the module includes");
  cli.Value("--pictures", "FILE", pictures, "write the picture set's file there");
  // Parse must set status whenever it returns false, as it has no initial value.
  if (int status; !cli.Parse(argc, argv, status)) return status;
  std::vector<uint8_t> rom;
  std::string error;
  // Runs whichever outputs are asked for, so overlapping tables also stop a run that wants only
  // the pictures.
  if (!juniper_data::BuildRom(juniper_data::RomTables(), rom, error)) {
    std::fprintf(stderr, "juniper_data: %s\n", error.c_str());
    return 1;
  }
  if (!rom_source.empty() && !toolfiles::WriteIfChanged(rom_source, juniper_data::RomSource(rom))) {
    std::fprintf(stderr, "juniper_data: cannot write %s\n", rom_source.c_str());
    return 1;
  }
  if (!bank_source.empty() &&
      !toolfiles::WriteIfChanged(bank_source, juniper_data::BytesSource(juniper_data::BankHeader(),
                                                                        "JUNIPER's sound-bank header"))) {
    std::fprintf(stderr, "juniper_data: cannot write %s\n", bank_source.c_str());
    return 1;
  }
  // Raw bytes, not an initialiser list: offsets inside count from the file's start, the first
  // being 4 * (18 + 2) = 80.
  if (!pictures.empty() && !toolfiles::WriteIfChanged(pictures, juniper_data::BuildPictures())) {
    std::fprintf(stderr, "juniper_data: cannot write %s\n", pictures.c_str());
    return 1;
  }
  return 0;
}
