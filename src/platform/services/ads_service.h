#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/event.h"
#include "platform/services/service_queue.h"

namespace tri {

// The simulated advertising service: rewarded videos, interstitials and banners.
//
// Every notification reaches the game through the engine's queue, in a later frame. A load
// completes after `loadSeconds` of frame time, failing with the text given to FailLoads, or
// with "No ad unit id" for an advert made without one.
//
// A full-screen advert opens in the frame after Show: the opening notification runs, then the
// application goes to the background. It holds the screen for a number of seconds of the
// device clock, because frames do not run while the application is in the background and the
// device clock is what still moves. When the time is up the application returns at once and,
// in the next frame, a rewarded video reports its reward and then every advert reports that it
// closed. Returning to the application early (CloseShowing, or a resume from the front end)
// closes the advert without a reward. A shown advert is used up and must be loaded again.
//
// Since no frame runs while an advert holds the screen, the front end's loop calls Poll (via
// PlatformServices::Poll) once per turn, also when the engine declined to run a frame.

// A request for one load. The simulation needs nothing from it; the game builds a fresh
// default one for every load.
struct AdRequest {};

struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdKind { Rewarded, Interstitial, Banner };
enum class AdState { Idle, Loading, Loaded, Showing, Destroyed };
enum class AdPosition { Top, Bottom };
// The smart banner spans the screen's width; the service chooses its height.
enum class AdSize { SmartBanner };

// Whether a full-screen advert takes the application to the background while it shows, as a
// phone does. The game's pause handler relies on this, so it is on by default.
enum class AdPause { PauseApplication, KeepRunning };

const char* AdKindName(AdKind kind);
const char* AdStateName(AdState state);

struct AdsOptions {
  double loadSeconds = 0.5;        // frame time from Load to loaded / failed to load
  double videoSeconds = 5;         // device-clock time a rewarded video plays
  double interstitialSeconds = 3;  // device-clock time an interstitial or an opened banner holds the screen
  AdPause pause = AdPause::PauseApplication;
  AdReward reward{"Reward", 1};  // what a fully watched video reports
};

class AdsService;

// What the three kinds of advert share: identity, state and the four common notifications.
// A handler must not destroy the advert whose notification it is handling, since that event is
// still running; an advert to be replaced is let go of outside its own handlers.
class AdObject {
 public:
  virtual ~AdObject();
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unit_id_; }
  AdState state() const { return state_; }

  Event<> onLoaded;
  Event<std::string> onFailedToLoad;  // the error text
  Event<> onOpening;
  Event<> onClosed;

 protected:
  AdObject(AdsService& service, AdKind kind, std::string unit_id);
  void RequestLoad();
  void RequestShow();
  void RequestDestroy();

  AdsService* service_;  // cleared when the service goes first

 private:
  friend class AdsService;

  AdKind kind_;
  std::string unit_id_;
  AdState state_ = AdState::Idle;
  double load_left_ = 0;
  ServiceQueue queue_;  // notifications of this object; dropped when it is destroyed
};

class RewardedAd final : public AdObject {
 public:
  // Starts a load (a loaded video is replaced); ignored, with a log line, while it shows.
  void Load(const AdRequest& request);
  bool IsLoaded() const { return state() == AdState::Loaded; }
  // Shows a loaded video; an unloaded one is not shown (a log line says so).
  void Show();

  Event<AdReward> onRewardEarned;

 private:
  friend class AdsService;
  RewardedAd(AdsService& service, std::string unit_id);
};

class InterstitialAd final : public AdObject {
 public:
  void Load(const AdRequest& request);
  bool IsLoaded() const { return state() == AdState::Loaded; }
  void Show();
  // After Destroy the object sends nothing more and ignores every call.
  void Destroy();

 private:
  friend class AdsService;
  InterstitialAd(AdsService& service, std::string unit_id);
};

class BannerAd final : public AdObject {
 public:
  void Load(const AdRequest& request);
  // A banner shown before its load completes appears once it has loaded.
  void Show();
  void Hide();
  void Destroy();

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool shown() const { return shown_; }
  bool IsVisible() const { return shown_ && state() == AdState::Loaded; }
  // Derived from the engine's screen at the moment of asking: the full width, and the height
  // of a smart banner (32, 50 or 90 density-independent pixels, by the screen's height).
  int HeightInPixels() const;
  int WidthInPixels() const;

  // The player taps a visible banner: it opens over the game like an interstitial.
  void Tap();

 private:
  friend class AdsService;
  BannerAd(AdsService& service, std::string unit_id, AdSize size, AdPosition position);
  AdSize size_;
  AdPosition position_;
  bool shown_ = false;
};

class AdsService {
 public:
  // The service must go before the engine; advert objects may outlive it (they go quiet).
  explicit AdsService(Engine& engine, AdsOptions options = {});
  ~AdsService();
  AdsService(const AdsService&) = delete;
  AdsService& operator=(const AdsService&) = delete;

  void Initialize(std::function<void()> completion);
  bool initialized() const { return initialized_; }

  std::unique_ptr<RewardedAd> CreateRewardedAd(std::string unit_id);
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string unit_id);
  std::unique_ptr<BannerAd> CreateBanner(std::string unit_id, AdSize size, AdPosition position);

  // --- Simulation controls, for tests and the console ---------------------------------------
  AdsOptions& options() { return options_; }
  // Every load completing from now on fails with this text (an empty one gives "Simulated load
  // failure"), until SucceedLoads.
  void FailLoads(std::string error);
  void SucceedLoads();
  bool loadsFail() const { return !fail_text_.empty(); }

  bool IsShowing() const { return showing_ != nullptr; }
  const AdObject* showing() const { return showing_; }
  // Seconds of the device clock the opened advert still holds the screen; nullopt while no
  // advert has opened.
  std::optional<double> showingSecondsLeft() const;
  // The player closes the showing advert before its time: closed, without a reward.
  void CloseShowing();
  // Ends the showing advert when its time on the device clock is up.
  void Poll();

  // The live advert objects, in creation order (the console lists them).
  const std::vector<AdObject*>& ads() const { return ads_; }

 private:
  friend class AdObject;
  friend class RewardedAd;
  friend class InterstitialAd;
  friend class BannerAd;

  enum class CloseReason { TimeUp, Early };

  void Register(AdObject& ad);
  void Unregister(AdObject& ad);
  void Abandon(AdObject& ad);
  void StartLoad(AdObject& ad);
  void FinishLoad(AdObject& ad);
  void StartShow(AdObject& ad, double hold_seconds);
  void Open(AdObject& ad, std::uint64_t show);
  void Close(CloseReason reason);
  bool TimeIsUp() const;
  void ResumeApplication();
  void Update(double delta_seconds);
  void OnApplicationPause(bool paused);

  Engine& engine_;
  AdsOptions options_;
  ServiceQueue queue_;
  HookId hook_ = 0;
  Event<bool>::HandlerId pause_handler_ = 0;
  bool initialized_ = false;
  std::string fail_text_;
  std::vector<AdObject*> ads_;

  AdObject* showing_ = nullptr;  // asked to show; opens in the next frame
  bool opened_ = false;
  bool paused_by_us_ = false;
  bool resuming_ = false;
  std::uint64_t show_count_ = 0;  // tells a queued opening whether its showing still stands
  UtcTime opened_at_{};
  double hold_seconds_ = 0;
};

}  // namespace tri
