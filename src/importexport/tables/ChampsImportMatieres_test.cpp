// The subject and teacher import fields on a planning base with its real
// services.
#include "importexport/tables/ChampsImportMatieres.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ImportExportKS.h"
#include "importexport/testing/BaseFichierImportEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {
namespace champs_import_matieres_test {
using test::TPlanningImportEssai;
using O = TypeChampsMatiereOption;

// A subject field with its mapping: each value given is read into its
// sub-field, which is mapped to a column of its name.
struct TLigneMatieres {
  TChampImportMatieresKS Champ;
  TCorrespondanceImport Corresp{false};

  // The field is optional and has both options by default, so that the four paths declared below
  // exist in its tree.
  TLigneMatieres(TBaseXiKS& ABase, bool AModeAdmin, const TypeChampsMatiereOptions& AOptions = {O::Code, O::Couleur})
      : Champ(ABase, false, AModeAdmin, AOptions, QStringLiteral("_MAT"), QStringLiteral("Matiere")) {}

  // Can be called again on the same line: the values start afresh through InitialiserValeur, but
  // the associations made earlier stay in Corresp.
  void Lire(std::initializer_list<std::pair<const char*, const char*>> AValeurs) {
    TOptionsFormatImportExport format;
    // The separator is what makes "Maths,Chimie" two values, at indices 0 and 1.
    format.SetSeparateurListe(u',');
    Champ.InitialiserValeur();
    for (const auto& [chemin, valeur] : AValeurs) {
      auto* sousChamp = static_cast<TChampImport*>(Champ.GetSousChamp(QString::fromUtf8(chemin)));
      // A fatal assertion leaves Lire alone, not the test that called it. The cast above keeps a
      // null pointer null, so an unknown path is caught here before use.
      ASSERT_NE(sousChamp, nullptr) << chemin;
      Corresp.Associer(QString::fromUtf8(chemin), sousChamp);
      sousChamp->SetFrom(QString::fromUtf8(valeur), format, false);
    }
  }
};

// A path names the sub-fields from the top down, joined by "~". Label and UID sit inside the
// NomUid group, code and colour directly under the field.
constexpr const char* cLibelle = "NomUid_MAT~Libelle_MAT";
constexpr const char* cUID = "NomUid_MAT~UID_MAT";
constexpr const char* cCode = "Code_MAT";
constexpr const char* cCouleur = "Couleur_MAT";

// The blocks share one base and run in order: a subject created in one exists in the next. The
// last block changes the connected profile and has to stay last, since creations are refused after
// it.
TEST(ChampsImportMatieres, MatiereTrouveeOuCreeeParUIDLibelleEtCode) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  TXiMatiere& matieres = *p.B.XiMatiere();
  const uint32_t m1 = p.Matiere(QStringLiteral("Maths"), QStringLiteral("M1"));
  const uint32_t m2 = p.Matiere(QStringLiteral("Maths"), QStringLiteral("M2"));
  const uint32_t physique = p.Matiere(QStringLiteral("Physique"));
  // Set directly through the service, so that the field's own UID rules play no part in the
  // preparation.
  p.Service<IServiceMatiere>()->ModifierIdentifiant(physique, QStringLiteral("U2"));
  bool cree = false;

  // A label without code, two subjects of that label with codes: a third.
  {
    TLigneMatieres l(p.B, false);
    l.Lire({{cLibelle, "Maths"}});
    // No "Maths" has an empty code, and the search by label alone finds two, M1 and M2, so neither
    // is chosen.
    const uint32_t m = l.Champ.ImporterUneMatiere(l.Corresp, 0, cree);
    EXPECT_TRUE(cree);
    EXPECT_NE(m, m1);
    EXPECT_NE(m, m2);
    EXPECT_EQ(matieres.Lire(m).CodeMatiere, QString());
    EXPECT_EQ(matieres.Lire(m).CouleurMatiere, TChampImportMatieresKS::cCouleurDefaut);
    // The only subject of that label with an empty code is found again.
    EXPECT_EQ(l.Champ.ImporterUneMatiere(l.Corresp, 0, cree), m);
    // Three subjects are now called "Maths", yet the exact search on label and empty code matches
    // one of them, before the count of namesakes matters.
    EXPECT_FALSE(cree);
  }
  // With a code: that subject; with a colour, a new one in it.
  {
    TLigneMatieres l(p.B, false);
    // The lists are read in parallel: index 0 is Maths, M2, 255 and index 1 is Chimie, CH, 65280.
    // The colour 255 has no effect, because M2 already exists.
    l.Lire({{cLibelle, "Maths,Chimie"}, {cCode, "M2,CH"}, {cCouleur, "255,65280"}});
    EXPECT_EQ(l.Champ.ImporterUneMatiere(l.Corresp, 0, cree), m2);
    const uint32_t chimie = l.Champ.ImporterUneMatiere(l.Corresp, 1, cree);
    EXPECT_TRUE(cree);
    EXPECT_EQ(matieres.Lire(chimie).CodeMatiere, QStringLiteral("CH"));
    EXPECT_EQ(matieres.Lire(chimie).CouleurMatiere, 65280);
  }
  // UID U1 unknown, the label's subject bears U2: refused.
  ASSERT_EQ(matieres.Lire(physique).Identifiant, QStringLiteral("U2"));
  {
    // Admin mode is on to show that it does not lift the refusal: U1 is unknown, the label leads
    // to a subject already bearing U2, and the result is 0.
    TLigneMatieres l(p.B, true);
    l.Lire({{cLibelle, "Physique"}, {cUID, "U1"}});
    EXPECT_EQ(l.Champ.ImporterUneMatiere(l.Corresp, 0, cree), 0u);
    l.Lire({{cUID, "U2"}});  // by UID alone
    EXPECT_EQ(l.Champ.ImporterUneMatiere(l.Corresp, 0, cree), physique);
  }
  // UID given, label unknown: created; its UID only in admin mode, journalled.
  for (const bool admin : {false, true}) {
    SCOPED_TRACE(admin);
    TLigneMatieres l(p.B, admin);
    QStringList journal;
    // The column received is the sub-field's own name, suffix included, hence "UID_MAT" in the
    // expected entry.
    l.Champ.SetJournal([&](uint32_t ANumero, const QString& AColonne) {
      journal.append(QStringLiteral("%1 %2").arg(ANumero).arg(AColonne));
    });
    // Each pass needs its own label and UID. With the same label, the second pass would find the
    // subject of the first instead of creating one.
    const char* libelle = admin ? "Histoire" : "Latin";
    const char* uid = admin ? "U-HIS" : "U-LAT";
    l.Lire({{cLibelle, libelle}, {cUID, uid}});
    const uint32_t m = l.Champ.ImporterUneMatiere(l.Corresp, 0, cree);
    ASSERT_NE(m, 0u);
    EXPECT_TRUE(cree);
    // Outside admin mode the subject is created all the same, with its UID left blank.
    EXPECT_EQ(matieres.Lire(m).Identifiant, admin ? QString::fromUtf8(uid) : QString());
    EXPECT_EQ(journal, admin ? QStringList{QStringLiteral("%1 UID_MAT").arg(m)} : QStringList{});
  }
  // Two labels and three UIDs: three subjects, the third by UID alone.
  {
    TLigneMatieres l(p.B, false);
    // The two leading commas leave UIDs 0 and 1 empty and put U2 at index 2, where there is no
    // label.
    l.Lire({{cLibelle, "Maths,Chimie"}, {cUID, ",,U2"}});
    EXPECT_EQ(l.Champ.NombreDeMatieres(), 3);
    EXPECT_EQ(l.Champ.LibelleMatiere(2), QString());
    EXPECT_EQ(l.Champ.ImporterUneMatiere(l.Corresp, 2, cree), physique);
    // The text comes from the labels as soon as one is given, even though the UID list is longer.
    EXPECT_EQ(l.Champ.StrValeur(), QStringLiteral("Maths,Chimie"));
  }
  // A label column left unmapped counts for nothing.
  {
    TLigneMatieres l(p.B, false);
    l.Lire({{cUID, "inconnu"}});
    // The UID matches nothing and there is no label to create a subject from.
    EXPECT_EQ(l.Champ.ImporterUneMatiere(l.Corresp, 0, cree), 0u);
    // True even so: a value being present does not promise that a subject can be found.
    EXPECT_TRUE(l.Champ.ValeurEstRenseignee());
  }
  // A refused creation gives 0, not created.
  {
    // From here on the services refuse the creation; the field must turn that into 0 instead of
    // letting the error out.
    p.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Consult, {});
    TLigneMatieres l(p.B, false);
    l.Lire({{cLibelle, "Refusée"}});
    EXPECT_EQ(l.Champ.ImporterUneMatiere(l.Corresp, 0, cree), 0u);
    EXPECT_FALSE(cree);
  }
}

TEST(ChampsImportMatieres, MiseAJourSArreteAuPremierRefus) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  TXiMatiere& matieres = *p.B.XiMatiere();
  const uint32_t m = p.Matiere(QStringLiteral("Maths"), QStringLiteral("M1"), 255);
  // Starts at true so that the first false seen below proves the method resets it.
  bool modifie = true;

  TLigneMatieres l(p.B, false);
  // Label, code and colour equal those of the record; the UID differs, but this line is not in
  // admin mode.
  l.Lire({{cLibelle, "Maths"}, {cCode, "M1"}, {cCouleur, "255"}, {cUID, "U9"}});
  EXPECT_TRUE(l.Champ.MettreAJourSurModification(l.Corresp, m, modifie));
  EXPECT_FALSE(modifie);  // the same values; no UID outside admin mode
  EXPECT_EQ(matieres.Lire(m).Identifiant, QString());
  // Number 0 stands for no subject, which is a success without change.
  EXPECT_TRUE(l.Champ.MettreAJourSurModification(l.Corresp, 0, modifie));
  EXPECT_FALSE(modifie);

  TLigneMatieres admin(p.B, true);
  // The four values all differ from the record, so each of the four changes is made in one call.
  admin.Lire({{cLibelle, "Mathématiques"}, {cCode, "MA"}, {cCouleur, "65280"}, {cUID, "U9"}});
  EXPECT_TRUE(admin.Champ.MettreAJourSurModification(admin.Corresp, m, modifie));
  EXPECT_TRUE(modifie);
  const TypeMatiere apres = matieres.Lire(m);
  EXPECT_EQ(apres.Libelle, QStringLiteral("Mathématiques"));
  EXPECT_EQ(apres.CodeMatiere, QStringLiteral("MA"));
  EXPECT_EQ(apres.CouleurMatiere, 65280);
  // Taken from the list, because the subject had no UID until now.
  EXPECT_EQ(apres.Identifiant, QStringLiteral("U9"));
  // A new UID given by the table replaces it.
  EXPECT_TRUE(admin.Champ.MettreAJourSurModification(admin.Corresp, m, modifie, QStringLiteral("U10")));
  // The list still says U9 and the other values already match, so the argument U10 is the one
  // change made by this call.
  EXPECT_EQ(matieres.Lire(m).Identifiant, QStringLiteral("U10"));

  // Refused at the label: false, and nothing after it is tried.
  p.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Consult, {});
  // The non-admin line is used again, so the label is the first change attempted and the one that
  // is refused.
  l.Lire({{cLibelle, "Autre"}, {cCode, "ZZ"}});
  EXPECT_FALSE(l.Champ.MettreAJourSurModification(l.Corresp, m, modifie));
  // Nothing had succeeded before the refusal, so no change is reported.
  EXPECT_FALSE(modifie);
  EXPECT_EQ(matieres.Lire(m).CodeMatiere, QStringLiteral("MA"));
}

// The rows go down the order of search. The first gives a CAS login with a name that is not
// Durand's, to show that the login wins; the second has a UID and no name; the third relies on
// name and first name; the last matches nobody.
TEST(ChampsImportMatieres, EnseignantParCASUIDPuisNom) {
  essai::TReglagesChampsEssai reglages;
  TPlanningImportEssai p;
  const uint32_t durand = p.Professeur(QStringLiteral("Durand"), QStringLiteral("Anne"));
  const uint32_t martin = p.Professeur(QStringLiteral("Martin"), QStringLiteral("Paul"));
  p.LoginCAS(durand, QStringLiteral("adurand"));
  p.Identifiant(martin, QStringLiteral("UID-M"));
  TOptionsFormatImportExport format;
  struct Cas {
    const char *CAS, *UID, *Nom, *Prenom;
    uint32_t Attendu;  // 0: a new teacher
  } const cas[] = {
      {"adurand", "", "Autre", "", durand},
      {"", "UID-M", "", "", martin},
      {"", "", "Martin", "Paul", martin},
      {"", "", "Nouveau", "Jean", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new field and mapping for each row, so that no value or association carries over from the
    // previous one.
    TChampImportEnseignantKS champ(p.B, false, false, {TypeChampsEnseignantOption::CAS}, QStringLiteral("_ENS"),
                                   QStringLiteral("Prof"));
    TCorrespondanceImport corresp(false);
    champ.InitialiserValeur();
    // The first entry spells out std::pair so that the type of the list can be deduced; the braces
    // after it convert to that type.
    for (const auto& [chemin, valeur] : {std::pair{"NomUid_ENS~CAS_ENS", c.CAS}, {"NomUid_ENS~UID_ENS", c.UID},
                                         {"NomUid_ENS~Libelle_ENS", c.Nom}, {"Prenom_ENS", c.Prenom}}) {
      auto* sousChamp = static_cast<TChampImport*>(champ.GetSousChamp(QString::fromUtf8(chemin)));
      ASSERT_NE(sousChamp, nullptr) << chemin;
      corresp.Associer(QString::fromUtf8(chemin), sousChamp);
      // Empty texts are read too: all four columns are mapped in every row, and the blank ones
      // must not take part in the search.
      sousChamp->SetFrom(QString::fromUtf8(valeur), format, false);
    }
    EXPECT_TRUE(champ.ValeurEstRenseignee());
    uint32_t prof = 0;
    ASSERT_TRUE(champ.ValiderTuple(corresp, prof));
    // The number of a new teacher is not known beforehand, so the record itself is checked.
    if (c.Attendu != 0) {
      EXPECT_EQ(prof, c.Attendu);
      EXPECT_FALSE(champ.EstCree());
    } else {
      EXPECT_TRUE(champ.EstCree());
      EXPECT_EQ(p.Ressource(prof).Nom, QStringLiteral("Nouveau"));
      EXPECT_EQ(p.Ressource(prof).Prenom, QStringLiteral("Jean"));
    }
  }
  // Without the option the CAS column is none.
  TChampImportEnseignantKS sansCAS(p.B, false, false, {}, QStringLiteral("_ENS"), QStringLiteral("Prof"));
  // The constructor adds no CAS sub-field without the option, so the path leads nowhere and gives
  // null.
  EXPECT_EQ(sansCAS.GetSousChamp(QStringLiteral("NomUid_ENS~CAS_ENS")), nullptr);
}

TEST(ChampsImportMatieres, LignesDeVue) {
  // The root stands between two other entries, so that what comes before and after it can be
  // checked as well.
  const TypeViewImportExportChamp table[] = {{"Cours", "Cours", 10}, {"Matiere", "Matière", 0}, {"Fin", "Fin", 1}};
  const auto vues = TChampImportMatieresKS::RemplacerRacineListeViewChamps(QStringLiteral("Matiere"),
                                                                           QStringLiteral("_MAT"), table);
  // Three entries plus the five of the subject: the root stays at index 1, its sub-fields take 2
  // to 6, and "Fin" moves from 2 to 7.
  ASSERT_EQ(vues.size(), 8u);
  EXPECT_EQ(vues[2].NomRef, QStringLiteral("NomUid_MAT"));
  EXPECT_EQ(vues[2].NomAffichage, QString());
  EXPECT_EQ(vues[3].NomRef, QStringLiteral("Libelle_MAT"));
  EXPECT_EQ(vues[3].TailleFixe, 30);
  EXPECT_EQ(vues[7].NomRef, QStringLiteral("Fin"));
  // The root is just a name to look for, so the same table serves for the teacher's entries.
  const auto profs = TChampImportEnseignantKS::RemplacerRacineListeViewChamps(QStringLiteral("Matiere"),
                                                                             QStringLiteral("_ENS"), table);
  ASSERT_EQ(profs.size(), 8u);
  // Last of the five teacher entries, at 1 + 5 = 6. It is listed whatever the options, since the
  // function is static and knows of no field.
  EXPECT_EQ(profs[6].NomRef, QStringLiteral("CAS_ENS"));
  EXPECT_EQ(profs[6].NomAffichage, QStringLiteral("Identifiant CAS"));
}

// A subjects import: each line's subject found or created; the UID written
// when the run may (an administrator's or an automatic one), journalled by
// the run. LeverAuTuple ends the run with an exception after that tuple.
class TImportMatieresEssai : public TImportKS {
  KS_CLASSE(TImportMatieresEssai, TImportKS)
 public:
  explicit TImportMatieresEssai(TBaseXi* ABase) : TImportKS(ABase) {}
  // With 0 the run goes to its end, as no tuple bears that number.
  int32_t LeverAuTuple = 0;
  QStringList Journal;

 protected:
  void DeclarerChamps() override {
    TImportKS::DeclarerChamps();
    // Declared outside admin mode; the right of the run is given later, in InitialiserImport.
    FMatieres = Declarer(std::make_unique<TChampImportMatieresKS>(GetFXiBase(), true, false, TypeChampsMatiereOptions{},
                                                                  QStringLiteral("_MAT"), QStringLiteral("Matiere")));
    // The lambda keeps this, which holds as long as the field is called from within the import
    // that declared it.
    FMatieres->SetJournal([this](uint32_t ANumero, const QString& AColonne) {
      JournaliserChangementReserve(QStringLiteral("Matiere"), ANumero, AColonne);
      Journal.append(AColonne);
    });
  }
  void InitialiserImport(TCorrespondanceImport& ACorresp) override {
    TImportKS::InitialiserImport(ACorresp);
    // Set again at each start, because the right depends on the run and not on the field.
    FMatieres->SetModeAdmin(ChangementsReservesPermis());
  }
  bool ValiderTuple(int32_t ANumero, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) override {
    bool cree = false;
    const uint32_t matiere = FMatieres->ImporterUneMatiere(ACorresp, 0, cree);
    // Thrown after the subject has been handled, so that the run is interrupted with work already
    // done in the base.
    if (ANumero == LeverAuTuple) throw EConvertError(QStringLiteral("panne"));
    return matiere != 0;
  }
  // Left empty because ValiderTuple has already written the subjects.
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}

 private:
  TChampImportMatieresKS* FMatieres = nullptr;
};

// Over a base file, opened again as the server opens it: a finished
// automatic run keeps its subjects and their UIDs; a run an exception ended
// keeps none.
TEST(ChampsImportMatieres, LaBaseRouverteGardeLesMatieresDUnImportTermine) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  // The interrupted run comes first, then the complete one. Each has a file of its own, named
  // after the value, so neither sees the other's subjects.
  for (const int32_t lever : {2, 0}) {
    SCOPED_TRACE(lever);
    const QString chemin = dossier.filePath(QStringLiteral("Matieres%1.kal").arg(lever));
    {
      essai::TBaseFichierImportEssai fichier(chemin);
      TBaseXiKS& base = fichier.Base();
      fichier.Creer();
      auto import = CreerImportExport<TImportMatieresEssai>(&base);
      import->SetSurImportAutomatique(true);
      import->LeverAuTuple = lever;
      QStringList etapes;
      TOptionsFormatImportExport options;
      options.SetSeparateurListe(u',');
      // Three tuples for two subjects: the third finds Maths again by its UID U1, and Chimie has
      // no UID.
      essai::TSourceEssai source(etapes, {{"Maths", "U1"}, {"Chimie", ""}, {"Maths", "U1"}}, options);
      std::unique_ptr<TCorrespondanceImport> correspondance;
      source.InitialiserCorrespondance(correspondance);
      correspondance->Associer("1", import->ChercherChampParPath(QStringLiteral("Matiere~NomUid_MAT~Libelle_MAT")));
      correspondance->Associer("2", import->ChercherChampParPath(QStringLiteral("Matiere~NomUid_MAT~UID_MAT")));
      if (lever) {
        // The exception must reach the caller. It is thrown at tuple 2, when Maths and Chimie have
        // both been through ImporterUneMatiere.
        EXPECT_THROW(import->LancerImport(source, *correspondance, {}), EConvertError);
      } else {
        // All three tuples count, including the repeated one.
        EXPECT_EQ(import->LancerImport(source, *correspondance, {}), 3);
        // A single entry: the UID is written when Maths is created, not when it is found again,
        // and Chimie has none to write.
        EXPECT_EQ(import->Journal, QStringList{QStringLiteral("UID_MAT")});
      }
      // Saved in both cases. After the exception, this makes the missing subjects a result of the
      // run being undone, and not of a file that was never written.
      ASSERT_EQ(fichier.Enregistrer(), QString());
    }
    // The first base is closed by the end of the block above, so what is read here comes from the
    // file.
    essai::TStandNetBaseKS relu;
    ASSERT_EQ(essai::TBaseFichierImportEssai::Relire(chemin, relu), QString());
    TXiMatiere& matieres = *relu.Base->XiMatiere();
    const uint32_t maths = matieres.NumeroParLibelleEtCode(QStringLiteral("Maths"), QString());
    // Present exactly when the run went to its end.
    EXPECT_EQ(maths != 0, lever == 0);
    EXPECT_EQ(matieres.NumeroParLibelleEtCode(QStringLiteral("Chimie"), QString()) != 0, lever == 0);
    // After the interrupted run the number is 0 and there is no record to read.
    if (maths) EXPECT_EQ(matieres.Lire(maths).Identifiant, QStringLiteral("U1"));
  }
}

}  // namespace champs_import_matieres_test
}  // namespace ks
