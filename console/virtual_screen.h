#pragma once
// The 80×25 text screen of the DOS programs: a character and an attribute byte a cell
// (blink × 128 + background × 16 + foreground), a cursor, and scrolling past row 25.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvato {

struct ScreenCell {
  unsigned char character = ' ';
  std::uint8_t attribute = 0x07;
};

class VirtualScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  // Blanks in attribute 07, the cursor at (1, 1).
  VirtualScreen();

  // Blanks in the current attribute; the cursor goes to (1, 1).
  void Clear();
  // Columns 1 to 80, rows 1 to 25; a position off the screen is ignored, as on DOS.
  void MoveCursor(int column, int row);
  // Blanks from the cursor to column 80 in the current attribute; the cursor stays.
  void ClearToEndOfLine();
  // Code page 860 text at the cursor: CR goes to column 1, LF to the next row, BS one
  // column back, BEL is silent; writing past column 80 wraps, past row 25 scrolls.
  void Write(std::string_view text);
  // CR LF.
  void NewLine();

  // Foreground 0 to 15 with the blink bit 128, as DOS sets the text colour.
  void SetTextColor(int colour);
  // Background 0 to 7.
  void SetBackground(int colour);
  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  std::uint8_t Attribute() const { return attribute_; }

  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  ScreenCell At(int column, int row) const {
    const std::size_t slot = Slot(row);
    const auto c = static_cast<std::size_t>(column - 1);
    return {characters_[slot][c], attributes_[slot][c]};
  }
  // The 80 code page 860 bytes of a row.
  std::string RowText(int row) const;

  // Puts one character at the cursor without moving past column 80 (line-input echo).
  void PutAtCursor(unsigned char character);
  // Scrolls one row up, the new last row blank in the current attribute.
  void ScrollUp();

  // A watch over length cells of a row from column (the console's last echoed answer):
  // tells whether any of them was written since the watch began. A clear or a scroll
  // changes every cell; a new watch ends the one before.
  void Watch(int column, int row, int length);
  bool WatchedCellsWritten() const { return watch_.written; }

 private:
  void LineFeed();
  void Set(int column, int row, ScreenCell cell);
  // Marks the watch when cells first to last (columns) of row are among the watched.
  void Written(int row, int first, int last) {
    if (row == watch_.row && first <= watch_.last && last >= watch_.first) watch_.written = true;
  }
  void BlankSlot(std::size_t slot);
  // The rows are kept in a ring, so that scrolling moves no cells: row 1 is the slot top_.
  std::size_t Slot(int row) const {
    const int slot = top_ + row - 1;  // below 2·kRows: top_ and row - 1 are below kRows
    return static_cast<std::size_t>(slot < kRows ? slot : slot - kRows);
  }

  // The characters and the attributes of the cells apart, so that a run of text is copied
  // as it comes and its attribute set in one stroke.
  std::array<std::array<unsigned char, kColumns>, kRows> characters_;
  std::array<std::array<std::uint8_t, kColumns>, kRows> attributes_;
  struct WatchedCells {
    int row = 0;  // none
    int first = 1;
    int last = 0;
    bool written = false;
  };
  WatchedCells watch_;
  int top_ = 0;
  int column_ = 1;
  int row_ = 1;
  std::uint8_t attribute_ = 0x07;
};

}  // namespace korvato
