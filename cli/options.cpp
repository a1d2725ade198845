/*
 * Turns the command-line arguments into an Options record and holds the help and version texts
 * that RunBatch writes as they stand. ParseArguments walks the arguments once, setting a flag per
 * known option and storing equations as indices into `args`. It then tries a fixed series of
 * checks on options that do not go together. Each check runs only while no usage error has been
 * set, so the first unknown option or the first failed check names the error. RunBatch looks at
 * usageError before it uses any other field.
 */
#include "options.h"

#include "terminal.h"

#ifndef BRIMT_VERSION
#error "BRIMT_VERSION must name the project version"
#endif

namespace brimt::cli {

// The usage, option and exit status lines here should stay in step with the checks in
// ParseArguments and with the ExitStatus values 0, 1, 2 and 141.
const std::string_view kHelp =
    "Bruk: brimt-check [--tsv] [--where] [--] [BRIMT ...]\n"
    "       brimt-check [--explain] [--where] [--] [BRIMT ...]\n"
    "       brimt-check --summary [--tsv] [--] [BRIMT ...]\n"
    "       brimt-check --rules [--tsv] [--explain]\n"
    "\n"
    "Tilser skrivereglane for kvart brimt (likning i x) og skriv éi linje for\n"
    "kvart, i same rekkjefølgje som dei kom inn: meldinga frå tilsynet.\n"
    "\n"
    "Utan brimt, eller med berre «-», les brimt-check standard inn: eitt brimt\n"
    "per linje, i UTF-8. Linjeskiftet (\\n, og ein \\r rett framfor) høyrer ikkje\n"
    "til brimtet; alle andre teikn gjer det, mellomrom og tabulatorar òg. Eit\n"
    "BOM-teikn (U+FEFF) heilt fyrst i standard inn blir teke bort.\n"
    "\n"
    "Val:\n"
    "  --tsv      skriv nummeret på regelen, ein tabulator og meldinga\n"
    "             (0 for «Brimtet er rett.»)\n"
    "  --where    vis kvar i brimtet regelen er broten: brimtet, ei linje med\n"
    "             «^» under staden og meldinga; med --tsv to kolonnar til etter\n"
    "             meldinga, fyrste og siste teiknet på staden, talde frå 1 i\n"
    "             linja slik ho kom inn (0 og 0 når regelen ikkje har nokon stad)\n"
    "  --explain  forklar regelen under kvar melding, med innrykk: kva han krev\n"
    "             og kvifor, eit brimt som bryt han («Galt:», med «^» under\n"
    "             staden) og det same brimtet retta («Rett:»); saman med --tsv\n"
    "             berre når --rules òg er med\n"
    "  --summary  skriv ei oppteljing i staden for éi linje per brimt: kor\n"
    "             mange brimt som fekk kvar melding, i rekkjefølgja til\n"
    "             tilsynet og dei rette sist, så talet på brimt i alt (med\n"
    "             --tsv: regelnummeret, talet og meldinga, og til sist «total»\n"
    "             og talet i alt); brimt som ikkje kunne tilsjåast, blir\n"
    "             talde under «Feil: ...» med regelnummeret «-»\n"
    "  --rules    skriv skrivereglane i rekkjefølgja til tilsynet: nummeret,\n"
    "             regelen med få ord og meldingane hans (med --tsv: nummeret,\n"
    "             regelen og éi melding per linje); med --explain fyrst ei\n"
    "             ordliste og så kvar regel med forklaringa og døma, og med\n"
    "             --tsv --explain éi linje per melding som bryt ein regel:\n"
    "             nummeret, regelen, meldinga, forklaringa, det gale og det\n"
    "             retta dømet; ikkje saman med brimt eller --where\n"
    "  --         slutt på vala: alt etter er brimt, t.d. «--3=x»\n"
    "  -h, --help     skriv denne hjelpa (ikkje saman med brimt eller «-»)\n"
    "  -V, --version  skriv versjonen (ikkje saman med brimt eller «-»)\n"
    "Eit brimt kan byrje med eitt «-», t.d. «-3=x». Eit brimt som elles kunne\n"
    "lesast som eit val, står etter «--», t.d. «brimt-check -- -h=x».\n"
    "\n"
    "Eit brimt som ikkje er gyldig UTF-8, som minnet ikkje hadde plass til, eller\n"
    "som tilsynet ikkje kunne fullføre, får linja «Feil: ...» (med --tsv\n"
    "regelnummeret «-») og ei melding på standard feil; tilsynet held fram med\n"
    "dei neste.\n"
    "\n"
    "Avslutningsstatus:\n"
    "  0  alle brimta er rette (òg når det ikkje kom noko inn)\n"
    "  1  minst eitt brimt bryt ein skriveregel\n"
    "  2  feil bruk, ein tekst som ikkje kunne tilsjåast, eller feil ved\n"
    "     lesing eller skriving (2 går føre 1)\n"
    "  141  standard ut blei stengd av mottakaren før alt var skrive (t.d.\n"
    "       «brimt-check <fil | head -1»); tilsynet stoppar då utan melding\n";

// Adjacent string literals join, so BRIMT_VERSION must be a string literal, not merely defined as
// the #error above demands.
const std::string_view kVersion = "brimt-check " BRIMT_VERSION
                                  " (1. utgåve)\n"
                                  "Copyright (C) 2026 Brimt-laget\n"
                                  "Lisens: GPL-3.0-or-later, GNU GPL versjon 3 eller seinare\n"
                                  "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                                  "Dette er fri programvare: du kan endre og dele det vidare.\n"
                                  "Det er INGEN GARANTI, så langt lova tillèt.\n";

Options ParseArguments(std::span<const std::string_view> args) {
  Options options;
  // Set once by the first "--"; after it every argument, a further "--" or "-h" too, is an
  // equation.
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An empty argument does not start with "-", so it is an equation too. Indices are stored
    // rather than views so RunBatch can read args[index] and report "argument index+1"; e.g.
    // "--tsv 3=x" stores {1}.
    if (optionsEnded || !arg.starts_with("-")) {
      options.equations.push_back(i);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--tsv") {
      options.tsv = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
      // Only the first spelling is kept, so "-V --help 3=x" names "-V" in its error.
      if (options.helpOrVersion.empty()) options.helpOrVersion = arg;
    } else if (arg == "--version" || arg == "-V") {
      options.version = true;
      if (options.helpOrVersion.empty()) options.helpOrVersion = arg;
    } else if (arg == "--where") {
      options.where = true;
    } else if (arg == "--summary") {
      options.summary = true;
    } else if (arg == "--explain") {
      options.explain = true;
    } else if (arg == "--rules") {
      options.rules = true;
    } else if (arg == "-") {
      // "-" is not stored as an equation, so with no equations RunBatch reads standard input just
      // as it does with no arguments.
      options.dash = true;
    } else if (arg.starts_with("--")) {
      // Later unknown options are passed over, so only the first is named.
      if (!options.usageError) {
        // Shown safely: the argument may hold escape sequences or bidirectional controls.
        options.usageError = "ukjend val «" + ShownSafely(arg) + "». Sjå «brimt-check --help».";
      }
    } else {
      // Any other argument with one leading "-" is an equation, including near misses such as
      // "-h=x" or "-tsv", which match no option exactly.
      options.equations.push_back(i);  // a single "-" begins an equation such as -3=x
    }
  }
  // Help and version check nothing, so status 0 would pass the equations beside them.
  if ((options.help || options.version) && (options.dash || !options.equations.empty()) &&
      !options.usageError) {
    options.usageError =
        "«" + std::string(options.helpOrVersion) + "» kan ikkje stå saman med brimt å tilsjå.";
  }
  // The order of these checks decides which message wins: "--help --rules 3=x" reports the help
  // conflict, not the rules one.
  if (options.rules && (options.dash || !options.equations.empty()) && !options.usageError) {
    options.usageError = "«--rules» kan ikkje stå saman med brimt å tilsjå.";
  }
  // With --summary the per-equation lines are replaced by counts, so --where and --explain have
  // nothing to attach to; "--summary --tsv" stays allowed.
  if (options.summary && (options.where || options.explain || options.rules) &&
      !options.usageError) {
    options.usageError =
        "«--summary» kan ikkje stå saman med «--where», «--explain» eller «--rules».";
  }
  if (options.rules && options.where && !options.usageError) {
    options.usageError = "«--rules» kan ikkje stå saman med «--where».";
  }
  // "--explain --tsv" is rejected alone but accepted with --rules, where RulesText writes one
  // tab-separated row per notice.
  if (options.explain && options.tsv && !options.rules && !options.usageError) {
    options.usageError = "«--explain» med «--tsv» går berre saman med «--rules».";
  }
  // A "-" after "--" is an equation instead and leaves dash false, so "-- -" checks the text "-"
  // and raises no error here.
  if (options.dash && !options.equations.empty() && !options.usageError) {
    options.usageError = "«-» (standard inn) kan ikkje stå saman med brimt som argument.";
  }
  // The flags stay set even when usageError is set.
  return options;
}

}  // namespace brimt::cli
