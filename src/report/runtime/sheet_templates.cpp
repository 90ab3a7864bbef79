#include "report/runtime/sheet_templates.h"

#include <algorithm>
#include <cstring>

namespace {

// How many templates and pages drawn whole are kept to compare a page with:
// a declaration has a few kinds of sheet, and they come part by part.
constexpr size_t kTemplates = 12;
constexpr size_t kRecent = 4;
// A template is made only when it takes at least half of a page.
constexpr size_t kLeastShared = 16;
// Pages larger than this are not compared piece by piece (the comparison
// grows with the square of their size).
constexpr size_t kMostCompared = 4'000'000;

struct Hasher {
  uint64_t h = 0x9E3779B97F4A7C15ULL;
  void Add(uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDULL;
  }
  void Add(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(bits);
  }
  void Add(const std::string& s) {
    Add(static_cast<uint64_t>(s.size()));
    uint64_t word = 0;
    size_t n = 0;
    for (char c : s) {
      word = (word << 8) | static_cast<uint8_t>(c);
      if (++n % 8 == 0) {
        Add(word);
        word = 0;
      }
    }
    Add(word);
  }
};

bool SameBox(const form::Item& a, const form::Item& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
         a.pen == b.pen && a.penStyle == b.penStyle && a.fill == b.fill;
}

bool SameFont(const form::FontSpec& a, const form::FontSpec& b) {
  return a.role == b.role && a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

bool SameChar(const form::Item& a, const form::Item& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
         a.pen == b.pen && SameFont(a.font, b.font) && a.text == b.text;
}

// All but the anchor, which the pieces compare on their own.
bool SameWhole(const form::Item& a, const form::Item& b) {
  return SameBox(a, b) && SameFont(a.font, b.font) && a.colour == b.colour && a.text == b.text &&
         a.centreLeft == b.centreLeft && a.centreWidth == b.centreWidth && a.barTop == b.barTop &&
         a.barHeight == b.barHeight;
}

uint64_t HashWhole(const form::Item& it) {
  Hasher h;
  h.Add(static_cast<uint64_t>(it.kind) | static_cast<uint64_t>(it.penStyle) << 8 |
        static_cast<uint64_t>(it.fill) << 16 | static_cast<uint64_t>(it.colour) << 24 |
        static_cast<uint64_t>(it.font.role) << 32 | static_cast<uint64_t>(it.font.bold) << 40 |
        static_cast<uint64_t>(it.font.italic) << 48);
  for (double v : {it.x, it.y, it.w, it.h, it.font.size, it.centreLeft, it.centreWidth, it.barTop,
                   it.barHeight})
    h.Add(v);
  h.Add(static_cast<uint64_t>(it.pen));
  h.Add(it.text);
  return h.h;
}

// The item a text counts its place from, or null: only a text before it has
// a right edge to count from.
const form::Item* AnchorOf(const form::Page& page, size_t i) {
  const int after = page.items[i].after;
  if (after < 0 || static_cast<size_t>(after) >= i) return nullptr;
  const form::Item& anchor = page.items[static_cast<size_t>(after)];
  return anchor.kind == form::ItemKind::Text ? &anchor : nullptr;
}

}  // namespace

uint8_t kTSheetTemplates::Parts(const form::Item& item) {
  if (item.kind != form::ItemKind::Cell) return kBox;
  return item.text.empty() || item.text == " " ? kBox : kBox | kChar;
}

void kTSheetTemplates::Cut(const form::Page& page) {
  page_ = &page;
  item_.clear();
  part_.clear();
  hash_.clear();
  sorted_.clear();
  for (size_t i = 0; i < page.items.size(); ++i) {
    const uint8_t parts = Parts(page.items[i]);
    for (uint8_t part : {kBox, kChar})
      if (parts & part) {
        item_.push_back(static_cast<uint32_t>(i));
        part_.push_back(part);
      }
  }
}

bool kTSheetTemplates::Equal(const Piece& piece, size_t at) const {
  if (piece.part != part_[at]) return false;
  const size_t i = item_[at];
  const form::Item& it = page_->items[i];
  if (it.kind == form::ItemKind::Cell)
    return piece.part == kBox ? SameBox(piece.item, it) : SameChar(piece.item, it);
  if (!SameWhole(piece.item, it)) return false;
  const form::Item* anchor = AnchorOf(*page_, i);
  if ((anchor != nullptr) != piece.hasAnchor) return false;
  return !anchor || SameWhole(piece.anchor, *anchor);
}

// Whether the template's pieces all come in the page in their order; if
// so, the page's pieces they are.
bool kTSheetTemplates::Match(const Template& t) {
  std::vector<uint8_t>& shared = use_.shared;
  std::fill(shared.begin(), shared.end(), 0);
  size_t at = 0;
  for (const Piece& piece : t.pieces) {
    while (at < part_.size() && !Equal(piece, at)) ++at;
    if (at == part_.size()) return false;
    shared[item_[at]] |= part_[at];
    ++at;
  }
  return true;
}

std::vector<uint32_t> kTSheetTemplates::Common(const std::vector<uint64_t>& hashes,
                                               const std::vector<uint64_t>& sorted) const {
  const size_t least = std::max(kLeastShared, hash_.size() / 2);
  // The pieces both have, in any order, bound what they have in order: most
  // pages of another kind are told apart by that alone.
  size_t both = 0;
  for (size_t a = 0, b = 0; a < sorted.size() && b < sorted_.size();) {
    if (sorted[a] < sorted_[b]) {
      ++a;
    } else if (sorted_[b] < sorted[a]) {
      ++b;
    } else {
      ++both, ++a, ++b;
    }
  }
  if (both < least) return {};
  const size_t n = hashes.size(), m = hash_.size();
  if (n * m > kMostCompared) return {};
  // The longest common subsequence, by the table of its lengths for every
  // pair of ends, read back from the end.
  std::vector<uint16_t> length((n + 1) * (m + 1), 0);
  const auto L = [&](size_t a, size_t b) -> uint16_t& { return length[a * (m + 1) + b]; };
  for (size_t a = n; a-- > 0;)
    for (size_t b = m; b-- > 0;)
      L(a, b) = hashes[a] == hash_[b] ? static_cast<uint16_t>(L(a + 1, b + 1) + 1)
                                      : std::max(L(a + 1, b), L(a, b + 1));
  if (L(0, 0) < least) return {};
  std::vector<uint32_t> common;
  common.reserve(L(0, 0));
  for (size_t a = 0, b = 0; a < n && b < m;) {
    if (hashes[a] == hash_[b]) {
      common.push_back(static_cast<uint32_t>(b));
      ++a, ++b;
    } else if (L(a + 1, b) >= L(a, b + 1)) {
      ++a;
    } else {
      ++b;
    }
  }
  return common;
}

void kTSheetTemplates::Share(const std::vector<uint32_t>& pieces) {
  std::fill(use_.shared.begin(), use_.shared.end(), 0);
  for (uint32_t at : pieces) use_.shared[item_[at]] |= part_[at];
}

kTSheetTemplates::Template kTSheetTemplates::MakeTemplate(const std::vector<uint32_t>& pieces) {
  Template t;
  t.id = nextId_++;
  t.lastUse = ++clock_;
  for (uint32_t at : pieces) {
    Piece p;
    const size_t i = item_[at];
    p.item = page_->items[i];
    p.part = part_[at];
    if (const form::Item* anchor = AnchorOf(*page_, i)) {
      p.hasAnchor = true;
      p.anchor = *anchor;
    }
    t.pieces.push_back(std::move(p));
    t.hashes.push_back(hash_[at]);
  }
  t.sorted = t.hashes;
  std::sort(t.sorted.begin(), t.sorted.end());
  return t;
}

const kTSheetTemplates::Use& kTSheetTemplates::Find(const form::Page& page) {
  Cut(page);
  use_.id = -1;
  use_.isNew = false;
  use_.shared.assign(page.items.size(), 0);

  // Most pages are of a kind already met: the template last used first.
  std::sort(templates_.begin(), templates_.end(),
            [](const Template& a, const Template& b) { return a.lastUse > b.lastUse; });
  for (Template& t : templates_) {
    if (Match(t)) {
      t.lastUse = ++clock_;
      use_.id = t.id;
      return use_;
    }
  }

  // A page no template fits: compared piece by piece with the templates
  // (a value the template took for part of the frame) and with the last
  // pages drawn whole (the second page of a new kind).
  std::vector<uint64_t> whole(page.items.size());
  for (size_t i = 0; i < page.items.size(); ++i) {
    Hasher h;
    h.Add(HashWhole(page.items[i]));
    if (const form::Item* anchor = AnchorOf(page, i))
      h.Add(whole[static_cast<size_t>(anchor - page.items.data())]);
    whole[i] = h.h;
  }
  for (size_t at = 0; at < item_.size(); ++at) {
    const form::Item& it = page.items[item_[at]];
    if (it.kind != form::ItemKind::Cell) {
      hash_.push_back(whole[item_[at]]);
      continue;
    }
    Hasher h;
    h.Add(static_cast<uint64_t>(part_[at]));
    for (double v : {it.x, it.y, it.w, it.h}) h.Add(v);
    h.Add(static_cast<uint64_t>(it.pen));
    if (part_[at] == kBox) {
      h.Add(static_cast<uint64_t>(it.penStyle) | static_cast<uint64_t>(it.fill) << 8);
    } else {
      h.Add(static_cast<uint64_t>(it.font.role) | static_cast<uint64_t>(it.font.bold) << 8 |
            static_cast<uint64_t>(it.font.italic) << 16);
      h.Add(it.font.size);
      h.Add(it.text);
    }
    hash_.push_back(h.h);
  }
  sorted_ = hash_;
  std::sort(sorted_.begin(), sorted_.end());

  std::vector<uint32_t> best;
  int from = -1;  // a template's index; -1 - k for recent page k
  for (size_t k = 0; k < templates_.size(); ++k) {
    std::vector<uint32_t> common = Common(templates_[k].hashes, templates_[k].sorted);
    if (common.size() > best.size()) best = std::move(common), from = static_cast<int>(k);
  }
  for (size_t k = 0; k < recent_.size(); ++k) {
    std::vector<uint32_t> common = Common(recent_[k].hashes, recent_[k].sorted);
    if (common.size() > best.size()) best = std::move(common), from = -1 - static_cast<int>(k);
  }

  if (best.empty()) {
    std::fill(use_.shared.begin(), use_.shared.end(), 0);
    // Kept to make a template with the next page of its kind.
    recent_.insert(recent_.begin(), Recent{hash_, sorted_});
    if (recent_.size() > kRecent) recent_.pop_back();
    return use_;
  }
  Template made = MakeTemplate(best);
  Share(best);
  use_.id = made.id;
  use_.isNew = true;
  if (from >= 0 && best.size() * 5 >= templates_[static_cast<size_t>(from)].pieces.size() * 4) {
    // The template narrowed: what it took for frame and this page does not
    // have was a value after all.
    templates_[static_cast<size_t>(from)] = std::move(made);
  } else {
    if (from < 0) recent_.erase(recent_.begin() + (-1 - from));
    if (templates_.size() == kTemplates) templates_.pop_back();  // the least used, by the sort
    templates_.push_back(std::move(made));
  }
  return use_;
}
