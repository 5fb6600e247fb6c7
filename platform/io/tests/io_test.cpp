// The file service: reads and writes, paths bounded by their roots, the
// console's errors, directory listings, the memory stick's device control and
// asynchronous I/O on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/io.h"
#include "console/kernel.h"
#include "platform/io_host.h"
#include "platform/kern.h"
#include "platform/memstick.h"
#include "service_test.h"

namespace {

using svctest::Roots;
using svctest::RunOnThread;

// Multiplying by 7 alone would repeat every 256 bytes. The i / 251 term shifts the sequence as it
// goes, so data read from a wrong offset is unlikely to match.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = char((i * 7 + i / 251) & 0xFF);
  return s;
}

TEST(Io, ReadInThreeChunksEqualsOneWholeRead) {
  Roots roots;
  std::string data = Pattern(10000);
  roots.Put("disc/PSP_GAME/USRDIR/DATA.BIN", data);
  RunOnThread([&] {
    SceUID fd = sceIoOpen("disc0:/PSP_GAME/USRDIR/DATA.BIN", PSP_O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    std::string whole(data.size(), '\0');
    // Asks for 100 bytes more than the file holds; the count tells what was read, not what was
    // asked.
    EXPECT_EQ(sceIoRead(fd, whole.data(), SceSize(whole.size() + 100)), int(data.size()));
    EXPECT_EQ(sceIoLseek(fd, 0, PSP_SEEK_SET), 0);
    std::string chunks;
    // Two reads of 3333 leave 3334 bytes, so the third request of 10000 comes back short.
    for (SceSize n : {3333u, 3333u, 10000u}) {
      std::string part(n, '\0');
      int got = sceIoRead(fd, part.data(), n);
      ASSERT_GT(got, 0);
      chunks.append(part.data(), size_t(got));
    }
    EXPECT_EQ(chunks, whole);
    EXPECT_EQ(whole, data);
    EXPECT_EQ(sceIoRead(fd, whole.data(), 10), 0);  // at the end
    EXPECT_EQ(sceIoClose(fd), 0);
  });
}

TEST(Io, SeekTakesSixtyFourBitOffsets) {
  Roots roots;
  roots.Put("ms/BIG.DAT", "x");
  RunOnThread([] {
    SceUID fd = sceIoOpen("ms0:/BIG.DAT", PSP_O_RDWR, 0);
    ASSERT_GE(fd, 0);
    // Too large for 32 bits, so an offset or position cut to an int would fail the way there or
    // back.
    const SceOff far = 5'000'000'000;
    EXPECT_EQ(sceIoLseek(fd, far, PSP_SEEK_SET), far);
    EXPECT_EQ(sceIoLseek(fd, -far, PSP_SEEK_CUR), 0);
    // The file holds one byte: -1 from its end lands on 0, and -2 would lie before the start.
    EXPECT_EQ(sceIoLseek(fd, -1, PSP_SEEK_END), 0);
    EXPECT_EQ(sceIoLseek(fd, -2, PSP_SEEK_END), sce_err::kErrnoInvalid);
    EXPECT_EQ(sceIoLseek(fd, 0, 7), sce_err::kErrnoInvalid);
    sceIoClose(fd);
  });
}

TEST(Io, DotDotCannotLeaveTheDiscRoot) {
  Roots roots;
  roots.Put("SECRET.TXT", "outside");
  roots.Put("disc/A/B.TXT", "inside");
  RunOnThread([] {
    // Each path climbs above its root, at once or after going down, with either separator.
    // SECRET.TXT and disc/A/B.TXT do exist outside the roots named, so the refusal is not simply a
    // missing file.
    for (const char* path : {"disc0:/../SECRET.TXT", "disc0:/A/../../SECRET.TXT", "host0:..\\SECRET.TXT",
                             "umd0:/A/../A/../../SECRET.TXT", "ms0:/../disc/A/B.TXT"}) {
      EXPECT_EQ(sceIoOpen(path, PSP_O_RDONLY, 0), sce_err::kErrnoNotFound) << path;
      SceIoStat st;
      EXPECT_EQ(sceIoGetstat(path, &st), sce_err::kErrnoNotFound) << path;
    }
    // Going up and down again inside the root is fine.
    SceUID fd = sceIoOpen("disc0:/A/../A/./B.TXT", PSP_O_RDONLY, 0);
    EXPECT_GE(fd, 0);
    sceIoClose(fd);
  });
}

TEST(Io, NamesMatchWithoutCaseAndWithEitherSeparator) {
  Roots roots;
  roots.Put("disc/PSP_GAME/USRDIR/DATA/LOADING.AIM", "aim");
  RunOnThread([] {
    // The stored spelling, then lower case with backslashes, then mixed case with a doubled
    // separator and none after the colon.
    for (const char* path : {"disc0:/PSP_GAME/USRDIR/DATA/LOADING.AIM", "disc0:\\psp_game\\usrdir\\data\\loading.aim",
                             "DISC0:psp_game//UsrDir/Data\\Loading.Aim"}) {
      SceIoStat st;
      EXPECT_EQ(sceIoGetstat(path, &st), 0) << path;
      EXPECT_EQ(st.st_size, 3);
      EXPECT_EQ(st.st_mode & FIO_S_IFMT, FIO_S_IFREG);
    }
  });
}

TEST(Io, NamesDifferingOnlyInCaseResolveTheSameOnEveryHost) {
  Roots roots;
  // Created in both orders, so the host's directory order cannot decide.
  roots.Put("disc/ONE/DATA.BIN", "upper");
  roots.Put("disc/ONE/data.bin", "lower");
  roots.Put("disc/TWO/data.bin", "lower");
  roots.Put("disc/TWO/DATA.BIN", "upper");
  roots.Put("disc/Sub/X.TXT", "mixed dir");
  roots.Put("disc/SUB/X.TXT", "upper dir");
  RunOnThread([] {
    struct Case {
      const char* path;
      const char* want;
    } cases[] = {
        {"disc0:/ONE/DATA.BIN", "upper"}, {"disc0:/ONE/data.bin", "lower"}, {"disc0:/ONE/Data.Bin", "upper"},
        {"disc0:/TWO/DATA.BIN", "upper"}, {"disc0:/TWO/data.bin", "lower"}, {"disc0:/two/dAtA.bIn", "upper"},
        {"disc0:/Sub/X.TXT", "mixed dir"}, {"disc0:/SUB/x.txt", "upper dir"}, {"disc0:/sub/X.TXT", "upper dir"},
    };
    // An exact spelling wins. Otherwise the capitals do, because they sort before small letters in
    // bytes: for sub/X.TXT, SUB beats Sub at its second letter.
    for (const Case& c : cases) {
      SceUID fd = sceIoOpen(c.path, PSP_O_RDONLY, 0);
      ASSERT_GE(fd, 0) << c.path;
      char buf[16] = {};
      // One byte is held back, so buf stays terminated for the string comparison.
      sceIoRead(fd, buf, sizeof buf - 1);
      sceIoClose(fd);
      EXPECT_STREQ(buf, c.want) << c.path;
    }
  });
}

TEST(Io, ErrorsForMissingFilesBadDescriptorsAndFullTables) {
  Roots roots;
  roots.Put("disc/F.BIN", "f");
  RunOnThread([] {
    char b[4];
    EXPECT_EQ(sceIoOpen("disc0:/NOPE.BIN", PSP_O_RDONLY, 0), sce_err::kErrnoNotFound);
    EXPECT_EQ(sceIoOpen("nodev0:/F.BIN", PSP_O_RDONLY, 0), sce_err::kNoSuchDevice);
    // 42 is in the table's range but free, while -1 and 1000 below are outside it; all three get
    // the same error.
    EXPECT_EQ(sceIoRead(42, b, 4), sce_err::kBadFileDescriptor);
    EXPECT_EQ(sceIoClose(-1), sce_err::kBadFileDescriptor);
    EXPECT_EQ(sceIoLseek(1000, 0, PSP_SEEK_SET), sce_err::kBadFileDescriptor);
    // The disc is read-only.
    EXPECT_EQ(sceIoOpen("disc0:/F.BIN", PSP_O_WRONLY, 0), sce_err::kErrnoReadOnly);
    EXPECT_EQ(sceIoRemove("disc0:/F.BIN"), sce_err::kErrnoReadOnly);
    // The earlier console's memory cards are never there.
    EXPECT_EQ(sceIoOpen("bu00:/BIQRTK-52914", PSP_O_RDONLY, 0), sce_err::kErrnoNoMedium);
    EXPECT_EQ(sceIoOpen("bu10:/X", PSP_O_WRONLY | PSP_O_CREAT, 0777), sce_err::kErrnoNoMedium);
    EXPECT_EQ(sceIoDopen("bu00:"), sce_err::kErrnoNoMedium);
    // Fill the descriptor table.
    std::vector<SceUID> fds;
    for (;;) {
      SceUID fd = sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0);
      if (fd < 0) {
        EXPECT_EQ(fd, sce_err::kTooManyOpenFiles);
        break;
      }
      fds.push_back(fd);
      // Keeps the loop from running on if the table never reported itself full.
      ASSERT_LT(fds.size(), 100u);
    }
    // Descriptors 3 to 63 make 61.
    EXPECT_EQ(fds.size(), 61u);
    EXPECT_EQ(fds.front(), 3);
    // This is descriptor 8. With the rest of the table taken, it is the only number the next open
    // can return.
    EXPECT_EQ(sceIoClose(fds[5]), 0);
    EXPECT_EQ(sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0), fds[5]);  // the lowest free slot again
  });
  EXPECT_EQ(pf::io::OpenDescriptors(), 0);  // the run's end closed them
}

TEST(Io, StickFilesAreWrittenRenamedListedAndRemoved) {
  Roots roots;
  RunOnThread([&] {
    ASSERT_EQ(sceIoMkdir("ms0:/PSP", 0777), 0);
    ASSERT_EQ(sceIoMkdir("ms0:/PSP/SAVEDATA", 0777), 0);
    // The path resolves without regard to case to the folder just made, so it clashes instead of
    // making a second one.
    EXPECT_EQ(sceIoMkdir("ms0:/psp/savedata", 0777), sce_err::kErrnoExists);
    SceUID fd = sceIoOpen("ms0:/PSP/SAVEDATA/NEW.TMP", PSP_O_WRONLY | PSP_O_CREAT | PSP_O_TRUNC, 0777);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(sceIoWrite(fd, "hello", 5), 5);
    // The access check comes before the look at buffer and size, so even an empty read with a null
    // buffer fails this way.
    EXPECT_EQ(sceIoRead(fd, nullptr, 0), sce_err::kErrnoBadFd);  // opened for writing only
    EXPECT_EQ(sceIoClose(fd), 0);
    // The descriptor starts at position 0; PSP_O_APPEND is what puts the six bytes behind hello.
    fd = sceIoOpen("ms0:/PSP/SAVEDATA/NEW.TMP", PSP_O_WRONLY | PSP_O_APPEND, 0);
    EXPECT_EQ(sceIoWrite(fd, " world", 6), 6);
    sceIoClose(fd);
    roots.Put("ms/PSP/SAVEDATA/SAVE.DAT", "old");
    // A bare new name stays in the folder and replaces what is there.
    EXPECT_EQ(sceIoRename("ms0:/PSP/SAVEDATA/NEW.TMP", "SAVE.DAT"), 0);
    EXPECT_EQ(roots.Get("ms/PSP/SAVEDATA/SAVE.DAT"), "hello world");
    // The devices differ, and that is checked before the disc's read-only state.
    EXPECT_EQ(sceIoRename("ms0:/PSP/SAVEDATA/SAVE.DAT", "disc0:/SAVE.DAT"), sce_err::kErrnoInvalid);
    roots.Put("ms/PSP/SAVEDATA/a.txt", "a");
    roots.Put("ms/PSP/SAVEDATA/Sub/x", "x");

    SceUID d = sceIoDopen("ms0:/PSP/SAVEDATA");
    ASSERT_GE(d, 0);
    std::vector<std::string> names;
    SceIoDirent e{};
    int dirs = 0;
    // The listing was taken by sceIoDopen, and each call steps through it until 0 marks the end.
    while (sceIoDread(d, &e) == 1) {
      names.push_back(e.d_name);
      if ((e.d_stat.st_mode & FIO_S_IFMT) == FIO_S_IFDIR) ++dirs;
      if (names.back() == "SAVE.DAT") {
        EXPECT_EQ(e.d_stat.st_size, 11);
      }
    }
    // The dot entries come first, then byte order, which puts capitals before the small a.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "SAVE.DAT", "Sub", "a.txt"}));
    // The two dot entries and Sub.
    EXPECT_EQ(dirs, 3);
    EXPECT_EQ(sceIoRead(d, &e, 4), sce_err::kBadFileDescriptor);
    EXPECT_EQ(sceIoDclose(d), 0);

    // SUB finds the folder stored as Sub, which cannot go while x is still in it.
    EXPECT_EQ(sceIoRmdir("ms0:/PSP/SAVEDATA/SUB"), sce_err::kErrnoNotEmpty);
    EXPECT_EQ(sceIoRemove("ms0:/psp/savedata/sub/X"), 0);
    EXPECT_EQ(sceIoRmdir("ms0:/PSP/SAVEDATA/SUB"), 0);
    EXPECT_EQ(sceIoRemove("ms0:/PSP/SAVEDATA/a.txt"), 0);
    EXPECT_EQ(sceIoRemove("ms0:/PSP/SAVEDATA/a.txt"), sce_err::kErrnoNotFound);
  });
}

TEST(Io, StickStateIsHonoured) {
  Roots roots;
  roots.Put("ms/F.DAT", "f");
  RunOnThread([] {
    pf::memstick::SetWriteProtected(true);
    // PSP_O_RDWR includes writing, so protection refuses the open; the read-only open further down
    // passes.
    EXPECT_EQ(sceIoOpen("ms0:/F.DAT", PSP_O_RDWR, 0), sce_err::kErrnoReadOnly);
    EXPECT_EQ(sceIoMkdir("ms0:/D", 0777), sce_err::kErrnoReadOnly);
    SceUID fd = sceIoOpen("ms0:/F.DAT", PSP_O_RDONLY, 0);
    EXPECT_GE(fd, 0);
    sceIoClose(fd);
    pf::memstick::SetWriteProtected(false);
    pf::memstick::SetFull(true);
    // fatms0 and ms0 name the same stick. The file is new, so its first cluster has to be free.
    EXPECT_EQ(sceIoOpen("fatms0:/NEW.DAT", PSP_O_WRONLY | PSP_O_CREAT, 0777), sce_err::kErrnoNoSpace);
    fd = sceIoOpen("ms0:/F.DAT", PSP_O_WRONLY, 0);
    EXPECT_EQ(sceIoWrite(fd, "g", 1), 1);  // rewriting in place needs no room
    // The position is now 1, so four bytes would end at 5 in a 1-byte file; that growth is what a
    // full stick refuses.
    EXPECT_EQ(sceIoWrite(fd, "more", 4), sce_err::kErrnoNoSpace);
    sceIoClose(fd);
    pf::memstick::SetFull(false);
    pf::memstick::SetInserted(false);
    EXPECT_EQ(sceIoOpen("ms0:/F.DAT", PSP_O_RDONLY, 0), sce_err::kNoSuchDevice);
  });
}

// Counts by event number. The test looks at 1 for a stick put in and 2 for one taken out.
int g_stick_events[3];
int StickCallback(int, int event, void*) {
  if (event >= 0 && event < 3) g_stick_events[event]++;
  return 0;
}

TEST(Io, StickDeviceControlAnswersAndNotifies) {
  Roots roots;
  // The counters are globals and would otherwise carry over when the test is repeated in one
  // process.
  g_stick_events[1] = g_stick_events[2] = 0;
  RunOnThread([] {
    uint32_t answer = 0;
    EXPECT_EQ(sceIoDevctl("fatms0:", MS_DEVCTL_CHECK_INSERTED, nullptr, 0, &answer, 4), 0);
    EXPECT_EQ(answer, 1u);
    SceUID cb = sceKernelCreateCallback("memorystick_check", StickCallback, nullptr);
    EXPECT_EQ(sceIoDevctl("fatms0:", MS_DEVCTL_REGISTER_CALLBACK, &cb, 4, nullptr, 0), 0);
    SceUID bogus = 12345;
    EXPECT_EQ(sceIoDevctl("fatms0:", MS_DEVCTL_REGISTER_CALLBACK, &bogus, 4, nullptr, 0), sce_err::kUnknownCallback);
    pf::memstick::SetInserted(false);
    // A notified callback runs when its thread waits in a call that allows callbacks, so this
    // delay is where the event is delivered.
    sceKernelDelayThreadCB(1000);
    EXPECT_EQ(sceIoDevctl("fatms0:", MS_DEVCTL_CHECK_INSERTED, nullptr, 0, &answer, 4), 0);
    EXPECT_EQ(answer, 2u);
    pf::memstick::SetInserted(true);
    sceKernelDelayThreadCB(1000);
    EXPECT_EQ(sceIoDevctl("fatms0:", MS_DEVCTL_UNREGISTER_CALLBACK, &cb, 4, nullptr, 0), 0);
    // No callback is registered any more, so this removal must go uncounted and the total for
    // event 2 stays at 1.
    pf::memstick::SetInserted(false);
    sceKernelDelayThreadCB(1000);
    EXPECT_EQ(sceIoDevctl("fatms0:", 0x1234, nullptr, 0, nullptr, 0), sce_err::kUnsupportedOperation);
    // The answer takes four bytes, and a buffer of two is refused.
    EXPECT_EQ(sceIoDevctl("fatms0:", MS_DEVCTL_CHECK_INSERTED, nullptr, 0, &answer, 2), sce_err::kErrnoInvalid);
  });
  EXPECT_EQ(g_stick_events[2], 1);
  EXPECT_EQ(g_stick_events[1], 1);
}

TEST(Io, StickFreeSpaceCountsWhatIsStored) {
  Roots roots;
  roots.Put("ms/A.DAT", std::string(40000, 'a'));  // two 32 KB clusters
  RunOnThread([] {
    pf::memstick::SetCapacity(1 << 20);  // 32 clusters
    SceIoMsFreeSpace fs{};
    SceIoMsFreeSpace* p = &fs;
    // The command's input is a 32-bit word holding the address of the result, so addr is passed by
    // its own address.
    uint32_t addr = pf::Addr32(p);
    ASSERT_EQ(sceIoDevctl("ms0:", MS_DEVCTL_GET_FREE_SPACE, &addr, 4, nullptr, 0), 0);
    EXPECT_EQ(fs.maxClusters, 32u);
    // 40000 bytes round up to two clusters, which leaves 30 of the 32.
    EXPECT_EQ(fs.freeClusters, 30u);
    EXPECT_EQ(uint64_t(fs.sectorSize) * fs.sectorsPerCluster, 32768u);
  });
}

TEST(Io, AsyncReadCompletesLaterAndItsPollSaysSo) {
  Roots roots;
  std::string data = Pattern(64 * 1024);
  roots.Put("disc/MUSIC.DAT", data);
  RunOnThread([&] {
    SceUID fd = sceIoOpen("disc0:/MUSIC.DAT", PSP_O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    std::string buf(32768, '\0');
    uint64_t start = pf::kern::Now();
    ASSERT_EQ(sceIoReadAsync(fd, buf.data(), 32768), 0);
    SceInt64 res = -1;
    // Busy while it runs.
    EXPECT_EQ(sceIoReadAsync(fd, buf.data(), 1), sce_err::kAsyncBusy);
    EXPECT_EQ(sceIoRead(fd, buf.data(), 1), sce_err::kAsyncBusy);
    EXPECT_EQ(sceIoClose(fd), sce_err::kAsyncBusy);
    // A loop that polls without yielding still sees it finish.
    int polls = 0;
    int r;
    while ((r = sceIoPollAsync(fd, &res)) == 1) ++polls;
    EXPECT_EQ(r, 0);
    // At least one poll has to find the read still running, or it would have finished as soon as
    // it started.
    EXPECT_GE(polls, 1);
    EXPECT_EQ(res, 32768);
    // A lower bound only, because the polls move the clock in steps that may pass the moment of
    // completion.
    EXPECT_GE(pf::kern::Now() - start, pf::io::kAsyncLatencyUs + 32768 / pf::io::kAsyncBytesPerUs);
    EXPECT_EQ(buf, data.substr(0, 32768));
    EXPECT_EQ(sceIoPollAsync(fd, &res), sce_err::kNoAsyncOp);  // collected
    // The second half, by waiting; the position moved on.
    ASSERT_EQ(sceIoReadAsync(fd, buf.data(), 40000), 0);
    EXPECT_EQ(sceIoWaitAsync(fd, &res), 0);
    EXPECT_EQ(res, 32768);
    EXPECT_EQ(buf, data.substr(32768));
    EXPECT_EQ(sceIoClose(fd), 0);
    // The descriptor is looked up before its operation, so a closed one gets this error and not
    // kNoAsyncOp.
    EXPECT_EQ(sceIoPollAsync(fd, &res), sce_err::kBadFileDescriptor);
  });
}

TEST(Io, WaitAsyncSleepsWhileOtherThreadsRun) {
  Roots roots;
  roots.Put("disc/F.BIN", Pattern(8000));
  std::vector<std::string> log;
  RunOnThread([&] {
    SceUID fd = sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0);  // blocks: spawn after it
    // A larger number is a lower priority on this kernel, so this thread gets to run only once the
    // caller blocks.
    svctest::Spawn("other", 40, [&] {
      log.push_back("other runs");
    });
    char buf[8000];
    sceIoReadAsync(fd, buf, sizeof buf);
    log.push_back("waiting");
    SceInt64 res = 0;
    EXPECT_EQ(sceIoWaitAsyncCB(fd, &res), 0);
    log.push_back("done " + std::to_string(res));
    sceIoClose(fd);
  });
  // "waiting" comes first because starting a read does not give up the processor; the other thread
  // runs during the wait itself.
  EXPECT_EQ(log, (std::vector<std::string>{"waiting", "other runs", "done 8000"}));
}

// A callback run while its thread waits may collect the operation and close
// the file: the wait ends with an error instead of going back to the file.
TEST(Io, WaitAsyncCBEndsWhenACallbackClosesTheFile) {
  Roots roots;
  roots.Put("disc/F.BIN", Pattern(8000));
  // Static, because a lambda passed as a plain function pointer cannot capture them.
  static SceUID fd;
  static SceInt64 polled;
  RunOnThread([&] {
    fd = sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0);
    const SceUID cb = sceKernelCreateCallback(
        "close", [](int, int, void*) {
          polled = -1;
          while (sceIoPollAsync(fd, &polled) == 1) sceKernelDelayThread(100);
          return sceIoClose(fd) == 0 ? 0 : 1;
        },
        nullptr);
    // Lower in priority than the waiting thread, so the notification comes once that thread is
    // asleep in its wait.
    svctest::Spawn("notifier", 40, [cb] { sceKernelNotifyCallback(cb, 1); });
    static char buf[8000];
    ASSERT_EQ(sceIoReadAsync(fd, buf, sizeof buf), 0);
    SceInt64 res = 0;
    // The callback has already collected the result and closed the file, so the lookup after the
    // wait finds no descriptor.
    EXPECT_EQ(sceIoWaitAsyncCB(fd, &res), sce_err::kBadFileDescriptor);
    EXPECT_EQ(polled, 8000);
    sceKernelDeleteCallback(cb);
  });
}

TEST(Io, ScriptedReadErrorsLeaveThePositionAlone) {
  Roots roots;
  roots.Put("disc/F.BIN", "0123456789");
  RunOnThread([] {
    SceUID fd = sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0);
    char b[4] = {};
    EXPECT_EQ(sceIoRead(fd, b, 4), 4);
    // Scripts a single failure. The first read left the position at 4 and the failed one does not
    // move it, so the third returns 4567.
    pf::io::ScriptReadErrors(1, sce_err::kErrnoIo);
    EXPECT_EQ(sceIoRead(fd, b, 4), sce_err::kErrnoIo);
    EXPECT_EQ(sceIoRead(fd, b, 4), 4);
    EXPECT_EQ(std::string(b, 4), "4567");
    sceIoClose(fd);
  });
}

// A path without a device is the program's folder's; one that starts with a
// separator is its device's root's.
TEST(Io, PathsWithoutADeviceComeFromTheProgramsFolder) {
  Roots roots;
  roots.Put("disc/PSP_GAME/SYSDIR/DATA.BIN", "sys");
  roots.Put("disc/PSP_GAME/USRDIR/X.BIN", "usr");
  roots.Put("disc/ROOT.BIN", "root");
  roots.Put("ms/PSP/GAME/A.BIN", "stick");
  struct Case {
    const char* folder;  // null: the default, the boot program's folder
    const char* path;
    std::string want;
  };
  const Case cases[] = {
      {nullptr, "DATA.BIN", "sys"},
      {nullptr, "data.bin", "sys"},
      {nullptr, "/ROOT.BIN", "root"},
      {nullptr, "../USRDIR/X.BIN", "usr"},
      {"ms0:/PSP/GAME", "A.BIN", "stick"},
      {"ms0:/PSP/GAME", "\\PSP\\GAME\\A.BIN", "stick"},
  };
  RunOnThread([&] {
    for (const Case& c : cases) {
      // Set for each case, since the previous one may have left another folder.
      pf::io::SetProgramFolder(c.folder ? c.folder : "disc0:/PSP_GAME/SYSDIR");
      SceUID fd = sceIoOpen(c.path, PSP_O_RDONLY, 0);
      ASSERT_GE(fd, 0) << c.path;
      char buf[16] = {};
      // The longest content is five bytes, so the zeroed buffer also ends the string compared
      // below.
      EXPECT_EQ(sceIoRead(fd, buf, sizeof buf), int(c.want.size())) << c.path;
      EXPECT_EQ(std::string(buf), c.want) << c.path;
      sceIoClose(fd);
    }
  });
  // The folder is process-wide state, and the last cases left it on the stick.
  pf::io::SetProgramFolder("disc0:/PSP_GAME/SYSDIR");
}

TEST(Io, TtyZeroIsTheDebugConsole) {
  Roots roots;
  RunOnThread([] {
    SceUID fd = sceIoOpen("tty0:", PSP_O_WRONLY, 0);
    ASSERT_GE(fd, 0);
    // The service writes to the host's stderr stream, which is what this captures.
    testing::internal::CaptureStderr();
    EXPECT_EQ(sceIoWrite(fd, "debug line\n", 11), 11);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug line\n");
    EXPECT_EQ(sceIoClose(fd), 0);
    fd = sceIoOpen("tty0:", PSP_O_RDONLY, 0);
    char c;
    // Reading the debug console reports the end at once and does not wait for input.
    EXPECT_EQ(sceIoRead(fd, &c, 1), 0);
    EXPECT_EQ(sceIoClose(fd), 0);
  });
}

TEST(Io, AFoldersAttributeIsTheFolderBitAlone) {
  Roots roots;
  roots.Put("disc/DIR/F.BIN", "x");
  roots.Put("ms/DIR/F.BIN", "x");
  RunOnThread([] {
    for (const char* dir : {"disc0:/DIR", "ms0:/DIR"}) {
      // Zeroed, so a field left unset could not pass by chance.
      SceIoStat st{};
      ASSERT_EQ(sceIoGetstat(dir, &st), 0) << dir;
      EXPECT_EQ(st.st_attr, unsigned(FIO_SO_IFDIR)) << dir;
      EXPECT_EQ(st.st_mode & FIO_S_IFMT, unsigned(FIO_S_IFDIR)) << dir;
    }
  });
}

// A call that reaches its device blocks the caller a while: a ready thread
// of the caller's priority runs during it. A call refused before it reaches
// the device does not block.
TEST(Io, CallsThatReachTheDeviceLetEqualThreadsRun) {
  struct Case {
    const char* what;
    int (*call)(SceUID fd);
    // Whether the peer thread is expected to run before the call returns.
    bool blocks;
  };
  const Case cases[] = {
      {"open", [](SceUID) { return sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0); }, true},
      {"open of a missing file", [](SceUID) { return sceIoOpen("disc0:/NONE.BIN", PSP_O_RDONLY, 0); }, true},
      {"get status", [](SceUID) {
         SceIoStat st;
         return sceIoGetstat("disc0:/F.BIN", &st);
       }, true},
      {"read", [](SceUID fd) {
         char b[4];
         return sceIoRead(fd, b, 4);
       }, true},
      {"write", [](SceUID) {
         SceUID w = sceIoOpen("ms0:/W.BIN", PSP_O_WRONLY | PSP_O_CREAT, 0777);
         sceKernelDelayThread(10);  // the open's block is not the one looked at
         return sceIoWrite(w, "abc", 3);
       }, true},
      {"remove", [](SceUID) { return sceIoRemove("ms0:/R.BIN"); }, true},
      {"remove folder", [](SceUID) { return sceIoRmdir("ms0:/D"); }, true},
      {"read of a bad descriptor", [](SceUID) {
         char b[4];
         // 60 is within the table, but this test never opens that many files.
         return sceIoRead(60, b, 4);
       }, false},
      {"open on no device", [](SceUID) { return sceIoOpen("nodev0:/F.BIN", PSP_O_RDONLY, 0); }, false},
  };
  for (const Case& c : cases) {
    // Made anew for each case, because the remove cases delete what they work on.
    Roots roots;
    roots.Put("disc/F.BIN", "data");
    roots.Put("ms/R.BIN", "r");
    std::filesystem::create_directories(roots.stick() + "/D");
    // The callbacks below have no captures, so they reach the log and the current case through
    // statics.
    static std::vector<std::string> log;
    static const Case* cur;
    cur = &c;
    log.clear();
    RunOnThread([] {
      SceUID fd = sceIoOpen("disc0:/F.BIN", PSP_O_RDONLY, 0);
      // Gives the setup open's own time a chance to pass before the peer exists, so that only the
      // call under test can let it run.
      sceKernelDelayThread(10);
      // The peer has the caller's priority, so it does not interrupt the caller and gets its turn
      // only when the caller blocks.
      svctest::Spawn("peer", 32, [] { log.push_back("peer"); });
      cur->call(fd);
      log.push_back("caller");
    });
    const std::vector<std::string> blocked{"peer", "caller"};
    // A call that does not block lets the caller log first, so the two entries come out the other
    // way round.
    EXPECT_EQ(log == blocked, c.blocks) << c.what;
  }
}

}  // namespace
