#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/sql_database.h"
#include "support/temp_dir.h"
#include "tests/app/scripted_game.h"

namespace tri::test {
namespace {

// What the backend keeps of the one player of a run: the saved documents and the mails.
struct StoredPlayer {
  std::vector<BackendJson> documents;
  std::vector<Mail> mails;
};

StoredPlayer ReadStoredPlayer(const std::filesystem::path& database) {
  ManualClock clock;
  const std::unique_ptr<LocalBackend> backend = OpenStoredBackend(database, clock);
  StoredPlayer stored;
  if (!backend) return stored;
  std::vector<std::string> players;
  {
    SqlStatement rows = backend->database().Query("SELECT player_id FROM players");
    while (rows.Next()) players.push_back(rows.Text(0));
  }
  EXPECT_EQ(players.size(), 1u);
  if (players.empty()) return stored;
  backend->Transaction([&](ServerApi& server) {
    stored.mails = MailsOf(server, players[0]);
    return true;
  });
  const ApiResult<std::optional<SavedStateTexts>> texts = ReadSavedState(backend->database(), players[0]);
  if (texts && texts.value()) {
    for (const std::string& text : *texts.value()) stored.documents.push_back(BackendJson::parse(text, nullptr, false));
  }
  return stored;
}

int Play(const TempDir& temp, const char* script, std::string& shown) {
  Options options;
  options.dataDir = temp / "data";
  options.scriptFile = SourceDir() / "tests" / "app" / "fixtures" / script;
  options.resourcesDir = SourceDir() / "data";
  options.seed = 1;
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunGame(options, GameScenesSetup(), out, err);
  shown = out.str() + err.str();
  return code;
}

// The console case's two runs: a training started in the first (which ends tutorial mission 1)
// and ended by its skip video in the second. The backend then holds the mission's prize mail and,
// from the second run's save, the completion under the training's id, the completions' total and
// the season's count of finished trainings, which only the backend adds up.
TEST(TrainingScript, ATrainingEndedAfterARestartReachesTheBackendWithItsSave) {
  TempDir temp;
  std::string shown;
  ASSERT_EQ(Play(temp, "train_first_run.script", shown), 0) << shown;
  StoredPlayer first = ReadStoredPlayer(temp / "data" / "backend.db");
  ASSERT_EQ(first.mails.size(), 1u);
  EXPECT_EQ(first.mails[0].templateId, "16");
  EXPECT_EQ(first.mails[0].info, "1");
  ASSERT_EQ(first.documents.size(), kSavedDocumentCount);
  EXPECT_EQ(first.documents[kSavedCompletions].value("Train1", -1), 0);
  // The run's start travels with the save, so the next device would resume it too.
  EXPECT_GT(first.documents[kSavedTimers].value("TrainStart1", std::int64_t{0}), 0);

  ASSERT_EQ(Play(temp, "train_resume.script", shown), 0) << shown;
  const StoredPlayer second = ReadStoredPlayer(temp / "data" / "backend.db");
  ASSERT_EQ(second.documents.size(), kSavedDocumentCount);
  const BackendJson& completions = second.documents[kSavedCompletions];
  EXPECT_EQ(completions.value("Train1", -1), 1) << completions.dump();
  EXPECT_EQ(completions.value("TrainC", -1), 1) << completions.dump();
  EXPECT_EQ(second.documents[kSavedTimers].value("TrainStart1", std::int64_t{-1}), 0);
  EXPECT_EQ(second.documents[kSavedPlayerValues].value("FinTrainT", -1), 1);
}

}  // namespace
}  // namespace tri::test
