#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/home_state.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class HomeUI;

// Mail kinds ("Type") and the template of the row the list makes when there is nothing to show.
inline constexpr std::string_view kNoticeMail = "1";
inline constexpr std::string_view kRewardMail = "2";
inline constexpr std::string_view kEquipmentMail = "3";
inline constexpr std::string_view kPlaceholderMail = "-1";

// One row of the mailbox: a mail document as the row shows it.
struct MailManager {
  std::string date;  // "dd/MM" of the local arrival time
  std::string time;  // "HH:mm" of the local arrival time
  std::string FromID;
  std::string IDMail;
  std::string type;
  std::string PT1, PT2, PT3, PT4, PT5, PT6, PT7, PT8;
  std::string PV1, PV2, PV3, PV4, PV5, PV6, PV7, PV8;
  std::string Open;
  std::string Status;
  std::string IDA;
  std::string Info;
  std::string Msg;
  std::string Temp;
  std::string CodeTemp;
  UtcTime HDate{};  // the arrival instant; the row shows it in the device's local time

  // Prize slot k (1 to 8): type and amount.
  const std::string& PT(int k) const;
  const std::string& PV(int k) const;
};

// A mail document as a row record; the arrival day and time are written in the offset `local`
// from UTC (the device's time zone at that instant).
MailManager MailRecord(const ScriptData& doc, std::chrono::minutes local);
// The device's offset from UTC at an instant; none when the system gives no time zone.
std::chrono::minutes LocalOffsetAt(UtcTime t);
// A moment shown `local` ahead of UTC as a row's day ("dd/MM") and clock ("HH:mm").
struct DayAndClock {
  std::string date, time;
};
DayAndClock DayAndClockOf(UtcTime t, std::chrono::minutes local);

// The whole days a mail has left, truncated toward zero: its arrival minus the server clock
// less seven days. Negative once it is past.
std::int64_t MailDaysLeft(UtcTime arrival, UtcTime server_clock);

struct MyItemViewsHolderMail final : RowView {
  void CollectViews() override;
  Text* Date = nullptr;
  Text* Time = nullptr;
  Text* Msg = nullptr;
  Text* Restante = nullptr;
  Button* Go = nullptr;
  Button* Claim = nullptr;
  Button* Delete = nullptr;
  Image* Icono = nullptr;
  Image* Background = nullptr;  // the row's own image
};

struct MyParamsMail : ListParams<MailManager> {};

class MailScroll final : public LinearListScreen<MailManager, MyItemViewsHolderMail> {
 public:
  MailScroll(HomeUI& home, RecycledListView& view);

  // Sends the load request; its reply renews "lastMail" and replaces the cache.
  void GetMails();
  // The server clock in whole seconds since 1970, as milliseconds.
  std::int64_t Current() const;

  // The text a row shows for a mail, which also titles its prize panel.
  std::string RowText(const MailManager& mail) const;
  // The text of the prize panel of a claimed reward.
  std::string PanelText(const MailManager& mail) const;
  // The category of template "30" (row and panel alike).
  std::string CategoryText(const MailManager& mail) const;
  // The pack word of template "15"; the panel reads pack "7" as well.
  static std::string_view PackWord(std::string_view info, bool in_panel);

  // The Go button of a notice: navigation, then the notice is opened and the mailbox closes.
  void Goto(const MailManager& mail);
  // The Claim and Delete buttons of a row.
  void ClaimIt(MyItemViewsHolderMail& row, const MailManager& mail);
  void DeleteMail(MyItemViewsHolderMail& row, const MailManager& mail);
  // Whether any prize slot holds an item (types 18 to 25).
  static bool checkisItem(const MailManager& mail);
  // The list's forms of the reward functions.
  void getTypeVal(const std::string& type, const std::string& amount);
  std::string GetItemImg(const std::string& type, const std::string& value);
  std::string GetRoute(const std::string& type);

  int claimableCount = 0;
  int settledCount = 0;

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(MyItemViewsHolderMail& row, MailManager& model) override;
  void ConnectRow(MyItemViewsHolderMail& row) override;

 private:
  void OnRewardReply(const MailManager& mail, const BackendReply& reply);
  void OnEquipmentReply(const MailManager& mail, const BackendReply& reply);
  HomeUI& home_;
};

// Builds the mailbox panel, hidden, under `parent`, and the mail button on the home panel.
void BuildMailScreen(GameObject& parent, HomeUI& home);

}  // namespace tri
