// Fuzz target of a mark as a user types it (NoteDepuisTexte): the input as
// UTF-8 text. Checks: the text is either refused with the conversion error
// (EConvertError, nothing else) or read as a mark whose own text (a special
// mark's label, the empty text of the empty mark, else the number written
// with the user's decimal separator) reads back, without error, to the same
// mark (the same word for a special mark, the same value for a number).
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/requetes/RequetesVisuCours.h"
#include "model/valeurs/ValeursNote.h"

namespace {

// The text a mark is shown with.
QString TexteDeNoteFuzzVisu(uint16_t ANote) {
  using V = ks::TRequetesVisuCPCalculMoyenne;
  switch (ANote) {
    case 65534: return QString();
    case 65533: return V::LibelleAbsent();
    case 65532: return V::LibelleDispense();
    case 65531: return V::LibelleNonNote();
    case 65530: return V::LibelleInapte();
    case 65529: return V::LibelleNonRendu();
    default: return ks::FloatToStr(ks::ValeurNoteEnReel(int16_t(ANote)), ks::FormatSettingsUtilisateur());
  }
}

}  // namespace

KS_FUZZ(RequetesVisuCours) {
  using namespace ks;
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  uint16_t note = 0;
  try {
    note = TRequetesVisuCPCalculMoyenne::NoteDepuisTexte(texte);
  } catch (const EConvertError&) {
    return;
  }
  const uint16_t relue = TRequetesVisuCPCalculMoyenne::NoteDepuisTexte(TexteDeNoteFuzzVisu(note));
  if (note >= 65529)
    KS_FUZZ_VERIFIER(relue == note);
  else
    KS_FUZZ_VERIFIER(relue < 65529 && ValeurNoteEnReel(int16_t(relue)) == ValeurNoteEnReel(int16_t(note)));
}

KS_FUZZ_GRAINES(RequetesVisuCours) {
  for (const char* graine : {"", "abs", "Abs*", "N.Rdu*", "disp", "12,5", "-2,75", "127,99", "0,29", " 7 ", "1E1"})
    Graines.append(QByteArray(graine));
}
