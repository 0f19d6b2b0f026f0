// `arviewer check` on copies of the demo project with what a run needs taken
// away: fixed resources, required references (errors, exit 2) and the
// documented expectations of the scene's components (warnings, exit 0).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "main/runner/register_all.h"
#include "platform/engine/scene/scene_types.h"
#include "runner/runner_test_support.h"

using runnertest::ReadFile;
using runnertest::RunArviewer;
using runnertest::ScratchDir;
using runnertest::WriteFile;

namespace {

namespace fs = std::filesystem;

// A copy of the demo whose scene (scenes/NAME.json) `edit` may change.
std::string DemoCopy(const std::function<void(nlohmann::json&)>& edit = {},
                     const std::string& name = "video") {
  const std::string dir = ScratchDir() + "/demo";
  fs::copy("examples/demo", dir, fs::copy_options::recursive);
  const std::string scene = dir + "/scenes/" + name + ".json";
  if (edit) {
    nlohmann::json doc = nlohmann::json::parse(ReadFile(scene));
    edit(doc);
    WriteFile(scene, doc.dump(1));
  }
  return dir;
}

// The scene's component entry of `type` on the root object `object`.
nlohmann::json& Component(nlohmann::json& doc, const std::string& object, const std::string& type) {
  for (auto& o : doc["objects"])
    if (o["name"] == object)
      for (auto& c : o["components"])
        if (c["type"] == type) return c;
  throw std::runtime_error("no " + type + " on " + object);
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST(ProjectCheck, AMissingFixedResourceIsAnErrorOfTheComponentThatLoadsIt) {
  struct Case {
    const char* removed;  // under resources/
    const char* message;  // after "<scene>: at "
  };
  const Case cases[] = {
      {"splash/start-4x3.png",
       "/objects/1/components/1: VideoSceneController loads the texture \"splash/start-4x3\" by "
       "its fixed name, and resources/ has no such texture"},
      {"info/information.txt",
       "/objects/1/components/1: VideoSceneController loads the text \"info/information\" by its "
       "fixed name, and resources/ has no such text"},
      {"skins/low-density.guiskin",
       "/objects/1/components/1: VideoSceneController loads the GUI skin \"skins/low-density\""},
      {"fonts/small-text.font",
       "/objects/1/components/1: VideoSceneController loads the font \"fonts/small-text\""},
      {"menu/check-on.png",
       "/objects/1/components/2: OptionsMenuHandler loads the texture \"menu/check-on\""},
  };
  for (const Case& c : cases) {
    const std::string dir = DemoCopy();
    ASSERT_TRUE(fs::remove(dir + "/resources/" + c.removed)) << c.removed;
    const auto r = RunArviewer({"check", dir});
    EXPECT_EQ(r.status, 2) << c.removed;
    EXPECT_TRUE(Has(r.err, dir + "/scenes/video.json: at " + c.message)) << r.err;
    EXPECT_TRUE(Has(r.err, dir + ": 1 fault\n")) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // A resource of another type at the fixed path counts as missing.
  const std::string dir = DemoCopy();
  fs::remove(dir + "/resources/gui/header.png");
  WriteFile(dir + "/resources/gui/header.txt", "not a picture\n");
  const auto r = RunArviewer({"check", dir});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err, "loads the texture \"gui/header\" by its fixed name")) << r.err;
}

TEST(ProjectCheck, ARequiredReferenceLeftUnsetIsAnError) {
  const std::string unset =
      DemoCopy([](nlohmann::json& doc) { Component(doc, "App", "AppMain").erase("fields"); });
  auto r = RunArviewer({"check", unset});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(
      Has(r.err, unset + "/scenes/video.json: at /objects/1/components/0/fields/viewController: "
                         "AppMain.viewController must be set (object reference)\n"))
      << r.err;

  const std::string null = DemoCopy([](nlohmann::json& doc) {
    Component(doc, "App", "VideoSceneController")["fields"]["menuHandler"] = nullptr;
  });
  r = RunArviewer({"check", null});
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(Has(r.err,
                  "at /objects/1/components/1/fields/menuHandler: "
                  "VideoSceneController.menuHandler must be set"))
      << r.err;
}

TEST(ProjectCheck, AnUnmetExpectationIsAWarningAndTheProjectStillPasses) {
  const std::string dir = DemoCopy([](nlohmann::json& doc) {
    for (auto& o : doc["objects"]) {
      if (o["name"] != "Chips") continue;
      auto& parts = o["children"][0]["components"];
      for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i]["type"] == "BoxCollider") parts.erase(i);
    }
  });
  const auto r = RunArviewer({"check", dir});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Has(r.err, "arviewer: warning: " + dir +
                             "/scenes/video.json: at /objects/3/children/0/components/1: "
                             "TargetVideoSurface: no collider on its object, so taps never "
                             "reach it\n"))
      << r.err;
  EXPECT_TRUE(Has(r.out, dir + ": ok: ") && Has(r.out, " videos, 1 warning\n")) << r.out;

  // The effects scene's flight without the flyer's animator.
  const std::string effects = DemoCopy(
      [](nlohmann::json& doc) {
        for (auto& o : doc["objects"])
          if (o["name"] == "Flyer") o.erase("components");
      },
      "effects");
  const auto e = RunArviewer({"check", effects});
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_TRUE(Has(e.err,
                  "CurveFlight: it needs an object named \"Flyer\" with an Animator and "
                  "one named \"Beam\" with a BeamEmitter, so it does nothing\n"))
      << e.err;
}

TEST(ProjectCheck, TheResourcesPageListsEveryFixedResourceUnderItsComponent) {
  runner::RegisterAllComponents();
  const std::string page = ReadFile("docs/resources.md");
  int listed = 0;
  for (const std::string& name : engine::ComponentRegistry::Instance().Names()) {
    const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(name);
    if (type->resources.empty()) continue;
    // The component's section: from its "## " heading to the next one.
    size_t start = std::string::npos;
    for (size_t at = page.find("\n## "); at != std::string::npos; at = page.find("\n## ", at + 1)) {
      const size_t end = page.find('\n', at + 1);
      const std::string heading = page.substr(at, end - at);
      if (heading.find(" " + name) != std::string::npos) start = at;
    }
    ASSERT_NE(start, std::string::npos) << "no section for " << name;
    const std::string section = page.substr(start, page.find("\n## ", start + 1) - start);
    for (const engine::FixedResource& r : type->resources) {
      EXPECT_TRUE(Has(section, "| `" + r.path + "` | " + r.kind + " |"))
          << name << " loads " << r.path << " (" << r.kind << ")";
      ++listed;
    }
  }
  EXPECT_GT(listed, 0);
}
