#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/backend.h"
#include "runtime/cp860.h"

namespace korvato {

namespace {

class HeadlessBackend : public ConsoleBackend {
 public:
  explicit HeadlessBackend(int fd) : fd_(fd) {}

  int ReadKey() override {
    for (;;) {
      const int byte = NextByte();
      if (byte < 0) return kEndOfInput;
      if (byte == '\r') continue;
      if (byte == '\n') return kKeyEnter;
      if (byte < 0x80) return byte;
      // A UTF-8 character: read exactly its continuation bytes, nothing more. A byte that
      // does not continue it is kept for the next key.
      const int length = (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 1;
      std::string sequence(1, static_cast<char>(byte));
      for (int i = 1; i < length; ++i) {
        const int next = ReadByte();
        if (next < 0) return '?';
        if ((next & 0xC0) != 0x80) {
          pending_ = next;
          return '?';
        }
        sequence += static_cast<char>(next);
      }
      std::size_t pos = 0;
      const int cp860 = UnicodeToCp860(DecodeUtf8(sequence, pos));
      return cp860 < 0 ? '?' : cp860;
    }
  }

  void Present(const VirtualScreen&) override {}

 private:
  int NextByte() {
    const int byte = pending_;
    pending_ = -1;
    return byte >= 0 ? byte : ReadByte();
  }

  int ReadByte() {
    unsigned char byte = 0;
    for (;;) {
      const ssize_t got = ::read(fd_, &byte, 1);
      if (got == 1) return byte;
      if (got < 0 && errno == EINTR) continue;
      return -1;
    }
  }

  int fd_;
  int pending_ = -1;
};

}  // namespace

std::unique_ptr<ConsoleBackend> MakeHeadlessBackend(int inputFd) { return std::make_unique<HeadlessBackend>(inputFd); }

}  // namespace korvato
