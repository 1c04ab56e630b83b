#include "services/grading/ServiceMaquette.h"

#include <QString>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceMaquette, AffectationMaquetteParDefaut,
                    "Pour modifier la maquette par défaut, vous devez désigner la nouvelle.")
KS_CHAINE_RESSOURCE(ServiceMaquetteBulletin, LiaisonSansParametre,
                    "Liaison du service des maquettes de bulletin sans paramètre : %s")
KS_CHAINE_RESSOURCE(ServiceMaquetteReleve, LiaisonSansParametre,
                    "Liaison du service des maquettes de relevé sans paramètre : %s")

QString TResultatBaseAffectationMaquetteParDefaut::GetMessage() {
  return ServiceMaquette_RS_AffectationMaquetteParDefaut();
}

namespace {

void FabriquerServiceMaquetteBulletin(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceMaquetteBulletin>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceMaquetteReleve(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceMaquetteReleve>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

template <class R>
[[noreturn]] void LeverRefusMaquette() {
  Nouveau<R>()->CreerException()->Declencher();
}

constexpr qsizetype cLongueurLibelleMaquette = 50;

// The field gets the first ALongueur characters of the text, as they are.
void Couper(QString& AChamp, const QString& ATexte, qsizetype ALongueur) { AChamp = ATexte.left(ALongueur); }
// The same, the field kept when the cut text is blank.
void CouperSiNonBlanc(QString& AChamp, const QString& ATexte, qsizetype ALongueur) {
  const QString texte = ATexte.left(ALongueur);
  if (!texte.trimmed().isEmpty()) AChamp = texte;
}
template <class S>
void Unir(S& AEnsemble, const S& AOptions) {
  for (int i = 0; i < S::NombreOctets; ++i) AEnsemble.Octets()[i] = uint8_t(AEnsemble.Octets()[i] | AOptions.Octets()[i]);
}
template <class S>
void Retirer(S& AEnsemble, const S& AOptions) {
  for (int i = 0; i < S::NombreOctets; ++i) AEnsemble.Octets()[i] = uint8_t(AEnsemble.Octets()[i] & ~AOptions.Octets()[i]);
}
// The missed compulsory hours are shown only beside one of the absences.
void CorrigerVieScolaire(TypeEnsembleOptionVieScolairePourReleveEtBulletin& AEnsemble) {
  using enum TypeOptionsVieScolairePourReleveEtBulletin;
  if (!AEnsemble.Contient(TOVSRB_AfficherAbsencesJustifiees) && !AEnsemble.Contient(TOVSRB_AfficherAbsencesInjustifiees))
    AEnsemble.Exclure(TOVSRB_AfficherHeuresCoursObligatoireManques);
}

}  // namespace

// The rules both template services apply to their table.
template <class TTable, class TRecord>
class TOperationsMaquette {
 public:
  TOperationsMaquette(TServiceKS& AService, TTable& ATable) : FService(AService), FTable(ATable) {}

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
    ANumeroCree = 0;
    FService.Exiger(Droit::CreerMaquette);
    TRecord r;
    FTable.InitialiserNouvelArticle(r);
    r.Libelle = ALibelle.left(cLongueurLibelleMaquette).trimmed();
    if (r.Libelle.isEmpty()) LeverRefusMaquette<TResultatBaseCreationImpossible>();
    // A table without a default gets one.
    r.EstParDefaut = FTable.NumeroMaquetteParDefaut() == 0;
    ANumeroCree = FTable.CreerArticle(r);
  }
  void ModifierLibelle(uint32_t ANumero, const QString& ALibelle) {
    FService.Exiger(Droit::CreerMaquette);
    FService.VerifierArticleModifiable(&FTable, ANumero);
    TRecord r = FTable.Lire(ANumero);
    r.Libelle = ALibelle.left(cLongueurLibelleMaquette).trimmed();
    if (r.Libelle.isEmpty()) LeverRefusMaquette<TResultatBaseModificationImpossible>();
    FTable.ModifierArticle(ANumero, r);
  }
  void ModifierEstParDefaut(uint32_t ANumero) {
    FService.Exiger(Droit::CreerMaquette);
    FService.VerifierArticleModifiable(&FTable, ANumero);
    const uint32_t ancien = FTable.NumeroMaquetteParDefaut();
    if (ancien == ANumero) LeverRefusMaquette<TResultatBaseAffectationMaquetteParDefaut>();
    // Every other flag cleared, so that one default is left even in a table that held several.
    for (uint32_t d = ancien; d != 0; d = FTable.NumeroMaquetteParDefaut()) {
      TRecord a = FTable.Lire(d);
      a.EstParDefaut = false;
      FTable.ModifierArticle(d, a);
    }
    TRecord r = FTable.Lire(ANumero);
    r.EstParDefaut = true;
    FTable.ModifierArticle(ANumero, r);
  }
  template <class F>
  Ptr<IResultat> Modifier(std::span<const uint32_t> AMaquettes, TypeOptionOperationTableau AOption, F&& AChangement) {
    return ExecuterOperationTableau(FService, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                    &FTable, AMaquettes, AOption, [&](uint32_t ANumero) -> Ptr<IResultat> {
                                      FService.Exiger(Droit::CreerMaquette);
                                      FService.VerifierArticleModifiable(&FTable, ANumero);
                                      TRecord r = FTable.Lire(ANumero);
                                      AChangement(r);
                                      FTable.ModifierArticle(ANumero, r);
                                      return {};
                                    });
  }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> AMaquettes, TypeOptionOperationTableau AOption) {
    return ExecuterOperationTableau(FService, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                    &FTable, AMaquettes, AOption, [&](uint32_t ANumero) -> Ptr<IResultat> {
                                      FService.Exiger(Droit::CreerMaquette);
                                      FService.VerifierArticleSupprimable(&FTable, ANumero);
                                      TTransactionService transaction(FService);
                                      FTable.SupprimerArticle(ANumero);
                                      transaction.Terminer(nullptr);
                                      return {};
                                    });
  }

 private:
  TServiceKS& FService;
  TTable& FTable;
};

uint32_t TServiceMaquetteKS::EnteteExistante(uint32_t ANumero) {
  if (ANumero == 0 || !BaseXiKS()->XiEntete()->ArticleExiste(ANumero))
    LeverRefusMaquette<TResultatBaseModificationElementImpossible>();
  return ANumero;
}

uint32_t TServiceMaquetteKS::SignatureExistante(uint32_t ANumero) {
  if (ANumero != 0 && !BaseXiKS()->XiSignature()->ArticleExiste(ANumero))
    LeverRefusMaquette<TResultatBaseModificationElementImpossible>();
  return ANumero;
}

// --- report-card templates --------------------------------------------------------------------

TOperationsMaquette<TXiMaquetteBulletin, TypeMaquetteBulletin> TServiceMaquetteBulletin::FOps() {
  return {*this, *BaseXiKS()->XiMaquetteBulletin()};
}

void TServiceMaquetteBulletin::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceMaquetteBulletin::IID, ServiceMaquetteBulletin_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroCree", b.XiMaquetteBulletin()},
                          {"ATableauMaquettes.Elements", b.XiMaquetteBulletin()},
                          {"ANumeroMaquetteBulletin", b.XiMaquetteBulletin()},
                          {"ANumeroEntete", b.XiEntete()},
                          {"ANumeroSignature", b.XiSignature()},
                      });
  RecenserProxyPlanning(*this, description);
}

void TServiceMaquetteBulletin::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  FOps().Creer(ALibelle, ANumeroCree);
}

Ptr<IResultat> TServiceMaquetteBulletin::SupprimerTableau(std::span<const uint32_t> ATableauMaquettes, TypeOptionOperationTableau AOption) {
  return FOps().SupprimerTableau(ATableauMaquettes, AOption);
}

void TServiceMaquetteBulletin::ModifierLibelle(uint32_t ANumeroMaquetteBulletin, const QString& ALibelle) {
  FOps().ModifierLibelle(ANumeroMaquetteBulletin, ALibelle);
}

void TServiceMaquetteBulletin::ModifierEstParDefaut(uint32_t ANumeroMaquetteBulletin) {
  FOps().ModifierEstParDefaut(ANumeroMaquetteBulletin);
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierTitreTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ATitre, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.Titre, ATitre, 40); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierOptionEnteteEtablissementTableau(std::span<const uint32_t> ATableauMaquettes, const TypeOptionEnteteEtablissementPourReleveEtBulletin& AOptionEnteteEtablissement, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.OptionEnteteEtablissement = AOptionEnteteEtablissement; });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierNomEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomEntete, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.NomEntete, ANomEntete, 30); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierNumeroEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroEntete, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.NumeroEntete = EnteteExistante(ANumeroEntete); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageEleve, AOptionsAffichageEleve); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageEleve, AOptionsAffichageEleve); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageDestinataire, AOptionsAffichageDestinataire); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageDestinataire, AOptionsAffichageDestinataire); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageMentionParticuliere, AOptionsAffichageMentionParticuliere); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageMentionParticuliere, AOptionsAffichageMentionParticuliere); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierLibelleMentionTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleMention, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.LibelleMention, ALibelleMention, 40); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierLibelleAppreciationTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleAppreciation, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { CouperSiNonBlanc(r.LibelleAppreciation, ALibelleAppreciation, 40); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierLibelleCorrectionTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleCorrection, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { CouperSiNonBlanc(r.LibelleCorrection, ALibelleCorrection, 30); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierLibelleMoyenneCorrigeeTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleMoyenneCorrigee, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { CouperSiNonBlanc(r.LibelleMoyenneCorrigee, ALibelleMoyenneCorrigee, 30); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageServiceEtMoyenneTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionServiceEtMoyennePourBulletin& AOptionsAffichageServiceEtMoyenne, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageServiceEtMoyenne, AOptionsAffichageServiceEtMoyenne); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageServiceEtMoyenneTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionServiceEtMoyennePourBulletin& AOptionsAffichageServiceEtMoyenne, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageServiceEtMoyenne, AOptionsAffichageServiceEtMoyenne); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageQuelsServices, AOptionsAffichageQuelsServices); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageQuelsServices, AOptionsAffichageQuelsServices); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageQuelsSousServices, AOptionsAffichageQuelsSousServices); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageQuelsSousServices, AOptionsAffichageQuelsSousServices); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageVieScolaire, AOptionsAffichageVieScolaire); CorrigerVieScolaire(r.OptionsAffichageVieScolaire); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageVieScolaire, AOptionsAffichageVieScolaire); CorrigerVieScolaire(r.OptionsAffichageVieScolaire); });
}

Ptr<IResultat> TServiceMaquetteBulletin::AjouterOptionsAffichageAppreciationTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAppreciationPourBulletin& AOptionsAffichageAppreciation, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageAppreciation, AOptionsAffichageAppreciation); });
}

Ptr<IResultat> TServiceMaquetteBulletin::EnleverOptionsAffichageAppreciationTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAppreciationPourBulletin& AOptionsAffichageAppreciation, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageAppreciation, AOptionsAffichageAppreciation); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierAvecSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const bool& AAvecSignataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.AvecSignataire = AAvecSignataire; });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierNomSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomSignataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.NomSignataire, ANomSignataire, 40); });
}

Ptr<IResultat> TServiceMaquetteBulletin::ModifierNumeroSignatureTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroSignature, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.NumeroSignature = SignatureExistante(ANumeroSignature); });
}

// --- transcript templates ---------------------------------------------------------------------

TOperationsMaquette<TXiMaquetteReleve, TypeMaquetteReleve> TServiceMaquetteReleve::FOps() {
  return {*this, *BaseXiKS()->XiMaquetteReleve()};
}

void TServiceMaquetteReleve::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceMaquetteReleve::IID, ServiceMaquetteReleve_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroCree", b.XiMaquetteReleve()},
                          {"ATableauMaquettes.Elements", b.XiMaquetteReleve()},
                          {"ANumeroMaquetteReleve", b.XiMaquetteReleve()},
                          {"ANumeroEntete", b.XiEntete()},
                          {"ANumeroSignature", b.XiSignature()},
                      });
  RecenserProxyPlanning(*this, description);
}

void TServiceMaquetteReleve::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  FOps().Creer(ALibelle, ANumeroCree);
}

Ptr<IResultat> TServiceMaquetteReleve::SupprimerTableau(std::span<const uint32_t> ATableauMaquettes, TypeOptionOperationTableau AOption) {
  return FOps().SupprimerTableau(ATableauMaquettes, AOption);
}

void TServiceMaquetteReleve::ModifierLibelle(uint32_t ANumeroMaquetteReleve, const QString& ALibelle) {
  FOps().ModifierLibelle(ANumeroMaquetteReleve, ALibelle);
}

void TServiceMaquetteReleve::ModifierEstParDefaut(uint32_t ANumeroMaquetteReleve) {
  FOps().ModifierEstParDefaut(ANumeroMaquetteReleve);
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierTitreTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ATitre, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.Titre, ATitre, 40); });
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierOptionEnteteEtablissementTableau(std::span<const uint32_t> ATableauMaquettes, const TypeOptionEnteteEtablissementPourReleveEtBulletin& AOptionEnteteEtablissement, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.OptionEnteteEtablissement = AOptionEnteteEtablissement; });
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierNomEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomEntete, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.NomEntete, ANomEntete, 30); });
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierNumeroEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroEntete, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.NumeroEntete = EnteteExistante(ANumeroEntete); });
}

Ptr<IResultat> TServiceMaquetteReleve::AjouterOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageEleve, AOptionsAffichageEleve); });
}

Ptr<IResultat> TServiceMaquetteReleve::EnleverOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageEleve, AOptionsAffichageEleve); });
}

Ptr<IResultat> TServiceMaquetteReleve::AjouterOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageDestinataire, AOptionsAffichageDestinataire); });
}

Ptr<IResultat> TServiceMaquetteReleve::EnleverOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageDestinataire, AOptionsAffichageDestinataire); });
}

Ptr<IResultat> TServiceMaquetteReleve::AjouterOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageMentionParticuliere, AOptionsAffichageMentionParticuliere); });
}

Ptr<IResultat> TServiceMaquetteReleve::EnleverOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageMentionParticuliere, AOptionsAffichageMentionParticuliere); });
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierLibelleMentionTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleMention, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.LibelleMention, ALibelleMention, 40); });
}

Ptr<IResultat> TServiceMaquetteReleve::AjouterOptionsAffichageDevoirsTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionDevoirsPourReleve& AOptionsAffichageDevoirs, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageDevoirs, AOptionsAffichageDevoirs); });
}

Ptr<IResultat> TServiceMaquetteReleve::EnleverOptionsAffichageDevoirsTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionDevoirsPourReleve& AOptionsAffichageDevoirs, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageDevoirs, AOptionsAffichageDevoirs); });
}

Ptr<IResultat> TServiceMaquetteReleve::AjouterOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageQuelsServices, AOptionsAffichageQuelsServices); });
}

Ptr<IResultat> TServiceMaquetteReleve::EnleverOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageQuelsServices, AOptionsAffichageQuelsServices); });
}

Ptr<IResultat> TServiceMaquetteReleve::AjouterOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageQuelsSousServices, AOptionsAffichageQuelsSousServices); });
}

Ptr<IResultat> TServiceMaquetteReleve::EnleverOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageQuelsSousServices, AOptionsAffichageQuelsSousServices); });
}

Ptr<IResultat> TServiceMaquetteReleve::AjouterOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Unir(r.OptionsAffichageVieScolaire, AOptionsAffichageVieScolaire); CorrigerVieScolaire(r.OptionsAffichageVieScolaire); });
}

Ptr<IResultat> TServiceMaquetteReleve::EnleverOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Retirer(r.OptionsAffichageVieScolaire, AOptionsAffichageVieScolaire); CorrigerVieScolaire(r.OptionsAffichageVieScolaire); });
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierAvecSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const bool& AAvecSignataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.AvecSignataire = AAvecSignataire; });
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierNomSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomSignataire, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { Couper(r.NomSignataire, ANomSignataire, 40); });
}

Ptr<IResultat> TServiceMaquetteReleve::ModifierNumeroSignatureTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroSignature, TypeOptionOperationTableau AOption) {
  return FOps().Modifier(ATableauMaquettes, AOption, [&](auto& r) { r.NumeroSignature = SignatureExistante(ANumeroSignature); });
}

void EnregistrerServicesMaquette() {
  static const bool declare = [] {
    TResultatBaseAffectationMaquetteParDefaut::Class().DeclarerMetaInfoClasse();
    return true;
  }();
  (void)declare;
  EnregistrerFabriqueServiceKS("TServiceMaquetteBulletin", &FabriquerServiceMaquetteBulletin);
  EnregistrerFabriqueServiceKS("TServiceMaquetteReleve", &FabriquerServiceMaquetteReleve);
}

void RetirerServicesMaquette() {
  RetirerFabriqueServiceKS("TServiceMaquetteReleve");
  RetirerFabriqueServiceKS("TServiceMaquetteBulletin");
}

KS_CLASSE_DEFINIE(TResultatBaseAffectationMaquetteParDefaut)
KS_CLASSE_DEFINIE(TServiceMaquetteKS)
KS_CLASSE_DEFINIE(TServiceMaquetteBulletin)
KS_CLASSE_DEFINIE(TServiceMaquetteReleve)

}  // namespace ks
