// Fuzz target of the texts the export to the school-records product reads
// from a base: the first hour label, read as the minute the grid starts at,
// and the places and durations it turns into minutes. A label that does not
// read gives 0, any other a minute of the day; a place outside the week is
// the unplaced value, one inside falls within its day.
#include "core/testing/Fuzz.h"
#include "importexport/velmara/ExportVelmara.h"

KS_FUZZ(ExportVelmara) {
  using namespace ks;
  if (Taille < 3) return;
  const QString libelle = QString::fromUtf8(reinterpret_cast<const char*>(Donnees + 3), qsizetype(Taille - 3));
  const int32_t debut = CalculerDebutGrille(libelle);
  KS_FUZZ_VERIFIER(debut >= 0 && debut < 1440);
  // A grid of 1 to 12 places an hour, 1 to 12 hours, 1 to 7 days.
  const int32_t parHeure = 1 + Donnees[0] % 12, parJour = parHeure * (1 + Donnees[1] % 12);
  const TGrilleVelmara grille{parJour, parHeure, parJour * (1 + Donnees[2] % 7), debut};
  for (const int32_t place : {-1, 0, parJour - 1, parJour, grille.PlacesSemaine - 1, grille.PlacesSemaine}) {
    const int64_t minutes = MinutesDePlace(grille, place);
    if (place < 0 || place >= grille.PlacesSemaine) {
      KS_FUZZ_VERIFIER(minutes == 4294967295LL);
    } else {
      KS_FUZZ_VERIFIER(minutes - int64_t(place / parJour) * 1440 - debut == int64_t(place % parJour) * (60 / parHeure));
    }
  }
  KS_FUZZ_VERIFIER(MinutesDeDuree(grille, int32_t(Donnees[0]) - 128) >= 0);
}

KS_FUZZ_GRAINES(ExportVelmara) {
  for (const char* libelle : {"08:00", "8h00", "08h30", "8h", "7:45", "", "h30", "99:99", "-1:-5", "2147483647:59"}) {
    QByteArray graine("\x03\x09\x04", 3);
    graine.append(libelle);
    Graines.append(graine);
  }
}
