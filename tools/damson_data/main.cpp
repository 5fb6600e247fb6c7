// damson_data: DAMSON's KVX data tree under DISC
// (DISC/PSP_GAME/USRDIR/KVX/PSX_DATA/...): every name of the data-file
// table, with content where the program reads it (kvx_tree.h), and the
// marker of the DAMSON version's module (KVX/KVXDAMSON.PRX). With
// --frame-test, the tests' data of the frame test module over it: its
// picture cut short (a damaged file the module must report and leave out).
// With --aspen, the marker of the aspen module (KVX/KVXASPEN.PRX) alone; with
// --deluxe, the tests' disc's marker of the module outside the system that
// aspen leaves through (KVX/DELUXE.PRX) alone. With --cpu-table, the table
// of the computer opponent's data the module compiles in, assembled from
// the scripts' folder (c<N>.txt for each character that has its text, and
// wait_times.txt), instead of the tree. With --fighter-table, the fighters'
// move frames the module compiles in, from the descriptions' folder
// (c<N>.txt for each character that has its text), each checked against
// what its routines start and wait on: a fault fails the build. With
// --hit-tables, the hit checks' tables the module compiles in.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/damson_data/cpu_scripts.h"
#include "tools/damson_data/fighter_moves.h"
#include "tools/damson_data/hit_tables.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/picture.h"
#include "tools/tool_files/tool_files.h"

namespace {

// Reports `error` (when not empty) and answers whether there was one.
bool Fails(const std::string& error) {
  if (!error.empty()) std::fprintf(stderr, "damson_data: %s\n", error.c_str());
  return !error.empty();
}

// Each character's text c<N>.txt in `dir` that is there, by `each`
// (character, path, text), which answers an error or "".
template <typename F>
bool EachCharacterText(const std::string& dir, F each) {
  for (int c = 0; c < 12; ++c) {
    const std::string path = dir + "/c" + std::to_string(c) + ".txt";
    std::string text;
    if (toolfiles::ReadFile(path, text) && Fails(each(c, path, text))) return false;
  }
  return true;
}
// The frames every character shares (flight.txt), as character kMoveShared.
template <typename F>
bool SharedText(const std::string& dir, F each) {
  const std::string path = dir + "/flight.txt";
  std::string text;
  return !Fails(toolfiles::ReadFile(path, text) ? each(kMoveShared, path, text) : path + " cannot be read");
}

bool Write(const std::string& out, const std::string& source) {
  return !Fails(toolfiles::WriteIfChanged(out, source) ? "" : out + " cannot be written");
}

// The computer characters' images and the wait-time table, written as the
// module's table; an ill-formed text writes nothing.
int CpuTable(const std::string& dir, const std::string& out) {
  std::vector<std::pair<int, damson_data::CpuImage>> characters;
  const bool read = EachCharacterText(dir, [&](int c, const std::string& path, const std::string& text) {
    damson_data::CpuAssembly a = damson_data::AssembleCpuCharacter(text, path);
    if (a.ok) characters.emplace_back(c, std::move(a.image));
    return a.ok ? std::string() : a.error;
  });
  if (!read) return 1;
  std::string text;
  const std::string wait_path = dir + "/wait_times.txt";
  if (Fails(toolfiles::ReadFile(wait_path, text) ? "" : wait_path + " cannot be read")) return 1;
  const damson_data::CpuAssembly wait = damson_data::AssembleCpuWaitTable(text, wait_path);
  if (Fails(wait.ok ? "" : wait.error)) return 1;
  return Write(out, damson_data::CpuTableSource(characters, wait.image)) ? 0 : 1;
}

// The described characters' move frames, each checked, written as the
// module's table; a fault writes nothing.
int FighterTable(const std::string& dir, const std::string& out) {
  std::vector<std::pair<int, std::vector<MoveFrame>>> characters;
  const auto read_one = [&](int c, const std::string& path, const std::string& text) {
    damson_data::MoveDescription d = damson_data::ReadMoves(text, path, c);
    if (!d.ok) return d.error;
    if (const std::string fault = damson_data::CheckMoves(c, d.rows); !fault.empty()) return path + ": " + fault;
    characters.emplace_back(c, std::move(d.rows));
    return std::string();
  };
  const bool read = EachCharacterText(dir, read_one) && SharedText(dir, read_one);
  return read && Write(out, damson_data::MoveTableSource(characters)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string disc, cpu_table, cpu_scripts, fighter_table, fighter_moves, hit_tables;
  bool frame_test = false, aspen = false, deluxe = false;
  pf::cli::Parser cli("damson_data",
                      "Writes DAMSON's KVX data tree under DISC: every name of the data-file table, with content "
                      "where the program reads it, and the marker of the DAMSON version's module.");
  cli.OptionalArg("DISC", disc, "the disc's root: the files go below its PSP_GAME/USRDIR/KVX");
  cli.Value("--cpu-table", "FILE", cpu_table, "write the computer opponent's table the module compiles in there");
  cli.Value("--cpu-scripts", "DIR", cpu_scripts, "the folder of the computer opponent's scripts (with --cpu-table)");
  cli.Value("--fighter-table", "FILE", fighter_table, "write the fighters' move frames the module compiles in there");
  cli.Value("--fighter-moves", "DIR", fighter_moves, "the folder of the fighters' move descriptions (with --fighter-table)");
  cli.Value("--hit-tables", "FILE", hit_tables, "write the hit checks' tables the module compiles in there");
  cli.Flag("--frame-test", frame_test,
           "only the tests' data of the frame test module, over a tree written before: its picture cut short (a "
           "damaged file the module must report and leave out)");
  cli.Flag("--aspen", aspen, "only the marker of the aspen module, KVX/KVXASPEN.PRX");
  cli.Flag("--deluxe", deluxe,
           "only the tests' marker of DELUXE.PRX, the module outside the system that aspen leaves through");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  if (!cpu_table.empty()) return CpuTable(cpu_scripts, cpu_table);
  if (!hit_tables.empty() && !Write(hit_tables, damson_data::HitTablesSource(damson_data::MakeHitTables()))) return 1;
  if (!fighter_table.empty()) return FighterTable(fighter_moves, fighter_table);
  if (!hit_tables.empty()) return 0;
  if (disc.empty()) {
    std::fprintf(stderr, "damson_data: DISC is needed\n");
    return 2;
  }
  const std::string kvx = disc + "/PSP_GAME/USRDIR/KVX/";
  const auto marker = [&](const char* name, const std::string& text) {
    if (toolfiles::WriteIfChanged(kvx + name, text)) return true;
    std::fprintf(stderr, "damson_data: %s%s cannot be written\n", kvx.c_str(), name);
    return false;
  };
  if (aspen) return marker("KVXASPEN.PRX", "the aspen module (the aspen module plays its part)\n") ? 0 : 1;
  if (deluxe) return marker("DELUXE.PRX", "a module of the title family outside the system (tests only)\n") ? 0 : 1;
  const std::string root = kvx + "PSX_DATA/";
  std::vector<damson_data::TreeFile> files;
  if (frame_test) {
    std::vector<uint8_t> picture = damson_data::PictureTim();
    picture.resize(picture.size() / 2);
    files.push_back({"DAMSON/MAIN/LOADD.TIM", picture});
  } else {
    files = damson_data::KvxTree();
    if (!marker("KVXDAMSON.PRX", "the DAMSON version's module (the damson module plays its part)\n")) return 1;
  }
  for (const damson_data::TreeFile& f : files) {
    if (!toolfiles::WriteIfChanged(root + f.path, f.bytes)) {
      std::fprintf(stderr, "damson_data: %s%s cannot be written\n", root.c_str(), f.path.c_str());
      return 1;
    }
  }
  return 0;
}
