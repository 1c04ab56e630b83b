/*
 * Checks the rights profiles of teachers: the values a new profile starts with, the rules on
 * creating, changing and deleting one, and the conversion of rights kept in an older layout. The
 * first two tests build their own BaseProfils, so no row passes from one to the other. Rows are
 * made through its Profil helper and then read back by number, by origin or by name. The
 * conversion test needs no base: it fills the older structure in memory, converts it and compares
 * the two sides section by section.
 */
#include "model/tables/TableKS_AutorisationProfesseur.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

using enum TypeModeConnectionProfesseur;
using enum TypeOrigineCreationAutorisationProfesseur;

// The base is declared before the table pointer because the pointer's initializer reads it;
// swapping the two members would use the base before it is constructed.
struct BaseProfils {
  test::TBaseKSTest base;
  TXiAutorisationProfesseur* profils = base->XiAutorisationProfesseur();

  // Only the name and the origin are set here; the rights keep the new-row defaults, which a later
  // test relies on. A refused creation comes out as an exception, so the returned number is that
  // of a stored row.
  uint32_t Profil(const QString& ALibelle, TypeOrigineCreationAutorisationProfesseur AOrigine = OCAPr_Utilisateur) {
    return test::TBaseKSTest::CreerDepuisDefauts(profils, [&](TypeAutorisationProfesseur& p) {
      p.Libelle = ALibelle;
      p.OrigineCreation = AOrigine;
    });
  }
};

// A new profile: a user's, no right on the client program, the web space's defaults.
TEST(TableKS_AutorisationProfesseur, NouveauProfil) {
  BaseProfils b;
  TypeAutorisationProfesseur p;
  // The article is dirtied first, so that the checks below prove that the initialisation
  // overwrites old values and does not merely leave a fresh structure alone.
  p.Libelle = "reste";
  p.OrigineCreation = OCAPr_Pre_Profil1;
  p.Autorisations[MCP_KS].Cours.AutoriserCreationCours = true;
  b.profils->InitialiserNouvelArticle(p);
  EXPECT_EQ(p.OrigineCreation, OCAPr_Utilisateur);
  EXPECT_EQ(p.Libelle, "");
  EXPECT_EQ(p.Autorisations[MCP_KS], TypeRubriqueAutorisationProfesseur{});
  const TypeRubriqueAutorisationProfesseur& web = p.Autorisations[DOD_Eda];
  EXPECT_EQ(web, DroitsParDefautEspaceWeb());
  // The rights granted on the web space, field by field; every other is False.
  EXPECT_FALSE(bool(web.Cours.AutoriserCreationCours));
  EXPECT_FALSE(bool(web.Cours.AutoriserSaisieIndisponibilites));
  EXPECT_TRUE(bool(web.Cours.AutoriserZOLICal));
  EXPECT_TRUE(bool(web.Cours.AutoriserSaisieOraux));
  EXPECT_EQ(web.Cours.LimiterSaisieIndisponibilitesNombreSemaines, 2u);
  EXPECT_EQ(web.Contenu.TailleMaxPieceJointe, 10u);
  EXPECT_TRUE(bool(web.InfoPerso.ModifierIdentifiantEtMDP));
  EXPECT_FALSE(bool(web.Notation.ModifierCoefficientServices));
  EXPECT_TRUE(bool(web.Notation.ConsulterSuivPluriannuel));
  EXPECT_EQ(web.Absence.NombreLimiteJoursPrecedents, 3u);
  EXPECT_TRUE(bool(web.Absence.AutoriserSaisieSurAbsenceSecretaire));
  EXPECT_FALSE(bool(web.Autre.ZOLEtRecapProfesseurs));
  EXPECT_FALSE(bool(web.Autre.SallesLibres));
  EXPECT_FALSE(bool(web.Autre.AccederLimiteProfesseurDuCoordinateur));
  EXPECT_TRUE(bool(web.Autre.AccederLimiteClassesElevesConcernes));
  // Each field adds 0 or 1, so the sum is zero only if none of the listed rights is granted. A
  // failure gives the number of granted rights, not which ones.
  int vrais = 0;
  for (const Boolean* champ :
       {&web.Cours.AutoriserCreationCours, &web.Cours.AutoriserModificationCours, &web.Cours.AutoriserSuppressionCours,
        &web.Cours.AutoriserDemandeSalle, &web.Cours.SaisieCommentaireSalle, &web.Cours.SaisieSalleOccupee,
        &web.Cours.ConsulterHistoriqueDemande, &web.Cours.AutoriserSaisieJoursFeries,
        &web.Cours.AutoriserSaisiePlagesIndisponibles, &web.Cours.LimiterSaisieIndisponibilites,
        &web.Cours.AutoriserSaisieIndisponibilitesDemiJournee, &web.Cours.AutoriserSaisieIndisponibiliteVoeuPasHoraire,
        &web.Autre.ListeIntervenantsClasses, &web.Autre.ZOLMatieres})
    vrais += bool(*champ);
  EXPECT_EQ(vrais, 0);
}

// Names are unique; one predefined profile at most, neither modifiable nor deletable.
TEST(TableKS_AutorisationProfesseur, UnSeulProfilPredefini) {
  BaseProfils b;
  EXPECT_EQ(b.profils->NumeroProfilPredefini(), 0u);
  const uint32_t a = b.Profil("Standard");
  const uint32_t c = b.Profil("Restreint");
  // Differs from "Standard" by case alone, so the uniqueness of names ignores case.
  EXPECT_THROW(b.Profil("STANDARD"), EExceptionCreationImpossible);
  // Two user profiles exist, yet the lookup answers 0: rows of that origin are not entered in the
  // index by origin. This is what lets many of them coexist under a unique index.
  EXPECT_EQ(b.profils->NumeroParOrigineCreation(OCAPr_Utilisateur), 0u);
  const uint32_t predefini = b.Profil("Profil 1", OCAPr_Pre_Profil1);
  // The name is free, so the refusal can only come from the origin, already held by "Profil 1".
  EXPECT_THROW(b.Profil("Profil 2", OCAPr_Pre_Profil1), EExceptionCreationImpossible);
  // The two refused creations left no row behind: Standard, Restreint and Profil 1 remain.
  EXPECT_EQ(b.profils->NombreArticles(), 3);
  EXPECT_EQ(b.profils->NumeroProfilPredefini(), predefini);
  EXPECT_EQ(b.profils->NumeroParOrigineCreation(OCAPr_Utilisateur), 0u);
  // One entry for three rows, the predefined profile alone.
  EXPECT_EQ(b.profils->IndexOrigineCreation()->NbNumeros(), 1);
  EXPECT_EQ(b.profils->LibelleProfil(predefini), "Profil 1");
  EXPECT_EQ(b.profils->LibelleProfil(0), "");
  // Made from the new-row defaults.
  EXPECT_EQ(b.profils->Lire(a).Autorisations[DOD_Eda], DroitsParDefautEspaceWeb());

  EXPECT_TRUE(b.profils->ArticleModifiable(a));
  EXPECT_TRUE(b.profils->ArticleSupprimable(c));
  EXPECT_FALSE(b.profils->ArticleModifiable(predefini));
  EXPECT_FALSE(b.profils->ArticleSupprimable(predefini));
  // An unknown number is answered with False by both questions, without an exception.
  EXPECT_FALSE(b.profils->ArticleModifiable(99));
  EXPECT_FALSE(b.profils->ArticleSupprimable(99));

  // A user's profile may be deleted; the predefined one stays found.
  b.profils->SupprimerArticle(c);
  EXPECT_EQ(b.profils->NumeroProfilPredefini(), predefini);
  EXPECT_EQ(OrigineCreationAutorisationProfesseurEnChaine(OCAPr_Utilisateur), "Utilisateur");
  EXPECT_EQ(OrigineCreationAutorisationProfesseurEnChaine(OCAPr_Pre_Profil1), "Prédéfini");
}

// The older rights: every field kept (stray bytes included), the right over
// the office's absences granted in both elements, even where entry is off.
TEST(TableKS_AutorisationProfesseur, ConversionDesDroitsAvant12_0_1) {
  TypeModeAutorisationProfesseur_Avant12_0_1 ancien;
  for (TypeModeConnectionProfesseur mode : {MCP_KS, DOD_Eda}) {
    TypeRubriqueAutorisationProfesseur_Avant12_0_1& r = ancien[mode];
    const TypeRubriqueAutorisationProfesseur web = DroitsParDefautEspaceWeb();
    r.Cours = web.Cours;
    // The byte 2 reads as true but is not the usual 1. A conversion passing through bool would
    // turn it into 1, which the check on Octet below would catch.
    r.Cours.AutoriserCreationCours = Boolean::DepuisOctet(2);
    // 7 instead of the default 2, so that a conversion falling back on the defaults would be
    // noticed.
    r.Cours.LimiterSaisieIndisponibilitesNombreSemaines = 7;
    r.Contenu = web.Contenu;
    r.InfoPerso.ModifierInfosPerso = true;
    r.Notation = web.Notation;
    r.Autre = web.Autre;
    r.Autre.ZOLMatieres = true;
  }
  // The two elements get opposite values for entry, and only this one has the limit of 5 days, so
  // exchanging them in the conversion would fail below.
  ancien[MCP_KS].Absence.AutoriserSaisie = false;
  ancien[MCP_KS].Absence.NombreLimiteJoursPrecedents = 5;
  ancien[DOD_Eda].Absence.AutoriserSaisie = true;
  ancien[DOD_Eda].Absence.LimiterSaisieJoursPrecedents = true;
  ancien[DOD_Eda].Absence.ConsulterReleveAbsences = true;

  const TypeModeAutorisationProfesseur nouveau = ConvertirAutorisationsAvant12_0_1(ancien);
  for (TypeModeConnectionProfesseur mode : {MCP_KS, DOD_Eda}) {
    const TypeRubriqueAutorisationProfesseur_Avant12_0_1& a = ancien[mode];
    const TypeRubriqueAutorisationProfesseur& n = nouveau[mode];
    // Converting the whole array must give the same result as converting each element alone.
    EXPECT_EQ(n, a.Convert());
    EXPECT_EQ(n.Cours, a.Cours);
    EXPECT_EQ(n.Cours.AutoriserCreationCours.Octet, 2);
    EXPECT_EQ(n.Contenu, a.Contenu);
    EXPECT_EQ(n.InfoPerso, a.InfoPerso);
    EXPECT_EQ(n.Notation, a.Notation);
    EXPECT_EQ(n.Autre, a.Autre);
    // Absence is compared field by field, unlike the other sections, because its last right below
    // is granted by the conversion and not copied.
    EXPECT_EQ(n.Absence.AutoriserSaisie, a.Absence.AutoriserSaisie);
    EXPECT_EQ(n.Absence.LimiterSaisieJoursPrecedents, a.Absence.LimiterSaisieJoursPrecedents);
    EXPECT_EQ(n.Absence.NombreLimiteJoursPrecedents, a.Absence.NombreLimiteJoursPrecedents);
    EXPECT_EQ(n.Absence.ConsulterReleveAbsences, a.Absence.ConsulterReleveAbsences);
    EXPECT_TRUE(bool(n.Absence.AutoriserSaisieSurAbsenceSecretaire));
  }
  // Checked against literal values as well, not only against the source: entry stays off for this
  // element although the right over the office's absences was granted.
  EXPECT_EQ(nouveau[MCP_KS].Absence.NombreLimiteJoursPrecedents, 5u);
  EXPECT_FALSE(bool(nouveau[MCP_KS].Absence.AutoriserSaisie));
}

}  // namespace
}  // namespace ks
