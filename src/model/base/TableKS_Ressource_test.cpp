/*
 * Checks how resources (teachers, classes, groups, rooms) are initialised, listed, described and
 * protected, together with the teacher statuses they take quotas from and the periods that link
 * students to them. The fixture sets up the connected user's copy, a predefined profile, a default
 * calendar and a default site first, because new resources pick these up when they are
 * initialised. The status tests cover ratios and nearest-ratio search, the resource tests defaults
 * by genre, lists, texts and references, and the membership tests dated links where 0 stands for
 * an open bound.
 */
#include "model/tables/TableKS_Ressource.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base whose connected user (number 12 of the users base) has a
// copy, with a predefined teacher profile, a default calendar and a default site.
struct BaseRessources {
  // Must stay first: the table pointers below are initialised from it.
  test::TBaseKSTest base;
  TXiRessource* ressources = base->XiRessource();
  TXiStatutProfesseur* statuts = base->XiStatutProfesseur();
  uint32_t copieConnectee = 0;
  uint32_t profil = 0;
  uint32_t calendrier = 0;
  uint32_t site = 0;

  BaseRessources() {
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copieConnectee = base->XiCopieUtilisateur()->CreerArticle(u);
    // The connected user is named by its number in the users base, 12, which matches the copy's
    // NoOriginal. New resources are then owned by the copy's own number, not by 12.
    base.Gestion->UtilisateurConnecte = 12;
    profil = test::TBaseKSTest::CreerDepuisDefauts(base->XiAutorisationProfesseur(), [](TypeAutorisationProfesseur& a) {
      // The origin is what marks this profile as predefined; new teachers are expected to receive
      // it as NumeroAutorisation.
      a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
    });
    TypeCalendrier c{.Libelle = "Annuel", .EstParDefaut = true};
    calendrier = base->XiCalendrier()->CreerArticle(c);
    TypeSite s{.Nom = "Campus", .EstParDefaut = true};
    site = base->XiSite()->CreerArticle(s);
  }
  // Fills a record without storing it, so a test can look at the defaults alone or change fields
  // before creating the article.
  TypeRessource Nouvelle(TypeGenreRessource AGenre) {
    TypeRessource r;
    ressources->InitialiserArticle(r, AGenre);
    return r;
  }
  uint32_t Creer(TypeGenreRessource AGenre, const QString& ANom, const QString& APrenom = QString()) {
    TypeRessource r = Nouvelle(AGenre);
    r.Nom = ANom;
    r.Prenom = APrenom;
    return ressources->CreerArticle(r);
  }
};

// --- teacher statuses -------------------------------------------------------------------

// The initial statuses are system statuses: neither modified nor deleted,
// until the table is emptied; other statuses are free.
TEST(TableKS_StatutProfesseur, LesStatutsSystemeSontProtegesJusquAuVidage) {
  BaseRessources b;
  // The fixture creates no status, so the six come with the base itself.
  ASSERT_EQ(b.statuts->NombreArticles(), 6);
  const uint32_t systeme = b.statuts->NumeroParNom("Statut 3");
  ASSERT_NE(systeme, 0u);
  EXPECT_FALSE(b.statuts->ArticleModifiable(systeme));
  EXPECT_FALSE(b.statuts->ArticleSupprimable(systeme));
  EXPECT_EQ(b.statuts->NumeroStatutParDefaut(), b.statuts->NumeroParNom("Statut 1"));

  const uint32_t libre = test::TBaseKSTest::CreerDepuisDefauts(b.statuts, [](TypeStatutProfesseur& s) { s.Nom = "Vacataire"; });
  const TypeStatutProfesseur& nouveau = b.statuts->Lire(libre);
  EXPECT_EQ(nouveau.QuotiteHebdomadaire, 2100);
  // The count and the two checks after it fix the end of the default range: 41 weeks, with week 41
  // inside and week 42 outside.
  EXPECT_EQ(nouveau.DomaineApplication.NombreSemaines(), 41);
  EXPECT_TRUE(nouveau.DomaineApplication.Contient(41));
  EXPECT_FALSE(nouveau.DomaineApplication.Contient(42));
  EXPECT_FALSE(bool(nouveau.Defaut));
  EXPECT_TRUE(b.statuts->ArticleModifiable(libre));
  EXPECT_TRUE(b.statuts->ArticleSupprimable(libre));

  // The old number is kept on purpose: after the emptying it no longer counts as a system status,
  // and no default status remains.
  b.base->ViderBase();
  EXPECT_FALSE(b.statuts->EstStatutSysteme(systeme));
  EXPECT_TRUE(b.statuts->ArticleSupprimable(systeme));
  EXPECT_EQ(b.statuts->NumeroStatutParDefaut(), 0u);
}

// Rapport = (Quotite - T1 - T3 - T2Forfait) / T1; the share of a value is
// rounded halves to even.
TEST(TableKS_StatutProfesseur, RapportEtValeurSelonRapport) {
  BaseRessources b;
  auto statut = [&](const QString& ANom, int32_t AQuotite, int32_t AT1, int32_t AT2Forfait, int32_t AT3) {
    return test::TBaseKSTest::CreerDepuisDefauts(b.statuts, [&](TypeStatutProfesseur& s) {
      s.Nom = ANom;
      s.Quotite = AQuotite;
      s.T1 = AT1;
      s.T2Forfait = AT2Forfait;
      s.T3 = AT3;
    });
  };
  const uint32_t demi = statut("Demi", 300, 200, 0, 0);        // 0.5
  // With T1 at 0 the division has no meaning, and the ratio is expected to be 0 instead of an
  // error.
  const uint32_t sansT1 = statut("SansT1", 300, 0, 0, 0);
  // (1000 - 400 - 200 - 100) / 400 = 300 / 400; the 300 is also the remaining quota checked below.
  const uint32_t complet = statut("Complet", 1000, 400, 100, 200);  // 0.75
  EXPECT_DOUBLE_EQ(b.statuts->Rapport(demi), 0.5);
  EXPECT_DOUBLE_EQ(b.statuts->Rapport(complet), 0.75);
  EXPECT_EQ(b.statuts->Rapport(sansT1), 0.0);
  EXPECT_EQ(b.statuts->Rapport(0), 0.0);
  // Number 0 means no status and gives 0, but an unknown number throws here, while QuotiteRestante
  // answers 0 for the same 99.
  EXPECT_THROW(b.statuts->Rapport(99), EExceptionArticleInexistant);
  EXPECT_EQ(b.statuts->QuotiteRestante(complet), 300);
  EXPECT_EQ(b.statuts->QuotiteRestante(99), 0);

  struct Cas {
    int32_t Valeur;
    int32_t Resultat;
  };
  // At a ratio of 0.5, 5 gives 2.5 and so 2, 7 gives 3.5 and so 4, and -5 gives -2.5 and so -2.
  // Rounding halves away from zero would give 3 and -3 for the first and last of these.
  for (const Cas& c : {Cas{5, 2}, Cas{7, 4}, Cas{3, 2}, Cas{4, 2}, Cas{-5, -2}, Cas{0, 0}}) {
    SCOPED_TRACE(c.Valeur);
    EXPECT_EQ(b.statuts->ValeurSelonRapport(demi, c.Valeur), c.Resultat);
  }
  EXPECT_EQ(b.statuts->ValeurSelonRapport(0, 100), 0);
}

// The status nearest by ratio x 10000: the distance must be below the asked
// value, the first of equal distances wins, an exact match answers at once.
TEST(TableKS_StatutProfesseur, StatutParRapport) {
  BaseRessources b;
  // Removes the initial statuses, whose ratios would otherwise compete with the four created here.
  b.base->ViderBase();
  auto statut = [&](const QString& ANom, int32_t AQuotite, int32_t AT1) {
    return test::TBaseKSTest::CreerDepuisDefauts(b.statuts, [&](TypeStatutProfesseur& s) {
      s.Nom = ANom;
      s.Quotite = AQuotite;
      s.T1 = AT1;
    });
  };
  const uint32_t quart = statut("Quart", 125, 100);   // 2500
  const uint32_t moitie = statut("Moitie", 150, 100); // 5000
  const uint32_t aussi = statut("Aussi", 300, 200);   // 5000 again
  const uint32_t zero = statut("Zero", 100, 100);     // 0
  struct Cas {
    int32_t Valeur;
    uint32_t Statut;
  };
  // For 1300, Quart is 1200 away, which is below 1300, so it wins; for 1200 it is 1300 away and is
  // refused. For 4000, Moitie and Aussi are both 1000 away and the first is kept. Zero is as far
  // from a positive value as the value itself, so it never qualifies, and values of 0 or less find
  // no status even though Zero's ratio is 0.
  const Cas cas[] = {{0, 0},         {-10, 0},      {2500, quart}, {2600, quart}, {4000, moitie},
                     {5000, moitie}, {1300, quart}, {1200, 0},     {1000, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Valeur);
    EXPECT_EQ(b.statuts->StatutParRapport(c.Valeur), c.Statut);
  }
  (void)aussi;
  (void)zero;
}

// --- resources: new rows by genre ---------------------------------------------------------

// Every genre: published, every week marked modified, grey, owned by the
// connected user's copy.
TEST(TableKS_Ressource, UneNouvelleRessourceDeChaqueGenre) {
  BaseRessources b;
  // Walks the genres by their integer values up to Salle; a genre added after Salle would need
  // this bound moved.
  for (int g = 0; g <= int(TypeGenreRessource::Salle); ++g) {
    SCOPED_TRACE(g);
    const TypeRessource r = b.Nouvelle(TypeGenreRessource(g));
    EXPECT_EQ(r.Genre, TypeGenreRessource(g));
    EXPECT_EQ(r.EstPublie.Octet, 1);
    EXPECT_EQ(r.DomaineModifie, cDomaineComplet);
    // 128 in each of the three colour bytes: 128 x 65536 + 128 x 256 + 128.
    EXPECT_EQ(r.Couleur, 8421504);
    EXPECT_EQ(r.Proprietaire, b.copieConnectee);
  }
  // A group takes none of the defaults that belong to classes, rooms and teachers: no calendar, no
  // seat count, no status.
  const TypeRessource groupe = b.Nouvelle(TypeGenreRessource::Groupe);
  EXPECT_EQ(groupe.NumeroCalendrier, 0u);
  EXPECT_EQ(groupe.NombreSalles, 0);
  EXPECT_EQ(groupe.NumeroStatut, 0u);
}

// A teacher takes the default status's quotas, its service only while the
// apprentice-training option is on; the prefix and months from the sets.
TEST(TableKS_Ressource, UnNouvelEnseignantPrendLeStatutParDefaut) {
  BaseRessources b;
  const uint32_t statut = b.statuts->NumeroStatutParDefaut();
  // These settings are read while a record is initialised, so they have to be set before Nouvelle
  // is called.
  b.base.StatutProfesseur()->FNbMoisParDefaut = 10;
  b.base.Configuration()->FIndicatifSMSDefaut = "+32";
  struct Cas {
    bool CFA;
    int32_t Service;
    int32_t T3;
  };
  // T3 is what remains of the service after T1 and T2: 19200 - 12800 - 3200 = 3200 with the option
  // on. With it off the service is 0 and the same subtraction gives -16000, so a negative T3 is
  // expected here.
  for (const Cas& c : {Cas{false, 0, -16000}, Cas{true, 19200, 3200}}) {
    SCOPED_TRACE(c.CFA);
    b.base.Configuration()->FCFAActive = c.CFA;
    const TypeRessource p = b.Nouvelle(TypeGenreRessource::Professeur);
    EXPECT_EQ(p.NumeroStatut, statut);
    EXPECT_EQ(p.QuotiteService, c.Service);
    EXPECT_EQ(p.QuotiteT1, 12800);
    EXPECT_EQ(p.QuotiteT2, 3200);  // 12800 x 0.25
    EXPECT_EQ(p.QuotiteT3, c.T3);
    EXPECT_EQ(p.NombreMoisDeTravail, 10);
    EXPECT_EQ(p.Telephone.Portable.Indicatif, "+32");
    EXPECT_EQ(p.NumeroAutorisation, b.profil);
    EXPECT_FALSE(bool(p.AvecReceptionSMS));
    EXPECT_FALSE(bool(p.AvecReceptionEMAIL));
  }

  // Without a default status the quotas stay cleared.
  b.statuts->Vider();
  const TypeRessource p = b.Nouvelle(TypeGenreRessource::Professeur);
  EXPECT_EQ(p.NumeroStatut, 0u);
  EXPECT_EQ(p.QuotiteT1, 0);
  EXPECT_EQ(p.QuotiteT2, 0);
}

// A class gets the default calendar and a resit threshold of half the
// grading scale; a room one seat, the default site, bookable.
TEST(TableKS_Ressource, UneNouvelleClasseEtUneNouvelleSalle) {
  BaseRessources b;
  const TypeRessource classe = b.Nouvelle(TypeGenreRessource::Classe);
  EXPECT_EQ(classe.NumeroCalendrier, b.calendrier);
  EXPECT_TRUE(bool(classe.LiensSelonEleves));
  EXPECT_TRUE(bool(classe.ECTSAttributionParModule));
  EXPECT_FALSE(bool(classe.ECTSAvecRattrapage));
  // Marks keep the whole part times 256 plus the hundredths, so 10.00 is 10 x 256 + 0.
  EXPECT_EQ(classe.ECTSNoteSeuilRattrapage, 2560);  // 10.00
  b.base.Notation()->FBaremeNotation = 15;
  // Half of 15 is 7.50, stored as 7 x 256 + 50 = 1842; plain halving of 15 x 256 would give 1920,
  // which is another mark.
  EXPECT_EQ(b.Nouvelle(TypeGenreRessource::Classe).ECTSNoteSeuilRattrapage, 7 * 256 + 50);

  const TypeRessource salle = b.Nouvelle(TypeGenreRessource::Salle);
  EXPECT_EQ(salle.NombreSalles, 1);
  EXPECT_EQ(salle.NumeroSite, b.site);
  EXPECT_TRUE(bool(salle.AccessibleALAReservation));
  EXPECT_EQ(salle.Protection, TypeProtectionAcces::AccesLibre);
  // No site is given here, so finding the room by site shows that the default was stored and
  // indexed.
  const uint32_t numero = b.Creer(TypeGenreRessource::Salle, "B12");
  EXPECT_EQ(b.ressources->IdentsSallesParSite(b.site), TCardinalDynArray({numero}));
}

// --- resources: operations --------------------------------------------------------------

TEST(TableKS_Ressource, GenresEtListes) {
  // The genres are interleaved and the second teacher's name sorts before the first's, so the
  // expected lists show order by number, not by name or genre.
  BaseRessources b;
  const uint32_t prof = b.Creer(TypeGenreRessource::Professeur, "Durand", "Paul");
  const uint32_t classe = b.Creer(TypeGenreRessource::Classe, "L1");
  const uint32_t td = b.Creer(TypeGenreRessource::TD, "L1 TD1");
  const uint32_t salle = b.Creer(TypeGenreRessource::Salle, "B12");
  const uint32_t prof2 = b.Creer(TypeGenreRessource::Professeur, "Abel");

  EXPECT_EQ(b.ressources->Genre(td), TypeGenreRessource::TD);
  // An unknown number answers Salle, just like a real room, so the genre alone does not prove that
  // a resource exists.
  EXPECT_EQ(b.ressources->Genre(99), TypeGenreRessource::Salle);
  EXPECT_EQ(b.ressources->IdentsParGenre(TypeGenreRessource::Professeur), TCardinalDynArray({prof, prof2}));
  EXPECT_EQ(b.ressources->NombreParGenre(TypeGenreRessource::Professeur), 2);
  EXPECT_EQ(b.ressources->NombreParGenre(TypeGenreRessource::Option), 0);
  // Asking for rooms first does not put them first: the genres are merged into one list ordered by
  // number.
  EXPECT_EQ(b.ressources->IdentsParGenres({TypeGenreRessource::Salle, TypeGenreRessource::Professeur}),
            TCardinalDynArray({prof, salle, prof2}));
  // A new TD group gets no calendar of its own.
  EXPECT_EQ(b.ressources->IdentsParCalendrier(b.calendrier), TCardinalDynArray({classe}));
  // The record is changed and written back through the table, and the calendar list must then
  // include the group without any other call.
  TypeRessource r = b.ressources->Lire(td);
  r.NumeroCalendrier = b.calendrier;
  b.ressources->ModifierArticle(td, r);
  EXPECT_EQ(b.ressources->IdentsParCalendrier(b.calendrier), TCardinalDynArray({classe, td}));
  EXPECT_EQ(b.ressources->IdentsProfesseursParStatut(b.statuts->NumeroStatutParDefaut()),
            TCardinalDynArray({prof, prof2}));
  EXPECT_EQ(b.ressources->IdentsProfesseursParAutorisation(b.profil), TCardinalDynArray({prof, prof2}));
  EXPECT_EQ(b.ressources->IdentsParProprietaire(b.copieConnectee).size(), 5u);

  const TypeRessourceEx ex = b.ressources->RessourceEx(td);
  EXPECT_EQ(ex.Genre, TypeGenreRessourceEx::PartieEx);
  EXPECT_EQ(ex.Numero, td);
  EXPECT_EQ(b.ressources->RessourceEx(99).Genre, TypeGenreRessourceEx::InvalideEx);
  // The unknown 99 is dropped, the repeated room is kept once, and the teacher comes before the
  // room although it was given after it.
  const uint32_t numeros[] = {salle, 99, prof, salle};
  const TypeEnsembleRessourceEx ensemble = b.ressources->RessourcesEx(numeros);
  ASSERT_EQ(ensemble.Count(), 2);
  EXPECT_EQ(ensemble[0].Genre, TypeGenreRessourceEx::ProfesseurEx);
  EXPECT_EQ(ensemble[1].Genre, TypeGenreRessourceEx::SalleEx);
}

// The full name joins civility, name and first name, leaving out what the two flags do not ask
// for. Calls with the unknown number 99 give empty texts, not exceptions.
TEST(TableKS_Ressource, TextesDUneRessource) {
  BaseRessources b;
  TypeCivilite c{.Nom = "M."};
  const uint32_t civilite = b.base->XiCivilite()->CreerArticle(c);
  TypeRessource r = b.Nouvelle(TypeGenreRessource::Professeur);
  r.Nom = "Durand";
  r.Prenom = "Paul";
  r.NumeroCivilite = civilite;
  r.Memo = "ligne 1\r\nligne 2";
  const uint32_t prof = b.ressources->CreerArticle(r);
  // The room has a first name on purpose, to show that its text stays the name alone even when
  // civility and first name are asked.
  const uint32_t salle = b.Creer(TypeGenreRessource::Salle, "B12", "X");

  EXPECT_EQ(b.ressources->TexteNom(prof, true, true), "M. Durand Paul");
  EXPECT_EQ(b.ressources->TexteNom(prof, false, true), "Durand Paul");
  EXPECT_EQ(b.ressources->TexteNom(prof, true, false), "M. Durand");
  EXPECT_EQ(b.ressources->TexteNom(salle, true, true), "B12");
  EXPECT_EQ(b.ressources->TexteNom(99, true, true), "");
  EXPECT_EQ(b.ressources->IdentsProfesseursParCivilite(civilite), TCardinalDynArray({prof}));
  // An existing teacher without any identifier set gives a single space, not the empty text of an
  // unknown number, so a test for emptiness tells the two apart.
  EXPECT_EQ(b.ressources->TexteIdentifiant(prof), " ");
  EXPECT_EQ(b.ressources->TexteIdentifiant(99), "");

  QString texte;
  bool tronque = false;
  // With 2 the text stops after the first line and tronque reports that more follows; with 1 the
  // lines are joined by the given separator in place of the line break.
  b.ressources->TexteMemo(prof, 2, tronque, texte, ", ", 0);
  EXPECT_EQ(texte, "ligne 1");
  EXPECT_TRUE(tronque);
  b.ressources->TexteMemo(prof, 1, texte, ", ", 0);
  EXPECT_EQ(texte, "ligne 1, ligne 2");
  // The variable still holds the previous memo, so this also checks that an unknown number clears
  // it.
  b.ressources->TexteMemo(99, 1, texte, ", ", 0);
  EXPECT_EQ(texte, "");
}

// References: every one allows 0; an unknown number is refused; a lost owner
// is set to none (not deleted), a lost profile gets the predefined one; the
// tables not built yet are pending.
TEST(TableKS_Ressource, ReferencesEtCorrecteurs) {
  BaseRessources b;
  const uint32_t prof = b.Creer(TypeGenreRessource::Professeur, "Durand");
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(b.ressources, [](TypeRessource& r) { r.NumeroStatut = 77; }),
               EExceptionReferencementInvalide);
  // The default status is a system status, hence a different exception from the copy below, which
  // is refused because resources refer to it as their owner.
  EXPECT_THROW(b.statuts->SupprimerArticle(b.statuts->NumeroStatutParDefaut()), EOperationImpossibleCS);
  EXPECT_THROW(b.base->XiCopieUtilisateur()->SupprimerArticle(b.copieConnectee),
               EExceptionReferencementArticleSurSuppression);
  EXPECT_TRUE(b.ressources->ArticleExiste(prof));
  // The external files' table is built: the photo's reference is no longer pending.
  EXPECT_FALSE(b.ressources->ReferencesEnAttente().contains("NumeroPhoto -> TXiFichierExterne"));

  // These counts fix the schema's shape: adding an index, a reference or a corrector means
  // updating them. The correctors' count is an ASSERT because entries 0 and 11 are read
  // afterwards.
  const TSchemaTable& schema = TXiRessource_Base::Schema();
  EXPECT_EQ(schema.Index.size(), 27u);
  EXPECT_EQ(schema.References.size(), 13u);
  ASSERT_EQ(schema.Correcteurs.size(), 12u);
  EXPECT_EQ(schema.Correcteurs[0].Champ, "Proprietaire");
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
  EXPECT_EQ(schema.Correcteurs[11].Champ, "NumeroAutorisation");
  EXPECT_EQ(schema.Correcteurs[11].Correction, TypeCorrectionSchema::ccAutorisationPredefinie);
}

// --- student memberships ----------------------------------------------------------------

// The period-meet rule, open bounds (0) included.
TEST(TableKS_RelationRessourceEleve, DeuxPeriodesSeRencontrent) {
  struct Cas {
    double Entree, Sortie, Debut, Fin;
    bool Rencontre;
  };
  // Bounds are inclusive: 10 to 20 meets 20 to 30 and 5 to 10, but not 21 to 30 or 5 to 9. A 0
  // opens its side only, so 10 with no end meets 500 to 600, while no start until 20 still misses
  // a period opening at 25.
  const Cas cas[] = {
      {0, 0, 0, 0, true},     {0, 0, 50, 60, true},   {10, 20, 0, 0, true},   {10, 20, 0, 5, false},
      {10, 20, 15, 30, true}, {10, 20, 20, 30, true}, {10, 20, 21, 30, false}, {10, 20, 5, 10, true},
      {10, 20, 5, 9, false},  {10, 0, 500, 600, true}, {0, 20, 5, 9, true},   {0, 20, 25, 0, false},
      {10, 20, 5, 0, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Entree << " " << c.Sortie << " " << c.Debut << " " << c.Fin);
    EXPECT_EQ(TXiRelationRessourceEleve::PeriodesSeRencontrent(c.Entree, c.Sortie, c.Debut, c.Fin), c.Rencontre);
  }
}

// One student holds two separate periods in the same class, so the test can tell lists of links,
// which show both, from lists of resources or students, which show each number once.
TEST(TableKS_RelationRessourceEleve, LiensDUnEleve) {
  BaseRessources b;
  TXiRelationRessourceEleve* liens = b.base->XiRelationRessourceEleve();
  // L2 is created before L1, so lists by number differ from lists by name.
  const uint32_t l2 = b.Creer(TypeGenreRessource::Classe, "L2");
  const uint32_t l1 = b.Creer(TypeGenreRessource::Classe, "L1");
  const uint32_t td = b.Creer(TypeGenreRessource::TD, "TD1");
  auto lien = [&](uint32_t AEleve, uint32_t ARessource, double AEntree, double ASortie) {
    return test::TBaseKSTest::CreerDepuisDefauts(liens, [&](TypeRelationRessourceEleve& r) {
      // The genre is copied from the resource, keeping the link's two fields in agreement.
      r.GenreRessource = b.ressources->Genre(ARessource);
      r.NumeroRessource = ARessource;
      r.NumeroEleve = AEleve;
      r.DateEntree = AEntree;
      r.DateSortie = ASortie;
    });
  };
  // Students 1 to 8: the student reference resolves, a missing student is refused.
  for (int i = 1; i <= 8; ++i)
    test::TBaseKSTest::CreerDepuisDefauts(b.base->XiEleve(), [&](TypeEleve& e) { e.Nom = QString::number(i); });
  EXPECT_TRUE(liens->ReferencesEnAttente().isEmpty());
  EXPECT_THROW(lien(9, l2, 0, 0), EExceptionReferencementInvalide);
  // Student 7 is in L2 from 100 to 200 and again from 300 with no end, in L1 without bounds, and
  // in the TD group from 150 to 160. The gap between 200 and 300 serves the date searches below.
  const uint32_t a = lien(7, l2, 100, 200);
  const uint32_t bb = lien(7, l2, 300, 0);
  const uint32_t c = lien(7, l1, 0, 0);
  const uint32_t d = lien(7, td, 150, 160);
  const uint32_t e = lien(8, l2, 0, 0);
  EXPECT_THROW(lien(7, 99, 0, 0), EExceptionReferencementInvalide);

  TypeRelationRessourceEleve nouveau;
  liens->InitialiserNouvelArticle(nouveau);
  EXPECT_EQ(nouveau.GenreRessource, TypeGenreRessource::Classe);

  TypeEnsembleCardinal classes;
  liens->ClassesDeLEleve(7, classes);
  EXPECT_EQ(classes.Items(), TCardinalDynArray({l2, l1}));
  // The same set is passed again: the call replaces its contents, so the classes found before are
  // gone.
  liens->TDDeLEleve(7, classes);
  EXPECT_EQ(classes.Items(), TCardinalDynArray({td}));
  EXPECT_EQ(liens->NumerosElevesDeRessource(l2), TCardinalDynArray({7, 8}));
  EXPECT_EQ(liens->NumerosRessourcesDeEleve(7), TCardinalDynArray({l2, l1, td}));
  EXPECT_EQ(liens->RessourcesDeEleveParGenres(7, {TypeGenreRessource::TD}), TCardinalDynArray({td}));
  EXPECT_EQ(liens->IdentsParEleveEtRessource(7, l2), TCardinalDynArray({a, bb}));

  bool existe = false;
  EXPECT_EQ(liens->DateEntreeMaxParEleveEtRessource(7, l2, existe), 300);
  EXPECT_TRUE(existe);
  // A date of 0 can mean an open entry or no link at all; existe separates the two, as the missing
  // student 9 shows.
  EXPECT_EQ(liens->DateEntreeMaxParEleveEtRessource(7, l1, existe), 0);
  EXPECT_TRUE(existe);
  EXPECT_EQ(liens->DateEntreeMaxParEleveEtRessource(9, l1, existe), 0);
  EXPECT_FALSE(existe);
  // The second link has no exit date, and its 0 does not count as later than 200.
  EXPECT_EQ(liens->DateSortieMaxParEleveEtRessource(7, l2), 200);

  EXPECT_EQ(liens->NumeroParEleveRessourceEtDate(7, l2, 150), a);
  // 250 falls in the gap between the two periods, so no link covers it, whereas 1000 is covered by
  // the second one, which never ends.
  EXPECT_EQ(liens->NumeroParEleveRessourceEtDate(7, l2, 250), 0u);
  EXPECT_EQ(liens->NumeroParEleveRessourceEtDate(7, l2, 1000), bb);
  EXPECT_EQ(liens->NumeroParEleveRessourceEtDate(7, l1, 1), c);
  // Never a link starting on the date itself.
  EXPECT_EQ(liens->NumeroSuivantParEleveRessourceEtDate(7, l2, 100), bb);
  // From 50 both links start later and the nearer start, 100, is chosen; from 300 nothing starts
  // later, so the answer is 0.
  EXPECT_EQ(liens->NumeroSuivantParEleveRessourceEtDate(7, l2, 50), a);
  EXPECT_EQ(liens->NumeroSuivantParEleveRessourceEtDate(7, l2, 300), 0u);

  // 190 to 310 touches the end of the first period and the start of the second; 210 to 250 lies
  // wholly between them.
  EXPECT_EQ(liens->IdentsParEleveRessourceSurPeriode(7, l2, 190, 310), TCardinalDynArray({a, bb}));
  EXPECT_EQ(liens->IdentsParEleveRessourceSurPeriode(7, l2, 210, 250), TCardinalDynArray());
  EXPECT_EQ(liens->RessourcesDeEleveSurPeriode(7, 155, 158), TCardinalDynArray({l2, l1, td}));
  // In the gap only L1 remains, since its link has neither start nor end.
  EXPECT_EQ(liens->RessourcesDeEleveSurPeriode(7, 210, 250), TCardinalDynArray({l1}));
  (void)d;
  (void)e;
}

}  // namespace
}  // namespace ks
