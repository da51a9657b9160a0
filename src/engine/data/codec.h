/*
 * Converts component fields between C++ values and JSON through one Codec specialization per kind
 * of type. Read checks the JSON's shape, and for numbers the range, and throws DataError when the
 * value does not fit. The codecs build on each other: a list uses its element's codec, an enum
 * falls back to the int one, and a component pointer goes through the GameObject one. Pointers to
 * objects and components travel as paths, which the ValueContext makes and resolves, so the target
 * must be resolvable when the field is read.
 */
#pragma once

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/data/value_context.h"
#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_info.h"

namespace gm {

// JSON form of every field type a component may declare.
template <class T>
struct Codec;

// True for types stored as a path to an object in the scene. A new reference type needs its own
// specialization, or it counts as a plain value.
template <class T>
inline constexpr bool kIsReference = false;

template <>
struct Codec<bool> {
  static Json Write(bool v, ValueContext&) { return v; }
  static bool Read(const Json& j, ValueContext&) {
    if (!j.is_boolean())
      throw DataError(fmt::format("expected true or false, got {}", DescribeJson(j)));
    return j.get<bool>();
  }
};

template <>
struct Codec<int> {
  static Json Write(int v, ValueContext&) { return v; }
  static int Read(const Json& j, ValueContext&) {
    // Tested first because is_number_integer also holds for unsigned values: 18446744073709551615
    // read as long long would become -1 and pass the range test.
    if (j.is_number_unsigned()) {
      const auto v = j.get<unsigned long long>();
      if (v <= INT_MAX) return static_cast<int>(v);
    } else if (j.is_number_integer()) {
      const auto v = j.get<long long>();
      if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    } else if (j.is_number_float()) {
      const double d = j.get<double>();
      // Whole numbers written as floats are accepted: 3.0 and 1e3 read as 3 and 1000, while 2.5
      // falls through to the error. The range is tested before the cast, which would be undefined
      // outside it.
      if (d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    }
    throw DataError(fmt::format("expected a 32-bit integer, got {}", DescribeJson(j)));
  }
};

namespace codec_detail {
// Designer floats (positions, speeds, times, sizes) stay far inside the float range, so that
// the sums and products made of them, and their conversions to whole numbers, stay defined.
inline constexpr double kMaxFloatField = 1e9;

inline float ReadFloat(const Json& j) {
  if (!j.is_number()) throw DataError(fmt::format("expected a number, got {}", DescribeJson(j)));
  const double d = j.get<double>();
  // Negated so that NaN, for which every comparison is false, is rejected too.
  if (!(std::abs(d) <= kMaxFloatField)) {
    throw DataError(fmt::format("{} is out of range (at most {:g} either side of 0)",
                                DescribeJson(j), kMaxFloatField));
  }
  return static_cast<float>(d);
}
}  // namespace codec_detail

template <>
struct Codec<float> {
  static Json Write(float v, ValueContext&) { return v; }
  static float Read(const Json& j, ValueContext&) { return codec_detail::ReadFloat(j); }
};

template <>
struct Codec<std::string> {
  static Json Write(const std::string& v, ValueContext&) { return v; }
  static std::string Read(const Json& j, ValueContext&) {
    if (!j.is_string()) throw DataError(fmt::format("expected a text, got {}", DescribeJson(j)));
    return j.get<std::string>();
  }
};

namespace codec_detail {
template <std::size_t N>
std::array<float, N> ReadFloats(const Json& j, const char* what) {
  if (!j.is_array() || j.size() != N) {
    throw DataError(
        fmt::format("expected {} as an array of {} numbers, got {}", what, N, DescribeJson(j)));
  }
  std::array<float, N> out{};
  for (std::size_t i = 0; i < N; ++i) {
    try {
      out[i] = ReadFloat(j[i]);
    } catch (const DataError& e) {
      throw DataError(fmt::format("{} [{}]: {}", what, i, e.what()));
    }
  }
  return out;
}
}  // namespace codec_detail

template <>
struct Codec<Vec2> {
  static Json Write(const Vec2& v, ValueContext&) { return Json::array({v.x, v.y}); }
  static Vec2 Read(const Json& j, ValueContext&) {
    const auto a = codec_detail::ReadFloats<2>(j, "a 2D vector");
    return {a[0], a[1]};
  }
};

template <>
struct Codec<Vec3> {
  static Json Write(const Vec3& v, ValueContext&) { return Json::array({v.x, v.y, v.z}); }
  static Vec3 Read(const Json& j, ValueContext&) {
    const auto a = codec_detail::ReadFloats<3>(j, "a vector");
    return {a[0], a[1], a[2]};
  }
};

template <>
struct Codec<Color> {
  static Json Write(const Color& c, ValueContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
  static Color Read(const Json& j, ValueContext&) {
    // Three numbers mean an opaque colour. Any other length goes to the four-number read, so its
    // error asks for four.
    if (j.is_array() && j.size() == 3) {
      const auto a = codec_detail::ReadFloats<3>(j, "a colour");
      return {a[0], a[1], a[2], 1.0f};
    }
    const auto a = codec_detail::ReadFloats<4>(j, "a colour");
    return {a[0], a[1], a[2], a[3]};
  }
};

template <NamedEnum E>
struct Codec<E> {
  // Names are matched by position, so the enum's values must run from 0 in the order of its names.
  // A value without a name is written as its number; a negative one becomes a huge index and takes
  // that path too.
  static Json Write(E v, ValueContext&) {
    const auto& names = EnumNames<E>::names;
    const auto i = static_cast<std::size_t>(v);
    if (i < names.size()) return std::string(names[i]);
    return static_cast<int>(v);
  }
  static E Read(const Json& j, ValueContext& ctx) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == j.get<std::string>()) return static_cast<E>(i);
      }
      throw DataError(fmt::format("unknown value {}", DescribeJson(j)));
    }
    // A number is not checked against the names, so unnamed values written above read back, but
    // the result may match no enumerator.
    return static_cast<E>(Codec<int>::Read(j, ctx));
  }
};

template <>
struct Codec<GameObject*> {
  static Json Write(GameObject* v, ValueContext& ctx) {
    return v ? Json(ctx.PathOf(*v)) : Json(nullptr);
  }
  static GameObject* Read(const Json& j, ValueContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string())
      throw DataError(fmt::format("expected an object path, got {}", DescribeJson(j)));
    return ctx.ResolveObject(j.get<std::string>());
  }
};
template <>
inline constexpr bool kIsReference<GameObject*> = true;

template <class T>
requires std::is_base_of_v<Component, T>
struct Codec<T*> {
  static Json Write(T* v, ValueContext& ctx) {
    // The path names only the object, not which component on it. If an object holds several that
    // match T, reading gives the one GetComponent picks, which need not be the one written.
    return v ? Json(ctx.PathOf(v->gameObject())) : Json(nullptr);
  }
  static T* Read(const Json& j, ValueContext& ctx) {
    GameObject* object = Codec<GameObject*>::Read(j, ctx);
    if (!object) return nullptr;
    T* found = object->template GetComponent<T>();
    if (!found) {
      // The text can be read here without a check: null has already returned, and anything else
      // but a string has thrown in the object codec.
      throw DataError(
          fmt::format("object '{}' has no {}", ClipText(j.get<std::string>()), T::kTypeName));
    }
    return found;
  }
};
template <class T>
requires std::is_base_of_v<Component, T>
inline constexpr bool kIsReference<T*> = true;

// Lists in the game's data hold a few dozen values; one of many thousands is a fault that
// would cost every frame that walks it.
inline constexpr std::size_t kMaxListLength = 1024;

template <class T>
struct Codec<std::vector<T>> {
  static Json Write(const std::vector<T>& v, ValueContext& ctx) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Codec<T>::Write(e, ctx));
    return out;
  }
  static std::vector<T> Read(const Json& j, ValueContext& ctx) {
    if (!j.is_array()) throw DataError(fmt::format("expected an array, got {}", DescribeJson(j)));
    // Checked before reserving, so an oversized list costs no allocation.
    if (j.size() > kMaxListLength) {
      throw DataError(fmt::format("a list of at most {} values, got {}", kMaxListLength, j.size()));
    }
    std::vector<T> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        out.push_back(Codec<T>::Read(j[i], ctx));
      } catch (const DataError& e) {
        // Each level puts its index in front, so a bad number inside a list of vectors reads "[2]:
        // a vector [1]: expected a number, ...".
        throw DataError(fmt::format("[{}]: {}", i, e.what()));
      }
    }
    return out;
  }
};
// A list counts as a reference when its elements do, at any depth of nesting.
template <class T>
inline constexpr bool kIsReference<std::vector<T>> = kIsReference<T>;

}  // namespace gm
