/*
 * Pins down the pixel storage of a texture and the native ids through which a plug-in reaches it.
 * Every test that creates a texture first puts a Player on the stack, because ids are numbered and
 * looked up per player. The pixel tests follow one buffer through creation, resizing and release.
 * The id tests then check that a lookup leads back to the same object, and stops doing so once
 * that object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/player.h"
#include "platform/engine/render/texture.h"

namespace engine {
namespace {

TEST(Texture2D, CreateGivesZeroedPixelsOfTheFormatsSize) {
  Player player;
  struct Case {
    TextureFormat format;
    int bytesPerPixel;
  };
  const Case cases[] = {{TextureFormat::Alpha8, 1}, {TextureFormat::ARGB4444, 2},
                        {TextureFormat::RGB24, 3},  {TextureFormat::RGBA32, 4},
                        {TextureFormat::ARGB32, 4}, {TextureFormat::RGB565, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    EXPECT_EQ(BytesPerPixel(c.format), c.bytesPerPixel);
    Texture2D* t = Texture2D::Create(3, 5, c.format, false);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 5);
    EXPECT_EQ(t->format(), c.format);
    EXPECT_FALSE(t->mipmap());
    // The buffer is tightly packed with no row padding: a 3 x 5 RGB24 texture holds exactly 3 * 5
    // * 3 = 45 bytes.
    ASSERT_EQ(t->pixels().size(), static_cast<size_t>(3 * 5 * c.bytesPerPixel));
    EXPECT_TRUE(
        std::all_of(t->pixels().begin(), t->pixels().end(), [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(Ref<Texture2D>(t));
  }
  // The number itself is pinned, so reordering the enumerators fails here even though code using
  // the names would still compile.
  EXPECT_EQ(static_cast<int>(TextureFormat::RGB565), 7);
}

TEST(Texture2D, EmptyTextureAndBadSizes) {
  Player player;
  Texture2D* t = Texture2D::Create(0, 0, TextureFormat::RGB565, false);
  EXPECT_TRUE(t->pixels().empty());
  // Zero is a legal size and gives an empty buffer; a negative width or height throws, both at
  // creation and on a later resize.
  EXPECT_THROW(Texture2D::Create(-1, 4), std::invalid_argument);
  EXPECT_THROW(t->Resize(4, -1, TextureFormat::RGBA32), std::invalid_argument);
}

TEST(Texture2D, ResizeZeroesAndMarksAChange) {
  Player player;
  Texture2D* t = Texture2D::Create(0, 0, TextureFormat::RGB565, false);
  const uint64_t before = t->contentVersion();
  t->Resize(4, 2, TextureFormat::RGBA32);
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->format(), TextureFormat::RGBA32);
  // 4 * 2 pixels at 4 bytes each make 32 bytes.
  ASSERT_EQ(t->pixels().size(), 32u);
  EXPECT_GT(t->contentVersion(), before);
  t->pixels()[5] = 9;
  t->Resize(1, 1, TextureFormat::Alpha8);
  EXPECT_EQ(t->pixels(), std::vector<uint8_t>{0});
}

TEST(Texture2D, ReleasePixelsKeepsSizeAndFormat) {
  Player player;
  Texture2D* t = Texture2D::Create(4, 4);
  // After a release the buffer no longer matches width * height * bytes per pixel, so code that
  // indexes pixels() has to check pixelsReleased() or the buffer's size first.
  t->ReleasePixels();
  EXPECT_TRUE(t->pixelsReleased());
  EXPECT_TRUE(t->pixels().empty());
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->format(), TextureFormat::RGBA32);
  t->Resize(2, 2, TextureFormat::RGBA32);  // a plug-in filling it again
  EXPECT_FALSE(t->pixelsReleased());
  // The resize allocates again, 2 * 2 * 4 = 16 bytes, and with that ends the released state.
  EXPECT_EQ(t->pixels().size(), 16u);
}

TEST(NativeTextures, IdsAreStableNonZeroAndFindTheTexture) {
  Player player;
  Texture2D* a = Texture2D::Create(1, 1);
  Texture2D* b = Texture2D::Create(1, 1);
  const int idA = a->GetNativeTextureID();
  const int idB = b->GetNativeTextureID();
  EXPECT_NE(idA, 0);
  EXPECT_NE(idB, 0);
  EXPECT_NE(idA, idB);
  EXPECT_EQ(a->GetNativeTextureID(), idA);
  EXPECT_EQ(NativeTextures::Find(idA), a);
  EXPECT_EQ(NativeTextures::Find(idB), b);
  EXPECT_EQ(NativeTextures::Find(0), nullptr);
  EXPECT_EQ(NativeTextures::Find(-5), nullptr);
  EXPECT_EQ(NativeTextures::Find(idB + 1000), nullptr);

  // A plug-in resizes and fills the texture it finds by id.
  Texture2D* found = NativeTextures::Find(idA);
  found->Resize(2, 1, TextureFormat::RGB565);
  found->pixels()[0] = 0xff;
  found->MarkChanged();
  // The lookup returns the texture itself and not a copy, so what was written through the found
  // pointer is read back through the first one.
  EXPECT_EQ(a->width(), 2);
  EXPECT_EQ(a->pixels()[0], 0xff);
}

TEST(NativeTextures, DestroyedTexturesAreNotFoundAndTheirIdsNotReused) {
  Player player;
  Texture2D* now = Texture2D::Create(1, 1);
  Texture2D* later = Texture2D::Create(1, 1);
  const int idNow = now->GetNativeTextureID();
  const int idLater = later->GetNativeTextureID();
  // Immediate destruction drops the id at once, whereas the Destroy below leaves it findable until
  // the player has stepped.
  Object::DestroyImmediate(now);
  EXPECT_EQ(NativeTextures::Find(idNow), nullptr);

  Object::Destroy(later);
  EXPECT_EQ(NativeTextures::Find(idLater), later);  // deferred to the end of the frame's updates
  player.Step();
  EXPECT_EQ(NativeTextures::Find(idLater), nullptr);

  // Created after both ids have gone out of use: if one were handed out again, a plug-in holding
  // the stale id would reach this unrelated texture.
  Texture2D* fresh = Texture2D::Create(1, 1);
  const int idFresh = fresh->GetNativeTextureID();
  EXPECT_NE(idFresh, idNow);
  EXPECT_NE(idFresh, idLater);
  EXPECT_EQ(NativeTextures::Find(idNow), nullptr);
  EXPECT_EQ(NativeTextures::Find(idFresh), fresh);
}

TEST(NativeTextures, EachRunNumbersItsOwnTextures) {
  Player outer;
  Texture2D* first = Texture2D::Create(1, 1);
  EXPECT_EQ(first->GetNativeTextureID(), 1);
  {
    // A run inside another starts at 1 and cannot reach the outer run's texture.
    Player inner;
    Texture2D* t = Texture2D::Create(1, 1);
    EXPECT_EQ(t->GetNativeTextureID(), 1);
    EXPECT_EQ(NativeTextures::Find(1), t);
  }
  // The end of the inner player's scope makes the outer one current again with its numbering
  // untouched, so its next texture gets 2.
  EXPECT_EQ(NativeTextures::Find(1), first);
  EXPECT_EQ(Texture2D::Create(1, 1)->GetNativeTextureID(), 2);
}

TEST(GL, InvalidateStateCountsCalls) {
  // The counter is shared by the whole process, so only the difference from its starting value
  // means anything.
  const uint64_t before = GL::invalidations();
  GL::InvalidateState();
  GL::InvalidateState();
  EXPECT_EQ(GL::invalidations(), before + 2);
}

}  // namespace
}  // namespace engine
