// The operation set of a layer and its four mixing tests, in the literal form.
#include "operation_set.h"

#include <gtest/gtest.h>

#include "text_printing.h"

namespace brimt::reference {
namespace {

using enum Notice;
using testing::Escaped;

// Where two tests could both fire, as in "·/\" with multiplication and raising, the row expects
// the earlier test's notice, so the table pins the order the tests run in as well as each test.
TEST(OperationSet, MixingTestsInTheirOrder) {
  const struct {
    TextView operations;
    std::optional<Notice> notice;
  } cases[] = {
      {u"", std::nullopt},
      {u"::", std::nullopt},
      {u"\u00B7\u00B7", std::nullopt},
      {u"//", std::nullopt},
      {u"\\\\", std::nullopt},
      {u"+-", std::nullopt},
      {u"+\u00B7", AdditionNotMixed},
      {u"-\\", AdditionNotMixed},
      {u"\u00B7:", MultiplicationNotMixed},
      {u"\u00B7/\\", MultiplicationNotMixed},
      {u":/", DivisionNotMixed},
      {u":\\", DivisionNotMixed},
      {u"/\\", RaisingNotMixed},
      {u"x#()=.5", std::nullopt},
  };
  for (const auto& c : cases) {
    // A fresh set for each row keeps the operations of earlier rows out of its test.
    OperationSet set;
    for (char16_t op : c.operations) set.add(op);
    EXPECT_EQ(set.MixingTest(), c.notice) << Escaped(c.operations);
  }
}

}  // namespace
}  // namespace brimt::reference
