// Makes the fuzz targets' seed corpora with the project's own builders and
// writers: fuzz_seeds OUT writes OUT/<target>/<seed> for every target built
// with the shell's test title or none (fuzz_seeds_alder writes those built
// with ALDER). Seeds are small, so that the fuzzer mutates them quickly.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "console/charconv.h"
#include "console/ge.h"
#include "console/gu.h"
#include "console/utility.h"
#include "fuzz/fuzz.h"
#include "fuzz/seeds.h"
#include "platform/exec_record.h"
#include "platform/memory_map.h"
#include "shell/save/savedata.h"
#include "shell/tests/support.h"
#include "titles/alder/board/image_layout.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/mestool/meswrite.h"
#include "tools/music_encoder/music_encoder.h"
#include "tools/packfile/packfile.h"
#include "tools/sound_data/effect_bank.h"

namespace {

using seeds::Bytes;
using seeds::Cat;
using seeds::Fail;
using seeds::Put;
using seeds::PutText;

void PackSeeds() {
  std::string err;
  Bytes pack;
  if (!packfile::Build("DATA", {{"A.BIN", {1, 2, 3}}, {"DIR/B.BIN", {4, 5}}, {"DIR/SUB/C.BIN", {6}}}, pack, err)) {
    Fail(err);
  }
  Put("pack_file", "three", pack);
  if (!packfile::Build("DATA", {{"LOADING/LOADING.AIM", Bytes(40, 7)}}, pack, err)) Fail(err);
  Put("pack_file", "one", pack);
}

void ImageSeeds() {
  for (int format = 0; format < 8; ++format) {
    aimwrite::Image im;
    im.format = format;
    im.width = 8, im.height = 4;
    std::vector<uint32_t> rgba(32);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = 0xFF000000u | uint32_t(i % 16 * 0x050301);
    std::string err;
    Bytes aim;
    if (!aimwrite::FromRgba(rgba, 8, 4, format, im, err) || !aimwrite::Encode(im, aim, err)) Fail(err);
    Put("aim", "aim_format" + std::to_string(format), Cat({0}, aim));
    if (format == 5) {
      Bytes bg;
      if (!aimwrite::EncodeBg(16, 8, 8, 4, im, bg, err)) Fail(err);
      Put("aim", "bg", Cat({1}, bg));
    }
  }
}

void MessageSeeds() {
  std::vector<meswrite::Codes> m;
  std::string err;
  if (!meswrite::Parse("HELLO\\nWORLD\n#MARK 12\nA\\x0105B\n\n", m, err)) Fail(err);
  Put("mes", "four", meswrite::Encode(m));
}

void SoundSeeds() {
  std::vector<int16_t> pcm(2 * 3000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = int16_t(8000 * std::sin(double(i / 2) * 0.05));
  Put("music", "tone", tools::music::EncodeTrack(pcm.data(), 3000, 2));
  tools::music::TrackOptions part;
  part.whole_loop = false;
  part.loop_start = 200;
  part.loop_end = 900;
  part.samples_per_frame = 256;
  Put("music", "tone_part_loop", tools::music::EncodeTrack(pcm.data(), 1200, 1, part));

  Bytes bank;
  std::vector<tools::sound::EffectRow> rows;
  std::string err;
  if (!tools::sound::BuildEffectBank(tools::sound::CommonBankEffects(), bank, rows, err)) Fail(err);
  // The common bank up to the end of its first effects, a few kilobytes.
  size_t end = rows.empty() ? 0 : size_t(rows[0].sample_offset) + rows[0].size;
  for (const auto& r : rows) {
    if (size_t(r.sample_offset) + r.size <= 16384) end = std::max(end, size_t(r.sample_offset) + r.size);
  }
  bank.resize(std::min(bank.size(), end));
  Put("effect_bank", "common_head", bank);
}

void ScriptSeeds() {
  PutText("input_script", "steps", "# title, start, run right\n@120\n2 start\n30 right cross lx=255\n10 hold ly=0\n");
  PutText("input_script", "every_button",
          "1 select start up right down left l r triangle circle cross square home hold\n");
  PutText("dialog_script", "answers",
          "# the first load is refused\nsavedata cancel\nmessage no\nsavedata select 2\nnetconf confirm\nsharing cancel\n");
}

void RecordSeeds() {
  pf::exec::Record r;
  r.path = "disc0:/PSP_GAME/USRDIR/ALDER.PRX";
  r.args = {'R', 'e', 't', 'u', 'r', 'n', 0, 0x34, 0x12, 0};
  Bytes bytes;
  if (!pf::exec::Encode(r, bytes)) Fail("exec record");
  Put("exec_record", "return", bytes);
}

void DeflateSeeds() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "the quick brown fox " + std::to_string(i * i) + "\n";
  for (int kind = 0; kind < 3; ++kind) {
    const int bits = kind == 0 ? -15 : kind == 1 ? 15 : 31;  // raw, zlib, gzip
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&z, uLong(text.size())));
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = uInt(text.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    const uint16_t size = uint16_t(text.size());
    const Bytes seed = Cat({uint8_t(kind), uint8_t(size), uint8_t(size >> 8)}, out);
    Put("deflate", kind == 0 ? "raw" : kind == 1 ? "zlib" : "gzip", seed);
  }
}

void AlderSeeds() {
  // Patches on the placeholder image: none (the image as built), the
  // pattern table moved, one pattern's record moved, a palette block moved.
  Put("alder_data", "as_built", {});
  auto patch = [](uint32_t at, const Bytes& bytes) {
    return Cat({uint8_t(at), uint8_t(at >> 8), uint8_t(at >> 16), uint8_t(bytes.size() - 1)}, bytes);
  };
  Put("alder_data", "table_moved", patch(alder::kPatternTableLong, {0x00, 0x0F, 0xFF, 0x00}));
  Put("alder_data", "palette_block_moved", patch(alder::kPaletteAnimBank2, {0x00, 0x20, 0x00, 0x00}));
}

void DisplayListSeeds() {
  // Lists built by the display-list library where the fuzz target runs them
  // (1 MB into video memory), vertices and textures inside the list.
  auto build = [](const std::string& name, void (*draw)()) {
    void* list = static_cast<uint8_t*>(sceGeEdramGetAddr()) + 0x100000;
    std::memset(list, 0, 0x80000);
    sceGuStart(GU_DIRECT, list);
    sceGuDrawBuffer(GU_PSM_8888, nullptr, 512);
    sceGuDepthBuffer(reinterpret_cast<void*>(uintptr_t{0x88000}), 512);
    sceGuScissor(0, 0, 480, 272);
    draw();
    const int bytes = sceGuFinish();
    sceGuSync(0, 0);
    const uint8_t* p = static_cast<const uint8_t*>(list);
    Put("display_list", name, Bytes(p, p + std::max(bytes, 0)));
  };
  struct TV {
    uint16_t u, v;
    uint32_t color;
    int16_t x, y, z, pad;
  };
  constexpr int kTV = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;
  sceGuInit();
  build("t4_sprites_blended", [] {
    auto* pal = static_cast<uint32_t*>(sceGuGetMemory(16 * 4));
    for (int i = 0; i < 16; ++i) pal[i] = 0x80000000u | uint32_t(i * 0x110F0D);
    auto* tex = static_cast<uint8_t*>(sceGuGetMemory(16 * 16 / 2));
    for (int i = 0; i < 128; ++i) tex[i] = uint8_t(i * 37);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuEnable(GU_BLEND);
    sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
    sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
    sceGuClutLoad(2, pal);
    sceGuTexMode(GU_PSM_T4, 0, 0, 0);
    sceGuTexImage(0, 16, 16, 16, tex);
    auto* v = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
    v[0] = TV{0, 0, 0xFFFFFFFFu, 10, 10, 0, 0};
    v[1] = TV{16, 16, 0xFFFFFFFFu, 42, 42, 0, 0};
    v[2] = TV{16, 0, 0xFF80FF80u, 60, 10, 0, 0};
    v[3] = TV{0, 16, 0xFF80FF80u, 28, 26, 0, 0};
    sceGuDrawArray(GU_SPRITES, kTV, 4, nullptr, v);
  });
  // A sprite whose texture coordinates start near 65,000 texels on a
  // 64-texel texture: they once stepped past 32 bits.
  build("sprite_far_outside", [] {
    auto* tex = static_cast<uint32_t*>(sceGuGetMemory(64 * 4 * 4));
    for (int i = 0; i < 256; ++i) tex[i] = 0xFF000000u | uint32_t(i % 64) << 2;
    sceGuEnable(GU_TEXTURE_2D);
    sceGuTexMode(GU_PSM_8888, 0, 0, 0);
    sceGuTexImage(0, 64, 4, 64, tex);
    auto* v = static_cast<TV*>(sceGuGetMemory(2 * sizeof(TV)));
    v[0] = TV{65000, 0, 0xFFFFFFFFu, 0, 0, 0, 0};
    v[1] = TV{65100, 4, 0xFFFFFFFFu, 100, 4, 0, 0};
    sceGuDrawArray(GU_SPRITES, kTV, 2, nullptr, v);
  });
  build("gouraud_triangles_linear", [] {
    auto* tex = static_cast<uint16_t*>(sceGuGetMemory(8 * 8 * 2));
    for (int i = 0; i < 64; ++i) tex[i] = uint16_t(i * 0x0421 | 0x8000);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuShadeModel(GU_SMOOTH);
    sceGuTexMode(GU_PSM_5551, 0, 0, 0);
    sceGuTexImage(0, 8, 8, 8, tex);
    sceGuTexFilter(GU_LINEAR, GU_LINEAR);
    sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
    sceGuEnable(GU_DEPTH_TEST);
    sceGuDepthFunc(GU_GEQUAL);
    auto* v = static_cast<TV*>(sceGuGetMemory(6 * sizeof(TV)));
    v[0] = TV{0, 0, 0xFF0000FFu, 100, 20, 10, 0};
    v[1] = TV{300, 8, 0xFF00FF00u, 400, 60, 20, 0};
    v[2] = TV{8, 900, 0xFFFF0000u, 120, 250, 30, 0};
    v[3] = TV{65000, 0, 0xFFFFFFFFu, 0, 0, 0, 0};
    v[4] = TV{65535, 0, 0xFFFFFFFFu, 480, 0, 0, 0};
    v[5] = TV{65000, 8, 0xFFFFFFFFu, 0, 8, 0, 0};
    sceGuDrawArray(GU_TRIANGLES, kTV, 6, nullptr, v);
  });
}


// Command lines as the README and the tests give them, each argument ended
// by a NUL.
void OptionSeeds() {
  auto line = [](const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += a + '\0';
    return text;
  };
  PutText("options", "two_consoles",
          line({"--headless", "--node", "1", "--net", "build/run/net", "--memstick", "build/run/ms1", "--input",
                "build/run/pad1.txt", "--frames", "3600", "--picture-hash", "--log", "-",
                "--net-faults", "loss=0.1,from=3000"}));
  PutText("options", "every_fault",
          line({"--net-faults", "loss=0.1,dup=0.05,reorder=0.2,delay=30,partial=0.5,wouldblock=0.25,seed=9,from=2000",
                "--node", "255"}));
  PutText("options", "every_sysparam",
          line({"--sysparam", "language=japanese", "--sysparam", "confirm=circle", "--sysparam", "nickname=Ada",
                "--sysparam", "date=ymd", "--sysparam", "time=24", "--sysparam", "timezone=-300", "--sysparam",
                "daylight=1", "--sysparam", "adhoc-channel=6", "--sysparam", "powersave=0", "--node", "2"}));
}

// A text in each code, as the conversion's own encoders write it, with the
// call, the buffer's size and the error character before it.
void CharconvSeeds() {
  const char* text = "Player 1: \xc3\x84LDER \xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88 \xef\xbc\xa1 \xf0\x9f\x98\x80";
  auto seed = [](uint8_t call, uint16_t bytes, const uint8_t* from, size_t n) {
    return Cat({call, uint8_t(bytes), uint8_t(bytes >> 8), 0, 0}, Bytes(from, from + n));
  };
  const uint8_t* utf8 = reinterpret_cast<const uint8_t*>(text);
  const size_t utf8_bytes = std::strlen(text);
  shelltest::RunInKernel([&] {
    uint16_t utf16[64] = {};
    sceCccUTF8toUTF16(utf16, sizeof utf16, text);
    char sjis[128] = {};
    sceCccUTF8toSJIS(sjis, sizeof sjis, text);
    size_t n16 = 0;
    while (utf16[n16]) ++n16;
    const uint8_t* u16 = reinterpret_cast<const uint8_t*>(utf16);
    const uint8_t* sj = reinterpret_cast<const uint8_t*>(sjis);
    Put("charconv", "utf8_to_utf16", seed(0, 128, utf8, utf8_bytes));
    Put("charconv", "utf8_to_sjis_short", seed(1, 9, utf8, utf8_bytes));
    Put("charconv", "utf16_to_utf8", seed(2, 128, u16, 2 * n16));
    Put("charconv", "utf16_to_sjis", seed(3, 128, u16, 2 * n16));
    Put("charconv", "sjis_to_utf8", seed(4, 128, sj, std::strlen(sjis)));
    Put("charconv", "sjis_to_utf16", seed(5, 128, sj, std::strlen(sjis)));
    Put("charconv", "utf8_length", seed(6, 0, utf8, utf8_bytes));
  });
}

Bytes ReadFile(const std::string& path) {
  pf::HostHeapScope host;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A save as the save utility writes it (its record, the icon and the data
// file), read back from the stick, keyed and not.
void SaveFileSeeds() {
  const std::string& stick = fuzz::MemstickRoot();
  for (bool keyed : {false, true}) {
    shelltest::RunInKernel([&] {
      struct Block {
        SceUtilitySavedataParam p;
        uint8_t data[300];
      };
      Block* b = new (pf::ArenaAlloc(sizeof(Block))) Block{};
      SceUtilitySavedataParam& p = b->p;
      p.base.size = kSavedataParamSize;
      p.mode = PSP_UTILITY_SAVEDATA_AUTOSAVE;
      std::strcpy(p.gameName, "FUZZ00001");
      std::strcpy(p.saveName, "E000");
      std::strcpy(p.fileName, "SAVE.DAT");
      for (size_t i = 0; i < sizeof b->data; ++i) b->data[i] = uint8_t(i * 7);
      p.dataBuf = b->data;
      p.dataBufSize = p.dataSize = sizeof b->data;
      p.icon0FileData.buf = const_cast<uint8_t*>(GetSaveIcon());
      p.icon0FileData.bufSize = p.icon0FileData.size = GetSaveIconSize();
      std::strcpy(p.sfoParam.title, "Fuzz");
      std::strcpy(p.sfoParam.savedataTitle, "SYSTEM DATA");
      std::strcpy(p.sfoParam.detail, "line one\nline two");
      if (keyed) std::memcpy(p.key, "fuzz\1\2\3\4\0\0\0\0\0\0\0\0", 16);
      if (fuzz::RunSavedata(p) != 0) Fail("the save utility wrote no save");
      pf::ArenaFree(b);
    });
    Bytes seed = {uint8_t(keyed ? 4 : 0)};
    const std::string dir = stick + "/PSP/SAVEDATA/FUZZ00001E000/";
    for (const char* file : {"PARAM.BIN", "ICON0.PNG"}) {
      const Bytes bytes = ReadFile(dir + file);
      seed.push_back(uint8_t(bytes.size()));
      seed.push_back(uint8_t(bytes.size() >> 8));
      seed.insert(seed.end(), bytes.begin(), bytes.end());
    }
    const Bytes data = ReadFile(dir + "SAVE.DAT");
    seed.insert(seed.end(), data.begin(), data.end());
    Put("save_files", keyed ? "keyed" : "unkeyed", seed);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return seeds::Main(argc, argv, [] {
    PackSeeds();
    ImageSeeds();
    MessageSeeds();
    SoundSeeds();
    ScriptSeeds();
    RecordSeeds();
    DeflateSeeds();
    AlderSeeds();
    DisplayListSeeds();
    seeds::SaveSeeds("");
    OptionSeeds();
    CharconvSeeds();
    SaveFileSeeds();
  });
}
