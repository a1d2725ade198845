/*
 * Holds the texts that explain each rule notice to pupils, the glossary of Brimt's words and
 * symbols, and the introduction to the rules, all as constant tables. It also builds key labels
 * and quoted symbol lists from the glossary. Static asserts tie the explanation rows to the Notice
 * enum, so that ExplanationOf can index by the notice's value and refuse only notices past the
 * last rule. Each row holds the notice, its anchor name, the text, a wrong example with the place
 * of the broken rule, and a corrected example.
 */
#include "explanations.h"

#include <array>
#include <stdexcept>

namespace brimt {

namespace {

using enum Notice;

// A row uses this as its place when its wrong example marks no span, as with the row for a missing
// known number. In the other rows, a place is a span of UTF-16 offsets: in "x-1=3=2+1", Place{5,
// 6} covers the second "=".
constexpr std::nullopt_t kNoPlace = std::nullopt;

// The program's words beside the school's, and every symbol a pupil can type. The order is
// the one a pupil needs them in: the equation and its sides, the things in it, the
// operations, the parentheses, then the words of the later rules.
constexpr std::array<GlossaryEntry, 21> kGlossary = {{
    {"brimt", u"", "likning", "`(2·x)+1=7`"},
    {"halvbrimt", u"", "side av likninga", "`(2·x)+1` og `7` i `(2·x)+1=7`"},
    {"likheitsteikn", u"=", "likskapsteikn", "`x=3`"},
    {"nufe, virkar", u"x", "den ukjende", "`x` i `2·x=6`"},
    {"kest", u"", "tal eller x", "`3`, `0.5` eller `x`"},
    {"innfallig kest", u"", "kjent tal", "`3` eller `0.5`"},
    {"tal", u"0123456789", "tal, skrive med siffer", "`12` eller `0.5`"},
    {"stikk", u".", "desimalkomma", "`0.5` der skulen skriv 0,5"},
    {"ejom, ejomteikn", u"+-", "forteikn", "`-4` eller `2·-3`"},
    {"gjerning", u"+-·:/\\", "rekneoperasjon", "`+`, `·` eller `:`"},
    {"tilleggjing", u"+", "addisjon, pluss", "`2+3`"},
    {"fråtrekkjing", u"-", "subtraksjon, minus", "`5-2`"},
    {"gonging", u"·", "multiplikasjon", "`2·x` er 2 gonger x"},
    {"deling", u":", "divisjon", "`x:4` er x delt på 4"},
    {"opphøgjing", u"/", "potens", "`x/2` er `x·x`, x i andre"},
    {"omvend opphøgjing", u"\\", "rot", "`9\\2` er `3`, kvadratrota av 9"},
    {"byrjingsparentes", u"(", "venstre parentes", "`(` i `2·(x+1)`"},
    {"endingsparentes", u")", "høgre parentes", "`)` i `2·(x+1)`"},
    {"lag", u"", "det som står i same par parentesar, eller utanfor alle parentesar på ei side",
     "`x+1` og `2·(…)` i `2·(x+1)`"},
    {"tvifalde parentesar", u"", "doble parentesar", "`((x+1))`"},
    {"mellomrom", u" ", "mellomrom, som Brimt ser bort frå", "`x = 3` er det same som `x=3`"},
}};

// The introduction goes before the rules and explains Brimt's own symbols once, before any rule
// uses them.
constexpr std::string_view kRulesIntroduction =
    "Brimt prøver skrivereglane éin etter éin i denne rekkjefølgja. Feilmeldinga fortel om "
    "den fyrste regelen som brimtet (likninga) ditt bryt. Brimt bruker nokre eigne ord og "
    "teikn: `/` er opphøgjing (potens), `\\` er rot, `.` er stikk (desimalkomma), `·` er "
    "gonging (multiplikasjon) og `:` er deling (divisjon). Ordlista viser alle.";

// One row per rule notice, in the enum's order. Each text gives the school word beside
// the program's own word the first time the row uses it, since a pupil meets the
// program's words nowhere else. Where Brimt asks for more than school does, the row says
// what school allows and why Brimt asks otherwise. The examples are proved by tests
// through the check run.
constexpr std::array<Explanation, kNoticeCount - 1> kExplanations = {{
    {OneEqualsSign, u"regel-1",
     "Eit brimt er ei likning, og ho skal ha nøyaktig eitt likheitsteikn `=`, i skulen ofte "
     "kalla likskapsteikn. Likheitsteiknet skil dei to sidene som skal vere like store. Med "
     "to likheitsteikn er det uklart kva som skal vere likt kva.",
     u"x-1=3=2+1", Place{5, 6}, u"x-1=2+1"},
    {OneX, u"regel-2",
     "Nufa er den ukjende, `x`, og ho skal stå nøyaktig éin gong i brimtet (likninga). Står "
     "`x` fleire stader, slår du dei saman: `2·x` i staden for `x+x`. Då ser lesaren med ein "
     "gong kvar den ukjende står, og utan `x` er det ingen ukjend å finne. Berre liten `x` "
     "tel, ikkje stor `X`.",
     u"x+x=6", Place{2, 3}, u"2·x=6"},
    {KnownTerm, u"regel-3",
     "Eit innfallig kest er eit kjent tal, som `3` eller `0.5`. Brimtet (likninga) må ha "
     "minst eitt slikt tal. Utan tal finst det ingenting å rekne ut `x` frå.",
     u"x=", kNoPlace, u"x=4"},
    {PermittedCharacters, u"regel-4",
     "Brimtet (likninga) kan berre innehalde `x`, sifra `0` til `9` og teikna "
     "`. + - · : / \\ = ( )`. Mellomrom er lov, men ingen andre teikn. Eit desimalkomma "
     "skriv du som punktum, og Brimt kallar det stikk: `0.5`, ikkje `0,5`. Gonging "
     "(multiplikasjon) skriv du med `·`, ikkje med `*`. Deling (divisjon) skriv du med `:`, "
     "opphøgjing (potens) med `/` og rot med `\\`.",
     u"x=0,5", Place{3, 4}, u"x=0.5"},
    {ParenthesesInWhole, u"regel-5",
     "Kvar byrjingsparentes `(` treng ein endingsparentes `)` som lukkar han. Tel "
     "parentesane i heile brimtet (likninga): det skal vere like mange av kvar. Elles kan "
     "ikkje lesaren sjå kvar ein parentes sluttar.",
     u"2·(x-3=4", Place{2, 3}, u"2·(x-3)=4"},
    {ParenthesesOnEachSide, u"regel-6",
     "Eit halvbrimt er ei side av likninga, altså det som står på den eine sida av "
     "likheitsteiknet `=`. Ein parentes kan ikkje byrje på den eine sida og slutte på den "
     "andre, så kvar side skal ha like mange `(` som `)`. Då kan kvar side lesast for seg.",
     u"2·(x-3=4)", Place{2, 3}, u"2·(x-3)=4"},
    {OperationStandsAlone, u"regel-7",
     "Ei gjerning er ein rekneoperasjon: `+` (addisjon), `-` (subtraksjon), `·` "
     "(multiplikasjon), `:` (divisjon), `/` (potens) eller `\\` (rot). To gjerningar kan "
     "ikkje stå rett etter kvarandre, for då manglar det eit tal mellom dei. Berre eitt "
     "ejomteikn, altså eit forteikn `+` eller `-`, kan stå rett etter ei gjerning, som i "
     "`4·-2`. «På høgresida» i meldinga tyder rett etter gjerninga, ikkje på den høgre sida "
     "av likheitsteiknet.",
     u"x=4··2", Place{3, 5}, u"x=4·2"},
    {NoPointFirstInNumber, u"regel-8a",
     "Stikket er det same som desimalkomma i skulen, men her skriv du det som punktum `.`. "
     "Det må stå minst eitt siffer framfor stikket: skriv `0.5`, ikkje `.5`. Eit stikk "
     "fyrst i talet er lett å oversjå.",
     u"x=.5", Place{2, 4}, u"x=0.5"},
    {NoPointLastInNumber, u"regel-8b",
     "Stikket, som er desimalkomma i skulen, skal stå mellom siffer, aldri sist i eit tal. "
     "Etter stikket kjem desimalane, og har talet ingen desimalar, skriv du det utan stikk: "
     "`4` eller `4.5`, ikkje `4.`.",
     u"x-1=4.", Place{4, 6}, u"x-1=4"},
    {OnePointInNumber, u"regel-8c",
     "Eit tal har berre eitt stikk, som er desimalkomma i skulen. Stikket skil heiltalet frå "
     "desimalane, og eit tal har berre eitt slikt skilje: `1.25` er eit tal, men `1.2.5` er "
     "det ikkje.",
     u"x=1.2.5", Place{2, 7}, u"x=1.25"},
    {HalfFirstCharacter, u"regel-10a",
     "Kvart halvbrimt, altså kvar side av likninga, skal byrje med eit ejom (forteikn `+` "
     "eller `-`), eit tal, `x` eller ein byrjingsparentes `(`. Byrjar sida med ei gjerning "
     "(rekneoperasjon) som `·` eller `:`, manglar det fyrste talet i rekninga.",
     u"2·x=·6", Place{4, 5}, u"2·x=6"},
    {HalfLastCharacter, u"regel-10b",
     "Kvart halvbrimt, altså kvar side av likninga, skal slutte med eit tal, `x` eller ein "
     "endingsparentes `)`. Sluttar sida med ei gjerning (rekneoperasjon) som `+` eller `·`, "
     "manglar det som skulle kome etter.",
     u"x=5+", Place{3, 4}, u"x=5"},
    {OneSignBetweenOpeningParentheses, u"regel-11",
     "Mellom to byrjingsparentesar `((` kan det stå berre eitt ejom, altså eitt forteikn `+` "
     "eller `-`. To forteikn på rad gjer brimtet (likninga) vanskeleg å lese. Slå dei saman "
     "til eitt: `+` og `-` blir `-`, medan `-` og `-` blir `+`. Forteiknet tel ikkje som "
     "gjerning (rekneoperasjon) i regel 18, så i det retta dømet står `-` og `·` saman utan "
     "å bryte han.",
     u"x=(+-(1+2)·3)", Place{3, 5}, u"x=(-(1+2)·3)"},
    {OneSignBeforeFirstTerm, u"regel-12",
     "Eit kest er eit tal eller `x`, og eit lag er det som står i same par parentesar, eller "
     "utanfor alle parentesar på ei side. Framfor det fyrste kestet på ei side eller i eit "
     "lag kan det stå berre eitt ejom (forteikn). To forteikn på rad er vanskelege å lese: "
     "skriv `-4` i staden for `+-4`, og `4` i staden for `--4`.",
     u"x+1=+-4", Place{4, 6}, u"x+1=-4"},
    {OpeningBeforeClosing, u"regel-13",
     "På kvar side av likninga, altså i kvart halvbrimt, skal den fyrste parentesen vere "
     "ein byrjingsparentes `(`. Ein endingsparentes `)` lukkar noko som er opna før, så han "
     "kan ikkje kome fyrst. Sjå etter om du har bytt om `(` og `)`.",
     u"2·)x+1(·3=6", Place{2, 3}, u"2·(x+1)·3=6"},
    {OpeningLeftOfNumber, u"regel-14a",
     "Står ein parentes rett til venstre for eit tal eller `x`, må det vere ein "
     "byrjingsparentes `(`. I skulen kan du skrive `(x+1)3` og meine gonging "
     "(multiplikasjon), men Brimt vil at du skriv gongeteiknet: `(x+1)·3`. Då står kvar "
     "rekneoperasjon skriven ut, og ingen treng gjette kva som skjer mellom parentesen og "
     "talet.",
     u"(x+1)3=8", Place{4, 6}, u"(x+1)·3=8"},
    {ClosingRightOfNumber, u"regel-14b",
     "Står ein parentes rett til høgre for eit tal eller `x`, må det vere ein "
     "endingsparentes `)`. I skulen kan du skrive `2(x+1)` og meine 2 gonger parentesen, "
     "men Brimt vil at du skriv gongeteiknet: `2·(x+1)`. Då står kvar rekneoperasjon "
     "skriven ut, og ingen treng gjette kva som skjer mellom talet og parentesen.",
     u"x=3(2+1)", Place{2, 4}, u"x=3·(2+1)"},
    {ClosingLeftOfOperation, u"regel-14c",
     "Står ein parentes rett til venstre for ei gjerning (rekneoperasjon) som `·` "
     "(multiplikasjon), `:` (divisjon), `/` (potens) eller `\\` (rot), må det vere ein "
     "endingsparentes `)`. Rett etter ein byrjingsparentes `(` kan det stå eit forteikn, "
     "men ikkje ei slik gjerning, for då manglar talet framfor gjerninga.",
     u"2·(·x+1)=8", Place{2, 4}, u"2·(x+1)=8"},
    {OpeningRightOfOperation, u"regel-14d",
     "Står ein parentes rett til høgre for ei gjerning (rekneoperasjon) som `·` "
     "(multiplikasjon), `:` (divisjon), `/` (potens) eller `\\` (rot), må det vere ein "
     "byrjingsparentes `(`. Står gjerninga rett før ein endingsparentes `)`, manglar talet "
     "ho skulle rekne med.",
     u"2·(x·)=10", Place{4, 6}, u"2·(x·5)=10"},
    {OpeningLeftOfOpening, u"regel-14e",
     "Står ein parentes rett til venstre for ein byrjingsparentes `(`, må det òg vere ein "
     "`(`. I skulen kan du skrive `(x+1)(2+3)` og meine gonging (multiplikasjon), men Brimt "
     "vil at du skriv gongeteiknet mellom parentesane: `(x+1)·(2+3)`. Då står kvar "
     "rekneoperasjon skriven ut, og ingen treng gjette kva som skjer mellom dei.",
     u"(x+1)(2+3)=10", Place{4, 6}, u"(x+1)·(2+3)=10"},
    {OpeningRightOfOpening, u"regel-14f",
     "Står ein parentes rett til høgre for ein byrjingsparentes `(`, må det òg vere ein `(`. "
     "Eit tomt par parentesar `()` har ingenting inni og seier ingenting. Ta det bort, eller "
     "skriv det som skal stå inni.",
     u"x=()+3", Place{2, 4}, u"x=3"},
    {ClosingLeftOfClosing, u"regel-14g",
     "Står ein parentes rett til venstre for ein endingsparentes `)`, må det òg vere ein `)`. "
     "Eit tomt par parentesar `()` har ingenting inni og seier ingenting. Ta det bort, eller "
     "skriv det som skal stå inni.",
     u"()+x=5", Place{0, 2}, u"x=5"},
    {ClosingRightOfClosing, u"regel-14h",
     "Står ein parentes rett til høgre for ein endingsparentes `)`, må det òg vere ein `)`. "
     "Denne meldinga får du aldri: to parentesar `)(` bryt alltid ein regel som blir prøvd "
     "før denne. Difor er det ikkje noko døme her.",
     u"", kNoPlace, u""},
    {NoParenthesesAroundNumber, u"regel-15a",
     "Eit tal eller `x` åleine skal ikkje stå i parentes, som `(5)`. Ein parentes samlar ei "
     "utrekning med fleire tal, så kring eitt tal gjer han ingenting. Skriv talet utan "
     "parentes.",
     u"x+(3)=7", Place{2, 5}, u"x+3=7"},
    {NoXInsideNumber, u"regel-15b",
     "Virkar er eit anna ord for den ukjende, `x`. Står `x` inntil sifra i eit tal, som i "
     "`2x`, kan han lesast som ein del av talet. I skulen kan du skrive `2x` og meine 2 gonger "
     "`x`, men Brimt vil at du skriv gonginga (multiplikasjonen) med teiknet `·`: `2·x`. Då "
     "er `2` og `x` to faktorar med eit gongeteikn mellom, og likninga kan berre lesast på "
     "éin måte.",
     u"6=2x", Place{2, 4}, u"6=2·x"},
    {NoParenthesesAroundOneTermHalf, u"regel-15c",
     "Eit halvbrimt er ei side av likninga, og eit kest er eit tal eller `x`. Når ei side "
     "berre er eitt kest med forteikn, som `(-3)`, skal det ikkje stå i parentes. Ein "
     "parentes samlar ei utrekning, så kring eitt tal seier han ingenting. Skriv `x=-3`, "
     "ikkje `x=(-3)`.",
     u"x=(-3)", Place{2, 6}, u"x=-3"},
    {NoDoubleParentheses, u"regel-16",
     "Tvifalde parentesar er doble parentesar: to par kring det same, som `((x+1))`. Det "
     "indre paret gjer alt arbeidet, og det ytre seier ingenting nytt. Ta bort det eine "
     "paret.",
     u"2·((x+1))=8", Place{2, 9}, u"2·(x+1)=8"},
    {AdditionNotMixed, u"regel-18a",
     "Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     "side. Tilleggjing og fråtrekkjing (addisjon og subtraksjon, `+` og `-`) kan stå saman "
     "i same laget, men ikkje saman med andre gjerningar (rekneoperasjonar). I skulen "
     "kan du skrive `2·x+1`, for du har lært at gonging (multiplikasjon) skal reknast før "
     "addisjon. Brimt vil at parentesar viser kva som skal reknast fyrst: `(2·x)+1`. Då "
     "treng ingen hugse rekkjefølgja, og likninga kan berre lesast på éin måte. Eit "
     "forteikn fyrst i laget eller rett etter ei anna gjerning, som i `-4·3` eller `2·-3`, "
     "tel ikkje. «Ogell» i meldinga tyder «og eller».",
     u"2·x+1=7", Place{0, 5}, u"(2·x)+1=7"},
    {MultiplicationNotMixed, u"regel-18b",
     "Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     "side. Gonging (multiplikasjon, `·`) kan berre stå saman med anna gonging i same laget. "
     "I skulen kan du skrive `x:2·3` og rekne frå venstre mot høgre, men Brimt vil at "
     "parentesar viser kva som skal reknast fyrst: `(x:2)·3`. Då treng ingen hugse "
     "rekkjefølgja, og likninga kan berre lesast på éin måte. Eit forteikn fyrst i laget "
     "eller rett etter ei anna gjerning (rekneoperasjon), som i `-4·3` eller `2·-3`, tel "
     "ikkje.",
     u"x:2·3=6", Place{0, 5}, u"(x:2)·3=6"},
    {DivisionNotMixed, u"regel-18c",
     "Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     "side. Deling (divisjon, `:`) kan ikkje stå saman med noka anna gjerning "
     "(rekneoperasjon) i same laget. Merk at `/` ikkje er deling her, men opphøgjing (potens): "
     "`x/2` er `x·x`. I skulen reknar du potensen før delinga, men Brimt vil at "
     "parentesar viser kva som skal reknast fyrst: `(x/2):4`, ikkje `x/2:4`. Då treng ingen "
     "hugse rekkjefølgja.",
     u"x/2:4=1", Place{0, 5}, u"(x/2):4=1"},
    {RaisingNotMixed, u"regel-18d",
     "Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     "side. Opphøgjing (potens) skriv du med `/`: `x/2` er `x·x`, altså x i andre. Med `\\` "
     "reknar du den andre vegen, rota: `9\\2` er `3`. Opphøgjing kan ikkje stå saman med "
     "noka anna gjerning (rekneoperasjon) i same laget. Set parentes kring det som skal "
     "reknast fyrst: `(x/2)\\2`, ikkje `x/2\\2`. Då kan likninga berre lesast på éin måte.",
     u"x/2\\2=3", Place{0, 5}, u"(x/2)\\2=3"},
}};

// Each row's notice must equal its index, so that a row can be found by casting the notice to an
// index rather than by searching.
constexpr bool InNoticeOrder() {
  for (std::size_t i = 0; i < kExplanations.size(); ++i) {
    if (kExplanations[i].notice != static_cast<Notice>(i)) return false;
  }
  return true;
}
// Together with the count check below, this means a row added, removed or moved out of place stops
// the build rather than pairing a notice with another rule's text.
static_assert(InNoticeOrder(), "each row stands at its notice's place in the enum");
// The success notice is the one value just past the rows, which is what ExplanationOf relies on
// when it rejects it.
static_assert(kExplanations.size() == static_cast<std::size_t>(Notice::Correct),
              "every notice but the success notice has a row");

}  // namespace

// The accessors hand out views of the static tables, so the spans stay valid for the whole run.
std::span<const Explanation> Explanations() noexcept { return kExplanations; }

std::span<const GlossaryEntry> Glossary() noexcept { return kGlossary; }

std::string_view RulesIntroduction() noexcept { return kRulesIntroduction; }

namespace {

// One of the glossary's symbols in UTF-8: every one is below U+0800, "·" the only one
// above ASCII.
void AppendUtf8(std::string& out, char16_t symbol) {
  // Two bytes are enough for every symbol below U+0800; for "·" (U+00B7) they are 0xC2 and 0xB7.
  if (symbol < 0x80) {
    out += static_cast<char>(symbol);
  } else {
    out += static_cast<char>(0xC0 | (symbol >> 6));
    out += static_cast<char>(0x80 | (symbol & 0x3F));
  }
}

}  // namespace

// A glossary entry's symbols as a list of code spans separated by spaces, for example "`+` `-`"
// for the sign entry.
std::string QuotedSymbols(const GlossaryEntry& entry) {
  // The ten digits are named as a range rather than quoted one by one.
  if (entry.symbols == u"0123456789") return "`0` til `9`";
  std::string out;
  for (const char16_t c : entry.symbols) {
    // An entry whose only symbol is a space, or that has no symbols, gives an empty string.
    if (c == u' ') continue;  // a space in backticks shows nothing
    // The separating space comes only between two symbols, so the list neither starts nor ends
    // with one.
    if (!out.empty()) out += ' ';
    out += '`';
    AppendUtf8(out, c);
    out += '`';
  }
  return out;
}

// A label for a key that writes a single symbol, formed from the symbol, the program's word and
// the school's word, or an empty string when no label fits.
std::string KeyName(char16_t symbol) {
  // Digits have no glossary entry of their own, so they are named directly, for example "Sifferet
  // 5".
  if (symbol >= u'0' && symbol <= u'9')
    return "Sifferet " + std::string(1, static_cast<char>(symbol));
  // The keys write what stage 4 permits; a space has none.
  if (!PermittedChars.contains(symbol)) return {};
  for (const GlossaryEntry& entry : kGlossary) {
    // Only an entry whose symbols are exactly this one symbol names it, so the entries for several
    // symbols, such as the signs and the operations, are passed over, and the first single-symbol
    // match wins.
    if (entry.symbols.size() != 1 || entry.symbols.front() != symbol) continue;
    std::string name;
    AppendUtf8(name, symbol);
    // The first form of the word, capitalised; every word here starts with a small letter
    // of the basic Latin alphabet.
    const std::string_view word = entry.word.substr(0, entry.word.find(','));
    name += ' ';
    // Subtracting 'a' and adding 'A' turns a basic Latin small letter into its capital, so the
    // label for `x` reads "x Nufe (den ukjende)".
    name += static_cast<char>(word.front() - 'a' + 'A');
    name.append(word.substr(1)).append(" (").append(entry.school).append(")");
    return name;
  }
  // A permitted symbol that no single-symbol entry names gets no label.
  return {};
}

// The row for a notice, found by indexing; this works only because the static asserts keep each
// row at its notice's place.
const Explanation& ExplanationOf(Notice notice) {
  const auto index = static_cast<std::size_t>(notice);
  // The success notice has the index equal to the number of rows, so it fails this check, and so
  // does any value beyond it.
  if (index >= kExplanations.size()) {
    throw std::invalid_argument("no explanation for a notice that breaks no rule");
  }
  return kExplanations[index];
}

}  // namespace brimt
