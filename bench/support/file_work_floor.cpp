// The least a run must cost the system for its files, set beside the programs' runs:
//
//   korvato_file_work_floor [read:NAME]... [replace:NAME:BYTES]...
//
// in the working directory, reads each NAME whole, then for each replace writes BYTES
// bytes to a new file beside NAME and renames it over NAME, as the programs replace their
// results. Nothing else: no parsing, no formatting, no screen. Linked statically with the
// C library alone; exits 0, or 1 when a file cannot be read or written.
#include <fcntl.h>
#include <sys/uio.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

// Four pages to read into, one to write from: the floor touches no more memory than it
// must.
char readBlock[16384];
char page[4096];

bool ReadWhole(const char* name) {
  const int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t got = 0;
  while ((got = read(fd, readBlock, sizeof readBlock)) > 0) {
  }
  close(fd);
  return got == 0;
}

bool Replace(const char* name, long bytes) {
  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, ".%s.%d.tmp", name, static_cast<int>(getpid())) >= static_cast<int>(sizeof temporary))
    return false;
  const int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  // The bytes in one call, as a program that built them in memory would hand them over.
  memset(page, 'x', sizeof page);
  constexpr int kPieces = 1024;
  static iovec pieces[kPieces];
  for (long left = bytes; left > 0;) {
    int count = 0;
    long chunk = 0;
    for (; count < kPieces && chunk < left; ++count) {
      const long piece = left - chunk < static_cast<long>(sizeof page) ? left - chunk : static_cast<long>(sizeof page);
      pieces[count] = {page, static_cast<size_t>(piece)};
      chunk += piece;
    }
    if (writev(fd, pieces, count) != chunk) {
      close(fd);
      unlink(temporary);
      return false;
    }
    left -= chunk;
  }
  return close(fd) == 0 && rename(temporary, name) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    char* word = argv[i];
    if (strncmp(word, "read:", 5) == 0) {
      if (!ReadWhole(word + 5)) return 1;
    } else if (strncmp(word, "replace:", 8) == 0) {
      char* name = word + 8;
      char* colon = strrchr(name, ':');
      if (!colon) return 1;
      *colon = '\0';
      if (!Replace(name, atol(colon + 1))) return 1;
    } else {
      return 1;
    }
  }
  return 0;
}
