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
#include "console/net.h"
#include "console/utility.h"
#include "fuzz/fuzz.h"
#include "fuzz/seeds.h"
#include "net/udp_peers.h"
#include "net/wire.h"
#include "platform/byte_order.h"
#include "platform/exec_record.h"
#include "platform/memory_map.h"
#include "shell/netplay/wireless.h"
#include "shell/save/savedata.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"
#include "titles/alder/adapters/title_info_alder.h"
#include "titles/alder/board/image_layout.h"
#include "titles/cedar/machine/disc_layout.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/birch_data/birch_data.h"
#include "tools/ilex_data/ilex_data.h"
#include "tools/tool_files/tool_files.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/cedar_data/lz_pack.h"
#include "tools/cedar_data/sound_bank.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/demo_layout.h"
#include "titles/damson/system/ending_layout.h"
#include "tools/damson_data/banks.h"
#include "tools/damson_data/cpu_scripts.h"
#include "tools/damson_data/ending_art.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/opening_art.h"
#include "tools/damson_data/stages.h"
#include "tools/juniper_data/juniper_data.h"
#include "tools/vabwrite/vabwrite.h"
#include "tools/mestool/meswrite.h"
#include "tools/music_encoder/music_encoder.h"
#include "tools/packfile/packfile.h"
#include "tools/hazel_data/hazel_data.h"
#include "tools/kauri_data/kauri_data.h"
#include "tools/larch_data/larch_data.h"
#include "tools/sequoia_data/sequoia_data.h"
#include "tools/sound_data/effect_bank.h"
#include "tools/timwrite/timwrite.h"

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
    Bytes head = {uint8_t(kind), 0, 0};
    pf::PutLe16(&head[1], size);
    const Bytes seed = Cat(head, out);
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

void BirchSeeds() {
  // BIRCH's graphics file as the builder writes it, cut short, and one that
  // inflates to too few pages.
  Bytes file;
  {
    pf::HostHeapScope host;
    std::ifstream in(BIRCH_MESSAGES);
    const std::string messages((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    birch_data::Data data;
    std::string error;
    if (!birch_data::Build(messages, birch_data::Look::kGame, data, error)) {
      Fail(error);
      return;
    }
    file = toolfiles::Gzip(birch_data::PackPages(data.pages));
  }
  Put("birch_graphics", "as_built", file);
  Put("birch_graphics", "cut_short", Bytes(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 3)));
  Put("birch_graphics", "few_pages", toolfiles::Gzip(Bytes(0x8000, 0x11)));
}

void IlexSeeds() {
  // ILEX's data image in both looks, cut short, one inflating to too few
  // sectors, and one whose sprite sheet's pixel block claims more than its
  // sectors hold.
  for (const auto look : {ilexbuild::Look::kGame, ilexbuild::Look::kCoordinates}) {
    Bytes image;
    std::string error;
    if (!ilexbuild::DataImage(look, image, error)) {
      Fail(error);
      return;
    }
    const bool game = look == ilexbuild::Look::kGame;
    const Bytes file = toolfiles::Gzip(image);
    Put("ilex_data_image", game ? "as_built" : "coordinates", file);
    if (!game) continue;
    Put("ilex_data_image", "cut_short", Bytes(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2)));
    Put("ilex_data_image", "few_sectors", toolfiles::Gzip(Bytes(image.begin(), image.end() - 2048)));
    pf::PutLe32(&image[809 * 2048 + 8], 0x100000);
    Put("ilex_data_image", "long_pixel_block", toolfiles::Gzip(image));
  }

  // ILEX's settings part: the reset values with the default rankings, and
  // one with a damaged ranking and options out of range.
  Bytes block(588, 0);
  const uint8_t options[8] = {1, 1, 3, 3, 24, 24, 0, 0};
  std::copy(options, options + 8, block.begin() + 280);
  block[288] = block[289] = 0xFF;
  for (size_t t = 0; t < 3; ++t) {
    uint8_t* r = block.data() + 292 + 90 * t;
    for (uint32_t k = 0; k < 10; ++k) {
      pf::PutBe16(r + 2 * k, 0x152C + 7 * k);
      r[20 + 7 * k + 1] = 0x01;
      r[20 + 7 * k + 4] = r[20 + 7 * k + 5] = r[20 + 7 * k + 6] = uint8_t('A' + k);
    }
  }
  block[564] = block[565] = 8;
  const uint8_t keys[8] = {1, 2, 1, 0, 0, 0, 0, 0};
  std::copy(keys, keys + 8, block.begin() + 566);
  std::copy(keys, keys + 8, block.begin() + 574);
  Put("ilex_settings", "defaults", block);
  block[292 + 90 + 5] = 0xFF;
  block[280] = 9;
  block[282] = 0;
  block[564] = 40;
  block[272] = 1;
  Put("ilex_settings", "damaged", block);

  // ILEX's checkpoint: a state in range, then one of stage 7.
  Bytes state(96, 0);
  const uint8_t game[18] = {5, 0, 2, 0x00, 0x12, 0x34, 0x50, 3, 0, 4, 0x20, 0x00, 1, 2, 3, 1, 0, 1};
  std::copy(game, game + 18, state.begin() + 72);
  Put("ilex_checkpoint", "in_range", state);
  state[72] = 7;
  Put("ilex_checkpoint", "stage_out_of_range", state);

  // ILEX's service commands, boot and attract over the ROM part as built:
  // eight requests, then the image with bank 3 in the window, then the
  // banks.
  Bytes banks, fixed;
  std::string error;
  if (!ilexbuild::RomPart(banks, fixed, error)) {
    Fail(error);
    return;
  }
  std::copy(banks.begin() + 3 * 0x2000, banks.begin() + 4 * 0x2000, fixed.begin());
  const uint8_t requests[2][16] = {{0, 0, 2, 13, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 13, 0},
                                   {12, 25, 15, 0, 16, 0, 1, 40, 1, 0x85, 3, 5, 5, 0, 14, 0}};
  for (int i = 0; i < 2; ++i) {
    Bytes rom(requests[i], requests[i] + 16);
    Bytes ram(0x4000, 0);
    ram[0x0060] = 5;
    pf::PutBe16(&ram[0x0055], 0x7000 + 1);
    for (uint32_t k = 0; k < 10; ++k) pf::PutBe16(&ram[0x1518 + 2 * k], 0x152C + 7 * k);
    rom.insert(rom.end(), ram.begin(), ram.end());
    rom.insert(rom.end(), fixed.begin(), fixed.end());
    rom.insert(rom.end(), banks.begin(), banks.end());
    Put("ilex_rom", i == 0 ? "texts" : "scores_and_grid", rom);
  }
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
  PutText("options", "two_machines",
          line({"--headless", "--node", "2", "--net", "udp:5002", "--net-peer", "192.168.1.20:5001", "--net-peer",
                "[::1]:5003", "--net-faults", "loss=0.05"}));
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

// The wireless datagrams as the platform's encoder writes them, one of each
// kind and matching message type and link segment type.
void WireSeeds() {
  namespace wire = pf::net::wire;
  wire::Header h;
  h.channel = 1;
  h.src[0] = 2, h.src[5] = 1;
  h.dst[0] = 2, h.dst[5] = 2;
  std::memcpy(h.group, "QRM17A\0\0", 8);
  wire::Beacon b;
  b.flags = wire::kBeaconReply;
  b.nick_len = 8;
  std::memcpy(b.nickname, "Player 1", 8);
  Put("net_wire", "beacon", wire::Encode(h, b));
  Put("net_wire", "probe", wire::EncodeProbe(h));
  const MatchingStartMessage start{1, 1, {2, 0, 0, 0, 0, 2}, {}};
  for (uint8_t type = wire::kMHello; type <= wire::kMAck; ++type) {
    wire::Matching m;
    m.port = 1;
    m.type = type;
    m.mode = PSP_ADHOC_MATCHING_MODE_HOST;
    m.seq = type;
    m.context = 0x2468ACE1u;
    m.hello_us = 1000000;
    if (type == wire::kMCancel) {
      m.optlen = sizeof start;
      m.opt = reinterpret_cast<const uint8_t*>(&start);
    }
    Put("net_wire", "matching" + std::to_string(type), wire::Encode(h, m));
  }
  const uint8_t data[16] = {0x12, 0x34, 0, 0, 0xFF, 0xFF, 7, 0};
  for (uint8_t type = wire::kPSyn; type <= wire::kPFin; ++type) {
    wire::Ptp p;
    p.type = type;
    p.src_port = 0x8000;
    p.dst_port = 1;
    p.src_conn = 1;
    p.dst_conn = 1;
    p.seq = 16;
    p.ack = 8;
    p.wnd = 1024;
    if (type == wire::kPData) {
      p.nsack = 1;
      p.sack[0][0] = 48, p.sack[0][1] = 64;
      p.datalen = sizeof data;
      p.data = data;
    }
    Put("net_wire", "link" + std::to_string(type), wire::Encode(h, p));
  }
}

// The UDP medium's announcements as it writes them, each alone, and a run of
// records (the target's format: who, how much later, length, bytes) in
// which the first peer announces node 5 and talks from both its addresses,
// the second claims node 5 too, a stranger announces itself, and after
// six seconds of silence the second peer takes node 5.
void UdpSeeds() {
  namespace udp = pf::net::udp;
  namespace wire = pf::net::wire;
  udp::Announcement a;
  a.flags = udp::kAnswerMe;
  a.node = 1;
  a.instance = 0x0123456789ABCDEFull;
  Put("net_udp", "announcement", udp::Encode(a));
  const auto announce = [](int node) {
    udp::Announcement n;
    n.node = uint8_t(node);
    n.instance = 0x1111111111111111ull * uint64_t(node);
    return udp::Encode(n);
  };
  wire::Header h;
  h.channel = 1;
  h.src[0] = 2, h.src[5] = 5;
  std::memset(h.dst, 0xFF, 6);
  std::memcpy(h.group, "QRM17A\0\0", 8);
  wire::Beacon b;
  b.nick_len = 8;
  std::memcpy(b.nickname, "Player 5", 8);
  const Bytes beacon = wire::Encode(h, b);
  wire::Ptp p;
  p.type = wire::kPAck;
  p.src_port = 1;
  p.dst_port = 1;
  p.wnd = 1024;
  h.dst[0] = 2, h.dst[1] = h.dst[2] = h.dst[3] = h.dst[4] = 0, h.dst[5] = 1;
  const Bytes ack = wire::Encode(h, p);
  enum Who : uint8_t { kFirst4, kFirst6, kSecond, kStranger };
  const auto record = [](Who who, uint8_t later, const Bytes& d) {
    Bytes r = {uint8_t(who), later, uint8_t(d.size())};
    return Cat(r, d);
  };
  Bytes run;
  for (const Bytes& r : {record(kFirst4, 0, beacon), record(kFirst4, 1, announce(5)), record(kFirst4, 1, beacon),
                         record(kFirst6, 1, ack), record(kSecond, 1, announce(5)), record(kSecond, 1, beacon),
                         record(kStranger, 1, announce(6)), record(kSecond, 120, announce(5)),
                         record(kSecond, 1, beacon), record(kFirst4, 1, ack)}) {
    run = Cat(run, r);
  }
  Put("net_udp", "talk", run);
}

// Scripts of the link and matching targets (their formats are theirs): a
// conversation as the consoles have it, then segments and messages that
// repeat, overlap, come early or name another link.
void NetScriptSeeds() {
  // Link: node 1 sends and node 0 reads, a data segment beside the link's
  // own (early, overlapping, with its selective acknowledgement), a window
  // shut and opened, a FIN, a reset.
  const auto segment = [](uint8_t type, uint8_t which, uint16_t seq, uint16_t ack, uint16_t wnd, uint8_t sacks,
                          uint8_t len) {
    Bytes b = {0, type, 0, which, uint8_t(seq), uint8_t(seq >> 8), uint8_t(ack), uint8_t(ack >> 8),
               uint8_t(wnd),      uint8_t(wnd >> 8), sacks};
    for (int i = 0; i < sacks; ++i) b.insert(b.end(), {uint8_t(16 * (i + 1)), 0, 15});
    b.push_back(len);
    for (int i = 0; i < len; ++i) b.push_back(uint8_t(i));
    return b;
  };
  Bytes talk = {3, 100, 5, 2, 2, 200, 1, 64, 4, 64, 5, 1};
  Put("net_link", "talk", talk);
  Bytes odd = Cat(segment(pf::net::wire::kPData, 7, 100, 0, 1024, 1, 32), {2, 200, 5, 1});
  odd = Cat(odd, segment(pf::net::wire::kPData, 7, 40, 0, 0, 0, 80));
  odd = Cat(odd, segment(pf::net::wire::kPAck, 7, 0, 64, 0, 2, 0));
  odd = Cat(odd, {1, 50, 5, 30});
  odd = Cat(odd, segment(pf::net::wire::kPAck, 7, 0, 64, 4096, 0, 0));
  odd = Cat(odd, segment(pf::net::wire::kPFin, 7, 120, 0, 1024, 0, 0));
  odd = Cat(odd, segment(pf::net::wire::kPRst, 3, 0, 0, 0, 0, 0));
  odd = Cat(odd, {2, 255, 5, 10});
  Put("net_link", "odd_segments", odd);

  // Matching: a console asks, is taken, and gets its start message; a
  // restarted one asks again; a hello with option data; an answer too long.
  const auto message = [](uint8_t from, uint8_t type, uint8_t mode, uint8_t seq, uint8_t context,
                          const Bytes& opt) {
    Bytes b = {0, from, type, mode, seq, context, 0x40, 0x42, 0x0F, 0, uint8_t(opt.size()), uint8_t(opt.size() >> 8)};
    return Cat(b, opt);
  };
  const MatchingStartMessage start{1, 1, {2, 0, 0, 0, 0, 1}, {}};
  const Bytes start_bytes(reinterpret_cast<const uint8_t*>(&start), reinterpret_cast<const uint8_t*>(&start) + 14);
  namespace wire = pf::net::wire;
  for (uint8_t mode : {0, 1}) {  // the console hosts, or is a client
    const uint8_t them = mode == 0 ? PSP_ADHOC_MATCHING_MODE_CLIENT : PSP_ADHOC_MATCHING_MODE_HOST;
    Bytes m = {mode};
    m = Cat(m, message(0, wire::kMHello, them, 0, 0, {'H', 'I'}));
    m = Cat(m, message(0, wire::kMRequest, them, 1, 0, {}));
    m = Cat(m, {1, 0, 0, 3, 10});
    m = Cat(m, message(0, wire::kMAccept, them, 2, 0, {'Q', 'R', 'M', '1', '7', 'A', 0, 0}));
    m = Cat(m, message(0, wire::kMConfirm, them, 3, 0, {}));
    m = Cat(m, {2, 0, 14});
    m = Cat(m, start_bytes);
    m = Cat(m, message(0, wire::kMCancel, them, 4, 0, start_bytes));
    m = Cat(m, message(0, wire::kMRequest, them, 1, 1, {}));
    m = Cat(m, {3, 30});
    m = Cat(m, message(1, wire::kMCancel, them, 9, 0, Bytes(580, 0xEE)));
    m = Cat(m, message(2, wire::kMBye, them, 0, 0, {}));
    m = Cat(m, {3, 100});
    Put("net_matching", mode == 0 ? "host" : "client", m);
  }
}

// What the shell's senders put on a link: frame records (input, control
// with the quit handshake words) and the blocks of the settings exchange
// and start data with ALDER's title's contents, in the order a console
// takes them as player 1 (from the host) and as player 0 (the client's
// acknowledgements and ring blocks), cut in pieces.
void NetplaySeeds() {
  const auto pieces = [](uint8_t mode, const NetBuffer& buf) {
    Bytes out = {mode};
    for (int32_t at = 0; at < buf.length;) {
      const int32_t n = std::min(buf.length - at, at % 3 == 0 ? 40 : 130);
      out.push_back(uint8_t(n));
      out.insert(out.end(), buf.data + at, buf.data + at + n);
      at += n;
    }
    return out;
  };
  for (uint8_t own : {0, 1}) {
    NetBuffer records;
    for (int f = 7; f < 100; ++f) {
      NetFrameRecord r{int16_t(0xFFFF ^ (f & 0x30)), 0, uint8_t(f), kNetKindInput};
      if (f == 60) r = NetFrameRecord{kNetControlQuit, kNetHandshakeQuit, uint8_t(f), kNetKindControl};
      if (f == 61) r = NetFrameRecord{0, int16_t(kNetHandshakeAckBase ^ 1), uint8_t(f), kNetKindControl};
      if (f == 62) r = NetFrameRecord{0, int16_t(kNetHandshakeDone), uint8_t(f), kNetKindControl};
      AppendNetRecord(records, r);
      if (f == 30) AppendNetRecord(records, r);  // the newest again: a resend is asked for
    }
    Put("netplay_stream", "records_as_player" + std::to_string(own), pieces(uint8_t(2 | own), records));
  }
  shelltest::RunInKernel([&] {
    CAlderTitleInfo title;
    const uint8_t ack[2] = {0xFF, 0xFF};
    const uint8_t choice[4] = {1, 0, 0, 0};
    const uint8_t system_byte = 1, counter[2] = {0x22, 0x11};
    NetBuffer client;
    AppendNetBlock(client, title.PackSettings(), title.GetSettingsSize());
    AppendNetBlock(client, title.PackRecordTable(), title.GetRecordTableSize());
    AppendNetBlock(client, choice, 4);
    AppendNetBlock(client, title.GetCheatSwitches(), title.GetCheatSwitchCount());
    AppendNetBlock(client, &system_byte, 1);
    AppendNetBlock(client, ack, 2);
    AppendNetBlock(client, counter, 2);
    AppendNetBlock(client, title.GetPlayerRecord(0), title.GetPlayerRecordSize());
    AppendNetBlock(client, ack, 2);
    Put("netplay_stream", "settings_as_player1", pieces(1, client));
    NetBuffer ranking;
    AppendNetBlock(ranking, title.GetRanking(0), title.GetRankingSize());
    AppendNetBlock(ranking, ack, 2);
    const Bytes rest = pieces(1, ranking);
    Put("netplay_stream", "settings_as_player1_with_the_ranking", Cat(pieces(1, client), Bytes(rest.begin() + 1, rest.end())));
    NetBuffer host;
    for (int i = 0; i < 3; ++i) AppendNetBlock(host, ack, 2);
    AppendNetBlock(host, ack, 2);
    AppendNetBlock(host, &system_byte, 1);
    AppendNetBlock(host, ack, 2);
    AppendNetBlock(host, ack, 2);
    AppendNetBlock(host, title.GetPlayerRecord(1), title.GetPlayerRecordSize());
    AppendNetBlock(host, ack, 2);
    AppendNetBlock(host, title.GetRanking(1), title.GetRankingSize());
    Put("netplay_stream", "settings_as_player0", pieces(0, host));
  });

  // The lobby's handlers: a host takes a client and sends its start
  // message; a client is taken and gets its group name and start message.
  const MatchingStartMessage start{1, 1, {2, 0, 0, 0, 0, 1}, {}};
  const Bytes start_bytes(reinterpret_cast<const uint8_t*>(&start), reinterpret_cast<const uint8_t*>(&start) + 14);
  const auto event = [](int e, uint8_t from, const Bytes& opt) {
    return Cat({0, uint8_t(e), uint8_t(from - 1), uint8_t(opt.size())}, opt);
  };
  Bytes host = {0};
  host = Cat(host, event(PSP_ADHOC_MATCHING_EVENT_REQUEST, 1, {}));
  host = Cat(host, {1, 0, 0});
  host = Cat(host, event(PSP_ADHOC_MATCHING_EVENT_ESTABLISHED, 1, {}));
  host = Cat(host, {1, 3, 0, 1, 4, 0});
  host = Cat(host, event(PSP_ADHOC_MATCHING_EVENT_BYE, 1, {}));
  host = Cat(host, event(PSP_ADHOC_MATCHING_EVENT_REQUEST, 2, {}));
  host = Cat(host, {2, 50, 1, 15, 0});
  Put("netplay_matching", "host", host);
  Bytes client = {1};
  client = Cat(client, event(PSP_ADHOC_MATCHING_EVENT_HELLO, 1, {}));
  client = Cat(client, {1, 1, 0});
  client = Cat(client, event(PSP_ADHOC_MATCHING_EVENT_ACCEPT, 1, {'4', '0', '0', '0', '0', '0', '0', '1'}));
  client = Cat(client, event(PSP_ADHOC_MATCHING_EVENT_ESTABLISHED, 1, {}));
  client = Cat(client, event(PSP_ADHOC_MATCHING_EVENT_LEAVE, 1, start_bytes));
  client = Cat(client, {1, 11, 0, 1, 14, 0});
  client = Cat(client, event(PSP_ADHOC_MATCHING_EVENT_DENY, 2, Bytes(14, 0xFF)));
  client = Cat(client, {2, 250, 1, 7, 0});
  Put("netplay_matching", "client", client);
}

}  // namespace

// CEDAR's TIM chains (a count byte, then the chain) and sound-bank headers.
// CEDAR's settings block (its defaults, and a save of another build), its
// checkpoint record and the console version's card block.
// DAMSON's settings data, for DAMSON's module and aspen's: a default-like
// block of a version (`version`), a peer's net settings and player block, a
// checkpoint record in range (its cheat switch bytes set) and one out.
void DamsonSettingsSeeds(const char* target, uint8_t version) {
  Bytes block(584, 0);
  static constexpr int32_t kWords[8] = {5, 2, 0, 0, 1, 3, 6, 4};
  for (size_t p = 0; p < 3; ++p) {
    for (size_t k = 0; k < 8; ++k) pf::PutLe32(&block[88 * p + 4 * k], uint32_t(kWords[k]));
  }
  pf::PutLe32(&block[264], 3);
  pf::PutLe32(&block[268], 2);
  static constexpr uint8_t kOptions[8] = {3, 0, 0, 1, 4, 0, 0, 2};
  std::copy(kOptions, kOptions + 8, block.begin() + 280 + 32);
  for (size_t t = 0; t < 3; ++t) {
    for (size_t e = 0; e < 6; ++e) pf::PutLe32(&block[332 + 48 * t + 8 * e], uint32_t(50000 - 5000 * e));
  }
  Put(target, "block", Cat({0, version}, block));
  block[280 + 32] = 9;
  Put(target, "block_out_of_range", Cat({0, version}, block));
  Put(target, "net_settings", {1, 2, 3, 0, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0});
  Put(target, "player_block", Cat({2, 2, 1}, Bytes(block.begin(), block.begin() + 88)));
  Bytes record(304, 0);
  record[72] = 3;
  record[82] = 4;
  for (size_t i = 0; i < 12; ++i) record[90 + i] = uint8_t((i + 3) % 12);
  std::copy(kOptions, kOptions + 8, record.begin() + 248 + 32);
  record[300] = 1;
  Put(target, "checkpoint", Cat({3}, record));
  record[72] = 12;
  Put(target, "checkpoint_out_of_range", Cat({3}, record));
}

// CEDAR's layers over a step file's areas: entry 10 (16 x 8 pages) with
// page maps, page graphics, layer-2 numbers and shapes that hold together,
// stage 0 with every fault of the data the copy step lets through
// (graphics numbers past the areas, layer-2 numbers past the records,
// display modes past the table), a file whose last area runs past its
// place, a stage past the tables, and the builder's step files.
void CedarLayerSeeds() {
  const auto record = [](Bytes& f, uint8_t area, const Bytes& bytes) {
    const uint32_t n = uint32_t(bytes.size());
    f.insert(f.end(), {area, 0, 0, 0, uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)});
    f.insert(f.end(), bytes.begin(), bytes.end());
  };
  const auto make = [&](uint8_t stage, bool faults, bool overlong) {
    Bytes b = {stage};
    for (int k = 0; k < 12; ++k) b.push_back(uint8_t(k * 37));
    Bytes map1(2048), map2(1024), map3(1024), pages1(0xf000), pages2(0x800), pages3(0x2000), shapes(63 * 8);
    for (uint32_t i = 0; i < 1024; ++i) {
      map2[i] = faults ? 200 : uint8_t(1 + i % 2);
      map3[i] = faults ? 250 : uint8_t(1 + i % 21);
      map1[2 * i] = faults ? uint8_t(200 + i % 56) : uint8_t(1 + i % 40);
      map1[2 * i + 1] = faults ? uint8_t(64 + i % 192) : uint8_t(i % 64);
    }
    for (uint32_t i = 0; i < 0x800; i += 2) pages2[i] = faults ? 0xff : uint8_t(16 * (i / 2 % 57));
    for (uint32_t i = 0; i < 0xf000; i += 4) pages1[i + 3] = uint8_t(((i / 64) % 64) << 2);
    for (uint32_t i = 0; i < 63 * 8; ++i) shapes[i] = uint8_t(0xff << (i % 8));
    Bytes f = {'L', 'A', 'Y', 'R'};
    record(f, 0, map1);
    record(f, 1, map2);
    record(f, 2, map3);
    record(f, 3, pages1);
    record(f, 4, pages2);
    record(f, 5, pages3);
    record(f, 6, overlong ? Bytes(63 * 8 + 1, 0xff) : shapes);
    f.insert(f.end(), {255, 0, 0, 0, 0, 0, 0, 0});
    b.insert(b.end(), f.begin(), f.end());
    return b;
  };
  Put("cedar_stage_layers", "entry10", make(10, false, false));
  Put("cedar_stage_layers", "faults", make(0, true, false));
  Put("cedar_stage_layers", "area_past_its_place", make(1, false, true));
  Put("cedar_stage_layers", "stage_past_tables", make(11, false, false));
  // The builder's step files, each with its first stage (and STEP26's
  // entry 10), at the start of the map and scrolled into it.
  for (int set : {0, 1, 3, 5, 7, 9, 10}) {
    const Bytes step = cedardata::StepFile(kCedarStepFile[set == 10 ? 9 : set]);
    Put("cedar_stage_layers", "step_file_" + std::to_string(set), Cat({uint8_t(set), 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}, step));
    Put("cedar_stage_layers", "step_file_" + std::to_string(set) + "_along",
        Cat({uint8_t(set), 0x40, 0x1f, 0x28, 0x06, 0x00, 0x10, 0, 0, 0x80, 0x08, 0, 0}, step));
  }
}

// ASPEN's fighter files: the builder's file of character 10 whole, one of
// character 3 cut short of its last sub-block, a character past the table,
// and the palette file with a colour choice inside it and one past it.
void AspenChrSeeds() {
  const Bytes jx0a = damson_data::FighterFile(1, 10);
  Put("aspen_chr", "character_10", Cat({0, 10, 0}, jx0a));
  const Bytes jx03 = damson_data::FighterFile(1, 3);
  Put("aspen_chr", "short_file", Cat({0, 3, 1}, Bytes(jx03.begin(), jx03.begin() + 0x1000)));
  Put("aspen_chr", "no_character", Cat({0, 12, 0}, Bytes(64, 0)));
  const Bytes palettes = damson_data::FighterPalettes(false, 10, true);
  Put("aspen_chr", "palette", Cat({1, 8, 1}, palettes));
  Put("aspen_chr", "palette_choice_past", Cat({1, 9, 200}, palettes));
}

// DAMSON's sprite banks: a fighter's bank in its file, one whose frame
// table reaches past the file, and the common patterns' file.
void DamsonFrameBankSeeds() {
  Bytes fighter(1 + 256, 0);
  const std::vector<uint8_t> bank = damson_data::FighterBank(3);
  fighter.insert(fighter.end(), bank.begin(), bank.end());
  Put("damson_frame_banks", "fighter", fighter);
  Bytes damaged = fighter;
  pf::PutLe32(&damaged[1 + 256 + 8], 0x7FFFFFF0u);
  Put("damson_frame_banks", "fighter_table_outside", damaged);
  const std::vector<uint8_t> common = damson_data::CommonPatternFile();
  Put("damson_frame_banks", "common", Cat({1}, common));
}

// DAMSON's fighters: pads that walk, jump, attack, press the command
// directions and hold them, for the two sides' selection words (each
// version, past the three and a peer's wild word), characters and players:
// every character in each version, as a human or a computer side.
void DamsonFighterSeeds() {
  Bytes pads;
  const auto add = [&pads](uint16_t a, uint16_t b, int frames) {
    for (int i = 0; i < frames; ++i) {
      for (uint16_t w : {a, b}) {
        pads.push_back(uint8_t(w));
        pads.push_back(uint8_t(w >> 8));
      }
    }
  };
  add(0, 0, 30);
  add(0x4000, 0x4000, 1), add(0x6000, 0xc000, 1), add(0x2080, 0x8080, 1), add(0, 0, 40);
  add(0x4000, 0, 1), add(0xc000, 0, 1), add(0x8008, 0, 1), add(0, 0, 40);
  add(0x2000, 0x8000, 1), add(0x4000, 0, 1), add(0x6004, 0, 1), add(0, 0, 60);
  add(0x2000, 0x8000, 20), add(0x2004, 0x8008, 1), add(0, 0, 60);
  add(0x1000, 0x0040, 1), add(0x0080, 0x0010, 1), add(0, 0, 80);
  const auto put = [&pads](const std::string& name, const uint32_t (&words)[2], uint8_t c0, uint8_t c1, uint8_t computer) {
    Bytes head;
    for (uint32_t w : words) {
      for (int shift = 0; shift < 32; shift += 8) head.push_back(uint8_t(w >> shift));
    }
    head.push_back(c0);
    head.push_back(c1);
    head.push_back(computer);  // bit 0 side 0, bit 1 side 1
    Put("damson_fighters", name, Cat(head, pads));
  };
  put("version_5", {5, 2}, 0, 11, 0);
  put("wild_words", {0xffffffffu, 0x80000002u}, 4, 9, 2);
  // Each character in each version against another, the players by turn:
  // both human, side 0 the computer, side 1, both.
  for (uint8_t c = 0; c < 12; ++c) {
    for (uint32_t v = 0; v < 3; ++v) {
      const uint32_t words[2] = {v, (v + 1) % 3};
      std::string name = "c";
      name += std::to_string(c);
      name += "_v";
      name += std::to_string(v);
      put(name, words, c, uint8_t((c + 5) % 12), uint8_t((c + v) % 4));
    }
  }
}

// DAMSON's computer opponent: each placeholder script of characters 0-11
// as the side's main script (with its character's module), against an
// attacking opponent's frame (kind 3), a crouching one and a projectile's
// (kind 1), and one ill-formed script.
void DamsonCpuFrameSeeds() {
  for (int character : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    std::ifstream in(std::string(DAMSON_CPU_SCRIPTS) + "/c" + std::to_string(character) + ".txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const damson_data::CpuAssembly a = damson_data::AssembleCpuCharacter(text, "seed");
    if (!a.ok) continue;
    const auto* image = reinterpret_cast<const uint8_t*>(a.image.words.data());
    for (const auto& [name, at] : a.image.scripts) {
      const uint32_t length = uint32_t(image[at - 2] | image[at - 1] << 8);
      const Bytes script(image + at, image + at + length);
      Bytes attack(24, 0), crouch(24, 0);
      attack[8] = 1, attack[23] = 3, attack[16] = 1;
      crouch[8] = 1, crouch[18] = 1;
      const uint8_t c = uint8_t(character);
      std::string seed = std::to_string(character);
      seed.insert(0, 1, 'c');
      seed.push_back('_');
      seed.append(name);
      Put("damson_cpu_frame", seed + std::string("_attack"), Cat(Cat({c, 200}, attack), Cat({0x01}, script)));
      Put("damson_cpu_frame", seed + std::string("_crouch_shot"), Cat(Cat({c, 120}, crouch), Cat({0x14}, script)));
    }
  }
  Put("damson_cpu_frame", "restart_loop", Cat(Cat({0, 10}, Bytes(24, 0)), {0, 0x00, 0x80}));
  Put("damson_cpu_frame", "skip_off_the_end", Cat(Cat({0, 10}, Bytes(24, 0)), {0, 0x00, 0x9e, 0x00, 0x06}));
}

// DAMSON's sprite pattern streams: frames of a fighter's bank and of the
// common frame bank as the builder encodes them, plain and mirrored, each
// with the buffer the decode queue gives it; one in a buffer too small and
// one in a mode above 3.
void DamsonPatternLzSeeds() {
  const std::vector<uint8_t> common = damson_data::CommonPatternFile();
  const uint32_t common_at = pf::Le32(&common[damson_layout::kCpFrameBank]);
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    uint32_t at;
  } banks[] = {{"fighter", damson_data::FighterBank(4), 0}, {"common", common, common_at}};
  for (const auto& b : banks) {
    const uint8_t* bank = b.file.data() + b.at;
    const uint8_t* patterns = bank + pf::Le32(bank + damson_layout::kFbPatterns);
    const uint8_t* table = bank + pf::Le32(bank + damson_layout::kFbFrameTable);
    for (uint32_t frame : {0u, 3u}) {
      const uint8_t* record = table + frame * damson_layout::kFrameRecordBytes;
      const uint8_t* next = record + damson_layout::kFrameRecordBytes;
      const uint32_t from = pf::Le32(record) & 0xFFFFFF, to = pf::Le32(next) & 0xFFFFFF;
      const Bytes stream(patterns + from, patterns + to);
      const uint32_t bytes = uint32_t(record[11]) * 128;
      for (uint8_t mode : {0, 1}) {
        const std::string name = std::string(b.name) + "_" + std::to_string(frame) + (mode ? "_mirrored" : "");
        Put("damson_pattern_lz", name, Cat({mode, uint8_t(bytes), uint8_t(bytes >> 8)}, stream));
      }
      if (frame == 0) {
        Put("damson_pattern_lz", std::string(b.name) + "_small_buffer", Cat({0, uint8_t(bytes / 4), uint8_t(bytes / 1024)}, stream));
        Put("damson_pattern_lz", std::string(b.name) + "_mode_5", Cat({5, uint8_t(bytes), uint8_t(bytes >> 8)}, stream));
      }
    }
  }
}

// DAMSON's background pieces: a stage data block with two pieces on layer
// 0, one with no layer in use, and one whose layer 1 fills its records
// with no end record.
void DamsonBgPieceSeeds() {
  Bytes block(640, 0);
  for (size_t layer = 0; layer < 3; ++layer) {
    block[80 + 4 * layer] = 0xFF;
    pf::PutLe16(&block[256 + 128 * layer], 0x8000);
  }
  Put("damson_bg_pieces", "no_layers", block);
  block[80] = 0x20;
  block[82] = 2;
  const uint8_t pieces[2][8] = {{16, 0, 40, 0x23, 47, 20, 0, 0}, {80, 0, 40, 0x25, 13, 30, 48, 32}};
  for (size_t i = 0; i < 2; ++i) std::copy(pieces[i], pieces[i] + 8, block.begin() + 256 + 8 * i);
  pf::PutLe16(&block[256 + 16], 0x8000);
  Put("damson_bg_pieces", "two_pieces", block);
  block[84] = 0xFE;
  for (size_t i = 0; i < 16; ++i) {
    uint8_t* r = &block[256 + 128 + 8 * i];
    pf::PutLe16(r, uint16_t(24 * i));
    r[2] = 255, r[3] = uint8_t(i), r[4] = 23, r[5] = 255;
  }
  Put("damson_bg_pieces", "full_layer", block);
}

// DAMSON's stage data: the builder's blocks of stages 2 (three layers and
// the floor's texture), 10 and 13 (split strip rows), the title's (layers
// in their pages), the select's and the opening's, each with the common
// graphics after it, stage 2's block with a map's tile past the tables and
// the opening's with its first image past its end.
void DamsonStageDataSeeds() {
  const Bytes common = damson_data::CommonPages();
  const auto seed = [&](const char* name, uint8_t flags, const Bytes& file) {
    const Bytes block(file.begin() + damson_layout::kStageDataAt, file.end());
    Bytes head = {flags, 0, 0, 0, 0};
    pf::PutLe32(&head[1], uint32_t(block.size()));
    Put("damson_stage_data", name, Cat(Cat(head, block), common));
  };
  for (const int stage : {2, 10, 13}) {
    seed(("stage_" + std::to_string(stage)).c_str(), uint8_t(stage << 1), damson_data::StageScreenFile(stage));
  }
  seed("title", 1, damson_data::TitleData());
  seed("select", 0, damson_data::SelectData());
  seed("opening_screen", 1, damson_data::OpeningScreenFile());
  // The opening's screen file damaged: its first image's pixels past its end.
  Bytes opening = damson_data::OpeningScreenFile();
  const size_t image = size_t(damson_layout::kStageDataAt + damson_layout::kSdImages);
  pf::PutLe32(&opening[image + damson_layout::kSiOffset], uint32_t(opening.size()));
  seed("opening_screen_image_past_the_file", 1, opening);
  Bytes damaged = damson_data::StageScreenFile(2);
  const size_t header = size_t(damson_layout::kStageDataAt);
  const size_t map = header + damson_layout::kStageHeaderBytes + pf::Le32(&damaged[header + damson_layout::kSdTile16Map]);
  pf::PutLe16(&damaged[map + 4 * 20], 27 * 256);
  seed("tile_past_the_tables", 4, damaged);
}

// DAMSON's demonstration files: the builder's five of the opening, the
// staff roll's pictures and the ending's backdrops (one with its grid
// bank's items past its end), and the opening's object file with its
// quads' table, its colours and its pictures' list reaching past its end.
void DamsonOpeningFileSeeds() {
  namespace l = damson_layout;
  Put("damson_opening_files", "objects", damson_data::OpeningObjectFile());
  Put("damson_opening_files", "scroll", damson_data::OpeningScrollFile());
  for (int f = 0; f < 2; ++f) {
    Put("damson_opening_files", ("stills_" + std::to_string(f)).c_str(),
        damson_data::OpeningStillsFile(l::kOpeningStillsFirst[f], l::kOpeningStillsIn[f]));
  }
  Put("damson_opening_files", "staff_roll", damson_data::StaffRollFile());
  Put("damson_opening_files", "ending_backdrops", damson_data::EndingBackdropFile());
  Bytes grid = damson_data::EndingBackdropFile();
  const size_t words = pf::Le32(&grid[size_t(l::kOpGrid)]);
  pf::PutLe32(&grid[words + 4], 0x10000);  // an item count past the file
  Put("damson_opening_files", "grid_items_past_the_file", grid);
  const struct {
    const char* name;
    int32_t word;
  } kDamaged[] = {{"quads_past_the_file", l::kOpQuadCount}, {"colours_past_the_file", l::kOpColourCount}};
  for (const auto& d : kDamaged) {
    Bytes damaged = damson_data::OpeningObjectFile();
    pf::PutLe32(&damaged[size_t(d.word)], uint32_t(damaged.size()));
    Put("damson_opening_files", d.name, damaged);
  }
  Bytes pictures = damson_data::OpeningObjectFile();
  pf::PutLe16(&pictures[pf::Le32(&pictures[size_t(l::kOpPictures)])], 0xFFFF);
  Put("damson_opening_files", "pictures_past_the_file", pictures);
}

// DAMSON's ending files: a character, then an ending file (its image data,
// an empty grid set and the scenes' blocks, all zero), a palette set (the
// staff roll's colours), an ending stage (the builder's stage 6 screen) and
// the builder's cast-roll pattern file; one with every part cut short.
void DamsonEndingDataSeeds() {
  namespace l = damson_layout;
  const auto part = [](const Bytes& b) {
    Bytes out(4);
    pf::PutLe32(out.data(), uint32_t(b.size()));
    return Cat(out, b);
  };
  const Bytes ending(size_t(l::kEndingBlocksAt + l::kEndingBlocks * l::kEndingBlockStride), 0);
  Bytes colours = damson_data::StaffRollFile();
  colours.resize(4096);
  const Bytes stage = damson_data::StageScreenFile(6);
  const Bytes patterns = damson_data::CastPatternFile();
  for (const uint8_t c : {uint8_t(0), uint8_t(4), uint8_t(9)}) {
    Put("damson_ending_data", ("ending_" + std::to_string(c)).c_str(),
        Cat(Cat(Cat(Cat({c}, part(ending)), part(colours)), part(stage)), part(patterns)));
  }
  const Bytes cut(100, 7);
  Put("damson_ending_data", "parts_cut_short", Cat(Cat(Cat(Cat({1}, part(cut)), part(cut)), part(cut)), part(cut)));
}

// DAMSON's sound bank files: the builder's three, one whose header block
// passes the file and one whose first block does.
void DamsonSoundFileSeeds() {
  Put("damson_sound_file", "combat_1", Cat({0}, damson_data::CombatBank1()));
  Put("damson_sound_file", "combat_2", Cat({1}, damson_data::CombatBank2()));
  Put("damson_sound_file", "select", Cat({0}, damson_data::SelectGameBank()));
  Bytes damaged = damson_data::CombatBank1();
  pf::PutLe32(&damaged[4], uint32_t(damaged.size()));
  Put("damson_sound_file", "header_past_the_file", Cat({0}, damaged));
  damaged = damson_data::CombatBank2();
  pf::PutLe32(&damaged[0], 0xFFFFFFF0u);
  Put("damson_sound_file", "records_past_the_file", Cat({1}, damaged));
}

void CedarSaveSeeds() {
  Bytes block(kCedarBlockBytes, 0);
  std::copy(kCedarDefaultOptions, kCedarDefaultOptions + 8, block.begin() + kCedarOptionBytes);
  block[kCedarFurthestProgress] = block[kCedarFurthestProgress + 1] = 0xff;
  for (size_t t = 0; t < 3; ++t) std::copy(kCedarDefaultRecord.begin(), kCedarDefaultRecord.end(), block.begin() + long(kCedarRankings + 140 * t));
  block[kCedarMusicVolume] = block[kCedarEffectVolume] = 8;
  for (size_t p = 0; p < 2; ++p) std::copy(kCedarDefaultProgramButtons, kCedarDefaultProgramButtons + 8, block.begin() + long(kCedarProgramButtons + 8 * p));
  Put("cedar_settings", "defaults", block);
  Bytes other = block;
  other[offsetof(TitleSettingsBlock, game_level)] = 1;
  uint8_t* r = other.data() + kCedarRankings + 140;
  r[kCedarRecordScores + 1] = 4;
  const int order[6] = {2, 0, 1, 3, 4, 5};
  for (size_t k = 0; k < 6; ++k) {
    pf::PutLe32(r + kCedarRecordNamePointers + 4 * k, 0x09120000u + kCedarRecordNameLow + 8 * uint32_t(order[k]));
    pf::PutLe32(r + kCedarRecordScorePointers + 4 * k, 0x09120000u + kCedarRecordScoreLow + 4 * uint32_t(order[k]));
  }
  other[kCedarOptionBytes + 1] = 200;
  other[kCedarMusicVolume] = 12;
  Put("cedar_settings", "another_build", other);

  // A record of stage 5, mode 6, 7 lives and a BCD score; then the player
  // object in work RAM.
  Bytes record(96, 0);
  record[72] = 5;
  record[75] = 6;
  record[80] = 0x00, record[81] = 0x12, record[82] = 0x34, record[83] = 0x50;
  record[88] = 2;
  record[89] = 7;
  record[78] = 3;
  record.insert(record.end(), {0, 0, 0});
  Put("cedar_checkpoint", "in_range", record);
  // An extra-life state past the program's table of three.
  record[86] = 6;
  Put("cedar_checkpoint", "extra_life_state_6", record);
  record[86] = 0;
  record[72] = 8;
  Put("cedar_checkpoint", "stage_out_of_range", record);
  // A stage the stage order does not hold, and no lives left.
  record[72] = 2;
  Put("cedar_checkpoint", "stage_2", record);
  record[72] = 5;
  record[78] = 0;
  Put("cedar_checkpoint", "lives_0", record);
  // Form 3, which the form tables do not hold.
  record[78] = 3;
  record[76] = 3;
  Put("cedar_checkpoint", "form_3", record);

  // A fresh card block: tag, options, no progress, volumes 4, the default
  // record, its sum.
  Bytes card(512, 0);
  card[0] = 'C', card[1] = 'D';
  std::copy(kCedarDefaultOptions, kCedarDefaultOptions + 8, card.begin() + 2);
  card[10] = card[11] = 0xff;
  card[12] = card[13] = 4;
  std::copy(kCedarDefaultRecord.begin(), kCedarDefaultRecord.end(), card.begin() + 16);
  uint16_t sum = 0;
  for (size_t i = 0; i < 510; ++i) sum = uint16_t(sum + card[i]);
  pf::PutLe16(&card[510], sum);
  Put("cedar_card_block", "fresh", card);
}

void CedarSeeds() {
  const Bytes three = timwrite::EncodeChain({timwrite::Numbered(0, 320, 0, 4, 2, 0, 480, 1),
                                             timwrite::Numbered(1, 512, 256, 3, 1, 0, 496, 2),
                                             timwrite::Numbered(2, 1020, 500, 4, 3, 0, 0, 3)});
  Put("cedar_tim_chain", "three_modes", Cat({3}, three));
  timwrite::Image two_rows = timwrite::Numbered(0, 256, 8, 2, 2, 16, 470, 4);
  two_rows.clut_rect.h = 2;
  two_rows.colours.resize(32, 0x7FFF);
  Put("cedar_tim_chain", "two_colour_rows", Cat({1}, timwrite::Encode(two_rows)));

  std::vector<cedardata::Tone> tones(3);
  tones[1].sample = 1;
  tones[1].pan = 100;
  tones[2].sample = 2;
  tones[2].kind = 4;
  Put("cedar_sound_bank", "three_tones", cedardata::SoundBank(tones, {0, 0x40, 0x80}));
  Put("cedar_sound_bank", "empty", cedardata::SoundBank({}, {}));
  // CEDAR's program data image as the demo disc has it, and with every
  // table full of items near the end.
  const std::vector<uint8_t> program = cedardata::ProgramDataFile(cedardata::Look::kGame);
  Put("cedar_program_data", "demo_disc", program);
  std::vector<uint8_t> full = program;
  for (int t = 0; t < kCedarRomTables; ++t) {
    const uint32_t start = kCedarRomTableOffsets[t] - kCedarProgramData;
    full[start + 2] = 8;
    for (uint32_t k = 0; k < 8; ++k) {
      const bool none = t == kCedarRomTableNoItem && k == 5;
      const uint32_t o = none ? 0xFFFFFFFFu : kCedarProgramDataBytes - start - 4 - 32 - 1 - k;
      for (uint32_t i = 0; i < 4; ++i) full[start + 4 + 4 * k + i] = uint8_t(o >> (8 * i));
    }
  }
  Put("cedar_program_data", "full", full);
  CedarSaveSeeds();

  // Both LZ forms (the buffer's size in front): a row of repeats and a
  // pattern of the bank art, packed by the data builder; the chunk files of
  // the demo disc's first set.
  Bytes ramp(1152);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = uint8_t(i / 37 % 5 * 17);
  const Bytes gem = cedardata::Packed4(cedardata::Gem(0));
  const std::pair<const char*, const Bytes*> raws[] = {{"ramp", &ramp}, {"gem", &gem}};
  for (const auto& [name, raw] : raws) {
    const Bytes size = {uint8_t(raw->size()), uint8_t(raw->size() >> 8)};
    Put("cedar_lz", name, Cat(size, cedardata::PackBytes(*raw)));
    Put("cedar_lz16", name, Cat(size, cedardata::PackWords(*raw)));
  }
  const std::vector<cedardata::NumberedFile> chunks = cedardata::ChunkFiles(cedardata::Look::kGame);
  for (size_t i = 0; i < 3 && i < chunks.size(); ++i) Put("cedar_chunk_file", "set0_a" + std::to_string(i), chunks[i].bytes);
  // The screens' files as the demo disc has them, each after its kind.
  Put("cedar_screen_assets", "image_a", Cat({0}, cedardata::ScreenImageFile(kPosScreenImageA)));
  Put("cedar_screen_assets", "stage_sound", Cat({1}, cedardata::StageSoundFile(0)));
  Put("cedar_screen_assets", "bank", Cat({2}, cedardata::ScreenBankFile()));
  Put("cedar_screen_assets", "strip", Cat({3}, cedardata::ScreenStripFile()));
  // The stage loaders' files as the builder makes them, each after its kind.
  Put("cedar_stage_data", "image", Cat({0}, cedardata::StageImageFile(0, 0)));
  Put("cedar_stage_data", "sound", Cat({1}, cedardata::StageSoundFile(0)));
  Put("cedar_stage_data", "row_sound", Cat({2}, cedardata::StageSoundFile(0)));
  CedarLayerSeeds();
  DamsonSettingsSeeds("damson_settings", 2);
  DamsonSettingsSeeds("aspen_settings", 1);
  AspenChrSeeds();
  DamsonBgPieceSeeds();
  DamsonSoundFileSeeds();
  DamsonStageDataSeeds();
  DamsonOpeningFileSeeds();
  DamsonEndingDataSeeds();
  DamsonFrameBankSeeds();
  DamsonPatternLzSeeds();
  DamsonCpuFrameSeeds();
  DamsonFighterSeeds();
}

// TIMs of each depth, with and without a colour table; bank headers of a few
// programs.
void PortSeeds() {
  for (uint32_t mode = 0; mode < 3; ++mode) {
    timwrite::Image t = timwrite::Numbered(mode, 64, 0, 4, 4, 0, 490, uint16_t(0x21 + mode));
    Put("tim", "mode" + std::to_string(mode), timwrite::Encode(t));
  }
  vabwrite::Vab v;
  v.samples = 5;
  for (uint16_t p : {0, 3, 130}) {
    vabwrite::VabProgram program;
    for (uint16_t t = 0; t < 3; ++t) program.tones.push_back({100, uint8_t(33 + 32 * t), 60, 0, 0, 0, p, uint16_t(t)});
    v.programs.push_back(program);
  }
  Put("sound_bank", "three", vabwrite::WriteVab(v));
  v.programs.resize(1);
  Put("sound_bank", "one", vabwrite::WriteVab(v));
}

// SEQUOIA's program's settings data for `target`: its block as a fresh start leaves it (the
// defaults, the default ranking in each record table) and one with a key
// code out of range; a checkpoint in range and one out; a peer's settings,
// score block and ranking.
void SequoiaSettingsSeeds(const std::string& target) {
  SequoiaSettingsBlock block{};
  static constexpr int32_t kWords[8] = {0, 0, 0, 0, 2, 3, 2, 1};
  for (TitlePlayerRecord& p : block.head.players) std::copy(kWords, kWords + 8, p.buttons);
  block.head.orientation = 1;
  block.game_flags = 249, block.setting = 255, block.screen_mode = 1, block.free_play = 1;
  Bytes ranking(96, 0);
  static constexpr uint32_t kScores[5] = {20000, 15000, 10000, 7000, 5000};
  for (size_t e = 0; e < 5; ++e) {
    uint32_t v = kScores[e];
    for (int d = 7; d >= 0; --d, v /= 10) ranking[16 * e + size_t(d)] = uint8_t(v % 10);
    static constexpr uint8_t kName[3] = {28, 20, 34};  // SKY
    for (size_t k = 8; k < 16; ++k) ranking[16 * e + k] = k < 11 ? kName[k - 8] : 36;
  }
  for (auto& table : block.record_tables) std::copy(ranking.begin(), ranking.end(), table);
  std::copy(kDefaultKeyConfig, kDefaultKeyConfig + 8, block.key_config);
  std::copy(kDefaultKeyConfig, kDefaultKeyConfig + 8, block.key_config + 8);
  block.extras[1] = block.extras[2] = 8;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&block);
  const Bytes whole(bytes, bytes + sizeof block);
  Put(target, "block", Cat({0}, whole));
  Bytes out = whole;
  out[offsetof(SequoiaSettingsBlock, key_config) + 3] = 7;
  Put(target, "block_key_out_of_range", Cat({0}, out));
  Bytes record(104, 0);
  record[72] = 4;
  record[89] = 64;
  record[77] = 5;
  record[95] = 249;
  record[96] = 255;
  Put(target, "checkpoint", Cat({1}, record));
  record[89] = 200;
  Put(target, "checkpoint_out_of_range", Cat({1}, record));
  Put(target, "peer_settings", {2, 1, 1, 0xF9, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  Put(target, "peer_score_block", Cat({3, 2}, Bytes(whole.begin(), whole.begin() + 88)));
  Put(target, "peer_ranking", Cat({4, 2}, ranking));
}

// SEQUOIA's and GINKGO's start images as the data builder writes them,
// behind the row whose place they are read for (the large ones packed, the
// small ones plain), and a short packed file of runs.
void SequoiaSeeds() {
  const std::vector<sequoia_data::DataFile> files = sequoia_data::StartImages(false);
  for (uint8_t row : {0, 5, 10, 11, 12}) Put("sequoia_dee", "row" + std::to_string(row), Cat({row}, files[row].bytes));
  const std::vector<sequoia_data::DataFile> ginkgo = sequoia_data::StartImages(false, sequoia_data::Module::kGinkgo);
  for (uint8_t row : {1, 6, 10, 11}) Put("sequoia_dee", "ginkgo_row" + std::to_string(row), Cat({row}, ginkgo[row].bytes));
  Bytes runs(600);
  for (size_t i = 0; i < runs.size(); ++i) runs[i] = uint8_t(i / 50);
  Put("sequoia_dee", "runs", Cat({1}, sequoia_data::DeeFile(runs, true)));
  // GINKGO's block and records have SEQUOIA's shape.
  for (const char* target : {"sequoia_settings", "ginkgo_settings"}) SequoiaSettingsSeeds(target);
}

// JUNIPER's picture set as its builder writes it, and its head alone; its
// settings block with a checkpoint state, as the store resets it, at a
// stage's last section, and damaged.
void JuniperSeeds() {
  const Bytes pictures = juniper_data::BuildPictures();
  Put("juniper_pictures", "pictures", pictures);
  Put("juniper_pictures", "head", Bytes(pictures.begin(), pictures.begin() + 80));
  Put("juniper_settings", "defaults", juniper_data::SettingsSeed(0, 4, false));
  Put("juniper_settings", "last_section", juniper_data::SettingsSeed(8, 21, false));
  Put("juniper_settings", "damaged", juniper_data::SettingsSeed(9, 30, true));
}

// HAZEL's packs as the data builder writes them: both whole, and
// PACKPS2.BIN alone behind an empty PACKPSU.BIN (its checks refuse it), the
// short seed the fuzzer mutates quickly; and its settings data.
void HazelSeeds() {
  const Bytes psu = hazel_data::PackPsu(), ps2 = hazel_data::PackPs2();
  const uint32_t n = uint32_t(psu.size());
  Put("hazel_packs", "whole", Cat(Cat({uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)}, psu), ps2));
  Put("hazel_packs", "program", Cat({0, 0, 0, 0}, ps2));
  // HAZEL's settings data: the record-area part as a fresh start leaves it
  // and one with a ranking digit out of range; a checkpoint in range and
  // one with a weapon level out of it; a peer's settings, score block and
  // ranking.
  const Bytes part = hazel_data::RecordPart();
  Put("hazel_settings", "part", Cat({0}, part));
  Bytes bad = part;
  bad[0x1866 - 0x183C + 16 + 3] = 10;
  Put("hazel_settings", "part_digit_out_of_range", Cat({0}, bad));
  Bytes state = hazel_data::CheckpointState();
  Put("hazel_settings", "checkpoint", Cat({1}, state));
  state[92] = 9;
  Put("hazel_settings", "checkpoint_out_of_range", Cat({1}, state));
  Put("hazel_settings", "peer_settings", {2, 1, 1, 0, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  Put("hazel_settings", "peer_score_block", Cat({3, 2}, Bytes(part.begin() + 0x198C - 0x183C, part.begin() + 0x198C - 0x183C + 88)));
  Put("hazel_settings", "peer_ranking", Cat({4, 2}, hazel_data::LevelTable()));
}

// KAURI's graphics file in the tests' look and a piece of it; card records
// (the first byte the section kind) good, with a bad sum and refused by the
// title.
void KauriSeeds() {
  const Bytes zenbu3 = kauridata::Zenbu3(kauridata::Look::kCoordinates);
  Put("port_sld", "zenbu3", zenbu3);
  Put("port_sld", "head", Bytes(zenbu3.begin(), zenbu3.begin() + 200));
  Put("port_sld", "zenbu1", kauridata::Zenbu1());
  // A record KAURI's check takes: SCREEN MODE 2, the rest 0x01 (ranking
  // scores of 01 01 01), its sum made again.
  Bytes good = kauridata::CardRecord(0x01);
  good[789] = 2;
  int32_t sum = 0;
  for (int k = 0; k < 1660; ++k) sum += int8_t(good[size_t(k)]);
  for (int k = 0; k < 4; ++k) good[size_t(1660 + k)] = uint8_t(uint32_t(sum) >> (8 * k));
  Put("port_card_record", "good", Cat({3}, good));
  Put("port_card_record", "ff", Cat({4}, kauridata::CardRecord(0xFF)));
  Bytes bad = good;
  bad[1660] ^= 1;
  Put("port_card_record", "bad_sum", Cat({1}, bad));
  Bytes refused = kauridata::CardRecord(0x40);
  Put("port_card_record", "refused", Cat({0}, refused));
  // KAURI's part of the record area: its settings block (280 bytes), then
  // the store's options, both key sets, the remix, rate and limit, three
  // record tables, the volumes and the spare byte; as the defaults leave it
  // and with the indexing bytes out of range.
  Bytes part(280, 0);
  const Bytes options = {0, 0, 0, 1, 0, 2, 1, 2, 1, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  part.insert(part.end(), options.begin(), options.end());
  for (int table = 0; table < 3; ++table) {
    for (int entry = 0; entry < 10; ++entry) {
      const Bytes row = {0x00, uint8_t(0x90 - 0x10 * entry), 0x00, 'K', 'A', 'U', '.', '.', '.', '.', '.', '.', '.'};
      part.insert(part.end(), row.begin(), row.end());
    }
  }
  part.insert(part.end(), {8, 8, 0});
  Put("kauri_settings", "defaults", part);
  Bytes ranged = part;
  ranged[272] = 7;         // the record table index
  ranged[280 + 1] = 200;   // EXTEND
  ranged[280 + 5] = 9;     // SCREEN MODE
  ranged[280 + 24] = 255;  // the start-screen limit
  Put("kauri_settings", "out_of_range", ranged);
  // With a checkpoint block the game can have saved, after the part's 700
  // bytes: taken, then played.
  Bytes whole = part;
  whole.resize(700, 0);
  Put("kauri_settings", "checkpoint", Cat(whole, kauridata::CheckpointBlock()));
}

// LARCH's character file whole, its map part and first banks alone, and
// with block A's packed bytes shuffled.
void LarchSeeds() {
  std::string error;
  const Bytes chars = larchdata::CharsFile(error);
  Put("larch_data", "chars", chars);
  Put("larch_data", "map_and_banks", Bytes(chars.begin(), chars.begin() + 0x20000));
  Bytes damaged = chars;
  for (uint32_t k = 0; k < larchdisc::kBlockA.length; k += 97) damaged[larchdisc::kBlockA.offset + k] ^= 0x5A;
  Put("larch_data", "damaged", damaged);
  // Its settings data: a fresh start's block with a checkpoint of stage 3,
  // one with its values out of range, one with a checkpoint to refuse.
  const Bytes block = larchdata::SettingsBlock(), state = larchdata::CheckpointBlock();
  Bytes both = block;
  both.insert(both.end(), state.begin(), state.end());
  Put("larch_settings", "defaults", both);
  Bytes ranged = both;
  ranged[280] = 9, ranged[283] = 5, ranged[284] = 200, ranged[286] = 12, ranged[304 + 3] = 10;
  Put("larch_settings", "out_of_range", ranged);
  Bytes refused = both;
  refused[547 + 72] = 11;
  refused[547 + 92] = 4;
  Put("larch_settings", "refused_checkpoint", refused);
}

int main(int argc, char** argv) {
  return seeds::Main(argc, argv, [] {
    LarchSeeds();
    JuniperSeeds();
    PackSeeds();
    HazelSeeds();
    ImageSeeds();
    MessageSeeds();
    SoundSeeds();
    ScriptSeeds();
    RecordSeeds();
    DeflateSeeds();
    AlderSeeds();
    BirchSeeds();
    IlexSeeds();
    DisplayListSeeds();
    seeds::SaveSeeds("");
    OptionSeeds();
    CharconvSeeds();
    SaveFileSeeds();
    SequoiaSeeds();
    WireSeeds();
    UdpSeeds();
    NetScriptSeeds();
    NetplaySeeds();
    CedarSeeds();
    PortSeeds();
    KauriSeeds();
  });
}
