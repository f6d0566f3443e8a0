/*
 * Tells the player how loading or saving the record went. Show picks the text by the notice's kind
 * and fades the panel in; OK and the back key both close it through click.
 */
#include "title/TitleNoticeGroup.h"

#include "title/TitleInput.h"
#include "ui/UISounds.h"

void TitleNoticeGroup::init() {
    initCanvasGroup();
    AddClick(ButtonObj_OK.Get(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<TitleNoticeGroup&>(p).click(&d); });
}

std::string TitleNoticeGroup::Message(const SaveLoadNotice& notice) {
    switch (notice.kind) {
        case SaveLoadNotice::Kind::RestoredFromBackup:
            return "Your save file was damaged. The last good copy has been restored; progress since then is lost.";
        case SaveLoadNotice::Kind::StartedNew:
            return "Your save file was damaged and could not be restored. A new record has been started.";
        case SaveLoadNotice::Kind::SavingDisabled:
            return "Your save file could not be read. It is left as it is, and nothing from this session will be saved.";
        case SaveLoadNotice::Kind::NotSaved:
            return "Your progress could not be saved: the game's data folder cannot be written. It will try again at the next save.";
    }
    // Reached only by a kind outside the four cases, which gives an empty text.
    return {};
}

void TitleNoticeGroup::Show(const SaveLoadNotice& notice) {
    // The text is set before the panel becomes active, so an earlier message does not show
    // through.
    if (m_text) m_text->text = Message(notice);
    GetGameObject().SetActive(true);
    // Starting from zero lets the fade run in full when the panel is opened again after a close.
    setCanvasAlpha(0);
    fadeIn(0.25f);
}

void TitleNoticeGroup::click(engine::PointerEventData*) {
    if (UIManager_Title::Locked()) return;
    ui_sounds::SoftClick();
    // Closing has no fade; once inactive, the panel no longer keeps the start screen from
    // answering the back key.
    GetGameObject().SetActive(false);
}

void TitleNoticeGroup::Update() {
    if (title_input::TakeBackKey(*this)) click(nullptr);
}

void TitleNoticeGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, m_text);
    ENGINE_FIELD(v, ButtonObj_OK);
}
