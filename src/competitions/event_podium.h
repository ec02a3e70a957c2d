#pragma once

#include <string>
#include <string_view>

#include "platform/backend/script_data.h"

namespace tri {

class HomeUI;

// The two podiums: an event's (times, with its title and poster) and the season points' (whole
// numbers, no title or poster).
enum class PodiumKind { Event, SeasonPoints };

// What the podium shows of the player beside the first three.
struct PodiumHead {
  std::string pos, gold, exp, title, poster;
};

// The leaderboard code of a regular event of a season: "EventT.Event.<id>.Temp.<season>".
std::string EventBoardCode(int idEvent, std::string_view season);

// Fills the podium panel from the reply's "RE" and shows it. Places 2 and 3 are shown only when
// their time came; a missing time of the player or the winner shows "-".
void ShowPodium(HomeUI& home, PodiumKind kind, const ScriptData& re, const PodiumHead& head);

// Asks for the podium of `code` and shows it; a refused request shows the no-connection message
// when `tell_refusal`, otherwise nothing.
void RequestPodium(HomeUI& home, PodiumKind kind, const std::string& code, PodiumHead head, bool tell_refusal);

}  // namespace tri
