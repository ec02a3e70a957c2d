/*
 * Builds the rankings panel once its parent exists: tabs, age filter, back button, titles,
 * messages and the two ranking lists. Pointers to the widgets and lists are stored in the home's
 * rankings state, where the request code finds them. The lists belong to a component on the panel,
 * so the stored pointers are only valid while that component lives. Each list needs its own row,
 * view and row template before it is started.
 */
#include <memory>
#include <string>
#include <utility>

#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "rankings/ranking_lists.h"

namespace tri {
namespace {

// Owns the two ranking lists; they live as long as the rankings panel.
class RankingScreens final : public Component {
 public:
  // A clone starts without lists. They have a single owner and are tied to the views they were
  // built with, so they are not shared with a copy.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RankingScreens>(); }
  std::unique_ptr<RankScroll> timeList;
  std::unique_ptr<RankScroll> eventList;
};

// A ranking list with its row template, under `parent`.
RecycledListView& AddRankList(GameObject& parent, const std::string& name, const std::string& row_name) {
  GameObject& list = parent.AddChild(name);
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GameObject& row = list.AddChild(row_name);
  // The template sits beside Content, not in it, and is kept inactive so that it does not show up
  // as a row.
  row.SetActive(false);
  row.AddComponent<Image>();
  for (const char* text : {"RankText", "RankChangeText", "RankNameText", "RankTimeText"}) {
    row.AddChild(text).AddComponent<Text>();
  }
  for (const char* image : {"RankNumPanel", "RankFlagImage", "RankRecordImage"}) {
    row.AddChild(image).AddComponent<Image>();
  }
  row.AddChild("Button").AddComponent<Button>();
  return list.AddComponent<RecycledListView>();
}

// Returns plain pointers to widgets that belong to the scene. The record icon starts hidden.
OwnRankRow AddOwnRow(GameObject& parent, const std::string& name) {
  OwnRankRow own;
  GameObject& panel = parent.AddChild(name);
  own.panel = &panel;
  own.RankText = &AddText(panel, "RankText");
  own.RankNameText = &AddText(panel, "RankNameText");
  own.RankTimeText = &AddText(panel, "RankTimeText");
  own.RankFlagImage = &AddImage(panel, "RankFlagImage");
  own.RankRecordImage = &AddImage(panel, "RankRecordImage");
  own.RankRecordImage->gameObject().SetActive(false);
  return own;
}

}  // namespace

void BuildRankingScreens(HomeUI& home) {
  GameObject* panel = home.progression.RankPanel;
  // Without the panel nothing is built, the ranking menu included, and the list pointers in the
  // state are not set.
  if (panel == nullptr) return;
  RankingsState& s = home.rankings;
  RankingWidgets& w = s.widgets;
  RankingScreens& screens = panel->AddComponent<RankingScreens>();

  // The tab bar: four tabs, and the search tab's marker beside its button.
  GameObject& bar = panel->AddChild("RankTabs");
  const char* tab_keys[] = {"RankTabPoints", "RankTabTimes", "RankTabCounts", "RankTabSeasons"};
  // Tabs count from 1 and arrays from 0: tab 3 is labelled "RankTabCounts", calls ChangeRankTab(3)
  // and has its image in RankTabs[2]. The number is captured by value, so each button keeps its
  // own.
  for (int tab = 1; tab <= 4; ++tab) {
    Button& button = AddLabelledButton(bar, "RankTab" + ToText(tab), home, tab_keys[tab - 1],
                                       home.ButtonAction([tab](HomeUI& h) { h.ChangeRankTab(tab); }));
    w.RankTabs[tab - 1] = &button.gameObject().AddComponent<Image>("Kesu/Tabs/Fondo-TabInactiva");
    button.gameObject().AddComponent<RectOffsets>();
  }
  GameObject& fifth = bar.AddChild("RankTabPanel5");
  // The fifth slot holds an image without a button, so code that goes through RankTabs finds five
  // images.
  w.RankTabs[4] = &fifth.AddComponent<Image>("Kesu/Tabs/Fondo-TabInactiva");
  fifth.AddComponent<RectOffsets>();

  // The age filter of the first tab.
  if (GameObject* subs = home.FindObject("SubsPanel", true)) {
    // The position gives the number passed to ChangeRankTabF, so "Sub20" is filter 5 although it
    // comes after "Sub35". Sorting the keys by age would change what the buttons select.
    const char* filter_keys[] = {"RankAllAges", "Sub18", "Sub23", "Sub35", "Sub20"};
    for (int filter = 1; filter <= 5; ++filter) {
      AddLabelledButton(*subs, "SubsButton" + ToText(filter), home, filter_keys[filter - 1],
                        home.ButtonAction([filter](HomeUI& h) { h.ChangeRankTabF(filter); }));
    }
  }

  Button& back = AddLabelledButton(*panel, "RankBackButton", home, "BtnBack", home.ButtonAction(&HomeUI::BackRank));
  back.gameObject().SetActive(false);
  w.BackButton = &back.gameObject();
  w.TitleRankText = &AddText(*panel, "TitleRankText");
  w.SubTitleRankText = &AddText(*panel, "SubTitleRankText");
  w.TrialListPanel = &AddHidden(*panel, "TrialListPanel");
  w.NamePanel = &AddHidden(*panel, "NamePanel");
  w.NamePanel->AddComponent<Image>();
  w.NoTimePanel = &AddHidden(*panel, "NoTimePanel");
  AddKeyedText(*w.NoTimePanel, "NoTimeText", home, "NoRankRows");

  GameObject& times = AddHidden(*panel, "TimeListPanel");
  w.TimeListPanel = &times;
  OwnRankRow own_tab = AddOwnRow(times, "OneMeTimePanel");
  RecycledListView& tab_view = AddRankList(times, "TimeListScroll", "RankRow");
  screens.timeList = std::make_unique<RankScroll>(home, tab_view, own_tab, false);
  // Set before Start, so the list has its row template from the beginning. The name must match the
  // one given to AddRankList.
  screens.timeList->Parameters.ItemPrefab = tab_view.gameObject().FindChild("RankRow");
  screens.timeList->Start();
  s.timeList = screens.timeList.get();

  // The popup's list, in place of its own rows.
  ProfileWidgets& popup = home.progression.profile;
  // The popup is optional; without it eventList is not created and only the tab list exists.
  if (popup.EventTimePanel != nullptr) {
    OwnRankRow own_popup = AddOwnRow(*popup.EventTimePanel, "OneMeETimePanel");
    RecycledListView& popup_view = AddRankList(*popup.EventTimePanel, "EventTimeScroll", "ERankRow");
    screens.eventList = std::make_unique<RankScroll>(home, popup_view, own_popup, true);
    screens.eventList->Parameters.ItemPrefab = popup_view.gameObject().FindChild("ERankRow");
    screens.eventList->Start();
    s.eventList = screens.eventList.get();
  }
  // Adds the message only to an empty panel, so content already there is neither doubled nor
  // covered.
  if (popup.EventNoTimePanel != nullptr && popup.EventNoTimePanel->children().empty()) {
    AddKeyedText(*popup.EventNoTimePanel, "EventNoTimeText", home, "NoRankRows");
  }
  // Comes last, when the widgets and lists above are already in the state.
  BuildRankingMenu(home);
}

}  // namespace tri
