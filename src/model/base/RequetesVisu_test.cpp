/*
 * Checks the texts, colours and orders that the display queries produce from rows of the base. A
 * test fills a base through the creation helpers, asks the queries reached from V(), and compares
 * whole strings, so that separators, chevrons and padding spaces count as much as the words.
 * Formatting of names and the reading of typed marks are checked directly, without a base. The
 * last test fixes the order in which the base holds its query objects.
 */
#include "model/requetes/RequetesVisu.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/Xi.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisuCours.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using PAI = TypeParametreAffichage;
using CT = TypeParamChampTri;
using GenreV = TypeGenreRessource;
using test::SemainesRequetes;

// Deriving from the requests base makes its creation helpers available next to the ones added
// here, so a test can write rows and read labels through one object.
struct BaseVisu : test::TBaseRequetesTest {
  const TRequetesVisuKS& V() const { return Base->RequetesVisu(); }
  uint32_t Civilite(const QString& ANom) {
    return CreerDepuisDefauts(Base->XiCivilite(), [&](TypeCivilite& c) { c.Nom = ANom; });
  }
  // The code and the civility are optional: a teacher made without them has an empty code and
  // civility number 0.
  uint32_t Professeur(const QString& ANom, const QString& APrenom, const QString& ACode = {}, uint32_t ACivilite = 0) {
    return Ressource(GenreV::Professeur, ANom, [&](TypeRessource& r) {
      r.Prenom = APrenom;
      r.Code = ACode;
      r.NumeroCivilite = ACivilite;
    });
  }
  uint32_t EleveNomme(const QString& ANom, const QString& APrenom) {
    return CreerDepuisDefauts(Base->XiEleve(), [&](TypeEleve& e) {
      e.Nom = ANom;
      e.Prenom = APrenom;
    });
  }
};

// Labels under display options, element by element, as a table.
TEST(RequetesVisu, LibellesSelonLesOptions) {
  BaseVisu b;
  // Three different texts are stored so that a label shows which one it took: the expected name is
  // the Libelle, not the NomComplet.
  const uint32_t matiere = b.CreerDepuisDefauts(b->XiMatiere(), [](TypeMatiere& m) {
    m.CodeMatiere = QStringLiteral("MA");
    m.Libelle = QStringLiteral("Analyse");
    m.NomComplet = QStringLiteral("Analyse réelle");
  });
  const uint32_t groupe = b.Ressource(GenreV::Groupe, QStringLiteral("Groupe A"),
                                      [](TypeRessource& r) { r.Code = QStringLiteral("GA"); });
  const uint32_t classe = b.Ressource(GenreV::Classe, QStringLiteral("Licence 1"), [](TypeRessource& r) {
    r.Code = QStringLiteral("L1");
    r.Couleur = 0x112233;
    r.LibelleLong = QStringLiteral("Première année");
  });
  const uint32_t td = b.PartieDeClasse(classe, GenreV::TD, QStringLiteral("TD1"));
  const QString sep = QStringLiteral(" / ");
  // The label is held as a function because the cases call different query objects. The functions
  // capture by reference and run in the loop below, while everything they refer to is still in
  // scope.
  struct Cas {
    const char* Nom;
    std::function<QString()> Libelle;
    const char* Attendu;
  };
  const auto& v = b.V();
  // Without options a label falls back on the name, unless PAI_SansValeurParDefaut is given. A
  // group's label stands in square brackets, which PAI_SansChevrons also removes. A TD asked for
  // its name alone keeps an empty "<>", and naming its class fills the chevrons even when
  // PAI_SansChevrons is given. A class joins code and name with " - " whatever the caller's
  // separator, but puts that separator between code and long label.
  const std::vector<Cas> cas = {
      {"matière code et nom", [&] { return v.Matiere->Libelle(matiere, {PAI::PAI_Code, PAI::PAI_Nom}, " - "); },
       "MA - Analyse"},
      {"matière sans option", [&] { return v.Matiere->Libelle(matiere, {}, sep); }, "Analyse"},
      {"matière sans valeur par défaut", [&] { return v.Matiere->Libelle(matiere, {PAI::PAI_SansValeurParDefaut}, sep); },
       ""},
      {"matière absente", [&] { return v.Matiere->Libelle(999, {PAI::PAI_Nom}, sep); }, ""},
      {"groupe code", [&] { return v.Groupe->Libelle(groupe, {PAI::PAI_Code}, sep); }, "[GA]"},
      {"groupe sans chevrons", [&] { return v.Groupe->Libelle(groupe, {PAI::PAI_Code, PAI::PAI_SansChevrons}, sep); },
       "GA"},
      {"groupe code et nom", [&] { return v.Groupe->Libelle(groupe, {PAI::PAI_Code, PAI::PAI_Nom}, sep); },
       "[GA / Groupe A]"},
      {"TD nom", [&] { return v.Classe->Libelle(td, {PAI::PAI_NomTDOpt}, sep); }, "<>TD1"},
      {"TD nom sans chevrons", [&] { return v.Classe->Libelle(td, {PAI::PAI_NomTDOpt, PAI::PAI_SansChevrons}, sep); },
       "TD1"},
      {"TD avec sa classe",
       [&] { return v.Classe->Libelle(td, {PAI::PAI_NomTDOpt, PAI::PAI_SansChevrons, PAI::PAI_Diplome}, sep); },
       "<Licence 1> TD1"},
      {"TD avec sa partition", [&] { return v.Classe->Libelle(td, {PAI::PAI_NomTDOpt, PAI::PAI_Partition}, sep); },
       "<TD1> TD1"},
      {"classe code et nom", [&] { return v.Classe->Libelle(classe, {PAI::PAI_CodeDiplome, PAI::PAI_NomDiplome}, sep); },
       "L1 - Licence 1"},
      {"classe et libellé long",
       [&] { return v.Classe->Libelle(classe, {PAI::PAI_CodeDiplome, PAI::PAI_LibelleLongDiplome}, sep); },
       "L1 / Première année"},
      {"classe sans option", [&] { return v.Classe->Libelle(classe, {}, sep); }, "Licence 1"},
  };
  for (const Cas& c : cas) EXPECT_EQ(c.Libelle(), QString::fromUtf8(c.Attendu)) << c.Nom;

  // The 7 is a marker that must survive the call, while the class colour starts at 0 and must be
  // overwritten.
  TColor couleurTD = 7, couleurClasse = 0;
  v.Classe->LibelleEtCouleurs(classe, {}, sep, couleurTD, couleurClasse);
  EXPECT_EQ(couleurClasse, 0x112233);
  EXPECT_EQ(couleurTD, 7) << "a class leaves the TD colour as it was";
}

// The options travel as an Integer, bit n for value n.
TEST(RequetesVisu, OptionsEnEntier) {
  const TypeParametresAffichage options{PAI::PAI_Couleur, PAI::PAI_Code, PAI::PAI_Telephone};
  // The three options have the values 0, 2 and 29, hence these bits. Moving an enumerator would
  // change the integer that stands for the same options.
  EXPECT_EQ(ParametresAffichageEnEntier(options), (1 << 0) | (1 << 2) | (1 << 29));
  EXPECT_EQ(EntierEnParametresAffichage(ParametresAffichageEnEntier(options)), options);
}

// A room of a room group shows the group in chevrons, and sorts by it.
TEST(RequetesVisu, SallesEtLeurGroupe) {
  BaseVisu b;
  const uint32_t groupe = b.GroupeDeSalles(QStringLiteral("Amphis"), 2);
  const uint32_t a = b.Salle(QStringLiteral("Amphi B"));
  // One room is linked, although the group is declared for two; the label needs no more than the
  // link.
  b.Relier(groupe, a);
  const uint32_t seule = b.Salle(QStringLiteral("Salle 1"));
  const uint32_t autre = b.Salle(QStringLiteral("Bureau"));
  const auto& salles = *b.V().Salle;
  // The group's name goes directly before the room's: the caller's separator is not put between
  // them.
  EXPECT_EQ(salles.Libelle(a, {PAI::PAI_Nom, PAI::PAI_GroupeSalle}, " - "), QStringLiteral("<Amphis>Amphi B"));
  EXPECT_EQ(salles.Libelle(a, {PAI::PAI_Nom}, " - "), QStringLiteral("Amphi B"));
  // Asking for the group of a room that has none leaves no empty chevrons, unlike a TD asked for
  // its name alone.
  EXPECT_EQ(salles.Libelle(seule, {PAI::PAI_Nom, PAI::PAI_GroupeSalle}, " - "), QStringLiteral("Salle 1"));
  // Sorted by name, the room of the group takes the group's name ("Amphis").
  const std::vector<uint32_t> entree{seule, a, autre};
  // The keys compared are "Amphis", "Bureau" and "Salle 1", so the order differs from that of the
  // input.
  EXPECT_EQ(salles.TrierSalles(entree, CT::CT_Nom), (TCardinalDynArray{a, autre, seule}));
}

// Orders: TDs of nameless partitions last, groups before classes, people by
// name then first name without case, the resources' key for teachers.
TEST(RequetesVisu, Tris) {
  BaseVisu b;
  const uint32_t classe = b.Ressource(GenreV::Classe, QStringLiteral("Licence"));
  // This partition has no name, whereas the one PartieDeClasse makes further down carries its TD's
  // name.
  const uint32_t sansNom = b.Partition(classe, QString());
  const uint32_t tdSansNomA = b.Ressource(GenreV::TD, QStringLiteral("A"));
  const uint32_t tdSansNomB = b.Ressource(GenreV::TD, QStringLiteral("B"));
  b.MettreDansPartition(tdSansNomA, sansNom);
  b.MettreDansPartition(tdSansNomB, sansNom);
  const uint32_t tdNomme = b.PartieDeClasse(classe, GenreV::TD, QStringLiteral("Z"));
  const uint32_t groupe = b.Ressource(GenreV::Groupe, QStringLiteral("Zèbres"));
  const auto& v = b.V();
  const std::vector<uint32_t> tds{tdSansNomB, tdSansNomA, tdNomme};
  // "Z" comes first although its name sorts last, because its partition has a name. The other two
  // follow in the order of their own names, not in that of the input.
  EXPECT_EQ(v.Classe->TrierClasses(tds, {}), (TCardinalDynArray{tdNomme, tdSansNomA, tdSansNomB}));
  const std::vector<uint32_t> publics{classe, groupe, 9999};
  // The group precedes the class even though "Zèbres" sorts after "Licence", and the unknown 9999
  // is dropped from the result.
  EXPECT_EQ(v.Ressources->TrierPublics(publics, {}, {}), (TCardinalDynArray{groupe, classe}));

  const uint32_t e1 = b.EleveNomme(QStringLiteral("martin"), QStringLiteral("Zoé"));
  const uint32_t e2 = b.EleveNomme(QStringLiteral("MARTIN"), QStringLiteral("anne"));
  const uint32_t e3 = b.EleveNomme(QStringLiteral("Durand"), QStringLiteral("Paul"));
  const std::vector<uint32_t> eleves{e1, e2, e3};
  // "Durand" comes first by name. "martin" and "MARTIN" are equal without case, so the first names
  // decide, again without case: "anne" before "Zoé".
  EXPECT_EQ(v.Eleve->TrierEleves(eleves, CT::CT_Nom), (TCardinalDynArray{e3, e2, e1}));
  EXPECT_TRUE(v.Eleve->TrierEleves({}, CT::CT_Nom).empty());

  // Names and codes run in opposite orders, so the two sorts below show which key was used.
  const uint32_t p1 = b.Professeur(QStringLiteral("Bernard"), {}, QStringLiteral("Z1"));
  const uint32_t p2 = b.Professeur(QStringLiteral("Dupont"), {}, QStringLiteral("A1"));
  const std::vector<uint32_t> profs{p2, p1, 9999};
  // With no key given, the name decides, and the unknown number is left out here too.
  EXPECT_EQ(v.Professeur->TrierProfesseurs(profs, {}), (TCardinalDynArray{p1, p2}));
  EXPECT_EQ(v.Professeur->TrierProfesseurs(profs, {CT::CT_Code}), (TCardinalDynArray{p2, p1}));
}

// The printing name of a TD: its class's label and colour, its partition,
// its own label without the class.
TEST(RequetesVisu, NomEtCouleurPromo) {
  BaseVisu b;
  const uint32_t classe =
      b.Ressource(GenreV::Classe, QStringLiteral("L1"), [](TypeRessource& r) { r.Couleur = 0x0000FF; });
  // The helper also creates the partition that bears the TD's name, which is why "TD1" is expected
  // twice below.
  const uint32_t td = b.PartieDeClasse(classe, GenreV::TD, QStringLiteral("TD1"));
  const TypeNomEtCouleurPromo n = b.V().Ressources->NomEtCouleurPromo(
      td, {PAI::PAI_Diplome, PAI::PAI_Partition, PAI::PAI_NomTDOpt}, {});
  EXPECT_EQ(n.GenreRessource, GenreV::TD);
  EXPECT_EQ(n.NomClasseOuGroupe, QStringLiteral("L1"));
  EXPECT_EQ(n.CouleurPromo, 0x0000FF);
  // The partition's text ends with a space, so the TD's name can be put straight after it.
  EXPECT_EQ(n.NomPartition, QStringLiteral("<TD1> "));
  // The class and the partition have fields of their own in the result, so the TD's text carries
  // no chevrons.
  EXPECT_EQ(n.NomTDOption, QStringLiteral("TD1"));
  // An unknown number throws nothing: a result comes back, and its genre reads Salle.
  EXPECT_EQ(b.V().Ressources->NomEtCouleurPromo(9999, {}, {}).GenreRessource, GenreV::Salle);
}

// Name modes over civility, name and first name.
TEST(RequetesVisu, ModesDeNom) {
  struct Cas {
    const char* Civilite;
    const char* Nom;
    const char* Prenom;
    TypeModeNomEtPrenom Mode;
    const char* Attendu;
  };
  // An empty part leaves no stray space: mode 4 without civility starts at the name, and mode 8
  // without first name ends there. Initials are put in upper case, accents included, as in "É.".
  // Mode 7 gives both initials without a dot, or one initial with a dot when there is no first
  // name. Modes 13, 18 and 20 give an empty text here.
  const std::vector<Cas> cas = {
      {"M.", "dupont", "", 7, "D."},       {"M.", "dupont", "jean", 7, "DJ"},
      {"M.", "Dupont", "Jean", 4, "M. Dupont Jean"}, {"", "Dupont", "Jean", 4, "Dupont Jean"},
      {"", "Dupont", "Jean", 0, "Dupont"}, {"Mme", "Dupont", "", 1, "Mme Dupont"},
      {"", "Dupont", "élise", 5, "Dupont É."}, {"", "Dupont", "", 8, "Dupont"},
      {"M.", "Dupont", "Jean", 9, "M. J. Dupont"}, {"", "", "Jean", 10, "Jean"},
      {"M.", "Dupont", "Jean", 11, "M. Jean Dupont"}, {"", "Dupont", "Jean", 13, ""},
      {"", "Dupont", "Jean", 18, ""},       {"", "Dupont", " Jean Pierre", 20, ""},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(FormaterNomEtPrenom(QString::fromUtf8(c.Civilite), QString::fromUtf8(c.Nom), QString::fromUtf8(c.Prenom),
                                  c.Mode),
              QString::fromUtf8(c.Attendu))
        << "mode " << int(c.Mode) << " " << c.Nom << " " << c.Prenom;
  // With the last argument true, mode 20 gives a text: the first name up to its first inner space.
  // The leading space is skipped, so " Jean Pierre" gives "Jean".
  EXPECT_EQ(FormaterNomEtPrenom({}, QStringLiteral("Dupont"), QStringLiteral(" Jean Pierre"), 20, true),
            QStringLiteral("Jean"));
  EXPECT_EQ(FormaterNomEtPrenom({}, QStringLiteral("Dupont"), QStringLiteral("Jean"), 20, true), QStringLiteral("Jean"));
  // A hyphen joins initials, but a space ends the first name: "paul" adds nothing.
  EXPECT_EQ(TRequetesVisuRessources::InitialePrenom(QStringLiteral("jean-pierre paul")), QStringLiteral("J.-P."));
  // Leading spaces and hyphens are skipped before the first initial is taken.
  EXPECT_EQ(TRequetesVisuRessources::InitialePrenom(QStringLiteral("  -éric")), QStringLiteral("É."));
  EXPECT_EQ(TRequetesVisuRessources::InitialePrenom(QString()), QString());
}

// Persons: labels, the interface of any person, addresses, staff members
// standing for users of the users base, dates of students.
TEST(RequetesVisu, Personnes) {
  BaseVisu b;
  const auto& v = b.V();
  const uint32_t m = b.Civilite(QStringLiteral("M."));
  const uint32_t prof = b.Professeur(QStringLiteral("Dupont"), QStringLiteral("jean-marc"), QStringLiteral("DUP"), m);
  // With both the first name and its initial among the options, the initials are shown:
  // "jean-marc" gives "J.-M.". The separator follows the code, while civility, name and first name
  // are joined by spaces. Upper case applies to the name.
  EXPECT_EQ(v.Professeur->Libelle(prof, {PAI::PAI_Code, PAI::PAI_Civilite, PAI::PAI_Nom, PAI::PAI_Prenom,
                                         PAI::PAI_InitialeDuPrenom, PAI::PAI_EnMajuscule},
                                  " - "),
            QStringLiteral("DUP - M. DUPONT J.-M."));
  EXPECT_EQ(v.Professeur->Libelle(prof, {PAI::PAI_Prenom}, " - "), QStringLiteral("jean-marc"));
  EXPECT_EQ(v.Professeur->Libelle(prof, {}, " - "), QStringLiteral("Dupont"));

  const uint32_t eleve = b.EleveNomme(QStringLiteral("Durand"), QStringLiteral("Paul"));
  // No national number was entered for this student, so the expected text is the name followed by
  // a space, and that space is part of the comparison.
  EXPECT_EQ(v.Eleve->Libelle(eleve, {PAI::PAI_NumeroNational}), QStringLiteral("Durand "));
  EXPECT_EQ(v.Eleve->Libelle(eleve, {PAI::PAI_Nom, PAI::PAI_Prenom}), QStringLiteral("Durand Paul"));
  EXPECT_EQ(v.Eleve->Libelle(eleve, {PAI::PAI_SansValeurParDefaut}), QString());

  // Any person through the interface; the object stays the base's.
  {
    // The braces limit the life of this pointer, so that it is released before the query object is
    // used again below.
    Ptr<IRequetesVisuIndividu> individu = Supports<IRequetesVisuIndividu>(static_cast<IRequetesVisuIndividu*>(v.Professeur));
    ASSERT_TRUE(individu);
    EXPECT_EQ(individu->GetNomFormate(prof, 4), QStringLiteral("M. Dupont jean-marc"));
    EXPECT_EQ(individu->GetCivilite(prof), QStringLiteral("M."));
    EXPECT_EQ(individu->GetChampReserve(prof), QString());
    EXPECT_EQ(individu->GetNomFormate(9999, 0), QString());
  }
  // The interface pointer is gone by now, and the teacher query has to answer as before.
  EXPECT_EQ(v.Professeur->GetCivilite(prof), QStringLiteral("M."));

  // A company shows its contact; an internship master the address of its company.
  const uint32_t lieu = b.CreerDepuisDefauts(b->XiLieu(), [](TypeLieu& l) { l.Libelle = QStringLiteral("Lyon"); });
  // The town is stored as the number of a place row, so that row has to be created first.
  const uint32_t entreprise = b.CreerDepuisDefauts(b->XiEntreprise(), [&](TypeEntreprise& e) {
    e.Nom = QStringLiteral("ACME");
    e.Adresse.Adresse1 = QStringLiteral("1 rue du Port");
    e.Adresse.Ville = lieu;
    e.Responsable.Nom = QStringLiteral("Martin");
    e.Responsable.NumeroCivilite = m;
  });
  // The master has just a name and a company number, so an address read from this row can come
  // from the company alone.
  const uint32_t maitre = b.CreerDepuisDefauts(b->XiMaitreDeStage(), [&](TypeMaitreDeStage& t) {
    t.Nom = QStringLiteral("Petit");
    t.NumeroEntreprise = entreprise;
  });
  // The formatted name is the contact's, with his civility, and not the company's "ACME".
  EXPECT_EQ(v.Entreprise->GetNomFormate(entreprise, 1), QStringLiteral("M. Martin"));
  EXPECT_EQ(v.Entreprise->GetVille(entreprise), QStringLiteral("Lyon"));
  EXPECT_EQ(v.MaitreDeStage->GetAdresse1(maitre), QStringLiteral("1 rue du Port"));
  EXPECT_EQ(v.MaitreDeStage->GetNomFormate(maitre, 0), QStringLiteral("Petit"));
  // The company's address has no country, and an empty text is given for it.
  EXPECT_EQ(v.MaitreDeStage->GetPays(maitre), QString());

  // Staff standing for users of the users base.
  const uint32_t copieVivante = b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [](TypeCopieUtilisateur& c) {
    c.Nom = QStringLiteral("copie");
    c.NoOriginal = 5;
  });
  // Number 6 gets a civility below but no name among the users, so this copy points to a user who
  // cannot be found.
  const uint32_t copiePerdue = b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [](TypeCopieUtilisateur& c) {
    c.Nom = QStringLiteral("perdue");
    c.NoOriginal = 6;
  });
  b.Gestion->Utilisateurs->NomsEtPrenoms[5] = {QStringLiteral("Leroy"), QStringLiteral("Anne")};
  b.Gestion->Utilisateurs->Civilites[5] = QStringLiteral("Mme");
  b.Gestion->Utilisateurs->Civilites[6] = QStringLiteral("M.");
  // A copy number of 0 makes an ordinary staff member. The row's own name and civility are filled
  // in for all three, so a label that wrongly used them for a linked member would show.
  const auto personnel = [&](uint32_t ACopie) {
    return b.CreerDepuisDefauts(b->XiPersonnel(), [&](TypePersonnel& p) {
      p.Nom = QStringLiteral("Nom %1").arg(ACopie);
      p.NumeroCivilite = m;
      if (ACopie) {
        p.Genre = TypeGenrePersonnel::GP_CopieUtilisateur;
        p.NoTableExterne = ACopie;
      }
    });
  };
  const uint32_t lie = personnel(copieVivante), orphelin = personnel(copiePerdue), libre = personnel(0);
  // Name and civility both come from the users base: neither the copy's "copie" nor the row's own
  // "M." appears.
  EXPECT_EQ(v.Personnel->GetNomFormate(lie, 4), QStringLiteral("Mme Leroy Anne"));
  // The civility entered for user 6 is not shown, because the user has no name entry. The label
  // stays empty as well and does not fall back on the staff row.
  EXPECT_EQ(v.Personnel->GetCivilite(orphelin), QString());
  EXPECT_EQ(v.Personnel->GetNomFormate(orphelin, 0), QString());
  EXPECT_EQ(v.Personnel->GetNomFormate(libre, 1), QStringLiteral("M. Nom 0"));
  EXPECT_EQ(v.Personnel->GetAdresse1(libre), QString());

  // Dates of a student in a resource.
  const uint32_t classe = b.Ressource(GenreV::Classe, QStringLiteral("L1"));
  const uint32_t autre = b.Ressource(GenreV::Classe, QStringLiteral("L2"));
  // The entry date is 0, which the label of entry shows as the start of the year. The exit date is
  // a real one and is shown in full.
  b.Inscrire(eleve, classe, 0, EncodeDate(2015, 6, 30));
  EXPECT_EQ(v.Eleve->LibelleDateEntree(eleve, classe), QStringLiteral("Début d'année"));
  // The student is not enrolled in this class, so the text is empty and not "Début d'année".
  EXPECT_EQ(v.Eleve->LibelleDateEntree(eleve, autre), QString());
  EXPECT_EQ(v.Eleve->LibelleDateSortie(eleve, classe), QStringLiteral("30/06/2015"));
  const uint32_t ne = b.CreerDepuisDefauts(b->XiEleve(), [](TypeEleve& e) {
    e.Nom = QStringLiteral("Né");
    e.InfoNaissance.Date = EncodeDate(2001, 2, 3);
  });
  // The separator replaces the slash, and day and month keep two digits.
  EXPECT_EQ(v.Eleve->LibelleDateNaissanceSeparateur(ne, QStringLiteral(".")), QStringLiteral("03.02.2001"));
  // No birth date was entered for this student, which gives an empty text.
  EXPECT_EQ(v.Eleve->LibelleDateNaissance(eleve), QString());
}

// Durations in half-places, by places an hour.
TEST(RequetesVisu, DureesEnDemiPlaces) {
  BaseVisu b;
  struct Cas {
    int32_t PlacesParHeure;
    uint32_t DemiPlaces;
    bool Groupe;
    const char* Attendu;
  };
  // The test grid has 4 places an hour; a unit of the caller's own.
  EXPECT_EQ(b.V().ParametresTemps->LibelleDuree(13, QStringLiteral(" H ")), QStringLiteral(" 1 H 37"));
  // At 6 places an hour a half-place is 5 minutes, so 18 make 90 minutes, or " 1h30"; hours below
  // 10 are padded with a space. At 4 an hour, 3 half-places make 22.5 minutes and the half minute
  // is dropped. At 2 an hour, 4 half-places make an hour, hence 1234 hours, with the thousands set
  // apart when Groupe is true. A grid of 3 places an hour gives an empty text.
  const std::vector<Cas> cas = {{6, 18, false, " 1h30"},  {6, 150, false, "12h30"}, {6, 0, false, " 0h00"},
                                {4, 3, false, " 0h22"},   {2, 4 * 1234, true, "1 234h00"},
                                {2, 4 * 1234, false, "1234h00"}, {1, 3, false, " 1h30"}, {3, 6, false, ""}};
  for (const Cas& c : cas) {
    // The same base is given a new grid for each case, so the query has to read the places an hour
    // at the time of the call.
    TypeParametresCreationTemps grille;
    grille.PremiereDate = EncodeDate(2015, 1, 5);
    grille.PlacesParHeure = c.PlacesParHeure;
    grille.HeuresParJour = 10;
    b->ParametresTemps()->InitialiserDepuisParametresCreation(grille);
    // The expected text means nothing unless the grid took the value, hence a check that stops the
    // test.
    ASSERT_EQ(b->ParametresTemps()->GetPlacesParHeure(), c.PlacesParHeure);
    EXPECT_EQ(b.V().ParametresTemps->LibelleDureeDemiPlaces(c.DemiPlaces, c.Groupe, QString()),
              QString::fromUtf8(c.Attendu))
        << c.PlacesParHeure << " places an hour, " << c.DemiPlaces;
  }
}

// Typed marks: special texts without case, the two zero texts, numbers with
// the user's decimal separator; anything else is refused.
TEST(RequetesVisu, NoteDepuisTexte) {
  using V = TRequetesVisuCPCalculMoyenne;
  // The cases below depend on this setting: "12,5" is read and "12.5" refused because the
  // separator is a comma.
  ASSERT_EQ(FormatSettingsUtilisateur().DecimalSeparator, u',');
  struct Cas {
    const char* Texte;
    uint16_t Note;
  };
  // A mark holds its whole part in the high byte and its hundredths in the low one: 12,5 gives 12
  // * 256 + 50 = 3122. The top bit marks a negative. The largest negative pattern, for -127,99,
  // would be 65379, which stays below the special values 65529 to 65534. Spaces around a number
  // are ignored.
  const std::vector<Cas> cas = {{"", 65534},      {"abs", 65533},  {"DISP", 65532}, {"n.not", 65531},
                                {"Inap", 65530},  {"N.RDU", 65529}, {"Abs*", 0},     {"N.Rdu*", 0},
                                {"12,5", 12 * 256 + 50}, {" 7 ", 7 * 256}, {"-2,5", 0x8000 | (2 * 256 + 50)},
                                {"127,99", 127 * 256 + 99}};
  for (const Cas& c : cas) EXPECT_EQ(V::NoteDepuisTexte(QString::fromUtf8(c.Texte)), c.Note) << c.Texte;
  // The whole part has seven bits, so 200 and -128 do not fit. A special text has to match in
  // full: the space inside "abs *" is enough to refuse it.
  for (const char* refuse : {"12.5", "douze", "abs *", "200", "-128", "1E300"})
    EXPECT_THROW(V::NoteDepuisTexte(QString::fromUtf8(refuse)), EConvertError) << refuse;
  // This label is one of the two texts that read back as 0.
  EXPECT_EQ(V::LibelleAbsentZero(), QStringLiteral("Abs*"));
}

// Courses: duration, dates, typology, subject and who changed them;
// cancellations.
TEST(RequetesVisu, CoursEtAnnulations) {
  BaseVisu b;
  const auto& v = b.V();
  const uint32_t place = b.Place(2, 1);
  // Six places at 4 an hour make the hour and a half expected below.
  const uint32_t pose = b.CoursPose(int32_t(place), 6, SemainesRequetes({1, 2, 5}));
  EXPECT_EQ(v.Cours->LibelleDuree(pose), QStringLiteral(" 1h30"));
  // These two labels throw for an unknown course, while the typology's label further down gives an
  // empty text for the same number.
  EXPECT_THROW(v.Cours->LibelleDuree(9999), EExceptionArticleInexistant);
  EXPECT_THROW(v.Cours->LibelleDates(9999, SemainesRequetes({1}), QStringLiteral("dd/mm")), EExceptionArticleInexistant);

  ITempsGrille& temps = *b->ParametresTemps();
  const QString format = QStringLiteral("dd/mm");
  // The weeks asked are cut to those of the course: 2, 5 and 9 against 1, 2 and 5 leave 2 and 5.
  // The course is on day 2, so first and last day are both 2.
  EXPECT_EQ(v.Cours->LibelleDates(pose, SemainesRequetes({2, 5, 9}), format),
            TMethodesDomaineKS::ToStrDatesKS(SemainesRequetes({2, 5}), temps.PremiereDate(), 2, 2, format));
  // A course at the non-place has no day, so its dates cover days 1 to 6, and its weeks come from
  // the potential domain.
  const uint32_t nonPlace = b.Cours([&](TypeCours& c) {
    c.Place = temps.GetNonPlace();
    c.Duree = 2;
    c.DomainePotentiel = SemainesRequetes({3, 4});
  });
  const QString dates = v.Cours->LibelleDates(nonPlace, SemainesRequetes({3, 4, 5}), format);
  // The expected text is computed too, and two empty texts would be equal, so this makes sure
  // there is something to compare.
  EXPECT_FALSE(dates.isEmpty());
  EXPECT_EQ(dates, TMethodesDomaineKS::ToStrDatesKS(SemainesRequetes({3, 4}), temps.PremiereDate(), 1, 6, format));

  const uint32_t prof = b.Professeur(QString(), QString());
  TypeParametresAffichage nom{PAI::PAI_Nom, PAI::PAI_SansValeurParDefaut};
  // The teacher has no name and the options forbid a default value, so the label would be empty; a
  // text for an unknown teacher takes its place.
  EXPECT_EQ(v.Cours->LibelleModifiant({TypeGenreModifiant::dmRessource, prof}, nom), QStringLiteral("Enseignant inconnu"));
  const uint32_t connu = b.Professeur(QStringLiteral("Dupont"), QString());
  EXPECT_EQ(v.Cours->LibelleModifiant({TypeGenreModifiant::dmRessource, connu}, nom), QStringLiteral("Dupont"));

  const uint32_t typologie = b.CreerDepuisDefauts(b->XiTypologieCours(), [](TypeTypologieCours& t) {
    t.Nom = QStringLiteral("CM");
    t.Couleur = 0x00FF00;
  });
  const uint32_t aucune = b->XiTypologieCours()->NumeroTypologieParDefaut();
  // The lines on the default typology would test nothing with number 0, so the test stops here if
  // the base has no such row.
  ASSERT_NE(aucune, 0u);
  const uint32_t avecTypologie = b.Cours([&](TypeCours& c) { c.NumeroTypologie = typologie; });
  EXPECT_EQ(v.Cours->LibelleTypologie(avecTypologie), QStringLiteral("CM"));
  EXPECT_EQ(v.Cours->LibelleTypologie(9999), QString());
  // The second argument decides how the default typology is shown: by its name for none when
  // false, by an empty text when true.
  EXPECT_EQ(v.TypologieCours->Libelle(aucune, false), TXiTypologieCours::NomAucun());
  EXPECT_EQ(v.TypologieCours->Libelle(aucune, true), QString());
  EXPECT_EQ(v.TypologieCours->GetCouleur(9999), TXiTypologieCours::CouleurParDefaut());
  EXPECT_EQ(v.Cours->LibelleMatiere(pose, {PAI::PAI_Nom}), QStringLiteral("Maths"));

  const uint32_t motif = b.CreerDepuisDefauts(b->XiMotifAnnulation(),
                                              [](TypeMotifAnnulation& m) { m.Libelle = QStringLiteral("Grève"); });
  const TypeCours& cours = b->XiCours()->Lire(pose);
  // The typology is given on the cancellation itself and the reason through its own table, and the
  // labels below are asked with the cancellation's number, not the course's.
  const uint32_t annulation = b.CreerDepuisDefauts(b->XiAnnulationCours(), [&](TypeAnnulationCours& a) {
    a.NumeroCours = pose;
    a.NumeroMatiere = cours.NumeroMatiere;
    a.NumeroPonderationAvantApport = cours.NumeroPonderationAvantApport;
    a.NumeroPonderationApresApport = cours.NumeroPonderationApresApport;
    a.NumeroPonderationT2 = cours.NumeroPonderationT2;
    a.NumeroTypologie = typologie;
    a.NumeroMotifAnnulation = motif;
  });
  EXPECT_EQ(v.AnnulationCours->LibelleMotif(annulation), QStringLiteral("Grève"));
  EXPECT_EQ(v.AnnulationCours->LibelleTypologie(annulation), QStringLiteral("CM"));
  EXPECT_EQ(v.AnnulationCours->LibelleMotif(9999), QString());
}

// The display queries follow the query objects in their fixed order.
TEST(RequetesVisu, OrdreDeCreation) {
  BaseVisu b;
  // A display query added to the base, or created at another position, has to be entered here at
  // the same place.
  const QStringList attendus = {
      "TRequetesVisuCalendrier",     "TRequetesVisuClasse",       "TRequetesVisuCPCalculMoyenne",
      "TRequetesVisuCursus",         "TRequetesVisuEntreprise",   "TRequetesVisuFamille",
      "TRequetesVisuGroupe",         "TRequetesVisuLibelleHeure", "TRequetesVisuMaitreDeStage",
      "TRequetesVisuMatiere",        "TRequetesVisuAbsenceEleve", "TRequetesVisuMessage",
      "TRequetesVisuOral",           "TRequetesVisuPanneauLumineux", "TRequetesVisuParametresTemps",
      "TRequetesVisuPersonnel",      "TRequetesVisuResponsable",  "TRequetesVisuRessources",
      "TRequetesVisuEleve",          "TRequetesVisuProfesseur",   "TRequetesVisuSalle",
      "TRequetesVisuDemandeReservation", "TRequetesVisuSites",    "TRequetesVisuStage",
      "TRequetesVisuTypologieCours", "TRequetesVisuAnnulationCours", "TRequetesVisuCours"};
  const int32_t n = b->NombreRequetes();
  // The loop starts at n less the length of the list, so a shorter base would lead to a negative
  // index; the test stops before that.
  ASSERT_GE(n, int32_t(attendus.size()));
  QStringList derniers;
  for (int32_t i = n - int32_t(attendus.size()); i < n; ++i)
    derniers.append(b->GetRequetesFromIndex(i)->ClassType().ClassName());
  EXPECT_EQ(derniers, attendus);
  // The object just before the list is not a display query, which shows that the list starts where
  // the display queries do.
  EXPECT_EQ(b->GetRequetesFromIndex(n - int32_t(attendus.size()) - 1)->ClassType().ClassName(),
            QStringLiteral("TRequetesTypologieCours"));
}

}  // namespace
}  // namespace ks
