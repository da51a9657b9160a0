#pragma once

#include <array>

namespace gm {

// Unicode properties the layout needs, read from HarfBuzz's character tables.

// Combining marks and joiners: they belong to the character before them and are never split
// from it (not by a font change, not by a line break).
bool IsClusterContinuation(char32_t cp);

// Spaces at which a line may end; they are dropped at the end of a wrapped line.
bool IsBreakSpace(char32_t cp);

// A four-letter ISO 15924 script tag ("Latn", "Thai", "Hani", ...) plus the terminating zero,
// the form SDL_ttf takes.
using ScriptTag = std::array<char, 5>;

// The character's own script; Common ("Zyyy") and Inherited ("Zinh") for characters shared
// between scripts (spaces, digits, punctuation, marks).
ScriptTag ScriptOf(char32_t cp);
bool IsSharedScript(const ScriptTag& tag);
bool IsRightToLeft(const ScriptTag& tag);

// Chinese and Japanese characters (ideographs, kana, their punctuation): a line may break
// between any two of them, except before closing punctuation and small kana and after opening
// punctuation.
bool IsCjkBreakable(char32_t cp);
bool ForbidsBreakBefore(char32_t cp);
bool ForbidsBreakAfter(char32_t cp);

// Thai letters and marks: the Thai dictionary breaker finds the word boundaries in them.
bool IsThai(char32_t cp);

}  // namespace gm
