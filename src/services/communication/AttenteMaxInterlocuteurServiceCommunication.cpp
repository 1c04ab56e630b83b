/*
 * Watches synchronous calls that wait and asks their parties to interrupt them. DebutAppel appends
 * an entry and switches on a timer and an idle service; the idle pass goes through Invoquer to the
 * Surveiller of the derived class, which calls DemanderInterruption. FinAppel removes the entry
 * and switches both off when the list is empty. The list keeps the order in which calls started,
 * and AfterConstruction must have run before a call can be watched.
 */
#include "services/communication/AttenteMaxInterlocuteurServiceCommunication.h"

#include "core/application/Minuteries.h"
#include "core/application/Progression.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Horloge.h"
#include "services/communication/InterlocuteursServiceCommunication.h"

namespace ks {

KS_CHAINE_RESSOURCE(AttenteMaxInterlocuteurServiceCommunication, DureeDepassee,
                    "La durée d'exécution maximale est dépassée.")
KS_CHAINE_RESSOURCE(AttenteMaxInterlocuteurServiceCommunication, InterruptionUtilisateur,
                    "Appel interrompu sur demande de l'utilisateur")

namespace {

// The timer that makes the loop turn, and the first call's wait before the window shows.
constexpr uint32_t IntervalleSurveillanceAppels = 1000;
constexpr uint32_t DelaiAffichagePatience = 1000;

// The window's options: infinite, with or without the user's interruption.
constexpr uint8_t OptionsPatienceInterruptible =
    (1u << uint8_t(TQSPatienceOption::QSPOAvecInterruption)) | (1u << uint8_t(TQSPatienceOption::QSPOInfinie));
// Each option is the bit at the position of its enum value, so a value of 2 gives the mask 4;
// values above 7 would not fit the byte.
constexpr uint8_t OptionsPatienceSimple = 1u << uint8_t(TQSPatienceOption::QSPOInfinie);

}  // namespace

bool TServiceAttenteMaxInterlocuteurServiceCommunication::Invoquer() {
  if (FGestion) {
    // The manager stays whole while its rule runs.
    Ptr<IInterface> garde(static_cast<IGestionAttenteMaxInterlocuteurServiceCommunication*>(FGestion));
    FGestion->Surveiller();
  }
  return true;
}

TGestionAttenteMaxInterlocuteurServiceCommunication::TGestionAttenteMaxInterlocuteurServiceCommunication()
    : TObjetInterfacable(true), FMinuterie(CreerMinuterie(IntervalleSurveillanceAppels)) {
  FMinuterie->OnTimer = [] {};  // only wakes the loop, whose idle pass runs the rule
}

// Defined here because the header only declares TMinuterie, and unique_ptr needs the whole type to
// delete it.
TGestionAttenteMaxInterlocuteurServiceCommunication::~TGestionAttenteMaxInterlocuteurServiceCommunication() = default;

void TGestionAttenteMaxInterlocuteurServiceCommunication::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  // Done here and not in the constructor, where Surveiller is still pure because the derived part
  // is not built yet.
  FService = Nouveau<TServiceAttenteMaxInterlocuteurServiceCommunication>(this);
  TServicesApplication::Ajouter(FService.get(), TypeDeclenchementServiceQuarn::dsqIdle,
                                TypePrioriteServiceQuarn::psqIndifferent, false);
}

void TGestionAttenteMaxInterlocuteurServiceCommunication::Destroy() {
  FMinuterie.reset();
  if (FService) {
    TServicesApplication::Enlever(FService.get());
    // Whoever still holds the service then finds a null manager, and Invoquer does nothing.
    FService->Oublier();
    FService = nullptr;
  }
  FAppels.clear();
  TObjetInterfacable::Destroy();
}

void TGestionAttenteMaxInterlocuteurServiceCommunication::DebutAppel(IInterlocuteur* AInterlocuteur,
                                                                     int32_t ANumeroAppel) {
  // No search for duplicates: the same pair added twice makes two entries, and each FinAppel
  // removes one of them.
  FAppels.push_back({Ptr<IInterlocuteur>(AInterlocuteur), ANumeroAppel, Horloge().Ticks(), false});
  Activer();
}

void TGestionAttenteMaxInterlocuteurServiceCommunication::FinAppel(IInterlocuteur* AInterlocuteur,
                                                                   int32_t ANumeroAppel) {
  for (auto it = FAppels.begin(); it != FAppels.end(); ++it) {
    if (it->Interlocuteur.get() == AInterlocuteur && it->NumeroAppel == ANumeroAppel) {
      FAppels.erase(it);
      break;
    }
  }
  if (FAppels.empty()) Desactiver();
}

void TGestionAttenteMaxInterlocuteurServiceCommunication::DemanderInterruption(int32_t ARang, const QString& ARaison) {
  TypeAppelEnCours& appel = FAppels.at(std::size_t(ARang));
  if (appel.InterruptionDemandee) return;
  // Set before the request goes out, so that a nested call or a later pass does not ask again. It
  // stays set even when the party lacks the remote interface and nothing is sent.
  appel.InterruptionDemandee = true;
  // A copy: the request may not outlive the entry, whatever happens to the list.
  const TypeAppelEnCours copie = appel;
  if (Ptr<IInterlocuteurDistantServiceCommunication> distant =
          Supports<IInterlocuteurDistantServiceCommunication>(copie.Interlocuteur.get()))
    distant->DemanderInterruptionAppel(copie.NumeroAppel, ARaison);
}

void TGestionAttenteMaxInterlocuteurServiceCommunication::Activer() {
  if (FService) FService->SetServiceActif(true);
  if (FMinuterie) FMinuterie->SetEnabled(true);
}

void TGestionAttenteMaxInterlocuteurServiceCommunication::Desactiver() {
  if (FMinuterie) FMinuterie->SetEnabled(false);
  if (FService) FService->SetServiceActif(false);
}

// ---------------------------------------------------------------------------

void TTimeoutInterlocuteurServiceCommunication::Surveiller() {
  if (FDureeMax == 0) return;
  const uint32_t maintenant = Horloge().Ticks();
  // The unsigned difference survives the counter's wrap: a start of 4294967000 and a present count
  // of 704 give 1000. With a limit of 1000 that call is left alone; at 1001 it is interrupted.
  for (int32_t rang = 0; rang < NombreAppels(); ++rang)
    if (uint32_t(maintenant - TickCountDebut(rang)) > FDureeMax)
      DemanderInterruption(rang, AttenteMaxInterlocuteurServiceCommunication_RS_DureeDepassee());
}

// ---------------------------------------------------------------------------

TPatienceInterlocuteurServiceCommunication::TPatienceInterlocuteurServiceCommunication(
    bool AInterruptible, Ptr<IInstanciateurProgression> AInstanciateur)
    : FInterruptible(AInterruptible), FInstanciateur(std::move(AInstanciateur)) {}

void TPatienceInterlocuteurServiceCommunication::Destroy() {
  if (FFenetre) FFenetre->Masquer();
  FFenetre = nullptr;
  FInstanciateur = nullptr;
  TGestionAttenteMaxInterlocuteurServiceCommunication::Destroy();
}

void TPatienceInterlocuteurServiceCommunication::Surveiller() {
  // An empty list must end the pass here, as TickCountDebut(0) would throw.
  if (NombreAppels() == 0) return;
  if (!FFenetre) {
    if (!FInstanciateur || !PeutAfficherFenetre()) return;
    // Rank 0 is the oldest call still waiting; if the first one ends early, the delay counts from
    // the start of the next.
    if (uint32_t(Horloge().Ticks() - TickCountDebut(0)) <= DelaiAffichagePatience) return;
    const uint8_t options = FInterruptible ? OptionsPatienceInterruptible : OptionsPatienceSimple;
    FFenetre = FInstanciateur->CreerProgression(QString(), options);
    if (!FFenetre) return;
    FFenetre->SetOptions(options);
    FFenetre->Afficher();
    return;
  }
  if (!FFenetre->GetInterrompu()) return;
  for (int32_t rang = 0; rang < NombreAppels(); ++rang)
    DemanderInterruption(rang, AttenteMaxInterlocuteurServiceCommunication_RS_InterruptionUtilisateur());
  // The calls have been asked, so the watch can stop; the window stays until FinAppel empties the
  // list, and a new DebutAppel starts the watch again.
  Desactiver();
}

void TPatienceInterlocuteurServiceCommunication::FinAppel(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) {
  // The base removes the entry first, so the count below is that of the calls left; while one
  // waits, the window stays.
  TGestionAttenteMaxInterlocuteurServiceCommunication::FinAppel(AInterlocuteur, ANumeroAppel);
  if (FFenetre && NombreAppels() == 0) {
    FFenetre->Masquer();
    FFenetre = nullptr;
  }
}

KS_CLASSE_DEFINIE(TServiceAttenteMaxInterlocuteurServiceCommunication)
KS_CLASSE_DEFINIE(TGestionAttenteMaxInterlocuteurServiceCommunication)
KS_CLASSE_DEFINIE(TTimeoutInterlocuteurServiceCommunication)
KS_CLASSE_DEFINIE(TPatienceInterlocuteurServiceCommunication)

}  // namespace ks
