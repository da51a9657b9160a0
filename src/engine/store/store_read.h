#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/store/store_value.h"

namespace gm {

// What a save file holds, read as far as it can be read.
struct SaveContents {
  StoreEntries entries;
  // The player's values found damaged, each restored from its copy or dropped (so that it
  // reads its default), in words for the log.
  std::vector<std::string> repaired;
  // Damage that changed no value: a bad copy, a damaged page whose rows were all read, objects
  // a save store never has.
  std::vector<std::string> faults;
  // SQLite's own check of the file's pages failed: rows may be lost without a trace.
  bool damagedPages = false;
  // A value could not be checked against a good copy (the copies cannot be read, or its own is
  // damaged or missing): it may have changed without a trace.
  bool unchecked = false;
  // Neither table could be read: nothing in the file is a save.
  bool noSave = false;
  // Written before copies were kept; sound otherwise.
  bool withoutCopies = false;

  bool Sound() const { return repaired.empty() && faults.empty() && !noSave; }
};

// Reads the save in `db` without writing to it. Throws sqlite::Error when the file cannot be
// read at all (not a database, locked, a failing disk).
SaveContents ReadSave(sqlite3* db);

}  // namespace gm
