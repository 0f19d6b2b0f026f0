#pragma once
// The engine's built-in meshes, in object space, one unit across:
//   Plane  a square in the x-z plane facing +y (the quad that video surfaces
//          and icons lie on); u runs along -x, v along +z, so a plane mirrored
//          in x (as video surfaces make their quad) shows its picture the
//          right way round to a camera looking down with +z up
//   Quad   a square in the x-y plane facing -z; u along +x, v along +y
//   Cube   a box centred on the origin; each face mapped 0..1
//   Sphere radius 0.5 around the origin; u around y, v from bottom to top
// Texture coordinates have their origin at the picture's bottom-left.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/math/vector.h"

namespace engine {

enum class PrimitiveMesh : int { Plane = 0, Quad = 1, Cube = 2, Sphere = 3 };

struct MeshVertex {
  Vector3 position;
  Vector2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

// The mesh of a kind (built once).
const MeshData& BuiltinMesh(PrimitiveMesh kind);
// "plane", "quad", "cube", "sphere".
const char* PrimitiveMeshName(PrimitiveMesh kind);
std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name);

}  // namespace engine
