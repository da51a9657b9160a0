/*
 * Builds the TypeInfo tables through which data reaches C++ components by name.
 * TypeRegistry::Register<T> sets the name, factory and step flags, then hands a TypeBuilder<T> to
 * T::Describe, whose chained calls add fields and methods. The stored functions cast the Component
 * back to T and convert values through Codec, so callers handle just JSON and a ValueContext.
 * Those casts are unchecked: an entry may be used only on a component that really is a T.
 */
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/data/codec.h"
#include "engine/scene/type_info.h"
#include "engine/time/routine.h"

namespace gm {

// Fills one type's table: `static void Describe(TypeBuilder<T>& t)` on each component.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // C is T or a base of it, so that a derived type can list inherited fields.
  template <class V, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, V C::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.reference = kIsReference<V>;
    // The member pointer is captured by value and the builder is not captured, so the accessor
    // stays usable after Describe returns and the builder is gone.
    f.get = [member](const Component& c, ValueContext& ctx) {
      return Codec<V>::Write(static_cast<const T&>(c).*member, ctx);
    };
    f.set = [member](Component& c, const Json& j, ValueContext& ctx) {
      static_cast<T&>(c).*member = Codec<V>::Read(j, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read through a getter and written through a setter.
  template <class V, class G, class S>
  TypeBuilder& property(std::string name, G getter, S setter) {
    FieldInfo f;
    f.name = std::move(name);
    f.reference = kIsReference<V>;
    f.get = [getter](const Component& c, ValueContext& ctx) {
      // std::invoke accepts a member function or a free callable alike, so a getter need not
      // belong to T. V cannot be deduced from G or S, so the caller names it.
      return Codec<V>::Write(std::invoke(getter, static_cast<const T&>(c)), ctx);
    };
    f.set = [setter](Component& c, const Json& j, ValueContext& ctx) {
      std::invoke(setter, static_cast<T&>(c), Codec<V>::Read(j, ctx));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class... Args>
  TypeBuilder& method(std::string name, R (T::*fn)(Args...)) {
    return AddMethod<R, Args...>(std::move(name), fn);
  }
  // A pointer to a const member function is a different type, which the overload above would not
  // match.
  template <class R, class... Args>
  TypeBuilder& method(std::string name, R (T::*fn)(Args...) const) {
    return AddMethod<R, Args...>(std::move(name), fn);
  }

  TypeBuilder& priority(int p) {
    info_.priority = p;
    return *this;
  }

  // `fn(const T&)` checks the designer values when the data that sets them is read.
  template <class F>
  TypeBuilder& checkData(F fn) {
    info_.checkData = [fn](const Component& c) { std::invoke(fn, static_cast<const T&>(c)); };
    return *this;
  }

  // Its components run on this lane of game time instead of game time itself.
  TypeBuilder& lane(TimeLane l) {
    info_.lane = l;
    return *this;
  }

 private:
  TypeInfo& info_;

  template <class R, class... Args, class F>
  TypeBuilder& AddMethod(std::string name, F fn) {
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(Args);
    m.call = [fn, name](Component& c, const Json& args, ValueContext& ctx) -> Json {
      if (!args.is_array() || args.size() != sizeof...(Args)) {
        throw DataError(fmt::format("{} takes {} argument(s)", name, sizeof...(Args)));
      }
      return Invoke<R, Args...>(static_cast<T&>(c), fn, name, args, ctx,
                                std::index_sequence_for<Args...>{});
    };
    // Makes the same count and decoding tests as call but needs no component, so arguments can be
    // tested before there is a target.
    m.check = [name](const Json& args, ValueContext& ctx) {
      if (!args.is_array() || args.size() != sizeof...(Args)) {
        throw DataError(fmt::format("{} takes {} argument(s)", name, sizeof...(Args)));
      }
      Check<Args...>(args, ctx, std::index_sequence_for<Args...>{});
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

  template <class... Args, std::size_t... I>
  static void Check(const Json& args, ValueContext& ctx, std::index_sequence<I...>) {
    (static_cast<void>(Codec<std::decay_t<Args>>::Read(args[I], ctx)), ...);
  }

  template <class R, class... Args, class F, std::size_t... I>
  static Json Invoke(T& self, F fn, const std::string& name, const Json& args, ValueContext& ctx,
                     std::index_sequence<I...>) {
    // All arguments are decoded before the method runs, so one that fails to decode leaves the
    // component untouched. decay_t makes the tuple own its values: a const std::string& parameter
    // is bound to a std::string that lives until the call returns.
    auto decoded = std::make_tuple(Codec<std::decay_t<Args>>::Read(args[I], ctx)...);
    if constexpr (std::is_void_v<R>) {
      (self.*fn)(std::get<I>(decoded)...);
      return nullptr;
    } else if constexpr (std::is_same_v<R, Routine>) {
      // The routine runs under the method's own name, so StopRoutine with that name ends it. The
      // caller gets null at once and does not wait for the routine.
      self.StartRoutine(name, (self.*fn)(std::get<I>(decoded)...));
      return nullptr;
    } else {
      return Codec<std::decay_t<R>>::Write((self.*fn)(std::get<I>(decoded)...), ctx);
    }
  }
};

template <class T>
void TypeRegistry::Register() {
  auto info = std::make_unique<TypeInfo>();
  info->name = std::string(T::kTypeName);
  info->create = [] { return std::make_unique<T>(); };
  // A type that declares its own step functions joins that step's list; others cost nothing.
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
    // While T merely inherits Update, &T::Update has the type void (Component::*)(); an override
    // in T or in a class between them changes that type and sets the flag. World reads the flags
    // to choose step lists.
    info->callbacks |= kHasUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
    info->callbacks |= kHasFixedUpdate;
  }
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
    info->callbacks |= kHasLateUpdate;
  }
  TypeBuilder<T> builder(*info);
  // Describe runs before Add, so the table is complete by the time it is handed to the registry.
  T::Describe(builder);
  Add(std::move(info), std::type_index(typeid(T)));
}

template <class T>
const TypeInfo& TypeRegistry::Of() const {
  const TypeInfo* info = Of(std::type_index(typeid(T)));
  if (!info)
    throw std::logic_error(fmt::format("component type {} is not registered", T::kTypeName));
  return *info;
}

}  // namespace gm
