#pragma once
// The console of a program (made by its frame and handed to its dialogues): clear the screen, move the cursor, clear to the end of
// a line, colours with the blink bit, write text, read a line with echo, read one key.
// Text is code page 860 throughout.

#include <memory>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/virtual_screen.h"

namespace korvato {

// DOS colours.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kWhite = 15,
  kBlink = 128,
  kBlinkingWhite = kWhite + kBlink,  // 143
};

class Console {
 public:
  explicit Console(std::unique_ptr<ConsoleBackend> backend);
  ~Console();

  void ClearScreen() { screen_.Clear(); }
  void MoveCursor(int column, int row) { screen_.MoveCursor(column, row); }
  void ClearToEndOfLine() { screen_.ClearToEndOfLine(); }
  void SetTextColor(int colour) { screen_.SetTextColor(colour); }
  void SetBackground(int colour) { screen_.SetBackground(colour); }
  // The whole attribute byte at once (to put back one saved from Screen().Attribute()).
  void SetAttribute(std::uint8_t attribute) { screen_.SetAttribute(attribute); }
  void Write(std::string_view text) { screen_.Write(text); }
  void WriteLine(std::string_view text = {}) {
    screen_.Write(text);
    screen_.NewLine();
  }
  // Text at (column, row).
  void WriteAt(int column, int row, std::string_view text) {
    screen_.MoveCursor(column, row);
    screen_.Write(text);
  }
  // One character at the cursor without wrapping or scrolling (the cursor stays in the row).
  void PutAtCursor(unsigned char character) { screen_.PutAtCursor(character); }

  // A line typed with echo from the cursor, ended by Enter (the cursor then goes to
  // column 1 of the next row). Typing inserts at the cursor; Backspace takes back the
  // character before it, and in the terminal ←, →, Home, End and Delete edit the line; ESC
  // is ignored, a tab is taken as a blank; the line may fill the row to column 80. A line
  // asked again at the place of the last one, whose echo is still on the screen, starts on
  // a blanked field. The end of the input raises report 100.
  std::string ReadLine();
  // The same for a field of a form: in the terminal, ↑ or Shift-Tab (kBack), PgUp (kPageUp)
  // and PgDn (kPageDown) also end the line, the text typed then being dropped; and the
  // line starts with initial, shown and to be edited in place (headless it starts empty,
  // so that a typed line is the whole answer).
  enum class LineEnd { kEnter, kBack, kPageUp, kPageDown };
  struct LineOrMove {
    std::string text;
    LineEnd end = LineEnd::kEnter;
  };
  LineOrMove ReadLineOrMove(std::string_view initial = {});
  // One key without echo; keys that give no character read as ESC. The end of the input
  // raises report 100.
  int ReadKey();
  // One key without echo for the editor: a code page 860 byte, or one of the cursor,
  // editing and function keys of console/backend.h with its Shift and Ctrl bits. The end
  // of the input raises report 100.
  int ReadEditingKey();
  // One key without echo, read while the terminal still shows what the last child program
  // left on it (such as its run-time report), with text (lines separated by LF) below it;
  // the screen is drawn again at the next wait. Headless it is ReadKey (the snapshot
  // shows the screen as the program holds it).
  int ReadKeyAfterChild(std::string_view text);

  // The key read last goes to the next read as if typed again (a key that answered no
  // question of its own, to be the first character of the next answer).
  void KeepKeyForNextRead(int key);

  // Shows the screen as it stands now (before a child program takes the terminal); no
  // snapshot is written.
  void Show() { backend_->Present(screen_); }

  const VirtualScreen& Screen() const { return screen_; }
  // Puts back a screen kept from Screen() (what was there before a full-screen dialogue).
  void RestoreScreen(const VirtualScreen& screen) { screen_ = screen; }
  ConsoleBackend& Backend() { return *backend_; }

  // The last snapshot and the terminal given back; called once when the program ends.
  void Finish();

 private:
  enum class Wait { kKey, kLine, kExit };
  void WriteSnapshot(Wait wait);
  void BeforeWait(Wait wait);
  int NextKeyOrFail();
  void BlankEarlierAnswerHere();
  void ShowLine(int startColumn, int row, const std::string& line, std::size_t from, std::size_t shownBefore);
  LineOrMove ReadLineEndedBy(bool moves, std::string_view initial);

  // The last line read: where it started and what it echoed (the screen watches its cells
  // from then on).
  struct EchoedLine {
    int column = 0;
    int row = 0;
    std::string text;
  };

  VirtualScreen screen_;
  std::unique_ptr<ConsoleBackend> backend_;
  std::string snapshotPath_;
  EchoedLine lastLine_;
  int keptKey_ = -1;  // KeepKeyForNextRead; none when negative
  bool finished_ = false;
};

// How the calculation programs open their screen: cleared, a blue background, cleared
// again, white text (so the blanks of the first clearing keep the grey of attribute 07's
// foreground: 0x17, and what is written is 0x1F).
void StartWhiteOnBlueScreen(Console& screen);
// How WRESSEC and WADIANT leave it: cleared, a black background, cleared again.
void LeaveToBlackScreen(Console& screen);

}  // namespace korvato
