/*
 * Builds the four built-in meshes as vertex and index lists. The flat shapes and the box are
 * assembled from squares by one helper, while the sphere is a latitude and longitude grid. The
 * lookup makes all of them together on its first call and hands out references to that one set.
 * Two further functions turn a kind into its name and back.
 */
#include "platform/engine/render/mesh.h"

#include <array>
#include <cmath>

#include "platform/engine/math/mathf.h"

namespace engine {

namespace {

// The corners run origin, +du, +du+dv, +dv, so u grows along du and v along dv. The order of du
// and dv also decides the winding.
void AddSquare(MeshData& m, Vector3 origin, Vector3 du, Vector3 dv) {
  // Taken before the four pushes, so the indices count from this square's first corner: a second
  // square gets base 4 and indices 4, 5, 6, 4, 6, 7.
  const auto base = static_cast<uint16_t>(m.vertices.size());
  m.vertices.push_back({origin, {0.0f, 0.0f}});
  m.vertices.push_back({origin + du, {1.0f, 0.0f}});
  m.vertices.push_back({origin + du + dv, {1.0f, 1.0f}});
  m.vertices.push_back({origin + dv, {0.0f, 1.0f}});
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

MeshData MakePlane() {
  MeshData m;
  AddSquare(m, {0.5f, 0.0f, -0.5f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  return m;
}

MeshData MakeQuad() {
  MeshData m;
  AddSquare(m, {-0.5f, -0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  return m;
}

MeshData MakeCube() {
  MeshData m;
  const float h = 0.5f;
  // On each of the six faces du x dv points into the box, which gives them all the same winding
  // seen from outside. Swapping du and dv on one face would turn it round.
  AddSquare(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0});  // front (-z)
  AddSquare(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0});   // back (+z)
  AddSquare(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0});  // left (-x)
  AddSquare(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0});   // right (+x)
  AddSquare(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1});   // top (+y)
  AddSquare(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1});  // bottom (-y)
  return m;
}

MeshData MakeSphere() {
  constexpr int kSlices = 24;
  constexpr int kStacks = 16;
  MeshData m;
  for (int stack = 0; stack <= kStacks; ++stack) {
    const float v = static_cast<float>(stack) / kStacks;
    const float polar = (v - 0.5f) * Mathf::PI;  // -90 to 90 degrees
    // One column more than there are slices: the last lies on the first in space but has u = 1
    // instead of 0, so the texture doesn't run backwards across the seam. That makes 17 rows of 25
    // vertices, 425 in all.
    for (int slice = 0; slice <= kSlices; ++slice) {
      const float u = static_cast<float>(slice) / kSlices;
      const float azimuth = u * 2.0f * Mathf::PI;
      const Vector3 p{0.5f * std::cos(polar) * std::cos(azimuth), 0.5f * std::sin(polar),
                      0.5f * std::cos(polar) * std::sin(azimuth)};
      m.vertices.push_back({p, {u, v}});
    }
  }
  for (int stack = 0; stack < kStacks; ++stack) {
    for (int slice = 0; slice < kSlices; ++slice) {
      // a is a cell's corner in the lower row and b the one above it, 25 further on. The first
      // cell gives triangles 0, 25, 1 and 1, 25, 26.
      const auto a = static_cast<uint16_t>(stack * (kSlices + 1) + slice);
      const auto b = static_cast<uint16_t>(a + kSlices + 1);
      for (uint16_t i : {a, b, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1), b,
                         static_cast<uint16_t>(b + 1)})
        m.indices.push_back(i);
    }
  }
  return m;
}

}  // namespace

const MeshData& BuiltinMesh(PrimitiveMesh kind) {
  // The enum's value is the index, so this order must follow PrimitiveMesh.
  static const std::array<MeshData, 4> meshes{MakePlane(), MakeQuad(), MakeCube(), MakeSphere()};
  return meshes[static_cast<size_t>(kind)];
}

const char* PrimitiveMeshName(PrimitiveMesh kind) {
  switch (kind) {
    case PrimitiveMesh::Plane:
      return "plane";
    case PrimitiveMesh::Quad:
      return "quad";
    case PrimitiveMesh::Cube:
      return "cube";
    case PrimitiveMesh::Sphere:
      return "sphere";
  }
  return "?";
}

// Compares with PrimitiveMeshName, so both directions share one spelling; case matters.
std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name) {
  for (PrimitiveMesh k :
       {PrimitiveMesh::Plane, PrimitiveMesh::Quad, PrimitiveMesh::Cube, PrimitiveMesh::Sphere})
    if (name == PrimitiveMeshName(k)) return k;
  return std::nullopt;
}

}  // namespace engine
