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
#include "platform/backend/protocol_client.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/settings/settings.h"
#include "tests/app/window_fixture.h"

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
    GameBackendOpenResult opened = OpenGameBackend(layout, settings, clock);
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
    RegisterGameScenes(*engine, HomeContext{*engine, *client, prefs, texts, settings, *services});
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

  // A click at the middle of what the window drew for the active object `path`.
  void ClickOn(std::string_view path, DrawnKind kind) {
    GameObject* object = engine->activeScene()->Find(path);
    ASSERT_NE(object, nullptr) << path << " is not shown";
    const DrawnItem* item = player->painter().Find(*object, kind);
    ASSERT_NE(item, nullptr) << path << " is not drawn";
    player->ClickOn(*item);
  }

  // The active buttons in sight: a main panel waiting off screen is drawn by no front end.
  std::vector<GameObject*> ActiveButtons() {
    std::vector<GameObject*> buttons;
    ForEachObject(engine->activeScene()->root(), [&buttons](GameObject& object) {
      for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (PlacedOffScreen(*o)) return;
      }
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

}  // namespace
}  // namespace tri::test
