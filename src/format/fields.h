#pragma once
// A record's stored fields, listed once. Every record of a document is a run
// of length-prefixed value texts; which field each text is, in what kind, is
// written down here and nowhere else: the declaration's writer, reader and
// size estimate, the report library's reader and dcltool's dump all go by
// these lists (see records.h for the lists themselves).
//
// A list is bound to a record's members in list order:
//   format::Bind<format::person::kName>(io, p.SurName, p.Name, ...);
// The binding fails to compile when the number of members differs from the
// list or a member cannot hold its field's kind. The io decides what happens
// to each field: written, read, counted or shown (field_io.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/money.h"

namespace format {

// How a value is stored; the storage container has one writer per kind.
enum class Kind : uint8_t {
  String,    // the bytes of a Windows-1251 text
  Cardinal,  // unsigned 32-bit number in decimal
  Word,      // unsigned 16-bit number in decimal
  Byte,      // 0..255 in decimal; flags are 0 or 1
  Money,     // four-decimal fixed point, shortest plain form
  Date,      // day number since 30.12.1899, general form
};

struct Field {
  std::string_view name;  // the record's own name for the field
  Kind kind;
  // Texts: the most characters the entry form takes (0: not limited there).
  // Numbers: the bits of the value the record holds.
  uint16_t width;
  // Values stored one after another under this name (12 for a year's months).
  uint8_t repeat;
  // What a user calls a text, for messages about a stored text; empty for
  // numbers, which never need one.
  std::string_view label;
  std::string_view meaning;
};

std::string_view KindName(Kind kind);

namespace detail {
template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {
  using Element = E;
  static constexpr size_t kSize = N;
};

template <Kind K, class V>
consteval bool Holds() {
  if constexpr (K == Kind::String)
    return std::is_same_v<V, std::string>;
  else if constexpr (K == Kind::Money)
    return std::is_same_v<V, Money>;
  else if constexpr (K == Kind::Date)
    return std::is_same_v<V, double>;
  else if constexpr (K == Kind::Byte)
    return std::is_integral_v<V>;
  else
    return std::is_integral_v<V> && !std::is_same_v<V, bool>;
}

template <const auto& List, size_t I, class T>
consteval bool Fits() {
  constexpr Field F = List[I];
  using V = std::remove_const_t<T>;
  if constexpr (F.repeat > 1) {
    if constexpr (IsArray<V>::value)
      return IsArray<V>::kSize == F.repeat &&
             Holds<F.kind, std::remove_const_t<typename IsArray<V>::Element>>();
    else
      return false;
  } else {
    return Holds<F.kind, V>();
  }
}

template <const auto& List, size_t I, class Io, class T>
void One(Io& io, T& value) {
  static_assert(Fits<List, I, T>(), "a member cannot hold the kind its field is listed with");
  constexpr Kind kKind = List[I].kind;
  if constexpr (List[I].repeat > 1) {
    int i = 0;
    for (auto& v : value) io.template Value<kKind>(List[I], v, i++);
  } else {
    io.template Value<kKind>(List[I], value, -1);
  }
}
}  // namespace detail

// Passes each member with its listed field to io, in list order.
template <const auto& List, class Io, class... T>
void Bind(Io& io, T&... values) {
  static_assert(List.size() == sizeof...(T), "one member for each listed field");
  [&]<size_t... I>(std::index_sequence<I...>) {
    (detail::One<List, I>(io, values), ...);
  }
  (std::index_sequence_for<T...>{});
}

}  // namespace format
