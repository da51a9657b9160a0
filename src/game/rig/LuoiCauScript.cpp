/*
 * Runs a cast of the hook from the drop to the result. The phase is kept in
 * dayCauScript->typeAction: BeginFishing takes it from Nghi to ThaCau, KeoCau turns the hook
 * round, and FinishKeoCau returns it to Nghi. Update ends the phases and steers, FixedUpdate turns
 * velocity and speed into motion of the body, and the trigger collects fish in listFishCanCau on
 * the way up. After the finish MoveOutListFish empties that list, and ShowPreWin passes control to
 * the menu.
 */
#include "game/rig/LuoiCauScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/core/SeaTime.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

// One count shared by all hooks. It is reset by the next cast, not at the finish, so the last
// catch can still be read afterwards.
std::int32_t LuoiCauScript::numberFishNow = 0;

namespace {
constexpr std::string_view kCatEat = "Eat";
// A direction shorter than this counts as none.
constexpr float kMinDirection = 0.00001f;
// Pull speed factor while the hook still has room.
constexpr float kPullFactor = 1.25f;
// How strongly the finger draws the hook sideways.
constexpr float kSteerFactor = 5.0f;
constexpr float kReleaseInterval = 0.05f;
constexpr float kResultAfterRelease = 2.0f;
constexpr float kResultAfterEmptyPull = 0.5f;
constexpr float kSpeedUpTick = 1.0f;
// A fish with this many children carries an item, and biting it sounds different.
constexpr std::size_t kItemChildren = 2;

// Without a game manager there is no capacity, and steering, pulling and catching then do nothing.
std::optional<std::int32_t> HockSize() {
  if (!CGameManager::Instance) return std::nullopt;
  return CGameManager::Instance->GetHockSize();
}

SoundEffectsHelper* Sound() { return SoundEffectsHelper::Instance; }
}  // namespace

void LuoiCauScript::Describe(TypeBuilder<LuoiCauScript>& t) {
  using L = LuoiCauScript;
  t.field("speed", &L::speed)
      .field("speedMin", &L::speedMin)
      .field("speedBegin", &L::speedBegin)
      .field("velocity", &L::velocity)
      .field("maxY", &L::maxY)
      .field("target", &L::target)
      // "type" names the component itself in scene data, so the hook type goes by another key.
      .field("hookType", &L::type)
      .field("isUpSpeed", &L::isUpSpeed)
      .field("timeUpSpeed", &L::timeUpSpeed)
      .field("dayCauScript", &L::dayCauScript)
      .field("menuPlayScript", &L::menuPlayScript)
      .field("lengthHock", &L::lengthHock)
      .field("cat", &L::cat)
      .method("BeginFishing", &L::BeginFishing)
      .method("KeoCau", &L::KeoCau)
      .method("ReelIn", &L::ReelIn)
      .method("CheckNumberFishFull", &L::CheckNumberFishFull)
      .method("ShowPreWin", &L::ShowPreWin)
      .method("TimeUpSpeed", &L::TimeUpSpeed)
      .method("MoveOutListFish", &L::MoveOutListFish);
}

void LuoiCauScript::Start() {
  isUpSpeed = false;
  // FinishKeoCau puts the hook back here, so it is read before any cast has moved it.
  prePosition = transform().localPosition();
  StartRoutine("TimeUpSpeed", TimeUpSpeed());
  rig2D = gameObject().GetComponent<Rigidbody2D>();
  if (rig2D) rig2D->continuous = true;
  listFishCanCau.clear();
}

void LuoiCauScript::BeginFishing() {
  // A cast starts only from rest, so a second press cannot reset the count or speed of one under
  // way.
  if (!dayCauScript || dayCauScript->typeAction != TypeAction::Nghi) return;
  if (!target) return;
  dayCauScript->typeAction = TypeAction::ThaCau;
  const Vec3 from = transform().position();
  const Vec3 to = target->transform().position();
  // Points from the target to the hook, so the hook is cast away from the target: a hook at (0,
  // -1) with the target at (0, 2) gives (0, -3), normalised to (0, -1).
  const Vec3 direction(from.x - to.x, from.y - to.y, 0);
  const float length = glm::length(direction);
  velocity = length > kMinDirection ? direction / length : Vec3(0);
  speed = speedBegin;
  numberFishNow = 0;
  if (Sound()) Sound()->MakeThaCaXuongNuocSound();
}

void LuoiCauScript::KeoCau() {
  if (rig2D) rig2D->velocity = Vec2(0);
  if (dayCauScript) dayCauScript->typeAction = TypeAction::KeoCau;
  // Sends the hook back along the line it was cast on, (0, -1) becoming (0, 1). A second call
  // would turn it down again, so Update calls this only during ThaCau.
  velocity = -velocity;
}

bool LuoiCauScript::CheckNumberFishFull() {
  const auto capacity = HockSize();
  return capacity && numberFishNow >= *capacity;
}

std::string LuoiCauScript::GetStringNumberFish() {
  const auto capacity = HockSize();
  if (!capacity) return {};
  return fmt::format("{}/{}", numberFishNow, *capacity);
}

void LuoiCauScript::Update() {
  if (!dayCauScript) return;
  // Comes before the Playing test, so a pull that has reached the top is finished even while play
  // is halted.
  CheckFinishKeoCau();
  if (!Playing()) return;
  // The drop ends at this local height or below it: with lengthHock -30, a step from -29.8 to
  // -30.4 turns the hook at -30.4.
  if (transform().localPosition().y <= static_cast<float>(lengthHock) &&
      dayCauScript->typeAction == TypeAction::ThaCau) {
    KeoCau();
  }
  const Input& input = engine().input();
  const bool fingerMoved = input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::kMoved;
  if (fingerMoved || input.steer() != 0) Steer();
}

std::optional<float> LuoiCauScript::SteerTarget() const {
  const Camera* camera = Camera::Main(engine().world());
  if (!camera) return std::nullopt;
  const Input& input = engine().input();
  if (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::kMoved) {
    const Vec2 screen = input.GetTouch(0).position;
    return camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0)).x;
  }
  // Keys and sticks lead the hook as a finger would from its side of the screen: fully held,
  // as far ahead as half the view is wide, never past the view's edge.
  const Vec2 screen = engine().platform().screenSize;
  const float left = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).x;
  const float right = camera->ScreenToWorldPoint(Vec3(screen.x, 0, 0)).x;
  // In a view from -3 to 3, a hook at 1 with steer 0.5 aims at 1 + 0.5 * 6 * 0.5 = 2.5; full steer
  // would aim at 4 and is held at 3.
  const float ahead = transform().position().x + input.steer() * (right - left) * 0.5f;
  return std::clamp(ahead, left, right);
}

void LuoiCauScript::Steer() {
  if (dayCauScript->typeAction != TypeAction::KeoCau) return;
  const auto capacity = HockSize();
  if (!capacity) return;
  Vec3 position = transform().position();
  const float dt = engine().time().deltaTime;
  if (numberFishNow < *capacity) {
    const std::optional<float> target = SteerTarget();
    if (!target) return;
    // Covers a share of the remaining distance, so the hook slows as it nears the finger: dt 0.02,
    // distance 2 and speed 4 move it 0.02 * 2 * 4 * 5 = 0.8.
    position.x += dt * (*target - position.x) * speed * kSteerFactor;
  } else if (numberFishNow == *capacity && target) {
    // A full hook ignores the finger and drifts sideways towards the target, at a rate that does
    // not depend on speed.
    position.x += dt * (target->transform().position().x - position.x);
  } else {
    return;
  }
  transform().SetPosition(position);
}

void LuoiCauScript::FixedUpdate() {
  if (!dayCauScript || !rig2D || !Playing()) return;
  const TypeAction action = dayCauScript->typeAction;
  if (action == TypeAction::Nghi) return;
  const Vec2 direction(velocity.x, velocity.y);
  const auto lineFactor = [this] {
    // The saved index plus one: index 0 leaves the speed as it is, index 2 triples it.
    return static_cast<float>(engine().store().GetInt(MyConstant::keyIndexLength)) + 1.0f;
  };
  if (action == TypeAction::ThaCau) {
    rig2D->velocity = direction * speed * lineFactor();
    return;
  }
  const auto capacity = HockSize();
  if (!capacity) return;
  // While there is room the pull runs at 1.25 times speed whatever the line index. Once full, the
  // hook rises with the line's factor, 4 times speed at index 3.
  const float factor = numberFishNow < *capacity ? kPullFactor : lineFactor();
  rig2D->velocity = direction * speed * factor;
}

void LuoiCauScript::OnTriggerEnter2D(GameObject& other) {
  if (!dayCauScript || dayCauScript->typeAction != TypeAction::KeoCau) return;
  if (other.tag() != names::kFishTag) return;
  const auto capacity = HockSize();
  if (!capacity || numberFishNow >= *capacity) return;
  CFishScript* fish = other.GetComponent<CFishScript>();
  // A fish already on the hook can touch the trigger again; this keeps it from being counted
  // twice.
  if (!fish || fish->fishAction == EnumFishAction::CanCau) return;
  Catch(other, *fish);
}

void LuoiCauScript::Catch(GameObject& other, CFishScript& fish) {
  if (Sound()) {
    if (other.children().size() >= kItemChildren) {
      Sound()->MakeDopMoiItemSound();
    } else {
      Sound()->MakeCatchFishSound();
    }
  }
  fish.fishAction = EnumFishAction::CanCau;
  // A top-level fish stays visible when its band group is hidden.
  if (other.parent()) other.SetParent(nullptr, true);
  listFishCanCau.push_back(&other);
  // Older catches are hidden so that the hook never carries a long tail of fish.
  const std::size_t caught = listFishCanCau.size();
  const auto shown = static_cast<std::size_t>(maxFishInHock);
  // With maxFishInHock 5, the fifth catch hides entry 0 and the sixth hides entry 1, leaving the
  // newest four in view.
  if (caught >= shown) listFishCanCau[caught - shown]->SetActive(false);
  ++numberFishNow;
  // While a speed-up lasts, a catch does not slow the hook.
  if (isUpSpeed) return;
  // Never drops below speedMin: with speedMin 1, speed 5 less 2 gives 3, less 4.5 is raised to 1,
  // and a reduction of 5 or more goes straight to 1.
  speed = speed > fish.reduceSpeed ? std::max(speed - fish.reduceSpeed, speedMin) : speedMin;
}

// Ends a cast early from either moving phase. At rest it does nothing, so the result is not
// scheduled a second time.
void LuoiCauScript::ReelIn() {
  if (!dayCauScript || dayCauScript->typeAction == TypeAction::Nghi) return;
  FinishKeoCau();
}

void LuoiCauScript::CheckFinishKeoCau() {
  if (dayCauScript->typeAction != TypeAction::KeoCau) return;
  if (transform().localPosition().y <= maxY) return;
  FinishKeoCau();
}

void LuoiCauScript::FinishKeoCau() {
  if (rig2D) {
    rig2D->velocity = Vec2(0);
    rig2D->gravityScale = 0;
  }
  dayCauScript->typeAction = TypeAction::Nghi;
  transform().SetLocalPosition(prePosition);
  SetCatEat(true);
  if (Sound()) Sound()->MakeCatJumpSound();
  // All are hidden at once, including those still in view, so that MoveOutListFish can bring them
  // back one by one.
  for (GameObject* fish : listFishCanCau) fish->SetActive(false);
  if (!listFishCanCau.empty()) {
    StartRoutine("MoveOutListFish", MoveOutListFish());
  } else {
    // With no fish to release, the routine that would otherwise schedule the result is not
    // started, so it is scheduled here.
    Invoke("ShowPreWin", kResultAfterEmptyPull);
  }
  if (Sound()) Sound()->MakeFinishKeoCauSound();
}

// Releases one fish per 0.05 s and schedules the result 2 s after the last: ten fish take about
// half a second, so the result comes after roughly 2.5 s.
Routine LuoiCauScript::MoveOutListFish() {
  while (!listFishCanCau.empty()) {
    co_await WaitSeconds{kReleaseInterval};
    // Newest first: each fish starts its flight to the basket as it reappears.
    GameObject* fish = listFishCanCau.back();
    listFishCanCau.pop_back();
    fish->SetActive(true);
    if (listFishCanCau.empty()) Invoke("ShowPreWin", kResultAfterRelease);
  }
}

// Ends the cat's Eat state that FinishKeoCau began; without a menu the animation and sound still
// run.
void LuoiCauScript::ShowPreWin() {
  if (menuPlayScript) menuPlayScript->ShowPreWin();
  SetCatEat(false);
  if (Sound()) Sound()->MakeCatEatSound();
}

// Loops without end and ticks whether or not a charge is active. A charge of 3 that begins between
// ticks is switched off on the third tick, so it lasts between two and three seconds of sea time.
Routine LuoiCauScript::TimeUpSpeed() {
  for (;;) {
    if (isUpSpeed) {
      timeUpSpeed -= 1;
      if (timeUpSpeed <= 0) isUpSpeed = false;
    }
    // A charge lasts for fishing time: it stands with the sea while a panel waits.
    co_await WaitSeconds{kSpeedUpTick, kSeaTime};
  }
}

void LuoiCauScript::SetCatEat(bool eat) {
  // Both the cat and its Animator are optional; a cast runs the same without them.
  if (!cat) return;
  if (Animator* animator = cat->GetComponent<Animator>()) animator->SetBool(kCatEat, eat);
}

}  // namespace gm
