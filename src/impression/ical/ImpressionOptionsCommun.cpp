/*
 * Holds the default values and the property-tree round trip of the shared print options.
 * Construction asks a special-folder resolver for two sub-folders; reading replaces the members
 * whose key the tree holds, so defaults or earlier values survive a partial tree; writing puts
 * down the members and then the mail options as a sub-tree. The key texts stand once in
 * LireOptions and once in EcrireOptions and must stay equal, or a written value would not be read
 * back.
 */
#include "impression/ical/ImpressionOptionsCommun.h"

#include <memory>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/options/Proprietes.h"

namespace ks {

KS_CLASSE_DEFINIE(TOptionsImpressionCommun)

namespace {

template <class T>
void LireCleCommun(const TProprietes& AProps, const QString& ACle, T& AValeur) {
  // The conversion to T runs before the assignment, so a stored value of another kind that makes
  // it throw leaves AValeur as it was.
  if (AProps.ProprieteExiste(ACle)) AValeur = T(AProps.GetAvecException(ACle));
}

QString DossierImpressionCommun(IDossierSpecial& ADossiers, const QString& ASousDossier) {
  return ADossiers.Dossier(cRacineDonneesUtilisateur, TypeNiveauDossierSpecial::NDS_Application, 0, ASousDossier);
}

}  // namespace

TOptionsImpressionCommun::TOptionsImpressionCommun(IDossierSpecial* ADossiers) {
  Ptr<IDossierSpecial> dossiers(ADossiers);
  if (!dossiers) dossiers = TSingletonDictionnaireExtensions::GetParTypeInfo<IDossierSpecial>();
  FRepertoirePDF = DossierImpressionCommun(*dossiers, QStringLiteral("pdf"));
  FRepertoireICAL = DossierImpressionCommun(*dossiers, QStringLiteral("ical"));
}

void TOptionsImpressionCommun::LireOptions(const TProprietes& AProps) {
  LireCleCommun(AProps, QStringLiteral("RepertoirePDF"), FRepertoirePDF);
  LireCleCommun(AProps, QStringLiteral("RepertoireICAL"), FRepertoireICAL);
  LireCleCommun(AProps, QStringLiteral("PublipostageAvecEtiquettes"), FPublipostageAvecEtiquettes);
  LireCleCommun(AProps, QStringLiteral("NumeroEnteteRemplace"), FNumeroEnteteRemplace);
  LireCleCommun(AProps, QStringLiteral("ObjetMailPublipostage"), FObjetMailPublipostage);
  const QString email = QStringLiteral("OptionsEmail");
  // Read last: a node that holds no tree throws here, after the five keys above have been taken.
  if (AProps.ProprieteExiste(email))
    FOptionsEmailCommun.LireOptions(*static_cast<TProprietes*>(AProps.GetAvecException(email)));
}

void TOptionsImpressionCommun::EcrireOptions(TProprietes& AProps) const {
  AProps.Ajouter(QStringLiteral("RepertoirePDF"), FRepertoirePDF);
  AProps.Ajouter(QStringLiteral("RepertoireICAL"), FRepertoireICAL);
  AProps.Ajouter(QStringLiteral("PublipostageAvecEtiquettes"), FPublipostageAvecEtiquettes);
  AProps.Ajouter(QStringLiteral("NumeroEnteteRemplace"), FNumeroEnteteRemplace);
  AProps.Ajouter(QStringLiteral("ObjetMailPublipostage"), FObjetMailPublipostage);
  std::unique_ptr<TProprietes> email = std::make_unique<TProprietes>();
  FOptionsEmailCommun.EcrireOptions(*email);
  // The sub-tree is filled first and then handed over; email owns nothing after the move.
  AProps.Ajouter(QStringLiteral("OptionsEmail"), std::move(email));
}

}  // namespace ks
