#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/time/time_lanes.h"

namespace gm {

class Component;
class ValueContext;
using Json = nlohmann::json;

// One designer field of a component type, readable and writable as JSON.
struct FieldInfo {
  std::string name;
  // Reference fields point at other objects; loaders set them once every object exists.
  bool reference = false;
  std::function<Json(const Component&, ValueContext&)> get;
  std::function<void(Component&, const Json&, ValueContext&)> set;
};

// One callable method; arguments arrive as a JSON array, the result leaves as JSON
// (null for void).
struct MethodInfo {
  std::string name;
  std::size_t arity = 0;
  std::function<Json(Component&, const Json& args, ValueContext&)> call;
  // Decodes the arguments without calling: throws DataError when they do not fit.
  std::function<void(const Json& args, ValueContext&)> check;
};

enum CallbackFlag : std::uint32_t {
  kHasUpdate = 1u << 0,
  kHasFixedUpdate = 1u << 1,
  kHasLateUpdate = 1u << 2,
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::uint32_t callbacks = 0;
  // Lower runs first within a step; equal priorities run in scene order.
  int priority = 0;
  // Checks a component's designer values once a scene or template has set them all, before
  // anything runs: throws DataError ("field: problem") for values that would fail later.
  std::function<void(const Component&)> checkData;
  // The lane of game time its components run on (frame time, fixed steps, waits).
  TimeLane lane = kGameLane;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

// The table of every component type: the scene loader, delayed calls, button bindings and
// the automation driver all look types, fields and methods up here.
class TypeRegistry {
 public:
  template <class T>
  void Register();

  const TypeInfo* Find(std::string_view name) const;
  template <class T>
  const TypeInfo& Of() const;
  const TypeInfo* Of(std::type_index type) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, const TypeInfo*> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
  void Add(std::unique_ptr<TypeInfo> info, std::type_index type);
};

}  // namespace gm
