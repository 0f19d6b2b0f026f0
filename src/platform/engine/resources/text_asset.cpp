/*
 * Hands a new TextAsset to the current ObjectRegistry before moving the text and name into it.
 */
#include "platform/engine/resources/text_asset.h"

#include <memory>

namespace engine {

TextAsset* TextAsset::Create(std::string text, std::string name) {
  auto* t = ObjectRegistry::Current().Adopt(std::make_unique<TextAsset>());
  t->text_ = std::move(text);
  t->set_name(std::move(name));
  return t;
}

}  // namespace engine
