// Output lines of the batch checker that several tests expect.
#pragma once

#include <string>

namespace brimt::cli::fakes {

inline const std::string kRett = "Brimtet er rett.\n";
inline const std::string kStage1 = "Brimtet skal ha eitt likheitsteikn.\n";
inline const std::string kStage2 = "Brimtet skal ha éi nufe som x.\n";
inline const std::string kStage4 = "Bruk kun teikna; x0123456789.+-·:/\\=().\n";
inline const std::string kInvalid = "Feil: teksten er ikkje gyldig UTF-8.\n";

// --tsv over "x=3", "", "xx=3", "x=y", "x=3\t", "x=(3", "(x=)3": stages 0 to 6.
inline const std::string kTsvStagesOneToSix =
    "0\tBrimtet er rett.\n"
    "1\tBrimtet skal ha eitt likheitsteikn.\n"
    "2\tBrimtet skal ha éi nufe som x.\n"
    "3\tBrimtet skal minst ha eitt innfallig kest.\n"
    "4\tBruk kun teikna; x0123456789.+-·:/\\=().\n"
    "5\tDet skal vere like mange `(` som `)` i brimtet.\n"
    "6\tDet skal vere like mange `(` som `)` i kvart halvbrimt.\n";

}  // namespace brimt::cli::fakes
