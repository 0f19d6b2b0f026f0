/*
 * Holds one string that Create fills in; text() returns a reference into the object, so copy it to
 * outlive the asset.
 */
#pragma once
// A text resource.

#include <string>

#include "platform/engine/core/object.h"

namespace engine {

class TextAsset final : public Object {
 public:
  static TextAsset* Create(std::string text, std::string name = "TextAsset");
  const std::string& text() const { return text_; }
  std::string typeName() const override { return "TextAsset"; }

 private:
  std::string text_;
};

}  // namespace engine
