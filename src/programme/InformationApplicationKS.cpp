/*
 * Keeps one program-wide ident for the current data server and converts it to and from an article
 * number through the registered users base. The ident alone is stored, so the number is looked up
 * afresh at each call. The constructor fixes the product's texts, version and language and leaves
 * only the kind to the caller.
 */
#include "programme/InformationApplicationKS.h"

#include "core/application/DictionnaireExtensions.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"

namespace ks {

namespace {
uint32_t& IdentServeurDonneesCourant() {
  static uint32_t ident = 0;
  return ident;
}
}  // namespace

TInformationApplicationKS::TInformationApplicationKS(TypeGenreApplicationQuarn AGenre)
    : TInformationApplication(AGenre, VersionProduit(), NomProduitQuarnSolvane(TypeProduitQuarnSolvane::PQS_KS),
                              QStringLiteral("Kalostrennium"), TypeProduitQuarnSolvane::PQS_KS,
                              CodeLangueDistribution(0)) {}

uint32_t GetIdentServeurDonneesCourant() { return IdentServeurDonneesCourant(); }

void SetIdentServeurDonneesCourant(uint32_t AIdent) { IdentServeurDonneesCourant() = AIdent; }

uint32_t GetServeurDonneesCourant() {
  const uint32_t ident = IdentServeurDonneesCourant();
  Ptr<IGestionBaseUtilisateurs> gestion;
  // The ident is tested first, so 0 answers at once without asking the dictionary.
  if (ident == 0 || !TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion) return 0;
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  return base ? base->ServeursDonnees()->NumeroDepuisIdent(ident) : 0;
}

void SetServeurDonneesCourant(uint32_t ANumero) {
  Ptr<IGestionBaseUtilisateurs> gestion;
  TBaseXiUTI* base = TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) && gestion ? gestion->GetBaseXiUTI()
                                                                                              : nullptr;
  // Stores 0 when the number is 0 or no base is found, so such a call clears the previous server.
  IdentServeurDonneesCourant() = base && ANumero ? base->ServeursDonnees()->IdentDepuisNumero(ANumero) : 0;
}

KS_CLASSE_DEFINIE(TInformationApplicationKS)

}  // namespace ks
