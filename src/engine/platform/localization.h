#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gm {

class Log;

// Texts by key in the current language, from one folder per culture code: every
// data/lang/CODE/*.json is an object of key -> text, and a key lives in one file only.
// English ("en") until told otherwise.
class Localization {
 public:
  using Listener = std::function<void(Localization&)>;

  Localization(std::filesystem::path folder, Log& log);

  // Switches to a culture code ("de", "zh-CN"). Returns false, and changes nothing, when the
  // game has no file for it; a file that cannot be read throws DataError naming it.
  // Subscribers hear of every change, also to the language already current (whose files are
  // not read again).
  bool SetLanguage(std::string_view code);
  const std::string& language() const { return language_; }
  bool HasLanguage(std::string_view code) const;

  // The text of a key; a key the language lacks gives the key itself, logged once.
  const std::string& Get(std::string_view key);
  bool Has(std::string_view key);
  // Get(key) with "{0}", "{1}", ... replaced by the arguments in that order.
  std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
  // The same into `out`, which keeps its memory: for texts renewed several times a second.
  void FormatInto(std::string& out, std::string_view key,
                  std::initializer_list<std::string_view> args);

  // Returns a token for Unsubscribe. Listeners may subscribe and unsubscribe while notified.
  int Subscribe(Listener listener);
  void Unsubscribe(int token);
  std::size_t subscriberCount() const { return listeners_.size(); }

 private:
  void EnsureLoaded();

  std::filesystem::path folder_;
  Log& log_;
  std::string language_ = "en";
  bool loaded_ = false;
  std::unordered_map<std::string, std::string> texts_;
  std::unordered_set<std::string> reportedMissing_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextToken_ = 1;
};

}  // namespace gm
