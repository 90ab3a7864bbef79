#pragma once
// The summary as plain text, one "<key> <value>" per line, for the command
// line front end and for comparing whole calculations: the page count, the
// sheet counts and offsets, then every summary line in the order of the form.
// Keys use the Cyrillic sheet letters; the text is UTF-8; money has exactly
// four decimals with ".".

#include <string>

#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

std::string SummaryText(const kTDanLog& log, const kTSvodSum& sum);
