// The product's import field kinds: designations, weightings, owners, week
// sets, durations in places and families, on a planning base with its real
// services.
#include "importexport/tables/ChampsImportKS.h"

#include <gtest/gtest.h>

#include "importexport/tables/ReferencesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {
namespace champs_import_ks_test {
using test::TPlanningImportEssai;
using enum TypeGenreRessource;

// Sets nothing but the list separator, so the format type keeps its default. Under that default
// "3/4" is read as a fraction, which ieFormatNatif does not do.
TOptionsFormatImportExport Texte(QChar ASeparateur = u',') {
  TOptionsFormatImportExport f;
  f.SetSeparateurListe(ASeparateur);
  return f;
}

// The status a reading raises; empty message when none.
template <class C>
QString StatutDe(C& AChamp, const QString& ATexte, bool AAutoCorrection = false,
                 const TOptionsFormatImportExport& AFormat = Texte()) {
  // Tests reuse one field for several readings, so it is reset first and no value, user or part of
  // the previous reading can pass for a result of this one.
  AChamp.InitialiserValeur();
  try {
    AChamp.SetFrom(ATexte, AFormat, AAutoCorrection);
  } catch (const EExceptionImportStatut& e) {
    return e.Message();
  }
  // Callers compare with an empty string to mean "no status", so a status carrying an empty
  // message would go unnoticed here.
  return QString();
}

TEST(ChampsImportKS, DesignationsLuesSelonLeurForme) {
  essai::TReglagesChampsEssai reglages;
  struct Cas {
    const char* Texte;
    TypeGenreRessource Genre;
    const char *Groupe, *Diplome, *Partition, *Partie;
  } const cas[] = {
      {"[ Groupe A ]", Groupe, "Groupe A", "[ Groupe A ]", "", ""},
      {"<P1>Opt", Option, "", "P1", "", "Opt"},
      {"<P1><G1>TD1", TD, "", "P1", "G1", "TD1"},
      {"<P1>", Option, "", "P1", "", ""},
      {" < P1 > < G1 > TD 1 ", TD, "", "P1", "G1", "TD 1"},
      {"Terminale S", Classe, "", "Terminale S", "", ""},
      {"<sans fin", Classe, "", "<sans fin", "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    TChampImportDiplomeKS champ(QStringLiteral("DIP"), false);
    // Read with auto-correction because one case has blanks around its text, which would otherwise
    // be a status.
    ASSERT_EQ(StatutDe(champ, QString::fromUtf8(c.Texte), true), QString());
    EXPECT_EQ(champ.Genre(), c.Genre);
    EXPECT_EQ(champ.Groupe(), QString::fromUtf8(c.Groupe));
    EXPECT_EQ(champ.Diplome(), QString::fromUtf8(c.Diplome));
    EXPECT_EQ(champ.Partition(), QString::fromUtf8(c.Partition));
    EXPECT_EQ(champ.Partie(), QString::fromUtf8(c.Partie));
    // The list field splits each item the same way.
    TChampImportPromotionsKS liste(QStringLiteral("DIPS"), 0, false);
    // The quotes keep the item in one piece and ",X" makes a second one, so item 0 is picked from
    // a real list. This reading has no correction: blanks inside the quotes raise nothing. The
    // maximum of 0 sets no limit, since "Terminale S" passes.
    ASSERT_EQ(StatutDe(liste, u'"' + QString::fromUtf8(c.Texte) + u'"' + QStringLiteral(",X"), false), QString());
    liste.PreparerValeurs(0);
    EXPECT_EQ(liste.Genre(), c.Genre);
    EXPECT_EQ(liste.Partie(), QString::fromUtf8(c.Partie));
  }
  // Blanks around the value are a status without correction.
  TChampImportDiplomeKS champ(QStringLiteral("DIP"), false);
  EXPECT_FALSE(StatutDe(champ, QStringLiteral(" P1")).isEmpty());
  // Brackets alone give no value.
  EXPECT_EQ(StatutDe(champ, QStringLiteral("<>")), QString());
  // The comparison is made on the text without its brackets: "<>" becomes empty, which is the
  // default, although the raw text is not empty.
  EXPECT_FALSE(champ.ValeurEstRenseignee());
}

TEST(ChampsImportKS, PartiesTropLonguesCoupeesOuNommeesChacune) {
  essai::TReglagesChampsEssai reglages;
  // Each part is over its own limit: 60 against 50, 40 against 30, 55 against 50. With the four
  // brackets the whole text has 159 characters, over the field's maximum of 100, which is what
  // starts the check of the parts.
  const QString promo(60, u'P'), partition(40, u'G'), partie(55, u'T');
  const QString texte = u'<' + promo + QStringLiteral("><") + partition + u'>' + partie;
  TChampImportDiplomeKS champ(QStringLiteral("DIP"), false, 100);
  // One status, one line per part over its limit, in order, naming the source.
  champ.InitialiserValeur();
  // Caught by hand rather than through StatutDe, which returns the message alone: the solution and
  // the source value are checked too.
  try {
    champ.SetFrom(texte, Texte(), false);
    // Without this line a reading that raises nothing would skip the handler and the test would
    // pass.
    FAIL() << "no status";
  } catch (const EExceptionImportStatut& e) {
    EXPECT_EQ(e.Solution(), TypeSolutionErreurImportation::SEI_Modification);
    EXPECT_EQ(e.Valeur(), texte);
    const QStringList lignes = e.Message().split(QStringLiteral("\r\n"));
    // An ASSERT, because the lines are indexed just below. Exactly 3 also means that no line break
    // follows the last message, as it would add an empty fourth element.
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_TRUE(lignes[0].contains(promo) && lignes[0].contains(QStringLiteral("50")));
    EXPECT_TRUE(lignes[1].contains(partition) && lignes[1].contains(QStringLiteral("30")));
    EXPECT_TRUE(lignes[2].contains(partie) && lignes[2].contains(QStringLiteral("50")));
  }
  // With correction each part is cut to its own limit.
  ASSERT_EQ(StatutDe(champ, texte, true), QString());
  // The parts kept add up to 130 characters, still more than the field's 100: that maximum decides
  // whether the parts are checked, not how long the result may be.
  EXPECT_EQ(champ.Diplome(), promo.left(50));
  EXPECT_EQ(champ.Partition(), partition.left(30));
  EXPECT_EQ(champ.Partie(), partie.left(50));
  // A value within the field's maximum is not looked at part by part.
  TChampImportDiplomeKS large(QStringLiteral("DIP"), false, 500);
  // The same 159 characters are under 500, so no status comes out even though each part is over
  // its limit.
  EXPECT_EQ(StatutDe(large, texte), QString());

  // The list: a maximum of 10 a part, the partition 30; the item rewritten.
  TChampImportPromotionsKS liste(QStringLiteral("DIPS"), 10, false);
  const QString item = QStringLiteral("<PromotionLongue><G1>TD1");
  // "PromotionLongue" has 15 characters against 10, while "G1" and "TD1" fit, hence a single
  // message.
  EXPECT_EQ(StatutDe(liste, item).count(QStringLiteral("trop longue")), 1);
  ASSERT_EQ(StatutDe(liste, item, true), QString());
  // The limit applies to each part and not to the item: the rewritten item has 19 characters, its
  // promotion 10.
  EXPECT_EQ(liste.Val().value(0), QStringLiteral("<PromotionL><G1>TD1"));
  ASSERT_EQ(StatutDe(liste, QStringLiteral("[GroupeTropLong],ClasseTropLongue"), true), QString());
  // Brackets are not counted in a group's limit: 10 characters are kept between them and the
  // closing one is put back.
  EXPECT_EQ(liste.Val(), (QStringList{QStringLiteral("[GroupeTrop]"), QStringLiteral("ClasseTrop")}));
}

TEST(ChampsImportKS, CodeDUneDesignationPrendLeGenreDuNom) {
  essai::TReglagesChampsEssai reglages;
  struct Cas {
    const char* Code;
    TypeGenreRessource GenreNom, Genre;
    const char *Groupe, *Diplome, *Partie;
  } const cas[] = {
      {"TD1C", TD, TD, "", "", "TD1C"},
      {"GA", Groupe, Groupe, "GA", "", ""},
      {"OPT", Option, Option, "", "", "OPT"},
      {"<P1>OPT", Classe, Option, "", "P1", "OPT"},  // brackets: kept as read
      {"CL", Classe, Classe, "", "CL", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Code);
    TChampImportDiplomeKS champ(QStringLiteral("CODE"), false);
    ASSERT_EQ(StatutDe(champ, QString::fromUtf8(c.Code)), QString());
    // Must follow the reading, whose parts it rearranges. "TD1C" is first read as a Classe with
    // Diplome "TD1C"; as the name column gave TD, the text moves to Partie and Diplome is emptied.
    champ.PreparerValeurCode(c.GenreNom);
    EXPECT_EQ(champ.Genre(), c.Genre);
    EXPECT_EQ(champ.Groupe(), QString::fromUtf8(c.Groupe));
    EXPECT_EQ(champ.Diplome(), QString::fromUtf8(c.Diplome));
    EXPECT_EQ(champ.Partie(), QString::fromUtf8(c.Partie));
    TChampImportPromotionsKS liste(QStringLiteral("CODES"), 0, false);
    ASSERT_EQ(StatutDe(liste, QString::fromUtf8(c.Code)), QString());
    // No PreparerValeurs call is needed before this one, which selects the item itself.
    liste.PreparerValeurCode(0, c.GenreNom);
    EXPECT_EQ(liste.Genre(), c.Genre);
    EXPECT_EQ(liste.Partie(), QString::fromUtf8(c.Partie));
  }
}

TEST(ChampsImportKS, PonderationsReduitesEtCreeesUneFois) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  TXiPonderation* table = p.B.XiPonderation();
  TChampImportPonderationKS champ(QStringLiteral("PONDT"), false, 10.0);
  bool cree = false;

  ASSERT_EQ(StatutDe(champ, QStringLiteral("3/4")), QString());
  EXPECT_TRUE(champ.EstUneFraction());
  EXPECT_DOUBLE_EQ(champ.Val(), 0.75);
  const uint32_t troisQuarts = champ.ChercherOuCreerUnePonderation(p.B, cree);
  ASSERT_NE(troisQuarts, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(table->Lire(troisQuarts).Numerateur, 3);
  EXPECT_EQ(table->Lire(troisQuarts).Denominateur, 4);
  // Taken after the first creation, as the base count for the searches below, which must find 3/4
  // and add nothing.
  const int32_t nombre = table->NombreArticles();

  // 6/8 and the decimal 0,75 (as 750/1000) are that weighting, reduced.
  for (const char* texte : {"6/8", "0,75", "0.75"}) {
    SCOPED_TRACE(texte);
    ASSERT_EQ(StatutDe(champ, QString::fromUtf8(texte)), QString());
    // 6/8 is divided by 2 and 750/1000 by 250, so both searches look for 3/4. Without the
    // reduction each spelling would create its own weighting.
    EXPECT_EQ(champ.ChercherOuCreerUnePonderation(p.B, cree), troisQuarts);
    EXPECT_FALSE(cree);
  }
  EXPECT_EQ(table->NombreArticles(), nombre);
  // 0,3334 is 333/1000 to the thousandth: created once, then 0,3333 finds it.
  ASSERT_EQ(StatutDe(champ, QStringLiteral("0,3334")), QString());
  const uint32_t tiers = champ.ChercherOuCreerUnePonderation(p.B, cree);
  EXPECT_TRUE(cree);
  // 0,3334 gives 333.4 thousandths, rounded to 333, and 333/1000 has no common divisor to remove.
  // The fraction "1/3" keeps its exact ratio and is therefore another weighting.
  EXPECT_EQ(table->Lire(tiers).Numerateur, 333);
  EXPECT_EQ(table->Lire(tiers).Denominateur, 1000);
  ASSERT_EQ(StatutDe(champ, QStringLiteral("0,3333")), QString());
  EXPECT_EQ(champ.ChercherOuCreerUnePonderation(p.B, cree), tiers);

  // 10/0 is read as a number, and fails as one; 30/2 is over the maximum.
  champ.InitialiserValeur();
  EXPECT_THROW(champ.SetFrom(QStringLiteral("10/0"), Texte(), false), EExceptionImportExportFormatDouble);
  EXPECT_FALSE(champ.EstUneFraction());
  champ.InitialiserValeur();
  // 30/2 is 15, over the 10.0 given to the constructor; the bounds apply to the quotient, not to
  // the numerator.
  EXPECT_THROW(champ.SetFrom(QStringLiteral("30/2"), Texte(), false), EExceptionImportExportHorsBornes);
  EXPECT_THROW(champ.SetFrom(QStringLiteral("-3/4"), Texte(), false), EExceptionImportExportHorsBornes);
  ASSERT_EQ(StatutDe(champ, QStringLiteral("30/2"), true), QString());
  // Correction falls back to the default, 0, and does not bring 15 down to the maximum of 10.
  EXPECT_DOUBLE_EQ(champ.Val(), 0.0);

  // "a/b" fractions are read from text only: another format leaves the value.
  TOptionsFormatImportExport natif;
  natif.SetTypeFormat(TypeFormatImportExport::ieFormatNatif);
  champ.InitialiserValeur();
  champ.SetFrom(QStringLiteral("3/4"), natif, false);
  EXPECT_FALSE(champ.EstUneFraction());
  // The one article added since the count is 333/1000. Reading a value never creates a weighting;
  // only ChercherOuCreerUnePonderation does.
  EXPECT_EQ(table->NombreArticles(), nombre + 1);
}

TEST(ChampsImportKS, ProprietaireSelonLesDroits) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  TXiCopieUtilisateur* copies = p.B.XiCopieUtilisateur();
  // NoOriginal ties a copy to the connected user: the connection below is made as 8, so this copy
  // is the current user and the replacement for unknown names.
  TypeCopieUtilisateur anne{.NoOriginal = 8, .Nom = "Durand", .Prenom = "Anne"};
  TypeCopieUtilisateur paul{.NoOriginal = 9, .Nom = "Martin", .Prenom = "Paul"};
  const uint32_t moi = copies->CreerArticle(anne);
  const uint32_t autre = copies->CreerArticle(paul);
  TChampImportProprietaireKS champ(p.B, -1, 100, false, QStringLiteral("PROPRIETAIRE"));

  // An administrator names anyone; an unknown user is replaced by him.
  p.Stand.Base.Gestion->ConnecterAvecProfil(8, GA_Admin, {});
  p.Stand.Base.Gestion->Utilisateurs->Administrateurs = {8};
  EXPECT_EQ(StatutDe(champ, QStringLiteral("Martin Paul")), QString());
  EXPECT_EQ(champ.RefUser(), autre);
  EXPECT_TRUE(champ.ValeurEstRenseignee());
  champ.InitialiserValeur();
  try {
    champ.SetFrom(QStringLiteral("Inconnu"), Texte(), false);
    FAIL() << "no status";
  } catch (const EExceptionImportStatut& e) {
    EXPECT_EQ(e.Solution(), TypeSolutionErreurImportation::SEI_Modification);
    EXPECT_EQ(e.Message(), QStringLiteral("Cet utilisateur est inconnu, il sera remplacé par %1.")
                               .arg(copies->NomComplet(moi)));
  }
  EXPECT_EQ(StatutDe(champ, QStringLiteral("Inconnu"), true), QString());
  EXPECT_EQ(champ.RefUser(), moi);

  // Anyone else names only himself.
  p.Stand.Base.Gestion->Utilisateurs->Administrateurs = {};
  // The field was built while the user was an administrator and now refuses: rights are looked up
  // at each reading. The profile is still GA_Admin, so it is the administrators' list that counts.
  champ.InitialiserValeur();
  try {
    // Auto-correction is on and the status is still raised: naming another known user is refused,
    // never replaced by the current one.
    champ.SetFrom(QStringLiteral("Martin Paul"), Texte(), true);
    FAIL() << "no status";
  } catch (const EExceptionImportStatut& e) {
    EXPECT_EQ(e.Solution(), TypeSolutionErreurImportation::SEI_AIgnorer);
    EXPECT_EQ(e.Message(), QStringLiteral("Vos droits sont insuffisants."));
  }
  EXPECT_EQ(StatutDe(champ, QStringLiteral("Durand Anne")), QString());
  EXPECT_EQ(champ.RefUser(), moi);
  EXPECT_FALSE(StatutDe(champ, QStringLiteral("Personne")).isEmpty());
  EXPECT_EQ(StatutDe(champ, QStringLiteral("Personne"), true), QString());
  EXPECT_EQ(champ.RefUser(), moi);
  // Empty: nobody, and no value.
  EXPECT_EQ(StatutDe(champ, QString()), QString());
  // The previous reading left the current user in the field; an empty text must not keep it.
  EXPECT_EQ(champ.RefUser(), 0u);
  EXPECT_FALSE(champ.ValeurEstRenseignee());
}

TEST(ChampsImportKS, DomainesAvecLeSeparateurDeListe) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  TChampImportDomaineKS champ(p.B, -1, -1, false, QStringLiteral("CAL_DOMAINE"));
  ASSERT_EQ(StatutDe(champ, QStringLiteral("[1..3,8]")), QString());
  const TypeDomaine virgules = champ.GetDomaine();
  // Weeks 1, 2, 3 and 8. This set is the reference for the two other spellings.
  EXPECT_EQ(virgules.NombreSemaines(), 4);
  ASSERT_EQ(StatutDe(champ, QStringLiteral("[1..3;8]"), false, Texte(u';')), QString());
  EXPECT_EQ(champ.GetDomaine().Valeur(), virgules.Valeur());
  ASSERT_EQ(StatutDe(champ, QStringLiteral("1..3;8"), false, Texte(u';')), QString());
  EXPECT_EQ(champ.GetDomaine().Valeur(), virgules.Valeur());
  EXPECT_EQ(StatutDe(champ, QStringLiteral("[]")), QString());
  // "[]" is a valid empty set and raises nothing, unlike a text from which no week can be read.
  EXPECT_TRUE(champ.GetDomaine().EstVide());
  EXPECT_EQ(StatutDe(champ, QStringLiteral("n'importe quoi")),
            QStringLiteral("Erreur de format pour un domaine ou domaine vide \"n'importe quoi\""));
}

TEST(ChampsImportKS, DureesEnPlacesSurLePasDeLaGrille) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  const int32_t placesParHeure = p.B.ParametresTemps()->GetPlacesParHeure();
  // Stops the test before the division by this number below.
  ASSERT_GT(placesParHeure, 0);
  TChampImportDureeKS champ(p.B, false, QStringLiteral("DUREE"));
  // The step is written in seconds of a day: 4 places an hour would give 3600 / 4 = 900 seconds.
  EXPECT_EQ(champ.DureePasHoraire(), DureeDepuisUnites(86400.0, 3600 / placesParHeure));
  // 50 000 hours of 3600 seconds make 180 000 000 seconds.
  EXPECT_EQ(champ.ValMax(), DureeDepuisUnites(86400.0, 180000000));
  champ.InitialiserValeur();
  EXPECT_EQ(champ.GetEnNombreDePlaces(), 0);
  ASSERT_EQ(StatutDe(champ, QStringLiteral("2h00")), QString());
  EXPECT_EQ(champ.GetEnNombreDePlaces(), 2 * placesParHeure);
  champ.SetMaxEnNombreDePlaces(placesParHeure);
  EXPECT_NE(StatutDe(champ, QStringLiteral("2h00")), QString());
  EXPECT_EQ(StatutDe(champ, QStringLiteral("2h00"), true), QString());
  // Here correction brings the value down to the maximum, one hour, where a weighting out of
  // bounds takes its default.
  EXPECT_EQ(champ.GetEnNombreDePlaces(), placesParHeure);
}

TEST(ChampsImportKS, FamillesTrouveesOuCreeesEtLiees) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  const uint32_t prof = p.Professeur(QStringLiteral("Durand"));
  TChampImportFamillesKS champ(p.B, QStringLiteral("FAMILLE"), false, TypeGenreFamilles::GF_Professeurs);
  champ.AssocierValeurFamille(QStringLiteral("<>Sans famille"), prof);
  champ.AssocierValeurFamille(QStringLiteral("<Statut>Vacataire"), prof);
  champ.AssocierValeurFamille(QStringLiteral("<Statut>Vacataire"), prof);
  champ.AssocierValeurFamille(QStringLiteral("<Statut>"), prof);  // no sub-family: nothing
  champ.AssocierValeurFamille(u'<' + QString(40, u'F') + u'>' + QString(40, u'S'), prof);
  // The three are "A renommer", "Statut" and the 40 F cut to 30. Repeating "<Statut>Vacataire"
  // creates nothing and adds no second link, so the links are three as well.
  EXPECT_EQ(champ.NbCreationFamille(), 3);
  EXPECT_EQ(champ.NbCreationSousFamille(), 3);
  EXPECT_EQ(p.B.XiRelationFamille()->NombreArticles(), 3);
  // Starts at true so that the false expected below proves that the call wrote it.
  bool cree = true;
  EXPECT_NE(ChercherOuCreerFamille(p.B, QStringLiteral("A renommer"), TypeGenreFamilles::GF_Professeurs, cree), 0u);
  EXPECT_FALSE(cree);
  // Searching with exactly 30 characters finds the family, which shows that the name was cut
  // before it was stored.
  EXPECT_NE(ChercherOuCreerFamille(p.B, QString(30, u'F'), TypeGenreFamilles::GF_Professeurs, cree), 0u);
  EXPECT_FALSE(cree);
}

}  // namespace champs_import_ks_test
}  // namespace ks
