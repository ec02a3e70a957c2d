/*
 * Asks the backend for a podium and fills the matching panel from the reply. RequestPodium sends
 * the board's code and passes the answer to ShowPodium, which draws event and points podiums with
 * the same steps, picking panel, widget prefix and number format by the kind. The caller's own
 * place and prizes travel with the request as the head, because the drawing takes them from there
 * and not from the reply.
 */
#include "competitions/event_podium.h"

#include "core/home_ui.h"
#include "core/numbers.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "rankings/ranking_kinds.h"

namespace tri {

namespace {

// A widget of the podium panel by name, under the panel itself so the two podiums never mix.
template <typename Widget>
Widget* PodiumWidget(GameObject* panel, const std::string& name) {
  GameObject* object = panel != nullptr ? panel->FindChild(name) : nullptr;
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

}  // namespace

// Built from the same "Event" and "Temp" attributes that SaveRankEvent sends, so a change to
// either name there has to be made here too.
std::string EventBoardCode(int idEvent, std::string_view season) {
  return PartitionedShortCode(events::EventT.key, {{"Event", ToText(idEvent)}, {"Temp", season}});
}

void ShowPodium(HomeUI& home, PodiumKind kind, const ScriptData& re, const PodiumHead& head) {
  const bool event = kind == PodiumKind::Event;
  GameObject* panel = event ? home.progression.REPanel : home.progression.RTPanel;
  const std::string p = event ? "RE" : "RT";
  auto text = [&](const std::string& name, std::string value) {
    SetText(PodiumWidget<Text>(panel, p + name), std::move(value));
  };
  // A result as the podium shows it: a race time for an event, a whole number for the points.
  auto result = [&](std::string_view key) -> std::string {
    const std::optional<double> value = re.GetNumber(key);
    if (!value) return "-";
    // Event times are stored in hundredths, so 8345 is shown as 83.45 seconds.
    return event ? home.SecondToTime(*value / 100.0) : home.FormatN(*value, 0);
  };
  text("PrizePos", head.pos + "º");
  text("PrizeGold", head.gold);
  text("PrizeExp", head.exp);
  if (event) {
    text("Title", head.title);
    SetSprite(PodiumWidget<Image>(panel, "REImg"), head.poster);
  }
  text("PrizeTime", result(doc_keys::TimeMe));
  for (int place = 1; place <= 3; ++place) {
    const std::string n = ToText(place);
    // First place is always drawn, with a dash when it has no time; second and third are blanked
    // when the reply has no time for them.
    const bool present = place == 1 || re.Has("Time" + n);
    text("PrizeTime" + n, place == 1 ? result("Time1") : present ? result("Time" + n) : std::string());
    text("PrizeName" + n, re.GetString("Name" + n).value_or(""));
    // Each pair holds a widget name and its reply key, both completed by the place: for place 2,
    // "AvatarImg2" shows "Avatar2". The null key marks the flag, which has its own folder.
    const std::pair<const char*, const char*> layers[] = {{"PrizeFlag", nullptr},        {"AvatarImg", "Avatar"},
                                                          {"CAvatarImg", "CAvatar"},     {"PAvatarImg", "PAvatar"},
                                                          {"AccAvatarImg", "AccAvatar"}, {"FacAvatarImg", "FacAvatar"}};
    for (const auto& [widget, key] : layers) {
      Image* image = PodiumWidget<Image>(panel, p + widget + n);
      Show(image, present);
      if (!present) continue;
      const std::string value = re.GetString(std::string(key != nullptr ? key : "Flag") + n).value_or("");
      // A player without a flag (or a layer) shows none rather than a picture that is no file.
      SetSprite(image, value.empty() ? std::string() : (key != nullptr ? "Kesu/Avatars/" : "Kesu/Flags/") + value);
    }
  }
  // Shown last, once no text or picture of an earlier podium is left.
  Show(panel, true);
  home.ClickFXEvent();
}

void RequestPodium(HomeUI& home, PodiumKind kind, const std::string& code, PodiumHead head, bool tell_refusal) {
  BackendEvent request(events::EventReward);
  request.SetString(events::kEventRewardAttributes[0].name, code);
  // The reply comes after this function has returned, so the head is moved into the handler;
  // `home` is held by reference and has to outlive the request.
  home.SendEvent(request, [&home, kind, head = std::move(head), tell_refusal](const BackendReply& reply) {
    if (reply.hasErrors) {
      if (tell_refusal) home.nointernet();
      return;
    }
    // A reply without the result object still opens the podium, with dashes for the missing times.
    ShowPodium(home, kind, reply.scriptData.GetObject(doc_keys::RE).value_or(ScriptData{}), head);
  });
}

}  // namespace tri
