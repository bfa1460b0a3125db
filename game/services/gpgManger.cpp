/*
 * Signs the player in, registers them with the backend once signed in, and copies the save record
 * to and from the cloud. Client and backend answers come through callbacks, which Update delivers
 * and which do nothing once this object is gone. A cloud copy that reads well waits in
 * pendingCloud_ until UseCloud or KeepLocal settles it. Cloud copies, kept copies and imports all
 * end in ReplaceLocal, which writes the save, sets loading_ and schedules the scene reload. From
 * then on loading_ turns away new cloud saves, loads and replacements.
 */
#include "game/services/gpgManger.h"

#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/services/FileTime.h"
#include "engine/services/GameBackendClient.h"
#include "engine/services/GameServicesClient.h"
#include "game/common/Widgets.h"
#include "game/economy/uiManger.h"
#include "game/localization/TextBubble.h"
#include "game/localization/Texts.h"
#include "game/persistence/CurrentInfo.h"
#include "game/persistence/ReplacedProgress.h"
#include "game/persistence/SaveSystem.h"
#include "game/persistence/StartRecord.h"
#include "game/services/CloudCopy.h"

namespace game {

namespace {

// "Joined through the game services", the memo of the backend account.
constexpr const char* kSignUpMemo = "게임 서비스로 가입한 유저";

// Masks the secret wherever it occurs, so a backend message that quotes the identity token does
// not carry it into the log.
std::string WithoutSecret(std::string text, const std::string& secret) {
  // An empty string is found at every position, so without this return the loop would go on
  // inserting stars and not end.
  if (secret.empty()) return text;
  for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
    text.replace(at, secret.size(), "***");
  return text;
}

}  // namespace

std::string ProgressSummary(engine::World& world, const SaveData& record, const std::string& title,
                            const std::string& when) {
  const std::string culture = Language(world);
  return title + "\n" + DayLabel(Localized(world, "daycheck"), record.Day(), culture) + "\n" +
         Localized(world, "cloudgold") + " " + engine::FormatNumber(record.Jc(), "N0", culture) +
         "\n" + Localized(world, "cloudjewel") + " " +
         engine::FormatNumber(record.Jj(), "N0", culture) + "\n" + Localized(world, "cloudsaved") +
         " " + (when.empty() ? "-" : when);
}

void gpgManger::Awake() {
  // A later duplicate removes its own object and leaves the first one as the instance.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = this;
}

void gpgManger::Start() {
  if (!client) return;
  client->Initialize();
  // Login goes on to BackEndInit by itself when it succeeds, so only a player who is signed in
  // already is sent there directly.
  if (!CheckLogin()) {
    Login();
  } else {
    BackEndInit();
  }
}

void gpgManger::Update() {
  if (client) client->DeliverCallbacks();
  if (backend) backend->DeliverCallbacks();
}

SaveData& gpgManger::Record() const {
  // Needs a CurrentInfo in the world, as the result is not checked; callers get the live record,
  // not a copy.
  return world().FindObjectOfType<CurrentInfo>()->data;
}

void gpgManger::Login() {
  // One sign-in at a time: the retry routine and the buttons may all ask for one.
  if (!client || signInOutstanding_) return;
  signInOutstanding_ = true;
  engine::Handle<gpgManger> alive(this);
  client->SignIn([alive](bool ok) {
    if (!alive) return;
    // Cleared on success and failure alike, or the guard at the top of Login would refuse every
    // later request.
    alive->signInOutstanding_ = false;
    alive->signInFailed_ = !ok;
    if (!ok) {
      alive->world().log().Write("login Fail");
      return;
    }
    alive->world().log().Write("login");
    alive->BackEndInit();
  });
}

void gpgManger::BackEndInit() {
  std::string error;
  if (!backend || !backend->Initialize(&error)) {
    backendState_ = "failed";
    world().log().Write("BE Fail!");
    return;
  }
  BackEndAuth();
}

void gpgManger::BackEndAuth() {
  if (!backend || !client) return;
  backendState_ = "waiting";
  // Kept for the callback as well, which needs the same token to mask it in a failure message.
  const std::string token = GetTokens();
  engine::Handle<gpgManger> alive(this);
  backend->FederatedSignUp(
      token, client->FederationKind(), kSignUpMemo, [alive, token](engine::BackendResult result) {
        if (!alive) return;
        if (result.ok) {
          alive->backendState_ = "registered";
          alive->world().log().Write("회원가입 성공!");
          return;
        }
        alive->backendState_ = "failed";
        alive->world().log().Write("회원가입 실패! status " + std::to_string(result.status) + ": " +
                                   WithoutSecret(result.message, token));
      });
}

std::string gpgManger::GetTokens() const {
  return client ? client->IdentityToken() : "";
}

void gpgManger::LogOut() {
  if (client) client->SignOut();
}

void gpgManger::AchievementUi() {
  if (client) client->ShowAchievements();
}

void gpgManger::ReportScore() {
  if (!client) return;
  const SaveData& data = Record();
  // The score is the entry at index 99, so the list must hold at least 100; with fewer, nothing is
  // sent and lastReported_ keeps its old value.
  if (data.level.size() <= 99) return;
  lastReported_ = data.level[99];
  client->ReportScore(leaderboardId, lastReported_);
}

void gpgManger::LeaderBoardUi() {
  if (client) client->ShowLeaderboard(leaderboardId);
}

bool gpgManger::CheckLogin() const {
  return client && client->IsSignedIn();
}

std::string gpgManger::SignInState() const {
  // Tested first so that a retry after a failure reads "signingIn"; signInFailed_ stays set until
  // the retry is answered and counts only while nobody is signed in.
  if (signInOutstanding_) return "signingIn";
  if (CheckLogin()) return "signedIn";
  return signInFailed_ ? "failed" : "signedOut";
}

void gpgManger::UnlockMilestone(int row) {
  if (!client || row < 0 || row >= static_cast<int>(achievementIds.size())) return;
  client->UnlockAchievement(achievementIds[static_cast<std::size_t>(row)]);
}

std::string gpgManger::SaveCloud(const SaveData& data) const {
  return SaveSystem::ToJsonText(data);
}

void gpgManger::SaveCloud() {
  // Between "Use cloud" and the reload the record in memory is the progress being replaced:
  // uploading it would swap the two copies.
  if (loading_) return;
  // The text is taken now, so what is uploaded is the record as it stood at the press, whatever
  // changes before the write finishes.
  const std::string text = SaveCloud(Record());
  StartRoutine("_LoginCheck", _LoginCheck());
  StoreTextChange("opsaving");
  if (!client) return;
  engine::Handle<gpgManger> alive(this);
  client->WriteSavedGame(kSavedGame, text, [alive](bool ok) {
    if (alive) alive->StoreTextChange(ok ? "opsavecloud" : "opsavecloudfail");
  });
}

void gpgManger::LoadCloud() {
  if (loading_) return;
  // The routine only asks for a sign-in; the read below is issued without waiting for it, and its
  // outcome arrives in CloudRead.
  StartRoutine("_LoginCheck", _LoginCheck());
  StoreTextChange("oploading");
  if (!client) return;
  engine::Handle<gpgManger> alive(this);
  client->ReadSavedGame(kSavedGame, [alive](bool ok, std::string text) {
    if (alive) alive->CloudRead(ok, text);
  });
}

void gpgManger::CloudRead(bool ok, const std::string& text) {
  std::string problem = "the cloud copy could not be read";
  std::optional<SaveData> cloud;
  if (ok) {
    const auto startText = world().content().Read(kStartRecordFile);
    // The starting record is needed to read a cloud copy. If it is missing or unreadable, `cloud`
    // stays empty and the call ends like a failed read: a log line, the failure notice, and local
    // progress left as it was.
    const auto start = startText ? ReadStartRecord(*startText) : std::nullopt;
    if (start) cloud = ReadCloudCopy(text, *start, world().log(), &problem);
  }
  if (!cloud) {
    world().log().Write("Cloud copy not loaded: " + problem);
    StoreTextChange("oploadcloudfail");
    return;
  }
  pendingCloud_ = std::move(cloud);
  // With no panel there is no way to ask the player, so the copy is used at once.
  if (conflictPanel) {
    ShowConflict(*pendingCloud_);
  } else {
    UseCloud();
  }
}

void gpgManger::UseCloud() {
  if (conflictPanel) conflictPanel->SetActive(false);
  if (!pendingCloud_ || loading_) return;
  // Taken out of pendingCloud_ before the replacement, so a second press finds nothing pending and
  // one copy is not applied twice.
  const SaveData cloud = std::move(*pendingCloud_);
  pendingCloud_.reset();
  if (!ReplaceLocal(cloud, "a cloud copy was loaded; the game restarts from it", "oploadcloud"))
    StoreTextChange("oploadcloudfail");
}

void gpgManger::RestoreProgress(const std::filesystem::path& copy) {
  if (loading_) return;
  // This text stands when the starting record is at fault; an unreadable file replaces it below,
  // and ReadImportedSave, reached only with both in hand, can set its own.
  std::string problem = "the starting record does not load";
  std::optional<SaveData> record;
  const auto bytes = engine::files::ReadAll(copy, SaveSystem::kMaxFileBytes);
  if (!bytes) problem = "cannot read " + copy.string();
  const auto startText = world().content().Read(kStartRecordFile);
  const auto start = startText ? ReadStartRecord(*startText) : std::nullopt;
  if (bytes && start) record = ReadImportedSave(*bytes, *start, world().log(), &problem);
  if (!record) {
    world().log().Write("Progress not restored from " + copy.string() + ": " + problem);
    StoreTextChange("restorefail");
    return;
  }
  if (!ReplaceLocal(*record, "kept progress was restored; the game restarts from it",
                    "restoredone")) {
    StoreTextChange("restorefail");
    return;
  }
  world().log().Write("Progress restored from " + copy.string());
}

bool gpgManger::ImportProgress(const SaveData& record, const std::string& from) {
  if (loading_) return false;
  // The progress replaced is the game as played up to the press, which the save file may not
  // hold yet: saved first, it is what is kept aside.
  if (!SaveSystem::SaveGame(world(), Record())) return false;
  if (!ReplaceLocal(record, "a save was imported; the game restarts from it", "importdone"))
    return false;
  world().log().Write("Save imported from " + from);
  return true;
}

// The save is written first. If that fails, loading_ stays false, saves are not held and no reload
// is scheduled, so the game plays on with its old record.
bool gpgManger::ReplaceLocal(const SaveData& record, const std::string& holdReason,
                             const std::string& noticeKey) {
  // The progress it replaces is kept under a name no later save touches, and told.
  const ProgressReplaced replaced = ReplaceProgress(world(), record);
  if (!replaced.saved) return false;
  // Until the reload, the old record in memory must not be saved over the loaded one.
  loading_ = true;
  if (auto* info = world().FindObjectOfType<CurrentInfo>()) info->HoldSaves(holdReason);
  StoreTextChange(noticeKey);
  if (replaced.kept) {
    // Must follow StoreTextChange, which shows the same bubble with the notice alone; this longer
    // text adds the kept file's name, so the player can find it again in the restore list.
    uiManger* ui = uiManger::instance.get();
    if (ui && ui->storeText)
      widgets::SetText(ui->storeText->Find("Image/Text"),
                       Localized(world(), noticeKey) + "\n" + Localized(world(), "progresskept") +
                           " " + replaced.kept->filename().string());
  }
  StartRoutine("LoadingMap", LoadingMap());
  return true;
}

void gpgManger::KeepLocal() {
  pendingCloud_.reset();
  if (conflictPanel) conflictPanel->SetActive(false);
}

// Needs conflictPanel to be set, which CloudRead checks. The local time is the save file's, while
// the figures beside it come from the record in memory, which may be newer than the file.
void gpgManger::ShowConflict(const SaveData& cloud) {
  const std::string localWhen = engine::FileTimeText(SaveSystem::SavePath(world().platform()));
  const std::string cloudWhen = client ? client->SavedGameTime(kSavedGame) : "";
  conflictPanel->SetActive(true);
  widgets::SetText(conflictPanel->Find("Window/Local"),
                   ProgressSummary(world(), Record(), Localized(world(), "cloudlocal"), localWhen));
  widgets::SetText(conflictPanel->Find("Window/Cloud"),
                   ProgressSummary(world(), cloud, Localized(world(), "cloudremote"), cloudWhen));
}

void gpgManger::StoreTextChange(const std::string& key) {
  // Recorded even when there is no uiManger to show it, so LastNotice still tells the outcome.
  lastNotice_ = key;
  if (uiManger* ui = uiManger::instance.get())
    ShowTextBubble(*this, ui->storeText.get(), "StoreTextOff", 2.5f, key);
}

// With loginTries at 3 the tries fall at about 0, 0.7 and 1.4 s, and the routine ends by 2.1 s. A
// pass made while a sign-in is outstanding still counts as a try, though Login returns without
// starting another.
engine::Routine gpgManger::_LoginCheck() {
  // A few tries, never two sign-ins at once; the player's next request tries again.
  for (int tries = 0; tries < loginTries && !CheckLogin(); ++tries) {
    Login();
    co_await engine::WaitSeconds{0.7f};
  }
}

engine::Routine gpgManger::LoadingMap() {
  co_await engine::WaitSeconds{1.5f};
  // The bubble was started for 2.5 s and this wait is 1.5 s, so its hiding routine would still
  // have about 1 s to run; it is stopped and the bubble hidden here, before the scene is replaced.
  StopRoutine("StoreTextOff");
  if (uiManger::instance && uiManger::instance->storeText)
    uiManger::instance->storeText->SetActive(false);
  world().LoadScene("varlan");
}

}  // namespace game
