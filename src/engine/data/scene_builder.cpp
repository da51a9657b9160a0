/*
 * Turns JSON entries into trees of detached objects, and writes an object with its children back
 * as such an entry. A build runs in two passes: the entries are walked recursively, creating
 * objects and setting plain fields while reference fields are queued, and then the queue is
 * resolved once the objects they may name exist. Checks of the finished values come last. A
 * template entry is built by a nested builder with its own queue, and its objects are then moved
 * into the surrounding tree. Errors pick up the file and the entry on their way out.
 */
#include "engine/data/scene_builder.h"

#include <fmt/format.h>

#include "engine/data/codec.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace gm {

namespace {

// BuildEntry refuses a key that is not listed here, so a new key must be added here as well as
// handled there.
const std::vector<std::string_view> kEntryKeys = {
    "name", "tag", "active", "position", "rotation", "scale", "components", "children", "template"};

// Follows one child name per path segment and gives null at the first one missing. For "a/b" it
// looks up "a", moves start to 2, looks up "b" and stops with start at 4. An empty path or a
// trailing slash still looks up a child with an empty name.
GameObject* FindBelow(GameObject* from, std::string_view path) {
  GameObject* current = from;
  std::size_t start = 0;
  while (current && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    current = current->FindChild(path.substr(start, slash - start));
    start = slash + 1;
  }
  return current;
}

// Resolves reference paths inside a tree being built.
class BuildContext : public ValueContext {
 public:
  BuildContext(World& world, Resources& resources, ObjectTree* tree, GameObject* root)
      : world_(world), resources_(resources), tree_(tree), root_(root) {}

  // The scope decides how a path is read: a leading '/' goes to the live world whatever the scope,
  // a set root makes the path relative to it, and otherwise the first segment must name a top
  // object of the tree. With neither root nor tree, only live paths can resolve.
  GameObject* ResolveObject(std::string_view path) override {
    GameObject* found = nullptr;
    if (!path.empty() && path.front() == '/') {
      found = world_.FindPath(path.substr(1));
    } else if (root_) {
      found = (path == ".") ? root_ : FindBelow(root_, path);
    } else if (tree_) {
      const std::string_view first = path.substr(0, path.find('/'));
      // Top objects may share a name, so a match whose rest of the path leads nowhere does not end
      // the search: the next one of that name is tried.
      for (GameObject* r : tree_->roots) {
        if (r->name() != first) continue;
        found = first.size() == path.size() ? r : FindBelow(r, path.substr(first.size() + 1));
        if (found) break;
      }
    }
    if (!found) throw DataError(fmt::format("no object at path \"{}\"", path));
    return found;
  }
  std::string PathOf(const GameObject& object) override { return world_.PathOf(object); }
  Resources& resources() override { return resources_; }

 private:
  World& world_;
  Resources& resources_;
  ObjectTree* tree_;
  GameObject* root_;
};

// Writes references inside `root` relative to it and others as live-world paths.
class SerializeContext : public ValueContext {
 public:
  SerializeContext(const GameObject& root, World& world, Resources& resources)
      : root_(root), world_(world), resources_(resources) {}
  GameObject* ResolveObject(std::string_view) override {
    throw DataError("serialising does not resolve paths");
  }
  // Climbs from the object towards the top, putting names in front, and stops at the serialised
  // root, whose own name stays out of the path. A grandchild gives "child/grandchild" and the root
  // itself ".". If the climb never meets the root, the leading '/' marks a live path, as
  // BuildContext reads it.
  std::string PathOf(const GameObject& object) override {
    std::string rel;
    for (const GameObject* o = &object; o; o = o->parent()) {
      if (o == &root_) return rel.empty() ? "." : rel;
      rel = rel.empty() ? o->name() : o->name() + "/" + rel;
    }
    return "/" + world_.PathOf(object);
  }
  Resources& resources() override { return resources_; }

 private:
  const GameObject& root_;
  World& world_;
  Resources& resources_;
};

// Gives labels such as objects[2] "Canvas", or just objects[2] when the entry has no usable name.
// It runs before the entry is validated, hence the checks on its shape.
std::string Describe(std::string_view label, std::size_t index, const Json& entry) {
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
    return fmt::format("{}[{}] \"{}\"", label, index,
                       ClipText(entry["name"].get_ref<const std::string&>(), 40));
  }
  return fmt::format("{}[{}]", label, index);
}

std::string Chain(const std::vector<std::string>& names, std::string_view last) {
  std::string out;
  for (const std::string& n : names) out += n + " > ";
  return out + std::string(last);
}

}  // namespace

// Relies on file_, which BuildScene and BuildTree set before anything can fail.
void SceneBuilder::Fail(const std::string& where, const std::string& message) const {
  throw DataError(fmt::format("{}: {}: {}", file_, where, message));
}

ObjectTree SceneBuilder::BuildScene(const Json& doc, const std::string& file) {
  file_ = file;
  pending_.clear();
  ObjectTree tree;
  if (!doc.is_object()) Fail("top level", "expected an object with \"objects\"");
  for (const auto& [key, value] : doc.items()) {
    if (key != "objects") Fail("top level", fmt::format("unknown key \"{}\"", ClipText(key)));
  }
  const auto it = doc.find("objects");
  if (it == doc.end() || !it->is_array()) Fail("top level", "expected \"objects\" as an array");
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    GameObject& root =
        BuildEntry(entry, nullptr, tree, Describe("objects", i, entry), Scope{&tree, nullptr}, 1);
    tree.roots.push_back(&root);
  }
  // Must run before the return, since the queued scopes point at the local tree, and before
  // CheckData, so that the checks see reference fields already set.
  ResolvePending();
  if (checkData_) CheckData(tree);
  return tree;
}

ObjectTree SceneBuilder::BuildTree(const Json& entry, const std::string& file,
                                   std::string_view templateName) {
  file_ = file;
  pending_.clear();
  // With its own name on the chain, a template is caught when it comes up again further in. If A
  // holds B and B holds A, the chain is A, B when the second A is met, and the message shows "A >
  // B > A".
  if (!templateName.empty()) templateChain_.emplace_back(templateName);
  ObjectTree tree;
  // The root's own scope is set once it exists; see BuildEntry.
  GameObject& root =
      BuildEntry(entry, nullptr, tree, "root", Scope{&tree, nullptr}, baseDepth_ + 1);
  tree.roots.push_back(&root);
  // These references were queued while the root was still being built, so their scope has none
  // yet. Without this step they would be looked up by top object name instead of relative to the
  // root.
  for (PendingRef& p : pending_) {
    if (!p.scope.root) p.scope.root = &root;
  }
  ResolvePending();
  // A nested build leaves the checks to the outermost one, because the entry using the template
  // may still override its values.
  if (checkData_ && !inner_) CheckData(tree);
  return tree;
}

void SceneBuilder::CheckData(const ObjectTree& tree) const {
  for (const auto& object : tree.objects) {
    for (const auto& component : object->components()) {
      const TypeInfo& type = component->type();
      if (!type.checkData) continue;
      try {
        type.checkData(*component);
      } catch (const DataError& e) {
        std::string path = object->name();
        std::string from;
        for (const GameObject* o = object.get(); o; o = o->parent()) {
          if (o != object.get()) path = o->name() + "/" + path;
          // The climb starts at the object itself, and from is filled once, so the message names
          // the nearest template on the way up.
          if (const auto it = madeFrom_.find(o); from.empty() && it != madeFrom_.end()) {
            from = fmt::format(" (made from {})", it->second);
          }
        }
        Fail(fmt::format("\"{}\"{}", ClipText(path, 120), from),
             fmt::format("{}: {}", type.name, e.what()));
      }
    }
  }
}

GameObject& SceneBuilder::BuildEntry(const Json& entry, GameObject* parent, ObjectTree& tree,
                                     const std::string& where, Scope scope, int depth) {
  // Scene roots sit at depth 1. A template entry at depth 5 gives the inner builder a base of 4,
  // so the template's root counts as 5 again and its children as 6.
  if (depth > kMaxDepth) Fail(where, fmt::format("objects nested more than {} deep", kMaxDepth));
  if (!entry.is_object()) Fail(where, "expected an object entry");
  for (const auto& [key, value] : entry.items()) {
    if (std::find(kEntryKeys.begin(), kEntryKeys.end(), key) == kEntryKeys.end()) {
      Fail(where, fmt::format("unknown key \"{}\"", ClipText(key)));
    }
  }
  GameObject* object = nullptr;
  if (const auto t = entry.find("template"); t != entry.end()) {
    if (!t->is_string()) Fail(where, "\"template\" must name a template");
    const std::string& name = t->get_ref<const std::string&>();
    if (std::find(templateChain_.begin(), templateChain_.end(), name) != templateChain_.end()) {
      Fail(where, fmt::format("template \"{}\" contains itself: {}", ClipText(name),
                              Chain(templateChain_, ClipText(name))));
    }
    const Template* tmpl = nullptr;
    // Only a failure to load the template gets this entry's place added. A fault found while
    // building its tree already names the template's own file and passes through unchanged.
    try {
      tmpl = &resources_.GetTemplate(name);
    } catch (const DataError& e) {
      Fail(where, e.what());
    }
    // Build the template's own tree into ours, its references relative to its root.
    SceneBuilder inner(world_, resources_);
    inner.templateChain_ = templateChain_;
    inner.baseDepth_ = depth - 1;
    inner.inner_ = true;
    ObjectTree sub = inner.BuildTree(tmpl->root, tmpl->file.string(), tmpl->name);
    object = sub.roots.front();
    // Comes before ApplyCommon, so a "name" in the entry still wins over the template's name.
    object->SetName(tmpl->name);
    madeFrom_.merge(inner.madeFrom_);
    // emplace keeps an existing record: a root that was itself made from a further template stays
    // listed under that one's file.
    madeFrom_.emplace(object, tmpl->file.string());
    // Only ownership moves here. The inner build has already resolved its references, so nothing
    // queued still points at sub.
    for (auto& o : sub.objects) tree.objects.push_back(std::move(o));
  } else {
    auto owned = world_.NewDetached("GameObject");
    object = owned.get();
    tree.objects.push_back(std::move(owned));
  }
  if (tree.objects.size() > kMaxObjects) {
    Fail(where, fmt::format("more than {} objects in one scene or template", kMaxObjects));
  }
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  }
  ApplyCommon(entry, *object, where);
  if (const auto c = entry.find("components"); c != entry.end()) {
    ApplyComponents(*c, *object, where, scope, entry.contains("template"));
  }
  // With a template, these children are added after the template's own; they do not replace or
  // alter them.
  if (const auto ch = entry.find("children"); ch != entry.end()) {
    if (!ch->is_array()) Fail(where, "\"children\" must be an array");
    for (std::size_t i = 0; i < ch->size(); ++i) {
      BuildEntry((*ch)[i], object, tree, where + " > " + Describe("children", i, (*ch)[i]), scope,
                 depth + 1);
    }
  }
  return *object;
}

void SceneBuilder::ApplyCommon(const Json& entry, GameObject& object, const std::string& where) {
  // No tree or root is given, as the values read here are plain ones. Keys that are absent leave
  // the object as it is, which keeps a template's values.
  BuildContext ctx(world_, resources_, nullptr, nullptr);
  try {
    if (const auto n = entry.find("name"); n != entry.end()) {
      object.SetName(Codec<std::string>::Read(*n, ctx));
    }
    if (const auto t = entry.find("tag"); t != entry.end()) {
      object.SetTag(Codec<std::string>::Read(*t, ctx));
    }
    if (const auto a = entry.find("active"); a != entry.end()) {
      object.activeSelf_ = Codec<bool>::Read(*a, ctx);
    }
    Transform& tr = object.transform();
    if (const auto p = entry.find("position"); p != entry.end()) {
      tr.SetLocalPosition(Codec<Vec3>::Read(*p, ctx));
    }
    if (const auto r = entry.find("rotation"); r != entry.end()) {
      if (r->is_array() && r->size() == 4) {
        const auto q = codec_detail::ReadFloats<4>(*r, "a quaternion");
        // The data puts w last and Quat takes it first: [0, 0, 0, 1] becomes Quat(1, 0, 0, 0), no
        // rotation.
        tr.SetLocalRotation(Quat(q[3], q[0], q[1], q[2]));
      } else {
        tr.SetLocalEulerAngles(Codec<Vec3>::Read(*r, ctx));
      }
    }
    if (const auto s = entry.find("scale"); s != entry.end()) {
      tr.SetLocalScale(Codec<Vec3>::Read(*s, ctx));
    }
  } catch (const DataError& e) {
    Fail(where, e.what());
  }
}

void SceneBuilder::ApplyComponents(const Json& list, GameObject& object, const std::string& where,
                                   Scope scope, bool mergeExisting) {
  if (!list.is_array()) Fail(where, "\"components\" must be an array");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& spec = list[i];
    const std::string at = fmt::format("{} > components[{}]", where, i);
    if (!spec.is_object()) Fail(at, "expected a component object");
    const auto typeIt = spec.find("type");
    if (typeIt == spec.end() || !typeIt->is_string()) Fail(at, "missing \"type\"");
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = world_.types().Find(typeName);
    if (!type) Fail(at, fmt::format("unknown component type \"{}\"", ClipText(typeName)));
    // On an object from a template, a component already present is overridden field by field, and
    // fields not listed keep their values. Elsewhere each list item adds a component, even when a
    // type repeats.
    Component* c = mergeExisting ? object.FindComponent(typeName) : nullptr;
    if (!c) {
      if (object.components().size() >= kMaxComponents) {
        Fail(at, fmt::format("more than {} components on one object", kMaxComponents));
      }
      c = &world_.AddDetachedComponent(object, *type);
    }
    for (const auto& [key, value] : spec.items()) {
      if (key == "type") continue;
      const FieldInfo* f = type->FindField(key);
      if (!f) Fail(at, fmt::format("{} has no field \"{}\"", typeName, ClipText(key)));
      SetField(*c, *f, value, fmt::format("{} > {}.{}", where, typeName, key), scope);
    }
  }
}

void SceneBuilder::SetField(Component& c, const FieldInfo& f, const Json& value,
                            const std::string& where, Scope scope) {
  // The target may be an entry not built yet, so the value is stored with its place and scope. The
  // component must stay at its address until ResolvePending has run.
  if (f.reference) {
    pending_.push_back({&c, &f, value, where, scope});
    return;
  }
  BuildContext ctx(world_, resources_, scope.tree, scope.root);
  try {
    f.set(c, value, ctx);
  } catch (const DataError& e) {
    Fail(where, e.what());
  }
}

// Uses the same setters as SetField, but with the scope each reference was queued with, and
// reports a failure at the place where the reference was written.
void SceneBuilder::ResolvePending() {
  for (const PendingRef& p : pending_) {
    BuildContext ctx(world_, resources_, p.scope.tree, p.scope.root);
    try {
      p.field->set(*p.component, p.value, ctx);
    } catch (const DataError& e) {
      Fail(p.where, e.what());
    }
  }
  pending_.clear();
}

// Writes the full state: objects that came from a template are spelled out, not named by it.
// Reference fields get their paths through SerializeContext.
Json SceneBuilder::Serialize(const GameObject& root, World& world, Resources& resources) {
  SerializeContext ctx(root, world, resources);
  std::function<Json(const GameObject&)> write = [&](const GameObject& o) {
    Json entry;
    entry["name"] = o.name();
    if (!o.tag().empty()) entry["tag"] = o.tag();
    entry["active"] = o.activeSelf();
    const Transform& t = o.transform();
    entry["position"] = Codec<Vec3>::Write(t.localPosition(), ctx);
    const Quat& q = t.localRotation();
    // Written as four numbers with w last, which ApplyCommon tells from Euler angles by the count.
    entry["rotation"] = Json::array({q.x, q.y, q.z, q.w});
    entry["scale"] = Codec<Vec3>::Write(t.localScale(), ctx);
    Json comps = Json::array();
    for (const auto& c : o.components()) {
      if (!c->alive()) continue;
      Json spec;
      spec["type"] = c->type().name;
      for (const FieldInfo& f : c->type().fields) spec[f.name] = f.get(*c, ctx);
      comps.push_back(std::move(spec));
    }
    entry["components"] = std::move(comps);
    Json kids = Json::array();
    for (const GameObject* child : o.children()) kids.push_back(write(*child));
    entry["children"] = std::move(kids);
    return entry;
  };
  return write(root);
}

}  // namespace gm
