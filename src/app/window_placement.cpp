/*
 * Works out where the main window and a window it opens beside itself first appear.
 * ComputePlacement ignores stored bounds when the settings could not be read or the window was
 * maximised. For each axis whose position plus size is zero it puts a centred default. It then
 * pulls the window back onto the screen. PlaceBesideOwner tries the owner's right, then its left,
 * then its lower half, and clamps the result into the work area.
 */
#include "app/window_placement.h"

#include <algorithm>

int DefaultWidth(int screenWidth) {
  return std::max(kDefaultWidth, screenWidth * 4 / 5);
}

int DefaultHeight(int workAreaHeight) {
  return std::max(kDefaultHeight, workAreaHeight * 4 / 5);
}

TPlacement ComputePlacement(const TStoredPlacement& stored, int screenWidth, int workAreaHeight) {
  TPlacement p;
  const bool full = stored.KeyOpened && stored.FullScreen;
  // Maximised windows keep no bounds: restoring one gives the centred default.
  if (stored.KeyOpened && !full) {
    p.Left = stored.Left.value_or(0);
    p.Top = stored.Top.value_or(0);
    p.Width = stored.Width.value_or(0);
    p.Height = stored.Height.value_or(0);
  }
  const int defaultWidth = DefaultWidth(screenWidth);
  const int defaultHeight = DefaultHeight(workAreaHeight);
  // Position plus size of zero means nothing was stored for this axis. With nothing stored on a
  // 1920-wide screen, the width becomes max(800, 1536) = 1536 and the left edge (1920 - 1536) / 2
  // = 192.
  if (p.Left + p.Width == 0) {
    p.Width = defaultWidth;
    p.Left = (screenWidth - defaultWidth) / 2;
  }
  if (p.Top + p.Height == 0) {
    p.Height = defaultHeight;
    p.Top = (workAreaHeight - defaultHeight) / 2;
  }
  p.Left = std::max(p.Left, 0);
  p.Top = std::max(p.Top, 0);
  // A window running past the right edge takes the default width, flush right. For example, screen
  // 1024, left 500 and width 800 become width 819 at left 205.
  if (screenWidth - p.Left < p.Width) {
    p.Width = defaultWidth;
    p.Left = std::max(screenWidth - defaultWidth, 0);
  }
  if (workAreaHeight - p.Top < p.Height) {
    p.Height = defaultHeight;
    p.Top = std::max(workAreaHeight - defaultHeight, 0);
  }
  p.Maximized = full;
  return p;
}

TBox PlaceBesideOwner(const TBox& owner, int width, int height, const TBox& workArea) {
  TBox p;
  p.Width = std::min(width, workArea.Width);
  p.Height = std::min(height, workArea.Height);
  const int right = workArea.Left + workArea.Width;
  const int bottom = workArea.Top + workArea.Height;
  const int ownerRight = owner.Left + owner.Width;
  if (ownerRight + p.Width <= right) {
    p.Left = ownerRight;
    p.Top = owner.Top;
  } else if (owner.Left - p.Width >= workArea.Left) {
    p.Left = owner.Left - p.Width;
    p.Top = owner.Top;
  } else {
    p.Left = owner.Left + (owner.Width - p.Width) / 2;
    // Its bottom on the owner's bottom when it is low enough, and never
    // higher than the owner's middle while the work area has room below.
    p.Top = std::max(owner.Top + owner.Height - p.Height, owner.Top + owner.Height / 2);
  }
  // Width and height were already cut to the work area, so the lower bound of each clamp never
  // exceeds its upper bound.
  p.Left = std::clamp(p.Left, workArea.Left, right - p.Width);
  p.Top = std::clamp(p.Top, workArea.Top, bottom - p.Height);
  return p;
}
