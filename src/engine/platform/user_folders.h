#pragma once

#include <ctime>
#include <filesystem>
#include <functional>

namespace gm {

// Reads an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;

// The user's Pictures folder as the desktop names it (XDG user directories): XDG_PICTURES_DIR
// from the environment, else from $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else
// ~/Pictures. Empty when there is no home to put it under.
std::filesystem::path PicturesFolder(const EnvLookup& env);

// The save's folder, where the desktop keeps applications' data:
// $XDG_DATA_HOME/Gillmarsh/Gillmarsh, else ~/.local/share/Gillmarsh/Gillmarsh. A value that is
// empty or not absolute is no folder (it would put the save wherever the game was started). Empty
// when there is no home either.
std::filesystem::path SaveFolder(const EnvLookup& env);

// A PNG name in `folder` that no file has yet: "Gillmarsh 2027-01-04 14.05.09.png", then
// "... (2).png" and on when a picture was taken in the same second.
std::filesystem::path UniqueScreenshotPath(const std::filesystem::path& folder,
                                           const std::tm& localTime);

}  // namespace gm
