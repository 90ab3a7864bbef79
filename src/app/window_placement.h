#pragma once
// Where the main window goes when it is first shown, from what the settings
// hold and the size of the screen. Pure, so every rule can be tried with a
// table of cases.

#include <optional>

struct TStoredPlacement {
  bool KeyOpened = true;  // the settings could be read at all
  bool FullScreen = false;
  std::optional<int> Left, Top, Width, Height;
};

struct TPlacement {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Maximized = false;
};

// The smallest the window may be; the screens are laid out for it.
inline constexpr int kDefaultWidth = 800;
inline constexpr int kDefaultHeight = 571;

// Without a usable stored placement the window takes about 80 % of the
// screen's width and of its work area's height, never less than the
// smallest size above: at 800 x 571 on a large screen the lists and long
// names are cut for no reason.
int DefaultWidth(int screenWidth);
int DefaultHeight(int workAreaHeight);

// screenWidth: the width of the screen; workAreaHeight: the height of its
// work area (without panels).
TPlacement ComputePlacement(const TStoredPlacement& stored, int screenWidth, int workAreaHeight);

// A rectangle in screen pixels: a window's frame or the screen's work area.
struct TBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TBox&, const TBox&) = default;
};

// Where a window the main window opens beside itself (the fault list) goes
// when it is first shown. Without a window manager a new window lands at the
// screen's top-left corner, over the main window's sections and commands.
// Beside the owner when the work area has room to its right, or to its left;
// otherwise over the owner's lower half, centred on it, which leaves the
// section buttons and the fields' upper rows readable. Always whole on the
// work area: a window larger than it is made to fit.
TBox PlaceBesideOwner(const TBox& owner, int width, int height, const TBox& workArea);
