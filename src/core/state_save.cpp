#include "core/state_save.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "core/pause_quit.h"
#include "core/player_fields.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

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
std::string Compact(const Json& doc) { return SaveDocumentText(doc); }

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

std::string BuildPlayerDocument(const HomeUI& home) {
  const PrefsStore& prefs = home.prefs();
  const PlayerRecord& p = home.player;
  Json dll = Json::object();
  for (const PlayerField& entry : kPlayerFields) {
    if (entry.passes.Has(PlayerPass::Save)) dll[entry.key] = TextOf(p.*entry.field);
  }
  dll[doc_keys::playerLang] = home.GetLang();
  dll[doc_keys::UserVer] = home.engine().app().version;
  dll[doc_keys::Special1] = TextOf(p.lvSpecial1);
  dll[doc_keys::Special2] = TextOf(p.lvSpecial2);
  dll[doc_keys::CALL1] = TextOf(p.lvCALL1);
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
  dll[doc_keys::TaskReset] = home.daily.TaskReset;
  dll[doc_keys::TryEvent] = home.daily.TryEvent;
  dll[doc_keys::TryEventC] = home.daily.TryEventC;
  // Only an accepted set of terms travels, so the backend never learns a refusal it would keep.
  if (ReadKey(prefs, keys::Terms) == 1) dll[doc_keys::Terms] = 1;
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
  home.training.TrialActive = false;
  home.training.ImproveActive = false;
  home.training.ImproveActive2 = false;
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
  home.StopListTimers();
  home.StartLogin();
}

}  // namespace

std::string SaveDocumentText(const nlohmann::ordered_json& doc) {
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

SaveDocuments BuildSaveDocuments(const HomeUI& home) {
  SaveDocuments docs;
  BuildTimerDocuments(home, docs);
  docs.Dll = BuildPlayerDocument(home);
  docs.Ill = BuildItemDocument(home);
  return docs;
}

bool CoreUI::SaveExits(const std::string& key, const std::string& val, std::function<void(bool saved)> on_reply) {
  // Before the player is loaded there is nothing to save; while a reload is on its way, the
  // device's values may be older than the server's and must not overwrite them. After a fatal
  // message nothing is saved at all: when another device took the account over, this one's
  // state is older than the one the backend keeps.
  if (!home().flags.isStart || !home().flags.Cload || home().flags.dontsave) return false;
  WriteKey(home().prefs(), keys::RemainSeconds, RemainingIntervalSeconds(home()));
  SaveDocuments docs = BuildSaveDocuments(home());
  BackendEvent event(events::SaveExits);
  constexpr auto& names = events::kSaveExitsAttributes;
  event.SetString(names[0].name, std::move(docs.All))
      .SetString(names[1].name, std::move(docs.Dll))
      .SetString(names[2].name, std::move(docs.Ill))
      .SetString(names[3].name, std::move(docs.Sll));
  SendEvent(event, [this, key, val, on_reply = std::move(on_reply)](const BackendReply& reply) {
    SaveExitsReply(key, val, reply);
    if (on_reply) on_reply(!reply.hasErrors);
  });
  return true;
}

void CoreUI::SaveExitsReply(const std::string& key, const std::string& val, const BackendReply& reply) {
  if (reply.hasErrors) {
    // The game is leaving: a failed exit save has nobody left to tell.
    if (key != kExitSaveKey) nointernet();
    return;
  }
  if (key == kLogoutSaveKey && val == kLogoutSaveValue) ForgetAccount(home());
}

}  // namespace tri
