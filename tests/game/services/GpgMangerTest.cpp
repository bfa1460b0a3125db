/*
 * Drives the sign-in, sign-up and cloud-load paths of gpgManger with test clients that hold each
 * request until the test answers it. A test sets the clients' starting flags, loads the scene,
 * answers a request by hand and runs frames before checking the outcome. The clients belong to the
 * fixture and keep their state across reloads, while the scene's components are built anew each
 * time.
 */
#include "game/services/gpgManger.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/services/TestGameBackend.h"
#include "engine/services/TestGameServices.h"
#include "engine/ui/Text.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/SaveSystem.h"
#include "game/services/signInStatus.h"
#include "tests/game/support/GameWorld.h"

namespace game::testing {
namespace {

// A scene of the save owner and gpgManger on test clients that outlive its reloads.
class GpgMangerTest : public GameWorld {
 protected:
  void Load() {
    // This builder runs again on every load of the scene, so it must repoint gpg and hand over the
    // clients each time. The loads counter is how tests see that a reload happened.
    world.RegisterScene("varlan", [this](engine::World& w) {
      auto& o = w.CreateObject("GameManager");
      o.AddComponent<CurrentInfo>();
      gpg = &o.AddComponent<gpgManger>();
      gpg->client = &services;
      gpg->backend = &backend;
      gpg->loginTries = 3;
      auto& line = w.CreateObject("Status");
      line.AddComponent<engine::Text>();
      line.AddComponent<signInStatus>();
      ++loads;
    });
    world.LoadSceneNow("varlan");
    // Start-up acts on the clients' flags within this call, so signedIn and initOk have to be set
    // before Load.
    Frames(1);
  }
  // Looked up on every call because a reload replaces CurrentInfo; a reference kept across one
  // would dangle.
  SaveData& record() { return world.FindObjectOfType<CurrentInfo>()->data; }
  bool Logged(const std::string& line) { return world.log().Count(line) > 0; }
  std::string SaveBytes() {
    return engine::files::ReadAll(SaveSystem::SavePath(*platform)).value_or("");
  }

  engine::TestGameServices services;
  engine::TestGameBackend backend;
  gpgManger* gpg = nullptr;
  int loads = 0;
};

TEST_F(GpgMangerTest, StartingSignedInGoesStraightToTheBackendSignUp) {
  services.signedIn = true;
  Load();
  EXPECT_TRUE(services.pendingSignIns.empty());
  ASSERT_EQ(backend.signUps.size(), 1u);
  EXPECT_EQ(backend.signUps[0].token, services.token);
  EXPECT_EQ(backend.signUps[0].federation, "test");
  EXPECT_FALSE(backend.signUps[0].memo.empty());
  // The refusal text deliberately carries the token, so the checks below can show that the log
  // prints *** in its place.
  backend.Finish({false, 500, "refused for " + services.token});
  Frames(1);
  EXPECT_EQ(gpg->BackendState(), "failed");
  for (const auto& line : world.log().Lines())
    EXPECT_EQ(line.find(services.token), std::string::npos) << line;
  EXPECT_TRUE(Logged("회원가입 실패! status 500: refused for ***"));
}

TEST_F(GpgMangerTest, SignInRetriesAreOneAtATimeAndStopAfterAFewTries) {
  backend.initOk = false;
  Load();
  // Both requests are made while signed out, so each needs a sign-in of its own on top of the one
  // from start-up. With loginTries at 3 the ceiling is 1 + 2 * 3 = 7.
  gpg->SaveCloud();
  gpg->LoadCloud();
  int signIns = 0;
  for (int frame = 0; frame < 600; ++frame) {
    EXPECT_LE(services.pendingSignIns.size(), 1u);
    if (!services.pendingSignIns.empty()) {
      services.FinishSignIn(false);
      ++signIns;
    }
    Frames(1);
  }
  EXPECT_GE(signIns, 2);
  EXPECT_LE(signIns, 1 + 2 * 3) << "two requests, three tries each";
  EXPECT_TRUE(Logged("login Fail"));

  // Drops any request left from the loop, so the granted answer can only belong to the Login call
  // that follows.
  services.pendingSignIns.clear();
  gpg->Login();
  services.FinishSignIn(true);
  Frames(1);
  EXPECT_TRUE(Logged("login"));
  EXPECT_TRUE(Logged("BE Fail!"));
}

// Every press of Sign In shows what became of it on the services panel's line.
TEST_F(GpgMangerTest, TheStatusLineFollowsASignInFromItsRequestToItsAnswer) {
  backend.initOk = false;
  Load();
  // Runs a frame before reading, so the line has caught up with the step just taken.
  auto line = [this] {
    Frames(1);
    return world.Find("Status")->GetComponent<engine::Text>()->text;
  };
  // The steps build on each other: each starts in the state the previous one left, so their order
  // matters.
  const struct {
    const char* step;
    std::function<void()> act;
    const char* state;
    const char* key;
  } steps[] = {
      {"asked at the start", [] {}, "signingIn", "signingin"},
      {"refused", [this] { services.FinishSignIn(false); }, "failed", "signinfail"},
      {"asked again", [this] { gpg->Login(); }, "signingIn", "signingin"},
      {"granted", [this] { services.FinishSignIn(true); }, "signedIn", "signedin"},
      {"signed out", [this] { gpg->LogOut(); }, "signedOut", "signedout"},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(line(), Localized(world, s.key)) << s.step;
    EXPECT_EQ(gpg->SignInState(), s.state) << s.step;
  }
  // Guards the comparisons above, which would also hold if a missing text came back as its bare
  // key on both sides.
  EXPECT_NE(Localized(world, "signinfail"), "signinfail") << "the language files hold the texts";
}

TEST_F(GpgMangerTest, AGoodCloudLoadReplacesTheSaveAndRestartsOneAndAHalfSecondsLater) {
  services.signedIn = true;
  Load();
  SaveData cloud = record();
  cloud.Jj() = 999;
  cloud.Day() = 12;
  gpg->LoadCloud();
  ASSERT_EQ(services.reads.size(), 1u);
  services.FinishRead(true, SaveSystem::ToJsonText(cloud));
  Frames(1);
  EXPECT_EQ(gpg->LastNotice(), "oploadcloud");
  // The cloud record is already in the save file before the reload, which is where the restarted
  // scene gets it from.
  const auto loaded = SaveSystem::FromFileBytes(SaveBytes());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Jj(), 999);
  // Until the reload, nothing saves the old record over the loaded one.
  record().Jj() = 1;
  EXPECT_FALSE(SaveSystem::SaveGame(world, record()));
  // With the one frame above, 1.4 seconds stays short of the 1.5 second wait, and another 0.2
  // passes it.
  Seconds(1.4);
  EXPECT_EQ(loads, 1);
  Seconds(0.2);
  EXPECT_EQ(loads, 2);
  // The 1 written into the old record is gone, because the new scene reads 999 from the file.
  EXPECT_EQ(record().Jj(), 999);
  EXPECT_EQ(record().Day(), 12);
}

TEST_F(GpgMangerTest, AResultThatArrivesAfterAReloadIsDropped) {
  services.signedIn = true;
  Load();
  const std::string before = SaveBytes();
  gpg->LoadCloud();
  // Reloading between the request and its answer leaves the answer addressed to a gpgManger that
  // is no longer in the scene.
  world.LoadSceneNow("varlan");
  Frames(1);
  SaveData cloud = record();
  cloud.Jj() = 999;
  services.FinishRead(true, SaveSystem::ToJsonText(cloud));
  // Longer than the 1.5 second restart delay, so a result wrongly accepted would show up as a
  // third load.
  Seconds(2);
  EXPECT_EQ(SaveBytes(), before);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(gpg->LastNotice(), "");
}

}  // namespace
}  // namespace game::testing
