#pragma once

#include <array>
#include <string_view>

// The keys of the documents the game and the backend exchange: the documents a reply's script
// data carries, and the fields of the player document within them. Each is named as it is
// spelled, so `doc_keys::playerGold` is the key "playerGold".
namespace tri::doc_keys {

// --- Replies ----------------------------------------------------------------------------------

// The server configuration, in the replies of the load, the reload and its own request.
inline constexpr std::string_view TriData = "TriData";
// The player document (below), in full in the load and the reload, in part after a grant.
inline constexpr std::string_view player_Data = "player_Data";
// The tutorial missions started and finished.
inline constexpr std::string_view Tutorial = "Tutorial";
// The answer of a name check, an address change and a device move.
inline constexpr std::string_view Success = "Success";
// The day's count of rewarded videos after one more.
inline constexpr std::string_view Video = "Video";
// A player's card.
inline constexpr std::string_view ProfileData = "ProfileData";

// The load's lists for the home screen.
inline constexpr std::string_view EventsData = "EventsData";
inline constexpr std::string_view PEventsData = "PEventsData";
inline constexpr std::string_view StoreData = "StoreData";
inline constexpr std::string_view player_TimeData = "player_TimeData";
inline constexpr std::string_view player_TimeDataMMT = "player_TimeDataMMT";
inline constexpr std::string_view player_TrialData = "player_TrialData";
inline constexpr std::string_view Privates = "Privates";
inline constexpr std::string_view Mails = "Mails";
inline constexpr std::string_view Share = "Share";

// The reload's documents besides the player's: the timers, the items, the completion counts,
// the purchases, the share claim and the administrators' figures.
inline constexpr std::string_view player_Active = "player_Active";
inline constexpr std::string_view player_ItemsData = "player_ItemsData";
inline constexpr std::string_view Stats = "Stats";
inline constexpr std::string_view Compras = "Compras";
// The entrants per event, the backend's own count beside the saved state.
inline constexpr std::string_view NECounter = "NECounter";
inline constexpr std::string_view ClaimShare = "ClaimShare";
// The one-time gifts' markers: the newbie gift ("1" once claimed) and the code of the last
// code gift claimed.
inline constexpr std::string_view ClaimNoob = "ClaimNoob";
inline constexpr std::string_view ClaimM = "ClaimM";
// The player's improvement levels, a list "Improves" of objects with "Level", by position.
inline constexpr std::string_view Improve = "Improve";
inline constexpr std::string_view AllStats = "AllStats";
inline constexpr std::string_view Activos = "Activos";
inline constexpr std::string_view ActivosN = "ActivosN";

// The fields of a player's card besides its name and flag.
inline constexpr std::string_view Lvl = "Lvl";
inline constexpr std::string_view Club = "Club";
inline constexpr std::string_view LastSeen = "LastSeen";
inline constexpr std::string_view ownMsg = "ownMsg";

// --- The player document ------------------------------------------------------------------------

// Who the player is: the account's role code (the blocked role stops the load), its id and
// display name, and the game version that saved last.
inline constexpr std::string_view isHappy = "isHappy";
inline constexpr std::string_view UserHappy = "UserHappy";
inline constexpr std::string_view playerID = "playerID";
inline constexpr std::string_view displayName = "displayName";
inline constexpr std::string_view UserVer = "UserVer";

// The player's values, kept as decimal texts.
inline constexpr std::string_view playerXP = "playerXP";
inline constexpr std::string_view playerGold = "playerGold";
inline constexpr std::string_view playerEnergy = "playerEnergy";
inline constexpr std::string_view playerPEnergy = "playerPEnergy";
inline constexpr std::string_view playerMaxEnergia = "playerMaxEnergia";
inline constexpr std::string_view playerPremium = "playerPremium";
inline constexpr std::string_view playerRGold = "playerRGold";
inline constexpr std::string_view playerBGold = "playerBGold";
inline constexpr std::string_view playerTickets = "playerTickets";
inline constexpr std::string_view playerFans = "playerFans";
inline constexpr std::string_view playerNivel = "playerNivel";
inline constexpr std::string_view playerAttr1 = "playerAttr1";
inline constexpr std::string_view playerAttr2 = "playerAttr2";
inline constexpr std::string_view playerAttr3 = "playerAttr3";
inline constexpr std::string_view playerAttr4 = "playerAttr4";
inline constexpr std::string_view playerAttr5 = "playerAttr5";
inline constexpr std::string_view playerAttr6 = "playerAttr6";
inline constexpr std::string_view playerAttr7 = "playerAttr7";
// The league and Pro Series attribute sets.
inline constexpr std::string_view LigaStat1 = "LigaStat1";
inline constexpr std::string_view LigaStat2 = "LigaStat2";
inline constexpr std::string_view LigaStat3 = "LigaStat3";
inline constexpr std::string_view LigaStat4 = "LigaStat4";
inline constexpr std::string_view LigaStat5 = "LigaStat5";
inline constexpr std::string_view LigaStat6 = "LigaStat6";
inline constexpr std::string_view LigaStat7 = "LigaStat7";
inline constexpr std::string_view playerPAttr1 = "playerPAttr1";
inline constexpr std::string_view playerPAttr2 = "playerPAttr2";
inline constexpr std::string_view playerPAttr3 = "playerPAttr3";
inline constexpr std::string_view playerPAttr4 = "playerPAttr4";
inline constexpr std::string_view playerPAttr5 = "playerPAttr5";
inline constexpr std::string_view playerPAttr6 = "playerPAttr6";
inline constexpr std::string_view playerPAttr7 = "playerPAttr7";
inline constexpr std::array kPlayerAttrs{playerAttr1, playerAttr2, playerAttr3, playerAttr4,
                                         playerAttr5, playerAttr6, playerAttr7};
inline constexpr std::array kLigaStats{LigaStat1, LigaStat2, LigaStat3, LigaStat4, LigaStat5, LigaStat6, LigaStat7};
inline constexpr std::array kPlayerPAttrs{playerPAttr1, playerPAttr2, playerPAttr3, playerPAttr4,
                                          playerPAttr5, playerPAttr6, playerPAttr7};

// Tiredness, the three supplement stocks (seconds), and values of their own.
inline constexpr std::string_view Tired = "Tired";
inline constexpr std::string_view IPro = "IPro";
inline constexpr std::string_view IBeb = "IBeb";
inline constexpr std::string_view ICre = "ICre";
inline constexpr std::string_view GenJun = "GenJun";
inline constexpr std::string_view Team = "Team";
inline constexpr std::string_view Special1 = "Special1";
inline constexpr std::string_view Special2 = "Special2";

// The switches, the language index and the banner position.
inline constexpr std::string_view playerMusic = "playerMusic";
inline constexpr std::string_view playerFxSound = "playerFxSound";
inline constexpr std::string_view playerNotifications = "playerNotifications";
inline constexpr std::string_view playerNotificationsE = "playerNotificationsE";
inline constexpr std::string_view playerNotificationsP = "playerNotificationsP";
inline constexpr std::string_view playerLang = "playerLang";
inline constexpr std::string_view PubP = "PubP";

// The flag, the avatar's layers and the card's club-seeking mark.
inline constexpr std::string_view playerFlag = "playerFlag";
inline constexpr std::string_view Avatar = "Avatar";
inline constexpr std::string_view CAvatar = "CAvatar";
inline constexpr std::string_view AccAvatar = "AccAvatar";
inline constexpr std::string_view FAvatar = "FAvatar";
inline constexpr std::string_view FacAvatar = "FacAvatar";
inline constexpr std::string_view PAvatar = "PAvatar";
inline constexpr std::string_view BAvatar = "BAvatar";
inline constexpr std::array kAvatarLayers{Avatar, CAvatar, AccAvatar, FAvatar, FacAvatar, PAvatar, BAvatar};
inline constexpr std::string_view SeekClub = "SeekClub";

// The supporter flag ("1") and the end of the supporter period.
inline constexpr std::string_view Supporter = "Supporter";
inline constexpr std::string_view SupporterX = "SupporterX";
inline constexpr std::string_view FRank1 = "FRank1";
inline constexpr std::string_view FRank2 = "FRank2";
inline constexpr std::string_view FRank3 = "FRank3";
inline constexpr std::string_view UserMail = "UserMail";
// Whether the account has joined the global chat room ("1").
inline constexpr std::string_view CALL1 = "CALL1";

// The day's counters, which the backend sets back to 0 when a new game day begins.
inline constexpr std::string_view TodayVideo = "TodayVideo";
inline constexpr std::string_view TodayVideo1 = "TodayVideo1";
inline constexpr std::string_view TodayVideo2 = "TodayVideo2";
inline constexpr std::string_view TodayVideo3 = "TodayVideo3";
// The shop's purchase counters, named by their products.
inline constexpr std::string_view psuple0 = "psuple0";
inline constexpr std::string_view pequip0 = "pequip0";
inline constexpr std::string_view pequip1 = "pequip1";
inline constexpr std::string_view TaskReset = "TaskReset";
inline constexpr std::string_view TryEvent = "TryEvent";
inline constexpr std::string_view TryEventC = "TryEventC";
inline constexpr std::string_view RelaxCounter = "RelaxCounter";
// Whether the player entered the day's event race.
inline constexpr std::string_view JEvent = "JEvent";
// Whether energy may be sent to friends today.
inline constexpr std::string_view F2Energy = "F2Energy";
// The month's counts of finished trials and trainings, which start again with each game month.
inline constexpr std::string_view FinTrialT = "FinTrialT";
inline constexpr std::string_view FinTrainT = "FinTrainT";
// The accepted terms of use.
inline constexpr std::string_view Terms = "Terms";
// The equipment the player owns: the worn pieces (each with its slot "Use"), the stored ones, and
// the stored ones alone as "Load_Equips" answers; each piece {"IDEquip", "Level", "Time" (days
// left), "_id": {"$oid"}}.
inline constexpr std::string_view player_EquipsData = "player_EquipsData";
inline constexpr std::string_view EquipsData = "EquipsData";
inline constexpr std::string_view Equips = "Equips";
inline constexpr std::string_view IDEquip = "IDEquip";
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view Use = "Use";
inline constexpr std::string_view _id = "_id";
inline constexpr std::string_view oid = "$oid";

// --- Trial records ----------------------------------------------------------------------------
// The records reply's lists: the player's all-time and season bests ({"Trial", "Time"}), the
// world records and the national records of the player's flag ({"Type", "Time", "Name"}); times
// in seconds with two decimals.
inline constexpr std::string_view PTime = "PTime";
inline constexpr std::string_view TTime = "TTime";
inline constexpr std::string_view GTime = "GTime";
inline constexpr std::string_view NTime = "NTime";
// The records lists of "Load_GTime2" and "CompareTime", and how often a record was set.
inline constexpr std::string_view GlobalTime = "GlobalTime";
inline constexpr std::string_view GlobalTimeRN = "GlobalTimeRN";
inline constexpr std::string_view NTrial = "NTrial";
inline constexpr std::string_view Me = "Me";
inline constexpr std::string_view Other = "Other";
// The history feeds: {"History"|"Last"|"Share": {"Record": [entries]}}.
inline constexpr std::string_view History = "History";
inline constexpr std::string_view Last = "Last";
inline constexpr std::string_view Record = "Record";
inline constexpr std::string_view Action = "Action";
inline constexpr std::string_view Value = "Value";
inline constexpr std::string_view Info = "Info";
inline constexpr std::string_view Trial = "Trial";
inline constexpr std::string_view Type = "Type";
inline constexpr std::string_view Name = "Name";
// 1 for each kind of record the time beat: all-time best, season best, world, national.
inline constexpr std::string_view MMP = "MMP";
inline constexpr std::string_view MMT = "MMT";
inline constexpr std::string_view RM = "RM";
inline constexpr std::string_view RN = "RN";
// In the trial document, followed by a trial id: the player unlocked that trial.
inline constexpr std::string_view Unlock = "Unlock";
// In the completions: the count of finished trials, beside "Trial" + id for each trial.
inline constexpr std::string_view TrialC = "TrialC";

// --- Standings and leaderboard entries ---------------------------------------------------------
// The ranked entries, the player's own, the previous standings and the record of a view.
inline constexpr std::string_view Actives = "Actives";
inline constexpr std::string_view ActivesMe = "ActivesMe";
inline constexpr std::string_view ActivesPrev = "ActivesPrev";
inline constexpr std::string_view Best = "Best";
// An entry's position and its points or count (a race time goes by "Time").
inline constexpr std::string_view Rank = "Rank";
inline constexpr std::string_view Total = "Total";
inline constexpr std::string_view Flag = "Flag";
// A leaderboard entry's position and name, and the value keys of the level and points boards.
inline constexpr std::string_view rank = "rank";
inline constexpr std::string_view userName = "userName";
inline constexpr std::string_view Lv = "Lv";
inline constexpr std::string_view Points = "Points";
// The player search's rows.
inline constexpr std::string_view Grupo = "Grupo";
// The entries of regular events: an entered event's id, the place, prizes and the entry mode mark
// ("1" full effort, "0" normal, "-1" relaxed) once the day end resolved it.
inline constexpr std::string_view EventID = "EventID";
inline constexpr std::string_view Pos = "Pos";
inline constexpr std::string_view Oro = "Oro";
inline constexpr std::string_view EventExp = "Exp";
inline constexpr std::string_view EventFans = "Fans";
inline constexpr std::string_view EventPoints = "Points";
inline constexpr std::string_view Full = "Full";
// An event's leaderboard code, "EventT.Event.<id>.Temp.<season>", and the podium it reads.
inline constexpr std::string_view EventCode = "EventCode";
inline constexpr std::string_view RE = "RE";
inline constexpr std::string_view TimeMe = "TimeMe";
// The statistics' count of the player's event entries ("Stats"."EventC").
inline constexpr std::string_view EventC = "EventC";

// --- Friends, energy gifts and the sponsor code ------------------------------------------------
// The rows of "getPlayerFriends": {"displayName", "friendId", "Lvl", "Online", "LastSeen", the
// avatar layers, "requestid", "Energy" ("1" once the caller gifted the friend today), "Yest" ("1"
// when the friend gifted the caller the game day before)}.
inline constexpr std::string_view friendsList = "friendsList";
inline constexpr std::string_view friendId = "friendId";
inline constexpr std::string_view requestid = "requestid";
inline constexpr std::string_view Online = "Online";
inline constexpr std::string_view Energy = "Energy";
inline constexpr std::string_view Yest = "Yest";
// An accepted request's outcome in a successful reply: "FriendsFull", "FriendsFullOther",
// "RequestGone".
inline constexpr std::string_view errorCode = "errorCode";
// The card's friend flags between the caller and the player shown.
inline constexpr std::string_view AreFriends = "AreFriends";
inline constexpr std::string_view WaitingFriends = "WaitingFriends";
inline constexpr std::string_view DeclineFriends = "DeclineFriends";
// The ids of the reward mails a claim-all settled.
inline constexpr std::string_view Claimed = "Claimed";
// The sponsor code in the player document, and the list of the players a player sponsored:
// "ApadrinadoName" + i, "ApadrinadoFlag" + i.
inline constexpr std::string_view Padrino = "Padrino";
inline constexpr std::string_view ApadrinadoName = "ApadrinadoName";
inline constexpr std::string_view ApadrinadoFlag = "ApadrinadoFlag";

}  // namespace tri::doc_keys
