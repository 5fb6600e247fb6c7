// Console paths to host paths.
//
// `disc0:`, `umd0:` and `host0:` name the disc root, `ms0:` and `fatms0:` the
// memory-stick root, `tty0:` the debug console. A path without a device is
// taken from the program's folder (one that starts with a separator, from
// its device's root). Separators may be `/` or `\`; names are matched without
// regard to case, as the console's disc and stick file systems do. A path
// that would leave its root is refused with the console's "no such file".
#pragma once

#include <string>

namespace pf::io {

void SetDiscRoot(const std::string& dir);
void SetMemstickRoot(const std::string& dir);
const std::string& DiscRoot();
const std::string& MemstickRoot();

// The folder the running program was loaded from, as a console path
// (default: the disc's boot program folder, disc0:/PSP_GAME/SYSDIR).
void SetProgramFolder(const std::string& console_path);

enum class Device { None, Disc, Memstick, Tty };

// Splits a console path into its device and the normalised components below
// the root ("A/B/C", no leading separator). Returns 0 or a console error.
int SplitPath(const char* path, Device& dev, std::string& rel);

// The host path of a console path. Existing components are found without
// regard to case; the rest keep the caller's spelling (for files to create).
// Returns 0 or a console error (no such device, no such file).
int ResolvePath(const char* path, std::string& host);

}  // namespace pf::io
