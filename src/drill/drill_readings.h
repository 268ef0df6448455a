// The drill pages read aloud: the problem, then after 答え the answer and its working, built
// from the same slots the pages draw. Each reading adds the problem and its working to the
// first speech and the answer to the second.
#pragma once
#include "drill/drill_pages.h"
#include "notation/reading.h"

namespace vl {

void RoutesReading(Speech& r, Speech& a, const DrillPage& p);          // 2769
void FiguresReading(Speech& r, Speech& a, const DrillPage& p);         // 2770
void DistinctDigitsReading(Speech& r, Speech& a, const DrillPage& p);  // 2771
void DigitChoiceReading(Speech& r, Speech& a, const DrillPage& p);     // 2772
void TrinomialReading(Speech& r, Speech& a, const DrillPage& p);       // 2775
void BooksReading(Speech& r, Speech& a, const DrillPage& p);           // 2776
void ClosedStreetReading(Speech& r, Speech& a, const DrillPage& p);    // 2777
void QuadraticReading(Speech& r, Speech& a, const DrillPage& p);       // 2778
void ProofReading(Speech& r, Speech& a, const DrillPage& p);           // 2779
void MultipleReading(Speech& r, Speech& a, const DrillPage& p);        // 2781
void ViewpointReading(Speech& r, Speech& a, const DrillPage& p);       // 2782
void SetBasicsReading(Speech& r, Speech& a, const DrillPage& p);       // 2787

}  // namespace vl
