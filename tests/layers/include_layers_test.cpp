// Each folder of the game includes only the layers below it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "include_layers.h"

namespace {

namespace fs = std::filesystem;

// A throw-away tree with one file per entry.
class Tree {
 public:
  // The process id in the name keeps test programs running side by side apart. Trees within one
  // process share the folder, so only one may be alive at a time: creating a second wipes the
  // first.
  Tree() : root_(fs::temp_directory_path() / ("layers_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
  }
  ~Tree() { fs::remove_all(root_); }
  void write(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // scan reads it.
    std::ofstream(root_ / file) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

TEST(IncludeLayers, TheGameTreeHasNoUpwardInclude) {
  for (const auto& bad : layers_test::upwardIncludes(SATSFERRY_SOURCE_DIR)) {
    // ADD_FAILURE does not stop the loop, so one run lists every bad include.
    ADD_FAILURE() << bad.file << ":" << bad.line << " includes " << bad.included;
  }
}

TEST(IncludeLayers, FindsIncludesOfHigherLayersAndOfSiblings) {
  struct Case {
    const char* file;
    const char* include;
    bool upward;
  };
  // An include passes when its folder ranks strictly lower: level (3) may take state (2), but
  // menus and ads are both 4, so either naming the other is reported.
  const Case cases[] = {
      {"src/level/GameManager.cpp", "presentation/Helppage.h", true},
      {"src/level/GameManager.cpp", "level/GearSystem.h", false},
      {"src/level/GameManager.cpp", "state/StoreManager.h", false},
      {"src/state/StoreManager.cpp", "level/GameManager.h", true},
      {"src/widgets/theme.h", "scenes/menu/menu_names.h", true},
      {"src/menus/ButtonsHandler.cpp", "ads/HomeScreen.h", true},
      {"src/menus/ButtonsHandler.cpp", "widgets/theme.h", false},
      {"src/ads/watchvideo.cpp", "menus/click_sound.h", true},
      {"src/scenes/menu/menu_scene.cpp", "rewards/fetchBalance.h", false},
      {"src/scenes/menu/menu_scene.cpp", "app/main.h", true},
      {"src/app/main.cpp", "server/server.h", false},
      {"src/level/Trig_LC.cpp", "server/server.h", true},
      {"server/api/cloud_script.cpp", "platform/core/log.h", false},
      {"server/api/cloud_script.cpp", "platform/engine/world.h", true},
      {"tools/sandbox_wallet/main.cpp", "level/GameManager.h", true},
  };
  for (const Case& c : cases) {
    Tree tree;
    tree.write(c.file, std::string("// a file\n#include \"") + c.include + "\"\n");
    const auto found = layers_test::upwardIncludes(tree.root());
    // ASSERT leaves the test on a wrong count, since found[0] below must exist.
    ASSERT_EQ(found.size(), c.upward ? 1u : 0u) << c.file << " -> " << c.include;
    if (c.upward) {
      EXPECT_EQ(found[0].file, c.file);
      EXPECT_EQ(found[0].line, 2);
      EXPECT_EQ(found[0].included, c.include);
    }
  }
}

}  // namespace
