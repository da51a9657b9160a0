#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/codec.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class SpriteRenderer;

// How drawing follows one bool parameter: {"param": "Eat", "true": "cat_eat", "false": "cat"}
// swaps the sprite of the SpriteRenderer on "target" (default: the animator's object);
// {"param": "Open", "show": "Pearl"} keeps that object active exactly while the parameter
// is true. A rule may do both. "hold": seconds keeps the true look at least that long of
// game time, so that a parameter true for a single frame still shows (a snap, a blink).
struct AnimatorRule {
  std::string param;
  GameObject* target = nullptr;
  const Sprite* whenTrue = nullptr;
  const Sprite* whenFalse = nullptr;
  GameObject* show = nullptr;
  float hold = 0;
};

template <>
struct Codec<AnimatorRule> {
  static Json Write(const AnimatorRule& rule, ValueContext& ctx);
  static AnimatorRule Read(const Json& j, ValueContext& ctx);
};
template <>
inline constexpr bool kIsReference<AnimatorRule> = true;

// Bool parameters (false until set) that the rules turn into what is drawn. Rules apply on
// every change and once when the object first wakes.
class Animator : public Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";
  static void Describe(TypeBuilder<Animator>& t);

  std::vector<AnimatorRule> rules;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void Awake() override;
  void Update() override;

 private:
  std::vector<std::pair<std::string, bool>> values_;
  // Per rule: until when its true look holds, and whether a false waits for that.
  std::vector<double> holdUntil_;
  std::vector<char> falseWaiting_;

  void Apply(std::size_t index, bool value);
  void Show(const AnimatorRule& rule, bool value);
  void SetBoolNamed(std::string name, bool value) { SetBool(name, value); }
  bool GetBoolNamed(std::string name) const { return GetBool(name); }
};

}  // namespace gm
