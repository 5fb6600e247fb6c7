// File I/O over the console's devices, on the host's files.
//
// Descriptors are slots of one table (3..63, lowest free first). Files are
// read and written with pread/pwrite at the descriptor's own position, so an
// asynchronous operation needs no host state of its own. Everything the
// service allocates for itself lives on the host heap: host paths differ from
// machine to machine and must not move the module's addresses.
//
// Asynchronous operations do their transfer when they finish, an event on the
// virtual clock kAsyncLatencyUs + size / kAsyncBytesPerUs after the start. A
// poll that finds the operation running delays the calling thread by
// kPollStepUs, so a loop that polls without yielding lets the clock reach the
// completion.
//
// Dates of files are the clock's start date: host dates would differ from run
// to run.
#include "console/io.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "platform/io_host.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/memstick.h"
#include "platform/rtc_host.h"
#include "platform/umd_host.h"
#include "io/service.h"

// This file reads no host dates; the console record's fields take the names.
#undef st_atime
#undef st_ctime
#undef st_mtime

namespace pf::io {
namespace {

// Get refuses 0 to 2 and FreeSlot never hands them out, so the first file of a run gets 3.
constexpr int kFirstFd = 3;
// A call that reaches a device blocks its thread this long on the console's
// clock; ready threads run meanwhile.
constexpr uint32_t kDeviceCallUs = 100;
// The three lowest entries stay unused, so 61 files and folders can be open together; one more
// gets kTooManyOpenFiles.
constexpr int kMaxFds = 64;
// Space on the stick is counted in whole clusters: a 40000-byte file takes two, 65536 bytes.
constexpr uint64_t kClusterBytes = 32 * 1024;

// A descriptor has at most one operation. It goes from idle to pending, to pending and done once
// AsyncDone has the result, and back to idle in Collect. While pending is set, sceIoClose and the
// synchronous read, write and seek are refused, so a close cannot free the File the scheduled
// event points at and the position does not move under it.
struct Async {
  bool pending = false;  // started and its result not yet collected
  bool done = false;
  bool write = false;
  // The caller's own buffer, not a copy. It is touched when AsyncDone runs, so it must stay valid
  // until then, for a write as well.
  uint8_t* buf = nullptr;
  SceSize size = 0;
  int64_t result = 0;
  kern::WaitQueue waiters;
};

// An open file, folder or debug console, owned by its slot in g_files. A folder has dir set and
// its names filled; a folder and the debug console both leave host_fd at -1.
struct File {
  Device dev = Device::None;
  bool dir = false;
  int host_fd = -1;
  // The access bits plus the other open flags; DoWrite looks here for PSP_O_APPEND on each write.
  int flags = 0;
  uint64_t pos = 0;
  std::string host_path;
  std::vector<std::string> names;  // directory entries, in listing order
  size_t next = 0;
  Async async;
};

// Indexed by descriptor; a null entry is a free slot.
File* g_files[kMaxFds] = {};
// Disc reads still to fail with g_read_error_code. Reads from the stick do not use them up.
int g_read_errors = 0;
int g_read_error_code = 0;
void CloseAll() {
  HostHeapScope host;
  for (File*& f : g_files) {
    if (!f) continue;
    if (f->host_fd >= 0) ::close(f->host_fd);
    delete f;
    f = nullptr;
  }
  g_read_errors = 0;
}

// Called before state is created, so the cleanup is registered by the time there is something to
// clean.
void Hook() { ResetAtRunEnd(CloseAll); }

// Null for a number out of range as well as for a free slot, so callers need one test for both.
File* Get(SceUID fd) {
  if (fd < kFirstFd || fd >= kMaxFds) return nullptr;
  return g_files[fd];
}

// Returns -1 when the table is full. The slot is not reserved: the caller must fill it before
// doing anything that lets another thread open a file.
int FreeSlot() {
  for (int i = kFirstFd; i < kMaxFds; ++i) {
    if (!g_files[i]) return i;
  }
  return -1;
}

// A host error without a case here, such as EIO, becomes the general I/O error.
int ErrnoToSce(int e) {
  switch (e) {
    case ENOENT: return sce_err::kErrnoNotFound;
    case EBADF: return sce_err::kErrnoBadFd;
    case ENOMEM: return sce_err::kErrnoNoMemory;
    case EACCES:
    case EPERM: return sce_err::kErrnoAccess;
    case EBUSY: return sce_err::kErrnoDeviceBusy;
    case EEXIST: return sce_err::kErrnoExists;
    case ENOTDIR: return sce_err::kErrnoNotDir;
    case EISDIR: return sce_err::kErrnoIsDir;
    case EINVAL:
    case EXDEV: return sce_err::kErrnoInvalid;
    case EMFILE:
    case ENFILE: return sce_err::kErrnoTooManyFiles;
    case ENOSPC: return sce_err::kErrnoNoSpace;
    case EROFS: return sce_err::kErrnoReadOnly;
    case ENOTEMPTY: return sce_err::kErrnoNotEmpty;
    case ENAMETOOLONG: return sce_err::kErrnoNameTooLong;
    default: return sce_err::kErrnoIo;
  }
}

bool IsCardDevice(const char* path) {
  return strncasecmp(path, "bu00:", 5) == 0 || strncasecmp(path, "bu10:", 5) == 0;
}

// A console path to its device, its place below the root and its host path.
// Devices that are not there (the earlier console's memory cards, a stick
// taken out, a disc not ready) answer as such.
int Locate(const char* path, Device& dev, std::string& rel, std::string& host) {
  if (!path) return sce_err::kErrnoNotFound;
  // Must come before SplitPath, which does not know these names and would answer kNoSuchDevice
  // instead.
  if (IsCardDevice(path)) return sce_err::kErrnoNoMedium;
  int r = SplitPath(path, dev, rel);
  if (r < 0) return r;
  if (dev == Device::Disc && !umd::DiscReady()) return sce_err::kNoSuchDevice;
  if (dev == Device::Memstick && !memstick::Get().inserted) return sce_err::kNoSuchDevice;
  // Succeeds for a name that does not exist too; the caller's own host call then reports the
  // missing file.
  return ResolvePath(path, host);
}

// Returns 0 when the device may be written. The debug console is settled first, so the stick's
// write protection does not apply to it.
int CheckWritable(Device dev) {
  if (dev == Device::Tty) return 0;
  if (dev == Device::Disc) return sce_err::kErrnoReadOnly;
  if (memstick::Get().write_protected) return sce_err::kErrnoReadOnly;
  return 0;
}

// Locate for a change of the tree below a device's root.
int LocateChange(const char* path, Device& dev, std::string& rel, std::string& host) {
  int r = Locate(path, dev, rel, host);
  if (r < 0) return r;
  return CheckWritable(dev);
}

// Walks the whole host folder on each call, as nothing is cached. Each folder below the root
// counts as one cluster. A host error while the walk opens or advances ends it with the sum so
// far.
uint64_t StickBytesUsed() {
  namespace fs = std::filesystem;
  uint64_t used = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(MemstickRoot(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) {
      uint64_t n = it->file_size(ec);
      // Rounds up to whole clusters: 1 byte gives 32768, 32768 stays as it is, 32769 gives 65536,
      // and an empty file adds nothing.
      used += (n + kClusterBytes - 1) / kClusterBytes * kClusterBytes;
    } else if (it->is_directory(ec)) {
      used += kClusterBytes;
    }
  }
  return used;
}

// Whether the stick has room for `bytes` more.
bool StickHasRoom(uint64_t bytes) {
  const memstick::Status& s = memstick::Get();
  // A stick scripted as full has no room whatever its capacity, and the walk over the files is
  // saved.
  if (s.full) return false;
  HostHeapScope host;
  return StickBytesUsed() + bytes <= s.capacity;
}

void FillStat(const struct stat& st, Device dev, SceIoStat* out) {
  std::memset(out, 0, sizeof *out);
  bool dir = S_ISDIR(st.st_mode);
  bool ro = dev == Device::Disc;
  out->st_mode = dir ? (FIO_S_IFDIR | (ro ? 0555 : 0777)) : (FIO_S_IFREG | (ro ? 0444 : 0666));
  // A folder's attribute is the folder bit alone.
  out->st_attr = dir ? FIO_SO_IFDIR : FIO_SO_IFREG | (ro ? 5u : 7u);
  out->st_size = dir ? 0 : SceOff(st.st_size);
  ScePspDateTime t = rtc::StartLocalTime();
  out->st_ctime = out->st_atime = out->st_mtime = t;
}

// Reads at f->pos until the request is met or the file ends, so a short count means the end was
// reached. The position moves only after the loop succeeds: on an error it stays where it was,
// even if some bytes already landed in data.
int DoRead(File* f, uint8_t* data, SceSize size) {
  if (f->dev == Device::Tty) return 0;  // no one types on the debug console
  if (f->dev == Device::Disc && g_read_errors > 0) {
    --g_read_errors;
    return g_read_error_code;
  }
  // The count is returned as an int, so a larger request is cut to what an int can hold.
  size = std::min<SceSize>(size, INT_MAX);
  SceSize done = 0;
  while (done < size) {
    ssize_t n = ::pread(f->host_fd, data + done, size - done, off_t(f->pos + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoToSce(errno);
    }
    if (n == 0) break;
    done += SceSize(n);
  }
  f->pos += done;
  return int(done);
}

int DoWrite(File* f, const uint8_t* data, SceSize size) {
  size = std::min<SceSize>(size, INT_MAX);
  if (f->dev == Device::Tty) {
    // The debug console's output goes to the host's error stream.
    std::fwrite(data, 1, size, stderr);
    return int(size);
  }
  struct stat st;
  if (fstat(f->host_fd, &st) != 0) return ErrnoToSce(errno);
  // An append goes to the end of the file whatever an earlier seek chose, and the end is looked up
  // again for each write.
  if (f->flags & PSP_O_APPEND) f->pos = uint64_t(st.st_size);
  uint64_t end = f->pos + size;
  // Only growth needs room. In a 1-byte file, 1 byte at position 0 ends at 1 and skips the check,
  // while 4 bytes at position 1 end at 5 and need room for 4. The check precedes the first pwrite,
  // so a refused write leaves the file's contents alone.
  if (f->dev == Device::Memstick && end > uint64_t(st.st_size) && !StickHasRoom(end - uint64_t(st.st_size))) {
    return sce_err::kErrnoNoSpace;
  }
  SceSize done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(f->host_fd, data + done, size - done, off_t(f->pos + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoToSce(errno);
    }
    done += SceSize(n);
  }
  f->pos += done;
  return int(done);
}

// On the console reading is a bit of its own, unlike the host's O_RDONLY of zero, and PSP_O_RDWR
// carries both bits, so one mask test is enough for each.
bool CanRead(const File* f) { return (f->flags & PSP_O_RDONLY) != 0; }
bool CanWrite(const File* f) { return (f->flags & PSP_O_WRONLY) != 0; }

// The clock event that ends an operation. The result and done are set before the waiters wake,
// because done is what they look at next. Pending stays set until someone collects.
void AsyncDone(void* ctx) {
  File* f = static_cast<File*>(ctx);
  Async& a = f->async;
  a.result = a.write ? DoWrite(f, a.buf, a.size) : DoRead(f, a.buf, a.size);
  a.done = true;
  kern::WakeAll(a.waiters, 0);
}

// Only checks and schedules. Errors of the transfer itself, such as a full stick or a scripted
// read error, therefore appear in the collected result and not in this return value.
int StartAsync(SceUID fd, void* data, SceSize size, bool write) {
  Hook();
  File* f = Get(fd);
  if (!f || f->dir) return sce_err::kBadFileDescriptor;
  if (f->async.pending) return sce_err::kAsyncBusy;
  if (write ? !CanWrite(f) : !CanRead(f)) return sce_err::kErrnoBadFd;
  if (!data && size) return sce_err::kIllegalAddress;
  Async& a = f->async;
  a.pending = true;
  a.done = false;
  a.write = write;
  a.buf = static_cast<uint8_t*>(data);
  a.size = size;
  a.result = 0;
  // The division drops fractions, so a request smaller than kAsyncBytesPerUs completes after the
  // latency alone.
  kern::ScheduleEvent(kern::Now() + kAsyncLatencyUs + size / kAsyncBytesPerUs, AsyncDone, f);
  return 0;
}

// Hands the result over once: clearing pending frees the descriptor for its next operation, and a
// second poll gets kNoAsyncOp. The return value is 0 even if the transfer failed, since the
// failure is in *res. A null res discards it.
int Collect(File* f, SceInt64* res) {
  if (res) *res = f->async.result;
  f->async.pending = false;
  f->async.done = false;
  return 0;
}

// A callback run during the wait may collect the operation or close the
// file, so every look goes through the descriptor again.
int AsyncState(SceUID fd, File** out) {
  File* f = Get(fd);
  if (!f) return sce_err::kBadFileDescriptor;
  if (!f->async.pending) return sce_err::kNoAsyncOp;
  *out = f;
  return 0;
}

// A descriptor that was closed or already collected counts as finished too, so the waiter stops
// waiting and WaitAsyncImpl can report the error.
bool AsyncFinished(void* ctx) {
  File* f = nullptr;
  return AsyncState(SceUID(reinterpret_cast<intptr_t>(ctx)), &f) != 0 || f->async.done;
}

// Looks the queue up afresh because it lives inside the File, which may have been deleted since
// the wait began.
kern::WaitQueue* AsyncQueue(void* ctx, int* error) {
  File* f = nullptr;
  *error = AsyncState(SceUID(reinterpret_cast<intptr_t>(ctx)), &f);
  return *error ? nullptr : &f->async.waiters;
}

int WaitAsyncImpl(SceUID fd, SceInt64* res, bool callbacks) {
  Hook();
  File* f = nullptr;
  if (int e = AsyncState(fd, &f)) return e;
  if (!kern::InThread()) return sce_err::kIllegalContext;
  // A return from Wait does not prove completion, so the descriptor is looked up again each time
  // round and only done leads to Collect.
  for (;;) {
    if (int e = AsyncState(fd, &f)) return e;
    if (f->async.done) break;
    kern::WaitDesc desc;
    desc.what = "asynchronous I/O";
    desc.callbacks = callbacks;
    desc.retry = AsyncFinished;
    // The descriptor's number itself travels in the pointer, so a closed file cannot leave a
    // dangling File here.
    desc.retry_ctx = reinterpret_cast<void*>(intptr_t{fd});
    desc.requeue = AsyncQueue;
    int r = kern::Wait(&f->async.waiters, desc);
    if (r < 0) return r;
  }
  return Collect(f, res);
}

}  // namespace

void ResetAtRunEnd(void (*reset)()) {
  // Asked on every call of a service: the common case must cost nothing.
  static void (*seen[16])() = {};
  for (auto f : seen) {
    if (f == reset) return;
  }
  // The function's address is the key, so services with different reset functions each take an
  // entry and each get registered.
  for (auto& f : seen) {
    if (!f) {
      f = reset;
      break;
    }
  }
  HostHeapScope host;
  kern::AtRunEnd(reset);
}

// One count serves all callers together and starts again whenever the clock has moved. With
// kFreePolls at 1000, the 1001st poll at one time is the first to delay. Outside a thread it only
// counts.
void PollGuard() {
  static uint64_t last_time = ~0ull;
  static int polls = 0;
  uint64_t now = kern::Now();
  if (now != last_time) {
    last_time = now;
    polls = 0;
  }
  if (++polls > kFreePolls && kern::InThread()) sceKernelDelayThread(kPollStepUs);
}

// Replaces an earlier script, and a count of 0 ends it. Synchronous and asynchronous disc reads
// both use up the count, since both go through DoRead.
void ScriptReadErrors(int count, int error) {
  Hook();
  g_read_errors = count;
  g_read_error_code = error;
}

int OpenDescriptors() {
  int n = 0;
  for (File* f : g_files) n += f != nullptr;
  return n;
}

}  // namespace pf::io

using namespace pf::io;
using pf::HostHeapScope;

// Path and device errors come back at once. The read-only error, a full table and the host's own
// errors come only after the call has blocked.
SceUID sceIoOpen(const char* file, int flags, SceMode) {
  HostHeapScope host_heap;
  Hook();
  Device dev;
  std::string rel, host;
  int r = Locate(file, dev, rel, host);
  if (r < 0) return r;
  pf::kern::BlockFor(kDeviceCallUs);
  int access = flags & PSP_O_RDWR;
  if (access == 0) access = PSP_O_RDONLY;
  // Creating, truncating and appending count as writing even with read access, so the disc refuses
  // them all.
  bool writing = (access & PSP_O_WRONLY) || (flags & (PSP_O_CREAT | PSP_O_TRUNC | PSP_O_APPEND));
  if (writing && (r = CheckWritable(dev)) < 0) return r;
  // Looked for after the block: other threads may have opened files during it, and a slot found
  // earlier could be taken by now.
  int slot = FreeSlot();
  if (slot < 0) return sce_err::kTooManyOpenFiles;
  // No host file stands behind the debug console; DoRead and DoWrite branch on the device before
  // they would use host_fd.
  if (dev == Device::Tty) {
    File* f = new File;
    f->dev = dev;
    f->flags = access;
    g_files[slot] = f;
    return slot;
  }
  struct stat st;
  // A new file needs a free cluster although it starts empty. One that already exists skips this
  // check.
  if ((flags & PSP_O_CREAT) && dev == Device::Memstick && ::stat(host.c_str(), &st) != 0 &&
      !StickHasRoom(kClusterBytes)) {
    return sce_err::kErrnoNoSpace;
  }
  int oflags = O_CLOEXEC;
  oflags |= access == PSP_O_RDWR ? O_RDWR : (access & PSP_O_WRONLY) ? O_WRONLY : O_RDONLY;
  if (flags & PSP_O_CREAT) oflags |= O_CREAT;
  if (flags & PSP_O_TRUNC) oflags |= O_TRUNC;
  if (flags & PSP_O_EXCL) oflags |= O_EXCL;
  int hfd = ::open(host.c_str(), oflags, 0644);
  if (hfd < 0) return ErrnoToSce(errno);
  // The host lets a folder be opened for reading, so it is turned away here; sceIoDopen is the way
  // to list one.
  if (fstat(hfd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(hfd);
    return sce_err::kErrnoIsDir;
  }
  File* f = new File;
  f->dev = dev;
  f->host_fd = hfd;
  // Stores the adjusted access bits, so a file opened with flags of 0 still passes CanRead.
  f->flags = access | (flags & ~PSP_O_RDWR);
  f->host_path = host;
  g_files[slot] = f;
  return slot;
}

int sceIoClose(SceUID fd) {
  File* f = Get(fd);
  if (!f || f->dir) return sce_err::kBadFileDescriptor;
  // A finished operation whose result was not collected still counts as pending and blocks the
  // close.
  if (f->async.pending) return sce_err::kAsyncBusy;
  if (f->host_fd >= 0) ::close(f->host_fd);
  delete f;
  g_files[fd] = nullptr;
  return 0;
}

int sceIoRead(SceUID fd, void* data, SceSize size) {
  File* f = Get(fd);
  if (!f || f->dir) return sce_err::kBadFileDescriptor;
  if (f->async.pending) return sce_err::kAsyncBusy;
  if (!CanRead(f)) return sce_err::kErrnoBadFd;
  if (!data && size) return sce_err::kIllegalAddress;
  // The transfer comes before the block, and f is not used after it, because another thread may
  // close the descriptor meanwhile.
  int n = DoRead(f, static_cast<uint8_t*>(data), size);
  pf::kern::BlockFor(kDeviceCallUs);
  return n;
}

int sceIoWrite(SceUID fd, const void* data, SceSize size) {
  File* f = Get(fd);
  if (!f || f->dir) return sce_err::kBadFileDescriptor;
  if (f->async.pending) return sce_err::kAsyncBusy;
  if (!CanWrite(f)) return sce_err::kErrnoBadFd;
  if (!data && size) return sce_err::kIllegalAddress;
  int n = DoWrite(f, static_cast<const uint8_t*>(data), size);
  pf::kern::BlockFor(kDeviceCallUs);
  return n;
}

// Seeking past the end is allowed and does not change the file; a read there returns 0.
SceOff sceIoLseek(SceUID fd, SceOff offset, int whence) {
  File* f = Get(fd);
  if (!f || f->dir) return sce_err::kBadFileDescriptor;
  if (f->async.pending) return sce_err::kAsyncBusy;
  SceOff base;
  switch (whence) {
    case PSP_SEEK_SET: base = 0; break;
    case PSP_SEEK_CUR: base = SceOff(f->pos); break;
    case PSP_SEEK_END: {
      struct stat st;
      if (fstat(f->host_fd, &st) != 0) return ErrnoToSce(errno);
      base = SceOff(st.st_size);
      break;
    }
    default: return sce_err::kErrnoInvalid;
  }
  // The first test catches a sum above INT64_MAX before it is formed; base is never negative, so a
  // negative offset cannot overflow. In a 1-byte file, -1 from the end gives 0 and passes, while
  // -2 gives -1 and is refused.
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return sce_err::kErrnoInvalid;
  f->pos = uint64_t(base + offset);
  return SceOff(f->pos);
}

int sceIoLseek32(SceUID fd, int offset, int whence) {
  SceOff r = sceIoLseek(fd, offset, whence);
  return int(r);
}

int sceIoGetstat(const char* file, SceIoStat* stat) {
  HostHeapScope host_heap;
  if (!stat) return sce_err::kIllegalAddress;
  Device dev;
  std::string rel, host;
  int r = Locate(file, dev, rel, host);
  if (r < 0) return r;
  pf::kern::BlockFor(kDeviceCallUs);
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return ErrnoToSce(errno);
  FillStat(st, dev, stat);
  return 0;
}

int sceIoRemove(const char* file) {
  HostHeapScope host_heap;
  Device dev;
  std::string rel, host;
  int r = LocateChange(file, dev, rel, host);
  if (r < 0) return r;
  pf::kern::BlockFor(kDeviceCallUs);
  if (::unlink(host.c_str()) != 0) return ErrnoToSce(errno);
  return 0;
}

// The new name may be a full path on the same device, or a bare name that
// stays in the old name's folder. An existing file of the new name is
// replaced, so a save written beside the old one takes its place in one step.
int sceIoRename(const char* oldname, const char* newname) {
  HostHeapScope host_heap;
  if (!newname) return sce_err::kErrnoNotFound;
  Device dev;
  std::string rel, host;
  int r = Locate(oldname, dev, rel, host);
  if (r < 0) return r;
  std::string target = newname;
  if (target.find(':') == std::string::npos) {
    std::string old = oldname;
    size_t cut = old.find_last_of("/\\");
    size_t colon = old.find(':');
    // For ms0:/PSP/NEW.TMP the last separator is at 8, so ms0:/PSP/ is put before the new name.
    // For ms0:NEW.TMP there is no separator and ms0: alone is.
    target = (cut == std::string::npos || cut < colon ? old.substr(0, colon + 1) : old.substr(0, cut + 1)) + target;
  }
  Device dev2;
  std::string rel2, host2;
  if ((r = Locate(target.c_str(), dev2, rel2, host2)) < 0) return r;
  // Compared before the write check, so a rename from stick to disc is an invalid argument and not
  // a read-only error.
  if (dev2 != dev) return sce_err::kErrnoInvalid;
  if ((r = CheckWritable(dev)) < 0) return r;
  // An empty rel is the device's root, which can be neither renamed nor replaced.
  if (rel.empty() || rel2.empty()) return sce_err::kErrnoInvalid;
  if (::rename(host.c_str(), host2.c_str()) != 0) return ErrnoToSce(errno);
  return 0;
}

int sceIoMkdir(const char* dir, SceMode) {
  HostHeapScope host_heap;
  Device dev;
  std::string rel, host;
  int r = LocateChange(dir, dev, rel, host);
  if (r < 0) return r;
  if (rel.empty()) return sce_err::kErrnoExists;
  if (dev == Device::Memstick && !StickHasRoom(kClusterBytes)) return sce_err::kErrnoNoSpace;
  if (::mkdir(host.c_str(), 0755) != 0) return ErrnoToSce(errno);
  return 0;
}

int sceIoRmdir(const char* dir) {
  HostHeapScope host_heap;
  Device dev;
  std::string rel, host;
  int r = LocateChange(dir, dev, rel, host);
  if (r < 0) return r;
  // Refused before the host is asked, as an empty stick's own host folder could otherwise be
  // deleted.
  if (rel.empty()) return sce_err::kErrnoAccess;
  pf::kern::BlockFor(kDeviceCallUs);
  if (::rmdir(host.c_str()) != 0) return ErrnoToSce(errno);
  return 0;
}

// Takes the whole listing at once and closes the host folder, so files made or removed later do
// not change which names sceIoDread returns.
SceUID sceIoDopen(const char* dirname) {
  HostHeapScope host_heap;
  Hook();
  Device dev;
  std::string rel, host;
  int r = Locate(dirname, dev, rel, host);
  if (r < 0) return r;
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return ErrnoToSce(errno);
  if (!S_ISDIR(st.st_mode)) return sce_err::kErrnoNotDir;
  int slot = FreeSlot();
  if (slot < 0) return sce_err::kTooManyOpenFiles;
  DIR* d = ::opendir(host.c_str());
  if (!d) return ErrnoToSce(errno);
  File* f = new File;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    f->names.push_back(e->d_name);
  }
  ::closedir(d);
  // readdir's order is the host file system's; a listing must not depend on it.
  std::sort(f->names.begin(), f->names.end());
  // Added after the sort, so the two come first even if a name sorts below a dot. A device's root
  // lists neither.
  if (!rel.empty()) f->names.insert(f->names.begin(), {".", ".."});
  f->dev = dev;
  f->dir = true;
  f->host_path = host;
  g_files[slot] = f;
  return slot;
}

int sceIoDread(SceUID fd, SceIoDirent* dir) {
  HostHeapScope host_heap;
  File* f = Get(fd);
  if (!f || !f->dir) return sce_err::kBadFileDescriptor;
  if (!dir) return sce_err::kIllegalAddress;
  // 0 ends the listing and is repeated on further calls; 1 means an entry was filled.
  if (f->next >= f->names.size()) return 0;
  const std::string& name = f->names[f->next++];
  // d_private is the caller's; the rest is ours to fill.
  std::memset(&dir->d_stat, 0, sizeof dir->d_stat);
  std::memset(dir->d_name, 0, sizeof dir->d_name);
  std::memcpy(dir->d_name, name.data(), std::min(name.size(), sizeof dir->d_name - 1));
  // Both dot entries take the status of the listed folder itself, so nothing above it is looked
  // at.
  std::string path = (name == "." || name == "..") ? f->host_path : f->host_path + "/" + name;
  struct stat st;
  // A name whose file has gone since the listing was made is still returned, with its status all
  // zero.
  if (::stat(path.c_str(), &st) == 0) FillStat(st, f->dev, &dir->d_stat);
  return 1;
}

int sceIoDclose(SceUID fd) {
  File* f = Get(fd);
  // Needs no check for a pending operation, because StartAsync refuses folders.
  if (!f || !f->dir) return sce_err::kBadFileDescriptor;
  delete f;
  g_files[fd] = nullptr;
  return 0;
}

int sceIoDevctl(const char* dev, unsigned int cmd, void* indata, int inlen, void* outdata, int outlen) {
  if (!dev) return sce_err::kNoSuchDevice;
  if (IsCardDevice(dev)) return sce_err::kErrnoNoMedium;
  bool stick = strncasecmp(dev, "fatms0:", 7) == 0 || strncasecmp(dev, "ms0:", 4) == 0 ||
               strncasecmp(dev, "mscmhc0:", 8) == 0;
  if (!stick) {
    Device d;
    std::string rel;
    pf::HostHeapScope host_heap;
    int r = SplitPath(dev, d, rel);
    return r < 0 ? r : sce_err::kUnsupportedOperation;
  }
  const pf::memstick::Status& s = pf::memstick::Get();
  auto out_word = [&](uint32_t v) -> int {
    if (!outdata || outlen < 4) return sce_err::kErrnoInvalid;
    std::memcpy(outdata, &v, 4);
    return 0;
  };
  auto in_word = [&](uint32_t& v) -> bool {
    if (!indata || inlen < 4) return false;
    std::memcpy(&v, indata, 4);
    return true;
  };
  uint32_t v;
  switch (cmd) {
    case MS_DEVCTL_CHECK_INSERTED: return out_word(s.inserted ? 1 : 2);
    case MS_DEVCTL_MEDIUM_INSERTED: return out_word(s.inserted ? 1 : 0);
    case MS_DEVCTL_REGISTER_CALLBACK: {
      if (!in_word(v)) return sce_err::kErrnoInvalid;
      // Asking for the count serves as a test that the callback exists, before its id is stored.
      if (sceKernelGetCallbackCount(SceUID(v)) < 0) return sce_err::kUnknownCallback;
      return pf::memstick::RegisterCallback(SceUID(v));
    }
    case MS_DEVCTL_UNREGISTER_CALLBACK:
      if (!in_word(v)) return sce_err::kErrnoInvalid;
      return pf::memstick::UnregisterCallback(SceUID(v));
    case MS_DEVCTL_GET_FREE_SPACE: {
      // The input word is itself the 32-bit address the answer is written to; outdata plays no
      // part.
      if (!in_word(v) || v == 0) return sce_err::kErrnoInvalid;
      if (!s.inserted) return sce_err::kNoSuchDevice;
      uint64_t used;
      {
        pf::HostHeapScope host_heap;
        used = StickBytesUsed();
      }
      uint64_t clusters = s.capacity / kClusterBytes;
      // Capped because the stored files may exceed a small scripted capacity, and the unsigned
      // subtraction below would wrap. A capacity of 1 MB is 32 clusters; with 2 used, 30 are free.
      uint64_t used_clusters = std::min(clusters, used / kClusterBytes);
      SceIoMsFreeSpace fs{};
      fs.maxClusters = uint32_t(clusters);
      fs.freeClusters = s.full ? 0 : uint32_t(clusters - used_clusters);
      fs.maxSectors = fs.freeClusters;
      fs.sectorSize = 512;
      fs.sectorsPerCluster = uint32_t(kClusterBytes / 512);
      std::memcpy(pf::FromAddr32<void>(v), &fs, sizeof fs);
      return 0;
    }
    default: return sce_err::kUnsupportedOperation;
  }
}

int sceIoReadAsync(SceUID fd, void* data, SceSize size) { return StartAsync(fd, data, size, false); }

int sceIoWriteAsync(SceUID fd, const void* data, SceSize size) {
  return StartAsync(fd, const_cast<void*>(data), size, true);
}

int sceIoPollAsync(SceUID fd, SceInt64* res) {
  File* f = Get(fd);
  if (!f) return sce_err::kBadFileDescriptor;
  if (!f->async.pending) return sce_err::kNoAsyncOp;
  if (!f->async.done) {
    // The answer is still 1 if the operation finishes during this delay; the next poll collects
    // it.
    if (pf::kern::InThread()) sceKernelDelayThread(kPollStepUs);
    return 1;
  }
  return Collect(f, res);
}

int sceIoWaitAsync(SceUID fd, SceInt64* res) { return WaitAsyncImpl(fd, res, false); }
int sceIoWaitAsyncCB(SceUID fd, SceInt64* res) { return WaitAsyncImpl(fd, res, true); }

int sceIoGetAsyncStat(SceUID fd, int poll, SceInt64* res) {
  return poll ? sceIoPollAsync(fd, res) : sceIoWaitAsync(fd, res);
}
