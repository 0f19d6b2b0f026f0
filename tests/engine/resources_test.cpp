/*
 * Exercises loading assets by extensionless path from a project's resources folder: decoding,
 * caching, unloading, refused paths and custom loaders. The project reaches the engine through the
 * options of a Player, and the static Resources calls then work for the current one.
 * FixtureProject points to files in the source tree, while ScratchProject fills a temporary folder
 * and is declared before the Player that uses it, so the Player is destroyed first. Most failures
 * show as a null result together with the warnings that the Warnings helper picks out of the
 * player's log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/player.h"
#include "platform/engine/render/texture.h"
#include "platform/engine/resources/resources.h"
#include "platform/engine/resources/text_asset.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

PlayerOptions FixtureProject() {
  PlayerOptions o;
  // The path is joined by the compiler from adjacent string literals, so the build has to define
  // ARVIEWER_SOURCE_DIR as a quoted literal.
  o.projectPath = ARVIEWER_SOURCE_DIR "/tests/fixtures/resources_project";
  return o;
}

// Keeps the order of the log, which tests that expect two warnings rely on. Entries of other
// levels are left out, so they do not disturb the counts.
std::vector<std::string> Warnings(const Player& player) {
  std::vector<std::string> out;
  for (const LogEntry& e : player.log())
    if (e.level == LogLevel::Warning) out.push_back(e.text);
  return out;
}

// A scratch project folder, removed afterwards.
class ScratchProject {
 public:
  ScratchProject() {
    // The process id keeps test processes running at the same time apart, and the counter keeps
    // several projects within one process apart.
    root_ = fs::temp_directory_path() /
            ("arviewer_resources_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    // A process id can come round again, so a folder left behind by an earlier run is cleared
    // before use.
    fs::remove_all(root_);
    fs::create_directories(root_ / "resources");
  }
  ~ScratchProject() {
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }
  void Write(const fs::path& relative, const std::string& content) const {
    // Creates missing parent folders, so a test can write "resources/x.txt" or a file beside the
    // resources folder in one call. Binary mode keeps image bytes unchanged.
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }
  PlayerOptions Options() const {
    PlayerOptions o;
    o.projectPath = root_.string();
    return o;
  }

 private:
  static inline int counter_ = 0;
  fs::path root_;
};

TEST(Resources, LoadsAPngAsRgba32TopRowFirst) {
  Player player(FixtureProject());
  auto* tex = Resources::Load<Texture2D>("icons/play");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->name(), "play");
  EXPECT_EQ(tex->resourcePath(), "icons/play");
  EXPECT_EQ(tex->width(), 2);
  EXPECT_EQ(tex->height(), 2);
  EXPECT_EQ(tex->format(), TextureFormat::RGBA32);
  // Two by two pixels of four bytes each, 16 in all. The last pixel keeps 255 in its colour
  // channels beside an alpha of 128, so colours are not multiplied by alpha on loading.
  const std::vector<uint8_t> expected = {255, 0, 0,   255, 0,   255, 0,   255,   // top: red, green
                                         0,   0, 255, 255, 255, 255, 255, 128};  // blue, half white
  EXPECT_EQ(tex->pixels(), expected);
}

TEST(Resources, ImagesWithoutAlphaGetAnOpaqueAlpha) {
  Player player(FixtureProject());
  auto* rgb = Resources::Load<Texture2D>("icons/rgb");
  ASSERT_NE(rgb, nullptr);
  // Three pixels stored as three bytes each come back as twelve bytes, with 255 inserted after
  // each triple.
  EXPECT_EQ(rgb->pixels(),
            (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255}));
  auto* jpg = Resources::Load<Texture2D>("photo");
  ASSERT_NE(jpg, nullptr);
  EXPECT_EQ(jpg->width(), 8);
  EXPECT_EQ(jpg->height(), 4);
  ASSERT_EQ(jpg->pixels().size(), 8u * 4u * 4u);
  // The photo is even grey, so each byte is near 128 except the fourth of a pixel, its alpha. The
  // tolerance of 3 allows for JPEG's lossy coding.
  for (size_t i = 0; i < jpg->pixels().size(); ++i)
    EXPECT_NEAR(jpg->pixels()[i], i % 4 == 3 ? 255 : 128, 3) << "byte " << i;
}

// Four 8x8 quadrants, top row first: red, green / blue, white. JPEG stores
// full-range YUV; a decoder that reads it as limited range, swaps the planes
// or the rows, shows here.
TEST(Resources, DecodesJpegColoursTopRowFirst) {
  Player player(FixtureProject());
  auto* jpg = Resources::Load<Texture2D>("quadrants");
  ASSERT_NE(jpg, nullptr);
  ASSERT_EQ(jpg->width(), 16);
  ASSERT_EQ(jpg->height(), 16);
  struct Probe {
    int x, y;
    uint8_t r, g, b;
  };
  // The points lie well inside their quadrants, away from the borders at 8, where lossy coding can
  // blend neighbouring colours.
  const Probe probes[] = {
      {3, 3, 255, 0, 0}, {12, 3, 0, 255, 0}, {3, 12, 0, 0, 255}, {12, 12, 255, 255, 255}};
  for (const Probe& p : probes) {
    // Rows are 16 pixels wide and pixels four bytes long: the probe at 12,3 starts at byte (3 * 16
    // + 12) * 4 = 240.
    const uint8_t* px = jpg->pixels().data() + (static_cast<size_t>(p.y) * 16 + p.x) * 4;
    EXPECT_NEAR(px[0], p.r, 8) << p.x << "," << p.y;
    EXPECT_NEAR(px[1], p.g, 8) << p.x << "," << p.y;
    EXPECT_NEAR(px[2], p.b, 8) << p.x << "," << p.y;
    EXPECT_EQ(px[3], 255);
  }
}

TEST(Resources, LoadsTextAssets) {
  Player player(FixtureProject());
  auto* info = Resources::Load<TextAsset>("info");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), "Hello\nworld\n");
  EXPECT_EQ(info->name(), "info");
  auto* notes = Resources::Load<TextAsset>("notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text(), "# Notes\n");
}

TEST(Resources, ALoadOfTheWrongTypeIsNone) {
  Player player(FixtureProject());
  // The file exists and loads, but the object is not of the type asked for. Such a failed load
  // must leave the path usable, which the two loads at the end confirm.
  EXPECT_EQ(Resources::Load<Texture2D>("info"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("icons/play"), nullptr);
  // The asset itself is still there for a load of its own type.
  EXPECT_NE(Resources::Load<TextAsset>("info"), nullptr);
  EXPECT_NE(Resources::Load<Texture2D>("icons/play"), nullptr);
}

TEST(Resources, MissingUnknownAndBrokenFilesGiveNone) {
  Player player(FixtureProject());
  EXPECT_EQ(Resources::Load("missing"), nullptr);
  EXPECT_EQ(Resources::Load("icons/missing"), nullptr);
  EXPECT_EQ(Resources::Load("nofolder/play"), nullptr);
  EXPECT_EQ(Resources::Load("icons"), nullptr);           // a folder, not a file
  EXPECT_EQ(Resources::Load("data"), nullptr);            // data.bin: no loader for .bin
  EXPECT_EQ(Resources::Load("icons/play.png"), nullptr);  // paths carry no extension
  // A path that leads to no loadable file is an ordinary answer and stays silent. The broken image
  // below differs: its file is found and has a loader, but decoding fails, and that is worth a
  // warning.
  EXPECT_TRUE(Warnings(player).empty());

  EXPECT_EQ(Resources::Load("broken"), nullptr);
  const auto warnings = Warnings(player);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("broken.png"), std::string::npos) << warnings[0];
  // Relative to the resources folder, so a log does not depend on the checkout's place.
  EXPECT_EQ(warnings[0].find(ARVIEWER_SOURCE_DIR), std::string::npos) << warnings[0];
}

// The start of a PNG file: its signature and header chunk (no pixel data),
// which is all the loader needs to read the size.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  // PNG stores its integers with the high byte first. The cast keeps the low eight bits of each
  // shift, so 20000, which is 0x4E20, is written as 00 00 4E 20.
  auto be32 = [&png](uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(v >> shift));
  };
  // The header chunk's data length: four bytes each for width and height plus the five bytes
  // appended after them.
  be32(13);
  png += "IHDR";
  be32(width);
  be32(height);
  // The explicit length is needed because the literal contains zero bytes, at which a plain C
  // string would end.
  png += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
  be32(0);                                        // the CRC, which the decoder skips
  // An end chunk without data: length zero, its type, then a checksum.
  be32(0);
  png += "IEND";
  be32(0);
  return png;
}

// A JPEG whose Huffman table counts 272 codes, more than a table holds.
std::string JpegWithOversizedHuffmanTable(const std::string& start = std::string("\xFF\xD8", 2)) {
  std::string jpeg = start;
  std::string table("\x00", 1);                          // class 0, id 0
  for (int i = 0; i < 16; ++i) table.push_back('\x11');  // 17 codes of each length
  table.append(272, '\x00');
  // The segment length counts its own two bytes: 1 + 16 + 272 + 2 = 291, which is 0x0123 and goes
  // out as 01 23.
  const size_t length = table.size() + 2;
  jpeg += "\xFF\xC4";
  jpeg.push_back(static_cast<char>(length >> 8));
  jpeg.push_back(static_cast<char>(length & 0xFF));
  jpeg += table;
  jpeg += "\xFF\xD9";
  return jpeg;
}

// A JPEG start marker and a baseline frame header of one grey component,
// then (with `scan`) the header of a scan without data.
std::string JpegFrameHeader(int width, int height, bool scan) {
  std::string jpeg("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7);  // length 11, 8 bits a sample
  // A JPEG frame header gives the height before the width, each as two bytes with the high one
  // first, so neither may exceed 65535 here.
  jpeg.push_back(static_cast<char>(height >> 8));
  jpeg.push_back(static_cast<char>(height & 0xFF));
  jpeg.push_back(static_cast<char>(width >> 8));
  jpeg.push_back(static_cast<char>(width & 0xFF));
  jpeg += std::string("\x01\x01\x11\x00", 4);  // one component, table 0
  // Without this segment the file goes straight from the frame header to the end marker, which the
  // loader reports as having no image data.
  if (scan) jpeg += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
  return jpeg + "\xFF\xD9";
}

TEST(Resources, ImagesAreCheckedByTheirHeaderBeforeDecodingAndOnlyPngAndJpegDecode) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;  // in the warning, after the file's name
  };
  // The side limit and the pixel limit work independently: 8192x8192 respects the first but has
  // 67108864 pixels, while 8193x1 is tiny in area and one pixel too wide. A reason may be just a
  // part of the warning, so several cases give only its beginning.
  const Case cases[] = {
      {"too wide and tall", PngHeader(20000, 20000),
       "the image is 20000x20000 pixels, beyond the limit of 8192 a side and 16777216 in all"},
      {"within the side, too many pixels", PngHeader(8192, 8192),
       "the image is 8192x8192 pixels, beyond the limit of 8192 a side and 16777216 in all"},
      {"a side past the limit", PngHeader(8193, 1), "the image is 8193x1 pixels, beyond the limit"},
      {"no pixels", PngHeader(0, 0), "not a PNG or JPEG image"},
      // Formats the image library knows but a project does not hold.
      {"a GIF header",
       std::string("GIF89a\xff\x7f\xff\x7f\x80\x00\x00,\x00\x00\x00\x00\xff\x7f\xff\x7f\x00", 22),
       "not a PNG or JPEG image"},
      {"an empty PNM", "P6\n0 0\n255\n", "not a PNG or JPEG image"},
      {"a PNM whose size overflows", "P6\n99999999999 99999999999\n255\n",
       "not a PNG or JPEG image"},
      {"a BMP header", std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00", 14),
       "not a PNG or JPEG image"},
      // The image library would write past its table for this one.
      {"an oversized Huffman table", JpegWithOversizedHuffmanTable(), "a corrupt JPEG"},
      {"a JPEG without a frame header", std::string("\xFF\xD8\xFF\xD9", 4),
       "a corrupt JPEG (no frame header)"},
      {"a JPEG frame header too wide and tall", JpegFrameHeader(20000, 20000, true),
       "the image is 20000x20000 pixels, beyond the limit"},
      {"a JPEG frame header with no scan", JpegFrameHeader(8, 8, false),
       "a corrupt JPEG (no image data)"},
      // The decoder skips FF fill bytes before a marker, the start marker too.
      {"an oversized Huffman table after a filled start marker",
       JpegWithOversizedHuffmanTable(std::string("\xFF\xFF\xFF\xD8", 4)), "a corrupt JPEG"},
  };
  for (const Case& c : cases) {
    // A fresh project and player for each case keep the log down to one warning and rule out a
    // cached result from the case before.
    ScratchProject project;
    // The name ends in .png whatever the bytes are, so the JPEG cases also show that the format is
    // recognised from the content and not from the extension.
    project.Write("resources/picture.png", c.bytes);
    Player player(project.Options());
    EXPECT_EQ(Resources::Load("picture"), nullptr) << c.what;
    const auto warnings = Warnings(player);
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(warnings[0].rfind("Resources: cannot decode image 'picture.png': ", 0), 0u)
        << warnings[0];
    EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << c.what << ": " << warnings[0];
  }
}

TEST(Resources, SharedNamesTakeTheFirstFileInSortedOrder) {
  Player player(FixtureProject());
  // both.png and both.txt: ".png" sorts first.
  EXPECT_NE(Resources::Load<Texture2D>("both"), nullptr);
  // The file is chosen by name before the type is considered: asking for text does not make the
  // loader go on to both.txt.
  EXPECT_EQ(Resources::Load<TextAsset>("both"), nullptr);
  EXPECT_EQ(Resources::ResolveFile("both"),
            ARVIEWER_SOURCE_DIR "/tests/fixtures/resources_project/resources/both.png");
  // An empty string stands for "no such file"; there is no exception to catch.
  EXPECT_EQ(Resources::ResolveFile("missing"), "");
}

TEST(Resources, TheSamePathGivesTheSameObject) {
  Player player(FixtureProject());
  Object* a = Resources::Load("icons/play");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Resources::Load("icons/play"), a);
  // Typed and untyped loads share one cache entry, so both give the same pointer.
  EXPECT_EQ(Resources::Load<Texture2D>("icons/play"), a);
  EXPECT_NE(Resources::Load("icons/rgb"), a);

  // Clear makes the cache forget the path; the next load creates a new object, which is then
  // cached in its turn.
  Resources::Clear();
  Object* b = Resources::Load("icons/play");
  EXPECT_NE(b, a);
  EXPECT_EQ(Resources::Load("icons/play"), b);

  // A destroyed asset is read again.
  Object::DestroyImmediate(b);
  Object* c = Resources::Load("icons/play");
  ASSERT_NE(c, nullptr);
  // A Ref is true only while its object is alive, so this would fail if the cache still handed out
  // the destroyed asset.
  EXPECT_TRUE(Ref<Object>(c));
  EXPECT_EQ(Resources::Load("icons/play"), c);
}

TEST(Resources, UnloadAssetReleasesPixelsAndTheNextLoadReadsAgain) {
  Player player(FixtureProject());
  auto* first = Resources::Load<Texture2D>("icons/play");
  ASSERT_NE(first, nullptr);
  // Watches whether the object lives on, since the raw pointer alone could not tell.
  const Ref<Texture2D> keep(first);
  Resources::UnloadAsset(first);
  ASSERT_TRUE(keep);  // the object stays valid
  // Unloading gives up the pixel data but keeps the object and its size, so code that still holds
  // the texture can go on asking for its width.
  EXPECT_TRUE(first->pixelsReleased());
  EXPECT_TRUE(first->pixels().empty());
  EXPECT_EQ(first->width(), 2);

  auto* second = Resources::Load<Texture2D>("icons/play");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->pixels().size(), 16u);
  EXPECT_TRUE(keep);
  EXPECT_EQ(Resources::Load<Texture2D>("icons/play"), second);

  Resources::UnloadAsset(nullptr);  // nothing to do
  // The path "icons/play" now belongs to the second texture. Removing the cache entry by path
  // alone would evict the wrong object here.
  Resources::UnloadAsset(first);    // already unloaded: stays valid, the cache keeps `second`
  EXPECT_EQ(Resources::Load<Texture2D>("icons/play"), second);
}

TEST(Resources, UnloadAssetRefusesSceneObjects) {
  Player player(FixtureProject());
  GameObject* go = GameObject::Create("thing");
  // A scene object is not an asset, so the call leaves it alive and logs a warning that names it.
  Resources::UnloadAsset(go);
  EXPECT_TRUE(Ref<GameObject>(go));
  const auto warnings = Warnings(player);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("thing"), std::string::npos);
}

TEST(Resources, EscapingPathsLoadNothingAndWarnOnce) {
  // Paths are judged by their form, not by where they would lead: "icons/../../resources/info"
  // comes back to an existing file and is refused all the same, as are harmless spellings such as
  // "icons//play". The string with the zero byte needs its length of 9, or it would end after
  // "info".
  const std::string cases[] = {"",
                               "/etc/passwd",
                               "../resources_project/resources/info",
                               "icons/../../resources/info",
                               "icons/..",
                               "..",
                               "icons\\play",
                               "~/info",
                               std::string("info\0.txt", 9),
                               "icons//play",
                               "./info",
                               "icons/./play",
                               "icons/"};
  for (const std::string& path : cases) {
    SCOPED_TRACE("path '" + path + "'");
    // A new player for each path gives each one an empty log, so the count of one below belongs to
    // this path.
    Player player(FixtureProject());
    EXPECT_FALSE(IsContainedRelativePath(path));
    EXPECT_EQ(Resources::Load(path), nullptr);
    EXPECT_EQ(Resources::ResolveFile(path), "");
    const auto warnings = Warnings(player);
    // Load and ResolveFile both refuse the path, yet it is reported once, not once per call.
    ASSERT_EQ(warnings.size(), 1u);
    // A zero byte is written out as \x00 in the warning, so the raw path would not be found in the
    // text and needs its own check.
    if (path.find('\0') != std::string::npos) {
      EXPECT_NE(warnings[0].find("'info\\x00.txt'"), std::string::npos) << warnings[0];
    } else {
      EXPECT_NE(warnings[0].find("'" + path + "'"), std::string::npos) << warnings[0];
    }
  }
}

TEST(Resources, ALinkOutOfTheFolderIsRefused) {
  ScratchProject project;
  project.Write("secret.txt", "outside");
  project.Write("resources/inside.txt", "inside");
  // Neither "leak" nor "up/secret" contains "..", so a check of the path text lets both through.
  // They are refused because the file behind the link lies outside the resources folder.
  fs::create_symlink(project.root() / "secret.txt", project.root() / "resources" / "leak.txt");
  fs::create_directory_symlink(project.root(), project.root() / "resources" / "up");
  Player player(project.Options());
  ASSERT_NE(Resources::Load<TextAsset>("inside"), nullptr);
  EXPECT_EQ(Resources::Load("leak"), nullptr);
  EXPECT_EQ(Resources::Load("up/secret"), nullptr);
  // The warnings come in the order of the two refused loads; the good load before them adds none.
  const auto warnings = Warnings(player);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("'leak'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("'up/secret'"), std::string::npos) << warnings[1];
}

TEST(Resources, RegisteredLoadersServeTheirExtension) {
  ScratchProject project;
  project.Write("resources/colors.palette", "red green");
  int calls = 0;
  // A loader receives the file on disk and the resource path, and returns the new asset. The
  // counter shows that the second load is answered from the cache without calling it again.
  const auto loader = [&calls](const std::string& file,
                               const std::string& resourcePath) -> Object* {
    ++calls;
    std::ifstream in(file);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TextAsset::Create("palette:" + body, resourcePath);
  };
  // Registration needs no current player; it is done here before one exists.
  Resources::RegisterLoader(".palette", loader);
  Resources::RegisterLoader(".palette", loader);  // again: still one loader
  Player player(project.Options());
  auto* asset = Resources::Load<TextAsset>("colors");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->text(), "palette:red green");
  EXPECT_EQ(Resources::Load<TextAsset>("colors"), asset);
  EXPECT_EQ(calls, 1);
}

TEST(Resources, ALoaderThatThrowsGivesNoneAndAWarning) {
  ScratchProject project;
  project.Write("resources/bad.failing", "x");
  // The exception must not leave Load. It turns into a null result, and its text is carried into
  // the warning next to the file name.
  Resources::RegisterLoader(".failing", [](const std::string&, const std::string&) -> Object* {
    throw std::runtime_error("unexpected byte at offset 0");
  });
  Player player(project.Options());
  EXPECT_EQ(Resources::Load("bad"), nullptr);
  const auto warnings = Warnings(player);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("bad.failing"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("unexpected byte at offset 0"), std::string::npos) << warnings[0];
}

TEST(Resources, WithoutAProjectNothingLoads) {
  // A player with default options has no project folder, so lookups find nothing rather than
  // falling back to some other place.
  Player player;
  EXPECT_EQ(Resources::Load("info"), nullptr);
  EXPECT_EQ(Resources::ResolveFile("info"), "");
}

TEST(Resources, EachProjectHasItsOwnCache) {
  ScratchProject other;
  other.Write("resources/info.txt", "other");
  // Names no project: the same call asks whichever player is current, so only the player decides
  // which "info" is read.
  auto fixtureInfo = [] { return Resources::Load<TextAsset>("info"); };
  {
    Player player(FixtureProject());
    ASSERT_NE(fixtureInfo(), nullptr);
    EXPECT_EQ(fixtureInfo()->text(), "Hello\nworld\n");
  }
  // The first player is gone by the end of the block above. Both projects have an "info", so a
  // cache entry that outlived its player would show up here as the fixture's text.
  Player player(other.Options());
  ASSERT_NE(fixtureInfo(), nullptr);
  EXPECT_EQ(fixtureInfo()->text(), "other");
}

}  // namespace
}  // namespace engine
