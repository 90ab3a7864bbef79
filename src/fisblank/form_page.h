#pragma once
// One page of the printed form by its global number, built alone: the
// page's part lays out only that sheet, whatever the part's length.

#include <optional>

#include "report/form/sheets.h"

namespace fisblank {

// The page with the global number n, or nullopt after telling on stderr
// which pages the declaration has.
std::optional<form::Page> FindPage(const form::FormContext& ctx, int n);

}  // namespace fisblank
