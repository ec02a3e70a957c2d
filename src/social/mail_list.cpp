/*
 * Turns the cached mail documents into mailbox rows, handles the buttons of each row and builds
 * the panel. A fetch reads home.social.MailData, requests a load when that cache is absent, old or
 * marked for reloading, and converts each document with MailRecord; UpdateViewsHolder then paints
 * the rows. Button presses send a request with the mail's id, and a successful reply goes through
 * UpdateMailCache, which replaces the cache and asks for new rows. Prizes are granted only after
 * such a reply: a reward's from the copy of the mail taken at the press, an equipment mail's
 * pieces from the reply itself.
 */
#include "social/mail_list.h"

#include <ctime>
#include <utility>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/social.h"

namespace tri {

namespace {

// One hour in milliseconds, the unit of Current() and of the stored "lastMail".
constexpr std::int64_t kMailCacheLifeMs = 3'600'000;
// Feeds only the days-left text; nothing here hides or removes a mail that is past it.
constexpr auto kMailLifetime = std::chrono::days{7};
const Color kNoticeColor = Rgb(128, 1, 18);
const Color kRewardColor = Rgb(246, 221, 23);
const Color kEquipmentColor = Rgb(128, 1, 118);
const Color kMailGreen = Rgb(91, 184, 79);
const Color kPackColor = Rgb(139, 55, 130);
constexpr const char* kOpenEnvelope = "Kesu/Botones/Icono-Sobre-Abierto";
constexpr const char* kClosedEnvelope = "Kesu/Botones/Icono-Sobre-Cerrado";

// 7 gives "07" and 12 gives "12"; the callers pass days, months, hours and minutes, which are
// never negative.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The row colour of a reward mail by its template; the reward yellow for every other one.
Color RewardColor(std::string_view tpl) {
  for (std::string_view green : {"5", "6", "7", "8", "13", "20", "21", "28", "29", "30"}) {
    if (tpl == green) return kMailGreen;
  }
  if (tpl == "9") return Rgb(249, 202, 130);
  if (tpl == "10") return Rgb(121, 124, 193);
  if (tpl == "15" || tpl == "16") return kPackColor;
  return kRewardColor;
}

// Its type keeps it apart from real mails: RowText gives it a fixed text and UpdateViewsHolder
// hides its buttons.
MailManager Placeholder() {
  MailManager row;
  row.type = std::string(kPlaceholderMail);
  row.IDMail = "0";
  return row;
}

}  // namespace

// A slot outside 1 to 8 falls back to slot 1, so 0 and 9 both read PT1. The reference points into
// this record and is valid only as long as the record is.
const std::string& MailManager::PT(int k) const {
  const std::string* slots[] = {&PT1, &PT2, &PT3, &PT4, &PT5, &PT6, &PT7, &PT8};
  return *slots[(k < 1 || k > 8) ? 0 : k - 1];
}
const std::string& MailManager::PV(int k) const {
  const std::string* slots[] = {&PV1, &PV2, &PV3, &PV4, &PV5, &PV6, &PV7, &PV8};
  return *slots[(k < 1 || k > 8) ? 0 : k - 1];
}

// Asks for the offset at the given instant rather than now, so a mail from before a daylight
// saving change keeps the clock of its own day. The system reports seconds: 7200 becomes 120
// minutes.
std::chrono::minutes LocalOffsetAt(UtcTime t) {
  const std::time_t seconds = static_cast<std::time_t>(ToUnixSeconds(t));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return std::chrono::minutes{0};
  return std::chrono::minutes{local.tm_gmtoff / 60};
}

// The offset is added before the split into day and clock, because it can move the date: 23:30 UTC
// on 31 January with 60 minutes gives "01/02" and "00:30".
DayAndClock DayAndClockOf(UtcTime t, std::chrono::minutes local) {
  const auto shown = std::chrono::floor<std::chrono::minutes>(t) + local;
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(shown)};
  const std::chrono::hh_mm_ss clock{shown - std::chrono::floor<std::chrono::days>(shown)};
  return {
      TwoDigits(static_cast<int>(static_cast<unsigned>(day.day()))) + "/" +
          TwoDigits(static_cast<int>(static_cast<unsigned>(day.month()))),
      TwoDigits(static_cast<int>(clock.hours().count())) + ":" + TwoDigits(static_cast<int>(clock.minutes().count()))};
}

// A missing text field becomes an empty string, not "0". A mail without a Status is therefore not
// claimable.
MailManager MailRecord(const ScriptData& doc, std::chrono::minutes local) {
  MailManager row;
  auto text = [&doc](std::string_view key) { return doc.GetString(key).value_or(std::string()); };
  row.type = text("Type");
  // HDate stays in UTC, as the days-left count compares it with the server clock; only the two
  // shown strings carry the local offset.
  row.HDate = HomeUI::jsTimeToDT(doc.GetLong("Time"));
  const DayAndClock shown = DayAndClockOf(row.HDate, local);
  row.date = shown.date;
  row.time = shown.time;
  row.FromID = text("FromID");
  row.IDMail = text("IDMail");
  // Both tables follow the slot numbers, so index k - 1 must be the field of slot k.
  std::string* pts[] = {&row.PT1, &row.PT2, &row.PT3, &row.PT4, &row.PT5, &row.PT6, &row.PT7, &row.PT8};
  std::string* pvs[] = {&row.PV1, &row.PV2, &row.PV3, &row.PV4, &row.PV5, &row.PV6, &row.PV7, &row.PV8};
  for (int k = 1; k <= 8; ++k) {
    *pts[k - 1] = text("PT" + std::to_string(k));
    *pvs[k - 1] = text("PV" + std::to_string(k));
  }
  row.Open = text("Open");
  row.Status = text("Status");
  // This id is what the claim, delete and open requests send back to name the mail.
  if (const auto id = doc.GetObject("_id")) row.IDA = id->GetString("$oid").value_or(std::string());
  row.Info = text("Info");
  row.Msg = text("Msg");
  row.Temp = text("Temp");
  row.CodeTemp = text("CodeTemp");
  return row;
}

// A mail that arrived two and a half days ago has 4.5 days left and gives 4. After eight and a
// half days the span is -1.5 and gives -1, and anything between six and eight days gives 0.
std::int64_t MailDaysLeft(UtcTime arrival, UtcTime server_clock) {
  const auto span = arrival - (server_clock - kMailLifetime);
  return std::chrono::duration_cast<std::chrono::days>(span).count();
}

// The names must match the children BuildMailScreen gives the row template; renaming one there
// without this one breaks the link.
void MyItemViewsHolderMail::CollectViews() {
  Date = Find<Text>("Date");
  Time = Find<Text>("Time");
  Msg = Find<Text>("Msg");
  Restante = Find<Text>("Restante");
  Go = Find<Button>("GoButton");
  Claim = Find<Button>("ClaimButton");
  Delete = Find<Button>("DeleteButton");
  Icono = Find<Image>("Image");
  Background = Find<Image>("BackgroundImage");
}

MailScroll::MailScroll(HomeUI& home, RecycledListView& view)
    : LinearListScreen(home.engine(), view, FetchTiming::NextFrame, ScrollAfterRefresh::Stays), home_(home) {}

// Fractions of a second are dropped, so the result is a multiple of 1000.
std::int64_t MailScroll::Current() const { return ToUnixSeconds(home_.STime) * 1000; }

void MailScroll::GetMails() {
  home_.SendEvent(BackendEvent(events::LoadMail2), [&home = home_, this](const BackendReply& reply) {
    // On an error neither the cache nor "lastMail" changes, so the next fetch finds the same
    // reason to load and tries again.
    if (reply.hasErrors) return;
    // Written before the cache update, since that update asks for a refresh whose age check reads
    // this key. With the old value still there, the refresh would request yet another load.
    WriteKey(home.prefs(), keys::lastMail, Current() + 1000);
    home.UpdateMailCache(reply);
  });
}

// Does not wait for the load it may request: this pass shows the cache at hand, or the
// placeholder, and the reply brings a second pass. The requested count is ignored because the
// cache decides the number of rows.
void MailScroll::FetchItemModelsFromServer(int /*count*/, std::function<void()> onDone) {
  SocialState& s = home_.social;
  // The age test is strict: a cache exactly 3,600,000 ms old is still used, one a second older is
  // not. ForceLoadMail stays set until a reply reaches UpdateMailCache.
  if (!s.MailData || ReadKey(home_.prefs(), keys::lastMail) < Current() - kMailCacheLifeMs || s.ForceLoadMail) {
    GetMails();
  }
  results.clear();
  if (s.MailData) {
    claimableCount = 0;
    settledCount = 0;
    for (const ScriptData& doc : *s.MailData) {
      const UtcTime arrival = HomeUI::jsTimeToDT(doc.GetLong("Time"));
      auto row = std::make_shared<MailManager>(MailRecord(doc, LocalOffsetAt(arrival)));
      // Only unclaimed reward mails count as claimable; notices and equipment mails go to the
      // other count whatever their Status.
      if (row->type == kRewardMail && row->Status == "0") {
        ++claimableCount;
      } else {
        ++settledCount;
      }
      results.push_back(std::move(row));
    }
    // Added after the counting, so an empty mailbox leaves both counts at 0 and all three bulk
    // buttons disabled.
    if (results.empty()) results.push_back(std::make_shared<MailManager>(Placeholder()));
    SetInteractable(s.ClaimAllEnergyB, claimableCount > 0);
    SetInteractable(s.ClaimAllMailB, claimableCount > 0);
    SetInteractable(s.DeleteAllMailB, settledCount > 0);
  } else {
    results.push_back(std::make_shared<MailManager>(Placeholder()));
  }
  // Set before onDone so that the total agrees with the rows handed over; thanks to the
  // placeholder it is at least 1.
  totalitems = static_cast<int>(results.size());
  onDone();
}

// An unknown pack gives an empty word. "7" has a word only in the panel, so a row reads it as
// unknown.
std::string_view MailScroll::PackWord(std::string_view info, bool in_panel) {
  if (info == "1") return "Small";
  if (info == "2") return "Medium";
  if (info == "3") return "Big";
  if (info == "4") return "XMass";
  if (info == "5" || (in_panel && info == "7")) return "Isotonic";
  if (info == "6") return "ExtraBig";
  if (info == "8") return "Sanitario";
  return {};
}

// Works in two forms. With Info set, Info is the age class and Msg the category: Info "2" and Msg
// "3" give the texts of "Sub23", "Categoria" and "Category3" in that order, and Msg "0" leaves the
// category out. With Info empty, Msg alone picks the text.
std::string MailScroll::CategoryText(const MailManager& mail) const {
  auto T = [this](std::string_view key) { return home_.Traductor(key); };
  const std::string categoria = T("Categoria") + " ";
  if (!mail.Info.empty()) {
    std::string base = mail.Msg != "0" ? categoria + T("Category" + mail.Msg) : std::string();
    const char* classes[] = {"Sub18", "Sub23", "Sub35", "Sub20"};
    // The length test admits a single character only, so "01" is not taken for 1. Anything but 1
    // to 4 shows the category without a class; note that 4 stands for "Sub20", out of age order.
    const std::optional<int> age = mail.Info.size() == 1 ? TryParseInt(mail.Info) : std::nullopt;
    if (age && *age >= 1 && *age <= 4) return T(classes[*age - 1]) + base;
    return base;
  }
  // A longer or unreadable Msg becomes 0 and ends in the default branch with an empty text.
  const std::optional<int> code = mail.Msg.size() == 1 ? TryParseInt(mail.Msg) : std::nullopt;
  switch (code.value_or(0)) {
    case 1:
      return categoria + T("Attr1");
    case 2:
      return categoria + T("Attr2");
    case 3:
      return categoria + T("Attr3");
    case 4:
      return categoria + T("Combinadas");
    case 5:
      return categoria + T("Triatlon");
    case 6:
      return T("TrialC");
    case 7:
      return T("TrainC");
    case 8:
      return T("Sub18");
    case 9:
      return T("Sub23");
    default:
      return {};
  }
}

// Kinds are settled before templates, because the template number is only looked up in the reward
// rules once the mail is known to be a reward.
std::string MailScroll::RowText(const MailManager& mail) const {
  auto T = [this](std::string_view key) { return home_.Traductor(key); };
  const std::string& tpl = mail.IDMail;
  if (mail.type == kPlaceholderMail) return T("Mail0");
  if (mail.type == kNoticeMail) {
    return ReplaceAll(ReplaceAll(T("Mail" + tpl), "[User]", mail.FromID), "[Code]", mail.Msg);
  }
  if (mail.type == kEquipmentMail) return T("Mail" + tpl);
  if (mail.type != kRewardMail) return {};
  if (tpl == "15") return ReplaceAll(T("Mail15"), "[Type]", T(PackWord(mail.Info, false)));
  if (tpl == "16") return ReplaceAll(T("Mail16"), "[Tutorial]", T("Tutorial" + mail.Info));
  // Here Msg is itself the pattern. For template "6", "3[Pos][With]40[Points]" becomes the Mail6
  // text, a space, "3º Pos. ", the word for "con", "40", the word for "Puntos2" and a full stop.
  if (tpl == "5" || tpl == "6") {
    std::string line = ReplaceAll(mail.Msg, "[Pos]", "º Pos. ");
    line = ReplaceAll(line, "[With]", T(tpl == "5" ? "Recibes" : "con"));
    line = ReplaceAll(line, "[Points]", T("Puntos2"));
    if (tpl == "6") return T("Mail6") + " " + line + ".";
    line = ReplaceAll(line, "[Fans]", "Fans");
    return T("Mail5") + " " + ReplaceAll(line, "[And]", T("And"));
  }
  // Tokens absent from the translated text are simply not replaced, so the general replacements
  // can run for every remaining template. Info serves as trial number or as record, depending on
  // which token the text holds.
  std::string text = ReplaceAll(T("Mail" + tpl), "[User]", mail.FromID);
  text = ReplaceAll(text, "[Trial]", T("Trial" + mail.Info));
  text = ReplaceAll(text, "[Flag]", home_.player.lvFlag.value_or(""));
  text = ReplaceAll(text, "[Record]", mail.Info);
  if (tpl == "7") text = ReplaceAll(ReplaceAll(text, "[NTrial]", mail.Msg), "[Pos]", mail.FromID);
  if (tpl == "8") text = ReplaceAll(text, "[NTrial]", mail.Msg);
  if (tpl == "20" || tpl == "21") text = ReplaceAll(text, "[Pos]", mail.FromID);
  if (tpl == "29") text = ReplaceAll(ReplaceAll(text, "[Club]", mail.Msg), "[Pos]", mail.FromID);
  if (tpl == "30") text = ReplaceAll(ReplaceAll(text, "[Cat]", CategoryText(mail)), "[Pos]", mail.FromID);
  if (tpl == "31") text = ReplaceAll(text, "[Code]", mail.Msg);
  return text;
}

// Only templates "15", "17" and "28" differ from the row; the others reuse RowText so that row and
// panel agree.
std::string MailScroll::PanelText(const MailManager& mail) const {
  const std::string& tpl = mail.IDMail;
  if (tpl == "15") return ReplaceAll(home_.Traductor("Mail15"), "[Type]", home_.Traductor(PackWord(mail.Info, true)));
  if (tpl == "17") return mail.Info;
  // FromID and Info carry two amounts here, the prize and the salary; one that is no number is
  // shown as 0.
  if (tpl == "28") {
    auto n0 = [this](const std::string& value) {
      return home_.FormatN(static_cast<double>(TryParseInt(value).value_or(0)), 0);
    };
    return "  " + home_.Traductor("Premio") + ":     " + n0(mail.FromID) + " \n- " + home_.Traductor("Salario") +
           ":     " + n0(mail.Info);
  }
  return RowText(mail);
}

void MailScroll::UpdateViewsHolder(MyItemViewsHolderMail& row, MailManager& model) {
  SetText(row.Date, model.date);
  SetText(row.Time, model.time);
  // Row views are reused for different mails, so buttons hidden or disabled for the previous one
  // must be restored first. The branches below only take away from this state.
  for (Button* button : {row.Go, row.Claim, row.Delete}) Show(button, true);
  SetInteractable(row.Claim, true);
  SetInteractable(row.Delete, true);
  Color color = kWhite;
  SetText(row.Restante, home_.Traductor("RestantesDias") + " " +
                            std::to_string(MailDaysLeft(model.HDate, home_.STime)) + home_.Traductor("dias"));
  SetText(row.Msg, RowText(model));
  const bool claimable = model.Status == "0";
  if (model.type == kPlaceholderMail) {
    SetText(row.Restante, "");
    for (Button* button : {row.Go, row.Claim, row.Delete}) Show(button, false);
  } else if (model.type == kNoticeMail) {
    Show(row.Claim, false);
    color = kNoticeColor;
  } else if (model.type == kRewardMail || model.type == kEquipmentMail) {
    Show(row.Go, false);
    // Exactly one of the two buttons can be pressed: an unclaimed mail cannot be deleted, and a
    // claimed one cannot be claimed again.
    SetInteractable(row.Claim, claimable);
    SetInteractable(row.Delete, !claimable);
    color = model.type == kRewardMail ? RewardColor(model.IDMail) : kEquipmentColor;
  }
  // Comes after the branches because an opened mail turns white whatever colour its kind chose.
  if (model.Open == "1") color = kWhite;
  SetSprite(row.Icono, model.Open == "1" ? kOpenEnvelope : kClosedEnvelope);
  if (row.Background != nullptr) row.Background->color = color;
}

// The handlers read ItemIndex at the moment of the press, not now, since the same view shows other
// mails as the list scrolls. They hold the row by reference, so it must outlive them.
void MailScroll::ConnectRow(MyItemViewsHolderMail& row) {
  auto bind = [this, &row](Button* button, void (MailScroll::*action)(MyItemViewsHolderMail&, const MailManager&)) {
    if (button == nullptr) return;
    button->onClick.Add([this, &row, action] {
      // The action receives its own copy of the mail, as a refresh clears the results that the
      // model pointer leads into. A press on a row without a model does nothing.
      if (const MailManager* model = ModelAt(row.ItemIndex)) (this->*action)(row, MailManager(*model));
    });
  };
  bind(row.Claim, &MailScroll::ClaimIt);
  bind(row.Delete, &MailScroll::DeleteMail);
  if (row.Go != nullptr) {
    row.Go->onClick.Add([this, &row] {
      if (const MailManager* model = ModelAt(row.ItemIndex)) Goto(MailManager(*model));
    });
  }
}

// A template not listed here changes no screen but is still reported as opened. The request is the
// one a reward claim uses, but this reply handler grants nothing; on an error the mailbox stays
// open.
void MailScroll::Goto(const MailManager& mail) {
  const std::string& tpl = mail.IDMail;
  if (tpl == "1") {
    home_.ChangeContent(6);
    home_.ChangeFriendTab(2);
  } else if (tpl == "2") {
    home_.ChangeContent(6);
  } else if (tpl == "14") {
    home_.ChangeContent(1);
  } else if (tpl == "23" || tpl == "24") {
    home_.OpenClub();
  } else if (tpl == "34") {
    home_.OpenEquip();
  }
  home_.SendEvent(BackendEvent(events::ClaimMail2).SetString(events::kMailAttributes[0].name, mail.IDA),
                  [&home = home_](const BackendReply& reply) {
                    if (reply.hasErrors) return;
                    home.UpdateMailCache(reply);
                    Show(home.social.MailPanel, false);
                  });
}

// A type that is no number is passed over. ClaimIt uses the answer to decide whether CheckUse has
// to agree first.
bool MailScroll::checkisItem(const MailManager& mail) {
  for (int k = 1; k <= 8; ++k) {
    const std::optional<int> type = TryParseInt(mail.PT(k));
    if (type && *type >= 18 && *type <= 25) return true;
  }
  return false;
}

void MailScroll::getTypeVal(const std::string& type, const std::string& amount) {
  if (type == "0" || amount == "0") return;
  home_.getTypeVal(type, amount);
}
std::string MailScroll::GetItemImg(const std::string& type, const std::string& value) {
  return value == "0" ? std::string() : home_.GetItemImg(type, value);
}
std::string MailScroll::GetRoute(const std::string& type) { return home_.GetRoute(type); }

// Each check comes before the Claim button is hidden, so a refused claim leaves the row usable.
// Hiding it keeps a second press from sending the same claim while the reply is pending.
void MailScroll::ClaimIt(MyItemViewsHolderMail& row, const MailManager& mail) {
  home_.progression.isEquips = false;
  if (mail.type == kEquipmentMail) {
    if (!home_.CheckEUse()) return;
    Show(row.Claim, false);
    home_.feature.isItem = false;
    home_.progression.isEquips = true;
    // The mail is captured by value, because the caller's copy is gone by the time the reply
    // arrives.
    home_.SendEvent(BackendEvent(events::ClaimEquips)
                        .SetString(events::kClaimEquipsAttributes[0].name, mail.IDA)
                        .SetString(events::kClaimEquipsAttributes[1].name, mail.Msg),
                    [this, mail](const BackendReply& reply) { OnEquipmentReply(mail, reply); });
    return;
  }
  if (mail.type != kRewardMail) return;
  if (checkisItem(mail) && !home_.CheckUse()) return;
  Show(row.Claim, false);
  home_.feature.isItem = false;
  home_.SendEvent(BackendEvent(events::ClaimMail2).SetString(events::kMailAttributes[0].name, mail.IDA),
                  [this, mail](const BackendReply& reply) { OnRewardReply(mail, reply); });
}

void MailScroll::OnRewardReply(const MailManager& mail, const BackendReply& reply) {
  if (reply.hasErrors) {
    WriteKey(home_.prefs(), keys::NoClaim, true);
    return;
  }
  // The mail parameter is independent of the cache, so its prizes can still be read after the
  // cache is replaced.
  home_.UpdateMailCache(reply);
  const std::string& tpl = mail.IDMail;
  // Event rewards grant the first two slots only, and the podium takes the place of the prize
  // grid.
  if (tpl == "5" || tpl == "6") {
    getTypeVal(mail.PT1, mail.PV1);
    getTypeVal(mail.PT2, mail.PV2);
    home_.ShowEventReward(mail);
  } else {
    PrizeRows rows;
    // Granting and showing are separate passes: a prize without an icon is still granted but gets
    // no row in the grid.
    for (int k = 1; k <= 8; ++k) getTypeVal(mail.PT(k), mail.PV(k));
    for (int k = 1; k <= 8; ++k) {
      const std::string icon = GetItemImg(mail.PT(k), mail.PV(k));
      if (!icon.empty() && mail.PV(k) != "0") rows.push_back(PrizeRow{icon, mail.PV(k)});
    }
    // A club pay of no prize still shows its slot, at nothing.
    if (tpl == "28" && mail.PV1 == "0") {
      // Asks home_ directly and with amount "1", because the list's own GetItemImg gives no icon
      // for "0". The row goes in front, where slot 1 would stand.
      const std::string icon = home_.GetItemImg(mail.PT1, "1");
      if (mail.PT1 != "0" && !icon.empty()) rows.insert(rows.begin(), PrizeRow{icon, "0"});
    }
    ShowPrizeGrid(home_, PanelText(mail), std::move(rows));
    if (home_.feature.isItem) home_.OpenPanel("NotiItem");
  }
  home_.SaveExits("NoExit", "");
}

void MailScroll::OnEquipmentReply(const MailManager& mail, const BackendReply& reply) {
  if (reply.hasErrors) return;
  home_.UpdateMailCache(reply);
  home_.SaveExits("NoExit", "");
  // Replaced only when the key is present; a reply without it must not empty the equipment the
  // player already has in the caches.
  if (reply.scriptData.Has("EquipsData")) {
    home_.caches.EquipsCData = reply.scriptData.GetObjectList("EquipsData");
    home_.caches.EquipsCDataList = home_.caches.EquipsCData;
  }
  PrizeRows rows;
  for (const ScriptData& piece : reply.scriptData.GetObjectList(events::ClaimEquips.key)) {
    // For IDEquip 12 at Level 3 the row shows the sprite "Kesu/Equip/Equip12" with "3" as its
    // amount; a missing number reads 0.
    const int id = piece.GetInt("IDEquip").value_or(0);
    const int level = piece.GetInt("Level").value_or(0);
    rows.push_back(PrizeRow{"Kesu/Equip/Equip" + std::to_string(id), std::to_string(level)});
    home_.OpenCard(id, level, 0);
  }
  ShowPrizeGrid(home_, RowText(mail), std::move(rows));
}

void MailScroll::DeleteMail(MyItemViewsHolderMail& row, const MailManager& mail) {
  // Only the button goes at once. The row itself stays until a successful reply replaces the
  // cache.
  Show(row.Delete, false);
  home_.SendEvent(BackendEvent(events::DeleteMail2).SetString(events::kMailAttributes[0].name, mail.IDA),
                  [&home = home_](const BackendReply& reply) {
                    if (!reply.hasErrors) home.UpdateMailCache(reply);
                  });
}

// --- The screen ------------------------------------------------------------------------------------

void BuildMailScreen(GameObject& parent, HomeUI& home) {
  GameObject& panel = parent.AddChild("MailPanel");
  panel.SetActive(false);
  SocialState& s = home.social;
  s.MailPanel = &panel;
  AddButton(panel, "MailPanelCloseButton", home.ButtonAction(&HomeUI::closemail));
  s.ClaimAllEnergyB = &AddButton(panel, "ClaimAllEnergyB", home.ButtonAction(&HomeUI::ClaimAllEnergy));
  s.ClaimAllMailB = &AddButton(panel, "ClaimAllMailB", home.ButtonAction(&HomeUI::PreClaimAllMail));
  s.DeleteAllMailB = &AddButton(panel, "DeleteAllMailB", home.ButtonAction(&HomeUI::DeleteAllMail));
  GameObject& list = panel.AddChild("MailListPanelContent");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  // A hidden template for the rows; the names of its children are the ones CollectViews searches
  // for.
  GameObject& row = list.AddChild("MailRow");
  row.SetActive(false);
  row.AddChild("BackgroundImage").AddComponent<Image>();
  for (const char* text : {"Date", "Time", "Msg", "Restante"}) row.AddChild(text).AddComponent<Text>();
  row.AddChild("Image").AddComponent<Image>();
  for (const char* button : {"GoButton", "ClaimButton", "DeleteButton"}) row.AddChild(button).AddComponent<Button>();
  s.mailScroll = std::make_unique<MailScroll>(home, list.AddComponent<RecycledListView>());
  // The template has to be in place before Start, so that the list has something to make its rows
  // from.
  s.mailScroll->Parameters.ItemPrefab = &row;
  s.mailScroll->Start();
  // Without a home panel only the button that opens the mailbox is left out; the mailbox itself is
  // complete.
  if (GameObject* home_panel = home.scene.HomePanel) {
    AddButton(*home_panel, "MailBoxButton", home.ButtonAction(&HomeUI::openmail));
  }
}

}  // namespace tri
