/*
 * Answers requests of one JSON object per line by running a named operation on the engine. Run
 * reads a line, HandleLine parses it, Handle looks up "op" in the table and calls its handler, and
 * ReplyLine turns the result back into text. Handlers report bad requests by throwing, and Handle
 * turns that into a reply with "ok" false, so one bad request does not end the session. The
 * constructor fills the table, and its handlers keep references to the engine and to the driver
 * itself, so both must stay in place while requests are served. The "frames" and "seconds"
 * operations step the engine inside the request, so their reply comes after the last frame.
 */
#include "engine/driver/driver.h"

#include <fmt/format.h>

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/audio/audio_recording.h"
#include "engine/data/codec.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/driver/device_operations.h"
#include "engine/engine.h"
#include "engine/platform/system_language.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_input_router.h"
#include "engine/ui/ui_raycast.h"

namespace gm {

namespace {

// The result points into the request and is good only as long as the request lives. A key holding
// JSON null counts as present.
const Json& Require(const Json& req, const char* key) {
  const auto it = req.find(key);
  if (it == req.end()) throw DataError(fmt::format("missing \"{}\"", key));
  return *it;
}

std::string RequireString(const Json& req, const char* key) {
  const Json& v = Require(req, key);
  if (!v.is_string()) throw DataError(fmt::format("\"{}\" must be a text", key));
  return v.get<std::string>();
}

// A number at most `limit` either side of 0: every count, time and position a request gives
// is converted further, and beyond the range those conversions are undefined.
double RequireNumber(const Json& req, const char* key, double limit = 1e9) {
  const Json& v = Require(req, key);
  if (!v.is_number()) throw DataError(fmt::format("\"{}\" must be a number", key));
  const double d = v.get<double>();
  // Written as a negated "at most" so that a NaN, which fails every comparison, is refused as
  // well.
  if (!(std::abs(d) <= limit)) {
    throw DataError(fmt::format("\"{}\" must be at most {:g} either side of 0", key, limit));
  }
  return d;
}

// Texts from a request shown back in an error.
std::string Quote(std::string_view text) { return fmt::format("\"{}\"", ClipText(text)); }

// How far the driver may move the clock in one request: a century.
constexpr double kMaxClockAdvance = 100.0 * 366 * 24 * 3600;
// Small enough for a 32-bit long. At the default step of 1/60 s it is about 46 hours of game time
// in one request.
constexpr long kMaxFrames = 10'000'000;

float OptionalDt(const Json& req) {
  if (!req.contains("dt")) return 1.0f / 60.0f;
  const double dt = RequireNumber(req, "dt");
  if (!(dt > 0) || dt > 10) throw DataError("\"dt\" must be above 0 and at most 10");
  return static_cast<float>(dt);
}

TouchPhase ParsePhase(const std::string& phase) {
  if (phase == "began") return TouchPhase::kBegan;
  if (phase == "moved") return TouchPhase::kMoved;
  if (phase == "stationary") return TouchPhase::kStationary;
  if (phase == "ended") return TouchPhase::kEnded;
  throw DataError(fmt::format("unknown touch phase {}", Quote(phase)));
}

// "active" and "activeSelf" are read from different getters here, while SetObjectField writes both
// through SetActive. A "get" of "active" after a "set" therefore need not give back the value
// written.
Json ObjectFields(GameObject& o, const std::string& field) {
  if (field == "name") return o.name();
  if (field == "tag") return o.tag();
  if (field == "active") return o.activeInHierarchy();
  if (field == "activeSelf") return o.activeSelf();
  throw DataError(fmt::format("GameObject has no field {}", Quote(field)));
}

// The setters return nothing; each `return` only leaves the chain before the throw at its end,
// which is reached by an unknown field alone.
void SetObjectField(GameObject& o, const std::string& field, const Json& v, ValueContext& ctx) {
  if (field == "name") return o.SetName(Codec<std::string>::Read(v, ctx));
  if (field == "tag") return o.SetTag(Codec<std::string>::Read(v, ctx));
  if (field == "active" || field == "activeSelf") return o.SetActive(Codec<bool>::Read(v, ctx));
  throw DataError(fmt::format("GameObject has no field {}", Quote(field)));
}

Json TransformField(Transform& t, const std::string& field, ValueContext& ctx) {
  if (field == "position") return Codec<Vec3>::Write(t.position(), ctx);
  if (field == "localPosition") return Codec<Vec3>::Write(t.localPosition(), ctx);
  if (field == "localScale") return Codec<Vec3>::Write(t.localScale(), ctx);
  throw DataError(fmt::format("Transform has no field {}", Quote(field)));
}

void SetTransformField(Transform& t, const std::string& field, const Json& v, ValueContext& ctx) {
  if (field == "position") return t.SetPosition(Codec<Vec3>::Read(v, ctx));
  if (field == "localPosition") return t.SetLocalPosition(Codec<Vec3>::Read(v, ctx));
  if (field == "localScale") return t.SetLocalScale(Codec<Vec3>::Read(v, ctx));
  throw DataError(fmt::format("Transform has no field {}", Quote(field)));
}

}  // namespace

// The device operations are added last, so one of them would replace an engine operation of the
// same name.
Driver::Driver(Engine& engine) : engine_(engine) {
  AddEngineOperations();
  AddDeviceOperations(*this, engine_);
}

// Registering a name again replaces the earlier handler without an error.
void Driver::AddOperation(std::string op, Operation handler) {
  ops_[std::move(op)] = std::move(handler);
}

// A handler may return null, which becomes an empty object, or an object; "ok" is then set over
// whatever the handler put there. Any other kind of reply cannot take a text key, and that
// exception becomes a failed reply too. Nothing is rolled back on failure: changes a handler made
// before it threw remain.
Json Driver::Handle(const Json& request) {
  try {
    if (!request.is_object()) throw DataError("a request must be a JSON object");
    const std::string op = RequireString(request, "op");
    const auto it = ops_.find(op);
    if (it == ops_.end()) throw DataError(fmt::format("unknown op {}", Quote(op)));
    Json reply = it->second(request);
    if (reply.is_null()) reply = Json::object();
    reply["ok"] = true;
    return reply;
  } catch (const std::exception& e) {
    return Json{{"ok", false}, {"error", e.what()}};
  }
}

// Parsing has its own catch so that text which is not JSON is told apart from a well-formed
// request that fails in Handle.
Json Driver::HandleLine(const std::string& line) {
  Json request;
  try {
    request = ParseJson(line, "request");
  } catch (const DataError& e) {
    return Json{{"ok", false}, {"error", fmt::format("malformed request: {}", e.what())}};
  }
  return Handle(request);
}

std::string Driver::ReplyLine(const std::string& line) {
  // Texts in a reply may carry bytes of the request that are not UTF-8: they go out replaced,
  // so that every reply is one valid JSON line.
  return HandleLine(line).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The quit flag is tested before the next read, so the reply to "quit" still goes out and the loop
// does not wait for another line. Blank lines, including a lone carriage return, get no reply.
// Flushing after each reply matters to a caller that waits for one before sending the next
// request.
int Driver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    out << ReplyLine(line) << '\n';
    out.flush();
  }
  return 0;
}

void Driver::AddEngineOperations() {
  // Capturing this reference by reference binds the handlers to the engine itself, so they stay
  // valid after this function returns. The helper lambdas below are locals and must be captured by
  // value for the same reason.
  Engine& e = engine_;
  // A path match wins; only when there is none is the text tried as a plain name. If several
  // objects share the name, the first in the list is taken without an error.
  auto resolveObject = [&e](const Json& req) -> GameObject& {
    const std::string path = RequireString(req, "object");
    GameObject* o = e.world().FindPath(path);
    if (!o) {
      const auto named = e.world().FindAllNamed(path, true);
      if (!named.empty()) o = named.front();
    }
    if (!o) throw DataError(fmt::format("no object {}", Quote(path)));
    return *o;
  };
  // The object named in the request, or the first one carrying the component.
  auto target = [&e, resolveObject](const Json& req, const std::string& comp) -> GameObject& {
    if (req.contains("object")) return resolveObject(req);
    // An unknown component type and a known type that no object carries both leave `c` null and
    // give the same error.
    const TypeInfo* type = e.types().Find(comp);
    Component* c = type ? e.world().FindComponentIncludingInactive(*type) : nullptr;
    if (!c) throw DataError(fmt::format("no object carries {}", ClipText(comp)));
    return c->gameObject();
  };
  // Still needed after `target`, which does not look at the component when the request names the
  // object.
  auto component = [](GameObject& o, const std::string& comp) -> Component& {
    Component* c = o.FindComponent(comp);
    if (!c) throw DataError(fmt::format("object {} has no {}", Quote(o.name()), ClipText(comp)));
    return *c;
  };

  ops_["load"] = [&e](const Json& req) {
    e.LoadSceneNow(RequireString(req, "scene"));
    return Json{{"scene", e.sceneName()}};
  };
  auto runFrames = [&e](double n, float dt) {
    // The negated form also stops NaN and infinity, which "seconds" can produce when a tiny "dt"
    // becomes 0 as a float. It must come before lround, whose result is unspecified for a value
    // outside long. A count of 0 is allowed and just reports the current time.
    if (!(n >= 0 && n <= kMaxFrames)) {
      throw DataError(fmt::format("frame count out of range (0 to {})", kMaxFrames));
    }
    for (long i = 0, count = std::lround(n); i < count; ++i) e.Frame(dt);
    return Json{{"frame", e.time().frameCount}, {"time", e.time().time}};
  };
  ops_["frames"] = [runFrames](const Json& req) {
    const double n = RequireNumber(req, "n");
    if (n != std::floor(n)) throw DataError("\"n\" must be a whole number");
    return runFrames(n, OptionalDt(req));
  };
  ops_["seconds"] = [runFrames](const Json& req) {
    const float dt = OptionalDt(req);
    const double s = RequireNumber(req, "s");
    // Only whole frames are run, so the time played can differ from "s" by up to half a step: 0.51
    // s at 1/60 is 30.6 steps and runs 31 frames. Rounding also absorbs float error: 1 s divided
    // by the float 1/60 is slightly below 60, and cutting it off would run 59.
    return runFrames(std::round(s / dt), dt);
  };
  ops_["state"] = [&e](const Json&) {
    return Json{{"scene", e.sceneName()},
                {"timeScale", e.time().timeScale},
                {"frame", e.time().frameCount},
                {"time", e.time().time}};
  };
  ops_["find"] = [&e](const Json& req) {
    std::vector<GameObject*> found;
    // "name" wins when both are given. No match is not an error: the reply has a count of 0 and an
    // empty list.
    if (req.contains("name")) {
      found = e.world().FindAllNamed(RequireString(req, "name"), false);
    } else if (req.contains("tag")) {
      found = e.world().FindAllWithTag(RequireString(req, "tag"));
    } else {
      throw DataError("\"find\" needs \"name\" or \"tag\"");
    }
    Json paths = Json::array();
    for (GameObject* o : found) paths.push_back(e.world().PathOf(*o));
    return Json{{"count", found.size()}, {"paths", paths}};
  };
  ops_["get"] = [&e, target, component](const Json& req) {
    const std::string comp = RequireString(req, "component");
    const std::string field = RequireString(req, "field");
    GameObject& o = target(req, comp);
    // "GameObject" and "Transform" are handled by name with fixed field lists; other components go
    // through the field table of their type.
    if (comp == "GameObject") return Json{{"value", ObjectFields(o, field)}};
    if (comp == "Transform") return Json{{"value", TransformField(o.transform(), field, e.live())}};
    Component& c = component(o, comp);
    const FieldInfo* f = c.type().FindField(field);
    if (!f) throw DataError(fmt::format("{} has no field {}", comp, Quote(field)));
    return Json{{"value", f->get(c, e.live())}};
  };
  ops_["set"] = [&e, target, component](const Json& req) {
    const std::string comp = RequireString(req, "component");
    const std::string field = RequireString(req, "field");
    // Fetched before the target is looked up, so a request without a value fails before anything
    // is touched. An explicit null passes this check and reaches the setter.
    const Json& value = Require(req, "value");
    GameObject& o = target(req, comp);
    if (comp == "GameObject") {
      SetObjectField(o, field, value, e.live());
    } else if (comp == "Transform") {
      SetTransformField(o.transform(), field, value, e.live());
    } else {
      Component& c = component(o, comp);
      const FieldInfo* f = c.type().FindField(field);
      if (!f) throw DataError(fmt::format("{} has no field {}", comp, Quote(field)));
      f->set(c, value, e.live());
    }
    return Json::object();
  };
  ops_["call"] = [&e, target, component](const Json& req) {
    const std::string comp = RequireString(req, "component");
    const std::string method = RequireString(req, "method");
    Component& c = component(target(req, comp), comp);
    const MethodInfo* m = c.type().FindMethod(method);
    if (!m) throw DataError(fmt::format("{} has no method {}", comp, Quote(method)));
    // The `contains` test is required: reading a missing key from a const Json with [] is
    // undefined. Without "args" the method gets an empty array.
    const Json args = req.contains("args") ? req["args"] : Json::array();
    return Json{{"result", m->call(c, args, e.live())}};
  };
  // Only where a tap would click: active, interactable and topmost at the button's centre.
  ops_["click"] = [resolveObject](const Json& req) {
    GameObject& o = resolveObject(req);
    Button* b = o.GetComponent<Button>();
    // The order matters: the null test guards the dereference, and Click runs only after the
    // topmost test has passed. A refused click is still a successful request, with "clicked"
    // false.
    return Json{{"clicked", b != nullptr && UiInputRouter::IsTopmostAt(*b) && b->Click()}};
  };
  // Where a UI element is drawn, in the screen pixels touches use (origin bottom left).
  ops_["rect"] = [&e, resolveObject](const Json& req) {
    GameObject& o = resolveObject(req);
    const std::optional<UiRect> rect = UiRaycaster(e).RectOf(o);
    if (!rect) throw DataError(fmt::format("{} is not shown on a canvas", e.world().PathOf(o)));
    // Each point goes out as an array of two numbers, [x, y].
    return Json{{"min", {rect->min.x, rect->min.y}},
                {"max", {rect->max.x, rect->max.y}},
                {"center", {rect->center().x, rect->center().y}}};
  };
  // Only hands the touch to the input and runs no frame, so a drag can be spread over time by
  // putting "frames" requests between "began", "moved" and "ended".
  ops_["touch"] = [&e](const Json& req) {
    const TouchPhase phase = ParsePhase(RequireString(req, "phase"));
    const auto x = static_cast<float>(RequireNumber(req, "x"));
    const auto y = static_cast<float>(RequireNumber(req, "y"));
    e.input().Feed(0, phase, {x, y});
    return Json::object();
  };
  ops_["store"] = [&e](const Json& req) {
    const std::string action = RequireString(req, "action");
    KeyValueStore& s = e.store();
    // Handled before "key" is read because it is the one action that needs none. For the rest, a
    // missing key is reported before an unknown action.
    if (action == "delete_all") {
      s.DeleteAll();
      return Json::object();
    }
    const std::string key = RequireString(req, "key");
    if (action == "get_int") return Json{{"value", s.GetInt(key)}};
    if (action == "get_string") return Json{{"value", std::string(s.GetString(key))}};
    if (action == "has") return Json{{"value", s.Has(key)}};
    if (action == "set_int") {
      s.SetInt(key, Codec<int>::Read(Require(req, "value"), e.live()));
      return Json::object();
    }
    if (action == "set_string") {
      s.SetString(key, RequireString(req, "value"));
      return Json::object();
    }
    throw DataError(fmt::format("unknown store action {}", Quote(action)));
  };
  ops_["log"] = [&e](const Json&) { return Json{{"lines", e.log().TakeLines()}}; };
  ops_["sounds"] = [&e](const Json&) {
    // The cast gives null for any other kind of audio, and the request then fails instead of
    // replying with an empty list.
    auto* recording = dynamic_cast<RecordingAudio*>(&e.audio());
    if (!recording) throw DataError("sounds are played, not recorded, in this run");
    return Json{{"played", recording->TakeLabels()}};
  };
  ops_["clock"] = [&e](const Json& req) {
    if (req.contains("set")) {
      const auto local = Clock::ParseIso(RequireString(req, "set"));
      if (!local) throw DataError("\"set\" must be a local time YYYY-MM-DDTHH:MM:SS that exists");
      e.clock().Set(Clock::FromLocal(*local));
    } else if (req.contains("advance")) {
      // Passes its own limit because the default of 1e9 seconds is only about 31.7 years, short of
      // the century allowed here. A negative number within the limit is passed on as it is.
      e.clock().Advance(RequireNumber(req, "advance", kMaxClockAdvance));
    } else {
      throw DataError("\"clock\" needs \"set\" or \"advance\"");
    }
    return Json{{"now", Clock::FormatIso(e.clock().NowLocal())}};
  };
  // The device's language, by name ("German") or by locale ("de_DE.UTF-8", "zh-Hant").
  ops_["locale"] = [&e](const Json& req) {
    // "locale" wins over "language" and is converted to a name; "language" is stored exactly as
    // given.
    e.platform().systemLanguage = req.contains("locale")
                                      ? LanguageNameOfLocale(RequireString(req, "locale"))
                                      : RequireString(req, "language");
    return Json{{"language", e.platform().systemLanguage}};
  };
  // The addresses the game asked to open since the last call.
  ops_["urls"] = [&e](const Json&) {
    Json urls = std::move(e.platform().openedUrls);
    // The move above does not guarantee an empty list, so it is cleared explicitly; otherwise
    // addresses could be reported twice.
    e.platform().openedUrls.clear();
    return Json{{"urls", urls}};
  };
  ops_["seed"] = [&e](const Json& req) {
    const Json& value = Require(req, "value");
    // Anything that is not a number becomes -1, so the range test below refuses it with the same
    // message as a negative one.
    const double v = value.is_number() ? value.get<double>() : -1;
    // Below 2^64, so that the conversion is defined.
    if (!(v >= 0 && v < 18446744073709551616.0) || v != std::floor(v)) {
      throw DataError("\"value\" must be a whole number from 0 to 2^64 - 1");
    }
    // An unsigned integer is taken directly because a double is exact only up to 2^53:
    // 9007199254740993 would turn into 9007199254740992 and seed differently. A value written as
    // 3.0 takes the other branch and seeds with 3.
    e.random().Seed(value.is_number_unsigned() ? value.get<std::uint64_t>()
                                               : static_cast<std::uint64_t>(v));
    return Json::object();
  };
  ops_["objects"] = [&e, resolveObject](const Json& req) {
    // Wraps "under" as "object" so that the same lookup by path, then by name, applies.
    GameObject& root = resolveObject(Json{{"object", RequireString(req, "under")}});
    Json list = Json::array();
    // A std::function, because the lambda has to call itself by name. An object is listed before
    // its children, so a parent's entry comes ahead of its whole subtree.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      Json comps = Json::array();
      for (const auto& c : o.components()) {
        if (c->alive()) comps.push_back(c->type().name);
      }
      list.push_back(Json{{"path", e.world().PathOf(o)},
                          {"name", o.name()},
                          {"activeSelf", o.activeSelf()},
                          {"active", o.activeInHierarchy()},
                          {"components", comps}});
      for (GameObject* child : o.children()) walk(*child);
    };
    // Starts at the children, so the root itself is not in the list, and a root without children
    // gives an empty one.
    for (GameObject* child : root.children()) walk(*child);
    return Json{{"objects", list}};
  };
  ops_["quit"] = [this](const Json&) {
    // Only sets the flag; Run sees it after this request's reply has been written.
    quit_ = true;
    return Json::object();
  };
}

}  // namespace gm
