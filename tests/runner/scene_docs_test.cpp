// docs/scene-format.md against the component registry, so the documentation
// of scene files cannot drift from what the loader accepts.
//
// The convention the document follows: each component type has a section
// whose heading names it (or several types that share their fields) in
// backticks, "### `Type`" or "### `Base`, `Derived`". The section's first
// table with a "| field |" header lists the fields, one row each, the name in
// backticks in the first cell, in declared order (for several types: the
// first type's fields, then those each later type adds). A type without
// fields has no such table ("No fields." in prose).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "main/runner/register_all.h"
#include "platform/engine/scene/scene_types.h"

namespace {

struct TypeSection {
  int line = 0;
  std::vector<std::string> types;
  bool hasFieldTable = false;
  std::vector<std::string> fields;
};

std::vector<std::string> BacktickedNames(const std::string& text) {
  std::vector<std::string> names;
  size_t at = 0;
  while ((at = text.find('`', at)) != std::string::npos) {
    const size_t end = text.find('`', at + 1);
    if (end == std::string::npos) break;
    names.push_back(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

// "### `A`" or "### `A`, `B`": only backticked names, commas and spaces.
bool IsTypeHeading(const std::string& line) {
  if (line.rfind("### `", 0) != 0) return false;
  bool inName = false;
  for (size_t i = 4; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '`') {
      inName = !inName;
    } else if (!inName && c != ',' && c != ' ') {
      return false;
    }
  }
  return !inName;
}

std::vector<TypeSection> TypeSections(const std::string& file) {
  std::ifstream in(file);
  std::vector<TypeSection> sections;
  TypeSection* open = nullptr;
  enum { Before, InTable, After } table = Before;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("#", 0) == 0) {
      open = nullptr;
      if (IsTypeHeading(line)) {
        sections.push_back({number, BacktickedNames(line), false, {}});
        open = &sections.back();
        table = Before;
      }
      continue;
    }
    if (!open) continue;
    const bool row = line.rfind("|", 0) == 0;
    if (table == Before && row && line.rfind("| field |", 0) == 0) {
      open->hasFieldTable = true;
      table = InTable;
    } else if (table == InTable && row) {
      const std::string first = line.substr(1, line.find('|', 1) - 1);
      if (first.find("---") != std::string::npos) continue;
      for (const std::string& name : BacktickedNames(first)) open->fields.push_back(name);
    } else if (table == InTable) {
      table = After;
    }
  }
  return sections;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "(none)" : out;
}

TEST(SceneFormatDocs, EveryRegisteredComponentTypeIsDocumentedWithItsFieldsInOrder) {
  runner::RegisterAllComponents();
  const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
  const std::string doc = std::string(ARVIEWER_SOURCE_DIR) + "/docs/scene-format.md";
  const std::vector<TypeSection> sections = TypeSections(doc);
  ASSERT_FALSE(sections.empty()) << doc << ": no \"### `Type`\" section found";

  std::set<std::string> documented;
  for (const TypeSection& section : sections) {
    std::vector<std::string> registered;  // the section's types' fields, in order
    bool known = true;
    for (const std::string& name : section.types) {
      documented.insert(name);
      const engine::ComponentType* type = registry.Find(name);
      if (!type) {
        ADD_FAILURE() << doc << ":" << section.line << ": `" << name
                      << "` has a section but no component type of that name is registered";
        known = false;
        continue;
      }
      for (const engine::FieldInfo& f : type->fields)
        if (std::find(registered.begin(), registered.end(), f.name) == registered.end())
          registered.push_back(f.name);
    }
    if (!known) continue;
    EXPECT_EQ(section.fields, registered)
        << doc << ":" << section.line << ": the fields of " << Join(section.types)
        << " differ from the registry.\n  registered: " << Join(registered)
        << "\n  documented: " << Join(section.fields)
        << "\n  (the section's first \"| field | ... |\" table lists every registered field, "
           "one row each, name in backticks, in declared order; a type without fields has no "
           "such table)";
  }

  std::vector<std::string> undocumented;
  for (const std::string& name : registry.Names())
    if (!documented.count(name)) undocumented.push_back(name);
  EXPECT_TRUE(undocumented.empty())
      << "component types registered but without a \"### `Type`\" section in " << doc << ": "
      << Join(undocumented)
      << "\n  (add \"### `Type`\" and a \"| field | type | default | meaning |\" table, or "
         "\"No fields.\")";
}

}  // namespace
