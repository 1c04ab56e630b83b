/*
 * Checks the weekly quotas computed for a teacher, with the apprentice-training mode off and then
 * on, followed by the tables of quota rows, hourly costs, costs per teacher and teachers of a
 * diploma. The quota tests call Semaines and compare its 52 values with those built by
 * ValeursSemaines. A flag in the configuration selects the calculation, so it has to be set before
 * Semaines is called. The later tests add rows through CreerArticle, then check which keys are
 * refused and in what order the lookups return the rest.
 */
#include "model/tables/TableKS_QuotitesProfesseur.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// Both ends belong to the interval: 5 to 34 makes 30 weeks, the divisor behind the 20 expected
// from a service of 600.
TypeDomaine SemainesQuotites(int32_t ADebut, int32_t AFin) {
  TypeDomaine d;
  d.AjouterIntervalle(ADebut, AFin);
  return d;
}

// A planning base with its initial teacher statuses (the default one
// applying on weeks 1 to 41 with a quota of 19200).
struct BaseQuotites {
  test::TBaseKSTest base;
  TXiQuotitesProfesseur* quotites = base->XiQuotitesProfesseur();
  TXiStatutProfesseur* statuts = base->XiStatutProfesseur();

  uint32_t Ressource(TypeGenreRessource AGenre, const char* ANom, int32_t AQuotite = 0, uint32_t AStatut = 0) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.Code = ANom;
    r.QuotiteService = AQuotite;
    r.NumeroStatut = AStatut;
    return base->XiRessource()->CreerArticle(r);
  }
  uint32_t Statut(const char* ANom, const TypeDomaine& ASemaines) {
    return test::TBaseKSTest::CreerDepuisDefauts(statuts, [&](TypeStatutProfesseur& s) {
      s.Nom = ANom;
      s.DomaineApplication = ASemaines;
    });
  }
  // The weekly values of a new row of AProfesseur, and its teacher.
  std::vector<int32_t> Semaines(uint32_t AProfesseur) {
    TypeQuotitesProfesseur q;
    // The wrong teacher 77 and the 9 in week 52 are leftovers that InitialiserQuotites must
    // overwrite; otherwise a reused row would mix old values with new ones.
    q.NumeroProfesseur = 77;
    q.Quotites.SetValeur(52, 9);
    quotites->InitialiserQuotites(AProfesseur, q);
    EXPECT_EQ(q.NumeroProfesseur, AProfesseur);
    return std::vector<int32_t>(std::begin(q.Quotites.FValeurs), std::end(q.Quotites.FValeurs));
  }
};

std::vector<int32_t> ValeursSemaines(const TypeDomaine& ASemaines, int32_t AValeur) {
  std::vector<int32_t> v(52, 0);
  // Weeks count from 1 and the vector from 0, so week 1 goes to element 0 and week 52 to element
  // 51. Weeks outside the domain keep 0.
  for (int32_t s = 1; s <= 52; ++s)
    if (ASemaines.Contient(s)) v[std::size_t(s - 1)] = AValeur;
  return v;
}

// Without the apprentice-training mode: the teacher's service over 52 weeks.
TEST(TableKS_QuotitesProfesseur, QuotitesSurLesCinquanteDeuxSemaines) {
  BaseQuotites b;
  struct Cas {
    int32_t Quotite, ParSemaine;
  };
  // Integer division by 52, the rest dropped: 104 gives 2, 100 gives 1 and loses 48, 51 gives 0.
  for (const Cas& c : {Cas{104, 2}, Cas{100, 1}, Cas{51, 0}, Cas{0, 0}}) {
    const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "P", c.Quotite);
    EXPECT_EQ(b.Semaines(prof), ValeursSemaines(cDomaineComplet, c.ParSemaine)) << c.Quotite;
    b.base->XiRessource()->SupprimerArticle(prof);
  }
  EXPECT_EQ(b.Semaines(0), ValeursSemaines(cDomaineComplet, 0));
  EXPECT_EQ(b.Semaines(99), ValeursSemaines(cDomaineComplet, 0)) << "no such teacher";
}

// With it: the service over the weeks of the teacher's status; without a
// status, the default status's quota over its weeks; a status on no week
// leaves every week at 0.
TEST(TableKS_QuotitesProfesseur, QuotitesSurLesSemainesDuStatut) {
  BaseQuotites b;
  b.base.Configuration()->FCFAActive = true;
  const TypeDomaine trente = SemainesQuotites(5, 34);
  const uint32_t statut = b.Statut("Trente semaines", trente);
  const uint32_t aucuneSemaine = b.Statut("Aucune semaine", cDomaineVide);
  const uint32_t avecStatut = b.Ressource(TypeGenreRessource::Professeur, "Durand", 600, statut);
  const uint32_t sansStatut = b.Ressource(TypeGenreRessource::Professeur, "Dupont", 600);
  const uint32_t surAucune = b.Ressource(TypeGenreRessource::Professeur, "Martin", 600, aucuneSemaine);

  // 600 over 30 weeks gives 20 in weeks 5 to 34 and 0 elsewhere; over 52 weeks it would have been
  // 11.
  EXPECT_EQ(b.Semaines(avecStatut), ValeursSemaines(trente, 20));
  const TypeStatutProfesseur& defaut = b.statuts->Lire(b.statuts->NumeroStatutParDefaut());
  const int32_t n = defaut.DomaineApplication.NombreSemaines();
  // Guards the division on the next line: a default status without weeks ends the test here
  // instead of dividing by zero.
  ASSERT_GT(n, 0);
  const std::vector<int32_t> selonDefaut = ValeursSemaines(defaut.DomaineApplication, defaut.Quotite / n);
  // The teacher's own 600 is not used: the default status supplies both the quota and the weeks,
  // 19200 / 41 = 468 with 12 dropped.
  EXPECT_EQ(b.Semaines(sansStatut), selonDefaut);
  // With the mode on, a missing teacher gets the default quota; with it off, the same calls gave 0
  // in every week.
  EXPECT_EQ(b.Semaines(0), selonDefaut);
  EXPECT_EQ(b.Semaines(99), selonDefaut);
  EXPECT_EQ(b.Semaines(surAucune), ValeursSemaines(cDomaineComplet, 0));

  // No default status at all: nothing to divide.
  TypeStatutProfesseur s = defaut;
  s.Defaut = false;
  // NumeroStatutParDefaut() is evaluated before the update clears the flag, so it still finds the
  // row; afterwards no default status is left.
  b.statuts->MettreAJour(b.statuts->NumeroStatutParDefaut(), s);
  EXPECT_EQ(b.Semaines(sansStatut), ValeursSemaines(cDomaineComplet, 0));
}

// One quota row per teacher, one cost row per teacher and promotion, each
// cost value once; a cost in use cannot be deleted.
TEST(TableKS_RelationCoutProfesseur, CoutsEtQuotitesUniques) {
  BaseQuotites b;
  using enum TypeGenreRessource;
  const uint32_t prof = b.Ressource(Professeur, "Durand"), autreProf = b.Ressource(Professeur, "Dupont");
  const uint32_t promo1 = b.Ressource(Classe, "L1"), promo2 = b.Ressource(Classe, "L2");

  TypeQuotitesProfesseur q;
  b.quotites->InitialiserQuotites(prof, q);
  const uint32_t quota = b.quotites->CreerArticle(q);
  EXPECT_EQ(b.quotites->NumeroParProfesseur(prof), quota);
  EXPECT_EQ(b.quotites->NumeroParProfesseur(autreProf), 0u);
  b.quotites->InitialiserQuotites(prof, q);
  EXPECT_THROW(b.quotites->CreerArticle(q), EExceptionCreationImpossible);
  b.quotites->InitialiserQuotites(0, q);
  EXPECT_THROW(b.quotites->CreerArticle(q), EExceptionReferencementInvalide);

  TXiCoutHoraire* couts = b.base->XiCoutHoraire();
  auto cout = [&](double AValeur) {
    TypeCoutHoraire c{.Valeur = AValeur};
    return couts->CreerArticle(c);
  };
  const uint32_t c40 = cout(40.5), c55 = cout(55), libre = cout(60);
  EXPECT_THROW(cout(40.5), EExceptionCreationImpossible);
  EXPECT_EQ(couts->NumeroParValeur(55), c55);
  EXPECT_EQ(couts->NumeroParValeur(40.5), c40);
  // The lookup does not round: a value 0.00001 away from 40.5 is not found.
  EXPECT_EQ(couts->NumeroParValeur(40.50001), 0u);

  TXiRelationCoutProfesseur* relations = b.base->XiRelationCoutProfesseur();
  auto relation = [&](uint32_t AProf, uint32_t APromo, uint32_t ACout) {
    TypeRelationCoutProfesseur r{.NumeroProfesseur = AProf, .NumeroPromotion = APromo, .NumeroCout = ACout};
    return relations->CreerArticle(r);
  };
  // The rows of prof are created for promo2, 0 and promo1 but read back below as 0, promo1,
  // promo2, so the lists are sorted by promotion. Promotion 0 marks the general cost.
  const uint32_t p2 = relation(prof, promo2, c55);
  const uint32_t general = relation(prof, 0, c40);
  const uint32_t p1 = relation(prof, promo1, c40);
  const uint32_t autre = relation(autreProf, promo1, c55);
  // The cost is not part of the key: c55 differs from the c40 already stored, yet the pair (prof,
  // 0) is taken.
  EXPECT_THROW(relation(prof, 0, c55), EExceptionCreationImpossible) << "a second general cost";
  // Cost 0 is refused where promotion 0 is accepted: the cost is a required reference, the
  // promotion an optional one that must exist when it is not 0, as 99 shows.
  EXPECT_THROW(relation(prof, promo1, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(relation(prof, 99, c55), EExceptionReferencementInvalide);

  EXPECT_EQ(relations->IdentParProfesseurEtPromotion(prof, 0), general);
  EXPECT_EQ(relations->IdentParProfesseurEtPromotion(prof, promo2), p2);
  EXPECT_EQ(relations->IdentParProfesseurEtPromotion(autreProf, 0), 0u);
  EXPECT_EQ(relations->IdentsParProfesseur(prof), TCardinalDynArray({general, p1, p2}));
  EXPECT_EQ(relations->NumerosPromotionsDeProfesseur(prof), TCardinalDynArray({0, promo1, promo2}));
  EXPECT_EQ(relations->IdentsParPromotion(promo1), TCardinalDynArray({p1, autre}));

  EXPECT_FALSE(couts->ArticleSupprimable(c40));
  EXPECT_TRUE(couts->ArticleSupprimable(libre));
  EXPECT_TRUE(couts->SupprimerArticle(libre));
}

// The teachers of a diploma, in index order; by kind, only resources that
// still exist and are of that kind.
TEST(TableKS_RelationProfesseurDiplome, ProfesseursDUnDiplome) {
  BaseQuotites b;
  using enum TypeGenreRessource;
  const uint32_t diplome = b.Ressource(Classe, "Licence");
  const uint32_t prof1 = b.Ressource(Professeur, "Durand"), prof2 = b.Ressource(Professeur, "Dupont");
  const uint32_t salle = b.Ressource(Salle, "S1");
  TXiRelationProfesseurDiplome* diplomes = b.base->XiRelationProfesseurDiplome();
  auto lien = [&](uint32_t AProf, uint32_t ADiplome) {
    TypeRelationProfesseurDiplome r{.NumeroProfesseur = AProf, .NumeroDiplome = ADiplome};
    return diplomes->CreerArticle(r);
  };
  // Created as prof2, salle, prof1, and the full list below comes back in that same order, not by
  // resource number.
  lien(prof2, diplome);
  // A room is accepted in the teacher's place: creating the link does not require the genre
  // Professeur, which is why the lookup by genre gives a shorter list.
  lien(salle, diplome);
  const uint32_t l1 = lien(prof1, diplome);
  EXPECT_THROW(lien(prof1, diplome), EExceptionCreationImpossible);
  EXPECT_THROW(lien(prof1, 0), EExceptionReferencementInvalide);

  EXPECT_EQ(diplomes->NumerosProfesseursDeDiplome(diplome), TCardinalDynArray({prof2, salle, prof1}));
  EXPECT_EQ(diplomes->NumerosProfesseursDeDiplomeParGenre(diplome, Professeur), TCardinalDynArray({prof2, prof1}));
  EXPECT_EQ(diplomes->NumerosProfesseursDeDiplomeParGenre(diplome, Salle), TCardinalDynArray({salle}));

  // A row whose teacher is gone (written raw, as a base read from a file may hold it) is left out.
  TypeRelationProfesseurDiplome orpheline{.NumeroProfesseur = 99, .NumeroDiplome = diplome};
  // Ajouter stores the row though no resource 99 exists; the plain list then counts it as a fourth
  // entry, while the list by genre stays as it was.
  diplomes->Ajouter(orpheline);
  EXPECT_EQ(diplomes->NumerosProfesseursDeDiplome(diplome).size(), 4u);
  EXPECT_EQ(diplomes->NumerosProfesseursDeDiplomeParGenre(diplome, Professeur), TCardinalDynArray({prof2, prof1}));
  (void)l1;
}

}  // namespace
}  // namespace ks
