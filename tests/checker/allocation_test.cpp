// A check of a text without spaces allocates nothing while its nesting fits the stacks'
// inline part; the global operator new is replaced in this test program to count.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "check_run.h"
#include "generators.h"
#include "text_printing.h"

// Every form of new and delete that the program may call, so that none mixes with the
// library's own (GoogleTest uses the nothrow form, and a sanitizer checks that each block
// goes back the way it came).
namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace brimt::testing {
namespace {

// The allocations made by one check run.
long AllocationsOf(TextView text) {
  const long before = allocations.load();
  const Verdict verdict = CheckRun(text);
  const long made = allocations.load() - before;
  (void)verdict;
  return made;
}

TEST(Allocation, TypicalChecksAllocateNothing) {
  Rng rng(3);
  for (int n = 0; n < 5000; ++n) {
    const Text text = n % 2 == 0 ? TypicalEquation(rng) : RandomText(rng, 60);
    if (text.find(u' ') != Text::npos) continue;  // a field with spaces is copied without them
    ASSERT_EQ(AllocationsOf(text), 0) << Escaped(text);
  }
}

TEST(Allocation, DeepNestingAllocatesItsStacksOnce) {
  // 200 groups deep, past the inline part: the stacks of stages 16 and 18, once each.
  Text text = u"x=";
  for (int i = 0; i < 200; ++i) text += u"(1+";
  text += u"1";
  for (int i = 0; i < 200; ++i) text += u")";
  EXPECT_EQ(CheckRun(text).stage, 0) << Escaped(text);
  EXPECT_LE(AllocationsOf(text), 2);
}

}  // namespace
}  // namespace brimt::testing
