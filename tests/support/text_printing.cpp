#include "text_printing.h"

#include <cstdio>

namespace brimt::testing {

std::string Escaped(TextView text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out;
}

}  // namespace brimt::testing

namespace brimt {

void PrintTo(const Verdict& verdict, std::ostream* os) {
  *os << "stage " << verdict.stage << " \"" << testing::Escaped(verdict.text()) << "\"";
}

}  // namespace brimt
