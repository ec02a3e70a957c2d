#include "social/friend_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "competitions/clubs/club_state.h"
#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "home/level_curve.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/lists/list_screen.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

// A blocked applicant above this level, from another club, costs his level in millions.
constexpr std::int32_t kFeeAboveLevel = 20;
constexpr double kFeePerLevel = 1'000'000;
constexpr std::int64_t kMemberFetchMaxAgeMs = 3'600'000;
constexpr Color kPriceRed = Rgb(255, 0, 0);

// A whole number of a row's text; 0, logged, for one that is none.
std::int32_t WholeOrZero(const ScriptData& entry, std::string_view key) {
  std::optional<std::int64_t> value;
  if (std::optional<std::string> text = entry.GetString(key)) {
    value = TryParseLong(*text);
  } else if (std::optional<std::int64_t> number = entry.GetLong(key)) {
    value = number;
  } else if (!entry.Has(key)) {
    return 0;
  }
  if (!value) {
    Log("Club list: \"" + std::string(key) + "\" is no whole number and reads 0");
    return 0;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(*value, INT32_MIN, INT32_MAX));
}

int AttributeLevel(const ScriptData& member, int attribute) {
  const std::string key = "Attr" + std::to_string(attribute);
  const std::optional<std::string> text = member.GetString(key);
  std::optional<double> experience = text ? TryParseDouble(*text) : member.GetNumber(key);
  if (!experience) {
    if (member.Has(key)) Log("Club list: \"" + key + "\" is no number and reads 0");
    experience = 0;
  }
  return WalkLevelCurve(*experience, CurveOfAttribute(attribute)).level;
}

std::string RankIcon(const OneFriendManager& row, std::string_view leader_id) {
  switch (ClubRoleOf(row.FID, row.Energy, leader_id)) {
    case ClubRole::Leader:
      return "Kesu/Botones/Lider";
    case ClubRole::SubLeader:
      return "Kesu/Botones/Sublider";
    case ClubRole::Member:
      return "Kesu/Botones/Rango3";
    default:
      return "";
  }
}

void ShowButton(Button* button, bool shown) {
  if (button != nullptr) button->gameObject().SetActive(shown);
}

}  // namespace

// The row view of the social list.
struct MyItemViewsHolderFriend final : RowView {
  void CollectViews() override {
    Name = Find<Text>("NameText");
    DataText = Find<Text>("DataText");
    OnlineText = Find<Text>("OnlineText");
    Price = Find<Text>("PriceText");
    RankImage = Find<Image>("RankImage");
    Accept = Find<Button>("Accept");
    Decline = Find<Button>("Decline");
    UpDown = Find<Button>("EnergyText");
    UpDownText = Find<Text>("EnergyText/Text");
    CLider = Find<Button>("CLider");
    Levels = FindObject("Levels");
    for (int k = 0; k < 7; ++k) Level[static_cast<std::size_t>(k)] = Find<Text>("Levels/Level" + std::to_string(k + 1));
  }
  Text* Name = nullptr;
  Text* DataText = nullptr;
  Text* OnlineText = nullptr;
  Text* Price = nullptr;
  Image* RankImage = nullptr;
  Button* Accept = nullptr;
  Button* Decline = nullptr;
  Button* UpDown = nullptr;
  Text* UpDownText = nullptr;
  Button* CLider = nullptr;
  GameObject* Levels = nullptr;
  std::array<Text*, 7> Level{};
};

class OneFriendScroll::Rows final : public LinearListScreen<OneFriendManager, MyItemViewsHolderFriend> {
 public:
  Rows(HomeUI& home, OneFriendScroll& owner, RecycledListView& view)
      : LinearListScreen(home.engine(), view, FetchTiming::Direct, ScrollAfterRefresh::Stays),
        home_(home),
        owner_(owner) {}

  // Shows `made`, or the empty-list row with `empty_key` when there is nothing.
  void Show(std::vector<OneFriendManager> made, std::string_view empty_key) {
    if (made.empty()) {
      OneFriendManager placeholder;
      placeholder.type = 2;
      placeholder.who = home_.Traductor(empty_key);
      std::transform(placeholder.who.begin(), placeholder.who.end(), placeholder.who.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      made.push_back(std::move(placeholder));
    }
    shown = std::move(made);
    OnItemCountChangeRequested(static_cast<int>(shown.size()));
  }

  std::vector<OneFriendManager> shown;

 protected:
  void FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) override {
    results.clear();
    for (const OneFriendManager& row : shown) results.push_back(std::make_shared<OneFriendManager>(row));
    totalitems = static_cast<int>(results.size());
    onDone();
  }

  void ConnectRow(MyItemViewsHolderFriend& row) override {
    // The handlers keep the row view by its address: it lives as long as its buttons. Each
    // hands its action a copy of the row's record, since the action may rebuild the list.
    MyItemViewsHolderFriend* view = &row;
    Rows* rows = this;
    if (row.Accept != nullptr) {
      row.Accept->onClick.Add([rows, view] {
        if (std::optional<OneFriendManager> model = rows->ModelOf(*view)) rows->owner_.AcceptFriend(*model);
      });
    }
    if (row.Decline != nullptr) {
      row.Decline->onClick.Add([rows, view] {
        if (std::optional<OneFriendManager> model = rows->ModelOf(*view)) rows->owner_.DeclineFriend(*model);
      });
    }
    if (row.UpDown != nullptr) {
      row.UpDown->onClick.Add([rows, view] {
        if (std::optional<OneFriendManager> model = rows->ModelOf(*view)) rows->owner_.UpOrDown(*model);
      });
    }
    if (row.CLider != nullptr) {
      row.CLider->onClick.Add([rows, view] {
        if (std::optional<OneFriendManager> model = rows->ModelOf(*view)) rows->owner_.ChangeLider(*model);
      });
    }
  }

  std::optional<OneFriendManager> ModelOf(const MyItemViewsHolderFriend& row) const {
    if (row.ItemIndex < 0 || static_cast<std::size_t>(row.ItemIndex) >= shown.size()) return std::nullopt;
    return shown[static_cast<std::size_t>(row.ItemIndex)];
  }

  void UpdateViewsHolder(MyItemViewsHolderFriend& row, OneFriendManager& model) override {
    const PrefsStore& prefs = home_.prefs();
    const std::string leader = ReadKey(prefs, keys::ClubLiderID);
    const std::string me = home_.player.lvUI.value_or("");
    SetPlainText(row.Name, model.who);
    SetPlainText(row.DataText, model.type == 2 ? "" : model.Data);
    SetPlainText(row.OnlineText, model.type == 6 ? model.Online : "");
    if (row.RankImage != nullptr) {
      row.RankImage->sprite = model.type == 6 || model.type == 7 ? RankIcon(model, leader) : "";
      row.RankImage->gameObject().SetActive(!row.RankImage->sprite.empty());
    }
    // A blocked applicant of a high level from another club shows the club's fee in red.
    const bool fee = model.type == 5 && WholeOrZeroText(model.Online) > 0 && model.Level > kFeeAboveLevel &&
                     model.Energy != ReadKey(prefs, keys::ClubID);
    if (row.Price != nullptr) {
      row.Price->text = fee ? home_.FormatN(model.Level * kFeePerLevel, 0) : "";
      row.Price->color = kPriceRed;
    }
    const ClubRole viewer = ClubRoleOf(me, ReadKey(prefs, keys::ClubStatus), leader);
    const ClubRole target = ClubRoleOf(model.FID, model.Energy, leader);
    const bool other = model.FID != me;
    bool accept = model.type == 5, decline = model.type == 5, up_down = false, hand_over = false;
    if (model.type == 6 && other) {
      if (viewer == ClubRole::Leader) {
        decline = up_down = true;
        hand_over = target == ClubRole::SubLeader;
      } else if (viewer == ClubRole::SubLeader) {
        up_down = target == ClubRole::NewMember;
        decline = target == ClubRole::NewMember || target == ClubRole::Member;
      }
    }
    ShowButton(row.Accept, accept);
    ShowButton(row.Decline, decline);
    ShowButton(row.UpDown, up_down);
    ShowButton(row.CLider, hand_over);
    SetPlainText(row.UpDownText, home_.Traductor(model.Energy == "1" ? "Degradar" : "Ascender"));
    // Levels: to the club's ranks and on the own row, unless the row or the viewer hides them.
    const bool ranked = viewer == ClubRole::Leader || viewer == ClubRole::SubLeader || viewer == ClubRole::Member;
    const bool levels = model.type == 6 && (ranked || !other) && model.show && ReadKey(prefs, keys::ShowStats) != "0";
    if (row.Levels != nullptr) row.Levels->SetActive(levels);
    for (std::size_t k = 0; k < row.Level.size(); ++k) SetPlainText(row.Level[k], std::to_string(model.levels[k]));
  }

 private:
  static std::int64_t WholeOrZeroText(const std::string& text) { return TryParseLong(text).value_or(0); }

  HomeUI& home_;
  OneFriendScroll& owner_;
};

std::vector<OneFriendManager> ClubMemberRows(const HomeUI& home, const std::vector<ScriptData>& list, int type) {
  std::vector<OneFriendManager> rows;
  for (const ScriptData& entry : list) {
    OneFriendManager row;
    row.type = type;
    row.who = entry.GetString("displayName").value_or("");
    row.FID = entry.GetString("friendId").value_or("");
    row.Level = WholeOrZero(entry, doc_keys::Lvl);
    row.Data = home.Traductor("Nivel") + " " + std::to_string(row.Level);
    row.Energy = entry.GetString("Status").value_or("");
    if (type == 6) {
      row.Online = entry.GetString("ClubEventO").value_or("");
      for (int k = 1; k <= 7; ++k) row.levels[static_cast<std::size_t>(k - 1)] = AttributeLevel(entry, k);
      row.Special1 = entry.GetString("Special1").value_or("");
      row.Special2 = entry.GetString("Special2").value_or("");
      row.Tope = WholeOrZero(entry, "Tope");
      row.show = entry.GetString(events::ShowStats.key) == "1";
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<OneFriendManager> ClubRequestRows(const std::vector<ScriptData>& list) {
  std::vector<OneFriendManager> rows;
  for (const ScriptData& entry : list) {
    OneFriendManager row;
    row.type = 5;
    row.who = entry.GetString("displayName").value_or("");
    row.FID = entry.GetString("friendId").value_or("");
    row.Level = WholeOrZero(entry, doc_keys::Lvl);
    row.Data = std::to_string(row.Level);
    row.Online = std::to_string(WholeOrZero(entry, "ClubBlock"));
    row.Energy = entry.GetString("PrevClub").value_or("");
    rows.push_back(std::move(row));
  }
  return rows;
}

OneFriendScroll::OneFriendScroll() = default;
OneFriendScroll::OneFriendScroll(HomeUI& home, RecycledListView& view)
    : home_(&home), rows_(std::make_unique<Rows>(home, *this, view)) {}
OneFriendScroll::~OneFriendScroll() = default;

void OneFriendScroll::Start(const GameObject* row_template) {
  if (!rows_) return;
  rows_->Parameters.ItemPrefab = row_template;
  rows_->Start();
}

void OneFriendScroll::ShowTab(int tab) { NotBuiltYet("ChangeFriendTab(" + std::to_string(tab) + "): the social list"); }

const std::vector<OneFriendManager>& OneFriendScroll::rows() const {
  static const std::vector<OneFriendManager> kNone;
  return rows_ ? rows_->shown : kNone;
}

void OneFriendScroll::RemoveRow(const OneFriendManager& row) {
  if (!rows_) return;
  std::vector<OneFriendManager> rest;
  for (const OneFriendManager& shown : rows_->shown) {
    if (shown.FID != row.FID || shown.type != row.type) rest.push_back(shown);
  }
  rows_->Show(std::move(rest), "NoFRequest");
}

std::int64_t OneFriendScroll::Current(const HomeUI& home) { return home.Current() * 1000; }

void OneFriendScroll::OnItemCountChangeRequested(int count) {
  if (!rows_ || home_ == nullptr) return;
  HomeUI& home = *home_;
  const std::string& kind = home.social.StatusFL;
  if (kind == "-2") {
    home.SendEvent(BackendEvent(events::GetPlayerRequestClub)
                       .SetString(events::kPlayerRequestClubAttributes[0].name, ReadKey(home.prefs(), keys::ClubID)),
                   [this](const BackendReply& reply) {
                     rows_->Show(reply.hasErrors ? std::vector<OneFriendManager>{}
                                                 : ClubRequestRows(reply.scriptData.GetObjectList("playerList")),
                                 "NoFRequest");
                   });
    return;
  }
  if (kind == "-3") {
    ReplyCaches& caches = home.caches;
    const std::int64_t fetched = ReadKey(home.prefs(), keys::getPlayerClub);
    if (!caches.PlayerClubData || fetched + kMemberFetchMaxAgeMs < Current(home) || home.flags.ForceLoadPCD) {
      GetPlayerClubs(count);
    }
    std::vector<ScriptData> members = caches.PlayerClubData.value_or(std::vector<ScriptData>{});
    SortClubMembers(members, caches.Sort);
    static constexpr const char* kSortIcons[] = {"Experiencia2", "Natacion2", "Ciclismo2",  "Running2",
                                                 "Fuerza2",      "Agilidad2", "Velocidad2", "Resistencia2"};
    const int sort = caches.Sort >= 0 && caches.Sort <= 7 ? caches.Sort : 0;
    if (GameObject* icon = home.FindObject("ActiveSort", true); icon != nullptr && icon->GetComponent<Image>()) {
      icon->GetComponent<Image>()->sprite = std::string("Kesu/Attr/") + kSortIcons[sort];
    }
    SetText(home, "MembersText", std::to_string(members.size()) + " / " + std::to_string(caches.PCDMax));
    rows_->Show(ClubMemberRows(home, members, 6), "NoFRequest");
    return;
  }
  if (kind == "-4") {
    rows_->Show(ClubMemberRows(home, home.caches.TempPList, 7), "NoMembers");
    return;
  }
  rows_->Show({}, "NoFRequest");
}

void OneFriendScroll::GetPlayerClubs(int count) {
  HomeUI& home = *home_;
  home.SendEvent(BackendEvent(events::GetPlayerClub)
                     .SetString(events::kClubIdAttributes[0].name, ReadKey(home.prefs(), keys::ClubID)),
                 [this, count](const BackendReply& reply) {
                   if (reply.hasErrors) return;
                   home_->ReadMemberFetch(reply.scriptData);
                   OnItemCountChangeRequested(count);
                 });
}

void OneFriendScroll::AcceptFriend(const OneFriendManager& row) {
  if (row.type != 5 || home_ == nullptr) return;
  HomeUI& home = *home_;
  CompetitionsState& club = home.competitions;
  if (TryParseLong(row.Online).value_or(0) > 0 && row.Level > kFeeAboveLevel &&
      row.Energy != ReadKey(home.prefs(), keys::ClubID)) {
    club.TempFID = row.FID;
    club.Tempwho = row.who;
    club.Temptype = "1";
    home.OpenPanel("ConfirmExpelPanel");
    SetText(home, "ConfirmExpelText", ReplaceAll(home.Traductor("AceptarPago"), "[Player]", row.who));
    return;
  }
  home.AcceptApplicant(row.FID, [this, row] { RemoveRow(row); });
}

void OneFriendScroll::DeclineFriend(const OneFriendManager& row) {
  if (home_ == nullptr) return;
  HomeUI& home = *home_;
  if (row.type == 5) {
    const auto& names = events::kAcceptDeclineClubAttributes;
    home.SendEvent(BackendEvent(events::AcceptDeclineClub)
                       .SetString(names[0].name, "2")
                       .SetString(names[1].name, row.FID)
                       .SetString(names[2].name, ReadKey(home.prefs(), keys::ClubID)),
                   [this, row](const BackendReply&) {
                     RemoveRow(row);
                     ShowMessage(*home_, home_->Traductor("CSolicitudDecline"));
                   });
    return;
  }
  if (row.type == 6) {
    CompetitionsState& club = home.competitions;
    club.TempFID = row.FID;
    club.Tempwho = row.who;
    club.Temptype = "0";
    home.OpenPanel("ConfirmExpelPanel");
    SetText(home, "ConfirmExpelText", ReplaceAll(home.Traductor("Expela"), "[Player]", row.who));
  }
}

void OneFriendScroll::UpOrDown(const OneFriendManager& row) {
  if (row.type != 6 || home_ == nullptr) return;
  HomeUI& home = *home_;
  const bool demote = row.Energy == "1";
  const auto& names = events::kClubStatusAttributes;
  home.SendEvent(BackendEvent(demote ? events::DownStatus : events::UpStatus)
                     .SetString(names[0].name, row.FID)
                     .SetString(names[1].name, ReadKey(home.prefs(), keys::ClubID)),
                 [this, row](const BackendReply& reply) {
                   if (reply.hasErrors) return;
                   home_->flags.ForceLoadPCD = true;
                   std::vector<OneFriendManager> rows = rows_->shown;
                   for (OneFriendManager& shown : rows) {
                     if (shown.FID == row.FID && shown.type == 6) {
                       shown.Energy = shown.Energy == "1" || shown.Energy.empty() ? "2" : "1";
                     }
                   }
                   rows_->Show(std::move(rows), "NoFRequest");
                 });
}

void OneFriendScroll::ChangeLider(const OneFriendManager& row) {
  if (row.type != 6 || home_ == nullptr) return;
  HomeUI& home = *home_;
  home.competitions.NameCL = row.who;
  home.competitions.IDCL = row.FID;
  home.handover.cusew = 3;
  home.OpenPanel("ConfirmUse");
  SetKeyedText(home, "ConfirmItemUseText", "ConfirmChangeL");
}

}  // namespace tri
