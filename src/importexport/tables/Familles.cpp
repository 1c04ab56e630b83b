/*
 * Exports one row per sub-family and turns import lines back into families and sub-families. Both
 * directions rest on one table of kind names indexed by TypeGenreFamilles: the export walks the
 * indexes to name a family's kinds, the import compares names to get the index back.
 * DeclarerChamps must run first, since it sets the field pointers the other methods use. On
 * export, InitialiserExport fixes the list of rubrics and resets FCptData, which
 * ProchainTupleExport advances until the list ends. On import, the kinds field checks the names as
 * it reads the cell, then ValiderTuple writes to the base line by line.
 */
#include "importexport/tables/Familles.h"

#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/StatutsImport.h"
#include "importexport/tables/ReferencesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

// The kind texts are both written by the export and recognised by the import, so rewording one
// means that files holding the old word no longer match. The %s of GenreInconnu receives the value
// that was not recognised.
KS_CHAINE_RESSOURCE(Familles, LibNUMERO, "N° d'enregistrement")
KS_CHAINE_RESSOURCE(Familles, LibFAMILLES, "Famille")
KS_CHAINE_RESSOURCE(Familles, LibGenres, "Utilisée par")
KS_CHAINE_RESSOURCE(Familles, LibRub, "Rubrique")
KS_CHAINE_RESSOURCE(Familles, GenreInconnu, "La valeur \"%s\" ne correspond pas à un utilisateur de famille")
KS_CHAINE_RESSOURCE(Familles, GenreMatieres, "Matières")
KS_CHAINE_RESSOURCE(Familles, GenreProfesseurs, "Enseignants")
KS_CHAINE_RESSOURCE(Familles, GenreClasses, "Promotions")
KS_CHAINE_RESSOURCE(Familles, GenreEleves, "Étudiants")
KS_CHAINE_RESSOURCE(Familles, GenreSalles, "Salles")
KS_CHAINE_RESSOURCE(Familles, GenreCursus, "Cursus")
KS_CHAINE_RESSOURCE(Familles, GenreModules, "Modules")
KS_CHAINE_RESSOURCE(Familles, GenreCours, "Cours")
KS_CHAINE_RESSOURCE(Familles, GenreEntreprises, "Entreprises")
KS_CHAINE_RESSOURCE(Familles, GenreMaitresDeStage, "Maîtres de stage")
KS_CHAINE_RESSOURCE(Familles, GenrePeriodesNotation, "Périodes de notation")
KS_CHAINE_RESSOURCE(Familles, GenrePanneauLumineux, "Panneaux lumineux")
KS_CHAINE_RESSOURCE(Familles, GenreCalendriersNotation, "Calendriers de notation")
KS_CHAINE_RESSOURCE(Familles, GenreCalendriers, "Calendriers")

namespace {

// The kinds' names, in kind order.
const TChaineRessource* const cNomsGenres[] = {
    &Familles_RS_GenreMatieres,        &Familles_RS_GenreProfesseurs,       &Familles_RS_GenreClasses,
    &Familles_RS_GenreEleves,          &Familles_RS_GenreSalles,            &Familles_RS_GenreCursus,
    &Familles_RS_GenreModules,         &Familles_RS_GenreCours,             &Familles_RS_GenreEntreprises,
    &Familles_RS_GenreMaitresDeStage,  &Familles_RS_GenrePeriodesNotation,  &Familles_RS_GenrePanneauLumineux,
    &Familles_RS_GenreCalendriersNotation, &Familles_RS_GenreCalendriers,
};
// Bounds the searches and loops below. A kind numbered past the end of the table gets an empty
// name, is left out of exported rows and cannot be imported.
constexpr int32_t kNombreGenres = int32_t(std::size(cNomsGenres));

const QString kFamille = QStringLiteral("Famille");
const QString kSousFamille = QStringLiteral("SousFamille");

}  // namespace

// The first text of a row is the reference name under which DeclarerChamps declares the field, so
// the two must stay identical, case included ("genres"). The import declares no NUMERO field.
std::vector<TypeViewImportExportChamp> VueChampsFamilles() {
  return {{QStringLiteral("NUMERO"), Familles_RS_LibNUMERO(), 10},
          {QStringLiteral("FAMILLES"), Familles_RS_LibFAMILLES(), 30},
          {QStringLiteral("genres"), Familles_RS_LibGenres(), 255},
          {QStringLiteral("Rub"), Familles_RS_LibRub(), 30}};
}

QString NomGenreFamille(TypeGenreFamilles AGenre) {
  const auto i = int32_t(AGenre);
  return i >= 0 && i < kNombreGenres ? (*cNomsGenres[i])() : QString();
}

// ---------------------------------------------------------------------------
// TChampImportListeGenre

KS_CLASSE_DEFINIE(TChampImportListeGenre)

bool TChampImportListeGenre::GenreDeNom(const QString& AValeur, TypeGenreFamilles& AGenre) {
  // Blanks around the value are dropped first, so " etudiants " gives index 3, GF_Eleves. AGenre
  // is left untouched when nothing matches.
  const QString valeur = AValeur.trimmed();
  for (int32_t i = 0; i < kNombreGenres; ++i) {
    if (ComparerTextesVariante(valeur, (*cNomsGenres[i])(), true, true, false) == 0) {
      AGenre = TypeGenreFamilles(i);
      return true;
    }
  }
  return false;
}

void TChampImportListeGenre::SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat,
                                     bool AAutoCorrection) {
  // Must come first: it fills FVal, which the loop then checks.
  LireListe(AVal, AFormat, AAutoCorrection);
  QStringList messages;
  // Goes through the whole list instead of stopping at the first unknown name: Foo, Salles and Bar
  // give two messages. The kind found is not kept; GetGenreFamille works it out again from the
  // text.
  for (const QString& valeur : FVal) {
    TypeGenreFamilles genre{};
    if (!GenreDeNom(valeur, genre)) messages << Format(Familles_RS_GenreInconnu(), valeur.trimmed());
  }
  LeverStatutsListe(TypeSolutionErreurImportation::SEI_PasDeSolution, AVal.toString(), messages);
}

// The position is tested before the value is read. An unknown name gives the same result as
// "Enseignants", so a caller cannot tell them apart here: the refusal has to come from SetFrom.
TypeGenreFamilles TChampImportListeGenre::GetGenreFamille(int32_t APosition) const {
  TypeGenreFamilles genre = TypeGenreFamilles::GF_Professeurs;
  if (APosition < 0 || APosition >= NbValeurs() || !GenreDeNom(GetValeur(APosition), genre))
    return TypeGenreFamilles::GF_Professeurs;
  return genre;
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportFamille)

std::vector<TypeViewImportExportChamp> TExportFamille::ConstruireListeViewChamps(bool) { return VueChampsFamilles(); }

// The column name is ignored and the list emptied, so no field is proposed from a displayed column
// name.
void TExportFamille::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

// Declarer takes over the field and returns a plain pointer, kept here only to fill the field row
// after row.
void TExportFamille::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  FNumero = Declarer(std::make_unique<TChampExportString>(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), false));
  FFamille = Declarer(std::make_unique<TChampExportString>(QStringLiteral("FAMILLES"), QStringLiteral("FAMILLE"), false));
  FGenres = Declarer(std::make_unique<TChampExportListe>(QStringLiteral("genres"), QStringLiteral("Mode"), false));
  FRubrique = Declarer(std::make_unique<TChampExportString>(QStringLiteral("Rub"), QStringLiteral("Rubrique"), false));
}

void TExportFamille::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  // Starts again from the first rubric if the same object exports twice.
  FCptData = 0;
  // Every rubric in its stored order: a family without rubric has no row.
  const TCardinalDynArray rubriques = GetFXiBase().XiSousFamille()->GetNumerosArticles();
  // The numbers are copied once, so the rows follow this list and the progress maximum agrees with
  // it.
  FListeFamille.assign(rubriques.begin(), rubriques.end());
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeFamille.size()));
    FProgression->SetValeur(0);
  }
}

bool TExportFamille::ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) {
  if (FCptData >= int32_t(FListeFamille.size())) return false;
  TBaseXiKS& base = GetFXiBase();
  const TypeSousFamille rubrique = base.XiSousFamille()->Lire(FListeFamille[std::size_t(FCptData)]);
  ++FCptData;
  // The counter has already moved on, so numbering starts at 1. It is the rank of the row, not the
  // number in the base: rubrics 4 and 9 come out as 1 and 2.
  FNumero->SetVal(QString::number(FCptData));
  TXiFamille& familles = *base.XiFamille();
  // The field objects serve again for the next row and kinds are appended, so without this a row
  // would also list the kinds of the previous one.
  FGenres->Val().Clear();
  // A rubric whose family is not in the base still gets its row, with an empty family name and no
  // kinds.
  if (familles.ArticleExiste(rubrique.NumeroFamille)) {
    const TypeFamille famille = familles.Lire(rubrique.NumeroFamille);
    FFamille->SetVal(famille.Nom);
    // Kinds come out in enumeration order, whatever the order they were given to the family.
    for (int32_t i = 0; i < kNombreGenres; ++i)
      if (famille.Genres.Contient(TypeGenreFamilles(i))) FGenres->Val().Append((*cNomsGenres[i])());
  } else {
    FFamille->SetVal(QString());
  }
  FRubrique->SetVal(rubrique.Nom);
  if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  return true;
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportFamille)

void TImportFamille::DeclarerChamps() {
  TImportKS::DeclarerChamps();
  FFamille = Declarer(std::make_unique<TChampImportString>(QStringLiteral("FAMILLES"), true, 30));
  FGenres = Declarer(std::make_unique<TChampImportListeGenre>(QStringLiteral("genres"), true));
  FRubrique = Declarer(std::make_unique<TChampImportString>(QStringLiteral("Rub"), false, 30));
}

bool TImportFamille::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  // A simulated line is accepted here, before any search or creation in the base.
  if (FEnSimulation) return true;
  TBaseXiKS& base = GetFXiBase();
  const QString nom = FFamille->Val().trimmed();
  // Without a rubric column, or with a blank cell, the text is empty and only the family is
  // handled.
  const QString rubrique = ACorresp.ConcerneChamp(FRubrique) ? FRubrique->Val().trimmed() : QString();
  // An Exception raised while searching or creating refuses this line instead of leaving the
  // method.
  try {
    // One pass per kind named. For a new family "Sport" with Salles and Cursus, the first pass
    // creates it and the second finds it and adds Cursus, so one creation is counted. A list
    // without values creates nothing and the line is accepted.
    for (int32_t i = 0; i < FGenres->NbValeurs(); ++i) {
      const TypeGenreFamilles genre = FGenres->GetGenreFamille(i);
      bool cree = false;
      const uint32_t famille = ChercherOuCreerFamille(base, nom, genre, cree);
      // 0 means neither found nor created. The rubric needs a family number, so the line stops
      // here and the remaining kinds are not tried.
      if (!famille) return false;
      if (cree) AjouterCreationEntite(kFamille, true);
      if (!rubrique.isEmpty()) {
        bool rubriqueCreee = false;
        // The number returned is not used: only a missing family or an exception refuses the line.
        ChercherOuCreerSousFamille(base, rubrique, famille, genre, rubriqueCreee);
        if (rubriqueCreee) AjouterCreationEntite(kSousFamille, true);
      }
    }
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// Empty because ValiderTuple has already written the line to the base.
void TImportFamille::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {}

}  // namespace ks
