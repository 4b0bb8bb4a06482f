#include "console/console.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "runtime/cp860.h"
#include "runtime/run_error.h"
#include "runtime/write_all.h"

namespace korvato {

namespace {

// One snapshot of the screen in the KORVATO_SCREEN layout.
std::string Snapshot(const VirtualScreen& screen, const char* kind) {
  std::string text = std::string("=== ") + kind + " " + std::to_string(screen.CursorColumn()) + "," +
                     std::to_string(screen.CursorRow()) + "\n";
  for (int row = 1; row <= VirtualScreen::kRows; ++row) {
    for (int column = 1; column <= VirtualScreen::kColumns; ++column) {
      const unsigned char c = screen.At(column, row).character;
      AppendUtf8(text, c < 0x20 ? U' ' : Cp860ToUnicode(c));
    }
    text += '\n';
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int row = 1; row <= VirtualScreen::kRows; ++row) {
    for (int column = 1; column <= VirtualScreen::kColumns; ++column) {
      const unsigned attribute = screen.At(column, row).attribute;
      text += kHex[attribute >> 4];
      text += kHex[attribute & 0xF];
    }
    text += '\n';
  }
  return text;
}

// The key read, or report 100 when the input has ended.
int KeyOrFail(int key) {
  if (key == kEndOfInput) RaiseRunError(kReadPastEnd, "A entrada do teclado terminou antes do fim do diálogo.");
  return key;
}

// The screen file opened for one snapshot: only a plain file (a fifo opens at once, no
// reader waited for, and is refused with a device). -1 when it is not one; status says
// what it is when it could be opened.
int OpenScreenFile(const std::string& path, struct stat& status) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

Console::Console(std::unique_ptr<ConsoleBackend> backend) : backend_(std::move(backend)) {
  if (const char* path = std::getenv("KORVATO_SCREEN"); path && *path) {
    snapshotPath_ = path;
    // A name that is not a plain file is refused at the start, in words.
    struct stat status {};
    if (::stat(path, &status) == 0 && !S_ISREG(status.st_mode))
      throw RunError(kAccessDenied, "KORVATO_SCREEN",
                     "KORVATO_SCREEN (" + snapshotPath_ + ") não é um ficheiro (" +
                         (S_ISFIFO(status.st_mode) ? "é um pipe" : S_ISDIR(status.st_mode) ? "é um directório" : "é um dispositivo") +
                         "): indique um ficheiro normal, que recebe os ecrãs.");
  }
}

Console::~Console() {
  if (backend_) backend_->Restore();
}

void Console::WriteSnapshot(Wait wait) {
  if (!snapshotPath_.empty()) {
    const char* kind = wait == Wait::kKey ? "key" : wait == Wait::kLine ? "line" : "exit";
    const std::string text = Snapshot(screen_, kind);
    struct stat status {};
    if (const int fd = OpenScreenFile(snapshotPath_, status); fd >= 0) {
      WriteAll(fd, text);
      ::close(fd);
    }
  }
}

void Console::BeforeWait(Wait wait) {
  WriteSnapshot(wait);
  backend_->Present(screen_);
}

int Console::NextKeyOrFail() {
  if (keptKey_ >= 0) return std::exchange(keptKey_, -1);
  return KeyOrFail(backend_->ReadKey());
}

void Console::KeepKeyForNextRead(int key) { keptKey_ = key; }

// A re-asked answer must not show the rest of a longer earlier one ("500", then "3", must
// not read "300"): when the cursor stands where the last line started and its echo is still
// there, not written over since, that echo is blanked before the new line is read.
void Console::BlankEarlierAnswerHere() {
  const EchoedLine& last = lastLine_;
  if (last.text.find_first_not_of(' ') == std::string::npos) return;
  const int column = screen_.CursorColumn();
  const int row = screen_.CursorRow();
  if (column != last.column || row != last.row || screen_.WatchedCellsWritten()) return;
  for (std::size_t i = 0; i < last.text.size(); ++i) {
    screen_.MoveCursor(column + static_cast<int>(i), row);
    screen_.PutAtCursor(' ');
  }
  screen_.MoveCursor(column, row);
}

// Writes the line from its character at from onwards, and blanks the cells that a longer
// line showed before.
void Console::ShowLine(int startColumn, int row, const std::string& line, std::size_t from, std::size_t shownBefore) {
  for (std::size_t i = from; i < std::max(line.size(), shownBefore); ++i) {
    screen_.MoveCursor(startColumn + static_cast<int>(i), row);
    screen_.PutAtCursor(i < line.size() ? static_cast<unsigned char>(line[i]) : ' ');
  }
}

std::string Console::ReadLine() { return ReadLineEndedBy(false, {}).text; }

Console::LineOrMove Console::ReadLineOrMove(std::string_view initial) { return ReadLineEndedBy(true, initial); }

Console::LineOrMove Console::ReadLineEndedBy(bool moves, std::string_view initial) {
  BlankEarlierAnswerHere();
  const int startColumn = screen_.CursorColumn();
  const int row = screen_.CursorRow();
  const std::size_t room = static_cast<std::size_t>(VirtualScreen::kColumns - startColumn + 1);
  std::string line;
  if (moves && backend_->IsTerminal()) {
    line = std::string(initial.substr(0, std::min(initial.size(), room)));
    ShowLine(startColumn, row, line, 0, 0);
    screen_.MoveCursor(std::min(startColumn + static_cast<int>(line.size()), VirtualScreen::kColumns), row);
  }
  BeforeWait(Wait::kLine);
  std::size_t cursor = line.size();  // where the next character goes
  for (bool first = true;; first = false) {
    if (!first) backend_->Present(screen_);  // the echo so far, before the next key
    const int key = NextKeyOrFail();
    if (key == kKeyEnter) break;
    if (moves && (key == kKeyUp || key == kKeyBackTab || key == kKeyPageUp || key == kKeyPageDown)) {
      // What was typed is wiped from the field; the cursor goes to the next row as after Enter.
      ShowLine(startColumn, row, std::string(), 0, line.size());
      lastLine_ = {startColumn, row, std::string()};
      screen_.NewLine();
      return {std::string(), key == kKeyPageUp ? LineEnd::kPageUp : key == kKeyPageDown ? LineEnd::kPageDown : LineEnd::kBack};
    }
    const std::size_t shown = line.size();
    std::size_t changedFrom = std::string::npos;
    switch (key) {
      case kKeyBackspace:
      case 127:
        if (cursor == 0) continue;
        line.erase(--cursor, 1);
        changedFrom = cursor;
        break;
      case kKeyDelete:
        if (cursor == line.size()) continue;
        line.erase(cursor, 1);
        changedFrom = cursor;
        break;
      case kKeyLeft:
        if (cursor > 0) --cursor;
        break;
      case kKeyRight:
        if (cursor < line.size()) ++cursor;
        break;
      case kKeyHome:
        cursor = 0;
        break;
      case kKeyEnd:
        cursor = line.size();
        break;
      default: {
        const int character = key == '\t' ? ' ' : key;  // a tab separates answers as a blank does
        // ESC and other control keys do nothing; nothing is typed past column 80.
        if (character < 0x20 || character > 0xFF || line.size() >= room) continue;
        line.insert(cursor, 1, static_cast<char>(character));
        changedFrom = cursor++;
      }
    }
    if (changedFrom != std::string::npos) ShowLine(startColumn, row, line, changedFrom, shown);
    // The cursor stays on the last column once the line fills the row.
    screen_.MoveCursor(std::min(startColumn + static_cast<int>(cursor), VirtualScreen::kColumns), row);
  }
  lastLine_ = {startColumn, row, line};
  screen_.Watch(startColumn, row, static_cast<int>(line.size()));
  screen_.NewLine();
  return {line, LineEnd::kEnter};
}

int Console::ReadKey() {
  BeforeWait(Wait::kKey);
  const int key = NextKeyOrFail();
  return key > 0xFF ? kKeyEscape : key;  // the editing keys give no character
}

int Console::ReadEditingKey() {
  BeforeWait(Wait::kKey);
  return NextKeyOrFail();
}

int Console::ReadKeyAfterChild(std::string_view text) {
  WriteSnapshot(Wait::kKey);
  return KeyOrFail(backend_->ReadKeyAfterChild(screen_, text));
}

void Console::Finish() {
  if (finished_) return;
  finished_ = true;
  BeforeWait(Wait::kExit);
  backend_->Restore();
}

void StartWhiteOnBlueScreen(Console& screen) {
  screen.ClearScreen();
  screen.SetBackground(kBlue);
  screen.ClearScreen();
  screen.SetTextColor(kWhite);
}

void LeaveToBlackScreen(Console& screen) {
  screen.ClearScreen();
  screen.SetBackground(kBlack);
  screen.ClearScreen();
}

}  // namespace korvato
