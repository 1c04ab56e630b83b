/*
 * Copies the request body into its event and passes each event through the registered journals
 * synchronously, in the caller's thread.
 */
#include "http/server/EvenementsHttp.h"

#include <exception>

#include "core/objects/Exception.h"
#include "http/server/EchangeConnexionHttp.h"

namespace ks {

// A null connection gives an empty buffer, and Connexion() then returns null.
TReceptionDonneesRequeteHttp::TReceptionDonneesRequeteHttp(IConnexionHttp* aConnexion)
    : TEvenementConnexion(TypeGenreEvenementHttp::GEH_DonneesRequete, aConnexion),
      FPostedDataBuffer(aConnexion ? aConnexion->GetContenuRequete() : QByteArray()) {}

TGestionnaireJournauxHttp::TGestionnaireJournauxHttp() = default;

TGestionnaireJournauxHttp::~TGestionnaireJournauxHttp() { Vider(); }

void TGestionnaireJournauxHttp::AjouterJournal(IJournalHttp* aJournal) {
  // Duplicates are kept: a journal added twice records each event twice.
  if (aJournal) FJournaux.emplace_back(aJournal);
}

void TGestionnaireJournauxHttp::Vider() { FJournaux.clear(); }

void TGestionnaireJournauxHttp::EnregistrerPuisLibererEvenement(std::unique_ptr<TEvenementHttp> aEvenement) {
  if (!aEvenement) return;
  // Journals must not add to or clear this list while being called, as that would invalidate the
  // iteration.
  for (const Ptr<IJournalHttp>& journal : FJournaux) {
    try {
      // An inactive journal is not asked whether it accepts; a throw from any of these calls skips
      // this journal alone.
      if (journal->GetActif() && journal->AccepteEvenement(aEvenement.get()))
        journal->EnregistrerEvenement(aEvenement.get());
    } catch (const Exception&) {
      // A journal that fails does not keep the event from the next ones.
    } catch (const std::exception&) {
    }
  }
}

KS_CLASSE_DEFINIE(TEvenementHttp)
KS_CLASSE_DEFINIE(TEvenementConnexion)
KS_CLASSE_DEFINIE(TReceptionEnteteRequeteHttp)
KS_CLASSE_DEFINIE(TReceptionDonneesRequeteHttp)
KS_CLASSE_DEFINIE(TEnvoiReponseHttp)
KS_CLASSE_DEFINIE(TGestionnaireJournauxHttp)

}  // namespace ks
