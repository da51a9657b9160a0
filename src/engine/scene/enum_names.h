#pragma once

#include <array>
#include <string_view>

namespace gm {

// Specialise for each enum that travels as JSON: `names` lists the values 0, 1, 2, ... in order.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::names;
};

}  // namespace gm
