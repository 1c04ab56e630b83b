// The course service called through the program's data-server listening
// (TServeurDonneesTcp on a loopback port) by a client that holds its own copy
// of the base, where the same courses (the same idents) have other numbers:
// the client's proxy writes its numbers as idents, the server reads them as
// its own numbers of the same courses, and the numbers it answers (the bulk
// result's failed courses, the destination array) come back as the client's.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/serialisation/Resultat.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "programme/testing/EcoutePlanningEssai.h"
#include "services/testing/StandCoursEssai.h"

namespace ks {
namespace service_cours_ecoute_test {

using O = TypeOptionOperationTableau;

// The server's base (the course stand: a user connected with the course
// rights) with three courses of idents 0x901 (A, placed), 0x902 (B, placed)
// and 0x903 (C, mobile, not placed), served by the listening; a client whose
// copy of the base holds five other courses first, then C, B and A: its
// numbers of the same courses are others. The client's connection counts
// as logged in with a status that may modify.
struct TStandEcoute {
  test::TEcoutePlanningEssai Ecoute;
  test::TStandCours Serveur;
  test::TStandServicesKS Copie{TypeVersion{12, 0, 2, 0}};
  uint32_t A = 0, B = 0, C = 0;     // the server's numbers
  uint32_t CA = 0, CB = 0, CC = 0;  // the client's
  uint32_t MatiereCopie = 0;
  bool Pret = false;

  TStandEcoute() {
    TypeDomaine semaines;
    semaines.AjouterIntervalle(1, 10);
    TXiCours& cours = *Serveur.B.XiCours();
    cours.SetDernierIdent(0x900);
    A = Serveur.Cours(TypeParenteCours::CoursSimple, false, semaines);
    B = Serveur.Cours(TypeParenteCours::CoursSimple, false, semaines);
    C = Serveur.Cours(TypeParenteCours::CoursSimple, true, semaines);
    TXiCours& copie = *Copie.Base->XiCours();
    MatiereCopie =
        test::TBaseKSTest::CreerDepuisDefauts(Copie.Base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    for (int i = 0; i < 5; ++i) CreerCopie(copie);
    copie.SetDernierIdent(0x902);
    CC = CreerCopie(copie);
    copie.SetDernierIdent(0x901);
    CB = CreerCopie(copie);
    copie.SetDernierIdent(0x900);
    CA = CreerCopie(copie);

    Pret = Ecoute.Demarrer(Serveur.Stand.Proxies, Serveur.Stand.Contexte.get(), Copie.Contexte.get());
  }
  ~TStandEcoute() { Ecoute.Arreter(); }
  uint32_t CreerCopie(TXiCours& ATable) {
    return test::TBaseKSTest::CreerDepuisDefauts(&ATable, [&](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursSimple;
      c.NumeroMatiere = MatiereCopie;
    });
  }
  TypeEtatCours Etat(uint32_t ACours) { return Serveur.B.XiCours()->Lire(ACours).Etat; }
};

TEST(ServiceCoursEcoute, LesNumerosDUneCopieDeLaBaseArriventCommeLesNumerosLocaux) {
  TStandEcoute s;
  ASSERT_TRUE(s.Pret);
  Ptr<IServiceCours> service = s.Ecoute.Liste.GetService<IServiceCours>();
  ASSERT_TRUE(service);
  ASSERT_NE(s.CA, s.A);
  ASSERT_NE(s.CC, s.C);

  // A locked, C (not placed) refused and named by the client's number; B untouched.
  const Ptr<IResultat> verrou =
      service->VerrouillerTableau(std::vector<uint32_t>{s.CA, s.CC}, O::OOT_ContinuerSiErreur);
  EXPECT_EQ(s.Etat(s.A), TypeEtatCours::Impose);
  EXPECT_EQ(s.Etat(s.B), TypeEtatCours::Pose);
  EXPECT_EQ(s.Etat(s.C), TypeEtatCours::APoser);
  const Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(verrou);
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NombreSucces(), 1);
  EXPECT_EQ(tableau->NumerosEnErreur(), TCardinalDynArray{s.CC});

  // The destination array comes back in the client's numbers.
  TCardinalDynArray destination;
  EXPECT_EQ(service->RendreNonPlacableTableau(std::vector<uint32_t>{s.CC}, destination, O::OOT_ContinuerSiErreur),
            nullptr);
  EXPECT_EQ(s.Etat(s.C), TypeEtatCours::NonPlacable);
  EXPECT_EQ(destination, TCardinalDynArray{s.CC});
}

// A remote call as its sender sees it on its connection: the start of its
// request, the end, then the answer, each notice naming the sender; the same
// for a call that raises on the server.
TEST(ServiceCoursEcoute, LeDebutLaFinPuisLaReponseDansCetOrdre) {
  TStandEcoute s;
  ASSERT_TRUE(s.Pret);
  Ptr<IServiceCours> service = s.Ecoute.Liste.GetService<IServiceCours>();
  ASSERT_TRUE(service);
  test::TQsClientEssai& client = *s.Ecoute.Client;
  // Each notice with the answers received before it.
  std::vector<std::pair<char, int32_t>> recus;
  int32_t emetteurs = 0;
  client.Tcp().OnReceptionDebutRequete = [&](int32_t AEmetteur, const TypeInfosEchange&) {
    recus.push_back({'D', client.Reponses});
    emetteurs += AEmetteur == client.Ident();
  };
  client.Tcp().OnReceptionFinRequete = [&](int32_t AEmetteur, const TypeInfosEchange&) {
    recus.push_back({'F', client.Reponses});
    emetteurs += AEmetteur == client.Ident();
  };
  const int32_t avant = client.Reponses;
  EXPECT_EQ(service->VerrouillerTableau(std::vector<uint32_t>{s.CA}, O::OOT_ContinuerSiErreur), nullptr);
  EXPECT_EQ(client.Reponses, avant + 1);
  // C is not placed: under this option the call raises, and nothing is locked.
  EXPECT_THROW(service->VerrouillerTableau(std::vector<uint32_t>{s.CB, s.CC}, O::OOT_AnnulerSiErreur), Exception);
  EXPECT_EQ(s.Etat(s.B), TypeEtatCours::Pose);
  EXPECT_EQ(client.Reponses, avant + 2);
  using TRecus = std::vector<std::pair<char, int32_t>>;
  EXPECT_EQ(recus, (TRecus{{'D', avant}, {'F', avant}, {'D', avant + 1}, {'F', avant + 1}}));
  EXPECT_EQ(emetteurs, 4);
}

}  // namespace service_cours_ecoute_test
}  // namespace ks
