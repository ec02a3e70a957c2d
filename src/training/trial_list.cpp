/*
 * Builds and draws the list of trials for one discipline tab, and handles unlocking a trial and
 * opening its information panel. A fetch copies the tab's catalogue records into row models, each
 * carrying its catalogue position in apos; drawing and the actions use that position to get back
 * to the record. Lasting state such as isStart, Unlock and the best times belongs on the record,
 * because the copies are thrown away at the next fetch. The price and duration rules come first as
 * free functions that need no screen.
 */
#include "training/trial_list.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/training.h"
#include "training/race_reward.h"
#include "training/training_gain.h"

namespace tri {

namespace {

struct TabRange {
  int first;
  int count;
};
// Each range starts where the previous one ends, and together they cover 59 positions. The
// catalogue's order therefore decides which tab a trial appears under; inserting a record in the
// middle shifts the later ones.
constexpr std::array<TabRange, 4> kTrialTabs{{{0, 14}, {14, 14}, {28, 14}, {42, 17}}};

constexpr std::array<std::string_view, 4> kTrialBackgrounds{"TrialNat", "TrialCic", "TrialRun", "TrialCom"};
constexpr std::array<std::string_view, 4> kTrialIcons{"icono natacion", "Icono ciclismo", "icono atletismo",
                                                      "icono combinadas"};
// Indexed by the attribute codes of the datafor fields, counted from 1: code 4 gives "Fuerza2".
constexpr std::array<std::string_view, 7> kAttrIcons{"Natacion2", "Ciclismo2",  "Running2",    "Fuerza2",
                                                     "Agilidad2", "Velocidad2", "Resistencia2"};
// The discipline pictures of the information panel and the sub-tab selector.
constexpr std::array<std::string_view, 4> kInfoImages{"Kesu/Cuadros/icono natacion", "Kesu/Cuadros/Icono ciclismo",
                                                      "Kesu/Cuadros/icono atletismo", "Kesu/Cuadros/icono combinadas"};
constexpr Color kUnmetRed = Rgb(255, 0, 0);

struct ExtraIcons {
  int id;
  std::array<std::string_view, 5> icons;  // Attr2..Attr6
};
// An empty name keeps whatever the legs put in that slot. Trial 55 replaces icons 2 and 3 with
// "Ciclismo2" and "Resistencia2", adds icons 4 and 5, and leaves icon 6 hidden.
constexpr ExtraIcons kExtraIcons[] = {
    {25, {"", "Velocidad2", "Fuerza2", "Agilidad2", ""}},
    {26, {"", "Resistencia2", "Velocidad2", "Agilidad2", ""}},
    {27, {"", "Resistencia2", "Agilidad2", "", ""}},
    {28, {"", "Velocidad2", "Agilidad2", "Fuerza2", ""}},
    {29, {"", "", "Velocidad2", "Fuerza2", ""}},
    {30, {"", "", "Resistencia2", "Velocidad2", ""}},
    {31, {"", "", "Resistencia2", "Agilidad2", ""}},
    {32, {"", "", "Resistencia2", "Agilidad2", ""}},
    {42, {"", "Resistencia2", "Agilidad2", "Velocidad2", ""}},
    {43, {"", "Resistencia2", "Agilidad2", "", ""}},
    {44, {"", "", "Fuerza2", "Velocidad2", ""}},
    {54, {"", "Velocidad2", "Agilidad2", "Fuerza2", ""}},
    {55, {"Ciclismo2", "Resistencia2", "Agilidad2", "Fuerza2", ""}},
    {56, {"", "Velocidad2", "Resistencia2", "Agilidad2", ""}},
    {57, {"Running2", "Velocidad2", "Agilidad2", "Resistencia2", ""}},
    {58, {"", "", "Velocidad2", "Agilidad2", "Fuerza2"}},
    {59, {"", "", "Resistencia2", "Agilidad2", "Velocidad2"}},
};

template <std::size_t N>
std::string_view EntryOf(const std::array<std::string_view, N>& table, int code) {
  // Codes count from 1, so 0, a negative code or one past the table gives an empty name, which
  // callers treat as no picture. The lower bound is tested before the cast, since a negative code
  // would turn into a huge index.
  return code >= 1 && static_cast<std::size_t>(code) <= N ? table[static_cast<std::size_t>(code - 1)]
                                                          : std::string_view();
}

// An empty name stays empty, so a missing table entry never becomes a path made of the folder
// alone.
std::string Under(std::string_view folder, std::string_view name) {
  return name.empty() ? std::string() : std::string(folder) + std::string(name);
}

void Colour(Text* text, bool met) {
  if (text != nullptr) text->color = met ? kWhite : kUnmetRed;
}

// The first "Time" of a list's entry for the trial, keyed by "Trial" or "Type"; none without one.
std::optional<std::string> ListedTime(const std::optional<DocumentList>& list, std::string_view key, int idTrial) {
  if (!list) return std::nullopt;
  const std::string id = ToText(idTrial);
  for (const ScriptData& entry : *list) {
    // Ids are compared as text. A matching entry without a time does not end the search; a later
    // one for the same trial may still supply it.
    if (entry.GetString(key) != id) continue;
    if (std::optional<std::string> time = entry.GetString(doc_keys::Time)) return time;
  }
  return std::nullopt;
}

}  // namespace

// --- The rules -------------------------------------------------------------------------------

std::vector<int> TrialTabRows(int trialType, std::size_t catalogueSize) {
  std::vector<int> rows;
  if (trialType < 1 || trialType > 4) return rows;
  // Tab 4 covers positions 42 to 58; with a catalogue of 50 records it returns 42 to 49.
  const TabRange range = kTrialTabs[static_cast<std::size_t>(trialType - 1)];
  for (int position = range.first; position < range.first + range.count; ++position) {
    // A shorter catalogue than the table leaves the missing rows out rather than reading past it.
    if (static_cast<std::size_t>(position) < catalogueSize) rows.push_back(position);
  }
  return rows;
}

float TrialDuration(float prestige, std::int32_t seconds, float masteryLevel) {
  // Prestige 2 with 3600 seconds gives a base of 2 * 3600 = 7200. At mastery level 10 the divisor
  // is 20 / 10 = 2, so the run takes 3600 seconds; from level 20 on the divisor is 1 and the full
  // 7200 remain.
  const float base = (prestige * 0.5f + 1.0f) * static_cast<float>(seconds);
  return base / (20.0f / std::min(masteryLevel, 20.0f));
}

std::int64_t TrialGemPrice(double remaining, float masteryLevel, bool bonus3) {
  // Undoes the mastery scaling of TrialDuration, so the same share of a run costs the same at
  // different levels. With 2700 seconds left at level 10, x is 5400, half of 10800, and the price
  // is 35 + 1 = 36 gems; with the perk x is 2700, 17.5 is floored to 17 and the price is 18.
  float x = (20.0f / std::min(masteryLevel, 20.0f)) * static_cast<float>(remaining);
  if (bonus3) x /= 2.0f;
  return static_cast<std::int64_t>(std::floor(x / 10800.0f * 70.0f)) + 1;
}

std::int64_t TrialUnlockPrice(float prestige) { return static_cast<std::int64_t>(prestige * 5000.0f); }

std::int32_t TrialSupplementUse(float prestige, std::int32_t seconds, std::int32_t forcefin) {
  // The base leaves mastery out, so a shorter run still uses supplements for the full base. For
  // prestige 2 and 3600 seconds it is 7200; a gem finish 3600 seconds early uses 2376 + 2376 =
  // 4752. The two weights add up to 0.99, so even a tiny forcefin lowers the use by about one
  // percent.
  const auto base = static_cast<std::int32_t>((prestige * 0.5f + 1.0f) * static_cast<float>(seconds));
  if (forcefin <= 0) return base;
  return static_cast<std::int32_t>(base * 0.33 + (base - forcefin) * 0.66);
}

std::optional<std::int64_t> TrialHundredths(const std::string& seconds_text) {
  const std::optional<double> seconds = TryParseDouble(seconds_text);
  // Written as !(x > 0) so that NaN is refused along with zero and negative times. The upper bound
  // lies just under the largest 64-bit integer and also stops infinity, because casting such a
  // value would be undefined. "12.345" becomes 1234.
  if (!seconds || !(*seconds > 0) || *seconds * 100 >= 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(*seconds * 100);
}

const std::array<std::string_view, 5>* TrialExtraIcons(int idTrial) {
  // The pointer leads into a constant table, so callers may keep it but must test it: trials
  // without an entry give nullptr.
  for (const ExtraIcons& entry : kExtraIcons) {
    if (entry.id == idTrial) return &entry.icons;
  }
  return nullptr;
}

// --- The row view ----------------------------------------------------------------------------

void MyItemViewsHolderTrial::CollectViews() {
  // The paths have to match the row's object names exactly, "DecripPanel" included. The numbered
  // objects count from 1 while the arrays count from 0, hence the k - 1.
  StartButton = Find<Button>("StartPanel/Button");
  AccButton = Find<Button>("StartPanel/AccButton");
  BlockButton = Find<Button>("Panel/Button");
  AdButton = Find<Button>("AccPanel/AdButton");
  GemButton = Find<Button>("AccPanel/GemButton");
  InfoButton = Find<Button>("InfoButton");
  TimeRemain = Find<Text>("TimeText");
  PTimeRemain = Find<Text>("PTimeText");
  Titulo = Find<Text>("TrialsTitlePanel/Text");
  Icono = Find<Image>("TrialsTitlePanel/IcImage");
  Background = root != nullptr ? root->GetComponent<Image>() : nullptr;
  DescripText = Find<Text>("DecripPanel/DescripText");
  ETAText = Find<Text>("DecripPanel/ETAText");
  ETA = Find<Text>("DecripPanel/ETA");
  MMTText = Find<Text>("TimeMMTPanel/Text");
  MMPText = Find<Text>("TimeMMPPanel/Text");
  lvGenText = Find<Text>("Panel/Panel/lvGenText");
  oroText = Find<Text>("Panel/Panel/oroText");
  for (int k = 1; k <= 7; ++k) {
    lvreqText[static_cast<std::size_t>(k - 1)] = Find<Text>("Panel/Panel/lvreq" + std::to_string(k) + "Text");
  }
  TextGem = Find<Text>("AccPanel/GemButton/TextGem");
  AccPanel = FindObject("AccPanel");
  DescripPanel = FindObject("DecripPanel");
  BlockPanel = FindObject("Panel");
  for (int k = 1; k <= 6; ++k) Attr[static_cast<std::size_t>(k - 1)] = Find<Image>("Attr" + std::to_string(k));
  Done = Find<Text>("DoneText");
  MasExp = Find<Slider>("MasSlider");
  MasText = Find<Text>("MasSlider/MasText");
}

TrialScroll::TrialScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

TrialManager* TrialScroll::RecordAt(int index) const {
  // The index is a position in TrialAData, not a row number. An entry inside the range can itself
  // be empty, so callers check for nullptr in both cases.
  auto& records = home_.catalogues.TrialAData;
  if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return nullptr;
  return records[static_cast<std::size_t>(index)].get();
}

float TrialScroll::Duration(const TrialManager& record) {
  // Uses the state holder's CalMasLvl, which works without a bar, rather than this screen's own
  // method of the same name.
  return TrialDuration(record.prestige, record.seconds, home_.CalMasLvl(record.idTrial));
}

void TrialScroll::Refresh() { OnItemCountChangeRequested(0); }
void TrialScroll::RefreshPanel() { Refresh(); }

void TrialScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  results.clear();
  const auto& records = home_.catalogues.TrialAData;
  for (int position : TrialTabRows(home_.training.TrialType, records.size())) {
    const auto& record = records[static_cast<std::size_t>(position)];
    if (record == nullptr) continue;
    // The row gets its own copy, and apos is what ties it to the catalogue: null records are
    // skipped and tabs start at different positions, so the row number cannot serve.
    auto copy = std::make_shared<TrialManager>(*record);
    copy->apos = position;
    results.push_back(std::move(copy));
  }
  totalitems = static_cast<int>(results.size());
  // Called after the rows and their count are set, and also for an empty tab, so that the refresh
  // completes.
  onDone();
}

void TrialScroll::ConnectRow(MyItemViewsHolderTrial& row) {
  auto bind = [this, &row](Button* button, void (TrialScroll::*action)(const TrialManager&)) {
    if (button == nullptr) return;
    // The model is looked up at the moment of the click, because a recycled row view may show
    // another trial by then. The action gets a temporary copy, as it may refresh the list and so
    // discard the models while it still reads its argument. The row is held by reference and must
    // outlive its button handlers.
    button->onClick.Add([this, &row, action] {
      if (const TrialManager* model = ModelAt(row.ItemIndex)) (this->*action)(TrialManager(*model));
    });
  };
  bind(row.StartButton, &TrialScroll::StartTrial);
  bind(row.AdButton, &TrialScroll::ShowRewardedAd);
  bind(row.GemButton, &TrialScroll::InstanFinish);
  bind(row.InfoButton, &TrialScroll::MoreInfo);
  bind(row.BlockButton, &TrialScroll::UnlockTrial);
  if (row.AccButton != nullptr) row.AccButton->onClick.Add([this, &row] { ShowHideAcc(row); });
}

void TrialScroll::UpdateViewsHolder(MyItemViewsHolderTrial& row, TrialManager& model) {
  HomeUI& home = home_;
  // The copy supplies the fixed figures, while the record supplies the running state and receives
  // the texts kept between draws.
  TrialManager* record = RecordAt(model.apos);
  if (record == nullptr) return;
  const int tab = home.training.TrialType;
  // 1. The tab's background and icon.
  SetSprite(row.Background, Under("Kesu/Cuadros/", EntryOf(kTrialBackgrounds, tab)));
  SetSprite(row.Icono, Under("Kesu/Cuadros/", EntryOf(kTrialIcons, tab)));
  // 2. What every row starts from.
  Show(row.BlockPanel, true);
  Show(row.DescripPanel, true);
  Show(row.StartButton, true);
  Show(row.AccButton, false);
  Show(row.AccPanel, false);
  for (Image* icon : row.Attr) Show(icon, false);
  // 3. The mastery bar and the completions.
  const float level = CalMasLvl(model.idTrial);
  SetText(row.MasText, home.Traductor("Nivel") + " " + ToText(static_cast<std::int64_t>(level)) + " - " +
                           ToText(masnow) + "/" + ToText(masmax));
  if (row.MasExp != nullptr) row.MasExp->SetValueWithoutNotify(masmax > 0 ? static_cast<float>(masnow) / masmax : 0);
  SetText(row.Done, home.FormatN(static_cast<double>(ReadKey(home.prefs(), keys::FTrial(model.idTrial))), 0));
  // 4. The duration of a run, while none runs.
  SetText(row.TimeRemain, "");
  Show(row.PTimeRemain, !record->isStart);
  if (!record->isStart) SetText(row.PTimeRemain, home.SecondToHMSSimple(Duration(*record)));
  // 5. Name and description.
  const std::string name = home.Traductor("Trial" + ToText(model.idTrial));
  SetText(row.Titulo, name);
  SetText(row.DescripText, home.Traductor("DTrial" + ToText(model.idTrial)));
  // 6. The attributes that count.
  auto icon = [&row](int slot, std::string_view sprite) {
    // Slots count from 1. An empty sprite name returns early and leaves the slot as it was, hidden
    // or showing an earlier icon.
    Image* image = row.Attr[static_cast<std::size_t>(slot - 1)];
    if (sprite.empty() || image == nullptr) return;
    image->sprite = Under("Kesu/Attr/", sprite);
    Show(image, true);
  };
  if (!model.part) {
    const std::int32_t codes[] = {model.datafor1, model.datafor2, model.datafor3, model.datafor4, model.datafor5};
    for (int k = 1; k <= 5; ++k) icon(k, EntryOf(kAttrIcons, codes[k - 1]));
  } else {
    // A trial in parts shows the first attribute of each of its three legs. The extra icons must
    // come afterwards, since they may replace the pictures in slots 2 and 3.
    icon(1, EntryOf(kAttrIcons, model.datafor1));
    icon(2, EntryOf(kAttrIcons, model.p2datafor1));
    icon(3, EntryOf(kAttrIcons, model.p3datafor1));
    if (const auto* extra = TrialExtraIcons(model.idTrial)) {
      for (int k = 2; k <= 6; ++k) icon(k, (*extra)[static_cast<std::size_t>(k - 2)]);
    }
  }
  // 7. The shown name and the finish message, kept on the record.
  record->titulo = name;
  record->mensaje = ReplaceAll(home.Traductor("TrialEnd"), "[Trial]", name);
  // 8. Requirements, unlocks and bests, once the player is loaded.
  if (home.flags.isStart) {
    CheckRequire(row, model);
    RefreshUnlock(row, model);
    RefreshTime(row, model);
  }
  // 9. The estimate, for supporters.
  const bool supporter = home.player.IsSup == std::optional<std::string>("1");
  Show(row.ETAText, supporter);
  Show(row.ETA, supporter);
  if (supporter) SetText(row.ETA, home.SecondToHMS(PreviewTime(model)));
  // 10. A running trial offers the accelerate panel instead of the start.
  if (record->isStart) {
    Show(row.AccButton, true);
    Show(row.StartButton, false);
  }
}

// The tri:: prefix is needed: inside the class the plain name would find this member instead of
// the free function.
double TrialScroll::PreviewTime(const TrialManager& row) { return tri::PreviewTime(home_, row); }

void TrialScroll::CalcStarTime(int index) {
  if (TrialManager* record = RecordAt(index)) tri::CalcStarTime(*record);
}

void TrialScroll::CheckRequire(MyItemViewsHolderTrial& row, const TrialManager& model) {
  HomeUI& home = home_;
  // Trials of prestige 1 need no unlock, so neither requirements nor price are filled in.
  if (model.prestige == 1.0f) {
    Show(row.BlockPanel, false);
    return;
  }
  const float price = model.prestige * 5000.0f;
  SetText(row.lvGenText, home.Traductor("Nivel") + " " + ToText(model.lvgen));
  SetText(row.oroText, FixedText(price));
  const std::int32_t needs[] = {model.lvattr1, model.lvattr2, model.lvattr3, model.lvattr4,
                                model.lvattr5, model.lvattr6, model.lvattr7};
  // Gathered over the level, the seven attributes and the coins without stopping at the first
  // failure, so that each unmet line turns red. The unlock button is pressable only when all of
  // them hold.
  bool all = true;
  const bool level = ParseLong(home.player.lvNivel) >= model.lvgen;
  Colour(row.lvGenText, level);
  all = all && level;
  for (int k = 1; k <= 7; ++k) {
    Text* text = row.lvreqText[static_cast<std::size_t>(k - 1)];
    const std::int32_t need = needs[k - 1];
    SetText(text, home.Traductor("Attr" + ToText(k)) + " " + ToText(need));
    // A need of 0 or less counts as met without reading the player's level.
    const bool met = need <= 0 || ParseLong(GetLevelAttr(home, k)) >= need;
    Colour(text, met);
    all = all && met;
  }
  const bool affordable = price <= static_cast<float>(ParseLong(home.player.lvCoins));
  Colour(row.oroText, affordable);
  all = all && affordable;
  if (row.BlockButton != nullptr) row.BlockButton->interactable = all;
}

void TrialScroll::RefreshUnlock(MyItemViewsHolderTrial& row, const TrialManager& model) {
  HomeUI& home = home_;
  TrialManager* record = RecordAt(model.apos);
  // Until the unlock document has arrived nothing is written to the record, so a later draw looks
  // again.
  if (record == nullptr || !home.caches.TrialUnlock) return;
  // An empty Unlock means the answer is not known yet. Once it is filled, the record answers and
  // the document is no longer searched.
  if (!record->Unlock.empty()) {
    if (record->Unlock == "1") Show(row.BlockPanel, false);
    return;
  }
  const std::string key = std::string(doc_keys::Unlock) + ToText(model.idTrial);
  if (!home.caches.TrialUnlock->Has(key)) return;
  // The presence of the trial's key is enough to open the row; "1" stands in when its value cannot
  // be read as text.
  Show(row.BlockPanel, false);
  record->Unlock = home.caches.TrialUnlock->GetString(key).value_or("1");
}

void TrialScroll::RefreshTime(MyItemViewsHolderTrial& row, const TrialManager& model) {
  HomeUI& home = home_;
  TrialManager* record = RecordAt(model.apos);
  if (record == nullptr) return;
  auto show = [&home](Text* text, std::string& cache, const std::optional<DocumentList>& list, int id) {
    // The first draw stores the time found, or "-" for none, on the record; later draws use that
    // until the field is emptied again. "-" is shown as it is, since it cannot be parsed as a
    // time.
    if (cache.empty()) cache = ListedTime(list, doc_keys::Trial, id).value_or("-");
    SetText(text, cache == "-" ? cache : home.SecondToTime(ParseDouble(cache)));
  };
  show(row.MMTText, record->MMT, home.caches.BestTimeMMT, model.idTrial);
  show(row.MMPText, record->MMP, home.caches.BestTime, model.idTrial);
}

bool TrialScroll::Unlocked(const TrialManager& record) const {
  // Checks the document as well as the record, because the record's field is filled only when the
  // row is drawn or the trial is bought.
  if (record.prestige == 1.0f || record.Unlock == "1") return true;
  return home_.caches.TrialUnlock &&
         home_.caches.TrialUnlock->Has(std::string(doc_keys::Unlock) + ToText(record.idTrial));
}

void TrialScroll::UnlockTrial(const TrialManager& model) {
  HomeUI& home = home_;
  TrialManager* record = RecordAt(model.apos);
  // Also guards against paying twice: the record is marked "1" before this method ends, so a
  // second press stops here.
  if (record == nullptr || Unlocked(*record)) return;
  const std::int64_t price = TrialUnlockPrice(model.prestige);
  // The button is only pressable when the coins suffice; a press that slips through is refused.
  if (price > ParseLong(home.player.lvCoins)) return;
  home.spendMoney(price, 2);
  // The coins and the lock change at once, before the backend has answered; SaveUnlock reverts
  // both if it refuses. lvCoins is text, hence the parse and the conversion back.
  home.player.lvCoins = ToText(ParseLong(home.player.lvCoins) - price);
  SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(home.player.lvCoins)), 0));
  SaveUnlock(model.idTrial, price);
  home.HistoryPlayer("", "8", "Trial" + ToText(model.idTrial));
  record->Unlock = "1";
  Refresh();
}

void TrialScroll::SaveUnlock(int idTrial, std::int64_t price) {
  HomeUI& home = home_;
  BackendEvent event(events::SaveTrials);
  event.SetString(events::kSaveTrialsAttributes[0].name, ToText(idTrial));
  // The reply can come after the list has been rebuilt, so it carries the id and the price by
  // value and does not rely on a row. It also holds this, so the screen must still exist when the
  // reply arrives.
  home.SendEvent(event, [this, idTrial, price](const BackendReply& reply) {
    HomeUI& home = home_;
    if (!reply.hasErrors) {
      home.LoadTrialUnlock();
      return;
    }
    // A refused unlock gives the coins back and locks the row again: the backend decides.
    home.spendMoney(-price, 2);
    home.player.lvCoins = ToText(ParseLong(home.player.lvCoins) + price);
    SetText(home, "Coins", home.FormatN(static_cast<double>(ParseLong(home.player.lvCoins)), 0));
    // Emptied rather than set to another value, so that RefreshUnlock consults the unlock document
    // again.
    for (const auto& record : home.catalogues.TrialAData) {
      if (record != nullptr && record->idTrial == idTrial) record->Unlock.clear();
    }
    Refresh();
  });
}

void TrialScroll::ShowHideAcc(MyItemViewsHolderTrial& row) {
  // The two panels take turns: the accelerate panel opens exactly when the description was
  // showing. The choice lives only in the views, so the next full draw of the row returns to the
  // description.
  const bool description = row.DescripPanel != nullptr && row.DescripPanel->activeSelf();
  Show(row.DescripPanel, !description);
  Show(row.AccPanel, description);
}

void TrialScroll::MoreInfo(const TrialManager& model) {
  HomeUI& home = home_;
  TrialManager* record = RecordAt(model.apos);
  if (record == nullptr) return;
  // The times and the rewards are both indexed by rank from 0, while the panel's text names count
  // from 1.
  const StarTimes st = tri::CalcStarTime(*record);
  const RacePercents percents = RacePercentsOf(home.catalogues.ImproveListData, ImproveLevels(home));
  const auto preview = RewardPreview(model.prestige, model.basemoney, model.exp, percents, home.config.Bonus2);
  for (int k = 1; k <= 10; ++k) {
    const std::string n = ToText(k);
    SetText(home, "InfoTime" + n, home.SecondToTime(st[static_cast<std::size_t>(k - 1)]));
    SetText(home, "InfoGold" + n, home.FormatN(static_cast<double>(preview[static_cast<std::size_t>(k - 1)].gold), 0));
    SetText(home, "InfoExp" + n, ToText(preview[static_cast<std::size_t>(k - 1)].exp));
  }
  SetText(home, "InfoTitle", home.Traductor("Trial" + ToText(model.idTrial)));
  if (GameObject* image = home.FindObject("InfoImage", true)) {
    // Chosen by the trial's own type rather than the open tab. These table entries are already
    // full paths, so no folder is added.
    SetSprite(image->GetComponent<Image>(), std::string(EntryOf(kInfoImages, model.trialtype)));
  }
  Show(home, "InfoLockImage", !Unlocked(*record));
  for (int k = 1; k <= 5; ++k) {
    if (GameObject* medal = home.FindObject("InfoMedal" + ToText(k), true)) {
      // Medals up to the trial's prestige are white and the rest grey: prestige 3 lights the first
      // three of five.
      if (Image* image = medal->GetComponent<Image>()) image->color = model.prestige >= k ? kWhite : Rgb(90, 90, 90);
    }
  }
  // Opened last, once its texts and pictures are filled in, so it does not appear with the
  // previous trial's figures.
  Show(home.progression.InfoPanel, true);
}

}  // namespace tri
