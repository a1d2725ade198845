#include "explanations.h"

#include <array>
#include <stdexcept>

namespace brimt {

namespace {

using enum Notice;

constexpr std::nullopt_t kNoPlace = std::nullopt;

// One row per rule notice, in the enum's order. Each text gives the school word beside
// the program's own word the first time the row uses it, since a pupil meets the
// program's words nowhere else. The examples are proved by tests through the check run.
constexpr std::array<Explanation, kNoticeCount - 1> kExplanations = {{
    {OneEqualsSign, u"regel-1",
     u"Eit brimt er ei likning, og ho skal ha berre eitt likskapsteikn (=). Likskapsteiknet "
     u"skil dei to sidene som skal vere like store. Med to likskapsteikn er det uklart kva "
     u"som skal vere likt kva.",
     u"x-1=3=2+1", Place{5, 6}, u"x-1=2+1"},
    {OneX, u"regel-2",
     u"Nufa er den ukjende x, og ho skal stå nøyaktig éin gong i brimtet (likninga). Står x "
     u"fleire stader, slår du dei saman: 2·x i staden for x+x. Då ser lesaren med ein gong "
     u"kvar den ukjende står, og utan x er det inga ukjend å finne.",
     u"x+x=6", Place{2, 3}, u"2·x=6"},
    {KnownTerm, u"regel-3",
     u"Eit innfallig kest er eit kjent ledd, altså eit tal som 3 eller 0.5. Brimtet "
     u"(likninga) må ha minst eitt slikt tal. Utan tal finst det ingenting å rekne ut x frå.",
     u"x=", kNoPlace, u"x=4"},
    {PermittedCharacters, u"regel-4",
     u"Brimtet (likninga) kan berre innehalde x, sifra 0 til 9 og teikna .+-·:/\\=(). "
     u"Mellomrom er lov, men ingen andre teikn, for dei har inga fast tyding her. Gonging "
     u"(multiplikasjon) skriv du med ·, "
     u"ikkje med *.",
     u"2*x=6", Place{1, 2}, u"2·x=6"},
    {ParenthesesInWhole, u"regel-5",
     u"Kvar byrjingsparentes ( treng ein endingsparentes ) som lukkar han. Tel parentesane i "
     u"heile brimtet (likninga): det skal vere like mange av kvar. Elles kan ikkje lesaren "
     u"sjå kvar ein parentes sluttar.",
     u"2·(x-3=4", Place{2, 3}, u"2·(x-3)=4"},
    {ParenthesesOnEachSide, u"regel-6",
     u"Eit halvbrimt er den eine sida av likskapsteiknet (=). Ein parentes kan ikkje byrje på "
     u"den eine sida og slutte på den andre, så kvar side skal ha like mange ( som ). Då kan "
     u"kvar side lesast for seg.",
     u"2·(x-3=4)", Place{2, 3}, u"2·(x-3)=4"},
    {OperationStandsAlone, u"regel-7",
     u"Ei gjerning er ein rekneoperasjon: + - · : / eller \\. To gjerningar kan ikkje stå rett "
     u"etter kvarandre, for då manglar det eit tal mellom dei. Berre eit ejomteikn, altså "
     u"forteiknet + eller -, kan stå rett etter ei gjerning, som i 4·-2.",
     u"x=4··2", Place{3, 5}, u"x=4·2"},
    {PointFirstInNumber, u"regel-8a",
     u"Stikket er desimalteiknet, og her skriv du det som punktum (.). Det må stå minst "
     u"eitt siffer framfor stikket: skriv 0.5, ikkje .5. Eit stikk fyrst i talet er lett å "
     u"oversjå.",
     u"x=.5", Place{2, 4}, u"x=0.5"},
    {PointLastInNumber, u"regel-8b",
     u"Stikket (desimalteiknet) skal stå mellom siffer, aldri sist i eit tal. Etter stikket "
     u"kjem desimalane, og har talet ingen desimalar, skriv du det utan stikk. Skriv 4 eller "
     u"4.5 i staden for «4.».",
     u"x-1=4.", Place{4, 6}, u"x-1=4"},
    {OnePointInNumber, u"regel-8c",
     u"Eit tal har berre eitt stikk (desimalteikn). Stikket skil heiltalet frå desimalane, og "
     u"det skiljet er berre éin stad i talet. 1.25 er eit tal, men 1.2.5 er det ikkje.",
     u"x=1.2.5", Place{2, 7}, u"x=1.25"},
    {HalfFirstCharacter, u"regel-10a",
     u"Kvart halvbrimt, altså kvar side av likskapsteiknet (=), skal byrje med eit ejom "
     u"(forteiknet + eller -), eit tal, x eller ein byrjingsparentes (. Byrjar sida med ei "
     u"gjerning (rekneoperasjon) som · eller :, manglar det fyrste talet i rekninga.",
     u"2·x=·6", Place{4, 5}, u"2·x=6"},
    {HalfLastCharacter, u"regel-10b",
     u"Kvart halvbrimt, altså kvar side av likskapsteiknet (=), skal slutte med eit tal, x "
     u"eller ein endingsparentes ). Sluttar sida med ei gjerning (rekneoperasjon) som + eller "
     u"·, manglar det som skulle kome etter.",
     u"x=5+", Place{3, 4}, u"x=5"},
    {OneSignBetweenOpeningParentheses, u"regel-11",
     u"Mellom to byrjingsparentesar (( kan det stå berre eitt ejom, altså eitt forteikn + "
     u"eller -. To forteikn på rad gjer brimtet (likninga) vanskeleg å lese. Slå dei saman "
     u"til eitt: + og - blir -, medan - og - blir +.",
     u"x=(+-(1+2)·3)", Place{3, 5}, u"x=(-(1+2)·3)"},
    {OneSignBeforeFirstTerm, u"regel-12",
     u"Eit kest er eit ledd, og eit lag er det som står inne i eitt par parentesar. Framfor "
     u"det fyrste leddet på ei side eller i eit lag kan det stå berre eitt ejom (forteikn). "
     u"To forteikn på rad er "
     u"vanskelege å lese: skriv -4 i staden for +-4, og 4 i staden for --4.",
     u"x+1=+-4", Place{4, 6}, u"x+1=-4"},
    {OpeningBeforeClosing, u"regel-13",
     u"På kvar side av likskapsteiknet (i kvart halvbrimt) skal den fyrste parentesen vere "
     u"ein byrjingsparentes (. Ein endingsparentes ) lukkar noko som er opna før, så han kan "
     u"ikkje kome fyrst. Sjå etter om du har bytt om ( og ).",
     u"2·)x+1(·3=6", Place{2, 3}, u"2·(x+1)·3=6"},
    {OpeningLeftOfNumber, u"regel-14a",
     u"Står ein parentes rett til venstre for eit tal eller x, må det vere ein "
     u"byrjingsparentes (. Mellom ein endingsparentes ) og eit tal manglar det ei gjerning "
     u"(ein rekneoperasjon). Skriv (x+1)·3, ikkje (x+1)3.",
     u"(x+1)3=8", Place{4, 6}, u"(x+1)·3=8"},
    {ClosingRightOfNumber, u"regel-14b",
     u"Står ein parentes rett til høgre for eit tal eller x, må det vere ein "
     u"endingsparentes ). Mellom eit tal og ein byrjingsparentes ( manglar det ei gjerning "
     u"(ein rekneoperasjon). Skriv 2·(x+1), ikkje 2(x+1).",
     u"x=3(2+1)", Place{2, 4}, u"x=3·(2+1)"},
    {ClosingLeftOfOperation, u"regel-14c",
     u"Står ein parentes rett til venstre for ei gjerning (ein rekneoperasjon) som · : / eller "
     u"\\, må det vere ein endingsparentes ). Rett etter ein byrjingsparentes ( kan det stå "
     u"eit forteikn, men ikkje ei slik gjerning, for då manglar talet framfor henne.",
     u"2·(·x+1)=8", Place{2, 4}, u"2·(x+1)=8"},
    {OpeningRightOfOperation, u"regel-14d",
     u"Står ein parentes rett til høgre for ei gjerning (ein rekneoperasjon) som · : / eller "
     u"\\, må det vere ein byrjingsparentes (. Står gjerninga rett før ein endingsparentes ), "
     u"manglar talet ho skulle rekne med.",
     u"2·(x·)=10", Place{4, 6}, u"2·(x·5)=10"},
    {OpeningLeftOfOpening, u"regel-14e",
     u"Står ein parentes rett til venstre for ein byrjingsparentes (, må det òg vere ein (. "
     u"Mellom to parentesar )( manglar det ei gjerning (ein rekneoperasjon). Skriv "
     u"(x+1)·(2+3), ikkje (x+1)(2+3).",
     u"(x+1)(2+3)=10", Place{4, 6}, u"(x+1)·(2+3)=10"},
    {OpeningRightOfOpening, u"regel-14f",
     u"Står ein parentes rett til høgre for ein byrjingsparentes (, må det òg vere ein (. "
     u"Eit tomt par parentesar () har ingenting inni og seier ingenting. Ta det bort, eller "
     u"skriv det som skal stå inni.",
     u"x=()+3", Place{2, 4}, u"x=3"},
    {ClosingLeftOfClosing, u"regel-14g",
     u"Står ein parentes rett til venstre for ein endingsparentes ), må det òg vere ein ). "
     u"Eit tomt par parentesar () har ingenting inni og seier ingenting. Ta det bort, eller "
     u"skriv det som skal stå inni.",
     u"()+x=5", Place{0, 2}, u"x=5"},
    {ClosingRightOfClosing, u"regel-14h",
     u"Står ein parentes rett til høgre for ein endingsparentes ), må det òg vere ein ). "
     u"Denne meldinga får du aldri: to parentesar )( bryt alltid ein regel som blir prøvd "
     u"før denne. Difor er det ikkje noko døme her.",
     u"", kNoPlace, u""},
    {ParenthesesAroundNumber, u"regel-15a",
     u"Eit tal eller x åleine skal ikkje stå i parentes, som (5). Ein parentes samlar fleire "
     u"ledd, så kring eitt tal gjer han ingenting. Skriv talet utan parentes.",
     u"x+(3)=7", Place{2, 5}, u"x+3=7"},
    {XInsideNumber, u"regel-15b",
     u"Virkarar er ukjende som x. Ein ukjend kan ikkje vere ein del av eit tal, som i 2x eller "
     u"3.x. Skriv gonginga (multiplikasjonen) med teiknet ·: 2·x. Då ser lesaren at x er "
     u"eit eige ledd.",
     u"6=2x", Place{2, 4}, u"6=2·x"},
    {ParenthesesAroundOneTermHalf, u"regel-15c",
     u"Eit halvbrimt er den eine sida av likskapsteiknet (=), og eit kest er eit ledd. Når "
     u"ei side berre har eitt ledd, skal ho ikkje stå i parentes. Ein parentes samlar fleire ledd, "
     u"så kring "
     u"eitt ledd seier han ingenting. Skriv x=-3, ikkje x=(-3).",
     u"x=(-3)", Place{2, 6}, u"x=-3"},
    {DoubleParentheses, u"regel-16",
     u"Tvifalde parentesar er doble parentesar: to par rett rundt det same, som ((x+1)). Det "
     u"indre paret gjer alt arbeidet, og det ytre seier ingenting nytt. Ta bort det eine "
     u"paret.",
     u"2·((x+1))=8", Place{2, 9}, u"2·(x+1)=8"},
    {AdditionMixed, u"regel-18a",
     u"Tilleggjing og fråtrekkjing (addisjon og subtraksjon, + og -) kan stå saman i same "
     u"laget, men ikkje saman med andre gjerningar (rekneoperasjonar). Eit lag er det som står "
     u"inne i eitt par parentesar, eller utanfor alle parentesar på ei side. Set parentes "
     u"kring det som skal reknast fyrst: (2·x)+1, ikkje 2·x+1.",
     u"2·x+1=7", Place{0, 5}, u"(2·x)+1=7"},
    {MultiplicationMixed, u"regel-18b",
     u"Gonging (multiplikasjon, ·) kan berre stå saman med anna gonging i same laget, altså "
     u"inne i same par parentesar eller utanfor alle parentesar på same side. Står ho saman "
     u"med ei anna gjerning (rekneoperasjon), set du parentes kring det som skal reknast "
     u"fyrst: (x:2)·3, ikkje x:2·3.",
     u"x:2·3=6", Place{0, 5}, u"(x:2)·3=6"},
    {DivisionMixed, u"regel-18c",
     u"Deling (divisjon, :) kan ikkje stå saman med nokon annan gjerning (rekneoperasjon) i "
     u"same laget, altså inne i same par parentesar eller utanfor alle parentesar på same "
     u"side. Set parentes kring det som skal reknast fyrst: (x/2):4, ikkje x/2:4.",
     u"x/2:4=1", Place{0, 5}, u"(x/2):4=1"},
    {RaisingMixed, u"regel-18d",
     u"Opphøgjing er å rekne ut ein potens, og her skriv du det med /. Ho kan ikkje stå "
     u"saman med nokon annan gjerning (rekneoperasjon) i same laget, altså inne i same par "
     u"parentesar eller utanfor alle parentesar på same side. Set parentes kring det som skal "
     u"reknast fyrst: (x/2)\\2, ikkje x/2\\2.",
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

const Explanation& ExplanationOf(Notice notice) {
  const auto index = static_cast<std::size_t>(notice);
  if (index >= kExplanations.size()) {
    throw std::invalid_argument("no explanation for a notice that breaks no rule");
  }
  return kExplanations[index];
}

}  // namespace brimt
