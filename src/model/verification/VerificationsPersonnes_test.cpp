// The people, subject, message and publication checks, with fakes of the
// business services that record their calls in one journal and change the
// tables as the services would: stray Boolean bytes, empty labels (deleted,
// renamed when refused, their users moved to no value first, in order), the
// copies of the users base's users and groups (with and without a users
// base), parent ranks, print formats, the persons of sent messages, tabs.
#include "model/verification/VerificationsPersonnes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/invocation/ProxyServiceInvocable.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_CopieGroupeUtilisateur.h"
#include "model/interfaces/ServiceKS_CopieUtilisateur.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Etablissement.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_PublicationSurInternet.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace verifications_personnes_test {

// The operations the checks do not call.
[[noreturn]] void RefuserServicePersonnesEssai() { throw Exception(QStringLiteral("non utilisé")); }

// Every fake writes "<service>.<operation>(<arguments>)" here.
using TJournalPersonnesEssai = QStringList;

// A row of AXi rewritten by AModifier.
template <class X, class F>
void ModifierRangeePersonnesEssai(X* AXi, uint32_t ANumero, F&& AModifier) {
  auto r = AXi->Lire(ANumero);
  AModifier(r);
  AXi->ModifierArticle(ANumero, r);
}

class TServiceMatierePersonnesEssai : public TObjetInterfacable, public virtual IServiceMatiere {
  KS_CLASSE(TServiceMatierePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMatiere)
 public:
  TServiceMatierePersonnesEssai(TXiMatiere* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  bool Refuser = false;  // Supprimer raises
  Ptr<IResultat> Supprimer(uint32_t ANumeroMatiere) override {
    FJournal << QStringLiteral("Matiere.Supprimer(%1)").arg(ANumeroMatiere);
    if (Refuser) throw Exception(QStringLiteral("matière utilisée"));
    FXi->SupprimerArticle(ANumeroMatiere);
    return {};
  }
  void ModifierLibelle(uint32_t ANumeroMatiere, const QString& ALibelle) override {
    FJournal << QStringLiteral("Matiere.ModifierLibelle(%1,%2)").arg(ANumeroMatiere).arg(ALibelle);
    ModifierRangeePersonnesEssai(FXi, ANumeroMatiere, [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  }
  void Creer(const QString& ACode, const QString& ALibelle, const TColor& ACouleur, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  void ModifierChampsImportation(uint32_t ANumeroMatiere, const QString& ACode, const QString& ALibelle, const QString& ALibelleLong, int32_t AMaxHeuresJour, int32_t AMaxHeuresHebdo, const QString& AIdentifiant) override { RefuserServicePersonnesEssai(); }
  void ModifierCode(uint32_t ANumeroMatiere, const QString& ACode) override { RefuserServicePersonnesEssai(); }
  void ModifierNomComplet(uint32_t ANumeroMatiere, const QString& ANomComplet) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiant(uint32_t ANumeroMatiere, const QString& AIdentifiant) override { RefuserServicePersonnesEssai(); }
  void ModifierCoeff(uint32_t ANumeroMatiere, uint32_t ACoeff) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t> ATableauMatieres, int32_t AMaxHeuresJour, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t> ATableauMatieres, int32_t AMaxHeuresHebdo, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierMaxHeuresJour(uint32_t ANumeroMatiere, int32_t AMaxHeuresJour) override { RefuserServicePersonnesEssai(); }
  void ModifierMaxHeuresHebdo(uint32_t ANumeroMatiere, int32_t AMaxHeuresHebdo) override { RefuserServicePersonnesEssai(); }
  void ModifierCouleur(uint32_t ANumeroMatiere, TColor ACouleur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t> ATableauMatieres, TColor ACouleur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierPublication(uint32_t ANumeroMatiere, bool AEstPublie) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauMatieres, bool AEstPublie, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierNonImprimable(uint32_t ANumeroMatiere, bool ANonImprimable) override { RefuserServicePersonnesEssai(); }
  void ModifierProprio(uint32_t ANumeroMatiere, uint32_t ANumeroCopieUtilisateur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauMatieres, uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauMatieres, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMatieres, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }

 private:
  TXiMatiere* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceElevePersonnesEssai : public TObjetInterfacable, public virtual IServiceEleve {
  KS_CLASSE(TServiceElevePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  TServiceElevePersonnesEssai(TXiEleve* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroEleve, uint32_t ANumeroCivilite) override {
    FJournal << QStringLiteral("Eleve.ModifierCivilite(%1,%2)").arg(ANumeroEleve).arg(ANumeroCivilite);
    ModifierRangeePersonnesEssai(FXi, ANumeroEleve, [&](TypeEleve& e) { e.NumeroCivilite = ANumeroCivilite; });
  }
  void Creer(const QString& ANom, const QString& APrenom, TDateTime ADate, bool ASexe, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  void InsererDansLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, TDateTime ADateEntree, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> InsererTableauDansLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessource, TDateTime ADateEntree, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> InsererTableauDansTableauRessource(std::span<const uint32_t> ATableauEleves, std::span<const uint32_t> ATableauRessources, TDateTime ADateEntree, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCiviliteTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroCivilite, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierNom(uint32_t ANumeroEleve, const QString& ANom) override { RefuserServicePersonnesEssai(); }
  void ModifierNomJF(uint32_t ANumeroEleve, const QString& ANom) override { RefuserServicePersonnesEssai(); }
  void ModifierPrenom(uint32_t ANumeroEleve, const QString& APrenom) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierNumeroNational(uint32_t ANumeroEleve, const QString& ANumeroNational) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierNumeroSecuriteS(uint32_t ANumeroEleve, const QString& ANumeroSecuriteS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCleSecuriteS(uint32_t ANumeroEleve, const QString& ACleSecuriteS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCommentaire(uint32_t ANumeroEleve, const QString& ACommentaire) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCotisation(uint32_t ANumeroEleve, const TypeCotisation& ACotisation) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierNumeroContrat(uint32_t ANumeroEleve, const QString& ANumeroContrat) override { RefuserServicePersonnesEssai(); }
  void ModifierAssurance(uint32_t ANumeroEleve, uint32_t ANumeroAssurance) override { RefuserServicePersonnesEssai(); }
  void ModifierMutuelle(uint32_t ANumeroEleve, uint32_t ANumeroMutuelle) override { RefuserServicePersonnesEssai(); }
  void ModifierMotifCotisation(uint32_t ANumeroEleve, uint32_t ANumeroMotifCotisation) override { RefuserServicePersonnesEssai(); }
  void ModifierDate(uint32_t ANumeroEleve, TDateTime ADate) override { RefuserServicePersonnesEssai(); }
  void ModifierLieu(uint32_t ANumeroEleve, uint32_t ANumeroLieu) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierLieuTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroLieu, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierPays(uint32_t ANumeroEleve, uint32_t ANumeroPays) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroPays, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierSexe(uint32_t ANumeroEleve, bool ASexe) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierSexeTableau(std::span<const uint32_t> ATableauEleves, bool ASexe, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierCursus(uint32_t ANumeroEleve, const QString& ACursus) override { RefuserServicePersonnesEssai(); }
  void ModifierRedoublant(uint32_t ANumeroEleve, bool ARedoublant) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierRedoublantTableau(std::span<const uint32_t> ATableauEleves, bool ARedoublant, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierModaliteAdmission(uint32_t ANumeroEleve, uint32_t ANumeroModaliteAdmission) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierModaliteAdmissionTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroModalite, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierEmail(uint32_t ANumeroEleve, const QString& AEmail) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse1(uint32_t ANumeroEleve, const QString& AAdresse1) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse2(uint32_t ANumeroEleve, const QString& AAdresse2) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse3(uint32_t ANumeroEleve, const QString& AAdresse3) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse4(uint32_t ANumeroEleve, const QString& AAdresse4) override { RefuserServicePersonnesEssai(); }
  void ModifierCodePostal(uint32_t ANumeroEleve, const QString& ACodePostal) override { RefuserServicePersonnesEssai(); }
  void ModifierVille(uint32_t ANumeroEleve, uint32_t ANumeroVille) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierVilleTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroVille, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierPaysAdresse(uint32_t ANumeroEleve, uint32_t ANumeroPays) override { RefuserServicePersonnesEssai(); }
  void ModifierProvinceAdresse(uint32_t ANumeroEleve, uint32_t ANumeroProvince) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephoneFixe(uint32_t ANumeroEleve, const QString& ATelephone) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephonePortable(uint32_t ANumeroEleve, const QString& ATelephone) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroEleve, const QString& AIndicatif) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauEleves, const QString& AIndicatif, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierProprio(uint32_t ANumeroEleve, uint32_t ANumeroCopieUtilisateur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierReceptionSMS(uint32_t ANumeroEleve, bool AAvecReceptionSMS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierReceptionSMSTableau(std::span<const uint32_t> ATableauEleves, bool AAvecReceptionSMS, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierDestinataireEnvoiInfo(uint32_t ANumeroEleve, bool ADestinataireEnvoiInfo) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierDestinataireEnvoiInfoEleveTabeauPourTableau(std::span<const uint32_t> ATableauEleves, bool ADestinataireEnvoiInfo, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiant(uint32_t ANumeroEleve, const QString& AIdentifiant) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiantConnexion(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiant) override { RefuserServicePersonnesEssai(); }
  void ModifierMotDePasse(uint32_t ANumeroEleve, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauEleves, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void AffecterPhoto(uint32_t ANumeroEleve, uint32_t ANumeroPhoto) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierDateEntreeDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate, bool AAvecSuppressionNote) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierDateEntreeDansTableauPromoEleve(std::span<const uint32_t> ATableauRelRessourcesEleves, TDateTime ADate, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierDateSortieDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate, bool AAvecSuppressionNote) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierDateSortieDansTableauPromoEleve(std::span<const uint32_t> ATableauRelRessourcesEleves, TDateTime ADate, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void SupprimerPromotionsAffecteesHorsDate(const TDateTime& ADateDebut, const TDateTime& ADateFin) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiantCAS(uint32_t ANumeroEleve, const TypeLoginChiffre& AIdentifiantCAS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierPublication(uint32_t ANumeroEleve, bool AEstPublie) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauEleves, bool AEstPublie, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierPromotionsTableau(std::span<const uint32_t> ATableauEleves, TDateTime ADateChangement, std::span<const uint32_t> ATabPromosAAjouterSurAnnee, std::span<const uint32_t> ATabPromosASupprimerSurAnnee, std::span<const uint32_t> ATabPromosEntree, std::span<const uint32_t> ATabPromosSortie, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> TransfererTableauVersLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessourceOrigine, uint32_t ANumeroRessourceDest, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void Supprimer(uint32_t ANumeroEleve) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTous(TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> RetirerDeLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> RetirerTableauDeLaRessource(std::span<const uint32_t> ATableauEleves, uint32_t ANumeroRessource, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> RetirerTableauDuTableauRessources(std::span<const uint32_t> ATableauEleves, std::span<const uint32_t> ATableauRessources, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTousDesRessourcesTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerToutesLesPromosDesEtudiantsTableau(std::span<const uint32_t> ATableauEleves, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerToutesLesNotesInutilesDesEtudiantsTableau(std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTableauRelationsRessourceEleve(std::span<const uint32_t> ATableauRelationsRessourceEleve, bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }

 private:
  TXiEleve* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceResponsablePersonnesEssai : public TObjetInterfacable, public virtual IServiceResponsable {
  KS_CLASSE(TServiceResponsablePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceResponsable)
 public:
  TServiceResponsablePersonnesEssai(TXiResponsable* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroResponsable, uint32_t ANumeroCivilite) override {
    FJournal << QStringLiteral("Responsable.ModifierCivilite(%1,%2)").arg(ANumeroResponsable).arg(ANumeroCivilite);
    ModifierRangeePersonnesEssai(FXi, ANumeroResponsable,
                                 [&](TypeResponsable& r) { r.NumeroCivilite = ANumeroCivilite; });
  }
  void CreerSurModele(TypeResponsable& AResponsable, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  void Modifier(uint32_t ANumeroResponsable, TypeResponsable& AResponsable) override { RefuserServicePersonnesEssai(); }
  void ModifierVille(uint32_t ANumeroResponsable, uint32_t ANumeroVille) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierVilleTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroVille, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierPays(uint32_t ANumeroResponsable, uint32_t ANumeroPays) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroPays, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierDestinataireEnvoiInfo(uint32_t ANumeroResponsable, bool ADestinataireEnvoiInfo) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierDestinataireEnvoiInfoTableau(std::span<const uint32_t> ATableauResponsables, bool ADestinataireEnvoiInfo, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierSituation(uint32_t ANumeroResponsable, uint32_t ANumeroSituation) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierSituationTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroSituation, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierProfession(uint32_t ANumeroResponsable, uint32_t ANumeroProfession) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierProfessionTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroProfession, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierAutorisationSMS(uint32_t ANumeroResponsable, bool AAutorisationSMS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierAutorisationSMSTableau(std::span<const uint32_t> ATableauResponsables, bool AAutorisationSMS, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCiviliteTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroCivilite, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierProvince(uint32_t ANumeroResponsable, uint32_t ANumeroProvince) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierProvinceTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroProvince, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void Supprimer(uint32_t ANumeroResponsable) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauResponsables, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroResponsable, const QString& AIndicatif) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauResponsables, const QString& AIndicatif, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierMotDePasse(uint32_t ANumeroResponsable, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiantConnexion(uint32_t ANumeroResponsable, const TypeLoginChiffre& AIdentifiant) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiantCAS(uint32_t ANumeroResponsable, const TypeLoginChiffre& AIdentifiantCAS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauResponsable, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauResponsable, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }

 private:
  TXiResponsable* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceProfesseurPersonnesEssai : public TObjetInterfacable, public virtual IServiceProfesseur {
  KS_CLASSE(TServiceProfesseurPersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource, IServiceProfesseur)
 public:
  TServiceProfesseurPersonnesEssai(TXiRessource* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroRessource, uint32_t ANumeroCivilite) override {
    FJournal << QStringLiteral("Professeur.ModifierCivilite(%1,%2)").arg(ANumeroRessource).arg(ANumeroCivilite);
    ModifierRangeePersonnesEssai(FXi, ANumeroRessource, [&](TypeRessource& r) { r.NumeroCivilite = ANumeroCivilite; });
  }
  void Creer(const QString& ACode, const QString& ANom, const QString& APrenom, int32_t AApportAnnuel, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  void AjouterQuotites(uint32_t ANumeroProfesseur, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AffecterMatieresEnseigneesPourTableau(std::span<const uint32_t> ATableauProfesseurs, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierAutorisation(uint32_t ANumeroRessource, uint32_t ANumeroAutorisation) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierAutorisationTableau(std::span<const uint32_t> ATableauRessource, uint32_t ANumeroAutorisation, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCiviliteDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCivilite, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AffecterPromotionsEnseigneesPourTableau(std::span<const uint32_t> ATableauProfesseurs, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierPrenom(uint32_t ANumeroRessource, const QString& APrenom) override { RefuserServicePersonnesEssai(); }
  void ModifierNomJF(uint32_t ANumeroRessource, const QString& ANom) override { RefuserServicePersonnesEssai(); }
  void ModifierCodeFiscal(uint32_t ANumeroRessource, const QString& ACodeFiscal) override { RefuserServicePersonnesEssai(); }
  void ModifierDate(uint32_t ANumeroRessource, TDateTime ADate) override { RefuserServicePersonnesEssai(); }
  void ModifierVilleNaissance(uint32_t ANumeroRessource, uint32_t ANumeroVille) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse1(uint32_t ANumeroRessource, const QString& AAdresse) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse2(uint32_t ANumeroRessource, const QString& AAdresse) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse3(uint32_t ANumeroRessource, const QString& AAdresse) override { RefuserServicePersonnesEssai(); }
  void ModifierAdresse4(uint32_t ANumeroRessource, const QString& AAdresse) override { RefuserServicePersonnesEssai(); }
  void ModifierCodePostal(uint32_t ANumeroRessource, const QString& ACodePostal) override { RefuserServicePersonnesEssai(); }
  void ModifierVille(uint32_t ANumeroRessource, uint32_t ANumeroVille) override { RefuserServicePersonnesEssai(); }
  void ModifierPays(uint32_t ANumeroRessource, uint32_t ANumeroPays) override { RefuserServicePersonnesEssai(); }
  void ModifierProvince(uint32_t ANumeroRessource, uint32_t ANumeroProvince) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephonePortable(uint32_t ANumeroRessource, const QString& ATelephonePortable) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroRessource, const QString& AIndicatifPortable) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauRessources, const QString& AIndicatif, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephoneFixe(uint32_t ANumeroRessource, const QString& ATelephoneFixe) override { RefuserServicePersonnesEssai(); }
  void ModifierTelephoneBureau(uint32_t ANumeroRessource, const QString& ATelephoneBureau) override { RefuserServicePersonnesEssai(); }
  void AffecterPhoto(uint32_t ANumeroRessource, uint32_t ANumeroPhoto) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierApportAnnuelDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AQuotite, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierQuotiteService(uint32_t ANumeroRessource, int32_t AQuotite) override { RefuserServicePersonnesEssai(); }
  void ModifierNombreMoisDeTravail(uint32_t ANumeroRessource, int32_t ANombreMois) override { RefuserServicePersonnesEssai(); }
  void ModifierModeCalculHS(uint32_t ANumeroRessource, TypeModeCalculHS AModeCalculHS) override { RefuserServicePersonnesEssai(); }
  void ModifierQuotiteMensuelle(uint32_t ANumeroRessource, int32_t AQuotiteMensuelle) override { RefuserServicePersonnesEssai(); }
  void ModifierQuotiteT1(uint32_t ANumeroRessource, int32_t AQuotiteT1) override { RefuserServicePersonnesEssai(); }
  void ModifierStatut(uint32_t ANumeroRessource, uint32_t ANumeroStatutProfesseur, bool AAvecApportHebdo) override { RefuserServicePersonnesEssai(); }
  void ModifierQuotiteT3(uint32_t ANumeroRessource, int32_t AQuotiteT3) override { RefuserServicePersonnesEssai(); }
  void ModifierQuotiteT1MaxHebdo(uint32_t ANumeroRessource, int32_t AQuotiteT1MaxHebdo) override { RefuserServicePersonnesEssai(); }
  void ModifierQuotiteT1MaxCycle(uint32_t ANumeroRessource, int32_t AQuotiteT1MaxCycle) override { RefuserServicePersonnesEssai(); }
  void ModifierQuotiteHebdomadaire(uint32_t ANumeroRessource, uint32_t AQuotite, const TypeDomaine& ADomaineFiltre) override { RefuserServicePersonnesEssai(); }
  void AffecterQuotites(uint32_t ANumeroRessource, uint32_t AQuotiteService) override { RefuserServicePersonnesEssai(); }
  void EnleverQuotites(uint32_t ANumeroRessource) override { RefuserServicePersonnesEssai(); }
  void ModifierJoursParAnMaximum(uint32_t ANumeroRessource, int32_t AValeur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierJoursParAnMaximumTableau(std::span<const uint32_t> ATableau, int32_t AValeur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierJoursParSemaineMaximum(uint32_t ANumeroRessource, int32_t AValeur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierJoursParSemaineMaximumTableau(std::span<const uint32_t> ATableau, int32_t AValeur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierDemiJoursParSemaineMaximum(uint32_t ANumeroRessource, int32_t AValeur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierDemiJoursParSemaineMaximumTableau(std::span<const uint32_t> ATableau, int32_t AValeur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AjouterDiplomePreferentielTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroDiplome, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierReceptionSMS(uint32_t ANumeroRessource, bool AAvecReceptionSMS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierReceptionSMSTableau(std::span<const uint32_t> ATableauRessources, bool AAvecReceptionSMS, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierReceptionEMAIL(uint32_t ANumeroRessource, bool AAvecReceptionEMAIL) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierReceptionEMAILTableau(std::span<const uint32_t> ATableauRessources, bool AAvecReceptionEMAIL, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerDiplomePreferentielTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroDiplome, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCoutParDefaut(uint32_t ANumeroRessource, uint32_t ANumeroCout) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCoutParDefautTableau(std::span<const uint32_t> ATableau, uint32_t ANumeroCout, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiantCAS(uint32_t ANumeroRessource, const TypeLoginChiffre& AIdentifiantCAS) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AffecterCoutPromo(uint32_t ANumeroRessource, std::span<const uint32_t> ATableauPromo, std::span<const uint32_t> ATableauCout) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AffecterCoutPromoTableau(std::span<const uint32_t> ATableauProfs, std::span<const uint32_t> ATableauPromo, std::span<const uint32_t> ATableauCout, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerAffectationsCoutPromo(uint32_t ANumeroRessource) override { RefuserServicePersonnesEssai(); }

  void CreerRessource(TypeGenreRessource AGenre, const QString& ACode, const QString& ANom, const QString& APrenom, const TColor& ACouleur, uint32_t ANumeroPartition, bool ACreerRelationsTDs, uint32_t AEffectif, int32_t AApportAnnuel, bool APourDuplication, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  void Dupliquer(uint32_t ANumeroRessource, uint32_t ANumeroPartition, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> CreationAutomatiqueTDOptions(const TColor& ACouleur, bool AAvecCodePromo, bool AAvecNomPromo, bool AAvecNomPartition, const QString& AModeLeCode, const QString& AModeLeNom, uint32_t ANombreACreer, std::span<const uint32_t> ATableauPartitions, bool ACreerTD, int32_t ATailleMaxDiplEtPart, TypeOptionOperationTableau AOption, TCardinalDynArray& ATableauResultat) override { RefuserServicePersonnesEssai(); }
  void AjouterLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2, uint32_t& ANumeroCree) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AjouterLiensAvecTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroRessource, int32_t& ANbLiensCrees, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierLibelleLong(uint32_t ANumeroRessource, const QString& ALibelle) override { RefuserServicePersonnesEssai(); }
  void AjouterMatiere(uint32_t ANumeroRessource, uint32_t ANumeroMatiere, TypeGenreRessource AGenreRessource, uint32_t& ANumeroRelationCreee, uint32_t ANumeroMatierePerso) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AjouterMatieresAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauMatieres, TypeGenreRessource AGenreRessource, uint32_t ANumeroMatierePerso, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AjouterProtectionsAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauGroupes, std::span<const uint32_t> ATableauUsers, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void Modifier(uint32_t ANumeroRessource, TypeRessource& ARessource) override { RefuserServicePersonnesEssai(); }
  void ModifierNom(uint32_t ANumeroRessource, const QString& ANom) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierNomTableau(std::span<const uint32_t> ATableauRessources, const QString& ANom, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierCode(uint32_t ANumeroRessource, const QString& ACode) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCodeTableau(std::span<const uint32_t> ATableauRessources, const QString& ACode, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t> ATableauRessources, TColor ACouleur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierMaxHeuresJour(uint32_t ANumeroRessource, int32_t AMaxHeuresJour) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AMaxHeuresJour, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AMaxHeuresHebdo, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierMaxHeuresHebdo(uint32_t ANumeroRessource, int32_t AMaxHeuresHebdo) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierEffectifDuTableau(std::span<const uint32_t> ATableauRessources, int32_t AEffectif, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierEffectifSaisi(uint32_t ANumeroRessource, int32_t AEffectif) override { RefuserServicePersonnesEssai(); }
  void ModifierPublication(uint32_t ANumeroRessource, bool AEstPublie) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t> ATableauRessources, bool AEstPublie, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierAccesLimite(uint32_t ANumeroRessource, TypeProtectionAcces AProtection, uint32_t ANumeroCopieUtilisateur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierAccesLimiteTableau(std::span<const uint32_t> ATableauRessources, TypeProtectionAcces AProtection, uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierCalendrier(uint32_t ANumeroRessource, uint32_t ANumeroCalendrier) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierCalendrierDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCalendrier, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierEmail(uint32_t ANumeroRessource, const QString& AEmail) override { RefuserServicePersonnesEssai(); }
  void ModifierProprio(uint32_t ANumeroRessource, uint32_t ANumeroCopieUtilisateur) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCopieUtilisateur, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiant(uint32_t ANumeroRessource, const QString& AIdentifiant) override { RefuserServicePersonnesEssai(); }
  void MettreAJourDomaineModifie(uint32_t ANumeroRessource, bool AAjout, const TypeDomaine& ADomaine) override { RefuserServicePersonnesEssai(); }
  void ModifierMatierePerso(uint32_t ANumeroRessource, uint32_t ANumeroMatiere, uint32_t ANumeroMatierePerso, bool AUniquement) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMatierePersoDuTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroMatiere, uint32_t ANumeroMatierePerso, bool AUniquement, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AjouterUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AjouterUneDisponibiliteAuTableau(std::span<const uint32_t> ATableauRessources, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> RecupererDisponibilitesDeClasseMere(std::span<const uint32_t> ATableauRessource, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(uint32_t ANumeroRessourceScr, uint32_t ANumeroRessourceDest) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> AjouterPartitionsAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauPartition, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void Supprimer(uint32_t ANumeroRessource) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void SupprimerRelationsEntreLesRessources(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override { RefuserServicePersonnesEssai(); }
  void SupprimerLien(uint32_t ANumeroRessource1, uint32_t ANumeroRessource2) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerLiensAvecTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTousLesLiens(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void EnleverMatiere(uint32_t ANumeroRessource, TypeGenreRessource AGenreRessource, uint32_t ANumeroMatiere) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EnleverToutesLesMatieres(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EnleverMatieresAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauMatieres, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EnleverProtections(uint32_t ANumeroRessource, std::span<const uint32_t> ATableauGroupes, std::span<const uint32_t> ATableauUsers, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EnleverProtectionsAuTableau(std::span<const uint32_t> ATableauRessources, std::span<const uint32_t> ATableauGroupes, std::span<const uint32_t> ATableauUsers, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EnleverUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, TypeResultatModificationDisponibilite& AResultat) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EnleverUneDisponibiliteDuTableau(std::span<const uint32_t> ATableauRessources, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin, int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EnleverToutesLesProtections(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t> ATableauRessources, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void SupprimerProtection(uint32_t ANumeroProtectionRessource) override { RefuserServicePersonnesEssai(); }
  void ModifierIdentifiantConnexion(uint32_t ANumeroRessource, const TypeLoginChiffre& AIdentifiant) override { RefuserServicePersonnesEssai(); }
  void ModifierMotDePasse(uint32_t ANumeroRessource, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauRessources, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void ModifierPeriodeZOLDeporte(uint32_t ANumeroRessource, const TypePeriodeZOLDeporte& APeriodeZOLDeporte) override { RefuserServicePersonnesEssai(); }
  void ModifierECTSAttributionParModule(uint32_t ANumeroRessource, bool AECTSAttributionParModule) override { RefuserServicePersonnesEssai(); }
  void ModifierECTSAvecRattrapage(uint32_t ANumeroRessource, bool AECTSAvecRattrapage) override { RefuserServicePersonnesEssai(); }
  void ModifierECTSNoteSeuilRattrapage(uint32_t ANumeroRessource, uint16_t AECTSNoteSeuilRattrapage) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierMemoTableau(std::span<const uint32_t> ATableau, const QString& AMemo, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> ModifierTelephoneTableau(std::span<const uint32_t> ATableau, const QString& ATelephone, TypeOptionOperationTableau AOption) override { RefuserServicePersonnesEssai(); }
  void RepartirTDDePartitionDansRegroupement(std::span<const uint32_t> ATableauPartition, TColor ACouleurRegroupementParDefaut, TCardinalDynArray& ATableauRegroupement) override { RefuserServicePersonnesEssai(); }

 private:
  TXiRessource* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceCivilitePersonnesEssai : public TObjetInterfacable, public virtual IServiceCivilite {
  KS_CLASSE(TServiceCivilitePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCivilite)
 public:
  TServiceCivilitePersonnesEssai(TXiCivilite* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void Creer(const QString&, uint32_t&) override { RefuserServicePersonnesEssai(); }
  void ModifierNom(uint32_t, const QString&) override { RefuserServicePersonnesEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override {
    RefuserServicePersonnesEssai();
  }
  void Supprimer(uint32_t ANumero) override {
    FJournal << QStringLiteral("Civilite.Supprimer(%1)").arg(ANumero);
    FXi->SupprimerArticle(ANumero);
  }

 private:
  TXiCivilite* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceGenreEtablissementPersonnesEssai : public TObjetInterfacable, public virtual IServiceGenreEtablissement {
  KS_CLASSE(TServiceGenreEtablissementPersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceGenreEtablissement)
 public:
  TServiceGenreEtablissementPersonnesEssai(TXiGenreEtablissement* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void Creer(const QString&, uint32_t&) override { RefuserServicePersonnesEssai(); }
  void Supprimer(uint32_t ANumero) override {
    FJournal << QStringLiteral("GenreEtablissement.Supprimer(%1)").arg(ANumero);
    FXi->SupprimerArticle(ANumero);
  }

 private:
  TXiGenreEtablissement* FXi;
  TJournalPersonnesEssai& FJournal;
};

class TServiceCopieGroupePersonnesEssai : public TObjetInterfacable, public virtual IServiceCopieGroupeUtilisateur {
  KS_CLASSE(TServiceCopieGroupePersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCopieGroupeUtilisateur)
 public:
  TServiceCopieGroupePersonnesEssai(TXiCopieGroupeUtilisateur* AXi, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), FXi(AXi), FJournal(AJournal) {}
  void ModifierNom(uint32_t ACopie, const QString& ANom) override {
    FJournal << QStringLiteral("CopieGroupeUtilisateur.ModifierNom(%1,%2)").arg(ACopie).arg(ANom);
    ModifierRangeePersonnesEssai(FXi, ACopie, [&](TypeCopieGroupeUtilisateur& c) { c.Nom = ANom; });
  }

 private:
  TXiCopieGroupeUtilisateur* FXi;
  TJournalPersonnesEssai& FJournal;
};

// The services of establishments, user copies and publication, in one object.
class TServicesDiversPersonnesEssai : public TObjetInterfacable,
                                      public virtual IServiceEtablissement,
                                      public virtual IServiceCopieUtilisateur,
                                      public virtual IServicePublicationSurInternet {
  KS_CLASSE(TServicesDiversPersonnesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEtablissement, IServiceCopieUtilisateur, IServicePublicationSurInternet)
 public:
  TServicesDiversPersonnesEssai(TBaseXiKS& ABase, TJournalPersonnesEssai& AJournal)
      : TObjetInterfacable(true), B(ABase), FJournal(AJournal) {}
  bool RefuserPublication = false;

  void ModifierGenreEtablissement(uint32_t AEtablissement, uint32_t AGenre) override {
    FJournal << QStringLiteral("Etablissement.ModifierGenreEtablissement(%1,%2)").arg(AEtablissement).arg(AGenre);
    ModifierRangeePersonnesEssai(B.XiEtablissement(), AEtablissement,
                                 [&](TypeEtablissement& e) { e.NumeroGenreEtablissement = AGenre; });
  }
  void ModifierIdentite(uint32_t ACopie, const QString& ANom, const QString& APrenom) override {
    FJournal << QStringLiteral("CopieUtilisateur.ModifierIdentite(%1,%2,%3)").arg(ACopie).arg(ANom, APrenom);
    ModifierRangeePersonnesEssai(B.XiCopieUtilisateur(), ACopie, [&](TypeCopieUtilisateur& c) {
      c.Nom = ANom;
      c.Prenom = APrenom;
    });
  }
  void ModifierPublie(uint32_t ANumero, bool APublie, bool AModifie) override {
    FJournal << QStringLiteral("Publication.ModifierPublie(%1,%2,%3)")
                    .arg(ANumero)
                    .arg(APublie ? "true" : "false", AModifie ? "true" : "false");
    if (RefuserPublication) throw Exception(QStringLiteral("refusé"));
    ModifierRangeePersonnesEssai(B.XiPublicationSurInternet(), ANumero,
                                 [&](TypePublicationSurInternet& p) { p.Publie = APublie; });
  }
  // Not called by the verifier.
  void Creer(uint32_t, const QString&, uint32_t, const QString&, TypeHttpVariable, uint32_t&, bool, bool) override {
    throw Exception(QStringLiteral("non utilisé"));
  }
  void ModifierValeur(uint32_t, const QString&, bool) override { throw Exception(QStringLiteral("non utilisé")); }
  void ModifierIndice(uint32_t, uint32_t) override { throw Exception(QStringLiteral("non utilisé")); }
  void Supprimer(uint32_t) override { throw Exception(QStringLiteral("non utilisé")); }

 private:
  TBaseXiKS& B;
  TJournalPersonnesEssai& FJournal;
};

class VerificationsPersonnes : public ::testing::Test {
 protected:
  VerificationsPersonnes() {
    Matieres = Ajouter<IServiceMatiere>(Nouveau<TServiceMatierePersonnesEssai>(Base->XiMatiere(), Journal));
    Ajouter<IServiceEleve>(Nouveau<TServiceElevePersonnesEssai>(Base->XiEleve(), Journal));
    Ajouter<IServiceResponsable>(Nouveau<TServiceResponsablePersonnesEssai>(Base->XiResponsable(), Journal));
    Ajouter<IServiceProfesseur>(Nouveau<TServiceProfesseurPersonnesEssai>(Base->XiRessource(), Journal));
    Ajouter<IServiceCivilite>(Nouveau<TServiceCivilitePersonnesEssai>(Base->XiCivilite(), Journal));
    Ajouter<IServiceGenreEtablissement>(
        Nouveau<TServiceGenreEtablissementPersonnesEssai>(Base->XiGenreEtablissement(), Journal));
    Ajouter<IServiceCopieGroupeUtilisateur>(
        Nouveau<TServiceCopieGroupePersonnesEssai>(Base->XiCopieGroupeUtilisateur(), Journal));
    Divers = Nouveau<TServicesDiversPersonnesEssai>(*Base, Journal);
    Ajouter<IServiceEtablissement>(Divers);
    Ajouter<IServiceCopieUtilisateur>(Divers);
    Ajouter<IServicePublicationSurInternet>(Divers);
    Base->SetListeProxies(&Proxies);
  }
  ~VerificationsPersonnes() override { Base->SetListeProxies(nullptr); }

  template <class I, class S>
  Ptr<S> Ajouter(Ptr<S> AService) {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(I::IID);
    proxy->SetImplementation(static_cast<I*>(AService.get()));
    Proxies.AjouterProxy(proxy.get());
    return AService;
  }
  std::unique_ptr<TVerificateurTableKS> Verificateur(const char* ANom, TXiClientServeur_* ATable) {
    for (const auto* liste : {&VerificateursBaseCP(), &VerificateursBaseKS()})
      for (const TypeDeclarationVerificateurKS& d : *liste)
        if (QLatin1String(d.Nom) == QLatin1String(ANom))
          return NouveauVerificateurTable<TVerificateurTableKS>(&*Base, true, ATable, d);
    throw Exception(QStringLiteral("no verifier"));
  }
  static QString Verifier(TVerificateurTableKS& AVerificateur, uint8_t AOptions = cOptionVerifCorriger) {
    const Ptr<IErreur> e = AVerificateur.VerifierSpecifiques(CreerOptionsVerification(AOptions).get(), {});
    return e ? e->GetMessage() : QString();
  }
  test::TBaseUtilisateursTest& Utilisateurs() { return *Base.Gestion->Utilisateurs; }
  uint32_t Eleve(uint32_t ACivilite) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiEleve(), [&](TypeEleve& e) {
      e.Nom = QStringLiteral("E%1").arg(++FNoms);
      e.NumeroCivilite = ACivilite;
    });
  }
  uint32_t Responsable(uint32_t ACivilite) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiResponsable(), [&](TypeResponsable& r) {
      r.Nom = QStringLiteral("P%1").arg(++FNoms);
      r.NumeroCivilite = ACivilite;
    });
  }
  uint32_t Ressource(TypeGenreRessource AGenre, uint32_t ACivilite = 0) {
    TypeRessource r;
    Base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = QStringLiteral("R%1").arg(++FNoms);
    r.NumeroCivilite = ACivilite;
    return Base->XiRessource()->CreerArticle(r);
  }

  test::TBaseKSTest Base;
  TListeProxiesServicesInvocables Proxies;
  TJournalPersonnesEssai Journal;
  Ptr<TServiceMatierePersonnesEssai> Matieres;
  Ptr<TServicesDiversPersonnesEssai> Divers;
  int32_t FNoms = 0;
};

// ---------------------------------------------------------------------------
// Subjects, civilities, establishment kinds

TEST_F(VerificationsPersonnes, LesMatieres) {
  auto v = Verificateur("TVerificateurMatiere", Base->XiMatiere());
  auto matiere = [&](const QString& ALibelle, uint8_t APublie) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = ALibelle;
      m.CodeMatiere = QStringLiteral("C%1").arg(++FNoms);
      m.EstPublie = Boolean::DepuisOctet(APublie);
    });
  };
  const uint32_t deux = matiere("Maths", 2), saine = matiere("Histoire", 1);
  const uint32_t vide = matiere("", 0);
  const QString rapport = Verifier(*v);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurMatiereBoolean>TXiMatiere>%1> La matière n°%1 a un champ de "
                                              "type booléen dont l'ORD ne vaut ni 0 ni 1.\r\nModification article "
                                              "effectuée¤")
                                   .arg(deux)))
      << rapport.toStdString();
  EXPECT_EQ(Base->XiMatiere()->Lire(deux).EstPublie.Octet, 1);
  EXPECT_EQ(Base->XiMatiere()->Lire(saine).EstPublie.Octet, 1);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurMatiereVide>TXiMatiere>%1> La matière n°%1 a un libellé vide.¤")
                                   .arg(vide)));
  EXPECT_FALSE(Base->XiMatiere()->ArticleExiste(vide));

  // A subject still used: its deletion is refused, it is renamed.
  const uint32_t refusee = matiere("", 0);
  Matieres->Refuser = true;
  Journal.clear();
  Verifier(*v);
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Matiere.Supprimer(%1)").arg(refusee),
                                  QStringLiteral("Matiere.ModifierLibelle(%1,#####A Renommer#####)").arg(refusee)}));
  EXPECT_EQ(Base->XiMatiere()->Lire(refusee).Libelle, "#####A Renommer#####");
  EXPECT_EQ(Verifier(*v), QString());
}

// A civility without a name: its two students, its parent, then its teacher
// get no civility, then it is deleted; another teacher keeps hers.
TEST_F(VerificationsPersonnes, UneCiviliteSansNom) {
  auto v = Verificateur("TVerificateurCivilite", Base->XiCivilite());
  TypeCivilite c{.Nom = ""};
  const uint32_t vide = Base->XiCivilite()->CreerArticle(c);
  c.Nom = "Mme";
  const uint32_t mme = Base->XiCivilite()->CreerArticle(c);
  const uint32_t e1 = Eleve(vide), e2 = Eleve(vide), r = Responsable(vide);
  const uint32_t p = Ressource(TypeGenreRessource::Professeur, vide), autre = Ressource(TypeGenreRessource::Professeur, mme);
  const QString rapport = Verifier(*v);
  EXPECT_EQ(rapport, QStringLiteral("TVerificateurCiviliteVide>TXiCivilite>%1> La civilité n°%1 a un libellé vide.¤").arg(vide));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Eleve.ModifierCivilite(%1,0)").arg(e1),
                                  QStringLiteral("Eleve.ModifierCivilite(%1,0)").arg(e2),
                                  QStringLiteral("Responsable.ModifierCivilite(%1,0)").arg(r),
                                  QStringLiteral("Professeur.ModifierCivilite(%1,0)").arg(p),
                                  QStringLiteral("Civilite.Supprimer(%1)").arg(vide)}));
  EXPECT_FALSE(Base->XiCivilite()->ArticleExiste(vide));
  EXPECT_EQ(Base->XiRessource()->Lire(autre).NumeroCivilite, mme);
}

TEST_F(VerificationsPersonnes, UnGenreDEtablissementSansLibelle) {
  auto v = Verificateur("TVerificateurGenreEtablissement", Base->XiGenreEtablissement());
  TypeGenreEtablissement g{.Libelle = ""};
  const uint32_t vide = Base->XiGenreEtablissement()->CreerArticle(g);
  const uint32_t e = test::TBaseKSTest::CreerDepuisDefauts(Base->XiEtablissement(), [&](TypeEtablissement& x) {
    x.Nom = "Lycée";
    x.RangEtablissement = 1;
    x.NumeroGenreEtablissement = vide;
    x.NumeroRNE = "0750001A";
  });
  EXPECT_EQ(Verifier(*v),
            QStringLiteral("TVerificateurGenreEtablissementVide>TXiGenreEtablissement>%1> Le genre établissement n°%1 a "
                           "un libellé vide.¤")
                .arg(vide));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Etablissement.ModifierGenreEtablissement(%1,0)").arg(e),
                                  QStringLiteral("GenreEtablissement.Supprimer(%1)").arg(vide)}));
  EXPECT_FALSE(Base->XiGenreEtablissement()->ArticleExiste(vide));
}

// ---------------------------------------------------------------------------
// Copies of the users base's users and groups

TEST_F(VerificationsPersonnes, LesCopiesSuiventLaBaseDesUtilisateurs) {
  Utilisateurs().Utilisateurs = {10, 11};
  Utilisateurs().NomsEtPrenoms = {{10, {"Durand", "Ana"}}, {11, {"Petit", "Léo"}}};
  Utilisateurs().Groupes = {5};
  Utilisateurs().NomsGroupes = {{5, "Profs"}};
  Utilisateurs().Affectations = {{10, 5}, {11, 5}};
  auto groupe = [&](uint32_t ANoOriginal, const QString& ANom) {
    TypeCopieGroupeUtilisateur g{.NoOriginal = ANoOriginal, .Nom = ANom};
    return Base->XiCopieGroupeUtilisateur()->CreerArticle(g);
  };
  auto copie = [&](uint32_t ANoOriginal, const QString& ANom, const QString& APrenom, uint32_t AGroupe) {
    TypeCopieUtilisateur u{.NoOriginal = ANoOriginal, .Nom = ANom, .Prenom = APrenom, .NoCopieGroupe = AGroupe};
    return Base->XiCopieUtilisateur()->CreerArticle(u);
  };
  const uint32_t profs = groupe(5, "Anciens profs"), autres = groupe(0, "Autres"), perdu = groupe(77, "Perdu");
  const uint32_t sansGroupeNiNom = groupe(0, "");
  const uint32_t perdue = copie(99, "X", "", 0), nom = copie(10, "Dupont", "Ana", 0);
  const uint32_t prenom = copie(11, "Petit", "Leo", 0), vide = copie(0, "", "", 0);
  const uint32_t mauvaisGroupe = copie(10, "Durand", "Ana", autres);

  // Without a users base, nothing is known to be wrong with the originals.
  Base.Gestion->AvecBaseUtilisateurs = false;
  auto groupes = Verificateur("TVerificateurCopieGroupeUtilisateur", Base->XiCopieGroupeUtilisateur());
  auto utilisateurs = Verificateur("TVerificateurCopieUtilisateur", Base->XiCopieUtilisateur());
  EXPECT_EQ(Verifier(*groupes, cOptionVerifAutomatique),
            QStringLiteral("TVerificateurCopieGroupeUtilisateurNom>TXiCopieGroupeUtilisateur>%1> La copie groupe "
                           "utilisateur n°%1 a un champ nom non renseigné.¤")
                .arg(sansGroupeNiNom));
  EXPECT_EQ(Verifier(*utilisateurs, cOptionVerifAutomatique),
            QStringLiteral("TVerificateurCopieUtilisateurNom>TXiCopieUtilisateur>%1> La copie utilisateur n°%1 a un "
                           "champ nom non renseigné.¤")
                .arg(vide));

  Base.Gestion->AvecBaseUtilisateurs = true;
  QString rapport = Verifier(*groupes);
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> NoOriginal incorrect\r\nModification article effectuée¤").arg(perdu)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> La copie groupe utilisateur n°%1 a un champ nom pas à jour.¤").arg(profs)));
  EXPECT_EQ(Base->XiCopieGroupeUtilisateur()->Lire(perdu).NoOriginal, 0u);
  EXPECT_EQ(Base->XiCopieGroupeUtilisateur()->Lire(profs).Nom, "Profs");
  EXPECT_FALSE(Base->XiCopieGroupeUtilisateur()->ArticleExiste(sansGroupeNiNom));

  Journal.clear();
  rapport = Verifier(*utilisateurs);
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> NoOriginal incorrect").arg(perdue))) << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> La copie utilisateur n°%1 a un champ nom pas à jour.¤").arg(nom)));
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> La copie utilisateur n°%1 a un champ prenom pas à jour.¤").arg(prenom)));
  EXPECT_TRUE(rapport.contains(
      QStringLiteral(">%1> La copie utilisateur n°%1 a un champ NoCopieGroupe pas à jour.\r\nModification article effectuée¤")
          .arg(mauvaisGroupe)));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("CopieUtilisateur.ModifierIdentite(%1,Durand,Ana)").arg(nom),
                                  QStringLiteral("CopieUtilisateur.ModifierIdentite(%1,Petit,Léo)").arg(prenom)}));
  EXPECT_EQ(Base->XiCopieUtilisateur()->Lire(perdue).NoOriginal, 0u);
  EXPECT_FALSE(Base->XiCopieUtilisateur()->ArticleExiste(vide));
  EXPECT_EQ(Base->XiCopieUtilisateur()->Lire(mauvaisGroupe).NoCopieGroupe, profs);
  EXPECT_EQ(Verifier(*utilisateurs), QString());

  // The group copy is not tested while the users base does not know this data server.
  ModifierRangeePersonnesEssai(Base->XiCopieUtilisateur(), mauvaisGroupe,
                               [&](TypeCopieUtilisateur& u) { u.NoCopieGroupe = autres; });
  Utilisateurs().ServeurCourantConnu = false;
  EXPECT_EQ(Verifier(*utilisateurs), QString());
}

// ---------------------------------------------------------------------------
// Parent ranks, print formats

TEST_F(VerificationsPersonnes, LesRangsDesResponsablesEtLesFormatsDImpression) {
  auto liens = Verificateur("TVerificateurRelationEleveResponsable", Base->XiRelationEleveResponsable());
  const uint32_t eleve = Eleve(0);
  std::map<uint32_t, uint32_t> niveaux;
  for (uint32_t niveau : {0u, 1u, 2u, 3u}) {
    TypeRelationEleveResponsable l;
    Base->XiRelationEleveResponsable()->InitialiserNouvelArticle(l);
    l.NumeroEleve = eleve;
    l.NumeroResponsable = Responsable(0);
    l.Niveau = niveau;
    niveaux[niveau] = Base->XiRelationEleveResponsable()->CreerArticle(l);
  }
  EXPECT_EQ(Verifier(*liens).count("Niveau incorrect\r\nSuppression article effectuée¤"), 2);
  for (const auto& [niveau, lien] : niveaux)
    EXPECT_EQ(Base->XiRelationEleveResponsable()->ArticleExiste(lien), niveau == 1 || niveau == 2) << niveau;

  auto formats = Verificateur("TVerificateurFormatImpression", Base->XiFormatImpression());
  const uint32_t f4 = test::TBaseKSTest::Creer(Base->XiFichierExterne(), TypeFichierExterne{.Genre = 4, .CheminRelatif = "a.mimp"});
  const uint32_t f5 = test::TBaseKSTest::Creer(Base->XiFichierExterne(), TypeFichierExterne{.Genre = 5, .CheminRelatif = "b"});
  auto format = [&](TypeGenreFormatImpression AGenre, uint32_t AFichier) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiFormatImpression(), [&](TypeFormatImpression& f) {
      f.NomDuFormat = QStringLiteral("F%1").arg(++FNoms);
      f.GenreFormat = AGenre;
      f.NumeroFichierExterne = AFichier;
    });
  };
  using G = TypeGenreFormatImpression;
  const uint32_t modeleBon = format(G::GFI_Modele, f4), modeleMauvais = format(G::GFI_Modele, f5);
  const uint32_t persoBon = format(G::GFI_FormatPerso, f5), persoMauvais = format(G::GFI_FormatPerso, f4);
  // A format whose file is gone (written past the table's reference check).
  const uint32_t sansFichier = format(G::GFI_Modele, f4);
  TTamponRecord copie(*Base->XiFormatImpression());
  Base->XiFormatImpression()->Description().Copier(Base->XiFormatImpression()->GetDonneesArticle(sansFichier), copie.Record());
  static_cast<TypeFormatImpression*>(copie.Record())->NumeroFichierExterne = 999;
  Base->XiFormatImpression()->Modifier(sansFichier, copie.Record());
  const QString rapport = Verifier(*formats);
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> Les parametres d'impression n°%1 référence un fichier du mauvais genre\r\n"
                                              "Suppression article effectuée¤")
                                   .arg(modeleMauvais)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> Les parametres d'impression  n°%1 référence un fichier externe inexistant")
                                   .arg(sansFichier)));
  for (uint32_t f : {modeleBon, persoBon}) EXPECT_TRUE(Base->XiFormatImpression()->ArticleExiste(f));
  for (uint32_t f : {modeleMauvais, persoMauvais, sansFichier}) EXPECT_FALSE(Base->XiFormatImpression()->ArticleExiste(f));
}

// ---------------------------------------------------------------------------
// Persons of sent messages

TEST_F(VerificationsPersonnes, LesPersonnesDesSMSEtLettresEnvoyes) {
  const uint32_t eleve = Eleve(0), prof = Ressource(TypeGenreRessource::Professeur);
  auto sms = Verificateur("TVerificateurSMSEnvoyeCP", Base->XiSMSEnvoye());
  for (auto& verification : VerificationsIndividusDeMessages(true)) sms->AjouterVerificationArticle(std::move(verification));
  const struct {
    int32_t GenreDestinataire;
    uint32_t Destinataire;
    int32_t GenreCible;
    uint32_t Cible;
    const char* Message;  // nil: kept
  } cas[] = {
      {int32_t(TypeGenreIndividu::GI_Etudiant), eleve, int32_t(TypeGenreIndividu::GI_Enseignant), prof, nullptr},
      {int32_t(TypeGenreIndividu::GI_Parent), 0, int32_t(TypeGenreIndividu::GI_Etudiant), 0, nullptr},
      {int32_t(TypeGenreIndividu::GI_Etudiant), 999, 0, 0, "TVerificateurDestinataireDeSMSEnvoye>TXiSMSEnvoye>%1> NumeroDestinataire incorrect"},
      {int32_t(TypeGenreIndividu::GI_Enseignant), prof, int32_t(TypeGenreIndividu::GI_MaitreDeStage), 999,
       "TVerificateurCibleDeSMSEnvoye>TXiSMSEnvoye>%1> NumeroCible incorrect"},
      {int32_t(TypeGenreIndividu::GI_Etudiant), prof + eleve + 50, 0, 0, ">%1> NumeroDestinataire incorrect"},
      {6, 999, 40, 999, nullptr},  // kinds beyond the known ones are not tested
  };
  std::vector<uint32_t> numeros;
  for (const auto& c : cas) {
    TypeSMSEnvoye s;
    Base->XiSMSEnvoye()->InitialiserNouvelArticle(s);
    s.VMSMID = QStringLiteral("V%1").arg(++FNoms);
    s._GenreDestinataire = c.GenreDestinataire;
    s.NumeroDestinataire = c.Destinataire;
    s._GenreCible = c.GenreCible;
    s.NumeroCible = c.Cible;
    numeros.push_back(Base->XiSMSEnvoye()->CreerArticle(s));
  }
  const QString rapport = Verifier(*sms);
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Base->XiSMSEnvoye()->ArticleExiste(numeros[i]), cas[i].Message == nullptr);
    if (cas[i].Message) {
      EXPECT_TRUE(rapport.contains(QString::fromUtf8(cas[i].Message).arg(numeros[i]))) << rapport.toStdString();
    }
  }

  // A letter whose student is gone (written past the table's reference check).
  auto lettres = Verificateur("TVerificateurLettreEnvoyeeCP", Base->XiLettreEnvoyee());
  for (auto& verification : VerificationsIndividusDeMessages(false)) lettres->AjouterVerificationArticle(std::move(verification));
  EXPECT_EQ(lettres->VerificationArticle(0)->ClassName(), "TVerificateurDestinataireDeLettreEnvoyee");
  TypeLettreEnvoyee l;
  Base->XiLettreEnvoyee()->InitialiserNouvelArticle(l);
  l._GenreDestinataire = int32_t(TypeGenreIndividu::GI_Etudiant);
  l.NumeroDestinataire = eleve;
  l._GenreCible = int32_t(TypeGenreIndividu::GI_Etudiant);
  l.NumeroCible = eleve;
  const uint32_t lettre = Base->XiLettreEnvoyee()->CreerArticle(l);
  EXPECT_EQ(Verifier(*lettres), QString());
  l = Base->XiLettreEnvoyee()->Lire(lettre);
  l.NumeroCible = 999;
  Base->XiLettreEnvoyee()->Modifier(lettre, &l);
  EXPECT_EQ(Verifier(*lettres), QStringLiteral("TVerificateurCibleDeLettreEnvoyee>TXiLettreEnvoyee>%1> NumeroCible "
                                               "incorrect\r\nSuppression article effectuée¤")
                                    .arg(lettre));
}

// ---------------------------------------------------------------------------
// Publication tabs

TEST_F(VerificationsPersonnes, LesOngletsPubliesEtLeursSousOnglets) {
  TXiPublicationSurInternet& p = *Base->XiPublicationSurInternet();
  auto noeud = [&](uint32_t APere, const QString& ANom, uint32_t AIndice, bool APublie) {
    TypePublicationSurInternet r;
    p.InitialiserNouvelArticle(r);
    r.IdentPere = APere ? p.Lire(APere).Ident : 0;
    r.Nom = ANom;
    r.Indice = AIndice;
    r.Publie = APublie;
    return p.CreerArticle(r);
  };
  auto v = Verificateur("TVerificateurPublicationSurInternet", &p);
  const uint32_t espace = noeud(0, "Espace", 2, true);
  // Published without a published sub-tab: the one of lowest index is published.
  const uint32_t publie = noeud(espace, "Onglet", 0, true);
  const uint32_t s3 = noeud(publie, "Onglet", 3, false), s1 = noeud(publie, "Onglet", 1, false);
  noeud(publie, "Autre", 0, true);
  // Unpublished with published sub-tabs: those are unpublished.
  const uint32_t depublie = noeud(espace, "Onglet", 1, false);
  const uint32_t t0 = noeud(depublie, "Onglet", 0, true), t1 = noeud(depublie, "Onglet", 1, true);
  // Spaces 0 and 7 are never tested.
  for (uint32_t indice : {0u, 7u}) {
    const uint32_t e = noeud(0, "Espace", indice, true);
    noeud(noeud(e, "Onglet", 0, true), "Onglet", 0, false);
  }
  const QString rapport = Verifier(*v);
  EXPECT_EQ(rapport, QStringLiteral("TVerificateurPublicationOnglet>TXiPublicationSurInternet>%1> Onglets publié sans "
                                    "sous-onglets publiés¤\r\n"
                                    "TVerificateurPublicationOnglet>TXiPublicationSurInternet>%2> Onglets depublié avec "
                                    "sous-onglets publiés¤")
                         .arg(publie)
                         .arg(depublie));
  EXPECT_EQ(Journal, QStringList({QStringLiteral("Publication.ModifierPublie(%1,true,true)").arg(s1),
                                  QStringLiteral("Publication.ModifierPublie(%1,false,true)").arg(t0),
                                  QStringLiteral("Publication.ModifierPublie(%1,false,true)").arg(t1)}));
  EXPECT_FALSE(bool(p.Lire(s3).Publie));
  EXPECT_EQ(Verifier(*v), QString());

  // A refused switch is ignored; the engine's bound ends the corrections.
  p.ModifierArticle(s1, [&] { auto r = p.Lire(s1); r.Publie = false; return r; }());
  Divers->RefuserPublication = true;
  EXPECT_TRUE(Verifier(*v).contains("Onglets publié sans sous-onglets publiés"));
  EXPECT_FALSE(bool(p.Lire(s1).Publie));
}
}  // namespace verifications_personnes_test
}  // namespace ks
