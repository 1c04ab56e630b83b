// The resource export fields on a planning base built through its services.
#include "importexport/product/ChampsExportRessources.h"

#include <gtest/gtest.h>

#include "importexport/testing/PlanningImportEssai.h"

namespace ks {
namespace champs_export_ressources_test {
using test::TPlanningImportEssai;
using C = TypeChampsRessource;

// "name:label" of each sub-field, in order.
QString SousChamps(const TChampExportRessources& AChamp) {
  // Each entry pairs the sub-field's name with its column title, for instance
  // "CAS_ETU:ID_CAS_ETU"; joining with a space keeps the order of creation, so a changed order
  // fails the comparison as much as a missing entry does.
  QStringList l;
  for (int32_t i = 0; i < AChamp.NbSousChamps(); ++i) {
    // SousChamp hands back a more general type; GetNomColonne needs the cast to TChampExport, and
    // the result is used at once, so a sub-field of another class cannot be listed here.
    auto* s = dynamic_cast<TChampExport*>(AChamp.SousChamp(i));
    l << s->Nom() + ':' + s->GetNomColonne();
  }
  return l.join(' ');
}

// The values of the sub-field ANom (suffix included), joined by "|".
QString Valeurs(const TChampExportRessources& AChamp, const QString& ANom) {
  for (int32_t i = 0; i < AChamp.NbSousChamps(); ++i)
    if (AChamp.SousChamp(i)->Nom() == ANom) {
      // Reading the values needs a list field, so this helper suits only sub-fields derived from
      // TChampExportListe. An empty list and a list of one empty string both come out as "",
      // whereas two empty strings come out as "|".
      auto* liste = dynamic_cast<TChampExportListe*>(AChamp.SousChamp(i));
      return liste->Val().Items().join('|');
    }
  // A marker rather than an empty string, so that a sub-field that was never created is not
  // mistaken for one that holds no value.
  return QStringLiteral("<absent>");
}

// Runs a table of constructions and compares the sub-fields each one creates. The expected text
// fixes three things at once: which sub-fields exist, their order, and the suffix carried by both
// name and column.
TEST(ChampsExportRessources, LesSousChampsSelonLEnsembleEtLeGenre) {
  struct Cas {
    const char* Quoi;
    // A factory instead of a built object: each field is created only when its case runs, under
    // that case's trace, and the base pointer lets different classes share one table.
    std::function<std::unique_ptr<TChampExportRessources>()> Creer;
    const char* Attendu;
  };
  // The second to fourth cases show how the label gives way: with tresNom only NOM:NOM is created,
  // with tresNomObjet only NOMO:NOMCHOSE, and alone it takes the name NOM with the column LIBELLE.
  // The set's listing order plays no part in that choice.
  const Cas cas[] = {
      {"enseignant nom prenom uid",
       [] { return std::make_unique<TChampExportEnseignants>("ENS", TypeEnsembleChampsRessource{C::tresNom, C::tresPrenom, C::tresUID}); },
       "NOM_ENS:NOM_ENS PRENOM_ENS:PRENOM_ENS UID_ENS:UID_ENS"},
      {"nom et libelle",
       [] { return std::make_unique<TChampExportRessources>("R", TypeEnsembleChampsRessource{C::tresNom, C::tresLibelle}); },
       "NOM:NOM"},
      {"nom d'objet et libelle",
       [] { return std::make_unique<TChampExportRessources>("R", TypeEnsembleChampsRessource{C::tresLibelle, C::tresNomObjet}); },
       "NOMO:NOMCHOSE"},
      {"libelle seul", [] { return std::make_unique<TChampExportRessources>("R", TypeEnsembleChampsRessource{C::tresLibelle}); },
       "NOM:LIBELLE"},
      {"salles", [] { return std::make_unique<TChampExportSalles>("SAL"); },
       "NOMO_SAL:NOMCHOSE_SAL NomPerso_SAL:NOMPERSO_SAL UID_SAL:UID_SAL Code_SAL:CODE_SAL"},
      {"promotions", [] { return std::make_unique<TChampExportPromotions>("DIP"); },
       "NOMO_DIP:NOMCHOSE_DIP NomPerso_DIP:NOMPERSO_DIP Couleur_DIP:COULEUR_DIP UID_DIP:UID_DIP Code_DIP:CODE_DIP"},
      {"promotions d'un etudiant", [] { return std::make_unique<TChampExportPromotionsDEleve>("DIP"); },
       "NOMO_DIP:NOMCHOSE_DIP NomPerso_DIP:NOMPERSO_DIP UID_DIP:UID_DIP Code_DIP:CODE_DIP DtDeb_DIP:DATEENTREE_DIP "
       "DtFin_DIP:DATESORTIE_DIP"},
      {"matieres", [] { return std::make_unique<TChampExportMatieres>("MAT"); },
       "NOM_MAT:LIBELLE_MAT NomPerso_MAT:NOMPERSO_MAT Couleur_MAT:COULEUR_MAT UID_MAT:UID_MAT Code_MAT:CODE_MAT"},
      {"etudiants tout",
       [] {
         return std::make_unique<TChampExportEtudiants>(
             "ETU",
             TypeEnsembleChampsRessource{C::tresCivilite, C::tresNom, C::tresPrenom, C::tresCAS, C::tresDDN, C::tresNoNat},
             "_ETU");
       },
       "Civ_ETU:CIVILITE_ETU NOM_ETU:NOM_ETU PRENOM_ETU:PRENOM_ETU CAS_ETU:ID_CAS_ETU DDN_ETU:DATEDENAIS_ETU "
       "NoNat_ETU:NUMERONATI_ETU"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // The temporary pointer lives until the end of the whole expression, so the reference stays
    // valid while SousChamps runs. EXPECT rather than ASSERT lets the remaining cases run after a
    // failure.
    EXPECT_EQ(SousChamps(*c.Creer()), QString::fromUtf8(c.Attendu));
  }
}

// Three numbers of which one has no row: the value counts three, each
// sub-field holds two values; a teacher's colour stays empty.
TEST(ChampsExportRessources, LesValeursDesEnseignants) {
  TPlanningImportEssai p;
  const uint32_t martin = p.Professeur(QStringLiteral("Martin"), QStringLiteral("Anne"), QStringLiteral("AM"));
  // Durand has no first name, identifier or CAS login. Those sub-fields must still receive an
  // empty second entry, as in "Anne|", or the values of one teacher would no longer line up across
  // columns.
  const uint32_t durand = p.Professeur(QStringLiteral("Durand"), QString(), QStringLiteral("PD"));
  p.Identifiant(martin, QStringLiteral("U1"));
  p.LoginCAS(martin, QStringLiteral("cas.martin"));
  TChampExportEnseignants champ(QStringLiteral("ENS"),
                                {C::tresNom, C::tresPrenom, C::tresUID, C::tresCouleur, C::tresCAS, C::tresCode,
                                 C::tresNomParamListe});
  // The number without a row stands between the two real ones, so the test also shows that
  // skipping it leaves no gap: "Martin|Durand", not "Martin||Durand".
  const uint32_t numeros[] = {martin, 99999, durand};
  champ.SetValeurs(p.B, numeros);
  EXPECT_EQ(champ.Val(), 3);
  EXPECT_EQ(Valeurs(champ, QStringLiteral("NOM_ENS")), QStringLiteral("Martin|Durand"));
  EXPECT_EQ(Valeurs(champ, QStringLiteral("PRENOM_ENS")), QStringLiteral("Anne|"));
  EXPECT_EQ(Valeurs(champ, QStringLiteral("UID_ENS")), QStringLiteral("U1|"));
  EXPECT_EQ(Valeurs(champ, QStringLiteral("CAS_ENS")), QStringLiteral("cas.martin|"));
  EXPECT_EQ(Valeurs(champ, QStringLiteral("Code_ENS")), QStringLiteral("AM|PD"));
  // Two empty colours would read "|"; an empty result therefore means that no entry was added per
  // teacher, unlike the first name or the login.
  EXPECT_EQ(Valeurs(champ, QStringLiteral("Couleur_ENS")), QString());
  // Only the number of entries is checked: one separator means two values, and the displayed text
  // itself is left open.
  EXPECT_EQ(Valeurs(champ, QStringLiteral("NomPerso_ENS")).count('|'), 1);
  // The personalised display: NomPerso, and the colour when it is shown.
  EXPECT_EQ(champ.ListePathSousChampSelonAffichage(), QStringList{champ.GetPathUnSousChamp(QStringLiteral("NomPerso"))});
  champ.SetFormat({TypeParametreAffichage::PAI_Nom, TypeParametreAffichage::PAI_Couleur});
  EXPECT_EQ(champ.ListePathSousChampSelonAffichage().size(), 2);
  // GetPathUnSousChamp takes the name without its suffix, "NomPerso" and not "NomPerso_ENS"; an
  // unknown name gives an empty path.
  EXPECT_EQ(champ.GetPathUnSousChamp(QStringLiteral("Absent")), QString());
  // Clearing empties the values but keeps the sub-fields, otherwise the next line would read
  // "<absent>".
  champ.Effacer();
  EXPECT_EQ(Valeurs(champ, QStringLiteral("NOM_ENS")), QString());
}

// A room group of 3 rooms is written between chevrons through a course, not
// through SetValeurs alone; a course gives its teachers, promotions and students.
TEST(ChampsExportRessources, LesValeursDUnCours) {
  TPlanningImportEssai p;
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  const uint32_t prof = p.Professeur(QStringLiteral("Martin"));
  const uint32_t a = p.Salle(QStringLiteral("A")), b = p.Salle(QStringLiteral("B")), c = p.Salle(QStringLiteral("C"));
  const uint32_t labo = p.GroupeDeSalles(QStringLiteral("Labo"), 3, {a, b, c});
  const uint32_t promo = p.Promotion(QStringLiteral("P1"));
  const uint32_t eleve = p.Eleve(QStringLiteral("Petit"), QStringLiteral("Luc"));
  // The enrolment is the only link between the student and the course, which lists the promotion
  // but not the student. Both the student export and the promotion dates below depend on it.
  p.Inscrire(eleve, promo);
  const uint32_t cours = p.Cours(maths, {prof, labo, promo}, test::Semaines({1, -4}));
  // Zero means that no course was created; the test stops here because everything after it reads
  // this course.
  ASSERT_NE(cours, 0u);

  TChampExportSalles salles(QStringLiteral("SAL"));
  // Given directly, the group appears under its bare name; the same group reached through the
  // course, just below, gets its chevrons.
  salles.SetUneValeur(p.B, labo);
  EXPECT_EQ(Valeurs(salles, QStringLiteral("NOMO_SAL")), QStringLiteral("Labo"));
  salles.SetValeursPourLeCours(p.B, cours, test::Semaines({1, -52}));
  EXPECT_EQ(Valeurs(salles, QStringLiteral("NOMO_SAL")), QStringLiteral("<Labo>"));
  EXPECT_EQ(salles.Val(), 1);
  // Week 20 lies outside the course's weeks. The field was already filled, so the empty result
  // also shows that each call replaces the former values instead of adding to them.
  salles.SetValeursPourLeCours(p.B, cours, test::Semaines({20}));
  EXPECT_EQ(Valeurs(salles, QStringLiteral("NOMO_SAL")), QString());

  TChampExportEnseignants profs(QStringLiteral("ENS"), {C::tresNom});
  // The course mixes a teacher, a room group and a promotion; the field keeps just the resources
  // of its own kind.
  profs.SetValeursPourLeCours(p.B, cours, test::Semaines({1, -52}));
  EXPECT_EQ(Valeurs(profs, QStringLiteral("NOM_ENS")), QStringLiteral("Martin"));

  TChampExportPromotions promotions(QStringLiteral("DIP"));
  promotions.SetValeursPourLeCours(p.B, cours, test::Semaines({1, -52}));
  EXPECT_EQ(Valeurs(promotions, QStringLiteral("NOMO_DIP")), QStringLiteral("P1"));
  // A promotion's colour is written as the decimal text of its number, where the teachers' colour
  // sub-field above stayed empty.
  EXPECT_EQ(Valeurs(promotions, QStringLiteral("Couleur_DIP")), QString::number(uint32_t(p.Ressource(promo).Couleur)));

  TChampExportEtudiants etudiants(QStringLiteral("ETU"), {C::tresNom, C::tresPrenom}, QStringLiteral("_ETU"));
  etudiants.SetValeursPourLeCours(p.B, cours, test::Semaines({1, -52}));
  EXPECT_EQ(Valeurs(etudiants, QStringLiteral("NOM_ETU")), QStringLiteral("Petit"));
  EXPECT_EQ(Valeurs(etudiants, QStringLiteral("PRENOM_ETU")), QStringLiteral("Luc"));

  TChampExportPromotionsDEleve promosEleve(QStringLiteral("DIP"));
  promosEleve.SetPromoEleve(p.B, eleve, false, true);
  EXPECT_EQ(Valeurs(promosEleve, QStringLiteral("NOMO_DIP")), QStringLiteral("P1"));
  EXPECT_EQ(Valeurs(promosEleve, QStringLiteral("DtDeb_DIP")).isEmpty(), false);
  // The enrolment was made without an end, so the exit date is empty while the entry date is
  // filled.
  EXPECT_EQ(Valeurs(promosEleve, QStringLiteral("DtFin_DIP")), QString());

  TChampExportMatieres matieres(QStringLiteral("MAT"));
  const uint32_t liste[] = {maths};
  matieres.SetValeurs(p.B, liste);
  EXPECT_EQ(Valeurs(matieres, QStringLiteral("NOM_MAT")), QStringLiteral("Maths"));
  // A free label replaces the subject set before it: the field counts one value although no row
  // stands behind it, which is why the code is empty.
  matieres.SetLibelleSeul(QStringLiteral("Libre"));
  EXPECT_EQ(matieres.Val(), 1);
  EXPECT_EQ(Valeurs(matieres, QStringLiteral("NOM_MAT")), QStringLiteral("Libre"));
  EXPECT_EQ(Valeurs(matieres, QStringLiteral("Code_MAT")), QString());
}

TEST(ChampsExportRessources, LesColonnesOffertesALaVue) {
  const TypeViewImportExportChamp table[] = {{"A", "a", 1}, {"ENS", "Enseignants", 0}, {"B", "b", 2}};
  // The root "ENS" is kept and its sub-columns are inserted right after it: A, ENS, 13 sub-columns
  // at positions 2 to 14, then B at 15, hence 16 entries.
  const auto ressources = TChampExportRessources::RemplacerRacineListeViewChamps("ENS", "_ENS", table);
  // The size is asserted first because the indexes up to 15 read below would otherwise run past
  // the end.
  ASSERT_EQ(ressources.size(), 16u);
  EXPECT_EQ(ressources[1].NomRef, QStringLiteral("ENS"));
  EXPECT_EQ(ressources[2].NomRef, QStringLiteral("Civ_ENS"));
  EXPECT_EQ(ressources[2].NomAffichage, QStringLiteral("Civilité"));
  EXPECT_EQ(ressources[2].TailleFixe, 25);
  EXPECT_EQ(ressources[14].NomRef, QStringLiteral("DtFin_ENS"));
  EXPECT_EQ(ressources[15].NomRef, QStringLiteral("B"));
  const auto matieres = TChampExportMatieres::RemplacerRacineListeViewChamps("ENS", "_MAT", table);
  // The same count for subjects: 3 entries plus their 5 sub-columns make 8. The suffix is
  // independent of the root, "_MAT" being applied here under "ENS".
  ASSERT_EQ(matieres.size(), 8u);
  EXPECT_EQ(matieres[2].NomRef, QStringLiteral("NOM_MAT"));
  EXPECT_EQ(matieres[2].NomAffichage, QStringLiteral("Libellé"));
  // With a root that the table does not contain, nothing is inserted and the 3 entries remain.
  EXPECT_EQ(TChampExportRessources::RemplacerRacineListeViewChamps("X", "", table).size(), 3u);
}

}  // namespace champs_export_ressources_test
}  // namespace ks
