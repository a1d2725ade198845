#include "bracket_map.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "runs.h"

namespace brimt::reference {

namespace {

constexpr char16_t kMarker = u'#';
constexpr char16_t kSeparator = u',';
constexpr char16_t kValueMark = u'\u00A4';

// The depth of every parenthesis in text order. "(" rises by one unless it follows ")";
// ")" falls by one unless it follows "(". So pairs share a depth, and a text whose first
// parenthesis is ")" starts below zero.
std::vector<std::int64_t> Depths(TextView pair, TextView text) {
  std::vector<std::int64_t> depths;
  std::int64_t depth = 0;
  char16_t previous = u'\0';
  for (char16_t c : text) {
    if (c == pair[0]) {
      if (previous != pair[1]) ++depth;
    } else if (c == pair[1]) {
      if (previous != pair[0]) --depth;
    } else {
      continue;
    }
    depths.push_back(depth);
    previous = c;
  }
  return depths;
}

struct Entry {
  std::int64_t index;
  TextView kind;
  TextView value;
};

// The entries of a map text; an entry without its separators is no map and fails like
// any other text that should hold a number.
std::vector<Entry> Entries(TextView map) {
  std::vector<Entry> entries;
  std::size_t start = 0;
  while (start < map.size()) {
    std::size_t end = map.find(kMarker, start);
    if (end == TextView::npos) end = map.size();
    const TextView field = map.substr(start, end - start);
    start = end + 1;
    if (field.empty()) continue;
    const std::size_t comma = field.find(kSeparator);
    const std::size_t mark = field.find(kValueMark);
    if (comma == TextView::npos || mark == TextView::npos || mark < comma) {
      throw ConversionError(field);
    }
    entries.push_back({ToNumber(field.substr(0, comma)), field.substr(comma + 1, mark - comma - 1),
                       field.substr(mark + 1)});
  }
  return entries;
}

// The part of a text after its last "#", reached through the reversed text.
Text AfterLastMarker(TextView text) {
  const Text reversed = ReverseText(text);
  return ReverseText(TextView(reversed).substr(0, reversed.find(kMarker)));
}

Text Key(TextView index, TextView kind) {
  Text key = u"[";
  key += index;
  key += kSeparator;
  key += kind;
  key += u']';
  return key;
}

}  // namespace

Text BuildBracketMap(TextView pair, TextView text) {
  const std::vector<std::int64_t> depths = Depths(pair, text);
  Text map;
  for (std::size_t k = 0; k < depths.size(); ++k) {
    map += kMarker + ToDecimal(static_cast<std::int64_t>(k + 1)) + u",1" + kValueMark +
           ToDecimal(depths[k]);
  }
  std::int64_t k = 0;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (text[p] != pair[0] && text[p] != pair[1]) continue;
    map +=
        kMarker + ToDecimal(++k) + u",2" + kValueMark + ToDecimal(static_cast<std::int64_t>(p + 1));
  }
  if (!map.empty()) map += kMarker;
  return map;
}

Text MaxDepth(TextView pair, TextView text) {
  const std::vector<std::int64_t> depths = Depths(pair, text);
  std::int64_t greatest = 0;
  for (std::int64_t depth : depths) greatest = std::max(greatest, depth);
  return ToDecimal(greatest);
}

Text FindDepthKey(TextView map, TextView depth) {
  const Text pattern = kValueMark + Text(depth) + kMarker;
  const std::size_t found = map.find(pattern);
  Text key = u"[";
  key += AfterLastMarker(found == TextView::npos ? map : map.substr(0, found));
  key += u']';
  return key;
}

Text LookupEntry(TextView map, TextView key) {
  const TextView inner = key.size() >= 2 ? key.substr(1, key.size() - 2) : TextView{};
  const Text pattern = kMarker + Text(inner) + kValueMark;
  const std::size_t found = map.find(pattern);
  if (found == TextView::npos) return {};
  const std::size_t start = found + pattern.size();
  return Text(map.substr(start, map.find(kMarker, start) - start));
}

Text KeyIndex(TextView key) {
  const TextView rest = key.empty() ? key : key.substr(1);
  return Text(rest.substr(0, rest.find(kSeparator)));
}

Text PositionKey(TextView key) {
  const std::size_t first = key.find(kSeparator);
  if (key.empty() || first == TextView::npos) throw ConversionError(key);
  const std::size_t last = key.rfind(kSeparator);
  const std::size_t end = key.size() - 1;  // the closing bracket, which is not tested
  const TextView index = first >= 1 ? key.substr(1, first - 1) : TextView{};
  const TextView kind = last < end ? key.substr(last + 1, end - last - 1) : TextView{};
  const std::int64_t kindNumber = ToNumber(kind);
  if (kindNumber == std::numeric_limits<std::int64_t>::max()) throw ConversionError(kind);
  return Key(index, ToDecimal(kindNumber + 1));
}

Text RemoveEntry(TextView map, TextView index) {
  if (map.empty()) throw ConversionError(map);
  const std::int64_t removed = ToNumber(index);
  Text out;
  for (const Entry& entry : Entries(map)) {
    if (entry.index == removed) continue;
    out += kMarker + ToDecimal(entry.index < removed ? entry.index : entry.index - 1) + kSeparator;
    out += entry.kind;
    out += kValueMark;
    out += entry.value;
  }
  if (!out.empty()) out += kMarker;
  return out;
}

Text ExtractGroup(TextView text, TextView map, TextView depth) {
  const auto firstPosition = [depth](TextView m) {
    return ToNumber(LookupEntry(m, PositionKey(FindDepthKey(m, depth))));
  };
  const std::int64_t opening = firstPosition(map);
  const Text rest = RemoveEntry(map, KeyIndex(FindDepthKey(map, depth)));
  const std::int64_t closing = firstPosition(rest);
  // Positions come from the map of this text; clamp anyway so that a foreign map can
  // only give a shorter copy, never a read outside the text.
  const std::int64_t from = std::max<std::int64_t>(opening, 1);
  const std::int64_t to = std::min<std::int64_t>(closing, static_cast<std::int64_t>(text.size()));
  if (to < from) return {};
  return Text(
      text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1)));
}

Text RemoveGroup(TextView map, TextView depth) {
  Text reduced(map);
  for (int pass = 0; pass < 2; ++pass)
    reduced = RemoveEntry(reduced, KeyIndex(FindDepthKey(reduced, depth)));
  return reduced;
}

}  // namespace brimt::reference
