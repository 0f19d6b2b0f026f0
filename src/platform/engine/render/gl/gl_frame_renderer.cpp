// The frame renderer on OpenGL ES 3: one context per run, made on the first
// picture asked for.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/screen.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/core/world.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/engine/render/gl/gl_context.h"
#include "platform/engine/render/gl/gl_resources.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {

namespace {

// Inclusive: queue 2499 is opaque, 2500 blended. The sort in DrawScene and the state set in
// DrawMesh both depend on it.
constexpr int kTransparentQueue = 2500;

// The main camera's view: world points to camera space (z ahead) and the projection.
struct View {
  Vector3 position;
  // DrawParticles takes the camera's right and up from this; points go the other way through
  // inverseRotation.
  Quaternion rotation;
  Quaternion inverseRotation;
  // Scales for x and y before the division by depth.
  float sx = 1.0f;
  float sy = 1.0f;
  // Depth terms: a + b / z runs from -1 at the near plane to 1 at the far plane. With near 1 and
  // far 3, a = 2 and b = -3, so z = 1 gives -1 and z = 3 gives 1.
  float a = 0.0f;
  float b = 0.0f;

  Vector3 ToCamera(Vector3 world) const { return inverseRotation * (world - position); }
};

// Needs a width and height of at least 1, which Render ensures. A 90 degree view on a 200x100
// picture gives sy = 1 and sx = 0.5.
View ViewOf(const Camera& camera, int width, int height) {
  View v;
  if (const Transform* t = camera.transform()) {
    v.position = t->position();
    v.rotation = t->rotation().normalized();
    v.inverseRotation = Quaternion::Inverse(v.rotation);
  }
  const float tanHalf = std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // The two lower bounds keep near above zero and far beyond near, so f - n never becomes a zero
  // divisor.
  const float n = std::max(camera.nearClipPlane(), 1e-4f);
  const float f = std::max(camera.farClipPlane(), n * 1.001f);
  v.sx = 1.0f / (tanHalf * aspect);
  v.sy = 1.0f / tanHalf;
  v.a = (f + n) / (f - n);
  v.b = -2.0f * f * n / (f - n);
  return v;
}

// A mesh renderer to draw, with what it is sorted by.
struct DrawItem {
  MeshRenderer* renderer = nullptr;
  Material* material = nullptr;
  int queue = 0;
  float depth = 0.0f;  // camera-space distance of the object's origin
  size_t order = 0;    // creation order
};

}  // namespace

// What one run's drawing needs. Render sets width and height before any pass; DrawScene sets
// haveView and view, so it has to come before the lines and particles that use them.
struct FrameRenderer::Impl {
  std::unique_ptr<gl::GlContext> context;
  gl::Resources resources;
  int width = 0;
  int height = 0;
  bool haveView = false;
  View view;

  // --- drawing ---
  // Triangles in world space, seen by the main camera, blended over what is drawn.
  void DrawWorldTriangles(const std::vector<Vector3>& positions, Color color) {
    // Positions are taken three at a time as triangles.
    if (!haveView) return;
    std::vector<gl::Vertex> vertices;
    vertices.reserve(positions.size());
    for (Vector3 p : positions) {
      const Vector3 c = view.ToCamera(p);
      vertices.push_back({c.x, c.y, c.z, 0.0f, 0.0f});
    }
    glDisable(GL_SCISSOR_TEST);
    // Tested against depth but not written to it: nearer opaque meshes hide these triangles, while
    // the triangles do not hide one another.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetBlend(true);
    resources.SetProjection(view.sx, view.sy, view.a, view.b);
    resources.Draw(vertices, resources.WhiteTexture(), gl::Sampling::Colour, color, false);
  }

  // --- state ---
  void SetBlend(bool on) {
    if (on) {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: 0.5 over
      // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
  }
  // Scissor to a top-left pixel rectangle.
  void Clip(Rect clip) {
    // Rounded outwards, so partly covered pixels stay in: x = 10.4 with width 5 covers 10 to 16.
    // The far edges are clamped to no less than the near ones, because glScissor rejects a
    // negative size.
    const int x0 = std::clamp(static_cast<int>(std::floor(clip.x)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(clip.y)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(clip.x + clip.width)), x0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(clip.y + clip.height)), y0, height);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom: in a picture 100 high, a clip from y = 10 to 30 starts at
    // 70.
    glScissor(x0, height - y1, x1 - x0, y1 - y0);
  }
  // State for flat drawing over whatever is there. The scissor is left alone on purpose: Clip sets
  // it before the GUI and canvas quads, and changing it here would undo that.
  void ScreenState() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetBlend(true);
    resources.SetProjection(1.0f, 1.0f, 0.0f, 0.0f);
  }
  // A rectangle in top-left pixels with texture coordinates s0..s1, t0..t1.
  void DrawScreenQuad(Rect r, GLuint texture, gl::Sampling sampling, Color color, float s0,
                      float t0, float s1, float t1) {
    // Empty and negative sizes are dropped here; the nine-slice code in DrawBackground counts on
    // it when borders overlap.
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    ScreenState();
    // Pixels to [-1, 1], with y turned over: at width 200, x = 50 gives -0.5; y = 0 gives 1, the
    // top edge.
    auto nx = [&](float x) { return 2.0f * x / static_cast<float>(width) - 1.0f; };
    auto ny = [&](float y) { return 1.0f - 2.0f * y / static_cast<float>(height); };
    const float x0 = nx(r.x), x1 = nx(r.x + r.width), y0 = ny(r.y), y1 = ny(r.y + r.height);
    // Two triangles sharing a diagonal. Their winding does not matter, since Render turns face
    // culling off.
    const std::vector<gl::Vertex> v{{x0, y0, 1, s0, t0}, {x1, y0, 1, s1, t0}, {x1, y1, 1, s1, t1},
                                    {x0, y0, 1, s0, t0}, {x1, y1, 1, s1, t1}, {x0, y1, 1, s0, t1}};
    resources.Draw(v, texture, sampling, color, false);
  }

  // --- passes ---
  void DrawScene();
  void DrawMesh(const DrawItem& item);
  void DrawLines();
  void DrawParticles();
  void DrawGui(const GuiDrawList& list);
  void DrawBackground(const GuiDrawCommand& c);
  void DrawText(const GuiDrawCommand& c);
  void DrawTextLines(const Font& font, int size, Color colour,
                     const std::vector<GuiTextLine>& lines);
  void DrawCanvases();
  void DrawFullscreen(const FrameSettings& settings);
  void DrawBackgroundPicture(const FrameSettings& settings);
};

void FrameRenderer::Impl::DrawScene() {
  Camera* camera = Camera::main();
  // Also cleared when there is no camera, so that a view from an earlier frame is not used again.
  haveView = camera != nullptr;
  if (!camera) return;
  view = ViewOf(*camera, width, height);
  std::vector<DrawItem> items;
  size_t order = 0;
  for (MeshRenderer* r : Object::FindObjectsOfType<MeshRenderer>()) {
    ++order;
    if (!r->isVisible()) continue;
    Material* m = r->sharedMaterial();
    if (!m) continue;
    const Transform* t = r->transform();
    // Depth along the view direction, not the straight distance to the camera.
    const float depth = t ? view.ToCamera(t->position()).z : 0.0f;
    items.push_back({r, m, m->renderQueue(), depth, order});
  }
  // For queues 3000 (depth 5), 2000 and 3000 (depth 9) the order becomes 2000, then depth 9, then
  // depth 5. Opaque items keep creation order within a queue, because the depth buffer sorts out
  // what hides what.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& x, const DrawItem& y) {
    if (x.queue != y.queue) return x.queue < y.queue;
    if (x.queue >= kTransparentQueue && x.depth != y.depth) return x.depth > y.depth;
    return x.order < y.order;
  });
  glDisable(GL_SCISSOR_TEST);
  // The background picture may just have switched the depth test off through ScreenState.
  glEnable(GL_DEPTH_TEST);
  // At equal depth the mesh drawn later wins.
  glDepthFunc(GL_LEQUAL);
  resources.SetProjection(view.sx, view.sy, view.a, view.b);
  for (const DrawItem& item : items) DrawMesh(item);
}

void FrameRenderer::Impl::DrawMesh(const DrawItem& item) {
  const bool blended = item.queue >= kTransparentQueue;
  // Blended meshes do not write depth, so they cannot hide what is drawn behind them later. Set
  // for each mesh, as the sorted list moves from opaque to blended.
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  SetBlend(blended);
  const MeshData& mesh = BuiltinMesh(item.renderer->mesh());
  const Transform* t = item.renderer->transform();
  const Vector2 scale = item.material->mainTextureScale();
  const Vector2 offset = item.material->mainTextureOffset();
  std::vector<gl::Vertex> vertices;
  vertices.reserve(mesh.indices.size());
  // Each vertex is transformed once here and then copied for every index that refers to it.
  std::vector<Vector3> camera(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector3 world =
        t ? t->TransformPoint(mesh.vertices[i].position) : mesh.vertices[i].position;
    camera[i] = view.ToCamera(world);
  }
  for (uint16_t i : mesh.indices) {
    const MeshVertex& mv = mesh.vertices[i];
    const float u = mv.uv.x * scale.x + offset.x;
    const float v = mv.uv.y * scale.y + offset.y;
    // Texture rows are stored top first: the picture's bottom (v = 0) is t = 1.
    vertices.push_back({camera[i].x, camera[i].y, camera[i].z, u, 1.0f - v});
  }
  // The cast gives null both for a missing texture and for one that is not a Texture2D; TextureOf
  // receives that null.
  Texture* main = item.material->mainTexture().lock();
  const GLuint texture = resources.TextureOf(dynamic_cast<Texture2D*>(main));
  resources.Draw(vertices, texture, gl::Sampling::Colour, item.material->color(), !blended);
}

// Does not clamp t; DrawLines passes segment middles, which lie between 0 and 1.
Color Lerp(Color a, Color b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t);
}

// Component by component, alpha included, so white leaves the other colour as it is.
Color Times(Color a, Color b) {
  return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// Each segment of a line is a strip facing the camera, as wide as the line is
// there, in the colour of its middle.
void FrameRenderer::Impl::DrawLines() {
  for (LineRenderer* line : Object::FindObjectsOfType<LineRenderer>()) {
    // At least two points are needed for a segment, and this also keeps n - 1 from being zero
    // below.
    if (!line->isVisible() || line->positionCount() < 2) continue;
    const Material* material = line->sharedMaterial();
    const Color tint = material ? material->color() : Color::white();
    const int n = line->positionCount();
    for (int i = 0; i + 1 < n; ++i) {
      // Width and colour advance by point index, not by length: with three points the first
      // segment covers 0 to 0.5, however long it is.
      const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
      const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      const Vector3 a = line->WorldPosition(i);
      const Vector3 b = line->WorldPosition(i + 1);
      const Vector3 toCamera = view.position - (a + b) * 0.5f;
      // Perpendicular to both the segment and the direction to the camera, which turns the strip's
      // flat side to the viewer.
      Vector3 side = Vector3::Cross(b - a, toCamera);
      // A segment of no length, or one pointing straight at the camera, has no sideways direction
      // to normalise.
      if (side.sqrMagnitude() < 1e-12f) continue;
      side = side.normalized();
      // Half widths, as the strip extends to both sides. From width 1 to 3 over three points, the
      // first segment runs from 0.5 to 1, and the next one starts at that same 1, so the edges
      // agree in width at the joint.
      const float wa = (line->startWidth + (line->endWidth - line->startWidth) * t0) * 0.5f;
      const float wb = (line->startWidth + (line->endWidth - line->startWidth) * t1) * 0.5f;
      const Vector3 a0 = a - side * wa, a1 = a + side * wa;
      const Vector3 b0 = b - side * wb, b1 = b + side * wb;
      const Color colour = Times(Lerp(line->startColor, line->endColor, (t0 + t1) * 0.5f), tint);
      DrawWorldTriangles({a0, a1, b1, a0, b1, b0}, colour);
    }
  }
}

// A playing particle system is a round spot facing the camera.
void FrameRenderer::Impl::DrawParticles() {
  constexpr int kSides = 16;
  // The disc is spanned by the camera's own axes, so it stays parallel to the picture plane.
  const Vector3 right = view.rotation * Vector3::right();
  const Vector3 up = view.rotation * Vector3::up();
  for (ParticleSystem* system : Object::FindObjectsOfType<ParticleSystem>()) {
    const GameObject* go = system->gameObject();
    if (!system->isPlaying() || !go || !go->activeInHierarchy()) continue;
    const Vector3 centre = system->transform()->position();
    // startSize is a diameter here.
    const float radius = system->startSize * 0.5f;
    std::vector<Vector3> triangles;
    // A fan of 16 triangles around the centre, 22.5 degrees each; the last one ends at the full
    // turn, where the first began.
    for (int k = 0; k < kSides; ++k) {
      const float a0 = 2.0f * Mathf::PI * static_cast<float>(k) / kSides;
      const float a1 = 2.0f * Mathf::PI * static_cast<float>(k + 1) / kSides;
      triangles.push_back(centre);
      triangles.push_back(centre + (right * std::cos(a0) + up * std::sin(a0)) * radius);
      triangles.push_back(centre + (right * std::cos(a1) + up * std::sin(a1)) * radius);
    }
    DrawWorldTriangles(triangles, system->startColor);
  }
}

void FrameRenderer::Impl::DrawGui(const GuiDrawList& list) {
  for (const GuiDrawCommand& c : list.commands()) {
    // Clip comes first because both draws of the command rely on the scissor it leaves set.
    Clip(c.clip);
    DrawBackground(c);
    DrawText(c);
  }
}

void FrameRenderer::Impl::DrawBackground(const GuiDrawCommand& c) {
  Texture2D* texture = c.texture.lock();
  if (!texture) return;
  const GLuint name = resources.TextureOf(texture);
  const RectOffset b = c.style.border;
  const Rect r = c.rect;
  // Without a border one stretched quad does the job of nine.
  if (b.horizontal() == 0 && b.vertical() == 0) {
    DrawScreenQuad(r, name, gl::Sampling::Colour, Color::white(), 0, 0, 1, 1);
    return;
  }
  // Nine-slice: the border's pixels keep their size, the middle stretches.
  const float tw = static_cast<float>(std::max(texture->width(), 1));
  const float th = static_cast<float>(std::max(texture->height(), 1));
  // Cell edges on screen (xs, ys) and in the texture (ss, ts). A rectangle at x = 0, 100 wide,
  // with side borders of 10 and a texture 40 wide gives xs = 0, 10, 90, 100 and ss = 0, 0.25,
  // 0.75, 1. If the rectangle is narrower than its borders, the middle column gets a negative
  // width and is skipped.
  const float xs[4] = {r.x, r.x + static_cast<float>(b.left),
                       r.x + r.width - static_cast<float>(b.right), r.x + r.width};
  const float ys[4] = {r.y, r.y + static_cast<float>(b.top),
                       r.y + r.height - static_cast<float>(b.bottom), r.y + r.height};
  const float ss[4] = {0.0f, b.left / tw, 1.0f - b.right / tw, 1.0f};
  const float ts[4] = {0.0f, b.top / th, 1.0f - b.bottom / th, 1.0f};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect cell(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
      DrawScreenQuad(cell, name, gl::Sampling::Colour, Color::white(), ss[col], ts[row],
                     ss[col + 1], ts[row + 1]);
    }
  }
}

void FrameRenderer::Impl::DrawText(const GuiDrawCommand& c) {
  if (c.lines.empty()) return;
  const Font* font = c.font.lock();
  // Fallbacks: the default font when the command has none, and the font's own size when the
  // command's is not positive.
  if (!font) font = Font::Default();
  DrawTextLines(*font, c.fontSize > 0 ? c.fontSize : font->size(), c.textColor, c.lines);
}

// Each line's glyphs on its baseline, the line's ascent below its top.
void FrameRenderer::Impl::DrawTextLines(const Font& font, int size, Color colour,
                                        const std::vector<GuiTextLine>& lines) {
  const float ascent = font.Ascent(size);
  for (const GuiTextLine& line : lines) {
    // Rounded once per line, so that its glyphs share one pixel row as baseline.
    const float baseline = std::round(line.rect.y + ascent);
    for (const Font::PlacedGlyph& g : font.PlaceGlyphs(line.text, size)) {
      const gl::Resources::Glyph& glyph = resources.GlyphOf(font, size, g.codepoint);
      // Skipping a glyph that has no texture leaves no hole in the layout, as PlaceGlyphs has
      // already given the others their positions.
      if (!glyph.texture) continue;
      const float x = std::round(line.rect.x + g.x) + static_cast<float>(glyph.left);
      // glyph.top counts upwards from the baseline: a line at y = 10 with ascent 12.4 has its
      // baseline at 22, and a glyph with top 9 starts at 13.
      const float y = baseline - static_cast<float>(glyph.top);
      DrawScreenQuad(Rect(x, y, static_cast<float>(glyph.width), static_cast<float>(glyph.height)),
                     glyph.texture, gl::Sampling::Coverage, colour, 0, 0, 1, 1);
    }
  }
}

// The user-interface canvases: each enabled graphic over its rectangle, in
// the module's draw order. Text starts at the rectangle's top-left and wraps
// at its width.
void FrameRenderer::Impl::DrawCanvases() {
  const Rect screen(0, 0, static_cast<float>(width), static_cast<float>(height));
  for (GameObject* go : UiObjectsInDrawOrder()) {
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    const Rect r = rt->screenRect();
    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      // Opens the scissor to the whole screen; otherwise the last GUI command's clip would still
      // cut the canvases.
      Clip(screen);
      if (auto* image = dynamic_cast<Image*>(g)) {
        DrawScreenQuad(r, resources.TextureOf(image->sprite()), gl::Sampling::Colour, image->color,
                       0, 0, 1, 1);
      } else if (auto* text = dynamic_cast<Text*>(g)) {
        const Font* font = text->font();
        if (!font || text->text.empty()) continue;
        const int size = text->fontSize > 0 ? text->fontSize : font->size();
        std::vector<GuiTextLine> lines;
        // Lines are stacked by line height: from 10 with height 15 they start at 10, 25, 40.
        // Nothing stops them at the rectangle's bottom, so long text runs on below it.
        float y = r.y;
        for (const std::string& l : font->WrapLines(text->text, r.width, size)) {
          lines.push_back({l, Rect(r.x, y, r.width, font->LineHeight(size))});
          y += font->LineHeight(size);
        }
        DrawTextLines(*font, size, text->color, lines);
      }
    }
  }
}

void FrameRenderer::Impl::DrawFullscreen(const FrameSettings& settings) {
  Texture2D* frame = settings.fullscreenFrame.lock();
  // Without a usable frame the screen stays the black that Render cleared it to.
  if (!frame || frame->width() <= 0 || frame->height() <= 0) return;
  // Letterboxed: the whole picture, as large as the screen allows.
  const float sw = static_cast<float>(width), sh = static_cast<float>(height);
  // The smaller ratio fits both sides. A 640x480 frame on a 1600x900 screen has ratios 2.5 and
  // 1.875, so it is drawn 1200x900 starting at x = 200.
  const float scale =
      std::min(sw / static_cast<float>(frame->width()), sh / static_cast<float>(frame->height()));
  const float w = static_cast<float>(frame->width()) * scale;
  const float h = static_cast<float>(frame->height()) * scale;
  DrawScreenQuad(Rect((sw - w) * 0.5f, (sh - h) * 0.5f, w, h), resources.TextureOf(frame),
                 gl::Sampling::Colour, Color::white(), 0, 0, 1, 1);
}

void FrameRenderer::Impl::DrawBackgroundPicture(const FrameSettings& settings) {
  Texture2D* picture = settings.backgroundPicture.lock();
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
  // Covering the screen as a camera's view does: as small as fills it, the
  // middle kept, what lies beyond the screen's shape cut off.
  const float sw = static_cast<float>(width), sh = static_cast<float>(height);
  const float pw = static_cast<float>(picture->width()), ph = static_cast<float>(picture->height());
  // The larger ratio covers both sides. A 1000x1000 picture on 1600x900 is scaled by 1.6; cropS is
  // 0 and cropT is 0.5 * (1 - 900 / 1600) = 0.21875, cut from the top and again from the bottom.
  const float scale = std::max(sw / pw, sh / ph);
  const float cropS = 0.5f * (1.0f - sw / (pw * scale));
  const float cropT = 0.5f * (1.0f - sh / (ph * scale));
  DrawScreenQuad(Rect(0, 0, sw, sh), resources.TextureOf(picture), gl::Sampling::Colour,
                 Color::white(), cropS, cropT, 1.0f - cropS, 1.0f - cropT);
}

FrameRenderer::FrameRenderer() = default;

FrameRenderer::~FrameRenderer() {
  if (impl_ && impl_->context) {
    // Another run's context may be current on this thread, and GL deletes act on whichever context
    // is current.
    impl_->context->MakeCurrent();
    // GL objects go while their context is current; the context after them.
    std::unique_ptr<gl::GlContext> context = std::move(impl_->context);
    impl_.reset();
  }
}

// The renderer belongs to the current World, so the reference must not be kept beyond that run.
FrameRenderer& FrameRenderer::Current() {
  return World::Current().module<FrameRenderer>();
}

std::string FrameRenderer::driverName() const {
  return impl_ && impl_->context ? impl_->context->rendererName() : std::string();
}

// Starts GL on the first call, draws the passes in their fixed order and copies the result out.
// Later passes paint over earlier ones, so their order decides what ends up on top.
std::optional<Picture> FrameRenderer::Render(std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<Picture> {
    if (error) *error = reason;
    return std::nullopt;
  };
  if (!startFailure_.empty()) return fail(startFailure_);
  if (!impl_) {
    auto impl = std::make_unique<Impl>();
    std::string why;
    impl->context = gl::GlContext::Create(&why);
    // Init runs only once a context exists, so `why` holds the reason of whichever step failed.
    if (!impl->context || !impl->resources.Init(&why)) {
      if (impl->context) {
        // Init may have created GL objects before failing; holding the context in a local lets
        // them go while it still exists.
        std::unique_ptr<gl::GlContext> context = std::move(impl->context);
        impl.reset();
      }
      startFailure_ = "no picture can be drawn: " + why;
      return fail(startFailure_);
    }
    // Stored only after both steps succeeded, so a non-null impl_ has a context and initialised
    // resources.
    impl_ = std::move(impl);
  }
  Impl& r = *impl_;
  // Not recorded in startFailure_, so the next call tries again.
  if (!r.context->MakeCurrent()) return fail("no picture can be drawn: the GL context was lost");
  r.width = std::max(Screen::width(), 1);
  r.height = std::max(Screen::height(), 1);
  r.resources.Sweep();
  r.resources.BindFramebuffer(r.width, r.height);
  glViewport(0, 0, r.width, r.height);
  // The state left by the previous frame's last pass must be reset before the clear: glClear obeys
  // both the scissor and the depth mask, so a leftover clip or a mask of GL_FALSE would leave old
  // contents behind.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  const Color bg = settings_.fullscreenVideo ? Color::black() : settings_.background;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (settings_.fullscreenVideo) {
    r.haveView = false;
    r.DrawFullscreen(settings_);
  } else {
    r.DrawBackgroundPicture(settings_);
    r.DrawScene();
    // Lines and particles need the main camera's view; the GUI and canvases below are drawn
    // without one.
    if (r.haveView) {
      r.DrawLines();
      r.DrawParticles();
    }
    r.DrawGui(GuiDrawList::Last());
    r.DrawCanvases();
  }

  Picture image;
  image.width = r.width;
  image.height = r.height;
  // Widened to size_t before multiplying, so a large picture does not overflow int. Four bytes per
  // pixel also match GL's default row alignment of 4, so the rows arrive without padding.
  image.rgba.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4);
  glDisable(GL_SCISSOR_TEST);
  glReadPixels(0, 0, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL keeps an error until it is asked for, so one raised by an earlier drawing call also ends up
  // here and discards the picture.
  if (glGetError() != GL_NO_ERROR) return fail("the frame cannot be read back");
  // GL's rows run bottom to top; pictures are stored top row first.
  const size_t row = static_cast<size_t>(r.width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in: with height 5, row 0 trades with 4 and 1 with 3, while the
  // middle row stays.
  for (int y = 0; y < r.height / 2; ++y) {
    uint8_t* a = image.rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = image.rgba.data() + static_cast<size_t>(r.height - 1 - y) * row;
    std::copy(a, a + row, swap.data());
    std::copy(b, b + row, a);
    std::copy(swap.data(), swap.data() + row, b);
  }
  // Counted at the very end, so failed attempts do not show in framesRendered().
  ++framesRendered_;
  return image;
}

}  // namespace engine
