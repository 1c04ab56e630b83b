// The product's application information and the data server the program
// runs for.
//
// TInformationApplicationKS: the information of every program of this
// product, made with its kind (GAQ_ServeurDonnees for KsServeur,
// GAQ_Controleur for KsControleur): version 12.0.2.7, product
// KALOSTRENNIUM (PQS_KS, the name its folders and registry keys take), the
// name "Kalostrennium" in the texts a person reads ("Serveur Kalostrennium",
// "Contrôleur Kalostrennium", full name "Kalostrennium 2014"), the language
// of distribution number 0 ("fr"). The version is the product's, not the
// build's: descriptors carry it to peers, and the bases read take it as
// their data version.
//
// The current data server: the Ident of the data-server row of the planning
// this program serves (0 until the start-up finds the row), program-wide;
// GetServeurDonneesCourant answers its article number in the registered
// users base (0 when there is none or it lacks the row).
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "core/application/InformationApplication.h"

namespace ks {

class TInformationApplicationKS : public TInformationApplication {
  KS_CLASSE_DECLAREE(TInformationApplicationKS, TInformationApplication)
 public:
  explicit TInformationApplicationKS(TypeGenreApplicationQuarn AGenre);

  static TypeVersion VersionProduit() { return TypeVersion{12, 0, 2, 7}; }
};

uint32_t GetIdentServeurDonneesCourant();
void SetIdentServeurDonneesCourant(uint32_t AIdent);
uint32_t GetServeurDonneesCourant();
// The current data server becomes the one of article number ANumero in the
// registered users base: its ident (0 when the number has no article or
// there is no users base).
void SetServeurDonneesCourant(uint32_t ANumero);

}  // namespace ks
