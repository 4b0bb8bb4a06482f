#pragma once
// DOS paths on the host. Drive X: is the folder <KORVATO_ROOT>/X (KORVATO_DRIVE_X moves
// one drive elsewhere); names are found whatever their case, as on DOS.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvato {

// The host folder that holds the drives: KORVATO_ROOT, else $HOME/.korvato.
std::string KorvatoRoot();
// The host folder of drive letter (either case).
std::string DriveFolder(char letter);

// Where the process's working directory lies in DOS terms, when it lies inside a drive
// folder: the drive letter (upper case) and the directory from the drive's root, with
// backslashes and a leading backslash ("\KORVATO\DATA"; "\" for the root).
struct DosDirectory {
  char drive;
  std::string directory;
};
std::optional<DosDirectory> CurrentDosDirectory();
// The drive that root-relative paths use: the current one, else C.
char CurrentDrive();

// The host path (UTF-8) of a DOS path typed in code page 860: with `\` or `/`, with or
// without a drive, root-relative or relative to the current directory. Every existing
// component is found whatever its case; a component that does not exist keeps the case
// it was typed in. "." and ".." are understood; ".." stops at a drive's root. "C:FOO" is
// FOO in the current directory when C: is current, else in the root of C:.
std::string ToHostPath(std::string_view dosPath);

// The same walk, with what it learned of the file at its end, so that the caller need not
// ask the system again: found (what lstat said of it, a link not followed) when the last
// name was there as written, missing when neither it nor a name of another case was
// there, unknown otherwise (found in another case, ".", "..", a folder not searched).
struct HostLookup {
  enum class Known { kUnknown, kFound, kMissing };
  std::string path;
  Known known = Known::kUnknown;
  struct stat status {};  // when found
};
HostLookup LookUpHostPath(std::string_view dosPath);

// True when the name is not empty and names a file that can be opened for reading.
bool FileExists(std::string_view dosPath);

// True when two names (code page 860) are the same name as DOS compares names: character
// for character whatever the case of the letters, accented ones included ("CAMINHÃO.RES"
// and "caminhão.res"). The names are compared as written; nothing is looked up.
bool SameDosName(std::string_view cp860, std::string_view otherCp860);

}  // namespace korvato
