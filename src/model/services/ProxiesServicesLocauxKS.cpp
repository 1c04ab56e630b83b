#include "model/services/ProxiesServicesLocauxKS.h"

#include <QString>
#include <QStringList>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "core/application/InvocateursMultiples.h"
#include "core/application/LigneDeCommande.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/netbase/NetBase.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Tests.h"
#include "model/services/DroitsServiceKS.h"
#include "model/services/ServicesFichierExterne.h"

namespace ks {

KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, ServiceHorsTable, "Service absent de la table de création : %s")
KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, FabriqueEnDouble, "Fabrique déjà enregistrée pour le service %s")
KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, ServicesSansFabrique, "Services de la table de création non construits : %s")
KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, ServiceTestsFerme,
                    "Le service de vérification n'est pas ouvert aux clients de ce serveur")

namespace {

// The creation order of a planning base's services. The settings that
// choose where the automatic tasks write or read, and the web publication's
// settings, go to the administration's clients only.
// The verification service, made by the server's list alone, after its
// proxy-management service.
constexpr const char* cServiceTestsServeurKS = "TServiceTests";

constexpr TypeServiceLocalKS LignesServicesLocauxKS[] = {
    {"TServiceArchivage", TypeConstructionServiceKS::Archivage, {"IServiceArchivage", nullptr}, TypeDeClientAdministration},
    {"TServiceSauvegarde", TypeConstructionServiceKS::Sauvegarde, {"IServiceSauvegarde", nullptr}, TypeDeClientAdministration},
    {"TServiceParametresStatutProfesseur", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresStatutProfesseur", nullptr}, TypeDeClientPlanning},
    {"TServiceParametresConfiguration", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresConfiguration", nullptr}, TypeDeClientPlanning},
    {"TServiceParametresTemps", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresTemps", nullptr}, TypeDeClientPlanning},
    {"TServiceParametresIndispoParDefaut", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresIndispoParDefaut", nullptr}, TypeDeClientPlanning},
    {"TServiceParametresPropriete", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresPropriete", nullptr}, TypeDeClientPlanning},
    {"TServiceParametresNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceLettreEnvoyee", TypeConstructionServiceKS::ListeEtBase, {"IServiceLettreEnvoyee", "IServiceLettreEnvoyeeServeur"}, TypeDeClientPlanning},
    {"TServiceLettreType", TypeConstructionServiceKS::ListeEtBase, {"IServiceLettreType", "IServiceLettreTypeServeur"}, TypeDeClientPlanning},
    {"TServiceMailType", TypeConstructionServiceKS::ListeEtBase, {"IServiceMailType", nullptr}, TypeDeClientPlanning},
    {"TServiceRapportDImport", TypeConstructionServiceKS::RapportDImport, {"IServiceRapportDImport", nullptr}, TousTypesDeClient},
    {"TServiceSMSEnvoye", TypeConstructionServiceKS::ListeEtBase, {"IServiceSMSEnvoye", nullptr}, TypeDeClientPlanning},
    {"TServiceSMSType", TypeConstructionServiceKS::ListeEtBase, {"IServiceSMSType", nullptr}, TypeDeClientPlanning},
    {"TServiceEntete", TypeConstructionServiceKS::ListeEtBase, {"IServiceEntete", nullptr}, TypeDeClientPlanning},
    {"TServiceSignature", TypeConstructionServiceKS::ListeEtBase, {"IServiceSignature", nullptr}, TypeDeClientPlanning},
    {"TServiceSourceImportAuto", TypeConstructionServiceKS::SourceImportAuto, {"IServiceSourceImportAuto", nullptr}, TousTypesDeClient},
    {"TServiceAbsenceEleve", TypeConstructionServiceKS::ServiceKS, {"IServiceAbsenceEleve", nullptr}, TypeDeClientPlanning},
    {"TServiceActiviteEntreprise", TypeConstructionServiceKS::ServiceKS, {"IServiceActiviteEntreprise", nullptr}, TypeDeClientPlanning},
    {"TServiceAdministreUtilisateur", TypeConstructionServiceKS::ServiceKS, {"IServiceAdministreUtilisateur", nullptr}, TypeDeClientPlanning},
    {"TServiceAnnulationCours", TypeConstructionServiceKS::ServiceKS, {"IServiceAnnulationCours", nullptr}, TypeDeClientPlanning},
    {"TServiceAppel", TypeConstructionServiceKS::ServiceKS, {"IServiceAppel", nullptr}, TypeDeClientPlanning},
    {"TServiceAppreciation", TypeConstructionServiceKS::ServiceKS, {"IServiceAppreciation", nullptr}, TypeDeClientPlanning},
    {"TServiceAssurance", TypeConstructionServiceKS::ServiceKS, {"IServiceAssurance", nullptr}, TypeDeClientPlanning},
    {"TServiceAuthentifiant", TypeConstructionServiceKS::ServiceKS, {"IServiceAuthentifiant", nullptr}, TypeDeClientAucunClient},
    {"TServiceAutorisationProfesseur", TypeConstructionServiceKS::ServiceKS, {"IServiceAutorisationProfesseur", nullptr}, TypeDeClientPlanning},
    {"TServiceAvantageEnNature", TypeConstructionServiceKS::ServiceKS, {"IServiceAvantageEnNature", nullptr}, TypeDeClientPlanning},
    {"TServiceCalendrier", TypeConstructionServiceKS::ServiceKS, {"IServiceCalendrier", nullptr}, TypeDeClientPlanning},
    {"TServiceCalendrierNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceCalendrierNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceCalendrierNotationHistorique", TypeConstructionServiceKS::ServiceKS, {"IServiceCalendrierNotationHistorique", nullptr}, TypeDeClientPlanning},
    {"TServiceCivilite", TypeConstructionServiceKS::ServiceKS, {"IServiceCivilite", nullptr}, TypeDeClientPlanning},
    {"TServiceClasse", TypeConstructionServiceKS::ServiceKS, {"IServiceClasse", nullptr}, TypeDeClientPlanning},
    {"TServiceCopieGroupeUtilisateur", TypeConstructionServiceKS::ServiceKS, {"IServiceCopieGroupeUtilisateur", nullptr}, TypeDeClientPlanning},
    {"TServiceCopieUtilisateur", TypeConstructionServiceKS::ServiceKS, {"IServiceCopieUtilisateur", nullptr}, TypeDeClientPlanning},
    {"TServiceCours", TypeConstructionServiceKS::ServiceKS, {"IServiceCours", nullptr}, TypeDeClientPlanning},
    {"TServiceCoutHoraire", TypeConstructionServiceKS::ServiceKS, {"IServiceCoutHoraire", nullptr}, TypeDeClientPlanning},
    {"TServiceCursus", TypeConstructionServiceKS::ServiceKS, {"IServiceCursus", nullptr}, TypeDeClientPlanning},
    {"TServiceDecision", TypeConstructionServiceKS::ServiceKS, {"IServiceDecision", nullptr}, TypeDeClientPlanning},
    {"TServiceDemandeReservation", TypeConstructionServiceKS::ServiceKS, {"IServiceDemandeReservation", nullptr}, TypeDeClientPlanning},
    {"TServiceDemiPension", TypeConstructionServiceKS::ServiceKS, {"IServiceDemiPension", nullptr}, TypeDeClientPlanning},
    {"TServiceDevoir", TypeConstructionServiceKS::ServiceKS, {"IServiceDevoir", nullptr}, TypeDeClientPlanning},
    {"TServiceDocumentDeStage", TypeConstructionServiceKS::ServiceKS, {"IServiceDocumentDeStage", "IServiceDocumentDeStageServeur"}, TypeDeClientPlanning},
    {"TServiceDocumentJoint", TypeConstructionServiceKS::ServiceKS, {"IServiceDocumentJoint", "IServiceDocumentJointServeur"}, TypeDeClientPlanning},
    {"TServiceEleve", TypeConstructionServiceKS::ServiceKS, {"IServiceEleve", nullptr}, TypeDeClientPlanning},
    {"TServiceEleveHistorique", TypeConstructionServiceKS::ServiceKS, {"IServiceEleveHistorique", nullptr}, TypeDeClientPlanning},
    {"TServiceEntreprise", TypeConstructionServiceKS::ServiceKS, {"IServiceEntreprise", nullptr}, TypeDeClientPlanning},
    {"TServiceEtablissement", TypeConstructionServiceKS::ServiceKS, {"IServiceEtablissement", nullptr}, TypeDeClientPlanning},
    {"TServiceExportICAL", TypeConstructionServiceKS::ServiceKS, {"IServiceExportICAL", nullptr}, TypeDeClientAdministration},
    {"TServiceExportVelmara", TypeConstructionServiceKS::ServiceKS, {"IServiceExportVelmara", nullptr}, TypeDeClientAdministration},
    {"TServiceExportSQL", TypeConstructionServiceKS::ServiceKS, {"IServiceExportSQL", nullptr}, TypeDeClientAdministration},
    {"TServiceExportTexte", TypeConstructionServiceKS::ServiceKS, {"IServiceExportTexte", nullptr}, TypeDeClientAdministration},
    {"TServiceFamille", TypeConstructionServiceKS::ServiceKS, {"IServiceFamille", nullptr}, TypeDeClientPlanning},
    {"TServiceFonctionDansEntreprise", TypeConstructionServiceKS::ServiceKS, {"IServiceFonctionDansEntreprise", nullptr}, TypeDeClientPlanning},
    {"TServiceFormatImpression", TypeConstructionServiceKS::ServiceKS, {"IServiceFormatImpression", nullptr}, TypeDeClientPlanning},
    {"TServiceGenreEtablissement", TypeConstructionServiceKS::ServiceKS, {"IServiceGenreEtablissement", nullptr}, TypeDeClientPlanning},
    {"TServiceGenreNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceGenreNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceGroupe", TypeConstructionServiceKS::ServiceKS, {"IServiceGroupe", nullptr}, TypeDeClientPlanning},
    {"TServiceImportSQL", TypeConstructionServiceKS::ServiceKS, {"IServiceImportSQL", nullptr}, TypeDeClientAdministration},
    {"TServiceImportTexte", TypeConstructionServiceKS::ServiceKS, {"IServiceImportTexte", nullptr}, TypeDeClientAdministration},
    {"TServiceIncompatibiliteMatieres", TypeConstructionServiceKS::ServiceKS, {"IServiceIncompatibiliteMatieres", nullptr}, TypeDeClientPlanning},
    {"TServiceJourFerie", TypeConstructionServiceKS::ServiceKS, {"IServiceJourFerie", nullptr}, TypeDeClientPlanning},
    {"TServiceLibelleHeure", TypeConstructionServiceKS::ServiceKS, {"IServiceLibelleHeure", nullptr}, TypeDeClientPlanning},
    {"TServiceLibelleSequence", TypeConstructionServiceKS::ServiceKS, {"IServiceLibelleSequence", nullptr}, TypeDeClientPlanning},
    {"TServiceLienParente", TypeConstructionServiceKS::ServiceKS, {"IServiceLienParente", nullptr}, TypeDeClientPlanning},
    {"TServiceLieu", TypeConstructionServiceKS::ServiceKS, {"IServiceLieu", nullptr}, TypeDeClientPlanning},
    {"TServiceMaitreDeStage", TypeConstructionServiceKS::ServiceKS, {"IServiceMaitreDeStage", nullptr}, TypeDeClientPlanning},
    {"TServiceMaquetteBulletin", TypeConstructionServiceKS::ServiceKS, {"IServiceMaquetteBulletin", nullptr}, TypeDeClientPlanning},
    {"TServiceMaquetteReleve", TypeConstructionServiceKS::ServiceKS, {"IServiceMaquetteReleve", nullptr}, TypeDeClientPlanning},
    {"TServiceMatiere", TypeConstructionServiceKS::ServiceKS, {"IServiceMatiere", nullptr}, TypeDeClientPlanning},
    {"TServiceMatiereCursus", TypeConstructionServiceKS::ServiceKS, {"IServiceMatiereCursus", nullptr}, TypeDeClientPlanning},
    {"TServiceModaliteAdmission", TypeConstructionServiceKS::ServiceKS, {"IServiceModaliteAdmission", nullptr}, TypeDeClientPlanning},
    {"TServiceModeleCours", TypeConstructionServiceKS::ServiceKS, {"IServiceModeleCours", nullptr}, TypeDeClientPlanning},
    {"TServiceModificationTraduction", TypeConstructionServiceKS::ServiceKS, {"IServiceModificationTraduction", nullptr}, TypeDeClientPlanning},
    {"TServiceModule", TypeConstructionServiceKS::ServiceKS, {"IServiceModule", nullptr}, TypeDeClientPlanning},
    {"TServiceModuleNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceModuleNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceModuleNotationHistorique", TypeConstructionServiceKS::ServiceKS, {"IServiceModuleNotationHistorique", nullptr}, TypeDeClientPlanning},
    {"TServiceMotifAbsence", TypeConstructionServiceKS::ServiceKS, {"IServiceMotifAbsence", nullptr}, TypeDeClientPlanning},
    {"TServiceMotifAnnulation", TypeConstructionServiceKS::ServiceKS, {"IServiceMotifAnnulation", nullptr}, TypeDeClientPlanning},
    {"TServiceMotifCotisation", TypeConstructionServiceKS::ServiceKS, {"IServiceMotifCotisation", nullptr}, TypeDeClientPlanning},
    {"TServiceMoyenneHistorique", TypeConstructionServiceKS::ServiceKS, {"IServiceMoyenneHistorique", nullptr}, TypeDeClientPlanning},
    {"TServiceMutuelle", TypeConstructionServiceKS::ServiceKS, {"IServiceMutuelle", nullptr}, TypeDeClientPlanning},
    {"TServiceNoteDEleve", TypeConstructionServiceKS::ServiceKS, {"IServiceNoteDEleve", nullptr}, TypeDeClientPlanning},
    {"TServiceOption", TypeConstructionServiceKS::ServiceKS, {"IServiceOption", nullptr}, TypeDeClientPlanning},
    {"TServiceOral", TypeConstructionServiceKS::ServiceKS, {"IServiceOral", nullptr}, TypeDeClientPlanning},
    {"TServicePanneauLumineux", TypeConstructionServiceKS::ServiceKS, {"IServicePanneauLumineux", nullptr}, TypeDeClientPlanning},
    {"TServicePartition", TypeConstructionServiceKS::ServiceKS, {"IServicePartition", nullptr}, TypeDeClientPlanning},
    {"TServicePays", TypeConstructionServiceKS::ServiceKS, {"IServicePays", nullptr}, TypeDeClientPlanning},
    {"TServicePeriode", TypeConstructionServiceKS::ServiceKS, {"IServicePeriode", nullptr}, TypeDeClientPlanning},
    {"TServicePeriodeNotation", TypeConstructionServiceKS::ServiceKS, {"IServicePeriodeNotation", nullptr}, TypeDeClientPlanning},
    {"TServicePeriodeNotationHistorique", TypeConstructionServiceKS::ServiceKS, {"IServicePeriodeNotationHistorique", nullptr}, TypeDeClientPlanning},
    {"TServicePersonnel", TypeConstructionServiceKS::ServiceKS, {"IServicePersonnel", nullptr}, TypeDeClientPlanning},
    {"TServicePhoto", TypeConstructionServiceKS::ServiceKS, {"IServicePhoto", "IServicePhotoServeur"}, TypeDeClientPlanning},
    {"TServicePonderation", TypeConstructionServiceKS::ServiceKS, {"IServicePonderation", nullptr}, TypeDeClientPlanning},
    {"TServiceProfesseur", TypeConstructionServiceKS::ServiceKS, {"IServiceProfesseur", nullptr}, TypeDeClientPlanning},
    {"TServiceProfession", TypeConstructionServiceKS::ServiceKS, {"IServiceProfession", nullptr}, TypeDeClientPlanning},
    {"TServiceProgramme", TypeConstructionServiceKS::ServiceKS, {"IServiceProgramme", nullptr}, TypeDeClientPlanning},
    {"TServiceProgrammeContenu", TypeConstructionServiceKS::ServiceKS, {"IServiceProgrammeContenu", nullptr}, TypeDeClientPlanning},
    {"TServiceProvince", TypeConstructionServiceKS::ServiceKS, {"IServiceProvince", nullptr}, TypeDeClientPlanning},
    {"TServicePublicationSurInternet", TypeConstructionServiceKS::ServiceKS, {"IServicePublicationSurInternet", nullptr}, TypeDeClientAdministration},
    {"TServiceRegroupementCours", TypeConstructionServiceKS::ServiceKS, {"IServiceRegroupementCours", nullptr}, TypeDeClientPlanning},
    {"TServiceRelationEleveResponsable", TypeConstructionServiceKS::ServiceKS, {"IServiceRelationEleveResponsable", nullptr}, TypeDeClientPlanning},
    {"TServiceRelationHistoriquePeriodeNotationModuleNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceRelationHistoriquePeriodeNotationModuleNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceRelationHistoriquePeriodeNotationServiceNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceRelationHistoriquePeriodeNotationServiceNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceRelationHistoriqueRessourceEleve", TypeConstructionServiceKS::ServiceKS, {"IServiceRelationHistoriqueRessourceEleve", nullptr}, TypeDeClientPlanning},
    {"TServiceRelationHistoriqueRessourcePeriodeNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceRelationHistoriqueRessourcePeriodeNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceRelationHistoriqueServiceNotationModuleNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceRelationHistoriqueServiceNotationModuleNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceResponsable", TypeConstructionServiceKS::ServiceKS, {"IServiceResponsable", nullptr}, TypeDeClientPlanning},
    {"TServiceRessource", TypeConstructionServiceKS::ServiceKS, {"IServiceRessource", nullptr}, TypeDeClientPlanning},
    {"TServiceRessourceCursus", TypeConstructionServiceKS::ServiceKS, {"IServiceRessourceCursus", nullptr}, TypeDeClientPlanning},
    {"TServiceRessourceHistorique", TypeConstructionServiceKS::ServiceKS, {"IServiceRessourceHistorique", nullptr}, TypeDeClientPlanning},
    {"TServiceSalle", TypeConstructionServiceKS::ServiceKS, {"IServiceSalle", nullptr}, TypeDeClientPlanning},
    {"TServiceServiceNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceServiceNotation", nullptr}, TypeDeClientPlanning},
    {"TServiceServiceNotationHistorique", TypeConstructionServiceKS::ServiceKS, {"IServiceServiceNotationHistorique", nullptr}, TypeDeClientPlanning},
    {"TServiceSite", TypeConstructionServiceKS::ServiceKS, {"IServiceSite", nullptr}, TypeDeClientPlanning},
    {"TServiceSituation", TypeConstructionServiceKS::ServiceKS, {"IServiceSituation", nullptr}, TypeDeClientPlanning},
    {"TServiceSousFamille", TypeConstructionServiceKS::ServiceKS, {"IServiceSousFamille", nullptr}, TypeDeClientPlanning},
    {"TServiceStage", TypeConstructionServiceKS::ServiceKS, {"IServiceStage", nullptr}, TypeDeClientPlanning},
    {"TServiceStatutProfesseur", TypeConstructionServiceKS::ServiceKS, {"IServiceStatutProfesseur", nullptr}, TypeDeClientPlanning},
    {"TServiceTD", TypeConstructionServiceKS::ServiceKS, {"IServiceTD", nullptr}, TypeDeClientPlanning},
    {"TServiceTypologieCours", TypeConstructionServiceKS::ServiceKS, {"IServiceTypologieCours", nullptr}, TypeDeClientPlanning},
    {"TServiceURL", TypeConstructionServiceKS::ServiceKS, {"IServiceURL", nullptr}, TypeDeClientPlanning},
    {"TServiceFichierParametreUtilisateur", TypeConstructionServiceKS::FichierParametreUtilisateur, {"IServiceFichierParametreUtilisateur", nullptr}, TousTypesDeClient},
};

std::unordered_map<QString, TFabriqueServiceKS>& FabriquesServicesKS() {
  static std::unordered_map<QString, TFabriqueServiceKS> fabriques;
  return fabriques;
}

bool LigneServiceKSExiste(const char* AClasse) {
  for (const TypeServiceLocalKS& ligne : LignesServicesLocauxKS)
    if (std::strcmp(ligne.Classe, AClasse) == 0) return true;
  return std::strcmp(AClasse, cServiceTestsServeurKS) == 0;
}

std::optional<bool> g_ServiceTestsForce;
bool g_SansFabriqueTraces = false;

// The rows without a maker, named once to the "Services" trace.
void TracerServicesSansFabrique() {
  if (g_SansFabriqueTraces) return;
  const std::vector<const TypeServiceLocalKS*> absents = ServicesLocauxSansFabrique();
  if (absents.empty()) return;
  g_SansFabriqueTraces = true;
  QStringList noms;
  for (const TypeServiceLocalKS* ligne : absents) noms << QString::fromLatin1(ligne->Classe);
  TTraceSimple::Tracer(QStringLiteral("Services"),
                       Format(ProxiesServicesLocauxKS_RS_ServicesSansFabrique(), noms.join(QStringLiteral(", "))), 1);
}

std::unique_ptr<TListeProxiesServicesInvocables> CreerListeProxiesServicesKS(TNetBase* ANetBase, bool AServeur) {
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) throw EInvalidCast();
  if (AServeur) return std::make_unique<TProxiesServicesLocauxServeurKS>(base, ANetBase);
  return std::make_unique<TProxiesServicesLocauxKS>(base, ANetBase);
}

}  // namespace

std::span<const TypeServiceLocalKS> ServicesLocauxKS() { return LignesServicesLocauxKS; }

void EnregistrerFabriqueServiceKS(const char* AClasse, TFabriqueServiceKS AFabrique) {
  const QString classe = QString::fromLatin1(AClasse);
  if (!LigneServiceKSExiste(AClasse) || !AFabrique)
    throw EListError(Format(ProxiesServicesLocauxKS_RS_ServiceHorsTable(), classe));
  if (!FabriquesServicesKS().emplace(classe, AFabrique).second)
    throw EListError(Format(ProxiesServicesLocauxKS_RS_FabriqueEnDouble(), classe));
}

void RetirerFabriqueServiceKS(const char* AClasse) { FabriquesServicesKS().erase(QString::fromLatin1(AClasse)); }

std::vector<const TypeServiceLocalKS*> ServicesLocauxSansFabrique() {
  std::vector<const TypeServiceLocalKS*> absents;
  for (const TypeServiceLocalKS& ligne : LignesServicesLocauxKS)
    if (!FabriquesServicesKS().contains(QString::fromLatin1(ligne.Classe))) absents.push_back(&ligne);
  return absents;
}

bool ServiceTestsOuvertAuxClients() {
  if (g_ServiceTestsForce) return *g_ServiceTestsForce;
  return TLigneDeCommande::ParametrePresent(QStringLiteral("ServiceTests"));
}

void ForcerServiceTestsOuvertAuxClients(std::optional<bool> AOuvert) { g_ServiceTestsForce = AOuvert; }

TProxiesServicesLocauxKS::TProxiesServicesLocauxKS(TBaseXiKS* ABaseXiKS, TNetBase* ANetBase) {
  TracerServicesSansFabrique();
  const TypeCreationServiceKS creation{this, ANetBase, ABaseXiKS};
  for (const TypeServiceLocalKS& ligne : LignesServicesLocauxKS) {
    const auto it = FabriquesServicesKS().find(QString::fromLatin1(ligne.Classe));
    if (it != FabriquesServicesKS().end()) it->second(creation);
  }
}

void TProxiesServicesLocauxKS::InvoquerViaProxy(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AReponse,
                                                const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                                                IInterface* AContexteSerialisation) {
  // Refused before anything runs: the envelope opens no transaction.
  if (AGuidService == IServiceTests::IID && !ServiceTestsOuvertAuxClients())
    throw Exception(ProxiesServicesLocauxKS_RS_ServiceTestsFerme());
  const TInstantaneDroitsAppel droits;
  TListeProxiesServicesInvocables::InvoquerViaProxy(AGuidService, AIndiceMethode, AReponse, ADonneesAnnexes, AParametres,
                                                    AContexteSerialisation);
}

TProxiesServicesLocauxServeurKS::TProxiesServicesLocauxServeurKS(TBaseXiKS* ABaseXiKS, TNetBase* ANetBase)
    : TProxiesServicesLocauxKS(ABaseXiKS, ANetBase) {
  CreerServicesFichierExterne(this, ABaseXiKS, dynamic_cast<IControleBase*>(ANetBase));
  // From here on every remote call on this list runs in a transaction of the base.
  SetGestionDonneesAnnexes(Nouveau<TGestionDonneesAnnexesBaseXi>(ABaseXiKS).get());
  Nouveau<TServiceGestionProxies>(this, ABaseXiKS->GestionnaireInvocateurs());
  const auto tests = FabriquesServicesKS().find(QString::fromLatin1(cServiceTestsServeurKS));
  if (tests != FabriquesServicesKS().end()) tests->second(TypeCreationServiceKS{this, ANetBase, ABaseXiKS});
}

void DeclarerListesProxiesServicesKS() { DefinirFabriqueListeProxiesBase(&CreerListeProxiesServicesKS); }

KS_CLASSE_DEFINIE(TProxiesServicesLocauxKS)
KS_CLASSE_DEFINIE(TProxiesServicesLocauxServeurKS)

}  // namespace ks
