/*
 * Opens a web page from a title button. The address is settled once in init(), either from the
 * scene data or from the settings file, and clickShare() then uses the stored one.
 */
#include "title/HPButton.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "ui/UIManager_Title.h"
#include "ui/UISounds.h"

std::string HPButton::SettingsAddress(const std::string& page) {
    const std::string path = engine::Platform::DataDirectory() + "/settings/WebPages.json";
    std::ifstream in(path);
    // With exceptions turned off, a missing file or malformed JSON yields a discarded value; it is
    // not an object, so it ends in the error log and an empty address.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains(page) && j[page].is_string()) return j[page].get<std::string>();
    engine::Log::Error("HPButton: " + path + " names no address for \"" + page + "\"");
    return {};
}

void HPButton::init() {
    initCanvasGroup();
    AddClick(ButtonObj ? ButtonObj.Get() : &GetGameObject(),
             [](ExtendUI_CanvasGroup& p, engine::PointerEventData& d) { static_cast<HPButton&>(p).clickShare(&d); });
    if (url.empty()) url = SettingsAddress(page);
}

void HPButton::clickShare(engine::PointerEventData*) {
    // A button left without an address ignores taps silently; the error was logged at init().
    if (UIManager_Title::Locked() || url.empty()) return;
    engine::Platform::OpenURL(url);
    ui_sounds::Click();
}

void HPButton::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, ButtonObj);
    ENGINE_FIELD(v, url);
    ENGINE_FIELD(v, page);
}
