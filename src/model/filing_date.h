#pragma once
// The days a declaration may be filed on, as its screen takes them:
// 01.01.2001 to 01.01.2005. A new declaration is filed today held within
// them: the date picker cannot show a day outside its range and would show
// its nearest end while the document kept, printed and exported another day.
// Day numbers as the base's dates give them.

double FirstFilingDate();
double LastFilingDate();
double FilingDateWithinRange(double day);
