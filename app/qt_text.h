// The one bridge between Qt's strings and the checker's texts, for the window and its tests.
// Both are UTF-16, so nothing is converted: a field's text reaches the checker unchanged,
// lone surrogates included.
#pragma once

#include <cstddef>

#include <QString>

#include "text.h"

namespace brimt::app {

inline QString ToQString(TextView text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Valid while `text` lives and is not changed.
inline TextView ToTextView(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace brimt::app
