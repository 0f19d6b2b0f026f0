// docs/scene-format.md documents every component type that a scene can name:
// a section per type, and a row with type, default and meaning per field.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/runner/register_all.h"
#include "platform/engine/scene/scene_types.h"
#include "runner/runner_test_support.h"

namespace {

// The text of the "### " section whose heading names `type` in backticks.
std::string SectionOf(const std::string& page, const std::string& type) {
  for (size_t at = page.find("\n### "); at != std::string::npos; at = page.find("\n### ", at + 1)) {
    const size_t lineEnd = page.find('\n', at + 1);
    if (page.substr(at, lineEnd - at).find("`" + type + "`") == std::string::npos) continue;
    const size_t next = page.find("\n#", lineEnd);
    return page.substr(lineEnd, next == std::string::npos ? std::string::npos : next - lineEnd);
  }
  return "";
}

TEST(SceneFormatDoc, EveryComponentTypeHasASectionWithARowPerField) {
  runner::RegisterAllComponents();
  const std::string page = runnertest::ReadFile("docs/scene-format.md");
  const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  for (const std::string& name : registry.Names()) {
    const std::string section = SectionOf(page, name);
    ASSERT_FALSE(section.empty()) << "docs/scene-format.md has no section for " << name;
    for (const engine::FieldInfo& f : registry.Find(name)->fields) {
      const size_t row = section.find("\n| `" + f.name + "` | ");
      ASSERT_NE(row, std::string::npos) << name << "." << f.name << " has no row";
      // field, type, default, meaning: five bars on the row.
      const std::string line = section.substr(row + 1, section.find('\n', row + 1) - row - 1);
      EXPECT_EQ(std::count(line.begin(), line.end(), '|'), 5) << line;
    }
  }
}

}  // namespace
