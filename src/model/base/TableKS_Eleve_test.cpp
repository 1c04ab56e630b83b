/*
 * Checks the rows of students, of the persons responsible for them, and the links that join the
 * two. The fixture connects a user who has a copy in the base, since new students take their owner
 * from that copy, and offers helpers that create each kind of row from a few fields. The tests
 * cover default values, uniqueness, searches, and references that must exist on creation and that
 * block deletion while in use. Small label tables such as kinship and profession are exercised
 * through the rows that point to them.
 */
#include "model/tables/TableKS_Eleve.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Situation.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base whose connected user (number 12 of the users base) has a copy.
struct BaseEleves {
  // The three table pointers below are read from base while the fixture is being built, so base
  // has to stay declared before them.
  test::TBaseKSTest base;
  TXiEleve* eleves = base->XiEleve();
  TXiResponsable* responsables = base->XiResponsable();
  TXiRelationEleveResponsable* liens = base->XiRelationEleveResponsable();
  uint32_t copieConnectee = 0;

  BaseEleves() {
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copieConnectee = base->XiCopieUtilisateur()->CreerArticle(u);
    // The connected user is given by its number in the users base, matching NoOriginal, and not by
    // the number of the copy row. The owner of a new student is the copy's own number, kept in
    // copieConnectee.
    base.Gestion->UtilisateurConnecte = 12;
  }
  // Sets exactly the four fields that form a student's identity and leaves the rest at the
  // defaults, so two calls with the same arguments collide.
  uint32_t Eleve(const QString& ANom, const QString& APrenom, TDateTime ANaissance, const QString& ANational) {
    return test::TBaseKSTest::CreerDepuisDefauts(eleves, [&](TypeEleve& e) {
      e.Nom = ANom;
      e.Prenom = APrenom;
      e.InfoNaissance.Date = ANaissance;
      e.NumeroNational = ANational;
    });
  }
  // The first names are fixed to Paul and the civility stays at its default, which leaves the name
  // and the first address line to tell two persons apart.
  uint32_t Responsable(const QString& ANom, const QString& AAdresse1, bool ASMS = false, bool AInfo = false) {
    return test::TBaseKSTest::CreerDepuisDefauts(responsables, [&](TypeResponsable& r) {
      r.Nom = ANom;
      r.Prenoms = "Paul";
      r.Adresse.Adresse1 = AAdresse1;
      r.SMSAutorise = ASMS;
      r.DestinataireEnvoiInfo = AInfo;
    });
  }
  // A kinship of 0 means none and is accepted, whereas a student or a person of 0 is refused.
  uint32_t Lien(uint32_t AEleve, uint32_t AResponsable, uint32_t ANiveau, uint32_t ALienParente = 0) {
    TypeRelationEleveResponsable r{.NumeroEleve = AEleve, .NumeroResponsable = AResponsable, .Niveau = ANiveau,
                                   .NumeroLienParente = ALienParente};
    return liens->CreerArticle(r);
  }
};

// --- students ------------------------------------------------------------------------------

// A new student: the connected user's copy, the configuration's prefix,
// published, receiving the mailings, not the SMS; without a copy, no owner.
TEST(TableKS_Eleve, NouvelEleve) {
  BaseEleves b;
  // Set before the row is initialised, because the prefix is copied from the configuration at that
  // moment.
  b.base.Configuration()->FIndicatifSMSDefaut = "+32";
  TypeEleve e;
  b.eleves->InitialiserNouvelArticle(e);
  EXPECT_EQ(e.Proprietaire, b.copieConnectee);
  EXPECT_EQ(e.Telephone.Portable.Indicatif, "+32");
  EXPECT_TRUE(e.EstPublie);
  EXPECT_TRUE(e.DestinataireEnvoiInfo);
  EXPECT_FALSE(e.AvecReceptionSMS);
  // In these reference fields 0 stands for no row, so a new student can be created before any
  // civility, place, country or photo exists.
  EXPECT_EQ(e.NumeroCivilite, 0u);
  EXPECT_EQ(e.InfoNaissance.NumeroLieu, 0u);
  EXPECT_EQ(e.InfoNaissance.Nationalite, 0u);
  EXPECT_EQ(e.NumeroPhoto, 0u);
  EXPECT_EQ(e.Cotisation, TypeCotisation::TC_Sans);

  // No copy has 99 as its original number. The same variable is initialised again, so the former
  // owner has to be overwritten with 0 rather than left in place.
  b.base.Gestion->UtilisateurConnecte = 99;
  b.eleves->InitialiserNouvelArticle(e);
  EXPECT_EQ(e.Proprietaire, 0u);
}

// Last name, first name, date of birth and national number together are
// unique, empty national numbers included; any one differing is another student.
TEST(TableKS_Eleve, IdentiteUnique) {
  BaseEleves b;
  // The next three rows each change a single part of this identity: the national number, then the
  // date, then the first name.
  b.Eleve("Durand", "Lea", 38000, "");
  b.Eleve("Durand", "Lea", 38000, "123");
  b.Eleve("Durand", "Lea", 38001, "");
  b.Eleve("Durand", "Zoe", 38000, "");
  EXPECT_THROW(b.Eleve("Durand", "Lea", 38000, ""), EExceptionCreationImpossible);
  EXPECT_THROW(b.Eleve("Durand", "Lea", 38000, "123"), EExceptionCreationImpossible);
  // Four rows went in and two were refused; a refused creation leaves nothing behind.
  EXPECT_EQ(b.eleves->NombreArticles(), 4);
}

// Both place fields point into the places, both country fields into the
// countries: a place or a country named by either cannot be deleted. The
// typed finds answer by field, 0 included.
TEST(TableKS_Eleve, ReferencesEtRecherches) {
  BaseEleves b;
  TypePays p{.Code = "FR", .Nom = "France", .Nationalite = "française"};
  const uint32_t france = b.base->XiPays()->CreerArticle(p);
  // The first country is already stored, so the variable can be replaced whole to describe the
  // second one.
  p = TypePays{.Code = "BE", .Nom = "Belgique", .Nationalite = "belge"};
  const uint32_t belgique = b.base->XiPays()->CreerArticle(p);
  TypeLieu l{.Libelle = "Lyon"};
  const uint32_t lyon = b.base->XiLieu()->CreerArticle(l);
  TypeMutuelle m{.Nom = "Mutuelle A"};
  const uint32_t mutuelle = b.base->XiMutuelle()->CreerArticle(m);

  // France is used as nationality and Lyon as place of birth, while the next student uses Belgium
  // in the address. Each country is thus held by a different field, and both fields must block the
  // deletion.
  const uint32_t a = test::TBaseKSTest::CreerDepuisDefauts(b.eleves, [&](TypeEleve& e) {
    e.Nom = "A";
    e.InfoNaissance.Nationalite = france;
    e.InfoNaissance.NumeroLieu = lyon;
  });
  const uint32_t c = test::TBaseKSTest::CreerDepuisDefauts(b.eleves, [&](TypeEleve& e) {
    e.Nom = "C";
    e.Adresse.NumeroPays = belgique;
    e.NumeroMutuelle = mutuelle;
  });
  const uint32_t d = b.Eleve("D", "", 0, "");
  EXPECT_THROW(b.base->XiPays()->SupprimerArticle(france), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.base->XiPays()->SupprimerArticle(belgique), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.base->XiLieu()->SupprimerArticle(lyon), EExceptionReferencementArticleSurSuppression);
  // No photo has number 77, and a number other than 0 must lead to an existing row.
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(b.eleves, [](TypeEleve& e) { e.NumeroPhoto = 77; }),
               EExceptionReferencementInvalide);

  // Asking for 0 lists the students without a mutual insurer. The student refused just above is
  // not among them.
  EXPECT_EQ(b.eleves->IdentsParMutuelle(0), TCardinalDynArray({a, d}));
  EXPECT_EQ(b.eleves->IdentsParMutuelle(mutuelle), TCardinalDynArray({c}));
  // Neither the lambdas nor the helper set the owner: it comes from the defaults, through the
  // connected user's copy.
  EXPECT_EQ(b.eleves->IdentsParProprietaire(b.copieConnectee), TCardinalDynArray({a, c, d}));
  EXPECT_EQ(b.eleves->IdentsParCivilite(0).size(), 3u);
  // No reference is left waiting for its target table to be attached to the base.
  EXPECT_TRUE(b.eleves->ReferencesEnAttente().isEmpty());

  // Losing the owner's copy sets the owner to none: the student stays.
  const TSchemaTable& schema = TXiEleve_Base::Schema();
  // These counts pin the schema, so adding an index or a reference to the student table means
  // updating them here.
  EXPECT_EQ(schema.Index.size(), 18u);
  EXPECT_EQ(schema.References.size(), 12u);
  // Stops the test on a wrong size, since element 10 is read further down.
  ASSERT_EQ(schema.Correcteurs.size(), 12u);
  for (const TCorrecteurSchema& c : schema.Correcteurs)
    EXPECT_EQ(c.Correction, TypeCorrectionSchema::ccZero) << c.Champ.toStdString();
  // The position matters as well as the presence: the correctors form an ordered list.
  EXPECT_EQ(schema.Correcteurs[10].Champ, "Proprietaire");
}

// --- parents -------------------------------------------------------------------------------

// Name, first names, first address line and civility together are unique.
TEST(TableKS_Responsable, IdentiteUnique) {
  BaseEleves b;
  const uint32_t a = b.Responsable("Durand", "1 rue A");
  b.Responsable("Durand", "2 rue B");
  EXPECT_THROW(b.Responsable("Durand", "1 rue A"), EExceptionCreationImpossible);
  // The lookup takes the whole identity, civility included, and answers 0 when one part differs:
  // another address, or civility 5 in place of 0.
  EXPECT_EQ(b.responsables->NumeroParIdentite("Durand", "Paul", "1 rue A", 0), a);
  EXPECT_EQ(b.responsables->NumeroParIdentite("Durand", "Paul", "3 rue C", 0), 0u);
  EXPECT_EQ(b.responsables->NumeroParIdentite("Durand", "Paul", "1 rue A", 5), 0u);
}

// The first existing person who qualifies decides; missing persons are passed over.
TEST(TableKS_Responsable, ExisteDestinataire) {
  BaseEleves b;
  // Each person has a different pair of flags: SMS alone, information mailings alone, then
  // neither.
  const uint32_t sms = b.Responsable("A", "", true, false);
  const uint32_t info = b.Responsable("B", "", false, true);
  const uint32_t rien = b.Responsable("C", "");
  // EnvoiInfo chooses the flag that is examined: true looks at the information mailings, false at
  // the SMS permission.
  struct TCasDestinataire {
    std::vector<uint32_t> Numeros;
    bool EnvoiInfo, Attendu;
  };
  // An empty list has no recipient in either mode. In {99, rien, info}, 99 does not exist, rien
  // has neither flag and info qualifies for mailings, so the answer is true; without info it is
  // false.
  const TCasDestinataire cas[] = {{{}, true, false},          {{}, false, false},         {{sms}, false, true},
                                  {{sms}, true, false},       {{info}, true, true},       {{info}, false, false},
                                  {{99, rien, info}, true, true}, {{99, rien}, false, false}};
  for (const TCasDestinataire& c : cas)
    EXPECT_EQ(b.responsables->ExisteDestinataire(c.Numeros, c.EnvoiInfo), c.Attendu)
        << c.Numeros.size() << " " << c.EnvoiInfo;
}

// A student holds one person per rank, once each; links list by rank, the
// persons ascending; both ends must exist, and keep their rows.
TEST(TableKS_RelationEleveResponsable, RangsEtReferences) {
  BaseEleves b;
  const uint32_t eleve = b.Eleve("E", "", 0, "");
  const uint32_t pere = b.Responsable("P", "");
  const uint32_t mere = b.Responsable("M", "");
  const uint32_t tuteur = b.Responsable("T", "");
  // Rank 2 is stored before rank 1, so the list by student below has to sort by rank to give un
  // first.
  const uint32_t deux = b.Lien(eleve, pere, 2);
  const uint32_t un = b.Lien(eleve, mere, 1);
  EXPECT_EQ(b.liens->IdentsParEleve(eleve), TCardinalDynArray({un, deux}));
  // The mother holds rank 1 but was created after the father, so ascending numbers put pere first.
  // Code that needs the rank order must go through IdentsParEleve.
  EXPECT_EQ(b.liens->NumerosResponsablesDeEleve(eleve), TCardinalDynArray({pere, mere}));
  EXPECT_EQ(b.liens->NumeroParEleveEtResponsable(eleve, mere), un);
  EXPECT_EQ(b.liens->IdentsParResponsable(pere), TCardinalDynArray({deux}));
  // Two separate rules: first a new person at rank 1, already taken by the mother, then the mother
  // again at the free rank 3.
  EXPECT_THROW(b.Lien(eleve, tuteur, 1), EExceptionCreationImpossible);
  EXPECT_THROW(b.Lien(eleve, mere, 3), EExceptionCreationImpossible);
  // Both numbers and ranks are free of duplicates here, so the refusal comes from the end that
  // doesn't exist: student 0, then person 99.
  EXPECT_THROW(b.Lien(0, tuteur, 1), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Lien(eleve, 99, 3), EExceptionReferencementInvalide);
  // A link blocks the deletion of either end; it has to be removed first.
  EXPECT_THROW(b.eleves->SupprimerArticle(eleve), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.responsables->SupprimerArticle(mere), EExceptionReferencementArticleSurSuppression);
  EXPECT_TRUE(b.liens->ReferencesEnAttente().isEmpty());
}

// A kinship, profession or situation in use cannot be deleted; once the
// reference is cleared it can. Labels are unique.
TEST(TableKS_RelationEleveResponsable, ListesDeLibelles) {
  BaseEleves b;
  TypeLienParente p{.Libelle = "Mère"};
  const uint32_t mere = b.base->XiLienParente()->CreerArticle(p);
  EXPECT_THROW(b.base->XiLienParente()->CreerArticle(p), EExceptionCreationImpossible);
  EXPECT_EQ(b.base->XiLienParente()->Libelle(mere), "Mère");
  // An unknown number gives an empty label rather than an exception, so a caller can display the
  // result directly.
  EXPECT_EQ(b.base->XiLienParente()->Libelle(99), "");
  TypeProfession pr{.Libelle = "Boulanger"};
  const uint32_t boulanger = b.base->XiProfession()->CreerArticle(pr);
  TypeSituation s{.Libelle = "Marié"};
  const uint32_t marie = b.base->XiSituation()->CreerArticle(s);

  const uint32_t eleve = b.Eleve("E", "", 0, "");
  const uint32_t r = test::TBaseKSTest::CreerDepuisDefauts(b.responsables, [&](TypeResponsable& x) {
    x.Nom = "R";
    x.NumeroProfession = boulanger;
    x.NumeroSituation = marie;
  });
  const uint32_t lien = b.Lien(eleve, r, 1, mere);
  // ArticleSupprimable answers the question without raising, where SupprimerArticle would throw
  // for the same reason.
  EXPECT_FALSE(b.base->XiLienParente()->ArticleSupprimable(mere));
  EXPECT_FALSE(b.base->XiProfession()->ArticleSupprimable(boulanger));
  EXPECT_FALSE(b.base->XiSituation()->ArticleSupprimable(marie));
  EXPECT_EQ(b.liens->IdentsParLienParente(mere), TCardinalDynArray({lien}));
  EXPECT_EQ(b.responsables->IdentsParProfession(boulanger), TCardinalDynArray({r}));

  // Works on a copy: clearing the kinship changes nothing in the base until ModifierArticle stores
  // the row.
  TypeRelationEleveResponsable l = b.liens->Lire(lien);
  l.NumeroLienParente = 0;
  // The last check has no meaning if the change was refused, hence the assertion that stops the
  // test.
  ASSERT_TRUE(b.liens->ModifierArticle(lien, l));
  EXPECT_TRUE(b.base->XiLienParente()->ArticleSupprimable(mere));
}

}  // namespace
}  // namespace ks
