/*
 * Runs the font cutting tool and holds its output against the installed fonts. One test lets the
 * tool write into a temporary folder, reads the resulting fonts.json, compares it with the default
 * font chain entry by entry, and then lays out the same texts through two font services, one on
 * the installed fonts and one on the cut ones. The other test feeds hand-written lists to the list
 * reader to pin what it refuses and how it resolves a file name. The first test needs python3
 * under /usr/bin and the installed fonts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "engine/text/font_list.h"
#include "engine/text/font_service.h"
#include "game/menus/play/LanguageTable.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource(GM_SOURCE_DIR);

// Every text shown in a language: its own, those the scenes show as they are, and numbers as
// the code writes them.
std::vector<std::string> TextsShownIn(const std::string& code) {
  // The minus is U+2212, not the ASCII hyphen, and the last entry has the multiplication sign. The
  // language files need not contain either, so a cut that dropped them could go unnoticed without
  // these entries.
  std::vector<std::string> texts = {"$2147483647", "+$60",  "\u2212$30",
                                    "16200/18100", "01:30", "\u00d73"};
  for (const auto& entry : fs::directory_iterator(kSource / "data" / "lang" / code)) {
    const nlohmann::json file = ReadJsonFile(entry.path());
    // get<std::string>() throws on any other type, so a language file must be a flat object of
    // strings.
    for (const auto& [key, text] : file.items()) texts.push_back(text.get<std::string>());
  }
  // A std::function, because the lambda calls itself through its own captured name.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
    // The is_object() test must come first: value() throws on a node that is not an object.
    if (node.is_object() && node.value("type", "") == "Text" && node.contains("text")) {
      texts.push_back(node["text"].get<std::string>());
    }
    if (node.is_structured()) {
      for (const auto& child : node) collect(child);
    }
  };
  for (const auto& entry : fs::directory_iterator(kSource / "data" / "scenes")) {
    collect(ReadJsonFile(entry.path()));
  }
  return texts;
}

// The tool's cut fonts draw every text of every language as the installed fonts do: the same
// faces for the same characters, the same shaping and widths, nothing missing.
TEST(CutFonts, DrawEveryLanguageAsTheInstalledFontsDo) {
  TempDir out;
  // The quotes keep a path with spaces in one shell argument. Only standard output is dropped, so
  // the tool's error messages still show when it fails.
  const std::string command = "/usr/bin/python3 '" + (kSource / "tools" / "cut_fonts.py").string() +
                              "' '" + out.path().string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const std::vector<FoundFont> cut = ReadFontList(out.path() / "fonts.json");
  const std::vector<FontRequest> chain = DefaultFontChain();
  // The loop indexes both lists by the chain's size, so unequal sizes must stop the test here.
  ASSERT_EQ(cut.size(), chain.size());
  for (std::size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(cut[i].family, chain[i].family);
    EXPECT_EQ(cut[i].languages, chain[i].languages) << cut[i].family;
    // 400u << 10 is 409600 bytes, or 400 KiB for each file.
    EXPECT_LT(fs::file_size(cut[i].file), 400u << 10) << cut[i].file << " is not cut down";
  }
  Log log;
  log.SetEcho(false);
  const std::unique_ptr<FontService> installed = FontService::Create(log);
  const std::unique_ptr<FontService> carried = FontService::Create(log, cut);
  const TextStyle style{.pixelSize = 30};
  for (const std::string_view code : kCultureCodes) {
    installed->UseLanguage(code);
    carried->UseLanguage(code);
    for (const std::string& text : TextsShownIn(std::string(code))) {
      const TextLayout want = installed->Layout(text, style);
      const TextLayout got = carried->Layout(text, style);
      EXPECT_EQ(got.missingGlyphs, 0u) << code << ": " << text;
      EXPECT_EQ(got.width, want.width) << code << ": " << text;
      // The loops below index want by the sizes of got, so a differing count of lines or runs has
      // to end the test before an index runs past the end.
      ASSERT_EQ(got.lines.size(), want.lines.size()) << code << ": " << text;
      for (std::size_t l = 0; l < got.lines.size(); ++l) {
        ASSERT_EQ(got.lines[l].runs.size(), want.lines[l].runs.size()) << code << ": " << text;
        for (std::size_t r = 0; r < got.lines[l].runs.size(); ++r) {
          // Each service has its own font objects, so the faces are compared by family name and
          // not by pointer.
          EXPECT_STREQ(TTF_FontFaceFamilyName(got.lines[l].runs[r].font),
                       TTF_FontFaceFamilyName(want.lines[l].runs[r].font))
              << code << ": " << text;
        }
      }
    }
  }
}

TEST(CutFonts, AListThatLeadsOutOfItsFolderOrLacksAFieldIsRefused) {
  TempDir dir;
  const fs::path list = dir.path() / "fonts.json";
  const char* refused[] = {
      R"({"fonts": [{"family": "Noto Sans", "file": "../NotoSans-Bold.ttf"}]})",
      R"({"fonts": [{"family": "Noto Sans", "file": "/usr/share/fonts/x.ttf"}]})",
      R"({"fonts": [{"file": "NotoSans-Bold.ttf"}]})",
      R"({"fonts": [{"family": "Noto Sans", "file": "a.ttf", "languages": "ja"}]})",
      R"({"fonts": []})",
      R"([])",
  };
  for (const char* text : refused) {
    WriteFile(list, text);
    EXPECT_THROW(ReadFontList(list), DataError) << text;
  }
  // jp.otf is never created: the reader joins the name to the list's folder and does not ask for
  // the file to exist.
  WriteFile(list, R"({"fonts": [{"family": "Noto Sans CJK JP", "file": "jp.otf",
                                 "syntheticBold": false, "languages": ["ja"]}]})");
  const std::vector<FoundFont> fonts = ReadFontList(list);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0].file, (dir.path() / "jp.otf").string());
  EXPECT_EQ(fonts[0].languages, std::vector<std::string>{"ja"});
}

}  // namespace
}  // namespace gm::test
