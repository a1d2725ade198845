// Check runs per second on typical equations, and the time of one check run on each long
// shape, for the check run and (on the sizes asked for) its literal form, with two
// counting passes over each long text beside them: a plain count and the checker's own.
//
//   checker_bench [--sizes=10000,100000,1000000] [--reference_sizes=10000] [benchmark flags]
//
// The literal form grows quadratically or worse, so it runs only on the sizes given to
// --reference_sizes; a caller that needs a hard bound runs it under a timeout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check_run.h"
#include "generators.h"
#include "reference.h"

namespace {

using brimt::Text;
using brimt::TextView;
using brimt::Verdict;
using brimt::testing::LongShape;

using CheckFunction = Verdict (*)(TextView);

struct Runner {
  std::string_view name;
  CheckFunction check;
};

constexpr Runner kCheckRun{"check_run", brimt::CheckRun};
constexpr Runner kReference{"reference", brimt::reference::CheckRun};

// Each long text is made once, whichever benchmarks and repetitions use it.
class Texts {
 public:
  const Text& Get(const LongShape& shape, std::size_t length) {
    auto [it, added] = texts_.try_emplace({shape.name, length});
    if (added) it->second = shape.make(length, 1);
    return it->second;
  }

 private:
  std::map<std::pair<std::string_view, std::size_t>, Text> texts_;
};

void Typical(benchmark::State& state, const Runner& runner) {
  const std::vector<Text> texts = brimt::testing::TypicalEquations(4096, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(runner.check(texts[i]));
    i = (i + 1) % texts.size();
  }
  state.SetItemsProcessed(state.iterations());
  std::size_t chars = 0;
  for (const Text& t : texts) chars += t.size();
  // The CSV report wants the same counters on every row.
  state.counters["chars_per_second"] =
      benchmark::Counter(static_cast<double>(chars) / static_cast<double>(texts.size()),
                         benchmark::Counter::kIsIterationInvariantRate);
}

void Long(benchmark::State& state, const Runner& runner, const LongShape& shape, std::size_t length,
          Texts& texts) {
  const Text& text = texts.Get(shape, length);
  Verdict verdict{};
  for (auto _ : state) {
    verdict = runner.check(text);
    benchmark::DoNotOptimize(verdict);
  }
  // A shape that ends early times the wrong thing; say so rather than print a figure.
  if (verdict.stage != shape.stage) {
    state.SkipWithError(("ended at stage " + std::to_string(verdict.stage) +
                         " but is meant to end at stage " + std::to_string(shape.stage))
                            .c_str());
  }
  state.counters["chars_per_second"] = benchmark::Counter(
      static_cast<double>(length), benchmark::Counter::kIsIterationInvariantRate);
}

// One counting pass over the same text, two ways: the plain count, std::count as a loop
// over the units, which is the pass that a check run's time is set against in passes; and
// the checker's own vector count, some eight times faster, the floor: no check run can look
// at every character in less.
template <typename Count>
void CountingPass(benchmark::State& state, const LongShape& shape, std::size_t length, Texts& texts,
                  Count count) {
  const Text& text = texts.Get(shape, length);
  for (auto _ : state) benchmark::DoNotOptimize(count(text));
  state.counters["chars_per_second"] = benchmark::Counter(
      static_cast<double>(length), benchmark::Counter::kIsIterationInvariantRate);
}

struct VectorCount {
  std::size_t operator()(TextView text) const { return brimt::CountChar(text, u'('); }
};
struct PlainCount {
  std::ptrdiff_t operator()(TextView text) const {
    return std::count(text.begin(), text.end(), u'(');
  }
};

std::vector<std::size_t> ParseSizes(std::string_view list) {
  std::vector<std::size_t> sizes;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), n);
    if (error != std::errc{} || end != item.data() + item.size() ||
        n < brimt::testing::kMinLongLength) {
      std::fprintf(stderr,
                   "checker_bench: a size must be a whole number of at least %zu, not \"%.*s\"\n",
                   brimt::testing::kMinLongLength, static_cast<int>(item.size()), item.data());
      std::exit(2);
    }
    sizes.push_back(n);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes = {10'000, 100'000, 1'000'000};
  std::vector<std::size_t> referenceSizes = {10'000};
  // Take out our own flags before the library sees the rest.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--sizes=")) {
      sizes = ParseSizes(arg.substr(8));
    } else if (arg.starts_with("--reference_sizes=")) {
      referenceSizes = ParseSizes(arg.substr(18));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  Texts texts;
  for (const Runner* runner : {&kCheckRun, &kReference}) {
    benchmark::RegisterBenchmark(("typical/" + std::string(runner->name)).c_str(), Typical,
                                 *runner);
  }
  for (const LongShape& shape : brimt::testing::LongShapes()) {
    for (const auto& [runner, lengths] :
         {std::pair{&kCheckRun, sizes}, std::pair{&kReference, referenceSizes}}) {
      for (std::size_t length : lengths) {
        const std::string name = std::string(runner->name) + "/" + std::string(shape.name) + "/" +
                                 std::to_string(length);
        benchmark::RegisterBenchmark(name.c_str(), Long, *runner, shape, length, std::ref(texts))
            ->Unit(benchmark::kMillisecond);
      }
    }
    for (std::size_t length : sizes) {
      const std::string suffix =
          std::string("/").append(shape.name).append("/").append(std::to_string(length));
      benchmark::RegisterBenchmark(("counting_pass" + suffix).c_str(), CountingPass<VectorCount>,
                                   shape, length, std::ref(texts), VectorCount{})
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("plain_count" + suffix).c_str(), CountingPass<PlainCount>,
                                   shape, length, std::ref(texts), PlainCount{})
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
