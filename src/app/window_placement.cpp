#include "app/window_placement.h"

#include <algorithm>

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
  if (p.Left + p.Width == 0) {
    p.Width = kDefaultWidth;
    p.Left = (screenWidth - kDefaultWidth) / 2;
  }
  if (p.Top + p.Height == 0) {
    p.Height = kDefaultHeight;
    p.Top = (workAreaHeight - kDefaultHeight) / 2;
  }
  p.Left = std::max(p.Left, 0);
  p.Top = std::max(p.Top, 0);
  if (screenWidth - p.Left < p.Width) {
    p.Width = kDefaultWidth;
    p.Left = std::max(screenWidth - kDefaultWidth, 0);
  }
  if (workAreaHeight - p.Top < p.Height) {
    p.Height = kDefaultHeight;
    p.Top = std::max(workAreaHeight - kDefaultHeight, 0);
  }
  p.Maximized = full;
  return p;
}
