#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/engine_core.h"
#include "platform/services/ads_service.h"
#include "platform/services/attribution.h"
#include "platform/services/audio.h"
#include "platform/services/downloader.h"
#include "platform/services/game_services.h"
#include "platform/services/link_opener.h"
#include "platform/services/local_notifications.h"
#include "platform/services/performance_tuner.h"
#include "platform/services/push_service.h"
#include "platform/services/share_sheet.h"
#include "platform/services/video_player.h"

namespace tri {

struct ServicesConfig {
  // The folder standing for the game's web server: own adverts come from <webRoot>/adverts.
  std::filesystem::path webRoot;
  std::string ownAdvertsBaseUrl;  // the adverts' base address (a setting)
  AdsOptions ads;
  double downloadSeconds = 0.3;  // frame time one own-advert download takes
};

// Every platform service the game uses, in one object. It must be destroyed before the engine.
class PlatformServices {
 public:
  PlatformServices(Engine& engine, ServicesConfig config);

  AdsService& ads() { return ads_; }
  PushService& push() { return push_; }
  LocalNotifications& notifications() { return notifications_; }
  GameServices& gameServices() { return game_services_; }
  ShareSheet& share() { return share_; }
  Attribution& attribution() { return attribution_; }
  LinkOpener& links() { return links_; }
  Downloader& downloader() { return downloader_; }
  VideoPlayer& video() { return video_; }
  PerformanceTuner& tuner() { return tuner_; }
  Audio& audio() { return audio_; }

  // Lets the services that keep running while the application is in the background (an
  // advert holding the screen) look at the device clock. The front end's loop calls it once
  // per turn, also when the engine ran no frame.
  void Poll();

 private:
  AdsService ads_;
  PushService push_;
  LocalNotifications notifications_;
  GameServices game_services_;
  ShareSheet share_;
  Attribution attribution_;
  LinkOpener links_;
  Downloader downloader_;
  VideoPlayer video_;
  PerformanceTuner tuner_;
  Audio audio_;
};

}  // namespace tri
