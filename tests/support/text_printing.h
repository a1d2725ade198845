// How tests print the checker's texts and verdicts in their messages.
#pragma once

#include <ostream>
#include <string>

#include "check_run.h"

namespace brimt::testing {

// The text with every character outside printable ASCII, and "\\" itself, written as
// \uXXXX, so that a message never leaves in doubt which characters a text holds.
std::string Escaped(TextView text);

}  // namespace brimt::testing

namespace brimt {
// GoogleTest's printer for verdicts, found by argument-dependent lookup.
void PrintTo(const Verdict& verdict, std::ostream* os);
}  // namespace brimt
