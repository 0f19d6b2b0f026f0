#pragma once
// Material resources: JSON files with the extension ".mat" under resources/,
// loaded by Resources::Load like any other asset ("materials/video" finds
// resources/materials/video.mat):
//
//   {"mainTexture": "textures/poster", "mainTextureScale": [1, 1],
//    "renderQueue": 2000, "color": [1, 1, 1, 1]}
//
// Every key may be left out (the material's defaults); mainTexture is a
// resource path of a texture or null.

#include <string>

#include "platform/engine/core/object.h"
#include "platform/engine/math/geometry.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/render/texture.h"

namespace engine {

class Material;

struct MaterialFile {
  Ref<Texture> mainTexture;
  Vector2 mainTextureScale = Vector2::one();
  int renderQueue = 2000;
  Color color = Color::white();
};

// Reads and checks a material file (textures it names are loaded through
// Resources); throws SceneError with the file, the JSON pointer and the reason.
MaterialFile ReadMaterialFile(const std::string& filePath);
// A new material asset named after the last segment of the resource path.
Material* CreateMaterial(const MaterialFile& file, const std::string& resourcePath);
// Registers the ".mat" loader with Resources (idempotent).
void RegisterMaterialLoader();

}  // namespace engine
