/*
 * Moves a save file and its SQLite companions out of the way under one new timestamped name, so
 * that the set still belongs together. A free name is settled for the whole set before the first
 * rename.
 */
#include "engine/store/store_aside.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <array>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gm {

namespace {

// Companions count too: one left without its main file would otherwise be replaced, or be paired
// with the wrong database.
bool AnyExists(const std::filesystem::path& base) {
  if (std::filesystem::exists(base)) return true;
  for (const char* companion : kCompanions) {
    if (std::filesystem::exists(WithSuffix(base, companion))) return true;
  }
  return false;
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) {
    throw std::runtime_error(
        fmt::format("cannot move {} aside to {}: {}", from, to, error.message()));
  }
}

}  // namespace

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  // Appends to the name itself; /= would make a child path instead.
  out += suffix;
  return out;
}

bool Present(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
  std::filesystem::path base = WithSuffix(file, ".broken-" + stamp);
  std::filesystem::path target = base;
  // Counts from the bare base, so a second clash gives "-3", not "-2-3".
  for (int n = 2; AnyExists(target); ++n) target = WithSuffix(base, fmt::format("-{}", n));

  // The main file may be missing while companions remain.
  if (std::filesystem::exists(std::filesystem::symlink_status(file))) Rename(file, target);
  for (const char* companion : kCompanions) {
    std::filesystem::path from = WithSuffix(file, companion);
    if (std::filesystem::exists(from)) Rename(from, WithSuffix(target, companion));
  }
  return target;
}

}  // namespace gm
