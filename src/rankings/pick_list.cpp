#include "rankings/pick_list.h"

#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "platform/engine/scene_helpers.h"
#include "shop/equipment_effects.h"

namespace tri {
namespace {

// The effect types whose help lists trainings; every other one lists trials.
bool ListsTrainings(int effect) { return (effect >= 1 && effect <= 4) || (effect >= 19 && effect <= 23); }

// The value of `idEvent` on the rows of one effect type's uses: which catalogue the row is from.
constexpr int kTrainingUseRow = 1;
constexpr int kTrialUseRow = 2;

ListTrialManager PickRow(int idTrial, int idEvent, std::string titulo, int trialtype, int type) {
  ListTrialManager row;
  row.idTrial = idTrial;
  row.idEvent = idEvent;
  row.titulo = std::move(titulo);
  row.trialtype = trialtype;
  row.Type = type;
  return row;
}

}  // namespace

std::string TrialIconSprite(int trialtype) {
  switch (trialtype) {
    case 1:
      return "Kesu/Iconos/Ic-Natacion";
    case 2:
      return "Kesu/Iconos/Ic-Bicicleta";
    case 3:
      return "Kesu/Iconos/Ic-Running";
    case 4:
      return "Kesu/Iconos/Ic-Combinado";
    default:
      return {};
  }
}

std::string TrainingPictureSprite(int traintype) {
  switch (traintype) {
    case 1:
      return "Kesu/Swim-cuadro2";
    case 2:
      return "Kesu/Cycling-cuadro2";
    case 3:
      return "Kesu/Running-cuadro2";
    case 4:
      return "Kesu/Gym-cuadro 1";
    default:
      return {};
  }
}

void MyItemViewsHolderList::CollectViews() {
  TrialNameText = Find<Text>("Button/TrialNameText");
  TrialImage = Find<Image>("Button/TrialImage");
  Next = Find<Button>("Button");
}

ListScroll::ListScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::Direct, ScrollAfterRefresh::FirstRow), home_(home) {}

std::vector<ListTrialManager> ListScroll::BuildRows(int type) {
  std::vector<ListTrialManager> rows;
  switch (type) {
    case kEffectTypesList:
      for (int n = 1; n <= kEffectTypes; ++n) {
        rows.push_back(PickRow(n, n + 1, home_.Traductor("EffectType" + ToText(n)), n, kEffectTypesList));
      }
      break;
    case kEffectUsesList: {
      const int effect = home_.rankings.idTrial;
      SetText(home_, "EquipHelpTituloText", home_.Traductor("EffectType" + ToText(effect)));
      if (ListsTrainings(effect)) {
        for (const std::shared_ptr<TrainManager>& train : home_.catalogues.TrainAData) {
          if (train == nullptr || !home_.CheckEUseList(1, train->idTrain, train->traintype, effect)) continue;
          rows.push_back(PickRow(train->idTrain, kTrainingUseRow, home_.Traductor("Train" + ToText(train->idTrain)),
                                 train->traintype, kEffectUsesList));
        }
      } else {
        for (const std::shared_ptr<TrialManager>& trial : home_.catalogues.TrialAData) {
          if (trial == nullptr || !home_.CheckEUseList(2, trial->idTrial, trial->trialtype, effect)) continue;
          rows.push_back(PickRow(trial->idTrial, kTrialUseRow, home_.Traductor("Trial" + ToText(trial->idTrial)),
                                 trial->trialtype, kEffectUsesList));
        }
      }
      break;
    }
    default:
      // The ranking kinds of this list are not built here; they list nothing.
      break;
  }
  return rows;
}

void ListScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  for (ListTrialManager& row : BuildRows(home_.rankings.ListType)) {
    results.push_back(std::make_shared<ListTrialManager>(std::move(row)));
  }
  totalitems = static_cast<int>(results.size());
  onDone();
}

void ListScroll::UpdateViewsHolder(MyItemViewsHolderList& row, ListTrialManager& model) {
  SetText(row.TrialNameText, model.titulo);
  const bool picks = model.idTrial != 0;
  Show(row.TrialImage, picks);
  Show(row.Next, picks);
  std::string sprite = model.trialtype == 5 ? "Kesu/Ranks/Icono-Tiempos" : TrialIconSprite(model.trialtype);
  if (model.Type == kEffectTypesList) sprite = "Kesu/Equip/Default";
  if (model.Type == kEffectUsesList && model.idEvent == kTrainingUseRow)
    sprite = TrainingPictureSprite(model.trialtype);
  SetSprite(row.TrialImage, std::move(sprite));
}

void ListScroll::ConnectRow(MyItemViewsHolderList& row) {
  if (row.Next == nullptr) return;
  row.Next->onClick.Add([this, &row, alive = view().gameObject().aliveToken()] {
    if (alive.expired()) return;
    if (const ListTrialManager* model = ModelAt(row.ItemIndex)) LoadRank(*model);
  });
}

void ListScroll::LoadRank(const ListTrialManager& row) {
  if (row.Type != kEffectTypesList) return;
  home_.rankings.idTrial = row.idTrial;
  home_.rankings.ListType = kEffectUsesList;
  OnItemCountChangeRequested(0);
}

void BuildEquipmentHelp(GameObject& root, HomeUI& home) {
  GameObject& panel = AddHidden(root, "EquipHelpPanel");
  AddText(panel, "EquipHelpTituloText");
  AddButton(
      panel, "EquipHelpCloseButton",
      [&home, alive = home.gameObject().aliveToken()] {
        if (!alive.expired()) home.ClosePanel("EquipHelpPanel");
      },
      "Kesu/Cerrar");
  GameObject& pick = panel.AddChild("EHPreRankListPanel");
  RecycledListView& view = AddListObject<RecycledListView>(pick, "ListScroll", "ListRow", {"Button/TrialNameText"},
                                                           {"Button/TrialImage"}, {"Button"});
  home.rankings.equipHelpList = std::make_unique<ListScroll>(home, view);
  home.rankings.equipHelpList->Parameters.ItemPrefab = view.gameObject().FindChild("ListRow");
  home.rankings.equipHelpList->Start();
}

}  // namespace tri
