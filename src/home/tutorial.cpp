/*
 * Shows the tutorial missions as a list, opens a panel for the one chosen, and reports its start
 * and end to the backend. The mission document in `caches.TutoList` is the shared state: replies
 * replace it through TakeMissions, and row colours, locks, panel marks and badges are read from
 * it. A click on a row leads through LoadTuto, which stores the id in `progression.TutoId`, to
 * StartMision, which sends that id. CheckTuto ends a mission only while the document marks it as
 * running, so the document has to be stored before a check is made. BuildTutorialScreen must wire
 * the panel's widgets before LoadTuto can run.
 */
#include "home/tutorial.h"

#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/improvement_level.h"
#include "home/rewards.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

namespace tri {

namespace {

// These three tint a row's background. The three after them colour the row's number, and the last
// two also colour the kind on the mission panel.
constexpr Color kLocked = Rgb(255, 0, 0);
constexpr Color kRunning = Rgb(255, 246, 128);
constexpr Color kFinished = Rgb(0, 255, 0);
constexpr Color kMainNumber = Rgb(246, 221, 23);
constexpr Color kRecommended = Rgb(0, 152, 58);
constexpr Color kOptional = Rgb(246, 129, 43);

// The start and the end event share one attribute list, so a single name serves both requests. It
// is taken by position: the mission id has to stay the first entry of that list.
constexpr std::string_view kMissionId = events::kTutorialMissionAttributes[0].name;

// Between the kind of a mission and its running and finished marks on the mission panel.
constexpr std::string_view kStatusGap = "   ";

// The keys of the mission document: a start's event key and the mission's id while it runs, the
// end's once it is finished.
std::string Running(std::string_view id) { return std::string(events::TutoIni.key) + std::string(id); }
std::string Finished(std::string_view id) { return std::string(events::TutoEnd.key) + std::string(id); }
// Finished(10) gives "TutoEnd10", the same key as the text form gives for "10".
std::string Finished(int id) { return Finished(std::to_string(id)); }

// Null both for text that is not a number and for a number that names no mission; callers leave
// early on either.
const TutorialMission* MissionOf(std::string_view id_text) {
  const std::optional<std::int32_t> id = TryParseInt(id_text);
  return id ? FindTutorialMission(*id) : nullptr;
}

// The key being present is not enough: its value must be exactly "1". Without a document nothing
// counts as running.
bool IsRunning(const std::optional<ScriptData>& missions, std::string_view id) {
  return missions && missions->GetString(Running(id)) == "1";
}

// Every tutorial reply carries the mission document, which replaces the game's mirror of it. A
// reply without one leaves the mirror as it was.
void TakeMissions(HomeUI& home, const ScriptData& data) {
  if (std::optional<ScriptData> missions = data.GetObject(doc_keys::Tutorial)) {
    home.caches.TutoList = std::move(missions);
  } else {
    Log("tutorial: the reply carries no mission document; the missions stay as they were");
  }
}

// What a start checks at once, for the missions whose action may be done already: the
// improvement at index 10 at level 2 or more, a supplement running, a recovery address stored,
// a club joined.
void RunStartTest(HomeUI& home, const std::string& id) {
  // Only these four ids have a check at the start; any other mission simply stays running.
  // CheckTuto looks at the stored document, so this must run after the start's reply has been
  // taken in.
  if (id == "10") {
    const std::optional<std::int32_t> level = ImprovementLevel(home, 11);
    // An unknown level counts as not reached, and the mission stays running.
    if (level && *level >= 2) home.CheckTuto("10");
  } else if (id == "6") {
    if (home.FindObject("BuffButton1") != nullptr || home.FindObject("BuffButton3") != nullptr) home.CheckTuto("6");
  } else if (id == "11") {
    if (home.player.IsUserMail && !home.player.IsUserMail->empty()) home.CheckTuto("11");
  } else if (id == "22") {
    if (!ReadKey(home.prefs(), keys::ClubID).empty()) home.CheckTuto("22");
  }
}

}  // namespace

std::array<std::optional<MissionPrizeRow>, 3> MissionPrizeRows(
    const TutorialMission& mission, const std::function<std::string(const std::string& code)>& icon_of) {
  std::array<std::optional<MissionPrizeRow>, 3> rows;
  // `next` moves only when a prize is kept, which closes the gaps: amounts "5", "0", "2", with
  // icons for both codes, fill places 0 and 1 and leave place 2 empty. With three places, at most
  // three prizes of a mission may pass the tests.
  std::size_t next = 0;
  for (const MissionPrize& prize : mission.prizes) {
    if (prize.amount == "0") continue;
    std::string icon = icon_of(std::string(prize.code));
    if (icon.empty()) continue;
    rows[next++] = MissionPrizeRow{std::move(icon), std::string(prize.amount)};
  }
  return rows;
}

bool MissionOpen(const TutorialMission& mission, const std::optional<ScriptData>& missions) {
  // Recommended and optional missions are never locked.
  if (mission.kind != MissionKind::Main) return true;
  if (mission.opensAfter == 0) return true;
  // A mission with opensAfter 4 needs the key "TutoEnd4". Only the key's presence counts, not its
  // value.
  return missions && missions->Has(Finished(mission.opensAfter));
}

bool TutorialBadgeDue(const std::optional<ScriptData>& missions) {
  // With no document the badge is due, as nothing is known to be finished.
  return !(missions && missions->Has(Finished(10)) && missions->Has(Finished(22)));
}

// ---------------------------------------------------------------------------------------------
// The list

void MyItemViewsHolderTuto::CollectViews() {
  background = root->GetComponent<Image>();
  NumText = Find<Text>("NumText");
  NameText = Find<Text>("NameText");
  NextImage = FindObject("NextImage");
  button = Find<Button>("Button");
}

TutorialScroll::TutorialScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::FirstRow), home_(home) {}

// The copy works on the same view, row template and panel texts, and shares the prize grid's
// ownership instead of making a second grid.
std::unique_ptr<Component> TutorialScroll::Clone() const {
  auto copy = std::make_unique<TutorialScroll>(home_, view());
  copy->Parameters.ItemPrefab = Parameters.ItemPrefab;
  copy->title_ = title_;
  copy->explain_ = explain_;
  copy->status_ = status_;
  copy->start_ = start_;
  copy->rewards_ = rewards_;
  return copy;
}

// The list comes from the built-in mission table, so no request is sent and the count is ignored.
// `results` and `totalitems` are complete before onDone is called, within this same call.
void TutorialScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  for (const TutorialMission& mission : TutorialMissions) {
    const std::string id = std::to_string(mission.id);
    results.push_back(std::make_shared<TutoManager>(
        TutoManager{id, home_.Traductor("Tutorial" + id), static_cast<int>(mission.kind)}));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void TutorialScroll::UpdateViewsHolder(MyItemViewsHolderTuto& row, TutoManager& model) {
  const TutorialMission* mission = MissionOf(model.IdTuto);
  if (mission == nullptr) return;
  const std::optional<ScriptData>& missions = home_.caches.TutoList;
  // Row widgets are reused for other missions, so colour and lock start from defaults here and are
  // written back at the end, whatever the row showed before.
  Color background = kWhite;
  bool active = true;
  if (row.NumText != nullptr) row.NumText->text = std::string(mission->numberShown);
  if (row.NameText != nullptr) row.NameText->text = model.NameTuto;
  if (mission->kind == MissionKind::Main) {
    active = MissionOpen(*mission, missions);
    background = active ? kWhite : kLocked;
    if (row.NumText != nullptr) row.NumText->color = kMainNumber;
  } else if (row.NumText != nullptr) {
    row.NumText->color = mission->kind == MissionKind::Recommended ? kRecommended : kOptional;
  }
  Show(row.NextImage, mission->kind == MissionKind::Main);
  if (row.NumText != nullptr) row.NumText->gameObject().SetActive(true);
  if (missions) {
    // The running colour is tested first and wins over the finished one; either replaces the white
    // or red chosen above.
    if (IsRunning(missions, model.IdTuto)) {
      background = kRunning;
    } else if (missions->Has(Finished(model.IdTuto))) {
      background = kFinished;
    }
  }
  if (row.button != nullptr) row.button->interactable = active;
  if (row.background != nullptr) row.background->color = background;
}

void TutorialScroll::ConnectRow(MyItemViewsHolderTuto& row) {
  if (row.button == nullptr) return;
  // The model is looked up at the click, through the row's current ItemIndex, because a recycled
  // row may show another mission by then. The handler keeps a reference to the row, so the row
  // must live as long as its button can fire.
  row.button->onClick.Add([this, &row] {
    if (TutoManager* model = ModelAt(row.ItemIndex)) LoadTuto(*model);
  });
}

// ---------------------------------------------------------------------------------------------
// The mission panel

void TutorialScroll::LoadTuto(const TutoManager& row) {
  const TutorialMission* mission = MissionOf(row.IdTuto);
  if (mission == nullptr) return;
  const std::string& id = row.IdTuto;
  explain_->text = home_.Traductor("DTutorial" + id);

  // Empty places are copied too, so BPrizeList has three entries whatever the mission gives, and
  // nothing remains from the mission shown before.
  const auto prizes = MissionPrizeRows(*mission, [this](const std::string& code) { return home_.GetRoute(code); });
  home_.progression.BPrizeList.assign(prizes.begin(), prizes.end());

  switch (mission->kind) {
    case MissionKind::Recommended:
      status_->text = home_.Traductor("Recomendados");
      status_->color = kRecommended;
      break;
    case MissionKind::Optional:
      status_->text = home_.Traductor("Opcionales");
      status_->color = kOptional;
      break;
    case MissionKind::Main:
      // The marks below are appended to this text, so a main mission has to clear it or it would
      // carry on the previous mission's status.
      status_->text.clear();
      status_->color = kWhite;
      break;
  }
  title_->text = home_.Traductor("Tutorial" + id);
  status_->gameObject().SetActive(true);
  home_.OpenPanel("TutorialPlusPanel");
  // Undoes what an earlier filling or DisableStart left behind, before the document decides again
  // for this mission.
  start_->gameObject().SetActive(true);
  start_->interactable = true;

  if (const std::optional<ScriptData>& missions = home_.caches.TutoList) {
    if (missions->Has(Running(id))) {
      // A running recommended mission reads as its kind, three spaces, then the running mark.
      status_->text += std::string(kStatusGap) + home_.Traductor("EnCurso");
      start_->interactable = false;
    }
    if (missions->Has(Finished(id))) {
      status_->text += std::string(kStatusGap) + home_.Traductor("Finalizado");
      start_->interactable = false;
      start_->gameObject().SetActive(false);
    }
  }
  if (rewards_) rewards_->OnItemCountChangeRequested(0);
  // From here on StartMision sends this id.
  home_.progression.TutoId = id;
}

void TutorialScroll::DisableStart() { start_->interactable = false; }

// ---------------------------------------------------------------------------------------------
// The screen

TutorialScroll& BuildTutorialScreen(GameObject& root, HomeUI& home) {
  if (home.scene.HomePanel != nullptr) {
    AddButton(*home.scene.HomePanel, "TutorialButton", home.ButtonAction(&HomeUI::opentutorial),
              "Kesu/Botones/Tutorial");
  }

  GameObject& panel = root.AddChild("TutorialPanel");
  panel.SetActive(false);
  panel.AddComponent<Image>("Kesu/Backgrounds/TutorialPanel");
  GameObject& content = panel.AddChild("TutorialContentPanel");
  GameObject& list = content.AddChild("TutorialList");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GameObject& row = list.AddChild("TutorialRow");
  // The row is only the template for the list's rows, so it stays hidden itself.
  row.SetActive(false);
  row.AddComponent<Image>("Kesu/Tutorial/RowBackground");
  // CollectViews finds these children by name; a name changed here must change there as well.
  row.AddChild("NumText").AddComponent<Text>();
  row.AddChild("NameText").AddComponent<Text>();
  row.AddChild("NextImage").AddComponent<Image>("Kesu/Tutorial/Next");
  row.AddChild("Button").AddComponent<Button>();
  AddButton(panel, "TutorialPanelCloseButton", home.ButtonAction(&HomeUI::closetutorial), "Kesu/Cerrar");

  RecycledListView& view = list.AddComponent<RecycledListView>();
  view.itemSize = 90;
  TutorialScroll& screen = list.AddComponent<TutorialScroll>(home, view);
  screen.Parameters.ItemPrefab = &row;

  GameObject& plus = root.AddChild("TutorialPlusPanel");
  plus.SetActive(false);
  plus.AddComponent<Image>("Kesu/Backgrounds/TutorialPlusPanel");
  screen.title_ = &AddText(plus, "TutorialPlusTitle");
  screen.explain_ = &AddText(plus, "TutorialPlusExplain");
  screen.status_ = &AddText(plus, "TutorialPlusStatus");
  screen.start_ = &AddButton(plus, "TutorialPlusButton", home.ButtonAction(&HomeUI::StartMision), "Kesu/Botones/Start");
  screen.rewards_ = BuildRewardGrid(plus.AddChild("TutorialRewardPanel"), "TutorialRewardScroll", home);
  AddButton(plus, "TutorialPlusPanelCloseButton", home.ButtonAction(&HomeUI::closetutorialplus), "Kesu/Cerrar");

  home.progression.TutorialList = &screen;
  // Start comes after the row template, the panel's widgets and the holder's pointer are all set.
  screen.Start();
  return screen;
}

// ---------------------------------------------------------------------------------------------
// The holder's entry points

void HomeScreenUI::CheckTuto(const std::string& mission) {
  // Callers may report an action at any time: unless that mission is running, nothing is sent and
  // TutoId keeps its value.
  if (!IsRunning(home().caches.TutoList, mission)) return;
  progression.TutoId = mission;
  EndMision();
}

void HomeScreenUI::StartMision() {
  if (progression.TutorialList != nullptr) progression.TutorialList->DisableStart();
  // The reply arrives in a later frame, when TutoId may already name another mission, so the
  // handler keeps its own copy of the id.
  const std::string id = progression.TutoId;
  home().SendEvent(BackendEvent(events::TutoIni).SetString(std::string(kMissionId), id), ErrorReaction::Nothing,
                   [this, id](const ScriptData& data) {
                     // The new document must be in place first: RunStartTest may end the mission
                     // at once, and CheckTuto would refuse while the old document does not show it
                     // as running.
                     TakeMissions(home(), data);
                     RunStartTest(home(), id);
                     ClosePanel("TutorialPanel");
                     ClosePanel("TutorialPlusPanel");
                     Show(progression.header.NotiTuto, false);
                   });
}

void HomeScreenUI::EndMision() {
  // The id is copied into the request here, so a later change of TutoId does not affect it.
  home().SendEvent(BackendEvent(events::TutoEnd).SetString(std::string(kMissionId), progression.TutoId),
                   ErrorReaction::Nothing, [this](const ScriptData& data) {
                     TakeMissions(home(), data);
                     if (home().caches.TutoList)
                       Show(progression.header.NotiTuto, !home().caches.TutoList->Has(Finished(10)));
                     home().social.ForceLoadMail = true;
                   });
  // The prize comes as a mail: the badge lights as the end is reported, before the reply.
  Show(progression.header.NotiMail, true);
}

void HomeScreenUI::LoadTutorial() {
  home().SendEvent(BackendEvent(events::LoadTuto), ErrorReaction::Nothing, [this](const ScriptData& data) {
    TakeMissions(home(), data);
    // Judged on the stored document, so a reply without one leaves the badge to the missions known
    // before.
    Show(progression.header.NotiTuto, TutorialBadgeDue(home().caches.TutoList));
  });
}

void HomeScreenUI::opentutorial() {
  ClickFX();
  ClosePanel("IntroPanel");
  OpenPanel("TutorialPanel");
  // The 0 does not empty the list, since the fetch ignores the count and supplies every mission.
  if (progression.TutorialList != nullptr) progression.TutorialList->OnItemCountChangeRequested(0);
}

void HomeScreenUI::closetutorial() {
  ClickFX();
  ClosePanel("TutorialPanel");
}

void HomeScreenUI::closetutorialplus() {
  ClickFX();
  // Closing the mission panel leads back to the list, whereas the reply to a start closes both.
  OpenPanel("TutorialPanel");
  ClosePanel("TutorialPlusPanel");
}

}  // namespace tri
