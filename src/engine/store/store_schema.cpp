/*
 * Binds a key and its value to the upsert statements and computes the checksum kept with each
 * copy. Reading recomputes the same Checksum, so any change to the bytes mixed in, or to their
 * order, makes every copy already saved fail its check.
 */
#include "engine/store/store_schema.h"

#include <cstdint>

#include "engine/store/store_sqlite.h"

namespace gm::store_schema {

namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= kPrime;
  }
}

// Little-endian whatever the machine, so that a save moved between machines still checks.
void MixNumber(std::uint64_t& hash, std::uint64_t number) {
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(number >> (8 * i));
  Mix(hash, bytes, sizeof bytes);
}

}  // namespace

std::int64_t Checksum(std::string_view key, const StoreValue& value) {
  std::uint64_t hash = kOffset;
  // Lengths go in before the bytes, so that moving a byte between key and value changes what is
  // hashed.
  MixNumber(hash, key.size());
  Mix(hash, key.data(), key.size());
  if (const int* number = std::get_if<int>(&value)) {
    MixNumber(hash, 1);
    // The cast stops sign extension: -1 is mixed as 4294967295, not as eight 0xff bytes.
    MixNumber(hash, static_cast<std::uint32_t>(*number));
  } else {
    const std::string& text = std::get<std::string>(value);
    MixNumber(hash, 2);
    MixNumber(hash, text.size());
    Mix(hash, text.data(), text.size());
  }
  return static_cast<std::int64_t>(hash);  // modulo 2^64, as C++20 defines it
}

// Text is bound without being copied, so `key` and `value` must stay alive and unchanged until the
// statement has run. The unused column is bound to NULL explicitly, since a reused statement keeps
// its earlier bindings. The first failure skips the rest and is returned.
int BindRow(sqlite3_stmt* statement, std::string_view key, const StoreValue& value, bool copy) {
  int rc = sqlite::BindText(statement, 1, key);
  if (const int* number = std::get_if<int>(&value)) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, *number);
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(statement, 3);
  } else {
    if (rc == SQLITE_OK) rc = sqlite3_bind_null(statement, 2);
    if (rc == SQLITE_OK) rc = sqlite::BindText(statement, 3, std::get<std::string>(value));
  }
  if (copy && rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 4, Checksum(key, value));
  return rc;
}

}  // namespace gm::store_schema
