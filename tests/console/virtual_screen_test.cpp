#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/virtual_screen.h"

using korvato::VirtualScreen;

namespace {
// Row text without the blanks at its end.
std::string Trimmed(const VirtualScreen& screen, int row) {
  std::string text = screen.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
}  // namespace

TEST(VirtualScreen, ControlCharactersMoveTheCursorAndTheRestIsWrittenInTheAttribute) {
  VirtualScreen screen;
  screen.SetAttribute(0x1F);
  screen.MoveCursor(5, 3);
  // BEL is silent, BS steps back over the X, CR goes to column 1, LF to the next row;
  // any other byte (a tab, code page 860 letters, Ctrl-Z) is a character of the screen.
  screen.Write("AB\aX\bC\tD\x87\x1A\r1\n2");
  EXPECT_EQ(Trimmed(screen, 3), "1   ABC\tD\x87\x1A");
  EXPECT_EQ(Trimmed(screen, 4), " 2");  // LF keeps the column
  EXPECT_EQ(screen.CursorColumn(), 3);
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.At(5, 3).attribute, 0x1F);
  EXPECT_EQ(screen.At(13, 3).attribute, 0x07);  // not written: as it was
  EXPECT_EQ(screen.At(1, 1).character, ' ');
}

TEST(VirtualScreen, TextWrapsAtColumn80AndScrollsPastRow25) {
  VirtualScreen screen;
  screen.MoveCursor(75, 24);
  screen.Write("0123456789");  // columns 75 to 80 of row 24, then 4 on row 25
  EXPECT_EQ(screen.RowText(24).substr(74), "012345");
  EXPECT_EQ(Trimmed(screen, 25), "6789");
  EXPECT_EQ(screen.CursorColumn(), 5);
  // A full row at row 25 wraps past the end: the screen scrolls, the cursor stays on 25.
  screen.MoveCursor(1, 25);
  screen.SetAttribute(0x70);
  screen.Write(std::string(80, 'Z'));
  EXPECT_EQ(screen.RowText(24), std::string(80, 'Z'));
  EXPECT_EQ(screen.RowText(25), std::string(80, ' '));
  EXPECT_EQ(screen.At(1, 25).attribute, 0x70);  // the new row in the current attribute
  EXPECT_EQ(screen.RowText(23).substr(74), "012345");
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST(VirtualScreen, OneHundredThousandLinesLeaveTheLastTwentyFourAndAnEmptyRow) {
  VirtualScreen screen;
  for (int n = 1; n <= 100000; ++n) {
    screen.Write("LINHA " + std::to_string(n));
    screen.NewLine();
  }
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(Trimmed(screen, row), "LINHA " + std::to_string(99976 + row));
  EXPECT_EQ(Trimmed(screen, 25), "");
  EXPECT_EQ(screen.CursorRow(), 25);
}

TEST(VirtualScreen, AWatchTellsWhetherItsCellsWereWrittenSinceItBegan) {
  VirtualScreen screen;
  screen.MoveCursor(10, 5);
  screen.Write("500");
  screen.Watch(10, 5, 3);
  EXPECT_FALSE(screen.WatchedCellsWritten());
  screen.MoveCursor(20, 5);
  screen.Write("X");  // the same row, elsewhere
  screen.MoveCursor(1, 4);
  screen.Write("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // the row above, over the same columns
  screen.MoveCursor(1, 5);
  screen.Write("123456789");  // up to the column before
  screen.MoveCursor(13, 5);
  screen.ClearToEndOfLine();  // from the column after
  EXPECT_FALSE(screen.WatchedCellsWritten());

  // Each way of writing over one of the watched cells tells.
  const std::vector<std::pair<const char*, std::function<void(VirtualScreen&)>>> writes = {
      {"a run ending on the first", [](VirtualScreen& s) { s.MoveCursor(5, 5); s.Write("ABCDEF"); }},
      {"a run starting on the last", [](VirtualScreen& s) { s.MoveCursor(12, 5); s.Write("7"); }},
      {"one character", [](VirtualScreen& s) { s.MoveCursor(11, 5); s.PutAtCursor('7'); }},
      {"a clear to the end of the row", [](VirtualScreen& s) { s.MoveCursor(12, 5); s.ClearToEndOfLine(); }},
      {"a run wrapped from the row above", [](VirtualScreen& s) { s.MoveCursor(75, 4); s.Write("0123456789ABCDEF"); }},
      {"a scroll", [](VirtualScreen& s) { s.ScrollUp(); }},
      {"a clear", [](VirtualScreen& s) { s.Clear(); }},
  };
  for (const auto& [what, write] : writes) {
    VirtualScreen copy = screen;
    write(copy);
    EXPECT_TRUE(copy.WatchedCellsWritten()) << what;
  }
  // A new watch starts afresh.
  screen.MoveCursor(11, 5);
  screen.PutAtCursor('7');
  screen.Watch(10, 5, 3);
  EXPECT_FALSE(screen.WatchedCellsWritten());
}
