/*
 * Sends the sample name and score to QuickRanking at the start and shows "Loading..." until the
 * callback puts the board's text there.
 */
#include "ranking/RankingSample.h"

#include "ranking/QuickRanking.h"

void RankingSample::Start() {
    if (!QuickRanking::Instance) return;
    if (m_Text) m_Text->text = "Loading...";
    engine::Ref<RankingSample> self = this;
    auto show = [self] {
        // The component or the board may be gone when the callback runs.
        if (self && self->m_Text && QuickRanking::Instance) self->m_Text->text = QuickRanking::Instance->GetRankingByText();
    };
    QuickRanking::Instance->SaveRanking(sampleName, sampleScore, show);
}
