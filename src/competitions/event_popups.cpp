/*
 * Fills the information popup of an event and answers the buttons of an event row. The row methods
 * take texts and the poster from the row's own widgets, add numbers from the model and pass both
 * on: to OpenEventInfo, to the rankings state followed by a list refresh, or to RequestPodium.
 * OpenEventInfo leaves the inputs of the reward estimate in shared state before it starts the
 * estimate. SaveUnlockEvent sends an unlock and calls LoadEventUnlock from the reply.
 */
#include <cmath>
#include <string>

#include "competitions/event_info.h"
#include "competitions/event_list.h"
#include "competitions/event_podium.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"

namespace tri {

namespace {

// A missing panel, child or component gives null, so callers test the pointer before they
// dereference it.
template <typename Widget>
Widget* InfoWidget(HomeUI& home, const std::string& name) {
  GameObject* panel = home.progression.InfoEPanel;
  GameObject* object = panel != nullptr ? panel->FindChild(name) : nullptr;
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

std::string TextOf(const Text* text) { return text != nullptr ? text->text : std::string(); }

}  // namespace

// Both branches set the same properties of medals and cups, because one panel serves regular and
// club events and would otherwise keep the look of the event opened before.
void OpenEventInfo(HomeUI& home, const EventInfoContent& info) {
  SetText(InfoWidget<Text>(home, "InfoETitle"), info.title);
  SetSprite(InfoWidget<Image>(home, "InfoEImage"), info.poster);
  Show(InfoWidget<Image>(home, "InfoELockImage"), info.locked);
  for (int k = 1; k <= 5; ++k) {
    const std::string n = ToText(k);
    Button* medal = InfoWidget<Button>(home, "InfoEMedal" + n);
    Button* cup = InfoWidget<Button>(home, "InfoECopa" + n);
    Image* medal_image = InfoWidget<Image>(home, "InfoEMedal" + n);
    if (info.table == 1) {
      // A regular event: medals by the trial's prestige, cups by the event's level.
      SetSprite(medal_image, "Kesu/icono medalla");
      Show(medal, true);
      if (medal != nullptr) medal->interactable = info.prestige >= static_cast<float>(k);
      if (cup != nullptr) cup->interactable = info.reputation >= static_cast<float>(k);
    } else {
      // A club event: its prestige in half cups, every medal lit and every cup dim.
      const float whole = static_cast<float>(k);
      // The first cup needs a whole prestige point; each later one shows from its half.
      Show(medal, info.prestige >= (k == 1 ? whole : whole - 0.5f));
      // Prestige 2.5 gives CopaQ for 1 and 2, CopaM for 3, and hides 4 and 5. Prestige 0.5 shows
      // none.
      SetSprite(medal_image, info.prestige >= whole ? "Kesu/CopaQ" : "Kesu/CopaM");
      if (medal != nullptr) medal->interactable = true;
      if (cup != nullptr) cup->interactable = false;
    }
  }
  CompetitionsState& state = home.competitions;
  // ECCal takes no arguments, so table, prestige and reputation are stored before it is called
  // below.
  state.ECPos = 0;
  home.handover.ECType = info.table;
  state.ECprestige = info.estimatePrestige;
  state.ECreputation = info.reputation;
  Show(home.progression.InfoEPanel, true);
  if (home.rankings.eventInfo != nullptr) {
    // A prizeTable of 0 means the event has none of its own and the list uses `table`.
    home.rankings.eventInfo->OnItemCountChangeRequested(0, info.estimatePrestige, info.reputation,
                                                        info.prizeTable != 0 ? info.prizeTable : info.table);
  }
  if (info.estimate) {
    home.ECCal();
  } else {
    // The panel may still be open from an event that had an estimate.
    home.ClosePanel("ECalPanel");
  }
}

void EventRowList::MoreInfo(MyItemViewsHolderEvent& row, const EventsManager& model) {
  // Without a trial the prestige is 0, which lights no medal.
  const float prestige = model.trial != nullptr ? model.trial->prestige : 0;
  EventInfoContent info;
  info.title = TextOf(row.Titulo);
  info.poster = row.EventosImage != nullptr ? row.EventosImage->sprite : std::string();
  // Read from the row's BlockPanel instead of worked out again, so popup and row agree.
  info.locked = row.BlockPanel != nullptr && row.BlockPanel->activeSelf();
  info.prestige = prestige;
  // The popup of the list estimates with the prestige as it is; the calendar's with its whole part.
  info.estimatePrestige = prestige;
  info.reputation = static_cast<float>(model.reputation);
  info.table = 1;
  OpenEventInfo(home_, info);
}

void EventRowList::ShowResult(MyItemViewsHolderEvent& row, const EventsManager& model) {
  HomeUI& home = home_;
  ProfileWidgets& popup = home.progression.profile;
  Show(popup.EventNoTimePanel, false);
  // The refresh at the end names no event, so the ids and RankType have to be stored before it.
  home.rankings.idEvent = model.idEvent;
  home.rankings.idTrial = model.idTrial;
  home.rankings.RankType = 7;
  SetText(popup.EventHelpText, TextOf(row.Titulo) + " \n " + home.Traductor("Resultados"));
  Show(popup.EventHelpPanel, true);
  if (home.rankings.eventList != nullptr) home.rankings.eventList->OnItemCountChangeRequested(0);
}

void EventRowList::Podium(MyItemViewsHolderEvent& row, const EventsManager& model) {
  HomeUI& home = home_;
  PodiumHead head;
  head.pos = TextOf(row.PosText);
  head.gold = TextOf(row.GoldText);
  head.exp = TextOf(row.ExpText);
  head.title = TextOf(row.Titulo);
  head.poster = row.EventosImage != nullptr ? row.EventosImage->sprite : std::string();
  RequestPodium(home, PodiumKind::Event, EventBoardCode(model.idEvent, home.config.TDTemp.value_or("")),
                std::move(head), true);
}

void CompetitionsUI::LoadEventUnlockW(const ScriptData& /*data*/) { home().flags.loadevents = true; }

void CompetitionsUI::SaveUnlockEvent(int idEvent, int tipo) {
  HomeUI& home = this->home();
  BackendEvent event(events::SaveTrialev);
  // Attribute names are taken by index, so the values must follow the order of
  // kSaveTrialevAttributes: event, season, tipo.
  event.SetString(events::kSaveTrialevAttributes[0].name, ToText(idEvent))
      .SetString(events::kSaveTrialevAttributes[1].name, home.config.TDTemp.value_or(""))
      .SetString(events::kSaveTrialevAttributes[2].name, ToText(tipo));
  home.SendEvent(event, ErrorReaction::NoConnectionMessage, [this](const ScriptData&) { LoadEventUnlock(); });
}

}  // namespace tri
