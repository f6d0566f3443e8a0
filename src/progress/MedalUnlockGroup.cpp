/*
 * Announces the medals a run unlocked, with their names fitted into a text box of fixed size. Show
 * collects the names, has LayOut choose the line breaks and the font size, and then starts the
 * sequence that plays the sound and fades the notice in and out. LayOut knows nothing of fonts: it
 * asks a measuring function, which Show builds around the real text component. Sizes are tried
 * from the largest down, and names are dropped only when the smallest size is still too big.
 */
#include "progress/MedalUnlockGroup.h"

#include "audio/SoundManager.h"
#include "core/ScriptableManager.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiPass.h"
#include "game/MainManager_Game.h"

namespace {

constexpr const char* kGap = "  \xC2\xB7  ";  // a middle dot between two names on a line

// The items one after another, a line broken before an item that would make it wider than the box.
std::string Wrap(const std::vector<std::string>& items, float width, std::int32_t size, const MedalUnlockGroup::Measure& measure) {
    std::string text;
    std::string line;
    for (const std::string& item : items) {
        // The whole candidate line is measured, gap included. If A and B fit together but C does
        // not, the result is "A · B" and then "C". An item wider than the box still gets a line of
        // its own, and the fit test in LayOut then turns that text down.
        if (!line.empty() && measure(line + kGap + item, size).x <= width) {
            line += kGap + item;
            continue;
        }
        if (!line.empty()) text += line + "\n";
        line = item;
    }
    return text + line;
}

}  // namespace

MedalUnlockGroup::Layout MedalUnlockGroup::LayOut(const std::vector<std::string>& names, engine::Vector2 box,
                                                  std::int32_t largest, const Measure& measure) {
    const auto fits = [&](const std::string& text, std::int32_t size) {
        const engine::Vector2 drawn = measure(text, size);
        return drawn.x <= box.x && drawn.y <= box.y;
    };
    // A layout whose own size is already below kSmallestSize is never enlarged: with largest at
    // 24, only 24 is tried.
    const std::int32_t smallest = std::min(largest, kSmallestSize);
    // Lines are broken anew for each size, since smaller letters let more names share a line. From
    // 36 the sizes tried are 36, 34, 32 and 30.
    for (std::int32_t size = largest; size >= smallest; size -= 2)
        if (std::string text = Wrap(names, box.x, size, measure); fits(text, size)) return {std::move(text), size};
    // Drops one name at a time from the end. With five names it tries four and "+1 more", then
    // three and "+2 more", down to "+5 more" alone.
    for (std::size_t shown = names.size(); shown-- > 0;) {
        std::vector<std::string> items(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(shown));
        items.push_back("+" + std::to_string(names.size() - shown) + " more");
        if (std::string text = Wrap(items, box.x, smallest, measure); fits(text, smallest)) return {std::move(text), smallest};
    }
    // Returned without a fit test, so even a box too small for anything gets a text.
    return {"+" + std::to_string(names.size()) + " more", smallest};
}

void MedalUnlockGroup::init() {
    initCanvasGroup();
    setCanvasAlpha(0);
    // Show overwrites the component's font size, so the original is kept here; otherwise a second
    // notice would start from the size the first was shrunk to.
    if (medalNames) namesSize_ = medalNames->fontSize;
}

void MedalUnlockGroup::Show() {
    MainManager_Game* controller = MainManager_Game::Instance.Get();
    if (!controller) return;
    // Cleared before the names are looked up, so the flag goes down and the notice still runs when
    // the text or the catalog is lacking.
    controller->unlockMedal = false;
    const MedalDataCatalog* catalog = ScriptableManager::CatalogOf(&ScriptableManager::_MedalDataCatalog);
    if (medalNames && catalog) {
        const auto& medals = catalog->_MedalDataList;
        std::vector<std::string> names;
        for (int index : controller->UnlockedMedals())
            if (index >= 0 && static_cast<std::size_t>(index) < medals.size())
                names.push_back(medals[static_cast<std::size_t>(index)].MedalName);
        if (heading)
            heading->text = names.size() > 1 ? std::to_string(names.size()) + " MEDALS UNLOCKED" : "MEDAL UNLOCKED";
        // Measured as they will be drawn (by the fonts when there is a window or a picture to draw).
        engine::Text& text = *medalNames;
        engine::TextMeasurer* fonts = GetWorld().Service<engine::UiPass>().GetTextMeasurer();
        // Puts the trial text and size into the real component, so that its other settings count
        // in the measurement, and restores both before returning.
        const auto measure = [&text, fonts](const std::string& lines, std::int32_t size) {
            const std::string kept = std::exchange(text.text, lines);
            const std::int32_t keptSize = std::exchange(text.fontSize, size);
            const engine::Vector2 drawn = text.PreferredSize(fonts, 0);
            text.text = kept;
            text.fontSize = keptSize;
            return drawn;
        };
        const auto* box = text.GetComponent<engine::RectTransform>();
        const engine::UiRect rect = box ? box->Rect() : engine::UiRect{};
        Layout layout = LayOut(names, {rect.width, rect.height}, namesSize_ > 0 ? namesSize_ : text.fontSize, measure);
        text.text = std::move(layout.text);
        text.fontSize = layout.fontSize;
    }
    StartSequence(ShowSec());
}

engine::Sequence MedalUnlockGroup::ShowSec() {
    if (SoundManager* sound = SoundManager::Find()) sound->PlaySound(SoundEnum::SE_Unlock);
    fadeIn(0.1f);
    co_await engine::WaitForSeconds{1.5f};
    // The fade starts 1.5 s after the notice appears and takes another second, so it is gone after
    // about 2.5 s. The object itself stays active.
    fadeOut(1.0f);
}

void MedalUnlockGroup::Reflect(engine::FieldVisitor& v) {
    ExtendUI_CanvasGroup::Reflect(v);
    ENGINE_FIELD(v, medalNames);
    ENGINE_FIELD(v, heading);
}
