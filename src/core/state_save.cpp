#include "core/state_save.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "core/not_built_yet.h"
#include "core/pause_quit.h"
#include "core/store_keys.h"
#include "home/items.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// The supplement kinds, the task slots and the injury classes travel inside the loop over the
// training records, as do the achievement levels.
constexpr int kLoopSupplementsBelow = 4;
constexpr int kLoopInjuriesUpTo = 4;
constexpr int kLoopAchievementsUpTo = 18;

// Compact JSON, standard escaping. A text that is not valid UTF-8 (a damaged alias) is sent with
// replacement characters instead of stopping the save.
std::string Compact(const Json& doc) { return doc.dump(-1, ' ', false, Json::error_handler_t::replace); }

template <typename K>
void Put(Json& doc, const PrefsStore& prefs, const K& key) {
  doc[std::string(key.name)] = ReadKey(prefs, key);
}

std::string TextOf(const MaybeText& text) { return text.value_or(std::string()); }

void BuildTimerDocuments(const HomeUI& home, SaveDocuments& out) {
  const PrefsStore& prefs = home.prefs();
  const StaticCatalogues& cat = home.catalogues;
  Json all = Json::object();
  Json sll = Json::object();
  int k = 0;
  for (int i = 1; i <= cat.trainCounter; ++i) {
    if (i < kLoopSupplementsBelow) {
      Put(all, prefs, keys::ActivateBuff(i));
      Put(all, prefs, keys::Task(k));
      Put(all, prefs, keys::CTask(k));
      Put(all, prefs, keys::ITTask(k));
      Put(all, prefs, keys::TTask(k));
    }
    if (i <= kLoopInjuriesUpTo) Put(all, prefs, keys::ActivateLesion(i));
    if (i <= kLoopAchievementsUpTo) Put(all, prefs, keys::lvlLogro(k));
    if (i <= cat.improveCounter) Put(all, prefs, keys::ImproveStart(i));
    if (i <= cat.trialCounter) Put(all, prefs, keys::TrialStart(i));
    Put(all, prefs, keys::TrainStart(i));
    Put(all, prefs, keys::Fav(i));
    sll["Train" + std::to_string(i)] = ReadKey(prefs, keys::FTrain(i));
    if (i <= kLoopAchievementsUpTo) ++k;
  }
  Put(all, prefs, keys::TypeLesion);
  Put(all, prefs, keys::TotalFav);
  Put(all, prefs, keys::OnExit);
  Put(all, prefs, keys::RemainSeconds);
  sll["TrainC"] = ReadKey(prefs, keys::EndLogros(1));
  out.All = Compact(all);
  out.Sll = Compact(sll);
}

using TextField = MaybeText PlayerRecord::*;
struct PlayerText {
  std::string_view key;
  TextField field;
};

// The player's values in the order the document carries them.
constexpr std::array kPlayerTexts{
    PlayerText{"playerXP", &PlayerRecord::lvGen_xp},
    PlayerText{"playerGold", &PlayerRecord::lvCoins},
    PlayerText{"playerEnergy", &PlayerRecord::lvEnergy},
    PlayerText{"playerPEnergy", &PlayerRecord::lvPEnergy},
    PlayerText{"playerMaxEnergia", &PlayerRecord::lvMaxEnergy},
    PlayerText{"playerPremium", &PlayerRecord::lvPCoins},
    PlayerText{"playerRGold", &PlayerRecord::lvRCoins},
    PlayerText{"playerBGold", &PlayerRecord::lvBCoins},
    PlayerText{"playerTickets", &PlayerRecord::lvTickets},
    PlayerText{"playerNivel", &PlayerRecord::lvNivel},
    PlayerText{"playerAttr1", &PlayerRecord::lvAttr1_xp},
    PlayerText{"playerAttr2", &PlayerRecord::lvAttr2_xp},
    PlayerText{"playerAttr3", &PlayerRecord::lvAttr3_xp},
    PlayerText{"playerAttr4", &PlayerRecord::lvAttr4_xp},
    PlayerText{"playerAttr5", &PlayerRecord::lvAttr5_xp},
    PlayerText{"playerAttr6", &PlayerRecord::lvAttr6_xp},
    PlayerText{"playerAttr7", &PlayerRecord::lvAttr7_xp},
    PlayerText{"LigaStat1", &PlayerRecord::LlvAttr1_xp},
    PlayerText{"LigaStat2", &PlayerRecord::LlvAttr2_xp},
    PlayerText{"LigaStat3", &PlayerRecord::LlvAttr3_xp},
    PlayerText{"LigaStat4", &PlayerRecord::LlvAttr4_xp},
    PlayerText{"LigaStat5", &PlayerRecord::LlvAttr5_xp},
    PlayerText{"LigaStat6", &PlayerRecord::LlvAttr6_xp},
    PlayerText{"LigaStat7", &PlayerRecord::LlvAttr7_xp},
    PlayerText{"playerPAttr1", &PlayerRecord::lvPAttr1_xp},
    PlayerText{"playerPAttr2", &PlayerRecord::lvPAttr2_xp},
    PlayerText{"playerPAttr3", &PlayerRecord::lvPAttr3_xp},
    PlayerText{"playerPAttr4", &PlayerRecord::lvPAttr4_xp},
    PlayerText{"playerPAttr5", &PlayerRecord::lvPAttr5_xp},
    PlayerText{"playerPAttr6", &PlayerRecord::lvPAttr6_xp},
    PlayerText{"playerPAttr7", &PlayerRecord::lvPAttr7_xp},
    PlayerText{"Tired", &PlayerRecord::lvTired},
    PlayerText{"IPro", &PlayerRecord::lvIPro},
    PlayerText{"IBeb", &PlayerRecord::lvIBeb},
    PlayerText{"ICre", &PlayerRecord::lvICre},
    PlayerText{"GenJun", &PlayerRecord::lvGenJun},
    PlayerText{"Team", &PlayerRecord::lvTeam},
    PlayerText{"playerMusic", &PlayerRecord::lvMusic},
    PlayerText{"playerFxSound", &PlayerRecord::lvFxSound},
    PlayerText{"PubP", &PlayerRecord::PubP},
    PlayerText{"playerNotifications", &PlayerRecord::lvNotications},
    PlayerText{"playerNotificationsE", &PlayerRecord::lvNoticationsE},
    PlayerText{"playerNotificationsP", &PlayerRecord::lvNoticationsP},
};

std::string BuildPlayerDocument(const HomeUI& home) {
  const PrefsStore& prefs = home.prefs();
  const PlayerRecord& p = home.player;
  Json dll = Json::object();
  for (const PlayerText& entry : kPlayerTexts) dll[std::string(entry.key)] = TextOf(p.*entry.field);
  dll["playerLang"] = home.GetLang();
  dll["UserVer"] = home.engine().app().version;
  dll["Special1"] = TextOf(p.lvSpecial1);
  dll["Special2"] = TextOf(p.lvSpecial2);
  dll["CALL1"] = TextOf(p.lvCALL1);
  Put(dll, prefs, keys::FinTask);
  Put(dll, prefs, keys::FinLogro);
  Put(dll, prefs, keys::FinCoins);
  Put(dll, prefs, keys::FinPCoins);
  Put(dll, prefs, keys::FinRCoins);
  Put(dll, prefs, keys::FinBCoins);
  Put(dll, prefs, keys::FinTItem1);
  Put(dll, prefs, keys::FinTItem2);
  Put(dll, prefs, keys::FinTItem3);
  Put(dll, prefs, keys::FinVideos);
  dll["MylastMsg"] = ReadKey(prefs, keys::lastMsg);
  dll["MylastCMsg"] = ReadKey(prefs, keys::lastCMsg);
  Put(dll, prefs, keys::TodayVideo);
  Put(dll, prefs, keys::TodayVideo1);
  Put(dll, prefs, keys::TodayVideo2);
  Put(dll, prefs, keys::TodayVideo3);
  dll["TaskReset"] = home.daily.TaskReset;
  dll["TryEvent"] = home.daily.TryEvent;
  dll["TryEventC"] = home.daily.TryEventC;
  // Only an accepted set of terms travels, so the backend never learns a refusal it would keep.
  if (ReadKey(prefs, keys::Terms) == 1) dll["Terms"] = 1;
  for (int j = 0; j < keys::kDailyTasks; ++j) Put(dll, prefs, keys::DTask(j));
  if (const std::int64_t last_mail = ReadKey(prefs, keys::lastMail); last_mail != 0) dll["LastMail"] = last_mail;
  Put(dll, prefs, keys::ClaimP);
  Put(dll, prefs, keys::ClaimM);
  Put(dll, prefs, keys::ClaimNoob);
  Put(dll, prefs, keys::Padrino);
  const DeviceInfo& device = home.engine().app().device;
  dll["Model"] = device.model;
  dll["DName"] = device.name;
  dll["DuID"] = home.backend().deviceId();
  if (home.handles.status) dll["PushID"] = home.handles.status->userId;
  Put(dll, prefs, keys::ActiveLog);
  return Compact(dll);
}

std::string BuildItemDocument(const HomeUI& home) {
  if (!home.caches.itemdata) return "{}";
  Json ill = Json::object();
  for (int i = 1; i <= kItemKinds; ++i) {
    const std::string key = "Item" + std::to_string(i);
    ill[key] = home.caches.itemdata->GetString(key).value_or(std::string());
  }
  return Compact(ill);
}

void Hide(HomeUI& home, const std::string& name) {
  if (GameObject* object = home.FindObject(name, true)) object->SetActive(false);
}

// The logout went through: nothing of this account stays on the device, and the login screen
// comes back.
void ForgetAccount(HomeUI& home) {
  for (int i = 1; i <= 4; ++i) {
    Hide(home, "NotiTrain" + std::to_string(i));
    Hide(home, "NotiTrial" + std::to_string(i));
  }
  if (home.progression.header.AliasName != nullptr) home.progression.header.AliasName->text.clear();
  home.flags.Login = false;
  home.flags.isStart = false;
  home.flags.dontsave = true;
  home.flags.loadfinish = false;
  if (Tester* tester = Tester::instance) tester->ClearMessage();
  home.handover.toChange.fill(0);
  home.prefs().DeleteAll();
  home.platform().gameServices().SignOut();
  home.caches.BestTime.reset();
  home.flags.TrialActive = false;
  home.flags.ImproveActive = false;
  home.flags.ImproveActive2 = false;
  for (const auto& trial : home.catalogues.TrialAData) {
    trial->MMP.clear();
    trial->MMT.clear();
    trial->isStart = false;
    trial->CheckPen = false;
  }
  for (const auto& train : home.catalogues.TrainAData) {
    train->isStart = false;
    train->CheckPen = false;
  }
  for (const auto& improve : home.catalogues.ImproveAData) {
    improve->isStart = false;
    improve->CanUpdate = true;
    improve->CheckPen = false;
  }
  for (int i = 1; i <= keys::kInjuryClasses; ++i) Hide(home, "LesionButton" + std::to_string(i));
  Hide(home, "TimeLesionText");
  home.engine().StopRoutines(home.gameObject());
  NotBuiltYet("the training, trial and improvement lists stop their timers");
  home.StartLogin();
}

}  // namespace

SaveDocuments BuildSaveDocuments(const HomeUI& home) {
  SaveDocuments docs;
  BuildTimerDocuments(home, docs);
  docs.Dll = BuildPlayerDocument(home);
  docs.Ill = BuildItemDocument(home);
  return docs;
}

void HomeUI::SaveExits(const std::string& key, const std::string& val) {
  // Before the player is loaded there is nothing to save; while a reload is on its way, the
  // device's values may be older than the server's and must not overwrite them. After a fatal
  // message nothing is saved at all: when another device took the account over, this one's
  // state is older than the one the backend keeps.
  if (!flags.isStart || !flags.Cload || flags.dontsave) return;
  WriteKey(ctx_.prefs, keys::RemainSeconds, RemainingIntervalSeconds(*this));
  SaveDocuments docs = BuildSaveDocuments(*this);
  BackendEvent event(events::SaveExits);
  constexpr auto& names = events::kSaveExitsAttributes;
  event.SetString(names[0].name, std::move(docs.All))
      .SetString(names[1].name, std::move(docs.Dll))
      .SetString(names[2].name, std::move(docs.Ill))
      .SetString(names[3].name, std::move(docs.Sll));
  SendEvent(event, [this, key, val](const BackendReply& reply) { SaveExitsReply(key, val, reply); });
}

void HomeUI::SaveExitsReply(const std::string& key, const std::string& val, const BackendReply& reply) {
  if (reply.hasErrors) {
    // The game is leaving: a failed exit save has nobody left to tell.
    if (key != kExitSaveKey) nointernet();
    return;
  }
  if (key == kLogoutSaveKey && val == kLogoutSaveValue) ForgetAccount(*this);
}

}  // namespace tri
