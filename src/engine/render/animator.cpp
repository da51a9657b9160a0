/*
 * Turns named bool parameters into sprites and active objects by way of rules. SetBool stores a
 * value and hands a change to Apply for each rule on that parameter; Apply either lets Show carry
 * it out or, while a true look is still held, notes that a false is waiting. Update carries out
 * waiting falses once their time is up. holdUntil_ and falseWaiting_ run parallel to rules, index
 * by index.
 */
#include "engine/render/animator.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace gm {

Json Codec<AnimatorRule>::Write(const AnimatorRule& rule, ValueContext& ctx) {
  Json j{{"param", rule.param}};
  // Parts left at their defaults are not written, and Read gives the same defaults back for
  // missing keys.
  if (rule.target) j["target"] = Codec<GameObject*>::Write(rule.target, ctx);
  if (rule.whenTrue) j["true"] = rule.whenTrue->name;
  if (rule.whenFalse) j["false"] = rule.whenFalse->name;
  if (rule.show) j["show"] = Codec<GameObject*>::Write(rule.show, ctx);
  if (rule.hold > 0) j["hold"] = rule.hold;
  return j;
}

AnimatorRule Codec<AnimatorRule>::Read(const Json& j, ValueContext& ctx) {
  if (!j.is_object())
    throw DataError(fmt::format("expected an animator rule, got {}", DescribeJson(j)));
  AnimatorRule rule;
  for (const auto& [key, value] : j.items()) {
    if (key == "param") {
      rule.param = Codec<std::string>::Read(value, ctx);
    } else if (key == "target") {
      rule.target = Codec<GameObject*>::Read(value, ctx);
    } else if (key == "true") {
      rule.whenTrue = Codec<const Sprite*>::Read(value, ctx);
    } else if (key == "false") {
      rule.whenFalse = Codec<const Sprite*>::Read(value, ctx);
    } else if (key == "show") {
      rule.show = Codec<GameObject*>::Read(value, ctx);
    } else if (key == "hold") {
      rule.hold = Codec<float>::Read(value, ctx);
      // Written as a negation so that NaN, which fails every comparison, is refused as well.
      if (!(rule.hold >= 0)) throw DataError("\"hold\" must be 0 or more seconds");
    } else {
      throw DataError(fmt::format("an animator rule has no \"{}\"", key));
    }
  }
  if (rule.param.empty()) throw DataError("an animator rule needs a \"param\"");
  // Show looks at whenTrue alone to decide whether a rule swaps sprites, so a lone sprite would be
  // ignored or replaced by null. These checks come after the loop because keys may arrive in any
  // order.
  if ((rule.whenTrue == nullptr) != (rule.whenFalse == nullptr)) {
    throw DataError(
        fmt::format("rule for \"{}\" needs both a \"true\" and a \"false\" sprite", rule.param));
  }
  if (!rule.whenTrue && !rule.show) {
    throw DataError(
        fmt::format("rule for \"{}\" neither swaps a sprite nor shows an object", rule.param));
  }
  return rule;
}

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.field("rules", &Animator::rules)
      .method("SetBool", &Animator::SetBoolNamed)
      .method("GetBool", &Animator::GetBoolNamed);
}

void Animator::Awake() {
  // An end time of 0 lets an initial false show at once. Values set before waking count, since
  // Apply gets what GetBool finds.
  holdUntil_.assign(rules.size(), 0);
  falseWaiting_.assign(rules.size(), 0);
  for (std::size_t i = 0; i < rules.size(); ++i) Apply(i, GetBool(rules[i].param));
}

void Animator::Update() {
  const double now = engine().time().time;
  for (std::size_t i = 0; i < falseWaiting_.size(); ++i) {
    // Any true clears the waiting mark, so the value read here is still false.
    if (falseWaiting_[i] && now >= holdUntil_[i]) Apply(i, GetBool(rules[i].param));
  }
}

bool Animator::GetBool(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    if (key == name) return value;
  }
  return false;
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = std::find_if(values_.begin(), values_.end(),
                         [name](const auto& entry) { return entry.first == name; });
  if (it == values_.end()) {
    values_.emplace_back(std::string(name), value);
  } else if (it->second == value) {
    // Setting true again while it is true does not lengthen the hold. A name set for the first
    // time goes on to the rules even when false.
    return;
  } else {
    it->second = value;
  }
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules[i].param == name) Apply(i, value);
  }
}

void Animator::Apply(std::size_t index, bool value) {
  // The lists have another size when SetBool comes before Awake or rules were added or removed
  // since; starting over forgets running holds.
  if (holdUntil_.size() != rules.size()) {
    holdUntil_.assign(rules.size(), 0);
    falseWaiting_.assign(rules.size(), 0);
  }
  const AnimatorRule& rule = rules[index];
  const double now = engine().time().time;
  // With a hold of 0.25, a true at 10.0 holds until 10.25. A false at 10.1 only sets the mark, and
  // the first Update at 10.25 or later shows it. Another true at 10.2 would clear the mark and
  // hold until 10.45.
  if (value) {
    holdUntil_[index] = now + rule.hold;
  } else if (now < holdUntil_[index]) {
    falseWaiting_[index] = 1;
    return;
  }
  falseWaiting_[index] = 0;
  Show(rule, value);
}

void Animator::Show(const AnimatorRule& rule, bool value) {
  if (rule.show && rule.show->alive()) rule.show->SetActive(value);
  if (!rule.whenTrue) return;
  GameObject& holder = rule.target ? *rule.target : gameObject();
  auto* renderer = holder.GetComponent<SpriteRenderer>();
  if (!renderer) {
    engine().log().Line(fmt::format("Animator on \"{}\": \"{}\" has no SpriteRenderer for \"{}\"",
                                    gameObject().name(), holder.name(), rule.param));
    return;
  }
  renderer->sprite = value ? rule.whenTrue : rule.whenFalse;
}

}  // namespace gm
