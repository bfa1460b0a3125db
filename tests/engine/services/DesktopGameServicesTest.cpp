/*
 * Checks how sign-in, achievements, scores and saved games last across service objects built over
 * directories on disk. The first directory belongs to one install and carries its player and
 * progress; the second holds the saved games that installs share. A restart is played out by
 * constructing another object over the same pair. Answers arrive through callbacks run by
 * DeliverCallbacks, so the tests make requests, deliver, and then look at the results.
 */
#include "engine/services/DesktopGameServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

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

}  // namespace
}  // namespace engine
