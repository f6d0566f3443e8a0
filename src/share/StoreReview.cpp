/*
 * Builds the store link from the settings file and hands it to the platform. Nothing is cached:
 * Open loads the settings on each call, so an edited file counts from the next one.
 */
#include "share/StoreReview.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

std::string QueryEscaped(const std::string& value) {
    std::string out;
    for (const char c : value) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            // Room for the percent sign, two hex digits and the terminator: a space becomes "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        }
    }
    return out;
}

}  // namespace

StoreReview::Settings StoreReview::Load() {
    Settings settings;
    const std::string path = engine::Platform::DataDirectory() + "/settings/store.json";
    std::ifstream in(path);
    // With exceptions off, broken JSON gives a discarded value, which fails the object test below
    // just as a missing file does.
    const nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        engine::Log::Warning("store review: cannot read " + path + "; using the default store page");
        return settings;
    }
    // A key that is missing or not a string leaves its default in place, so the file may set just
    // one of the two.
    const auto text = [&j](const char* key, std::string& field) {
        if (const auto it = j.find(key); it != j.end() && it->is_string()) field = it->get<std::string>();
    };
    text("identifier", settings.identifier);
    text("detailsUrl", settings.detailsUrl);
    return settings;
}

std::string StoreReview::DetailsLink(const Settings& settings) {
    // An address that already has a query gets "&id=", one without gets "?id=".
    const char joint = settings.detailsUrl.find('?') == std::string::npos ? '?' : '&';
    return settings.detailsUrl + joint + "id=" + QueryEscaped(settings.identifier);
}

bool StoreReview::Open() {
    return engine::Platform::OpenURL(DetailsLink(Load()));
}
