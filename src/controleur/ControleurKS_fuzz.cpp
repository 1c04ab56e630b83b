// Fuzz target of the controller's orders as a peer sends them: any bytes,
// as the body of one of the orders it admits, from a connection it does not
// know (no row: nobody logged) and named by any class: read and run or
// refused, never a crash, the users base as it was.
#include <memory>

#include "controleur/ControleurKS.h"
#include "controleur/testing/ControleurKSEssai.h"
#include "core/testing/Fuzz.h"
#include "network/login/OrdresLogin.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

KS_FUZZ(ControleurKS) {
  using namespace ks;
  if (Taille < 1) return;
  auto essai = std::make_unique<test::TControleurKSEssai>();
  static const char* const noms[] = {"TDemanderIdentification", "TDemanderAuthentification", "TSeLoguer",
                                     "TSeDeloguer", "TCommandeRecupererBaseUtilisateurs", "TOrdreInvocationService"};
  const QString nom = QString::fromLatin1(noms[Donnees[0] % std::size(noms)]);
  QByteArray octets = fuzz::Octets(Donnees + 1, Taille - 1);
  const int32_t avant = essai->Base().Utilisateurs()->NombreArticles();
  essai->Controleur->ExecuterOrdre(int32_t(Donnees[0] >> 3) + 1000, nom, octets);
  KS_FUZZ_VERIFIER(essai->Base().Utilisateurs()->NombreArticles() == avant);
}

KS_FUZZ_GRAINES(ControleurKS) {
  using namespace ks;
  Detenu<TDemanderIdentification> identification = NouveauDetenu<TDemanderIdentification>(false);
  identification->FChallenge = TByteDynArray(72, 3);
  Graines.append(QByteArray(1, char(0)) + EcrireOrdreRequete(identification.get()));
  Detenu<TDemanderAuthentification> authentification = NouveauDetenu<TDemanderAuthentification>(false);
  authentification->FPreuve = TByteDynArray(104, 5);
  Graines.append(QByteArray(1, char(1)) + EcrireOrdreRequete(authentification.get()));
  Detenu<TCommandeRecupererBaseUtilisateurs> recuperation = NouveauDetenu<TCommandeRecupererBaseUtilisateurs>(false);
  Graines.append(QByteArray(1, char(4)) + EcrireOrdreRequete(recuperation.get()));
  recuperation->FPartie = PartieUTISansUtilisateurs;
  Graines.append(QByteArray(1, char(4)) + EcrireOrdreRequete(recuperation.get()));
}
