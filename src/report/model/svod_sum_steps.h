#pragma once
// The computing steps of kTSvodSum, one per sheet, in the files that hold
// them. Internal to the report model.

#include "report/model/dan_log.h"
#include "report/model/svod_sum.h"

namespace svod_steps {
// Sheet 02 and the income appendices.
void PrilA(kTDanLog& log, kTSvodSumPrilA& a);
void PrilB(const kTDanLog& log, int32_t stav, kTSvodSumPrilB& b);
void PrilC(kTDanLog& log, kTSvodSumPrilC& c);
void PrilZ(const kTDanLog& log, kTSvodSumPrilZ& z);
void PrilJ(const kTDanLog& log, kTSvodSumPrilJ& j);
void List02(const kTDanLog& log, kTSvodSum& s);
// The deduction appendices.
void PrilD(const kTDanLog& log, kTSvodSumPrilD& g);
void PrilE(const kTDanLog& log, kTSvodSumPrilE& d);
void PrilF(kTDanLog& log, kTSvodSumPrilF& e);
void PrilH(const kTDanLog& log, const kTSvodSum& s, kTSvodSumPrilH& h);
void PrilK(const kTDanLog& log, kTSvodSumPrilK& k);
// Line 4 of Appendix Е from its parts, as the charity limit recomputes it.
Money PrilFLine4(const kTSvodSumPrilF& e);
}  // namespace svod_steps
