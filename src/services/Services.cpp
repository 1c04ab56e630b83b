/*
 * Brings the services library up and down as one counted unit. InitialiserServices starts the
 * network, then, on the passage of the counter from 0 to 1, registers the pipe interfaces and the
 * makers of the services; nested calls stop after the network. FinaliserServices takes the makers
 * out when the counter comes back to 0, broadly last in first out, and then releases the network.
 * The two functions share only the counter, so each start must be paired with one stop. A new
 * service needs its call in both lists.
 */
#include "services/Services.h"

#include "network/Network.h"
#include "services/administration/ServiceEtablissement.h"
#include "services/administration/ServiceFormatImpression.h"
#include "services/administration/ServiceParametresConfiguration.h"
#include "services/administration/ServicesExportsImports.h"
#include "services/administration/ServicesPublication.h"
#include "services/administration/ServicesSauvegardeArchivage.h"
#include "services/communication/InterfacesServiceCommunication.h"
#include "services/grading/ServiceAppreciation.h"
#include "services/grading/ServiceCalendrierNotation.h"
#include "services/grading/ServiceCalendrierNotationHistorique.h"
#include "services/grading/ServicesNotationHistorique.h"
#include "services/grading/ServiceDevoir.h"
#include "services/grading/ServiceMaquette.h"
#include "services/grading/ServiceModuleNotation.h"
#include "services/grading/ServiceOral.h"
#include "services/grading/ServiceParametresNotation.h"
#include "services/grading/ServicePeriodeNotation.h"
#include "services/grading/ServiceServiceNotation.h"
#include "services/people/ServiceAuthentifiant.h"
#include "services/people/ServiceDocumentJoint.h"
#include "services/people/ServicesEntreprise.h"
#include "services/people/ServiceFamille.h"
#include "services/people/ServiceAutorisationProfesseur.h"
#include "services/people/ServiceDemiPension.h"
#include "services/people/ServiceAbsenceEleve.h"
#include "services/people/ServiceEleve.h"
#include "services/people/ServiceEleveHistorique.h"
#include "services/people/ServicesAppelMotifAbsence.h"
#include "services/people/ServicesLettres.h"
#include "services/administration/ServicesRapportsImport.h"
#include "services/administration/ServiceFichierParametreUtilisateur.h"
#include "services/people/ServicesSMS.h"
#include "services/people/ServicesMailsSignatures.h"
#include "services/people/ServiceEntete.h"
#include "services/people/ServicesReferencePersonnes.h"
#include "services/people/ServicesStage.h"
#include "services/people/ServicePersonnel.h"
#include "services/people/ServicePhoto.h"
#include "services/people/ServicesCopiesUtilisateurs.h"
#include "services/people/ServicesResponsable.h"
#include "services/people/ServicesStatutsProfesseurs.h"
#include "services/timetable/ServiceAnnulationCours.h"
#include "services/timetable/ServiceCalendrier.h"
#include "services/timetable/ServiceClasse.h"
#include "services/timetable/CompatibiliteRessources.h"
#include "services/timetable/ServiceCours.h"
#include "services/timetable/ServiceGroupe.h"
#include "services/timetable/ServiceMatiere.h"
#include "services/timetable/ServiceDemandeReservation.h"
#include "services/timetable/ServiceModeleCours.h"
#include "services/timetable/ServicePanneauLumineux.h"
#include "services/timetable/ServiceTests.h"
#include "services/timetable/ServicesCursus.h"
#include "services/timetable/ServicesProgramme.h"
#include "services/timetable/ServiceParametresIndispoParDefaut.h"
#include "services/timetable/ServiceParametresTemps.h"
#include "services/timetable/ServicePartition.h"
#include "services/saisiesweb/ServiceDuruvOvo.h"
#include "services/timetable/ServiceProfesseur.h"
#include "services/timetable/ServiceRessource.h"
#include "services/timetable/ServiceSalle.h"
#include "services/timetable/ServicesLibellesGrille.h"
#include "services/timetable/ServicesPartiesClasse.h"
#include "services/timetable/ServicesPeriodes.h"
#include "services/timetable/ServicesReferencesHoraire.h"
#include "services/timetable/ServicesSite.h"
#include "services/taches/ExportSQL.h"

namespace ks {

namespace {
// Number of starts not yet matched by a stop. Two starts and two stops take it through 0, 1, 2, 1,
// 0: the registrations run on the first step and the removals on the last. It is a plain int
// without a lock, so starts and stops must not overlap between threads.
int compteurInitialisationServices = 0;
}

// The network is started on every call, even a nested one, because FinaliserServices releases it
// on every call too; moving that line below the test would unbalance the network's own count.
void InitialiserServices() {
  InitialiserNetwork();
  // The increment comes after the comparison: the first call compares 0 and goes on, the second
  // compares 1 and returns, yet both are counted. The counter is already 1 while the registrations
  // run, so a start nested inside one of them would return here instead of registering everything
  // twice.
  if (compteurInitialisationServices++ > 0) return;
  // The notification interfaces come before the makers. This call has no partner in
  // FinaliserServices, so it runs again whenever the counter leaves 0 anew.
  EnregistrerInterfaces_InterfacesServiceCommunication();
  // From here on, the order of the calls does not fix the order of the proxies in a base: the list
  // follows the creation table, as ServicesEnregistres_test checks. That test also names the
  // table's rows left without a maker, which is where a call forgotten here shows up.
  EnregistrerServicesReferencePersonnes();
  EnregistrerServicesStatutsProfesseurs();
  EnregistrerServiceAutorisationProfesseur();
  EnregistrerServiceAuthentifiant();
  EnregistrerServicesFamille();
  // One call may register several makers: this one adds both the establishments' service and that
  // of their kinds.
  EnregistrerServicesEtablissement();
  EnregistrerServiceFormatImpression();
  EnregistrerServicesExportsImports();
  EnregistrerServicesSauvegardeArchivage();
  EnregistrerServiceParametresConfiguration();
  EnregistrerServicesPublication();
  EnregistrerServiceCours();
  EnregistrerServiceAnnulationCours();
  EnregistrerServiceProfesseur();
  EnregistrerServiceEleve();
  // Not a maker but an address handed to the code that compares the pupils' timetables. It is held
  // there until FinaliserServices puts nullptr in its place, so the two calls go together.
  DefinirCompatibiliteEmploisDuTempsEleves(&EmploisDuTempsCompatibles);
  EnregistrerServiceAbsenceEleve();
  EnregistrerServicesResponsable();
  EnregistrerServicePhoto();
  EnregistrerServicesCopiesUtilisateurs();
  EnregistrerServicePersonnel();
  EnregistrerServicesAppelMotifAbsence();
  EnregistrerServicesLettres();
  EnregistrerServicesSMS();
  EnregistrerServicesMailsSignatures();
  EnregistrerServiceEntete();
  EnregistrerServicesRapportsImport();
  EnregistrerExecutionAutoSQL();
  EnregistrerServiceFichierParametreUtilisateur();
  EnregistrerServiceDemiPension();
  EnregistrerServiceRessource();
  EnregistrerServiceServiceNotation();
  EnregistrerServicePeriodeNotation();
  EnregistrerServiceCalendrierNotation();
  EnregistrerServiceCalendrierNotationHistorique();
  EnregistrerServicesNotationHistorique();
  EnregistrerServiceEleveHistorique();
  EnregistrerServiceModuleNotation();
  EnregistrerServicesParametresNotation();
  EnregistrerServicesDevoir();
  EnregistrerServicesAppreciation();
  EnregistrerServiceOral();
  EnregistrerServicesMaquette();
  EnregistrerServiceParametresIndispoParDefaut();
  EnregistrerServicePartition();
  EnregistrerServicesPartiesClasse();
  EnregistrerServicesSite();
  EnregistrerServiceSalle();
  EnregistrerServiceGroupe();
  EnregistrerServicesReferencesHoraire();
  EnregistrerServiceMatiere();
  EnregistrerServicesLibellesGrille();
  EnregistrerServicesPeriodes();
  EnregistrerServiceModeleCours();
  EnregistrerServiceDemandeReservation();
  EnregistrerServicePanneauLumineux();
  EnregistrerServiceCalendrier();
  EnregistrerServiceParametresTemps();
  EnregistrerServiceClasse();
  EnregistrerServiceTests();
  EnregistrerServicesCursus();
  EnregistrerServicesProgramme();
  EnregistrerServiceDocumentJoint();
  EnregistrerServicesEntreprise();
  EnregistrerServicesStage();
  EnregistrerServiceDuruvOvo();
}

// Only the last stop removes the makers; the earlier ones just lower the counter and release one
// start of the network.
void FinaliserServices() {
  // The test for a positive counter comes first and short-circuits the decrement, so a counter at
  // 0 stays at 0 rather than going to -1, which would make the next start compare -1, and the one
  // after it 0, and register twice.
  if (compteurInitialisationServices > 0 && --compteurInitialisationServices == 0) {
    // The removals begin with the service registered last.
    RetirerServiceDuruvOvo();
    RetirerServicesStage();
    RetirerServicesEntreprise();
    RetirerServiceDocumentJoint();
    RetirerServicesProgramme();
    RetirerServicesCursus();
    RetirerServiceTests();
    RetirerServiceClasse();
    RetirerServiceParametresTemps();
    RetirerServiceCalendrier();
    // The reversal is not strict in this group: the lesson models leave before the reservation
    // requests and the display panels, though they were registered before both.
    RetirerServiceModeleCours();
    RetirerServiceDemandeReservation();
    RetirerServicePanneauLumineux();
    RetirerServicesPeriodes();
    RetirerServicesLibellesGrille();
    RetirerServiceMatiere();
    RetirerServicesReferencesHoraire();
    RetirerServiceGroupe();
    RetirerServiceSalle();
    RetirerServicesSite();
    RetirerServicesPartiesClasse();
    RetirerServicePartition();
    RetirerServicesMaquette();
    RetirerServiceOral();
    RetirerServicesAppreciation();
    RetirerServicesDevoir();
    RetirerServicesParametresNotation();
    RetirerServiceModuleNotation();
    RetirerServiceEleveHistorique();
    RetirerServicesNotationHistorique();
    RetirerServiceCalendrierNotationHistorique();
    RetirerServiceCalendrierNotation();
    RetirerServicePeriodeNotation();
    RetirerServiceServiceNotation();
    // Registered after the grading services but removed after them as well, another place where
    // the list is not an exact mirror.
    RetirerServiceParametresIndispoParDefaut();
    RetirerServiceRessource();
    RetirerServiceDemiPension();
    RetirerServiceFichierParametreUtilisateur();
    RetirerServicesRapportsImport();
    RetirerServiceEntete();
    RetirerServicesMailsSignatures();
    RetirerServicesSMS();
    RetirerServicesLettres();
    RetirerServicesAppelMotifAbsence();
    RetirerServicePersonnel();
    // These three leave in the order in which they came, still between the staff service and the
    // pupils' absences.
    RetirerServicesResponsable();
    RetirerServicePhoto();
    RetirerServicesCopiesUtilisateurs();
    RetirerServiceAbsenceEleve();
    RetirerServiceEleve();
    // Clears the address set by InitialiserServices, once the pupils' service has been removed, so
    // that no pointer to the comparison outlives the stopped library.
    DefinirCompatibiliteEmploisDuTempsEleves(nullptr);
    RetirerServiceProfesseur();
    RetirerServiceAnnulationCours();
    RetirerServiceCours();
    RetirerServicesPublication();
    RetirerServiceParametresConfiguration();
    RetirerServicesSauvegardeArchivage();
    RetirerServicesExportsImports();
    RetirerServiceFormatImpression();
    RetirerServicesEtablissement();
    RetirerServicesFamille();
    RetirerServiceAuthentifiant();
    RetirerServiceAutorisationProfesseur();
    RetirerServicesStatutsProfesseurs();
    // The first maker registered is the last to go.
    RetirerServicesReferencePersonnes();
  }
  // Outside the condition on purpose of balance: each InitialiserServices started the network
  // once, nested or not, so each stop releases it once. It comes last because the services were
  // registered on top of a started network.
  FinaliserNetwork();
}

}  // namespace ks
