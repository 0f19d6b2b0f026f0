// Font measurement with a real TrueType font, and the font resources.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/core/player.h"
#include "platform/engine/gui/font.h"
#include "platform/engine/resources/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The tests read this system font directly, so they need it installed at this path.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Loads the font at size 16 while a player exists. The fatal assertion in SetUp keeps the test
// body from running with a null font.
class FontTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font = Font::LoadFromFile(kDejaVu, 16, &error);
    ASSERT_NE(font, nullptr) << error;
  }
  Player player;
  Font* font = nullptr;
};

TEST_F(FontTest, MetricsComeFromTheFontAndScaleWithSize) {
  EXPECT_EQ(font->size(), 16);
  EXPECT_TRUE(font->hasFace());
  const float line = font->LineHeight();
  // The bounds are loose, from 1 to 1.5 times the size, because the exact height is the font's
  // own.
  EXPECT_GT(line, 16.0f);
  EXPECT_LT(line, 24.0f);
  EXPECT_GT(font->Ascent(), 10.0f);
  EXPECT_LT(font->Ascent(), line);
  // An explicit size overrides the font's own and scales in proportion: 32 / 16 doubles the height
  // and 48 / 16 triples the width.
  EXPECT_FLOAT_EQ(font->LineHeight(32), 2 * line);
  EXPECT_FLOAT_EQ(font->MeasureWidth("Hello", 48), 3 * font->MeasureWidth("Hello"));
  EXPECT_GT(font->MeasureWidth("WWWW"), 2 * font->MeasureWidth("iiii")) << "proportional";
  EXPECT_EQ(font->MeasureWidth(""), 0.0f);
  // Advances add up (up to kerning, which DejaVu does not apply between these).
  EXPECT_NEAR(font->MeasureWidth("ab"), font->MeasureWidth("a") + font->MeasureWidth("b"), 0.01f);
}

TEST_F(FontTest, CalcSizeCountsParagraphs) {
  const Vector2 one = font->CalcSize("short");
  const Vector2 two = font->CalcSize("short\na much longer line");
  EXPECT_FLOAT_EQ(one.y, font->LineHeight());
  EXPECT_FLOAT_EQ(two.y, 2 * font->LineHeight());
  // The width is that of the widest paragraph, while the height counts every one.
  EXPECT_FLOAT_EQ(two.x, font->MeasureWidth("a much longer line"));
  // Empty text still takes up one line.
  EXPECT_FLOAT_EQ(font->CalcSize("").y, font->LineHeight());
}

// Kerning (DejaVu kerns "AV" and "To") is summed into widths; measured
// through the caches, widths stay what they are on a font measuring afresh,
// for ASCII and other pairs, and wraps stay right past the cache's capacity.
TEST_F(FontTest, CachedMeasuresAndWrapsMatchAFreshFont) {
  const std::vector<std::string> texts = {"AV To", "Tö Vä AVA", "\xC3\x85V Wa Yo", "plain text"};
  // Kerning pulls the pair together, so it is narrower than its letters measured apart.
  EXPECT_LT(font->MeasureWidth("AV"), font->MeasureWidth("A") + font->MeasureWidth("V"));
  std::vector<std::pair<std::string, float>> wraps;
  // The text index repeats every 4 and the word number every 37, so all 80 texts differ. Widths
  // run from 30 to 36.
  for (int i = 0; i < 80; ++i)
    wraps.emplace_back(texts[i % texts.size()] + " word" + std::to_string(i % 37), 30.0f + i % 7);
  // The second round asks for the same texts again, so answers that come from a cache are compared
  // as well as first measurements.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [text, width] : wraps) {
      std::string error;
      // A new font for every comparison has no earlier measurements to lean on. It is destroyed at
      // the end of the turn, so the fonts do not pile up.
      Font* fresh = Font::LoadFromFile(kDejaVu, 16, &error);
      ASSERT_NE(fresh, nullptr) << error;
      SCOPED_TRACE(text + " at " + std::to_string(width));
      EXPECT_EQ(font->MeasureWidth(text), fresh->MeasureWidth(text));
      EXPECT_EQ(font->WrapLines(text, width), fresh->WrapLines(text, width));
      EXPECT_EQ(font->CalcWrappedSize(text, width).x, fresh->CalcWrappedSize(text, width).x);
      Object::DestroyImmediate(fresh);
    }
  }
}

TEST_F(FontTest, WrapBreaksAtSpacesWithinTheWidth) {
  // The extra unit keeps rounding from pushing "three four" onto two lines. The assertion below
  // confirms the other half of the setup, that "one two three" does not fit.
  const float width = font->MeasureWidth("three four") + 1;
  ASSERT_GT(font->MeasureWidth("one two three"), width);
  // The space at which a line breaks belongs to neither line.
  EXPECT_EQ(font->WrapLines("one two three four", width),
            (std::vector<std::string>{"one two", "three four"}));
  // Spaces that cause no break are kept as they are, doubled or leading, and an empty paragraph
  // gives an empty line.
  EXPECT_EQ(font->WrapLines("one  two", 1000), (std::vector<std::string>{"one  two"}));
  EXPECT_EQ(font->WrapLines("a\n\nb", 1000), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(font->WrapLines("", 1000), (std::vector<std::string>{""}));
  EXPECT_EQ(font->WrapLines("  indented", 1000), (std::vector<std::string>{"  indented"}));
  const Vector2 size = font->CalcWrappedSize("one two three four", width);
  EXPECT_FLOAT_EQ(size.y, 2 * font->LineHeight());
  // The width reported is that of the widest line, not the limit passed in.
  EXPECT_FLOAT_EQ(size.x, font->MeasureWidth("three four"));
}

TEST_F(FontTest, WrapSplitsAWordWiderThanTheLine) {
  const std::string word = "Supercalifragilistic";
  // With room for a third of the word, it needs at least three pieces. Together with "go" that
  // makes the four lines asserted below.
  const float width = font->MeasureWidth(word) / 3;
  const auto lines = font->WrapLines("go " + word, width);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "go");
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(font->MeasureWidth(lines[i]), width);
    EXPECT_FALSE(lines[i].empty());
    joined += lines[i];
  }
  // The pieces join up to the whole word, so a split neither loses a character nor adds a hyphen.
  EXPECT_EQ(joined, word);
}

TEST_F(FontTest, WrapAlwaysMakesProgressAndKeepsCharactersWhole) {
  // No character fits in width 0, so each line takes one regardless; otherwise the wrap could
  // never finish.
  const auto tiny = font->WrapLines("abc", 0);
  EXPECT_EQ(tiny, (std::vector<std::string>{"a", "b", "c"}));
  const std::string accented = "\xC3\xA9\xC3\xA9\xC3\xA9";  // three e-acute, two bytes each
  // Splitting by bytes would give six lines of broken UTF-8 instead of three whole characters.
  const auto lines = font->WrapLines(accented, 1);
  EXPECT_EQ(lines, (std::vector<std::string>(3, "\xC3\xA9")));
}

TEST_F(FontTest, TheDefaultFontMeasures) {
  Font* d = Font::Default();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d, Font::Default()) << "created once";
  EXPECT_EQ(d->size(), Font::kDefaultSize);
  EXPECT_GT(d->MeasureWidth("Hello"), 0.0f);
}

TEST(Font, UnreadableFilesAreReportedWithTheirName) {
  Player player;
  std::string error;
  EXPECT_EQ(Font::LoadFromFile("/no/such/font.ttf", 16, &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
  // The process id keeps test processes running side by side from sharing the file.
  const fs::path notAFont =
      fs::temp_directory_path() / ("arviewer_not_a_font_" + std::to_string(::getpid()) + ".ttf");
  std::ofstream(notAFont) << "plain text";
  // Cleared so that the text found next must come from the second load.
  error.clear();
  EXPECT_EQ(Font::LoadFromFile(notAFont.string(), 16, &error), nullptr);
  EXPECT_NE(error.find("not a readable TrueType"), std::string::npos) << error;
  fs::remove(notAFont);
  // The font file is fine here, so the size alone is the reason for refusal.
  EXPECT_EQ(Font::LoadFromFile(kDejaVu, 0, &error), nullptr);
  EXPECT_NE(error.find("font size 0"), std::string::npos) << error;
}

// A scratch project with a font file and font descriptors.
class FontResources : public testing::Test {
 protected:
  // Clears what an earlier run may have left, then creates the folders. The font's resource path
  // is "fonts/sans", without the extension.
  FontResources() {
    root_ = fs::temp_directory_path() / ("arviewer_font_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "resources/fonts");
    fs::copy_file(kDejaVu, root_ / "resources/fonts/sans.ttf");
  }
  ~FontResources() override {
    // The overload with an error code does not throw, which matters in a destructor, where an
    // escaping exception would end the program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Takes a path below resources, extension included. The folder must already exist, because
  // ofstream does not create one.
  void Write(const std::string& relative, const std::string& content) {
    std::ofstream(root_ / "resources" / relative) << content;
  }
  PlayerOptions Options() {
    PlayerOptions o;
    o.projectPath = root_.string();
    return o;
  }
  // Picks out the error texts, so a test can count them without warnings or plain messages getting
  // in the way.
  std::vector<std::string> Errors(const Player& p) {
    std::vector<std::string> out;
    for (const LogEntry& e : p.log())
      if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
  }
  fs::path root_;
};

TEST_F(FontResources, TrueTypeFilesAndDescriptorsLoad) {
  // The source is a resource path like those given to Load, not a file name.
  Write("fonts/heading.font", R"({"source": "fonts/sans", "size": 30})");
  Player player(Options());
  Font* plain = Resources::Load<Font>("fonts/sans");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->size(), Font::kDefaultSize);
  EXPECT_EQ(plain->name(), "sans");
  Font* heading = Resources::Load<Font>("fonts/heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->size(), 30);
  // The descriptor's size gives the same metrics as asking the plain font for size 30, so both
  // rest on the same face.
  EXPECT_FLOAT_EQ(heading->LineHeight(), plain->LineHeight(30));
  EXPECT_TRUE(Errors(player).empty());
}

TEST_F(FontResources, BadDescriptorsAreReportedWithFilePlaceAndReason) {
  struct Case {
    const char* content;
    const char* place;
  };
  // Problems with a value are placed by JSON pointer, and syntax errors by line and column. The
  // text cut off after its comma is 24 characters long, so the error is at column 25; 1e400 begins
  // at column 34.
  const Case cases[] = {
      {R"({"source": "fonts/sans", "size": 0})", "/size"},
      {R"({"source": "fonts/sans", "colour": 1})", "/colour"},
      {R"({"source": "../outside"})", "/source"},
      {R"({"source": "fonts/missing"})", "/source"},
      {R"({"size": 12})", "/source"},
      {R"({"source": "fonts/sans",)", "line 1, column 25: not valid JSON"},
      {R"({"source": "fonts/sans", "size": 1e400})",
       "line 1, column 34: not valid JSON: the number 1e400 is beyond the range of a double"},
  };
  for (const Case& c : cases) {
    Write("fonts/bad.font", c.content);
    // A new player for each case starts with an empty log, so the single error counted below
    // belongs to this descriptor.
    Player player(Options());
    EXPECT_EQ(Resources::Load<Font>("fonts/bad"), nullptr) << c.content;
    const auto errors = Errors(player);
    ASSERT_EQ(errors.size(), 1u) << c.content;
    EXPECT_NE(errors[0].find("fonts/bad.font"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.place), std::string::npos) << errors[0];
    // The message names the file relative to the project, so the scratch folder's path must not
    // appear in it.
    EXPECT_EQ(errors[0].find(root_.string()), std::string::npos)
        << "no machine paths: " << errors[0];
  }
}

}  // namespace
}  // namespace engine
