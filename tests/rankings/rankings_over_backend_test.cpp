// The rankings over the game's own client and the embedded backend: three players post their
// levels, fans and trial times with the game's events, and the rankings show them.
#include <chrono>
#include <memory>
#include <string>

#include "localbackend/local_backend.h"
#include "localbackend/scripts/all_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/server_calendar.h"
#include "platform/backend/protocol_client.h"
#include "platform/backend/wire_format.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/events/training.h"
#include "tests/rankings/rank_fixture.h"

namespace tri::test {
namespace {

constexpr int kTrial = 5;

class RankingsOverBackend : public RankFixture {
 protected:
  RankingsOverBackend() {
    LocalBackendOptions options;
    options.databaseFile = backendFolder / "backend.db";
    options.passwordRounds = 50;
    config.trialIds = {kTrial};
    ScriptTable scripts;
    RegisterAllScripts(scripts, config);
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    EXPECT_TRUE(opened.backend) << opened.error;
    local = std::move(opened.backend);
    season = std::to_string(
        CalendarAt(std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now().time_since_epoch()).count(),
                   config.season.firstSeasonYear, config.season.firstSeasonMonth)
            .season);
  }

  Json Send(LocalTransport& connection, const Json& request) {
    Json reply;
    connection.Exchange(request, [&](Json r) { reply = std::move(r); });
    EXPECT_FALSE(reply.contains("error")) << reply.dump();
    return reply;
  }

  // A player of another device: registers, then posts a level, fans and a trial time through the
  // events the game sends for them.
  std::string Post(const std::string& name, const std::string& flag, int level, int fans, std::int64_t time) {
    std::unique_ptr<LocalTransport> device = local->Connect();
    const Json joined = Send(*device, wire::RegistrationRequest(name, "linux-" + name, "pw-" + name));
    const std::string id = joined.value("userId", std::string());
    // The backend's record holds the fans and the flag; the fans post must match it.
    EXPECT_TRUE(local->Transaction([&](ServerApi& server) {
      return WritePlayerDocument(
                 server, id, Json{{std::string(kPlayerFlagKey), flag}, {doc_keys::playerFans, std::to_string(fans)}})
          .ok();
    }));
    Send(*device, wire::EventRequest(BackendEvent(events::Level).SetInt("Lv", level).SetString("Flag", flag)));
    Send(*device, wire::EventRequest(BackendEvent(events::Fans).SetInt("Fans", fans).SetString("Flag", flag)));
    Send(*device, wire::EventRequest(BackendEvent(events::CheakAllTimes)
                                         .SetLong("Time", time)
                                         .SetString("Flag", flag)
                                         .SetString("Trial", std::to_string(kTrial))
                                         .SetString("Temp", season)));
    return id;
  }

  std::string RowName(int index) { return TextOf("RankRow[" + std::to_string(index) + "]/RankNameText"); }
  std::string RowValue(int index) { return TextOf("RankRow[" + std::to_string(index) + "]/RankTimeText"); }

  BackendConfig config;
  TempDir backendFolder;
  std::unique_ptr<LocalBackend> local;
  std::string season;
};

TEST_F(RankingsOverBackend, LevelsFansAndTrialTimesOfThreePlayersShowInTheirRankings) {
  const std::string ana = Post("Ana", "ES", 7, 40, 7300);
  Post("Bea", "PT", 9, 25, 7257);
  Post("Cai", "ES", 4, 60, 7400);
  // A race time of an event's leaderboard, which the event races post.
  ASSERT_TRUE(local->Transaction([&](ServerApi& server) {
    return server.PostScore(ana, "EventT.Event.3.Temp." + season, Json{{"Time", 7256}, {"Flag", "ES"}}).ok();
  }));

  std::unique_ptr<LocalTransport> transport = local->Connect();
  ProtocolClient client(*transport, engine, "Linux", "dev-ana");
  bool signed_in = false;
  client.Authenticate("linux-Ana", "pw-Ana", [&](const AuthenticationReply& r) { signed_in = !r.hasErrors; });
  HomeUI& home = Loaded(client);
  Frames(2);
  ASSERT_TRUE(signed_in);
  home.player.lvUI = ana;
  home.config.TDTemp = season;
  texts.Set("Eventos", "English", "Events");
  // The ranking refresh ends the tutorial mission that asks for it, once the three before it are
  // done.
  for (const char* mission : {"1", "2", "3", "4"}) {
    home.progression.TutoId = mission;
    home.StartMision();
    Frames(3);
    if (std::string_view(mission) == "4") break;
    home.progression.TutoId = mission;
    home.EndMision();
    Frames(3);
  }
  ASSERT_TRUE(home.caches.TutoList && home.caches.TutoList->GetString("TutoIni4") == "1");

  home.ChangeContent(5);
  home.CreateListByType(0);
  Frames(3);
  EXPECT_TRUE(home.caches.TutoList->Has("TutoEnd4"));
  EXPECT_EQ(TextOf("TitleRankText"), "T-Niveles");
  EXPECT_EQ(RowName(0), "Bea");
  EXPECT_EQ(RowValue(0), "9");
  EXPECT_EQ(RowName(2), "Cai");
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "2");
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), "7");

  home.BackRank();
  home.CreateListByType(1);
  Frames(3);
  EXPECT_EQ(RowName(0), "Cai");
  EXPECT_EQ(RowValue(0), "60");
  EXPECT_EQ(RowName(1), "Ana");
  EXPECT_EQ(Find("RankRow[1]")->GetComponent<Image>()->sprite, "Kesu/Cuadro Mejoras/Barra-yo");
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankText), "2");
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), "40");

  // A trial's all-time times, then the national view, as the trial pick list opens them.
  home.BackRank();
  home.rankings.idTrial = kTrial;
  home.rankings.RankType = 6;
  Tab().OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(TextOf("TitleRankText"), "T-HGlob");
  EXPECT_EQ(RowName(0), "Bea");
  EXPECT_EQ(RowValue(0), "00:01:12.57");
  EXPECT_EQ(Find("RankRow[0]/RankRecordImage")->activeSelf(), true);
  EXPECT_EQ(Find("RankRow[1]/RankRecordImage")->activeSelf(), false);
  home.rankings.isNational = true;
  Tab().OnItemCountChangeRequested(0);
  Frames(3);
  EXPECT_EQ(TextOf("TitleRankText"), "T-HNac");
  EXPECT_EQ(Tab().totalitems, 2);
  EXPECT_EQ(RowName(0), "Ana");
  EXPECT_EQ(Find("RankRow[0]/RankRecordImage")->GetComponent<Image>()->sprite, "Kesu/Record_Icons/NR");

  // An event's race: the rows within the world record of the trial are marked.
  home.rankings.isNational = false;
  home.rankings.idEvent = 3;
  home.rankings.RankType = 5;
  Tab().OnItemCountChangeRequested(0);
  Frames(4);
  EXPECT_EQ(TextOf("TitleRankText"), "Events");
  ASSERT_EQ(Tab().totalitems, 1);
  EXPECT_EQ(RowName(0), "Ana");
  EXPECT_TRUE(Tab().Model(0)->Best);
  EXPECT_EQ(OwnText(Tab(), &OwnRankRow::RankTimeText), "00:01:12.56");
  EXPECT_FALSE(BlockShown());
}

}  // namespace
}  // namespace tri::test
