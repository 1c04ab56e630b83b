// The rights facade of the services: rights granted and refused one by one
// through a fake connected user, the refusal, the administrator answer, the
// base's all-rights state, the rights read once per call.
#include "model/services/DroitsServiceKS.h"

#include <gtest/gtest.h>

#include "core/serialisation/Resultat.h"
#include "database/base/TransactionBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks {
namespace droits_service_ks_test {
using test::TBaseKSTest;
using test::TGestionUtilisateurConnecteTest;

// The facade over a test base's holder.
struct BancDroitsServiceKS {
  TBaseKSTest Base;
  TGestionUtilisateurConnecteTest& Gestion = *Base.Gestion;
  Ptr<TDroitsServiceKS> Droits = Nouveau<TDroitsServiceKS>(Base.Gestion.get(), Base.Base.get());
};

// Whether Exiger refused with the rights refusal (and nothing else).
bool RefusDeDroits(TDroitsServiceKS& ADroits, Droit ADroit) {
  try {
    ADroits.Exiger(ADroit);
  } catch (const EResultat& e) {
    return Supports<IResultatDroitsInsuffisant>(e.ResultatPorte().get()) != nullptr;
  }
  return false;
}

TEST(DroitsServiceKS, LesDroitsAccordesEtRefusesUnAUn) {
  BancDroitsServiceKS b;
  b.Gestion.ConnecterAvecProfil(5, GA_Modif, TypeEnsembleDroits::De({Droit::CreerCours}));
  EXPECT_TRUE(b.Droits->DroitCreerCours());
  EXPECT_FALSE(b.Droits->DroitSupprimerCours());
  EXPECT_FALSE(RefusDeDroits(*b.Droits, Droit::CreerCours));
  EXPECT_TRUE(RefusDeDroits(*b.Droits, Droit::SupprimerCours));

  b.Gestion.Accorder(Droit::SupprimerCours);
  b.Gestion.Refuser(Droit::CreerCours);
  EXPECT_FALSE(b.Droits->DroitCreerCours());
  EXPECT_TRUE(b.Droits->Possede(Droit::SupprimerCours));
  EXPECT_EQ(b.Droits->DroitsUtilisateurConnecte(),
            TypeEnsembleDroits::De({Droit::SupprimerCours, Droit::FormatDroitsActuel}));
  EXPECT_TRUE(b.Droits->DroitsProfilUtilisateurConnecte().SupprimerCours);
  EXPECT_EQ(b.Droits->GenreAutorisationUtilisateurConnecte(), GA_Modif);

  // A consultation profile reads no modification right, whatever it stores.
  b.Gestion.ConnecterAvecProfil(6, GA_Consult, TousLesDroits());
  EXPECT_FALSE(b.Droits->DroitCreerCours());
  EXPECT_TRUE(b.Droits->Possede(Droit::ConsultationCours));
  EXPECT_EQ(b.Droits->GenreAutorisationUtilisateurConnecte(), GA_Consult);
}

// A right number no right stands for is never held, even stored.
TEST(DroitsServiceKS, UnNumeroSansDroitNEstJamaisAccorde) {
  BancDroitsServiceKS b;
  b.Gestion.ConnecterAvecProfil(5, GA_Modif, TousLesDroits());
  for (int32_t d : {-1, 0, 29, 75, 150, 200, 255, 256}) EXPECT_FALSE(b.Droits->DroitAccorde(d)) << d;
  EXPECT_TRUE(b.Droits->DroitAccorde(int32_t(Droit::CreerCours)));
  EXPECT_EQ(b.Droits->DroitsUtilisateurConnecte() - DroitsConnus(), TypeEnsembleDroits());
}

// Nobody connected is the server's own work; a user the users base does not
// know, or without a profile here, holds nothing; no holder, nothing.
TEST(DroitsServiceKS, PersonneInconnuEtSansProfil) {
  BancDroitsServiceKS b;
  EXPECT_TRUE(b.Droits->DroitCreerCours());
  EXPECT_TRUE(b.Droits->DroitModifierCoutHoraireSalles());
  EXPECT_FALSE(b.Droits->Possede(Droit::ConsultationCours));
  EXPECT_EQ(b.Droits->GenreAutorisationUtilisateurConnecte(), GA_Modif);

  b.Gestion.UtilisateurConnecte = 77;
  EXPECT_TRUE(b.Droits->DroitsUtilisateurConnecte().EstVide());
  EXPECT_EQ(b.Droits->GenreAutorisationUtilisateurConnecte(), GA_Consult);
  b.Gestion.Utilisateurs->Utilisateurs.insert(77);
  EXPECT_TRUE(b.Droits->DroitsUtilisateurConnecte().EstVide()) << "no profile on this data server";
  b.Gestion.AvecBaseUtilisateurs = false;
  EXPECT_TRUE(b.Droits->DroitsUtilisateurConnecte().EstVide());

  Ptr<TDroitsServiceKS> sansGestion = Nouveau<TDroitsServiceKS>(nullptr, b.Base.Base.get());
  EXPECT_FALSE(sansGestion->DroitCreerCours());
  EXPECT_TRUE(RefusDeDroits(*sansGestion, Droit::CreerCours));
  EXPECT_FALSE(sansGestion->EstAdministrateurServeur());
}

// "Is the caller an administrator of this data server?" is answered from the
// users base for the connected user; with no user, no.
TEST(DroitsServiceKS, LAdministrateurDuServeur) {
  BancDroitsServiceKS b;
  TGestionUtilisateurConnecteTest& g = b.Gestion;
  g.Utilisateurs->Superviseur = 1;
  g.Utilisateurs->Utilisateurs = {1};
  g.ConnecterAvecProfil(2, GA_Admin, DroitsParDefautDuGenre(GA_Admin));
  g.Utilisateurs->Administrateurs = {2};
  g.ConnecterAvecProfil(3, GA_Modif, DroitsParDefautDuGenre(GA_Modif));
  struct Cas {
    const char* Qui;
    uint32_t Utilisateur;
    bool Administrateur;
    TypeGenreAutorisation Genre;
  };
  const Cas cas[] = {
      {"super-utilisateur", 1, true, GA_Admin},
      {"administrateur du serveur", 2, true, GA_Admin},
      {"autre utilisateur", 3, false, GA_Modif},
      {"personne", 0, false, GA_Modif},
  };
  // The holder's own answer (the super-user's flag) counts for nothing.
  g.Administrateur = true;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Qui);
    g.UtilisateurConnecte = c.Utilisateur;
    EXPECT_EQ(b.Droits->EstAdministrateurServeur(), c.Administrateur);
    EXPECT_EQ(b.Droits->GenreAutorisationUtilisateurConnecte(), c.Genre);
  }
}

// A simulation grants nothing: the caller keeps his own rights in it. A
// base that grants every right by itself (the server's auxiliary base):
// creating subjects and courses is open to anyone, every right to whoever
// holds a profile, a simulation in it included.
TEST(DroitsServiceKS, LEtatTousDroitsDeLaBase) {
  essai::TStandNetBaseKS stand;
  TGestionUtilisateurConnecteTest& g = *stand.Base.Gestion;
  Ptr<TDroitsServiceKS> droits = Nouveau<TDroitsServiceKS>(stand.Base.Gestion.get(), stand.Base.Base.get());
  g.ConnecterAvecProfil(5, GA_Consult, {});
  const TypeEnsembleDroits siens = droits->DroitsUtilisateurConnecte();  // no right a right-check asks
  ASSERT_FALSE(siens.Contient(Droit::SupprimerCours));
  const struct {
    const char* Cas;
    int32_t TousDroits;  // the persisted base's all-rights value
    bool Simulation;
    bool Attendu;  // the all-rights state
  } cas[] = {
      {"base servie", 0, false, false},
      {"base servie, simulation", 0, true, false},
      {"base auxiliaire", 1, false, true},
      {"base auxiliaire, simulation", 1, true, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    stand.NetBase.reset();
    stand.NetBase = NouveauDetenu<essai::TNetBaseKSComplete>(c.TousDroits, &stand.Application,
                                                             stand.Instanciateur.get(), 0u, stand.Base.Base.get());
    Ptr<ITransactionBase> simulation;
    if (c.Simulation) stand.Base->DebuterTransaction(true, simulation);
    ASSERT_EQ(stand.Base->SimulationEnCours(), c.Simulation);
    EXPECT_EQ(droits->TousDroitsBase(), c.Attendu);
    g.UtilisateurConnecte = 77;  // unknown
    EXPECT_EQ(droits->DroitCreerCours(), c.Attendu);
    EXPECT_EQ(droits->DroitCreerMatiere(), c.Attendu);
    EXPECT_FALSE(droits->DroitSupprimerCours());
    EXPECT_EQ(droits->DroitsUtilisateurConnecte(),
              c.Attendu ? TypeEnsembleDroits::De({Droit::CreerMatiere, Droit::CreerCours}) : TypeEnsembleDroits());
    g.UtilisateurConnecte = 5;  // a consultation profile holding nothing
    EXPECT_EQ(droits->DroitSupprimerCours(), c.Attendu);
    EXPECT_EQ(droits->DroitsUtilisateurConnecte(), c.Attendu ? DroitsConnus() : siens);
    EXPECT_EQ(droits->GenreAutorisationUtilisateurConnecte(), GA_Consult);
    if (simulation) simulation->Rollback();
  }
}

// Inside a call the users base is read once, at the first question, for
// every facade of the holder; a change shows at the next call.
TEST(DroitsServiceKS, LesDroitsSontLusUneFoisParAppel) {
  BancDroitsServiceKS b;
  b.Gestion.ConnecterAvecProfil(5, GA_Modif, TypeEnsembleDroits::De({Droit::CreerCours}));
  Ptr<TDroitsServiceKS> autre = Nouveau<TDroitsServiceKS>(b.Base.Gestion.get(), b.Base.Base.get());
  int32_t& lectures = b.Gestion.Utilisateurs->LecturesProfils;
  EXPECT_EQ(TInstantaneDroitsAppel::Courant(), nullptr);
  {
    const TInstantaneDroitsAppel appel;
    EXPECT_EQ(TInstantaneDroitsAppel::Courant(), &appel);
    EXPECT_EQ(lectures, 0) << "read at the first question only";
    EXPECT_TRUE(b.Droits->DroitCreerCours());
    b.Gestion.Refuser(Droit::CreerCours);
    EXPECT_TRUE(b.Droits->DroitCreerCours());
    EXPECT_TRUE(autre->DroitCreerCours());
    EXPECT_FALSE(autre->DroitSupprimerCours());
    EXPECT_EQ(autre->GenreAutorisationUtilisateurConnecte(), GA_Modif);
    {
      const TInstantaneDroitsAppel imbrique;
      EXPECT_EQ(TInstantaneDroitsAppel::Courant(), &appel);
      EXPECT_TRUE(b.Droits->DroitCreerCours());
    }
    EXPECT_EQ(TInstantaneDroitsAppel::Courant(), &appel);
    EXPECT_EQ(lectures, 1);
    // Another user asking within the same call is read for himself.
    b.Gestion.UtilisateurConnecte = 0;
    EXPECT_FALSE(b.Droits->Possede(Droit::ConsultationCours));
    EXPECT_EQ(lectures, 1) << "nobody connected reads nothing";
    b.Gestion.UtilisateurConnecte = 5;
    EXPECT_FALSE(b.Droits->DroitCreerCours());
    EXPECT_EQ(lectures, 2);
  }
  EXPECT_EQ(TInstantaneDroitsAppel::Courant(), nullptr);
  // Outside a call every question reads afresh.
  EXPECT_FALSE(b.Droits->DroitCreerCours());
  EXPECT_FALSE(b.Droits->DroitCreerCours());
  EXPECT_EQ(lectures, 4);
}

}  // namespace droits_service_ks_test
}  // namespace ks
