#include "engine/services/DesktopGameServices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

class DesktopGameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs side by side from sharing a folder.
    dir = std::filesystem::temp_directory_path() /
          ("castle-desktop-services-" + std::to_string(::getpid()) + "-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run with the same id may have left; a missing folder is no error to
    // remove_all.
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static bool SignIn(DesktopGameServices& s) {
    bool result = false;
    // The callback writes to a local by reference, so delivery has to happen before this function
    // returns.
    s.SignIn([&](bool ok) { result = ok; });
    s.DeliverCallbacks();
    return result;
  }

  std::filesystem::path dir;
};

TEST_F(DesktopGameServicesTest, ASecondStartIsAlreadySignedInAsTheSamePlayer) {
  DesktopGameServices first(dir / "a", dir / "cloud");
  first.Initialize();
  EXPECT_FALSE(first.IsSignedIn());
  bool called = false;
  first.SignIn([&](bool) { called = true; });
  EXPECT_FALSE(called) << "results wait for the main loop";
  first.DeliverCallbacks();
  ASSERT_TRUE(first.IsSignedIn());
  first.UnlockAchievement("day_5");
  first.ReportScore("best_day", 12);
  // The lower score comes second on purpose: a later start must still read 12, not the latest
  // value 7.
  first.ReportScore("best_day", 7);

  DesktopGameServices second(dir / "a", dir / "cloud");
  second.Initialize();
  EXPECT_TRUE(second.IsSignedIn());
  EXPECT_EQ(second.PlayerId(), first.PlayerId());
  EXPECT_EQ(second.IdentityToken(), first.IdentityToken());
  EXPECT_EQ(second.Unlocked(), std::vector<std::string>{"day_5"});
  EXPECT_EQ(second.Best("best_day"), 12);

  // Signing out has to reach the disk as well, since the third object knows nothing but the
  // folders.
  second.SignOut();
  EXPECT_EQ(second.IdentityToken(), "");
  DesktopGameServices third(dir / "a", dir / "cloud");
  third.Initialize();
  EXPECT_FALSE(third.IsSignedIn());
}

TEST_F(DesktopGameServicesTest, TwoInstallsOnOneCloudFolderShareTheSavedGame) {
  DesktopGameServices a(dir / "a", dir / "cloud");
  DesktopGameServices b(dir / "b", dir / "cloud");
  a.Initialize();
  b.Initialize();
  ASSERT_TRUE(SignIn(a));
  ASSERT_TRUE(SignIn(b));
  bool wrote = false;
  a.WriteSavedGame("varlansave", R"({"_day":7})", [&](bool ok) { wrote = ok; });
  a.DeliverCallbacks();
  ASSERT_TRUE(wrote);
  std::string text;
  b.ReadSavedGame("varlansave", [&](bool ok, std::string t) { text = ok ? t : "failed"; });
  b.DeliverCallbacks();
  EXPECT_EQ(text, R"({"_day":7})");
  EXPECT_TRUE(b.HasSavedGame("varlansave"));
}

TEST_F(DesktopGameServicesTest, RequestsFailWhenSignedOutFailingOrBadlyNamed) {
  DesktopGameServices s(dir / "a", dir / "cloud");
  s.Initialize();
  int failures = 0;
  // The four failures are the signed-out write, the badly named write, and the write and the read
  // made while failing is set. The first answer may already be delivered inside SignIn, so the
  // count spans both deliveries.
  auto count = [&](bool ok) { failures += ok ? 0 : 1; };
  s.WriteSavedGame("varlansave", "x", count);  // signed out
  ASSERT_TRUE(SignIn(s));
  s.WriteSavedGame("../escape", "x", count);
  s.SetFailing(true);
  s.WriteSavedGame("varlansave", "x", count);
  s.ReadSavedGame("varlansave", [&](bool ok, std::string) { count(ok); });
  s.DeliverCallbacks();
  EXPECT_EQ(failures, 4);
  // A name joined unchecked to the cloud folder would give cloud/../escape, which is this path.
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
  EXPECT_FALSE(s.HasSavedGame("varlansave"));
}

// Others can write the cloud folder: a link planted at the saved game is neither written through
// nor read, a FIFO there is not waited on, and an oversized copy is told as too large. Each says
// why in the log; the file the link leads to is never touched.
TEST_F(DesktopGameServicesTest, WhatOthersPlantInTheCloudFolderIsRefusedWithALogLine) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* logged;
  };
  const Case cases[] = {
      {"link", "is a link, which a shared folder may not hold"},
      {"fifo", "is not a regular file"},
      {"large", "is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir / "cloud");
    const fs::path victim = dir / "victim";
    ASSERT_TRUE(files::WriteAll(victim, "the player's own file"));
    const fs::path saved = dir / "cloud" / "varlansave";
    const std::string what = c.what;
    if (what == "link") fs::create_symlink(victim, saved);
    if (what == "fifo") {
      ASSERT_EQ(::mkfifo(saved.c_str(), 0600), 0);
    }
    if (what == "large") {
      ASSERT_TRUE(
          files::WriteAll(saved, std::string(DesktopGameServices::kMaxSavedGameBytes + 1, 'x')));
    }
    Log log;
    log.SetEchoToStderr(false);
    DesktopGameServices services(dir / "a", dir / "cloud");
    services.SetLog(log);
    services.Initialize();
    ASSERT_TRUE(SignIn(services));
    EXPECT_EQ(services.HasSavedGame("varlansave"), what == "large");
    bool read = true;
    services.ReadSavedGame("varlansave", [&](bool ok, std::string) { read = ok; });
    services.DeliverCallbacks();
    EXPECT_FALSE(read);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().rfind("Cloud copy not read: ", 0), 0u) << log.Lines().back();
    EXPECT_NE(log.Lines().back().find(c.logged), std::string::npos) << log.Lines().back();
    if (what == "large") continue;
    bool written = true;
    services.WriteSavedGame("varlansave", "{}", [&](bool ok) { written = ok; });
    services.DeliverCallbacks();
    EXPECT_FALSE(written);
    EXPECT_EQ(log.Lines().back().rfind("Cloud copy not written: ", 0), 0u) << log.Lines().back();
    EXPECT_NE(log.Lines().back().find(c.logged), std::string::npos) << log.Lines().back();
    EXPECT_EQ(files::ReadAll(victim), "the player's own file");
  }
}

}  // namespace
}  // namespace engine
