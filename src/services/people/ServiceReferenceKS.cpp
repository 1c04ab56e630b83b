/*
 * Turns a table of links, each tying one parameter of one method to a database table, into the
 * description that a client proxy uses to carry calls to a service. The constructor only keeps
 * what the subclass supplies; the work happens when DeclarerProxies runs, which reads the links,
 * resolves each one to a table of the base and attaches the matching serialiser to the parameter.
 * A subclass can then adjust the description through a hook before the proxy is built and
 * recorded. A separate helper lets service methods demand at least one of several rights.
 */
#include "services/people/ServiceReferenceKS.h"

#include <QString>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/types/TypeInfo.h"
#include "database/base/BaseXi.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/services/GestionProxies.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/Administre.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/sql/TextesCours.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// Nothing is resolved or registered here: the table, the interface identifier, the links and the
// client types wait for DeclarerProxies. ALiaisons is a span, so FLiaisons refers to the caller's
// array without copying it; that array must outlive this object's use of it, which an array of
// static duration does and a local one does not. ATable is kept as a plain pointer and nothing in
// this source frees it.
TServiceReferenceKS::TServiceReferenceKS(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS, TXiClientServeur_* ATable, const TGUID& AInterface,
                                         std::span<const TypeLiaisonParametre> ALiaisons, uint32_t ATypesDeClient)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS),
      FTable(ATable),
      FInterface(AInterface),
      FLiaisons(ALiaisons),
      FTypesDeClient(ATypesDeClient) {}

// Binds the free function to this service's own base and passes FTable as the answer for links
// that stand for the service's table.
TXiClientServeur_* TServiceReferenceKS::TableDe(TypeTableLiaison ATable) const {
  return TableDeLiaison(*BaseXiKS(), ATable, FTable);
}

// Kept free of any service object so that a link can be resolved from a base and a fallback table
// alone. The result is a borrowed pointer, either the base's own table or AService exactly as
// given, null included. For example, Pays gives base->XiPays() whatever AService is, while Service
// gives AService whatever the base holds.
TXiClientServeur_* TableDeLiaison(TBaseXiKS& ABaseXiKS, TypeTableLiaison ATable, TXiClientServeur_* AService) {
  TBaseXiKS* base = &ABaseXiKS;
  switch (ATable) {
    case TypeTableLiaison::Service: return AService;
    case TypeTableLiaison::Pays: return base->XiPays();
    case TypeTableLiaison::Ressource: return base->XiRessource();
    case TypeTableLiaison::QuotitesProfesseur: return base->XiQuotitesProfesseur();
    case TypeTableLiaison::AutorisationProfesseur: return base->XiAutorisationProfesseur();
    case TypeTableLiaison::Civilite: return base->XiCivilite();
    case TypeTableLiaison::Lieu: return base->XiLieu();
    case TypeTableLiaison::Province: return base->XiProvince();
    case TypeTableLiaison::FichierExterne: return base->XiFichierExterne();
    case TypeTableLiaison::StatutProfesseur: return base->XiStatutProfesseur();
    case TypeTableLiaison::CoutHoraire: return base->XiCoutHoraire();
    case TypeTableLiaison::TrajetSite: return base->XiTrajetSite();
    case TypeTableLiaison::Matiere: return base->XiMatiere();
    case TypeTableLiaison::CopieUtilisateur: return base->XiCopieUtilisateur();
    case TypeTableLiaison::Calendrier: return base->XiCalendrier();
    case TypeTableLiaison::TypologieCours: return base->XiTypologieCours();
    case TypeTableLiaison::Ponderation: return base->XiPonderation();
    case TypeTableLiaison::Site: return base->XiSite();
    case TypeTableLiaison::SousFamille: return base->XiSousFamille();
    case TypeTableLiaison::Assurance: return base->XiAssurance();
    case TypeTableLiaison::Mutuelle: return base->XiMutuelle();
    case TypeTableLiaison::MotifCotisation: return base->XiMotifCotisation();
    case TypeTableLiaison::ModaliteAdmission: return base->XiModaliteAdmission();
    case TypeTableLiaison::Famille: return base->XiFamille();
    // An ordinary table in spite of its name: unlike the ParGenre values, it needs no second
    // parameter to choose the table.
    case TypeTableLiaison::GenreEtablissement: return base->XiGenreEtablissement();
    case TypeTableLiaison::LettreType: return base->XiLettreType();
    case TypeTableLiaison::SMSType: return base->XiSMSType();
    case TypeTableLiaison::MotifAbsence: return base->XiMotifAbsence();
    case TypeTableLiaison::Eleve: return base->XiEleve();
    case TypeTableLiaison::Cours: return base->XiCours();
    case TypeTableLiaison::RelationRessourceEleve: return base->XiRelationRessourceEleve();
    case TypeTableLiaison::Entete: return base->XiEntete();
    case TypeTableLiaison::LettreEnvoyee: return base->XiLettreEnvoyee();
    // For these values the table depends on another argument of each call, so no single table can
    // be right here. DeclarerProxies handles them before it would call TableDe; AService is only a
    // placeholder result. ParGenreApport and ParDemandeur below follow the same rule. A new value
    // of this sort needs its own branch there too, or its numbers would be tied to the service's
    // table.
    case TypeTableLiaison::ParGenreIndividu:
    case TypeTableLiaison::Administre:
    case TypeTableLiaison::ParGenreFamille:
    case TypeTableLiaison::ParGenreModifiant: return AService;
    case TypeTableLiaison::Cursus: return base->XiCursus();
    case TypeTableLiaison::Module: return base->XiModule();
    case TypeTableLiaison::RelationCursusModule: return base->XiRelationCursusModule();
    case TypeTableLiaison::MatiereCursus: return base->XiMatiereCursus();
    case TypeTableLiaison::LibelleMatiereCursus: return base->XiLibelleMatiereCursus();
    case TypeTableLiaison::ApportCursus: return base->XiApportCursus();
    case TypeTableLiaison::RessourceCursus: return base->XiRessourceCursus();
    case TypeTableLiaison::PersonnalisationCursus: return base->XiPersonnalisationCursus();
    case TypeTableLiaison::Periode: return base->XiPeriode();
    case TypeTableLiaison::Programme: return base->XiProgramme();
    case TypeTableLiaison::ProgrammeContenu: return base->XiProgrammeContenu();
    case TypeTableLiaison::URL: return base->XiURL();
    case TypeTableLiaison::DocumentJoint: return base->XiDocumentJoint();
    case TypeTableLiaison::ParGenreApport: return AService;
    case TypeTableLiaison::CopieGroupeUtilisateur: return base->XiCopieGroupeUtilisateur();
    case TypeTableLiaison::HistoriqueCoursDemande: return base->XiDemandeReservationHistoriqueCours();
    case TypeTableLiaison::HistoriqueRessourceDemande: return base->XiRelationDemandeReservationHistoriqueCoursRessource();
    case TypeTableLiaison::DestinataireDemande: return base->XiRelationDemandeReservationDestinataire();
    case TypeTableLiaison::RelationPanneauRessource: return base->XiRelationPanneauLumineuxRessource();
    case TypeTableLiaison::ParDemandeur: return AService;
    case TypeTableLiaison::Situation: return base->XiSituation();
    case TypeTableLiaison::Profession: return base->XiProfession();
    case TypeTableLiaison::LienParente: return base->XiLienParente();
    case TypeTableLiaison::Responsable: return base->XiResponsable();
    case TypeTableLiaison::Entreprise: return base->XiEntreprise();
    case TypeTableLiaison::ActiviteEntreprise: return base->XiActiviteEntreprise();
    case TypeTableLiaison::FonctionDansEntreprise: return base->XiFonctionDansEntreprise();
    case TypeTableLiaison::MaitreDeStage: return base->XiMaitreDeStage();
    case TypeTableLiaison::Stage: return base->XiStage();
    case TypeTableLiaison::AvantageEnNature: return base->XiAvantageEnNature();
    case TypeTableLiaison::DocumentDeStage: return base->XiDocumentDeStage();
  }
  // Reached only for a value that matches no case. With no default label in the switch, a compiler
  // can still warn when an enumerator is added without a case.
  return AService;
}

// The order matters: the links are applied first, then the subclass's hook, and the proxy is built
// last from the finished description. One run records one proxy for FInterface; a service that
// offers a second interface, as TServicePhoto does for its reads, overrides this method.
void TServiceReferenceKS::DeclarerProxies() {
  // The interface must already be known to TrouverCodeInterface, since its declaration is read at
  // once.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(FInterface)->Declaration);
  // One entry covers one parameter, so a method with two linked parameters takes two entries. With
  // no entries the description stays as the interface declares it.
  for (const TypeLiaisonParametre& l : FLiaisons) {
    const QString methode = QString::fromLatin1(l.Methode), parametre = QString::fromLatin1(l.Parametre);
    // Links whose table varies by call are tested first, so Article has no effect on them.
    // Administre and ParDemandeur expect the companion parameter to be called exactly
    // AGenreAdministre or AGenreDemandeur; the four ParGenre values take its name from
    // ParametreGenre, which must then be filled in. Other links have one fixed table and Article
    // picks the serialiser: Pays with Article false ties a row number to XiPays(), and with
    // Article true ties a whole row to that same table.
    if (l.Table == TypeTableLiaison::Administre)
      SetSerialisateurNumeroEtGenreArticle(description.get(), methode, parametre, QStringLiteral("AGenreAdministre"),
                                           BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreAdministre>()));
    else if (l.Table == TypeTableLiaison::ParDemandeur)
      SetSerialisateurNumeroEtGenreArticle(description.get(), methode, parametre, QStringLiteral("AGenreDemandeur"),
                                           {BaseXiKS()->XiRessource(), BaseXiKS()->XiCopieUtilisateur()});
    else if (l.Table == TypeTableLiaison::ParGenreFamille)
      SetSerialisateurNumeroEtGenreArticle(description.get(), methode, parametre,
                                           QString::fromLatin1(l.ParametreGenre),
                                           BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreFamilles>()));
    else if (l.Table == TypeTableLiaison::ParGenreIndividu)
      SetSerialisateurNumeroEtGenreArticle(description.get(), methode, parametre,
                                           QString::fromLatin1(l.ParametreGenre),
                                           BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreIndividu>()));
    else if (l.Table == TypeTableLiaison::ParGenreModifiant)
      SetSerialisateurNumeroEtGenreArticle(description.get(), methode, parametre,
                                           QString::fromLatin1(l.ParametreGenre),
                                           BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreModifiant>()));
    else if (l.Table == TypeTableLiaison::ParGenreApport)
      SetSerialisateurNumeroEtGenreArticle(description.get(), methode, parametre,
                                           QString::fromLatin1(l.ParametreGenre),
                                           BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreApport>()));
    else if (l.Article)
      SetSerialisateurArticle(description.get(), methode, parametre, TableDe(l.Table));
    else
      SetSerialisateurNumeroArticle(description.get(), methode, parametre, TableDe(l.Table));
  }
  // Called after the loop so that an override finds the links' serialisers in place and can add to
  // them or replace them.
  CompleterDescription(description.get());
  // FTypesDeClient goes to the proxy unchanged; it plays no part in how parameters are serialised.
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, FTypesDeClient);
  RecenserProxy(proxy.get());
}

// Does nothing by default: a subclass whose links say everything has no need to override it.
void TServiceReferenceKS::CompleterDescription(IInfoServiceInvocable*) {}

// The rights are alternatives, not a cumulative demand. With two rights of which only the second
// is held, the first test fails, the second returns and the call goes on. An empty list grants
// nothing and ends in the refusal. There is no result to test, so a caller should place this
// before its first change.
void TServiceReferenceKS::ExigerUnDe(std::initializer_list<Droit> ADroits) {
  for (const Droit d : ADroits)
    if (Possede(d)) return;
  // Reached only once every listed right has been tested and none is held.
  LeverDroitsInsuffisants();
}

KS_CLASSE_DEFINIE(TServiceReferenceKS)

}  // namespace ks
