// The store-review prompt: the store's app-details page of this application, opened with the desktop's
// link handler. The link and the identifier come from data/settings/store.json.
#pragma once

#include <string>

class StoreReview {
public:
    struct Settings {
        std::string identifier = "com.ostra.zintra";
        std::string detailsUrl = "https://play.google.com/store/apps/details";
    };

    // data/settings/store.json, or the defaults (with the reason logged) when it cannot be read.
    static Settings Load();
    // The details link with the identifier as its id parameter.
    static std::string DetailsLink(const Settings& settings);

    // Opens the store page through engine::Platform::OpenURL; false when it could not be handed over.
    static bool Open();
};
