/*
 * Feeds the help views about equipment effects: which trainings or trials an effect works in, and
 * what the worn pieces add up to. CheckEUseList picks the entries for an effect's list, using the
 * effect table and, for some race effects, the trial's own terms through CheckTrialUseType.
 * WornEffectsText sums the worn effects by code for the help panel that TotalEquip opens.
 * OpenEquipHelp sets the list state in the rankings and then requests the rebuild.
 */
#include <array>
#include <string>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "platform/text/numbers.h"
#include "shop/equipment_effects.h"

namespace tri {

bool ShopUI::CheckTrialUseType(int idTrial, int Type) {
  const std::shared_ptr<TrialManager> t = home().getTrial(idTrial);
  const std::array<std::int32_t, 5> leg1{t->datafor1, t->datafor2, t->datafor3, t->datafor4, t->datafor5};
  for (std::int32_t term : leg1) {
    if (term == Type) return true;
  }
  // The `p2` and `p3` terms count only when `part` is set; otherwise the first five terms decide
  // alone.
  if (!t->part) return false;
  const std::array<std::int32_t, 10> legs23{t->p2datafor1, t->p2datafor2, t->p2datafor3, t->p2datafor4, t->p2datafor5,
                                            t->p3datafor1, t->p3datafor2, t->p3datafor3, t->p3datafor4, t->p3datafor5};
  for (std::int32_t term : legs23) {
    if (term == Type) return true;
  }
  return false;
}

bool ShopUI::CheckEUseList(int type, int idTT, int TTtype, std::optional<int> EType) {
  if (!EType) return false;
  const EffectType* effect = FindEffectType(*EType);
  if (effect == nullptr) return false;
  // A race effect bound to an attribute but to no trial type lists the trials that weigh that
  // attribute in one of their terms; every other effect lists where its type and id conditions
  // hold, whatever attribute the term has.
  if (effect->context == EffectContext::Race && effect->type == 0 && effect->buff != 0) {
    // The table rows that get here are codes 5, 9 and 15, none of them with a list of ids, so
    // trial 57 is the only id to exclude. A new row with `Listed` ids would need its own test
    // here.
    return type == static_cast<int>(EffectContext::Race) && (effect->ids != EffectIds::AllBut57 || idTT != 57) &&
           CheckTrialUseType(idTT, effect->buff);
  }
  // Passing the effect's own attribute makes the attribute condition hold every time, which leaves
  // context, type and id to decide.
  return EffectApplies(type, idTT, TTtype, EType, effect->buff);
}

bool ShopUI::CheckEUse() {
  // The comparison is strict: with a limit of 20, a total of 19 passes and 20 brings up the
  // message.
  if (getinvEtotal() < home().caches.SEAlm) return true;
  ShowMessage(home(), home().Traductor("LimitEOut"));
  return false;
}

std::string ShopUI::WornEffectsText() {
  const HomeUI& home = this->home();
  std::array<double, kEffectTypes> sums{};
  for (const ScriptData& worn : home.caches.LEquipData) {
    const std::shared_ptr<EquipManager> item = SeekEquip(worn.GetInt("IDEquip"));
    // A strength of 1 turns the result into the level's plain multiplier: 1 at level 1, 3 at level
    // 5.
    const float factor = EffectStrength(1.0f, worn.GetInt("Level").value_or(0));
    const std::array<std::pair<std::int32_t, float>, 3> effects{{{item->typereward1, item->pointreward1},
                                                                 {item->typereward2, item->pointreward2},
                                                                 {item->typereward3, item->pointreward3}}};
    for (const auto& [code, strength] : effects) {
      // Codes beyond the table have no name to show.
      if (code < 1 || code > kEffectTypes) continue;
      // Equal codes from different pieces share one sum, so the text has one line per effect.
      sums[static_cast<std::size_t>(code - 1)] += static_cast<double>(factor * strength);
    }
  }
  std::string message;
  for (int code = 1; code <= kEffectTypes; ++code) {
    const double sum = sums[static_cast<std::size_t>(code - 1)];
    // Leaves out the effects that no worn piece has, as well as negative sums.
    if (!(sum > 0)) continue;
    message += "- " + home.FormatN(sum, 2) + " " + home.Traductor("EffectType" + ToText(code)) + "\n";
  }
  // With no line to show, a translated text takes the place of an empty panel.
  return message.empty() ? home.Traductor("Equip0") : message;
}

void ShopUI::TotalEquip() {
  HomeUI& home = this->home();
  ProgressionState& p = home.progression;
  if (p.HelpTitle != nullptr) p.HelpTitle->text = home.Traductor("Mejoras");
  if (p.HelpMsg != nullptr) p.HelpMsg->text = WornEffectsText();
  // Activated last, once the title and the message hold their new texts.
  if (p.HelpPanel != nullptr) p.HelpPanel->SetActive(true);
}

void ShopUI::CreateListEquipType() {
  HomeUI& home = this->home();
  OpenEquipHelp(kEffectTypesList);
  if (GameObject* title = home.FindObject("EquipHelpTituloText", true)) {
    if (Text* text = title->GetComponent<Text>()) text->text = home.Traductor("Efectos");
  }
}

void ShopUI::OpenEquipHelp(int list_type) {
  HomeUI& home = this->home();
  if (GameObject* panel = home.FindObject("EquipHelpPanel", true)) {
    panel->SetActive(true);
    panel->localPosition = {0, 0};
  }
  RankingsState& r = home.rankings;
  // The list state is set before the rebuild is requested, so that the rebuild does not start from
  // the values of the list shown before.
  r.PrevType = -1;
  r.Ranklevel = 1;
  r.ListType = list_type;
  if (r.equipHelpList) r.equipHelpList->OnItemCountChangeRequested(0);
}

}  // namespace tri
