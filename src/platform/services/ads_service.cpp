/*
 * Simulates adverts: loads finish after a set time, and a shown advert holds the screen until its
 * time is up, it is closed early or the game lets go of it. Each advert registers itself with the
 * service, which keeps plain pointers and owns none of them. The game's requests change state at
 * once, while its notifications go through a queue on each advert. A single showing_ pointer
 * allows one advert on the screen at a time, and the engine's update hook drives both load timers
 * and closing.
 */
#include "platform/services/ads_service.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/debug_log.h"

namespace tri {

namespace {

constexpr double kTimeTolerance = 1e-9;

std::string Describe(const AdObject& ad) { return std::string(AdKindName(ad.kind())) + " '" + ad.unitId() + "'"; }

}  // namespace

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return "rewarded video";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Banner:
      return "banner";
  }
  return "advert";
}

const char* AdStateName(AdState state) {
  switch (state) {
    case AdState::Idle:
      return "idle";
    case AdState::Loading:
      return "loading";
    case AdState::Loaded:
      return "loaded";
    case AdState::Showing:
      return "showing";
    case AdState::Destroyed:
      return "destroyed";
  }
  return "unknown";
}

// --- AdObject --------------------------------------------------------------------------------

AdObject::AdObject(AdsService& service, AdKind kind, std::string unit_id)
    : service_(&service), kind_(kind), unit_id_(std::move(unit_id)), queue_(service.engine_) {
  service.Register(*this);
}

AdObject::~AdObject() {
  // The service clears this pointer when it is destroyed first, so the two can go in either order.
  if (service_ != nullptr) service_->Unregister(*this);
}

void AdObject::RequestLoad() {
  if (service_ == nullptr || state_ == AdState::Destroyed) {
    Log("Ads: load of a destroyed " + Describe(*this) + " ignored");
    return;
  }
  service_->StartLoad(*this);
}

void AdObject::RequestShow() {
  if (service_ == nullptr || state_ == AdState::Destroyed) {
    Log("Ads: show of a destroyed " + Describe(*this) + " ignored");
    return;
  }
  // A show needs a finished load, and it uses that load up: a closed video or interstitial goes
  // back to Idle and must be loaded again.
  if (state_ != AdState::Loaded) {
    Log("Ads: " + Describe(*this) + " is not loaded (" + AdStateName(state_) + "); nothing shown");
    return;
  }
  const AdsOptions& options = service_->options_;
  service_->StartShow(*this, kind_ == AdKind::Rewarded ? options.videoSeconds : options.interstitialSeconds);
}

void AdObject::RequestDestroy() {
  if (state_ == AdState::Destroyed) return;
  // Marked as destroyed before the screen is given back, so a repeated request made during the
  // resume returns at the check above.
  state_ = AdState::Destroyed;
  // Queued notifications hold a reference to this advert, so none may be left to run after it is
  // destroyed.
  queue_.DropPending();
  if (service_ != nullptr) service_->Abandon(*this);
}

// --- The three kinds -------------------------------------------------------------------------

RewardedAd::RewardedAd(AdsService& service, std::string unit_id)
    : AdObject(service, AdKind::Rewarded, std::move(unit_id)) {}

void RewardedAd::Load(const AdRequest&) { RequestLoad(); }
void RewardedAd::Show() { RequestShow(); }

InterstitialAd::InterstitialAd(AdsService& service, std::string unit_id)
    : AdObject(service, AdKind::Interstitial, std::move(unit_id)) {}

void InterstitialAd::Load(const AdRequest&) { RequestLoad(); }
void InterstitialAd::Show() { RequestShow(); }
void InterstitialAd::Destroy() { RequestDestroy(); }

BannerAd::BannerAd(AdsService& service, std::string unit_id, AdSize size, AdPosition position)
    : AdObject(service, AdKind::Banner, std::move(unit_id)), size_(size), position_(position) {}

void BannerAd::Load(const AdRequest&) { RequestLoad(); }

void BannerAd::Show() {
  if (state() == AdState::Destroyed) return;
  // Only the wish to be shown is recorded, so this may be called before the banner has loaded.
  shown_ = true;
}

void BannerAd::Hide() { shown_ = false; }

void BannerAd::Destroy() {
  shown_ = false;
  RequestDestroy();
}

int BannerAd::WidthInPixels() const {
  if (service_ == nullptr) return 0;
  return std::max(service_->engine_.screen().width, 0);
}

int BannerAd::HeightInPixels() const {
  if (service_ == nullptr) return 0;
  const Screen& screen = service_->engine_.screen();
  const int shorter = std::min(screen.width, screen.height);
  if (shorter <= 0) return 0;
  // Phones are laid out in density-independent pixels; a portrait phone is about 360 of them
  // wide, which gives the density. The smart banner's height steps with the screen's height.
  const double density = shorter / 360.0;
  const double height_dp = screen.height / density;
  // A 1080 x 1920 screen has density 3 and is 640 units high, giving 50 units or 150 pixels.
  // Turned to landscape it is 360 units high, giving 32 units or 96 pixels.
  const int banner_dp = height_dp <= 400 ? 32 : (height_dp <= 720 ? 50 : 90);
  return static_cast<int>(std::lround(banner_dp * density));
}

void BannerAd::Tap() {
  if (service_ == nullptr || !IsVisible()) {
    Log("Ads: tap on a " + Describe(*this) + " that is not visible ignored");
    return;
  }
  // A tapped banner opens a full-screen page that holds the screen as long as an interstitial
  // does.
  service_->StartShow(*this, service_->options_.interstitialSeconds);
}

// --- AdsService ------------------------------------------------------------------------------

AdsService::AdsService(Engine& engine, AdsOptions options)
    : engine_(engine), options_(std::move(options)), queue_(engine) {
  hook_ = engine_.AddUpdate([this](double delta) { Update(delta); });
  pause_handler_ = engine_.app().onPause.Add([this](bool paused) { OnApplicationPause(paused); });
}

AdsService::~AdsService() {
  engine_.RemoveUpdate(hook_);
  engine_.app().onPause.Remove(pause_handler_);
  // Adverts may outlive the service. They are detached, so later load and show requests are just
  // logged, and their queued calls are dropped because some captured this service.
  for (AdObject* ad : ads_) {
    ad->service_ = nullptr;
    ad->queue_.DropPending();
  }
}

void AdsService::Initialize(std::function<void()> completion) {
  queue_.Post([this, completion = std::move(completion)] {
    initialized_ = true;
    if (completion) completion();
  });
}

std::unique_ptr<RewardedAd> AdsService::CreateRewardedAd(std::string unit_id) {
  return std::unique_ptr<RewardedAd>(new RewardedAd(*this, std::move(unit_id)));
}

std::unique_ptr<InterstitialAd> AdsService::CreateInterstitialAd(std::string unit_id) {
  return std::unique_ptr<InterstitialAd>(new InterstitialAd(*this, std::move(unit_id)));
}

std::unique_ptr<BannerAd> AdsService::CreateBanner(std::string unit_id, AdSize size, AdPosition position) {
  return std::unique_ptr<BannerAd>(new BannerAd(*this, std::move(unit_id), size, position));
}

void AdsService::FailLoads(std::string error) {
  // An empty fail_text_ means that loads succeed, so an empty error is replaced by a default text
  // to keep the failure switched on.
  fail_text_ = error.empty() ? std::string("Simulated load failure") : std::move(error);
}

void AdsService::SucceedLoads() { fail_text_.clear(); }

void AdsService::Register(AdObject& ad) { ads_.push_back(&ad); }

void AdsService::Unregister(AdObject& ad) {
  // Takes the advert off the screen first; otherwise showing_ would keep pointing at a destroyed
  // object.
  Abandon(ad);
  std::erase(ads_, &ad);
}

void AdsService::Abandon(AdObject& ad) {
  if (showing_ != &ad) return;
  // The game let go of the advert on the screen: take the screen back without notifications.
  showing_ = nullptr;
  opened_ = false;
  ResumeApplication();
}

void AdsService::StartLoad(AdObject& ad) {
  // The second test catches a tapped banner, which holds the screen while its state stays Loaded.
  // A repeated load that is not ignored restarts the timer from the full time.
  if (ad.state_ == AdState::Showing || showing_ == &ad) {
    Log("Ads: load of the showing " + Describe(ad) + " ignored");
    return;
  }
  ad.state_ = AdState::Loading;
  ad.load_left_ = options_.loadSeconds;
}

void AdsService::StartShow(AdObject& ad, double hold_seconds) {
  if (showing_ != nullptr) {
    Log("Ads: " + Describe(*showing_) + " is on the screen; " + Describe(ad) + " not shown");
    return;
  }
  if (ad.kind_ != AdKind::Banner) ad.state_ = AdState::Showing;
  showing_ = &ad;
  opened_ = false;
  hold_seconds_ = hold_seconds;
  // Numbers this showing. If it is closed and the advert shown again before the queue runs, the
  // old opening carries an outdated number and Open ignores it.
  const std::uint64_t show = ++show_count_;
  ad.queue_.Post([this, &ad, show] { Open(ad, show); });
}

void AdsService::Open(AdObject& ad, std::uint64_t show) {
  if (showing_ != &ad || opened_ || show != show_count_) return;
  opened_ = true;
  // The holding time counts from the opening, not from the request to show.
  opened_at_ = engine_.clock().Now();
  ad.onOpening.Invoke();
  // The handler may have destroyed or closed the advert; then the screen stays with the game.
  if (showing_ != &ad) return;
  // A game that was already paused is left alone, so closing the advert will not resume a pause
  // that someone else made.
  if (options_.pause == AdPause::PauseApplication && !engine_.app().paused()) {
    // Set before pausing, so that if a pause handler closes the advert, ResumeApplication still
    // knows there is a pause to undo.
    paused_by_us_ = true;
    engine_.app().SetPaused(true);
  }
}

void AdsService::CloseShowing() {
  if (showing_ == nullptr) {
    Log("Ads: no advert is showing; nothing to close");
    return;
  }
  Close(CloseReason::Early);
}

bool AdsService::TimeIsUp() const { return AddSeconds(opened_at_, hold_seconds_) <= engine_.clock().Now(); }

std::optional<double> AdsService::showingSecondsLeft() const {
  if (showing_ == nullptr || !opened_) return std::nullopt;
  const Micros left = AddSeconds(opened_at_, hold_seconds_) - engine_.clock().Now();
  return left.count() > 0 ? static_cast<double>(left.count()) / 1e6 : 0.0;
}

void AdsService::Poll() {
  if (showing_ != nullptr && opened_ && TimeIsUp()) Close(CloseReason::TimeUp);
}

void AdsService::Close(CloseReason reason) {
  AdObject& ad = *showing_;
  // The screen is freed before any notification is queued, so a handler that shows another advert
  // finds it available. The reference above keeps the advert reachable after the pointer is
  // cleared.
  showing_ = nullptr;
  opened_ = false;
  ++show_count_;  // an opening still queued for this showing will not run
  ad.state_ = ad.kind_ == AdKind::Banner ? AdState::Loaded : AdState::Idle;

  // The reward needs a video that played its full time, and it is queued ahead of onClosed so the
  // game learns of it first.
  if (ad.kind_ == AdKind::Rewarded && reason == CloseReason::TimeUp) {
    auto& video = static_cast<RewardedAd&>(ad);
    ad.queue_.Post([&video, reward = options_.reward] { video.onRewardEarned.Invoke(reward); });
  }
  ad.queue_.Post([&ad] { ad.onClosed.Invoke(); });
  ResumeApplication();
}

void AdsService::ResumeApplication() {
  if (!paused_by_us_) return;
  paused_by_us_ = false;
  // Marks the resume as the service's own, so OnApplicationPause does not take it for the player
  // coming back.
  resuming_ = true;
  engine_.app().SetPaused(false);
  resuming_ = false;
}

void AdsService::OnApplicationPause(bool paused) {
  if (paused || resuming_ || showing_ == nullptr || !opened_) return;
  // The player came back to the game while the advert held the screen: that closes it, with
  // the reward only when the video had played to its end.
  paused_by_us_ = false;
  Close(TimeIsUp() ? CloseReason::TimeUp : CloseReason::Early);
}

void AdsService::Update(double delta_seconds) {
  for (AdObject* ad : ads_) {
    if (ad->state_ != AdState::Loading) continue;
    ad->load_left_ -= delta_seconds;
    // Frame durations add up with rounding errors: 5 frames of 0.1 s make half a second.
    if (ad->load_left_ > kTimeTolerance) continue;
    FinishLoad(*ad);
  }
  // Runs after the loads in every update, closing an advert whose time has passed even if no other
  // event arrives.
  Poll();
}

void AdsService::FinishLoad(AdObject& ad) {
  // A simulated failure takes precedence over a missing unit id. Results are posted rather than
  // called directly, so a handler that creates or deletes adverts does not change ads_ while
  // Update is walking it.
  std::string error = fail_text_;
  if (error.empty() && ad.unit_id_.empty()) error = "No ad unit id";
  if (!error.empty()) {
    ad.state_ = AdState::Idle;
    ad.queue_.Post([&ad, error = std::move(error)] { ad.onFailedToLoad.Invoke(error); });
    return;
  }
  ad.state_ = AdState::Loaded;
  ad.queue_.Post([&ad] { ad.onLoaded.Invoke(); });
}

}  // namespace tri
