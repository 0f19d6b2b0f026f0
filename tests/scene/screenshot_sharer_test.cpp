// The screenshot sharer: hides its list for the picture, shares through the
// kit, and shows the list again with the outcome in its result list.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/share/share_sheet.h"
#include "scene/screenshot_sharer.h"

namespace viewer {
namespace {

using engine::GameObject;
using nativeplugins::eShareResult;
using nativeplugins::ShareSheet;

// A behaviour of the list: logs its enable changes and, if `paints`, draws
// a red box over the top-left corner in OnGUI.
class Listed : public engine::MonoBehaviour {
 public:
  std::vector<std::string>* log = nullptr;
  bool paints = false;
  engine::GUIStyle red;
  void Awake() override {
    auto* t = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGB24, false);
    t->pixels() = {255, 0, 0};
    t->MarkChanged();
    red.normal.background = t;
  }
  void OnEnable() override {
    if (log) log->push_back(gameObject()->name() + " on");
  }
  void OnDisable() override {
    if (log) log->push_back(gameObject()->name() + " off");
  }
  void OnGUI() override {
    if (paints) engine::GUI::Box({0, 0, 100, 100}, "", red);
  }
};

// Runs a function in its Update (a user-interface event during the frame).
class Trigger : public engine::MonoBehaviour {
 public:
  std::function<void()> fn;
  void Update() override {
    if (fn) std::exchange(fn, nullptr)();
  }
};

struct Rig {
  std::vector<std::string> log;  // outlives the player, whose tear-down still disables
  engine::Player player;
  std::vector<engine::TraceRecord> shares;
  ScreenshotSharer* sharer = nullptr;
  Trigger* trigger = nullptr;

  Rig() {
    ShareSheet::Current().set_outputFolder(::testing::TempDir() + "/screenshot-sharer");
    player.SetTraceSink([this](const engine::TraceRecord& r) {
      if (r.kind == "share") shares.push_back(r);
    });
    sharer = GameObject::Create("Sharer")->AddComponent<ScreenshotSharer>();
    trigger = GameObject::Create("Trigger")->AddComponent<Trigger>();
  }
  ~Rig() { player.SetTraceSink(nullptr); }
  Listed* Add(const std::string& name, bool enabled, bool paints = false) {
    auto* b = GameObject::Create(name)->AddComponent<Listed>();
    b->log = &log;
    b->paints = paints;
    b->set_enabled(enabled);
    sharer->hiddenWhileSharing.push_back(b);
    return b;
  }
  // Shares from within the next frame.
  void ShareInNextFrame() {
    trigger->fn = [this] { sharer->ShareScreenshot(); };
    player.Step();
  }
  bool TopLeftIsRed() {
    std::optional<engine::Picture> image = engine::FrameRenderer::Current().Render();
    return image && image->PixelAt(50, 50).r > 0.9f && image->PixelAt(50, 50).g < 0.1f;
  }
};

TEST(ScreenshotSharer, HidesItsListFromThePictureAndShowsItAgainWhenTheShareEnds) {
  Rig rig;
  Listed* button = rig.Add("Button", true, true);
  Listed* off = rig.Add("Off", false);
  Listed* label = rig.Add("Label", true);
  rig.player.Step();
  ASSERT_TRUE(rig.TopLeftIsRed()) << "the button shows before the share";
  rig.log.clear();

  rig.ShareInNextFrame();
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Button off", "Label off"}));
  ASSERT_EQ(rig.shares.size(), 1u);
  EXPECT_EQ(rig.shares[0].fields["message"], ScreenshotSharer::kDefaultShareMessage);
  EXPECT_EQ(rig.shares[0].fields["excluded"], nlohmann::json::array());
  // The picture of that frame (the one the sheet got) has no button.
  EXPECT_EQ(engine::FrameRenderer::Current().Render()->PixelHash(), rig.shares[0].fields["hash"]);
  EXPECT_FALSE(rig.TopLeftIsRed());
  // Until the kit reports back, the list stays hidden.
  rig.player.StepFrames(3);
  EXPECT_FALSE(button->enabled());
  EXPECT_FALSE(label->enabled());

  rig.log.clear();
  ASSERT_TRUE(ShareSheet::Current().Report(eShareResult::CLOSED));
  // Every entry is enabled, in order; one that was off before the share too.
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Button on", "Off on", "Label on"}));
  EXPECT_TRUE(off->enabled());
  EXPECT_EQ(rig.sharer->results(),
            (std::vector<std::string>{ScreenshotSharer::kResultHeading, "Share result: CLOSED"}));
  rig.player.Step();
  EXPECT_TRUE(rig.TopLeftIsRed());
}

TEST(ScreenshotSharer, EveryResultIsLoggedAsTwoLines) {
  for (eShareResult result : {eShareResult::CLOSED, eShareResult::SHARED, eShareResult::FAILED}) {
    SCOPED_TRACE(nativeplugins::ShareResultName(result));
    Rig rig;  // an empty list: nothing hidden, the share still happens
    rig.sharer->shareMessage = "from the test";
    rig.sharer->excludedShareOptions = {nativeplugins::eShareOptions::WHATSAPP};
    rig.ShareInNextFrame();
    ASSERT_EQ(rig.shares.size(), 1u);
    EXPECT_EQ(rig.shares[0].fields["message"], "from the test");
    EXPECT_EQ(rig.shares[0].fields["excluded"], nlohmann::json::array({"WHATSAPP"}));
    ASSERT_TRUE(ShareSheet::Current().Report(result));
    EXPECT_EQ(rig.sharer->results(),
              (std::vector<std::string>{
                  ScreenshotSharer::kResultHeading,
                  std::string("Share result: ") + nativeplugins::ShareResultName(result)}));
  }
}

TEST(ScreenshotSharer, ASecondShareWhileOneIsOpenStartsAnotherAndEachEndEnablesTheList) {
  Rig rig;
  Listed* button = rig.Add("Button", true);
  rig.ShareInNextFrame();
  rig.ShareInNextFrame();
  EXPECT_EQ(rig.shares.size(), 2u);
  EXPECT_EQ(ShareSheet::Current().openCount(), 2u);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Button off"}));  // already off the second time

  ASSERT_TRUE(ShareSheet::Current().Report(eShareResult::SHARED));
  EXPECT_TRUE(button->enabled()) << "no guard: the first end shows the list";
  button->set_enabled(false);
  ASSERT_TRUE(ShareSheet::Current().Report(eShareResult::CLOSED));
  EXPECT_TRUE(button->enabled());
  EXPECT_EQ(rig.sharer->results(),
            (std::vector<std::string>{ScreenshotSharer::kResultHeading, "Share result: CLOSED"}));
  EXPECT_FALSE(ShareSheet::Current().Report(eShareResult::CLOSED));
}

TEST(ScreenshotSharer, AnchorsThePopoverAtTheTouchCurrentWhenItShares) {
  Rig rig;
  // A finger on the share button (top-left pixels) in the frame of the share.
  engine::Touch finger;
  finger.position = {580, 40};
  rig.player.QueueTouches({finger});
  rig.ShareInNextFrame();
  // The next share, with no finger down: the old anchor is not kept.
  rig.player.QueueTouches({});
  rig.ShareInNextFrame();
  ASSERT_EQ(rig.shares.size(), 2u);
  EXPECT_EQ(rig.shares[0].fields["anchor"], nlohmann::json::array({580.0, 40.0}));
  EXPECT_EQ(rig.shares[1].fields["anchor"], nlohmann::json::array({0.0, 0.0}));
}

TEST(ScreenshotSharer, ACompletionAfterTheSharerIsGoneReachesNothing) {
  Rig rig;
  Listed* button = rig.Add("Button", true);
  rig.ShareInNextFrame();
  engine::Object::DestroyImmediate(rig.sharer->gameObject());
  EXPECT_TRUE(ShareSheet::Current().Report(eShareResult::CLOSED));
  EXPECT_FALSE(button->enabled());
}

}  // namespace
}  // namespace viewer
