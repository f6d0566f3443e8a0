// The medal-unlocked notice lays out however many names a run unlocks inside its panel.
#include "RunFlowFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ScriptableManager.h"
#include "engine/render/RenderService.h"
#include "engine/ui/RectTransform.h"
#include "progress/MedalUnlockGroup.h"

namespace runflow_test {
namespace {

// A measure of fixed-width characters, each 0.6 of the size wide, lines 1.2 of it apart.
engine::Vector2 FixedWidth(const std::string& text, std::int32_t size) {
    // The widest line sets the width and the number of lines sets the height. Splitting goes on
    // until no newline is left, so an empty text still measures as one line and a trailing newline
    // adds an empty one.
    float longest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int chars = 0;
        // UTF-8 continuation bytes have 10 as their top two bits and are skipped: the separator
        // dot U+00B7 takes two bytes but adds one character.
        for (unsigned char c : line) chars += (c & 0xC0) != 0x80;  // code points, not bytes
        longest = std::max(longest, 0.6f * static_cast<float>(size * chars));
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {longest, 1.2f * static_cast<float>(size * lines)};
}

// Numbers start at 1, so the first nine names have 14 characters and the next ninety have 15.
std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("Medal Number " + std::to_string(i + 1));
    return names;
}

TEST(MedalNoticeLayout, NamesFitTheBoxAtTheLargestSizeTheyCanAndTheRestAreCounted) {
    // At 40 a line is 48 high and two fit in 110; at 30 it is 36 high and three fit. Two
    // 14-character names with a five-character separator make 33 characters, 792 wide at 40, so
    // four names fill two lines there and six names fill three lines at 30.
    const engine::Vector2 box{880, 110};
    struct Case {
        int names;
        std::int32_t size;
        bool allNamed;
    };
    // 15 characters a name: one line holds two names at 40 and three at 30.
    for (const Case c : {Case{1, 40, true}, Case{2, 40, true}, Case{4, 40, true}, Case{6, 30, true}, Case{7, 30, false},
                         Case{33, 30, false}}) {
        const std::vector<std::string> names = Names(c.names);
        const MedalUnlockGroup::Layout layout = MedalUnlockGroup::LayOut(names, box, 40, FixedWidth);
        const engine::Vector2 drawn = FixedWidth(layout.text, layout.fontSize);
        EXPECT_LE(drawn.x, box.x) << c.names << ":\n" << layout.text;
        EXPECT_LE(drawn.y, box.y) << c.names << ":\n" << layout.text;
        EXPECT_EQ(layout.fontSize, c.size) << c.names;
        int named = 0;
        // The first name is also the start of the tenth, so a plain search would miscount. A name
        // counts only when the separator's spaces, a line break or the end of the text follows it.
        for (const std::string& name : names) named += layout.text.find(name + "  ") != std::string::npos ||
                                                       layout.text.ends_with(name) ||
                                                       layout.text.find(name + "\n") != std::string::npos;
        if (c.allNamed) {
            EXPECT_EQ(named, c.names) << layout.text;
        } else {
            EXPECT_GT(named, 0);
            // The tail is checked against the names found in the text: with 6 of 33 there, it has
            // to read "+27 more".
            EXPECT_TRUE(layout.text.ends_with("+" + std::to_string(c.names - named) + " more")) << layout.text;
        }
    }
}

using MedalNoticeTest = RunFlowFixture;

// A new player's first run lost at level 12 unlocks several medals at once.
TEST_F(MedalNoticeTest, SeveralMedalsAtOnceAreCountedInTheHeadingAndNamedInsideThePanel) {
    Launch("Game", [](Takeover& t) { t.StartLevelId = 12; });
    LoseAndWaitForResult();
    MedalUnlockGroup& notice = *Canvas().m_MedalUnlockGroup;
    ASSERT_TRUE(Shown(Canvas().m_MedalUnlockGroup));
    const std::vector<int>& unlocked = Controller().UnlockedMedals();
    ASSERT_GE(unlocked.size(), 4u);
    EXPECT_EQ(notice.heading->text, std::to_string(unlocked.size()) + " MEDALS UNLOCKED");
    const auto& medals = ScriptableManager::Instance()._MedalDataCatalog->_MedalDataList;
    // The unlocked list holds catalog indexes, and at() throws on one outside the catalog.
    for (int index : unlocked)
        EXPECT_NE(notice.medalNames->text.find(medals.at(static_cast<std::size_t>(index)).MedalName), std::string::npos);
    const engine::UiRect box = notice.medalNames->GetComponent<engine::RectTransform>()->Rect();
    const engine::Vector2 drawn = notice.medalNames->PreferredSize(nullptr, 0);
    EXPECT_LE(drawn.x, box.width) << notice.medalNames->text;
    EXPECT_LE(drawn.y, box.height) << notice.medalNames->text;

    if (const char* dir = std::getenv("ZINTRA_SCREENSHOT_DIR")) {
        driver.Step();
        EXPECT_TRUE(engine::RenderService::Of(driver.GetWorld())
                        .CaptureNow(driver.GetWorld(), std::string(dir) + "/result_medals.png", 1080, 1920));
    }
}

}  // namespace
}  // namespace runflow_test
