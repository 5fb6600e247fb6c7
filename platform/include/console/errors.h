// Error codes the console's services return (negative as 32-bit signed values).
#pragma once

#include <cstdint>

namespace sce_err {

// Keeps the bit pattern and lets the top bit become the sign, so 0x80020001 turns into -2147352575
// and a plain `< 0` test catches it. The explicit cast is needed because the literals are larger
// than INT32_MAX. Being constexpr, it lets the constants serve as case labels.
constexpr int32_t E(uint32_t v) { return static_cast<int32_t>(v); }

// Generic
inline constexpr int32_t kNotSupported = E(0x80000004);
// Not interchangeable with kErrnoDeviceBusy or kAsyncBusy: the three values differ, so a caller
// must compare with the one its service returns.
inline constexpr int32_t kBusy = E(0x80000021);
inline constexpr int32_t kOutOfMemory = E(0x80000022);
inline constexpr int32_t kInvalidId = E(0x80000100);
inline constexpr int32_t kInvalidPointer = E(0x80000103);
inline constexpr int32_t kInvalidSize = E(0x80000104);
inline constexpr int32_t kInvalidMode = E(0x80000107);
inline constexpr int32_t kInvalidFormat = E(0x80000108);
inline constexpr int32_t kInvalidValue = E(0x800001FE);
// kErrnoInvalid, kIllegalArgument and kKernelInvalidArgument are separate codes with similar
// names. Swapping one for another compiles, yet changes the value that a module sees and may test
// for.
inline constexpr int32_t kInvalidArgument = E(0x800001FF);

// File system (errno facility)
inline constexpr int32_t kErrnoNotFound = E(0x80010002);        // no such file
// The low 16 bits carry the errno number: 0x80010005 is the facility base 0x80010000 plus 5, EIO.
inline constexpr int32_t kErrnoIo = E(0x80010005);
inline constexpr int32_t kErrnoBadFd = E(0x80010009);
inline constexpr int32_t kErrnoNoMemory = E(0x8001000C);
inline constexpr int32_t kErrnoAccess = E(0x8001000D);
inline constexpr int32_t kErrnoDeviceBusy = E(0x80010010);
inline constexpr int32_t kErrnoExists = E(0x80010011);
inline constexpr int32_t kErrnoNotDir = E(0x80010014);
inline constexpr int32_t kErrnoIsDir = E(0x80010015);
inline constexpr int32_t kErrnoInvalid = E(0x80010016);
inline constexpr int32_t kErrnoTooManyFiles = E(0x80010018);
inline constexpr int32_t kErrnoNoSpace = E(0x8001001C);
inline constexpr int32_t kErrnoReadOnly = E(0x8001001E);
// From here the numbers part from those of Linux: 0x5A is 90, while ENOTEMPTY on Linux is 39. A
// host errno therefore has to be mapped by name, not added to 0x80010000.
inline constexpr int32_t kErrnoNotEmpty = E(0x8001005A);
inline constexpr int32_t kErrnoNameTooLong = E(0x8001005B);
inline constexpr int32_t kErrnoNoMedium = E(0x80010087);

// Kernel
inline constexpr int32_t kKernelError = E(0x80020001);
inline constexpr int32_t kIllegalContext = E(0x80020064);  // not callable from an interrupt
inline constexpr int32_t kUnknownModule = E(0x8002012E);
inline constexpr int32_t kUnknownModuleFile = E(0x8002012F);
inline constexpr int32_t kModuleAlreadyStarted = E(0x80020133);
inline constexpr int32_t kModuleNotStarted = E(0x80020134);
inline constexpr int32_t kModuleAlreadyStopped = E(0x80020135);
inline constexpr int32_t kModuleNotStopped = E(0x80020137);
inline constexpr int32_t kNoMemory = E(0x80020190);
inline constexpr int32_t kIllegalAttr = E(0x80020191);
inline constexpr int32_t kIllegalEntry = E(0x80020192);
inline constexpr int32_t kIllegalPriority = E(0x80020193);
inline constexpr int32_t kIllegalStackSize = E(0x80020194);
inline constexpr int32_t kIllegalMode = E(0x80020195);
inline constexpr int32_t kIllegalThread = E(0x80020197);
inline constexpr int32_t kUnknownThread = E(0x80020198);
inline constexpr int32_t kUnknownSema = E(0x80020199);
inline constexpr int32_t kUnknownEventFlag = E(0x8002019A);
inline constexpr int32_t kUnknownCallback = E(0x800201A1);
inline constexpr int32_t kThreadDormant = E(0x800201A2);
inline constexpr int32_t kThreadSuspended = E(0x800201A3);
inline constexpr int32_t kThreadNotDormant = E(0x800201A4);
inline constexpr int32_t kThreadNotSuspended = E(0x800201A5);
inline constexpr int32_t kThreadNotWaiting = E(0x800201A6);
inline constexpr int32_t kCannotWait = E(0x800201A7);
// A wait can end without its condition being met, as with this code, kWaitCancelled, kReleaseWait
// or kWaitDelete. The caller must check the result before it acts as though it had taken the
// semaphore or seen the bits.
inline constexpr int32_t kWaitTimeout = E(0x800201A8);
inline constexpr int32_t kWaitCancelled = E(0x800201A9);
inline constexpr int32_t kReleaseWait = E(0x800201AA);
inline constexpr int32_t kThreadTerminated = E(0x800201AC);
inline constexpr int32_t kSemaZero = E(0x800201AD);
inline constexpr int32_t kSemaOverflow = E(0x800201AE);
inline constexpr int32_t kEventFlagPollFailed = E(0x800201AF);
inline constexpr int32_t kEventFlagNoMulti = E(0x800201B0);
inline constexpr int32_t kEventFlagIllegalPattern = E(0x800201B1);
inline constexpr int32_t kWaitDelete = E(0x800201B5);
inline constexpr int32_t kIllegalMemBlock = E(0x800201B6);
inline constexpr int32_t kIllegalMemSize = E(0x800201B7);
inline constexpr int32_t kIllegalCount = E(0x800201BD);
inline constexpr int32_t kIllegalPartition = E(0x800200D6);
inline constexpr int32_t kFailedAllocMemBlock = E(0x800200D9);
inline constexpr int32_t kIllegalArgument = E(0x800200D2);
inline constexpr int32_t kIllegalAddress = E(0x800200D3);
inline constexpr int32_t kTooManyOpenFiles = E(0x80020320);
inline constexpr int32_t kNoSuchDevice = E(0x80020321);
// Differs from kErrnoBadFd (0x80010009): both facilities have a code for a bad descriptor.
inline constexpr int32_t kBadFileDescriptor = E(0x80020323);
inline constexpr int32_t kKernelInvalidArgument = E(0x80020324);
inline constexpr int32_t kUnsupportedOperation = E(0x80020325);
inline constexpr int32_t kAsyncBusy = E(0x80020329);
inline constexpr int32_t kNoAsyncOp = E(0x8002032A);
inline constexpr int32_t kFilenameTooLong = E(0x8002032D);

}  // namespace sce_err
