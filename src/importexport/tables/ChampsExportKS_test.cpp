// The product's export field kinds on a planning base with its real
// services.
#include "importexport/tables/ChampsExportKS.h"

#include <gtest/gtest.h>

#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"
#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_Module.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {
namespace champs_export_ks_test {
using test::TPlanningImportEssai;

// Renders the field's current value through GetAs, as a written line would. An empty variant gives
// an empty string, so the expectations below can compare a blank column with QString().
QString Texte(TChampExport& AChamp, const TOptionsFormatImportExport& AFormat = TOptionsFormatImportExport()) {
  QVariant v;
  AChamp.GetAs(v, AFormat);
  return v.toString();
}

// Each row is a prefix, a number, whether the prefix is asked for, and the expected text. In the
// first, "06.12-34 56 78" loses its separators to give 0612345678, then its first digit, and "+33"
// goes in front. In the second, the prefix is trimmed and gets no second "+". In the third and
// fourth, the prefix or the stripped number is empty, so nothing is written. The last asks for no
// prefix: only the outer blanks go, the inner separators stay.
TEST(ChampsExportKS, PortableAvecOuSansIndicatif) {
  TPlanningImportEssai p;
  TChampExportPortableKS champ(p.B, false, QStringLiteral("Portable"), QStringLiteral("PORTABLE"));
  struct Cas {
    const char *Indicatif, *Numero;
    bool AvecIndicatif;
    const char* Attendu;
  } const cas[] = {
      {"33", "06.12-34 56 78", true, "+33612345678"},
      {" +33 ", "06 12 34 56 78", true, "+33612345678"},
      {"", "06 12 34 56 78", true, ""},
      {"33", " - . ", true, ""},
      {"33", " 06.12-34 56 78 ", false, "06.12-34 56 78"},
  };
  // The trace names a row by its number only; the second and third rows share one, so their
  // expected texts tell them apart.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Numero);
    champ.SetValeur({QString::fromUtf8(c.Indicatif), QString::fromUtf8(c.Numero)}, c.AvecIndicatif);
    EXPECT_EQ(Texte(champ), QString::fromUtf8(c.Attendu));
  }
}

// Checks the three shapes of a course's site text, then the setter that takes a site number
// directly.
TEST(ChampsExportKS, SitesDUnCours) {
  TPlanningImportEssai p;
  bool cree = false;
  const uint32_t nord = ChercherOuCreerSite(p.B, QStringLiteral("Nord"), cree);
  const uint32_t sud = ChercherOuCreerSite(p.B, QStringLiteral("Sud"), cree);
  const uint32_t s1 = p.Salle(QStringLiteral("S1")), s2 = p.Salle(QStringLiteral("S2"));
  // S1 gets Sud and S2 gets Nord, the reverse of the order in which the sites were created. The
  // expected "<<Nord, Sud>>" therefore cannot come from the order of the course's rooms.
  p.Service<IServiceSalle>()->ModifierSite(s1, sud);
  p.Service<IServiceSalle>()->ModifierSite(s2, nord);
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  const TypeDomaine debut = test::Semaines({1, 2}), fin = test::Semaines({3, 4}), tout = test::Semaines({1, 2, 3, 4});
  // Creates a course using S1 in the weeks ADomaine1 and S2 in the weeks ADomaine2; the two
  // vectors are parallel, so the order of one must follow the other.
  auto cours = [&](const TypeDomaine& ADomaine1, const TypeDomaine& ADomaine2) {
    const std::vector<uint32_t> salles{s1, s2};
    const TDomaineDynArray domaines{ADomaine1, ADomaine2};
    uint32_t n = 0;
    p.Service<IServiceCours>()->Creer(maths, 2, salles, domaines, false, tout, tout, tout.NombreSemaines(), false,
                                      false, {}, n);
    return n;
  };
  TChampExportSiteKS champ(p.B, false, QStringLiteral("Site"), QStringLiteral("SITE"));
  // Weeks 1 and 2 are at Sud, weeks 3 and 4 at Nord: the sites never share a week, so both are
  // listed.
  champ.SetValeur(cours(debut, fin), tout);
  EXPECT_EQ(Texte(champ), QStringLiteral("<<Nord, Sud>>"));
  // Both rooms are used in all four weeks, so the two sites overlap.
  const uint32_t incoherent = cours(tout, tout);
  champ.SetValeur(incoherent, tout);
  EXPECT_EQ(Texte(champ), QStringLiteral("<<Incohérence de site>>"));
  // The same course over an empty week set has neither a site nor an overlap to report.
  champ.SetValeur(incoherent, TypeDomaine());
  EXPECT_EQ(Texte(champ), QString());
  champ.SetValeur(p.Cours(maths, {s1}, tout), tout);
  EXPECT_EQ(Texte(champ), QStringLiteral("Sud"));
  champ.SetValeur(sud);
  EXPECT_EQ(Texte(champ), QStringLiteral("Sud"));
  // No site has this number; the "Sud" left by the previous call must be cleared.
  champ.SetValeur(uint32_t(9999));
  EXPECT_EQ(Texte(champ), QString());
}

// Follows one TD through the promotion field, the room field and the course's resource list, with
// names and then codes.
TEST(ChampsExportKS, PromotionsEtSalles) {
  TPlanningImportEssai p;
  const uint32_t promo = p.Promotion(QStringLiteral("Terminale"), QStringLiteral("TS"));
  const uint32_t groupes = p.Partition(promo, QStringLiteral("Groupes"));
  const uint32_t td = p.TD(groupes, QStringLiteral("TD1"), QStringLiteral("T1"));
  TChampExportDiplomeKS diplome(p.B, false, QStringLiteral("Diplome"), QStringLiteral("DIP"));
  diplome.SetNomDiplome(td);
  EXPECT_EQ(Texte(diplome), QStringLiteral("<Terminale><Groupes>TD1"));
  // The code form replaces the promotion's and the TD's names by TS and T1; the partition keeps
  // its name, Groupes.
  diplome.SetCodeDiplome(td);
  EXPECT_EQ(Texte(diplome), QStringLiteral("<TS><Groupes>T1"));
  diplome.SetNomDiplome(promo);
  EXPECT_EQ(Texte(diplome), QStringLiteral("Terminale"));
  diplome.SetNomDiplome(9999);
  EXPECT_EQ(Texte(diplome), QString());
  // Asking for the promotion alone drops both the partition and the TD's own code.
  EXPECT_EQ(TexteRessourcePromotion(p.B, td, true, true, false), QStringLiteral("TS"));

  const uint32_t s1 = p.Salle(QStringLiteral("S1"), QStringLiteral("C1"));
  const uint32_t s2 = p.Salle(QStringLiteral("S2"));
  uint32_t batiment = 0;
  // The assignment sits inside the macro, so the variable has to be declared before it to be
  // readable afterwards.
  ASSERT_NO_THROW(batiment = p.GroupeDeSalles(QStringLiteral("Batiment"), 2, {s1, s2}));
  ASSERT_NE(batiment, 0u);
  TChampExportSalleKS salle(p.B, true, QStringLiteral("Salle"), QStringLiteral("SALLE"));
  salle.SetValeurNom(s1);
  EXPECT_EQ(Texte(salle), QStringLiteral("<Batiment>S1"));
  salle.SetValeurNom(9999);  // unchanged
  EXPECT_EQ(Texte(salle), QStringLiteral("<Batiment>S1"));
  // S1 still belongs to the group, but this field was built without asking for it, so the code
  // stands alone.
  TChampExportSalleKS seule(p.B, false, QStringLiteral("Salle"), QStringLiteral("SALLE"));
  seule.SetValeurCode(s1);
  EXPECT_EQ(Texte(seule), QStringLiteral("C1"));

  // The promotion side of a course, in a list or one per line.
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  uint32_t cours = 0;
  const uint32_t autre = p.Promotion(QStringLiteral("Seconde"), QStringLiteral("SE"));
  const uint32_t td2 = p.TD(p.Partition(autre, QStringLiteral("Demi")), QStringLiteral("TD2"), QStringLiteral("T2"));
  // The TD of Seconde is given first, yet TS is expected before SE below: the list follows the
  // resources' index, not the order of creation of the course.
  ASSERT_NO_THROW(cours = p.Cours(maths, {td2, td}, test::Semaines({1, 2})));
  TChampExportRessourcesCoursKS ressources(p.B, false, QStringLiteral("Promotions"), QStringLiteral("DIPS"));
  // With this set, each TD is replaced by its promotion's code.
  ressources.SetCapValley(true);
  ressources.SetValeurs(cours, test::Semaines({1, 2}), {}, TypeCategorieRessource::CR_Diplomes);
  EXPECT_EQ(ressources.Val().Items(), (QStringList{QStringLiteral("TS"), QStringLiteral("SE")}));
  TOptionsFormatExportKS options;
  options.SetSeparateurListe(u',');
  options.SetOptionListe(TypeFormatExportListe::tfelValeurUnique);
  EXPECT_EQ(Texte(ressources, options), QStringLiteral("TS, SE"));
  // Deploying overrides the list option: only the item at the current index is written. The option
  // is read again afterwards to check that the caller's options were left as they were.
  options.DeployerLesRessources = true;
  ressources.SetCurrentIndex(0);
  EXPECT_EQ(Texte(ressources, options), QStringLiteral("TS"));
  EXPECT_EQ(options.OptionListe(), TypeFormatExportListe::tfelValeurUnique);
  // Without Cap Valley, a TD gives its code when the display asks for it.
  ressources.SetCapValley(false);
  ressources.SetValeurs(cours, test::Semaines({1, 2}), TypeParametresAffichage({TypeParametreAffichage::PAI_CodeTDOpt}),
                        TypeCategorieRessource::CR_Diplomes);
  EXPECT_EQ(ressources.Val().Items(), (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
  // Another category than the promotion side must also empty the two values left by the previous
  // call.
  ressources.SetValeurs(cours, test::Semaines({1, 2}), {}, TypeCategorieRessource::CR_Enseignants);
  EXPECT_EQ(ressources.NombreDeValeurs(), 0);
}

// Checks the conversion from places to a duration and the blank text of a default value.
TEST(ChampsExportKS, DureesEnPlaces) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  // Read from the base rather than fixed, so that twice this number makes two hours, 7200 seconds,
  // whatever the grid.
  const int32_t placesParHeure = p.B.ParametresTemps()->GetPlacesParHeure();
  TChampExportDureeKS champ(p.B, true, QStringLiteral("Durée"), QStringLiteral("DUREE"));
  champ.SetEnNombreDePlaces(2 * placesParHeure);
  EXPECT_EQ(champ.Val(), DureeDepuisUnites(86400.0, 7200));
  EXPECT_EQ(Texte(champ), QStringLiteral("2h00"));
  // The default now equals the value. As the field was built with true, it writes nothing; the
  // field built with false below writes a text even for zero places.
  champ.SetValDefaut(DureeDepuisUnites(86400.0, 7200));
  EXPECT_EQ(Texte(champ), QString());
  TChampExportDureeKS toujours(p.B, false, QStringLiteral("Durée"), QStringLiteral("DUREE"));
  toujours.SetEnNombreDePlaces(0);
  EXPECT_FALSE(Texte(toujours).isEmpty());
}

// One family is made for teachers and one for rooms; only the first may count for a field of the
// teachers' genre.
TEST(ChampsExportKS, FamillesParRang) {
  TPlanningImportEssai p;
  const uint32_t prof = p.Professeur(QStringLiteral("Durand"));
  const uint32_t statut = p.Famille(QStringLiteral("Statut"), {TypeGenreFamilles::GF_Professeurs});
  p.Famille(QStringLiteral("Autre"), {TypeGenreFamilles::GF_Salles});
  const uint32_t vacataire = p.SousFamille(statut, QStringLiteral("Vacataire"));
  bool cree = false;
  ChercherOuCreerRelationFamille(p.B, statut, vacataire, prof, cree, TypeGenreFamilles::GF_Professeurs);
  TChampExportFamillesKS champ(p.B, true, TypeGenreFamilles::GF_Professeurs, QStringLiteral("Familles"),
                               QStringLiteral("FAMILLES"));
  EXPECT_EQ(champ.InitialiserNombreFamille(), 1);
  TOptionsFormatImportExport colonnes;
  // Sub-columns are named only when lists go one per column; the default options give none.
  colonnes.SetOptionListe(TypeFormatExportListe::tfelUneParColonne);
  EXPECT_EQ(champ.InitialiserSousChamps(colonnes), QStringList{QStringLiteral("Statut")});
  EXPECT_TRUE(champ.InitialiserSousChamps(TOptionsFormatImportExport()).isEmpty());
  EXPECT_EQ(champ.GetValeurParRang(prof, 1), QStringList{QStringLiteral("<Statut>Vacataire")});
  // A rank beyond the single family still gives the same text as rank 1.
  EXPECT_EQ(champ.GetValeurParRang(prof, 7), QStringList{QStringLiteral("<Statut>Vacataire")});
}

// A course's curricula sorted whatever the order of their links; a
// resource's, one item per row in the rows' order (without period first),
// the period column skipping the row without period.
TEST(ChampsExportKS, CursusDUnCoursEtDUneRessource) {
  TPlanningImportEssai p;
  uint32_t zeta = 0, alpha = 0, module = 0, lien = 0;
  p.Service<IServiceCursus>()->Creer(QStringLiteral("Zeta"), QStringLiteral("Z1"), zeta);
  // The lower-case initial matters: by character codes "Zeta" would come before "alpha", so the
  // expected order shows that the sort follows the collation.
  p.Service<IServiceCursus>()->Creer(QStringLiteral("alpha"), QStringLiteral("A1"), alpha);
  p.Service<IServiceModule>()->CreerAvecCode(QStringLiteral("Analyse"), QStringLiteral("AN"), module);
  p.Service<IServiceCursus>()->AjouterModule(alpha, module, lien);
  const uint32_t promo = p.Promotion(QStringLiteral("P1"));
  const uint32_t cours = p.Cours(p.Matiere(QStringLiteral("Maths")), {promo}, test::Semaines({1, 2}));
  // Module 0 links the curriculum alone, giving "Zeta"; the next link has a module and gives
  // "alpha : Analyse".
  p.Service<IServiceCours>()->AffecterCursus(cours, zeta, 0);
  p.Service<IServiceCours>()->AffecterCursus(cours, alpha, module);

  TChampExportCursusCoursKS duCours(p.B, false, QStringLiteral("Cursus"), QStringLiteral("CURSUS"));
  duCours.SetValeurs(cours);
  EXPECT_EQ(duCours.Val().Items(), (QStringList{"alpha : Analyse", "Zeta"}));
  // Course 0 must empty the list, not leave the previous items.
  duCours.SetValeurs(0);
  EXPECT_TRUE(duCours.Val().Items().isEmpty());

  const uint32_t s1 = p.Periode(p.Ressource(promo).NumeroCalendrier, QStringLiteral("Bloc 1"), test::Semaines({1, 2}), 90);
  uint32_t n = 0;
  // The row with a period is created first and the one without second, so the expected "Zeta",
  // "alpha" comes from the order of the rows, not of creation.
  p.Service<IServiceRessourceCursus>()->AffecterUnCursusALaRessource(promo, alpha, s1, n);
  p.Service<IServiceRessourceCursus>()->AffecterUnCursusALaRessource(promo, zeta, 0, n);
  TChampExportCursusKS deLaRessource(p.B, false, QStringLiteral("Cursus"), QStringLiteral("CURSUS"));
  deLaRessource.SetValeurNom(promo);
  EXPECT_EQ(deLaRessource.Val().Items(), (QStringList{"Zeta", "alpha"}));
  deLaRessource.SetValeurCode(promo);
  EXPECT_EQ(deLaRessource.Val().Items(), (QStringList{"Z1", "A1"}));
  deLaRessource.SetValeurPeriode(promo);
  EXPECT_EQ(deLaRessource.Val().Items(), (QStringList{"Bloc 1"}));
  // Filling the list leaves the index on the first item, ready for the next line.
  EXPECT_EQ(deLaRessource.CurrentIndex(), 0);
}

}  // namespace champs_export_ks_test
}  // namespace ks
