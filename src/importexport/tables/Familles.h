// The family definitions table (TExportFamille, TImportFamille), on the
// rooms' pattern (tables/Salles.h): one row per rubric (sub-family), with its
// family's name and the names of the kinds of entity the family serves
// ("Matières", "Enseignants"... "Calendriers"). Attaching entities to
// families is the other tables' families columns.
//
// Export: every rubric in its stored order; a family without rubric gives
// no row.
//
// Import: for each kind the line names, in order, the family of that name is
// found (gaining the kind when it lacks it) or created with that kind; then,
// with a rubric given, the rubric of that name in the family, created when
// absent. A family that can be neither found nor created refuses the line.
// Kind names match without case or accents ("etudiants" is "Étudiants");
// one that matches none is refused by the field, naming it.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"
#include "model/tables/GenreFamilles.h"

namespace ks {

class TChampExportListe;
class TChampExportString;
class TChampImportString;

// The 4 rows of the families view table (export and import).
std::vector<TypeViewImportExportChamp> VueChampsFamilles();
// The name of a kind in the files ("Étudiants").
QString NomGenreFamille(TypeGenreFamilles AGenre);

// A list whose every value names a kind of family.
class TChampImportListeGenre : public TChampImportListe {
  KS_CLASSE_DECLAREE(TChampImportListeGenre, TChampImportListe)
 public:
  using TChampImportListe::TChampImportListe;

  // The list's own reading, then "La valeur "%s" ne correspond pas à un
  // utilisateur de famille" for each value that names no kind, raised
  // together (SEI_PasDeSolution).
  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The kind of the value at APosition; GF_Professeurs out of the list or
  // for a value that names none.
  TypeGenreFamilles GetGenreFamille(int32_t APosition) const;
  // The kind AValeur names (without case or accents); false when none.
  static bool GenreDeNom(const QString& AValeur, TypeGenreFamilles& AGenre);
};

class TExportFamille : public TExportKS {
  KS_CLASSE_DECLAREE(TExportFamille, TExportKS)
 public:
  explicit TExportFamille(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  std::vector<uint32_t> FListeFamille;  // rubric numbers
  TChampExportString* FNumero = nullptr;
  TChampExportString* FFamille = nullptr;
  TChampExportListe* FGenres = nullptr;
  TChampExportString* FRubrique = nullptr;
};

class TImportFamille : public TImportKS {
  KS_CLASSE_DECLAREE(TImportFamille, TImportKS)
 public:
  explicit TImportFamille(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  TChampImportString* FFamille = nullptr;
  TChampImportListeGenre* FGenres = nullptr;
  TChampImportString* FRubrique = nullptr;
};

}  // namespace ks
