// The window over the game's own home scene, started on the embedded backend in a temporary
// data folder, on a manual clock: the login screen's buttons, clicks on them, and every panel
// the scene can open.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "app/game_backend.h"
#include "core/home_scene.h"
#include "core/login_screen.h"
#include "core/static_data/static_data_loader.h"
#include "platform/backend/protocol_client.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/settings/settings.h"
#include "protocol/events/social.h"
#include "tests/app/window_fixture.h"
#include "tests/localbackend/backend_fixture.h"

#ifndef TRI_SCREENSHOT_DIR
#error "TRI_SCREENSHOT_DIR must be defined by the build"
#endif

namespace tri::test {
namespace {

// Every object of the subtree, depth first, inactive ones included.
void ForEachObject(const GameObject& object, const std::function<void(GameObject&)>& f) {
  for (const auto& child : object.children()) {
    f(*child);
    ForEachObject(*child, f);
  }
}

class WindowHomeTest : public testing::Test {
 protected:
  // Set up in SetUp so that a missing resource folder or backend stops the test with its reason
  // instead of reaching a null backend.
  void SetUp() override {
    layout.root = data.path();
    std::string error;
    ASSERT_TRUE(PrepareDataDir(layout, error)) << error;
    SettingsLoadResult loaded = LoadSettings(Resources() / "settings.json", std::nullopt);
    ASSERT_TRUE(loaded.ok());
    settings = std::move(loaded.settings);
    ASSERT_TRUE(texts.Load(Resources() / "lang" / "texts.tsv"));
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock, Resources() / "backend" / "config.json");
    ASSERT_NE(opened.backend, nullptr) << opened.error;
    backend = std::move(opened.backend);
    engine = std::make_unique<Engine>(clock, random);
    engine->app().version = "1.05";
    services = std::make_unique<PlatformServices>(*engine, MakeConfig());
    connection = backend->Connect();
    client = std::make_unique<ProtocolClient>(*connection, *engine, "Linux", "window-test-device");
    frames = std::make_unique<ManualFrameDriver>(*engine, clock, *services);
    player = std::make_unique<WindowDriver>(*engine, *frames);
  }

  ~WindowHomeTest() override {
    // The window and the client go before the services and the engine they hook into.
    player.reset();
    frames.reset();
    client.reset();
    services.reset();
    engine.reset();
  }

  static std::filesystem::path Resources() { return SourceDir() / "data"; }
  static std::filesystem::path Screenshots() {
    std::filesystem::create_directories(TRI_SCREENSHOT_DIR);
    return TRI_SCREENSHOT_DIR;
  }

  ServicesConfig MakeConfig() const {
    ServicesConfig config;
    config.webRoot = data.path();
    return config;
  }

  // The home scene's start-up, as the game runs it, then the window over it.
  bool Start() {
    RegisterGameScenes(*engine, HomeContext{*engine, *client, prefs, texts, settings, *services},
                       std::make_shared<const StaticDocuments>(ReadStaticDocuments(Resources() / "gamedata")));
    engine->LoadScene(kHomeSceneName);
    WindowOptions options;
    options.resourcesDir = Resources();
    options.texts = &texts;
    if (!player->Open(*services, options)) return false;
    player->Turn(16);
    return true;
  }

  void SaveScreenshot(const std::string& name) {
    std::string error;
    EXPECT_TRUE(player->window->SaveScreenshot(Screenshots() / name, error)) << error;
  }

  // What the window drew for `object`, once the wheel over its layer has brought it whole into
  // sight as a player would; null when nothing is drawn for it.
  const DrawnItem* InSight(const GameObject& object, DrawnKind kind) {
    const DrawnItem* item = player->painter().Find(object, kind);
    for (int i = 0; i < 60 && item != nullptr && item->visible.height < item->box.height - 0.5f; ++i) {
      const GameObject* root = &object;
      while (root->parent() != nullptr && root->parent()->parent() != nullptr) root = root->parent();
      const DrawnItem* layer = player->painter().Find(*root, DrawnKind::Layer);
      if (layer == nullptr) return nullptr;
      const int towards = item->box.y > layer->box.y ? -1 : 1;
      player->WheelAt(layer->box.x + layer->box.width / 2, layer->box.y + layer->box.height / 2, towards);
      item = player->painter().Find(object, kind);
    }
    return item;
  }

  // A click at the middle of what the window drew for the active object `path`, once the wheel
  // has brought it into sight as a player would.
  void ClickOn(std::string_view path, DrawnKind kind) {
    // A sheet takes its height, and so its place, from what it holds: let it settle first.
    player->Turn(2);
    GameObject* object = engine->activeScene()->Find(path);
    ASSERT_NE(object, nullptr) << path << " is not shown";
    // A row of a long list is drawn only once the list shows it: the wheel over the list, itself
    // brought into sight first, moves down to it.
    const GameObject* list = object->parent();
    while (list != nullptr && list->GetComponent<ScrollView>() == nullptr) list = list->parent();
    if (player->painter().Find(*object, kind) == nullptr && list != nullptr) {
      for (int i = 0; i < 100 && player->painter().Find(*object, kind) == nullptr; ++i) {
        const DrawnItem* drawn = InSight(*list, DrawnKind::ScrollView);
        ASSERT_NE(drawn, nullptr) << path << ": its list is not drawn";
        player->WheelAt(drawn->box.x + drawn->box.width / 2, drawn->box.y + drawn->box.height / 2, -1);
      }
    }
    const DrawnItem* item = InSight(*object, kind);
    ASSERT_NE(item, nullptr) << path << " is not drawn";
    player->ClickOn(*item);
  }

  // The active buttons in sight: a main panel waiting off screen is drawn by no front end, nor
  // a screen that another covers whole (the home screen under the login screen).
  std::vector<GameObject*> ActiveButtons() {
    std::vector<GameObject*> buttons;
    ForEachObject(engine->activeScene()->root(), [this, &buttons](GameObject& object) {
      const GameObject* root = &object;
      for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (PlacedOffScreen(*o)) return;
        if (o->parent() != nullptr) root = o;
      }
      if (player->painter().Find(*root, DrawnKind::Layer) == nullptr) return;
      if (object.activeInHierarchy() && object.GetComponent<Button>() != nullptr) buttons.push_back(&object);
    });
    return buttons;
  }

  // Nothing outside the window, nothing sticking out of the side of its layer, no text cut
  // without an ellipsis.
  void ExpectEverythingFits(const std::string& what) {
    const Box window = player->WindowBox();
    const auto& drawn = player->painter().drawn();
    std::vector<Box> layers;
    for (const DrawnItem& item : drawn) {
      if (item.kind == DrawnKind::Layer) layers.push_back(item.box);
    }
    for (const DrawnItem& item : drawn) {
      const std::string name = item.object != nullptr ? item.object->Path() : item.text;
      EXPECT_TRUE(item.visible.Inside(window)) << what << ": " << name << " is drawn outside the window";
      ASSERT_LT(item.layer, layers.size());
      const Box& layer = layers[item.layer];
      EXPECT_TRUE(item.box.empty() || (item.box.x >= layer.x - 0.5f && item.box.right() <= layer.right() + 0.5f))
          << what << ": " << name << " sticks out of its layer";
      EXPECT_TRUE(!item.cut || item.ellipsis) << what << ": " << name << " is cut without an ellipsis";
    }
  }

  // What a player of a phone expects of the screen drawn last: every button in sight is hit at
  // its middle by itself, no two controls of one layer overlap, every button without a text
  // shows a label, and what lies under an open pop-up is out of the mouse's reach.
  void ExpectUsable(const std::string& what) {
    ExpectEverythingFits(what);
    const ScenePainter& painter = player->painter();
    const auto& drawn = painter.drawn();
    const auto control = [](const DrawnItem& item) {
      return item.kind == DrawnKind::Button || item.kind == DrawnKind::Slider || item.kind == DrawnKind::Toggle ||
             item.kind == DrawnKind::InputField;
    };
    const auto within = [](const GameObject* inner, const GameObject* outer) {
      for (const GameObject* o = inner; o != nullptr; o = o->parent()) {
        if (o == outer) return true;
      }
      return false;
    };
    int reached = 0;
    for (const DrawnItem& item : drawn) {
      if (!control(item) || item.object == nullptr || item.visible.empty()) continue;
      const std::string name = item.object->Path();
      if (item.kind == DrawnKind::Button && !HasOwnText(*item.object)) {
        EXPECT_FALSE(painter.LabelOf(*item.object).empty()) << what << ": " << name << " has no label";
      }
      const DrawnItem* hit =
          painter.ItemAt(item.visible.x + item.visible.width / 2, item.visible.y + item.visible.height / 2);
      if (item.deaf) {
        EXPECT_TRUE(hit == nullptr || hit->object != item.object)
            << what << ": " << name << " is reached under a pop-up";
        continue;
      }
      ++reached;
      ASSERT_NE(hit, nullptr) << what << ": nothing is hit at the middle of " << name;
      EXPECT_EQ(hit->object, item.object) << what << ": " << hit->object->Path() << " covers " << name;
      for (const DrawnItem& other : drawn) {
        if (&other == &item || !control(other) || other.layer != item.layer || other.object == nullptr) continue;
        if (within(other.object, item.object) || within(item.object, other.object)) continue;
        const Box both = item.visible.Intersect(other.visible);
        EXPECT_FALSE(both.width > 1 && both.height > 1) << what << ": " << name << " overlaps " << other.object->Path();
      }
    }
    EXPECT_GT(reached, 0) << what << ": no control can be reached";
  }

  static bool HasOwnText(const GameObject& object) {
    if (const Text* t = object.GetComponent<Text>(); t != nullptr && !t->text.empty()) return true;
    for (const auto& child : object.children()) {
      if (child->activeInHierarchy() && HasOwnText(*child)) return true;
    }
    return false;
  }

  // Draws what the game shows now, checks it and keeps its picture as `name`.png.
  void Check(const std::string& name) {
    player->Turn(2);
    ExpectUsable(name);
    SaveScreenshot(name + ".png");
  }

  GameObject& Object(std::string_view path) {
    GameObject* object = engine->activeScene()->FindIncludingInactive(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }

  // A click as the console makes it, for the screens the test walks to rather than plays.
  void Press(std::string_view path) {
    GameObject* object = engine->activeScene()->Find(path);
    ASSERT_NE(object, nullptr) << path << " is not shown";
    object->GetComponent<Button>()->Click();
    player->Turn(4);
  }

  // The options switch the language as a player does, and close again.
  void SwitchToArabicInTheOptions() {
    Press("TopBar/OptionButton");
    Press("OptionPanel/Languages/Lang_ar");
    Press("OptionPanel/OptionPanelCloseButton");
  }

  // The guest's way to the home screen, by the mouse and the keyboard alone.
  void LogInAsGuestByMouse(const std::string& alias) {
    ClickOn("LoginPanel/Guess", DrawnKind::Button);
    player->Turn(16);
    ClickOn("MainNameField", DrawnKind::InputField);
    player->TypeText(alias);
    ClickOn("AliasButton", DrawnKind::Button);
    player->Turn(32);
  }

  // The guest's way to the home screen, then the flag of Spain and the pop-ups that follow closed.
  void LogInWithAFlagByMouse(const std::string& alias) {
    LogInAsGuestByMouse(alias);
    player->Turn(16);
    if (engine->activeScene()->Find("TermPanel") != nullptr) ClickOn("TermPanel/AcceptTermButton", DrawnKind::Button);
    ClickOn("FlagPanel/FlagsPanel/Content/FlagCell[34]/ButtonF1", DrawnKind::Button);
    ClickOn("ConfirmPanel/OkFlagButton", DrawnKind::Button);
    player->Turn(8);
    for (const GameObject* popup : player->painter().openPopups()) {
      ClickOn(popup->name() + "/" + popup->name() + "CloseButton", DrawnKind::Button);
    }
  }

  TempDir data;
  DataDirLayout layout;
  Settings settings;
  LocalizationTable texts;
  PrefsStore prefs{data.path() / "prefs.db"};
  ManualClock clock;
  std::unique_ptr<LocalBackend> backend;
  RandomSource random{11};
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PlatformServices> services;
  std::unique_ptr<LocalTransport> connection;
  std::unique_ptr<ProtocolClient> client;
  std::unique_ptr<ManualFrameDriver> frames;
  std::unique_ptr<WindowDriver> player;
};

TEST_F(WindowHomeTest, EveryActiveButtonIsDrawnWhereTheRendererSaysAndAClickThereReachesIt) {
  ASSERT_TRUE(Start());
  SaveScreenshot("login.png");
  const std::vector<GameObject*> buttons = ActiveButtons();
  ASSERT_FALSE(buttons.empty());

  int w = 0, h = 0;
  const std::vector<std::uint8_t> pixels = player->window->ReadPixels(w, h);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // A card drawn over a button (the login card over the home screen's menu) covers it, as a panel
  // on a phone covers what is under it; such buttons are drawn but not reached by a click there.
  const auto covered = [this](const DrawnItem& item) {
    const float x = item.visible.x + item.visible.width / 2;
    const float y = item.visible.y + item.visible.height / 2;
    for (const DrawnItem& other : player->painter().drawn()) {
      if (other.kind == DrawnKind::Layer && other.layer > item.layer && other.visible.Contains(x, y)) return true;
    }
    return false;
  };
  std::vector<GameObject*> reachable;
  for (GameObject* object : buttons) {
    const DrawnItem* item = player->painter().Find(*object, DrawnKind::Button);
    ASSERT_NE(item, nullptr) << object->Path() << " is not drawn";
    EXPECT_FALSE(item->visible.empty()) << object->Path();
    EXPECT_TRUE(item->visible.Inside(player->WindowBox())) << object->Path();
    if (covered(*item)) continue;
    reachable.push_back(object);
    // The button's face fills its box: its pixels are not those of the card around it, and
    // the pixels just outside its box are.
    const Box outside{item->box.x, item->box.bottom() + 1, item->box.width, 1};
    const auto& painter = player->painter();
    const auto face_pixel = [](int r, int, int b) { return b > r + 20 && b > 60; };
    EXPECT_GT(player->ShareOfPixels(item->visible, face_pixel), 0.6) << object->Path();
    if (painter.ItemAt(outside.x + outside.width / 2, outside.y) == nullptr) {
      EXPECT_LT(player->ShareOfPixels(outside, face_pixel), 0.5) << object->Path();
    }
    const DrawnItem* hit =
        painter.ItemAt(item->visible.x + item->visible.width / 2, item->visible.y + item->visible.height / 2);
    ASSERT_NE(hit, nullptr) << object->Path();
    EXPECT_EQ(hit->object, object) << object->Path();
  }

  // A login attempt counts as running, so the login buttons take the click without starting one
  // that would change the screen under the next clicks.
  Tester::instance->control = true;
  ASSERT_FALSE(reachable.empty());
  for (GameObject* object : reachable) {
    if (!object->activeInHierarchy()) continue;  // an earlier click may have closed it
    int clicks = 0;
    Button& button = *object->GetComponent<Button>();
    const auto id = button.onClick.Add([&clicks] { ++clicks; });
    const DrawnItem* item = player->painter().Find(*object, DrawnKind::Button);
    ASSERT_NE(item, nullptr) << object->Path();
    player->ClickOn(*item);
    EXPECT_EQ(clicks, button.interactable ? 1 : 0) << object->Path();
    button.onClick.Remove(id);
  }
}

// A new player as a mouse and a keyboard play: the guest button, then the alias typed into its
// field (the filter drops what an alias cannot hold, and one too short is refused on the
// screen), then the alias button, up to the home screen.
TEST_F(WindowHomeTest, AGuestLogsInByClicksAndTypingAlone) {
  ASSERT_TRUE(Start());
  ClickOn("LoginPanel/Guess", DrawnKind::Button);
  player->Turn(16);
  GameObject* alias = engine->activeScene()->Find("MainNameField");
  ASSERT_NE(alias, nullptr) << "the guest was not asked for an alias";
  SaveScreenshot("alias-entry.png");

  ClickOn("MainNameField", DrawnKind::InputField);
  player->TypeText("Ana!");
  EXPECT_EQ(alias->GetComponent<InputField>()->text(), "Ana");
  ClickOn("AliasButton", DrawnKind::Button);
  player->Turn(16);
  ASSERT_TRUE(alias->activeInHierarchy()) << "an alias of three letters was taken";

  ClickOn("MainNameField", DrawnKind::InputField);
  player->TypeText(" Lu");
  ClickOn("AliasButton", DrawnKind::Button);
  player->Turn(32);
  GameObject* login = engine->activeScene()->FindIncludingInactive("LoginPanel");
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->activeInHierarchy()) << "the login screen is still shown";
  GameObject* home = engine->activeScene()->FindIncludingInactive("HomePanel");
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->activeInHierarchy());
  EXPECT_EQ(player->painter().Find(*login, DrawnKind::Layer), nullptr);
  EXPECT_NE(player->painter().Find(*home, DrawnKind::Layer), nullptr);
  SaveScreenshot("home.png");
}

TEST_F(WindowHomeTest, EveryPanelTheSceneCanOpenFitsTheWindow) {
  ASSERT_TRUE(Start());
  ExpectEverythingFits("the login screen");

  std::vector<GameObject*> hidden;
  ForEachObject(engine->activeScene()->root(), [&hidden](GameObject& object) {
    if (!object.activeSelf()) hidden.push_back(&object);
  });
  ASSERT_FALSE(hidden.empty());
  for (GameObject* panel : hidden) {
    // Open the panel and whatever holds it, draw, then put the scene back as it was.
    std::vector<GameObject*> opened;
    for (GameObject* o = panel; o != nullptr; o = o->parent()) {
      if (!o->activeSelf()) {
        o->SetActive(true);
        opened.push_back(o);
      }
    }
    player->window->Draw();
    player->window->Draw();
    ExpectEverythingFits(panel->Path());
    for (GameObject* o : opened) o->SetActive(false);
  }

  for (GameObject* panel : hidden) panel->SetActive(true);
  player->window->Draw();
  player->window->Draw();
  ExpectEverythingFits("every panel at once");
  SaveScreenshot("all-panels.png");
}

// Every screen a player meets, in a language written left to right and in one written right to
// left: each can be played with the mouse, and a pop-up keeps the mouse off what lies under it.
TEST_F(WindowHomeTest, EveryScreenCanBePlayedWithTheMouseInTwoLanguages) {
  ASSERT_TRUE(Start());
  for (const std::string language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    if (language == "ar") {
      // The second round: the options switch the language as a player does, then log out, so
      // the round starts from the login screen again.
      Press("OptionPanel/Languages/Lang_ar");
      ASSERT_EQ(texts.currentLanguage(), "Arabic");
      Press("OptionPanel/LogOutButtonLogin/LogOutButton");
      player->Turn(16);
    }
    Check("login-" + language);
    Press("LoginPanel/Guess");
    player->Turn(12);
    if (GameObject* alias = engine->activeScene()->Find("MainNameField")) {
      // Only a new device is asked for an alias: the entry is checked in both languages at once.
      const std::string shown = texts.currentLanguage();
      Check("alias-entry-en");
      texts.SetCurrentLanguage("Arabic");
      Check("alias-entry-ar");
      texts.SetCurrentLanguage(shown);
      alias->GetComponent<InputField>()->Type("Lucia");
      Press("AliasButton");
    }
    player->Turn(24);
    if (GameObject* terms = engine->activeScene()->Find("TermPanel")) {
      Check("terms-" + language);
      (void)terms;
      Press("TermPanel/AcceptTermButton");
    }
    Check("home-" + language);
    for (const std::string menu : {"PlayerButton", "PruebasButton", "TrainButton", "UpgradeButton", "RankButton",
                                   "FriendButton", "StoreButton", "SupleButton", "HomeButton"}) {
      Press("MenuBar/" + menu);
      Check("menu-" + menu + "-" + language);
      if (GameObject* close = engine->activeScene()->Find("StorePanel/StorePanelCloseButton")) {
        close->GetComponent<Button>()->Click();
        player->Turn(2);
      }
    }
    Press("MenuBar/HomeButton");
    Press("TopBar/OptionButton");
    Check("options-" + language);
    Press("OptionPanel/OptionPanelCloseButton");
    Press("TopBar/GiftOpenButton");
    Check("gift-" + language);
    Press("PromoPanel/PromoPanelCloseButton");
    Press("HomePanel/TaskButton");
    Check("tasks-" + language);
    Press("MainTaskPanel/MainTaskPanelCloseButton");
    Press("HomePanel/TutorialButton");
    Check("tutorials-" + language);
    Press("TutorialPanel/TutorialPanelCloseButton");
    Press("HomePanel/MailBoxButton");
    Check("mailbox-" + language);
    Press("MailPanel/MailPanelCloseButton");
    // The prize panel and the message box as the game shows them, with a text of the table.
    Object("LvUpText").GetComponent<Text>()->text = texts.Get("FTask");
    Object("LvlPanel").SetActive(true);
    Check("prizes-" + language);
    Object("LvlPanel").SetActive(false);
    Object("BackMsg").GetComponent<Text>()->text = texts.Get("No Internet");
    Object("BackPanel").SetActive(true);
    Check("message-" + language);
    Object("BackPanel").SetActive(false);
    Press("TopBar/OptionButton");
  }
}

// The improvements with their tabs and level table, the equipment tab with its chooser, the
// catalogue, a card and the effect help, and the inventory: each can be played with the mouse.
TEST_F(WindowHomeTest, TheImprovementEquipmentAndInventoryScreensCanBePlayedWithTheMouse) {
  ASSERT_TRUE(Start());
  LogInAsGuestByMouse("Lucia");
  if (engine->activeScene()->Find("TermPanel") != nullptr) ClickOn("TermPanel/AcceptTermButton", DrawnKind::Button);
  player->Turn(4);
  for (const std::string language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    if (language == "ar") SwitchToArabicInTheOptions();
    Press("MenuBar/UpgradeButton");
    Press("UpgradePanel/ImproveTab1");
    Check("improvements-" + language);
    Press("ImproveRow[0]/InfoButton");
    Check("improvement-levels-" + language);
    Press("ImproveInfoPanel/ImproveInfoPanelCloseButton");
    Press("UpgradePanel/ImproveTab2");
    Check("equipment-" + language);
    Press("EquipRow[0]/ChangerButton");
    player->Turn(8);
    Check("equipment-chooser-" + language);
    Press("EquipCPanel/EquipCCloseButton");
    Press("EquipmentPanel/ListEquipButton");
    player->Turn(4);
    Check("equipment-catalogue-" + language);
    Press("EquipCell[0]/Button");
    Press("EquipCPanel/EquipCardButton");
    Check("equipment-card-" + language);
    Press("EfectButton1");
    Check("effect-uses-" + language);
    Press("EquipHelpPanel/EquipHelpCloseButton");
    Press("EquipCardCloseButton");
    Press("EquipCPanel/EquipCCloseButton");
    Press("EquipmentPanel/EquipHelpButton");
    Check("effect-types-" + language);
    Press("EquipHelpPanel/EquipHelpCloseButton");
    Press("EquipmentPanel/TotalEquipButton");
    Check("worn-effects-" + language);
    Press("HelpPanel/HelpPanelCloseButton");
    Press("MenuBar/HomeButton");
    Press("HomePanel/Badges/InvButton");
    Press("ItemsPanel/ItemSlots/ItemSlot2");
    Check("inventory-" + language);
    Press("ItemsPanel/ItemsPanelCloseButton");
  }
}

// While a pop-up is open a click on what lies under it, where that is drawn, does nothing; the
// pop-up opened last takes the clicks over one opened before it, whatever the scene's order.
TEST_F(WindowHomeTest, APopUpTakesTheMouseFromWhatLiesUnderIt) {
  ASSERT_TRUE(Start());
  LogInAsGuestByMouse("Lucia");
  if (engine->activeScene()->Find("TermPanel") != nullptr) ClickOn("TermPanel/AcceptTermButton", DrawnKind::Button);
  player->Turn(4);
  GameObject& task = Object("HomePanel/TaskButton");
  const DrawnItem* task_item = player->painter().Find(task, DrawnKind::Button);
  ASSERT_NE(task_item, nullptr);
  const Box task_box = task_item->visible;
  int task_clicks = 0;
  task.GetComponent<Button>()->onClick.Add([&task_clicks] { ++task_clicks; });

  // The message box lies later in the scene than the confirmation of a quit; open the message
  // box first, then the confirmation: the confirmation is on top.
  Object("BackMsg").GetComponent<Text>()->text = texts.Get("No Internet");
  Object("BackPanel").SetActive(true);
  player->Turn(2);
  Object("ConfirmQuitText").GetComponent<Text>()->text = texts.Get("ConfirmQuit");
  Object("ConfirmQuitPanel").SetActive(true);
  player->Turn(2);
  const auto open = player->painter().openPopups();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open.back()->name(), "ConfirmQuitPanel");

  player->ClickAt(task_box.x + task_box.width / 2, task_box.y + task_box.height / 2);
  EXPECT_EQ(task_clicks, 0) << "a click went through the pop-ups";
  EXPECT_FALSE(Object("MainTaskPanel").activeSelf());
  const DrawnItem* under = player->painter().Find(task, DrawnKind::Button);
  ASSERT_NE(under, nullptr) << "what lies under a pop-up is still drawn";
  EXPECT_TRUE(under->deaf);
  // The message box under the confirmation is deaf too.
  const DrawnItem* accept = player->painter().Find(Object("AceptarButtonBP"), DrawnKind::Button);
  ASSERT_NE(accept, nullptr);
  EXPECT_TRUE(accept->deaf);
  ExpectUsable("a confirmation over a message box");

  // Cancel closes the confirmation: the message box takes the mouse again, then nothing covers
  // the home screen.
  ClickOn("ConfirmQuitPanel/CancelQuitButton", DrawnKind::Button);
  EXPECT_FALSE(Object("ConfirmQuitPanel").activeSelf());
  ClickOn("BackPanel/CloseButtonBP", DrawnKind::Button);
  EXPECT_FALSE(Object("BackPanel").activeSelf());
  ClickOn("HomePanel/TaskButton", DrawnKind::Button);
  EXPECT_EQ(task_clicks, 1);
  EXPECT_TRUE(Object("MainTaskPanel").activeInHierarchy());
}

// The flag choice and the task screen with the mouse alone, after a guest's login.
TEST_F(WindowHomeTest, TheFlagAndTheTaskScreenArePlayedByClicksAlone) {
  ASSERT_TRUE(Start());
  LogInAsGuestByMouse("Lucia");
  player->Turn(16);
  if (engine->activeScene()->Find("TermPanel") != nullptr) ClickOn("TermPanel/AcceptTermButton", DrawnKind::Button);
  ASSERT_NE(engine->activeScene()->Find("FlagPanel/FlagsPanel/Content/FlagCell[34]/ButtonF1"), nullptr)
      << "no flag is offered";
  // The choice lies further down the home screen: the wheel brings it into sight.
  ClickOn("FlagPanel/FlagsPanel/Content/FlagCell[34]/ButtonF1", DrawnKind::Button);
  ASSERT_TRUE(Object("ConfirmPanel").activeInHierarchy());
  SaveScreenshot("flag-choice.png");
  ClickOn("ConfirmPanel/OkFlagButton", DrawnKind::Button);
  player->Turn(8);
  EXPECT_EQ(Object("Header/FlagImg").GetComponent<Image>()->sprite, "Kesu/Flags/ES");
  EXPECT_FALSE(Object("HomePanel/FlagPanel").activeInHierarchy()) << "the choice is still offered";
  // The introduction that follows the choice closes by its own button.
  for (const GameObject* popup : player->painter().openPopups()) {
    ClickOn(popup->name() + "/" + popup->name() + "CloseButton", DrawnKind::Button);
  }
  EXPECT_TRUE(player->painter().openPopups().empty());

  ClickOn("HomePanel/TaskButton", DrawnKind::Button);
  ASSERT_TRUE(Object("MainTaskPanel").activeInHierarchy());
  SaveScreenshot("task-screen.png");
  ClickOn("MainTaskPanel/TaskTab2", DrawnKind::Button);
  player->Turn(2);
  EXPECT_TRUE(Object("MainTaskPanel/LogrosPanel").activeInHierarchy()) << "the achievements tab did not open";
  ClickOn("MainTaskPanel/TaskTab1", DrawnKind::Button);
  player->Turn(2);
  EXPECT_TRUE(Object("MainTaskPanel/TaskContentPanel").activeInHierarchy());
  ClickOn("MainTaskPanel/MainTaskPanelCloseButton", DrawnKind::Button);
  EXPECT_FALSE(Object("MainTaskPanel").activeInHierarchy());
}

// A training as a mouse plays it: the list opens from the menu, the first row's start button
// starts the run, its skip button takes the click, and the popups the finish opens (the level-up,
// the result) each close by their own button, the result's last, which takes the popup canvas off
// the screen again.
TEST_F(WindowHomeTest, ATrainingIsStartedSkippedAndItsResultClosedByClicksAlone) {
  ASSERT_TRUE(Start());
  LogInAsGuestByMouse("Lucia");
  player->Turn(16);
  if (engine->activeScene()->Find("TermPanel") != nullptr) ClickOn("TermPanel/AcceptTermButton", DrawnKind::Button);
  ClickOn("MenuBar/TrainButton", DrawnKind::Button);
  player->Turn(4);
  ClickOn("TrainRow[0]/StartButton", DrawnKind::Button);
  player->Turn(4);
  ASSERT_NE(engine->activeScene()->Find("TrainRow[0]/SkipButton"), nullptr) << "the run did not start";
  EXPECT_EQ(Object("TrainPanel/SimTrainText").GetComponent<Text>()->text, "1/1");
  Check("train-running-en");
  // The skip button takes the click; which advert the draw then shows is the adverts' matter, so
  // the run is let end by its time.
  int skips = 0;
  Object("TrainRow[0]/SkipButton").GetComponent<Button>()->onClick.Add([&skips] { ++skips; });
  ClickOn("TrainRow[0]/SkipButton", DrawnKind::Button);
  EXPECT_EQ(skips, 1);
  frames->RunFrames(16 * 215);
  player->Turn(4);
  ASSERT_NE(engine->activeScene()->Find("HomeCanvas/ResultTrainPF"), nullptr) << "no result popup";
  Check("train-result-en");
  // The level-up lies over the result; each closes by its own button, the result last.
  for (const char* close : {"LvlPanel/CloseLvlButton", "HomeCanvas/ResultTrainPF/CloseButton"}) {
    ClickOn(close, DrawnKind::Button);
    player->Turn(2);
  }
  EXPECT_EQ(engine->activeScene()->Find("HomeCanvas/ResultTrainPF"), nullptr) << "the result popup stayed open";
  EXPECT_EQ(Object("HomeCanvas").localPosition.x, -5000);
  EXPECT_EQ(Object("TrainPanel/SimTrainText").GetComponent<Text>()->text, "0/1");
  EXPECT_EQ(Object("TrainRow[0]/DoneText").GetComponent<Text>()->text, "1");
}

// The avatar editor with the mouse alone: the home avatar opens it, the paging button moves to
// the hair, a cell of the grid goes into the preview and the OK saves it to the home avatar.
TEST_F(WindowHomeTest, TheAvatarEditorIsPlayedByClicksAlone) {
  ASSERT_TRUE(Start());
  LogInWithAFlagByMouse("Lucia");
  ClickOn("HomePanel/Avatar", DrawnKind::Button);
  player->Turn(2);
  ASSERT_TRUE(Object("AvatarPanel").activeInHierarchy());
  ClickOn("AvatarPanel/CAAdelanteButton", DrawnKind::Button);
  ClickOn("AvatarPanel/CAAdelanteButton", DrawnKind::Button);
  player->Turn(2);
  ClickOn("AvatarPanel/AvatarListPanel/Content/AvatarCell[1]/Button", DrawnKind::Button);
  const std::string chosen = Object("AvatarPanel/CAPreview/CAPAvatarImg").GetComponent<Image>()->sprite;
  EXPECT_NE(chosen, "Kesu/Avatars/PAvatar0") << "the tapped part is not in the preview";
  SaveScreenshot("avatar-editor.png");
  ClickOn("AvatarPanel/OKChangeAvatarButton", DrawnKind::Button);
  player->Turn(4);
  EXPECT_FALSE(Object("AvatarPanel").activeInHierarchy());
  EXPECT_EQ(Object("HomePanel/Avatar/PAvatarImg").GetComponent<Image>()->sprite, chosen);
}

TEST_F(WindowHomeTest, TheRankingsMenuItsPickListsAndPrizeTablesArePlayedByClicksAlone) {
  ASSERT_TRUE(Start());
  LogInWithAFlagByMouse("Lucia");
  for (const std::string language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    if (language == "ar") SwitchToArabicInTheOptions();
    ClickOn("MenuBar/RankButton", DrawnKind::Button);
    ClickOn("RankTabs/RankTab4", DrawnKind::Button);
    player->Turn(2);
    Check("rankings-menu-" + language);
    ClickOn("RankTabs/RankTab1", DrawnKind::Button);
    ClickOn("PreListScroll/Content/PListRow[5]/Button", DrawnKind::Button);
    player->Turn(2);
    ASSERT_TRUE(Object("TrialListPanel").activeInHierarchy());
    Check("rankings-pick-list-" + language);
    ClickOn("TrialListScroll/Content/TListRow[0]/Button", DrawnKind::Button);
    player->Turn(4);
    ASSERT_TRUE(Object("TimeListPanel").activeInHierarchy());
    ClickOn("RankPanel/RankBackButton", DrawnKind::Button);
    ClickOn("RankPanel/RankBackButton", DrawnKind::Button);
    player->Turn(2);
    ASSERT_TRUE(Object("IniRankListPanel").activeInHierarchy());
    ClickOn("PreListScroll/Content/PListRow[0]/Table", DrawnKind::Button);
    player->Turn(2);
    ASSERT_TRUE(Object("ImproveInfoPanel").activeInHierarchy());
    Check("rankings-prize-table-" + language);
    ClickOn("ImproveInfoPanel/ImproveInfoPanelCloseButton", DrawnKind::Button);
    ClickOn("MenuBar/HomeButton", DrawnKind::Button);
  }
}

TEST_F(WindowHomeTest, TheRecordsPanelAndTheHistoryArePlayedByClicksAlone) {
  ASSERT_TRUE(Start());
  LogInWithAFlagByMouse("Lucia");
  for (const std::string language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    if (language == "ar") SwitchToArabicInTheOptions();
    ClickOn("MenuBar/RankButton", DrawnKind::Button);
    ClickOn("RankPanel/RecordsButton", DrawnKind::Button);
    player->Turn(4);
    ASSERT_TRUE(Object("RecordPanel").activeInHierarchy());
    Check("records-" + language);
    ClickOn("RecordPanel/RecordJumps/ScrollStatus3", DrawnKind::Button);
    player->Turn(4);
    Check("records-jumped-" + language);
    ClickOn("RecordPanel/RecordPanelCloseButton", DrawnKind::Button);
    EXPECT_FALSE(Object("RecordPanel").activeInHierarchy());
    ClickOn("RankPanel/HistoryButton", DrawnKind::Button);
    player->Turn(4);
    ASSERT_TRUE(Object("HistoryPanel").activeInHierarchy());
    Check("history-" + language);
    ClickOn("HistoryPanel/HistoryFeedTabs/LastButton", DrawnKind::Button);
    player->Turn(4);
    EXPECT_FALSE(Object("HistoryFeedTabs/LastButton").GetComponent<Button>()->interactable);
    ClickOn("HistoryPanel/HistoryFeedTabs/ShareButton", DrawnKind::Button);
    player->Turn(4);
    EXPECT_FALSE(Object("HistoryFeedTabs/ShareButton").GetComponent<Button>()->interactable);
    Check("history-shared-" + language);
    ClickOn("HistoryPanel/HistoryPanelCloseButton", DrawnKind::Button);
    EXPECT_FALSE(Object("HistoryPanel").activeInHierarchy());
    ClickOn("MenuBar/HomeButton", DrawnKind::Button);
  }
}

// The chat window with the mouse and the keyboard alone: the home chat button opens the global
// room, a message typed into the input and sent by its button comes back as the log's first row,
// the conversations list and the global room take their turns from the window's buttons, the
// club's room stays deaf without a club, and the close button takes the window away.
TEST_F(WindowHomeTest, TheChatWindowIsPlayedByClicksAndTypingAlone) {
  ASSERT_TRUE(Start());
  LogInWithAFlagByMouse("Lucia");
  ClickOn("HomePanel/ChatButton", DrawnKind::Button);
  player->Turn(4);
  ASSERT_TRUE(Object("ChatPanel/LogPanel").activeInHierarchy()) << "the chat did not open";
  ClickOn("ChatPanel/SendPanel/ChatMessage", DrawnKind::InputField);
  player->TypeText("Hola desde la ventana");
  ClickOn("ChatPanel/SendPanel/SendButton", DrawnKind::Button);
  player->Turn(4);
  EXPECT_EQ(Object("ChatPanel/SendPanel/ChatMessage").GetComponent<InputField>()->text(), "");
  EXPECT_EQ(Object("ChatLog/Content/ChatRow[0]/Text").GetComponent<Text>()->text, "Hola desde la ventana");
  Check("chat-global-en");

  ClickOn("ChatPanel/ClubChatButton", DrawnKind::Button);
  player->Turn(2);
  EXPECT_EQ(Object("ChatLog/Content/ChatRow[0]/Text").GetComponent<Text>()->text, "Hola desde la ventana")
      << "the club's room opened without a club";
  ClickOn("ChatPanel/PrivatesChatButton", DrawnKind::Button);
  player->Turn(4);
  EXPECT_TRUE(Object("ChatPanel/PrivatePanel").activeInHierarchy());
  Check("chat-privates-en");
  ClickOn("ChatPanel/AllChatButton", DrawnKind::Button);
  player->Turn(4);
  EXPECT_FALSE(Object("ChatPanel/PrivatePanel").activeInHierarchy());
  EXPECT_EQ(Object("ChatLog/Content/ChatRow[0]/Text").GetComponent<Text>()->text, "Hola desde la ventana");
  ClickOn("ChatPanel/CloseChatButton", DrawnKind::Button);
  player->Turn(2);
  EXPECT_FALSE(Object("ChatPanel").activeInHierarchy());
}

// The friends panel, the mailbox's bulk buttons and the sponsor panel with the mouse alone, while
// a second player on the same backend acts by its events: his request is accepted from the
// requests tab, energy is sent to all friends, the rejected tab is visited, his gift is collected
// from the mailbox, the claim-all is confirmed, and the sponsor panel opens and closes.
TEST_F(WindowHomeTest, TheFriendsPanelMailboxAndSponsorPanelArePlayedByClicksAlone) {
  ASSERT_TRUE(Start());
  LogInWithAFlagByMouse("Lucia");
  TestConnection mentor(*backend);
  ASSERT_FALSE(mentor.SignUp("mentor-window", "Mentor").empty());
  const Json card = mentor.Event(BackendEvent(events::Profile3).SetString("Name", "Lucia"));
  const std::string lucia = card["scriptData"]["ProfileData"].value("playerID", std::string());
  ASSERT_FALSE(lucia.empty()) << card.dump();
  ASSERT_FALSE(IsError(
      mentor.Event(BackendEvent(events::FriendRequest).SetString("player_id", lucia).SetString("message", "Hola"))));
  const auto text = [this](std::string_view path) { return Object(path).GetComponent<Text>()->text; };
  const std::string row = "FriendsScroll/Content/FriendRow[0]/";

  ClickOn("MenuBar/FriendButton", DrawnKind::Button);
  player->Turn(4);
  ClickOn("FriendTabs/FriendTab2", DrawnKind::Button);
  player->Turn(4);
  ASSERT_EQ(text(row + "Who"), "Mentor") << "the request is not listed";
  Check("friends-requests-en");
  ClickOn(row + "AcceptButton", DrawnKind::Button);
  player->Turn(4);
  ClickOn("FriendTabs/FriendTab1", DrawnKind::Button);
  player->Turn(4);
  ASSERT_EQ(text(row + "Who"), "Mentor") << "the friendship is not listed";
  const Button& to_all = *Object("Send4AllEnergy").GetComponent<Button>();
  EXPECT_TRUE(to_all.interactable);
  Check("friends-list-en");
  ClickOn("Send4AllEnergy", DrawnKind::Button);
  player->Turn(6);
  EXPECT_FALSE(to_all.interactable) << "the friend was sent his energy today";
  ClickOn("FriendTabs/FriendTab3", DrawnKind::Button);
  player->Turn(4);
  EXPECT_FALSE(Object(row + "DeclineButton").activeInHierarchy()) << "no rejected request, no button";
  Check("friends-rejected-en");

  // Mentor's gift is collected from the mailbox, and its settled mails claimed and deleted.
  ASSERT_FALSE(IsError(mentor.Event(BackendEvent(events::Energy4all))));
  ClickOn("MenuBar/HomeButton", DrawnKind::Button);
  ClickOn("HomePanel/MailBoxButton", DrawnKind::Button);
  player->Turn(6);
  Check("mailbox-gift-en");
  ClickOn("MailPanel/ClaimAllEnergyB", DrawnKind::Button);
  player->Turn(6);
  ASSERT_TRUE(Object("LvlPanel").activeInHierarchy()) << "no gift collected";
  EXPECT_EQ(text("LvItem2Text"), "x1");
  ClickOn(Object("CloseLvlButton").Path(), DrawnKind::Button);
  player->Turn(4);
  ClickOn("MailPanel/DeleteAllMailB", DrawnKind::Button);
  player->Turn(6);
  EXPECT_FALSE(Object("MailPanel/DeleteAllMailB").GetComponent<Button>()->interactable);
  ClickOn("MailPanel/MailPanelCloseButton", DrawnKind::Button);
  player->Turn(2);

  // The sponsor panel of a new player, below the level at which a code is taken.
  ClickOn("HomePanel/PadrinoButton", DrawnKind::Button);
  player->Turn(2);
  ASSERT_TRUE(Object("PadrinoPanel").activeInHierarchy());
  EXPECT_FALSE(Object("PadrinoPanel/AcceptPadrinoButton").GetComponent<Button>()->interactable);
  Check("sponsor-en");
  ClickOn("PadrinoPanel/PadrinoPanelCloseButton", DrawnKind::Button);
  player->Turn(2);
  EXPECT_FALSE(Object("PadrinoPanel").activeInHierarchy());
  ClickOn("HomePanel/SponsoredButton", DrawnKind::Button);
  player->Turn(4);
  EXPECT_TRUE(Object("EventHelpPanel").activeInHierarchy());
}

}  // namespace
}  // namespace tri::test
