#include "batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "explain.h"
#include "line_reader.h"
#include "notices.h"
#include "options.h"
#include "rules.h"
#include "summary.h"
#include "utf8.h"
#include "where.h"

namespace brimt::cli {

namespace {

constexpr std::size_t kFlushThreshold = std::size_t{1} << 16;

void Report(Output& err, std::string_view message) {
  std::string line = "brimt-check: ";
  line += message;
  line += '\n';
  try {
    err.Write(line);
  } catch (const IoError&) {
    // Nowhere left to report to; the exit status still tells.
  }
}

// The output side of a batch: one line per input, buffered, and the exit status.
class Batch {
 public:
  Batch(const Streams& io, const CheckFunction& check, const Options& options,
        std::pmr::memory_resource& memory)
      : io_(io),
        check_(check),
        tsv_(options.tsv),
        where_(options.where),
        summary_(options.summary),
        text_(&memory) {
    const bool explain = options.explain;
    for (const Notice notice : AllNotices()) {
      const auto index = static_cast<std::size_t>(notice);
      notices_[index] = ToUtf8(NoticeText(notice));
      // Each rule notice's explanation ends with an empty line that parts it from the next.
      if (explain && notice != Notice::Correct) {
        explanations_[index] = ExplanationLines(notice, "    ") + '\n';
      }
    }
    buffer_.reserve(kFlushThreshold * 2);
  }

  // `kind` and `number` name the input in error messages: "linje 3", "argument 2".
  // Throws IoError when standard output fails.
  void Check(std::string_view bytes, std::string_view kind, std::size_t number) {
    bool valid = false;
    try {
      valid = DecodeUtf8(bytes, text_);
    } catch (const std::bad_alloc&) {
      std::pmr::u16string(text_.get_allocator()).swap(text_);  // room for the next lines
      Lost(kind, number);
      return;
    }
    if (!valid) {
      Fail(kInvalidUtf8Line, kind, number, "teksten er ikkje gyldig UTF-8 og er hoppa over.");
      return;
    }
    std::optional<Verdict> verdict;
    std::string error;
    try {
      verdict = check_(text_);
    } catch (const std::bad_alloc&) {
      error = ": ikkje nok minne";
    } catch (const std::exception& e) {
      error = std::string(" (") + e.what() + ")";
    } catch (...) {
      error = ": ukjend feil";
    }
    if (!verdict) {
      Fail(kFailedRunLine, kind, number, "tilsynet stoppa med ein feil" + error);
      return;
    }
    const auto index = static_cast<std::size_t>(verdict->notice);
    if (index >= notices_.size()) {
      Fail(kFailedRunLine, kind, number, "tilsynet gav ei ukjend melding.");
      return;
    }
    const std::optional<Place>& place = verdict->place;
    if (place && (place->begin >= place->end || place->end > text_.size())) {
      Fail(kFailedRunLine, kind, number, "tilsynet gav ein stad utanfor brimtet.");
      return;
    }
    if (summary_) {
      counts_.Add(verdict->notice);
      if (!verdict->correct()) Raise(kRuleBroken);
      return;
    }
    const std::size_t before = buffer_.size();
    try {
      Append(*verdict);
    } catch (const std::bad_alloc&) {
      // Echoing a long line with --where needs copies of it; the line's part is dropped.
      buffer_.resize(before);
      Lost(kind, number);
      return;
    }
    if (!verdict->correct()) Raise(kRuleBroken);
    LineDone();
  }

  // An input that memory could not hold, whether while reading or checking it.
  void Lost(std::string_view kind, std::size_t number) {
    Fail(kNoMemoryLine, kind, number, "teksten fekk ikkje plass i minnet og er hoppa over.");
  }

  // The summary, if asked for, then whatever is still buffered.
  void Finish() {
    if (summary_) buffer_ += counts_.Text(tsv_);
    Flush();
  }

  void Flush() {
    if (buffer_.empty()) return;
    io_.out.Write(buffer_);
    buffer_.clear();
  }

  void Raise(int status) { status_ = std::max(status_, status); }
  int status() const noexcept { return status_; }

 private:
  // The output lines of a verdict on text_.
  void Append(const Verdict& verdict) {
    const auto index = static_cast<std::size_t>(verdict.notice);
    const std::optional<Place>& place = verdict.place;
    if (tsv_) {
      AppendNumber(verdict.stage);
      buffer_ += '\t';
    } else if (where_) {
      buffer_ += Shown(text_);
      buffer_ += '\n';
      if (place) {
        buffer_ += CaretLine(text_, *place);
        buffer_ += '\n';
      }
    }
    buffer_ += notices_[index];
    if (tsv_ && where_) {
      const Columns columns = place ? ColumnsOf(text_, *place) : Columns{0, 0};
      buffer_ += '\t';
      AppendNumber(columns.first);
      buffer_ += '\t';
      AppendNumber(columns.last);
    }
    buffer_ += '\n';
    buffer_ += explanations_[index];
  }

  template <typename Number>
  void AppendNumber(Number n) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), n);
    buffer_.append(digits.data(), result.ptr);
  }

  void Fail(std::string_view line, std::string_view kind, std::size_t number,
            const std::string& message) {
    if (summary_) {
      counts_.AddFailure(line);
    } else {
      AppendFailure(line);
    }
    Raise(kFailure);
    // Standard output first, so that the two streams read in the same order.
    Flush();
    Report(io_.err, std::string(kind) + " " + std::to_string(number) + ": " + message);
  }

  void AppendFailure(std::string_view line) {
    if (tsv_) {
      buffer_ += kNoVerdictStage;
      buffer_ += '\t';
    }
    buffer_ += line;
    if (tsv_ && where_) buffer_ += "\t0\t0";  // no place
    buffer_ += '\n';
  }

  void LineDone() {
    if (io_.outIsTerminal || buffer_.size() >= kFlushThreshold) Flush();
  }

  const Streams& io_;
  const CheckFunction& check_;
  const bool tsv_;
  const bool where_;
  const bool summary_;
  Summary counts_;
  std::array<std::string, kNoticeCount> notices_;
  std::array<std::string, kNoticeCount> explanations_;  // empty without --explain
  std::pmr::u16string text_;
  std::string buffer_;
  int status_ = kAllCorrect;
};

}  // namespace

int RunBatch(std::span<const std::string_view> args, const Streams& io, const CheckFunction& check,
             std::pmr::memory_resource& memory) {
  const Options options = ParseArguments(args);
  if (options.usageError) {
    Report(io.err, *options.usageError);
    return kFailure;
  }
  Batch batch(io, check, options, memory);
  try {
    if (options.help || options.version) {
      io.out.Write(options.help ? kHelp : kVersion);
      return kAllCorrect;
    }
    if (options.rules) {
      io.out.Write(RulesText(options.tsv, options.explain));
      return kAllCorrect;
    }
    if (options.equations.empty()) {
      LineReader reader(io.in, memory);
      std::size_t number = 0;
      while (const std::optional<Line> line = reader.Next()) {
        if (line->lost) {
          batch.Lost("linje", ++number);
        } else {
          batch.Check(line->bytes, "linje", ++number);
        }
      }
      if (reader.error()) {
        batch.Flush();
        Report(io.err, IoFailure("kunne ikkje lese standard inn", reader.error()->error()));
        batch.Raise(kFailure);
      }
    } else {
      for (const std::size_t index : options.equations) {
        batch.Check(args[index], "argument", index + 1);
      }
    }
    batch.Finish();
  } catch (const IoError& e) {
    // A reader that stops early (head, a closed pager) is no error to complain about, but
    // the lines after it went unchecked, so the status must not say they passed.
    if (e.error() == EPIPE) return kOutputClosed;
    Report(io.err, IoFailure("kunne ikkje skrive til standard ut", e.error()));
    return kFailure;
  }
  return batch.status();
}

}  // namespace brimt::cli
