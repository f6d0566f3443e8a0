// A web-page button of the title: opens its address in the desktop's browser; the title stays as it is.
#pragma once

#include <string>

#include "ui/ExtendUI_CanvasGroup.h"

class HPButton : public ExtendUI_CanvasGroup {
    ENGINE_COMPONENT(HPButton)

    engine::Ref<engine::GameObject> ButtonObj;
    // The address; when empty, the one settings/WebPages names under `page`.
    std::string url;
    std::string page = "HomePage";

    void init();
    void clickShare(engine::PointerEventData* data);

    // The address of `page` in settings/WebPages, or empty (logged) when the file or the key is missing.
    static std::string SettingsAddress(const std::string& page);

    void Reflect(engine::FieldVisitor& v) override;
};
