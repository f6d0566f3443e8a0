#include "tutorial/TutorialEventObject.h"

#include <span>

#include "core/ObjectPool.h"
#include "effects/CanvasGame.h"
#include "effects/ParticleManager.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "game/MainManager_Game.h"
#include "game/SceneServices.h"
#include "game/TouchBulletGroup.h"
#include "save/PlayerData.h"
#include "script/TypeText.h"
#include "tutorial/TutorialMessageGroup.h"
#include "ui/ExtendUI_FadeGroup.h"
#include "ui/UIManager_Game.h"

namespace {

// The canvas is looked up at each step: a step after the scene went finds nothing and does nothing.
TouchBulletGroup* Buttons() {
    CanvasGame* canvas = MainManager_Game::Canvas();
    return canvas ? canvas->m_TouchBulletGroup.Get() : nullptr;
}

TouchBulletButtonGroup* Button(std::size_t n) {
    TouchBulletGroup* group = Buttons();
    return group && n < group->buttonList.size() ? group->buttonList[n].Get() : nullptr;
}

void SetButtonShown(std::size_t n, bool shown) {
    if (TouchBulletButtonGroup* button = Button(n)) button->GetGameObject().SetActive(shown);
}

// Button n fades in over 0.5 s; the others keep their state.
void BringIn(std::size_t n) {
    TouchBulletButtonGroup* button = Button(n);
    if (!button) return;
    if (TouchBulletGroup* group = Buttons()) group->GetGameObject().SetActive(true);
    button->setCanvasAlpha(0);
    button->GetGameObject().SetActive(true);
    button->fadeIn(0.5f);
}

void ShowAlone(std::size_t n) {
    for (std::size_t other = 0; other < 3; ++other)
        if (other != n) SetButtonShown(other, false);
    BringIn(n);
}

void SetHint(std::size_t n, bool shown) {
    CanvasGame* canvas = MainManager_Game::Canvas();
    if (canvas && n < canvas->TutorialTapObj.size() && canvas->TutorialTapObj[n]) canvas->TutorialTapObj[n]->SetActive(shown);
}

TutorialMessageGroup* Messages() {
    CanvasGame* canvas = MainManager_Game::Canvas();
    return canvas ? canvas->m_TutorialMessageGroup.Get() : nullptr;
}

ExtendUI_FadeGroup* Curtain() {
    CanvasGame* canvas = MainManager_Game::Canvas();
    return canvas ? canvas->m_FadeGroup.Get() : nullptr;
}

void Type(engine::Ref<TypeText> TutorialMessageGroup::*message) {
    TutorialMessageGroup* messages = Messages();
    if (!messages || !(messages->*message)) return;
    messages->GetGameObject().SetActive(true);
    (messages->*message)->GetGameObject().SetActive(true);
    (messages->*message)->Show();
}

void FadeText(engine::Ref<TypeText> TutorialMessageGroup::*message) {
    if (TutorialMessageGroup* messages = Messages(); messages && messages->*message) (messages->*message)->hide(1.0f);
}

void SetLesson(engine::Ref<ExtendUI_CanvasGroup> TutorialMessageGroup::*lesson, float alpha) {
    if (TutorialMessageGroup* messages = Messages(); messages && messages->*lesson) (messages->*lesson)->setCanvasAlpha(alpha);
}

// The template of each place of a wave, by the order of EnemyArray (red, green, blue, red-green, blue-green,
// red-blue); a single entry stands for every place.
constexpr int kRed[] = {0};
constexpr int kGreen[] = {1};
constexpr int kBlue[] = {2};
// Strip order: red, green, blue.
constexpr std::span<const int> kOneColour[] = {kRed, kGreen, kBlue};
constexpr int kTwoColours[] = {4, 5, 4, 5, 4};
constexpr int kThreeColours[] = {3, 4, 5, 5, 4, 3, 4, 5, 3};
constexpr int kPurpleLesson[] = {2, 5, 5, 5, 5, 2, 5, 2, 5, 2, 5, 5};
constexpr int kLightBlueLesson[] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 1};
constexpr int kYellowLesson[] = {0, 3, 3, 3, 3, 0, 3, 3, 3, 3, 0, 3, 3, 3, 3};

}  // namespace

void TutorialEventObject::OnEnable() {
    if (tutorialStart) return;
    tutorialStart = true;
    if (TouchBulletGroup* group = Buttons()) group->GetGameObject().SetActive(false);
    StartSequence(EventCol());
}

engine::Sequence TutorialEventObject::Wave(const std::vector<engine::Vector3>& positions, std::span<const int> templates) {
    SceneServices::PlaySE(SoundEnum::SE_Summon);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::size_t pick = templates.size() == 1 ? 0 : i;
        if (pick >= templates.size()) break;
        const auto index = static_cast<std::size_t>(templates[pick]);
        if (index < EnemyArray.size() && EnemyArray[index])
            ObjectPool::instance().GetGameObject(*EnemyArray[index], positions[i], engine::Quaternion::Identity());
    }
    for (const engine::Vector3& position : positions) {
        if (ParticleManager* particles = ParticleManager::Find())
            particles->EmitParticle(EffectKeys::Fusion_Rainbow, position);
        co_await engine::WaitForRealTime{0.01f};
    }
}

engine::Sequence TutorialEventObject::WaitForClear() {
    UIManager_Game::Unlock();
    // Every enemy on the field keeps the wave open, also one a fusion left behind.
    while (true) {
        const GameManager* shots = SceneServices::Shots();
        if (!shots || shots->EnemyCount <= 0) break;
        co_await engine::NextFrame{};
    }
    UIManager_Game::Lock();
}

engine::Sequence TutorialEventObject::LessonWave(std::size_t button, const std::vector<engine::Vector3>& positions,
                                                 std::span<const int> templates) {
    ShowAlone(button);
    co_await Wave(positions, templates);
    co_await engine::WaitForRealTime{0.5f};
    co_await WaitForClear();
}

engine::Sequence TutorialEventObject::EventCol() {
    using Messages = TutorialMessageGroup;
    UIManager_Game::Lock();
    co_await engine::WaitForRealTime{1.0f};

    if (ExtendUI_FadeGroup* curtain = Curtain()) curtain->fadeOut(0.5f);
    UIManager_Game::Unlock();
    co_await engine::WaitForRealTime{2.0f};

    Type(&Messages::WelcomeMessage);
    if (ExtendUI_FadeGroup* curtain = Curtain()) curtain->GetGameObject().SetActive(false);
    co_await engine::WaitForRealTime{2.0f};

    FadeText(&Messages::WelcomeMessage);
    co_await engine::WaitForRealTime{1.0f};

    // One colour at a time: red, green, blue, each on enemies of its own colour, with the tap marker of its
    // strip; the first wave gives the player a little longer before its clear check.
    for (std::size_t n = 0; n < 3; ++n) {
        if (n > 0) SetHint(n - 1, false);
        ShowAlone(n);
        SetHint(n, true);
        co_await Wave(EnemyRedPositionArray, kOneColour[n]);
        co_await engine::WaitForRealTime{n == 0 ? 1.0f : 0.5f};
        co_await WaitForClear();
    }

    // Two colours, then all three, on two-colour enemies.
    SetHint(2, false);
    BringIn(0);
    co_await Wave(EnemyRedPositionArray, kTwoColours);
    co_await engine::WaitForRealTime{0.5f};
    co_await WaitForClear();

    BringIn(1);
    co_await Wave(EnemyNinePositionArray, kThreeColours);
    co_await engine::WaitForRealTime{0.5f};
    co_await WaitForClear();
    co_await engine::WaitForRealTime{1.0f};

    Type(&Messages::ZintraExplode);
    co_await engine::WaitForRealTime{4.0f};
    FadeText(&Messages::ZintraExplode);
    co_await engine::WaitForRealTime{1.0f};

    // Red with blue: red shots on blue enemies make piercing purple shots, first on blue enemies alone,
    // then on red-blue ones above them.
    SetLesson(&Messages::RBGroup, 1);
    co_await LessonWave(0, EnemyRBPositionArray, kBlue);
    co_await engine::WaitForRealTime{0.5f};
    co_await LessonWave(0, EnemyRBPositionArray, kPurpleLesson);
    SetLesson(&Messages::RBGroup, 0);
    co_await engine::WaitForRealTime{1.5f};

    // Blue with green: blue shots on green enemies make light-blue shots.
    SetLesson(&Messages::BGGroup, 1);
    co_await LessonWave(2, EnemyRBPositionArray, kLightBlueLesson);
    SetLesson(&Messages::BGGroup, 0);
    co_await engine::WaitForRealTime{1.5f};

    // Red with green: green shots on red enemies make yellow shots.
    SetLesson(&Messages::RGGroup, 1);
    co_await LessonWave(1, EnemyRGPositionArray, kYellowLesson);
    SetLesson(&Messages::RGGroup, 0);
    co_await engine::WaitForRealTime{1.5f};

    Type(&Messages::LetsPlay);
    co_await engine::WaitForRealTime{2.0f};
    FadeText(&Messages::LetsPlay);
    co_await engine::WaitForRealTime{1.0f};

    // A replay of the tutorial from the settings writes nothing.
    if (PlayerData* record = SceneServices::Record(); record && record->TutorialEnd == 0) {
        record->TutorialEnd = 1;
        SceneServices::SaveRecord();
    }
    if (ExtendUI_FadeGroup* curtain = Curtain()) {
        curtain->setCanvasAlpha(0);
        curtain->GetGameObject().SetActive(true);
        curtain->fadeIn(0.5f);
    }
    co_await engine::WaitForRealTime{0.5f};
    engine::SceneManager::LoadScene("Title");
}

engine::Sequence TutorialEventObject::StageStartCol() { co_return; }

void TutorialEventObject::Reflect(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, tutorialStart);
    ENGINE_FIELD(v, EnemyRedPositionArray);
    ENGINE_FIELD(v, EnemyNinePositionArray);
    ENGINE_FIELD(v, EnemyArray);
    ENGINE_FIELD(v, EnemyRBPositionArray);
    ENGINE_FIELD(v, EnemyRGPositionArray);
    ENGINE_FIELD(v, EnemyRGBPositionArray);
}
