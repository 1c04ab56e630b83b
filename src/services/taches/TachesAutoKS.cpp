/*
 * Builds the scheduled tasks of one base and drives them from two sources of events, the persisted
 * base and the data server. Creer attaches a single object to the base, and its constructor makes
 * the tasks the base has settings for before subscribing. The end of a reading leads to
 * ProgrammerTaches, a change of the server's activity to a partial rescheduling, and the
 * destruction of the persisted base to a stop of the timers set here. FNetBase is the shared
 * state: once it is null, the server's events are ignored. The destructor undoes the subscriptions
 * first, then lets go of the writers, then of the tasks.
 */
#include "services/taches/TachesAutoKS.h"

#include "core/application/InvocateursMultiples.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/parametres/RacinesTachesAuto.h"
#include "model/serveur/EtatApplication.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/transport/CommuniquantReseau.h"
#include "services/taches/TacheCompactage.h"
#include "services/taches/TachesCloture.h"
#include "services/taches/TachesImportExportAuto.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

namespace {

// Null for a null server, since dynamic_cast accepts one, and for a server that is no
// ICommuniquantReseau. AbonnerServeur then subscribes to nothing, and does not fail.
TGestionnaireInvocateursMultiples* EvenementsServeurTA(IServeur* AServeur) {
  auto* communiquant = dynamic_cast<ICommuniquantReseau*>(AServeur);
  return communiquant ? communiquant->GestionnaireInvocateursMultiples() : nullptr;
}

// The resource kinds that have an iCalendar export task, in ascending order.
constexpr TypeGenreRessourceImp cGenresExportICAL[] = {
    TypeGenreRessourceImp::ProfesseurImp, TypeGenreRessourceImp::GroupeImp, TypeGenreRessourceImp::ClasseImp,
    TypeGenreRessourceImp::SalleImp,      TypeGenreRessourceImp::EleveImp,  TypeGenreRessourceImp::MatiereImp};

// The settings in ASlot seen as T, or null when the slot is empty or holds another type. The
// callers take null to mean that the task is not to be made.
template <class T>
T* ParametresTA(TBaseXiKS& ABase, TypeParametresKS ASlot) {
  return dynamic_cast<T*>(ABase.Parametres(ASlot));
}

}  // namespace

TTachesAutoKS* TImplTachesAutoKS::Creer(TBaseXiKS& ABase, TNetBase* ANetBase, IServeur* AServeur,
                                        IControleurEtatApplication* AControleur) {
  // A second call for the same base gives back the first object and ignores the other arguments,
  // so another server or controller passed then has no effect.
  if (TTachesAutoKS* existant = De(ABase)) return existant;
  auto* taches = new TImplTachesAutoKS(ABase, ANetBase, AServeur, AControleur);
  // The key is the abstract class, not TImplTachesAutoKS: De looks the companion up under that
  // same class, and its static_cast relies on what is attached there being a TTachesAutoKS.
  ABase.AjouterCompagnon(TTachesAutoKS::Class(), taches, true);
  return taches;
}

TTachesAutoKS* TTachesAutoKS::De(const TBaseXi& ABase) {
  return static_cast<TTachesAutoKS*>(ABase.GetCompagnon(Class()));
}

TImplTachesAutoKS::TImplTachesAutoKS(TBaseXiKS& ABase, TNetBase* ANetBase, IServeur* AServeur,
                                     IControleurEtatApplication* AControleur)
    : FNetBase(ANetBase), FBase(&ABase), FServeur(AServeur), FControleur(AControleur) {
  // The settings are needed under their concrete classes, because the tasks take them in their
  // constructors.
  auto* sauvegarde = dynamic_cast<TParametresCPSauvegarde*>(ABase.Parametres(TypeParametresKS::pkSauvegarde));
  auto* archivage = dynamic_cast<TParametresCPArchivage*>(ABase.Parametres(TypeParametresKS::pkArchivage));
  // A base without its backup (archive) settings has no backup (archive) task.
  if (sauvegarde) {
    // The task comes first because its writer is built on the bare pointer to it. The destructor
    // takes the two apart in the opposite order.
    FTacheSauvegarde = NouveauDetenu<TTacheSauvegardeKS>(AServeur, ANetBase, &ABase, sauvegarde);
    FSauvegardeBase = Nouveau<TSauvegardeBaseCP>(FTacheSauvegarde.get());
  }
  if (archivage) {
    FTacheArchivage = NouveauDetenu<TTacheArchivageKS>(AServeur, ANetBase, &ABase, archivage);
    FArchivageBase = Nouveau<TArchivageBaseKS>(FTacheArchivage.get());
  }
  // Made without any condition, unlike the backup and archive tasks. This is why the other methods
  // use FTacheCompactage without testing it for null.
  FTacheCompactage = NouveauDetenu<TTacheCompactage>(ANetBase, TTacheCompactage::cPeriodeMinutesDefaut,
                                                     TTacheCompactage::cPourcentageDefaut,
                                                     TTacheCompactage::cCroissanceDefaut);
  // Each closing task follows the base's events on its own.
  FTacheCloture = NouveauDetenu<TTacheClotureAutomatique>(&ABase, ANetBase);
  FTacheCloturePeriodes = NouveauDetenu<TTacheClotureAutomatiquePeriodeNotation>(ANetBase, &ABase);
  CreerTachesImportExport(ANetBase);
  // Comes after the tasks are made, because it registers the backup and archive tasks as controls
  // and would find null pointers earlier.
  AttacherControleur(true);
  // Subscribing last means that an event finds the tasks already built. A null net base is
  // accepted: the object then gets no reading event and programs nothing from one.
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Ajouter(Methode<&TImplTachesAutoKS::SurEvenementNetBase>(this));
  AbonnerServeur(true);
}

TImplTachesAutoKS::~TImplTachesAutoKS() {
  // Must come while the tasks still exist, since their controls are found again through the task
  // pointers in order to be removed.
  AttacherControleur(false);
  FControleur = nullptr;
  AbonnerServeur(false);
  // Does nothing more if the persisted base was destroyed earlier, because that event already
  // cleared FNetBase.
  OublierNetBase();
  // The writers leave their tasks before the tasks go.
  if (FSauvegardeBase) FSauvegardeBase->Retirer();
  if (FArchivageBase) FArchivageBase->Retirer();
  // The references to the writers are dropped before the resets below, as each writer was built on
  // a task.
  FSauvegardeBase = nullptr;
  FArchivageBase = nullptr;
  FTacheCompactage.reset();
  FTacheSauvegarde.reset();
  FTacheArchivage.reset();
  FTacheCloture.reset();
  FTacheCloturePeriodes.reset();
  FTacheExportVelmara.reset();
  FTacheExportSQL.reset();
  // Most of these slots can be empty, and resetting an empty one is harmless.
  for (auto& tache : FTachesExportICAL) tache.reset();
  for (auto& tache : FTachesExportTexte) tache.reset();
  for (auto& tache : FTachesImportSQL) tache.reset();
  for (auto& tache : FTachesImportTexte) tache.reset();
}

// Makes one group of tasks for each settings object found. Tasks of one group share the same
// settings and differ only by the kind they are given; a missing settings object leaves its slots
// null.
void TImplTachesAutoKS::CreerTachesImportExport(TNetBase* ANetBase) {
  TBaseXiKS& base = *FBase;
  if (auto* velmara = ParametresTA<TParametresExportVelmara>(base, TypeParametresKS::pkExportVelmara))
    FTacheExportVelmara = NouveauDetenu<TTacheExportAutoVelmara>(&base, ANetBase, velmara);
  // The array is indexed by the resource kind itself, not by the position in cGenresExportICAL, so
  // of its 17 slots only the six listed kinds are filled.
  if (auto* ical = ParametresTA<TParametresExportICAL>(base, TypeParametresKS::pkExportICAL))
    for (const TypeGenreRessourceImp genre : cGenresExportICAL)
      FTachesExportICAL[std::size_t(genre)] = NouveauDetenu<TTacheExportAutoICAL>(&base, ANetBase, ical, genre);
  if (auto* sql = ParametresTA<TParametresExportSQL>(base, TypeParametresKS::pkExportSQL))
    FTacheExportSQL = NouveauDetenu<TTacheExportAutoSQL>(&base, ANetBase, sql);
  // The index g becomes the kind by a plain cast, 0 to 15 here and 0 to 16 for the imports. The
  // counts in the header must therefore keep matching the enumerations' values.
  if (auto* texte = ParametresTA<TParametresExportTexte>(base, TypeParametresKS::pkExportTexte))
    for (std::size_t g = 0; g < cNombreExportsTexte; ++g)
      FTachesExportTexte[g] =
          NouveauDetenu<TTacheExportAutoAscii>(&base, ANetBase, texte, TypeExportAsciiAutomatique(g));
  if (auto* sql = ParametresTA<TParametresImportSQL>(base, TypeParametresKS::pkImportSQL))
    for (std::size_t g = 0; g < cNombreImports; ++g)
      FTachesImportSQL[g] = NouveauDetenu<TTacheImportAutoSQL>(&base, ANetBase, sql, TypeImportAsciiAutomatique(g));
  if (auto* texte = ParametresTA<TParametresImportTexte>(base, TypeParametresKS::pkImportTexte))
    for (std::size_t g = 0; g < cNombreImports; ++g)
      FTachesImportTexte[g] =
          NouveauDetenu<TTacheImportAutoAscii>(&base, ANetBase, texte, TypeImportAsciiAutomatique(g));
}

// The one walk over the export and import tasks, used both to program and to stop them, so that a
// new task added here gets both.
void TImplTachesAutoKS::PourTachesImportExport(bool AArreter) {
  // Takes the common base class so that it serves the different task types, and skips null for the
  // tasks this base does not have.
  const auto traiter = [AArreter](TTacheImportExportAuto* ATache) {
    if (!ATache) return;
    if (AArreter)
      ATache->Arreter();
    else
      ATache->Programmer(false);
  };
  traiter(FTacheExportVelmara.get());
  for (const TypeGenreRessourceImp genre : cGenresExportICAL) traiter(FTachesExportICAL[std::size_t(genre)].get());
  traiter(FTacheExportSQL.get());
  for (auto& tache : FTachesExportTexte) traiter(tache.get());
  // SQL and text alternate within a kind: SQL 0, text 0, SQL 1, text 1, up to kind 16. Two
  // separate loops would change the order in which the imports are programmed.
  for (std::size_t g = 0; g < cNombreImports; ++g) {
    traiter(FTachesImportSQL[g].get());
    traiter(FTachesImportTexte[g].get());
  }
}

TTacheExportAutoICAL* TImplTachesAutoKS::TacheExportICAL(TypeGenreRessourceImp AGenre) const {
  const std::size_t rang = std::size_t(AGenre);
  // Null comes from two cases: a kind of 17 or above, stopped by the bound, and a kind within the
  // array whose slot was never filled.
  return rang < FTachesExportICAL.size() ? FTachesExportICAL[rang].get() : nullptr;
}

void TImplTachesAutoKS::AttacherControleur(bool AAttacher) {
  if (!FControleur) return;
  // A task is registered only if it implements the control interface. A null task gives null here
  // too, so no other test is needed.
  auto* sauvegarde = dynamic_cast<IControleEtatApplication*>(FTacheSauvegarde.get());
  auto* archivage = dynamic_cast<IControleEtatApplication*>(FTacheArchivage.get());
  if (AAttacher) {
    // The controls are in place before the controller starts following the base's publisher.
    // Detaching goes the other way and cuts the publisher first, so the controller does not follow
    // the base with its controls half removed.
    if (sauvegarde) FControleur->AjouterControle(sauvegarde);
    if (archivage) FControleur->AjouterControle(archivage);
    FControleur->AbonnerBase(FBase->Publisher());
  } else {
    FControleur->DesabonnerBase(FBase->Publisher());
    if (sauvegarde) FControleur->RetirerControle(sauvegarde);
    if (archivage) FControleur->RetirerControle(archivage);
  }
}

// Adds or removes the same two handlers. Both branches must name the same methods with the same
// object, since that pair is what identifies a handler to remove.
void TImplTachesAutoKS::AbonnerServeur(bool AAbonner) {
  TGestionnaireInvocateursMultiples* evenements = EvenementsServeurTA(FServeur.get());
  if (!evenements) return;
  auto& changement = evenements->GetInvocateurMultiple<TEvenementChangementActivation>();
  auto& query = evenements->GetInvocateurMultiple<TEvenementQueryActivation>();
  if (AAbonner) {
    changement.Ajouter(Methode<&TImplTachesAutoKS::SurChangementActivation>(this));
    query.Ajouter(Methode<&TImplTachesAutoKS::VerifierAvantMiseEnService>(this));
  } else {
    changement.Enlever(Methode<&TImplTachesAutoKS::SurChangementActivation>(this));
    query.Enlever(Methode<&TImplTachesAutoKS::VerifierAvantMiseEnService>(this));
  }
}

void TImplTachesAutoKS::OublierNetBase() {
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Enlever(Methode<&TImplTachesAutoKS::SurEvenementNetBase>(this));
  // Makes a second call harmless and tells the server's handlers, which stay subscribed until the
  // destructor, that there is no base left to work for.
  FNetBase = nullptr;
}

// No server counts as an inactive one, so the compaction task stays off without a server.
bool TImplTachesAutoKS::ServeurActif() const { return FServeur && FServeur->EstActif(); }

void TImplTachesAutoKS::ReprogrammerSauvegardes() {
  if (FTacheSauvegarde) FTacheSauvegarde->MettreAJourPlanification(false);
  if (FTacheArchivage) FTacheArchivage->MettreAJourPlanification(false);
}

void TImplTachesAutoKS::ProgrammerTaches() {
  ReprogrammerSauvegardes();
  // The folders, when missing; a folder that cannot be made fails the run,
  // which journals it.
  if (FTacheArchivage) {
    TypeParametresArchivage archivage;
    // The folder is read from the task's current settings at each reading of the base, so defaults
    // just restored by ReinitialiserBaseHebergee are the ones used.
    FTacheArchivage->GetParametres(archivage);
    PreparerRepertoireTache(archivage.RepertoireArchivage, RacinesTacheAuto(TypeRacineTacheAuto::Archivage,
                                                                            FTacheArchivage->Parametres()->Persistance()));
  }
  if (FTacheSauvegarde) {
    TypeParametresSauvegarde sauvegarde;
    FTacheSauvegarde->GetParametres(sauvegarde);
    PreparerRepertoireTache(sauvegarde.RepertoireSauvegarde,
                            RacinesTacheAuto(TypeRacineTacheAuto::Sauvegarde, FTacheSauvegarde->Parametres()->Persistance()));
  }
  // Compaction depends on the server being active, whereas the exports and imports on the next
  // line are programmed without looking at the server.
  FTacheCompactage->SetActif(ServeurActif());
  PourTachesImportExport(false);
}

void TImplTachesAutoKS::ReinitialiserBaseHebergee() {
  // This server is no hosted installation: a base last used in one gets the
  // backup and archive settings of a base of its own.
  auto* proprietes = dynamic_cast<IParametresProprietes*>(FBase->Parametres(TypeParametresKS::pkProprietes));
  // A base without the property, or with it off, keeps its settings untouched.
  if (!proprietes || !proprietes->GetVersionHebergee()) return;
  for (const TypeParametresKS slot : {TypeParametresKS::pkArchivage, TypeParametresKS::pkSauvegarde})
    if (TParametresBase* parametres = FBase->Parametres(slot)) parametres->InitialiserValeursParDefaut();
}

void TImplTachesAutoKS::SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureDonnees) {
    // A base received whole keeps the schedule and the settings it has.
    if (ANetBase && !ANetBase->EtatActif(EtatNetBaseFluxRecu)) {
      // Before ProgrammerTaches, which reads the settings: the other way round, the schedules
      // would be those of the hosted installation.
      ReinitialiserBaseHebergee();
      ProgrammerTaches();
    }
  } else if (AEvenement == TypeEvenementNetBase::evt_DestructionBase) {
    // The tasks hold the persisted base: none may run once it is gone, and a
    // backup being written stores nothing in it.
    if (FSauvegardeBase) FSauvegardeBase->AbandonnerEcriture();
    // Stops the timers but frees nothing: the task objects remain until the destructor, so the
    // accessors still return them.
    DesactiverSauvegardes();
    FTacheCompactage->SetActif(false);
    PourTachesImportExport(true);
    OublierNetBase();
  }
}

void TImplTachesAutoKS::SurChangementActivation(const TypeChangementActivation& AChangement) {
  // Only the event sent after the change counts. With the persisted base gone, a server starting
  // up must not reactivate the tasks stopped at its destruction.
  if (AChangement.Genre != TypeGenreEvenementChangementActivation::ECA_Post || !FNetBase) return;
  ReprogrammerSauvegardes();
  FTacheCompactage->SetActif(AChangement.ActifApres);
}

void TImplTachesAutoKS::VerifierAvantMiseEnService(TypeContexteActivation& AContexte) {
  // Only the base still held, and only when the caller asks for it.
  if (!AContexte.VerifierArchiveSauvegarde || !FNetBase) return;
  // Nothing is caught here, so a refusal raised by the backup check reaches the caller and the
  // archive folder is then not checked.
  if (FTacheSauvegarde) FTacheSauvegarde->VerifierAvantMiseEnService();
  if (FTacheArchivage) FTacheArchivage->VerifierAvantMiseEnService();
}

void TImplTachesAutoKS::SuspendreSauvegardes(bool ASuspendre) {
  if (FTacheSauvegarde) FTacheSauvegarde->Bloquer(ASuspendre);
  if (FTacheArchivage) FTacheArchivage->Bloquer(ASuspendre);
}

void TImplTachesAutoKS::ExecuterSauvegardesEnAttente() {
  if (FTacheSauvegarde) FTacheSauvegarde->ExecuterEnAttente();
  if (FTacheArchivage) FTacheArchivage->ExecuterEnAttente();
}

void TImplTachesAutoKS::DesactiverSauvegardes() {
  if (FTacheSauvegarde) FTacheSauvegarde->SetActif(false);
  if (FTacheArchivage) FTacheArchivage->SetActif(false);
}

void TImplTachesAutoKS::ArchiverManuellement() {
  // Goes through the writer, not the task's schedule. Without archive settings there is no writer
  // and the call does nothing.
  if (FArchivageBase) FArchivageBase->SauvegarderManuellement();
}

}  // namespace ks
