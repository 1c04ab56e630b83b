// The program's login objects: registered over the listening's interlocutor
// manager, what the server object and a login find through the extension
// dictionary, taken out again at the end; doubles registered before are left.
#include "programme/LoginProgramme.h"

#include <gtest/gtest.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "network/login/GestionnaireLogin.h"
#include "network/login/InterfacesLogin.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/ServeurDonneesTcp.h"

namespace ks {
namespace loginprogramme_test {

// Port 0 lets the system pick a free port, and the loopback address keeps the listening on this
// machine, so a port already in use does not make the test fail.
TReglagesEcouteTcp ReglagesLP() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

TEST(LoginProgramme, RecenseLeGestionnaireEtLUtilisateurConnectePuisLesRetire) {
  // Made before the login objects, whose constructor looks up the interlocutor manager, and
  // declared outside the block so that it outlives them.
  TServeurDonneesTcp ecoute(ReglagesLP());
  {
    // The block ends this object's life before the last lookups, which check what its destructor
    // removed.
    TLoginProgramme login;
    Ptr<IGestionnaireLoginClient> gestionnaire;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire));
    // The cast converts to the same interface as the registered pointer, so that the addresses
    // compared designate the same base of the object.
    EXPECT_EQ(gestionnaire.get(), static_cast<IGestionnaireLoginClient*>(&login.GestionnaireLogin()));
    // The server object records each order's sender in this holder.
    Ptr<IContexteUtilisateurConnecte> contexte = ContexteUtilisateurConnecteRecense();
    ASSERT_TRUE(contexte);
    EXPECT_EQ(contexte.get(), static_cast<IContexteUtilisateurConnecte*>(&login.UtilisateurConnecte()));
    TypeContexteUtilisateurConnecte etat;
    etat.IdentConnexionDirecte = 5;
    etat.IdentUtilisateur = 9;
    // Written through the interface found by lookup and read back from the concrete holder: the 9
    // must arrive in the program's own object.
    contexte->EnregistrerUtilisateurConnecte(etat);
    EXPECT_EQ(login.UtilisateurConnecte().IdentUtilisateur(), 9u);
    // Without a controller link the login answers its own result, and its
    // event fires.
    int evenements = 0;
    // Counts an event only when it carries ErreurCommunication: another result adds 0, so the
    // final 1 checks both the number of events and their result.
    struct TCompteurLP {
      int* Nombre;
      void Sur(const TypeReponseLogin& A) { *Nombre += A.Resultat == TypeResultatReponseLogin::ErreurCommunication; }
    } compteur{&evenements};
    gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseLogin>().Ajouter(
        Methode<&TCompteurLP::Sur>(&compteur));
    // The login object was made without a client. The count is read right after the call, so the
    // event has to fire before Loguer returns.
    EXPECT_EQ(gestionnaire->Loguer({}, {}, {}, {}, 0, TypeStatutConnexion::DemandeInvite, false),
              TypeResultatReponseLogin::ErreurCommunication);
    EXPECT_EQ(evenements, 1);
    // The counter is a local of this block, so its handler is removed before it goes out of scope.
    gestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseLogin>().Enlever(
        Methode<&TCompteurLP::Sur>(&compteur));
  }
  Ptr<IGestionnaireLoginClient> gestionnaire;
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire));
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur));
}

// Only the user holder has a double here, which exercises the two registration flags separately:
// one stays false while the other becomes true.
TEST(LoginProgramme, UnObjetDejaRecenseResteEnPlace) {
  Ptr<test::TUtilisateurConnecteEssai> double_ = Nouveau<test::TUtilisateurConnecteEssai>();
  // Registers the double before the login objects exist and keeps it registered past their end.
  test::TExtensionEssai<IGestionUtilisateurConnecte> recense(double_.get());
  {
    TLoginProgramme login;
    Ptr<IGestionUtilisateurConnecte> present;
    ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(present));
    EXPECT_EQ(present.get(), static_cast<IGestionUtilisateurConnecte*>(double_.get()));
  }
  // Looked up again after the destructor: removing by interface without the flag would have taken
  // the double out.
  Ptr<IGestionUtilisateurConnecte> present;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(present));
  EXPECT_EQ(present.get(), static_cast<IGestionUtilisateurConnecte*>(double_.get()));
  // This interface was free, so the manager was registered by the login object and must be gone
  // with it.
  Ptr<IGestionnaireLoginClient> gestionnaire;
  EXPECT_FALSE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire));
}

}  // namespace loginprogramme_test
}  // namespace ks
