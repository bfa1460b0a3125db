#include <filesystem>

#include "engine/platform/Files.h"
#include "game/persistence/NrbfString.h"
#include "tests/game/economy/EconomyScene.h"

namespace game::testing {
namespace {

class SaveNotice : public EconomyScene {};

// A save that had to be recovered is announced on the store notice when the scene starts, in
// the player's language, and only then.
TEST_F(SaveNotice, RecoveredSaveIsAnnouncedOnceOnTheStoreNotice) {
  const auto file = SaveSystem::SavePath(*platform);
  SaveFirst([](SaveData& r) {
    r._day = 4;
    r.langCode = "Spanish";
  });
  SaveFirst([](SaveData& r) { r._day = 5; });
  ASSERT_TRUE(engine::files::WriteAll(file, nrbf::WrapString("{\"_day\":")));

  Load();
  EXPECT_EQ(record()._day, 4) << "the backup was loaded";
  ASSERT_TRUE(Shown(ui->storeText));
  EXPECT_EQ(BubbleText(ui->storeText),
            "Tu partida estaba dañada y se ha restaurado desde la copia de seguridad.");

  world.LoadSceneNow("varlan");
  Frames(1);
  EXPECT_FALSE(Shown(ui->storeText)) << "the restored save is a good file again";
}

}  // namespace
}  // namespace game::testing
