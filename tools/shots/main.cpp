// Writes pictures of the game's key moments and of every kill-effect skin, drawn offscreen, for people to look at after a visual change.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "PixelFont.h"
#include "comfort/ComfortObject.h"
#include "comfort/ComfortSettings.h"
#include "core/GameSetup.h"
#include "effects/ClearEffectEmitter.h"
#include "effects/ParticleManager.h"
#include "field/BaseBullet.h"
#include "field/BaseEnemy.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderService.h"
#include "game/AutoPlayer.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "save/PlayerData.h"
#include "save/SaveManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Frames from an effect's start to its picture: the bursts are at their fullest about then.
constexpr int kSettleFrames = 10;

struct SkinRow {
    int id;
    const char* label;
    // The file part of the skin's burst templates under prefabs/effects/kill.
    const char* prefab;
};
const SkinRow kSkinRows[] = {
    {0, "Default", "Default"}, {1, "Snow", "Snow"},         {2, "Star", "Star"},         {3, "Bubble", "Bubble"},
    {4, "Triangle", "Triangle"}, {5, "Halloween", "Halloween"}, {6, "Heart", "Heart"},   {7, "Explode", "Explode"},
    {8, "Glow", "Glow"},       {9, "Ring", "Ring"},         {10, "Night", "Night"},      {11, "Leaf", "Leaf"},
    {12, "Pinwheel", "Pinwheel"}, {13, "Meteor", "Meteor"}, {14, "Pixel Nova", "Nova"}, {15, "Pixel PFW", "PFW"},
    {16, "Pixel PSY", "PSY"},
};
const char* const kKillColours[] = {"R", "B", "G", "RB", "RG", "BG"};

class Shots {
public:
    explicit Shots(fs::path out) : out_(std::move(out)) {}

    bool Write(engine::World& world, const std::string& name) {
        const std::string path = (out_ / (name + ".png")).string();
        if (!engine::RenderService::Of(world).CaptureNow(world, path, kWidth, kHeight)) {
            ++failures_;
            return false;
        }
        std::cout << path << "\n";
        return true;
    }
    void Fail(const std::string& what) {
        std::cerr << what << "\n";
        ++failures_;
    }
    const fs::path& Out() const { return out_; }
    int Failures() const { return failures_; }

private:
    fs::path out_;
    int failures_ = 0;
};

// Steps until an effect start that `match` accepts has played, or `seconds` pass.
bool RunUntilPlayed(engine::HeadlessDriver& driver, const std::function<bool(const ParticleManager::PlayedEffect&)>& match,
                    double seconds) {
    std::int64_t seen = engine::Time::FrameCount();
    return driver.RunUntil(
        [&] {
            const auto& played = ParticleManager::Instance().Played();
            bool found = false;
            for (std::size_t i = played.size(); i-- > 0 && played[i].frame > seen;) found = found || match(played[i]);
            seen = engine::Time::FrameCount();
            return found;
        },
        seconds);
}

// A mixed colour's fireworks.
bool IsFusion(const ParticleManager::PlayedEffect& p) {
    return p.key == EffectKeys::Fusion_Purple || p.key == EffectKeys::Fusion_Yellow ||
           p.key == EffectKeys::Fusion_LightBlue;
}

// A run of the Arcade scene played by the autoplayer: its level banner, a fusion, a hit, kills in three
// skins, the limit break, the pause panel, the clear stream and the result panel of a lost run.
void GameMoments(Shots& shots) {
    engine::HeadlessDriver driver;
    engine::Random::Seed(20241224);
    if (!GameSetup::Setup(driver.GetWorld()) || !driver.GetWorld().LoadSceneNow("Game")) {
        shots.Fail("the Game scene does not load");
        return;
    }
    AutoPlayer::Create();
    driver.Step(30);
    shots.Write(driver.GetWorld(), "level_banner");

    if (RunUntilPlayed(driver, IsFusion, 60)) {
        driver.Step(kSettleFrames);
        shots.Write(driver.GetWorld(), "fusion");
    } else {
        shots.Fail("no fusion within a minute of play");
    }

    // A shot striking an enemy it does not kill: the enemy's white flash and the shot's sparks.
    const auto hit = [](const ParticleManager::PlayedEffect& p) {
        return p.key == EffectKeys::ColorHit_Red || p.key == EffectKeys::ColorHit_Green ||
               p.key == EffectKeys::ColorHit_Default;
    };
    // The frame of the hit itself: the enemy is white for a few frames, or leaves in the next one.
    if (RunUntilPlayed(driver, hit, 60)) {
        shots.Write(driver.GetWorld(), "hit");
    } else {
        shots.Fail("no hit within a minute of play");
    }

    for (int skin : {6, 7, 14}) {
        SaveManager::Instance().TmpPlayerData->EffectSkinId = skin;
        ParticleManager::Instance().SetSkinEffect();
        const std::string suffix = std::string("_") + ParticleManager::SkinSuffix(skin);
        const auto kill = [&](const ParticleManager::PlayedEffect& p) {
            const std::string_view name = p.killName.View();
            return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
        };
        if (RunUntilPlayed(driver, kill, 60)) {
            driver.Step(kSettleFrames);
            shots.Write(driver.GetWorld(), std::string("kill_") + ParticleManager::SkinSuffix(skin));
        } else {
            shots.Fail(std::string("no kill in the ") + ParticleManager::SkinSuffix(skin) + " skin within a minute");
        }
    }

    // The limit break: its caption counting down over the sweep of bursts.
    GameManager::Instance().LimitBreak();
    driver.Step(20);
    shots.Write(driver.GetWorld(), "limitbreak");
    driver.RunUntil([] { return !GameManager::Instance().limitBreakFlag; }, 10);

    MainManager_Game& controller = *MainManager_Game::Instance;
    controller.Pause();
    driver.Step(40);
    shots.Write(driver.GetWorld(), "pause");
    controller.EndPause();
    driver.Step();

    if (ClearEffectEmitter* emitter = GameManager::Instance()._ClearEffectEmitter.Get()) {
        emitter->ShowClearEffect();
        driver.Step(75);
        shots.Write(driver.GetWorld(), "clear_stream");
    } else {
        shots.Fail("the shot manager has no clear-effect emitter");
    }

    // A lost run: the Arcade result panel once it has come in.
    controller.gameoverCatch = true;
    driver.RunSeconds(4);
    shots.Write(driver.GetWorld(), "result_arcade");
}

// The start of a Quick run (its level banner) and its result panel.
// The Game scene on a fresh world with the colour-blind glyphs on; false (told) when it does not load.
bool StartWithGlyphs(Shots& shots, engine::HeadlessDriver& driver) {
    engine::Random::Seed(20241224);
    if (!GameSetup::Setup(driver.GetWorld()) || !driver.GetWorld().LoadSceneNow("Game")) {
        shots.Fail("the Game scene does not load");
        return false;
    }
    ComfortSettings::Of(driver.GetWorld())
        .Configure((shots.Out() / "save" / "settings.json").string(), {}, PlayerSettings{.glyphs = true});
    ComfortKeys::Install();
    return true;
}

// The colour-blind glyphs: every enemy kind and shot colour side by side on a quiet field, and a fusion
// in a run played by the autoplayer.
void GlyphMoments(Shots& shots) {
    {
        engine::HeadlessDriver driver;
        if (!StartWithGlyphs(shots, driver)) return;
        driver.RunSeconds(4.6);
        for (BaseEnemy* e : engine::FindObjectsOfType<BaseEnemy>()) engine::Destroy(&e->GetGameObject());
        driver.Step();
        const char* const lineup[] = {"enemies/R",    "enemies/G",      "enemies/B",      "enemies/W",
                                      "enemies/P",    "enemies/Y",      "enemies/LB",     "enemies/RB",
                                      "enemies/RG",   "enemies/BG",     "enemies/EXR",    "enemies/EXG",
                                      "enemies/EXB",  "enemies/Bomb_R", "enemies/Bomb_G", "enemies/Group_RGB",
                                      "shots/Red",    "shots/Green",    "shots/Blue",     "shots/Purple",
                                      "shots/Yellow", "shots/LightBlue"};
        for (std::size_t i = 0; i < std::size(lineup); ++i) {
            const auto* original = engine::Resources::Load<engine::GameObject>(std::string("prefabs/") + lineup[i]);
            if (!original) {
                shots.Fail(std::string("no prefab ") + lineup[i]);
                continue;
            }
            const float x = -1.95f + 1.3f * static_cast<float>(i % 4), y = 2.6f - 0.95f * static_cast<float>(i / 4);
            engine::GameObject& placed = engine::Instantiate(*original, {x, y, 0}, engine::Quaternion::Identity());
            placed.GetTransform().SetLocalScale({1.6f, 1.6f, 1});
        }
        driver.Step();
        shots.Write(driver.GetWorld(), "glyphs_lineup");
    }
    engine::HeadlessDriver driver;
    if (!StartWithGlyphs(shots, driver)) return;
    AutoPlayer::Create();
    if (RunUntilPlayed(driver, IsFusion, 60)) {
        driver.Step(3);
        shots.Write(driver.GetWorld(), "glyphs_fusion");
    } else {
        shots.Fail("no fusion within a minute of play");
    }
}

void QuickMoments(Shots& shots) {
    engine::HeadlessDriver driver;
    engine::Random::Seed(20241225);
    if (!GameSetup::Setup(driver.GetWorld()) || !driver.GetWorld().LoadSceneNow("Game_Quick")) {
        shots.Fail("the Game_Quick scene does not load");
        return;
    }
    AutoPlayer::Create();
    driver.Step(30);
    shots.Write(driver.GetWorld(), "level_banner_quick");
    driver.RunSeconds(20);
    MainManager_Game::Instance->gameoverCatch = true;
    driver.RunSeconds(4);
    shots.Write(driver.GetWorld(), "result_quick");
}

void Frame(engine::PixelImage& image, int x0, int y0, int w, int h, std::uint32_t rgba) {
    const auto put = [&](int x, int y) { shots::SetPixel(image, x, y, rgba); };
    for (int x = x0; x < x0 + w; ++x) {
        put(x, y0);
        put(x, y0 + h - 1);
    }
    for (int y = y0; y < y0 + h; ++y) {
        put(x0, y);
        put(x0 + w - 1, y);
    }
}

// One picture of effects on a grid: `cells` lists the template and the label of each cell.
struct Cell {
    std::string prefab;
    std::string label;
    // A child switched on first (a trail variant), and the speed the effect travels at, in world units
    // per second (a trail behind its shot); the effect passes the cell's centre halfway through.
    std::string child = {};
    engine::Vector3 velocity = {};
};
void Sheet(Shots& shots, const std::string& name, const std::vector<Cell>& cells, int columns, int cellPixels,
           float seconds, int labelScale) {
    engine::HeadlessDriver driver;
    engine::Random::Seed(11);
    if (!GameSetup::Setup(driver.GetWorld())) {
        shots.Fail("the game types do not register");
        return;
    }
    const int rows = static_cast<int>((cells.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    // A cell is two world units square, about the space a burst takes on the field.
    constexpr float kCellWorld = 2.0f;
    engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = static_cast<float>(rows) * kCellWorld / 2;
    camera.backgroundColor = {13 / 255.0f, 15 / 255.0f, 23 / 255.0f, 1};

    std::vector<engine::ParticleSystem*> systems;
    std::vector<std::pair<engine::Transform*, engine::Vector3>> moving;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto* templateObj = engine::Resources::Load<engine::GameObject>(cells[i].prefab);
        if (!templateObj) {
            shots.Fail(cells[i].prefab + " does not load");
            continue;
        }
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const engine::Vector3 at{(static_cast<float>(col) - static_cast<float>(columns - 1) / 2) * kCellWorld,
                                 (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * kCellWorld - 0.12f * kCellWorld, 0};
        engine::GameObject& burst = engine::Instantiate(*templateObj);
        burst.GetTransform().SetPosition(at - cells[i].velocity * (seconds / 2));
        if (!cells[i].child.empty()) {
            engine::Transform* child = burst.GetTransform().Find(cells[i].child);
            if (!child) {
                shots.Fail(cells[i].prefab + " has no child " + cells[i].child);
                continue;
            }
            child->GetGameObject().SetActive(true);
        }
        moving.emplace_back(&burst.GetTransform(), cells[i].velocity);
        systems.clear();
        burst.GetComponentsInChildren(systems, true);
        for (engine::ParticleSystem* s : systems) {
            s->Stop();
            s->Clear();
            s->Play();
        }
    }
    const int frames = static_cast<int>(std::lround(seconds / engine::HeadlessDriver::kFrameSeconds));
    for (int frame = 0; frame < frames; ++frame) {
        for (auto& [transform, velocity] : moving)
            transform->SetPosition(transform->Position() + velocity * static_cast<float>(engine::HeadlessDriver::kFrameSeconds));
        driver.Step();
    }

    engine::PixelImage image;
    const int width = columns * cellPixels, height = rows * cellPixels;
    if (!engine::RenderService::Of(driver.GetWorld()).DrawOffscreen(driver.GetWorld(), width, height, image)) {
        shots.Fail("the sheet " + name + " cannot be drawn");
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int x0 = static_cast<int>(i) % columns * cellPixels, y0 = static_cast<int>(i) / columns * cellPixels;
        Frame(image, x0, y0, cellPixels, cellPixels, 0x2A3145FFu);
        const int textWidth = shots::TextWidth(cells[i].label, labelScale);
        shots::DrawText(image, x0 + (cellPixels - textWidth) / 2, y0 + 4 * labelScale, cells[i].label, labelScale,
                        0xF2F4F8FFu);
    }
    const std::string path = (shots.Out() / (name + ".png")).string();
    if (!engine::WritePng(path, image)) {
        shots.Fail("cannot write " + path);
        return;
    }
    std::cout << path << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes offscreen pictures of Zintra's key moments and its kill-effect skins"};
    std::string out = "build/shots";
    std::string dataDirectory;
    bool sheetsOnly = false;
    float seconds = 0.22f;
    cli.add_option("--out", out, "the folder the PNG files go to (made if missing)");
    cli.add_option("--data", dataDirectory, "the data folder (default: the game's data folder)");
    cli.add_option("--at", seconds, "seconds into the bursts that the skin sheets show");
    cli.add_flag("--sheets-only", sheetsOnly, "only the skin sheets, not the game moments");
    CLI11_PARSE(cli, argc, argv);

    if (!dataDirectory.empty()) engine::Platform::SetDataDirectory(dataDirectory);
    std::error_code ec;
    fs::create_directories(fs::path(out) / "save", ec);
    if (ec) {
        std::cerr << out << ": " << ec.message() << "\n";
        return 1;
    }
    // A save folder of its own, so the pictures never touch a player's progress.
    engine::Platform::SetPersistentDataPath((fs::path(out) / "save").string());

    Shots shots{out};
    if (!sheetsOnly) {
        GameMoments(shots);
        QuickMoments(shots);
        GlyphMoments(shots);
    }

    std::vector<Cell> skins, colours;
    for (const SkinRow& s : kSkinRows) {
        skins.push_back({std::string("prefabs/effects/kill/") + s.prefab + "_RB", std::to_string(s.id) + " " + s.label});
        for (const char* c : kKillColours)
            colours.push_back({std::string("prefabs/effects/kill/") + s.prefab + "_" + c, std::string(s.prefab) + " " + c});
    }
    Sheet(shots, "skins", skins, 6, 320, seconds, 3);
    Sheet(shots, "skins_colours", colours, 6, 200, seconds, 2);

    std::vector<Cell> trails;
    for (const char* colour : {"Red", "Green", "Blue", "Purple", "Yellow", "LightBlue"})
        for (int variant = 0; variant < 6; ++variant)
            trails.push_back({std::string("prefabs/effects/trails/") + colour,
                              std::string(colour) + " " + std::to_string(variant), "Trail" + std::to_string(variant),
                              {0, 4, 0}});
    Sheet(shots, "trails", trails, 6, 200, 0.4f, 2);
    return shots.Failures() == 0 ? 0 : 1;
}
