// The window over a small scene holding one of each widget: what it draws, and how the mouse
// and the keyboard reach the widgets.
#include <stb_image_write.h>

#include <filesystem>
#include <optional>

#include "app/frame_driver.h"
#include "platform/engine/widgets.h"
#include "tests/app/window_fixture.h"

namespace tri::test {
namespace {

// More rows than the list shows at once: the list test expects fewer drawn rows than this, and the
// last index, 49, to be out of sight until it scrolls there.
constexpr int kRows = 50;

// Each test starts from a window that has already drawn the scene, because the constructor builds
// everything and turns two frames. The constructor can't stop a test when the window fails to
// open, so the tests begin by asserting that player.window is set. The counters and flags below
// are filled by handlers on the widgets and the engine, and the tests read them after sending
// input.
class WindowWidgetsTest : public testing::Test {
 protected:
  // The order matters: the picture is on disk before the window opens on that folder, and the
  // scene is loaded before the first turns, so the first drawn items already include the widgets.
  WindowWidgetsTest() {
    // One red picture for the sprite "Kesu/Avatars/3", which the game would otherwise draw
    // itself; "Kesu/Void/none" has none, and a sprite named without the pictures' folder
    // names no picture.
    std::filesystem::create_directories(resources.path() / "Kesu" / "Avatars");
    const std::vector<std::uint8_t> red(16 * 16 * 4, 0);
    std::vector<std::uint8_t> picture = red;
    // Each step is one pixel of four bytes. Setting the first and the fourth gives 255, 0, 0, 255:
    // full red, fully opaque.
    for (std::size_t i = 0; i < picture.size(); i += 4) {
      picture[i] = 255;
      picture[i + 3] = 255;
    }
    // The last argument is the length of a pixel row in bytes, 16 pixels of 4 bytes, so 64.
    stbi_write_png((resources.path() / "Kesu" / "Avatars" / "3.png").c_str(), 16, 16, 4, picture.data(), 16 * 4);

    engine.RegisterScene("Widgets", [this](Scene& scene) { Build(scene); });
    engine.LoadScene("Widgets");
    // Latched: the back key is looked at on each update, and once seen the flag stays true. A test
    // can therefore ask after the frame is over, but can't use the flag for a second press.
    engine.AddUpdate([this](double) { backSeen = backSeen || engine.app().backKeyDown(); });
    // Counts instead of setting a flag, so that handlers run twice would show as 2.
    quitHandler = engine.app().onQuit.Add([this] { ++quits; });
    WindowOptions options;
    options.resourcesDir = resources.path();
    if (player.Open(services, options)) player.Turn(2);
  }

  // Runs while services is being initialised, so data has to be declared before services.
  ServicesConfig Config() const {
    ServicesConfig config;
    config.webRoot = data.path();
    return config;
  }

  // The path must name an object of the active scene, since the result is dereferenced without a
  // check. Inactive objects are found too.
  GameObject& Object(std::string_view path) { return *engine.activeScene()->FindIncludingInactive(path); }
  template <typename W>
  W& Widget(std::string_view path) {
    return *Object(path).GetComponent<W>();
  }
  // A copy, as the next frame draws the list of items anew.
  DrawnItem Drawn(std::string_view path, DrawnKind kind) {
    const DrawnItem* item = player.painter().Find(Object(path), kind);
    EXPECT_NE(item, nullptr) << path;
    // A missing item fails the test through the expectation above, yet returns an empty item so
    // that the test can go on to its other checks.
    return item != nullptr ? *item : DrawnItem{};
  }

  // The declaration order is also the construction order: the engine takes the clock and the
  // random source, the services take the engine and the data folder, and the drivers take what
  // stands above them. Moving a member up past something it uses would hand it an object not yet
  // built.
  ManualClock clock;
  RandomSource random{3};
  Engine engine{clock, random};
  TempDir data;
  TempDir resources;
  PlatformServices services{engine, Config()};
  ManualFrameDriver frames{engine, clock, services};
  WindowDriver player{engine, frames};
  int goClicks = 0;
  int lockedClicks = 0;
  int quits = 0;
  bool backSeen = false;
  // Empty until the field reports the end of editing, which tells "never submitted" apart from an
  // empty text submitted.
  std::optional<std::string> submitted;
  Event<>::HandlerId quitHandler = 0;

 private:
  void Build(Scene& scene) {
    GameObject& panel = scene.Add("Panel");
    panel.AddChild("Title").AddComponent<Text>("Hello");
    GameObject& go = panel.AddChild("Go");
    go.AddComponent<Button>().onClick.Add([this] { ++goClicks; });
    go.AddChild("Label").AddComponent<Text>("Go");
    GameObject& locked = panel.AddChild("Locked");
    Button& locked_button = locked.AddComponent<Button>();
    // The handler is still attached to the disabled button, so a click that got through would be
    // counted.
    locked_button.interactable = false;
    locked_button.onClick.Add([this] { ++lockedClicks; });
    locked.AddChild("Label").AddComponent<Text>("Locked");

    InputField& name = panel.AddChild("Name").AddComponent<InputField>();
    name.placeholder = "Your name";
    name.characterLimit = 5;
    // Returning 0 drops the character and returning it unchanged keeps it: '1' gives 0, 'b' gives
    // 'b'.
    name.onValidateInput = [](std::u32string_view, std::size_t, char32_t c) -> char32_t {
      return c >= U'0' && c <= U'9' ? 0 : c;
    };
    name.onEndEdit.Add([this](const std::string& text) { submitted = text; });

    panel.AddChild("Volume").AddComponent<Slider>();
    panel.AddChild("Sound").AddComponent<Toggle>();
    panel.AddChild("Picture").AddComponent<Image>("Kesu/Avatars/3");
    panel.AddChild("Missing").AddComponent<Image>("Kesu/Void/none");

    GameObject& list = panel.AddChild("List");
    ScrollView& view = list.AddComponent<ScrollView>();
    GameObject& content = list.AddChild("Content");
    // The view scrolls this child, and the rows are added under it, not under the list itself.
    view.content = &content;
    for (int i = 0; i < kRows; ++i)
      content.AddChild("Row" + std::to_string(i)).AddComponent<Text>("Row " + std::to_string(i));
  }
};

TEST_F(WindowWidgetsTest, ClicksReachInteractableButtonsOnly) {
  ASSERT_NE(player.window, nullptr);
  const DrawnItem go = Drawn("Panel/Go", DrawnKind::Button);
  const DrawnItem locked = Drawn("Panel/Locked", DrawnKind::Button);
  EXPECT_TRUE(go.interactable);
  EXPECT_FALSE(locked.interactable);

  player.ClickOn(go);
  EXPECT_EQ(goClicks, 1);
  // The label inside the button is part of it: a click on the label presses the button.
  player.ClickOn(Drawn("Panel/Go/Label", DrawnKind::Text));
  EXPECT_EQ(goClicks, 2);
  // The locked button is drawn like the other, so the click does land on it; only the interactable
  // flag keeps the handler from running.
  player.ClickOn(locked);
  EXPECT_EQ(lockedClicks, 0);
  // A click on a plain text presses nothing.
  player.ClickOn(Drawn("Panel/Title", DrawnKind::Text));
  EXPECT_EQ(goClicks, 2);
}

TEST_F(WindowWidgetsTest, TypingGoesThroughTheFieldsFilterAndLimit) {
  ASSERT_NE(player.window, nullptr);
  InputField& name = Widget<InputField>("Panel/Name");
  // While the field is empty its placeholder is what gets drawn, although text() stays empty.
  EXPECT_EQ(Drawn("Panel/Name", DrawnKind::InputField).text, "Your name");
  player.TypeText("lost");  // typed before the field has the keyboard
  EXPECT_EQ(name.text(), "");

  player.ClickOn(Drawn("Panel/Name", DrawnKind::InputField));
  // "ab1c" loses its digit and leaves "abc". From "d2ef" the 2 is dropped, d and e fill the field
  // to five, and f finds no room.
  player.TypeText("ab1c");
  player.TypeText("d2ef");
  EXPECT_EQ(name.text(), "abcde");  // digits dropped, five characters at most
  player.Key(SDLK_BACKSPACE);
  EXPECT_EQ(name.text(), "abcd");
  // The field holds four characters, so é fits as the fifth although its two bytes would pass a
  // limit counted in bytes. Had it been refused, the Backspace would have removed the d and left
  // "abc".
  player.TypeText("\xC3\xA9");  // é: a two-byte character, then backed over whole
  player.Key(SDLK_BACKSPACE);
  EXPECT_EQ(name.text(), "abcd");
  player.Key(SDLK_RETURN);
  EXPECT_EQ(submitted, "abcd");

  // With the field done, Escape is the back key again.
  EXPECT_FALSE(backSeen);
  // The flag is checked just before this key because it never falls back to false: it proves that
  // none of the earlier keys counted as back.
  player.Key(SDLK_ESCAPE);
  EXPECT_TRUE(backSeen);
}

TEST_F(WindowWidgetsTest, EscapeWhileEditingEndsTheEditingNotTheScreen) {
  ASSERT_NE(player.window, nullptr);
  player.ClickOn(Drawn("Panel/Name", DrawnKind::InputField));
  player.Key(SDLK_ESCAPE);
  EXPECT_FALSE(backSeen);
  // The field has given up the keyboard, so these letters go nowhere and its text stays empty.
  player.TypeText("xy");
  EXPECT_EQ(Widget<InputField>("Panel/Name").text(), "");
}

TEST_F(WindowWidgetsTest, SliderAndToggleFollowTheMouse) {
  ASSERT_NE(player.window, nullptr);
  const DrawnItem slider = Drawn("Panel/Volume", DrawnKind::Slider);
  // Three quarters along the visible width and halfway down; any value from 0.70 to 0.80 passes.
  player.ClickAt(slider.visible.x + slider.visible.width * 0.75f, slider.visible.y + slider.visible.height / 2);
  EXPECT_NEAR(Widget<Slider>("Panel/Volume").value(), 0.75f, 0.05f);

  player.ClickOn(Drawn("Panel/Sound", DrawnKind::Toggle));
  EXPECT_TRUE(Widget<Toggle>("Panel/Sound").isOn());
  // The toggle is locked while it is on, so a click that wrongly got through would switch it off
  // and show in the last check. The turn in between draws it in its new state.
  Widget<Toggle>("Panel/Sound").interactable = false;
  player.Turn(1);
  player.ClickOn(Drawn("Panel/Sound", DrawnKind::Toggle));
  EXPECT_TRUE(Widget<Toggle>("Panel/Sound").isOn());
}

TEST_F(WindowWidgetsTest, ImagesShowTheirPictureOrANamedPlaceholder) {
  ASSERT_NE(player.window, nullptr);
  // Thresholds instead of an exact colour, so pixels slightly changed by drawing still count as
  // red.
  const auto red = [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; };
  const DrawnItem picture = Drawn("Panel/Picture", DrawnKind::Image);
  const DrawnItem missing = Drawn("Panel/Missing", DrawnKind::Image);
  EXPECT_GT(player.ShareOfPixels(picture.visible, red), 0.9);
  EXPECT_EQ(player.ShareOfPixels(missing.visible, red), 0.0);
  EXPECT_EQ(missing.text, "Void/none");  // named from the pictures' folder
  EXPECT_FALSE(missing.cut);

  // A sprite with no file in the data folder but a drawing of the game's own shows the drawing:
  // the close button's red tile.
  Widget<Image>("Panel/Missing").sprite = "Kesu/Cerrar";
  // The sprite was changed on the widget, but the painter's list still holds the old frame until a
  // turn draws it again.
  player.Turn(1);
  const DrawnItem drawn = Drawn("Panel/Missing", DrawnKind::Image);
  EXPECT_EQ(drawn.text, "Kesu/Cerrar");
  EXPECT_EQ(drawn.box.width, drawn.box.height);
  // Looser than the check on the plain red picture, in both colour and share, as the tile need not
  // be red all over.
  EXPECT_GT(player.ShareOfPixels(drawn.visible, [](int r, int g, int b) { return r > 150 && g < 80 && b < 80; }), 0.3);

  // The file Kesu/Avatars/3.png still exists, but without its leading folder the name must not
  // find it, so no red may be left.
  Widget<Image>("Panel/Picture").sprite = "Avatars/3";
  player.Turn(1);
  EXPECT_EQ(player.ShareOfPixels(Drawn("Panel/Picture", DrawnKind::Image).visible, red), 0.0);
}

TEST_F(WindowWidgetsTest, ListsDrawOnlyTheRowsInSightAndFollowTheGame) {
  ASSERT_NE(player.window, nullptr);
  // Collects the row names in the order they were drawn, so front and back are the first and last
  // rows in sight.
  const auto drawn_rows = [this] {
    std::vector<std::string> rows;
    for (const DrawnItem& item : player.painter().drawn()) {
      if (item.kind == DrawnKind::Row) rows.push_back(item.object->name());
    }
    return rows;
  };
  auto rows = drawn_rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(rows.front(), "Row0");

  Widget<ScrollView>("Panel/List").ScrollToIndex(kRows - 1);
  // Gives the view time to take up the new position and the painter time to draw it before the
  // rows are read.
  player.Turn(2);
  rows = drawn_rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), "Row" + std::to_string(kRows - 1));
  EXPECT_NE(rows.front(), "Row0");
}

TEST_F(WindowWidgetsTest, ClosingTheWindowRunsTheQuitHandlersOnce) {
  ASSERT_NE(player.window, nullptr);
  player.WindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(engine.app().quitDone());
  EXPECT_EQ(quits, 1);
  // SDL can send a quit event of its own after the last window is closed. It is pushed by hand
  // here, and the count must stay at 1.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  player.Push(quit);
  player.window->HandleEvents();
  EXPECT_EQ(quits, 1);
}

TEST_F(WindowWidgetsTest, MinimisingPausesTheGameAndRestoringResumesIt) {
  ASSERT_NE(player.window, nullptr);
  // Keeps the sequence, not just the last state, so a repeated pause or resume would fail the
  // comparison.
  std::vector<bool> pauses;
  engine.app().onPause.Add([&pauses](bool paused) { pauses.push_back(paused); });
  player.WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(engine.app().paused());
  EXPECT_TRUE(player.window->minimized());
  player.WindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(engine.app().paused());
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowWidgetsTest, AnAdvertCoversTheWindowWithItsCountdownAndCloses) {
  ASSERT_NE(player.window, nullptr);
  auto video = services.ads().CreateRewardedAd("unit-7");
  bool closed = false;
  bool rewarded = false;
  video->onClosed.Add([&closed] { closed = true; });
  video->onRewardEarned.Add([&rewarded](const AdReward&) { rewarded = true; });
  video->Load(AdRequest{});
  // Loading takes some frames, and Show is called only once the advert says it is loaded.
  player.Turn(30);
  ASSERT_TRUE(video->IsLoaded());
  video->Show();
  player.Turn(3);
  ASSERT_TRUE(engine.app().paused());

  const auto& drawn = player.painter().drawn();
  const DrawnItem* advert = nullptr;
  const DrawnItem* close = nullptr;
  const DrawnItem* countdown = nullptr;
  for (const DrawnItem& item : drawn) {
    // The advert's own items belong to no scene object, which is how they are told from the
    // widgets under it. If several share a kind, the last one drawn is kept.
    if (item.object != nullptr) continue;
    if (item.kind == DrawnKind::Layer) advert = &item;
    if (item.kind == DrawnKind::Button) close = &item;
    if (item.kind == DrawnKind::Text) countdown = &item;
  }
  ASSERT_NE(advert, nullptr);
  ASSERT_NE(close, nullptr);
  ASSERT_NE(countdown, nullptr);
  // Copied before clicking, because the pointers lead into the painter's list, which the next
  // frame replaces.
  const DrawnItem close_button = *close;
  EXPECT_EQ(advert->box, player.WindowBox());
  EXPECT_EQ(countdown->text, "5");
  // The scene's buttons lie under the advert: a click there reaches the advert, not them.
  EXPECT_EQ(player.painter().ItemAt(1, player.WindowBox().height - 2), nullptr);

  // Closed while the countdown has just begun, so the close handler runs and the reward handler
  // does not.
  player.ClickOn(close_button);
  player.Turn(2);
  EXPECT_FALSE(services.ads().IsShowing());
  EXPECT_FALSE(engine.app().paused());
  EXPECT_TRUE(closed);
  EXPECT_FALSE(rewarded);
}

TEST_F(WindowWidgetsTest, OpenedLinksAndDueNotificationsShowOverTheScene) {
  ASSERT_NE(player.window, nullptr);
  // Looks for an exact text among items without a scene object, so a label of the scene with the
  // same words would not count. A notification's title and body are one text joined by a line
  // break.
  const auto shown = [this](const std::string& text) {
    for (const DrawnItem& item : player.painter().drawn()) {
      if (item.object == nullptr && item.kind == DrawnKind::Text && item.text == text) return true;
    }
    return false;
  };
  ASSERT_EQ(services.links().Open("https://example.org/help"), LinkResult::Opened);
  LocalNotification later;
  later.title = "Energy";
  later.body = "Your athlete is rested";
  later.fireAfterSeconds = 60;
  services.notifications().Schedule(later);
  player.Turn(2);
  EXPECT_TRUE(shown("link: https://example.org/help"));
  EXPECT_FALSE(shown("Energy\nYour athlete is rested"));

  // Takes the clock past the 60 seconds asked for, so the notification absent above becomes due.
  clock.AdvanceSeconds(61);
  player.Turn(2);
  EXPECT_TRUE(shown("Energy\nYour athlete is rested"));
  // The notices do not take the clicks meant for the scene below them.
  player.ClickOn(Drawn("Panel/Go", DrawnKind::Button));
  EXPECT_EQ(goClicks, 1);
}

}  // namespace
}  // namespace tri::test
