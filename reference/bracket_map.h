// The bracket map: every parenthesis of a text with its depth and its position, kept as
// a text of the form
//   #1,1¤d1#2,1¤d2#...#m,1¤dm#1,2¤p1#2,2¤p2#...#m,2¤pm#
// (depth entries, then position entries, then one closing "#"; the empty text when the
// text has no parenthesis). Keys name entries as "[index,kind]". The form is binding:
// callers search the map text directly.
//
// These are the literal operations, text in and text out. Where one must turn a part of
// its arguments into a number and cannot, it throws ConversionError; no caller in a check
// run gives such arguments.
#pragma once

#include "decimal.h"
#include "text.h"

namespace brimt::reference {

// pair: the opening and the closing parenthesis, in that order (callers pass "()").
Text BuildBracketMap(TextView pair, TextView text);
Text MaxDepth(TextView pair, TextView text);

// The key of the first entry whose value is exactly depth; since depth entries come
// first, a position entry's key only when no depth entry matches; "[]" when none does.
Text FindDepthKey(TextView map, TextView depth);
// The value of the entry with that key, or the empty text.
Text LookupEntry(TextView map, TextView key);
// "3" for "[3,1]"; "]" for "[]".
Text KeyIndex(TextView key);
// "[3,2]" for "[3,1]": the same index, the kind raised by one.
Text PositionKey(TextView key);
// The map without both entries of that index; higher indexes are lowered by one.
Text RemoveEntry(TextView map, TextView index);
// The first group of that depth still in the map, copied from the text, "(" to ")".
Text ExtractGroup(TextView text, TextView map, TextView depth);
// The map without the two entries of the first group of that depth.
Text RemoveGroup(TextView map, TextView depth);

}  // namespace brimt::reference
