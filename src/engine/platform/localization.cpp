/*
 * Loads the texts of one language from a folder of JSON files and answers lookups by key, filling
 * placeholders where asked. Loading is lazy: the first Get or Has reads the current language
 * unless SetLanguage has already done so. Both ways go through ReadLanguage, which builds a new
 * map and hands it over only when each file has been read. SetLanguage then calls the subscribers,
 * which can fetch their texts anew from the object they are given.
 */
#include "engine/platform/localization.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"

namespace gm {

namespace {

void ReadTextsInto(const std::filesystem::path& file,
                   std::unordered_map<std::string, std::string>& texts,
                   std::unordered_map<std::string, std::string>& fileOfKey) {
  const nlohmann::json doc = ReadJsonFile(file);
  if (!doc.is_object())
    throw DataError(fmt::format("{}: expected an object of key -> text", file.string()));
  for (const auto& [key, value] : doc.items()) {
    if (!value.is_string())
      throw DataError(fmt::format("{}: \"{}\" is not a text", file.string(), key));
    // emplace leaves an existing entry alone, so `it` still holds the first file's name: with "ok"
    // in both a.json and b.json, reading b.json throws and names a.json.
    if (auto [it, fresh] = fileOfKey.emplace(key, file.filename().string()); !fresh)
      throw DataError(
          fmt::format("{}: \"{}\" is also given in {}", file.string(), key, it->second));
    texts.emplace(key, value.get<std::string>());
  }
}

// Every .json file of the language's folder, in name order, so that errors are repeatable. One
// that is no regular file (a FIFO, a device, a broken link) is read too, to be refused by name.
std::unordered_map<std::string, std::string> ReadLanguage(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_directory() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::unordered_map<std::string, std::string> texts;
  std::unordered_map<std::string, std::string> fileOfKey;
  for (const auto& file : files) ReadTextsInto(file, texts, fileOfKey);
  return texts;
}

}  // namespace

Localization::Localization(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), log_(log) {}

bool Localization::HasLanguage(std::string_view code) const {
  // Refusing separators and dots keeps the code a single folder name directly below folder_:
  // "../x" and "a.b" are both turned down before the disk is asked.
  if (code.empty() || code.find_first_of("/\\.") != std::string_view::npos) return false;
  std::error_code ec;
  // With the error_code overload, a folder that cannot be examined counts as absent instead of
  // throwing.
  return std::filesystem::is_directory(folder_ / std::string(code), ec);
}

bool Localization::SetLanguage(std::string_view code) {
  if (!HasLanguage(code)) return false;
  if (!loaded_ || code != language_) {
    // Reading comes before any member changes, so a DataError leaves the old texts and language in
    // force. References that Get returned earlier do not outlive this assignment.
    texts_ = ReadLanguage(folder_ / std::string(code));
    language_ = std::string(code);
    loaded_ = true;
    // Missing keys are remembered per language; without this, a key lacking in the new language
    // too would go unlogged.
    reportedMissing_.clear();
  }
  // Listeners may change listeners_ while it is walked, so the walk uses a copy. The token search
  // skips those removed meanwhile: if listener 1 unsubscribes listener 2, 2 is not called. One
  // added during the round first hears of the next change.
  const auto snapshot = listeners_;
  for (const auto& [token, listener] : snapshot) {
    const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                   [t = token](const auto& l) { return l.first == t; });
    if (still) listener(*this);
  }
  return true;
}

void Localization::EnsureLoaded() {
  if (loaded_) return;
  // Set before reading, so a language without a folder is not looked for again at each lookup.
  loaded_ = true;
  if (HasLanguage(language_)) texts_ = ReadLanguage(folder_ / language_);
}

const std::string& Localization::Get(std::string_view key) {
  EnsureLoaded();
  const std::string k(key);
  if (auto it = texts_.find(k); it != texts_.end()) return it->second;
  if (reportedMissing_.insert(k).second)
    log_.Line(fmt::format("TEXT: no text for \"{}\" in \"{}\"", k, language_));
  // Returns the set's own copy, because k ends with this call. Elements of an unordered_set keep
  // their address when it grows.
  return *reportedMissing_.find(k);
}

bool Localization::Has(std::string_view key) {
  EnsureLoaded();
  return texts_.contains(std::string(key));
}

std::string Localization::Format(std::string_view key,
                                 std::initializer_list<std::string_view> args) {
  std::string out;
  FormatInto(out, key, args);
  return out;
}

void Localization::FormatInto(std::string& out, std::string_view key,
                              std::initializer_list<std::string_view> args) {
  const std::string& pattern = Get(key);
  // The arguments must not be views into `out`, which is emptied before they are read.
  out.clear();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // With "{0} of {1}" and the arguments "3" and "10", the brace at 0 closes at 2, index is 0,
    // "3" is appended and the scan resumes after the brace; the result is "3 of 10". "{}",
    // "{name}" and an index with no argument are copied as they stand.
    if (pattern[i] == '{') {
      const std::size_t close = pattern.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        const std::string_view digits(pattern.data() + i + 1, close - i - 1);
        std::size_t index = 0;
        // Long digit runs are words, not argument numbers (and cannot overflow the index).
        bool numeric = digits.size() <= 3;
        for (char c : digits) {
          if (c < '0' || c > '9')
            numeric = false;
          else
            index = index * 10 + static_cast<std::size_t>(c - '0');
        }
        if (numeric && index < args.size()) {
          out.append(*(args.begin() + index));
          i = close;
          continue;
        }
      }
    }
    out.push_back(pattern[i]);
  }
}

int Localization::Subscribe(Listener listener) {
  // Tokens only count up, so an old token cannot remove a later subscriber.
  const int token = nextToken_++;
  listeners_.emplace_back(token, std::move(listener));
  return token;
}

void Localization::Unsubscribe(int token) {
  std::erase_if(listeners_, [token](const auto& l) { return l.first == token; });
}

}  // namespace gm
