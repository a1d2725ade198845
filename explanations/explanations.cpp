#include "explanations.h"

#include <array>
#include <stdexcept>

namespace brimt {

namespace {

using enum Notice;

constexpr std::nullopt_t kNoPlace = std::nullopt;

// The program's words beside the school's, and every symbol a pupil can type. The order is
// the one a pupil needs them in: the equation and its sides, the things in it, the
// operations, the parentheses, then the words of the later rules.
constexpr std::array<GlossaryEntry, 21> kGlossary = {{
    {u"brimt", u"", u"likning", u"`(2·x)+1=7`"},
    {u"halvbrimt", u"", u"side av likninga", u"`(2·x)+1` og `7` i `(2·x)+1=7`"},
    {u"likheitsteikn", u"=", u"likskapsteikn", u"`x=3`"},
    {u"nufe, virkar", u"x", u"den ukjende", u"`x` i `2·x=6`"},
    {u"kest", u"", u"tal eller x", u"`3`, `0.5` eller `x`"},
    {u"innfallig kest", u"", u"kjent tal", u"`3` eller `0.5`"},
    {u"tal", u"0123456789", u"tal, skrive med siffer", u"`12` eller `0.5`"},
    {u"stikk", u".", u"desimalkomma", u"`0.5` der skulen skriv 0,5"},
    {u"ejom, ejomteikn", u"+-", u"forteikn", u"`-4` eller `2·-3`"},
    {u"gjerning", u"+-·:/\\", u"rekneoperasjon", u"`+`, `·` eller `:`"},
    {u"tilleggjing", u"+", u"addisjon, pluss", u"`2+3`"},
    {u"fråtrekkjing", u"-", u"subtraksjon, minus", u"`5-2`"},
    {u"gonging", u"·", u"multiplikasjon", u"`2·x` er 2 gonger x"},
    {u"deling", u":", u"divisjon", u"`x:4` er x delt på 4"},
    {u"opphøgjing", u"/", u"potens", u"`x/2` er `x·x`, x i andre"},
    {u"omvend opphøgjing", u"\\", u"rot", u"`9\\2` er `3`, kvadratrota av 9"},
    {u"byrjingsparentes", u"(", u"venstre parentes", u"`(` i `2·(x+1)`"},
    {u"endingsparentes", u")", u"høgre parentes", u"`)` i `2·(x+1)`"},
    {u"lag", u"", u"det som står i same par parentesar, eller utanfor alle parentesar på ei side",
     u"`x+1` og `2·(…)` i `2·(x+1)`"},
    {u"tvifalde parentesar", u"", u"doble parentesar", u"`((x+1))`"},
    {u"mellomrom", u" ", u"mellomrom, som Brimt ser bort frå", u"`x = 3` er det same som `x=3`"},
}};

constexpr TextView kRulesIntroduction =
    u"Brimt prøver skrivereglane éin etter éin i denne rekkjefølgja. Feilmeldinga fortel om "
    u"den fyrste regelen som brimtet (likninga) ditt bryt. Brimt bruker nokre eigne ord og "
    u"teikn: `/` er opphøgjing (potens), `\\` er rot, `.` er stikk (desimalkomma), `·` er "
    u"gonging (multiplikasjon) og `:` er deling (divisjon). Ordlista viser alle.";

// One row per rule notice, in the enum's order. Each text gives the school word beside
// the program's own word the first time the row uses it, since a pupil meets the
// program's words nowhere else. Where Brimt asks for more than school does, the row says
// what school allows and why Brimt asks otherwise. The examples are proved by tests
// through the check run.
constexpr std::array<Explanation, kNoticeCount - 1> kExplanations = {{
    {OneEqualsSign, u"regel-1",
     u"Eit brimt er ei likning, og ho skal ha nøyaktig eitt likheitsteikn `=`, i skulen ofte "
     u"kalla likskapsteikn. Likheitsteiknet skil dei to sidene som skal vere like store. Med "
     u"to likheitsteikn er det uklart kva som skal vere likt kva.",
     u"x-1=3=2+1", Place{5, 6}, u"x-1=2+1"},
    {OneX, u"regel-2",
     u"Nufa er den ukjende, `x`, og ho skal stå nøyaktig éin gong i brimtet (likninga). Står "
     u"`x` fleire stader, slår du dei saman: `2·x` i staden for `x+x`. Då ser lesaren med ein "
     u"gong kvar den ukjende står, og utan `x` er det ingen ukjend å finne. Berre liten `x` "
     u"tel, ikkje stor `X`.",
     u"x+x=6", Place{2, 3}, u"2·x=6"},
    {KnownTerm, u"regel-3",
     u"Eit innfallig kest er eit kjent tal, som `3` eller `0.5`. Brimtet (likninga) må ha "
     u"minst eitt slikt tal. Utan tal finst det ingenting å rekne ut `x` frå.",
     u"x=", kNoPlace, u"x=4"},
    {PermittedCharacters, u"regel-4",
     u"Brimtet (likninga) kan berre innehalde `x`, sifra `0` til `9` og teikna "
     u"`. + - · : / \\ = ( )`. Mellomrom er lov, men ingen andre teikn. Eit desimalkomma "
     u"skriv du som punktum, og Brimt kallar det stikk: `0.5`, ikkje `0,5`. Gonging "
     u"(multiplikasjon) skriv du med `·`, ikkje med `*`. Deling (divisjon) skriv du med `:`, "
     u"opphøgjing (potens) med `/` og rot med `\\`.",
     u"x=0,5", Place{3, 4}, u"x=0.5"},
    {ParenthesesInWhole, u"regel-5",
     u"Kvar byrjingsparentes `(` treng ein endingsparentes `)` som lukkar han. Tel "
     u"parentesane i heile brimtet (likninga): det skal vere like mange av kvar. Elles kan "
     u"ikkje lesaren sjå kvar ein parentes sluttar.",
     u"2·(x-3=4", Place{2, 3}, u"2·(x-3)=4"},
    {ParenthesesOnEachSide, u"regel-6",
     u"Eit halvbrimt er ei side av likninga, altså det som står på den eine sida av "
     u"likheitsteiknet `=`. Ein parentes kan ikkje byrje på den eine sida og slutte på den "
     u"andre, så kvar side skal ha like mange `(` som `)`. Då kan kvar side lesast for seg.",
     u"2·(x-3=4)", Place{2, 3}, u"2·(x-3)=4"},
    {OperationStandsAlone, u"regel-7",
     u"Ei gjerning er ein rekneoperasjon: `+` (addisjon), `-` (subtraksjon), `·` "
     u"(multiplikasjon), `:` (divisjon), `/` (potens) eller `\\` (rot). To gjerningar kan "
     u"ikkje stå rett etter kvarandre, for då manglar det eit tal mellom dei. Berre eitt "
     u"ejomteikn, altså eit forteikn `+` eller `-`, kan stå rett etter ei gjerning, som i "
     u"`4·-2`. «På høgresida» i meldinga tyder rett etter gjerninga, ikkje på den høgre sida "
     u"av likheitsteiknet.",
     u"x=4··2", Place{3, 5}, u"x=4·2"},
    {PointFirstInNumber, u"regel-8a",
     u"Stikket er det same som desimalkomma i skulen, men her skriv du det som punktum `.`. "
     u"Det må stå minst eitt siffer framfor stikket: skriv `0.5`, ikkje `.5`. Eit stikk "
     u"fyrst i talet er lett å oversjå.",
     u"x=.5", Place{2, 4}, u"x=0.5"},
    {PointLastInNumber, u"regel-8b",
     u"Stikket, som er desimalkomma i skulen, skal stå mellom siffer, aldri sist i eit tal. "
     u"Etter stikket kjem desimalane, og har talet ingen desimalar, skriv du det utan stikk: "
     u"`4` eller `4.5`, ikkje `4.`.",
     u"x-1=4.", Place{4, 6}, u"x-1=4"},
    {OnePointInNumber, u"regel-8c",
     u"Eit tal har berre eitt stikk, som er desimalkomma i skulen. Stikket skil heiltalet frå "
     u"desimalane, og eit tal har berre eitt slikt skilje: `1.25` er eit tal, men `1.2.5` er "
     u"det ikkje.",
     u"x=1.2.5", Place{2, 7}, u"x=1.25"},
    {HalfFirstCharacter, u"regel-10a",
     u"Kvart halvbrimt, altså kvar side av likninga, skal byrje med eit ejom (forteikn `+` "
     u"eller `-`), eit tal, `x` eller ein byrjingsparentes `(`. Byrjar sida med ei gjerning "
     u"(rekneoperasjon) som `·` eller `:`, manglar det fyrste talet i rekninga.",
     u"2·x=·6", Place{4, 5}, u"2·x=6"},
    {HalfLastCharacter, u"regel-10b",
     u"Kvart halvbrimt, altså kvar side av likninga, skal slutte med eit tal, `x` eller ein "
     u"endingsparentes `)`. Sluttar sida med ei gjerning (rekneoperasjon) som `+` eller `·`, "
     u"manglar det som skulle kome etter.",
     u"x=5+", Place{3, 4}, u"x=5"},
    {OneSignBetweenOpeningParentheses, u"regel-11",
     u"Mellom to byrjingsparentesar `((` kan det stå berre eitt ejom, altså eitt forteikn `+` "
     u"eller `-`. To forteikn på rad gjer brimtet (likninga) vanskeleg å lese. Slå dei saman "
     u"til eitt: `+` og `-` blir `-`, medan `-` og `-` blir `+`. Forteiknet tel ikkje som "
     u"gjerning (rekneoperasjon) i regel 18, så i det retta dømet står `-` og `·` saman utan "
     u"å bryte han.",
     u"x=(+-(1+2)·3)", Place{3, 5}, u"x=(-(1+2)·3)"},
    {OneSignBeforeFirstTerm, u"regel-12",
     u"Eit kest er eit tal eller `x`, og eit lag er det som står i same par parentesar, eller "
     u"utanfor alle parentesar på ei side. Framfor det fyrste kestet på ei side eller i eit "
     u"lag kan det stå berre eitt ejom (forteikn). To forteikn på rad er vanskelege å lese: "
     u"skriv `-4` i staden for `+-4`, og `4` i staden for `--4`.",
     u"x+1=+-4", Place{4, 6}, u"x+1=-4"},
    {OpeningBeforeClosing, u"regel-13",
     u"På kvar side av likninga, altså i kvart halvbrimt, skal den fyrste parentesen vere "
     u"ein byrjingsparentes `(`. Ein endingsparentes `)` lukkar noko som er opna før, så han "
     u"kan ikkje kome fyrst. Sjå etter om du har bytt om `(` og `)`.",
     u"2·)x+1(·3=6", Place{2, 3}, u"2·(x+1)·3=6"},
    {OpeningLeftOfNumber, u"regel-14a",
     u"Står ein parentes rett til venstre for eit tal eller `x`, må det vere ein "
     u"byrjingsparentes `(`. I skulen kan du skrive `(x+1)3` og meine gonging "
     u"(multiplikasjon), men Brimt vil at du skriv gongeteiknet: `(x+1)·3`. Då står kvar "
     u"rekneoperasjon skriven ut, og ingen treng gjette kva som skjer mellom parentesen og "
     u"talet.",
     u"(x+1)3=8", Place{4, 6}, u"(x+1)·3=8"},
    {ClosingRightOfNumber, u"regel-14b",
     u"Står ein parentes rett til høgre for eit tal eller `x`, må det vere ein "
     u"endingsparentes `)`. I skulen kan du skrive `2(x+1)` og meine 2 gonger parentesen, "
     u"men Brimt vil at du skriv gongeteiknet: `2·(x+1)`. Då står kvar rekneoperasjon "
     u"skriven ut, og ingen treng gjette kva som skjer mellom talet og parentesen.",
     u"x=3(2+1)", Place{2, 4}, u"x=3·(2+1)"},
    {ClosingLeftOfOperation, u"regel-14c",
     u"Står ein parentes rett til venstre for ei gjerning (rekneoperasjon) som `·` "
     u"(multiplikasjon), `:` (divisjon), `/` (potens) eller `\\` (rot), må det vere ein "
     u"endingsparentes `)`. Rett etter ein byrjingsparentes `(` kan det stå eit forteikn, "
     u"men ikkje ei slik gjerning, for då manglar talet framfor gjerninga.",
     u"2·(·x+1)=8", Place{2, 4}, u"2·(x+1)=8"},
    {OpeningRightOfOperation, u"regel-14d",
     u"Står ein parentes rett til høgre for ei gjerning (rekneoperasjon) som `·` "
     u"(multiplikasjon), `:` (divisjon), `/` (potens) eller `\\` (rot), må det vere ein "
     u"byrjingsparentes `(`. Står gjerninga rett før ein endingsparentes `)`, manglar talet "
     u"ho skulle rekne med.",
     u"2·(x·)=10", Place{4, 6}, u"2·(x·5)=10"},
    {OpeningLeftOfOpening, u"regel-14e",
     u"Står ein parentes rett til venstre for ein byrjingsparentes `(`, må det òg vere ein "
     u"`(`. I skulen kan du skrive `(x+1)(2+3)` og meine gonging (multiplikasjon), men Brimt "
     u"vil at du skriv gongeteiknet mellom parentesane: `(x+1)·(2+3)`. Då står kvar "
     u"rekneoperasjon skriven ut, og ingen treng gjette kva som skjer mellom dei.",
     u"(x+1)(2+3)=10", Place{4, 6}, u"(x+1)·(2+3)=10"},
    {OpeningRightOfOpening, u"regel-14f",
     u"Står ein parentes rett til høgre for ein byrjingsparentes `(`, må det òg vere ein `(`. "
     u"Eit tomt par parentesar `()` har ingenting inni og seier ingenting. Ta det bort, eller "
     u"skriv det som skal stå inni.",
     u"x=()+3", Place{2, 4}, u"x=3"},
    {ClosingLeftOfClosing, u"regel-14g",
     u"Står ein parentes rett til venstre for ein endingsparentes `)`, må det òg vere ein `)`. "
     u"Eit tomt par parentesar `()` har ingenting inni og seier ingenting. Ta det bort, eller "
     u"skriv det som skal stå inni.",
     u"()+x=5", Place{0, 2}, u"x=5"},
    {ClosingRightOfClosing, u"regel-14h",
     u"Står ein parentes rett til høgre for ein endingsparentes `)`, må det òg vere ein `)`. "
     u"Denne meldinga får du aldri: to parentesar `)(` bryt alltid ein regel som blir prøvd "
     u"før denne. Difor er det ikkje noko døme her.",
     u"", kNoPlace, u""},
    {ParenthesesAroundNumber, u"regel-15a",
     u"Eit tal eller `x` åleine skal ikkje stå i parentes, som `(5)`. Ein parentes samlar ei "
     u"utrekning med fleire tal, så kring eitt tal gjer han ingenting. Skriv talet utan "
     u"parentes.",
     u"x+(3)=7", Place{2, 5}, u"x+3=7"},
    {XInsideNumber, u"regel-15b",
     u"Virkar er eit anna ord for den ukjende, `x`. Står `x` inntil sifra i eit tal, som i "
     u"`2x`, kan han lesast som ein del av talet. I skulen kan du skrive `2x` og meine 2 gonger "
     u"`x`, men Brimt vil at du skriv gonginga (multiplikasjonen) med teiknet `·`: `2·x`. Då "
     u"er `2` og `x` to faktorar med eit gongeteikn mellom, og likninga kan berre lesast på "
     u"éin måte.",
     u"6=2x", Place{2, 4}, u"6=2·x"},
    {ParenthesesAroundOneTermHalf, u"regel-15c",
     u"Eit halvbrimt er ei side av likninga, og eit kest er eit tal eller `x`. Når ei side "
     u"berre er eitt kest med forteikn, som `(-3)`, skal det ikkje stå i parentes. Ein "
     u"parentes samlar ei utrekning, så kring eitt tal seier han ingenting. Skriv `x=-3`, "
     u"ikkje `x=(-3)`.",
     u"x=(-3)", Place{2, 6}, u"x=-3"},
    {DoubleParentheses, u"regel-16",
     u"Tvifalde parentesar er doble parentesar: to par kring det same, som `((x+1))`. Det "
     u"indre paret gjer alt arbeidet, og det ytre seier ingenting nytt. Ta bort det eine "
     u"paret.",
     u"2·((x+1))=8", Place{2, 9}, u"2·(x+1)=8"},
    {AdditionMixed, u"regel-18a",
     u"Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     u"side. Tilleggjing og fråtrekkjing (addisjon og subtraksjon, `+` og `-`) kan stå saman "
     u"i same laget, men ikkje saman med andre gjerningar (rekneoperasjonar). I skulen "
     u"kan du skrive `2·x+1`, for du har lært at gonging (multiplikasjon) skal reknast før "
     u"addisjon. Brimt vil at parentesar viser kva som skal reknast fyrst: `(2·x)+1`. Då "
     u"treng ingen hugse rekkjefølgja, og likninga kan berre lesast på éin måte. Eit "
     u"forteikn fyrst i laget eller rett etter ei anna gjerning, som i `-4·3` eller `2·-3`, "
     u"tel ikkje. «Ogell» i meldinga tyder «og eller».",
     u"2·x+1=7", Place{0, 5}, u"(2·x)+1=7"},
    {MultiplicationMixed, u"regel-18b",
     u"Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     u"side. Gonging (multiplikasjon, `·`) kan berre stå saman med anna gonging i same laget. "
     u"I skulen kan du skrive `x:2·3` og rekne frå venstre mot høgre, men Brimt vil at "
     u"parentesar viser kva som skal reknast fyrst: `(x:2)·3`. Då treng ingen hugse "
     u"rekkjefølgja, og likninga kan berre lesast på éin måte. Eit forteikn fyrst i laget "
     u"eller rett etter ei anna gjerning (rekneoperasjon), som i `-4·3` eller `2·-3`, tel "
     u"ikkje.",
     u"x:2·3=6", Place{0, 5}, u"(x:2)·3=6"},
    {DivisionMixed, u"regel-18c",
     u"Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     u"side. Deling (divisjon, `:`) kan ikkje stå saman med noka anna gjerning "
     u"(rekneoperasjon) i same laget. Merk at `/` ikkje er deling her, men opphøgjing (potens): "
     u"`x/2` er `x·x`. Set parentes kring det som skal reknast fyrst: `(x/2):4`, ikkje "
     u"`x/2:4`.",
     u"x/2:4=1", Place{0, 5}, u"(x/2):4=1"},
    {RaisingMixed, u"regel-18d",
     u"Eit lag er det som står i same par parentesar, eller utanfor alle parentesar på ei "
     u"side. Opphøgjing (potens) skriv du med `/`: `x/2` er `x·x`, altså x i andre. Med `\\` "
     u"reknar du den andre vegen, rota: `9\\2` er `3`. Opphøgjing kan ikkje stå saman med "
     u"noka anna gjerning (rekneoperasjon) i same laget. Set parentes kring det som skal "
     u"reknast fyrst: `(x/2)\\2`, ikkje `x/2\\2`.",
     u"x/2\\2=3", Place{0, 5}, u"(x/2)\\2=3"},
}};

constexpr bool InNoticeOrder() {
  for (std::size_t i = 0; i < kExplanations.size(); ++i) {
    if (kExplanations[i].notice != static_cast<Notice>(i)) return false;
  }
  return true;
}
static_assert(InNoticeOrder(), "each row stands at its notice's place in the enum");
static_assert(kExplanations.size() == static_cast<std::size_t>(Notice::Correct),
              "every notice but the success notice has a row");

}  // namespace

std::span<const Explanation> Explanations() noexcept { return kExplanations; }

std::span<const GlossaryEntry> Glossary() noexcept { return kGlossary; }

TextView RulesIntroduction() noexcept { return kRulesIntroduction; }

std::u16string KeyName(char16_t symbol) {
  if (symbol >= u'0' && symbol <= u'9') return std::u16string(u"Sifferet ") + symbol;
  // The keys write what stage 4 permits; a space has none.
  if (!PermittedChars.contains(symbol)) return {};
  for (const GlossaryEntry& entry : kGlossary) {
    if (entry.symbols.size() != 1 || entry.symbols.front() != symbol) continue;
    // The first form of the word, capitalised; every word here starts with a small letter
    // of the basic Latin alphabet.
    const TextView word = entry.word.substr(0, entry.word.find(u','));
    std::u16string name{symbol, u' ', static_cast<char16_t>(word.front() - u'a' + u'A')};
    name.append(word.substr(1)).append(u" (").append(entry.school).append(u")");
    return name;
  }
  return {};
}

const Explanation& ExplanationOf(Notice notice) {
  const auto index = static_cast<std::size_t>(notice);
  if (index >= kExplanations.size()) {
    throw std::invalid_argument("no explanation for a notice that breaks no rule");
  }
  return kExplanations[index];
}

}  // namespace brimt
