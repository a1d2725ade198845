#include "batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "notices.h"
#include "utf8.h"

#ifndef BRIMT_VERSION
#error "BRIMT_VERSION must name the project version"
#endif

namespace brimt::cli {

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 16;
constexpr std::size_t kFlushThreshold = std::size_t{1} << 16;

constexpr std::string_view kHelp =
    "Bruk: brimt-check [--tsv] [--] [BRIMT ...]\n"
    "\n"
    "Tilser skrivereglane for kvart brimt (likning i x) og skriv éi linje for\n"
    "kvart, i same rekkjefølgje som dei kom inn: meldinga frå tilsynet.\n"
    "\n"
    "Utan brimt, eller med berre «-», les brimt-check standard inn: eitt brimt\n"
    "per linje, i UTF-8. Linjeskiftet (\\n, og ein \\r rett framfor) høyrer ikkje\n"
    "til brimtet; alle andre teikn gjer det, mellomrom og tabulatorar òg.\n"
    "\n"
    "Val:\n"
    "  --tsv      skriv stegnummeret, ein tabulator og meldinga\n"
    "             (steg 0 for «Brimtet er rett.»)\n"
    "  --         slutt på vala: alt etter er brimt, t.d. «--3=x»\n"
    "  -h, --help     skriv denne hjelpa\n"
    "  -V, --version  skriv versjonen\n"
    "Eit brimt kan byrje med eitt «-», t.d. «-3=x». Eit brimt som elles kunne\n"
    "lesast som eit val, står etter «--», t.d. «brimt-check -- -h=x».\n"
    "\n"
    "Eit brimt som ikkje er gyldig UTF-8, eller som tilsynet ikkje kunne\n"
    "fullføre, får linja «Feil: ...» (med --tsv stegfeltet «-») og ei melding\n"
    "på standard feil; tilsynet held fram med dei neste.\n"
    "\n"
    "Avslutningsstatus:\n"
    "  0  alle brimta er rette (òg når det ikkje kom noko inn)\n"
    "  1  minst eitt brimt bryt ein skriveregel\n"
    "  2  feil bruk, ein tekst som ikkje kunne tilsjåast, eller feil ved\n"
    "     lesing eller skriving (2 går føre 1)\n"
    "Når lesaren lèt att røyret før alt er skrive (t.d. «| head -1»), stoggar\n"
    "brimt-check utan melding, med statusen for dei brimta som var tilsett.\n";

constexpr std::string_view kVersion = "brimt-check " BRIMT_VERSION
                                      " (1. utgåve)\n"
                                      "Copyright (C) 2026 Brimt-laget\n"
                                      "Lisens: GPL-3.0-or-later, GNU GPL versjon 3 eller seinare\n"
                                      "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                                      "Dette er fri programvare: du kan endre og dele det vidare.\n"
                                      "Det er INGA GARANTI, så langt lova tillèt.\n";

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

struct Options {
  bool tsv = false;
  bool help = false;
  bool version = false;
  std::vector<std::size_t> equations;  // indices into the arguments, in order
  bool dash = false;                   // "-" before "--": read standard input
  std::optional<std::string> usage_error;
};

Options ParseArguments(std::span<const std::string_view> args) {
  Options options;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (options_ended || !arg.starts_with("-")) {
      options.equations.push_back(i);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--tsv") {
      options.tsv = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version" || arg == "-V") {
      options.version = true;
    } else if (arg == "-") {
      options.dash = true;
    } else if (arg.starts_with("--")) {
      if (!options.usage_error) {
        options.usage_error = "ukjend val «" + std::string(arg) + "». Sjå «brimt-check --help».";
      }
    } else {
      options.equations.push_back(i);  // a single "-" begins an equation such as -3=x
    }
  }
  if (options.dash && !options.equations.empty() && !options.usage_error) {
    options.usage_error = "«-» (standard inn) kan ikkje stå saman med brimt som argument.";
  }
  return options;
}

// Splits an input into lines without their endings, reusing its buffers, so memory
// follows the longest line rather than the input.
class LineReader {
 public:
  explicit LineReader(Input& in) : in_(in), chunk_(kChunkSize, '\0') {}

  // The next line, valid until the next call; nullopt at the end of the input or after
  // a read error.
  std::optional<std::string_view> Next() {
    line_.clear();
    bool partial = false;
    for (;;) {
      if (pos_ == filled_) {
        if (ended_ || !Fill()) break;
      }
      const char* const start = chunk_.data() + pos_;
      const std::size_t available = filled_ - pos_;
      if (const void* newline = std::memchr(start, '\n', available)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
        pos_ += length + 1;
        std::string_view line{start, length};
        if (partial) {
          line_.append(line);
          line = line_;
        }
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
      }
      line_.append(start, available);
      partial = true;
      pos_ = filled_;
    }
    // A last line without a final newline keeps a trailing "\r": no newline follows it.
    // After a read error the incomplete line is left unchecked, not guessed at.
    if (partial && !error_) return std::string_view{line_};
    return std::nullopt;
  }

  const std::optional<IoError>& error() const noexcept { return error_; }

 private:
  bool Fill() {
    pos_ = 0;
    filled_ = 0;
    try {
      filled_ = in_.Read(chunk_);
    } catch (const IoError& e) {
      error_ = e;
    }
    ended_ = filled_ == 0;
    return !ended_;
  }

  Input& in_;
  std::string chunk_;
  std::size_t pos_ = 0;
  std::size_t filled_ = 0;
  bool ended_ = false;
  std::optional<IoError> error_;
  std::string line_;
};

// The output side of a batch: one line per input, buffered, and the exit status.
class Batch {
 public:
  Batch(const Streams& io, const CheckFunction& check, bool tsv)
      : io_(io), check_(check), tsv_(tsv) {
    for (const Notice notice : AllNotices()) {
      notices_[static_cast<std::size_t>(notice)] = ToUtf8(NoticeText(notice));
    }
    buffer_.reserve(kFlushThreshold * 2);
  }

  // `kind` and `number` name the input in error messages: "linje 3", "argument 2".
  // Throws IoError when standard output fails.
  void Check(std::string_view bytes, std::string_view kind, std::size_t number) {
    if (!DecodeUtf8(bytes, text_)) {
      Fail(kInvalidUtf8Line, kind, number, "teksten er ikkje gyldig UTF-8 og er hoppa over.");
      return;
    }
    std::optional<Verdict> verdict;
    std::string error;
    try {
      verdict = check_(text_);
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "ukjend feil";
    }
    if (!verdict) {
      Fail(kFailedRunLine, kind, number, "tilsynet stoppa med ein feil: " + error);
      return;
    }
    const auto index = static_cast<std::size_t>(verdict->notice);
    if (index >= notices_.size()) {
      Fail(kFailedRunLine, kind, number, "tilsynet gav ei ukjend melding.");
      return;
    }
    if (tsv_) {
      std::array<char, 16> digits{};
      const auto result =
          std::to_chars(digits.data(), digits.data() + digits.size(), verdict->stage);
      buffer_.append(digits.data(), result.ptr);
      buffer_ += '\t';
    }
    buffer_ += notices_[index];
    buffer_ += '\n';
    if (!verdict->correct()) Raise(kRuleBroken);
    LineDone();
  }

  void Flush() {
    if (buffer_.empty()) return;
    io_.out.Write(buffer_);
    buffer_.clear();
  }

  void Raise(int status) { status_ = std::max(status_, status); }
  int status() const noexcept { return status_; }

 private:
  void Fail(std::string_view line, std::string_view kind, std::size_t number,
            const std::string& message) {
    if (tsv_) {
      buffer_ += kNoVerdictStage;
      buffer_ += '\t';
    }
    buffer_ += line;
    buffer_ += '\n';
    Raise(kFailure);
    // Standard output first, so that the two streams read in the same order.
    Flush();
    Report(io_.err, std::string(kind) + " " + std::to_string(number) + ": " + message);
  }

  void LineDone() {
    if (io_.out_is_terminal || buffer_.size() >= kFlushThreshold) Flush();
  }

  const Streams& io_;
  const CheckFunction& check_;
  const bool tsv_;
  std::array<std::string, kNoticeCount> notices_;
  std::u16string text_;
  std::string buffer_;
  int status_ = kAllCorrect;
};

}  // namespace

int RunBatch(std::span<const std::string_view> args, const Streams& io,
             const CheckFunction& check) {
  const Options options = ParseArguments(args);
  if (options.usage_error) {
    Report(io.err, *options.usage_error);
    return kFailure;
  }
  Batch batch(io, check, options.tsv);
  try {
    if (options.help || options.version) {
      io.out.Write(options.help ? kHelp : kVersion);
      return kAllCorrect;
    }
    if (options.equations.empty()) {
      LineReader reader(io.in);
      std::size_t number = 0;
      while (const std::optional<std::string_view> line = reader.Next()) {
        batch.Check(*line, "linje", ++number);
      }
      if (reader.error()) {
        batch.Flush();
        Report(io.err, std::string("kunne ikkje lese standard inn: ") + reader.error()->what());
        batch.Raise(kFailure);
      }
    } else {
      for (const std::size_t index : options.equations) {
        batch.Check(args[index], "argument", index + 1);
      }
    }
    batch.Flush();
  } catch (const IoError& e) {
    // A reader that has read enough (head -1) closes the pipe: a filter stops quietly then.
    if (e.error() == EPIPE) return batch.status();
    Report(io.err, std::string("kunne ikkje skrive til standard ut: ") + e.what());
    return kFailure;
  }
  return batch.status();
}

}  // namespace brimt::cli
