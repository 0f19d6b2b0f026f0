// The start view: which start image fits the screen, and where it is drawn.

#include "gui/splash_view.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "gui_rig.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/core/player.h"
#include "platform/engine/resources/resources.h"

namespace viewer {
namespace {

using engine::GuiDrawKind;
using engine::GuiDrawList;
using engine::Rect;

// Checks the choice of a start image by shape, then the rectangle in which the chosen image is
// drawn. ChooseImage compares height / width of the screen with that of the images it is given.
// Load makes this choice once and stores the result in the image style, and Draw fits that image
// to the current screen height and centres it. The tests therefore need a player with its screen
// size set before they choose or load, and may change the screen afterwards to separate the two
// steps.
struct ChooseCase {
  const char* name;
  int screenWidth;
  int screenHeight;
  std::vector<std::pair<int, int>> images;  // width, height
  int chosen;
};

class ChooseImageTable : public testing::TestWithParam<ChooseCase> {};

// ChooseImage takes the images alone and reads the screen from the player, so SetScreen must come
// first. The vector keeps the textures referenced while the returned raw pointer is compared.
TEST_P(ChooseImageTable, PicksTheNearestHeightToWidthRatio) {
  const ChooseCase& c = GetParam();
  engine::Player player;
  player.SetScreen(c.screenWidth, c.screenHeight, 326.0f);
  std::vector<engine::Ref<engine::Texture2D>> images;
  for (auto [w, h] : c.images) images.emplace_back(engine::Texture2D::Create(w, h));
  EXPECT_EQ(SplashView::ChooseImage(images), images[static_cast<size_t>(c.chosen)].raw());
}

const std::vector<std::pair<int, int>> kDemoShapes = {
    {60, 80}, {64, 96}, {80, 142}};  // 1.333, 1.5, 1.775

// An image counts as near when its ratio differs by less than 1, and a later one must be strictly
// nearer to win; with none near, the first is taken. In the tie case the screen is 1.5 and the
// images 1.0, 1.25 and 1.75, so the second wins over the equally distant third. In the exactly-one
// case the screen is 0.5 and the second image 1.5, which is not near, so the first is returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseImageTable,
    testing::Values(
        ChooseCase{"TallPhone", 640, 1136, kDemoShapes, 2},
        ChooseCase{"Tablet", 1536, 2048, kDemoShapes, 0},
        ChooseCase{"ThreeByTwo", 640, 960, kDemoShapes, 1},
        ChooseCase{"TieGoesToTheEarlier", 640, 960, {{100, 100}, {80, 100}, {80, 140}}, 1},
        ChooseCase{"NoneWithinOne", 2000, 500, kDemoShapes, 0},
        ChooseCase{"OffByExactlyOneIsNotNear", 1000, 500, {{80, 142}, {64, 96}}, 0},
        ChooseCase{"LandscapeScreenStillMatchesPortraitImages", 1136, 640, kDemoShapes, 0}),
    [](const testing::TestParamInfo<ChooseCase>& info) { return std::string(info.param.name); });

TEST(SplashViewChoose, PassesOverMissingImages) {
  engine::Player player;
  player.SetScreen(640, 1136, 326.0f);
  std::array<engine::Ref<engine::Texture2D>, 3> images = {
      engine::Texture2D::Create(60, 80), nullptr, engine::Texture2D::Create(80, 142)};
  EXPECT_EQ(SplashView::ChooseImage(images), images[2].raw());
}

class SplashViewTest : public guitest::GuiTest {
 protected:
  void StartPlayer(int w, int h) {
    engine::PlayerOptions options;
    options.projectPath = guitest::DemoProject();
    options.screenWidth = w;
    options.screenHeight = h;
    player_ = std::make_unique<engine::Player>(options);
  }
  // The views are locals of the test bodies and are already gone here, though probes still refer
  // to them, so no further pass may run.
  void TearDown() override {
    player_.reset();
    GuiTest::TearDown();
  }
  std::vector<engine::GuiDrawCommand> DrawnBoxes() {
    return GuiDrawList::Last().OfKind(GuiDrawKind::Box);
  }
  std::unique_ptr<engine::Player> player_;
};

TEST_F(SplashViewTest, LoadChoosesTheImageOfTheScreenAndDrawsItAtFullHeight) {
  StartPlayer(640, 1136);
  SplashView view;
  view.Load();
  for (size_t i = 0; i < 3; ++i)
    ASSERT_TRUE(view.startImages[i]) << SplashView::kStartImagePaths[i];
  EXPECT_EQ(view.imageStyle.normal.background.raw(), view.startImages[2].raw());
  guitest::DrawEachPass([&] { view.Draw(true); });
  player_->Step();
  const auto boxes = DrawnBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "");
  EXPECT_EQ(boxes[0].texture.raw(), view.startImages[2].raw());
  EXPECT_EQ(boxes[0].rect, Rect(0, 0, 640, 1136));  // 80 x 142 scaled to 1136 high is 640 wide
}

// The image is chosen at ratio 1.333. On the new screen it is 1136 * 60 / 80 = 852 wide, and x is
// (640 - 852) / 2 = -106.
TEST_F(SplashViewTest, AnImageWiderThanTheScreenIsCutOffEvenlyAtBothSides) {
  StartPlayer(768, 1024);
  SplashView view;
  view.Load();
  ASSERT_EQ(view.imageStyle.normal.background.raw(), view.startImages[0].raw());  // 60 x 80
  player_->SetScreen(640, 1136, 326.0f);  // the image stays; the drawing follows the screen
  guitest::DrawEachPass([&] { view.Draw(true); });
  player_->Step();
  const auto boxes = DrawnBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect, Rect(-106, 0, 852, 1136));
}

// The 60 x 80 image scaled to a height of 1536 is 1152 wide, which leaves (2048 - 1152) / 2 = 448
// pixels on either side.
TEST_F(SplashViewTest, ANarrowerImageLeavesBothSidesUndrawn) {
  StartPlayer(1536, 2048);
  SplashView view;
  view.Load();
  player_->SetScreen(2048, 1536, 326.0f);
  guitest::DrawEachPass([&] { view.Draw(true); });
  player_->Step();
  const auto boxes = DrawnBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect, Rect(448, 0, 1152, 1536));
}

TEST_F(SplashViewTest, DrawFalseDrawsNothing) {
  StartPlayer(640, 1136);
  SplashView view;
  view.Load();
  guitest::DrawEachPass([&] { view.Draw(false); });
  player_->Step();
  EXPECT_TRUE(GuiDrawList::Last().empty());
}

// Unload frees the pixels but keeps the texture references, in the array as well as in the style,
// so a second call meets the same objects again.
TEST_F(SplashViewTest, UnloadReleasesTheImagesAndIsHarmlessWhenRepeated) {
  StartPlayer(640, 1136);
  SplashView view;
  view.Load();
  view.Unload();
  for (const auto& image : view.startImages) {
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->pixelsReleased());
  }
  view.Unload();
  EXPECT_EQ(view.imageStyle.normal.background.raw(), view.startImages[2].raw());
}

// This player is local, and the fixture's player_ stays null. Load leaves the style without a
// background, Draw then adds no box at all, and Unload has to accept the null images.
TEST_F(SplashViewTest, WithoutStartImagesNothingIsDrawn) {
  engine::Player player;  // no project: no resources
  SplashView view;
  view.Load();
  EXPECT_FALSE(view.imageStyle.normal.background);
  guitest::DrawEachPass([&] { view.Draw(true); });
  player.Step();
  EXPECT_TRUE(GuiDrawList::Last().empty());
  view.Unload();
}

}  // namespace
}  // namespace viewer
