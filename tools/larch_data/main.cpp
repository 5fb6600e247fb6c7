// larch_data: writes LARCH's placeholder data (`larch_data --help`): the
// sound file LARCH.SND, the character file KQ_CHARS.SLD, the constant
// data the module compiles in, and its motion programs, templates and
// stage scripts, refused when one could not run.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "tools/larch_data/larch_data.h"
#include "tools/larch_data/motion.h"
#include "tools/tool_files/tool_files.h"

// Each option names one output file, and an option left out keeps its path empty, which skips that
// output. The outputs are made in a fixed order and the first failure returns 1, so files written
// before it stay on disk and later ones are not attempted.
int main(int argc, char** argv) {
  std::string sound, chars, tables, programs;
  pf::cli::Parser cli("larch_data", "Writes LARCH's placeholder data files and the constant data its module compiles in.");
  cli.Value("--sound", "FILE", sound, "write LARCH.SND (the sound bank's header over the map's first rows) there");
  cli.Value("--chars", "FILE", chars, "write KQ_CHARS.SLD (the map's rest, the stage banks, blocks A-C) there");
  cli.Value("--tables", "FILE", tables, "write the module's constant data (C++ initialisers) there");
  cli.Value("--programs", "FILE", programs,
            "write the module's motion programs, templates and stage scripts (C++ initialisers) there");
  // A false return ends the run with the exit code that Parse left in status.
  if (int status; !cli.Parse(argc, argv, status)) return status;
  // Checked whichever outputs are asked for. SoundFile copies kPrograms tones out of a header
  // built from this list, so an empty list has to stop the run before that call.
  if (larchdata::Programs().empty()) {
    std::fprintf(stderr, "larch_data: the sound bank's programs do not fit the map's rows\n");
    return 1;
  }
  // The path test comes first, so the sound file is not even built unless it was asked for.
  if (!sound.empty() && !toolfiles::WriteIfChanged(sound, larchdata::SoundFile())) {
    std::fprintf(stderr, "larch_data: cannot write %s\n", sound.c_str());
    return 1;
  }
  if (!chars.empty()) {
    std::string error;
    // A good result always holds kCharsBytes bytes, so empty can only mean that an entry outgrew
    // its slot or the work buffer.
    const larchdata::Bytes file = larchdata::CharsFile(error);
    if (file.empty()) {
      std::fprintf(stderr, "larch_data: KQ_CHARS.SLD: %s\n", error.c_str());
      return 1;
    }
    if (!toolfiles::WriteIfChanged(chars, file)) {
      std::fprintf(stderr, "larch_data: cannot write %s\n", chars.c_str());
      return 1;
    }
  }
  if (!tables.empty() && !toolfiles::WriteIfChanged(tables, larchdata::TablesSource())) {
    std::fprintf(stderr, "larch_data: cannot write %s\n", tables.c_str());
    return 1;
  }
  if (!programs.empty()) {
    std::string error;
    // Generated in full before the path is touched, so a refusal leaves any earlier output as it
    // was.
    const std::string source = larchdata::ProgramsSource(error);
    if (source.empty()) {
      std::fprintf(stderr, "larch_data: refused: %s\n", error.c_str());
      return 1;
    }
    if (!toolfiles::WriteIfChanged(programs, source)) {
      std::fprintf(stderr, "larch_data: cannot write %s\n", programs.c_str());
      return 1;
    }
  }
  return 0;
}
