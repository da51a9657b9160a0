/*
 * Holds the component type tables and finds them by name or by C++ type. types_ owns them in
 * registration order, while both maps hold plain pointers into it.
 */
#include "engine/scene/type_info.h"

#include <fmt/format.h>

#include <stdexcept>

namespace gm {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // When a name is listed twice, the entry added first wins.
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const auto& m : methods) {
    if (m.name == method) return &m;
  }
  return nullptr;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info, std::type_index type) {
  // Checked before either map is touched, so a duplicate name changes nothing.
  if (byName_.count(info->name)) {
    throw std::logic_error(fmt::format("component type {} registered twice", info->name));
  }
  byName_[info->name] = info.get();
  byType_[type] = info.get();
  // Moved last, since info.get() is null afterwards. Each table has its own heap allocation, so
  // the mapped pointers survive growth of the vector.
  types_.push_back(std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> out;
  for (const auto& t : types_) out.push_back(t->name);
  return out;
}

}  // namespace gm
