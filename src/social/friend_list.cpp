/*
 * Drives one scrolling list that shows friends, friend requests, rejected requests, private
 * conversations, club applicants or club members, depending on the kind in `home.social.StatusFL`.
 * A request for rows leads to `Fetch`, which asks the backend or reads the cached members, turns
 * the entries into OneFriendManager records and hands them to `Rows::Show`. The record's `type`
 * then decides how its row is filled and what its buttons do: 0 friend, 1 request, 2 empty-list
 * row, 3 conversation, 4 rejected request, 5 club applicant, 6 club member, 7 member of the
 * temporary list. A press goes back from the row view to the owner with a copy of the record.
 * Several record fields change their meaning with the type, so the makers of rows and the code
 * that fills them must be changed together.
 */
#include "social/friend_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "competitions/clubs/club_state.h"
#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "home/level_curve.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/lists/list_screen.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "platform/text/upper_case.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

// A blocked applicant above this level, from another club, costs his level in millions.
constexpr std::int32_t kFeeAboveLevel = 20;
// Multiplied by the applicant's whole level, not by the levels above the limit: level 25 costs
// 25,000,000, while level 20 costs nothing.
constexpr double kFeePerLevel = 1'000'000;
// One hour. `Fetch` shows a cached member list older than this at once, but also asks for a new
// one.
constexpr std::int64_t kMemberFetchMaxAgeMs = 3'600'000;
constexpr Color kPriceRed = Rgb(255, 0, 0);
constexpr Color kOnlineGreen = Rgb(0, 255, 0);
constexpr Color kUnreadGreen = Rgb(0, 152, 68);
// How many friends a player may have; the friends tab counts against it.
constexpr int kMaxFriends = 100;
constexpr const char* kEnvelopeClosed = "Kesu/Botones/Icono-Sobre-Cerrado";
constexpr const char* kEnvelopeOpen = "Kesu/Botones/Icono-Sobre-Abierto";
constexpr const char* kEnergyIcon = "Kesu/Botones/Energia";

// The avatar layers: the reply's key and the row's child under "AvatarButton".
struct AvatarLayer {
  std::string_view key;
  // A pointer to the record's field lets one table serve the reading of replies, the filling of
  // rows and the building of the template.
  std::string OneFriendManager::*field;
  const char* child;
};
// The row view's `Avatar` array has one slot for each entry, in this order, and its loops index
// this table by that array's size. A layer added or removed here needs the array's size changed
// too.
const AvatarLayer kRowAvatarLayers[] = {
    {doc_keys::Avatar, &OneFriendManager::OPAvatar, "AvatarImg"},
    {doc_keys::FAvatar, &OneFriendManager::OPFAvatar, "FAvatarImg"},
    {doc_keys::CAvatar, &OneFriendManager::OPCAvatar, "CAvatarImg"},
    {doc_keys::AccAvatar, &OneFriendManager::OPAccAvatar, "AccAvatarImg"},
    {doc_keys::PAvatar, &OneFriendManager::OPPAvatar, "PAvatarImg"},
    {doc_keys::FacAvatar, &OneFriendManager::OPFacAvatar, "FacAvatarImg"},
    {doc_keys::BAvatar, &OneFriendManager::OPBAvatar, "BAvatarImg"},
};

// A whole number of a row's text; 0, logged, for one that is none.
std::int32_t WholeOrZero(const ScriptData& entry, std::string_view key) {
  // The reply may carry the number as text or as a number, so text is tried first. The result is
  // held to the 32-bit range: "3000000000" gives 2147483647 instead of wrapping to a negative
  // level.
  std::optional<std::int64_t> value;
  if (std::optional<std::string> text = entry.GetString(key)) {
    value = TryParseLong(*text);
  } else if (std::optional<std::int64_t> number = entry.GetLong(key)) {
    value = number;
  } else if (!entry.Has(key)) {
    // A missing key is an ordinary case and gives 0 without a log line; only a value that is
    // present but unreadable is logged.
    return 0;
  }
  if (!value) {
    Log("Social list: \"" + std::string(key) + "\" is no whole number and reads 0");
    return 0;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(*value, INT32_MIN, INT32_MAX));
}

// Turns the experience stored under "Attr1" to "Attr7" into a level. Attributes 1 to 3 use the
// curve for swimming, cycling and running, 4 to 7 the other one. As in `WholeOrZero`, text and
// numbers are both taken, and an absent key counts as 0 experience in silence.
int AttributeLevel(const ScriptData& member, int attribute) {
  const std::string key = "Attr" + std::to_string(attribute);
  const std::optional<std::string> text = member.GetString(key);
  std::optional<double> experience = text ? TryParseDouble(*text) : member.GetNumber(key);
  if (!experience) {
    if (member.Has(key)) Log("Social list: \"" + key + "\" is no number and reads 0");
    experience = 0;
  }
  return OneFriendScroll::CalculateLevel(*experience, attribute <= 3 ? 1 : 2);
}

// Writes a yes or no as the "1" or "0" the row records use; an entry without the value gives "0".
std::string Flag(const ScriptData& entry, std::string_view key) {
  return entry.GetBool(key).value_or(false) ? "1" : "0";
}

// The name, id and avatar layers every kind of row has.
OneFriendManager PlayerRow(const ScriptData& entry, int type) {
  OneFriendManager row;
  row.type = type;
  row.who = entry.GetString(doc_keys::displayName).value_or("");
  row.FID = entry.GetString(doc_keys::friendId).value_or("");
  for (const AvatarLayer& layer : kRowAvatarLayers) row.*layer.field = entry.GetString(layer.key).value_or("");
  // The background layer alone has a default; the other layers stay empty when the entry has none.
  if (row.OPBAvatar.empty()) row.OPBAvatar = "BAvatar0";
  return row;
}

// How long ago a moment of the reply (milliseconds since 1970) was on the server clock; empty
// for a row without one.
std::string TimeAgoOf(const HomeUI& home, const ScriptData& entry, std::string_view key) {
  const std::optional<std::int64_t> millis = entry.GetLong(key);
  if (!millis) return "";
  // Both ends are instants, so a change of the device's clock between them changes nothing.
  return home.TimeAgo(home.STime - HomeUI::jsTimeToDT(millis));
}

// In club rows `Energy` holds the member's club status, from which the role is worked out together
// with the leader's id. A new member, or any other role, gets an empty path, and `FillClubRow`
// hides the image for it.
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

// Neither template has all the buttons, so a null one is simply skipped.
void ShowButton(Button* button, bool shown) {
  if (button != nullptr) button->gameObject().SetActive(shown);
}

// The child at `path` under `root`, or nullptr, without a word to the log: the two row templates
// name their children differently, and the row view looks for either.
GameObject* ChildAt(GameObject* root, std::string_view path) {
  // Takes one name off the path per turn. "SendEnergyTextB/Text" first finds "SendEnergyTextB",
  // then "Text" under it, and the path is empty. A child that is not there makes `root` null and
  // ends the walk; an empty path gives back `root` itself.
  while (root != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    root = root->FindChild(std::string(path.substr(0, slash)));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return root;
}

// Gives nullptr both for a missing child and for a child without that component.
template <typename Widget>
Widget* WidgetAt(GameObject* root, std::string_view path) {
  GameObject* object = ChildAt(root, path);
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

}  // namespace

// The row view of the social list. The friends' and conversations' template names its children
// as the social screens do ("Who", "AcceptButton", ...); the club screens' template has its own
// names ("NameText", "Accept", ...), its price and rank icon, and its levels in one panel.
struct MyItemViewsHolderOF final : RowView {
  void CollectViews() override {
    // A child called "Who" is what tells the templates apart, so the club template must not have
    // one directly under its root.
    social = ChildAt(root, "Who") != nullptr;
    Root = root->GetComponent<Image>();
    if (social) {
      Who = WidgetAt<Text>(root, "Who");
      Data = WidgetAt<Text>(root, "Data");
      Online = WidgetAt<Text>(root, "Online");
      OPButton = WidgetAt<Button>(root, "Button");
      AvatarButton = WidgetAt<Button>(root, "AvatarButton");
      for (std::size_t k = 0; k < Avatar.size(); ++k) {
        Avatar[k] = WidgetAt<Image>(root, std::string("AvatarButton/") + kRowAvatarLayers[k].child);
      }
      Accept = WidgetAt<Button>(root, "AcceptButton");
      Decline = WidgetAt<Button>(root, "DeclineButton");
      Energy = WidgetAt<Button>(root, "SendEnergyButton");
      // The button and the image are two components of one object: the image carries the energy
      // icon or, for a conversation, the envelope.
      EnergyImage = WidgetAt<Image>(root, "SendEnergyButton");
      EnergyText = WidgetAt<Button>(root, "SendEnergyTextB");
      EnergyTextImage = WidgetAt<Image>(root, "SendEnergyTextB");
      EnergyLabel = WidgetAt<Text>(root, "SendEnergyTextB/Text");
      CLider = WidgetAt<Button>(root, "CLider");
      for (std::size_t k = 0; k < Attr.size(); ++k) {
        Attr[k] = WidgetAt<Button>(root, "Attr" + std::to_string(k + 1));
        AttrT[k] = WidgetAt<Text>(root, "Attr" + std::to_string(k + 1) + "/Text");
      }
      // The club template's own fields stay null here, which is why `FillClubRow` tests them
      // before use.
      return;
    }
    Who = Find<Text>("NameText");
    Data = Find<Text>("DataText");
    Online = Find<Text>("OnlineText");
    Price = Find<Text>("PriceText");
    RankImage = Find<Image>("RankImage");
    Accept = Find<Button>("Accept");
    Decline = Find<Button>("Decline");
    EnergyText = Find<Button>("EnergyText");
    EnergyLabel = Find<Text>("EnergyText/Text");
    CLider = Find<Button>("CLider");
    Levels = FindObject("Levels");
    // "Level1" goes to slot 0 and "Level7" to slot 6, the same order as the record's `levels`.
    for (int k = 0; k < 7; ++k) Level[static_cast<std::size_t>(k)] = Find<Text>("Levels/Level" + std::to_string(k + 1));
  }
  bool social = false;
  Image* Root = nullptr;
  Text* Who = nullptr;
  Text* Data = nullptr;
  Text* Online = nullptr;
  Button* OPButton = nullptr;
  Button* AvatarButton = nullptr;
  std::array<Image*, 7> Avatar{};  // in the order of kRowAvatarLayers
  Button* Accept = nullptr;
  Button* Decline = nullptr;
  Button* Energy = nullptr;
  Image* EnergyImage = nullptr;
  Button* EnergyText = nullptr;
  Image* EnergyTextImage = nullptr;
  Text* EnergyLabel = nullptr;
  Button* CLider = nullptr;
  std::array<Button*, 7> Attr{};
  std::array<Text*, 7> AttrT{};
  // The club template's own.
  Text* Price = nullptr;
  Image* RankImage = nullptr;
  GameObject* Levels = nullptr;
  std::array<Text*, 7> Level{};
};

// Joins the owner's records to the recycled list. `shown` is the one copy of the rows that
// presses, `rows()` and later edits read; the base list gets copies of its own. It keeps a
// reference to its owner, so the owner must stay at its address as long as the rows live.
class OneFriendScroll::Rows final : public LinearListScreen<OneFriendManager, MyItemViewsHolderOF> {
 public:
  Rows(HomeUI& home, OneFriendScroll& owner, RecycledListView& view)
      : LinearListScreen(home.engine(), view, FetchTiming::Direct, ScrollAfterRefresh::Stays),
        home_(home),
        owner_(owner) {}

  // Shows `made`, or the empty-list row with `empty_key` when there is nothing.
  void Show(std::vector<OneFriendManager> made, std::string_view empty_key) {
    // An empty list still gets one record, of type 2, so `shown` has size 1 then and not 0. Code
    // that needs the number of real entries must count its source list, as `ShowFriends` does.
    if (made.empty()) {
      OneFriendManager placeholder;
      placeholder.type = 2;
      placeholder.who = ToUpperCase(home_.Traductor(empty_key));
      made.push_back(std::move(placeholder));
    }
    // The new rows must be in place before the refresh is asked for, since
    // `FetchItemModelsFromServer` copies its models from `shown` and takes the total from it.
    shown = std::move(made);
    OnItemCountChangeRequested(static_cast<int>(shown.size()));
  }

  // Runs `fetch` one frame from now, unless the list is gone by then.
  void AfterOneFrame(std::function<void()> fetch) {
    engine_.StartRoutine(view_.gameObject(), list_detail::FetchAfterOneFrame(std::move(fetch)));
  }

  std::vector<OneFriendManager> shown;

 protected:
  // Sends nothing: the owner has already fetched the rows. It copies them into shared models and
  // calls `onDone` before it returns. The count asked for is ignored, as the list is always shown
  // whole.
  void FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) override {
    results.clear();
    for (const OneFriendManager& row : shown) results.push_back(std::make_shared<OneFriendManager>(row));
    totalitems = static_cast<int>(results.size());
    onDone();
  }

  void ConnectRow(MyItemViewsHolderOF& row) override {
    // The handlers keep the row view by its address: it lives as long as its buttons. Each
    // button names its action, and `Press` hands that action a copy of the row's record, since
    // the action may rebuild the list.
    MyItemViewsHolderOF* view = &row;
    Rows* rows = this;
    // The club template has neither of the two profile buttons, so its rows open no card. In the
    // conversation list the same action opens the private thread.
    const std::pair<Button*, RowAction> buttons[] = {
        {row.Accept, RowAction::Accept},       {row.Decline, RowAction::Decline},
        {row.EnergyText, RowAction::UpOrDown}, {row.CLider, RowAction::ChangeLider},
        {row.OPButton, RowAction::Profile},    {row.AvatarButton, RowAction::Profile}};
    for (const auto& [button, action] : buttons) {
      if (button == nullptr) continue;
      // The handler holds the view and not a record, so it stays right when the view is reused for
      // another row: the record is looked up at the moment of the press.
      button->onClick.Add([rows, view, which = action] { rows->Press(*view, which); });
    }
  }

  enum class RowAction { Accept, Decline, UpOrDown, ChangeLider, Profile };

  void Press(const MyItemViewsHolderOF& view, RowAction action) {
    const std::optional<OneFriendManager> model = ModelOf(view);
    if (!model) return;
    switch (action) {
      case RowAction::Accept:
        owner_.AcceptFriend(*model);
        break;
      case RowAction::Decline:
        owner_.DeclineFriend(*model);
        break;
      case RowAction::UpOrDown:
        owner_.UpOrDown(*model);
        break;
      case RowAction::ChangeLider:
        owner_.ChangeLider(*model);
        break;
      case RowAction::Profile:
        owner_.LoadProfile(*model);
        break;
    }
  }

  // The index is checked against the present list because a view may be bound to no row, or
  // `shown` may have become shorter since. The result is a copy, as an action that calls `Show`
  // replaces the vector the record sits in.
  std::optional<OneFriendManager> ModelOf(const MyItemViewsHolderOF& row) const {
    if (row.ItemIndex < 0 || static_cast<std::size_t>(row.ItemIndex) >= shown.size()) return std::nullopt;
    return shown[static_cast<std::size_t>(row.ItemIndex)];
  }

  void UpdateViewsHolder(MyItemViewsHolderOF& row, OneFriendManager& model) override {
    // Types 0 to 4 are filled the social way when the template is the social one. The empty-list
    // row, type 2, occurs on both templates, so the type alone could not decide.
    if (row.social && model.type < 5) {
      FillSocialRow(row, model);
    } else {
      FillClubRow(row, model);
    }
  }

 private:
  // Views are recycled among rows of different types. So every case sets the visibility of the
  // energy, accept and decline buttons and of the online text; one left out would show what the
  // view's former row had.
  void FillSocialRow(MyItemViewsHolderOF& row, const OneFriendManager& model) {
    for (Button* attr : row.Attr) ShowButton(attr, false);
    ShowButton(row.CLider, false);
    if (row.Root != nullptr) row.Root->color = kWhite;
    if (row.Who != nullptr) row.Who->color = kWhite;
    const auto show_all = [](std::initializer_list<Button*> buttons, bool shown) {
      for (Button* button : buttons) ShowButton(button, shown);
    };
    switch (model.type) {
      case 0:
        show_all({row.Energy, row.EnergyText}, true);
        show_all({row.Accept, row.Decline}, false);
        // Named with its namespace because the class has a `Show` of its own, which would hide the
        // helper.
        tri::Show(row.Online, true);
        // Only "0" leaves the button usable, meaning that no energy was sent to this friend today.
        // An empty value, from an entry without the field, disables it like "1" does.
        SetInteractable(row.Energy, model.Energy == "0");
        if (row.EnergyImage != nullptr) row.EnergyImage->sprite = kEnergyIcon;
        // `Yest` colours the second energy button: green for "1", red for anything else, an empty
        // value included.
        if (row.EnergyTextImage != nullptr) row.EnergyTextImage->color = model.Yest == "1" ? kOnlineGreen : kPriceRed;
        SetPlainText(row.Data, model.Data);
        break;
      case 1:
        show_all({row.Energy, row.EnergyText}, false);
        show_all({row.Accept, row.Decline}, true);
        tri::Show(row.Online, false);
        SetPlainText(row.Data, model.Data);
        break;
      case 3:
        show_all({row.EnergyText, row.Accept, row.Decline}, false);
        ShowButton(row.Energy, true);
        tri::Show(row.Online, true);
        // In a conversation `Energy` is the flag for opened: "0" shows the closed envelope. `Data`
        // is the other player's online flag, and colours the name instead of being written out.
        if (row.EnergyImage != nullptr) row.EnergyImage->sprite = model.Energy == "0" ? kEnvelopeClosed : kEnvelopeOpen;
        if (row.Who != nullptr) row.Who->color = model.Data == "1" ? kOnlineGreen : kWhite;
        // The online mark is no text to show; the text a recycled row had goes.
        SetPlainText(row.Data, "");
        break;
      case 4:
        ShowButton(row.Decline, true);
        show_all({row.Energy, row.EnergyText, row.Accept}, false);
        tri::Show(row.Online, false);
        SetPlainText(row.Data, model.Data);
        break;
      // Returns before the avatar and the name colour of online players are dealt with. The row's
      // main button is not hidden, but a press on it does nothing, as `LoadProfile` ignores type
      // 2.
      default:  // the empty list's row: its name alone
        show_all({row.AvatarButton, row.Energy, row.EnergyText, row.Accept, row.Decline}, false);
        tri::Show(row.Online, false);
        SetPlainText(row.Who, model.who);
        SetPlainText(row.Data, model.Data);
        return;
    }
    ShowButton(row.AvatarButton, true);
    SetPlainText(row.Who, model.who);
    SetPlainText(row.Online, model.Online);
    // The text itself is compared with the translated word, so `FriendRows` must go on writing
    // online friends with the same key. A conversation carries a time in this field and is
    // normally white.
    if (row.Online != nullptr) row.Online->color = model.Online == home_.Traductor("Ahora") ? kOnlineGreen : kWhite;
    for (std::size_t k = 0; k < row.Avatar.size(); ++k) {
      SetSprite(row.Avatar[k], "Kesu/Avatars/" + model.*kRowAvatarLayers[k].field);
    }
  }

  // Shows types 5 to 7 and the club lists' empty row. `Energy` is the club status for members but
  // the previous club's id for an applicant; `Online` is the club event's text for type 6 but the
  // block value for type 5. Each use below therefore tests the type first.
  void FillClubRow(MyItemViewsHolderOF& row, const OneFriendManager& model) {
    const PrefsStore& prefs = home_.prefs();
    const std::string leader = ReadKey(prefs, keys::ClubLiderID);
    const std::string me = home_.player.lvUI.value_or("");
    SetPlainText(row.Who, model.who);
    SetPlainText(row.Data, model.type == 2 ? "" : model.Data);
    SetPlainText(row.Online, model.type == 6 ? model.Online : "");
    if (row.RankImage != nullptr) {
      row.RankImage->sprite = model.type == 6 || model.type == 7 ? RankIcon(model, leader) : "";
      row.RankImage->gameObject().SetActive(!row.RankImage->sprite.empty());
    }
    // A blocked applicant of a high level from another club shows the club's fee in red.
    const bool fee = model.type == 5 && TryParseLong(model.Online).value_or(0) > 0 && model.Level > kFeeAboveLevel &&
                     model.Energy != ReadKey(prefs, keys::ClubID);
    // The three tests above are made again in `AcceptFriend`, which asks for confirmation when the
    // price applies. They must stay alike, or a row would show a price that a press does not
    // mention, or the reverse.
    if (row.Price != nullptr) {
      row.Price->text = fee ? home_.FormatN(model.Level * kFeePerLevel, 0) : "";
      row.Price->color = kPriceRed;
    }
    // The viewer's role decides what he may do, the target's role what may be done to him; both
    // come from the same function and the same leader id.
    const ClubRole viewer = ClubRoleOf(me, ReadKey(prefs, keys::ClubStatus), leader);
    const ClubRole target = ClubRoleOf(model.FID, model.Energy, leader);
    const bool other = model.FID != me;
    // An applicant gets accept and decline whatever the viewer's role. For a member both start
    // off, and the next step grants rights by role.
    bool accept = model.type == 5, decline = model.type == 5, up_down = false, hand_over = false;
    // Nobody gets buttons on his own row. The leader may expel, promote or demote any other
    // member, but hand the club over only to a sub-leader. A sub-leader may promote new members
    // only, and expel new members and plain members, so never another sub-leader or the leader.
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
    ShowButton(row.EnergyText, up_down);
    ShowButton(row.CLider, hand_over);
    // The label follows the same test as `UpOrDown`: status "1" can be demoted, any other is
    // promoted.
    SetPlainText(row.EnergyLabel, home_.Traductor(model.Energy == "1" ? "Degradar" : "Ascender"));
    // Levels: to the club's ranks and on the own row, unless the row or the viewer hides them.
    const bool ranked = viewer == ClubRole::Leader || viewer == ClubRole::SubLeader || viewer == ClubRole::Member;
    // A viewer who is still a new member sees only his own levels. Type 7 rows never show any, as
    // `ClubMemberRows` does not work them out for that type.
    const bool levels = model.type == 6 && (ranked || !other) && model.show && ReadKey(prefs, keys::ShowStats) != "0";
    if (row.Levels != nullptr) row.Levels->SetActive(levels);
    for (std::size_t k = 0; k < row.Level.size(); ++k) SetPlainText(row.Level[k], std::to_string(model.levels[k]));
  }

  HomeUI& home_;
  OneFriendScroll& owner_;
};

// Serves friends, requests and rejected requests alike, as their entries are read by the same
// keys; only `type` tells the rows apart afterwards. `Energy` and `Yest` stay as the texts of the
// reply, and are empty when it has none.
std::vector<OneFriendManager> FriendRows(HomeUI& home, const std::vector<ScriptData>& list, int type) {
  std::vector<OneFriendManager> rows;
  for (const ScriptData& entry : list) {
    OneFriendManager row = PlayerRow(entry, type);
    row.Level = WholeOrZero(entry, doc_keys::Lvl);
    row.Data = home.Traductor("Nivel") + " " + std::to_string(row.Level);
    row.Online = entry.GetBool(doc_keys::Online).value_or(false) ? home.Traductor("Ahora")
                                                                 : TimeAgoOf(home, entry, doc_keys::LastSeen);
    row.requestid = entry.GetString(doc_keys::requestid).value_or("");
    row.Energy = entry.GetString(doc_keys::Energy).value_or("");
    row.Yest = entry.GetString(doc_keys::Yest).value_or("");
    rows.push_back(std::move(row));
  }
  return rows;
}

// Reuses the friend record with other meanings: `Data` is the online flag, `Energy` the opened
// flag and `Online` the time since the last message moment in the reply. `FillSocialRow` and
// `LoadPrivates` read them in this sense.
std::vector<OneFriendManager> ConversationRows(HomeUI& home, const std::vector<ScriptData>& list) {
  std::vector<OneFriendManager> rows;
  for (const ScriptData& entry : list) {
    OneFriendManager row = PlayerRow(entry, 3);
    row.Data = Flag(entry, doc_keys::Online);
    row.Online = TimeAgoOf(home, entry, doc_keys::last);
    row.Energy = Flag(entry, doc_keys::open);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<OneFriendManager> ClubMemberRows(const HomeUI& home, const std::vector<ScriptData>& list, int type) {
  std::vector<OneFriendManager> rows;
  for (const ScriptData& entry : list) {
    OneFriendManager row = PlayerRow(entry, type);
    row.Level = WholeOrZero(entry, doc_keys::Lvl);
    row.Data = home.Traductor("Nivel") + " " + std::to_string(row.Level);
    row.Energy = entry.GetString("Status").value_or("");
    // The levels and the other details are read for the club's own member list alone; a row of the
    // temporary list keeps the record's defaults.
    if (type == 6) {
      row.Online = entry.GetString("ClubEventO").value_or("");
      for (int k = 1; k <= 7; ++k) row.levels[static_cast<std::size_t>(k - 1)] = AttributeLevel(entry, k);
      row.Special1 = entry.GetString("Special1").value_or("");
      row.Special2 = entry.GetString("Special2").value_or("");
      row.Tope = WholeOrZero(entry, "Tope");
      // Only the text "1" lets others and the member himself see the levels; a missing value hides
      // them.
      row.show = entry.GetString(events::ShowStats.key) == "1";
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// `Online` and `Energy` carry the block value and the previous club, the two things beside the
// level on which the fee depends.
std::vector<OneFriendManager> ClubRequestRows(const std::vector<ScriptData>& list) {
  std::vector<OneFriendManager> rows;
  for (const ScriptData& entry : list) {
    OneFriendManager row = PlayerRow(entry, 5);
    row.Level = WholeOrZero(entry, doc_keys::Lvl);
    row.Data = std::to_string(row.Level);
    // Going through a number makes sure the fee test can read the text again; an entry without the
    // value becomes "0", which counts as not blocked.
    row.Online = std::to_string(WholeOrZero(entry, "ClubBlock"));
    row.Energy = entry.GetString("PrevClub").value_or("");
    rows.push_back(std::move(row));
  }
  return rows;
}

// An object made this way has neither a home nor rows, so the methods that can be called from
// outside check for one or the other first.
OneFriendScroll::OneFriendScroll() = default;
OneFriendScroll::OneFriendScroll(HomeUI& home, RecycledListView& view)
    : home_(&home), rows_(std::make_unique<Rows>(home, *this, view)) {}
// Defined here, after `Rows`, because the unique pointer can destroy it only where its full type
// is known.
OneFriendScroll::~OneFriendScroll() = default;

void OneFriendScroll::Start(const GameObject* row_template) {
  if (!rows_) return;
  // The template must be set before the list starts. It also chooses between the social and the
  // club way of finding the row's parts.
  rows_->Parameters.ItemPrefab = row_template;
  rows_->Start();
}

// The tab numbers are not the kinds `Fetch` takes: tabs 1, 2 and 3 are friends, requests and
// rejected, while among the kinds friends are "3", requests "1" and rejected "2". Any other tab
// does nothing.
void OneFriendScroll::ShowTab(int tab) {
  if (home_ == nullptr) return;
  switch (tab) {
    case 1:
      home_->LoadFriendsList();
      break;
    case 2:
      home_->LoadFriendsRequest();
      break;
    case 3:
      home_->LoadFriendsRejeted();
      break;
    default:
      break;
  }
}

// The reference is to the live list, so its content changes with the next `Show`, and the
// empty-list row counts as an entry. An object without rows gives a shared empty list.
const std::vector<OneFriendManager>& OneFriendScroll::rows() const {
  static const std::vector<OneFriendManager> kNone;
  return rows_ ? rows_->shown : kNone;
}

// Takes the row out on the screen alone, without a new fetch. Id and type must both match, and
// every match goes; when none is left, `Show` puts in the row that says there are no requests. The
// callers pass a copy, since `shown` is replaced here.
void OneFriendScroll::RemoveRow(const OneFriendManager& row) {
  if (!rows_) return;
  std::vector<OneFriendManager> rest;
  for (const OneFriendManager& shown : rows_->shown) {
    if (shown.FID != row.FID || shown.type != row.type) rest.push_back(shown);
  }
  rows_->Show(std::move(rest), "NoFRequest");
}

// Brings the home clock to the unit of the stored fetch time and of `kMemberFetchMaxAgeMs`.
std::int64_t OneFriendScroll::Current(const HomeUI& home) { return home.Current() * 1000; }

void OneFriendScroll::OnItemCountChangeRequested(int count) {
  if (!rows_ || home_ == nullptr) return;
  const std::string& kind = home_->social.StatusFL;
  // The club screens' lists build at once from what the club screens hold or fetch themselves.
  if (kind == "-2" || kind == "-3" || kind == "-4") {
    Fetch(kind, count);
    return;
  }
  // The kind is read again after the frame instead of being captured, so if the player changes
  // tabs in between, the newer tab is the one fetched.
  rows_->AfterOneFrame([this, count] { Fetch(home_->social.StatusFL, count); });
}

// An error leaves the present rows as they are for the conversations, the friends' lists and the
// members; only the applicants' list falls back to its empty row.
void OneFriendScroll::Fetch(const std::string& kind, int count) {
  HomeUI& home = *home_;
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
    // Asks again when there is no list, when the last fetch is over an hour old, or when a change
    // has set the force flag. The reply leads back to this test, so `ReadMemberFetch` has to leave
    // a list, a new fetch time and a cleared flag; otherwise each reply would send the next
    // request.
    if (!caches.PlayerClubData || fetched + kMemberFetchMaxAgeMs < Current(home) || home.flags.ForceLoadPCD) {
      GetPlayerClubs(count);
    }
    // Without a list yet the rows stay as they are until the fetch's reply refreshes them.
    if (!caches.PlayerClubData) return;
    // Sorted where it is kept: the club's other screens (the rosters) read the members in the
    // order the list shows them.
    std::vector<ScriptData>& members = *caches.PlayerClubData;
    SortClubMembers(members, caches.Sort);
    static constexpr const char* kSortIcons[] = {"Experiencia2", "Natacion2", "Ciclismo2",  "Running2",
                                                 "Fuerza2",      "Agilidad2", "Velocidad2", "Resistencia2"};
    // A sort value outside 0 to 7 takes the first icon, which keeps the index inside the table.
    const int sort = caches.Sort >= 0 && caches.Sort <= 7 ? caches.Sort : 0;
    if (GameObject* icon = home.FindObject("ActiveSort", true); icon != nullptr && icon->GetComponent<Image>()) {
      icon->GetComponent<Image>()->sprite = std::string("Kesu/Attr/") + kSortIcons[sort];
    }
    SetText(home, "MembersText", std::to_string(members.size()) + " / " + std::to_string(caches.PCDMax));
    rows_->Show(ClubMemberRows(home, members, 6), "NoMembers");
    return;
  }
  if (kind == "-4") {
    // These members are already in memory, so nothing is sent. As type 7 they show rank and level
    // but get no buttons.
    rows_->Show(ClubMemberRows(home, home.caches.TempPList, 7), "NoMembers");
    return;
  }
  if (kind == "-1") {
    home.SendEvent(BackendEvent(events::ListChat2), [this](const BackendReply& reply) {
      if (reply.hasErrors) return;
      rows_->Show(ConversationRows(*home_, reply.scriptData.GetObjectList(doc_keys::chatList)), "NoChats");
    });
    return;
  }
  // The kind goes out as the request's attribute. The reply handler captures a copy, since
  // `StatusFL` may have changed by the time it runs.
  home.SendEvent(BackendEvent(events::GetPlayerFriends).SetString(events::kPlayerFriendsAttributes[0].name, kind),
                 [this, kind](const BackendReply& reply) {
                   if (reply.hasErrors) return;
                   ShowFriends(kind, reply.scriptData.GetObjectList(doc_keys::friendsList));
                 });
}

void OneFriendScroll::ShowFriends(const std::string& kind, const std::vector<ScriptData>& list) {
  HomeUI& home = *home_;
  SocialState& s = home.social;
  // Kind "1" becomes type 1, kind "2" type 4, and anything else plain friends of type 0; the
  // empty-list text is chosen in the same way.
  const int type = kind == "1" ? 1 : kind == "2" ? 4 : 0;
  rows_->Show(FriendRows(home, list, type), kind == "1" ? "NoFRequest" : kind == "2" ? "NoRejected" : "NoFriends");
  // Counted from the reply and not from `rows()`, which would give 1 for an empty list.
  const std::string n = std::to_string(list.size());
  if (kind == "3") {
    Show(s.Send4AllEnergy, true);
    SetPlainText(s.FriendsCounter, home.Traductor("Amigos") + ": " + n + "/" + std::to_string(kMaxFriends));
  } else if (kind == "2" || kind == "1") {
    Show(s.Send4AllEnergy, false);
    SetPlainText(s.FriendsCounter, home.Traductor(kind == "2" ? "Rechazados" : "Solicitudes") + ": " + n);
  } else {
    // Another kind still fills the rows but leaves the counter and the energy button untouched.
    return;
  }
  // A friend who has not been sent energy today can still be sent some.
  SetInteractable(s.Send4AllEnergy, std::ranges::any_of(list, [](const ScriptData& entry) {
                    return entry.GetString(doc_keys::Energy).value_or("") == "0";
                  }));
}

// Refreshes the member cache and then asks for the rows again with the same count, which brings
// control back to `Fetch` if the member list is still the kind on show.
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
  if (home_ == nullptr) return;
  HomeUI& home = *home_;
  // A friend request is answered by its request id, a club applicant by his player id.
  if (row.type == 1) {
    home.AcceptFriend(row.requestid);
    return;
  }
  if (row.type != 5) return;
  CompetitionsState& club = home.competitions;
  // The price applies on the same terms as in `FillClubRow`: blocked, above level 20 and from
  // another club. A blocked applicant of level 20, or one whose previous club is this one, goes
  // straight to the acceptance below.
  if (TryParseLong(row.Online).value_or(0) > 0 && row.Level > kFeeAboveLevel &&
      row.Energy != ReadKey(home.prefs(), keys::ClubID)) {
    // Nothing is sent yet: the choice is left in the club state for the confirmation panel.
    // `Temptype` is "1" for a paid acceptance and "0" for an expulsion, as both use this panel.
    club.TempFID = row.FID;
    club.Tempwho = row.who;
    club.Temptype = "1";
    home.OpenPanel("ConfirmExpelPanel");
    SetText(home, "ConfirmExpelText", ReplaceAll(home.Traductor("AceptarPago"), "[Player]", row.who));
    return;
  }
  // The row is captured by value, because the callback runs after the caller's record may be gone.
  home.AcceptApplicant(row.FID, [this, row] { RemoveRow(row); });
}

// One button with four meanings: refuse a friend request, take back an earlier refusal, turn down
// a club applicant, or expel a member. Any other type is ignored.
void OneFriendScroll::DeclineFriend(const OneFriendManager& row) {
  if (home_ == nullptr) return;
  HomeUI& home = *home_;
  if (row.type == 1) {
    home.DeclineFriend(row.requestid);
    return;
  }
  if (row.type == 4) {
    home.NoDeclineFriend(row.requestid);
    return;
  }
  if (row.type == 5) {
    const auto& names = events::kAcceptDeclineClubAttributes;
    // The attributes are used by position, so their order in the table matters: the answer, the
    // player, the club. The answer "2" is the one for a refusal.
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
  // Expelling only prepares the confirmation; the member stays in the list until that has been
  // dealt with.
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
  // Status "1" is demoted; everything else, an empty status included, is promoted.
  const bool demote = row.Energy == "1";
  const auto& names = events::kClubStatusAttributes;
  home.SendEvent(BackendEvent(demote ? events::DownStatus : events::UpStatus)
                     .SetString(names[0].name, row.FID)
                     .SetString(names[1].name, ReadKey(home.prefs(), keys::ClubID)),
                 [this, row](const BackendReply& reply) {
                   if (reply.hasErrors) return;
                   // `Show` below redraws from the records without passing through `Fetch`, so
                   // this flag acts on the next request for the member list, which then does not
                   // rely on the cached statuses.
                   home_->flags.ForceLoadPCD = true;
                   // Worked on as a copy, since `Show` takes a whole list and puts it in the place
                   // of `shown`.
                   std::vector<OneFriendManager> rows = rows_->shown;
                   for (OneFriendManager& shown : rows) {
                     if (shown.FID == row.FID && shown.type == 6) {
                       // Gives the row the status its event leads to: a demoted "1" becomes "2", a
                       // promoted empty status becomes "2", and a promoted "2" becomes "1". The
                       // buttons and rank icon follow from it when the row is filled again.
                       shown.Energy = shown.Energy == "1" || shown.Energy.empty() ? "2" : "1";
                     }
                   }
                   rows_->Show(std::move(rows), "NoFRequest");
                 });
}

// Sends nothing: it stores the chosen member's name and id and opens the confirmation, which needs
// both to be set first.
void OneFriendScroll::ChangeLider(const OneFriendManager& row) {
  if (row.type != 6 || home_ == nullptr) return;
  HomeUI& home = *home_;
  home.competitions.NameCL = row.who;
  home.competitions.IDCL = row.FID;
  home.handover.cusew = 3;
  home.OpenPanel("ConfirmUse");
  SetKeyedText(home, "ConfirmItemUseText", "ConfirmChangeL");
}

void OneFriendScroll::LoadProfile(const OneFriendManager& row) {
  if (home_ == nullptr || row.type == 2) return;
  if (row.type == 3) {
    LoadPrivates(row);
    return;
  }
  home_->social.OPFromFriend = true;
  std::string name = row.who;
  // The card is looked up by name, and the colons of a sender line are no part of it: "Runner7:"
  // becomes "Runner7".
  std::erase(name, ':');
  home_->LoadProfile(name);
}

void OneFriendScroll::LoadPrivates(const OneFriendManager& row) {
  if (home_ == nullptr) return;
  HomeUI& home = *home_;
  // The whisper mark stays lit while another conversation of the list is still unopened.
  const bool unread_elsewhere = std::ranges::any_of(
      rows(), [&row](const OneFriendManager& other) { return other.FID != row.FID && other.Energy == "0"; });
  if (Image* whisper = home.progression.header.WhisperB) whisper->color = unread_elsewhere ? kUnreadGreen : kWhite;
  // A private channel is named by the other player's id, so it must be set before `LoadChatData`
  // is called at the end.
  home.social.Private = row.FID;
  if (GameObject* object = home.FindObject("ChatMessage", true)) {
    if (InputField* input = object->GetComponent<InputField>()) {
      input->placeholder = ReplaceAll(home.Traductor("SendTo"), "[User]", row.who);
    }
  }
  // The conversation list makes way for the log: the chat window, its log and the send bar are
  // opened before the messages are loaded.
  home.ClosePanel("PrivatePanel");
  for (const char* panel : {"ChatPanel", "LogPanel", "SendPanel"}) home.OpenPanel(panel);
  home.LoadChatData(true);
}

// Type 1 is the curve of swimming, cycling and running; any other number takes the curve of the
// remaining attributes.
int OneFriendScroll::CalculateLevel(double TotalExp, int type) {
  return WalkLevelCurve(TotalExp, type == 1 ? kSwimCycleRunCurve : kOtherAttributeCurve).level;
}

// Builds the row that the list copies, inactive so that the template itself is not seen. The child
// names must match those in the social half of `CollectViews`, as a part under another name is not
// found and stays null.
GameObject& AddSocialRowTemplate(GameObject& list, const HomeUI& home) {
  GameObject& row = list.AddChild("FriendRow");
  row.SetActive(false);
  row.AddComponent<Image>();
  for (const char* text : {"Who", "Data", "Online"}) AddText(row, text);
  row.AddChild("Button").AddComponent<Button>();
  GameObject& avatar = row.AddChild("AvatarButton");
  avatar.AddComponent<Button>();
  // The layers are added in table order, each under the name by which the row view looks for it.
  for (const AvatarLayer& layer : kRowAvatarLayers) AddImage(avatar, layer.child);
  AddLabelledButton(row, "AcceptButton", home, "Aceptar");
  AddLabelledButton(row, "DeclineButton", home, "Cancelar");
  GameObject& energy = row.AddChild("SendEnergyButton");
  energy.AddComponent<Image>(kEnergyIcon);
  energy.AddComponent<Button>();
  Button& yesterday = AddLabelledButton(row, "SendEnergyTextB", home, "Energia");
  // The labelled button gets an image on the same object, since `FillSocialRow` shows yesterday's
  // state through that image's colour.
  yesterday.gameObject().AddComponent<Image>();
  AddLabelledButton(row, "CLider", home, "Lider");
  // Named from 1, as the row view looks them up; the social rows hide all seven when they are
  // filled.
  for (int k = 1; k <= 7; ++k) {
    GameObject& attr = row.AddChild("Attr" + std::to_string(k));
    attr.AddComponent<Button>();
    AddText(attr, "Text");
  }
  return row;
}

}  // namespace tri
