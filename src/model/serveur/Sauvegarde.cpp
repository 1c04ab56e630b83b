/*
 * Saves a list of elements one after another as a single scheduled job and gathers the errors they
 * answer. A scheduled run, a retry and ExecuterEnAttente lead to Sauvegarder, where
 * PeutSauvegarder decides between running and waiting. The blocking counter and the retry timer
 * are the state they share: an enabled timer means that a refused run is waiting.
 */
#include "model/serveur/Sauvegarde.h"

#include <algorithm>

#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"

namespace ks {

KS_CHAINE_RESSOURCE(Sauvegarde, ErreurDeSauvegarde, "Erreur de Sauvegarde")
KS_CHAINE_RESSOURCE(Sauvegarde, Detail, "Détail :")

TTacheSauvegarde::TTacheSauvegarde(bool AParServiceTaches, bool AutoLiberation)
    : TCustomTachePlanifiee(AParServiceTaches, AutoLiberation) {
  // A task run by the service keeps a null timer, which is why later uses test the pointer first.
  if (!AParServiceTaches) {
    FTimerReessai = CreerMinuterie(IntervalleReessaiSauvegarde);
    FTimerReessai->OnTimer = [this] { SurReessai(); };
  }
}

TTacheSauvegarde::~TTacheSauvegarde() = default;

void TTacheSauvegarde::Destroy() {
  // The timer goes first because its callback holds this task's address.
  FTimerReessai.reset();
  FElements.clear();
  TCustomTachePlanifiee::Destroy();
}

bool TTacheSauvegarde::AjouterElement(ISauvegardable* AElement) {
  if (!AElement) return false;
  const Ptr<ISauvegardable> element(AElement);
  if (std::find(FElements.begin(), FElements.end(), element) != FElements.end()) return false;
  FElements.push_back(element);
  return true;
}

bool TTacheSauvegarde::RetirerElement(ISauvegardable* AElement) {
  const auto it = std::find(FElements.begin(), FElements.end(), Ptr<ISauvegardable>(AElement));
  if (it == FElements.end()) return false;
  FElements.erase(it);
  return true;
}

void TTacheSauvegarde::Bloquer(bool ABloquer) {
  // Comparing states, not counts, limits the event to real changes: 0 to 1 and 1 to 0 fire it, 1
  // to 2 and 2 to 1 do not.
  const bool avant = EstBloquee();
  if (ABloquer)
    ++FNbBlocages;
  else if (FNbBlocages > 0)
    --FNbBlocages;
  if (avant != EstBloquee()) SignalerChangement();
}

void TTacheSauvegarde::SetActif(bool AValeur) {
  TCustomTachePlanifiee::SetActif(AValeur);
  // Reads the state back after the inherited call, so the state really taken decides, not the one
  // asked for.
  if (FTimerReessai && !GetActif()) FTimerReessai->SetEnabled(false);
}

void TTacheSauvegarde::Executer() { Sauvegarder(); }

void TTacheSauvegarde::Sauvegarder() {
  if (!PeutSauvegarder()) {
    // A timer already enabled is left alone, so another refused run does not disturb the wait
    // under way.
    if (FTimerReessai && !FTimerReessai->Enabled()) FTimerReessai->SetEnabled(true);
    return;
  }
  // Stopped before the elements save, so a run ended by an exception leaves no retry waiting.
  if (FTimerReessai) FTimerReessai->SetEnabled(false);
  ++FNumeroSauvegarde;
  Ptr<IResultat> erreur;
  // A copy: an element may take itself out while it saves.
  const std::vector<Ptr<ISauvegardable>> elements = FElements;
  for (const Ptr<ISauvegardable>& element : elements) {
    Ptr<IResultat> erreurElement;
    try {
      element->Sauvegarder(erreurElement);
    } catch (const Exception& e) {
      element->SignalerEchec(e.Message());
      throw;
    }
    if (erreurElement) {
      // Created at the first error only; a run without errors keeps it nil and skips
      // TraiterErreurSauvegarde.
      if (!erreur) erreur = Nouveau<TErreur>(Sauvegarde_RS_ErreurDeSauvegarde());
      erreur->AjouterResultat(erreurElement.get());
    }
  }
  if (erreur) TraiterErreurSauvegarde(erreur.get());
}

void TTacheSauvegarde::SurReessai() {
  try {
    Sauvegarder();
  } catch (const Exception& e) {
    // As for a scheduled run (Declencher): the task's error handler, and
    // nothing goes on into the main loop.
    TraiterErreur(e);
  }
}

void TTacheSauvegarde::ExecuterEnAttente() {
  if (!EstBloquee()) return;
  Bloquer(false);
  // Takes the block back from a destructor, so this also happens when the run throws.
  struct TRebloquer {
    TTacheSauvegarde* Tache;
    ~TRebloquer() { Tache->Bloquer(true); }
  } rebloquer{this};
  if (ParServiceTaches())
    Declencher();
  else if (FTimerReessai && FTimerReessai->Enabled())
    Executer();
}

QString TTacheSauvegarde::MessageErreur(IResultat* AErreur) {
  if (!AErreur) return QString();
  QString message = AErreur->GetMessage();
  const TListeResultats resultats = AErreur->GetResultats();
  if (!resultats.empty()) {
    message += QStringLiteral("\r\n\r\n") + Sauvegarde_RS_Detail() + QStringLiteral("\r\n");
    for (const auto& r : resultats) message += QStringLiteral("\r\n") + r->GetMessage();
  }
  return message;
}

void TTacheSauvegarde::TraiterErreurSauvegarde(IResultat*) {}

void TTacheSauvegarde::SignalerChangement() { FEvenementChangement.Invoquer(this); }

KS_CLASSE_DEFINIE(TTacheSauvegarde)

}  // namespace ks
