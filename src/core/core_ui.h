#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/backend_requests.h"
#include "core/facet.h"
#include "core/season_countdown.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/script_data.h"
#include "platform/engine/clock.h"
#include "platform/services/services.h"

namespace tri {

// The key and value a state save is called with say who asked for it: the exits, the logout, or
// any other save.
inline constexpr const char* kExitSaveKey = "OnExit";
inline constexpr const char* kLogoutSaveKey = "5";
inline constexpr const char* kLogoutSaveValue = "5555";

// The entry points of the start-up, the frame loop, the clock, the requests, the messages, the
// login, the load and the save, members of the state holder `HomeUI`, which derives from this
// facet and the six others. The core state groups are the holder's own (core/home_ui.h).
class CoreUI : public Facet<CoreUI> {
 public:
  // Expires with the controller: handlers that may run after it went away (backend replies,
  // service callbacks, posted work) hold this and do nothing once it has expired.
  std::weak_ptr<int> alive() const;

  // --- core/home_ui.cpp: life of the controller ------------------------------------------------
  // The controller wakes: it registers itself and hooks into the frame loop, the pause and the
  // quit of the application.
  void Awake();

  // --- core/startup.cpp ------------------------------------------------------------------------
  // The home scene starts: services, listeners and the login path.
  void Start();

  // --- core/frame_loop.cpp -------------------------------------------------------------------
  // The frame loop; it does nothing until the player is loaded.
  void Update(double delta_seconds);

  // --- core/season_countdown.cpp -----------------------------------------------------------------
  // The season countdown and the supporter days.
  void RemainTime();
  // What the countdown and the supporter line last showed.
  SeasonCountdownShown countdownShown;

  // --- core/pause_quit.cpp: background, return and the quit prompt -------------------------------
  void OnApplicationPause(bool pause);
  void OnApplicationQuit();
  void ConfirmQuit();
  void CancelQuit();
  void CloseApp();

  // --- core/server_clock.cpp -------------------------------------------------------------------
  // Whole seconds since 1970 of the server clock, and of the device's own clock.
  std::int64_t Current() const;
  std::int64_t CurrentLocal() const;
  // The home screen's calendar: the server clock plus two hours.
  UtcTime GameDate() const;

  // --- core/backend_requests.cpp ---------------------------------------------------------------
  // Sends an event the way every feature does: on an error reply `on_error` decides what the
  // player sees, otherwise `on_success` reads the script data. A reply that arrives after this
  // controller went away is dropped.
  void SendEvent(const BackendEvent& event, ErrorReaction on_error,
                 std::function<void(const ScriptData& data)> on_success);
  // For the few handlers that read the error reply themselves (refusals the server reports in
  // its errors document, repair markers, handlers that ignore the error flag).
  void SendEvent(const BackendEvent& event, std::function<void(const BackendReply& reply)> on_reply);
  // A reply handler for the typed requests, with the same guard.
  template <typename Reply>
  ReplyHandler<Reply> Guarded(std::function<void(const Reply&)> handler) const {
    return [alive_token = alive(), handler = std::move(handler)](const Reply& reply) {
      if (!alive_token.expired()) handler(reply);
    };
  }

  // --- core/fatal_messages.cpp: fatal messages and the message box ------------------------------
  void nointernet();
  void otherLogin();
  void newversion();
  void closeserver();
  // The close button of the message box.
  void closemsg();

  // --- core/login_screen.cpp: the login path (the screen itself is `Tester`) ----------------------
  void StartLogin();
  void GCLogin();
  void OnAuthStatusChange(GameServicesStatus status, const std::optional<std::string>& error);
  // Signs out for good when game services are signed in without a usable player id: the store
  // is wiped, the message box says so and the game quits.
  void LogOutFailLogin();
  // The logout button: a state save that ends in the login screen.
  void LogOut();
  // The filter of the name input: the character itself, or 0 to drop it.
  static char32_t nameValidation(char32_t c);

  // --- core/player_load.cpp, core/state_reload.cpp, core/state_save.cpp -----------------------------
  void LoadData(bool newacc);
  // Reads the player's state back from the backend: a full reload, a quick one (a return within
  // 30 seconds) or, with `resume`, an in-game one. Saving stays off until its reply is applied.
  void LoadExits(bool resume);
  // The league screen's control: an in-game reload.
  void LoadLiga();
  // Uploads the whole state; `key` and `val` are not sent, they select what the reply does
  // ("OnExit" the exit saves, "5"/"5555" the logout). Does nothing before the player is loaded,
  // while a reload is on its way and after a fatal message (`dontsave`). `on_reply`, when given,
  // learns after the reply's own handling whether the backend kept the state. False when nothing
  // was sent.
  bool SaveExits(const std::string& key, const std::string& val, std::function<void(bool saved)> on_reply = {});
  // What the reply of a save does; `key` and `val` are the ones the save was called with.
  void SaveExitsReply(const std::string& key, const std::string& val, const BackendReply& reply);

  // --- core/account_recovery.cpp: recovery address, device move, account actions and links ----
  void openrecover();
  void closerecover();
  void ChangeMail();
  void openrecoverP();
  void closerecoverP();
  void SendMail();
  // Moves the account of the address to this device with the mailed code; the game then quits
  // without saving.
  void ChangeDevices();
  void OnlinePlayer();
  void AcceptTerm();
  // Opens the administrators' panels for the privileged role, and closes them for everybody.
  void OpenSecret();
  void JoinTelegram();
  void JoinTwitter();
  void JoinInsta();
  void JoinFB();
  void JoinMail();
  void JoinTos();
  void JoinPolicy();
  void JoinWeb();
  void Calificar();

  // --- core/server_config.cpp ------------------------------------------------------------------
  void LoadBasic();
  void LoadBasicW(const ScriptData& config);
  // The configuration at a state reload: false when a gate failed and the reload must stop.
  bool LoadBasicW2(const ScriptData& config);
  void CheckBonos(const ScriptData& config);
  // The account holds the privileged role, which skips the version and maintenance gates.
  bool IsPrivileged() const;
};

}  // namespace tri
