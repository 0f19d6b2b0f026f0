#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui_probe.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/core/transform.h"
#include "platform/engine/effects/particle_system.h"
#include "platform/engine/gui/gui.h"
#include "platform/engine/gui/gui_draw_list.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/frame_renderer.h"
#include "platform/engine/render/line_renderer.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr float kTolerance = 0.04f;  // about ten levels of 255

::testing::AssertionResult Near(Color got, Color want, float tol = kTolerance) {
  if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
      std::fabs(got.b - want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
         << want.g << ", " << want.b << ")";
}

PlayerOptions SmallScreen() {
  PlayerOptions o;
  o.screenWidth = 200;
  o.screenHeight = 100;
  return o;
}

Picture Render() {
  std::string error;
  std::optional<Picture> image = FrameRenderer::Current().Render(&error);
  EXPECT_TRUE(image) << error;
  return image ? *image : Picture{};
}

// A camera at the origin looking along +z (screen up is +y, right is +x).
Camera* MakeCamera() {
  GameObject* go = GameObject::Create("Camera");
  go->set_tag("MainCamera");
  return go->AddComponent<Camera>();
}

MeshRenderer* MakeQuad(const std::string& name, Vector3 position, Vector3 scale, Color color,
                       int queue = 2000) {
  GameObject* go = GameObject::Create(name);
  go->transform()->set_position(position);
  go->transform()->set_localScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->set_mesh(PrimitiveMesh::Quad);
  Material* m = Material::Create(name);
  m->set_color(color);
  m->set_renderQueue(queue);
  r->set_sharedMaterial(m);
  return r;
}

TEST(FrameRenderer, SolidQuadShowsItsColourOverTheBackground) {
  Player player(SmallScreen());
  MakeCamera();
  MakeQuad("red", {0, 0, 5}, {1, 1, 1}, Color(1, 0, 0));
  FrameRenderer::Current().settings().background = Color(0, 0, 1);
  const Picture image = Render();
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 100);
  EXPECT_TRUE(Near(image.PixelAt(100, 50), Color(1, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(2, 2), Color(0, 0, 1)));
  EXPECT_TRUE(Near(image.PixelAt(197, 97), Color(0, 0, 1)));
}

TEST(FrameRenderer, HiddenRenderersAndThoseWithoutCameraAreNotDrawn) {
  Player player(SmallScreen());
  FrameRenderer::Current().settings().background = Color(0, 0, 0);
  MeshRenderer* quad = MakeQuad("red", {0, 0, 5}, {1, 1, 1}, Color(1, 0, 0));
  // No main camera yet: only the background.
  EXPECT_TRUE(Near(Render().PixelAt(100, 50), Color(0, 0, 0)));
  MakeCamera();
  quad->set_enabled(false);
  EXPECT_TRUE(Near(Render().PixelAt(100, 50), Color(0, 0, 0)));
  quad->set_enabled(true);
  quad->gameObject()->SetActive(false);
  EXPECT_TRUE(Near(Render().PixelAt(100, 50), Color(0, 0, 0)));
  quad->gameObject()->SetActive(true);
  EXPECT_TRUE(Near(Render().PixelAt(100, 50), Color(1, 0, 0)));
}

// An RGB565 video frame, two by two, top row first: red, green / blue, white.
Texture2D* VideoFrame() {
  Texture2D* t = Texture2D::Create(2, 2, TextureFormat::RGB565, false);
  const uint16_t px[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  for (int i = 0; i < 4; ++i) {
    t->pixels()[i * 2] = static_cast<uint8_t>(px[i] & 0xFF);
    t->pixels()[i * 2 + 1] = static_cast<uint8_t>(px[i] >> 8);
  }
  t->set_filterMode(FilterMode::Point);
  t->set_wrapMode(TextureWrapMode::Clamp);
  t->MarkChanged();
  return t;
}

TEST(FrameRenderer, VideoFrameLiesUprightOnAMirroredPlaneSeenFromAbove) {
  // As in the viewer's scenes: the AR camera above the target looking down,
  // the video on a plane lying on the target, mirrored in x by its surface.
  PlayerOptions o;
  o.screenWidth = 100;
  o.screenHeight = 100;
  Player player(o);
  Camera* camera = MakeCamera();
  camera->transform()->set_position({0, 10, 0});
  camera->transform()->set_rotation(Quaternion::Euler(90, 0, 0));
  MeshRenderer* plane = MakeQuad("video", {0, 0, 0}, {-4, 1, 4}, Color::white());
  plane->set_mesh(PrimitiveMesh::Plane);
  Texture2D* frame = VideoFrame();
  plane->sharedMaterial()->set_mainTexture(frame);
  const Picture image = Render();
  // The quad covers the middle; each quarter shows its pixel.
  EXPECT_TRUE(Near(image.PixelAt(42, 42), Color(1, 0, 0)));  // top left
  EXPECT_TRUE(Near(image.PixelAt(58, 42), Color(0, 1, 0)));  // top right
  EXPECT_TRUE(Near(image.PixelAt(42, 58), Color(0, 0, 1)));  // bottom left
  EXPECT_TRUE(Near(image.PixelAt(58, 58), Color(1, 1, 1)));  // bottom right

  // A new frame written into the same texture is uploaded again.
  for (size_t i = 0; i < frame->pixels().size(); ++i) frame->pixels()[i] = 0;
  frame->MarkChanged();
  EXPECT_TRUE(Near(Render().PixelAt(42, 42), Color(0, 0, 0)));
}

TEST(FrameRenderer, RenderQueuesDrawOpaqueByDepthAndBlendedBackToFront) {
  struct Case {
    const char* name;
    int queue;
    bool nearFirst;  // the near quad is created (and listed) first
    Color want;      // the overlap's colour
  };
  // Red near (z 4), green far (z 6), both half transparent when blended.
  const Case cases[] = {
      {"opaque, near first", 2000, true, Color(1, 0, 0)},
      {"opaque, far first", 2000, false, Color(1, 0, 0)},
      // Far green drawn first, near red over it: red over green.
      {"blended, near first", 3000, true, Color(0.5f, 0.25f, 0)},
      {"blended, far first", 3000, false, Color(0.5f, 0.25f, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player player(SmallScreen());
    MakeCamera();
    FrameRenderer::Current().settings().background = Color(0, 0, 0);
    const float alpha = c.queue >= 2500 ? 0.5f : 1.0f;
    auto makeNear = [&] { MakeQuad("near", {0, 0, 4}, {1, 1, 1}, Color(1, 0, 0, alpha), c.queue); };
    auto makeFar = [&] { MakeQuad("far", {0, 0, 6}, {3, 3, 1}, Color(0, 1, 0, alpha), c.queue); };
    if (c.nearFirst) {
      makeNear();
      makeFar();
    } else {
      makeFar();
      makeNear();
    }
    EXPECT_TRUE(Near(Render().PixelAt(100, 50), c.want));
  }
}

TEST(FrameRenderer, OpaqueQueuesComeBeforeBlendedOnes) {
  Player player(SmallScreen());
  MakeCamera();
  FrameRenderer::Current().settings().background = Color(0, 0, 0);
  // The glass is created first and lies in front: drawn after the wall, it
  // blends over it (drawn before, the wall would paint over it).
  MakeQuad("glass", {0, 0, 3}, {1, 1, 1}, Color(0, 0, 1, 0.5f), 3000);
  MakeQuad("wall", {0, 0, 4}, {1, 1, 1}, Color(1, 0, 0), 2000);
  EXPECT_TRUE(Near(Render().PixelAt(100, 50), Color(0.5f, 0, 0.5f)));
}

TEST(FrameRenderer, LinesAndPlayingParticleSystemsAreDrawnOverTheScene) {
  Player player(SmallScreen());
  MakeCamera();
  FrameRenderer::Current().settings().background = Color(0, 0, 0);
  // A horizontal green line across the view at z 5, a red spot on the left.
  auto* line = GameObject::Create("beam")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 5}, {2, 0, 5}});
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = Color(0, 1, 0);
  GameObject* sparks = GameObject::Create("sparks");
  sparks->transform()->set_position({-4, 0, 5});
  auto* system = sparks->AddComponent<ParticleSystem>();
  system->startColor = Color(1, 0, 0);
  system->startSize = 1.0f;
  Picture image = Render();
  EXPECT_TRUE(Near(image.PixelAt(100, 50), Color(0, 1, 0)));
  EXPECT_TRUE(Near(image.PixelAt(100, 20), Color(0, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(33, 50), Color(0, 0, 0)));  // not playing: no spot
  system->Play();
  line->set_enabled(false);
  image = Render();
  EXPECT_TRUE(Near(image.PixelAt(33, 50), Color(1, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(100, 50), Color(0, 0, 0)));
}

// A texture whose four corner pixels differ (top-left red, top-right green,
// bottom-left blue, bottom-right yellow) and whose inside is grey.
Texture2D* CornerTexture(int size) {
  Texture2D* t = Texture2D::Create(size, size, TextureFormat::RGBA32, false);
  auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = t->pixels().data() + (static_cast<size_t>(y) * size + x) * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) put(x, y, 128, 128, 128);
  put(0, 0, 255, 0, 0);
  put(size - 1, 0, 0, 255, 0);
  put(0, size - 1, 0, 0, 255);
  put(size - 1, size - 1, 255, 255, 0);
  t->set_filterMode(FilterMode::Point);
  t->MarkChanged();
  return t;
}

TEST(FrameRenderer, GuiBackgroundsStretchOrKeepTheirBorders) {
  Player player(SmallScreen());
  Texture2D* texture = CornerTexture(4);
  GUIStyle stretched;
  stretched.normal.background = texture;
  GUIStyle sliced = stretched;
  sliced.border = RectOffset(1, 1, 1, 1);
  MakeProbe([&](const GuiPass&) {
    GUI::Box(Rect(10, 10, 40, 40), "", stretched);
    GUI::Box(Rect(100, 10, 40, 40), "", sliced);
  });
  player.Step();
  const Picture image = Render();
  // Stretched: each texel covers 10 pixels; the corner texel's block is red.
  EXPECT_TRUE(Near(image.PixelAt(14, 14), Color(1, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(45, 45), Color(1, 1, 0)));
  EXPECT_TRUE(Near(image.PixelAt(45, 14), Color(0, 1, 0)));
  EXPECT_TRUE(Near(image.PixelAt(14, 45), Color(0, 0, 1)));
  // Nine-slice: corners stay one pixel, the middle is the stretched inside.
  EXPECT_TRUE(Near(image.PixelAt(100, 10), Color(1, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(139, 49), Color(1, 1, 0)));
  EXPECT_TRUE(Near(image.PixelAt(104, 14), Color(0.5f, 0.5f, 0.5f)));
}

TEST(FrameRenderer, TextIsDrawnWhereTheLayoutPutIt) {
  Player player(SmallScreen());
  FrameRenderer::Current().settings().background = Color(0, 0, 0);
  GUIStyle style;
  style.fontSize = 24;
  style.normal.textColor = Color::white();
  MakeProbe([&](const GuiPass&) { GUI::Label(Rect(120, 40, 80, 40), "HH", style); });
  player.Step();
  const GuiDrawCommand* label = GuiDrawList::Last().Find(GuiDrawKind::Label, "HH");
  ASSERT_NE(label, nullptr);
  ASSERT_EQ(label->lines.size(), 1u);
  const Rect line = label->lines[0].rect;
  const Picture image = Render();
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.PixelAt(x, y).r < 0.5f) continue;
      const bool in = x >= line.x - 1 && x <= line.x + line.width + 1 && y >= line.y - 1 &&
                      y <= line.y + line.height + 1;
      ++(in ? inside : outside);
    }
  }
  EXPECT_GT(inside, 40);  // two letters' strokes
  EXPECT_EQ(outside, 0);
  // The text colour is the style's.
  style.normal.textColor = Color(0, 1, 0);
  player.Step();
  bool green = false;
  const Picture again = Render();
  for (int y = 40; y < 80 && !green; ++y)
    for (int x = 120; x < 200 && !green; ++x)
      green = Near(again.PixelAt(x, y), Color(0, 1, 0), 0.1f);
  EXPECT_TRUE(green);
}

TEST(FrameRenderer, GuiCommandsAreClippedToTheirVisibleRegion) {
  Player player(SmallScreen());
  FrameRenderer::Current().settings().background = Color(0, 0, 0);
  GuiDrawList list;
  GuiDrawCommand box;
  box.rect = Rect(0, 0, 200, 100);
  box.clip = Rect(50, 20, 50, 30);
  box.texture = CornerTexture(2);  // 2x2: all four texels are corners
  list.Add(box);
  GuiDrawList::SetLast(list);
  const Picture image = Render();
  GuiDrawList::SetLast({});
  EXPECT_TRUE(Near(image.PixelAt(60, 30), Color(1, 0, 0)));  // inside the clip: top-left texel
  EXPECT_TRUE(Near(image.PixelAt(40, 30), Color(0, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(60, 55), Color(0, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(105, 30), Color(0, 0, 0)));
}

TEST(FrameRenderer, CanvasesDrawTheirImagesAndTextsOverTheGuiInOrder) {
  Player player(SmallScreen());
  FrameRenderer::Current().settings().background = Color(0, 0, 0);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  auto element = [&](const std::string& name, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->set_anchoredPosition(position);
    rt->sizeDelta = size;
    return go;
  };
  // Two overlapping images, the later sibling on top; text on a third.
  element("Red", {-50, 0}, {60, 60})->AddComponent<Image>()->color = Color(1, 0, 0);
  Image* blue = element("Blue", {-20, 0}, {60, 60})->AddComponent<Image>();
  blue->color = Color(0, 0, 1);
  Text* text = element("Label", {60, 0}, {60, 40})->AddComponent<Text>();
  text->text = "HH";
  text->fontSize = 24;
  text->color = Color::white();
  Picture image = Render();
  EXPECT_TRUE(Near(image.PixelAt(35, 50), Color(1, 0, 0)));   // red alone
  EXPECT_TRUE(Near(image.PixelAt(60, 50), Color(0, 0, 1)));   // blue over red
  EXPECT_TRUE(Near(image.PixelAt(100, 90), Color(0, 0, 0)));  // outside
  int lit = 0;
  for (int y = 30; y < 70; ++y)
    for (int x = 130; x < 190; ++x) lit += image.PixelAt(x, y).r > 0.5f;
  EXPECT_GT(lit, 40);
  blue->set_enabled(false);
  EXPECT_TRUE(Near(Render().PixelAt(60, 50), Color(1, 0, 0)));
}

TEST(FrameRenderer, FullScreenVideoFillsTheScreenLetterboxed) {
  Player player(SmallScreen());
  MakeCamera();
  MakeQuad("red", {0, 0, 5}, {1, 1, 1}, Color(1, 0, 0));
  FrameSettings& s = FrameRenderer::Current().settings();
  s.fullscreenVideo = true;
  s.fullscreenFrame = VideoFrame();  // square: a 100-pixel square in the middle
  const Picture image = Render();
  EXPECT_TRUE(Near(image.PixelAt(25, 50), Color(0, 0, 0)));   // bar
  EXPECT_TRUE(Near(image.PixelAt(175, 50), Color(0, 0, 0)));  // bar
  EXPECT_TRUE(Near(image.PixelAt(60, 10), Color(1, 0, 0)));   // the frame's top left
  EXPECT_TRUE(Near(image.PixelAt(140, 90), Color(1, 1, 1)));  // its bottom right
}

// An 8x8 picture: black bands in rows 0-1 and 6-7; between them, left and
// right halves of red and blue over green and white.
Texture2D* BandedPicture() {
  Texture2D* t = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = t->pixels().data() + (y * 8 + x) * 4;
      const bool left = x < 4;
      uint8_t r = 0, g = 0, b = 0;
      if (y >= 2 && y < 4) (left ? r : b) = 255;
      if (y >= 4 && y < 6) {
        g = 255;
        if (!left) r = b = 255;
      }
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
  t->set_wrapMode(TextureWrapMode::Clamp);  // as the runner gives it
  t->MarkChanged();
  return t;
}

TEST(FrameRenderer, BackgroundPictureCoversTheScreenCroppedToItsShape) {
  Player player(SmallScreen());  // 200x100: the square picture loses its top and bottom quarters
  MakeCamera();
  FrameSettings& s = FrameRenderer::Current().settings();
  s.background = Color(1, 1, 0);
  s.backgroundPicture = BandedPicture();
  Picture image = Render();
  // Rows 2-5 fill the screen: the black bands are cut off, not squeezed in.
  EXPECT_TRUE(Near(image.PixelAt(50, 25), Color(1, 0, 0)));
  EXPECT_TRUE(Near(image.PixelAt(150, 25), Color(0, 0, 1)));
  EXPECT_TRUE(Near(image.PixelAt(50, 75), Color(0, 1, 0)));
  EXPECT_TRUE(Near(image.PixelAt(150, 75), Color(1, 1, 1)));
  // The scene is drawn over it.
  MakeQuad("grey", {0, 0, 5}, {1, 1, 1}, Color(0.5f, 0.5f, 0.5f));
  image = Render();
  EXPECT_TRUE(Near(image.PixelAt(100, 50), Color(0.5f, 0.5f, 0.5f)));
  EXPECT_TRUE(Near(image.PixelAt(10, 25), Color(1, 0, 0)));
  // Without a picture, the colour.
  s.backgroundPicture = nullptr;
  EXPECT_TRUE(Near(Render().PixelAt(10, 25), Color(1, 1, 0)));
}

TEST(FrameRenderer, PicturesFollowTheScreenSizeAndHashTheirPixels) {
  Player player(SmallScreen());
  const Picture a = Render();
  const Picture b = Render();
  EXPECT_EQ(a.PixelHash(), b.PixelHash());
  player.SetScreen(64, 48, 326);
  const Picture c = Render();
  EXPECT_EQ(c.width, 64);
  EXPECT_EQ(c.height, 48);
  EXPECT_NE(a.PixelHash(), c.PixelHash());
  EXPECT_EQ(FrameRenderer::Current().framesRendered(), 3);
}

}  // namespace
}  // namespace engine
