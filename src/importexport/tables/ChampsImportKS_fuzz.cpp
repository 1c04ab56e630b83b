// Fuzz target of the designations and weightings an import reads: any text
// (after a byte that chooses the separators) is split as a designation, and
// given to the designation, designation-list and weighting fields with and
// without auto-correction. Only statuses leave a field; with auto-correction
// none is raised; a designation's parts are trimmed as split, and hold the
// limits a correcting read promises; a fraction read has a denominator other than 0
// and the value it gives.
#include <cmath>

#include "core/testing/Fuzz.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace {

using namespace ks;

// Whether the reading raised a status.
bool StatutFuzz(TChampImport& AChamp, const QString& ATexte, const TOptionsFormatImportExport& AOptions,
                bool AAutoCorrection) {
  AChamp.InitialiserValeur();
  try {
    AChamp.SetFrom(ATexte, AOptions, AAutoCorrection);
  } catch (const EExceptionImportStatut&) {
    return true;
  }
  return false;
}

bool PartiesRognees(const TypeDesignationPromotion& A) {
  return A.Groupe == Trim(A.Groupe) && A.Diplome == Trim(A.Diplome) && A.Partition == Trim(A.Partition) &&
         A.Partie == Trim(A.Partie);
}

}  // namespace

KS_FUZZ(ChampsImportKS) {
  using namespace ks;
  if (Taille == 0) return;
  TFormatSettings reglages = essai::ReglagesFrancaisEssai();
  if (Donnees[0] & 1) reglages.DecimalSeparator = u'.';
  const essai::TReglagesChampsEssai reglagesPoses(reglages);
  TOptionsFormatImportExport options;
  options.SetSeparateurListe((Donnees[0] & 2) ? u',' : u';');
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees + 1), qsizetype(Taille - 1));

  TypeDesignationPromotion designation;
  DecomposerDesignationPromotion(texte, designation);
  KS_FUZZ_VERIFIER(PartiesRognees(designation));
  KS_FUZZ_VERIFIER(designation.Partie.size() <= 255);

  TChampImportDiplomeKS diplome(QStringLiteral("DIP"), false, 20);
  StatutFuzz(diplome, texte, options, false);
  KS_FUZZ_VERIFIER(!StatutFuzz(diplome, texte, options, true));
  if (diplome.Val().size() > 20) {
    KS_FUZZ_VERIFIER(diplome.Genre() == TypeGenreRessource::Groupe
                         ? diplome.Groupe().size() <= cLgMaxPromotionDesignation
                         : diplome.Diplome().size() <= cLgMaxPromotionDesignation);
    KS_FUZZ_VERIFIER(diplome.Partie().size() <= cLgMaxPartieDesignation);
  }
  KS_FUZZ_VERIFIER(diplome.Partition().size() <= cLgMaxPartitionDesignation);

  TChampImportPromotionsKS promotions(QStringLiteral("DIPS"), 10, false);
  StatutFuzz(promotions, texte, options, false);
  KS_FUZZ_VERIFIER(!StatutFuzz(promotions, texte, options, true));
  for (int32_t i = 0; i < promotions.NbValeurs(); ++i) {
    promotions.PreparerValeurs(i);
    KS_FUZZ_VERIFIER(promotions.Partition().size() <= cLgMaxPartitionDesignation);
    promotions.PreparerValeurCode(i, TypeGenreRessource::TD);
  }

  TChampImportPonderationKS ponderation(QStringLiteral("PONDT"), false, 10.0);
  if (!StatutFuzz(ponderation, texte, options, false) && ponderation.EstUneFraction()) {
    KS_FUZZ_VERIFIER(ponderation.Denominateur() != 0);
    KS_FUZZ_VERIFIER(ponderation.Val() >= 0 && ponderation.Val() <= 10.0);
    KS_FUZZ_VERIFIER(ponderation.Val() == double(ponderation.Numerateur()) / double(ponderation.Denominateur()));
  }
  KS_FUZZ_VERIFIER(!StatutFuzz(ponderation, texte, options, true));
}

KS_FUZZ_GRAINES(ChampsImportKS) {
  const char* textes[] = {"[ Groupe A ]", "<P1>Opt", "<P1><G1>TD1", "<P1>", "Terminale S", "<P1><G1>",
                          "<PromotionTresLongue><PartitionTresTresLongueDeTrenteEtPlus>TD", "[A];<B>C,<D><E>F",
                          "3/4", "6/8", "10/0", "30/2", "-3/4", "0,75", "0.75", "a/b", ""};
  for (uint8_t choix : {uint8_t(0), uint8_t(3)}) {
    for (const char* texte : textes) {
      QByteArray graine(1, char(choix));
      graine.append(texte);
      Graines.append(graine);
    }
  }
}
