// Whether a file, links followed, stays inside its folder: the one rule that
// the project, resources, the device profile and the video plug-in share.

#include "platform/engine/resources/contained_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// root/
//   outside.txt
//   folder/ file.txt  sub/deep.txt
//           in-link -> sub/deep.txt      out-link -> ../outside.txt
//           up -> ..                     dangling -> missing.txt
//   folder2/ file.txt                    (shares a prefix with "folder")
//   folder-link -> folder
class ContainedPathTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("contained-path-" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "folder" / "sub");
    fs::create_directories(root_ / "folder2");
    Touch("outside.txt");
    Touch("folder/file.txt");
    Touch("folder/sub/deep.txt");
    Touch("folder2/file.txt");
    fs::create_symlink("sub/deep.txt", root_ / "folder" / "in-link");
    fs::create_symlink("../outside.txt", root_ / "folder" / "out-link");
    fs::create_directory_symlink("..", root_ / "folder" / "up");
    fs::create_symlink("missing.txt", root_ / "folder" / "dangling");
    fs::create_directory_symlink("folder", root_ / "folder-link");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Touch(const std::string& name) { std::ofstream(root_ / name) << "x"; }
  fs::path root_;
};

TEST_F(ContainedPathTest, AFileIsInsideOnlyWhenItsRealPathIsBeneathTheRealFolder) {
  struct Case {
    const char* path;
    const char* folder;
    bool inside;
  };
  const std::vector<Case> cases = {
      {"folder/file.txt", "folder", true},
      {"folder/sub/deep.txt", "folder", true},
      {"folder/sub", "folder", true},
      {"folder/in-link", "folder", true},          // a link that stays inside
      {"folder-link/file.txt", "folder", true},    // reached through a link to the folder
      {"folder/file.txt", "folder-link", true},    // the folder named through a link
      {"folder/out-link", "folder", false},        // a link out of the folder
      {"folder/up/outside.txt", "folder", false},  // a folder link out of it
      {"folder/../outside.txt", "folder", false},  // dot-dot out of it
      {"folder2/file.txt", "folder", false},       // a sibling sharing the name's prefix
      {"folder", "folder", false},                 // the folder itself
      {"folder/missing.txt", "folder", false},     // nothing there
      {"folder/dangling", "folder", false},        // a link to nothing
      {"folder/file.txt", "no-such-folder", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
    EXPECT_EQ(IsInsideFolder(root_ / c.path, root_ / c.folder), c.inside);
  }
}

TEST(IsContainedRelativePath, RefusesPathsThatCouldLeaveTheFolderAsWritten) {
  for (const std::string& path :
       {std::string("/etc/passwd"), std::string(".."), std::string("icons/.."),
        std::string("icons/../../x"), std::string("icons\\play"), std::string("~/info"),
        std::string("info\0.txt", 9), std::string("icons//play"), std::string("./info"),
        std::string("icons/./play"), std::string("icons/"), std::string("")})
    EXPECT_FALSE(IsContainedRelativePath(path)) << path;
  for (const char* path :
       {"info", "icons/play", "a/b/c", "a..b", "..a", ".hidden", "x~", "with space"})
    EXPECT_TRUE(IsContainedRelativePath(path)) << path;
}

}  // namespace
}  // namespace engine
