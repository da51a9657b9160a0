/*
 * Drives the engine's Localization with language folders written to the data directory. The JSON
 * files in a language's folder together form one table of texts, and SetLanguage switches to
 * another table. It returns false for a code it can't use and throws DataError for a folder with a
 * bad file, in both cases keeping the current language. A Text component with a key has to follow
 * each switch for as long as it exists.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/data/data_error.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

class LocalizationTest : public EngineFixture {
 protected:
  // English is split over two files and German is not, so lookups can't depend on which file holds
  // a key.
  void SetUp() override {
    WriteFile(dataDir() / "lang" / "en" / "a.json", R"({"Hello": "Hello"})");
    WriteFile(dataDir() / "lang" / "en" / "b.json", R"({"Score": "{0} of {1}"})");
    WriteFile(dataDir() / "lang" / "de" / "a.json",
              R"({"Hello": "Hallo", "Score": "{0} von {1}"})");
  }
};

TEST_F(LocalizationTest, TextsFollowTheLanguageAndMissingKeysGiveTheKeyLoggedOnce) {
  Localization& texts = Start().localization();
  EXPECT_EQ(texts.language(), "en");
  EXPECT_EQ(texts.Get("Hello"), "Hello");
  EXPECT_EQ(texts.Format("Score", {"7", "10"}), "7 of 10");
  EXPECT_TRUE(texts.SetLanguage("de"));
  EXPECT_EQ(texts.Get("Hello"), "Hallo");
  EXPECT_EQ(texts.Format("Score", {"7", "10"}), "7 von 10");
  // Drops whatever the start and the switches logged, so that the count below covers the two
  // failed lookups alone.
  engine().log().TakeLines();
  EXPECT_EQ(texts.Get("Nope"), "Nope");
  EXPECT_EQ(texts.Get("Nope"), "Nope");
  EXPECT_EQ(engine().log().TakeLines().size(), 1u);
  // No file for the code, or a code that is not a plain name: nothing changes.
  EXPECT_FALSE(texts.SetLanguage("pl"));
  // The code names a folder under lang, and this one would step out of it.
  EXPECT_FALSE(texts.SetLanguage("../de"));
  EXPECT_EQ(texts.language(), "de");
}

TEST_F(LocalizationTest, ABadFileIsNamedAndLeavesTheLanguageAsItWas) {
  struct Case {
    const char* code;
    const char* a;
    const char* b;
    const char* named;
  };
  // In turn: a value that is not a string, a key defined in both files, and a top level that is
  // not an object.
  const Case cases[] = {{"fr", R"({"Hello": 5})", "{}", "a.json"},
                        {"nl", R"({"Hello": "Hallo"})", R"({"Hello": "Dag"})", "a.json"},
                        {"it", "[1]", "{}", "a.json"}};
  Localization& texts = Start().localization();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    WriteFile(dataDir() / "lang" / c.code / "a.json", c.a);
    WriteFile(dataDir() / "lang" / c.code / "b.json", c.b);
    try {
      texts.SetLanguage(c.code);
      // Reached only when nothing was thrown. It records the failure without leaving the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "expected a DataError";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    EXPECT_EQ(texts.language(), "en");
    // The nl case has a valid a.json with "Hallo"; filling the live table file by file would leave
    // that text behind after the throw.
    EXPECT_EQ(texts.Get("Hello"), "Hello");
  }
  // A file of texts that is no regular file is named, not passed over for missing texts.
  WriteFile(dataDir() / "lang" / "pt" / "a.json", R"({"Hello": "Olá"})");
  // Opening a FIFO for reading normally blocks until a writer comes, so the kind of file has to be
  // checked before it is opened.
  ASSERT_EQ(mkfifo((dataDir() / "lang" / "pt" / "b.json").c_str(), 0644), 0);
  try {
    texts.SetLanguage("pt");
    ADD_FAILURE() << "expected a DataError";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("b.json: is a FIFO"), std::string::npos) << e.what();
  }
  EXPECT_EQ(texts.language(), "en");
}

TEST_F(LocalizationTest, KeyedTextsChangeWithTheLanguageUntilDestroyed) {
  WriteScene("s", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [{"name": "T", "components": [{"type": "RectTransform"},
                                              {"type": "Text", "key": "Hello"}]}]}]})");
  Engine& e = Start();
  e.LoadSceneNow("s");
  Text* text = e.world().Find("T")->GetComponent<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Hello");
  // No frame runs before the next check, so the component's text must change within this call.
  e.localization().SetLanguage("de");
  EXPECT_EQ(text->text, "Hallo");
  // From here on the pointer held in text is dangling and must not be read.
  e.world().DestroyImmediate(*e.world().Find("T"));
  Frames(1);
  // The destroyed text no longer listens.
  EXPECT_TRUE(e.localization().SetLanguage("en"));
}

}  // namespace
}  // namespace gm::test
