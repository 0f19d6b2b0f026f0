// GUI skins loaded as resources from JSON files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/gui/gui_skin.h"
#include "platform/engine/core/player.h"
#include "platform/engine/resources/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds a small project in a temporary folder, loads skins from it through Resources, and checks
// the resulting styles or the logged errors. Each test writes its skin file first and then creates
// a Player with Options(), which points resource loading at that folder. The font and texture
// copied in beforehand give the skins real assets to refer to. The folder is removed again when
// the fixture is destroyed.
class SkinResources : public testing::Test {
 protected:
  SkinResources() {
    // The process id keeps test processes running side by side out of each other's folder.
    root_ = fs::temp_directory_path() / ("arviewer_skin_" + std::to_string(::getpid()));
    // Clears anything left by an earlier run that had the same process id.
    fs::remove_all(root_);
    fs::create_directories(root_ / "resources/fonts");
    fs::create_directories(root_ / "resources/gui");
    // Skins refer to this file as "fonts/sans": relative to the resources folder and without its
    // extension.
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  root_ / "resources/fonts/sans.ttf");
    fs::copy_file(ARVIEWER_SOURCE_DIR "/tests/fixtures/resources_project/resources/icons/play.png",
                  root_ / "resources/gui/thumb.png");
  }
  ~SkinResources() override {
    // Passing an error code makes a failed removal return instead of throwing, since an exception
    // leaving a destructor would end the process.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The path is relative to the resources folder, and its directory must already exist. The stream
  // is closed at the end of the statement, so the content is in the file before a Player loads it,
  // and a second write replaces the first.
  void Write(const std::string& relative, const std::string& content) {
    std::ofstream(root_ / "resources" / relative) << content;
  }
  PlayerOptions Options() {
    PlayerOptions o;
    o.projectPath = root_.string();
    return o;
  }
  // Copies out the text of the log entries at error level, in log order; other levels are ignored.
  static std::vector<std::string> Errors(const Player& p) {
    std::vector<std::string> out;
    for (const LogEntry& e : p.log())
      if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
  }
  fs::path root_;
};

TEST_F(SkinResources, LoadsStylesAndKeepsDefaultsForTheRest) {
  Write("gui/body.guiskin", R"({
    "font": "fonts/sans",
    "label": {
      "normal": {"textColor": [0.2, 0.4, 0.6]},
      "font": "fonts/sans",
      "fontSize": 22,
      "alignment": "MiddleCenter",
      "wordWrap": false,
      "contentOffset": [3, 4],
      "padding": [1, 2, 3, 4],
      "margin": [5, 6, 7, 8]
    },
    "verticalScrollbar": {"fixedWidth": 9, "normal": {"background": "gui/thumb"}},
    "verticalScrollbarThumb": {"normal": {"background": "gui/thumb", "textColor": [1, 1, 1, 0.5]}},
    "button": {"alignment": 5}
  })");
  // Created after the skin file is written, so that the load below finds it.
  Player player(Options());
  GUISkin* skin = Resources::Load<GUISkin>("gui/body");
  ASSERT_NE(skin, nullptr) << (Errors(player).empty() ? "" : Errors(player)[0]);
  // The name is the last part of the path, without folder or extension.
  EXPECT_EQ(skin->name(), "body");
  Font* sans = Resources::Load<Font>("fonts/sans");
  EXPECT_EQ(skin->font, sans);
  const GUIStyle& l = skin->label;
  // The file gives three colour components; the missing alpha becomes 1.
  EXPECT_EQ(l.normal.textColor, Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(l.font, sans);
  EXPECT_EQ(l.fontSize, 22);
  EXPECT_EQ(l.alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(l.wordWrap);
  EXPECT_EQ(l.contentOffset, Vector2(3, 4));
  EXPECT_EQ(l.padding, RectOffset(1, 2, 3, 4));
  EXPECT_EQ(l.margin, RectOffset(5, 6, 7, 8));
  EXPECT_EQ(skin->verticalScrollbar.fixedWidth, 9.0f);
  Texture2D* thumb = Resources::Load<Texture2D>("gui/thumb");
  ASSERT_NE(thumb, nullptr);
  // Comparing pointers shows that the skin refers to the same shared texture that a direct load
  // returns.
  EXPECT_EQ(skin->verticalScrollbar.normal.background, thumb);
  EXPECT_EQ(skin->verticalScrollbarThumb.normal.textColor, Color(1, 1, 1, 0.5f));
  // An alignment may be a number as well as a name: 5 is row 1, column 2, so MiddleRight.
  EXPECT_EQ(skin->button.alignment, TextAnchor::MiddleRight);
  // Styles the file leaves out keep the default skin's look.
  EXPECT_EQ(skin->box.alignment, GUISkin::Default()->box.alignment);
  EXPECT_EQ(skin->horizontalScrollbar.fixedHeight,
            GUISkin::Default()->horizontalScrollbar.fixedHeight);
  // A skin is a shared resource: changing it is seen by the next load.
  skin->label.font = Ref<Font>();
  EXPECT_FALSE(Resources::Load<GUISkin>("gui/body")->label.font);
}

TEST_F(SkinResources, MistakesAreReportedWithFilePlaceAndReason) {
  struct Case {
    const char* content;
    // Text the error must contain: a path into the JSON for a wrong value, or part of the message
    // itself.
    const char* place;
  };
  // Each file holds one mistake. In the colour [1, 2, 0] the path ends in 1, the index of the
  // value that is too large. Alignment 9 is one past the last anchor, 8. The number 1e300 fits a
  // double but not a float, while 5e511 fits neither, so they fail with different messages.
  const Case cases[] = {
      {R"({"lable": {}})", "/lable"},
      {R"({"label": {"wordwrap": true}})", "/label/wordwrap"},
      {R"({"label": {"normal": {"textColor": [1, 2, 0]}}})", "/label/normal/textColor/1"},
      {R"({"label": {"normal": {"textColor": "red"}}})", "/label/normal/textColor"},
      {R"({"label": {"normal": {"background": "gui/missing"}}})", "/label/normal/background"},
      {R"({"label": {"font": "gui/thumb"}})", "/label/font"},
      {R"({"label": {"alignment": "Middle"}})", "/label/alignment"},
      {R"({"label": {"alignment": 9}})", "/label/alignment"},
      {R"({"label": {"padding": [1, 2]}})", "/label/padding"},
      {R"({"box": {"normal": {"background": "../escape"}}})", "/box/normal/background"},
      {R"({"label": )", "line 1, column 11: not valid JSON"},
      {R"({"label": {"fixedWidth": 5e511}})", "the number 5e511 is beyond the range of a double"},
      {R"({"label": {"fixedWidth": 1e300}})", "/label/fixedWidth: number out of range"},
      {R"([1, 2])", "/"},
  };
  for (const Case& c : cases) {
    Write("gui/bad.guiskin", c.content);
    // A new Player for each case starts with its own log, so the count below covers this file
    // alone, and the rewritten file is read again.
    Player player(Options());
    EXPECT_EQ(Resources::Load<GUISkin>("gui/bad"), nullptr) << c.content;
    const auto errors = Errors(player);
    // A mistake must produce one error, not a chain of follow-up errors.
    ASSERT_EQ(errors.size(), 1u) << c.content;
    EXPECT_NE(errors[0].find("gui/bad.guiskin"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.place), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find(root_.string()), std::string::npos)
        << "no machine paths: " << errors[0];
  }
}

}  // namespace
}  // namespace engine
