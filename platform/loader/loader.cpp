// The program loader. Starting another program ends this module's run: the
// exec record goes to the runner's --exec-out (written beside it and renamed
// into place, so a reader never sees half a record) and the run ends with
// status 0. A program that is not on its device is not started: the call
// answers the console's "no such file" and writes no record.
#include "console/loader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/exec_record.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/loader_host.h"
#include "platform/memory_map.h"

namespace pf::loader {
namespace {

std::string* g_exec_out = nullptr;

}  // namespace

static std::string& ExecOutRef() {
  if (!g_exec_out) {
    HostHeapScope host;
    g_exec_out = new std::string;
  }
  return *g_exec_out;
}

static bool WriteRecord(const std::string& path, const exec::Record& r, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!exec::Encode(r, bytes)) {
    error = "the record breaks its bounds";
    return false;
  }
  std::string tmp = path + ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    error = std::strerror(errno);
    std::remove(tmp.c_str());
  }
  return ok;
}

void SetExecOut(const std::string& path) {
  HostHeapScope host;
  ExecOutRef() = path;
}

const std::string& ExecOut() { return ExecOutRef(); }

}  // namespace pf::loader

int sceKernelLoadExec(const char* file, SceKernelLoadExecParam* param) {
  if (!file) return sce_err::kIllegalAddress;
  {
    pf::HostHeapScope host;
    pf::io::Device dev;
    std::string rel;
    int r = pf::io::SplitPath(file, dev, rel);
    if (r < 0) return r;
    if (rel.empty()) return sce_err::kErrnoNotFound;
    pf::exec::Record rec;
    rec.path = file;
    if (param) {
      if (param->size < sizeof(SceKernelLoadExecParam)) return sce_err::kIllegalArgument;
      if (param->args > pf::exec::kMaxArgs) return sce_err::kIllegalArgument;
      if (param->args && !param->argp) return sce_err::kIllegalAddress;
      const uint8_t* a = static_cast<const uint8_t*>(param->argp.get());
      rec.args.assign(a, a + param->args);
    }
    if (rec.path.size() > pf::exec::kMaxPath) return sce_err::kFilenameTooLong;
    // A program that is not there does not start: the caller goes on.
    std::string host_path;
    struct stat st;
    if (pf::io::ResolvePath(file, host_path) < 0 || ::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      return sce_err::kErrnoNotFound;
    }
    const std::string& out = pf::loader::ExecOut();
    if (out.empty()) {
      std::fprintf(stderr, "sceKernelLoadExec(%s): no --exec-out given, so no exec record is written\n", file);
    } else {
      rec.vram.assign(pf::Vram(), pf::Vram() + pf::kVramSize);
      std::string error;
      if (!pf::loader::WriteRecord(out, rec, error)) {
        pf::kern::Fatal("cannot write the exec record to %s: %s", out.c_str(), error.c_str());
      }
    }
  }
  pf::kern::StopRun(0);
  return 0;
}
