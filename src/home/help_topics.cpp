#include "home/help_topics.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/home_ui.h"
#include "core/numbers.h"

namespace tri {
namespace {

// A help topic: its title, where "{Key}" stands for the text of Key (the word "Info" too, as not
// every language writes it so), and the key of a message that replaces the topic's own "Info" +
// number text, if it has one.
struct HelpTopic {
  int number;
  std::string_view title;
  std::string_view message = {};
};

constexpr HelpTopic kHelpTopics[] = {
    {1, "{Info} {Niveles}"},
    {2, "{Info} {Fans} {And} {Puntos2}"},
    {3, "{Info} {WTT}"},
    {4, "{Info} {Supporter}"},
    {5, "{Info} {Item3}"},
    {6, "{Info} {Item4}"},
    {7, "{Info} {Item5}"},
    {8, "{Info} {Lesion1}"},
    {9, "{Info} {Lesion2}"},
    {10, "{Info} {Lesion3}"},
    {11, "{Info} {Bonos}"},
    {12, "{Info} {Liga}"},
    {13, "{Info} {Cansancio}"},
    {14, "{Info} {Suplementos}"},
    {15, "{Info} {Suplementos}"},
    {16, "{Info} {Oficina}"},
    {17, "{Info} {Lesion4}"},
    {18, "{Info} {Pruebas}"},
    {19, "{Info} {Maestria}", "Maestria1"},
    {20, "{Info} {Maestria}", "Maestria2"},
    {21, "{Info} {Lider}"},
    {22, "{Info} {Sublider}"},
    {23, "{Info} {Autorizado}"},
    {27, "{Info} {Events}"},
    {28, "{Info} {Equipment}"},
    {29, "{Info} {Equipment}"},
    {30, "{Info} {Equipment}"},
    {31, "{Info} {Equipment}"},
    {32, "{Info} {Equipment}"},
    {33, "{Novedades}"},
    {34, "{Agradecimiento}"},
    {35, "{Info} "},
    {36, "{Info} {Equipment}"},
    {37, "{Info} {Equipment}"},
    {38, "{Info} {Equipment}"},
    {39, "{Info} {ComprarBonus}"},
    {41, "{Info} {ProSerie}", "InfoPS"},
};

constexpr int kPerkTopic = 11;
constexpr int kCoinPackSupplements = 14;
constexpr int kOtherPackSupplements = 15;

const HelpTopic* FindTopic(int number) {
  const auto* found = std::find_if(std::begin(kHelpTopics), std::end(kHelpTopics),
                                   [number](const HelpTopic& topic) { return topic.number == number; });
  return found == std::end(kHelpTopics) ? nullptr : found;
}

// The title with each "{Key}" replaced by the text of Key.
std::string ExpandTitle(const HomeUI& home, std::string_view title) {
  std::string expanded;
  std::size_t pos = 0;
  while (pos < title.size()) {
    const std::size_t open = title.find('{', pos);
    if (open == std::string_view::npos) break;
    const std::size_t close = title.find('}', open);
    expanded += title.substr(pos, open - pos);
    expanded += home.Traductor(title.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
  if (pos < title.size()) expanded += title.substr(pos);
  return expanded;
}

// The perks on: each switch that is on names its text, the last one on winning; two
// combinations have a text of their own.
std::string PerkMessage(const HomeUI& home) {
  const ServerConfig& c = home.config;
  const bool perks[] = {c.Bonus, c.Bonus1, c.Bonus2, c.Bonus3, c.Bonus4, c.Bonus5, c.Bonus6, c.Bonus7};
  std::string key = "Info" + ToText(kPerkTopic);
  for (std::size_t i = 0; i < std::size(perks); ++i) {
    if (perks[i]) key = "InfoB" + ToText(static_cast<std::int64_t>(i + 1));
  }
  if (c.Bonus3 && c.Bonus6) key = "InfoB_36";
  if (c.Bonus && c.Bonus3 && c.Bonus4 && c.Bonus5) key = "InfoB_0345";
  return home.Traductor(key);
}

// One line per supplement percentage of the pack, item by item; nothing for no list.
std::string SupplementList(const HomeUI& home, const std::optional<std::vector<int>>& percentages) {
  std::string message;
  if (!percentages) return message;
  for (std::size_t i = 0; i < percentages->size(); ++i) {
    message += "   - " + home.Traductor("Item" + ToText(static_cast<std::int64_t>(i + 1))) + ": " +
               ToText((*percentages)[i]) + " %\n\n";
  }
  return message;
}

std::string TopicMessage(const HomeUI& home, const HelpTopic& topic) {
  switch (topic.number) {
    case kPerkTopic:
      return PerkMessage(home);
    case kCoinPackSupplements:
      return SupplementList(home, home.config.LInfo1);
    case kOtherPackSupplements:
      return SupplementList(home, home.config.LInfo2);
    default:
      return home.Traductor(topic.message.empty() ? "Info" + ToText(topic.number) : std::string(topic.message));
  }
}

}  // namespace

std::function<void()> OpenHelpAction(HomeUI& home, int topic) {
  return [&home, topic, alive = home.gameObject().aliveToken()] {
    if (!alive.expired()) home.openhelp(topic);
  };
}

void HomeScreenUI::openhelp(int menu) {
  ClickFX();
  const HelpTopic* topic = FindTopic(menu);
  if (topic == nullptr) return;
  if (progression.HelpTitle != nullptr) progression.HelpTitle->text = ExpandTitle(home(), topic->title);
  if (progression.HelpMsg != nullptr) progression.HelpMsg->text = TopicMessage(home(), *topic);
  if (progression.HelpPanel != nullptr) progression.HelpPanel->SetActive(true);
}

void HomeScreenUI::closehelp() {
  ClickFX();
  ClosePanel("NoNewsButton");
  if (progression.HelpPanel != nullptr) progression.HelpPanel->SetActive(false);
}

}  // namespace tri
