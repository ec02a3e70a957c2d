#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/script_data.h"
#include "platform/engine/routine.h"

namespace tri {

class HomeUI;
class RandomSource;

// The places of the game that offer a rewarded video, the argument of ShowRewardedAd.
enum AdPlacement : int {
  kEnergyVideo = 1,
  kBucksVideo = 2,
  kGoldVideo = 3,
  kTrialSkipVideo = 4,
  kTrial2xVideo = 5,
  kLeagueFreeVideo = 6,
  kTrainSkipVideo = 7,
};

// Videos a daily counter allows.
inline constexpr int kDailyVideoLimit = 10;

// The placement's name, as install attribution reports it ("" for a number that is no placement).
std::string_view AdPlacementName(int placement);

// What one watched video of the shop's kinds pays, from the two draws r1 (1 to 99) and r2 (1 to 14).
struct VideoPrize {
  int energy = 0;
  int gems = 0;
  int coins = 0;
};
VideoPrize VideoPrizeFor(int r1, int r2);

// Where a rewarded video comes from, by the configuration's shares in percent.
enum class AdvertSource { Service, OwnPicture, OwnVideo };
struct AdShares {
  int service = 0;
  int picture = 0;
  int video = 0;
};
// The shares of the "Ads" document; a missing document or share counts as 0.
AdShares ReadAdShares(const std::optional<ScriptData>& document);
// The source a draw u (1 to 99) picks: a draw above the sum of the shares gives a picture.
AdvertSource ChooseAdvert(int u, const AdShares& shares);

// One of the game's own adverts: its file's address and its link.
struct OwnAdvert {
  std::string url;
  std::string link;
};
// Draws one advert of an own-advert list ("AdsImg" with "Img"+n, or "AdsVid" with "Vid"+n, n from
// 1 to "Total"). None when the list is missing, its "Total" is not above 0, or the drawn entry's
// file name is not a plain name (the address is always the base address and that name).
std::optional<OwnAdvert> PickOwnAdvert(const std::optional<ScriptData>& list, std::string_view file_prefix,
                                       const std::string& base_address, RandomSource& random);

// Waits for the service's loaded video and shows it, or tells the player after ten seconds
// without one.
Routine WaitForServiceVideo(HomeUI& home);

// Hooks the game into the events of the controller's rewarded-video object, once it exists.
// The object belongs to the controller, so its handlers go away with it.
void AttachRewardedVideoHandlers(HomeUI& home);

// Sets or clears the five flags that tell the return from the background an advert caused it.
void SetAdvertFlags(HomeUI& home, bool on);

// The end of every advert, with or without a prize: the guard clears, the advert button works
// again, the trial list refreshes after a trial skip, the music comes back and the waiting
// overlay goes.
void CloseAdvert(HomeUI& home);

}  // namespace tri
