#include "notices.h"

namespace brimt {

namespace {
// One entry per Notice, in the enum's order. The grave accents belong to the texts.
constexpr std::array<TextView, kNoticeCount> kTexts = {
    u"Brimtet skal ha eitt likheitsteikn.",
    u"Brimtet skal ha éi nufe som x.",
    u"Brimtet skal minst ha eitt innfallig kest.",
    u"Bruk kun teikna; x0123456789.+-·:/\\=().",
    u"Det skal vere like mange `(` som `)` i brimtet.",
    u"Det skal vere like mange `(` som `)` i kvart halvbrimt.",
    u"Kvar gjerning skal stå for seg sjølv, men kan ha eit ejomteikn på høgresida.",
    u"Stikket skal ikkje stå fyrst i tal.",
    u"Stikket skal ikkje stå sist i tal.",
    u"Det skal kun vere eitt stikk i tal.",
    u"Ejom, tal eller byrjingsparentes skal stå fyrst i halvbrimt.",
    u"Tal eller endingsparentes skal stå sist i halvbrimt.",
    u"Kun eitt ejom mellom byrjingsparentesar.",
    u"Kun eitt ejom framfor fyrste kest i lag.",
    u"Alltid skal `(` stå før `)` i halvbrimt.",
    u"Alltid `(` dersom parentes står til venstre for tal.",
    u"Alltid `)` dersom parentes står til høgre for tal.",
    u"Alltid `)` dersom parentes står til venstre for gjerning.",
    u"Alltid `(` dersom parentes står til høgre for gjerning.",
    u"Alltid `(` dersom parentes står til venstre for `(`.",
    u"Alltid `(` dersom parentes står til høgre for `(`.",
    u"Alltid `)` dersom parentes står til venstre for `)`.",
    u"Alltid `)` dersom parentes står til høgre for `)`.",
    u"Det skal ikkje vere parentes kring tal.",
    u"Virkarar kan ikkje brukast som enkelttal i tal.",
    u"Det skal ikkje vere parentes kring halvbrimt med kun eitt kest.",
    u"Brimtet kan ikkje innehalde tvifalde parentesar.",
    u"Tilleggjing ogell fråtrekkjing kan ikkje stå saman med andre gjerningar enn seg sjølv "
    u"innbyrdes det same laget.",
    u"Gonging kan ikkje stå saman med andre gjerningar enn seg sjølv innbyrdes det same laget.",
    u"Deling kan ikkje stå saman med andre gjerningar innbyrdes det same laget.",
    u"Opphøgjing kan ikkje stå saman med andre gjerningar innbyrdes det same laget.",
    u"Brimtet er rett.",
};
}  // namespace

TextView NoticeText(Notice notice) noexcept { return kTexts[static_cast<std::size_t>(notice)]; }

std::array<Notice, kNoticeCount> AllNotices() noexcept {
  std::array<Notice, kNoticeCount> all{};
  for (std::size_t i = 0; i < kNoticeCount; ++i) all[i] = static_cast<Notice>(i);
  return all;
}

}  // namespace brimt
