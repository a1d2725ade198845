// Text run helpers of the literal rules and the bracket map. Like every list of the
// literal form they speak in texts: a run list is "run#run#...", a count is decimal text.
#pragma once

#include "text.h"

namespace brimt::reference {

// The characters of the text in reverse order.
Text ReverseText(TextView text);

// The maximal runs of alphabet characters in the text, in text order, each followed by
// "#"; the empty text when there is none.
Text SplitRuns(TextView alphabet, TextView text);

// How many runs SplitRuns would list, as decimal text ("0" for none).
Text CountRuns(TextView alphabet, TextView text);

}  // namespace brimt::reference
