// The kit's initialisation-error dialog: the message for a code and its
// full-screen drawing from the GUI pass.

#include "platform/arkit/sample_init_error_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/core/mono_behaviour.h"
#include "platform/engine/core/player.h"

namespace arkit {
namespace {

// Tests the error dialog from its message table up to the drawn result. The dialog draws only when
// asked to, so DialogDrawer calls it from OnGUI and one player step then leaves the result in the
// last GUI draw list. A test selects an error code before that step, and the checks read the list
// afterwards.
class DialogDrawer : public engine::MonoBehaviour {
 public:
  // Must be set before the first step, because OnGUI uses it without a check.
  SampleInitErrorHandler* dialog = nullptr;
  void OnGUI() override { dialog->Draw(); }
};

TEST(SampleInitErrorHandler, EveryNamedCodeHasItsOwnMessageAndOthersShowTheirNumber) {
  std::set<std::string> messages;
  // Goes through the codes -1 to -6. Two codes with the same text would leave fewer than six
  // entries in the set.
  for (int code = -1; code >= -6; --code) messages.insert(SampleInitErrorHandler::MessageFor(code));
  EXPECT_EQ(messages.size(), 6u);
  EXPECT_NE(SampleInitErrorHandler::MessageFor(-42).find("-42"), std::string::npos);
  EXPECT_NE(SampleInitErrorHandler::MessageFor(7).find("7"), std::string::npos);
}

TEST(SampleInitErrorHandler, SetErrorCodeSelectsTheMessageAndTracesIt) {
  engine::Player player;
  std::vector<engine::TraceRecord> records;
  // Keeps only the dialog's own records, so the count below isn't disturbed by other things the
  // player traces.
  player.SetTraceSink([&](const engine::TraceRecord& r) {
    if (r.kind == "init-error-dialog") records.push_back(r);
  });
  auto* dialog = engine::GameObject::Create("App")->AddComponent<SampleInitErrorHandler>();
  dialog->SetErrorCode(static_cast<int>(InitError::NoCameraAccess));
  EXPECT_EQ(dialog->errorCode(), -3);
  // The shown text is the title, an empty line and then the message, while the trace record holds
  // the message alone.
  EXPECT_EQ(dialog->text(), std::string(SampleInitErrorHandler::kTitle) + "\n\n" +
                                SampleInitErrorHandler::MessageFor(-3));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields["code"], -3);
  EXPECT_EQ(records[0].fields["message"], SampleInitErrorHandler::MessageFor(-3));
}

TEST(SampleInitErrorHandler, DrawsAFullScreenBoxWithWrappedCentredText) {
  engine::PlayerOptions options;
  // A fixed portrait screen gives the box and the line limits below exact numbers.
  options.screenWidth = 720;
  options.screenHeight = 1280;
  engine::Player player(options);
  engine::GameObject* go = engine::GameObject::Create("App");
  auto* dialog = go->AddComponent<SampleInitErrorHandler>();
  go->AddComponent<DialogDrawer>()->dialog = dialog;
  // Prepared here outside the GUI pass; the next test leaves this call out.
  dialog->PrepareStyles();
  dialog->SetErrorCode(-1);
  player.Step();
  const engine::GuiDrawList& list = engine::GuiDrawList::Last();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].kind, engine::GuiDrawKind::Box);
  EXPECT_EQ(list[0].rect, engine::Rect(0, 0, 720, 1280));
  EXPECT_EQ(list[0].text, dialog->text());
  EXPECT_TRUE(list[0].hasBackground());
  EXPECT_EQ(list[0].textColor, engine::Color::white());
  EXPECT_TRUE(dialog->boxStyle().wordWrap);
  EXPECT_EQ(dialog->boxStyle().alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_GT(list[0].lines.size(), 2u);  // the message wraps inside the margins
  for (const engine::GuiTextLine& line : list[0].lines) {
    // Each line's left edge and its right edge, x plus width, must stay on the 720 wide screen.
    EXPECT_GE(line.rect.x, 0.0f);
    EXPECT_LE(line.rect.x + line.rect.width, 720.0f);
  }
}

TEST(SampleInitErrorHandler, DrawWithoutPreparedStylesPreparesThem) {
  engine::Player player;
  engine::GameObject* go = engine::GameObject::Create("App");
  auto* dialog = go->AddComponent<SampleInitErrorHandler>();
  go->AddComponent<DialogDrawer>()->dialog = dialog;
  dialog->SetErrorCode(-2);
  player.Step();
  ASSERT_EQ(engine::GuiDrawList::Last().size(), 1u);
  // The background comes with the prepared styles, so its presence shows that Draw made them
  // itself.
  EXPECT_TRUE(engine::GuiDrawList::Last()[0].hasBackground());
}

}  // namespace
}  // namespace arkit
