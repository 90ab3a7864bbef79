#pragma once
// What the pages of one kind of sheet have in common: the frames, cells and
// captions they all draw, apart from the values each page fills in. A device
// that can keep a drawing and repeat it (a PDF's form XObject) is given that
// common part once and then only each page's own values.
//
// The common part is found from the pages themselves, not declared by the
// sheet builders: two pages of a kind agree on everything but their values,
// so what two pages share, in the same order, is the template of the pages
// that contain all of it. A cell counts as two pieces, its box and its
// character, so that a filled cell still shares its box with an empty one.
// Pages are drawn one at a time, so the template is found as they come: the
// first page of a kind is drawn whole, the next that shares most of it
// makes the template, and a later page that contradicts a value the
// template took for part of the frame narrows it to what still holds.

#include <cstdint>
#include <vector>

#include "report/form/page.h"

class kTSheetTemplates {
 public:
  // The parts of an item: the whole of it, or of a cell its box (kBox) and
  // its character (kChar).
  static constexpr uint8_t kBox = 1;
  static constexpr uint8_t kChar = 2;

  struct Use {
    int id = -1;         // the template the page draws first; -1: none, the page is drawn whole
    bool isNew = false;  // the template is made from this page's shared parts
    // For each item of the page, the parts the template draws; the page
    // draws the others itself, after the template.
    std::vector<uint8_t> shared;
  };

  // The template of the page, found or made. The answer holds until the
  // next call.
  const Use& Find(const form::Page& page);

  // The parts of an item there are to draw.
  static uint8_t Parts(const form::Item& item);

 private:
  struct Piece {
    form::Item item;
    uint8_t part = kBox;
    // The item a text placed after another counts from (its position
    // depends on that item's width).
    bool hasAnchor = false;
    form::Item anchor;
  };
  struct Template {
    int id = 0;
    uint64_t lastUse = 0;
    std::vector<uint64_t> hashes;
    std::vector<uint64_t> sorted;
    std::vector<Piece> pieces;
  };
  struct Recent {  // a page drawn whole, kept to make a template with the next of its kind
    std::vector<uint64_t> hashes;
    std::vector<uint64_t> sorted;
  };

  void Cut(const form::Page& page);
  bool Equal(const Piece& piece, size_t at) const;
  bool Match(const Template& t);
  // Indexes into the page's pieces of a longest run in common with the
  // hashes, in order; empty when too little is shared to be worth a template.
  std::vector<uint32_t> Common(const std::vector<uint64_t>& hashes,
                               const std::vector<uint64_t>& sorted) const;
  void Share(const std::vector<uint32_t>& pieces);
  Template MakeTemplate(const std::vector<uint32_t>& pieces);

  // The page being looked at, cut into pieces.
  const form::Page* page_ = nullptr;
  std::vector<uint32_t> item_;  // each piece's item
  std::vector<uint8_t> part_;   // and its part
  std::vector<uint64_t> hash_;
  std::vector<uint64_t> sorted_;

  std::vector<Template> templates_;
  std::vector<Recent> recent_;
  uint64_t clock_ = 0;
  int nextId_ = 0;
  Use use_;
};
