// A per-table support's export and import run as a screen or a task runs
// them, for the product's table tests: the export's lines as the target
// receives them (columns chosen by path), and an import whose columns are
// mapped to the field paths given, every code the run reports kept with its
// tuple and texts. The fields' shared settings are the French test ones.
//
// Threads: the test's. Ownership: each owns its support and mapping.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"

namespace ks::essai {

template <class T>
struct TExportTableEssai {
  TReglagesChampsEssai Reglages;
  QStringList Journal;
  TOptionsFormatExportKS Options;
  std::unique_ptr<T> Export;
  std::unique_ptr<TCorrespondanceExport> Correspondance;

  TExportTableEssai(TBaseXiKS& ABase, const QStringList& AChemins, bool AAutomatique = true) {
    Options.SetSeparateurListe(u',');
    Export = CreerImportExport<T>(&ABase);
    Export->SetSurExportAutomatique(AAutomatique);
    Export->SetNombreTuple(-1);
    Correspondance = std::make_unique<TCorrespondanceExport>(QStringLiteral("Table"));
    for (const QString& chemin : AChemins) Correspondance->AjouterChampAExporter(Export->GetChampParPath(chemin));
  }
  std::vector<QStringList> Lignes() {
    TCibleEssai cible(Journal, Options);
    Export->LancerExport(cible, *Correspondance, {}, nullptr);
    return cible.Lignes;
  }
};

// A code the run reported: its tuple and the texts it gave.
struct TCodeEssai {
  int32_t Code;
  int32_t Tuple;
  QStringList Textes;
};

template <class T>
struct TImportTableEssai {
  TReglagesChampsEssai Reglages;
  QStringList Journal;
  TOptionsFormatImportExport Options;
  std::unique_ptr<T> Import;
  std::vector<TCodeEssai> Codes;

  explicit TImportTableEssai(TBaseXiKS& ABase, bool AAutomatique = true) {
    Options.SetSeparateurListe(u',');
    Import = CreerImportExportPrepare<T>([&](T& AImport) { AImport.SetSurImportAutomatique(AAutomatique); }, &ABase);
    Import->SetSurImportAutomatique(AAutomatique);
  }
  int32_t Importer(const QStringList& AChemins, std::vector<QStringList> ATuples) {
    TSourceEssai source(Journal, std::move(ATuples), Options);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.InitialiserCorrespondance(correspondance);
    correspondance->SetAutoCorrection(false);
    for (qsizetype i = 0; i < AChemins.size(); ++i)
      correspondance->Associer(QString::number(i + 1), Import->ChercherChampParPath(AChemins[i]));
    Codes.clear();
    return Import->LancerImport(source, *correspondance,
                                [this](TypeCodeValidationImportExport ACode, TObject*, const EExceptionImportExport*,
                                       int32_t ATuple, const QStringList& ATextes) {
                                  Codes.push_back({ACode, ATuple, ATextes});
                                });
  }
  // The codes reported for the tuple, in order.
  std::vector<int32_t> CodesDe(int32_t ATuple) const {
    std::vector<int32_t> codes;
    for (const TCodeEssai& c : Codes)
      if (c.Tuple == ATuple) codes.push_back(c.Code);
    return codes;
  }
  QString Rapport() const { return Import->RecupererRapportFinal(); }
};

}  // namespace ks::essai
