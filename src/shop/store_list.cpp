/*
 * Turns the catalogue documents in `shop.StoreData` into the shop's rows and draws them. A re-list
 * filters the documents by pack kind and payment and copies the matches into records;
 * `UpdateViewsHolder` then paints a record onto a row view that may have shown another one before,
 * so it resets the view first. Button taps look up the record shown at that moment and pass it on
 * to the purchase or to the video. `BuildStoreScreen` creates the objects, and its paths have to
 * agree with those `CollectViews` searches for.
 */
#include "shop/store_list.h"

#include <array>
#include <utility>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/ads/rewarded_video.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "platform/rules/shop_rules.h"
#include "platform/text/numbers.h"
#include "shop/shop_purchases.h"

namespace tri {
namespace {

// Pack kinds of a catalogue row ("Tipo").
constexpr std::string_view kCoinsPack = "1";
// These codes are also the values the kind filter buttons send: filter 2 lists the rows whose
// `Tipo` is "2". No button sends 3.
constexpr std::string_view kSupplementsPack = "2";
constexpr std::string_view kGemsPack = "4";
constexpr std::string_view kEnergyPack = "5";
constexpr std::string_view kEquipmentPack = "6";
// The video rows share one product id; their title follows the pack kind.
constexpr std::string_view kVideoRow = "TodayVideo";

// Tints for the row background, chosen by pack kind; a row of an unknown kind stays white.
const Color kGoldPack = Rgb(246, 223, 26);
const Color kRedPack = Rgb(122, 0, 25);
const Color kGreenPack = Rgb(0, 152, 68);

// Maps a catalogue picture code to the file name used in the sprite path, so spaces, hyphens and
// capitals in `name` count.
struct ArtCode {
  std::string_view code;
  std::string_view name;
};
constexpr ArtCode kArtCodes[] = {
    {"S0", "Supporter"},
    {"S1", "Montones de Monedas"},
    {"S5", "Maletin de Monedas"},
    {"S6", "Taco de Billetes"},
    {"S7", "Fajos de Billetes"},
    {"S8", "Monton De Billetes"},
    {"S9", "Montones de Billetes"},
    {"S10", "Billetes Maletin"},
    {"S11", "Caja Fuerte"},
    {"S12", "SuperPacks"},
    {"S13", "Billetes"},
    {"S14", "Monedas"},
    {"S15", "Energia"},
    {"S16", "Free-Ads"},
    {"P0", "Caja-Basica"},
    {"P1", "Caja-Azul"},
    {"P2", "Caja-Plata"},
    {"P3", "Caja-Roja"},
    {"P4", "Caja-Verde 1"},
    {"P5", "Caja-Oro 1"},
    {"P6", "Caja-cruz"},
    {"5xP1", "5x-azul"},
    {"5xP2", "5x-plata"},
    {"5xP4", "Cajas-verdes"},
    {"20xP4", "megacaja-verde"},
    {"E1", "PEquip1"},
    {"E2", "PEquip2"},
    {"E3", "PEquip3"},
    {"E4", "PEquip4"},
    {"E5", "PEquip5"},
    {"C1", "TOP"},
    {"C2", "LIMITED"},
    {"C3", "2x"},
    {"B1", "Fondo-Azul"},
    {"B2", "Fondo-Gris-Oscuro"},
    {"B3", "Fondo-Verde-2"},
    {"B4", "Fondo-Coloreable"},
    {"B5", "Fondo-Coloreable-2"},
    {"B6", "Fondo3"},
    {"B7", "Fondo4"},
    {"B8", "Fondo5"},
    {"B9", "Fondo6"},
};

// The help topics of the equipment packs, by product.
constexpr std::pair<std::string_view, int> kEquipmentPackTopics[] = {{"pequip0", 28}, {"pequip1", 29}, {"pequip2", 30},
                                                                     {"pequip3", 31}, {"pequip4", 32}, {"pequip5", 37},
                                                                     {"pequip6", 38}};
// `OpenInfo` picks between these two by how the pack is paid, not by what it contains.
constexpr int kCoinPackTopic = 14;
constexpr int kOtherPackTopic = 15;

// The equipment pictures of an equipment pack and the contents texts beside them.
constexpr std::array<int, 5> kEquipmentSlots{2, 3, 6, 7, 8};

// An absent field becomes an empty text, so callers need no test for a missing value.
std::string TextOf(const ScriptData& doc, std::string_view key) { return doc.GetString(key).value_or(""); }

// A whole number written either as a number or as its text; 0 for anything else.
std::int32_t WholeOf(const ScriptData& doc, std::string_view key) {
  // The number is tried first, then the text: 5 and "5" both give 5, and a text that does not
  // parse gives 0.
  if (const std::optional<int> n = doc.GetInt(key)) return *n;
  return TryParseInt(TextOf(doc, key)).value_or(0);
}

void Hide(Component* widget) { Show(widget, false); }

}  // namespace

const std::string& OneTiendaManager::Item(int k) const {
  const std::string* items[] = {&Item1, &Item2, &Item3, &Item4, &Item5, &Item6, &Item7, &Item8};
  // `k` counts from 1, so 6 reads index 5. Anything outside 1 to 8 falls back to `Item1` instead
  // of running off the array. The reference lasts as long as the record.
  return *items[(k < 1 || k > 8) ? 0 : k - 1];
}

OneTiendaManager StoreRecord(const ScriptData& doc) {
  // Amounts stay as the texts the catalogue holds and are parsed or formatted only when a row is
  // drawn.
  OneTiendaManager r;
  r.Titulo = TextOf(doc, "Titulo");
  r.Title = TextOf(doc, "Title");
  r.Titre = TextOf(doc, "Titre");
  r.TituloP = TextOf(doc, "TituloP");
  r.Titolo = TextOf(doc, "Titolo");
  r.Titel = TextOf(doc, "Titel");
  r.IDItem = TextOf(doc, "IDItem");
  r.Pago = TextOf(doc, "Pago");
  r.Tipo = TextOf(doc, "Tipo");
  r.Oferta = TextOf(doc, "Oferta");
  r.Azar = doc.GetBool("Azar").value_or(false);
  r.Precio = TextOf(doc, "Precio");
  r.Oro = TextOf(doc, "Oro");
  r.Billetes = TextOf(doc, "Billetes");
  r.Energia = TextOf(doc, "Energia");
  // Lets the loop fill the eight numbered members: k = 3 reads "Item3" into `r.Item3`.
  std::string* items[] = {&r.Item1, &r.Item2, &r.Item3, &r.Item4, &r.Item5, &r.Item6, &r.Item7, &r.Item8};
  for (int k = 1; k <= 8; ++k) *items[k - 1] = TextOf(doc, "Item" + std::to_string(k));
  r.Cinta = TextOf(doc, "Cinta");
  r.Limit = WholeOf(doc, "Limit");
  // The price button is drawn from this copy, so it has to be set after `Precio`.
  r.RPrecio = r.Precio;
  r.Image = TextOf(doc, "Imagen");
  r.NItems = WholeOf(doc, "NItems");
  return r;
}

bool StoreRowListed(const ScriptData& doc, int f1, int f2) {
  const std::string tipo = TextOf(doc, "Tipo");
  const std::string pago = TextOf(doc, "Pago");
  // Filters are compared as text, and 0 means no filter. With f1 = 2 and f2 = 0, a row of kind "2"
  // passes whatever its payment; with f1 = 2 and f2 = 3, it also needs payment "3".
  const bool kind = tipo == ToText(f1);
  const bool payment = pago == ToText(f2);
  return (kind && f2 == 0) || (payment && f1 == 0) || (payment && kind) || (f1 == 0 && f2 == 0);
}

// "P1" gives "Kesu/Tienda/Caja-Azul"; a code missing from the table gives an empty path.
std::string GetImgRoute(std::string_view code) {
  for (const ArtCode& art : kArtCodes) {
    if (art.code == code) return "Kesu/Tienda/" + std::string(art.name);
  }
  return {};
}

void MyItemViewsHolderOT::CollectViews() {
  ItemImg = Find<Image>("ItemButton/ItemImg");
  BG = Find<Image>("BG");
  Cinta = Find<Image>("Cinta");
  GoodButton = Find<Button>("GoodButton");
  GoodPriceText = Find<Text>("GoodButton/GoodPriceText");
  GoodPriceImage = Find<Image>("GoodButton/GoodPriceImage");
  VideoButton = Find<Button>("VideoButton");
  // Object names count from 1 and the arrays from 0, so "Item1" lands in `Items[0]`.
  for (int k = 1; k <= 8; ++k) {
    Items[k - 1] = Find<Image>("ListItemPanel/Item" + std::to_string(k));
    TItems[k - 1] = Find<Text>("ListItemPanel/TItem" + std::to_string(k));
  }
  // The unnumbered pair shows the content of packs that hold a single thing: coins, gems or
  // energy.
  Item = Find<Image>("ListItemPanel/Item");
  TItem = Find<Text>("ListItemPanel/TItem");
  Titulo = Find<Text>("PanelTitulo/Titulo");
  Azar = Find<Image>("PanelTitulo/Azar");
  LimitText = Find<Text>("LimitText");
  InfoButton = Find<Button>("InfoButton");
}

OneTiendaScroll::OneTiendaScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::FirstRow), home_(home) {}

void OneTiendaScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  const ShopState& shop = home_.shop;
  const int f1 = shop.TiendaFilter1;
  const int f2 = shop.TiendaFilter2;
  const bool privileged = home_.IsPrivileged();
  results.clear();
  // Before the catalogue has loaded the list is simply empty; `onDone` is still called, so the
  // re-list finishes.
  if (shop.StoreData) {
    for (const ScriptData& doc : *shop.StoreData) {
      // Rows marked hidden are listed for privileged players only.
      if (TextOf(doc, "Hide") == "1" && !privileged) continue;
      if (StoreRowListed(doc, f1, f2)) results.push_back(std::make_shared<OneTiendaManager>(StoreRecord(doc)));
    }
  }
  // Set before `onDone`, so the count and the rows agree by the time the list is told.
  totalitems = static_cast<int>(results.size());
  onDone();
}

void OneTiendaScroll::UpdateViewsHolder(MyItemViewsHolderOT& row, OneTiendaManager& model) {
  HomeUI& home = home_;
  auto T = [&home](std::string_view key) { return home.Traductor(key); };
  // Views are reused while scrolling. Without this reset, a row that showed a supplements pack
  // would keep its eight items when it next shows coins.
  for (int k = 0; k < 8; ++k) {
    Hide(row.Items[k]);
    Hide(row.TItems[k]);
  }
  for (Component* widget : std::initializer_list<Component*>{row.Item, row.TItem, row.GoodButton, row.VideoButton,
                                                             row.Cinta, row.LimitText, row.InfoButton, row.Azar}) {
    Hide(widget);
  }
  SetSprite(row.BG, GetImgRoute("B4"));
  // Clears the tint of the previous record, as the colours further down are set only for known
  // pack kinds.
  if (row.BG != nullptr) row.BG->color = kWhite;
  SetSprite(row.ItemImg, GetImgRoute(model.Image));

  // Video rows share one id, so the kind is appended to get separate titles: kind "4" is looked up
  // as "TodayVideo4".
  std::string title = model.IDItem == kVideoRow ? T(std::string(kVideoRow) + model.Tipo) : T(model.IDItem);
  if (model.Azar) {
    Show(row.Azar, true);
    Show(row.InfoButton, true);
  }
  if (model.Pago == kPaidByVideo) {
    Show(row.VideoButton, true);
  } else {
    std::string price = HomeUI::SimpleAmount(model.RPrecio);
    if (model.Pago == kPaidInGems) price = home.FormatAmount(model.RPrecio, "0");
    SetText(row.GoodPriceText, std::move(price));
    // "35" is the fallback for every other payment too, so the test below is needed to keep the
    // club coins picture off rows paid some other way.
    const char* icon = model.Pago == kPaidInCoins ? "2" : model.Pago == kPaidInGems ? "5" : "35";
    SetSprite(row.GoodPriceImage,
              model.Pago == kPaidInCoins || model.Pago == kPaidInGems || model.Pago == kPaidInClubCoins
                  ? home.GetRoute(icon)
                  : std::string());
    Show(row.GoodButton, true);
  }

  auto single = [&row](const std::string& icon, std::string text) {
    SetSprite(row.Item, icon);
    SetText(row.TItem, std::move(text));
    Show(row.Item, true);
    Show(row.TItem, true);
  };
  if (model.Tipo == kSupplementsPack) {
    for (int k = 1; k <= 8; ++k) {
      // Item 1 uses route 18 and item 8 route 25.
      SetSprite(row.Items[k - 1], home.GetRoute(std::to_string(17 + k)));
      SetText(row.TItems[k - 1], model.Item(k));
      Show(row.Items[k - 1], true);
      Show(row.TItems[k - 1], true);
    }
    title += "\n" + ToText(model.NItems) + " " + T("Suplementos");
  } else if (model.Tipo == kEquipmentPack) {
    for (std::size_t i = 0; i < kEquipmentSlots.size(); ++i) {
      // Pictures are numbered by position and texts by slot: at i = 2 the slot is 6, so picture
      // "EquipStore3" stands beside the text of `Item6`.
      const int k = kEquipmentSlots[i];
      SetSprite(row.Items[k - 1], "Kesu/Equip/EquipStore" + std::to_string(i + 1));
      SetText(row.TItems[k - 1], model.Item(k));
      Show(row.Items[k - 1], true);
      Show(row.TItems[k - 1], true);
    }
    title += "\n" + ToText(model.NItems) + " " + T("Equipment");
  } else if (model.Tipo == kCoinsPack) {
    std::string coins = home.FormatAmount(model.Oro, "0");
    // The coins perk doubles the packs bought; a video's coins are the video's own.
    if (home.config.Bonus6 && model.Pago != kPaidByVideo) {
      // An `Oro` of 5000 is formatted as 10000. A text that is not a whole number keeps the
      // undoubled form set above.
      if (const std::optional<std::int64_t> n = TryParseLong(model.Oro)) coins = home.FormatN(2.0 * *n, 0);
    }
    single(home.GetRoute("2"), std::move(coins));
  } else if (model.Tipo == kGemsPack) {
    single(home.GetRoute("5"), home.FormatAmount(model.Billetes, "0"));
  } else if (model.Tipo == kEnergyPack) {
    single(home.GetRoute("1"), home.FormatAmount(model.Energia, "0"));
  }
  if (row.BG != nullptr) {
    if (model.Tipo == kCoinsPack || model.Tipo == kEnergyPack) row.BG->color = kGoldPack;
    if (model.Tipo == kSupplementsPack || model.Tipo == kEquipmentPack) row.BG->color = kRedPack;
    if (model.Tipo == kGemsPack) row.BG->color = kGreenPack;
  }
  // Has to follow the branches above, because `single` replaces the whole text and would drop the
  // mark.
  if (model.Pago == kPaidByVideo && row.TItem != nullptr) row.TItem->text += " +";

  const int bought = PurchaseCounter(home.prefs(), model.IDItem);
  // A limit below 1 means unlimited. With a limit of 3 and 1 bought, 2 are left; at 3 bought, 0
  // are left and the button is disabled.
  if (model.Limit >= 1) {
    const int left = model.Limit - bought;
    SetText(row.LimitText, T("Restantes") + " " + ToText(left));
    Show(row.LimitText, true);
    if (row.GoodButton != nullptr) row.GoodButton->interactable = left >= 1;
  } else if (row.GoodButton != nullptr) {
    // Needed because the reused button may have been disabled by a sold-out row.
    row.GoodButton->interactable = true;
  }
  // Both "0" and an empty text mean no ribbon.
  if (model.Cinta != "0" && !model.Cinta.empty()) {
    SetSprite(row.Cinta, GetImgRoute(model.Cinta));
    Show(row.Cinta, true);
  }
  // For these products the price comes from the same rule, level and counter that `BuyGood`
  // charges by, and replaces the catalogue price written earlier. This block therefore has to stay
  // below that one.
  if (const shop_rules::Product* product = shop_rules::FindProduct(model.IDItem);
      product != nullptr && product->pricing != shop_rules::Pricing::Fixed) {
    SetText(row.GoodPriceText,
            shop_rules::PriceShownAsDash(*product, bought)
                ? "-"
                : home.FormatN(
                      static_cast<double>(shop_rules::PriceOf(*product, ParseInt(home.player.lvNivel), bought)), 0));
  }
  // Written last, since the pack branches add a second line with the number of items.
  SetText(row.Titulo, std::move(title));
}

void OneTiendaScroll::ConnectRow(MyItemViewsHolderOT& row) {
  auto bind = [this, &row](Button* button, void (OneTiendaScroll::*action)(const OneTiendaManager&)) {
    if (button == nullptr) return;
    button->onClick.Add([this, &row, action] {
      // The record is looked up at the tap, not when the button is wired, because the row may show
      // another one by then. The action gets a copy, so it stays valid if a re-list clears
      // `results` meanwhile.
      if (const OneTiendaManager* model = ModelAt(row.ItemIndex)) (this->*action)(OneTiendaManager(*model));
    });
  };
  bind(row.InfoButton, &OneTiendaScroll::OpenInfo);
  bind(row.GoodButton, &OneTiendaScroll::BuyGood);
  bind(row.VideoButton, &OneTiendaScroll::BuyVideo);
}

void OneTiendaScroll::OpenInfo(const OneTiendaManager& row) {
  // The info button is shown only on rows with `Azar` set, and this guard keeps to the same rule.
  if (!row.Azar) return;
  if (row.Tipo != kEquipmentPack) {
    home_.openhelp(row.Pago == kPaidInCoins ? kCoinPackTopic : kOtherPackTopic);
    return;
  }
  // An equipment pack whose id is not in the table opens no help.
  for (const auto& [id, topic] : kEquipmentPackTopics) {
    if (row.IDItem == id) home_.openhelp(topic);
  }
}

// Passes only the id: the amount charged comes from the product table, not from the text on the
// row.
void OneTiendaScroll::BuyGood(const OneTiendaManager& row) { home_.BuyGood(row.IDItem); }

void OneTiendaScroll::BuyVideo(const OneTiendaManager& row) {
  // Any kind other than coins or gems plays the energy video.
  home_.ShowRewardedAd(row.Tipo == kCoinsPack ? kGoldVideo : row.Tipo == kGemsPack ? kBucksVideo : kEnergyVideo);
}

void BuildStoreScreen(GameObject& root, GameObject& store, HomeUI& home) {
  ShopState& s = home.shop;
  GameObject& kinds = store.AddChild("StoreKindFilters");
  for (const auto& [value, key] : {std::pair{0, "BtnAllFilter"}, std::pair{1, "Monedas"}, std::pair{2, "Suplementos"},
                                   std::pair{4, "Gemas"}, std::pair{5, "Energia"}, std::pair{6, "Equipment"}}) {
    // `value = value` makes a copy for the handler, which runs long after this loop; a structured
    // binding cannot be captured by plain name in C++17.
    AddLabelledButton(kinds, "StoreKindFilter" + std::to_string(value), home, key,
                      home.ButtonAction([value = value](HomeUI& h) { h.SetTiendaFilter1(value); }));
  }
  GameObject& payments = store.AddChild("StorePayFilters");
  // These values are compared with `Pago`, and 0 lists every payment.
  for (const auto& [value, key] : {std::pair{0, "BtnAllFilter"}, std::pair{2, "Monedas"}, std::pair{3, "Gemas"},
                                   std::pair{4, "BtnWatchVideo"}, std::pair{5, "RMoney"}}) {
    AddLabelledButton(payments, "StorePayFilter" + std::to_string(value), home, key,
                      home.ButtonAction([value = value](HomeUI& h) { h.SetTiendaFilter2(value); }));
  }
  // Both path lists mirror the lookups in `CollectViews`; a widget added there needs its path here
  // too.
  std::vector<std::string> texts{"GoodButton/GoodPriceText", "ListItemPanel/TItem", "PanelTitulo/Titulo", "LimitText"};
  std::vector<std::string> images{
      "ItemButton/ItemImg", "BG", "Cinta", "GoodButton/GoodPriceImage", "ListItemPanel/Item", "PanelTitulo/Azar"};
  for (int k = 1; k <= 8; ++k) {
    texts.push_back("ListItemPanel/TItem" + std::to_string(k));
    images.push_back("ListItemPanel/Item" + std::to_string(k));
  }
  GameObject& list = store.AddChild("StoreList");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GameObject& row = list.AddChild("StoreRow");
  // The template stays inactive so that it does not appear as a row itself.
  row.SetActive(false);
  for (const std::string& path : images) ObjectAtPath(row, path).AddComponent<Image>();
  // Set once on the template, as `UpdateViewsHolder` only shows or hides this picture; the image
  // component has to exist by now.
  SetSprite(ObjectAtPath(row, "PanelTitulo/Azar").GetComponent<Image>(), "Kesu/Tienda/Filtros/Azar");
  for (const std::string& path : texts) ObjectAtPath(row, path).AddComponent<Text>();
  for (const char* path : {"GoodButton", "VideoButton", "InfoButton"}) ObjectAtPath(row, path).AddComponent<Button>();
  s.storeScroll = std::make_unique<OneTiendaScroll>(home, list.AddComponent<RecycledListView>());
  // The template is handed over before `Start`, so the list has it from the beginning.
  s.storeScroll->Parameters.ItemPrefab = &row;
  s.storeScroll->Start();

  GameObject& confirm = AddHidden(root, "ConfirmBuyPanel");
  // Kept in the shop state, where `BuyGood` fills in the question and shows the panel.
  s.ConfirmBuyPanel = &confirm;
  s.ConfirmBuyText = &AddText(confirm, "ConfirmBuyText");
  AddLabelledButton(confirm, "ConfirmBuyButton", home, "Aceptar", home.ButtonAction(&HomeUI::ConfirmBuyGood));
  AddLabelledButton(confirm, "CancelBuyButton", home, "Cancelar", home.ButtonAction(&HomeUI::CancelConfirmBuy));
}

}  // namespace tri
