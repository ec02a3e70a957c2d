/*
 * Builds the services around one engine. The video player fetches through the downloader, which is
 * declared earlier so that it is constructed first and destroyed last.
 */
#include "platform/services/services.h"

#include <utility>

namespace tri {

PlatformServices::PlatformServices(Engine& engine, ServicesConfig config)
    : ads_(engine, std::move(config.ads)),
      push_(engine),
      notifications_(engine),
      game_services_(engine),
      share_(engine),
      downloader_(engine, config.webRoot / "adverts", std::move(config.ownAdvertsBaseUrl), config.downloadSeconds),
      video_(downloader_),
      tuner_(engine) {}

void PlatformServices::Poll() { ads_.Poll(); }

}  // namespace tri
