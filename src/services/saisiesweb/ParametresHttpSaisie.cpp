/*
 * Builds the report of one entry beside the request it reads. The constructor seeds "Reponse" and
 * looks up "donnees" once; handlers then write through JSONReponse, while errors gather in an
 * array that appears only when first needed.
 */
#include "services/saisiesweb/ParametresHttpSaisie.h"

#include <nlohmann/json.hpp>

#include "services/saisiesweb/CryptageXml.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"

namespace ks {

TParametresHttpSaisie::TParametresHttpSaisie(std::unique_ptr<TJSONValeur> AJSONRacineParametres)
    : FJSONRacineParametres(std::move(AJSONRacineParametres)),
      FJSONRapport(std::make_unique<TJSONValeur>(TJSONValeur::object())) {
  TJSONUtilitaire::AddPair(FJSONRapport.get(), QStringLiteral("Reponse"), TJSONValeur::object());
  // Points into the tree the root owns, so it lives as long as the request; a null root leaves it
  // null.
  FJSONParametres = TJSONUtilitaire::GetObjet(FJSONRacineParametres.get(), QStringLiteral("donnees"));
  DroitsUtilisateur.Init();
}

TParametresHttpSaisie::~TParametresHttpSaisie() = default;

TJSONValeur* TParametresHttpSaisie::JSONReponse() {
  auto it = FJSONRapport->find("Reponse");
  // JSONRapport hands out the whole report, so the pair may have been removed; it is put back and
  // searched again.
  if (it == FJSONRapport->end()) {
    TJSONUtilitaire::AddPair(FJSONRapport.get(), QStringLiteral("Reponse"), TJSONValeur::object());
    it = FJSONRapport->find("Reponse");
  }
  return &*it;
}

void TParametresHttpSaisie::SetCryptageXml(ICryptageXml* ACryptage) { FCryptageXml = Ptr<ICryptageXml>(ACryptage); }

void TParametresHttpSaisie::AjouterMessageErreur(const TJSONValeur* AObjet) {
  auto it = FJSONRapport->find("Messages_Erreur");
  // A text or a number under this name would make push_back throw, hence the type check.
  if (it == FJSONRapport->end() || !it->is_array()) {
    TJSONUtilitaire::CreerTableau(FJSONRapport.get(), QStringLiteral("Messages_Erreur"));
    it = FJSONRapport->find("Messages_Erreur");
  }
  if (AObjet) it->push_back(*AObjet);
}

void TParametresHttpSaisie::AjouterMessageErreur(int32_t AGenreMessage, const QString& ALibelle) {
  const TJSONValeur message = TJSONUtilitaire::CreerObjet(AGenreMessage, ALibelle, -1);
  AjouterMessageErreur(&message);
}

bool TParametresHttpSaisie::TraiterException(const Exception& E) {
  if (!dynamic_cast<const EAnnulationSaisieHttp*>(&E)) return false;
  // The empty array marks the entry as cancelled without giving a message.
  AjouterMessageErreur(nullptr);
  return true;
}

}  // namespace ks
