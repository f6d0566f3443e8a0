// A small Arcade game scene built in code: catalogs, cameras, the carry-over object and the controller with its manager templates, driven headless.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/SoundManager.h"
#include "core/ObjectPool.h"
#include "core/ScriptableManager.h"
#include "effects/ParticleManager.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/CameraManager.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/TouchBulletButtonGroup.h"
#include "levels/BaseStageEmitter.h"
#include "save/Takeover.h"

namespace game_test {

// A level whose end the test decides: it spawns nothing and counts its starts.
class ScriptedLevel : public BaseStageEmitter {
    ENGINE_COMPONENT(ScriptedLevel)
    int starts = 0;
    // Neither override spawns anything or reports the level as done, so a level ends only when the
    // test sets EmitComplate with no enemy counted.
    void init() override {}
    void StageStart() override { ++starts; }
};

// Marks shot templates, so the test can count what the pool made from them.
class ShotMark : public engine::Component {
    ENGINE_COMPONENT(ShotMark)
};

// Use it in two steps: SetUp prepares catalogs and templates, then StartScene wires them up and
// runs the first frame. A test that wants another startLevel, type or catalog entry changes it
// between the two, because StartScene passes these values on once. The manager accessors are for
// use after StartScene.
class GameSceneFixture : public ::testing::Test {
protected:
    engine::HeadlessDriver driver;
    // The fixture owns the three catalogs and ScriptableManager gets plain pointers to them, so
    // they must stay alive for as long as the scene is stepped.
    std::unique_ptr<BulletDataCatalog> bullets = std::make_unique<BulletDataCatalog>();
    std::unique_ptr<LevelCatalog> levels = std::make_unique<LevelCatalog>();
    std::unique_ptr<LevelCatalog> quickLevels = std::make_unique<LevelCatalog>();
    engine::GameObject* redShot = nullptr;
    engine::GameObject* greenShot = nullptr;
    engine::GameObject* blueShot = nullptr;
    MainManager_Game* controller = nullptr;
    // Levels count from 1 and each catalog holds kLevels entries, so 1 to 3 have a level object
    // here.
    int startLevel = 1;
    GAME_TYPE type = GAME_TYPE::Arcade;
    static constexpr int kLevels = 3;

    void SetUp() override {
        engine::Random::Seed(7);
        // Each of the six lists gets one entry with the same values, Red included, whatever the
        // list's own colour. A test that depends on an entry's colour or path has to replace it.
        for (auto* list : {&bullets->_RedDataList, &bullets->_GreenDataList, &bullets->_BlueDataList,
                           &bullets->_PurpleDataList, &bullets->_YellowDataList, &bullets->_LightBlueDataList})
            list->push_back(BulletData{1, BulletColors::Red, "missing/Shot", 1.0f, 0});
        redShot = &MakeShot("RedShot");
        greenShot = &MakeShot("GreenShot");
        blueShot = &MakeShot("BlueShot");
        for (int i = 0; i < kLevels; ++i) {
            // Index 0 holds Level1, so level n sits at index n - 1. Arcade and Quick get templates
            // of their own, which lets a test tell by name which catalog was used.
            engine::GameObject& level = engine::GameObject::CreateTemplate("Level" + std::to_string(i + 1));
            level.AddComponent<ScriptedLevel>();
            levels->LevelObjList.push_back(&level);
            engine::GameObject& quick = engine::GameObject::CreateTemplate("Quick" + std::to_string(i + 1));
            quick.AddComponent<ScriptedLevel>();
            quickLevels->LevelObjList.push_back(&quick);
        }
    }

    // Static and separate from SetUp, so a test can make further marked templates, such as a
    // purple one.
    static engine::GameObject& MakeShot(const char* name) {
        engine::GameObject& shot = engine::GameObject::CreateTemplate(name);
        shot.AddComponent<ShotMark>();
        return shot;
    }

    // Builds the scene and runs its first frame, in which the controller starts the run.
    void StartScene() {
        // Everything from here to the final step is only created and wired. The controller starts
        // the run in that first frame, so whatever it needs must be in place by then.
        engine::GameObject& catalogs = engine::GameObject::Create("ScriptableManager");
        ScriptableManager& holder = catalogs.AddComponent<ScriptableManager>();
        holder._BulletDataCatalog = bullets.get();
        holder._LevelCatalog = levels.get();
        holder._LevelCatalog_Quick = quickLevels.get();

        engine::GameObject& camera = engine::GameObject::Create("RegularCamera");
        camera.SetTag("MainCamera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().fieldOfView = 32;
        // The shake component sits on the same object as the main camera; CameraManager looks it
        // up and switches it on and off.
        camera.AddComponent<engine::CameraShake>();
        engine::GameObject::Create("UICamera").AddComponent<engine::Camera>();

        engine::GameObject& takeover = engine::GameObject::CreateTemplate("Takeover");
        // Written to the template, so the carry-over object made from it already knows its level
        // when the run starts.
        takeover.AddComponent<Takeover>().StartLevelId = startLevel;

        engine::GameObject& shotsTemplate = engine::GameObject::CreateTemplate("GameManager");
        GameManager& shots = shotsTemplate.AddComponent<GameManager>();
        // Only the three basic colours are filled in. Mixed shots stay unset, and a test that
        // wants one assigns it after the start.
        shots.Red = redShot;
        shots.Green = greenShot;
        shots.Blue = blueShot;

        engine::GameObject& camerasTemplate = engine::GameObject::CreateTemplate("CameraManager");
        CameraManager& cameras = camerasTemplate.AddComponent<CameraManager>();
        // Levels 1 to 5: seconds of game time, amplitude, speed, time scale.
        cameras.ShakeTimeArray = {0.1f, 0.2f, 0.3f, 0.5f, 1.0f};
        cameras.ShakePowerArray = {0.02f, 0.04f, 0.06f, 0.1f, 0.2f};
        cameras.ShakeSpeedArray = {20, 20, 20, 25, 30};
        // A level uses index level - 1 in all four arrays, so they must keep the same length. The
        // time scale stretches the shake in real time: level 4 takes 0.5 / 0.5 = 1 second, level 5
        // takes 1.0 / 0.25 = 4 seconds.
        cameras.ShakeTimeSpeedArray = {1.0f, 1.0f, 0.8f, 0.5f, 0.25f};

        engine::GameObject& sound = engine::GameObject::CreateTemplate("SoundManager");
        sound.AddComponent<SoundManager>();
        engine::GameObject& particles = engine::GameObject::CreateTemplate("ParticleManager");
        particles.AddComponent<ParticleManager>();

        engine::GameObject& scene = engine::GameObject::Create("MainManager_Game");
        controller = &scene.AddComponent<MainManager_Game>();
        controller->CURRENT_GAME_TYPE = type;
        // These are templates, not live managers. The controller creates the real ones from them,
        // so later changes to a template do not reach the running scene.
        controller->TakeoverObj = &takeover;
        controller->GameManagerObj = &shotsTemplate;
        controller->CameraManagerObj = &camerasTemplate;
        controller->SoundManagerObj = &sound;
        controller->ParticleManagerObj = &particles;
        driver.Step();
    }

    GameManager& Shots() { return GameManager::Instance(); }
    Takeover& Carry() { return *Takeover::instance; }
    SoundManager& Sound() { return SoundManager::Instance(); }
    CameraManager& Cameras() { return CameraManager::Instance(); }

    ScriptedLevel& CurrentLevelObject() {
        // Looked up afresh on each call, because the emitter is replaced when the level changes.
        // Do not hold on to the reference across a level change.
        auto* level = dynamic_cast<ScriptedLevel*>(Shots().StageEmitter.Get());
        EXPECT_NE(level, nullptr);
        return *level;
    }

    // A shot button of `colorId` on the scene, driven by calling its handler as a touch would.
    TouchBulletButtonGroup& Button(int colorId) {
        engine::GameObject& go = engine::GameObject::Create("Button" + std::to_string(colorId));
        auto& button = go.AddComponent<TouchBulletButtonGroup>();
        // The colour goes in before init(), which is called by hand so that the button is ready
        // without another frame.
        button.ColorId = colorId;
        button.init();
        return button;
    }
    static void Touch(TouchBulletButtonGroup& button, engine::Vector2 screen = {540, 300}) {
        engine::PointerEventData data;
        // Press and current position are equal, so the handler sees a tap without a drag. It runs
        // inside this call, before the next driver step.
        data.position = data.pressPosition = screen;
        button.click(data);
    }

    // The templates carry the mark as well but are not counted: with three of them and no shot
    // released the result is 0.
    int ShotsOnField() const { return static_cast<int>(engine::FindObjectsOfType<ShotMark>().size()); }

    // The seconds are real ones. At time scale 0.5 one second here is half a second of game time,
    // and at 0 no game time passes.
    void RunRealSeconds(double seconds) { driver.RunSeconds(seconds); }
};

}  // namespace game_test
