#pragma once
// The sample of how the cells are filled, printed at the foot of Sheet 01:
// letters, digits and punctuation in cells and an amount in a money line.
// It is drawn from items like any sheet, on its own 180.1 x 30.7 mm canvas
// that the painter stretches over the picture's place.

#include "report/form/page.h"

namespace form {

inline constexpr double kSampleWidth = 180.1;
inline constexpr double kSampleHeight = 30.7;

// Items in millimetres of the sample's own canvas.
const Page& SamplePicture();

}  // namespace form
