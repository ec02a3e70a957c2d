/*
 * Opens the avatar editor on a prepared player, presses its buttons by object name and checks what
 * changed. Three places are compared: the preview sprites, the player's saved parts and the
 * requests the backend recorded. Opened() must run first, since Click, Sprite and Cells look up
 * objects that the open editor shows. Grid contents are read after Frames(), while a picked part
 * can be read straight after the click.
 */
#include "shop/avatar_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "protocol/events/shop.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class AvatarEditor : public HomeFixture {
 protected:
  AvatarEditor() {
    texts.Set("Cuerpo", "English", "Body");
    texts.Set("Cabello", "English", "Hair");
    texts.Set("Fondos", "English", "Backgrounds");
    // A request without a scripted reply succeeds with nothing in it, so a case scripts just the
    // reply it depends on.
    backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
  }

  HomeUI& Opened() {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    home.player.lvNivel = "20";
    home.player.IsSupX = "1/1/2030 12:00:00 AM";
    // Families count from 1 but the table from 0: type 3 reads entry 2, whose key "PAvatar" gives
    // the saved part "PAvatar1". The parts must be in place before ShowCA opens the editor.
    for (int type = 1; type <= 7; ++type) {
      SavedAvatarLayer(home.player, type) = std::string(kAvatarFamilies[type - 1].layerKey) + "1";
    }
    home.ShowCA();
    Frames(2);
    return home;
  }
  // The assertion leaves this helper alone, not the calling test. The name must belong to an
  // existing object with a Button.
  void Click(std::string_view name) { ASSERT_TRUE(Find(name)->GetComponent<Button>()->Click()) << name; }
  std::string Sprite(std::string_view name) { return Find(name)->GetComponent<Image>()->sprite; }
  // The cells shown, by part name.
  std::vector<std::string> Cells(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      GameObject* cell = Find("AvatarCell[" + std::to_string(i) + "]");
      // The grid ends at the first missing or inactive cell, so the result may be shorter than
      // `count`.
      if (cell == nullptr || !cell->activeInHierarchy()) break;
      names.push_back(cell->GetComponent<AvatarElemUI>()->TManager->nombre);
    }
    return names;
  }
  // Searches from the newest request back, so a key sent twice gives its latest attributes; an
  // unsent key gives an empty list.
  std::vector<BackendEvent::Attribute> LastSent(std::string_view key) {
    for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it) {
      if (it->key == key) return it->attributes;
    }
    return {};
  }
};

TEST_F(AvatarEditor, PagesThroughTheFamiliesClearingTheFilters) {
  HomeUI& home = Opened();
  EXPECT_EQ(home.handover.CAMenu, 1);
  EXPECT_EQ(TextOf("AvatarText"), "Body");
  EXPECT_TRUE(Shown("Filtros1"));
  Click("BodyTypeFilter3");
  Click("BodyBuildFilter2");
  Frames(2);
  // Filters 3 and 2 become the first two digits, leaving Avatar321 to Avatar323 behind the blank
  // Avatar0.
  EXPECT_EQ(Cells(10), (std::vector<std::string>{"Avatar0", "Avatar321", "Avatar322", "Avatar323"}));
  // The tint follows the mark: a plain cell is grey.
  const Color grey{144 / 255.0f, 144 / 255.0f, 144 / 255.0f, 1};
  EXPECT_EQ(Find("AvatarCell[1]")->GetComponent<Image>()->color, grey);

  // Paging wraps round: back from family 1 leads to 7, and three steps forward then go 1, 2, 3.
  Click("CAAtrasButton");
  Frames(2);
  EXPECT_EQ(home.handover.CAMenu, 7);
  EXPECT_EQ(home.shop.CAFilter1, 0);
  EXPECT_EQ(home.shop.CAFilter2, 0);
  EXPECT_EQ(TextOf("AvatarText"), "Backgrounds");
  EXPECT_FALSE(Shown("Filtros1"));
  Click("CAAdelanteButton");
  Click("CAAdelanteButton");
  Click("CAAdelanteButton");
  Frames(2);
  EXPECT_EQ(home.handover.CAMenu, 3);
  EXPECT_TRUE(Shown("Filtros2"));
  // Level 20 and a supporter: the blank, 4 supporter, 14 level, 36 + 9 coloured parts. The grid
  // shows the first lines in sight.
  EXPECT_EQ(home.shop.avatarScroll->totalitems, 64);
  // Cell 1 is the first supporter part, because supporter parts follow the blank; its mark gives
  // the green tint.
  EXPECT_EQ(Find("AvatarCell[1]")->GetComponent<Image>()->color, (Color{91 / 255.0f, 184 / 255.0f, 89 / 255.0f, 1}));
  Click("HairColourFilter5");
  Frames(2);
  // A hair colour drops the supporter and level parts: the blank plus nine variants make 10.
  EXPECT_EQ(home.shop.avatarScroll->totalitems, 10);
  // Reopened, the editor shows the family and filter it was left on.
  home.closechangeavatar();
  home.ShowCA();
  Frames(2);
  EXPECT_EQ(home.shop.avatarScroll->totalitems, 10);
}

TEST_F(AvatarEditor, ClearAndRestoreTouchThePreviewOnlyAndOkSavesTheEditedParts) {
  HomeUI& home = Opened();
  Click("CAAdelanteButton");
  Click("CAAdelanteButton");
  Frames(2);
  Click("AvatarCell[2]/Button");  // hair: "PAvatar0", "PAvatarP1", "PAvatarP2"
  EXPECT_EQ(home.shop.CAPAvatarTx, "PAvatarP2");
  EXPECT_EQ(Sprite("CAPAvatarImg"), "Kesu/Avatars/PAvatarP2");
  EXPECT_EQ(home.player.lvPAvatar, "PAvatar1");  // nothing saved yet

  Click("ClearAvatarButton");
  EXPECT_EQ(Sprite("CAPAvatarImg"), "Kesu/Avatars/PAvatar0");
  EXPECT_EQ(Sprite("CAAvatarImg"), "Kesu/Avatars/Avatar0");
  Click("RestoreAvatarButton");
  EXPECT_EQ(Sprite("CAPAvatarImg"), "Kesu/Avatars/PAvatar1");
  // The preview is left blank when OK is pressed. That "PAvatarP2" is still saved shows that the
  // save takes the picked part, not the sprite on screen, and that neither Clear nor Restore
  // undoes the pick.
  Click("ClearAvatarButton");

  // Opening the editor may already have sent requests, so the order is checked from this count on.
  const std::size_t before = backend.requests().size();
  Click("OKChangeAvatarButton");
  Frames(2);
  EXPECT_FALSE(Shown("AvatarPanel"));
  EXPECT_EQ(home.player.lvPAvatar, "PAvatarP2");
  EXPECT_EQ(home.progression.header.PAvatarImg->sprite, "Kesu/Avatars/PAvatarP2");
  // The state goes first, so the backend checks the level the player sees.
  std::vector<std::string> keys;
  for (std::size_t i = before; i < backend.requests().size(); ++i) keys.push_back(backend.requests()[i].key);
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[0], "SaveExits5");
  EXPECT_EQ(keys[1], events::SaveAvatar.key);
  const std::vector<BackendEvent::Attribute> sent = LastSent(events::SaveAvatar.key);
  std::vector<std::string> names, values;
  for (const auto& attribute : sent) {
    names.push_back(attribute.name);
    values.push_back(std::get<std::string>(attribute.value));
  }
  // The save carries the seven layers in family order, though the hair alone was edited.
  EXPECT_EQ(names,
            (std::vector<std::string>{"Avatar", "PAvatar", "FAvatar", "CAvatar", "FacAvatar", "AccAvatar", "BAvatar"}));
  EXPECT_EQ(values, (std::vector<std::string>{"Avatar1", "PAvatarP2", "FAvatar1", "CAvatar1", "FacAvatar1",
                                              "AccAvatar1", "BAvatar1"}));
}

TEST_F(AvatarEditor, AnErrorReplyShowsTheNoConnectionMessageAndKeepsTheNewAvatar) {
  HomeUI& home = Opened();
  backend.ReplyError(events::SaveAvatar.key);
  Click("AvatarCell[1]/Button");
  Click("OKChangeAvatarButton");
  Frames(3);
  // Cell 1 is AvatarS10, the first body part that level 20 unlocks. The error reply does not roll
  // it back.
  EXPECT_EQ(home.player.lvAvatar, "AvatarS10");
  EXPECT_TRUE(home.flags.dontsave) << "the no-connection message is shown";
}

// The avatar mission ends with the save, after it, and only while it runs.
TEST_F(AvatarEditor, TheSaveEndsTheRunningAvatarMission) {
  // Mission 8 counts as running with its "TutoIni8" entry present and "TutoEnd8" absent.
  const struct {
    const char* what;
    nlohmann::ordered_json missions;
    bool ends;
  } cases[] = {
      {"running", {{"TutoEnd7", "1"}, {"TutoIni8", "1"}}, true},
      {"not started", {{"TutoEnd7", "1"}}, false},
      {"finished", {{"TutoEnd7", "1"}, {"TutoEnd8", "1"}}, false},
  };
  // One home serves the three cases, so the mission list is replaced and the recorded requests are
  // cleared in each round.
  HomeUI& home = Opened();
  for (const auto& c : cases) {
    home.caches.TutoList = ScriptData(c.missions);
    backend.ClearRequests();
    home.ShowCA();
    Frames(2);
    Click("OKChangeAvatarButton");
    Frames(2);
    std::vector<std::string> keys;
    for (const auto& request : backend.requests()) keys.push_back(request.key);
    const auto save = std::find(keys.begin(), keys.end(), events::SaveAvatar.key);
    const auto end = std::find(keys.begin(), keys.end(), "TutoEnd");
    EXPECT_EQ(end != keys.end(), c.ends) << c.what;
    // Positions are compared once the end request is known to exist; its absence was reported just
    // above.
    if (c.ends && end != keys.end()) {
      EXPECT_LT(save - keys.begin(), end - keys.begin()) << "the mission ends after the save";
      EXPECT_EQ(backend.LastRequest("TutoEnd")->Text("IdTuto"), "8");
    }
  }
}

}  // namespace
}  // namespace tri::test
