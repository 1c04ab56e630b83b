// The report-card and transcript templates' services.
//
// TServiceMaquetteBulletin (IServiceMaquetteBulletin) and
// TServiceMaquetteReleve (IServiceMaquetteReleve) are the only writers of
// their tables, under the same rules. Every operation, and each element of a
// bulk one, needs "Gérer les maquettes de relevés et de bulletin de notes"
// (TResultatBaseDroitsInsuffisants). A label is its first 50 characters,
// trimmed, never empty (TResultatBaseCreationImpossible,
// TResultatBaseModificationImpossible) and unique (the table refuses). The
// table holds one default template at most: designating another clears the
// old one's flag, designating the default again is refused
// (TResultatBaseAffectationMaquetteParDefaut), and a template created while
// the table has none becomes the default. Texts are cut to their field's
// length (40 or 30 characters); the three column headings keep their text
// when the new one is blank. A letterhead must exist (0 refused), a
// signature exist or be 0 (TResultatBaseModificationElementImpossible).
// Taking the last absence option out of the school-life set takes the
// missed compulsory hours out with it. The default template and one a
// class names cannot be deleted (TResultatBaseArticleParDefaut).
//
// Every bulk change returns its modification result: under
// OOT_AnnulerSiErreur the first refused element stops the call (raised),
// under the other options the refused elements are reported in it and the
// others changed.
//
// Transactions: each deletion in one of its own; the other writes rely on
// the call's. A crash before the call's commit leaves the base as it was
// before the call.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <span>

#include "database/resultats/ResultatsNetBase.h"
#include "model/interfaces/ServiceKS_MaquetteBulletin.h"
#include "model/interfaces/ServiceKS_MaquetteReleve.h"
#include "model/services/ServiceKS.h"

namespace ks {

// "Pour modifier la maquette par défaut, vous devez désigner la nouvelle.": an error.
class TResultatBaseAffectationMaquetteParDefaut : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseAffectationMaquetteParDefaut, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

template <class TTable, class TRecord>
class TOperationsMaquette;
class TXiMaquetteBulletin;
class TXiMaquetteReleve;
struct TypeMaquetteBulletin;
struct TypeMaquetteReleve;

// What both template services share: the letterhead and signature checks.
class TServiceMaquetteKS : public TServiceKS {
  KS_CLASSE_DECLAREE(TServiceMaquetteKS, TServiceKS)
 public:
  using TServiceKS::TServiceKS;

 protected:
  // ANumero when it designates a letterhead (0 does not), resp. a signature
  // or 0; else TResultatBaseModificationElementImpossible.
  uint32_t EnteteExistante(uint32_t ANumero);
  uint32_t SignatureExistante(uint32_t ANumero);
};

class TServiceMaquetteBulletin : public TServiceMaquetteKS, public virtual IServiceMaquetteBulletin {
  KS_CLASSE_DECLAREE(TServiceMaquetteBulletin, TServiceMaquetteKS)
  KS_INTERFACES(IServiceMaquetteBulletin, IInvokable)
 public:
  using TServiceMaquetteKS::TServiceMaquetteKS;

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMaquettes, TypeOptionOperationTableau AOption) override;
  void ModifierLibelle(uint32_t ANumeroMaquetteBulletin, const QString& ALibelle) override;
  void ModifierEstParDefaut(uint32_t ANumeroMaquetteBulletin) override;
  Ptr<IResultat> ModifierTitreTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ATitre, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierOptionEnteteEtablissementTableau(std::span<const uint32_t> ATableauMaquettes, const TypeOptionEnteteEtablissementPourReleveEtBulletin& AOptionEnteteEtablissement, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNomEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomEntete, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNumeroEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroEntete, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierLibelleMentionTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleMention, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierLibelleAppreciationTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleAppreciation, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierLibelleCorrectionTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleCorrection, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierLibelleMoyenneCorrigeeTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleMoyenneCorrigee, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageServiceEtMoyenneTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionServiceEtMoyennePourBulletin& AOptionsAffichageServiceEtMoyenne, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageServiceEtMoyenneTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionServiceEtMoyennePourBulletin& AOptionsAffichageServiceEtMoyenne, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageAppreciationTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAppreciationPourBulletin& AOptionsAffichageAppreciation, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageAppreciationTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAppreciationPourBulletin& AOptionsAffichageAppreciation, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierAvecSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const bool& AAvecSignataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNomSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomSignataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNumeroSignatureTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroSignature, TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  TOperationsMaquette<TXiMaquetteBulletin, TypeMaquetteBulletin> FOps();
};

class TServiceMaquetteReleve : public TServiceMaquetteKS, public virtual IServiceMaquetteReleve {
  KS_CLASSE_DECLAREE(TServiceMaquetteReleve, TServiceMaquetteKS)
  KS_INTERFACES(IServiceMaquetteReleve, IInvokable)
 public:
  using TServiceMaquetteKS::TServiceMaquetteKS;

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMaquettes, TypeOptionOperationTableau AOption) override;
  void ModifierLibelle(uint32_t ANumeroMaquetteReleve, const QString& ALibelle) override;
  void ModifierEstParDefaut(uint32_t ANumeroMaquetteReleve) override;
  Ptr<IResultat> ModifierTitreTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ATitre, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierOptionEnteteEtablissementTableau(std::span<const uint32_t> ATableauMaquettes, const TypeOptionEnteteEtablissementPourReleveEtBulletin& AOptionEnteteEtablissement, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNomEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomEntete, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNumeroEnteteTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroEntete, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageEleveTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageElevePourReleveEtBulletin& AOptionsAffichageEleve, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageDestinataireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin& AOptionsAffichageDestinataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageMentionParticuliereTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionMentionParticulirePourReleveEtBulletin& AOptionsAffichageMentionParticuliere, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierLibelleMentionTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ALibelleMention, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageDevoirsTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionDevoirsPourReleve& AOptionsAffichageDevoirs, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageDevoirsTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionDevoirsPourReleve& AOptionsAffichageDevoirs, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageQuelsServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageQuelsSousServicesTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionQuelsServicesPourReleveEtBulletin& AOptionsAffichageQuelsSousServices, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverOptionsAffichageVieScolaireTableau(std::span<const uint32_t> ATableauMaquettes, const TypeEnsembleOptionVieScolairePourReleveEtBulletin& AOptionsAffichageVieScolaire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierAvecSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const bool& AAvecSignataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNomSignataireTableau(std::span<const uint32_t> ATableauMaquettes, const QString& ANomSignataire, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNumeroSignatureTableau(std::span<const uint32_t> ATableauMaquettes, const uint32_t& ANumeroSignature, TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  TOperationsMaquette<TXiMaquetteReleve, TypeMaquetteReleve> FOps();
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesMaquette();
void RetirerServicesMaquette();

}  // namespace ks
