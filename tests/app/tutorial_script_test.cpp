#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/social/mail_store.h"
#include "localbackend/sql_database.h"
#include "support/temp_dir.h"
#include "tests/app/scripted_game.h"

namespace tri::test {
namespace {

// A new guest opens the tutorial, reads mission 1 and starts it; the next training start ends the
// mission. A stand-in button reports a training start as the training list does, so the mission's
// end is seen apart from the list (TrainingScript plays the list itself). Then the backend holds
// the mission's prize mail.
constexpr const char* kScript = R"(frames 5
click Guess
frames 2
type MainNameField Lucia
click AliasButton
frames 6
click TutorialButton
frames 2
show
click TutorialRow[0]/Button
show
click TutorialPlusButton
frames 3
click TrainingStartStandIn
frames 3
show
quit
)";

std::vector<Mail> StoredMails(const std::filesystem::path& database) {
  ManualClock clock;
  const std::unique_ptr<LocalBackend> backend = OpenStoredBackend(database, clock);
  std::vector<Mail> mails;
  if (!backend) return mails;
  std::vector<std::string> players;
  {
    SqlStatement rows = backend->database().Query("SELECT player_id FROM players");
    while (rows.Next()) players.push_back(rows.Text(0));
  }
  backend->Transaction([&](ServerApi& server) {
    for (const std::string& player : players) {
      for (Mail& mail : MailsOf(server, player)) mails.push_back(std::move(mail));
    }
    return true;
  });
  return mails;
}

TEST(TutorialScript, ACompletedMissionLeavesItsPrizeMailInTheBackend) {
  TempDir temp;
  const Options options = ScriptedRunOptions(temp, kScript);
  const SceneSetup setup = [](Engine& engine, GameContext& context) {
    const HomeContext home_context{engine,        *context.backend, context.prefs,
                                   context.texts, context.settings, *context.services};
    engine.RegisterScene(kHomeSceneName, [home_context](Scene& scene) {
      HomeUI& home = BuildHomeScene(scene, home_context, nullptr);
      GameObject& stand_in = scene.Add("TrainingStartStandIn");
      stand_in.AddComponent<Button>().onClick.Add([&home, alive = home.gameObject().aliveToken()] {
        if (!alive.expired()) home.CheckTuto("1");
      });
    });
    return std::string(kHomeSceneName);
  };
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunGame(options, setup, out, err), 0) << err.str() << out.str();
  const std::string shown = out.str();

  // The list, then the mission panel over it, then the home screen once the mission started.
  EXPECT_NE(shown.find("TutorialPanel/TutorialContentPanel/TutorialList/Content/TutorialRow[0]/NumText  Text \"1\""),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("TutorialPlusPanel/TutorialPlusButton"), std::string::npos) << shown;
  const std::string last = shown.substr(shown.rfind("scene Home"));
  EXPECT_EQ(last.find("TutorialPlusPanel"), std::string::npos) << last;
  EXPECT_NE(last.find("NotiMail"), std::string::npos) << "the mail badge lights with the end:\n" << last;

  const std::vector<Mail> mails = StoredMails(temp / "data" / "backend.db");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].templateId, "16");
  EXPECT_EQ(mails[0].info, "1");
  EXPECT_EQ(mails[0].prizes[0].type, "2");
  EXPECT_EQ(mails[0].prizes[0].amount, "5000");
  EXPECT_EQ(mails[0].prizes[2].type, "18");
  EXPECT_EQ(mails[0].prizes[2].amount, "2");
}

}  // namespace
}  // namespace tri::test
