// Fuzz target of the typed import fields and of the readings of durations,
// dates and lists they use: any text (after a byte that chooses the
// settings) is given to every field, with and without auto-correction.
// Only statuses leave a field; with auto-correction an optional field raises
// none; a value accepted as it stands is the value a correcting read gives.
// A duration (of at most 2147483647 hours) or a date read writes back to a
// text that reads the same, and a list's items written as delimited text
// read back the same.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/testing/Fuzz.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/FormateursDuree.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace {

using namespace ks;

class TChampImportFamilleFuzz : public TChampImportFamille {
  KS_CLASSE(TChampImportFamilleFuzz, TChampImportFamille)
 public:
  using TChampImportFamille::TChampImportFamille;
  void AssocierValeurFamille(const QString&, uint32_t) override {}
};

std::vector<std::function<std::unique_ptr<TChampImport>()>> ChampsFuzz() {
  return {
      [] { return std::make_unique<TChampImportInteger>("N", false, -5, 1000); },
      [] { return std::make_unique<TChampImportString>("S", false, 8, 2); },
      [] {
        auto champ = std::make_unique<TChampImportEnumere>("E", false);
        champ->SetListeValeurs({"Obligatoire", "Au choix"});
        return champ;
      },
      [] { return std::make_unique<TChampImportTelephone>("T", false, 10); },
      [] { return std::make_unique<TChampImportSalle>("R", false, 20); },
      [] { return std::make_unique<TChampImportDouble>("D", false, 100.0, 1.0); },
      [] {
        auto champ = std::make_unique<TChampImportDate>("J", false);
        champ->SetValMin(EncodeDate(2000, 1, 1));
        champ->SetValMax(EncodeDate(2030, 12, 31));
        return champ;
      },
      [] {
        auto champ = std::make_unique<TChampImportDuree>("H", false);
        champ->SetValMax(DureeEnMinutes(6000));
        champ->SetDureePasHoraire(DureeEnMinutes(15));
        return champ;
      },
      [] { return std::make_unique<TChampImportBoolean>("B", false); },
      [] { return std::make_unique<TChampImportSexe>("X", false); },
      [] { return std::make_unique<TChampImportCouleur>("C", false); },
      [] { return std::make_unique<TChampImportListe>("L", false, 4); },
      [] {
        auto champ = std::make_unique<TChampImportListeDate>("LD", false);
        champ->SetValMin(EncodeDate(2000, 1, 1));
        return champ;
      },
      [] { return std::make_unique<TChampImportSalles>("LS", false, 12); },
      [] { return std::make_unique<TChampImportCouleurs>("LC", false, 255); },
      [] { return std::make_unique<TChampImportFamilleFuzz>("F", false, 4, 6); },
  };
}

// The field's reading of ATexte: whether a status was raised, and the value
// as text otherwise.
bool LireFuzz(TChampImport& AChamp, const QString& ATexte, const TOptionsFormatImportExport& AOptions,
              bool AAutoCorrection, QString& AValeur) {
  AChamp.InitialiserValeur();
  try {
    AChamp.SetFrom(ATexte, AOptions, AAutoCorrection);
  } catch (const EExceptionImportStatut&) {
    return false;
  }
  AValeur = AChamp.StrValeur();
  return true;
}

void VerifierFormateurFuzz(const TFormateurDureeEnHeuresEtMinutes& AFormateur, const QString& ATexte) {
  TypeDuree duree;
  const Ptr<TErreurChaineEnDuree> erreur = AFormateur.TryChaineEnDuree(ATexte, duree);
  if (erreur) {
    KS_FUZZ_VERIFIER(duree.EstNAN());
    KS_FUZZ_VERIFIER(erreur->GetMessage().startsWith(
        Format(QStringLiteral("Impossible de convertir en durée la chaîne \"%s\"."), ATexte)));
    return;
  }
  // Whole minutes (to the rounding of days in a double).
  const double minutes = DureeEnUnitesReel(duree, 1440);
  KS_FUZZ_VERIFIER(std::isfinite(minutes) && std::fabs(minutes - std::round(minutes)) < 1e-6);
  TypeDuree relue;
  KS_FUZZ_VERIFIER(!AFormateur.TryChaineEnDuree(AFormateur.DureeEnChaine(duree), relue));
  KS_FUZZ_VERIFIER(DureeEnUnitesReel(relue, 1440) == minutes);
}

}  // namespace

KS_FUZZ(ChampsImport) {
  using namespace ks;
  if (Taille == 0) return;
  TFormatSettings reglages = essai::ReglagesFrancaisEssai();
  if (Donnees[0] & 1) reglages.DecimalSeparator = u'.';
  // Year first, on four digits (two would not write every year back).
  if (Donnees[0] & 2) reglages.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  const essai::TReglagesChampsEssai reglagesPoses(reglages);
  TOptionsFormatImportExport options;
  options.SetSeparateurListe((Donnees[0] & 4) ? u',' : u';');
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees + 1), qsizetype(Taille - 1));

  VerifierFormateurFuzz(TFormateurDureeEnHeuresEtMinutes(QStringLiteral("h"), QString(), QStringLiteral(" ")), texte);
  VerifierFormateurFuzz(TFormateurDureeEnHeuresEtMinutes(QStringLiteral("h"), QStringLiteral("mn"), QStringLiteral(".")),
                        texte);
  TypeDuree decimale;
  TFormateurDureeEnNombreDecimalDHeures().TryChaineEnDuree(texte, decimale);

  // The field readings: a duration writes back to one that reads the same
  // to the minute, a date to the same date.
  TypeDuree duree;
  QString lu;
  if (LireDuree(texte, reglages, duree, lu)) {
    KS_FUZZ_VERIFIER(!duree.EstNAN());
    const double minutes = DureeEnUnitesReel(duree, 1440);
    // Written hours read back as a 32-bit integer (decimal hours go further).
    if (std::fabs(minutes) < 2147483647.0 * 60) {
      TypeDuree relue;
      KS_FUZZ_VERIFIER(LireDuree(DureeEnHeuresMinutesChamps(duree), reglages, relue, lu));
      KS_FUZZ_VERIFIER(ArrondirAuPlusProche(DureeEnUnitesReel(relue, 1440)) == ArrondirAuPlusProche(minutes));
    }
  }
  TDateTime date;
  if (LireDate(Trim(texte), reglages, date)) {
    TDateTime relue;
    KS_FUZZ_VERIFIER(LireDate(DateToStr(date, reglages), reglages, relue));
    KS_FUZZ_VERIFIER(relue == date);
  }

  for (const auto& fabrique : ChampsFuzz()) {
    const std::unique_ptr<TChampImport> champ = fabrique();
    QString corrigee;
    KS_FUZZ_VERIFIER(LireFuzz(*champ, texte, options, true, corrigee));
    QString telle;
    if (LireFuzz(*champ, texte, options, false, telle)) KS_FUZZ_VERIFIER(telle == corrigee);
  }

  // A list's items, written as delimited text with its separator, read back
  // the same.
  TChampImportListe liste("L", false);
  QString ignoree;
  KS_FUZZ_VERIFIER(LireFuzz(liste, texte, options, false, ignoree));
  const QStringList items = liste.Val();
  KS_FUZZ_VERIFIER(LireFuzz(liste, TexteDelimite(items, {options.SeparateurListe(), u'"', true}), options, false,
                            ignoree));
  KS_FUZZ_VERIFIER(liste.Val() == items);
}

KS_FUZZ_GRAINES(ChampsImport) {
  using namespace ks;
  const char* textes[] = {"1h15", " (1h15) ", "-2h", "1 234h", "1,5", "0h50", "010915", "150901", "01/09/2015",
                          "3,5", "3.5", "-1", "$FF0000", "vrai", "Garçon", "+33 1 23", "<Bât A> 101",
                          "a;;b", "abcd;ef", "01/02/2015;x", "<Sports>Tennis;Tennis", "\"x;y\";z", "1x15",
                          "1h) 2", "15 1h", "h15", ""};
  for (uint8_t choix : {uint8_t(0), uint8_t(3), uint8_t(4)}) {
    for (const char* texte : textes) {
      QByteArray graine(1, char(choix));
      graine.append(texte);
      Graines.append(graine);
    }
  }
}
